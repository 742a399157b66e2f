// DWARF 2 call-frame information: the frame description of each function,
// recorded while the final pass writes it, and its output at the end of
// the unit.
#ifndef QUELM_OUTPUT_DWARF2OUT_H
#define QUELM_OUTPUT_DWARF2OUT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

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
// The built-ins "__builtin_dwarf_fp_regnum" and
// "__builtin_init_dwarf_reg_size_table".
rtx expand_dwarf_fp_regnum();
void expand_init_dwarf_reg_sizes(tree address);
// Switches to the frame-unwind section ".eh_frame".
void switch_to_eh_frame_section();

#endif
