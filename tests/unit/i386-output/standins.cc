// Stand-ins of the final pass's services that the printer calls: its
// constant printer, label, address and template writers, its
// operand-error reporter and its branch direction test.  Each follows the
// final pass's rules closely enough for these tests; templates and operand
// errors are collected as text for the tests to read.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/toplev.h"
#include "output/final.h"
#include "rtl/rtl.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386.h"

std::string standin_operand_errors;
std::string standin_templates;
int standin_forward_branch = 1;

void output_insn_template(const char *template_text, rtx *) {
  standin_templates += template_text;
  standin_templates += '\n';
}

void output_operand_error(const char *format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  standin_operand_errors += text;
  standin_operand_errors += '\n';
}

void print_address_constant(FILE *stream, rtx x) {
  switch (code_of(x)) {
    case CONST_INT:
      std::fprintf(stream, "%d", int_value(x));
      return;
    case SYMBOL_REF:
      std::fputs(symbol_name(x), stream);
      return;
    case LABEL_REF:
      std::fprintf(stream, "L%d", label_number(label_ref_label(x)));
      return;
    case CODE_LABEL:
      std::fprintf(stream, "L%d", label_number(x));
      return;
    case CONST:
      print_address_constant(stream, rtx_op(x, 0));
      return;
    case PLUS:
      print_address_constant(stream, rtx_op(x, 0));
      if (code_of(rtx_op(x, 1)) != CONST_INT || int_value(rtx_op(x, 1)) >= 0) std::fputc('+', stream);
      print_address_constant(stream, rtx_op(x, 1));
      return;
    default:
      std::fputs("<?>", stream);
      return;
  }
}

void output_label_operand(rtx x) { print_address_constant(asm_output, x); }
void output_address_operand(rtx x) { print_operand_address(asm_output, x); }
int final_forward_branch_p(rtx) { return standin_forward_branch; }

