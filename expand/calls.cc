// Call expansion.  Until it is built these services do nothing and answer
// 0 or null.

#include "expand/calls.h"

unsigned char *outgoing_slot_map;
int outgoing_slot_map_size;
int stack_arg_construction_depth;

rtx expand_call(tree, rtx, int) { return nullptr; }
void lay_out_call_arguments(int, call_arg_record *, arg_size_pair *, int, tree, tree, void *, int, rtx *, int *,
                            int *, uint32_t *) {}
int decide_preallocation(int must_preallocate, int, call_arg_record *, arg_size_pair *) { return must_preallocate; }
int compute_argument_block_size(int, arg_size_pair *args_size, int) { return args_size->constant; }
void precompute_arguments(uint32_t, int, call_arg_record *) {}
void assign_argument_slots(call_arg_record *, rtx, int) {}
void precompute_register_args(int, call_arg_record *, int *reg_parm_seen) { *reg_parm_seen = 0; }
int store_one_arg(call_arg_record *, rtx, uint32_t, int, int) { return 0; }
void load_register_args(call_arg_record *, int, rtx *, uint32_t) {}
int merge_pending_adjust_with_call(int, arg_size_pair *, int) { return 0; }
int contains_call_p(tree, int) { return 0; }
rtx emit_library_call_value_1(int, rtx, rtx value, int, machine_mode, int, const rtx *, const machine_mode *) {
  return value;
}
void emit_libcall_no_value(rtx, int, machine_mode, int, ...) {}
rtx emit_libcall_with_value(rtx, rtx value, int, machine_mode, int, ...) { return value; }
uint32_t call_flags_from_decl(tree) { return 0; }
uint32_t call_flags_from_name(tree, uint32_t flags) { return flags; }
int decl_returns_twice_p(tree) { return 0; }
rtx callee_address_rtx(tree, tree) { return nullptr; }
rtx prepare_callee_address(rtx funexp, tree, rtx *, int, int) { return funexp; }
void emit_call_1(rtx, tree, tree, int, int, int, rtx, rtx, int, rtx, uint32_t) {}
