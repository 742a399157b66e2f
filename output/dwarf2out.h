// DWARF 2 call-frame information: the frame description of each function,
// recorded while the final pass writes it, its output as ".eh_frame" at
// the end of the unit, and the location expressions of an indirect CFA.
#ifndef QUELM_OUTPUT_DWARF2OUT_H
#define QUELM_OUTPUT_DWARF2OUT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// Call-frame opcodes.
enum : int {
  DW_CFA_advance_loc = 0x40,
  DW_CFA_offset = 0x80,
  DW_CFA_restore = 0xc0,
  DW_CFA_nop = 0x00,
  DW_CFA_set_loc = 0x01,
  DW_CFA_advance_loc1 = 0x02,
  DW_CFA_advance_loc2 = 0x03,
  DW_CFA_advance_loc4 = 0x04,
  DW_CFA_offset_extended = 0x05,
  DW_CFA_restore_extended = 0x06,
  DW_CFA_undefined = 0x07,
  DW_CFA_same_value = 0x08,
  DW_CFA_register = 0x09,
  DW_CFA_remember_state = 0x0a,
  DW_CFA_restore_state = 0x0b,
  DW_CFA_def_cfa = 0x0c,
  DW_CFA_def_cfa_register = 0x0d,
  DW_CFA_def_cfa_offset = 0x0e,
  DW_CFA_def_cfa_expression = 0x0f,
  DW_CFA_expression = 0x10,
  DW_CFA_offset_extended_sf = 0x11,
  DW_CFA_def_cfa_sf = 0x12,
  DW_CFA_def_cfa_offset_sf = 0x13,
  DW_CFA_MIPS_advance_loc8 = 0x1d,
  DW_CFA_ZEB_window_save = 0x2d,
  DW_CFA_ZEB_args_size = 0x2e,
  DW_CFA_ZEB_negative_offset_extended = 0x2f,
};

// Location-expression opcodes (the ones this writer names by value).
enum : int {
  DW_OP_addr = 0x03,
  DW_OP_deref = 0x06,
  DW_OP_const1u = 0x08,
  DW_OP_const1s = 0x09,
  DW_OP_const2u = 0x0a,
  DW_OP_const2s = 0x0b,
  DW_OP_const4u = 0x0c,
  DW_OP_const4s = 0x0d,
  DW_OP_const8u = 0x0e,
  DW_OP_const8s = 0x0f,
  DW_OP_constu = 0x10,
  DW_OP_consts = 0x11,
  DW_OP_pick = 0x15,
  DW_OP_plus_uconst = 0x23,
  DW_OP_bra = 0x28,
  DW_OP_skip = 0x2f,
  DW_OP_lit0 = 0x30,
  DW_OP_reg0 = 0x50,
  DW_OP_breg0 = 0x70,
  DW_OP_regx = 0x90,
  DW_OP_fbreg = 0x91,
  DW_OP_bregx = 0x92,
  DW_OP_piece = 0x93,
  DW_OP_deref_size = 0x94,
  DW_OP_xderef_size = 0x95,
  DW_OP_nop = 0x96,
};

// One operation of a location expression; allocated cleared, never freed.
struct loc_op {
  loc_op *next;
  int opcode;
  int operand1;
  int operand2;
  int offset;  // within the expression, filled by loc_expr_size
};

// One call-frame instruction.  Operand 1 is a register, an offset, a
// label or a location expression, by opcode; operand 2 a register or an
// offset.
struct cfi_record {
  cfi_record *next;
  int opcode;
  union {
    int number;
    const char *label;
    loc_op *expression;
  } operand1;
  int operand2;
};

// A CFA rule: register + offset, or with `indirect` the word at register
// + base_offset, plus offset.
struct cfa_location {
  int reg;  // -1: none
  int offset;
  int base_offset;
  int indirect;
};

// The frame description of one function.
struct fde_record {
  const char *begin_label;    // "*LFB<n>"
  const char *current_label;  // the label of the last advance
  const char *end_label;      // "*LFE<n>", set at the function's end
  cfi_record *instructions;
  int function_number;
  unsigned cannot_throw : 1;
  unsigned uses_lsda : 1;
};

// Whether call-frame information is written (-fexceptions or
// -funwind-tables).
int frame_info_wanted();
void init_call_frame_info();
void finish_call_frame_info();
// Open and close the frame description of the function being written.
void start_function_fde();
void end_function_fde();
// Follows the frame changes of one insn; null at the start of a function.
void dwarf2out_frame_debug(rtx insn);
// The number of the current function's frame description, which the
// exception tables refer to (its begin label is the driver's
// current_function_begin_label).
extern int function_label_number;
extern int cfi_label_number;
// The built-ins "__builtin_dwarf_fp_regnum" and
// "__builtin_init_dwarf_reg_size_table".
rtx expand_dwarf_fp_regnum();
void expand_init_dwarf_reg_sizes(tree address);
// Switches to the frame-unwind section ".eh_frame".
void switch_to_eh_frame_section();

// The recorded information: the CIE's instructions and one entry per
// function, in function order.
extern cfi_record *common_cfi_list;
extern fde_record *frame_description_table;
extern int frame_description_count;

// Recording.  A null label means the common list; an empty label a new
// "LCFI" label written now.
const char *emit_cfi_label();
void record_cfa_reg_offset(const char *label, int regno, int offset);
void record_cfa(const char *label, const cfa_location &location);
void record_register_save(const char *label, int column, int source, int offset);
void record_reg_save_at(const char *label, int regno, int offset);
void record_args_size(const char *label, int size);
void record_window_save(const char *label);
void record_return_save_at(const char *label, int offset);
void record_return_in_register(const char *label, int regno);
// The CFA the recorded instructions give at this point (DWARF numbering).
cfa_location compute_current_cfa();

// Output.
void output_call_frame_info(int for_eh);
void output_cfi(const cfi_record *cfi, fde_record *fde, int for_eh);
const char *cfa_opcode_name(int opcode);
const char *loc_opcode_name(int opcode);
int loc_op_size(const loc_op *op);
int loc_expr_size(loc_op *first);
void output_loc_operands(const loc_op *op);
loc_op *build_cfa_loc(const cfa_location &location);
void cfa_from_loc_expr(cfa_location *location, const loc_op *first);

// Puts the unit-wide records back to their start (tests).
void dwarf2out_reset();

#endif
