// The operation tables, the conversion and per-code tables of insn codes,
// the named library routines, and the expansion of one operation (binary,
// unary, comparison, conditional move, trap, conversion between integers
// and floating point) through them.
#ifndef QUELM_EXPAND_OPTABS_H
#define QUELM_EXPAND_OPTABS_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"
#include "expand/explow.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"

// ---------------------------------------------------------------------
// Operation tables.

struct operation_table_entry {
  int32_t insn_code;     // the pattern of the operation in the mode, CODE_FOR_nothing when none
  rtx libcall_symbol;    // the routine called when no pattern does it, or null
};

struct operation_table {
  int32_t code;          // an rtx_code; UNKNOWN for operations without a code
  operation_table_entry by_mode[NUM_MACHINE_MODES];
};

enum operation_table_index {
#define DEF_OPTAB(NAME, CODE, ENTERED, INT_STEM, FLOAT_STEM, DIGIT) OTI_##NAME,
#include "expand/optabs.def"
#undef DEF_OPTAB
  OTI_MAX
};
static_assert(OTI_MAX == 49, "49 operation tables");

// The tables, in the order the collector marks them.
extern operation_table *operation_tables[OTI_MAX];
#define DEF_OPTAB(NAME, CODE, ENTERED, INT_STEM, FLOAT_STEM, DIGIT) \
  inline operation_table *&NAME = operation_tables[OTI_##NAME];
#include "expand/optabs.def"
#undef DEF_OPTAB

// The table of each rtx code, or null.
extern operation_table *code_to_operation_table[NUM_RTX_CODE];

// Conversion tables of insn codes: [to][from][unsigned] for extensions,
// [float mode][integer mode][unsigned] for the others.
extern int32_t extend_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
extern int32_t fix_trunc_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
extern int32_t fix_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
extern int32_t float_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];

// Per comparison code: the store-flag pattern, and the generator of the
// conditional branch to a label (null when none).
extern int32_t store_flag_code_table[NUM_RTX_CODE];
using branch_generator = rtx (*)(rtx label);
extern branch_generator branch_generator_table[NUM_RTX_CODE];

// Per mode: conditional moves, block moves and clears, secondary reloads.
extern int32_t cond_move_code_table[NUM_MACHINE_MODES];
extern int32_t block_move_code_table[NUM_MACHINE_MODES];
extern int32_t block_clear_code_table[NUM_MACHINE_MODES];
extern int32_t reload_in_code_table[NUM_MACHINE_MODES];
extern int32_t reload_out_code_table[NUM_MACHINE_MODES];

// The named library routines.
enum libcall_index {
#define DEF_LIBCALL(ENUM, NAME) ENUM,
#include "expand/libcalls.def"
#undef DEF_LIBCALL
  LIBCALL_MAX
};
static_assert(LIBCALL_MAX == 97, "97 named library routines");
extern rtx libcall_symbols[LIBCALL_MAX];

// The comparison of conditional traps; its code is set before each use.
extern rtx conditional_trap_template;

void init_operation_tables();
int code_has_pattern_for_mode(int code, machine_mode mode);
operation_table *new_operation_table();
void init_libcall_names(operation_table *table, machine_mode first_mode, machine_mode last_mode,
                        const char *stem, char digit);
void init_integer_libcalls(operation_table *table, const char *stem, char digit);
void init_float_libcalls(operation_table *table, const char *stem, char digit);
rtx init_one_libcall(const char *name);
void mark_operation_tables(void *tables);

int32_t extend_insn_code(machine_mode to_mode, machine_mode from_mode, int unsigned_p);
rtx make_extend_insn(rtx target, rtx source, machine_mode to_mode, machine_mode from_mode, int unsigned_p);
int32_t fix_insn_code(machine_mode int_mode, machine_mode float_mode, int unsigned_p, int *must_truncate);
int32_t float_insn_code(machine_mode float_mode, machine_mode int_mode, int unsigned_p);

// Whether a table has a pattern for a mode.
inline bool has_pattern(const operation_table *table, machine_mode mode) {
  return table->by_mode[mode].insn_code != CODE_FOR_nothing;
}
inline int32_t pattern_code(const operation_table *table, machine_mode mode) {
  return table->by_mode[mode].insn_code;
}

// The rows that expansion reads the generators and operands of insn
// codes from: the target's pattern table, and the number of codes with a
// row.  A test program may point them at rows of its own.
extern const insn_table_row *expansion_insn_table;
extern int32_t expansion_insn_count;

// The pattern generator of an insn code called with its operands; null
// when it declines.
template <typename... Operands>
inline rtx generate_pattern(int32_t insn_code, Operands... operands) {
  using generator = rtx (*)(Operands...);
  return reinterpret_cast<generator>(const_cast<void *>(expansion_insn_table[insn_code].generator))(operands...);
}
// The insn code of the pattern of that name, CODE_FOR_nothing when none.
int32_t insn_code_by_name(const char *name);
// The patterns that expansion uses by name, looked up when the operation
// tables are made.
struct named_pattern_codes {
  int32_t allocate_stack, trap, conditional_trap, indirect_jump, cmpstrsi;
  int32_t truncdfsf2, truncxfsf2, trunctfsf2, truncxfdf2, trunctfdf2;
  int32_t tablejump, insv, extv, extzv;
};
extern named_pattern_codes named_patterns;
// Whether operand k of an insn code accepts x (no predicate accepts all),
// and the operand's mode.
int insn_operand_ok(int32_t insn_code, int k, rtx x);
machine_mode insn_operand_mode(int32_t insn_code, int k);

// ---------------------------------------------------------------------
// Binary operations.

// How far an operation may be expanded.
enum expansion_method {
  METHOD_PATTERN_ONLY = 0,        // only a pattern in the requested mode
  METHOD_PATTERN_OR_LIBCALL = 1,  // a pattern or a library call in the mode
  METHOD_NO_LIBCALL = 2,          // also wider modes and open-coded sequences
  METHOD_ANY = 3,                 // everything
  METHOD_WIDER_ONLY = 4,          // as 2 without the pattern of the mode
};

rtx expand_binop(machine_mode mode, operation_table *table, rtx op0, rtx op1, rtx target, int unsigned_p,
                 int method);
rtx expand_simple_binop(machine_mode mode, rtx_code code, rtx op0, rtx op1, rtx target, int unsigned_p,
                        int method);
rtx expand_binop_either_sign(machine_mode mode, operation_table *unsigned_table, operation_table *signed_table,
                             rtx op0, rtx op1, rtx target, int unsigned_p, int method);
int expand_twoval_binop(operation_table *table, rtx op0, rtx op1, rtx target0, rtx target1, int unsigned_p);
rtx emit_no_conflict_block(rtx insns, rtx target, rtx op0, rtx op1, rtx value);
void emit_libcall_sequence(rtx insns, rtx target, rtx result, rtx value);
int attach_equal_note(rtx insns, rtx target, rtx_code code, rtx op0, rtx op1);
rtx widen_operand_to(rtx op, machine_mode wide_mode, machine_mode old_mode, int unsigned_p, int no_extend);

// ---------------------------------------------------------------------
// Unary operations and absolute values.

rtx expand_unop(machine_mode mode, operation_table *table, rtx op0, rtx target, int unsigned_p);
rtx expand_simple_unop(machine_mode mode, rtx_code code, rtx op0, rtx target, int unsigned_p);
rtx expand_absolute_value(machine_mode mode, rtx op0, rtx target, int result_unsigned_p, int safe);
rtx expand_complex_abs(machine_mode mode, rtx op0, rtx target, int unsigned_p);
void emit_unary_insn(int32_t insn_code, rtx target, rtx op0, rtx_code code);

// ---------------------------------------------------------------------
// Comparisons, conditional branches, conditional moves and traps.

enum comparison_purpose { COMPARE_FOR_JUMP = 0, COMPARE_FOR_MOVE = 1, COMPARE_FOR_STORE = 2 };

int comparison_supported_p(rtx_code code, machine_mode mode, int purpose);
void prepare_cmp_insn(rtx *x, rtx *y, rtx_code *code, rtx size, machine_mode *mode, int *unsigned_p,
                      int purpose);
void prepare_float_lib_cmp(rtx *x, rtx *y, rtx_code *code, machine_mode *mode, int *unsigned_p);
rtx prepare_operand_for_insn(int32_t insn_code, rtx x, int k, machine_mode mode, machine_mode wider_mode,
                             int unsigned_p);
void emit_cmp_and_jump_insn_1(rtx x, rtx y, machine_mode mode, rtx_code code, int unsigned_p, rtx label);
void emit_cmp_and_jump_insns(rtx x, rtx y, rtx_code code, rtx size, machine_mode mode, int unsigned_p,
                             rtx label);
void emit_compare_insn(rtx x, rtx y, rtx_code code, rtx size, machine_mode mode, int unsigned_p);
void emit_computed_jump(rtx address);
rtx expand_conditional_move(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode compare_mode, rtx op2,
                            rtx op3, machine_mode mode, int unsigned_p);
int can_move_conditionally_p(machine_mode mode);
rtx make_conditional_trap(rtx_code code, rtx op1, rtx op2, rtx trap_code);

// ---------------------------------------------------------------------
// Add, move and conversion helpers.

rtx gen_add2_insn(rtx x, rtx y);
rtx make_add3_insn(rtx r0, rtx r1, rtx c);
int have_add2_insn(rtx x, rtx y);
rtx gen_sub2_insn(rtx x, rtx y);
rtx make_sub3_insn(rtx r0, rtx r1, rtx c);
int have_sub2_insn(rtx x, rtx y);
// The insns that copy y into x, not emitted: one pattern or a SEQUENCE.
rtx gen_move_insn(rtx x, rtx y);
void emit_clear_insn(rtx x);
void emit_set_one_insn(rtx x);
rtx truncate_float_value(rtx x);
void expand_float(rtx to, rtx from, int unsigned_p);
void expand_fix(rtx to, rtx from, int unsigned_p);

#endif
