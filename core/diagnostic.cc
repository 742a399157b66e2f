// Diagnostics: one global context formats, prefixes, wraps, counts and
// writes every message of the compiler.

#include "core/diagnostic.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/flags.h"
#include "core/toplev.h"
#include "support/errnames.h"
#include "tree/tree.h"
#include "support/xmalloc.h"

// Builds compiler messages in one shared text buffer and writes them to its stream. Most entry
// points pass their arguments to report, which guards against nesting, counts the message and lets
// write_message run the begin hook, expand the format, run the end hook and flush. The prefix,
// format cursor, wrap settings and counters sit in one state block that is copied before nested
// output and put back afterwards, so a counter must be raised before that copy is taken. Context
// setup zeroes the whole record, so option setters and hooks have to be applied after it.
const char *const diag_bug_report_url = "<URL:https://quelm.invalid/bugs.html>";

static diag_context global_context_record;
diag_context *global_diag_context = &global_context_record;
diag_buffer *global_diag_buffer = &global_context_record.buffer;

static void default_print_function_context(diag_context *context, const char *file);
// diag_initialize_global_context puts the default back, so a replacement has to be installed after
// that call.
void (*print_function_context_hook)(diag_context *, const char *) = default_print_function_context;

// Depth of reporting; a report that starts while another runs is the
// re-entry failure.
static int diag_nesting;
// "warnings being treated as errors" has been written.
static bool werror_notice_written;
// srcloc_ticks at the last include trail.
static int last_trail_ticks;
// The function named by the last "In function" line or announcement.
static tree last_function_named;

static bool decl_in_system_header_p(tree decl) { return as_decl(decl)->in_system_header_flag; }
static const char *decl_plain_name(tree decl) {
  return decl_name(decl) ? identifier_text(decl_name(decl)) : "";
}
static bool function_is_method_p(tree fn) { return fn->type && fn->type->code == METHOD_TYPE; }

// ---------------------------------------------------------------------
// The buffer.

static void buffer_init(diag_buffer *b) {
  // Runs obstack_init at most once per buffer, since a second call would lose the chunks the
  // obstack already owns.
  if (!b->text_started) {
    obstack_init(&b->text);
    b->text_started = true;
  }
}

// The prefix takes up room on each line under the every-line rule, so a narrow limit is widened
// when fewer than 32 columns would remain. With a limit of 60, a 40-character prefix leaves 20 and
// the width becomes 92, while a 20-character prefix leaves 40 and the width stays 60.
static void set_wrap_width(diag_buffer *b) {
  diag_buffer_state &s = b->state;
  s.wrap_width = s.max_line_length;
  if (s.max_line_length > 0 && s.prefixing_rule == DIAG_PREFIX_EVERY_LINE) {
    int prefix_length = s.prefix ? static_cast<int>(std::strlen(s.prefix)) : 0;
    if (s.max_line_length - prefix_length < 32) s.wrap_width = s.max_line_length + 32;
  }
}

// Stores the pointer without copying it and never frees the old one; whoever built the prefix must
// free it. The pointer goes in first because set_wrap_width measures it. Clearing indent and
// prefix_written makes the next line count as the first of a new message.
static void set_prefix(diag_buffer *b, char *prefix) {
  b->state.prefix = prefix;
  set_wrap_width(b);
  b->state.indent = 0;
  b->state.prefix_written = 0;
}

void diag_set_max_line_length(int length) {
  global_diag_buffer->state.max_line_length = length;
  set_wrap_width(global_diag_buffer);
}

void diag_set_prefixing_rule(int rule) {
  global_diag_buffer->state.prefixing_rule = rule;
  set_wrap_width(global_diag_buffer);
}

static bool wrapping_p(const diag_buffer *b) { return b->state.max_line_length > 0; }
// Can be zero or negative, because a long word or prefix may run past the width; callers therefore
// test with <= or >= and not for equality.
static int space_left(const diag_buffer *b) { return b->state.wrap_width - b->line_length; }

static void append_raw(diag_buffer *b, const char *text, size_t length) {
  obstack_grow(&b->text, text, length);
  b->line_length += static_cast<int>(length);
}

static void add_newline(diag_buffer *b) {
  obstack_1grow(&b->text, '\n');
  b->line_length = 0;
}

// The prefix at the start of a line, by the prefixing rule.
static void emit_prefix(diag_buffer *b) {
  // Under the "once" rule the first line gets the prefix and raises indent to 3, so later lines of
  // the same message start with three spaces. Both go through append_raw and so use up line width.
  // The "never" rule falls to the default case and writes nothing.
  diag_buffer_state &s = b->state;
  if (!s.prefix) return;
  switch (s.prefixing_rule) {
  case DIAG_PREFIX_ONCE:
    if (s.prefix_written) {
      for (int i = 0; i < s.indent; i++) append_raw(b, " ", 1);
      return;
    }
    s.indent += 3;
    [[fallthrough]];
  case DIAG_PREFIX_EVERY_LINE:
    append_raw(b, s.prefix, std::strlen(s.prefix));
    s.prefix_written = 1;
    return;
  default:
    return;
  }
}

// Appends a piece of text that holds no line break of its own.
static void append_word(diag_buffer *b, const char *start, const char *end) {
  // An empty piece must return before the line-start test, or it would write a prefix with no text
  // behind it.
  if (start == end) return;
  // A zero line_length is the sign of a fresh line. When wrapping, leading blanks are dropped
  // there so that continuation text lines up behind the prefix or indent.
  if (b->line_length == 0) {
    emit_prefix(b);
    if (wrapping_p(b))
      while (start != end && *start == ' ') ++start;
  }
  append_raw(b, start, end - start);
}

// Adds text word by word, breaking lines when wrapping is on.
static void add_text(diag_buffer *b, const char *start, const char *end) {
  if (!wrapping_p(b)) {
    append_word(b, start, end);
    return;
  }
  // Each round handles one word, then at most one blank and one line break. A word that would fill
  // the line exactly also moves down: with width 20 and 14 characters written, 6 are left, so a
  // 5-character word stays and a 6-character word starts a new line.
  while (start != end) {
    const char *p = start;
    while (p != end && *p != ' ' && *p != '\n') ++p;
    if (p - start >= space_left(b)) add_newline(b);
    append_word(b, start, p);
    start = p;
    if (start != end && *start == ' ') {
      // On a full line the line break takes the place of the blank, so no line ends in a blank
      // that exceeds the width.
      if (space_left(b) <= 0) {
        add_newline(b);
      } else {
        obstack_1grow(&b->text, ' ');
        b->line_length++;
      }
      ++start;
    }
    if (start != end && *start == '\n') {
      add_newline(b);
      ++start;
    }
  }
}

// Null text adds nothing, so a null argument for "%s" prints as empty.
void diag_add_string(diag_buffer *b, const char *text) {
  if (text) add_text(b, text, text + std::strlen(text));
}

static void add_character(diag_buffer *b, char c) {
  if (wrapping_p(b) && space_left(b) <= 0) add_newline(b);
  if (b->line_length == 0) emit_prefix(b);
  obstack_1grow(&b->text, c);
  b->line_length++;
}

// Writes the text built so far to the stream and empties it.
static void flush_text(diag_buffer *b) {
  // The size has to be read while the object is still growing, since obstack_finish closes it.
  // Freeing the finished object then empties the buffer but keeps the obstack usable for the next
  // message.
  size_t length = obstack_object_size(&b->text);
  if (length) std::fwrite(obstack_base(&b->text), 1, length, b->stream);
  obstack_free(&b->text, obstack_finish(&b->text));
  b->line_length = 0;
  std::fflush(b->stream);
}

// ---------------------------------------------------------------------
// Formatting.

template <typename T>
static void add_number(diag_buffer *b, const char *form, T value) {
  // snprintf cuts the number to the digit buffer, and the result goes through diag_add_string so
  // that numbers wrap like words.
  std::snprintf(b->digit_buffer, sizeof b->digit_buffer, form, value);
  diag_add_string(b, b->digit_buffer);
}

// Expands the format at the buffer's cursor with its arguments.
static void output_format(diag_buffer *b) {
  // The cursor and argument list live in the shared state, not in locals, so that a front end's
  // decoder can read further directive letters and take its own arguments. A decoder must leave
  // the cursor on the last character it used, because the loop steps past it.
  diag_buffer_state &s = b->state;
  for (; *s.cursor; ++s.cursor) {
    if (*s.cursor != '%') {
      const char *p = s.cursor;
      while (*p && *p != '%') ++p;
      add_text(b, s.cursor, p);
      // Stepping back by one lets the loop increment land on the '%' or on the terminator.
      s.cursor = p - 1;
      continue;
    }
    ++s.cursor;
    bool long_arg = false;
    // A single 'l' is recognised, and it matters only to the integer directives; it must match the
    // argument's real type, as va_arg reads by that type.
    if (*s.cursor == 'l') {
      long_arg = true;
      ++s.cursor;
    }
    switch (*s.cursor) {
    case '%':
      add_character(b, '%');
      break;
    case 'c':
      add_character(b, static_cast<char>(va_arg(*s.args, int)));
      break;
    case 'd':
    case 'i':
      if (long_arg) add_number(b, "%ld", va_arg(*s.args, long));
      else add_number(b, "%d", va_arg(*s.args, int));
      break;
    case 'o':
      if (long_arg) add_number(b, "%lo", va_arg(*s.args, unsigned long));
      else add_number(b, "%o", va_arg(*s.args, unsigned));
      break;
    case 'u':
      if (long_arg) add_number(b, "%lu", va_arg(*s.args, unsigned long));
      else add_number(b, "%u", va_arg(*s.args, unsigned));
      break;
    case 'x':
      if (long_arg) add_number(b, "%lx", va_arg(*s.args, unsigned long));
      else add_number(b, "%x", va_arg(*s.args, unsigned));
      break;
    case 's':
      diag_add_string(b, va_arg(*s.args, const char *));
      break;
    // The only precision form accepted is "%.*s", which takes an int count and then the string. A
    // count of zero or less, or a null string, prints nothing.
    case '.': {
      ++s.cursor;
      if (*s.cursor != '*') report_internal_abort("diagnostic.c", 725, "output_format");
      ++s.cursor;
      if (*s.cursor != 's') report_internal_abort("diagnostic.c", 723, "output_format");
      int n = va_arg(*s.args, int);
      const char *text = va_arg(*s.args, const char *);
      // Never read past the string's end, whatever the count says.
      if (text && n > 0) add_text(b, text, text + strnlen(text, static_cast<size_t>(n)));
      break;
    }
    default:
      // The installed decoder gets the first chance at an unknown letter. If there is none or it
      // returns zero, the abort starts a second report, which inside a running message ends in
      // report_reentry.
      if (!b->format_decoder || !b->format_decoder(b))
        report_internal_abort("diagnostic.c", 737, "output_format");
      break;
    }
    // Stops on the terminator, which the loop increment would otherwise step over.
    if (!*s.cursor) break;
  }
}

// Formats for a declaration: the first "%s" is the declaration's name.
static void format_with_decl(diag_buffer *b, tree decl) {
  diag_buffer_state &s = b->state;
  // Finds the first directive that is not "%%". For "size of `%s' is %d" the text "size of `" is
  // expanded first, the declaration's name follows, and the rest is expanded with the caller's
  // first argument going to "%d".
  const char *p = s.cursor;
  for (; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    break;
  }
  // Text up to the directive, with "%%" kept for output_format.
  const char *start = s.cursor;
  if (*p && p[1] != 's') report_internal_abort("diagnostic.c", 858, "format_with_decl");
  {
    // Expand the leading text (it holds no directive but "%%").
    size_t length = p - start;
    // output_format runs to a terminator, so the leading text needs a terminated copy of its own.
    // It holds no directive that takes an argument, so the argument list is still at its start
    // afterwards.
    char *lead = xstrndup(start, length);
    const char *saved = s.cursor;
    s.cursor = lead;
    output_format(b);
    s.cursor = saved;
    std::free(lead);
  }
  // A format without a directive is complete here, and the declaration's name is not printed.
  if (!*p) {
    s.cursor = p;
    return;
  }
  if (decl_name(decl)) diag_add_string(b, decl_printable_name(decl, 2));
  else diag_add_string(b, "((anonymous))");
  s.cursor = p + 2;
  output_format(b);
}

// ---------------------------------------------------------------------
// Reporting.

int internal_errors_reported;

[[noreturn]] static void report_reentry() {
  diag_buffer *b = global_diag_buffer;
  internal_errors_reported++;
  // The outer report left the nesting at 1 and the nested one made it 2, so the half-built message
  // is still written out. At any deeper level the buffer is left alone, which keeps a failure
  // during that flush from repeating it.
  if (diag_nesting <= 2) flush_text(b);
  std::fputs("Internal compiler error: Error reporting routines re-entered.\n", b->stream);
  std::fprintf(b->stream,
               "Please submit a full bug report,\nwith preprocessed source if appropriate.\n"
               "See %s for instructions.\n",
               diag_bug_report_url);
  std::fflush(b->stream);
  std::exit(1);
}

// A message reported before the driver set up the context (a library
// used on its own, a unit test) still reaches the error stream.
static void ensure_context() {
  if (!global_diag_buffer->stream) diag_initialize_global_context();
}

static void begin_report() {
  // Must come before the nesting count is raised, because initialising the context sets that count
  // back to 0.
  ensure_context();
  if (diag_nesting++ > 0) report_reentry();
}

static void end_report() { diag_nesting--; }

// Whether a message of this kind is printed; counts it.
static bool count_diagnostic(bool is_warning) {
  diag_buffer_state &s = global_diag_buffer->state;
  // Errors are printed whatever the warning options say; the suppression tests below apply to
  // warnings alone.
  if (!is_warning) {
    s.error_count++;
    return true;
  }
  if (no_warnings || (in_system_header && !warn_system_headers)) return false;
  // A warning counted as an error still prints with "warning: ", since the caller's is_warning is
  // not changed. The notice goes out before the message itself, while the buffer is still empty.
  if (warn_error) {
    if (!werror_notice_written) {
      werror_notice_written = true;
      write_verbatim("%s: warnings being treated as errors\n", program_name);
    }
    s.error_count++;
  } else {
    s.warning_count++;
  }
  return true;
}

static char *build_prefix(const char *file, int line, bool is_warning) {
  if (file) return is_warning ? xasprintf("%s:%d: warning: ", file, line) : xasprintf("%s:%d: ", file, line);
  return is_warning ? xasprintf("%s: warning: ", program_name) : xasprintf("%s: ", program_name);
}

// The include trail and the function line before a message.
static void report_context(diag_context *context) {
  diag_buffer *b = &context->buffer;
  if (b->state.needs_newline) {
    std::fputc('\n', b->stream);
    b->state.needs_newline = 0;
  }
  // Prints the chain of including files only when there is one and srcloc_ticks has changed since
  // the last trail, so repeated messages from one place do not repeat it. The text goes straight
  // to the stream, ahead of the message still to be built.
  if (srcloc_stack && srcloc_stack->next && srcloc_ticks != last_trail_ticks) {
    last_trail_ticks = srcloc_ticks;
    bool first = true;
    for (srcloc_entry *e = srcloc_stack->next; e; e = e->next) {
      std::fprintf(b->stream, first ? "In file included from %s:%d" : ",\n                 from %s:%d",
                   e->file, e->line);
      first = false;
    }
    std::fputs(":\n", b->stream);
  }
  print_function_context_hook(context, current_input_name);
}

static void default_print_function_context(diag_context *context, const char *file) {
  // Both sides start out null, so "At top level:" appears only after some function has been named.
  if (current_function_tree == last_function_named) return;
  diag_buffer *b = &context->buffer;
  // This line needs a prefix of its own, so the state is set aside and the line is flushed before
  // the message's text begins. The state goes back before the prefix is freed, which keeps a
  // dangling pointer out of it.
  diag_buffer_state saved = b->state;
  char *prefix = file ? xasprintf("%s: ", file) : nullptr;
  set_prefix(b, prefix);
  if (current_function_tree) {
    const char *form = function_is_method_p(current_function_tree) ? "In member function `%s':"
                                                                   : "In function `%s':";
    const char *name = decl_printable_name(current_function_tree, 2);
    // Formatted outside output_format because the cursor and arguments in the state already belong
    // to the pending message.
    char *line = xasprintf(form, name);
    diag_add_string(b, line);
    std::free(line);
  } else {
    diag_add_string(b, "At top level:");
  }
  add_newline(b);
  last_function_named = current_function_tree;
  flush_text(b);
  b->state = saved;
  std::free(prefix);
}

static void default_begin_hook(diag_context *context) {
  report_context(context);
  // Set after the context lines, so that this prefix starts unused when the message text begins.
  set_prefix(&context->buffer, build_prefix(context->file, context->line, context->is_warning));
}

static void default_end_hook(diag_context *context) {
  std::free(context->buffer.state.prefix);
  context->buffer.state.prefix = nullptr;
}

// Formats and writes one counted message of the global context.
static void write_message(const char *file, int line, bool is_warning, const char *format,
                          va_list *args, tree decl) {
  diag_context *c = global_diag_context;
  diag_buffer *b = &c->buffer;
  // The copy already holds the new count, because callers count first; a count raised between here
  // and the restore would be lost.
  diag_buffer_state saved = b->state;
  c->message = format;
  c->args = args;
  // The begin hook reads the position and kind from the context, so these fields must be filled
  // before it runs.
  c->file = file;
  c->line = line;
  c->is_warning = is_warning;
  b->state.cursor = format;
  b->state.args = args;
  c->begin_hook(c);
  if (decl) format_with_decl(b, decl);
  else output_format(b);
  c->end_hook(c);
  add_newline(b);
  flush_text(b);
  b->state = saved;
}

static void report(const char *file, int line, bool is_warning, const char *format, va_list *args,
                   tree decl = nullptr) {
  // A suppressed warning also passes through begin_report and end_report, so the nesting count
  // stays balanced on either path.
  begin_report();
  if (count_diagnostic(is_warning)) write_message(file, line, is_warning, format, args, decl);
  end_report();
}

// A pedantic warning that counts as an error is not held back by the options that silence
// warnings.
static bool pedwarn_is_warning() { return !pedantic_as_errors; }

// ---------------------------------------------------------------------
// Entry points.

void diag_initialize_global_context() {
  diag_buffer *b = global_diag_buffer;
  // The obstack is carried across the memset so that its chunks are kept, and any half-built text
  // in it is dropped. Line length, counters and the format decoder are cleared;
  // internal_errors_reported lies outside the record and keeps its value.
  bool started = b->text_started;
  obstack text = b->text;
  std::memset(&global_context_record, 0, sizeof global_context_record);
  if (started) {
    b->text = text;
    b->text_started = true;
    obstack_free(&b->text, obstack_finish(&b->text));
  }
  buffer_init(b);
  b->stream = stderr;
  b->state.prefixing_rule = DIAG_PREFIX_ONCE;
  global_diag_context->begin_hook = default_begin_hook;
  global_diag_context->end_hook = default_end_hook;
  print_function_context_hook = default_print_function_context;
  diag_nesting = 0;
  werror_notice_written = false;
  last_trail_ticks = 0;
  last_function_named = nullptr;
}

int diag_error_count() { return global_diag_buffer->state.error_count; }
int diag_warning_count() { return global_diag_buffer->state.warning_count; }
int diag_sorry_count() { return global_diag_buffer->state.sorry_count; }

void diag_error(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  // The list is passed by address so that the separate expansion steps and a front end's decoder
  // all advance one shared position.
  report(current_input_name, current_line, false, format, &ap);
  va_end(ap);
}

void diag_warning(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  report(current_input_name, current_line, true, format, &ap);
  va_end(ap);
}

void diag_pedwarn(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  report(current_input_name, current_line, pedwarn_is_warning(), format, &ap);
  va_end(ap);
}

void diag_report_at_line(const char *file, int line, bool is_warning, const char *format, va_list *args) {
  report(file, line, is_warning, format, args);
}

void diag_error_at_line(const char *file, int line, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  report(file, line, false, format, &ap);
  va_end(ap);
}

void diag_warning_at_line(const char *file, int line, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  report(file, line, true, format, &ap);
  va_end(ap);
}

void diag_pedwarn_at_line(const char *file, int line, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  report(file, line, pedwarn_is_warning(), format, &ap);
  va_end(ap);
}

void diag_error_for_decl(tree decl, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  report(decl_file(decl), decl_line(decl), false, format, &ap, decl);
  va_end(ap);
}

void diag_warning_for_decl(tree decl, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  report(decl_file(decl), decl_line(decl), true, format, &ap, decl);
  va_end(ap);
}

void diag_pedwarn_for_decl(tree decl, const char *format, ...) {
  // Returns before anything is counted, and does so even when warnings in system headers are
  // enabled.
  if (decl_in_system_header_p(decl)) return;
  va_list ap;
  va_start(ap, format);
  report(decl_file(decl), decl_line(decl), pedwarn_is_warning(), format, &ap, decl);
  va_end(ap);
}

// Builds its message without the hooks, so no include trail or function line precedes it, and it
// raises its own counter instead of the error count.
void diag_sorry(const char *format, ...) {
  diag_buffer *b = global_diag_buffer;
  va_list ap;
  va_start(ap, format);
  begin_report();
  b->state.sorry_count++;
  diag_buffer_state saved = b->state;
  set_prefix(b, build_prefix(current_input_name, current_line, false));
  diag_add_string(b, "sorry, not implemented: ");
  b->state.cursor = format;
  b->state.args = &ap;
  output_format(b);
  std::free(b->state.prefix);
  add_newline(b);
  flush_text(b);
  b->state = saved;
  end_report();
  va_end(ap);
}

void diag_fatal(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  begin_report();
  global_diag_buffer->state.error_count++;
  write_message(current_input_name, current_line, false, format, &ap, nullptr);
  // Leaves the report before exiting, so that a handler run by std::exit can still issue a message
  // without being taken for re-entry.
  end_report();
  va_end(ap);
  std::fputs("compilation terminated.\n", global_diag_buffer->stream);
  std::exit(1);
}

void diag_fatal_io(const char *format, ...) {
  // Taken first, since the calls below may change errno.
  int errnum = errno;
  ensure_context();
  diag_buffer *b = global_diag_buffer;
  va_list ap;
  va_start(ap, format);
  // This path skips begin_report and the counters, so it also works while another message is being
  // reported.
  set_prefix(b, nullptr);
  diag_add_string(b, program_name);
  diag_add_string(b, ": ");
  diag_add_string(b, xstrerror(errnum));
  diag_add_string(b, ": ");
  b->state.cursor = format;
  b->state.args = &ap;
  output_format(b);
  add_newline(b);
  flush_text(b);
  va_end(ap);
  std::exit(1);
}

void diag_internal_error(const char *format, ...) {
  diag_buffer *b = global_diag_buffer;
  // Counted before begin_report, which does not return when a report is already running.
  internal_errors_reported++;
  va_list ap;
  va_start(ap, format);
  begin_report();
  // Full details appear only if no error or "sorry" came before; otherwise the failure is put down
  // to the earlier ones. Warnings treated as errors raise error_count too, so they also lead to
  // the short message.
  if (b->state.error_count == 0 && b->state.sorry_count == 0) {
    b->state.error_count++;
    write_message(current_input_name, current_line, false, format, &ap, nullptr);
    std::fprintf(b->stream,
                 "Please submit a full bug report,\nwith preprocessed source if appropriate.\n"
                 "See %s for instructions.\n",
                 diag_bug_report_url);
  } else if (current_input_name) {
    std::fprintf(b->stream, "%s:%d: confused by earlier errors, bailing out\n", current_input_name,
                 current_line);
  } else {
    std::fprintf(b->stream, "%s: confused by earlier errors, bailing out\n", program_name);
  }
  va_end(ap);
  std::fflush(b->stream);
  std::exit(1);
}

// Drops leading "../" (or "..\") steps.
static const char *skip_parent_steps(const char *p) {
  while (p[0] == '.' && p[1] == '.' && (p[2] == '/' || p[2] == '\\')) p += 3;
  return p;
}

// The file name as shown in internal errors: without the leading part it
// shares with the path of the diagnostics source.
static const char *trim_filename(const char *name) {
  // The name holds no separator, so the common part holds none either and p moves back to start.
  // In effect just the leading parent steps go: "../core/diagnostic.c" becomes
  // "core/diagnostic.c".
  static const char this_file[] = "diagnostic.c";
  const char *p = skip_parent_steps(name);
  const char *q = skip_parent_steps(this_file);
  const char *start = p;
  while (*p && *p == *q) {
    ++p;
    ++q;
  }
  // Back to the last separator within the common part.
  while (p > start && p[-1] != '/' && p[-1] != '\\') --p;
  return p;
}

void report_internal_abort(const char *file, int line, const char *function) {
  diag_internal_error("Internal compiler error in %s, at %s:%d", function, trim_filename(file), line);
}

void announce_function_name(tree decl) {
  if (quiet_mode) return;
  if (stop_after_rtl_flag) write_verbatim("%s ", decl_plain_name(decl));
  else write_verbatim(" %s", decl_printable_name(decl, 2));
  std::fflush(global_diag_buffer->stream);
  global_diag_buffer->state.needs_newline = 1;
  // Recording the function here keeps the next message from naming it again with an "In function"
  // line.
  last_function_named = decl;
}

// Declarations and types by their code ranges.
static bool declaration_p(tree node) { return node->code >= FUNCTION_DECL && node->code <= NAMESPACE_DECL; }
// Both range tests depend on the order of the tree codes, so a code added or moved within a range
// changes what they match.
static bool type_p(tree node) { return node->code >= VOID_TYPE && node->code <= LANG_TYPE; }

void warn_if_deprecated(tree node) {
  if (!warn_deprecated_declarations || !node) return;
  if (declaration_p(node)) {
    diag_warning("`%s' is deprecated (declared at %s:%d)", decl_plain_name(node), decl_file(node), decl_line(node));
  } else if (type_p(node)) {
    const char *what = nullptr;
    // A type's name is either an identifier or a TYPE_DECL that carries one. The wording shrinks
    // as the name or the stub declaration is missing, and a node that is neither declaration nor
    // type gives no warning.
    tree name = type_name(node);
    tree decl = node->chain;   // the type's stub declaration
    if (name && name->code == IDENTIFIER_NODE) what = identifier_text(name);
    else if (name && name->code == TYPE_DECL && decl_name(name)) what = identifier_text(decl_name(name));
    if (what && decl) diag_warning("`%s' is deprecated (declared at %s:%d)", what, decl_file(decl), decl_line(decl));
    else if (what) diag_warning("`%s' is deprecated", what);
    else if (decl) diag_warning("type is deprecated (declared at %s:%d)", decl_file(decl), decl_line(decl));
    else diag_warning("type is deprecated");
  }
}

void print_notice(FILE *stream, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  // Goes directly to stdio, so the full set of printf directives works here, unlike in the other
  // message functions.
  std::vfprintf(stream, format, ap);
  va_end(ap);
}

void write_verbatim(const char *format, ...) {
  diag_buffer *b = global_diag_buffer;
  va_list ap;
  va_start(ap, format);
  // Clearing the prefix and widths affects this one write. There is no nesting check, which lets
  // count_diagnostic call it inside a report, but the flush also writes any text already in the
  // buffer.
  diag_buffer_state saved = b->state;
  b->state.prefix = nullptr;
  b->state.max_line_length = 0;
  b->state.wrap_width = 0;
  b->state.cursor = format;
  b->state.args = &ap;
  output_format(b);
  flush_text(b);
  b->state = saved;
  va_end(ap);
}
