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
void expand_function_end(const char *file, int line, int end_bindings);
void expand_function_start(tree decl, int parms_have_cleanups);
void emit_main_startup_call();
void for_each_return_value_reg(void (*fn)(rtx reg, void *data), void *data);
void free_function_parse_state(function_context *function);
void free_function_compile_state(function_context *function);
void gc_mark_function_context_chain(function_context *function);
int function_body_block_p(tree block);
void init_function_expansion_once();
int insn_in_prologue_or_epilogue_p(rtx insn);
int insn_in_sibcall_epilogue_p(rtx insn);
void keep_temp_slot_for_value(rtx value);
void lower_hard_reg_subreg_sets(rtx insns);
void emit_initial_value_moves();
void assign_initial_value_homes(rtx *equivalent_memory);
void link_block_notes_to_blocks();
void rebuild_block_tree_from_notes();
tree lookup_placeholder_object(tree placeholder, tree *list_position);
void mark_function_varargs();
void move_register_vars_to_stack(tree block);
void move_register_args_to_stack();
void move_var_into_stack(tree decl);
void note_temp_slot_address_change(rtx old_address, rtx new_address);
void pop_outer_function_context();
void push_current_function_context();
void prepare_function_for_compilation();
void purge_addressof(rtx insns);
void release_level_temp_slots();
void reset_temp_slots();
void start_dummy_function();
void thread_prologue_and_epilogue_insns(rtx insns);
void instantiate_all_virtual_regs(tree decl, rtx insns);
void warn_uninitialized_vars(tree block);
void warn_clobbered_args();

#endif
