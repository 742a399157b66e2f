// The per-function record, the frame slots and temporary stack slots, and
// the expansion of a function's start and end, its parameters, prologue
// and epilogue.
#ifndef QUELM_EXPAND_FUNCTION_H
#define QUELM_EXPAND_FUNCTION_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

struct emit_status;       // rtl/emit-rtl.h
struct stmt_status;       // expand/stmt.h
struct expr_expansion_state;  // expand/expr.h
struct eh_status;         // expand/except.h
struct varasm_status;     // output/varasm.h
struct machine_status;    // target-i386
struct language_function; // the front end's saved per-function state
struct virtual_array;     // core/varray.h
struct temp_slot;
struct outer_fixup_record;


// The hard registers whose values on entry are kept in pseudos: pairs of
// the hard register and its pseudo.  Host heap.
struct initial_value_pair {
  rtx hard_reg;
  rtx pseudo;
};
struct initial_value_table {
  int32_t used;
  int32_t allocated;
  initial_value_pair *pairs;
};

// ---------------------------------------------------------------------
// The record of one function, from the start of its expansion to the end
// of its output (longer when it is kept for inlining).  Allocated cleared
// from the collected heap.

struct function_context {
  eh_status *eh_part;
  stmt_status *stmt_part;
  expr_expansion_state *expr_part;
  emit_status *emit_part;
  varasm_status *varasm_part;
  const char *display_name;          // the printable name, verbosity 2
  tree function_tree;                // the function declaration
  function_context *enclosing;       // the containing function's record; the outer chain
  int32_t popped_arg_bytes;          // argument bytes popped on return
  int32_t incoming_args_bytes;       // constant part of the incoming arguments, rounded to 4
  int32_t outgoing_args_bytes;       // largest outgoing argument block of any call
  rtx incoming_args_size_rtx;
  int32_t named_args_scan[8];        // the target's argument scan after the named parameters
  rtx result_reg_rtx;                // where the function's value is kept
  rtx arg_base_pointer;              // base of the incoming stack arguments
  const char *inline_veto;           // why the function can never be inlined, or null
  initial_value_table *initial_values;
  int32_t calls_emitted;
  tree labels_for_nested_gotos;      // labels reachable by non-local gotos
  rtx nested_goto_handler_slots;
  rtx nested_goto_handler_labels;
  rtx nested_goto_stack_level;
  rtx parm_cleanup_label;
  rtx exit_label;
  rtx kept_value_regs;
  rtx frame_slot_refs;               // every memory reference made for a frame slot
  tree statement_expr_chain;
  rtx self_call_label;
  rtx self_call_reentry;
  rtx incoming_arg_pointer_slot;
  rtx return_clobbers_end;
  int32_t frame_bottom_offset;       // lowest frame offset so far; starts at 0, decreases
  tree outer_frame_map;
  tree trampolines;
  rtx parms_born_after;
  rtx parm_setup_end;
  int32_t parm_home_count;
  rtx *parm_home_slots;              // host heap, parm_home_count entries
  temp_slot *temp_slot_chain;
  int32_t temp_level;
  int32_t var_temp_level;
  int32_t target_temp_level;
  outer_fixup_record *outer_fixups;
  int32_t no_debug_info;
  rtvec inline_arg_vector;
  tree inline_block_tree;
  rtx inline_last_parm_insn;
  int32_t inline_label_limit;
  int32_t profile_label_number;
  machine_status *target_state;
  int32_t needed_stack_alignment;    // bits
  int32_t wanted_stack_boundary;     // bits

  // Flags.
  uint8_t returns_in_memory;
  uint8_t needs_static_chain;
  uint8_t has_setjmp_call;
  uint8_t has_longjmp_call;
  uint8_t has_alloca_call;
  uint8_t has_eh_return;
  uint8_t receives_nested_goto;
  uint8_t makes_nested_goto;
  uint8_t has_nested_functions;
  uint8_t uses_computed_goto;
  uint8_t instrumented;
  uint8_t profiled;
  uint8_t stack_limited;
  uint8_t old_style_varargs;
  uint8_t variadic_prototype;
  uint8_t block_tree_from_front_end;
  uint8_t no_pending_sizes;
  uint8_t has_pool_constants;
  uint8_t needs_pic_register;
  uint8_t needs_eh_table;
  uint8_t arg_pointer_saved;
  uint8_t frame_too_large;           // the frame reached stack_block_limit (reported once)
  uint8_t inlinable;                 // saved for inlining and passed the inlining test

  // The front end's saved state while a nested function is compiled.
  language_function *language;
  // Insns of the epilogue's delay slots (none on this target).
  rtx epilogue_delay_list;
};

// The current function record; null outside functions.  A collector root.
extern function_context *current_function;
// The innermost record saved for a nested function; chained through
// `enclosing`.  A collector root.
extern function_context *outer_record_chain;

// The target's hooks on function records: creation (after the status
// records are set up), marking by the collector, and freeing.  Each is
// skipped when null.
extern void (*machine_record_init_hook)(function_context *function);
extern void (*machine_record_mark_hook)(function_context *function);
extern void (*machine_record_free_hook)(function_context *function);

// The front end's hooks on its part of a record (`language`): saving
// its per-function state into the record when the record is pushed for a
// nested function, restoring it when the record is popped, and marking it
// for the collector while the record is saved.  Each is skipped when null.
extern void (*language_record_save_hook)(function_context *function);
extern void (*language_record_restore_hook)(function_context *function);
extern void (*language_record_mark_hook)(function_context *function);

// Per-function state kept outside the record: the stack pointer does not
// change in the body (life analysis).
extern int stack_pointer_unchanging;

// The uids of the prologue, epilogue and sibling-call epilogue insns.
extern virtual_array *prologue_uids;
extern virtual_array *epilogue_uids;
extern virtual_array *sibcall_epilogue_uids;

void allocate_function_context();
void start_dummy_function();
void begin_function_expansion(tree decl, const char *file, int line);
void push_current_function_context();
void push_function_context_for(tree decl);
void pop_outer_function_context();
function_context *find_function_data(tree decl);
void free_function_parse_state(function_context *function);
void free_function_compile_state(function_context *function);
int32_t current_frame_size();
void prepare_function_for_compilation();
void mark_function_varargs();
void gc_mark_function_context_chain(function_context *function);
void init_function_expansion_once();

// ---------------------------------------------------------------------
// Frame slots and temporary stack slots.

// A temporary stack slot.  Collected heap; listed newest first.
struct temp_slot {
  temp_slot *chain;
  rtx mem;                  // the reference first made for the slot
  rtx other_addresses;      // null, one other address, or an expr_list of them
  uint32_t alignment;       // bits
  int32_t usable_size;      // bytes
  tree value_type;          // the type last taken for, or null
  tree owner_expr;          // the rtl_expr whose sequence was open, or null
  uint8_t taken;
  uint8_t address_escaped;
  int32_t life_level;
  int32_t keep_mode;        // 0 released at the end of the statement, 1 kept to the level's end
  int32_t frame_start;      // frame offset of the first byte
  int32_t frame_extent;     // frame bytes, padding included
  uint32_t order;           // grows with each slot put on the list: the list is in decreasing order
};

// A pending fix-up of a variable of an outer function moved to the stack
// by a nested one.  Collected heap.
struct outer_fixup_record {
  rtx variable;
  machine_mode promoted_mode;
  int32_t unsigned_p;
  outer_fixup_record *next;
};

// Frame offsets and slots are addressed from the frame pointer once the
// virtual registers are replaced.
extern int virtual_regs_replaced;

rtx allocate_frame_slot_in(machine_mode mode, int32_t size, int32_t align, function_context *function);
rtx allocate_frame_slot(machine_mode mode, int32_t size, int32_t align);
rtx assign_stack_temp_for_type(machine_mode mode, int32_t size, int keep, tree type);
rtx assign_stack_temp_slot(machine_mode mode, int32_t size, int keep);
rtx assign_temp_for_type_or_decl(tree type_or_decl, int keep, int memory_required, int dont_promote);
temp_slot *temp_slot_for_address(rtx x);
void note_temp_slot_address_change(rtx old_address, rtx new_address);
void mark_temp_slot_address_taken(rtx x);
void keep_temp_slot_for_value(rtx x);
void keep_rtl_expr_result_slot(rtx x);
void release_level_temp_slots();
void release_rtl_expr_temp_slots(tree rtl_expr);
// Returns the new level.
int enter_temp_slot_level();
void leave_temp_slot_level();
void reset_temp_slots();
void merge_free_temp_slots();

// ---------------------------------------------------------------------
// Function start and end, incoming parameters, virtual registers,
// prologue and epilogue threading, scope blocks.

struct cfg_block;      // rtl/cfg.h

// A byte size or offset: a constant part plus a variable size expression
// in the signed size type (null when the whole is constant).
struct arg_size_pair {
  int32_t constant;
  tree variable;
};

// The most bytes that a function's frame slots, its incoming arguments or
// the arguments pushed for calls at one time may take.  Without a frame
// pointer the stack pointer addresses all three in one signed 32-bit
// displacement, which also holds the register save area and the
// alignment padding: at 2^29 bytes each their sum stays below 2^31.
constexpr uint32_t stack_block_limit = uint32_t(1) << 29;
// Whether a stack argument of mode and type (null for a library
// argument's) that starts `start' bytes into its block ends within
// stack_block_limit.  The word-rounded slot is measured in 64 bits; an
// argument of variable size is checked when it is allocated.
bool stack_argument_fits_p(int64_t start, machine_mode mode, tree type);

int returned_in_memory_p(tree type_or_exp);
void expand_function_start(tree decl, int parms_have_cleanups);
void expand_function_end(const char *file, int line, int end_bindings);
void emit_main_startup_call();
void expand_pending_size_exprs(tree sizes);
void for_each_return_value_reg(void (*fn)(rtx reg, void *data), void *data);
void clobber_return_value_regs();
void use_return_value_regs();
// Records the declaration that a register (or both registers of a concat)
// was made for.
void set_reg_decl(rtx reg, tree decl);

void assign_parameter_homes(tree fndecl);
void locate_stack_argument(machine_mode mode, tree type, int in_regs, tree fndecl, const arg_size_pair *initial,
                           arg_size_pair *offset, arg_size_pair *size, arg_size_pair *pad);
void align_argument_offset(arg_size_pair *offset, int boundary, arg_size_pair *pad);
rtx first_body_insn();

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
// The static chain, outer variables, trampolines and non-local goto
// handlers of nested functions.
rtx lookup_static_chain(tree fndecl);
rtx fix_lexical_addr(rtx address, tree var);
rtx nested_function_trampoline(tree fndecl);
rtx align_trampoline_address(rtx address);
rtx arg_pointer_save_slot(function_context *function);
void delete_nested_goto_handlers();
void warn_uninitialized_vars(tree block);
void warn_clobbered_args();

void emit_initial_value_moves();
void assign_initial_value_homes(rtx *equivalent_memory);
// Variables moved to the stack.  move_var_into_stack gives a variable or
// SAVE_EXPR that needs a memory home its stack slot (or, when optimising,
// an ADDRESSOF wrapper around its register) and repairs the insns already
// made; move_new_var_into_stack does the same for one whose register was
// just made, which no insn mentions yet.
void move_var_into_stack(tree decl);
void move_new_var_into_stack(tree decl);
void fixup_var_refs(rtx var, machine_mode promoted_mode, int unsigned_p, rtx may_share);
void fixup_var_refs_in_insn(rtx insn, rtx var, machine_mode promoted_mode, int unsigned_p, int toplevel,
                            rtx may_share);
rtx fixup_memory_subreg(rtx x, rtx insn, machine_mode promoted_mode, int uncritical);
rtx fixup_memory_subregs_within(rtx x, rtx insn, machine_mode promoted_mode, int uncritical);
rtx legitimize_frame_addresses(rtx x, rtx insn);
void optimize_bit_field(rtx body, rtx insn, rtx *equivalent_memory);
struct obstack_hash_table;  // core/hash.h
int purge_addressof_1(rtx *location, rtx insn, int force, int store, obstack_hash_table *table);
void purge_addressof(rtx insns);

#endif
