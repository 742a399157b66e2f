// The per-function record and frame expansion.  Until expansion is built
// no function record is made and these services have nothing to act on.

#include "expand/function.h"

function_context *current_function;
function_context *outer_record_chain;

void (*machine_record_init_hook)(function_context *);
void (*machine_record_mark_hook)(function_context *);
void (*machine_record_free_hook)(function_context *);

int stack_pointer_unchanging;
virtual_array *prologue_uids;
virtual_array *epilogue_uids;
virtual_array *sibcall_epilogue_uids;
int virtual_regs_replaced;

void allocate_function_context() {}
void start_dummy_function() {}
void begin_function_expansion(tree, const char *, int) {}
void push_current_function_context() {}
void push_function_context_for(tree) {}
void pop_outer_function_context() {}
function_context *find_function_data(tree) { return nullptr; }
void free_function_parse_state(function_context *) {}
void free_function_compile_state(function_context *) {}
int32_t current_frame_size() { return 0; }
void prepare_function_for_compilation() {}
void mark_function_varargs() {}
void gc_mark_function_context_chain(function_context *) {}
void init_function_expansion_once() {}

rtx allocate_frame_slot_in(machine_mode, int32_t, int32_t, function_context *) { return nullptr; }
rtx allocate_frame_slot(machine_mode, int32_t, int32_t) { return nullptr; }
rtx assign_stack_temp_for_type(machine_mode, int32_t, int, tree) { return nullptr; }
rtx assign_stack_temp_slot(machine_mode, int32_t, int) { return nullptr; }
rtx assign_temp_for_type_or_decl(tree, int, int, int) { return nullptr; }
temp_slot *temp_slot_for_address(rtx) { return nullptr; }
void note_temp_slot_address_change(rtx, rtx) {}
void mark_temp_slot_address_taken(rtx) {}
void keep_temp_slot_for_value(rtx) {}
void keep_rtl_expr_result_slot(rtx) {}
void release_level_temp_slots() {}
void release_rtl_expr_temp_slots(tree) {}
int enter_temp_slot_level() { return 1; }
void leave_temp_slot_level() {}
void reset_temp_slots() {}
void merge_free_temp_slots() {}

void expand_function_end(const char *, int, int) {}
void expand_function_start(tree, int) {}
void emit_main_startup_call() {}
void for_each_return_value_reg(void (*)(rtx, void *), void *) {}
int insn_in_prologue_or_epilogue_p(rtx) { return 0; }
int insn_in_sibcall_epilogue_p(rtx) { return 0; }
void lower_hard_reg_subreg_sets(rtx) {}
void emit_initial_value_moves() {}
void assign_initial_value_homes(rtx *) {}
void link_block_notes_to_blocks() {}
void rebuild_block_tree_from_notes() {}
void move_register_vars_to_stack(tree) {}
void move_register_args_to_stack() {}
void move_var_into_stack(tree) {}
void fixup_var_refs(rtx, machine_mode, int, rtx) {}
void purge_addressof(rtx) {}
void thread_prologue_and_epilogue_insns(rtx) {}
void instantiate_all_virtual_regs(tree, rtx) {}
void warn_uninitialized_vars(tree) {}
void warn_clobbered_args() {}

// Function start and end, parameters, virtual registers, prologue and
// epilogue threading and scope blocks: not built yet.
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
