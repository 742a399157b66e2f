// The glue between the preprocessor and the C parser.

#include "c-family/c-lex.h"

// Until the parser is built the main file is compiled as an empty
// translation unit.
void parse_main_file() {}
