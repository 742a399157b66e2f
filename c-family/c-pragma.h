// #pragma pack and declaration renaming.
#ifndef QUELM_C_FAMILY_C_PRAGMA_H
#define QUELM_C_FAMILY_C_PRAGMA_H

#include "core/coretypes.h"
#include "cpp/cpplib.h"

// Registers the pragma handlers with the preprocessor.
void init_pragma();
// The handler of #pragma pack.
void handle_pragma_pack(pp_reader *reader);
// #pragma weak is not supported: does nothing.
void maybe_apply_pragma_weak(tree decl);
// The assembler name a declaration gets: `asm_name`, or the name of an
// earlier renaming.
tree maybe_apply_renaming_pragma(tree decl, tree asm_name);

// Puts the pack stack and the alignments back to their start.
void reset_pragma_pack();

#endif
