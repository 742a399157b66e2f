// DWARF 2 data directives.
//
// Not built yet: the emitters write nothing and the sizes answer 0.

#include "output/dwarf2asm.h"

void dw2_asm_output_data(int, uint32_t, const char *, ...) {}
void dw2_asm_output_label_diff(int, const char *, const char *, const char *, ...) {}
void dw2_asm_output_label_offset(int, const char *, const char *, ...) {}
void dw2_asm_output_label_addr(int, const char *, const char *, ...) {}
void dw2_asm_output_label_pcrel(int, const char *, const char *, ...) {}
void dw2_asm_output_rtx_addr(int, rtx, const char *, ...) {}
void dw2_output_integer_value(int, rtx) {}
void dw2_asm_output_data_uleb128(uint32_t, const char *, ...) {}
void dw2_asm_output_value_sleb128(int32_t, const char *, ...) {}
void dw2_asm_output_delta_uleb128(const char *, const char *, const char *, ...) {}
void dw2_asm_output_diff_sleb128(const char *, const char *, const char *, ...) {}
void dw2_asm_output_string(const char *, int, const char *, ...) {}
int dw2_uleb128_size(uint32_t) { return 0; }
int dw2_sleb128_size(int32_t) { return 0; }
int size_of_encoded_value(int) { return 0; }
const char *eh_data_format_name(int) { return ""; }
void dw2_asm_output_encoded_addr_rtx(int, rtx, const char *, ...) {}
rtx dw2_force_const_mem(rtx symbol) { return symbol; }
void dw2_output_indirect_constants() {}
void dw2_reset() {}
