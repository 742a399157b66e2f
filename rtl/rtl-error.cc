// Messages about single insns: errors placed at an asm statement's source
// line, and the fatal report of an insn that cannot be recognised.
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "rtl/rtl.h"

// The asm_operands of an asm pattern, or null.
static rtx asm_operands_of(rtx body) {
  if (code_of(body) == PARALLEL && rtx_vec(body, 0) && rtvec_len(rtx_vec(body, 0)) > 0)
    body = rtvec_elt(rtx_vec(body, 0), 0);
  if (code_of(body) == SET) body = set_src(body);
  return code_of(body) == ASM_OPERANDS ? body : nullptr;
}

void asm_insn_location(rtx insn, const char **file, int *line) {
  rtx asmop = insn_p(insn) ? asm_operands_of(insn_pattern(insn)) : nullptr;
  if (asmop) {
    *file = asm_source_file(asmop);
    *line = asm_source_line(asmop);
  } else {
    *file = current_input_name;
    *line = current_line;
  }
}

void diagnose_at_asm_insn(rtx insn, const char *format, va_list args, bool as_warning) {
  const char *file;
  int line;
  asm_insn_location(insn, &file, &line);
  va_list copy;
  va_copy(copy, args);
  diag_report_at_line(file, line, as_warning, format, &copy);
  va_end(copy);
}

void error_at_asm_insn(rtx insn, const char *format, ...) {
  va_list args;
  va_start(args, format);
  diagnose_at_asm_insn(insn, format, args, false);
  va_end(args);
}

void fatal_insn_dump(const char *message, rtx insn, const char *file, int line, const char *function) {
  diag_error("%s", message);
  // The failure is the compiler's, not the user's.
  global_diag_buffer->state.error_count--;
  print_rtx_to_stderr(insn);
  report_internal_abort(file, line, function);
}

void fatal_bad_insn(rtx insn, const char *file, int line, const char *function) {
  fatal_insn_dump(insn_icode(insn) < 0 ? "unrecognizable insn:" : "insn does not satisfy its constraints:", insn,
                  file, line, function);
}
