// Splitting of induction variables, final values of bivs and givs, and
// the iteration count of a loop.  The unroller itself, unroll_loop, is not
// built yet and does nothing; find_splittable_regs and its helpers are
// complete but have no caller until it exists.
//
// Everything here runs inside one loop_optimize call: the loop records,
// luids and iv tables of opt/loop.h are current.  Dump texts go to
// loop_dump_file only.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/diagnostic.h"
#include "expand/expr.h"
#include "expand/explow.h"
#include "expand/optabs.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"

rtx *splittable_value;
int *split_update_count;
induction_record **combined_address_giv;

// ---------------------------------------------------------------------
// Small helpers shared by the sections below.

// Two REGs that name the same register in the same mode hold the same
// value; the register terms below compare registers this way, so that a
// second rtx of one register is not taken for another register.
static bool unroll_same_reg(rtx a, rtx b) {
  return a && b && code_of(a) == REG && code_of(b) == REG && reg_number(a) == reg_number(b) &&
         mode_of(a) == mode_of(b);
}

static bool unroll_invariant(cfg_loop *loop, rtx x) { return is_loop_invariant(loop, x) != 0; }

// x + c with 32-bit wrap-around for a constant x.
static rtx unroll_add_constant(rtx x, int32_t c) {
  if (c == 0) return x;
  if (code_of(x) == CONST_INT) return int_rtx(int32_t(uint32_t(int_value(x)) + uint32_t(c)));
  return rtx_add_constant(x, c);
}

// The next LABEL_REF of a loop's chain of exit labels.
static rtx &unroll_next_exit_ref(rtx ref) { return rtx_op(ref, 1); }

// The insns of the open sequence as one pattern for the loop's emission
// helpers; the sequence is closed.
static rtx unroll_close_sequence() {
  rtx seq = pending_insns_as_sequence();
  pop_insn_sequence();
  return seq;
}

static void unroll_dump_rtx(rtx x) { print_insns_simple(loop_dump_file, x); }

// The loop's iv-table entry of a register: its kind (not a biv beyond the
// table) and the class or giv record it names.
static int unroll_iv_kind(cfg_loop *loop, int regno) {
  const loop_iv_table &table = loop->info->iv_table;
  if (regno < 0 || regno >= table.count || !table.entries) return IV_NOT_BASIC;
  return table.entries[regno].kind;
}
static biv_class_record *unroll_biv_class(cfg_loop *loop, int regno) {
  if (unroll_iv_kind(loop, regno) != IV_BASIC) return nullptr;
  return static_cast<biv_class_record *>(loop->info->iv_table.entries[regno].info);
}
static induction_record *unroll_giv_info(cfg_loop *loop, int regno) {
  if (unroll_iv_kind(loop, regno) != IV_GENERAL) return nullptr;
  return static_cast<induction_record *>(loop->info->iv_table.entries[regno].info);
}

// ---------------------------------------------------------------------
// Arithmetic on induction values.
//
// Before: the biv classes of the loop are built.  After: nothing changes;
// the answers are rtx expressions built fresh or shared constants.

rtx fold_rtx_mult_add(rtx mult1, rtx mult2, rtx add1, machine_mode mode) {
  if ((mode_of(mult1) != mode && mode_of(mult1) != VOID) || (mode_of(mult2) != mode && mode_of(mult2) != VOID) ||
      (mode_of(add1) != mode && mode_of(add1) != VOID))
    report_internal_abort("unroll.c", 3890, "fold_rtx_mult_add");
  // A constant factor goes second.
  if (code_of(mult1) == CONST_INT) std::swap(mult1, mult2);
  rtx product = simplify_binary_operation(MULT, mode, mult1, mult2);
  if (!product) product = gen_rtx_fmt_ee(MULT, mode, mult1, mult2);
  // Again a constant goes second.
  rtx first = add1, second = product;
  if (code_of(add1) == CONST_INT) std::swap(first, second);
  rtx sum = simplify_binary_operation(PLUS, mode, first, second);
  if (!sum) sum = gen_rtx_fmt_ee(PLUS, mode, first, second);
  return sum;
}

rtx biv_class_total_increment(const biv_class_record *bl) {
  rtx result = const_int_0;
  for (induction_record *v = bl->increments; v; v = v->next_iv) {
    if (!v->always_computable || v->mult_val != const_int_1 || v->maybe_multiple) return nullptr;
    result = fold_rtx_mult_add(result, const_int_1, v->add_val, v->mode);
  }
  return result;
}

rtx common_register_term(rtx x, rtx y) {
  if (!x || !y) return nullptr;
  if ((code_of(x) != REG && code_of(x) != PLUS) || (code_of(y) != REG && code_of(y) != PLUS)) return nullptr;
  rtx x0 = x, x1 = const_int_0, y0 = y, y1 = const_int_0;
  if (code_of(x) == PLUS) x0 = rtx_op(x, 0), x1 = rtx_op(x, 1);
  if (code_of(y) == PLUS) y0 = rtx_op(y, 0), y1 = rtx_op(y, 1);
  if (code_of(x0) == REG && (unroll_same_reg(x0, y0) || unroll_same_reg(x0, y1))) return x0;
  if (code_of(x1) == REG && (unroll_same_reg(x1, y0) || unroll_same_reg(x1, y1))) return x1;
  return nullptr;
}

rtx subtract_reg_term(rtx x, rtx reg) {
  if (unroll_same_reg(x, reg)) return const_int_0;
  if (code_of(x) == PLUS) {
    if (unroll_same_reg(rtx_op(x, 0), reg)) return rtx_op(x, 1);
    if (unroll_same_reg(rtx_op(x, 1), reg)) return rtx_op(x, 0);
  }
  report_internal_abort("unroll.c", 3590, "subtract_reg_term");
}

// The value the register holds at the loop's start, from the last insn
// before the loop (within its block) that sets it; the register itself
// when that insn is not a plain set of it or the value may have changed
// by the loop's start.  The setting insn counts as a change too: the value
// of r = r + 1 is not r + 1 once the insn has run.
rtx equiv_value_before_loop(cfg_loop *loop, rtx reg) {
  rtx start = loop->start;
  for (rtx insn = insn_prev(start); insn; insn = insn_prev(insn)) {
    if (code_of(insn) == CODE_LABEL) break;
    if (!insn_p(insn) || !insn_sets_reg_p(reg, insn)) continue;
    rtx set = code_of(insn) == INSN ? insn_single_set(insn) : nullptr;
    if (!set || !rtx_equal_p(set_dest(set), reg)) return reg;
    rtx note = lookup_reg_note(insn, REG_EQUAL, nullptr);
    rtx value = note && constant_p(note_datum(note)) ? note_datum(note) : set_src(set);
    if (rtx_has_side_effects_p(value) || volatile_refs_p(value) || rtx_changed_by_insn_p(value, insn) ||
        rtx_changed_between_p(value, insn, start))
      return reg;
    return value;
  }
  return reg;
}

// ---------------------------------------------------------------------
// Jumps back inside a loop.
//
// Before: the loop's begin and end notes are in the chain.  Answers only.

// The targets of a jump: its label, or the labels of a jump table; false
// when they are not known (a computed jump), so that callers assume the
// worst.
static bool unroll_jump_targets(rtx jump, std::vector<rtx> &targets) {
  targets.clear();
  rtx pattern = insn_pattern(jump);
  if (code_of(pattern) == ADDR_VEC || code_of(pattern) == ADDR_DIFF_VEC) {
    int n = code_of(pattern) == ADDR_VEC ? 0 : 1;
    for (int i = 0; i < rtx_vec_len(pattern, n); i++) targets.push_back(label_ref_label(rtx_vec_elt(pattern, n, i)));
    return true;
  }
  if (jump_label(jump)) {
    targets.push_back(jump_label(jump));
    return true;
  }
  return is_return_jump(jump);
}

// What the jumps of one loop reach, by position from its begin note:
// for each position, the lowest position of a label inside the loop that
// a jump after it (before the closing jump) goes to.  Built once per loop
// and state of the chain, so that each question costs a lookup instead of
// a walk over the loop (asked for every giv and biv update).  The chain's
// uid counter tells whether insns were made since; deleting insns alone
// can only remove jumps back, so an answer kept across deletions errs on
// the safe side.
struct unroll_back_jump_cache {
  cfg_loop *loop = nullptr;
  rtx start = nullptr, end = nullptr, last = nullptr;
  int next_uid = -1, map_size = -1;
  int *luids = nullptr;
  std::unordered_map<int, int> position;  // by uid
  std::vector<rtx> insns;
  std::vector<int> lowest_target_after;   // by position; INT_MAX none, -1 unknown targets
};
static unroll_back_jump_cache unroll_back_jumps;

static void unroll_build_back_jumps(cfg_loop *loop, rtx last) {
  unroll_back_jump_cache &c = unroll_back_jumps;
  c.loop = loop;
  c.start = loop->start;
  c.end = loop->end;
  c.last = last;
  c.next_uid = current_emit_status ? current_emit_status->next_uid : -1;
  c.map_size = luid_map_size;
  c.luids = uid_to_luid;
  c.position.clear();
  std::vector<rtx> &insns = c.insns;
  insns.clear();
  for (rtx q = loop->start; q; q = insn_next(q)) {
    c.position[insn_uid(q)] = int(insns.size());
    insns.push_back(q);
    if (q == loop->end) break;
  }
  int n = int(insns.size());
  c.lowest_target_after.assign(size_t(n) + 1, INT32_MAX);
  std::vector<rtx> targets;
  int lowest = INT32_MAX;
  // Positions from the end down: lowest_target_after[k] covers the jumps
  // at positions above k.
  bool past_last = last == nullptr;
  for (int k = n - 1; k >= 0; k--) {
    c.lowest_target_after[size_t(k)] = lowest;
    rtx p = insns[size_t(k)];
    if (p == last) past_last = true;
    if (!past_last || p == last || code_of(p) != JUMP_INSN) continue;
    if (!unroll_jump_targets(p, targets)) {
      lowest = -1;
      continue;
    }
    for (rtx t : targets) {
      auto it = c.position.find(insn_uid(t));
      if (it != c.position.end() && insns[size_t(it->second)] == t) lowest = std::min(lowest, it->second);
    }
  }
}

// A jump whose targets are unknown counts as a jump back.
int jump_back_after_insn(cfg_loop *loop, rtx insn) {
  rtx last = prev_nonnote_insn(loop->end);
  if (last && code_of(last) == BARRIER) last = insn_prev(last);
  while (insn && insn != loop->end && insn_deleted_p(insn)) insn = insn_next(insn);
  if (!insn || insn == last || insn == loop->end) return 0;
  unroll_back_jump_cache &c = unroll_back_jumps;
  int next_uid = current_emit_status ? current_emit_status->next_uid : -1;
  auto known = [insn]() {
    auto it = c.position.find(insn_uid(insn));
    return it != c.position.end() && c.insns[size_t(it->second)] == insn;
  };
  if (c.loop != loop || c.start != loop->start || c.end != loop->end || c.last != last || c.next_uid != next_uid ||
      c.map_size != luid_map_size || c.luids != uid_to_luid || !known())
    unroll_build_back_jumps(loop, last);
  if (!known()) return 1;  // not reached from the begin note: assume the worst
  int k = c.position.find(insn_uid(insn))->second;
  if (last) {
    auto at_last = c.position.find(insn_uid(last));
    if (at_last != c.position.end() && k > at_last->second) return 0;
  }
  return c.lowest_target_after[size_t(k)] < k ? 1 : 0;
}

// ---------------------------------------------------------------------
// Registers dead after the loop.
//
// Before: the loop's exit labels and exit count are recorded.  Answers
// only.

// Whether every path from `insn` reaches a set of the register, a return
// or the end of the function without reading it, following at most the
// jumps that `jumps` still allows.
static bool unroll_path_kills_reg(rtx insn, rtx reg, int &jumps) {
  for (; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    if (pattern_references_reg_p(reg, insn_pattern(insn))) return false;
    rtx note = lookup_equal_or_equiv_note(insn);
    if (note && reg_overlap_mentioned_p(reg, note_datum(note))) return false;
    if (code_of(insn) == CALL_INSN && call_usage(insn) && reg_overlap_mentioned_p(reg, call_usage(insn)))
      return false;
    rtx set = insn_single_set(insn);
    if (set && rtx_equal_p(set_dest(set), reg)) return true;
    if (code_of(insn) == JUMP_INSN) {
      if (code_of(insn_pattern(insn)) == RETURN) return true;
      if (!is_unconditional_jump(insn) || !jump_label(insn) || jumps >= 20) return false;
      jumps++;
      insn = jump_label(insn);
    }
  }
  return true;
}

int reg_unused_after_loop(cfg_loop *loop, rtx reg) {
  int labels = 0;
  for (rtx ref = loop->exit_labels; ref; ref = unroll_next_exit_ref(ref)) labels++;
  // Exits of inner loops that leave this one too are not on the chain.
  if (labels != loop->exit_count) return 0;
  int jumps = 0;
  if (!unroll_path_kills_reg(insn_next(loop->end), reg, jumps)) return 0;
  for (rtx ref = loop->exit_labels; ref; ref = unroll_next_exit_ref(ref))
    if (!unroll_path_kills_reg(insn_next(label_ref_label(ref)), reg, jumps)) return 0;
  return 1;
}

// ---------------------------------------------------------------------
// Final values.
//
// Before: the iv classes and the iteration count of the loop are known.
// After: insns computing a final value may have been emitted at the loop
// exit; the answer is that register, const0_rtx when the value does not
// matter, or null.

rtx biv_final_value(cfg_loop *loop, biv_class_record *bl) {
  induction_record *biv = bl->increments;
  if (!biv || mode_class_of(biv->mode) != MODE_INT) return nullptr;
  FILE *dump = loop_dump_file;
  if (bl->reversed) {
    if (dump) std::fprintf(dump, "Final biv value for %d, reversed biv.\n", bl->regno);
    return const_int_0;
  }
  uint32_t count = loop->info->iteration_count;
  // Initial value + count x increment is the value on the fall-through
  // exit only; with other exits the biv may leave earlier.
  if (count != 0 && !loop->exit_count && unroll_invariant(loop, bl->initial_value)) {
    rtx increment = biv_class_total_increment(bl);
    if (increment && unroll_invariant(loop, increment)) {
      rtx tem = gen_reg_rtx(biv->mode);
      emit_mult_add_at_sink(loop, increment, int_rtx(int32_t(count)), bl->initial_value, tem);
      if (dump) std::fprintf(dump, "Final biv value for %d, calculated.\n", bl->regno);
      return tem;
    }
  }
  if (reg_unused_after_loop(loop, biv->src_reg)) {
    if (dump) std::fprintf(dump, "Final biv value for %d, biv dead after loop exit.\n", bl->regno);
    return const_int_0;
  }
  return nullptr;
}

rtx final_giv_value(cfg_loop *loop, induction_record *v) {
  biv_class_record *bl = unroll_biv_class(loop, reg_number(v->src_reg));
  FILE *dump = loop_dump_file;
  if (!bl) return nullptr;
  if (bl->reversed) {
    if (dump) std::fprintf(dump, "Final giv value for %d, depends on reversed biv\n", reg_number(v->dest_reg));
    return const_int_0;
  }
  uint32_t count = loop->info->iteration_count;
  if (count != 0 && !loop->exit_count && v->always_executed) {
    rtx increment = biv_class_total_increment(bl);
    // An extended giv subtracts only constant updates: the extension of
    // a register amount is no operand of a subtraction.
    bool subtractable = true;
    for (induction_record *u = bl->increments; u && v->ext_dependent; u = u->next_iv)
      if (code_of(u->add_val) != CONST_INT) subtractable = false;
    if (increment && subtractable && unroll_invariant(loop, increment) &&
        unroll_invariant(loop, bl->initial_value)) {
      // The biv's value at the exit, less the updates that run after the
      // giv insn in the last iteration, is the biv's value at the giv.
      rtx tem = gen_reg_rtx(v->mode);
      emit_mult_add_at_sink(loop, apply_giv_extension(v, increment), int_rtx(int32_t(count)),
                            apply_giv_extension(v, bl->initial_value), tem);
      for (rtx insn = insn_next(v->insn); insn && insn != loop->end; insn = insn_next(insn))
        for (induction_record *u = bl->increments; u; u = u->next_iv) {
          if (u->insn != insn) continue;
          push_insn_sequence();
          rtx result = expand_simple_binop(mode_of(tem), MINUS, tem, apply_giv_extension(v, u->add_val), tem, 0,
                                           METHOD_ANY);
          if (result != tem) emit_move_insn(tem, result);
          emit_at_loop_exit(loop, unroll_close_sequence());
        }
      emit_mult_add_at_sink(loop, tem, v->mult_val, v->add_val, tem);
      if (dump) std::fprintf(dump, "Final giv value for %d, calc from biv's value.\n", reg_number(v->dest_reg));
      return tem;
    }
  }
  if (v->replaceable) report_internal_abort("unroll.c", 3820, "final_giv_value");
  if (reg_unused_after_loop(loop, v->dest_reg)) {
    if (dump) std::fprintf(dump, "Final giv value for %d, giv dead after loop exit.\n", reg_number(v->dest_reg));
    return const_int_0;
  }
  return nullptr;
}

// ---------------------------------------------------------------------
// Iteration count.
//
// Before: the loop's bivs, their initial values and its givs are known
// (strength reduction calls this between giv finding and the final
// values).  After: the iteration data of the loop's record are filled, as
// far as they are known, and the unroll factor is 1.

static void unroll_iter_message(const char *text) {
  if (loop_dump_file) std::fprintf(loop_dump_file, "Loop iterations: %s\n", text);
}

static void unroll_iter_value_message(const char *text, rtx x) {
  if (!loop_dump_file) return;
  std::fprintf(loop_dump_file, "Loop iterations: %s ", text);
  unroll_dump_rtx(x);
  std::fputs(".\n", loop_dump_file);
}

// Whether the label lies strictly between the two insns by position.
static bool unroll_label_between(rtx label, rtx low, rtx high) {
  if (!insn_has_luid(label) || !insn_has_luid(low) || !insn_has_luid(high)) return false;
  return insn_luid(label) > insn_luid(low) && insn_luid(label) < insn_luid(high);
}

// The number of iterations follows from the closing jump's comparison of
// an induction variable with a bound: initial and final values and the
// step must come out as constants.  Values are taken in the iteration
// register's mode (sign- or zero-extended from its width as the
// comparison is signed or not), and a count is given only when the last
// value the register takes stays within that mode's range, since a
// register that wraps round before the test fails runs for another count.
uint32_t loop_iterations(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  info->iteration_count = 0;
  info->iter_initial_value = info->iter_compare_value = info->iter_final_value = nullptr;
  info->iter_initial_equiv = info->iter_final_equiv = nullptr;
  info->iter_register = info->iter_step = nullptr;
  info->iter_compare_code = UNKNOWN;
  info->unroll_factor = 1;

  // Only a branch right before the end note closes this loop; one of an
  // inner loop may stand earlier when this loop's own was deleted.
  rtx last = insn_prev(loop->end);
  if (!last || code_of(last) != JUMP_INSN) {
    unroll_iter_message("No final conditional branch found.");
    return 0;
  }
  rtx back_label = jump_label(last);
  if (back_label && label_uses(back_label) > 1) {
    unroll_iter_message("Loop has multiple back edges.");
    return 0;
  }
  // A closing branch that leaves the loop instead of going back to it
  // does not describe the iterations.
  if (back_label && !unroll_label_between(back_label, loop->start, loop->end)) {
    unroll_iter_message("No final conditional branch found.");
    return 0;
  }
  if (loop->top && loop->continue_note) {
    for (rtx temp = insn_prev(last); temp && temp != loop->continue_note && temp != loop->start;
         temp = insn_prev(temp)) {
      if (code_of(temp) != JUMP_INSN) continue;
      rtx target = jump_label(temp);
      if (!target) {
        unroll_iter_message("Jump insn has null JUMP_LABEL.");
        return 0;
      }
      if (unroll_label_between(target, loop->top, loop->continue_note)) {
        unroll_iter_message("Loop has multiple back edges.");
        return 0;
      }
    }
  }

  rtx comparison = loop_jump_condition(loop, last);
  if (!comparison) {
    unroll_iter_message("No final comparison found.");
    return 0;
  }
  rtx_code code = code_of(comparison);
  rtx iteration_var = rtx_op(comparison, 0);
  rtx comparison_value = rtx_op(comparison, 1);
  if (code_of(iteration_var) != REG) {
    unroll_iter_message("Comparison not against register.");
    return 0;
  }
  int regno = reg_number(iteration_var);
  machine_mode mode = mode_of(iteration_var);
  // Registers made during the pass (load_mems' user variables among them)
  // have no iv entry.
  if (regno >= info->iv_table.count) {
    unroll_iter_message("No reg_iv_type entry for iteration var.");
    return 0;
  }
  if (mode_bitsize(mode) > 32) {
    unroll_iter_message("Iteration var rejected because mode too large.");
    return 0;
  }
  if (mode_class_of(mode) != MODE_INT) {
    unroll_iter_message("Iteration var not an integer.");
    return 0;
  }

  rtx initial_value = nullptr, increment = nullptr;
  int kind = unroll_iv_kind(loop, regno);
  biv_class_record *bl = nullptr;
  if (kind == IV_BASIC && (bl = unroll_biv_class(loop, regno)) && bl->increments) {
    initial_value = bl->initial_value;
    if (!bl->increments->always_executed || bl->increments->maybe_multiple) {
      unroll_iter_message("Basic induction var not set once in each iteration.");
      return 0;
    }
    increment = biv_class_total_increment(bl);
  } else if (kind == IV_GENERAL && unroll_giv_info(loop, regno)) {
    induction_record *v = unroll_giv_info(loop, regno);
    if (!v->always_executed || v->maybe_multiple) {
      unroll_iter_message("General induction var not set once in each iteration.");
      return 0;
    }
    bl = unroll_biv_class(loop, reg_number(v->src_reg));
    if (!bl) return 0;
    // The count assumes the variable has made one full step at the first
    // test; the biv updates after the giv insn have not reached the giv
    // by then, so they bias its initial value.
    uint32_t offset = 0;
    increment = biv_class_total_increment(bl);
    if (increment) {
      increment = fold_rtx_mult_add(v->mult_val, apply_giv_extension(v, increment), const_int_0, v->mode);
      for (induction_record *u = bl->increments; u; u = u->next_iv) {
        if (!insn_precedes_in_loop(v->insn, u->insn)) continue;
        if (code_of(u->add_val) == REG) {
          if (loop_dump_file)
            std::fprintf(loop_dump_file, "Loop iterations: Basic induction var add_val is REG %d.\n",
                         reg_number(u->add_val));
          return 0;
        }
        if (code_of(u->add_val) != CONST_INT) return 0;
        offset -= uint32_t(int_value(u->add_val));
      }
    }
    if (loop_dump_file)
      std::fprintf(loop_dump_file, "Loop iterations: Giv iterator, initial value bias %ld.\n",
                   long(int32_t(offset)));
    rtx biv_initial = apply_giv_extension(v, bl->initial_value);
    initial_value =
        fold_rtx_mult_add(v->mult_val, unroll_add_constant(biv_initial, int32_t(offset)), v->add_val, v->mode);
  } else {
    unroll_iter_message("Not basic or general induction var.");
    return 0;
  }
  if (!initial_value) return 0;

  // Direction the comparison needs, the correction of the bound to the
  // last value that passes, and signedness.
  int compare_dir = 0, off_by_one = 0;
  bool unsigned_p = false;
  switch (code) {
    case NE:
    case EQ:
    case GT:
      break;
    case GE:
      compare_dir = off_by_one = -1;
      break;
    case LE:
      compare_dir = off_by_one = 1;
      break;
    case LT:
      compare_dir = 1;
      break;
    case GEU:
      compare_dir = off_by_one = -1;
      unsigned_p = true;
      break;
    case GTU:
      unsigned_p = true;
      break;
    case LEU:
      compare_dir = off_by_one = 1;
      unsigned_p = true;
      break;
    case LTU:
      compare_dir = 1;
      unsigned_p = true;
      break;
    default:
      report_internal_abort("unroll.c", 3710, "loop_iterations");
  }

  rtx final_value = comparison_value;
  if (code_of(comparison_value) == REG && unroll_invariant(loop, comparison_value)) {
    rtx equiv = equiv_value_before_loop(loop, comparison_value);
    if (unroll_invariant(loop, equiv)) final_value = equiv;
  }
  final_value = unroll_add_constant(final_value, off_by_one);

  info->iter_initial_value = initial_value;
  info->iter_compare_value = comparison_value;
  info->iter_final_value = unroll_add_constant(comparison_value, off_by_one);
  info->iter_step = increment;
  info->iter_register = iteration_var;
  info->iter_compare_code = code;

  // Bounds of the form init + c: find what the registers stood for before
  // the loop.
  if (code_of(initial_value) == REG) {
    rtx reg1 = initial_value;
    rtx reg2 = final_value, const2 = const_int_0;
    if (code_of(final_value) == PLUS) reg2 = rtx_op(final_value, 0), const2 = rtx_op(final_value, 1);
    if (code_of(reg2) == REG && !unroll_same_reg(reg2, reg1)) {
      rtx temp = equiv_value_before_loop(loop, reg1);
      if (common_register_term(temp, reg2)) {
        initial_value = temp;
      } else if (unroll_invariant(loop, reg2)) {
        temp = equiv_value_before_loop(loop, reg2);
        // A biv holds its initial value at the loop's start; a giv's
        // register does not hold the giv's biased initial value there.
        if (kind == IV_BASIC && unroll_same_reg(temp, iteration_var)) temp = reg1;
        if (unroll_same_reg(temp, reg1))
          final_value = const2 == const_int_0 ? reg1 : gen_rtx_fmt_ee(PLUS, mode_of(reg1), reg1, const2);
      }
    } else if (loop->vtop && code_of(reg2) == CONST_INT) {
      // reg1 = q - k with q = k + v before the loop: reg1 is v.
      rtx temp = equiv_value_before_loop(loop, reg1);
      if (code_of(temp) == MINUS && code_of(rtx_op(temp, 0)) == REG) {
        rtx temp2 = equiv_value_before_loop(loop, rtx_op(temp, 0));
        if (code_of(temp2) == PLUS && rtx_equal_p(rtx_op(temp2, 0), rtx_op(temp, 1)))
          initial_value = rtx_op(temp2, 1);
      }
    }
  }
  // With a copied exit test in front of the loop, a register term common
  // to both bounds cancels.
  if (loop->vtop) {
    if (rtx term = common_register_term(initial_value, final_value)) {
      initial_value = subtract_reg_term(initial_value, term);
      final_value = subtract_reg_term(final_value, term);
    }
  }
  info->iter_initial_equiv = initial_value;
  info->iter_final_equiv = final_value;
  if (code == EQ) info->iter_final_value = info->iter_final_equiv = nullptr;

  if (!increment) {
    unroll_iter_message("Increment value can't be calculated.");
    return 0;
  }
  if (code_of(increment) != CONST_INT) {
    if (code_of(increment) == REG || code_of(increment) == SUBREG)
      increment = equiv_value_before_loop(loop, increment);
    if (code_of(increment) != CONST_INT) {
      unroll_iter_value_message("Increment value not constant", increment);
      return 0;
    }
  }
  if (code_of(initial_value) != CONST_INT) {
    unroll_iter_value_message("Initial value not constant", initial_value);
    return 0;
  }
  if (code == EQ) {
    unroll_iter_message("EQ comparison loop.");
    return 0;
  }
  if (code_of(final_value) != CONST_INT) {
    unroll_iter_value_message("Final value not constant", final_value);
    return 0;
  }

  // The values as the register holds them.
  unsigned bits = mode_bitsize(mode);
  uint32_t mask = mode_mask_of_bits(bits);
  int64_t init, fin, low, high;
  if (unsigned_p) {
    init = uint32_t(int_value(initial_value)) & mask;
    fin = uint32_t(int_value(final_value)) & mask;
    low = 0;
    high = mask;
  } else {
    init = mode_width_truncate(int_value(initial_value), mode);
    fin = mode_width_truncate(int_value(final_value), mode);
    low = -int64_t(mask / 2) - 1;
    high = int64_t(mask / 2);
  }
  int32_t inc = mode_width_truncate(int_value(increment), mode);
  int final_larger = (fin > init) - (fin < init);
  int increment_dir = (inc > 0) - (inc < 0);
  // A test that loops while the register is above the bound needs a
  // falling register; otherwise the loop runs once.
  bool normal = final_larger == increment_dir && final_larger != 0 &&
                (compare_dir == 0 || compare_dir == final_larger) &&
                ((code != GT && code != GTU) || final_larger == -1);
  if (!normal) {
    unroll_iter_message("Not normal loop.");
    return 0;
  }
  uint64_t abs_inc = inc > 0 ? uint64_t(inc) : uint64_t(-int64_t(inc));
  uint64_t abs_diff = uint64_t(inc > 0 ? fin - init : init - fin) & mask;
  // Without a direction the register must meet the bound exactly.
  if (compare_dir == 0 && abs_diff % abs_inc != 0) return 0;
  uint64_t count = abs_diff / abs_inc + (abs_diff % abs_inc != 0);
  int64_t last_value = inc > 0 ? init + int64_t(count * abs_inc) : init - int64_t(count * abs_inc);
  if (last_value < low || last_value > high) return 0;
  info->iteration_count = uint32_t(count);
  return info->iteration_count;
}

// ---------------------------------------------------------------------
// Splitting of induction variables for the unroller.
//
// Before: the unroller has allocated the three per-register arrays for
// this loop and the loop was strength-reduced.  After: the arrays hold
// the split registers; insns initialising split values may have been
// emitted before and after the loop, and split address givs' locations
// hold their new registers.

int verify_addresses(induction_record *v, rtx increment, int factor) {
  int ok = 1;
  rtx original = *v->location;
  rtx last_address = unroll_add_constant(v->dest_reg, int32_t(uint32_t(int_value(increment)) * uint32_t(factor - 1)));
  if (!replace_rtx_validated(*v->location, v->dest_reg, v->insn) ||
      !replace_rtx_validated(*v->location, last_address, v->insn))
    ok = 0;
  if (!replace_rtx_validated(*v->location, original, v->insn))
    report_internal_abort("unroll.c", 2745, "verify_addresses");
  return ok;
}

// Whether a register giv's value after the loop matters: true unless the
// register was made before the pass, is first used by the giv insn (or
// the first insn of its libcall) and last used inside the loop.
static bool unroll_giv_live_after(cfg_loop *loop, induction_record *v) {
  int regno = reg_number(v->dest_reg);
  if (regno >= regs_before_loop) return true;
  int first_uid = reg_info_or_empty(regno).first_insn_uid;
  if (first_uid != insn_uid(v->insn)) {
    rtx retval = lookup_reg_note(v->insn, REG_RETVAL, nullptr);
    if (!retval || first_uid != insn_uid(note_datum(retval))) return true;
  }
  return reg_last_luid(regno) >= insn_luid(loop->end);
}

// One address giv's register for the split copies; false when the giv
// cannot be split (the addresses would not be valid).
static bool unroll_split_address_giv(cfg_loop *loop, biv_class_record *bl, induction_record *v, int unroll_kind,
                                     rtx giv_inc, int factor, rtx value) {
  FILE *dump = loop_dump_file;
  v->const_adjust = 0;
  if (v->same_insn) {
    v->dest_reg = v->same_insn->dest_reg;
    if (dump) std::fprintf(dump, "Sharing address givs in insn %d\n", insn_uid(v->insn));
  } else if (unroll_kind != UNROLL_COMPLETELY && v->same && v->same->giv_kind == 0 && v->same->unrolled &&
             rtx_equal_p(v->same->mult_val, v->mult_val) && rtx_equal_p(v->same->add_val, v->add_val) &&
             verify_addresses(v, giv_inc, factor)) {
    v->dest_reg = v->same->dest_reg;
    v->shared = 1;
  } else if (unroll_kind != UNROLL_COMPLETELY) {
    rtx tem = gen_reg_rtx(v->mode);
    induction_record *same = v->same;
    rtx new_reg = v->new_reg;
    record_base_value(reg_number(tem), v->add_val, false);
    // A constant in the new register's value moves into the address.
    if (code_of(new_reg) == PLUS && code_of(rtx_op(new_reg, 1)) == CONST_INT) {
      v->dest_reg = unroll_add_constant(tem, int_value(rtx_op(new_reg, 1)));
      if (verify_addresses(v, giv_inc, factor)) {
        v->const_adjust = -int64_t(int_value(rtx_op(new_reg, 1)));
        new_reg = rtx_op(new_reg, 0);
        if (dump) std::fprintf(dump, "Eliminating constant from giv %d\n", reg_number(tem));
      } else {
        v->dest_reg = tem;
      }
    } else {
      v->dest_reg = tem;
    }
    if (v->dest_reg == tem && !verify_addresses(v, giv_inc, factor)) {
      for (induction_record *v2 = v->next_iv; v2; v2 = v2->next_iv)
        if (v2->same_insn == v) v2->same_insn = nullptr;
      if (dump) std::fprintf(dump, "Invalid address for giv at insn %d\n", insn_uid(v->insn));
      return false;
    }
    v->new_reg = new_reg;
    v->same = same;
    v->unrolled = 1;
    emit_in_preheader(loop, gen_rtx_fmt_ee(SET, VOID, tem, copy_rtx(v->new_reg)));
    rtx init = insn_prev(loop->start);
    if (init && insn_p(init) && recognize_insn_cached(init) < 0) {
      delete_insn(init);
      push_insn_sequence();
      rtx result = reduce_to_simple_operand(v->new_reg, tem);
      if (result != tem) emit_move_insn(tem, result);
      emit_in_preheader(loop, unroll_close_sequence());
      if (dump) std::fputs("Invalid init insn, rewritten.\n", dump);
    }
  } else {
    v->dest_reg = value;
    if (!verify_addresses(v, giv_inc, factor)) {
      for (induction_record *v2 = v->next_iv; v2; v2 = v2->next_iv)
        if (v2->same_insn == v) v2->same_insn = nullptr;
      if (dump) std::fprintf(dump, "Invalid address for giv at insn %d\n", insn_uid(v->insn));
      return false;
    }
  }
  *v->location = v->dest_reg;
  if (v->same && v->same->giv_kind == 1 && code_of(v->same->new_reg) == REG)
    combined_address_giv[reg_number(v->same->new_reg)] = v->same;
  if (code_of(v->new_reg) == REG) {
    splittable_value[reg_number(v->new_reg)] = value;
    if (!v->same) {
      v->same = v;
      combined_address_giv[reg_number(v->new_reg)] = v;
    }
  }
  (void)bl;
  if (dump) std::fputs("DEST_ADDR giv being split.\n", dump);
  return true;
}

// For every giv of the class, in list order, whether it can take a
// register (or a constant) of its own in each copy: it must be reduced,
// computed once per iteration, step by a constant, and have a known
// value after the loop when that matters.  Register givs record their
// splittable value; address givs get a register of their own whose
// addresses are checked for the first and the last copy.
int find_splittable_givs(cfg_loop *loop, biv_class_record *bl, int unroll_kind, rtx increment, int factor) {
  if (!insn_has_luid(loop->end)) report_internal_abort("unroll.c", 2530, "find_splittable_givs");
  FILE *dump = loop_dump_file;
  int result = 0;
  for (induction_record *v = bl->givs; v; v = v->next_iv)
    for (induction_record *v2 = v->next_iv; v2; v2 = v2->next_iv)
      if (v->insn == v2->insn && v->new_reg && v2->new_reg && rtx_equal_p(v->new_reg, v2->new_reg) &&
          !v2->same_insn)
        v2->same_insn = v;

  for (induction_record *v = bl->givs; v; v = v->next_iv) {
    if (unroll_kind != UNROLL_COMPLETELY && v->ignore) continue;
    if (v->giv_kind == 1 && (!v->always_computable || jump_back_after_insn(loop, v->insn))) continue;
    rtx giv_inc = fold_rtx_mult_add(v->mult_val, increment, const_int_0, v->mode);
    if (!giv_inc || code_of(giv_inc) != CONST_INT) continue;
    if (unroll_kind != UNROLL_COMPLETELY && (loop->exit_count || unroll_kind == UNROLL_NAIVE) && v->giv_kind == 1 &&
        unroll_giv_live_after(loop, v) && !v->final_value)
      continue;

    rtx value = const_int_0;
    if (unroll_kind == UNROLL_COMPLETELY) {
      rtx biv_initial;
      if (splittable_value[bl->regno]) {
        biv_initial = splittable_value[bl->regno];
      } else if (code_of(bl->initial_value) != REG ||
                 (reg_number(bl->initial_value) != bl->regno && !hard_regno_p(reg_number(bl->initial_value)))) {
        biv_initial = bl->initial_value;
      } else {
        rtx tem = gen_reg_rtx(bl->increments->mode);
        record_base_value(reg_number(tem), bl->increments->add_val, false);
        emit_in_preheader(loop, gen_move_insn(tem, bl->increments->src_reg));
        biv_initial = tem;
      }
      value = fold_rtx_mult_add(v->mult_val, apply_giv_extension(v, biv_initial), v->add_val, v->mode);
    }

    if (!v->new_reg) continue;
    if (v->same && !v->same->new_reg) {
      if (dump) std::fputs("giv combined with unreduced giv not split.\n", dump);
      continue;
    }
    if (v->giv_kind == 1) {
      if (unroll_kind == UNROLL_COMPLETELY && code_of(value) != CONST_INT && code_of(value) != REG &&
          (code_of(value) != PLUS || code_of(rtx_op(value, 0)) != REG || code_of(rtx_op(value, 1)) != CONST_INT)) {
        rtx tem = gen_reg_rtx(v->mode);
        record_base_value(reg_number(tem), v->add_val, false);
        emit_mult_add_in_preheader(loop, apply_giv_extension(v, bl->initial_value), v->mult_val, v->add_val, tem);
        value = tem;
      }
      rtx target = v->new_reg;
      if (code_of(target) == SUBREG) target = subreg_inner(target);
      if (code_of(target) == REG) splittable_value[reg_number(target)] = value;
    } else if (!unroll_split_address_giv(loop, bl, v, unroll_kind, giv_inc, factor, value)) {
      continue;
    }

    if (code_of(v->new_reg) == REG) {
      int count = 1;
      if (!v->ignore) {
        biv_class_record *own = unroll_biv_class(loop, reg_number(v->src_reg));
        count = own ? own->biv_count : bl->biv_count;
      }
      split_update_count[reg_number(v->new_reg)] = count;
    }
    result++;
    if (dump) {
      int regnum;
      if (code_of(v->dest_reg) == CONST_INT)
        regnum = -1;
      else if (code_of(v->dest_reg) != REG)
        regnum = reg_number(rtx_op(v->dest_reg, 0));
      else
        regnum = reg_number(v->dest_reg);
      std::fprintf(dump, "Giv %d at insn %d safe to split.\n", regnum, insn_uid(v->insn));
    }
  }
  return result;
}

// For every biv class with a constant total increment: whether the biv
// can be split (its value after the loop is known or does not matter, and
// every update adds to it), then its givs.  For complete unrolling a split
// biv's value is its value at the start of the current copy (the initial
// value, or a copy of the biv made before the loop); for partial
// unrolling it is the amount added so far, starting at 0.
int find_splittable_regs(cfg_loop *loop, int unroll_kind, int factor) {
  if (!insn_has_luid(loop->end)) report_internal_abort("unroll.c", 2270, "find_splittable_regs");
  FILE *dump = loop_dump_file;
  int result = 0;
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    induction_record *biv = bl->increments;
    if (!biv) continue;
    rtx increment = biv_class_total_increment(bl);
    if (!increment || code_of(increment) != CONST_INT) continue;

    bool splittable = true;
    rtx final_value = nullptr;
    if (unroll_kind != UNROLL_COMPLETELY && (loop->exit_count || unroll_kind == UNROLL_NAIVE)) {
      bool dead_after = reg_last_luid(bl->regno) < insn_luid(loop->end) && bl->init_insn &&
                        insn_has_luid(bl->init_insn) && reg_first_luid(bl->regno) >= insn_luid(bl->init_insn) &&
                        !rtx_mentioned_in_p(biv->dest_reg, set_src(bl->init_set));
      if (!dead_after && !(final_value = biv_final_value(loop, bl))) splittable = false;
    }
    for (induction_record *v = biv; splittable && v; v = v->next_iv) {
      rtx set = insn_single_set(v->insn);
      if (!set || code_of(set_dest(set)) != REG || reg_number(set_dest(set)) != bl->regno ||
          code_of(set_src(set)) != PLUS)
        splittable = false;
    }
    if (splittable) {
      if (unroll_kind == UNROLL_COMPLETELY) {
        rtx initial = bl->initial_value;
        if (code_of(initial) == REG && (reg_number(initial) == bl->regno || hard_regno_p(reg_number(initial)) ||
                                        !unroll_invariant(loop, initial))) {
          rtx tem = gen_reg_rtx(biv->mode);
          record_base_value(reg_number(tem), biv->add_val, false);
          emit_in_preheader(loop, gen_move_insn(tem, biv->src_reg));
          if (dump) std::fprintf(dump, "Biv %d initial value remapped to %d.\n", bl->regno, reg_number(tem));
          splittable_value[bl->regno] = tem;
        } else {
          splittable_value[bl->regno] = initial;
        }
      } else {
        splittable_value[bl->regno] = const_int_0;
      }
      split_update_count[bl->regno] = bl->biv_count;
      result += bl->biv_count;
      if (dump) std::fprintf(dump, "Biv %d safe to split.\n", bl->regno);
    }

    result += find_splittable_givs(loop, bl, unroll_kind, increment, factor);

    // The biv's final value is stored after the givs, whose set-up code
    // may read the biv.
    if (final_value) {
      if (!loop->exit_count) {
        emit_at_loop_exit(loop, gen_move_insn(biv->src_reg, final_value));
      } else {
        // Before the loop, so that every exit sees it; the loop works on
        // a copy.
        rtx tem = gen_reg_rtx(biv->mode);
        record_base_value(reg_number(tem), biv->add_val, false);
        emit_in_preheader(loop, gen_move_insn(tem, biv->src_reg));
        emit_in_preheader(loop, gen_move_insn(biv->src_reg, final_value));
        if (dump) std::fprintf(dump, "Biv %d mapped to %d for split.\n", reg_number(biv->src_reg), reg_number(tem));
        biv->src_reg = tem;
      }
    }
  }
  return result;
}

void unroll_loop(cfg_loop *, int, int) {}
