// Global allocation and the insn chain.  Global allocation gives hard
// registers to the pseudos that live in several blocks or that local
// allocation left without one: every pseudo with references becomes an
// allocno, a bit matrix records which allocnos are live together and each
// allocno's set of conflicting hard registers, copies give hard-register
// preferences, and the allocnos are served in order of priority, each the
// best free register of its preferred (then alternate) class.  Then the
// insn chain is built and reload runs; reload calls back to retry the
// pseudos it spilled.  The chain, the renaming of eliminated registers in
// the live sets and the dump of the dispositions are here too.
//
// Sizes: the matrix is kept as the 32 x 32 tiles that hold a conflict,
// each made when its first bit is set, side by side in chunks of a pool;
// a tile map gives each tile's number.  The map keeps, per row of tiles,
// a pointer for each slice of 64 tiles, and a slice of numbers is made
// when its first tile is: a long switch touches a few slices per row,
// where a dense map (allocnos x allocnos / 256 bytes) had its pages
// written all over by the rows' few far columns.  The live set lists the words it has touched since
// the start of the block, so recording a conflict costs the live words,
// not a row.  A function of many short-lived pseudos (a long switch, a
// long block) makes few tiles and stays small; one of many long-lived
// ones fills the matrix (50,000 allocnos: 312 MB), in time of the order
// of its size.  Everything else is linear in the insns and allocnos.

#include "regalloc/global.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/function.h"
#include "regalloc/local-alloc.h"
#include "regalloc/reg-stack.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "support/obstack.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"

insn_chain_record *insn_chain_head;
insn_chain_record *insn_chain_free_list;
hard_reg_set eliminable_set;

namespace {
struct allocno_record {
  int32_t first_pseudo;
  int32_t words;
  int32_t calls_across;
  int32_t ref_count;
  int32_t ref_frequency;
  int32_t live_insns;
  hard_reg_set conflict_hard_regs;
  hard_reg_set preferred_hard_regs;
  hard_reg_set copy_preferred_hard_regs;
  hard_reg_set full_preferred_hard_regs;
  hard_reg_set hard_regs_others_prefer;
};

using matrix_word = uint32_t;
constexpr int word_bits = 32;

allocno_record *allocnos;
int allocno_count;
int row_words;
// Tile (i, j) holds bit k of row i * 32 + r at bit k of its word r, for
// allocno j * 32 + k; rows and columns past the last allocno stay 0.
// The number of tile (i, j) is entry j % 64 of slice j / 64 of row i:
// 0, or 1 + the tile's number; a slice not yet made reads as all 0.
constexpr int slice_tiles = 64;
constexpr int slices_per_chunk = 256;
uint32_t **tile_slices;         // row_words x slices_per_row: null, or the slice
int slices_per_row;
uint32_t **slice_chunks;        // chunks of slices_per_chunk slices
int slice_count;
int slice_chunk_capacity;
constexpr int tiles_per_chunk = 4096;
matrix_word **tile_chunks;      // chunks of tiles_per_chunk tiles
int tile_count;
int tile_chunk_capacity;
matrix_word *live_allocnos;     // row_words words
int *live_words;                // the words of live_allocnos set since the block began
int live_word_count;
unsigned char *live_word_listed;
int *pseudo_allocno;            // per register number, -1 none
int *next_in_allocno;           // pseudos of one allocno, for the dump
int *may_share_with;
int *allocno_sequence;
int table_register_count;
hard_reg_set live_hard_set;
hard_reg_set global_forbidden_set;
hard_reg_set used_hard_set;
int32_t local_reg_ref_count[hard_reg_limit];
int32_t local_reg_frequency[hard_reg_limit];
int32_t local_reg_live_insns[hard_reg_limit];
rtx *stored_regs;
int stored_count;
int stored_capacity;

const reg_info_record &info(int regno) { return reg_info_or_empty(regno); }

int allocno_of(int regno) {
  return !hard_regno_p(regno) && regno < table_register_count ? pseudo_allocno[regno] : -1;
}
bool bit_test(const matrix_word *set, int i) { return (set[i / word_bits] >> (i % word_bits)) & 1; }
void bit_set(matrix_word *set, int i) { set[i / word_bits] |= matrix_word(1) << (i % word_bits); }
void bit_clear(matrix_word *set, int i) { set[i / word_bits] &= ~(matrix_word(1) << (i % word_bits)); }
// The tile of rows row_block * 32 .. and columns column_word * 32 .., or
// null while it holds no bit.
matrix_word *tile_at(int row_block, int column_word) {
  const uint32_t *slice = tile_slices[size_t(row_block) * size_t(slices_per_row) + size_t(column_word / slice_tiles)];
  if (!slice) return nullptr;
  uint32_t t = slice[column_word % slice_tiles];
  if (!t) return nullptr;
  t--;
  return tile_chunks[t / tiles_per_chunk] + size_t(t % tiles_per_chunk) * word_bits;
}
// The slice of row_block's tile numbers that holds column_word's, made
// (all 0) when missing.
uint32_t *slice_make(int row_block, int column_word) {
  uint32_t *&slice = tile_slices[size_t(row_block) * size_t(slices_per_row) + size_t(column_word / slice_tiles)];
  if (!slice) {
    if (slice_count % slices_per_chunk == 0) {
      int chunk = slice_count / slices_per_chunk;
      if (chunk == slice_chunk_capacity) {
        slice_chunk_capacity = std::max(16, slice_chunk_capacity * 2);
        slice_chunks = static_cast<uint32_t **>(xrealloc(slice_chunks, size_t(slice_chunk_capacity) * sizeof(uint32_t *)));
      }
      slice_chunks[chunk] = static_cast<uint32_t *>(xcalloc(size_t(slices_per_chunk) * slice_tiles, sizeof(uint32_t)));
    }
    slice = slice_chunks[slice_count / slices_per_chunk] + size_t(slice_count % slices_per_chunk) * slice_tiles;
    slice_count++;
  }
  return slice;
}
matrix_word *tile_make(int row_block, int column_word) {
  uint32_t &t = slice_make(row_block, column_word)[column_word % slice_tiles];
  if (!t) {
    if (tile_count % tiles_per_chunk == 0) {
      int chunk = tile_count / tiles_per_chunk;
      if (chunk == tile_chunk_capacity) {
        tile_chunk_capacity = std::max(16, tile_chunk_capacity * 2);
        tile_chunks = static_cast<matrix_word **>(xrealloc(tile_chunks, size_t(tile_chunk_capacity) * sizeof(matrix_word *)));
      }
      tile_chunks[chunk] = static_cast<matrix_word *>(xcalloc(size_t(tiles_per_chunk) * word_bits, sizeof(matrix_word)));
    }
    t = uint32_t(++tile_count);
  }
  return tile_at(row_block, column_word);
}
bool conflict_p(int a, int b) {
  const matrix_word *tile = tile_at(a / word_bits, b / word_bits);
  return tile && ((tile[a % word_bits] >> (b % word_bits)) & 1);
}
// The allocnos that conflict with A, in increasing order.
template <class Fn>
void for_each_conflict(int a, Fn fn) {
  for (int w = 0; w < row_words; w++)
    if (const matrix_word *tile = tile_at(a / word_bits, w))
      for (matrix_word word = tile[a % word_bits]; word; word &= word - 1) fn(w * word_bits + __builtin_ctz(word));
}

void live_add(int a) {
  int w = a / word_bits;
  if (!live_word_listed[w]) {
    live_word_listed[w] = 1;
    live_words[live_word_count++] = w;
  }
  bit_set(live_allocnos, a);
}
void live_clear() {
  for (int i = 0; i < live_word_count; i++) {
    live_allocnos[live_words[i]] = 0;
    live_word_listed[live_words[i]] = 0;
  }
  live_word_count = 0;
}

int pseudo_words(int regno) { return int((mode_size(pseudo_mode(regno)) + 3) / 4); }
hard_reg_set value_registers(int hard, machine_mode mode) { return hard_reg_range(hard, hard_regno_nregs(hard, mode)); }

// ---------------------------------------------------------------------
// Conflicts.

void record_conflict(int regno) {
  if (!hard_regno_p(regno)) {
    int a = allocno_of(regno);
    allocnos[a].conflict_hard_regs |= live_hard_set;
    for (int i = 0; i < live_word_count; i++) {
      int w = live_words[i];
      if (!live_allocnos[w]) continue;
      tile_make(a / word_bits, w)[a % word_bits] |= live_allocnos[w];
    }
    return;
  }
  for (int i = 0; i < live_word_count; i++) {
    int w = live_words[i];
    for (matrix_word word = live_allocnos[w]; word; word &= word - 1)
      hard_reg_set_add(allocnos[w * word_bits + __builtin_ctz(word)].conflict_hard_regs, regno);
  }
}

// A pseudo with a hard register stands for that register.
int hard_or_pseudo(int regno) {
  if (hard_regno_p(regno)) return regno;
  int hard = pseudo_hard_reg_of(regno);
  return hard >= 0 ? hard : regno;
}

void add_preference(int a, int hard, machine_mode mode, bool copy) {
  if (hard < 0 || !hard_regno_p(hard)) return;
  if (copy) hard_reg_set_add(allocnos[a].copy_preferred_hard_regs, hard);
  hard_reg_set_add(allocnos[a].preferred_hard_regs, hard);
  allocnos[a].full_preferred_hard_regs |= value_registers(hard, mode);
}

// The register number of a REG or a SUBREG of a REG, with the word offset
// of the SUBREG; false for anything else.
bool preference_operand(rtx x, int *regno, int *offset) {
  if (code_of(x) == REG) {
    *regno = reg_number(x);
    *offset = 0;
    return true;
  }
  if (code_of(x) != SUBREG || code_of(subreg_inner(x)) != REG) return false;
  rtx inner = subreg_inner(x);
  *regno = reg_number(inner);
  *offset = hard_regno_p(*regno) ? subreg_regno_offset(*regno, mode_of(inner), subreg_byte(x), mode_of(x))
                                 : subreg_byte(x) / 4;
  return true;
}

void set_preference(rtx dest, rtx src) {
  bool copy = true;
  if (rtx_format(code_of(src))[0] == 'e') {
    src = rtx_op(src, 0);
    copy = false;
  }
  int src_regno, src_offset, dest_regno, dest_offset;
  if (!preference_operand(src, &src_regno, &src_offset) || !preference_operand(dest, &dest_regno, &dest_offset))
    return;
  int offset = src_offset - dest_offset;
  src_regno = hard_or_pseudo(src_regno);
  dest_regno = hard_or_pseudo(dest_regno);
  if (hard_regno_p(dest_regno) && allocno_of(src_regno) >= 0)
    add_preference(allocno_of(src_regno), dest_regno - offset, mode_of(dest), copy);
  if (hard_regno_p(src_regno) && allocno_of(dest_regno) >= 0)
    add_preference(allocno_of(dest_regno), src_regno + offset, mode_of(src), copy);
}

void push_stored(rtx reg) {
  if (stored_count == stored_capacity) {
    stored_capacity = stored_capacity ? 2 * stored_capacity : 2 * std::max(widest_parallel, 3);
    stored_regs = static_cast<rtx *>(xrealloc(stored_regs, size_t(stored_capacity) * sizeof(rtx)));
  }
  stored_regs[stored_count++] = reg;
}

void mark_store(rtx reg, rtx setter, void *) {
  if (code_of(reg) == SUBREG) reg = subreg_inner(reg);
  if (code_of(reg) != REG) return;
  push_stored(reg);
  if (setter && code_of(setter) == SET) set_preference(reg, set_src(setter));
  int regno = reg_number(reg);
  if (int a = allocno_of(regno); a >= 0) {
    live_add(a);
    record_conflict(regno);
  }
  regno = hard_or_pseudo(regno);
  if (!hard_regno_p(regno) || hard_reg_is_fixed[regno]) return;
  for (int r = regno, end = regno + hard_regno_nregs(regno, mode_of(reg)); r < end && r < hard_reg_limit; r++) {
    record_conflict(r);
    hard_reg_set_add(live_hard_set, r);
  }
}

void mark_clobber(rtx reg, rtx setter, void *data) {
  if (code_of(setter) == CLOBBER) mark_store(reg, setter, data);
}

void mark_death(rtx reg) {
  if (code_of(reg) != REG) return;
  int regno = reg_number(reg);
  if (int a = allocno_of(regno); a >= 0) bit_clear(live_allocnos, a);
  regno = hard_or_pseudo(regno);
  if (!hard_regno_p(regno) || hard_reg_is_fixed[regno]) return;
  live_hard_set &= ~value_registers(regno, mode_of(reg));
}

// A register that dies in an insn of several outputs and is used inside
// one of them conflicts with everything live after the insn.
void mark_conflicts_of(rtx reg) {
  if (code_of(reg) == SUBREG) reg = subreg_inner(reg);
  if (code_of(reg) != REG) return;
  int regno = reg_number(reg);
  if (allocno_of(regno) >= 0) record_conflict(regno);
  regno = hard_or_pseudo(regno);
  if (!hard_regno_p(regno) || hard_reg_is_fixed[regno]) return;
  for (int r = regno, end = regno + hard_regno_nregs(regno, mode_of(reg)); r < end && r < hard_reg_limit; r++)
    record_conflict(r);
}

bool reached_abnormally(const cfg_block *block) {
  for (cfg_edge *e = block->pred; e; e = e->pred_next)
    if (e->flags & EDGE_ABNORMAL) return true;
  return false;
}

void scan_insn_conflicts(rtx insn) {
  rtx pattern = insn_pattern(insn);
  stored_count = 0;
  walk_pattern_stores(pattern, mark_clobber, nullptr);
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_DEAD) mark_death(note_datum(note));
  walk_pattern_stores(pattern, mark_store, nullptr);
  if (code_of(pattern) == PARALLEL && insn_has_multiple_sets_p(insn))
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
      if (note_kind(note) != REG_DEAD) continue;
      rtx reg = note_datum(note);
      bool used_in_output = false;
      for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
        rtx elt = rtx_vec_elt(pattern, 0, i);
        if (code_of(elt) == SET && code_of(set_dest(elt)) != REG && !rtx_equal_p(reg, set_dest(elt)) &&
            reg_overlap_mentioned_p(reg, set_dest(elt)))
          used_in_output = true;
      }
      if (used_in_output) mark_conflicts_of(reg);
    }
  while (stored_count > 0) {
    rtx reg = stored_regs[--stored_count];
    if (rtx note = lookup_regno_note(insn, REG_UNUSED, reg_number(reg))) mark_death(note_datum(note));
  }
}

void build_conflicts() {
  int *remembered = static_cast<int *>(xmalloc(size_t(allocno_count) * sizeof(int)));
  for (int b = 0; b < basic_block_count; b++) {
    cfg_block *block = basic_block_at(b);
    live_clear();
    live_hard_set = 0;
    int count = 0;
    bitmap_for_each_bit(block->live_at_start, [&](int r) {
      if (hard_regno_p(r)) {
        hard_reg_set_add(live_hard_set, r);
        return;
      }
      if (int a = allocno_of(r); a >= 0) {
        if (!bit_test(live_allocnos, a)) remembered[count++] = a;
        live_add(a);
      } else if (int hard = pseudo_hard_reg_of(r); hard >= 0) {
        live_hard_set |= value_registers(hard, pseudo_mode(r));
      }
    });
    for (int i = 0; i < count; i++) allocnos[remembered[i]].conflict_hard_regs |= live_hard_set;
    // Pseudos cannot live in the 387 stack across an abnormal edge.
    if (reached_abnormally(block))
      for (int r = first_stack_regnum; r <= last_stack_regnum; r++) record_conflict(r);
    for (rtx insn = block->head;; insn = insn_next(insn)) {
      rtx_code code = code_of(insn);
      if (code == INSN || code == JUMP_INSN || code == CALL_INSN) scan_insn_conflicts(insn);
      if (insn == block->end) break;
    }
  }
  std::free(remembered);
}

// Transposes a 32 x 32 block of bits: bit c of word r goes to bit r of
// word c.
void transpose_block(matrix_word a[word_bits]) {
  matrix_word mask = 0x0000ffffu;
  for (int j = 16; j != 0; j >>= 1, mask ^= mask << j)
    for (int k = 0; k < word_bits; k = (k + j + 1) & ~j) {
      matrix_word t = ((a[k] >> j) ^ a[k + j]) & mask;
      a[k + j] ^= t;
      a[k] ^= t << j;
    }
}

// Sets bit (i, j) wherever (j, i) is set, one 32 x 32 block pair at a time.
void mirror_conflicts() {
  for (int i = 0; i < row_words; i++)
    for (int j = i; j < row_words; j++) {
      // Tiles without a bit mirror to tiles without one.
      if (!tile_at(i, j) && !tile_at(j, i)) continue;
      // Chunks never move, so the first tile stays where it is.
      matrix_word *upper = tile_make(i, j), *lower = tile_make(j, i);
      matrix_word upper_t[word_bits], lower_t[word_bits];
      std::memcpy(upper_t, upper, sizeof upper_t);
      std::memcpy(lower_t, lower, sizeof lower_t);
      transpose_block(upper_t);
      transpose_block(lower_t);
      for (int k = 0; k < word_bits; k++) {
        upper[k] |= lower_t[k];
        lower[k] |= upper_t[k];
      }
    }
}

// ---------------------------------------------------------------------
// Preferences and priorities.

void expand_preferences() {
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    rtx set = insn_single_set(insn);
    if (!set || code_of(set_dest(set)) != REG) continue;
    int a1 = allocno_of(reg_number(set_dest(set)));
    if (a1 < 0) continue;
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
      if (note_kind(note) != REG_DEAD || code_of(note_datum(note)) != REG) continue;
      int a2 = allocno_of(reg_number(note_datum(note)));
      if (a2 < 0 || conflict_p(a1, a2)) continue;
      allocno_record &x = allocnos[a1], &y = allocnos[a2];
      if (note_datum(note) == set_src(set)) x.copy_preferred_hard_regs = y.copy_preferred_hard_regs |= x.copy_preferred_hard_regs;
      x.preferred_hard_regs = y.preferred_hard_regs |= x.preferred_hard_regs;
      x.full_preferred_hard_regs = y.full_preferred_hard_regs |= x.full_preferred_hard_regs;
    }
  }
}

double *allocno_priority;

double priority_of(const allocno_record &a) {
  uint32_t product = uint32_t(log2_floor(uint64_t(uint32_t(a.ref_count)))) * uint32_t(a.ref_frequency);
  double quotient = double(int32_t(product)) / double(a.live_insns);
  double scaled = quotient * 10.0;
  return std::trunc(scaled * double(a.words));
}

bool served_before(int a, int b) {
  if (allocno_priority[a] != allocno_priority[b]) return allocno_priority[a] > allocno_priority[b];
  return a < b;
}

void prune_preferences() {
  int *rank = static_cast<int *>(xmalloc(size_t(allocno_count) * sizeof(int)));
  matrix_word *preferring = static_cast<matrix_word *>(xcalloc(size_t(row_words), sizeof(matrix_word)));
  for (int i = allocno_count - 1; i >= 0; i--) {
    int n = allocno_sequence[i];
    rank[n] = i;
    allocno_record &a = allocnos[n];
    hard_reg_set unusable = a.conflict_hard_regs | (a.calls_across ? call_used_set : fixed_set) |
                            (all_hard_regs & ~class_contents[pseudo_preferred_class(a.first_pseudo)]);
    a.preferred_hard_regs &= ~unusable;
    a.copy_preferred_hard_regs &= ~unusable;
    a.full_preferred_hard_regs &= ~unusable;
    if (a.full_preferred_hard_regs) bit_set(preferring, n);
  }
  for (int i = allocno_count - 1; i >= 0; i--) {
    int n = allocno_sequence[i];
    allocno_record &a = allocnos[n];
    hard_reg_set same_or_smaller = 0, larger = 0;
    for (int w = 0; w < row_words; w++) {
      const matrix_word *tile = tile_at(n / word_bits, w);
      for (matrix_word word = tile ? tile[n % word_bits] & preferring[w] : 0; word; word &= word - 1) {
        int m = w * word_bits + __builtin_ctz(word);
        if (rank[m] <= i) continue;
        if (allocnos[m].words > a.words)
          larger |= allocnos[m].full_preferred_hard_regs;
        else
          same_or_smaller |= allocnos[m].full_preferred_hard_regs;
      }
    }
    a.hard_regs_others_prefer = (same_or_smaller & ~a.full_preferred_hard_regs) | larger;
  }
  std::free(preferring);
  std::free(rank);
}

void dump_conflicts(FILE *stream) {
  int to_allocate = 0;
  for (int i = 0; i < allocno_count; i++)
    if (pseudo_hard_reg[allocnos[allocno_sequence[i]].first_pseudo] < 0) to_allocate++;
  std::fprintf(stream, ";; %d regs to allocate:", to_allocate);
  for (int i = 0; i < allocno_count; i++) {
    const allocno_record &a = allocnos[allocno_sequence[i]];
    if (pseudo_hard_reg[a.first_pseudo] >= 0) continue;
    std::fprintf(stream, " %d", a.first_pseudo);
    for (int r = next_in_allocno[a.first_pseudo]; r >= 0; r = next_in_allocno[r]) std::fprintf(stream, "+%d", r);
    if (a.words != 1) std::fprintf(stream, " (%d)", a.words);
  }
  std::fprintf(stream, "\n");
  for (int i = 0; i < allocno_count; i++) {
    const allocno_record &a = allocnos[i];
    std::fprintf(stream, ";; %d conflicts:", a.first_pseudo);
    for_each_conflict(i, [stream](int j) { std::fprintf(stream, " %d", allocnos[j].first_pseudo); });
    for (int r = 0; r < hard_reg_limit; r++)
      if (hard_reg_set_test(a.conflict_hard_regs, r)) std::fprintf(stream, " %d", r);
    std::fprintf(stream, "\n");
    if (!a.preferred_hard_regs) continue;
    std::fprintf(stream, ";; %d preferences:", a.first_pseudo);
    for (int r = 0; r < hard_reg_limit; r++)
      if (hard_reg_set_test(a.preferred_hard_regs, r)) std::fprintf(stream, " %d", r);
    std::fprintf(stream, "\n");
  }
  std::fprintf(stream, "\n");
}

// ---------------------------------------------------------------------
// The search.

bool classes_related(int a, int b) { return reg_class_contains(a, b) || reg_class_contains(b, a); }

// The first register of the allocation order, not in used, that holds
// mode with all its registers outside used; -1 when none does.
int first_free_register(hard_reg_set used, machine_mode mode) {
  for (int i = 0; i < hard_reg_limit; i++) {
    int regno = allocation_order[i];
    if (hard_reg_set_test(used, regno) || !hard_reg_mode_valid_p(regno, mode)) continue;
    int end = regno + hard_regno_nregs(regno, mode), j = regno + 1;
    while (j < end && j < hard_reg_limit && !hard_reg_set_test(used, j)) j++;
    if (j == end) return regno;
  }
  return -1;
}

// A register of the preferences whose registers lie in classes related to
// those of the register found; -1 when none.
int preferred_instead(hard_reg_set preferences, hard_reg_set used, machine_mode mode, int found) {
  for (int i = 0; i < hard_reg_limit; i++) {
    if (!hard_reg_set_test(preferences, i) || !hard_reg_mode_valid_p(i, mode) ||
        !classes_related(hard_reg_class(i), hard_reg_class(found)))
      continue;
    int end = i + hard_regno_nregs(i, mode), j = i + 1;
    while (j < end && j < hard_reg_limit && found + (j - i) < hard_reg_limit && !hard_reg_set_test(used, j) &&
           classes_related(hard_reg_class(j), hard_reg_class(found + (j - i))))
      j++;
    if (j == end) return i;
  }
  return -1;
}

void find_register(int n, hard_reg_set forbidden, bool alternate, bool call_clobbered_ok, bool retrying) {
  allocno_record &a = allocnos[n];
  int reg_class = alternate ? pseudo_alternate_class(a.first_pseudo) : pseudo_preferred_class(a.first_pseudo);
  machine_mode mode = pseudo_mode(a.first_pseudo);
  hard_reg_set used1 = call_clobbered_ok ? call_fixed_set : a.calls_across ? call_used_set : fixed_set;
  used1 |= global_forbidden_set | forbidden | (all_hard_regs & ~class_contents[reg_class]);
  hard_reg_set used2 = used1;
  used1 |= a.conflict_hard_regs;

  // Registers not used yet, and those that conflicting allocnos served
  // later prefer, are tried only when nothing else is free.
  hard_reg_set used = used1 | (all_hard_regs & ~used_hard_set) | a.hard_regs_others_prefer;
  int best = first_free_register(used, mode);
  if (best < 0) {
    used = used1;
    best = first_free_register(used, mode);
  }

  a.copy_preferred_hard_regs &= ~used;
  bool preferred = false;
  if (a.copy_preferred_hard_regs && best >= 0) {
    int i = preferred_instead(a.copy_preferred_hard_regs, used, mode, best);
    if (i >= 0) {
      best = i;
      preferred = true;
    }
  }
  if (!preferred) {
    a.preferred_hard_regs &= ~used;
    if (a.preferred_hard_regs && best >= 0) {
      int i = preferred_instead(a.preferred_hard_regs, used, mode, best);
      if (i >= 0) best = i;
    }
  }

  if (flag_caller_saves && best < 0 && !call_clobbered_ok && a.calls_across && 4 * int64_t(a.calls_across) < a.ref_count) {
    find_register(n, forbidden | spill_prone_set, alternate, true, retrying);
    if (pseudo_hard_reg[a.first_pseudo] >= 0) {
      caller_saves_needed = 1;
      return;
    }
  }

  // A register that locally allocated pseudos use less than this allocno
  // would is taken from them; they are left to memory.
  if (best < 0 && !retrying && a.words == 1)
    for (int i = hard_reg_limit - 1; i >= 0; i--) {
      int regno = allocation_order[i];
      if (local_reg_ref_count[regno] == 0 || hard_reg_set_test(used2, regno) || !hard_reg_mode_valid_p(regno, mode))
        continue;
      double theirs = double(local_reg_frequency[regno]) / double(local_reg_live_insns[regno]);
      double ours = double(a.ref_frequency) / double(a.live_insns);
      if (!(theirs < ours)) continue;
      for (int r = first_pseudo_register; r < table_register_count; r++) {
        int hard = pseudo_hard_reg[r];
        if (hard >= 0 && hard <= regno && regno < hard + hard_regno_nregs(hard, pseudo_mode(r))) pseudo_hard_reg[r] = -1;
      }
      best = regno;
      break;
    }

  if (best < 0) return;
  pseudo_hard_reg[a.first_pseudo] = static_cast<int16_t>(best);
  if (may_share_with[a.first_pseudo])
    for (int r = first_pseudo_register; r < table_register_count; r++)
      if (pseudo_allocno[r] == n) pseudo_hard_reg[r] = static_cast<int16_t>(best);
  hard_reg_set taken = value_registers(best, mode);
  for (int r = best; r < hard_reg_limit && hard_reg_set_test(taken, r); r++) {
    local_reg_ref_count[r] = 0;
    local_reg_frequency[r] = 0;
  }
  used_hard_set |= taken;
  for_each_conflict(n, [taken](int j) { allocnos[j].conflict_hard_regs |= taken; });
}

// ---------------------------------------------------------------------
// Set-up.

void set_up_forbidden_registers() {
  bool keeps_frame_pointer = !omit_frame_pointer_flag || (current_function && current_function->has_alloca_call) ||
                             ix86_frame_pointer_required();
  eliminable_set = 0;
  global_forbidden_set = 0;
  for (int i = 0; i < elimination_count; i++) {
    hard_reg_set_add(eliminable_set, eliminable_registers[i]);
    if (elimination_targets[i] == stack_pointer_regnum && (need_frame_pointer || keeps_frame_pointer))
      hard_reg_set_add(global_forbidden_set, eliminable_registers[i]);
  }
  hard_reg_set_add(eliminable_set, hard_frame_pointer_regnum);
  if (keeps_frame_pointer) hard_reg_set_add(global_forbidden_set, hard_frame_pointer_regnum);
}

void number_allocnos() {
  int count = table_register_count;
  pseudo_allocno = static_cast<int *>(xmalloc(size_t(count) * sizeof(int)));
  next_in_allocno = static_cast<int *>(xmalloc(size_t(count) * sizeof(int)));
  // The loop optimiser records no register pairs that may share.
  may_share_with = static_cast<int *>(xcalloc(size_t(count), sizeof(int)));
  int *last_in_allocno = static_cast<int *>(xmalloc(size_t(count) * sizeof(int)));
  bool nested_goto = current_function && current_function->receives_nested_goto;
  allocno_count = 0;
  for (int r = 0; r < count; r++) {
    pseudo_allocno[r] = -1;
    next_in_allocno[r] = -1;
  }
  for (int r = first_pseudo_register; r < count; r++) {
    const reg_info_record &ri = info(r);
    if (ri.ref_count == 0 || ri.live_insns == -1 || (nested_goto && ri.calls_across)) continue;
    int shared = may_share_with[r];
    if (pseudo_hard_reg[r] < 0 && shared && pseudo_allocno[shared] >= 0) {
      pseudo_allocno[r] = pseudo_allocno[shared];
      next_in_allocno[last_in_allocno[pseudo_allocno[r]]] = r;
    } else {
      pseudo_allocno[r] = allocno_count++;
    }
    last_in_allocno[pseudo_allocno[r]] = r;
    if (ri.live_insns == 0) report_internal_abort("global.c", 441, "global_alloc");
  }
  std::free(last_in_allocno);

  allocnos = static_cast<allocno_record *>(xcalloc(size_t(std::max(allocno_count, 1)), sizeof(allocno_record)));
  for (int i = 0; i < allocno_count; i++) allocnos[i].first_pseudo = -1;
  for (int r = first_pseudo_register; r < count; r++) {
    int n = pseudo_allocno[r];
    if (n < 0) continue;
    allocno_record &a = allocnos[n];
    const reg_info_record &ri = info(r);
    if (a.first_pseudo < 0) a.first_pseudo = r;
    a.words = pseudo_words(r);
    a.calls_across += ri.calls_across;
    a.ref_count = frequency_sum(a.ref_count, ri.ref_count);
    a.ref_frequency = frequency_sum(a.ref_frequency, ri.ref_frequency);
    a.live_insns = std::max(a.live_insns, ri.live_insns);
  }
}

void gather_local_statistics() {
  std::memset(local_reg_ref_count, 0, sizeof local_reg_ref_count);
  std::memset(local_reg_frequency, 0, sizeof local_reg_frequency);
  std::memset(local_reg_live_insns, 0, sizeof local_reg_live_insns);
  for (int r = first_pseudo_register; r < table_register_count; r++) {
    int hard = pseudo_hard_reg[r];
    if (hard < 0) continue;
    const reg_info_record &ri = info(r);
    for (int k = hard, end = hard + hard_regno_nregs(hard, pseudo_mode(r)); k < end && k < hard_reg_limit; k++) {
      local_reg_ref_count[k] = frequency_sum(local_reg_ref_count[k], ri.ref_count);
      local_reg_frequency[k] = frequency_sum(local_reg_frequency[k], ri.ref_frequency);
      local_reg_live_insns[k] = frequency_sum(local_reg_live_insns[k], ri.live_insns);
    }
  }
  for (int k = 0; k < hard_reg_limit; k++)
    if (hard_reg_ever_live[k]) local_reg_ref_count[k] = local_reg_frequency[k] = 0;
}

void free_tables() {
  std::free(allocnos);
  for (int i = 0; i * tiles_per_chunk < tile_count; i++) std::free(tile_chunks[i]);
  std::free(tile_chunks);
  std::free(tile_slices);
  for (int i = 0; i * slices_per_chunk < slice_count; i++) std::free(slice_chunks[i]);
  std::free(slice_chunks);
  std::free(live_allocnos);
  std::free(live_words);
  std::free(live_word_listed);
  std::free(pseudo_allocno);
  std::free(next_in_allocno);
  std::free(may_share_with);
  std::free(allocno_sequence);
  std::free(allocno_priority);
  std::free(stored_regs);
  allocnos = nullptr;
  live_allocnos = nullptr;
  tile_chunks = nullptr;
  tile_slices = nullptr;
  slice_chunks = nullptr;
  tile_count = tile_chunk_capacity = 0;
  slices_per_row = slice_count = slice_chunk_capacity = 0;
  live_word_listed = nullptr;
  live_words = nullptr;
  live_word_count = 0;
  pseudo_allocno = next_in_allocno = may_share_with = allocno_sequence = nullptr;
  allocno_priority = nullptr;
  stored_regs = nullptr;
  stored_count = stored_capacity = 0;
  allocno_count = row_words = table_register_count = 0;
}
}  // namespace

int global_alloc(FILE *dump) {
  if (!current_emit_status) return 0;
  rtx first = chain_first_insn();
  set_up_forbidden_registers();

  table_register_count = register_count_now();
  used_hard_set = call_used_set;
  for (int r = 0; r < hard_reg_limit; r++)
    if (hard_reg_ever_live[r]) hard_reg_set_add(used_hard_set, r);
  for (int r = first_pseudo_register; r < table_register_count; r++)
    if (pseudo_hard_reg[r] >= 0) hard_reg_set_add(used_hard_set, pseudo_hard_reg[r]);

  number_allocnos();
  gather_local_statistics();
  row_words = (allocno_count + word_bits - 1) / word_bits;
  slices_per_row = (row_words + slice_tiles - 1) / slice_tiles;
  tile_slices = static_cast<uint32_t **>(
      xcalloc(std::max(size_t(row_words) * size_t(slices_per_row), size_t(1)), sizeof(uint32_t *)));
  live_allocnos = static_cast<matrix_word *>(xcalloc(size_t(std::max(row_words, 1)), sizeof(matrix_word)));
  live_words = static_cast<int *>(xmalloc(size_t(std::max(row_words, 1)) * sizeof(int)));
  live_word_listed = static_cast<unsigned char *>(xcalloc(size_t(std::max(row_words, 1)), 1));
  live_word_count = 0;
  allocno_sequence = static_cast<int *>(xmalloc(size_t(std::max(allocno_count, 1)) * sizeof(int)));
  allocno_priority = static_cast<double *>(xmalloc(size_t(std::max(allocno_count, 1)) * sizeof(double)));

  if (allocno_count > 0) {
    build_conflicts();
    mirror_conflicts();
    for (int i = 0; i < allocno_count; i++) {
      allocnos[i].conflict_hard_regs &= ~eliminable_set;
      allocnos[i].copy_preferred_hard_regs &= ~eliminable_set;
      allocnos[i].preferred_hard_regs &= ~eliminable_set;
    }
    expand_preferences();
    for (int i = 0; i < allocno_count; i++) {
      allocno_record &a = allocnos[i];
      if (a.words == 0) a.words = 1;
      if (a.live_insns == 0) a.live_insns = -1;
      allocno_sequence[i] = i;
      allocno_priority[i] = priority_of(a);
    }
    std::sort(allocno_sequence, allocno_sequence + allocno_count, served_before);
    prune_preferences();
    if (dump) dump_conflicts(dump);
    for (int i = 0; i < allocno_count; i++) {
      int n = allocno_sequence[i];
      int regno = allocnos[n].first_pseudo;
      if (pseudo_hard_reg[regno] >= 0 || info(regno).live_insns < 0) continue;
      find_register(n, 0, false, false, false);
      if (pseudo_hard_reg[regno] < 0 && pseudo_alternate_class(regno) != NO_REGS)
        find_register(n, 0, true, false, false);
    }
  }

  build_insn_chain(first);
  int result = reload(first, 1);
  free_tables();
  return result;
}

void retry_global_allocation(int regno, hard_reg_set forbidden) {
  int n = allocno_of(regno);
  if (!allocnos || n < 0) return;
  find_register(n, forbidden, false, false, true);
  if (pseudo_hard_reg[regno] < 0 && pseudo_alternate_class(regno) != NO_REGS)
    find_register(n, forbidden, true, false, true);
  if (pseudo_hard_reg[regno] < 0) return;
  if (rtx reg = regno_reg_rtx(regno); reg && code_of(reg) == REG) reg_number(reg) = pseudo_hard_reg[regno];
  mark_pseudo_home_live(regno);
}

void rename_eliminated_in_live_sets(int from, int to) {
  for (int b = 0; b < basic_block_count; b++) {
    bitmap live = basic_block_at(b)->live_at_start;
    if (!live || !bitmap_test_bit(live, from)) continue;
    bitmap_remove_bit(live, from);
    bitmap_add_bit(live, to);
  }
}

void dump_register_dispositions(FILE *stream) {
  std::fprintf(stream, ";; Register dispositions:\n");
  int shown = 0;
  for (int r = first_pseudo_register; r < register_count_now(); r++) {
    if (!pseudo_hard_reg || pseudo_hard_reg[r] < 0) continue;
    std::fprintf(stream, "%d in %d  ", r, pseudo_hard_reg[r]);
    if (++shown % 6 == 0) std::fprintf(stream, "\n");
  }
  std::fprintf(stream, "\n\n;; Hard regs used: ");
  for (int r = 0; r < hard_reg_limit; r++)
    if (hard_reg_ever_live[r]) std::fprintf(stream, " %d", r);
  std::fprintf(stream, "\n\n");
}

// ---------------------------------------------------------------------
// The insn chain.

namespace {
// The heads of the chains' live sets, in chunks that never move, so that
// release_insn_chain_sets reaches every set made, shared or not.
constexpr int heads_per_chunk = 1024;
bitmap_head **head_chunks;
int head_count;
int head_chunk_capacity;

bitmap new_chain_set() {
  if (head_count % heads_per_chunk == 0) {
    int chunk = head_count / heads_per_chunk;
    if (chunk == head_chunk_capacity) {
      head_chunk_capacity = std::max(16, head_chunk_capacity * 2);
      head_chunks = static_cast<bitmap_head **>(xrealloc(head_chunks, size_t(head_chunk_capacity) * sizeof(bitmap_head *)));
    }
    head_chunks[chunk] = static_cast<bitmap_head *>(xmalloc(size_t(heads_per_chunk) * sizeof(bitmap_head)));
  }
  bitmap b = &head_chunks[head_count / heads_per_chunk][head_count % heads_per_chunk];
  head_count++;
  return bitmap_init_head(b);
}

// A record from the free list or the arena; its sets are left to the
// caller, except that a set of its own is kept for reuse.
insn_chain_record *take_bare_record() {
  insn_chain_record *c = insn_chain_free_list;
  if (c) {
    insn_chain_free_list = c->next;
    if (c->flags & CHAIN_SHARED_LIVE) c->live_through_set = nullptr;
    if (c->flags & CHAIN_SHARED_DIES) c->dies_or_set = nullptr;
  } else {
    c = static_cast<insn_chain_record *>(obstack_alloc(&reload_arena, sizeof(insn_chain_record)));
    *c = insn_chain_record{};
  }
  c->flags = 0;
  return c;
}
}  // namespace

insn_chain_record *take_insn_chain_record() {
  insn_chain_record *c = take_bare_record();
  if (!c->live_through_set) c->live_through_set = new_chain_set();
  if (!c->dies_or_set) c->dies_or_set = new_chain_set();
  return c;
}

void own_chain_sets(insn_chain_record *c) {
  if (c->flags & CHAIN_SHARED_LIVE) {
    bitmap own = new_chain_set();
    bitmap_assign(own, c->live_through_set);
    c->live_through_set = own;
    c->flags &= ~CHAIN_SHARED_LIVE;
  }
  if (c->flags & CHAIN_SHARED_DIES) {
    bitmap own = new_chain_set();
    bitmap_assign(own, c->dies_or_set);
    c->dies_or_set = own;
    c->flags &= ~CHAIN_SHARED_DIES;
  }
}

void release_insn_chain_sets() {
  for (int i = 0; i < head_count; i++) bitmap_make_empty(&head_chunks[i / heads_per_chunk][i % heads_per_chunk]);
  for (int i = 0; i * heads_per_chunk < head_count; i++) std::free(head_chunks[i]);
  std::free(head_chunks);
  head_chunks = nullptr;
  head_count = head_chunk_capacity = 0;
}

namespace {
struct chain_walk {
  bitmap live;
  insn_chain_record *record;
};

bool pseudo_allocated_p(int regno) { return pseudo_hard_reg && pseudo_hard_reg[regno] >= 0; }

// The first register and the count of registers a REG or SUBREG of a REG
// stands for; false for anything else.
bool register_span(rtx x, int *regno, int *count) {
  if (code_of(x) == SUBREG) {
    rtx inner = subreg_inner(x);
    if (code_of(inner) != REG) return false;
    if (hard_regno_p(reg_number(inner))) {
      *regno = subreg_regno(x);
      *count = hard_regno_nregs(*regno, mode_of(x));
    } else {
      *regno = reg_number(inner);
      *count = 1;
    }
    return true;
  }
  if (code_of(x) != REG) return false;
  *regno = reg_number(x);
  *count = hard_regno_p(*regno) ? hard_regno_nregs(*regno, mode_of(x)) : 1;
  return true;
}

void register_dies(chain_walk &w, rtx reg) {
  int regno, count;
  if (!register_span(reg, &regno, &count)) return;
  if (!hard_regno_p(regno)) {
    bitmap_remove_bit(w.live, regno);
    if (pseudo_allocated_p(regno)) bitmap_add_bit(w.record->dies_or_set, regno);
    return;
  }
  for (int r = regno; r < regno + count; r++) {
    bitmap_remove_bit(w.live, r);
    if (!hard_reg_is_fixed[r]) bitmap_add_bit(w.record->dies_or_set, r);
  }
}

void register_stored(rtx dest, rtx, void *data) {
  chain_walk &w = *static_cast<chain_walk *>(data);
  int regno, count;
  if (!register_span(dest, &regno, &count)) return;
  if (!hard_regno_p(regno)) {
    if (!pseudo_allocated_p(regno)) return;
    bitmap_add_bit(w.live, regno);
    bitmap_add_bit(w.record->dies_or_set, regno);
    return;
  }
  for (int r = regno; r < regno + count; r++) {
    bitmap_add_bit(w.live, r);
    if (!hard_reg_is_fixed[r]) bitmap_add_bit(w.record->dies_or_set, r);
  }
}

void notes_die(chain_walk &w, rtx insn, reg_note_kind kind) {
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == kind) register_dies(w, note_datum(note));
}

// Whether the two sets have the same members: no chunk of a set is all
// zero, so the chunk lists are equal.
bool same_members(bitmap a, bitmap b) {
  const bitmap_chunk *x = a->first, *y = b->first;
  for (; x && y; x = x->next, y = y->next)
    if (x->index != y->index || x->bits[0] != y->bits[0] || x->bits[1] != y->bits[1]) return false;
  return !x && !y;
}
}  // namespace

// Each record shares the live-through set of the record before it when
// the two are equal; its dies-or-set likewise, or the chain's one empty
// set when nothing dies in its insn nor is set by it (the set it was
// built in then serves the next record).
insn_chain_record *build_insn_chain(rtx first) {
  bitmap_head live_head;
  bitmap live = bitmap_init_head(&live_head);
  chain_walk w{live, nullptr};
  insn_chain_record *prev = nullptr;
  insn_chain_head = nullptr;
  bitmap no_dies = nullptr;  // the shared empty dies-or-set, once needed
  bitmap spare = nullptr;    // a set no record holds, to be reused
  auto live_through = [&](insn_chain_record *c) {
    if (prev && same_members(prev->live_through_set, live)) {
      if (c->live_through_set && !spare) spare = c->live_through_set;
      c->live_through_set = prev->live_through_set;
      prev->flags |= CHAIN_SHARED_LIVE;
      c->flags |= CHAIN_SHARED_LIVE;
      return;
    }
    if (!c->live_through_set) {
      c->live_through_set = spare ? spare : new_chain_set();
      if (c->live_through_set == spare) spare = nullptr;
    }
    bitmap_assign(c->live_through_set, live);
  };
  int b = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    cfg_block *block = b < basic_block_count ? basic_block_at(b) : nullptr;
    if (block && insn == block->head) {
      bitmap_make_empty(live);
      bitmap_for_each_bit(block->live_at_start, [&](int r) {
        if (hard_regno_p(r) ? !hard_reg_set_test(eliminable_set, r) : pseudo_allocated_p(r))
          bitmap_add_bit(live, r);
      });
    }
    rtx_code code = code_of(insn);
    if (code != NOTE && code != BARRIER) {
      insn_chain_record *c = take_bare_record();
      if (!c->dies_or_set) {
        c->dies_or_set = spare ? spare : new_chain_set();
        if (c->dies_or_set == spare) spare = nullptr;
      }
      if (c->dies_or_set->first) bitmap_make_empty(c->dies_or_set);
      c->prev = prev;
      c->next = nullptr;
      c->insn = insn;
      c->block = b;
      w.record = c;
      bool real = insn_p(insn);
      if (real) notes_die(w, insn, REG_DEAD);
      live_through(c);
      if (real) {
        // A single store to memory or the pc sets no register.
        rtx pattern = insn_pattern(insn);
        rtx_code stored = code_of(pattern) == SET ? code_of(set_dest(pattern)) : UNKNOWN;
        if (stored != MEM && stored != PC) walk_pattern_stores(pattern, register_stored, &w);
        notes_die(w, insn, REG_UNUSED);
      }
      if (!c->dies_or_set->first || (prev && same_members(prev->dies_or_set, c->dies_or_set))) {
        if (!spare) spare = c->dies_or_set;
        if (c->dies_or_set->first) {
          c->dies_or_set = prev->dies_or_set;
          prev->flags |= CHAIN_SHARED_DIES;
        } else {
          if (!no_dies) no_dies = new_chain_set();
          c->dies_or_set = no_dies;
        }
        c->flags |= CHAIN_SHARED_DIES;
      }
      if (prev)
        prev->next = c;
      else
        insn_chain_head = c;
      prev = c;
    }
    if (block && insn == block->end) b++;
    if (b >= basic_block_count) {
      // Only jump tables and USEs may follow the last block.
      for (rtx rest = insn_next(insn); rest; rest = insn_next(rest)) {
        if (!insn_p(rest)) continue;
        rtx pattern = insn_pattern(rest);
        if (code_of(pattern) == USE) continue;
        if ((code_of(pattern) == ADDR_VEC || code_of(pattern) == ADDR_DIFF_VEC) && prev_real_insn(rest) &&
            code_of(prev_real_insn(rest)) == JUMP_INSN)
          continue;
        report_internal_abort("global.c", 1886, "build_insn_chain");
      }
      break;
    }
  }
  bitmap_make_empty(live);
  return prev;
}
