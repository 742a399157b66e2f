// Exception handling: the region tree recorded during expansion, the
// passes that attach regions to insns and build landing pads, the
// reachability queries, and the exception table of a function.
//
// Regions exist only under -fexceptions and only when some front end
// opens them; the C front end never does, so for C every pass below finds
// an empty tree and changes nothing.  Region records, call sites and the
// table arrays live in the host heap and belong to the function record;
// their rtx and trees are marked through it.

#include "expand/except.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/passes.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "core/vgc.h"
#include "expand/calls.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/integrate.h"
#include "expand/optabs.h"
#include "expand/stmt.h"
#include "output/dwarf2asm.h"
#include "output/dwarf2out.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfgcleanup.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "support/hashtab.h"
#include "support/xmalloc.h"
#include "target-i386/i386-frame.h"
#include "target-i386/i386-hooks.h"
#include "target-i386/i386-output.h"
#include "target-i386/insn-gen.h"
#include "tree/tree.h"

namespace {

[[noreturn]] void except_abort(int line, const char *function) { report_internal_abort("except.c", line, function); }

eh_status *eh() { return current_function->eh_part; }
// The pass entry points may run without a function record (driver tests).
eh_status *eh_if_any() { return current_function ? current_function->eh_part : nullptr; }

// Set by eh_enabled_p once it has reported the missing -fexceptions and cleared nowhere here, so a
// source file with many try blocks gets a single diagnostic.
int eh_disabled_reported;

// Handler labels: {label, region}; a label in the table carries the
// preserved flag.  Every label in it is also a region's handler or pad
// label, so the regions (marked through the function record) keep it.
struct ehl_entry {
  rtx label;
  eh_region_record *region;
};
htab_t handler_label_table;

// The hash depends on the label number while ehl_eq compares label addresses. A label's number
// must therefore stay fixed while the label is in the table, or a later lookup would probe the
// wrong chain and miss it.
hashval_t ehl_hash(const void *entry) {
  return hashval_t(uint32_t(label_number(static_cast<const ehl_entry *>(entry)->label)) * 0x9E3779B9u);
}
int ehl_eq(const void *entry, const void *key) {
  return static_cast<const ehl_entry *>(entry)->label == static_cast<const ehl_entry *>(key)->label;
}
// Runs when an entry leaves the table, through htab_clear_slot or when the table is emptied or
// deleted. It takes back the flag add_ehl_entry set, so a label is marked preserved just as long
// as it has an entry.
void ehl_free(void *entry) {
  set_in_struct_flag(static_cast<ehl_entry *>(entry)->label, false);
  std::free(entry);
}

// The runtime-type table: tree lists {type, runtime object}.
htab_t runtime_type_table;
// Must give the same value for a stored list node as type_address_hash gives for its type. Lookups
// pass the bare type together with a hash computed outside the table, and both functions keep the
// same low 18 bits of the address.
hashval_t runtime_type_hash(const void *entry) {
  return hashval_t(reinterpret_cast<uintptr_t>(list_purpose(const_cast<tree>(static_cast<const tree_node *>(entry)))) &
                   0x3FFFF);
}
// The two arguments have different shapes: the entry is a list node whose purpose is the type,
// while the key is the type itself. Searching with a list node as key would therefore match
// nothing.
int runtime_type_eq(const void *entry, const void *key) {
  return list_purpose(const_cast<tree>(static_cast<const tree_node *>(entry))) == static_cast<const tree_node *>(key);
}
hashval_t type_address_hash(tree type) { return hashval_t(reinterpret_cast<uintptr_t>(type) & 0x3FFFF); }
void runtime_type_marker(const void *entry) { gc_mark_tree(const_cast<tree>(static_cast<const tree_node *>(entry))); }

eh_region_record *new_region(int kind) {
  auto *r = static_cast<eh_region_record *>(xcalloc(1, sizeof(eh_region_record)));
  r->region_kind = kind;
  return r;
}

void free_region(eh_region_record *r) {
  std::free(r->aliases);
  std::free(r);
}

// Records a number that now resolves to r because the region that bore it was removed. The array
// grows from 4 to 8 to 16 and so on. When r is removed in turn, remove_eh_handler redirects these
// numbers along with r's own.
void add_alias(eh_region_record *r, int number) {
  if (r->alias_count == r->alias_capacity) {
    r->alias_capacity = r->alias_capacity ? 2 * r->alias_capacity : 4;
    r->aliases = static_cast<int *>(xrealloc(r->aliases, size_t(r->alias_capacity) * sizeof(int)));
  }
  r->aliases[r->alias_count++] = number;
}

// The region array, index by number; a slot whose region has another
// number belongs to a removed region.
eh_region_record *region_at(int number) {
  eh_status *s = eh();
  if (!s->regions_by_number || number <= 0 || number > s->region_count) return nullptr;
  return s->regions_by_number[number];
}

// Tells a live region from a redirected slot. If region 5 was removed and lay inside region 2,
// slot 5 points at region 2, whose number is not 5, so a loop over the slots handles region 2
// once, at slot 2. The array must exist.
bool counted_once(int i) {
  eh_region_record *r = eh()->regions_by_number[i];
  return r && r->number == i;
}

// Visits every region of the tree below `first` (and its siblings) in
// preorder without recursion.
template <class Fn>
void walk_region_tree(eh_region_record *first, Fn fn) {
  eh_region_record *r = first;
  while (r) {
    fn(r);
    if (r->first_inner)
      r = r->first_inner;
    else {
      while (r && !r->next_sibling) r = r->outer_region;
      if (r) r = r->next_sibling;
    }
  }
}

void emit_region_note(int kind, int number) { note_region(emit_note(nullptr, kind)) = number; }

// INT32_MIN means the insn has no region note, which is different from a note with a number of
// zero or less: insn_may_throw_externally takes the latter as a statement that the insn does not
// throw. Callers must test the two cases apart.
int region_note_number(rtx insn) {
  rtx note = lookup_reg_note(insn, REG_EH_REGION, nullptr);
  if (!note) return INT32_MIN;
  return int32_t(int_value(note_datum(note)));
}

}  // namespace

// ---------------------------------------------------------------------
// The function's exception status.

void allocate_eh_status() {
  current_function->eh_part = static_cast<eh_status *>(xcalloc(1, sizeof(eh_status)));
}

// Frees the regions, the arrays and the record itself, and clears the function's pointer so that a
// second call does nothing. The handler label table is global rather than part of the record, and
// it goes too because its entries point at the regions freed here.
void release_eh_status(function_context *function) {
  eh_status *s = function->eh_part;
  if (!s) return;
  // Collected first: the slot of a removed region points at a live one
  // that may be freed before the slot is read.
  std::vector<eh_region_record *> all;
  if (s->regions_by_number) {
    for (int i = 1; i <= s->region_count; i++)
      if (eh_region_record *r = s->regions_by_number[i]; r && r->number == i) all.push_back(r);
  } else {
    // Before the region array exists the tree is the sole index of the regions. The walk just
    // collects pointers, since it still reads a region's links after the callback has returned.
    walk_region_tree(s->outermost_regions, [&](eh_region_record *r) { all.push_back(r); });
  }
  for (eh_region_record *r : all) free_region(r);
  std::free(s->regions_by_number);
  std::free(s->ttype_data);
  std::free(s->ehspec_data);
  std::free(s->action_record_data);
  std::free(s->call_sites);
  std::free(s);
  function->eh_part = nullptr;
  if (handler_label_table) {
    htab_delete(handler_label_table);
    handler_label_table = nullptr;
  }
}

namespace {
// Marks the rtx and trees of one region. The kind decides which tree fields are visited, so a
// field newly used for some kind must be added to its case, or the collector may reclaim what it
// points to.
void mark_eh_region(eh_region_record *r) {
  if (r->region_kind > ERK_FIXUP) except_abort(457, "mark_eh_region");
  gc_mark_rtx_node(r->handler_label);
  gc_mark_rtx_node(r->resume_insn);
  gc_mark_rtx_node(r->pad_label);
  gc_mark_rtx_node(r->post_pad_label);
  switch (r->region_kind) {
    case ERK_TRY:
      gc_mark_rtx_node(r->continue_label);
      break;
    case ERK_CATCH:
      gc_mark_tree(r->type_list);
      gc_mark_tree(r->filter_list);
      break;
    case ERK_ALLOWED:
      gc_mark_tree(r->type_list);
      break;
    case ERK_THROW:
      gc_mark_tree(r->thrown_type);
      break;
    case ERK_CLEANUP:
    case ERK_FIXUP:
      gc_mark_tree(r->cleanup_expr);
      break;
    default:
      break;
  }
}
}  // namespace

void gc_mark_eh_status(eh_status *s) {
  if (!s) return;
  // Once the array exists it is used in place of the tree walk, with the same number test as
  // counted_once. That function is not used here because it reads the current function's record,
  // and s may belong to a function saved for inlining.
  if (s->regions_by_number) {
    for (int i = 1; i <= s->region_count; i++)
      if (eh_region_record *r = s->regions_by_number[i]; r && r->number == i) mark_eh_region(r);
  } else {
    walk_region_tree(s->outermost_regions, mark_eh_region);
  }
  gc_mark_tree(s->partial_protections);
  gc_mark_rtx_node(s->filter_reg);
  gc_mark_rtx_node(s->exc_ptr_reg);
  if (s->ttype_data) gc_mark_tree_varray(s->ttype_data);
  for (int i = 0; i < s->call_sites_used; i++) gc_mark_rtx_node(s->call_sites[i].landing_pad);
  gc_mark_rtx_node(s->eh_return_stackadj);
  gc_mark_rtx_node(s->eh_return_handler);
  gc_mark_rtx_node(s->eh_return_label);
  gc_mark_rtx_node(s->sjlj_context);
  gc_mark_rtx_node(s->sjlj_exit_point);
}

// The table is made once and kept across functions. While exceptions are off it stays null, which
// turns add_runtime_type into a no-op and makes lookup_runtime_type return null.
void init_exception_handling() {
  if (flag_exceptions && !runtime_type_table) {
    runtime_type_table = htab_create(31, runtime_type_hash, runtime_type_eq, nullptr);
    // The table is a root: its entries stay whether or not anything else
    // reaches them.
    gc_register_hash_root(
        runtime_type_table, [](const void *) { return 1; }, runtime_type_marker);
  }
}

int eh_enabled_p(int warn) {
  if (flag_exceptions) return 1;
  if (warn && !eh_disabled_reported) {
    diag_error("exception handling disabled, use -fexceptions to enable");
    eh_disabled_reported = 1;
  }
  return 0;
}

// Adding a type twice is harmless, since the second call finds the slot filled. A type has to be
// registered while its region is built, because output_function_lsda looks it up much later to
// write its address.
void add_runtime_type(tree type) {
  if (!runtime_type_table) return;
  void **slot = htab_find_slot_with_hash(runtime_type_table, type, type_address_hash(type), INSERT);
  // No front end of this system supplies a runtime type object: the type
  // stands for itself.
  if (!*slot) *slot = make_tree_list(type, type);
}

tree lookup_runtime_type(tree type) {
  if (!runtime_type_table) return nullptr;
  void *entry = htab_find_with_hash(runtime_type_table, type, type_address_hash(type));
  return entry ? list_value(static_cast<tree>(entry)) : nullptr;
}

// ---------------------------------------------------------------------
// Opening and closing regions during expansion.  Each region is bracketed
// by its begin and end notes; the region opened last is the first inner
// region of the one open around it.

void open_eh_region() {
  if (!eh_enabled_p(0)) return;
  eh_status *s = eh();
  eh_region_record *r = new_region(ERK_UNKNOWN);
  r->number = ++s->region_count;
  r->outer_region = s->open_region;
  eh_region_record **head = s->open_region ? &s->open_region->first_inner : &s->outermost_regions;
  // A new region goes to the front of its list, so siblings run from newest to oldest. Catch
  // regions opened after their try was closed thus stand before it, and remove_eh_handler relies
  // on this to find the try by walking next_sibling.
  r->next_sibling = *head;
  if (*head) (*head)->prev_sibling = r;
  *head = r;
  s->open_region = r;
  emit_region_note(NOTE_INSN_EH_REGION_BEG, r->number);
}

// Closes the innermost open region and returns it so that the caller can give it a kind. It
// returns null when exceptions are off, which callers test first, and aborts if nothing is open,
// as that means the opens and closes do not balance.
eh_region_record *close_eh_region() {
  if (!eh_enabled_p(0)) return nullptr;
  eh_status *s = eh();
  eh_region_record *r = s->open_region;
  if (!r) except_abort(560, "expand_eh_region_end");
  emit_region_note(NOTE_INSN_EH_REGION_END, r->number);
  s->open_region = r->outer_region;
  return r;
}

// Places the handler out of the normal path: normal flow jumps around it, and control enters by
// the handler label. The end note comes first, so the cleanup code lies outside the region it
// serves and an exception raised in it goes to the enclosing region.
void close_eh_region_as_cleanup(tree handler) {
  eh_region_record *r = close_eh_region();
  if (!r) return;
  r->region_kind = ERK_CLEANUP;
  r->cleanup_expr = handler;
  r->handler_label = new_code_label();
  rtx around = new_code_label();
  emit_jump_to_label(around);
  emit_label(r->handler_label);
  // No language hook protects a cleanup that throws itself.
  expand_expr(handler, const_int_0, VOID, MODIFIER_NORMAL);
  // Deferred stack pops must be emitted before the RESX. Left pending, they would come out after
  // an insn that does not fall through, and the resume path would run with the wrong stack
  // pointer.
  flush_pending_stack_adjust();
  // The RESX stands for going on to the next outer handler. It is remembered in resume_insn
  // because connect_post_landing_pads later replaces it with a jump or a call to the unwinder, and
  // because remove_unreachable_regions takes its presence on the chain as a sign that the region
  // is in use.
  r->resume_insn = emit_jump_insn(gen_rtx_fmt_i(RESX, VOID, r->number));
  emit_barrier();
  emit_label(around);
}

// The handler here is the code run when an exception outside the permitted list arrives. No RESX
// is made at this point: build_post_landing_pads adds one together with the filter test that
// separates permitted types from violations.
void close_eh_region_as_allowed(tree type_list, tree failure) {
  eh_region_record *r = close_eh_region();
  if (!r) return;
  r->region_kind = ERK_ALLOWED;
  r->type_list = type_list;
  for (tree t = type_list; t; t = t->chain) add_runtime_type(list_value(t));
  r->handler_label = new_code_label();
  rtx around = new_code_label();
  emit_jump_to_label(around);
  emit_label(r->handler_label);
  expand_expr(failure, const_int_0, VOID, MODIFIER_NORMAL);
  flush_pending_stack_adjust();
  emit_label(around);
}

// Such a region stops the outward search of the reachability queries. It gets a handler but later
// no landing pad of its own, so the handler is entered through a resume from a region inside it.
void close_eh_region_as_must_not_throw(tree failure) {
  eh_region_record *r = close_eh_region();
  if (!r) return;
  r->region_kind = ERK_MUST_NOT_THROW;
  r->handler_label = new_code_label();
  rtx around = new_code_label();
  emit_jump_to_label(around);
  emit_label(r->handler_label);
  expand_expr(failure, const_int_0, VOID, MODIFIER_NORMAL);
  emit_label(around);
}

// A throw region has no handler. It records the static type of the exception so that the
// reachability queries can match it against the catch lists, and the search itself then starts at
// the enclosing region.
void close_eh_region_as_throw(tree type) {
  eh_region_record *r = close_eh_region();
  if (!r) return;
  r->region_kind = ERK_THROW;
  r->thrown_type = type;
}

// The cleanup expression serves as a key: attach_eh_regions_to_insns finds the cleanup region
// holding the same tree node and lets the fixup stand for that region's outer region. The caller
// must therefore pass the very node used for the cleanup, as an equal copy would not be found.
void close_eh_region_as_fixup(tree cleanup) {
  eh_region_record *r = close_eh_region();
  if (!r) return;
  r->region_kind = ERK_FIXUP;
  r->cleanup_expr = cleanup;
}

// Turns the region just closed into a try and makes it the innermost open try, with prev_try
// forming a stack for nested ones. This is the sole caller here that asks eh_enabled_p to report,
// so a try block is where the user hears that exceptions are off.
void begin_catch_clauses() {
  if (!eh_enabled_p(1)) return;
  eh_status *s = eh();
  eh_region_record *r = close_eh_region();
  r->region_kind = ERK_TRY;
  r->prev_try = s->open_try;
  r->continue_label = new_code_label();
  s->open_try = r;
  // A protected body that finishes normally skips the handlers that follow. The label is emitted
  // by end_catch_clauses, after the last of them.
  emit_jump_to_label(r->continue_label);
}

void begin_catch_clause(tree type_or_list) {
  if (!eh_enabled_p(0)) return;
  eh_status *s = eh();
  tree list = type_or_list;
  // A single type is wrapped so that the later code sees just lists. A null argument stays null,
  // and a null type_list is how a catch-all handler is recognised in the passes below.
  if (type_or_list && type_or_list->code != TREE_LIST) list = make_tree_list(nullptr, type_or_list);
  for (tree t = list; t; t = t->chain) add_runtime_type(list_value(t));
  open_eh_region();
  eh_region_record *c = s->open_region;
  eh_region_record *t = s->open_try;
  c->region_kind = ERK_CATCH;
  c->type_list = list;
  c->handler_label = new_code_label();
  // Clauses are appended, so first_catch to last_catch keeps source order. That order matters
  // because the first matching handler wins, both in the dispatch code and in the action chain.
  c->prev_catch = t->last_catch;
  if (t->last_catch)
    t->last_catch->next_catch = c;
  else
    t->first_catch = c;
  t->last_catch = c;
  emit_label(c->handler_label);
}

// Closes the catch region opened by begin_catch_clause and leaves for the label after the whole
// statement, so one handler cannot fall into the next.
void end_catch_clause() {
  if (!eh_enabled_p(0)) return;
  close_eh_region();
  emit_jump_to_label(eh()->open_try->continue_label);
}

void end_catch_clauses() {
  if (!eh_enabled_p(0)) return;
  eh_status *s = eh();
  eh_region_record *t = s->open_try;
  s->open_try = t->prev_try;
  emit_label(t->continue_label);
}

// Opens a new level whose value is an empty list of handlers. The levels form a stack, and a begin
// must be matched by an end_partial_protection before the enclosing level can be closed.
void begin_partial_protection() {
  eh_status *s = eh();
  s->partial_protections = tree_list_cons(nullptr, nullptr, s->partial_protections);
}

void add_partial_protection(tree handler) {
  eh_status *s = eh();
  open_eh_region();
  list_value(s->partial_protections) = tree_list_cons(nullptr, handler, list_value(s->partial_protections));
}

// The handlers were added at the front, so the newest comes first, and the newest is also the
// innermost open region. Walking the list in its own order therefore closes the regions in nesting
// order, each with its own handler.
void end_partial_protection() {
  eh_status *s = eh();
  tree handlers = list_value(s->partial_protections);
  s->partial_protections = s->partial_protections->chain;
  for (tree t = handlers; t; t = t->chain) close_eh_region_as_cleanup(list_value(t));
}

rtx eh_pointer_reg(function_context *function) {
  eh_status *s = function->eh_part;
  // A new pseudo register can be made just for the function being compiled. For a saved function
  // the result is whatever that function already has, possibly null, and callers must be ready for
  // that.
  if (!s->exc_ptr_reg && function == current_function) s->exc_ptr_reg = gen_reg_rtx(SI);
  return s->exc_ptr_reg;
}

rtx eh_filter_reg(function_context *function) {
  eh_status *s = function->eh_part;
  if (!s->filter_reg && function == current_function) s->filter_reg = gen_reg_rtx(word_mode);
  return s->filter_reg;
}

// ---------------------------------------------------------------------
// The exception built-ins and the exception-return path.

void expand_unwind_init_builtin() {
  // Every register must be saved, and the frame is read from outside.
  current_function->receives_nested_goto = 1;
  ix86_mark_frame_pointer_needed();
}

rtx expand_eh_return_regno_builtin(tree arglist) {
  tree which = arglist ? list_value(arglist) : nullptr;
  if (!which || which->code != INTEGER_CST) {
    diag_error("argument of `__builtin_eh_return_regno' must be constant");
    return const_int_m1;
  }
  uint32_t n = int_cst_low(which);
  // Just 0 and 1 have a mapping. The test of the high word also rejects negative constants and
  // those wider than 32 bits, which could otherwise look small in the low word, and the answer is
  // then -1.
  if (int_cst_high(which) != 0 || n > 1) return const_int_m1;
  return int_rtx(debug_register_map[n]);
}

rtx expand_extract_return_addr_builtin(tree address) {
  return expand_expr(address, nullptr, SI, MODIFIER_NORMAL);
}

rtx expand_frob_return_addr_builtin(tree address) {
  return expand_expr(address, nullptr, pointer_mode, MODIFIER_NORMAL);
}

// All uses in a function share one exit: the two values are put in the same pair of registers and
// control jumps to one label, whose code emit_eh_return_path supplies later.
void expand_eh_return_builtin(tree stackadj_tree, tree handler_tree) {
  eh_status *s = eh();
  // Both values are words: a constant argument comes back without a mode
  // and is copied in SImode.
  auto word_value = [](rtx x) { return mode_of(x) == VOID || mode_of(x) == SI ? x : convert_rtx_to_mode(SI, x, 0); };
  // The shared register is offered as the target. It is still null on the first use, and on later
  // ones the expansion may compute straight into it, in which case the pointer comparison below
  // skips a useless move.
  rtx stackadj = word_value(expand_expr(stackadj_tree, s->eh_return_stackadj, VOID, MODIFIER_NORMAL));
  rtx handler = word_value(expand_expr(handler_tree, s->eh_return_handler, VOID, MODIFIER_NORMAL));
  if (!s->eh_return_label) {
    s->eh_return_stackadj = copy_to_mode_reg(SI, stackadj);
    s->eh_return_handler = copy_to_mode_reg(SI, handler);
    s->eh_return_label = new_code_label();
  } else {
    if (stackadj != s->eh_return_stackadj) emit_move_insn(s->eh_return_stackadj, stackadj);
    if (handler != s->eh_return_handler) emit_move_insn(s->eh_return_handler, handler);
  }
  emit_jump_to_label(s->eh_return_label);
}

// Emits the code behind eh_return_label, and nothing if no eh_return was expanded. Normal flow
// jumps around it.
void emit_eh_return_path() {
  eh_status *s = eh_if_any();
  if (!s || !s->eh_return_label) return;
  current_function->has_eh_return = 1;
  rtx adjust_reg = gen_rtx_REG(SI, 2);
  // The normal path reaches the joining label with zero in register 2. Both paths meet in the same
  // function exit, so the register has to be set on this one too and not just on the exception
  // path.
  emit_move_insn(adjust_reg, const_int_0);
  rtx around = new_code_label();
  emit_jump_to_label(around);
  emit_label(s->eh_return_label);
  clobber_return_value_regs();
  if (rtx pattern = gen_eh_return(s->eh_return_stackadj, s->eh_return_handler)) emit_insn(pattern);
  emit_label(around);
}

// ---------------------------------------------------------------------
// From region notes to per-insn notes.  Before: the insn chain holds the
// begin and end notes of expansion and regions_by_number is null.  After:
// the notes are gone, every insn that may throw inside a region carries a
// REG_EH_REGION note, fixup regions and regions no insn can reach are
// removed, and regions_by_number indexes the rest.

namespace {

// Without -fnon-call-exceptions just calls can raise an exception, so other insns get no region
// note. CLOBBER and USE patterns generate no code and are excluded even if their operand looks as
// if it could trap.
bool insn_may_trap_for_region(rtx insn) {
  rtx pattern = insn_pattern(insn);
  rtx_code code = code_of(pattern);
  return flag_non_call_exceptions && code != CLOBBER && code != USE && may_trap_p(pattern);
}

struct attach_walk {
  std::vector<int> stack;
  int current = 0;
};

// `in_sequence`: the insns of a call placeholder's sequence, which are
// not on the chain, so that their region notes become deleted notes.
void attach_to_insns(rtx first, attach_walk &w, bool in_sequence) {
  for (rtx insn = first, next; insn; insn = next) {
    // The successor is read before anything else because a region note may be taken off the chain
    // below.
    next = insn_next(insn);
    rtx_code code = code_of(insn);
    if (code == NOTE && (note_line(insn) == NOTE_INSN_EH_REGION_BEG || note_line(insn) == NOTE_INSN_EH_REGION_END)) {
      if (note_line(insn) == NOTE_INSN_EH_REGION_BEG) {
        w.stack.push_back(w.current);
        eh_region_record *r = region_at(note_region(insn));
        // Chooses the region where a throw from inside this range is first handled. A fixup acts
        // as its real region. Code in a catch body is no longer protected by its own try, so a
        // catch gives way to its outer region. A null result becomes 0, which means no region.
        if (r && r->region_kind == ERK_FIXUP) r = r->real_region;
        if (r && r->region_kind == ERK_CATCH) r = r->outer_region;
        w.current = r ? r->number : 0;
      } else {
        // An end note restores the region in force before the matching begin. Finding the stack
        // empty means that some pass lost or moved a note, and going on would attach wrong regions
        // to later insns.
        if (w.stack.empty()) except_abort(1040, "convert_from_eh_region_ranges_1");
        w.current = w.stack.back();
        w.stack.pop_back();
      }
      if (in_sequence)
        note_line(insn) = NOTE_INSN_DELETED;
      else
        remove_insn(insn);
      continue;
    }
    if (!insn_p(insn)) continue;
    if (code == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER) {
      for (int i = 0; i < 3; i++)
        if (rtx seq = rtx_op(insn_pattern(insn), i)) attach_to_insns(seq, w, true);
    }
    // An insn that already has a region note keeps it, as that note is more exact than the
    // surrounding range. With current at 0 no note is added, and for a call the absence of a note
    // reads as possibly throwing to the caller.
    if (w.current > 0 && !lookup_reg_note(insn, REG_EH_REGION, nullptr) &&
        (code == CALL_INSN || insn_may_trap_for_region(insn)))
      insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_EH_REGION), int_rtx(w.current),
                                            insn_reg_notes(insn));
  }
}

// Calls `fn` on every insn of the chain, including those inside the
// sequences of a call placeholder.
template <class Fn>
void for_each_insn_deep(rtx first, Fn fn) {
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER)
      for (int i = 0; i < 3; i++)
        if (rtx seq = rtx_op(insn_pattern(insn), i)) for_each_insn_deep(seq, fn);
    fn(insn);
  }
}

void remove_eh_handler(eh_region_record *r);

// Unlinks r from the list it sits in.
void unlink_region(eh_region_record *r) {
  eh_status *s = eh();
  if (r->prev_sibling)
    r->prev_sibling->next_sibling = r->next_sibling;
  else
    (r->outer_region ? r->outer_region->first_inner : s->outermost_regions) = r->next_sibling;
  if (r->next_sibling) r->next_sibling->prev_sibling = r->prev_sibling;
  r->next_sibling = r->prev_sibling = nullptr;
}

// Puts r at the front of `outer`'s inner list (or of the outermost list).
void push_front_region(eh_region_record *r, eh_region_record *outer) {
  eh_status *s = eh();
  eh_region_record **head = outer ? &outer->first_inner : &s->outermost_regions;
  r->outer_region = outer;
  r->prev_sibling = nullptr;
  r->next_sibling = *head;
  if (*head) (*head)->prev_sibling = r;
  *head = r;
}

// Moves the inner regions of r to the front of `outer`'s inner list (or
// of the outermost list).
void move_inner_regions(eh_region_record *r, eh_region_record *outer) {
  eh_status *s = eh();
  eh_region_record *inner = r->first_inner;
  if (!inner) return;
  eh_region_record *last = inner;
  for (eh_region_record *i = inner; i; i = i->next_sibling) {
    i->outer_region = outer;
    last = i;
  }
  eh_region_record **head = outer ? &outer->first_inner : &s->outermost_regions;
  last->next_sibling = *head;
  if (*head) (*head)->prev_sibling = last;
  *head = inner;
  inner->prev_sibling = nullptr;
  r->first_inner = nullptr;
}

// Removes r while keeping notes that name it meaningful: its slot, and those of its aliases, are
// redirected to the enclosing region. For example, with region 3 inside 1, removing 3 makes slot 3
// point at 1, so an insn noted with 3 is now handled by 1. The regions inside r move out one
// level, and r is freed.
void remove_eh_handler(eh_region_record *r) {
  eh_status *s = eh();
  eh_region_record *outer = r->outer_region;
  s->regions_by_number[r->number] = outer;
  for (int i = 0; i < r->alias_count; i++) s->regions_by_number[r->aliases[i]] = outer;
  if (outer) {
    for (int i = 0; i < r->alias_count; i++) add_alias(outer, r->aliases[i]);
    add_alias(outer, r->number);
  }
  // The table holds handler labels before the landing pads are built and pad labels afterwards, so
  // the label to take out depends on the phase. The wrong one would make
  // remove_exception_handler_label abort.
  rtx label = s->landing_pads_built ? r->pad_label : r->handler_label;
  if (label) remove_exception_handler_label(label);

  // Catch regions follow their try in the sibling list; find the try
  // before r is unlinked.
  eh_region_record *try_region = nullptr;
  if (r->region_kind == ERK_CATCH) {
    // The newest region is first in a sibling list, so the try is the first region after r that is
    // not a catch. This works just as long as catches and their try stay neighbours in the list.
    try_region = r->next_sibling;
    while (try_region && try_region->region_kind == ERK_CATCH) try_region = try_region->next_sibling;
    if (!try_region || try_region->region_kind != ERK_TRY) except_abort(1880, "remove_eh_handler");
  }
  unlink_region(r);
  move_inner_regions(r, outer);

  if (try_region) {
    if (r->prev_catch)
      r->prev_catch->next_catch = r->next_catch;
    else
      try_region->first_catch = r->next_catch;
    if (r->next_catch)
      r->next_catch->prev_catch = r->prev_catch;
    else
      try_region->last_catch = r->prev_catch;
    // A try without handlers catches nothing and goes with its last catch. The call can thus free
    // a region other than r, so loops over region numbers must test the slot again at each step.
    if (!try_region->first_catch) remove_eh_handler(try_region);
  }
  free_region(r);
}

void build_region_array() {
  eh_status *s = eh();
  s->regions_by_number =
      static_cast<eh_region_record **>(xcalloc(size_t(s->region_count) + 1, sizeof(eh_region_record *)));
  walk_region_tree(s->outermost_regions, [s](eh_region_record *r) { s->regions_by_number[r->number] = r; });
}

// Gets rid of the fixups once they have done their work of naming another region. The notes are
// rewritten first because that step still needs real_region, which is lost when the fixup is
// freed.
void remove_fixup_regions() {
  eh_status *s = eh();
  int n = s->region_count;
  // Notes that name a fixup region name its real region instead.
  for_each_insn_deep(chain_first_insn(), [](rtx insn) {
    if (!insn_p(insn)) return;
    rtx note = lookup_reg_note(insn, REG_EH_REGION, nullptr);
    if (!note) return;
    int number = int32_t(int_value(note_datum(note)));
    eh_region_record *r = region_at(number);
    if (!r || r->region_kind != ERK_FIXUP) return;
    if (r->real_region)
      note_datum(note) = int_rtx(r->real_region->number);
    else
      remove_note(insn, note);
  });
  for (int i = 1; i <= n; i++) {
    eh_region_record *r = s->regions_by_number[i];
    if (!r || r->number != i) continue;
    // The expression was kept for matching fixups to cleanups. With that finished, dropping it
    // lets the collector reclaim the tree.
    if (r->region_kind == ERK_CLEANUP) r->cleanup_expr = nullptr;
    if (r->region_kind != ERK_FIXUP) continue;
    eh_region_record *real = r->real_region;
    // The inner regions move under the real region; r's own outer list
    // loses it.
    unlink_region(r);
    move_inner_regions(r, real);
    push_front_region(r, real);
    remove_eh_handler(r);
  }
}

// A region counts as reachable when its RESX, its handler label or, for a try, its continue label
// is still on the insn chain. Each of these belongs to one region, and a shared one aborts.
void remove_unreachable_regions() {
  eh_status *s = eh();
  int n = s->region_count;
  std::unordered_map<int, int> owner;  // insn uid -> region number
  auto claim = [&owner](rtx insn, int number) {
    if (!insn) return;
    auto [it, inserted] = owner.emplace(insn_uid(insn), number);
    if (!inserted && it->second != number) except_abort(2012, "remove_unreachable_regions");
  };
  for (int i = 1; i <= n; i++) {
    if (!counted_once(i)) continue;
    eh_region_record *r = s->regions_by_number[i];
    claim(r->resume_insn, i);
    claim(r->handler_label, i);
    if (r->region_kind == ERK_TRY) claim(r->continue_label, i);
  }
  std::vector<char> reachable(size_t(n) + 1, 0);
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    auto it = owner.find(insn_uid(insn));
    if (it != owner.end()) reachable[size_t(it->second)] = 1;
  }
  for (int i = 1; i <= n; i++) {
    if (!counted_once(i) || reachable[size_t(i)]) continue;
    eh_region_record *r = s->regions_by_number[i];
    // A throw region owns no label, so the scan above cannot find it. It is kept while its outer
    // region is reachable, because its type narrows down the handlers there. Otherwise it goes,
    // and its number falls back to the outer region.
    if (r->region_kind == ERK_THROW && r->outer_region && reachable[size_t(r->outer_region->number)]) continue;
    remove_eh_handler(r);
  }
}

}  // namespace

void attach_eh_regions_to_insns() {
  eh_status *s = eh_if_any();
  if (!s || !s->region_count) return;
  // A table left by a function saved for inlining names none of these
  // labels; this function's table is made once its regions are final.
  if (handler_label_table) {
    htab_delete(handler_label_table);
    handler_label_table = nullptr;
  }
  build_region_array();
  int n = s->region_count;
  // A fixup stands for the outer region of the lowest-numbered cleanup
  // with the same expression.
  std::unordered_map<tree, eh_region_record *> cleanups;
  for (int i = 1; i <= n; i++)
    if (eh_region_record *c = s->regions_by_number[i]; c && c->region_kind == ERK_CLEANUP)
      cleanups.emplace(c->cleanup_expr, c);
  for (int i = 1; i <= n; i++) {
    eh_region_record *r = s->regions_by_number[i];
    if (!r || r->region_kind != ERK_FIXUP) continue;
    auto it = cleanups.find(r->cleanup_expr);
    if (it == cleanups.end()) except_abort(1010, "resolve_fixup_regions");
    // The outer region is right because the fixup marks code that runs the cleanup itself: an
    // exception there must not run the same cleanup again. It can be null, and the notes naming
    // the fixup are then removed.
    r->real_region = it->second->outer_region;
  }
  attach_walk w;
  w.stack.reserve(size_t(n) + 1);
  // The order of the next steps is fixed. The walk needs the real regions, the fixup removal needs
  // the notes the walk attaches, and the reachability scan comes last so that it sees no fixups,
  // which own no labels and would all look dead.
  attach_to_insns(chain_first_insn(), w, false);
  if (!w.stack.empty()) except_abort(1094, "convert_from_eh_region_ranges_1");
  remove_fixup_regions();
  remove_unreachable_regions();
}

// ---------------------------------------------------------------------
// The handler label table.

namespace {
void add_ehl_entry(rtx label, eh_region_record *region) {
  set_in_struct_flag(label, true);
  ehl_entry key{label, nullptr};
  void **slot = htab_find_slot(handler_label_table, &key, INSERT);
  // Before the landing pads are built a label belongs to one region, so a duplicate is an error.
  // Afterwards a label may come up again, and the latest region takes over the entry.
  if (*slot) {
    if (!eh()->landing_pads_built) except_abort(2108, "add_ehl_entry");
    static_cast<ehl_entry *>(*slot)->region = region;
    return;
  }
  auto *entry = static_cast<ehl_entry *>(xmalloc(sizeof(ehl_entry)));
  *entry = {label, region};
  *slot = entry;
}
}  // namespace

// Rebuilds the table from the live regions. Emptying it first also clears the preserved flag of
// labels that dropped out, for instance the handler labels once the pads have taken their place.
void collect_exception_handler_labels() {
  eh_status *s = eh_if_any();
  if (handler_label_table) htab_empty(handler_label_table);
  if (!s || !s->region_count || !s->regions_by_number) return;
  if (!handler_label_table)
    handler_label_table = htab_create(size_t(s->region_count) * 3 / 2, ehl_hash, ehl_eq, ehl_free);
  for (int i = 1; i <= s->region_count; i++) {
    if (!counted_once(i)) continue;
    eh_region_record *r = s->regions_by_number[i];
    rtx label = s->landing_pads_built ? r->pad_label : r->handler_label;
    if (label) add_ehl_entry(label, r);
  }
}

void remove_exception_handler_label(rtx label) {
  if (!handler_label_table) return;
  ehl_entry key{label, nullptr};
  void **slot = htab_find_slot(handler_label_table, &key, NO_INSERT);
  if (!slot) except_abort(2160, "remove_exception_handler_label");
  htab_clear_slot(handler_label_table, slot);
}

// Called with a handler label that has been found dead. It works just before the landing pads are
// built, as later on the table holds pads. Labels that are not in the table are ignored.
void remove_eh_handler_for_label(rtx label) {
  if (!current_function || !handler_label_table) return;
  eh_status *s = eh();
  if (!s || s->landing_pads_built) return;
  ehl_entry key{label, nullptr};
  auto *entry = static_cast<ehl_entry *>(htab_find(handler_label_table, &key));
  if (!entry) return;
  eh_region_record *r = entry->region;
  // A must-not-throw region has an effect without its handler: it still blocks exceptions from
  // going further out. So it loses its label but stays in the tree, where removing it would let
  // inner exceptions reach the outer handlers.
  if (r->region_kind == ERK_MUST_NOT_THROW) {
    remove_exception_handler_label(label);
    r->handler_label = nullptr;
  } else {
    remove_eh_handler(r);
  }
}

// The function pointer travels through the table's untyped data argument and is cast back to the
// same type. The value 1 returned for an entry keeps the traversal going.
void for_each_eh_handler_label(void (*callback)(rtx label)) {
  if (!handler_label_table) return;
  htab_traverse(
      handler_label_table,
      [](void **slot, void *data) {
        reinterpret_cast<void (*)(rtx)>(data)(static_cast<ehl_entry *>(*slot)->label);
        return 1;
      },
      reinterpret_cast<void *>(callback));
}

int function_has_eh_handlers_p() {
  eh_status *s = eh_if_any();
  if (!s || !s->regions_by_number) return 0;
  for (int i = 1; i <= s->region_count; i++)
    if (counted_once(i) && s->regions_by_number[i]->region_kind != ERK_THROW) return 1;
  return 0;
}

// ---------------------------------------------------------------------
// Reachability: where an exception raised by an insn may go.  Codes:
// 0 not caught, 1 maybe caught, 2 caught, 3 blocked.

namespace {

struct reachable_info {
  tree types_caught = nullptr;
  tree types_allowed = nullptr;
  rtx handlers = nullptr;
};

void record_reachable_handler(reachable_info *info, eh_region_record *r) {
  if (!info) return;
  // Once the pads exist the unwinder enters a function at a single place, the innermost pad, and
  // the jumps between post-landing pads lead on from there. So the first pad found is recorded and
  // the outer ones are left out.
  if (eh()->landing_pads_built) {
    if (!info->handlers && r->pad_label) info->handlers = gen_rtx_fmt_ue(INSN_LIST, VOID, r->pad_label, nullptr);
    return;
  }
  if (r->handler_label) info->handlers = gen_rtx_fmt_ue(INSN_LIST, VOID, r->handler_label, info->handlers);
}

bool type_in_list(tree type, tree list) {
  for (tree t = list; t; t = t->chain)
    if (list_value(t) == type) return true;
  return false;
}

// Judges one region of the outward walk, and callers stop at 2 or 3. With a null info nothing is
// recorded and just the code matters, which serves the two may-throw queries. With an info, the
// handlers that can be reached are collected.
int reachable_next_level(eh_region_record *r, tree type_thrown, reachable_info *info) {
  switch (r->region_kind) {
    case ERK_CLEANUP:
      // A cleanup is entered by any exception but then resumes, so the search has to go on
      // outward.
      record_reachable_handler(info, r);
      return 1;
    case ERK_TRY: {
      int result = 0;
      for (eh_region_record *c = r->first_catch; c; c = c->next_catch) {
        if (!c->type_list) {
          record_reachable_handler(info, c);
          return 2;
        }
        // No language hook judges one type to cover another: only the
        // type itself matches, and a mismatch may still be caught.
        if (type_thrown && type_in_list(type_thrown, c->type_list)) {
          record_reachable_handler(info, c);
          return 2;
        }
        if (!info) {
          result = 1;
          continue;
        }
        bool added = false;
        // A handler is added if at least one of its types was not already caught further in. With
        // catch clauses for A and then A again, the second adds no new type and is left out, since
        // the first takes every exception it could match.
        for (tree t = c->type_list; t; t = t->chain)
          if (!type_in_list(list_value(t), info->types_caught)) {
            info->types_caught = tree_list_cons(nullptr, list_value(t), info->types_caught);
            added = true;
          }
        if (added) {
          record_reachable_handler(info, c);
          result = 1;
        }
      }
      return result;
    }
    case ERK_ALLOWED:
      if (!r->type_list) {
        record_reachable_handler(info, r);
        return 2;
      }
      if (info) info->types_allowed = tree_list_cons(nullptr, r->type_list, info->types_allowed);
      record_reachable_handler(info, r);
      return 1;
    case ERK_CATCH:
      return 0;
    case ERK_MUST_NOT_THROW:
      // With a handler already recorded further in, control can come here by resuming from that
      // handler, so this region's own handler is reachable. Without one the exception meets this
      // region first and is blocked, with no code of this function entered.
      if (info && info->handlers) {
        record_reachable_handler(info, r);
        return 2;
      }
      return 3;
    default:
      except_abort(2660, "reachable_next_level");
  }
}

// The region an insn's note names, a throw region's type, or null.
eh_region_record *insn_region(rtx insn, tree *type_thrown) {
  *type_thrown = nullptr;
  eh_status *s = eh_if_any();
  if (!s || !s->regions_by_number) return nullptr;
  int number = region_note_number(insn);
  if (number == INT32_MIN || number <= 0) return nullptr;
  eh_region_record *r = region_at(number);
  if (r && r->region_kind == ERK_THROW) {
    *type_thrown = r->thrown_type;
    r = r->outer_region;
  }
  return r;
}

bool insn_sequence_p(rtx insn) { return code_of(insn) == INSN && code_of(insn_pattern(insn)) == SEQUENCE; }

bool placeholder_any(rtx insn, int (*test)(rtx)) {
  rtx pattern = insn_pattern(insn);
  for (int i = 0; i < 3; i++)
    for (rtx x = rtx_op(pattern, i); x; x = insn_next(x))
      if (test(x)) return true;
  return false;
}

}  // namespace

rtx reachable_handler_labels(rtx insn) {
  eh_status *s = eh_if_any();
  if (!s || !s->regions_by_number) return nullptr;
  eh_region_record *r;
  tree type_thrown = nullptr;
  if (code_of(insn) == JUMP_INSN && code_of(insn_pattern(insn)) == RESX) {
    r = region_at(rtx_int(insn_pattern(insn), 0));
    // A RESX continues outward from the region that has just been handled, so the search starts
    // one level further out. Starting at the region itself would make its handler appear to reach
    // itself.
    if (r) r = r->outer_region;
  } else {
    r = insn_region(insn, &type_thrown);
  }
  reachable_info info;
  for (; r; r = r->outer_region)
    if (reachable_next_level(r, type_thrown, &info) >= 2) break;
  return info.handlers;
}

// Tells whether an exception from this insn can enter a handler in this function. The walk ends at
// the first region that gives a definite answer, and running out of regions means that nothing
// here sees the exception.
int insn_may_throw_internally(rtx insn) {
  if (!insn_p(insn)) return 0;
  if (insn_sequence_p(insn)) insn = rtx_vec_elt(insn_pattern(insn), 0, 0);
  if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER)
    return placeholder_any(insn, insn_may_throw_internally);
  tree type_thrown;
  for (eh_region_record *r = insn_region(insn, &type_thrown); r; r = r->outer_region) {
    int how = reachable_next_level(r, type_thrown, nullptr);
    if (how == 3) return 0;
    if (how == 1 || how == 2) return 1;
  }
  return 0;
}

// Tells whether an exception from this insn can leave the function. A result of 1, maybe caught,
// does not end the walk: a cleanup resumes and a typed catch may not match. Just a sure catch or a
// block keeps the exception in.
int insn_may_throw_externally(rtx insn) {
  if (!insn_p(insn)) return 0;
  if (insn_sequence_p(insn)) insn = rtx_vec_elt(insn_pattern(insn), 0, 0);
  if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER)
    return placeholder_any(insn, insn_may_throw_externally);
  int number = region_note_number(insn);
  // With no region note the insn lies outside all regions, so whatever it can throw goes to the
  // caller.
  if (number == INT32_MIN)
    return code_of(insn) == CALL_INSN || (flag_non_call_exceptions && may_trap_p(insn_pattern(insn)));
  if (number <= 0) return 0;
  tree type_thrown;
  for (eh_region_record *r = insn_region(insn, &type_thrown); r; r = r->outer_region)
    if (reachable_next_level(r, type_thrown, nullptr) >= 2) return 0;
  return 1;
}

int function_cannot_throw_p() {
  if (!flag_exceptions) return 1;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (insn_may_throw_externally(insn)) return 0;
  return 1;
}

// ---------------------------------------------------------------------
// The table encodings and the filter values.  Type filters are positive
// (index + 1 in ttype_data), specification filters negative (-(offset + 1)
// in ehspec_data).

namespace {
void append_byte(virtual_array **bytes, unsigned char byte) {
  if (!*bytes) *bytes = virtual_array_create(64, 1, "bytes");
  virtual_array *a = *bytes;
  if (a->elements_used == a->capacity) a = *bytes = virtual_array_grow(a, 2 * a->capacity);
  virtual_array_at<unsigned char>(a, a->elements_used++) = byte;
}

void append_tree(virtual_array **trees, tree t) {
  if (!*trees) *trees = virtual_array_create(16, sizeof(tree), "ttype_data");
  virtual_array *a = *trees;
  if (a->elements_used == a->capacity) a = *trees = virtual_array_grow(a, 2 * a->capacity);
  virtual_array_at<tree>(a, a->elements_used++) = t;
}

int used(virtual_array *a) { return a ? a->elements_used : 0; }

// Per-pass tables of the filter values.
std::unordered_map<tree, int> *type_filters;
struct spec_filter {
  tree types;
  int filter;
};
std::unordered_multimap<uint32_t, spec_filter> *spec_filters;

uint32_t spec_type_list_hash(tree list) {
  uint32_t h = 0;
  for (tree t = list; t; t = t->chain) h = ((h << 5) | (h >> 27)) + uint32_t(type_address_hash(list_value(t)));
  return h;
}

bool type_lists_equal(tree a, tree b) {
  for (; a && b; a = a->chain, b = b->chain)
    if (list_value(a) != list_value(b)) return false;
  return !a && !b;
}

// Equal types share one filter. The value is the array length after the append, so the first type
// gets 1 and the second 2. Zero stays free because the action records use it for cleanups. A null
// type, used for catch-all, is entered like any other.
int add_type_filter_entry(tree type) {
  auto [it, inserted] = type_filters->emplace(type, 0);
  if (inserted) {
    append_tree(&eh()->ttype_data, type);
    it->second = used(eh()->ttype_data);
  }
  return it->second;
}

int add_spec_filter_entry(tree list) {
  uint32_t h = spec_type_list_hash(list);
  auto range = spec_filters->equal_range(h);
  for (auto it = range.first; it != range.second; ++it)
    if (type_lists_equal(it->second.types, list)) return it->second.filter;
  eh_status *s = eh();
  // The filter is taken before the bytes are added, so it refers to the start of the list. If the
  // first list has types with filters 1 and 2, it gets filter -1 and writes the bytes 1, 2, 0. The
  // next list then starts at offset 3 and gets -4.
  int filter = -(used(s->ehspec_data) + 1);
  spec_filters->emplace(h, spec_filter{list, filter});
  for (tree t = list; t; t = t->chain) append_uleb128(&s->ehspec_data, uint32_t(add_type_filter_entry(list_value(t))));
  append_byte(&s->ehspec_data, 0);
  return filter;
}

// Action records of the current function's table: (filter, next) ->
// offset; emptied whenever the function's action table starts afresh.
std::unordered_map<uint64_t, int> action_records;

// Returns the position, counted from 1, of a record holding filter and next, and reuses an equal
// record. Shared tails stay shared because next is itself such a position, with 0 ending the
// chain.
int add_action_entry(int filter, int next) {
  eh_status *s = eh();
  if (!s->action_record_data) {
    action_records.clear();
    s->action_record_data = virtual_array_create(64, 1, "action_record_data");
  }
  uint64_t key = (uint64_t(uint32_t(filter)) << 32) | uint32_t(next);
  auto [it, inserted] = action_records.emplace(key, 0);
  if (!inserted) return it->second;
  int offset = used(s->action_record_data) + 1;
  it->second = offset;
  append_sleb128(&s->action_record_data, filter);
  // The stored link is relative to its own byte. With a first record {1, 0} at position 1, taking
  // bytes 1 and 2, a record {2, 1} gets position 3. Its filter fills byte 3, its link is byte 4,
  // and 1 - 4 gives -3, encoded as 0x7D.
  if (next) next -= used(s->action_record_data) + 1;
  append_sleb128(&s->action_record_data, next);
  return offset;
}
}  // namespace

// Writes seven bits at a time, lowest first, with the top bit set when more follow. The value 300
// becomes 0xAC, 0x02. Zero still writes one byte because the test comes after the first round.
void append_uleb128(virtual_array **bytes, uint32_t value) {
  do {
    unsigned char byte = value & 0x7F;
    value >>= 7;
    if (value) byte |= 0x80;
    append_byte(bytes, byte);
  } while (value);
}

void append_sleb128(virtual_array **bytes, int32_t value) {
  uint32_t v = uint32_t(value);
  bool more;
  do {
    unsigned char byte = v & 0x7F;
    // Arithmetic shift right by 7 of the signed value.
    v = (v >> 7) | ((v & 0x80000000u) ? 0xFE000000u : 0);
    // Writing may stop when the rest is pure sign and bit 0x40 of the last byte agrees with it,
    // since a reader extends the sign from that bit. So -3 is the single byte 0x7D, while 64 needs
    // 0xC0, 0x00, as 0x40 alone would read as -64.
    more = !((v == 0 && !(byte & 0x40)) || (v == 0xFFFFFFFFu && (byte & 0x40)));
    if (more) byte |= 0x80;
    append_byte(bytes, byte);
  } while (more);
}

// Gives each caught type and each exception specification its filter value. It must run before the
// dispatch code is built, since build_post_landing_pads compares against these numbers, and the
// tables it fills are later written out by output_function_lsda.
void assign_eh_filter_values() {
  eh_status *s = eh();
  std::free(s->ttype_data);
  std::free(s->ehspec_data);
  s->ttype_data = virtual_array_create(16, sizeof(tree), "ttype_data");
  s->ehspec_data = virtual_array_create(64, 1, "ehspec_data");
  std::unordered_map<tree, int> types;
  std::unordered_multimap<uint32_t, spec_filter> specs;
  // The helpers reach the two maps through globals. The maps live just as long as this call, so
  // the pointers are cleared at the end and the helpers must not be called outside it.
  type_filters = &types;
  spec_filters = &specs;
  for (int i = s->region_count; i >= 1; i--) {
    if (!counted_once(i)) continue;
    eh_region_record *r = s->regions_by_number[i];
    if (r->region_kind == ERK_CATCH) {
      r->filter_list = nullptr;
      if (!r->type_list) {
        r->filter_list = tree_list_cons(nullptr, make_int_cst(uint32_t(add_type_filter_entry(nullptr)), 0), nullptr);
      } else {
        for (tree t = r->type_list; t; t = t->chain) {
          int filter = add_type_filter_entry(list_value(t));
          // The filters are put in front, so the list ends up reversed against type_list.
          // collect_one_action_chain also builds its chain from the tail, and the two reversals
          // make the finished chain test the types in source order.
          r->filter_list = tree_list_cons(nullptr, make_int_cst(uint32_t(filter), filter < 0 ? -1 : 0), r->filter_list);
        }
      }
    } else if (r->region_kind == ERK_ALLOWED) {
      r->filter = add_spec_filter_entry(r->type_list);
    }
  }
  type_filters = nullptr;
  spec_filters = nullptr;
}

// Computes what the unwinder must look for when an exception arises in r. A positive result is the
// position of the first action record, 0 means cleanups alone, -1 that nothing here handles it and
// -2 that it must not propagate.
int collect_one_action_chain(eh_region_record *r) {
  if (!r) return -1;
  switch (r->region_kind) {
    case ERK_CLEANUP: {
      int next = collect_one_action_chain(r->outer_region);
      if (next <= 0) return 0;
      // If another cleanup lies further out, no second record with filter 0 is made and the outer
      // chain is used as it stands. Otherwise one is put in front, so that the unwinder also stops
      // here for the cleanup.
      for (eh_region_record *o = r->outer_region; o; o = o->outer_region)
        if (o->region_kind == ERK_CLEANUP) return next;
      return add_action_entry(0, next);
    }
    case ERK_TRY: {
      // -3: the outer chain has not been searched yet.
      int next = -3;
      // The clauses are taken from last to first because a record needs the position of its
      // successor. The result is thus the record of the first clause.
      for (eh_region_record *c = r->last_catch; c; c = c->prev_catch) {
        if (!c->type_list) {
          int filter = c->filter_list ? int32_t(int_cst_low(list_value(c->filter_list))) : 0;
          // A catch-all ends the chain with a next of 0, since nothing further out can be reached.
          // When it is the last clause, next is no longer -3 afterwards and the outer regions are
          // not searched at all.
          next = add_action_entry(filter, 0);
          continue;
        }
        if (next == -3) {
          next = collect_one_action_chain(r->outer_region);
          // Nothing outside simply ends the chain. A cleanup or a must-not-throw region outside
          // has no record to link to, so a record with filter 0 is made, which has the unwinder
          // enter this function even if none of the types match.
          if (next == -1)
            next = 0;
          else if (next <= 0)
            next = add_action_entry(0, 0);
        }
        for (tree f = c->filter_list; f; f = f->chain) next = add_action_entry(int32_t(int_cst_low(list_value(f))), next);
      }
      return next;
    }
    case ERK_ALLOWED: {
      int next = collect_one_action_chain(r->outer_region);
      return add_action_entry(r->filter, next < 0 ? 0 : next);
    }
    case ERK_MUST_NOT_THROW:
      return -2;
    case ERK_CATCH:
    case ERK_THROW:
      return collect_one_action_chain(r->outer_region);
    default:
      except_abort(3360, "collect_one_action_chain");
  }
}

// ---------------------------------------------------------------------
// The "eh" pass: post-landing pads, their connection to the outer
// handlers, and the landing pads at which the unwinder enters.  Before:
// regions_by_number exists and the insns carry their region notes.
// After: every cleanup, try and allowed region has a pad_label whose code
// sets the exception pointer and filter registers from the unwinder's
// registers, no RESX remains, and the handler label table holds the pads.

namespace {

// The first insn has to be fetched before the sequence is popped, because the chain functions
// refer to the innermost sequence.
rtx end_sequence_insns() {
  rtx first = chain_first_insn();
  pop_insn_sequence();
  return first;
}

// Creates the code that picks a handler from the filter register. It can be reached from the
// region's own landing pad or by a jump from an inner region, and in both cases the two exception
// registers are already set.
void build_post_landing_pads() {
  eh_status *s = eh();
  for (int i = 1; i <= s->region_count; i++) {
    if (!counted_once(i)) continue;
    eh_region_record *r = s->regions_by_number[i];
    switch (r->region_kind) {
      case ERK_CLEANUP:
      case ERK_MUST_NOT_THROW:
        // Cleanups and must-not-throw regions have nothing to choose between, so their handler
        // serves directly as the post-landing pad.
        r->post_pad_label = r->handler_label;
        break;
      case ERK_TRY: {
        r->post_pad_label = new_code_label();
        push_insn_sequence();
        emit_label(r->post_pad_label);
        for (eh_region_record *c = r->first_catch; c; c = c->next_catch) {
          if (!c->type_list) {
            emit_jump_insn(gen_jump(c->handler_label));
            emit_barrier();
          } else {
            for (tree f = c->filter_list; f; f = f->chain)
              emit_cmp_and_jump_insns(s->filter_reg, gen_int_for_mode(int32_t(int_cst_low(list_value(f))), word_mode),
                                      EQ, nullptr, word_mode, 0, c->handler_label);
          }
        }
        r->resume_insn = emit_jump_insn(gen_rtx_fmt_i(RESX, VOID, r->number));
        emit_barrier();
        rtx seq = end_sequence_insns();
        // The dispatch code goes just before the first handler, a place normal flow does not fall
        // into, since a jump to the continue label was emitted ahead of the handlers.
        emit_insns_before(seq, r->first_catch->handler_label);
        break;
      }
      case ERK_ALLOWED: {
        r->post_pad_label = new_code_label();
        push_insn_sequence();
        emit_label(r->post_pad_label);
        // A filter equal to the one of this specification means that the exception violated it,
        // and the failure handler runs. Other values belong to regions further out, so control
        // resumes outward.
        emit_cmp_and_jump_insns(s->filter_reg, gen_int_for_mode(r->filter, word_mode), EQ, nullptr, word_mode, 0,
                                r->handler_label);
        r->resume_insn = emit_jump_insn(gen_rtx_fmt_i(RESX, VOID, r->number));
        emit_barrier();
        rtx seq = end_sequence_insns();
        emit_insns_before(seq, r->handler_label);
        break;
      }
      case ERK_CATCH:
      case ERK_THROW:
        break;
      default:
        except_abort(4120, "build_post_landing_pads");
    }
  }
}

// Replaces the RESX insns by real code. It runs after the post-landing pads of all regions exist,
// since an inner region jumps to the pad of an outer one, and the tries and specifications got
// their own RESX just before.
void connect_post_landing_pads() {
  eh_status *s = eh();
  for (int i = 1; i <= s->region_count; i++) {
    if (!counted_once(i)) continue;
    eh_region_record *r = s->regions_by_number[i];
    rtx resx = r->resume_insn;
    if (!resx || insn_deleted_p(resx)) continue;
    eh_region_record *outer = r->outer_region;
    while (outer && !outer->post_pad_label) outer = outer->outer_region;
    push_insn_sequence();
    if (outer) {
      // The jump goes to the post-landing pad and not to the landing pad, which would load the
      // exception registers again from hard registers that no longer hold the unwinder's values.
      emit_jump_insn(gen_jump(outer->post_pad_label));
      emit_barrier();
    } else {
      // With no region left outside, the exception goes back to the unwinder, which continues in
      // the caller. The call is marked as throwing, and the saved exception pointer is its
      // argument.
      emit_libcall_no_value(gen_rtx_fmt_s(SYMBOL_REF, SI, "_Unwind_Resume"), libcall_throw, VOID, 1, s->exc_ptr_reg,
                            SI);
    }
    rtx seq = end_sequence_insns();
    emit_insns_before(seq, resx);
    delete_insn(resx);
  }
}

void build_landing_pads() {
  eh_status *s = eh();
  for (int i = 1; i <= s->region_count; i++) {
    if (!counted_once(i)) continue;
    eh_region_record *r = s->regions_by_number[i];
    // Must-not-throw regions get no pad because the unwinder does not enter the function for them.
    // Catch regions are reached through their try, and throw regions have no handler.
    if (r->region_kind != ERK_CLEANUP && r->region_kind != ERK_TRY && r->region_kind != ERK_ALLOWED) continue;
    push_insn_sequence();
    r->pad_label = new_code_label();
    emit_label(r->pad_label);
    bool clobbered = false;
    for (int regno : {0, 1}) {
      if (hard_reg_is_call_used[regno]) continue;
      emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(word_mode, regno)));
      clobbered = true;
    }
    if (clobbered) emit_insn(gen_rtx_fmt_s(ASM_INPUT, VOID, ""));
    // Registers 0 and 1 carry the exception pointer and the filter when the unwinder enters here.
    // They are copied into pseudo registers at once, as later code may use the hard registers for
    // other things, and control then falls into the post-landing pad.
    emit_move_insn(s->exc_ptr_reg, gen_rtx_REG(SI, 0));
    emit_move_insn(s->filter_reg, gen_rtx_REG(word_mode, 1));
    rtx seq = end_sequence_insns();
    emit_insns_before(seq, r->post_pad_label);
  }
}

}  // namespace

void finish_eh_landing_pads() {
  eh_status *s = eh_if_any();
  if (!s || !s->regions_by_number || !s->region_count) return;
  rtx insns = chain_first_insn();
  // The flow pass runs first on the form with plain handler labels. Regions whose handlers turn
  // out dead can still be dropped through remove_eh_handler_for_label, which stops working once
  // the pads are built.
  rebuild_jump_labels(insns);
  flow_graph_pass(insns, CLEANUP_PRE_LOOP);
  // Called for their effect: the code built below uses both registers directly through the record,
  // so they have to exist even if no handler asked for them.
  eh_pointer_reg(current_function);
  eh_filter_reg(current_function);
  assign_eh_filter_values();
  build_post_landing_pads();
  connect_post_landing_pads();
  build_landing_pads();
  // Must be set between building the pads and collecting the labels. It makes the table take pad
  // labels in place of handler labels, and it makes the reachability queries report the single pad
  // that the second flow pass needs for its edges.
  s->landing_pads_built = 1;
  collect_exception_handler_labels();
  insns = chain_first_insn();
  rebuild_jump_labels(insns);
  flow_graph_pass(insns, CLEANUP_PRE_LOOP);
}

// ---------------------------------------------------------------------
// Call-site ranges.  Before: the final pass's insns with their region
// notes.  After: consecutive insns with the same action and landing pad
// are bracketed by NOTE_INSN_EH_REGION_BEG / _END notes whose datum is the
// call-site number (the final pass writes them as LEHB / LEHE labels), and
// the function's call sites are recorded.  Without regions nothing
// happens: calls that can only throw to the caller need no table.

namespace {
// The number of the first call site of the current function. It grows by each written table, so
// the LEHB and LEHE labels of different functions in one assembly file do not collide.
int call_site_base;

int add_call_site_entry(rtx landing_pad, int action) {
  eh_status *s = eh();
  if (s->call_sites_used == s->call_sites_allocated) {
    s->call_sites_allocated = s->call_sites_allocated ? 2 * s->call_sites_allocated : 64;
    s->call_sites = static_cast<call_site_entry *>(
        xrealloc(s->call_sites, size_t(s->call_sites_allocated) * sizeof(call_site_entry)));
  }
  s->call_sites[s->call_sites_used] = {landing_pad, action};
  return call_site_base + s->call_sites_used++;
}
}  // namespace

void insert_call_site_region_notes() {
  eh_status *s = eh_if_any();
  if (!s || !s->region_count || !s->regions_by_number) return;
  std::free(s->action_record_data);
  s->action_record_data = virtual_array_create(64, 1, "action_record_data");
  action_records.clear();

  // -3 means that no range has been started. The values from -1 upward stand for a range with a
  // call site, and -2 for insns that must not throw, which are left out of the table on purpose.
  int last_action = -3;
  rtx last_pad = nullptr;
  rtx last_insn_of_range = nullptr;
  rtx first_no_action_insn = nullptr;  // a deferred -1 range
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    // For a filled sequence the first insn carries the region note, so it is judged in place of
    // the whole, while the range notes go around the sequence itself.
    rtx judged = insn_sequence_p(insn) ? rtx_vec_elt(insn_pattern(insn), 0, 0) : insn;
    int action;
    eh_region_record *region = nullptr;
    int number = region_note_number(judged);
    if (number != INT32_MIN) {
      // A number of zero or less says that the insn cannot throw. It neither ends nor extends a
      // range, so ranges on both sides with the same action and pad stay joined across it.
      if (number <= 0) continue;
      region = region_at(number);
      action = collect_one_action_chain(region);
    } else {
      if (code_of(judged) != CALL_INSN && !(flag_non_call_exceptions && may_trap_p(insn_pattern(judged)))) continue;
      action = -1;
    }
    if (action != -1) {
      current_function->needs_eh_table = 1;
    } else if (last_action == -3) {
      // A leading range that only throws to the caller gets its call site
      // once a table turns out to be needed.
      first_no_action_insn = insn;
      last_action = -1;
    }

    rtx pad = nullptr;
    // The innermost pad is the entry point. With an action below zero no code of this function is
    // entered, so the pad stays null.
    if (action >= 0)
      for (eh_region_record *r = region; r; r = r->outer_region)
        if (r->pad_label) {
          pad = r->pad_label;
          break;
        }

    if (action != last_action || pad != last_pad) {
      if (last_action >= -1) {
        // A change of action proves that a table is needed, so the leading range put off earlier
        // gets its call site now, ahead of the new one. Call sites therefore stay in the order of
        // the code.
        if (first_no_action_insn) {
          int n = add_call_site_entry(nullptr, 0);
          note_region(emit_note_before(NOTE_INSN_EH_REGION_BEG, first_no_action_insn)) = n;
          first_no_action_insn = nullptr;
        }
        // The range being closed is the one entered last, so its number is the newest. This must
        // come before the entry for the new range is added.
        note_region(emit_note_after(NOTE_INSN_EH_REGION_END, last_insn_of_range)) = call_site_base + s->call_sites_used - 1;
      }
      if (action >= -1) {
        int n = add_call_site_entry(pad, action > 0 ? action : 0);
        note_region(emit_note_before(NOTE_INSN_EH_REGION_BEG, insn)) = n;
      }
      last_action = action;
      last_pad = pad;
    }
    last_insn_of_range = insn;
  }
  // Closes the last range. If the leading range is still waiting, no other action was met: the
  // function has no table, and neither notes nor call sites are made.
  if (last_action >= -1 && !first_no_action_insn)
    note_region(emit_note_after(NOTE_INSN_EH_REGION_END, last_insn_of_range)) = call_site_base + s->call_sites_used - 1;
}

// ---------------------------------------------------------------------
// The function's exception table, written after its code when a call site
// needs one.  Labels are local ("*" suppresses the user-label prefix).

namespace {
const char *local_label(char *buffer, size_t size, const char *prefix, int number) {
  std::snprintf(buffer, size, "*%s%d", prefix, number);
  return buffer;
}
}  // namespace

// Writes the header, the call sites, the action records, the types and the specification lists, in
// that order. Earlier passes must have filled the arrays. Nothing is written when no call site
// asked for a table.
void output_function_lsda() {
  eh_status *s = eh_if_any();
  if (!s || !current_function->needs_eh_table) return;
  int n = function_label_number;
  const char *begin = identifier_text(current_function_begin_label);
  char a[48], b[48];

  target_hooks.exception_section();
  bool have_tt_data = used(s->ttype_data) > 0 || used(s->ehspec_data) > 0;
  // Position-independent code would need the indirect pc-relative format;
  // this target writes absolute pointers.
  int tt_format = have_tt_data ? 0x00 : 0xFF;
  int tt_format_size = have_tt_data ? size_of_encoded_value(tt_format) : 0;
  if (have_tt_data) output_align_directive(unsigned(tt_format_size) * 8);

  std::fprintf(asm_output, "LLSDA%d:\n", n);
  dw2_asm_output_data(1, 0xFF, "@LPStart format (%s)", eh_data_format_name(0xFF));
  dw2_asm_output_data(1, uint32_t(tt_format), "@TType format (%s)", eh_data_format_name(tt_format));
  if (have_tt_data) {
    dw2_asm_output_delta_uleb128(local_label(a, sizeof a, "LLSDATT", n), local_label(b, sizeof b, "LLSDATTD", n),
                                 "@TType base offset");
    std::fprintf(asm_output, "LLSDATTD%d:\n", n);
  }
  dw2_asm_output_data(1, 0x01, "call-site format (%s)", eh_data_format_name(0x01));
  dw2_asm_output_delta_uleb128(local_label(a, sizeof a, "LLSDACSE", n), local_label(b, sizeof b, "LLSDACSB", n),
                               "Call-site table length");
  std::fprintf(asm_output, "LLSDACSB%d:\n", n);
  for (int k = 0; k < s->call_sites_used; k++) {
    int m = call_site_base + k;
    const call_site_entry &cs = s->call_sites[k];
    // Call-site addresses are offsets from the start of the function. A landing pad of 0 therefore
    // means none, as no pad lies at the very start.
    dw2_asm_output_delta_uleb128(local_label(a, sizeof a, "LEHB", m), begin, "region %d start", k);
    dw2_asm_output_delta_uleb128(local_label(a, sizeof a, "LEHE", m), local_label(b, sizeof b, "LEHB", m), "length");
    if (cs.landing_pad)
      dw2_asm_output_delta_uleb128(local_label(a, sizeof a, "L", label_number(cs.landing_pad)), begin, "landing pad");
    else
      dw2_asm_output_data_uleb128(0, "landing pad");
    dw2_asm_output_data_uleb128(uint32_t(cs.action), "action");
  }
  // Runs after the loop, which still needs the old base to name this function's labels.
  call_site_base += s->call_sites_used;
  std::fprintf(asm_output, "LLSDACSE%d:\n", n);

  for (int i = 0; i < used(s->action_record_data); i++) {
    uint32_t byte = virtual_array_at<unsigned char>(s->action_record_data, i);
    if (i == 0)
      dw2_asm_output_data(1, byte, "Action record table");
    else
      dw2_asm_output_data(1, byte, nullptr);
  }

  if (have_tt_data) output_align_directive(unsigned(tt_format_size) * 8);
  // The types are written last to first because filters count backwards from the label behind the
  // table: filter 1 is the word just before LLSDATT, filter 2 the one before that. The
  // specification lists follow the label, where negative filters lead.
  for (int i = used(s->ttype_data) - 1; i >= 0; i--) {
    tree type = virtual_array_at<tree>(s->ttype_data, i);
    tree object = type ? lookup_runtime_type(type) : nullptr;
    // A null type, the mark of a catch-all, is written as a zero word. The word cannot be skipped,
    // as the positions of the others depend on it.
    if (!object) {
      dw2_asm_output_data(tt_format_size, 0, nullptr);
      continue;
    }
    rtx value = expand_expr(object, nullptr, VOID, MODIFIER_STATIC_INIT);
    dw2_asm_output_rtx_addr(tt_format_size, value, nullptr);
  }
  if (have_tt_data) std::fprintf(asm_output, "LLSDATT%d:\n", n);

  for (int i = 0; i < used(s->ehspec_data); i++) {
    uint32_t byte = virtual_array_at<unsigned char>(s->ehspec_data, i);
    if (i == 0)
      dw2_asm_output_data(1, byte, "Exception specification table");
    else
      dw2_asm_output_data(1, byte, nullptr);
  }

  switch_to_function_section(current_function_tree);
}

// ---------------------------------------------------------------------
// Integration: the regions of an inlined function's saved record become
// regions of the current function, numbered after its own.  Labels and
// the RESX insns are those the integrator made for the copy.

int copy_eh_regions_for_inlining(function_context *inlined, inline_copy_map *map) {
  eh_status *from = inlined->eh_part;
  int n = from ? from->region_count : 0;
  if (!n) return 0;
  eh_status *s = eh();
  int offset = s->region_count;
  auto *copies = static_cast<eh_region_record **>(xcalloc(size_t(n) + 1, sizeof(eh_region_record *)));
  auto copied_label = [map](rtx label) { return label ? label_map_lookup_or_create(map, label_number(label)) : nullptr; };
  auto translate = [copies, n](eh_region_record *r) { return r && r->number >= 1 && r->number <= n ? copies[r->number] : nullptr; };

  // The saved record's regions, each once, by its own number.
  std::vector<eh_region_record *> originals(size_t(n) + 1, nullptr);
  if (from->regions_by_number) {
    for (int i = 1; i <= n; i++)
      if (eh_region_record *r = from->regions_by_number[i]; r && r->number == i) originals[size_t(i)] = r;
  } else {
    walk_region_tree(from->outermost_regions, [&originals](eh_region_record *r) { originals[size_t(r->number)] = r; });
  }

  for (int i = 1; i <= n; i++) {
    eh_region_record *o = originals[size_t(i)];
    if (!o) continue;
    // Regions that were not given a final kind, and fixups, which attach_eh_regions_to_insns
    // should have resolved, cannot be copied.
    if (o->region_kind < ERK_CLEANUP || o->region_kind > ERK_THROW) except_abort(1396, "duplicate_eh_region_1");
    eh_region_record *c = new_region(o->region_kind);
    c->number = o->number + offset;
    switch (o->region_kind) {
      case ERK_TRY:
        c->continue_label = copied_label(o->continue_label);
        break;
      case ERK_CATCH:
        c->type_list = o->type_list;
        break;
      case ERK_ALLOWED:
        c->type_list = o->type_list;
        break;
      case ERK_THROW:
        c->thrown_type = o->thrown_type;
        break;
      default:
        break;
    }
    c->handler_label = copied_label(o->handler_label);
    if (o->resume_insn) {
      // The copied RESX must exist, because connect_post_landing_pads finds it through this field.
      // A copy without it would leave the insn in the code unresolved.
      c->resume_insn = inline_map_copied_insn(map, o->resume_insn);
      if (!c->resume_insn) except_abort(1440, "duplicate_eh_region_1");
    }
    copies[i] = c;
  }

  // The links, translated into the copies.
  for (int i = 1; i <= n; i++) {
    eh_region_record *o = originals[size_t(i)];
    if (!o) continue;
    eh_region_record *c = copies[i];
    c->outer_region = translate(o->outer_region);
    c->first_inner = translate(o->first_inner);
    c->next_sibling = translate(o->next_sibling);
    if (c->next_sibling) c->next_sibling->prev_sibling = c;
    if (o->region_kind == ERK_TRY) {
      c->first_catch = translate(o->first_catch);
      c->last_catch = translate(o->last_catch);
      c->prev_try = translate(o->prev_try);
    } else if (o->region_kind == ERK_CATCH) {
      c->next_catch = translate(o->next_catch);
      c->prev_catch = translate(o->prev_catch);
    }
    // Regions that were outermost in the inlined function now lie inside the region open at the
    // call, so an exception from the copied body goes on to the caller's handlers.
    if (!c->outer_region) c->outer_region = s->open_region;
  }

  // The copied outermost regions go at the end of the open region's inner
  // list (or of the outermost list).
  eh_region_record *first = translate(from->outermost_regions);
  if (first) {
    eh_region_record **head = s->open_region ? &s->open_region->first_inner : &s->outermost_regions;
    eh_region_record *last = *head;
    while (last && last->next_sibling) last = last->next_sibling;
    if (last)
      last->next_sibling = first;
    else
      *head = first;
    first->prev_sibling = last;
  }
  std::free(copies);
  // The count grows by all n numbers, including those of removed regions, which stay as gaps. This
  // keeps the offset the same for all regions and stops later regions from reusing a number.
  s->region_count += n;
  return offset;
}
