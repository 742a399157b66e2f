// #pragma pack and declaration renaming.
//
// To be completed: no pragma handler is registered yet, so every pragma
// reaches the unknown-pragma callback of the lexer glue.
#include "c-family/c-pragma.h"

void init_pragma() {}
void handle_pragma_pack(pp_reader *) {}
void maybe_apply_pragma_weak(tree) {}
tree maybe_apply_renaming_pragma(tree, tree asm_name) { return asm_name; }
void reset_pragma_pack() {}
