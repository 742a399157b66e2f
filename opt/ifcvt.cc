// If-conversion.
//
// For every block that ends in a conditional jump the pass looks for five
// shapes: IF-THEN and IF-THEN-ELSE (each arm one insn that sets the same
// destination), TRAP-IF (one arm an unconditional trap), and IF-CASE-1 and
// IF-CASE-2 (one arm a short block that can run unconditionally because
// nothing it sets is live on the other path).  The target has no
// predicated execution: IF-THEN and IF-THEN-ELSE become branch-free code
// and are converted only before register allocation.
//
// The pass must never change what a program does.  No call or trapping
// insn runs where it did not before; an IF-THEN that stores to memory
// converts only when the memory is a writable variable at an address that
// cannot fault (a static or global variable, or a frame slot, neither
// constant nor volatile), so that a store through a pointer (`if (p) *p =
// 1;`) keeps its branch; a volatile value is never read more or less often
// than the program reads it.  The only hard registers that emitted code
// may set are the flags and the FP status word, and those must be dead
// where the branch led: with life information the join's live set says
// so, without it a short scan of the paths from there.  Two loads become
// a conditional move of their addresses and one load when the branch cost
// is above 4.

#include "opt/ifcvt.h"

#include <cstdlib>
#include <algorithm>
#include <utility>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/except.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/optabs.h"
#include "opt/loop.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfganal.h"
#include "rtl/cfgbuild.h"
#include "rtl/cfgrtl.h"
#include "rtl/dominance.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "tree/tree.h"

#include "target-i386/i386.h"

namespace {

// ---------------------------------------------------------------------
// Per-pass state, reset at every entry of if_conversion_pass.

int possible_if_block_count;
int converted_if_block_count;
int removed_block_count;
int life_update_wanted;

// Post-dominance, computed once at entry when life information exists:
// the immediate post-dominator tree numbered in depth-first order, so that
// "a post-dominates b" is one interval test.  Indexed by a block's
// starting index (its index when the pass began).
int post_dominator_block_count;
int *post_dominator_enter;
int *post_dominator_leave;

// The flags and the floating-point status word: the only hard registers
// that code emitted by a conversion may set.
constexpr int flags_regnum = 17;
constexpr int fpsr_regnum = 18;

// One IF-THEN or IF-THEN-ELSE attempt.
struct if_block_info {
  cfg_block *test;
  rtx insn_a;         // the single insn of the then block
  rtx insn_b;         // of the else block, or an insn before the test setting x
  rtx x;              // the destination both arms set (maybe a fresh pseudo)
  rtx a;              // the value when the condition is false
  rtx b;              // the value when the condition is true
  rtx jump;
  rtx cond;           // the condition under which the jump is taken
  rtx cond_earliest;  // the first insn the condition depends on
};

// Block aux words: the starting index shifted left by one; bit 0 marks a
// block whose register life must be recomputed.
uintptr_t block_aux_word(const cfg_block *b) { return reinterpret_cast<uintptr_t>(b->aux); }
int block_start_index(const cfg_block *b) { return int(block_aux_word(b) >> 1); }
void mark_block_for_life_update(cfg_block *b) {
  if (b->index >= 0) b->aux = reinterpret_cast<void *>(block_aux_word(b) | 1);
}

bool edge_complex_p(const cfg_edge *e) { return (e->flags & EDGE_COMPLEX) != 0; }

// The number of INSN and CALL_INSN insns of a block.
int count_active_insns(cfg_block *b) {
  int n = 0;
  for (rtx insn = b->head;; insn = insn_next(insn)) {
    if (code_of(insn) == INSN || code_of(insn) == CALL_INSN) n++;
    if (insn == b->end) break;
  }
  return n;
}

// The first INSN or CALL_INSN of a block (skipping its label and notes),
// or null when the block ends first or a jump comes first.
rtx first_active_insn(cfg_block *b) {
  rtx insn = b->head;
  if (code_of(insn) == CODE_LABEL) {
    if (insn == b->end) return nullptr;
    insn = insn_next(insn);
  }
  while (code_of(insn) == NOTE) {
    if (insn == b->end) return nullptr;
    insn = insn_next(insn);
  }
  if (code_of(insn) == JUMP_INSN) return nullptr;
  if (code_of(insn) != INSN && code_of(insn) != CALL_INSN) return nullptr;
  return insn;
}

// Whether only notes, or a final jump that ends the block, follow insn in
// its block.
bool last_active_insn_p(cfg_block *b, rtx insn) {
  if (insn == b->end) return true;
  for (rtx x = insn_next(insn);; x = insn_next(x)) {
    if (code_of(x) == JUMP_INSN) return x == b->end;
    if (code_of(x) != NOTE) return false;
    if (x == b->end) return true;
  }
}

// The SET of an insn whose pattern is one SET, or one SET with CLOBBERs
// of registers beside it; null otherwise.  Deleting such an insn loses
// nothing but its SET.
rtx plain_single_set(rtx insn) {
  if (code_of(insn) != INSN) return nullptr;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == SET) return pattern;
  if (code_of(pattern) != PARALLEL) return nullptr;
  rtx set = nullptr;
  for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
    rtx elt = rtx_vec_elt(pattern, 0, i);
    if (code_of(elt) == SET) {
      if (set) return nullptr;
      set = elt;
    } else if (code_of(elt) != CLOBBER || code_of(rtx_op(elt, 0)) != REG) {
      return nullptr;
    }
  }
  return set;
}

bool integer_register_p(rtx x) {
  return code_of(x) == REG && (mode_class_of(mode_of(x)) == MODE_INT || mode_class_of(mode_of(x)) == MODE_PARTIAL_INT);
}

// The object that a store into dest writes part or all of.
rtx stored_object(rtx dest) {
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SIGN_EXTRACT)
    dest = rtx_op(dest, 0);
  return dest;
}

// Whether a store of insn lands in memory.
void note_memory_store(rtx dest, rtx, void *data) {
  if (code_of(stored_object(dest)) == MEM) *static_cast<bool *>(data) = true;
}

// Whether insn may change the value of x.  A memory value changes only
// when its address does, or when the insn is a call, is volatile or
// stores to memory (any memory: no alias information is needed).
bool value_changed_by_insn_p(rtx x, rtx insn) {
  struct probe {
    rtx insn;
    bool changed;
  } data{insn, false};
  walk_rtx_subexprs(&x, [](rtx *loc, void *d) -> int {
    auto *p = static_cast<probe *>(d);
    rtx y = *loc;
    if (!y) return -1;
    switch (code_of(y)) {
      case MEM: {
        if (unchanging_flag(y)) return -1;
        bool stores = code_of(p->insn) == CALL_INSN || volatile_insn_p(insn_pattern(p->insn));
        if (!stores) walk_pattern_stores(insn_pattern(p->insn), note_memory_store, &stores);
        if (stores) p->changed = true;
        return stores ? 1 : 0;  // the address is looked at next
      }
      case REG:
        if (insn_sets_reg_p(y, p->insn)) p->changed = true;
        return p->changed ? 1 : -1;
      case PC:
      case CC0:
        p->changed = true;
        return 1;
      default:
        return constant_p(y) ? -1 : 0;
    }
  }, &data);
  return data.changed;
}

bool condition_changed_between(rtx cond, rtx earliest, rtx jump) {
  for (rtx insn = earliest; insn && insn != jump; insn = insn_next(insn))
    if (insn_p(insn) && (value_changed_by_insn_p(rtx_op(cond, 0), insn) || value_changed_by_insn_p(rtx_op(cond, 1), insn)))
      return true;
  return false;
}

// Whether insn lies in block b, between its head and its end.
bool insn_in_block_p(rtx insn, cfg_block *b) {
  for (rtx x = b->end;; x = insn_prev(x)) {
    if (x == insn) return true;
    if (x == b->head) return false;
  }
}

// The condition under which a conditional jump jumps, in canonical form,
// with the first insn it depends on in *earliest; null when there is none
// that holds up to the jump.  The earliest insn must lie in the jump's
// block, since code is placed before it.
rtx if_jump_condition(rtx jump, rtx *earliest) {
  if (!is_conditional_jump(jump)) return nullptr;
  rtx src = set_src(jump_pc_set(jump));
  rtx comparison = rtx_op(src, 0);
  if (rtx_class_of(comparison) != '<') return nullptr;
  bool reversed = code_of(rtx_op(src, 2)) == LABEL_REF && label_ref_label(rtx_op(src, 2)) == jump_label(jump);
  if (integer_register_p(rtx_op(comparison, 0))) {
    *earliest = jump;
    if (!reversed) return comparison;
    rtx_code code = reverse_condition(code_of(comparison));
    if (code == UNKNOWN) return nullptr;
    return gen_rtx_fmt_ee(code, mode_of(comparison), rtx_op(comparison, 0), rtx_op(comparison, 1));
  }
  rtx first = nullptr;
  rtx cond = canonicalize_jump_condition(jump, comparison, reversed, &first, nullptr);
  if (!cond) return nullptr;
  if (!condition_changed_between(cond, insn_next(first), jump)) {
    *earliest = first;
    return cond;
  }
  if (!integer_register_p(rtx_op(cond, 0))) return nullptr;
  rtx again = nullptr;
  cond = canonicalize_jump_condition(jump, comparison, reversed, &again, rtx_op(cond, 0));
  if (!cond || condition_changed_between(cond, insn_next(again), jump)) return nullptr;
  *earliest = again;
  return cond;
}

// The condition of the test block's jump, checked to start in the block.
rtx block_jump_condition(cfg_block *test, rtx jump, rtx *earliest) {
  rtx cond = if_jump_condition(jump, earliest);
  if (!cond || !insn_in_block_p(*earliest, test)) return nullptr;
  return cond;
}

// A constant as the operand checks count them.
bool constant_operand_p(rtx x) { return constant_p(x); }

bool cannot_trap_p(rtx x) { return !may_trap_p(x); }

// Whether x contains an rtx of the code.
bool contains_code_p(rtx x, rtx_code code) {
  bool found = false;
  struct probe {
    rtx_code code;
    bool *found;
  } data{code, &found};
  walk_rtx_subexprs(&x, [](rtx *loc, void *d) -> int {
    auto *p = static_cast<probe *>(d);
    if (*loc && code_of(*loc) == p->code) *p->found = true;
    return 0;
  }, &data);
  return found;
}

// Whether mem may be stored on a path that did not store it: its address
// cannot fault (a symbol that is not weak, or a frame slot, at a constant
// offset), it is neither read-only nor volatile in any part, and it is a
// known variable when it is a symbol's (a symbol may name a function or
// a constant; the frame is always writable).
bool writable_variable_p(rtx mem) {
  if (volatile_flag(mem) || unchanging_flag(mem) || may_trap_p(mem)) return false;
  rtx address = mem_address(mem);
  if (code_of(address) == CONST) address = rtx_op(address, 0);
  if (code_of(address) == PLUS) address = rtx_op(address, 0);
  if (code_of(address) == SYMBOL_REF && symbol_pool_p(address)) return false;
  tree t = mem_expr(mem);
  for (; t && t->code == COMPONENT_REF; t = tree_operand(t, 0))
    if (t->readonly_flag || t->volatile_flag || tree_operand(t, 1)->readonly_flag) return false;
  if (t && (t->readonly_flag || t->volatile_flag || (t->type && readonly_fields_p(t->type)))) return false;
  if (code_of(address) == REG) return true;
  return t && t->code == VAR_DECL;
}

// Whether op may be evaluated where the branch was: no side effects, and
// no trap.  A MEM is checked again by the attempts that read it (they
// refuse one that may trap, but for the selection between two addresses,
// which loads only what the path taken loads); its address must have no
// side effects.
bool if_operand_ok(rtx op) {
  // An asm may trap or do what its text says; it never runs on a new path.
  if (contains_code_p(op, ASM_OPERANDS)) return false;
  // A volatile read must not happen on a path that did not make it.
  if (code_of(op) == MEM) return !volatile_flag(op) && !rtx_has_side_effects_p(mem_address(op));
  if (rtx_has_side_effects_p(op)) return false;
  if (!flag_trapping_math && float_mode_p(mode_of(op))) {
    rtx_code code = code_of(op);
    if (code == DIV || code == MOD || code == UDIV || code == UMOD) {
      rtx divisor = rtx_op(op, 1);
      return constant_operand_p(divisor) && divisor != mode_constants[0][mode_of(op)] &&
             cannot_trap_p(rtx_op(op, 0));
    }
    switch (rtx_class_of(op)) {
      case '1':
        return cannot_trap_p(rtx_op(op, 0));
      case '2':
      case 'c':
        return cannot_trap_p(rtx_op(op, 0)) && cannot_trap_p(rtx_op(op, 1));
      default:
        break;
    }
  }
  return cannot_trap_p(op);
}

bool unsigned_code_p(rtx_code code) { return code == GEU || code == GTU || code == LEU || code == LTU; }

// ---------------------------------------------------------------------
// Emission helpers for the attempts.  Each attempt works in an insn
// sequence of its own, opened before and closed after it.

// Emits pattern as one insn when the target recognises it; false leaves
// the pending sequence as it was.
bool if_emit_recognized(rtx pattern) {
  push_insn_sequence();
  rtx insn = emit_insn(pattern);
  bool ok = recognize_insn_cached(insn) >= 0;
  rtx seq = chain_first_insn();
  pop_insn_sequence();
  if (ok) emit_insns(seq);
  return ok;
}

// The register holding cond (or its reversal), normalised as
// emit_compare_flag does, or null.
rtx if_emit_store_flag(if_block_info *info, rtx x, bool reverse, int normalize) {
  rtx cond = info->cond;
  bool complex = !pred_general(rtx_op(cond, 0), VOID) || !pred_general(rtx_op(cond, 1), VOID);
  if (complex) cond = rtx_op(set_src(jump_pc_set(info->jump)), 0);
  rtx_code code = reverse ? comparison_code_reversed(cond, info->jump) : code_of(cond);
  if (code == UNKNOWN) return nullptr;
  rtx op0 = rtx_op(cond, 0), op1 = rtx_op(cond, 1);
  if ((info->cond_earliest == info->jump || complex) && (normalize == 0 || normalize == 1)) {
    if (if_emit_recognized(gen_rtx(SET, VOID, x, gen_rtx_fmt_ee(code, mode_of(x), op0, op1)))) {
      info->cond_earliest = info->jump;
      return x;
    }
  }
  if (complex) return nullptr;
  return emit_compare_flag(x, code, op0, op1, VOID, unsigned_code_p(code), normalize);
}

// Sets dest to src; a STRICT_LOW_PART destination through its bit field.
void if_emit_move(rtx dest, rtx src) {
  if (code_of(dest) == STRICT_LOW_PART) {
    rtx subreg = rtx_op(dest, 0);
    rtx reg = subreg_inner(subreg);
    store_bit_field(reg, int(mode_bitsize(mode_of(subreg))), int(subreg_byte(subreg)) * 8, mode_of(subreg), src,
                    int(mode_bitsize(mode_of(reg))));
    return;
  }
  emit_move_insn(dest, src);
}

// x = code(op0, op1) ? vtrue : vfalse, returning the register that holds
// the result, or null.
rtx if_emit_conditional_move(if_block_info *info, rtx x, rtx_code code, rtx op0, rtx op1, rtx vfalse, rtx vtrue) {
  if (info->cond_earliest == info->jump) {
    rtx test = gen_rtx_fmt_ee(code, mode_of(info->cond), op0, op1);
    if (if_emit_recognized(gen_rtx(SET, VOID, x, gen_rtx(IF_THEN_ELSE, mode_of(x), test, vtrue, vfalse))))
      return x;
  }
  if (!pred_general(op0, mode_of(op0)) || !pred_general(op1, mode_of(op1))) return nullptr;
  return expand_conditional_move(x, code, op0, op1, VOID, vtrue, vfalse, mode_of(x), unsigned_code_p(code));
}

// Whether insn stores regno (a SET or CLOBBER of it) without reading it.
// Sets *stores and *uses.
void hard_reg_use_and_store(rtx pattern, int regno, bool *uses, bool *stores) {
  switch (code_of(pattern)) {
    case SET: {
      rtx dest = set_dest(pattern);
      if (code_of(dest) == REG && reg_number(dest) == regno)
        *stores = true;
      else if (refers_to_regno_range_p(regno, regno + 1, dest, nullptr))
        *uses = true;  // a partial store or an address counts as a use
      if (refers_to_regno_range_p(regno, regno + 1, set_src(pattern), nullptr)) *uses = true;
      return;
    }
    case CLOBBER:
      if (code_of(rtx_op(pattern, 0)) == REG && reg_number(rtx_op(pattern, 0)) == regno)
        *stores = true;
      else if (refers_to_regno_range_p(regno, regno + 1, rtx_op(pattern, 0), nullptr))
        *uses = true;
      return;
    case PARALLEL:
      for (int i = 0; i < rtx_vec_len(pattern, 0); i++) hard_reg_use_and_store(rtx_vec_elt(pattern, 0, i), regno, uses, stores);
      return;
    default:
      if (refers_to_regno_range_p(regno, regno + 1, pattern, nullptr)) *uses = true;
      return;
  }
}

// Whether the flags-like hard register regno is dead at the start of b.
// With life information the block's live set says so.  Without it, every
// path from b must store it (a call clobbers it) before reading it, or
// leave the function; at most 64 blocks are looked at, and when unsure
// the answer is no.
int status_scan_budget;

bool status_reg_dead_at_start(cfg_block *b, int regno) {
  if (b == exit_block || !b->succ) return true;
  if (b->index < 0) return false;
  if (life_update_wanted && b->live_at_start) return !bitmap_test_bit(b->live_at_start, regno);
  if (--status_scan_budget < 0) return false;
  for (rtx insn = b->head;; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      bool uses = false, stores = false;
      hard_reg_use_and_store(insn_pattern(insn), regno, &uses, &stores);
      if (uses) return false;
      if (stores || (code_of(insn) == CALL_INSN && ((call_clobbered_set >> regno) & 1))) return true;
      if (code_of(insn) == CALL_INSN) return false;
    }
    if (insn == b->end) break;
  }
  for (cfg_edge *e = b->succ; e; e = e->succ_next) {
    if (edge_complex_p(e)) return false;
    if (!status_reg_dead_at_start(e->dest, regno)) return false;
  }
  return true;
}

struct store_scan {
  uint64_t hard_regs;  // hard registers 0-52 stored
};

void note_sequence_store(rtx dest, rtx, void *data) {
  auto *scan = static_cast<store_scan *>(data);
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT)
    dest = rtx_op(dest, 0);
  if (code_of(dest) != REG) return;
  int regno = reg_number(dest);
  if (!hard_regno_p(regno)) return;
  int n = hard_regno_nregs(regno, mode_of(dest));
  for (int r = regno; r < regno + n && r < first_pseudo_register; r++) scan->hard_regs |= uint64_t(1) << r;
}

// Whether a sequence emitted for the attempt may stand before the jump:
// plain insns only (no call, jump or label, which would end the block),
// storing no hard register other than the flags and the status word, and
// those only when they are dead where the jump and the arms lead and the
// values moved do not read them.  (Before register allocation the
// expanders set no other hard register; the flags are live across a block
// boundary only where one comparison serves several jumps.)
bool sequence_acceptable(if_block_info *info, rtx seq, cfg_block *after) {
  store_scan scan{0};
  for (rtx insn = seq; insn; insn = insn_next(insn)) {
    if (code_of(insn) == NOTE) continue;
    if (code_of(insn) != INSN) return false;
    walk_pattern_stores(insn_pattern(insn), note_sequence_store, &scan);
  }
  uint64_t allowed = (uint64_t(1) << flags_regnum) | (uint64_t(1) << fpsr_regnum);
  if (scan.hard_regs & ~allowed) return false;
  for (int r : {flags_regnum, fpsr_regnum})
    if ((scan.hard_regs >> r) & 1) {
      status_scan_budget = 64;
      if (!after || !status_reg_dead_at_start(after, r)) return false;
      if (refers_to_regno_range_p(r, r + 1, info->a, nullptr) || refers_to_regno_range_p(r, r + 1, info->b, nullptr))
        return false;
    }
  return true;
}

// The block where both arms meet, for the liveness checks of emitted code.
cfg_block *if_meeting_block;

// Closes the attempt's sequence: on success it is emitted before the
// jump; otherwise it is dropped.
bool finish_attempt(if_block_info *info, bool success) {
  rtx seq = chain_first_insn();
  pop_insn_sequence();
  if (!success || !seq || !sequence_acceptable(info, seq, if_meeting_block)) return false;
  emit_insns_before(seq, info->jump);
  return true;
}

bool shared_zero_p(rtx x) { return x == const_int_0; }
bool int_constant_p(rtx x, int32_t value) { return code_of(x) == CONST_INT && int_value(x) == value; }

bool condition_reversible(if_block_info *info) { return comparison_code_reversed(info->cond, info->jump) != UNKNOWN; }

// x = cond (or its reversal) for the pairs (0, 1) and (1, 0).
bool if_try_store_flag(if_block_info *info) {
  bool reverse;
  if (int_constant_p(info->b, 1) && shared_zero_p(info->a))
    reverse = false;
  else if (shared_zero_p(info->b) && int_constant_p(info->a, 1) && condition_reversible(info))
    reverse = true;
  else
    return false;
  push_insn_sequence();
  rtx target = if_emit_store_flag(info, info->x, reverse, 0);
  if (target && target != info->x) if_emit_move(info->x, target);
  return finish_attempt(info, target != nullptr);
}

// Whether a sequence holds a jump (the expanders may branch).
bool pending_sequence_has_jump() {
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (code_of(insn) == JUMP_INSN) return true;
  return false;
}

// The condition of the jump recast, where possible, so that it mentions
// target; null when none is found or when it does not hold up to the jump.
rtx if_alternate_condition(if_block_info *info, rtx target, rtx *earliest) {
  rtx cond = info->cond;
  if (rtx_mentioned_in_p(target, cond)) {
    *earliest = info->cond_earliest;
    return cond;
  }
  if (code_of(target) == CONST_INT) {
    rtx_code code = code_of(cond);
    rtx op0 = rtx_op(cond, 0), op1 = rtx_op(cond, 1);
    rtx prev = insn_prev(info->cond_earliest);
    while (prev && code_of(prev) == NOTE) prev = insn_prev(prev);
    if (prev && code_of(prev) == INSN && code_of(insn_pattern(prev)) == SET &&
        insn_in_block_p(prev, info->test)) {
      rtx set = insn_pattern(prev);
      rtx value = set_src(set);
      if (rtx note = lookup_reg_note(prev, REG_EQUIV, nullptr))
        value = note_datum(note);
      else if (rtx note2 = lookup_reg_note(prev, REG_EQUAL, nullptr))
        value = note_datum(note2);
      if (code_of(value) == CONST_INT) {
        if (rtx_equal_p(op0, set_dest(set)))
          op0 = value;
        else if (rtx_equal_p(op1, set_dest(set)))
          op1 = value;
      }
    }
    if (code_of(op0) == CONST_INT) {
      std::swap(op0, op1);
      code = swap_condition(code);
    }
    if (code_of(op1) == CONST_INT) {
      // In 64 bits, so that d + 1 and k + 1 never wrap.
      int64_t k = int_value(op1), d = int_value(target);
      if (code == GE && k == d + 1)
        code = GT, op1 = target;
      else if (code == GT && d == k + 1)
        code = GE, op1 = target;
      else if (code == LE && d == k + 1)
        code = LT, op1 = target;
      else if (code == LT && k == d + 1)
        code = LE, op1 = target;
    }
    if (code != code_of(cond) || op0 != rtx_op(cond, 0) || op1 != rtx_op(cond, 1)) {
      *earliest = info->cond_earliest;
      return gen_rtx_fmt_ee(code, mode_of(cond), op0, op1);
    }
  }
  rtx src = set_src(jump_pc_set(info->jump));
  bool reversed = code_of(rtx_op(src, 2)) == LABEL_REF && label_ref_label(rtx_op(src, 2)) == jump_label(info->jump);
  rtx first = nullptr;
  rtx alt = canonicalize_jump_condition(info->jump, rtx_op(src, 0), reversed, &first, target);
  if (!alt || !rtx_mentioned_in_p(target, alt) || !insn_in_block_p(first, info->test)) return nullptr;
  for (rtx insn = info->jump; insn != first; insn = insn_prev(insn))
    if (insn_p(insn) && reg_overlap_mentioned_p(info->x, insn_pattern(insn))) return nullptr;
  for (rtx insn = first; insn != info->jump; insn = insn_next(insn))
    if (insn_p(insn) && (value_changed_by_insn_p(info->a, insn) || value_changed_by_insn_p(info->b, insn))) return nullptr;
  if (condition_changed_between(alt, insn_next(first), info->jump)) return nullptr;
  *earliest = first;
  return alt;
}

// x = min or max of a and b when the condition compares them.
bool if_try_min_max(if_block_info *info) {
  if (no_new_pseudos) return false;
  if (float_mode_p(mode_of(info->x)) && !unsafe_math_flag) return false;
  rtx earliest = nullptr;
  rtx cond = if_alternate_condition(info, info->a, &earliest);
  if (!cond) return false;
  rtx_code code;
  if (rtx_equal_p(rtx_op(cond, 0), info->a) && rtx_equal_p(rtx_op(cond, 1), info->b))
    code = code_of(cond);
  else if (rtx_equal_p(rtx_op(cond, 0), info->b) && rtx_equal_p(rtx_op(cond, 1), info->a))
    code = swap_condition(code_of(cond));
  else
    return false;
  rtx_code op;
  int unsigned_p = 0;
  switch (code) {
    case GE: case GT: case UNGE: case UNGT: op = SMIN; break;
    case LE: case LT: case UNLE: case UNLT: op = SMAX; break;
    case GEU: case GTU: op = UMIN; unsigned_p = 1; break;
    case LEU: case LTU: op = UMAX; unsigned_p = 1; break;
    default: return false;
  }
  push_insn_sequence();
  rtx target = expand_simple_binop(mode_of(info->x), op, info->a, info->b, info->x, unsigned_p, METHOD_NO_LIBCALL);
  if (target && target != info->x) if_emit_move(info->x, target);
  if (!target || pending_sequence_has_jump()) return finish_attempt(info, false);
  if (!finish_attempt(info, true)) return false;
  info->cond = cond;
  info->cond_earliest = earliest;
  return true;
}

// The constant value of register reg from a note of an insn that sets it,
// looking back from insn to the head of the block; null when none.
rtx register_constant_before(rtx reg, rtx insn, cfg_block *b) {
  for (rtx x = insn;; x = insn_prev(x)) {
    if (code_of(x) == CALL_INSN) return nullptr;
    if (insn_p(x) && x != insn) {
      if (insn_sets_reg_p(reg, x)) {
        rtx set = insn_single_set(x);
        if (!set || !rtx_equal_p(set_dest(set), reg)) return nullptr;
        rtx note = lookup_equal_or_equiv_note(x);
        rtx_code nc = note ? code_of(note_datum(note)) : UNKNOWN;
        if (nc == CONST_INT || nc == CONST_DOUBLE) return note_datum(note);
        rtx_code sc = code_of(set_src(set));
        if (sc == CONST_INT || sc == CONST_DOUBLE) return set_src(set);
        return nullptr;
      }
    }
    if (x == b->head) return nullptr;
  }
}

// x = ABS (v) or -ABS (v) when the condition tests v's sign.
bool if_try_abs(if_block_info *info) {
  if (no_new_pseudos) return false;
  // For floating values the test keeps the sign of a zero and of a NaN,
  // which ABS does not.
  if (float_mode_p(mode_of(info->x)) && !unsafe_math_flag) return false;
  rtx v;
  bool negate;
  if (code_of(info->a) == NEG && rtx_equal_p(rtx_op(info->a, 0), info->b))
    v = info->b, negate = false;
  else if (code_of(info->b) == NEG && rtx_equal_p(rtx_op(info->b, 0), info->a))
    v = info->a, negate = true;
  else
    return false;
  rtx earliest = nullptr;
  rtx cond = if_alternate_condition(info, v, &earliest);
  if (!cond) return false;
  rtx_code code = code_of(cond);
  rtx c;
  if (rtx_equal_p(rtx_op(cond, 0), v))
    c = rtx_op(cond, 1);
  else if (rtx_equal_p(rtx_op(cond, 1), v)) {
    c = rtx_op(cond, 0);
    code = swap_condition(code);
  } else {
    return false;
  }
  if (code_of(c) == REG) {
    c = register_constant_before(c, earliest, info->test);
    if (!c) return false;
  } else if (code_of(c) == MEM && code_of(mem_address(c)) == SYMBOL_REF && symbol_pool_p(mem_address(c))) {
    c = pool_constant_of_address(mem_address(c));
    if (!c) return false;
  }
  if (int_constant_p(c, -1) && code == GT) {
  } else if (int_constant_p(c, 1) && code == LT) {
  } else if (c != mode_constants[0][mode_of(v)] && !(code_of(c) == CONST_INT && int_value(c) == 0)) {
    return false;
  }
  switch (code) {
    case GE: case GT: case UNGE: case UNGT: break;
    case LE: case LT: case UNLE: case UNLT: negate = !negate; break;
    default: return false;
  }
  push_insn_sequence();
  rtx target = expand_simple_unop(mode_of(info->x), ABS, v, info->x, 0);
  if (target && negate) target = expand_simple_unop(mode_of(target), NEG, target, info->x, 0);
  if (target && target != info->x) if_emit_move(info->x, target);
  if (!target || pending_sequence_has_jump()) return finish_attempt(info, false);
  if (!finish_attempt(info, true)) return false;
  info->cond = cond;
  info->cond_earliest = earliest;
  return true;
}

bool cmove_operand_p(rtx x) { return constant_operand_p(x) || pred_register(x, VOID); }

// x = cond ? b : a through the target's conditional move.
bool if_try_conditional_move(if_block_info *info) {
  if (!cmove_operand_p(info->a) || !cmove_operand_p(info->b)) return false;
  push_insn_sequence();
  rtx target = if_emit_conditional_move(info, info->x, code_of(info->cond), rtx_op(info->cond, 0),
                                        rtx_op(info->cond, 1), info->a, info->b);
  if (target && target != info->x) if_emit_move(info->x, target);
  return finish_attempt(info, target != nullptr);
}

// x = f + (flag arithmetic) for two integer constants.
bool if_try_flag_constants(if_block_info *info) {
  if (no_new_pseudos) return false;
  if (code_of(info->a) != CONST_INT || code_of(info->b) != CONST_INT) return false;
  machine_mode mode = mode_of(info->x);
  int32_t f = int_value(info->a), t = int_value(info->b);
  int64_t wide = int64_t(t) - int64_t(f);
  // The difference must be representable in the host word.
  if (wide != int64_t(int32_t(wide))) return false;
  int32_t diff = mode_width_truncate(int32_t(wide), mode);
  bool reversible = condition_reversible(info);
  int normalize;
  bool reverse;
  if (diff == 1 || diff == -1)
    normalize = 0, reverse = false;
  else if (f == 0 && log2_if_power_of_two(uint32_t(t)) >= 0)
    normalize = 1, reverse = false;
  else if (t == 0 && log2_if_power_of_two(uint32_t(f)) >= 0 && reversible)
    normalize = 1, reverse = true;
  else if (t == -1 && branch_cost > 1)
    normalize = -1, reverse = false;
  else if (f == -1 && reversible && branch_cost > 1)
    normalize = -1, reverse = true;
  else if (branch_cost > 2)
    normalize = -1, reverse = false;
  else
    return false;
  if (reverse) {
    diff = mode_width_truncate(int32_t(0u - uint32_t(diff)), mode);
    std::swap(f, t);
  }
  push_insn_sequence();
  rtx flag = if_emit_store_flag(info, info->x, reverse, normalize);
  rtx target = nullptr;
  if (flag) {
    if (diff == 1)
      target = expand_simple_binop(mode, PLUS, flag, gen_int_for_mode(f, mode), info->x, 0, METHOD_NO_LIBCALL);
    else if (diff == -1)
      target = expand_simple_binop(mode, MINUS, gen_int_for_mode(f, mode), flag, info->x, 0, METHOD_NO_LIBCALL);
    else if (f == 0 && log2_if_power_of_two(uint32_t(t)) >= 0)
      target = expand_simple_binop(mode, ASHIFT, flag, int_rtx(log2_if_power_of_two(uint32_t(t))), info->x, 0,
                                   METHOD_NO_LIBCALL);
    else if (t == -1)
      target = expand_simple_binop(mode, IOR, flag, gen_int_for_mode(f, mode), info->x, 0, METHOD_NO_LIBCALL);
    else {
      target = expand_simple_binop(mode, AND, flag, gen_int_for_mode(diff, mode), info->x, 0, METHOD_NO_LIBCALL);
      if (target)
        target = expand_simple_binop(mode, PLUS, target, gen_int_for_mode(f, mode), info->x, 0, METHOD_NO_LIBCALL);
    }
  }
  if (target && target != info->x) if_emit_move(info->x, target);
  return finish_attempt(info, target && !pending_sequence_has_jump());
}

// x = x + flag (or x - flag) for "if (...) x++" and "if (...) x--".
bool if_try_increment(if_block_info *info) {
  if (no_new_pseudos || branch_cost < 2) return false;
  if (info->b != info->x || code_of(info->a) != PLUS) return false;
  rtx step = rtx_op(info->a, 1);
  if (step != const_int_1 && step != const_int_m1) return false;
  if (!rtx_equal_p(rtx_op(info->a, 0), info->b) || !condition_reversible(info)) return false;
  machine_mode mode = mode_of(info->x);
  push_insn_sequence();
  rtx flag = if_emit_store_flag(info, gen_reg_rtx(mode), true, 0);
  rtx target = nullptr;
  if (flag)
    target = expand_simple_binop(mode, step == const_int_1 ? PLUS : MINUS, info->x, flag, info->x, 0,
                                 METHOD_NO_LIBCALL);
  if (target && target != info->x) if_emit_move(info->x, target);
  return finish_attempt(info, target && !pending_sequence_has_jump());
}

// x = x AND flag for "if (...) x = 0".
bool if_try_mask(if_block_info *info) {
  if (no_new_pseudos || branch_cost < 2) return false;
  bool reverse;
  if (shared_zero_p(info->a) && rtx_equal_p(info->b, info->x))
    reverse = false;
  else if (shared_zero_p(info->b) && rtx_equal_p(info->a, info->x) && condition_reversible(info))
    reverse = true;
  else
    return false;
  machine_mode mode = mode_of(info->x);
  push_insn_sequence();
  rtx flag = if_emit_store_flag(info, gen_reg_rtx(mode), reverse, -1);
  rtx target = nullptr;
  if (flag) target = expand_simple_binop(mode, AND, info->x, flag, info->x, 0, METHOD_NO_LIBCALL);
  if (target && target != info->x) if_emit_move(info->x, target);
  return finish_attempt(info, target && !pending_sequence_has_jump());
}

// x = cond ? b : a for general values, each loaded into a register first
// when the conditional move does not take it.  With a high branch cost and
// two memory values, the move selects between their addresses and one
// load follows: it reads only the memory that the path taken reads, so
// the values may trap.
bool if_try_conditional_move_arith(if_block_info *info) {
  rtx a = info->a, b = info->b;
  rtx insn_a = info->insn_a, insn_b = info->insn_b;
  bool address_mode = !no_new_pseudos && cse_finished && code_of(a) == MEM && code_of(b) == MEM && branch_cost > 4;
  if (address_mode) {
    a = mem_address(a);
    b = mem_address(b);
  } else if (may_trap_p(a) || may_trap_p(b)) {
    return false;
  }
  rtx_code code = code_of(info->cond);
  rtx_code reversed = comparison_code_reversed(info->cond, info->jump);
  if (reversed != UNKNOWN && (b == info->x || pred_general(b, VOID))) {
    std::swap(a, b);
    std::swap(insn_a, insn_b);
    code = reversed;
  }
  push_insn_sequence();
  bool ok = true;
  for (int i = 0; i < 2 && ok; i++) {
    rtx &op = i == 0 ? a : b;
    rtx op_insn = i == 0 ? insn_a : insn_b;
    if (pred_general(op, mode_of(op))) continue;
    if (no_new_pseudos) {
      ok = false;
      break;
    }
    rtx insn;
    rtx tmp = gen_reg_rtx(address_mode ? SI : mode_of(op));
    if (address_mode) {
      insn = emit_insn(gen_rtx(SET, VOID, tmp, op));
    } else {
      if (!op_insn) {
        ok = false;
        break;
      }
      rtx pattern = copy_rtx(insn_pattern(op_insn));
      rtx set = code_of(pattern) == SET ? pattern : pattern_single_set(op_insn, pattern);
      if (!set) {
        ok = false;
        break;
      }
      set_dest(set) = tmp;
      insn = emit_insn(pattern);
    }
    if (recognize_insn_cached(insn) < 0) {
      ok = false;
      break;
    }
    op = tmp;
  }
  rtx target = nullptr;
  if (ok) {
    // code selects b (the value when it holds) over a.
    rtx dest = address_mode ? gen_reg_rtx(SI) : info->x;
    target = if_emit_conditional_move(info, dest, code, rtx_op(info->cond, 0), rtx_op(info->cond, 1), a, b);
    if (target && address_mode) {
      rtx mem_a = info->a, mem_b = info->b;
      rtx mem = gen_rtx_MEM(mode_of(info->x), target);
      set_volatile_flag(mem, volatile_flag(mem_a) || volatile_flag(mem_b));
      set_in_struct_flag(mem, in_struct_flag(mem_a) && in_struct_flag(mem_b));
      set_frame_related_flag(mem, frame_related_flag(mem_a) && frame_related_flag(mem_b));
      if (mem_alias_set(mem_a) == mem_alias_set(mem_b)) set_mem_alias_set(mem, mem_alias_set(mem_a));
      set_mem_align(mem, std::min(mem_align(mem_a), mem_align(mem_b)));
      target = mem;
    }
    if (target && target != info->x) if_emit_move(info->x, target);
  }
  return finish_attempt(info, target != nullptr);
}

// ---------------------------------------------------------------------
// IF-THEN and IF-THEN-ELSE.
//
// Before: the test block ends in its conditional jump, the then block
// (fall-through) and the else block (branch target, or the join for
// IF-THEN) hold one insn each that sets x.  After a success: the branch
// is gone, the new code stands before where the jump was, and the arms
// and the join are merged into the test block.

// Whether in mentions any part of the destination x; a bit-field of a
// register or of memory counts as all of it.
bool destination_mentioned_p(rtx x, rtx in) {
  while (code_of(x) == ZERO_EXTRACT || code_of(x) == SIGN_EXTRACT) x = rtx_op(x, 0);
  return reg_overlap_mentioned_p(x, in);
}

// Whether an arm ends in no jump, or in one that goes to its successor
// and does nothing else.
bool arm_end_ok(cfg_block *arm) {
  rtx end = arm->end;
  return code_of(end) != JUMP_INSN || is_simple_jump(end) || (is_return_jump(end) && jump_only_transfers_control(end));
}

// Whether moving insn's pattern above other insns clobbers nothing but the
// flags and the status word beside its SET.
bool clobbers_only_status_regs(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != PARALLEL) return true;
  for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
    rtx elt = rtx_vec_elt(pattern, 0, i);
    if (code_of(elt) != CLOBBER) continue;
    int regno = reg_number(rtx_op(elt, 0));
    if (regno != flags_regnum && regno != fpsr_regnum) return false;
  }
  return true;
}

// Converts one IF-THEN or IF-THEN-ELSE: finds the condition and its first
// insn, the arms' single sets of x with their values a (condition false)
// and b (condition true; for IF-THEN an earlier set of x before the test,
// or x itself), checks that nothing between the condition and the jump
// mentions x or changes a or b, and replaces a destination that is not a
// pseudo by a fresh one.  Equal values need no code (the else insn moves
// above the test); otherwise the attempts are tried in order, each
// emitting its code before the jump.  Then the arms' insns and the jump go,
// the old destination is set from the fresh one, and the blocks merge.
bool if_convert_simple_block(cfg_block *test, cfg_block *then_bb, cfg_block *else_bb, cfg_block *join) {
  if (!then_bb->succ) return false;  // the arm never reaches the join
  if (!arm_end_ok(then_bb) || (else_bb && !arm_end_ok(else_bb))) return false;
  rtx jump = test->end;
  if (code_of(jump) != JUMP_INSN) return false;
  rtx earliest = nullptr;
  rtx cond = block_jump_condition(test, jump, &earliest);
  if (!cond || !jump_only_transfers_control(jump) || mode_of(rtx_op(cond, 0)) == BLK) return false;

  rtx insn_a = first_active_insn(then_bb);
  if (!insn_a || !last_active_insn_p(then_bb, insn_a)) return false;
  rtx set_a = plain_single_set(insn_a);
  if (!set_a) return false;
  rtx x = set_dest(set_a), a = set_src(set_a);

  rtx insn_b = nullptr, b = nullptr;
  if (else_bb) {
    insn_b = first_active_insn(else_bb);
    if (!insn_b || !last_active_insn_p(else_bb, insn_b)) return false;
    rtx set_b = plain_single_set(insn_b);
    if (!set_b || !rtx_equal_p(set_dest(set_b), x)) return false;
    b = set_src(set_b);
  } else {
    rtx prev = prev_nonnote_insn(earliest);
    rtx set_b = prev && code_of(prev) == INSN && insn_in_block_p(prev, test) ? plain_single_set(prev) : nullptr;
    if (set_b && rtx_equal_p(set_dest(set_b), x) && !destination_mentioned_p(x, cond) &&
        !destination_mentioned_p(x, a) && !destination_mentioned_p(x, set_src(set_b))) {
      insn_b = prev;
      b = set_src(set_b);
    } else {
      b = x;
    }
  }

  // An IF-THEN stores x on the path that did not: memory only when it is a
  // writable variable that the store cannot fault on.  A side effect in
  // x's address would happen on that path too (and twice after an insn_b).
  rtx stored = stored_object(x);
  if (!else_bb && code_of(stored) == MEM && !writable_variable_p(stored)) return false;
  if (!else_bb && rtx_has_side_effects_p(x)) return false;

  for (rtx insn = jump; insn != earliest; insn = insn_prev(insn))
    if (insn_p(insn) && destination_mentioned_p(x, insn_pattern(insn))) return false;
  for (rtx insn = earliest; insn != jump; insn = insn_next(insn))
    if (insn_p(insn) && (value_changed_by_insn_p(a, insn) || value_changed_by_insn_p(b, insn))) return false;

  rtx orig_x = x;
  if (code_of(x) != REG || hard_regno_p(reg_number(x))) {
    if (no_new_pseudos) return false;
    x = gen_reg_rtx(mode_of(code_of(x) == STRICT_LOW_PART ? rtx_op(x, 0) : x));
  }
  if (!if_operand_ok(a) || !if_operand_ok(b)) return false;
  // The store of the fresh register into a bit-field destination is made
  // now, so that one the target cannot store fails before any change.
  rtx final_move = nullptr;
  if (code_of(orig_x) == ZERO_EXTRACT || code_of(orig_x) == SIGN_EXTRACT) {
    push_insn_sequence();
    if_emit_move(copy_rtx(orig_x), x);
    final_move = chain_first_insn();
    pop_insn_sequence();
    for (rtx insn = final_move; insn; insn = insn_next(insn))
      if (code_of(insn) != INSN || recognize_insn_cached(insn) < 0) return false;
  }

  if_block_info info{test, insn_a, insn_b, x, a, b, jump, cond, earliest};
  if_meeting_block = then_bb->succ->dest;

  if (rtx_equal_p(a, b)) {
    if (else_bb) {
      // The else insn moves above the test; it must not change what the
      // test reads.
      if (!clobbers_only_status_regs(insn_b)) return false;
      for (rtx insn = earliest; insn != jump; insn = insn_next(insn))
        if (insn_p(insn) && destination_mentioned_p(orig_x, insn_pattern(insn))) return false;
      if (rtx note = lookup_reg_note(insn_b, REG_EQUAL, nullptr)) remove_note(insn_b, note);
      reorder_insns(insn_b, insn_b, insn_prev(earliest));
      info.insn_b = nullptr;
    } else if (rtx_has_side_effects_p(orig_x)) {
      return false;
    }
    info.x = orig_x;
  } else if (!if_try_store_flag(&info) && !if_try_min_max(&info) && !if_try_abs(&info) &&
             !if_try_conditional_move(&info) && !if_try_flag_constants(&info) && !if_try_increment(&info) &&
             !if_try_mask(&info) && !if_try_conditional_move_arith(&info)) {
    return false;
  }

  delete_insn(insn_a);
  if (info.insn_b && else_bb) delete_insn(info.insn_b);
  delete_insn(jump);
  if (info.x != orig_x) {
    if (!final_move) {
      push_insn_sequence();
      if_emit_move(copy_rtx(orig_x), info.x);
      final_move = chain_first_insn();
      pop_insn_sequence();
    }
    emit_insns_after(final_move, test->end);
  }
  merge_if_block(test, then_bb, else_bb, join);
  return true;
}

// Finds an IF-THEN or IF-THEN-ELSE at test and converts it.
bool match_if_then_block(cfg_block *test, cfg_edge *then_edge, cfg_edge *else_edge) {
  cfg_block *then_bb = then_edge->dest, *else_bb = else_edge->dest, *join;
  if (!single_predecessor_p(then_bb)) return false;
  if (then_bb->succ) {
    if (then_bb->succ->succ_next || edge_complex_p(then_bb->succ)) return false;
    join = then_bb->succ->dest;
    if (join == else_bb) {
      else_bb = nullptr;
    } else {
      if (!single_predecessor_p(else_bb) || !single_successor_p(else_bb) || edge_complex_p(else_bb->succ) ||
          else_bb->succ->dest != join)
        return false;
    }
  } else {
    if (!single_predecessor_p(else_bb)) return false;
    rtx last = then_bb->end;
    while (code_of(last) == NOTE && last != then_bb->head) last = insn_prev(last);
    if (code_of(last) == JUMP_INSN && !is_simple_jump(last)) return false;
    join = else_bb;
    else_bb = nullptr;
  }

  possible_if_block_count++;
  if (pass_dump_stream) {
    if (else_bb)
      fprintf(pass_dump_stream, "\nIF-THEN-ELSE block found, start %d, then %d, else %d, join %d\n", int(test->index),
              int(then_bb->index), int(else_bb->index), int(join->index));
    else
      fprintf(pass_dump_stream, "\nIF-THEN block found, start %d, then %d, join %d\n", int(test->index),
              int(then_bb->index), int(join->index));
  }

  if (else_bb && else_bb->index != then_bb->index + 1) return false;
  cfg_block *last_arm = else_bb ? else_bb : then_bb;
  if (join->index != last_arm->index + 1 && join != exit_block) {
    if (!else_bb) return false;
    join = nullptr;
  }
  if (reload_done) return false;
  return if_convert_simple_block(test, then_bb, else_bb, join);
}

// ---------------------------------------------------------------------
// TRAP-IF: one arm is an unconditional trap; the test becomes a
// conditional trap.

bool trap_block_p(cfg_block *b) {
  if (b == exit_block || b->index < 0 || b->succ) return false;
  rtx insn = first_active_insn(b);
  if (!insn || insn != b->end || code_of(insn) != INSN) return false;
  rtx pattern = insn_pattern(insn);
  return code_of(pattern) == TRAP_IF && rtx_op(pattern, 0) == const_true;
}

bool match_trap_if_block(cfg_block *test, cfg_edge *then_edge, cfg_edge *else_edge) {
  cfg_block *trap, *other;
  cfg_edge *trap_edge;
  if (trap_block_p(then_edge->dest))
    trap = then_edge->dest, other = else_edge->dest, trap_edge = then_edge;
  else if (trap_block_p(else_edge->dest))
    trap = else_edge->dest, other = then_edge->dest, trap_edge = else_edge;
  else
    return false;
  if (pass_dump_stream)
    fprintf(pass_dump_stream, "\nTRAP-IF block found, start %d, trap %d\n", int(test->index), int(trap->index));

  rtx jump = test->end;
  if (code_of(jump) != JUMP_INSN) return false;
  rtx earliest = nullptr;
  rtx cond = block_jump_condition(test, jump, &earliest);
  if (!cond || !jump_only_transfers_control(jump) || mode_of(rtx_op(cond, 0)) == BLK) return false;
  // The trap now comes before the insns from the condition to the jump;
  // they must have no effect that the trap could cut short.
  for (rtx insn = insn_next(earliest); insn && insn != jump; insn = insn_next(insn)) {
    if (code_of(insn) == NOTE) continue;
    rtx set = code_of(insn) == INSN ? insn_single_set(insn) : nullptr;
    if (!set || code_of(insn_pattern(insn)) != SET || code_of(set_dest(set)) != REG ||
        rtx_has_side_effects_p(insn_pattern(insn)) || may_trap_p(insn_pattern(insn)))
      return false;
  }
  rtx_code code = code_of(cond);
  if (trap == then_edge->dest) {
    code = comparison_code_reversed(cond, jump);
    if (code == UNKNOWN) return false;
  }
  rtx trap_pattern = insn_pattern(trap->end);
  rtx seq = make_conditional_trap(code, rtx_op(cond, 0), rtx_op(cond, 1), rtx_op(trap_pattern, 1));
  if (!seq) return false;
  for (rtx insn = seq; insn; insn = insn_next(insn))
    if (code_of(insn) == CALL_INSN || code_of(insn) == JUMP_INSN || code_of(insn) == CODE_LABEL) return false;
  emit_insns_before(seq, earliest);

  remove_edge(trap_edge);
  if (!trap->pred) {
    delete_basic_block(trap);
    removed_block_count++;
  }
  if (other->index == test->index + 1) {
    delete_insn(jump);
    merge_if_block(test, nullptr, nullptr, other);
  } else {
    rtx label = jump_label(jump);
    rtx new_jump = emit_jump_insn_after(gen_jump(label), jump);
    jump_label(new_jump) = label;
    label_uses(label)++;
    emit_barrier_after(new_jump);
    delete_insn(jump);
    if (test->succ) test->succ->flags &= ~uint32_t(EDGE_FALLTHRU);
    mark_block_for_life_update(test);
    converted_if_block_count++;
  }
  return true;
}

// ---------------------------------------------------------------------
// IF-CASE-1 and IF-CASE-2: a short arm whose effects are dead on the
// other path runs unconditionally above the test.

bool bitmaps_meet(bitmap a, bitmap b) {
  bitmap_head tmp;
  bitmap t = bitmap_init_head(&tmp);
  bitmap_operation(t, a, b, bitmap_op_and);
  bool meet = bitmap_lowest_bit(t) >= 0;
  bitmap_make_empty(t);
  return meet;
}

// Moves the insns of merge above test's condition when nothing they set
// matters on the path to other, and makes the test's jump go to new_dest
// (inverted when reverse).  Nothing changes on failure.
//
// The range is the merge block less its label, one leading note and a
// final jump.  It may hold no call, jump, trap, memory reference, volatile
// insn or auto-increment.  What it sets (merge_set, from a backward life
// walk over the block) must meet neither what the insns from the
// condition's first insn to the jump set (test_set) nor what is live on
// the other path at that first insn (test_live); and what those insns set
// must not be read by the range.  Before allocation it may set no hard
// register but fixed and global ones.  Only then is the jump changed
// through the change group, the edges and notes kept in step, and the
// range moved above the condition.
bool hoist_block_if_dead(cfg_block *test, cfg_block *merge, cfg_block *other, cfg_block *new_dest, bool reverse) {
  rtx head = merge->head, end = merge->end;
  bool empty = false;
  if (code_of(head) == CODE_LABEL) {
    if (head == end) empty = true;
    else head = insn_next(head);
  }
  if (!empty && code_of(head) == NOTE) {
    if (head == end) empty = true;
    else head = insn_next(head);
  }
  if (!empty && code_of(end) == JUMP_INSN) {
    if (head == end) empty = true;
    else end = insn_prev(end);
  }
  rtx jump = test->end;
  if (code_of(jump) != JUMP_INSN) return false;
  rtx earliest = nullptr;
  if (!block_jump_condition(test, jump, &earliest)) return false;

  if (!empty) {
    for (rtx insn = head;; insn = insn_next(insn)) {
      if (code_of(insn) == CALL_INSN || code_of(insn) == JUMP_INSN || code_of(insn) == CODE_LABEL) return false;
      if (insn_p(insn)) {
        rtx pattern = insn_pattern(insn);
        if (may_trap_p(pattern) || volatile_insn_p(pattern)) return false;
        if (contains_code_p(pattern, MEM) || contains_code_p(pattern, ASM_OPERANDS) ||
            contains_code_p(pattern, ASM_INPUT))
          return false;
        if (lookup_reg_note(insn, REG_INC, nullptr)) return false;
      }
      if (insn == end) break;
    }

    bitmap_head merge_set_head, scratch_head, test_live_head, test_set_head;
    bitmap merge_set = bitmap_init_head(&merge_set_head);
    bitmap scratch = bitmap_init_head(&scratch_head);
    bitmap test_live = bitmap_init_head(&test_live_head);
    bitmap test_set = bitmap_init_head(&test_set_head);
    bitmap_assign(scratch, merge->live_at_end);
    propagate_block_life(merge, scratch, merge_set, merge_set, 0);
    bool fail = false;
    if (!reload_done)
      for (int r = 0; r < first_pseudo_register && !fail; r++)
        if (bitmap_test_bit(merge_set, r) && !hard_reg_is_fixed[r] && !hard_reg_is_global[r]) fail = true;
    if (!fail) {
      bitmap_assign(test_live, other->live_at_start);
      life_propagation_state *state = life_propagation_begin(test, test_live, test_set, test_set, 0);
      for (rtx insn = jump;; insn = insn_prev(insn)) {
        if (insn_p(insn)) propagate_one_insn(state, insn);
        if (insn == earliest) break;
      }
      life_propagation_end(state);
      fail = bitmaps_meet(merge_set, test_set) || bitmaps_meet(merge_set, test_live) ||
             bitmaps_meet(test_set, merge->live_at_start);
    }
    bitmap_make_empty(merge_set);
    bitmap_make_empty(scratch);
    bitmap_make_empty(test_live);
    bitmap_make_empty(test_set);
    if (fail) return false;
  }

  rtx old_label = jump_label(jump);
  rtx new_label = nullptr;
  if (other != new_dest) {
    new_label = get_block_label(new_dest);
    if (!new_label && new_dest != exit_block) return false;
    bool queued = reverse ? queue_jump_inversion(jump, new_label) : queue_jump_redirection(jump, new_label);
    if (!queued) {
      cancel_pending_changes(0);
      return false;
    }
  }
  if (!apply_pending_changes()) return false;

  if (other != new_dest) {
    if (old_label && code_of(old_label) == CODE_LABEL) label_uses(old_label)--;
    if (new_label) label_uses(new_label)++;
    jump_label(jump) = new_label;
    if (reverse)
      if (rtx note = lookup_reg_note(jump, REG_BR_PROB, nullptr))
        note_datum(note) = int_rtx(REG_BR_PROB_BASE - int_value(note_datum(note)));
    cfg_edge *branch = branch_successor(test);
    redirect_edge_destination(branch, new_dest);
    if (reverse) {
      cfg_edge *fall = fallthru_successor(test);
      std::swap(branch->count, fall->count);
      std::swap(branch->probability, fall->probability);
      sync_branch_probability_note(test);
    }
  }

  if (!empty) {
    if (end == merge->end) merge->end = insn_prev(head);
    if (!hoist_scope_notes_out_of_range(&head, &end)) reorder_insns(head, end, insn_prev(earliest));
  }
  if (other == new_dest) {
    delete_insn(jump);
    remove_edge(branch_successor(test));
  }
  return true;
}

bool match_if_case_one(cfg_block *test, cfg_edge *then_edge, cfg_edge *else_edge) {
  cfg_block *then_bb = then_edge->dest, *else_bb = else_edge->dest;
  if (!single_successor_p(then_bb) || (then_bb->succ->flags & EDGE_FALLTHRU) || edge_complex_p(then_bb->succ))
    return false;
  if (!single_predecessor_p(then_bb) || is_forwarder_block(then_bb)) return false;
  possible_if_block_count++;
  if (pass_dump_stream)
    fprintf(pass_dump_stream, "\nIF-CASE-1 found, start %d, then %d\n", int(test->index), int(then_bb->index));
  if (count_active_insns(then_bb) > branch_cost) return false;
  if (!hoist_block_if_dead(test, then_bb, else_bb, then_bb->succ->dest, true)) return false;

  mark_block_for_life_update(test);
  bitmap_operation(test->live_at_end, else_bb->live_at_start, then_bb->live_at_end, bitmap_op_ior);
  void *then_aux = then_bb->aux;
  cfg_block *made = redirect_edge_forcing_jump(fallthru_successor(test), else_bb);
  if (made) {
    made->aux = then_aux;
    mark_block_for_life_update(made);
  }
  delete_basic_block(then_bb);
  removed_block_count++;
  converted_if_block_count++;
  return true;
}

bool post_dominates(cfg_block *dominator, cfg_block *b) {
  int d = block_start_index(dominator), i = block_start_index(b);
  if (!post_dominator_enter || d >= post_dominator_block_count || i >= post_dominator_block_count) return false;
  return post_dominator_enter[d] <= post_dominator_enter[i] && post_dominator_leave[i] <= post_dominator_leave[d];
}

bool match_if_case_two(cfg_block *test, cfg_edge *then_edge, cfg_edge *else_edge) {
  cfg_block *then_bb = then_edge->dest, *else_bb = else_edge->dest;
  if (!single_successor_p(else_bb) || edge_complex_p(else_bb->succ) || !single_predecessor_p(else_bb)) return false;
  if (then_bb->index < 0 || else_bb->index < 0) return false;
  rtx note = lookup_reg_note(test->end, REG_BR_PROB, nullptr);
  cfg_block *dest = else_bb->succ->dest;
  if (!(note && int_value(note_datum(note)) > 4999) && !(dest->index < 0) && !post_dominates(dest, then_bb))
    return false;
  possible_if_block_count++;
  if (pass_dump_stream)
    fprintf(pass_dump_stream, "\nIF-CASE-2 found, start %d, else %d\n", int(test->index), int(else_bb->index));
  if (count_active_insns(else_bb) > branch_cost) return false;
  if (!hoist_block_if_dead(test, else_bb, then_bb, dest, false)) return false;

  mark_block_for_life_update(test);
  bitmap_operation(test->live_at_end, then_bb->live_at_start, else_bb->live_at_end, bitmap_op_ior);
  delete_basic_block(else_bb);
  removed_block_count++;
  converted_if_block_count++;
  return true;
}

// ---------------------------------------------------------------------
// One test block.

bool try_if_patterns(cfg_block *test) {
  if (!two_successors_p(test)) return false;
  cfg_edge *e1 = test->succ, *e2 = test->succ->succ_next;
  if (edge_complex_p(e1) || edge_complex_p(e2)) return false;
  cfg_edge *then_edge, *else_edge;
  if (e1->flags & EDGE_FALLTHRU)
    then_edge = e1, else_edge = e2;
  else if (e2->flags & EDGE_FALLTHRU)
    then_edge = e2, else_edge = e1;
  else
    return false;
  if (else_edge->flags & EDGE_FALLTHRU) return false;
  // Both arms must be real blocks.
  if (then_edge->dest->index < 0 || else_edge->dest->index < 0) return false;
  if (code_of(test->end) != JUMP_INSN) return false;

  bool done = match_if_then_block(test, then_edge, else_edge) || match_trap_if_block(test, then_edge, else_edge) ||
              (post_dominator_enter && (match_if_case_one(test, then_edge, else_edge) ||
                                        match_if_case_two(test, then_edge, else_edge)));
  if (done && pass_dump_stream) fputs("Conversion succeeded.\n", pass_dump_stream);
  return done;
}

// Numbers the immediate post-dominator tree depth first: enter and leave
// times, so that ancestors are found by one interval test.
void compute_post_dominance() {
  int n = basic_block_count;
  post_dominator_block_count = n;
  int *ipdom = static_cast<int *>(xmalloc(size_t(n + 1) * sizeof(int)));
  for (int i = 0; i < n; i++) ipdom[i] = -1;
  compute_dominators(ipdom, nullptr, 1);
  // Children lists: roots (post-dominated only by the exit) hang off n.
  int *first_child = static_cast<int *>(xmalloc(size_t(n + 1) * sizeof(int)));
  int *next_sibling = static_cast<int *>(xmalloc(size_t(n + 1) * sizeof(int)));
  for (int i = 0; i <= n; i++) first_child[i] = next_sibling[i] = -1;
  for (int i = n - 1; i >= 0; i--) {
    int parent = ipdom[i] >= 0 && ipdom[i] < n ? ipdom[i] : n;
    next_sibling[i] = first_child[parent];
    first_child[parent] = i;
  }
  post_dominator_enter = static_cast<int *>(xmalloc(size_t(n + 1) * sizeof(int)));
  post_dominator_leave = static_cast<int *>(xmalloc(size_t(n + 1) * sizeof(int)));
  int *stack = static_cast<int *>(xmalloc(size_t(n + 1) * sizeof(int)));
  int *cursor = static_cast<int *>(xmalloc(size_t(n + 1) * sizeof(int)));
  int depth = 0, clock = 0;
  stack[0] = n;
  cursor[0] = first_child[n];
  post_dominator_enter[n] = clock++;
  while (depth >= 0) {
    int child = cursor[depth];
    if (child < 0) {
      post_dominator_leave[stack[depth]] = clock++;
      depth--;
      continue;
    }
    cursor[depth] = next_sibling[child];
    depth++;
    stack[depth] = child;
    cursor[depth] = first_child[child];
    post_dominator_enter[child] = clock++;
  }
  std::free(stack);
  std::free(cursor);
  std::free(first_child);
  std::free(next_sibling);
  std::free(ipdom);
}

void free_post_dominance() {
  std::free(post_dominator_enter);
  std::free(post_dominator_leave);
  post_dominator_enter = post_dominator_leave = nullptr;
  post_dominator_block_count = 0;
}

}  // namespace

// Merging the blocks of a converted shape.
//
// Before: the branch of the test block is gone (deleted or replaced); the
// arms hold only what should now run unconditionally.  After: the test
// block has absorbed the arms and, when it has no other predecessor, the
// join; it is marked for the life update.
void merge_if_block(cfg_block *test, cfg_block *then_bb, cfg_block *else_bb, cfg_block *join) {
  if (then_bb) {
    if (life_update_wanted && then_bb->live_at_end) bitmap_assign(test->live_at_end, then_bb->live_at_end);
    merge_blocks_in_place(test, then_bb);
    removed_block_count++;
  }
  if (else_bb) {
    merge_blocks_in_place(test, else_bb);
    removed_block_count++;
  }
  if (join) {
    if (!single_predecessor_p(join) || join == exit_block) {
      if (!single_successor_p(test) || test->succ->dest != join)
        report_internal_abort("ifcvt.c", 2020, "merge_if_block");
      if (join != exit_block) make_edge_fallthru(test->succ, test, join);
    } else {
      if (life_update_wanted && join->live_at_end) bitmap_assign(test->live_at_end, join->live_at_end);
      merge_blocks_in_place(test, join);
      removed_block_count++;
    }
  } else if (test->succ) {
    rtx last = test->end;
    bool ok = code_of(last) == JUMP_INSN ||
              (code_of(last) == CALL_INSN && jump_flag(last) && test->succ->dest == exit_block) ||
              (insn_may_throw_internally(last) && (test->succ->flags & EDGE_EH));
    if (!ok) report_internal_abort("ifcvt.c", 2051, "merge_if_block");
  } else {
    rtx last = test->end;
    bool ok = lookup_reg_note(last, REG_NORETURN, nullptr) ||
              (code_of(last) == INSN && code_of(insn_pattern(last)) == TRAP_IF &&
               rtx_op(insn_pattern(last), 0) == const_true);
    if (!ok) report_internal_abort("ifcvt.c", 2059, "merge_if_block");
  }
  mark_block_for_life_update(test);
  converted_if_block_count++;
}

// The pass.
//
// Before: the flow graph of the current function is built; with
// life_available, register life information is current.  After: the
// converted shapes are straight-line code, the removed blocks are gone,
// the block aux words are clear and, with life information, the life of
// every changed block is recomputed.
void if_conversion_pass(int life_available) {
  possible_if_block_count = converted_if_block_count = removed_block_count = 0;
  life_update_wanted = life_available;
  if (life_update_wanted && basic_block_count > 0) compute_post_dominance();
  for (int i = 0; i < basic_block_count; i++) basic_block_at(i)->aux = reinterpret_cast<void *>(uintptr_t(i) << 1);

  for (int i = 0; i < basic_block_count;) {
    cfg_block *b = basic_block_at(i);
    if (try_if_patterns(b))
      i = b->index;
    else
      i++;
  }
  free_post_dominance();

  if (removed_block_count && life_update_wanted) {
    fixed_bitset *update = fixed_bitset_alloc(unsigned(basic_block_count));
    int limit = pseudo_reg_limit();
    if (limit > 0 && !reg_info_of(limit - 1)) grow_reg_info_table(limit, 0, 0);
    for (int i = 0; i < basic_block_count; i++)
      if (block_aux_word(basic_block_at(i)) & 1) fixed_bitset_set(update, unsigned(i));
    clear_block_aux_fields();
    count_or_drop_death_notes(update, true);
    update_life_info(update, LIFE_UPDATE_GLOBAL, PROP_DEATH_NOTES | PROP_KILL_DEAD_CODE | PROP_SCAN_DEAD_CODE);
    std::free(update);
  } else {
    clear_block_aux_fields();
  }

  if (pass_dump_stream && possible_if_block_count > 0) {
    fprintf(pass_dump_stream, "\n%d possible IF blocks searched.\n", possible_if_block_count);
    fprintf(pass_dump_stream, "%d IF blocks converted.\n", converted_if_block_count);
    fprintf(pass_dump_stream, "%d basic blocks deleted.\n\n\n", removed_block_count);
  }
}
