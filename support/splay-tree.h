// Splay trees: ordered maps from integer-sized keys to integer-sized
// values, self-adjusting on every access.
#ifndef QUELM_SUPPORT_SPLAY_TREE_H
#define QUELM_SUPPORT_SPLAY_TREE_H

#include <cstdint>

using splay_tree_key = uintptr_t;
using splay_tree_value = uintptr_t;

struct splay_tree_node_s {
  splay_tree_key key;
  splay_tree_value value;
  splay_tree_node_s *left;
  splay_tree_node_s *right;
};
using splay_tree_node = splay_tree_node_s *;

using splay_tree_compare_fn = int (*)(splay_tree_key, splay_tree_key);  // <0, 0, >0
using splay_tree_delete_key_fn = void (*)(splay_tree_key);
using splay_tree_delete_value_fn = void (*)(splay_tree_value);
using splay_tree_foreach_fn = int (*)(splay_tree_node, void *);  // non-zero stops

struct splay_tree_s {
  splay_tree_node root;
  splay_tree_compare_fn comp;
  splay_tree_delete_key_fn delete_key;      // may be null
  splay_tree_delete_value_fn delete_value;  // may be null
};
using splay_tree = splay_tree_s *;

splay_tree splay_tree_new(splay_tree_compare_fn comp, splay_tree_delete_key_fn delete_key,
                          splay_tree_delete_value_fn delete_value);
void splay_tree_delete(splay_tree tree);
// Inserts or, when the key is present, replaces the value: the stored key
// stays, and the callbacks delete the old value and the new key (neither
// when it is the very one stored).  Returns the node.
splay_tree_node splay_tree_insert(splay_tree tree, splay_tree_key key, splay_tree_value value);
void splay_tree_remove(splay_tree tree, splay_tree_key key);
splay_tree_node splay_tree_lookup(splay_tree tree, splay_tree_key key);
// The node with the largest key below `key` / the smallest above it.
splay_tree_node splay_tree_predecessor(splay_tree tree, splay_tree_key key);
splay_tree_node splay_tree_successor(splay_tree tree, splay_tree_key key);
splay_tree_node splay_tree_min(splay_tree tree);
splay_tree_node splay_tree_max(splay_tree tree);
// In-order walk; stops at the first non-zero result and returns it.
int splay_tree_foreach(splay_tree tree, splay_tree_foreach_fn fn, void *data);

int splay_tree_compare_ints(splay_tree_key a, splay_tree_key b);
int splay_tree_compare_pointers(splay_tree_key a, splay_tree_key b);
int splay_tree_compare_strings(splay_tree_key a, splay_tree_key b);  // keys are const char *

#endif
