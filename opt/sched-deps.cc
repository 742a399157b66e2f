// The scheduler's dependence analysis.
//
// Before: the insns of the block have uids below insn_uid_bound and a
// scheduler record (sched_start has run); alias analysis is
// open (begin_alias_analysis), so the memory tests and the known values
// of pseudo registers answer for the current function; deps_global_start
// has made the per-insn register sets, and the block's dep_context holds
// the register and memory state that reaches the block's first insn.
//
// After sched_analyze_block: every INSN, JUMP_INSN and CALL_INSN of the
// block has in its log links exactly one link to each earlier insn it
// must follow, the link's mode byte holding the strongest kind found
// (0 true, REG_DEP_ANTI, REG_DEP_OUTPUT); the group flag (in-struct bit)
// marks insns that must issue with the previous insn (moves out of hard
// registers right after a call, before reload); the notes met between
// real insns hang as REG_SAVE_NOTE pairs in front of the next real insn's
// register notes; the context describes the state after the block's last
// insn (the registers untouched since the last barrier through its
// barrier_insn).  build_forward_dependences then turns the backward links into the
// dependents lists and the pending_deps counts.
//
// Dependences only ever point from an insn to an earlier one, so any
// extra dependence costs at worst a worse schedule; a missing one gives
// wrong code.  Where a question cannot be answered exactly the analysis
// therefore records the dependence.

#include "opt/sched-deps.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "core/diagnostic.h"
#include "core/params.h"
#include "core/toplev.h"
#include "expand/except.h"
#include "opt/haifa-sched.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"

bitmap pending_reg_sets{};
bitmap pending_reg_clobbers{};
bitmap pending_reg_uses{};
bool pending_barrier{};

static bitmap_head pending_sets_head;
static bitmap_head pending_clobbers_head;
static bitmap_head pending_uses_head;

// Set while a call's usage list is analysed: its USE and CLOBBER elements
// may name pseudo registers that the analysis does not track.
static bool analysing_call_usage;

// The scheduler's record of an insn, by uid.
static sched_insn_info &deps_info(rtx insn) {
  if (!sched_records_ready() || insn_uid(insn) < 0 || insn_uid(insn) >= insn_uid_bound)
    report_internal_abort("sched-deps.c", 140, "deps_info");
  return sched_info(insn);
}

static int max_pending_length() { return param_value(PARAM_MAX_PENDING_LIST_LENGTH); }

// ---------------------------------------------------------------------
// The dependence cache.
//
// Above 500 insns per block on average the search of an insn's log links
// for a link to a given earlier insn is replaced by a table from the pair
// (insn uid, earlier uid) to the kind of the link.  The table holds one
// entry per existing link, so its size follows the number of links rather
// than the square of the number of insns (a block of 100,000 insns would
// otherwise need three matrices of 10^10 bits).  It must always mirror the
// log links exactly: every place that makes, changes or drops a link
// updates it, so that an answer from the table is the answer the search
// would give.

static std::unordered_map<uint64_t, unsigned char> *dep_kind_table;

static uint64_t dep_key(rtx insn, rtx earlier) {
  return uint64_t(uint32_t(insn_uid(insn))) << 32 | uint32_t(insn_uid(earlier));
}

bool dependence_caches_exist() { return dep_kind_table != nullptr; }

// The kind the cache records for a link of insn to earlier, -1 for none.
static int cached_kind(rtx insn, rtx earlier) {
  auto it = dep_kind_table->find(dep_key(insn, earlier));
  return it == dep_kind_table->end() ? -1 : it->second;
}

void setup_dependence_caches(int insn_count) {
  release_dependence_caches();
  int blocks = basic_block_count > 0 ? basic_block_count : 1;
  if (insn_count / blocks <= 500) return;
  dep_kind_table = new std::unordered_map<uint64_t, unsigned char>();
  dep_kind_table->reserve(size_t(insn_count) * 2);
}

void release_dependence_caches() {
  delete dep_kind_table;
  dep_kind_table = nullptr;
}

// Releases the log links of insn (and their cache entries).
static void release_log_links(rtx insn) {
  if (dep_kind_table)
    for (rtx link = insn_log_links(insn); link; link = note_next(link))
      dep_kind_table->erase(dep_key(insn, note_datum(link)));
  release_insn_list_chain(&insn_log_links(insn));
}

// ---------------------------------------------------------------------
// Links.

bool insn_in_group_p(rtx insn) { return insn && insn_p(insn) && in_struct_flag(insn); }

rtx group_last_insn(rtx insn) {
  for (;;) {
    rtx next = next_nonnote_insn(insn);
    if (!next || code_of(next) == CODE_LABEL || !insn_in_group_p(next)) return insn;
    insn = next;
  }
}

rtx find_insn_in_list(rtx insn, rtx list) {
  for (; list; list = note_next(list))
    if (note_datum(list) == insn) return list;
  return nullptr;
}

// A fresh list node with no flags: a link carries no cost marks when made.
static rtx new_insn_list(rtx insn, rtx next, int kind) {
  rtx node = cached_insn_list_node(insn, next);
  node->header &= 0x00ffffffu;
  put_note_kind(node, reg_note_kind(kind));
  return node;
}

static rtx new_expr_list(reg_note_kind kind, rtx datum, rtx next) {
  rtx node = cached_expr_list_node(kind, datum, next);
  node->header &= 0x00ffffffu;
  return node;
}

// The condition under which an insn executes: the comparison code that
// must hold (reversed for a jump taken on the false arm) and the
// comparison it was found in.  No test means the insn always executes.
struct insn_cond {
  rtx test;
  rtx_code code;
};

static insn_cond insn_condition(rtx insn) {
  if (!insn_p(insn)) return {nullptr, UNKNOWN};
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == COND_EXEC) return {rtx_op(pattern, 0), code_of(rtx_op(pattern, 0))};
  if (code_of(insn) != JUMP_INSN || code_of(pattern) != SET || code_of(rtx_op(pattern, 0)) != PC)
    return {nullptr, UNKNOWN};
  rtx src = rtx_op(pattern, 1);
  if (code_of(src) != IF_THEN_ELSE) return {nullptr, UNKNOWN};
  rtx cond = rtx_op(src, 0), then_arm = rtx_op(src, 1), else_arm = rtx_op(src, 2);
  if (code_of(then_arm) == LABEL_REF && code_of(else_arm) == PC) return {cond, code_of(cond)};
  if (code_of(then_arm) == PC && code_of(else_arm) == LABEL_REF) return {cond, reverse_condition(code_of(cond))};
  return {nullptr, UNKNOWN};
}

// Whether the two conditions can never hold together.  Comparisons of
// floating-point values are left out: with an unordered operand neither
// a comparison nor its integer reverse holds.
static bool conditions_exclusive_p(insn_cond a, insn_cond b) {
  if (rtx_class_of(a.test) != '<' || rtx_class_of(b.test) != '<') return false;
  if (a.code == UNKNOWN || b.code == UNKNOWN || reverse_condition(a.code) != b.code) return false;
  if (rtx_op(a.test, 0) != rtx_op(b.test, 0) || rtx_op(a.test, 1) != rtx_op(b.test, 1)) return false;
  machine_mode m = mode_of(rtx_op(a.test, 0));
  if (m == CCFP || m == CCFPU || float_mode_p(m)) return false;
  return true;
}

void add_dependence(rtx insn, rtx earlier, int kind) {
  if (insn == earlier || code_of(earlier) == NOTE) return;
  // Insns under mutually exclusive conditions never both execute.
  if (code_of(insn) != CALL_INSN && code_of(earlier) != CALL_INSN) {
    insn_cond cond1 = insn_condition(insn);
    if (cond1.test) {
      // A reversed test reads what the comparison reads, so the comparison
      // itself answers whether the other insn changes it.
      insn_cond cond2 = insn_condition(earlier);
      if (cond2.test && conditions_exclusive_p(cond1, cond2) && !rtx_changed_by_insn_p(cond1.test, earlier) &&
          !rtx_changed_by_insn_p(cond2.test, insn))
        return;
    }
  }
  // A dependence on a member of an issue group is one on the group's last
  // insn, which carries the group's dependences.
  rtx next = next_nonnote_insn(earlier);
  if (next && code_of(next) != CODE_LABEL && insn_in_group_p(next)) {
    earlier = group_last_insn(earlier);
    if (earlier == insn) return;
  }
  int present = -1;
  if (dep_kind_table) {
    present = cached_kind(insn, earlier);
    if (present >= 0 && kind >= present) return;
  }
  if (!dep_kind_table || present >= 0) {
    rtx link = find_insn_in_list(earlier, insn_log_links(insn));
    if (link) {
      int old = note_kind(link);
      if (dep_kind_table && old != REG_DEP_ANTI && old != REG_DEP_OUTPUT)
        report_internal_abort("sched-deps.c", 275, "add_dependence");
      if (kind < old) put_note_kind(link, reg_note_kind(kind));
      if (dep_kind_table) (*dep_kind_table)[dep_key(insn, earlier)] = (unsigned char)note_kind(link);
      return;
    }
  }
  insn_log_links(insn) = new_insn_list(earlier, insn_log_links(insn), kind);
  if (dep_kind_table) (*dep_kind_table)[dep_key(insn, earlier)] = (unsigned char)kind;
}

// Unlinks every link of insn to earlier; returns whether there was one.
static bool unlink_dependence(rtx insn, rtx earlier) {
  bool found = false;
  rtx *slot = &insn_log_links(insn);
  while (*slot) {
    rtx link = *slot;
    if (note_datum(link) == earlier) {
      *slot = note_next(link);
      release_insn_list_node(link);
      found = true;
    } else {
      slot = &note_next(link);
    }
  }
  if (found && dep_kind_table) dep_kind_table->erase(dep_key(insn, earlier));
  return found;
}

void remove_dependence(rtx insn, rtx earlier) {
  if (!unlink_dependence(insn, earlier)) report_internal_abort("sched-deps.c", 320, "remove_dependence");
}

void add_dependences_on_list(rtx insn, rtx list, int kind) {
  for (; list; list = note_next(list)) add_dependence(insn, note_datum(list), kind);
}

void add_dependences_and_release(rtx insn, rtx *list, int kind) {
  add_dependences_on_list(insn, *list, kind);
  release_insn_list_chain(list);
}

void mark_issue_with_previous(rtx insn) {
  set_in_struct_flag(insn, true);
  rtx previous = prev_nonnote_insn(insn);
  if (!previous) return;
  unlink_dependence(insn, previous);
  for (rtx link = insn_log_links(previous); link; link = note_next(link))
    add_dependence(insn, note_datum(link), note_kind(link));
}

// ---------------------------------------------------------------------
// Memory.
//
// The pending lists hold, newest first, the loads and stores since the
// last flush; a flush makes one insn the point on which every later
// memory reference depends.

static void record_pending_mem(dep_context *context, rtx *insns, rtx *mems, rtx insn, rtx mem) {
  *insns = cached_insn_list_node(insn, *insns);
  *mems = new_expr_list(REG_NOTE_NONE, mem, *mems);
  context->pending_count++;
}

static void flush_pending_mems(dep_context *context, rtx insn, bool for_read, bool for_write) {
  if (for_write) {
    add_dependences_and_release(insn, &context->pending_load_insns, REG_DEP_ANTI);
    release_expr_list_chain(&context->pending_load_mems);
  }
  int kind = for_read ? REG_DEP_ANTI : REG_DEP_OUTPUT;
  add_dependences_and_release(insn, &context->pending_store_insns, kind);
  release_expr_list_chain(&context->pending_store_mems);
  context->pending_count = 0;
  add_dependences_and_release(insn, &context->flush_points, kind);
  context->flush_points = cached_insn_list_node(insn, nullptr);
  context->flush_count = 1;
}

// The MEM that alias analysis knows the pseudo register x to be
// equivalent to, or null.
static rtx equivalent_mem(rtx x) {
  rtx value = canon_rtx(x);
  return value != x && code_of(value) == MEM ? value : nullptr;
}

static bool mem_address_may_trap(rtx mem) {
  rtx address = mem_address(mem);
  if (rtx_addr_can_trap_p(address)) return true;
  if (code_of(address) == REG && !hard_regno_p(reg_number(address))) {
    rtx value = canon_rtx(address);
    if (value != address && rtx_addr_can_trap_p(value)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------
// Patterns.
//
// The walks collect into the pending register sets what the insn sets,
// clobbers and uses, and make its memory dependences at once.

static void sched_analyze_2(dep_context *context, rtx x, rtx insn);

// A pseudo register at or above the tracked limit: allowed only where the
// analysis need not track it.
static void check_untracked_pseudo(rtx insn, int line, const char *function) {
  rtx_code code = code_of(insn_pattern(insn));
  if (code != USE && code != CLOBBER && !analysing_call_usage) report_internal_abort("sched-deps.c", line, function);
}

// Marks register x in the set, with what a pseudo brings along.
static void note_register(dep_context *context, rtx x, rtx insn, bitmap set, bool write) {
  int regno = reg_number(x);
  if (hard_regno_p(regno)) {
    // At least the register itself, and never past the hard registers.
    int count = std::max(1, hard_regno_nregs(regno, mode_of(x)));
    for (int i = 0; i < count && regno + i < first_pseudo_register; i++) bitmap_add_bit(set, regno + i);
    return;
  }
  if (regno >= context->reg_limit) {
    if (write) check_untracked_pseudo(insn, 450, "sched_analyze_1");
    else check_untracked_pseudo(insn, 520, "sched_analyze_2");
    return;
  }
  bitmap_add_bit(set, regno);
  if (!reload_done) {
    // Reload may replace the register by its equivalent memory.
    if (rtx mem = equivalent_mem(x)) sched_analyze_2(context, mem_address(mem), insn);
  }
  if (reg_info_or_empty(regno).calls_across == 0) {
    if (write) add_dependences_on_list(insn, context->recent_calls, REG_DEP_ANTI);
    else context->before_next_call = cached_insn_list_node(insn, context->before_next_call);
  }
}

// The destination dest is written by insn (a set, or a clobber).
static void analyze_store(dep_context *context, rtx dest, bool clobber, rtx insn) {
  if (!dest) return;
  if (code_of(dest) == PARALLEL) {
    // A value in several places: each place is clobbered.
    for (int i = rtx_vec_len(dest, 0) - 1; i >= 0; i--) {
      rtx location = note_datum(rtx_vec_elt(dest, 0, i));
      if (location) analyze_store(context, location, true, insn);
    }
    return;
  }
  while (code_of(dest) == STRICT_LOW_PART || code_of(dest) == SUBREG || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SIGN_EXTRACT) {
    if (code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT) {
      sched_analyze_2(context, rtx_op(dest, 1), insn);
      sched_analyze_2(context, rtx_op(dest, 2), insn);
    }
    dest = rtx_op(dest, 0);
  }
  if (code_of(dest) == REG) {
    note_register(context, dest, insn, clobber ? pending_reg_clobbers : pending_reg_sets, true);
  } else if (code_of(dest) == MEM) {
    if (context->pending_count > max_pending_length()) {
      flush_pending_mems(context, insn, false, true);
    } else {
      for (rtx i = context->pending_load_insns, m = context->pending_load_mems; i;
           i = note_next(i), m = note_next(m))
        if (mem_write_after_read_p(note_datum(m), dest)) add_dependence(insn, note_datum(i), REG_DEP_ANTI);
      for (rtx i = context->pending_store_insns, m = context->pending_store_mems; i;
           i = note_next(i), m = note_next(m))
        if (mem_write_after_write_p(note_datum(m), dest)) add_dependence(insn, note_datum(i), REG_DEP_OUTPUT);
      add_dependences_on_list(insn, context->flush_points, REG_DEP_ANTI);
      record_pending_mem(context, &context->pending_store_insns, &context->pending_store_mems, insn, dest);
    }
    sched_analyze_2(context, mem_address(dest), insn);
  }
}

// x is a SET or a CLOBBER.
static void sched_analyze_1(dep_context *context, rtx x, rtx insn) {
  analyze_store(context, rtx_op(x, 0), code_of(x) == CLOBBER, insn);
  if (code_of(x) == SET) sched_analyze_2(context, rtx_op(x, 1), insn);
}

static void analyze_load(dep_context *context, rtx x, rtx insn) {
  // Two loads conflict only when both are volatile: the list of pending
  // loads, which only stores bound, is not walked for an ordinary load.
  if (volatile_flag(x))
    for (rtx i = context->pending_load_insns, m = context->pending_load_mems; i; i = note_next(i), m = note_next(m))
      if (mem_read_after_read_p(note_datum(m), x)) add_dependence(insn, note_datum(i), REG_DEP_ANTI);
  for (rtx i = context->pending_store_insns, m = context->pending_store_mems; i; i = note_next(i), m = note_next(m))
    if (mem_read_after_write_p(note_datum(m), VOID, x, rtx_varies_p)) add_dependence(insn, note_datum(i), 0);
  bool may_trap = false, asked = false;
  for (rtx f = context->flush_points; f; f = note_next(f)) {
    rtx point = note_datum(f);
    if (code_of(point) == JUMP_INSN) {
      if (!asked) may_trap = mem_address_may_trap(x), asked = true;
      if (!may_trap) continue;
    }
    add_dependence(insn, point, REG_DEP_ANTI);
  }
  record_pending_mem(context, &context->pending_load_insns, &context->pending_load_mems, insn, x);
  sched_analyze_2(context, mem_address(x), insn);
}

// x is read by insn.
static void sched_analyze_2(dep_context *context, rtx x, rtx insn) {
  if (!x) return;
  rtx_code code = code_of(x);
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
      return;
    case REG:
      note_register(context, x, insn, pending_reg_uses, false);
      return;
    case MEM:
      analyze_load(context, x, insn);
      return;
    case TRAP_IF:
      flush_pending_mems(context, insn, true, false);
      break;
    case ASM_OPERANDS: {
      if (volatile_flag(x)) pending_barrier = true;
      rtvec inputs = asm_inputs(x);
      if (inputs)
        for (int i = 0; i < rtvec_len(inputs); i++) sched_analyze_2(context, rtvec_elt(inputs, i), insn);
      return;
    }
    case ASM_INPUT:
    case UNSPEC_VOLATILE:
      pending_barrier = true;
      break;
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
      sched_analyze_2(context, rtx_op(x, 0), insn);
      analyze_store(context, rtx_op(x, 0), false, insn);
      return;
    case PRE_MODIFY:
    case POST_MODIFY:
      sched_analyze_2(context, rtx_op(x, 0), insn);
      sched_analyze_2(context, rtx_op(x, 1), insn);
      analyze_store(context, rtx_op(x, 0), false, insn);
      return;
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      sched_analyze_2(context, rtx_op(x, i), insn);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) sched_analyze_2(context, rtx_vec_elt(x, i, j), insn);
    }
  }
}

// ---------------------------------------------------------------------
// One insn.

static void analyze_pattern_part(dep_context *context, rtx x, rtx insn) {
  if (code_of(x) == SET || code_of(x) == CLOBBER) sched_analyze_1(context, x, insn);
  else sched_analyze_2(context, x, insn);
}

static void add_dependences_each(rtx insn, rtx list, int kind, bool release, rtx *slot) {
  if (release) add_dependences_and_release(insn, slot, kind);
  else add_dependences_on_list(insn, list, kind);
}

// A barrier is every register's set, so that it would touch every register
// below the pseudo limit, and the next barrier every register again: a
// block of thousands of volatile asms among thousands of pseudos took time
// and list nodes in the product.  An unconditional barrier therefore
// leaves its history to the registers untouched since (barrier_insn), and
// a register takes it in reg_history when an insn refers to it.

// Gives register r the history the last barrier left it.
static void take_barrier_history(dep_context *context, int r) {
  context->reg_history[r].set_by = cached_insn_list_node(context->barrier_insn, nullptr);
  bitmap_add_bit(context->regs_touched, r);
}

void dep_context_expand_barrier(dep_context *context) {
  if (!context->barrier_insn) return;
  for (int r = 0; r < context->reg_limit; r++)
    if (!bitmap_test_bit(context->regs_touched, r)) take_barrier_history(context, r);
  context->barrier_insn = nullptr;
}

// The lowest register without a history of its own, reg_limit for none.
static int first_register_left_alone(dep_context *context) {
  int expected = 0;
  bool found = false;
  bitmap_for_each_bit(context->regs_touched, [&](int r) {
    if (found) return;
    if (r != expected) found = true;
    else expected = r + 1;
  });
  return std::min(expected, context->reg_limit);
}

// The register dependences of a barrier: insn follows every register
// reference so far, and becomes the set that every later one follows.
// The registers the last barrier left alone each add one dependence on
// it, which only the first of them makes; it is made where the walk over
// the registers in order would meet the first of them.
static void register_barrier(dep_context *context, rtx insn) {
  bool conditional = code_of(insn_pattern(insn)) == COND_EXEC;
  if (conditional) dep_context_expand_barrier(context);
  rtx left_alone = context->barrier_insn;
  int first_alone = left_alone ? first_register_left_alone(context) : context->reg_limit;
  if (first_alone >= context->reg_limit) left_alone = nullptr;
  bitmap_for_each_bit(context->regs_touched, [&](int r) {
    if (left_alone && r > first_alone) {
      add_dependence(insn, left_alone, 0);
      left_alone = nullptr;
    }
    reg_history_entry &h = context->reg_history[r];
    add_dependences_each(insn, h.used_by, REG_DEP_ANTI, !conditional, &h.used_by);
    add_dependences_each(insn, h.set_by, 0, !conditional, &h.set_by);
    add_dependences_each(insn, h.clobbered_by, 0, !conditional, &h.clobbered_by);
    if (!conditional) h.use_count = h.clobber_count = 0;
  });
  if (left_alone) add_dependence(insn, left_alone, 0);
  if (!conditional) {
    // Every list was released: each register now has the history the
    // barrier leaves.
    bitmap_make_empty(context->regs_touched);
    context->barrier_insn = insn;
    return;
  }
  for (int r = 0; r < context->reg_limit; r++) {
    context->reg_history[r].set_by = cached_insn_list_node(insn, context->reg_history[r].set_by);
    bitmap_add_bit(context->regs_touched, r);
  }
}

// The register dependences of an ordinary insn from the pending sets.
// Under a condition the insn replaces no earlier reference, so no list is
// released and no count reset.
static void register_references(dep_context *context, rtx insn, bool conditional) {
  int limit = max_pending_length();
  if (context->barrier_insn) {
    auto take = [&](int r) {
      if (!bitmap_test_bit(context->regs_touched, r)) take_barrier_history(context, r);
    };
    bitmap_for_each_bit(pending_reg_uses, take);
    bitmap_for_each_bit(pending_reg_clobbers, take);
    bitmap_for_each_bit(pending_reg_sets, take);
  }
  bitmap_for_each_bit(pending_reg_uses, [&](int r) {
    reg_history_entry &h = context->reg_history[r];
    add_dependences_on_list(insn, h.set_by, 0);
    add_dependences_on_list(insn, h.clobbered_by, 0);
    if (!conditional) h.use_count++;
    h.used_by = cached_insn_list_node(insn, h.used_by);
  });
  bitmap_for_each_bit(pending_reg_clobbers, [&](int r) {
    reg_history_entry &h = context->reg_history[r];
    add_dependences_on_list(insn, h.set_by, REG_DEP_OUTPUT);
    add_dependences_on_list(insn, h.used_by, REG_DEP_ANTI);
    if (!conditional) {
      if (h.use_count > limit || h.clobber_count > limit) {
        add_dependences_and_release(insn, &h.set_by, REG_DEP_OUTPUT);
        add_dependences_and_release(insn, &h.used_by, REG_DEP_ANTI);
        add_dependences_and_release(insn, &h.clobbered_by, REG_DEP_OUTPUT);
        h.use_count = h.clobber_count = 0;
      }
      h.clobber_count++;
    }
    h.clobbered_by = cached_insn_list_node(insn, h.clobbered_by);
  });
  bitmap_for_each_bit(pending_reg_sets, [&](int r) {
    reg_history_entry &h = context->reg_history[r];
    if (conditional) {
      add_dependences_on_list(insn, h.set_by, REG_DEP_OUTPUT);
      add_dependences_on_list(insn, h.clobbered_by, REG_DEP_OUTPUT);
      add_dependences_on_list(insn, h.used_by, REG_DEP_ANTI);
      h.set_by = cached_insn_list_node(insn, h.set_by);
    } else {
      add_dependences_and_release(insn, &h.set_by, REG_DEP_OUTPUT);
      add_dependences_and_release(insn, &h.clobbered_by, REG_DEP_OUTPUT);
      add_dependences_and_release(insn, &h.used_by, REG_DEP_ANTI);
      h.set_by = cached_insn_list_node(insn, nullptr);
      h.use_count = h.clobber_count = 0;
    }
  });
  bitmap_operation(context->regs_touched, context->regs_touched, pending_reg_uses, bitmap_op_ior);
  bitmap_operation(context->regs_touched, context->regs_touched, pending_reg_clobbers, bitmap_op_ior);
  bitmap_operation(context->regs_touched, context->regs_touched, pending_reg_sets, bitmap_op_ior);
}

static bool loop_or_region_note_kind_p(int kind) {
  return kind == NOTE_INSN_LOOP_BEG || kind == NOTE_INSN_LOOP_END || kind == NOTE_INSN_EH_REGION_BEG ||
         kind == NOTE_INSN_EH_REGION_END;
}

// (set sp (plus sp constant)).
static bool stack_adjustment_p(rtx set) {
  rtx dest = rtx_op(set, 0), src = rtx_op(set, 1);
  return code_of(dest) == REG && reg_number(dest) == stack_pointer_regnum && code_of(src) == PLUS &&
         code_of(rtx_op(src, 0)) == REG && reg_number(rtx_op(src, 0)) == stack_pointer_regnum &&
         code_of(rtx_op(src, 1)) == CONST_INT;
}

static rtx strip_subregs(rtx x) {
  while (x && code_of(x) == SUBREG) x = subreg_inner(x);
  return x;
}

// Analyses one insn of pattern `pattern`, with the notes saved since the
// previous real insn.  The walk of the pattern fills the pending register
// sets and makes the memory dependences; the insn kind and its notes may
// make it a barrier; the register dependences follow from the sets, and
// the sets are emptied again.  Last, while a call before reload is being
// followed by moves to or from hard registers, each such move is glued to
// the insn before it and kept in its block.
static void sched_analyze_one_insn(dep_context *context, rtx pattern, rtx insn, rtx saved_notes) {
  rtx x = pattern;
  if (code_of(x) == COND_EXEC) {
    sched_analyze_2(context, rtx_op(x, 0), insn);
    x = rtx_op(x, 1);
  }
  if (code_of(x) == SET || code_of(x) == CLOBBER) {
    sched_analyze_1(context, x, insn);
  } else if (code_of(x) == PARALLEL) {
    for (int i = rtx_vec_len(x, 0) - 1; i >= 0; i--) {
      rtx element = rtx_vec_elt(x, 0, i);
      if (code_of(element) == COND_EXEC) {
        sched_analyze_2(context, rtx_op(element, 0), insn);
        element = rtx_op(element, 1);
      }
      analyze_pattern_part(context, element, insn);
    }
  } else {
    sched_analyze_2(context, x, insn);
  }

  if (code_of(insn) == CALL_INSN) {
    analysing_call_usage = true;
    for (rtx link = call_usage(insn); link; link = note_next(link)) {
      rtx use = note_datum(link);
      if (code_of(use) == CLOBBER) sched_analyze_1(context, use, insn);
      else sched_analyze_2(context, use, insn);
    }
    analysing_call_usage = false;
    if (lookup_reg_note(insn, REG_SETJMP, nullptr)) pending_barrier = true;
  }

  if (code_of(insn) == JUMP_INSN) {
    rtx next = next_nonnote_insn(insn);
    if (next && code_of(next) == BARRIER) {
      pending_barrier = true;
    } else {
      if (current_sched_hooks && current_sched_hooks->jump_reg_dependences) {
        bitmap_head regs;
        bitmap_init_head(&regs);
        current_sched_hooks->jump_reg_dependences(insn, &regs);
        bitmap_operation(pending_reg_uses, pending_reg_uses, &regs, bitmap_op_ior);
        bitmap_make_empty(&regs);
      }
      add_dependences_on_list(insn, context->pending_store_insns, REG_DEP_OUTPUT);
      for (rtx i = context->pending_load_insns, m = context->pending_load_mems; i;
           i = note_next(i), m = note_next(m))
        if (volatile_flag(note_datum(m))) add_dependence(insn, note_datum(i), REG_DEP_OUTPUT);
      add_dependences_on_list(insn, context->flush_points, REG_DEP_ANTI);
    }
  }

  if (saved_notes) {
    rtx last = saved_notes;
    for (rtx link = saved_notes; link; link = note_next(link)) {
      rtx value = note_datum(link);
      if (note_next(link) && value && code_of(value) == CONST_INT && loop_or_region_note_kind_p(int_value(value)))
        pending_barrier = true;
      last = link;
    }
    note_next(last) = insn_reg_notes(insn);
    insn_reg_notes(insn) = saved_notes;
  }

  if (insn_may_throw_internally(insn)) pending_barrier = true;

  if (pending_barrier) {
    register_barrier(context, insn);
    flush_pending_mems(context, insn, true, true);
    pending_barrier = false;
  } else {
    register_references(context, insn, code_of(insn_pattern(insn)) == COND_EXEC);
  }
  bitmap_make_empty(pending_reg_uses);
  bitmap_make_empty(pending_reg_clobbers);
  bitmap_make_empty(pending_reg_sets);

  if (context->after_call_group) {
    rtx whole = insn_pattern(insn);
    rtx set = code_of(whole) == SET ? whole : pattern_single_set(insn, whole);
    rtx dest = set ? strip_subregs(rtx_op(set, 0)) : nullptr;
    rtx src = set ? strip_subregs(rtx_op(set, 1)) : nullptr;
    bool hard_move = dest && src && code_of(dest) == REG && code_of(src) == REG &&
                     (hard_regno_p(reg_number(dest)) || hard_regno_p(reg_number(src)));
    // The pop of the call's arguments may come right between the call
    // and the move out of its value register: it joins the group, else
    // the value register could stay live across insns that need it and
    // leave reload without a register to spill.
    rtx previous = prev_nonnote_insn(insn);
    bool stack_pop = set && stack_adjustment_p(set) && previous && code_of(previous) == CALL_INSN;
    if (insn_p(insn) && (hard_move || stack_pop)) {
      mark_issue_with_previous(insn);
      deps_info(insn).stays_in_block = 1;
    } else {
      context->after_call_group = 0;
    }
  }
}

// ---------------------------------------------------------------------
// Blocks.

// Puts the pair (kind, datum) of a note at the front of the saved-note
// list; the element holding the kind comes first.
static void save_note(rtx *saved, rtx note, rtx datum, bool flag) {
  *saved = new_expr_list(REG_SAVE_NOTE, datum, *saved);
  *saved = new_expr_list(REG_SAVE_NOTE, int_rtx(note_line(note)), *saved);
  if (flag) set_unchanging_flag(*saved, true);
}

// Walks the insns from head to tail.  Each real insn loses its old log
// links and group flag; a jump joins the flush points (or, past the
// bound, flushes); a call is ordered against the hard registers that
// calls touch, the insns that used pseudos not live across calls, and
// memory (all of it unless the call is const or pure); notes of loops,
// exception regions and ranges are saved for the next real insn.
void sched_analyze_block(dep_context *context, rtx head, rtx tail) {
  rtx saved = nullptr;
  for (rtx insn = head; insn; insn = insn_next(insn)) {
    rtx_code code = code_of(insn);
    if (code == INSN || code == JUMP_INSN) {
      release_log_links(insn);
      set_in_struct_flag(insn, false);
      if (code == JUMP_INSN) {
        int before = context->flush_count++;
        if (before > max_pending_length()) flush_pending_mems(context, insn, true, true);
        else context->flush_points = cached_insn_list_node(insn, context->flush_points);
      }
      sched_analyze_one_insn(context, insn_pattern(insn), insn, saved);
      saved = nullptr;
    } else if (code == CALL_INSN) {
      set_in_struct_flag(insn, false);
      deps_info(insn).stays_in_block = 1;
      release_log_links(insn);
      if (lookup_reg_note(insn, REG_SETJMP, nullptr)) {
        pending_barrier = true;
      } else {
        for (int r = 0; r < first_pseudo_register; r++) {
          if (hard_reg_is_global[r]) {
            bitmap_add_bit(pending_reg_sets, r);
            bitmap_add_bit(pending_reg_uses, r);
          } else if (hard_reg_is_call_used[r]) {
            bitmap_add_bit(pending_reg_clobbers, r);
          } else if (hard_reg_is_fixed[r] || r == frame_pointer_regnum ||
                     (r == hard_frame_pointer_regnum && (!reload_done || need_frame_pointer))) {
            bitmap_add_bit(pending_reg_uses, r);
          }
        }
      }
      add_dependences_and_release(insn, &context->before_next_call, REG_DEP_ANTI);
      sched_analyze_one_insn(context, insn_pattern(insn), insn, saved);
      saved = nullptr;
      flush_pending_mems(context, insn, true, !unchanging_flag(insn));
      release_insn_list_chain(&context->recent_calls);
      context->recent_calls = cached_insn_list_node(insn, nullptr);
      if (!reload_done) context->after_call_group = 1;
    } else if (code == NOTE) {
      int kind = note_line(insn);
      if (kind == NOTE_INSN_RANGE_BEG || kind == NOTE_INSN_RANGE_END) {
        save_note(&saved, insn, note_expr(insn), false);
      } else if (loop_or_region_note_kind_p(kind)) {
        bool region = kind == NOTE_INSN_EH_REGION_BEG || kind == NOTE_INSN_EH_REGION_END;
        save_note(&saved, insn, int_rtx(region ? note_region(insn) : 0), unchanging_flag(insn));
      }
    }
    if (insn == tail) break;
  }
}

// Each real insn's links, those to the last insn of a group, become
// forward links of the earlier insn; links to an insn inside a group are
// dropped, since the group's last insn carries them.
void build_forward_dependences(rtx head, rtx tail) {
  rtx stop = insn_next(tail);
  for (rtx insn = head; insn && insn != stop; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    rtx last = group_last_insn(insn);
    // A group never reaches past the block; should it, stop at the tail.
    for (rtx scan = insn; scan != last; scan = insn_next(scan))
      if (scan == tail) {
        last = insn;
        break;
      }
    insn = last;
    for (rtx link = insn_log_links(insn); link; link = note_next(link)) {
      rtx earlier = note_datum(link);
      if (group_last_insn(earlier) != earlier) continue;
      sched_insn_info &info = deps_info(earlier);
      info.dependents = new_insn_list(insn, info.dependents, note_kind(link));
      deps_info(insn).pending_deps++;
    }
  }
}

// ---------------------------------------------------------------------
// Contexts and the per-region state.

void dep_context_init(dep_context *context) {
  *context = dep_context{};
  context->reg_limit = reload_done ? first_pseudo_register : current_emit_status->next_regno;
  context->reg_history =
      static_cast<reg_history_entry *>(xcalloc(size_t(context->reg_limit), sizeof(reg_history_entry)));
  context->regs_touched = bitmap_init_head(static_cast<bitmap_head *>(xmalloc(sizeof(bitmap_head))));
}

void dep_context_free(dep_context *context) {
  release_insn_list_chain(&context->pending_load_insns);
  release_expr_list_chain(&context->pending_load_mems);
  release_insn_list_chain(&context->pending_store_insns);
  release_expr_list_chain(&context->pending_store_mems);
  release_insn_list_chain(&context->flush_points);
  if (context->regs_touched) {
    bitmap_for_each_bit(context->regs_touched, [&](int r) {
      reg_history_entry &h = context->reg_history[r];
      release_insn_list_chain(&h.used_by);
      release_insn_list_chain(&h.set_by);
      release_insn_list_chain(&h.clobbered_by);
    });
    bitmap_make_empty(context->regs_touched);
    std::free(context->regs_touched);
    context->regs_touched = nullptr;
  }
  std::free(context->reg_history);
  context->reg_history = nullptr;
}

void deps_global_start() {
  pending_reg_sets = bitmap_init_head(&pending_sets_head);
  pending_reg_clobbers = bitmap_init_head(&pending_clobbers_head);
  pending_reg_uses = bitmap_init_head(&pending_uses_head);
  pending_barrier = false;
}

void deps_global_end() {
  if (pending_reg_sets) bitmap_make_empty(pending_reg_sets);
  if (pending_reg_clobbers) bitmap_make_empty(pending_reg_clobbers);
  if (pending_reg_uses) bitmap_make_empty(pending_reg_uses);
  pending_reg_sets = pending_reg_clobbers = pending_reg_uses = nullptr;
  pending_barrier = false;
}
