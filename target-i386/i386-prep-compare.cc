// The preparations of the expanders of compares stored for later, store
// flag, branches, conditional moves and the conditional trap.
#include "target-i386/i386-expand-internal.h"
#include "target-i386/insn-gen.h"
#include "target-i386/insn-prep.h"

// Compares: the operands are recorded for the consumer that follows, a
// memory first operand in a register when both are memory.
static expand_outcome record_compare(rtx *operands, machine_mode mode) {
  // An x86 integer compare can address memory through one operand only, so with two memories the
  // first is loaded here, ahead of the consumer's insns. VOID, passed for the floating compares,
  // skips this test and leaves their operands as they came.
  if (mode != VOID && both_memory(operands)) operands[0] = put_value_in_reg(mode, operands[0]);
  // No compare insn is emitted yet: the pair waits as shared state, so the store flag, branch or
  // trap that uses it must come before another compare is recorded.
  ix86_set_pending_compare(operands[0], operands[1]);
  return EXPAND_DONE;
}

#define QUELM_COMPARE(NAME, MODE) \
  expand_outcome prepare_##NAME(rtx *operands) { return record_compare(operands, MODE); }
QUELM_COMPARE(cmpdi, DI)
QUELM_COMPARE(cmpsi, SI)
QUELM_COMPARE(cmphi, HI)
QUELM_COMPARE(cmpqi, QI)
QUELM_COMPARE(cmpxf, VOID)
QUELM_COMPARE(cmptf, VOID)
QUELM_COMPARE(cmpdf, VOID)
QUELM_COMPARE(cmpsf, VOID)
#undef QUELM_COMPARE

// Store-flag values and branches of the pending comparison.
#define QUELM_CONDITION(SUFFIX, CODE)                                              \
  expand_outcome prepare_s##SUFFIX(rtx *operands) {                                \
    return ix86_expand_setcc(CODE, operands[0]) ? EXPAND_DONE : EXPAND_FAIL;       \
  }                                                                                \
  expand_outcome prepare_b##SUFFIX(rtx *operands) {                                \
    ix86_expand_branch(CODE, operands[0]);                                         \
    return EXPAND_DONE;                                                            \
  }
#include "target-i386/i386-expand-conditions.def"
#undef QUELM_CONDITION

#define QUELM_CONDITION(SUFFIX, CODE) +1
constexpr int condition_count = 0
#include "target-i386/i386-expand-conditions.def"
    ;
#undef QUELM_CONDITION
// Each entry of the list expands to +1 after the leading 0, so an entry added or dropped stops the
// build here.
static_assert(condition_count == 18, "18 comparison codes");

// Conditional moves.
static expand_outcome done_or_fail(int done) { return done ? EXPAND_DONE : EXPAND_FAIL; }
// The mode is not passed on: the integer moves share one routine and the floating ones another,
// each given just the operand array.
expand_outcome prepare_movsicc(rtx *operands) { return done_or_fail(ix86_expand_int_cmove(operands)); }
expand_outcome prepare_movhicc(rtx *operands) { return done_or_fail(ix86_expand_int_cmove(operands)); }
expand_outcome prepare_movdicc(rtx *operands) { return done_or_fail(ix86_expand_int_cmove(operands)); }
expand_outcome prepare_movsfcc(rtx *operands) { return done_or_fail(ix86_expand_fp_movcc(operands)); }
expand_outcome prepare_movdfcc(rtx *operands) { return done_or_fail(ix86_expand_fp_movcc(operands)); }
expand_outcome prepare_movxfcc(rtx *operands) { return done_or_fail(ix86_expand_fp_movcc(operands)); }
expand_outcome prepare_movtfcc(rtx *operands) { return done_or_fail(ix86_expand_fp_movcc(operands)); }

// Only the comparison code is taken from operands[0]; the values compared are those of the pending
// compare. operands[1] goes unchanged into the TRAP_IF as its trap code.
expand_outcome prepare_conditional_trap(rtx *operands) {
  rtx test = ix86_expand_pending_compare(code_of(operands[0]), nullptr, nullptr);
  emit_insn(gen_rtx_fmt_ee(TRAP_IF, VOID, test, operands[1]));
  return EXPAND_DONE;
}
