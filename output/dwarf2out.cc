// Call-frame information.
//
// Not built yet: the frame descriptions themselves.  Frame information is
// wanted under -fexceptions and -funwind-tables; until it is recorded and
// written, the entries the final pass and the driver call write nothing.

#include "output/dwarf2out.h"

#include "core/flags.h"
#include "expand/expr.h"
#include "output/varasm.h"
#include "rtl/rtl.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386-regclass.h"

int function_label_number;
int cfi_label_number;
cfi_record *common_cfi_list;
fde_record *frame_description_table;
int frame_description_count;

int frame_info_wanted() { return flag_exceptions || flag_unwind_tables; }
void init_call_frame_info() {}
void finish_call_frame_info() {}
void start_function_fde() {}
void end_function_fde() {}
void dwarf2out_frame_debug(rtx) {}
const char *emit_cfi_label() { return ""; }
void record_cfa_reg_offset(const char *, int, int) {}
void record_cfa(const char *, const cfa_location &) {}
void record_register_save(const char *, int, int, int) {}
void record_reg_save_at(const char *, int, int) {}
void record_args_size(const char *, int) {}
void record_window_save(const char *) {}
void record_return_save_at(const char *, int) {}
void record_return_in_register(const char *, int) {}
cfa_location compute_current_cfa() { return {-1, 0, 0, 0}; }
void output_call_frame_info(int) {}
void output_cfi(const cfi_record *, fde_record *, int) {}
const char *cfa_opcode_name(int) { return ""; }
const char *loc_opcode_name(int) { return ""; }
int loc_op_size(const loc_op *) { return 0; }
int loc_expr_size(loc_op *) { return 0; }
void output_loc_operands(const loc_op *) {}
loc_op *build_cfa_loc(const cfa_location &) { return nullptr; }
void cfa_from_loc_expr(cfa_location *location, const loc_op *) { *location = {-1, 0, 0, 0}; }
void dwarf2out_reset() {}

// The DWARF number of the frame pointer.
rtx expand_dwarf_fp_regnum() { return gen_rtx_CONST_INT(VOID, 4); }

void expand_init_dwarf_reg_sizes(tree address) {
  rtx table = expand_expr(address, nullptr, VOID, MODIFIER_NORMAL);
  if (!table) return;
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
    int column = debug_register_map[regno];
    if (column < 0 || column > 16) continue;
    rtx slot = gen_rtx_MEM(QI, column ? gen_rtx_fmt_ee(PLUS, SI, table, gen_rtx_CONST_INT(VOID, column)) : table);
    emit_move_insn(slot, gen_rtx_CONST_INT(VOID, int32_t(mode_size(hard_reg_raw_mode(regno)))));
  }
}

void switch_to_eh_frame_section() { named_section_flags(".eh_frame", sf_write); }
