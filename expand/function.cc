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
void init_function_expansion_once() {}
int insn_in_prologue_or_epilogue_p(rtx) { return 0; }
int insn_in_sibcall_epilogue_p(rtx) { return 0; }
void keep_temp_slot_for_value(rtx) {}
void lower_hard_reg_subreg_sets(rtx) {}
void emit_initial_value_moves() {}
void assign_initial_value_homes(rtx *) {}
void link_block_notes_to_blocks() {}
void rebuild_block_tree_from_notes() {}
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

// Function start and end, parameters, virtual registers, prologue and
// epilogue threading and scope blocks: not built yet.
int virtual_regs_replaced;
int next_block_number = 2;
int returned_in_memory_p(tree) { return 0; }
void expand_pending_size_exprs(tree) {}
void clobber_return_value_regs() {}
void use_return_value_regs() {}
void assign_parameter_homes(tree) {}
void locate_stack_argument(machine_mode, tree, int, tree, const arg_size_pair *, arg_size_pair *, arg_size_pair *,
                           arg_size_pair *) {}
void align_argument_offset(arg_size_pair *, int, arg_size_pair *) {}
rtx first_body_insn() { return nullptr; }
int instantiate_virtual_regs_1(rtx *, rtx, int) { return 1; }
rtx instantiated_reg_for(rtx, int32_t *) { return nullptr; }
void instantiate_decl_rtls(tree, int) {}
void instantiate_block_decl_rtls(tree, int) {}
void instantiate_one_decl_rtl(rtx, int, int) {}
void relocate_prologue_epilogue_notes(rtx) {}
void record_insn_uids(rtx, virtual_array **) {}
int count_recorded_insn(rtx, virtual_array *) { return 0; }
void emit_block_return(cfg_block *, rtx) {}
void assign_block_numbers(tree) {}
