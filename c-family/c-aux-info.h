// The prototype (-aux-info) file: one line for every function
// declaration and definition, giving its prototype as C text.
#ifndef QUELM_C_FAMILY_C_AUX_INFO_H
#define QUELM_C_FAMILY_C_AUX_INFO_H

#include "core/coretypes.h"

// Writes the record of a function declaration or definition; nothing
// when no -aux-info file is open.
void write_aux_info_record(tree fndecl, int is_definition, int is_implicit, int is_prototyped);

// Puts the writer back to its start (a fresh run).
void reset_aux_info();

#endif
