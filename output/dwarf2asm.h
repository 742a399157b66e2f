// The data directives through which the call-frame and exception tables
// are written: one item per line, each with an optional comment (written
// only under -dA), the LEB128 sizes, the pointer-encoding bytes, and the
// pool of indirect constants.
#ifndef QUELM_OUTPUT_DWARF2ASM_H
#define QUELM_OUTPUT_DWARF2ASM_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

#define DW2_FORMAT(n) __attribute__((format(printf, n, n + 1)))

// Integer items of `size` bytes; the comment is a printf format followed
// by its arguments, or null.
void dw2_asm_output_data(int size, uint32_t value, const char *comment, ...) DW2_FORMAT(3);
void dw2_asm_output_label_diff(int size, const char *first, const char *second, const char *comment, ...)
    DW2_FORMAT(4);
void dw2_asm_output_label_offset(int size, const char *label, const char *comment, ...) DW2_FORMAT(3);
void dw2_asm_output_label_addr(int size, const char *label, const char *comment, ...) DW2_FORMAT(3);
void dw2_asm_output_label_pcrel(int size, const char *label, const char *comment, ...) DW2_FORMAT(3);
void dw2_asm_output_rtx_addr(int size, rtx address, const char *comment, ...) DW2_FORMAT(3);
// The directive of the size and the operand (no comment, no newline).
void dw2_output_integer_value(int size, rtx value);

// LEB128 items.
void dw2_asm_output_data_uleb128(uint32_t value, const char *comment, ...) DW2_FORMAT(2);
void dw2_asm_output_value_sleb128(int32_t value, const char *comment, ...) DW2_FORMAT(2);
void dw2_asm_output_delta_uleb128(const char *first, const char *second, const char *comment, ...) DW2_FORMAT(3);
void dw2_asm_output_diff_sleb128(const char *first, const char *second, const char *comment, ...) DW2_FORMAT(3);

// A string and one NUL byte; `length` -1 for a NUL-terminated string.
void dw2_asm_output_string(const char *text, int length, const char *comment, ...) DW2_FORMAT(3);

int dw2_uleb128_size(uint32_t value);
int dw2_sleb128_size(int32_t value);
// The bytes of a pointer-encoding's value (0 for "omit").
int size_of_encoded_value(int encoding);
// The printable name of a pointer encoding, for comments.
const char *eh_data_format_name(int encoding);
// An address in the pointer encoding.
void dw2_asm_output_encoded_addr_rtx(int encoding, rtx address, const char *comment, ...) DW2_FORMAT(3);

// The symbol_ref of a data word holding the symbol's address, one per
// symbol in the unit.
rtx dw2_force_const_mem(rtx symbol);
// Writes the words of dw2_force_const_mem at the end of the unit.
void dw2_output_indirect_constants();
// Forgets the indirect constants (tests).
void dw2_reset();

#undef DW2_FORMAT

#endif
