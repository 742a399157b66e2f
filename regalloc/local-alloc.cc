// Local allocation: pseudo registers that live within one basic block are
// grouped into quantities (registers tied by copies share one) and given
// hard registers block by block; before that, pseudos equivalent to a
// constant or to memory for their whole life are recorded with REG_EQUIV
// notes.

#include "regalloc/local-alloc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/except.h"
#include "expand/function.h"
#include "expand/integrate.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"

// A function's pseudos are handled in two stages. update_equiv_regs first scans the insns forward
// for lasting equivalences and, when optimising, backward to fold or move single-use
// initialisations, which changes the register statistics the second stage reads.
// local_register_alloc then marks the candidate pseudos and has block_alloc scan one block at a
// time, turning births, deaths and copies into quantities with lifetimes measured in half-steps.
// find_free_reg checks those lifetimes against live_at_half_step, which holds both existing hard
// register use and the choices already made. The results go to pseudo_hard_reg, and the working
// tables are shared globals, so two runs cannot overlap.
int caller_saves_needed;
// Cleared at the start of local_register_alloc and set when a recorded equivalence is a label or a
// label plus an offset; it is also that function's return value.
int label_equivalence_seen;

// The frame and argument pointers are recognised by rtx identity, not by register number, so
// another REG object with the same number does not count as invariant.
bool invariant_value_p(rtx x) {
  switch (code_of(x)) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case HIGH:
    case CONSTANT_P_RTX:
      return true;
    case REG:
      return x == frame_pointer_reg || x == arg_pointer_reg;
    // Only the order base, then constant is accepted; a sum with the constant first is reported as
    // not invariant.
    case PLUS:
      return (rtx_op(x, 0) == frame_pointer_reg || rtx_op(x, 0) == arg_pointer_reg) && constant_p(rtx_op(x, 1));
    default:
      return false;
  }
}

namespace {
// walk_pattern_stores with its common case inline: a set of a register or
// of memory is the one store that walk gives.
inline void walk_stores(rtx pattern, void (*fn)(rtx, rtx, void *), void *data) {
  if (code_of(pattern) == SET && (code_of(set_dest(pattern)) == REG || code_of(set_dest(pattern)) == MEM)) {
    fn(set_dest(pattern), pattern, data);
    return;
  }
  walk_pattern_stores(pattern, fn, data);
}
}  // namespace

// ---------------------------------------------------------------------
// Quantities.

namespace {
// A group of pseudos that will share one hard register or run of registers. Insn n of the block
// owns half-steps 2n and 2n+1, and the lifetime is the half-open range from born_at to dies_at.
// The members form a list headed by first_member, linked through next_in_quantity and ended by -1.
struct quantity_record {
  int32_t ref_count;
  int32_t ref_frequency;
  int32_t born_at;
  // It is -1 while the quantity is live; a later death replaces that, or the end of the block
  // does.
  int32_t dies_at;
  int32_t words;
  int32_t calls_across;
  int32_t first_member;
  int32_t required_class;
  int32_t fallback_class;
  machine_mode value_mode;
  // It is -1 until a register is found, and stays -1 when none is.
  int16_t hard_reg;
};

quantity_record *quantities;
int quantity_count;
// Indexed by register: -1 means not a candidate for local allocation, -2 a candidate with no
// quantity yet, and zero or more is the quantity's index. Entries of hard registers are plain 0,
// so hard_regno_p must be tested before this table is read.
int *quantity_of_reg;
// The member's distance in words from the first hard register of its quantity, added to hard_reg
// when the result is stored.
unsigned char *offset_in_quantity;
int *next_in_quantity;
// Hard registers worth trying first for a quantity, split in two: those that could make a copy
// insn needless, and the weaker rest. The counts beside them hold the number of bits set, until
// find_free_reg zeroes a copy count to move on to the weaker set.
hard_reg_set *copy_suggestions;
hard_reg_set *suggestions;
int16_t *copy_suggestion_count;
int16_t *suggestion_count;

// The hard registers live at the current point of the scan; block_alloc folds it into
// live_at_half_step after every insn.
hard_reg_set live_hard_regs;
// Points into half_step_store and is valid only while block_alloc runs.
hard_reg_set *live_at_half_step;
// The storage of the per-block tables, kept from block to block.
std::vector<hard_reg_set> half_step_store;
std::vector<int> order_store;
std::vector<double> priority_store;
int half_step_count;
rtx scan_insn;
int scan_insn_number;
// Of scan_insn, worked out once for its deaths: whether its notes hold a
// REG_INC, and whether it has more than one set (-1: not known yet).
bool scan_insn_has_inc;
signed char scan_insn_multiple_sets;
// The pseudo tied to a libcall's result at the CLOBBER that opens the libcall, or -1. While it is
// set, deaths of that pseudo marked REG_NO_CONFLICT are ignored, because its quantity lives on as
// the result.
int libcall_tied_reg;

const reg_info_record &info(int regno) { return reg_info_or_empty(regno); }

int value_registers(int regno, machine_mode mode) { return hard_regno_nregs(regno, mode); }

void mark_hard_life(int regno, machine_mode mode, bool live) {
  hard_reg_set regs = hard_reg_range(regno, value_registers(regno, mode));
  if (live)
    live_hard_regs |= regs;
  else
    live_hard_regs &= ~regs;
}

// Marks half-steps from `from` up to but not including `to`. Both the scan and find_free_reg use
// it, so a register given to one quantity looks occupied to the next.
void post_mark_life(int regno, machine_mode mode, int from, int to) {
  hard_reg_set regs = hard_reg_range(regno, value_registers(regno, mode));
  for (int h = from; h < to; h++) live_at_half_step[h] |= regs;
}

// Rounds up to 4-byte words: a 10-byte mode gives (10 + 3) / 4 = 3.
int pseudo_words(int regno) { return int((mode_size(pseudo_mode(regno)) + 3) / 4); }

// The register must be a candidate (-2). The statistics start as this one pseudo's own, and
// tie_registers adds those of later members.
void new_quantity(int regno, machine_mode mode, int birth) {
  int q = quantity_count++;
  quantity_of_reg[regno] = q;
  offset_in_quantity[regno] = 0;
  next_in_quantity[regno] = -1;
  quantity_record &rec = quantities[q];
  const reg_info_record &ri = info(regno);
  rec.first_member = regno;
  rec.words = pseudo_words(regno);
  rec.value_mode = mode;
  rec.born_at = birth;
  // A placeholder only: register_born, the sole caller, overwrites it with -1 at once.
  rec.dies_at = 0;
  rec.calls_across = ri.calls_across;
  rec.ref_count = ri.ref_count;
  rec.ref_frequency = ri.ref_frequency;
  rec.required_class = pseudo_preferred_class(regno);
  rec.fallback_class = pseudo_alternate_class(regno);
  rec.hard_reg = -1;
}

// Starts a life at half-step `birth`. An input dying in insn 5 has dies_at 10 and so occupies up
// to half-step 9; a normal output is born at 10 and may reuse its register, while a clobbered one
// is born at 9 and may not.
void register_born(rtx reg, int birth) {
  int regno;
  if (code_of(reg) == SUBREG) {
    regno = reg_number(subreg_inner(reg));
    // A SUBREG of a hard register is turned into the hard register it really names, which may not
    // be the first of the inner value.
    if (hard_regno_p(regno)) regno = subreg_hard_regno(reg, true);
  } else {
    regno = reg_number(reg);
  }
  if (hard_regno_p(regno)) {
    mark_hard_life(regno, mode_of(reg), true);
    // Only a clobber is born before 2n. block_alloc marks 2n and 2n+1 itself after the insn, so
    // just the earlier half-step has to be filled in here.
    if (birth < 2 * scan_insn_number) post_mark_life(regno, mode_of(reg), birth, 2 * scan_insn_number);
    return;
  }
  if (quantity_of_reg[regno] == -2) new_quantity(regno, mode_of(reg), birth);
  // A further store into a register that already has a quantity makes it live again with the same
  // born_at, so the quantity's range covers any gap between.
  if (quantity_of_reg[regno] >= 0) quantities[quantity_of_reg[regno]].dies_at = -1;
}

void register_stored(rtx dest, rtx setter, void *) {
  if (code_of(dest) != REG && !(code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG)) return;
  register_born(dest, 2 * scan_insn_number - (code_of(setter) == CLOBBER));
}

// Ends a life at the current insn. With `output` false the register is free for the insn's
// outputs; with it true it stays taken through the half-step where outputs are born. For insn 3,
// dies_at becomes 6 or 7.
void register_dies(rtx reg, bool output) {
  int regno = reg_number(reg);
  rtx pattern = insn_pattern(scan_insn);
  if (code_of(pattern) == PARALLEL && scan_insn_multiple_sets < 0)
    scan_insn_multiple_sets = insn_has_multiple_sets_p(scan_insn);
  // When an insn has several sets, a register used inside a destination, such as a memory address,
  // may still be needed after another output is written, so its death is moved past the outputs.
  if (code_of(pattern) == PARALLEL && scan_insn_multiple_sets)
    for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
      rtx set = rtx_vec_elt(pattern, 0, i);
      if (code_of(set) == SET && code_of(set_dest(set)) != REG && !rtx_equal_p(reg, set_dest(set)) &&
          reg_overlap_mentioned_p(reg, set_dest(set)))
        output = true;
    }
  // A REG_INC register is also written by the insn, so its death counts as that of an output.
  if (!output && scan_insn_has_inc && lookup_regno_note(scan_insn, REG_INC, regno)) output = true;
  if (hard_regno_p(regno)) {
    mark_hard_life(regno, mode_of(reg), false);
    // The register has just left live_hard_regs, so block_alloc's marking after the insn would
    // miss this half-step.
    if (output) post_mark_life(regno, mode_of(reg), 2 * scan_insn_number, 2 * scan_insn_number + 1);
  } else if (quantity_of_reg[regno] >= 0) {
    quantities[quantity_of_reg[regno]].dies_at = 2 * scan_insn_number + output;
  }
}

// How many alternatives of a constraint require the operand to match
// operand 0 and allow no register.
int matching_alternatives(const char *p) {
  // An alternative counts when it has a 0 and nothing that admits a register: "0,r" gives 1, "0,0"
  // gives 2 and "0r,r" gives 0.
  int count = 0;
  bool found_zero = false, reg_allowed = false;
  for (char c; (c = *p++);) {
    switch (c) {
      case ',':
        if (found_zero && !reg_allowed) count++;
        found_zero = reg_allowed = false;
        break;
      case '0':
        found_zero = true;
        break;
      // The remaining digits of a number are consumed here, or the 0 in 10 would be read as a
      // match with operand 0.
      case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
        while (*p >= '0' && *p <= '9') p++;
        break;
      case 'p': case 'g': case 'r':
        reg_allowed = true;
        break;
      default:
        if (constraint_letter_class(c) != NO_REGS) reg_allowed = true;
        break;
    }
  }
  // The last alternative has no comma after it, so it is counted here.
  if (found_zero && !reg_allowed) count++;
  return count;
}

// The test works in either order; classes that merely overlap do not pass.
bool classes_nest(int a, int b) { return reg_class_contains(a, b) || reg_class_contains(b, a); }

// A hard register already among the copy suggestions goes into the weaker set when it is suggested
// again, so one register may be in both.
void suggest(int q, int hard, bool may_save_copy) {
  if (may_save_copy && !hard_reg_set_test(copy_suggestions[q], hard)) {
    hard_reg_set_add(copy_suggestions[q], hard);
    copy_suggestion_count[q]++;
  } else if (!hard_reg_set_test(suggestions[q], hard)) {
    hard_reg_set_add(suggestions[q], hard);
    suggestion_count[q]++;
  }
}

// Strips SUBREGs from x, moving the word offset of each into *offset by
// `direction`; returns the register, or null.
rtx strip_tie_subregs(rtx x, int direction, int *offset, bool *may_save_copy) {
  // tie_registers passes direction 1 for the used register and -1 for the set one, so *offset ends
  // as the difference of the two positions. A SUBREG of a register wider than 4 bytes clears
  // *may_save_copy, as the copy then covers only part of it.
  while (code_of(x) == SUBREG) {
    rtx inner = subreg_inner(x);
    if (code_of(inner) == REG) {
      if (mode_size(mode_of(inner)) > 4) *may_save_copy = false;
      int words = hard_regno_p(reg_number(inner))
                      ? subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(x), mode_of(x))
                      : subreg_byte(x) / 4;
      *offset += direction * words;
    }
    x = inner;
  }
  return code_of(x) == REG ? x : nullptr;
}

// Hard registers are measured in registers and pseudos in 4-byte words, so the two can be compared
// in tie_registers.
int tie_size(rtx reg) {
  int regno = reg_number(reg);
  return hard_regno_p(regno) ? hard_regno_nregs(regno, mode_of(reg)) : int((mode_size(mode_of(reg)) + 3) / 4);
}

// Returns true only when two pseudos now share a quantity. If one side is a hard register, it just
// records a suggestion and returns false, so the caller goes on to try other operands; a false
// result may therefore still have changed the tables.
bool tie_registers(rtx used, rtx set, bool may_save_copy, int insn_number, rtx insn, bool already_dead) {
  int offset = 0;
  rtx u = strip_tie_subregs(used, 1, &offset, &may_save_copy);
  if (!u) return false;
  rtx s = strip_tie_subregs(set, -1, &offset, &may_save_copy);
  if (!s) return false;
  int ureg = reg_number(u), sreg = reg_number(s);
  int usize = tie_size(u), ssize = tie_size(s);
  bool upseudo = !hard_regno_p(ureg), spseudo = !hard_regno_p(sreg);
  // The used pseudo must already have a quantity, and the set one must be a candidate. A used
  // register narrower than its quantity cannot be tied to a wider one: with a 2-word quantity, a
  // 1-word used member and a 2-word set register, the tie is refused. Two hard registers leave
  // nothing to decide.
  if ((upseudo && quantity_of_reg[ureg] < 0) || (offset > 0 && usize + offset > ssize) ||
      (offset < 0 && usize + offset < ssize) ||
      (ssize > usize && upseudo && usize < quantities[quantity_of_reg[ureg]].words) ||
      (spseudo && quantity_of_reg[sreg] == -1) || (upseudo && lookup_reg_note(insn, REG_NO_CONFLICT, u)) ||
      ureg == sreg || (!upseudo && !spseudo) || !modes_tieable_p(mode_of(u), mode_of(s)))
    return false;

  if (!upseudo) {
    // The pseudo needs a quantity to carry the suggestion, so it is born early, at the same
    // half-step that its store in this insn would give; register_stored then finds the quantity in
    // place.
    if (quantity_of_reg[sreg] == -2) register_born(s, 2 * insn_number);
    if (quantity_of_reg[sreg] >= 0) suggest(quantity_of_reg[sreg], ureg, may_save_copy);
    return false;
  }
  if (!spseudo) {
    suggest(quantity_of_reg[ureg], sreg, may_save_copy);
    return false;
  }
  // A set register that has a quantity already has a life of its own and cannot join another.
  if (quantity_of_reg[sreg] != -2) return false;
  // In such functions find_free_reg gives no register to a quantity that crosses calls, so tying
  // would cost the register that crosses none its chance as well.
  if (current_function && current_function->receives_nested_goto &&
      ((info(ureg).calls_across > 0) != (info(sreg).calls_across > 0)))
    return false;
  int q = quantity_of_reg[ureg];
  quantity_record &rec = quantities[q];
  // If the used register lived on after this insn, both values would need the shared register at
  // once. The libcall caller passes already_dead because the death note there sits on a later
  // insn.
  if (!already_dead && !lookup_regno_note(insn, REG_DEAD, ureg)) return false;
  if (!classes_nest(pseudo_preferred_class(sreg), rec.required_class)) return false;
  quantity_of_reg[sreg] = q;
  offset_in_quantity[sreg] = static_cast<unsigned char>(offset_in_quantity[ureg] + offset);
  next_in_quantity[sreg] = rec.first_member;
  rec.first_member = sreg;
  int preferred = pseudo_preferred_class(sreg), alternate = pseudo_alternate_class(sreg);
  if (reg_class_contains(preferred, rec.required_class)) rec.required_class = preferred;
  if (reg_class_contains(alternate, rec.fallback_class)) rec.fallback_class = alternate;
  // Crossed calls and references are summed, so priority and the choice of allowed registers
  // reflect every member.
  rec.calls_across += info(sreg).calls_across;
  rec.ref_count += info(sreg).ref_count;
  rec.ref_frequency = frequency_sum(rec.ref_frequency, info(sreg).ref_frequency);
  // A wider new member sets the size and mode, so that find_free_reg looks for enough registers:
  // tying a 1-word register to a 2-word one makes words 2. The walk includes the new member, which
  // has just become the head of the list.
  if (usize < ssize) {
    for (int r = rec.first_member; r >= 0; r = next_in_quantity[r])
      offset_in_quantity[r] = static_cast<unsigned char>(offset_in_quantity[r] - offset);
    rec.words = ssize;
    rec.value_mode = mode_of(s);
  }
  return true;
}

// r1 may share the result's register only if every insn strictly between this one and the
// libcall's last carries REG_NO_CONFLICT for it, and at least one of them also has its death. Hard
// registers are refused.
bool libcall_no_conflict_p(rtx insn, rtx r1) {
  rtx note = lookup_reg_note(insn, REG_LIBCALL, nullptr);
  if (!note) return false;
  if (code_of(r1) == REG && hard_regno_p(reg_number(r1))) return false;
  if (code_of(r1) == SUBREG && code_of(subreg_inner(r1)) == REG && hard_regno_p(reg_number(subreg_inner(r1))))
    return false;
  bool ok = false;
  rtx last = note_datum(note);
  for (rtx p = insn_next(insn); p && p != last; p = insn_next(p))
    if (insn_p(p)) {
      if (lookup_reg_note(p, REG_DEAD, r1)) ok = true;
      if (!lookup_reg_note(p, REG_NO_CONFLICT, r1)) return false;
    }
  return ok;
}

// Ties operand 0 of an insn to an input that may share its register.
rtx try_output_ties(rtx insn, int insn_number) {
  recog_operand_data &r = recog_operands;
  // opt_level is tested first because without optimisation block_alloc extracts no operands, so
  // recog_operands does not describe this insn. Operand 0 must be a pure output without '&', since
  // an early-clobbered output may be written while inputs are still needed.
  if (!opt_level || r.n_operands <= 1 || r.constraint[0][0] != '=' || r.constraint[0][1] == '&') return nullptr;
  int must_match_0 = -1, matching_total = 0;
  for (int i = 1; i < r.n_operands; i++) {
    int m = matching_alternatives(r.constraint[i]);
    matching_total += m;
    // An operand that matches operand 0 in all its alternatives; if several do, the last one is
    // kept.
    if (m == r.n_alternatives) must_match_0 = i;
  }
  rtx r0 = r.operand[0];
  for (int i = 1; i < r.n_operands; i++) {
    // When one operand must match, the others are passed over, except its commutative partner; '%'
    // stands on the first of such a pair, so both neighbours are checked.
    if (must_match_0 >= 0 && i != must_match_0 && !(i == must_match_0 + 1 && r.constraint[i - 1][0] == '%') &&
        !(i == must_match_0 - 1 && r.constraint[i][0] == '%'))
      continue;
    // With two alternatives, operands "0,r" and "r,0" give one match apiece, a total of 2; an
    // operand "r,r" can then never be the one sharing the output and is skipped. This also applies
    // to a commutative partner.
    if (matching_total == r.n_alternatives && matching_alternatives(r.constraint[i]) == 0) continue;
    rtx r1 = r.operand[i];
    // For an address operand the leftmost register of the sum or product is tried. r1 then differs
    // from the operand itself, so the tie cannot count as saving a copy.
    if (r.constraint[i][0] == 'p')
      while (code_of(r1) == PLUS || code_of(r1) == MULT) r1 = rtx_op(r1, 0);
    // A pseudo that stands for the initial value of a register calls preserve is not tied, so the
    // output is not drawn into that register.
    rtx hard = hard_reg_for_initial_value_pseudo(current_function, r1);
    if (hard && code_of(hard) == REG && hard_regno_p(reg_number(hard)) && !hard_reg_is_call_used[reg_number(hard)])
      continue;
    if ((code_of(r0) == REG || code_of(r0) == SUBREG) && (code_of(r1) == REG || code_of(r1) == SUBREG)) {
      bool may_save_copy = r1 == r.operand[i] && must_match_0 >= 0;
      if (tie_registers(r1, r0, may_save_copy, insn_number, insn, false)) return r1;
    }
  }
  return nullptr;
}

rtx try_libcall_ties(rtx insn, int insn_number) {
  // Looks for a libcall that opens with a CLOBBER of its result and ends in a set of that result
  // to itself with a REG_EQUAL note. The note shows which inputs the value comes from, and one of
  // them may share the result's register.
  if (!opt_level) return nullptr;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != CLOBBER || code_of(rtx_op(pattern, 0)) != REG) return nullptr;
  rtx r0 = rtx_op(pattern, 0);
  rtx link = lookup_reg_note(insn, REG_LIBCALL, nullptr);
  if (!link || !note_datum(link) || code_of(note_datum(link)) != INSN) return nullptr;
  rtx last = note_datum(link);
  rtx set = insn_single_set(last);
  if (!set || set_dest(set) != r0 || set_src(set) != r0) return nullptr;
  rtx equal = lookup_reg_note(last, REG_EQUAL, nullptr);
  if (!equal) return nullptr;
  rtx v = note_datum(equal);
  auto reg_or_subreg = [](rtx x) { return code_of(x) == REG || code_of(x) == SUBREG; };
  rtx tied = nullptr;
  if (code_of(v) == REG && libcall_no_conflict_p(insn, v)) {
    if (tie_registers(v, r0, true, insn_number, insn, true)) tied = v;
  } else if (rtx_format(code_of(v))[0] == 'e' && reg_or_subreg(rtx_op(v, 0)) &&
             libcall_no_conflict_p(insn, rtx_op(v, 0))) {
    // Only the first arm whose conditions hold is tried; if its tie fails, the second operand is
    // not attempted.
    if (tie_registers(rtx_op(v, 0), r0, false, insn_number, insn, true)) tied = rtx_op(v, 0);
  } else if ((code_of(v) == EQ || code_of(v) == NE || rtx_class_of(v) == 'c') && reg_or_subreg(rtx_op(v, 1)) &&
             libcall_no_conflict_p(insn, rtx_op(v, 1))) {
    if (tie_registers(rtx_op(v, 1), r0, false, insn_number, insn, true)) tied = rtx_op(v, 1);
  }
  if (tied) {
    rtx inner = tied;
    while (code_of(inner) == SUBREG) inner = subreg_inner(inner);
    // Recorded so that block_alloc ignores this register's deaths within the libcall.
    libcall_tied_reg = reg_number(inner);
  }
  return tied;
}

// Floor of log2 of the references, times frequency and words, per half-step of life: 8 references,
// frequency 100, 1 word and a span of 4 give 3 * 100 * 1 / 4 * 10 = 750. A single reference gives
// 0, however high its frequency.
double quantity_priority(int q) {
  const quantity_record &rec = quantities[q];
  // The product is unsigned so that a large one wraps instead of being undefined behaviour.
  uint32_t product = uint32_t(log2_floor(uint64_t(uint32_t(rec.ref_count)))) * uint32_t(rec.ref_frequency) *
                     uint32_t(rec.words);
  int span = rec.dies_at - rec.born_at;
  // Keeps the division defined and the sign right for an empty range.
  if (span <= 0) span = 1;
  return std::trunc(double(int32_t(product)) / span * 10.0);
}

// A smaller key goes first, since a quantity with few suggestions has fewer ways to get one. One
// copy suggestion gives 1 and two ordinary ones give 106. Quantities without suggestions have key
// 0, but the suggestion pass skips them.
int suggestion_key(int q) { return copy_suggestion_count[q] ? copy_suggestion_count[q] : suggestion_count[q] * 53; }

// Returns the first hard register of a run that is free from born up to but not including dies, or
// -1. Success also claims the run in live_at_half_step, so a caller must use the register it gets.
int find_free_reg(int reg_class, machine_mode mode, int q, bool call_clobbered_ok, bool suggested_only, int born,
                  int dies) {
  if (born < 0 || born > dies) report_internal_abort("local-alloc.c", 2198, "find_free_reg");
  const quantity_record &rec = quantities[q];
  if (current_function && current_function->receives_nested_goto && rec.calls_across > 0) return -1;
  // Three starting sets: for a value the caller will save around calls, for one that crosses calls
  // and needs preserved registers, and for one that crosses none.
  hard_reg_set used = call_clobbered_ok ? call_fixed_set | spill_prone_set
                      : rec.calls_across ? call_used_set
                                         : fixed_set;
  for (int h = born; h < dies; h++) used |= live_at_half_step[h];
  used |= all_hard_regs & ~class_contents[reg_class];
  for (int from : eliminable_registers) hard_reg_set_add(used, from);
  hard_reg_set_add(used, hard_frame_pointer_regnum);
  // Suggestions limit only the first register of a run; the rest are tested against `used`,
  // because a suggestion names just where the run starts.
  hard_reg_set first_used = used;
  if (suggested_only)
    first_used |= all_hard_regs & ~(copy_suggestion_count[q] ? copy_suggestions[q] : suggestions[q]);
  if (first_used != all_hard_regs)
    for (int i = 0; i < hard_reg_limit; i++) {
      int regno = allocation_order[i];
      if (hard_reg_set_test(first_used, regno) || !hard_reg_mode_valid_p(regno, mode)) continue;
      // A value needing two registers from 3 requires 3 and 4 both free; if 4 is used, j stops at
      // 1 and the next candidate is tried.
      int size = hard_regno_nregs(regno, mode), j = 1;
      while (j < size && regno + j < hard_reg_limit && !hard_reg_set_test(used, regno + j)) j++;
      if (j == size) {
        post_mark_life(regno, mode, born, dies);
        return regno;
      }
    }
  // Zeroing the copy count makes the second call use the ordinary suggestions, and also keeps it
  // from recursing again. The count stays zero, which is harmless to the order because the sort by
  // suggestions is already done.
  if (suggested_only && copy_suggestion_count[q] && suggestion_count[q]) {
    copy_suggestion_count[q] = 0;
    return find_free_reg(reg_class, mode, q, call_clobbered_ok, true, born, dies);
  }
  // As a last resort, a register that calls clobber is allowed if references outnumber crossed
  // calls by more than four to one: with 2 calls, 9 references qualify and 8 do not. The inner
  // call passes call_clobbered_ok, so it cannot come back here.
  if (!call_clobbered_ok && flag_caller_saves && !suggested_only && rec.calls_across &&
      4 * rec.calls_across < rec.ref_count) {
    int regno = find_free_reg(reg_class, mode, q, true, false, born, dies);
    if (regno >= 0) caller_saves_needed = 1;
    return regno;
  }
  return -1;
}
}  // namespace

// Extracts the last insn of the last block that has one.
static void extract_last_block_insn() {
  for (int b = basic_block_count - 1; b >= 0; b--) {
    cfg_block *block = basic_block_at(b);
    // A block holding only notes ends this loop at its head, and the search moves to the preceding
    // block.
    for (rtx insn = block->end;; insn = insn_prev(insn)) {
      if (insn_p(insn)) {
        extract_insn(insn);
        return;
      }
      if (insn == block->head) break;
    }
  }
}

// Expects quantity_count to be 0 and the suggestion tables clear. One scan builds the quantities
// and hard register lifetimes; two passes then assign registers, suggested ones first; the last
// loop publishes the results.
void block_alloc(int block_index) {
  cfg_block *block = basic_block_at(block_index);
  int count = 0, limit = insn_uid_limit();
  rtx insn = block->head;
  for (int steps = 0;; insn = insn_next(insn)) {
    // A null link or more steps than there are insn uids means the chain never reaches block->end,
    // so the compiler stops rather than loop forever.
    if (!insn || ++steps > limit) report_internal_abort("local-alloc.c", 1242, "block_alloc");
    if (code_of(insn) != NOTE) count++;
    if (insn == block->end) break;
  }
  // Insns are numbered from 1, so the highest index is 2 * count + 1: 3 insns need 8 entries, 0 to
  // 7.
  half_step_count = 2 * count + 2;
  half_step_store.assign(size_t(half_step_count), 0);
  live_at_half_step = half_step_store.data();
  live_hard_regs = 0;
  bitmap_for_each_bit(block->live_at_start, [](int r) {
    if (hard_regno_p(r)) hard_reg_set_add(live_hard_regs, r);
  });
  libcall_tied_reg = -1;

  int insn_number = 0;
  for (insn = block->head;; insn = insn_next(insn)) {
    // Numbering skips notes just as the count above does; otherwise the half-steps could pass the
    // end of the table.
    if (code_of(insn) != NOTE) insn_number++;
    if (insn_p(insn)) {
      scan_insn = insn;
      scan_insn_number = insn_number;
      // The ties are made only when optimising, and nothing else here
      // reads the operands; local_register_alloc leaves them as this
      // extraction would (see there).
      if (opt_level) extract_insn(insn);
      // Ties are made before deaths are recorded, because the tied input's death must be skipped:
      // its quantity goes on living as the output.
      rtx tied = try_output_ties(insn, insn_number);
      if (!tied) tied = try_libcall_ties(insn, insn_number);
      int tied_regno = -1;
      if (tied) {
        while (code_of(tied) == SUBREG) tied = subreg_inner(tied);
        tied_regno = reg_number(tied);
      }
      // What the scan asks of the notes, found in one walk over them;
      // nothing here changes the notes.
      scan_insn_multiple_sets = -1;
      scan_insn_has_inc = false;
      bool has_dead = false, has_unused = false;
      rtx retval = nullptr;
      for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
        reg_note_kind kind = note_kind(note);
        has_dead |= kind == REG_DEAD;
        scan_insn_has_inc |= kind == REG_INC;
        has_unused |= kind == REG_UNUSED;
        if (kind == REG_RETVAL && !retval) retval = note;
      }
      // Deaths come before stores, so a register that both dies and is set here ends up live after
      // the insn.
      if (has_dead)
        for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
          if (note_kind(note) != REG_DEAD || code_of(note_datum(note)) != REG) continue;
          int regno = reg_number(note_datum(note));
          if (regno == tied_regno) continue;
          if (regno == libcall_tied_reg && lookup_reg_note(insn, REG_NO_CONFLICT, note_datum(note))) continue;
          register_dies(note_datum(note), false);
        }
      walk_stores(insn_pattern(insn), register_stored, nullptr);
      // Unused outputs are ended after the stores, once they have been born; they still occupy
      // half-step 2n.
      if (has_unused)
        for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
          if (note_kind(note) == REG_UNUSED && code_of(note_datum(note)) == REG) register_dies(note_datum(note), true);
      // The note points back to the libcall's first insn; when that is the CLOBBER form, the
      // libcall is over and deaths count again.
      if (retval && code_of(note_datum(retval)) == INSN && code_of(insn_pattern(note_datum(retval))) == CLOBBER)
        libcall_tied_reg = -1;
    }
    // These are merged, not assigned, because births and deaths may already have marked half-steps
    // of this insn.
    live_at_half_step[2 * insn_number] |= live_hard_regs;
    live_at_half_step[2 * insn_number + 1] |= live_hard_regs;
    if (insn == block->end) break;
  }

  // A quantity still live at the block's end lives to its last half-step.
  for (int q = 0; q < quantity_count; q++)
    if (quantities[q].dies_at < 0) quantities[q].dies_at = 2 * count + 1;

  order_store.resize(size_t(quantity_count ? quantity_count : 1));
  int *order = order_store.data();
  for (int q = 0; q < quantity_count; q++) order[q] = q;
  // The priorities, made once for both sorts: nothing they read changes
  // from here on.
  priority_store.resize(size_t(quantity_count ? quantity_count : 1));
  double *priority = priority_store.data();
  for (int q = 0; q < quantity_count; q++) priority[q] = quantity_priority(q);
  // The quantity number breaks equal priorities, which gives std::sort a strict order and makes
  // the allocation repeatable.
  auto by_priority = [priority](int a, int b) {
    double pa = priority[a], pb = priority[b];
    if (pa != pb) return pa > pb;
    return a < b;
  };
  std::sort(order, order + quantity_count, [&](int a, int b) {
    int ka = suggestion_key(a), kb = suggestion_key(b);
    if (ka != kb) return ka < kb;
    return by_priority(a, b);
  });
  // Quantities with suggestions choose first, before the general pass can take their registers. A
  // failure here is not final, as the next pass tries them again with the whole class.
  for (int i = 0; i < quantity_count; i++) {
    int q = order[i];
    quantity_record &rec = quantities[q];
    rec.hard_reg = -1;
    if (copy_suggestion_count[q] || suggestion_count[q])
      rec.hard_reg = static_cast<int16_t>(
          find_free_reg(rec.required_class, rec.value_mode, q, false, true, rec.born_at, rec.dies_at));
  }
  std::sort(order, order + quantity_count, by_priority);
  for (int i = 0; i < quantity_count; i++) {
    int q = order[i];
    quantity_record &rec = quantities[q];
    if (rec.hard_reg >= 0) continue;
    rec.hard_reg = static_cast<int16_t>(
        find_free_reg(rec.required_class, rec.value_mode, q, false, false, rec.born_at, rec.dies_at));
    // The fallback class is tried only when the required one has nothing free for the whole
    // lifetime.
    if (rec.hard_reg < 0 && rec.fallback_class != NO_REGS)
      rec.hard_reg = static_cast<int16_t>(
          find_free_reg(rec.fallback_class, rec.value_mode, q, false, false, rec.born_at, rec.dies_at));
  }
  // A member at offset 1 in a quantity given register 2 gets register 3. Pseudos of quantities
  // without a register keep their old pseudo_hard_reg entry.
  for (int q = 0; q < quantity_count; q++)
    if (quantities[q].hard_reg >= 0)
      for (int r = quantities[q].first_member; r >= 0; r = next_in_quantity[r])
        pseudo_hard_reg[r] = static_cast<int16_t>(quantities[q].hard_reg + offset_in_quantity[r]);
  live_at_half_step = nullptr;
}

int local_register_alloc() {
  label_equivalence_seen = 0;
  // Outside a function there is nothing to allocate.
  if (!current_emit_status) return 0;
  ix86_set_reg_alloc_order();
  // This must come before the candidates are chosen below: moving an initialisation changes
  // only_block, and folding one changes death_count.
  update_equiv_regs();
  int count = register_count_now();
  size_t n = size_t(count);
  // A quantity is created by a distinct pseudo, so the number of pseudos is enough for any block.
  size_t max_quantities = n > size_t(first_pseudo_register) ? n - first_pseudo_register : 1;
  // new_quantity sets every field of a quantity before any is read.
  quantities = static_cast<quantity_record *>(xmalloc(max_quantities * sizeof(quantity_record)));
  copy_suggestions = static_cast<hard_reg_set *>(xcalloc(max_quantities, sizeof(hard_reg_set)));
  suggestions = static_cast<hard_reg_set *>(xcalloc(max_quantities, sizeof(hard_reg_set)));
  copy_suggestion_count = static_cast<int16_t *>(xcalloc(max_quantities, sizeof(int16_t)));
  suggestion_count = static_cast<int16_t *>(xcalloc(max_quantities, sizeof(int16_t)));
  quantity_of_reg = static_cast<int *>(xcalloc(n, sizeof(int)));
  offset_in_quantity = static_cast<unsigned char *>(xcalloc(n, 1));
  next_in_quantity = static_cast<int *>(xcalloc(n, sizeof(int)));
  for (int r = first_pseudo_register; r < count; r++) {
    const reg_info_record &ri = info(r);
    // A pseudo qualifies if it is confined to one block and dies once; otherwise one
    // birth-to-death range could not describe its life.
    quantity_of_reg[r] = ri.only_block >= 0 && ri.death_count == 1 ? -2 : -1;
  }
  // The suggestions start cleared; each block clears those the block
  // before used.
  quantity_count = 0;
  for (int b = 0; b < basic_block_count; b++) {
    // Uses the previous block's quantity_count, so it has to run before the count is reset.
    for (int q = 0; q < quantity_count; q++) {
      copy_suggestions[q] = suggestions[q] = 0;
      copy_suggestion_count[q] = suggestion_count[q] = 0;
    }
    quantity_count = 0;
    block_alloc(b);
  }
  // Without optimisation block_alloc extracts no insn: every insn it
  // meets was extracted (and recognised) by the class preferencing just
  // before, and no pattern has changed since.  The operands are left as
  // its last extraction would have left them.
  if (!opt_level) extract_last_block_insn();
  std::free(quantities);
  std::free(copy_suggestions);
  std::free(suggestions);
  std::free(copy_suggestion_count);
  std::free(suggestion_count);
  std::free(quantity_of_reg);
  std::free(offset_in_quantity);
  std::free(next_in_quantity);
  quantities = nullptr;
  return label_equivalence_seen;
}

void dump_local_allocation(FILE *stream) {
  // Prints nothing while pseudo_hard_reg is null, and leaves out pseudos without a hard register.
  int count = register_count_now();
  for (int r = first_pseudo_register; r < count; r++)
    if (pseudo_hard_reg && pseudo_hard_reg[r] != -1) std::fprintf(stream, ";; Register %d in %d.\n", r, pseudo_hard_reg[r]);
}

// ---------------------------------------------------------------------
// Register equivalences.

namespace {
// What is known of one register during update_equiv_regs. A null setting_insns means no setting
// insn is recorded; the const_int_0 marker is final for that run, and no later set can revive the
// equivalence.
struct equivalence_entry {
  // Set for a register with one set and one use whose source may be evaluated at the use instead.
  bool substitutable;
  rtx equivalent_value;
  // The address of the source slot in the setting insn, so a substitution reads the source as it
  // stands then, with earlier substitutions included.
  rtx *source_location;
  // Loop depth of the setting insn's block, compared with that of the use to keep the computation
  // from moving into a deeper loop.
  int set_loop_depth;
  rtx setting_insns;  // INSN_LIST, or const_int_0: no equivalence possible
};

equivalence_entry *equivalences;

bool none_marker_p(rtx list) { return list == const_int_0; }

// Withdraws the equivalence for good, removing REG_EQUIV from the insns already recorded, since
// that note must hold for the register's whole life.
void drop_equivalence(rtx dest) {
  if (code_of(dest) != REG) return;
  equivalence_entry &e = equivalences[reg_number(dest)];
  if (none_marker_p(e.setting_insns)) return;
  for (rtx list = e.setting_insns; list; list = rtx_op(list, 1)) {
    rtx note = lookup_reg_note(rtx_op(list, 0), REG_EQUIV, nullptr);
    if (note) remove_note(rtx_op(list, 0), note);
  }
  e.setting_insns = const_int_0;
  e.equivalent_value = nullptr;
}

void drop_stored_equivalence(rtx dest, rtx, void *) {
  // A store into part of a register spoils the equivalence of the whole, so wrappers are peeled
  // down to it.
  while (code_of(dest) == SUBREG || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT ||
         code_of(dest) == STRICT_LOW_PART)
    dest = rtx_op(dest, 0);
  drop_equivalence(dest);
}

// A memory reference, with its address register when the address is a
// register or a register plus a const_int.
struct memory_reference {
  rtx memory;
  rtx base;
};

memory_reference describe_memory(rtx memory) {
  rtx address = mem_address(memory);
  if (code_of(address) == PLUS && code_of(rtx_op(address, 1)) == CONST_INT) address = rtx_op(address, 0);
  return memory_reference{memory, code_of(address) == REG ? address : nullptr};
}

// reg_overlap_mentioned_p(reg, m.memory) for a REG: with an address
// register, the only register the walk meets is that one, tested as
// refers_to_regno_range_p tests a REG.
bool reg_overlaps_memory(rtx reg, const memory_reference &m) {
  if (!m.base) return reg_overlap_mentioned_p(reg, m.memory);
  int first = reg_number(reg), end = first + hard_regno_nregs(first, mode_of(reg));
  int regno = reg_number(m.base);
  // Virtual registers are treated as overlapping the stack, argument and frame pointers, even
  // though their numbers differ.
  if ((regno == stack_pointer_regnum || regno == arg_pointer_regnum || regno == frame_pointer_regnum) &&
      first >= virtual_incoming_args_regnum && first <= last_virtual_register)
    return true;
  int last = regno + hard_regno_nregs(regno, mode_of(m.base));
  // Both ranges exclude their ends: registers 4 and 5 form [4, 6), and a base in register 5 forms
  // [5, 6), so 5 < 6 and 6 > 4 report an overlap.
  return regno < end && last > first;
}

struct store_overlap_test {
  const memory_reference &memory;
  bool overlaps;
};

// The reference is lost if its address register is written or if a store may touch the same
// memory. The flag is only ever raised, so one call per store adds up over a pattern.
void note_memory_clobber(rtx dest, rtx, void *data) {
  auto *t = static_cast<store_overlap_test *>(data);
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if ((code_of(dest) == REG && reg_overlaps_memory(dest, t->memory)) ||
      (code_of(dest) == MEM && mem_write_after_read_p(t->memory.memory, dest)))
    t->overlaps = true;
}

// rtx_has_side_effects_p of a memory reference; one that is not volatile,
// addressed by a register or a register plus a const_int, has none.
bool memory_has_side_effects_p(rtx memory) {
  if (code_of(memory) == MEM && !volatile_flag(memory)) {
    rtx address = mem_address(memory);
    if (code_of(address) == REG ||
        (code_of(address) == PLUS && code_of(rtx_op(address, 0)) == REG && code_of(rtx_op(address, 1)) == CONST_INT))
      return false;
  }
  return rtx_has_side_effects_p(memory);
}

// Whether memory stays valid from insn start until register regno dies.
bool memory_valid_until_death(rtx start, int regno, rtx memory) {
  // The scan begins with the start insn itself, so a load such as r = mem[r] fails at once: its
  // own store changes the address. The scan is not bounded by the block, and callers pass
  // registers confined to one.
  if (memory_has_side_effects_p(memory)) return false;
  memory_reference m = describe_memory(memory);
  for (rtx insn = start; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    // Tested before the insn's stores, because the last use reads its value before they take
    // effect.
    if (lookup_regno_note(insn, REG_DEAD, regno)) return true;
    // A call may write any memory, unless the reference is unchanging or the call is pure.
    if (code_of(insn) == CALL_INSN && !unchanging_flag(memory) && !pure_call_p(insn))
      return false;
    store_overlap_test t{m, false};
    walk_stores(insn_pattern(insn), note_memory_clobber, &t);
    if (t.overlaps) return false;
    // An address register that dies or is auto-incremented here no longer gives the same address
    // afterwards.
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
      if ((note_kind(note) == REG_DEAD || note_kind(note) == REG_INC) && code_of(note_datum(note)) == REG &&
          reg_overlaps_memory(note_datum(note), m))
        return false;
  }
  // The insns ran out before the register died, so nothing is proved.
  return false;
}

bool source_varies_p(rtx x) {
  switch (code_of(x)) {
    case ASM_OPERANDS:
      if (volatile_flag(x)) return true;
      break;
    case REG:
      // A substitutable register counts as steady, because its own source can take its place.
      return !(equivalences[reg_number(x)].substitutable || invariant_value_p(x));
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
      return false;
    case MEM:
      // Memory is steady only if it is marked unchanging and its address is steady too.
      return !unchanging_flag(x) || source_varies_p(mem_address(x));
    case QUEUED:
      return true;
    default:
      break;
  }
  return any_operand_of(x, source_varies_p);
}

bool pattern_movable_p(rtx x, int regno) {
  switch (code_of(x)) {
    case SET:
      return pattern_movable_p(set_src(x), regno);
    // These codes write something, or depend on state tied to their position, so an expression
    // containing one must stay where it is.
    case CLOBBER:
    case UNSPEC_VOLATILE:
    case CC0:
    case PRE_INC:
    case PRE_DEC:
    case POST_INC:
    case POST_DEC:
    case PRE_MODIFY:
    case POST_MODIFY:
      return false;
    case ASM_OPERANDS:
      if (volatile_flag(x)) return false;
      break;
    case REG: {
      const equivalence_entry &e = equivalences[reg_number(x)];
      reg_info_record *ri = reg_info_of(reg_number(x));
      // A register inside the moved expression must itself be substitutable and set at a loop
      // depth no less than that of regno, or else be an invariant value whose only_block is -2.
      return (e.substitutable && e.set_loop_depth >= equivalences[regno].set_loop_depth) ||
             (ri && ri->only_block == -2 && invariant_value_p(x));
    }
    default:
      break;
  }
  // The double negation means every operand must be movable; an expression without operands, such
  // as a constant, passes.
  return !any_operand_of(x, [regno](rtx op) { return !pattern_movable_p(op, regno); });
}

// Such an address is refused for a new equivalence, because the register in it may have its
// setting insn folded away or moved.
bool address_mentions_substitutable(rtx x) {
  if (code_of(x) == REG) return equivalences[reg_number(x)].substitutable;
  return any_operand_of(x, address_mentions_substitutable);
}

// Whether x reads memory that may be the memory reference.
bool memory_referenced_p(rtx memory, rtx x) {
  switch (code_of(x)) {
    case MEM:
      if (mem_read_after_write_p(memory, VOID, x, rtx_varies_p)) return true;
      break;
    case SET:
      // The destination of a store is not read, but its address is; (set (mem A) r) therefore
      // counts only for reads inside A and r.
      if (code_of(set_dest(x)) == MEM && memory_referenced_p(memory, mem_address(set_dest(x)))) return true;
      return memory_referenced_p(memory, set_src(x));
    default:
      break;
  }
  return any_operand_of(x, [memory](rtx op) { return memory_referenced_p(memory, op); });
}

// Whether memory is referenced by any insn after start up to end.
bool memory_referenced_between(rtx memory, rtx start, rtx end) {
  // Starts after `start` and includes `end`, so the closing store's source and address are checked
  // as well.
  for (rtx insn = insn_next(start); insn; insn = insn_next(insn)) {
    if (insn_p(insn) && memory_referenced_p(memory, insn_pattern(insn))) return true;
    if (insn == end) break;
  }
  return false;
}

bool label_value_p(rtx x) {
  return code_of(x) == LABEL_REF ||
         (code_of(x) == CONST && code_of(rtx_op(x, 0)) == PLUS && code_of(rtx_op(rtx_op(x, 0), 0)) == LABEL_REF);
}

// The remaining sets and clobbers of the PARALLEL also change registers, and the code after this
// call looks only at the single set.
void drop_other_parallel_stores(rtx pattern, rtx set) {
  if (code_of(pattern) != PARALLEL) return;
  for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
    rtx elt = rtx_vec_elt(pattern, 0, i);
    if (elt != set) walk_stores(elt, drop_stored_equivalence, nullptr);
  }
}

void scan_equivalences_forward(rtx insn, cfg_block *block) {
  // An auto-increment changes the register without a SET of its own.
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_INC) drop_equivalence(note_datum(note));
  rtx pattern = insn_pattern(insn);
  rtx set = code_of(pattern) == SET ? pattern : pattern_single_set(insn, pattern);
  if (!set) {
    walk_stores(pattern, drop_stored_equivalence, nullptr);
    return;
  }
  drop_other_parallel_stores(pattern, set);
  rtx dest = set_dest(set), src = set_src(set);

  // A pseudo stored to memory may be equivalent to that memory from its initialisation on: for r =
  // x followed by mem[A] = r, r could live in A throughout. The note goes on the initialising
  // insn, not on the store.
  if (code_of(dest) == MEM && code_of(src) == REG && !hard_regno_p(reg_number(src))) {
    int regno = reg_number(src);
    const reg_info_record *ri = reg_info_of(regno);
    const equivalence_entry &e = equivalences[regno];
    if (ri && ri->only_block >= 0 && ri->set_count == 1 && e.setting_insns && !none_marker_p(e.setting_insns)) {
      rtx init = rtx_op(e.setting_insns, 0);
      // Memory must stay valid until the register dies, and nobody may read it before the store,
      // since such a read expects the old contents.
      if (!lookup_reg_note(init, REG_EQUIV, nullptr) && !address_mentions_substitutable(mem_address(dest)) &&
          memory_valid_until_death(init, regno, dest) && !memory_referenced_between(dest, init, insn))
        insn_reg_notes(init) = cached_expr_list_node(REG_EQUIV, dest, insn_reg_notes(init));
    }
  }

  if (code_of(dest) != REG) {
    walk_stores(set, drop_stored_equivalence, nullptr);
    return;
  }
  int regno = reg_number(dest);
  equivalence_entry &e = equivalences[regno];
  if (hard_regno_p(regno) || none_marker_p(e.setting_insns)) {
    walk_stores(set, drop_stored_equivalence, nullptr);
    return;
  }
  int preferred = pseudo_preferred_class(regno);
  // A load from memory into a register preferring one of these classes gets no equivalence; the
  // range test relies on the order of the class enumerators.
  if (preferred >= AREG && preferred <= AD_REGS && code_of(src) == MEM) {
    walk_stores(set, drop_stored_equivalence, nullptr);
    return;
  }
  rtx note = lookup_reg_note(insn, REG_EQUAL, nullptr);
  // A source that does not vary is noted as REG_EQUAL even if the insn had no note, so the test
  // below sees one form for both cases.
  if (!note && !rtx_varies_p(src, false)) note = set_unique_reg_note(insn, REG_EQUAL, src);
  if (note && code_of(note_datum(note)) == EXPR_LIST) note = nullptr;
  reg_info_record *ri = reg_info_of(regno);
  bool invariant_note = note && !rtx_varies_p(note_datum(note), false);
  // Several sets are accepted if they all give the same invariant value. If r is set to 5 twice,
  // both insns are listed; a further set to 7 fails here, and drop_equivalence removes the notes
  // from the first two.
  if ((ri && ri->set_count == 1) ||
      (invariant_note && (!e.equivalent_value || rtx_equal_p(note_datum(note), e.equivalent_value)))) {
    e.setting_insns = cached_insn_list_node(insn, e.setting_insns);
    // REG_EQUAL holds only after this insn, while REG_EQUIV promises the value for the register's
    // whole life.
    if (invariant_note) put_note_kind(note, REG_EQUIV);
    rtx equiv = lookup_reg_note(insn, REG_EQUIV, nullptr);
    if (!equiv && ri && ri->only_block >= 0 && code_of(src) == MEM &&
        memory_valid_until_death(insn, regno, src)) {
      insn_reg_notes(insn) = cached_expr_list_node(REG_EQUIV, src, insn_reg_notes(insn));
      equiv = insn_reg_notes(insn);
    }
    if (equiv) {
      rtx value = note_datum(equiv);
      if (label_value_p(value)) label_equivalence_seen = 1;
      e.equivalent_value = value;
      e.source_location = &set_src(set);
      e.set_loop_depth = block->loop_depth;
      if (opt_level && ri && ri->live_insns >= 0) {
        // Doubled once per equivalent setting: a register set often keeps
        // the largest count rather than wrapping to "unknown".
        ri->live_insns = ri->live_insns > INT32_MAX / 2 ? INT32_MAX : ri->live_insns * 2;
        // A ref_count of 2 is one set and one use, so no other reader needs the register once its
        // source has been folded into the use.
        if (ri->ref_count == 2 && (rtx_equal_p(value, src) || !source_varies_p(src)) && code_of(insn) == INSN &&
            pattern_movable_p(insn_pattern(insn), regno))
          e.substitutable = true;
      }
    }
  } else {
    drop_equivalence(dest);
  }
}

// Substitutes or moves down a single-use initialisation at its use.
bool substitute_at_death(rtx insn, rtx note, cfg_block *block, bitmap cleared) {
  // Handles one death note of insn in one of two ways: the source replaces the register and its
  // setting insn is deleted, or the setting insn moves to just before this one. Only the first
  // returns true.
  rtx reg = note_datum(note);
  if (code_of(reg) != REG || hard_regno_p(reg_number(reg))) return false;
  int regno = reg_number(reg);
  equivalence_entry &e = equivalences[regno];
  // A value set at loop depth 1 and used at depth 2 stays put, or it would be computed on every
  // iteration of the inner loop.
  if (!e.substitutable || e.set_loop_depth < block->loop_depth || !rtx_mentioned_in_p(reg, insn_pattern(insn)))
    return false;
  // Only a register with a single set becomes substitutable, so any other list length is an
  // internal error.
  if (!e.setting_insns || none_marker_p(e.setting_insns) || rtx_op(e.setting_insns, 1))
    report_internal_abort("local-alloc.c", 1078, "update_equiv_regs");
  rtx init = rtx_op(e.setting_insns, 0);
  // Moving an insn that may throw would change which exception region covers it.
  if (insn_may_throw_internally(init)) return false;
  reg_info_record *ri = reg_info_of(regno);
  if (count_asm_operands(insn_pattern(init)) < 0 && replace_rtx_validated(reg, *e.source_location, insn)) {
    rtx *tail = &insn_reg_notes(insn);
    while (*tail) tail = &note_next(*tail);
    // Registers that died in the deleted insn now die here, so their REG_DEAD notes move to the
    // end of this insn's list.
    for (rtx *link = &insn_reg_notes(init); *link;) {
      if (note_kind(*link) == REG_DEAD) {
        rtx moved = *link;
        *link = note_next(moved);
        note_next(moved) = nullptr;
        *tail = moved;
        tail = &note_next(moved);
      } else {
        link = &note_next(*link);
      }
    }
    // The register is no longer mentioned in the insn, so its death note must go as well.
    remove_note(insn, note);
    if (ri) {
      ri->death_count--;
      ri->ref_count = 0;
      ri->ref_frequency = 0;
    }
    turn_into_deleted_note(init);
    e.setting_insns = nullptr;
    return true;
  }
  // The setting insn is already next to its use, so moving it gains nothing.
  if (prev_nonnote_insn(insn) == init) return false;
  rtx moved = emit_insn_before(insn_pattern(init), insn);
  // The notes move with the pattern, and the old list is emptied so that the deleted insn does not
  // share it.
  insn_reg_notes(moved) = insn_reg_notes(init);
  insn_reg_notes(init) = nullptr;
  insn_icode(moved) = insn_icode(init);
  turn_into_deleted_note(init);
  e.setting_insns = cached_insn_list_node(moved, nullptr);
  // The whole life now lies in this block between two neighbouring insns, crossing no call, which
  // makes the pseudo a candidate for local allocation.
  if (ri) {
    ri->only_block = block->index;
    ri->calls_across = 0;
    ri->live_insns = 2;
  }
  // Without this, the moved insn would fall outside the block and the block scans would miss it.
  if (block->head == insn) block->head = moved;
  // The register is no longer live across a block boundary; update_equiv_regs takes it out of the
  // blocks' live sets later.
  bitmap_add_bit(cleared, regno);
  return false;
}
}  // namespace

void update_equiv_regs() {
  int count = register_count_now();
  equivalences = static_cast<equivalence_entry *>(xcalloc(size_t(count), sizeof(equivalence_entry)));
  begin_alias_analysis();
  bitmap_head cleared_head;
  bitmap cleared = bitmap_init_head(&cleared_head);

  // The forward pass must finish for all blocks before anything is substituted, because a set in a
  // later block can still cancel an equivalence.
  for (int b = 0; b < basic_block_count; b++) {
    cfg_block *block = basic_block_at(b);
    for (rtx insn = block->head;; insn = insn_next(insn)) {
      if (insn_p(insn)) scan_equivalences_forward(insn, block);
      if (insn == block->end) break;
    }
  }

  // Only optimisation makes an equivalence substitutable: without it no
  // death can substitute or move an initialisation, and the walk is left out.
  for (int b = opt_level ? basic_block_count - 1 : -1; b >= 0; b--) {
    cfg_block *block = basic_block_at(b);
    // The stop test reads block->head afresh on each step, since a move may have put a new insn in
    // front of it. That insn is then visited next, so the registers it uses get their turn too.
    for (rtx insn = block->end; insn && insn != insn_prev(block->head); insn = insn_prev(insn)) {
      if (!insn_p(insn)) continue;
      // A substitution appends the death notes of the deleted
      // initialisation to this insn's list, so the link is read after the
      // call (a removed note keeps it): the registers that initialisation
      // used now live up to here, and must in turn be substituted or have
      // their own initialisation moved down, or they would keep the block
      // and call counts of their old, shorter lives.
      for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
        if (note_kind(note) == REG_DEAD) substitute_at_death(insn, note, block, cleared);
    }
  }

  int moved = 0;
  bitmap_for_each_bit(cleared, [&](int) { moved++; });
  if (moved)
    for (int b = 0; b < basic_block_count; b++) {
      cfg_block *block = basic_block_at(b);
      // Up to eight registers are removed bit by bit; from nine on, one operation over the whole
      // bitmap replaces the separate removals.
      if (moved < 9) {
        bitmap_for_each_bit(cleared, [&](int r) {
          bitmap_remove_bit(block->live_at_start, r);
          bitmap_remove_bit(block->live_at_end, r);
        });
      } else {
        bitmap_operation(block->live_at_start, block->live_at_start, cleared, bitmap_op_and_not);
        bitmap_operation(block->live_at_end, block->live_at_end, cleared, bitmap_op_and_not);
      }
    }

  finish_alias_analysis();
  bitmap_make_empty(cleared);
  std::free(equivalences);
  equivalences = nullptr;
}
