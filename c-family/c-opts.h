// The C language options: the dialect and the C warning settings, and
// the decoder that the option driver offers every command-line word
// first.
#ifndef QUELM_C_FAMILY_C_OPTS_H
#define QUELM_C_FAMILY_C_OPTS_H

// The settings: C_OPTION (NAME, INITIAL VALUE).
#define C_OPTION(name, initial) extern int name;
#include "c-family/c-options.def"
#undef C_OPTION

// Decodes the option at words[0] (count words remain, preprocessor
// options included); returns the number of words used, 0 when the word is
// not a C option.
int decode_c_option(int count, char **words);

// -Wformat=LEVEL: the format warning and the warnings that follow it.
void set_format_warning_level(int level);

// Puts the settings back to their initial values (a fresh run).
void reset_c_options();

#endif
