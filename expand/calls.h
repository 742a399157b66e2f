// Expansion of function calls: call flags, the call insn, arguments and
// library calls.
#ifndef QUELM_EXPAND_CALLS_H
#define QUELM_EXPAND_CALLS_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"
#include "expand/function.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// Properties of one call.
enum call_flags : uint32_t {
  const_call = 0x1,       // no side effects, reads no memory
  noreturn = 0x2,         // never returns
  malloc_like = 0x4,      // returns fresh memory
  may_be_alloca = 0x8,    // may change the stack pointer
  nothrow = 0x10,         // cannot throw
  returns_twice = 0x20,   // setjmp-like
  longjmp_like = 0x40,    // does not return normally
  fork_or_exec = 0x80,    // fork or exec family
  sibcall = 0x100,        // expanded as a sibling call
  pure_call = 0x200,      // reads but does not write memory
  sp_depressed = 0x400,   // returns with the stack pointer lowered
  always_return = 0x800,  // always returns
  libcall_block = 0x1000, // forms a deletable library-call block
};

// What a library routine may do.
enum libcall_kind : int {
  libcall_normal = 0,
  libcall_const = 1,
  libcall_pure = 2,
  libcall_const_block = 3,
  libcall_pure_block = 4,
  libcall_noreturn = 5,
  libcall_throw = 6,
  libcall_always_return = 7,
  libcall_returns_twice = 8,
};

// One actual argument of the call being expanded.
struct call_arg_record {
  tree value_tree;
  machine_mode mode;
  rtx value;
  rtx initial_value;
  rtx reg;
  rtx sibcall_reg;
  int unsigned_p;
  int partial_words;
  int on_stack_too;
  arg_size_pair offset;
  arg_size_pair slot_offset;
  arg_size_pair size;
  rtx stack_mem;
  rtx slot_mem;
  rtx save_area;
  rtx *aligned_regs;
  int aligned_reg_count;
  arg_size_pair alignment_pad;
};

// The bytes of the outgoing argument area that hold arguments of a call
// whose set-up is in progress.
extern unsigned char *outgoing_slot_map;
extern int outgoing_slot_map_size;
extern int stack_arg_construction_depth;

rtx expand_call(tree exp, rtx target, int ignore);

// After a call's integration emitted its copy after insn before (null: from
// the start): while an enclosing call's stack arguments are under
// construction in the accumulated outgoing area and the copy makes calls,
// lowers the stack by the saved body's outgoing area around the copy.
struct function_context;
void lower_stack_around_integration(rtx before, function_context *saved);

// The sibling-call overlap tests: the bytes of the incoming argument area
// that the sibling call's arguments stored so far have written (null
// outside a sibling-call expansion); whether x reads any of them; whether
// an insn after `insn` (every insn of the sequence for null) does, the
// bytes of `arg` then counted as written.
extern struct fixed_bitset *sibcall_stored_slots;
int reads_stored_arg_slot_p(rtx x);
int sibcall_arg_overlap_p(rtx insn, call_arg_record *arg);

// Call arguments.
void lay_out_call_arguments(int count, call_arg_record *args, arg_size_pair *args_size, int named_count,
                            tree actuals, tree fndecl, void *scan, int reg_parm_stack_space,
                            rtx *old_stack_level, int *old_pending_adjust, int *must_preallocate,
                            uint32_t *flags);
int decide_preallocation(int must_preallocate, int count, call_arg_record *args, arg_size_pair *args_size);
int compute_argument_block_size(int reg_parm_stack_space, arg_size_pair *args_size, int preferred_boundary);
void precompute_arguments(uint32_t flags, int count, call_arg_record *args);
void assign_argument_slots(call_arg_record *args, rtx argblock, int count);
void precompute_register_args(int count, call_arg_record *args, int *reg_parm_seen);
int store_one_arg(call_arg_record *arg, rtx argblock, uint32_t flags, int variable_size, int reg_parm_stack_space);
void load_register_args(call_arg_record *args, int count, rtx *usage, uint32_t flags);
int merge_pending_adjust_with_call(int unadjusted_size, arg_size_pair *args_size, int preferred_unit);
int contains_call_p(tree exp, int which);

// Library calls.
rtx emit_library_call_value_1(int retval, rtx fun, rtx value, int kind, machine_mode outmode, int nargs,
                              const rtx *values, const machine_mode *modes);
void emit_libcall_no_value(rtx fun, int kind, machine_mode outmode, int nargs, ...);
rtx emit_libcall_with_value(rtx fun, rtx value, int kind, machine_mode outmode, int nargs, ...);

// Call flags and the call insn.
uint32_t call_flags_from_decl(tree decl_or_type);
uint32_t call_flags_from_name(tree fndecl, uint32_t flags);
int decl_returns_twice_p(tree fndecl);
rtx callee_address_rtx(tree fndecl, tree exp);
rtx prepare_callee_address(rtx funexp, tree fndecl, rtx *usage, int reg_parm_seen, int sibcall_p);
void emit_call_1(rtx funexp, tree fndecl, tree funtype, int stack_size, int rounded_stack_size,
                 int struct_value_size, rtx next_arg_reg, rtx valreg, int old_inhibit, rtx usage, uint32_t flags);

#endif
