// Expansion and folding of built-in functions.
#ifndef QUELM_EXPAND_BUILTINS_H
#define QUELM_EXPAND_BUILTINS_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

tree fold_builtin_call(tree exp);
// Set by the front end: the promoted type of a va_arg type that cannot be
// fetched through "...", or null.
extern tree (*va_arg_promotion_hook)(tree type);

#endif
