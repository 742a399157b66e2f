// Inlining.  Until it is built no function is saved or integrated.

#include "expand/integrate.h"

#include <initializer_list>

#include "target-i386/i386.h"
#include "tree/tree.h"

tree decl_being_integrated;

void compile_deferred_inline_function(tree) {}
tree duplicate_decl_for_inlining(tree decl, tree, tree) { return decl; }
const char *reason_function_cannot_inline(tree) { return nullptr; }
void save_for_inline(tree) {}
// A function that carries an attribute of the target's table, on the
// declaration or on its type (where the calling conventions go), may be
// inlined only when the target says so.
int target_attributes_allow_inline_p(tree fndecl) {
  for (tree list : {decl_attributes(fndecl), fndecl->type ? type_attributes(fndecl->type) : nullptr})
    for (tree a = list; a; a = a->chain)
      for (const attribute_spec *spec = target_hooks.attribute_table; spec && spec->name; spec++)
        if (is_attribute_p(spec->name, list_purpose(a))) return target_hooks.function_attribute_inlinable_p(fndecl);
  return 1;
}
rtx hard_reg_for_initial_value_pseudo(function_context *, rtx) { return nullptr; }
rtx label_map_lookup_or_create(inline_copy_map *, int) { return nullptr; }
rtx inline_map_copied_insn(inline_copy_map *, rtx) { return nullptr; }
