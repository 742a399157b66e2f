// The stabs debugging writer: records of the source files, lines, blocks,
// functions, parameters, variables, typedefs and tags, and the type
// descriptors inside them.  Its hook record is stabs_debug_hooks
// (output/debug.h).
#ifndef QUELM_OUTPUT_DBXOUT_H
#define QUELM_OUTPUT_DBXOUT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// Writes the record of a declaration; answers whether anything was
// written.  `local` is set for the declarations of a function's blocks.
int dbxout_symbol(tree decl, int local);
// Writes the descriptor of a type: its reference, and its definition the
// first time; `full` asks for the definition of a named record, union or
// enumeration instead of a cross reference.
void dbxout_type(tree type, int full);
// Writes the name of a named type.
void dbxout_type_name(tree type);
// Writes an integer constant of the type of its node as octal digits.
void stabs_write_octal_constant(tree constant);

// Set once a descriptor uses a form beyond the plain ones.
extern int stabs_used_extensions;
// Capacity of the type-number table.
int stabs_type_table_capacity();

// Puts the unit-wide state back to its start (tests).
void dbxout_reset();

#endif
