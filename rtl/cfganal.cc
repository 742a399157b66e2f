// Queries and walks over the control-flow graph.
#include "rtl/cfganal.h"

#include <cstdlib>

#include "core/diagnostic.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "regalloc/regclass.h"
#include "target-i386/i386.h"

// Answers questions about the control-flow graph and walks it without recursion, using stacks on
// the heap. The depth-first routines share one edge-stack walker and differ in what they record
// when a block is entered or finished. Fake edges give dead ends, endless loops and calls that may
// not return a path to the exit block; separate routines add them and one strips them. Block
// numbers index the bit sets and arrays, so the numbering must stay fixed while a walk runs.
bool is_forwarder_block(cfg_block *block) {
  if (block == entry_block || block == exit_block || !single_successor_p(block)) return false;
  rtx insn = block->head;
  // The last insn is left out of the loop because it may be the simple jump a forwarder is allowed
  // to have, which would fail the test for active insns.
  for (; insn != block->end; insn = insn_next(insn))
    if (active_insn_p(insn)) return false;
  return !insn_p(insn) || (code_of(insn) == JUMP_INSN && is_simple_jump(insn)) || !active_insn_p(insn);
}

bool blocks_can_fall_through(cfg_block *a, cfg_block *b) {
  rtx head = b->head;
  // When b directly follows a, inactive insns at its head are skipped so that both sides of the
  // comparison name an active insn. If a ends with insn 5 and b is label 6 then insn 7, head
  // becomes 7, which is also the next active insn after 5.
  if (head && a->index + 1 == b->index && !active_insn_p(head)) head = next_active_insn(head);
  return next_active_insn(a->end) == head;
}

void mark_reachable_blocks() {
  int n = basic_block_count;
  for (int i = 0; i < n; i++) basic_block_at(i)->flags &= ~BB_REACHABLE;
  // Blocks are flagged when pushed, not when popped, so none is pushed twice and this room cannot
  // run out.
  cfg_block **stack = static_cast<cfg_block **>(std::calloc(size_t(n) + 2, sizeof(cfg_block *)));
  int sp = 0;
  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next) {
    if (e->dest->flags & BB_REACHABLE) continue;
    e->dest->flags |= BB_REACHABLE;
    stack[sp++] = e->dest;
  }
  while (sp) {
    cfg_block *b = stack[--sp];
    for (cfg_edge *e = b->succ; e; e = e->succ_next)
      if (!(e->dest->flags & BB_REACHABLE)) {
        e->dest->flags |= BB_REACHABLE;
        stack[sp++] = e->dest;
      }
  }
  std::free(stack);
}

// The state of the depth-first walks from the entry block: a stack of
// edges and the visited blocks.
namespace {
// The top edge belongs to the block being explored, and the edges below it lead to that block from
// the entry. The owner looks at the top edge and calls visit if its destination is fresh, advance
// if not. Entering a block leaves the edge to it in place, so that edge comes up again once the
// block is finished, no longer fresh, and is then advanced.
struct dfs_walk {
  cfg_edge **stack;
  int sp;
  fixed_bitset *visited;
  explicit dfs_walk(int n) {
    // One slot for the entry block's edge and one for each block, since a block is visited once
    // and holds one slot at a time.
    stack = static_cast<cfg_edge **>(std::calloc(size_t(n) + 1, sizeof(cfg_edge *)));
    sp = 0;
    visited = fixed_bitset_alloc(unsigned(n));
    if (entry_block->succ) stack[sp++] = entry_block->succ;
  }
  ~dfs_walk() {
    std::free(stack);
    std::free(visited);
  }
  // The exit block is ruled out first because it has no bit in the set.
  bool fresh(cfg_block *b) { return b != exit_block && !fixed_bitset_test(visited, unsigned(b->index)); }
  void visit(cfg_block *b) {
    fixed_bitset_set(visited, unsigned(b->index));
    // A block without successors pushes nothing and so will not come up again; the callers must
    // treat it as finished right after this call.
    if (b->succ) stack[sp++] = b->succ;
  }
  // Replaces the top edge with its next sibling, or pops it after the last one. Callers test
  // succ_next before calling this, as that is their sign that the source block is finished.
  void advance(cfg_edge *e) {
    if (e->succ_next)
      stack[sp - 1] = e->succ_next;
    else
      sp--;
  }
};
}  // namespace

// An edge is a back edge if its destination was entered no later than its source and is not yet
// finished. With 0->1->0, block 0 gets pre 1 and block 1 gets pre 2; at 1->0, post of 0 is still
// zero, so the edge is flagged. A self loop passes because the test allows equal numbers. Numbers
// start at 1 so that zero means not yet numbered.
bool flag_dfs_back_edges() {
  int n = basic_block_count;
  int *pre = static_cast<int *>(std::calloc(size_t(n) + 1, sizeof(int)));
  int *post = static_cast<int *>(std::calloc(size_t(n) + 1, sizeof(int)));
  int prenum = 1, postnum = 1;
  bool found = false;
  dfs_walk walk(n);
  while (walk.sp) {
    cfg_edge *e = walk.stack[walk.sp - 1];
    cfg_block *src = e->src, *dest = e->dest;
    e->flags &= ~EDGE_DFS_BACK;
    if (walk.fresh(dest)) {
      pre[dest->index] = prenum++;
      walk.visit(dest);
      if (!dest->succ) post[dest->index] = postnum++;
    } else {
      if (dest != exit_block && src != entry_block && pre[src->index] >= pre[dest->index] &&
          post[dest->index] == 0) {
        e->flags |= EDGE_DFS_BACK;
        found = true;
      }
      if (!e->succ_next && src != entry_block) post[src->index] = postnum++;
      walk.advance(e);
    }
  }
  std::free(pre);
  std::free(post);
  return found;
}

// Fills dfs_order with blocks as they are entered and rc_order from its end downwards as they
// finish; either may be null. For 0->1, 0->2, 1->3 and 2->3, with 1 the first successor of 0,
// dfs_order is 0 1 3 2 and rc_order is 0 2 1 3.
int flow_depth_first_order_compute(int *dfs_order, int *rc_order) {
  int n = basic_block_count;
  int dfsnum = 0, rcnum = n - 1;
  dfs_walk walk(n);
  while (walk.sp) {
    cfg_edge *e = walk.stack[walk.sp - 1];
    cfg_block *src = e->src, *dest = e->dest;
    if (walk.fresh(dest)) {
      if (dfs_order) dfs_order[dfsnum] = dest->index;
      dfsnum++;
      walk.visit(dest);
      if (!dest->succ && rc_order) rc_order[rcnum--] = dest->index;
    } else {
      if (!e->succ_next && src != entry_block && rc_order) rc_order[rcnum--] = src->index;
      walk.advance(e);
    }
  }
  if (dfsnum > n) report_internal_abort("cfganal.c", 971, "flow_depth_first_order_compute");
  // An unreachable block leaves the count short and ends up here, so such blocks must be gone
  // before the call.
  if (dfsnum < n) report_internal_abort("cfganal.c", 975, "flow_depth_first_order_compute");
  return dfsnum;
}

// Blocks are written as they finish, successors first except across back edges. Unreachable blocks
// are left out without an abort, so callers must use the returned count, not the number of blocks.
int postorder_compute(int *order) {
  int n = basic_block_count;
  int count = 0;
  dfs_walk walk(n);
  while (walk.sp) {
    cfg_edge *e = walk.stack[walk.sp - 1];
    cfg_block *src = e->src, *dest = e->dest;
    if (walk.fresh(dest)) {
      walk.visit(dest);
      if (!dest->succ) order[count++] = dest->index;
    } else {
      if (!e->succ_next && src != entry_block) order[count++] = src->index;
      walk.advance(e);
    }
  }
  return count;
}

// ---------------------------------------------------------------------
// The numbered edge list.

edge_index *build_edge_index() {
  // The counting and filling loops must visit the same edges, as the first sizes the array for the
  // second. Index -1 stands for the entry block.
  int count = 0;
  for (int i = -1; i < basic_block_count; i++)
    for (cfg_edge *e = (i < 0 ? entry_block : basic_block_at(i))->succ; e; e = e->succ_next) count++;
  edge_index *index = static_cast<edge_index *>(std::malloc(sizeof(edge_index)));
  index->num_blocks = basic_block_count + 2;
  index->num_edges = count;
  index->edges = static_cast<cfg_edge **>(std::calloc(size_t(count) + 1, sizeof(cfg_edge *)));
  int k = 0;
  for (int i = -1; i < basic_block_count; i++)
    for (cfg_edge *e = (i < 0 ? entry_block : basic_block_at(i))->succ; e; e = e->succ_next) index->edges[k++] = e;
  return index;
}

void release_edge_index(edge_index *index) {
  if (!index) return;
  // The edges themselves belong to the graph; just the array of pointers is freed.
  std::free(index->edges);
  std::free(index);
}

int edge_index_lookup(edge_index *index, cfg_block *src, cfg_block *dest) {
  for (int i = 0; i < index->num_edges; i++)
    if (index->edges[i]->src == src && index->edges[i]->dest == dest) return i;
  return -1;
}

// ---------------------------------------------------------------------
// Fake edges.

void add_fake_exit_edges() {
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    // A block in an endless loop has a successor and gets nothing here;
    // connect_endless_loops_to_exit covers that case.
    if (!b->succ) make_sole_successor_edge(b, exit_block, EDGE_FAKE);
  }
}

static void remove_fake_successors(cfg_block *b) {
  for (cfg_edge *e = b->succ; e;) {
    // The link is read first because remove_edge takes e out of this list.
    cfg_edge *next = e->succ_next;
    if (e->flags & EDGE_FAKE) remove_edge(e);
    e = next;
  }
}

void remove_all_fake_edges() {
  for (int i = 0; i < basic_block_count; i++) remove_fake_successors(basic_block_at(i));
  remove_fake_successors(entry_block);
}

// Floods backwards from the exit block over predecessor edges. While some block stays unmarked, it
// gets a fake edge and the flood resumes from it, which marks the blocks that lead to it. For a
// loop of blocks 1 and 2, block 2 gets the edge and block 1 is then marked through it.
void connect_endless_loops_to_exit() {
  int n = basic_block_count;
  // Marks are by index + 2, so that the entry and exit blocks have them.
  fixed_bitset *reaches_exit = fixed_bitset_alloc(unsigned(n) + 2);
  cfg_block **stack = static_cast<cfg_block **>(std::calloc(size_t(n) + 2, sizeof(cfg_block *)));
  int sp = 0;
  auto add = [&](cfg_block *b) {
    fixed_bitset_set(reaches_exit, unsigned(b->index + 2));
    stack[sp++] = b;
  };
  add(exit_block);
  for (;;) {
    while (sp) {
      cfg_block *b = stack[--sp];
      for (cfg_edge *e = b->pred; e; e = e->pred_next)
        if (!fixed_bitset_test(reaches_exit, unsigned(e->src->index + 2))) add(e->src);
    }
    int unreached = n - 1;
    while (unreached >= 0 && fixed_bitset_test(reaches_exit, unsigned(unreached + 2))) unreached--;
    if (unreached < 0) break;
    cfg_block *b = basic_block_at(unreached);
    make_cfg_edge(b, exit_block, EDGE_FAKE);
    add(b);
  }
  std::free(stack);
  std::free(reaches_exit);
}

// Whether a call or an asm statement may not return.
static bool may_not_return_p(rtx insn) {
  if (!insn_p(insn)) return false;
  if (code_of(insn) == CALL_INSN && !jump_flag(insn) && !lookup_reg_note(insn, REG_NORETURN, nullptr) &&
      !lookup_reg_note(insn, REG_ALWAYS_RETURN, nullptr) && !unchanging_flag(insn))
    return true;
  rtx pattern = insn_pattern(insn);
  switch (code_of(pattern)) {
    case ASM_OPERANDS:
      return volatile_flag(pattern);
    case PARALLEL:
      // A count of zero or more shows that the parallel is an asm, so the flag is read just then.
      return count_asm_operands(pattern) >= 0 && volatile_flag(rtx_vec_elt(pattern, 0, 0));
    case ASM_INPUT:
      return true;
    default:
      return false;
  }
}

// Whether insn belongs with the call before it: a load of a fixed
// register, or a copy of the return value into a pseudo register.
static bool belongs_with_call_p(rtx insn) {
  if (code_of(insn) != INSN) return false;
  rtx set = insn_single_set(insn);
  if (!set) return false;
  rtx dest = set_dest(set), src = set_src(set);
  if (code_of(dest) == REG && hard_regno_p(reg_number(dest)) && hard_reg_is_fixed[reg_number(dest)] &&
      pred_general(src, mode_of(src)))
    return true;
  return code_of(src) == REG && hard_regno_p(reg_number(src)) && ix86_function_value_regno_p(reg_number(src)) &&
         code_of(dest) == REG && !hard_regno_p(reg_number(dest));
}

int add_fake_edges_for_calls(fixed_bitset *blocks) {
  int n = basic_block_count;
  if (n == 0) return 0;
  // The blocks are collected as pointers before any split, because splitting renumbers later
  // blocks and the bits of the set would no longer match.
  cfg_block **listed = static_cast<cfg_block **>(std::calloc(size_t(n), sizeof(cfg_block *)));
  int count = 0;
  for (int i = 0; i < n; i++)
    if (!blocks || fixed_bitset_test(blocks, unsigned(i))) listed[count++] = basic_block_at(i);

  // A call that ends the last block would share its fake edge with the
  // fall-through edge to the exit block; a use of zero after it keeps
  // the two apart.
  if (!blocks || fixed_bitset_test(blocks, unsigned(n - 1))) {
    cfg_block *last = basic_block_at(n - 1);
    rtx insn = last->end;
    while (insn != last->head && belongs_with_call_p(insn)) insn = insn_prev(insn);
    if (may_not_return_p(insn))
      for (cfg_edge *e = last->succ; e; e = e->succ_next)
        if (e->dest == exit_block) {
          insert_insn_on_edge(gen_rtx_fmt_e(USE, VOID, const_int_0), e);
          commit_pending_edge_insertions();
          break;
        }
  }

  int splits = 0;
  for (int k = 0; k < count; k++) {
    cfg_block *b = listed[k];
    // The walk goes backwards because a split moves the tail into a new block while b keeps the
    // insns still to be looked at. With i1, c2, i3, c4, i5, where c2 and c4 are calls, it splits
    // after c4, then after c2, leaving b as i1, c2.
    for (rtx insn = b->end;;) {
      rtx prev = insn_prev(insn);
      if (may_not_return_p(insn)) {
        rtx split_at = insn;
        if (code_of(insn) == CALL_INSN)
          while (split_at != b->end && belongs_with_call_p(insn_next(split_at))) split_at = insn_next(split_at);
        // A call that already ends the block needs no split, just the edge.
        if (split_at != b->end && split_block_after_insn(b, split_at)) splits++;
        make_cfg_edge(b, exit_block, EDGE_FAKE);
      }
      if (insn == b->head) break;
      insn = prev;
    }
  }
  std::free(listed);
  if (splits) verify_flow_info();
  return splits;
}

// ---------------------------------------------------------------------
// Printers.

void print_block_set(const char *title, fixed_bitset *blocks, FILE *stream) {
  // For a set with bits 0 and 3 this prints the title, then { 0 3 }; a null set prints nothing.
  if (!blocks) return;
  std::fprintf(stream, "%s { ", title);
  for (unsigned i = 0; i < blocks->n_bits; i++)
    if (fixed_bitset_test(blocks, i)) std::fprintf(stream, "%u ", i);
  std::fputs("}\n", stream);
}

void print_edge_array(const char *title, cfg_edge **edges, int count, FILE *stream) {
  if (!edges) return;
  std::fprintf(stream, "%s { ", title);
  for (int i = 0; i < count; i++) std::fprintf(stream, "%d->%d ", int(edges[i]->src->index), int(edges[i]->dest->index));
  std::fputs("}\n", stream);
}
