// Decrement-and-branch loops: a loop of the loop optimiser whose number of
// iterations is known, or can be computed before it runs, gets a new count
// register loaded in front of it, and its closing conditional jump is
// replaced by the target's doloop_end pattern, which decrements the
// register and jumps back to the loop's top while it is not exhausted.
//
// Everything here runs inside reduce_loop_strength, after the unroller: the
// loop record, its loop_info_record, the iv tables and the luid map are
// current.  Every refusal is a line of the loop dump and leaves the insn
// chain as it was.
//
// The count must be exact: the branch of this target counts a 32-bit
// register down and leaves the loop when it reaches zero, so a count one
// off, or a zero where the loop would not run, is wrong code.  Besides the
// tests of the iteration data the conversion therefore refuses
// - a loop that can be left by any jump but its closing one as the insns
//   stand now: naive unrolling adds exit tests to the copies of the body
//   after the survey counted the exits, and the count would be that of
//   whole unrolled bodies;
// - a do-while loop with a count computed at run time whose first test
//   cannot be judged from the initial value alone (unsigned tests and
//   modes narrower than a word, where the first step may wrap past the
//   bound).
// A do-while loop with an NE test keeps the computed count: the fix-up
// for a test that fails on entry would be wrong for it, since its first
// test follows the first step.

#include <cstdint>
#include <cstdio>
#include <unordered_set>

#include "core/diagnostic.h"
#include "core/toplev.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "expand/optabs.h"
#include "opt/loop.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "target-i386/insn-gen.h"

static void doloop_message(const char *text) {
  if (loop_dump_file) std::fprintf(loop_dump_file, "Doloop: %s\n", text);
}

// Whether only notes and labels stand between `from` (exclusive) and the
// label.
static bool doloop_label_follows_directly(rtx from, rtx label) {
  for (rtx p = insn_next(from); p; p = insn_next(p)) {
    if (p == label) return true;
    if (code_of(p) != NOTE && code_of(p) != CODE_LABEL) return false;
  }
  return false;
}

static bool doloop_label_inside(cfg_loop *loop, rtx label) {
  for (rtx p = insn_next(loop->start); p && p != loop->end; p = insn_next(p))
    if (p == label) return true;
  return false;
}

// Whether a jump of the loop other than the closing one may leave it.
// The survey's exit count was taken before unrolling, and naive unrolling
// adds exit tests to the copies of the body: such a loop is left before
// its closing branch has counted down, so that a count computed for the
// closing branch alone runs the body too few times.  The insns are
// therefore looked at as they are now.  Linear in the loop's size.
static bool doloop_exit_inside(cfg_loop *loop, rtx closing) {
  std::unordered_set<rtx> labels;
  for (rtx p = insn_next(loop->start); p && p != loop->end; p = insn_next(p))
    if (code_of(p) == CODE_LABEL) labels.insert(p);
  auto leaves = [&](rtx arm) {
    if (code_of(arm) == PC) return false;
    return code_of(arm) != LABEL_REF || labels.count(label_ref_label(arm)) == 0;
  };
  for (rtx p = insn_next(loop->start); p && p != loop->end; p = insn_next(p)) {
    if (code_of(p) != JUMP_INSN || p == closing) continue;
    rtx set = jump_pc_set(p);
    if (!set) return true;
    rtx src = set_src(set);
    if (code_of(src) == IF_THEN_ELSE ? leaves(rtx_op(src, 1)) || leaves(rtx_op(src, 2)) : leaves(src)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------
// Suitability.
//
// Before: loop_iterations has described the loop.  After: nothing changed;
// a refusal has been dumped.

int doloop_loop_suitable(cfg_loop *loop, rtx jump) {
  loop_info_record *info = loop->info;
  if (!jump || code_of(jump) != JUMP_INSN || !is_conditional_jump(jump) || !jump_only_transfers_control(jump)) {
    doloop_message("Invalid jump at loop end.");
    return 0;
  }
  if (info->iteration_count == info->unroll_factor) {
    doloop_message("Loop completely unrolled.");
    return 0;
  }
  if (info->several_exit_targets || loop->exit_count != 0) {
    doloop_message("Loop has multiple exit targets.");
    return 0;
  }
  if (info->function_has_computed_jump) {
    doloop_message("Indirect jump in function.");
    return 0;
  }
  if (info->call_present) {
    doloop_message("Function call in loop.");
    return 0;
  }
  if (info->tablejump_present) {
    doloop_message("Computed branch in the loop.");
    return 0;
  }
  if (doloop_exit_inside(loop, jump)) {
    doloop_message("Loop has multiple exit targets.");
    return 0;
  }
  rtx step = info->iter_step;
  if (!step) {
    doloop_message("Could not determine iteration info.");
    return 0;
  }
  if (code_of(step) != CONST_INT) {
    doloop_message("Increment not an integer constant.");
    return 0;
  }
  int64_t s = int_value(step);
  rtx_code code = info->iter_compare_code;
  if (code == NE && s != 1 && s != -1) {
    doloop_message("NE loop with non-unity increment.");
    return 0;
  }
  if (info->iteration_count != 0) return 1;

  bool may_not_end = (code == LEU && s > 0) || (code == GEU && s < 0) || (code == LTU && s > 1) ||
                     (code == GTU && s < -1);
  if (may_not_end) {
    doloop_message("Possible infinite iteration case ignored.");
  }
  return 1;
}

// ---------------------------------------------------------------------
// The bound of an unknown count.

uint32_t doloop_iteration_bound(loop_info_record *info, machine_mode mode, int nonneg) {
  unsigned w = mode_bitsize(mode);
  if (w == 0 || w > 32) w = 32;
  uint32_t all_ones = mode_mask_of_bits(w);
  uint32_t sign = uint32_t(1) << (w - 1);
  int64_t s = int_value(info->iter_step);
  rtx_code code = info->iter_compare_code;
  rtx low = info->iter_initial_equiv, high = info->iter_final_equiv;
  if (s < 0) {
    code = swap_condition(code);
    low = info->iter_final_equiv;
    high = info->iter_initial_equiv;
    s = -s;
  }
  if (s == 0) return 0;
  auto known = [](rtx x) { return x && code_of(x) == CONST_INT; };
  uint32_t d;
  switch (code) {
    case NE:
      d = known(low) && known(high) ? uint32_t(int_value(high)) - uint32_t(int_value(low)) : all_ones;
      break;
    case LE:
    case LT:
      d = (known(high) ? uint32_t(int_value(high)) : sign - 1) - (known(low) ? uint32_t(int_value(low)) : -sign);
      break;
    case LEU:
    case LTU:
      d = (known(high) ? uint32_t(int_value(high)) : all_ones) - (known(low) ? uint32_t(int_value(low)) : 0);
      break;
    default:
      return 0;
  }
  uint32_t bound = d / uint32_t(s);
  if (nonneg && bound > sign) bound = sign - 1;
  return bound;
}

// ---------------------------------------------------------------------
// The pattern's condition.

rtx doloop_pattern_condition(rtx pattern) {
  if (!pattern || code_of(pattern) != PARALLEL) return nullptr;
  rtvec v = rtx_vec(pattern, 0);
  if (!v || rtvec_len(v) < 2) return nullptr;
  rtx jump_set = rtvec_elt(v, 0), count_set = rtvec_elt(v, 1);
  if (code_of(jump_set) != SET || code_of(set_dest(jump_set)) != PC) return nullptr;
  if (code_of(count_set) != SET || code_of(set_dest(count_set)) != REG) return nullptr;
  rtx reg = set_dest(count_set);
  rtx branch = set_src(jump_set);
  if (code_of(branch) != IF_THEN_ELSE || code_of(rtx_op(branch, 1)) != LABEL_REF || code_of(rtx_op(branch, 2)) != PC)
    return nullptr;
  rtx cond = rtx_op(branch, 0);
  if (code_of(cond) != GE && code_of(cond) != NE) return nullptr;
  if (code_of(rtx_op(cond, 1)) != CONST_INT) return nullptr;
  rtx counter = rtx_op(cond, 0);
  if (code_of(counter) == PLUS) counter = rtx_op(counter, 0);
  if (!rtx_equal_p(counter, reg)) return nullptr;
  return cond;
}

// ---------------------------------------------------------------------
// The rewrite.
//
// Before: the loop is suitable and `seq` is the target's branch for the
// count register named in `condition`.  After: the count register is
// loaded before the loop's begin note, the old closing jump (and what
// only it used) is gone and the new branch jumps to a label at the top.

int doloop_modify(cfg_loop *loop, rtx count, rtx count_max, rtx seq, rtx start_label, rtx condition) {
  rtx jump = prev_nonnote_insn(loop->end);
  if (loop_dump_file) {
    std::fputs("Doloop: Inserting doloop pattern (", loop_dump_file);
    if (code_of(count) == CONST_INT)
      std::fprintf(loop_dump_file, "%d", int(int_value(count)));
    else
      std::fputs("runtime", loop_dump_file);
    std::fputs(" iterations).", loop_dump_file);
  }

  // The new branch goes where the old one went: to the top, after `top`
  // or the begin note, unless the old one went back to a label further
  // into the body (then the new label goes in front of that one).
  rtx anchor = loop->top ? loop->top : loop->start;
  rtx back = jump_label(jump);
  if (back && code_of(back) == CODE_LABEL && back != anchor && doloop_label_inside(loop, back) &&
      !doloop_label_follows_directly(anchor, back))
    emit_label_before(start_label, back);
  else
    emit_label_after(start_label, anchor);
  label_uses(start_label)++;
  delete_insn_and_related(jump);

  rtx counter = rtx_op(condition, 0);
  if (code_of(counter) == PLUS) counter = rtx_op(counter, 0);
  machine_mode mode = mode_of(counter);
  int64_t limit = int_value(rtx_op(condition, 1));
  bool decrement = false, nonneg = false;
  switch (code_of(condition)) {
    case NE:
      if (limit == 0)
        decrement = true;
      else if (limit != 1)
        report_internal_abort("doloop.c", __LINE__, "doloop_modify");
      break;
    case GE:
      if (limit != 0) report_internal_abort("doloop.c", __LINE__, "doloop_modify");
      decrement = true;
      nonneg = uint32_t(int_value(count_max)) <= (uint32_t(1) << (mode_bitsize(mode) - 1));
      break;
    default:
      report_internal_abort("doloop.c", __LINE__, "doloop_modify");
  }

  push_insn_sequence();
  if (decrement) {
    if (code_of(count) == CONST_INT)
      count = gen_int_for_mode(int32_t(uint32_t(int_value(count)) - 1), mode);
    else
      count = expand_simple_binop(mode, MINUS, count, const_int_1, nullptr, 0, METHOD_ANY);
  }
  convert_move(counter, count, 1);
  rtx init = pending_insns_as_sequence();
  pop_insn_sequence();
  emit_insn_before(init, loop->start);

  emit_jump_insn_before(seq, loop->end);
  rtx new_jump = prev_nonnote_insn(loop->end);
  jump_label(new_jump) = start_label;
  if (nonneg)
    insn_reg_notes(new_jump) =
        gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_NONNEG), nullptr, insn_reg_notes(new_jump));
  return 1;
}

// An operand for the count computation: a copy of the value, computed
// into a register when it is not a register or a constant.
static rtx doloop_operand(rtx x, machine_mode mode) {
  if (code_of(x) == CONST_INT) return gen_int_for_mode(int32_t(int_value(x)), mode);
  x = copy_rtx(x);
  if (code_of(x) == REG) return x;
  return reduce_to_simple_operand(x, nullptr);
}

// The count computed before the loop from its iteration data; the formula
// is that of the unrolled body (unit = step x unroll factor, a power of
// two):  count = diff >> log2(unit), plus one when the remainder holds a
// further partial pass, diff = |final - initial|.
int doloop_modify_runtime(cfg_loop *loop, rtx count_max, rtx seq, rtx start_label, machine_mode mode,
                          rtx condition) {
  loop_info_record *info = loop->info;
  rtx initial = info->iter_initial_value, final = info->iter_final_value;
  int64_t s = int_value(info->iter_step);
  uint32_t abs_inc = s < 0 ? uint32_t(-s) : uint32_t(s);
  rtx_code code = info->iter_compare_code;
  int unsigned_p = code == GEU || code == GTU || code == LEU || code == LTU || code == NE;

  push_insn_sequence();
  rtx diff = s >= 0 ? expand_simple_binop(mode, MINUS, doloop_operand(final, mode), doloop_operand(initial, mode), nullptr,
                                          unsigned_p, METHOD_ANY)
                    : expand_simple_binop(mode, MINUS, doloop_operand(initial, mode), doloop_operand(final, mode), nullptr,
                                          unsigned_p, METHOD_ANY);
  // Everything below works on registers: the count is adjusted in place on
  // one path of a conditional jump and read after the join.
  if (code_of(diff) != REG) diff = copy_to_mode_reg(mode, diff);

  if (loop->scan_start) {
    rtx reg = info->iter_register;
    int regno = reg_number(reg);
    biv_class_record *bl = nullptr;
    int kind = reg_iv_kind(loop, regno);
    if (kind == IV_BASIC)
      bl = reg_biv_class(loop, regno);
    else if (kind == IV_GENERAL && reg_giv_info(loop, regno))
      bl = reg_biv_class(loop, reg_number(reg_giv_info(loop, regno)->src_reg));
    else
      report_internal_abort("doloop.c", __LINE__, "doloop_modify_runtime");
    rtx u = bl && bl->increments ? bl->increments->insn : nullptr;
    if (u && insn_has_luid(u)) {
      if (!insn_has_luid(loop->scan_start)) report_internal_abort("doloop.c", __LINE__, "doloop_modify_runtime");
      if (insn_luid(u) < insn_luid(loop->scan_start)) {
        doloop_message("Basic induction var skips initial incr.");
        // The first test sees the value before any step: one more
        // pass, of the step's size whichever way the register goes.
        diff = expand_simple_binop(mode, PLUS, diff, gen_int_for_mode(int32_t(abs_inc), mode), diff, unsigned_p,
                                   METHOD_ANY);
      }
    }
  }

  uint32_t unit = abs_inc * info->unroll_factor;
  rtx count;
  if (unit == 1) {
    count = diff;
  } else {
    int shift = log2_if_power_of_two(unit);
    if (shift < 0) report_internal_abort("doloop.c", __LINE__, "doloop_modify_runtime");
    count = expand_simple_binop(mode, LSHIFTRT, diff, gen_rtx_CONST_INT(VOID, shift), nullptr, 1, METHOD_ANY);
    if (abs_inc != 1) {
      rtx extra = expand_simple_binop(mode, AND, diff, gen_int_for_mode(int32_t(unit - 1), mode), nullptr,
                                      1, METHOD_ANY);
      uint32_t limit = abs_inc * (info->unroll_factor - 1);
      rtx label = new_code_label();
      emit_cmp_and_jump_insns(extra, gen_int_for_mode(int32_t(limit), mode), limit ? LEU : EQ, nullptr, mode, 0,
                              label);
      rtx last = chain_last_insn();
      jump_label(last) = label;
      label_uses(label)++;
      if (code_of(count) != REG) count = copy_to_mode_reg(mode, count);
      rtx bumped = expand_simple_binop(mode, PLUS, count, const_int_1, count, 1, METHOD_ANY);
      if (bumped != count) emit_move_insn(count, bumped);
      emit_label(label);
    }
  }

  if (!loop->vtop) {
    doloop_message("Do-while loop.");
    // A do-while body runs once even when its test fails on entry.  For
    // NE the count taken mod 2^32 is already exact (0 stands for 2^32
    // passes), so only the inequalities need the test.
    if (info->unroll_factor == 1 && code != NE) {
      if (code_of(count) != REG) count = copy_to_mode_reg(mode, count);
      rtx label = new_code_label();
      emit_cmp_and_jump_insns(copy_rtx(initial), copy_rtx(info->iter_compare_value), code, nullptr, mode, 0, label);
      rtx last = chain_last_insn();
      jump_label(last) = label;
      label_uses(label)++;
      emit_move_insn(count, const_int_1);
      emit_label(label);
    }
  }

  rtx computation = pending_insns_as_sequence();
  pop_insn_sequence();
  emit_insn_before(computation, loop->start);
  return doloop_modify(loop, count, count_max, seq, start_label, condition);
}

// ---------------------------------------------------------------------
// The driver.

// Whether a count computed at run time in `mode` is exact for a do-while
// loop (one without a copy of its exit test in front).  Its first test
// comes after the first step, and the check for a test that fails at
// once looks at the initial value alone: that matches only when the step
// cannot carry the register past the bound's wrap-around, which holds for
// signed word-mode tests.  An NE test needs no check: its count taken
// modulo 2^32 is exact (0 standing for 2^32 passes).  Loops with the copy
// of their test in front, and unrolled ones (whose preconditioning runs
// the passes that do not fill a whole unrolled body), are counted exactly
// by the formula.
static bool doloop_runtime_count_exact(cfg_loop *loop, machine_mode mode) {
  rtx_code code = loop->info->iter_compare_code;
  if (!loop->vtop) {
    bool signed_test = code == LT || code == LE || code == GT || code == GE;
    if (mode != word_mode || !(signed_test || code == NE)) {
      doloop_message("Do-while loop count may wrap.");
      return false;
    }
  }
  return true;
}

int doloop_try_loop(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  if (loop_dump_file)
    std::fprintf(loop_dump_file, "Doloop: Processing loop %d, enclosed levels %d.\n", loop->number,
                 loop->inner_loop_count);

  rtx jump = prev_nonnote_insn(loop->end);
  if (!doloop_loop_suitable(loop, jump)) return 0;

  rtx initial, increment, final;
  machine_mode mode;
  if (!precondition_loop_p(loop, &initial, &increment, &final, &mode)) {
    doloop_message("Cannot precondition loop.");
    return 0;
  }

  uint32_t count = info->iteration_count, count_max;
  if (count == 0) {
    uint32_t bound = doloop_iteration_bound(info, mode, lookup_reg_note(jump, REG_NONNEG, nullptr) != nullptr);
    if (bound == 0) {
      doloop_message("Not normal loop.");
      return 0;
    }
    count_max = bound;
  } else {
    count_max = count;
  }
  uint32_t factor = info->unroll_factor ? info->unroll_factor : 1;
  count /= factor;
  count_max /= factor;
  if (count == 1 || count == 2) {
    if (loop_dump_file)
      std::fprintf(loop_dump_file, "Doloop: Too few iterations (%ld) to be profitable.\n", long(count));
    return 0;
  }
  if (count == 0 && !doloop_runtime_count_exact(loop, mode)) return 0;

  rtx start_label = new_code_label();
  rtx counter = gen_reg_rtx(mode);
  rtx count_rtx = gen_rtx_CONST_INT(VOID, int32_t(count));
  rtx max_rtx = gen_rtx_CONST_INT(VOID, int32_t(count_max));
  rtx level = gen_rtx_CONST_INT(VOID, loop->inner_loop_count);
  rtx result = gen_doloop_end(counter, count_rtx, max_rtx, level, start_label);
  if (!result && mode != word_mode) {
    put_mode(counter, word_mode);
    result = gen_doloop_end(counter, count_rtx, max_rtx, level, start_label);
  }
  if (!result) {
    doloop_message("Target unwilling to use doloop pattern!");
    return 0;
  }

  rtx examined = result;
  if (code_of(result) == SEQUENCE) {
    rtvec v = rtx_vec(result, 0);
    rtx last = v && rtvec_len(v) ? rtvec_elt(v, rtvec_len(v) - 1) : nullptr;
    examined = last && code_of(last) == JUMP_INSN ? insn_pattern(last) : nullptr;
  }
  rtx condition = doloop_pattern_condition(examined);
  if (!condition) {
    doloop_message("Unrecognizable doloop pattern!");
    return 0;
  }

  if (count != 0) return doloop_modify(loop, count_rtx, max_rtx, result, start_label, condition);
  return doloop_modify_runtime(loop, max_rtx, result, start_label, mode, condition);
}
