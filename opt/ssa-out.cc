// Conversion out of SSA form.
//
// The SSA registers are grouped into classes that can share one register
// (a partition over register numbers); every register is renamed to its
// class's representative, the phi nodes become copies on the incoming
// edges and are deleted, and the function leaves SSA form.  Registers
// renamed from the hard registers 16 and 17 return to them.
//
// What keeps the result sound:
//  - Two classes join only when the conflict graph, built from register
//    life with death notes, shows no conflict between them, or when an
//    abnormal edge that can take no copy forces a phi destination and its
//    value together.  Those two are names of one original register (the
//    SSA passes substitute constants, never registers), whose lifetimes
//    never overlap.
//  - The conflict graph records a conflict when a register is born while
//    another is live.  It so misses the registers born together in one
//    insn (a PARALLEL of several stores) and a phi destination that is
//    never used, against the phis after it in the block: the first are
//    added here, and an unused phi destination is never coalesced.  A
//    register takes part only when it was marked for the graph.
//    The copies of an edge out of a block of one successor go before
//    its jump, so the registers the jump reads conflict with the phi
//    destinations they write.
//  - The copies before partial stores that the conversion into SSA form
//    wraps in SEQUENCE patterns become insns of their own before life
//    analysis, which sees no store inside a SEQUENCE.
//  - The copies on an edge implement the phis as one parallel
//    assignment: every value is read before its register is written.

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "expand/expr.h"
#include "opt/ssa.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/conflict.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "support/partition.h"

namespace {

// ---------------------------------------------------------------------
// Phi nodes and their alternatives.  Phi nodes stand at the start of
// their blocks, after the label and the basic-block note; nothing here
// changes the insns.

bool ussa_phi_pattern_p(rtx pattern) {
  return pattern && code_of(pattern) == SET && set_src(pattern) && code_of(set_src(pattern)) == PHI_RTX;
}

bool ussa_phi_insn_p(rtx insn) { return code_of(insn) == INSN && ussa_phi_pattern_p(insn_pattern(insn)); }

// The phi insns at the start of block, in order: the real insns from its
// head up to the first that is no phi.
std::vector<rtx> ussa_block_phis(cfg_block *block) {
  std::vector<rtx> phis;
  for (rtx insn = block->head; insn; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      if (!ussa_phi_insn_p(insn)) break;
      phis.push_back(insn);
    }
    if (insn == block->end) break;
  }
  return phis;
}

// The slot of the value of the phi SET's alternative for block number
// index (the first pair that names it), or null.
rtx *ussa_phi_alternative(rtx set, int index) {
  rtx phi = set_src(set);
  int n = rtx_vec_len(phi, 0);
  for (int i = 0; i + 1 < n; i += 2)
    if (int_value(rtx_vec_elt(phi, 0, i + 1)) == index) return &rtx_vec_elt(phi, 0, i);
  return nullptr;
}

bool ussa_converted_reg_p(rtx x) { return x && code_of(x) == REG && ssa_converted_regno_p(reg_number(x)); }

// One alternative of one phi: the phi insn and the index of its value in
// the phi's vector.
struct ussa_alternative {
  int dest_block;
  int src_block;
  int order;  // position in the destination block's walk, phi by phi
  rtx insn;
  int value_index;
};

// Every phi alternative of the function, sorted by (destination block,
// source block) and, within one pair of blocks, in the order of the phis.
// A phi contributes one alternative per source block (its first pair for
// it).  Looking up the alternatives of one edge is then a binary search,
// so that blocks of many predecessors and many phis cost their number of
// pairs, not the product of edges and pairs.
struct ussa_alternative_table {
  std::vector<ussa_alternative> entries;

  void build() {
    entries.clear();
    std::vector<int> last_phi_of_block;
    for (int b = 0; b < basic_block_count; b++) {
      size_t first = entries.size();
      int order = 0;
      for (rtx insn : ussa_block_phis(basic_block_at(b))) {
        rtx phi = set_src(insn_pattern(insn));
        int n = rtx_vec_len(phi, 0);
        for (int i = 0; i + 1 < n; i += 2) {
          int src = int_value(rtx_vec_elt(phi, 0, i + 1));
          if (src < 0) continue;
          if (size_t(src) >= last_phi_of_block.size()) last_phi_of_block.resize(size_t(src) + 1, -1);
          // Only the first pair of a phi for a block counts.
          if (last_phi_of_block[size_t(src)] == order) continue;
          last_phi_of_block[size_t(src)] = order;
          entries.push_back({b, src, order, insn, i});
        }
        order++;
      }
      for (size_t k = first; k < entries.size(); k++) last_phi_of_block[size_t(entries[k].src_block)] = -1;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const ussa_alternative &a, const ussa_alternative &b) {
      return a.dest_block != b.dest_block ? a.dest_block < b.dest_block : a.src_block < b.src_block;
    });
  }

  // The alternatives for the edge from block src into block dest.
  std::pair<const ussa_alternative *, const ussa_alternative *> of_edge(int dest, int src) const {
    auto range = std::equal_range(entries.begin(), entries.end(), ussa_alternative{dest, src, 0, nullptr, 0},
                                  [](const ussa_alternative &a, const ussa_alternative &b) {
                                    return a.dest_block != b.dest_block ? a.dest_block < b.dest_block
                                                                        : a.src_block < b.src_block;
                                  });
    if (range.first == range.second) return {nullptr, nullptr};
    return {&*range.first, &*range.first + (range.second - range.first)};
  }
};

// ---------------------------------------------------------------------
// Class representatives.  Needs the partition over the register numbers
// and the map of renamed registers to their originals; answers the
// register that every member of a class becomes.

int ussa_find(partition part, int regno) {
  return regno >= 0 && regno < part->num_elements ? partition_find(part, regno) : regno;
}

// The hard register that the members of class representative c return
// to, or -1: c itself when it is a hard register, else the original of c
// when that is one.
int ussa_class_hard_regno(int c) {
  if (hard_regno_p(c)) return c;
  rtx original = ssa_rename_from_lookup(c);
  if (original && code_of(original) == REG && hard_regno_p(reg_number(original))) return reg_number(original);
  return -1;
}

// What reg, a converted register, becomes: the hard register its class
// came from (in reg's own mode, as a hard register may appear in several
// modes), else the function's register of its class's representative,
// which must have reg's mode.
rtx ussa_class_register(rtx reg, partition part, const char *caller, int line) {
  int regno = reg_number(reg);
  int c = ussa_find(part, regno);
  int hard = ussa_class_hard_regno(c);
  if (hard >= 0) {
    if (hard == regno) return reg;
    rtx original = hard_regno_p(c) ? nullptr : ssa_rename_from_lookup(c);
    if (original && mode_of(original) == mode_of(reg)) return original;
    return gen_rtx_REG(mode_of(reg), hard);
  }
  if (c == regno) return reg;
  emit_status *es = current_emit_status;
  rtx to = es && c < es->reg_array_length ? es->reg_rtx[c] : nullptr;
  if (!to || mode_of(to) != mode_of(reg)) report_internal_abort("ssa.c", line, caller);
  return to;
}

// ---------------------------------------------------------------------
// Copies on one edge.  Needs the partition; queues the copies on the
// edge (committed later) and changes no insn.  The phis of the
// destination are a parallel assignment: dest_i := value_i all at once.
// Nodes are the registers of the classes involved; an arc t -> s means
// that t receives s's value.  Each node receives at most one value (the
// phi destinations of a block never share a class), so the graph is a
// set of chains and cycles with trees hanging into them.  A depth-first
// walk along the arcs gives an order in which every register is read
// before it is overwritten; a cycle is broken through one register that
// already holds a copy of the value, or a fresh temporary.

struct ussa_copy_graph {
  std::vector<rtx> nodes;
  std::vector<std::vector<int>> succ, pred;
  std::vector<char> visited;
  std::vector<int> node_of_regno;  // -1, or the node index
};

int ussa_node(ussa_copy_graph &g, rtx reg) {
  size_t regno = size_t(reg_number(reg));
  if (regno >= g.node_of_regno.size()) g.node_of_regno.resize(regno + 1, -1);
  int &slot = g.node_of_regno[regno];
  if (slot < 0) {
    slot = int(g.nodes.size());
    g.nodes.push_back(reg);
    g.succ.emplace_back();
    g.pred.emplace_back();
  }
  return slot;
}

void ussa_emit_copy(ussa_copy_graph &g, int to, int from) { emit_move_insn(g.nodes[size_t(to)], g.nodes[size_t(from)]); }

// Marks t and walks the unvisited nodes reached from it along `arcs`
// (successors or predecessors, in index order) depth first, with an
// explicit stack; `finish(node, parent)` runs when a node's arcs are done,
// parent -1 for t itself.
template <typename Finish>
void ussa_walk(ussa_copy_graph &g, int t, const std::vector<std::vector<int>> &arcs, Finish finish) {
  std::vector<std::pair<int, size_t>> frames{{t, 0}};
  g.visited[size_t(t)] = 1;
  while (!frames.empty()) {
    auto &[node, next] = frames.back();
    const std::vector<int> &out = arcs[size_t(node)];
    if (next < out.size()) {
      int s = out[next++];
      if (!g.visited[size_t(s)]) {
        g.visited[size_t(s)] = 1;
        frames.push_back({s, 0});
      }
      continue;
    }
    int done = node;
    frames.pop_back();
    finish(done, frames.empty() ? -1 : frames.back().first);
  }
}

// Marks t and pushes every node reached from it along unvisited arcs in
// post-order onto stack (t last).
void ussa_walk_forward(ussa_copy_graph &g, int t, std::vector<int> &stack) {
  ussa_walk(g, t, g.succ, [&stack](int node, int) { stack.push_back(node); });
}

// Marks t and, for every unvisited node p that receives t's value (in
// index order), first empties p the same way, then copies t into p.
void ussa_walk_backward(ussa_copy_graph &g, int t) {
  ussa_walk(g, t, g.pred, [&g](int node, int parent) {
    if (parent >= 0) ussa_emit_copy(g, node, parent);
  });
}

// The copies that give node t its value, and those of the nodes that
// read t's old value first.
void ussa_create_copies(ussa_copy_graph &g, int t) {
  rtx u = nullptr;
  bool unvisited = false;
  for (int p : g.pred[size_t(t)]) {
    if (!g.visited[size_t(p)])
      unvisited = true;
    else if (!u)
      u = g.nodes[size_t(p)];
  }
  if (unvisited) {
    // t's old value is still needed: keep it in a register that already
    // holds a copy, or in a new one, then fill the readers of t.
    if (!u) {
      u = gen_reg_rtx(mode_of(g.nodes[size_t(t)]));
      emit_move_insn(u, g.nodes[size_t(t)]);
    }
    for (int p : g.pred[size_t(t)])
      if (!g.visited[size_t(p)]) {
        ussa_walk_backward(g, p);
        emit_move_insn(g.nodes[size_t(p)], u);
      }
  } else if (!g.succ[size_t(t)].empty()) {
    g.visited[size_t(t)] = 1;
    ussa_emit_copy(g, t, g.succ[size_t(t)].front());
  }
}

// Queues on edge e the copies of the assignment dest_k := value_k of its
// phis (the pairs in phi order), values and destinations taken as their
// classes' registers.
void ussa_emit_edge_copies(cfg_edge *e, const std::vector<std::pair<rtx, rtx>> &pairs, partition part) {
  if (pairs.empty()) return;
  ussa_copy_graph g;
  for (const auto &[dest, value] : pairs) {
    if (code_of(value) != REG || code_of(dest) != REG) report_internal_abort("ssa.c", 1710, "eliminate_phi");
    rtx s_reg = ussa_class_register(value, part, "eliminate_phi", 1712);
    rtx t_reg = ussa_class_register(dest, part, "eliminate_phi", 1713);
    if (reg_number(s_reg) == reg_number(t_reg)) continue;
    int s = ussa_node(g, s_reg);
    int t = ussa_node(g, t_reg);
    g.succ[size_t(t)].push_back(s);
    g.pred[size_t(s)].push_back(t);
  }
  if (g.nodes.empty()) return;
  for (size_t i = 0; i < g.nodes.size(); i++) {
    for (std::vector<int> *list : {&g.succ[i], &g.pred[i]}) {
      std::sort(list->begin(), list->end());
      list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    // A register that would receive two different values on one edge
    // means two phis of the block share a class: no copy order is right.
    if (g.succ[i].size() > 1) report_internal_abort("ssa.c", 1727, "eliminate_phi");
  }

  g.visited.assign(g.nodes.size(), 0);
  std::vector<int> stack;
  for (size_t i = 0; i < g.nodes.size(); i++)
    if (!g.visited[i]) ussa_walk_forward(g, int(i), stack);
  g.visited.assign(g.nodes.size(), 0);

  push_insn_sequence();
  while (!stack.empty()) {
    int t = stack.back();
    stack.pop_back();
    if (!g.visited[size_t(t)]) ussa_create_copies(g, t);
  }
  rtx copies = pending_insns_as_sequence();
  pop_insn_sequence();
  insert_insn_on_edge(copies, e);
  if (pass_dump_stream)
    std::fprintf(pass_dump_stream, "Emitting copy on edge (%d,%d)\n", int(e->src->index), int(e->dest->index));
}

// The (destination, value) pairs of the phis of e's destination for e's
// source, in phi order; `from` .. `to` the table's alternatives of e.
std::vector<std::pair<rtx, rtx>> ussa_edge_pairs(const ussa_alternative *from, const ussa_alternative *to) {
  std::vector<std::pair<rtx, rtx>> pairs;
  for (const ussa_alternative *a = from; a != to; a++) {
    rtx set = insn_pattern(a->insn);
    pairs.push_back({set_dest(set), rtx_vec_elt(set_src(set), 0, a->value_index)});
  }
  return pairs;
}

// ---------------------------------------------------------------------
// Coalescing.  Needs life information with death notes and the definition
// table; joins classes of registers related by a copy or a phi that never
// live at the same time, and changes no insn.

struct ussa_coalescer {
  partition part;
  reg_conflict_graph *graph;
  std::vector<char> marked;            // registers of copies and phis, with conflicts
  std::vector<char> unused_phi_dests;  // phi destinations that are never used
  bool marked_p(int regno) const { return regno >= 0 && size_t(regno) < marked.size() && marked[size_t(regno)]; }
  bool unused_phi_dest_p(int regno) const {
    return regno >= 0 && size_t(regno) < unused_phi_dests.size() && unused_phi_dests[size_t(regno)];
  }
};

int ussa_try_coalesce(ussa_coalescer &c, int a, int b) {
  if (!ssa_converted_regno_p(a) || !ssa_converted_regno_p(b)) return 0;
  // Only registers whose conflicts the graph holds can join.
  if (!c.marked_p(a) || !c.marked_p(b)) return 0;
  if (c.unused_phi_dest_p(a) || c.unused_phi_dest_p(b)) return 0;
  int ra = ussa_find(c.part, a), rb = ussa_find(c.part, b);
  if (ra == rb || ra >= c.graph->register_count || rb >= c.graph->register_count) return 0;
  if (ssa_hard_regs_conflict_p(ra, rb) || conflict_graph_has_conflict(c.graph, ra, rb)) return 0;
  int joined = partition_union(c.part, ra, rb);
  conflict_graph_merge(c.graph, joined, ra);
  conflict_graph_merge(c.graph, joined, rb);
  return 1;
}

void ussa_mark(std::vector<char> &marked, int regno) {
  if (regno < 0) return;
  if (size_t(regno) >= marked.size()) marked.resize(size_t(regno) + 1, 0);
  marked[size_t(regno)] = 1;
}

void ussa_mark_reg_in_phi(rtx x, std::vector<char> &marked) {
  switch (code_of(x)) {
    case REG:
      ussa_mark(marked, reg_number(x));
      return;
    case PHI_RTX:
      for (int i = 0; i < rtx_vec_len(x, 0); i++) ussa_mark_reg_in_phi(rtx_vec_elt(x, 0, i), marked);
      return;
    case CONST_INT:
      return;
    default:
      report_internal_abort("ssa.c", 1860, "mark_reg_in_phi");
  }
}

// The registers that take part in copies and phis, from the definitions.
void ussa_mark_copy_registers(std::vector<char> &marked) {
  marked.assign(marked.size(), 0);
  int count = ssa_definition_count();
  for (int i = 0; i < count; i++) {
    if (!ssa_converted_regno_p(i)) continue;
    rtx def = ssa_definition_of(i);
    if (!def || !insn_p(def) || insn_deleted_p(def)) continue;
    rtx pattern = insn_pattern(def);
    if (code_of(pattern) != SET) continue;
    rtx src = set_src(pattern);
    if (code_of(src) == REG) {
      ussa_mark(marked, i);
      ussa_mark(marked, reg_number(src));
    } else if (code_of(src) == PHI_RTX) {
      ussa_mark(marked, i);
      ussa_mark_reg_in_phi(src, marked);
    }
  }
}

void ussa_mark_stored_register(rtx dest, rtx, void *data) {
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG) static_cast<std::vector<int> *>(data)->push_back(reg_number(dest));
}

int ussa_collect_register(rtx *location, void *data) {
  if (*location && code_of(*location) == REG) static_cast<std::vector<int> *>(data)->push_back(reg_number(*location));
  return 0;
}

// The registers live at one point of a backward walk: a list for the
// walk over them and each register's place in it, so that adding,
// removing and clearing cost the registers touched.
struct ussa_live_set {
  std::vector<int> list;
  std::vector<int> place;  // -1, or the index in list
  void add(int regno) {
    if (size_t(regno) >= place.size()) place.resize(size_t(regno) + 1, -1);
    if (place[size_t(regno)] >= 0) return;
    place[size_t(regno)] = int(list.size());
    list.push_back(regno);
  }
  void remove(int regno) {
    if (size_t(regno) >= place.size() || place[size_t(regno)] < 0) return;
    int at = place[size_t(regno)], moved = list.back();
    list[size_t(at)] = moved;
    place[size_t(moved)] = at;
    list.pop_back();
    place[size_t(regno)] = -1;
  }
  void clear() {
    for (int regno : list) place[size_t(regno)] = -1;
    list.clear();
  }
};

// The conflict graph of the marked registers in terms of the partition's
// representatives: walking each block backwards from the registers live
// at its end, a register set by an insn (it is born there) conflicts with
// every register live after it, and a register that dies in an insn is
// live before it.  Hard registers take no part.  These are the arcs of
// conflict_graph_build, found at a cost of the live registers at each
// birth instead of a pass over the whole register set per insn.  Besides,
// registers born together in one insn conflict with each other, which
// that walk never sees, and so do the registers read by the jump that
// ends a block of one successor and the phi destinations of that
// successor, whose copies go before the jump.
reg_conflict_graph *ussa_build_conflicts(ussa_coalescer &c, const ussa_alternative_table &table) {
  reg_conflict_graph *graph = conflict_graph_create(pseudo_reg_limit());
  ussa_live_set live;
  std::vector<int> stores, born, jump_regs;
  auto conflict = [&](int x, int y) {
    if (hard_regno_p(x) || hard_regno_p(y) || !c.marked_p(x) || !c.marked_p(y)) return;
    int cx = ussa_find(c.part, x), cy = ussa_find(c.part, y);
    if (cx != cy && cx < graph->register_count && cy < graph->register_count) conflict_graph_add(graph, cx, cy);
  };
  for (int b = basic_block_count - 1; b >= 0; b--) {
    cfg_block *block = basic_block_at(b);
    // The copies of the edge out of a block of one successor go before
    // the block's jump: a register that the jump reads must not share a
    // register with a phi destination that they write.
    if (single_successor_p(block) && block->succ->dest != exit_block && code_of(block->end) == JUMP_INSN &&
        !is_simple_jump(block->end)) {
      jump_regs.clear();
      walk_rtx_subexprs(&insn_pattern(block->end), ussa_collect_register, &jump_regs);
      auto [from, to] = table.of_edge(block->succ->dest->index, block->index);
      for (const ussa_alternative *a = from; a != to; a++) {
        rtx dest = set_dest(insn_pattern(a->insn));
        if (code_of(dest) == REG)
          for (int regno : jump_regs) conflict(reg_number(dest), regno);
      }
    }
    live.clear();
    bitmap_for_each_bit(block->live_at_end, [&](int regno) {
      if (c.marked_p(regno)) live.add(regno);
    });
    for (rtx insn = block->end; insn && insn != block->head; insn = insn_prev(insn)) {
      if (!insn_p(insn)) continue;
      stores.clear();
      walk_pattern_stores(insn_pattern(insn), ussa_mark_stored_register, &stores);
      born.clear();
      for (int regno : stores)
        if (c.marked_p(regno) && std::find(born.begin(), born.end(), regno) == born.end()) born.push_back(regno);
      for (int regno : born) live.remove(regno);
      for (size_t i = 0; i < born.size(); i++) {
        if (hard_regno_p(born[i])) continue;
        for (int other : live.list) conflict(born[i], other);
        for (size_t j = i + 1; j < born.size(); j++) conflict(born[i], born[j]);
      }
      for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
        if (note_kind(note) == REG_DEAD && code_of(note_datum(note)) == REG && c.marked_p(reg_number(note_datum(note))))
          live.add(reg_number(note_datum(note)));
    }
  }
  return graph;
}

// The copies of block: every INSN before its last whose pattern sets a
// register from a register of the same mode.
int ussa_coalesce_block_copies(ussa_coalescer &c, cfg_block *block) {
  int changed = 0;
  for (rtx insn = block->head; insn && insn != block->end; insn = insn_next(insn)) {
    if (code_of(insn) != INSN) continue;
    rtx pattern = insn_pattern(insn);
    if (code_of(pattern) != SET) continue;
    rtx dest = set_dest(pattern), src = set_src(pattern);
    if (code_of(dest) == REG && code_of(src) == REG && mode_of(dest) == mode_of(src))
      changed += ussa_try_coalesce(c, reg_number(src), reg_number(dest));
  }
  return changed;
}

// The alternatives for block in the phis of its successors.
int ussa_coalesce_successor_phis(ussa_coalescer &c, const ussa_alternative_table &table, cfg_block *block) {
  int changed = 0;
  for (cfg_edge *e = block->succ; e; e = e->succ_next) {
    if (e->dest == exit_block || e->dest == entry_block) continue;
    auto [from, to] = table.of_edge(e->dest->index, block->index);
    for (const ussa_alternative *a = from; a != to; a++) {
      rtx set = insn_pattern(a->insn);
      rtx dest = set_dest(set), value = rtx_vec_elt(set_src(set), 0, a->value_index);
      if (code_of(dest) == REG && code_of(value) == REG)
        changed += ussa_try_coalesce(c, reg_number(dest), reg_number(value));
    }
  }
  return changed;
}

// Builds the coalesced partition: first the classes forced by abnormal
// edges, then sweeps that join copies and phi alternatives until one
// joins nothing.  A sweep costs the conflict graph's construction plus
// its merges; a union puts the smaller class into the larger, so each
// conflict is copied into O(log n) classes.  After a sweep the merged
// graph equals the one rebuilt from life, so the second sweep normally
// joins nothing.
partition ussa_coalesced_partition(const ussa_alternative_table &table) {
  int size = std::max(ssa_definition_count(), pseudo_reg_limit());
  partition part = partition_new(size);
  for (int b = basic_block_count - 1; b >= 0; b--) make_regs_equivalent_over_bad_edges(basic_block_at(b), part);

  ussa_coalescer c{part, nullptr, std::vector<char>(size_t(size), 0), std::vector<char>(size_t(size), 0)};
  for (int b = 0; b < basic_block_count; b++)
    for (rtx insn : ussa_block_phis(basic_block_at(b))) {
      rtx dest = set_dest(insn_pattern(insn));
      if (code_of(dest) == REG && reg_number(dest) < size && lookup_regno_note(insn, REG_UNUSED, reg_number(dest)))
        c.unused_phi_dests[size_t(reg_number(dest))] = 1;
    }

  for (;;) {
    ussa_mark_copy_registers(c.marked);
    c.graph = ussa_build_conflicts(c, table);
    int changed = 0;
    for (int b = basic_block_count - 1; b >= 0; b--) {
      cfg_block *block = basic_block_at(b);
      changed += ussa_coalesce_block_copies(c, block);
      changed += ussa_coalesce_successor_phis(c, table, block);
    }
    conflict_graph_destroy(c.graph);
    c.graph = nullptr;
    if (!changed) break;
  }
  return part;
}

// ---------------------------------------------------------------------
// Renaming.  Needs the partition; rewrites registers in place and splits
// the SEQUENCE patterns of partial stores into insns.

int ussa_rename_in_insn(rtx *location, void *data) {
  rtx x = *location;
  if (!x) return 0;
  if (code_of(x) == PHI_RTX) return -1;
  if (code_of(x) != REG) return 0;
  if (!ssa_converted_regno_p(reg_number(x))) return -1;
  *location = ussa_class_register(x, static_cast<partition>(data), "rename_equivalent_regs_in_insn", 1990);
  return -1;
}

void ussa_rename_pattern_and_notes(rtx insn, partition part) {
  walk_rtx_subexprs(&insn_pattern(insn), ussa_rename_in_insn, part);
  walk_rtx_subexprs(&insn_reg_notes(insn), ussa_rename_in_insn, part);
}

// The pattern of an element of a SEQUENCE pattern (an insn or a pattern).
rtx ussa_element_pattern(rtx element) { return insn_p(element) ? insn_pattern(element) : element; }

// Splits the SEQUENCE pattern of insn that the renaming into SSA form
// made (copies r' = r before a partial store into r'): insn keeps the last
// element's pattern, the others become insns of their own before it, in
// order.  A copy whose destination's definition was insn (or the element)
// becomes that definition.  Returns the insns made.
std::vector<rtx> ussa_split_sequence(rtx insn) {
  rtx pattern = insn_pattern(insn);
  int n = rtx_vec_len(pattern, 0);
  if (n < 2) report_internal_abort("ssa.c", 2040, "rename_equivalent_regs");
  // The insn takes its own pattern back first: linking next to an insn
  // whose pattern is a SEQUENCE treats the elements as insns.
  insn_pattern(insn) = ussa_element_pattern(rtx_vec_elt(pattern, 0, n - 1));
  insn_icode(insn) = -1;
  std::vector<rtx> made;
  for (int i = 0; i < n - 1; i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    rtx copy = emit_insn_before(ussa_element_pattern(element), insn);
    rtx set = insn_pattern(copy);
    if (code_of(set) == SET && code_of(set_dest(set)) == REG) {
      rtx def = ssa_definition_of(reg_number(set_dest(set)));
      if (def == insn || def == element) ssa_set_definition(reg_number(set_dest(set)), copy);
    }
    made.push_back(copy);
  }
  return made;
}

// Splits every SEQUENCE pattern before life analysis: the analysis and
// the conflict graph see no store inside a SEQUENCE, and a copy in an
// insn of its own can be coalesced, so that the partial store goes back
// into r's register as before the conversion into SSA form.
void ussa_split_sequences() {
  for (int b = basic_block_count - 1; b >= 0; b--) {
    cfg_block *block = basic_block_at(b);
    for (rtx insn = block->head, next; insn; insn = next) {
      next = insn_next(insn);
      bool last = insn == block->end;
      if (insn_p(insn) && code_of(insn_pattern(insn)) == SEQUENCE) ussa_split_sequence(insn);
      if (last) break;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------
// The entries, in the order the conversion uses them.  The function is in
// SSA form with its flow graph throughout.

bool ssa_hard_regs_conflict_p(int a, int b) {
  int oa = ssa_original_regno(a), ob = ssa_original_regno(b);
  bool hard_a = hard_regno_p(oa), hard_b = hard_regno_p(ob);
  if (hard_a != hard_b) return true;
  return hard_a && oa != ob;
}

int make_regs_equivalent_over_bad_edges(cfg_block *block, partition part) {
  int unions = 0;
  for (rtx insn : ussa_block_phis(block)) {
    rtx set = insn_pattern(insn);
    rtx dest = set_dest(set);
    if (!ussa_converted_reg_p(dest)) report_internal_abort("ssa.c", 1620, "make_regs_equivalent_over_bad_edges");
    int dest_regno = reg_number(dest);
    for (cfg_edge *e = block->pred; e; e = e->pred_next) {
      // No copy can go on an abnormal edge into a block of several
      // predecessors: neither end can take it, and the edge cannot be
      // split.
      if (!(e->flags & EDGE_ABNORMAL) || single_predecessor_p(block) || e->src == entry_block) continue;
      rtx *value = ussa_phi_alternative(set, e->src->index);
      if (!value) continue;
      if (!ussa_converted_reg_p(*value))
        report_internal_abort("ssa.c", 1633, "make_regs_equivalent_over_bad_edges");
      int value_regno = reg_number(*value);
      int cd = ussa_find(part, dest_regno), cv = ussa_find(part, value_regno);
      if (cd == cv) continue;
      if (ssa_hard_regs_conflict_p(dest_regno, value_regno) || ssa_hard_regs_conflict_p(cd, cv))
        report_internal_abort("ssa.c", 1639, "make_regs_equivalent_over_bad_edges");
      partition_union(part, cd, cv);
      unions++;
    }
  }
  return unions;
}

void rename_equivalent_regs(partition part) {
  for (int b = basic_block_count - 1; b >= 0; b--) {
    cfg_block *block = basic_block_at(b);
    for (rtx insn = block->head, next; insn; insn = next) {
      next = insn_next(insn);
      bool last = insn == block->end;
      if (insn_p(insn)) {
        if (code_of(insn_pattern(insn)) == SEQUENCE)
          for (rtx copy : ussa_split_sequence(insn)) ussa_rename_pattern_and_notes(copy, part);
        ussa_rename_pattern_and_notes(insn, part);
      }
      if (last) break;
    }
  }
}

void eliminate_phi(cfg_edge *e, partition part) {
  std::vector<std::pair<rtx, rtx>> pairs;
  for (rtx insn : ussa_block_phis(e->dest)) {
    rtx set = insn_pattern(insn);
    if (rtx *value = ussa_phi_alternative(set, e->src->index)) pairs.push_back({set_dest(set), *value});
  }
  ussa_emit_edge_copies(e, pairs, part);
}

// convert_from_ssa: needs the function in SSA form with its flow graph;
// leaves it out of SSA form, the copies of the phis committed on their
// edges, no death notes and the shared SSA tables freed.
void convert_from_ssa() {
  ussa_split_sequences();
  analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES);

  ussa_alternative_table table;
  table.build();
  partition part = ussa_coalesced_partition(table);
  rename_equivalent_regs(part);

  // The copies of every edge into a block with phis.  The renaming
  // rewrote the phi destinations, not the values: both sides are taken
  // through the partition here.
  for (int b = basic_block_count - 1; b >= 0; b--) {
    cfg_block *block = basic_block_at(b);
    for (cfg_edge *e = block->pred; e; e = e->pred_next) {
      if (e->src == entry_block) continue;
      auto [from, to] = table.of_edge(block->index, e->src->index);
      ussa_emit_edge_copies(e, ussa_edge_pairs(from, to), part);
    }
  }
  partition_delete(part);

  // The phi nodes go.
  for (int b = basic_block_count - 1; b >= 0; b--) {
    cfg_block *block = basic_block_at(b);
    for (rtx insn = block->head, next; insn; insn = next) {
      next = insn_next(insn);
      bool last = insn == block->end;
      if (insn_p(insn)) {
        if (!ussa_phi_insn_p(insn)) break;
        if (last) block->end = insn_prev(insn);
        delete_insn(insn);
      }
      if (last) break;
    }
  }

  commit_pending_edge_insertions();

  in_ssa_form = 0;
  count_or_drop_death_notes(nullptr, true);
  std::free(ssa_definition);
  ssa_definition = nullptr;
  if (ssa_rename_from) htab_delete(ssa_rename_from);
  ssa_rename_from = nullptr;
}
