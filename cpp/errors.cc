// Preprocessor diagnostics: one gate decides by level and options whether
// a message is shown, counts errors, and writes the position prefix and the
// include trail to the error stream.
#include <cstdarg>

#include "cpp/internal.h"
#include "support/errnames.h"

// Holds the error number that pp_error_from_errno and pp_notice_from_errno turn into text. It is
// separate from the C library's errno, so it must be set before either of them is called.
int pp_errno;

const char *pp_progname = "preprocessor";

void pp_set_program_name(const char *name) { pp_progname = name; }

// The count stops at pp_error_limit, so it cannot climb past the value that gate stores for a
// fatal or internal error.
static void count_error(pp_reader *r) {
  if (r->errors < pp_error_limit) r->errors++;
}

// Applies the gate to a message of the level; returns whether it is shown
// and, when shown, whether it stays a warning.
static bool gate(pp_reader *r, int level, bool *is_warning) {
  *is_warning = false;
  // These two levels ignore the inhibit options and jump the count straight to the limit, whatever
  // it was before.
  if (level == DL_ICE || level == DL_FATAL) {
    r->errors = pp_error_limit;
    return true;
  }
  if (level == DL_WARNING || level == DL_WARNING_SYSHDR || level == DL_PEDWARN) {
    // DL_WARNING_SYSHDR skips this test, which is how a warning can be shown even while a system
    // header is being read.
    if (level != DL_WARNING_SYSHDR && pp_in_system_header(r) && !r->opts.warn_system_headers)
      return false;
    // A warning promoted to an error falls through to the error path below: inhibit_warnings is
    // not consulted, the message is counted, and *is_warning stays false, so the "warning: "
    // prefix is left out.
    if (!(r->opts.warnings_are_errors || (level == DL_PEDWARN && r->opts.pedantic_errors))) {
      if (r->opts.inhibit_warnings) return false;
      *is_warning = true;
      return true;
    }
  }
  if (r->opts.inhibit_errors) return false;
  count_error(r);
  return true;
}

// Writes just the prefix. On true the caller must add the message text and the newline, as
// vdiagnostic does; on false nothing has been written.
bool pp_begin_diagnostic(pp_reader *r, int level, uint32_t line, unsigned int col) {
  bool is_warning;
  if (!gate(r, level, &is_warning)) return false;
  if (level == DL_ICE) fputs("internal error: ", stderr);
  // Without a buffer or any line map there is no position to look up, so the program name takes
  // its place.
  if (!r->buffer || !r->line_maps.used) {
    fprintf(stderr, "%s: ", pp_progname);
  } else {
    const line_map *map = line_map_lookup(&r->line_maps, line);
    line_map_print_includers(&r->line_maps, map);
    uint32_t sline = source_line(map, line);
    if (sline == 0)
      fprintf(stderr, "%s:", map->to_file);
    else if (r->opts.show_column)
      fprintf(stderr, "%s:%u:%u:", map->to_file, sline, col ? col : 1);
    else
      fprintf(stderr, "%s:%u:", map->to_file, sline);
    putc(' ', stderr);
  }
  if (is_warning) fputs("warning: ", stderr);
  return true;
}

static void vdiagnostic(pp_reader *r, int level, uint32_t line, unsigned int col,
                        const char *format, va_list args) {
  if (pp_begin_diagnostic(r, level, line, col)) {
    vfprintf(stderr, format, args);
    putc('\n', stderr);
  }
}

void pp_diagnostic(pp_reader *r, int level, uint32_t line, unsigned int col, const char *format,
                   ...) {
  va_list args;
  va_start(args, format);
  vdiagnostic(r, level, line, col, format, args);
  va_end(args);
}

// Defines a variadic function that reports at the reader's current position. The va_list is passed
// on to vdiagnostic, since a variadic function cannot forward its "..." directly.
#define PP_DIAGNOSTIC_AT_TOKEN(name, level)                   \
  void name(pp_reader *r, const char *format, ...) {          \
    uint32_t line;                                            \
    unsigned int col;                                         \
    pp_current_position(r, &line, &col);                      \
    va_list args;                                             \
    va_start(args, format);                                   \
    vdiagnostic(r, level, line, col, format, args);           \
    va_end(args);                                             \
  }
PP_DIAGNOSTIC_AT_TOKEN(pp_warning, DL_WARNING)
PP_DIAGNOSTIC_AT_TOKEN(pp_warning_syshdr, DL_WARNING_SYSHDR)
PP_DIAGNOSTIC_AT_TOKEN(pp_pedwarn, DL_PEDWARN)
PP_DIAGNOSTIC_AT_TOKEN(pp_error, DL_ERROR)
PP_DIAGNOSTIC_AT_TOKEN(pp_fatal, DL_FATAL)
PP_DIAGNOSTIC_AT_TOKEN(pp_ice, DL_ICE)
#undef PP_DIAGNOSTIC_AT_TOKEN

#define PP_DIAGNOSTIC_AT(name, level)                                                   \
  void name(pp_reader *r, uint32_t line, unsigned int col, const char *format, ...) { \
    va_list args;                                                                     \
    va_start(args, format);                                                           \
    vdiagnostic(r, level, line, col, format, args);                                   \
    va_end(args);                                                                     \
  }
PP_DIAGNOSTIC_AT(pp_warning_at, DL_WARNING)
PP_DIAGNOSTIC_AT(pp_pedwarn_at, DL_PEDWARN)
PP_DIAGNOSTIC_AT(pp_error_at, DL_ERROR)
#undef PP_DIAGNOSTIC_AT

void pp_error_from_errno(pp_reader *r, const char *name) {
  pp_error(r, "%s: %s", name, xstrerror(pp_errno));
}

void pp_notice_from_errno(pp_reader *r, const char *name) {
  // This path does not go through gate, so inhibit_errors is tested and the error counted here.
  // The line has no position prefix.
  if (r->opts.inhibit_errors) return;
  count_error(r);
  // An empty name is shown as "stdout".
  fprintf(stderr, "%s: %s\n", *name ? name : "stdout", xstrerror(pp_errno));
}

unsigned int pp_error_count(pp_reader *r) { return r->errors; }
