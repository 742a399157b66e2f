// The final pass: insns to assembler text through their templates.
#ifndef QUELM_OUTPUT_FINAL_H
#define QUELM_OUTPUT_FINAL_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void final_unit_init(const char *main_input_name);
void final_unit_end(const char *dump_base);
void final_function_start(rtx insns, FILE *stream, int optimize);
void final_output_insns(rtx insns, FILE *stream, int optimize, int prescan);
void final_function_end();
void free_insn_length_tables();
void compute_label_alignments();
void shorten_branches(rtx insns);
int function_is_leaf();
void resolve_subreg_operands(rtx insn);

#endif
