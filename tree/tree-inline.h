// Tree-level inlining: calls of suitable functions whose statement trees
// are saved are replaced by copies of the callees' bodies before the
// caller is expanded; and the generic tree walker.
#ifndef QUELM_TREE_TREE_INLINE_H
#define QUELM_TREE_TREE_INLINE_H

#include "core/coretypes.h"
#include "core/langhooks.h"
#include "support/hashtab.h"

// Whether fn may be inlined at tree level (asked without an expansion in
// progress).  Sets fn's uninlinable mark from the answer.
int function_inlinable_p(tree fn);

// Notes that a function of the unit is declared inline: from then on the
// bodies are walked for calls to inline (before, none can be inlined).
void note_inline_declaration();

// Inlines the calls throughout fn's saved statement tree and records on
// fn the functions inlined into it.
void inline_calls_in_function(tree fn);

// Walks the tree at *node: the callback first, then (unless it cleared
// the walk-subtrees flag) the operands by the node's kind; the chain of a
// statement is followed iteratively.  Returns the first non-null callback
// result.  With a visited set, a node already in it is not entered again.
tree walk_tree(tree *node, walk_tree_fn callback, void *data, htab_t visited);

// The copying callback: copies expressions, statements, lists and vectors
// node by node; types, declarations and constants are shared.
tree copy_tree_walk_callback(tree *node, int *walk_subtrees, void *data);

// The variable of the caller that receives an inlined call's value: a
// copy of the callee's result declaration owned by the function being
// expanded (inline_state is the state of the running expansion).
tree inline_result_variable(tree result, void *inline_state);

#endif
