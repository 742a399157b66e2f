// Graphs for the tests of the analyses.
#include "tests/unit/rtl/graph_fixture.h"

#include "core/varray.h"

// Blocks are created before edges because each edge looks up both its ends by number. The block
// table gets at least one slot, so n of 0 still allocates a valid array.
void make_graph(int n, std::initializer_list<listed_edge> edges) {
  basic_block_info = virtual_array_create(n ? n : 1, int(sizeof(cfg_block *)), "basic_block_info");
  basic_block_count = n;
  // Each block holds one insn, a use of its number, after its note.
  for (int i = 0; i < n; i++) {
    rtx insn = emit_insn(gen_rtx_fmt_e(USE, VOID, gen_rtx_CONST_INT(VOID, i)));
    create_block_for_range(i, insn, insn, nullptr);
  }
  for (const listed_edge &e : edges) make_cfg_edge(block_of(e.src), block_of(e.dest), e.flags);
}

cfg_block *block_of(int index) {
  // Numbers other than -1 and -2 go straight to the block table, so they must name a block already
  // made.
  return index == -1 ? entry_block : index == -2 ? exit_block : basic_block_at(index);
}

cfg_edge *edge_between(int src, int dest) {
  for (cfg_edge *e = block_of(src)->succ; e; e = e->succ_next)
    if (e->dest == block_of(dest)) return e;
  return nullptr;
}

// The graph is released before the insns its blocks refer to, and both are then set up empty,
// ready for another make_graph.
void restart_function() {
  release_basic_blocks(false);
  free_insn_block_map();
  init_flow_storage();
  free_emit_status(current_emit_status);
  init_emit_status();
}

std::string bits_text(const fixed_bitset *set) {
  std::string text = "{";
  // Bits are visited in ascending order. The separator depends on text holding more than the
  // brace, so bits 0 and 2 give "{0 2}" and an empty set "{}".
  for (unsigned i = 0; i < set->n_bits; i++)
    if (fixed_bitset_test(set, i)) text += (text.size() > 1 ? " " : "") + std::to_string(i);
  return text + "}";
}

fixed_bitset **bitset_vector(unsigned n, unsigned bits, std::initializer_list<std::vector<unsigned>> members) {
  fixed_bitset **v = fixed_bitset_vector_alloc(n, bits);
  fixed_bitset_vector_zero(v, n);
  // Lists fill the vector from the front. Fewer than n leave the remaining bitsets empty, and more
  // than n would index past the vector.
  unsigned i = 0;
  for (const std::vector<unsigned> &m : members) {
    for (unsigned b : m) fixed_bitset_set(v[i], b);
    i++;
  }
  return v;
}
