// The glue between the preprocessor and the C parser.
#ifndef QUELM_C_FAMILY_C_LEX_H
#define QUELM_C_FAMILY_C_LEX_H

// Parses the whole main file.
void parse_main_file();

#endif
