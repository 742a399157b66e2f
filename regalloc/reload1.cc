// The reload pass: the driver with the equivalences of pseudos that got no
// hard register, register elimination, spill registers and pseudo homes,
// the reload register use sets, the choice of reload registers, the
// emission of reload insns, the clean-up after reload (reload CSE, reload
// combine and move-to-add), and the repair of blocks after reload.

#include "regalloc/reload1.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <malloc.h>
#include <vector>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/except.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/cse.h"
#include "output/final.h"
#include "regalloc/caller-save.h"
#include "regalloc/global.h"
#include "regalloc/local-alloc.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/cselib.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/obstack.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/stor-layout.h"
#include "tree/tree.h"

// Set to 1 just before the fixed-point loop of reload and put back to 0 once the reload insns are
// emitted, before the REG rtxes of homeless pseudos are turned into MEMs.
int reload_running;
// Entries go from 0 to 1 in this unit and are not cleared here. finish_spills watches for that
// step: a spill register that becomes live for the first time while eliminations are in use asks
// for another round of the loop.
char hard_reg_ever_live[53];
// Computed by setup_elimination_table and again by recheck_eliminations in each round. While it is
// nonzero, the table entries that aim at the stack pointer are unusable.
int need_frame_pointer;
// The result of reload. find_insn_reload_regs sets it when no register could be found for a
// reload, and reload then leaves its loop and skips deletion of initialising insns and emission of
// reloads.
int reload_failed;
int any_insn_needs_elimination;
int any_operands_changed;
// Counts the equivalent constants that are a PLUS or the frame or argument pointer itself. They
// contain a register to eliminate, so eliminate_regs_in_insn has to run while this is nonzero even
// if eliminable_count has dropped to 0.
int eliminable_invariant_count;
// Splits insns by uid: one numbered at or above this limit was made during reload. The code that
// deletes dead stores and address loads tests it, so that it takes away reload's own insns and not
// the program's.
int insn_uid_limit_before_reload;
// How many MEMs may be nested inside an address, as probed by reload_unit_setup; find_reloads
// receives it in both passes.
int indirect_address_depth;
// Nonzero when some sum of two registers and a constant is a valid address. combine_reg_reg_adds
// returns at once in that case.
int two_reg_address_ok;
// Storage of one reload run, freed back to one of three nested marks: reload_start_mark for the
// function, reload_loop_mark for a round of the loop, reload_insn_mark for one insn of the needs
// pass. Whatever must outlive a freeing has to lie below the mark used, which is why the marks are
// moved up after an allocation worth keeping.
obstack reload_arena;
// The insn_chain_reloads of the chain, freed with the chain's records.
static obstack chain_reloads_arena;
// The bottom of chain_reloads_arena. Freeing back to it drops the records of a function in one
// step; they are not freed singly.
static void *chain_reloads_start;

// The chain of a function of this many insns, its live sets and what
// global allocation and reload freed with it leave many megabytes free in
// the heap that the passes after reload need only in part: the free pages
// go back to the system (the heap keeps its addresses), so that the
// storage of the later passes does not come on top of them.
constexpr size_t large_chain_records = 65536;

static void return_free_heap_memory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// The reload records of chain C, made empty at the first request.
static insn_chain_reloads &reloads_of(insn_chain_record *c) {
  // Calling this for a record without reload data allocates it. compute_reload_needs therefore
  // tests c->reloads itself before it zeroes the count, so that insns without reloads cost no
  // storage. The records live until reload frees the arena at its end, across the rounds of the
  // loop.
  if (!c->reloads) {
    c->reloads = static_cast<insn_chain_reloads *>(obstack_alloc(&chain_reloads_arena, sizeof(insn_chain_reloads)));
    *c->reloads = insn_chain_reloads{};
  }
  return *c->reloads;
}
// The tables from here to pseudo_forbidden_set are indexed by register number and sized by the
// register count at the start of reload, which also frees them and nulls the pointers. This one
// holds the value that stands for a pseudo, when its REG_EQUIV note gives an invariant; it may be
// a sum with the frame pointer as well as a true constant.
rtx *pseudo_equiv_constant;
// The memory home or equivalent memory of a pseudo as written before register elimination. Each
// round of the loop eliminates it afresh, because the offsets may have moved since the last round.
rtx *pseudo_equiv_memory;
// The home after elimination, set when its address is strictly valid. For a pseudo processed by
// the loop of reload, either this or pseudo_equiv_address is set and the other is null.
rtx *pseudo_equiv_mem;
// The address of the home after elimination, when it is a constant, a hard register or a hard
// register plus a constant but not valid as it stands, so that the address itself has to be
// reloaded.
rtx *pseudo_equiv_address;
// Per pseudo, a list of insns that only set up its equivalence: the load from the equivalent
// memory or constant and stores back into that memory. They become useless if the pseudo ends
// without a hard register, and reload deletes them then.
rtx *pseudo_equiv_init_insns;
// The width in bytes of the widest paradoxical SUBREG seen of each register, 0 if there was none.
// assign_pseudo_home makes the stack slot at least this wide.
unsigned *pseudo_max_ref_width;
// The hard register each pseudo had when finish_spills last dealt with it, or -1. A difference
// from the present assignment marks the pseudos that moved, and the old number picks the stack
// slot to share.
int16_t *pseudo_previous_hard_reg;
// The hard registers a pseudo was already thrown out of in this function. They are excluded when
// global allocation is retried, so a pseudo cannot bounce back into a register it lost and the
// loop makes progress.
hard_reg_set *pseudo_tried_set;
// Rebuilt by each finish_spills with global allocation: the reload registers of the insns across
// which the pseudo is live or at which it dies or is set.
hard_reg_set *pseudo_forbidden_set;
// The head of a second list through the insn chain, linked by next_needing_reload, that holds the
// insns with at least one reload. compute_reload_needs rebuilds it in insn order each round.
insn_chain_record *needs_reload_chains;

// Offsets come in three kinds. start_offset is the one at function entry, last_offset the one in
// force before the current insn, and current_offset includes the effects of that insn. Operands
// are rewritten with last_offset, then commit_elimination_offsets makes the current one the last.
elimination_entry elimination_table[elimination_count];
// The number of entries still usable. It is lowered when an entry is retired in
// note_elim_target_store or recheck_eliminations, and not at the moment disable_entry clears the
// flag, so it can lag within a round.
int eliminable_count;
int moved_elimination_count;
unsigned char *label_offsets_known;
// One row per code label, indexed by label number minus first_label, with the offset of each table
// entry at that label. A row means something only while label_offsets_known is set for it.
int32_t (*label_offsets)[elimination_count];
int label_count;

// The stack slot shared by pseudos thrown out of a given hard register, with its width in the next
// table. Both are cleared at the start of each function, since a slot belongs to one frame.
rtx spill_slot_of_reg[53];
int spill_slot_width_of_reg[53];
// For the insn being served, the summed reference frequency of the pseudos that occupy each hard
// register in whole or in part. The next table counts a pseudo at its first register only;
// find_reg combines the two to price a group without counting a pseudo twice.
int64_t hard_reg_spill_cost[53];
int64_t hard_reg_first_spill_cost[53];
// The position of a hard register in spill_reg_list, or -1 if it is no spill register.
// finish_spills rebuilds both together, and later code uses a value >= 0 as the test for a reload
// register.
int16_t spill_reg_index[53];
// Hard registers that no reload and no retried pseudo may take, collected by permanent spills: the
// sources of failed eliminations and a needed frame pointer. Cleared once per function and only
// added to after that.
hard_reg_set spill_forbidden_global;
hard_reg_set spill_forbidden_insn;
hard_reg_set insn_spill_regs;
// The union of the registers chosen for reloads over the rounds so far. It is not cleared between
// rounds, so the set of spill registers can only grow, which helps the loop to come to an end.
hard_reg_set spill_regs_used;
int16_t spill_reg_list[53];
int spill_reg_count;
// The pseudos that lose their hard register in this round. Marking a pseudo here does not move it:
// finish_spills takes the register away, may find it another, and removes it from the live sets
// otherwise.
bitmap_head *spilled_pseudo_set;
// A guard used by rank_spill_candidates alone, so that a pseudo present in both live sets of an
// insn adds its frequency once.
bitmap_head *counted_pseudo_set;
int reload_sort_order[max_reloads];
// The index in spill_reg_list of the register handed out last. grab_reload_reg starts its search
// behind it, so reload registers are used in turn and a loaded value stays available for longer.
int last_spill_choice;
int first_label;

namespace {
bitmap_head spilled_pseudo_head, counted_pseudo_head;
void *reload_start_mark;
void *reload_loop_mark;
void *reload_insn_mark;
bool stack_check_size_warned;
// The code the needs pass recognised for the eliminated copy of each insn,
// by uid, or -2 where it recognised none: the reloading pass eliminates the
// same pattern in place (the needs pass that ends the loop saw the same
// offsets, equivalences and homes) and takes the code from here.
std::vector<int16_t> eliminated_icode;

int register_limit() { return register_count_now(); }

// Elimination offsets are target addresses: they wrap around modulo 2^32
// (an adjustment of the stack pointer by 2 GiB is a valid insn).
int32_t offset_plus(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
// Going through unsigned keeps the wrap-around defined, which signed overflow would not be:
// -2147483648 minus 1 gives 2147483647.
int32_t offset_minus(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

// Maps a hard register to itself, a pseudo to its hard register, and a pseudo without one to -1.
// If there is no allocation table at all, each pseudo reads as -1.
int renumbered(int regno) {
  if (hard_regno_p(regno)) return regno;
  return pseudo_hard_reg ? pseudo_hard_reg[regno] : -1;
}

int nregs(int regno, machine_mode mode) { return hard_regno_nregs(regno, mode); }

// The hard register of a REG or of a SUBREG of one (a pseudo without hard
// register standing for itself), -1 otherwise.
int true_regno(rtx x) {
  if (code_of(x) == REG) {
    int r = reg_number(x);
    return !hard_regno_p(r) && renumbered(r) >= 0 ? renumbered(r) : r;
  }
  // A SUBREG gives a number only if its inner register is in a hard register. For a SUBREG of a
  // homeless pseudo the result is -1, while the bare REG gives the pseudo's own number; callers
  // that need a hard register must check the range in both cases.
  if (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG) {
    int base = true_regno(subreg_inner(x));
    if (base >= 0 && hard_regno_p(base))
      return base + subreg_regno_offset(base, mode_of(subreg_inner(x)), subreg_byte(x), mode_of(x));
  }
  return -1;
}

// The range test makes this false for -1 and for pseudo numbers, so callers can pass the result of
// true_regno unchecked.
bool in_class(int reg_class, int regno) {
  return regno >= 0 && regno < hard_reg_limit && hard_reg_set_test(class_contents[reg_class], regno);
}

// Null for a hard register and also outside a reload run, when the table does not exist. Callers
// rely on this to ask about any register at any time.
rtx equiv_constant(int regno) {
  return pseudo_equiv_constant && regno >= first_pseudo_register ? pseudo_equiv_constant[regno] : nullptr;
}
rtx equiv_memory(int regno) {
  return pseudo_equiv_memory && regno >= first_pseudo_register ? pseudo_equiv_memory[regno] : nullptr;
}

// A register without a record reads as an all-zero one, so that its counts are 0 and
// assign_pseudo_home gives it no stack slot.
const reg_info_record &info(int regno) {
  static const reg_info_record none{};
  reg_info_record *r = reg_info_of(regno);
  return r ? *r : none;
}

void each_pseudo_of(bitmap set, void (*fn)(int regno)) {
  bitmap_for_each_bit(set, [fn](int r) {
    if (!hard_regno_p(r)) fn(r);
  });
}

// Keeps just the hard register bits of a live set; pseudos are added separately by
// compute_use_by_pseudos, through the registers they are allocated to.
hard_reg_set hard_regs_of(bitmap set) {
  hard_reg_set h = 0;
  bitmap_for_each_bit(set, [&](int r) {
    if (hard_regno_p(r)) hard_reg_set_add(h, r);
  });
  return h;
}
}  // namespace

// ---------------------------------------------------------------------
// The driver.

namespace {
void forget_reload_history();
}  // namespace

// Run once per unit, before any function is reloaded: it probes what addresses the target accepts
// and sets the arenas and the two pseudo sets up. reload depends on reload_start_mark and the
// bitmap heads made here.
void reload_unit_setup() {
  stack_check_size_warned = false;
  forget_reload_history();
  rtx tem = gen_rtx_MEM(SI, gen_rtx_fmt_ee(PLUS, SI, gen_raw_REG(SI, first_expansion_pseudo), gen_rtx_CONST_INT(VOID, 4)));
  indirect_address_depth = 0;
  // Each turn wraps the address in one more MEM and stops at the first depth the target rejects.
  // If (mem (plus reg 4)) is already refused as an address, the depth stays 0.
  while (valid_address_for_mode(QI, tem)) {
    indirect_address_depth++;
    tem = gen_rtx_MEM(SI, tem);
  }
  two_reg_address_ok = 0;
  // One hard register that works as the second term is enough; the constant 4 is included because
  // the question is about register plus register plus constant.
  for (int r = 0; r < hard_reg_limit; r++) {
    rtx sum = rtx_add_constant(gen_rtx_fmt_ee(PLUS, SI, gen_raw_REG(SI, hard_frame_pointer_regnum), gen_raw_REG(SI, r)), 4);
    if (valid_address_for_mode(QI, sum)) {
      two_reg_address_ok = 1;
      break;
    }
  }
  // The arenas outlive a unit, so they are initialised at the first call only; a second
  // obstack_init would lose the chunks already held. The zero-length allocation yields the address
  // that everything later can be freed back to.
  static bool arena_ready;
  if (!arena_ready) {
    obstack_init(&reload_arena);
    obstack_init(&chain_reloads_arena);
    chain_reloads_start = obstack_alloc(&chain_reloads_arena, 0);
    arena_ready = true;
  }
  reload_start_mark = obstack_alloc(&reload_arena, 0);
  spilled_pseudo_set = bitmap_init_head(&spilled_pseudo_head);
  counted_pseudo_set = bitmap_init_head(&counted_pseudo_head);
}

// The widest paradoxical reference of each register is kept, so the walk
// may visit the nodes in any order: it keeps them on a small stack of its
// own (a deeper pattern recurses), notes a subreg and passes over a leaf as
// it meets them among a node's operands, so that only nodes with operands
// of their own are stacked.  USE and CLOBBER are not looked into.
namespace {
// Returns true for nodes the walk should not enter. SUBREG is not among them, since the caller
// tests for it first and notes it.
bool paradoxical_walk_leaf(rtx_code code) {
  switch (code) {
    case REG: case CONST_INT: case CONST: case SYMBOL_REF: case LABEL_REF: case CONST_DOUBLE: case CONST_VECTOR:
    case CC0: case PC: case USE: case CLOBBER:
      return true;
    default:
      return false;
  }
}

void note_paradoxical_subreg(rtx x) {
  rtx inner = subreg_inner(x);
  // Example: (subreg:SI (reg:HI 70)) has an outer size of 4 and an inner size of 2, so the width
  // of register 70 becomes 4. A later QI or HI reference leaves it there, and a DI one raises it
  // to 8.
  if (code_of(inner) == REG && mode_size(mode_of(x)) > mode_size(mode_of(inner))) {
    int regno = reg_number(inner);
    // The widest such reference sizes the register's stack slot.
    if (regno < register_limit() && mode_size(mode_of(x)) > pseudo_max_ref_width[regno])
      pseudo_max_ref_width[regno] = mode_size(mode_of(x));
  }
}
}  // namespace

void note_paradoxical_subregs(rtx x) {
  rtx_code top = code_of(x);
  // The top node is treated apart because the loop below notes SUBREGs only among the operands of
  // a node that it expands.
  if (top == SUBREG) {
    note_paradoxical_subreg(x);
    return;
  }
  if (paradoxical_walk_leaf(top)) return;
  rtx pending[32];
  int count = 0;
  auto visit = [&](rtx y) {
    rtx_code code = code_of(y);
    if (code == SUBREG)
      note_paradoxical_subreg(y);
    else if (paradoxical_walk_leaf(code))
      return;
    else if (count < int(std::size(pending)))
      pending[count++] = y;
    else
      note_paradoxical_subregs(y);
  };
  for (;;) {
    rtx_code code = code_of(x);
    // Each set bit of the mask is the index of an operand slot holding an expression. Taking the
    // lowest set bit and then clearing it with m & (m - 1) visits just those slots, without
    // reading the format string.
    for (uint32_t m = rtx_slot_masks.expression[code]; m; m &= m - 1)
      if (rtx y = rtx_op(x, __builtin_ctz(m))) visit(y);
    for (uint32_t m = rtx_slot_masks.vector[code]; m; m &= m - 1) {
      int i = __builtin_ctz(m);
      if (rtx_vec(x, i))
        for (int j = 0, len = rtx_vec_len(x, i); j < len; j++) visit(rtx_vec_elt(x, i, j));
    }
    if (count == 0) return;
    x = pending[--count];
  }
}

// Without a walk, whether a pattern is of the shapes most insns have and
// holds no SUBREG: a SET of, a CLOBBER or USE of, or a PARALLEL of such
// parts over leaves, memory references at a leaf or at the sum of two
// leaves, and operations on one or two of those.  False says nothing.
[[gnu::always_inline]] static inline bool leaf_without_subreg(rtx y) {
  switch (code_of(y)) {
    case REG: case CONST_INT: case CONST_DOUBLE: case SYMBOL_REF: case LABEL_REF: case PC: case CC0: case SCRATCH:
      return true;
    default:
      return false;
  }
}

[[gnu::always_inline]] static inline bool operand_without_subreg(rtx y) {
  if (!y || leaf_without_subreg(y)) return true;
  if (code_of(y) != MEM) return false;
  rtx a = mem_address(y);
  return leaf_without_subreg(a) ||
         (code_of(a) == PLUS && leaf_without_subreg(rtx_op(a, 0)) && leaf_without_subreg(rtx_op(a, 1)));
}

[[gnu::always_inline]] static inline bool expression_without_subreg(rtx y) {
  if (operand_without_subreg(y)) return true;
  rtx_code code = code_of(y);
  // A vector operand or an unusual layout makes the quick test give up. In the switch below, mask
  // 1 means a single expression in slot 0 and mask 3 means expressions in slots 0 and 1.
  if (code == SUBREG || rtx_slot_masks.vector[code]) return false;
  switch (rtx_slot_masks.expression[code]) {
    case 1:
      return operand_without_subreg(rtx_op(y, 0));
    case 3:
      return operand_without_subreg(rtx_op(y, 0)) && operand_without_subreg(rtx_op(y, 1));
    default:
      return false;
  }
}

// Example: (set (reg) (plus (reg) (mem (plus (reg) (const_int 8))))) is accepted, since each
// operand of the PLUS is a leaf or a simple memory reference. One more level of arithmetic makes
// it answer false, and the caller then does the full walk.
static bool plainly_without_subreg(rtx pattern) {
  auto part = [](rtx x) {
    switch (code_of(x)) {
      case SET:
        return expression_without_subreg(set_dest(x)) && expression_without_subreg(set_src(x));
      case CLOBBER:
      case USE:
        return operand_without_subreg(rtx_op(x, 0));
      default:
        return false;
    }
  };
  if (code_of(pattern) != PARALLEL) return part(pattern);
  rtvec v = rtx_vec(pattern, 0);
  // An empty vector passes, as it holds no SUBREG; a null element fails, which merely sends the
  // caller to the full walk.
  for (int i = 0, n = v ? rtvec_len(v) : 0; i < n; i++)
    if (!rtvec_elt(v, i) || !part(rtvec_elt(v, i))) return false;
  return true;
}

// Whether x has a SUBREG anywhere in it.  The nodes still to look at wait
// on a small stack (a deeper pattern recurses); leaves are passed over as
// they are met among a node's operands.
static bool mentions_subreg(rtx x) {
  auto leaf = [](rtx_code code) {
    switch (code) {
      case REG: case CONST_INT: case CONST_DOUBLE: case SYMBOL_REF: case LABEL_REF: case PC: case CC0: case SCRATCH:
        return true;
      default:
        return false;
    }
  };
  rtx pending[32];
  int count = 0;
  auto visit = [&](rtx y) {
    rtx_code code = code_of(y);
    if (code == SUBREG) return true;
    if (leaf(code)) return false;
    if (count < int(std::size(pending))) {
      pending[count++] = y;
      return false;
    }
    // With the stack full, the answer for this subtree comes from a recursive call with a stack of
    // its own, so depth costs native stack only once in 32 pending nodes.
    return mentions_subreg(y);
  };
  if (code_of(x) == SUBREG) return true;
  for (;;) {
    rtx_code code = code_of(x);
    for (uint32_t m = rtx_slot_masks.expression[code]; m; m &= m - 1)
      if (rtx y = rtx_op(x, __builtin_ctz(m)); y && visit(y)) return true;
    for (uint32_t m = rtx_slot_masks.vector[code]; m; m &= m - 1) {
      int i = __builtin_ctz(m);
      if (rtx_vec(x, i))
        for (int j = 0, len = rtx_vec_len(x, i); j < len; j++)
          if (rtx y = rtx_vec_elt(x, i, j); y && visit(y)) return true;
    }
    if (count == 0) return false;
    x = pending[--count];
  }
}

void kill_dead_insn(rtx insn) {
  // Only the nearest real insn before is considered. If it sets a register that this insn uses and
  // that dies here, its result has no other reader, and it goes as well unless its source has side
  // effects. The recursion then looks one further back.
  rtx prev = prev_real_insn(insn);
  if (prev && code_of(insn_pattern(prev)) == SET) {
    rtx dest = set_dest(insn_pattern(prev));
    if (code_of(dest) == REG && rtx_mentioned_in_p(dest, insn_pattern(insn)) &&
        lookup_regno_note(insn, REG_DEAD, reg_number(dest)) && !rtx_has_side_effects_p(set_src(insn_pattern(prev))))
      kill_dead_insn(prev);
  }
  // Done last, because the tests above still read the pattern and the notes of this insn.
  turn_into_deleted_note(insn);
}

namespace {
// The next field is reused to link the record into the free list. A caller that walks the chain
// must read c->next before calling this, as both callers here do.
void unlink_chain_record(insn_chain_record *c) {
  if (c->prev)
    c->prev->next = c->next;
  else
    insn_chain_head = c->next;
  if (c->next) c->next->prev = c->prev;
  c->next = insn_chain_free_list;
  insn_chain_free_list = c;
}
}  // namespace

// Called before another round of the reload loop: the saves and restores were placed for a
// register assignment that the round just changed, and save_call_clobbered_regs places them again.
void remove_caller_save_insns() {
  for (insn_chain_record *c = insn_chain_head; c;) {
    insn_chain_record *next = c->next;
    if (c->flags & CHAIN_CALLER_SAVE_INSN) {
      delete_insn(c->insn);
      unlink_chain_record(c);
    }
    c = next;
  }
}

// Replaces pseudos in the USE and CLOBBER list of a call by where they ended up. For a pseudo it
// tries, in order, elimination, the equivalent constant, the equivalent memory, a new MEM at the
// equivalent address, and last the shared REG rtx of the pseudo, which by then carries its hard
// register or home.
void replace_pseudos_in_call_usage(rtx *location, machine_mode mode, rtx usage) {
  rtx x = *location;
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    int regno = reg_number(x);
    if (hard_regno_p(regno)) return;
    rtx y = eliminate_regs(x, mode, usage);
    if (y != x) {
      *location = y;
      // The replacement may itself contain a pseudo, for instance within an address, so it is
      // processed again.
      replace_pseudos_in_call_usage(location, mode, usage);
      return;
    }
    if (rtx c = equiv_constant(regno)) {
      *location = c;
    } else if (pseudo_equiv_mem && pseudo_equiv_mem[regno]) {
      *location = pseudo_equiv_mem[regno];
    } else if (pseudo_equiv_address && pseudo_equiv_address[regno]) {
      *location = gen_rtx_MEM(mode_of(x), pseudo_equiv_address[regno]);
    } else {
      rtx reg = regno_reg_rtx(regno);
      // If x is already the shared rtx and none of the replacements applied, the pseudo has no
      // place at all, which is an internal error.
      if (reg == x) report_internal_abort("reload1.c", 590, "replace_pseudos_in_call_usage");
      *location = reg;
    }
    return;
  }
  if (code == MEM) {
    // The mode of the memory reference is passed down as the mode for its address, in place of
    // that of the enclosing expression.
    replace_pseudos_in_call_usage(&mem_address(x), mode_of(x), usage);
    return;
  }
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      replace_pseudos_in_call_usage(&rtx_op(x, i), mode, usage);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) replace_pseudos_in_call_usage(&rtx_vec_elt(x, i, j), mode, usage);
    }
  }
}

namespace {
// The 387 registers clobbered by an asm are neither live through it nor
// set by it when some alternative of its operands allows them.
void fix_stack_reg_asm_liveness() {
  for (insn_chain_record *c = insn_chain_head; c; c = c->next) {
    rtx insn = c->insn;
    if (!insn_p(insn) || code_of(insn_pattern(insn)) != PARALLEL || count_asm_operands(insn_pattern(insn)) < 0) continue;
    rtx pattern = insn_pattern(insn);
    hard_reg_set clobbered = 0;
    for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
      rtx elt = rtx_vec_elt(pattern, 0, i);
      if (code_of(elt) == CLOBBER && code_of(rtx_op(elt, 0)) == REG) {
        int r = reg_number(rtx_op(elt, 0));
        // Registers 8 to 15 are the 387 stack; other clobbered registers are left in the live
        // sets.
        if (r >= 8 && r <= 15) hard_reg_set_add(clobbered, r);
      }
    }
    rtx operands[30];
    rtx *locations[30];
    const char *constraints[30];
    machine_mode modes[30];
    int n = count_asm_operands(pattern);
    // The arrays hold 30 operands, so the count has to be checked before the operands are
    // extracted into them.
    if (n > 30) continue;
    extract_asm_operands(pattern, operands, locations, constraints, modes);
    hard_reg_set allowed = 0;
    for (int i = 0; i < n; i++) {
      int cls = NO_REGS;
      // Collects the register class that each alternative allows and adds it at the comma or at
      // the end of the string. With "r,f" the first alternative contributes the general registers
      // and the second the class of the letter f; the union of both ends in allowed. Text after #
      // up to the next comma is skipped.
      for (const char *p = constraints[i];; p++) {
        char ch = *p;
        if (ch == 0 || ch == ',') {
          allowed |= class_contents[cls];
          cls = NO_REGS;
          if (ch == 0) break;
          continue;
        }
        if (ch == '#') {
          while (p[1] && p[1] != ',') p++;
        } else if (ch == 'g' || ch == 'r' || ch == 'p') {
          cls = class_union_within[cls][GENERAL_REGS];
        } else if (int letter = constraint_letter_class(ch); letter != NO_REGS) {
          cls = class_union_within[cls][letter];
        }
      }
    }
    // What remains are 387 registers that are clobbered and also allowed for some operand. If none
    // remains the live sets are not touched at all; otherwise own_chain_sets runs first, because
    // the bits are removed in place.
    allowed &= clobbered;
    if (allowed) own_chain_sets(c);
    for (int r = 8; r <= 15; r++)
      if (hard_reg_set_test(allowed, r)) {
        bitmap_remove_bit(c->live_through_set, r);
        bitmap_remove_bit(c->dies_or_set, r);
      }
  }
}

void save_insn_reloads(insn_chain_record *chain) {
  insn_chain_reloads &saved = reloads_of(chain);
  saved.saved_reload_count = reload_count;
  saved.saved_reloads =
      static_cast<reload_record *>(obstack_alloc(&reload_arena, size_t(reload_count ? reload_count : 1) * sizeof(reload_record)));
  std::memcpy(static_cast<void *>(saved.saved_reloads), reload_table, size_t(reload_count) * sizeof(reload_record));
  // The mark moves above the copy just made. compute_reload_needs frees back to this mark after an
  // elimination, which would otherwise throw away the reloads saved for earlier insns.
  reload_insn_mark = obstack_alloc(&reload_arena, 0);
}

// Whether the pattern of an insn sets register reg.
bool insn_sets_register(rtx reg, rtx insn) { return insn_sets_reg_p(reg, insn); }
}  // namespace

// The trial pass of each round: it finds out what reloads each insn would need without changing
// the insn. Elimination is done on a copy, find_reloads is called with 0 for replacing, and the
// resulting table is saved on the chain record. perform_insn_reloads repeats the work in place
// once the loop has settled, guided by the flags set here.
void compute_reload_needs(int global) {
  any_insn_needs_elimination = 0;
  // -2 means that no code was recorded, which differs from -1, the recorded result that the
  // pattern is not recognised. Refilled each round, as new offsets can produce other patterns.
  eliminated_icode.assign(size_t(insn_uid_limit()), -2);
  reload_insn_mark = obstack_alloc(&reload_arena, 0);
  insn_chain_record **tail = &needs_reload_chains;
  for (insn_chain_record *chain = insn_chain_head, *next; chain; chain = next) {
    rtx insn = chain->insn;
    // Read now because the record may be unlinked below, which reuses its next field.
    next = chain->next;
    // A chain without reload records reads as a count of 0 already.
    if (chain->reloads) chain->reloads->saved_reload_count = 0;
    chain->flags &= ~(CHAIN_NEEDS_RELOAD | CHAIN_OPERANDS_CHANGED | CHAIN_NEEDS_ELIMINATION | CHAIN_ELIMINATION_ONLY);
    // Of an insn that is neither a label nor a jump only the label notes
    // are read, here as record_label_offsets would.
    if (code_of(insn) == CODE_LABEL || code_of(insn) == JUMP_INSN) {
      record_label_offsets(insn, insn, 0);
    } else if (insn_p(insn)) {
      for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
        if (note_kind(note) == REG_LABEL) record_label_offsets(note_datum(note), insn, 1);
    }
    if (!insn_p(insn)) continue;
    rtx old_body = insn_pattern(insn);
    int old_code = insn_icode(insn);
    rtx old_notes = insn_reg_notes(insn);
    rtx set = insn_single_set(insn);
    // A pseudo that has no hard register but has an equivalent constant is replaced by that
    // constant at its uses, so the insn that sets it needs no reloads. Reload deletes the recorded
    // initialising insns at the end.
    if (set && code_of(set_dest(set)) == REG && !hard_regno_p(reg_number(set_dest(set))) &&
        renumbered(reg_number(set_dest(set))) < 0 && equiv_constant(reg_number(set_dest(set))))
      continue;
    int did_elimination = 0;
    // Elimination comes first, since find_reloads has to judge the operands as they will be. An
    // eliminated address may have become invalid, or a frame address may have become a sum that
    // needs a register.
    if (eliminable_count || eliminable_invariant_count) did_elimination = eliminate_regs_in_insn(insn, 0);
    int operands_changed = find_reloads(insn, 0, indirect_address_depth, global, spill_reg_index);
    if (flag_expensive_optimizations && reload_count > 1) {
      rtx s = insn_single_set(insn);
      // Copying a pseudo to itself is useless, but if it lives in memory it would cost a load and
      // a store. The chain record goes together with the insn.
      if (s && set_src(s) == set_dest(s) && code_of(set_src(s)) == REG && reg_number(set_src(s)) >= first_pseudo_register) {
        delete_insn(insn);
        unlink_chain_record(chain);
        continue;
      }
    }
    // The insn is finished, so the offsets it produced become those in force for the next one.
    if (eliminable_count) commit_elimination_offsets();
    if (did_elimination) chain->flags |= CHAIN_NEEDS_ELIMINATION;
    // The reloading pass eliminates the same way in place: when the
    // constraint matching here found nothing to reload nor to redo in the
    // eliminated copy, it need not match the constraints again.
    if (did_elimination && !reload_redo_needed) chain->flags |= CHAIN_ELIMINATION_ONLY;
    if (reload_count > 0) chain->flags |= CHAIN_NEEDS_RELOAD;
    if (operands_changed) chain->flags |= CHAIN_OPERANDS_CHANGED;
    if (did_elimination) {
      // Puts the insn back as it was. The next round may start with a different frame size, so
      // elimination must begin again from the original pattern. The reload table survives this and
      // is copied to the chain record further down.
      obstack_free(&reload_arena, reload_insn_mark);
      reload_insn_mark = obstack_alloc(&reload_arena, 0);
      insn_pattern(insn) = old_body;
      insn_icode(insn) = old_code;
      insn_reg_notes(insn) = old_notes;
      any_insn_needs_elimination = 1;
    }
    any_operands_changed |= operands_changed;
    if (reload_count) {
      save_insn_reloads(chain);
      *tail = chain;
      // The tail now refers to the link field inside this insn's record, so the next insn with
      // reloads is appended behind it; the null store after the loop ends the list.
      tail = &reloads_of(chain).next_needing_reload;
    }
  }
  *tail = nullptr;
}

// Drives the whole pass for one function. It gathers equivalences, then loops over homes, offsets,
// reload needs and reload registers until a round changes nothing, and only then rewrites insns.
// Nothing is emitted during the loop apart from caller-save insns, which are taken out again
// before another round. The result is nonzero when an asm could not be satisfied.
int reload(rtx first, int global) {
  if (!current_emit_status) return 0;
  allow_volatile_operands();
  reload_failed = 0;
  reload_loop_mark = obstack_alloc(&reload_arena, 0);

  // The note makes sure that the last element of the chain is not a real insn, so insns put after
  // the last real one have something behind them. The uid limit is read afterwards, and the note
  // thus counts as older than reload.
  emit_note_after(NOTE_INSN_DELETED, last_insn_anywhere());
  insn_uid_limit_before_reload = insn_uid_limit();

  // Stack slots remembered from a former function belong to another frame and must not be handed
  // out again.
  clear_secondary_memory_slots();
  std::memset(spill_slot_of_reg, 0, sizeof spill_slot_of_reg);
  std::memset(spill_slot_width_of_reg, 0, sizeof spill_slot_width_of_reg);
  clear_save_slots();

  int count = register_limit();
  for (int r = first_pseudo_register; r < count; r++) mark_pseudo_home_live(r);
  // A nonlocal goto can arrive here with any values in the registers that calls preserve, so they
  // are all counted as used by the function.
  if (current_function && current_function->receives_nested_goto)
    for (int r = 0; r < hard_reg_limit; r++)
      if (!hard_reg_is_fixed[r] && !hard_reg_is_call_used[r]) hard_reg_ever_live[r] = 1;

  size_t n = size_t(count);
  pseudo_equiv_constant = static_cast<rtx *>(xcalloc(n, sizeof(rtx)));
  pseudo_equiv_mem = static_cast<rtx *>(xcalloc(n, sizeof(rtx)));
  pseudo_equiv_address = static_cast<rtx *>(xcalloc(n, sizeof(rtx)));
  pseudo_equiv_init_insns = static_cast<rtx *>(xcalloc(n, sizeof(rtx)));
  pseudo_max_ref_width = static_cast<unsigned *>(xcalloc(n, sizeof(unsigned)));
  pseudo_previous_hard_reg = static_cast<int16_t *>(xmalloc(n * sizeof(int16_t)));
  pseudo_tried_set = static_cast<hard_reg_set *>(xcalloc(n, sizeof(hard_reg_set)));
  pseudo_forbidden_set = static_cast<hard_reg_set *>(xcalloc(n, sizeof(hard_reg_set)));
  // The other tables start empty, but this one may already have been filled by its owner; then its
  // homes are kept.
  if (!pseudo_equiv_memory) pseudo_equiv_memory = static_cast<rtx *>(xcalloc(n, sizeof(rtx)));
  // Starting from the present assignment means that the first finish_spills sees a difference only
  // for pseudos it has just thrown out.
  for (int r = 0; r < count; r++) pseudo_previous_hard_reg[r] = static_cast<int16_t>(renumbered(r));
  spill_forbidden_global = 0;
  eliminable_invariant_count = 0;

  for (rtx insn = first; insn; insn = insn_next(insn)) {
    // The last walk of this function deletes USE insns whose own mode is QI. A mode left on such
    // an insn from before would get it deleted by mistake, so it is cleared here.
    if (code_of(insn) == INSN && code_of(insn_pattern(insn)) == USE && mode_of(insn) != VOID) put_mode(insn, VOID);
    // After a setjmp the function can be re-entered with registers as they were at some later
    // point, so each register that calls preserve is marked as used.
    if (code_of(insn) == CALL_INSN && lookup_reg_note(insn, REG_SETJMP, nullptr))
      for (int r = 0; r < hard_reg_limit; r++)
        if (!hard_reg_is_call_used[r]) hard_reg_ever_live[r] = 1;
    rtx set = insn_single_set(insn);
    bool scan_subregs = true;
    // Looks for two shapes: a set of a register with a REG_EQUIV note, which defines an
    // equivalence, and a store of a register into memory already known as its equivalent, which
    // becomes redundant if the register ends up living there.
    if (set && code_of(set_dest(set)) == REG) {
      rtx note = lookup_reg_note(insn, REG_EQUIV, nullptr);
      if (note) {
        rtx x = note_datum(note);
        int regno = reg_number(set_dest(set));
        // In position-independent code an invariant is refused if it is not a plain constant, or
        // if it is symbolic and not usable as a displacement: replacing the pseudo by it could
        // need a register at a point where none is at hand.
        bool pic_unsafe = pic_level && invariant_value_p(x) &&
                          (!constant_p(x) || ((code_of(x) == SYMBOL_REF || code_of(x) == LABEL_REF ||
                                               (code_of(x) == CONST && mentions_symbolic_reference_p(x))) &&
                                              !valid_pic_displacement_p(x)));
        if (!pic_unsafe && regno >= first_expansion_pseudo && regno < count) {
          bool recorded = false;
          // The memory is recorded for the pseudo in any case, but the insn counts as an
          // initialising one only if it loads exactly that memory. If the value is computed some
          // other way, the insn has to stay, because it does real work.
          if (pred_memory(x, mode_of(x))) {
            pseudo_equiv_memory[regno] = copy_rtx(x);
            recorded = rtx_equal_p(set_src(set), x);
          } else if (invariant_value_p(x)) {
            pseudo_equiv_constant[regno] = code_of(x) == PLUS ? copy_rtx(x) : x;
            if (code_of(x) == PLUS || x == frame_pointer_reg || x == arg_pointer_reg) eliminable_invariant_count++;
            recorded = true;
          } else {
            scan_subregs = false;
          }
          if (recorded) pseudo_equiv_init_insns[regno] = cached_insn_list_node(insn, pseudo_equiv_init_insns[regno]);
        }
      }
    } else if (set && code_of(set_dest(set)) == MEM && code_of(set_src(set)) == REG) {
      // A store of the pseudo to its own equivalent memory turns into a copy of a location to
      // itself when the pseudo gets no hard register, so it joins the insns that may be deleted.
      int regno = reg_number(set_src(set));
      if (regno < count && equiv_memory(regno) && rtx_equal_p(pseudo_equiv_memory[regno], set_dest(set)))
        pseudo_equiv_init_insns[regno] = cached_insn_list_node(insn, pseudo_equiv_init_insns[regno]);
    }
    if (insn_p(insn) && scan_subregs && !plainly_without_subreg(insn_pattern(insn)))
      note_paradoxical_subregs(insn_pattern(insn));
  }

  // The table can be set up only now that the need for a frame pointer can be judged, and before
  // the store scan below, which may retire entries.
  setup_elimination_table();
  // The label tables are indexed from the first label. At least one row is allocated, so a
  // function without labels still gets valid pointers.
  first_label = first_label_number();
  label_count = label_number_limit() - first_label;
  size_t labels = size_t(label_count > 0 ? label_count : 1);
  label_offsets_known = static_cast<unsigned char *>(xcalloc(labels, 1));
  label_offsets = static_cast<int32_t(*)[elimination_count]>(xcalloc(labels, sizeof(int32_t[elimination_count])));

  // This must follow the scan above: assign_pseudo_home gives no slot to a pseudo with an
  // equivalent constant or memory, and it takes the slot width from the paradoxical references
  // found there.
  for (int r = first_expansion_pseudo; r < count; r++) assign_pseudo_home(r, -1);

  // A store disables an entry only when it is to the entry's target and
  // that target is not the hard frame pointer: with every usable entry
  // aimed at the hard frame pointer (as when the frame pointer is needed)
  // no store can, and entries only ever stop being usable.
  bool other_targets = false;
  for (const elimination_entry &e : elimination_table)
    if (e.usable && e.to_reg_rtx != hard_frame_pointer_reg) other_targets = true;
  for (rtx insn = first; insn && eliminable_count && other_targets; insn = insn_next(insn))
    if (insn_p(insn)) walk_pattern_stores(insn_pattern(insn), note_elim_target_store, nullptr);

  fix_stack_reg_asm_liveness();

  needs_reload_chains = nullptr;
  any_insn_needs_elimination = 0;
  spill_regs_used = 0;
  last_spill_choice = -1;
  // A register that cannot be eliminated must hold its real value for the whole function, so
  // pseudos allocated to it are thrown out and it is barred from further use. finish_spills then
  // carries this out before the first round.
  for (const elimination_entry &e : elimination_table)
    if (!e.usable) spill_hard_register(e.from_reg, 1);
  if (need_frame_pointer) spill_hard_register(hard_frame_pointer_regnum, 1);
  finish_spills(global);

  reload_running = 1;
  // Each round starts from the frame as it is now. It ends in one of four ways: the frame grew
  // while homes were being settled and the round restarts, register choice failed, nothing
  // changed, or something changed and the round's work is undone before the next.
  for (;;) {
    // Rounds the frame up with an empty, aligned slot before its size is read, so the offsets
    // computed below already include the padding.
    if (current_function && current_function->needed_stack_alignment)
      allocate_frame_slot(BLK, 0, current_function->needed_stack_alignment);
    // The size against which growth is measured. If it is 24 here and a new home makes it 28,
    // offsets relative to the stack pointer may be wrong and another round is needed.
    int32_t starting_frame_size = current_frame_size();
    reset_elimination_offsets();
    reset_label_offsets();
    // Sorts the homes by what elimination made of their address. A strictly valid one gives a
    // usable MEM. A constant, a hard register or a register plus a constant is kept as an address
    // to be reloaded. Anything else is too complicated to load while reloading.
    for (int r = first_pseudo_register; r < count; r++) {
      if (renumbered(r) >= 0 || !pseudo_equiv_memory[r]) continue;
      rtx x = eliminate_regs(pseudo_equiv_memory[r], VOID, nullptr);
      rtx a = mem_address(x);
      if (strict_valid_address_for_mode(pseudo_mode(r), a)) {
        pseudo_equiv_mem[r] = x;
        pseudo_equiv_address[r] = nullptr;
      } else if (constant_p(a) || (code_of(a) == REG && hard_regno_p(reg_number(a))) ||
                 (code_of(a) == PLUS && code_of(rtx_op(a, 0)) == REG && hard_regno_p(reg_number(rtx_op(a, 0))) &&
                  constant_p(rtx_op(a, 1)))) {
        pseudo_equiv_address[r] = a;
        pseudo_equiv_mem[r] = nullptr;
      } else {
        // The equivalence is given up: its initialising insns must not be deleted now, since the
        // pseudo gets a stack slot of its own that they have to fill.
        pseudo_equiv_memory[r] = nullptr;
        pseudo_equiv_init_insns[r] = nullptr;
        assign_pseudo_home(r, -1);
      }
    }
    if (caller_saves_needed) allocate_save_slots();
    // New homes or save slots have enlarged the frame, so the offsets set at the top of the round
    // are stale. No reload work has been done yet and nothing needs undoing.
    if (starting_frame_size != current_frame_size()) continue;
    if (caller_saves_needed) {
      save_call_clobbered_regs();
      // The mark is moved past what the placing of the save insns may have put in the arena, so
      // the freeing at the end of the round leaves that alone.
      reload_loop_mark = obstack_alloc(&reload_arena, 0);
    }
    compute_reload_needs(global);
    // Spills of earlier rounds are settled; from here the set collects the pseudos that lose their
    // register in this one.
    bitmap_make_empty(spilled_pseudo_set);
    bool changed = starting_frame_size != current_frame_size();
    bool did_spill = false;
    hard_reg_set to_spill = 0;
    // The trial pass may have disabled entries. This turns them into registers to be spilled and
    // brings need_frame_pointer up to date, and both have to be known before reload registers are
    // chosen.
    recheck_eliminations(&to_spill);
    for (int r = 0; r < hard_reg_limit; r++)
      if (hard_reg_set_test(to_spill, r)) {
        spill_hard_register(r, 1);
        did_spill = changed = true;
      }
    select_all_reload_regs();
    if (reload_failed) break;
    // finish_spills moves the spilled pseudos and answers whether another round is needed. It can
    // be skipped when no insn has reloads and no register was newly spilled, as there is then
    // nothing to move.
    if (needs_reload_chains || did_spill) changed |= finish_spills(global) != 0;
    if (!changed) break;
    if (caller_saves_needed) remove_caller_save_insns();
    obstack_free(&reload_arena, reload_loop_mark);
    reload_loop_mark = obstack_alloc(&reload_arena, 0);
  }

  if (!reload_failed) {
    // The live sets still name the eliminated registers. They are renamed to the targets, so that
    // later passes see the stack or hard frame pointer as live instead.
    if (global)
      for (const elimination_entry &e : elimination_table)
        if (e.usable) rename_eliminated_in_live_sets(e.from_reg, e.to_reg);

    // Pseudos that ended without a hard register no longer need the insns that initialised their
    // equivalence. An insn that sets the pseudo itself also takes along the preceding insns that
    // fed it, through kill_dead_insn; a store to the home is just removed. Insns that can throw
    // stay because of their edges.
    for (int r = first_pseudo_register; r < count; r++) {
      if (renumbered(r) >= 0) continue;
      for (rtx list = pseudo_equiv_init_insns[r]; list; list = rtx_op(list, 1)) {
        rtx equiv_insn = rtx_op(list, 0);
        if (code_of(equiv_insn) == NOTE || insn_may_throw_internally(equiv_insn)) continue;
        rtx reg = regno_reg_rtx(r);
        if (reg && insn_sets_register(reg, equiv_insn))
          kill_dead_insn(equiv_insn);
        else
          turn_into_deleted_note(equiv_insn);
      }
    }

    if (needs_reload_chains || any_insn_needs_elimination || any_operands_changed) {
      // Offsets are already fixed in the homes and will be written into the insns now. If the
      // frame still grew during emission, insns already rewritten would address the wrong places,
      // so any change is fatal.
      int32_t frame_size = current_frame_size();
      perform_insn_reloads(global);
      if (frame_size != current_frame_size()) report_internal_abort("reload1.c", 1090, "reload");
      if (eliminable_count) verify_initial_elim_offsets();
    }

    // With the frame pointer eliminated, its register is an ordinary one, and its fixed liveness
    // at block starts is withdrawn.
    if (!need_frame_pointer)
      for (int b = 0; b < basic_block_count; b++) bitmap_remove_bit(basic_block_at(b)->live_at_start, hard_frame_pointer_regnum);
  }

  bitmap_make_empty(spilled_pseudo_set);
  reload_running = 0;

  // Turns the shared REG rtx of each homeless pseudo into a MEM in place. Insns refer to a pseudo
  // through that one rtx, so they read the stack slot from now on without being visited.
  for (int r = first_pseudo_register; r < count; r++) {
    rtx address = nullptr;
    if (pseudo_equiv_mem[r]) address = mem_address(pseudo_equiv_mem[r]);
    if (pseudo_equiv_address[r]) address = pseudo_equiv_address[r];
    if (!address) continue;
    if (renumbered(r) < 0) {
      rtx reg = regno_reg_rtx(r);
      if (!reg || code_of(reg) != REG) continue;
      // The flag bits mean other things on a MEM than on a REG, so each is set anew: from the
      // equivalent memory if there is one, otherwise cleared, with no memory attributes.
      set_volatile_flag(reg, false);
      put_code(reg, MEM);
      mem_address(reg) = address;
      if (rtx equiv = pseudo_equiv_memory[r]) {
        set_volatile_flag(reg, volatile_flag(equiv));
        set_in_struct_flag(reg, in_struct_flag(equiv));
        set_frame_related_flag(reg, frame_related_flag(equiv));
        set_unchanging_flag(reg, unchanging_flag(equiv));
        set_jump_flag(reg, jump_flag(equiv));
        mem_attrs_of(reg) = mem_attrs_of(equiv);
      } else {
        set_unchanging_flag(reg, false);
        set_in_struct_flag(reg, false);
        set_frame_related_flag(reg, false);
        mem_attrs_of(reg) = nullptr;
      }
    } else if (pseudo_equiv_mem[r]) {
      mem_address(pseudo_equiv_mem[r]) = address;
    }
  }

  // From here compute_use_by_pseudos tolerates a pseudo without hard register instead of treating
  // it as an error.
  reload_done = 1;
  rtx last_unresolved = nullptr;
  for (rtx insn = first, next; insn; insn = next) {
    next = insn_next(insn);
    if (!insn_p(insn)) continue;
    if (code_of(insn) == CALL_INSN) replace_pseudos_in_call_usage(&call_usage(insn), VOID, call_usage(insn));
    rtx pattern = insn_pattern(insn);
    // These insns served reload only: USE insns marked with mode QI or a REG_EQUAL note, and
    // clobbers. A clobber of the register that returns the function's value is kept.
    if ((code_of(pattern) == USE && (mode_of(insn) == QI || lookup_reg_note(insn, REG_EQUAL, nullptr))) ||
        (code_of(pattern) == CLOBBER &&
         !(code_of(rtx_op(pattern, 0)) == REG && reg_function_value_p(rtx_op(pattern, 0))))) {
      delete_insn(insn);
      continue;
    }
    // link points at the field that leads to the note. When a note is unlinked the field is
    // overwritten and link stays put, so that two unwanted notes in a row are both removed.
    for (rtx *link = &insn_reg_notes(insn); *link;) {
      reg_note_kind k = note_kind(*link);
      if (k == REG_DEAD || k == REG_UNUSED || k == REG_INC || k == REG_RETVAL || k == REG_LIBCALL)
        *link = note_next(*link);
      else
        link = &note_next(*link);
    }
    // Resolving changes only subregs among the operands and their
    // addresses: a recognised insn without any is left as it is, and the
    // recogniser's cache is brought to the state the last resolving would
    // leave below.
    if (insn_icode(insn) >= 0 && (plainly_without_subreg(pattern) || !mentions_subreg(pattern))) {
      last_unresolved = insn;
      continue;
    }
    last_unresolved = nullptr;
    resolve_subreg_operands(insn);
  }
  if (last_unresolved) resolve_subreg_operands(last_unresolved);

  if (flag_stack_check) {
    // Estimates frame plus a small reserve plus 4 bytes for each live call-used register. A frame
    // of 4060 gives 4076, and five such registers bring it to 4096, which is above 4092 and is
    // reported. The hint about local variables appears once per unit.
    int32_t size = current_frame_size() + 16;
    for (int r = 0; r < hard_reg_limit; r++)
      if (hard_reg_ever_live[r] && !hard_reg_is_fixed[r] && hard_reg_is_call_used[r]) size += 4;
    if (size > 4092) {
      diag_warning("frame size too large for reliable stack checking");
      if (!stack_check_size_warned) {
        diag_warning("try reducing the number of local variables");
        stack_check_size_warned = true;
      }
    }
  }

  // Swapping with an empty vector gives its storage back, which clear() would keep.
  std::vector<int16_t>().swap(eliminated_icode);
  std::free(pseudo_equiv_constant);
  std::free(pseudo_equiv_memory);
  std::free(pseudo_equiv_mem);
  std::free(pseudo_equiv_address);
  std::free(pseudo_equiv_init_insns);
  std::free(pseudo_max_ref_width);
  std::free(pseudo_previous_hard_reg);
  std::free(pseudo_tried_set);
  std::free(pseudo_forbidden_set);
  std::free(label_offsets_known);
  std::free(label_offsets);
  pseudo_equiv_constant = pseudo_equiv_memory = pseudo_equiv_mem = pseudo_equiv_address = nullptr;
  pseudo_equiv_init_insns = nullptr;
  pseudo_max_ref_width = nullptr;
  pseudo_previous_hard_reg = nullptr;
  pseudo_tried_set = pseudo_forbidden_set = nullptr;
  label_offsets_known = nullptr;
  label_offsets = nullptr;

  // Counted before the lists are dropped below; records on the free list were chain records too
  // and count towards the size of the function.
  size_t chain_records = 0;
  for (insn_chain_record *c = insn_chain_head; c; c = c->next) chain_records++;
  for (insn_chain_record *c = insn_chain_free_list; c; c = c->next) chain_records++;
  release_insn_chain_sets();
  insn_chain_head = nullptr;
  insn_chain_free_list = nullptr;
  needs_reload_chains = nullptr;
  // The chain's live sets were most of the bitmap chunks in use.
  bitmap_release_free_pages();
  // Frees what the arena got for this function and takes the mark again, ready for the next one.
  obstack_free(&reload_arena, reload_start_mark);
  reload_start_mark = obstack_alloc(&reload_arena, 0);
  obstack_free(&chain_reloads_arena, chain_reloads_start);
  chain_reloads_start = obstack_alloc(&chain_reloads_arena, 0);
  if (chain_records >= large_chain_records) return_free_heap_memory();

  // Deferred until now because the output reloads behind an insn that can throw have to move to an
  // edge, which inserts insns into the finished function.
  fixup_abnormal_edges();
  unshare_all_rtl_again(first);
  return reload_failed;
}

// ---------------------------------------------------------------------
// Register elimination.

namespace {
// For each source the stack pointer comes before the hard frame pointer. usable_entry_from returns
// the first usable entry, so the stack pointer is preferred while it is possible.
constexpr int elimination_pairs[elimination_count][2] = {
    {arg_pointer_regnum, stack_pointer_regnum},
    {arg_pointer_regnum, hard_frame_pointer_regnum},
    {frame_pointer_regnum, stack_pointer_regnum},
    {frame_pointer_regnum, hard_frame_pointer_regnum},
};
static_assert([] {
  for (const auto &pair : elimination_pairs)
    if (pair[0] != arg_pointer_regnum && pair[0] != frame_pointer_regnum) return false;
  return true;
}(), "the elimination walks know the sources by number");

// Recounted from the table whenever offsets are committed or loaded, and not kept up to date in
// between.
void count_moved_eliminations() {
  moved_elimination_count = 0;
  for (const elimination_entry &e : elimination_table)
    if (e.usable && e.current_offset != e.start_offset) moved_elimination_count++;
}

// Compares by pointer, so it finds only the register rtx stored in the table. A copy of the REG
// would be passed over.
elimination_entry *usable_entry_from(rtx reg) {
  for (elimination_entry &e : elimination_table)
    if (e.from_reg_rtx == reg && e.usable) return &e;
  return nullptr;
}

// Fails for a label outside the range the tables were made for, such as one created after reload
// began; callers then record or load nothing.
bool label_index(rtx label, int *index) {
  int i = label_number(label) - first_label;
  if (i < 0 || i >= label_count) return false;
  *index = i;
  return true;
}

// Entries whose target is changed other than by an addition of a
// constant can no longer be done.
void disable_entry(elimination_entry &e) { e.usable = 0; }

// Called while the operand slots of an insn are emptied, so a register met here stands in a fixed
// part of the pattern, where it cannot be replaced. Its eliminations are switched off.
void forbid_leftover_sources(rtx x) {
  if (!x) return;
  if (code_of(x) == REG && hard_regno_p(reg_number(x))) {
    for (elimination_entry &e : elimination_table)
      if (e.from_reg_rtx == x && e.usable) disable_entry(e);
    return;
  }
  any_operand_of(x, [](rtx op) {
    forbid_leftover_sources(op);
    return false;
  });
}
}  // namespace

void setup_elimination_table() {
  // The frame pointer is needed when its omission is not allowed, when the function uses alloca,
  // or when the target asks for it. Then the two entries that aim at the stack pointer start
  // unusable and eliminable_count is 2 instead of 4.
  need_frame_pointer = !omit_frame_pointer_flag || (current_function && current_function->has_alloca_call) ||
                       ix86_frame_pointer_required();
  eliminable_count = 0;
  for (int i = 0; i < elimination_count; i++) {
    elimination_entry &e = elimination_table[i];
    e.from_reg = elimination_pairs[i][0];
    e.to_reg = elimination_pairs[i][1];
    e.usable = e.was_usable = !(e.to_reg == stack_pointer_regnum && need_frame_pointer);
    e.used_outside_mem = 0;
    eliminable_count += e.usable;
    e.from_reg_rtx = gen_rtx_REG(SI, e.from_reg);
    e.to_reg_rtx = gen_rtx_REG(SI, e.to_reg);
  }
}

void reset_elimination_offsets() {
  // Asks the target for the offsets that fit the present frame size, so this has to be called
  // again whenever the frame has grown. Offsets moved by insns in the last walk are forgotten too.
  for (elimination_entry &e : elimination_table)
    e.start_offset = e.current_offset = e.last_offset = ix86_initial_elimination_offset(e.from_reg, e.to_reg);
  moved_elimination_count = 0;
}

void reset_label_offsets() {
  // Label rows from the previous round hold offsets for another frame size. Labels whose address
  // is taken can be reached from unseen places, so they are recorded at once with the offsets of
  // function entry.
  if (label_offsets_known) std::memset(label_offsets_known, 0, size_t(label_count > 0 ? label_count : 0));
  if (current_function && current_function->expr_part)
    for (rtx x = current_function->expr_part->forced_label_list; x; x = rtx_op(x, 1))
      if (rtx_op(x, 0)) record_label_offsets(rtx_op(x, 0), nullptr, 1);
}

// Sets both the last and the current offsets, since no insn is in progress at a label. A label
// outside the table leaves the offsets alone.
void load_label_offsets(rtx label) {
  int index;
  if (!label_index(label, &index)) return;
  for (int i = 0; i < elimination_count; i++)
    elimination_table[i].current_offset = elimination_table[i].last_offset = label_offsets[index][i];
  count_moved_eliminations();
}

void commit_elimination_offsets() {
  for (elimination_entry &e : elimination_table) e.last_offset = e.current_offset;
  count_moved_eliminations();
}

// Offsets must agree on all ways into a label. The first visit records them; a later visit with
// other offsets disables the entries that differ. The initial flag says whether the offsets at
// function entry count instead of the current ones, which is the case for labels whose address is
// merely taken.
void record_label_offsets(rtx x, rtx insn, int initial) {
  switch (code_of(x)) {
    case LABEL_REF:
      if (volatile_flag(x)) return;
      x = label_ref_label(x);
      [[fallthrough]];
    case CODE_LABEL: {
      int index;
      if (code_of(x) != CODE_LABEL || !label_index(x, &index)) return;
      // Example: a jump recorded offset 12 for an entry after a push, and later the label is met
      // with offset 8. A single rewritten address behind the label could not suit both paths, so
      // the entry is disabled.
      if (!label_offsets_known[index]) {
        for (int i = 0; i < elimination_count; i++)
          label_offsets[index][i] = initial ? elimination_table[i].start_offset : elimination_table[i].current_offset;
        label_offsets_known[index] = 1;
      } else if (x == insn && prev_nonnote_insn(insn) && code_of(prev_nonnote_insn(insn)) == BARRIER) {
        load_label_offsets(insn);
      } else {
        for (int i = 0; i < elimination_count; i++) {
          elimination_entry &e = elimination_table[i];
          if (label_offsets[index][i] != (initial ? e.start_offset : e.current_offset)) disable_entry(e);
        }
      }
      return;
    }
    case JUMP_INSN:
      record_label_offsets(insn_pattern(insn), insn, initial);
      [[fallthrough]];
    case INSN:
    case CALL_INSN:
      for (rtx note = insn_reg_notes(x); note; note = note_next(note))
        if (note_kind(note) == REG_LABEL) record_label_offsets(note_datum(note), insn, 1);
      return;
    case PARALLEL:
    case ADDR_VEC:
    case ADDR_DIFF_VEC: {
      // An ADDR_DIFF_VEC keeps its labels in operand 1, the other two codes keep them in operand
      // 0.
      int which = code_of(x) == ADDR_DIFF_VEC;
      rtvec v = rtx_vec(x, which);
      for (int i = 0; v && i < rtvec_len(v); i++) record_label_offsets(rtvec_elt(v, i), insn, initial);
      return;
    }
    case SET: {
      if (set_dest(x) != pc_expr) return;
      rtx src = set_src(x);
      switch (code_of(src)) {
        case PC:
        case RETURN:
          return;
        case LABEL_REF:
          record_label_offsets(label_ref_label(src), insn, initial);
          return;
        case IF_THEN_ELSE: {
          bool computed = false;
          // Both arms of a conditional jump are recorded when they are labels. An arm that is
          // neither a label nor the pc nor a return is a computed target.
          for (int arm = 1; arm <= 2 && !computed; arm++) {
            rtx t = rtx_op(src, arm);
            if (code_of(t) == LABEL_REF)
              record_label_offsets(label_ref_label(t), insn, initial);
            else if (code_of(t) != PC && code_of(t) != RETURN)
              computed = true;
          }
          if (!computed) return;
          break;
        }
        default:
          break;
      }
      // The target is unknown and may be any label whose address was taken. Those are recorded
      // with the starting offsets, so entries that have moved away from these cannot be kept.
      for (elimination_entry &e : elimination_table)
        if (e.current_offset != e.start_offset) disable_entry(e);
      return;
    }
    default:
      return;
  }
}

// Adding a constant to the target is allowed, since its effect can be followed in the offsets. Any
// other change ends the elimination. Clearing was_usable as well keeps recheck_eliminations from
// counting the entry a second time; reload itself spills the sources of unusable entries right
// after this scan.
void note_elim_target_store(rtx dest, rtx pattern, void *) {
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (dest == hard_frame_pointer_reg) return;
  for (elimination_entry &e : elimination_table)
    if (e.usable && e.to_reg_rtx == dest &&
        !(code_of(pattern) == SET && code_of(set_src(pattern)) == PLUS && rtx_op(set_src(pattern), 0) == dest &&
          code_of(rtx_op(set_src(pattern), 1)) == CONST_INT)) {
      e.usable = e.was_usable = 0;
      eliminable_count--;
    }
}

// A leaf that elimination answers as it is and whose effects are none:
// a constant, or a hard register that is no entry's source.
static inline bool uneliminable_leaf_p(rtx x) {
  switch (code_of(x)) {
    case CONST_INT: case CONST_DOUBLE: case CONST: case SYMBOL_REF: case LABEL_REF:
      return true;
    case REG: {
      int regno = reg_number(x);
      return hard_regno_p(regno) && regno != arg_pointer_regnum && regno != frame_pointer_regnum;
    }
    default:
      return false;
  }
}

// elimination_effects of a part of a pattern, with the leaves that have
// none passed over without the call.
static inline void operand_effects(rtx x, machine_mode mem_mode) {
  if (!uneliminable_leaf_p(x)) elimination_effects(x, mem_mode);
}

// Follows what an insn does to the offsets and disables the entries it makes impossible, without
// changing the rtl. It is run before the operands are rewritten. mem_mode is the mode of the
// enclosing MEM, or VOID outside an address, and that tells whether a source register is used as a
// value.
void elimination_effects(rtx x, machine_mode mem_mode) {
  rtx_code code = code_of(x);
  switch (code) {
    case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF: case CODE_LABEL:
    case PC: case CC0: case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC: case RETURN: case LABEL_REF:
      return;
    case ADDRESSOF:
      report_internal_abort("reload1.c", 2960, "elimination_effects");
    case REG: {
      int regno = reg_number(x);
      if (hard_regno_p(regno)) {
        if (elimination_entry *e = usable_entry_from(x))
          if (mem_mode == VOID) e->used_outside_mem = 1;
      } else if (renumbered(regno) < 0) {
        rtx c = equiv_constant(regno);
        if (c && !invariant_value_p(c)) elimination_effects(c, mem_mode);
      }
      return;
    }
    case PRE_INC: case POST_INC: case PRE_DEC: case POST_DEC: case POST_MODIFY: case PRE_MODIFY:
      for (elimination_entry &e : elimination_table)
        if (e.to_reg_rtx == rtx_op(x, 0)) {
          int size = int(mode_size(mem_mode));
          // The stack pointer moves by an even amount, so pushing one byte counts as (1 + 1) & ~1
          // = 2. A decrement lowers the target register, and the distance to the eliminated one
          // grows by that size; an increment shrinks it.
          if (e.to_reg == stack_pointer_regnum) size = (size + 1) & ~1;
          if (code == PRE_DEC || code == POST_DEC)
            e.current_offset = offset_plus(e.current_offset, size);
          else if (code == PRE_INC || code == POST_INC)
            e.current_offset = offset_minus(e.current_offset, size);
          else if (code_of(rtx_op(x, 1)) == PLUS && rtx_op(x, 0) == rtx_op(rtx_op(x, 1), 0) &&
                   constant_p(rtx_op(rtx_op(x, 1), 1)) && code_of(rtx_op(rtx_op(x, 1), 1)) == CONST_INT)
            e.current_offset = offset_minus(e.current_offset, int_value(rtx_op(rtx_op(x, 1), 1)));
        }
      if (code == PRE_MODIFY || code == POST_MODIFY) {
        operand_effects(rtx_op(x, 0), mem_mode);
        operand_effects(rtx_op(x, 1), mem_mode);
        return;
      }
      operand_effects(rtx_op(x, 0), mem_mode);
      return;
    case USE:
      // An explicit USE demands the register itself, so it may not be replaced. In the CLOBBER
      // case below it is the target that loses its value, and entries aiming at it become
      // impossible.
      for (elimination_entry &e : elimination_table)
        if (e.from_reg_rtx == rtx_op(x, 0)) disable_entry(e);
      operand_effects(rtx_op(x, 0), mem_mode);
      return;
    case CLOBBER:
      for (elimination_entry &e : elimination_table)
        if (e.to_reg_rtx == rtx_op(x, 0)) disable_entry(e);
      operand_effects(rtx_op(x, 0), mem_mode);
      return;
    case SET:
      if (code_of(set_dest(x)) == REG) {
        rtx dest = set_dest(x), src = set_src(x);
        for (elimination_entry &e : elimination_table)
          if (e.to_reg_rtx == dest && dest != hard_frame_pointer_reg) {
            // Example: with offset 8, (set sp (plus sp -16)) gives 8 - (-16) = 24, as the
            // eliminated register is now 24 above the stack pointer. Any other set of the target
            // loses track of it. The hard frame pointer is exempt.
            if (code_of(src) == PLUS && rtx_op(src, 0) == dest && code_of(rtx_op(src, 1)) == CONST_INT)
              e.current_offset = offset_minus(e.current_offset, int_value(rtx_op(src, 1)));
            else
              disable_entry(e);
          }
      }
      operand_effects(set_dest(x), VOID);
      operand_effects(set_src(x), VOID);
      return;
    case SUBREG: {
      rtx inner = subreg_inner(x);
      // A part of a pseudo that has equivalent memory will be read from that memory, so no use of
      // a source register is counted for it.
      if (code_of(inner) == REG && mode_size(mode_of(x)) <= mode_size(mode_of(inner)) && equiv_memory(reg_number(inner)))
        return;
      operand_effects(inner, mem_mode);
      return;
    }
    case MEM:
      if (code_of(mem_address(x)) == ADDRESSOF) report_internal_abort("reload1.c", 3050, "elimination_effects");
      operand_effects(mem_address(x), mode_of(x));
      return;
    default:
      break;
  }
  any_operand_of(x, [mem_mode](rtx op) {
    operand_effects(op, mem_mode);
    return false;
  });
}

// eliminate_regs of a part of an rtx, with the leaves it answers as they
// are passed over without the call.
static inline rtx eliminated_operand(rtx x, machine_mode mem_mode, rtx insn) {
  return !x || uneliminable_leaf_p(x) ? x : eliminate_regs(x, mem_mode, insn);
}

// Returns x with source registers replaced by target plus last_offset, and homeless pseudos by
// their eliminated equivalents. If nothing was replaced the result is x itself, and callers
// compare pointers to see whether anything changed. Otherwise new rtl is built and x is left
// unmodified.
rtx eliminate_regs(rtx x, machine_mode mem_mode, rtx insn) {
  if (!current_function_tree || !x) return x;
  rtx_code code = code_of(x);
  switch (code) {
    case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF: case CODE_LABEL:
    case PC: case CC0: case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC: case RETURN: case LABEL_REF:
      return x;
    case ADDRESSOF: {
      rtx inner = eliminated_operand(rtx_op(x, 0), VOID, insn);
      return code_of(inner) == MEM ? mem_address(inner) : x;
    }
    case REG: {
      int regno = reg_number(x);
      if (hard_regno_p(regno)) {
        // last_offset is used because an insn reads its operands before its own change of the
        // target takes effect.
        if (elimination_entry *e = usable_entry_from(x)) return rtx_add_constant(e->to_reg_rtx, e->last_offset);
      } else if (pseudo_hard_reg && renumbered(regno) < 0) {
        rtx c = equiv_constant(regno);
        // An equivalent that holds a register, such as frame pointer plus 20, is eliminated in its
        // turn. It is copied first, since the table's rtx serves other uses as well. A true
        // constant is left for find_reloads to put in.
        if (c && !constant_p(c)) return eliminated_operand(copy_rtx(c), mem_mode, insn);
      }
      return x;
    }
    case PLUS: {
      rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
      if (code_of(a) == REG && hard_regno_p(reg_number(a)) && constant_p(b)) {
        if (elimination_entry *e = usable_entry_from(a)) {
          // Example with offset 8: (plus fp 4) becomes (plus sp 12). With -8 the terms cancel, and
          // in an address the bare target register is enough. Outside an address a PLUS with 0 is
          // kept, so the pattern remains an addition that the insn's code still matches.
          if (mem_mode != VOID && code_of(b) == CONST_INT && int_value(b) == int32_t(0u - uint32_t(e->last_offset)))
            return e->to_reg_rtx;
          return gen_rtx_fmt_ee(PLUS, SI, e->to_reg_rtx, rtx_add_constant(b, e->last_offset));
        }
        return x;
      }
      rtx na = eliminated_operand(a, mem_mode, insn), nb = eliminated_operand(b, mem_mode, insn);
      if (!pseudo_hard_reg || (na == a && nb == b)) return x;
      // If one side became a sum and the other is a homeless pseudo with an equivalent constant,
      // the constant is put in now, and make_address_sum can fold the two into one displacement.
      auto spilled_constant = [](rtx r) -> rtx {
        return code_of(r) == REG && !hard_regno_p(reg_number(r)) && renumbered(reg_number(r)) < 0
                   ? equiv_constant(reg_number(r))
                   : nullptr;
      };
      rtx c;
      if (code_of(na) == PLUS && (c = spilled_constant(nb)))
        nb = c;
      else if (code_of(nb) == PLUS && (c = spilled_constant(na)))
        na = c;
      rtx sum = make_address_sum(na, nb);
      // Folding may have reduced the sum to a single term. The enclosing pattern expects a PLUS
      // when this is no address, so one with 0 is returned.
      if (mem_mode == VOID && code_of(sum) != PLUS) return gen_rtx_fmt_ee(PLUS, mode_of(x), sum, const_int_0);
      return sum;
    }
    case MULT:
      if (code_of(rtx_op(x, 0)) == REG && hard_regno_p(reg_number(rtx_op(x, 0))) && code_of(rtx_op(x, 1)) == CONST_INT)
        if (elimination_entry *e = usable_entry_from(rtx_op(x, 0))) {
          // The product is distributed: with offset 8, fp * 4 becomes sp * 4 + 32. Outside an
          // address this is a use of the register as a value, except when a note is being
          // rewritten.
          if (mem_mode == VOID && !(insn && (code_of(insn) == EXPR_LIST || code_of(insn) == INSN_LIST)))
            e->used_outside_mem = 1;
          int32_t n = int_value(rtx_op(x, 1));
          return rtx_add_constant(gen_rtx_fmt_ee(MULT, SI, e->to_reg_rtx, rtx_op(x, 1)),
                                  int32_t(uint32_t(e->last_offset) * uint32_t(n)));
        }
      [[fallthrough]];
    case CALL: case COMPARE: case MINUS: case DIV: case UDIV: case MOD: case UMOD: case AND: case IOR: case XOR:
    case ROTATERT: case ROTATE: case ASHIFTRT: case LSHIFTRT: case ASHIFT: case NE: case EQ: case GE: case GT:
    case GEU: case GTU: case LE: case LT: case LEU: case LTU: {
      rtx na = eliminated_operand(rtx_op(x, 0), mem_mode, insn);
      rtx nb = rtx_op(x, 1) ? eliminated_operand(rtx_op(x, 1), mem_mode, insn) : nullptr;
      if (na != rtx_op(x, 0) || nb != rtx_op(x, 1)) return gen_rtx_fmt_ee(code, mode_of(x), na, nb);
      return x;
    }
    case EXPR_LIST:
      if (rtx_op(x, 0)) {
        rtx nx = eliminated_operand(rtx_op(x, 0), mem_mode, insn);
        if (nx != rtx_op(x, 0)) {
          // A note that the replaced register dies says nothing true about the target, which lives
          // on. The note is dropped, and the rest of the list takes its place.
          if (note_kind(x) == REG_DEAD) return rtx_op(x, 1) ? eliminated_operand(rtx_op(x, 1), mem_mode, insn) : nullptr;
          x = gen_rtx_fmt_ee(EXPR_LIST, mode_of(x), nx, rtx_op(x, 1));
        }
      }
      [[fallthrough]];
    case INSN_LIST:
      if (rtx_op(x, 1)) {
        rtx rest = eliminated_operand(rtx_op(x, 1), mem_mode, insn);
        if (rest != rtx_op(x, 1)) {
          rtx copy = shallow_copy_rtx(x);
          rtx_op(copy, 1) = rest;
          return copy;
        }
      }
      return x;
    case PRE_INC: case POST_INC: case PRE_DEC: case POST_DEC: case STRICT_LOW_PART: case NEG: case NOT:
    case SIGN_EXTEND: case ZERO_EXTEND: case TRUNCATE: case FLOAT_EXTEND: case FLOAT_TRUNCATE: case FLOAT: case FIX:
    case UNSIGNED_FIX: case UNSIGNED_FLOAT: case ABS: case SQRT: case FFS: {
      rtx nx = eliminated_operand(rtx_op(x, 0), mem_mode, insn);
      if (nx != rtx_op(x, 0)) return gen_rtx_fmt_e(code, mode_of(x), nx);
      return x;
    }
    case USE: {
      rtx nx = eliminated_operand(rtx_op(x, 0), VOID, insn);
      if (nx != rtx_op(x, 0)) return gen_rtx_fmt_e(USE, mode_of(x), nx);
      return x;
    }
    case SUBREG: {
      rtx inner = subreg_inner(x);
      // A SUBREG no wider than its pseudo keeps the pseudo if that has equivalent memory, so that
      // find_reloads sees the register and can choose the home itself.
      rtx nx = code_of(inner) == REG && mode_size(mode_of(x)) <= mode_size(mode_of(inner)) && equiv_memory(reg_number(inner))
                   ? inner
                   : eliminated_operand(inner, mem_mode, insn);
      if (nx == inner) return x;
      // A narrower reference to what is now memory becomes a MEM in the outer mode at the byte
      // offset. A wider one stays a SUBREG around the MEM.
      if (code_of(nx) == MEM && mode_size(mode_of(x)) <= mode_size(mode_of(nx)))
        return offset_mem_address(nx, mode_of(x), subreg_byte(x), false, true);
      return gen_rtx_SUBREG(mode_of(x), nx, subreg_byte(x));
    }
    case MEM: {
      if (code_of(mem_address(x)) == ADDRESSOF) return eliminated_operand(rtx_op(mem_address(x), 0), VOID, insn);
      rtx address = eliminated_operand(mem_address(x), mode_of(x), insn);
      if (address == mem_address(x)) return x;
      return replace_mem_address_unchecked(x, address);
    }
    case CLOBBER:
    case ASM_OPERANDS:
    case SET:
      // These codes hold stores or asm operands, which need the treatment operand by operand of
      // eliminate_regs_in_insn; none of them may reach this function.
      report_internal_abort("reload1.c", 2700, "eliminate_regs");
    default:
      break;
  }
  // Copy on change: x is copied at the first operand that differs, and a vector at its first
  // differing element. A second change finds the copy already made, so the rtl passed in stays
  // intact.
  bool copied = false;
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      if (!rtx_op(x, i)) continue;
      rtx nx = eliminated_operand(rtx_op(x, i), mem_mode, insn);
      if (nx != rtx_op(x, i) && !copied) {
        x = shallow_copy_rtx(x);
        copied = true;
      }
      rtx_op(x, i) = nx;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      bool vector_copied = false;
      for (int j = 0; j < rtx_vec_len(x, i); j++) {
        rtx nx = eliminated_operand(rtx_vec_elt(x, i, j), mem_mode, insn);
        if (nx != rtx_vec_elt(x, i, j) && !vector_copied) {
          rtvec v = make_rtvec_from_array(rtx_vec_len(x, i), rtx_vec(x, i)->elem);
          if (!copied) {
            x = shallow_copy_rtx(x);
            copied = true;
          }
          rtx_vec(x, i) = v;
          vector_copied = true;
        }
        rtx_vec_elt(x, i, j) = nx;
      }
    }
  }
  return x;
}

namespace {
// What of elimination x may meet: ELIMINATION_TARGET for the stack or the
// hard frame pointer (whose changes move offsets, but which elimination
// never replaces), ELIMINATION_SOURCE for a register that elimination
// replaces (the frame or argument pointer, by number, whatever the rtx), a
// pseudo with an equivalent constant, or an ADDRESSOF.  The walk stops at
// the first source.  Without either, eliminate_regs answers x itself and
// elimination_effects changes no entry; without a source, eliminate_regs
// still answers x itself.
enum { ELIMINATION_TARGET = 1, ELIMINATION_SOURCE = 2 };
// What a leaf adds to the reach, or -1 for a node to look into.
inline int leaf_reach(rtx x) {
  switch (code_of(x)) {
    case REG: {
      int regno = reg_number(x);
      // A pseudo with an equivalent constant is counted as a source whether or not it has a hard
      // register. This can cost a needless full walk, but it cannot miss an elimination.
      if (!hard_regno_p(regno)) return equiv_constant(regno) ? ELIMINATION_SOURCE : 0;
      if (regno == frame_pointer_regnum || regno == arg_pointer_regnum) return ELIMINATION_SOURCE;
      return regno == stack_pointer_regnum || regno == hard_frame_pointer_regnum ? ELIMINATION_TARGET : 0;
    }
    case ADDRESSOF:
      return ELIMINATION_SOURCE;
    // Neither elimination nor its effects look into these.
    case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF: case LABEL_REF:
    case CODE_LABEL: case PC: case CC0: case SCRATCH:
      return 0;
    default:
      return -1;
  }
}

int elimination_reach(rtx x) {
  // The answer is an "or" over the nodes, taken in any order: the nodes
  // still to look at wait on a small stack (a deeper pattern recurses),
  // and the leaves among a node's operands are taken as they are met.
  rtx pending[32];
  int count = 0, reach = 0;
  auto later = [&](rtx y) {
    if (int leaf = leaf_reach(y); leaf >= 0) {
      reach |= leaf;
      return (leaf & ELIMINATION_SOURCE) != 0;
    }
    if (count < int(std::size(pending))) {
      pending[count++] = y;
      return false;
    }
    reach |= elimination_reach(y);
    return (reach & ELIMINATION_SOURCE) != 0;
  };
  for (;;) {
    rtx_code code = code_of(x);
    switch (code) {
      // The destination is queued or answered at once, and the loop goes on with the source, so
      // the common case of a plain SET needs no recursion.
      case SET:
        if (later(set_dest(x))) return ELIMINATION_SOURCE;
        x = set_src(x);
        continue;
      case MEM:
        x = mem_address(x);
        continue;
      default:
        if (int leaf = leaf_reach(x); leaf >= 0) {
          if (leaf & ELIMINATION_SOURCE) return ELIMINATION_SOURCE;
          reach |= leaf;
        } else if (any_subexpr(x, later)) {
          return ELIMINATION_SOURCE;
        }
        break;
    }
    if (count == 0) return reach;
    x = pending[--count];
  }
}

// Whether every entry's offset at the insn is the one already in force.
bool offsets_committed() {
  for (const elimination_entry &e : elimination_table)
    if (e.last_offset != e.current_offset) return false;
  return true;
}

// Gives the insn a pattern of its own (a copy with its notes when the
// change is only tried).
void own_pattern(rtx insn, int replace) {
  // In the trial pass the insn must be restored afterwards. The caller keeps the old pattern and
  // notes, and the changes go into copies.
  if (replace) return;
  insn_pattern(insn) = copy_insn(insn_pattern(insn));
  if (insn_reg_notes(insn)) insn_reg_notes(insn) = copy_insn_1(insn_reg_notes(insn));
}

// The insn restores the frame pointer after a non-local goto: source
// walk back to the hard frame pointer.
bool rebase_frame_pointer_restore(rtx insn, elimination_entry &e, int replace) {
  rtx set = insn_single_set(insn);
  rtx base = set_src(set), base_insn = insn;
  int32_t offset = 0;
  // Follows the source back through additions and preceding sets until the hard frame pointer is
  // reached, adding up the constants. For fp = r1 after r1 = hfp + 8 the walk ends with offset 8.
  // Any other expression ends the loop early, and the insn is not of this kind.
  while (base != e.to_reg_rtx) {
    rtx prev, prev_set;
    if (code_of(base) == PLUS && code_of(rtx_op(base, 1)) == CONST_INT) {
      offset = offset_plus(offset, int_value(rtx_op(base, 1)));
      base = rtx_op(base, 0);
    } else if ((prev = prev_nonnote_insn(base_insn)) && (prev_set = insn_single_set(prev)) &&
               rtx_equal_p(set_dest(prev_set), base)) {
      base = set_src(prev_set);
      base_insn = prev;
    } else {
      break;
    }
  }
  if (base != e.to_reg_rtx) return false;
  // The insn set the frame pointer to hfp + offset. As that register is now expressed as hfp +
  // current_offset, the hard frame pointer has to be set to hfp + (offset - current_offset).
  rtx src = rtx_add_constant(e.to_reg_rtx, offset_minus(offset, e.current_offset));
  own_pattern(insn, replace);
  set = insn_single_set(insn);
  validate_change(insn, &set_src(set), src, true);
  validate_change(insn, &set_dest(set), e.to_reg_rtx, true);
  // If the queued pair of changes is refused as a group, both are written directly, because the
  // register being set no longer exists after elimination.
  if (!apply_pending_changes()) {
    set_src(set) = src;
    set_dest(set) = e.to_reg_rtx;
  }
  return true;
}
}  // namespace

// Whether every element of body other than set is a CLOBBER (or body is
// set itself).
static bool only_clobbers_beside(rtx body, rtx set) {
  if (body == set) return true;
  if (code_of(body) != PARALLEL) return false;
  for (int i = 0; i < rtx_vec_len(body, 0); i++) {
    rtx part = rtx_vec_elt(body, 0, i);
    if (part != set && code_of(part) != CLOBBER) return false;
  }
  return true;
}

// The end of eliminating in an insn: an entry whose offset the insn
// changed while its register was used outside an address is disabled, the
// notes are eliminated when anything changed, and whether it did is
// returned.
static int finish_insn_elimination(rtx insn, int changed) {
  for (elimination_entry &e : elimination_table) {
    // With both the register's value and the changed target in one insn, as when the register is
    // pushed, it is unclear which offset applies to the value. The entry is given up.
    if (e.last_offset != e.current_offset && e.used_outside_mem) disable_entry(e);
    e.used_outside_mem = 0;
    // A moved offset counts as a change even if no operand was rewritten. The insn is then flagged
    // for elimination, and perform_insn_reloads visits it and moves its own offsets in step.
    if (e.last_offset != e.current_offset) changed = 1;
  }
  if (changed && insn_reg_notes(insn))
    insn_reg_notes(insn) = eliminate_regs(insn_reg_notes(insn), VOID, insn_reg_notes(insn));
  return changed;
}

// With replace 0 this tries the elimination on a copy of the pattern, while the caller restores
// the insn; with replace 1 it changes the insn for good. Both must follow the offsets alike, as
// the second pass relies on decisions of the first. The result is nonzero when the pattern or the
// offsets changed.
int eliminate_regs_in_insn(rtx insn, int replace) {
  int icode = recognize_insn_cached(insn);
  rtx old_body = insn_pattern(insn);
  bool is_asm = count_asm_operands(old_body) >= 0;
  int changed = 0;
  if (!is_asm && icode < 0) {
    rtx_code c = code_of(old_body);
    if (c == USE || c == CLOBBER || c == ADDR_VEC || c == ADDR_DIFF_VEC || c == ASM_INPUT) return 0;
    report_internal_abort("reload1.c", 2900, "eliminate_regs_in_insn");
  }
  int reach = elimination_reach(old_body);
  if (!reach && offsets_committed()) {
    // Nothing in the pattern is eliminated, moves an offset or disables
    // an entry: only the per-insn flags are reset, as below.
    for (elimination_entry &e : elimination_table) e.used_outside_mem = 0;
    return 0;
  }
  if (!(reach & ELIMINATION_SOURCE)) {
    // No operand changes (eliminate_regs answers each as it is, the two
    // shortcuts below need a source register, and no entry's source is
    // there to be disabled): what remains of the general path is the
    // effects on the offsets and the entries' flags.  The recogniser's
    // cache is left as the extraction there would leave it.
    recog_operands.insn = nullptr;
    chosen_alternative = -1;
    elimination_effects(old_body, VOID);
    return finish_insn_elimination(insn, changed);
  }
  rtx old_set = insn_single_set(insn);

  if (old_set && code_of(set_dest(old_set)) == REG && hard_regno_p(reg_number(set_dest(old_set)))) {
    // The insn sets a register that is being eliminated. Apart from the frame pointer restore
    // after a nonlocal goto, its result has no reader, so the real pass deletes it, and the trial
    // pass only reports a change so that the real pass will come here.
    if (elimination_entry *e = usable_entry_from(set_dest(old_set))) {
      if (e->from_reg == frame_pointer_regnum && e->to_reg == hard_frame_pointer_regnum &&
          rebase_frame_pointer_restore(insn, *e, replace)) {
        changed = 1;
      } else if (replace) {
        kill_dead_insn(insn);
        return 1;
      } else {
        changed = 1;
      }
      if (changed && insn_reg_notes(insn))
        insn_reg_notes(insn) = eliminate_regs(insn_reg_notes(insn), VOID, insn_reg_notes(insn));
      return changed;
    }
  }

  // The shortcut rewrites the one SET alone: a pattern with another SET
  // (an add that also sets the flags from the same sum, whose single set is
  // the add when the flags are unused) would keep the eliminated register
  // in its other half.
  if (old_set && code_of(set_dest(old_set)) == REG && code_of(set_src(old_set)) == PLUS &&
      code_of(rtx_op(set_src(old_set), 0)) == REG && code_of(rtx_op(set_src(old_set), 1)) == CONST_INT &&
      hard_regno_p(reg_number(rtx_op(set_src(old_set), 0))) && only_clobbers_beside(old_body, old_set)) {
    if (elimination_entry *e = usable_entry_from(rtx_op(set_src(old_set), 0))) {
      // Example: reg = fp + 4 with offset 8 becomes reg = sp + 12. If constant and offset cancel,
      // the insn becomes a plain copy. That is another pattern, perhaps with clobbers of its own,
      // so it has to be recognised again.
      int32_t offset = offset_plus(int_value(rtx_op(set_src(old_set), 1)), e->current_offset);
      own_pattern(insn, replace);
      old_set = insn_single_set(insn);
      if (offset == 0) {
        insn_pattern(insn) = gen_rtx_fmt_ee(SET, VOID, set_dest(old_set), e->to_reg_rtx);
        int clobbers = 0;
        insn_icode(insn) = recognize_insn_pattern(insn_pattern(insn), insn, &clobbers);
        if (clobbers) {
          rtvec v = new_rtvec(clobbers + 1);
          rtvec_elt(v, 0) = insn_pattern(insn);
          insn_pattern(insn) = gen_rtx_fmt_E(PARALLEL, VOID, v);
          add_clobbers(insn_pattern(insn), insn_icode(insn));
        }
        if (insn_icode(insn) < 0) report_internal_abort("reload1.c", 3010, "eliminate_regs_in_insn");
      } else {
        rtx_op(set_src(old_set), 0) = e->to_reg_rtx;
        rtx_op(set_src(old_set), 1) = gen_rtx_CONST_INT(VOID, offset);
      }
      if (insn_reg_notes(insn)) insn_reg_notes(insn) = eliminate_regs(insn_reg_notes(insn), VOID, insn_reg_notes(insn));
      return 1;
    }
  }

  // This has to run on the unmodified pattern, where the source registers are still in place to be
  // noticed.
  elimination_effects(old_body, VOID);
  extract_insn(insn);
  recog_operand_data &r = recog_operands;
  rtx substed[max_recog_operands], original[max_recog_operands];
  bool eliminable[max_recog_operands];
  for (int i = 0; i < r.n_operands; i++) {
    original[i] = substed[i] = r.operand[i];
    eliminable[i] = is_asm || insn_pattern_table[icode].operand_rows[i].eliminable;
    if (!eliminable[i]) continue;
    // Storing into the source register through an output operand makes the register's value differ
    // from target plus offset, so its entries are disabled before the operand is rewritten.
    if (r.operand_type[i] != OP_IN && code_of(original[i]) == REG)
      for (elimination_entry &e : elimination_table)
        if (e.from_reg_rtx == original[i] && e.usable) disable_entry(e);
    substed[i] = eliminate_regs(r.operand[i], VOID, replace ? insn : nullptr);
    if (substed[i] != original[i]) changed = 1;
    *r.operand_loc[i] = nullptr;
    if (r.operand_type[i] != OP_IN && code_of(original[i]) == REG && code_of(substed[i]) == MEM && replace)
      emit_insn_after(gen_rtx_fmt_e(CLOBBER, VOID, original[i]), insn);
  }
  // Duplicates are emptied along with their operands, so the search below meets only the fixed
  // parts of the pattern. Afterwards operands and duplicates both get the rewritten value.
  for (int d = 0; d < r.n_dups; d++) *r.dup_loc[d] = *r.operand_loc[r.dup_num[d]];
  forbid_leftover_sources(old_body);
  for (int i = 0; i < r.n_operands; i++) *r.operand_loc[i] = substed[i];
  for (int d = 0; d < r.n_dups; d++) *r.dup_loc[d] = substed[r.dup_num[d]];

  if (changed) {
    // At this point old_body contains the new operands. The trial pass copies it into the insn and
    // then writes the original operands back through the same locations further down, so old_body
    // is whole again.
    rtx new_body = replace ? old_body : copy_insn(old_body);
    if (!replace && insn_reg_notes(insn)) insn_reg_notes(insn) = copy_insn_1(insn_reg_notes(insn));
    insn_pattern(insn) = new_body;
    // The insn is recognised again when the replacement may have changed its kind: a copied
    // register that became a sum, a MEM that is not a plain operand, or an addition. A register
    // copy, for example, turns into an addition when its source becomes sp + 12.
    if (!is_asm && old_set &&
        ((code_of(set_src(old_set)) == REG && (code_of(new_body) != SET || code_of(set_src(new_body)) != REG)) ||
         (code_of(set_src(old_set)) == MEM && set_src(old_set) != r.operand[1]) ||
         (code_of(set_dest(old_set)) == MEM && set_dest(old_set) != r.operand[0]) ||
         code_of(set_src(old_set)) == PLUS)) {
      size_t uid = size_t(insn_uid(insn));
      bool known = uid < eliminated_icode.size() && eliminated_icode[uid] != -2;
      // The real pass takes the code found by the trial pass. A code too big for the table was
      // left as -2 and is looked up again.
      int new_icode = replace && known ? eliminated_icode[uid] : recognize_insn_pattern(insn_pattern(insn), insn, nullptr);
      if (!replace && uid < eliminated_icode.size() && new_icode <= INT16_MAX)
        eliminated_icode[uid] = int16_t(new_icode);
      // If the new form is not recognised the old code stays, and find_reloads works from its
      // operands.
      insn_icode(insn) = new_icode >= 0 ? new_icode : icode;
    }
  }
  if (!replace) {
    for (int i = 0; i < r.n_operands; i++) *r.operand_loc[i] = original[i];
    for (int d = 0; d < r.n_dups; d++) *r.dup_loc[d] = original[r.dup_num[d]];
  }
  return finish_insn_elimination(insn, changed);
}

void recheck_eliminations(hard_reg_set *to_spill) {
  bool previous = need_frame_pointer;
  for (elimination_entry &e : elimination_table)
    if (e.to_reg == stack_pointer_regnum && need_frame_pointer) e.usable = 0;
  // Assumes that the frame pointer is needed and withdraws this when a usable entry still takes it
  // to something other than the hard frame pointer. If the need is new, the hard frame pointer has
  // to be spilled as well.
  need_frame_pointer = 1;
  for (elimination_entry &e : elimination_table) {
    if (e.usable && e.from_reg == frame_pointer_regnum && e.to_reg != hard_frame_pointer_regnum) need_frame_pointer = 0;
    // was_usable catches the change from usable to not, so each entry is reported and subtracted
    // from the count once.
    if (!e.usable && e.was_usable) {
      e.was_usable = 0;
      hard_reg_set_add(*to_spill, e.from_reg);
      eliminable_count--;
    }
  }
  if (need_frame_pointer && !previous) hard_reg_set_add(*to_spill, hard_frame_pointer_regnum);
}

// A check after emission: the target must still give the offsets from which the insns were
// rewritten. If the set of saved registers or the frame had changed in between, the addresses
// would be wrong.
void verify_initial_elim_offsets() {
  for (const elimination_entry &e : elimination_table)
    if (ix86_initial_elimination_offset(e.from_reg, e.to_reg) != e.start_offset)
      report_internal_abort("reload1.c", 3420, "verify_initial_elim_offsets");
}

// ---------------------------------------------------------------------
// Spill registers and pseudo homes.

void compute_use_by_pseudos(hard_reg_set *to, bitmap_head *from) {
  bitmap_for_each_bit(from, [to](int regno) {
    if (hard_regno_p(regno)) return;
    int r = renumbered(regno);
    if (r < 0) {
      if (!reload_done) report_internal_abort("reload1.c", 3760, "compute_use_by_pseudos");
      return;
    }
    *to |= hard_reg_range(r, nregs(r, pseudo_mode(regno)));
  });
}

void mark_pseudo_home_live(int regno) {
  int r = renumbered(regno);
  if (r < 0) return;
  for (int k = r, end = r + nregs(r, pseudo_mode(regno)); k < end && k < hard_reg_limit; k++) hard_reg_ever_live[k] = 1;
}

// Marks the pseudos that occupy the register; finish_spills does the moving. A permanent spill
// also bars the register from reloads and retried allocations and marks it as used by the
// function.
void spill_hard_register(int regno, int permanent) {
  if (permanent) {
    hard_reg_set_add(spill_forbidden_global, regno);
    hard_reg_ever_live[regno] = 1;
  }
  for (int i = first_pseudo_register, count = register_limit(); i < count; i++) {
    int r = renumbered(i);
    // Tests whether the register lies inside the pseudo's group: a DI pseudo starting in register
    // 0 covers 0 and 1, so spilling register 1 throws it out, since 0 <= 1 and 0 + 2 > 1.
    if (r >= 0 && r <= regno && r + nregs(r, pseudo_mode(i)) > regno) bitmap_add_bit(spilled_pseudo_set, i);
  }
}

// Brings the rtl in line with the present assignment of pseudo i and gives it a stack slot if it
// has neither a hard register nor an equivalent. from_reg is the hard register it has just lost,
// or -1 if there was none.
void assign_pseudo_home(int i, int from_reg) {
  rtx reg = regno_reg_rtx(i);
  if (!reg || code_of(reg) != REG) return;
  // The shared REG rtx is renumbered in place. Insns thus refer to the hard register at once, and
  // a pseudo that lost its register gets its own number back and can be recognised as homeless.
  reg_number(reg) = renumbered(i) >= 0 ? renumbered(i) : i;
  if (renumbered(i) >= 0 || info(i).ref_count <= 0 || equiv_constant(i) || equiv_memory(i)) return;
  machine_mode mode = mode_of(reg);
  unsigned inherent = mode_size(mode);
  // Example: an HI pseudo also referred to as SI has an inherent size of 2 and a total of 4.
  // Without the wider slot the SI reference would touch the neighbouring bytes.
  unsigned total = std::max(inherent, pseudo_max_ref_width ? pseudo_max_ref_width[i] : 0u);
  int alignment = inherent == total ? 0 : -1;
  rtx x;
  // A pseudo that never had a hard register gets a slot of its own with a new alias set, because
  // nothing is known about which other pseudos it is live with.
  if (from_reg == -1) {
    x = allocate_frame_slot(mode, int32_t(total), alignment);
    if (!x) return;
    set_unchanging_flag(x, unchanging_flag(reg));
    set_mem_alias_set(x, new_alias_set());
  } else if (spill_slot_of_reg[from_reg] && unsigned(spill_slot_width_of_reg[from_reg]) >= total &&
             mode_size(mode_of(spill_slot_of_reg[from_reg])) >= inherent) {
    x = spill_slot_of_reg[from_reg];
  } else {
    machine_mode slot_mode = mode;
    // The old slot is too small. The new one takes the larger mode and width of both and keeps the
    // alias set of the old, so references to either are still treated as possibly the same memory.
    rtx old = spill_slot_of_reg[from_reg];
    if (old) {
      if (mode_size(mode_of(old)) > inherent) slot_mode = mode_of(old);
      if (unsigned(spill_slot_width_of_reg[from_reg]) > total) total = unsigned(spill_slot_width_of_reg[from_reg]);
    }
    x = allocate_frame_slot(slot_mode, int32_t(total), alignment);
    if (!x) return;
    set_mem_alias_set(x, old ? mem_alias_set(old) : new_alias_set());
    spill_slot_of_reg[from_reg] = x;
    spill_slot_width_of_reg[from_reg] = int(total);
  }
  x = offset_mem_address(x, mode, 0, false, true);
  if (current_emit_status->reg_decl && i < current_emit_status->reg_array_length) {
    tree decl = current_emit_status->reg_decl[i];
    if (decl && decl_rtl(decl) && code_of(decl_rtl(decl)) == REG && reg_number(decl_rtl(decl)) == i) {
      // The slot rtx is shared by later pseudos from the same register. It is copied before the
      // variable is attached, or those would be described as this variable too.
      if (from_reg != -1 && spill_slot_of_reg[from_reg] == x) x = copy_rtx(x);
      set_mem_expr(x, decl);
    }
  }
  pseudo_equiv_memory[i] = x;
}

namespace {
void count_pseudo(int regno) {
  if (bitmap_test_bit(counted_pseudo_set, regno) || bitmap_test_bit(spilled_pseudo_set, regno)) return;
  bitmap_add_bit(counted_pseudo_set, regno);
  int r = renumbered(regno);
  if (r < 0) report_internal_abort("reload1.c", 1640, "count_pseudo");
  int freq = info(regno).ref_frequency;
  // Example: a DI pseudo of frequency 10 in registers 2 and 3 adds 10 to the first-cost of 2 and
  // to the plain cost of both 2 and 3.
  hard_reg_first_spill_cost[r] += freq;
  for (int k = nregs(r, pseudo_mode(regno)) - 1; k >= 0; k--) hard_reg_spill_cost[r + k] += freq;
}

void discount_spilled_pseudo(int spilled, int spilled_count, int regno) {
  int r = renumbered(regno);
  if (r < 0) return;
  int n = nregs(r, pseudo_mode(regno));
  // Skips a pseudo already marked and one that does not overlap the group taken. With the group at
  // 2 and length 1, a pseudo in 3 stays and one covering 1 and 2 goes.
  if (bitmap_test_bit(spilled_pseudo_set, regno) || spilled + spilled_count <= r || r + n <= spilled) return;
  bitmap_add_bit(spilled_pseudo_set, regno);
  int freq = info(regno).ref_frequency;
  hard_reg_first_spill_cost[r] -= freq;
  for (int k = n - 1; k >= 0; k--) hard_reg_spill_cost[r + k] -= freq;
}

void rank_spill_candidates(insn_chain_record *chain) {
  // Fixed registers and hard registers that are explicitly live at the insn cannot be spilled at
  // any price; those held by pseudos can, at the cost computed here.
  spill_forbidden_insn = fixed_set | hard_regs_of(chain->live_through_set) | hard_regs_of(chain->dies_or_set);
  std::memset(hard_reg_spill_cost, 0, sizeof hard_reg_spill_cost);
  std::memset(hard_reg_first_spill_cost, 0, sizeof hard_reg_first_spill_cost);
  bitmap_make_empty(counted_pseudo_set);
  each_pseudo_of(chain->live_through_set, count_pseudo);
  each_pseudo_of(chain->dies_or_set, count_pseudo);
  bitmap_make_empty(counted_pseudo_set);
}

// The hardest reloads come first: required before optional, classes with a single register before
// larger ones, big groups before small ones. The last comparisons only make the order total, so
// that std::sort gives the same result each time.
bool reload_priority_less(int a, int b) {
  const reload_record &x = reload_table[a], &y = reload_table[b];
  if (reload_optional_p(x) != reload_optional_p(y)) return !reload_optional_p(x);
  bool sx = class_size[x.reg_class] == 1, sy = class_size[y.reg_class] == 1;
  if (sx != sy) return sx;
  if (x.reg_count != y.reg_count) return x.reg_count > y.reg_count;
  if (x.reg_class != y.reg_class) return x.reg_class < y.reg_class;
  return a < b;
}

// Picks the cheapest hard register group for one reload, counting the use frequency of the pseudos
// it would throw out, and marks these as spilled. The reloads earlier in the sort order already
// have their registers, and one is avoided only if the two reloads overlap in time.
bool find_reg(insn_chain_record *chain, int position) {
  int rnum = reload_sort_order[position];
  reload_record &rl = reload_table[rnum];
  hard_reg_set not_usable = spill_forbidden_insn | spill_forbidden_global | (all_hard_regs & ~class_contents[rl.reg_class]);
  hard_reg_set used_by_other = 0;
  for (int k = 0; k < position; k++) {
    int other = reload_sort_order[k];
    if (reload_table[other].reg_number >= 0 && reloads_conflict(other, rnum))
      used_by_other |= hard_reg_range(reload_table[other].reg_number, reload_table[other].reg_count);
  }
  int64_t best_cost = INT64_MAX;
  int best_reg = -1;
  for (int i = 0; i < hard_reg_limit; i++) {
    if (hard_reg_set_test(not_usable, i) || hard_reg_set_test(used_by_other, i) || !hard_reg_mode_valid_p(i, rl.reg_mode))
      continue;
    int64_t cost = hard_reg_spill_cost[i];
    int count = nregs(i, rl.reg_mode);
    bool ok = true;
    for (int j = 1; j < count; j++) {
      if (i + j >= hard_reg_limit) {
        ok = false;
        break;
      }
      // Pseudos that start in register i or reach into it are in its plain cost already. For the
      // further registers of the group only the pseudos that start there are added, so one
      // covering two registers is not charged twice.
      cost += hard_reg_first_spill_cost[i + j];
      if (hard_reg_set_test(not_usable, i + j) || hard_reg_set_test(used_by_other, i + j)) ok = false;
    }
    if (!ok) continue;
    // A slight preference for the register that already is the input or output, which may save a
    // move. It only decides between otherwise equal costs, as frequencies are whole numbers.
    if (rl.reload_in && code_of(rl.reload_in) == REG && reg_number(rl.reload_in) == i) cost--;
    if (rl.reload_out && code_of(rl.reload_out) == REG && reg_number(rl.reload_out) == i) cost--;
    if (cost < best_cost || (cost == best_cost && best_reg >= 0 && allocation_rank[i] < allocation_rank[best_reg])) {
      best_reg = i;
      best_cost = cost;
    }
  }
  if (best_reg < 0) return false;
  if (pass_dump_stream) std::fprintf(pass_dump_stream, "Using reg %d for reload %d\n", best_reg, rnum);
  rl.reg_count = nregs(best_reg, rl.reg_mode);
  rl.reg_number = best_reg;
  int count = rl.reg_count;
  auto discount = [&](bitmap set) {
    bitmap_for_each_bit(set, [&](int r) {
      if (!hard_regno_p(r)) discount_spilled_pseudo(best_reg, count, r);
    });
  };
  discount(chain->live_through_set);
  discount(chain->dies_or_set);
  for (int k = 0; k < count; k++) {
    // After the discounts, no unspilled pseudo may be left in the chosen group. A remaining cost
    // would mean that a pseudo and a reload share a register.
    if (hard_reg_spill_cost[best_reg + k] || hard_reg_first_spill_cost[best_reg + k])
      report_internal_abort("reload1.c", 1780, "find_reg");
    hard_reg_set_add(insn_spill_regs, best_reg + k);
  }
  return true;
}
}  // namespace

// For an asm the constraints of the user may be impossible, so an error is reported and
// compilation goes on to find others. For any other insn it is an internal failure that ends the
// compiler.
void spill_failure(rtx insn, int reg_class) {
  if (count_asm_operands(insn_pattern(insn)) >= 0) {
    error_at_asm_insn(insn, "can't find a register in class `%s' while reloading `asm'", reg_class_names[reg_class]);
    return;
  }
  diag_error("unable to find a register to spill in class `%s'", reg_class_names[reg_class]);
  fatal_insn_dump("this is the insn:", insn, "reload1.c", 1840, "spill_failure");
}

void find_insn_reload_regs(insn_chain_record *chain) {
  for (int i = 0; i < reloads_of(chain).saved_reload_count; i++) {
    reload_record &rl = reloads_of(chain).saved_reloads[i];
    // A reload whose register was fixed by find_reloads keeps it; -1 marks those that still need a
    // choice.
    if (rl.reload_reg_rtx) {
      rl.reg_number = reg_number(rl.reload_reg_rtx);
      rl.reg_count = nregs(rl.reg_number, mode_of(rl.reload_reg_rtx));
    } else {
      rl.reg_number = -1;
    }
    reload_sort_order[i] = i;
  }
  // find_reg and reloads_conflict read the global table, so the saved reloads are brought back
  // into it and copied out again with the registers filled in.
  reload_count = reloads_of(chain).saved_reload_count;
  std::memcpy(static_cast<void *>(reload_table), reloads_of(chain).saved_reloads, size_t(reload_count) * sizeof(reload_record));
  insn_spill_regs = 0;
  if (pass_dump_stream) std::fprintf(pass_dump_stream, "Spilling for insn %d.\n", insn_uid(chain->insn));
  std::sort(reload_sort_order, reload_sort_order + reload_count, reload_priority_less);
  rank_spill_candidates(chain);
  for (int i = 0; i < reload_count; i++) {
    int r = reload_sort_order[i];
    reload_record &rl = reload_table[r];
    if ((rl.reload_out || rl.reload_in || reload_secondary_p(rl)) && !reload_optional_p(rl) && rl.reg_number == -1 &&
        !find_reg(chain, i)) {
      spill_failure(chain->insn, rl.reg_class);
      // Returning here leaves the saved reloads without registers. That does no harm, since the
      // loop in reload stops as soon as the flag is set.
      reload_failed = 1;
      return;
    }
  }
  reloads_of(chain).spill_regs = insn_spill_regs;
  spill_regs_used |= insn_spill_regs;
  std::memcpy(static_cast<void *>(reloads_of(chain).saved_reloads), reload_table, size_t(reload_count) * sizeof(reload_record));
}

void select_all_reload_regs() {
  for (insn_chain_record *chain = needs_reload_chains; chain; chain = reloads_of(chain).next_needing_reload)
    find_insn_reload_regs(chain);
}

// Carries out the spills collected in a round: rebuilds the list of spill registers, takes
// registers away from the marked pseudos, lets global allocation try again, and updates live sets
// and homes. Returns 1 if the next round could see something different.
int finish_spills(int global) {
  int changed = 0;
  spill_reg_count = 0;
  for (int i = 0; i < hard_reg_limit; i++)
    if (hard_reg_set_test(spill_regs_used, i)) {
      spill_reg_index[i] = static_cast<int16_t>(spill_reg_count);
      spill_reg_list[spill_reg_count++] = static_cast<int16_t>(i);
      // A register used for the first time may have to be saved in the prologue, which shifts the
      // elimination offsets. Without eliminations that does not matter.
      if (eliminable_count && !hard_reg_ever_live[i]) changed = 1;
      hard_reg_ever_live[i] = 1;
    } else {
      spill_reg_index[i] = -1;
    }
  bitmap_for_each_bit(spilled_pseudo_set, [&](int i) {
    if (hard_regno_p(i)) return;
    if (renumbered(i) < 0) report_internal_abort("reload1.c", 3690, "finish_spills");
    hard_reg_set_add(pseudo_tried_set[i], renumbered(i));
    pseudo_hard_reg[i] = -1;
    changed = 1;
  });
  int count = register_limit();
  if (global) {
    // A pseudo may not be put into a register that serves a reload of an insn across which it is
    // live. The sets are built from the reload registers just chosen.
    std::memset(pseudo_forbidden_set, 0, size_t(count) * sizeof(hard_reg_set));
    for (insn_chain_record *c = needs_reload_chains; c; c = reloads_of(c).next_needing_reload) {
      auto forbid = [c](int r) {
        if (!hard_regno_p(r)) pseudo_forbidden_set[r] |= reloads_of(c).spill_regs;
      };
      bitmap_for_each_bit(c->live_through_set, forbid);
      bitmap_for_each_bit(c->dies_or_set, forbid);
    }
    // The pseudos that differ from their previous register are the ones spilled just now. One that
    // finds a new register leaves the spilled set and so remains in the live sets below; the
    // others live on the stack from now on.
    for (int i = first_pseudo_register; i < count; i++)
      if (pseudo_previous_hard_reg[i] != renumbered(i)) {
        retry_global_allocation(i, spill_forbidden_global | pseudo_forbidden_set[i] | pseudo_tried_set[i]);
        if (renumbered(i) >= 0) bitmap_remove_bit(spilled_pseudo_set, i);
      }
  }
  // Removing no pseudo leaves every set as it is.
  bool any_spilled = spilled_pseudo_set->first != nullptr;
  for (insn_chain_record *c = insn_chain_head; c; c = c->next) {
    if (any_spilled) {
      bitmap_operation(c->live_through_set, c->live_through_set, spilled_pseudo_set, bitmap_op_and_not);
      bitmap_operation(c->dies_or_set, c->dies_or_set, spilled_pseudo_set, bitmap_op_and_not);
    }
    if (c->flags & CHAIN_NEEDS_RELOAD) {
      hard_reg_set used = hard_regs_of(c->live_through_set) | hard_regs_of(c->dies_or_set);
      hard_reg_set old = reloads_of(c).spill_regs;
      compute_use_by_pseudos(&used, c->live_through_set);
      compute_use_by_pseudos(&used, c->dies_or_set);
      // Each insn with reloads may now use any spill register not occupied at it, not just those
      // chosen for it, which gives choose_reload_regs more room for inheritance. The registers
      // picked earlier must still be among them.
      reloads_of(c).spill_regs = spill_regs_used & ~used;
      if (!hard_reg_subset_p(old, reloads_of(c).spill_regs)) report_internal_abort("reload1.c", 3740, "finish_spills");
    }
  }
  for (int i = first_pseudo_register; i < count; i++) {
    int regno = renumbered(i);
    if (pseudo_previous_hard_reg[i] == regno) continue;
    // The home is assigned with the register the pseudo came from, which selects the slot to
    // share, and only then is the new assignment recorded as the previous one.
    assign_pseudo_home(i, pseudo_previous_hard_reg[i]);
    pseudo_previous_hard_reg[i] = static_cast<int16_t>(regno);
    if (pass_dump_stream) {
      if (regno == -1)
        std::fprintf(pass_dump_stream, " Register %d now on stack.\n\n", i);
      else
        std::fprintf(pass_dump_stream, " Register %d now in %d.\n\n", i, regno);
    }
  }
  return changed;
}

// ---------------------------------------------------------------------
// Reload register use sets.

namespace {
// For the insn being reloaded, which hard registers are taken by reloads of each kind, kept per
// operand where the kind belongs to one. The kinds stand for points in time around the insn, so
// one register can serve two reloads that do not overlap.
hard_reg_set used_in_input[max_recog_operands], used_in_output[max_recog_operands];
hard_reg_set used_in_input_address[max_recog_operands], used_in_inpaddr_address[max_recog_operands];
hard_reg_set used_in_output_address[max_recog_operands], used_in_outaddr_address[max_recog_operands];
hard_reg_set used_in_operand_address, used_in_opaddr_addr, used_in_insn, used_in_other, used_in_other_address;
// The registers no reload of this insn may have, the union of those given out, those that hold an
// inherited value, and those occupied by what is live at the insn. The union is not reduced when a
// register is released.
hard_reg_set regs_unavailable_for_reload, regs_used_by_reloads, regs_kept_for_inheritance, regs_of_insn_pseudos;

hard_reg_set *use_set_of(int opnum, reload_kind kind) {
  switch (kind) {
    case RELOAD_OTHER: return &used_in_other;
    case RELOAD_FOR_INPUT_ADDRESS: return &used_in_input_address[opnum];
    case RELOAD_FOR_INPADDR_ADDRESS: return &used_in_inpaddr_address[opnum];
    case RELOAD_FOR_OUTPUT_ADDRESS: return &used_in_output_address[opnum];
    case RELOAD_FOR_OUTADDR_ADDRESS: return &used_in_outaddr_address[opnum];
    case RELOAD_FOR_OPERAND_ADDRESS: return &used_in_operand_address;
    case RELOAD_FOR_OPADDR_ADDR: return &used_in_opaddr_addr;
    case RELOAD_FOR_OTHER_ADDRESS: return &used_in_other_address;
    case RELOAD_FOR_INPUT: return &used_in_input[opnum];
    case RELOAD_FOR_OUTPUT: return &used_in_output[opnum];
    case RELOAD_FOR_INSN: return &used_in_insn;
    default: report_internal_abort("reload1.c", 4220, "note_reload_reg_in_use");
  }
}

// The union of a per-operand set over operands [from, to).
hard_reg_set operand_sets(const hard_reg_set *sets, int from, int to) {
  // The upper bound is excluded, so a range such as (0, opnum) means the operands before this one
  // and (opnum + 1, n) those after it.
  hard_reg_set u = 0;
  for (int i = from; i < to; i++) u |= sets[i];
  return u;
}
}  // namespace

void note_reload_reg_in_use(int regno, int opnum, reload_kind kind, machine_mode mode) {
  hard_reg_set regs = hard_reg_range(regno, nregs(regno, mode));
  *use_set_of(opnum, kind) |= regs;
  regs_used_by_reloads |= regs;
}

// Gives a register group back, except for the parts that another reload of the same kind still
// holds. The reload being released must already have lost its reload_reg_rtx, or it would find
// itself in the table and free nothing.
void clear_reload_reg_in_use(int regno, int opnum, reload_kind kind, machine_mode mode) {
  if (kind > RELOAD_FOR_OTHER_ADDRESS) report_internal_abort("reload1.c", 4300, "clear_reload_reg_in_use");
  int start = regno, end = regno + nregs(regno, mode);
  // Just these kinds are checked against other holders: the first two within the same operand, the
  // other two over the whole insn.
  bool consult_operand = kind == RELOAD_FOR_INPADDR_ADDRESS || kind == RELOAD_FOR_OUTADDR_ADDRESS;
  bool consult_all = kind == RELOAD_FOR_OPADDR_ADDR || kind == RELOAD_FOR_OTHER_ADDRESS;
  if (consult_operand || consult_all)
    for (int i = reload_count - 1; i >= 0; i--) {
      const reload_record &r = reload_table[i];
      if (r.kind != kind || (consult_operand && r.opnum != opnum) || !r.reload_reg_rtx) continue;
      int cs = reg_number(r.reload_reg_rtx), ce = cs + nregs(cs, r.reg_mode);
      // Trims the range from either end. Releasing registers 2 and 3 while another reload holds 3
      // leaves start at 2 and lowers end to 3, so only register 2 is freed.
      if (cs <= start && start < ce) start = ce;
      if (start < cs && cs < end) end = cs;
    }
  if (start < end) *use_set_of(opnum, kind) &= ~hard_reg_range(start, end - start);
}

// Tells whether a register is unused over the time in which a reload of this kind needs it. The
// answers follow the order in which emit_reload_insns places the sequences: per operand, address
// of the address, address, input; then the operand addresses, the insn, and the outputs.
int reload_reg_free_p(int regno, int opnum, reload_kind kind) {
  if (hard_reg_set_test(regs_unavailable_for_reload, regno) || hard_reg_set_test(used_in_other, regno)) return 0;
  int n = reload_operand_count;
  auto in = [regno](hard_reg_set s) { return hard_reg_set_test(s, regno); };
  switch (kind) {
    case RELOAD_OTHER:
      return !in(used_in_other_address | used_in_operand_address | used_in_insn |
                 operand_sets(used_in_input_address, 0, n) | operand_sets(used_in_inpaddr_address, 0, n) |
                 operand_sets(used_in_output_address, 0, n) | operand_sets(used_in_outaddr_address, 0, n) |
                 operand_sets(used_in_input, 0, n) | operand_sets(used_in_output, 0, n));
    case RELOAD_FOR_INPUT:
      // An input stays in its register up to the insn. It therefore clashes with the address
      // reloads of later operands, which are loaded after it, but can reuse a register that served
      // an address of its own or an earlier operand.
      return !in(used_in_insn | used_in_operand_address | used_in_opaddr_addr | operand_sets(used_in_input, 0, n) |
                 operand_sets(used_in_input_address, opnum + 1, n) | operand_sets(used_in_inpaddr_address, opnum + 1, n));
    case RELOAD_FOR_INPUT_ADDRESS:
      // An address is done with once its own input is loaded, so only the inputs of earlier
      // operands, already waiting in their registers, are in the way.
      return !in(used_in_input_address[opnum] | used_in_inpaddr_address[opnum] | operand_sets(used_in_input, 0, opnum));
    case RELOAD_FOR_INPADDR_ADDRESS:
      return !in(used_in_inpaddr_address[opnum] | operand_sets(used_in_input, 0, opnum));
    case RELOAD_FOR_OUTPUT_ADDRESS:
      // Outputs of lower operands are stored later. While the address for this output is being
      // loaded, the values of operands 0 to opnum are still waiting in their registers and must
      // not be overwritten.
      return !in(used_in_output_address[opnum] | operand_sets(used_in_output, 0, opnum + 1));
    case RELOAD_FOR_OUTADDR_ADDRESS:
      return !in(used_in_outaddr_address[opnum] | operand_sets(used_in_output, 0, opnum + 1));
    case RELOAD_FOR_OPERAND_ADDRESS:
      return !in(operand_sets(used_in_input, 0, n) | used_in_insn | used_in_operand_address);
    case RELOAD_FOR_OPADDR_ADDR:
      return !in(operand_sets(used_in_input, 0, n) | used_in_opaddr_addr);
    case RELOAD_FOR_OUTPUT:
      return !in(used_in_insn | operand_sets(used_in_output, 0, n) | operand_sets(used_in_output_address, opnum, n) |
                 operand_sets(used_in_outaddr_address, opnum, n));
    case RELOAD_FOR_INSN:
      return !in(operand_sets(used_in_input, 0, n) | operand_sets(used_in_output, 0, n) | used_in_insn |
                 used_in_operand_address);
    case RELOAD_FOR_OTHER_ADDRESS:
      return !in(used_in_other_address);
    default:
      report_internal_abort("reload1.c", 4420, "reload_reg_free_p");
  }
}

// Tells whether the value a reload leaves in the register is still there after all reloads of the
// insn, so that a later insn may inherit it. Each case lists the sequences that are placed behind
// the given kind and could reuse the register.
int reload_reg_reaches_end_p(int regno, int opnum, reload_kind kind) {
  int n = reload_operand_count;
  auto in = [regno](hard_reg_set s) { return hard_reg_set_test(s, regno); };
  hard_reg_set outputs_all = operand_sets(used_in_output_address, 0, n) | operand_sets(used_in_outaddr_address, 0, n) |
                             operand_sets(used_in_output, 0, n);
  switch (kind) {
    case RELOAD_OTHER:
      return 1;
    case RELOAD_FOR_OTHER_ADDRESS:
      return !in(outputs_all | operand_sets(used_in_input_address, 0, n) | operand_sets(used_in_inpaddr_address, 0, n) |
                 operand_sets(used_in_input, 0, n) | used_in_operand_address | used_in_insn | used_in_other);
    case RELOAD_FOR_INPUT_ADDRESS:
    case RELOAD_FOR_INPADDR_ADDRESS:
      return !in(operand_sets(used_in_input, opnum, n) | operand_sets(used_in_input_address, opnum + 1, n) |
                 operand_sets(used_in_inpaddr_address, opnum + 1, n) | outputs_all | used_in_opaddr_addr |
                 used_in_operand_address | used_in_insn | used_in_other);
    case RELOAD_FOR_INPUT:
      return !in(operand_sets(used_in_input_address, opnum + 1, n) | operand_sets(used_in_inpaddr_address, opnum + 1, n) |
                 operand_sets(used_in_input, opnum + 1, n) | outputs_all | used_in_other);
    case RELOAD_FOR_OPERAND_ADDRESS:
      return !in(outputs_all | used_in_other);
    case RELOAD_FOR_OPADDR_ADDR:
      return !in(outputs_all | used_in_operand_address | used_in_insn | used_in_other);
    case RELOAD_FOR_INSN:
      return !in(operand_sets(used_in_output_address, 0, n) | operand_sets(used_in_outaddr_address, 0, n));
    case RELOAD_FOR_OUTPUT:
    case RELOAD_FOR_OUTPUT_ADDRESS:
    case RELOAD_FOR_OUTADDR_ADDRESS:
      // Because the output sequences of lower operands come later, only the address reloads of
      // operands below opnum can overwrite this register afterwards.
      return !in(operand_sets(used_in_output_address, 0, opnum) | operand_sets(used_in_outaddr_address, 0, opnum));
    default:
      report_internal_abort("reload1.c", 4520, "reload_reg_reaches_end_p");
  }
}

// The same timing for two given reloads, used in the needs pass before any register is marked.
// Example: the input of operand 0 conflicts with the address of operand 1, which is loaded while
// the input waits, but the address of operand 0 can share a register with the input of operand 0.
int reloads_conflict(int r1, int r2) {
  reload_kind k1 = reload_table[r1].kind, k2 = reload_table[r2].kind;
  int o1 = reload_table[r1].opnum, o2 = reload_table[r2].opnum;
  if (k2 == RELOAD_OTHER) return 1;
  switch (k1) {
    case RELOAD_FOR_INPUT:
      return k2 == RELOAD_FOR_INPUT || k2 == RELOAD_FOR_INSN || k2 == RELOAD_FOR_OPERAND_ADDRESS ||
             k2 == RELOAD_FOR_OPADDR_ADDR ||
             ((k2 == RELOAD_FOR_INPUT_ADDRESS || k2 == RELOAD_FOR_INPADDR_ADDRESS) && o2 > o1);
    case RELOAD_FOR_OUTPUT:
      return k2 == RELOAD_FOR_OUTPUT || k2 == RELOAD_FOR_INSN ||
             ((k2 == RELOAD_FOR_OUTPUT_ADDRESS || k2 == RELOAD_FOR_OUTADDR_ADDRESS) && o2 >= o1);
    case RELOAD_FOR_INSN:
      return k2 == RELOAD_FOR_INPUT || k2 == RELOAD_FOR_OUTPUT || k2 == RELOAD_FOR_INSN ||
             k2 == RELOAD_FOR_OPERAND_ADDRESS;
    case RELOAD_FOR_INPUT_ADDRESS:
      return (k2 == RELOAD_FOR_INPUT_ADDRESS && o2 == o1) || (k2 == RELOAD_FOR_INPUT && o2 < o1);
    case RELOAD_FOR_INPADDR_ADDRESS:
      return (k2 == RELOAD_FOR_INPADDR_ADDRESS && o2 == o1) || (k2 == RELOAD_FOR_INPUT && o2 < o1);
    case RELOAD_FOR_OUTPUT_ADDRESS:
      return (k2 == RELOAD_FOR_OUTPUT_ADDRESS && o2 == o1) || (k2 == RELOAD_FOR_OUTPUT && o2 <= o1);
    case RELOAD_FOR_OUTADDR_ADDRESS:
      return (k2 == RELOAD_FOR_OUTADDR_ADDRESS && o2 == o1) || (k2 == RELOAD_FOR_OUTPUT && o2 <= o1);
    case RELOAD_FOR_OPERAND_ADDRESS:
      return k2 == RELOAD_FOR_INPUT || k2 == RELOAD_FOR_INSN || k2 == RELOAD_FOR_OPERAND_ADDRESS;
    case RELOAD_FOR_OPADDR_ADDR:
      return k2 == RELOAD_FOR_INPUT || k2 == RELOAD_FOR_OPADDR_ADDR;
    case RELOAD_OTHER:
      return 1;
    case RELOAD_FOR_OTHER_ADDRESS:
      return k2 == RELOAD_FOR_OTHER_ADDRESS;
    default:
      report_internal_abort("reload1.c", 4610, "reloads_conflict");
  }
}

// ---------------------------------------------------------------------
// Reload register choice.

namespace {
bool reload_was_inherited[max_reloads];
// These tables describe the choice made for each reload of the current insn: whether its value was
// already in the register, which insn put it there, another register to copy the input from, and
// the hard register number or -1.
rtx reload_inherited_from_insn[max_reloads];
rtx reload_input_override[max_reloads];
int reload_hard_reg[max_reloads];
// Indexed by register number, the hard register that last held its value through a reload.
// Allocated by perform_insn_reloads, so it is null outside that pass and users test for it. An
// entry counts only if reloaded_contents and reloaded_valid agree with it.
rtx *last_reload_reg_of;
unsigned char *has_output_reload;
// The registers marked in has_output_reload since it was last cleared: an
// insn clears only these, not one byte per register of the function.
static std::vector<int> output_reload_marks;

static void clear_output_reload_marks() {
  for (int regno : output_reload_marks) has_output_reload[regno] = 0;
  output_reload_marks.clear();
}
// The hard registers that carry an output of the current insn. forget_overwritten_reloads passes
// them over, as what they hold is newer than the store it is looking at.
hard_reg_set output_reload_regs;
// The registers whose recorded contents still hold, those among them whose value is no longer
// needed, and those that died in the current insn. The last set joins the second only when the
// insn is done.
hard_reg_set reloaded_valid, reloaded_dead, reloaded_died;
rtx spill_reg_rtx_cache[53];
// For a hard register, the insn that stored its value and the pseudo stored into, so that the
// store can be deleted if the pseudo's later uses all inherit. The third table collects the stores
// of the current insn before they are recorded.
rtx last_store_insn_of_reg[53];
rtx last_store_target_of_reg[53];
rtx new_store_insn_of_reg[53];
// Per hard register: the register number whose value it holds and the
// insn that put it there, trusted while the register is in reloaded_valid.
int reloaded_contents[53];
rtx reloaded_insn[53];
// Whether the reloading of the function has recorded what a reload left
// in a register.  Until it has, reloaded_valid, last_store_insn_of_reg and
// last_reload_reg_of are all clear, and forgetting what a store overwrote
// has nothing to forget.
bool reload_contents_recorded;

// A unit starts with no reload inherited and no hard register known to
// hold a reloaded value.  (The choice of reload registers clears the
// first per insn and the reloading of a function the second; emitting the
// reloads of an insn reads both.)
void forget_reload_history() {
  std::memset(reload_was_inherited, 0, sizeof reload_was_inherited);
  std::memset(static_cast<void *>(reload_inherited_from_insn), 0, sizeof reload_inherited_from_insn);
  std::memset(static_cast<void *>(reload_input_override), 0, sizeof reload_input_override);
  for (int &r : reload_hard_reg) r = -1;
  reloaded_valid = reloaded_dead = reloaded_died = 0;
  std::memset(static_cast<void *>(last_store_insn_of_reg), 0, sizeof last_store_insn_of_reg);
  std::memset(static_cast<void *>(new_store_insn_of_reg), 0, sizeof new_store_insn_of_reg);
}

// Brings the insn back to the state before any register was chosen, so that a second attempt
// without inheritance is not influenced by the first. Registers fixed by find_reloads are restored
// from saved and marked as taken.
void reset_reload_reg_use(insn_chain_record *chain, const rtx *saved) {
  for (int i = 0; i < reload_count; i++) reload_table[i].reload_reg_rtx = saved[i];
  std::memset(reload_was_inherited, 0, sizeof reload_was_inherited);
  std::memset(static_cast<void *>(reload_inherited_from_insn), 0, sizeof reload_inherited_from_insn);
  std::memset(static_cast<void *>(reload_input_override), 0, sizeof reload_input_override);
  for (int i = 0; i < max_recog_operands; i++)
    used_in_input[i] = used_in_output[i] = used_in_input_address[i] = used_in_inpaddr_address[i] =
        used_in_output_address[i] = used_in_outaddr_address[i] = 0;
  used_in_operand_address = used_in_opaddr_addr = used_in_insn = used_in_other = used_in_other_address = 0;
  regs_used_by_reloads = regs_kept_for_inheritance = 0;
  regs_of_insn_pseudos = hard_regs_of(chain->live_through_set) | hard_regs_of(chain->dies_or_set);
  compute_use_by_pseudos(&regs_of_insn_pseudos, chain->live_through_set);
  compute_use_by_pseudos(&regs_of_insn_pseudos, chain->dies_or_set);
  // Whatever is not a spill register of this insn is barred, including registers occupied by
  // pseudos live at it.
  regs_unavailable_for_reload = all_hard_regs & ~reloads_of(chain).spill_regs;
  for (int i = 0; i < reload_count; i++) {
    const reload_record &r = reload_table[i];
    if (r.reload_reg_rtx) note_reload_reg_in_use(reg_number(r.reload_reg_rtx), r.opnum, r.kind, r.reg_mode);
  }
}

// Inheritance: the hard register into which the input of reload r was last
// reloaded, or from which it was last stored, may still hold it; then it
// becomes the reload register, or, where it cannot serve as one, the
// source of the input move.
void inherit_last_reload(int r, int group_size, int group_class) {
  reload_record &rl = reload_table[r];
  if (!rl.reload_in) return;
  int byte = 0, regno = -1;
  machine_mode mode = VOID;
  rtx in_reg = rl.reload_in_reg;
  // Finds the register whose value is wanted. The input may have been replaced by its memory home,
  // and then reload_in_reg still names the pseudo. For a SUBREG of a pseudo, byte selects the part
  // wanted.
  if (code_of(rl.reload_in) == REG) {
    regno = reg_number(rl.reload_in);
    mode = mode_of(rl.reload_in);
  } else if (in_reg && code_of(in_reg) == REG) {
    regno = reg_number(in_reg);
    mode = mode_of(in_reg);
  } else if (in_reg && code_of(in_reg) == SUBREG && code_of(subreg_inner(in_reg)) == REG) {
    byte = int(subreg_byte(in_reg));
    regno = reg_number(subreg_inner(in_reg));
    if (hard_regno_p(regno)) regno = subreg_regno(in_reg);
    mode = mode_of(in_reg);
  }
  if (regno < 0 || !last_reload_reg_of || regno >= register_limit() || !last_reload_reg_of[regno]) return;
  rtx last_reg = last_reload_reg_of[regno];
  int i = reg_number(last_reg);
  if (byte) i += subreg_regno_offset(i, mode_of(last_reg), unsigned(byte), mode);
  if (i < 0 || i >= hard_reg_limit) return;
  // The recorded register must cover the part asked for: HI at byte 2 needs (2 + 2) * 8 = 32 bits,
  // so it must have been loaded in at least SI.
  machine_mode need_mode = byte == 0 ? mode : smallest_mode_for_size(unsigned(mode_size(mode) + byte) * 8, mode_class_of(mode));
  int last_class = hard_reg_class(i);
  // First the looser question, whether the register can at least be the source of a copy: it still
  // holds the value, it is of the class or cheaper to copy from than memory, it is not wanted by a
  // register group, and it is free up to the copy. The const_int_0 passed as the output stands for
  // a copy only.
  if (!(mode_size(mode_of(last_reg)) >= mode_size(need_mode) && reloaded_contents[i] == regno &&
        hard_reg_set_test(reloaded_valid, i) && hard_reg_mode_valid_p(i, rl.reg_mode) &&
        (in_class(rl.reg_class, i) ||
         (ix86_register_move_cost(mode, last_class, rl.reg_class) < ix86_memory_move_cost(mode, rl.reg_class, 1) &&
          !ix86_secondary_memory_needed(last_class, rl.reg_class, mode, 0))) &&
        (rl.reg_count == group_size || !in_class(group_class, i)) &&
        regs_free_for_value(i, rl.reg_mode, rl.opnum, rl.kind, rl.reload_in, const_int_0, r, 1)))
    return;
  // A group needs every one of its registers to hold the value still.
  int nr = nregs(i, rl.reg_mode);
  for (int k = 1; k < nr; k++)
    if (i + k >= hard_reg_limit || reloaded_contents[i + k] != regno || !hard_reg_set_test(reloaded_valid, i + k)) return;
  if (mode_of(last_reg) != mode) last_reg = gen_rtx_REG(mode, i);
  bool bad_for_class = false;
  for (int k = 0; k < nr; k++) bad_for_class |= !in_class(rl.reg_class, i + k);
  bool earlyclobbered = false;
  for (int e = 0; e < earlyclobber_count; e++)
    if (reg_overlap_mentioned_for_reload_p(last_reload_reg_of[regno], earlyclobber_list[e])) earlyclobbered = true;
  // Then the stricter one, whether it can be the reload register itself. It fails if the register
  // is an earlyclobber, is not free until the insn reads it, would be overwritten by an output
  // while still needed, is too narrow or is outside the class. The value is then copied from it
  // instead.
  if (earlyclobbered || !regs_free_for_value(i, rl.reg_mode, rl.opnum, rl.kind, rl.reload_in, rl.reload_out, r, 1) ||
      (hard_reg_set_test(regs_of_insn_pseudos, i) && rl.reload_out && !hard_reg_set_test(reloaded_dead, i)) ||
      (i == hard_frame_pointer_regnum && need_frame_pointer && rl.reload_out) ||
      mode_size(rl.reg_mode) > mode_size(mode) || bad_for_class ||
      (rl.reload_out && rl.reload_reg_rtx && rtx_equal_p(rl.reload_out, rl.reload_reg_rtx))) {
    if (!reload_optional_p(rl)) {
      reload_input_override[r] = last_reg;
      reload_inherited_from_insn[r] = reloaded_insn[i];
    }
    return;
  }
  note_reload_reg_in_use(i, rl.opnum, rl.kind, rl.reg_mode);
  rl.reload_reg_rtx = last_reg;
  reload_was_inherited[r] = true;
  reload_inherited_from_insn[r] = reloaded_insn[i];
  reload_hard_reg[r] = i;
  // Marked so that the first pass of grab_reload_reg does not put another reload into a register
  // whose value is being reused.
  for (int k = 0; k < nr; k++) hard_reg_set_add(regs_kept_for_inheritance, i + k);
}

// The other way to find the value of reload r lying around: a register
// that the backward search proves to hold it before the insn.
void search_equivalent_register(rtx insn, int r, int group_size, int group_class) {
  reload_record &rl = reload_table[r];
  rtx search = nullptr;
  // An input is searched for unless the reload also has an output, which would overwrite the
  // register found. The group condition keeps single reloads away from classes that a bigger group
  // needs.
  if (rl.reload_in && !reload_was_inherited[r] && !rl.reload_out &&
      (constant_p(rl.reload_in) || code_of(rl.reload_in) == PLUS || code_of(rl.reload_in) == REG ||
       code_of(rl.reload_in) == MEM) &&
      (rl.reg_count == group_size || !reg_classes_overlap(rl.reg_class, group_class))) {
    search = rl.reload_in;
  } else if (!rl.reload_in && rl.reload_out) {
    // For an output reload of an insn that stores a constant, a register already holding that
    // constant can serve as the reload register.
    rtx set = insn_single_set(insn);
    if (set && rtx_equal_p(rl.reload_out, set_dest(set)) && constant_p(set_src(set))) search = set_src(set);
  }
  if (!search) return;
  rtx equiv = find_value_in_register(search, insn, rl.reg_class, -1, nullptr, 0, rl.reg_mode);
  if (!equiv) return;
  int regno;
  if (code_of(equiv) == REG) {
    regno = reg_number(equiv);
  } else if (code_of(equiv) == SUBREG) {
    regno = subreg_regno(equiv);
    equiv = gen_rtx_REG(rl.reg_mode, regno);
  } else {
    report_internal_abort("reload1.c", 5270, "choose_reload_regs");
  }
  if (regno < 0 || regno >= hard_reg_limit || !hard_reg_mode_valid_p(regno, rl.reg_mode)) return;
  // Every register of the group must be of the class and free for the
  // value where another reload of the insn uses it.
  int nr = nregs(regno, rl.reg_mode);
  bool used = false;
  for (int k = 0; k < nr; k++) {
    if (regno + k >= hard_reg_limit || !in_class(rl.reg_class, regno + k)) return;
    used |= hard_reg_set_test(regs_used_by_reloads, regno + k);
  }
  if (used && !regs_free_for_value(regno, rl.reg_mode, rl.opnum, rl.kind, rl.reload_in, rl.reload_out, r, 1)) return;
  // An earlyclobber operand overwrites the register before all inputs are read, so it cannot be
  // the reload register. Copying from it before the insn is still possible.
  for (int e = 0; e < earlyclobber_count; e++)
    if (reg_overlap_mentioned_for_reload_p(equiv, earlyclobber_list[e])) {
      if (!reload_optional_p(rl)) reload_input_override[r] = equiv;
      return;
    }
  if (regno_clobbered_in_insn_p(regno, insn, rl.reg_mode, 0)) {
    // The insn destroys the register. Address reloads are finished before the insn runs and may
    // use it all the same. An input needs the value at the insn itself, so it is copied from there
    // to another register.
    switch (rl.kind) {
      case RELOAD_FOR_OTHER_ADDRESS:
      case RELOAD_FOR_INPADDR_ADDRESS:
      case RELOAD_FOR_INPUT_ADDRESS:
      case RELOAD_FOR_OPADDR_ADDR:
        break;
      case RELOAD_OTHER:
      case RELOAD_FOR_INPUT:
      case RELOAD_FOR_OPERAND_ADDRESS:
        if (!reload_optional_p(rl)) reload_input_override[r] = equiv;
        return;
      default:
        return;
    }
  } else if (regno_clobbered_in_insn_p(regno, insn, rl.reg_mode, 1)) {
    switch (rl.kind) {
      case RELOAD_FOR_OTHER_ADDRESS:
      case RELOAD_FOR_INPADDR_ADDRESS:
      case RELOAD_FOR_INPUT_ADDRESS:
      case RELOAD_FOR_OPADDR_ADDR:
      case RELOAD_FOR_OPERAND_ADDRESS:
      case RELOAD_FOR_INPUT:
        break;
      case RELOAD_OTHER:
        if (!reload_optional_p(rl)) reload_input_override[r] = equiv;
        return;
      default:
        return;
    }
  }
  // A needed frame pointer can be read but must not become a reload register.
  if (regno == hard_frame_pointer_regnum && need_frame_pointer) return;
  rl.reload_reg_rtx = equiv;
  reload_was_inherited[r] = true;
  // A store remembered for a register whose contents are not trusted is
  // stale: deleting it on the strength of this reload would be wrong.
  if (!hard_reg_set_test(reloaded_valid, regno)) last_store_insn_of_reg[regno] = nullptr;
  for (int k = 0; k < nr; k++)
    if (spill_reg_index[regno + k] >= 0) {
      note_reload_reg_in_use(regno, rl.opnum, rl.kind, rl.reg_mode);
      hard_reg_set_add(regs_kept_for_inheritance, regno + k);
    }
}

bool try_spill_reg_for_reload(int i, int r) {
  reload_record &rl = reload_table[r];
  rtx reg = spill_reg_rtx_cache[i];
  // One REG rtx per spill register is kept and reused while the mode stays the same, which saves
  // an allocation for each reload.
  if (!reg || mode_of(reg) != rl.reg_mode) spill_reg_rtx_cache[i] = reg = gen_rtx_REG(rl.reg_mode, spill_reg_list[i]);
  int regno = true_regno(reg);
  // The register must be valid in the mode of the reload and also in the modes of its input and
  // output, since the moves are made in those.
  if (!hard_reg_mode_valid_p(regno, rl.reg_mode)) return false;
  if (rl.reload_in && mode_of(rl.reload_in) != VOID && !hard_reg_mode_valid_p(regno, mode_of(rl.reload_in))) return false;
  if (rl.reload_out && !hard_reg_mode_valid_p(regno, mode_of(rl.reload_out))) return false;
  last_spill_choice = i;
  note_reload_reg_in_use(spill_reg_list[i], rl.opnum, rl.kind, rl.reg_mode);
  rl.reload_reg_rtx = reg;
  reload_hard_reg[r] = spill_reg_list[i];
  return true;
}

// Searches the spill registers in turn for one that is free for this reload. The first pass takes
// only registers already used by another reload of the insn and not by an inherited one; the
// second takes any. Reusing a register within an insn leaves more of the values of earlier insns
// available.
bool grab_reload_reg(int r, bool last) {
  reload_record &rl = reload_table[r];
  // A group reload insists on consecutive registers for its whole count, except when it is the
  // last to be served and no other reload can suffer from a different choice.
  bool force_group = rl.reg_count > 1 && !last;
  int i = last_spill_choice, count = 0;
  for (int pass = 0; pass < 2; pass++) {
    i = last_spill_choice;
    for (count = 0; count < spill_reg_count; count++) {
      i++;
      if (i >= spill_reg_count) i -= spill_reg_count;
      int regnum = spill_reg_list[i];
      if (!((reload_reg_free_p(regnum, rl.opnum, rl.kind) ||
             (rl.reload_in && !hard_reg_set_test(used_in_other, regnum) &&
              regs_free_for_value(regnum, rl.reg_mode, rl.opnum, rl.kind, rl.reload_in, rl.reload_out, r, 1))) &&
            in_class(rl.reg_class, regnum) && hard_reg_mode_valid_p(regnum, rl.reg_mode) &&
            (pass || (hard_reg_set_test(regs_used_by_reloads, regnum) &&
                      !hard_reg_set_test(regs_kept_for_inheritance, regnum)))))
        continue;
      int nr = force_group ? rl.reg_count : nregs(regnum, rl.reg_mode);
      if (nr == 1) {
        if (force_group) continue;
        break;
      }
      // Walks down from the top of the group. nr reaches 1 only if each further register is in the
      // class, is a spill register and is free; the first register was tested above.
      while (nr > 1) {
        int regno = regnum + nr - 1;
        if (!(in_class(rl.reg_class, regno) && spill_reg_index[regno] >= 0 && reload_reg_free_p(regno, rl.opnum, rl.kind)))
          break;
        nr--;
      }
      if (nr == 1) break;
    }
    if (count < spill_reg_count) break;
  }
  if (count >= spill_reg_count) return false;
  return try_spill_reg_for_reload(i, r);
}

// The time of a reload within the insn, for the free-for-value test.
int reload_time(reload_kind kind, int opnum, bool copy, bool own) {
  switch (kind) {
    case RELOAD_FOR_OTHER_ADDRESS: return own && !copy ? 1 : 0;
    case RELOAD_FOR_INPADDR_ADDRESS: return opnum * 4 + 2;
    case RELOAD_FOR_INPUT_ADDRESS: return opnum * 4 + 3;
    case RELOAD_FOR_INPUT: return own && !copy ? max_recog_operands * 4 + 3 : opnum * 4 + 4;
    case RELOAD_FOR_OPADDR_ADDR: return max_recog_operands * 4 + 1;
    case RELOAD_FOR_OPERAND_ADDRESS: return own && !copy ? max_recog_operands * 4 + 3 : max_recog_operands * 4 + 2;
    case RELOAD_FOR_INSN: return own ? max_recog_operands * 5 + 5 : max_recog_operands * 4 + 3;
    case RELOAD_FOR_OUTPUT: return own ? max_recog_operands * 5 + 5 : max_recog_operands * 4 + 4;
    case RELOAD_FOR_OUTADDR_ADDRESS: return max_recog_operands * 4 + 4 + opnum;
    case RELOAD_FOR_OUTPUT_ADDRESS: return max_recog_operands * 4 + 5 + opnum;
    case RELOAD_OTHER: return copy ? 1 : max_recog_operands * 5 + 5;
    default: return -1;
  }
}

// Whether a register, used in the mode given by a reload of the insn, may
// also carry value for reload r.  Another input reload may share it when
// it loads the same value in the same mode: a constant has no mode of its
// own, and a byte count loaded into the low part of a register that holds
// an equal double-word constant would leave the rest of it undefined.
bool reg_free_for_value(int start, int regno, machine_mode mode, int opnum, reload_kind kind, rtx value, rtx out, int r,
                        int ignore) {
  if (hard_reg_set_test(regs_unavailable_for_reload, regno)) return false;
  // The value const_int_0 as output means that the register is only the source of a copy, so it
  // must last until the copy and not until the insn.
  bool copy = out == const_int_0;
  if (copy) out = nullptr;
  int time1 = reload_time(kind, opnum, copy, true);
  bool check_earlyclobber = false;
  for (int i = 0; i < reload_count; i++) {
    const reload_record &ri = reload_table[i];
    rtx reg = ri.reload_reg_rtx;
    if (!reg || code_of(reg) != REG || i == r) continue;
    int h = reg_number(reg);
    if (!(regno >= h && regno < h + nregs(h, mode_of(reg)))) continue;
    // Another reload counts as carrying the same value only if its group starts at the same
    // register; otherwise the parts would not line up.
    rtx other_input = h == start ? ri.reload_in : nullptr;
    if (other_input && !(rtx_equal_p(other_input, value) && (mode_of(value) != VOID || mode_of(reg) == mode)))
      other_input = nullptr;
    if (other_input && !ri.reload_out && !out) continue;
    const reload_record &rr = reload_table[r];
    int time2;
    switch (ri.kind) {
      case RELOAD_FOR_OTHER_ADDRESS: time2 = 0; break;
      case RELOAD_FOR_INPADDR_ADDRESS:
        // If the value of r is inherited, the reloads that compute its address are not needed any
        // more, and their use of the register can be ignored. This applies when they belong to the
        // same operand or stand directly before r in the table.
        if (ignore && !rr.reload_out &&
            ((rr.kind == RELOAD_FOR_INPUT_ADDRESS && r == i + 1) || (rr.kind == RELOAD_FOR_INPUT && ri.opnum == rr.opnum)))
          continue;
        time2 = ri.opnum * 4 + 2;
        break;
      case RELOAD_FOR_INPUT_ADDRESS:
        if (ignore && !rr.reload_out && rr.kind == RELOAD_FOR_INPUT && ri.opnum == rr.opnum) continue;
        time2 = ri.opnum * 4 + 3;
        break;
      case RELOAD_FOR_INPUT:
        time2 = ri.opnum * 4 + 4;
        check_earlyclobber = true;
        break;
      case RELOAD_FOR_OPADDR_ADDR:
        if (ignore && !rr.reload_out && rr.kind == RELOAD_FOR_OPERAND_ADDRESS && r == i + 1) continue;
        time2 = max_recog_operands * 4 + 1;
        break;
      case RELOAD_FOR_OPERAND_ADDRESS:
        time2 = max_recog_operands * 4 + 2;
        check_earlyclobber = true;
        break;
      case RELOAD_FOR_INSN: time2 = max_recog_operands * 4 + 3; break;
      case RELOAD_FOR_OUTPUT: time2 = max_recog_operands * 4 + 4; break;
      case RELOAD_FOR_OUTADDR_ADDRESS:
        if (ignore && !rr.reload_out && rr.kind == RELOAD_FOR_OUTPUT_ADDRESS && r == i + 1) continue;
        time2 = max_recog_operands * 4 + 4 + ri.opnum;
        break;
      case RELOAD_FOR_OUTPUT_ADDRESS: time2 = max_recog_operands * 4 + 5 + ri.opnum; break;
      case RELOAD_OTHER:
        if (!ri.reload_in || other_input) {
          time2 = ri.reload_out && is_earlyclobber_operand(ri.reload_out) ? max_recog_operands * 4 + 3
                                                                          : max_recog_operands * 4 + 4;
        } else {
          time2 = 1;
          if (out) return false;
        }
        break;
      default:
        return false;
    }
    // The other reload writes the register at time2. If that is not later than time1, up to which
    // our value must last, it would destroy the value. A pure input reload of the same value does
    // no harm.
    if ((time1 >= time2 && !(ri.reload_in && !ri.reload_out && other_input)) ||
        (out && rr.reload_out_reg && time2 >= max_recog_operands * 4 + 3))
      return false;
  }
  if (check_earlyclobber && out && is_earlyclobber_operand(out)) return false;
  return true;
}
}  // namespace

int regs_free_for_value(int regno, machine_mode mode, int opnum, reload_kind kind, rtx value, rtx out, int reload_number,
                        int ignore_address_reloads) {
  // The whole group must be free. start stays at the first register, which the test for an equal
  // value needs.
  for (int k = nregs(regno, mode) - 1; k >= 0; k--)
    if (!reg_free_for_value(regno, regno + k, mode, opnum, kind, value, out, reload_number, ignore_address_reloads))
      return 0;
  return 1;
}

void release_reload_register(int r) {
  reload_record &rl = reload_table[r];
  rtx reg = rl.reload_reg_rtx;
  // Cleared before the use marks are taken back, since clear_reload_reg_in_use looks for other
  // reloads that still hold the register.
  rl.reload_reg_rtx = nullptr;
  if (reg && code_of(reg) == REG && hard_regno_p(reg_number(reg)) && spill_reg_index[reg_number(reg)] >= 0)
    clear_reload_reg_in_use(reg_number(reg), rl.opnum, rl.kind, rl.reg_mode);
  reload_hard_reg[r] = -1;
}

void failed_reload(rtx insn, int r) {
  if (count_asm_operands(insn_pattern(insn)) < 0)
    fatal_insn_dump("could not find a spill register", insn, "reload1.c", 5460, "failed_reload");
  error_at_asm_insn(insn, "`asm' operand constraint incompatible with operand size");
  reload_record &rl = reload_table[r];
  // With neither input nor output and marked as optional and secondary, the reload is passed over
  // by the rest of the work on this insn. Compilation can go on after the error.
  rl.reload_in = rl.reload_out = rl.reload_reg_rtx = nullptr;
  set_reload_flag(rl, RELOAD_FLAG_OPTIONAL, true);
  set_reload_flag(rl, RELOAD_FLAG_SECONDARY, true);
}

// Chooses the final registers for the reloads of one insn. It tries with inheritance first and
// without it second, and falls back to the registers that find_reg reserved in the needs pass.
// Then it rechecks inherited values against the final choices and marks the registers that receive
// outputs.
void choose_reload_regs(insn_chain_record *chain) {
  rtx saved[max_reloads];
  int group_size = 1, group_class = NO_REGS;
  for (int j = 0; j < reload_count; j++) {
    reload_sort_order[j] = j;
    reload_hard_reg[j] = -1;
    if (reload_table[j].reg_count > 1) {
      group_size = std::max(group_size, reload_table[j].reg_count);
      group_class = class_union_cover[reload_table[j].reg_class][group_class];
    }
    saved[j] = reload_table[j].reload_reg_rtx;
  }
  if (reload_count > 1) std::sort(reload_sort_order, reload_sort_order + reload_count, reload_priority_less);

  bool won = false;
  for (int inheritance = opt_level > 0; inheritance >= 0; inheritance--) {
    reset_reload_reg_use(chain, saved);
    int j;
    for (j = 0; j < reload_count; j++) {
      int r = reload_sort_order[j];
      reload_record &rl = reload_table[r];
      if (!rl.reload_out && !rl.reload_in && !reload_secondary_p(rl)) continue;
      // The input already is in the reload register, or the reload works in its output register,
      // so there is nothing to inherit.
      if (rl.reload_in && rl.reload_reg_rtx &&
          (rtx_equal_p(rl.reload_in, rl.reload_reg_rtx) ||
           (rtx_equal_p(rl.reload_out, rl.reload_reg_rtx) && code_of(rl.reload_in) != MEM &&
            true_regno(rl.reload_in) < first_pseudo_register)))
        continue;
      if (inheritance) {
        inherit_last_reload(r, group_size, group_class);
        search_equivalent_register(chain->insn, r, group_size, group_class);
      }
    }
    // A second walk, so that all inheritance is settled before the remaining reloads take
    // registers. Otherwise an early reload could overwrite a value that a later one could have
    // reused.
    for (j = 0; j < reload_count; j++) {
      int r = reload_sort_order[j];
      reload_record &rl = reload_table[r];
      if (!rl.reload_out && !rl.reload_in && !reload_secondary_p(rl)) continue;
      if (rl.reload_reg_rtx || reload_optional_p(rl)) continue;
      if (!grab_reload_reg(r, j == reload_count - 1)) break;
    }
    if (j == reload_count) {
      won = true;
      break;
    }
  }
  // The shuffling of both attempts failed, but the needs pass found registers that fit together.
  // For these to be valid the table must have the same reloads in the same order, which the two
  // checks confirm.
  if (!won) {
    reset_reload_reg_use(chain, saved);
    if (reloads_of(chain).saved_reload_count != reload_count) report_internal_abort("reload1.c", 5370, "choose_reload_regs");
    for (int i = 0; i < reload_count; i++) {
      const reload_record &saved_row = reloads_of(chain).saved_reloads[i];
      if (saved_row.reg_number < 0 || saved_row.reload_reg_rtx) continue;
      if (saved_row.kind != reload_table[i].kind) report_internal_abort("reload1.c", 5380, "choose_reload_regs");
      for (int s = 0; s < spill_reg_count; s++)
        if (spill_reg_list[s] == saved_row.reg_number && !try_spill_reg_for_reload(s, i)) failed_reload(chain->insn, i);
    }
  }

  // A register that was free when inherited may have been given to a later reload since. In the
  // first pass a failure is postponed: dropping the address reloads of another inherited value may
  // free the register, and setting pass to 2 leads to one more full pass. In pass 0 a failure is
  // final and the value is loaded normally.
  for (int pass = flag_expensive_optimizations; pass >= 0; pass--)
    for (int j = 0; j < reload_count; j++) {
      int r = reload_sort_order[j];
      reload_record &rl = reload_table[r];
      rtx check;
      if (reload_was_inherited[r] && rl.reload_reg_rtx)
        check = rl.reload_reg_rtx;
      else if (reload_input_override[r] &&
               (code_of(reload_input_override[r]) == REG || code_of(reload_input_override[r]) == SUBREG))
        check = reload_input_override[r];
      else
        continue;
      if (!regs_free_for_value(true_regno(check), rl.reg_mode, rl.opnum, rl.kind, rl.reload_in,
                               reload_was_inherited[r] ? rl.reload_out : const_int_0, r, 1)) {
        if (pass) continue;
        reload_was_inherited[r] = false;
        reload_input_override[r] = nullptr;
      } else if (rl.reload_in && rl.reload_out != rl.reload_in && drop_address_replacements(rl.reload_in) && pass) {
        pass = 2;
      }
    }

  // From here the copy source counts as the input. The original is still found in reload_in_reg.
  for (int j = 0; j < reload_count; j++)
    if (reload_input_override[j]) reload_table[j].reload_in = reload_input_override[j];

  for (int j = 0; j < reload_count; j++) {
    reload_record &rl = reload_table[j];
    // An optional reload is worth doing only if the value was there already. Otherwise its
    // register is given back, and the insn uses the operand as it is.
    if (rl.reload_reg_rtx && ((reload_optional_p(rl) && !reload_was_inherited[j]) ||
                              (!rl.reload_in && !rl.reload_out && !reload_secondary_p(rl)))) {
      int regno = true_regno(rl.reload_reg_rtx);
      rl.reload_reg_rtx = nullptr;
      if (regno >= 0 && hard_regno_p(regno) && spill_reg_index[regno] >= 0)
        clear_reload_reg_in_use(regno, rl.opnum, rl.kind, rl.reg_mode);
      reload_hard_reg[j] = -1;
    }
  }

  for (int j = 0; j < reload_count; j++) {
    int r = reload_sort_order[j];
    const reload_record &rl = reload_table[r];
    int i = reload_hard_reg[r];
    if (rl.reload_out_reg && code_of(rl.reload_out_reg) == REG && rl.reload_reg_rtx) {
      int nregno = reg_number(rl.reload_out_reg);
      int nr = hard_regno_p(nregno) ? nregs(nregno, rl.reg_mode) : 1;
      for (int k = 0; k < nr; k++)
        if (nregno + k < register_limit() && !has_output_reload[nregno + k]) {
          has_output_reload[nregno + k] = 1;
          output_reload_marks.push_back(nregno + k);
        }
      if (i >= 0) output_reload_regs |= hard_reg_range(i, nregs(i, rl.reg_mode));
      if (rl.kind != RELOAD_OTHER && rl.kind != RELOAD_FOR_OUTPUT && rl.kind != RELOAD_FOR_INSN)
        report_internal_abort("reload1.c", 5460, "choose_reload_regs");
    }
  }
}

// If several operands load the same value into the same register, only one load is made. Example:
// two inputs both load the constant 5 into ecx; the first becomes RELOAD_OTHER, which is loaded
// before everything of the operands, and the second loses its input.
void merge_equal_input_reloads(rtx insn) {
  for (int i = 0; i < reload_count; i++) {
    reload_record &ri = reload_table[i];
    if (!ri.reload_in || ri.kind == RELOAD_OTHER || ri.reload_out || !ri.reload_reg_rtx ||
        insn_sets_reg_p(ri.reload_reg_rtx, insn))
      continue;
    // The loop looks for another reload that uses the register for something else. An input that
    // follows is tolerable, since the address value is used up by then; anything else ends the
    // search early, which shows as j below reload_count.
    bool conflicting_input = false;
    int max_input_address_opnum = -1, min_conflicting_input_opnum = max_recog_operands;
    int j;
    for (j = 0; j < reload_count; j++) {
      reload_record &rj = reload_table[j];
      if (i == j || !rj.reload_reg_rtx || !reg_overlap_mentioned_p(rj.reload_reg_rtx, ri.reload_reg_rtx)) continue;
      if (rj.kind == RELOAD_FOR_INPUT_ADDRESS && rj.opnum > max_input_address_opnum) max_input_address_opnum = rj.opnum;
      if (!rtx_equal_p(ri.reload_reg_rtx, rj.reload_reg_rtx) || rj.reload_out || !rj.reload_in ||
          !rtx_equal_p(ri.reload_in, rj.reload_in)) {
        if (rj.kind != RELOAD_FOR_INPUT ||
            ((ri.kind != RELOAD_FOR_INPUT_ADDRESS || ri.opnum > rj.opnum) && ri.kind != RELOAD_FOR_OTHER_ADDRESS))
          break;
        conflicting_input = true;
        if (min_conflicting_input_opnum > rj.opnum) min_conflicting_input_opnum = rj.opnum;
      }
    }
    if (j != reload_count || max_input_address_opnum > min_conflicting_input_opnum) continue;
    for (j = 0; j < reload_count; j++) {
      reload_record &rj = reload_table[j];
      if (i != j && rj.reload_reg_rtx && rtx_equal_p(ri.reload_reg_rtx, rj.reload_reg_rtx) &&
          (!conflicting_input || rj.kind == RELOAD_FOR_INPUT_ADDRESS || rj.kind == RELOAD_FOR_OTHER_ADDRESS)) {
        ri.kind = RELOAD_OTHER;
        rj.reload_in = nullptr;
        reload_hard_reg[j] = -1;
        move_replacements(i, j);
      }
    }
    if (ri.kind == RELOAD_OTHER)
      for (j = 0; j < reload_count; j++) {
        reload_record &rj = reload_table[j];
        // The merged reload now runs before the operands. Reloads that prepare a register its
        // input depends on have to be moved ahead as well: address reloads become
        // RELOAD_FOR_OTHER_ADDRESS, which is emitted first.
        if (rj.reload_in && rj.kind != RELOAD_OTHER && reg_overlap_mentioned_for_reload_p(rj.reload_in, ri.reload_in))
          rj.kind = rj.kind == RELOAD_FOR_INPUT_ADDRESS || rj.kind == RELOAD_FOR_INPADDR_ADDRESS ? RELOAD_FOR_OTHER_ADDRESS
                                                                                                : RELOAD_OTHER;
      }
  }
}

// A callback for walk_pattern_stores that drops what is known about a register being overwritten,
// both as the holder of a reloaded value and as a register that has a copy elsewhere. For a hard
// register group each member is treated.
void forget_overwritten_reloads(rtx x, rtx, void *) {
  int offset = 0;
  while (code_of(x) == SUBREG) {
    rtx inner = subreg_inner(x);
    if (code_of(inner) == REG && hard_regno_p(reg_number(inner)))
      offset += subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(x), mode_of(x));
    x = inner;
  }
  if (code_of(x) != REG) return;
  int regno = reg_number(x) + offset;
  int nr = 1;
  if (hard_regno_p(regno)) {
    nr = nregs(regno, mode_of(x));
    for (int k = 0; k < nr && regno + k < hard_reg_limit; k++)
      if (reload_count == 0 || !hard_reg_set_test(output_reload_regs, regno + k)) {
        hard_reg_set_remove(reloaded_valid, regno + k);
        last_store_insn_of_reg[regno + k] = nullptr;
      }
  }
  if (!last_reload_reg_of) return;
  int limit = register_limit();
  for (int k = nr - 1; k >= 0; k--)
    if (regno + k < limit && (reload_count == 0 || !has_output_reload[regno + k])) last_reload_reg_of[regno + k] = nullptr;
}

// ---------------------------------------------------------------------
// Emission of reload insns.

namespace {
// One insn sequence per reload kind, and per operand where the kind has one. The reloads are
// appended in table order, and emit_reload_insns then places the sequences in the order that the
// use sets assume.
rtx other_address_input_seq, other_input_seq, opaddr_addr_seq, operand_address_seq;
rtx inpaddr_address_seq[max_recog_operands], input_address_seq[max_recog_operands], input_seq[max_recog_operands];
rtx outaddr_address_seq[max_recog_operands], output_address_seq[max_recog_operands], output_seq[max_recog_operands];
rtx other_output_seq[max_recog_operands];

// The insns of the sequence being built, then the sequence is closed.
rtx close_sequence() {
  rtx first = chain_first_insn();
  pop_insn_sequence();
  return first;
}

// Recognised, and its operands satisfy the constraints with hard registers taken strictly.
// gen_reload and increment_for_reload emit a guess, ask this, and delete the guess if it fails.
bool strictly_valid_insn(rtx insn) {
  if (recognize_insn_cached(insn) < 0) return false;
  extract_insn(insn);
  return check_operand_constraints(1) != 0;
}

rtx add_equiv_note(rtx insn, rtx value) {
  insn_reg_notes(insn) = cached_expr_list_node(REG_EQUIV, value, insn_reg_notes(insn));
  return insn;
}

// Emits the reload of an auto-increment operand whose incremented place is itself in memory or in
// the wrong register. It returns the insn that stores the new value, which the caller remembers as
// the store of the reload register.
rtx increment_for_reload(rtx reloadreg, rtx in, rtx value, int amount) {
  rtx incloc = rtx_op(value, 0);
  bool post = code_of(value) == POST_DEC || code_of(value) == POST_INC;
  rtx real_in = in == value ? rtx_op(in, 0) : in;
  if (code_of(incloc) == REG && last_reload_reg_of && reg_number(incloc) < register_limit())
    last_reload_reg_of[reg_number(incloc)] = nullptr;
  if (code_of(value) == PRE_DEC || code_of(value) == POST_DEC) amount = -amount;
  rtx inc = gen_rtx_CONST_INT(VOID, amount);
  if (post && real_in != reloadreg) emit_insn(gen_move_insn(reloadreg, real_in));
  if (in == value) {
    rtx last = chain_last_insn();
    // Tries to add directly to the place. For a pre-increment the new value is loaded afterwards;
    // for a post-increment the old value was already loaded above.
    rtx add = emit_insn(gen_rtx_fmt_ee(SET, VOID, incloc, gen_rtx_fmt_ee(PLUS, mode_of(incloc), incloc, inc)));
    if (strictly_valid_insn(add)) {
      if (!post) emit_insn(gen_move_insn(reloadreg, incloc));
      return add;
    }
    delete_insns_since(last);
  }
  rtx store;
  if (!post) {
    if (in != reloadreg) emit_insn(gen_move_insn(reloadreg, real_in));
    emit_insn(gen_add2_insn(reloadreg, inc));
    store = emit_insn(gen_move_insn(incloc, reloadreg));
  } else {
    // Post-increment by way of the register: with 100 loaded and an amount of 4, the register goes
    // to 104, is stored, and is brought back to 100 for the insn to use. delete_dead_store knows
    // this pair of additions and removes it with the store.
    emit_insn(gen_add2_insn(reloadreg, inc));
    store = emit_insn(gen_move_insn(incloc, reloadreg));
    emit_insn(gen_add2_insn(reloadreg, gen_rtx_CONST_INT(VOID, -amount)));
  }
  return store;
}

rtx *input_sequence_of(const reload_record &rl) {
  switch (rl.kind) {
    case RELOAD_OTHER: return &other_input_seq;
    case RELOAD_FOR_INPUT: return &input_seq[rl.opnum];
    case RELOAD_FOR_INPUT_ADDRESS: return &input_address_seq[rl.opnum];
    case RELOAD_FOR_INPADDR_ADDRESS: return &inpaddr_address_seq[rl.opnum];
    case RELOAD_FOR_OUTPUT_ADDRESS: return &output_address_seq[rl.opnum];
    case RELOAD_FOR_OUTADDR_ADDRESS: return &outaddr_address_seq[rl.opnum];
    case RELOAD_FOR_OPERAND_ADDRESS: return &operand_address_seq;
    case RELOAD_FOR_OPADDR_ADDR: return &opaddr_addr_seq;
    case RELOAD_FOR_OTHER_ADDRESS: return &other_address_input_seq;
    default: report_internal_abort("reload1.c", 6000, "emit_input_reload_insns");
  }
}

bool spilled_with_equivalence(rtx x) {
  if (code_of(x) == SUBREG) x = subreg_inner(x);
  if (code_of(x) != REG || hard_regno_p(reg_number(x))) return false;
  return equiv_memory(reg_number(x)) || equiv_constant(reg_number(x));
}

// Whether the store last made from hard register regno is known to be
// dead: what it stored dies or is set in the insn, or is stored again by
// the reload whose output register is out_reg.
bool stored_target_dead_p(rtx insn, int regno, rtx out_reg) {
  rtx target = last_store_target_of_reg[regno];
  if (!target) return false;
  return (code_of(target) == REG && dead_or_set_p(insn, target)) || rtx_equal_p(target, out_reg);
}

// Whether an input override of a reload of the insn overlaps reg.
bool conflicts_with_override(rtx reg) {
  for (int k = 0; k < reload_count; k++)
    if (reload_input_override[k] && reg_overlap_mentioned_p(reg, reload_input_override[k])) return true;
  return false;
}

// Whether every alternative of an operand constraint has a register
// letter whose class holds reg.
bool constraint_accepts_reg(const char *constraint, rtx reg) {
  int regno = true_regno(reg);
  if (regno < 0 || regno >= hard_reg_limit) return false;
  bool value = false;
  for (const char *p = constraint;; p++) {
    char c = *p;
    if (c == 0) return value;
    if (c == ',') {
      // Each alternative must accept the register by itself, because nothing is known about which
      // one will match. "r,m" is refused, since its second alternative names no register class.
      if (!value) return false;
      value = false;
    } else if (c == 'g' || c == 'r') {
      if (in_class(GENERAL_REGS, regno)) value = true;
    } else if (in_class(constraint_letter_class(c), regno)) {
      value = true;
    }
  }
}

// An input reload of the pseudo old, which dies in the insn, set by the
// insn just before it: that insn may set the reload register instead, and
// nothing is loaded.
bool set_reload_reg_in_previous_insn(rtx insn, int j, rtx old, rtx reloadreg) {
  rtx temp = insn_prev(insn);
  while (temp && code_of(temp) == NOTE) temp = insn_prev(temp);
  if (!temp || code_of(temp) != INSN) return false;
  rtx pat = insn_pattern(temp);
  // The insn before must be a plain SET of the whole pseudo, and no asm, as its operands could not
  // be changed freely. The pseudo may occur once in the current insn and not in its own source, or
  // the old value would still be needed.
  if (code_of(pat) != SET || set_dest(pat) != old || count_asm_operands(pat) >= 0) return false;
  if (count_occurrences(insn_pattern(insn), old, false) != 1 || rtx_mentioned_in_p(old, set_src(pat))) return false;
  int icode = recognize_insn_cached(temp);
  if (icode < 0 || insn_pattern_table[icode].n_operands < 1 ||
      !constraint_accepts_reg(insn_pattern_table[icode].operand_rows[0].constraint, reloadreg))
    return false;
  // The constraint of the destination is not the whole insn: the changed
  // insn must still satisfy its constraints, else it is put back.
  set_dest(pat) = reloadreg;
  insn_icode(temp) = -1;
  if (!strictly_valid_insn(temp)) {
    set_dest(pat) = old;
    insn_icode(temp) = -1;
    recognize_insn_cached(temp);
    return false;
  }
  rtx src = set_src(pat);
  if (code_of(src) == REG && hard_regno_p(reg_number(src))) {
    // The changed insn may have been the recorded store of this source register into the pseudo.
    // It no longer stores there, so the record would mislead delete_output_reload.
    last_store_insn_of_reg[reg_number(src)] = nullptr;
    last_store_target_of_reg[reg_number(src)] = nullptr;
  }
  int regno = reg_number(old);
  const reg_info_record &ri = info(regno);
  // Set once and dying once, the pseudo lives entirely between these two insns, and it is now in
  // the reload register for all of that time. The assignment is recorded accordingly.
  if (ri.death_count == 1 && ri.set_count == 1 && pseudo_hard_reg) {
    pseudo_hard_reg[regno] = int16_t(reg_number(reload_table[j].reload_reg_rtx));
    assign_pseudo_home(regno, -1);
  }
  return true;
}

// Loads the input of one reload into its register, from the cheapest place that holds the value.
// old is the operand as the program names it, oldequiv the place actually read. The insns go into
// the sequence for the reload's kind and are placed later.
void emit_input_reload_insns(insn_chain_record *chain, int j, rtx old) {
  reload_record &rl = reload_table[j];
  rtx insn = chain->insn;
  rtx reloadreg = rl.reload_reg_rtx;
  machine_mode mode = mode_of(old) != VOID ? mode_of(old) : rl.in_mode;
  rtx oldequiv = nullptr, oldequiv_reg = nullptr;
  // A register that already holds the value may be the source of the
  // load, when copying from it is cheaper than loading from memory.
  if (opt_level > 0 && (code_of(old) == MEM || (code_of(old) == REG && !hard_regno_p(reg_number(old)) &&
                                                 renumbered(reg_number(old)) < 0)))
    oldequiv = find_value_in_register(old, insn, ALL_REGS, -1, nullptr, 0, mode);
  if (oldequiv) {
    int regno = true_regno(oldequiv);
    if (regno < 0 || regno >= hard_reg_limit ||
        !regs_free_for_value(regno, rl.reg_mode, rl.opnum, rl.kind, rl.reload_in, const_int_0, j, 0)) {
      oldequiv = nullptr;
    } else {
      // Copying from a register of another class is worthwhile only if it is cheaper than loading
      // from memory and does not itself need to go through memory.
      int own = hard_reg_class(regno);
      if ((own != rl.reg_class &&
           ix86_register_move_cost(mode, own, rl.reg_class) >= ix86_memory_move_cost(mode, rl.reg_class, 1)) ||
          ix86_secondary_memory_needed(own, rl.reg_class, mode, 0))
        oldequiv = nullptr;
    }
  }
  // With an override, old is already the register to copy from. It becomes the source, and old
  // goes back to the pseudo, which the test for a dead store below needs.
  if (!oldequiv && reload_input_override[j] && rl.reload_in_reg && code_of(rl.reload_in_reg) == REG) {
    oldequiv = old;
    old = rl.reload_in_reg;
  }
  if (!oldequiv)
    oldequiv = old;
  else if (code_of(oldequiv) == REG)
    oldequiv_reg = oldequiv;
  else if (code_of(oldequiv) == SUBREG)
    oldequiv_reg = subreg_inner(oldequiv);
  // Loading from a register lately stored by an output reload may prove
  // that store dead.
  if (opt_level > 0 && code_of(oldequiv) == REG && hard_regno_p(reg_number(oldequiv)) &&
      last_store_insn_of_reg[reg_number(oldequiv)] && code_of(old) == REG &&
      stored_target_dead_p(insn, reg_number(oldequiv), rl.reload_out_reg))
    delete_output_reload(insn, j, reg_number(oldequiv));
  if (mode_of(reloadreg) != mode) reloadreg = gen_rtx_REG(mode, reg_number(reloadreg));
  while (code_of(oldequiv) == SUBREG && mode_of(oldequiv) != mode) oldequiv = subreg_inner(oldequiv);
  if (mode_of(oldequiv) != VOID && mode != mode_of(oldequiv)) oldequiv = gen_lowpart_SUBREG(mode, oldequiv);
  rtx *where = input_sequence_of(rl);
  push_to_sequence(*where);
  // An output without an output register marks an auto-increment. The address expression has to be
  // stepped as well as loaded, which increment_for_reload does.
  if (rl.reload_out && !rl.reload_out_reg) {
    if (rl.secondary_in_reload >= 0) report_internal_abort("reload1.c", 6050, "emit_input_reload_insns");
    if (reload_was_inherited[j]) oldequiv = reloadreg;
    if (rl.reload_in_reg && rtx_class_of(rl.reload_in_reg) == 'a') old = rtx_op(rl.reload_in_reg, 0);
    if (opt_level > 0 && code_of(oldequiv) == REG && hard_regno_p(reg_number(oldequiv)) &&
        last_store_insn_of_reg[reg_number(oldequiv)] && code_of(old) == REG &&
        stored_target_dead_p(insn, reg_number(oldequiv), old))
      delete_output_reload(insn, j, reg_number(oldequiv));
    new_store_insn_of_reg[reg_number(reloadreg)] =
        increment_for_reload(reloadreg, oldequiv, rl.reload_out, rl.increment);
  } else if (opt_level > 0 && code_of(old) == REG && reg_number(old) >= hard_reg_limit && dead_or_set_p(insn, old) &&
             !conflicts_with_override(reloadreg) &&
             regs_free_for_value(reg_number(reloadreg), rl.reg_mode, rl.opnum, rl.kind, old, rl.reload_out, j, 0) &&
             set_reload_reg_in_previous_insn(insn, j, old, reloadreg)) {
  } else if (!rtx_equal_p(reloadreg, oldequiv)) {
    rtx real = oldequiv;
    // A pseudo living in its equivalent, or a constant the class does not take, cannot be moved as
    // such; the original input is loaded instead.
    if (spilled_with_equivalence(oldequiv) ||
        (constant_p(oldequiv) &&
         ix86_preferred_reload_class(oldequiv, hard_reg_class(reg_number(reloadreg))) == NO_REGS))
      real = rl.reload_in;
    gen_reload(reloadreg, real, rl.opnum, rl.kind);
  }
  if (flag_non_call_exceptions) copy_eh_region_notes(insn, chain_first_insn());
  *where = close_sequence();
  if (oldequiv_reg) reload_input_override[j] = oldequiv;
}

void do_input_reload(insn_chain_record *chain, int j) {
  reload_record &rl = reload_table[j];
  rtx insn = chain->insn;
  // A pseudo that was replaced by its memory home is taken from reload_in_reg, so that the search
  // for equivalents can work with the register name.
  rtx old = rl.reload_in && code_of(rl.reload_in) == MEM ? rl.reload_in_reg : rl.reload_in;
  // An inherited value needs no load. The exception is an auto-increment, whose step has to be
  // made even if the address is already in the register.
  if (old && (!reload_was_inherited[j] || (rl.reload_out && !rl.reload_out_reg)) && rl.reload_reg_rtx &&
      !rtx_equal_p(rl.reload_reg_rtx, old))
    emit_input_reload_insns(chain, j, old);
  if (opt_level <= 0) return;
  // An inherited memory input names the register whose value it is, so
  // that a store into that register can be found dead below.
  int i = reload_hard_reg[j];
  if (reload_was_inherited[j] && rl.reload_in && code_of(rl.reload_in) == MEM && rl.reload_in_reg &&
      code_of(rl.reload_in_reg) == MEM && i >= 0 && hard_reg_set_test(reloaded_valid, i) &&
      reloaded_contents[i] >= first_pseudo_register)
    if (rtx reg = regno_reg_rtx(reloaded_contents[i])) rl.reload_in = reg;
  rtx reg = rl.reload_reg_rtx;
  if ((reload_was_inherited[j] || reload_input_override[j]) && reg && code_of(reg) == REG &&
      hard_regno_p(reg_number(reg)) && last_store_insn_of_reg[reg_number(reg)] &&
      stored_target_dead_p(insn, reg_number(reg), rl.reload_out_reg))
    delete_output_reload(insn, j, reg_number(reg));
}

void emit_output_reload_insns(insn_chain_record *chain, int j) {
  reload_record &rl = reload_table[j];
  rtx insn = chain->insn;
  rtx reloadreg = rl.reload_reg_rtx;
  rtx old = rl.reload_out;
  machine_mode mode = mode_of(old);
  // The sequence for RELOAD_OTHER is started afresh, and the insns of earlier reloads of the
  // operand are appended behind it at the end. Later reloads are thus stored first, the reverse of
  // the order for other kinds.
  if (rl.kind == RELOAD_OTHER)
    push_insn_sequence();
  else
    push_to_sequence(output_seq[rl.opnum]);
  if (mode == VOID) {
    if (count_asm_operands(insn_pattern(insn)) < 0)
      fatal_insn_dump("VOIDmode on an output", insn, "reload1.c", 6230, "emit_output_reload_insns");
    error_at_asm_insn(insn, "output operand is constant in `asm'");
    mode = word_mode;
    old = gen_rtx_REG(mode, reg_number(reloadreg));
  }
  if (mode_of(reloadreg) != mode) reloadreg = gen_rtx_REG(mode, reg_number(reloadreg));
  bool special = false;
  // The output class cannot be stored to this place directly. The value goes from the reload
  // register, now called second, through the register of the secondary reload, and if that in turn
  // needs one, through a third.
  if (rl.secondary_out_reload >= 0 && mode == QI &&
      (rl.reg_class == INDEX_REGS || rl.reg_class == LEGACY_REGS || rl.reg_class == GENERAL_REGS)) {
    rtx real_old = old;
    if (code_of(old) == REG && !hard_regno_p(reg_number(old)) && pseudo_equiv_mem && pseudo_equiv_mem[reg_number(old)])
      real_old = pseudo_equiv_mem[reg_number(old)];
    rtx second = reloadreg;
    const reload_record &s = reload_table[rl.secondary_out_reload];
    reloadreg = s.reload_reg_rtx;
    if (rl.secondary_out_icode != CODE_FOR_nothing) {
      emit_insn(generate_pattern(rl.secondary_out_icode, real_old, second, reloadreg));
      special = true;
    } else {
      if (mode_of(reloadreg) != mode) reloadreg = gen_rtx_REG(mode, reg_number(reloadreg));
      int tertiary_icode = s.secondary_out_icode;
      if (tertiary_icode != CODE_FOR_nothing) {
        rtx third = reload_table[s.secondary_out_reload].reload_reg_rtx;
        rtx tem;
        if (code_of(real_old) == SUBREG && mode_size(mode_of(real_old)) > mode_size(mode_of(subreg_inner(real_old))) &&
            (tem = gen_lowpart_common(mode_of(subreg_inner(real_old)), reloadreg))) {
          real_old = subreg_inner(real_old);
          reloadreg = tem;
        }
        gen_reload(reloadreg, second, rl.opnum, rl.kind);
        emit_insn(generate_pattern(tertiary_icode, real_old, reloadreg, third));
        special = true;
      } else {
        gen_reload(reloadreg, second, rl.opnum, rl.kind);
      }
    }
  }
  if (!special) {
    rtx set;
    // The store into the output is left out when the output register appears only as a source of
    // the insn's set and is clobbered by it, for then the insn leaves no value there.
    if (!flag_expensive_optimizations || code_of(old) != REG || !(set = insn_single_set(insn)) ||
        rtx_equal_p(old, set_dest(set)) || !rtx_mentioned_in_p(old, set_src(set)) ||
        !regno_clobbered_in_insn_p(reg_number(old), insn, rl.reg_mode, 0))
      gen_reload(old, reloadreg, rl.opnum, rl.kind);
  }
  // Goes over the insns just emitted. Stores in them overwrite what other registers were known to
  // hold, and the insn that uses the reload register is remembered as the one that stored its
  // value.
  for (rtx p = chain_first_insn(); p; p = insn_next(p)) {
    if (!insn_p(p)) continue;
    rtx pat = insn_pattern(p);
    walk_pattern_stores(pat, forget_overwritten_reloads, nullptr);
    if (!rtx_mentioned_in_p(rl.reload_reg_rtx, pat)) continue;
    rtx set = insn_single_set(insn);
    // The reload register was taken from the insn's own source and not from the spill registers.
    // It is registered now, so that its contents can be inherited.
    if (reload_hard_reg[j] < 0 && set && set_src(set) == rl.reload_reg_rtx) {
      int src = reg_number(set_src(set));
      reload_hard_reg[j] = src;
      hard_reg_set_add(output_reload_regs, src);
      if (lookup_regno_note(insn, REG_DEAD, src)) hard_reg_set_add(reloaded_died, src);
    }
    if (hard_regno_p(reg_number(rl.reload_reg_rtx))) {
      int s = rl.secondary_out_reload;
      set = insn_single_set(p);
      // When the value travels through a secondary register, that register holds the output as
      // well. The secondary reload takes over the output, and the insn that follows is recorded as
      // its store.
      if (s >= 0 && !set) {
      } else if (s >= 0 && set_src(set) == rl.reload_reg_rtx && set_dest(set) == reload_table[s].reload_reg_rtx) {
        rtx s_reg = reload_table[s].reload_reg_rtx;
        rtx next = insn_next(p);
        reload_table[s].reload_out = rl.reload_out;
        reload_table[s].reload_out_reg = rl.reload_out_reg;
        rtx next_set = next ? insn_single_set(next) : nullptr;
        if (next_set && set_src(next_set) == s_reg && !new_store_insn_of_reg[reg_number(s_reg)]) {
          hard_reg_set_add(output_reload_regs, reg_number(s_reg));
          new_store_insn_of_reg[reg_number(s_reg)] = next;
        }
      } else {
        new_store_insn_of_reg[reg_number(rl.reload_reg_rtx)] = p;
      }
    }
  }
  if (flag_non_call_exceptions) copy_eh_region_notes(insn, chain_first_insn());
  if (rl.kind == RELOAD_OTHER) {
    emit_insns(other_output_seq[rl.opnum]);
    other_output_seq[rl.opnum] = close_sequence();
  } else {
    output_seq[rl.opnum] = close_sequence();
  }
}

void do_output_reload(insn_chain_record *chain, int j) {
  reload_record &rl = reload_table[j];
  rtx insn = chain->insn;
  rtx old = rl.reload_out_reg;
  // The insn stores the pseudo again: an earlier store of it from a
  // register that still holds it may be dead.
  if (opt_level > 0 && old && code_of(old) == REG && reg_number(old) >= hard_reg_limit &&
      !rtx_equal_p(rl.reload_in_reg, old) && last_reload_reg_of && last_reload_reg_of[reg_number(old)]) {
    int pseudo = reg_number(old);
    int last = reg_number(last_reload_reg_of[pseudo]);
    if (hard_regno_p(last) && hard_reg_set_test(reloaded_valid, last) && reloaded_contents[last] == pseudo &&
        last_store_insn_of_reg[last] && rtx_equal_p(old, last_store_target_of_reg[last]))
      delete_output_reload(insn, j, last);
  }
  if (!old || rl.reload_reg_rtx == old || !rl.reload_reg_rtx) return;
  rtx note;
  // The insn's output is not used afterwards. No store is needed, and the note is redirected to
  // the reload register, which is what the insn sets now.
  if ((code_of(old) == REG || code_of(old) == SCRATCH) && (note = lookup_reg_note(insn, REG_UNUSED, old))) {
    note_datum(note) = rl.reload_reg_rtx;
    return;
  }
  if (code_of(old) == SUBREG && code_of(subreg_inner(old)) == REG &&
      (note = lookup_reg_note(insn, REG_UNUSED, subreg_inner(old)))) {
    note_datum(note) = gen_lowpart_common(mode_of(old), rl.reload_reg_rtx);
    return;
  }
  if (code_of(old) == SCRATCH) return;
  // An output reload would have to follow the insn, and nothing behind a jump is sure to be
  // executed.
  if (code_of(insn) == JUMP_INSN) report_internal_abort("reload1.c", 6200, "do_output_reload");
  emit_output_reload_insns(chain, j);
}
}  // namespace

// Emits whatever is needed to move in to out, where in may also be a sum that address reloading
// produced. It returns the first insn emitted. Sums are tried as one insn first and then taken
// apart into a move and an addition.
rtx gen_reload(rtx out, rtx in, int opnum, reload_kind kind) {
  rtx last = chain_last_insn();
  rtx tem;
  // A wider view of a narrower value has undefined upper bits, so the move can be made in the
  // narrower mode, with the other side taken as its low part. This avoids reading or writing
  // beyond the inner object.
  if (code_of(in) == SUBREG && mode_size(mode_of(in)) > mode_size(mode_of(subreg_inner(in))) &&
      (tem = gen_lowpart_common(mode_of(subreg_inner(in)), out))) {
    in = subreg_inner(in);
    out = tem;
  } else if (code_of(out) == SUBREG && mode_size(mode_of(out)) > mode_size(mode_of(subreg_inner(out))) &&
             (tem = gen_lowpart_common(mode_of(subreg_inner(out)), in))) {
    out = subreg_inner(out);
    in = tem;
  }
  auto operand_kind_ok = [](rtx x, bool second) {
    rtx_code c = code_of(x);
    return c == REG || c == SUBREG || c == MEM || (second && constant_p(x));
  };
  if (code_of(in) == PLUS && operand_kind_ok(rtx_op(in, 0), false) && operand_kind_ok(rtx_op(in, 1), true)) {
    // The operands may be due for replacement by reload registers that has not been carried out
    // yet. The sum must be built with the final registers.
    rtx op0 = replacement_for_location(&rtx_op(in, 0));
    rtx op1 = replacement_for_location(&rtx_op(in, 1));
    // If the second term is the output register itself, the terms are exchanged; moving the other
    // one into the output first would destroy it.
    if (code_of(rtx_op(in, 1)) == REG && reg_number(out) == reg_number(rtx_op(in, 1))) std::swap(op0, op1);
    if (op0 != rtx_op(in, 0) || op1 != rtx_op(in, 1)) in = gen_rtx_fmt_ee(PLUS, mode_of(in), op0, op1);
    rtx insn = emit_insn(gen_rtx_fmt_ee(SET, VOID, out, in));
    if (strictly_valid_insn(insn)) return insn;
    delete_insns_since(last);
    int code = pattern_code(add_ops, mode_of(out));
    // The term left in op1 should be one the addition accepts. Constants, memory and spilled
    // pseudos are therefore moved into the output first, and the register is added.
    if (constant_p(op1) || code_of(op1) == MEM || code_of(op1) == SUBREG ||
        (code_of(op1) == REG && !hard_regno_p(reg_number(op1))) ||
        (code != CODE_FOR_nothing && insn_pattern_table[code].operand_rows[2].predicate &&
         !insn_pattern_table[code].operand_rows[2].predicate(
             op1, machine_mode(insn_pattern_table[code].operand_rows[2].operand_mode))))
      std::swap(op0, op1);
    gen_reload(out, op0, opnum, kind);
    // With both terms equal the second is by now in the output as well, so the output is doubled.
    if (rtx_equal_p(op0, op1)) op1 = out;
    insn = emit_insn(gen_add2_insn(out, op1));
    if (strictly_valid_insn(insn)) return add_equiv_note(insn, in);
    delete_insns_since(last);
    gen_reload(out, op1, opnum, kind);
    insn = emit_insn(gen_add2_insn(out, op0));
    add_equiv_note(insn, in);
  } else if (code_of(in) == REG && hard_regno_p(reg_number(in)) && code_of(out) == REG && hard_regno_p(reg_number(out)) &&
             ix86_secondary_memory_needed(hard_reg_class(reg_number(in)), hard_reg_class(reg_number(out)), mode_of(out), 1)) {
    // The two classes have no direct move between them. The value is written to a stack slot and
    // read back, both in the mode of the slot.
    rtx loc = secondary_memory_slot(in, mode_of(out), opnum, kind);
    if (mode_of(loc) != mode_of(out)) out = gen_rtx_REG(mode_of(loc), reg_number(out));
    if (mode_of(loc) != mode_of(in)) in = gen_rtx_REG(mode_of(loc), reg_number(in));
    gen_reload(loc, in, opnum, kind);
    gen_reload(out, loc, opnum, kind);
  } else if (rtx_class_of(in) == 'o' || code_of(in) == SUBREG) {
    emit_insn(gen_move_insn(out, in));
  } else {
    emit_insn(gen_rtx_fmt_ee(SET, VOID, out, in));
  }
  // The insn after the one that was last on entry, or the first of the sequence if it was empty
  // then.
  return last ? insn_next(last) : chain_first_insn();
}

namespace {
bool deleted_insn_p(rtx insn) { return code_of(insn) == NOTE || insn_deleted_p(insn); }

// Whether insn reads reg, its call usage included.
bool insn_reads_reg_p(rtx insn, rtx reg) {
  // A register that only appears in the argument list of a call is also read by it, though the
  // pattern does not show it.
  if (pattern_references_reg_p(reg, insn_pattern(insn))) return true;
  return code_of(insn) == CALL_INSN && find_reg_fusage(insn, USE, reg);
}

// Whether an inherited reload or an input override of the insn being
// reloaded uses reg.
bool inherited_use_of(rtx reg) {
  for (int j = reload_count - 1; j >= 0; j--)
    if ((reload_table[j].reload_reg_rtx == reg && reload_was_inherited[j]) || reload_input_override[j] == reg)
      return true;
  return false;
}

// The reload insns that loaded the spill registers of x, an address of
// the dead insn, are dead with it when nothing else reads what they set.
void delete_address_reload_chain(rtx dead, rtx x, rtx current) {
  // An expression is taken apart until registers are reached; each register is followed back to
  // the reload insn that loaded it.
  if (code_of(x) != REG) {
    const char *format = rtx_format(code_of(x));
    for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
      if (format[i] == 'e' && rtx_op(x, i)) {
        delete_address_reload_chain(dead, rtx_op(x, i), current);
      } else if (format[i] == 'E' && rtx_vec(x, i)) {
        for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) delete_address_reload_chain(dead, rtx_vec_elt(x, i, j), current);
      }
    }
    return;
  }
  int regno = reg_number(x);
  if (!hard_regno_p(regno) || spill_reg_index[regno] < 0) return;
  rtx prev;
  int budget = reload_search_limit;
  // Searches back for the insn that set the register, within the block and within a limit that
  // keeps the cost bounded. A read of the register on the way means that its value has another
  // use.
  for (prev = insn_prev(dead); prev; prev = insn_prev(prev)) {
    if (code_of(prev) == CODE_LABEL || code_of(prev) == JUMP_INSN || --budget < 0) return;
    if (!insn_p(prev)) continue;
    if (find_store_of_rtx(x, insn_pattern(prev))) break;
    if (insn_reads_reg_p(prev, x)) return;
  }
  // Only an insn made by reload may go; one of the program may have a meaning beyond this address.
  if (!prev || insn_uid(prev) < insn_uid_limit_before_reload) return;
  rtx set = insn_single_set(prev);
  if (!set) return;
  rtx dst = set_dest(set);
  if (code_of(dst) != REG || !rtx_equal_p(dst, x)) return;
  if (!find_store_of_rtx(dst, insn_pattern(dead))) {
    // The value may have been inherited by a later insn.
    budget = reload_search_limit;
    for (rtx i2 = insn_next(dead); i2; i2 = insn_next(i2)) {
      if (code_of(i2) == CODE_LABEL) break;
      if (--budget < 0) return;
      if (!insn_p(i2)) continue;
      if (insn_reads_reg_p(i2, dst)) {
        // A read in the current insn is that of a reload loading the
        // register first, unless an inherited reload uses it.
        if (i2 == current) {
          if (inherited_use_of(dst)) return;
          int j;
          for (j = reload_count - 1; j >= 0; j--)
            if (reload_table[j].reload_in && reload_table[j].reload_reg_rtx == dst) break;
          if (j >= 0) break;
        }
        return;
      }
      if (code_of(i2) == JUMP_INSN) break;
      if (i2 == current && inherited_use_of(dst)) return;
      if (find_store_of_rtx(dst, insn_pattern(i2))) break;
    }
  }
  // The registers from which the deleted insn computed its value are followed first, while its
  // source can still be read. The register is then marked as holding nothing known.
  delete_address_reload_chain(prev, set_src(set), current);
  reloaded_contents[regno] = -1;
  turn_into_deleted_note(prev);
}

// A dead store goes with the reloads of its address and, when it stored
// a reloaded increment, with the adjustments reload made around it.
void delete_dead_store(rtx dead, rtx current) {
  rtx set = insn_single_set(dead);
  if (set && code_of(set_dest(set)) == MEM) delete_address_reload_chain(dead, mem_address(set_dest(set)), current);
  // Both neighbours are read before the store is turned into a note, and they are checked only
  // after its address reloads are gone.
  rtx prev = insn_prev(dead), next = insn_next(dead);
  turn_into_deleted_note(dead);
  if (!prev || !next || prev == current || next == current || !insn_p(prev) || !insn_p(next) ||
      insn_uid(prev) < insn_uid_limit_before_reload || insn_uid(next) < insn_uid_limit_before_reload)
    return;
  rtx s1 = insn_single_set(next), s2 = insn_single_set(prev);
  if (!s1 || !s2 || code_of(set_src(s1)) != PLUS || code_of(set_src(s2)) != PLUS ||
      code_of(rtx_op(set_src(s1), 1)) != CONST_INT || code_of(rtx_op(set_src(s2), 1)) != CONST_INT)
    return;
  rtx dst = set_dest(s1);
  // Matches the pair made for a post-increment: the same register plus 4 before the store and
  // minus 4 behind it. Without the store in between they cancel.
  if (!rtx_equal_p(dst, set_dest(s2)) || !rtx_equal_p(dst, rtx_op(set_src(s1), 0)) ||
      !rtx_equal_p(dst, rtx_op(set_src(s2), 0)) ||
      int_value(rtx_op(set_src(s1), 1)) != -int_value(rtx_op(set_src(s2), 1)))
    return;
  turn_into_deleted_note(prev);
  turn_into_deleted_note(next);
}
}  // namespace

// The store made from hard register regno into a pseudo is dead when the
// value reaches its uses through the register alone: each use of the
// pseudo in the insn is served by a reload that inherited it.
void delete_output_reload(rtx insn, int j, int regno) {
  rtx store = last_store_insn_of_reg[regno];
  rtx reg = last_store_target_of_reg[regno];
  if (!store || !reg || code_of(store) != INSN || deleted_insn_p(store)) return;
  while (code_of(reg) == SUBREG) reg = subreg_inner(reg);
  if (code_of(reg) != REG) return;
  rtx substed = equiv_memory(reg_number(reg));
  int inherited = 0;
  // Counts the uses of the pseudo in the insn that are served from a register. One reload of it
  // that is neither inherited nor the current one reads the home, and then the store is needed.
  for (int k = reload_count - 1; k >= 0; k--) {
    const reload_record &rk = reload_table[k];
    rtx reg2 = rk.reload_in;
    if (!reg2) continue;
    if (code_of(reg2) == MEM || reload_input_override[k]) reg2 = rk.reload_in_reg;
    while (reg2 && code_of(reg2) == SUBREG) reg2 = subreg_inner(reg2);
    if (!rtx_equal_p(reg2, reg)) continue;
    if (!(reload_was_inherited[k] || reload_input_override[k] || k == j)) return;
    inherited++;
    reg2 = rk.reload_out_reg;
    while (reg2 && code_of(reg2) == SUBREG) reg2 = subreg_inner(reg2);
    if (reg2 && rtx_equal_p(reg2, reg)) inherited++;
  }
  // Compares the occurrences in the pattern, under the register name and as its eliminated memory
  // home, with those served by reloads. If one more occurs, the insn reads the memory itself.
  int occurrences = count_occurrences(insn_pattern(insn), reg, false);
  if (substed) occurrences += count_occurrences(insn_pattern(insn), eliminate_regs(substed, VOID, nullptr), false);
  if (occurrences > inherited) return;
  // The pseudo must be referred to nowhere between the store and here,
  // within one block.
  int budget = reload_search_limit;
  for (rtx i1 = insn_next(store); i1 != insn; i1 = insn_next(i1)) {
    if (!i1 || code_of(i1) == CODE_LABEL || code_of(i1) == JUMP_INSN || --budget < 0) return;
    if ((code_of(i1) == INSN || code_of(i1) == CALL_INSN) && rtx_mentioned_in_p(reg, insn_pattern(i1))) {
      // The uses just before the insn count with its own.
      while (code_of(i1) == INSN && code_of(insn_pattern(i1)) == USE) {
        occurrences += rtx_equal_p(reg, rtx_op(insn_pattern(i1), 0));
        i1 = insn_next(i1);
      }
      if (occurrences <= inherited && i1 == insn) break;
      return;
    }
  }
  // The store is about to go, so it must not be found a second time through any register of the
  // group.
  for (int k = nregs(regno, mode_of(reg)) - 1; k >= 0; k--)
    if (regno + k < hard_reg_limit) last_store_insn_of_reg[regno + k] = last_store_target_of_reg[regno + k] = nullptr;
  const reload_record &rl = reload_table[j];
  int pseudo = reg_number(reg);
  const reg_info_record &ri = info(pseudo);
  // If the pseudo is set once, dies here and stays within one block, its home may not be needed at
  // all. The single reload must not also write it back.
  if (pseudo >= first_pseudo_register && rl.reload_in != rl.reload_out && ri.death_count == 1 && ri.set_count == 1 &&
      ri.only_block >= 0 && lookup_regno_note(insn, REG_DEAD, pseudo) && rl.reload_reg_rtx &&
      code_of(rl.reload_reg_rtx) == REG && pseudo_hard_reg) {
    // Every reference of the pseudo lies between the block's start and
    // here; when only its stores remain, they all go and the pseudo lives
    // in the reload register.  A store with other effects is kept, and so
    // is every store when the block is too long to search.
    budget = reload_search_limit;
    for (rtx i2 = insn_prev(insn); i2; i2 = insn_prev(i2)) {
      if (--budget < 0) {
        delete_dead_store(store, insn);
        return;
      }
      rtx set = insn_single_set(i2);
      if (set && set_dest(set) == reg && code_of(i2) == INSN && !volatile_insn_p(insn_pattern(i2)) &&
          !rtx_has_side_effects_p(set_src(set)))
        continue;
      if (code_of(i2) == CODE_LABEL || code_of(i2) == JUMP_INSN) break;
      if ((code_of(i2) == INSN || code_of(i2) == CALL_INSN) && rtx_mentioned_in_p(reg, insn_pattern(i2))) {
        delete_dead_store(store, insn);
        return;
      }
    }
    for (rtx i2 = insn_prev(insn); i2;) {
      // The predecessor and the stop condition are read first, since deleting changes what the
      // insn is.
      rtx prev = insn_prev(i2);
      rtx set = insn_single_set(i2);
      bool stop = code_of(i2) == CODE_LABEL || code_of(i2) == JUMP_INSN;
      if (set && set_dest(set) == reg) delete_dead_store(i2, insn);
      if (stop) break;
      i2 = prev;
    }
    pseudo_hard_reg[pseudo] = int16_t(reg_number(rl.reload_reg_rtx));
    assign_pseudo_home(pseudo, -1);
    return;
  }
  delete_dead_store(store, insn);
}

namespace {
// Records, after the reloads of the insn are emitted, what each reload
// register holds at its end, so that later insns may inherit it.
void record_reload_contents(rtx insn) {
  // The records are written after emission because only the final use sets tell which reload
  // registers keep their value to the end of the insn.
  reload_contents_recorded = true;
  for (int j = 0; j < reload_count; j++) {
    int r = reload_sort_order[j];
    const reload_record &rl = reload_table[r];
    int i = reload_hard_reg[r];
    // A pseudo loaded afresh: a store of it remembered for a register
    // that still holds it can no longer be proved dead through that
    // register.
    if (rl.reload_in_reg && !reload_was_inherited[r] && !reload_input_override[r]) {
      rtx reg = rl.reload_in_reg;
      if (code_of(reg) == SUBREG) reg = subreg_inner(reg);
      if (code_of(reg) == REG && reg_number(reg) >= hard_reg_limit && !has_output_reload[reg_number(reg)])
        if (rtx last = last_reload_reg_of[reg_number(reg)]) {
          int last_regno = reg_number(last);
          if (hard_regno_p(last_regno) && reloaded_contents[last_regno] == reg_number(reg))
            last_store_insn_of_reg[last_regno] = nullptr;
        }
    }
    if (i >= 0 && rl.reload_reg_rtx) {
      int nr = nregs(i, mode_of(rl.reload_reg_rtx));
      bool all = true, part = false;
      // all means that the whole group keeps its value. If only a part does, that part holds
      // something new of which nothing useful can be said, and it is marked as not valid further
      // down.
      for (int k = 0; k < nr; k++) {
        if (reload_reg_reaches_end_p(i + k, rl.opnum, rl.kind))
          part = true;
        else
          all = false;
      }
      if (all) {
        for (int k = 0; k < nr; k++) hard_reg_set_remove(reloaded_valid, i + k);
        rtx out = nullptr;
        if (rl.reload_out && code_of(rl.reload_out) == REG)
          out = rl.reload_out;
        else if (rl.reload_out && rl.reload_out_reg && code_of(rl.reload_out_reg) == REG)
          out = rl.reload_out_reg;
        int nregno = -1;
        if (out) {
          // The register holds the value stored into the output.
          nregno = reg_number(out);
          last_store_insn_of_reg[i] = new_store_insn_of_reg[i];
          last_store_target_of_reg[i] = out;
        } else if (!rl.reload_out_reg && rl.reload_in &&
                   ((code_of(rl.reload_in) == REG && reg_number(rl.reload_in) >= hard_reg_limit &&
                     !has_output_reload[reg_number(rl.reload_in)]) ||
                    (rl.reload_in_reg && code_of(rl.reload_in_reg) == REG &&
                     !has_output_reload[reg_number(rl.reload_in_reg)])) &&
                   !insn_sets_reg_p(rl.reload_reg_rtx, insn)) {
          // The register holds the value loaded from the input.
          nregno = code_of(rl.reload_in) == REG && reg_number(rl.reload_in) >= hard_reg_limit
                       ? reg_number(rl.reload_in)
                       : reg_number(rl.reload_in_reg);
          if (!reload_was_inherited[r] || (rl.reload_out && !rl.reload_out_reg)) last_store_insn_of_reg[i] = nullptr;
        }
        if (nregno >= 0) {
          int nnr = hard_regno_p(nregno) ? nregs(nregno, mode_of(rl.reload_reg_rtx)) : 1;
          // The links are set both ways: from the register to the reload register that holds it,
          // and from each hard register back to the number it stands for. inherit_last_reload
          // requires both to agree.
          last_reload_reg_of[nregno] = rl.reload_reg_rtx;
          if (hard_regno_p(nregno))
            for (int k = 1; k < nnr; k++)
              last_reload_reg_of[nregno + k] =
                  nr == nnr && i + k < hard_reg_limit ? gen_rtx_REG(natural_mode_of_reg[i + k], i + k) : nullptr;
          for (int k = 0; k < nr; k++) {
            hard_reg_set_remove(reloaded_dead, i + k);
            reloaded_contents[i + k] = !hard_regno_p(nregno) || nr != nnr ? nregno : nregno + k;
            reloaded_insn[i + k] = insn;
            hard_reg_set_add(reloaded_valid, i + k);
          }
        }
      } else if (part) {
        for (int k = 0; k < nr; k++)
          if (reload_reg_reaches_end_p(i + k, rl.opnum, rl.kind)) hard_reg_set_remove(reloaded_valid, i + k);
      }
    }
    // An output stored from no reload register of its own: what held the
    // value (the register of an optional reload not made, or the source
    // of a plain move) is remembered as holding the output.
    if (i < 0 && rl.reload_out &&
        (code_of(rl.reload_out) == REG ||
         (code_of(rl.reload_out) == MEM && rl.reload_out_reg && code_of(rl.reload_out_reg) == REG))) {
      rtx out = code_of(rl.reload_out) == REG ? rl.reload_out : rl.reload_out_reg;
      int nregno = reg_number(out);
      if (hard_regno_p(nregno)) {
        // The insn wrote a hard register directly, so older copies of its value in reload
        // registers are out of date.
        for (int k = nregs(nregno, mode_of(rl.reload_out)) - 1; k >= 0; k--)
          if (nregno + k < hard_reg_limit) last_reload_reg_of[nregno + k] = nullptr;
        continue;
      }
      last_reload_reg_of[nregno] = nullptr;
      rtx src = rl.reload_reg_rtx, store = nullptr;
      // Without a reload register the insn itself made the store. Its source, or the reload
      // register that replaced this source, now holds the same value as the output.
      if (!src) {
        rtx set = insn_single_set(insn);
        if (set && set_dest(set) == rl.reload_out) {
          src = set_src(set);
          store = insn;
          for (int k = 0; k < reload_count; k++)
            if (reload_table[k].reload_in == src) {
              src = reload_table[k].reload_reg_rtx;
              break;
            }
        }
      } else if (code_of(src) == REG && hard_regno_p(reg_number(src))) {
        store = new_store_insn_of_reg[reg_number(src)];
      }
      if (src && code_of(src) == REG && hard_regno_p(reg_number(src))) {
        int s = reg_number(src);
        rtx note = lookup_regno_note(insn, REG_DEAD, s);
        if (!note && store) note = lookup_regno_note(store, REG_DEAD, s);
        for (int k = nregs(s, rl.reg_mode) - 1; k >= 0; k--) {
          if (s + k >= hard_reg_limit) continue;
          last_store_insn_of_reg[s + k] = store;
          last_store_target_of_reg[s + k] = out;
          reloaded_contents[s + k] = nregno;
          reloaded_insn[s + k] = store;
          hard_reg_set_remove(reloaded_dead, s + k);
          hard_reg_set_add(reloaded_valid, s + k);
          hard_reg_set_add(output_reload_regs, s + k);
        }
        // A register that dies in the insn still holds the value but is free for reuse.
        // inherit_last_reload lets an output overwrite it only when this is known.
        if (note)
          hard_reg_set_add(reloaded_died, s);
        else
          hard_reg_set_remove(reloaded_died, s);
        last_reload_reg_of[nregno] = src;
      }
    }
  }
}
}  // namespace

// Generates the moves for the reloads of one insn and places them around it. All sequences are
// built first and placed afterwards in a fixed order, so the table order of the reloads does not
// decide when a register is loaded.
void emit_reload_insns(insn_chain_record *chain) {
  rtx insn = chain->insn;
  reloaded_died = 0;
  for (int j = 0; j < reload_operand_count && j < max_recog_operands; j++)
    inpaddr_address_seq[j] = input_address_seq[j] = input_seq[j] = outaddr_address_seq[j] = output_address_seq[j] =
        output_seq[j] = other_output_seq[j] = nullptr;
  other_address_input_seq = other_input_seq = opaddr_addr_seq = operand_address_seq = nullptr;
  if (pass_dump_stream) {
    std::fprintf(pass_dump_stream, "\nReloads for insn # %d\n", insn_uid(insn));
    dump_reloads_to_stream(pass_dump_stream);
  }
  for (int j = 0; j < reload_count; j++) {
    const reload_record &rl = reload_table[j];
    // Forgets stores recorded for this register by a former insn before the reloads of this one
    // are generated.
    if (rl.reload_reg_rtx && hard_regno_p(reg_number(rl.reload_reg_rtx)))
      new_store_insn_of_reg[reg_number(rl.reload_reg_rtx)] = nullptr;
    do_input_reload(chain, j);
    do_output_reload(chain, j);
  }
  emit_insns_before(other_address_input_seq, insn);
  emit_insns_before(other_input_seq, insn);
  // For each operand come the address of its address, then the address, then the input. Operand 1
  // is started only when operand 0 is complete, which is the order the reload times express.
  for (int j = 0; j < reload_operand_count; j++) {
    emit_insns_before(inpaddr_address_seq[j], insn);
    emit_insns_before(input_address_seq[j], insn);
    emit_insns_before(input_seq[j], insn);
  }
  emit_insns_before(opaddr_addr_seq, insn);
  emit_insns_before(operand_address_seq, insn);
  // Each turn inserts directly behind the insn, in front of what earlier turns put there. With two
  // operands the outputs of operand 1 therefore come before those of operand 0, and the tests on
  // output kinds count on that.
  for (int j = 0; j < reload_operand_count; j++) {
    rtx x = emit_insns_after(outaddr_address_seq[j], insn);
    x = emit_insns_after(output_address_seq[j], x);
    x = emit_insns_after(output_seq[j], x);
    emit_insns_after(other_output_seq[j], x);
  }
  if (last_reload_reg_of) record_reload_contents(insn);
  // Joined only now, so that the choices for this insn saw the registers that had died before it.
  reloaded_dead |= reloaded_died;
}

// The final walk: it repeats the elimination and the constraint matching of the needs pass in
// place and emits the reloads. It also keeps the records of what each reload register holds, from
// which later insns of the same block inherit.
void perform_insn_reloads(int live_known) {
  std::memset(static_cast<void *>(spill_reg_rtx_cache), 0, sizeof spill_reg_rtx_cache);
  std::memset(static_cast<void *>(last_store_insn_of_reg), 0, sizeof last_store_insn_of_reg);
  int count = register_limit();
  last_reload_reg_of = static_cast<rtx *>(xcalloc(size_t(count), sizeof(rtx)));
  has_output_reload = static_cast<unsigned char *>(xcalloc(size_t(count), 1));
  output_reload_marks.clear();
  reloaded_valid = 0;
  reload_contents_recorded = false;
  // The walk starts again at function entry, so the offsets do too; labels and insns then move
  // them just as in the needs pass.
  reset_elimination_offsets();
  for (insn_chain_record *chain = insn_chain_head; chain; chain = chain->next) {
    rtx insn = chain->insn;
    rtx old_next = insn_next(insn);
    if (code_of(insn) == CODE_LABEL) {
      load_label_offsets(insn);
    } else if (insn_p(insn)) {
      rtx oldpat = insn_pattern(insn);
      // The address in a bare USE or CLOBBER of memory is not treated as an operand by the
      // elimination of insns, so it is rewritten here.
      if ((code_of(oldpat) == USE || code_of(oldpat) == CLOBBER) && code_of(rtx_op(oldpat, 0)) == MEM) {
        rtx mem = rtx_op(oldpat, 0);
        mem_address(mem) = eliminate_regs(mem_address(mem), mode_of(mem), nullptr);
      }
      if ((eliminable_count || eliminable_invariant_count) && (chain->flags & CHAIN_NEEDS_ELIMINATION)) {
        eliminate_regs_in_insn(insn, 1);
        // The insn set an eliminated register and was deleted. Nothing is left to reload, but its
        // offsets still have to be taken over.
        if (code_of(insn) == NOTE) {
          commit_elimination_offsets();
          continue;
        }
      }
      if (!(chain->flags & (CHAIN_NEEDS_ELIMINATION | CHAIN_NEEDS_RELOAD | CHAIN_OPERANDS_CHANGED))) {
        // With a count of 0, forget_overwritten_reloads makes no exception for output reloads of
        // an earlier insn.
        reload_count = 0;
      } else if (chain->flags & CHAIN_ELIMINATION_ONLY) {
        clear_output_reload_marks();
        output_reload_regs = 0;
        reload_count = 0;
      } else {
        clear_output_reload_marks();
        output_reload_regs = 0;
        find_reloads(insn, 1, indirect_address_depth, live_known, spill_reg_index);
      }
      if (reload_count > 0) {
        rtx next = insn_next(insn);
        rtx prev = insn_prev(insn);
        // The order is fixed: registers are chosen, equal loads are merged, the moves are emitted,
        // and only then are the operands replaced by the reload registers, since emission still
        // needs the original operands.
        choose_reload_regs(chain);
        merge_equal_input_reloads(insn);
        emit_reload_insns(chain);
        subst_reloads(insn);
        // The reloads for an asm may demand moves that the machine does not have. Each new insn is
        // checked, and an impossible one is reported and removed.
        if (count_asm_operands(insn_pattern(insn)) >= 0)
          for (rtx p = prev ? insn_next(prev) : chain_first_insn(); p && p != next;) {
            rtx after = insn_next(p);
            if (p != insn && insn_p(p) && !strictly_valid_insn(p)) {
              error_at_asm_insn(insn, "`asm' operand requires impossible reload");
              delete_insn(p);
            }
            p = after;
          }
      }
      if (eliminable_count && (chain->flags & CHAIN_NEEDS_ELIMINATION)) commit_elimination_offsets();
      if (reload_contents_recorded) {
        // A single store to memory or the pc overwrites no register.
        rtx_code stored = code_of(oldpat) == SET ? code_of(set_dest(oldpat)) : UNKNOWN;
        // Uses the pattern from before reloading, which names the registers the insn was written
        // with. Clobbers that elimination put behind the insn are handled as well.
        if (stored != MEM && stored != PC) walk_pattern_stores(oldpat, forget_overwritten_reloads, nullptr);
        for (rtx x = insn_next(insn); x && x != old_next; x = insn_next(x))
          if (code_of(x) == INSN && code_of(insn_pattern(x)) == CLOBBER)
            walk_pattern_stores(insn_pattern(x), forget_overwritten_reloads, nullptr);
      }
    }
    // A label can be reached from elsewhere, so nothing is known behind it. A call leaves only the
    // registers that calls preserve.
    if (code_of(insn) == CODE_LABEL)
      reloaded_valid = 0;
    else if (code_of(insn) == CALL_INSN)
      reloaded_valid &= ~call_used_set;
  }
  std::free(last_reload_reg_of);
  std::free(has_output_reload);
  last_reload_reg_of = nullptr;
  has_output_reload = nullptr;
}

// ---------------------------------------------------------------------
// After reload: the clean-up of what reload left behind.  Reload CSE
// numbers the values of each block with the cselib tables and drops sets
// that change nothing, turns sources into cheaper equal ones (a register
// or a constant that already holds the value) and operands into equal
// registers; reload combine folds register-plus-register additions into
// the addresses that use the sum; move-to-add then turns a load of a
// constant, or a copy followed by an addition, into an addition to the
// value the register already holds.  Reload combine has nothing to do on
// this target: every address may be the sum of two registers and a
// constant (two_reg_address_ok), so reload has used such sums where they
// help, and the scan returns at once.
// The scans are linear in the insns: the value tables and the per-register
// records answer each question without looking back.

// A set whose destination already holds its source's value.
static bool set_is_noop(rtx set) {
  if (rtx_has_side_effects_p(set_src(set)) || rtx_has_side_effects_p(set_dest(set))) return false;
  return rtx_equal_for_cselib_p(set_dest(set), set_src(set));
}

// Removes an insn that does nothing.  With a value (a register holding
// the function's value) the insn stays as a use of it, so that the value
// still reaches the end of the function.
static void drop_noop_set(rtx insn, rtx value) {
  cfg_block *block = block_for_insn(insn);
  // Asked before the insn is removed. If it ended its block, edges that depended on it may be
  // impossible now.
  bool was_end = block && block->end == insn;
  if (value) {
    insn_pattern(insn) = gen_rtx_fmt_e(USE, VOID, value);
    insn_icode(insn) = -1;
    insn_reg_notes(insn) = nullptr;
  } else {
    delete_insn(insn);
  }
  if (was_end) purge_dead_edges(block);
}

// Queues the cheapest equal source of a set into a hard register: a
// constant or a register holding the same value.  Returns 1 when anything
// was queued.
static int cheapen_set_source(rtx set, rtx insn) {
  rtx dest = set_dest(set), src = set_src(set);
  int dest_regno = hard_regno_of(dest);
  if (dest_regno < 0 || dest_regno >= HARD_REGISTER_COUNT) return 0;
  // A register source is already as cheap as it gets, and a source with side effects has to be
  // kept.
  if (rtx_has_side_effects_p(src) || code_of(src) == REG) return 0;
  int dest_class = hard_reg_class(dest_regno);
  int old_cost = code_of(src) == MEM ? ix86_memory_move_cost(mode_of(src), dest_class, 1) : rtx_cost_estimate(src, SET);
  cselib_value *value = cselib_value_lookup(src, mode_of(dest), false);
  if (!value) return 0;
  int queued = 0;
  // Memory locations are no cheaper sources: only the other ones are tried.
  for (cselib_location *l = value->other_locations; l; l = l->other_next) {
    rtx loc = l->loc;
    int cost;
    if (constant_p(loc) && !rtx_mentions_cselib_value(loc, false))
      cost = rtx_cost_estimate(loc, SET);
    else if (code_of(loc) == REG && reg_number(loc) < HARD_REGISTER_COUNT)
      cost = ix86_register_move_cost(mode_of(loc), hard_reg_class(reg_number(loc)), dest_class);
    else
      continue;
    // Each location has to beat the best so far. On equal cost a register wins over a constant or
    // memory source. Changes are only queued here, and the last one queued for the source is the
    // one that stays.
    if (cost < old_cost || (cost == old_cost && code_of(loc) == REG && code_of(src) != REG)) {
      validate_change(insn, &set_src(set), copy_rtx(loc), true);
      old_cost = cost;
      queued = 1;
    }
  }
  return queued;
}

// Replaces operands by hard registers known to hold the same value, where
// an alternative no worse than the one the insn matches accepts them.
// Returns whether the insn changed.
static int reload_cse_simplify_operands(rtx insn) {
  extract_insn(insn);
  recog_operand_data &r = recog_operands;
  int n_operands = r.n_operands, n_alternatives = r.n_alternatives;
  if (n_alternatives == 0 || n_operands == 0) return 0;
  // The insn must satisfy its constraints already; the alternative matched here is the standard
  // against which the others are measured.
  if (!check_operand_constraints(1)) fatal_bad_insn(insn, "reload1.c", 9180, "reload_cse_simplify_operands");
  int matched = chosen_alternative;

  // The hard registers that hold each operand's value, a bit per register.
  uint64_t equal_regs[max_recog_operands];
  for (int i = 0; i < n_operands; i++) {
    equal_regs[i] = 0;
    rtx op = r.operand[i];
    machine_mode mode = machine_mode(r.operand_mode[i]);
    if (code_of(op) == CODE_LABEL || mode == VOID) continue;
    cselib_value *value = cselib_value_lookup(op, mode, false);
    if (!value) continue;
    for (cselib_location *l = value->other_locations; l; l = l->other_next)
      if (code_of(l->loc) == REG && reg_number(l->loc) < HARD_REGISTER_COUNT)
        equal_regs[i] |= uint64_t(1) << reg_number(l->loc);
  }

  // Without an input that another hard register holds, no alternative
  // gets a replacement and nothing changes.
  bool any_candidate = false;
  for (int i = 0; i < n_operands && !any_candidate; i++)
    any_candidate = equal_regs[i] && r.constraint[i] && hard_regno_of(r.operand[i]) < 0 && r.constraint[i][0] != '=' &&
                    r.constraint[i][0] != '+';
  if (!any_candidate) return apply_pending_changes();

  int reject[max_recog_alternatives] = {}, added_regs[max_recog_alternatives] = {};
  int replacement[max_recog_operands][max_recog_alternatives];
  for (int i = 0; i < n_operands; i++) {
    for (int j = 0; j < n_alternatives; j++) replacement[i][j] = -1;
    int alt = 0;
    // The penalties in the constraint string are added up per alternative: 3 for each ? and 300
    // for each !. With "r,?m" the second alternative has 3, and if the first one matched with 0
    // the second is not considered.
    for (const char *p = r.constraint[i]; p && *p; p++) {
      if (*p == ',')
        alt++;
      else if (*p == '?')
        reject[alt] += 3;
      else if (*p == '!')
        reject[alt] += 300;
    }
    // Registers and outputs stay as they are.
    const char *constraint = r.constraint[i];
    if (!constraint) continue;
    if (hard_regno_of(r.operand[i]) >= 0 || constraint[0] == '=' || constraint[0] == '+') continue;
    machine_mode mode = machine_mode(r.operand_mode[i]);
    for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
      if (!(equal_regs[i] >> regno & 1)) continue;
      rtx reg = gen_rtx_REG(mode, regno);
      int reg_class = NO_REGS;
      alt = 0;
      for (const char *p = constraint;; p++) {
        char c = *p;
        if (c == ',' || c == '\0') {
          // The first register that fits is taken for each alternative. A constant is replaced
          // only when it costs more than the register.
          if (replacement[i][alt] < 0 && hard_reg_fits_class(reg, reg_class, 0, mode) &&
              (code_of(r.operand[i]) != CONST_INT ||
               rtx_cost_estimate(r.operand[i], SET) > rtx_cost_estimate(reg, SET))) {
            replacement[i][alt] = regno;
            added_regs[alt]++;
          }
          if (c == '\0') break;
          alt++;
          reg_class = NO_REGS;
          continue;
        }
        if (std::strchr("!#%&*+0123456789<=>?VXimnops", c) || (c >= 'E' && c <= 'P')) continue;
        int letter_class = c == 'g' || c == 'r' ? int(GENERAL_REGS) : constraint_letter_class(c);
        reg_class = reg_class_subunion(reg_class, letter_class);
      }
    }
  }

  // The alternatives no worse than the matched one, best first.
  int order[max_recog_alternatives], count = 0;
  for (int j = 0; j < n_alternatives; j++)
    if (reject[j] <= reject[matched]) order[count++] = j;
  for (int i = 0; i + 1 < count; i++) {
    int best = i;
    for (int j = i + 1; j < count; j++)
      if (reject[order[j]] < reject[order[best]] ||
          (reject[order[j]] == reject[order[best]] && added_regs[order[j]] < added_regs[order[best]]))
        best = j;
    std::swap(order[i], order[best]);
  }
  // The matched alternative is always among those listed, so there is at least one. It wins when
  // no other is better.
  int chosen = order[0];
  for (int i = 0; i < n_operands; i++)
    if (replacement[i][chosen] >= 0)
      validate_change(insn, r.operand_loc[i],
                      gen_rtx_REG(machine_mode(r.operand_mode[i]), replacement[i][chosen]), true);
  // Operands that occur twice in the pattern must change together, or the insn would not match any
  // more.
  for (int d = r.n_dups - 1; d >= 0; d--) {
    int op = r.dup_num[d];
    if (replacement[op][chosen] >= 0)
      validate_change(insn, r.dup_loc[d], gen_rtx_REG(machine_mode(r.operand_mode[op]), replacement[op][chosen]),
                      true);
  }
  return apply_pending_changes();
}

// Simplifies one insn with what the value tables know before it.
static void simplify_insn_after_reload(rtx insn) {
  rtx body = insn_pattern(insn);
  if (code_of(body) == SET) {
    // A narrow load that looks redundant may still matter for the upper
    // bits of the register: cheaper sources are tried before deletion.
    int count = cheapen_set_source(body, insn);
    if (!count && set_is_noop(body)) {
      rtx value = set_dest(body);
      drop_noop_set(insn, code_of(value) == REG && reg_function_value_p(value) ? value : nullptr);
      return;
    }
    if (count > 0)
      apply_pending_changes();
    else
      reload_cse_simplify_operands(insn);
  } else if (code_of(body) == PARALLEL) {
    rtx value = nullptr;
    int i;
    for (i = rtx_vec_len(body, 0) - 1; i >= 0; i--) {
      rtx part = rtx_vec_elt(body, 0, i);
      if (code_of(part) == SET) {
        if (!set_is_noop(part)) break;
        if (code_of(set_dest(part)) == REG && reg_function_value_p(set_dest(part))) {
          // Only one function value can be kept alive by the USE that replaces the insn, so with a
          // second one the insn stays.
          if (value) break;
          value = set_dest(part);
        }
      } else if (code_of(part) != CLOBBER) {
        break;
      }
    }
    // The loop ran to its end, so every set in the insn is without effect and the clobbers alone
    // do not justify it.
    if (i < 0) {
      drop_noop_set(insn, value);
      return;
    }
    int count = 0;
    for (i = rtx_vec_len(body, 0) - 1; i >= 0; i--)
      if (code_of(rtx_vec_elt(body, 0, i)) == SET) count += cheapen_set_source(rtx_vec_elt(body, 0, i), insn);
    if (count > 0)
      apply_pending_changes();
    else
      reload_cse_simplify_operands(insn);
  }
}

// A store into memory costs the value tables a test of every memory
// location that may overlap it: the indexed stack slots are cheap, but the
// locations whose address is not a base register plus a constant are all
// tested, so a block of n insns would cost n * n.  After
// reload_cse_memory_window stores the tables forget all of memory (the
// registers' values stay), and after reload_cse_insn_window insns of one
// block they start again, which bounds the cost by n times the windows.
constexpr int reload_cse_memory_window = 1024;
constexpr int reload_cse_insn_window = 8192;

static void note_memory_store(rtx dest, rtx, void *data) {
  if (code_of(dest) == MEM) ++*static_cast<int *>(data);
}

static void reload_cse_scan(rtx first) {
  cselib_start();
  begin_alias_analysis();
  // Scanning this insn, which is in no chain, drops every memory location.
  rtx forget_memory = new_rtx(INSN);
  // A store of unknown size to an unknown address conflicts with every memory location in the
  // value tables.
  insn_pattern(forget_memory) = gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_MEM(BLK, gen_rtx_fmt_0(SCRATCH, VOID)));
  int stores = 0, insns = 0;
  for (rtx insn = first, next; insn; insn = next) {
    next = insn_next(insn);
    if (code_of(insn) == INSN || code_of(insn) == JUMP_INSN || code_of(insn) == CALL_INSN) {
      simplify_insn_after_reload(insn);
      // A deleted insn no longer does what its pattern says.
      if (insn_deleted_p(insn)) continue;
      walk_pattern_stores(insn_pattern(insn), note_memory_store, &stores);
      // A call may write memory as well, and it counts as one store.
      if (code_of(insn) == CALL_INSN) stores++;
      if (++insns >= reload_cse_insn_window) {
        cselib_stop();
        cselib_start();
        stores = insns = 0;
      } else if (stores >= reload_cse_memory_window) {
        cselib_scan_insn(forget_memory);
        stores = 0;
      }
    } else if (code_of(insn) == CODE_LABEL) {
      stores = insns = 0;
    }
    // The insn is entered into the tables only after it was simplified, and in its final form.
    // After a restart above it is the first to be recorded.
    cselib_scan_insn(insn);
  }
  finish_alias_analysis();
  cselib_stop();
}

// Reload combine.  Where an address may not be the sum of two registers
// and a constant, reload leaves
//   (set X (const_int c)) (set X (plus X Y)) ... (mem X) ...
// and the sum can go into the addresses instead:
//   (set Z (const_int c)) ... (mem (plus Z Y)) ...
// with Z an index register (X itself when X or Y is one).  The scan runs
// backwards and keeps, per hard register, the uses seen since the
// register was last set (at most combine_max_uses of them, all with the
// same constant added); a register used in any other way is marked
// unusable (use_index -1).  Reverse insn numbers tell whether a store
// lies between an addition and the uses it would serve, and uses never
// cross a label.
constexpr int combine_max_uses = 6;

struct combine_reg_use {
  rtx insn;
  rtx *location;
};

// The uses fill the array from its end. use_index is combine_max_uses when none is recorded, and
// it points at the use found last otherwise. The ruid fields are positions in the backward scan,
// so a larger number means an earlier insn.
struct combine_reg_state {
  combine_reg_use uses[combine_max_uses];
  int use_index;
  rtx use_offset;
  int store_ruid;
  int use_ruid;
};

static combine_reg_state combine_regs[HARD_REGISTER_COUNT];
static int combine_ruid;
// Per code label of the function (by label number from the first), the
// hard registers live at it; and their union.
static hard_reg_set *combine_label_live;
static int combine_first_label, combine_label_count;
static hard_reg_set ever_live_at_start;

// A store into hard register r at this point of the scan: after it r is
// free again, or unusable when what follows may read the rest of it.
static void combine_reg_stored(int r, bool unusable) {
  combine_regs[r].store_ruid = combine_ruid;
  combine_regs[r].use_index = unusable ? -1 : combine_max_uses;
}

// Used when the register is read in a way that cannot be turned into a sum. It stays unusable
// until a store frees it, seen further back in the scan.
static void combine_mark_unusable(int regno, machine_mode mode) {
  for (int r = regno, end = regno + hard_register_count(regno, mode); r < end && r < HARD_REGISTER_COUNT; r++)
    combine_regs[r].use_index = -1;
}

// A store ends what the scan knows of the uses that follow it: after a
// full store the register is free again; after a store into part of it
// (or a clobber) what follows may read the rest, so it is unusable.
static void combine_note_store(rtx dest, rtx pattern, void *) {
  // The registers covered are those of the mode stored.
  machine_mode mode = mode_of(dest);
  int offset = 0;
  if (code_of(dest) == SUBREG) {
    offset = subreg_regno_offset(reg_number(subreg_inner(dest)), mode_of(subreg_inner(dest)), subreg_byte(dest), mode);
    dest = subreg_inner(dest);
  }
  if (code_of(dest) != REG) return;
  int regno = reg_number(dest) + offset;
  if (regno >= HARD_REGISTER_COUNT) return;
  bool partial = code_of(pattern) != SET || code_of(set_dest(pattern)) == ZERO_EXTRACT ||
                 code_of(set_dest(pattern)) == SIGN_EXTRACT || code_of(set_dest(pattern)) == STRICT_LOW_PART;
  for (int r = regno, end = regno + hard_register_count(regno, mode); r < end && r < HARD_REGISTER_COUNT; r++)
    combine_reg_stored(r, partial);
}

// Visits the operands that an insn reads and records each place where a single register, alone or
// with a constant added, could be replaced by a sum. Plain register destinations are skipped, as
// combine_note_store handles those.
void reload_combine_note_use(rtx *location, rtx insn) {
  rtx x = *location;
  rtx offset = const_int_0;
  switch (code_of(x)) {
    case SET:
      if (code_of(set_dest(x)) == REG) {
        reload_combine_note_use(&set_src(x), insn);
        return;
      }
      break;
    case USE:
      // The function's value is read where the scan cannot see it.
      if (code_of(rtx_op(x, 0)) == REG && reg_function_value_p(rtx_op(x, 0))) {
        combine_mark_unusable(reg_number(rtx_op(x, 0)), mode_of(rtx_op(x, 0)));
        return;
      }
      break;
    case CLOBBER:
      if (code_of(rtx_op(x, 0)) == REG) {
        if (reg_number(rtx_op(x, 0)) >= HARD_REGISTER_COUNT)
          report_internal_abort("reload1.c", 8552, "reload_combine_note_use");
        return;
      }
      break;
    case PLUS:
      if (code_of(rtx_op(x, 0)) != REG || code_of(rtx_op(x, 1)) != CONST_INT) break;
      offset = rtx_op(x, 1);
      x = rtx_op(x, 0);
      [[fallthrough]];
    case REG: {
      int regno = reg_number(x);
      if (regno >= HARD_REGISTER_COUNT) report_internal_abort("reload1.c", 8590, "reload_combine_note_use");
      // A use of a register group cannot become one sum.
      if (hard_register_count(regno, mode_of(x)) > 1) {
        combine_mark_unusable(regno, mode_of(x));
        return;
      }
      combine_reg_state &state = combine_regs[regno];
      // Unusable stays unusable; a seventh use makes it so.
      if (state.use_index < 0) return;
      // Example: the first use goes to slot 5 and the sixth to slot 0. The seventh brings the
      // index to -1, and the register counts as unusable.
      int use_index = --state.use_index;
      if (use_index < 0) return;
      if (use_index == combine_max_uses - 1) {
        // The first use since the register was set (in scan order).
        state.use_offset = offset;
        state.use_ruid = combine_ruid;
      } else if (!rtx_equal_p(offset, state.use_offset)) {
        state.use_index = -1;
        return;
      }
      state.uses[use_index].insn = insn;
      state.uses[use_index].location = location;
      return;
    }
    default:
      break;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (rtx_op(x, i)) reload_combine_note_use(&rtx_op(x, i), insn);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) reload_combine_note_use(&rtx_vec_elt(x, i, j), insn);
    }
  }
}

// The registers a jump may leave to code the scan has not seen: those live
// at its label, or at any label when the target is not known.
static hard_reg_set combine_jump_live(rtx insn) {
  rtx label = jump_label(insn);
  if ((is_conditional_jump(insn) || is_conditional_jump_in_parallel(insn)) && label &&
      code_of(label) == CODE_LABEL) {
    int index = label_number(label) - combine_first_label;
    if (index >= 0 && index < combine_label_count) return combine_label_live[index];
  }
  return ever_live_at_start;
}

// Tries the combination at insn, an addition (set X (plus X Y)) whose
// recorded uses of X lie before the next label; true when it was made
// and the addition deleted.
static bool combine_addition(rtx insn, rtx set) {
  rtx reg = set_dest(set), sum = set_src(set), base = rtx_op(sum, 1);
  int regno = reg_number(reg);
  combine_reg_state &state = combine_regs[regno];
  hard_reg_set index_regs = class_contents[INDEX_REGS];
  // The register to load with the constant and the sum to put in place of
  // X.  X or Y being an index register may serve even while live.
  rtx const_reg = nullptr, reg_sum = nullptr;
  if (hard_reg_set_test(index_regs, regno) || hard_reg_set_test(index_regs, reg_number(base))) {
    const_reg = reg;
    reg_sum = sum;
  } else {
    // Neither X nor Y can be an index register, so another is needed: one without recorded uses,
    // and not stored to between the addition and the last use it would serve.
    for (int i = 0; i < HARD_REGISTER_COUNT; i++)
      if (hard_reg_set_test(index_regs, i) && combine_regs[i].use_index == combine_max_uses &&
          combine_regs[i].store_ruid <= state.use_ruid && hard_register_count(i, mode_of(reg)) == 1) {
        const_reg = gen_rtx_REG(mode_of(reg), i);
        reg_sum = gen_rtx_fmt_ee(PLUS, mode_of(reg), const_reg, base);
        break;
      }
  }
  rtx prev = prev_nonnote_insn(insn);
  rtx prev_set = prev ? insn_single_set(prev) : nullptr;
  // The constant load must stand directly before the addition, and Y must not change before the
  // last use, because the uses will read it then and not at the addition. A larger store_ruid than
  // use_ruid would mean such a change.
  if (!prev_set || code_of(set_src(prev_set)) != CONST_INT || !rtx_equal_p(set_dest(prev_set), reg) ||
      state.use_index < 0 || combine_regs[reg_number(base)].store_ruid > state.use_ruid || !reg_sum)
    return false;
  validate_change(prev, &set_dest(prev_set), const_reg, true);
  bool offset = state.use_offset != const_int_0;
  if (offset)
    validate_change(prev, &set_src(prev_set),
                    gen_int_for_mode(int32_t(uint32_t(int_value(set_src(prev_set))) +
                                             uint32_t(int_value(state.use_offset))),
                                     mode_of(reg)),
                    true);
  // Each use gets a sum of its own.
  for (int i = state.use_index; i < combine_max_uses; i++)
    validate_change(state.uses[i].insn, state.uses[i].location, copy_rtx(reg_sum), true);
  if (!apply_pending_changes()) return false;
  delete_insn(insn);
  // The notes of the load told its old constant.
  if (offset)
    for (rtx note = insn_reg_notes(prev), next; note; note = next) {
      next = note_next(note);
      if (note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) remove_note(prev, note);
    }
  state.use_index = combine_max_uses;
  combine_regs[reg_number(const_reg)].store_ruid = combine_ruid;
  return true;
}

// What an insn other than a combined addition tells the scan: its stores,
// what a call or a jump does to registers, then its uses.
static void combine_note_insn(rtx insn) {
  // Stores are noted before uses: going backwards, the result of an insn is met before the values
  // it reads.
  walk_pattern_stores(insn_pattern(insn), combine_note_store, nullptr);
  if (code_of(insn) == CALL_INSN) {
    for (int r = 0; r < HARD_REGISTER_COUNT; r++)
      if (hard_reg_is_call_used[r]) combine_reg_stored(r, false);
    for (rtx link = call_usage(insn); link; link = note_next(link)) {
      rtx usage = note_datum(link), reg = rtx_op(usage, 0);
      if (code_of(reg) != REG || reg_number(reg) >= HARD_REGISTER_COUNT) continue;
      for (int r = reg_number(reg), end = r + hard_register_count(r, mode_of(reg)); r < end && r < HARD_REGISTER_COUNT;
           r++)
        if (code_of(usage) == CLOBBER)
          combine_reg_stored(r, false);
        else
          combine_regs[r].use_index = -1;
    }
  } else if (code_of(insn) == JUMP_INSN && code_of(insn_pattern(insn)) != RETURN) {
    hard_reg_set live = combine_jump_live(insn);
    for (int r = HARD_REGISTER_COUNT - 1; r >= 0; r--)
      if (hard_reg_set_test(live, r)) combine_regs[r].use_index = -1;
  }
  reload_combine_note_use(&insn_pattern(insn), insn);
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_INC && code_of(note_datum(note)) == REG)
      combine_reg_stored(reg_number(note_datum(note)), true);
}

// The backward scan.  Before it: reload is done, every register is a hard
// one and the blocks' live-at-start sets are those of the last life
// analysis.  After it: the combined additions are gone, their constant
// loads set the chosen register (with the uses' common offset added) and
// the uses read the sum.
void combine_reg_reg_adds() {
  if (two_reg_address_ok || class_contents[INDEX_REGS] == 0) return;

  combine_first_label = first_label_number();
  combine_label_count = std::max(label_number_limit() - combine_first_label, 0);
  combine_label_live = static_cast<hard_reg_set *>(xcalloc(std::max(combine_label_count, 1), sizeof(hard_reg_set)));
  ever_live_at_start = 0;
  for (int b = basic_block_count - 1; b >= 0; b--) {
    cfg_block *block = basic_block_at(b);
    if (!block->head || code_of(block->head) != CODE_LABEL) continue;
    // Without liveness information every register has to be taken as live at the label.
    hard_reg_set live = all_hard_regs;
    if (block->live_at_start) {
      live = hard_regs_of(block->live_at_start);
      compute_use_by_pseudos(&live, block->live_at_start);
    }
    int index = label_number(block->head) - combine_first_label;
    if (index >= 0 && index < combine_label_count) combine_label_live[index] = live;
    ever_live_at_start |= live;
  }

  int last_label_ruid = 0;
  combine_ruid = 0;
  for (int r = 0; r < HARD_REGISTER_COUNT; r++) {
    combine_regs[r].store_ruid = 0;
    combine_regs[r].use_ruid = 0;
    combine_regs[r].use_offset = const_int_0;
    combine_regs[r].use_index = hard_reg_is_fixed[r] ? -1 : combine_max_uses;
  }

  for (rtx insn = chain_last_insn(), prev; insn; insn = prev) {
    prev = insn_prev(insn);
    if (code_of(insn) == CODE_LABEL) {
      // Uses are not followed across a label: an addition checks that its
      // uses were seen after the last label met.
      last_label_ruid = combine_ruid;
    } else if (code_of(insn) == BARRIER) {
      // Control does not pass a barrier, so registers have no uses that the code before it could
      // reach by falling through. A jump before it marks those live at its target again.
      for (int r = 0; r < HARD_REGISTER_COUNT; r++)
        if (!hard_reg_is_fixed[r]) combine_regs[r].use_index = combine_max_uses;
    }
    if (!insn_p(insn)) continue;
    combine_ruid++;
    rtx set = insn_single_set(insn);
    // Looks for (set X (plus X Y)) with both registers single, whose recorded uses were seen since
    // the last label. Other insns only update the records.
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) < HARD_REGISTER_COUNT &&
        hard_register_count(reg_number(set_dest(set)), mode_of(set_dest(set))) == 1 &&
        code_of(set_src(set)) == PLUS && code_of(rtx_op(set_src(set), 1)) == REG &&
        reg_number(rtx_op(set_src(set), 1)) < HARD_REGISTER_COUNT &&
        rtx_equal_p(rtx_op(set_src(set), 0), set_dest(set)) &&
        last_label_ruid < combine_regs[reg_number(set_dest(set))].use_ruid && combine_addition(insn, set))
      continue;
    combine_note_insn(insn);
  }
  free(combine_label_live);
  combine_label_live = nullptr;
}

// Move-to-add.  What is known of each hard register: since which insn
// number its value is known (0 or not after the last label: unknown), the
// register it is relative to (-1 for a plain constant), the offset or
// constant, and the mode in which it is known.  Only integer values of at
// most 32 bits are followed.
static int m2a_set_luid[HARD_REGISTER_COUNT];
static int32_t m2a_offset[HARD_REGISTER_COUNT];
static int m2a_base_reg[HARD_REGISTER_COUNT];
static machine_mode m2a_mode[HARD_REGISTER_COUNT];
static int m2a_luid, m2a_last_label_luid;

// A number not above that of the last label means unknown. Setting it to 0 thus forgets a
// register, and passing a label forgets them all without touching the table.
static bool m2a_known(int regno) { return m2a_set_luid[regno] > m2a_last_label_luid; }

// A value known in mode in serves as one in mode out when out is no wider:
// the target truncates for free.
static bool m2a_modes_ok(machine_mode out, machine_mode in) { return mode_size(out) <= mode_size(in); }

static bool m2a_tracked_reg(rtx x) {
  // Integer modes only, of at most 32 bits and in one register, so that int32_t arithmetic gives
  // exact results.
  return code_of(x) == REG && reg_number(x) < HARD_REGISTER_COUNT && mode_class_of(mode_of(x)) == MODE_INT &&
         mode_bitsize(mode_of(x)) <= 32 && hard_register_count(reg_number(x), mode_of(x)) == 1;
}

static int32_t m2a_sum(int32_t a, int32_t b, machine_mode mode) {
  return mode_width_truncate(int32_t(uint32_t(a) + uint32_t(b)), mode);
}

static void m2a_forget(int regno, machine_mode mode) {
  int count = regno < HARD_REGISTER_COUNT ? hard_register_count(regno, mode) : 0;
  for (int r = regno; r < regno + std::max(count, 1) && r < HARD_REGISTER_COUNT; r++) m2a_set_luid[r] = 0;
}

// Forgets the registers that auto-increment addresses in x change.
static int m2a_forget_auto_inc(rtx *location, void *) {
  rtx x = *location;
  if (!x) return 0;
  switch (code_of(x)) {
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
    case PRE_MODIFY:
    case POST_MODIFY:
      if (code_of(rtx_op(x, 0)) == REG) m2a_forget(reg_number(rtx_op(x, 0)), mode_of(rtx_op(x, 0)));
      return 0;
    default:
      return 0;
  }
}

// With data set, every register stored into becomes unknown.
static void moves_to_adds_note_store(rtx dest, rtx setter, void *data) {
  if (code_of(dest) == MEM) return;
  // A store into part of a register leaves the rest as it was, which is
  // not followed.
  if (code_of(dest) == SUBREG) {
    if (code_of(subreg_inner(dest)) == REG) m2a_forget(reg_number(subreg_inner(dest)), mode_of(subreg_inner(dest)));
    return;
  }
  if (code_of(dest) != REG) return;
  int regno = reg_number(dest);
  if (regno >= HARD_REGISTER_COUNT) return;
  machine_mode mode = mode_of(dest);
  if (data || !m2a_tracked_reg(dest) || code_of(setter) != SET || set_dest(setter) != dest) {
    m2a_forget(regno, mode);
    return;
  }
  rtx src = set_src(setter);
  rtx base = nullptr;
  int32_t offset = 0;
  if (code_of(src) == PLUS && m2a_tracked_reg(rtx_op(src, 0)) && code_of(rtx_op(src, 1)) == CONST_INT) {
    base = rtx_op(src, 0);
    offset = int_value(rtx_op(src, 1));
  } else if (code_of(src) == PLUS && m2a_tracked_reg(rtx_op(src, 0)) && m2a_tracked_reg(rtx_op(src, 1))) {
    int b = reg_number(rtx_op(src, 0)), c = reg_number(rtx_op(src, 1));
    // A sum of two registers can be followed if one of them is known to hold a constant, which
    // then acts as the offset to the other.
    if (m2a_known(c) && m2a_modes_ok(mode, m2a_mode[c]) && m2a_base_reg[c] < 0) {
      base = rtx_op(src, 0);
      offset = m2a_offset[c];
    } else if (m2a_known(c) && m2a_modes_ok(mode, m2a_mode[c]) && m2a_known(b) && m2a_base_reg[b] < 0 &&
               m2a_modes_ok(mode, m2a_mode[b])) {
      base = rtx_op(src, 1);
      offset = m2a_offset[b];
    } else {
      m2a_forget(regno, mode);
      return;
    }
  } else if (m2a_tracked_reg(src)) {
    base = src;
  } else if (code_of(src) == CONST_INT) {
    // Constants share one number per stretch between labels. Two registers loaded with constants
    // at different places can therefore be compared as having the same origin.
    m2a_set_luid[regno] = m2a_last_label_luid + 1;
    m2a_base_reg[regno] = -1;
    m2a_offset[regno] = mode_width_truncate(int_value(src), mode);
    m2a_mode[regno] = mode;
    return;
  } else {
    m2a_forget(regno, mode);
    return;
  }
  int base_regno = reg_number(base);
  if (!m2a_known(base_regno)) {
    m2a_base_reg[base_regno] = base_regno;
    m2a_offset[base_regno] = 0;
    m2a_set_luid[base_regno] = m2a_luid;
    m2a_mode[base_regno] = mode;
  } else if (!m2a_modes_ok(mode, m2a_mode[base_regno])) {
    m2a_forget(regno, mode);
    return;
  }
  m2a_mode[regno] = mode;
  // The copy takes over number and base of its source. Equal numbers and bases later show that two
  // registers differ by just the difference of their offsets.
  m2a_set_luid[regno] = m2a_set_luid[base_regno];
  m2a_base_reg[regno] = m2a_base_reg[base_regno];
  m2a_offset[regno] = m2a_sum(offset, m2a_offset[base_regno], mode);
}

// What an insn that is not rewritten does to the records.
static void moves_to_adds_note_insn(rtx insn) {
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_INC && code_of(note_datum(note)) == REG)
      m2a_forget(reg_number(note_datum(note)), mode_of(note_datum(note)));
  rtx pattern = insn_pattern(insn);
  walk_rtx_subexprs(&pattern, m2a_forget_auto_inc, nullptr);
  // The sets of a parallel happen at once and a conditional set may not
  // happen: their values are not followed.
  int sets = 0;
  if (code_of(pattern) == PARALLEL)
    for (int i = 0; i < rtx_vec_len(pattern, 0); i++) sets += code_of(rtx_vec_elt(pattern, 0, i)) == SET;
  // Only its address matters: a non-null data argument tells the callback to forget every register
  // stored into.
  static int forget;
  walk_pattern_stores(pattern, moves_to_adds_note_store, sets > 1 || code_of(pattern) == COND_EXEC ? &forget : nullptr);
  if (code_of(insn) == CALL_INSN) {
    for (int r = 0; r < HARD_REGISTER_COUNT; r++)
      if (hard_reg_is_call_used[r]) m2a_set_luid[r] = 0;
    for (rtx link = call_usage(insn); link; link = note_next(link))
      if (code_of(note_datum(link)) == CLOBBER && code_of(rtx_op(note_datum(link), 0)) == REG)
        m2a_forget(reg_number(rtx_op(note_datum(link), 0)), mode_of(rtx_op(note_datum(link), 0)));
  }
}

// Whether the addition of delta is cheaper than the constant it replaces
// costs, and the target can add it to reg.
static bool m2a_add_pays(rtx reg, rtx delta, int old_cost) {
  return rtx_cost_estimate(delta, PLUS) < old_cost && have_add2_insn(reg, delta);
}

// Rewrites a set of a register whose value is known; returns the last insn
// it dealt with (the insn itself or the addition after a copy), or null
// when the insn is left to the general recording.
static rtx moves_to_adds_rewrite(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != SET || !m2a_tracked_reg(set_dest(pattern))) return nullptr;
  rtx reg = set_dest(pattern), src = set_src(pattern);
  int regno = reg_number(reg);
  machine_mode mode = mode_of(reg);
  if (!m2a_known(regno) || !m2a_modes_ok(mode, m2a_mode[regno])) return nullptr;

  // The register holds a known constant. After loading 100, a load of 104 becomes an addition of 4
  // if that is cheaper, and a load of 100 becomes a copy of the register to itself.
  if (code_of(src) == CONST_INT && m2a_base_reg[regno] < 0) {
    rtx delta = gen_int_for_mode(int32_t(uint32_t(int_value(src)) - uint32_t(m2a_offset[regno])), mode);
    if (delta == const_int_0)
      validate_change(insn, &set_src(pattern), reg, false);
    else if (m2a_add_pays(reg, delta, rtx_cost_estimate(src, SET)))
      validate_change(insn, &set_src(pattern), gen_rtx_fmt_ee(PLUS, mode, reg, delta), false);
    m2a_set_luid[regno] = m2a_luid;
    m2a_mode[regno] = mode;
    m2a_offset[regno] = mode_width_truncate(int_value(src), mode);
    return insn;
  }

  if (!m2a_tracked_reg(src)) return nullptr;
  int src_regno = reg_number(src);
  // Source and destination must be offsets from the same base as it was set at the same point.
  // Otherwise their difference is unknown.
  if (m2a_set_luid[src_regno] != m2a_set_luid[regno] || m2a_base_reg[src_regno] != m2a_base_reg[regno] ||
      !m2a_modes_ok(mode, m2a_mode[src_regno]))
    return nullptr;
  rtx next = next_nonnote_insn(insn);
  rtx add = next && code_of(next) == INSN ? insn_single_set(next) : nullptr;
  if (!add || set_dest(add) != reg || code_of(set_src(add)) != PLUS || rtx_op(set_src(add), 0) != reg ||
      code_of(rtx_op(set_src(add), 1)) != CONST_INT)
    return nullptr;
  rtx addend = rtx_op(set_src(add), 1);
  // The copy and the addition leave reg at the source's value plus the
  // addend: that is reg's own value plus delta.
  int32_t reached = m2a_sum(int_value(addend), m2a_offset[src_regno], mode);
  rtx delta = gen_int_for_mode(int32_t(uint32_t(reached) - uint32_t(m2a_offset[regno])), mode);
  bool changed = false;
  if (delta == const_int_0)
    changed = validate_change(next, &set_src(add), reg, false);
  else if (m2a_add_pays(reg, delta, 4 + rtx_cost_estimate(addend, SET)))
    changed = validate_change(next, &set_src(add), gen_rtx_fmt_ee(PLUS, mode, reg, delta), false);
  if (changed) {
    delete_insn(insn);
  } else {
    moves_to_adds_note_insn(insn);
  }
  // Whatever the addition now reads, reg ends at the same value; its other
  // stores (the flags) are recorded as usual.
  moves_to_adds_note_insn(next);
  return next;
}

static void moves_to_adds(rtx first) {
  for (int r = 0; r < HARD_REGISTER_COUNT; r++) m2a_set_luid[r] = 0;
  m2a_last_label_luid = 0;
  // Starts at 2, so that the number 1, the last label's 0 plus one, is left for constants before
  // the first label. After a label the counter is advanced once more for the same reason.
  m2a_luid = 2;
  for (rtx insn = first; insn; insn = insn_next(insn), m2a_luid++) {
    if (code_of(insn) == CODE_LABEL) {
      m2a_last_label_luid = m2a_luid;
      // Constants get the number after the label's.
      m2a_luid++;
      continue;
    }
    if (!insn_p(insn)) continue;
    if (rtx last = moves_to_adds_rewrite(insn)) {
      // Continues behind the last insn handled, since a rewritten pair covers two insns.
      insn = last;
      continue;
    }
    moves_to_adds_note_insn(insn);
  }
}

// The order matters: value numbering first exposes loads of known constants and copies, then
// additions go into addresses, then moves become additions. When optimising more, the value
// numbering runs again over the result.
void post_reload_cleanup(rtx first) {
  if (!current_emit_status) return;
  reload_cse_scan(first);
  combine_reg_reg_adds();
  moves_to_adds(first);
  if (flag_expensive_optimizations) reload_cse_scan(first);
}

// ---------------------------------------------------------------------
// Repairs after reload.

void copy_eh_region_notes(rtx insn, rtx first) {
  // Reload insns that may trap take over the exception region of the insn they serve, so that a
  // fault in a load is handled where one in the original operand would have been.
  rtx note = lookup_reg_note(insn, REG_EH_REGION, nullptr);
  if (!note) return;
  for (rtx p = first; p; p = insn_next(p))
    if (insn_p(p) && may_trap_p(insn_pattern(p)))
      insn_reg_notes(p) = cached_expr_list_node(REG_EH_REGION, note_datum(note), insn_reg_notes(p));
}

// An insn that can throw must end its block, but output reloads may have been put behind it. They
// are moved to the edge on which control falls through, where they run only if nothing was thrown.
void fixup_abnormal_edges() {
  bool inserted = false;
  for (int b = 0; b < basic_block_count; b++) {
    cfg_block *block = basic_block_at(b);
    bool abnormal = false;
    for (cfg_edge *e = block->succ; e; e = e->succ_next)
      if ((e->flags & EDGE_ABNORMAL_CALL) || ((e->flags & (EDGE_ABNORMAL | EDGE_EH)) == (EDGE_ABNORMAL | EDGE_EH)))
        abnormal = true;
    if (!abnormal || code_of(block->end) == CALL_INSN || insn_may_throw_internally(block->end)) continue;
    cfg_edge *fallthru = fallthru_successor(block);
    rtx insn = block->end;
    // Goes back over the insns added behind to the one that can throw or call. The abort below
    // catches a block that has an exception edge but no such insn.
    while ((code_of(insn) == INSN || code_of(insn) == NOTE) && !insn_may_throw_internally(insn) && insn != block->head)
      insn = insn_prev(insn);
    if (!(code_of(insn) == CALL_INSN || insn_may_throw_internally(insn)))
      report_internal_abort("reload1.c", 9120, "fixup_abnormal_edges");
    // The end of the range is fixed before the block is shortened.
    rtx stop = insn_next(block->end);
    block->end = insn;
    for (insn = insn_next(insn); insn && insn != stop;) {
      rtx next = insn_next(insn);
      if (insn_p(insn)) {
        delete_insn(insn);
        // The insn was unlinked and marked as deleted. The mark and the links are cleared, because
        // the same insn is put into a new sequence for the edge.
        set_volatile_flag(insn, false);
        insn_prev(insn) = insn_next(insn) = nullptr;
        if (fallthru) insert_insn_on_edge(gen_rtx_fmt_E(SEQUENCE, VOID, make_rtvec_va(1, insn)), fallthru);
        inserted = true;
      }
      insn = next;
    }
  }
  if (inserted) commit_pending_edge_insertions();
}
