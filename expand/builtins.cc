// Built-in functions.  Until they are built nothing folds or expands.

#include "expand/builtins.h"

tree (*va_arg_promotion_hook)(tree type) = nullptr;

rtx expand_builtin(tree, rtx, rtx, machine_mode, int) { return nullptr; }
tree fold_builtin_call(tree) { return nullptr; }
int check_arg_types(tree, ...) { return 0; }
tree make_builtin_call_expr(tree, tree) { return nullptr; }
int type_class_of(tree) { return -1; }
