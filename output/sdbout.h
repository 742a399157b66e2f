// The COFF debugging writer: one ".def" ... ".endef" line per symbol, tag
// and member, the block and function markers and relative line numbers.
// Its hook record is coff_debug_hooks (output/debug.h).
#ifndef QUELM_OUTPUT_SDBOUT_H
#define QUELM_OUTPUT_SDBOUT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// The record of a declaration; `local` for the declarations of blocks.
void sdbout_symbol(tree decl, int local);
// The record of an initialised variable at file scope.
void sdbout_toplevel_data(tree decl);
// The tag definitions of a chain of types not yet written.
void sdbout_type_list(tree types);
void coff_write_tag_type(tree type);
// The COFF type word of a type (writing its pending tag parts).
unsigned coff_type_code(tree type);

// Puts the unit-wide state back to its start (tests).
void sdbout_reset();

#endif
