// Fibonacci heaps: a priority queue of (key, data) pairs with constant-time
// insertion and key decrease and logarithmic amortised extraction of the
// minimum.  Among equal keys, extraction order is unspecified.
#ifndef QUELM_SUPPORT_FIBHEAP_H
#define QUELM_SUPPORT_FIBHEAP_H

#include <climits>

using fibheapkey_t = long;
// The smallest key (fibheap_min_key names the function below).
constexpr fibheapkey_t fibheap_key_min = LONG_MIN;

struct fibnode {
  fibnode *parent;
  fibnode *child;
  fibnode *left;
  fibnode *right;
  fibheapkey_t key;
  void *data;
  unsigned degree;
  bool mark;
};
using fibnode_t = fibnode *;

struct fibheap {
  long nodes;
  fibnode_t min;
  fibnode_t root;
};
using fibheap_t = fibheap *;

fibheap_t fibheap_new();
void fibheap_delete(fibheap_t heap);  // frees the nodes, not their data
bool fibheap_empty(fibheap_t heap);
fibnode_t fibheap_insert(fibheap_t heap, fibheapkey_t key, void *data);
void *fibheap_min(fibheap_t heap);           // data of the minimum, null when empty
fibheapkey_t fibheap_min_key(fibheap_t heap);  // 0 when empty
void *fibheap_extract_min(fibheap_t heap);   // null when empty
// Lowers the key of a node (a larger key is refused: returns null); returns
// the old data.
void *fibheap_replace_key(fibheap_t heap, fibnode_t node, fibheapkey_t key);
void *fibheap_replace_key_data(fibheap_t heap, fibnode_t node, fibheapkey_t key, void *data);
void *fibheap_delete_node(fibheap_t heap, fibnode_t node);  // returns its data
// Moves every node of b into a; b is freed.
fibheap_t fibheap_union(fibheap_t a, fibheap_t b);

#endif
