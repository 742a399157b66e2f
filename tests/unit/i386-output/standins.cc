// Stand-ins of services that the printer calls and that other components
// build: the final pass's constant printer, label and address writers,
// its operand-error reporter, and the address splitter.  Each follows its
// component's rules closely enough for the printer's tests.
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

namespace {
bool register_p(rtx x) { return code_of(x) == REG || code_of(x) == SUBREG; }
}  // namespace

int ix86_split_address_parts(rtx address, address_parts *parts) {
  rtx base = nullptr, index = nullptr, disp = nullptr, scale_rtx = nullptr;
  int result = 1;
  int32_t scale = 1;
  rtx_code c = code_of(address);
  if (register_p(address)) {
    base = address;
  } else if (c == PLUS) {
    rtx op0 = rtx_op(address, 0), op1 = rtx_op(address, 1);
    if (register_p(op0)) {
      if (register_p(op1)) index = op0, base = op1;
      else base = op0, disp = op1;
    } else if (code_of(op0) == MULT) {
      index = rtx_op(op0, 0), scale_rtx = rtx_op(op0, 1);
      if (register_p(op1)) base = op1;
      else disp = op1;
    } else if (code_of(op0) == PLUS) {
      rtx inner = rtx_op(op0, 0);
      if (code_of(inner) == MULT) index = rtx_op(inner, 0), scale_rtx = rtx_op(inner, 1);
      else index = inner;
      base = rtx_op(op0, 1), disp = op1;
    } else {
      return 0;
    }
  } else if (c == MULT) {
    index = rtx_op(address, 0), scale_rtx = rtx_op(address, 1);
  } else if (c == ASHIFT) {
    rtx n = rtx_op(address, 1);
    if (code_of(n) != CONST_INT || int_value(n) < 0 || int_value(n) > 3) return 0;
    index = rtx_op(address, 0), scale = 1 << int_value(n), result = -1;
  } else {
    disp = address;
  }
  if (scale_rtx) {
    if (code_of(scale_rtx) != CONST_INT) return 0;
    scale = int_value(scale_rtx);
  }
  if (base && index && scale == 1 && code_of(index) == REG &&
      (reg_number(index) == 16 || reg_number(index) == 20 || reg_number(index) == 7))
    std::swap(base, index);
  if (base && !disp && code_of(base) == REG &&
      (reg_number(base) == 6 || reg_number(base) == 16 || reg_number(base) == 20))
    disp = const_int_0;
  if (!base && index && scale == 2) base = index, scale = 1;
  if (!base && !disp && index && scale != 1) disp = const_int_0;
  *parts = {base, index, disp, scale};
  return result;
}
