// Splitting of induction variables, final values of bivs and givs, the
// iteration count of a loop, and the unroller, which copies a loop's body
// (completely, by a factor of its count, or with its exit tests) and gives
// split induction variables a value of their own in each copy.
//
// Everything here runs inside one loop_optimize call: the loop records,
// luids and iv tables of opt/loop.h are current.  Dump texts go to
// loop_dump_file only.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/expr.h"
#include "expand/explow.h"
#include "expand/integrate.h"
#include "expand/optabs.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/predict.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/xmalloc.h"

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

// The loops and insns of a later run may reuse the addresses of this
// run's, so the cache is dropped at the start of each run.
void forget_back_jumps() {
  unroll_back_jump_cache &c = unroll_back_jumps;
  c.loop = nullptr;
  c.start = c.end = c.last = nullptr;
  c.next_uid = c.map_size = -1;
  c.luids = nullptr;
  c.position.clear();
  c.insns.clear();
  c.lowest_target_after.clear();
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
  // A split address giv's register is moved on in each copy by the copy
  // of the insn that updates its partner's new register, and only for a
  // partner that is a register giv or an address giv split as its own
  // partner; combined with any other address giv, nothing would move it.
  induction_record *partner = v->same;
  if (!v->same_insn && partner && partner != v && partner->giv_kind == 0 &&
      !(partner->new_reg && code_of(partner->new_reg) == REG &&
        combined_address_giv[reg_number(partner->new_reg)] == partner)) {
    for (induction_record *v2 = v->next_iv; v2; v2 = v2->next_iv)
      if (v2->same_insn == v) v2->same_insn = nullptr;
    if (dump) std::fprintf(dump, "Address giv at insn %d combined with an unsplit address giv not split.\n", insn_uid(v->insn));
    return false;
  }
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
    // may read the biv.  A reversed biv's value after the loop was set by
    // the reversal, at the loop's exit: its "final value" 0 only says that
    // nothing more is needed, and storing it would undo that.
    if (final_value && !bl->reversed) {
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

// ---------------------------------------------------------------------
// The unroller.
//
// Before: strength reduction of the loop has run (or found no biv; then
// strength_reduced is 0); the loop's notes, luids and iv tables are
// current.  After: either the loop is as it was (a refusal, reported to
// the dump stream), or its body was replaced by copies of itself.  A
// completely unrolled loop and a loop of one iteration lose their loop
// notes.  No table made here outlives the call.
//
// What the copies rely on: every label of the copied range is reached
// only from inside the loop, every register the copies read keeps its
// name unless it is renamed on purpose (a split induction variable or a
// register local to one copy), and the iteration count, when one is
// used, is exact.  Loops that do not meet this are refused before
// anything changes.

namespace {

bool unroll_note_is(rtx insn, int kind) { return insn && code_of(insn) == NOTE && note_line(insn) == kind; }

bool unroll_jump_table_p(rtx insn) {
  if (!insn || code_of(insn) != JUMP_INSN) return false;
  rtx_code code = code_of(insn_pattern(insn));
  return code == ADDR_VEC || code == ADDR_DIFF_VEC;
}

// The first code label or jump after insn, or null at the chain's end.
rtx unroll_first_label_or_jump(rtx insn) {
  for (rtx p = insn_next(insn); p; p = insn_next(p))
    if (code_of(p) == CODE_LABEL || code_of(p) == JUMP_INSN) return p;
  return nullptr;
}

// A plain jump to a code label: (set (pc) (label_ref L)).
bool unroll_plain_jump_p(rtx insn) {
  if (!insn || code_of(insn) != JUMP_INSN) return false;
  rtx pattern = insn_pattern(insn);
  return code_of(pattern) == SET && set_dest(pattern) == pc_expr && code_of(set_src(pattern)) == LABEL_REF &&
         jump_label(insn) && code_of(jump_label(insn)) == CODE_LABEL &&
         label_ref_label(set_src(pattern)) == jump_label(insn);
}

// Everything one unrolling keeps while it copies: the copy map and the
// lists that say what each copy must reset.  The map's arrays are sized
// by the function's registers, uids and labels; they live for one loop
// and are freed with it.  What is reset for every copy is found from
// the copied range, so that a copy costs time in proportion to the loop.
struct unroll_state {
  inline_copy_map map{};
  int reg_limit = 0;                // size of the three splitting arrays
  std::vector<int> local_labels;    // label numbers
  std::vector<int> local_regs;      // register numbers
  std::vector<rtx> range;           // the insns after copy_start up to the loop end
  std::vector<int> known_touched;   // registers whose known values a copy may have set
};

void unroll_touch_store(rtx dest, rtx, void *data) {
  auto *st = static_cast<unroll_state *>(data);
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SIGN_EXTRACT)
    dest = rtx_op(dest, 0);
  if (code_of(dest) == REG) st->known_touched.push_back(reg_number(dest));
}

// Forgets what the last copy learnt: the insn map of the copied range and
// every known value (those of the registers the copies stored and of the
// hard registers).
void unroll_reset_copy_tables(unroll_state &st) {
  inline_copy_map *map = &st.map;
  for (rtx insn : st.range) {
    int uid = insn_uid(insn);
    if (uid >= 0 && uid < map->insn_copies_length) map->insn_copies[uid] = nullptr;
  }
  for (int r : st.known_touched)
    if (r >= 0 && r < map->known_values_length) map->known_values[r] = known_value_entry{nullptr, 0};
  st.known_touched.clear();
  for (int r = 0; r < first_pseudo_register && r < map->known_values_length; r++)
    map->known_values[r] = known_value_entry{nullptr, 0};
  map->value_age = 0;
}

// Fresh labels for the local labels and fresh pseudos for the local
// registers, for the copy about to be made.
void unroll_new_locals(unroll_state &st) {
  inline_copy_map *map = &st.map;
  for (int n : st.local_labels) map->label_renames[n - map->first_label] = new_code_label();
  for (int r : st.local_regs) {
    rtx reg = gen_reg_rtx(pseudo_mode(r));
    map->register_renames[r] = reg;
    record_base_value(reg_number(reg), regno_reg_rtx(r), false);
  }
}

void unroll_collect_regs(rtx x, std::vector<int> &regs) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    regs.push_back(reg_number(x));
    return;
  }
  const char *format = rtx_format(code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e')
      unroll_collect_regs(rtx_op(x, i), regs);
    else if ((format[i] == 'E' || format[i] == 'V') && rtx_vec(x, i))
      for (int k = 0; k < rtx_vec_len(x, i); k++) unroll_collect_regs(rtx_vec_elt(x, i, k), regs);
  }
}

// Whether x holds something a copy cannot reproduce faithfully.
bool unroll_uncopyable_p(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  if (code == CALL_PLACEHOLDER || code == RESX) return true;
  if (code == LABEL_REF && volatile_flag(x)) return true;  // non-local
  if (code == CONST && integrated_flag(x)) return true;
  const char *format = rtx_format(code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && unroll_uncopyable_p(rtx_op(x, i))) return true;
    if ((format[i] == 'E' || format[i] == 'V') && rtx_vec(x, i))
      for (int k = 0; k < rtx_vec_len(x, i); k++)
        if (unroll_uncopyable_p(rtx_vec_elt(x, i, k))) return true;
  }
  return false;
}

}  // namespace

// The jump that enters the loop at its exit test: the first insn after
// the begin note that is not a note, when it jumps to the label after the
// continue note.
rtx loop_entry_jump_to_test(rtx loop_start, rtx cont_note) {
  if (!loop_start || !cont_note) return nullptr;
  rtx jump = next_nonnote_insn(loop_start);
  rtx label = next_nonnote_insn(cont_note);
  if (!jump || code_of(jump) != JUMP_INSN || !label || code_of(label) != CODE_LABEL) return nullptr;
  return jump_label(jump) == label ? jump : nullptr;
}

// dest = src + increment, by whatever sequence the expander picks.
void emit_add_into(rtx dest, rtx src, rtx increment) {
  if (code_of(src) == CONST_INT && code_of(increment) == CONST_INT) {
    emit_move_insn(dest, int_rtx(int32_t(uint32_t(int_value(src)) + uint32_t(int_value(increment)))));
    return;
  }
  rtx result = expand_simple_binop(mode_of(dest), PLUS, src, increment, dest, 0, METHOD_ANY);
  if (result != dest) emit_move_insn(dest, result);
}

// Every pseudo maps to itself, the hard and virtual registers to nothing
// (the copy keeps them), except the incoming-arguments and stack-variables
// registers, which map to themselves.
void init_copy_reg_map(inline_copy_map *map, int register_count) {
  for (int r = 0; r <= last_virtual_register && r < register_count; r++) map->register_renames[r] = nullptr;
  // The pseudos' own rtx, straight from the function's table (this runs
  // once per unrolled loop over every register).
  emit_status *es = current_emit_status;
  int known = es && es->reg_rtx ? std::min(register_count, es->reg_array_length) : 0;
  if (known > last_virtual_register + 1)
    std::memcpy(map->register_renames + last_virtual_register + 1, es->reg_rtx + last_virtual_register + 1,
                size_t(known - last_virtual_register - 1) * sizeof(rtx));
  for (int r = std::max(known, last_virtual_register + 1); r < register_count; r++)
    map->register_renames[r] = regno_reg_rtx(r);
  if (virtual_incoming_args_regnum < register_count)
    map->register_renames[virtual_incoming_args_regnum] = regno_reg_rtx(virtual_incoming_args_regnum);
  if (virtual_stack_vars_regnum < register_count)
    map->register_renames[virtual_stack_vars_regnum] = regno_reg_rtx(virtual_stack_vars_regnum);
}

// x with every biv register replaced by its class's biv source register.
rtx remap_biv_registers(cfg_loop *loop, rtx x) {
  if (!x) return x;
  rtx_code code = code_of(x);
  switch (code) {
    case SCRATCH:
    case PC:
    case CC0:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
      return x;
    case REG: {
      biv_class_record *bl = unroll_biv_class(loop, reg_number(x));
      if (bl && bl->increments && reg_number(bl->increments->src_reg) != bl->regno) return bl->increments->src_reg;
      return x;
    }
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e')
      rtx_op(x, i) = remap_biv_registers(loop, rtx_op(x, i));
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int k = 0; k < rtx_vec_len(x, i); k++) rtx_vec_elt(x, i, k) = remap_biv_registers(loop, rtx_vec_elt(x, i, k));
  }
  return x;
}

// The increment of an update of a split register: set is the single set
// of insn, (set (reg regno) (plus (reg regno) (const_int c))).  The
// unroller splits only registers whose every update has this form (it
// checks before it starts), so anything else is an internal error.
rtx calculate_giv_inc(rtx set, rtx insn, int regno) {
  (void)insn;
  rtx src = set ? set_src(set) : nullptr;
  if (!src || code_of(src) != PLUS || code_of(rtx_op(src, 0)) != REG || reg_number(rtx_op(src, 0)) != regno ||
      code_of(rtx_op(src, 1)) != CONST_INT)
    report_internal_abort("unroll.c", 1440, "calculate_giv_inc");
  return rtx_op(src, 1);
}

// A copy of a note list: values of EXPR_LIST notes through the map,
// INSN_LIST notes as they are (final_reg_note_copy points them at the
// copies).  Equivalences that name a value changing inside the loop are
// dropped: in a copy the registers they name may stand for another
// iteration's values.
rtx initial_reg_note_copy(rtx notes, inline_copy_map *map, cfg_loop *loop) {
  rtx head = nullptr;
  rtx *tail = &head;
  for (rtx note = notes; note; note = note_next(note)) {
    if (code_of(note) != EXPR_LIST && code_of(note) != INSN_LIST)
      report_internal_abort("unroll.c", 1720, "initial_reg_note_copy");
    reg_note_kind kind = note_kind(note);
    if ((kind == REG_EQUAL || kind == REG_EQUIV) && !unroll_invariant(loop, note_datum(note))) continue;
    rtx copy = shallow_copy_rtx(note);
    if (code_of(note) == EXPR_LIST) note_datum(copy) = copy_rtx_and_substitute(note_datum(note), map, 0);
    if (kind == REG_LABEL && note_datum(copy) && code_of(note_datum(copy)) == CODE_LABEL)
      label_uses(note_datum(copy))++;
    note_next(copy) = nullptr;
    *tail = copy;
    tail = &note_next(copy);
  }
  return head;
}

// Points the INSN_LIST notes of a copy at the copies of their insns and
// drops REG_WAS_0 notes.  A REG_LABEL note may name a label outside the
// loop, which keeps its identity; any other note whose insn has no copy
// (a jump the copy found dead) is dropped.
void final_reg_note_copy(rtx *notesp, inline_copy_map *map) {
  while (*notesp) {
    rtx note = *notesp;
    if (code_of(note) == INSN_LIST) {
      if (note_kind(note) == REG_WAS_0) {
        *notesp = note_next(note);
        continue;
      }
      rtx copy = inline_map_copied_insn(map, note_datum(note));
      if (copy) {
        if (note_kind(note) == REG_LABEL && code_of(note_datum(note)) == CODE_LABEL && copy != note_datum(note)) {
          label_uses(note_datum(note))--;
          label_uses(copy)++;
        }
        note_datum(note) = copy;
      } else if (note_kind(note) != REG_LABEL) {
        *notesp = note_next(note);
        continue;
      }
    }
    notesp = &note_next(note);
  }
}

// Whether the first use of the register (insn first_uid) is a set of the
// whole register that reads nothing of it, and runs whenever the uses up
// to last_uid run: it is reached from the top of the copied range without
// a jump, or no label lies between it and the last use.  The positions of
// the range are precomputed by the caller: pos maps a uid to its place in
// range, jump_before[k] says whether a jump lies before place k, and
// label_before[k] counts the labels before place k.
static int unroll_first_set_dominates_uses(int regno, int first_uid, int last_uid,
                                           const std::unordered_map<int, int> &pos,
                                           const std::vector<rtx> &range, const std::vector<char> &jump_before,
                                           const std::vector<int> &label_before, int end_pos) {
  auto f = pos.find(first_uid);
  if (f == pos.end() || f->second > end_pos) return 0;
  rtx p = range[size_t(f->second)];
  rtx set = code_of(p) == INSN ? insn_single_set(p) : nullptr;
  if (!set || code_of(set_dest(set)) != REG || reg_number(set_dest(set)) != regno) return 0;
  rtx pattern = insn_pattern(p);
  if (reg_overlap_mentioned_p(set_dest(set), set_src(set))) return 0;
  if (code_of(pattern) == PARALLEL)
    for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
      rtx e = rtx_vec_elt(pattern, 0, i);
      if (e != set && code_of(e) != CLOBBER) return 0;
      if (code_of(e) == CLOBBER && reg_overlap_mentioned_p(set_dest(set), rtx_op(e, 0))) return 0;
    }
  if (!dead_or_set_regno_p(p, regno)) return 0;
  if (!jump_before[size_t(f->second)]) return 1;
  auto l = pos.find(last_uid);
  // Not in the range before its end: the walk reaches the end first.
  int stop = (l == pos.end() || l->second > end_pos) ? end_pos : l->second;
  if (stop < f->second) return 1;
  return label_before[size_t(stop) + 1] - label_before[size_t(f->second)] > 0 ? 0 : 1;
}

// Wrapper with the walking interface, for single questions.
int first_set_dominates_uses(int regno, int first_uid, int last_uid, rtx copy_start, rtx copy_end) {
  std::vector<rtx> range;
  std::unordered_map<int, int> pos;
  for (rtx p = insn_next(copy_start); p; p = insn_next(p)) {
    pos[insn_uid(p)] = int(range.size());
    range.push_back(p);
    if (p == copy_end) break;
  }
  std::vector<char> jump_before(range.size() + 1, 0);
  std::vector<int> label_before(range.size() + 1, 0);
  for (size_t k = 0; k < range.size(); k++) {
    jump_before[k + 1] = jump_before[k] || code_of(range[k]) == JUMP_INSN;
    label_before[k + 1] = label_before[k] + (code_of(range[k]) == CODE_LABEL);
  }
  return unroll_first_set_dominates_uses(regno, first_uid, last_uid, pos, range, jump_before, label_before,
                                         int(range.size()) - 1);
}

namespace {

// A copy of a note insn at the end of the open sequence, or null when the
// note is not copied (a line note equal to the last one).
rtx unroll_copy_note(rtx note, inline_copy_map *map) {
  int kind = note_line(note);
  if (kind > 0) return emit_note(note_file(note), kind);
  rtx copy = emit_note(nullptr, kind);
  if (!copy) return nullptr;
  if (kind == NOTE_INSN_BLOCK_BEG || kind == NOTE_INSN_BLOCK_END)
    note_block(copy) = note_block(note);
  else if (kind == NOTE_INSN_EXPECTED_VALUE)
    note_expr(copy) = copy_rtx_and_substitute(note_expr(note), map, 0);
  else
    copy->fld[3] = note->fld[3];
  return copy;
}

// The label a copied jump goes to: the label of its pattern when that is
// a code label, else the map's copy of the original's label.
rtx unroll_copied_jump_label(rtx copy, rtx insn, inline_copy_map *map) {
  rtx pattern = insn_pattern(copy);
  rtx label = nullptr;
  if (code_of(pattern) == SET && code_of(set_src(pattern)) == LABEL_REF) {
    label = label_ref_label(set_src(pattern));
  } else if (code_of(pattern) == SET && code_of(set_src(pattern)) == IF_THEN_ELSE) {
    rtx ite = set_src(pattern);
    if (code_of(rtx_op(ite, 1)) == LABEL_REF) label = label_ref_label(rtx_op(ite, 1));
    else if (code_of(rtx_op(ite, 2)) == LABEL_REF) label = label_ref_label(rtx_op(ite, 2));
  }
  if (label && code_of(label) == CODE_LABEL) return label;
  return label_map_lookup_or_create(map, label_number(jump_label(insn)));
}

}  // namespace

// Copies the insns after copy_start up to copy_end once, renaming through
// the map, before insert_before.  Split registers get their own value in
// each copy; the last copy (last_iteration) writes the split registers
// back and keeps the jumps to start_label.  In the copies of a loop that
// keeps its exit tests, the closing jump to start_label (when it is
// copy_end) is turned to leave the loop through exit_label and to fall
// into the next copy.  The per-copy tables (insn map, known values,
// local labels and registers) must have been reset by the caller.
static void copy_loop_body(cfg_loop *loop, rtx copy_start, rtx copy_end, unroll_state &st, rtx exit_label,
                           int last_iteration, int unroll_type, rtx start_label, rtx loop_end, rtx insert_before,
                           rtx copy_notes_from) {
  inline_copy_map *map = &st.map;
  rtx start_label_copy = nullptr;
  if (last_iteration) {
    map->label_renames[label_number(start_label) - map->first_label] = start_label;
  } else {
    start_label_copy = new_code_label();
    map->label_renames[label_number(start_label) - map->first_label] = start_label_copy;
  }

  push_insn_sequence();
  emit_note(nullptr, NOTE_INSN_DELETED);

  rtx insn = copy_start;
  do {
    insn = insn_next(insn);
    rtx copy = nullptr;
    rtx pattern = insn_pattern(insn);
    begin_insn_copy(map);
    switch (code_of(insn)) {
      case INSN: {
        rtx giv_inc = nullptr;
        rtx set = insn_single_set(insn);
        int regno = set && code_of(set_dest(set)) == REG ? reg_number(set_dest(set)) : -1;
        if (regno >= st.reg_limit) regno = -1;

        // An update of a register that split address givs were combined
        // with moves those givs on.  This comes before the split of the
        // register itself, which may rename the destination.
        if (regno >= 0 && combined_address_giv[regno]) {
          induction_record *v = combined_address_giv[regno];
          biv_class_record *bl = unroll_biv_class(loop, reg_number(v->src_reg));
          giv_inc = calculate_giv_inc(set, insn, regno);
          for (induction_record *tv = bl ? bl->givs : nullptr; tv; tv = tv->next_iv) {
            if (tv->giv_kind != 0 || tv->same != v) continue;
            if (*tv->location != tv->dest_reg) continue;  // not split
            int32_t this_inc = int_value(giv_inc);
            if (int_value(tv->mult_val) != int_value(v->mult_val))
              this_inc = this_inc / int_value(v->mult_val) * int_value(tv->mult_val);
            tv->dest_reg = unroll_add_constant(tv->dest_reg, this_inc);
            *tv->location = tv->dest_reg;
            if (last_iteration && unroll_type != UNROLL_COMPLETELY) {
              // The giv's register moves on for the next round; the
              // constant taken out of the address goes back in.
              rtx dest_reg = code_of(tv->dest_reg) == REG ? tv->dest_reg : rtx_op(tv->dest_reg, 0);
              if (!tv->same_insn && !tv->shared) {
                rtx value = unroll_add_constant(tv->dest_reg, int32_t(tv->const_adjust));
                if (code_of(value) == PLUS) emit_add_into(dest_reg, rtx_op(value, 0), rtx_op(value, 1));
              }
              tv->dest_reg = unroll_add_constant(dest_reg, int32_t(-tv->const_adjust));
              *tv->location = tv->dest_reg;
            }
          }
        }

        bool split = false;
        if (regno >= 0 && splittable_value[regno]) {
          split = true;
          rtx giv_dest = set_dest(set), giv_src = set_dest(set);
          if (!giv_inc) giv_inc = calculate_giv_inc(set, insn, regno);
          int src_regno = reg_number(giv_src);
          if (unroll_type == UNROLL_COMPLETELY) {
            // The register's value is known in every copy.
            splittable_value[regno] = unroll_add_constant(splittable_value[src_regno], int_value(giv_inc));
            if (code_of(splittable_value[regno]) == PLUS) {
              giv_src = rtx_op(splittable_value[regno], 0);
              giv_inc = rtx_op(splittable_value[regno], 1);
            } else {
              giv_src = splittable_value[regno];
              giv_inc = const_int_0;
            }
          } else {
            // Each copy computes its value from the register as the round
            // began; only the last update of the last copy writes the
            // register itself.
            if (unroll_iv_kind(loop, regno) == IV_BASIC) {
              giv_src = unroll_biv_class(loop, regno)->increments->src_reg;
              giv_dest = giv_src;
            }
            splittable_value[regno] = simplify_gen_binary(PLUS, mode_of(giv_src), giv_inc, splittable_value[src_regno]);
            giv_inc = splittable_value[regno];
            if (!last_iteration || split_update_count[regno]-- != 1) {
              rtx tem = gen_reg_rtx(mode_of(giv_src));
              giv_dest = tem;
              map->register_renames[regno] = tem;
              record_base_value(reg_number(tem),
                                giv_inc == const_int_0 ? giv_src : gen_rtx_fmt_ee(PLUS, mode_of(giv_src), giv_src, giv_inc),
                                false);
            } else {
              map->register_renames[regno] = giv_src;
            }
          }
          emit_add_into(giv_dest, giv_src, giv_inc);
          copy = chain_last_insn();
        } else {
          copy = emit_insn(copy_rtx_and_substitute(pattern, map, 0));
        }
        insn_reg_notes(copy) = initial_reg_note_copy(insn_reg_notes(insn), map, loop);
        substitute_known_constants(copy, map);
        walk_pattern_stores(insn_pattern(copy), unroll_touch_store, &st);
        // A split value holds for the rest of the copy: no jump goes back
        // across the updates of a split register.
        if (split) {
          int dest_regno = reg_number(set_dest(set));
          if (dest_regno < map->known_values_length && map->known_values[dest_regno].equivalent &&
              map->known_values[dest_regno].age == map->value_age)
            map->known_values[dest_regno].age = UINT32_MAX;
          rtx copy_set = insn_single_set(copy);
          if (copy_set && code_of(set_dest(copy_set)) == REG) {
            int r = reg_number(set_dest(copy_set));
            if (r < map->known_values_length && map->known_values[r].equivalent &&
                map->known_values[r].age == map->value_age)
              map->known_values[r].age = UINT32_MAX;
          }
        }
        break;
      }
      case JUMP_INSN: {
        copy = emit_jump_insn(copy_rtx_and_substitute(pattern, map, 0));
        insn_reg_notes(copy) = initial_reg_note_copy(insn_reg_notes(insn), map, loop);
        if (jump_label(insn)) {
          rtx label = unroll_copied_jump_label(copy, insn, map);
          jump_label(copy) = label;
          label_uses(label)++;
        }
        if (jump_label(insn) == start_label && insn == copy_end && !last_iteration) {
          // Leave the loop where the original went round again, fall into
          // the next copy where it left.
          if (!invert_jump(copy, exit_label, false)) {
            rtx around = new_code_label();
            rtx jump = emit_jump_insn(
                gen_rtx_fmt_ee(SET, VOID, pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, exit_label)));
            jump_label(jump) = exit_label;
            label_uses(exit_label)++;
            emit_barrier();
            emit_label(around);
            if (!redirect_jump_to_label(copy, around, false)) report_internal_abort("unroll.c", 2080, "copy_loop_body");
          }
        }
        substitute_known_constants(copy, map);
        walk_pattern_stores(insn_pattern(copy), unroll_touch_store, &st);
        if (unroll_jump_table_p(copy)) {
          rtvec v = rtx_vec(insn_pattern(copy), code_of(insn_pattern(copy)) == ADDR_DIFF_VEC ? 1 : 0);
          for (int i = 0; v && i < rtvec_len(v); i++) label_uses(label_ref_label(rtvec_elt(v, i)))++;
        }
        // A conditional jump whose way became known.
        if (rtx arm = map->known_jump_value; arm && is_conditional_jump(insn) && chain_last_insn() == copy) {
          if (arm == pc_expr) {
            if (jump_label(copy) && code_of(jump_label(copy)) == CODE_LABEL) label_uses(jump_label(copy))--;
            remove_insn(copy);
            copy = nullptr;
          } else if (code_of(arm) == LABEL_REF) {
            insn_pattern(copy) = gen_rtx_fmt_ee(SET, VOID, pc_expr, arm);
            insn_icode(copy) = -1;
            emit_barrier();
          }
        }
        break;
      }
      case CALL_INSN: {
        copy = emit_call_insn(copy_rtx_and_substitute(pattern, map, 0));
        insn_reg_notes(copy) = initial_reg_note_copy(insn_reg_notes(insn), map, loop);
        set_jump_flag(copy, jump_flag(insn));
        set_unchanging_flag(copy, unchanging_flag(insn));
        call_usage(copy) = copy_rtx_and_substitute(call_usage(insn), map, 0);
        substitute_known_constants(copy, map);
        walk_pattern_stores(insn_pattern(copy), unroll_touch_store, &st);
        for (int r = 0; r < first_pseudo_register && r < map->known_values_length; r++)
          map->known_values[r].equivalent = nullptr;
        break;
      }
      case CODE_LABEL:
        if (insn != start_label) {
          copy = emit_label(label_map_lookup_or_create(map, label_number(insn)));
          map->value_age++;
        }
        break;
      case BARRIER:
        copy = emit_barrier();
        break;
      case NOTE: {
        int kind = note_line(insn);
        if (kind == NOTE_INSN_DELETED || kind == NOTE_INSN_DELETED_LABEL || kind == NOTE_INSN_BASIC_BLOCK) break;
        if ((kind == NOTE_INSN_LOOP_VTOP || kind == NOTE_INSN_LOOP_CONT) &&
            (!last_iteration || unroll_type == UNROLL_COMPLETELY))
          break;
        copy = unroll_copy_note(insn, map);
        break;
      }
      default:
        report_internal_abort("unroll.c", 2240, "copy_loop_body");
    }
    int uid = insn_uid(insn);
    if (uid >= 0 && uid < map->insn_copies_length) map->insn_copies[uid] = copy;
  } while (insn != copy_end);

  // The notes that tie insns together now name the copies.
  insn = copy_start;
  do {
    insn = insn_next(insn);
    rtx_code code = code_of(insn);
    if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
    rtx copy = inline_map_copied_insn(map, insn);
    if (copy && insn_p(copy)) final_reg_note_copy(&insn_reg_notes(copy), map);
  } while (insn != copy_end);

  // The notes after the copied range (scope ends among them) go with
  // every copy but the last, which keeps the originals.
  if (!last_iteration)
    for (rtx p = copy_notes_from; p && p != loop_end; p = insn_next(p))
      if (code_of(p) == NOTE) {
        int kind = note_line(p);
        if (kind != NOTE_INSN_DELETED && kind != NOTE_INSN_BASIC_BLOCK && kind != NOTE_INSN_LOOP_VTOP &&
            kind != NOTE_INSN_LOOP_CONT && kind != NOTE_INSN_DELETED_LABEL)
          unroll_copy_note(p, map);
      }

  if (start_label_copy && label_uses(start_label_copy)) emit_label(start_label_copy);

  rtx first = chain_first_insn();
  pop_insn_sequence();
  if (first) emit_insns_before(first, insert_before);
}

namespace {

// A loop note that the unrolling removes stays in place as a deleted
// note, so that the loop's records still lead into the chain.
void unroll_kill_note(rtx note) {
  if (note && code_of(note) == NOTE && !insn_deleted_p(note)) note_line(note) = NOTE_INSN_DELETED;
}

// Deletes a jump and the barrier after it.
void unroll_delete_jump(rtx jump) {
  rtx next = insn_next(jump);
  delete_insn(jump);
  if (next && code_of(next) == BARRIER) delete_insn(next);
}

// The registers the copies may split: bivs and the reduced registers of
// givs (and of their partners) of the classes with a constant increment.
void unroll_split_candidates(cfg_loop *loop, std::vector<int> &regs) {
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    if (!bl->increments) continue;
    regs.push_back(bl->regno);
    for (induction_record *v = bl->givs; v; v = v->next_iv) {
      for (induction_record *w : {v, v->same}) {
        if (!w || !w->new_reg) continue;
        rtx r = w->new_reg;
        if (code_of(r) == SUBREG) r = subreg_inner(r);
        if (code_of(r) == REG) regs.push_back(reg_number(r));
      }
    }
  }
  std::sort(regs.begin(), regs.end());
  regs.erase(std::unique(regs.begin(), regs.end()), regs.end());
}

struct unroll_store_check {
  const std::vector<int> *candidates;
  rtx insn;
  bool ok;
};

void unroll_check_store(rtx dest, rtx, void *data) {
  auto *c = static_cast<unroll_store_check *>(data);
  rtx inner = dest;
  while (code_of(inner) == SUBREG || code_of(inner) == STRICT_LOW_PART || code_of(inner) == ZERO_EXTRACT ||
         code_of(inner) == SIGN_EXTRACT)
    inner = rtx_op(inner, 0);
  if (code_of(inner) != REG || !std::binary_search(c->candidates->begin(), c->candidates->end(), reg_number(inner)))
    return;
  rtx set = code_of(c->insn) == INSN ? insn_single_set(c->insn) : nullptr;
  if (!set || set_dest(set) != dest || code_of(dest) != REG) {
    c->ok = false;
    return;
  }
  rtx src = set_src(set);
  if (code_of(src) != PLUS || code_of(rtx_op(src, 0)) != REG || reg_number(rtx_op(src, 0)) != reg_number(dest) ||
      code_of(rtx_op(src, 1)) != CONST_INT)
    c->ok = false;
}

// The checks that keep the copies faithful, made before anything
// changes: false refuses the unrolling.  The range is the insns after
// loop_start up to the loop end.
bool unroll_loop_copyable(cfg_loop *loop, rtx loop_start, rtx loop_end, rtx copy_start, rtx copy_end,
                          const std::vector<rtx> &range) {
  std::unordered_map<int, int> refs;  // label uid -> references inside the loop
  std::unordered_map<int, int> in_range;
  bool copying = copy_start == loop_start;
  for (rtx p = insn_next(loop_start); p && p != loop_end; p = insn_next(p)) in_range[insn_uid(p)] = 1;
  for (rtx p = insn_next(loop_start); p && p != loop_end; p = insn_next(p)) {
    (void)copying;
    rtx_code code = code_of(p);
    if (code == JUMP_INSN) {
      if (unroll_jump_table_p(p)) return false;
      if (!jump_label(p) && !is_return_jump(p)) return false;
      if (jump_label(p)) refs[insn_uid(jump_label(p))]++;
    }
    if (insn_p(p)) {
      if (unroll_uncopyable_p(insn_pattern(p))) return false;
      if (code == CALL_INSN && unroll_uncopyable_p(call_usage(p))) return false;
      for (rtx note = insn_reg_notes(p); note; note = note_next(note)) {
        reg_note_kind kind = note_kind(note);
        rtx datum = note_datum(note);
        if (kind == REG_LABEL) {
          if (datum && code_of(datum) == CODE_LABEL) refs[insn_uid(datum)]++;
          continue;
        }
        if (code_of(note) == INSN_LIST && kind != REG_WAS_0 && (!datum || !in_range.count(insn_uid(datum))))
          return false;
        if (code_of(note) == EXPR_LIST && unroll_uncopyable_p(datum)) return false;
      }
      // A label address in an ordinary insn would need its own use count.
      if (code != JUMP_INSN) {
        std::vector<rtx> stack{insn_pattern(p)};
        while (!stack.empty()) {
          rtx x = stack.back();
          stack.pop_back();
          if (!x) continue;
          if (code_of(x) == LABEL_REF) return false;
          const char *format = rtx_format(code_of(x));
          for (int i = 0; format[i]; i++) {
            if (format[i] == 'e') stack.push_back(rtx_op(x, i));
            else if ((format[i] == 'E' || format[i] == 'V') && rtx_vec(x, i))
              for (int k = 0; k < rtx_vec_len(x, i); k++) stack.push_back(rtx_vec_elt(x, i, k));
          }
        }
      }
    }
  }
  // Every label of the loop is reached from inside it only.
  for (rtx p = insn_next(loop_start); p && p != loop_end; p = insn_next(p)) {
    if (code_of(p) != CODE_LABEL) continue;
    if (label_name(p) || in_struct_flag(p)) return false;  // named or preserved
    auto it = refs.find(insn_uid(p));
    int inside = it == refs.end() ? 0 : it->second;
    if (label_uses(p) > inside) return false;
  }
  // The updates of registers that may be split have the one form the
  // copies know how to rename.
  std::vector<int> candidates;
  unroll_split_candidates(loop, candidates);
  for (rtx p : range) {
    if (!insn_p(p)) continue;
    unroll_store_check c{&candidates, p, true};
    walk_pattern_stores(insn_pattern(p), unroll_check_store, &c);
    if (!c.ok) return false;
    if (p == copy_end) break;
  }
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    rtx increment = bl->increments ? biv_class_total_increment(bl) : nullptr;
    if (!increment || code_of(increment) != CONST_INT) continue;
    if (int_value(increment) == 0) return false;
    for (induction_record *v = bl->givs; v; v = v->next_iv) {
      if (v->giv_kind != 0 || !v->same) continue;
      if (code_of(v->mult_val) != CONST_INT || code_of(v->same->mult_val) != CONST_INT ||
          int_value(v->same->mult_val) == 0)
        return false;
    }
  }
  return true;
}

}  // namespace

namespace {

// A compare of x with y and a jump to label when code holds, before the
// loop; folded when both are constants (a plain jump or nothing).  The
// conditional jump made, or null.
rtx unroll_cmp_and_jump(rtx x, rtx y, rtx_code code, machine_mode mode, int unsigned_p, rtx label) {
  if (code_of(x) == CONST_INT && code_of(y) == CONST_INT) {
    int32_t a = mode_width_truncate(int_value(x), mode), b = mode_width_truncate(int_value(y), mode);
    uint32_t ua = uint32_t(a) & mode_mask_of_bits(mode_bitsize(mode)), ub = uint32_t(b) & mode_mask_of_bits(mode_bitsize(mode));
    bool holds;
    switch (code) {
      case EQ: holds = a == b; break;
      case GE: holds = unsigned_p ? ua >= ub : a >= b; break;
      case LE: holds = unsigned_p ? ua <= ub : a <= b; break;
      case GEU: holds = ua >= ub; break;
      case LEU: holds = ua <= ub; break;
      default: report_internal_abort("unroll.c", 1120, "unroll_loop");
    }
    if (holds) {
      rtx jump = emit_jump_insn(gen_rtx_fmt_ee(SET, VOID, pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label)));
      jump_label(jump) = label;
      label_uses(label)++;
      emit_barrier();
    }
    return nullptr;
  }
  if (code_of(x) == CONST_INT) {
    std::swap(x, y);
    code = swap_condition(code);
  }
  emit_cmp_and_jump_insns(x, y, code, nullptr, mode, unsigned_p, label);
  rtx jump = chain_last_insn();
  if (!jump || code_of(jump) != JUMP_INSN) report_internal_abort("unroll.c", 1130, "unroll_loop");
  if (!jump_label(jump)) {
    jump_label(jump) = label;
    label_uses(label)++;
  }
  return jump;
}

}  // namespace

// Preconditioning of a naive loop whose iteration count can be computed
// before it runs: a run of jumps before the loop enters a chain of
// (factor - 1) copies of the body at the point that leaves a multiple of
// the factor for the loop, which then needs no exit test in its copies
// but the last.  The last of these copies keeps the loop's exit test, for
// counts below the factor.  On success the loop is unrolled as a modulo
// loop: copy_end and insert_before are set for it and the factor is at
// most 4.  On failure nothing has changed.
static bool unroll_precondition(cfg_loop *loop, unroll_state &st, uint32_t &factor, rtx copy_start, rtx &copy_end,
                                rtx &insert_before, rtx last, rtx &exit_label, rtx start_label, rtx loop_end) {
  loop_info_record *info = loop->info;
  rtx initial_value, increment, final_value;
  machine_mode mode;
  if (!precondition_loop_p(loop, &initial_value, &increment, &final_value, &mode)) return false;
  if (!increment || code_of(increment) != CONST_INT || int_value(increment) == 0 || !exit_label) return false;
  rtx_code cc = info->iter_compare_code;
  bool less = cc == LE || cc == LT || cc == LEU || cc == LTU;
  int unsigned_p = cc == GEU || cc == GTU || cc == LEU || cc == LTU;
  if (factor > 4) factor = 4;
  int64_t inc = int_value(increment);
  bool negative = inc < 0;
  int64_t abs_inc = negative ? -inc : inc;
  // The branch constants stay small: abs_inc x factor fits easily.
  if (abs_inc > (int64_t(1) << 24)) return false;

  push_insn_sequence();
  if (code_of(final_value) == PLUS) {
    rtx reg = gen_reg_rtx(mode);
    rtx value = reduce_to_simple_operand(copy_rtx(final_value), reg);
    if (value != reg) emit_move_insn(reg, value);
    final_value = reg;
  } else if (code_of(final_value) != REG && !constant_p(final_value)) {
    final_value = copy_to_mode_reg(mode, copy_rtx(final_value));
  }
  rtx diff;
  if (cc == NE || less != negative) {
    if (code_of(final_value) == CONST_INT && code_of(initial_value) == CONST_INT)
      diff = int_rtx(int32_t(uint32_t(int_value(final_value)) - uint32_t(int_value(initial_value))));
    else
      diff = expand_simple_binop(mode, MINUS, copy_rtx(final_value), copy_rtx(initial_value), nullptr, 0, METHOD_ANY);
  } else if (code_of(initial_value) == CONST_INT) {
    uint32_t v = uint32_t(int_value(initial_value));
    diff = int_rtx(int32_t(negative ? ~v : 0u - v));
  } else {
    diff = expand_simple_unop(mode, negative ? NOT : NEG, copy_rtx(initial_value), nullptr, 0);
  }
  int32_t mask = int32_t(int64_t(factor) * abs_inc - 1);
  if (code_of(diff) == CONST_INT)
    diff = int_rtx(int32_t(uint32_t(int_value(diff)) & uint32_t(mask)));
  else
    diff = expand_simple_binop(mode, AND, diff, int_rtx(mask), nullptr, 0, METHOD_ANY);

  std::vector<rtx> labels(factor);
  for (uint32_t i = 0; i < factor; i++) labels[i] = new_code_label();
  if (cc != NE) {
    // One iteration when the first step already passes the final value.
    rtx incremented;
    if (code_of(initial_value) == CONST_INT)
      incremented = int_rtx(int32_t(uint32_t(int_value(initial_value)) + uint32_t(inc)));
    else
      incremented = expand_simple_binop(mode, PLUS, copy_rtx(initial_value), increment, nullptr, 0, METHOD_ANY);
    rtx_code code = less ? (unsigned_p ? GEU : GE) : (unsigned_p ? LEU : LE);
    rtx jump = unroll_cmp_and_jump(incremented, final_value, code, mode, unsigned_p, labels[1]);
    if (jump) predict_insn_by_table(jump, PRED_LOOP_CONDITION, 1);
  }
  for (uint32_t i = 0; i + 1 < factor; i++) {
    int64_t c;
    rtx_code code;
    if (i == 0) {
      c = 0;
      code = EQ;
    } else if (negative) {
      c = int64_t(factor - i);
      code = GE;
    } else {
      c = int64_t(i);
      code = LE;
    }
    rtx jump = unroll_cmp_and_jump(diff, int_rtx(int32_t(abs_inc * c)), code, mode, 0, labels[i]);
    if (jump) predict_insn(jump, PRED_LOOP_PRECONDITIONING, int(10000 / (factor - i)));
  }
  if (abs_inc != 1) {
    if (negative)
      unroll_cmp_and_jump(diff, int_rtx(int32_t(abs_inc - 1)), LE, mode, 0, labels[0]);
    else
      unroll_cmp_and_jump(diff, int_rtx(int32_t(abs_inc * int64_t(factor - 1) + 1)), GE, mode, 0, labels[0]);
  }
  rtx sequence = unroll_close_sequence();
  emit_in_preheader(loop, sequence);

  // The copies before the loop, each entered at its label.
  inline_copy_map *map = &st.map;
  map->register_limit = pseudo_reg_limit();
  map->register_renames = static_cast<rtx *>(xmalloc(size_t(map->register_limit) * sizeof(rtx)));
  init_copy_reg_map(map, map->register_limit);
  map->known_values_length = map->register_limit;
  map->known_values =
      static_cast<known_value_entry *>(xcalloc(size_t(map->known_values_length), sizeof(known_value_entry)));
  rtx loop_start = loop->start;
  bool ends_in_barrier = code_of(last) == BARRIER;
  copy_end = ends_in_barrier ? insn_prev(insn_prev(last)) : insn_prev(last);
  for (uint32_t i = 1; i < factor; i++) {
    emit_label_before(labels[factor - i], loop_start);
    unroll_reset_copy_tables(st);
    unroll_new_locals(st);
    if (i == factor - 1) copy_end = ends_in_barrier ? insn_prev(insn_prev(last)) : last;
    copy_loop_body(loop, copy_start, copy_end, st, exit_label, 0, UNROLL_NAIVE, start_label, loop_end, loop_start,
                   copy_end);
  }
  emit_label_before(labels[0], loop_start);
  insert_before = ends_in_barrier ? insn_prev(last) : last;
  copy_end = insn_prev(insert_before);
  return true;
}

// Unrolls the loop completely, by a factor of its iteration count, or
// with exit tests in every copy (-funroll-all-loops), as the iteration
// count and the loop's size allow; a loop of one iteration loses its
// loop structure.  Every decision and refusal goes to the dump stream.
//
// The steps: the size and note checks; the kind and factor from the
// iteration count; the copied range, which for complete and modulo
// unrolling leaves out the closing jump; the local labels (fresh in each
// copy) and local registers (a fresh pseudo in each copy when their
// first set dominates their uses); optionally the preconditioning copies
// that make a naive loop modulo; the splitting of induction variables;
// the copies; and the deletion of the original body.  Before the first
// change, unroll_loop_copyable refuses anything the copies could not
// reproduce faithfully.
void unroll_loop(cfg_loop *loop, int insn_count, int strength_reduced) {
  FILE *dump = loop_dump_file;
  loop_info_record *info = loop->info;
  rtx loop_start = loop->start, loop_end = loop->end;
  if (!info || !loop_start || !loop_end) return;

  if (insn_count > 50) {
    if (dump) std::fputs("Unrolling failure: Loop too big.\n", dump);
    return;
  }
  int block_begins = 0, block_ends = 0;
  for (rtx p = insn_next(loop_start); p && p != loop_end; p = insn_next(p)) {
    if (code_of(p) != NOTE) continue;
    int kind = note_line(p);
    if (kind == NOTE_INSN_EH_REGION_BEG || kind == NOTE_INSN_EH_REGION_END) {
      if (dump) std::fputs("Unrolling failure: cannot unroll EH regions.\n", dump);
      return;
    }
    if (kind == NOTE_INSN_BLOCK_BEG) block_begins++;
    if (kind == NOTE_INSN_BLOCK_END) block_ends++;
  }
  if (block_begins != block_ends) {
    if (dump) std::fputs("Unrolling failure: Unbalanced block notes.\n", dump);
    return;
  }

  if (!strength_reduced) info->iteration_count = 0;
  uint32_t count = info->iteration_count;
  if (count && dump) std::fprintf(dump, "Loop unrolling: %d iterations.\n", int(count));

  rtx last = prev_nonnote_insn(loop_end);
  if (!last) return;

  // One iteration: the body runs once, straight.
  if (count == 1) {
    rtx closing = code_of(last) == BARRIER ? insn_prev(last) : last;
    if (!closing || code_of(closing) != JUMP_INSN || !jump_label(closing) || unroll_jump_table_p(closing)) return;
    // A loop entered at its exit test runs the test once more than the
    // body: without the entry jump the body would run before a test
    // whose side effects or results it may depend on.  Such a loop stays.
    rtx first = unroll_first_label_or_jump(loop_start);
    if (loop_entry_jump_to_test(loop_start, loop->continue_note) || !first || code_of(first) == JUMP_INSN) return;
    // The jump deleted must be the loop's way back to its top.
    if (jump_label(closing) != first || next_nonnote_insn(loop_start) != first) return;
    unroll_delete_jump(closing);
    unroll_kill_note(loop->vtop);
    unroll_kill_note(loop->continue_note);
    unroll_kill_note(loop_start);
    unroll_kill_note(loop_end);
    return;
  }

  int unroll_type;
  uint32_t factor = 1;
  if (count >= 2 && count <= 99 && uint64_t(count) * uint64_t(insn_count) <= 99) {
    unroll_type = UNROLL_COMPLETELY;
    factor = count;
  } else {
    unroll_type = UNROLL_NAIVE;
    if (count) {
      // The primes 7, 5, 3 and 2 of the count, the larger first, while the
      // unrolled size stays within bounds.
      static const int primes[4] = {2, 3, 5, 7};
      int multiplicity[4] = {0, 0, 0, 0};
      uint32_t rest = count;
      for (int i = 3; i >= 0; i--)
        while (rest % uint32_t(primes[i]) == 0) {
          multiplicity[i]++;
          rest /= uint32_t(primes[i]);
        }
      uint64_t size = uint64_t(insn_count);
      for (int i = 3; i >= 0; i--)
        while (multiplicity[i]--) {
          if (size * uint64_t(primes[i]) > 99) break;
          factor *= uint32_t(primes[i]);
          size *= uint64_t(primes[i]);
        }
      if (factor == 1) {
        if (dump) std::fputs("Loop unrolling: No factors found.\n", dump);
      } else {
        unroll_type = UNROLL_MODULO;
      }
    }
    if (factor == 1) factor = 8 * insn_count <= 99 ? 8 : 4 * insn_count <= 99 ? 4 : 2;
  }
  if (dump) std::fprintf(dump, "Unrolling loop %d times.\n", int(factor));

  rtx first_label_or_jump = unroll_first_label_or_jump(loop_start);
  if (!first_label_or_jump) return;
  if ((unroll_type == UNROLL_COMPLETELY || unroll_type == UNROLL_MODULO) &&
      code_of(first_label_or_jump) == JUMP_INSN)
    return;

  // The copied range.
  rtx copy_start, copy_end, insert_before;
  rtx exit_label = nullptr;
  bool splitting_not_safe = false;
  if (code_of(last) != JUMP_INSN && !(code_of(last) == BARRIER && insn_prev(last) && code_of(insn_prev(last)) == JUMP_INSN)) {
    if (dump) std::fputs("Unrolling failure: loop does not end with a JUMP_INSN.\n", dump);
    return;
  }
  if (unroll_type == UNROLL_COMPLETELY) {
    copy_start = loop_start;
    insert_before = insn_next(last);
    copy_end = code_of(last) == BARRIER ? insn_prev(insn_prev(last)) : insn_prev(last);
  } else if (unroll_type == UNROLL_MODULO) {
    copy_start = loop_start;
    insert_before = code_of(last) == BARRIER ? insn_prev(last) : last;
    copy_end = insn_prev(insert_before);
  } else {
    if (code_of(last) == BARRIER) {
      insert_before = insn_prev(last);
      copy_end = insn_prev(insert_before);
    } else {
      copy_end = last;
      insert_before = insn_next(last);
    }
    exit_label = new_code_label();
    if (code_of(first_label_or_jump) == JUMP_INSN) {
      // Entered at the exit test: the copies start after the entry jump.
      if (!unroll_plain_jump_p(first_label_or_jump) || !insn_next(first_label_or_jump) ||
          code_of(insn_next(first_label_or_jump)) != BARRIER)
        return;
      copy_start = insn_next(first_label_or_jump);
      splitting_not_safe = true;
      if (dump) std::fputs("Splitting not safe, because loop not entered at top.\n", dump);
    } else {
      copy_start = loop_start;
    }
  }
  rtx start_label = next_nonnote_insn(copy_start);
  if (!start_label || code_of(start_label) != CODE_LABEL) {
    if (dump) std::fputs("Unrolling failure: unknown insns between BEG note and loop label.\n", dump);
    return;
  }
  if (label_name(start_label)) {
    if (dump) std::fputs("Unrolling failure: loop start label is gone\n", dump);
    return;
  }
  if (unroll_type == UNROLL_NAIVE && code_of(last) == BARRIER && jump_label(insn_prev(last)) != start_label) {
    insert_before = insn_next(last);
    copy_end = last;
  }
  if (unroll_type == UNROLL_NAIVE && code_of(last) == JUMP_INSN && jump_label(last) != start_label) {
    if (dump) std::fputs("Unrolling failure: final conditional branch not to loop start\n", dump);
    return;
  }
  if (!copy_end || copy_end == copy_start || !insert_before) return;
  // Without exit tests in the copies, the jump that stays (or goes, for
  // complete unrolling) must be the one back to the top.
  rtx closing = code_of(last) == BARRIER ? insn_prev(last) : last;
  bool closes_at_start = closing && code_of(closing) == JUMP_INSN && jump_label(closing) == start_label;
  if ((unroll_type == UNROLL_COMPLETELY || unroll_type == UNROLL_MODULO) && !closes_at_start) return;
  if (unroll_type == UNROLL_MODULO) {
    rtx after = insn_next(copy_end);
    if (code_of(after) != INSN && code_of(after) != JUMP_INSN) return;
  }

  // What the copies cover, and the checks that they can be made.
  unroll_state st;
  for (rtx p = insn_next(copy_start); p && p != loop_end; p = insn_next(p)) st.range.push_back(p);
  if (std::find(st.range.begin(), st.range.end(), copy_end) == st.range.end()) return;
  if (!unroll_loop_copyable(loop, loop_start, loop_end, copy_start, copy_end, st.range)) {
    if (dump) std::fputs("Unrolling failure: loop body cannot be copied.\n", dump);
    return;
  }
  bool naive_all = unroll_type != UNROLL_NAIVE || flag_unroll_all_loops;
  bool may_precondition = unroll_type == UNROLL_NAIVE && !splitting_not_safe && strength_reduced && closes_at_start;
  if (!naive_all && !may_precondition) {
    if (dump) std::fputs("Unrolling failure: Naive unrolling not being done.\n", dump);
    return;
  }

  // The copy map.  Its register table is filled once the registers that
  // splitting makes exist.
  inline_copy_map *map = &st.map;
  map->is_integration = 0;
  map->first_label = first_label_number();
  map->label_limit = label_number_limit();
  map->label_renames = static_cast<rtx *>(xcalloc(size_t(map->label_limit - map->first_label + 1), sizeof(rtx)));
  map->insn_copies_length = insn_uid_limit() + 1;
  map->insn_copies = static_cast<rtx *>(xcalloc(size_t(map->insn_copies_length), sizeof(rtx)));
  if (current_emit_status) {
    map->source_pointer_align = current_emit_status->reg_pointer_align;
    map->source_pointer_align_length = current_emit_status->reg_array_length;
  }
  st.reg_limit = pseudo_reg_limit();
  splittable_value = static_cast<rtx *>(xcalloc(size_t(st.reg_limit), sizeof(rtx)));
  split_update_count = static_cast<int *>(xcalloc(size_t(st.reg_limit), sizeof(int)));
  combined_address_giv = static_cast<induction_record **>(xcalloc(size_t(st.reg_limit), sizeof(induction_record *)));

  // Local labels: every label of the range gets a fresh copy in each
  // copy; the labels that jumps of the range go to keep their identity
  // unless they are local too.
  for (rtx p = copy_start; p && p != loop_end; p = insn_next(p)) {
    if (code_of(p) == CODE_LABEL) {
      st.local_labels.push_back(label_number(p));
    } else if (code_of(p) == JUMP_INSN && jump_label(p)) {
      map->label_renames[label_number(jump_label(p)) - map->first_label] = jump_label(p);
    }
    if (insn_p(p))
      for (rtx note = insn_reg_notes(p); note; note = note_next(note))
        if (note_kind(note) == REG_LABEL && note_datum(note) && code_of(note_datum(note)) == CODE_LABEL)
          map->label_renames[label_number(note_datum(note)) - map->first_label] = note_datum(note);
  }

  // Local registers: pseudos made before the pass whose whole life lies
  // in the copied range, first set before any use.
  if (insn_has_luid(copy_end) && insn_has_luid(copy_start)) {
    int start_luid = insn_luid(copy_start) + (copy_start == loop_start ? 1 : 0);
    int end_luid = insn_luid(copy_end) - (code_of(copy_end) == JUMP_INSN ? 1 : 0);
    std::vector<int> regs;
    std::unordered_map<int, int> pos;
    int end_pos = -1;
    std::vector<char> jump_before(st.range.size() + 1, 0);
    std::vector<int> label_before(st.range.size() + 1, 0);
    for (size_t k = 0; k < st.range.size(); k++) {
      rtx p = st.range[k];
      pos[insn_uid(p)] = int(k);
      jump_before[k + 1] = jump_before[k] || code_of(p) == JUMP_INSN;
      label_before[k + 1] = label_before[k] + (code_of(p) == CODE_LABEL);
      if (end_pos < 0 && insn_p(p)) {
        unroll_collect_regs(insn_pattern(p), regs);
        unroll_collect_regs(insn_reg_notes(p), regs);
        if (code_of(p) == CALL_INSN) unroll_collect_regs(call_usage(p), regs);
      }
      if (p == copy_end) end_pos = int(k);
    }
    std::vector<int> split_regs;
    unroll_split_candidates(loop, split_regs);
    std::sort(regs.begin(), regs.end());
    regs.erase(std::unique(regs.begin(), regs.end()), regs.end());
    for (int r : regs) {
      if (r <= last_virtual_register || r >= regs_before_loop || r >= st.reg_limit) continue;
      const reg_info_record *ri = reg_info_of(r);
      if (!ri) continue;
      auto luid_of = [](int uid) { return uid_to_luid[uid]; };
      if (ri->first_insn_uid <= 0 || ri->first_insn_uid >= luid_map_size || luid_of(ri->first_insn_uid) < start_luid)
        continue;
      if (ri->last_pattern_uid <= 0 || ri->last_pattern_uid >= luid_map_size ||
          luid_of(ri->last_pattern_uid) > end_luid)
        continue;
      bool local = ri->last_mention_uid > 0 && ri->last_mention_uid < luid_map_size &&
                   luid_of(ri->last_mention_uid) <= end_luid &&
                   !std::binary_search(split_regs.begin(), split_regs.end(), r) &&
                   unroll_first_set_dominates_uses(r, ri->first_insn_uid, ri->last_pattern_uid, pos, st.range,
                                                   jump_before, label_before, end_pos);
      if (local) st.local_regs.push_back(r);
      if (dump) std::fprintf(dump, local ? "Marked reg %d as local\n" : "Did not mark reg %d as local\n", r);
    }
  }

  auto release = [&]() {
    std::free(map->label_renames);
    std::free(map->insn_copies);
    std::free(map->register_renames);
    std::free(map->known_values);
    std::free(splittable_value);
    std::free(split_update_count);
    std::free(combined_address_giv);
    splittable_value = nullptr;
    split_update_count = nullptr;
    combined_address_giv = nullptr;
  };

  bool preconditioned = false;
  if (may_precondition) preconditioned = unroll_precondition(loop, st, factor, copy_start, copy_end, insert_before,
                                                             last, exit_label, start_label, loop_end);
  if (preconditioned) unroll_type = UNROLL_MODULO;
  if (unroll_type == UNROLL_NAIVE && !flag_unroll_all_loops) {
    if (dump) std::fputs("Unrolling failure: Naive unrolling not being done.\n", dump);
    release();
    return;
  }

  // From here on the loop is unrolled.
  info->unroll_factor = factor;
  int split_count = splitting_not_safe ? 0 : find_splittable_regs(loop, unroll_type, int(factor));

  std::free(map->register_renames);
  map->register_limit = pseudo_reg_limit();
  map->register_renames = static_cast<rtx *>(xmalloc(size_t(map->register_limit) * sizeof(rtx)));
  init_copy_reg_map(map, map->register_limit);
  if (!map->known_values) {
    map->known_values_length = map->register_limit + split_count * int(factor) * 2;
    map->known_values =
        static_cast<known_value_entry *>(xcalloc(size_t(map->known_values_length), sizeof(known_value_entry)));
  }
  for (biv_class_record *bl = info->iv_table.class_list; bl; bl = bl->next)
    if (bl->increments && reg_number(bl->increments->src_reg) != bl->regno && bl->regno < map->register_limit)
      map->register_renames[bl->regno] = bl->increments->src_reg;

  if (unroll_type == UNROLL_MODULO) {
    rtx after = insn_next(copy_end);
    if (code_of(after) == INSN || code_of(after) == JUMP_INSN) {
      insn_pattern(after) = remap_biv_registers(loop, insn_pattern(after));
      insn_icode(after) = -1;
    }
  }

  for (uint32_t i = 0; i < factor; i++) {
    unroll_reset_copy_tables(st);
    unroll_new_locals(st);
    if (i == 0 && copy_start != loop_start) {
      // The entry jump goes to the first copy's test.
      rtx jump = insn_prev(copy_start);
      rtx old = jump_label(jump);
      rtx label = label_map_lookup_or_create(map, label_number(old));
      set_src(insn_pattern(jump)) = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
      jump_label(jump) = label;
      label_uses(label)++;
      label_uses(old)--;
    }
    copy_loop_body(loop, copy_start, copy_end, st, exit_label, i == factor - 1, unroll_type, start_label, loop_end,
                   insert_before, insert_before);
  }

  // The original body goes, but for its start label and what must stay
  // (named labels, deleted-label notes).  The safety label stops the
  // deletion of code that a deleted jump made unreachable.
  rtx safety_label = emit_label_after(new_code_label(), unroll_type == UNROLL_COMPLETELY ? last : copy_end);
  for (rtx p = insn_next(copy_start); p && p != safety_label;) {
    if (p != start_label && !(code_of(p) == CODE_LABEL && label_name(p)) && !unroll_note_is(p, NOTE_INSN_DELETED_LABEL))
      p = delete_insn_and_related(p);
    else
      p = insn_next(p);
  }
  if (insn_deleted_p(safety_label)) report_internal_abort("unroll.c", 1380, "unroll_loop");
  delete_insn(safety_label);
  if (exit_label) emit_label_after(exit_label, loop_end);

  if (unroll_type == UNROLL_COMPLETELY) {
    unroll_kill_note(loop->vtop);
    unroll_kill_note(loop->continue_note);
    unroll_kill_note(loop_start);
    unroll_kill_note(loop_end);
  }
  release();
}
