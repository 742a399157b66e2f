// The per-function record and the expansion of a function's frame,
// parameters, prologue and epilogue.
#ifndef QUELM_EXPAND_FUNCTION_H
#define QUELM_EXPAND_FUNCTION_H

#include <cstdio>

#include <cstdint>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

struct emit_status;       // rtl/emit-rtl.h
struct stmt_status;
struct expr_expansion_state;
struct eh_status;
struct varasm_status;
struct machine_status;    // target-i386
struct language_function; // the front end's saved per-function state

// The record of the function being compiled.
struct function_context {
  function_context *outer;            // the enclosing function's record
  tree decl;                          // the function declaration
  const char *name;
  const char *cannot_inline;          // why it cannot be inlined, or null
  emit_status *emit;
  stmt_status *stmt;
  expr_expansion_state *expr;
  eh_status *eh;
  varasm_status *varasm;
  machine_status *machine;
  language_function *language;
  int whole_function_mode;
  int uses_pic_offset_table;
  int profiled;
  int dont_save_pending_sizes;
  int calls_setjmp;
  int calls_alloca;
  int calls_eh_return;
  int has_computed_jump;
  int sp_is_unchanging;
  tree nonlocal_labels;
  rtx nonlocal_goto_handler_labels;
  rtx nonlocal_goto_handler_slots;
  rtx nonlocal_goto_stack_level;
  rtx forced_labels;
  rtx clobber_return_insn;
  rtx epilogue_delay_list;
  rtx stack_slot_list;
};

// The current function record; null outside functions.
extern function_context *current_function;

// The target's hooks on function records: creation (after the status
// records are set up), marking by the collector, and freeing.  Each is
// skipped when null.
extern void (*init_machine_status)(function_context *function);
extern void (*mark_machine_status)(function_context *function);
extern void (*free_machine_status)(function_context *function);

rtx allocate_frame_slot(machine_mode mode, int size, int alignment);
void begin_function_expansion(tree decl, const char *file, int line);
int enter_temp_slot_level();
void leave_temp_slot_level();
void free_function_parse_state(function_context *function);
void free_function_compile_state(function_context *function);
void gc_mark_function_context_chain(function_context *function);
void init_function_expansion_once();
void keep_temp_slot_for_value(rtx value);
void emit_initial_value_moves();
void assign_initial_value_homes(rtx *equivalent_memory);
void mark_function_varargs();
void move_var_into_stack(tree decl);
void note_temp_slot_address_change(rtx old_address, rtx new_address);
void pop_outer_function_context();
void push_current_function_context();
void prepare_function_for_compilation();
void purge_addressof(rtx insns);
void release_level_temp_slots();
void reset_temp_slots();
void start_dummy_function();


// ---------------------------------------------------------------------
// Function start and end, incoming parameters, virtual registers,
// prologue and epilogue threading, scope blocks.

struct virtual_array;  // core/varray.h
struct cfg_block;      // rtl/cfg.h

// A byte size or offset: a constant part plus a variable size expression
// in the signed size type (null when the whole is constant).
struct arg_size_pair {
  int32_t constant;
  tree variable;
};

int returned_in_memory_p(tree type_or_exp);
void expand_function_start(tree decl, int parms_have_cleanups);
void expand_function_end(const char *file, int line, int end_bindings);
void emit_main_startup_call();
void expand_pending_size_exprs(tree sizes);
void for_each_return_value_reg(void (*fn)(rtx reg, void *data), void *data);
void clobber_return_value_regs();
void use_return_value_regs();

void assign_parameter_homes(tree fndecl);
void locate_stack_argument(machine_mode mode, tree type, int in_regs, tree fndecl, const arg_size_pair *initial,
                           arg_size_pair *offset, arg_size_pair *size, arg_size_pair *pad);
void align_argument_offset(arg_size_pair *offset, int boundary, arg_size_pair *pad);
rtx first_body_insn();

// Set once the virtual registers of the current function are replaced.
extern int virtual_regs_replaced;
void instantiate_all_virtual_regs(tree fndecl, rtx insns);
int instantiate_virtual_regs_1(rtx *location, rtx object, int extra_insns);
rtx instantiated_reg_for(rtx x, int32_t *offset);
void instantiate_decl_rtls(tree fndecl, int valid_only);
void instantiate_block_decl_rtls(tree block, int valid_only);
void instantiate_one_decl_rtl(rtx x, int size, int valid_only);
void lower_hard_reg_subreg_sets(rtx insns);

void thread_prologue_and_epilogue_insns(rtx insns);
void relocate_prologue_epilogue_notes(rtx first);
void record_insn_uids(rtx insn_or_sequence, virtual_array **array);
int count_recorded_insn(rtx insn, virtual_array *array);
int insn_in_prologue_or_epilogue_p(rtx insn);
int insn_in_sibcall_epilogue_p(rtx insn);
void emit_block_return(cfg_block *block, rtx line_note);

// The block numbers of the unit (2 at the start).
extern int next_block_number;
void link_block_notes_to_blocks();
void rebuild_block_tree_from_notes();
void assign_block_numbers(tree fndecl);
void move_register_vars_to_stack(tree block);
void move_register_args_to_stack();
void warn_uninitialized_vars(tree block);
void warn_clobbered_args();

#endif
