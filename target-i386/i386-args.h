// i386 calling conventions: the stdcall, fastcall, cdecl and regparm
// attributes, the bytes a callee pops, the scan of arguments into
// registers and stack words, return values, and va_list.
#ifndef QUELM_TARGET_I386_I386_ARGS_H
#define QUELM_TARGET_I386_I386_ARGS_H

#include <cstdint>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
struct attribute_spec;        // tree/tree.h

// The record of an argument scan (of a call's arguments or a function's
// parameters).
struct cumulative_args {
  int32_t words;          // words of non-vector arguments so far
  int32_t nregs;          // integer argument registers still free
  int32_t regno;          // next integer argument register (0 is cx under fastcall)
  int32_t fastcall_mode;
  int32_t sse_words;      // words of TImode arguments so far
  int32_t sse_nregs;      // SSE argument registers still free: always 0
  int32_t sse_regno;
  int32_t maybe_vaarg;    // the function may take a variable argument list
};

// The target's attribute rows, ended by an empty row.
extern const attribute_spec ix86_attribute_table[];
tree ix86_check_convention_attribute(tree *node, tree name, tree args, int flags, bool *no_add_attrs);
tree ix86_check_regparm_attribute(tree *node, tree name, tree args, int flags, bool *no_add_attrs);
// 0 when the two types' calling conventions differ.
int ix86_compare_type_attributes(tree type1, tree type2);

// The argument bytes the callee pops on return.  function is the
// declaration, or an identifier for a library call, or null.
int ix86_bytes_popped_on_return(tree function, tree function_type, int size);
int ix86_function_arg_regno_p(int regno);

void init_cumulative_args(cumulative_args *scan, tree function_type, rtx library_name);
// Whether a function of the type may receive an argument (or the address
// of its return slot) in ax, which the prologue's stack probe overwrites.
int ix86_ax_carries_argument_p(tree function_type);
void function_arg_advance(cumulative_args *scan, machine_mode mode, tree type, int named);
// The register that carries the argument, null for the stack; for VOID
// mode (the end of the arguments) the constant -1.
rtx function_arg(cumulative_args *scan, machine_mode mode, tree type, int named);
int ix86_function_arg_boundary(machine_mode mode, tree type);

int ix86_function_value_regno_p(int regno);
rtx ix86_function_value(tree type);
rtx ix86_libcall_value(machine_mode mode);
int ix86_return_in_memory(tree type);

// va_list is a pointer to char.
tree ix86_build_va_list_type();
void ix86_setup_incoming_varargs();
void ix86_va_start(int stdarg, tree va_list, rtx next_argument);
rtx ix86_va_arg(tree va_list, tree type);

#endif
