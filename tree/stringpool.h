// The identifier pool: one identifier_node per distinct name, kept unique
// by the identifier table that the preprocessor shares, and permanent
// copies of other strings.
#ifndef QUELM_TREE_STRINGPOOL_H
#define QUELM_TREE_STRINGPOOL_H

#include "core/hashtable.h"
#include "tree/tree.h"

// The table of every identifier of the run (created by
// init_identifier_pool); the preprocessor is started on it.
extern identifier_table *identifier_pool;

void init_identifier_pool();
tree identifier_from_string(const char *text);
tree identifier_from_string_with_length(const char *text, unsigned length);
tree identifier_if_exists(const char *text);
// A permanent copy of `length` bytes of text and a NUL; a length of -1
// takes the length of the NUL-terminated text.
const char *pool_copy_string(const char *text, int length);
void print_identifier_pool_stats();

#endif
