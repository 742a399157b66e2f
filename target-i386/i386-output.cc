// Operand and address printing, the 387 and SSE output routines and the
// jump-table entries.
//
// Not built yet: the printers write nothing and the output routines answer
// the empty template.

#include "target-i386/i386-output.h"

#include "target-i386/i386.h"

const char *const high_byte_register_name_table[4] = {"ah", "dh", "ch", "bh"};

const int32_t debug_register_map[53] = {
    0,  2,  1,  3,  6,  7,  4,  5,                   // ax dx cx bx si di bp sp
    12, 13, 14, 15, 16, 17, 18, 19,                  // st(0) - st(7)
    -1, -1, -1, -1, -1,                              // arg, flags, fpsr, dirflag, frame
    21, 22, 23, 24, 25, 26, 27, 28,                  // xmm0 - xmm7
    29, 30, 31, 32, 33, 34, 35, 36,                  // mm0 - mm7
    -1, -1, -1, -1, -1, -1, -1, -1,                  // r8 - r15
    -1, -1, -1, -1, -1, -1, -1, -1,                  // xmm8 - xmm15
};

void print_operand(FILE *, rtx, int) {}
void print_operand_address(FILE *, rtx) {}
void print_reg(rtx, int, FILE *) {}
void put_condition_code(rtx_code, machine_mode, int, int, FILE *) {}
const char *output_387_binary_op(rtx, rtx *) { return ""; }
const char *output_fix_trunc(rtx, rtx *) { return ""; }
const char *output_fp_compare(rtx, rtx *, int, int) { return ""; }
void ix86_output_addr_vec_elt(FILE *, int) {}
void ix86_output_addr_diff_elt(FILE *, int, int) {}
