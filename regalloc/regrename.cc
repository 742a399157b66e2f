// Register renaming and hard-register copy propagation, the two steps of
// the "rnreg" pass that run after reload and the second life analysis.
//
// Renaming (-frename-registers) works block by block.  It builds a
// def-use chain for every hard-register value that is set and dies inside
// the block (the definition and each use, with the class the use's
// constraint demands), and gives each chain that can safely move a free
// hard register, preferring the register chosen longest ago so that
// neighbouring chains land in different registers.  A chain is given up
// whenever the register is read outside an operand, overlaps another value
// only partly, is a hard register written in an asm, or lives in a fixed
// register, a global register variable, the kept frame pointer or the 387
// stack.  A chain must avoid the registers live while its value is, as a
// walk from the block's start finds them with the insns as renamed so far
// and the death notes as they were before renaming: for every hard
// register the places where the patterns store it and where notes name it
// are kept sorted, so that whether it is live on entry to the chain's
// definition, or stored between the definition and the last use, is a
// search, and renaming a chain moves its stores to the new register.  At
// the end every death note is recomputed.
//
// Copy propagation (-fcprop-registers) walks each block forward keeping,
// for every hard register, the older registers that hold the same value
// (a chain ordered by age), and replaces a use by the oldest holder that
// fits the use's class, so that copies die; a block whose only ordinary
// predecessor came earlier starts from that block's final state.  No-op
// moves then go and life analysis removes the copies left dead.

#include "regalloc/regrename.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "core/diagnostic.h"
#include "core/toplev.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/obstack.h"
#include "target-i386/i386.h"

namespace {

// ---------------------------------------------------------------------
// The operands of the insn in hand, as both steps read them.

struct operand_use {
  int use_class;      // the class the chosen alternative asks
  bool is_address;    // a "p" operand
  bool earlyclobber;
};

operand_use operand_uses[max_recog_operands];

// Extracts insn, finds the alternative its operands satisfy and records
// each operand's class; an operand tied to another takes that operand's
// class, and tied operands, like the outputs of a conditional pattern,
// become in-out.  False when no alternative holds (nothing is then known
// of the operands' classes).
bool prepare_operands(rtx insn) {
  extract_insn(insn);
  if (!check_operand_constraints(1)) return false;
  build_operand_alternative_table();
  recog_operand_data &r = recog_operands;
  int alt = chosen_alternative;
  bool known = alt >= 0 && alt < r.n_alternatives;
  bool predicated = code_of(insn_pattern(insn)) == COND_EXEC;
  for (int i = 0; i < r.n_operands; i++) {
    operand_use &u = operand_uses[i];
    u.use_class = NO_REGS;
    u.is_address = u.earlyclobber = false;
    int matches = -1, matched = -1;
    if (known) {
      const operand_alternative &a = operand_alternatives[i][alt];
      u.use_class = a.reg_class;
      u.is_address = a.flags & OPALT_IS_ADDRESS;
      u.earlyclobber = a.flags & OPALT_EARLYCLOBBER;
      matches = a.matches;
      matched = a.matched;
    }
    if (matches >= 0 && matches < r.n_operands) u.use_class = operand_alternatives[matches][alt].reg_class;
    if (matches >= 0 || matched >= 0 || (predicated && r.operand_type[i] == OP_OUT)) r.operand_type[i] = OP_INOUT;
  }
  return true;
}

bool asm_with_operands_p(rtx insn) { return count_asm_operands(insn_pattern(insn)) >= 0; }

// A hard register written by name in the source (an asm operand that
// reload did not choose).
bool named_hard_reg_p(rtx x) { return code_of(x) == REG && reg_number(x) == reg_original_number(x); }

bool index_regno_p(int regno) { return (regno >= 0 && regno <= 6) || (regno >= 37 && regno <= 44); }
bool base_regno_p(int regno) {
  return (regno >= 0 && regno <= 7) || regno == 16 || regno == 20 || (regno >= 37 && regno <= 44);
}
int address_regno(rtx reg) {
  int regno = reg_number(reg);
  if (!hard_regno_p(regno)) regno = pseudo_hard_reg_of(regno);
  return regno;
}
bool index_reg_p(rtx reg) { return index_regno_p(address_regno(reg)); }
bool base_reg_p(rtx reg) { return base_regno_p(address_regno(reg)); }

bool index_code_p(rtx_code c) { return c == MULT || c == SIGN_EXTEND || c == TRUNCATE || c == ZERO_EXTEND; }
bool displacement_code_p(rtx_code c) { return c == CONST_INT || c == CONST || c == SYMBOL_REF || c == LABEL_REF; }

// The index and base of the sum x of an address (either may be null).
void split_address_sum(rtx x, rtx **index, rtx **base) {
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  if (code_of(op0) == SUBREG) op0 = subreg_inner(op0);
  if (code_of(op1) == SUBREG) op1 = subreg_inner(op1);
  rtx_code code0 = code_of(op0), code1 = code_of(op1);
  *index = *base = nullptr;
  if (index_code_p(code0) || code1 == MEM) {
    *index = &rtx_op(x, 0);
    *base = &rtx_op(x, 1);
  } else if (index_code_p(code1) || code0 == MEM) {
    *index = &rtx_op(x, 1);
    *base = &rtx_op(x, 0);
  } else if (displacement_code_p(code0)) {
    *base = &rtx_op(x, 1);
  } else if (displacement_code_p(code1)) {
    *base = &rtx_op(x, 0);
  } else if (code0 == REG && code1 == REG) {
    int index_op;
    if (index_reg_p(op0) && base_reg_p(op1))
      index_op = 0;
    else if (index_reg_p(op1) && base_reg_p(op0))
      index_op = 1;
    else if (base_reg_p(op1))
      index_op = 0;
    else if (base_reg_p(op0))
      index_op = 1;
    else if (index_reg_p(op1))
      index_op = 1;
    else
      index_op = 0;
    *index = &rtx_op(x, index_op);
    *base = &rtx_op(x, 1 - index_op);
  } else if (code0 == REG) {
    *index = &rtx_op(x, 0);
    *base = &rtx_op(x, 1);
  } else if (code1 == REG) {
    *index = &rtx_op(x, 1);
    *base = &rtx_op(x, 0);
  }
}

bool autoinc_code_p(rtx_code c) {
  return c == PRE_DEC || c == PRE_INC || c == POST_DEC || c == POST_INC || c == PRE_MODIFY || c == POST_MODIFY;
}

// ---------------------------------------------------------------------
// Register renaming.

enum scan_action {
  terminate_all_read,
  terminate_overlapping_read,
  terminate_write,
  terminate_dead,
  mark_read,
  mark_write,
};
const char *const scan_action_names[] = {"terminate_all_read", "terminate_overlapping_read", "terminate_write",
                                         "terminate_dead",     "mark_read",                  "mark_write"};

enum : unsigned char { needs_call_saved = 1, earlyclobber_def = 2 };

struct du_chain_entry {
  du_chain_entry *chain_link;  // next chain (on a chain's first entry)
  du_chain_entry *use_link;    // next entry of the same chain
  du_chain_entry *last_use;    // the chain's last entry (on its first entry)
  rtx insn;
  int position;                // the insn's place among the block's insns
  rtx *loc;
  int use_class;
  unsigned char flags;
};

obstack rename_obstack;
du_chain_entry *open_chain_list;
du_chain_entry *closed_chain_list;
int tick[hard_reg_limit];
int tick_counter;
// The place of the insn being scanned among the real insns of its block.
int scan_position;

// Where each hard register of a block is stored by the insns' patterns as
// renamed so far, and where its death and unused notes name it, by place
// among the block's real insns.  Within an insn the notes of its dead
// inputs come before its stores and those of its unused outputs after.
// The notes stay as they were before renaming: a renamed chain's new
// register lives on from its stores until a note names that register.
struct reg_events {
  std::map<int, int> stores;       // place -> number of stores there
  std::vector<int> dead, unused;   // places, ascending
};
struct block_lives {
  hard_reg_set at_start = 0;
  reg_events regs[hard_reg_limit];
};
block_lives lives;

int regno_count(rtx reg) { return hard_regno_nregs(reg_number(reg), mode_of(reg)); }

// Counts (delta 1) or uncounts (-1) the store of REG x at a place.
void note_sets(rtx x, int position, int delta) {
  int regno = reg_number(x), count = hard_regno_nregs(regno, mode_of(x));
  if (regno + count > hard_reg_limit) report_internal_abort("regrename.c", 121, "note_sets");
  for (int r = regno; r < regno + count; r++) {
    std::map<int, int> &stores = lives.regs[r].stores;
    if (delta > 0) {
      stores[position]++;
    } else {
      auto it = stores.find(position);
      if (--it->second == 0) stores.erase(it);
    }
  }
}

// Records the registers named by the notes of a kind at a place.
void clear_dead_regs(reg_note_kind kind, rtx notes, int position) {
  for (rtx note = notes; note; note = note_next(note)) {
    if (note_kind(note) != kind || code_of(note_datum(note)) != REG) continue;
    rtx reg = note_datum(note);
    int regno = reg_number(reg), count = hard_regno_nregs(regno, mode_of(reg));
    if (regno + count > hard_reg_limit) report_internal_abort("regrename.c", 146, "clear_dead_regs");
    for (int r = regno; r < regno + count; r++) {
      std::vector<int> &places = kind == REG_DEAD ? lives.regs[r].dead : lives.regs[r].unused;
      if (places.empty() || places.back() != position) places.push_back(position);
    }
  }
}

// Calls fn with the location of every destination a pattern stores, as
// walk_pattern_stores finds them; only those holding a REG count as
// stores of registers.
template <class F>
void walk_store_locations(rtx pattern, F &&fn) {
  if (code_of(pattern) == COND_EXEC) pattern = rtx_op(pattern, 1);
  if (code_of(pattern) == SET || code_of(pattern) == CLOBBER) {
    rtx *dest = &set_dest(pattern);
    for (;;) {
      rtx_code c = code_of(*dest);
      if (c == ZERO_EXTRACT || c == SIGN_EXTRACT || c == STRICT_LOW_PART ||
          (c == SUBREG && !(code_of(subreg_inner(*dest)) == REG && hard_regno_p(reg_number(subreg_inner(*dest))))))
        dest = &rtx_op(*dest, 0);
      else
        break;
    }
    if (code_of(*dest) == PARALLEL) {
      rtvec v = rtx_vec(*dest, 0);
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
        rtx elt = rtvec_elt(v, i);
        if (elt && note_datum(elt)) fn(&note_datum(elt));
      }
    } else {
      fn(dest);
    }
  } else if (code_of(pattern) == PARALLEL) {
    rtvec v = rtx_vec(pattern, 0);
    for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) walk_store_locations(rtvec_elt(v, i), fn);
  }
}

void scan_rtx(rtx insn, rtx *loc, int cls, scan_action action, int type, bool earlyclobber);

du_chain_entry *new_entry(rtx insn, rtx *loc, int cls) {
  auto *e = static_cast<du_chain_entry *>(obstack_alloc(&rename_obstack, sizeof(du_chain_entry)));
  e->chain_link = e->use_link = nullptr;
  e->last_use = e;
  e->insn = insn;
  e->position = scan_position;
  e->loc = loc;
  e->use_class = cls;
  e->flags = 0;
  return e;
}

void scan_rtx_reg(rtx insn, rtx *loc, int cls, scan_action action, int type, bool earlyclobber) {
  rtx x = *loc;
  int this_regno = reg_number(x), this_count = regno_count(x);
  if (action == mark_write) {
    if (type == OP_OUT) {
      du_chain_entry *e = new_entry(insn, loc, cls);
      if (earlyclobber) e->flags |= earlyclobber_def;
      e->chain_link = open_chain_list;
      open_chain_list = e;
    }
    return;
  }
  if ((type == OP_OUT) != (action == terminate_write)) return;

  for (du_chain_entry **p = &open_chain_list; *p;) {
    du_chain_entry *chain = *p;
    rtx head = *chain->loc;
    if (head == cc0_expr) {
      p = &chain->chain_link;
      continue;
    }
    int regno = reg_number(head), count = regno_count(head);
    if (regno + count <= this_regno || this_regno + this_count <= regno) {
      p = &chain->chain_link;
      continue;
    }
    bool exact = regno == this_regno && count == this_count;
    if (action == mark_read) {
      if (!exact) report_internal_abort("regrename.c", 465, "scan_rtx_reg");
      if (cls != NO_REGS) {
        du_chain_entry *e = new_entry(insn, loc, cls);
        chain->last_use->use_link = e;
        chain->last_use = e;
        return;
      }
    }
    if (action == terminate_overlapping_read && exact) {
      p = &chain->chain_link;
      continue;
    }
    *p = chain->chain_link;
    bool closing = (action == terminate_dead || action == terminate_write) && exact;
    if (closing) {
      chain->chain_link = closed_chain_list;
      closed_chain_list = chain;
    }
    if (pass_dump_stream)
      std::fprintf(pass_dump_stream, "%s chain %s at insn %d (%s)\n", closing ? "Closing" : "Discarding",
                   hard_register_name_table[regno], insn_uid(insn), scan_action_names[action]);
  }
}

void scan_address(rtx insn, rtx *loc, int cls, scan_action action, machine_mode mode) {
  if (action == mark_write) return;
  rtx x = *loc;
  rtx_code code = code_of(x);
  switch (code) {
    case PLUS: {
      rtx *index, *base;
      split_address_sum(x, &index, &base);
      if (index) scan_address(insn, index, INDEX_REGS, action, mode);
      if (base) scan_address(insn, base, GENERAL_REGS, action, mode);
      return;
    }
    case REG:
      scan_rtx_reg(insn, loc, cls, action, OP_IN, false);
      return;
    case MEM:
      scan_address(insn, &mem_address(x), GENERAL_REGS, action, mode_of(x));
      return;
    default:
      // An auto-increment here is a push or pop of the stack pointer,
      // whose register no chain may take.
      if (autoinc_code_p(code)) action = terminate_all_read;
      break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i))
      scan_address(insn, &rtx_op(x, i), cls, action, mode);
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) scan_address(insn, &rtx_vec_elt(x, i, j), cls, action, mode);
  }
}

void scan_rtx(rtx insn, rtx *loc, int cls, scan_action action, int type, bool earlyclobber) {
  rtx x = *loc;
  rtx_code code = code_of(x);
  switch (code) {
    case REG:
      scan_rtx_reg(insn, loc, cls, action, type, earlyclobber);
      return;
    case EXPR_LIST:
      scan_rtx(insn, &rtx_op(x, 0), cls, action, type, false);
      if (rtx_op(x, 1)) scan_rtx(insn, &rtx_op(x, 1), cls, action, type, false);
      return;
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case PC:
    case LABEL_REF:
    case SYMBOL_REF:
    case CC0:
      return;
    case SET:
      scan_rtx(insn, &set_src(x), cls, action, OP_IN, false);
      scan_rtx(insn, &set_dest(x), cls, action, OP_OUT, false);
      return;
    case CLOBBER:
      scan_rtx(insn, &rtx_op(x, 0), cls, action, OP_OUT, true);
      return;
    case STRICT_LOW_PART:
      scan_rtx(insn, &rtx_op(x, 0), cls, action, OP_INOUT, earlyclobber);
      return;
    case SUBREG:
      // A store into part of a register keeps the rest: the value goes on.
      scan_rtx(insn, &subreg_inner(x), cls, action, type == OP_OUT ? OP_INOUT : type, false);
      return;
    case SIGN_EXTRACT:
    case ZERO_EXTRACT:
      scan_rtx(insn, &rtx_op(x, 0), cls, action, type == OP_IN ? OP_IN : OP_INOUT, earlyclobber);
      scan_rtx(insn, &rtx_op(x, 1), cls, action, OP_IN, false);
      scan_rtx(insn, &rtx_op(x, 2), cls, action, OP_IN, false);
      return;
    case MEM:
      scan_address(insn, &mem_address(x), GENERAL_REGS, action, mode_of(x));
      return;
    default:
      if (autoinc_code_p(code)) report_internal_abort("regrename.c", 724, "scan_rtx");
      break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i))
      scan_rtx(insn, &rtx_op(x, i), cls, action, type, false);
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) scan_rtx(insn, &rtx_vec_elt(x, i, j), cls, action, type, false);
  }
}

// Operand slots hidden behind the CC0 placeholder while the rest of a
// pattern is scanned, and put back afterwards.
struct hidden_operands {
  rtx operands[max_recog_operands];
  rtx dups[max_dup_operands];
};

void restore_operands(const hidden_operands &saved) {
  recog_operand_data &r = recog_operands;
  for (int i = 0; i < r.n_dups; i++) *r.dup_loc[i] = saved.dups[i];
  for (int i = 0; i < r.n_operands; i++) *r.operand_loc[i] = saved.operands[i];
}

// Step of build_block_chains for an insn whose operands match no
// alternative: nothing in it can be renamed, so every chain it reads
// ends unrenamed and its writes close the chains they overwrite.
void scan_unconstrained_insn(rtx insn) {
  scan_rtx(insn, &insn_pattern(insn), NO_REGS, terminate_all_read, OP_IN, false);
  if (code_of(insn) == CALL_INSN && call_usage(insn))
    scan_rtx(insn, &call_usage(insn), NO_REGS, terminate_all_read, OP_IN, false);
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_DEAD || note_kind(note) == REG_INC)
      scan_rtx(insn, &note_datum(note), NO_REGS, note_kind(note) == REG_DEAD ? terminate_dead : terminate_all_read,
               OP_IN, false);
  if (code_of(insn) == CALL_INSN)
    for (du_chain_entry *c = open_chain_list; c; c = c->chain_link) c->flags |= needs_call_saved;
  scan_rtx(insn, &insn_pattern(insn), NO_REGS, terminate_write, OP_IN, false);
}

void scan_insn(rtx insn) {
  if (!prepare_operands(insn)) {
    scan_unconstrained_insn(insn);
    return;
  }
  recog_operand_data &r = recog_operands;
  int n_ops = r.n_operands;
  bool is_asm = asm_with_operands_p(insn);
  int icode = is_asm ? -1 : insn_icode(insn);

  // Reads that overlap an open chain without matching it end it.
  for (int i = 0; i < n_ops; i++)
    scan_rtx(insn, r.operand_loc[i], NO_REGS, terminate_overlapping_read, r.operand_type[i], false);

  // Reads outside the operands end the chains they touch.
  hidden_operands saved;
  for (int i = 0; i < n_ops; i++) {
    saved.operands[i] = *r.operand_loc[i];
    if (r.constraint[i][0]) *r.operand_loc[i] = cc0_expr;
  }
  for (int i = 0; i < r.n_dups; i++) {
    int num = r.dup_num[i];
    saved.dups[i] = *r.dup_loc[i];
    *r.dup_loc[i] = cc0_expr;
    // A duplicate of an operator shares its operand, so that a rename
    // inside the operand reaches the copy too.
    if (icode >= 0 && !insn_pattern_table[icode].operand_rows[num].eliminable) saved.dups[i] = saved.operands[num];
  }
  scan_rtx(insn, &insn_pattern(insn), NO_REGS, terminate_all_read, OP_IN, false);
  restore_operands(saved);

  // The registers that carry a call's arguments, and the hard registers
  // an asm names, keep their names.
  if (code_of(insn) == CALL_INSN && call_usage(insn))
    scan_rtx(insn, &call_usage(insn), NO_REGS, terminate_all_read, OP_IN, false);
  if (is_asm)
    for (int i = 0; i < n_ops; i++)
      if (named_hard_reg_p(*r.operand_loc[i]) && r.operand_type[i] != OP_OUT)
        scan_rtx(insn, r.operand_loc[i], NO_REGS, terminate_all_read, OP_IN, false);

  // Reads inside operands extend their chains.
  for (int i = 0; i < n_ops + r.n_dups; i++) {
    int num = i < n_ops ? i : r.dup_num[i - n_ops];
    rtx *loc = i < n_ops ? r.operand_loc[num] : r.dup_loc[i - n_ops];
    if (!r.constraint[num][0]) continue;
    if (operand_uses[num].is_address)
      scan_address(insn, loc, operand_uses[num].use_class, mark_read, VOID);
    else
      scan_rtx(insn, loc, operand_uses[num].use_class, mark_read, r.operand_type[num], false);
  }

  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    if (note_kind(note) == REG_DEAD)
      scan_rtx(insn, &note_datum(note), NO_REGS, terminate_dead, OP_IN, false);
    else if (note_kind(note) == REG_INC)
      scan_rtx(insn, &note_datum(note), ALL_REGS, mark_read, OP_INOUT, false);
  }

  if (code_of(insn) == CALL_INSN)
    for (du_chain_entry *c = open_chain_list; c; c = c->chain_link) c->flags |= needs_call_saved;

  // Writes end the chains they overwrite; in-out operands are hidden,
  // since their chains go on.
  for (int i = 0; i < n_ops; i++) {
    saved.operands[i] = *r.operand_loc[i];
    if (r.operand_type[i] == OP_INOUT) *r.operand_loc[i] = cc0_expr;
  }
  for (int i = 0; i < r.n_dups; i++) {
    saved.dups[i] = *r.dup_loc[i];
    if (r.operand_type[r.dup_num[i]] == OP_INOUT) *r.dup_loc[i] = cc0_expr;
  }
  scan_rtx(insn, &insn_pattern(insn), NO_REGS, terminate_write, OP_IN, false);
  restore_operands(saved);

  // Writes in operands open chains.  A call's outputs are the registers
  // of its convention and stay.  An output repeated by a duplicate opens
  // none: the chain would rename one copy only.
  if (is_asm) {
    for (int i = 0; i < n_ops; i++)
      if (r.operand_type[i] == OP_OUT && !named_hard_reg_p(*r.operand_loc[i]))
        scan_rtx(insn, r.operand_loc[i], operand_uses[i].use_class, mark_write, OP_OUT, operand_uses[i].earlyclobber);
  } else if (code_of(insn) != CALL_INSN) {
    for (int i = 0; i < n_ops; i++) {
      if (r.operand_type[i] != OP_OUT) continue;
      bool duplicated = false;
      for (int j = 0; j < r.n_dups; j++) duplicated |= r.dup_num[j] == i;
      if (!duplicated)
        scan_rtx(insn, r.operand_loc[i], operand_uses[i].use_class, mark_write, OP_OUT, operand_uses[i].earlyclobber);
    }
  }

  // A value set and never used ends here.
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_UNUSED) scan_rtx(insn, &note_datum(note), NO_REGS, terminate_dead, OP_IN, false);
}

du_chain_entry *build_block_chains(cfg_block *block) {
  open_chain_list = closed_chain_list = nullptr;
  scan_position = 0;
  for (rtx insn = block->head;; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      scan_insn(insn);
      scan_position++;
    }
    if (insn == block->end) break;
  }
  return closed_chain_list;
}

// Records the stores and the notes of the block's insns.
void compute_block_lives(cfg_block *block) {
  for (reg_events &r : lives.regs) {
    r.stores.clear();
    r.dead.clear();
    r.unused.clear();
  }
  lives.at_start = 0;
  regset_to_hard_set(&lives.at_start, block->live_at_start);
  int position = 0;
  for (rtx insn = block->head;; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      clear_dead_regs(REG_DEAD, insn_reg_notes(insn), position);
      walk_store_locations(insn_pattern(insn), [&](rtx *loc) {
        if (code_of(*loc) == REG) note_sets(*loc, position, 1);
      });
      clear_dead_regs(REG_UNUSED, insn_reg_notes(insn), position);
      position++;
    }
    if (insn == block->end) break;
  }
}

// The last of the places before `position`, or -1.
int last_place_before(const std::vector<int> &places, int position) {
  auto it = std::lower_bound(places.begin(), places.end(), position);
  return it == places.begin() ? -1 : *--it;
}

// Whether hard register r is live on entry to the insn at `position`: the
// last event before it, a store or a note, decides, and without one the
// block's live-at-start set.
bool live_before_p(int r, int position) {
  const reg_events &ev = lives.regs[r];
  auto it = ev.stores.lower_bound(position);
  int stored = it == ev.stores.begin() ? -1 : std::prev(it)->first;
  int dead = last_place_before(ev.dead, position), unused = last_place_before(ev.unused, position);
  int at = std::max({stored, dead, unused});
  if (at < 0) return hard_reg_set_test(lives.at_start, r);
  return stored == at && unused != at;
}

bool stored_between_p(int r, int first, int last) {
  auto it = lives.regs[r].stores.lower_bound(first);
  return it != lives.regs[r].stores.end() && it->first <= last;
}

void dump_chains(du_chain_entry *chains) {
  for (du_chain_entry *c = chains; c; c = c->chain_link) {
    rtx reg = *c->loc;
    std::fprintf(pass_dump_stream, "Register %s (%d):", hard_register_name_table[reg_number(reg)], regno_count(reg));
    for (du_chain_entry *e = c; e; e = e->use_link)
      std::fprintf(pass_dump_stream, " %d [%s]", insn_uid(e->insn), reg_class_names[e->use_class]);
    std::fputc('\n', pass_dump_stream);
  }
}

// Adds to *excluded the registers live while the chain's value is.
// Followed from the block's start, a register is live at the chain's
// definition, or at some insn from there to its last use, exactly when
// it is live on entry to the definition or stored by one of those insns,
// a register stored being live after that insn's stores; with the
// registers the last insn stores, these are the registers the chain
// overlaps.
void exclude_overlapping_regs(hard_reg_set *excluded, const du_chain_entry *chain) {
  int first = chain->position, last = chain->last_use->position;
  for (int r = 0; r < hard_reg_limit; r++)
    if (live_before_p(r, first) || stored_between_p(r, first, last))
      hard_reg_set_add(*excluded, r);
}

// Whether loc is the location of a register its insn's pattern stores.
bool store_location_p(rtx insn, rtx *loc) {
  bool found = false;
  walk_store_locations(insn_pattern(insn), [&](rtx *dest) { found |= dest == loc; });
  return found;
}

// Renames every entry of the chain to hard register regno, moving the
// entries that are stores to the new register.  The death notes are left
// to the final life update.
void rename_chain(du_chain_entry *chain, int regno) {
  for (du_chain_entry *e = chain; e; e = e->use_link) {
    rtx old = *e->loc;
    rtx reg = gen_raw_REG(mode_of(old), regno);
    if (!hard_regno_p(reg_original_number(old))) reg_original_number(reg) = reg_original_number(old);
    if (store_location_p(e->insn, e->loc)) {
      note_sets(old, e->position, -1);
      note_sets(reg, e->position, 1);
    }
    *e->loc = reg;
  }
}

void rename_block_chains(cfg_block *block, du_chain_entry *chains) {
  hard_reg_set unavailable = 0;
  if (need_frame_pointer) {
    hard_reg_set_add(unavailable, frame_pointer_regnum);
    hard_reg_set_add(unavailable, hard_frame_pointer_regnum);
  }
  for (du_chain_entry *chain = chains; chain; chain = chain->chain_link) {
    rtx reg = *chain->loc;
    int regno = reg_number(reg);
    machine_mode mode = mode_of(reg);
    if (hard_reg_is_fixed[regno] || hard_reg_is_global[regno] ||
        (need_frame_pointer && regno == hard_frame_pointer_regnum))
      continue;

    hard_reg_set excluded = unavailable;
    int uses = 0;
    du_chain_entry *last = chain;
    for (; last->use_link; last = last->use_link) {
      uses++;
      excluded |= ~class_contents[last->use_class];
    }
    if (uses == 0) continue;
    excluded |= ~class_contents[last->use_class];
    if (chain->flags & needs_call_saved) excluded |= call_used_set;
    hard_reg_set overlapping = 0;
    exclude_overlapping_regs(&overlapping, chain);
    if (rename_overlap_observer) {
      std::vector<rtx> insns;
      for (du_chain_entry *e = chain; e; e = e->use_link) insns.push_back(e->insn);
      rename_overlap_observer(block, insns, overlapping);
    }
    excluded |= overlapping;

    int best = -1;
    for (int n = 0; n < hard_reg_limit; n++) {
      int count = hard_regno_nregs(n, mode);
      bool possible = n + count <= hard_reg_limit;
      for (int i = 0; i < count && possible; i++) {
        int r = n + i, old = regno + i;
        possible = !hard_reg_set_test(excluded, r) && !hard_reg_is_fixed[r] && !hard_reg_is_global[r] &&
                   (hard_reg_ever_live[r] || hard_reg_is_call_used[r]) && !(old >= 8 && old <= 15);
      }
      for (du_chain_entry *e = chain; e && possible; e = e->use_link)
        possible = hard_reg_mode_valid_p(n, mode_of(*e->loc));
      if (possible && (best < 0 || tick[n] < tick[best])) best = n;
    }

    if (pass_dump_stream) {
      std::fprintf(pass_dump_stream, "Register %s in insn %d", hard_register_name_table[regno], insn_uid(last->insn));
      if (chain->flags & needs_call_saved) std::fputs(" crosses a call", pass_dump_stream);
    }
    if (best < 0) {
      if (pass_dump_stream) std::fputs("; no available registers\n", pass_dump_stream);
      continue;
    }
    rename_chain(chain, best);
    tick[best] = tick_counter++;
    if (pass_dump_stream) std::fprintf(pass_dump_stream, ", renamed as %s\n", hard_register_name_table[best]);
  }
}

// ---------------------------------------------------------------------
// Hard-register copy propagation.

struct value_entry {
  machine_mode value_mode;  // VOID: nothing known
  int oldest_regno;         // the oldest register holding the same value
  int next_regno;           // the next younger holder, -1 at the end
};

struct value_chain_state {
  value_entry e[hard_reg_limit];
  int widest_value_regs;
};

void init_value_state(value_chain_state *s) {
  for (int r = 0; r < hard_reg_limit; r++) s->e[r] = {VOID, r, -1};
  s->widest_value_regs = 0;
}

void kill_value_regno(int regno, value_chain_state *s) {
  value_entry &me = s->e[regno];
  if (me.oldest_regno != regno) {
    int i = me.oldest_regno;
    while (s->e[i].next_regno != regno) i = s->e[i].next_regno;
    s->e[i].next_regno = me.next_regno;
  } else if (me.next_regno >= 0) {
    int next = me.next_regno;
    for (int i = next; i >= 0; i = s->e[i].next_regno) s->e[i].oldest_regno = next;
  }
  me = {VOID, regno, -1};
}

void set_value_regno(int regno, machine_mode mode, value_chain_state *s) {
  s->e[regno].value_mode = mode;
  int count = hard_regno_nregs(regno, mode);
  if (count > s->widest_value_regs) s->widest_value_regs = count;
}

void kill_value(rtx x, value_chain_state *s) {
  if (code_of(x) == SUBREG) {
    rtx inner = subreg_inner(x);
    rtx simple = simplify_subreg(mode_of(x), inner, mode_of(inner), subreg_byte(x));
    // A part that names no hard register of its own kills all of the
    // register it lies in.
    x = simple ? simple : inner;
  }
  if (code_of(x) != REG || !hard_regno_p(reg_number(x))) return;
  int regno = reg_number(x), count = hard_regno_nregs(regno, mode_of(x));
  for (int i = 0; i < count && regno + i < hard_reg_limit; i++) kill_value_regno(regno + i, s);
  for (int j = regno > s->widest_value_regs ? regno - s->widest_value_regs : 0; j < regno; j++) {
    if (s->e[j].value_mode == VOID) continue;
    int n = hard_regno_nregs(j, s->e[j].value_mode);
    if (j + n > regno)
      for (int i = 0; i < n && j + i < hard_reg_limit; i++) kill_value_regno(j + i, s);
  }
}

void kill_clobbered_value(rtx x, rtx setter, void *data) {
  if (code_of(setter) == CLOBBER) kill_value(x, static_cast<value_chain_state *>(data));
}

void kill_set_value(rtx x, rtx setter, void *data) {
  if (code_of(setter) == CLOBBER) return;
  auto *s = static_cast<value_chain_state *>(data);
  kill_value(x, s);
  if (code_of(x) == REG && hard_regno_p(reg_number(x))) set_value_regno(reg_number(x), mode_of(x), s);
}

// An auto-increment leaves a fresh address in its register.
void kill_autoinc_values(rtx x, value_chain_state *s) {
  if (autoinc_code_p(code_of(x))) {
    rtx reg = rtx_op(x, 0);
    kill_value(reg, s);
    if (code_of(reg) == REG && hard_regno_p(reg_number(reg))) set_value_regno(reg_number(reg), SI, s);
    return;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i))
      kill_autoinc_values(rtx_op(x, i), s);
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) kill_autoinc_values(rtx_vec_elt(x, i, j), s);
  }
}

void copy_value(rtx dest, rtx src, value_chain_state *s) {
  int dr = reg_number(dest), sr = reg_number(src);
  if (dr == sr || !hard_regno_p(dr) || !hard_regno_p(sr)) return;
  // Copies into the stack pointer, or the kept frame pointer, stay, so
  // that the memory they address keeps its dependence on them.
  if (dr == stack_pointer_regnum || (need_frame_pointer && dr == hard_frame_pointer_regnum)) return;
  int dn = hard_regno_nregs(dr, mode_of(dest)), sn = hard_regno_nregs(sr, mode_of(dest));
  if ((dr > sr && dr < sr + sn) || (sr > dr && sr < dr + dn)) return;
  if (s->e[sr].value_mode == VOID)
    set_value_regno(sr, s->e[dr].value_mode, s);
  else if (sn > hard_regno_nregs(sr, s->e[sr].value_mode))
    return;
  s->e[dr].oldest_regno = s->e[sr].oldest_regno;
  int i = sr;
  while (s->e[i].next_regno >= 0) i = s->e[i].next_regno;
  s->e[i].next_regno = dr;
}

// Whether a register holding a value of mode `held` may stand for a use
// in mode `use`.
bool holder_mode_ok(machine_mode held, machine_mode use) { return held == use || mode_size(held) >= mode_size(use); }

// Whether reg is used in a mode wider, in registers, than its value.
bool wider_than_value(rtx reg, const value_chain_state *s) {
  int regno = reg_number(reg);
  machine_mode mode = mode_of(reg);
  return mode != s->e[regno].value_mode && hard_regno_nregs(regno, mode) > hard_regno_nregs(regno, s->e[regno].value_mode);
}

// The oldest register of class cls that holds reg's value, as a new REG
// in reg's mode, or null.
rtx find_oldest_value_reg(int cls, rtx reg, const value_chain_state *s) {
  int regno = reg_number(reg);
  if (!hard_regno_p(regno) || wider_than_value(reg, s)) return nullptr;
  machine_mode mode = mode_of(reg);
  for (int i = s->e[regno].oldest_regno; i != regno && i >= 0; i = s->e[i].next_regno)
    if (hard_reg_set_test(class_contents[cls], i) && holder_mode_ok(s->e[i].value_mode, mode)) {
      rtx holder = gen_raw_REG(mode, i);
      reg_original_number(holder) = reg_original_number(reg);
      return holder;
    }
  return nullptr;
}

void dump_replacement(rtx insn, int old_regno, int new_regno) {
  if (pass_dump_stream)
    std::fprintf(pass_dump_stream, "insn %u: replaced reg %u with %u\n", unsigned(insn_uid(insn)), unsigned(old_regno),
                 unsigned(new_regno));
}

bool replace_oldest_value_reg(rtx *loc, int cls, rtx insn, const value_chain_state *s) {
  rtx holder = find_oldest_value_reg(cls, *loc, s);
  if (!holder) return false;
  dump_replacement(insn, reg_number(*loc), reg_number(holder));
  *loc = holder;
  return true;
}

bool replace_oldest_value_addr(rtx *loc, int cls, machine_mode mode, rtx insn, const value_chain_state *s);

bool replace_oldest_value_mem(rtx mem, rtx insn, const value_chain_state *s) {
  return replace_oldest_value_addr(&mem_address(mem), GENERAL_REGS, mode_of(mem), insn, s);
}

bool replace_oldest_value_addr(rtx *loc, int cls, machine_mode mode, rtx insn, const value_chain_state *s) {
  rtx x = *loc;
  rtx_code code = code_of(x);
  switch (code) {
    case PLUS: {
      rtx *index, *base;
      split_address_sum(x, &index, &base);
      bool changed = false;
      if (index) changed |= replace_oldest_value_addr(index, INDEX_REGS, mode, insn, s);
      if (base) changed |= replace_oldest_value_addr(base, GENERAL_REGS, mode, insn, s);
      return changed;
    }
    case MEM:
      return replace_oldest_value_mem(x, insn, s);
    case REG:
      return replace_oldest_value_reg(loc, cls, insn, s);
    default:
      if (autoinc_code_p(code)) return false;
      break;
  }
  bool changed = false;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i))
      changed |= replace_oldest_value_addr(&rtx_op(x, i), cls, mode, insn, s);
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        changed |= replace_oldest_value_addr(&rtx_vec_elt(x, i, j), cls, mode, insn, s);
  }
  return changed;
}

// The source of a plain register copy read from an older holder of its
// value, the copy being validated; true when one was taken.
bool propagate_into_copy(rtx insn, rtx set, value_chain_state *s) {
  rtx src = set_src(set);
  int regno = reg_number(src);
  machine_mode mode = mode_of(src);
  if (!hard_regno_p(regno) || wider_than_value(src, s)) return false;
  if (code_of(set_dest(set)) == REG) {
    rtx holder = find_oldest_value_reg(hard_reg_class(regno), src, s);
    if (holder && validate_change(insn, &set_src(set), holder, false)) {
      dump_replacement(insn, regno, reg_number(holder));
      return true;
    }
  }
  for (int i = s->e[regno].oldest_regno; i != regno && i >= 0; i = s->e[i].next_regno) {
    if (!holder_mode_ok(s->e[i].value_mode, mode)) continue;
    rtx holder = gen_raw_REG(mode, i);
    reg_original_number(holder) = reg_original_number(src);
    if (validate_change(insn, &set_src(set), holder, false)) {
      dump_replacement(insn, regno, i);
      return true;
    }
  }
  return false;
}

// Replaces the registers of insn's inputs by the oldest holders of their
// values; true when any changed.
bool propagate_into_operands(rtx insn, bool is_asm, const value_chain_state *s) {
  recog_operand_data &r = recog_operands;
  bool changed = false;
  for (int i = 0; i < r.n_operands; i++) {
    rtx op = *r.operand_loc[i];
    if (!r.constraint[i][0]) continue;
    if (is_asm && named_hard_reg_p(op)) continue;
    bool replaced = false;
    if (r.operand_type[i] == OP_IN) {
      if (operand_uses[i].is_address)
        replaced = replace_oldest_value_addr(r.operand_loc[i], operand_uses[i].use_class, VOID, insn, s);
      else if (code_of(op) == REG)
        replaced = replace_oldest_value_reg(r.operand_loc[i], operand_uses[i].use_class, insn, s);
      else if (code_of(op) == MEM)
        replaced = replace_oldest_value_mem(op, insn, s);
    } else if (code_of(op) == MEM) {
      replaced = replace_oldest_value_mem(op, insn, s);
    }
    if (!replaced) continue;
    changed = true;
    rtx now = *r.operand_loc[i];
    r.operand[i] = now;
    for (int j = 0; j < r.n_dups; j++)
      if (r.dup_num[j] == i) *r.dup_loc[j] = now;
  }
  return changed;
}

bool copyprop_block(cfg_block *block, value_chain_state *s) {
  bool changed = false;
  for (rtx insn = block->head;; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      rtx set = insn_single_set(insn);
      bool is_asm = asm_with_operands_p(insn);
      // An insn whose operands match no alternative is left as it is;
      // only its effects on the registers are followed.
      bool prepared = prepare_operands(insn);
      if (prepared)
        for (int i = 0; i < recog_operands.n_operands; i++)
          if (operand_uses[i].earlyclobber) kill_value(recog_operands.operand[i], s);
      walk_pattern_stores(insn_pattern(insn), kill_clobbered_value, s);
      kill_autoinc_values(insn_pattern(insn), s);

      bool done = false;
      if (prepared && set && code_of(set_src(set)) == REG) {
        done = propagate_into_copy(insn, set, s);
        // A change that failed validation left the operand record of the
        // rejected form.
        if (!done) prepared = prepare_operands(insn);
        if (done) changed = true;
      }
      if (prepared && !done) changed |= propagate_into_operands(insn, is_asm, s);

      if (code_of(insn) == CALL_INSN)
        for (int r = 0; r < hard_reg_limit; r++)
          if (hard_reg_set_test(call_clobbered_set, r)) kill_value_regno(r, s);
      walk_pattern_stores(insn_pattern(insn), kill_set_value, s);
      set = insn_single_set(insn);
      if (set && code_of(set_dest(set)) == REG && code_of(set_src(set)) == REG) copy_value(set_dest(set), set_src(set), s);
    }
    if (insn == block->end) break;
  }
  return changed;
}

}  // namespace

void (*rename_overlap_observer)(cfg_block *, const std::vector<rtx> &, hard_reg_set);

void rename_registers_pass() {
  obstack_init(&rename_obstack);
  std::memset(tick, 0, sizeof tick);
  tick_counter = 0;
  void *first = obstack_alloc(&rename_obstack, 0);
  for (int b = 0; b < basic_block_count; b++) {
    cfg_block *block = basic_block_at(b);
    if (pass_dump_stream) std::fprintf(pass_dump_stream, "\nBasic block %d:\n", int(block->index));
    du_chain_entry *chains = build_block_chains(block);
    if (pass_dump_stream) dump_chains(chains);
    compute_block_lives(block);
    rename_block_chains(block, chains);
    obstack_free(&rename_obstack, first);
  }
  obstack_free(&rename_obstack, nullptr);
  open_chain_list = closed_chain_list = nullptr;
  lives = block_lives();
  if (pass_dump_stream) std::fputc('\n', pass_dump_stream);
  count_or_drop_death_notes(nullptr, true);
  update_life_info(nullptr, LIFE_UPDATE_LOCAL, PROP_DEATH_NOTES | PROP_REG_INFO);
}

// A block starts from the final state of its only ordinary predecessor
// when that one came earlier; every other block starts empty.  Only the
// states that a later block still starts from are kept (in a pool of
// reused slots), so the scratch memory follows the widest set of pending
// states rather than the number of blocks.
void hard_reg_copy_propagation() {
  int n = basic_block_count;
  auto source_of = [](int b) -> int {
    cfg_edge *pred = basic_block_at(b)->pred;
    if (pred && !pred->pred_next && !(pred->flags & (EDGE_ABNORMAL_CALL | EDGE_EH)) && pred->src->index >= 0 &&
        pred->src->index < b)
      return pred->src->index;
    return -1;
  };
  std::vector<int> last_user(size_t(n), -1);
  for (int b = 0; b < n; b++)
    if (int p = source_of(b); p >= 0) last_user[size_t(p)] = b;
  std::vector<value_chain_state> pool;
  std::vector<int> free_slots, slot_of(size_t(n), -1);
  bool changed = false;
  for (int b = 0; b < n; b++) {
    int slot;
    if (!free_slots.empty()) {
      slot = free_slots.back();
      free_slots.pop_back();
    } else {
      slot = int(pool.size());
      pool.emplace_back();
    }
    int p = source_of(b);
    if (p >= 0) {
      pool[size_t(slot)] = pool[size_t(slot_of[size_t(p)])];
      if (last_user[size_t(p)] == b) free_slots.push_back(slot_of[size_t(p)]);
    } else {
      init_value_state(&pool[size_t(slot)]);
    }
    if (copyprop_block(basic_block_at(b), &pool[size_t(slot)])) changed = true;
    if (last_user[size_t(b)] >= 0)
      slot_of[size_t(b)] = slot;
    else
      free_slots.push_back(slot);
  }
  if (changed) {
    if (pass_dump_stream) std::fputs("\n\n", pass_dump_stream);
    delete_noop_move_insns(chain_first_insn());
    update_life_info(nullptr, LIFE_UPDATE_GLOBAL_RM_NOTES, PROP_DEATH_NOTES | PROP_KILL_DEAD_CODE | PROP_SCAN_DEAD_CODE);
  }
}
