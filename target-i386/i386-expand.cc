// The i386 expansion routines (i386-expand.h).
//
// Not built yet: every routine does nothing, answers 0 or null, until the
// generators of the machine description and the expansion services they
// emit through exist.
#include "target-i386/i386-expand.h"

rtx ix86_pending_cmp_op0;
rtx ix86_pending_cmp_op1;

void ix86_expand_scalar_move(machine_mode, rtx *) {}
void ix86_expand_vector_mode_move(machine_mode, rtx *) {}
void ix86_expand_clear(rtx) {}
void ix86_expand_binary_operator(rtx_code, machine_mode, rtx *) {}
void ix86_expand_unary_operator(rtx_code, machine_mode, rtx *) {}

rtx ix86_emit_int_compare(rtx_code, rtx, rtx) { return nullptr; }
rtx_code ix86_ready_fp_compare_operands(rtx_code code, rtx *, rtx *) { return code; }
rtx ix86_expand_fp_compare(rtx_code, rtx, rtx, rtx, rtx *, rtx *) { return nullptr; }
rtx ix86_expand_pending_compare(rtx_code, rtx *, rtx *) { return nullptr; }
void ix86_expand_branch(rtx_code, rtx) {}
void ix86_emit_fp_branch_jumps(rtx_code, rtx, rtx, rtx, rtx, rtx) {}
int ix86_expand_setcc(rtx_code, rtx) { return 0; }
int ix86_expand_int_cmove(rtx *) { return 0; }
int ix86_expand_fp_movcc(rtx *) { return 0; }

void ix86_split_di_words(rtx *, int, rtx *, rtx *) {}
int ix86_split_to_parts(rtx, rtx *, machine_mode) { return 0; }
void ix86_split_long_move(rtx *) {}
void ix86_emit_di_shift_left(rtx *, rtx) {}
void ix86_emit_di_shift_right_arith(rtx *, rtx) {}
void ix86_emit_di_shift_right_logical(rtx *, rtx) {}

int ix86_expand_block_copy(rtx, rtx, rtx, rtx) { return 0; }
int ix86_expand_block_clear(rtx, rtx, rtx) { return 0; }
int ix86_expand_string_length(rtx, rtx, rtx, rtx) { return 0; }
void ix86_expand_strlen_unrolled(rtx, rtx) {}
rtx ix86_emit_align_test(rtx, int) { return nullptr; }
void ix86_emit_count_decrement(rtx, int) {}
rtx ix86_count_to_pointer_reg(rtx) { return nullptr; }
