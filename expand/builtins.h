// Expansion and folding of built-in functions.
#ifndef QUELM_EXPAND_BUILTINS_H
#define QUELM_EXPAND_BUILTINS_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

rtx expand_builtin(tree exp, rtx target, rtx subtarget, machine_mode mode, int ignore);
tree fold_builtin_call(tree exp);
// Whether the argument types have the given tree codes in order; the list
// ends with VOID_TYPE (no further argument) or 0 (any further ones).
int check_arg_types(tree arglist, ...);
tree make_builtin_call_expr(tree fn, tree arglist);
int type_class_of(tree type);

// The expanders of the frame, varargs and branch-hint built-ins.
rtx expand_builtin_return_addr(int code, int count, rtx frame);
rtx expand_builtin_va_arg(tree valist, tree type);
// The jump form of __builtin_expect: a sequence, or null when it does not
// apply.
rtx expand_builtin_expect_jump(tree exp, rtx if_false_label, rtx if_true_label);

// Set by the front end: the promoted type of a va_arg type that cannot be
// fetched through "...", or null.
extern tree (*va_arg_promotion_hook)(tree type);

#endif
