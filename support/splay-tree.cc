// Splay trees, splayed top-down.
#include "support/splay-tree.h"

#include <cstdlib>
#include <cstring>

#include "support/xmalloc.h"

namespace {

// Brings the node of `key`, or the last node on its search path, to the
// root.
void splay(splay_tree tree, splay_tree_key key) {
  // One pass down from the root: nodes left behind go to two side trees, one below `key` and one
  // above it, and the last node reached joins them.
  splay_tree_node t = tree->root;
  if (!t) return;
  // The dummy node spares the first link a special case. The lower tree hangs from header.right
  // and the upper one from header.left.
  splay_tree_node_s header{};
  splay_tree_node left = &header;   // largest of the keys below `key` so far
  splay_tree_node right = &header;  // smallest of the keys above it
  for (;;) {
    int c = tree->comp(key, t->key);
    if (c < 0) {
      if (!t->left) break;
      // Two steps in the same direction rotate before linking. This shortens long paths by about
      // half, and the amortised logarithmic cost depends on it.
      if (tree->comp(key, t->left->key) < 0) {  // rotate right
        splay_tree_node y = t->left;
        t->left = y->right;
        y->right = t;
        t = y;
        // The rotation may leave no child on this side; stopping keeps t non-null.
        if (!t->left) break;
      }
      right->left = t;  // link right
      right = t;
      t = t->left;
    } else if (c > 0) {
      if (!t->right) break;
      if (tree->comp(key, t->right->key) > 0) {  // rotate left
        splay_tree_node y = t->right;
        t->right = y->left;
        y->left = t;
        t = y;
        if (!t->right) break;
      }
      left->right = t;  // link left
      left = t;
      t = t->right;
    } else {
      break;
    }
  }
  // The subtrees of t go to the open ends of the side trees before t takes those trees as
  // children. If nothing was linked on the left, `left` is still the header and t simply gets its
  // own left subtree back.
  left->right = t->left;
  right->left = t->right;
  t->left = header.right;
  t->right = header.left;
  tree->root = t;
}

void delete_node(splay_tree tree, splay_tree_node node) {
  if (tree->delete_key) tree->delete_key(node->key);
  if (tree->delete_value) tree->delete_value(node->value);
  std::free(node);
}

// A growable stack of nodes for the walks, so that a degenerate tree (a
// list, after sorted insertions) cannot exhaust the call stack.
struct node_stack {
  splay_tree_node *nodes = nullptr;
  size_t count = 0;
  size_t capacity = 0;

  // Capacity goes 64, 128, 256 and so on. The first push passes a null pointer, which xrealloc
  // treats as a new allocation.
  void push(splay_tree_node n) {
    if (count == capacity) {
      capacity = capacity ? capacity * 2 : 64;
      nodes = static_cast<splay_tree_node *>(xrealloc(nodes, capacity * sizeof *nodes));
    }
    nodes[count++] = n;
  }
  // The stack must not be empty, or the unsigned count would wrap round.
  splay_tree_node pop() { return nodes[--count]; }
  ~node_stack() { std::free(nodes); }
};

int compare_sign(bool less, bool greater) { return less ? -1 : greater ? 1 : 0; }

}  // namespace

splay_tree splay_tree_new(splay_tree_compare_fn comp, splay_tree_delete_key_fn delete_key,
                          splay_tree_delete_value_fn delete_value) {
  splay_tree tree = static_cast<splay_tree>(xmalloc(sizeof(splay_tree_s)));
  tree->root = nullptr;
  tree->comp = comp;
  tree->delete_key = delete_key;
  tree->delete_value = delete_value;
  return tree;
}

void splay_tree_delete(splay_tree tree) {
  node_stack stack;
  if (tree->root) stack.push(tree->root);
  while (stack.count) {
    splay_tree_node n = stack.pop();
    // The children are pushed first because delete_node frees the node that holds the links.
    if (n->left) stack.push(n->left);
    if (n->right) stack.push(n->right);
    delete_node(tree, n);
  }
  std::free(tree);
}

splay_tree_node splay_tree_insert(splay_tree tree, splay_tree_key key, splay_tree_value value) {
  // After this the root is the key itself or a neighbour of it in key order, so one comparison
  // tells on which side the old root belongs.
  splay(tree, key);
  splay_tree_node root = tree->root;
  int c = root ? tree->comp(key, root->key) : 0;
  if (root && c == 0) {
    // The stored key stays; the caller's key is released unless it is the
    // stored one.
    if (tree->delete_key && key != root->key) tree->delete_key(key);
    if (tree->delete_value && value != root->value) tree->delete_value(root->value);
    root->value = value;
    return root;
  }
  splay_tree_node node = static_cast<splay_tree_node>(xmalloc(sizeof(splay_tree_node_s)));
  node->key = key;
  node->value = value;
  if (!root) {
    node->left = node->right = nullptr;
  } else if (c < 0) {
    node->left = root->left;
    node->right = root;
    root->left = nullptr;
  } else {
    // Inserting 5 into a tree of 3 and 7 first brings 3 to the root; 5 then takes 7 on its right
    // and 3 on its left. The old root's link is cleared so that 7 does not hang from two nodes.
    node->right = root->right;
    node->left = root;
    root->right = nullptr;
  }
  tree->root = node;
  return node;
}

void splay_tree_remove(splay_tree tree, splay_tree_key key) {
  splay(tree, key);
  splay_tree_node root = tree->root;
  if (!root || tree->comp(key, root->key) != 0) return;
  // Join the subtrees before the key is released: the largest key on the
  // left comes up with no right child and takes the right subtree.
  splay_tree_node right = root->right;
  tree->root = root->left;
  if (tree->root) {
    splay(tree, root->key);
    tree->root->right = right;
  } else {
    tree->root = right;
  }
  delete_node(tree, root);
}

// Even a miss reshapes the tree, but nodes are not moved in memory, so node pointers stay valid.
splay_tree_node splay_tree_lookup(splay_tree tree, splay_tree_key key) {
  splay(tree, key);
  if (tree->root && tree->comp(key, tree->root->key) == 0) return tree->root;
  return nullptr;
}

splay_tree_node splay_tree_predecessor(splay_tree tree, splay_tree_key key) {
  splay(tree, key);
  splay_tree_node root = tree->root;
  if (!root) return nullptr;
  // A root below `key` is the closest one, since the splay left only larger keys on its right.
  if (tree->comp(root->key, key) < 0) return root;
  // Otherwise the root is the key or the next one above it, and the answer is the largest key on
  // its left: with 3, 5 and 8, the predecessor of 5 is 3.
  splay_tree_node n = root->left;
  if (n)
    while (n->right) n = n->right;
  return n;
}

splay_tree_node splay_tree_successor(splay_tree tree, splay_tree_key key) {
  splay(tree, key);
  splay_tree_node root = tree->root;
  if (!root) return nullptr;
  if (tree->comp(root->key, key) > 0) return root;
  splay_tree_node n = root->right;
  if (n)
    while (n->left) n = n->left;
  return n;
}

splay_tree_node splay_tree_min(splay_tree tree) {
  splay_tree_node n = tree->root;
  if (!n) return nullptr;
  while (n->left) n = n->left;
  // Without the splay, repeated calls on a long left spine would walk all of it each time.
  splay(tree, n->key);
  return tree->root;
}

splay_tree_node splay_tree_max(splay_tree tree) {
  splay_tree_node n = tree->root;
  if (!n) return nullptr;
  while (n->right) n = n->right;
  splay(tree, n->key);
  return tree->root;
}

// The callback must not free its node or make a call that splays, lookup included: the saved nodes
// and the later read of n->right rely on an unchanged shape.
int splay_tree_foreach(splay_tree tree, splay_tree_foreach_fn fn, void *data) {
  node_stack stack;
  splay_tree_node n = tree->root;
  while (n || stack.count) {
    for (; n; n = n->left) stack.push(n);
    n = stack.pop();
    if (int result = fn(n, data)) return result;
    n = n->right;
  }
  return 0;
}

int splay_tree_compare_ints(splay_tree_key a, splay_tree_key b) {
  // The cast restores the sign: -1 sorts before 0, though as an unsigned key it is the largest.
  // Comparing rather than subtracting avoids overflow.
  intptr_t x = static_cast<intptr_t>(a), y = static_cast<intptr_t>(b);
  return compare_sign(x < y, x > y);
}

int splay_tree_compare_pointers(splay_tree_key a, splay_tree_key b) {
  return compare_sign(a < b, a > b);
}

// The text must stay alive and unchanged while its key is in the tree, or the order breaks.
int splay_tree_compare_strings(splay_tree_key a, splay_tree_key b) {
  return std::strcmp(reinterpret_cast<const char *>(a), reinterpret_cast<const char *>(b));
}
