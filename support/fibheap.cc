// Fibonacci heaps.
#include "support/fibheap.h"

#include <cstdlib>

#include "support/xmalloc.h"

namespace {

// Circular doubly linked lists of siblings, reached through a head
// pointer (the root list, or a node's children).
void list_add(fibnode_t *head, fibnode_t node) {
  if (!*head) {
    node->left = node->right = node;
    *head = node;
  } else {
    fibnode_t at = *head;
    node->right = at->right;
    node->left = at;
    at->right->left = node;
    at->right = node;
  }
}

void list_unlink(fibnode_t *head, fibnode_t node) {
  if (node->right == node) {
    *head = nullptr;
  } else {
    if (*head == node) *head = node->right;
    node->left->right = node->right;
    node->right->left = node->left;
  }
  node->left = node->right = node;
}

void add_root(fibheap_t heap, fibnode_t node) {
  node->parent = nullptr;
  node->mark = false;
  list_add(&heap->root, node);
}

// Makes `child`, which is in no list, a child of `parent`.
void adopt(fibnode_t parent, fibnode_t child) {
  child->parent = parent;
  child->mark = false;
  list_add(&parent->child, child);
  ++parent->degree;
}

// Moves `node` from its parent's children to the root list.
void cut(fibheap_t heap, fibnode_t node, fibnode_t parent) {
  list_unlink(&parent->child, node);
  --parent->degree;
  add_root(heap, node);
}

void cascading_cut(fibheap_t heap, fibnode_t node) {
  for (fibnode_t parent = node->parent; parent; node = parent, parent = node->parent) {
    if (!node->mark) {
      node->mark = true;
      return;
    }
    cut(heap, node, parent);
  }
}

// Links roots of equal degree until every degree is unique, and finds the
// new minimum.
void consolidate(fibheap_t heap) {
  // A node of degree d heads at least F(d+2) nodes, so the degree of any
  // node of a heap that fits in memory is far below this bound.
  constexpr int max_degree = 2 * 8 * sizeof(long);
  fibnode_t by_degree[max_degree] = {};
  while (fibnode_t x = heap->root) {
    list_unlink(&heap->root, x);
    for (;;) {
      fibnode_t y = by_degree[x->degree];
      if (!y) break;
      by_degree[x->degree] = nullptr;
      if (y->key < x->key) {
        fibnode_t t = x;
        x = y;
        y = t;
      }
      adopt(x, y);
    }
    by_degree[x->degree] = x;
  }
  heap->min = nullptr;
  for (fibnode_t x : by_degree) {
    if (!x) continue;
    add_root(heap, x);
    if (!heap->min || x->key < heap->min->key) heap->min = x;
  }
}

// Removes the minimum node from the heap and returns it.
fibnode_t extract_min_node(fibheap_t heap) {
  fibnode_t z = heap->min;
  if (!z) return nullptr;
  // Its children become roots.
  while (fibnode_t c = z->child) {
    list_unlink(&z->child, c);
    add_root(heap, c);
  }
  list_unlink(&heap->root, z);
  --heap->nodes;
  heap->min = nullptr;
  if (heap->root) consolidate(heap);
  return z;
}

// Gives `node` a key no larger than its own and restores heap order.  With
// `force_min` the node becomes the minimum even among equal keys.
void lower_key(fibheap_t heap, fibnode_t node, fibheapkey_t key, bool force_min) {
  node->key = key;
  fibnode_t parent = node->parent;
  if (parent && (force_min || node->key < parent->key)) {
    cut(heap, node, parent);
    cascading_cut(heap, parent);
  }
  if (force_min || node->key < heap->min->key) heap->min = node;
}

}  // namespace

fibheap_t fibheap_new() { return static_cast<fibheap_t>(xcalloc(1, sizeof(fibheap))); }

void fibheap_delete(fibheap_t heap) {
  while (fibnode_t node = extract_min_node(heap)) std::free(node);
  std::free(heap);
}

bool fibheap_empty(fibheap_t heap) { return heap->nodes == 0; }

fibnode_t fibheap_insert(fibheap_t heap, fibheapkey_t key, void *data) {
  fibnode_t node = static_cast<fibnode_t>(xcalloc(1, sizeof(fibnode)));
  node->key = key;
  node->data = data;
  add_root(heap, node);
  if (!heap->min || key < heap->min->key) heap->min = node;
  ++heap->nodes;
  return node;
}

void *fibheap_min(fibheap_t heap) { return heap->min ? heap->min->data : nullptr; }

fibheapkey_t fibheap_min_key(fibheap_t heap) { return heap->min ? heap->min->key : 0; }

void *fibheap_extract_min(fibheap_t heap) {
  fibnode_t z = extract_min_node(heap);
  if (!z) return nullptr;
  void *data = z->data;
  std::free(z);
  return data;
}

void *fibheap_replace_key_data(fibheap_t heap, fibnode_t node, fibheapkey_t key, void *data) {
  if (key > node->key) return nullptr;
  void *old = node->data;
  node->data = data;
  lower_key(heap, node, key, false);
  return old;
}

void *fibheap_replace_key(fibheap_t heap, fibnode_t node, fibheapkey_t key) {
  return fibheap_replace_key_data(heap, node, key, node->data);
}

void *fibheap_delete_node(fibheap_t heap, fibnode_t node) {
  void *data = node->data;
  lower_key(heap, node, fibheap_key_min, true);
  fibheap_extract_min(heap);
  return data;
}

fibheap_t fibheap_union(fibheap_t a, fibheap_t b) {
  if (b->root) {
    if (!a->root) {
      a->root = b->root;
      a->min = b->min;
    } else {
      // Splice the two circular root lists.
      fibnode_t a_last = a->root->left;
      fibnode_t b_last = b->root->left;
      a_last->right = b->root;
      b->root->left = a_last;
      b_last->right = a->root;
      a->root->left = b_last;
      if (b->min->key < a->min->key) a->min = b->min;
    }
    a->nodes += b->nodes;
  }
  std::free(b);
  return a;
}
