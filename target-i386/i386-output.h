// Assembler text of the i386 insns: operand and address printing in the
// AT&T and Intel dialects, the register and condition names, the 387 and
// SSE output routines and the jump-table entries.
#ifndef QUELM_TARGET_I386_I386_OUTPUT_H
#define QUELM_TARGET_I386_I386_OUTPUT_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
enum rtx_code : uint16_t;     // rtl/rtl.h

// Register names without the dialect's prefix, by hard register number
// (the table itself is hard_register_name_table of i386.h); the byte names
// of registers 0-3 and their high bytes.
extern const char *const high_byte_register_name_table[4];

// The register numbers that debugging information uses, by hard register
// (-1: none).
extern const int32_t debug_register_map[53];

// Writes one operand for the letter `code` (0 for a plain "%N"); for the
// punctuation codes '*' and '+' the operand is null.
void print_operand(FILE *stream, rtx operand, int code);
// Writes one memory address (the contents of a mem, or the operand of %a).
void print_operand_address(FILE *stream, rtx address);
// Writes a hard register's name in the size that the letter asks for.
void print_reg(rtx reg, int code, FILE *stream);
// Writes the condition suffix of a jump, setcc or cmov: reversed when
// `reverse` is set, in the spellings fcmov accepts when `fp` is set.
void put_condition_code(rtx_code code, machine_mode mode, int reverse, int fp, FILE *stream);

// The 387 and SSE output routines: each answers the template to print
// (the empty template after writing the instructions itself).
const char *output_387_binary_op(rtx insn, rtx *operands);
const char *output_fix_trunc(rtx insn, rtx *operands);
const char *output_fp_compare(rtx insn, rtx *operands, int eflags_p, int unordered_p);

// Whether writing an insn of this code reads the layout of the function
// (insn lengths and addresses): the loop branch, whose form depends on the
// distance to its target.  No other insn's text does: the other output
// routines read only attributes of their own insn that no address decides.
bool ix86_output_reads_layout(int insn_code);

// Jump-table entries: absolute and relative to a base label.
void ix86_output_addr_vec_elt(FILE *stream, int label_number);
void ix86_output_addr_diff_elt(FILE *stream, int label_number, int base_label_number);

#endif
