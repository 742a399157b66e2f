// The final pass: function output and insn scanning, output templates and
// operand printing, insn lengths and branch shortening.
//
// Not built yet: the scan of a function's insns, the templates, lengths and
// branch shortening write and compute nothing.

#include "output/final.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "output/varasm.h"
#include "rtl/rtl.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"
#include "target-i386/i386-hooks.h"
#include "target-i386/i386.h"

namespace {

[[noreturn]] void final_abort(int line, const char *function) { report_internal_abort("final.c", line, function); }

}  // namespace

int asm_text_mode;
int assembler_dialect_number;
int insn_counter;
int last_linenum;
const char *last_filename;
int high_block_linenum;
int high_function_linenum;
int block_depth;
rtx final_sequence;
rtx current_output_insn;
rtx name_comment_insn;
rtx this_is_asm_operands;
int asm_operand_count;
int new_block_flag;
rtx last_ignored_compare;

void final_unit_init(const char *) {}
void final_unit_end(const char *) {}
void final_function_start(rtx, FILE *, int) {}
void final_output_insns(rtx, FILE *, int, int) {}
rtx final_scan_insn(rtx, FILE *, int, int, int) { return nullptr; }
void final_function_end() {}
void note_source_line(rtx) {}
void output_profiler_call(FILE *) {}
void output_vtable_entry(rtx, int) {}
int jump_table_alignment(rtx) { return 0; }
int function_is_leaf() { return 1; }

const char *get_insn_template(int, rtx) { return ""; }
void output_insn_template(const char *, rtx *) {}
void output_operand(rtx, int) {}
void output_address_operand(rtx) {}
void resolve_subreg_operands(rtx) {}
rtx alter_subreg(rtx *location) { return *location; }
rtx resolve_subregs_in_address(rtx *location) { return *location; }
void output_insn_name_comment() {}
void output_operand_comments(rtx *, const int *, int) {}
tree memory_expression_of_operand(rtx, int *addressed) {
  *addressed = 0;
  return nullptr;
}

label_align_entry *label_align_table;
int first_label_in_table;
int label_limit_in_table;
int *insn_lengths;
int insn_lengths_limit;
virtual_array *insn_addresses;
int *insn_shuid;
int insn_current_address;
int insn_last_address;
int insn_current_align;

int insn_address(rtx) { return -1; }
void compute_label_alignments() {}
void shorten_branches(rtx) {}
int get_attr_length(rtx) { return 0; }
int asm_statement_count(rtx) { return 1; }
int branch_reference_address(rtx) { return 0; }
int alignment_slack(rtx, rtx, int, int) { return 0; }
int final_forward_branch_p(rtx) { return 0; }
void free_insn_length_tables() {}

// ---------------------------------------------------------------------
// Inline assembler text.

void enter_asm_text_mode() {
  if (asm_text_mode) return;
  std::fputs("/APP\n", asm_output);
  asm_text_mode = 1;
}

void leave_asm_text_mode() {
  if (!asm_text_mode) return;
  std::fputs("/NO_APP\n", asm_output);
  asm_text_mode = 0;
}

// ---------------------------------------------------------------------
// Labels, address constants and operand errors.

void output_operand_error(const char *format, ...) {
  const char *prefix = this_is_asm_operands ? "invalid `asm': " : "output_operand: ";
  va_list args;
  va_start(args, format);
  char *text = xvasprintf(format, args);
  va_end(args);
  char *message = concat(prefix, text, nullptr);
  std::free(text);
  if (!this_is_asm_operands) diag_internal_error("%s", message);
  error_at_asm_insn(this_is_asm_operands, "%s", message);
  std::free(message);
}

namespace {

void output_internal_label(FILE *stream, const char *prefix, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "*%s%d", prefix, number);
  output_symbol_name(stream, name);
}

}  // namespace

void output_label_operand(rtx x) {
  if (code_of(x) == LABEL_REF) x = label_ref_label(x);
  if (code_of(x) == CODE_LABEL || (code_of(x) == NOTE && note_line(x) == NOTE_INSN_DELETED_LABEL))
    output_internal_label(asm_output, "L", label_number(x));
  else
    output_operand_error("`%%l' operand isn't a label");
}

void print_address_constant(FILE *stream, rtx x) {
  switch (code_of(x)) {
    case PC:
      std::fputs(".", stream);
      break;
    case SYMBOL_REF:
      output_symbol_name(stream, symbol_name(x));
      break;
    case LABEL_REF:
    case CODE_LABEL: {
      rtx label = code_of(x) == LABEL_REF ? label_ref_label(x) : x;
      output_internal_label(stream, "L", label_number(label));
      break;
    }
    case CONST_INT:
      std::fprintf(stream, "%d", int_value(x));
      break;
    case CONST_DOUBLE:
      if (mode_of(x) != VOID) {
        output_operand_error("floating constant misused");
      } else if (const_double_high(x) != 0) {
        std::fprintf(stream, "0x%x%08x", uint32_t(const_double_high(x)), uint32_t(const_double_low(x)));
      } else if (const_double_low(x) < 0) {
        std::fprintf(stream, "0x%x", uint32_t(const_double_low(x)));
      } else {
        std::fprintf(stream, "%d", const_double_low(x));
      }
      break;
    case CONST:
    case SUBREG:
    case SIGN_EXTEND:
    case ZERO_EXTEND:
      print_address_constant(stream, rtx_op(x, 0));
      break;
    case PLUS: {
      rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
      // Integer constants go last.
      if (code_of(a) == CONST_INT) {
        print_address_constant(stream, b);
        if (int_value(a) >= 0) std::fputs("+", stream);
        print_address_constant(stream, a);
      } else {
        print_address_constant(stream, a);
        if (code_of(b) != CONST_INT || int_value(b) >= 0) std::fputs("+", stream);
        print_address_constant(stream, b);
      }
      break;
    }
    case MINUS: {
      x = simplify_constant_subtraction(x);
      if (code_of(x) == CONST_INT) {
        print_address_constant(stream, x);
        break;
      }
      print_address_constant(stream, rtx_op(x, 0));
      std::fputs("-", stream);
      rtx b = rtx_op(x, 1);
      bool bare = (code_of(b) == CONST_INT && int_value(b) >= 0) || code_of(b) == PC || code_of(b) == SYMBOL_REF;
      if (!bare) std::fputs(target_hooks.open_paren, stream);
      print_address_constant(stream, b);
      if (!bare) std::fputs(target_hooks.close_paren, stream);
      break;
    }
    default:
      output_operand_error("invalid expression as operand");
  }
}

namespace {

// Writes "repe" for "repz" and "repne" for "repnz" at the start of an
// instruction; answers the text after what it replaced.
const char *fix_up_opcode(FILE *stream, const char *p) {
  if (std::strncmp(p, "repnz", 5) == 0) {
    std::fputs("repne", stream);
    return p + 5;
  }
  if (std::strncmp(p, "repz", 4) == 0) {
    std::fputs("repe", stream);
    return p + 4;
  }
  return p;
}

// Skips the alternatives before the dialect's own in "{a|b|c}", from just
// after the "{".
const char *skip_to_dialect_alternative(const char *p) {
  for (int i = 0; i < assembler_dialect_number; i++) {
    while (*p && *p != '|' && *p != '}') p++;
    if (*p == '|') p++;
  }
  return p;
}

}  // namespace

void asm_fprintf(FILE *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const char *p = format;
  while (char c = *p++) {
    switch (c) {
      case '{':
        p = skip_to_dialect_alternative(p);
        if (*p == '|') p++;
        break;
      case '|':
        while (*p && *p != '}') p++;
        if (*p) p++;
        break;
      case '}':
        break;
      case '%': {
        char spec[32] = "%";
        size_t n = 1;
        while ((ISDIGIT(*p) || *p == '.') && n < sizeof spec - 3) spec[n++] = *p++;
        // The specification with its conversion letters.
        auto with = [&](char letter) -> const char * {
          spec[n++] = letter;
          spec[n] = 0;
          return spec;
        };
        char code = *p++;
        switch (code) {
          case '%':
            std::fputc('%', stream);
            break;
          case 'd':
          case 'i':
          case 'o':
          case 'u':
          case 'x':
          case 'X':
            std::fprintf(stream, with(code), va_arg(args, int));
            break;
          case 'p':
            std::fprintf(stream, with(code), va_arg(args, void *));
            break;
          case 's':
            std::fprintf(stream, with(code), va_arg(args, const char *));
            break;
          case 'e':
          case 'f':
          case 'g':
            std::fprintf(stream, with(code), va_arg(args, double));
            break;
          case 'l':
            with('l');
            std::fprintf(stream, with(*p++), va_arg(args, long));
            break;
          case 'w':
            std::fprintf(stream, with(*p++), va_arg(args, int));
            break;
          case 'I':
          case 'L':
          case 'R':
            break;
          case 'U':
            std::fputs(user_label_prefix, stream);
            break;
          case 'O':
            p = fix_up_opcode(stream, p);
            break;
          default:
            final_abort(2100, "asm_fprintf");
        }
        break;
      }
      default:
        std::fputc(c, stream);
    }
  }
  va_end(args);
}
