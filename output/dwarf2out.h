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
#define DW_CFA(name, value) name = value,
#include "output/dwarf-cfa.def"
#undef DW_CFA
};

// Location-expression opcodes; a family's first member is NAME0.
enum : int {
#define DW_OP(name, value) name = value,
#define DW_OP_FAMILY(name, value) name##0 = value,
#include "output/dwarf-op.def"
#undef DW_OP
#undef DW_OP_FAMILY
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
