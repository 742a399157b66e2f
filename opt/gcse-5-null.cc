// Null-pointer check elimination: a conditional jump that compares a
// pseudo register with zero is removed when, on every path into it, the
// register has already been used as a memory address (a load or a store
// through it) and not changed since; the program would have faulted
// before reaching the test.
//
// What must hold before it runs: the flow graph of the current function
// is built and its edges are current (the insn-to-block map may be
// missing; it is then made for the pass and freed again).  It leaves the
// graph up to date: a removed test's block loses the edges it can no
// longer take.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "opt/gcse.h"
#include "opt/loop.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/jump.h"
#include "rtl/lcm.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"

namespace {

// One piece of local evidence about a register, in chain order: the
// register was used as an address (gen) or was stored (kill).
struct nullck_event {
  int block;
  unsigned regno;
  bool gen;
};

// What the store walk of the collecting scan needs.
struct nullck_scan {
  std::vector<nullck_event> *events;
  const char *wanted;   // per register: compared with zero by some block
  unsigned reg_count;
  int block;
  unsigned probe_regno;  // nullck_stores_reg_p: the register asked about
  bool probe_found;
};

// The register of an address that proves it non-null: a plain pseudo of
// pointer mode, through a memory reference that really accesses memory.
unsigned nullck_address_reg(rtx mem) {
  if (code_of(mem) != MEM || volatile_flag(mem) || mode_of(mem) == BLK) return 0;
  rtx addr = mem_address(mem);
  if (code_of(addr) != REG || mode_of(addr) != pointer_mode) return 0;
  int regno = reg_number(addr);
  return hard_regno_p(regno) ? 0 : unsigned(regno);
}

void nullck_push(nullck_scan *scan, unsigned regno, bool gen) {
  if (regno < scan->reg_count && scan->wanted[regno]) scan->events->push_back({scan->block, regno, gen});
}

// The kill callback: a store to a register (SUBREGs stripped) ends what
// was known of it in the block.
void nullck_note_store(rtx dest, rtx, void *data) {
  auto *scan = static_cast<nullck_scan *>(data);
  while (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) != REG || hard_regno_p(reg_number(dest))) return;
  nullck_push(scan, unsigned(reg_number(dest)), false);
}

void nullck_probe_store(rtx dest, rtx, void *data) {
  auto *scan = static_cast<nullck_scan *>(data);
  while (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG && unsigned(reg_number(dest)) == scan->probe_regno) scan->probe_found = true;
}

// Whether insn stores regno itself (any member of its pattern, or an
// automatic increment).
bool nullck_stores_reg_p(nullck_scan *scan, rtx insn, unsigned regno) {
  scan->probe_regno = regno;
  scan->probe_found = false;
  walk_pattern_stores(insn_pattern(insn), nullck_probe_store, scan);
  if (lookup_regno_note(insn, REG_INC, int(regno))) scan->probe_found = true;
  return scan->probe_found;
}

// The local evidence of one insn, in the order it takes effect: a load
// through a register proves it before the insn's stores, which kill; a
// store through a register proves it after them, unless the same insn
// also changes that register.
void nullck_scan_insn(nullck_scan *scan, rtx insn) {
  rtx set = insn_single_set(insn);
  if (set)
    if (unsigned regno = nullck_address_reg(set_src(set))) nullck_push(scan, regno, true);
  walk_pattern_stores(insn_pattern(insn), nullck_note_store, scan);
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_INC && code_of(note_datum(note)) == REG && !hard_regno_p(reg_number(note_datum(note))))
      nullck_push(scan, unsigned(reg_number(note_datum(note))), false);
  if (set)
    if (unsigned regno = nullck_address_reg(set_dest(set)); regno && !nullck_stores_reg_p(scan, insn, regno))
      nullck_push(scan, regno, true);
}

// The register that a block's final conditional jump compares with zero
// for equality, with the condition and its earliest insn; 0 otherwise.
unsigned nullck_tested_reg(rtx jump, rtx *condition, rtx *earliest) {
  *condition = nullptr;
  if (!is_conditional_jump(jump) || !jump_only_transfers_control(jump)) return 0;
  rtx c = get_jump_condition(jump, earliest);
  if (!c || (code_of(c) != NE && code_of(c) != EQ)) return 0;
  rtx op0 = rtx_op(c, 0);
  if (code_of(op0) != REG || rtx_op(c, 1) != mode_constants[0][mode_of(op0)]) return 0;
  if (hard_regno_p(reg_number(op0))) return 0;
  *condition = c;
  return unsigned(reg_number(op0));
}

// Whether the insn that made a jump's condition can go with the jump: a
// plain comparison into a condition-code register.  Anything else stays
// (its other results may be used), and only the jump is removed.
bool nullck_compare_deletable_p(rtx insn) {
  rtx pat = insn_pattern(insn);
  if (code_of(insn) != INSN || code_of(pat) != SET) return false;
  rtx dest = set_dest(pat), src = set_src(pat);
  return code_of(dest) == REG && mode_class_of(mode_of(dest)) == MODE_CC &&
         (code_of(src) == COMPARE || rtx_class_of(src) == '<');
}

// Removes the test ending block b, whose register is known non-null at
// the block's end.  An NE test always jumps and becomes a jump to its
// label; an EQ test never jumps and goes.  False (nothing changed) when
// the jump cannot be rewritten safely.
bool nullck_remove_test(cfg_block *b, rtx jump, rtx condition, rtx earliest) {
  rtx compare = nullptr;
  if (earliest != jump) {
    if (prev_nonnote_insn(jump) != earliest) return false;
    compare = earliest;
  }
  // The block keeps its label or basic-block note as its head.
  if (b->head == jump || b->head == compare) return false;
  if (code_of(condition) == NE) {
    rtx label = jump_label(jump);
    if (!label || code_of(label) != CODE_LABEL) return false;
    rtx new_jump = emit_jump_insn_before(gen_jump(label), jump);
    jump_label(new_jump) = label;
    label_uses(label)++;
    delete_insn(jump);
    // After the deletion, so that the new jump is the block's end.
    emit_barrier_after(new_jump);
  } else {
    delete_insn(jump);
  }
  if (compare && nullck_compare_deletable_p(compare)) delete_insn(compare);
  purge_dead_edges(b);
  return true;
}

}  // namespace

// The whole pass.  The registers of the function are processed in
// ranges whose four vectors (blocks x registers of the range) stay within
// 10 MiB.  The local evidence of every insn is collected once, in chain
// order, for the registers that some block compares with zero, and handed
// to the range of its register: each range replays only its own events,
// so the work stays linear in the insns however many ranges there are.
// Removing a test stores no register, so the evidence stays valid while
// tests are removed.
void eliminate_null_checks(rtx) {
  int n = basic_block_count;
  if (n < 2 || (n > 1000 && edge_count / n >= 20)) return;

  unsigned m = unsigned(pseudo_reg_limit());
  if (m <= unsigned(first_pseudo_register)) return;
  uint64_t column = 16 * uint64_t(n);
  uint64_t width = m;
  if ((uint64_t(m) + 31) / 32 * column > 10485760) width = (column + 10485759) / column * 32;

  bool own_map = !basic_block_for_insn;
  if (own_map) build_insn_block_map(insn_uid_limit());

  // Which block ends in a test of which register.
  std::vector<unsigned> nullcheck_reg(size_t(n), 0);
  std::vector<char> wanted(m, 0);
  bool any = false;
  for (int i = 0; i < n; i++) {
    rtx condition, earliest;
    rtx end = basic_block_at(i)->end;
    if (code_of(end) != JUMP_INSN) continue;
    if (unsigned regno = nullck_tested_reg(end, &condition, &earliest); regno && regno < m) {
      nullcheck_reg[size_t(i)] = regno;
      wanted[regno] = 1;
      any = true;
    }
  }

  if (any) {
    std::vector<nullck_event> events;
    nullck_scan scan{&events, wanted.data(), m, 0, 0, false};
    for (int i = 0; i < n; i++) {
      cfg_block *b = basic_block_at(i);
      scan.block = i;
      for (rtx insn = b->head; insn; insn = insn_next(insn)) {
        if (insn_p(insn)) nullck_scan_insn(&scan, insn);
        if (insn == b->end) break;
      }
    }

    // Events by range, in chain order within each range.
    auto range_of = [width](unsigned regno) { return size_t((regno - unsigned(first_pseudo_register)) / width); };
    size_t ranges = size_t((m - unsigned(first_pseudo_register) + width - 1) / width);
    std::vector<size_t> start(ranges + 1, 0);
    for (const nullck_event &e : events) start[range_of(e.regno) + 1]++;
    for (size_t r = 0; r < ranges; r++) start[r + 1] += start[r];
    std::vector<nullck_event> sorted(events.size());
    std::vector<size_t> fill(start.begin(), start.end() - 1);
    for (const nullck_event &e : events) sorted[fill[range_of(e.regno)]++] = e;
    std::vector<char> range_wanted(ranges, 0);
    for (int i = 0; i < n; i++)
      if (nullcheck_reg[size_t(i)]) range_wanted[range_of(nullcheck_reg[size_t(i)])] = 1;

    fixed_bitset **local = fixed_bitset_vector_alloc(unsigned(n), unsigned(width));
    fixed_bitset **killed = fixed_bitset_vector_alloc(unsigned(n), unsigned(width));
    fixed_bitset **avail_in = fixed_bitset_vector_alloc(unsigned(n), unsigned(width));
    fixed_bitset **avail_out = fixed_bitset_vector_alloc(unsigned(n), unsigned(width));

    for (size_t r = 0; r < ranges; r++) {
      // A range no block tests changes nothing.
      if (!range_wanted[r]) continue;
      unsigned lo = unsigned(first_pseudo_register) + unsigned(r * width);
      unsigned hi = unsigned(std::min<uint64_t>(uint64_t(lo) + width, m));
      nullcheck_info info{0, lo, hi, local, killed};
      fixed_bitset_vector_zero(info.nonnull_local, unsigned(n));
      fixed_bitset_vector_zero(info.nonnull_killed, unsigned(n));
      for (size_t k = start[r]; k < start[r + 1]; k++) {
        const nullck_event &e = sorted[k];
        info.current_block = e.block;
        unsigned bit = e.regno - info.min_reg;
        if (e.gen) {
          fixed_bitset_set(info.nonnull_local[e.block], bit);
        } else {
          fixed_bitset_reset(info.nonnull_local[e.block], bit);
          fixed_bitset_set(info.nonnull_killed[e.block], bit);
        }
      }
      solve_available_expressions(local, killed, avail_out, avail_in);

      for (int i = 0; i < n; i++) {
        unsigned regno = nullcheck_reg[size_t(i)];
        if (!regno || regno < lo || regno >= hi) continue;
        cfg_block *b = basic_block_at(i);
        rtx jump = b->end, condition, earliest;
        if (code_of(jump) != JUMP_INSN || nullck_tested_reg(jump, &condition, &earliest) != regno) continue;
        // The state at the block's end: a dereference in b itself counts.
        if (!fixed_bitset_test(avail_out[i], regno - lo)) continue;
        if (nullck_remove_test(b, jump, condition, earliest)) nullcheck_reg[size_t(i)] = 0;
      }
    }
    std::free(local);
    std::free(killed);
    std::free(avail_in);
    std::free(avail_out);
  }

  if (own_map) free_insn_block_map();
}

void remove_null_pointer_checks(rtx insns) { eliminate_null_checks(insns); }
