// Built-in functions.  Until they are built nothing folds.

#include "expand/builtins.h"

tree fold_builtin_call(tree) { return nullptr; }
tree (*va_arg_promotion_hook)(tree type) = nullptr;
