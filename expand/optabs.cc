// Operation tables and the expansion of one operation through them.
// Until they are built no code has a pattern and every expansion answers
// null or does nothing.

#include "expand/optabs.h"

operation_table *operation_tables[OTI_MAX];
operation_table *code_to_operation_table[NUM_RTX_CODE];
int32_t extend_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
int32_t fix_trunc_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
int32_t fix_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
int32_t float_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
int32_t store_flag_code_table[NUM_RTX_CODE];
branch_generator branch_generator_table[NUM_RTX_CODE];
int32_t cond_move_code_table[NUM_MACHINE_MODES];
int32_t block_move_code_table[NUM_MACHINE_MODES];
int32_t block_clear_code_table[NUM_MACHINE_MODES];
int32_t reload_in_code_table[NUM_MACHINE_MODES];
int32_t reload_out_code_table[NUM_MACHINE_MODES];
rtx libcall_symbols[LIBCALL_MAX];
rtx conditional_trap_template;

void init_operation_tables() {}
int code_has_pattern_for_mode(int, machine_mode) { return 0; }
operation_table *new_operation_table() { return nullptr; }
void init_libcall_names(operation_table *, machine_mode, machine_mode, const char *, char) {}
void init_integer_libcalls(operation_table *, const char *, char) {}
void init_float_libcalls(operation_table *, const char *, char) {}
rtx init_one_libcall(const char *) { return nullptr; }
void mark_operation_tables(void *) {}
int32_t extend_insn_code(machine_mode, machine_mode, int) { return CODE_FOR_nothing; }
rtx make_extend_insn(rtx, rtx, machine_mode, machine_mode, int) { return nullptr; }
int32_t fix_insn_code(machine_mode, machine_mode, int, int *must_truncate) {
  *must_truncate = 0;
  return CODE_FOR_nothing;
}
int32_t float_insn_code(machine_mode, machine_mode, int) { return CODE_FOR_nothing; }
int insn_operand_ok(int32_t, int, rtx) { return 1; }
machine_mode insn_operand_mode(int32_t, int) { return VOID; }

rtx expand_binop(machine_mode, operation_table *, rtx, rtx, rtx, int, int) { return nullptr; }
rtx expand_simple_binop(machine_mode, rtx_code, rtx, rtx, rtx, int, int) { return nullptr; }
rtx expand_binop_either_sign(machine_mode, operation_table *, operation_table *, rtx, rtx, rtx, int, int) {
  return nullptr;
}
int expand_twoval_binop(operation_table *, rtx, rtx, rtx, rtx, int) { return 0; }
rtx emit_no_conflict_block(rtx, rtx, rtx, rtx, rtx) { return nullptr; }
void emit_libcall_sequence(rtx, rtx, rtx, rtx) {}
int attach_equal_note(rtx, rtx, rtx_code, rtx, rtx) { return 1; }
rtx widen_operand_to(rtx op, machine_mode, machine_mode, int, int) { return op; }

rtx expand_unop(machine_mode, operation_table *, rtx, rtx, int) { return nullptr; }
rtx expand_simple_unop(machine_mode, rtx_code, rtx, rtx, int) { return nullptr; }
rtx expand_absolute_value(machine_mode, rtx, rtx, int, int) { return nullptr; }
rtx expand_complex_abs(machine_mode, rtx, rtx, int) { return nullptr; }
void emit_unary_insn(int32_t, rtx, rtx, rtx_code) {}

int comparison_supported_p(rtx_code, machine_mode, int) { return 0; }
void prepare_cmp_insn(rtx *, rtx *, rtx_code *, rtx, machine_mode *, int *, int) {}
void prepare_float_lib_cmp(rtx *, rtx *, rtx_code *, machine_mode *, int *) {}
rtx prepare_operand_for_insn(int32_t, rtx x, int, machine_mode, machine_mode, int) { return x; }
void emit_cmp_and_jump_insn_1(rtx, rtx, machine_mode, rtx_code, int, rtx) {}
void emit_cmp_and_jump_insns(rtx, rtx, rtx_code, rtx, machine_mode, int, rtx) {}
void emit_compare_insn(rtx, rtx, rtx_code, rtx, machine_mode, int) {}
void emit_computed_jump(rtx) {}
rtx expand_conditional_move(rtx, rtx_code, rtx, rtx, machine_mode, rtx, rtx, machine_mode, int) {
  return nullptr;
}
int can_move_conditionally_p(machine_mode) { return 0; }
rtx make_conditional_trap(rtx_code, rtx, rtx, rtx) { return nullptr; }

rtx gen_add2_insn(rtx, rtx) { return nullptr; }
rtx make_add3_insn(rtx, rtx, rtx) { return nullptr; }
int have_add2_insn(rtx, rtx) { return 0; }
rtx gen_sub2_insn(rtx, rtx) { return nullptr; }
rtx make_sub3_insn(rtx, rtx, rtx) { return nullptr; }
int have_sub2_insn(rtx, rtx) { return 0; }
rtx gen_move_insn(rtx, rtx) { return nullptr; }
void emit_clear_insn(rtx) {}
void emit_set_one_insn(rtx) {}
rtx truncate_float_value(rtx x) { return x; }
void expand_float(rtx, rtx, int) {}
void expand_fix(rtx, rtx, int) {}
