// The split recogniser's hand-written side: the operand tests that the
// conditions of the split rules use, and the two subtrees of the
// generated matcher (insn-split.cc).  The preparations of the rules are
// declared in the generated target-i386/insn-split.h.
#ifndef QUELM_TARGET_I386_I386_SPLIT_H
#define QUELM_TARGET_I386_I386_SPLIT_H

#include <initializer_list>

#include "rtl/rtl.h"

// Register classes of split_operand_in_regs.
constexpr unsigned SPLIT_REGS_X87 = 1, SPLIT_REGS_SSE = 2, SPLIT_REGS_MMX = 4;

// Whether op is a hard register of one of the classes (or, when asked, a
// SUBREG of one).
int split_operand_in_regs(rtx op, unsigned classes, bool through_subreg);
// Whether a and b are the same hard register, looking through SUBREGs.
int split_same_hard_reg_p(rtx a, rtx b);
// Whether op is a register with a low byte (ax, dx, cx, bx).
int split_low_byte_reg_p(rtx op);
// Whether an operation whose destination is op0 is done in SImode: no
// partial-register stall, and HImode, or QImode when QImode operations are
// promoted or the function is optimised for size; split_promotable_p also
// asks that reload has completed.
int split_promotable_mode_p(rtx op0);
int split_promotable_p(rtx op0);
// Whether op is a MEM addressing a constant of the constant pool.
int split_pool_constant_p(rtx op);
// Whether op1 is such a MEM and register op0 can take its constant
// directly: an SSE register (or a SUBREG of one) only the constants the
// SSE loads make, an x87 register only those of the x87 loads.
int split_pool_constant_loadable_p(rtx op0, rtx op1);
// Whether the compare of pattern (or of its first element), a test of
// the bit field (zero_extract X L P) against zero, sets the sign flag as
// the and that split_prep_narrow_bit_test makes of it: in the mode that
// X gives the and now and, until reload is done, in those it gives once
// a pseudo register has become memory or a SUBREG a register of its own
// mode.
// False where the compare is no such test.
int split_bit_test_keeps_sign_p(rtx pattern);
// Whether the address arithmetic of operands[0] may be done in SImode:
// a QImode or HImode operand 0, the listed operands in its mode (or
// immediates), and no partial-register stall unless optimising for size.
int split_narrow_lea_p(const rtx *operands, std::initializer_list<int> listed);

// The subtrees of the split recogniser for a SET and a PARALLEL.
rtx split_set_pattern(rtx pattern, rtx insn);
rtx split_parallel_pattern(rtx pattern, rtx insn);

#endif
