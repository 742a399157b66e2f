// The per-function record and frame expansion.  Until expansion is built
// no function record is made and these services have nothing to act on.

#include "expand/function.h"

function_context *current_function;

void (*init_machine_status)(function_context *);
void (*mark_machine_status)(function_context *);
void (*free_machine_status)(function_context *);

rtx allocate_frame_slot(machine_mode, int, int) { return nullptr; }
void begin_function_expansion(tree, const char *, int) {}
int enter_temp_slot_level() { return 1; }
void leave_temp_slot_level() {}
void expand_function_end(const char *, int, int) {}
void expand_function_start(tree, int) {}
void emit_main_startup_call() {}
void for_each_return_value_reg(void (*)(rtx, void *), void *) {}
void free_function_parse_state(function_context *) {}
void free_function_compile_state(function_context *) {}
void gc_mark_function_context_chain(function_context *) {}
int function_body_block_p(tree) { return 0; }
void init_function_expansion_once() {}
int insn_in_prologue_or_epilogue_p(rtx) { return 0; }
int insn_in_sibcall_epilogue_p(rtx) { return 0; }
void keep_temp_slot_for_value(rtx) {}
void lower_hard_reg_subreg_sets(rtx) {}
void emit_initial_value_moves() {}
void assign_initial_value_homes(rtx *) {}
void link_block_notes_to_blocks() {}
void rebuild_block_tree_from_notes() {}
tree lookup_placeholder_object(tree, tree *) { return nullptr; }
void mark_function_varargs() {}
void move_register_vars_to_stack(tree) {}
void move_register_args_to_stack() {}
void move_var_into_stack(tree) {}
void note_temp_slot_address_change(rtx, rtx) {}
void pop_outer_function_context() {}
void push_current_function_context() {}
void prepare_function_for_compilation() {}
void purge_addressof(rtx) {}
void release_level_temp_slots() {}
void reset_temp_slots() {}
void start_dummy_function() {}
void thread_prologue_and_epilogue_insns(rtx) {}
void instantiate_all_virtual_regs(tree, rtx) {}
void warn_uninitialized_vars(tree) {}
void warn_clobbered_args() {}
