// Call-frame information.  Until it is built none is wanted.

#include "output/dwarf2out.h"

#include "output/varasm.h"

int function_label_number;

int frame_info_wanted() { return 0; }
void init_call_frame_info() {}
void finish_call_frame_info() {}
void start_function_fde() {}
void end_function_fde() {}
void dwarf2out_frame_debug(rtx) {}
rtx expand_dwarf_fp_regnum() { return nullptr; }
void expand_init_dwarf_reg_sizes(tree) {}
void switch_to_eh_frame_section() { named_section_flags(".eh_frame", sf_write); }
