// The per-function record with its outer-function chain, the frame slots
// and the temporary stack slots (with an index that finds them by address,
// level and fit without walking their list); function start and end, incoming
// parameters, variables moved to the stack with the fix-up of their
// references and the ADDRESSOF pass, virtual register instantiation,
// prologue and epilogue threading and scope blocks; the static chain,
// trampolines and non-local goto handlers of nested functions; the setjmp
// protection of register variables with the clobbered and uninitialised
// warnings; and the entry values of hard registers: a pseudo per hard
// register asked for, loaded from it at the very start of the function,
// which an integration maps into its caller's own table.

#include "expand/function.h"

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/hash.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "core/vgc.h"
#include "expand/builtins.h"
#include "expand/calls.h"
#include "expand/except.h"
#include "expand/explow.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/integrate.h"
#include "expand/optabs.h"
#include "expand/stmt.h"
#include "opt/cse.h"
#include "output/varasm.h"
#include "regalloc/local-alloc.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/xmalloc.h"
#include "target-i386/i386-args.h"
#include "target-i386/i386-frame.h"
#include "target-i386/i386-hooks.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tree/builtin-codes.h"
#include "tree/fold-const.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

// Null outside functions, and also just after push_function_context_for has parked the record on
// outer_record_chain. Several entry points below test it before use, while others dereference it
// at once and so need a record to be in place.
function_context *current_function;
// The suspended records, innermost first, linked through enclosing. The current function's own
// record is not found by walking from here, which is why callers compare against
// current_function_tree before they use find_function_data.
function_context *outer_record_chain;

// These hooks are tested for null at each call below, so a target or language that keeps no data
// of its own in the record leaves them unset. A target that allocates in the init hook needs the
// mark hook to keep that data alive through a collection.
void (*machine_record_init_hook)(function_context *);
void (*machine_record_mark_hook)(function_context *);
void (*machine_record_free_hook)(function_context *);
void (*language_record_save_hook)(function_context *);
void (*language_record_restore_hook)(function_context *);
void (*language_record_mark_hook)(function_context *);

int stack_pointer_unchanging;
// The capacity of each uid array is the count of recorded uids, with no spare room at the end.
// Code that grows one of them by more than it fills would make uid_recorded_p compare against
// unset elements.
virtual_array *prologue_uids;
virtual_array *epilogue_uids;
virtual_array *sibcall_epilogue_uids;
// Zero from the allocation of a record until instantiate_all_virtual_regs ends. It decides the
// base register of new frame slots and whether temp_slot_for_address may use the slot index, so
// setting it early would mix both kinds of address in one function.
int virtual_regs_replaced;

// Parameter homes are kept for the registers below the first pseudo of
// expansion until parameter set-up asks for more.
constexpr int initial_parm_home_count = first_expansion_pseudo;

// =====================================================================
// The record.

void allocate_function_context() {
  // The record comes cleared, so fields not set below start at zero: frame_bottom_offset begins at
  // 0 and the lists begin empty. It becomes current_function before the parts are allocated,
  // because alloc_expr_expansion_state and others take no record argument.
  function_context *f = static_cast<function_context *>(gc_alloc_cleared(sizeof(function_context)));
  current_function = f;
  allocate_stmt_status();
  allocate_eh_status();
  // No CSE pass follows the expansion of an unoptimised function.
  cse_finished = opt_level == 0;
  caller_saves_needed = 0;
  f->parm_home_count = initial_parm_home_count;
  // This array comes from xcalloc and not from the collector. It is released by
  // free_function_compile_state, or by assign_parameter_homes when that replaces it, and the
  // marking code walks its elements by parm_home_count, so pointer and count must change together.
  f->parm_home_slots = static_cast<rtx *>(xcalloc(size_t(f->parm_home_count), sizeof(rtx)));
  f->emit_part = init_emit_status();
  alloc_expr_expansion_state();
  register_renumbering = nullptr;
  init_varasm_function_status(f);
  f->needed_stack_alignment = 32;
  f->wanted_stack_boundary = 32;
  current_function_leaf = 0;
  current_function_cannot_throw = 0;
  stack_pointer_unchanging = 0;
  reset_temp_slots();
  compare_function_value_regs = 1;
  concat_pseudo_mode = 1;
  virtual_regs_replaced = 0;
  need_frame_pointer = 0;
  reset_pending_stack_adjust();
  // Written through expr_part, so it has to follow alloc_expr_expansion_state above.
  f->expr_part->defer_pop_inhibit = 0;
  f->outgoing_args_bytes = 0;
  if (machine_record_init_hook) machine_record_init_hook(f);
}

// Makes a record that belongs to no declaration: function_tree stays null.
// push_function_context_for uses it when nothing is being expanded, so that it has a record to
// park and pop_outer_function_context has one to bring back.
void start_dummy_function() { allocate_function_context(); }

// Allocates the record and fills in what is known from the declaration before any parameter is
// looked at. expand_function_start relies on needs_static_chain and expand_function_end on
// returns_in_memory, both decided here.
void begin_function_expansion(tree decl, const char *file, int line) {
  allocate_function_context();
  function_context *f = current_function;
  f->display_name = decl_printable_name(decl, 2);
  f->function_tree = decl;
  // A function inside another needs the chain unless its regdecl_flag is set. lookup_static_chain
  // makes the same test when it builds a call, so caller and callee agree on whether a chain is
  // passed.
  f->needs_static_chain = enclosing_function_decl(decl) && !as_decl(decl)->regdecl_flag;
  // A counter, not a flag, because expansions nest. expand_function_end takes the one added here
  // away again.
  immediate_size_expansion++;
  if (line > 0) emit_line_note(file, line);
  // The chain always begins with a note.
  emit_note(nullptr, NOTE_INSN_DELETED);
  tree result = decl_result(decl);
  f->returns_in_memory = result && returned_in_memory_p(result);
  // The front end starts a definition's expansion when its body begins
  // and again when the body is expanded; the second time the declaration
  // holds the body's statements.  The warning is given the first time.
  if (warn_aggregate_return && result && aggregate_type_p(result->type) && !as_decl(decl)->saved_tree)
    diag_warning("function returns an aggregate");
}

// Suspends the current function so that another can be expanded. The record that belongs to decl
// is marked as having nested functions, whether it is the current one or one further out; a null
// decl marks nothing.
void push_function_context_for(tree decl) {
  if (decl) {
    if (decl == current_function_tree && current_function)
      current_function->has_nested_functions = 1;
    else if (decl != current_function_tree)
      find_function_data(decl)->has_nested_functions = 1;
  }
  // Something must be parked even at file level, since the matching pop takes one record off the
  // chain and aborts on an empty one.
  if (!current_function) start_dummy_function();
  function_context *f = current_function;
  if (language_record_save_hook) language_record_save_hook(f);
  // The record is linked in before current_function is cleared, so that the collector can still
  // reach it through outer_record_chain. The fix-up list starts empty: what gathers on it from now
  // on comes from nested functions and is replayed by pop_outer_function_context.
  f->enclosing = outer_record_chain;
  outer_record_chain = f;
  f->outer_fixups = nullptr;
  current_function = nullptr;
}

void push_current_function_context() { push_function_context_for(current_function_tree); }

// Brings back the innermost suspended function. Besides restoring the globals it repairs the insns
// of that function for variables which a nested function moved to the stack meanwhile: those insns
// were out of reach then, so move_reg_into_stack left a record on outer_fixups instead.
void pop_outer_function_context() {
  function_context *f = outer_record_chain;
  if (!f) report_internal_abort("function.c", 331, "pop_outer_function_context");
  current_function = f;
  outer_record_chain = f->enclosing;
  current_function_tree = f->function_tree;
  register_renumbering = nullptr;
  // Must come before the fix-ups below, which walk the insn chain and the open sequences of
  // current_emit_status. With the nested function's emit state still in place they would search
  // the wrong insns.
  restore_emit_status(f->emit_part);
  if (language_record_restore_hook) language_record_restore_hook(f);

  // Variables of this function that a nested function moved to the stack.
  outer_fixup_record *fixups = f->outer_fixups;
  // With one moved variable, the variable itself is the may_share argument. With several, a list
  // of them all is built first, since fixup_var_refs_1 finds a variable by pointer: while one
  // variable is fixed, a reference that also mentions another must keep that other's rtx, or its
  // own pass would miss it.
  if (fixups && !fixups->next) {
    fixup_var_refs(fixups->variable, fixups->promoted_mode, fixups->unsigned_p, fixups->variable);
  } else if (fixups) {
    rtx all = nullptr;
    for (outer_fixup_record *r = fixups; r; r = r->next) all = gen_rtx_fmt_ee(EXPR_LIST, VOID, r->variable, all);
    for (outer_fixup_record *r = fixups; r; r = r->next)
      fixup_var_refs(r->variable, r->promoted_mode, r->unsigned_p, all);
  }
  // Emptied so that a later suspension of this function does not replay fix-ups that are already
  // done.
  f->outer_fixups = nullptr;

  compare_function_value_regs = 1;
  concat_pseudo_mode = 1;
  virtual_regs_replaced = 0;
}

// Looks among the suspended functions only and aborts when the declaration is not there, so it
// gives no null to test for. A caller that might mean the current function has to rule that out
// first, as push_function_context_for does.
function_context *find_function_data(tree decl) {
  for (function_context *f = outer_record_chain; f; f = f->enclosing)
    if (f->function_tree == decl) return f;
  report_internal_abort("function.c", 317, "find_function_data");
}

void free_function_parse_state(function_context *f) {
  if (f) free_stmt_status(f);
}

// Releases what the record holds after its function has been compiled. The parts with storage of
// their own go first; the remaining fields are pointers to collected nodes, and clearing them lets
// the collector reclaim the nodes even while the record itself stays reachable. A null record is
// accepted.
void free_function_compile_state(function_context *f) {
  if (!f) return;
  release_eh_status(f);
  release_expr_expansion_state(f);
  free_emit_status(f->emit_part);
  free_varasm_function_status(f);
  if (machine_record_free_hook) machine_record_free_hook(f);
  std::free(f->parm_home_slots);
  f->parm_home_slots = nullptr;
  // The table and its pair array are two separate heap blocks. The pairs go first, as their
  // address is kept in the table.
  if (f->initial_values) {
    std::free(f->initial_values->pairs);
    std::free(f->initial_values);
    f->initial_values = nullptr;
  }
  // Set to zero along with the null pointer above, so that loops bounded by the count do not index
  // a freed array.
  f->parm_home_count = 0;
  f->temp_slot_chain = nullptr;
  f->incoming_args_size_rtx = nullptr;
  f->result_reg_rtx = nullptr;
  f->arg_base_pointer = nullptr;
  f->labels_for_nested_gotos = nullptr;
  f->nested_goto_handler_slots = nullptr;
  f->nested_goto_handler_labels = nullptr;
  f->nested_goto_stack_level = nullptr;
  f->parm_cleanup_label = nullptr;
  f->exit_label = nullptr;
  f->kept_value_regs = nullptr;
  f->frame_slot_refs = nullptr;
  f->statement_expr_chain = nullptr;
  f->self_call_label = nullptr;
  f->self_call_reentry = nullptr;
  f->incoming_arg_pointer_slot = nullptr;
  f->return_clobbers_end = nullptr;
  f->outer_frame_map = nullptr;
  f->trampolines = nullptr;
  f->parms_born_after = nullptr;
  f->parm_setup_end = nullptr;
  f->outer_fixups = nullptr;
  f->inline_arg_vector = nullptr;
  f->inline_block_tree = nullptr;
  f->inline_last_parm_insn = nullptr;
}

// frame_bottom_offset is zero or negative, since the frame grows downward: an offset of -40 gives
// a size of 40. The negation is done on unsigned values, where it cannot overflow.
int32_t current_frame_size() {
  return current_function ? int32_t(0u - uint32_t(current_function->frame_bottom_offset)) : 0;
}

// An empty uid array: made on first use, emptied afterwards.
static void empty_uid_array(virtual_array **array, const char *name) {
  *array = *array ? virtual_array_grow(*array, 0) : virtual_array_create(0, 4, name);
}

// Without this the uids recorded for the function before would still be matched by
// count_recorded_insn, which compares bare numbers and cannot tell which function an insn belongs
// to.
void prepare_function_for_compilation() {
  register_renumbering = nullptr;
  empty_uid_array(&prologue_uids, "prologue");
  empty_uid_array(&epilogue_uids, "epilogue");
  empty_uid_array(&sibcall_epilogue_uids, "sibcall_epilogue");
}

void mark_function_varargs() { current_function->old_style_varargs = 1; }

static void mark_temp_slots(temp_slot *slot) {
  for (; slot; slot = slot->chain) {
    // A slot that was marked before is skipped, but the walk goes on to the next link. The list is
    // followed in a loop and not by recursion, so its length does not matter to the stack.
    if (gc_set_mark_bit(slot)) continue;
    gc_mark_rtx_node(slot->mem);
    gc_mark_rtx_node(slot->other_addresses);
    gc_mark_tree(slot->owner_expr);
    gc_mark_tree(slot->value_type);
  }
}

// Marks a record, its parts and the records outside it. A field that points to collected data has
// to be marked here, or a collection during expansion can free what it points to while the record
// still uses it.
void gc_mark_function_context_chain(function_context *f) {
  for (; f; f = f->enclosing) {
    if (gc_set_mark_bit(f)) continue;
    gc_mark_tree(f->function_tree);
    gc_mark_rtx_node(f->incoming_args_size_rtx);
    // The array can be null after free_function_compile_state, hence the test inside the loop
    // condition.
    for (int i = 0; f->parm_home_slots && i < f->parm_home_count; i++) gc_mark_rtx_node(f->parm_home_slots[i]);
    // A new rtx field of the record belongs in this array as well. Most tree fields, and the parts
    // with their own marking functions, follow separately below.
    rtx fields[] = {f->result_reg_rtx,         f->parm_cleanup_label,        f->exit_label,
                    f->kept_value_regs,        f->frame_slot_refs,           f->parms_born_after,
                    f->self_call_label,        f->self_call_reentry,         f->arg_base_pointer,
                    f->incoming_arg_pointer_slot, f->parm_setup_end,         f->return_clobbers_end,
                    f->nested_goto_handler_slots, f->nested_goto_handler_labels, f->nested_goto_stack_level,
                    f->inline_last_parm_insn,  f->epilogue_delay_list};
    for (rtx x : fields) gc_mark_rtx_node(x);
    gc_mark_tree(f->statement_expr_chain);
    gc_mark_tree(f->outer_frame_map);
    gc_mark_tree(f->trampolines);
    gc_mark_tree(f->labels_for_nested_gotos);
    mark_temp_slots(f->temp_slot_chain);
    // The fix-up records are themselves collected objects (queue_var_fixups allocates them), so
    // each record is marked as well as the variable it names.
    for (outer_fixup_record *r = f->outer_fixups; r; r = r->next) {
      gc_set_mark_bit(r);
      gc_mark_rtx_node(r->variable);
    }
    // Here only the rtxs are marked: the table and its pairs live on the ordinary heap and are
    // freed by free_function_compile_state.
    if (initial_value_table *table = f->initial_values)
      for (int i = 0; i < table->used; i++) {
        gc_mark_rtx_node(table->pairs[i].hard_reg);
        gc_mark_rtx_node(table->pairs[i].pseudo);
      }
    gc_mark_eh_status(f->eh_part);
    gc_mark_stmt_status(f->stmt_part);
    gc_mark_expr_expansion_state(f->expr_part);
    mark_emit_status(f->emit_part);
    mark_varasm_function_status(f->varasm_part);
    if (machine_record_mark_hook) machine_record_mark_hook(f);
    if (language_record_mark_hook) language_record_mark_hook(f);
    gc_mark_rtvec(f->inline_arg_vector);
    gc_mark_tree(f->inline_block_tree);
  }
}

// The collector passes the address of the root variable, so one dereference gives the record. It
// can be null, in which case the chain walk ends at once.
static void mark_function_record_root(void *element) {
  gc_mark_function_context_chain(*static_cast<function_context **>(element));
}

void init_function_expansion_once() {
  // Two roots are needed: while a nested function is being set up current_function is null, and
  // the suspended functions are then reachable only from outer_record_chain.
  gc_register_root(&current_function, 1, sizeof(function_context *), mark_function_record_root);
  gc_register_root(&outer_record_chain, 1, sizeof(function_context *), mark_function_record_root);
  empty_uid_array(&prologue_uids, "prologue");
  empty_uid_array(&epilogue_uids, "epilogue");
  empty_uid_array(&sibcall_epilogue_uids, "sibcall_epilogue");
}

// =====================================================================
// Frame slots.

// The alignment of the type given, or of the C type of the mode, as the
// target wants a local of that type aligned.
static unsigned local_alignment(machine_mode mode, tree type, unsigned bits) {
  // When neither a type nor a C type for the mode exists, the alignment given by the caller stands
  // as it is.
  if (!type) type = c_type_for_mode(mode, 0);
  if (type) bits = unsigned(ix86_local_alignment(type, int(bits)));
  return bits;
}

static rtx frame_reference_list(rtx mem, rtx rest) { return gen_rtx_fmt_ee(EXPR_LIST, VOID, mem, rest); }

// Carves a slot out of the bottom of f's frame and gives a memory reference to it. An align of 0
// takes the alignment from the mode, -1 means 16 bytes with the size rounded up to match, and
// other values are in bits. With the bottom at -20, a size of 6 and an align of 32, the new bottom
// is -26 rounded down to -28, and the reference is at base - 28.
rtx allocate_frame_slot_in(machine_mode mode, int32_t size, int32_t align, function_context *f) {
  uint32_t alignment;  // bytes
  if (align == 0) {
    alignment = local_alignment(mode, nullptr, mode == BLK ? 128 : mode_alignment(mode)) / 8;
  } else if (align == -1) {
    alignment = 16;
    // Rounds up to a multiple of 16, so 20 becomes 32. The sum is made in 64 bits because adding
    // 15 to a size near 2^32 would wrap to a small one.
    size = int32_t((uint64_t(uint32_t(size)) + 15) & ~uint64_t(15));
  } else {
    alignment = uint32_t(align) / 8;
  }
  // An alignment below 8 bits divides down to zero, which would break the mask made from alignment
  // - 1.
  if (alignment == 0) alignment = 1;
  // The size is a byte count of up to 2^32 - 1 (a rounded 2^31 comes in
  // negative); the new bottom is computed in 64 bits.  A frame that would
  // pass stack_block_limit is an error, once per function, and the slot
  // is made at the current bottom.
  int64_t bottom = int64_t(f->frame_bottom_offset) - int64_t(uint64_t(uint32_t(size)));
  // A slot cannot be better aligned than the stack itself is kept, so the request is capped at the
  // preferred boundary. The largest alignment handed out so far is remembered in bits in
  // needed_stack_alignment.
  if (alignment * 8 > uint32_t(preferred_stack_boundary)) alignment = uint32_t(preferred_stack_boundary) / 8;
  if (uint32_t(f->needed_stack_alignment) < alignment * 8) f->needed_stack_alignment = int32_t(alignment * 8);
  // Frame offsets are negative: rounding down moves away from the base.
  bottom &= ~int64_t(alignment - 1);
  if (bottom < -int64_t(stack_block_limit)) {
    if (!f->frame_too_large) diag_error("total size of local objects is too large");
    f->frame_too_large = 1;
  } else {
    f->frame_bottom_offset = int32_t(bottom);
  }
  // Once the virtual registers of the current function are replaced, no later pass would rewrite
  // virtual_stack_vars_reg, so a late slot is addressed from the frame pointer directly. The
  // offset needs no change, as instantiate_all_virtual_regs uses 0 for the distance between the
  // two.
  rtx base = f == current_function && virtual_regs_replaced ? frame_pointer_reg : virtual_stack_vars_reg;
  rtx x = gen_rtx_MEM(mode, rtx_add_constant(base, f->frame_bottom_offset));
  // The list holds the references made to frame slots and is a field that the collector marks.
  f->frame_slot_refs = frame_reference_list(x, f->frame_slot_refs);
  return x;
}

rtx allocate_frame_slot(machine_mode mode, int32_t size, int32_t align) {
  return allocate_frame_slot_in(mode, size, align, current_function);
}

// =====================================================================
// Temporary stack slots.

static temp_slot *new_temp_slot() {
  // The allocation is not the cleared kind, so the assignment below gives the fields their zero
  // values.
  temp_slot *slot = static_cast<temp_slot *>(gc_alloc_object(sizeof(temp_slot)));
  *slot = temp_slot{};
  return slot;
}

// An index of the current function's slots, so that finding the slot of
// an address does not walk the list.  The list gains slots only at its
// head and loses them only by merging, so the order number of a slot
// gives its place: the first slot of the list that passes a test is the
// one of highest order among those that pass.  The index files each slot
// under a hash of its own address (equal addresses hash alike; an address
// of the frame changes in place only when the virtual registers are
// replaced, after which the index is not used) and under its first frame
// offset.  A slot that has other addresses, which may be registers that
// change in place, is kept on a short list that is tested whole.  The
// frame ranges of slots are disjoint (each is fresh frame space, a part
// of a split slot or the union of two neighbours); the index checks that
// as slots come and, should it not hold, finds ranges by the walk.  It
// serves one function and one list and is rebuilt when either is not the
// one it was made for.  It also keeps the slots in use by level and keep
// mode, the free slots in list order and the number of slots in use whose
// address escaped, so that the end of a statement or a level visits only
// the slots it may release.
struct slots_of_level {
  std::unordered_set<temp_slot *> released;   // keep mode 0: released at the end of the statement
  // Slots with a non-zero keep mode. The end of a statement leaves them alone;
  // leave_temp_slot_level frees them, unless keep_temp_slot_for_value has moved them out before.
  std::unordered_set<temp_slot *> kept;
};

struct temp_slot_index {
  // The pair of owner and head identifies the list that the index describes. Code that changes the
  // head of the list must update head too, or the next use pays for a full rebuild.
  function_context *owner = nullptr;
  temp_slot *head = nullptr;
  uint32_t next_order = 0;
  bool ranges_disjoint = true;
  // A multimap, since different addresses can have the same hash. A hit is a candidate that
  // slot_has_address must still confirm.
  std::unordered_multimap<uint64_t, temp_slot *> by_address;
  std::map<int32_t, temp_slot *> by_start;
  std::vector<temp_slot *> with_other_addresses;
  std::unordered_map<int32_t, slots_of_level> in_use;
  // Sorted from the highest order number down, which is the sequence of the list from its head.
  // The search for a free slot therefore meets the slots as a walk of the list would.
  std::map<uint32_t, temp_slot *, std::greater<uint32_t>> free_slots;
  // Counts over all levels, not just the current one. It serves as a quick test: at zero,
  // change_slots_of_level has nothing to do for a request about escaped slots.
  int32_t escaped_in_use = 0;
};
static temp_slot_index slot_index;

// A hash of x that equal rtxes share (see rtx_equal_p): constants by
// identity, registers by number, other codes by their operands.
static uint64_t address_hash(rtx x, int depth = 0) {
  // A missing operand hashes to a fixed value, so that expressions which both lack it still agree.
  if (!x) return 0x9e37;
  rtx_code code = code_of(x);
  uint64_t h = (uint64_t(code) << 8 | uint64_t(mode_of(x))) * 0x9e3779b97f4a7c15ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull + 0x7f4a7c15; };
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case SCRATCH:
      mix(uint64_t(reinterpret_cast<uintptr_t>(x)));
      return h;
    case REG:
      mix(uint64_t(reg_number(x)));
      return h;
    // The operand is hashed by its pointer, so two references to one label or to one shared name
    // string agree, whatever rtx wraps them.
    case LABEL_REF:
    case SYMBOL_REF:
      mix(uint64_t(reinterpret_cast<uintptr_t>(rtx_op(x, 0))));
      return h;
    default:
      break;
  }
  // At the depth limit just the code and mode of the node count. That makes the hash coarser for
  // deep addresses but keeps the rule the index needs: equal addresses hash alike.
  if (depth >= 4) return h;
  const char *format = rtx_format(code);
  // Operands of other formats, such as vectors and strings, are left out of the hash. Addresses
  // that differ only there collide, and the comparison after the lookup tells them apart.
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      mix(address_hash(rtx_op(x, i), depth + 1));
    else if (format[i] == 'i' || format[i] == 'n' || format[i] == 'w')
      mix(uint64_t(rtx_int(x, i)));
  }
  return h;
}

// Enters the frame range of p, checking it against its two neighbours in the map. With [-16, -8)
// on file, a slot at -12 of 4 bytes finds that range just before it, ending at -8 and so past -12:
// the ranges overlap.
static void index_slot_range(temp_slot *p) {
  temp_slot_index &ix = slot_index;
  if (!ix.ranges_disjoint) return;
  int64_t start = p->frame_start, end = start + p->frame_extent;
  auto next = ix.by_start.lower_bound(p->frame_start);
  // An empty range counts as a failure too. allocate_frame_slot_in yields one when the frame has
  // reached its limit and the bottom does not move.
  bool disjoint = p->frame_extent > 0 && (next == ix.by_start.end() || next->first >= end);
  if (disjoint && next != ix.by_start.begin()) {
    temp_slot *prev = std::prev(next)->second;
    disjoint = int64_t(prev->frame_start) + prev->frame_extent <= start;
  }
  if (!disjoint) {
    // From here until the index is rebuilt, lookups of frame offsets walk the list instead. The
    // map is dropped since it would no longer be complete.
    ix.ranges_disjoint = false;
    ix.by_start.clear();
    return;
  }
  ix.by_start.emplace(p->frame_start, p);
}

// Files or unfiles p by its use; a change to whether a slot is taken, its
// level, keep mode or escape comes between an unfiling and a filing.
static void file_use(temp_slot *p, bool add) {
  temp_slot_index &ix = slot_index;
  // A free slot is filed by order number only; its level, keep mode and escape mark are leftovers
  // of its last use and play no part until it is taken again.
  if (!p->taken) {
    if (add)
      ix.free_slots.emplace(p->order, p);
    else
      ix.free_slots.erase(p->order);
    return;
  }
  slots_of_level &sets = ix.in_use[p->life_level];
  std::unordered_set<temp_slot *> &set = p->keep_mode == 0 ? sets.released : sets.kept;
  if (add)
    set.insert(p);
  else
    set.erase(p);
  // The count follows the filing, so the escape mark must not change while a taken slot is filed,
  // or the count would drift away from the slots.
  if (p->address_escaped) ix.escaped_in_use += add ? 1 : -1;
}

static void index_slot(temp_slot *p) {
  file_use(p, true);
  slot_index.by_address.emplace(address_hash(mem_address(p->mem)), p);
  if (p->other_addresses) slot_index.with_other_addresses.push_back(p);
  index_slot_range(p);
}

// Files a slot just put at the head of the list.
static void index_new_slot(temp_slot *p) {
  // The number is given before filing, as the map of free slots is keyed by it. The slot must
  // already be linked in, because the next line copies the new head of the list into the index.
  p->order = slot_index.next_order++;
  slot_index.head = current_function->temp_slot_chain;
  index_slot(p);
}

// Notes that a filed slot has another address.
static void index_other_address(temp_slot *p) {
  // A slot can gain many addresses but is entered once, so the lookup does not test it repeatedly.
  auto &others = slot_index.with_other_addresses;
  if (std::find(others.begin(), others.end(), p) == others.end()) others.push_back(p);
}

// Drops a slot taken off the list.
static void unindex_slot(temp_slot *p) {
  // Call this after the slot has been unlinked: the head is read again here, and a stale head
  // would force a rebuild at the next use.
  temp_slot_index &ix = slot_index;
  ix.head = current_function->temp_slot_chain;
  bool found = false;
  auto range = ix.by_address.equal_range(address_hash(mem_address(p->mem)));
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == p) {
      ix.by_address.erase(it);
      found = true;
      break;
    }
  // The hash of the slot's address no longer leads to it, so the whole map is searched. Leaving
  // the entry would keep a pointer to a slot that is off the list.
  if (!found)
    for (auto it = ix.by_address.begin(); it != ix.by_address.end();)
      it = it->second == p ? ix.by_address.erase(it) : std::next(it);
  auto &others = ix.with_other_addresses;
  others.erase(std::remove(others.begin(), others.end(), p), others.end());
  // Looking up by frame_start works after splits and merges, since both change the extent of a
  // surviving slot and leave its start alone.
  auto at = ix.by_start.find(p->frame_start);
  if (at != ix.by_start.end() && at->second == p) ix.by_start.erase(at);
  auto free_at = ix.free_slots.find(p->order);
  if (free_at != ix.free_slots.end() && free_at->second == p) ix.free_slots.erase(free_at);
  // The slot is removed from both sets of its level without a look at its keep mode, and from the
  // free slots by order number. For a slot that is in neither, the erasures do nothing.
  auto sets = ix.in_use.find(p->life_level);
  if (sets != ix.in_use.end()) {
    sets->second.released.erase(p);
    sets->second.kept.erase(p);
  }
}

// The index of the current function, rebuilt from its list when made for
// another function or list.
static temp_slot_index &current_slot_index() {
  // Callers that are about to change the list or a slot's use call this first, even when they
  // ignore the result, so that the incremental updates apply to an index that matches the list.
  function_context *f = current_function;
  temp_slot_index &ix = slot_index;
  if (ix.owner == f && ix.head == f->temp_slot_chain) return ix;
  ix.owner = f;
  ix.head = f->temp_slot_chain;
  ix.ranges_disjoint = true;
  ix.by_address.clear();
  ix.by_start.clear();
  ix.with_other_addresses.clear();
  ix.in_use.clear();
  ix.free_slots.clear();
  ix.escaped_in_use = 0;
  // The list can be walked only from its head, but order numbers must rise toward the head. For a
  // list A, B, C the numbers become 2, 1, 0, and the next new slot gets 3.
  std::vector<temp_slot *> slots;
  for (temp_slot *p = f->temp_slot_chain; p; p = p->chain) slots.push_back(p);
  ix.next_order = 0;
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    (*it)->order = ix.next_order++;
    index_slot(*it);
  }
  return ix;
}

// Gives a temporary of the size and mode, reusing a free slot where one fits and extending the
// frame otherwise. A keep of 0 or 1 ties the slot to the current level, 2 to target_temp_level and
// 3 to var_temp_level. A size of -1, the mark for an unknown size, is an internal error.
rtx assign_stack_temp_for_type(machine_mode mode, int32_t size, int keep, tree type) {
  function_context *f = current_function;
  if (size == -1) report_internal_abort("function.c", 651, "assign_stack_temp_for_type");
  unsigned align = local_alignment(mode, type, mode == BLK ? 128 : mode_alignment(mode));
  current_slot_index();

  // The best free slot: the smallest that fits, then the least aligned;
  // an exact fit is taken at once.
  temp_slot *best = nullptr;
  // A slot is reused only for the same mode and for a type that must conflict with its former one.
  // Otherwise alias analysis could treat accesses of the old and new contents as independent and
  // reorder them across the reuse.
  for (auto [order, p] : current_slot_index().free_slots) {
    if (p->alignment < align || p->usable_size < size || mode_of(p->mem) != mode ||
        !objects_must_conflict_p(p->value_type, type))
      continue;
    if (p->alignment == align && p->usable_size == size) {
      best = p;
      break;
    }
    // The comparisons are strict, so among equally good slots the one nearest the head of the list
    // wins.
    if (!best || p->usable_size < best->usable_size ||
        (p->usable_size == best->usable_size && p->alignment < best->alignment))
      best = p;
  }

  // A larger block slot is split: the rest stays free.
  if (best && mode == BLK && !(best->alignment == align && best->usable_size == size)) {
    // The piece taken is rounded up to whole alignment units, so that the rest starts aligned as
    // well. From a 64-byte slot aligned to 16, a request for 20 bytes takes 32 and leaves a free
    // slot of 32 bytes that starts 32 higher.
    uint32_t unit = best->alignment / 8;
    int32_t rounded = int32_t((uint32_t(size) + unit - 1) / unit * unit);
    // A rest smaller than one unit is not worth a slot; the whole block then goes to the request.
    if (best->usable_size - rounded >= int32_t(unit)) {
      temp_slot *rest = new_temp_slot();
      rest->usable_size = best->usable_size - rounded;
      rest->frame_extent = best->frame_extent - rounded;
      rest->frame_start = best->frame_start + rounded;
      rest->mem = gen_rtx_MEM(BLK, rtx_add_constant(mem_address(best->mem), rounded));
      rest->alignment = best->alignment;
      rest->value_type = best->value_type;
      // Putting the rest at the head gives it the highest order number, in keeping with the rule
      // that the list grows only there.
      rest->chain = f->temp_slot_chain;
      f->temp_slot_chain = rest;
      f->frame_slot_refs = frame_reference_list(rest->mem, f->frame_slot_refs);
      // The slot must be shrunk before the rest is filed. index_slot_range compares the rest with
      // its lower neighbour, which is this slot, and with the old extent it would find an overlap
      // and give up the range map.
      best->usable_size = best->frame_extent = rounded;
      index_new_slot(rest);
    }
  }

  temp_slot *p = best;
  if (!p) {
    // local_alignment was given 128 bits for a block, so a lower answer means that the target
    // reduced it, which block slots do not allow.
    if (mode == BLK && align < 128) report_internal_abort("function.c", 727, "assign_stack_temp_for_type");
    p = new_temp_slot();
    int32_t before = f->frame_bottom_offset;
    int32_t bytes = size;
    // A block is rounded up to its alignment, so 20 bytes at 16 take 32. Neighbouring blocks then
    // touch without a gap, which merge_free_temp_slots needs to join them.
    if (mode == BLK) bytes = int32_t((uint32_t(size) + align / 8 - 1) / (align / 8) * (align / 8));
    p->mem = allocate_frame_slot(mode, bytes, int32_t(align));
    p->alignment = align;
    p->frame_start = f->frame_bottom_offset;
    // The extent is the full distance the frame bottom moved, padding included. With the bottom at
    // -20, 8 bytes aligned to 8 move it to -32, and the slot owns 12 bytes.
    p->usable_size = p->frame_extent = int32_t(uint32_t(before) - uint32_t(f->frame_bottom_offset));
    p->chain = f->temp_slot_chain;
    f->temp_slot_chain = p;
    index_new_slot(p);
  }

  // Unfiled while still marked free and filed again once the fields below are set, since file_use
  // chooses the set from the slot's present state.
  file_use(p, false);
  p->taken = 1;
  p->address_escaped = 0;
  p->value_type = type;
  // A slot made inside a statement expression belongs to it. release_level_temp_slots and
  // leave_temp_slot_level pass over slots with an owner; release_rtl_expr_temp_slots deals with
  // them.
  p->owner_expr = current_emit_status ? current_emit_status->sequence_rtl_expr : nullptr;
  // Keep modes 2 and 3 choose another level and are then stored as 0, so at that level the slot
  // goes at the end of a statement like an ordinary temporary.
  if (keep == 2) {
    p->life_level = f->target_temp_level;
    p->keep_mode = 0;
  } else if (keep == 3) {
    p->life_level = f->var_temp_level;
    p->keep_mode = 0;
  } else {
    p->life_level = f->temp_level;
    p->keep_mode = keep;
  }
  file_use(p, true);

  // Each use gets a memory reference of its own. The alias set and flags set below describe this
  // use, and on a reference shared with earlier uses they would change what those insns say.
  rtx x = gen_rtx_MEM(mode, mem_address(p->mem));
  f->frame_slot_refs = frame_reference_list(x, f->frame_slot_refs);
  // Without a type the alias set is 0, which conflicts with every other set.
  set_mem_alias_set(x, type ? get_alias_set(type) : 0);
  set_mem_align(x, p->alignment);
  if (type) {
    set_unchanging_flag(x, type->readonly_flag);
    set_volatile_flag(x, type->volatile_flag);
    // The two flags are set as opposites: the first marks a reference to part of an aggregate, the
    // second one to a scalar.
    bool aggregate = aggregate_type_p(type);
    set_in_struct_flag(x, aggregate);
    set_frame_related_flag(x, !aggregate);
  }
  return x;
}

rtx assign_stack_temp_slot(machine_mode mode, int32_t size, int keep) {
  return assign_stack_temp_for_type(mode, size, keep, nullptr);
}

// Memory is used for block-mode values or on request; otherwise a pseudo register is enough. The
// first argument can be a declaration, which also serves to name the variable in the error below,
// or a type.
rtx assign_temp_for_type_or_decl(tree what, int keep, int memory_required, int dont_promote) {
  tree type = tree_is_decl(what) ? what->type : what;
  machine_mode mode = type_mode(type);
  if (mode == BLK || memory_required) {
    int64_t size = type_size_in_bytes(type);
    // An empty object still takes one byte, so it gets a slot and an address of its own.
    if (size == 0) size = 1;
    // A constant size that type_size_in_bytes still reports as -1 is too large to express. The
    // error is given once here and the size becomes 1, because assign_stack_temp_for_type treats
    // -1 as an internal error.
    if (size == -1 && tree_is_decl(what) && type_size_unit(type) && type_size_unit(type)->code == INTEGER_CST) {
      diag_error_for_decl(what, "size of variable `%s' is too large");
      size = 1;
    }
    return assign_stack_temp_for_type(mode, int32_t(size), keep, type);
  }
  int unsigned_p = type->unsigned_flag;
  // The pseudo takes the promoted mode unless the caller forbids that, so its mode can be wider
  // than the type's own.
  if (!dont_promote) mode = promoted_mode_for_type(type, mode, &unsigned_p, 0);
  return gen_reg_rtx(mode);
}

// Whether x is the address of the slot or one of the other addresses
// known for it.
static bool slot_has_address(temp_slot *p, rtx x) {
  // The comparison of pointers comes first as the cheap case. After that the other known addresses
  // are tried, which are stored either as one bare address or, from the second on, as an
  // EXPR_LIST.
  if (x == mem_address(p->mem) || rtx_equal_p(x, mem_address(p->mem))) return true;
  rtx other = p->other_addresses;
  if (!other) return false;
  if (code_of(other) != EXPR_LIST) return rtx_equal_p(x, other);
  for (rtx link = other; link; link = note_next(link))
    if (rtx_equal_p(x, note_datum(link))) return true;
  return false;
}

// The first slot in use on the list whose address x is or whose frame
// range holds x, from the index.
static temp_slot *indexed_slot_for_address(temp_slot_index &ix, rtx x, bool frame_offset, int32_t offset) {
  // Picks the slot a walk of the list would meet first, which is the one of highest order among
  // those that match by range, by address or by another address. The range gives at most one
  // candidate, since ranges are disjoint; the two loops replace it only by a slot nearer the head.
  temp_slot *best = nullptr;
  if (frame_offset) {
    // The candidate is the last range that starts at or below the offset. With ranges at -48 and
    // -32, 16 bytes each, offset -40 has upper bound -32, the step back gives -48, and -40 lies
    // below its end at -32: a hit.
    auto at = ix.by_start.upper_bound(offset);
    if (at != ix.by_start.begin()) {
      temp_slot *p = std::prev(at)->second;
      if (p->taken && int64_t(offset) < int64_t(p->frame_start) + p->frame_extent) best = p;
    }
  }
  auto better = [&best](temp_slot *p) { return p->taken && (!best || p->order > best->order); };
  auto range = ix.by_address.equal_range(address_hash(x));
  for (auto it = range.first; it != range.second; ++it)
    if (better(it->second) && slot_has_address(it->second, x)) best = it->second;
  for (temp_slot *p : ix.with_other_addresses)
    if (better(p) && slot_has_address(p, x)) best = p;
  return best;
}

// Finds the slot in use that an address points into, or null. An address matches by being equal to
// a known one or by being a constant offset from virtual_stack_vars_reg inside the slot's range;
// failing both, the registers of a sum are tried.
temp_slot *temp_slot_for_address(rtx x) {
  function_context *f = current_function;
  if (!f) return nullptr;
  temp_slot_index &ix = current_slot_index();
  bool frame_offset =
      code_of(x) == PLUS && rtx_op(x, 0) == virtual_stack_vars_reg && code_of(rtx_op(x, 1)) == CONST_INT;
  int32_t offset = frame_offset ? int32_t(int_value(rtx_op(x, 1))) : 0;
  // The index is out of use once the virtual registers are replaced, since that rewrites addresses
  // in place and the hashes no longer fit. Frame offsets need the range map as well; other
  // addresses do not care whether it was given up.
  if (!virtual_regs_replaced && (ix.ranges_disjoint || !frame_offset)) {
    if (temp_slot *p = indexed_slot_for_address(ix, x, frame_offset, offset)) return p;
  } else {
    for (temp_slot *p = f->temp_slot_chain; p; p = p->chain) {
      if (!p->taken) continue;
      if (slot_has_address(p, x)) return p;
      if (frame_offset && offset >= p->frame_start && int64_t(offset) < int64_t(p->frame_start) + p->frame_extent)
        return p;
    }
  }
  // A sum of a known slot address and something else still points into that slot. Since only
  // operands that are registers are tried, the recursion goes one step deep.
  if (code_of(x) == PLUS) {
    if (code_of(rtx_op(x, 0)) == REG)
      if (temp_slot *p = temp_slot_for_address(rtx_op(x, 0))) return p;
    if (code_of(rtx_op(x, 1)) == REG) return temp_slot_for_address(rtx_op(x, 1));
  }
  return nullptr;
}

// Teaches the slot list that new_address now stands for old_address, as when an address was copied
// into a register. If the old address is not known itself, the two are taken apart: for sums
// sharing a term, R1 + R2 and R1 + R3, the loop goes on with R2 and R3.
void note_temp_slot_address_change(rtx old_address, rtx new_address) {
  for (;;) {
    if (rtx_equal_p(old_address, new_address)) return;
    if (temp_slot *p = temp_slot_for_address(old_address)) {
      if (!p->other_addresses)
        p->other_addresses = new_address;
      else {
        // A single bare address is turned into a list before the second one is put in front.
        if (code_of(p->other_addresses) != EXPR_LIST)
          p->other_addresses = gen_rtx_fmt_ee(EXPR_LIST, VOID, p->other_addresses, nullptr);
        p->other_addresses = gen_rtx_fmt_ee(EXPR_LIST, VOID, new_address, p->other_addresses);
      }
      index_other_address(p);
      return;
    }
    if (code_of(old_address) != PLUS) return;
    // A register that replaces a whole sum stands for either term's slot, so the recursion tries
    // the first term and the loop goes on with the second.
    if (code_of(new_address) == REG) {
      note_temp_slot_address_change(rtx_op(old_address, 0), new_address);
      old_address = rtx_op(old_address, 1);
      continue;
    }
    if (code_of(new_address) != PLUS) return;
    rtx o0 = rtx_op(old_address, 0), o1 = rtx_op(old_address, 1);
    rtx n0 = rtx_op(new_address, 0), n1 = rtx_op(new_address, 1);
    if (rtx_equal_p(o0, n0)) {
      old_address = o1, new_address = n1;
    } else if (rtx_equal_p(o1, n0)) {
      old_address = o0, new_address = n1;
    } else if (rtx_equal_p(o0, n1)) {
      old_address = o1, new_address = n0;
    } else if (rtx_equal_p(o1, n1)) {
      old_address = o0, new_address = n0;
    } else {
      return;
    }
  }
}

// The slot whose memory reference x is, when its address is not constant.
static temp_slot *slot_of_mem(rtx x) {
  // A constant address cannot be a frame slot, whose address is a register plus an offset.
  if (!x || code_of(x) != MEM || constant_p(mem_address(x))) return nullptr;
  return temp_slot_for_address(mem_address(x));
}

void mark_temp_slot_address_taken(rtx x) {
  if (temp_slot *p = slot_of_mem(x)) {
    // The slot is taken out of the index around the change, which keeps the count of escaped slots
    // right. Once marked, the slot is moved outward by keep_temp_slot_for_value together with the
    // value of its level.
    file_use(p, false);
    p->address_escaped = 1;
    file_use(p, true);
  }
}

// Applies change to each slot in use at the current level that passes the
// test: to those of keep mode 0 only if released_only, to those whose
// address escaped only if escaped_only.
template <typename Test, typename Change>
static void change_slots_of_level(Test test, Change change, bool released_only, bool escaped_only) {
  temp_slot_index &ix = current_slot_index();
  if (escaped_only && ix.escaped_in_use == 0) return;
  auto sets = ix.in_use.find(current_function->temp_level);
  if (sets == ix.in_use.end()) return;
  // The chosen slots are gathered first, because applying the change files them again and would
  // alter the sets while they are being walked.
  std::vector<temp_slot *> chosen;
  for (temp_slot *p : sets->second.released)
    if (test(p)) chosen.push_back(p);
  if (!released_only)
    for (temp_slot *p : sets->second.kept)
      if (test(p)) chosen.push_back(p);
  for (temp_slot *p : chosen) {
    file_use(p, false);
    change(p);
    file_use(p, true);
  }
}

// Moves the slots in use at the current level that satisfy the test one
// level out.
template <typename Test>
static void move_slots_out(Test test, bool released_only, bool escaped_only) {
  change_slots_of_level(test, [](temp_slot *p) { p->life_level--; }, released_only, escaped_only);
}

// Makes sure that the slot which holds the value x survives the end of the current level. What
// moves out depends on what is known: a slot found for x moves alone with the escaped ones, while
// an address that leads to no slot makes the slots of keep mode 0 at this level move.
void keep_temp_slot_for_value(rtx x) {
  function_context *f = current_function;
  auto escaped = [](temp_slot *p) { return p->address_escaped != 0; };
  if (!x) {
    move_slots_out(escaped, false, true);
    return;
  }
  temp_slot *p = nullptr;
  // A pointer held in a register may itself be the address of a slot, so the register is looked up
  // before x is treated as a plain value.
  if (code_of(x) == REG && reg_pointer_p(x)) p = temp_slot_for_address(x);
  if (!p) {
    // The value is not in memory with a varying address, so no slot holds it. Slots whose address
    // escaped may still be reached through it and are moved out.
    if (code_of(x) != MEM || constant_p(mem_address(x))) {
      move_slots_out(escaped, false, true);
      return;
    }
    p = temp_slot_for_address(mem_address(x));
    if (!p) {
      // The memory is at an address that matches no slot, so it could lie in any of them; moving
      // out the statement temporaries of this level is the cautious answer.
      move_slots_out([](temp_slot *q) { return q->keep_mode == 0; }, true, false);
      return;
    }
  }
  // Nothing is done for a slot of another level, which the end of this level does not release. For
  // one of this level the others that escaped move too, and its own escape mark is cleared as it
  // arrives at the outer level.
  if (p->life_level == f->temp_level) {
    move_slots_out([p](temp_slot *q) { return q != p && q->address_escaped; }, false, true);
    file_use(p, false);
    p->life_level--;
    p->address_escaped = 0;
    file_use(p, true);
  }
}

// Ties the slot of a statement expression's result to the level that uses the value. It loses its
// owner, so release_rtl_expr_temp_slots leaves it alone and the ordinary release at that level
// frees it.
void keep_rtl_expr_result_slot(rtx x) {
  if (temp_slot *p = slot_of_mem(x)) {
    file_use(p, false);
    if (current_function->temp_level < p->life_level) p->life_level = current_function->temp_level;
    p->owner_expr = nullptr;
    file_use(p, true);
  }
}

void release_level_temp_slots() {
  // Frees the slots of keep mode 0 at the current level. Those owned by a statement expression
  // stay until that expression is done with.
  change_slots_of_level([](temp_slot *p) { return !p->owner_expr; }, [](temp_slot *p) { p->taken = 0; }, true,
                        false);
  merge_free_temp_slots();
}

// Ends the ownership of a statement expression's slots. Those of the current level or deeper
// become free; those of an outer level merely lose their owner and are freed when that level
// releases its own.
void release_rtl_expr_temp_slots(tree rtl_expr) {
  function_context *f = current_function;
  // Called for its effect: file_use below works on the shared index, which must belong to this
  // function's list by then.
  current_slot_index();
  for (temp_slot *p = f->temp_slot_chain; p; p = p->chain) {
    if (p->owner_expr != rtl_expr) continue;
    file_use(p, false);
    if (p->life_level >= f->temp_level)
      p->taken = 0;
    else
      p->owner_expr = nullptr;
    file_use(p, true);
  }
  merge_free_temp_slots();
}

int enter_temp_slot_level() { return ++current_function->temp_level; }

void leave_temp_slot_level() {
  function_context *f = current_function;
  // Releases the slots of both keep modes. The level is lowered only afterwards, because
  // change_slots_of_level looks at temp_level to find the slots.
  change_slots_of_level([](temp_slot *p) { return !p->owner_expr; }, [](temp_slot *p) { p->taken = 0; }, false,
                        false);
  merge_free_temp_slots();
  f->temp_level--;
}

void reset_temp_slots() {
  function_context *f = current_function;
  if (!f) return;
  // The chain is dropped, not freed: the slots are collected objects. The index notices the
  // changed head at its next use.
  f->temp_slot_chain = nullptr;
  f->temp_level = f->var_temp_level = f->target_temp_level = 0;
}

// Joins free block slots that touch in the frame, so that a later, larger request can reuse them.
// Under strict aliasing nothing is joined: a merged slot would keep one type for bytes last used
// with two, and the test for reuse goes by that type.
void merge_free_temp_slots() {
  function_context *f = current_function;
  if (flag_strict_aliasing) return;
  if (!flag_expensive_optimizations) {
    // Counted only as far as the limit.
    int limit = opt_level == 0 ? 11 : 101, count = 0;
    // The merging below compares pairs of slots, so its cost grows with the square of the list.
    // Without expensive optimisation a list longer than the limit is left alone: at -O0, 11 slots
    // are still merged and 12 are not.
    for (temp_slot *p = f->temp_slot_chain; p && count <= limit; p = p->chain) count++;
    if (count > limit) return;
  }
  current_slot_index();
  auto free_block = [](temp_slot *p) { return !p->taken && mode_of(p->mem) == BLK; };
  temp_slot *prev_p = nullptr;
  for (temp_slot *p = f->temp_slot_chain; p;) {
    bool p_absorbed = false;
    if (free_block(p)) {
      temp_slot *prev_q = p;
      for (temp_slot *q = p->chain; q;) {
        temp_slot *next_q = q->chain;
        if (free_block(q)) {
          // With p at -64 of 32 bytes and q at -32, p ends where q starts. p takes over both
          // sizes, q leaves the list and the scan goes on from the same place, as the longer p may
          // now touch another slot.
          if (q->frame_start == p->frame_start + p->frame_extent) {
            // q follows p: p takes it over.
            p->usable_size += q->usable_size;
            p->frame_extent += q->frame_extent;
            prev_q->chain = next_q;
            unindex_slot(q);
            q = next_q;
            continue;
          }
          if (q->frame_start + q->frame_extent == p->frame_start) {
            // p follows q: q takes p over.
            q->usable_size += p->usable_size;
            q->frame_extent += p->frame_extent;
            if (prev_p)
              prev_p->chain = p->chain;
            else
              f->temp_slot_chain = p->chain;
            // p is off the list by now, as unindex_slot copies the list's head into the index, and
            // p may have been the head.
            unindex_slot(p);
            p_absorbed = true;
            break;
          }
        }
        prev_q = q;
        q = next_q;
      }
    }
    if (p_absorbed) {
      // The pointer p refers to a slot that is off the list, so the walk goes on from the link
      // that used to lead to it.
      p = prev_p ? prev_p->chain : f->temp_slot_chain;
    } else {
      prev_p = p;
      p = p->chain;
    }
  }
}

// =====================================================================
// Function start and end, parameters, variables moved to the stack,
// virtual registers, prologue and epilogue, scope blocks.

// ---------------------------------------------------------------------
// Entry values of hard registers.  The table of a function holds pairs
// {hard register, pseudo}; a pseudo is loaded from its hard register at
// the very start of the function, so later insns never read the hard
// register itself.  Entries are compared by register number and mode and
// never removed.

rtx initial_value_pseudo_in(function_context *f, rtx hard_reg) {
  // A pure lookup that gives null when no pseudo has been asked for yet;
  // make_initial_value_pseudo_in is the form that adds one. Comparing with rtx_equal_p means that
  // the same register in another mode is another entry.
  if (!f || !f->initial_values) return nullptr;
  initial_value_table *table = f->initial_values;
  for (int i = 0; i < table->used; i++)
    if (rtx_equal_p(table->pairs[i].hard_reg, hard_reg)) return table->pairs[i].pseudo;
  return nullptr;
}

// Asking twice for one register gives the same pseudo. The pseudo gets its value only from
// emit_initial_value_moves, so requests have to come before that runs.
rtx make_initial_value_pseudo_in(function_context *f, rtx hard_reg) {
  if (rtx known = initial_value_pseudo_in(f, hard_reg)) return known;
  // The table is made on first need with room for five pairs, and grows by five when full.
  if (!f->initial_values) {
    f->initial_values = static_cast<initial_value_table *>(xcalloc(1, sizeof(initial_value_table)));
    f->initial_values->allocated = 5;
    f->initial_values->pairs = static_cast<initial_value_pair *>(xcalloc(5, sizeof(initial_value_pair)));
  }
  initial_value_table *table = f->initial_values;
  if (table->used == table->allocated) {
    table->allocated += 5;
    table->pairs = static_cast<initial_value_pair *>(
        xrealloc(table->pairs, size_t(table->allocated) * sizeof(initial_value_pair)));
  }
  rtx pseudo = gen_reg_rtx(mode_of(hard_reg));
  table->pairs[table->used].hard_reg = hard_reg;
  table->pairs[table->used].pseudo = pseudo;
  table->used++;
  return pseudo;
}

rtx initial_value_pseudo(machine_mode mode, int regno) {
  return initial_value_pseudo_in(current_function, gen_rtx_REG(mode, regno));
}

rtx make_initial_value_pseudo(machine_mode mode, int regno) {
  return make_initial_value_pseudo_in(current_function, gen_rtx_REG(mode, regno));
}

// The reverse lookup, from the pseudo to the hard register whose entry value it holds; null for
// other pseudos.
rtx hard_reg_for_initial_value_pseudo(function_context *f, rtx pseudo) {
  if (!f || !f->initial_values) return nullptr;
  initial_value_table *table = f->initial_values;
  for (int i = 0; i < table->used; i++)
    if (rtx_equal_p(table->pairs[i].pseudo, pseudo)) return table->pairs[i].hard_reg;
  return nullptr;
}

// The loads go right after the first insn (the note that opens every
// chain), ahead of everything the function does.
void emit_initial_value_moves() {
  function_context *f = current_function;
  if (!f || !f->initial_values || f->initial_values->used == 0) return;
  // The loads are built in a sequence of their own so that they can be linked in at the start. The
  // first chain_first_insn below is that sequence's, the one after the pop is the function's:
  // exchanging the two lines would lose the loads.
  push_insn_sequence();
  for (int i = 0; i < f->initial_values->used; i++)
    emit_move_insn(f->initial_values->pairs[i].pseudo, f->initial_values->pairs[i].hard_reg);
  rtx seq = chain_first_insn();
  pop_insn_sequence();
  emit_insns_after(seq, chain_first_insn());
}

// Nothing to do on this target.
void assign_initial_value_homes(rtx *) {}

// When a saved function is put inline, its entry-value pseudos must mean the entry values of the
// caller. Each is mapped to the caller's pseudo for the same hard register, which is shared when
// the caller already had one.
void copy_initial_values_into_caller(function_context *saved, inline_copy_map *map) {
  if (!saved || !saved->initial_values) return;
  initial_value_table *table = saved->initial_values;
  for (int i = 0; i < table->used; i++) {
    rtx pseudo = table->pairs[i].pseudo;
    int regno = reg_number(pseudo);
    // Pseudos numbered at or above the limit have no element in the map and are passed over.
    if (regno < map->register_limit)
      map->register_renames[regno] = make_initial_value_pseudo_in(current_function, table->pairs[i].hard_reg);
  }
}

// ---------------------------------------------------------------------
// Nested functions: the static chain, outer variables, trampolines and
// the incoming-argument pointer kept for nested functions.

namespace {

// The body of a function being put inline uses the frame of the function it goes into, so its
// variables count as belonging to the current one.
bool current_or_integrated_p(tree function) {
  return function == current_function_tree || function == decl_being_integrated;
}

// The frame address of a containing function, from the chain words that
// the function start of a nested function loaded, or null.
rtx outer_frame_address(tree function) {
  // expand_function_start fills the map with one entry for each containing function, so the lookup
  // covers all the levels that the chain reaches.
  for (tree link = current_function->outer_frame_map; link; link = link->chain)
    if (list_purpose(link) == function) return rtl_expr_rtl(list_value(link));
  return nullptr;
}

}  // namespace

// Gives the frame address to pass as static chain in a call of fndecl, or null when it needs none.
// If the function containing fndecl is being expanded, that is its own frame base; if it lies
// further out, its address comes from the chain words already loaded.
rtx lookup_static_chain(tree fndecl) {
  tree context = enclosing_function_decl(fndecl);
  if (!context || (fndecl->code == FUNCTION_DECL && as_decl(fndecl)->regdecl_flag)) return nullptr;
  if (current_or_integrated_p(context)) return virtual_stack_vars_reg;
  rtx frame = outer_frame_address(context);
  if (frame) return frame;
  // After a syntax error a nested function can stay visible past the end of
  // its container; its caller's code is never written.
  if (diag_error_count() > 0) return virtual_stack_vars_reg;
  report_internal_abort("function.c", 5480, "lookup_static_chain");
}

// An address in a containing function's frame, as seen from the current
// function: its frame through the static chain, or its incoming arguments
// through the pointer that function keeps in its frame.
rtx fix_lexical_addr(rtx address, tree var) {
  // Splits the address into a base register and a constant, finds where that base is as seen from
  // here and adds the constant again. A variable at virtual_stack_vars_reg - 24 in a container
  // whose frame address is held in R becomes R - 24.
  tree context = enclosing_function_decl(var);
  if (current_or_integrated_p(context)) return address;
  // As in lookup_static_chain: a container already ended by an error.
  if (diag_error_count() > 0 && !outer_frame_address(context)) return address;
  function_context *f = find_function_data(context);
  // The variable was wrapped in an ADDRESSOF and has since got a memory home; the address of that
  // home is the one to translate.
  if (code_of(address) == ADDRESSOF && code_of(rtx_op(address, 0)) == MEM) address = mem_address(rtx_op(address, 0));

  rtx base_reg;
  int32_t displacement;
  if (code_of(address) == REG) {
    base_reg = address;
    displacement = 0;
  } else if (code_of(address) == PLUS && code_of(rtx_op(address, 1)) == CONST_INT) {
    base_reg = rtx_op(address, 0);
    displacement = int32_t(int_value(rtx_op(address, 1)));
  } else {
    report_internal_abort("function.c", 5546, "fix_lexical_addr");
  }

  rtx base = nullptr;
  // The outer function's argument pointer is not reachable directly, but that function keeps a
  // copy in its frame. The recursive call finds the copy's address and ends there, since the slot
  // is addressed from virtual_stack_vars_reg and takes the other branch.
  if (base_reg == f->arg_base_pointer) {
    rtx slot_address = fix_lexical_addr(mem_address(arg_pointer_save_slot(f)), var);
    rtx word = gen_rtx_MEM(SI, make_valid_memory_address(SI, slot_address));
    set_mem_alias_set(word, frame_alias_set());
    base = copy_into_new_reg(word);
  } else if (base_reg == virtual_stack_vars_reg) {
    base = outer_frame_address(context);
  }
  if (!base) report_internal_abort("function.c", 5568, "fix_lexical_addr");
  return rtx_add_constant(base, displacement);
}

// Computes (address + 1) & -2: 101 gives 102, and 102 gives 103 & -2, which is 102 again. The
// result can lie one byte past the start of the slot, which is why the slot is made one byte
// larger than the trampoline.
rtx align_trampoline_address(rtx address) {
  rtx temp = gen_reg_rtx(SI);
  temp = expand_simple_binop(SI, PLUS, address, const_int_1, temp, 0, METHOD_ANY);
  return expand_simple_binop(SI, AND, temp, gen_int_for_mode(-2, SI), temp, 0, METHOD_ANY);
}

// A trampoline lives in the frame of the function that contains the
// nested one, is made once, and is initialised at that function's end.
rtx nested_function_trampoline(tree function) {
  // The function's own trampolines are searched first, then those of the suspended functions,
  // whose slots are reached through fix_lexical_addr. Only when neither has one is a new slot
  // made, so a nested function has one trampoline however often its address is taken.
  for (tree link = current_function->trampolines; link; link = link->chain)
    if (list_purpose(link) == function)
      return align_trampoline_address(mem_address(rtl_expr_rtl(list_value(link))));
  for (function_context *f = outer_record_chain; f; f = f->enclosing)
    for (tree link = f->trampolines; link; link = link->chain)
      if (list_purpose(link) == function)
        return align_trampoline_address(fix_lexical_addr(mem_address(rtl_expr_rtl(list_value(link))), function));

  tree context = enclosing_function_decl(function);
  bool current = current_or_integrated_p(context);
  // As in lookup_static_chain: a container already ended by an error.
  if (!current && diag_error_count() > 0 && !outer_frame_address(context)) return gen_reg_rtx(SI);
  // The slot goes into the frame of the function that directly contains the nested one, even if
  // the address is taken deeper inside. Its list receives the entry too, so that its own
  // expand_function_end emits the initialisation.
  function_context *f = current ? current_function : find_function_data(context);
  // The target's bytes, and room to round the address to an even one.
  rtx slot = allocate_frame_slot_in(BLK, ix86_trampoline_size + 1, 0, f);
  // The list links hold trees, so the rtx of the slot travels inside an RTL_EXPR node, from which
  // rtl_expr_rtl takes it out again.
  tree holder = make_node(RTL_EXPR);
  set_exp_rtl_operand(holder, 1, slot);
  f->trampolines = tree_list_cons(function, holder, f->trampolines);
  return align_trampoline_address(fix_lexical_addr(mem_address(slot), function));
}

// The incoming-argument pointer is stored once, at the function's start,
// when the function itself is being expanded; a nested function that needs
// it first only makes the slot, and its container's end stores it.
rtx arg_pointer_save_slot(function_context *f) {
  // The slot is made the first time it is asked for; the store into it is a separate step, guarded
  // by arg_pointer_saved.
  if (!f->incoming_arg_pointer_slot) f->incoming_arg_pointer_slot = allocate_frame_slot_in(SI, 4, 0, f);
  rtx slot = f->incoming_arg_pointer_slot;
  if (f == current_function && !f->arg_pointer_saved) {
    push_insn_sequence();
    emit_move_insn(validate_mem_address(slot), virtual_incoming_args_reg);
    rtx first = chain_first_insn();
    pop_insn_sequence();
    // The request can come in the middle of a nested insn sequence, which may end up anywhere or
    // be dropped. The store goes to the outermost chain, after its first insn, where it precedes
    // each use.
    push_to_outermost_sequence();
    emit_insns_after(first, chain_first_insn());
    pop_from_outermost_sequence();
    f->arg_pointer_saved = 1;
  }
  return slot;
}

// The handlers of a function whose labels no nested function jumped to:
// the stores of their addresses and of the stack level go, and the labels
// may be deleted as any other.
void delete_nested_goto_handlers() {
  // Walks the chain once. Labels lose the flag that protects them and leave the list of nested
  // goto targets; insns that mention a handler slot or the saved stack level are deleted.
  function_context *f = current_function;
  for (rtx insn = chain_first_insn(); insn;) {
    if (code_of(insn) == CODE_LABEL) {
      set_in_struct_flag(insn, false);
      for (tree *link = &f->labels_for_nested_gotos; *link; link = &(*link)->chain)
        if (decl_rtl(list_value(*link)) == insn) {
          *link = (*link)->chain;
          break;
        }
      insn = insn_next(insn);
      continue;
    }
    bool mentions = false;
    if (code_of(insn) == INSN) {
      for (rtx slots = f->nested_goto_handler_slots; slots && !mentions; slots = rtx_op(slots, 1))
        mentions = rtx_mentioned_in_p(rtx_op(slots, 0), insn_pattern(insn));
      if (!mentions && f->nested_goto_stack_level)
        mentions = rtx_mentioned_in_p(f->nested_goto_stack_level, insn_pattern(insn));
    }
    // The deletion gives the insn to go on from, as insn itself is no longer in the chain.
    insn = mentions ? delete_insn_and_related(insn) : insn_next(insn);
  }
}

// ---------------------------------------------------------------------
// Functions that call setjmp: variables kept out of registers, and the
// variables and arguments that longjmp may clobber.

namespace {

// Accepts what has no real memory home yet: a register, or the memory reference at an ADDRESSOF
// that stands for one. Declarations marked as register variables and those that have another
// declaration as their origin are left alone.
bool movable_to_stack_p(tree decl) {
  if (decl->code != VAR_DECL && decl->code != PARM_DECL) return false;
  rtx x = decl_rtl(decl);
  if (!x || as_decl(decl)->regdecl_flag) return false;
  if (as_decl(decl)->abstract_origin && as_decl(decl)->abstract_origin != decl) return false;
  return code_of(x) == REG || (code_of(x) == MEM && code_of(mem_address(x)) == ADDRESSOF);
}

}  // namespace

// Siblings are followed in the loop and nested blocks by recursion, so the variables of the whole
// tree are covered.
void move_register_vars_to_stack(tree block) {
  for (; block; block = block->chain) {
    for (tree decl = as_block(block)->vars; decl; decl = decl->chain)
      if (movable_to_stack_p(decl)) move_var_into_stack(decl);
    move_register_vars_to_stack(as_block(block)->subblocks);
  }
}

void move_register_args_to_stack() {
  for (tree decl = decl_arguments(current_function_tree); decl; decl = decl->chain)
    if (movable_to_stack_p(decl)) move_var_into_stack(decl);
}

void warn_uninitialized_vars(tree block) {
  for (; block; block = block->chain) {
    for (tree decl = as_block(block)->vars; decl; decl = decl->chain) {
      if (decl->code != VAR_DECL) continue;
      rtx x = decl_rtl(decl);
      // A variable that lives in memory is passed over, since both questions below are asked by
      // register number.
      if (!x || code_of(x) != REG) continue;
      // An initialised variable and an aggregate give no warning here. The test by register speaks
      // of some path to a use, which is why the message says might.
      if (warn_uninitialized && !aggregate_type_p(decl->type) && !decl_initial(decl) &&
          reg_maybe_uninitialized(reg_number(x)))
        diag_warning_for_decl(decl, "`%s' might be used uninitialized in this function");
      if (extra_warnings && reg_live_across_setjmp(reg_number(x)))
        diag_warning_for_decl(decl, "variable `%s' might be clobbered by `longjmp' or `vfork'");
    }
    warn_uninitialized_vars(as_block(block)->subblocks);
  }
}

void warn_clobbered_args() {
  for (tree decl = decl_arguments(current_function_tree); decl; decl = decl->chain) {
    rtx x = decl_rtl(decl);
    if (x && code_of(x) == REG && reg_live_across_setjmp(reg_number(x)))
      diag_warning_for_decl(decl, "argument `%s' might be clobbered by `longjmp' or `vfork'");
  }
}

// ---------------------------------------------------------------------
// Function start and end.

namespace {

// Profiled functions are numbered over the unit.
int profile_label_counter;

// The address comes from the declaration's memory reference; a function without one at this stage
// is an internal error reported under the caller's name.
rtx function_address_rtx(const char *routine) {
  rtx decl_rtl_x = decl_rtl(current_function_tree);
  if (!decl_rtl_x || code_of(decl_rtl_x) != MEM)
    report_internal_abort("function.c", 6436, routine);
  return mem_address(decl_rtl_x);
}

// The two arguments of the instrumentation routines: the function's
// address and the return address of the current frame.
void emit_instrumentation_call(rtx routine, const char *site) {
  rtx address = function_address_rtx(site);
  rtx return_address = expand_builtin_return_addr(BUILT_IN_RETURN_ADDRESS, 0, hard_frame_pointer_reg);
  emit_libcall_no_value(routine, libcall_normal, VOID, 2, address, SI, return_address, SI);
}

void clobber_one_reg(rtx reg, void *) { emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, reg)); }
void use_one_reg(rtx reg, void *) { emit_insn(gen_rtx_fmt_e(USE, VOID, reg)); }

}  // namespace

// Decides whether a value is returned through an address instead of in registers. The target's
// rule and an addressable type settle it first, then the option for aggregates, and last the
// register itself is looked at.
int returned_in_memory_p(tree type_or_exp) {
  tree type = tree_is_type(type_or_exp) ? type_or_exp : type_or_exp->type;
  if (!type || type->code == VOID_TYPE) return 0;
  if (ix86_return_in_memory(type) || type->addressable_flag) return 1;
  if (flag_pcc_struct_return && aggregate_type_p(type)) return 1;
  rtx reg = hard_function_value(type);
  if (!reg || code_of(reg) != REG) return 0;
  int regno = reg_number(reg);
  int count = hard_regno_nregs(regno, mode_of(reg));
  // A value register that calls are expected to preserve cannot carry a result, because the
  // function would have to restore it on the way out. One such register among those the value
  // covers sends the whole value to memory.
  for (int i = 0; i < count; i++)
    if (!hard_reg_is_call_used[regno + i]) return 1;
  return 0;
}

// Sets up the start of a function in a fixed order: the static chain is saved, the place of the
// result chosen, the parameters are given homes, the containing frames loaded and the sizes of
// variable types computed. The steps feed each other, as noted at each of them.
void expand_function_start(tree subr, int parms_have_cleanups) {
  function_context *f = current_function;
  if (!f) return;
  forbid_volatile_operands();
  bool excluded = as_decl(subr)->no_instrument_function_entry_exit;
  f->instrumented = flag_instrument_functions && !excluded;
  f->profiled = function_profiling && !excluded;
  f->stack_limited = stack_limit_rtx && !as_decl(subr)->no_limit_stack;

  rtx chain_slot = nullptr;
  if (f->needs_static_chain) {
    // This has to be the first slot of the frame. The first 4-byte slot lies at -4 from the frame
    // base, and that is where a function nested inside this one reads the chain word, as the loop
    // over the outer frames below shows.
    chain_slot = allocate_frame_slot(SI, 4, 0);
    // A chain that arrives in a register is saved at once, before parameter set-up emits code that
    // could overwrite the register. One that arrives in memory can wait until the parameters are
    // done.
    if (code_of(static_chain_incoming_reg) == REG) emit_move_insn(chain_slot, static_chain_incoming_reg);
  }

  f->parm_cleanup_label = parms_have_cleanups ? new_code_label() : nullptr;
  f->exit_label = new_code_label();

  tree result = decl_result(subr);
  if (returned_in_memory_p(result)) {
    if (struct_value_incoming_reg) {
      // The address of the result arrives in a register and is kept in a pseudo. Without such a
      // register it comes as a hidden first parameter, and assign_parameter_homes sets the
      // result's rtl instead.
      rtx address = gen_reg_rtx(SI);
      emit_move_insn(address, struct_value_incoming_reg);
      rtx mem = gen_rtx_MEM(decl_mode(result), address);
      set_mem_attributes(mem, result, true);
      decl_rtl(result) = mem;
    }
  } else if (decl_mode(result) == VOID) {
    decl_rtl(result) = nullptr;
  } else {
    rtx hard = hard_function_value(result->type);
    if (code_of(hard) == REG) {
      // The body computes the result in a pseudo, and expand_function_end copies it to the hard
      // register. The flag set on the next line tells it to do so even if the pseudo has been
      // turned into memory meanwhile.
      decl_rtl(result) = gen_reg_rtx(mode_of(hard));
      as_decl(result)->regdecl_flag = 1;
    } else {
      decl_rtl(result) = hard;
    }
  }

  // Must follow the choice of the result's place: assign_parameter_homes reads the rtl of the
  // result to fill in result_reg_rtx.
  assign_parameter_homes(subr);

  // The static chain arrives in a register that a calling convention
  // (fastcall, regparm 3) may also give an argument.
  if (f->needs_static_chain && code_of(static_chain_incoming_reg) == REG) {
    // The check can be made only now, as the incoming rtl of each parameter has just been set.
    int chain = reg_number(static_chain_incoming_reg);
    for (tree parm = decl_arguments(subr); parm; parm = parm->chain)
      if (parm->code == PARM_DECL && decl_incoming_rtl(parm) &&
          refers_to_regno_range_p(chain, chain + 1, decl_incoming_rtl(parm), nullptr)) {
        diag_error_for_decl(subr, "nested function `%s' cannot take an argument in the static chain register");
        break;
      }
  }

  if (f->needs_static_chain && code_of(static_chain_incoming_reg) != REG)
    emit_move_insn(chain_slot, static_chain_incoming_reg);

  // Marks where the parameters are in place and the function proper begins. emit_main_startup_call
  // searches for this note.
  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
  if (code_of(chain_last_insn()) != NOTE) emit_note(nullptr, NOTE_INSN_DELETED);
  f->parms_born_after = chain_last_insn();

  // The frames of the containing functions of a nested function, each
  // through the chain word of the one inside it.
  f->outer_frame_map = nullptr;
  if (f->needs_static_chain && decl_context(subr) && decl_context(subr)->code == FUNCTION_DECL) {
    // Parameter set-up may have reused the chain register, so it is loaded again from the slot
    // saved above before it is copied to a pseudo.
    if (code_of(static_chain_incoming_reg) == REG) emit_move_insn(static_chain_incoming_reg, chain_slot);
    rtx last = copy_into_new_reg(static_chain_incoming_reg);
    // Each round records the frame address of one containing function and then loads the next one
    // out. The word at -4 of a frame is the chain that its function was given, the address of the
    // frame outside it. The loop ends at a function that is not itself inside another.
    for (tree outer = decl_context(subr); outer && outer->code == FUNCTION_DECL;) {
      tree holder = make_node(RTL_EXPR);
      set_exp_rtl_operand(holder, 1, last);
      f->outer_frame_map = tree_list_cons(outer, holder, f->outer_frame_map);
      tree next = decl_context(outer);
      if (!next || next->code != FUNCTION_DECL) break;
      rtx word = gen_rtx_MEM(SI, rtx_add_constant(last, -4));
      set_mem_alias_set(word, frame_alias_set());
      last = copy_into_new_reg(word);
      // Without optimisation the registers that hold outer frame addresses are also entered on the
      // record's list of kept registers.
      if (opt_level == 0) f->kept_value_regs = gen_rtx_fmt_ee(EXPR_LIST, VOID, last, f->kept_value_regs);
      outer = next;
    }
  }

  if (f->instrumented) emit_instrumentation_call(libcall_symbols[LIBCALL_CYG_PROFILE_FUNC_ENTER], "expand_function_start");
  if (f->profiled) f->profile_label_number = profile_label_counter++;

  // An anchor for code that is known only at the end of the function: expand_function_end inserts
  // the trampoline set-up and the stack probe before it, so they run after the parameters are in
  // place and ahead of the body.
  f->self_call_reentry = emit_note(nullptr, NOTE_INSN_DELETED);

  // The pending sizes are evaluated in the reverse of their list order and their values discarded;
  // what counts is that each expression has been computed once before the body uses it. The queue
  // is flushed each time, so that a side effect of one size is done before the next.
  for (tree size = chain_reverse(take_pending_sizes()); size; size = size->chain) {
    expand_expr(list_value(size), const_int_0, VOID, MODIFIER_NORMAL);
    flush_increment_queue();
  }
  force_next_line_note();
}

// The same evaluation for sizes that turn up later. The list is taken in the order given, without
// a reversal.
void expand_pending_size_exprs(tree sizes) {
  if (!current_function) return;
  for (tree size = sizes; size; size = size->chain) {
    expand_expr(list_value(size), const_int_0, VOID, MODIFIER_NORMAL);
    flush_increment_queue();
  }
}

// Calls fn for each hard register that carries the return value: the one register, or those named
// by a PARALLEL. An element without a register stands for a part that is not in one and is
// skipped. Without a result nothing is called.
void for_each_return_value_reg(void (*fn)(rtx reg, void *data), void *data) {
  rtx x = current_function ? current_function->result_reg_rtx : nullptr;
  if (!x) return;
  if (code_of(x) == REG) {
    fn(x, data);
  } else if (code_of(x) == PARALLEL) {
    for (int i = 0; i < rtx_vec_len(x, 0); i++) {
      rtx reg = rtx_op(rtx_vec_elt(x, 0, i), 0);
      if (reg && code_of(reg) == REG && hard_regno_p(reg_number(reg))) fn(reg, data);
    }
  }
}

// A clobber says that the old contents of the registers do not matter, a use that the new ones do.
// Both walk result_reg_rtx, so that must be final before either is called.
void clobber_return_value_regs() { for_each_return_value_reg(clobber_one_reg, nullptr); }
void use_return_value_regs() { for_each_return_value_reg(use_one_reg, nullptr); }

// Finishes a function's insns: what only its end can know is inserted at the start, then come the
// return label, the copy of the result into its return place and the uses that keep it alive. The
// order around the label decides which code explicit returns pass through.
void expand_function_end(const char *file, int line, int end_bindings) {
  function_context *f = current_function;
  if (!f) return;
  finish_expr_for_function();

  // A nested function asked for the argument pointer and could only make the slot. Now that the
  // function is current again, this call emits the store at its start.
  if (f->incoming_arg_pointer_slot && !f->arg_pointer_saved) arg_pointer_save_slot(f);

  for (tree t = f->trampolines; t; t = t->chain) {
    tree function = list_purpose(t);
    rtx slot = rtl_expr_rtl(list_value(t));
    rtx chain = lookup_static_chain(function);
    // Built apart and placed before self_call_reentry, so the trampoline is ready before the body
    // can use its address. The chain value is computed outside the sequence; the aligned address
    // is computed again inside it, as the earlier result belongs to the place that took the
    // address.
    push_insn_sequence();
    rtx address = align_trampoline_address(mem_address(slot));
    if (!decl_rtl(function)) make_decl_rtl(function, nullptr);
    ix86_initialize_trampoline(address, mem_address(decl_rtl(function)), chain);
    rtx first = chain_first_insn();
    pop_insn_sequence();
    emit_insns_before(first, f->self_call_reentry);
  }

  if (flag_stack_check) {
    // The probe is added only for a function that makes a call, so the insns are searched for one
    // first.
    bool has_call = false;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (code_of(insn) == CALL_INSN) {
        has_call = true;
        break;
      }
    if (has_call) {
      push_insn_sequence();
      probe_stack_range(300, gen_int_for_mode(4092, SI));
      rtx first = chain_first_insn();
      pop_insn_sequence();
      emit_insns_before(first, f->self_call_reentry);
    }
  }

  // A positive setting asks for the warning outright, and a negative one makes it depend on the
  // extra warnings. Unnamed and compiler-made parameters are passed over.
  if (warn_unused_parameter > 0 || (warn_unused_parameter < 0 && extra_warnings))
    for (tree parm = decl_arguments(current_function_tree); parm; parm = parm->chain)
      if (!parm->used_flag && parm->code == PARM_DECL && decl_name(parm) && !as_decl(parm)->artificial_flag)
        diag_warning_for_decl(parm, "unused parameter `%s'");

  // Handler slots exist, yet no nested function jumped here. The stores that prepare for such a
  // jump are removed, as they would be wasted and would pin the labels.
  if (f->nested_goto_handler_slots && !f->receives_nested_goto) delete_nested_goto_handlers();

  while (in_insn_sequence_p()) pop_insn_sequence();
  // Pairs with the increment in begin_function_expansion.
  immediate_size_expansion--;

  // The pops still deferred after the last call are dropped only where the
  // epilogue restores the stack pointer from the frame pointer; otherwise
  // they are emitted here, before the return label.
  drop_pending_stack_adjust();
  flush_pending_stack_adjust();

  emit_note(nullptr, NOTE_INSN_FUNCTION_END);
  if (flag_test_coverage) emit_note(nullptr, NOTE_INSN_REPEATED_LINE_NUMBER);
  emit_line_note_force(file, line);
  // Remembers the last insn before the return label. The clobbers of the return registers go here,
  // on the path that runs off the end of the body; an explicit return jumps to the label past
  // them, so the value it set is not declared dead.
  rtx clobber_after = chain_last_insn();

  emit_label(f->exit_label);
  if (end_bindings) close_binding_contour(nullptr, 0, 0);

  if (f->instrumented) emit_instrumentation_call(libcall_symbols[LIBCALL_CYG_PROFILE_FUNC_EXIT], "expand_function_end");

  tree result = decl_result(current_function_tree);
  rtx result_rtl = decl_rtl(result);
  // The result lives in a pseudo, or lived in one and was moved to memory, and must now go to the
  // hard register. A result that already is in its final place is left alone.
  if (result_rtl && ((code_of(result_rtl) == REG && !hard_regno_p(reg_number(result_rtl))) ||
                     (code_of(result_rtl) != REG && as_decl(result)->regdecl_flag))) {
    rtx real = f->result_reg_rtx;
    if (!real || !reg_function_value_p(real)) report_internal_abort("function.c", 6660, "expand_function_end");
    // A block-mode return register takes the mode of the result, so that the comparison of modes
    // below works on real ones.
    if (mode_of(real) == BLK) put_mode(real, mode_of(result_rtl));
    if (code_of(real) == REG && mode_of(real) != mode_of(result_rtl))
      convert_move(real, result_rtl, result->type->type ? result->type->unsigned_flag : 0);
    else if (code_of(real) == PARALLEL)
      emit_group_load(real, result_rtl, int(type_size_in_bytes(result->type)));
    else
      emit_move_insn(real, result_rtl);
  }

  // The caller expects the address of the object back in the register used for returning a
  // pointer. That register replaces result_reg_rtx, so the uses emitted at the end name it and not
  // the object.
  if (f->returns_in_memory) {
    rtx place = decl_rtl(result);
    if (!place) place = decl_rtl(result) = gen_rtx_MEM(decl_mode(result), gen_reg_rtx(SI));
    rtx outgoing = hard_function_value(pointer_type_to(result->type));
    emit_move_insn(outgoing, mem_address(place));
    // Marks the register as a function value; reg_function_value_p tests this mark, as the check
    // further up shows.
    set_integrated_flag(outgoing);
    f->result_reg_rtx = outgoing;
  }

  emit_eh_return_path();

  push_insn_sequence();
  clobber_return_value_regs();
  // The pseudo of the result is clobbered along with the hard registers. Without that, a function
  // that runs off its end would seem to need the pseudo's value from before its entry.
  if (result_rtl && code_of(result_rtl) == REG && !hard_regno_p(reg_number(result_rtl)))
    emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, result_rtl));
  rtx clobbers = chain_first_insn();
  rtx clobbers_end = chain_last_insn();
  pop_insn_sequence();
  if (clobbers) {
    emit_insns_after(clobbers, clobber_after);
    // Kept in the record so that the end of the clobbers can be found again.
    f->return_clobbers_end = clobbers_end;
  }

  // Nothing after this point reads the return registers inside the function. The uses stop the
  // copies into them from being deleted as dead.
  use_return_value_regs();
  settle_goto_fixups_at_function_end(chain_first_insn());
}

// Adds the call of the runtime's start-up routine to the code of main. Where the target wants more
// than 4-byte stack alignment, the stack pointer is rounded down first, because the caller of main
// may not have kept it aligned.
void emit_main_startup_call() {
  if (!current_function) return;
  if (preferred_stack_boundary > 32) {
    push_insn_sequence();
    // A boundary of 128 bits gives the mask -16: the stack pointer is lowered to a multiple of 16,
    // which never uncovers bytes in use above it.
    rtx aligned = expand_simple_binop(SI, AND, stack_pointer_reg, gen_int_for_mode(-preferred_stack_boundary / 8, SI),
                                      stack_pointer_reg, 0, METHOD_ANY);
    if (aligned != stack_pointer_reg) emit_move_insn(stack_pointer_reg, aligned);
    allocate_dynamic_stack_space(const_int_0, nullptr, 128);
    rtx first = chain_first_insn();
    pop_insn_sequence();
    // The aligning insns go after the note that begins the function body. If there is no such note
    // they are put at the current place.
    rtx after = nullptr;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_FUNCTION_BEG) after = insn;
    if (after) emit_insns_after(first, after);
    else emit_insns(first);
  }
  emit_libcall_no_value(gen_rtx_fmt_s(SYMBOL_REF, SI, "__main"), libcall_normal, VOID, 0);
}

// ---------------------------------------------------------------------
// Incoming parameters.

void set_reg_decl(rtx reg, tree decl) {
  // Records which declaration a pseudo belongs to. A complex value kept as two registers records
  // both, and a register outside the table is ignored.
  if (!reg) return;
  if (code_of(reg) == CONCAT) {
    set_reg_decl(rtx_op(reg, 0), decl);
    set_reg_decl(rtx_op(reg, 1), decl);
    return;
  }
  if (code_of(reg) != REG) return;
  emit_status *es = current_emit_status;
  int regno = reg_number(reg);
  if (es && regno < es->reg_array_length) es->reg_decl[regno] = decl;
}

namespace {

// A size pair as an rtx: its constant, or the expanded sum with its
// variable part.
rtx size_pair_rtx(const arg_size_pair &pair) {
  // Offsets and sizes of arguments are kept as a constant and an optional tree for a variable
  // part. Without the tree no code is needed; with it the sum has to be expanded.
  if (!pair.variable) return gen_int_for_mode(pair.constant, SI);
  tree sum = size_binop(PLUS_EXPR, pair.variable, size_constant_of_kind(pair.constant, SSIZETYPE));
  return expand_expr(sum, nullptr, VOID, MODIFIER_NORMAL);
}

void add_to_size_pair(arg_size_pair &to, const arg_size_pair &size) {
  to.constant += size.constant;
  if (size.variable)
    to.variable = to.variable ? size_binop(PLUS_EXPR, to.variable, size.variable) : size.variable;
}

// Records the stack home of the pseudo that holds a parameter.
void record_parm_home(rtx reg, rtx home) {
  // Stores the memory home for a pseudo by its number, growing the table when needed; a null home
  // records that there is none. move_reg_into_stack reads the table, and a parameter that must
  // live in memory then reuses its home instead of getting a new slot.
  function_context *f = current_function;
  auto grow = [f](int regno) {
    if (regno < f->parm_home_count) return;
    int count = regno + 1;
    f->parm_home_slots = static_cast<rtx *>(xrealloc(f->parm_home_slots, sizeof(rtx) * size_t(count)));
    for (int i = f->parm_home_count; i < count; i++) f->parm_home_slots[i] = nullptr;
    f->parm_home_count = count;
  };
  if (code_of(reg) == CONCAT) {
    int real = reg_number(rtx_op(reg, 0));
    int imag = reg_number(rtx_op(reg, 1));
    // Grown once to the larger of the two numbers, as both elements are written below.
    grow(real > imag ? real : imag);
    f->parm_home_slots[real] = home ? gen_realpart(mode_of(rtx_op(reg, 0)), home) : nullptr;
    f->parm_home_slots[imag] = home ? gen_imagpart(mode_of(rtx_op(reg, 1)), home) : nullptr;
  } else {
    grow(reg_number(reg));
    f->parm_home_slots[reg_number(reg)] = home;
  }
}

// Looks through sums only, so it recognises the argument area's base register with offsets added
// to it and nothing more involved.
bool mem_mentions_incoming_args_p(rtx x) {
  if (!x) return false;
  if (x == virtual_incoming_args_reg) return true;
  if (code_of(x) == PLUS) return mem_mentions_incoming_args_p(rtx_op(x, 0)) || mem_mentions_incoming_args_p(rtx_op(x, 1));
  return false;
}

// The insn that loaded a parameter's pseudo gets a REG_EQUIV note of its
// stack home.
void note_parm_equivalence(rtx reg, rtx home) {
  // A complex parameter was loaded by two insns, so the search goes backward over the insns that
  // set one half or the other and stops at the first that does neither. Each half is noted with
  // its own part of the home.
  if (code_of(reg) == CONCAT) {
    rtx real = rtx_op(reg, 0), imag = rtx_op(reg, 1);
    for (rtx insn = chain_last_insn(); insn; insn = insn_prev(insn)) {
      if (code_of(insn) == NOTE) continue;
      rtx set = insn_single_set(insn);
      if (!set) break;
      if (set_dest(set) == real)
        set_unique_reg_note(insn, REG_EQUIV, gen_realpart(mode_of(real), home));
      else if (set_dest(set) == imag)
        set_unique_reg_note(insn, REG_EQUIV, gen_imagpart(mode_of(imag), home));
      else
        break;
    }
    return;
  }
  // The note is added only if the last insn is really the load of this register. An insn that came
  // between would otherwise get a false equivalence.
  rtx insn = chain_last_insn();
  rtx set = insn ? insn_single_set(insn) : nullptr;
  if (set && set_dest(set) == reg) set_unique_reg_note(insn, REG_EQUIV, home);
}

}  // namespace

// Rounds an argument offset up to a boundary given in bits. An offset of 4 with a boundary of 64
// becomes 8. The padding is reported in pad only for boundaries above 32 bits, 4 in this example,
// and is zero otherwise.
void align_argument_offset(arg_size_pair *offset, int boundary, arg_size_pair *pad) {
  pad->constant = 0;
  pad->variable = nullptr;
  if (boundary <= 8) return;
  int32_t bytes = boundary / 8;
  arg_size_pair old = *offset;
  if (!offset->variable) {
    offset->constant = int32_t((uint32_t(offset->constant) + uint32_t(bytes) - 1) / uint32_t(bytes) * uint32_t(bytes));
  } else {
    // With a variable part the whole sum has to be rounded, so the constant is folded into the
    // tree and then set to zero.
    tree sum = size_binop(PLUS_EXPR, offset->variable, size_constant_of_kind(offset->constant, SSIZETYPE));
    offset->variable = round_size_up(sum, unsigned(bytes));
    offset->constant = 0;
  }
  if (boundary > 32) {
    if (!offset->variable && !old.variable) {
      pad->constant = offset->constant - old.constant;
    } else {
      tree now = offset->variable ? offset->variable : size_constant_of_kind(offset->constant, SSIZETYPE);
      tree before = size_binop(PLUS_EXPR, old.variable ? old.variable : size_constant_of_kind(0, SSIZETYPE),
                               size_constant_of_kind(old.constant, SSIZETYPE));
      pad->variable = size_binop(MINUS_EXPR, now, before);
    }
  }
}

// Checks an argument against the limit before its offsets are computed in 32 bits. A size that is
// not a constant cannot be checked and is accepted; one that needs the high word is refused
// outright.
bool stack_argument_fits_p(int64_t start, machine_mode mode, tree type) {
  uint64_t bytes = mode_size(mode);
  if (type) {
    tree unit = type_size_unit(type);
    if (!unit || unit->code != INTEGER_CST) return true;
    if (int_cst_high(unit) != 0) return false;
    bytes = int_cst_low(unit);
  }
  // The argument takes whole 4-byte words, so 5 bytes count as 8.
  uint64_t slot = (bytes + 3) & ~uint64_t(3);
  return start + int64_t(slot) <= int64_t(stack_block_limit);
}

// Computes where an argument lies and how much of the stack it takes. The offset starts from
// initial and is aligned only if the argument is really on the stack; the size is rounded up to 4
// bytes, so a single byte takes 4.
void locate_stack_argument(machine_mode mode, tree type, int in_regs, tree, const arg_size_pair *initial,
                           arg_size_pair *offset, arg_size_pair *size, arg_size_pair *pad) {
  arg_size_pair slot = {0, nullptr};
  if (type) {
    tree unit = type_size_unit(type);
    if (unit && unit->code == INTEGER_CST)
      slot.constant = int32_t(tree_low_cst(unit, 1));
    else
      slot.variable = unit ? convert_to_type(ssize_type, unit) : nullptr;
  } else {
    slot.constant = int32_t(mode_size(mode));
  }
  int boundary = ix86_function_arg_boundary(mode, type);
  size->constant = 0;
  size->variable = nullptr;
  pad->constant = 0;
  pad->variable = nullptr;
  arg_size_pair start = *initial;
  if (!in_regs) align_argument_offset(&start, boundary, pad);
  *offset = start;

  if (mode != BLK && !slot.variable) slot.constant = int32_t((uint32_t(slot.constant) + 1) & ~1u);
  if (slot.variable)
    slot.variable = round_size_up(slot.variable, 4);
  else if (slot.constant % 4 != 0)
    slot.constant = int32_t((uint32_t(slot.constant) + 3) & ~3u);
  add_to_size_pair(*size, slot);
}

// Before the parameters are set up there is no end to step over, and the whole chain counts as the
// body.
rtx first_body_insn() {
  function_context *f = current_function;
  return f->parm_setup_end ? insn_next(f->parm_setup_end) : chain_first_insn();
}

// Finds out where each parameter arrives and gives it its home: memory for blocks, a pseudo when
// optimising, a stack slot otherwise. It also fills in the facts about the argument area that the
// rest of the record uses, such as its size and the bytes popped on return.
void assign_parameter_homes(tree fndecl) {
  function_context *f = current_function;
  tree fntype = fndecl->type;
  tree parms = decl_arguments(fndecl);

  tree last = parms ? chain_last(parms) : nullptr;
  // An old-style variadic function has a last parameter with a reserved name that stands for the
  // start of the anonymous arguments.
  bool hidden_va_alist = f->old_style_varargs && last && decl_name(last) &&
                         std::strcmp(identifier_text(decl_name(last)), "__builtin_va_alist") == 0;
  tree arg_types = type_arg_types(fntype);
  f->variadic_prototype = arg_types && list_value(chain_last(arg_types)) != std_void_type;
  // If the argument pointer is fixed, the virtual register can serve as the base throughout.
  // Otherwise its value is copied to a pseudo at the start, since the register may be given to
  // something else later.
  f->arg_base_pointer = hard_reg_is_fixed[arg_pointer_regnum] ? virtual_incoming_args_reg
                                                                 : copy_into_new_reg(virtual_incoming_args_reg);

  tree hidden_return = nullptr;
  tree result = decl_result(fndecl);
  // The address of the result comes as an extra argument ahead of the declared ones. The hidden
  // declaration is put in front of the local list only, so the function's own list of parameters
  // does not show it.
  if (returned_in_memory_p(result) && !struct_value_incoming_reg) {
    tree type = pointer_type_to(result->type);
    hidden_return = build_decl_node(PARM_DECL, nullptr, type);
    decl_arg_type(hidden_return) = type;
    hidden_return->chain = parms;
    parms = hidden_return;
  }

  std::free(f->parm_home_slots);
  f->parm_home_count = first_expansion_pseudo;
  // The table made with the record is replaced by a fresh, empty one; record_parm_home grows it as
  // the pseudos are made.
  f->parm_home_slots = static_cast<rtx *>(xcalloc(size_t(f->parm_home_count), sizeof(rtx)));

  cumulative_args scan;
  init_cumulative_args(&scan, fntype, nullptr);
  // The scan record is copied byte for byte into the function's record, so the two sizes have to
  // agree.
  static_assert(sizeof scan == sizeof f->named_args_scan, "the argument scan record is eight words");
  arg_size_pair stack_offset = {0, nullptr};
  // Insns that convert a parameter to its declared mode are gathered here and emitted after the
  // loop. A conversion may need a library call, and that would overwrite argument registers which
  // have not been copied yet.
  rtx conversions = nullptr;
  bool parms_too_large = false;

  for (tree parm = parms; parm; parm = parm->chain) {
    bool last_named = false;
    if (f->variadic_prototype || f->old_style_varargs) {
      last_named = true;
      // A parameter is the last named one when no parameter after it has a name. The calling
      // convention can treat it differently from those before it.
      for (tree later = parm->chain; later; later = later->chain)
        if (decl_name(later)) {
          last_named = false;
          break;
        }
    }
    int named = !last_named;

    // An erroneous parameter gets a harmless dummy home and is marked as used, so that it causes
    // no further messages. It takes no part in the layout.
    if (parm->type == error_mark_tree || parm->code != PARM_DECL || !decl_arg_type(parm)) {
      decl_rtl(parm) = decl_incoming_rtl(parm) = gen_rtx_MEM(BLK, const_int_0);
      parm->used_flag = 1;
      continue;
    }
    if (hidden_va_alist && last_named) std::memcpy(&f->named_args_scan, &scan, sizeof scan);

    tree passed_type = decl_arg_type(parm);
    tree nominal_type = parm->type;
    machine_mode transfer_mode = type_mode(passed_type);
    machine_mode declared_mode = type_mode(nominal_type);
    if (declared_mode == VOID) {
      decl_rtl(parm) = decl_incoming_rtl(parm) = const_int_0;
      continue;
    }
    // A transparent union is passed in the way its first member would be.
    if (as_decl(parm)->transparent_union ||
        (passed_type->code == UNION_TYPE && as_type(passed_type)->transparent_union_flag))
      passed_type = type_fields(passed_type)->type;

    bool by_reference = false;
    tree passed_size = type_size(passed_type);
    // An object whose size depends on a placeholder or whose type must stay addressable is passed
    // as a pointer to it. From here on the types and modes describe the pointer, and by_reference
    // recalls that the declaration means what it points to.
    if ((passed_size && passed_size->code != INTEGER_CST && has_placeholder_expr_p(passed_size)) ||
        passed_type->addressable_flag) {
      passed_type = nominal_type = pointer_type_to(passed_type);
      transfer_mode = declared_mode = SI;
      by_reference = true;
    }

    // A parameter that would end past the argument block's limit is an
    // error, once, and is then treated as an erroneous one.
    if (!stack_argument_fits_p(int64_t(stack_offset.constant), transfer_mode, passed_type)) {
      if (!parms_too_large) diag_error_for_decl(parm, "total size of parameters is too large");
      parms_too_large = true;
      decl_rtl(parm) = decl_incoming_rtl(parm) = gen_rtx_MEM(BLK, const_int_0);
      parm->used_flag = 1;
      continue;
    }

    // The arrival is null when the argument comes on the stack. The second query asks as if the
    // argument were named, and its answer decides whether the stack position is aligned.
    rtx arrival = function_arg(&scan, transfer_mode, passed_type, named);
    int in_regs = function_arg(&scan, transfer_mode, passed_type, 1) != nullptr;
    arg_size_pair offset, size, pad;
    locate_stack_argument(transfer_mode, passed_type, in_regs, fndecl, &stack_offset, &offset, &size, &pad);
    rtx address = f->arg_base_pointer;
    if (offset.variable || offset.constant) address = gen_rtx_fmt_ee(PLUS, SI, address, size_pair_rtx(offset));
    rtx stack_home = gen_rtx_MEM(transfer_mode, address);
    set_mem_attributes(stack_home, parm, true);

    tree unit = type_size_unit(passed_type);
    bool variable_size = !unit || unit->code != INTEGER_CST;
    // Cases that are taken from the stack whatever the convention answered: a variable size, an
    // addressable type and TImode.
    if (!arrival || variable_size || passed_type->addressable_flag || transfer_mode == TI) arrival = stack_home;
    decl_incoming_rtl(parm) = arrival;

    // A null register in the first element of a PARALLEL says that the value is in memory as well.
    // In these cases the argument occupies stack space and the next one lies beyond it; a register
    // argument has no home made by the caller.
    if (arrival == stack_home ||
        (code_of(arrival) == PARALLEL && !rtx_op(rtx_vec_elt(arrival, 0, 0), 0)))
      add_to_size_pair(stack_offset, size);
    else
      stack_home = nullptr;

    // Advanced once per parameter that reaches this point, after both queries, since the queries
    // must see the state that belongs to this parameter.
    function_arg_advance(&scan, transfer_mode, passed_type, named);

    // The caller's copy cannot serve as the variable's home if it is less aligned than the
    // declared mode wants or holds the value in another mode.
    if (ix86_function_arg_boundary(transfer_mode, passed_type) < int(mode_alignment(declared_mode)) ||
        (arrival && declared_mode != BLK && declared_mode != transfer_mode))
      stack_home = nullptr;

    if (code_of(arrival) == PARALLEL && declared_mode != BLK && transfer_mode != BLK) {
      // When one register of the group holds the complete value at offset 0 in the declared mode,
      // the group is not needed and the parameter is treated as arriving in that register.
      for (int i = 0; i < rtx_vec_len(arrival, 0); i++) {
        rtx elt = rtx_vec_elt(arrival, 0, i);
        rtx reg = rtx_op(elt, 0);
        if (reg && mode_of(reg) == declared_mode && int_value(rtx_op(elt, 1)) == 0) {
          arrival = reg;
          decl_incoming_rtl(parm) = reg;
          break;
        }
      }
    }

    bool conversion = false;
    bool real_type = nominal_type->code == REAL_TYPE || nominal_type->code == COMPLEX_TYPE;
    if (declared_mode == BLK || code_of(arrival) == PARALLEL) {
      if (code_of(arrival) == REG || code_of(arrival) == PARALLEL) {
        int bytes = int(type_size_in_bytes(parm->type));
        // Registers are stored as whole words, so a 6-byte structure needs 8 bytes of room and two
        // register stores. A slot of its own is made when the caller left none.
        int stored = (bytes + 3) & ~3;
        if (!stack_home) {
          stack_home = allocate_frame_slot(mode_of(arrival), stored, 0);
          set_mem_attributes(stack_home, parm, true);
        }
        if (code_of(arrival) == PARALLEL)
          emit_group_store(validate_mem_address(stack_home), arrival, bytes);
        else if (bytes)
          move_block_from_reg(reg_number(arrival), validate_mem_address(stack_home), stored / 4, bytes);
      }
      decl_rtl(parm) = stack_home;
    } else if (((opt_level > 0 || as_decl(parm)->regdecl_flag) && !parm->volatile_flag &&
                !(flag_float_store && real_type)) ||
               by_reference || parm == hidden_return) {
      int unsignedp = nominal_type->unsigned_flag;
      // A parameter that is kept in a register uses the promoted mode, which can be wider than its
      // declared one.
      machine_mode reg_mode = promoted_mode_for_type(nominal_type, declared_mode, &unsignedp, 1);
      rtx param_reg = gen_reg_rtx(reg_mode);
      mark_user_reg(param_reg);
      if (by_reference) {
        tree target = nominal_type->type;
        // The pseudo holds the pointer that was passed, and the declaration becomes the memory it
        // points to.
        rtx mem = gen_rtx_MEM(type_mode(target), param_reg);
        set_mem_attributes(mem, parm, true);
        decl_rtl(parm) = mem;
      } else {
        decl_rtl(parm) = param_reg;
        mark_mem_readonly_if_constant(param_reg, parm);
      }
      // With equal modes the value is moved straight into its pseudo. Otherwise the raw value is
      // saved in a temporary at once, which frees the argument register, and the conversion is
      // added to the delayed insns.
      if (declared_mode == transfer_mode && reg_mode == declared_mode) {
        emit_move_insn(param_reg, validate_mem_address(arrival));
      } else {
        rtx temp = gen_reg_rtx(mode_of(arrival));
        emit_move_insn(temp, validate_mem_address(arrival));
        push_to_sequence(conversions);
        rtx converted = convert_rtx_to_mode(declared_mode, temp, unsignedp);
        // The conversion gave the low part of a wider register that already holds the extended
        // value. The two flags record that fact and the kind of extension, so a later use of the
        // full register need not extend again.
        if (code_of(converted) == SUBREG && mode_of(converted) == declared_mode &&
            code_of(subreg_inner(converted)) == REG && mode_of(subreg_inner(converted)) == mode_of(arrival) &&
            mode_size(declared_mode) < mode_size(mode_of(arrival))) {
          set_in_struct_flag(converted);
          set_unchanging_flag(converted, unsignedp != 0);
        }
        // Storing the initial value is not a use by the program. The flag is put back so that the
        // unused parameter warning still works.
        unsigned used = parm->used_flag;
        expand_assignment(parm, rtx_to_tree(nominal_type, converted), 0, 0);
        parm->used_flag = used;
        conversions = chain_first_insn();
        pop_insn_sequence();
        conversion = true;
      }

      // An object passed by address that fits a register is loaded into one when optimising, or
      // when its mode differs from that of the memory. The pseudo then is the variable, and the
      // caller's memory no longer counts as its home.
      if (by_reference && type_mode(nominal_type->type) != BLK) {
        machine_mode target_mode = type_mode(nominal_type->type);
        rtx object = decl_rtl(parm);
        bool as_reg = (opt_level > 0 || as_decl(parm)->regdecl_flag) && !parm->volatile_flag;
        if (mode_of(object) != target_mode || as_reg) {
          rtx value = gen_reg_rtx(target_mode);
          if (mode_of(object) != target_mode) {
            push_to_sequence(conversions);
            convert_move(value, object, unsignedp);
            conversions = chain_first_insn();
            pop_insn_sequence();
          } else {
            emit_move_insn(value, object);
          }
          decl_rtl(parm) = value;
          stack_home = nullptr;
        }
      }

      record_parm_home(param_reg, stack_home);
      // Only a plain load from the incoming argument area qualifies: the register and that word
      // are then equal for as long as neither is changed, and the allocator can use the word
      // instead of spilling the register.
      if (!conversion && declared_mode == transfer_mode && stack_home && code_of(stack_home) == MEM &&
          !offset.variable && mem_mentions_incoming_args_p(mem_address(stack_home)))
        note_parm_equivalence(param_reg, stack_home);
      // Tells later passes that the register holds a pointer and how well its target is aligned.
      if (nominal_type->code == POINTER_TYPE || nominal_type->code == REFERENCE_TYPE)
        mark_reg_pointer(param_reg, type_align(nominal_type->type));
      // The address of the parameter is taken, so the register just made gives way to memory. The
      // insns this needs go with the delayed ones, after the registers have been read.
      if (parm->addressable_flag) {
        push_to_sequence(conversions);
        move_var_into_stack(parm);
        conversions = chain_first_insn();
        pop_insn_sequence();
      }
    } else {
      bool converted = false;
      // Here the parameter lives in memory, mostly because nothing is optimised. A value in
      // another mode is saved in a temporary first and converted with the delayed insns, as on the
      // register path.
      if (transfer_mode != declared_mode) {
        rtx temp = gen_reg_rtx(mode_of(arrival));
        emit_move_insn(temp, validate_mem_address(arrival));
        push_to_sequence(conversions);
        arrival = convert_rtx_to_mode(declared_mode, temp, nominal_type->unsigned_flag);
        if (stack_home) stack_home = offset_mem_address(stack_home, declared_mode, 0, true, true);
        conversions = chain_first_insn();
        pop_insn_sequence();
        converted = true;
      }
      // A parameter that already lies where it is to live needs no copy. One that arrived in a
      // register is stored into a new slot.
      if (arrival != stack_home) {
        if (!stack_home) {
          stack_home = allocate_frame_slot(mode_of(arrival), int(mode_size(mode_of(arrival))), 0);
          set_mem_attributes(stack_home, parm, true);
        }
        // A converted value exists only once the delayed insns have run, so its store has to join
        // them. An unconverted one is stored at once, before its register is reused.
        if (converted) push_to_sequence(conversions);
        emit_move_insn(validate_mem_address(stack_home), validate_mem_address(arrival));
        if (converted) {
          conversions = chain_first_insn();
          pop_insn_sequence();
        }
      }
      decl_rtl(parm) = stack_home;
    }

    if (parm == hidden_return) {
      // The pointer just given a home is the address of the result, so the result becomes the
      // memory it points to.
      rtx mem = gen_rtx_MEM(decl_mode(result), decl_rtl(parm));
      set_mem_attributes(mem, result, true);
      decl_rtl(result) = mem;
    }
    if (decl_rtl(parm) && (code_of(decl_rtl(parm)) == REG || code_of(decl_rtl(parm)) == CONCAT))
      set_reg_decl(decl_rtl(parm), parm);
  }

  // By now every parameter has been read from its argument register, so the conversions may emit
  // calls.
  if (conversions) emit_insns(conversions);
  f->parm_setup_end = chain_last_insn();

  // Rounded up to whole words, so 10 bytes give 12. The size of the popped arguments below is
  // computed from this figure.
  f->incoming_args_bytes = stack_offset.constant < 0 ? 0 : (stack_offset.constant + 3) & ~3;
  f->incoming_args_size_rtx = stack_offset.variable ? size_pair_rtx(stack_offset)
                                                    : gen_int_for_mode(stack_offset.constant, SI);
  f->popped_arg_bytes = ix86_bytes_popped_on_return(fndecl, fntype, f->incoming_args_bytes);
  if (!hidden_va_alist) std::memcpy(&f->named_args_scan, &scan, sizeof scan);

  rtx result_rtl = decl_rtl(result);
  f->result_reg_rtx = result_rtl;
  // The same test as in expand_function_end: where the body computes the result in a pseudo, the
  // record names the hard register as the real place of return, marked as a function value.
  if (result_rtl && ((code_of(result_rtl) == REG && !hard_regno_p(reg_number(result_rtl))) ||
                     (code_of(result_rtl) != REG && as_decl(result)->regdecl_flag))) {
    rtx hard = hard_function_value(result->type);
    set_integrated_flag(hard);
    f->result_reg_rtx = hard;
  }
}

// ---------------------------------------------------------------------
// Variables moved to the stack, reference fix-ups and ADDRESSOF.
//
// A variable first lives in a pseudo.  When it turns out to need a
// memory home, the reg rtx that every insn shares is rewritten in place
// into a memory reference, and the insns that mention it are repaired so
// that each stays recognisable.  When optimising, the register of a
// variable of the current function is wrapped instead in an ADDRESSOF
// inside a memory reference; purge_addressof, after the first CSE,
// decides per use whether it can stay in the register after all.

namespace {

// A replacement made in one insn: every reference equal to `old` (the
// variable, a subreg of it, or a memory reference that mentions it) is
// replaced by `replacement`, so that matching operands stay equal.
// Freed after the insn.
struct fixup_replacement {
  rtx old;
  rtx replacement;
  fixup_replacement *next;
};

// The ADDRESSOF user table: for each register that stands inside an
// ADDRESSOF, the insns that mention it (an INSN_LIST, newest first).
struct addressof_user_entry {
  // The header has to be the first member, because the table hands out pointers to it that are
  // cast to the whole entry.
  obstack_hash_entry header;
  rtx insns;
};

// Pairs {ADDRESSOF, register that replaced its memory reference} and
// {memory reference, value that replaced it}, as EXPR_LISTs of two
// nodes a pair, for the notes of the insns.  Cleared at the end of the
// pass.
rtx addressof_replacements;
// Kept apart from the list above because a match here compares the whole reference with its mode,
// while the other compares only the address.
rtx bitfield_replacements;

// Set once the first ADDRESSOF is made (every later one is a copy of it
// or made the same way): until then no insn can hold one, and
// purge_addressof has nothing to purge.  At -O0 none is ever made.
bool addressof_made;

void fixup_var_refs_full(rtx var, machine_mode promoted_mode, int unsigned_p, rtx may_share,
                         obstack_hash_table *table);
void fixup_var_refs_in_chain(rtx insn, rtx var, machine_mode promoted_mode, int unsigned_p, int toplevel,
                             rtx may_share);
void fixup_var_refs_1(rtx var, machine_mode promoted_mode, rtx *location, rtx insn,
                      fixup_replacement **replacements, rtx may_share);

// Gives the entry for x, making an empty one if needed. A null replacement tells the caller that
// it is the first to meet this reference and must choose what stands for it.
fixup_replacement *fixup_replacement_for(fixup_replacement **list, rtx x) {
  for (fixup_replacement *p = *list; p; p = p->next)
    if (rtx_equal_p(p->old, x)) return p;
  fixup_replacement *p = static_cast<fixup_replacement *>(xmalloc(sizeof(fixup_replacement)));
  p->old = x;
  p->replacement = nullptr;
  p->next = *list;
  *list = p;
  return p;
}

// The insns that the emission of `emit` (a callback that emits) makes,
// as one chain to link in elsewhere.
template <typename Emit>
rtx emitted_sequence(Emit emit) {
  push_insn_sequence();
  emit();
  // Read before the pop, after which the insns would be those of the enclosing sequence.
  rtx seq = chain_first_insn();
  pop_insn_sequence();
  return seq;
}

void emit_chain_before(rtx first, rtx insn) {
  if (first) emit_insns_before(first, insn);
}

bool frame_base_regno_p(int regno) {
  return regno == hard_frame_pointer_regnum || regno == stack_pointer_regnum || regno == arg_pointer_regnum ||
         regno == frame_pointer_regnum || (regno >= virtual_incoming_args_regnum && regno <= last_virtual_register);
}

}  // namespace

// Makes the frame references inside x valid. A reference whose address is a frame register plus a
// constant stays if the target accepts it; otherwise the sum is computed into a register before
// insn. Other expressions are searched and changed in place, so the caller must store the result
// where x stood.
rtx legitimize_frame_addresses(rtx x, rtx insn) {
  rtx_code code = code_of(x);
  if (code == MEM) {
    rtx address = mem_address(x);
    if (code_of(address) == PLUS && code_of(rtx_op(address, 0)) == REG &&
        (frame_base_regno_p(reg_number(rtx_op(address, 0))) ||
         rtx_op(address, 0) == current_function->arg_base_pointer) &&
        code_of(rtx_op(address, 1)) == CONST_INT) {
      if (valid_address_for_mode(mode_of(x), address)) return x;
      rtx temp = nullptr;
      rtx seq = emitted_sequence([&] { temp = copy_into_new_reg(address); });
      emit_chain_before(seq, insn);
      return replace_mem_address(x, temp);
    }
    return x;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (rtx_op(x, i)) rtx_op(x, i) = legitimize_frame_addresses(rtx_op(x, i), insn);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        rtx_vec_elt(x, i, j) = legitimize_frame_addresses(rtx_vec_elt(x, i, j), insn);
    }
  }
  return x;
}

// Turns a subreg of a memory reference into a plain reference to the bytes it selects: byte 1 of
// an SImode word at A, read in QImode, becomes the QImode byte at A + 1. A mode wider than the
// memory would read beyond the object and aborts, unless uncritical says that x is merely in a
// note.
rtx fixup_memory_subreg(rtx x, rtx insn, machine_mode promoted_mode, int uncritical) {
  (void)promoted_mode;
  rtx mem = subreg_inner(x);
  machine_mode mode = mode_of(x);
  if (mode_size(mode) > mode_size(mode_of(mem)) && !uncritical)
    report_internal_abort("function.c", 2520, "fixup_memory_subreg");
  int offset = subreg_byte(x);
  // If the new address is valid at once, no insns are needed. Otherwise those that compute it go
  // in front of insn.
  if (!flag_force_addr && valid_address_for_mode(mode, rtx_add_constant(mem_address(mem), offset)))
    return offset_mem_address(mem, mode, offset, true, true);
  rtx result = nullptr;
  rtx seq = emitted_sequence([&] { result = offset_mem_address(mem, mode, offset, true, true); });
  emit_chain_before(seq, insn);
  return result;
}

// Applies fixup_memory_subreg wherever it fits inside x. It gives back x itself unless x is such a
// subreg, and accepts null, as an operand may be missing.
rtx fixup_memory_subregs_within(rtx x, rtx insn, machine_mode promoted_mode, int uncritical) {
  if (!x) return x;
  rtx_code code = code_of(x);
  if (code == SUBREG && code_of(subreg_inner(x)) == MEM)
    return fixup_memory_subreg(x, insn, promoted_mode, uncritical);
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      rtx_op(x, i) = fixup_memory_subregs_within(rtx_op(x, i), insn, promoted_mode, uncritical);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        rtx_vec_elt(x, i, j) = fixup_memory_subregs_within(rtx_vec_elt(x, i, j), insn, promoted_mode, uncritical);
    }
  }
  return x;
}

// Replaces a bit-field access by an ordinary memory access when the field is a whole, aligned
// piece: 8 bits at position 16 are simply the byte at offset 2. The insn stays as it was when the
// field does not fit, the address depends on the mode, or the memory is volatile.
void optimize_bit_field(rtx body, rtx insn, rtx *equivalent_memory) {
  bool store = code_of(set_dest(body)) == SIGN_EXTRACT || code_of(set_dest(body)) == ZERO_EXTRACT;
  rtx field = store ? set_dest(body) : set_src(body);
  if (code_of(rtx_op(field, 1)) != CONST_INT || code_of(rtx_op(field, 2)) != CONST_INT) return;
  int32_t width = int_value(rtx_op(field, 1));
  int32_t position = int_value(rtx_op(field, 2));
  if (width <= 0) return;
  machine_mode mode = mode_of_bit_size(unsigned(width), MODE_INT, 1);
  // Needs an integer mode of exactly this width, and a position that is a multiple of it.
  if (mode == BLK || mode == VOID || position % width != 0) return;

  rtx object = rtx_op(field, 0);
  rtx memory = nullptr;
  // The memory is the object itself or the inside of a subreg. For a register it is looked up in
  // the table of equivalent memory, if the caller has one.
  if (code_of(object) == MEM)
    memory = object;
  else if (code_of(object) == REG && equivalent_memory)
    memory = equivalent_memory[reg_number(object)];
  else if (code_of(object) == SUBREG && code_of(subreg_inner(object)) == MEM)
    memory = subreg_inner(object);
  else if (code_of(object) == SUBREG && equivalent_memory && code_of(subreg_inner(object)) == REG)
    memory = equivalent_memory[reg_number(subreg_inner(object))];
  if (!memory || address_depends_on_mode(mem_address(memory)) || volatile_flag(memory)) return;

  int offset = position / 8;
  // The start of the word that the subreg selects is added, so byte 6 counts as 4. The field's
  // position is relative to that word.
  if (code_of(object) == SUBREG) offset += subreg_byte(object) / 4 * 4;
  rtx seq = emitted_sequence([&] { memory = offset_mem_address(memory, mode, offset, true, true); });
  emit_chain_before(seq, insn);

  rtx conversion = nullptr;
  if (store) {
    // The changes to one insn are queued and tried together by apply_pending_changes at the end.
    // Tested one at a time, the half-changed insn could be refused although the finished one is
    // valid.
    validate_change(insn, &set_dest(body), memory, true);
    rtx src = set_src(body);
    if (!constant_p(src)) {
      while (code_of(src) == SUBREG && subreg_byte(src) == 0) src = subreg_inner(src);
      if (mode_of(src) != mode_of(memory)) src = gen_lowpart(mode_of(memory), set_src(body));
      validate_change(insn, &set_src(body), src, true);
    } else if (mode_of(src) != VOID && mode_of(src) != mode_of(memory)) {
      report_internal_abort("function.c", 2705, "optimize_bit_field");
    }
  } else {
    rtx dest = set_dest(body);
    while (code_of(dest) == SUBREG && subreg_byte(dest) == 0 &&
           mode_class_of(mode_of(dest)) == mode_class_of(mode_of(subreg_inner(dest))) &&
           mode_size(mode_of(subreg_inner(dest))) <= 4)
      dest = subreg_inner(dest);
    validate_change(insn, &set_dest(body), dest, true);
    if (mode_of(dest) == mode_of(memory)) {
      validate_change(insn, &set_src(body), memory, true);
    } else {
      // The destination has another mode than the field, so the value is widened in a new pseudo,
      // by the kind of extraction. Those insns are emitted only if the changed insn was accepted.
      rtx converted = gen_reg_rtx(mode_of(dest));
      bool unsigned_p = code_of(set_src(body)) == ZERO_EXTRACT;
      conversion = emitted_sequence([&] { convert_move(converted, memory, unsigned_p); });
      validate_change(insn, &set_src(body), converted, true);
    }
  }
  if (apply_pending_changes() && conversion) emit_chain_before(conversion, insn);
}

namespace {

// Narrows the memory operand `object` of an extract (or of an insert
// when `insert`) at a constant position to the mode that the target's
// pattern wants, when that is smaller; true when the insn, re-addressed
// so, is recognised.  The old operands stay when it is not.
bool narrow_extraction(rtx x, rtx object, rtx insn, machine_mode wanted) {
  if (flag_force_mem || code_of(rtx_op(x, 1)) != CONST_INT || code_of(rtx_op(x, 2)) != CONST_INT ||
      address_depends_on_mode(mem_address(object)) || volatile_flag(object))
    return false;
  // Only a narrower access is of interest here; a target without such a pattern reports VOID.
  if (wanted == VOID || mode_size(wanted) >= mode_size(mode_of(object))) return false;
  int32_t position = int_value(rtx_op(x, 2));
  rtx old_object = rtx_op(x, 0), old_position = rtx_op(x, 2);
  rtx narrowed = offset_mem_address(object, wanted, position / 8, false, true);
  insn_icode(insn) = -1;
  rtx_op(x, 0) = narrowed;
  // For a field at bit 18 of a word, with QImode wanted, the reference moves 2 bytes on and the
  // position becomes 18 % 8 = 2.
  rtx_op(x, 2) = int_rtx(position % int32_t(mode_bitsize(wanted)));
  if (recognize_insn_cached(insn) >= 0) return true;
  rtx_op(x, 0) = old_object;
  rtx_op(x, 2) = old_position;
  // The cached code has to be cleared again together with the restored operands, as it belongs to
  // the form that was refused.
  insn_icode(insn) = -1;
  return false;
}

// Replaces the pattern of insn by the target's move of dest from src:
// a move of several insns is emitted before it and its last insn's
// pattern (and notes) taken over.
void replace_with_move_pattern(rtx insn, rtx dest, rtx src) {
  // The insn keeps its identity and place and takes over just the pattern, so notes and lists that
  // refer to it stay valid. Where a move needs several insns, the last of them lends its pattern
  // and is deleted, and the others run before.
  rtx pattern = gen_move_insn(dest, src);
  if (code_of(pattern) == SEQUENCE) {
    rtx last = emit_insn_before(pattern, insn);
    if (insn_reg_notes(last) && insn_reg_notes(insn)) report_internal_abort("function.c", 2140, "fixup_var_refs_1");
    if (insn_reg_notes(last)) insn_reg_notes(insn) = insn_reg_notes(last);
    insn_pattern(insn) = insn_pattern(last);
    delete_insn(last);
  } else {
    insn_pattern(insn) = pattern;
  }
  insn_icode(insn) = -1;
}

// Repairs one operand of an insn after var has become a memory reference. The rtx of var is shared
// and has already changed, so it is recognised by its pointer. Where memory is accepted it stays;
// elsewhere a pseudo takes its place, and the replacement list tells fixup_var_refs_in_insn which
// loads to put before the insn.
void fixup_var_refs_1(rtx var, machine_mode promoted_mode, rtx *location, rtx insn,
                      fixup_replacement **replacements, rtx may_share) {
  rtx x = *location;
  rtx_code code = code_of(x);
  fixup_replacement *replacement;

  switch (code) {
    case ADDRESSOF:
      if (addressof_reg(x) == var) {
        // An insn may hold the address more than once (an operand that its
        // pattern repeats, as the divisor of a division giving quotient and
        // remainder): then only a change of every copy at once is
        // recognised.  The copies share the new rtx until the RTL is
        // unshared again.
        rtx sub = copy_rtx(mem_address(var));
        if (!validate_change(insn, location, sub, false) && !replace_rtx_validated(x, sub, insn)) {
          // The insn does not take the address itself, so the address is computed into a new
          // register first and every copy is replaced by that register.
          rtx y = gen_reg_rtx(mode_of(sub));
          if (!validate_change(insn, location, y, false) && !replace_rtx_validated(x, y, insn))
            report_internal_abort("function.c", 2110, "fixup_var_refs_1");
          rtx set_insn = nullptr;
          rtx seq = emitted_sequence([&] { set_insn = emit_insn(gen_rtx_fmt_ee(SET, VOID, y, sub)); });
          // A plain set of the address may not be a valid insn. It is tested before it is linked
          // in, and if refused, a sequence that computes the address step by step takes its place.
          if (recognize_insn_cached(set_insn) < 0) {
            seq = emitted_sequence([&] {
              rtx value = reduce_to_simple_operand(sub, y);
              if (value != y) emit_insn(gen_move_insn(y, value));
            });
          }
          emit_chain_before(seq, insn);
        }
      }
      return;

    case MEM:
      if (x == var) {
        replacement = fixup_replacement_for(replacements, var);
        // The variable was met before in this insn. Using the same replacement keeps operands that
        // must match equal.
        if (replacement->replacement) {
          *location = replacement->replacement;
          return;
        }
        *location = replacement->replacement = x = legitimize_frame_addresses(x, insn);
        insn_icode(insn) = -1;
        // The memory reference stays if the insn is still recognised and the register had the
        // variable's own mode. Otherwise the next line replaces it by a pseudo, which the caller
        // loads.
        if (!flag_force_mem && mode_of(x) == promoted_mode && recognize_insn_cached(insn) >= 0) return;
        *location = replacement->replacement = gen_reg_rtx(promoted_mode);
        return;
      }
      // The variable occurs in the address of another reference. That reference may be shared with
      // other insns, so it is copied before its address is changed; the copy is recorded so that
      // an equal one gets the same rtx.
      if (rtx_mentioned_in_p(var, x)) {
        replacement = fixup_replacement_for(replacements, x);
        if (!replacement->replacement) replacement->replacement = copy_most_rtx(x, may_share);
        *location = x = replacement->replacement;
        code = code_of(x);
      }
      break;

    case REG:
    case CC0:
    case PC:
    case CONST_INT:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST_DOUBLE:
    case CONST_VECTOR:
      return;

    case SIGN_EXTRACT:
    case ZERO_EXTRACT:
      if (rtx_op(x, 0) == var || (code_of(rtx_op(x, 0)) == SUBREG && subreg_inner(rtx_op(x, 0)) == var)) {
        rtx object = rtx_op(x, 0);
        if (code_of(object) == SUBREG) {
          // The access is wider than the variable and would reach past its memory. It is made on a
          // register of the variable's mode that is loaded first.
          if (mode_bitsize(mode_of(object)) > mode_bitsize(mode_of(var))) {
            replacement = fixup_replacement_for(replacements, var);
            if (!replacement->replacement) replacement->replacement = gen_reg_rtx(mode_of(var));
            subreg_inner(object) = replacement->replacement;
            return;
          }
          object = fixup_memory_subreg(object, insn, promoted_mode, 0);
        } else {
          object = legitimize_frame_addresses(object, insn);
        }
        machine_mode wanted = mode_for_extraction(code == ZERO_EXTRACT ? 2 : 1, 1);
        // The narrow form is tried first, as it leaves the access in memory. If it is refused, the
        // whole object is loaded into a register and the field taken from there.
        if (narrow_extraction(x, object, insn, wanted)) return;
        rtx value = gen_reg_rtx(mode_of(object));
        emit_insn_before(gen_move_insn(value, object), insn);
        rtx_op(x, 0) = value;
        return;
      }
      break;

    case SUBREG:
      if (subreg_inner(x) == var) {
        // A subreg with this flag stood for a variable kept in a wider, extended register. The
        // memory has the declared mode, so the subreg is dropped and the variable fixed up
        // directly.
        if (in_struct_flag(x)) {
          *location = var;
          fixup_var_refs_1(var, mode_of(var), location, insn, replacements, may_share);
          return;
        }
        // Reading memory in the wider mode would take in bytes beyond the variable, so the subreg
        // is applied to a register loaded from it.
        if (mode_size(mode_of(x)) > mode_size(mode_of(var))) {
          replacement = fixup_replacement_for(replacements, var);
          if (!replacement->replacement) replacement->replacement = gen_reg_rtx(promoted_mode);
          subreg_inner(x) = replacement->replacement;
          return;
        }
        replacement = fixup_replacement_for(replacements, x);
        if (replacement->replacement) {
          *location = replacement->replacement;
          return;
        }
        // A narrower part of the variable is a memory reference of its own at an offset. It stays
        // if the insn takes it, and otherwise a register in the part's mode replaces it.
        replacement->replacement = *location = fixup_memory_subreg(x, insn, promoted_mode, 0);
        insn_icode(insn) = -1;
        if (!flag_force_mem && recognize_insn_cached(insn) >= 0) return;
        *location = replacement->replacement = gen_reg_rtx(mode_of(x));
        return;
      }
      break;

    case SET: {
      if (code_of(set_dest(x)) == SIGN_EXTRACT || code_of(set_dest(x)) == ZERO_EXTRACT)
        optimize_bit_field(x, insn, nullptr);
      if (code_of(set_src(x)) == SIGN_EXTRACT || code_of(set_src(x)) == ZERO_EXTRACT)
        optimize_bit_field(x, insn, nullptr);

      // An insert into a paradoxical subreg of the variable works on a
      // pseudo loaded from it, stored back after the insn.
      if (code_of(set_dest(x)) == ZERO_EXTRACT && code_of(rtx_op(set_dest(x), 0)) == SUBREG &&
          subreg_inner(rtx_op(set_dest(x), 0)) == var &&
          mode_size(mode_of(rtx_op(set_dest(x), 0))) > mode_size(mode_of(var))) {
        replacement = fixup_replacement_for(replacements, var);
        if (!replacement->replacement) replacement->replacement = gen_reg_rtx(mode_of(var));
        subreg_inner(rtx_op(set_dest(x), 0)) = replacement->replacement;
        emit_insn_after(gen_move_insn(var, replacement->replacement), insn);
      }

      // A store into a paradoxical subreg of the variable goes into a
      // pseudo whose low part is stored after the insn.
      if (code_of(set_dest(x)) == SUBREG && subreg_inner(set_dest(x)) == var &&
          mode_size(mode_of(set_dest(x))) > mode_size(mode_of(var))) {
        // The new register takes the whole value in the wide mode; only the part that belongs to
        // the variable is stored behind the insn.
        rtx temp = gen_reg_rtx(mode_of(set_dest(x)));
        set_dest(x) = temp;
        emit_insn_after(gen_move_insn(var, gen_lowpart(mode_of(var), temp)), insn);
        break;
      }

      rtx dest = set_dest(x);
      rtx src = set_src(x);
      // outer_dest keeps the destination as written, while dest goes down to the object being
      // stored into. Both are needed below: the first for its kind, the second to compare with the
      // variable.
      rtx outer_dest = dest;
      while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == SIGN_EXTRACT ||
             code_of(dest) == ZERO_EXTRACT)
        dest = rtx_op(dest, 0);
      if (code_of(src) == SUBREG) src = subreg_inner(src);
      // Neither side is the variable itself, so it can only occur deeper inside, where the walk of
      // the operands after the switch finds it.
      if (src != var && dest != var) break;

      insn_icode(insn) = -1;

      if (code_of(outer_dest) == ZERO_EXTRACT && dest == var && mode_for_extraction(0, 0) != VOID) {
        // Width, position and source may mention the variable too. They are repaired first, since
        // the insn must be complete when the narrow form is tested.
        fixup_var_refs_1(var, promoted_mode, &rtx_op(outer_dest, 1), insn, replacements, may_share);
        fixup_var_refs_1(var, promoted_mode, &rtx_op(outer_dest, 2), insn, replacements, may_share);
        fixup_var_refs_1(var, promoted_mode, &set_src(x), insn, replacements, may_share);
        rtx object = rtx_op(outer_dest, 0);
        if (code_of(object) == SUBREG && subreg_inner(object) == var)
          object = fixup_memory_subreg(object, insn, promoted_mode, 0);
        else
          object = legitimize_frame_addresses(object, insn);
        if (narrow_extraction(outer_dest, object, insn, mode_for_extraction(0, 0))) return;
        // Memory cannot take the insert directly: the object is loaded before the insn, changed in
        // the register and stored back after it.
        rtx value = gen_reg_rtx(mode_of(object));
        emit_insn_before(gen_move_insn(value, object), insn);
        emit_insn_after(gen_move_insn(object, value), insn);
        rtx_op(outer_dest, 0) = value;
        return;
      }

      // A strict_low_part means nothing around memory.
      if (dest == var && code_of(set_dest(x)) == STRICT_LOW_PART) set_dest(x) = rtx_op(set_dest(x), 0);

      // A plain copy out of the variable into a register keeps its insn,
      // the variable's side made a valid memory reference.
      if ((set_src(x) == var || (code_of(set_src(x)) == SUBREG && subreg_inner(set_src(x)) == var)) &&
          (code_of(set_dest(x)) == REG ||
           (code_of(set_dest(x)) == SUBREG && code_of(subreg_inner(set_dest(x))) == REG)) &&
          mode_of(var) == promoted_mode && x == insn_single_set(insn)) {
        if (code_of(set_src(x)) == SUBREG && mode_size(mode_of(set_src(x))) > mode_size(mode_of(var))) {
          replacement = fixup_replacement_for(replacements, var);
          if (!replacement->replacement) replacement->replacement = gen_reg_rtx(mode_of(var));
          subreg_inner(set_src(x)) = replacement->replacement;
        } else {
          replacement = fixup_replacement_for(replacements, set_src(x));
          if (replacement->replacement)
            set_src(x) = replacement->replacement;
          else if (code_of(set_src(x)) == SUBREG)
            set_src(x) = replacement->replacement = fixup_memory_subreg(set_src(x), insn, promoted_mode, 0);
          else
            set_src(x) = replacement->replacement = legitimize_frame_addresses(set_src(x), insn);
        }
        // Turning one side of a copy into memory usually gives a valid move. If not, the target's
        // own move pattern replaces the insn's.
        if (recognize_insn_cached(insn) >= 0) return;
        replace_with_move_pattern(insn, set_dest(x), set_src(x));
        return;
      }

      // Likewise a plain copy of a register into the variable.
      if ((set_dest(x) == var || (code_of(set_dest(x)) == SUBREG && subreg_inner(set_dest(x)) == var)) &&
          (code_of(set_src(x)) == REG ||
           (code_of(set_src(x)) == SUBREG && code_of(subreg_inner(set_src(x))) == REG)) &&
          mode_of(var) == promoted_mode && x == insn_single_set(insn)) {
        if (code_of(set_dest(x)) == SUBREG)
          set_dest(x) = fixup_memory_subreg(set_dest(x), insn, promoted_mode, 0);
        else
          set_dest(x) = legitimize_frame_addresses(set_dest(x), insn);
        if (recognize_insn_cached(insn) >= 0) return;
        replace_with_move_pattern(insn, set_dest(x), set_src(x));
        return;
      }

      // Any other store into the variable goes into a new pseudo, stored
      // into the variable's memory after the insn.
      if (dest == var) {
        rtx fixed_dest = set_dest(x);
        machine_mode temp_mode;
        if (code_of(fixed_dest) == STRICT_LOW_PART) fixed_dest = rtx_op(fixed_dest, 0);
        if (code_of(fixed_dest) == SUBREG) {
          fixed_dest = fixup_memory_subreg(fixed_dest, insn, promoted_mode, 0);
          temp_mode = mode_of(fixed_dest);
        } else {
          fixed_dest = legitimize_frame_addresses(fixed_dest, insn);
          temp_mode = promoted_mode;
        }
        rtx temp = gen_reg_rtx(temp_mode);
        // The store follows the insn, so it writes the finished value. The source is still to be
        // repaired, which the walk after the switch does.
        emit_insn_after(gen_move_insn(fixed_dest, gen_lowpart(mode_of(fixed_dest), temp)), insn);
        set_dest(x) = temp;
      }
      break;
    }

    default:
      break;
  }

  const char *format = rtx_format(code);
  // The remaining operands are visited from last to first. They are passed by location, as the
  // repair may replace an operand as a whole.
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (rtx_op(x, i)) fixup_var_refs_1(var, promoted_mode, &rtx_op(x, i), insn, replacements, may_share);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        fixup_var_refs_1(var, promoted_mode, &rtx_vec_elt(x, i, j), insn, replacements, may_share);
    }
  }
}

// The variable can be clobbered whole or as one half of a complex pair.
bool clobbers_var_p(rtx pattern, rtx var) {
  if (code_of(pattern) != CLOBBER) return false;
  rtx object = rtx_op(pattern, 0);
  if (object == var) return true;
  return code_of(object) == CONCAT && (rtx_op(object, 0) == var || rtx_op(object, 1) == var);
}

}  // namespace

// Repairs one insn for a variable that moved to memory. Insns without a purpose any more, a
// clobber of the variable or a copy into itself, are deleted; others go through fixup_var_refs_1,
// and then the loads it asked for are emitted. toplevel says that the insn is in the main chain,
// where copies may be dropped.
void fixup_var_refs_in_insn(rtx insn, rtx var, machine_mode promoted_mode, int unsigned_p, int toplevel,
                            rtx may_share) {
  if (insn_deleted_p(insn)) return;
  rtx notes = insn_reg_notes(insn);
  rtx set;
  if (clobbers_var_p(insn_pattern(insn), var)) {
    // The insn opens a library call sequence. With it gone, the closing insn must lose its mark
    // too, as the two notes refer to each other.
    if (rtx libcall = lookup_reg_note(insn, REG_LIBCALL, nullptr)) {
      rtx last = note_datum(libcall);
      if (rtx retval = lookup_reg_note(last, REG_RETVAL, nullptr)) remove_note(last, retval);
    }
    delete_insn(insn);
  } else if (toplevel && (set = insn_single_set(insn)) && set_dest(set) == var &&
             !lookup_reg_note(insn, REG_RETVAL, nullptr) &&
             (rtx_equal_p(set_src(set), var) || [&] {
               if (code_of(set_src(set)) != REG) return false;
               rtx prev = prev_nonnote_insn(insn);
               rtx prev_set = prev ? insn_single_set(prev) : nullptr;
               return prev_set && set_dest(prev_set) == set_src(set) && rtx_equal_p(set_src(prev_set), var);
             }())) {
    // A copy of the variable into itself, or back from the register it
    // was just copied into.
    delete_insn(insn);
  } else {
    fixup_replacement *replacements = nullptr;
    // Taken before the repair, which can put stores after the insn. The difference shows how far
    // the end of the parameter set-up has to move.
    rtx next = insn_next(insn);
    fixup_var_refs_1(var, promoted_mode, &insn_pattern(insn), insn, &replacements, may_share);
    function_context *f = current_function;
    // The insn was the last of the parameter set-up. Stores that were added behind it belong to
    // the set-up as well, and first_body_insn must not count them as part of the body.
    if (insn == f->parm_setup_end) {
      if (next) {
        f->parm_setup_end = insn_prev(next);
      } else {
        rtx last = insn;
        while (insn_next(last)) last = insn_next(last);
        f->parm_setup_end = last;
      }
    }
    while (replacements) {
      // Only replacements that are registers need a load before the insn; where the memory
      // reference itself was kept there is nothing to emit. The register can have the promoted
      // mode, and then the load extends by the signedness of the variable.
      if (code_of(replacements->replacement) == REG) {
        rtx old = replacements->old;
        if (code_of(old) == SUBREG)
          old = fixup_memory_subreg(old, insn, promoted_mode, 0);
        else
          old = legitimize_frame_addresses(old, insn);
        rtx target = replacements->replacement;
        if (mode_of(target) != mode_of(old))
          emit_chain_before(emitted_sequence([&] { convert_move(target, old, unsigned_p); }), insn);
        else
          emit_insn_before(gen_move_insn(target, old), insn);
      }
      fixup_replacement *next_replacement = replacements->next;
      std::free(replacements);
      replacements = next_replacement;
    }
  }
  // Notes are not checked as insns are, so subregs of memory in them are simply rewritten, even
  // wide ones. An INSN_LIST names an insn and holds nothing to repair.
  for (rtx note = notes; note; note = note_next(note))
    if (code_of(note) != INSN_LIST)
      note_datum(note) = fixup_memory_subregs_within(note_datum(note), insn, promoted_mode, 1);
}

namespace {

void fixup_var_refs_in_chain(rtx insn, rtx var, machine_mode promoted_mode, int unsigned_p, int toplevel,
                             rtx may_share) {
  while (insn) {
    // Taken first, because the repair may delete the insn or emit others behind it, and those must
    // not be visited again.
    rtx next = insn_next(insn);
    if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER) {
      rtx placeholder = insn_pattern(insn);
      // A call placeholder holds up to three alternative insn chains. Each is made the current
      // sequence while it is repaired and then stored back, since its first insn may have changed.
      for (int i = 0; i < 3; i++) {
        rtx seq = rtx_op(placeholder, i);
        if (!seq) continue;
        push_to_sequence(seq);
        fixup_var_refs_in_chain(seq, var, promoted_mode, unsigned_p, 0, may_share);
        rtx_op(placeholder, i) = chain_first_insn();
        pop_insn_sequence();
      }
    } else if (insn_p(insn)) {
      fixup_var_refs_in_insn(insn, var, promoted_mode, unsigned_p, toplevel, may_share);
    }
    insn = next;
  }
}

// Repairs every insn that can mention the variable. With a table only the insns listed for it are
// visited, which needs all the insns to be in the main chain. Without one, the current chain, the
// sequences still open around it and the pending statement expressions are searched.
void fixup_var_refs_full(rtx var, machine_mode promoted_mode, int unsigned_p, rtx may_share,
                         obstack_hash_table *table) {
  emit_status *es = current_emit_status;
  if (table) {
    if (es->sequence_stack) report_internal_abort("function.c", 1520, "fixup_var_refs");
    auto *entry = reinterpret_cast<addressof_user_entry *>(obstack_hash_lookup(var, table, false, nullptr));
    if (!entry) return;
    for (rtx list = entry->insns; list; list = rtx_op(list, 1))
      if (insn_p(rtx_op(list, 0)))
        fixup_var_refs_in_insn(rtx_op(list, 0), var, promoted_mode, unsigned_p, 1, may_share);
    return;
  }
  fixup_var_refs_in_chain(es->first_insn, var, promoted_mode, unsigned_p, es->sequence_stack == nullptr,
                          may_share);
  for (insn_sequence_entry *e = es->sequence_stack; e; e = e->next) {
    // The stacked sequence becomes current with both its ends, so that insns added at either end
    // are kept; the ends are then written back to its stack entry.
    push_to_full_sequence(e->first, e->last);
    fixup_var_refs_in_chain(e->first, var, promoted_mode, unsigned_p, e->next == nullptr, may_share);
    e->first = chain_first_insn();
    e->last = chain_last_insn();
    pop_insn_sequence();
  }
  for (tree pending = current_function->statement_expr_chain; pending; pending = pending->chain) {
    tree node = list_value(pending);
    rtx seq = rtl_expr_sequence(node);
    // Nodes without an insn chain of their own are passed over.
    if (!seq || seq == const_int_0) continue;
    push_to_sequence(seq);
    fixup_var_refs_in_chain(seq, var, promoted_mode, unsigned_p, 0, may_share);
    set_exp_rtl_operand(node, 0, chain_first_insn());
    pop_insn_sequence();
  }
}

void queue_var_fixups(function_context *f, rtx mem, tree type, machine_mode promoted_mode,
                      obstack_hash_table *table) {
  int unsigned_p = type ? type->unsigned_flag : 0;
  // For a suspended function the fix-up is put on its list, and pop_outer_function_context carries
  // it out. For the current function it is done at once.
  if (f) {
    auto *r = static_cast<outer_fixup_record *>(gc_alloc_cleared(sizeof(outer_fixup_record)));
    r->variable = mem;
    r->promoted_mode = promoted_mode;
    r->unsigned_p = unsigned_p;
    r->next = f->outer_fixups;
    f->outer_fixups = r;
  } else {
    fixup_var_refs_full(mem, promoted_mode, unsigned_p, mem, table);
  }
}

// Rewrites the register rtx itself into a memory reference, so that every insn which shares it
// refers to memory from this moment on. Those insns may then be invalid, which is why the fix-up
// must follow. f is the suspended owner, or null for the current function.
void move_reg_into_stack(function_context *f, rtx reg, tree type, machine_mode promoted_mode,
                         machine_mode declared_mode, int volatile_p, int former_regno, int used,
                         obstack_hash_table *table) {
  function_context *home_of = f ? f : current_function;
  // For a register inside an ADDRESSOF, the number of the register it replaced is passed in. A
  // parameter's home is recorded under that older number.
  int regno = former_regno ? former_regno : reg_number(reg);
  rtx home = nullptr;
  // A parameter with a home on the stack goes back there; anything else gets a new frame slot.
  if (regno < home_of->parm_home_count) home = home_of->parm_home_slots[regno];
  if (!home) home = allocate_frame_slot_in(declared_mode, int32_t(mode_size(declared_mode)), 0, home_of);
  put_code(reg, MEM);
  put_mode(reg, declared_mode);
  // The address is shared with the home's reference and not copied.
  mem_address(reg) = mem_address(home);
  mem_attrs_of(reg) = nullptr;
  set_volatile_flag(reg, volatile_p != 0);
  if (type) {
    bool aggregate = aggregate_type_p(type) || in_struct_flag(home);
    set_in_struct_flag(reg, aggregate);
    set_frame_related_flag(reg, !aggregate);
    set_mem_alias_set(reg, get_alias_set(type));
  }
  if (used) queue_var_fixups(f, reg, type, promoted_mode, table);
}

// Turns reg into a memory reference at a new ADDRESSOF of a fresh pseudo.
// References are fixed when `rescan` and the declaration (if any) is used.
rtx wrap_reg_in_addressof(rtx reg, tree decl, bool rescan) {
  // A fresh pseudo takes over the value, while the old rtx turns into the memory reference that
  // the insns see. The ADDRESSOF also keeps the old register number, from which
  // put_addressof_into_stack can later find a parameter's home.
  rtx inner = gen_reg_rtx(mode_of(reg));
  set_volatile_flag(inner, reg_user_var_p(reg));
  set_unchanging_flag(inner, unchanging_flag(reg));
  rtx address = gen_rtx_fmt_eit(ADDRESSOF, SI, inner, reg_number(reg), decl);
  addressof_made = true;
  int32_t alias_set = decl ? get_alias_set(decl) : 0;
  put_code(reg, MEM);
  mem_attrs_of(reg) = nullptr;
  mem_address(reg) = address;
  set_volatile_flag(reg, false);
  set_frame_related_flag(reg, false);
  if (decl) {
    tree type = decl->type;
    bool is_decl = tree_is_decl(decl);
    put_mode(reg, is_decl ? decl_mode(decl) : type_mode(type));
    bool own = is_decl && decl_rtl(decl) == reg;
    if (own) decl_rtl(decl) = nullptr;
    set_mem_attributes(reg, decl, true);
    if (own) decl_rtl(decl) = reg;
    if (rescan && (decl->used_flag || (is_decl && decl_initial(decl))))
      fixup_var_refs_full(reg, mode_of(reg), type->unsigned_flag, reg, nullptr);
  } else if (rescan) {
    fixup_var_refs_full(reg, mode_of(reg), 0, reg, nullptr);
  }
  set_mem_alias_set(reg, alias_set);
  return reg;
}

// Gives a variable or a saved expression a memory home, as its present form requires: a register
// is wrapped in an ADDRESSOF or moved to the stack, a complex pair is moved in halves. rescan is
// false for something no insn mentions yet, which makes the repair needless.
void move_var_into_stack_1(tree d, bool rescan) {
  bool save_expr = d->code == SAVE_EXPR;
  int volatile_p = !save_expr && d->volatile_flag;
  int used = d->used_flag || (!save_expr && decl_initial(d));
  rtx reg = save_expr ? save_expr_rtl(d) : decl_rtl(d);
  if (!reg) return;
  machine_mode declared_mode = save_expr ? type_mode(d->type) : decl_mode(d);
  machine_mode promoted_mode = mode_of(reg);

  // Finds the owner of the variable. f stays null when that is the current function or one being
  // put inline into it; otherwise it is the suspended record whose frame must hold the slot.
  tree context = enclosing_function_decl(d);
  function_context *f = nullptr;
  if (context != current_function_tree && context != decl_being_integrated)
    for (f = outer_record_chain; f; f = f->enclosing)
      if (f->function_tree == context) break;

  // The variable is memory whose address is held in a pseudo, and a nested function wants it. What
  // has to go to the stack is that pointer, so the work continues on the register.
  if (!save_expr && as_decl(d)->nonlocal_flag && code_of(reg) == MEM && code_of(mem_address(reg)) == REG &&
      reg_number(mem_address(reg)) > last_virtual_register) {
    reg = mem_address(reg);
    declared_mode = promoted_mode = mode_of(reg);
  }

  // The wrapping is used only when optimising, for a variable of the current function whose
  // register has the declared mode. Otherwise an ADDRESSOF made earlier is opened again, and the
  // register inside goes to the stack.
  bool addressof_ok = !f && opt_level > 0 && declared_mode == promoted_mode;
  if (!addressof_ok && code_of(reg) == MEM && code_of(mem_address(reg)) == ADDRESSOF) reg = addressof_reg(mem_address(reg));

  if (code_of(reg) == REG) {
    if (addressof_ok)
      wrap_reg_in_addressof(reg, d, rescan);
    else
      move_reg_into_stack(f, reg, d->type, promoted_mode, declared_mode, volatile_p, 0, used && rescan, nullptr);
  } else if (code_of(reg) == CONCAT) {
    machine_mode part_mode = mode_of(rtx_op(reg, 0));
    tree part_type = c_type_for_mode(part_mode, 0);
    rtx real = rtx_op(reg, 0);
    rtx imag = rtx_op(reg, 1);
    // The frame grows downward: the real part, at the lower address, is
    // moved second.
    move_reg_into_stack(f, imag, part_type, part_mode, part_mode, volatile_p, 0, 0, nullptr);
    move_reg_into_stack(f, real, part_type, part_mode, part_mode, volatile_p, 0, 0, nullptr);
    put_code(reg, MEM);
    mem_attrs_of(reg) = nullptr;
    if (tree_is_decl(d)) decl_rtl(d) = nullptr;
    set_mem_attributes(reg, d, true);
    if (tree_is_decl(d)) decl_rtl(d) = reg;
    // The pair becomes one reference at the real part's address, and the imaginary part follows it
    // in memory. A sum is copied, so that a later change to one address does not reach the other.
    mem_address(reg) = mem_address(real);
    if (code_of(mem_address(reg)) == PLUS) mem_address(reg) = copy_rtx(mem_address(reg));
    if (used && rescan) {
      // Insns may mention the whole pair or just one half, and each of the three rtxs has changed.
      // They are fixed one after the other, each in its own mode.
      queue_var_fixups(f, reg, d->type, promoted_mode, nullptr);
      queue_var_fixups(f, real, part_type, part_mode, nullptr);
      queue_var_fixups(f, imag, part_type, part_mode, nullptr);
    }
  }
}

// Called when the address inside an ADDRESSOF is needed after all. The table of users limits the
// repair to the insns that mention the register, so it has to be complete at this point.
void put_addressof_into_stack(rtx r, obstack_hash_table *table) {
  rtx reg = addressof_reg(r);
  if (code_of(reg) != REG) report_internal_abort("function.c", 2950, "put_addressof_into_stack");
  tree decl = addressof_decl(r);
  tree type = nullptr;
  int volatile_p = 0, used = 1;
  if (decl) {
    type = decl->type;
    volatile_p = decl->code != SAVE_EXPR && decl->volatile_flag;
    used = decl->used_flag || (tree_is_decl(decl) && decl_initial(decl));
  }
  move_reg_into_stack(nullptr, reg, type, mode_of(reg), mode_of(reg), volatile_p, addressof_regno(r), used, table);
}

unsigned addressof_user_hash(const void *key) { return unsigned(reinterpret_cast<uintptr_t>(key) >> 3); }
bool addressof_user_equal(const void *a, const void *b) { return a == b; }

obstack_hash_entry *new_addressof_user_entry(obstack_hash_entry *entry, obstack_hash_table *table, const void *) {
  // The table calls this with null when it wants the storage as well; the list of insns starts
  // empty in either case.
  if (!entry) entry = static_cast<obstack_hash_entry *>(obstack_hash_allocate(table, sizeof(addressof_user_entry)));
  if (!entry) return nullptr;
  reinterpret_cast<addressof_user_entry *>(entry)->insns = nullptr;
  return entry;
}

struct user_walk {
  obstack_hash_table *table;
  rtx insn;
  int pass;
};

// The walk runs twice. The first pass makes an entry for each register found inside an ADDRESSOF,
// the second files the insns that mention one of those; a single pass would miss insns ahead of
// the first ADDRESSOF.
int record_addressof_user(rtx *location, void *data) {
  auto *walk = static_cast<user_walk *>(data);
  rtx x = *location;
  if (!x) return 0;
  if (walk->pass == 0) {
    if (code_of(x) == ADDRESSOF && code_of(addressof_reg(x)) == REG)
      obstack_hash_lookup(addressof_reg(x), walk->table, true, nullptr);
  } else if (code_of(x) == REG) {
    auto *entry = reinterpret_cast<addressof_user_entry *>(obstack_hash_lookup(x, walk->table, false, nullptr));
    // The mentions within one insn come one after another, so a look at the head of the list is
    // enough to enter the insn once.
    if (entry && (!entry->insns || rtx_op(entry->insns, 0) != walk->insn))
      entry->insns = gen_rtx_fmt_ue(INSN_LIST, VOID, walk->insn, entry->insns);
  }
  return 0;
}

// Covers the insns from first up to, but not including, stop, and with a null stop to the end of
// the chain. Notes are walked too, because they can mention the registers.
void collect_addressof_users(rtx first, rtx stop, obstack_hash_table *table) {
  user_walk walk{table, nullptr, 0};
  for (walk.pass = 0; walk.pass < 2; walk.pass++)
    for (rtx insn = first; insn && insn != stop; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      walk.insn = insn;
      walk_rtx_subexprs(&insn_pattern(insn), record_addressof_user, &walk);
      if (insn_reg_notes(insn)) walk_rtx_subexprs(&insn_reg_notes(insn), record_addressof_user, &walk);
    }
}

// One pair takes two list nodes, so a walk over the pairs steps by rtx_op(rtx_op(p, 1), 1).
rtx pair_list(rtx first, rtx second, rtx rest) {
  return gen_rtx_fmt_ee(EXPR_LIST, VOID, first, gen_rtx_fmt_ee(EXPR_LIST, VOID, second, rest));
}

// The value that replaced memory reference x (whose address is an
// ADDRESSOF) in the insn, for x inside one of its notes; null when none
// was recorded.
rtx note_replacement_for(rtx x) {
  for (rtx p = bitfield_replacements; p; p = rtx_op(rtx_op(p, 1), 1))
    if (rtx_equal_p(x, rtx_op(p, 0))) return rtx_op(rtx_op(p, 1), 0);
  // Failing a match of the whole reference, one with the same address and another mode will do:
  // its register is viewed in the mode that is wanted. A value wider than a word and than the
  // register is expressed as a subreg.
  for (rtx p = addressof_replacements; p; p = rtx_op(rtx_op(p, 1), 1)) {
    if (!rtx_equal_p(mem_address(x), rtx_op(p, 0))) continue;
    rtx z = rtx_op(rtx_op(p, 1), 0);
    if (mode_of(x) == mode_of(z) || (code_of(z) != REG && code_of(z) != SUBREG))
      report_internal_abort("function.c", 3095, "purge_addressof_1");
    if (code_of(z) == SUBREG && subreg_byte(z) == 0) z = subreg_inner(z);
    if (mode_size(mode_of(x)) > 4 && mode_size(mode_of(x)) > mode_size(mode_of(z)))
      return gen_rtx_SUBREG(mode_of(x), z, 0);
    return gen_lowpart(mode_of(x), z);
  }
  return nullptr;
}

// A load or store of x, narrower than its register sub, as a bit-field
// access at bit 0 of sub; false when the insn does not take the value.
bool replace_by_bitfield_access(rtx *location, rtx x, rtx sub, rtx insn, int store, obstack_hash_table *table) {
  // A load computes the value ahead of the insn, and a store lets the insn set a new register that
  // is then written into the low bits of sub. If the insn refuses the register, the sequence is
  // dropped and nothing has changed.
  rtx value = nullptr;
  rtx before = insn_prev(insn);
  int32_t width = int32_t(mode_bitsize(mode_of(x)));
  int32_t total = int32_t(mode_size(mode_of(sub)));
  push_insn_sequence();
  if (store) {
    value = gen_reg_rtx(mode_of(x));
  } else {
    value = extract_bit_field(sub, width, 0, 1, nullptr, mode_of(x), mode_of(x), total);
  }
  if (!validate_change(insn, location, value, false)) {
    pop_insn_sequence();
    return false;
  }
  rtx seq = chain_first_insn();
  pop_insn_sequence();
  emit_chain_before(seq, insn);
  // The new insns mention the register, so they are added to its users. put_addressof_into_stack
  // repairs only listed insns, and one left out would keep a form that is no longer valid.
  collect_addressof_users(before ? insn_next(before) : chain_first_insn(), insn, table);
  if (store) {
    rtx stores = emitted_sequence([&] { store_bit_field(sub, width, 0, mode_of(x), value, total); });
    // The stores share nothing with each other: a later fix-up of the
    // register rewrites them in place.
    for (rtx i = stores; i; i = insn_next(i))
      if (insn_p(i)) reset_used_flags(insn_pattern(i));
    for (rtx i = stores; i; i = insn_next(i))
      if (insn_p(i)) insn_pattern(i) = copy_rtx_if_shared(insn_pattern(i));
    if (stores) {
      rtx stop = insn_next(insn);
      emit_insns_after(stores, insn);
      collect_addressof_users(insn_next(insn), stop, table);
    }
  }
  // Recorded so that a note which mentions the same reference can be given the same value.
  bitfield_replacements = pair_list(x, value, bitfield_replacements);
  return true;
}

}  // namespace

// Removes the ADDRESSOFs from an expression. A reference through one goes back to the plain
// register where the insn allows it; an address used as a value forces the variable to the stack.
// The answer is 0 only when a note, which has no insn to change, holds a reference with no
// recorded replacement.
int purge_addressof_1(rtx *location, rtx insn, int force, int store, obstack_hash_table *table) {
  for (;;) {
    rtx x = *location;
    if (!x) return 1;
    rtx_code code = code_of(x);
    if (code == SET) {
      // The destination is marked as a store, since a narrow store has to write its value back
      // after the insn, while a narrow load fetches it before.
      int result = purge_addressof_1(&set_dest(x), insn, force, 1, table);
      result &= purge_addressof_1(&set_src(x), insn, force, 0, table);
      return result;
    }
    if (code == ADDRESSOF) {
      // The address itself is used, so the register must have a real one. After this call it is a
      // memory reference, and further uses of the same ADDRESSOF find that already done.
      if (code_of(addressof_reg(x)) != MEM) put_addressof_into_stack(x, table);
      // The memory reference was a reg rtx, shared by every insn.
      rtx sub = copy_rtx(mem_address(addressof_reg(x)));
      if (validate_change(insn, location, sub, false) || replace_rtx_validated(x, sub, insn)) return 1;
      rtx seq = emitted_sequence([&] {
        sub = reduce_to_simple_operand(sub, nullptr);
        if (!validate_change(insn, location, sub, false) && !replace_rtx_validated(x, sub, insn))
          report_internal_abort("function.c", 3060, "purge_addressof_1");
      });
      emit_chain_before(seq, insn);
      return 1;
    }
    if (code == MEM && code_of(mem_address(x)) == ADDRESSOF && !force) {
      // The register can stand in only for a reference that is not volatile, not a block and not
      // inside an asm that insists on memory. Otherwise the walk reaches the ADDRESSOF, which
      // sends the variable to the stack.
      rtx sub = addressof_reg(mem_address(x));
      if (code_of(sub) != REG || volatile_flag(x) || mode_of(x) == BLK) {
        // Walked: the ADDRESSOF inside goes to the stack.
      } else if (mode_of(x) != mode_of(sub)) {
        // A null insn means a note: nothing can be emitted for it, so only values recorded while
        // its insn was processed are available.
        if (!insn) {
          rtx value = note_replacement_for(x);
          if (!value) return 0;
          *location = value;
          return 1;
        }
        int32_t size_x = int32_t(mode_bitsize(mode_of(x)));
        int32_t size_sub = int32_t(mode_bitsize(mode_of(sub)));
        // An unchanging reference keeps its memory: a later move of the
        // register to the stack would make several stores into it.
        if (!(unchanging_flag(x) && size_x != size_sub) && size_x <= size_sub &&
            int_mode_for_mode(mode_of(sub)) != BLK &&
            replace_by_bitfield_access(location, x, sub, insn, store, table))
          return 1;
      } else if (validate_change(insn, location, sub, false)) {
        rtx address = mem_address(x);
        // One entry is kept for each address. A later replacement updates the entry, so notes see
        // the value that belongs to the most recent use.
        for (rtx p = addressof_replacements; p; p = rtx_op(rtx_op(p, 1), 1))
          if (rtx_equal_p(address, rtx_op(p, 0))) {
            rtx_op(rtx_op(p, 1), 0) = sub;
            return 1;
          }
        addressof_replacements = pair_list(address, sub, addressof_replacements);
        return 1;
      }
    }
    int result = 1;
    const char *format = rtx_format(code);
    for (int i = 0; i < rtx_length(code); i++) {
      if (format[i] == 'e') {
        result &= purge_addressof_1(&rtx_op(x, i), insn, force, 0, table);
      } else if (format[i] == 'E' && rtx_vec(x, i)) {
        for (int j = 0; j < rtx_vec_len(x, i); j++)
          result &= purge_addressof_1(&rtx_vec_elt(x, i, j), insn, force, 0, table);
      }
    }
    return result;
  }
}

namespace {

int addressof_p(rtx *location, void *) { return *location && code_of(*location) == ADDRESSOF; }

}  // namespace

void purge_addressof(rtx insns) {
  if (!current_emit_status) return;
  // Without an ADDRESSOF the walks below change nothing; the unsharing
  // at the end still runs.
  if (!addressof_made) {
    unshare_all_rtl_again(insns);
    return;
  }
  obstack_hash_table table;
  obstack_hash_init_default(&table, new_addressof_user_entry, addressof_user_hash, addressof_user_equal);
  // Built once for the whole chain; code that emits insns during the pass adds them itself.
  collect_addressof_users(insns, nullptr, &table);
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    // An asm with operands may ask for memory, so its references are not turned back into
    // registers.
    int force = count_asm_operands(insn_pattern(insn)) > 0;
    if (!purge_addressof_1(&insn_pattern(insn), insn, force, 0, &table))
      report_internal_abort("function.c", 3300, "purge_addressof");
    if (insn_deleted_p(insn)) continue;
    bool notes_ok = true;
    // The notes come after their insn, since they are resolved from the replacements recorded for
    // it.
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
      if (code_of(note) != INSN_LIST && !purge_addressof_1(&note_datum(note), nullptr, 0, 0, &table))
        notes_ok = false;
    if (notes_ok) continue;
    // A note that still holds an ADDRESSOF could not be expressed without it and is removed. The
    // closing note of a library call cannot be spared, as its opening partner would be left alone,
    // and is an internal error instead.
    for (rtx note = insn_reg_notes(insn), next; note; note = next) {
      next = note_next(note);
      if (code_of(note) == INSN_LIST || !walk_rtx_subexprs(&note_datum(note), addressof_p, nullptr)) continue;
      if (note_kind(note) == REG_RETVAL) report_internal_abort("function.c", 3310, "purge_addressof");
      remove_note(insn, note);
    }
  }
  obstack_hash_free(&table);
  addressof_replacements = nullptr;
  bitfield_replacements = nullptr;
  // The replacements left copies shared between insns; later passes change insns in place and rely
  // on each having its own.
  unshare_all_rtl_again(insns);
}

void move_var_into_stack(tree decl) { move_var_into_stack_1(decl, true); }
// For a variable that no insn mentions so far, which saves the walk over the insns.
void move_new_var_into_stack(tree decl) { move_var_into_stack_1(decl, false); }
void fixup_var_refs(rtx var, machine_mode promoted_mode, int unsigned_p, rtx may_share) {
  fixup_var_refs_full(var, promoted_mode, unsigned_p, may_share, nullptr);
}

// ---------------------------------------------------------------------
// Virtual register instantiation.

namespace {

// The offsets of the five virtual registers from their replacements.
int32_t incoming_args_offset, stack_vars_offset, dynamic_area_offset, outgoing_args_offset, frame_address_offset;

bool constant_address_rtx_p(rtx x) { return constant_address_p(x) || code_of(x) == HIGH; }

// A sequence of insns emitted before object.
rtx forced_sum_before(rtx sum, rtx object) {
  push_insn_sequence();
  rtx temp = reduce_to_simple_operand(sum, nullptr);
  rtx first = chain_first_insn();
  pop_insn_sequence();
  emit_insns_before(first, object);
  return temp;
}

void instantiate_one_decl(tree decl, int valid_only) {
  // A size of -1 stands for unknown and makes instantiate_one_decl_rtl skip its test of the modes.
  int64_t size = decl->type && type_size_unit(decl->type) ? type_size_in_bytes(decl->type) : -1;
  if (!decl_rtl(decl) && decl->code == PARM_DECL) make_decl_rtl(decl, nullptr);
  instantiate_one_decl_rtl(decl_rtl(decl), int(size), valid_only);
}

}  // namespace

// Gives the hard register that replaces a virtual one and the distance between them; the virtual
// register equals the result plus offset. For any other rtx the answer is null and the offset is
// not touched.
rtx instantiated_reg_for(rtx x, int32_t *offset) {
  if (x == virtual_incoming_args_reg) {
    *offset = incoming_args_offset;
    return arg_pointer_reg;
  }
  if (x == virtual_stack_vars_reg) {
    *offset = stack_vars_offset;
    return frame_pointer_reg;
  }
  if (x == virtual_stack_dynamic_reg) {
    *offset = dynamic_area_offset;
    return stack_pointer_reg;
  }
  if (x == virtual_outgoing_args_reg) {
    *offset = outgoing_args_offset;
    return stack_pointer_reg;
  }
  if (x == virtual_cfa_reg) {
    *offset = frame_address_offset;
    return arg_pointer_reg;
  }
  return nullptr;
}

namespace {

// The last asm found impossible: the walk of its old pattern goes on and
// may fail again.
rtx last_impossible_asm;

// An asm whose operands fit no constraint once its virtual registers are
// replaced is the user's error, not ours: it is reported at the asm and
// its pattern becomes a USE of zero.  False for any other object.
bool neutralise_impossible_asm(rtx object) {
  // The test for the same asm comes first: after the pattern has been replaced it no longer counts
  // as an asm, and the second failure would be taken for an internal error.
  if (!object || !insn_p(object)) return false;
  if (object == last_impossible_asm) return true;
  if (count_asm_operands(insn_pattern(object)) < 0) return false;
  error_at_asm_insn(object, "impossible constraint in `asm'");
  insn_pattern(object) = gen_rtx_fmt_e(USE, VOID, const_int_0);
  insn_icode(object) = -1;
  last_impossible_asm = object;
  return true;
}

// Codes at which instantiation stops at once, accepting the expression.
struct code_set_table {
  bool member[NUM_RTX_CODE];
  constexpr code_set_table(std::initializer_list<rtx_code> codes) : member() {
    for (rtx_code c : codes) member[c] = true;
  }
};
constexpr code_set_table instantiation_stops = {CODE_LABEL, ASM_INPUT, ADDR_VEC, ADDR_DIFF_VEC, RETURN, CONST_INT,
                                                CONST_DOUBLE, CONST_VECTOR, CONST, PC, SYMBOL_REF, CC0};

// Whether the walk below would accept x without a change or a call: x is
// null, a code it stops at, or a register other than the virtual ones
// (which carry the virtual register numbers).  The walk's callers test
// this first to save the call on the many leaves of a pattern.
inline bool instantiation_leaf_p(rtx x) {
  if (!x) return true;
  rtx_code code = code_of(x);
  if (code == REG) return reg_number(x) < virtual_incoming_args_regnum || reg_number(x) > last_virtual_register;
  return instantiation_stops.member[code];
}

}  // namespace

// Replaces the virtual registers in an expression. object is the insn or memory reference that
// must stay valid, and null asks for no such test. With extra_insns set, a form that the object
// refuses is computed by insns placed before it; without it the answer is 0 and the caller must
// find another way. The loop goes on into the last operand instead of calling itself.
int instantiate_virtual_regs_1(rtx *location, rtx object, int extra_insns) {
  for (;;) {
    rtx x = *location;
    if (!x) return 1;
    int32_t offset = 0;
    rtx reg;
    switch (code_of(x)) {
      case CODE_LABEL:
      case ASM_INPUT:
      case ADDR_VEC:
      case ADDR_DIFF_VEC:
      case RETURN:
      case CONST_INT:
      case CONST_DOUBLE:
      case CONST_VECTOR:
      case CONST:
      case PC:
      case SYMBOL_REF:
      case CC0:
        return 1;

      case SET:
        if ((reg = instantiated_reg_for(set_dest(x), &offset))) {
          // Setting a virtual register: the hard register receives the
          // value minus the offset.
          rtx source = copy_rtx(set_src(x));
          instantiate_virtual_regs_1(&source, nullptr, 0);
          if (code_of(source) != REG && code_of(source) != PLUS)
            report_internal_abort("function.c", 3712, "instantiate_virtual_regs_1");
          push_insn_sequence();
          // Since the virtual register is the hard one plus the offset, an assignment of S becomes
          // one of S - offset. With an offset of 16 the hard register receives S - 16. The
          // subtraction is emitted ahead of the insn.
          rtx temp = code_of(source) == REG ? source : reduce_to_simple_operand(source, nullptr);
          temp = reduce_to_simple_operand(rtx_add_constant(temp, -offset), nullptr);
          rtx first = chain_first_insn();
          pop_insn_sequence();
          emit_insns_before(first, object);
          set_dest(x) = reg;
          if ((!validate_change(object, &set_src(x), temp, false) || !extra_insns) &&
              !neutralise_impossible_asm(object))
            report_internal_abort("function.c", 3735, "instantiate_virtual_regs_1");
          return 1;
        }
        if (!instantiation_leaf_p(set_dest(x))) instantiate_virtual_regs_1(&set_dest(x), object, extra_insns);
        location = &set_src(x);
        continue;

      case PLUS:
        if (constant_p(rtx_op(x, 1))) {
          rtx inner = rtx_op(x, 0);
          // A sum of virtual register, another term and constant: the hard register joins the
          // other term, and the offset goes into the constant.
          if (code_of(inner) == PLUS) {
            if ((reg = instantiated_reg_for(rtx_op(inner, 0), &offset))) {
              instantiate_virtual_regs_1(&rtx_op(inner, 1), object, extra_insns);
              reg = gen_rtx_fmt_ee(PLUS, SI, reg, rtx_op(inner, 1));
            } else {
              location = &rtx_op(x, 0);
              continue;
            }
          } else if (!(reg = instantiated_reg_for(inner, &offset))) {
            if (code_of(inner) != REG) {
              location = &rtx_op(x, 0);
              continue;
            }
            // An ordinary register plus a constant has nothing to replace.
            return 1;
          }
          // The two constants are folded. When they cancel, as with an offset of 8 and a constant
          // of -8, the register alone can take the place of the whole sum.
          rtx new_offset = rtx_add_constant(rtx_op(x, 1), offset);
          if (new_offset == const_int_0 && validate_change(object, location, reg, false)) return 1;

          rtx old = rtx_op(x, 0);
          bool failed;
          if (offset == 0) {
            failed = !validate_change(object, &rtx_op(x, 0), reg, false);
          } else {
            // The register is put in first without a test, so that the validation of the new
            // constant sees the complete sum. The old operand was remembered above in case it
            // fails.
            rtx_op(x, 0) = reg;
            failed = !validate_change(object, &rtx_op(x, 1), new_offset, false);
          }
          if (failed) {
            if (!extra_insns) {
              rtx_op(x, 0) = old;
              return 0;
            }
            // First the constant is loaded into a register and the sum kept in the insn. If that
            // is refused as well, the whole sum is computed beforehand and only its result is
            // used.
            rtx temp = gen_reg_rtx(SI);
            rtx_op(x, 0) = reg;
            if (validate_change(object, &rtx_op(x, 1), temp, false)) {
              emit_insn_before(gen_move_insn(temp, new_offset), object);
            } else {
              rtx_op(x, 0) = old;
              rtx sum = forced_sum_before(gen_rtx_fmt_ee(PLUS, SI, reg, new_offset), object);
              if (!validate_change(object, location, sum, false) && !replace_rtx_validated(x, sum, object))
                if (!neutralise_impossible_asm(object))
                  report_internal_abort("function.c", 3868, "instantiate_virtual_regs_1");
            }
          }
          return 1;
        }
        [[fallthrough]];
      case EXPR_LIST:
      case CALL:
      case COMPARE:
      case MINUS:
      case MULT:
      case DIV:
      case UDIV:
      case MOD:
      case UMOD:
      case AND:
      case IOR:
      case XOR:
      case ROTATERT:
      case ROTATE:
      case ASHIFTRT:
      case LSHIFTRT:
      case ASHIFT:
      case NE:
      case EQ:
      case GE:
      case GT:
      case GEU:
      case GTU:
      case LE:
      case LT:
      case LEU:
      case LTU:
      case UNORDERED:
      case ORDERED:
      case UNEQ:
      case UNGE:
      case UNGT:
      case UNLE:
      case UNLT:
      case LTGT:
        // The second operand takes a recursive call and the first is handled by the loop. A
        // constant second operand cannot hold a virtual register and is left out.
        if (rtx_op(x, 1) && !constant_p(rtx_op(x, 1)))
          instantiate_virtual_regs_1(&rtx_op(x, 1), object, extra_insns);
        location = &rtx_op(x, 0);
        continue;

      case MEM: {
        rtx address = mem_address(x);
        // Addresses that are constant or already based on a hard frame register are accepted at
        // once; they are the bulk of what is met after the first references have been changed.
        if (constant_address_rtx_p(address) || address == arg_pointer_reg || address == hard_frame_pointer_reg ||
            address == frame_pointer_reg)
          return 1;
        if (code_of(address) == PLUS && constant_address_rtx_p(rtx_op(address, 1)) &&
            (rtx_op(address, 0) == frame_pointer_reg || rtx_op(address, 0) == hard_frame_pointer_reg ||
             rtx_op(address, 0) == arg_pointer_reg))
          return 1;
        if (address == virtual_stack_vars_reg || address == virtual_incoming_args_reg ||
            (code_of(address) == PLUS && constant_address_rtx_p(rtx_op(address, 1)) &&
             (rtx_op(address, 0) == virtual_stack_vars_reg || rtx_op(address, 0) == virtual_incoming_args_reg))) {
          // The reference may be shared: changed in place when the result
          // is valid, else on a copy.
          if (instantiate_virtual_regs_1(&mem_address(x), object ? object : x, 0)) return 1;
          *location = x = copy_rtx(x);
        }
        location = &rtx_op(x, 0);
        continue;
      }

      case PREFETCH:
      case SUBREG:
      case STRICT_LOW_PART:
      case NEG:
      case NOT:
      case PRE_DEC:
      case PRE_INC:
      case POST_DEC:
      case POST_INC:
      case SIGN_EXTEND:
      case ZERO_EXTEND:
      case TRUNCATE:
      case FLOAT_EXTEND:
      case FLOAT_TRUNCATE:
      case FLOAT:
      case FIX:
      case UNSIGNED_FIX:
      case UNSIGNED_FLOAT:
      case ABS:
      case SQRT:
      case FFS:
        location = &rtx_op(x, 0);
        continue;

      case USE:
      case CLOBBER: {
        rtx operand = rtx_op(x, 0);
        // Tried first without extra insns, so that nothing is emitted for a mere mark. If that
        // fails the operand may be shared, and it is copied before the general treatment changes
        // it.
        if ((code_of(operand) == MEM && instantiate_virtual_regs_1(&mem_address(operand), operand, 0)) ||
            (code_of(operand) == REG && instantiate_virtual_regs_1(&rtx_op(x, 0), object, 0)))
          return 1;
        rtx_op(x, 0) = copy_rtx(rtx_op(x, 0));
        location = &rtx_op(x, 0);
        continue;
      }

      case REG:
        if ((reg = instantiated_reg_for(x, &offset))) {
          // A virtual register standing alone becomes the hard register plus the offset. Where the
          // insn takes only a register, the sum is computed in front of it.
          rtx temp = rtx_add_constant(reg, offset);
          if (!validate_change(object, location, temp, false)) {
            if (!extra_insns) return 0;
            temp = forced_sum_before(temp, object);
            if (!validate_change(object, location, temp, false) && !replace_rtx_validated(x, temp, object))
              if (!neutralise_impossible_asm(object))
                report_internal_abort("function.c", 4042, "instantiate_virtual_regs_1");
          }
        }
        return 1;

      case ADDRESSOF:
        // The register inside has no address yet, so there is nothing to replace; a memory
        // reference inside has one that may need it.
        if (code_of(rtx_op(x, 0)) == REG) return 1;
        if (code_of(rtx_op(x, 0)) == MEM) {
          instantiate_virtual_regs_1(&mem_address(rtx_op(x, 0)), nullptr, 0);
          return 1;
        }
        break;

      default:
        break;
    }

    // Every expression and vector operand.
    const char *format = rtx_format(code_of(x));
    for (int i = 0; format[i]; i++) {
      if (format[i] == 'e') {
        if (!instantiation_leaf_p(rtx_op(x, i)) && !instantiate_virtual_regs_1(&rtx_op(x, i), object, extra_insns))
          return 0;
      } else if (format[i] == 'E' && rtx_vec(x, i)) {
        for (int j = 0; j < rtx_vec_len(x, i); j++)
          if (!instantiation_leaf_p(rtx_vec_elt(x, i, j)) &&
              !instantiate_virtual_regs_1(&rtx_vec_elt(x, i, j), object, extra_insns))
            return 0;
      }
    }
    return 1;
  }
}

// Replaces the virtual registers in the home of a declaration. With valid_only the work is done on
// a copy, which is stored only if the address is valid in each integer and float mode up to the
// object's size; otherwise the home stays as it was for the second round.
void instantiate_one_decl_rtl(rtx x, int size, int valid_only) {
  if (!x || code_of(x) != MEM) return;
  rtx address = mem_address(x);
  // None of these addresses holds a virtual register.
  if (constant_p(address) || (code_of(address) == ADDRESSOF && code_of(rtx_op(address, 0)) == REG) ||
      (code_of(address) == REG &&
       (reg_number(address) < virtual_incoming_args_regnum || reg_number(address) > last_virtual_register)))
    return;
  if (valid_only) address = copy_rtx(address);
  instantiate_virtual_regs_1(&address, nullptr, 0);
  // A reference to the object can be made in any of its parts' modes, so the address has to suit
  // all of those that fit into its size.
  if (valid_only && size >= 0) {
    for (machine_mode mode = class_narrowest_mode[MODE_INT]; mode != VOID && int(mode_size(mode)) <= size;
         mode = mode_wider(mode))
      if (!valid_address_for_mode(mode, address)) return;
    for (machine_mode mode = class_narrowest_mode[MODE_FLOAT]; mode != VOID && int(mode_size(mode)) <= size;
         mode = mode_wider(mode))
      if (!valid_address_for_mode(mode, address)) return;
  }
  mem_address(x) = address;
}

void instantiate_block_decl_rtls(tree block, int valid_only) {
  for (; block; block = block->chain) {
    for (tree decl = as_block(block)->vars; decl; decl = decl->chain)
      if (decl_rtl(decl) && decl->type)
        instantiate_one_decl_rtl(decl_rtl(decl), int(type_size_unit(decl->type) ? type_size_in_bytes(decl->type) : -1),
                                 valid_only);
    instantiate_block_decl_rtls(as_block(block)->subblocks, valid_only);
  }
}

void instantiate_decl_rtls(tree fndecl, int valid_only) {
  for (tree parm = decl_arguments(fndecl); parm; parm = parm->chain) {
    instantiate_one_decl(parm, valid_only);
    int64_t size = parm->type && type_size_unit(parm->type) ? type_size_in_bytes(parm->type) : -1;
    rtx incoming = decl_incoming_rtl(parm);
    // The incoming register can be wider than the declared type, and the address is then tested
    // for the larger size.
    if (incoming && int64_t(mode_size(mode_of(incoming))) > size) size = mode_size(mode_of(incoming));
    instantiate_one_decl_rtl(incoming, int(size), valid_only);
  }
  // The outermost block is handled here and not by the recursive walk, because that would also
  // follow its chain of siblings.
  tree outermost = decl_initial(fndecl);
  if (outermost && outermost->code == BLOCK) {
    for (tree decl = as_block(outermost)->vars; decl; decl = decl->chain)
      if (decl_rtl(decl) && decl->type)
        instantiate_one_decl_rtl(decl_rtl(decl), int(type_size_unit(decl->type) ? type_size_in_bytes(decl->type) : -1),
                                 valid_only);
    instantiate_block_decl_rtls(as_block(outermost)->subblocks, valid_only);
  }
}

// Runs in three steps: homes whose new address is valid are changed first, then the insns, then
// the homes that were put off. An insn that shares a home with an invalid address thus still sees
// the virtual register and can compute the address with insns of its own.
void instantiate_all_virtual_regs(tree fndecl, rtx insns) {
  function_context *f = current_function;
  if (!f) return;
  incoming_args_offset = 0;
  stack_vars_offset = 0;
  // With outgoing arguments accumulated, their area lies at the stack pointer and the dynamic area
  // begins above it: 24 bytes of arguments put it at the stack pointer + 24.
  dynamic_area_offset = target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS) ? f->outgoing_args_bytes : 0;
  outgoing_args_offset = 0;
  frame_address_offset = 0;

  instantiate_decl_rtls(fndecl, 1);
  last_impossible_asm = nullptr;
  // Volatile references have been refused since expand_function_start; from here on insns that
  // hold them must be recognised.
  allow_volatile_operands();
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    rtx_code code = code_of(insn);
    if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
    instantiate_virtual_regs_1(&insn_pattern(insn), insn, 1);
    if (!instantiation_leaf_p(insn_reg_notes(insn))) instantiate_virtual_regs_1(&insn_reg_notes(insn), nullptr, 0);
    if (code == CALL_INSN) instantiate_virtual_regs_1(&call_usage(insn), nullptr, 0);
  }
  // The recorded parameter homes are no part of an insn and need their own pass, as they may still
  // be used to place a parameter later.
  for (int i = 0; i < f->parm_home_count; i++)
    if (f->parm_home_slots[i]) instantiate_virtual_regs_1(&f->parm_home_slots[i], nullptr, 0);
  instantiate_decl_rtls(fndecl, 0);
  // Set last: from now on new slots are addressed from the frame pointer and the index of
  // temporary slots is no longer consulted.
  virtual_regs_replaced = 1;
}

// A store into a subreg of a hard register is really a store into a definite hard register, and is
// written as such. The subreg's byte offset becomes a step in register numbers, and the mode is
// that of the subreg. Sources are left alone.
void lower_hard_reg_subreg_sets(rtx insns) {
  auto lower = [](rtx set) {
    rtx dest = set_dest(set);
    machine_mode mode = mode_of(dest);
    int offset = 0;
    if (code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG &&
        hard_regno_p(reg_number(subreg_inner(dest)))) {
      rtx inner = subreg_inner(dest);
      offset = subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(dest), mode);
      dest = inner;
    }
    if (code_of(dest) == REG && hard_regno_p(reg_number(dest))) set_dest(set) = gen_rtx_REG(mode, reg_number(dest) + offset);
  };
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    rtx pattern = insn_pattern(insn);
    if (code_of(pattern) == SET) {
      if (code_of(set_dest(pattern)) == SUBREG) lower(pattern);
    } else if (code_of(pattern) == PARALLEL) {
      // The single sets inside a PARALLEL are treated like a set on its own.
      for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
        rtx element = rtx_vec_elt(pattern, 0, i);
        if (code_of(element) == SET && code_of(set_dest(element)) == SUBREG) lower(element);
      }
    }
  }
}

// ---------------------------------------------------------------------
// Prologue and epilogue threading.

// The uid lists hold exactly their capacity of uids: growing a list to 0
// (as each function's preparation does) empties it.
void record_insn_uids(rtx insn_or_sequence, virtual_array **array) {
  // Adds the uids of a SEQUENCE or of a chain of insns to an array. With 3 uids present and 2 to
  // add, the array grows to 5 and elements 3 and 4 are filled. Adding behind the old ones matters
  // for sibling calls, where each call has an epilogue of its own.
  int count = 0;
  bool sequence = code_of(insn_or_sequence) == SEQUENCE;
  if (sequence)
    count = rtx_vec_len(insn_or_sequence, 0);
  else
    for (rtx insn = insn_or_sequence; insn; insn = insn_next(insn)) count++;
  int used = (*array)->capacity;
  *array = virtual_array_grow(*array, used + count);
  int i = used;
  if (sequence)
    for (int j = 0; j < count; j++) virtual_array_at<int32_t>(*array, i++) = insn_uid(rtx_vec_elt(insn_or_sequence, 0, j));
  else
    for (rtx insn = insn_or_sequence; insn; insn = insn_next(insn)) virtual_array_at<int32_t>(*array, i++) = insn_uid(insn);
  (*array)->elements_used = used + count;
}

namespace {

bool uid_recorded_p(int32_t uid, virtual_array *array) {
  for (int i = 0; i < array->capacity; i++)
    if (virtual_array_at<int32_t>(array, i) == uid) return true;
  return false;
}

}  // namespace

// Gives a count and not just a yes or no, because one insn can hold a whole SEQUENCE.
// relocate_prologue_epilogue_notes uses it as a test.
int count_recorded_insn(rtx insn, virtual_array *array) {
  if (!array) return 0;
  if (code_of(insn) == INSN && code_of(insn_pattern(insn)) == SEQUENCE) {
    rtx sequence = insn_pattern(insn);
    int count = 0;
    for (int i = 0; i < rtx_vec_len(sequence, 0); i++)
      if (uid_recorded_p(insn_uid(rtx_vec_elt(sequence, 0, i)), array)) count++;
    return count;
  }
  return uid_recorded_p(insn_uid(insn), array) ? 1 : 0;
}

int insn_in_prologue_or_epilogue_p(rtx insn) {
  // The epilogue is searched only if the prologue has no match.
  int count = count_recorded_insn(insn, prologue_uids);
  return count ? count : count_recorded_insn(insn, epilogue_uids);
}

int insn_in_sibcall_epilogue_p(rtx insn) {
  return sibcall_epilogue_uids ? count_recorded_insn(insn, sibcall_epilogue_uids) : 0;
}

void emit_block_return(cfg_block *block, rtx line_note) {
  // The return goes to the end of the block. With a line note given, its position is repeated just
  // before the block's last insn, so that the return is attributed to that line.
  emit_jump_insn_after(gen_return(), block->end);
  if (line_note) emit_line_note_after(note_file(line_note), note_line(line_note), insn_prev(block->end));
}

// Adds the entry and exit code of the function to its insns, on the edges of the flow graph so
// that the blocks stay consistent. Where the target can leave by a bare return, jumps to an empty
// last block become returns; otherwise a full epilogue goes on the edge that falls into the exit.
void thread_prologue_and_epilogue_insns(rtx) {
  if (!current_function) return;
  bool inserted = false;
  rtx prologue_end = nullptr;
  rtx epilogue_marker = nullptr;

  push_insn_sequence();
  rtx prologue = gen_prologue();
  emit_insn(prologue);
  // The uids are recorded while the insns are at hand, before they are packed into one sequence
  // for the edge.
  record_insn_uids(code_of(prologue) == SEQUENCE ? prologue : chain_first_insn(), &prologue_uids);
  prologue_end = emit_note(nullptr, NOTE_INSN_PROLOGUE_END);
  rtx sequence = pending_insns_as_sequence();
  pop_insn_sequence();
  // The prologue is put on the one edge that leaves the entry block; none or several would leave
  // no single place for it.
  if (!entry_block->succ || entry_block->succ->succ_next)
    report_internal_abort("function.c", 7427, "thread_prologue_and_epilogue_insns");
  insert_insn_on_edge(sequence, entry_block->succ);
  inserted = true;

  // Fake edges do not stand for real control flow. If there are no others the function does not
  // return, and it needs no epilogue.
  cfg_edge *e = exit_block->pred;
  while (e && (e->flags & EDGE_FAKE)) e = e->pred_next;
  if (e) {
    cfg_edge *fallthru = nullptr;
    for (e = exit_block->pred; e; e = e->pred_next)
      if (e->flags & EDGE_FALLTHRU) {
        fallthru = e;
        break;
      }
    bool returned = false;
    if (opt_level > 0 && ix86_can_use_return_insn_p() && fallthru) {
      cfg_block *last = fallthru->src;
      // Looks backward for the label at the head of the last block. An insn that does something
      // stops the search, since only an empty block can be replaced by returns.
      rtx label = last->end;
      while (label && code_of(label) != CODE_LABEL) {
        if (active_insn_p(label)) break;
        label = insn_prev(label);
      }
      if (label && last->head == label && code_of(label) == CODE_LABEL) {
        rtx line_note = nullptr;
        // Finds the last line note of the function, to give the new returns the line of its end.
        for (rtx insn = chain_last_insn(); insn && !active_insn_p(insn); insn = insn_prev(insn))
          if (code_of(insn) == NOTE && note_line(insn) > 0) {
            line_note = insn;
            break;
          }
        cfg_edge *next;
        for (e = last->pred; e; e = next) {
          // Taken first, because redirecting the edge moves it from this block's list to that of
          // the exit block.
          next = e->pred_next;
          cfg_block *block = e->src;
          if (block == entry_block) continue;
          rtx jump = block->end;
          if (code_of(jump) != JUMP_INSN || jump_label(jump) != label) continue;
          if (is_simple_jump(jump)) {
            emit_block_return(block, line_note);
            delete_insn(jump);
          } else if (is_conditional_jump(jump)) {
            rtx source = set_src(insn_pattern(jump));
            // The arm that names the label becomes a return and the other remains. If the target
            // refuses the changed jump, the block keeps its jump to the label.
            rtx *arm = code_of(rtx_op(source, 1)) == LABEL_REF ? &rtx_op(source, 1) : &rtx_op(source, 2);
            if (!validate_change(jump, arm, gen_rtx_fmt_(RETURN, VOID), false)) continue;
            if (jump_label(jump)) label_uses(jump_label(jump))--;
            // A block with a single successor falls into the label by its other arm as well, so
            // its edge must stay where it is.
            if (!block->succ->succ_next) continue;
          } else {
            continue;
          }
          redirect_edge_destination(e, exit_block);
        }
        emit_barrier_after(last->end);
        emit_block_return(last, line_note);
        // From here the last block ends in its own return, so the edge to the exit is no longer
        // one that falls through.
        epilogue_marker = last->end;
        last->succ->flags &= ~EDGE_FALLTHRU;
        returned = true;
      }
    }
    if (!returned && fallthru) {
      // The note that begins the epilogue is emitted ahead of its insns and doubles as the start
      // of the chain whose uids are recorded.
      push_insn_sequence();
      epilogue_marker = emit_note(nullptr, NOTE_INSN_EPILOGUE_BEG);
      rtx epilogue = gen_epilogue();
      emit_jump_insn(epilogue);
      record_insn_uids(code_of(epilogue) == SEQUENCE ? epilogue : insn_next(epilogue_marker), &epilogue_uids);
      rtx epilogue_sequence = pending_insns_as_sequence();
      pop_insn_sequence();
      insert_insn_on_edge(epilogue_sequence, fallthru);
      inserted = true;
    }
  }

  // The queued insns are really placed now, which the work on sibling calls and line notes below
  // relies on.
  if (inserted) commit_pending_edge_insertions();

  // A sibling call leaves the function by itself and never comes back, so the frame has to be
  // taken down before it. Its epilogue therefore goes in front of the call.
  for (e = exit_block->pred; e; e = e->pred_next) {
    rtx call = e->src->end;
    if (code_of(call) != CALL_INSN || !jump_flag(call)) continue;
    push_insn_sequence();
    rtx epilogue = gen_sibcall_epilogue();
    emit_insn(epilogue);
    rtx emitted = code_of(epilogue) == SEQUENCE ? nullptr : chain_first_insn();
    rtx first = chain_first_insn();
    pop_insn_sequence();
    emit_insns_before(first, call);
    record_insn_uids(emitted ? emitted : epilogue, &sibcall_epilogue_uids);
  }

  if (prologue_end) {
    rtx previous;
    // Line notes that ended up ahead of the end of the prologue are moved behind it, so that a
    // breakpoint at the function's first line stops when the frame is ready.
    for (rtx insn = prologue_end; insn; insn = previous) {
      previous = insn_prev(insn);
      if (code_of(insn) == NOTE && note_line(insn) > 0) {
        if (!previous) break;
        reorder_insns(insn, insn, prologue_end);
      }
    }
    bool found = false;
    // If no line note follows the prologue in the first block, the nearest one before the next
    // active insn is repeated there, so that the body does not begin without a line.
    if (basic_block_count > 0)
      for (rtx insn = basic_block_at(0)->end; insn && insn != prologue_end; insn = insn_prev(insn))
        if (code_of(insn) == NOTE && note_line(insn) > 0) {
          found = true;
          break;
        }
    if (!found)
      for (rtx insn = next_active_insn(prologue_end); insn; insn = insn_prev(insn))
        if (code_of(insn) == NOTE && note_line(insn) > 0) {
          emit_line_note_after(note_file(insn), note_line(insn), prologue_end);
          break;
        }
  }

  if (epilogue_marker) {
    rtx next;
    // Line notes inside the epilogue are moved ahead of it, so that its insns count to the last
    // line of the body.
    for (rtx insn = epilogue_marker; insn; insn = next) {
      next = insn_next(insn);
      if (code_of(insn) == NOTE && note_line(insn) > 0) reorder_insns(insn, insn, insn_prev(epilogue_marker));
    }
  }
}

// After insns have been moved around, the notes that mark the end of the prologue and the start of
// the epilogue may be out of place. They are put back next to the recorded insns, found by their
// uids.
void relocate_prologue_epilogue_notes(rtx first) {
  int recorded = prologue_uids ? prologue_uids->capacity : 0;
  if (recorded) {
    rtx note = nullptr;
    rtx last = nullptr;
    int seen = 0;
    for (rtx insn = first; insn; insn = insn_next(insn)) {
      if (code_of(insn) == NOTE) {
        if (note_line(insn) == NOTE_INSN_PROLOGUE_END) note = insn;
      } else if (count_recorded_insn(insn, prologue_uids)) {
        last = insn;
        // All the recorded insns have been met, so the last one is known and the rest of the chain
        // need not be searched.
        if (++seen == recorded) break;
      }
    }
    if (last) {
      // The note was not seen up to the last prologue insn, so it must lie further on.
      if (!note)
        for (note = insn_next(last); note; note = insn_next(note))
          if (code_of(note) == NOTE && note_line(note) == NOTE_INSN_PROLOGUE_END) break;
      if (note) {
        // The note must not come between a label and the insns of its block, so it goes behind the
        // insn that follows the label.
        if (code_of(last) == CODE_LABEL) last = insn_next(last);
        reorder_insns(note, note, last);
      }
    }
  }

  recorded = epilogue_uids ? epilogue_uids->capacity : 0;
  if (recorded) {
    rtx note = nullptr;
    rtx found = nullptr;
    int seen = 0;
    // The epilogue is searched from the end of the chain. The last match found this way is its
    // first insn, and the note goes in front of it.
    rtx insn = first;
    while (insn && insn_next(insn)) insn = insn_next(insn);
    for (; insn; insn = insn_prev(insn)) {
      if (code_of(insn) == NOTE) {
        if (note_line(insn) == NOTE_INSN_EPILOGUE_BEG) note = insn;
      } else if (count_recorded_insn(insn, epilogue_uids)) {
        found = insn;
        if (++seen == recorded) break;
      }
    }
    if (found) {
      if (!note)
        for (note = insn_prev(found); note; note = insn_prev(note))
          if (code_of(note) == NOTE && note_line(note) == NOTE_INSN_EPILOGUE_BEG) break;
      if (note && insn_prev(found) != note) reorder_insns(note, note, insn_prev(found));
    }
  }
}

// ---------------------------------------------------------------------
// Scope blocks.

int next_block_number = 2;

namespace {

// The blocks of a tree in preorder, their seen marks cleared.
void list_blocks(tree block, virtual_array **list) {
  // The mark cleared here is asm_written_flag, which these functions borrow to remember the blocks
  // they have seen.
  for (; block; block = block->chain) {
    block->asm_written_flag = 0;
    int used = (*list)->elements_used;
    if (used == (*list)->capacity) *list = virtual_array_grow(*list, 2 * used + 8);
    virtual_array_at<tree>(*list, used) = block;
    (*list)->elements_used = used + 1;
    list_blocks(as_block(block)->subblocks, list);
  }
}

virtual_array *blocks_in_preorder(tree outermost) {
  virtual_array *list = virtual_array_create(16, sizeof(tree), "block_vector");
  list_blocks(outermost, &list);
  return list;
}

// Gives each block note its block. The beginnings of blocks in the chain are taken to come in the
// preorder of the tree: the notes BEG BEG END BEG END END receive blocks 1, 2, 2, 3, 3, 1. Too
// many beginnings, or ends that do not pair up, are internal errors.
void link_block_notes_1(rtx insns, virtual_array *blocks, int *next, virtual_array **stack) {
  int depth_at_start = (*stack)->elements_used;
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (code_of(insn) == NOTE) {
      if (note_line(insn) == NOTE_INSN_BLOCK_BEG) {
        if (*next == blocks->elements_used) report_internal_abort("function.c", 5832, "identify_blocks_1");
        tree block = virtual_array_at<tree>(blocks, (*next)++);
        note_block(insn) = block;
        int used = (*stack)->elements_used;
        if (used == (*stack)->capacity) *stack = virtual_array_grow(*stack, 2 * used + 8);
        virtual_array_at<tree>(*stack, used) = block;
        (*stack)->elements_used = used + 1;
      } else if (note_line(insn) == NOTE_INSN_BLOCK_END) {
        if ((*stack)->elements_used == depth_at_start) report_internal_abort("function.c", 5844, "identify_blocks_1");
        // An end belongs to the block opened last, which is on top of the stack.
        note_block(insn) = virtual_array_at<tree>(*stack, --(*stack)->elements_used);
      }
    } else if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER) {
      rtx placeholder = insn_pattern(insn);
      for (int i = 0; i < 3; i++)
        if (rtx_op(placeholder, i)) link_block_notes_1(rtx_op(placeholder, i), blocks, next, stack);
    }
  }
  // Each chain has to close the blocks it opened, including the chains inside a call placeholder.
  if ((*stack)->elements_used != depth_at_start) report_internal_abort("function.c", 5869, "identify_blocks_1");
}

void clear_seen_marks(tree block) {
  for (; block; block = block->chain) {
    block->asm_written_flag = 0;
    clear_seen_marks(as_block(block)->subblocks);
  }
}

// The array doubles when full, so it must have been created with room for at least one element.
void push_block(virtual_array **stack, tree block) {
  int used = (*stack)->elements_used;
  if (used == (*stack)->capacity) *stack = virtual_array_grow(*stack, 2 * (*stack)->capacity);
  virtual_array_at<tree>(*stack, used) = block;
  (*stack)->elements_used = used + 1;
}

// Builds the block tree anew from the order of the notes, with current as the block that is open.
// Notes must already point to their blocks. A block that has lost its notes is no longer met and
// so drops out of the tree.
void rebuild_from_notes(rtx insns, tree current, virtual_array **stack) {
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (code_of(insn) == NOTE) {
      if (note_line(insn) == NOTE_INSN_BLOCK_BEG) {
        tree block = note_block(insn);
        // The block was met before, so its insns now lie in more than one piece. The further piece
        // gets a copy of the block, which is put on the fragment chain of the original.
        if (block->asm_written_flag) {
          tree fragment = copy_tree_node(block);
          tree origin = as_block(block)->fragment_origin ? as_block(block)->fragment_origin : block;
          as_block(fragment)->fragment_origin = origin;
          as_block(fragment)->fragment_chain = as_block(origin)->fragment_chain;
          as_block(origin)->fragment_chain = fragment;
          note_block(insn) = fragment;
          block = fragment;
        }
        as_block(block)->subblocks = nullptr;
        block->asm_written_flag = 1;
        as_block(block)->supercontext = current;
        // Blocks are added at the front, which is quick, and so gather in reverse. The list is
        // turned round when the enclosing block ends.
        block->chain = as_block(current)->subblocks;
        as_block(current)->subblocks = block;
        current = block;
        push_block(stack, block);
      } else if (note_line(insn) == NOTE_INSN_BLOCK_END) {
        note_block(insn) = virtual_array_at<tree>(*stack, --(*stack)->elements_used);
        as_block(current)->subblocks = chain_reverse(as_block(current)->subblocks);
        current = as_block(current)->supercontext;
      }
    } else if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER) {
      rtx placeholder = insn_pattern(insn);
      for (int i = 0; i < 3; i++)
        if (rtx_op(placeholder, i)) rebuild_from_notes(rtx_op(placeholder, i), current, stack);
    }
  }
}

// Restores the links between the pieces of a block when some of them have dropped out of the tree.
// The seen marks left by rebuild_from_notes tell which are still present.
void repair_fragments(tree block) {
  for (; block; block = block->chain) {
    tree origin = as_block(block)->fragment_origin;
    tree new_origin = nullptr;
    if (origin) {
      if (!origin->asm_written_flag) {
        // The original is gone, so the first piece on its chain that survives becomes the new
        // original. The search ends, because the block being looked at is on that chain and is
        // itself marked.
        new_origin = as_block(origin)->fragment_chain;
        while (!new_origin->asm_written_flag) new_origin = as_block(new_origin)->fragment_chain;
        as_block(new_origin)->fragment_origin = nullptr;
      }
    } else {
      new_origin = block;
    }
    if (new_origin) {
      // Rewrites the chain of the original, leaving out the pieces that were not seen and pointing
      // the others at it.
      tree *slot = &as_block(new_origin)->fragment_chain;
      for (tree chain = *slot; chain; chain = as_block(chain)->fragment_chain)
        if (chain->asm_written_flag) {
          as_block(chain)->fragment_origin = new_origin;
          *slot = chain;
          slot = &as_block(chain)->fragment_chain;
        }
      *slot = nullptr;
    }
    repair_fragments(as_block(block)->subblocks);
  }
}

}  // namespace

void link_block_notes_to_blocks() {
  if (!current_emit_status) return;
  tree outermost = current_function_tree ? decl_initial(current_function_tree) : nullptr;
  if (!outermost || outermost->code != BLOCK) return;
  virtual_array *blocks = blocks_in_preorder(outermost);
  virtual_array *stack = virtual_array_create(blocks->elements_used + 1, sizeof(tree), "block_stack");
  // Starts at 1 because element 0 is the outermost block, which has no notes in the chain.
  int next = 1;
  link_block_notes_1(chain_first_insn(), blocks, &next, &stack);
  std::free(blocks);
  std::free(stack);
}

void rebuild_block_tree_from_notes() {
  if (!current_emit_status) return;
  tree outermost = current_function_tree ? decl_initial(current_function_tree) : nullptr;
  if (!outermost || outermost->code != BLOCK) return;
  clear_seen_marks(outermost);
  // The tree below the outermost block is discarded and built again from the notes; the outermost
  // block itself has no notes and stays as the root.
  as_block(outermost)->subblocks = nullptr;
  outermost->chain = nullptr;
  virtual_array *stack = virtual_array_create(10, sizeof(tree), "block_stack");
  rebuild_from_notes(chain_first_insn(), outermost, &stack);
  // The top level has no closing note that would turn its list round, so that is done here.
  as_block(outermost)->subblocks = chain_reverse(as_block(outermost)->subblocks);
  repair_fragments(outermost);
  std::free(stack);
}

// Numbers the blocks in preorder, leaving out the outermost one. The counter runs on from one
// function to the next, so that numbers are not repeated, except for COFF, where each function
// begins at 1.
void assign_block_numbers(tree fndecl) {
  tree outermost = decl_initial(fndecl);
  if (debug_format == DEBUG_FORMAT_COFF) next_block_number = 1;
  if (!outermost || outermost->code != BLOCK) return;
  virtual_array *blocks = blocks_in_preorder(outermost);
  for (int i = 1; i < blocks->elements_used; i++)
    as_block(virtual_array_at<tree>(blocks, i))->number = unsigned(next_block_number++);
  std::free(blocks);
}
