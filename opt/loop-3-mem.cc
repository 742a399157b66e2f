// Memory hoisting, copy propagation and jump conditions.
//
// Before load_mems runs, the survey has filled the loop's mem table and its
// list of stored memory, invariant code motion has run and the loop
// register table is current.  load_mems leaves each memory location it
// hoists in a new pseudo register for the duration of the loop: loaded
// before the loop start, stored back after a new label right after the
// loop end when the loop writes it, and the copies between that register
// and the loop's own registers propagated.  Any doubt (aliasing, traps, a
// jump to an unknown place, a replacement that is not recognised) leaves
// the memory where it is.
//
// The jump conditions are shared with branch prediction, if-conversion and
// global CSE: a comparison whose operands are what was really compared.
#include "opt/loop.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/optabs.h"
#include "opt/cse.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfgloop.h"
#include "rtl/cselib.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"

// ---------------------------------------------------------------------
// Jump conditions.

namespace {

struct mem_set_of_search {
  rtx reg;
  rtx found;  // the SET or CLOBBER that stores into the register
};

void mem_set_of_store(rtx dest, rtx setter, void *data) {
  auto *s = static_cast<mem_set_of_search *>(data);
  if (rtx_equal_p(dest, s->reg) || (code_of(dest) != MEM && reg_overlap_mentioned_p(s->reg, dest)))
    s->found = setter;
}

// The SET or CLOBBER of the insn's pattern that stores into reg, or null.
rtx mem_set_of(rtx reg, rtx insn) {
  mem_set_of_search s{reg, nullptr};
  walk_pattern_stores(insn_pattern(insn), mem_set_of_store, &s);
  return s.found;
}

bool mem_same_reg_p(rtx a, rtx b) {
  return a && b && (a == b || (code_of(a) == REG && code_of(b) == REG && reg_number(a) == reg_number(b)));
}

bool mem_one_bit_int_mode_p(machine_mode mode) {
  return mode_class_of(mode) == MODE_INT && mode_bitsize(mode) == 1;
}

bool mem_cc_class_agrees(machine_mode a, machine_mode b) {
  return a == VOID || b == VOID || ((mode_class_of(a) == MODE_CC) == (mode_class_of(b) == MODE_CC));
}

}  // namespace

// The comparison a conditional jump really makes.  While the condition
// tests a register against zero, the insns before the jump are searched
// for the one that set the register from a comparison or a compare, and
// the condition becomes that comparison; a constant goes second, and
// inclusive comparisons with a constant become strict ones where the
// constant does not overflow.  earliest (when not null) receives the
// earliest insn the answer depends on; want_reg, when given, is a register
// whose comparison is wanted as it stands.
rtx canonicalize_jump_condition(rtx insn, rtx condition, int reverse, rtx *earliest, rtx want_reg) {
  rtx earliest_local;
  if (!earliest) earliest = &earliest_local;
  if (!condition || rtx_class_of(condition) != '<') return nullptr;
  rtx_code code = code_of(condition);
  if (reverse) code = comparison_code_reversed(condition, insn);
  if (code == UNKNOWN) return nullptr;
  rtx op0 = rtx_op(condition, 0), op1 = rtx_op(condition, 1);
  *earliest = insn;
  rtx prev = insn;

  while (rtx_class(code) == '<' && op1 == mode_constants[0][mode_of(op0)] && !mem_same_reg_p(op0, want_reg)) {
    if (code_of(op0) == COMPARE) {
      op1 = rtx_op(op0, 1);
      op0 = rtx_op(op0, 0);
      continue;
    }
    if (code_of(op0) != REG) break;
    prev = prev_nonnote_insn(prev);
    if (!prev || code_of(prev) != INSN || lookup_reg_note(prev, REG_INC, nullptr)) break;

    rtx set = mem_set_of(op0, prev);
    if (set && (code_of(set) != SET || !rtx_equal_p(set_dest(set), op0))) break;
    rtx x = nullptr;
    bool reverse_code = false;
    if (set) {
      machine_mode mode = mode_of(op0), inner_mode = mode_of(set_dest(set));
      rtx src = set_src(set);
      bool comparison = rtx_class_of(src) == '<';
      bool agree = mem_cc_class_agrees(mode, inner_mode);
      if (agree && (code_of(src) == COMPARE ||
                    (comparison && (code == NE || (code == LT && mem_one_bit_int_mode_p(inner_mode))))))
        x = src;
      else if (agree && comparison && (code == EQ || (code == GE && mem_one_bit_int_mode_p(inner_mode)))) {
        x = src;
        reverse_code = true;
      } else {
        break;
      }
    } else if (insn_sets_reg_p(op0, prev)) {
      break;  // changed, but not by a plain set
    }
    if (x) {
      if (rtx_class_of(x) == '<') code = code_of(x);
      if (reverse_code) {
        code = comparison_code_reversed(x, prev);
        if (code == UNKNOWN) return nullptr;
      }
      op0 = rtx_op(x, 0);
      op1 = rtx_op(x, 1);
      *earliest = prev;
    }
  }

  if (constant_p(op0)) {
    code = swap_condition(code);
    std::swap(op0, op1);
  }
  if (mode_class_of(mode_of(op0)) == MODE_CC) return nullptr;

  machine_mode mode = mode_of(op0);
  if (code_of(op1) == CONST_INT && mode != VOID && mode_bitsize(mode) <= 32) {
    uint32_t c = uint32_t(int_value(op1));
    uint32_t mask = mode_mask(mode);
    uint32_t sign = uint32_t(1) << (mode_bitsize(mode) - 1);
    switch (code) {
      case GE:
        if ((c & mask) != sign) code = GT, op1 = gen_int_for_mode(int32_t(c - 1), mode);
        break;
      case LE:
        if (c != mask >> 1) code = LT, op1 = gen_int_for_mode(int32_t(c + 1), mode);
        break;
      case GEU:
        if (c != 0) code = GTU, op1 = gen_int_for_mode(int32_t(c - 1), mode);
        break;
      case LEU:
        if (c < mask) code = LTU, op1 = gen_int_for_mode(int32_t(c + 1), mode);
        break;
      default:
        break;
    }
  }
  return gen_rtx_fmt_ee(code, VOID, op0, op1);
}

// The condition under which a conditional jump jumps.
rtx get_jump_condition(rtx jump, rtx *earliest) {
  if (!jump || code_of(jump) != JUMP_INSN || !is_conditional_jump(jump)) return nullptr;
  rtx src = set_src(jump_pc_set(jump));
  rtx else_arm = rtx_op(src, 2);
  int reverse = code_of(else_arm) == LABEL_REF && label_ref_label(else_arm) == jump_label(jump);
  return canonicalize_jump_condition(jump, rtx_op(src, 0), reverse, earliest, nullptr);
}

// The jump's condition with an invariant operand second when only one is.
rtx loop_jump_condition(cfg_loop *loop, rtx jump) {
  rtx comparison = get_jump_condition(jump, nullptr);
  if (!comparison || !is_loop_invariant(loop, rtx_op(comparison, 0)) || is_loop_invariant(loop, rtx_op(comparison, 1)))
    return comparison;
  return gen_rtx_fmt_ee(swap_condition(code_of(comparison)), VOID, rtx_op(comparison, 1), rtx_op(comparison, 0));
}

// ---------------------------------------------------------------------
// Memory hoisting and copy propagation.
//
// What must hold: the loop is valid, its scan start is a label, its
// survey (mem table, stored memory) and register table are current and
// alias analysis is open.  Registers made here are numbered from the
// count at entry; their uses are all inside the loop, before it (the
// load) or right after it (the store).

namespace {

// Calls fn on the location of every operand of x and of its operands, outer
// first, not entering CONST_DOUBLE (its slot chains the constant pool).
template <typename Fn>
void mem_walk_locations(rtx *location, Fn &fn) {
  rtx x = *location;
  if (!x) return;
  if (!fn(location)) return;
  x = *location;
  if (!x || code_of(x) == CONST_DOUBLE) return;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      mem_walk_locations(&rtx_op(x, i), fn);
    } else if (format[i] == 'E') {
      rtvec v = rtx_vec(x, i);
      for (int j = 0; v && j < rtvec_len(v); j++) mem_walk_locations(&rtvec_elt(v, j), fn);
    }
  }
}

// Whether a subexpression of x equals mem.
bool mem_mentions_mem_p(rtx mem, rtx x) {
  bool found = false;
  auto fn = [&](rtx *loc) {
    if (found) return false;
    if (code_of(*loc) == MEM && rtx_equal_p(*loc, mem)) {
      found = true;
      return false;
    }
    return true;
  };
  if (x) mem_walk_locations(&x, fn);
  return found;
}

// Queues the replacement of every mem equal to mem in the insn's pattern
// and its REG_EQUAL notes by reg (a note's value holds in the register as
// well as in the memory, which the loop no longer updates).
void mem_queue_replacements(rtx insn, rtx mem, rtx reg) {
  auto fn = [&](rtx *loc) {
    rtx x = *loc;
    if (code_of(x) == CONST_DOUBLE) return false;
    if (code_of(x) == MEM && rtx_equal_p(x, mem)) {
      validate_change(insn, loc, reg, true);
      return false;
    }
    return true;
  };
  mem_walk_locations(&insn_pattern(insn), fn);
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_EQUAL) {
      auto note_fn = [&](rtx *loc) {
        rtx x = *loc;
        if (code_of(x) == CONST_DOUBLE) return false;
        if (code_of(x) == MEM && rtx_equal_p(x, mem)) {
          validate_change(nullptr, loc, reg, true);
          return false;
        }
        return true;
      };
      mem_walk_locations(&note_datum(note), note_fn);
    }
}

// Drops the REG_EQUIV notes that mention mem: an equivalence that holds
// throughout the function no longer holds for memory the loop leaves in a
// register, nor for a register set in more than one place.
void mem_drop_equiv_notes(rtx insn, rtx mem) {
  for (rtx note = insn_reg_notes(insn), next; note; note = next) {
    next = note_next(note);
    if (note_kind(note) == REG_EQUIV && (!mem || mem_mentions_mem_p(mem, note_datum(note)))) remove_note(insn, note);
  }
}

bool mem_loop_reg_set_once(cfg_loop *loop, int regno) {
  return loop_reg(loop, regno).times_set == 1;
}

// The bottom test of a loop entered at its bottom: an unconditional jump to
// top followed by one insn and the loop end.
bool mem_bottom_jump_p(cfg_loop *loop, rtx insn) {
  return loop->top && jump_label(insn) == loop->top && insn_next(insn) && insn_next(insn_next(insn)) == loop->end &&
         is_unconditional_jump(insn);
}

// Whether the loop may be scanned and the memory it uses kept in registers:
// false when a jump leaves it for somewhere other than the end label.
// may_skip is set when some insn may not run in every iteration.
bool mem_loop_exits_known(cfg_loop *loop, rtx end_label, bool *may_skip) {
  bool next_may_skip = false;
  *may_skip = false;
  int start_luid = insn_luid(loop->start), end_luid = insn_luid(loop->end);
  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    if (code_of(p) == CODE_LABEL) {
      *may_skip = true;
    } else if (code_of(p) == JUMP_INSN && !mem_bottom_jump_p(loop, p)) {
      rtx label = jump_label(p);
      if (!label) return false;
      if (label != end_label &&
          (!insn_has_luid(label) || insn_luid(label) < start_luid || insn_luid(label) > end_luid))
        return false;
      if (!is_conditional_jump(p))
        *may_skip = true;
      else
        next_may_skip = true;
    } else if (next_may_skip) {
      *may_skip = true;
    }
  }
  return true;
}

// The checks of one mem table entry before it is replaced.
bool mem_entry_hoistable(cfg_loop *loop, int index, bool may_skip, bool *written) {
  loop_info_record *info = loop->info;
  rtx mem = info->mem_table[index].mem;
  *written = false;
  if (!info->mem_table[index].hoistable) return false;
  if (volatile_flag(mem) || is_loop_invariant(loop, mem_address(mem)) != 1) return false;
  // An address that changes a register (a push) names other memory each
  // time.
  if (rtx_has_side_effects_p(mem_address(mem))) return false;
  for (rtx list = info->stored_mems; list; list = note_next(list)) {
    rtx stored = note_datum(list);
    if (rtx_equal_p(mem, stored))
      *written = true;
    else if (mem_read_after_write_p(stored, VOID, mem, rtx_varies_p))
      return false;
  }
  if (flag_float_store && *written && mode_class_of(mode_of(mem)) == MODE_FLOAT) return false;
  if (*written)
    for (int j = 0; j < info->mem_count; j++)
      if (j != index && mem_read_after_write_p(mem, VOID, info->mem_table[j].mem, rtx_varies_p)) return false;
  if (may_skip && may_trap_p(mem)) return false;
  return true;
}

// A register that copies a hoisted memory location, and the first insn
// (in scan order) that makes the copy.
struct mem_copy {
  int regno;
  rtx insn;
};

void mem_add_copy(std::vector<mem_copy> &copies, int regno, rtx insn) {
  auto at = std::lower_bound(copies.begin(), copies.end(), regno,
                             [](const mem_copy &c, int r) { return c.regno < r; });
  if (at == copies.end() || at->regno != regno) copies.insert(at, mem_copy{regno, insn});
}

// An insn of the loop that mentions a mem table entry (in its pattern, its
// REG_EQUAL or REG_EQUIV notes or, for a call, its usage), and whether a
// label or a jump comes before it in scan order.
struct mem_use {
  rtx insn;
  bool may_skip;
};

// A hash of x that equal rtx (rtx_equal_p) share: it reads only what
// equality compares.
uint32_t mem_rtx_hash(rtx x) {
  if (!x) return 0;
  rtx_code code = code_of(x);
  uint32_t h = uint32_t(code) * 1000003u ^ uint32_t(mode_of(x)) * 7919u;
  switch (code) {
    case REG:
      return h ^ uint32_t(reg_number(x)) * 2654435761u;
    case CONST_INT:
      return h ^ uint32_t(int_value(x)) * 2246822519u;
    case SYMBOL_REF:
      for (const char *c = symbol_name(x); c && *c; c++) h = h * 31u + uint8_t(*c);
      return h;
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case LABEL_REF:
    case SCRATCH:
      return h;
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      h = h * 16777619u ^ mem_rtx_hash(rtx_op(x, i));
    } else if (format[i] == 'E' || format[i] == 'V') {
      rtvec v = rtx_vec(x, i);
      for (int j = 0; v && j < rtvec_len(v); j++) h = h * 16777619u ^ mem_rtx_hash(rtvec_elt(v, j));
    }
  }
  return h;
}

// The insns of the loop that mention each mem table entry, in scan order:
// one walk over the loop instead of one per entry.  The sets of insns that
// mention an entry only shrink while the entries are hoisted (a hoisted
// entry's occurrences become registers, copies become registers, insns are
// deleted), and labels and jumps are neither made nor deleted, so each
// entry's walk over its own uses sees what a walk over the whole loop
// would.
std::vector<std::vector<mem_use>> mem_index_uses(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  std::vector<std::pair<uint32_t, int>> keys;
  keys.reserve(info->mem_count);
  for (int i = 0; i < info->mem_count; i++) keys.push_back({mem_rtx_hash(info->mem_table[i].mem), i});
  std::sort(keys.begin(), keys.end());
  std::vector<std::vector<mem_use>> uses(info->mem_count);
  std::vector<rtx> last(info->mem_count, nullptr);
  bool may_skip = false;
  rtx insn = nullptr;
  auto fn = [&](rtx *loc) {
    rtx x = *loc;
    if (code_of(x) == CONST_DOUBLE) return false;
    if (code_of(x) == MEM) {
      uint32_t h = mem_rtx_hash(x);
      auto range = std::equal_range(keys.begin(), keys.end(), std::pair<uint32_t, int>{h, -1},
                                    [](const std::pair<uint32_t, int> &a, const std::pair<uint32_t, int> &b) {
                                      return a.first < b.first;
                                    });
      for (auto k = range.first; k != range.second; ++k)
        if (last[k->second] != insn && rtx_equal_p(x, info->mem_table[k->second].mem)) {
          last[k->second] = insn;
          uses[k->second].push_back(mem_use{insn, may_skip});
        }
    }
    return true;
  };
  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    if (insn_p(p)) {
      insn = p;
      mem_walk_locations(&insn_pattern(p), fn);
      for (rtx note = insn_reg_notes(p); note; note = note_next(note))
        if (note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) mem_walk_locations(&note_datum(note), fn);
      if (code_of(p) == CALL_INSN && call_usage(p)) mem_walk_locations(&call_usage(p), fn);
    }
    if (code_of(p) == CODE_LABEL || code_of(p) == JUMP_INSN) may_skip = true;
  }
  return uses;
}

// Replaces mem by reg throughout the loop in one change group, noting the
// registers that are copies of it (loaded from it or stored into it, in
// insns that run in every iteration).  False, with nothing changed, when a
// call names the memory in its usage or a replacement is not recognised.
bool mem_replace_in_loop(cfg_loop *loop, const std::vector<mem_use> &uses, rtx mem, rtx reg, int entry_regs,
                         std::vector<mem_copy> &load_copies, std::vector<mem_copy> &store_copies) {
  for (const mem_use &u : uses) {
    rtx p = u.insn;
    if (insn_deleted_p(p)) continue;
    rtx set = insn_single_set(p);
    if (set && !u.may_skip) {
      rtx dest = set_dest(set), src = set_src(set);
      if (code_of(dest) == REG && !hard_regno_p(reg_number(dest)) && reg_number(dest) < entry_regs &&
          mem_loop_reg_set_once(loop, reg_number(dest)) && rtx_equal_p(src, mem))
        mem_add_copy(load_copies, reg_number(dest), p);
      if (code_of(src) == REG && !hard_regno_p(reg_number(src)) && reg_number(src) < entry_regs &&
          mem_loop_reg_set_once(loop, reg_number(src)) && rtx_equal_p(dest, mem))
        mem_add_copy(store_copies, reg_number(src), p);
    }
    if (code_of(p) == CALL_INSN && mem_mentions_mem_p(mem, call_usage(p))) {
      cancel_pending_changes(0);
      return false;
    }
    mem_queue_replacements(p, mem, reg);
  }
  if (!apply_pending_changes()) return false;
  for (const mem_use &u : uses)
    if (!insn_deleted_p(u.insn)) mem_drop_equiv_notes(u.insn, mem);
  return true;
}

// The value of mem at loop entry, from the value tables of the block
// before the loop: *note receives what the load's REG_EQUAL note should
// say (or null).
rtx mem_entry_value(rtx mem, rtx *note) {
  *note = nullptr;
  cselib_value *v = cselib_value_lookup(mem, mode_of(mem), false);
  if (!v) return mem;
  rtx constant = nullptr, reg = nullptr;
  for (cselib_location *l = v->locations; l; l = l->next) {
    if (constant_p(l->loc))
      constant = l->loc;
    else if (code_of(l->loc) == REG && !hard_regno_p(reg_number(l->loc)))
      reg = l->loc;
  }
  if (constant && reg) {
    if (rtx_cost_estimate(constant, SET) <= rtx_cost_estimate(reg, SET)) return copy_rtx(constant);
    *note = copy_rtx(constant);
    return copy_rtx(reg);
  }
  if (constant) {
    *note = copy_rtx(constant);
    return copy_rtx(constant);
  }
  if (reg) return copy_rtx(reg);
  return mem;
}

}  // namespace

namespace {

// Where copy propagation's walks would go, so that each walk visits only
// the insns that mention its register: every insn's position in scan
// order, the labels' positions, the insns that mention each register (in
// their patterns or their REG_EQUAL and REG_EQUIV notes), and the insns
// that store the current replacement register.  Mentions of the
// registers that existed when the index was made only go away while the
// memory is hoisted (they become new registers), labels are not made or
// deleted and no insn is made inside the loop, so the lists hold every
// insn that a walk over the loop would find doing something.
struct mem_prop_index {
  bool valid = true;
  std::unordered_map<int, std::pair<int, rtx>> at;  // uid -> position, insn
  std::vector<int> label_positions;
  std::unordered_map<int, std::vector<std::pair<int, rtx>>> mentions;
  int replacement_regno = -1;
  std::vector<std::pair<int, rtx>> replacement_stores;  // by position
};

void mem_build_prop_index(cfg_loop *loop, mem_prop_index &index);
void mem_note_replacement_store(mem_prop_index *index, rtx insn);
void mem_copy_prop(cfg_loop *loop, rtx replacement, int regno, rtx init_hint, mem_prop_index *index);
bool mem_swap_then_propagate(cfg_loop *loop, rtx replacement, int regno, rtx copy_hint, mem_prop_index *index);

}  // namespace

// Keeps the loop's memory with invariant addresses in registers.
//
// The loop must not be left for anywhere but the label after it; each
// hoistable entry of the mem table (not volatile, invariant address, no
// aliasing store, no aliasing reference when written, no trap where it
// may be skipped) is replaced by a new pseudo throughout the loop in one
// change group.  The pseudo is loaded before the loop start from what
// the memory holds at entry (a constant or a register when the block
// before the loop shows one, else the memory) and, when the loop writes
// the memory, stored back after a new label emitted right after the loop
// end; the loop's jumps to the old end label go to the new one.  Copies
// of the pseudo into the loop's registers are then propagated.
void load_mems(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  if (!info || info->mem_count == 0) return;
  rtx end_label = next_nonnote_insn(loop->end);
  if (end_label && code_of(end_label) != CODE_LABEL) end_label = nullptr;
  int entry_regs = pseudo_reg_limit();

  bool may_skip;
  if (!mem_loop_exits_known(loop, end_label, &may_skip)) return;

  // The block that enters the loop, for the values the memory holds there.
  rtx block_head = loop->start;
  // The value tables and the indexes are made when the first entry passes
  // its checks, before anything is emitted.
  bool started = false;
  std::vector<std::vector<mem_use>> uses;
  mem_prop_index prop_index;
  std::unordered_set<int> preheader_uids;  // the block's insns and the loads put there

  rtx label = nullptr;
  std::vector<mem_copy> load_copies, store_copies;
  for (int i = 0; i < info->mem_count; i++) {
    loop_mem_entry &entry = info->mem_table[i];
    bool written;
    if (!mem_entry_hoistable(loop, i, may_skip, &written)) {
      entry.hoistable = 0;
      continue;
    }
    if (!started) {
      started = true;
      while (insn_prev(block_head) && code_of(block_head) != CODE_LABEL) block_head = insn_prev(block_head);
      cselib_start();
      for (rtx p = block_head; p != loop->start; p = insn_next(p)) {
        preheader_uids.insert(insn_uid(p));
        if (insn_p(p) || code_of(p) == CODE_LABEL) cselib_scan_insn(p);
      }
      uses = mem_index_uses(loop);
      mem_build_prop_index(loop, prop_index);
    }
    rtx mem = entry.mem;
    rtx reg = gen_reg_rtx(mode_of(mem));
    mark_user_reg(reg);
    entry.reg = reg;
    load_copies.clear();
    store_copies.clear();
    if (!mem_replace_in_loop(loop, uses[i], mem, reg, entry_regs, load_copies, store_copies)) {
      entry.hoistable = 0;
      continue;
    }

    rtx note = nullptr;
    rtx best = mem_entry_value(mem, &note);
    // The move may be several insns; the last one, right before the loop
    // start, sets reg.
    rtx before_load = insn_prev(loop->start);
    rtx load = emit_in_preheader(loop, gen_move_insn(reg, best)) ? insn_prev(loop->start) : nullptr;
    if (load) {
      // A register read by the load whose last use was in the block before
      // the loop now lives until the load.
      if (code_of(best) == REG)
        if (reg_info_record *ri = reg_info_of(reg_number(best))) {
          if (preheader_uids.count(ri->last_pattern_uid)) ri->last_pattern_uid = insn_uid(load);
          if (preheader_uids.count(ri->last_mention_uid)) ri->last_mention_uid = insn_uid(load);
        }
      for (rtx p = before_load ? insn_next(before_load) : chain_first_insn(); p && p != loop->start; p = insn_next(p))
        preheader_uids.insert(insn_uid(p));
    }
    if (load && note) {
      rtx set = insn_single_set(load);
      if (set && set_dest(set) == reg) set_unique_reg_note(load, REG_EQUAL, note);
    }

    if (written) {
      if (!label) {
        label = new_code_label();
        emit_label_after(label, loop->end);
      }
      loop_emit_after(loop, label, gen_move_insn(copy_rtx(mem), reg));
    }

    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "Hoisted regno %d %s from ", reg_number(reg), written ? "r/w" : "r/o");
      dump_insn_sequence(loop_dump_file, mem);
      std::fputc('\n', loop_dump_file);
    }

    prop_index.replacement_stores.clear();
    prop_index.replacement_regno = reg_number(reg);
    for (const mem_use &u : uses[i])
      if (!insn_deleted_p(u.insn)) mem_note_replacement_store(&prop_index, u.insn);
    for (const mem_copy &c : load_copies) mem_copy_prop(loop, reg, c.regno, c.insn, &prop_index);
    bool swapped = false;
    for (const mem_copy &c : store_copies)
      swapped |= mem_swap_then_propagate(loop, reg, c.regno, swapped ? nullptr : c.insn, &prop_index);
  }

  if (label && end_label) {
    // Only jumps transfer control; a label's address taken elsewhere keeps
    // its meaning.
    for (rtx p = loop->start; p && p != loop->end; p = insn_next(p)) {
      if (code_of(p) != JUMP_INSN) continue;
      auto fn = [&](rtx *loc) {
        rtx x = *loc;
        if (code_of(x) == LABEL_REF && label_ref_label(x) == end_label) {
          label_ref_label(x) = label;
          label_uses(label)++;
          label_uses(end_label)--;
        }
        return code_of(x) != CONST_DOUBLE;
      };
      mem_walk_locations(&insn_pattern(p), fn);
      if (jump_label(p) == end_label) jump_label(p) = label;
    }
  }
  if (started) cselib_stop();
}

namespace {

struct mem_store_search {
  int regno;
  bool seen;
};

void mem_note_reg_stored(rtx dest, rtx, void *data) {
  auto *s = static_cast<mem_store_search *>(data);
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG && reg_number(dest) == s->regno) s->seen = true;
}

// Queues the replacement of register regno by replacement in the insn's
// pattern and its REG_EQUAL and REG_EQUIV notes; false when the register
// appears there in another mode (nothing can then be said of its uses).
bool mem_queue_reg_replacements(rtx insn, int regno, rtx replacement) {
  bool ok = true;
  auto fn = [&](rtx *loc, rtx object) {
    rtx x = *loc;
    if (code_of(x) == CONST_DOUBLE) return false;
    if (code_of(x) == REG && reg_number(x) == regno) {
      if (mode_of(x) != mode_of(replacement))
        ok = false;
      else
        validate_change(object, loc, replacement, true);
      return false;
    }
    return true;
  };
  auto in_pattern = [&](rtx *loc) { return fn(loc, insn); };
  mem_walk_locations(&insn_pattern(insn), in_pattern);
  auto in_note = [&](rtx *loc) { return fn(loc, nullptr); };
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) mem_walk_locations(&note_datum(note), in_note);
  return ok;
}

}  // namespace

namespace {

// The end of a copy propagation: the changes applied, the dump, and the
// initialising insn deleted when every use of the register was replaced.
void mem_finish_copy_prop(int regno, rtx init_insn, bool store_is_first, bool replaced_last,
                          bool replaced_last_mention) {
  if (!apply_pending_changes()) return;
  if (loop_dump_file) std::fprintf(loop_dump_file, "  Replaced reg %d", regno);
  // Registers made by the loop optimiser have no reliable life
  // information: their initialisation stays.
  if (store_is_first && replaced_last && replaced_last_mention && regno < regs_before_loop) {
    rtx first = init_insn;
    if (rtx retval = lookup_reg_note(init_insn, REG_RETVAL, nullptr)) first = note_datum(retval);
    for (rtx p = first;;) {
      rtx next = insn_next(p);
      if (loop_dump_file) std::fprintf(loop_dump_file, ", deleting init_insn (%d)", insn_uid(p));
      delete_insn(p);
      if (p == init_insn || !next) break;
      p = next;
    }
  }
  if (loop_dump_file) std::fputs(".\n", loop_dump_file);
}

bool mem_stores_regno(rtx insn, int regno) {
  mem_store_search s{regno, false};
  walk_pattern_stores(insn_pattern(insn), mem_note_reg_stored, &s);
  return s.seen;
}

void mem_build_prop_index(cfg_loop *loop, mem_prop_index &index) {
  int position = 0;
  rtx insn = nullptr;
  auto fn = [&](rtx *loc) {
    rtx x = *loc;
    if (code_of(x) == CONST_DOUBLE) return false;
    if (code_of(x) == REG) {
      std::vector<std::pair<int, rtx>> &list = index.mentions[reg_number(x)];
      if (list.empty() || list.back().second != insn) list.push_back({position, insn});
      return false;
    }
    return true;
  };
  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    ++position;
    index.at[insn_uid(p)] = {position, p};
    if (code_of(p) == CODE_LABEL) index.label_positions.push_back(position);
    if (!insn_p(p)) continue;
    insn = p;
    mem_walk_locations(&insn_pattern(p), fn);
    for (rtx note = insn_reg_notes(p); note; note = note_next(note))
      if (note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) mem_walk_locations(&note_datum(note), fn);
  }
}

// Records that the insn may store the replacement register.
void mem_note_replacement_store(mem_prop_index *index, rtx insn) {
  if (!index || !index->valid || !mem_stores_regno(insn, index->replacement_regno)) return;
  auto found = index->at.find(insn_uid(insn));
  if (found == index->at.end() || found->second.second != insn) {
    index->valid = false;
    return;
  }
  std::pair<int, rtx> entry = found->second;
  auto at = std::lower_bound(index->replacement_stores.begin(), index->replacement_stores.end(), entry,
                             [](const std::pair<int, rtx> &a, const std::pair<int, rtx> &b) { return a.first < b.first; });
  if (at == index->replacement_stores.end() || at->second != insn) index->replacement_stores.insert(at, entry);
}

// The position of the insn of that uid in the index, when it is there and
// not deleted; else -1.
int mem_indexed_position(const mem_prop_index &index, int uid) {
  auto found = index.at.find(uid);
  if (found == index.at.end() || insn_deleted_p(found->second.second)) return -1;
  return found->second.first;
}

// The walk of mem_copy_prop over the insns from init_insn up to the next
// label or the first insn that stores replacement, visiting only the
// insns where it can do anything.
void mem_copy_prop_indexed(rtx replacement, int regno, rtx init_insn, int init_position, mem_prop_index &index) {
  const reg_info_record *ri = reg_info_of(regno);
  bool store_is_first = ri && ri->first_insn_uid == insn_uid(init_insn);

  auto label = std::upper_bound(index.label_positions.begin(), index.label_positions.end(), init_position);
  int limit = label == index.label_positions.end() ? INT_MAX : *label - 1;
  rtx stop_insn = nullptr;
  for (const std::pair<int, rtx> &st : index.replacement_stores) {
    if (st.first <= init_position) continue;
    if (st.first > limit) break;
    if (insn_deleted_p(st.second) || !mem_stores_regno(st.second, reg_number(replacement))) continue;
    stop_insn = st.second;
    limit = st.first;
    break;
  }

  bool ok = true, stop_seen = false;
  auto visit = [&](rtx insn) {
    rtx set = insn_single_set(insn);
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno)
      report_internal_abort("loop.c", 9101, "try_copy_prop");
    if (!mem_queue_reg_replacements(insn, regno, replacement)) ok = false;
  };
  static const std::vector<std::pair<int, rtx>> none;
  auto list_at = index.mentions.find(regno);
  const std::vector<std::pair<int, rtx>> &list = list_at == index.mentions.end() ? none : list_at->second;
  auto from = std::upper_bound(list.begin(), list.end(), std::pair<int, rtx>{init_position, nullptr},
                               [](const std::pair<int, rtx> &a, const std::pair<int, rtx> &b) { return a.first < b.first; });
  for (auto m = from; m != list.end() && m->first <= limit && ok; ++m) {
    if (insn_deleted_p(m->second) || !insn_p(m->second)) continue;
    visit(m->second);
    if (m->second == stop_insn) stop_seen = true;
  }
  if (ok && stop_insn && !stop_seen) visit(stop_insn);
  if (!ok) {
    cancel_pending_changes(0);
    return;
  }
  if (stop_insn) {
    // The note may now speak of the new value of replacement.
    rtx note = lookup_reg_note(stop_insn, REG_EQUAL, nullptr);
    if (note && reg_overlap_mentioned_p(replacement, note_datum(note))) remove_note(stop_insn, note);
  }
  auto visited = [&](int uid) {
    int p = ri ? mem_indexed_position(index, uid) : -1;
    return p > init_position && p <= limit;
  };
  bool replaced_last = ri && visited(ri->last_pattern_uid);
  bool replaced_last_mention = ri && visited(ri->last_mention_uid);
  mem_finish_copy_prop(regno, init_insn, store_is_first, replaced_last, replaced_last_mention);
}

// try_copy_prop.  init_hint, when not null and still the loop's set of
// regno, is where the walk starts: the register is set once in the loop,
// so the walk from the scan start would find that insn first.  With an
// index, the walk visits only the insns that mention regno.
void mem_copy_prop(cfg_loop *loop, rtx replacement, int regno, rtx init_hint, mem_prop_index *index) {
  rtx start = next_scanned_insn(loop, loop->scan_start);
  if (init_hint && !insn_deleted_p(init_hint)) {
    rtx set = insn_single_set(init_hint);
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno) {
      start = init_hint;
      int position = index && index->valid ? mem_indexed_position(*index, insn_uid(init_hint)) : -1;
      if (position >= 0 && index->replacement_regno == reg_number(replacement)) {
        mem_copy_prop_indexed(replacement, regno, init_hint, position, *index);
        return;
      }
    }
  }
  rtx init_insn = nullptr;
  bool replaced_last = false, replaced_last_mention = false, store_is_first = false, ok = true;
  const reg_info_record *ri = reg_info_of(regno);
  for (rtx insn = start; insn; insn = next_scanned_insn(loop, insn)) {
    if (code_of(insn) == CODE_LABEL && init_insn) break;
    if (!insn_p(insn)) continue;
    rtx set = insn_single_set(insn);
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno) {
      if (init_insn) report_internal_abort("loop.c", 9101, "try_copy_prop");
      init_insn = insn;
      if (ri && ri->first_insn_uid == insn_uid(insn)) store_is_first = true;
    }
    if (init_insn && insn != init_insn) {
      if (!mem_queue_reg_replacements(insn, regno, replacement)) {
        ok = false;
        break;
      }
      if (ri && ri->last_pattern_uid == insn_uid(insn)) replaced_last = true;
      if (ri && ri->last_mention_uid == insn_uid(insn)) replaced_last_mention = true;
      if (mem_stores_regno(insn, reg_number(replacement))) {
        // The note may now speak of the new value of replacement.
        rtx note = lookup_reg_note(insn, REG_EQUAL, nullptr);
        if (note && reg_overlap_mentioned_p(replacement, note_datum(note))) remove_note(insn, note);
        break;
      }
    }
  }
  if (!init_insn) report_internal_abort("loop.c", 9125, "try_copy_prop");
  if (!ok) {
    cancel_pending_changes(0);
    return;
  }
  mem_finish_copy_prop(regno, init_insn, store_is_first, replaced_last, replaced_last_mention);
}

bool mem_copies_into(rtx insn, int new_regno, int regno, rtx *set) {
  if (!insn_p(insn) || insn_deleted_p(insn)) return false;
  rtx s = insn_single_set(insn);
  if (!s || code_of(set_dest(s)) != REG || reg_number(set_dest(s)) != new_regno || code_of(set_src(s)) != REG ||
      reg_number(set_src(s)) != regno)
    return false;
  *set = s;
  return true;
}

// swap_set_then_propagate; true when the sets were swapped.  copy_hint,
// when not null and still a copy of regno into replacement, is the first
// such copy in scan order (the caller knows when no other can come
// before it).
bool mem_swap_then_propagate(cfg_loop *loop, rtx replacement, int regno, rtx copy_hint, mem_prop_index *index) {
  int new_regno = reg_number(replacement);
  rtx insn = nullptr, set = nullptr;
  if (copy_hint && mem_copies_into(copy_hint, new_regno, regno, &set)) {
    insn = copy_hint;
  } else {
    for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p))
      if (mem_copies_into(p, new_regno, regno, &set)) {
        insn = p;
        break;
      }
  }
  if (!insn) return false;
  rtx prev = insn_prev(insn);
  if (!prev || !insn_p(prev)) return false;
  rtx prev_set = insn_single_set(prev);
  if (!prev_set || code_of(set_dest(prev_set)) != REG || reg_number(set_dest(prev_set)) != regno) return false;
  if (mode_of(set_dest(prev_set)) != mode_of(replacement)) return false;

  validate_change(prev, &set_dest(prev_set), replacement, true);
  validate_change(insn, &set_dest(set), set_src(set), true);
  validate_change(insn, &set_src(set), replacement, true);
  if (!apply_pending_changes()) return false;
  // prev no longer sets regno, and replacement is set in several places.
  mem_drop_equiv_notes(prev, nullptr);
  mem_drop_equiv_notes(insn, nullptr);
  if (loop_dump_file)
    std::fprintf(loop_dump_file, "  Swapped set of reg %d at %d with reg %d at %d.\n", regno, insn_uid(insn), new_regno,
                 insn_uid(prev));
  if (reg_info_record *ri = reg_info_of(regno))
    if (ri->first_insn_uid == insn_uid(prev)) ri->first_insn_uid = insn_uid(insn);
  // prev now stores replacement.
  mem_note_replacement_store(index, prev);
  mem_copy_prop(loop, replacement, regno, insn, index);
  return true;
}

}  // namespace

// Replaces register regno, a copy of replacement set once in the loop, by
// replacement after its initialising insn, up to the next label or the
// first insn that stores into replacement; when that replaced every use of
// the register, the initialising insn goes.
void try_copy_prop(cfg_loop *loop, rtx replacement, int regno) {
  mem_copy_prop(loop, replacement, regno, nullptr, nullptr);
}

// For register regno stored into replacement right after the insn that
// sets it, makes that insn set replacement and the copy go the other way,
// then propagates replacement into the uses of regno.
void swap_set_then_propagate(cfg_loop *loop, rtx replacement, int regno) {
  mem_swap_then_propagate(loop, replacement, regno, nullptr, nullptr);
}
