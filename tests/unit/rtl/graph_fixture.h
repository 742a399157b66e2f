// Graphs for the tests of the analyses over the control-flow graph:
// blocks made directly with the edges a test lists, and the text of
// dumps.
#ifndef QUELM_TESTS_UNIT_RTL_GRAPH_FIXTURE_H
#define QUELM_TESTS_UNIT_RTL_GRAPH_FIXTURE_H

#include <initializer_list>
#include <string>
#include <vector>

#include "rtl/cfg.h"
#include "rtl/fixed-bitset.h"
#include "tests/unit/rtl/cfg_test.h"

// An edge of a listed graph; -1 is the entry block, -2 the exit block.
struct listed_edge {
  int src, dest;
  uint32_t flags = 0;
};

// n blocks (a basic-block note and a use each) joined by the listed edges.
void make_graph(int n, std::initializer_list<listed_edge> edges);
cfg_block *block_of(int index);  // -1 entry, -2 exit
cfg_edge *edge_between(int src, int dest);

// Drops the graph and the insn chain, for the next case of a table.
void restart_function();

// The members of a bitset as text: "{0 2 3}".
std::string bits_text(const fixed_bitset *set);
// A vector of n bitsets of bits bits, with the listed members set.
fixed_bitset **bitset_vector(unsigned n, unsigned bits, std::initializer_list<std::vector<unsigned>> members = {});

#endif
