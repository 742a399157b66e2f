// The tree printer: a readable, nested description of a node and of the
// nodes it refers to, for debugging and for the language's identifier
// printer.  A node is written in full at most once per top-level call;
// deeper or repeated references come out in the one-line form.
#ifndef QUELM_TREE_PRINT_TREE_H
#define QUELM_TREE_PRINT_TREE_H

#include <cstdio>

#include "core/coretypes.h"

void print_tree_node_full(FILE *stream, const char *prefix, tree node, int indent);
void print_tree_node_brief(FILE *stream, const char *prefix, tree node, int indent);
// When count > 0: a newline and `count` spaces.
void print_newline_indent(FILE *stream, int count);

// Where a host address would identify a node or record in printed output,
// this number stands for it: pointers are numbered from 1 in the order in
// which they are first printed in the run, so the text is the same from
// run to run.  A number goes with its object, not its address: once a
// collection takes a heap object, a new object at its address is given a
// new number.
unsigned long printed_pointer_id(const void *pointer);

// Forgets the numbers (a fresh run).
void reset_tree_printer();

#endif
