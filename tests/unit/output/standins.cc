// Stand-ins of the target's operand printing, jump-table entries and
// length attributes, so that the final pass is tested on its own:
//   operands print as "%rN" (AT&T) or "rN" (Intel) for hard register N,
//   "$V" or "V" for a constant, "(ADDRESS)" for memory, with the letter
//   first as "letter:" when one is given;
//   an insn (set (reg) (const_int N)) is N bytes long, an asm statement 8
//   per statement, every other insn 1; a jump is 2 bytes while its target
//   lies within -128..127 of its reference address, else 5.
#include <cstdio>

#include "output/final.h"
#include "rtl/rtl.h"
#include "target-i386/i386-output.h"
#include "tests/unit/output/standins.h"

int standin_jumps_vary = 1;

void print_operand_address(FILE *stream, rtx address) {
  std::fputs("(", stream);
  print_operand(stream, address, 0);
  std::fputs(")", stream);
}

void print_operand(FILE *stream, rtx x, int letter) {
  bool intel = assembler_dialect_number == 1;
  if (letter) std::fprintf(stream, "%c:", letter);
  if (!x) return;
  switch (code_of(x)) {
    case REG:
      std::fprintf(stream, intel ? "r%d" : "%%r%d", reg_number(x));
      break;
    case CONST_INT:
      std::fprintf(stream, intel ? "%d" : "$%d", int_value(x));
      break;
    case MEM:
      print_operand_address(stream, mem_address(x));
      break;
    default:
      print_address_constant(stream, x);
  }
}

void ix86_output_addr_vec_elt(FILE *stream, int label_number) { std::fprintf(stream, "\t.long\tL%d\n", label_number); }
void ix86_output_addr_diff_elt(FILE *stream, int label_number, int base) {
  std::fprintf(stream, "\t.long\tL%d-L%d\n", label_number, base);
}

namespace {

int jump_length(rtx jump) {
  rtx target = jump_label(jump);
  int distance = (target ? insn_address(target) : 0) - branch_reference_address(jump);
  return distance >= -128 && distance <= 127 ? 2 : 5;
}

}  // namespace

int insn_default_length(rtx insn) {
  if (code_of(insn) == JUMP_INSN) return 2;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == ASM_INPUT || code_of(pattern) == ASM_OPERANDS) return 8;
  if (code_of(pattern) == SET && code_of(set_src(pattern)) == CONST_INT) return int_value(set_src(pattern));
  return 1;
}

int insn_variable_length_p(rtx insn) { return code_of(insn) == JUMP_INSN && standin_jumps_vary; }
int insn_current_length(rtx insn) { return code_of(insn) == JUMP_INSN ? jump_length(insn) : insn_default_length(insn); }
