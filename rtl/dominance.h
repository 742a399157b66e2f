// Dominators and post-dominators of the blocks of the current function,
// by the Lengauer-Tarjan algorithm with path compression and balanced
// linking over a depth-first numbering; as dense sets per block, or as
// a tree that answers the same questions in linear space.
#ifndef QUELM_RTL_DOMINANCE_H
#define QUELM_RTL_DOMINANCE_H

#include <vector>

#include "rtl/fixed-bitset.h"

// idom: null, or one entry per block; an entry is set to the number of
// the block's immediate dominator when that is a real block other than
// the block itself, and left alone otherwise.  doms: null, or one bitset
// per block; each receives the blocks that dominate it, itself included
// (the entry and exit blocks never).  reverse: post-dominators.
void compute_dominators(int *idom, fixed_bitset **doms, int reverse);

// The same answers as the sets of compute_dominators, in space linear in
// the blocks: the sets form a forest (a block's set is its own number
// added to the set of its parent, or alone at a root), numbered in
// preorder so that a dominates b when b's number lies in a's subtree.
struct dominator_tree {
  int count = 0;               // blocks
  std::vector<int> parent;     // by block number; -1 at a root
  std::vector<unsigned> first; // preorder number of the block
  std::vector<unsigned> last;  // the highest preorder number in its subtree
};

void compute_dominator_tree(dominator_tree *tree, int reverse);

// Numbers the forest given by parent (-1 at a root, else the parent's
// index) in preorder, roots and the children of a node in increasing
// index: first[b] is b's number and last[b] the highest number in its
// subtree, so a is an ancestor of b (or b) when first[a] <= first[b] <=
// last[a].  A node that no root reaches (its chain of parents is a
// cycle) is left unnumbered_node in both.
constexpr unsigned unnumbered_node = ~0u;
void number_forest(const std::vector<int> &parent, std::vector<unsigned> &first, std::vector<unsigned> &last);
// Whether block number a is in the set of block number b (a dominates b).
inline bool dominates_p(const dominator_tree *tree, int a, int b) {
  return tree->first[size_t(a)] <= tree->first[size_t(b)] && tree->first[size_t(b)] <= tree->last[size_t(a)];
}
// Fills set (of at least count bits) with the set of block b.
void dominator_tree_set(const dominator_tree *tree, int b, fixed_bitset *set);

#endif
