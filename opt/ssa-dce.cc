// Aggressive dead-code elimination on SSA form.
//
// Every insn starts out unnecessary.  The insns that are necessary in
// themselves (stores to memory, calls, asm, volatile references, insns
// touching hard registers that SSA leaves alone, jumps that must stay) are
// marked, then everything they depend on: the definitions of the
// registers they use, found through ssa_definition, and the conditional
// jumps that decide whether they run, found through control dependence on
// the post-dominator tree.  What is still unnecessary at the end is
// deleted; an unnecessary conditional jump becomes a jump to its block's
// immediate post-dominator, or goes when that is the exit block.
//
// Endless loops (blocks that cannot reach the exit) get fake edges to the
// exit block for the post-dominators, and keep their jumps.  A loop that
// has a way out but computes nothing goes with its exit test only when it
// is known to end: it has one way back to its head, its counter steps by
// one each time round and its test, passed every time round, leaves once
// the counter meets an invariant bound.  Every other loop keeps the jump
// that closes it (and with it the jumps that jump depends on): deleting
// the exit test of a loop that never ends would make it end.
//
// Before the pass: the function is in SSA form with its flow graph.  It
// leaves the function in SSA form, the flow graph following the rewritten
// jumps without fake edges, and every block without successors ending in
// a barrier.

#include "opt/ssa-dce.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/diagnostic.h"
#include "opt/ssa.h"
#include "rtl/cfg.h"
#include "rtl/cfganal.h"
#include "rtl/cfgrtl.h"
#include "rtl/dominance.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"

namespace {

// The state of one run.  The unnecessary mark lives in a table by insn uid
// rather than in a flag bit of the insns: the bit that would serve is the
// "preserved" bit of code labels, which must survive the pass.
struct dce_state {
  int uid_limit = 0;
  std::vector<unsigned char> unnecessary;  // by uid
  std::vector<rtx> worklist;               // insns made necessary, not yet processed
  std::vector<int> pdom;                   // immediate post-dominator by block, -2 the exit
  // The post-dominator tree, its root the exit block (node number
  // basic_block_count): each node's depth and its interval in a preorder
  // numbering (tin, and tout the last number inside its subtree).
  std::vector<int> depth, tin, tout;
  // Control dependence.  Edge e decides the blocks on the post-dominator
  // path from its destination up to, not including, its stop: those above
  // its destination whose depth exceeds the stop's.  The edges are sorted
  // by their destination's preorder number (edge_key); a tree of minima
  // over their stop depths (stop_min, leaves from stop_leaves) finds the
  // edges deciding a block, each once: a found edge's leaf is cleared.
  std::vector<int> edge_order, edge_key;
  std::vector<int> stop_min;
  int stop_leaves = 0;
  // Whether the jumps a block is control dependent on were made necessary.
  std::vector<unsigned char> block_done;
  edge_index *edges = nullptr;
  // Every insn that sets each register, as found in the chain: by
  // register number, the range [def_start[r], def_start[r + 1]) of defs.
  std::vector<int> def_start;
  std::vector<rtx> defs;
};

dce_state *state = nullptr;

bool unnecessary_p(rtx insn) {
  int uid = insn_uid(insn);
  return uid < state->uid_limit && state->unnecessary[size_t(uid)];
}

// Clears the mark of insn and queues it; false when it was clear already.
bool make_necessary(rtx insn) {
  if (!unnecessary_p(insn)) return false;
  state->unnecessary[size_t(insn_uid(insn))] = 0;
  state->worklist.push_back(insn);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------
// Post-dominators and control dependence.  pdom holds, by block index,
// the immediate post-dominator, -2 for the exit block.  A block is control
// dependent on an edge when it lies on the post-dominator path from the
// edge's destination up to, not including, the post-dominator of the
// edge's source; rather than listing the edges of every block (a relation
// that grows with the square of a chain of cases falling into each
// other), the edges are found from the tree when a block becomes needed.

cfg_block *find_pdom(int *pdom, cfg_block *block) {
  if (!block || block->index == RELEASED_BLOCK_INDEX) report_internal_abort("ssa-dce.c", 110, "find_pdom");
  if (block == entry_block) return basic_block_at(0);
  if (block == exit_block) return exit_block;
  int p = pdom[int(block->index)];
  return p == EXIT_BLOCK_INDEX ? exit_block : basic_block_at(p);
}

namespace {

constexpr int no_stop = 1 << 30;

// The post-dominator tree's depths and preorder intervals.  Before: pdom
// is final.
void number_pdom_tree() {
  int n = basic_block_count;
  std::vector<int> first_child(size_t(n) + 2, 0), children(size_t(n), 0);
  auto parent = [&](int b) { return state->pdom[size_t(b)] == EXIT_BLOCK_INDEX ? n : state->pdom[size_t(b)]; };
  for (int b = 0; b < n; b++) first_child[size_t(parent(b)) + 1]++;
  for (int i = 1; i < n + 2; i++) first_child[size_t(i)] += first_child[size_t(i) - 1];
  std::vector<int> fill(first_child.begin(), first_child.end() - 1);
  for (int b = 0; b < n; b++) children[size_t(fill[size_t(parent(b))]++)] = b;
  state->depth.assign(size_t(n) + 1, 0);
  state->tin.assign(size_t(n) + 1, 0);
  state->tout.assign(size_t(n) + 1, 0);
  int clock = 0;
  std::vector<std::pair<int, int>> stack;  // node, next child position
  state->tin[size_t(n)] = clock++;
  stack.push_back({n, first_child[size_t(n)]});
  while (!stack.empty()) {
    auto &[node, next] = stack.back();
    if (next == first_child[size_t(node) + 1]) {
      state->tout[size_t(node)] = clock - 1;
      stack.pop_back();
      continue;
    }
    int child = children[size_t(next++)];
    state->depth[size_t(child)] = state->depth[size_t(node)] + 1;
    state->tin[size_t(child)] = clock++;
    stack.push_back({child, first_child[size_t(child)]});
  }
}

// Whether tree node a is b or above it.
bool pdom_ancestor_p(int a, int b) {
  return state->tin[size_t(a)] <= state->tin[size_t(b)] && state->tout[size_t(b)] <= state->tout[size_t(a)];
}

int pdom_node(cfg_block *b) { return b == exit_block ? basic_block_count : int(b->index); }

// Collects the leaves of [lo, hi) below node (covering [left, right))
// whose stop depth is under limit, clearing them.
void collect_deciding_edges(int node, int left, int right, int lo, int hi, int limit, std::vector<int> &found) {
  if (right <= lo || hi <= left || state->stop_min[size_t(node)] >= limit) return;
  if (right - left == 1) {
    found.push_back(left);
    state->stop_min[size_t(node)] = no_stop;
    return;
  }
  int mid = left + (right - left) / 2;
  collect_deciding_edges(2 * node, left, mid, lo, hi, limit, found);
  collect_deciding_edges(2 * node + 1, mid, right, lo, hi, limit, found);
  state->stop_min[size_t(node)] = std::min(state->stop_min[size_t(2 * node)], state->stop_min[size_t(2 * node + 1)]);
}

}  // namespace

// The stop depth of edge e: the walk from its destination up the
// post-dominators ends at block 0 when the source is the entry block,
// else at the source's post-dominator, and in any case at the exit
// block.  An edge into the exit block decides nothing (no_stop).
int find_control_dependence(edge_index *edges, int e, int *pdom) {
  cfg_edge *edge = edges->edges[e];
  if (edge->src == exit_block) report_internal_abort("ssa-dce.c", 140, "find_control_dependence");
  if (edge->dest == exit_block) return no_stop;
  cfg_block *end = edge->src == entry_block ? basic_block_at(0) : find_pdom(pdom, edge->src);
  int stop = pdom_node(end), dest = pdom_node(edge->dest);
  return pdom_ancestor_p(stop, dest) ? state->depth[size_t(stop)] : 0;
}

namespace {

// Orders the edges by destination and fills the tree of stop depths.
void build_control_dependence() {
  int n = basic_block_count;
  int count = state->edges->num_edges;
  std::vector<int> stop(static_cast<size_t>(count)), start(static_cast<size_t>(n) + 3, 0);
  for (int e = 0; e < count; e++) {
    stop[size_t(e)] = find_control_dependence(state->edges, e, state->pdom.data());
    if (stop[size_t(e)] != no_stop) start[size_t(state->tin[size_t(pdom_node(state->edges->edges[e]->dest))]) + 1]++;
  }
  for (int i = 1; i < n + 3; i++) start[size_t(i)] += start[size_t(i) - 1];
  int used = start[size_t(n) + 2];
  state->edge_order.assign(size_t(used), 0);
  state->edge_key.assign(size_t(used), 0);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int e = 0; e < count; e++) {
    if (stop[size_t(e)] == no_stop) continue;
    int key = state->tin[size_t(pdom_node(state->edges->edges[e]->dest))];
    int at = fill[size_t(key)]++;
    state->edge_order[size_t(at)] = e;
    state->edge_key[size_t(at)] = key;
  }
  int leaves = 1;
  while (leaves < used) leaves *= 2;
  state->stop_leaves = leaves;
  state->stop_min.assign(size_t(2 * leaves), no_stop);
  for (int i = 0; i < used; i++) state->stop_min[size_t(leaves + i)] = stop[size_t(state->edge_order[size_t(i)])];
  for (int i = leaves - 1; i >= 1; i--)
    state->stop_min[size_t(i)] = std::min(state->stop_min[size_t(2 * i)], state->stop_min[size_t(2 * i + 1)]);
}

// Makes necessary the last insn of the source of every edge on which block
// depends, when it is a jump.  Each block is processed once and each edge
// found once, so that the propagation takes O((blocks + edges) log edges)
// whatever the size of the control-dependence relation.
void make_controlling_jumps_necessary(cfg_block *block) {
  if (!block || block == entry_block || block == exit_block) return;
  int b = int(block->index);
  if (state->block_done[size_t(b)]) return;
  state->block_done[size_t(b)] = 1;
  // The edges whose destination lies in the block's subtree and whose
  // stop lies above the block.
  auto lo = std::lower_bound(state->edge_key.begin(), state->edge_key.end(), state->tin[size_t(b)]);
  auto hi = std::upper_bound(state->edge_key.begin(), state->edge_key.end(), state->tout[size_t(b)]);
  std::vector<int> found;
  collect_deciding_edges(1, 0, state->stop_leaves, int(lo - state->edge_key.begin()),
                         int(hi - state->edge_key.begin()), state->depth[size_t(b)], found);
  for (int leaf : found) {
    rtx last = state->edges->edges[state->edge_order[size_t(leaf)]]->src->end;
    if (last && code_of(last) == JUMP_INSN) make_necessary(last);
  }
}

// ---------------------------------------------------------------------
// Insns necessary in themselves.

// A conditional jump that the deletion can rewrite: a plain set of pc
// from an if_then_else, ending its block.  Anything more (a parallel with
// other sets, a jump in the middle of a block) is kept.
bool removable_conditional_jump_p(rtx insn) {
  if (code_of(insn) != JUMP_INSN) return false;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != SET || code_of(set_dest(pattern)) != PC || code_of(set_src(pattern)) != IF_THEN_ELSE)
    return false;
  if (!is_conditional_jump(insn)) return false;
  cfg_block *block = block_for_insn(insn);
  return block && block->end == insn;
}

// A jump that reads nothing: a jump to a label or a return.  Left alone
// when unnecessary, it needs no definition kept for it.
bool jump_without_operands_p(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == RETURN) return true;
  return code_of(pattern) == SET && code_of(set_dest(pattern)) == PC && code_of(set_src(pattern)) == LABEL_REF;
}

rtx strip_partial_store(rtx dest) {
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SIGN_EXTRACT)
    dest = rtx_op(dest, 0);
  return dest;
}

// Walker of find_inherently_necessary over a pattern: 1 when what it sees
// makes the insn necessary.  A store to memory, to an unspec or through
// a side effect; asm, volatile references, prefetches, traps and uses;
// any hard register that is not converted, except where it is clobbered
// (an insn that only destroys a register may go).
int inherently_necessary_1(rtx *location, void *) {
  rtx x = *location;
  if (!x) return 0;
  switch (code_of(x)) {
    case SET: {
      rtx dest = strip_partial_store(set_dest(x));
      rtx_code code = code_of(dest);
      if (code == MEM || code == UNSPEC || code == UNSPEC_VOLATILE) return 1;
      return 0;
    }
    case CLOBBER: {
      rtx dest = strip_partial_store(rtx_op(x, 0));
      if (code_of(dest) == MEM) return 1;
      return -1;
    }
    case REG:
      return ssa_converted_regno_p(reg_number(x)) ? -1 : 1;
    case MEM:
      return volatile_flag(x) ? 1 : 0;
    case ASM_INPUT:
    case ASM_OPERANDS:
    case UNSPEC_VOLATILE:
    case PREFETCH:
    case TRAP_IF:
    case CALL:
    case USE:
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
    case PRE_MODIFY:
    case POST_MODIFY:
      return 1;
    default:
      return 0;
  }
}

bool pattern_inherently_necessary_p(rtx pattern) {
  rtx p = pattern;
  return walk_rtx_subexprs(&p, inherently_necessary_1, nullptr) != 0;
}

// Whether insn carries a note that ties it to other insns or to the
// exception tables: the ends of a libcall block (deleting one leaves the
// other pointing at a deleted insn) and insns that may throw.
bool tied_by_notes_p(rtx insn) {
  return lookup_reg_note(insn, REG_LIBCALL, nullptr) || lookup_reg_note(insn, REG_RETVAL, nullptr) ||
         lookup_reg_note(insn, REG_EH_REGION, nullptr);
}

}  // namespace

// Whether insn must stay whatever its results feed.
int find_inherently_necessary(rtx insn) {
  if (!insn) return 0;
  switch (code_of(insn)) {
    case CODE_LABEL:
    case NOTE:
      return 0;
    case CALL_INSN:
    case BARRIER:
      return 1;
    case INSN:
      if (code_of(insn_pattern(insn)) == ASM_INPUT || count_asm_operands(insn_pattern(insn)) >= 0) return 1;
      return pattern_inherently_necessary_p(insn_pattern(insn)) || tied_by_notes_p(insn);
    case JUMP_INSN: {
      rtx pattern = insn_pattern(insn);
      if (code_of(pattern) == ADDR_VEC || code_of(pattern) == ADDR_DIFF_VEC || computed_jump_p(insn)) return 1;
      // Jumps other than plain conditional ones are never deleted, so
      // whatever they read must stay.
      if (removable_conditional_jump_p(insn)) return pattern_inherently_necessary_p(pattern) || tied_by_notes_p(insn);
      return !jump_without_operands_p(insn);
    }
    default:
      report_internal_abort("ssa-dce.c", 220, "find_inherently_necessary");
  }
}

namespace {

// ---------------------------------------------------------------------
// The loops.  Before: the flow graph without fake edges.  After: the
// back edges of a depth-first walk from the entry block are listed, each
// as its source and its destination.  Every cycle holds a back edge, so
// keeping the jump that ends each such source, and the jumps that block
// depends on, keeps the control of every loop that is not known to end.

std::vector<std::pair<cfg_block *, cfg_block *>> find_back_edges() {
  int n = basic_block_count;
  // 0 unvisited, 1 on the walk's stack, 2 finished.  A block stays on the
  // stack until every edge it leads to has been walked.
  std::vector<unsigned char> colour(size_t(n), 0);
  struct frame {
    cfg_block *block;
    cfg_edge *next;
  };
  std::vector<frame> stack;
  std::vector<std::pair<cfg_block *, cfg_block *>> back_edges;
  for (cfg_edge *root = entry_block->succ; root; root = root->succ_next) {
    if (root->dest == exit_block || colour[size_t(int(root->dest->index))]) continue;
    colour[size_t(int(root->dest->index))] = 1;
    stack.push_back({root->dest, root->dest->succ});
    while (!stack.empty()) {
      frame &top = stack.back();
      cfg_edge *e = top.next;
      if (!e) {
        colour[size_t(int(top.block->index))] = 2;
        stack.pop_back();
        continue;
      }
      top.next = e->succ_next;
      if (e->dest == exit_block) continue;
      unsigned char &c = colour[size_t(int(e->dest->index))];
      if (c == 1) {
        back_edges.push_back({e->src, e->dest});
      } else if (c == 0) {
        c = 1;
        stack.push_back({e->dest, e->dest->succ});
      }
    }
  }
  return back_edges;
}

// What the tests of the loops share over one run.  The blocks of the loop
// under test are marked with a stamp of its own, where a vector of a byte
// per block made for each loop made a function of many loops quadratic;
// and the dominator tree (the forest of the immediate dominators) is
// numbered in preorder, so that a dominance test need not walk the chain
// of immediate dominators.  A block that no root reaches (the chain would
// be a cycle) is left unnumbered and is tested by the walk.
struct loop_scratch {
  const std::vector<int> *idom = nullptr;
  std::vector<int> mark;
  int stamp = 0;
  std::vector<unsigned> first, last;
};

// Whether block a dominates block b, by the immediate dominators (-1 for
// a block whose immediate dominator is the entry block or unknown).
bool dominates_p(const loop_scratch &scratch, int a, int b) {
  unsigned fa = scratch.first[size_t(a)], fb = scratch.first[size_t(b)];
  if (fa != unnumbered_node && fb != unnumbered_node) return fa <= fb && fb <= scratch.last[size_t(a)];
  const std::vector<int> &idom = *scratch.idom;
  for (int steps = 0; b >= 0 && steps <= int(idom.size()); steps++) {
    if (a == b) return true;
    b = idom[size_t(b)];
  }
  return false;
}

// The insn that sets register x (a converted register), or null.
rtx definition_of_reg(rtx x) {
  if (!x || code_of(x) != REG || !ssa_converted_regno_p(reg_number(x))) return nullptr;
  return ssa_definition_of(reg_number(x));
}

// Whether x is register r (same number and mode).
bool same_reg_p(rtx x, rtx r) {
  return x && r && code_of(x) == REG && code_of(r) == REG && reg_number(x) == reg_number(r) && mode_of(x) == mode_of(r);
}

// The block of the definition of register x, or null when it has none.
cfg_block *definition_block(rtx x) {
  rtx d = definition_of_reg(x);
  return d ? block_for_insn(d) : nullptr;
}

// The loop closed by the back edge from latch to header is known to end:
// the header dominates the latch and no other block it dominates leads
// into it; a phi at the header takes, from the latch, a value v
// set by (plus p 1) or (plus p -1) from the phi's own register p; and a
// conditional jump in a block that dominates the latch compares p or v
// with a constant or a register set outside the loop, staying in the loop
// only while the counter has not met the bound (NE, or LT and LTU going
// up, GT and GTU going down).  Stepping by one, the counter takes every
// value of its mode, so the test leaves at the latest when it meets the
// bound.  scratch: the immediate dominators and the marks.
bool loop_known_to_end_p(cfg_block *latch, cfg_block *header, loop_scratch *scratch) {
  const std::vector<int> &idom = *scratch->idom;
  int h = int(header->index);
  if (!dominates_p(*scratch, h, int(latch->index))) return false;
  // The loop's blocks: those that reach the latch without passing the
  // header, and the header.
  int stamp = ++scratch->stamp;
  std::vector<int> &in_loop = scratch->mark;
  std::vector<cfg_block *> stack{latch};
  in_loop[size_t(h)] = stamp;
  in_loop[size_t(int(latch->index))] = stamp;
  while (!stack.empty()) {
    cfg_block *b = stack.back();
    stack.pop_back();
    if (b == header) continue;
    for (cfg_edge *e = b->pred; e; e = e->pred_next) {
      if (e->src == entry_block || e->src->index < 0) return false;
      int &mark = in_loop[size_t(int(e->src->index))];
      if (mark != stamp) {
        mark = stamp;
        stack.push_back(e->src);
      }
    }
  }
  // No other back edge into the header: each way round, through each
  // latch, would step the counter on its own.
  for (cfg_edge *e = header->pred; e; e = e->pred_next)
    if (e->src != latch && e->src != entry_block && e->src->index >= 0 &&
        (in_loop[size_t(int(e->src->index))] == stamp || dominates_p(*scratch, h, int(e->src->index))))
      return false;
  auto inside = [&](cfg_block *b) {
    return b && b != entry_block && b != exit_block && b->index >= 0 && in_loop[size_t(int(b->index))] == stamp;
  };

  // Looks for an exit test on the counter p (phi at the header) stepping
  // by step to v, in each block of the loop that dominates the latch.
  auto ends_by_test = [&](rtx p, rtx v, int step) {
    for (int x = int(latch->index); x >= 0; x = x == h ? -1 : idom[size_t(x)]) {
      cfg_block *b = basic_block_at(x);
      rtx jump = b->end;
      if (!inside(b) || !removable_conditional_jump_p(jump)) continue;
      cfg_edge *stay = nullptr, *leave = nullptr;
      int ways = 0;
      bool complex = false;
      for (cfg_edge *e = b->succ; e; e = e->succ_next) {
        complex |= (e->flags & EDGE_COMPLEX) != 0;
        ways++;
        (inside(e->dest) ? stay : leave) = e;
      }
      if (complex || ways != 2 || !stay || !leave) continue;
      rtx src = set_src(insn_pattern(jump));
      rtx cond = rtx_op(src, 0);
      if (rtx_class_of(cond) != '<') continue;
      rtx a = rtx_op(cond, 0), c = rtx_op(cond, 1);
      rtx_code code = code_of(cond);
      // A condition on the flags set by a comparison.
      if (code_of(a) == REG && mode_class_of(mode_of(a)) == MODE_CC) {
        rtx d = definition_of_reg(a);
        rtx s = d && code_of(d) == INSN ? insn_single_set(d) : nullptr;
        if (c != const_int_0 || !s || code_of(set_src(s)) != COMPARE) continue;
        a = rtx_op(set_src(s), 0);
        c = rtx_op(set_src(s), 1);
      }
      // The way taken when the condition holds.
      bool to_label = code_of(rtx_op(src, 1)) == LABEL_REF && rtx_op(src, 2) == pc_expr;
      bool to_next = rtx_op(src, 1) == pc_expr && code_of(rtx_op(src, 2)) == LABEL_REF;
      if (!to_label && !to_next) continue;
      bool stay_by_label = !(stay->flags & EDGE_FALLTHRU);
      if (stay_by_label != to_label) code = reverse_condition(code);
      // The counter on the left.
      if (same_reg_p(c, p) || same_reg_p(c, v)) {
        std::swap(a, c);
        code = swap_condition(code);
      }
      if (!same_reg_p(a, p) && !same_reg_p(a, v)) continue;
      bool invariant = code_of(c) == CONST_INT ||
                       (code_of(c) == REG && ssa_converted_regno_p(reg_number(c)) && mode_of(c) == mode_of(p) &&
                        definition_of_reg(c) && !inside(definition_block(c)));
      if (!invariant) continue;
      if (code == NE || (step > 0 && (code == LT || code == LTU)) || (step < 0 && (code == GT || code == GTU)))
        return true;
    }
    return false;
  };

  // Each phi at the header is a candidate counter.
  for (rtx insn = first_insn_after_basic_block_note(header); insn; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      if (!phi_node_p(insn)) break;
      rtx p = set_dest(insn_pattern(insn));
      rtvec pairs = rtx_vec(set_src(insn_pattern(insn)), 0);
      rtx v = nullptr;
      for (int i = 0; i + 1 < rtvec_len(pairs); i += 2)
        if (int_value(rtvec_elt(pairs, i + 1)) == int(latch->index)) v = rtvec_elt(pairs, i);
      rtx d = definition_of_reg(v);
      rtx s = d && code_of(d) == INSN ? insn_single_set(d) : nullptr;
      if (mode_class_of(mode_of(p)) == MODE_INT && s && same_reg_p(set_dest(s), v) && code_of(set_src(s)) == PLUS &&
          same_reg_p(rtx_op(set_src(s), 0), p) && code_of(rtx_op(set_src(s), 1)) == CONST_INT) {
        int step = int_value(rtx_op(set_src(s), 1));
        if ((step == 1 || step == -1) && ends_by_test(p, v, step)) return true;
      }
    }
    if (insn == header->end) break;
  }
  return false;
}

// Before: the control-dependence tree is built.  Keeps the closing jump
// of every loop that is not known to end.
void keep_loops(const std::vector<std::pair<cfg_block *, cfg_block *>> &back_edges, const std::vector<int> &idom) {
  loop_scratch scratch;
  scratch.idom = &idom;
  scratch.mark.assign(idom.size(), 0);
  number_forest(idom, scratch.first, scratch.last);
  for (auto [b, header] : back_edges) {
    if (loop_known_to_end_p(b, header, &scratch)) continue;
    if (b->end && code_of(b->end) == JUMP_INSN) make_necessary(b->end);
    else make_controlling_jumps_necessary(b);
  }
}

// ---------------------------------------------------------------------
// Propagation.  Before: the inherently necessary insns are on the
// worklist.  After: every insn that a necessary insn depends on through a
// register or through control is necessary, and the worklist is empty.

int mark_definition(rtx *location, void *) {
  rtx x = *location;
  if (!x) return 0;
  // A clobber reads nothing: it keeps at most the definition of the name
  // it took, not every definition renamed from a hard register.
  if (code_of(x) == CLOBBER) {
    rtx reg = rtx_op(x, 0);
    if (code_of(reg) != REG) return 0;
    if (ssa_converted_regno_p(reg_number(reg)))
      if (rtx def = ssa_definition_of(reg_number(reg))) make_necessary(def);
    return -1;
  }
  if (code_of(x) != REG) return 0;
  int regno = reg_number(x);
  if (!ssa_converted_regno_p(regno)) return -1;
  if (rtx def = ssa_definition_of(regno)) make_necessary(def);
  if (size_t(regno) + 1 < state->def_start.size())
    for (int i = state->def_start[size_t(regno)]; i < state->def_start[size_t(regno) + 1]; i++)
      make_necessary(state->defs[size_t(i)]);
  return -1;
}

// The insns that set each register, found by walking every pattern for
// SETs (inside PARALLELs and SEQUENCEs too; a CLOBBER makes no value).
// ssa_definition names one definition per register; this map names them
// all, so that a register the conversion left with several definitions,
// or none recorded, still keeps what sets it.  A hard register also names
// the definitions of the registers renamed from it.
struct register_def {
  int regno;
  rtx insn;
};

int collect_set_1(rtx *location, void *data) {
  rtx x = *location;
  if (!x || code_of(x) != SET) return 0;
  rtx dest = strip_partial_store(set_dest(x));
  if (code_of(dest) == REG) {
    auto *found = static_cast<std::pair<rtx, std::vector<register_def> *> *>(data);
    int regno = reg_number(dest);
    found->second->push_back({regno, found->first});
    // A register renamed from a hard register (the flags, the argument
    // pointer) may still be read under the hard register's own number, in
    // another mode: such a read keeps every definition renamed from it.
    int original = hard_regno_p(regno) ? regno : ssa_original_regno(regno);
    if (original != regno && hard_regno_p(original)) found->second->push_back({original, found->first});
  }
  return 0;
}

void collect_register_defs() {
  std::vector<register_def> found;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    std::pair<rtx, std::vector<register_def> *> data{insn, &found};
    walk_rtx_subexprs(&insn_pattern(insn), collect_set_1, &data);
  }
  int limit = 0;
  for (const register_def &d : found)
    if (d.regno + 1 > limit) limit = d.regno + 1;
  state->def_start.assign(size_t(limit) + 1, 0);
  for (const register_def &d : found) state->def_start[size_t(d.regno) + 1]++;
  for (size_t i = 1; i < state->def_start.size(); i++) state->def_start[i] += state->def_start[i - 1];
  state->defs.assign(found.size(), nullptr);
  std::vector<int> fill(state->def_start.begin(), state->def_start.end() - 1);
  for (const register_def &d : found) state->defs[size_t(fill[size_t(d.regno)]++)] = d.insn;
}

void mark_definitions_used_by(rtx insn) {
  walk_rtx_subexprs(&insn_pattern(insn), mark_definition, nullptr);
  walk_rtx_subexprs(&insn_reg_notes(insn), mark_definition, nullptr);
  if (code_of(insn) == CALL_INSN) walk_rtx_subexprs(&call_usage(insn), mark_definition, nullptr);
}

void propagate() {
  while (!state->worklist.empty()) {
    rtx insn = state->worklist.back();
    state->worklist.pop_back();
    if (!insn_p(insn)) continue;
    rtx_code pattern_code = code_of(insn_pattern(insn));
    if (code_of(insn) == JUMP_INSN && (pattern_code == ADDR_VEC || pattern_code == ADDR_DIFF_VEC)) continue;
    make_controlling_jumps_necessary(block_for_insn(insn));
    mark_definitions_used_by(insn);
    if (phi_node_p(insn)) {
      // The value a phi selects depends on the way control came in: the
      // jumps that decide whether each predecessor runs are needed.
      rtvec pairs = rtx_vec(set_src(insn_pattern(insn)), 0);
      for (int i = 1; i < rtvec_len(pairs); i += 2) {
        int index = int_value(rtvec_elt(pairs, i));
        if (index >= 0 && index < basic_block_count) make_controlling_jumps_necessary(basic_block_at(index));
      }
    }
  }
}

// ---------------------------------------------------------------------
// Deletion.  Before: the marks are final.  After: every unnecessary real
// insn is gone except jumps that stay (see below); the flow graph follows
// the rewritten jumps and the phis of the abandoned successors have lost
// their pairs for the rewritten blocks.

// While in SSA form an insn's pattern may be a SEQUENCE of sets (the
// copies made before a partial store, then the store).  The emitter takes
// a SEQUENCE pattern for a delay-slot sequence of insns and, when an insn
// beside it is linked in or out, relinks the first and last elements as
// insns, which would overwrite operands of those sets.  Every change of
// the chain here goes through this guard: it hides the SEQUENCE patterns
// of the insns around the change (a pattern of another code meanwhile)
// and puts them back.
class sequence_guard {
 public:
  sequence_guard(rtx a, rtx b) {
    hide(0, a);
    hide(1, b);
  }
  ~sequence_guard() {
    for (int i = 0; i < 2; i++)
      if (insns_[i]) insn_pattern(insns_[i]) = patterns_[i];
  }
  sequence_guard(const sequence_guard &) = delete;
  sequence_guard &operator=(const sequence_guard &) = delete;

 private:
  void hide(int i, rtx insn) {
    insns_[i] = nullptr;
    if (!insn || code_of(insn) != INSN || code_of(insn_pattern(insn)) != SEQUENCE) return;
    insns_[i] = insn;
    patterns_[i] = insn_pattern(insn);
    insn_pattern(insn) = pc_expr;
  }
  rtx insns_[2];
  rtx patterns_[2] = {nullptr, nullptr};
};

rtx guarded_barrier_after(rtx insn) {
  sequence_guard guard(insn, insn_next(insn));
  return emit_barrier_after(insn);
}

void drop_phi_pairs(cfg_block *block, cfg_block *pred) {
  if (block == exit_block) return;
  rtx first = first_insn_after_basic_block_note(block);
  if (!first || insn_prev(first) == block->end) return;  // an empty block
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      if (!phi_node_p(insn)) break;
      phi_drop_alternative(insn_pattern(insn), pred);
    }
    if (insn == block->end) break;
  }
}

void release_old_target(rtx jump) {
  rtx label = jump_label(jump);
  if (label && code_of(label) == CODE_LABEL) label_uses(label)--;
  jump_label(jump) = nullptr;
}

// The block's post-dominator is the exit: the jump goes and the block falls
// through to its fall-through successor.
void remove_conditional_jump(rtx jump, cfg_block *block) {
  for (cfg_edge *e = block->succ; e;) {
    cfg_edge *next = e->succ_next;
    if (!(e->flags & (EDGE_FALLTHRU | EDGE_COMPLEX))) {
      drop_phi_pairs(e->dest, block);
      remove_edge(e);
    }
    e = next;
  }
  release_old_target(jump);
  turn_into_deleted_note(jump);
}

// The jump becomes a jump to the block's post-dominator target.  An edge
// that already led there is kept with the phi pairs it carries (control
// still comes from this block); the others go with their pairs.
void redirect_conditional_jump(rtx jump, cfg_block *block, cfg_block *target) {
  cfg_edge *kept = nullptr;
  for (cfg_edge *e = block->succ; e;) {
    cfg_edge *next = e->succ_next;
    if (!(e->flags & EDGE_COMPLEX)) {
      if (e->dest == target) {
        kept = e;
        e->flags &= ~EDGE_FALLTHRU;
      } else {
        drop_phi_pairs(e->dest, block);
        remove_edge(e);
      }
    }
    e = next;
  }
  if (kept) {
    kept->probability = REG_BR_PROB_BASE;
    kept->count = block->count;
  } else {
    kept = make_cfg_edge(block, target, 0);
    kept->probability = REG_BR_PROB_BASE;
    kept->count = block->count;
  }
  bool had_label = code_of(target->head) == CODE_LABEL;
  rtx label;
  {
    sequence_guard guard(insn_prev(target->head), target->head);
    label = get_block_label(target);
  }
  if (!had_label) set_insn_block(label, target);
  release_old_target(jump);
  set_src(insn_pattern(jump)) = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
  jump_label(jump) = label;
  insn_icode(jump) = -1;
  label_uses(label)++;
  if (rtx note = lookup_reg_note(jump, REG_BR_PROB, nullptr)) remove_note(jump, note);
  guarded_barrier_after(jump);
}

void delete_insn_bb(rtx insn) {
  if (!insn) report_internal_abort("ssa-dce.c", 400, "delete_insn_bb");
  if (!insn_p(insn)) return;
  sequence_guard guard(insn_prev(insn), insn_next(insn));
  delete_insn(insn);
}

void delete_unnecessary_insns() {
  for (rtx insn = chain_first_insn(); insn;) {
    rtx next = insn_next(insn);
    if (insn_p(insn) && unnecessary_p(insn)) {
      if (code_of(insn) == JUMP_INSN) {
        // Only plain conditional jumps are rewritten; every other jump
        // stays, and what it reads was kept for it.
        if (removable_conditional_jump_p(insn)) {
          cfg_block *block = block_for_insn(insn);
          cfg_block *target = find_pdom(state->pdom.data(), block);
          if (target == exit_block) remove_conditional_jump(insn, block);
          else redirect_conditional_jump(insn, block, target);
        }
      } else {
        delete_insn_bb(insn);
      }
    }
    insn = next;
  }
}

}  // namespace

// ---------------------------------------------------------------------
// The pass.  Before: the function is in SSA form with its flow graph.
// After: the flow graph matches the insns again, with no fake edge, and
// every block without successors ends in a barrier.
void ssa_eliminate_dead_code() {
  if (basic_block_count == 0) return;
  dce_state s;
  state = &s;
  s.uid_limit = insn_uid_limit();
  s.unnecessary.assign(size_t(s.uid_limit), 0);
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (insn_uid(insn) < s.uid_limit) s.unnecessary[size_t(insn_uid(insn))] = 1;
  s.worklist.reserve(64);
  s.block_done.assign(size_t(basic_block_count), 0);

  // The loops are found before the fake edges exist (those lead to the
  // exit and close no cycle).
  std::vector<std::pair<cfg_block *, cfg_block *>> back_edges = find_back_edges();
  std::vector<int> idom(size_t(basic_block_count), -1);
  compute_dominators(idom.data(), nullptr, 0);
  connect_endless_loops_to_exit();
  build_insn_block_map(s.uid_limit);

  s.pdom.assign(size_t(basic_block_count), RELEASED_BLOCK_INDEX);
  compute_dominators(s.pdom.data(), nullptr, 1);
  for (int &p : s.pdom)
    if (p == RELEASED_BLOCK_INDEX) p = EXIT_BLOCK_INDEX;

  number_pdom_tree();
  s.edges = build_edge_index();
  build_control_dependence();

  collect_register_defs();
  keep_loops(back_edges, idom);
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (find_inherently_necessary(insn)) make_necessary(insn);
  propagate();

  delete_unnecessary_insns();

  remove_all_fake_edges();
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    if (b->succ) continue;
    rtx after = insn_next(b->end);
    while (after && code_of(after) == NOTE) after = insn_next(after);
    if (!after || code_of(after) != BARRIER) guarded_barrier_after(b->end);
  }

  if (!s.worklist.empty()) report_internal_abort("ssa-dce.c", 480, "ssa_eliminate_dead_code");
  release_edge_index(s.edges);
  state = nullptr;
}
