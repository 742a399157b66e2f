// The glue between the preprocessor and the C parser: starts the reader
// on the main file, follows its line and file changes, and turns its
// tokens into the parser's tokens with tree values.
#ifndef QUELM_C_FAMILY_C_LEX_H
#define QUELM_C_FAMILY_C_LEX_H

#include <cstdint>

#include "core/coretypes.h"

// Starts the reader on the main file; returns the name it opened, or null.
const char *init_c_lex(const char *filename);

// Parses the whole main file.
void parse_main_file();

// The next macro-expanded token: its preprocessor kind, with its tree
// value (identifier, constant, string) in *value.
int c_lex(tree *value);

void dump_time_statistics();

// A pedantic diagnostic at the current position that is a warning unless
// C99 is selected together with -pedantic-errors.
void pedwarn_c99(const char *format, ...);

// The compiler's line number of a source line of the reader.  The reader
// counts lines in 32 unsigned bits, the compiler in an int (a line note
// keeps its negative values for note kinds): a line above 2147483647, out
// of range in every dialect, is kept as 2147483647.
int c_line_number(uint32_t source_line);

// The nesting depth of braces read so far.
extern int c_lex_brace_depth;

// Puts the glue's state back to its start (a fresh run).
void reset_c_lex();

#endif
