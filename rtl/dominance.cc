// Dominators and post-dominators.
//
// Nodes are numbered in depth-first order from 1 (0 means none); the
// start block (the entry block, or the exit block in reverse) is node 1.
// The semidominator of each node is found by walking the nodes backwards
// in that order, with a forest of linked sets that gives the minimum key
// on the path to a root; immediate dominators follow from the
// semidominators in one more pass.
#include "rtl/dominance.h"

#include <cstdlib>
#include <vector>

#include "core/diagnostic.h"
#include "rtl/cfg.h"

namespace {

using node = unsigned;

struct dominator_walk {
  int n;  // real blocks
  bool reverse;
  cfg_block *start, *end;
  std::vector<node> parent, key, path_min, bucket, next_in_bucket, dom, set_chain, set_size, set_child;
  std::vector<node> dfs_order;      // by block number; entry n is the start block
  std::vector<cfg_block *> dfs_to_block;
  node next_number = 1;
  node nodes = 0;

  dominator_walk(int blocks, bool rev)
      : n(blocks), reverse(rev), start(rev ? exit_block : entry_block), end(rev ? entry_block : exit_block),
        parent(size_t(blocks) + 2), key(size_t(blocks) + 2), path_min(size_t(blocks) + 2),
        bucket(size_t(blocks) + 2), next_in_bucket(size_t(blocks) + 2), dom(size_t(blocks) + 2),
        set_chain(size_t(blocks) + 2), set_size(size_t(blocks) + 2, 1), set_child(size_t(blocks) + 2),
        dfs_order(size_t(blocks) + 1), dfs_to_block(size_t(blocks) + 2) {
    for (size_t i = 0; i < key.size(); i++) key[i] = path_min[i] = node(i);
  }

  node number_of(cfg_block *b) { return b == start ? dfs_order[size_t(n)] : dfs_order[size_t(b->index)]; }

  cfg_edge *first_edge(cfg_block *b) { return reverse ? b->pred : b->succ; }
  cfg_edge *next_edge(cfg_edge *e) { return reverse ? e->pred_next : e->succ_next; }
  cfg_block *far_block(cfg_edge *e) { return reverse ? e->src : e->dest; }
  cfg_block *near_block(cfg_edge *e) { return reverse ? e->dest : e->src; }

  // Numbers every block reachable from b (already numbered) along the
  // walk's direction, without recursion.
  void number_from(cfg_block *b) {
    std::vector<cfg_edge *> stack;
    stack.reserve(size_t(n) + 3);
    cfg_edge *e = first_edge(b);
    for (;;) {
      while (e) {
        cfg_block *far = far_block(e);
        if (far == end) {
          e = next_edge(e);
          continue;
        }
        if (far == start) report_internal_abort("dominance.c", 264, "calc_dfs_tree_nonrec");
        if (dfs_order[size_t(far->index)]) {
          e = next_edge(e);
          continue;
        }
        node mine = number_of(near_block(e));
        node child = dfs_order[size_t(far->index)] = next_number++;
        dfs_to_block[child] = far;
        parent[child] = mine;
        stack.push_back(e);
        e = first_edge(far);
      }
      if (stack.empty()) break;
      e = next_edge(stack.back());
      stack.pop_back();
    }
  }

  void number_blocks() {
    dfs_order[size_t(n)] = next_number;
    dfs_to_block[next_number] = start;
    next_number++;
    number_from(start);
    // Blocks that cannot reach the exit are roots of trees of their own.
    if (reverse)
      for (int i = n - 1; i >= 0; i--) {
        cfg_block *b = basic_block_at(i);
        if (dfs_order[size_t(b->index)]) continue;
        dfs_order[size_t(b->index)] = next_number;
        dfs_to_block[next_number] = b;
        next_number++;
        number_from(b);
      }
    nodes = next_number - 1;
    if (nodes != node(n) + 1) report_internal_abort("dominance.c", 330, "calc_dfs_tree");
  }

  void compress(node v) {
    node p = set_chain[v];
    if (set_chain[p]) {
      compress(p);
      if (key[path_min[p]] < key[path_min[v]]) path_min[v] = path_min[p];
      set_chain[v] = set_chain[p];
    }
  }

  node eval(node v) {
    node rep = set_chain[v];
    if (!rep) return path_min[v];
    if (set_chain[rep]) {
      compress(v);
      rep = set_chain[v];
    }
    return key[path_min[rep]] < key[path_min[v]] ? path_min[rep] : path_min[v];
  }

  void link(node v, node w) {
    node s = w;
    while (key[path_min[w]] < key[path_min[set_child[s]]]) {
      if (set_size[s] + set_size[set_child[set_child[s]]] >= 2 * set_size[set_child[s]]) {
        set_chain[set_child[s]] = s;
        set_child[s] = set_child[set_child[s]];
      } else {
        set_size[set_child[s]] = set_size[s];
        s = set_chain[s] = set_child[s];
      }
    }
    path_min[s] = path_min[w];
    set_size[v] += set_size[w];
    if (set_size[v] < 2 * set_size[w]) std::swap(s, set_child[v]);
    for (; s; s = set_child[s]) set_chain[s] = v;
  }

  void compute_idoms() {
    for (node v = nodes; v > 1; v--) {
      cfg_block *b = dfs_to_block[v];
      node par = parent[v], k = v;
      // The semidominator: the smallest node with a path to v through
      // nodes numbered after v.
      for (cfg_edge *e = reverse ? b->succ : b->pred; e; e = reverse ? e->succ_next : e->pred_next) {
        cfg_block *other = reverse ? e->dest : e->src;
        node k1 = other == start ? dfs_order[size_t(n)] : dfs_order[size_t(other->index)];
        if (k1 > v) k1 = key[eval(k1)];
        if (k1 < k) k = k1;
      }
      key[v] = k;
      link(par, v);
      next_in_bucket[v] = bucket[k];
      bucket[k] = v;
      for (node w = bucket[par]; w; w = next_in_bucket[w]) {
        node u = eval(w);
        dom[w] = key[u] < key[w] ? u : par;
      }
      bucket[par] = 0;
    }
    dom[1] = 0;
    for (node v = 2; v <= nodes; v++)
      if (dom[v] != key[v]) dom[v] = dom[dom[v]];
  }
};

}  // namespace

// The parent of each block in the forest of dominator sets: the block of
// its immediate dominator, unless that is the start block or none, or is
// not numbered before it (its set would not be complete yet, so the
// block's set holds the block alone).
static void dominator_parents(const dominator_walk &walk, std::vector<int> &parent) {
  parent.assign(size_t(walk.n), -1);
  node start_number = walk.dfs_order[size_t(walk.n)];
  for (node i = 1; i <= walk.nodes; i++) {
    if (i == start_number) continue;
    node d = walk.dom[i];
    if (d && d != start_number && d < i) parent[size_t(walk.dfs_to_block[i]->index)] = walk.dfs_to_block[d]->index;
  }
}

void compute_dominators(int *idom, fixed_bitset **doms, int reverse) {
  if (!idom && !doms) return;
  int n = basic_block_count;
  dominator_walk walk(n, reverse != 0);
  walk.number_blocks();
  walk.compute_idoms();

  if (idom)
    for (int i = 0; i < n; i++) {
      node d = walk.dom[walk.dfs_order[size_t(basic_block_at(i)->index)]];
      if (d > 1) idom[i] = walk.dfs_to_block[d]->index;
    }

  if (doms) {
    fixed_bitset_vector_zero(doms, unsigned(n));
    std::vector<int> parent;
    dominator_parents(walk, parent);
    node start_number = walk.dfs_order[size_t(n)];
    // Parents have smaller numbers, so their sets are complete first.
    for (node i = 1; i <= walk.nodes; i++) {
      if (i == start_number) continue;
      int b = walk.dfs_to_block[i]->index;
      if (parent[size_t(b)] >= 0)
        fixed_bitset_copy(doms[b], doms[parent[size_t(b)]]);
      else
        fixed_bitset_zero(doms[b]);
      fixed_bitset_set(doms[b], unsigned(b));
    }
  }
}

void compute_dominator_tree(dominator_tree *tree, int reverse) {
  int n = basic_block_count;
  tree->count = n;
  if (!n) {
    tree->parent.clear();
    tree->first.clear();
    tree->last.clear();
    return;
  }
  dominator_walk walk(n, reverse != 0);
  walk.number_blocks();
  walk.compute_idoms();
  dominator_parents(walk, tree->parent);
  number_forest(tree->parent, tree->first, tree->last);
}

void number_forest(const std::vector<int> &parent, std::vector<unsigned> &first, std::vector<unsigned> &last) {
  size_t n = parent.size();
  first.assign(n, unnumbered_node);
  last.assign(n, unnumbered_node);
  // Children as lists threaded through two arrays, then a preorder walk
  // of each root without recursion.
  std::vector<int> child(n, -1), sibling(n, -1);
  for (size_t b = n; b-- > 0;)
    if (int p = parent[b]; p >= 0) {
      sibling[b] = child[size_t(p)];
      child[size_t(p)] = int(b);
    }
  unsigned number = 0;
  std::vector<int> stack;
  for (size_t root = 0; root < n; root++) {
    if (parent[root] >= 0) continue;
    int b = int(root);
    for (;;) {
      first[size_t(b)] = number++;
      if (child[size_t(b)] >= 0) {
        stack.push_back(b);
        b = child[size_t(b)];
        continue;
      }
      // Close b and every ancestor whose last child b ends.
      for (;;) {
        last[size_t(b)] = number - 1;
        if (sibling[size_t(b)] >= 0) {
          b = sibling[size_t(b)];
          break;
        }
        if (stack.empty()) {
          b = -1;
          break;
        }
        b = stack.back();
        stack.pop_back();
      }
      if (b < 0) break;
    }
  }
}

void dominator_tree_set(const dominator_tree *tree, int b, fixed_bitset *set) {
  fixed_bitset_zero(set);
  for (; b >= 0; b = tree->parent[size_t(b)]) fixed_bitset_set(set, unsigned(b));
}
