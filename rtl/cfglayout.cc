// The layout layer: block extents, the new order, the rebuilt insn chain,
// fixed jumps and recreated scope notes.
#include "rtl/cfglayout.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/diagnostic.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "expand/function.h"
#include "rtl/cfganal.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "tree/tree.h"

// The insns after the last block's extent.
static rtx function_tail;
// The lexical block of each active insn, by uid.
static virtual_array *insn_scopes;
// Whether the layout made the insn-to-block map (which keeps the block
// ends right while notes come and go) and frees it at its end.
static bool layout_made_block_map;

static bool jump_table_p(rtx insn) {
  return insn && code_of(insn) == JUMP_INSN &&
         (code_of(insn_pattern(insn)) == ADDR_VEC || code_of(insn_pattern(insn)) == ADDR_DIFF_VEC);
}

// The last insn that belongs with the block after its end: barriers,
// block-end and loop-end notes and a jump table, up to the next block.
static rtx skip_insns_after_block(cfg_block *block) {
  rtx next_head = block->index + 1 < basic_block_count ? basic_block_at(block->index + 1)->head : nullptr;
  rtx last = block->end;
  for (rtx insn = insn_next(block->end); insn && insn != next_head; insn = insn_next(insn)) {
    if (code_of(insn) == BARRIER) {
      last = insn;
      continue;
    }
    if (code_of(insn) == NOTE) {
      if (note_line(insn) == NOTE_INSN_LOOP_END || note_line(insn) == NOTE_INSN_BLOCK_END) last = insn;
      continue;
    }
    if (code_of(insn) == CODE_LABEL && jump_table_p(insn_next(insn))) {
      insn = insn_next(insn);
      last = insn;
      continue;
    }
    break;
  }
  // Notes that do not belong with the block (a loop-begin note between a
  // jump and its barrier, say) move past the extent.
  for (rtx insn = last, prev; insn != block->end; insn = prev) {
    prev = insn_prev(insn);
    if (code_of(insn) != NOTE) continue;
    switch (note_line(insn)) {
      case NOTE_INSN_LOOP_END:
      case NOTE_INSN_BLOCK_END:
      case NOTE_INSN_DELETED:
      case NOTE_INSN_DELETED_LABEL:
        break;
      default:
        reorder_insns_no_blocks(insn, insn, last);
    }
  }
  return last;
}

static void record_block_extents() {
  rtx next = chain_first_insn();
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    layout_aux(b)->header = next;
    rtx end = skip_insns_after_block(b);
    layout_aux(b)->footer = end;
    next = insn_next(end);
  }
  function_tail = next;
}

static bool scoped_insn_p(rtx insn) {
  return insn_p(insn) && code_of(insn_pattern(insn)) != USE && code_of(insn_pattern(insn)) != CLOBBER;
}

static tree &insn_scope(rtx insn) { return virtual_array_at<tree>(insn_scopes, insn_uid(insn)); }

static tree enclosing_block(tree block) {
  tree outer = as_block(block)->supercontext;
  return outer && outer->code == BLOCK ? outer : nullptr;
}

// The scope of every active insn; the block notes then leave the chain.
void build_insn_scope_table() {
  insn_scopes = virtual_array_create(insn_uid_limit(), int(sizeof(tree)), "insn scopes");
  tree block = nullptr;
  for (rtx insn = chain_first_insn(), next; insn; insn = next) {
    next = insn_next(insn);
    if (scoped_insn_p(insn)) {
      insn_scope(insn) = block;
    } else if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_BLOCK_BEG) {
      block = note_block(insn);
      remove_insn(insn);
    } else if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_BLOCK_END) {
      if (block) block = enclosing_block(block);
      remove_insn(insn);
    }
  }
}

static void set_block_levels(tree block, int level) {
  for (; block; block = block->chain) {
    as_block(block)->number = unsigned(level);
    set_block_levels(as_block(block)->subblocks, level + 1);
  }
}

// Block notes before insn that leave scope s1 and enter s2.
static void change_scope(rtx insn, tree s1, tree s2) {
  tree t1 = s1, t2 = s2;
  while (t1 != t2) {
    if (!t1 || !t2) report_internal_abort("cfglayout.c", 258, "change_scope");
    unsigned l1 = as_block(t1)->number, l2 = as_block(t2)->number;
    if (l1 >= l2) t1 = enclosing_block(t1);
    if (l2 >= l1) t2 = enclosing_block(t2);
  }
  tree common = t1;
  for (tree s = s1; s != common; s = enclosing_block(s)) note_block(emit_note_before(NOTE_INSN_BLOCK_END, insn)) = s;
  for (tree s = s2; s != common; s = enclosing_block(s)) {
    insn = emit_note_before(NOTE_INSN_BLOCK_BEG, insn);
    note_block(insn) = s;
  }
}

void restore_insn_scope_notes() {
  tree decl = current_function ? current_function->function_tree : current_function_tree;
  tree root = decl ? decl_initial(decl) : nullptr;
  if (root && root->code != BLOCK) root = nullptr;
  set_block_levels(root, 0);
  tree current = root;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (!scoped_insn_p(insn) || insn_uid(insn) >= insn_scopes->capacity) continue;
    tree scope = insn_scope(insn);
    if (!scope || scope == current) continue;
    change_scope(insn, current, scope);
    current = scope;
  }
  // A note at the end closes what is still open.
  rtx note = emit_note(nullptr, NOTE_INSN_DELETED);
  change_scope(note, current, root);
  remove_insn(note);
  std::free(insn_scopes);
  insn_scopes = nullptr;
}

void cfg_layout_start() {
  layout_made_block_map = !basic_block_for_insn;
  if (layout_made_block_map) build_insn_block_map(insn_uid_limit());
  alloc_aux_for_blocks(int(sizeof(layout_block_aux)));
  build_insn_scope_table();
  record_block_extents();
}

// The block falling into the exit block goes last.
static cfg_block *move_exit_predecessor_last(cfg_block *first) {
  cfg_block *falls = nullptr;
  for (cfg_edge *e = exit_block->pred; e; e = e->pred_next)
    if (e->flags & EDGE_FALLTHRU) falls = e->src;
  if (!falls || falls == entry_block || !layout_aux(falls)->next) return first;
  if (falls == first) {
    first = layout_aux(falls)->next;
  } else {
    cfg_block *c = first;
    while (layout_aux(c)->next != falls) c = layout_aux(c)->next;
    layout_aux(c)->next = layout_aux(falls)->next;
  }
  cfg_block *last = first;
  while (layout_aux(last)->next) last = layout_aux(last)->next;
  layout_aux(last)->next = falls;
  layout_aux(falls)->next = nullptr;
  return first;
}

static void rebuild_insn_chain(cfg_block *first) {
  int count = 1;
  cfg_block *last = first;
  for (cfg_block *b = layout_aux(first)->next; b; last = b, b = layout_aux(b)->next, count++) {
    insn_next(layout_aux(last)->footer) = layout_aux(b)->header;
    insn_prev(layout_aux(b)->header) = layout_aux(last)->footer;
  }
  if (count != basic_block_count) report_internal_abort("cfglayout.c", 355, "fixup_reorder_chain");
  insn_prev(layout_aux(first)->header) = nullptr;
  current_emit_status->first_insn = layout_aux(first)->header;
  rtx insn = layout_aux(last)->footer;
  insn_next(insn) = function_tail;
  if (function_tail) insn_prev(function_tail) = insn;
  while (insn_next(insn)) insn = insn_next(insn);
  set_last_insn(insn);
  verify_insn_chain();
}

static rtx label_for_block(cfg_block *b) {
  if (code_of(b->head) != CODE_LABEL && pass_dump_stream)
    std::fprintf(pass_dump_stream, "Emitting label for block %d\n", int(b->index));
  return get_block_label(b);
}

// The visited mark of a block made to hold a new jump.
constexpr int compensation_block = 2;

// Jumps and labels to match the new order.
static void fix_jumps(cfg_block *first) {
  for (cfg_block *b = first; b; b = layout_aux(b)->next) {
    if (!b->succ) continue;
    cfg_edge *e_fall = nullptr, *e_taken = nullptr;
    for (cfg_edge *e = b->succ; e; e = e->succ_next) {
      if (e->flags & EDGE_FALLTHRU)
        e_fall = e;
      else if (!(e->flags & EDGE_EH))
        e_taken = e;
    }
    cfg_block *next = layout_aux(b)->next;
    rtx end = b->end;
    if (code_of(end) == JUMP_INSN) {
      if (is_conditional_jump(end) && e_fall && e_taken) {
        if (next == e_fall->dest || (!next && e_fall->dest == exit_block)) continue;
        if (next == e_taken->dest) {
          // The branch now leads to the next block: invert it, so that
          // the other edge is the one that jumps.
          if (invert_jump(end, label_for_block(e_fall->dest), false)) {
            e_fall->flags &= ~EDGE_FALLTHRU;
            e_taken->flags |= EDGE_FALLTHRU;
            continue;
          }
        } else {
          // Neither follows (the end of the function): a new jump takes
          // the less likely side, so the branch goes to the likely one.
          rtx note = lookup_reg_note(end, REG_BR_PROB, nullptr);
          if (note && int_value(note_datum(note)) < REG_BR_PROB_BASE / 2 &&
              invert_jump(end, label_for_block(e_fall->dest), false)) {
            e_fall->flags &= ~EDGE_FALLTHRU;
            e_taken->flags |= EDGE_FALLTHRU;
            std::swap(e_fall, e_taken);
          }
        }
      } else if (is_return_jump(end) || !e_fall) {
        continue;
      } else if (!is_conditional_jump(end)) {
        // A table or computed jump never falls through.
        report_internal_abort("cfglayout.c", 449, "fixup_reorder_chain");
      }
    } else {
      if (!e_fall || next == e_fall->dest || (!next && e_fall->dest == exit_block)) continue;
    }
    if (!e_fall || next == e_fall->dest) continue;

    cfg_block *made = force_nonfallthru_and_redirect(e_fall, e_fall->dest);
    if (made) {
      alloc_aux_for_block(made, int(sizeof(layout_block_aux)));
      layout_aux(made)->header = made->head;
      layout_aux(made)->footer = insn_next(made->end);
      layout_aux(made)->visited = compensation_block;
      layout_aux(made)->next = layout_aux(b)->next;
      layout_aux(b)->next = made;
      b = made;
    }
  }
}

void cfg_layout_end() {
  settle_block_numbers();
  cfg_block *first = move_exit_predecessor_last(basic_block_at(0));
  rebuild_insn_chain(first);
  fix_jumps(first);

  if (pass_dump_stream) {
    std::fprintf(pass_dump_stream, "Reordered sequence:\n");
    int index = 0;
    for (cfg_block *b = first; b; b = layout_aux(b)->next, index++)
      std::fprintf(pass_dump_stream, " %i %sbb %i freq %i\n", index,
                   layout_aux(b)->visited == compensation_block ? "compensation " : "", int(b->index),
                   b->frequency);
  }
  int index = 0;
  for (cfg_block *b = first; b; b = layout_aux(b)->next, index++) {
    b->index = index;
    basic_block_at(index) = b;
  }
  restore_insn_scope_notes();
  free_aux_for_blocks();
  if (layout_made_block_map) free_insn_block_map();
  layout_made_block_map = false;
}

void verify_insn_chain() {
  rtx prev = nullptr;
  for (rtx x = chain_first_insn(); x; prev = x, x = insn_next(x))
    if (insn_prev(x) != prev) report_internal_abort("cfglayout.c", 521, "verify_insn_chain");
  if (prev != chain_last_insn()) report_internal_abort("cfglayout.c", 524, "verify_insn_chain");
  rtx next = nullptr;
  for (rtx x = chain_last_insn(); x; next = x, x = insn_prev(x))
    if (insn_next(x) != next) report_internal_abort("cfglayout.c", 521, "verify_insn_chain");
}
