// Decoding of the compiler's command line: the option tables, the
// optimisation-level defaults, the implications between options, and the
// help, target help, version banner and option summaries.
#ifndef QUELM_CORE_OPTS_H
#define QUELM_CORE_OPTS_H

#include <cstdio>

// A row of the -f or -W table.
struct f_option_entry {
  const char *name;             // without "-f" / "-W"
  int *variable;
  int value;                    // stored on a match
  const char *help;
};
using w_option_entry = f_option_entry;

constexpr int F_OPTION_COUNT = 97;
constexpr int W_OPTION_COUNT = 19;
extern const f_option_entry f_option_table[F_OPTION_COUNT];
extern const w_option_entry w_option_table[W_OPTION_COUNT];

// A row of the -g table.
struct debug_format_entry {
  const char *suffix;           // the text after "-g"
  int format;                   // 0 default, 1 stabs, 2 COFF
  int extended;
  const char *help;
};
constexpr int G_OPTION_COUNT = 5;
extern const debug_format_entry debug_format_table[G_OPTION_COUNT + 1];  // ends with a null row

// A row of the language option table; a null option starts the options
// of another language, whose name is then the help text.
struct lang_option_entry {
  const char *option;
  const char *help;
};
constexpr int LANG_OPTION_COUNT = 201;
extern const lang_option_entry lang_option_table[LANG_OPTION_COUNT];

void parse_command_options(int argc, char **argv);
// Decodes the option at words[0] (count words remain); returns the number
// of words used, 0 when it is not recognised.
int decode_common_option(int count, char **words);
int decode_f_option(const char *text);
int decode_w_option(const char *text);
int decode_g_option(const char *text);
void decode_dump_letters(const char *letters);
void decode_target_switch(const char *text);

// The decimal value of `text` when it is a non-empty string of digits not
// above INT_MAX; otherwise "invalid option `OPTION'" (when option is not
// null) and `default_value`.
int read_int_option(const char *text, const char *option, int default_value);

void set_unused_warnings(int setting);
void set_fast_math_options();
void clear_fast_math_options();

// Post-processing after all options, before back-end initialisation.
void check_option_consistency();

void print_help();
void print_target_help();
void print_version_banner(FILE *stream, const char *indent);
void print_option_summary(FILE *stream, int position, int width, const char *indent,
                          const char *separator, const char *terminator);
int print_option_word(FILE *stream, int position, int width, const char *indent,
                      const char *separator, const char *terminator, const char *type,
                      const char *name);

// The version of the compiler shown in the banner.
extern const char *const compiler_version_string;

// Puts the decoder's own state (the -g decoder's memory, the once-only
// target help) back to the start of a run.
void reset_option_decoder();

#endif
