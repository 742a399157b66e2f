// Inlining.  Until it is built no function is saved or integrated.

#include "expand/integrate.h"

void compile_deferred_inline_function(tree) {}
tree duplicate_decl_for_inlining(tree decl, tree, tree) { return decl; }
const char *reason_function_cannot_inline(tree) { return nullptr; }
void save_for_inline(tree) {}
int target_attributes_allow_inline_p(tree) { return 1; }
rtx hard_reg_for_initial_value_pseudo(function_context *, rtx) { return nullptr; }
