// The i386 expansion routines that the expanders of the machine
// description call: moves and arithmetic brought into the shape of one
// insn pattern, comparisons with their branches, store-flag and
// conditional moves, double-word moves and shifts, and the inline string
// operations.
//
// The routines that take an operand array may read and replace its
// entries; element 0, the caller's destination, is left as it was (a
// temporary destination is moved into it at the end).
#ifndef QUELM_TARGET_I386_I386_EXPAND_H
#define QUELM_TARGET_I386_I386_EXPAND_H

#include "rtl/rtl.h"

// ---------------------------------------------------------------------
// Moves and arithmetic.

// Emits the move operands[0] = operands[1] of a scalar mode, forcing
// operands into registers or the constant pool where no move insn takes
// them as they are.
void ix86_expand_scalar_move(machine_mode mode, rtx *operands);
// The same for the vector and TImode moves.
void ix86_expand_vector_mode_move(machine_mode mode, rtx *operands);
// Emits the clearing of a hard register; only after reload.
void ix86_expand_clear(rtx reg);
// Emits operands[0] = operands[1] CODE operands[2] as one two-address insn
// (with the flags clobber outside reload), through a temporary destination
// when operands[0] cannot be it.
void ix86_expand_binary_operator(rtx_code code, machine_mode mode, rtx *operands);
// Emits operands[0] = CODE operands[1] the same way.
void ix86_expand_unary_operator(rtx_code code, machine_mode mode, rtx *operands);

// ---------------------------------------------------------------------
// Comparisons.  A compare expander records its two operands here and
// emits nothing; the branch, store-flag, conditional-move or trap
// expansion that follows compares them.

extern rtx ix86_pending_cmp_op0;
extern rtx ix86_pending_cmp_op1;
// Records the pending pair (the pair is a collector root).
void ix86_set_pending_compare(rtx op0, rtx op1);

// Emits the integer compare of op0 with op1 in the flags mode that the
// code needs; returns (code (reg:M 17) (const_int 0)).
rtx ix86_emit_int_compare(rtx_code code, rtx op0, rtx op1);
// Makes the operands of a floating compare acceptable to the compare
// insns, possibly swapping them; returns the code to test.
rtx_code ix86_ready_fp_compare_operands(rtx_code code, rtx *op0, rtx *op1);
// Emits the floating compare of op0 with op1 (through the status word in
// scratch, a new HImode pseudo when null) and returns the main test; the
// extra tests go to *second and *bypass when those are given.
rtx ix86_expand_fp_compare(rtx_code code, rtx op0, rtx op1, rtx scratch, rtx *second,
                           rtx *bypass);
// Compares the pending operands; returns the main test.
rtx ix86_expand_pending_compare(rtx_code code, rtx *second, rtx *bypass);
// Emits the compare of the pending operands and the jump(s) to label.
void ix86_expand_branch(rtx_code code, rtx label);
// Emits the floating compare of op0 with op1 and up to three jumps to
// target1 or target2 (one of them pc).
void ix86_emit_fp_branch_jumps(rtx_code code, rtx op0, rtx op1, rtx target1, rtx target2,
                               rtx scratch);
// Stores the truth of the pending comparison in the QImode dest; 0 when
// the comparison is of double words (the expander fails).
int ix86_expand_setcc(rtx_code code, rtx dest);
// Conditional moves: operands are the destination, the comparison, the
// value if true and the value if false.  0 when the expander must fail.
int ix86_expand_int_cmove(rtx *operands);
int ix86_expand_fp_movcc(rtx *operands);

// ---------------------------------------------------------------------
// Double words.

// Splits the n DImode operands into their SImode low and high words.
void ix86_split_di_words(rtx *operands, int n, rtx *low, rtx *high);
// Splits operand into the SImode words of mode; returns their number.
int ix86_split_to_parts(rtx operand, rtx *parts, machine_mode mode);
// Emits the word moves of operands[0] = operands[1] in an order that reads
// every source word before it is overwritten; operands 2 to 7 receive the
// ordered destination and source words.
void ix86_split_long_move(rtx *operands);
// Emit the word sequence of a DImode shift of operands[1] by operands[2]
// into operands[0]; scratch is a register for the count fix-up, or null.
void ix86_emit_di_shift_left(rtx *operands, rtx scratch);
void ix86_emit_di_shift_right_arith(rtx *operands, rtx scratch);
void ix86_emit_di_shift_right_logical(rtx *operands, rtx scratch);

// ---------------------------------------------------------------------
// String operations.  Each answers 1 when it expanded the operation and 0
// when its expander must fail, so that a library call is made instead.

int ix86_expand_block_copy(rtx dest, rtx src, rtx count, rtx align);
int ix86_expand_block_clear(rtx dest, rtx count, rtx align);
int ix86_expand_string_length(rtx result, rtx src, rtx end_char, rtx align);
// Emits the unrolled search for the zero byte from the string start in
// pointer, which is left addressing the zero byte.
void ix86_expand_strlen_unrolled(rtx pointer, rtx align);
// Emits a jump to a new label, returned, when (reg & value) is 0.
rtx ix86_emit_align_test(rtx reg, int value);
// Emits count = count - value.
void ix86_emit_count_decrement(rtx count, int value);
// The count in an SImode register.
rtx ix86_count_to_pointer_reg(rtx count);

#endif
