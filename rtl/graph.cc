// Graph (VCG) dumps of the insn chain.
#include "rtl/graph.h"

#include <cstdio>
#include <cstdlib>

#include "core/diagnostic.h"
#include "expand/function.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "support/xmalloc.h"

// Writes the insn chain as text for a VCG viewer, in a file built up over several opens. The clean
// step truncates the file and opens the outer graph, a dump appends one nested graph, and the
// finish step appends the closing brace, so they run in that order with the same base and suffix.
// A dump walks the chain once, and two tables from insn uid to block index tell it where to open
// and close a block's sub-graph. Nodes are titled with the function's name and the insn uid, and
// edges find their ends by those titles.
static char *graph_file_name(const char *base, const char *suffix) { return concat(base, suffix, ".vcg", nullptr); }

void clean_graph_dump_file(const char *base, const char *suffix) {
  char *name = graph_file_name(base, suffix);
  FILE *stream = std::fopen(name, "w");
  if (!stream) diag_fatal_io("can't open %s", name);
  std::fputs("graph: {\nport_sharing: no\n", stream);
  std::fclose(stream);
  std::free(name);
}

// Append mode creates a missing file too, so without the clean step before it this would leave a
// lone closing brace.
void finish_graph_dump_file(const char *base, const char *suffix) {
  char *name = graph_file_name(base, suffix);
  if (FILE *stream = std::fopen(name, "a")) {
    std::fputs("}\n", stream);
    std::fclose(stream);
  }
  std::free(name);
}

namespace {

enum edge_class { PLAIN_EDGE = 0, ABNORMAL_EDGE = 2, SKIP_EDGE = 3 };

struct graph_writer {
  FILE *stream;
  const char *function;

  // A nonzero cls outranks block_edge when the colour is chosen: with block_edge true,
  // ABNORMAL_EDGE gives red and "class: 2", while PLAIN_EDGE gives blue and no class.
  void edge(int from, int to, bool block_edge, int cls) {
    const char *color = cls == ABNORMAL_EDGE ? "color: red " : cls == SKIP_EDGE ? "color: green "
                        : block_edge         ? "color: blue "
                                             : "";
    std::fprintf(stream, "edge: { sourcename: \"%s.%d\" targetname: \"%s.%d\" %s", function, from, function, to, color);
    if (cls) std::fprintf(stream, "class: %d ", cls);
    std::fputs("}\n", stream);
  }

  void node(rtx insn) {
    if (!insn_prev(insn))
      std::fprintf(stream, "edge: { sourcename: \"%s.0\" targetname: \"%s.%d\" }\n", function, function,
                   insn_uid(insn));
    rtx_code code = code_of(insn);
    // The colour for a CODE_LABEL carries a second attribute, its shape, through the same %s.
    const char *color = code == NOTE                                ? "lightgrey"
                        : code == INSN                              ? "green"
                        : code == JUMP_INSN || code == CALL_INSN    ? "darkgreen"
                        : code == CODE_LABEL                        ? "darkgrey\n  shape: ellipse"
                                                                    : "white";
    std::fprintf(stream, "node: {\n  title: \"%s.%d\"\n  color: %s\n  label: \"%s %d\n", function, insn_uid(insn),
                 color, rtx_name(code), insn_uid(insn));
    if (code == NOTE) {
      int kind = note_line(insn);
      std::fprintf(stream, " %s", kind < 0 ? insn_note_names[kind - NOTE_INSN_BIAS] : "");
    } else {
      print_single_insn(stream, insn_p(insn) ? insn_pattern(insn) : insn);
    }
    std::fputs("\"\n}\n", stream);
  }
};

}  // namespace

void dump_insns_as_vcg_graph(const char *base, const char *suffix, rtx insns) {
  if (!basic_block_info) return;
  char *name = graph_file_name(base, suffix);
  FILE *stream = std::fopen(name, "a");
  std::free(name);
  if (!stream) return;
  if (!insns) {
    std::fputs("(nil)\n", stream);
    std::fclose(stream);
    return;
  }
  int limit = insn_uid_limit();
  // One slot more than there are uids: an insn whose uid is out of range shares the slot at limit,
  // so the lookups stay inside the arrays.
  int *starts = static_cast<int *>(xmalloc((size_t(limit) + 1) * sizeof(int)));
  int *ends = static_cast<int *>(xmalloc((size_t(limit) + 1) * sizeof(int)));
  for (int i = 0; i <= limit; i++) starts[i] = ends[i] = -1;
  auto slot = [limit](rtx insn) { return insn_uid(insn) >= 0 && insn_uid(insn) < limit ? insn_uid(insn) : limit; };
  for (int i = basic_block_count - 1; i >= 0; i--) {
    cfg_block *b = basic_block_at(i);
    starts[slot(b->head)] = i;
    ends[slot(b->end)] = i;
  }

  graph_writer w = {stream, current_function && current_function->display_name ? current_function->display_name : ""};
  // A global switch, set after the last early return and cleared below, so no path leaves it on.
  rtx_graph_form = 1;
  std::fprintf(stream, "graph: { title: \"%s\"\nfolding: 1\nhidden: 2\nnode: { title: \"%s.0\" }\n", w.function,
               w.function);
  for (rtx insn = insn_next(insns); insn; insn = insn_next(insn)) {
    int s = slot(insn);
    // Barriers and notes between blocks are not drawn.
    if (starts[s] < 0 && ends[s] < 0 && (code_of(insn) == BARRIER || code_of(insn) == NOTE)) continue;
    if (int index = starts[s]; index >= 0) {
      std::fprintf(stream, "graph: {\ntitle: \"%s.BB%d\"\nfolding: 1\ncolor: lightblue\nlabel: \"basic block %d",
                   w.function, index, index);
      std::fputs("\"\n\n", stream);
      if (index == 0) w.edge(0, insn_uid(insn), true, PLAIN_EDGE);
    }
    w.node(insn);
    rtx next = next_nonnote_insn(insn);
    bool edge_to_next = false;
    // A block of one insn has both its entries set, so its sub-graph is opened and closed in the
    // same round.
    if (int index = ends[s]; index >= 0) {
      std::fputs("}\n", stream);
      for (cfg_edge *e = basic_block_at(index)->succ; e; e = e->succ_next) {
        int cls = (e->flags & EDGE_ABNORMAL) ? ABNORMAL_EDGE : PLAIN_EDGE;
        if (e->dest != exit_block) {
          rtx head = e->dest->head;
          w.edge(insn_uid(insn), insn_uid(head), next != head, cls);
          // Remembers that an edge already reaches the following insn, or the END node when
          // nothing follows, so that the chain edge below is not drawn a second time.
          if (head == next) edge_to_next = true;
        } else {
          // The exit block has no insn to point at; 999999 is the title of the END node written
          // last.
          w.edge(insn_uid(insn), 999999, next != nullptr, cls);
          if (!next) edge_to_next = true;
        }
      }
    }
    if (edge_to_next) continue;
    if (!next || code_of(next) != BARRIER) {
      w.edge(insn_uid(insn), next ? insn_uid(next) : 999999, false, PLAIN_EDGE);
    } else {
      // Past the barrier, which has no node.
      do next = insn_next(next);
      while (next && (code_of(next) == NOTE || code_of(next) == BARRIER));
      w.edge(insn_uid(insn), next ? insn_uid(next) : 999999, false, SKIP_EDGE);
    }
  }
  rtx_graph_form = 0;
  std::fprintf(stream, "node: { title: \"%s.999999\" label: \"END\" }\n}\n", w.function);
  std::free(starts);
  std::free(ends);
  std::fclose(stream);
}
