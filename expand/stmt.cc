// Statement expansion: the statement state of a function and its stack of
// open constructs; labels, gotos and their fixups; expression statements,
// statement expressions, conditionals and loops; returns, binding
// contours, automatic declarations and cleanups; switch statements; asm
// statements.

#include "expand/stmt.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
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
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/safe-ctype.h"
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

// ---------------------------------------------------------------------
// Records.

// A label emitted while a block was the innermost one that saved a stack
// level or received a cleanup.
struct block_label_entry {
  // New entries go in at the head, so the list runs from the latest label of the block back to the
  // earliest. emit_label_for_decl takes the entries from collected memory, and
  // close_innermost_contour walks them when the block ends.
  block_label_entry *next;
  tree label;
};

// A jump out of blocks whose target label was not emitted yet, or whose
// restoring code is still to be placed.
struct goto_fixup_record {
  // Settled records stay linked until a later pass of settle_goto_fixups meets them with a null
  // placeholder and unlinks them. They are not freed by hand, since they come from collected
  // memory.
  goto_fixup_record *next;
  rtx placeholder;         // restoring insns go after it; null once settled
  tree target_decl;        // the label of a user goto, or null
  tree context_block;      // the block that scopes the fixup's insns
  rtx target_label;
  // The value of stmt_status::blocks_begun when the jump was made. A block with a greater
  // start_number began after the jump and so cannot contain it. For a jump made at count 3, the
  // blocks numbered 1 to 3 are candidates and block 4 is passed over.
  int blocks_begun_at_jump;
  // Null until a block that the jump leaves closes with a saved level. Blocks close from the
  // inside out and a later one overwrites the field, so the level finally restored is that of the
  // outermost such block.
  rtx stack_level;
  // One element per block level, innermost first, whose value is the chain of cleanups that block
  // had when the jump was made. As blocks close, settle_goto_fixups expands their elements and
  // takes them off, so what is left belongs to blocks still open.
  tree cleanup_lists;
};

// The state of one binding contour, filled in by expand_start_bindings_and_block and consumed by
// close_innermost_contour. The record is linked twice: in the stack of blocks from its start, and
// in stack_level_blocks only once it saves a stack level or receives an unconditional cleanup.
struct block_part {
  // Serial number from blocks_begun, which is not lowered when blocks close, so a number is not
  // reused within a function. It is compared with the count stored in a goto fixup to tell whether
  // the block was already open at the jump.
  int start_number;
  // Null as long as the block has allocated nothing of variable size. Once set, leaving the block,
  // by falling out or by a jump, has to restore the stack pointer from it.
  rtx saved_stack_level;
  rtx first_note;
  // What stack_level_blocks held when this block began. Closing the block puts it back whether or
  // not the block ever joined that list, so a block that joined late is removed just as well.
  nesting_record *outer_stack_block;
  tree cleanups;
  // The cleanup chains of the enclosing blocks as they stood when this block began, in the same
  // list-of-lists form as a fixup's cleanup_lists. The address of this list also serves as a key:
  // settle_goto_fixups finds the block's element in a fixup as the one whose chain is this very
  // list.
  tree outer_cleanup_lists;
  block_label_entry *labels;
  int call_count;
  int temp_slot_level_for_targets;
  // Nonzero while the code being expanded might be skipped at run time, as in an arm of a
  // conditional or the body of a switch. Cleanups registered then are guarded by a run-time flag.
  // Calls of defer_cleanups and undefer_cleanups must balance within the block.
  int deferral_depth;
  // The insn after which the clearing of a conditional cleanup's flag is placed. It has to lie
  // ahead of the conditional code, so that the flag is defined on the paths that skip the
  // registration too.
  rtx cleanup_insertion_point;
  tree *cleanup_link;
  int labels_at_start;     // user labels emitted in the function when it began
  bool ends_with_outer;    // opened by a variable-size declaration; closes with its block
};

// Labels of one if statement. A null false_label means that the label has already been placed by
// an else arm, and a null end_label that no jump to the end has been needed so far.
// end_conditional emits whichever of the two is still there.
struct conditional_part {
  rtx end_label;
  rtx false_label;
};

// Labels of one loop. continue_label equals start_label in a plain loop and end_label in a null
// loop, and is a label of its own when the loop has code between its body and the jump back.
// expand_end_loop relies on that equality to decide where the continue note goes.
struct loop_part {
  rtx start_label;
  rtx end_label;
  rtx alternate_end_label;
  rtx continue_label;
};

struct case_node;  // one case value or range of a switch
void mark_case_nodes(case_node *n);

// State of one switch. The case nodes come from the heap and not from collected memory, so
// expand_end_case_type has to free them. A dummy switch has these fields zeroed, and its null
// dispatch_point makes the label functions refuse it.
struct switch_part {
  rtx dispatch_point;
  case_node *case_tree;
  tree default_label;
  tree index_expr;
  tree nominal_type;
  const char *statement_name;
  // The value force_line_numbers returned when the switch began. check_code_before_first_case
  // hands it back once and then stores -1, which keeps the state from being restored twice.
  int line_number_state;
};

// One open construct of any kind. It sits on two stacks at once: outer_same links constructs of
// its own kind and outer_any links the constructs of all kinds in order of nesting. The union
// member in use is not stored, so code that walks outer_any may touch just the fields outside the
// union.
struct nesting_record {
  nesting_record *outer_any;
  nesting_record *outer_same;
  // Nesting level counted over all kinds of construct, 1 for the outermost. Comparing two depths
  // tells which of two open constructs is inside the other, which is how case_label_refusal finds
  // a block opened inside the switch.
  int depth;
  // Where exit_innermost_construct jumps for this construct. Null makes the construct transparent,
  // and the search goes on outward.
  rtx break_label;
  union {
    block_part block;
    conditional_part cond;
    loop_part loop;
    switch_part sw;
  } u;
};

// Statement state of the function being expanded. The stacks overlap: a record is reachable from
// all_constructs and from the stack of its kind, and a block perhaps from stack_level_blocks as
// well, so records must be removed through pop_nesting_to, which keeps them consistent.
struct stmt_status {
  nesting_record *blocks;
  // The innermost block that has something to undo on exit. Labels are recorded on this block
  // rather than on the innermost one, because blocks without a saved level or cleanup put no limit
  // on jumps.
  nesting_record *stack_level_blocks;
  nesting_record *conditionals;
  nesting_record *loops;
  nesting_record *switches;
  nesting_record *all_constructs;
  int construct_depth;
  int blocks_begun;
  // Null means that there is no last value, whatever last_value_rtx still holds. Statements that
  // yield no value clear the type alone, so readers must test it before using the rtx.
  tree last_value_type;
  rtx last_value_rtx;
  // How many statement expressions are open. While it is nonzero, expression statements expanded
  // with want_value of -1 compute and record their value, since one of them may turn out to be the
  // last.
  int value_keeping_depth;
  const char *line_file;
  int line_number;
  goto_fixup_record *pending_gotos;
  int user_labels_emitted;
};

// While nonzero, registering a cleanup opens an exception region, which expand_cleanup_list closes
// when the block ends. Switching it between those two points would leave regions unbalanced.
int eh_for_cleanups;

namespace {

// Holds the nesting records. Freeing an obstack object also frees everything allocated after it,
// which fits here because records are popped in the reverse order of their allocation.
obstack stmt_obstack;

// status tolerates the absence of a function or of its statement state and returns null, for
// queries that may come from outside expansion. st dereferences both without a test and is for
// code that runs within a function.
stmt_status *status() { return current_function ? current_function->stmt_part : nullptr; }
stmt_status &st() { return *current_function->stmt_part; }

// Pushes a record of one kind on its kind stack and on the stack of all
// constructs.
nesting_record *push_nesting(nesting_record *&kind_stack) {
  // Because kind_stack is a reference to a field of the state, assigning to it moves that stack's
  // head. The record is zeroed, so labels, cleanups and case trees start as null whichever union
  // member is used. With two constructs open the new record gets depth 3, and popping it sets the
  // count back to 2.
  stmt_status &s = st();
  auto *r = static_cast<nesting_record *>(obstack_alloc(&stmt_obstack, sizeof(nesting_record)));
  std::memset(r, 0, sizeof *r);
  r->outer_same = kind_stack;
  r->outer_any = s.all_constructs;
  r->depth = ++s.construct_depth;
  kind_stack = r;
  s.all_constructs = r;
  return r;
}

// Pops every construct down to and including target; the kind stacks
// let go of each record by identity, so an inner construct left open is
// closed with its outer one.
void pop_nesting_to(nesting_record *target) {
  // The target has to be on the stack of all constructs, since the loop has no other end. A record
  // is compared with the head of all five kind stacks instead of being asked for its kind, which
  // also covers a block that is on two of them.
  stmt_status &s = st();
  nesting_record *r;
  do {
    r = s.all_constructs;
    if (s.loops == r) s.loops = r->outer_same;
    if (s.conditionals == r) s.conditionals = r->outer_same;
    if (s.blocks == r) s.blocks = r->outer_same;
    if (s.stack_level_blocks == r) s.stack_level_blocks = r->outer_same;
    if (s.switches == r) s.switches = r->outer_same;
    s.construct_depth = r->depth - 1;
    s.all_constructs = r->outer_any;
    // The fields of r are read before this point; afterwards the record is gone and just its
    // address is used, for the loop test.
    obstack_free(&stmt_obstack, r);
  } while (r != target);
}

bool is_constant_rtx(rtx x) { return constant_p(x); }

rtx last_insn() { return chain_last_insn(); }

// The pending stack adjustment is dropped when it need not be emitted,
// then flushed.
void drop_and_flush_pending_stack_adjust() {
  drop_pending_stack_adjust();
  flush_pending_stack_adjust();
}

// A jump to the exit label of a function whose type returns with the
// stack pointer lowered restores nothing.
bool returns_with_depressed_stack(rtx label) {
  if (!current_function || label != current_function->exit_label) return false;
  tree decl = current_function->function_tree;
  return decl && decl->type && decl->type->code == FUNCTION_TYPE && as_type(decl->type)->no_force_blk_flag;
}

void emit_restore_at_level_0(rtx level, rtx label, rtx after) {
  if (!returns_with_depressed_stack(label)) restore_stack_level(0, level, after);
}

}  // namespace

// ---------------------------------------------------------------------
// The statement state and the nesting stack.

void init_stmt_obstack() { obstack_init(&stmt_obstack); }

// Zeroed memory gives empty stacks, no last value and no pending gotos. It is plain heap memory,
// which the collector does not scan by itself: gc_mark_stmt_status reports what it refers to, and
// free_stmt_status releases it.
void allocate_stmt_status() {
  auto *s = static_cast<stmt_status *>(xcalloc(1, sizeof(stmt_status)));
  current_function->stmt_part = s;
}

void free_stmt_status(function_context *function) {
  if (!function || !function->stmt_part) return;
  std::free(function->stmt_part);
  function->stmt_part = nullptr;
}

// Marks what the statement state keeps alive. The state and the nesting records lie outside
// collected memory, so what is marked is what they point to, kind by kind, because only the kind
// stack tells which union member a record uses. A new field that refers to a tree or an rtx has to
// be added here.
void gc_mark_stmt_status(stmt_status *s) {
  if (!s) return;
  for (nesting_record *b = s->blocks; b; b = b->outer_same) {
    gc_mark_rtx_node(b->break_label);
    gc_mark_rtx_node(b->u.block.saved_stack_level);
    gc_mark_rtx_node(b->u.block.first_note);
    gc_mark_rtx_node(b->u.block.cleanup_insertion_point);
    gc_mark_tree(b->u.block.cleanups);
    gc_mark_tree(b->u.block.outer_cleanup_lists);
    for (block_label_entry *e = b->u.block.labels; e; e = e->next) {
      // The entries are themselves collected objects, unlike the nesting records, so their own
      // mark bit is set in addition to marking the label. The same holds for the goto fixups
      // below.
      gc_set_mark_bit(e);
      gc_mark_tree(e->label);
    }
  }
  for (nesting_record *c = s->conditionals; c; c = c->outer_same) {
    gc_mark_rtx_node(c->break_label);
    gc_mark_rtx_node(c->u.cond.end_label);
    gc_mark_rtx_node(c->u.cond.false_label);
  }
  for (nesting_record *l = s->loops; l; l = l->outer_same) {
    gc_mark_rtx_node(l->break_label);
    gc_mark_rtx_node(l->u.loop.start_label);
    gc_mark_rtx_node(l->u.loop.end_label);
    gc_mark_rtx_node(l->u.loop.alternate_end_label);
    gc_mark_rtx_node(l->u.loop.continue_label);
  }
  for (nesting_record *w = s->switches; w; w = w->outer_same) {
    gc_mark_rtx_node(w->break_label);
    gc_mark_rtx_node(w->u.sw.dispatch_point);
    gc_mark_tree(w->u.sw.index_expr);
    gc_mark_tree(w->u.sw.nominal_type);
    gc_mark_tree(w->u.sw.default_label);
    mark_case_nodes(w->u.sw.case_tree);
  }
  gc_mark_tree(s->last_value_type);
  // A stale rtx can remain after the type was cleared. It is not marked then, which is sound just
  // as long as nobody reads it without testing the type first.
  if (s->last_value_type) gc_mark_rtx_node(s->last_value_rtx);
  for (goto_fixup_record *f = s->pending_gotos; f; f = f->next) {
    gc_set_mark_bit(f);
    gc_mark_rtx_node(f->placeholder);
    gc_mark_rtx_node(f->target_label);
    gc_mark_rtx_node(f->stack_level);
    gc_mark_tree(f->target_decl);
    gc_mark_tree(f->context_block);
    gc_mark_tree(f->cleanup_lists);
  }
}

void record_stmt_file_and_line(const char *file, int line) {
  stmt_status *s = status();
  if (!s) return;
  s->line_file = file;
  s->line_number = line;
}

// Without optimisation, adds a nop when the chain ends in a label, or ends in a note and holds no
// real insn so far. In the second case the scan runs back over labels and notes to the start of
// the chain and gives up the nop at the first insn, jump or call it finds.
void emit_nop_after_label() {
  if (opt_level > 0) return;
  rtx last = last_insn();
  if (!last) return;
  bool needed = code_of(last) == CODE_LABEL;
  if (!needed && code_of(last) == NOTE) {
    needed = true;
    for (rtx insn = insn_prev(last); insn; insn = insn_prev(insn))
      if (code_of(insn) == INSN || code_of(insn) == JUMP_INSN || code_of(insn) == CALL_INSN) {
        needed = false;
        break;
      }
  }
  if (needed) emit_insn(gen_nop());
}

int in_control_construct_p() {
  stmt_status *s = status();
  return s && (s->conditionals || s->loops || s->switches);
}

int no_loop_open_p() {
  stmt_status *s = status();
  return !s || !s->loops;
}

nesting_record *innermost_block_record() {
  stmt_status *s = status();
  return s ? s->blocks : nullptr;
}

void enable_eh_for_cleanups() { eh_for_cleanups = 1; }

// ---------------------------------------------------------------------
// Labels, gotos and fixups.

namespace {

// Flags of a label declaration: a block that saved a stack level ended
// around it (or jumps into it are forbidden), and the error about a goto
// before its contour was given.
bool label_too_late_p(tree label) { return as_decl(label)->bit_field_flag; }
// Set when a contour that jumps may not enter is closed. From then on a backward goto from outside
// is an error in expand_goto_internal, and a nonlocal goto to the label gets a handler that traps.
void set_label_too_late(tree label) { as_decl(label)->bit_field_flag = 1; }
bool label_error_issued_p(tree label) { return as_decl(label)->regdecl_flag; }
void set_label_error_issued(tree label) { as_decl(label)->regdecl_flag = 1; }

const char *label_decl_name(tree label) {
  return decl_name(label) ? identifier_text(decl_name(label)) : "";
}

// Whether a label already stands in the insn chain.
bool label_emitted_p(rtx label) { return insn_prev(label) != nullptr; }

// Makes a goto fixup for a jump to label that leaves blocks needing
// cleanups or a stack restore; see the comments at the steps.
int record_goto_fixup(tree decl, rtx label, rtx before) {
  // Returns 0 when no open block has to be considered for this jump; expand_goto_internal then
  // marks a user's label, so that a contour closing round it later can report the jump. A result
  // of 1 means that a fixup was made or that the search ended at a block that the jump does not
  // leave.
  stmt_status &s = st();
  // The construct in whose scope the label will be emitted.
  nesting_record *construct = nullptr;
  // Compiler-made labels are recognised by identity, and just against the innermost conditional
  // and the innermost loop. For other labels construct stays null, and the blocks of the whole
  // function are candidates for being left.
  if (s.conditionals &&
      (label == s.conditionals->u.cond.end_label || label == s.conditionals->u.cond.false_label))
    construct = s.conditionals;
  else if (s.loops && (label == s.loops->u.loop.start_label || label == s.loops->u.loop.end_label ||
                       label == s.loops->u.loop.continue_label))
    construct = s.loops;

  // The search for a block to undo stops at this block: it is the first one that the jump stays
  // inside. Null means there is no such limit.
  nesting_record *end_block = nullptr;
  if (construct) {
    // The construct lies inside the innermost block: the jump leaves no
    // block.  (A break or continue from a block in a loop's body leaves
    // that block and goes on below.)
    for (nesting_record *r = construct; r; r = r->outer_any)
      if (r == s.blocks) return 0;
    // The innermost block outside the construct.
    end_block = s.blocks ? s.blocks->outer_same : nullptr;
    // Moves end_block out past the blocks that also lie inside the construct. Take a loop in block
    // A whose body is block B with block C inside, and a break in C: end_block starts as B, the
    // walk C, B, loop meets B and moves it to A, so both C and B count as left.
    for (nesting_record *r = s.blocks; r && r != construct; r = r->outer_any)
      if (r == end_block) end_block = end_block->outer_same;
  }

  // Looks from the inside out for the first block with a stack level to restore or cleanups to
  // run. Blocks without either need no fixup, even though the jump leaves them.
  nesting_record *block = s.blocks;
  for (; block && block != end_block; block = block->outer_same)
    if (block->u.block.saved_stack_level || block->u.block.cleanups) break;
  if (!block || block == end_block) return block ? 1 : 0;

  // With a given insn the fixup goes into earlier code, where an adjustment emitted now at the end
  // of the chain would not belong, so it is flushed just when the fixup goes at the end.
  if (!before) flush_pending_stack_adjust();
  auto *fixup = static_cast<goto_fixup_record *>(gc_alloc_cleared(sizeof(goto_fixup_record)));
  fixup->target_decl = decl;
  fixup->target_label = label;
  // The insns that settle the jump later get a lexical block of their own, marked used at once.
  // Depending on where the function's block tree came from, it is linked in as a sibling right
  // behind the outermost block or handed to scope_insert_block.
  tree context = make_node(BLOCK);
  context->used_flag = 1;
  bool from_front_end = current_function->block_tree_from_front_end;
  if (from_front_end) {
    tree outermost = decl_initial(current_function->function_tree);
    context->chain = outermost->chain;
    outermost->chain = context;
  } else {
    scope_insert_block(context);
  }
  // Three notes are laid down now: the begin and end of the context block, with a deleted note
  // between them. Whatever is later inserted after the placeholder thus lands inside the range of
  // that block, ahead of the jump that the caller emits next.
  push_insn_sequence();
  rtx begin = emit_note(nullptr, NOTE_INSN_BLOCK_BEG);
  fixup->placeholder = emit_note(nullptr, NOTE_INSN_DELETED);
  rtx end = emit_note(nullptr, NOTE_INSN_BLOCK_END);
  if (from_front_end) note_block(begin) = note_block(end) = context;
  rtx first = chain_first_insn();
  pop_insn_sequence();
  // In spite of its name, before is the insn that the notes follow. Returns pass the last insn
  // from ahead of the loading of the return value, so that cleanups will run before the value is
  // moved to its final place.
  emit_insns_after(first, before ? before : last_insn());
  fixup->context_block = context;
  fixup->blocks_begun_at_jump = s.blocks_begun;
  fixup->stack_level = nullptr;
  // The chain is captured as it stands at the jump. Cleanups are pushed at the front of the
  // block's chain, so one registered after the jump is not part of the captured chain and is not
  // run for it.
  if (block->u.block.cleanups || block->u.block.outer_cleanup_lists)
    fixup->cleanup_lists = tree_list_cons(nullptr, block->u.block.cleanups, block->u.block.outer_cleanup_lists);
  fixup->next = s.pending_gotos;
  s.pending_gotos = fixup;
  return 1;
}

// The cleanups of the elements of a fixup's cleanup lists that still
// need to run, expanded as a jump out.
void expand_fixup_cleanups(tree lists) {
  for (tree list = lists; list; list = list->chain)
    if (list->addressable_flag && list_value(list)) {
      expand_cleanup_list(list_value(list), nullptr, 1, 1);
      flush_pending_stack_adjust();
    }
}

}  // namespace

// Creates the code label on first use, so a forward goto and the later definition get the same
// rtx. Asking for the label does not place it: it has no predecessor in the chain until
// emit_label_for_decl emits it, and label_emitted_p depends on that.
rtx label_rtx(tree label) {
  if (label->code != LABEL_DECL) report_internal_abort("stmt.c", 290, "label_rtx");
  if (!decl_rtl(label)) decl_rtl(label) = new_code_label();
  return decl_rtl(label);
}

// The pending adjustment is flushed first because code after the jump is not reached. The barrier
// records this in the insn chain; closing a contour and the switch dispatch look for a barrier at
// the end to see that control cannot fall through.
void emit_jump_to_label(rtx label) {
  flush_pending_stack_adjust();
  emit_jump_insn(gen_jump(label));
  emit_barrier();
}

void expand_computed_jump(tree address) {
  rtx x = expand_expr(address, nullptr, VOID, MODIFIER_NORMAL);
  // Queued increments and the stack adjustment have to come out ahead of the jump, since nothing
  // emitted after it runs on this path.
  flush_increment_queue();
  flush_pending_stack_adjust();
  emit_computed_jump(x);
  current_function->uses_computed_goto = 1;
}

void emit_label_for_decl(tree label) {
  rtx code_label = label_rtx(label);
  flush_pending_stack_adjust();
  emit_label(code_label);
  if (decl_name(label)) label_name(code_label) = identifier_text(decl_name(label));
  stmt_status *s = status();
  // expand_decl compares this count with the one noted when the block began. A difference tells it
  // that a user label stands in the block ahead of a variable-size declaration.
  if (s) s->user_labels_emitted++;
  // With no block needing restoration open, jumps to the label skip nothing and no entry is made.
  // Otherwise the entry lets the closing of that block mark the label as too late to jump to.
  if (s && s->stack_level_blocks) {
    auto *entry = static_cast<block_label_entry *>(gc_alloc_cleared(sizeof(block_label_entry)));
    entry->label = label;
    entry->next = s->stack_level_blocks->u.block.labels;
    s->stack_level_blocks->u.block.labels = entry;
  }
}

// Gives the label a frame slot for the address of its handler, which nested functions read. The
// label list and the slot list are pushed in step and walked in parallel elsewhere, so an entry
// must not be added to one without the other.
void register_nonlocal_label(tree label) {
  function_context *f = current_function;
  rtx slot = allocate_frame_slot(SI, 4, 0);
  f->labels_for_nested_gotos = tree_list_cons(nullptr, label, f->labels_for_nested_gotos);
  set_in_struct_flag(label_rtx(label));
  // The stack level for nested gotos is saved once, with the first label that gets a slot, at the
  // insn ahead of self_call_reentry. This test has to come before the slot is added to the list on
  // the next line.
  if (!f->nested_goto_handler_slots)
    emit_stack_save(2, &f->nested_goto_stack_level, insn_prev(f->self_call_reentry));
  f->nested_goto_handler_slots = gen_rtx_fmt_ee(EXPR_LIST, VOID, slot, f->nested_goto_handler_slots);
}

// A goto within the function goes through expand_goto_internal. A goto to a containing function
// instead loads that function's frame pointer and stack level and jumps to the handler address
// stored in the label's slot; the receivers emitted when the outer block closes finish the job.
void expand_goto_to_label(tree label) {
  tree context = decl_context(label);
  if (!context || context == current_function_tree) {
    expand_goto_internal(label, label_rtx(label), nullptr);
    return;
  }

  // A goto to a label of a containing function.
  function_context *outer = find_function_data(context);
  rtx slot = nullptr;
  // Label and slot are found by walking the outer function's two lists side by side: the position
  // of the label in the first gives the slot in the second.
  tree labels = outer->labels_for_nested_gotos;
  rtx slots = outer->nested_goto_handler_slots;
  for (; labels && slots; labels = labels->chain, slots = rtx_op(slots, 1))
    if (list_value(labels) == label) {
      slot = rtx_op(slots, 0);
      break;
    }
  outer->receives_nested_goto = 1;
  current_function->makes_nested_goto = 1;
  // The label is reached through the handler address of its slot.
  label_rtx(label);

  // Slot addresses are written relative to the frame of the containing function. Replacing the
  // virtual frame register by the static chain makes them valid here. The expressions are copied
  // first, because the originals still belong to the outer function.
  rtx chain = copy_into_new_reg(lookup_static_chain(label));
  rtx handler = copy_into_new_reg(replace_rtx(copy_rtx(slot), virtual_stack_vars_reg, chain));
  rtx level = nullptr;
  if (outer->nested_goto_stack_level)
    level = replace_rtx(copy_rtx(outer->nested_goto_stack_level), virtual_stack_vars_reg, chain);
  // The handler address is already in a register of its own at this point. It has to be fetched
  // before the frame pointer and the stack pointer are changed, since the jump comes after both.
  emit_move_insn(hard_frame_pointer_reg, chain);
  restore_stack_level(2, level, nullptr);
  // The frame pointer and stack pointer set above are read by the code at the handler, which is
  // outside this function. The USE insns state that their values matter, so that setting them is
  // not taken for dead code.
  emit_insn(gen_rtx_fmt_e(USE, VOID, hard_frame_pointer_reg));
  emit_insn(gen_rtx_fmt_e(USE, VOID, stack_pointer_reg));
  emit_computed_jump(handler);
  // Finds the jump just emitted, skipping the barrier and notes behind it, and attaches the
  // nonlocal goto note. Stopping at a call keeps the search from marking an older jump.
  for (rtx insn = last_insn(); insn; insn = insn_prev(insn)) {
    if (code_of(insn) == JUMP_INSN) {
      insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_NON_LOCAL_GOTO), const_int_0, insn_reg_notes(insn));
      break;
    }
    if (code_of(insn) == CALL_INSN) break;
  }
}

// Jumps to a label, undoing on the way what the blocks being left have set up. If the label
// already stands in the chain, the blocks to leave are known and their cleanups are expanded here;
// otherwise record_goto_fixup leaves a place to be filled in later. The result is the jump insn.
rtx expand_goto_internal(tree decl, rtx label, rtx before) {
  if (code_of(label) != CODE_LABEL) report_internal_abort("stmt.c", 360, "expand_goto_internal");
  if (label_emitted_p(label)) {
    rtx stack_level = nullptr;
    for (nesting_record *block = st().blocks; block; block = block->outer_same) {
      // Insn uids grow as insns are emitted, so a block whose first note is older than the label
      // was open when the label was placed, and the jump stays in it. With the label at uid 50, a
      // block begun at 70 is left and one begun at 30 ends the walk.
      if (insn_uid(block->u.block.first_note) < insn_uid(label)) break;
      // Overwritten on the way out, so one restore to the level of the outermost block left is
      // enough. It is emitted after the cleanups of the blocks, which may still refer to objects
      // in the space it gives up.
      if (block->u.block.saved_stack_level) stack_level = block->u.block.saved_stack_level;
      expand_cleanup_list(block->u.block.cleanups, nullptr, 1, 1);
      flush_pending_stack_adjust();
    }
    if (stack_level) {
      drop_and_flush_pending_stack_adjust();
      emit_restore_at_level_0(stack_level, label, nullptr);
    }
    if (decl && label_too_late_p(decl))
      diag_error("jump to `%s' invalidly jumps into binding contour", label_decl_name(decl));
  } else if (!record_goto_fixup(decl, label, before) && decl) {
    // No record remembers this jump, so the label carries the mark instead. If the label is then
    // placed in a contour that saved a stack level or forbids entry, close_innermost_contour
    // reports it.
    decl->addressable_flag = 1;
  }
  emit_jump_to_label(label);
  // The jump is followed by a barrier, and perhaps by notes, hence the search backward instead of
  // taking the last insn.
  for (rtx insn = last_insn(); insn; insn = insn_prev(insn))
    if (code_of(insn) == JUMP_INSN) return insn;
  return nullptr;
}

// Runs when a contour closes and at the end of the function. The first pass completes the jumps
// whose label has been placed; the second, which needs a block, adds this block's cleanups and
// stack level to jumps whose label is still to come. The block must still be open, with its first
// note passed as first_insn.
void settle_goto_fixups(nesting_record *block, rtx stack_level, tree cleanups, rtx first_insn, int dont_jump_in) {
  stmt_status &s = st();
  goto_fixup_record *previous = nullptr;
  for (goto_fixup_record *f = s.pending_gotos; f; f = f->next) {
    // A null placeholder was left by an earlier pass that settled this jump. Unlinking keeps
    // previous unchanged, so that several settled records in a row are all taken out.
    if (!f->placeholder) {
      if (previous) previous->next = f->next;
      else s.pending_gotos = f->next;
      continue;
    }
    previous = f;
    if (!label_emitted_p(f->target_label)) continue;
    tree decl = f->target_decl;
    // The uids tell whether the jump enters the contour from before it: with the jump at 10, the
    // first insn of the block at 20 and the label at 30, the goto skipped the block's set-up. The
    // flag on the label limits the message to one per label.
    if (decl && (stack_level || cleanups || dont_jump_in) && insn_uid(first_insn) > insn_uid(f->placeholder) &&
        insn_uid(first_insn) < insn_uid(f->target_label) && !label_error_issued_p(decl)) {
      diag_error_for_decl(decl, "label `%s' used before containing binding contour");
      set_label_error_issued(decl);
    }
    // The insns are built in a sequence of their own, within the lexical block kept for this jump,
    // and then spliced in after the placeholder, which stands ahead of the jump.
    push_insn_sequence();
    enter_scope_level(0);
    scope_set_block(f->context_block);
    expand_fixup_cleanups(f->cleanup_lists);
    // The restore follows the cleanups, because a cleanup may use an object of variable size whose
    // space the restore releases.
    if (f->stack_level) emit_restore_at_level_0(f->stack_level, f->target_label, nullptr);
    leave_scope_level(1, 0, 0);
    rtx first = chain_first_insn();
    pop_insn_sequence();
    emit_insns_after(first, f->placeholder);
    f->placeholder = nullptr;
  }

  // At the end of the function there is no block left to account for, and the first pass was all
  // that was needed.
  if (!block) return;
  for (goto_fixup_record *f = s.pending_gotos; f; f = f->next) {
    if (!f->placeholder || label_emitted_p(f->target_label)) continue;
    // The block began after the jump was made, so it cannot be one that the jump leaves.
    if (block->u.block.start_number > f->blocks_begun_at_jump) continue;
    tree previous_list = nullptr;
    for (tree list = f->cleanup_lists; list; list = list->chain) {
      // The element of this block is the one linked directly to the block's own
      // outer_cleanup_lists; the comparison is by address, not by contents. Elements ahead of it
      // belong to other levels and are stepped over.
      if (list->chain != block->u.block.outer_cleanup_lists) {
        previous_list = list;
        continue;
      }
      push_insn_sequence();
      enter_scope_level(0);
      scope_set_block(f->context_block);
      if (list_value(list)) {
        expand_cleanup_list(list_value(list), nullptr, 1, 1);
        flush_pending_stack_adjust();
      }
      leave_scope_level(1, 0, 0);
      rtx first = chain_first_insn();
      rtx last = chain_last_insn();
      pop_insn_sequence();
      // The placeholder moves to the last insn inserted. Cleanups of the next enclosing block,
      // added when that block closes, then come after those of this one, which keeps the order
      // from the inside out.
      if (first) {
        emit_insns_after(first, f->placeholder);
        f->placeholder = last;
      }
      // The element is dropped once its cleanups are expanded, so the first pass does not run them
      // again when the label is finally placed.
      if (previous_list) previous_list->chain = list->chain;
      else f->cleanup_lists = list->chain;
      break;
    }
    if (stack_level) f->stack_level = stack_level;
  }
}

void settle_goto_fixups_at_function_end(rtx first_insn) {
  settle_goto_fixups(nullptr, nullptr, nullptr, first_insn, 0);
}

// Emits the code where gotos from nested functions arrive. For a label that may still be jumped
// to, a handler reestablishes the frame and continues with an ordinary local goto, which runs the
// cleanups of the open blocks. Labels that are too late share one receiver that traps.
void emit_nonlocal_goto_receivers(nesting_record *block) {
  function_context *f = current_function;
  rtx after_label = new_code_label();
  if (block->outer_same) {
    // An inner block saves the outer handler addresses and restores them.
    for (rtx slots = f->nested_goto_handler_slots; slots; slots = rtx_op(slots, 1)) {
      rtx slot = rtx_op(slots, 0);
      rtx saved = gen_reg_rtx(SI);
      // This restore is emitted here, at the end of the block, while the matching save built below
      // goes ahead of the block's first note. In between the slots may hold the handlers of the
      // inner block.
      emit_move_insn(slot, saved);
      push_insn_sequence();
      emit_move_insn(saved, slot);
      rtx first = chain_first_insn();
      pop_insn_sequence();
      emit_insns_before(first, block->u.block.first_note);
    }
  }
  // Ordinary control must not run into the receivers, so it jumps over them. They are entered
  // through the handler addresses in the slots.
  emit_jump_to_label(after_label);
  // The handlers of inner blocks closed before and the setjmp receivers
  // stay reachable.
  rtx handlers = f->nested_goto_handler_labels;
  bool any_too_late = false;
  tree labels = f->labels_for_nested_gotos;
  rtx slots = f->nested_goto_handler_slots;
  for (; labels && slots; labels = labels->chain, slots = rtx_op(slots, 1)) {
    tree label = list_value(labels);
    if (label_too_late_p(label)) {
      any_too_late = true;
      continue;
    }
    rtx handler = emit_nonlocal_handler_label(rtx_op(slots, 0), block->u.block.first_note);
    handlers = gen_rtx_fmt_ee(EXPR_LIST, VOID, handler, handlers);
    emit_nonlocal_goto_receiver();
    expand_goto_to_label(label);
  }
  // The handler labels of the too-late labels are emitted one after another with no code in
  // between, so they all run into the single receiver and trap below.
  if (any_too_late) {
    labels = f->labels_for_nested_gotos;
    slots = f->nested_goto_handler_slots;
    for (; labels && slots; labels = labels->chain, slots = rtx_op(slots, 1))
      if (label_too_late_p(list_value(labels))) {
        rtx handler = emit_nonlocal_handler_label(rtx_op(slots, 0), block->u.block.first_note);
        handlers = gen_rtx_fmt_ee(EXPR_LIST, VOID, handler, handlers);
      }
    emit_nonlocal_goto_receiver();
    emit_insn(gen_trap());
  }
  f->nested_goto_handler_labels = handlers;
  emit_label(after_label);
}

// The new handler's address is stored in the slot by code placed ahead of before, the start of the
// block, while the label itself is emitted at the current end of the chain. The slot is therefore
// valid for the whole extent of the block.
rtx emit_nonlocal_handler_label(rtx slot, rtx before) {
  rtx handler = new_code_label();
  set_in_struct_flag(handler);
  push_insn_sequence();
  emit_move_insn(slot, gen_rtx_fmt_u00(LABEL_REF, SI, handler));
  rtx first = chain_first_insn();
  pop_insn_sequence();
  emit_insns_before(first, before);
  emit_label(handler);
  return handler;
}

void emit_nonlocal_goto_receiver() {
  emit_move_insn(virtual_stack_vars_reg, hard_frame_pointer_reg);
  // The argument pointer is fixed, but the elimination table reaches the
  // hard frame pointer from it, so it needs no restoring here.
}

int last_insn_falls_through_p() {
  rtx insn = last_insn();
  while (insn && code_of(insn) == NOTE) insn = insn_prev(insn);
  return insn && code_of(insn) != BARRIER;
}

// ---------------------------------------------------------------------
// Expression statements and statement expressions.

void expand_expression_statement(tree exp, int want_value, int maybe_last) {
  stmt_status &s = st();
  // A want_value of -1 leaves the decision to the context: the value is kept when a statement
  // expression is open, as this could be its last statement.
  if (want_value == -1) want_value = s.value_keeping_depth != 0;

  // Warnings are skipped for a statement that may supply the value of a statement expression,
  // because its value is then used after all. An erroneous expression has been reported already.
  if (!want_value && (!s.value_keeping_depth || !maybe_last) && exp != error_mark_tree) {
    if (!exp->side_effects_flag) {
      if ((extra_warnings || warn_unused_value_flag) &&
          !(exp->code == CONVERT_EXPR && exp->type && exp->type->code == VOID_TYPE))
        diag_warning_at_line(s.line_file, s.line_number, "statement with no effect");
    } else if (warn_unused_value_flag) {
      warn_unused_value(exp);
    }
  }

  // A function has no value of its own to keep, so its address is taken, as C does when a function
  // name is used in an expression.
  if (want_value && exp->type && exp->type->code == FUNCTION_TYPE)
    exp = build_unary_expr(ADDR_EXPR, pointer_type_to(exp->type), exp);

  rtx value = expand_expr(exp, want_value ? nullptr : const_int_0, VOID, MODIFIER_NORMAL);

  // A volatile object is read even when its value is not used.
  if (value && code_of(value) == MEM && exp->volatile_flag) {
    machine_mode mode = mode_of(value);
    if (mode == BLK) {
      // A block object does not fit a register, so it is read by comparing it with itself. Both
      // outcomes of the comparison arrive at the same label, which leaves the memory access as the
      // sole effect.
      rtx label = new_code_label();
      compare_rtx_and_jump(value, value, EQ, 1, BLK, expr_size_rtx(exp), nullptr, label);
      emit_label(label);
    } else if (mode != VOID) {
      copy_into_new_reg(value);
    }
  }

  // The value may live in a temporary slot of this level. It has to be marked as kept before the
  // slots are released, or the slot could be reused while the value is still wanted.
  keep_temp_slot_for_value(value);
  release_level_temp_slots();
  if (want_value) {
    s.last_value_rtx = value;
    s.last_value_type = exp->type;
  }
  flush_increment_queue();
}

void expand_expression_statement_plain(tree exp) { expand_expression_statement(exp, -1, 1); }

// Returns 1 when it has given a warning. The loop replaces exp by the part of the expression that
// decides, so a && f() is judged by f(). Only the left side of a comma expression is judged by a
// recursive call, since there both sides can matter.
int warn_unused_value(tree exp) {
  for (;;) {
    if (exp->used_flag) return 0;
    if (exp->type && exp->type->code == VOID_TYPE) return 0;
    switch (exp->code) {
      case PREINCREMENT_EXPR:
      case POSTINCREMENT_EXPR:
      case PREDECREMENT_EXPR:
      case POSTDECREMENT_EXPR:
      case MODIFY_EXPR:
      case INIT_EXPR:
      case TARGET_EXPR:
      case CALL_EXPR:
      case METHOD_CALL_EXPR:
      case RTL_EXPR:
      case TRY_CATCH_EXPR:
      case WITH_CLEANUP_EXPR:
      case EXIT_EXPR:
        return 0;
      case BIND_EXPR:
      // For these nodes operand 1 is what counts: the body of the binding, or the right side of &&
      // and ||, whose left side is used as the condition.
      case TRUTH_ANDIF_EXPR:
      case TRUTH_ORIF_EXPR:
        exp = tree_operand(exp, 1);
        if (!exp) return 0;
        continue;
      case SAVE_EXPR:
        // Judged by the saved expression; operand 1 is the function the
        // node belongs to.
        exp = tree_operand(exp, 0);
        if (!exp) return 0;
        continue;
      case COMPOUND_EXPR:
        if (exp->static_flag) return 0;
        // A warning for the left side ends the check, which limits a comma expression to one
        // message. A constant on the right is accepted, so that (f (), 0) stays quiet.
        if (warn_unused_value(tree_operand(exp, 0))) return 1;
        if (tree_operand(exp, 1)->constant_flag) return 0;
        exp = tree_operand(exp, 1);
        continue;
      case NOP_EXPR:
      case CONVERT_EXPR:
      case NON_LVALUE_EXPR: {
        if (exp->static_flag) return 0;
        tree inner = tree_operand(exp, 0);
        while (inner->code == CONVERT_EXPR || inner->code == NOP_EXPR) inner = tree_operand(inner, 0);
        if (inner->code == MODIFY_EXPR || inner->code == INIT_EXPR || inner->code == CALL_EXPR) return 0;
        if (exp->side_effects_flag) return 0;
        break;
      }
      case INDIRECT_REF:
        // The dereference of a reference is implied by its type and not written by the user, so
        // the expression that yields the reference is judged instead.
        if (tree_operand(exp, 0)->type && tree_operand(exp, 0)->type->code == REFERENCE_TYPE) {
          exp = tree_operand(exp, 0);
          continue;
        }
        [[fallthrough]];
      default: {
        char cls = tree_class(exp);
        // Naming a volatile declaration or dereferencing to a volatile object performs a read,
        // which may be the purpose of the statement.
        if ((cls == 'd' || cls == 'r') && exp->volatile_flag) return 0;
        if (tree_is_expression(exp) && tree_code_length[exp->code] == 0) return 0;
        if (exp->side_effects_flag) return 0;
        break;
      }
    }
    stmt_status *s = status();
    diag_warning_at_line(s ? s->line_file : current_input_name, s ? s->line_number : current_line,
                         "value computed is not used");
    return 1;
  }
}

// Clears the type and leaves the rtx, as the null type alone says that there is no value.
void forget_last_expression() {
  if (stmt_status *s = status()) s->last_value_type = nullptr;
}

// Opens an insn sequence that collects the statements of the expression until
// end_statement_expression stores it in the node. The two must be paired, because the first raises
// defer_pop_inhibit and value_keeping_depth and the second lowers them.
tree begin_statement_expression(int has_scope) {
  stmt_status &s = st();
  tree node = make_node(RTL_EXPR);
  // Adjustments still pending belong to the code outside and are emitted before the new sequence
  // starts; otherwise they would be flushed somewhere inside it.
  flush_pending_stack_adjust();
  if (has_scope) push_insn_sequence_for_expr(node);
  else push_insn_sequence();
  current_function->expr_part->defer_pop_inhibit++;
  s.value_keeping_depth++;
  s.last_value_rtx = nullptr;
  return node;
}

tree end_statement_expression(tree node) {
  stmt_status &s = st();
  current_function->expr_part->defer_pop_inhibit--;
  // When the last statement left no value, the expression becomes zero of type void, so the node
  // still has a type and an operand.
  if (!s.last_value_rtx || !s.last_value_type) {
    s.last_value_rtx = const_int_0;
    s.last_value_type = std_void_type;
  } else if (code_of(s.last_value_rtx) != REG && !is_constant_rtx(s.last_value_rtx)) {
    // A memory operand or a compound value could depend on increments that are still queued. It is
    // protected first and the queue is flushed afterwards, inside the sequence that will hold the
    // insns.
    s.last_value_rtx = queue_protected_rtx(s.last_value_rtx, 0);
  }
  flush_increment_queue();
  node->type = s.last_value_type;
  set_exp_rtl_operand(node, 1, s.last_value_rtx);
  // The first insn has to be fetched before pop_insn_sequence, which makes the enclosing sequence
  // current again.
  set_exp_rtl_operand(node, 0, chain_first_insn());
  current_function->statement_expr_chain = tree_list_cons(nullptr, node, current_function->statement_expr_chain);
  pop_insn_sequence();
  node->side_effects_flag = 1;
  node->volatile_flag = volatile_refs_p(s.last_value_rtx);
  s.last_value_type = nullptr;
  s.value_keeping_depth--;
  return node;
}

// ---------------------------------------------------------------------
// Conditionals.

void begin_conditional(tree condition, int wants_exit_label) {
  // Starts an if. The condition jumps to false_label when it fails and control falls into the
  // first arm. The end label is made now just when the statement can be exited early; otherwise
  // the first else arm creates it.
  nesting_record *r = push_nesting(st().conditionals);
  r->u.cond.false_label = new_code_label();
  r->u.cond.end_label = wants_exit_label ? new_code_label() : nullptr;
  r->break_label = r->u.cond.end_label;
  expand_conditional_jump_false(condition, r->u.cond.false_label);
}

void begin_else_arm() {
  nesting_record *r = st().conditionals;
  // An end label is needed as soon as there is a second arm, because the first must jump over it.
  // Clearing false_label below keeps end_conditional from emitting the same label twice.
  if (!r->u.cond.end_label) r->u.cond.end_label = new_code_label();
  emit_jump_to_label(r->u.cond.end_label);
  emit_label(r->u.cond.false_label);
  r->u.cond.false_label = nullptr;
}

// Ends the previous arm, places its false label and tests the next condition with a fresh one. For
// if (a) X else if (b) Y, a failure of a goes to the test of b, a failure of b goes past Y, and
// both arms leave through the one end_label.
void begin_else_if_arm(tree condition) {
  nesting_record *r = st().conditionals;
  if (!r->u.cond.end_label) r->u.cond.end_label = new_code_label();
  emit_jump_to_label(r->u.cond.end_label);
  emit_label(r->u.cond.false_label);
  r->u.cond.false_label = new_code_label();
  expand_conditional_jump_false(condition, r->u.cond.false_label);
}

// Replaces false_label without emitting the old one, so the old one must already have been placed,
// as begin_else_arm does. The else arm then goes on as the arm of the new condition.
void retest_conditional(tree condition) {
  nesting_record *r = st().conditionals;
  r->u.cond.false_label = new_code_label();
  expand_conditional_jump_false(condition, r->u.cond.false_label);
}

void end_conditional() {
  stmt_status &s = st();
  nesting_record *r = s.conditionals;
  flush_pending_stack_adjust();
  // Without an else arm the failed condition arrives here. After an else arm the label is null and
  // just the end label is left to place.
  if (r->u.cond.false_label) emit_label(r->u.cond.false_label);
  if (r->u.cond.end_label) emit_label(r->u.cond.end_label);
  pop_nesting_to(r);
  s.last_value_type = nullptr;
}

// ---------------------------------------------------------------------
// Loops.

nesting_record *begin_loop(int wants_exit_label) {
  // Opens a loop whose continue label is its start. break_label stays null unless an exit label is
  // wanted, in which case exit_innermost_construct passes over the loop, while jump_to_loop_end
  // still works.
  nesting_record *r = push_nesting(st().loops);
  r->u.loop.start_label = new_code_label();
  r->u.loop.end_label = new_code_label();
  r->u.loop.alternate_end_label = nullptr;
  r->u.loop.continue_label = r->u.loop.start_label;
  r->break_label = wants_exit_label ? r->u.loop.end_label : nullptr;
  // Both are flushed ahead of the start label, since code after the label would be repeated on
  // each iteration.
  flush_pending_stack_adjust();
  flush_increment_queue();
  emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  emit_label(r->u.loop.start_label);
  return r;
}

nesting_record *begin_loop_with_separate_continue(int wants_exit_label) {
  nesting_record *r = begin_loop(wants_exit_label);
  r->u.loop.continue_label = new_code_label();
  return r;
}

// For a body that runs once, such as do ... while (0). No label is placed at the top and
// start_label is just a deleted note, so nothing may jump to it; continue and break both lead to
// the end.
nesting_record *begin_null_loop() {
  nesting_record *r = push_nesting(st().loops);
  r->u.loop.start_label = emit_note(nullptr, NOTE_INSN_DELETED);
  r->u.loop.end_label = new_code_label();
  r->u.loop.continue_label = r->u.loop.end_label;
  r->break_label = r->u.loop.end_label;
  return r;
}

void place_loop_continue_label() {
  flush_pending_stack_adjust();
  emit_note(nullptr, NOTE_INSN_LOOP_CONT);
  emit_label(st().loops->u.loop.continue_label);
}

// Closes the innermost loop and emits the jump back. When optimising, an exit test marked at the
// top is moved to the bottom, next to that jump. The loop notes and labels have to stay in this
// order, with the end label outside the loop's end note.
void expand_end_loop() {
  stmt_status &s = st();
  nesting_record *loop = s.loops;
  rtx start_label = loop->u.loop.start_label;
  // A continue to the start label means that the continue point is the top, so its note goes ahead
  // of that label. With a separate label the note was emitted by place_loop_continue_label.
  if (loop->u.loop.continue_label == start_label) emit_note_before(NOTE_INSN_LOOP_CONT, start_label);
  flush_pending_stack_adjust();

  // The exit test at the top of the loop, when one was marked.
  rtx top_cond = nullptr;
  int eh_regions = 0, block_notes = 0;
  // Looks for the end of a marked exit test and stops at a nested loop, whose notes are not this
  // loop's. Exception regions are counted so that a test ending inside an open region is not
  // moved, and block notes are counted because they need the slower way of moving.
  for (rtx insn = start_label; insn; insn = insn_next(insn)) {
    if (code_of(insn) != NOTE) continue;
    int kind = note_line(insn);
    if (kind == NOTE_INSN_LOOP_END_TOP_COND) {
      top_cond = insn;
      break;
    }
    if (kind == NOTE_INSN_LOOP_BEG) break;
    if (kind == NOTE_INSN_EH_REGION_BEG) {
      eh_regions++;
    } else if (kind == NOTE_INSN_EH_REGION_END) {
      if (--eh_regions < 0) report_internal_abort("stmt.c", 2885, "expand_end_loop");
    } else if (kind == NOTE_INSN_BLOCK_BEG || kind == NOTE_INSN_BLOCK_END) {
      block_notes++;
    }
  }

  // Rotate the exit test to the bottom, so that it joins the jump back.
  if (top_cond && opt_level > 0 && eh_regions == 0 && (block_notes == 0 || opt_level >= 2) &&
      top_cond != last_insn() && !is_conditional_jump(last_insn())) {
    // Before: start, test, body, jump to start. After: jump to start, top, body, start, test, jump
    // to top. The first jump enters at the test, so a loop whose condition is false at once still
    // runs no iteration, and later iterations avoid one of the two jumps.
    rtx top_label = new_code_label();
    rtx start_move = start_label;
    rtx before = insn_prev(start_move);
    // A continue note directly ahead of the start label describes the test and moves along with
    // it.
    if (before && code_of(before) == NOTE && note_line(before) == NOTE_INSN_LOOP_CONT) start_move = before;
    emit_label_before(top_label, start_move);
    if (block_notes == 0) {
      reorder_insns(start_move, top_cond, last_insn());
    } else {
      rtx next;
      // With block notes in the range, the insns are moved one at a time and the notes are left
      // where they are. The successor is fetched before the move, because afterwards insn stands
      // at the end of the chain.
      for (rtx insn = start_move; insn; insn = next) {
        next = insn == top_cond ? nullptr : insn_next(insn);
        if (code_of(insn) == NOTE &&
            (note_line(insn) == NOTE_INSN_BLOCK_BEG || note_line(insn) == NOTE_INSN_BLOCK_END))
          continue;
        reorder_insns(insn, insn, last_insn());
      }
    }
    emit_jump_insn_before(gen_jump(start_label), top_label);
    emit_barrier_before(top_label);
    // The jump back at the end now goes to the body, as the test has just been passed on the way
    // there.
    start_label = top_label;
  }

  emit_jump_to_label(start_label);
  emit_note(nullptr, NOTE_INSN_LOOP_END);
  emit_label(loop->u.loop.end_label);
  pop_nesting_to(loop);
  s.last_value_type = nullptr;
}

void end_null_loop() {
  stmt_status &s = st();
  nesting_record *loop = s.loops;
  flush_pending_stack_adjust();
  emit_label(loop->u.loop.end_label);
  pop_nesting_to(loop);
  s.last_value_type = nullptr;
}

// A null loop means the innermost one. The result 0 says that no loop is open, and no code has
// been emitted then; the caller has to report the misplaced statement.
int jump_to_loop_continue(nesting_record *loop) {
  stmt_status &s = st();
  s.last_value_type = nullptr;
  if (!loop) loop = s.loops;
  if (!loop) return 0;
  expand_goto_internal(nullptr, loop->u.loop.continue_label, nullptr);
  return 1;
}

int jump_to_loop_end(nesting_record *loop) {
  stmt_status &s = st();
  s.last_value_type = nullptr;
  if (!loop) loop = s.loops;
  if (!loop) return 0;
  expand_goto_internal(nullptr, loop->u.loop.end_label, nullptr);
  return 1;
}

int exit_loop_unless(nesting_record *loop, tree condition) {
  stmt_status &s = st();
  s.last_value_type = nullptr;
  if (!loop) loop = s.loops;
  if (!loop) return 0;
  rtx label = new_code_label();
  // A true condition jumps past the exit. The exit itself is an unconditional jump in between,
  // since leaving blocks may need cleanups that must run just on the way out.
  expand_conditional_jump_true(condition, label);
  rtx last = last_insn();
  if (last && code_of(last) == CODE_LABEL) loop->u.loop.alternate_end_label = last;
  // Through expand_goto_internal, so that an exit out of blocks gets its
  // fixup before the unconditional jump.
  expand_goto_internal(nullptr, loop->u.loop.end_label, nullptr);
  emit_label(label);
  return 1;
}

int exit_loop_unless_top_cond(nesting_record *loop, tree condition) {
  if (!exit_loop_unless(loop, condition)) return 0;
  // Marks the end of the exit test for expand_end_loop, which moves everything from the start
  // label up to this note. It is therefore useful just for a test that stands at the top of the
  // loop.
  emit_note(nullptr, NOTE_INSN_LOOP_END_TOP_COND);
  return 1;
}

// Searches outward over constructs of every kind and takes the first that has a break label.
// Conditionals and blocks opened without an exit label are passed over.
int exit_innermost_construct() {
  stmt_status &s = st();
  s.last_value_type = nullptr;
  for (nesting_record *r = s.all_constructs; r; r = r->outer_any)
    if (r->break_label) {
      expand_goto_internal(nullptr, r->break_label, nullptr);
      return 1;
    }
  return 0;
}

int keep_subexpressions_p() {
  if (flag_expensive_optimizations) return 1;
  stmt_status *s = status();
  if (opt_level == 0 || !s || !s->loops) return 0;
  rtx last = last_insn_anywhere();
  if (!last) return 0;
  int unfixed = 0;
  for (int regno = 0; regno < first_pseudo_register; regno++)
    if (!hard_reg_is_fixed[regno]) unfixed++;
  // The distance in uids since the loop's start label stands for the size of the loop so far. With
  // 6 registers that are not fixed the answer is yes below 18 insns; in longer loops values kept
  // in registers would compete too much.
  return insn_uid(last) - insn_uid(s->loops->u.loop.start_label) < 3 * unfixed;
}

// ---------------------------------------------------------------------
// Returns.

void jump_to_return_point(rtx insn) {
  function_context *f = current_function;
  // A function with cleanups for its parameters returns through their label first. Otherwise the
  // exit label is used, created by the first return that needs it.
  rtx target = f->parm_cleanup_label;
  if (!target) {
    if (!f->exit_label) f->exit_label = new_code_label();
    target = f->exit_label;
  }
  drop_and_flush_pending_stack_adjust();
  st().last_value_type = nullptr;
  expand_goto_internal(nullptr, target, insn);
}

void expand_return_without_value() {
  // Remembered before the return value is touched. Fixups for the jump are placed after this insn,
  // so cleanups of the blocks being left run ahead of the code that sets up or clobbers the return
  // registers.
  rtx last = last_insn();
  clobber_return_value_regs();
  jump_to_return_point(last);
}

void expand_return_of_value(rtx value) {
  // The position ahead of the move into the return place is kept for the fixups: a cleanup that
  // calls a function could otherwise overwrite the return register just loaded.
  rtx last = last_insn();
  tree result = decl_result(current_function_tree);
  rtx place = decl_rtl(result);
  // A value equal to the result's place is there already, which is how expand_return signals that
  // the expression has stored it itself.
  if (place && value != place) {
    if (code_of(place) == PARALLEL)
      emit_group_load(place, value, int(type_size_in_bytes(result->type)));
    else
      emit_move_insn(place, value);
  }
  jump_to_return_point(last);
}

namespace {

// A structure value returned in registers: copied piece by piece into
// word pseudos, which go into a register of the narrowest integer mode
// that holds it.
void expand_block_value_return(tree value, rtx result_reg, tree type) {
  int bytes = int(type_size_in_bytes(type));
  if (bytes == 0) {
    expand_return_without_value();
    return;
  }
  rtx source = expand_expr(value, nullptr, VOID, MODIFIER_NORMAL);
  // The copying unit is the alignment of the type, at most a word, so that no access is wider than
  // the source allows. An alignment that is not positive falls back to single bytes.
  int piece = int(type_align(type)) < 32 ? int(type_align(type)) : 32;
  if (piece <= 0) piece = 8;
  // Rounded up to whole words: a structure of 6 bytes needs (6 + 3) / 4 = 2 pseudos.
  int words = (bytes + 3) / 4;
  rtx *pseudos = static_cast<rtx *>(xcalloc(size_t(words), sizeof(rtx)));
  rtx source_word = nullptr;
  rtx dest_word = nullptr;
  // For 6 bytes aligned to 16 bits the pieces start at bits 0, 16 and 32. The first two fill word
  // 0 and the third starts word 1, whose upper half keeps the zero stored when the word was begun.
  for (int bit = 0; bit < bytes * 8; bit += piece) {
    if (bit % 32 == 0) {
      dest_word = gen_reg_rtx(SI);
      pseudos[bit / 32] = dest_word;
      // Cleared before the fields are stored, so that the bits beyond the end of the structure are
      // defined and the pseudo is not partly uninitialised.
      emit_move_insn(dest_word, const_int_0);
    }
    if (bit % 32 == 0 || source_word == nullptr)
      source_word = operand_subword_force(source, bit / 32, BLK);
    int size = piece;
    store_bit_field(dest_word, size, bit % 32, SI,
                    extract_bit_field(source_word, size, bit % 32, 1, nullptr, SI, SI, 4), 4);
  }

  // Takes the narrowest integer mode with enough bytes: 3 bytes get a 4-byte mode, 6 bytes an
  // 8-byte one. A structure too large for the widest mode should not have been returned in a
  // register and aborts.
  machine_mode mode = VOID;
  for (machine_mode m = class_narrowest_mode[MODE_INT]; m != VOID; m = mode_wider(m))
    if (mode_size(m) >= unsigned(bytes)) {
      mode = m;
      break;
    }
  if (mode == VOID) report_internal_abort("stmt.c", 3065, "expand_return");
  put_mode(result_reg, mode);
  // The value is assembled in at least a full word, because the pseudos are words and are moved in
  // as subwords. A narrower result is taken as the low part afterwards.
  rtx result = gen_reg_rtx(mode_size(mode) < 4 ? SI : mode);
  flush_increment_queue();
  for (int i = 0; i < words; i++) emit_move_insn(operand_subword(result, i, false, mode_of(result)), pseudos[i]);
  std::free(pseudos);
  if (mode_of(result) != mode) result = gen_lowpart(mode, result);
  expand_return_of_value(result);
}

}  // namespace

void expand_return(tree exp) {
  tree fn = current_function_tree;
  // A void function may still return an expression; it is evaluated for its effects and the return
  // itself carries no value.
  if (fn->type->type->code == VOID_TYPE) {
    expand_expr(exp, const_int_0, VOID, MODIFIER_NORMAL);
    flush_increment_queue();
    expand_return_without_value();
    return;
  }
  if (exp == error_mark_tree) {
    expand_return_without_value();
    return;
  }

  // The front end hands over an assignment to the result declaration, and value is its right side.
  // Null means a form that is not recognised here and is expanded as a whole at the end of the
  // function.
  tree value;
  if (exp->code == RESULT_DECL)
    value = exp;
  else if ((exp->code == MODIFY_EXPR || exp->code == INIT_EXPR) && tree_operand(exp, 0)->code == RESULT_DECL)
    value = tree_operand(exp, 1);
  else if (exp->type && exp->type->code == VOID_TYPE)
    value = exp;
  else
    value = nullptr;

  tree result = decl_result(fn);
  // A conditional whose arms include a call returns from each arm on its
  // own, so that a call in an arm is in return position.
  if (opt_level > 0 && value && value->code == COND_EXPR && current_function->frame_bottom_offset == 0 &&
      (tree_operand(value, 1)->code == CALL_EXPR || tree_operand(value, 2)->code == CALL_EXPR)) {
    rtx label = new_code_label();
    // The label is the target for a false condition, so the first arm follows directly and the
    // label is placed between the two. No jump over the second arm is needed, as the first ends in
    // a return.
    do_jump(tree_operand(value, 0), label, nullptr);
    // Just one arm runs, so cleanups registered while expanding either must be conditional.
    defer_cleanups();
    for (int arm = 1; arm <= 2; arm++) {
      tree assignment = build(MODIFY_EXPR, fn->type->type, result, tree_operand(value, arm));
      assignment->side_effects_flag = 1;
      // The recursive call sees an assignment of the single arm. An arm that is itself a
      // conditional with a call is split in the same way.
      expand_return(assignment);
      if (arm == 1) emit_label(label);
    }
    undefer_cleanups();
    return;
  }
  rtx result_rtl = decl_rtl(result);
  if (value && type_mode(value->type) == BLK && result_rtl && code_of(result_rtl) == REG) {
    expand_block_value_return(value, result_rtl, value->type);
    return;
  }
  if (value && value->type->code != VOID_TYPE && result_rtl &&
      (code_of(result_rtl) == REG || code_of(result_rtl) == PARALLEL)) {
    tree type = result->type;
    tree const_type = qualified_type_variant(type, type_qualifiers(type) | TYPE_QUAL_CONST);
    // The value is computed into a temporary and moved to the return register as the last step.
    // Computed in place, a call inside the expression could overwrite a part already stored.
    rtx temp = assign_temp_for_type_or_decl(const_type, 0, 0, 1);
    rtx value_rtx = expand_expr(value, temp, mode_of(temp), MODIFIER_NORMAL);
    value_rtx = load_mem_into_reg(value_rtx);
    flush_increment_queue();
    expand_return_of_value(value_rtx);
    return;
  }
  expand_expr(exp, const_int_0, VOID, MODIFIER_NORMAL);
  flush_increment_queue();
  // The assignment above has stored the result, for instance in memory, so passing the result's
  // own place makes expand_return_of_value skip the copy.
  expand_return_of_value(result_rtl);
}

// Assigns the arguments of a self call to the function's own parameters. The checks in the first
// loop come before any code is emitted, so a result of 0 lets the caller expand an ordinary call
// instead.
int store_tail_recursion_args(tree actuals, tree formals) {
  tree a = actuals, f = formals;
  int count = 0;
  for (; a && f; a = a->chain, f = f->chain, count++) {
    if (type_main_variant(list_value(a)->type) != type_main_variant(f->type)) return 0;
    rtx place = decl_rtl(f);
    if (!place || code_of(place) != REG || mode_of(place) == BLK) return 0;
  }
  // One list is longer than the other: a call with a different number of arguments cannot reuse
  // the parameters.
  if (a || f) return 0;

  rtx *values = static_cast<rtx *>(xcalloc(size_t(count) + 1, sizeof(rtx)));
  int i = 0;
  for (a = actuals; a; a = a->chain) values[i++] = expand_expr(list_value(a), nullptr, VOID, MODIFIER_NORMAL);
  // The increments the actuals queued happen before any formal changes:
  // each actual then reads the value from before its increment.
  flush_increment_queue();
  for (i = 0; i < count; i++) values[i] = queue_protected_rtx(values[i], 0);

  // An actual that reads a formal stored before it is copied first.
  i = 0;
  for (a = actuals; a; a = a->chain, i++) {
    // Parameters are stored from first to last, so a value is in danger just from those ahead of
    // it. For f (b, a) called in f (a, b), a is overwritten with b first; the second value
    // mentions a and is copied to a new register before that.
    int j = 0;
    for (f = formals; j < i; f = f->chain, j++)
      if (rtx_mentioned_in_p(decl_rtl(f), values[i])) {
        // Constants have no mode of their own, so the mode comes from the type of the argument.
        values[i] = copy_to_mode_reg(mode_of(values[i]) == VOID ? type_mode(list_value(a)->type) : mode_of(values[i]),
                                     values[i]);
        break;
      }
  }

  i = 0;
  for (f = formals, a = actuals; f; f = f->chain, a = a->chain, i++) {
    if (mode_of(decl_rtl(f)) == mode_of(values[i]))
      emit_move_insn(decl_rtl(f), values[i]);
    else
      convert_move(decl_rtl(f), values[i], list_value(a)->type->unsigned_flag);
  }
  std::free(values);
  release_level_temp_slots();
  return 1;
}

int try_tail_recursion(tree actuals, rtx insn) {
  function_context *f = current_function;
  if (!store_tail_recursion_args(actuals, decl_arguments(current_function_tree))) return 0;
  // The label to jump back to is placed on the first tail call, at the point noted as
  // self_call_reentry near the start of the function. Later tail calls in the same function share
  // it.
  if (!f->self_call_label) f->self_call_label = emit_label_after(new_code_label(), f->self_call_reentry);
  flush_increment_queue();
  expand_goto_internal(nullptr, f->self_call_label, insn);
  emit_barrier();
  return 1;
}

// ---------------------------------------------------------------------
// Binding contours.

void expand_start_bindings_and_block(int flags, tree block) {
  // A contour without a note has nowhere to record a lexical block, so the two must not be
  // combined.
  if ((flags & BINDINGS_NO_NOTE) && block) report_internal_abort("stmt.c", 3380, "expand_start_bindings_and_block");
  stmt_status &s = st();
  rtx note;
  if (flags & BINDINGS_NO_NOTE) {
    note = emit_note(nullptr, NOTE_INSN_DELETED);
  } else {
    note = emit_note(nullptr, NOTE_INSN_BLOCK_BEG);
    note_block(note) = block;
  }
  // Read before the push, which makes s.blocks the new record.
  nesting_record *enclosing = s.blocks;
  nesting_record *r = push_nesting(s.blocks);
  block_part &b = r->u.block;
  b.saved_stack_level = nullptr;
  b.cleanups = nullptr;
  b.labels = nullptr;
  b.call_count = 0;
  b.deferral_depth = 0;
  b.temp_slot_level_for_targets = current_function->target_temp_level;
  b.first_note = b.cleanup_insertion_point = note;
  // Joins the enclosing block's cleanups to its own outer list. Enclosing blocks without cleanups
  // add no element of their own unless something lies further out, so null means that no enclosing
  // block had a cleanup when this one began.
  if (enclosing && (enclosing->u.block.cleanups || enclosing->u.block.outer_cleanup_lists))
    b.outer_cleanup_lists =
        tree_list_cons(nullptr, enclosing->u.block.cleanups, enclosing->u.block.outer_cleanup_lists);
  else
    b.outer_cleanup_lists = nullptr;
  b.outer_stack_block = s.stack_level_blocks;
  b.labels_at_start = s.user_labels_emitted;
  b.ends_with_outer = false;
  b.start_number = ++s.blocks_begun;
  r->break_label = (flags & BINDINGS_EXIT_LABEL) ? new_code_label() : nullptr;
  // Insertions after the cleanup insertion point then never become the
  // last insn.
  emit_note(nullptr, NOTE_INSN_DELETED);
  b.cleanup_link = &b.cleanups;
  enter_temp_slot_level();
}

namespace {

// Closes one contour. The order matters: the exit label comes first so that early exits run the
// cleanups, then the receivers for nested gotos, the cleanups, the stack restore, and the settling
// of jumps. The record is popped at the end, as the steps before it read the record and the stack
// of blocks.
void close_innermost_contour(tree vars, int mark_ends, int dont_jump_in) {
  stmt_status &s = st();
  function_context *f = current_function;
  nesting_record *r = s.blocks;
  block_part &b = r->u.block;

  warn_unused_variables(vars);
  if (r->break_label) {
    flush_pending_stack_adjust();
    emit_label(r->break_label);
  }

  // The outermost block needs receivers when a nested function jumps to this one. An inner block
  // needs receivers of its own when it has a cleanup or a stack level, since a goto out of a call
  // inside it has to undo them.
  bool outermost = r->outer_same == nullptr;
  if (f->calls_emitted != b.call_count && f->labels_for_nested_gotos &&
      ((outermost && f->receives_nested_goto) || (!outermost && (b.cleanups || b.saved_stack_level))))
    emit_nonlocal_goto_receivers(r);

  // Labels inside a contour with a saved level, or one closed to jumps, cannot be entered from
  // outside. One whose address flag is set was already the target of a goto that found nothing to
  // undo, which is reported here.
  if (dont_jump_in || b.saved_stack_level)
    for (block_label_entry *e = b.labels; e; e = e->next) {
      set_label_too_late(e->label);
      if (e->label->addressable_flag)
        diag_error_for_decl(e->label, "label `%s' used before containing binding contour");
    }

  if (b.saved_stack_level || b.cleanups) {
    // Expanding the cleanups goes through the same statement state and could replace the last
    // value. If this block ends a statement expression, that value is the result of the
    // expression, so it is put back afterwards.
    int saved_depth = s.value_keeping_depth;
    rtx saved_value = s.last_value_rtx;
    tree saved_type = s.last_value_type;
    s.value_keeping_depth = 0;
    rtx insn = last_insn();
    if (insn && code_of(insn) == NOTE) insn = prev_nonnote_insn(insn);
    // A barrier ahead of any closing note means that control does not arrive here by falling
    // through. The cleanups are then not expanded as code, but the list is still walked so that
    // their exception regions are closed.
    bool reachable = !insn || code_of(insn) != BARRIER;
    expand_cleanup_list(b.cleanups, nullptr, 0, reachable);
    if (reachable) flush_pending_stack_adjust();
    s.value_keeping_depth = saved_depth;
    s.last_value_rtx = saved_value;
    s.last_value_type = saved_type;
    if (reachable && b.saved_stack_level) {
      // The outermost block restores at level 1 and inner ones at level 0, matching the level with
      // which save_block_stack_level saved.
      restore_stack_level(outermost ? 1 : 0, b.saved_stack_level, nullptr);
      // The stack pointer has just changed, so the level that nested gotos restore has to be saved
      // again.
      if (f->nested_goto_handler_slots) emit_stack_save(2, &f->nested_goto_stack_level, nullptr);
    }
    settle_goto_fixups(r, b.saved_stack_level, b.cleanups, b.first_note, dont_jump_in);
  }

  if (mark_ends) {
    rtx note = emit_note(nullptr, NOTE_INSN_BLOCK_END);
    note_block(note) = note_block(b.first_note);
  } else {
    // Without end notes the begin note must not stay either, or the notes would no longer pair. It
    // is turned into a deleted note in place, since other fields may point at it.
    note_line(b.first_note) = NOTE_INSN_DELETED;
    note_block(b.first_note) = nullptr;
  }

  f->target_temp_level = b.temp_slot_level_for_targets;
  // Put back before the pop, so a block that had joined this list is replaced by the one that was
  // there when it began, and not by the next enclosing block, which may have nothing to undo.
  s.stack_level_blocks = b.outer_stack_block;
  pop_nesting_to(r);
  leave_temp_slot_level();
}

}  // namespace

// The contours that variable-size declarations opened inside the block
// close first, innermost first, each restoring its stack level.
void close_binding_contour(tree vars, int mark_ends, int dont_jump_in) {
  stmt_status &s = st();
  while (s.blocks && s.blocks->u.block.ends_with_outer) close_innermost_contour(nullptr, 0, 0);
  close_innermost_contour(vars, mark_ends, dont_jump_in);
}

void begin_target_temps_scope() {
  enter_temp_slot_level();
  // The contour gives the temporaries a place to register their cleanups. It enters a slot level
  // too, so two levels are open, and end_target_temps_scope leaves them in reverse by closing the
  // contour first.
  expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
  current_function->target_temp_level = current_function->temp_level;
}

void end_target_temps_scope() {
  close_binding_contour(nullptr, 0, 0);
  leave_temp_slot_level();
}

// True for the block two levels in: its parent is a block whose own parent is the function. The
// function's outermost block itself gives 0, as does anything nested more deeply.
int function_body_block_p(tree block) {
  if (!block || block->code != BLOCK) return 0;
  tree outer = as_block(block)->supercontext;
  if (!outer || outer->code != BLOCK) return 0;
  tree function = as_block(outer)->supercontext;
  return function && function->code == FUNCTION_DECL;
}

int in_deferred_cleanup_context() {
  stmt_status *s = status();
  return s && s->blocks ? s->blocks->u.block.deferral_depth : 0;
}

void defer_cleanups() {
  stmt_status *s = status();
  if (s && s->blocks) s->blocks->u.block.deferral_depth++;
}

void undefer_cleanups() {
  stmt_status *s = status();
  if (s && s->blocks) s->blocks->u.block.deferral_depth--;
}

tree innermost_block_cleanups() {
  stmt_status *s = status();
  return s && s->blocks ? s->blocks->u.block.cleanups : nullptr;
}

void move_cleanups_outward() {
  stmt_status *s = status();
  if (!s || !s->blocks || !s->blocks->outer_same) return;
  block_part &inner = s->blocks->u.block;
  block_part &outer = s->blocks->outer_same->u.block;
  // The inner chain goes ahead of the outer one. Cleanups run from the front of the chain, so
  // those registered later, in the inner block, still run first.
  outer.cleanups = chain_append(inner.cleanups, outer.cleanups);
  inner.cleanups = nullptr;
}

int cleanups_pending_p(int this_contour_only) {
  stmt_status *s = status();
  if (!s || !s->blocks) return 0;
  if (this_contour_only && s->blocks->u.block.cleanups) return 1;
  if (!s->blocks->u.block.cleanups && !s->blocks->u.block.outer_cleanup_lists) return 0;
  // When the caller did not ask about this contour, its own cleanups do not decide the answer by
  // themselves; an enclosing block with cleanups does.
  for (nesting_record *b = s->blocks->outer_same; b; b = b->outer_same)
    if (b->u.block.cleanups) return 1;
  return 0;
}

// The warning is independent of expansion: the C front end gives it for
// the variables of every scope it leaves.
void warn_unused_variables(tree decls) {
  if (!warn_unused_variable) return;
  for (tree decl = decls; decl; decl = decl->chain)
    if (decl->code == VAR_DECL && !decl->used_flag && decl_name(decl) && !as_decl(decl)->in_system_header_flag &&
        !as_decl(decl)->artificial_flag)
      diag_warning_for_decl(decl, "unused variable `%s'");
}

// ---------------------------------------------------------------------
// Declarations and cleanups.

void save_block_stack_level() {
  stmt_status &s = st();
  nesting_record *b = s.blocks;
  // One saved level per block is enough: it is taken at the start of the block, ahead of the first
  // variable-size object, and covers later ones as well.
  if (b->u.block.saved_stack_level) return;
  emit_stack_save(b->outer_same ? 0 : 1, &b->u.block.saved_stack_level, b->u.block.first_note);
  // From now on labels emitted in the block are recorded on it, since a jump to one from outside
  // would skip the save.
  s.stack_level_blocks = b;
}

// Gives a declaration its place. In the order tested: static and external variables are left
// alone, incomplete types get a provisional memory reference, suitable scalars a pseudo register,
// constant sizes a stack slot, and the rest is allocated on the stack at run time.
void expand_decl(tree decl) {
  if (decl->code == CONST_DECL) {
    set_decl_mode(decl, type_mode(decl->type));
    set_decl_align(decl, type_align(decl->type));
    decl_size(decl) = type_size(decl->type);
    decl_size_unit(decl) = type_size_unit(decl->type);
    return;
  }
  if (decl->code != VAR_DECL) return;
  // These live in static storage and take no room in the frame.
  if (decl->static_flag || as_decl(decl)->external_flag) return;

  tree type = decl->type;
  if (type == error_mark_tree) {
    decl_rtl(decl) = gen_rtx_MEM(BLK, const_int_0);
    return;
  }
  if (!decl_size(decl)) {
    // Incomplete: an initialiser will fix the size.
    rtx address = decl_initial(decl) ? gen_reg_rtx(SI) : const_int_0;
    rtx mem = gen_rtx_MEM(BLK, address);
    set_mem_attributes(mem, decl, true);
    decl_rtl(decl) = mem;
    return;
  }

  bool real_type = type->code == REAL_TYPE || type->code == COMPLEX_TYPE;
  // A variable whose address is taken gets a register too: moved to the
  // stack at once, it is a memory reference at an ADDRESSOF of the
  // register when optimising, which the addressof pass may undo.
  if (decl_mode(decl) != BLK && !(flag_float_store && real_type) && !decl->volatile_flag &&
      (as_decl(decl)->regdecl_flag || opt_level > 0)) {
    // The pseudo may be wider than the declared type. promoted_mode_for_type receives the
    // signedness by address and picks the mode; the declaration itself keeps its own mode.
    int unsignedp = type->unsigned_flag;
    machine_mode mode = promoted_mode_for_type(type, decl_mode(decl), &unsignedp, 0);
    rtx reg = gen_reg_rtx(mode);
    decl_rtl(decl) = reg;
    set_reg_decl(reg, decl);
    mark_user_reg(reg);
    if (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE)
      mark_reg_pointer(reg, type_align(type->type));
    mark_mem_readonly_if_constant(reg, decl);
    if (decl->addressable_flag) move_new_var_into_stack(decl);
    return;
  }

  tree unit_size = decl_size_unit(decl);
  if (unit_size->code == INTEGER_CST &&
      !(flag_stack_check && int_cst_compare_word(unit_size, 40) > 0)) {
    // If an initialiser completed the type, the declaration already has a reference through an
    // address register. That register must go on holding the address, because code emitted earlier
    // may use it, so the address of the real slot is moved into it below.
    rtx old_address = nullptr;
    if (rtx old = decl_rtl(decl)) {
      if (code_of(old) != MEM || code_of(mem_address(old)) != REG)
        report_internal_abort("stmt.c", 3990, "expand_decl");
      old_address = mem_address(old);
    }
    set_decl_align(decl, decl_mode(decl) == BLK ? 128 : mode_bitsize(decl_mode(decl)));
    as_decl(decl)->user_align = 0;
    rtx x = assign_temp_for_type_or_decl(decl, 1, 1, 1);
    set_mem_attributes(x, decl, true);
    decl_rtl(decl) = x;
    if (old_address) {
      rtx address = reduce_to_simple_operand(mem_address(x), old_address);
      if (address != old_address) emit_move_insn(old_address, address);
    }
    return;
  }

  // A variable size: space on the stack at run time.  A jump back to a
  // label placed in the block before this declaration frees this space
  // but not what was allocated before the label: after such a label the
  // declaration opens a contour of its own, which saves the stack level
  // here and ends with the block, so that the jump leaves it.
  flush_pending_stack_adjust();
  stmt_status &s = st();
  // The counts differ when a user label was placed since the block began. For start: int a[n];
  // goto start; the new contour begins after the label, so the backward jump leaves it and the
  // space of a is given back on each round.
  if (s.blocks && s.blocks->u.block.labels_at_start != s.user_labels_emitted) {
    expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
    s.blocks->u.block.ends_with_outer = true;
  }
  // The level has to be saved before the allocation below lowers the stack pointer, since it is
  // what releases the space when the block ends.
  save_block_stack_level();
  if (type->code == ARRAY_TYPE && type_domain(type))
    expand_expr(type_max_value(type_domain(type)), const_int_0, VOID, MODIFIER_NORMAL);
  rtx size = expand_expr(unit_size, nullptr, VOID, MODIFIER_NORMAL);
  release_level_temp_slots();
  rtx address = allocate_dynamic_stack_space(size, nullptr, int(type_align(type)));
  rtx mem = gen_rtx_MEM(decl_mode(decl), address);
  set_mem_attributes(mem, decl, true);
  decl_rtl(decl) = mem;
  set_decl_align(decl, 32);
  as_decl(decl)->user_align = 0;
}

// Expands the initialisation of an automatic variable as an assignment. Static variables are
// initialised elsewhere, and a TREE_LIST in the initialiser field is not a value to assign.
void expand_decl_initializer(tree decl) {
  if (decl->code == CONST_DECL || decl->static_flag) return;
  // Building the assignment could count as a use of the variable. The flag is put back afterwards,
  // so that a variable that is merely initialised still gets the unused warning.
  unsigned was_used = decl->used_flag;
  tree init = decl_initial(decl);
  if (init == error_mark_tree) {
    // The initialiser was in error. Scalars are set to zero instead, which avoids a second
    // complaint about an uninitialised variable.
    tree_code code = decl->type->code;
    if (code == INTEGER_TYPE || code == REAL_TYPE || code == ENUMERAL_TYPE || code == POINTER_TYPE ||
        code == REFERENCE_TYPE)
      expand_assignment(decl, convert_to_type(decl->type, zero_cst), 0, 0);
    flush_increment_queue();
  } else if (init && init->code != TREE_LIST) {
    emit_line_note(decl_file(decl), decl_line(decl));
    expand_assignment(decl, init, 0, 0);
    flush_increment_queue();
  }
  decl->used_flag = was_used;
  release_level_temp_slots();
}

// Adds a cleanup to the innermost block. The result is 0 when there is no block to hold it, so the
// caller must arrange for it otherwise, and 1 when it was registered or there was nothing to
// register.
int register_decl_cleanup(tree decl, tree cleanup) {
  stmt_status *s = status();
  if (!s || !s->blocks) return 0;
  nesting_record *r = s->blocks;
  block_part &b = r->u.block;
  if (!cleanup) return 1;

  bool conditional = b.deferral_depth != 0;
  tree *slot = &b.cleanups;
  if (conditional) {
    // A cleanup registered where it may not run is guarded by a flag set
    // where it is registered.
    rtx flag = gen_reg_rtx(SI);
    push_insn_sequence();
    // The flag is cleared ahead of the conditional code and set where the cleanup is registered.
    // If the arm is skipped, the flag is still zero at the end of the block and the guarded
    // cleanup does nothing.
    emit_move_insn(flag, const_int_0);
    rtx set_zero = chain_first_insn();
    rtx last = chain_last_insn();
    pop_insn_sequence();
    emit_insns_after(set_zero, b.cleanup_insertion_point);
    // Moving the point past the inserted insn makes the next conditional cleanup's clearing follow
    // this one.
    b.cleanup_insertion_point = last;
    emit_move_insn(flag, const_int_1);
    tree flag_decl = build_decl_node(VAR_DECL, nullptr, c_type_for_mode(SI, 1));
    decl_rtl(flag_decl) = flag;
    cleanup = fold(build(COND_EXPR, std_void_type, c_to_truth_value(flag_decl), cleanup, zero_cst));
    slot = b.cleanup_link;
  }
  // The same cleanup expression can be expanded several times, once at the end of the block and
  // once more for a jump out of it, so what an expansion would save for reuse must not carry over
  // to the next.
  cleanup = wrap_in_unsave_expr(cleanup);
  // Added at the front, so that the chain runs cleanups in the reverse order of their
  // registration.
  tree element = tree_list_cons(decl, cleanup, *slot);
  *slot = element;
  if (!conditional) s->stack_level_blocks = r;
  // With exceptions for cleanups the code the cleanup protects is an
  // exception region, closed as a cleanup region where the cleanup runs.
  // A conditional cleanup's region begins where its flag is cleared.
  if (conditional) push_insn_sequence();
  if (eh_for_cleanups)
    open_eh_region();
  else
    element->addressable_flag = 1;
  if (conditional) {
    rtx region_start = chain_first_insn();
    pop_insn_sequence();
    // The region's opening insns were built apart and are placed after the flag is cleared, ahead
    // of the conditional code; the point moves on past them.
    b.cleanup_insertion_point = emit_insns_after(region_start, b.cleanup_insertion_point);
  } else {
    // The insertion point follows what the unconditional registration has emitted. The deleted
    // note after it keeps that insn from being the last one, so later insertions there do not
    // change the end of the chain.
    b.cleanup_insertion_point = last_insn();
    emit_note(nullptr, NOTE_INSN_DELETED);
    b.cleanup_link = &b.cleanups;
  }
  return 1;
}

// Registers a cleanup and marks whether it is for exceptions alone. expand_cleanup_list still
// closes the region of such an element but emits no code for it on the normal path.
int expand_decl_cleanup_with_eh_only(tree decl, tree cleanup, int eh_only) {
  int done = register_decl_cleanup(decl, cleanup);
  if (done && cleanup) {
    stmt_status &s = st();
    tree element = s.blocks->u.block.deferral_depth ? *s.blocks->u.block.cleanup_link : s.blocks->u.block.cleanups;
    if (element) element->static_flag = eh_only ? 1 : 0;
  }
  return done;
}

void expand_anon_union_decl(tree decl, tree cleanup, tree members) {
  // The union is one object with the members as views of it, so a member whose address is taken
  // makes the whole union addressable. This has to be known before expand_decl chooses between a
  // register and memory.
  for (tree m = members; m; m = m->chain)
    if (list_value(m)->addressable_flag) {
      decl->addressable_flag = 1;
      break;
    }
  expand_decl(decl);
  register_decl_cleanup(decl, cleanup);
  rtx x = decl_rtl(decl);
  for (tree m = members; m; m = m->chain) {
    tree member = list_value(m);
    tree member_cleanup = list_purpose(m);
    if (member->used_flag) decl->used_flag = 1;
    set_decl_align(member, decl_align(decl));
    as_decl(member)->user_align = as_decl(decl)->user_align;
    // A member of block mode cannot be a part of a register. When the union itself has a scalar
    // mode, the member gets the integer mode of its size.
    if (decl_mode(member) == BLK && decl_mode(decl) != BLK)
      set_decl_mode(member, mode_of_size_tree(decl_size(member), MODE_INT, 0));
    machine_mode mode = decl_mode(member);
    if (code_of(x) == MEM) {
      decl_rtl(member) = mode == mode_of(x) ? x : offset_mem_address(x, mode, 0, true, true);
    } else if (code_of(x) == REG) {
      // Members start at offset 0 and share the union's storage: in memory they are references at
      // the same address, in a register its low part in the member's mode.
      decl_rtl(member) = mode == mode_of(x) ? x : gen_lowpart_SUBREG(mode, x);
    } else {
      report_internal_abort("stmt.c", 4200, "expand_anon_union_decl");
    }
    if (member_cleanup && cleanup) {
      stmt_status &s = st();
      s.blocks->u.block.cleanups = tree_list_cons(member, member_cleanup, s.blocks->u.block.cleanups);
    }
  }
}

// Leaving a block (not in_fixup) closes the exception region of each of
// its cleanups; a jump out of blocks (in_fixup) runs the cleanups again on
// its own path, each in a fixup region of its own.  The paths never
// overlap, so no cleanup runs twice.
void expand_cleanup_list(tree list, tree skip, int in_fixup, int reachable) {
  // Expands a chain of cleanups from the front, that is, the latest registered first. An element
  // whose value is itself a list is handled by recursion with the same arguments.
  for (tree element = list; element; element = element->chain) {
    if (skip && list_purpose(element) == skip) continue;
    tree value = list_value(element);
    if (value && value->code == TREE_LIST) {
      expand_cleanup_list(value, skip, in_fixup, reachable);
      continue;
    }
    // Done even when the end of the block is not reachable, because the region was opened when the
    // cleanup was registered and has to be closed exactly once.
    if (!in_fixup && eh_for_cleanups) close_eh_region_as_cleanup(value);
    if (reachable && !element->static_flag) {
      if (in_fixup && eh_for_cleanups) {
        open_eh_region();
        expand_expr(value, const_int_0, VOID, MODIFIER_NORMAL);
        close_eh_region_as_fixup(value);
      } else {
        expand_expr(value, const_int_0, VOID, MODIFIER_NORMAL);
      }
      release_level_temp_slots();
    }
  }
}

// ---------------------------------------------------------------------
// Asm statements without operands.

void expand_basic_asm(tree template_string) {
  tree text = template_string;
  // The template may arrive as the address of the string, as an array decays to a pointer.
  if (text->code == ADDR_EXPR) text = tree_operand(text, 0);
  emit_insn(gen_rtx_fmt_s(ASM_INPUT, VOID, string_pointer(text)));
  forget_last_expression();
}


// ---------------------------------------------------------------------
// Asm statements with operands.

namespace {

// The most operands (outputs, inputs and the copies of in-out outputs)
// and the most alternatives of one asm.
constexpr int max_asm_operands = 30;
constexpr int max_asm_alternatives = 30;

// An operand is a list element whose value is the expression and whose purpose is a pair: the
// purpose of that pair is the operand's name, null if it has none, and its value the constraint
// string.
const char *constraint_text(tree operand) { return string_pointer(list_value(list_purpose(operand))); }
tree operand_name(tree operand) { return list_purpose(list_purpose(operand)); }

// Whether a constraint letter names a register class of the target's
// configuration.
bool register_letter_p(char c) { return constraint_letter_class(c) != NO_REGS; }

// The register and memory permissions of a letter that is neither
// punctuation nor one of the fixed letters: a register class, or
// anything.
void scan_class_letter(char c, bool *allows_mem, bool *allows_reg) {
  if (register_letter_p(c)) {
    *allows_reg = true;
  } else {
    *allows_reg = true;
    *allows_mem = true;
  }
}

void expand_asm_with_constraints(tree template_string, tree outputs, tree inputs, tree clobbers, int volatile_p,
                                 const char *file, int line, const char **constraints, bool *output_is_inout);

// Operand names are strings of the name's characters.
bool same_operand_name(tree a, tree b) { return std::strcmp(string_pointer(a), string_pointer(b)) == 0; }

}  // namespace

int count_char_occurrences(int c, const char *text) {
  int count = 0;
  for (; *text; text++)
    if (*text == c) count++;
  return count;
}

// Checks one output constraint, rewrites it to begin with = and reports through the flags what
// kinds of place it permits. It returns false after an error message. is_inout is known just on
// the first scan, since the rewriting turns + into =.
bool scan_output_constraint(const char **constraint_p, int operand_num, int ninputs, int noutputs, bool *allows_mem,
                            bool *allows_reg, bool *is_inout) {
  const char *constraint = *constraint_p;
  *allows_mem = false;
  *allows_reg = false;
  const char *p = std::strchr(constraint, '=');
  if (!p) p = std::strchr(constraint, '+');
  if (!p) {
    diag_error("output operand constraint lacks `='");
    return false;
  }
  *is_inout = *p == '+';
  size_t position = size_t(p - constraint);
  if (position != 0)
    diag_warning("output constraint `%c' for operand %d is not at the beginning", *p, operand_num);

  // The constraint as the rest of the compiler reads it: "=" first.
  size_t length = std::strlen(constraint);
  char *copy = static_cast<char *>(xmalloc(length + 1));
  std::memcpy(copy, constraint, length + 1);
  // The character at the front trades places with the marker: "&=r" becomes "=&r", and "+r"
  // becomes "=r". The result is copied to the pool, because the heap copy is freed while the
  // caller goes on using the string.
  copy[position] = copy[0];
  copy[0] = '=';
  *constraint_p = constraint = pool_copy_string(copy, int(length));
  std::free(copy);

  for (size_t j = 1; j < length; j++) {
    char c = constraint[j];
    switch (c) {
      case '+':
      case '=':
        diag_error("operand constraint contains incorrectly positioned '+' or '='");
        return false;
      case '%':
        // The percent sign says that this operand and the following one may be exchanged, so there
        // has to be a following one.
        if (operand_num + 1 == ninputs + noutputs) {
          diag_error("`%%' constraint used with last operand");
          return false;
        }
        break;
      case '<': case '>': case 'V': case 'm': case 'o':
        *allows_mem = true;
        break;
      case 'p': case 'r':
        *allows_reg = true;
        break;
      case 'X': case 'g':
        *allows_reg = true;
        *allows_mem = true;
        break;
      case '!': case '#': case '&': case '*': case ',': case '?':
      case 'E': case 'F': case 'G': case 'H': case 'I': case 'J': case 'K': case 'L':
      case 'M': case 'N': case 'O': case 'P': case 'i': case 'n': case 's':
        break;
      default:
        // A digit or a name ties an operand to an output and makes sense for inputs alone.
        if (ISDIGIT(c) || c == '[') {
          diag_error("matching constraint not valid in output operand");
          return false;
        }
        if (ISALPHA(c)) scan_class_letter(c, allows_mem, allows_reg);
        break;
    }
  }
  return true;
}

// Checks one input constraint and reports the permitted kinds of place. An input that consists of
// just an output's number is judged by that output's constraint, so the outputs must have been
// scanned before. ninputs includes the ninout copies added for in-out outputs.
bool scan_input_constraint(const char **constraint_p, int input_num, int ninputs, int noutputs, int ninout,
                           const char *const *constraints, bool *allows_mem, bool *allows_reg) {
  const char *own = *constraint_p;
  const char *constraint = own;
  size_t length = std::strlen(constraint);
  *allows_mem = false;
  *allows_reg = false;
  for (size_t j = 0; j < length; j++) {
    char c = constraint[j];
    switch (c) {
      case '&': case '+': case '=':
        // An error in the input's own text just then; after switching to the constraint of an
        // output these characters are to be expected.
        if (constraint == own) {
          diag_error("input operand constraint contains `%c'", c);
          return false;
        }
        break;
      case '%':
        if (constraint == own && input_num + 1 == ninputs - ninout) {
          diag_error("`%%' constraint used with last operand");
          return false;
        }
        break;
      case 'V': case 'm': case 'o':
        *allows_mem = true;
        break;
      case 'p': case 'r':
        *allows_reg = true;
        break;
      case 'X': case 'g':
        *allows_reg = true;
        *allows_mem = true;
        break;
      case '!': case '#': case '*': case ',': case '<': case '>': case '?':
      case 'E': case 'F': case 'G': case 'H': case 'I': case 'J': case 'K': case 'L':
      case 'M': case 'N': case 'O': case 'P': case 'i': case 'n': case 's':
        break;
      default:
        if (ISDIGIT(c)) {
          // The number of the output this input must share a place with;
          // read without overflow.
          size_t end = j;
          uint32_t match = 0;
          while (ISDIGIT(constraint[end])) {
            // Accumulation stops once the number is above 30. "4294967296" gives 4, then 42, and
            // stays there, so it is rejected as too large instead of wrapping round to a valid
            // operand number.
            if (match <= uint32_t(max_asm_operands)) match = match * 10 + uint32_t(constraint[end] - '0');
            end++;
          }
          if (match >= uint32_t(noutputs)) {
            diag_error("matching constraint references invalid operand number");
            return false;
          }
          // Applies when the number is the whole constraint, perhaps after a percent sign. In a
          // longer one such as "0,m" the number is one alternative among others and just permits a
          // register.
          if (constraint[end] == 0 && (j == 0 || (j == 1 && constraint[0] == '%'))) {
            // The input takes the whole constraint of its output.
            constraint = constraints[match];
            *constraint_p = constraint;
            length = std::strlen(constraint);
            // The loop's increment then resumes at index 1, past the leading = of the output's
            // constraint.
            j = 0;
            break;
          }
          *allows_reg = true;
          // Leaves j on the last digit, so that the increment of the loop goes on after the
          // number.
          j = end - 1;
          break;
        }
        if (!ISALPHA(c)) {
          diag_error("invalid punctuation `%c' in constraint", c);
          return false;
        }
        scan_class_letter(c, allows_mem, allows_reg);
        break;
    }
  }
  return true;
}

// Alternatives are separated by commas, so "r,m" has one comma and two alternatives. The first
// operand sets the count, and every other operand must agree, because alternative k of the insn
// takes the k-th part of each constraint.
bool check_asm_alternatives(tree outputs, tree inputs) {
  tree first = outputs ? outputs : inputs;
  if (!first) return true;
  int commas = count_char_occurrences(',', constraint_text(first));
  if (commas + 1 > max_asm_alternatives) {
    diag_error("too many alternatives in `asm'");
    return false;
  }
  for (tree list : {outputs, inputs})
    for (tree t = list; t; t = t->chain)
      if (count_char_occurrences(',', constraint_text(t)) != commas) {
        diag_error("operand constraints for `asm' differ in number of alternatives");
        return false;
      }
  return true;
}

bool check_asm_operand_names(tree outputs, tree inputs) {
  // Each named operand against every later one, outputs first.
  tree lists[2] = {outputs, inputs};
  for (int a = 0; a < 2; a++)
    for (tree t = lists[a]; t; t = t->chain) {
      tree name = operand_name(t);
      if (!name) continue;
      for (int b = a; b < 2; b++)
        for (tree u = b == a ? t->chain : lists[b]; u; u = u->chain)
          if (operand_name(u) && same_operand_name(name, operand_name(u))) {
            diag_error("duplicate asm operand name '%s'", string_pointer(name));
            return false;
          }
    }
  return true;
}

// Replaces "[name]" at p by the operand's number within the same buffer and returns the position
// after it. Operands are counted over the outputs and then the inputs: with outputs x and y and
// input n, "[n]" becomes "2". An unknown name is reported and replaced by 0.
char *resolve_operand_name_1(char *p, tree outputs, tree inputs) {
  char *close = std::strchr(p, ']');
  if (!close) {
    diag_error("missing close brace for named operand");
    // The end of the string is returned, so the search of the caller finds nothing more and stops.
    return p + std::strlen(p);
  }
  const char *name = p + 1;
  size_t length = size_t(close - name);
  int number = 0;
  bool found = false;
  for (tree list : {outputs, inputs}) {
    for (tree t = list; t && !found; t = t->chain, number += found ? 0 : 1) {
      tree t_name = operand_name(t);
      if (t_name && std::strlen(string_pointer(t_name)) == length && std::memcmp(string_pointer(t_name), name, length) == 0)
        found = true;
    }
    if (found) break;
  }
  if (!found) {
    char *printed = static_cast<char *>(xmalloc(length + 1));
    std::memcpy(printed, name, length);
    printed[length] = 0;
    diag_error("undefined named operand '%s'", printed);
    std::free(printed);
    number = 0;
  }
  char digits[12];
  int written = std::snprintf(digits, sizeof digits, "%d", number);
  // The replacement is done in place and may not be longer than the bracketed text it replaces, or
  // it would run over the characters after it before they are moved.
  if (size_t(written) > size_t(close + 1 - p)) report_internal_abort("stmt.c", 2140, "resolve_operand_name_1");
  std::memcpy(p, digits, size_t(written));
  // Closes the gap, including the terminating null. For "[src]" replaced by "1" the rest moves 4
  // places to the left; the regions can overlap, hence memmove.
  std::memmove(p + written, close + 1, std::strlen(close + 1) + 1);
  return p + written;
}

tree substitute_asm_operand_names(tree template_string, tree outputs, tree inputs, const char **constraints) {
  int i = 0;
  // Fills the array with outputs first and inputs after them, the numbering used for operands
  // throughout. Just the inputs have their names resolved here, as a name in an output constraint
  // is an error that scan_output_constraint reports.
  for (tree t = outputs; t; t = t->chain) constraints[i++] = constraint_text(t);
  for (tree t = inputs; t; t = t->chain) {
    const char *c = constraint_text(t);
    if (std::strchr(c, '[')) {
      size_t length = std::strlen(c);
      char *copy = static_cast<char *>(xmalloc(length + 1));
      std::memcpy(copy, c, length + 1);
      for (char *p = std::strchr(copy, '['); p; p = std::strchr(p, '[')) p = resolve_operand_name_1(p, outputs, inputs);
      c = pool_copy_string(copy, -1);
      std::free(copy);
    }
    constraints[i++] = c;
  }

  const char *text = string_pointer(template_string);
  size_t length = size_t(string_length(template_string));
  char *copy = static_cast<char *>(xmalloc(length + 1));
  std::memcpy(copy, text, length);
  copy[length] = 0;
  bool changed = false;
  for (char *p = std::strchr(copy, '%'); p; p = std::strchr(p, '%')) {
    if (p[1] == '[') {
      p = resolve_operand_name_1(p + 1, outputs, inputs);
      changed = true;
    } else if (ISALPHA(p[1]) && p[2] == '[') {
      p = resolve_operand_name_1(p + 2, outputs, inputs);
      changed = true;
    } else {
      p++;
    }
  }
  // The string constant is replaced just when a name was resolved, and the original node is left
  // as it was. The length given includes the terminating null.
  if (changed) template_string = make_string_cst(int(std::strlen(copy)) + 1, copy);
  std::free(copy);
  return template_string;
}

void expand_asm_operands(tree template_string, tree outputs, tree inputs, tree clobbers, int volatile_p,
                         const char *file, int line) {
  int noutputs = chain_length(outputs);
  int ninputs = chain_length(inputs);
  // An asm without outputs can matter just through its effects, so it must not be deleted as
  // unused.
  if (noutputs == 0) volatile_p = 1;
  if (!check_asm_alternatives(outputs, inputs) || !check_asm_operand_names(outputs, inputs)) return;

  // The constraints of the operands as written, names resolved.
  const char **constraints =
      static_cast<const char **>(xmalloc(sizeof(const char *) * size_t(noutputs + ninputs + 1)));
  bool *output_is_inout = static_cast<bool *>(xcalloc(size_t(noutputs + 1), sizeof(bool)));
  template_string = substitute_asm_operand_names(template_string, outputs, inputs, constraints);
  // The arrays are owned here, which lets the function called return early on an error without
  // releasing anything.
  expand_asm_with_constraints(template_string, outputs, inputs, clobbers, volatile_p, file, line, constraints,
                              output_is_inout);
  std::free(output_is_inout);
  std::free(constraints);
}

namespace {

void expand_asm_with_constraints(tree template_string, tree outputs, tree inputs, tree clobbers, int volatile_p,
                                 const char *file, int line, const char **constraints, bool *output_is_inout) {
  int noutputs = chain_length(outputs);
  int ninputs = chain_length(inputs);

  // The target's clobbers come first.
  for (const char *name : {"flags", "fpsr", "dirflag"})
    clobbers = tree_list_cons(nullptr, make_string_cst(int(std::strlen(name)) + 1, name), clobbers);
  int nclobbers = 0;
  bool bad_clobber = false;
  for (tree t = clobbers; t; t = t->chain) {
    const char *name = string_pointer(list_value(t));
    int reg = decode_register_name(name);
    // A number from 0 up is a hard register, and -4 stands for memory, as the code that builds the
    // clobbers shows; both take one element of the vector. A result of -3 is accepted and takes
    // none. The loop near the end must use the same test, since the vector is sized by this count.
    if (reg >= 0 || reg == -4) {
      nclobbers++;
    } else if (reg != -3) {
      diag_error("unknown register name `%s' in `asm'", name);
      bad_clobber = true;
    }
  }
  // All the names have been looked at by now, so several bad ones are reported together, and no
  // insn has been emitted.
  if (bad_clobber) return;

  forget_last_expression();

  // Outputs: their constraints, and what must be addressable.
  int ninout = 0;
  // This first scan checks the constraints and marks what must have an address before any operand
  // is expanded, because an error found later would leave half an asm in the insn chain.
  int i = 0;
  for (tree t = outputs; t; t = t->chain, i++) {
    tree value = list_value(t);
    if (value->type == error_mark_tree) return;
    bool allows_mem, allows_reg, is_inout;
    if (!scan_output_constraint(&constraints[i], i, ninputs, noutputs, &allows_mem, &allows_reg, &is_inout)) return;
    // The rewritten constraint begins with "=": the scan below no longer
    // tells in-out outputs.
    output_is_inout[i] = is_inout;
    rtx value_rtl = tree_class(value) == 'd' ? decl_rtl(value) : nullptr;
    if (!allows_reg && (allows_mem || is_inout ||
                        (value_rtl && code_of(value_rtl) == REG && mode_of(value_rtl) != type_mode(value->type))))
      mark_addressable_expr(value);
    if (is_inout) ninout++;
  }
  const int written_inputs = ninputs;
  // An in-out output is also read, so it takes an input operand besides its output. Three outputs
  // of which one is in-out, with two written inputs, make 3 inputs and 6 operands against the
  // limit.
  ninputs += ninout;
  if (ninputs + noutputs > max_asm_operands) {
    diag_error("more than %d operands in `asm'", max_asm_operands);
    return;
  }
  // From here on the operands fit the arrays of the recogniser.
  i = noutputs;
  for (tree t = inputs; t; t = t->chain, i++) {
    tree value = list_value(t);
    if (value->type == error_mark_tree) return;
    const char *constraint = constraints[i];
    bool allows_mem, allows_reg;
    if (!scan_input_constraint(&constraint, i - noutputs, ninputs, noutputs, ninout, constraints, &allows_mem,
                               &allows_reg))
      return;
    if (!allows_reg && allows_mem) mark_addressable_expr(value);
  }

  rtx output_rtx[max_asm_operands];
  rtx real_output_rtx[max_asm_operands];
  int inout_opnum[max_asm_operands];
  machine_mode inout_mode[max_asm_operands];
  // The setting is cleared while an operand is expanded and put back right after it, so that the
  // rest of the expansion is not affected.
  int saved_concat = concat_pseudos;
  ninout = 0;
  i = 0;
  for (tree t = outputs; t; t = t->chain, i++) {
    tree value = list_value(t);
    tree type = value->type;
    bool allows_mem, allows_reg, is_inout;
    if (!scan_output_constraint(&constraints[i], i, written_inputs, noutputs, &allows_mem, &allows_reg, &is_inout))
      report_internal_abort("stmt.c", 1539, "expand_asm_operands");
    is_inout = output_is_inout[i];
    concat_pseudos = 0;
    real_output_rtx[i] = nullptr;
    rtx value_rtl = tree_class(value) == 'd' ? decl_rtl(value) : nullptr;
    bool reg_of_other_mode = value_rtl && code_of(value_rtl) == REG && mode_of(value_rtl) != type_mode(type);
    // The object itself is used as the output when it is suitable memory or a register of the
    // right mode, when the constraint insists on memory, or when the old value is needed.
    // Otherwise the asm writes to a temporary.
    if ((value->code == INDIRECT_REF && allows_mem) ||
        (tree_class(value) == 'd' && (allows_mem || (value_rtl && code_of(value_rtl) == REG)) && !reg_of_other_mode) ||
        !allows_reg || is_inout) {
      output_rtx[i] = expand_expr(value, nullptr, VOID, MODIFIER_STORE_TARGET);
      if (!allows_reg && code_of(output_rtx[i]) != MEM) diag_error("output number %d not directly addressable", i);
      // The asm may not write to this place directly, so it gets a register, and real_output_rtx
      // remembers where the value goes afterwards. An in-out operand has its old value loaded into
      // the register first.
      if ((!allows_mem && code_of(output_rtx[i]) == MEM) || code_of(output_rtx[i]) == CONCAT) {
        real_output_rtx[i] = queue_protected_rtx(output_rtx[i], 1);
        output_rtx[i] = gen_reg_rtx(mode_of(output_rtx[i]));
        if (is_inout) emit_move_insn(output_rtx[i], real_output_rtx[i]);
      }
    } else {
      output_rtx[i] = assign_temp_for_type_or_decl(type, 0, 0, 1);
      // The operand list itself is changed: the element now names the temporary. Storing the
      // temporary into the original expression is left to a caller that has kept that expression.
      list_value(t) = rtx_to_tree(type, output_rtx[i]);
    }
    concat_pseudos = saved_concat;
    if (is_inout) {
      inout_mode[ninout] = type_mode(type);
      inout_opnum[ninout++] = i;
    }
  }

  rtvec input_vec = new_rtvec(ninputs);
  rtvec constraint_vec = new_rtvec(ninputs);
  const char *template_text = string_pointer(template_string);
  machine_mode body_mode = noutputs ? mode_of(output_rtx[0]) : VOID;
  // This body serves an asm without outputs. Its input and constraint vectors are filled in below
  // and are shared with the per-output bodies, so the inputs exist once however many outputs there
  // are.
  rtx body = gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, body_mode, template_text, "", 0, input_vec, constraint_vec, file, line);
  set_volatile_flag(body, volatile_p != 0);

  i = 0;
  for (tree t = inputs; t; t = t->chain, i++) {
    tree value = list_value(t);
    tree type = value->type;
    const char *constraint = constraints[i + noutputs];
    bool allows_mem, allows_reg;
    if (!scan_input_constraint(&constraint, i, ninputs, noutputs, ninout, constraints, &allows_mem, &allows_reg))
      report_internal_abort("stmt.c", 1621, "expand_asm_operands");
    concat_pseudos = 0;
    rtx op = expand_expr(value, nullptr, VOID, MODIFIER_NORMAL);
    if (code_of(op) == CONCAT) op = put_value_in_reg(mode_of(op), op);
    // The operand does not match as it is. If a register is permitted it is loaded into one; if
    // just memory is, a constant goes to the constant pool and a register value to a stack slot.
    // If neither is, a warning is given and the operand is left.
    if (asm_operand_ok(op, constraint) <= 0) {
      rtx_code c = code_of(op);
      if (allows_reg) {
        op = put_value_in_reg(type_mode(type), op);
      } else if (!allows_mem) {
        diag_warning("asm operand %d probably doesn't match constraints", i + noutputs);
      } else if (c == CONST_INT || c == CONST_DOUBLE || c == CONST_VECTOR || c == CONST || c == HIGH ||
                 c == LABEL_REF || c == SYMBOL_REF) {
        op = place_constant_in_pool(type_mode(type), op);
      } else if (c == REG || c == SUBREG || c == ADDRESSOF || c == CONCAT || c == CONSTANT_P_RTX) {
        // An undecided __builtin_constant_p is a value of the function:
        // the pool holds link-time constants only, and the passes that
        // decide the answer see the move into the temporary.
        tree const_type = qualified_type_variant(type, type_qualifiers(type) | TYPE_QUAL_CONST);
        rtx slot = assign_temp_for_type_or_decl(const_type, 1, 1, 1);
        emit_move_insn(slot, op);
        op = slot;
      } else if ((c == MEM && volatile_flag(op)) || queued_subexpression_p(op)) {
        // Left as they are: the recogniser refuses volatile memory here,
        // and a queued increment is resolved below.
      } else {
        diag_warning("asm operand %d probably doesn't match constraints", i + noutputs);
      }
    }
    concat_pseudos = saved_concat;
    rtvec_elt(input_vec, i) = op;
    // The constraint as written is recorded, not the local pointer, which the scan may have
    // switched to the text of the matching output.
    rtvec_elt(constraint_vec, i) = gen_rtx_fmt_s(ASM_INPUT, type_mode(type), constraints[i + noutputs]);
  }

  // The queue is flushed after the insn: its operands read the values
  // from before the increments.
  for (i = 0; i < ninputs - ninout; i++) rtvec_elt(input_vec, i) = queue_protected_rtx(rtvec_elt(input_vec, i), 0);
  for (i = 0; i < noutputs; i++) output_rtx[i] = queue_protected_rtx(output_rtx[i], 1);
  for (i = 0; i < ninout; i++) {
    int j = inout_opnum[i];
    char digits[12];
    std::snprintf(digits, sizeof digits, "%d", j);
    // The copies of in-out outputs follow the written inputs. Their constraint is the number of
    // the output: for a "+r" output with number 1 the added input holds the same register and the
    // constraint "1", which forces both into one place.
    rtvec_elt(input_vec, ninputs - ninout + i) = output_rtx[j];
    rtvec_elt(constraint_vec, ninputs - ninout + i) =
        gen_rtx_fmt_s(ASM_INPUT, inout_mode[i], pool_copy_string(digits, -1));
  }

  // One SET for each output, or the bare body when there is none, followed by the clobbers.
  rtvec elements = new_rtvec((noutputs ? noutputs : 1) + nclobbers);
  if (noutputs == 0) {
    rtvec_elt(elements, 0) = body;
  } else {
    for (i = 0; i < noutputs; i++) {
      // Each output gets a body of its own that differs in mode, output constraint and output
      // number. They stand in one PARALLEL and describe a single asm with several results.
      rtx operands = gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, mode_of(output_rtx[i]), template_text, constraints[i], i,
                                         input_vec, constraint_vec, file, line);
      set_volatile_flag(operands, volatile_p != 0);
      rtvec_elt(elements, i) = gen_rtx_fmt_ee(SET, VOID, output_rtx[i], operands);
    }
  }
  int k = noutputs ? noutputs : 1;
  for (tree t = clobbers; t; t = t->chain) {
    int reg = decode_register_name(string_pointer(list_value(t)));
    if (reg == -3) continue;
    // Memory as a whole is written as a block reference at an unspecified address, and a register
    // as a byte-wide reference, enough to name it.
    rtx clobbered = reg == -4 ? gen_rtx_MEM(BLK, gen_rtx_fmt_0(SCRATCH, VOID)) : gen_rtx_REG(QI, reg);
    rtvec_elt(elements, k++) = gen_rtx_fmt_e(CLOBBER, VOID, clobbered);
  }
  emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, elements));

  // Outputs that went to a substitute register are stored to their real places after the asm.
  for (i = 0; i < noutputs; i++)
    if (real_output_rtx[i]) emit_move_insn(real_output_rtx[i], output_rtx[i]);
  release_level_temp_slots();
}

}  // namespace

// ---------------------------------------------------------------------
// Switch statements.  The body is expanded first, each case label going
// into a balanced tree of case ranges; at the end of the switch the
// dispatch code (a jump table or a tree of comparisons) is emitted after
// the body and moved back to where the switch began.

// One case value or range: an AVL tree ordered by value while labels are
// added, then a list sorted by value through `right`, then the tree of
// comparisons that dispatch emits.
struct case_node {
  // left and right have three readings in turn. In the AVL tree they are subtrees; after
  // case_tree_to_list left is null and right is the next higher case; after balance_case_tree they
  // are subtrees again, except that short lists stay chained through right.
  case_node *left;
  case_node *right;
  // Kept up to date by insertion and rotation and set anew by balance_case_tree. side_known
  // follows it outward to learn which values the tests on the way have excluded.
  case_node *parent;
  tree low;
  tree high;  // low itself for a single value
  tree label;
  int balance;  // height of the right subtree minus that of the left
};

namespace {

// The costs of the character values -1 to 127 that balance a tree of
// comparisons on characters: frequent characters are tested first.
// Taken from fixed ASCII classes, never from the host's locale.
int16_t case_cost_table[129];
bool case_cost_table_made;
int use_cost_table;

// Value -1 is stored at index 0, so 129 entries cover -1 to 127.
int16_t &case_cost(int32_t value) { return case_cost_table[value + 1]; }

void make_case_cost_table() {
  if (case_cost_table_made) return;
  case_cost_table_made = true;
  for (int c = 0; c < 128; c++) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool control = c < 32 || c == 127;
    // Control characters get -1, which makes case_costs_usable_p reject a switch that mentions
    // them. The common ones among them are given small positive costs after the loop.
    case_cost(c) = alnum ? 16 : control ? -1 : c == ' ' ? 0 : 8;
  }
  case_cost(' ') = 8;
  case_cost('\t') = 4;
  case_cost('\0') = 4;
  case_cost('\n') = 2;
  case_cost('\f') = 1;
  case_cost('\v') = 1;
  case_cost('\b') = 1;
}

// A constant as a signed double word, whatever its type.
int64_t signed_value(tree t) { return int64_t((uint64_t(uint32_t(int_cst_high(t))) << 32) | int_cst_low(t)); }
bool signed_less_p(tree a, tree b) { return signed_value(a) < signed_value(b); }

bool single_value_p(case_node *n) { return int_cst_equal_p(n->low, n->high); }

// At the limit of the type the sum does not come out beyond value. Callers therefore compare the
// result with value before they rely on it.
tree plus_one(tree value, int32_t delta) {
  return fold(build(PLUS_EXPR, value->type, value, size_constant_in_type(delta, value->type)));
}

// Recursion goes to the left alone and the loop follows right. This works for the balanced tree
// and also for the list, which would otherwise cost one call per case.
void free_case_nodes(case_node *n) {
  while (n) {
    free_case_nodes(n->left);
    case_node *right = n->right;
    std::free(n);
    n = right;
  }
}

}  // namespace

// The tree is balanced, the list that dispatch makes of it is linked
// through `right`: the walk recurses only to the left.
void mark_case_nodes(case_node *n) {
  for (; n; n = n->right) {
    gc_mark_tree(n->low);
    gc_mark_tree(n->high);
    gc_mark_tree(n->label);
    mark_case_nodes(n->left);
  }
}

namespace {

// Lets the rebalancing and the bound tests be written once for both directions.
case_node *&child(case_node *n, bool right) { return right ? n->right : n->left; }

// AVL insertion: the subtree of r's parent on r's side grew; restore the
// balance on the way up with one single or double rotation.
void rebalance_after_insert(nesting_record *sw, case_node *r) {
  case_node *&root = sw->u.sw.case_tree;
  // new_node takes old_node's place under its parent.
  auto replace_child = [&root](case_node *old_node, case_node *new_node) {
    case_node *parent = old_node->parent;
    new_node->parent = parent;
    if (!parent)
      root = new_node;
    else
      child(parent, parent->right == old_node) = new_node;
  };
  auto link = [](case_node *parent, bool right, case_node *n) {
    child(parent, right) = n;
    if (n) n->parent = parent;
  };
  for (case_node *p = r->parent; p; r = p, p = p->parent) {
    bool right = r == p->right;
    int grow = right ? 1 : -1;
    // The subtree was even and now leans to the grown side, so it has become higher by one and the
    // parent has to be looked at too.
    if (p->balance == 0) {
      p->balance = grow;
      continue;
    }
    // The shorter side caught up. The height of the subtree is unchanged, and nothing further up
    // is affected.
    if (p->balance == -grow) {
      p->balance = 0;
      return;
    }
    // Both lean the same way. Inserting 1, 2, 3 makes 1 lean right to 2 and 2 lean right to 3; 2
    // moves up and has 1 and 3 as children.
    if (r->balance == grow) {
      // Single rotation: r takes p's place.
      replace_child(p, r);
      link(p, right, child(r, !right));
      link(r, !right, p);
      p->balance = r->balance = 0;
    } else {
      // Double rotation: r's inner child t takes p's place.
      case_node *t = child(r, !right);
      replace_child(p, t);
      link(r, !right, child(t, right));
      link(p, right, child(t, !right));
      link(t, right, r);
      link(t, !right, p);
      case_node *on_right = right ? r : p, *on_left = right ? p : r;
      // The lower side of t decides which node ends up uneven. If t leaned left, the right node
      // gets +1 and the left 0; if it leaned right, the left node gets -1 and the right 0; if it
      // was even, both are 0.
      on_right->balance = t->balance == -1 ? 1 : 0;
      on_left->balance = -on_right->balance - t->balance;
      t->balance = 0;
    }
    // A rotation after an insertion gives the subtree back the height it had before, so the walk
    // up can end.
    return;
  }
}

// The tree flattened into a list sorted by value, linked through
// `right`, followed by `rest`.
case_node *case_tree_to_list(case_node *node, case_node *rest) {
  // The list is built from its end: first the right subtree, then the node, then the left one by
  // the next turn of the loop. For 2 with children 1 and 3, rest is 3, then 2-3, then 1-2-3.
  while (node) {
    if (node->right) rest = case_tree_to_list(node->right, rest);
    node->right = rest;
    rest = node;
    case_node *left = node->left;
    node->left = nullptr;
    node = left;
  }
  return rest;
}

// Whether control reaches the same code from both labels.
bool same_destination_p(rtx a, rtx b) {
  // Two labels count as the same when the first real insn after them is the same, or when both
  // lead to plain jumps to one label, as for cases that just break.
  rtx next_a = next_real_insn(a), next_b = next_real_insn(b);
  if (next_a == next_b) return true;
  if (!next_a || !next_b || !is_simple_jump(next_a) || !is_simple_jump(next_b)) return false;
  return label_ref_label(set_src(insn_pattern(next_a))) == label_ref_label(set_src(insn_pattern(next_b)));
}

// Neighbouring cases that reach the same code with consecutive values
// become one range.
void merge_adjacent_cases(case_node *head) {
  for (case_node *node = head; node; node = node->right) {
    rtx label = label_rtx(node->label);
    for (case_node *next = node->right; next; next = node->right) {
      tree after = plus_one(node->high, 1);
      // The first test fails when adding 1 overflowed at the top of the type, so the highest value
      // is not joined to the lowest. Cases 1, 2 and 3 on one statement become the range 1 to 3, as
      // the inner loop goes on from the enlarged node.
      if (!int_cst_less_p(node->high, after) || !int_cst_equal_p(next->low, after) ||
          !same_destination_p(label, label_rtx(next->label)))
        break;
      node->high = next->high;
      node->right = next->right;
      std::free(next);
    }
  }
}

// Whether the list's values are characters whose costs can order the
// tests.
int case_costs_usable_p(case_node *list) {
  make_case_cost_table();
  for (case_node *n = list; n; n = n->right) {
    // Values outside -1 to 127 have no entry, and the test has to come before the table is read.
    // One value without a usable cost is enough to fall back to balancing by count.
    if (signed_value(n->low) < -1 || signed_value(n->high) > 127) return 0;
    for (int32_t v = int32_t(int_cst_low(n->low)); v <= int32_t(int_cst_low(n->high)); v++)
      if (case_cost(v) < 0) return 0;
  }
  return 1;
}

int32_t node_cost(case_node *n) {
  int32_t cost = case_cost(int32_t(int_cst_low(n->low)));
  // A range takes two comparisons and is charged for both its ends.
  if (!single_value_p(n)) cost += case_cost(int32_t(int_cst_low(n->high)));
  return cost;
}

// Turns the list at *head into a balanced tree of comparisons.
void balance_case_tree(case_node **head, case_node *parent) {
  // Picks a node near the middle as the root, hangs the part of the list ahead of it on the left
  // and the part behind it on the right, and repeats this for both parts. The parent links set on
  // the way are what side_known depends on.
  case_node *np = *head;
  if (!np) return;
  int count = 0, ranges = 0;
  int32_t cost = 0;
  for (case_node *n = np; n; n = n->right) {
    count++;
    if (!single_value_p(n)) ranges++;
    if (use_cost_table) cost += node_cost(n);
  }
  // One or two nodes stay a chain through right. Splitting them would save no comparison, but the
  // parent links still have to be set.
  if (count <= 2) {
    np->parent = parent;
    for (; np->right; np = np->right) np->right->parent = np;
    return;
  }
  case_node **split = head;
  case_node *left = *head;
  if (use_cost_table) {
    // Half of the total cost, rounded up. Nodes are passed until their costs use it up, so
    // frequently used characters end up near the root.
    int32_t remaining = (cost + 1) / 2;
    int moved = 0;
    for (;;) {
      remaining -= node_cost(*split);
      if (remaining <= 0) break;
      split = &(*split)->right;
      moved++;
    }
    if (moved == 0) {
      // The first node carries half the cost: it stays the head.
      np->parent = parent;
      balance_case_tree(&np->left, np);
      for (; np->right; np = np->right) np->right->parent = np;
      return;
    }
  } else if (count == 3) {
    split = &(*split)->right;
  } else {
    // A range weighs as much as two single values. For four single values this is (4 + 1) / 2 = 2,
    // which selects the second node: one case goes to the left and two to the right.
    int remaining = (count + ranges + 1) / 2;
    for (;;) {
      if (!single_value_p(*split)) remaining--;
      remaining--;
      if (remaining <= 0) break;
      split = &(*split)->right;
    }
  }
  *head = np = *split;
  *split = nullptr;
  np->parent = parent;
  // The list on the left was cut just ahead of the chosen node when its link was cleared, and the
  // node's own right link still leads to the cases after it.
  np->left = left;
  balance_case_tree(&np->left, np);
  balance_case_tree(&np->right, np);
}

// Whether the type's bound or the tests already made on the way to the
// node rule out every value below (above) it.
bool side_known(case_node *node, tree index_type, bool above) {
  tree bound = above ? type_max_value(index_type) : type_min_value(index_type);
  tree edge = above ? node->high : node->low;
  if (above && !bound) return true;
  if (bound && bound->code == INTEGER_CST && int_cst_equal_p(edge, bound)) return true;
  // Cases remain on that side, so values there are still to be told apart.
  if (child(node, above)) return false;
  tree next = plus_one(edge, above ? 1 : -1);
  // A step past the edge that overflows tells nothing.
  if (above ? !int_cst_less_p(edge, next) : !int_cst_less_p(next, edge)) return false;
  // An ancestor that starts right after this node's edge has already claimed or excluded
  // everything from there on. For a node 5 below a node 6, the way to 5 went through index < 6,
  // and nothing above 5 can arrive.
  for (case_node *p = node->parent; p; p = p->parent)
    if (int_cst_equal_p(next, above ? p->low : p->high)) return true;
  return false;
}

bool low_side_known(case_node *node, tree index_type) { return side_known(node, index_type, false); }
bool high_side_known(case_node *node, tree index_type) { return side_known(node, index_type, true); }

bool bounded_p(case_node *node, tree index_type) {
  return low_side_known(node, index_type) && high_side_known(node, index_type);
}

// The dispatch of a compare tree: the index in its mode, the case
// constants converted to it.
struct case_dispatch {
  rtx index;
  rtx default_label;
  tree index_type;
  machine_mode mode;
  int unsignedp;

  rtx value(tree constant) const {
    rtx x = expand_expr(constant, nullptr, VOID, MODIFIER_NORMAL);
    return convert_rtx_between_modes(mode, type_mode(index_type), x, unsignedp);
  }
  void jump_if(rtx_code code, tree constant, rtx label) const {
    emit_cmp_and_jump_insns(index, value(constant), code, nullptr, mode, unsignedp, label);
  }
  void jump_if_equal(tree constant, rtx label) const {
    rtx v = value(constant);
    // With two constants the outcome is known now: either a plain jump is emitted or nothing at
    // all.
    if (code_of(index) == CONST_INT && code_of(v) == CONST_INT) {
      if (int_value(index) == int_value(v)) emit_jump_to_label(label);
      return;
    }
    emit_cmp_and_jump_insns(index, v, EQ, nullptr, mode, unsignedp, label);
  }
  void jump_to_default_if_reachable() const {
    // A barrier means that the tests above ended in an unconditional jump, after which a jump to
    // the default would be dead code.
    if (code_of(last_insn()) != BARRIER) emit_jump_to_label(default_label);
  }
};

// Emits the tests for a node and its subtrees. A value that matches nothing either jumps to the
// default or falls out of the end, so the caller has to follow with a jump to the default where
// the end is reachable.
void emit_case_tree(const case_dispatch &d, case_node *node) {
  tree type = d.index_type;
  rtx label = label_rtx(node->label);
  // Just the values of this node can arrive here, so no comparison is needed.
  if (bounded_p(node, type)) {
    emit_jump_to_label(label);
    return;
  }
  case_node *left = node->left, *right = node->right;
  if (single_value_p(node)) {
    d.jump_if_equal(node->low, label);
    if (left && right) {
      // The right child accepts everything above this node, and one comparison jumps straight to
      // its label. The left subtree then follows in line.
      if (bounded_p(right, type)) {
        d.jump_if(GT, node->high, label_rtx(right->label));
        emit_case_tree(d, left);
      } else if (bounded_p(left, type)) {
        d.jump_if(LT, node->high, label_rtx(left->label));
        emit_case_tree(d, right);
      } else {
        // Neither child can be decided by one comparison. Greater values go to the tests of the
        // right subtree, emitted after those of the left, and the left part must not fall into
        // them.
        rtx right_label = new_code_label();
        d.jump_if(GT, node->high, right_label);
        emit_case_tree(d, left);
        d.jump_to_default_if_reachable();
        emit_label(right_label);
        emit_case_tree(d, right);
      }
    } else if (left || right) {
      // One child: the values on the other side go to the default, but
      // a lone single value is just one more equality test.
      bool above = right != nullptr;
      case_node *only = above ? right : left;
      if (only->left || only->right || !single_value_p(only)) {
        // Values on the side without a child belong to the default. The node is a single value, so
        // its high and low are equal and either serves for the comparison.
        if (!side_known(node, type, !above)) d.jump_if(above ? LT : GT, node->high, d.default_label);
        emit_case_tree(d, only);
      } else {
        d.jump_if_equal(only->low, label_rtx(only->label));
      }
    }
    return;
  }

  // A range.
  if (left && right) {
    rtx right_label = nullptr;
    if (bounded_p(right, type)) {
      d.jump_if(GT, node->high, label_rtx(right->label));
    } else {
      right_label = new_code_label();
      d.jump_if(GT, node->high, right_label);
    }
    // Greater values have been sent off already, so at least low is enough to prove that the index
    // lies in the range. What remains is below it and belongs to the left subtree.
    d.jump_if(GE, node->low, label);
    emit_case_tree(d, left);
    if (right_label) {
      d.jump_to_default_if_reachable();
      emit_label(right_label);
      emit_case_tree(d, right);
    }
  } else if (right) {
    // Smaller values go to the default first; after that, at most high proves that the index is in
    // the range, and the rest goes on to the right subtree. The case with just a left child is the
    // mirror image.
    if (!low_side_known(node, type)) d.jump_if(LT, node->low, d.default_label);
    d.jump_if(LE, node->high, label);
    emit_case_tree(d, right);
  } else if (left) {
    if (!high_side_known(node, type)) d.jump_if(GT, node->high, d.default_label);
    d.jump_if(GE, node->low, label);
    emit_case_tree(d, left);
  } else {
    bool low_known = low_side_known(node, type), high_known = high_side_known(node, type);
    if (low_known && !high_known) {
      d.jump_if(GT, node->high, d.default_label);
    } else if (high_known && !low_known) {
      d.jump_if(LT, node->low, d.default_label);
    } else if (!low_known && !high_known) {
      // One unsigned test: (index - low) > (high - low).
      rtx low = d.value(node->low);
      rtx high = d.value(node->high);
      // For the range 10 to 20 the bound is 10. Index 15 gives 5 and passes; 25 gives 15 and goes
      // to the default; 5 gives -5, which is a huge number without sign and goes there too. One
      // jump thus replaces two.
      rtx shifted = expand_binop(d.mode, sub_ops, d.index, low, nullptr, d.unsignedp, METHOD_NO_LIBCALL);
      rtx bound = simplify_binary_operation(MINUS, d.mode, high, low);
      if (!bound) bound = expand_binop(d.mode, sub_ops, high, low, nullptr, d.unsignedp, METHOD_NO_LIBCALL);
      emit_cmp_and_jump_insns(shifted, bound, GTU, nullptr, d.mode, 1, d.default_label);
    }
    emit_jump_to_label(label);
  }
}

// Warns about code that stands between the start of the switch and its
// first label: nothing jumps to it.
void check_code_before_first_case(nesting_record *sw) {
  // Looks at the first thing after the start of the switch that is not a note or a USE. If that is
  // a label, there is nothing to warn about; otherwise the walk back to the nearest line note
  // supplies the position. It has to run before the dispatch code is moved to this point.
  switch_part &p = sw->u.sw;
  if (p.line_number_state < 0) return;
  restore_line_number_status(p.line_number_state);
  p.line_number_state = -1;
  for (rtx insn = p.dispatch_point; insn; insn = insn_next(insn)) {
    if (code_of(insn) == CODE_LABEL) return;
    if (code_of(insn) == NOTE || (code_of(insn) == INSN && code_of(insn_pattern(insn)) == USE)) continue;
    do
      insn = insn_prev(insn);
    while (insn && (code_of(insn) != NOTE || note_line(insn) <= 0));
    if (insn)
      diag_warning_at_line(note_file(insn), note_line(insn), "unreachable code at beginning of %s",
                           p.statement_name);
    return;
  }
}

// Under -Wswitch: the enumerators that no case handles, and the case
// values that are no enumerator.
void check_enum_coverage(nesting_record *sw, tree type) {
  if (!warn_switch) return;
  std::vector<tree> values;
  for (tree e = type_values(type); e; e = e->chain) {
    tree v = list_value(e);
    // Without constant values for every enumerator the check cannot be made, and it is dropped
    // silently.
    if (!v || v->code != INTEGER_CST) return;
    values.push_back(v);
  }
  if (values.empty() || values.size() > 599999) return;
  // A value within some case?
  auto covered = [sw](tree v) {
    for (case_node *n = sw->u.sw.case_tree; n;) {
      if (int_cst_less_p(v, n->low))
        n = n->left;
      else if (int_cst_less_p(n->high, v))
        n = n->right;
      else
        return true;
    }
    return false;
  };
  int k = 0;
  for (tree e = type_values(type); e; e = e->chain, k++)
    if (!covered(values[size_t(k)]))
      diag_warning("enumeration value `%s' not handled in switch", identifier_text(list_purpose(e)));

  // The enumerators stay in declaration order for the first check and are sorted in a copy for the
  // search in the second. Both the sort and the search must use the same signed order.
  std::vector<tree> sorted = values;
  std::sort(sorted.begin(), sorted.end(), [](tree a, tree b) { return signed_less_p(a, b); });
  auto enumerator_p = [&sorted](tree v) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), v, [](tree a, tree b) { return signed_less_p(a, b); });
    return at != sorted.end() && int_cst_low(*at) == int_cst_low(v) && int_cst_high(*at) == int_cst_high(v);
  };
  tree name = type_name(type);
  if (name && name->code == TYPE_DECL) name = decl_name(name);
  auto check = [&](tree v) {
    if (enumerator_p(v)) return;
    long value = long(int32_t(int_cst_low(v)));
    if (name)
      diag_warning("case value `%ld' not in enumerated type `%s'", value, identifier_text(name));
    else
      diag_warning("case value `%ld' not in enumerated type", value);
  };
  // In order of value.
  std::vector<case_node *> stack;
  // An in-order walk with a stack of its own: left children are pushed until there are none, then
  // a node is checked and its right subtree follows. The messages come out in rising order of
  // value.
  for (case_node *n = sw->u.sw.case_tree; n || !stack.empty();) {
    if (n) {
      stack.push_back(n);
      n = n->left;
      continue;
    }
    n = stack.back();
    stack.pop_back();
    check(n->low);
    // For a range just the two ends are looked up, not the values between them.
    if (!single_value_p(n)) check(n->high);
    n = n->right;
  }
}

// The jump table: range + 1 label references from minval, the holes
// going to the default label, emitted after the table jump.
void emit_case_table(case_node *list, tree minval, tree range, rtx table_label, rtx default_label) {
  // The range is the difference of the largest and the smallest value, so the values 3 to 7 give a
  // range of 4 and 5 entries.
  uint32_t entries = int_cst_low(range) + 1;
  rtvec table = new_rtvec(int(entries));
  for (uint32_t i = 0; i < entries; i++) rtvec_elt(table, int(i)) = nullptr;
  for (case_node *n = list; n; n = n->right) {
    rtx label = label_rtx(n->label);
    uint32_t first = int_cst_low(n->low) - int_cst_low(minval);
    uint32_t last = int_cst_low(n->high) - int_cst_low(minval);
    for (uint32_t i = first;; i++) {
      rtvec_elt(table, int(i)) = gen_rtx_fmt_u00(LABEL_REF, SI, label);
      // The end is tested after the entry is stored, so a range of one value fills one entry, and
      // the loop does not depend on i going beyond last.
      if (i == last) break;
    }
  }
  // Values between the cases that no case names must lead to the default label, as the table jump
  // checks the bounds alone.
  for (uint32_t i = 0; i < entries; i++)
    if (!rtvec_elt(table, int(i))) rtvec_elt(table, int(i)) = gen_rtx_fmt_u00(LABEL_REF, SI, default_label);
  emit_label(table_label);
  emit_jump_insn(gen_rtx_fmt_E(ADDR_VEC, SI, table));
  emit_barrier();
}

// The dispatch through a tree of comparisons, or straight to the case of
// a constant index.
void emit_compare_dispatch(nesting_record *sw, tree orig_type, tree index_type, rtx default_label) {
  switch_part &p = sw->u.sw;
  tree index_expr = p.index_expr;
  int unsignedp = index_type->unsigned_flag;
  rtx index = expand_expr(index_expr, nullptr, VOID, MODIFIER_NORMAL);
  machine_mode mode = mode_of(index);
  // If the target has no compare pattern in the index's own mode, the index is widened to the next
  // mode that has one. The case constants are later converted to the mode of the index.
  if (mode_class_of(mode) == MODE_INT && !has_pattern(cmp_ops, mode)) {
    for (machine_mode wider = mode; wider != VOID; wider = mode_wider(wider))
      if (has_pattern(cmp_ops, wider)) {
        index = convert_rtx_to_mode(wider, index, unsignedp);
        break;
      }
  }
  flush_increment_queue();
  flush_pending_stack_adjust();
  index = queue_protected_rtx(index, 0);
  // The index is read by many comparisons; loading it once avoids repeated memory accesses and
  // gives all of them the same value.
  if (code_of(index) == MEM) index = copy_into_new_reg(index);

  // A constant index selects its case here: a double word that does not
  // fit one word is a const_double, which has no mode to compare in.
  bool double_constant = code_of(index) == CONST_DOUBLE && mode_of(index) == VOID;
  if (code_of(index) == CONST_INT || double_constant || index_expr->code == INTEGER_CST) {
    if (index_expr->code != INTEGER_CST && double_constant) {
      index_expr = make_int_cst(uint32_t(const_double_low(index)), const_double_high(index));
      index_expr->type = index_type;
      index_expr = fold(convert_to_type(index_type, index_expr));
    } else if (index_expr->code != INTEGER_CST) {
      int32_t v = int_value(index);
      // The word is extended to a double word: -3 of a signed type gets the high word -1, while
      // the same bits of an unsigned type get 0.
      index_expr = make_int_cst(uint32_t(v), unsignedp || v >= 0 ? 0 : -1);
      index_expr->type = std_int_type;
      index_expr = fold(convert_to_type(index_type, index_expr));
    }
    // At this point the cases are a list in rising order, not a tree, so following right visits
    // them all. If the list runs out, the default is taken.
    case_node *n = p.case_tree;
    while (n && (int_cst_less_p(index_expr, n->low) || int_cst_less_p(n->high, index_expr))) n = n->right;
    emit_jump_to_label(n ? label_rtx(n->label) : default_label);
    return;
  }
  // The character costs are for switches on characters, so an enumeration is balanced by the
  // number of its cases even if its values fit the table.
  use_cost_table = orig_type->code != ENUMERAL_TYPE && case_costs_usable_p(p.case_tree);
  balance_case_tree(&p.case_tree, nullptr);
  case_dispatch d{index, default_label, index_type, mode_of(index), unsignedp};
  emit_case_tree(d, p.case_tree);
  d.jump_to_default_if_reachable();
}

}  // namespace

void begin_switch_statement(int has_exit, tree index, tree nominal_type, const char *statement_name) {
  // The dispatch code can be written just when all the cases are known. This function therefore
  // keeps the index as a tree and notes the place, and expand_end_case_type expands the index and
  // moves the code back here.
  nesting_record *r = push_nesting(st().switches);
  r->break_label = has_exit ? new_code_label() : nullptr;
  r->u.sw.index_expr = index;
  r->u.sw.nominal_type = nominal_type;
  r->u.sw.statement_name = statement_name;
  r->u.sw.line_number_state = force_line_numbers();
  flush_pending_stack_adjust();
  // Makes sure that the remembered place is a note. The dispatch code is later put directly after
  // it.
  if (code_of(last_insn()) != NOTE) emit_note(nullptr, NOTE_INSN_DELETED);
  r->u.sw.dispatch_point = last_insn();
  // Code in the body can be skipped by the jump to a case, so cleanups registered there have to be
  // conditional until the switch ends.
  defer_cleanups();
}

// Records one label in the innermost switch and emits it. A null low is the default. The result 2
// means that the value is already covered, and duplicate is set to the earlier label; the new one
// is not emitted then.
int insert_case_label_node(tree low, tree high, tree label, tree *duplicate) {
  nesting_record *sw = st().switches;
  // Error recovery can leave a case label that its switch no longer holds;
  // the front end has reported the error, and the label has no place.
  if (!sw) return 0;
  if (!high) high = low;
  if (!low) {
    if (sw->u.sw.default_label) {
      *duplicate = sw->u.sw.default_label;
      return 2;
    }
    sw->u.sw.default_label = label;
    emit_label_for_decl(label);
    return 0;
  }

  // A range whose high value is below its low value (the front end warned
  // that it is empty) holds no value: its label is reachable only by
  // falling into it, and it takes no place among the cases.
  if (int_cst_less_p(high, low)) {
    emit_label_for_decl(label);
    return 0;
  }

  case_node *parent = nullptr;
  case_node **link = &sw->u.sw.case_tree;
  while (*link) {
    parent = *link;
    // The tree holds disjoint ranges, so a new one lies wholly below a node, wholly above it, or
    // overlaps it. With 3 to 5 in the tree, a new 5 to 8 is neither below 3 nor above 5 and is
    // refused as a duplicate.
    if (int_cst_less_p(high, parent->low)) {
      link = &parent->left;
    } else if (int_cst_less_p(parent->high, low)) {
      link = &parent->right;
    } else {
      *duplicate = parent->label;
      return 2;
    }
  }
  auto *node = static_cast<case_node *>(xcalloc(1, sizeof(case_node)));
  node->low = low;
  node->high = int_cst_equal_p(low, high) ? low : high;
  node->label = label;
  node->parent = parent;
  *link = node;
  emit_label_for_decl(label);
  // The node is linked in and its parent set before this call, which starts from the new leaf and
  // works upward.
  rebalance_after_insert(sw, node);
  return 0;
}

namespace {

// Whether a case label may be recorded in the innermost switch: 0 when
// it may, else the refusal of add_case_value and add_case_range.
int case_label_refusal() {
  // The result 1 means that there is no switch, or a dummy one without a dispatch point. The
  // result 5 means that a block with a stack level or cleanup was opened inside the switch, which
  // its greater depth shows.
  stmt_status *s = status();
  nesting_record *sw = s ? s->switches : nullptr;
  if (!sw || !sw->u.sw.dispatch_point) return 1;
  // A jump to the label would skip the restore of a saved stack level.
  if (s->stack_level_blocks && s->stack_level_blocks->depth > sw->depth) return 5;
  return 0;
}

// A bound converted to the nominal type; 3 when it overflowed or does not
// fit the index type.
int convert_case_bound(tree *value, tree (*converter)(tree, tree), const switch_part &p) {
  *value = converter(p.nominal_type, *value);
  // Both ways of not fitting give the same code. The value has been replaced by its converted form
  // even when it is refused.
  return tree_constant_overflow_p(*value) || !int_cst_fits_type_p(*value, p.index_expr->type) ? 3 : 0;
}

}  // namespace

int add_case_value(tree value, tree (*converter)(tree, tree), tree label, tree *duplicate) {
  if (int refusal = case_label_refusal()) return refusal;
  const switch_part &p = st().switches->u.sw;
  // With an index in error the label is accepted without being recorded, which avoids follow-up
  // messages.
  if (p.index_expr->type == error_mark_tree) return 0;
  // A null value stands for the default label and has nothing to convert.
  if (value)
    if (int refusal = convert_case_bound(&value, converter, p)) return refusal;
  return insert_case_label_node(value, value, label, duplicate);
}

int add_case_range(tree low, tree high, tree (*converter)(tree, tree), tree label, tree *duplicate) {
  if (int refusal = case_label_refusal()) return refusal;
  const switch_part &p = st().switches->u.sw;
  if (p.index_expr->type == error_mark_tree) return 0;
  // Emptiness is judged before the conversion: an empty range may lie
  // outside the index type.
  if (int_cst_less_p(high, low)) return 4;
  // The ends are converted one by one, so a range with just one end outside the type is refused
  // with 3 as well, before anything is recorded.
  if (int refusal = convert_case_bound(&low, converter, p)) return refusal;
  if (int refusal = convert_case_bound(&high, converter, p)) return refusal;
  return insert_case_label_node(low, high, label, duplicate);
}

void begin_dummy_switch() {
  // The record is left zeroed. With no dispatch point, case labels inside it are refused with 1
  // instead of being added to a switch further out.
  push_nesting(st().switches);
  defer_cleanups();
}

void end_dummy_switch() {
  undefer_cleanups();
  pop_nesting_to(st().switches);
}

tree switch_index_type() {
  stmt_status *s = status();
  if (!s || !s->switches || !s->switches->u.sw.index_expr) return nullptr;
  return s->switches->u.sw.index_expr->type;
}

// Ends the innermost switch. The cases are flattened, merged and counted, the dispatch code is
// emitted after the body, and it is then moved to the start. orig_type is the type of the index
// before promotion, so that an enumeration is still recognised.
void expand_end_case_type(tree orig_index, tree orig_type) {
  stmt_status *s = status();
  if (!s || !s->switches) return;
  nesting_record *sw = s->switches;
  switch_part &p = sw->u.sw;
  rtx table_label = new_code_label();
  tree index_type = p.index_expr->type;
  if (!orig_type) orig_type = orig_index->type;
  flush_pending_stack_adjust();
  check_code_before_first_case(sw);

  if (index_type == error_mark_tree) {
    undefer_cleanups();
  } else {
    if (!p.default_label) {
      if (orig_type->code == ENUMERAL_TYPE && p.index_expr->code != INTEGER_CST) check_enum_coverage(sw, orig_type);
      // A switch without a default gets one at the end of its body, so that values without a case
      // skip the body. Emitting it here also puts it ahead of the dispatch code, which is moved
      // away.
      p.default_label = build_decl_node(LABEL_DECL, nullptr, nullptr);
      emit_label_for_decl(p.default_label);
    }
    rtx default_label = label_rtx(p.default_label);
    // Everything emitted after this insn is dispatch code. The mark has to be taken after the
    // default label, which must stay behind the body.
    rtx before_dispatch = last_insn();
    p.case_tree = case_tree_to_list(p.case_tree, nullptr);
    merge_adjacent_cases(p.case_tree);

    int32_t count = 0;
    tree minval = nullptr, maxval = nullptr;
    for (case_node *n = p.case_tree; n; n = n->right) {
      if (n->low->code != INTEGER_CST || n->high->code != INTEGER_CST)
        report_internal_abort("stmt.c", 5282, "expand_end_case_type");
      // The labels were checked in the nominal type; the comparisons and the table work in the
      // type of the index, so the bounds are converted to it.
      n->low = fold(convert_to_type(index_type, n->low));
      n->high = fold(convert_to_type(index_type, n->high));
      if (!minval || signed_less_p(n->low, minval)) minval = n->low;
      if (!maxval || signed_less_p(maxval, n->high)) maxval = n->high;
      // A range counts as two, matching the two comparisons it can take. The count is held against
      // the threshold for a table and against the span of the values.
      count += single_value_p(n) ? 1 : 2;
    }
    tree range = count ? fold(build(MINUS_EXPR, index_type, maxval, minval)) : nullptr;
    // Ends the deferral begun with the switch. The index is expanded after this, and it is
    // evaluated unconditionally, so its cleanups need no flag.
    undefer_cleanups();

    tree index_expr = p.index_expr;
    if (count == 0) {
      // No cases at all: the index is evaluated for its effects and control goes to the default.
      expand_expr(index_expr, const_int_0, VOID, MODIFIER_NORMAL);
      flush_increment_queue();
      emit_jump_to_label(default_label);
    } else if (count < case_table_threshold() || int_cst_compare_word(range, uint32_t(10 * count)) > 0 ||
               int_cst_sign(range) < 0 || index_expr->code == INTEGER_CST ||
               (index_expr->code == COMPOUND_EXPR && tree_operand(index_expr, 1)->code == INTEGER_CST)) {
      // Comparisons are used for few cases, for a constant index, and where a table would be
      // mostly holes. With a count of 6, a span of 60 still allows a table and a span of 61 does
      // not.
      emit_compare_dispatch(sw, orig_type, index_type, default_label);
    } else {
      tree table_start = minval;
      if (!try_case_index_insn(index_type, index_expr, minval, range, table_label, default_label)) {
        if (!opt_size && int_cst_sign(minval) > 0 && int_cst_compare_word(minval, 3) < 0) {
          // The table starts at 0, saving the subtraction.
          table_start = size_constant_in_type(0, index_type);
          range = maxval;
        }
        if (!try_table_jump(index_type, index_expr, table_start, range, table_label, default_label))
          report_internal_abort("stmt.c", 5402, "expand_end_case_type");
      }
      // The start and range passed here have to be those that the jump was made with, as the
      // entries are placed relative to them.
      emit_case_table(p.case_tree, table_start, range, table_label, default_label);
    }

    // Move the dispatch code to the start of the switch.
    rtx first = insn_next(before_dispatch), last = last_insn();
    if (hoist_scope_notes_out_of_range(&first, &last)) report_internal_abort("stmt.c", 5437, "expand_end_case_type");
    // After the move the chain runs from the start of the switch through the dispatch code and
    // table into the body and the default label. Nothing falls into the first statement of the
    // body, because each form of dispatch ends in a jump.
    reorder_insns(first, last, p.dispatch_point);
  }

  // Placed after the move, so that the exit lies behind the whole switch.
  if (sw->break_label) emit_label(sw->break_label);
  free_case_nodes(p.case_tree);
  // The record is still on the stack of switches until the next line, and a cleared pointer keeps
  // the marking code from following freed nodes.
  p.case_tree = nullptr;
  pop_nesting_to(sw);
  s->last_value_type = nullptr;
  release_level_temp_slots();
}
