// CFG cleanup: unreachable and empty blocks, unused labels, block
// merging, jumps around jumps, edge forwarding, jump threading and
// cross-jumping.
#include "rtl/cfgcleanup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "regalloc/reg-stack.h"
#include "rtl/cfganal.h"
#include "rtl/cfgbuild.h"
#include "rtl/cfgrtl.h"
#include "rtl/cselib.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"

static FILE *dump() { return pass_dump_stream; }

// The marks of try_optimize_cfg, kept in the blocks' aux words.
enum : uintptr_t { MARK_UPDATE_LIFE = 1, MARK_FORWARDER = 2 };

static uintptr_t marks_of(const cfg_block *b) { return reinterpret_cast<uintptr_t>(b->aux); }
static void set_mark(cfg_block *b, uintptr_t mark) { b->aux = reinterpret_cast<void *>(marks_of(b) | mark); }
static void clear_mark(cfg_block *b, uintptr_t mark) { b->aux = reinterpret_cast<void *>(marks_of(b) & ~mark); }
static bool marked_forwarder(const cfg_block *b) { return (marks_of(b) & MARK_FORWARDER) != 0; }

void refresh_forwarder_mark(cfg_block *block) {
  if (is_forwarder_block(block))
    set_mark(block, MARK_FORWARDER);
  else
    clear_mark(block, MARK_FORWARDER);
}

bool note_changed_block(cfg_block *block) {
  if (!block) return false;
  bool forwarder = is_forwarder_block(block);
  if (forwarder) set_mark(block, MARK_FORWARDER);
  set_mark(block, MARK_UPDATE_LIFE);
  return forwarder;
}

bool jump_targets_label(rtx label, rtx jump) {
  rtx target = jump_label(jump);
  if (label == target) return true;
  if (rtx table = jump_table_after_label(target)) {
    rtx pattern = insn_pattern(table);
    rtvec v = code_of(pattern) == ADDR_DIFF_VEC ? rtx_vec(pattern, 1) : rtx_vec(pattern, 0);
    for (int i = 0; v && i < rtvec_len(v); i++)
      if (label_ref_label(rtvec_elt(v, i)) == label) return true;
  }
  return false;
}

bool label_in_tail_recursion_list(rtx label) {
  for (rtx link = tail_recursion_label_list; link; link = note_next(link))
    if (note_datum(link) == label) return true;
  return false;
}

// ---------------------------------------------------------------------
// The driver.

bool cleanup_flow_graph(int mode) {
  bool changed = remove_unreachable_blocks();
  if (try_optimize_cfg(mode)) {
    remove_unreachable_blocks();
    changed = true;
  }
  settle_block_numbers();
  // Nothing keeps these up to date from here on.
  release_expr_list_chain(&label_value_list);
  release_expr_list_chain(&tail_recursion_label_list);
  return changed;
}

bool remove_unreachable_blocks() {
  settle_block_numbers();
  mark_reachable_blocks();
  bool changed = false;
  int kept = 0;
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    if (!(b->flags & BB_REACHABLE)) {
      delete_block_contents(b);
      free_cfg_block(b);
      changed = true;
    } else {
      basic_block_at(kept) = b;
      b->index = kept++;
    }
  }
  basic_block_count = kept;
  if (basic_block_info) basic_block_info->elements_used = kept;
  if (changed) tidy_block_fallthrus();
  return changed;
}

// Removes the label of a block entered only by falling through.
static void remove_unneeded_label(cfg_block *b, int mode) {
  cfg_edge *pred = b->pred;
  if (pred->pred_next || !(pred->flags & EDGE_FALLTHRU) || (pred->flags & EDGE_COMPLEX)) return;
  rtx label = b->head;
  if (code_of(label) != CODE_LABEL) return;
  if ((mode & CLEANUP_PRE_SIBCALL) && label_in_tail_recursion_list(label)) return;
  // A jump (or a jump table) of the block before may still name it.
  cfg_block *src = pred->src;
  if (src != entry_block && code_of(src->end) == JUMP_INSN && jump_targets_label(label, src->end)) return;
  b->head = insn_next(label);
  delete_insn_range(label, label);
  if (dump()) std::fprintf(dump(), "Deleted label in block %i.\n", int(b->index));
}

bool try_optimize_cfg(int mode) {
  if (mode & CLEANUP_CROSSJUMP) add_fake_exit_edges();
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    b->aux = nullptr;
    refresh_forwarder_mark(b);
  }

  bool changed_overall = false;
  if (!target_hooks.jumps_frozen_p()) {
    int iterations = 0;
    bool changed;
    do {
      changed = false;
      iterations++;
      if (dump()) std::fprintf(dump(), "\n\ntry_optimize_cfg iteration %i\n\n", iterations);
      for (int i = 0; i < basic_block_count;) {
        cfg_block *b = basic_block_at(i);
        bool changed_here = false;

        // Unreachable blocks go; then the block before is looked at (the
        // new first block when the first one went).
        while (b && !b->pred) {
          int index = b->index;
          if (dump()) std::fprintf(dump(), "Deleting block %i.\n", index);
          delete_basic_block(b);
          changed = true;
          b = basic_block_count ? basic_block_at(index > 0 ? index - 1 : 0) : nullptr;
        }
        if (!b) break;

        remove_unneeded_label(b, mode);

        // A block entered and left by falling through, with nothing in
        // it, goes.
        if (!b->pred->pred_next && (b->pred->flags & EDGE_FALLTHRU) && code_of(b->head) != CODE_LABEL &&
            marked_forwarder(b) && (b->succ->flags & EDGE_FALLTHRU) && basic_block_count > 1) {
          if (dump()) std::fprintf(dump(), "Deleting fallthru block %i.\n", int(b->index));
          cfg_block *c = basic_block_at(b->index ? b->index - 1 : 1);
          redirect_edge_destination_merging(b->pred, b->succ->dest);
          delete_basic_block(b);
          changed = true;
          b = c;
        }

        for (;;) {
          cfg_edge *s = b->succ;
          if (!s || s->succ_next || (s->flags & EDGE_COMPLEX)) break;
          cfg_block *c = s->dest;
          if (c == exit_block || c == b || c->pred->pred_next) break;
          if (code_of(b->end) == JUMP_INSN && !jump_only_transfers_control(b->end)) break;
          if (!try_merge_blocks(s, b, c, mode)) break;
          changed_here = true;
        }

        if ((mode & CLEANUP_EXPENSIVE) && simplify_condjump_around_jump(b)) {
          set_mark(b, MARK_UPDATE_LIFE);
          changed_here = true;
        }

        // A lone successor reached through a jump that does nothing else
        // needs the jump at most in its simplest form.
        if (b->succ && !b->succ->succ_next && b->succ->dest != exit_block && jump_only_transfers_control(b->end) &&
            redirect_edge_and_branch(b->succ, b->succ->dest)) {
          set_mark(b, MARK_UPDATE_LIFE);
          refresh_forwarder_mark(b);
          changed_here = true;
        }

        if (try_forward_edges(mode, b)) changed_here = true;
        if ((mode & CLEANUP_CROSSJUMP) && try_cross_jumping(mode, b)) changed_here = true;

        if (changed_here)
          changed = true;
        else
          i = b->index + 1;
      }
      if ((mode & CLEANUP_CROSSJUMP) && try_cross_jumping(mode, exit_block)) changed = true;
      changed_overall |= changed;
    } while (changed);
  }

  if (mode & CLEANUP_CROSSJUMP) remove_all_fake_edges();

  if ((mode & CLEANUP_UPDATE_LIFE) && changed_overall) {
    fixed_bitset *blocks = fixed_bitset_alloc(unsigned(basic_block_count));
    bool found = false;
    for (int i = 0; i < basic_block_count; i++)
      if (marks_of(basic_block_at(i)) & MARK_UPDATE_LIFE) {
        fixed_bitset_set(blocks, unsigned(i));
        found = true;
      }
    if (found) update_life_info(blocks, LIFE_UPDATE_GLOBAL, PROP_DEATH_NOTES | PROP_SCAN_DEAD_CODE | PROP_KILL_DEAD_CODE);
    std::free(blocks);
  }
  for (int i = 0; i < basic_block_count; i++) basic_block_at(i)->aux = nullptr;
  return changed_overall;
}

// ---------------------------------------------------------------------
// Merging.

bool try_merge_blocks(cfg_edge *edge, cfg_block *b, cfg_block *c, int mode) {
  if ((mode & CLEANUP_PRE_SIBCALL) && code_of(c->head) == CODE_LABEL && label_in_tail_recursion_list(c->head))
    return false;
  if (edge->flags & EDGE_FALLTHRU) {
    int b_index = b->index, c_index = c->index;
    if ((marks_of(c) & MARK_UPDATE_LIFE) || code_of(b->end) == JUMP_INSN) set_mark(b, MARK_UPDATE_LIFE);
    merge_blocks_in_place(b, c);
    refresh_forwarder_mark(b);
    if (dump()) std::fprintf(dump(), "Merged %d and %d without moving.\n", b_index, c_index);
    return true;
  }
  if (!(mode & CLEANUP_EXPENSIVE)) return false;
  // Forwarders are better bypassed than moved.
  if (marked_forwarder(b) || marked_forwarder(c)) return false;
  if (!fallthru_successor(c)) {
    merge_blocks_move_successor_nojumps(b, c);
    return true;
  }
  if (cfg_edge *fallthru = fallthru_predecessor(b)) {
    if (fallthru->src == entry_block) return false;
    cfg_block *made = make_edge_explicit_jump(fallthru);
    if (made)
      note_changed_block(made);
    else
      set_mark(fallthru->src, MARK_UPDATE_LIFE);
  }
  merge_blocks_move_predecessor_nojumps(b, c);
  return true;
}

void merge_blocks_move_predecessor_nojumps(cfg_block *a, cfg_block *b) {
  rtx barrier = next_nonnote_insn(a->end);
  if (!barrier || code_of(barrier) != BARRIER)
    report_internal_abort("cfgcleanup.c", 652, "merge_blocks_move_predecessor_nojumps");
  delete_insn(barrier);
  // Scope and loop notes keep their order where they are.
  if (hoist_scope_notes_out_of_range(&a->head, &a->end))
    report_internal_abort("cfgcleanup.c", 663, "merge_blocks_move_predecessor_nojumps");
  if (a->end != insn_prev(b->head)) reorder_insns_no_blocks(a->head, a->end, insn_prev(b->head));
  set_mark(a, MARK_UPDATE_LIFE);
  if (dump()) std::fprintf(dump(), "Moved block %d before %d and merged.\n", int(a->index), int(b->index));
  // A takes B's place in the array; B, about to go, takes A's.
  int index = a->index;
  basic_block_at(a->index) = b;
  basic_block_at(b->index) = a;
  a->index = b->index;
  b->index = index;
  merge_blocks_in_place(a, b);
}

void merge_blocks_move_successor_nojumps(cfg_block *a, cfg_block *b) {
  rtx real_end = b->end;
  rtx barrier = insn_next(b->end);
  // A jump table after B moves with it.
  if (barrier && jump_table_after_label(barrier)) {
    b->end = insn_next(barrier);
    barrier = insn_next(b->end);
  }
  if (barrier && code_of(barrier) == BARRIER) delete_insn(barrier);
  if (hoist_scope_notes_out_of_range(&b->head, &b->end))
    report_internal_abort("cfgcleanup.c", 726, "merge_blocks_move_successor_nojumps");
  reorder_insns_no_blocks(b->head, b->end, a->end);
  b->end = real_end;
  int b_index = b->index;
  merge_blocks_in_place(a, b);
  set_mark(a, MARK_UPDATE_LIFE);
  if (dump()) std::fprintf(dump(), "Moved block %d after %d and merged.\n", b_index, int(a->index));
}

bool simplify_condjump_around_jump(cfg_block *block) {
  if (!two_successors_p(block)) return false;
  rtx jump = block->end;
  if (!is_conditional_jump(jump)) return false;
  cfg_edge *fallthru = fallthru_successor(block), *branch = branch_successor(block);
  if (!fallthru || !branch) return false;
  cfg_block *jump_block = fallthru->dest;
  if (jump_block->pred->pred_next || jump_block->index == basic_block_count - 1 || !marked_forwarder(jump_block))
    return false;
  cfg_block *jump_dest = jump_block->succ->dest;
  cfg_block *branch_dest = branch->dest;
  if (!blocks_can_fall_through(jump_block, branch_dest)) return false;
  if (!invert_jump(jump, get_block_label(jump_dest), false)) return false;
  if (dump())
    std::fprintf(dump(), "Simplifying condjump %i around jump %i\n", insn_uid(jump), insn_uid(jump_block->end));
  // The edges keep their profile data; their roles swap.
  branch = redirect_edge_destination_merging(branch, branch_dest);
  fallthru = redirect_edge_destination_merging(fallthru, jump_dest);
  branch->flags |= EDGE_FALLTHRU;
  fallthru->flags &= ~EDGE_FALLTHRU;
  sync_branch_probability_note(block);
  delete_basic_block(jump_block);
  make_edge_fallthru(branch, block, branch_dest);
  return true;
}

// ---------------------------------------------------------------------
// Edge forwarding and jump threading.

// Whether a forwarder holds the loop-begin note of a loop pre-header.
static bool holds_loop_begin_note(cfg_block *target) {
  rtx insn = (target->succ->flags & EDGE_FALLTHRU) ? target->head : prev_nonnote_insn(target->end);
  if (!insn) return false;
  if (code_of(insn) != NOTE) insn = insn_next(insn);
  for (; insn && code_of(insn) != CODE_LABEL && !insn_p(insn); insn = insn_next(insn))
    if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_LOOP_BEG) return true;
  return false;
}

bool try_forward_edges(int mode, cfg_block *b) {
  bool changed = false;
  cfg_edge **threaded_edges = nullptr;
  // The edges of threaded_edges for the edge at hand; made with the array,
  // since only threading fills them.
  std::unordered_set<cfg_edge *> *threaded_set = nullptr;
  cfg_edge *next;
  for (cfg_edge *e = b->succ; e; e = next) {
    next = e->succ_next;
    // Fall-through edges are forwarded too: a conditional jump may end up
    // with both edges to one place.
    if (e->flags & EDGE_COMPLEX) continue;
    cfg_block *target = e->dest, *first = e->dest;
    int steps = 0;
    bool threaded = false;
    int nthreaded = 0;
    if (threaded_set) threaded_set->clear();
    while (steps < basic_block_count) {
      cfg_block *new_target = nullptr;
      bool step_threaded = false;
      if (marked_forwarder(target) && target->succ->dest != exit_block) {
        // A one-block endless loop.
        if (target == target->succ->dest) steps = basic_block_count;
        new_target = target->succ->dest;
      } else if (mode & CLEANUP_THREADING) {
        // One edge at a time, so that the profile can be updated.
        if (cfg_edge *t = thread_jump_target(mode, e, target)) {
          if (!threaded_edges) {
            threaded_edges = static_cast<cfg_edge **>(std::calloc(size_t(basic_block_count) + 1, sizeof(cfg_edge *)));
            threaded_set = new std::unordered_set<cfg_edge *>;
          } else {
            if (threaded_set->count(t)) {
              // An endless loop through threaded blocks.
              steps = basic_block_count;
              break;
            }
          }
          if (t->dest == b) break;
          if (nthreaded >= basic_block_count) report_internal_abort("cfgcleanup.c", 443, "try_forward_edges");
          threaded_edges[nthreaded++] = t;
          threaded_set->insert(t);
          new_target = t->dest;
          step_threaded = true;
        }
      }
      if (!new_target) break;
      // Loop pre-headers are where the loop optimiser hoists code to.
      if ((mode & CLEANUP_PRE_LOOP) && holds_loop_begin_note(target)) break;
      steps++;
      target = new_target;
      threaded |= step_threaded;
    }

    if (steps >= basic_block_count) {
      if (dump()) std::fprintf(dump(), "Infinite loop in BB %i.\n", int(target->index));
      continue;
    }
    if (target == first) continue;

    int32_t count = e->count;
    int32_t probability = e->probability;
    if (threaded && target != exit_block) {
      note_changed_block(redirect_edge_forcing_jump(e, target));
      if (dump()) std::fputs("Conditionals threaded.\n", dump());
    } else if (!redirect_edge_and_branch(e, target)) {
      if (dump())
        std::fprintf(dump(), "Forwarding edge %i->%i to %i failed.\n", int(b->index), int(e->dest->index), int(target->index));
      continue;
    }

    // The bypassed blocks lose what now flows past them.
    int32_t frequency =
        int32_t((int64_t(probability) * b->frequency + REG_BR_PROB_BASE / 2) / REG_BR_PROB_BASE);
    if (!marked_forwarder(b) && is_forwarder_block(b)) set_mark(b, MARK_FORWARDER);
    set_mark(b, MARK_UPDATE_LIFE);
    int n = 0;
    do {
      cfg_edge *t;
      first->count = first->count > count ? first->count - count : 0;
      first->frequency = first->frequency > frequency ? first->frequency - frequency : 0;
      if (first->succ->succ_next) {
        if (n >= nthreaded) report_internal_abort("cfgcleanup.c", 541, "try_forward_edges");
        t = threaded_edges[n++];
        if (t->src != first) report_internal_abort("cfgcleanup.c", 544, "try_forward_edges");
        int32_t p = first->frequency ? int32_t(int64_t(frequency) * REG_BR_PROB_BASE / first->frequency) : 0;
        if (p > t->probability) p = t->probability;
        t->probability -= p;
        int32_t rest = REG_BR_PROB_BASE - p;
        if (rest <= 0) {
          first->succ->probability = REG_BR_PROB_BASE;
          first->succ->succ_next->probability = 0;
        } else {
          for (cfg_edge *s = first->succ; s; s = s->succ_next)
            s->probability = int32_t(int64_t(s->probability) * REG_BR_PROB_BASE / rest);
        }
        sync_branch_probability_note(first);
      } else {
        // Threading may have merged the threaded edge into the fall-through.
        if (n < nthreaded && first == threaded_edges[n]->src) n++;
        t = first->succ;
      }
      t->count = t->count > count ? t->count - count : 0;
      first = t->dest;
    } while (first != target);
    changed = true;
  }
  std::free(threaded_edges);
  delete threaded_set;
  return changed;
}

// Registers (with every hard-register word) into or out of a set.
static void change_register_words(bitmap set, rtx reg, bool add) {
  int regno = reg_number(reg);
  int last = hard_regno_p(regno) ? regno + hard_regno_nregs(regno, mode_of(reg)) - 1 : regno;
  for (int r = regno; r <= last; r++) {
    if (add)
      bitmap_add_bit(set, r);
    else
      bitmap_remove_bit(set, r);
  }
}

bool note_insn_effect(rtx x, bitmap nonequal) {
  switch (code_of(x)) {
    case CLOBBER:
      // A clobbered value is dead: it need not match.
      if (code_of(rtx_op(x, 0)) == REG) change_register_words(nonequal, rtx_op(x, 0), false);
      return false;
    case SET: {
      if (rtx_equal_for_cselib_p(set_dest(x), set_src(x))) return false;
      rtx dest = set_dest(x);
      if (code_of(dest) == PC) return false;
      if (code_of(dest) != REG) return true;
      change_register_words(nonequal, dest, true);
      return false;
    }
    default:
      return false;
  }
}

static bool then_arm_is_pc(rtx set) { return code_of(rtx_op(set_src(set), 1)) == PC; }

cfg_edge *thread_jump_target(int mode, cfg_edge *e, cfg_block *b) {
  cfg_block *a = e->src;
  if (!two_successors_p(a) || !two_successors_p(b)) return nullptr;
  if (!is_conditional_jump(a->end) || !is_conditional_jump(b->end) || !jump_only_transfers_control(b->end))
    return nullptr;
  rtx set1 = jump_pc_set(a->end), set2 = jump_pc_set(b->end);
  bool reverse1 = ((e->flags & EDGE_FALLTHRU) != 0) != then_arm_is_pc(set1);
  rtx cond1 = rtx_op(set_src(set1), 0), cond2 = rtx_op(set_src(set2), 0);
  rtx_code code1 = reverse1 ? comparison_code_reversed(cond1, a->end) : code_of(cond1);
  rtx_code code2 = code_of(cond2);
  rtx_code reversed2 = comparison_code_reversed(cond2, b->end);
  if (!comparison_implies(code1, code2) && !comparison_implies(code1, reversed2)) return nullptr;
  if (!rtx_equal_p(rtx_op(cond1, 0), rtx_op(cond2, 0)) || !rtx_equal_p(rtx_op(cond1, 1), rtx_op(cond2, 1)))
    return nullptr;
  for (rtx insn = insn_next(b->head); insn != insn_next(b->end); insn = insn_next(insn))
    if (insn_p(insn) && rtx_has_side_effects_p(insn_pattern(insn))) return nullptr;

  // Entering B through E, does B change anything that matters?  Nothing
  // of the table is kept, so its values leave no garbage.
  cselib_start_transient();
  for (rtx insn = insn_next(a->head); insn != insn_next(a->end); insn = insn_next(insn))
    if (insn_p(insn)) cselib_scan_insn(insn);
  bitmap_head nonequal_head;
  bitmap nonequal = bitmap_init_head(&nonequal_head);
  bool failed = false;
  for (rtx insn = insn_next(b->head); insn != insn_next(b->end) && !failed; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      rtx pattern = insn_pattern(insn);
      if (code_of(pattern) == PARALLEL) {
        for (int i = 0; i < rtx_vec_len(pattern, 0); i++) failed |= note_insn_effect(rtx_vec_elt(pattern, 0, i), nonequal);
      } else {
        failed |= note_insn_effect(pattern, nonequal);
      }
    }
    cselib_scan_insn(insn);
  }
  if (!failed && (mode & CLEANUP_UPDATE_LIFE) && b->live_at_end)
    bitmap_operation(nonequal, nonequal, b->live_at_end, bitmap_op_and);
  bool nothing_changed = !failed && bitmap_lowest_bit(nonequal) < 0;
  bitmap_make_empty(nonequal);
  cselib_stop();
  if (!nothing_changed) return nullptr;
  if (comparison_implies(code1, code2) != then_arm_is_pc(set2)) return branch_successor(b);
  return fallthru_successor(b);
}

// ---------------------------------------------------------------------
// Cross-jumping.

// A jump that only jumps, or a return without side effects, is compared
// through the successors instead.
static bool skippable_jump_p(rtx insn) {
  return jump_only_transfers_control(insn) || (is_return_jump(insn) && !rtx_has_side_effects_p(insn_pattern(insn)));
}

// What a merge of two predecessors changed: FROM lost its tail (FROM_DIRECT
// being the source of its edge, a forwarder that FROM reaches it
// through) and the edges to FROM_SUCCESSORS, INTO kept it (likewise
// INTO_DIRECT), in TAIL (INTO, or the block split off INTO's end);
// REWROTE when matching through equality notes rewrote insns.
struct crossjump_merge {
  cfg_block *from = nullptr, *from_direct = nullptr;
  cfg_block *into = nullptr, *into_direct = nullptr;
  cfg_block *tail = nullptr;
  bool rewrote = false;
  std::vector<cfg_block *> from_successors;
};

static bool crossjump_edges_noting(int mode, cfg_edge *e1, cfg_edge *e2, crossjump_merge *merge);

// The dump lines that comparisons write and the insns that matching
// through equality notes rewrites: counted so that the walk over many
// predecessors can tell a comparison that left a trace.
static unsigned crossjump_dump_lines, crossjump_rewrites;

// A block that many blocks enter (the join of a large switch) would have
// every pair of its predecessors compared, and compared again after every
// merge, since a merge starts the walk over the predecessors afresh.  Most
// pairs are known to fail before their tails are compared: a predecessor
// with one ordinary successor and a plain tail is keyed by the first insn
// its tail comparison looks at, hashed so that insns the comparison can
// find equal hash alike; a predecessor ending in a conditional jump is
// keyed by the pair of blocks its successors are matched by, in either
// order.  Two predecessors with different keys never merge, and their
// comparison fails before it writes a dump line.
//
// Over a long list the walk keeps its index of keys across merges, and
// remembers which predecessors it has looked at since.  A comparison that
// failed fails again while neither block changes, so the walk that a
// merge restarts need only come back to the predecessors whose blocks the
// merge changed, to those that may now pair with them, and to those whose
// comparisons wrote to the dump (to write it again); it then goes on where
// it had stopped.  The pairs still come in list order, so the outcome and
// the dump are those of the full comparison.
namespace {

enum class tail_kind : uint8_t {
  never,     // fails against every partner, before any comparison
  any,       // no key: compared with every partner
  untailed,  // one ordinary successor and nothing to compare before it
  keyed,     // one ordinary successor; the tail starts at a plain insn
  branching, // a conditional jump that only jumps, keyed by its targets
};

struct tail_key {
  tail_kind kind;
  uint64_t hash;
};

uint64_t mix_hash(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

bool reg_or_reg_subreg_p(rtx x) {
  return code_of(x) == REG || (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG);
}

// Equal under rtx_equal_p or rtx_renumbered_equal_p implies an equal hash:
// registers count by mode only, commutative operands in either order, and
// only the fields both equalities compare count.
uint64_t tail_hash(rtx x) {
  if (!x) return 1;
  if (reg_or_reg_subreg_p(x)) return mix_hash(2, mode_of(x));
  rtx_code code = code_of(x);
  uint64_t h = mix_hash(3, code);
  switch (code) {
    case CONST_INT:
      return mix_hash(h, uint32_t(int_value(x)));
    case PC:
    case CC0:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
    case CODE_LABEL:
    case SYMBOL_REF:
    case LABEL_REF:
      return h;
    default:
      break;
  }
  h = mix_hash(h, mode_of(x));
  char cls = rtx_class(code);
  if (code != PLUS && (code == EQ || code == NE || cls == 'c'))
    return mix_hash(h, tail_hash(rtx_op(x, 0)) + tail_hash(rtx_op(x, 1)));
  if (cls == '<' || cls == '2') return mix_hash(mix_hash(h, tail_hash(rtx_op(x, 0))), tail_hash(rtx_op(x, 1)));
  if (cls == '1') return mix_hash(h, tail_hash(rtx_op(x, 0)));
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      h = mix_hash(h, tail_hash(rtx_op(x, i)));
    } else if (format[i] == 'E' || format[i] == 'V') {
      rtvec v = rtx_vec(x, i);
      int n = v ? rtvec_len(v) : 0;
      h = mix_hash(h, uint64_t(n));
      for (int j = 0; j < n; j++) h = mix_hash(h, tail_hash(rtvec_elt(v, j)));
    }
  }
  return h;
}

// Whether an insn's equality note may let it match another pattern than
// its own: not when the note only repeats the source of its set, as CSE's
// notes on the sets of constants do.
static bool note_widens_match(rtx insn) {
  rtx note = lookup_equal_or_equiv_note(insn);
  if (!note) return false;
  rtx set = insn_single_set(insn);
  return !(set && rtx_equal_p(set_src(set), note_datum(note)));
}

// Blocks are told apart by their records, not their numbers: a split
// renumbers the blocks after it while the keys are kept.
uint64_t block_hash(const cfg_block *b) { return uint64_t(reinterpret_cast<uintptr_t>(b)); }

// The blocks that successors_match compares for a block B ending in a
// conditional jump, as an unordered pair: the branch target and the
// fallthru target past one forwarder.  Blocks without both edges, which
// match no partner, share a hash of their own.
uint64_t branch_targets_hash(cfg_block *b) {
  cfg_edge *j = branch_successor(b), *f = fallthru_successor(b);
  if (!j || !f) return mix_hash(5, 0);
  if (marked_forwarder(f->dest)) f = f->dest->succ;
  uint64_t a = block_hash(j->dest), c = block_hash(f->dest);
  if (a > c) std::swap(a, c);
  return mix_hash(mix_hash(4, a), c);
}

// What crossjump_edges would see of edge E before and at the first insn
// pair that find_common_tail compares, and in HOME the block it would
// compare for E.
tail_key crossjump_tail_key(cfg_edge *e, cfg_block **home) {
  cfg_block *src = e->src;
  if (src->pred && !src->pred->pred_next && marked_forwarder(src)) {
    e = src->pred;
    src = e->src;
  }
  *home = src;
  if (src == entry_block) return {tail_kind::never, 0};
  if (marked_forwarder(e->dest) && marked_forwarder(e->dest->succ->dest)) return {tail_kind::never, 0};
  if (!src->pred) return {tail_kind::never, 0};
  if (two_successors_p(src) && is_conditional_jump(src->end) && jump_only_transfers_control(src->end))
    return {tail_kind::branching, branch_targets_hash(src)};
  if (!single_successor_p(src) || (src->succ->flags & (EDGE_COMPLEX | EDGE_FAKE))) return {tail_kind::any, 0};
  // An insn with an equality note may match a different pattern, and may
  // be changed by a comparison that fails.
  rtx insn = src->end;
  if (insn_p(insn) && note_widens_match(insn)) return {tail_kind::any, 0};
  if (skippable_jump_p(insn)) {
    if ((!is_simple_jump(insn) && !is_return_jump(insn)) || insn == src->head) return {tail_kind::any, 0};
    insn = insn_prev(insn);
  }
  while (!active_insn_p(insn) && insn != src->head) insn = insn_prev(insn);
  if (insn == src->head) return {tail_kind::untailed, 0};
  if (note_widens_match(insn)) return {tail_kind::any, 0};
  return {tail_kind::keyed, mix_hash(code_of(insn), tail_hash(insn_pattern(insn)))};
}

// Up to this many predecessors every pair is simply compared.
constexpr int crossjump_index_threshold = 16;

struct crossjump_position {
  cfg_edge *edge;     // null once the merge of its source removed it
  cfg_block *source;  // the edge's source when keyed
  cfg_block *home;    // the block compared for it when keyed
  tail_key key;
};

// The walk over the predecessor edges of X, each known by its position in
// the list as it was when the walk began: a merge only removes edges from
// the list (the edges of a split block's tail keep their places), except
// when the tail kept is X itself, whose list then gains an edge and the
// walk begins again.  Below the frontier, every live position that is not
// pending has been looked at since its blocks and those of its possible
// partners last changed, and its comparisons failed without a trace but
// for the dump lines of the noisy ones.
struct crossjump_walk {
  int mode;
  cfg_block *x;
  cfg_edge *fallthru;
  int fallthru_at = -1;
  std::vector<crossjump_position> at;
  std::set<int> any;                                   // live positions without a key
  std::unordered_map<uint64_t, std::set<int>> buckets;  // live keyed positions
  std::unordered_map<const cfg_block *, std::vector<int>> of_block;  // by source and home
  std::set<int> pending;  // positions below the frontier to look at again
  std::set<int> noisy;    // positions whose last look wrote to the dump
  int frontier = 0;
  bool rewritten = false;     // a failed comparison in the last look rewrote insns
  bool revisit_all = false;   // one did since the last merge

  void enter(int p) {
    const tail_key &k = at[p].key;
    if (k.kind == tail_kind::any)
      any.insert(p);
    else if (k.kind == tail_kind::keyed || k.kind == tail_kind::branching)
      buckets[k.hash].insert(p);
  }

  void leave(int p) {
    const tail_key &k = at[p].key;
    if (k.kind == tail_kind::any) {
      any.erase(p);
    } else if (k.kind == tail_kind::keyed || k.kind == tail_kind::branching) {
      auto it = buckets.find(k.hash);
      it->second.erase(p);
      if (it->second.empty()) buckets.erase(it);
    }
  }

  void rekey(int p) {
    leave(p);
    crossjump_position &q = at[p];
    cfg_block *old_source = q.source, *old_home = q.home;
    q.source = q.edge->src;
    q.key = crossjump_tail_key(q.edge, &q.home);
    enter(p);
    if (q.source != old_source && q.source != old_home) of_block[q.source].push_back(p);
    if (q.home != q.source && q.home != old_source && q.home != old_home) of_block[q.home].push_back(p);
  }

  void begin() {
    at.clear();
    any.clear();
    buckets.clear();
    of_block.clear();
    pending.clear();
    noisy.clear();
    frontier = 0;
    fallthru_at = -1;
    revisit_all = false;
    for (cfg_edge *e = x->pred; e; e = e->pred_next) {
      int p = int(at.size());
      at.push_back({e, nullptr, nullptr, {tail_kind::never, 0}});
      if (e == fallthru) fallthru_at = p;
      rekey(p);
    }
  }

  bool attempt(cfg_edge *e1, cfg_edge *e2, crossjump_merge *merge) {
    unsigned rewrites = crossjump_rewrites;
    bool merged = crossjump_edges_noting(mode, e1, e2, merge);
    if (crossjump_rewrites != rewrites) {
      if (merged)
        merge->rewrote = true;
      else
        rewritten = true;
    }
    return merged;
  }

  // The pass of the full walk over position P.
  bool look(int p, crossjump_merge *merge) {
    cfg_edge *e = at[p].edge;
    if (fallthru) {
      if (p == fallthru_at) return false;
      if (attempt(e, fallthru, merge)) return true;
    }
    if (e->src->succ != e) return false;
    auto partner = [&](int q) {
      cfg_edge *e2 = at[q].edge;
      if (q == p || q == fallthru_at || !e2 || e->src->index > e2->src->index) return false;
      return attempt(e, e2, merge);
    };
    const tail_key &key = at[p].key;
    switch (key.kind) {
      case tail_kind::never:
        return false;
      case tail_kind::any:
        for (int q = 0; q < int(at.size()); q++)
          if (at[q].key.kind != tail_kind::never && partner(q)) return true;
        return false;
      default:
        break;
    }
    // The partners with the same key and those without one, in list order.
    static const std::set<int> none;
    const std::set<int> *same = &none;
    if (key.kind != tail_kind::untailed) {
      auto it = buckets.find(key.hash);
      if (it != buckets.end()) same = &it->second;
    }
    auto a = same->begin(), b = any.begin();
    while (a != same->end() || b != any.end()) {
      // A merge may change the sets: take the position before trying it.
      int q = b == any.end() || (a != same->end() && *a < *b) ? *a++ : *b++;
      if (partner(q)) return true;
    }
    return false;
  }

  void revisit(int p) {
    if (p < frontier) pending.insert(p);
  }

  // The positions below the frontier that may pair with key K.
  void revisit_partners(const tail_key &k) {
    auto below = [&](const std::set<int> &s) {
      for (int q : s) {
        if (q >= frontier) break;
        pending.insert(q);
      }
    };
    switch (k.kind) {
      case tail_kind::never:
        return;
      case tail_kind::any:
        for (int q = 0; q < frontier; q++)
          if (at[q].edge && at[q].key.kind != tail_kind::never) pending.insert(q);
        return;
      case tail_kind::untailed:
        below(any);
        return;
      default:
        below(any);
        if (auto it = buckets.find(k.hash); it != buckets.end()) below(it->second);
        return;
    }
  }

  void gather(const cfg_block *b, std::vector<int> &out) {
    auto it = of_block.find(b);
    if (it == of_block.end()) return;
    for (int p : it->second)
      if (at[p].edge && (at[p].source == b || at[p].home == b)) out.push_back(p);
  }

  // Brings the index up to date after MERGE and decides what the walk
  // looks at again.  The edges of FROM are gone.  Those of INTO's tail now
  // leave TAIL; a plain tail compares like the whole block did, with its
  // count and the notes it lost making no comparison succeed that failed,
  // so those positions and their partners stand, but a tail that ends in
  // a conditional jump has new probabilities, and a rewritten one new
  // insns.  The blocks that lead to FROM see it change (it may now be a
  // forwarder), and those it led to lost a predecessor, so their positions
  // and partners are looked at again.
  void after_merge(const crossjump_merge &merge) {
    std::vector<int> changed, near;
    gather(merge.from, changed);
    if (merge.from_direct != merge.from) gather(merge.from_direct, changed);
    gather(merge.into, changed);
    if (merge.into_direct != merge.into) gather(merge.into_direct, changed);
    for (cfg_block *b : merge.from_successors) gather(b, near);
    for (cfg_edge *pe = merge.from->pred; pe; pe = pe->pred_next) {
      gather(pe->src, near);
      if (marked_forwarder(pe->src))
        for (cfg_edge *pp = pe->src->pred; pp; pp = pp->pred_next) gather(pp->src, near);
    }
    auto kill_if_gone = [&](int p) {
      if (!at[p].edge || at[p].source != merge.from) return;
      leave(p);
      at[p].edge = nullptr;
      noisy.erase(p);
      if (p == fallthru_at) {
        fallthru = nullptr;
        fallthru_at = -1;
      }
    };
    for (int p : changed) kill_if_gone(p);
    for (int p : near) kill_if_gone(p);
    if (merge.tail == x) {
      begin();
      return;
    }
    for (int p : changed) {
      if (!at[p].edge) continue;
      rekey(p);
      const tail_key &k = at[p].key;
      bool stands = at[p].home == merge.tail && !merge.rewrote &&
                    (k.kind == tail_kind::keyed || k.kind == tail_kind::untailed);
      if (stands || k.kind == tail_kind::never) continue;
      revisit(p);
      revisit_partners(k);
    }
    for (int p : near) {
      if (!at[p].edge) continue;
      rekey(p);
      revisit(p);
      revisit_partners(at[p].key);
    }
    for (int p : noisy) {
      if (p >= frontier) break;
      pending.insert(p);
    }
    if (revisit_all) {
      for (int p = 0; p < frontier; p++)
        if (at[p].edge) pending.insert(p);
      revisit_all = false;
    }
  }

  bool run() {
    begin();
    bool changed = false;
    for (;;) {
      int p;
      if (!pending.empty()) {
        p = *pending.begin();
        pending.erase(pending.begin());
      } else if (frontier < int(at.size())) {
        p = frontier++;
      } else {
        break;
      }
      if (!at[p].edge) continue;
      unsigned lines = crossjump_dump_lines;
      rewritten = false;
      crossjump_merge merge;
      bool merged = look(p, &merge);
      if (crossjump_dump_lines != lines)
        noisy.insert(p);
      else
        noisy.erase(p);
      if (merged) {
        changed = true;
        after_merge(merge);
      }
      // Insns rewritten by a failed comparison may have changed any key,
      // and any comparison looked at before: the walk that the next merge
      // restarts looks at everything again.
      if (rewritten) {
        for (int q = 0; q < int(at.size()); q++)
          if (at[q].edge) rekey(q);
        if (merged) {
          for (int q = 0; q < frontier; q++)
            if (at[q].edge) pending.insert(q);
        } else {
          revisit_all = true;
        }
      }
    }
    return changed;
  }
};

}  // namespace

bool try_cross_jumping(int mode, cfg_block *x) {
  if (!x->pred || !x->pred->pred_next) return false;
  // Redirecting a block that ends in a jump to the block that falls into
  // X adds no branch: that pairing comes first.
  cfg_edge *fallthru = fallthru_predecessor(x);
  int preds = 0;
  for (cfg_edge *e = x->pred; e; e = e->pred_next) preds++;
  if (preds > crossjump_index_threshold) {
    crossjump_walk walk;
    walk.mode = mode;
    walk.x = x;
    walk.fallthru = fallthru;
    return walk.run();
  }
  bool changed = false;
  cfg_edge *next;
  for (cfg_edge *e = x->pred; e; e = next) {
    next = e->pred_next;
    // The fall-through edge goes with its source when that source loses
    // its tail through another of its edges.
    cfg_block *fallthru_source = fallthru ? fallthru->src : nullptr;
    crossjump_merge merge;
    bool merged = false;
    if (fallthru) {
      if (e == fallthru) continue;
      merged = crossjump_edges_noting(mode, e, fallthru, &merge);
    }
    // Each pair of blocks is looked at once: from the block whose first
    // successor the edge is, and with the lower index first.
    if (!merged && e->src->succ == e) {
      for (cfg_edge *e2 = x->pred; e2; e2 = e2->pred_next) {
        if (e2 == e || e2 == fallthru || e->src->index > e2->src->index) continue;
        if ((merged = crossjump_edges_noting(mode, e, e2, &merge))) break;
      }
    }
    if (merged) {
      changed = true;
      if (merge.from == fallthru_source) fallthru = nullptr;
      next = x->pred;
    }
  }
  return changed;
}

bool crossjump_edges(int mode, cfg_edge *e1, cfg_edge *e2) { return crossjump_edges_noting(mode, e1, e2, nullptr); }

static bool crossjump_edges_noting(int mode, cfg_edge *e1, cfg_edge *e2, crossjump_merge *merge) {
  cfg_block *src1 = e1->src, *src2 = e2->src;
  cfg_block *direct1 = src1, *direct2 = src2;
  // Look past the forwarder that a conditional jump needs before the
  // shared tail.
  if (src1->pred && !src1->pred->pred_next && marked_forwarder(src1)) {
    e1 = src1->pred;
    src1 = e1->src;
  }
  if (src2->pred && !src2->pred->pred_next && marked_forwarder(src2)) {
    e2 = src2->pred;
    src2 = e2->src;
  }
  if (src1 == entry_block || src2 == entry_block || src1 == src2) return false;
  if (marked_forwarder(e1->dest) && marked_forwarder(e1->dest->succ->dest)) return false;
  if (marked_forwarder(e2->dest) && marked_forwarder(e2->dest->succ->dest)) return false;
  if (!src1->pred || !src2->pred) return false;
  if (!successors_match(mode, src1, src2)) return false;
  rtx pos1, pos2;
  int matched = find_common_tail(mode, src1, src2, &pos1, &pos2);
  if (!matched) return false;
  if (merge) {
    merge->from = src1;
    merge->from_direct = direct1;
    merge->into = src2;
    merge->into_direct = direct2;
  }

  cfg_block *redirect_to;
  if (pos2 == src2->head) {
    redirect_to = src2;
  } else {
    if (dump()) std::fprintf(dump(), "Splitting bb %i before %i insns\n", int(src2->index), matched);
    redirect_to = split_block_after_insn(src2, insn_prev(pos2))->dest;
  }
  if (dump())
    std::fprintf(dump(), "Cross jumping from bb %i to bb %i; %i common insns\n", int(src1->index), int(src2->index), matched);
  if (merge) merge->tail = redirect_to;

  redirect_to->count += src1->count;
  redirect_to->frequency += src1->frequency;
  auto through_forwarder = [](cfg_block *d) { return marked_forwarder(d) ? d->succ->dest : d; };
  for (cfg_edge *s = redirect_to->succ; s; s = s->succ_next) {
    cfg_block *d = through_forwarder(s->dest);
    cfg_edge *s1 = src1->succ;
    while (s1 && through_forwarder(s1->dest) != d) s1 = s1->succ_next;
    if (!s1) continue;
    s->count += s1->count;
    if (marked_forwarder(s->dest)) {
      s->dest->succ->count += s1->count;
      s->dest->count += s1->count;
      s->dest->frequency += edge_frequency(s);
    }
    if (marked_forwarder(s1->dest)) {
      cfg_block *f = s1->dest;
      f->succ->count = f->succ->count > s1->count ? f->succ->count - s1->count : 0;
      f->count = f->count > s1->count ? f->count - s1->count : 0;
      int32_t freq = edge_frequency(s);
      f->frequency = f->frequency > freq ? f->frequency - freq : 0;
    }
    if (!redirect_to->frequency && !src1->frequency)
      s->probability = (s->probability + s1->probability) / 2;
    else
      s->probability = int32_t((int64_t(s->probability) * redirect_to->frequency +
                                int64_t(s1->probability) * src1->frequency) /
                               (int64_t(redirect_to->frequency) + src1->frequency));
  }
  sync_branch_probability_note(redirect_to);

  // SRC1 now jumps to the shared tail.
  if (code_of(pos1) == CODE_LABEL) pos1 = insn_next(pos1);
  if (code_of(pos1) == NOTE) pos1 = insn_next(pos1);
  rtx last = src1->end;
  rtx label = get_block_label(redirect_to);
  rtx jump = emit_jump_insn_after(gen_jump(label), src1->end);
  jump_label(jump) = label;
  label_uses(label)++;
  delete_insn_range(pos1, last);
  rtx after = next_nonnote_insn(src1->end);
  if (!after || code_of(after) != BARRIER) emit_barrier_after(src1->end);
  while (src1->succ) {
    if (merge) merge->from_successors.push_back(src1->succ->dest);
    remove_edge(src1->succ);
  }
  make_sole_successor_edge(src1, redirect_to, 0);
  set_mark(src1, MARK_UPDATE_LIFE);
  refresh_forwarder_mark(src1);
  return true;
}

bool successors_match(int mode, cfg_block *b1, cfg_block *b2) {
  constexpr uint32_t unusual = EDGE_COMPLEX | EDGE_FAKE;
  if (single_successor_p(b1) && !(b1->succ->flags & unusual))
    return single_successor_p(b2) && !(b2->succ->flags & unusual);

  if (two_successors_p(b1) && is_conditional_jump(b1->end) && jump_only_transfers_control(b1->end)) {
    if (!two_successors_p(b2) || !is_conditional_jump(b2->end) || !jump_only_transfers_control(b2->end))
      return false;
    // Joining blocks across loop boundaries spoils later layout.
    if (b1->loop_depth != b2->loop_depth) return false;
    cfg_edge *j1 = branch_successor(b1), *j2 = branch_successor(b2);
    cfg_edge *f1 = fallthru_successor(b1), *f2 = fallthru_successor(b2);
    if (!j1 || !j2 || !f1 || !f2) return false;
    if (marked_forwarder(f1->dest)) f1 = f1->dest->succ;
    if (marked_forwarder(f2->dest)) f2 = f2->dest->succ;
    if (marked_forwarder(f1->dest) || marked_forwarder(f2->dest) || marked_forwarder(j1->dest) ||
        marked_forwarder(j2->dest))
      return false;
    bool reverse;
    if (f1->dest == f2->dest && j1->dest == j2->dest)
      reverse = false;
    else if (f1->dest == j2->dest && j1->dest == f2->dest)
      reverse = true;
    else
      return false;
    rtx set1 = jump_pc_set(b1->end), set2 = jump_pc_set(b2->end);
    if (then_arm_is_pc(set1) != then_arm_is_pc(set2)) reverse = !reverse;
    rtx cond1 = rtx_op(set_src(set1), 0), cond2 = rtx_op(set_src(set2), 0);
    rtx_code code1 = code_of(cond1);
    rtx_code code2 = reverse ? comparison_code_reversed(cond2, b2->end) : code_of(cond2);
    if (code2 == UNKNOWN) return false;
    bool match = (code1 == code2 && rtx_renumbered_equal_p(rtx_op(cond1, 0), rtx_op(cond2, 0)) &&
                  rtx_renumbered_equal_p(rtx_op(cond1, 1), rtx_op(cond2, 1))) ||
                 (code1 == swap_condition(code2) && rtx_renumbered_equal_p(rtx_op(cond1, 1), rtx_op(cond2, 0)) &&
                  rtx_renumbered_equal_p(rtx_op(cond1, 0), rtx_op(cond2, 1)));
    // One branch is left to predict: the two must agree roughly.
    if (match && !opt_size && b1->frequency > BB_FREQ_MAX / 1000 && b2->frequency > BB_FREQ_MAX / 1000) {
      int32_t p2 = j1->dest == j2->dest ? j2->probability : REG_BR_PROB_BASE - j2->probability;
      int32_t difference = j1->probability - p2;
      if (difference < 0) difference = -difference;
      if (difference > REG_BR_PROB_BASE / 2) {
        if (dump()) {
          std::fprintf(dump(), "Outcomes of branch in bb %i and %i differs to much (%i %i)\n", int(b1->index), int(b2->index),
                       j1->probability, p2);
          crossjump_dump_lines++;
        }
        return false;
      }
    }
    if (dump() && match) {
      std::fprintf(dump(), "Conditionals in bb %i and %i match.\n", int(b1->index), int(b2->index));
      crossjump_dump_lines++;
    }
    return match;
  }

  // Computed jumps, table jumps and trapping insns.
  if (!insns_equivalent_for_crossjump(mode, b1->end, b2->end)) return false;
  int eh1 = 0, eh2 = 0;
  cfg_edge *fallthru1 = nullptr, *fallthru2 = nullptr;
  cfg_edge *e1 = b1->succ, *e2 = b2->succ;
  for (; e1 && e2; e1 = e1->succ_next, e2 = e2->succ_next) {
    if (e1->flags & EDGE_EH) eh1++;
    if (e2->flags & EDGE_EH) eh2++;
    if (e1->flags & EDGE_FALLTHRU) fallthru1 = e1;
    if (e2->flags & EDGE_FALLTHRU) fallthru2 = e2;
  }
  if (e1 || e2 || eh1 != eh2 || (fallthru1 != nullptr) != (fallthru2 != nullptr)) return false;
  if (fallthru1) {
    cfg_block *d1 = is_forwarder_block(fallthru1->dest) ? fallthru1->dest->succ->dest : fallthru1->dest;
    cfg_block *d2 = is_forwarder_block(fallthru2->dest) ? fallthru2->dest->succ->dest : fallthru2->dest;
    if (d1 != d2) return false;
  }
  if (eh1) {
    rtx n1 = lookup_reg_note(b1->end, REG_EH_REGION, nullptr);
    rtx n2 = lookup_reg_note(b2->end, REG_EH_REGION, nullptr);
    if (!n1 || !n2 || note_datum(n1) != note_datum(n2)) return false;
  }
  return true;
}

int find_common_tail(int mode, cfg_block *b1, cfg_block *b2, rtx *first1, rtx *first2) {
  rtx i1 = b1->end, i2 = b2->end;
  rtx last1 = nullptr, last2 = nullptr;
  int count = 0;
  if (skippable_jump_p(i1)) {
    last1 = i1;
    i1 = insn_prev(i1);
  }
  if (skippable_jump_p(i2)) {
    last2 = i2;
    // A conditional jump counts as an insn.
    if (!is_simple_jump(i2) && !is_return_jump(i2) && last1) count++;
    i2 = insn_prev(i2);
  }
  for (;;) {
    while (!active_insn_p(i1) && i1 != b1->head) i1 = insn_prev(i1);
    while (!active_insn_p(i2) && i2 != b2->head) i2 = insn_prev(i2);
    if (i1 == b1->head || i2 == b2->head) break;
    if (!insns_equivalent_for_crossjump(mode, i1, i2)) break;
    if (active_insn_p(i1)) {
      // Merged insns keep only the equality notes they agree on.
      rtx equiv1 = lookup_equal_or_equiv_note(i1), equiv2 = lookup_equal_or_equiv_note(i2);
      if (equiv1 && !equiv2) {
        remove_note(i1, equiv1);
      } else if (!equiv1 && equiv2) {
        remove_note(i2, equiv2);
      } else if (equiv1 && equiv2 && !rtx_equal_p(note_datum(equiv1), note_datum(equiv2))) {
        remove_note(i1, equiv1);
        remove_note(i2, equiv2);
      }
      last1 = i1;
      last2 = i2;
      count++;
    }
    i1 = insn_prev(i1);
    i2 = insn_prev(i2);
  }
  if (!count) return 0;
  // The notes and label before the tail go with it.
  auto extend = [](rtx last, cfg_block *b) {
    while (last != b->head && !active_insn_p(insn_prev(last))) last = insn_prev(last);
    if (last != b->head && code_of(insn_prev(last)) == CODE_LABEL) last = insn_prev(last);
    return last;
  };
  *first1 = extend(last1, b1);
  *first2 = extend(last2, b2);
  return count;
}

static bool equality_constant_p(rtx x) {
  switch (code_of(x)) {
    case LABEL_REF:
    case SYMBOL_REF:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case HIGH:
    case CONST_VECTOR:
    case CONSTANT_P_RTX:
      return true;
    default:
      return false;
  }
}

// The stack registers that the REG_DEAD notes of an insn name.
static uint32_t dying_stack_registers(rtx insn) {
  uint32_t set = 0;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_DEAD && code_of(note_datum(note)) == REG) {
      int regno = reg_number(note_datum(note));
      if (regno >= 8 && regno <= 15) set |= uint32_t(1) << regno;
    }
  return set;
}

bool insns_equivalent_for_crossjump(int mode, rtx i1, rtx i2) {
  if (code_of(i1) != code_of(i2) || !insn_p(i1)) return false;
  rtx p1 = insn_pattern(i1), p2 = insn_pattern(i2);
  if (code_of(p1) != code_of(p2)) return false;
  if (code_of(i1) == CALL_INSN && !rtx_equal_p(call_usage(i1), call_usage(i2))) return false;
  if ((mode & CLEANUP_POST_REGSTACK) && stack_regs_mentioned(i1) &&
      dying_stack_registers(i1) != dying_stack_registers(i2))
    return false;
  if (reload_done ? rtx_renumbered_equal_p(p1, p2) : rtx_equal_p(p1, p2)) return true;

  // Two sets of one destination whose notes give them the same value.
  rtx equiv1 = lookup_equal_or_equiv_note(i1), equiv2 = lookup_equal_or_equiv_note(i2);
  if (!equiv1 || !equiv2) return false;
  if (reload_done &&
      !(equality_constant_p(note_datum(equiv1)) && rtx_equal_p(note_datum(equiv1), note_datum(equiv2))))
    return false;
  rtx s1 = insn_single_set(i1), s2 = insn_single_set(i2);
  if (!s1 || !s2 || !rtx_renumbered_equal_p(set_dest(s1), set_dest(s2))) return false;
  validate_change(i1, &set_src(s1), note_datum(equiv1), true);
  validate_change(i2, &set_src(s2), note_datum(equiv2), true);
  if (!rtx_renumbered_equal_p(p1, p2)) {
    cancel_pending_changes(0);
    return false;
  }
  if (!apply_pending_changes()) return false;
  crossjump_rewrites++;
  return true;
}
