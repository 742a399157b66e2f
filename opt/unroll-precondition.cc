// The preconditioning test of the unroller, also used by the
// decrement-and-branch conversion: whether the number of iterations of a
// loop can be computed by code placed before it, and from what.
//
// Before: loop_iterations has filled the loop's iteration data.  After:
// nothing changes but the dump; on success the four outputs are set.

#include <cstdio>

#include "opt/loop.h"
#include "rtl/cfgloop.h"
#include "rtl/rtl.h"

static void precondition_message(const char *text) {
  if (loop_dump_file) std::fprintf(loop_dump_file, "Preconditioning: %s\n", text);
}

// A register made during loop optimisation has no life information, so it
// cannot be shown to be unchanged by the loop.
static bool made_during_loop_p(rtx x) {
  if (code_of(x) == PLUS) x = rtx_op(x, 0);
  return code_of(x) == REG && reg_number(x) >= regs_before_loop;
}

static bool power_of_two_p(uint64_t x) { return x != 0 && (x & (x - 1)) == 0; }

int precondition_loop_p(cfg_loop *loop, rtx *initial_value, rtx *increment, rtx *final_value, machine_mode *mode) {
  loop_info_record *info = loop->info;
  rtx step = info->iter_step;

  // A known count describes itself: the loop runs n times from 0 (or down
  // to 0 when it counts down).  The step's sign is read only from a
  // constant; any other step goes through the general tests below.
  if (info->iteration_count > 0 && step && code_of(step) == CONST_INT) {
    if (int_value(step) > 0) {
      *initial_value = const_int_0;
      *increment = const_int_1;
      *final_value = gen_rtx_CONST_INT(VOID, int64_t(info->iteration_count));
    } else {
      *initial_value = gen_rtx_CONST_INT(VOID, int64_t(info->iteration_count));
      *increment = const_int_m1;
      *final_value = const_int_0;
    }
    *mode = word_mode;
    if (loop_dump_file)
      std::fprintf(loop_dump_file, "Preconditioning: Success, number of iterations known, %d.\n",
                   int(info->iteration_count));
    return 1;
  }

  if (!info->iter_register) {
    precondition_message("Could not find iteration variable.");
    return 0;
  }
  if (!info->iter_initial_value) {
    precondition_message("Could not find initial value.");
    return 0;
  }
  if (!step) {
    precondition_message("Could not find increment value.");
    return 0;
  }
  if (code_of(step) != CONST_INT) {
    precondition_message("Increment not a constant.");
    return 0;
  }
  int64_t s = int_value(step);
  uint64_t magnitude = s < 0 ? uint64_t(0) - uint64_t(s) : uint64_t(s);
  if (!power_of_two_p(magnitude)) {
    precondition_message("Increment not a constant power of 2.");
    return 0;
  }
  rtx final = info->iter_final_value;
  rtx initial = info->iter_initial_value;
  if (!final) {
    precondition_message("EQ comparison loop.");
    return 0;
  }
  if (made_during_loop_p(final) || !is_loop_invariant(loop, final)) {
    precondition_message("Final value not invariant.");
    return 0;
  }
  if (float_mode_p(mode_of(final)) || float_mode_p(mode_of(initial))) {
    precondition_message("Floating point final or initial value.");
    return 0;
  }
  rtx reg = info->iter_register;
  if (code_of(reg) != REG || reg_number(reg) >= regs_before_loop ||
      reg_first_luid(reg_number(reg)) > insn_luid(loop->start)) {
    precondition_message("Iteration var not live before loop start.");
    return 0;
  }

  *initial_value = initial;
  *increment = step;
  *final_value = final;
  machine_mode m = mode_of(final);
  if (m == VOID) {
    m = mode_of(initial);
    if (m == VOID) m = word_mode;
  } else if (m != mode_of(initial) && mode_size(m) < mode_size(mode_of(initial))) {
    m = mode_of(initial);
  }
  *mode = m;
  precondition_message("Successful.");
  return 1;
}
