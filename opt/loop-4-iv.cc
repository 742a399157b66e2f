// Induction variables of one loop: the basic ones (bivs: pseudos the loop
// only steps by invariant amounts) and the general ones (givs: values
// biv x m + a with invariant m and a, in a register or as an address),
// with their initial values, derive limits, final values, the checks of
// givs that depend on an extension of a biv, the dumps, and the
// recogniser that brings an expression to the canonical giv form.
//
// Everything here runs inside strength reduction, after invariant motion:
// the iv table of the loop's info record has one entry per register below
// regs_before_loop, and every insn of the loop that existed when the pass
// began has a luid.
#include "opt/loop.h"

#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "core/diagnostic.h"
#include "expand/expr.h"
#include "opt/cse.h"
#include "regalloc/regclass.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/xmalloc.h"

// ---------------------------------------------------------------------
// Accessors of the iv table.  Registers beyond the table (made by the
// pass, or a loop whose table was never allocated) are "not a biv".

static reg_iv_entry *iv_table_entry(cfg_loop *loop, int regno) {
  if (!loop || !loop->info || regno < 0) return nullptr;
  loop_iv_table &t = loop->info->iv_table;
  if (!t.entries || regno >= t.count) return nullptr;
  return &t.entries[regno];
}

int reg_iv_kind(cfg_loop *loop, int regno) {
  reg_iv_entry *e = iv_table_entry(loop, regno);
  return e ? e->kind : IV_NOT_BASIC;
}

biv_class_record *reg_biv_class(cfg_loop *loop, int regno) {
  reg_iv_entry *e = iv_table_entry(loop, regno);
  return e && e->kind == IV_BASIC ? static_cast<biv_class_record *>(e->info) : nullptr;
}

induction_record *reg_giv_info(cfg_loop *loop, int regno) {
  reg_iv_entry *e = iv_table_entry(loop, regno);
  return e && e->kind == IV_GENERAL ? static_cast<induction_record *>(e->info) : nullptr;
}

// Classes and records are plain and cleared, from the ordinary heap
// (released with std::free, one by one).
static induction_record *iv_new_record() {
  return static_cast<induction_record *>(xcalloc(1, sizeof(induction_record)));
}

static void iv_set_kind(cfg_loop *loop, int regno, int kind, void *info) {
  if (reg_iv_entry *e = iv_table_entry(loop, regno)) {
    e->kind = kind;
    e->info = info;
  }
}

// ---------------------------------------------------------------------
// Small helpers over insns and register information; they change nothing.

static bool iv_real_insn_p(rtx insn) {
  rtx_code c = code_of(insn);
  return c == INSN || c == JUMP_INSN || c == CALL_INSN;
}

// The insn before x, skipping notes other than a loop-begin note.
static rtx iv_prev_skipping_notes(rtx x) {
  rtx insn = insn_prev(x);
  while (insn && code_of(insn) == NOTE && note_line(insn) != NOTE_INSN_LOOP_BEG) insn = insn_prev(insn);
  return insn;
}

static rtx iv_reg_note_value(rtx insn, reg_note_kind kind) {
  rtx note = lookup_reg_note(insn, kind, nullptr);
  return note ? note_datum(note) : nullptr;
}

// The luid of the register's last pattern use, and its first use uid.
static int iv_reg_last_uid(int regno) {
  const reg_info_record *r = reg_info_of(regno);
  return r ? r->last_pattern_uid : 0;
}
static int iv_reg_first_uid(int regno) {
  const reg_info_record *r = reg_info_of(regno);
  return r ? r->first_insn_uid : 0;
}

static void iv_print_simple(FILE *file, rtx x) { print_insns_simple(file, x); }

// ---------------------------------------------------------------------
// The walk over the loop's insns in scan order.
//
// Before the walk: the loop's scan start, top, start, end, continue note
// and exit labels are set.  It leaves every insn visited once, in scan
// order, with whether it may not run on every iteration and whether it
// may run several times in one.
//
// Whether an insn past a label may run several times in one iteration
// depends on the jumps after the label; those answers are computed once
// per walk, backwards over the scan order, so that a loop of many labels
// costs its length rather than its length times its labels.  A jump
// whose target is unknown or has no position counts as one that leads
// back.

namespace {
struct iv_walk_state {
  // For each label of the scan: whether a later jump may lead back to it.
  std::unordered_map<int, bool> label_reentered;
};
}  // namespace

static iv_walk_state *iv_current_walk;

static void iv_compute_label_reentry(cfg_loop *loop, iv_walk_state &state) {
  std::vector<rtx> order;
  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) order.push_back(p);
  // The scan from a label runs to the scan start (wrapping from end to
  // top), or to end when there is no top; that is the rest of `order`.
  bool unconditional_seen = false;  // a jump that is not a return nor conditional
  bool unknown_seen = false;        // a conditional jump of unknown or positionless target
  int lowest_target = INT32_MAX;    // lowest luid of a conditional jump's target
  for (size_t i = order.size(); i-- > 0;) {
    rtx p = order[i];
    if (code_of(p) == CODE_LABEL) {
      bool back;
      if (unconditional_seen || unknown_seen)
        back = true;
      else if (!insn_has_luid(p))
        back = lowest_target != INT32_MAX;
      else
        back = lowest_target <= insn_luid(p);
      state.label_reentered[insn_uid(p)] = back;
    }
    if (code_of(p) == JUMP_INSN && code_of(insn_pattern(p)) != RETURN) {
      if (!is_conditional_jump(p)) {
        unconditional_seen = true;
      } else {
        rtx target = jump_label(p);
        if (!target || code_of(target) != CODE_LABEL || !insn_has_luid(target))
          unknown_seen = true;
        else if (target != loop->scan_start && insn_luid(target) < lowest_target)
          lowest_target = insn_luid(target);
      }
    }
  }
}

void walk_loop_insns(cfg_loop *loop, loop_insn_callback callback) {
  iv_walk_state state;
  iv_walk_state *outer_walk = iv_current_walk;
  iv_current_walk = &state;
  iv_compute_label_reentry(loop, state);

  int not_every_iteration = 0, maybe_multiple = 0, past_latch = 0, depth = 0;
  // Entered at the exit test: gotos in the body may lead back to it.
  rtx before_scan = loop->scan_start ? prev_nonnote_insn(loop->scan_start) : nullptr;
  if (before_scan != prev_nonnote_insn(loop->start)) maybe_multiple = jump_back_after_insn(loop, loop->scan_start);

  // The last label before end: past it no other label can make an insn
  // conditional again.
  rtx last_label = nullptr;
  for (rtx q = insn_prev(loop->end); q && q != loop->start; q = insn_prev(q))
    if (code_of(q) == CODE_LABEL) {
      last_label = q;
      break;
    }

  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    p = callback(loop, p, not_every_iteration, maybe_multiple);
    if (!p) break;
    if (code_of(p) == CODE_LABEL) {
      auto it = state.label_reentered.find(insn_uid(p));
      maybe_multiple = it == state.label_reentered.end() ? 1 : it->second;
    }
    if (code_of(p) == JUMP_INSN) {
      rtx label = jump_label(p);
      bool bottom_test = label && label == loop->top &&
                         ((insn_next(p) && insn_next(insn_next(p)) == loop->end && is_unconditional_jump(p)) ||
                          (insn_next(p) == loop->end && is_conditional_jump(p)));
      if (!bottom_test) {
        bool exit = false;
        for (rtx ref = loop->exit_labels; label && ref; ref = loop_exit_label_next(ref))
          if (label_ref_label(ref) == label) {
            exit = true;
            break;
          }
        if (!exit) not_every_iteration = 1;
      }
    } else if (code_of(p) == NOTE) {
      int kind = note_line(p);
      if ((kind == NOTE_INSN_LOOP_VTOP || kind == NOTE_INSN_LOOP_CONT) && depth == 0)
        not_every_iteration = 0;
      else if (kind == NOTE_INSN_LOOP_BEG)
        depth++;
      else if (kind == NOTE_INSN_LOOP_END)
        depth--;
    }
    if (code_of(p) == JUMP_INSN && jump_label(p) && jump_label(p) == insn_next(loop->start)) past_latch = 1;
    if (not_every_iteration && !past_latch && code_of(p) == CODE_LABEL && p == last_label &&
        (!loop->continue_note || insn_precedes_in_loop(p, loop->continue_note)))
      not_every_iteration = 0;
  }
  iv_current_walk = outer_walk;
}

// Whether a jump later in the current walk may lead back to this label.
static bool iv_label_reentered(rtx label) {
  if (!iv_current_walk) return true;
  auto it = iv_current_walk->label_reentered.find(insn_uid(label));
  return it == iv_current_walk->label_reentered.end() || it->second;
}

// ---------------------------------------------------------------------
// Dumps: the records as they stand, to the given stream (standard error
// for the debugging entries); nothing is changed.

void dump_biv_increment(const induction_record *v, FILE *file, int verbose) {
  if (!v || !file) return;
  std::fprintf(file, "Biv %d: insn %d", reg_number(v->dest_reg), insn_uid(v->insn));
  std::fputs(" const ", file);
  iv_print_simple(file, v->add_val);
  if (verbose && v->final_value) {
    std::fputs("\n final ", file);
    iv_print_simple(file, v->final_value);
  }
  std::fputc('\n', file);
}

void loop_giv_dump(const induction_record *v, FILE *file, int verbose) {
  if (!v || !file) return;
  if (v->giv_kind == 1)
    std::fprintf(file, "Giv %d: insn %d", reg_number(v->dest_reg), insn_uid(v->insn));
  else
    std::fprintf(file, "Dest address: insn %d", insn_uid(v->insn));
  std::fprintf(file, " src reg %d benefit %d", reg_number(v->src_reg), v->benefit);
  std::fprintf(file, " lifetime %d", v->lifetime);
  if (v->replaceable) std::fputs(" replaceable", file);
  if (v->no_const_addval) std::fputs(" ncav", file);
  if (v->ext_dependent) {
    switch (code_of(v->ext_dependent)) {
      case SIGN_EXTEND:
        std::fputs(" ext se", file);
        break;
      case ZERO_EXTEND:
        std::fputs(" ext ze", file);
        break;
      case TRUNCATE:
        std::fputs(" ext tr", file);
        break;
      default:
        report_internal_abort("loop.c", 5101, "loop_giv_dump");
    }
  }
  std::fputs("\n mult ", file);
  iv_print_simple(file, v->mult_val);
  std::fputs("\n add  ", file);
  iv_print_simple(file, v->add_val);
  if (verbose && v->final_value) {
    std::fputs("\n final ", file);
    iv_print_simple(file, v->final_value);
  }
  std::fputc('\n', file);
}

void dump_iv_class(const biv_class_record *bl, FILE *file) {
  if (!bl || !file) return;
  std::fprintf(file, "IV class for reg %d, benefit %d\n", bl->regno, bl->total_benefit);
  std::fprintf(file, " Init insn %d", bl->init_insn ? insn_uid(bl->init_insn) : 0);
  if (bl->initial_value) {
    std::fputs(", init val: ", file);
    iv_print_simple(file, bl->initial_value);
  }
  if (bl->initial_test) {
    std::fputs(", init test: ", file);
    iv_print_simple(file, bl->initial_test);
  }
  std::fputc('\n', file);
  if (bl->final_value) {
    std::fputs(" Final val: ", file);
    iv_print_simple(file, bl->final_value);
    std::fputc('\n', file);
  }
  if (rtx incr = biv_class_total_increment(bl)) {
    std::fputs(" Total increment: ", file);
    iv_print_simple(file, incr);
    std::fputc('\n', file);
  }
  int i = 0;
  for (induction_record *v = bl->increments; v; v = v->next_iv, i++) {
    std::fprintf(file, " Inc%d: insn %d, incr: ", i, insn_uid(v->insn));
    iv_print_simple(file, v->add_val);
    std::fputc('\n', file);
  }
  i = 0;
  for (induction_record *v = bl->givs; v; v = v->next_iv, i++) {
    std::fprintf(file, " Giv%d: insn %d, benefit %d, ", i, insn_uid(v->insn), v->benefit);
    iv_print_simple(file, v->giv_kind == 1 ? insn_single_set(v->insn) : v->mem);
    std::fputc('\n', file);
  }
}

void dump_loop_iv_classes(cfg_loop *loop, FILE *file) {
  if (!loop || !file || !loop->info) return;
  int count = 0;
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) count++;
  std::fprintf(file, "Loop %d: %d IV classes\n", loop->number, count);
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    dump_iv_class(bl, file);
    std::fputc('\n', file);
  }
}

void debug_dump_iv_classes(cfg_loop *loop) { dump_loop_iv_classes(loop, stderr); }
void debug_dump_iv_class(const biv_class_record *bl) { dump_iv_class(bl, stderr); }
void debug_dump_biv(const induction_record *v) { dump_biv_increment(v, stderr, 1); }
void debug_dump_giv(const induction_record *v) { loop_giv_dump(v, stderr, 1); }

// ---------------------------------------------------------------------
// Basic induction variables.
//
// Before: the register table of the loop is current (times_set counts
// every set in the loop) and the iv table is allocated, all kinds
// unknown.  After find_basic_ivs the class list holds one class per biv,
// each biv's kind is basic, and every register seen set otherwise is
// "not a biv".

// Whether x, the source of a set of `reg` in `insn` (examined in `mode`),
// steps the biv: fills the amount, the multiplier (one for an addition,
// zero for a set to an invariant) and where the amount sits.
static bool iv_match_biv_increment(cfg_loop *loop, rtx x, machine_mode mode, rtx reg, rtx insn, rtx *inc_val,
                                   rtx *mult_val, rtx **location) {
  *location = nullptr;
  switch (code_of(x)) {
    case PLUS: {
      rtx *argp;
      if (rtx_equal_p(rtx_op(x, 0), reg))
        argp = &rtx_op(x, 1);
      else if (rtx_equal_p(rtx_op(x, 1), reg))
        argp = &rtx_op(x, 0);
      else
        return false;
      rtx arg = *argp;
      if (is_loop_invariant(loop, arg) != 1) return false;
      // A conversion that would need insns is refused.
      if (mode_of(x) != mode_of(reg) && code_of(arg) != CONST_INT) return false;
      rtx amount = mode_of(x) == mode_of(reg) ? arg : convert_rtx_between_modes(mode_of(reg), mode_of(x), arg, 0);
      if (!amount) return false;
      *inc_val = amount;
      *mult_val = const_int_1;
      *location = argp;
      return true;
    }
    case SUBREG:
      return iv_match_biv_increment(loop, subreg_inner(x), mode_of(subreg_inner(x)), reg, insn, inc_val, mult_val,
                                    location);
    case SIGN_EXTEND:
      return iv_match_biv_increment(loop, rtx_op(x, 0), mode_of(rtx_op(x, 0)), reg, insn, inc_val, mult_val,
                                    location);
    case ASHIFTRT: {
      rtx prev = iv_prev_skipping_notes(insn);
      rtx set = prev && insn_p(prev) ? insn_single_set(prev) : nullptr;
      if (!rtx_equal_p(reg, rtx_op(x, 0)) && set && set_dest(set) == rtx_op(x, 0) &&
          code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) >= 0 && code_of(set_src(set)) == ASHIFT &&
          rtx_op(set_src(set), 1) == rtx_op(x, 1))
        return iv_match_biv_increment(loop, rtx_op(set_src(set), 0), mode_of(rtx_op(x, 0)), reg, prev, inc_val,
                                      mult_val, location);
      return false;
    }
    case REG: {
      // A copy repeats a previous value: look at the set that made it,
      // without leaving the straight line before the insn.
      if (rtx_equal_p(reg, x)) return false;
      for (rtx p = insn;;) {
        p = iv_prev_skipping_notes(p);
        if (!p || !insn_p(p)) break;
        rtx set = insn_single_set(p);
        if (!set) break;
        rtx dest = set_dest(set);
        if (dest == x || (code_of(dest) == SUBREG && mode_size(mode_of(dest)) <= 4 &&
                          mode_class_of(mode_of(dest)) == MODE_INT && subreg_inner(dest) == x)) {
          // The biv must not change between that set and this copy, or
          // the copy would not add what the set added.
          if (reg_set_between_p(reg, p, insn)) break;
          machine_mode m = mode_of(set_src(set)) == VOID ? mode_of(x) : mode_of(set_src(set));
          return iv_match_biv_increment(loop, set_src(set), m, reg, p, inc_val, mult_val, location);
        }
        while (code_of(dest) == SIGN_EXTRACT || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SUBREG ||
               code_of(dest) == STRICT_LOW_PART)
          dest = rtx_op(dest, 0);
        if (dest == x) break;
      }
      if (is_loop_invariant(loop, x) != 1) return false;
      [[fallthrough]];
    }
    case CONST_INT:
    case SYMBOL_REF:
    case CONST: {
      // A set to an invariant is a step only in an innermost loop:
      // otherwise an inner loop's biv could pass for the outer loop's.
      if (loop->inner_loop_count != 1 || mode_class_of(mode) != mode_class_of(mode_of(reg)) ||
          mode_class_of(mode) == MODE_CC)
        return false;
      rtx amount = x;
      if (mode_of(x) != mode_of(reg)) {
        if (code_of(x) != CONST_INT) return false;
        amount = convert_rtx_between_modes(mode_of(reg), mode, x, 0);
        if (!amount) return false;
      }
      *inc_val = amount;
      *mult_val = const_int_0;
      return true;
    }
    case MEM:
      if (is_loop_invariant(loop, x) != 1) return false;
      if (loop->inner_loop_count != 1 || mode_class_of(mode) != mode_class_of(mode_of(reg)) ||
          mode_class_of(mode) == MODE_CC || mode_of(x) != mode_of(reg))
        return false;
      *inc_val = x;
      *mult_val = const_int_0;
      return true;
    default:
      return false;
  }
}

static void iv_add_biv_increment(cfg_loop *loop, induction_record *v, rtx insn, rtx reg, rtx inc_val, rtx mult_val,
                                 rtx *location, int not_every_iteration, int maybe_multiple) {
  *v = induction_record{};
  v->insn = insn;
  v->src_reg = reg;
  v->dest_reg = reg;
  v->mult_val = mult_val;
  v->add_val = inc_val;
  v->ext_dependent = nullptr;
  v->location = location;
  v->mode = mode_of(reg);
  v->always_computable = !not_every_iteration;
  v->always_executed = !not_every_iteration;
  v->maybe_multiple = maybe_multiple != 0;
  loop_iv_table &t = loop->info->iv_table;
  biv_class_record *bl = reg_biv_class(loop, reg_number(reg));
  if (!bl) {
    bl = static_cast<biv_class_record *>(xcalloc(1, sizeof(biv_class_record)));
    bl->regno = reg_number(reg);
    bl->initial_value = reg;
    bl->next = t.class_list;
    t.class_list = bl;
  }
  iv_set_kind(loop, reg_number(reg), IV_BASIC, bl);
  v->next_iv = bl->increments;
  bl->increments = v;
  bl->biv_count++;
  if (mult_val == const_int_1) bl->incremented = 1;
  if (loop_dump_file) dump_biv_increment(v, loop_dump_file, 0);
}

static rtx iv_scan_insn_for_biv(cfg_loop *loop, rtx p, int not_every_iteration, int maybe_multiple) {
  if (code_of(p) != INSN) return p;
  rtx set = insn_single_set(p);
  if (!set || code_of(set_dest(set)) != REG) return p;
  rtx reg = set_dest(set);
  int regno = reg_number(reg);
  if (hard_regno_p(regno) || regno >= regs_before_loop || reg_iv_kind(loop, regno) == IV_NOT_BASIC) return p;
  rtx inc_val = nullptr, mult_val = nullptr, *location = nullptr;
  if (iv_match_biv_increment(loop, set_src(set), mode_of(set_src(set)), reg, p, &inc_val, &mult_val, &location)) {
    iv_add_biv_increment(loop, iv_new_record(), p, reg, inc_val, mult_val, location, not_every_iteration,
                         maybe_multiple);
  } else {
    iv_set_kind(loop, regno, IV_NOT_BASIC, nullptr);
  }
  return p;
}

static void iv_free_class(biv_class_record *bl) {
  for (induction_record *v = bl->increments, *next; v; v = next) {
    next = v->next_iv;
    std::free(v);
  }
  for (induction_record *v = bl->givs, *next; v; v = next) {
    next = v->next_iv;
    std::free(v);
  }
  std::free(bl);
}

void free_loop_iv_classes(cfg_loop *loop) {
  if (!loop || !loop->info) return;
  loop_iv_table &t = loop->info->iv_table;
  for (biv_class_record *bl = t.class_list, *next; bl; bl = next) {
    next = bl->next;
    iv_free_class(bl);
  }
  t.class_list = nullptr;
}

void find_basic_ivs(cfg_loop *loop) {
  loop_iv_table &t = loop->info->iv_table;
  t.class_list = nullptr;
  walk_loop_insns(loop, iv_scan_insn_for_biv);
  biv_class_record **link = &t.class_list;
  while (biv_class_record *bl = *link) {
    int times_set = loop_reg(loop, bl->regno).times_set;
    const char *why = nullptr;
    if (reg_iv_kind(loop, bl->regno) != IV_BASIC)
      why = "not induction variable";
    else if (!bl->incremented)
      why = "never incremented";
    // A saturated count cannot vouch that every set was seen.
    else if (times_set != bl->biv_count || times_set >= 127)
      why = "count error";
    if (why) {
      if (loop_dump_file) std::fprintf(loop_dump_file, "Biv %d: discarded, %s\n", bl->regno, why);
      iv_set_kind(loop, bl->regno, IV_NOT_BASIC, nullptr);
      *link = bl->next;
      iv_free_class(bl);
    } else {
      if (loop_dump_file) std::fprintf(loop_dump_file, "Biv %d: verified\n", bl->regno);
      link = &bl->next;
    }
  }
}

// ---------------------------------------------------------------------
// Initial values of the bivs.
//
// Before: the classes are verified.  After: each class's init_insn and
// init_set name the last set before the loop (or the jump around the
// loop whose NE test implies the value), and initial_value is the value
// at loop entry when it is a constant or an unchanged pseudo.

static bool iv_valid_initial_value(rtx x, rtx insn, rtx loop_start) {
  if (constant_p(x)) return true;
  if (code_of(x) != REG || hard_regno_p(reg_number(x)) || reg_number(x) >= regs_before_loop) return false;
  return !reg_set_between_p(x, insn, loop_start);
}

namespace {
struct iv_initial_scan {
  cfg_loop *loop;
  rtx insn;
};
}  // namespace

static void iv_record_initial_store(rtx dest, rtx setter, void *data) {
  auto *scan = static_cast<iv_initial_scan *>(data);
  rtx reg = dest;
  while (code_of(reg) == SUBREG || code_of(reg) == STRICT_LOW_PART || code_of(reg) == ZERO_EXTRACT ||
         code_of(reg) == SIGN_EXTRACT)
    reg = rtx_op(reg, 0);
  if (code_of(reg) != REG) return;
  biv_class_record *bl = reg_biv_class(scan->loop, reg_number(reg));
  if (!bl || bl->init_insn) return;
  // Any store counts as the last one, a partial store or a clobber too:
  // check_biv_initial_values takes a value only from a plain SET of the
  // whole register.
  bl->init_insn = scan->insn;
  bl->init_set = setter;
}

void find_biv_initial_values(cfg_loop *loop) {
  rtx after_loop = next_real_insn(loop->end);
  for (rtx p = loop->start; p && code_of(p) != CODE_LABEL; p = insn_prev(p)) {
    if (!insn_p(p)) continue;
    iv_initial_scan scan{loop, p};
    walk_pattern_stores(insn_pattern(p), iv_record_initial_store, &scan);
    if (code_of(p) != JUMP_INSN || !jump_label(p) || code_of(jump_label(p)) != CODE_LABEL ||
        next_real_insn(jump_label(p)) != after_loop)
      continue;
    rtx test = loop_jump_condition(loop, p);
    if (!test || code_of(rtx_op(test, 0)) != REG || reg_number(rtx_op(test, 0)) >= regs_before_loop) continue;
    biv_class_record *bl = reg_biv_class(loop, reg_number(rtx_op(test, 0)));
    if (!bl || bl->init_insn || !iv_valid_initial_value(rtx_op(test, 1), p, loop->start)) continue;
    if (code_of(test) == NE) {
      bl->init_insn = p;
      bl->init_set = gen_rtx_fmt_ee(SET, VOID, rtx_op(test, 0), rtx_op(test, 1));
    } else {
      bl->initial_test = test;
    }
  }
}

void check_biv_initial_values(cfg_loop *loop) {
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    if (!bl->init_insn) continue;
    rtx reg = regno_reg_rtx(bl->regno);
    rtx set = bl->init_set;
    // Only a SET of the whole register gives a value; the notes of the
    // insn describe it only when that SET is the insn's one set.
    bool whole = set && code_of(set) == SET && reg && code_of(set_dest(set)) == REG &&
                 reg_number(set_dest(set)) == bl->regno && mode_of(set_dest(set)) == mode_of(reg);
    rtx src = nullptr;
    if (whole) {
      if (code_of(bl->init_insn) == INSN && insn_single_set(bl->init_insn) == set) {
        rtx v = iv_reg_note_value(bl->init_insn, REG_EQUAL);
        if (!v || !constant_p(v)) v = iv_reg_note_value(bl->init_insn, REG_EQUIV);
        if (v && constant_p(v)) src = v;
      }
      if (!src) src = set_src(set);
    }
    if (loop_dump_file)
      std::fprintf(loop_dump_file, "Biv %d: initialized at insn %d: initial value ", bl->regno,
                   insn_uid(bl->init_insn));
    if (src && (mode_of(src) == mode_of(reg) || mode_of(src) == VOID) &&
        iv_valid_initial_value(src, bl->init_insn, loop->start)) {
      bl->initial_value = src;
      if (loop_dump_file) {
        iv_print_simple(loop_dump_file, src);
        std::fputc('\n', loop_dump_file);
      }
    } else if (loop_dump_file) {
      std::fputs("is complex\n", loop_dump_file);
    }
  }
}

// ---------------------------------------------------------------------
// Whether the register's last use follows insn in its block.
//
// While find_general_ivs or check_giv_final_values runs, the insns of the
// loop do not change, so the end of each block met is remembered: many
// givs of one long block then cost the block's length once.

namespace {
struct iv_block_memo {
  // insn uid -> the number of the straight run (up to a label or jump)
  // that a walk found it in.
  std::unordered_map<int, int> run_of;
  int next_run = 0;
};
}  // namespace

static iv_block_memo *iv_current_memo;

static int iv_last_use_walk(int last_uid, rtx insn) {
  for (rtx n = insn; n && code_of(n) != CODE_LABEL && code_of(n) != JUMP_INSN; n = insn_next(n))
    if (insn_uid(n) == last_uid) return 1;
  return 0;
}

int last_use_in_same_block(rtx reg, rtx insn) {
  int last_uid = iv_reg_last_uid(reg_number(reg));
  if (!last_uid) return 0;
  if (!iv_current_memo || code_of(insn) == CODE_LABEL || code_of(insn) == JUMP_INSN || !insn_has_luid(insn))
    return iv_last_use_walk(last_uid, insn);
  auto &run_of = iv_current_memo->run_of;
  int run;
  auto it = run_of.find(insn_uid(insn));
  if (it != run_of.end()) {
    run = it->second;
  } else {
    // Walk to the end of the run or to an insn of a run walked before.
    std::vector<int> visited;
    run = -1;
    for (rtx n = insn; n && code_of(n) != CODE_LABEL && code_of(n) != JUMP_INSN; n = insn_next(n)) {
      auto known = run_of.find(insn_uid(n));
      if (known != run_of.end()) {
        run = known->second;
        break;
      }
      visited.push_back(insn_uid(n));
    }
    if (run < 0) run = iv_current_memo->next_run++;
    for (int uid : visited) run_of[uid] = run;
  }
  // The last use must lie in the same run, at or after insn.
  auto last = run_of.find(last_uid);
  if (last == run_of.end() || last->second != run) return 0;
  if (last_uid == insn_uid(insn)) return 1;
  if (last_uid >= luid_map_size) return iv_last_use_walk(last_uid, insn);
  return uid_to_luid[last_uid] >= insn_luid(insn) ? 1 : 0;
}

// ---------------------------------------------------------------------
// General induction variables.
//
// Before: the bivs are verified and have their initial values.  After
// find_general_ivs every giv of the loop is recorded in its biv's class
// (register givs also in the iv table), with its derive limits.

// Whether a jump leads back across some update of the biv.  Each answer
// costs a walk over the loop, so while the loop's insns stay as they are
// (during find_general_ivs and check_giv_final_values) it is kept per
// class.
static std::unordered_map<const biv_class_record *, bool> *iv_jump_back_cache;

static bool iv_jump_back_across_update(cfg_loop *loop, biv_class_record *bl) {
  if (iv_jump_back_cache) {
    auto it = iv_jump_back_cache->find(bl);
    if (it != iv_jump_back_cache->end()) return it->second;
  }
  bool found = false;
  for (induction_record *b = bl->increments; b && !found; b = b->next_iv)
    if (jump_back_after_insn(loop, b->insn)) found = true;
  if (iv_jump_back_cache) (*iv_jump_back_cache)[bl] = found;
  return found;
}

void record_giv(cfg_loop *loop, induction_record *v, rtx insn, rtx src_reg, rtx dest_reg, rtx mult_val,
                rtx add_val, rtx ext_val, int benefit, int kind, int not_every_iteration, int maybe_multiple,
                rtx *location) {
  // Constant parts are folded, but a multiplication stays one.
  if (add_val && !constant_p(add_val) && code_of(add_val) != REG) {
    rtx temp = simplify_by_rtx_class(shallow_copy_rtx(add_val));
    if (temp && !(code_of(add_val) == MULT && code_of(temp) == ASHIFT)) add_val = temp;
  }
  *v = induction_record{};
  v->insn = insn;
  v->src_reg = src_reg;
  v->giv_kind = kind;
  v->dest_reg = dest_reg;
  v->mult_val = mult_val;
  v->add_val = add_val;
  v->ext_dependent = ext_val;
  v->benefit = benefit;
  v->location = location;
  v->maybe_multiple = maybe_multiple != 0;
  v->always_computable = kind == 0 ? 1 : !not_every_iteration;
  v->always_executed = !not_every_iteration;
  if (kind == 0) {
    v->mode = mode_of(*location);
    v->lifetime = 1;
  } else {
    rtx set = insn_single_set(insn);
    v->mode = mode_of(set_dest(set));
    int regno = reg_number(dest_reg);
    v->lifetime = reg_last_luid(regno) - reg_first_luid(regno);
    // A dead store: not worth reducing, and no obstacle to eliminating
    // the biv.
    if (v->lifetime == 0) v->ignore = 1;
    iv_set_kind(loop, regno, IV_GENERAL, v);
  }
  biv_class_record *bl = reg_biv_class(loop, reg_number(src_reg));
  if (!bl) report_internal_abort("loop.c", 5102, "record_giv");
  v->next_iv = bl->givs;
  bl->givs = v;
  if (kind == 1) bl->dest_giv_count++;
  bl->total_benefit += benefit;

  if (kind == 0) {
    v->replaceable = 1;
  } else {
    int regno = reg_number(dest_reg);
    bool last_before_end = insn_has_luid(loop->end) && reg_last_luid(regno) < insn_luid(loop->end);
    if (iv_reg_first_uid(regno) == insn_uid(insn) && last_before_end &&
        (!not_every_iteration || last_use_in_same_block(dest_reg, insn))) {
      // No update of the biv may lie within the giv's life, nor may a
      // jump lead back across one.
      v->replaceable = 1;
      int first = reg_first_luid(regno), last = reg_last_luid(regno);
      for (induction_record *b = bl->increments; b; b = b->next_iv)
        if (!insn_has_luid(b->insn) || (insn_luid(b->insn) >= first && insn_luid(b->insn) <= last)) {
          v->replaceable = 0;
          v->not_replaceable = 1;
          break;
        }
      if (v->replaceable && iv_jump_back_across_update(loop, bl)) {
        v->replaceable = 0;
        v->not_replaceable = 1;
      }
    }
  }

  v->no_const_addval = 1;
  if (add_val != const_int_0 && constant_p(add_val)) v->no_const_addval = 0;
  if (code_of(add_val) == PLUS) {
    rtx tem = add_val;
    for (;;) {
      if (code_of(rtx_op(tem, 0)) == PLUS)
        tem = rtx_op(tem, 0);
      else if (code_of(rtx_op(tem, 1)) == PLUS)
        tem = rtx_op(tem, 1);
      else
        break;
    }
    if (constant_p(rtx_op(tem, 1))) v->no_const_addval = 0;
  }
  if (loop_dump_file) loop_giv_dump(v, loop_dump_file, 0);
}

// The sets of D after insn that together with the first form one giv:
// answers the summed benefit (0 when they do not) and the group's last
// insn.
static int iv_match_consecutive_giv_sets(cfg_loop *loop, int first_benefit, rtx p, rtx src_reg, rtx dest_reg,
                                         rtx *add_val, rtx *mult_val, rtx *ext_val, rtx *last_insn) {
  int regno = reg_number(dest_reg);
  if (reg_iv_kind(loop, regno) != IV_UNKNOWN) return 0;
  induction_record temp{};
  temp.src_reg = src_reg;
  temp.mult_val = *mult_val;
  temp.add_val = *add_val;
  temp.benefit = first_benefit;
  temp.ext_dependent = *ext_val;
  iv_set_kind(loop, regno, IV_GENERAL, &temp);
  int count = loop_reg(loop, regno).times_set - 1;
  bool ok = count >= 0 && count < 126;
  while (ok && count > 0) {
    p = insn_next(p);
    if (!p || p == loop->end) {
      ok = false;
      break;
    }
    rtx_code code = code_of(p);
    if (code == INSN)
      if (rtx libcall = iv_reg_note_value(p, REG_LIBCALL)) p = libcall;
    rtx set = code == INSN ? insn_single_set(p) : nullptr;
    rtx src = nullptr;
    int benefit = 0;
    rtx ext = nullptr;
    bool matched = false;
    if (set && set_dest(set) == dest_reg) {
      if (general_induction_var(loop, set_src(set), &src, add_val, mult_val, &ext, 0, &benefit, VOID))
        matched = true;
      else if (rtx eq = iv_reg_note_value(p, REG_EQUAL))
        matched = general_induction_var(loop, eq, &src, add_val, mult_val, &ext, 0, &benefit, VOID);
      matched = matched && src == temp.src_reg;
    }
    if (matched) {
      if (lookup_reg_note(p, REG_RETVAL, nullptr)) benefit += libcall_benefit(p);
      count--;
      temp.mult_val = *mult_val;
      temp.add_val = *add_val;
      temp.ext_dependent = *ext_val = ext;
      temp.benefit += benefit;
    } else if (code != NOTE) {
      // Sets of other registers to constants may come in between.
      if (set && constant_p(set_src(set)) && !reg_overlap_mentioned_p(dest_reg, set_dest(set))) continue;
      ok = false;
    }
  }
  iv_set_kind(loop, regno, IV_UNKNOWN, nullptr);
  if (!ok) return 0;
  *last_insn = p;
  return temp.benefit;
}

namespace {
struct iv_giv_scan {
  rtx placeholder;
};
}  // namespace
static iv_giv_scan *iv_current_giv_scan;
static void iv_derive_track(biv_class_record *bl, induction_record *v);

static void iv_find_address_givs(cfg_loop *loop, rtx x, rtx insn, int not_every_iteration, int maybe_multiple) {
  if (!x) return;
  switch (code_of(x)) {
    case REG:
    case CONST_INT:
    case CONST:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF:
    case PC:
    case CC0:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
    case USE:
    case CLOBBER:
      return;
    case MEM: {
      rtx src_reg = nullptr, add_val = nullptr, mult_val = nullptr, ext_val = nullptr;
      int benefit = 0;
      if (general_induction_var(loop, mem_address(x), &src_reg, &add_val, &mult_val, &ext_val, 1, &benefit,
                                mode_of(x))) {
        induction_record *v = iv_new_record();
        record_giv(loop, v, insn, src_reg, iv_current_giv_scan->placeholder, mult_val, add_val, ext_val, benefit, 0,
                   not_every_iteration, maybe_multiple, &mem_address(x));
        v->mem = x;
        iv_derive_track(reg_biv_class(loop, reg_number(src_reg)), v);
      }
      return;
    }
    default:
      break;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      iv_find_address_givs(loop, rtx_op(x, i), insn, not_every_iteration, maybe_multiple);
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        iv_find_address_givs(loop, rtx_vec_elt(x, i, j), insn, not_every_iteration, maybe_multiple);
  }
}

// Past a label, a jump or a biv update, which givs may still derive
// others.  Each class keeps the givs whose state may still change: those
// not always computable die at the next label, the others (neither plain
// invariants nor replaceable) at a label after a conditional update, at
// a jump after an update that may run several times, or when their
// adjustment at an update cannot be formed.  A giv leaves the lists once
// it cannot derive, so each label or jump costs only the givs it
// changes.
//
// At a label that a later jump may lead back to, every giv that is not
// replaceable and not a plain invariant stops deriving too: the path that
// comes back may have passed updates that the adjustments, counted in
// scan order, do not include.

namespace {
struct iv_derive_class_state {
  bool conditional_update = false;  // some update is not always computable
  bool multiple_update = false;     // some update may run several times
  std::vector<induction_record *> conditional;  // givs not always computable
  std::vector<induction_record *> adjustable;   // givs that take adjustments
};
struct iv_derive_state {
  std::unordered_map<biv_class_record *, iv_derive_class_state> classes;
  // Biv updates by the uid of their insn.
  std::unordered_map<int, std::vector<std::pair<biv_class_record *, induction_record *>>> updates;
};
}  // namespace

static iv_derive_state *iv_current_derive;

static void iv_derive_begin(cfg_loop *loop, iv_derive_state &state) {
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    iv_derive_class_state &c = state.classes[bl];
    for (induction_record *b = bl->increments; b; b = b->next_iv) {
      if (!b->always_computable) c.conditional_update = true;
      if (b->maybe_multiple) c.multiple_update = true;
      state.updates[insn_uid(b->insn)].push_back({bl, b});
    }
  }
}

static void iv_derive_track(biv_class_record *bl, induction_record *v) {
  if (!iv_current_derive) return;
  iv_derive_class_state &c = iv_current_derive->classes[bl];
  if (!v->always_computable) c.conditional.push_back(v);
  if (v->mult_val != const_int_0 && !v->replaceable) c.adjustable.push_back(v);
}

static void iv_derive_kill(std::vector<induction_record *> &list) {
  for (induction_record *g : list) g->cant_derive = 1;
  list.clear();
}

static void iv_note_giv_derive_limits(cfg_loop *loop, rtx p) {
  iv_derive_state *state = iv_current_derive;
  if (!state) return;
  rtx_code code = code_of(p);
  if (code == CODE_LABEL) {
    bool reentered = iv_label_reentered(p);
    for (auto &[bl, c] : state->classes) {
      if (!bl->increments) continue;
      iv_derive_kill(c.conditional);
      if (c.conditional_update || reentered) iv_derive_kill(c.adjustable);
    }
    return;
  }
  if (code == JUMP_INSN) {
    for (auto &[bl, c] : state->classes)
      if (c.multiple_update) iv_derive_kill(c.adjustable);
    return;
  }
  auto it = state->updates.find(insn_uid(p));
  if (it == state->updates.end()) return;
  for (auto &[bl, biv] : it->second) {
    if (biv->insn != p) continue;
    iv_derive_class_state &c = state->classes[bl];
    size_t kept = 0;
    for (induction_record *giv : c.adjustable) {
      if (giv->cant_derive) continue;
      rtx tem = nullptr, ext_dummy = nullptr;
      int benefit_dummy = 0;
      if (biv->mult_val == const_int_1)
        tem = simplify_giv_expr(loop, gen_rtx_fmt_ee(MULT, giv->mode, biv->add_val, giv->mult_val), &ext_dummy,
                                &benefit_dummy);
      if (tem && giv->derive_adjustment)
        tem = simplify_giv_expr(loop, gen_rtx_fmt_ee(PLUS, giv->mode, tem, giv->derive_adjustment), &ext_dummy,
                                &benefit_dummy);
      if (tem) {
        giv->derive_adjustment = tem;
        c.adjustable[kept++] = giv;
      } else {
        giv->cant_derive = 1;
      }
    }
    c.adjustable.resize(kept);
  }
}

static rtx iv_scan_insn_for_givs(cfg_loop *loop, rtx p, int not_every_iteration, int maybe_multiple) {
  rtx set = code_of(p) == INSN ? insn_single_set(p) : nullptr;
  if (set && code_of(set_dest(set)) == REG && !loop_reg(loop, reg_number(set_dest(set))).not_optimisable) {
    rtx dest_reg = set_dest(set);
    int regno = reg_number(dest_reg);
    if (hard_regno_p(regno)) return p;
    rtx src_reg = nullptr, add_val = nullptr, mult_val = nullptr, ext_val = nullptr;
    int benefit = 0;
    bool giv = general_induction_var(loop, set_src(set), &src_reg, &add_val, &mult_val, &ext_val, 0, &benefit, VOID);
    if (!giv)
      if (rtx eq = iv_reg_note_value(p, REG_EQUAL))
        giv = general_induction_var(loop, eq, &src_reg, &add_val, &mult_val, &ext_val, 0, &benefit, VOID);
    if (giv && regno < regs_before_loop && dest_reg != src_reg) {
      int times_set = loop_reg(loop, regno).times_set;
      rtx last = p;
      if (times_set != 1)
        benefit = iv_match_consecutive_giv_sets(loop, benefit, p, src_reg, dest_reg, &add_val, &mult_val, &ext_val,
                                                &last);
      if (times_set == 1 || benefit) {
        if (lookup_reg_note(p, REG_RETVAL, nullptr)) benefit += libcall_benefit(p);
        p = last;
        induction_record *v = iv_new_record();
        record_giv(loop, v, p, src_reg, dest_reg, mult_val, add_val, ext_val, benefit, 1, not_every_iteration,
                   maybe_multiple, nullptr);
        iv_derive_track(reg_biv_class(loop, reg_number(src_reg)), v);
      }
    }
  }
  if (code_of(p) == INSN) iv_find_address_givs(loop, insn_pattern(p), p, not_every_iteration, maybe_multiple);
  if (code_of(p) == INSN || code_of(p) == JUMP_INSN || code_of(p) == CODE_LABEL) iv_note_giv_derive_limits(loop, p);
  return p;
}

void find_general_ivs(cfg_loop *loop) {
  if (!loop->info->iv_table.class_list) return;
  loop_iv_table &t = loop->info->iv_table;
  if (!t.address_placeholder) t.address_placeholder = gen_reg_rtx(SI);
  iv_giv_scan scan{t.address_placeholder};
  iv_giv_scan *outer_scan = iv_current_giv_scan;
  iv_current_giv_scan = &scan;
  iv_block_memo memo;
  iv_block_memo *outer_memo = iv_current_memo;
  iv_current_memo = &memo;
  std::unordered_map<const biv_class_record *, bool> jump_back;
  auto *outer_jump_back = iv_jump_back_cache;
  iv_jump_back_cache = &jump_back;
  iv_derive_state derive;
  iv_derive_begin(loop, derive);
  iv_derive_state *outer_derive = iv_current_derive;
  iv_current_derive = &derive;
  walk_loop_insns(loop, iv_scan_insn_for_givs);
  iv_jump_back_cache = outer_jump_back;
  iv_current_derive = outer_derive;
  iv_current_memo = outer_memo;
  iv_current_giv_scan = outer_scan;
}

// ---------------------------------------------------------------------
// Final values of givs.
//
// Before: the givs are found and the iteration count is known or not.
// After: a register giv whose register can be replaced outright, given
// a value computed at the loop exit, is replaceable with that value.

void compute_giv_final_value(cfg_loop *loop, induction_record *v) {
  rtx final_value = final_giv_value(loop, v);
  if (final_value && (v->always_executed || last_use_in_same_block(v->dest_reg, v->insn))) {
    v->replaceable = 1;
    v->not_replaceable = 0;
    // A jump back across an update of the biv would let a use see the
    // giv of an older biv value while its replacement has moved on.
    if (biv_class_record *bl = reg_biv_class(loop, reg_number(v->src_reg)))
      if (iv_jump_back_across_update(loop, bl)) {
        v->replaceable = 0;
        v->not_replaceable = 1;
      }
    bool biv_set_seen = false, before_giv = false;
    rtx last_use = v->insn;
    for (rtx p = v->insn; v->replaceable;) {
      p = insn_next(p);
      if (!p) {
        v->replaceable = 0;
        v->not_replaceable = 1;
        break;
      }
      if (p == loop->end) {
        before_giv = true;
        p = insn_next(loop->start);
      }
      if (p == v->insn) break;
      if (iv_real_insn_p(p)) {
        if (!biv_set_seen && insn_sets_reg_p(v->src_reg, p)) biv_set_seen = true;
        if (rtx_mentioned_in_p(v->dest_reg, insn_pattern(p))) {
          if (biv_set_seen || before_giv) {
            v->replaceable = 0;
            v->not_replaceable = 1;
            break;
          }
          last_use = p;
        }
      }
    }
    if (v->replaceable) {
      for (rtx p = insn_next(v->insn); p && p != last_use; p = insn_next(p)) {
        rtx label = code_of(p) == JUMP_INSN ? jump_label(p) : nullptr;
        if (!label || code_of(label) != CODE_LABEL || !label_name(label)) continue;
        if ((insn_precedes_in_loop(label, v->insn) && insn_precedes_in_loop(loop->start, label)) ||
            (insn_precedes_in_loop(last_use, label) && insn_precedes_in_loop(label, loop->end))) {
          v->replaceable = 0;
          v->not_replaceable = 1;
          if (loop_dump_file) std::fputs("Found branch outside giv lifetime.\n", loop_dump_file);
          break;
        }
      }
    }
    if (v->replaceable) v->final_value = final_value;
  }
  if (loop_dump_file && v->replaceable)
    std::fprintf(loop_dump_file, "Insn %d: giv reg %d final_value replaceable\n", insn_uid(v->insn),
                 reg_number(v->dest_reg));
}

void check_giv_final_values(cfg_loop *loop) {
  iv_block_memo memo;
  iv_block_memo *outer_memo = iv_current_memo;
  iv_current_memo = &memo;
  std::unordered_map<const biv_class_record *, bool> jump_back;
  auto *outer_jump_back = iv_jump_back_cache;
  iv_jump_back_cache = &jump_back;
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next)
    for (induction_record *v = bl->givs; v; v = v->next_iv)
      if (v->giv_kind == 1 && !v->replaceable && !v->not_replaceable) compute_giv_final_value(loop, v);
  iv_jump_back_cache = outer_jump_back;
  iv_current_memo = outer_memo;
}

// ---------------------------------------------------------------------
// Givs that depend on an extension of their biv are kept only when the
// iteration data prove that the biv never leaves the extension's range.

void check_ext_dependent_givs(biv_class_record *bl, loop_info_record *info) {
  bool ze_ok = false, se_ok = false, info_ok = false;
  machine_mode biv_mode = bl->increments ? mode_of(bl->increments->src_reg) : VOID;
  uint32_t u_start = 0, u_end = 0;
  rtx incr = nullptr;
  bool incr_known = false;
  if (info->iteration_count > 0 && bl->initial_value && code_of(bl->initial_value) == CONST_INT &&
      (incr = biv_class_total_increment(bl)) && code_of(incr) == CONST_INT && mode_bitsize(biv_mode) <= 32) {
    incr_known = true;
    // Every update must step the same way as the total, or a value
    // between two updates could leave the range the end points bound.
    bool monotonic = true;
    int32_t total = int_value(incr);
    for (induction_record *b = bl->increments; b; b = b->next_iv)
      if (code_of(b->add_val) != CONST_INT || (total >= 0 ? int_value(b->add_val) < 0 : int_value(b->add_val) > 0))
        monotonic = false;
    info_ok = true;
    int32_t start = int_value(bl->initial_value);
    u_start = uint32_t(start);
    bool neg = total < 0;
    uint64_t abs_incr = neg ? uint64_t(-int64_t(total)) : uint64_t(total);
    uint64_t total_incr = abs_incr * uint64_t(info->iteration_count);
    if (monotonic && total_incr <= 0xffffffffu) {
      u_end = neg ? u_start - uint32_t(total_incr) : u_start + uint32_t(total_incr);
      int32_t s_end = int32_t(u_end);
      uint32_t u_max = mode_mask(biv_mode);
      int64_t s_max = int64_t(u_max >> 1);
      if (start >= 0 && (neg ? u_end < u_start : u_end > u_start) && (neg || u_end <= u_max)) ze_ok = true;
      if (int64_t(start) >= -s_max - 1 && (neg ? s_end < start : s_end > start) &&
          (neg ? int64_t(s_end) >= -s_max - 1 : int64_t(s_end) <= s_max))
        se_ok = true;
    }
  }
  for (induction_record *v = bl->givs; v; v = v->next_iv) {
    if (!v->ext_dependent) continue;
    bool ok = false;
    switch (code_of(v->ext_dependent)) {
      case SIGN_EXTEND:
        ok = se_ok;
        break;
      case ZERO_EXTEND:
        ok = ze_ok;
        break;
      case TRUNCATE:
        // Used as signed or unsigned: both tests, and both end points in
        // the signed range of the narrower mode.
        if (se_ok && ze_ok && info_ok) {
          uint32_t max = mode_mask(mode_of(v->ext_dependent)) >> 1;
          ok = u_start <= max && u_end <= max;
        }
        break;
      default:
        report_internal_abort("loop.c", 5103, "check_ext_dependent_givs");
    }
    if (ok) {
      if (loop_dump_file)
        std::fprintf(loop_dump_file, "Verified ext dependent giv at %d of reg %d\n", insn_uid(v->insn), bl->regno);
    } else {
      if (loop_dump_file) {
        const char *why;
        if (info_ok) {
          why = "biv iteration values overflowed";
        } else {
          if (!incr_known) incr = biv_class_total_increment(bl);
          why = incr == const_int_1 ? "biv iteration info incomplete; incr by 1" : "biv iteration info incomplete";
        }
        std::fprintf(loop_dump_file, "Failed ext dependent giv at %d, %s\n", insn_uid(v->insn), why);
      }
      v->ignore = 1;
      bl->all_reduced = 0;
    }
  }
}

// ---------------------------------------------------------------------
// Giv expression recognition.
//
// simplify_giv_expr brings an expression to one of the canonical forms:
// an invariant (a CONST_INT, or a USE of an invariant expression), a biv
// REG, (MULT biv m), or (PLUS (MULT biv m) a) / (PLUS biv a).  It reads
// the iv table, the movables and the invariance test of the loop.

static rtx iv_gen_int(int64_t v) { return gen_rtx_CONST_INT(VOID, int32_t(uint32_t(uint64_t(v)))); }

rtx fold_constant_into_sum(rtx sum, int64_t c) {
  if (code_of(sum) == CONST_INT) return iv_gen_int(int64_t(int_value(sum)) + c);
  if (code_of(sum) == PLUS) {
    if (code_of(rtx_op(sum, 1)) == CONST_INT)
      return gen_rtx_fmt_ee(PLUS, mode_of(sum), rtx_op(sum, 0), iv_gen_int(int64_t(int_value(rtx_op(sum, 1))) + c));
    if (code_of(rtx_op(sum, 0)) == PLUS || code_of(rtx_op(sum, 1)) != PLUS)
      return gen_rtx_fmt_ee(PLUS, mode_of(sum), fold_constant_into_sum(rtx_op(sum, 0), c), rtx_op(sum, 1));
    return gen_rtx_fmt_ee(PLUS, mode_of(sum), rtx_op(sum, 0), fold_constant_into_sum(rtx_op(sum, 1), c));
  }
  return gen_rtx_fmt_ee(PLUS, mode_of(sum), sum, iv_gen_int(c));
}

static rtx iv_add_term(machine_mode mode, rtx sum, rtx term) {
  if (code_of(term) == CONST_INT) return fold_constant_into_sum(sum, int_value(term));
  return gen_rtx_fmt_ee(PLUS, mode, sum, term);
}

rtx append_to_sum(machine_mode mode, rtx sum, rtx terms) {
  rtx t = terms;
  for (; code_of(t) == PLUS; t = rtx_op(t, 1)) sum = iv_add_term(mode, sum, rtx_op(t, 0));
  return iv_add_term(mode, sum, t);
}

static bool iv_invariant_form_p(rtx x) { return code_of(x) == USE || code_of(x) == CONST_INT; }

static rtx iv_simplify_default(cfg_loop *loop, rtx x, rtx *ext_val, int *benefit);

// The value of a register moved out of the loop, when its definition is
// an expression worth folding into a giv.
//
// The movables are found through a map by register, made once per list.
namespace {
struct iv_movable_index {
  const movable_record *head = nullptr;
  int count = -1;
  const cfg_loop *loop = nullptr;
  std::unordered_map<int, movable_record *> by_regno;
};
}  // namespace

static movable_record *iv_movable_of(cfg_loop *loop, rtx x) {
  static iv_movable_index index;
  const movable_list &list = loop->info->movables;
  if (index.loop != loop || index.head != list.head || index.count != list.count) {
    index.by_regno.clear();
    index.loop = loop;
    index.head = list.head;
    index.count = list.count;
    for (movable_record *m = list.head; m; m = m->next)
      if (m->set_dest && code_of(m->set_dest) == REG) index.by_regno.emplace(reg_number(m->set_dest), m);
  }
  auto it = index.by_regno.find(reg_number(x));
  if (it == index.by_regno.end() || !rtx_equal_p(x, it->second->set_dest)) return nullptr;
  return it->second;
}

static rtx iv_simplify_through_movable(cfg_loop *loop, rtx x, rtx *ext_val, int *benefit) {
  if (movable_record *m = iv_movable_of(loop, x)) {
    if (m->matches) return simplify_giv_expr(loop, m->matches->set_dest, ext_val, benefit);
    rtx tem = nullptr;
    if (m->consec != 0) {
      rtx q = m->insn;
      for (int i = m->consec; q && i > 0; i--) q = insn_next(q);
      tem = q && insn_p(q) ? iv_reg_note_value(q, REG_EQUAL) : nullptr;
    } else if (m->insn && insn_p(m->insn)) {
      rtx set = insn_single_set(m->insn);
      tem = set ? set_src(set) : nullptr;
    }
    if (tem) {
      rtx_code c = code_of(tem);
      if (c == PLUS || c == MULT || c == ASHIFT || c == CONST_INT || c == SYMBOL_REF) {
        if (rtx r = simplify_giv_expr(loop, tem, ext_val, benefit)) return r;
      } else if (c == CONST && code_of(rtx_op(tem, 0)) == PLUS && code_of(rtx_op(rtx_op(tem, 0), 0)) == SYMBOL_REF &&
                 code_of(rtx_op(rtx_op(tem, 0), 1)) == CONST_INT) {
        if (rtx r = simplify_giv_expr(loop, rtx_op(tem, 0), ext_val, benefit)) return r;
      }
    }
  }
  return nullptr;
}

static rtx iv_simplify_default(cfg_loop *loop, rtx x, rtx *ext_val, int *benefit) {
  machine_mode mode = mode_of(x);
  if (code_of(x) == REG && is_loop_invariant(loop, x) == 1)
    if (rtx r = iv_simplify_through_movable(loop, x, ext_val, benefit)) return r;
  if (code_of(x) == USE) x = rtx_op(x, 0);
  if (is_loop_invariant(loop, x) != 1) return nullptr;
  if (code_of(x) == CONST_INT) return x;
  if (code_of(x) == CONST && code_of(rtx_op(x, 0)) == PLUS && code_of(rtx_op(rtx_op(x, 0), 0)) == SYMBOL_REF &&
      code_of(rtx_op(rtx_op(x, 0), 1)) == CONST_INT)
    x = rtx_op(x, 0);
  return gen_rtx_fmt_e(USE, mode, x);
}

// Summary: reduces x to a canonical giv form, or null.  Sums put their
// invariant last and fold invariants together (constants into the
// constant term); MINUS, NEG, NOT and constant shifts become sums and
// products; products distribute over sums and associate; one extension
// of a bare biv is recorded in ext_val and looked through; a register giv
// is replaced by its own form (less its derive adjustment); anything
// else is accepted only as a loop invariant, wrapped in USE unless it is
// a CONST_INT.  Expressions of a mode that is not an integer mode of at
// most 32 bits are no givs.
rtx simplify_giv_expr(cfg_loop *loop, rtx x, rtx *ext_val, int *benefit) {
  machine_mode mode = mode_of(x);
  if (mode != VOID && (mode_class_of(mode) != MODE_INT || mode_bitsize(mode) > 32)) return nullptr;
  switch (code_of(x)) {
    case PLUS: {
      rtx arg0 = simplify_giv_expr(loop, rtx_op(x, 0), ext_val, benefit);
      rtx arg1 = simplify_giv_expr(loop, rtx_op(x, 1), ext_val, benefit);
      if (!arg0 || !arg1) return nullptr;
      if (iv_invariant_form_p(arg0) &&
          !((code_of(arg0) == USE && code_of(arg1) == USE) || code_of(arg1) == CONST_INT))
        std::swap(arg0, arg1);
      if (arg1 == const_int_0) return arg0;
      if (iv_invariant_form_p(arg1)) {
        switch (code_of(arg0)) {
          case CONST_INT:
          case USE: {
            if (code_of(arg0) == USE) arg0 = rtx_op(arg0, 0);
            if (code_of(arg1) == USE) arg1 = rtx_op(arg1, 0);
            if (code_of(arg0) == CONST_INT) std::swap(arg0, arg1);
            rtx tem = code_of(arg1) == CONST_INT ? fold_constant_into_sum(arg0, int_value(arg1))
                                                 : append_to_sum(mode, arg0, arg1);
            if (code_of(tem) != CONST_INT) tem = gen_rtx_fmt_e(USE, mode, tem);
            return tem;
          }
          case REG:
          case MULT:
            return gen_rtx_fmt_ee(PLUS, mode, arg0, arg1);
          case PLUS:
            return simplify_giv_expr(
                loop, gen_rtx_fmt_ee(PLUS, mode, rtx_op(arg0, 0), gen_rtx_fmt_ee(PLUS, mode, rtx_op(arg0, 1), arg1)),
                ext_val, benefit);
          default:
            report_internal_abort("loop.c", 5104, "simplify_giv_expr");
        }
      }
      if (code_of(arg0) == REG) arg0 = gen_rtx_fmt_ee(MULT, mode, arg0, const_int_1);
      if (code_of(arg1) == REG) arg1 = gen_rtx_fmt_ee(MULT, mode, arg1, const_int_1);
      if (code_of(arg1) == MULT) std::swap(arg0, arg1);
      if (code_of(arg1) == PLUS)
        return simplify_giv_expr(
            loop, gen_rtx_fmt_ee(PLUS, mode, gen_rtx_fmt_ee(PLUS, mode, arg0, rtx_op(arg1, 0)), rtx_op(arg1, 1)),
            ext_val, benefit);
      if (code_of(arg0) != MULT || code_of(arg1) != MULT) return nullptr;
      if (!rtx_equal_p(arg0, arg1)) return nullptr;
      return simplify_giv_expr(
          loop,
          gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), gen_rtx_fmt_ee(PLUS, mode, rtx_op(arg0, 1), rtx_op(arg1, 1))),
          ext_val, benefit);
    }
    case MINUS:
      return simplify_giv_expr(
          loop, gen_rtx_fmt_ee(PLUS, mode, rtx_op(x, 0), gen_rtx_fmt_ee(MULT, mode, rtx_op(x, 1), const_int_m1)),
          ext_val, benefit);
    case MULT: {
      rtx arg0 = simplify_giv_expr(loop, rtx_op(x, 0), ext_val, benefit);
      rtx arg1 = simplify_giv_expr(loop, rtx_op(x, 1), ext_val, benefit);
      if (!arg0 || !arg1) return nullptr;
      if (iv_invariant_form_p(arg0) && code_of(arg1) != CONST_INT) std::swap(arg0, arg1);
      if (!iv_invariant_form_p(arg1)) return nullptr;
      if (arg1 == const_int_0) return const_int_0;
      if (arg1 == const_int_1) return arg0;
      switch (code_of(arg0)) {
        case REG:
          return gen_rtx_fmt_ee(MULT, mode, arg0, arg1);
        case CONST_INT:
          return iv_gen_int(int64_t(uint64_t(uint32_t(int_value(arg0))) * uint64_t(uint32_t(int_value(arg1)))));
        case USE: {
          if (code_of(arg1) != CONST_INT) return nullptr;
          arg0 = rtx_op(arg0, 0);
          if (code_of(arg0) == MULT)
            return simplify_giv_expr(
                loop, gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 1), arg1)),
                ext_val, benefit);
          if (code_of(arg0) == PLUS)
            return simplify_giv_expr(loop,
                                     gen_rtx_fmt_ee(PLUS, mode, gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), arg1),
                                                    gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 1), arg1)),
                                     ext_val, benefit);
          return gen_rtx_fmt_e(USE, mode, gen_rtx_fmt_ee(MULT, mode, arg0, arg1));
        }
        case MULT:
          return simplify_giv_expr(
              loop, gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 1), arg1)),
              ext_val, benefit);
        case PLUS:
          return simplify_giv_expr(loop,
                                   gen_rtx_fmt_ee(PLUS, mode, gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), arg1),
                                                  gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 1), arg1)),
                                   ext_val, benefit);
        default:
          report_internal_abort("loop.c", 5105, "simplify_giv_expr");
      }
    }
    case ASHIFT: {
      if (code_of(rtx_op(x, 1)) != CONST_INT) return nullptr;
      uint32_t count = uint32_t(int_value(rtx_op(x, 1))) % 32;
      return simplify_giv_expr(loop, gen_rtx_fmt_ee(MULT, mode, rtx_op(x, 0), iv_gen_int(int64_t(uint64_t(1) << count))),
                               ext_val, benefit);
    }
    case NEG:
      return simplify_giv_expr(loop, gen_rtx_fmt_ee(MULT, mode, rtx_op(x, 0), const_int_m1), ext_val, benefit);
    case NOT:
      return simplify_giv_expr(
          loop, gen_rtx_fmt_ee(MINUS, mode, gen_rtx_fmt_e(NEG, mode, rtx_op(x, 0)), const_int_1), ext_val, benefit);
    case USE:
      return x;
    case SIGN_EXTEND:
    case ZERO_EXTEND:
    case TRUNCATE:
      if (!*ext_val) {
        rtx arg0 = simplify_giv_expr(loop, rtx_op(x, 0), ext_val, benefit);
        if (arg0 && !*ext_val && code_of(arg0) == REG) {
          *ext_val = gen_rtx_fmt_e(code_of(x), mode, arg0);
          return arg0;
        }
      }
      return iv_simplify_default(loop, x, ext_val, benefit);
    case REG: {
      if (reg_number(x) >= regs_before_loop) return nullptr;
      int kind = reg_iv_kind(loop, reg_number(x));
      if (kind == IV_BASIC) return x;
      if (kind == IV_GENERAL) {
        induction_record *v = reg_giv_info(loop, reg_number(x));
        // The giv's benefit counts only when this is its one use.
        rtx single = loop_reg_single_user(loop, reg_number(x));
        if (single && single != const_int_0) *benefit += v->benefit;
        if (v->cant_derive) return nullptr;
        rtx tem = gen_rtx_fmt_ee(PLUS, mode, gen_rtx_fmt_ee(MULT, mode, v->src_reg, v->mult_val), v->add_val);
        if (v->derive_adjustment) tem = gen_rtx_fmt_ee(MINUS, mode, tem, v->derive_adjustment);
        rtx arg0 = simplify_giv_expr(loop, tem, ext_val, benefit);
        if (*ext_val) {
          if (!v->ext_dependent) return arg0;
        } else {
          *ext_val = v->ext_dependent;
          return arg0;
        }
        return nullptr;
      }
      return iv_simplify_default(loop, x, ext_val, benefit);
    }
    default:
      return iv_simplify_default(loop, x, ext_val, benefit);
  }
}

int general_induction_var(cfg_loop *loop, rtx x, rtx *src_reg, rtx *add_val, rtx *mult_val, rtx *ext_val,
                          int is_address, int *benefit, machine_mode addr_mode) {
  if (is_loop_invariant(loop, x) == 1) return 0;
  *benefit = 0;
  *ext_val = nullptr;
  rtx orig_x = x;
  x = simplify_giv_expr(loop, x, ext_val, benefit);
  if (!x) return 0;
  switch (code_of(x)) {
    case USE:
    case CONST_INT: {
      biv_class_record *first = loop->info->iv_table.class_list;
      if (!first || !first->increments) return 0;
      *src_reg = first->increments->dest_reg;
      *mult_val = const_int_0;
      *add_val = x;
      break;
    }
    case REG:
      *src_reg = x;
      *mult_val = const_int_1;
      *add_val = const_int_0;
      break;
    case PLUS:
      if (code_of(rtx_op(x, 0)) == MULT) {
        *src_reg = rtx_op(rtx_op(x, 0), 0);
        *mult_val = rtx_op(rtx_op(x, 0), 1);
      } else {
        *src_reg = rtx_op(x, 0);
        *mult_val = const_int_1;
      }
      *add_val = rtx_op(x, 1);
      break;
    case MULT:
      *src_reg = rtx_op(x, 0);
      *mult_val = rtx_op(x, 1);
      *add_val = const_int_0;
      break;
    default:
      report_internal_abort("loop.c", 5106, "general_induction_var");
  }
  if (code_of(*add_val) == USE) *add_val = rtx_op(*add_val, 0);
  if (code_of(*mult_val) == USE) *mult_val = rtx_op(*mult_val, 0);
  if (is_address)
    *benefit += address_cost_estimate(orig_x, addr_mode) - loop_reg_address_cost;
  else
    *benefit += rtx_cost_estimate(orig_x, SET);
  return 1;
}
