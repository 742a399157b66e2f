// Diagnostics of the compiler: errors, warnings, pedantic warnings,
// not-implemented ("sorry") messages, fatal and internal errors, all
// through one diagnostic context that counts them, prefixes them with the
// source position, optionally wraps long lines and refuses to be
// re-entered.
#ifndef QUELM_CORE_DIAGNOSTIC_H
#define QUELM_CORE_DIAGNOSTIC_H

#include <cstdarg>
#include <cstdio>

#include "core/coretypes.h"
#include "support/obstack.h"

struct diag_buffer;

// A decoder of format directives that the buffer does not know itself
// (installed by the front end).  On entry buffer->cursor points at the
// directive letter; it returns non-zero when it handled the directive.
using diag_format_decoder = int (*)(diag_buffer *buffer);

// Rules for writing the position prefix on the lines of one message.
enum { DIAG_PREFIX_ONCE = 0, DIAG_PREFIX_NEVER = 1, DIAG_PREFIX_EVERY_LINE = 2 };

// The part of a buffer that nested output saves and restores as a block.
struct diag_buffer_state {
  char *prefix;                 // written before the message text, or null
  int wrap_width;               // effective line width
  int max_line_length;          // -fmessage-length=; 0: no wrapping
  int indent;                   // spaces written instead of the prefix
  unsigned char prefix_written; // the prefix has been written for this message
  unsigned char needs_newline;  // a function name was announced without newline
  int prefixing_rule;           // DIAG_PREFIX_*
  const char *cursor;           // position in the format being expanded
  va_list *args;                // the arguments of the message
  int sorry_count;
  int error_count;
  int warning_count;
};

struct diag_buffer {
  diag_buffer_state state;
  FILE *stream;                 // the error stream
  obstack text;                 // the formatted text is built here
  bool text_started;            // text has been initialised
  int line_length;              // characters on the current output line
  char digit_buffer[128];       // numbers are formatted here
  diag_format_decoder format_decoder;
};

struct diag_context;
using diag_hook = void (*)(diag_context *context);

struct diag_context {
  diag_buffer buffer;
  const char *message;          // the format of the message being reported
  va_list *args;
  const char *file;             // null: no position
  int line;
  int is_warning;
  diag_hook begin_hook;
  diag_hook end_hook;
};

// The one global context; both pointers designate it.
extern diag_context *global_diag_context;
extern diag_buffer *global_diag_buffer;

// Called before the message of every counted error or warning, with the
// current file name: writes "In function `%s':" or "At top level:" when the
// current function changed since the last time.
extern void (*print_function_context_hook)(diag_context *context, const char *file);

// Zeroes the global context and sets it up: error stream, prefix rule
// "once", no wrapping, default begin and end hooks.
void diag_initialize_global_context();

// Sets the maximum line length (-fmessage-length=) and the prefixing rule
// (-fdiagnostics-show-location=) of the global buffer.
void diag_set_max_line_length(int length);
void diag_set_prefixing_rule(int rule);

// Counts of the global context.
int diag_error_count();
int diag_warning_count();
int diag_sorry_count();

// Messages at the current position (current_input_name, current_line).
void diag_error(const char *format, ...);
void diag_warning(const char *format, ...);
void diag_pedwarn(const char *format, ...);
void diag_sorry(const char *format, ...);
[[noreturn]] void diag_fatal(const char *format, ...);
[[noreturn]] void diag_internal_error(const char *format, ...);
// Internal errors reported so far (also those reported after errors, and a
// re-entry of the reporting routines): the process ends with status 1 as
// for errors, and the fuzzing harness tells the two apart by this count.
extern int internal_errors_reported;
// "PROGRAM: SYSTEM ERROR TEXT: message" with the text of errno as it is on
// entry: call it right after the failing call.
[[noreturn]] void diag_fatal_io(const char *format, ...);

// Messages at a given position.
void diag_error_at_line(const char *file, int line, const char *format, ...);
void diag_warning_at_line(const char *file, int line, const char *format, ...);
void diag_pedwarn_at_line(const char *file, int line, const char *format, ...);

// A message at a given position whose arguments are already in a list: a
// warning when `is_warning` is set, else an error.
void diag_report_at_line(const char *file, int line, bool is_warning, const char *format, va_list *args);

// Messages at a declaration; the first "%s" of the format is the
// declaration's printable name.
void diag_error_for_decl(tree decl, const char *format, ...);
void diag_warning_for_decl(tree decl, const char *format, ...);
void diag_pedwarn_for_decl(tree decl, const char *format, ...);

// The consistency-check reporter of every source file: "Internal compiler
// error in FUNCTION, at FILE:LINE".  Never returns.
[[noreturn]] void report_internal_abort(const char *file, int line, const char *function);

// " NAME" of a function being compiled on the error stream (unless
// -quiet), without newline.
void announce_function_name(tree decl);

// Warns about a use of a declaration or type marked deprecated.
void warn_if_deprecated(tree node);

// A plain formatted write.
void print_notice(FILE *stream, const char *format, ...);

// Formats into the global buffer without prefix or wrapping and writes the
// text to its stream without a newline.
void write_verbatim(const char *format, ...);

// Adds text to the message being built (for the format decoders of front
// ends), wrapping it like the rest of the message.
void diag_add_string(diag_buffer *buffer, const char *text);

// The text shown as the location of the bug-report instructions.
extern const char *const diag_bug_report_url;

#endif
