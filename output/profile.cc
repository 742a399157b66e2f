// Arc profiling: the arcs of each function's graph that lie off a
// spanning tree are counted at run time (-fprofile-arcs); the files ".bb"
// and ".bbg" describe the blocks and the graph for a coverage tool
// (-ftest-coverage); the counts of an instrumented run, read from ".da",
// give every block and arc count and the branch probabilities
// (-fbranch-probabilities).  Counts are 64-bit throughout.

#include "output/profile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "c-family/c-decl.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/calls.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfganal.h"
#include "rtl/cfgcleanup.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386-hooks.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

// Counts how often the arcs of a function run, with counters on some arcs and the rest worked out
// from the rule that flow into a block equals flow out. branch_prob does this for one function: it
// adds fake arcs, hangs a record on each arc's aux pointer, picks the spanning tree, writes the
// coverage files, solves the counts and last inserts the counters. init_branch_profiling must come
// before it and end_branch_profiling after the last function. Counter numbers run on through the
// unit in unit_instrumented_edge_count, so output_arc_profile_block has to wait until every
// function has been instrumented.
int unit_instrumented_edge_count;
int profiler_constructor_needed;

namespace {

[[noreturn]] void profile_abort(int line, const char *function) { report_internal_abort("profile.c", line, function); }

FILE *bb_output_stream;
FILE *bbg_output_stream;
FILE *da_input_stream;
// Heap copy owned here, of the file name last written to the ".bb" stream. Null makes the next
// line note that has a file name write a name record.
char *last_bb_source_name;
// Symbol of the counter array, built by init_arc_counter_label. It lives across functions, so it
// is registered there as a collector root.
rtx arc_counter_label;

// Totals for the unit, printed by end_branch_profiling. The branch totals and the histogram grow
// only while a dump stream is open.
struct profile_statistics {
  int blocks;
  int edges;
  int ignored_edges;
  int instrumented_edges;
  int blocks_created;
  int solution_passes;
  int functions;
  int branches;
  int branches_never_executed;
  // Twenty buckets of 500 out of 10000, that is 5% each; the last also takes a probability of
  // exactly 10000.
  int histogram[20];
};
profile_statistics profile_stats;

// Per arc and per block while the pass runs.
struct edge_profile_info {
  // Set once count is known, whether it was read from the file or solved.
  unsigned count_valid : 1;
  // The arc gets no counter; its count follows from the arcs off the tree.
  unsigned on_tree : 1;
  // The arc takes no part in counting, solving or the graph file, and its count stays 0.
  unsigned ignore : 1;
  int64_t count;
};
struct block_profile_info {
  unsigned count_valid : 1;
  // Arcs out of the block, and below into it, whose count is still unknown. At 0 the block's count
  // is the sum of that side; at 1, with the block's count known, the last arc follows.
  int succ_count;
  int pred_count;
  int64_t count;
};

// Valid only while branch_prob has the aux pointers set. An arc made after the records were handed
// out has none, so new arcs must be added before the index is built.
edge_profile_info &edge_info(cfg_edge *e) { return *static_cast<edge_profile_info *>(e->aux); }
block_profile_info &block_info(cfg_block *b) { return *static_cast<block_profile_info *>(b->aux); }

// The numbering of the files: 0 the entry, k + 1 block k, then the exit.
cfg_block *block_of_number(int number) {
  if (number == 0) return entry_block;
  if (number == basic_block_count + 1) return exit_block;
  return basic_block_at(number - 1);
}
// Inverse of block_of_number. With three blocks the entry is 0, blocks 0 to 2 are 1 to 3 and the
// exit is 4. The exit's number depends on basic_block_count, so numbers kept across a change of
// the block count go stale.
int number_of_block(cfg_block *block) {
  if (block == entry_block) return 0;
  if (block == exit_block) return basic_block_count + 1;
  return block->index + 1;
}

// The union-find groups of the spanning tree, by block number.
std::vector<int> *edge_groups;

// Finds the root, then walks the same path again and points each member straight at it. With 1 ->
// 2 -> 3 and 3 its own root, a search from 1 answers 3 and leaves 1 -> 3, which keeps later
// searches short.
int find_group_number(int number) {
  std::vector<int> &groups = *edge_groups;
  int root = number;
  while (groups[size_t(root)] != root) root = groups[size_t(root)];
  while (groups[size_t(number)] != root) {
    // The old link must be saved before it is overwritten, or the rest of the path would be lost.
    int next = groups[size_t(number)];
    groups[size_t(number)] = root;
    number = next;
  }
  return root;
}

// A profile-file name: the dump base without its extension and a suffix.
char *profile_file_name(const char *base, const char *suffix) {
  size_t length = std::strlen(base);
  // Sized for the base before its extension goes, so a base without an extension fits too. The
  // caller frees the result.
  char *name = static_cast<char *>(xmalloc(length + std::strlen(suffix) + 1));
  std::memcpy(name, base, length + 1);
  strip_file_extension(name, int(length));
  std::strcat(name, suffix);
  return name;
}

// Folds bucket i with bucket 19 - i, so a branch taken 3% of the time and one taken 97% both land
// in the 0-5% row: the table shows how predictable branches are, not which way they go. `branches`
// is a divisor and must not be 0; both callers test it first.
void print_histogram(FILE *stream, const int *histogram, int branches) {
  for (int i = 0; i < 10; i++)
    std::fprintf(stream, "%d%% branches in range %d-%d%%\n", (histogram[i] + histogram[19 - i]) * 100 / branches,
                 5 * i, 5 * i + 5);
}

// The line records of one function's blocks for ".bb".
void write_block_lines() {
  // Set by a repeated-line note to drop the next real line note. Being static, it carries over
  // from one block to the next and from one call to the next.
  static int ignore_next_note = 0;
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *block = basic_block_at(i);
    // Starts just after the last real insn before the block, so the line notes standing between
    // that insn and the block's head are credited to this block. With no such insn the scan starts
    // at the head of the chain.
    rtx insn = prev_nonnote_insn(block->head);
    insn = insn ? insn_next(insn) : chain_first_insn();
    profile_write_number(0, bb_output_stream, 4);
    for (; insn && insn != block->end; insn = insn_next(insn)) {
      if (code_of(insn) != NOTE) continue;
      int line = note_line(insn);
      if (line == NOTE_INSN_REPEATED_LINE_NUMBER) {
        ignore_next_note = 1;
      } else if (line <= 0) {
        continue;
      } else if (ignore_next_note) {
        ignore_next_note = 0;
      } else {
        const char *file = note_file(insn);
        // Names are compared by content, so a name record appears only where the source file
        // really changes, also between functions.
        if (file && (!last_bb_source_name || std::strcmp(file, last_bb_source_name) != 0)) {
          std::free(last_bb_source_name);
          last_bb_source_name = xstrdup(file);
          write_bb_string_record(file, -1);
        }
        profile_write_number(line, bb_output_stream, 4);
      }
    }
  }
  profile_write_number(0, bb_output_stream, 4);
}

// The graph of one function for ".bbg".
void write_block_graph(edge_index *edges) {
  // Counted again here because both the header and the arcs that follow must leave out the same
  // ignored arcs.
  int ignored = 0;
  for (int i = 0; i < edges->num_edges; i++)
    if (edge_info(edges->edges[i]).ignore) ignored++;
  // The two extra blocks are the entry and the exit.
  profile_write_number(basic_block_count + 2, bbg_output_stream, 4);
  // The one added is the arc from the exit to the entry, written at the end.
  profile_write_number(edges->num_edges - ignored + 1, bbg_output_stream, 4);
  // The loop stops short of the exit, whose single arc is written by hand below.
  for (int number = 0; number <= basic_block_count; number++) {
    cfg_block *block = block_of_number(number);
    int count = 0;
    for (cfg_edge *e = block->succ; e; e = e->succ_next)
      if (!edge_info(e).ignore) count++;
    profile_write_number(count, bbg_output_stream, 4);
    for (cfg_edge *e = block->succ; e; e = e->succ_next) {
      const edge_profile_info &info = edge_info(e);
      if (info.ignore) continue;
      // Bit 1 marks an arc on the tree, 2 a fake arc and 4 a fall-through, so a fall-through arc
      // on the tree is written as 5. The reader needs the tree bit to know which arcs have no
      // count of their own.
      int flags = (info.on_tree ? 1 : 0) | (e->flags & EDGE_FAKE ? 2 : 0) | (e->flags & EDGE_FALLTHRU ? 4 : 0);
      profile_write_number(number_of_block(e->dest), bbg_output_stream, 4);
      profile_write_number(flags, bbg_output_stream, 4);
    }
  }
  // The arc from the exit back to the entry that the format expects.
  profile_write_number(1, bbg_output_stream, 4);
  // The arc leads to block number 0, the entry, and its flags word of 1 says it is on the tree, as
  // build_profile_spanning_tree assumes.
  profile_write_number(0, bbg_output_stream, 4);
  profile_write_number(1, bbg_output_stream, 4);
  // Closes the function's graph. In this encoding -1 is the bytes 01 00 00 80.
  profile_write_number(-1, bbg_output_stream, 4);
}

// The setjmp calls and the abnormal arcs get fake arcs from the entry and
// to the exit, so that the spanning tree spans them.
void add_setjmp_and_abnormal_fake_arcs() {
  // basic_block_count is read again on every turn, since splitting a block raises it.
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *block = basic_block_at(i);
    // The blocks a split makes are visited in their turn.
    for (rtx insn = block->head, end = insn_next(block->end); insn && insn != end; insn = insn_next(insn)) {
      if (code_of(insn) != CALL_INSN || !lookup_reg_note(insn, REG_SETJMP, nullptr)) continue;
      // The call has to begin its own block, because control can come back to it from elsewhere
      // without passing the insns before it. Anything ahead of the call, a label included, is
      // split off first.
      if (code_of(block->head) == CODE_LABEL || insn != insn_next(block->head)) {
        cfg_edge *split = split_block_after_insn(block, insn_prev(insn));
        make_cfg_edge(entry_block, split->dest, EDGE_FAKE);
        // The call now belongs to the new block, so the rest of this one need not be searched.
        break;
      }
      if (i == 0) profile_abort(620, "branch_prob");
      make_cfg_edge(entry_block, block, EDGE_FAKE);
    }
  }
  // Abnormal arcs between ordinary blocks are ignored later by branch_prob. Without a fake arc to
  // carry their flow, the counts in and out of such a block would not balance.
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *block = basic_block_at(i);
    bool abnormal_out = false, to_exit = false, abnormal_in = false, from_entry = false;
    for (cfg_edge *e = block->succ; e; e = e->succ_next) {
      if ((e->flags & (EDGE_ABNORMAL | EDGE_ABNORMAL_CALL)) && e->dest != exit_block) abnormal_out = true;
      if (e->dest == exit_block) to_exit = true;
    }
    for (cfg_edge *e = block->pred; e; e = e->pred_next) {
      if ((e->flags & (EDGE_ABNORMAL | EDGE_ABNORMAL_CALL)) && e->src != entry_block) abnormal_in = true;
      if (e->src == entry_block) from_entry = true;
    }
    // An arc to the exit that is already there, real or fake, serves as well, so no second one is
    // made.
    if (abnormal_out && !to_exit) {
      if (pass_dump_stream) std::fprintf(pass_dump_stream, "Adding fake exit edge to bb %i\n", int(block->index));
      make_cfg_edge(block, exit_block, EDGE_FAKE);
    }
    if (abnormal_in && !from_entry) {
      if (pass_dump_stream) std::fprintf(pass_dump_stream, "Adding fake entry edge to bb %i\n", int(block->index));
      make_cfg_edge(entry_block, block, EDGE_FAKE);
    }
  }
}

// The one arc of unknown count out of (or into) a block of known count
// gets what the other arcs leave.
void solve_last_arc(cfg_block *block, bool outgoing) {
  // With a block count of 10 and known arcs of 7 and 1, the unknown arc gets 2.
  int64_t total = 0;
  cfg_edge *unknown = nullptr;
  for (cfg_edge *e = outgoing ? block->succ : block->pred; e; e = outgoing ? e->succ_next : e->pred_next) {
    if (edge_info(e).ignore) continue;
    if (!edge_info(e).count_valid && !unknown)
      unknown = e;
    else
      total += edge_info(e).count;
  }
  // The callers come here only when one arc on this side is still open; finding none means the
  // open-arc numbers no longer match the records.
  if (!unknown) profile_abort(1230, "compute_branch_probabilities");
  edge_info(unknown).count = block_info(block).count - total;
  edge_info(unknown).count_valid = 1;
  if (outgoing) {
    // The arc is settled for both its ends. Lowering the number at the far block is what lets the
    // solver move on to it.
    block_info(block).succ_count--;
    block_info(unknown->dest).pred_count--;
  } else {
    block_info(block).pred_count--;
    block_info(unknown->src).succ_count--;
  }
}

// One 8-byte count of the ".da" file, 0 without one.
int64_t next_count() {
  int64_t count = 0;
  // A missing file and a short one both give zeros, so the solver still gets a count for every arc
  // it asks about.
  if (!da_input_stream || profile_read_count(&count, da_input_stream, 8)) return 0;
  return count;
}

}  // namespace

// ---------------------------------------------------------------------
// The number encoding.

int profile_write_number(int64_t value, FILE *stream, int n) {
  // Zeroed, so that for n of 9 or 10 the bytes past the eighth go out as 0 apart from the sign.
  unsigned char buffer[16] = {};
  if (n < 1 || n > 10) return 1;
  bool negative = value < 0;
  // Negated in unsigned arithmetic, where the most negative value does not overflow. Its
  // magnitude, 2 to the 63rd, is then refused by the range checks.
  uint64_t magnitude = negative ? ~uint64_t(value) + 1 : uint64_t(value);
  int value_bytes = n < 8 ? n : 8;
  // The magnitude fills the value bytes, the last one without its sign bit.
  int bits = value_bytes * 8 - (value_bytes == n ? 1 : 0);
  // A shift by 64 would be undefined, so the widths of 64 bits get their own test on the next
  // line. A value that does not fit writes nothing.
  if (bits < 64 && (magnitude >> bits) != 0) return 1;
  if (bits >= 64 && (magnitude >> 63) != 0) return 1;
  // 300 in four bytes is 2C 01 00 00, and -300 is 2C 01 00 80.
  for (int i = 0; i < value_bytes; i++) buffer[i] = uint8_t(magnitude >> (8 * i));
  if (negative) buffer[n - 1] |= 0x80;
  return std::fwrite(buffer, 1, size_t(n), stream) != size_t(n) ? 1 : 0;
}

// Undoes profile_write_number. On a short read, a bad width or a value too large for 64 signed
// bits it answers 1 and leaves *result untouched.
int profile_read_number(int64_t *result, FILE *stream, int n) {
  unsigned char buffer[16];
  if (n < 1 || n > 10) return 1;
  if (std::fread(buffer, 1, size_t(n), stream) != size_t(n)) return 1;
  bool negative = (buffer[n - 1] & 0x80) != 0;
  // The sign bit must go before the bytes are put together, or it would count as part of the
  // magnitude.
  buffer[n - 1] &= 0x7f;
  for (int i = 8; i < n; i++)
    if (buffer[i] != 0) return 1;
  uint64_t magnitude = 0;
  int value_bytes = n < 8 ? n : 8;
  for (int i = value_bytes - 1; i >= 0; i--) magnitude = (magnitude << 8) | buffer[i];
  // Possible only for n above 8, where the eighth byte keeps its top bit.
  if (magnitude >> 63) return 1;
  *result = negative ? -int64_t(magnitude) : int64_t(magnitude);
  return 0;
}

int profile_read_count(int64_t *result, FILE *stream, int n) { return profile_read_number(result, stream, n); }

// Writes the tag, the text with its terminator padded to a multiple of four, and the tag again.
// "main" takes 5 bytes and gets 3 zeros to reach 8; a three-letter name needs none. Tag -1 marks a
// source file and -2 a function. The ".bb" stream must be open.
void write_bb_string_record(const char *text, int tag) {
  size_t length = std::strlen(text);
  profile_write_number(tag, bb_output_stream, 4);
  std::fwrite(text, 1, length + 1, bb_output_stream);
  static const char zeros[4] = {};
  size_t padded = (length + 1 + 3) / 4 * 4;
  std::fwrite(zeros, 1, padded - (length + 1), bb_output_stream);
  profile_write_number(tag, bb_output_stream, 4);
}

// ---------------------------------------------------------------------
// The unit.

void init_arc_counter_label() {
  static bool rooted;
  // The label may be built again for another unit, but its root is registered once.
  if (!rooted) {
    rooted = true;
    gc_register_rtx_root(&arc_counter_label, 1);
  }
  // The name must match the one output_arc_profile_block gives the counter array.
  arc_counter_label = gen_rtx_fmt_s(SYMBOL_REF, SI, pool_copy_string("*LPBX2", -1));
}

void init_branch_profiling(const char *dump_base) {
  if (flag_test_coverage) {
    char *bb = profile_file_name(dump_base, ".bb");
    char *bbg = profile_file_name(dump_base, ".bbg");
    bb_output_stream = std::fopen(bb, "wb");
    if (!bb_output_stream) diag_fatal_io("can't open %s", bb);
    bbg_output_stream = std::fopen(bbg, "wb");
    if (!bbg_output_stream) diag_fatal_io("can't open %s", bbg);
    std::free(bb);
    std::free(bbg);
    std::free(last_bb_source_name);
    last_bb_source_name = nullptr;
  }
  if (flag_branch_probabilities) {
    char *da = profile_file_name(dump_base, ".da");
    da_input_stream = std::fopen(da, "rb");
    // A missing count file is only a warning: the stream stays null and next_count answers 0 for
    // every arc.
    if (!da_input_stream) {
      diag_warning("file %s not found, execution counts assumed to be zero", da);
    } else {
      int64_t ignored;
      // The file opens with one 8-byte number that is no arc count. It must be skipped, or every
      // count would be shifted by one arc.
      profile_read_number(&ignored, da_input_stream, 8);
    }
    std::free(da);
  }
  // gen_arc_counter_increment needs the label, so it is made before any function is instrumented.
  if (flag_profile_arcs) init_arc_counter_label();
  profile_stats = {};
}

void end_branch_profiling() {
  if (flag_test_coverage) {
    if (bb_output_stream) std::fclose(bb_output_stream);
    if (bbg_output_stream) std::fclose(bbg_output_stream);
    // Null streams make branch_prob skip its coverage output.
    bb_output_stream = bbg_output_stream = nullptr;
  }
  if (flag_branch_probabilities && da_input_stream) {
    // The end-of-file mark is set only by a read that tried to go past the end. It therefore has
    // to be tested before the extra read below, which sets it when the file was used up exactly.
    if (std::feof(da_input_stream)) diag_error(".da file contents exhausted too early");
    int64_t extra;
    // Once all functions have taken their counts, this read should fail; a number that can still
    // be read means the file does not match the program.
    if (!profile_read_number(&extra, da_input_stream, 8)) diag_error(".da file contents not exhausted");
    std::fclose(da_input_stream);
    da_input_stream = nullptr;
  }
  if (FILE *dump = pass_dump_stream) {
    const profile_statistics &s = profile_stats;
    std::fputs("\n", dump);
    std::fprintf(dump, "Total number of blocks: %d\n", s.blocks);
    std::fprintf(dump, "Total number of edges: %d\n", s.edges);
    std::fprintf(dump, "Total number of ignored edges: %d\n", s.ignored_edges);
    std::fprintf(dump, "Total number of instrumented edges: %d\n", s.instrumented_edges);
    std::fprintf(dump, "Total number of blocks created: %d\n", s.blocks_created);
    std::fprintf(dump, "Total number of graph solution passes: %d\n", s.solution_passes);
    // Rounded to the nearest: 7 passes over 2 functions give (7 + 1) / 2 = 4.
    if (s.functions)
      std::fprintf(dump, "Average number of graph solution passes: %d\n",
                   (s.solution_passes + s.functions / 2) / s.functions);
    std::fprintf(dump, "Total number of branches: %d\n", s.branches);
    std::fprintf(dump, "Total number of branches never executed: %d\n", s.branches_never_executed);
    if (s.branches) print_histogram(dump, s.histogram, s.branches);
  }
}

// ---------------------------------------------------------------------
// The pass.

cfg_block *find_edge_group(cfg_block *block) { return block_of_number(find_group_number(number_of_block(block))); }

// Works only inside build_profile_spanning_tree, while edge_groups points at its vector.
void union_groups(cfg_block *first, cfg_block *second) {
  int a = find_group_number(number_of_block(first)), b = find_group_number(number_of_block(second));
  // Joining a group to itself would close a cycle in the tree, so callers must test the groups
  // first.
  if (a == b) profile_abort(1062, "union_groups");
  (*edge_groups)[size_t(a)] = b;
}

// Kruskal's method without weights: the order in which arcs are offered decides which stay free of
// counters.
void build_profile_spanning_tree(edge_index *edges) {
  std::vector<int> groups(size_t(basic_block_count + 2));
  for (size_t i = 0; i < groups.size(); i++) groups[i] = int(i);
  edge_groups = &groups;
  // Joining the exit to the entry stands for the arc that returns flow to the start, so that the
  // entry and the exit obey the flow rule too. For entry -> block 0 -> exit the first arc goes on
  // the tree, the second would close the cycle, and one counter is enough.
  union_groups(exit_block, entry_block);
  auto try_edge = [](cfg_edge *e) {
    edge_profile_info &info = edge_info(e);
    if (info.ignore || find_edge_group(e->src) == find_edge_group(e->dest)) return;
    info.on_tree = 1;
    union_groups(e->src, e->dest);
  };
  // These arcs go first because no counter can be put on them: instrument_edges aborts on an
  // abnormal one, and fake arcs are removed before it inserts any code.
  for (int i = 0; i < edges->num_edges; i++) {
    cfg_edge *e = edges->edges[i];
    if (e->flags & (EDGE_ABNORMAL | EDGE_ABNORMAL_CALL | EDGE_FAKE)) try_edge(e);
  }
  // Critical arcs come next, since counting one means splitting it with a new block.
  for (int i = 0; i < edges->num_edges; i++) {
    cfg_edge *e = edges->edges[i];
    if (critical_edge_p(e)) try_edge(e);
  }
  // Arcs already on the tree are offered again here and rejected, as their ends now share a group.
  for (int i = 0; i < edges->num_edges; i++) try_edge(edges->edges[i]);
  // The vector is local, so the pointer must not outlive this call.
  edge_groups = nullptr;
}

// The insns are collected in a sequence of their own and returned, not emitted into the function;
// the sequence has to be taken before it is popped.
rtx gen_arc_counter_increment(int number) {
  push_insn_sequence();
  rtx base = copy_to_mode_reg(SI, arc_counter_label);
  // Counters are 8 bytes wide, so counter 3 lies at offset 24.
  rtx address = rtx_add_constant(base, 8 * number);
  rtx counter = gen_rtx_MEM(DI, address);
  rtx sum = expand_simple_binop(DI, PLUS, counter, const_int_1, counter, 0, METHOD_NO_LIBCALL);
  // The addition is asked to leave its result in the counter itself. If it ends in a register
  // instead, this move stores it, with a copy so that two insns do not share one memory
  // expression.
  if (sum != counter) emit_move_insn(copy_rtx(counter), sum);
  rtx sequence = pending_insns_as_sequence();
  pop_insn_sequence();
  return sequence;
}

void instrument_edges(edge_index *edges) {
  // No count is lost here: branch_prob has marked the fake arcs as on the tree or ignored.
  remove_all_fake_edges();
  int instrumented = 0;
  // compute_branch_probabilities reads the counts by block number and then by successor order. The
  // counters must be numbered by the same walk, or counts would be given to the wrong arcs.
  for (int number = 0; number <= basic_block_count + 1; number++) {
    cfg_block *block = block_of_number(number);
    for (cfg_edge *e = block->succ; e; e = e->succ_next) {
      edge_profile_info &info = edge_info(e);
      if (info.ignore || info.on_tree) continue;
      if (e->flags & EDGE_ABNORMAL) profile_abort(1108, "instrument_edges");
      if (pass_dump_stream)
        std::fprintf(pass_dump_stream, "Edge %d to %d instrumented%s\n", int(e->src->index), int(e->dest->index),
                     critical_edge_p(e) ? " (and split)" : "");
      profiler_constructor_needed = 1;
      // Numbers go on from the functions before: with 10 counters already used, the first arc here
      // gets number 10, at offset 80. The insn is only queued, so the graph does not change under
      // the loop.
      insert_insn_on_edge(gen_arc_counter_increment(unit_instrumented_edge_count + instrumented++), e);
    }
  }
  unit_instrumented_edge_count += instrumented;
  profile_stats.instrumented_edges += instrumented;
  profile_stats.blocks_created += edges->num_edges;
  if (pass_dump_stream) std::fprintf(pass_dump_stream, "%d edges instrumented\n", instrumented);
  // Puts the queued insns in place, splitting arcs where needed, and so must follow the walk.
  commit_pending_edge_insertions();
}

// Reads the counts of the arcs off the tree, solves the others by the flow rule, and turns counts
// into probabilities and insn notes. The aux pointers of arcs and blocks must be set, with the
// tree and the ignored arcs already settled.
void compute_branch_probabilities() {
  for (int number = 0; number <= basic_block_count + 1; number++) {
    cfg_block *block = block_of_number(number);
    block_profile_info &info = block_info(block);
    for (cfg_edge *e = block->succ; e; e = e->succ_next)
      if (!edge_info(e).ignore) info.succ_count++;
    for (cfg_edge *e = block->pred; e; e = e->pred_next)
      if (!edge_info(e).ignore) info.pred_count++;
  }
  // The exit has no arcs out and the entry none in, which would read as a known sum of 0. The
  // value 2 matches neither the 0 nor the 1 case, so these sides are never used.
  block_info(exit_block).succ_count = 2;
  block_info(entry_block).pred_count = 2;

  int read = 0;
  for (int number = 0; number <= basic_block_count + 1; number++) {
    cfg_block *block = block_of_number(number);
    for (cfg_edge *e = block->succ; e; e = e->succ_next) {
      edge_profile_info &info = edge_info(e);
      if (info.ignore || info.on_tree) continue;
      read++;
      info.count = next_count();
      info.count_valid = 1;
      // A count that was read is one unknown fewer for both ends of the arc.
      block_info(e->src).succ_count--;
      block_info(e->dest).pred_count--;
      if (pass_dump_stream) {
        std::fprintf(pass_dump_stream, "\nRead edge from %i to %i, count:", int(e->src->index), int(e->dest->index));
        std::fprintf(pass_dump_stream, "%ld", long(info.count));
      }
    }
  }
  if (pass_dump_stream) std::fprintf(pass_dump_stream, "\n%d edge counts read\n", read);

  // Solve: every block and arc count from the ones read.
  int passes = 0;
  // Repeats until a pass finds nothing new, so the last pass only confirms. For entry -> block 0
  // -> exit with 5 read on the last arc, the first pass finds exit 5, block 0 5, the arc into it 5
  // and entry 5; the second changes nothing.
  for (bool changes = true; changes;) {
    passes++;
    changes = false;
    for (int number = basic_block_count + 1; number >= 0; number--) {
      cfg_block *block = block_of_number(number);
      block_profile_info &info = block_info(block);
      if (!info.count_valid) {
        // One side fully known is enough for the block's count. The arcs out are used when both
        // sides are known.
        if (info.succ_count == 0 || info.pred_count == 0) {
          int64_t total = 0;
          if (info.succ_count == 0) {
            for (cfg_edge *e = block->succ; e; e = e->succ_next)
              if (!edge_info(e).ignore) total += edge_info(e).count;
          } else {
            for (cfg_edge *e = block->pred; e; e = e->pred_next)
              if (!edge_info(e).ignore) total += edge_info(e).count;
          }
          info.count = total;
          info.count_valid = 1;
          changes = true;
        }
      }
      if (!info.count_valid) continue;
      // Solving an arc lowers the open number of a neighbouring block, so another pass may find
      // more.
      if (info.succ_count == 1) {
        solve_last_arc(block, true);
        changes = true;
      }
      if (info.pred_count == 1) {
        solve_last_arc(block, false);
        changes = true;
      }
    }
  }
  profile_stats.solution_passes += passes;
  if (pass_dump_stream) {
    dump_flow_graph(pass_dump_stream);
    std::fprintf(pass_dump_stream, "Graph solving took %d passes.\n\n", passes);
  }
  for (int i = 0; i < basic_block_count; i++) {
    // Every ordinary block must have no unknown arcs left. The entry and the exit are not tested,
    // since they hold the placeholder 2.
    const block_profile_info &info = block_info(basic_block_at(i));
    if (info.succ_count || info.pred_count) profile_abort(1270, "compute_branch_probabilities");
  }

  // The probabilities.
  int histogram[20] = {};
  int branches = 0, never_executed = 0;
  // The graph keeps 32-bit counts, so a larger one becomes 2147483647. The probabilities below are
  // taken from the 64-bit counts and lose nothing by it.
  auto clamp = [](int64_t count) { return int32_t(count > INT32_MAX ? INT32_MAX : count < INT32_MIN ? INT32_MIN : count); };
  for (int number = 0; number <= basic_block_count + 1; number++) {
    cfg_block *block = block_of_number(number);
    block->count = clamp(block_info(block).count);
    for (cfg_edge *e = block->succ; e; e = e->succ_next) e->count = clamp(edge_info(e).count);
  }
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *block = basic_block_at(i);
    int64_t total = block_info(block).count;
    bool conditional = block->end && is_conditional_jump(block->end) && block->succ && block->succ->succ_next;
    if (total) {
      for (cfg_edge *e = block->succ; e; e = e->succ_next) {
        // (count x 10000 + total / 2) / total, in a width no count can
        // overflow.
        __int128 wide = (__int128(edge_info(e).count) * REG_BR_PROB_BASE + total / 2) / total;
        // Brought into 32-bit range before the test and the message, which prints it as an int.
        int64_t probability = wide > INT32_MAX ? INT32_MAX : wide < INT32_MIN ? INT32_MIN : int64_t(wide);
        // Counts that do not fit the graph can give an arc more than its block or less than
        // nothing. That is reported, and an even chance is used so that the work can go on.
        if (probability < 0 || probability > REG_BR_PROB_BASE) {
          diag_error("corrupted profile info: prob for %d-%d thought to be %d", int(e->src->index), int(e->dest->index),
                     int(probability));
          probability = REG_BR_PROB_BASE / 2;
        }
        // Rounded to the nearest: an arc with 2 of 3 executions gets (20000 + 1) / 3 = 6667.
        e->probability = int32_t(probability);
      }
      if (conditional) {
        // The first arc that is neither fake nor a fall-through is the jump's taken side, which is
        // what the note describes.
        cfg_edge *branch = block->succ;
        while (branch && (branch->flags & (EDGE_FAKE | EDGE_FALLTHRU))) branch = branch->succ_next;
        if (branch) {
          // 10000 / 500 would be 20, one past the table, so certainty goes in bucket 19. A
          // probability of 6667 goes in bucket 13.
          int bucket = branch->probability == REG_BR_PROB_BASE ? 19 : branch->probability / 500;
          histogram[bucket]++;
          // An existing note is changed in place, so the jump does not end up with two.
          if (rtx note = lookup_reg_note(block->end, REG_BR_PROB, nullptr))
            note_datum(note) = gen_rtx_CONST_INT(VOID, branch->probability);
          else
            insn_reg_notes(block->end) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PROB),
                                                        gen_rtx_CONST_INT(VOID, branch->probability),
                                                        insn_reg_notes(block->end));
          branches++;
        }
      }
    } else {
      // A block that never ran tells nothing, so its ordinary arcs share evenly: three get 3333
      // each. If it has only complex or fake arcs, those share instead.
      int normal = 0, all = 0;
      for (cfg_edge *e = block->succ; e; e = e->succ_next) {
        all++;
        if (!(e->flags & (EDGE_COMPLEX | EDGE_FAKE))) normal++;
      }
      for (cfg_edge *e = block->succ; e; e = e->succ_next) {
        if (normal)
          e->probability = e->flags & (EDGE_COMPLEX | EDGE_FAKE) ? 0 : REG_BR_PROB_BASE / normal;
        else
          e->probability = REG_BR_PROB_BASE / all;
      }
      if (conditional) {
        branches++;
        never_executed++;
      }
    }
  }
  if (pass_dump_stream) {
    std::fprintf(pass_dump_stream, "%d branches\n", branches);
    std::fprintf(pass_dump_stream, "%d branches never executed\n", never_executed);
    if (branches) print_histogram(pass_dump_stream, histogram, branches);
    profile_stats.branches += branches;
    profile_stats.branches_never_executed += never_executed;
    for (int i = 0; i < 20; i++) profile_stats.histogram[i] += histogram[i];
    std::fputs("\n\n", pass_dump_stream);
  }
}

void branch_prob() {
  // The function's name has to come before its line records in the ".bb" stream.
  if (flag_test_coverage && bb_output_stream && current_function_tree && decl_name(current_function_tree))
    write_bb_string_record(identifier_text(decl_name(current_function_tree)), -2);
  profile_stats.functions++;

  // Fake arcs come first, because the edge index and the records made from it must cover them.
  add_fake_edges_for_calls(nullptr);
  add_fake_exit_edges();
  add_setjmp_and_abnormal_fake_arcs();

  edge_index *edges = build_edge_index();
  // The aux pointers point into this vector, so it must not grow once they are set. Its records
  // start zeroed, which means not valid, not on the tree and not ignored.
  std::vector<edge_profile_info> edge_records(size_t(edges->num_edges));
  for (int i = 0; i < edges->num_edges; i++) {
    cfg_edge *e = edges->edges[i];
    e->aux = &edge_records[size_t(i)];
    e->count = 0;
    // Abnormal arcs between ordinary blocks cannot carry a counter; the fake arcs added above
    // stand for their flow.
    if ((e->flags & (EDGE_ABNORMAL | EDGE_ABNORMAL_CALL)) && e->src != entry_block && e->dest != exit_block)
      edge_records[size_t(i)].ignore = 1;
  }

  if (flag_test_coverage && bb_output_stream) write_block_lines();

  build_profile_spanning_tree(edges);
  int ignored = 0;
  for (int i = 0; i < edges->num_edges; i++) {
    cfg_edge *e = edges->edges[i];
    edge_profile_info &info = edge_records[size_t(i)];
    // A fake arc left off the tree would need a counter, and there is no code to hold one. It can
    // be dropped only after the tree has been built.
    if ((e->flags & EDGE_FAKE) && !info.ignore && !info.on_tree) info.ignore = 1;
    if (info.ignore) ignored++;
  }
  if (pass_dump_stream) {
    std::fprintf(pass_dump_stream, "%d basic blocks\n", basic_block_count);
    std::fprintf(pass_dump_stream, "%d edges\n", edges->num_edges);
    std::fprintf(pass_dump_stream, "%d ignored edges\n", ignored);
  }
  profile_stats.blocks += basic_block_count + 2;
  profile_stats.edges += edges->num_edges;
  profile_stats.ignored_edges += ignored;

  // Written only now, since the tree and ignore marks are final from here on.
  if (flag_test_coverage && bbg_output_stream) write_block_graph(edges);

  // Has to come before the instrumentation, which takes away the fake arcs the solver needs and
  // splits blocks.
  if (flag_branch_probabilities) {
    std::vector<block_profile_info> block_records(size_t(basic_block_count + 2));
    for (int number = 0; number <= basic_block_count + 1; number++)
      block_of_number(number)->aux = &block_records[size_t(number)];
    compute_branch_probabilities();
    // The block records die with this scope, so nothing may keep pointing at them.
    for (int number = 0; number <= basic_block_count + 1; number++) block_of_number(number)->aux = nullptr;
  }

  if (flag_profile_arcs) {
    instrument_edges(edges);
    // The counter insns use new pseudo registers, so the register tables must be made larger for
    // later passes.
    grow_reg_info_table(pseudo_reg_limit(), 0, 0);
  }

  remove_all_fake_edges();
  // The arc records are about to go out of scope; the aux pointers are cleared for whichever pass
  // uses them next.
  for (int i = 0; i < basic_block_count; i++) {
    for (cfg_edge *e = basic_block_at(i)->succ; e; e = e->succ_next) e->aux = nullptr;
  }
  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next) e->aux = nullptr;
  release_edge_index(edges);
  cleanup_flow_graph(flag_profile_arcs ? CLEANUP_EXPENSIVE : 0);
  if (pass_dump_stream) dump_flow_graph(pass_dump_stream);
}

// ---------------------------------------------------------------------
// The constructor and the counter block.

void create_profiler_constructor() {
  // Nothing is built when no arc was instrumented. Clearing the flag makes a second call do
  // nothing.
  if (!profiler_constructor_needed) return;
  profiler_constructor_needed = 0;

  char *text = concat(identifier_text(file_scope_function_name("I")), "TALY", nullptr);
  tree name = identifier_from_string(text);
  std::free(text);
  tree decl = build_decl_node(FUNCTION_DECL, name, function_type_returning(std_void_type, nullptr));
  as_decl(decl)->external_flag = 0;
  // With constructor support the function stays local and is handed to the target's constructor
  // hook at the end; without it the function is made public.
  decl->public_flag = target_hooks.have_ctors_dtors ? 0 : 1;
  decl->used_flag = 1;
  decl_result(decl) = build_decl_node(RESULT_DECL, nullptr, std_void_type);

  decl = declare_in_scope(decl);
  output_top_level_decl(decl, nullptr, 1, 0);
  announce_function_name(decl);
  current_function_tree = decl;
  decl_initial(decl) = error_mark_tree;
  make_decl_rtl(decl, nullptr);
  begin_function_expansion(decl, current_input_name, current_line);
  enter_scope_level(0);
  expand_function_start(decl, 0);

  // Passes the run-time the address of the header that output_arc_profile_block writes under this
  // same label.
  rtx table = copy_to_mode_reg(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, pool_copy_string("*LPBX0", -1)));
  emit_libcall_no_value(gen_rtx_fmt_s(SYMBOL_REF, SI, "__bb_init_func"), libcall_normal, DI, 1, table, SI);

  expand_function_end(current_input_name, current_line, 0);
  leave_scope_level(1, 0, 1);

  // The constructor is compiled with profiling off. Otherwise it could get counters of its own, or
  // take counts from the ".da" file that belong to no function of the program.
  int saved_inline = flag_inline_functions, saved_coverage = flag_test_coverage;
  int saved_arcs = flag_profile_arcs, saved_probabilities = flag_branch_probabilities;
  flag_inline_functions = flag_test_coverage = flag_profile_arcs = flag_branch_probabilities = 0;
  rest_of_compilation(decl);
  flag_inline_functions = saved_inline;
  flag_test_coverage = saved_coverage;
  flag_profile_arcs = saved_arcs;
  flag_branch_probabilities = saved_probabilities;
  current_function_tree = nullptr;

  if (target_hooks.have_ctors_dtors) target_hooks.constructor(mem_address(decl_rtl(decl)), 65535);
}

void output_arc_profile_block(const char *dump_base) {
  if (!flag_profile_arcs) return;
  // One 8-byte counter per arc instrumented in the unit, matching the offsets in
  // gen_arc_counter_increment.
  unsigned size = 8u * unsigned(unit_instrumented_edge_count);
  auto block_label = [](int number) {
    char name[16];
    std::snprintf(name, sizeof name, "*%s%ld", "LPBX", long(number));
    return gen_rtx_fmt_s(SYMBOL_REF, SI, pool_copy_string(name, -1));
  };

  switch_to_data_section();
  output_align_directive(128);
  std::fprintf(asm_output, "%s%d:\n", "LPBX", 0);
  // The header read by the run-time, whose word order is fixed: word 1 points at the ".da" name,
  // word 2 at the counters, and word 3 gives their number. The 44 in word 6 equals the size of
  // these eleven 4-byte words.
  rtx words[11] = {const_int_0,
                   block_label(1),
                   block_label(2),
                   gen_rtx_CONST_INT(VOID, unit_instrumented_edge_count),
                   const_int_0,
                   const_int_0,
                   gen_rtx_CONST_INT(VOID, 44),
                   const_int_0,
                   const_int_0,
                   const_int_0,
                   const_int_0};
  for (rtx word : words) assemble_integer(word, 4, 32, 1);

  // The ".da" file the run-time writes: the directory is unknown here,
  // so the name is the dump base without its extension and ".da".
  std::fprintf(asm_output, "%s%d:\n", "LPBX", 1);
  const char *directory = current_directory_stub();
  char *joined = concat(directory ? directory : "", directory ? "/" : "", dump_base, nullptr);
  size_t length = std::strlen(joined);
  // Looks for a dot in the last two to five characters, so an extension of one to four letters
  // goes: "foo.c" becomes "foo" and then "foo.da". A longer extension stays.
  for (size_t back = 2; back <= 5 && back <= length; back++)
    if (joined[length - back] == '.') {
      joined[length - back] = '\0';
      break;
    }
  char *name = concat(joined, ".da", nullptr);
  // The length includes the terminator, so the run-time finds a C string.
  output_ascii_string(name, std::strlen(name) + 1);
  std::free(name);
  std::free(joined);

  if (size > 0) {
    std::fputs("\t.data\n", asm_output);
    // The largest power of two up to 16 that is not above the size: one counter is aligned to 8,
    // two or more to 16.
    unsigned align = 16;
    while (align > size) align /= 2;
    if (align > 1) std::fprintf(asm_output, "\t.balign %u\n", align);
    output_symbol_name(asm_output, "*LPBX2");
    std::fprintf(asm_output, ":\n\t.space %u\n", size);
  } else {
    // The header names this label even when there are no counters, so it must still be defined.
    std::fprintf(asm_output, "\t.balign %d\n", 16);
    std::fprintf(asm_output, "%s%d:\n", "LPBX", 2);
  }
}

// Leaves the file streams alone; end_branch_profiling closes those. The counter label is gone
// afterwards, so init_arc_counter_label must run again before more arcs are instrumented.
void profile_reset() {
  unit_instrumented_edge_count = 0;
  profiler_constructor_needed = 0;
  profile_stats = {};
  std::free(last_bb_source_name);
  last_bb_source_name = nullptr;
  arc_counter_label = nullptr;
}
