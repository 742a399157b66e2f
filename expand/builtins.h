// Expansion and folding of built-in functions.
#ifndef QUELM_EXPAND_BUILTINS_H
#define QUELM_EXPAND_BUILTINS_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// ---------------------------------------------------------------------
// Dispatch and folding.

rtx expand_builtin(tree exp, rtx target, rtx subtarget, machine_mode mode, int ignore);
tree fold_builtin_call(tree exp);
// Whether the argument types have the given tree codes in order; the list
// ends with VOID_TYPE (no further argument) or 0 (any further ones).
int check_arg_types(tree arglist, ...);
tree make_builtin_call_expr(tree fn, tree arglist);
int type_class_of(tree type);

// ---------------------------------------------------------------------
// String and memory built-ins.

// The known alignment in bits of what a pointer expression points to, at
// most max_align; 0 when exp is not a pointer.
unsigned pointer_target_alignment(tree exp, unsigned max_align);
// The length of a constant string expression (a size constant, or a size
// expression for a variable offset), or null.
tree constant_string_length(tree src);
// The host text of a constant string expression from its offset, or null.
const char *constant_string_text(tree src);
// The integer constant of an integer mode whose bytes, least significant
// first, are the text's bytes up to its first zero byte and zeros after.
rtx c_readstr(const char *text, machine_mode mode);
// 0 with the low byte of an unsigned host integer constant stored, 1 when
// cst is no such constant.
int char_constant_value(tree cst, char *out);
// A BLKmode memory reference for a pointer argument.
rtx block_operand_mem(tree exp);
// Constants for stores by pieces: data is the string (or the byte).
rtx builtin_memcpy_read_str(void *data, int32_t offset, machine_mode mode);
rtx builtin_strncpy_read_str(void *data, int32_t offset, machine_mode mode);
rtx builtin_memset_read_str(void *data, int32_t offset, machine_mode mode);

rtx expand_builtin_memcpy(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_memset(tree exp, rtx target, machine_mode mode);
rtx expand_builtin_bzero(tree exp);
rtx expand_builtin_memcmp(tree exp, tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_strlen(tree exp, rtx target);
rtx expand_builtin_strcpy(tree exp, rtx target, machine_mode mode);
rtx expand_builtin_strncpy(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_strcmp(tree exp, rtx target, machine_mode mode);
rtx expand_builtin_strncmp(tree exp, rtx target, machine_mode mode);
rtx expand_builtin_strcat(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_strncat(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_strchr(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_strrchr(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_strstr(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_strpbrk(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_strspn(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_strcspn(tree arglist, rtx target, machine_mode mode);
rtx expand_builtin_fputs(tree arglist, int ignore, int unlocked);

// ---------------------------------------------------------------------
// Control-flow, frame, varargs and math built-ins.

rtx expand_builtin_alloca(tree arglist, rtx target);
void expand_builtin_setjmp_setup(rtx buf_addr, rtx receiver_label);
void expand_builtin_setjmp_receiver(rtx receiver_label);
rtx expand_builtin_setjmp(tree arglist, rtx target);
void expand_builtin_longjmp(rtx buf_addr, rtx value);
rtx expand_builtin_return_addr(int code, int count, rtx frame);
rtx expand_builtin_frame_address(tree exp);
int apply_args_size();
int apply_result_size();
rtx result_register_moves(int savep, rtx result_block);
rtx save_incoming_arg_registers();
rtx expand_builtin_apply_args();
rtx expand_builtin_apply(rtx function, rtx arguments, rtx argsize);
void expand_builtin_return(rtx result);
rtx expand_builtin_saveregs();
rtx expand_builtin_args_info(tree exp);
rtx expand_builtin_next_arg(tree arglist);
tree protect_va_list(tree valist, int needs_lvalue);
rtx expand_builtin_va_start(int stdarg, tree arglist);
rtx expand_builtin_va_arg(tree valist, tree type);
rtx expand_builtin_va_end(tree arglist);
rtx expand_builtin_va_copy(tree arglist);
rtx expand_builtin_mathfn(tree exp, rtx target, rtx subtarget);
rtx expand_builtin_ffs(tree arglist, rtx target, rtx subtarget);
void expand_builtin_prefetch(tree arglist);
rtx expand_builtin_expect(tree arglist, rtx target);
// The jump form of __builtin_expect: a sequence, or null when it does not
// apply.
rtx expand_builtin_expect_jump(tree exp, rtx if_false_label, rtx if_true_label);
void expand_builtin_trap();

// Set by the front end: the type that a value of the given type becomes
// when passed through "...".
extern tree (*va_arg_promotion_hook)(tree type);

#endif
