// ---------------------------------------------------------------------
// Interblock and speculative motion.
//
// Before this section runs for a region of several blocks: the region's
// blocks have their positions (block_position, region_block), the region
// edge table covers every edge of the function, the dependences of the
// region are analysed with their forward links and pending counts, and
// the live-at-start sets of the blocks are current.  It leaves, per
// region, the probability, dominance and edge data of every position,
// and per target the candidate table of the later positions; the region
// scheduler's hook operations below use them to let an insn of a later
// block issue in the target only when that cannot change what the
// program does: the source is dominated by the target and reached often
// enough, and when some path from the target may miss the source (a
// speculative motion) the insn must set only registers dead on those
// paths, must not trap where it did not, and must not touch memory.

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "opt/haifa-sched.h"
#include "opt/sched-deps.h"
#include "opt/sched-rgn.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"

// The probabilities are single-precision values and every intermediate
// result is stored in a float variable before it is used, so that the
// decisions taken from them (the 40 % threshold, the ranking of sources)
// are those of IEEE single precision on every host: the host must
// evaluate float arithmetic in float, not in a wider format.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in single precision");

float *block_probability{};
fixed_bitset **block_dominators{};
fixed_bitset **ancestor_edge_set{};
fixed_bitset **potential_escape_edges{};
int *edge_bit{};
int *region_edge_list{};
int region_edge_bits{};
candidate_record *candidate_table{};

// The block lists of the candidate records of one target, their capacity
// and fill, and a scratch array receiving the escape-edge bits of one
// candidate.
static int *ib_list_array{};
static int ib_list_capacity{};
static int ib_list_used{};
static int *ib_escape_bit_scratch{};
// Per block index, whether the block is already in the update list being
// built (cleared again after each candidate).
static unsigned char *ib_update_listed{};
// Per insn uid: the insns known not to lead to a branch for the source
// block being tested (see ib_leads_to_branch), and the list of them to
// clear afterwards.
static unsigned char *ib_no_branch_seen{};
static int *ib_no_branch_list{};
static int ib_no_branch_count{};
static int ib_uid_capacity{};
static int ib_no_branch_list_capacity{};

// The minimum probability, in percent of the target's, of a source block.
constexpr int ib_min_probability = 40;

// The position of the block of insn within the current region, or -1 when
// the insn lies outside it.
static int ib_insn_position(rtx insn) {
  cfg_block *block = block_for_insn(insn);
  if (!block) return -1;
  int index = block->index;
  if (index < 0) return -1;
  int region = block_region[region_block(0)];
  if (block_region[index] != region) return -1;
  return block_position[index];
}

static bool ib_in_current_region(int block_index) {
  return block_index >= 0 && block_region[block_index] == block_region[region_block(0)];
}

// ---------------------------------------------------------------------
// Per-region data.

// The per-position data of position p.  Dominators, ancestor edges and
// escape edges are computed from the in-edges of the block, which all
// come from earlier positions in a region built in topological order of
// its forward edges; an in-edge from a block outside the region or from
// a later position (which cannot occur in such a region) would leave the
// block dominated by itself alone, so that it is never a source.
void block_dominance_and_probability(int p) {
  fixed_bitset *dominators = block_dominators[p];
  if (p == 0) {
    block_probability[0] = 1.0f;
    fixed_bitset_zero(dominators);
    fixed_bitset_set(dominators, 0);
  } else {
    int block = region_block(p);
    fixed_bitset *ancestors = ancestor_edge_set[p];
    fixed_bitset *escapes = potential_escape_edges[p];
    fixed_bitset_ones(dominators);
    float probability = 0.0f;
    bool foreign_predecessor = false;
    int first_in = block_in_edge[block];
    int in = first_in;
    if (!in) foreign_predecessor = true;
    while (in) {
      const region_edge &edge = region_edge_table[in];
      int pred = edge.from_block;
      int q = ib_in_current_region(pred) ? block_position[pred] : -1;
      if (q < 0 || q >= p || edge_bit[in] < 0) {
        foreign_predecessor = true;
      } else {
        fixed_bitset_and(dominators, dominators, block_dominators[q]);
        fixed_bitset_or(ancestors, ancestors, ancestor_edge_set[q]);
        fixed_bitset_set(ancestors, unsigned(edge_bit[in]));
        fixed_bitset_or(escapes, escapes, potential_escape_edges[q]);
        int out_count = 0;
        int leaving_count = 0;
        int first_out = block_out_edge[pred];
        int out = first_out;
        do {
          out_count++;
          if (!ib_in_current_region(region_edge_table[out].to_block)) leaving_count++;
          if (edge_bit[out] >= 0) fixed_bitset_set(escapes, unsigned(edge_bit[out]));
          out = region_edge_table[out].next_out;
        } while (out && out != first_out);
        float divisor = float(out_count - leaving_count);
        float share;
        if (leaving_count > 0) {
          float scaled = block_probability[q] * 0.9f;
          share = scaled / divisor;
        } else {
          share = block_probability[q] / divisor;
        }
        float sum = probability + share;
        probability = sum;
      }
      in = edge.next_in;
      if (in == first_in) break;
    }
    if (foreign_predecessor) fixed_bitset_zero(dominators);
    fixed_bitset_set(dominators, unsigned(p));
    fixed_bitset_andnot(escapes, escapes, ancestors);
    block_probability[p] = probability;
  }
  if (sched_verbosity >= 2) {
    float percent = block_probability[p] * 100.0f;
    fprintf(sched_dump_stream, ";;  bb_prob(%d, %d) = %3d\n", p, region_block(p), int(percent));
  }
}

// Grows a zero-filled scratch array to hold at least count entries of
// size bytes, keeping what it holds.  The scratch arrays of this section
// live for the rest of the run and are zero (or -1 for edge_bit) between
// uses, so that a function of many small regions never pays for arrays
// of its whole size per region.
static void *ib_grow(void *array, int *capacity, int count, size_t size) {
  if (count <= *capacity) return array;
  int wanted = count > 2 * *capacity ? count : 2 * *capacity;
  void *grown = xcalloc(size_t(wanted), size);
  if (array) {
    std::memcpy(grown, array, size_t(*capacity) * size);
    std::free(array);
  }
  *capacity = wanted;
  return grown;
}

static int *ib_edge_bit_store{};
static int ib_edge_bit_capacity{};
static int *ib_edge_list_store{};
static int ib_edge_list_capacity{};
static int ib_update_capacity{};

// Sets up the data of a region of several blocks: the numbering of the
// edges that leave its blocks (in edge order), then the probability,
// dominators, ancestor and escape edges of each position.
void interblock_region_start() {
  int size = current_region_size;
  block_probability = static_cast<float *>(xcalloc(size_t(size), sizeof(float)));
  block_dominators = fixed_bitset_vector_alloc(unsigned(size), unsigned(size));

  int edge_limit = region_edge_count > 0 ? region_edge_count : 1;
  int old_capacity = ib_edge_bit_capacity;
  ib_edge_bit_store = static_cast<int *>(ib_grow(ib_edge_bit_store, &ib_edge_bit_capacity, edge_limit, sizeof(int)));
  for (int e = old_capacity; e < ib_edge_bit_capacity; e++) ib_edge_bit_store[e] = -1;
  edge_bit = ib_edge_bit_store;
  int count = 0;
  for (int p = 0; p < size; p++) {
    int first = block_out_edge[region_block(p)];
    for (int out = first; out;) {
      ib_edge_list_store = static_cast<int *>(ib_grow(ib_edge_list_store, &ib_edge_list_capacity, count + 1, sizeof(int)));
      ib_edge_list_store[count++] = out;
      out = region_edge_table[out].next_out;
      if (out == first) break;
    }
  }
  region_edge_list = ib_edge_list_store;
  std::sort(region_edge_list, region_edge_list + count);
  region_edge_bits = count;
  for (int bit = 0; bit < count; bit++) edge_bit[region_edge_list[bit]] = bit;

  ancestor_edge_set = fixed_bitset_vector_alloc(unsigned(size), unsigned(region_edge_bits));
  potential_escape_edges = fixed_bitset_vector_alloc(unsigned(size), unsigned(region_edge_bits));
  for (int p = 0; p < size; p++) block_dominance_and_probability(p);
}

void interblock_region_end() {
  std::free(block_probability);
  std::free(block_dominators);
  std::free(ancestor_edge_set);
  std::free(potential_escape_edges);
  block_probability = nullptr;
  block_dominators = ancestor_edge_set = potential_escape_edges = nullptr;
  if (edge_bit)
    for (int bit = 0; bit < region_edge_bits; bit++) edge_bit[region_edge_list[bit]] = -1;
  edge_bit = region_edge_list = nullptr;
  region_edge_bits = 0;
}

void interblock_target_end() {
  std::free(candidate_table);
  std::free(ib_list_array);
  std::free(ib_escape_bit_scratch);
  candidate_table = nullptr;
  ib_list_array = nullptr;
  ib_escape_bit_scratch = nullptr;
  ib_list_capacity = ib_list_used = 0;
}

// Whether position a reaches position b through the region's edges.
bool position_reaches_p(int a, int b) {
  if (a == b || a == 0) return true;
  int first = block_in_edge[region_block(a)];
  int in = first;
  while (in) {
    if (edge_bit[in] >= 0) return fixed_bitset_test(ancestor_edge_set[b], unsigned(edge_bit[in]));
    in = region_edge_table[in].next_in;
    if (in == first) break;
  }
  return false;
}

// ---------------------------------------------------------------------
// Candidates of a target.

static void ib_list_push(int block) {
  if (ib_list_used >= ib_list_capacity) report_internal_abort("sched-rgn.c", 1195, "compute_trg_info");
  ib_list_array[ib_list_used++] = block;
}

// The candidate table of target: which later positions may give insns,
// with their relative probability, their escape blocks (the blocks that
// the paths missing the source lead to) and the update blocks whose
// live-at-start sets a speculative motion extends.
void compute_trg_info(int target) {
  int size = current_region_size;
  int bits = region_edge_bits;
  interblock_target_end();
  candidate_table = static_cast<candidate_record *>(xcalloc(size_t(size), sizeof(candidate_record)));
  ib_list_capacity = (size - target) * bits;
  ib_list_array = static_cast<int *>(xmalloc(size_t(ib_list_capacity > 0 ? ib_list_capacity : 1) * sizeof(int)));
  ib_escape_bit_scratch = static_cast<int *>(xmalloc(size_t(bits > 0 ? bits : 1) * sizeof(int)));
  ib_update_listed = static_cast<unsigned char *>(
      ib_grow(ib_update_listed, &ib_update_capacity, basic_block_count > 0 ? basic_block_count : 1, 1));
  fixed_bitset *escapes = fixed_bitset_alloc(unsigned(bits));

  candidate_record &own = candidate_table[target];
  own = candidate_record{};
  own.valid = 1;
  own.probability = 100;
  for (int s = target + 1; s < size; s++) {
    candidate_record &c = candidate_table[s];
    c = candidate_record{};
    bool valid = fixed_bitset_test(block_dominators[s], unsigned(target));
    int probability = 0;
    int escape_count = 0;
    if (valid) {
      // A target never reached (a probability of 0) gives no candidates;
      // the conversion is kept defined for any ratio.
      float target_probability = block_probability[target];
      float ratio = target_probability > 0.0f ? block_probability[s] / target_probability : 0.0f;
      float percent = ratio * 100.0f;
      probability = percent >= 0.0f && percent < 1.0e9f ? int(percent) : percent >= 1.0e9f ? 1000000000 : 0;
      valid = probability >= ib_min_probability;
    }
    if (valid) {
      fixed_bitset_andnot(escapes, potential_escape_edges[s], potential_escape_edges[target]);
      for (int bit = 0; bit < bits; bit++)
        if (fixed_bitset_test(escapes, unsigned(bit))) ib_escape_bit_scratch[escape_count++] = bit;
      if (escape_count > 0 && !flag_sched_spec) valid = false;
    }
    if (!valid) continue;
    c.valid = 1;
    c.speculative = escape_count > 0;
    c.probability = probability;
    c.escape_blocks = ib_list_array + ib_list_used;
    for (int i = 0; i < escape_count; i++)
      ib_list_push(region_edge_table[region_edge_list[ib_escape_bit_scratch[i]]].to_block);
    c.escape_count = escape_count;
    c.update_blocks = ib_list_array + ib_list_used;
    int updates = 0;
    for (int i = 0; i < escape_count; i++) {
      int from = region_edge_table[region_edge_list[ib_escape_bit_scratch[i]]].from_block;
      int first = block_out_edge[from];
      int out = first;
      while (out) {
        int to = region_edge_table[out].to_block;
        if (!ib_update_listed[to] && !(edge_bit[out] >= 0 && fixed_bitset_test(escapes, unsigned(edge_bit[out])))) {
          ib_list_push(to);
          ib_update_listed[to] = 1;
          updates++;
        }
        out = region_edge_table[out].next_out;
        if (out == first) break;
      }
    }
    c.update_count = updates;
    for (int i = 0; i < updates; i++) ib_update_listed[c.update_blocks[i]] = 0;
  }
  std::free(escapes);
}

// ---------------------------------------------------------------------
// Registers set by a moved insn.

// The register a SET or CLOBBER stores into, stripped of partial-store
// wrappers; the stored expression itself when it is no register.
static rtx ib_stored_location(rtx setter) {
  rtx dest = rtx_op(setter, 0);
  while (dest && (code_of(dest) == SUBREG || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT ||
                  code_of(dest) == STRICT_LOW_PART))
    dest = rtx_op(dest, 0);
  return dest;
}

// Whether register location reg (any other expression passes) is dead at
// the start of every escape block of source s.  A block without life
// information counts as having everything live.
static bool ib_location_dead(rtx reg, int s) {
  if (!reg) return true;
  if (code_of(reg) == PARALLEL) {
    // A value spread over several registers: every piece must be dead.
    for (int i = rtx_vec_len(reg, 0) - 1; i >= 0; i--) {
      rtx piece = rtx_vec_elt(reg, 0, i);
      rtx location = code_of(piece) == EXPR_LIST ? rtx_op(piece, 0) : piece;
      if (location && !ib_location_dead(location, s)) return false;
    }
    return true;
  }
  if (code_of(reg) != REG) return true;
  int regno = reg_number(reg);
  int first = regno;
  int count = 1;
  if (hard_regno_p(regno)) {
    if (hard_reg_is_global[regno]) return false;
    count = hard_regno_nregs(regno, mode_of(reg));
  }
  const candidate_record &c = candidate_table[s];
  for (int i = 0; i < c.escape_count; i++) {
    cfg_block *block = basic_block_at(c.escape_blocks[i]);
    if (!block || !block->live_at_start) return false;
    for (int r = first; r < first + count; r++)
      if (bitmap_test_bit(block->live_at_start, r)) return false;
  }
  return true;
}

// Calls fn on each SET or CLOBBER of the pattern of insn (the pattern
// itself, or the elements of a PARALLEL).
template <class Fn>
static bool ib_all_setters(rtx insn, Fn fn) {
  rtx pattern = insn_pattern(insn);
  rtx_code code = code_of(pattern);
  if (code == SET || code == CLOBBER) return fn(pattern);
  if (code == PARALLEL) {
    for (int j = rtx_vec_len(pattern, 0) - 1; j >= 0; j--) {
      rtx element = rtx_vec_elt(pattern, 0, j);
      if ((code_of(element) == SET || code_of(element) == CLOBBER) && !fn(element)) return false;
    }
  }
  return true;
}

bool insn_sets_dead_regs_only(rtx insn, int source) {
  return ib_all_setters(insn, [source](rtx setter) { return ib_location_dead(ib_stored_location(setter), source); });
}

static void ib_mark_location_live(rtx reg, int s) {
  if (!reg) return;
  if (code_of(reg) == PARALLEL) {
    for (int i = rtx_vec_len(reg, 0) - 1; i >= 0; i--) {
      rtx piece = rtx_vec_elt(reg, 0, i);
      rtx location = code_of(piece) == EXPR_LIST ? rtx_op(piece, 0) : piece;
      ib_mark_location_live(location, s);
    }
    return;
  }
  if (code_of(reg) != REG) return;
  int regno = reg_number(reg);
  const candidate_record &c = candidate_table[s];
  for (int i = 0; i < c.update_count; i++) {
    cfg_block *block = basic_block_at(c.update_blocks[i]);
    if (!block || !block->live_at_start) continue;
    if (hard_regno_p(regno)) {
      int count = hard_regno_nregs(regno, mode_of(reg));
      for (int r = regno; r < regno + count; r++)
        if (!hard_reg_is_global[r]) bitmap_add_bit(block->live_at_start, r);
    } else {
      bitmap_add_bit(block->live_at_start, regno);
    }
  }
}

void mark_insn_sets_live(rtx insn, int source) {
  ib_all_setters(insn, [source](rtx setter) {
    ib_mark_location_live(ib_stored_location(setter), source);
    return true;
  });
}

// ---------------------------------------------------------------------
// Traps.

static int ib_worse(int a, int b) { return a > b ? a : b; }
static bool ib_final_class(int c) { return c == trap_risky || c == load_risky; }

// Whether address x is a register, or a register-free sum with a constant
// (the loads "from one base register").
static bool ib_const_based_address(rtx x) {
  rtx_code code = code_of(x);
  if (code == REG) return true;
  if (code == PLUS || code == MINUS || code == LO_SUM)
    return constant_p(rtx_op(x, 0)) || constant_p(rtx_op(x, 1));
  return false;
}

// The trap class of x as a store (is_store) or as a read.
static int ib_expression_trap_class(rtx x, bool is_store) {
  if (!x) return trap_free;
  rtx_code code = code_of(x);
  if (is_store) return code == MEM && may_trap_p(x) ? trap_risky : trap_free;
  if (code == MEM) {
    if (volatile_flag(x)) return load_risky;
    if (!may_trap_p(x)) return load_free;
    if (ib_const_based_address(mem_address(x))) return load_maybe_free;
    return load_maybe_risky;
  }
  if (may_trap_p(x)) return trap_risky;
  const char *format = rtx_format(code);
  int result = trap_free;
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      result = ib_worse(result, ib_expression_trap_class(rtx_op(x, i), false));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) {
        result = ib_worse(result, ib_expression_trap_class(rtx_vec_elt(x, i, j), false));
        if (ib_final_class(result)) break;
      }
    }
    if (ib_final_class(result)) break;
  }
  return result;
}

static int ib_element_trap_class(rtx x) {
  switch (code_of(x)) {
    case CLOBBER:
      return ib_expression_trap_class(rtx_op(x, 0), true);
    case SET: {
      int store = ib_expression_trap_class(set_dest(x), true);
      if (store == trap_risky) return store;
      return ib_worse(store, ib_expression_trap_class(set_src(x), false));
    }
    case COND_EXEC:
    case TRAP_IF:
      return trap_risky;
    default:
      return trap_free;
  }
}

int classify_insn_trap(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != PARALLEL) return ib_element_trap_class(pattern);
  int result = trap_free;
  for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
    result = ib_worse(result, ib_element_trap_class(rtx_vec_elt(pattern, 0, i)));
    if (ib_final_class(result)) break;
  }
  return result;
}

static bool ib_true_link(rtx link) { return int(mode_of(link)) == 0; }

bool load_has_free_twin(rtx load, int source, int target) {
  const candidate_record &c = candidate_table[source];
  if (c.escape_count != 1) return false;
  int escape_block = c.escape_blocks[0];
  for (rtx back = insn_log_links(load); back; back = rtx_op(back, 1)) {
    if (!ib_true_link(back)) continue;
    rtx d = rtx_op(back, 0);
    for (rtx fore = sched_info(d).dependents; fore; fore = rtx_op(fore, 1)) {
      if (!ib_true_link(fore)) continue;
      rtx twin = rtx_op(fore, 0);
      if (classify_insn_trap(twin) != load_maybe_free) continue;
      if (ib_insn_position(twin) == target) return true;
      cfg_block *block = block_for_insn(twin);
      if (block && block->index == escape_block) return true;
    }
  }
  return false;
}

static void ib_note_no_branch(rtx insn) {
  int uid = insn_uid(insn);
  if (uid >= ib_uid_capacity) return;
  ib_no_branch_seen[uid] = 1;
  ib_no_branch_list[ib_no_branch_count++] = uid;
}

// Whether a chain of true dependences from insn reaches a jump, through
// insns of the region outside source s whose blocks reach s.  The answer
// for an insn does not depend on the path that led to it, so each insn
// found not to lead to a branch is remembered for the rest of the test:
// without that, the walk could take exponential time over a dependence
// graph with many paths.
static bool ib_leads_to_branch(rtx insn, int s) {
  for (rtx link = sched_info(insn).dependents; link; link = rtx_op(link, 1)) {
    if (!ib_true_link(link)) continue;
    rtx next = rtx_op(link, 0);
    int position = ib_insn_position(next);
    if (position < 0 || position == s || !position_reaches_p(position, s)) continue;
    if (code_of(next) == JUMP_INSN) return true;
    int uid = insn_uid(next);
    if (uid < ib_uid_capacity && ib_no_branch_seen[uid]) continue;
    if (ib_leads_to_branch(next, s)) return true;
    ib_note_no_branch(next);
  }
  return false;
}

static bool ib_conditionally_protected(rtx load, int source, int target) {
  for (;;) {
    rtx d = nullptr;
    for (rtx link = insn_log_links(load); link; link = rtx_op(link, 1)) {
      rtx candidate = rtx_op(link, 0);
      if (!ib_true_link(link) || code_of(candidate) == JUMP_INSN) continue;
      int position = ib_insn_position(candidate);
      if (position < 0 || position == source) continue;
      if (!position_reaches_p(target, position) && !position_reaches_p(position, target)) continue;
      d = candidate;
      break;
    }
    if (!d) return false;
    if (ib_leads_to_branch(d, source)) return true;
    load = d;
  }
}

bool load_conditionally_protected(rtx load, int source, int target) {
  ib_no_branch_seen = static_cast<unsigned char *>(ib_grow(ib_no_branch_seen, &ib_uid_capacity, insn_uid_bound, 1));
  ib_no_branch_list =
      static_cast<int *>(ib_grow(ib_no_branch_list, &ib_no_branch_list_capacity, ib_uid_capacity, sizeof(int)));
  bool result = ib_conditionally_protected(load, source, target);
  for (int i = 0; i < ib_no_branch_count; i++) ib_no_branch_seen[ib_no_branch_list[i]] = 0;
  ib_no_branch_count = 0;
  return result;
}

bool load_is_risky(rtx load, int source, int target) {
  if (sched_info(load).fed_by_speculative_load) return true;
  if (!insn_log_links(load)) return true;
  return load_conditionally_protected(load, source, target);
}

bool motion_is_exception_free(rtx insn, int source, int target) {
  int insn_class = classify_insn_trap(insn);
  if (insn_class == trap_free) return true;
  if (insn_class == trap_risky) return false;
  if (!flag_sched_spec_load) return false;
  sched_info(insn).is_load = 1;
  switch (insn_class) {
    case load_free:
      return true;
    case load_risky:
      return false;
    case load_maybe_free:
      if (load_has_free_twin(insn, source, target)) return true;
      [[fallthrough]];
    default:
      return flag_sched_spec_load_dangerous && !load_is_risky(insn, source, target);
  }
}

// ---------------------------------------------------------------------
// The region scheduler's hook operations.

// Whether x holds an effect that the register and trap tests do not
// see: an automatic increment or decrement of a register, an asm, a
// volatile operation, a call or a conditional trap.
static bool ib_has_hidden_effect(rtx x) {
  if (!x) return false;
  switch (code_of(x)) {
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
    case PRE_MODIFY:
    case POST_MODIFY:
    case ASM_OPERANDS:
    case ASM_INPUT:
    case UNSPEC_VOLATILE:
    case CALL:
    case TRAP_IF:
      return true;
    default:
      break;
  }
  rtx_code code = code_of(x);
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (ib_has_hidden_effect(rtx_op(x, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (ib_has_hidden_effect(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

// Conditions on a speculative insn beyond its registers and traps: it
// runs on paths where it did not, so it must be an ordinary insn alone in
// its issue group that changes nothing but the registers of its SETs and
// CLOBBERs, none of them a fixed register (the stack and frame pointers
// are not always in the life information): no store to memory (the
// dependences keep stores below the jumps; this keeps it so whatever they
// say), no volatile reference, and none of the effects above.
static bool ib_may_run_speculatively(rtx insn) {
  if (code_of(insn) != INSN || insn_in_group_p(insn)) return false;
  rtx pattern = insn_pattern(insn);
  if (volatile_insn_p(pattern) || volatile_refs_p(pattern) || ib_has_hidden_effect(pattern)) return false;
  return ib_all_setters(insn, [](rtx setter) {
    rtx location = ib_stored_location(setter);
    if (!location) return true;
    if (code_of(location) == PARALLEL) return false;
    if (code_of(location) != REG) return false;
    int regno = reg_number(location);
    if (!hard_regno_p(regno)) return true;
    int count = hard_regno_nregs(regno, mode_of(location));
    for (int r = regno; r < regno + count && r < first_pseudo_register; r++)
      if (hard_reg_is_fixed[r] || hard_reg_is_global[r]) return false;
    return true;
  });
}

// Whether insn of source position s (not the target) may be taken into
// the ready list of the target.  slack is the largest self-blockage a
// speculative insn may have.  An insn issued together with the ones
// before it stays: the others of its group would move with it unchecked.
static bool ib_source_insn_movable(rtx insn, int s, int slack) {
  const candidate_record &c = candidate_table[s];
  if (!c.valid || sched_info(insn).stays_in_block) return false;
  if (code_of(insn) == CALL_INSN || code_of(insn) == JUMP_INSN || insn_in_group_p(insn)) return false;
  if (!c.speculative) return true;
  return insn_self_blockage(insn) <= slack && ib_may_run_speculatively(insn) &&
         insn_sets_dead_regs_only(insn, s) && motion_is_exception_free(insn, s, target_position);
}

void region_init_ready_list(ready_vector *ready) {
  target_insn_total = 0;
  target_insns_scheduled = 0;
  insns_scheduled = 0;
  jump_scheduled = 0;
  if (sched_verbosity >= 5) dump_forward_dependences();
  if (current_region_size > 1) compute_trg_info(target_position);

  rtx before = current_sched_hooks->block_before;
  rtx after = current_sched_hooks->block_after;
  for (rtx insn = insn_next(before); insn != after; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    rtx next = insn_next(insn);
    if (sched_info(insn).pending_deps == 0 && !(next && insn_p(next) && insn_in_group_p(next)))
      ready_add_insn(ready, insn);
    if (!insn_in_group_p(insn)) target_insn_total++;
  }

  if (current_region_size <= 1) return;
  for (int s = target_position + 1; s < current_region_size; s++) {
    if (!candidate_table[s].valid) continue;
    rtx head, tail;
    real_block_bounds(region_block(s), &head, &tail);
    if (!head || !tail) continue;
    rtx end = insn_next(tail);
    for (rtx insn = head; insn && insn != end; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      if (!ib_source_insn_movable(insn, s, 3)) continue;
      rtx next = next_nonnote_insn(insn);
      if (sched_info(insn).pending_deps == 0 && !(next && insn_p(next) && insn_in_group_p(next)))
        ready_add_insn(ready, insn);
    }
  }
}

// Keeps the bounds of the source block of insn right when insn (with the
// insns of its issue group before it) leaves the block.
static void ib_repair_source_bounds(rtx insn) {
  cfg_block *block = block_for_insn(insn);
  if (!block) return;
  rtx first = insn;
  while (insn_in_group_p(first)) {
    rtx previous = prev_nonnote_insn(first);
    if (!previous) break;
    first = previous;
  }
  if (first == block->head && insn == block->end) {
    rtx note = emit_note_after(NOTE_INSN_DELETED, insn);
    block->head = note;
    block->end = note;
  } else if (insn == block->end) {
    block->end = insn_prev(first);
  } else if (first == block->head) {
    block->head = insn_next(insn);
  }
}

int region_can_schedule_ready_p(rtx insn) {
  if (code_of(insn) == JUMP_INSN) jump_scheduled = 1;
  int position = ib_insn_position(insn);
  if (position == target_position) {
    target_insns_scheduled++;
  } else {
    // Only insns that new_ready or init_ready_list accepted reach here;
    // the register test is repeated because earlier motions have made
    // more registers live in the escape blocks.
    if (position < 0 || !candidate_table || !candidate_table[position].valid) return 0;
    if (candidate_table[position].speculative) {
      if (!insn_sets_dead_regs_only(insn, position)) return 0;
      mark_insn_sets_live(insn, position);
      sched_insn_info &info = sched_info(insn);
      if (info.is_load || info.fed_by_speculative_load)
        for (rtx link = info.dependents; link; link = rtx_op(link, 1))
          if (ib_true_link(link)) sched_info(rtx_op(link, 0)).fed_by_speculative_load = 1;
      speculative_moves++;
    }
    interblock_moves++;
    ib_repair_source_bounds(insn);
  }
  insns_scheduled++;
  return 1;
}

int region_new_ready(rtx insn) {
  int position = ib_insn_position(insn);
  if (position == target_position) return 1;
  if (position < 0 || !candidate_table) return 0;
  return ib_source_insn_movable(insn, position, 3) ? 1 : 0;
}

int region_rank(rtx insn_a, rtx insn_b) {
  int a = ib_insn_position(insn_a);
  int b = ib_insn_position(insn_b);
  if (a == b) return 0;
  if (b == target_position) return 1;
  if (a == target_position) return -1;
  if (!candidate_table || a < 0 || b < 0) return 0;
  int speculative = candidate_table[a].speculative - candidate_table[b].speculative;
  if (speculative) return speculative;
  return candidate_table[b].probability - candidate_table[a].probability;
}
