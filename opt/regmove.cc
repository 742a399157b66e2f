// Register-move optimisation and the merging of stack-pointer adjustments.
//
// reg_move_pass runs before register allocation.  Two-address insns want
// an input operand in the same register as their output (a matching
// constraint); where they differ, reload would add a copy.  The pass
// renames registers within one block so that such operands agree:
//  - forwards and backwards (the tying passes): insn `dst = src op ...`
//    where dst is used only once more, at p, becomes `src = src op ...`
//    and p uses src.  Where src lives on past insn, insn must be an
//    addition or shift of src by a constant, or an expression of src and
//    dst alone that cannot change: insn may move to just before p, the
//    constant of src's next user may absorb insn's, or `src = src - c`
//    may follow p;
//  - backwards (the final pass): insn `dst = src op ...` where src dies and
//    was set by an earlier insn with nothing between mentioning either
//    register: that setter sets dst instead and the insn uses dst; an
//    addition of a hard register reuses an earlier addition into dst;
//    where nothing works, the copy dst = src goes just before insn.
// The forward pass also lets a copy's source die at the copy, drops
// copies back into the source, and widens narrow loads that are extended
// later.  Each rewrite is validated as one change group and the register
// records (sets, deaths, live length, calls crossed) follow it.  A tie
// never lets a register newly live across a call unless it already
// crosses calls; a renamed register is renamed in the usage lists of the
// calls between as well.  An insn is only inserted or moved where the
// flags register is dead (each insn's flags marker, computed at the
// start).  Every scan along the chain stops after 400 entries.

// merge_stack_adjustments runs after reload, once life information is
// final: within one basic block it folds neighbouring additions of
// constants to the stack pointer into one, rewriting the stack-relative
// memory references between them, turns a deallocation followed by a push
// of the same size into a plain store at the stack pointer, and deletes
// adjustments that cancel out.  The stack grows downwards: an allocation is
// only ever moved earlier and a deallocation only later, so no reference is
// ever left below the stack pointer.  References never cross a call, a use
// of the stack pointer other than as a stack address, or a block boundary.
// A deleted insn becomes a deleted note, so block boundaries stay put.

#include "opt/regmove.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/expr.h"
#include "expand/optabs.h"
#include "expand/except.h"
#include "expand/function.h"
#include "regalloc/regclass.h"
#include "regalloc/reload.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"

namespace {

// A stack memory reference recorded since the last adjustment.
struct stack_memref_record {
  int offset;     // the constant added to the stack pointer in the address
  rtx insn;       // the insn holding the reference
  rtx *location;  // where the MEM sits inside the insn
};

bool stack_pointer_p(rtx x) { return code_of(x) == REG && reg_number(x) == stack_pointer_regnum; }

// Whether the address is sp or sp plus a constant; its offset.
bool stack_address_p(rtx address, int *offset) {
  if (stack_pointer_p(address)) {
    *offset = 0;
    return true;
  }
  if (code_of(address) == PLUS && stack_pointer_p(rtx_op(address, 0)) && code_of(rtx_op(address, 1)) == CONST_INT) {
    *offset = int(int_value(rtx_op(address, 1)));
    return true;
  }
  return false;
}

// The insn's single SET, or the first SET of a PARALLEL whose other
// elements are sets of a value to itself, uses or clobbers.
rtx effective_single_set(rtx insn) {
  if (code_of(insn) != INSN) return nullptr;
  if (rtx set = insn_single_set(insn)) return set;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != PARALLEL || rtx_vec_len(pattern, 0) == 0) return nullptr;
  rtx first = rtx_vec_elt(pattern, 0, 0);
  if (code_of(first) != SET) return nullptr;
  for (int i = 1; i < rtx_vec_len(pattern, 0); i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    if (code_of(element) == USE || code_of(element) == CLOBBER) continue;
    if (code_of(element) == SET && rtx_equal_p(set_dest(element), set_src(element))) continue;
    return nullptr;
  }
  return first;
}

// Whether the set adds a constant to the stack pointer; the constant.
// Frame-related insns (the prologue's, described to the unwinder) are
// left alone: their notes state the amount.
bool stack_adjustment_p(rtx insn, rtx set, int *amount) {
  if (!set || !stack_pointer_p(set_dest(set)) || frame_related_flag(insn)) return false;
  rtx src = set_src(set);
  if (code_of(src) != PLUS || !stack_pointer_p(rtx_op(src, 0)) || code_of(rtx_op(src, 1)) != CONST_INT)
    return false;
  *amount = int(int_value(rtx_op(src, 1)));
  return true;
}

// Records the stack memory references of x; false when x uses the stack
// pointer otherwise.
bool record_stack_memrefs(rtx insn, rtx *location, std::vector<stack_memref_record> &refs) {
  rtx x = *location;
  if (!x) return true;
  if (stack_pointer_p(x)) return false;
  if (code_of(x) == MEM) {
    if (!rtx_mentioned_in_p(stack_pointer_reg, mem_address(x))) return true;
    int offset;
    if (!stack_address_p(mem_address(x), &offset)) return false;
    refs.push_back({offset, insn, location});
    return true;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (!record_stack_memrefs(insn, &rtx_op(x, i), refs)) return false;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (!record_stack_memrefs(insn, &rtx_vec_elt(x, i, j), refs)) return false;
    }
  }
  return true;
}

// Whether a note of the insn mentions the stack pointer: a rewritten
// reference would leave the note stale.
bool notes_mention_stack_pointer(rtx insn) {
  rtx notes = insn_reg_notes(insn);
  return notes && rtx_mentioned_in_p(stack_pointer_reg, notes);
}

rtx stack_address(int offset) {
  return offset ? gen_rtx(PLUS, SI, stack_pointer_reg, int_rtx(offset)) : stack_pointer_reg;
}

// Makes insn's adjustment new_amount and moves every recorded reference
// by -delta, as one change group; false (nothing changed) when some insn
// is then not recognised, or when the adjustment or an offset would leave
// the signed 32-bit range (an allocation of 2 GiB and more is left as it
// is written rather than turned into an apparent deallocation).
bool rewrite_stack_adjustment(rtx insn, std::vector<stack_memref_record> &refs, int64_t new_amount, int64_t delta) {
  auto fits = [](int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; };
  if (!fits(new_amount)) return false;
  for (const stack_memref_record &ref : refs)
    if (!fits(ref.offset - delta)) return false;
  rtx set = effective_single_set(insn);
  validate_change(insn, &rtx_op(set_src(set), 1), int_rtx(int32_t(new_amount)), true);
  for (const stack_memref_record &ref : refs)
    validate_change(ref.insn, ref.location,
                    replace_mem_address_unchecked(*ref.location, stack_address(int(ref.offset - delta))), true);
  if (!apply_pending_changes()) return false;
  for (stack_memref_record &ref : refs) ref.offset = int(ref.offset - delta);
  return true;
}

// Whether set stores a push of the size `amount` frees.
bool push_of_size_p(rtx set, int amount) {
  rtx dest = set_dest(set);
  if (code_of(dest) != MEM) return false;
  rtx address = mem_address(dest);
  if (code_of(address) == PRE_DEC && stack_pointer_p(rtx_op(address, 0)))
    return amount == int(mode_size(mode_of(dest)));
  if (code_of(address) == PRE_MODIFY && stack_pointer_p(rtx_op(address, 0))) {
    rtx change = rtx_op(address, 1);
    return code_of(change) == PLUS && stack_pointer_p(rtx_op(change, 0)) && code_of(rtx_op(change, 1)) == CONST_INT &&
           int64_t(amount) + int_value(rtx_op(change, 1)) == 0;
  }
  return false;
}

void merge_block_stack_adjustments(cfg_block *block) {
  rtx last = nullptr;
  int amount = 0;
  std::vector<stack_memref_record> refs;
  auto drop_last = [&]() {
    if (last && amount == 0) turn_into_deleted_note(last);
    last = nullptr;
    amount = 0;
    refs.clear();
  };
  for (rtx insn = block->head;; insn = insn_next(insn)) {
    bool at_end = insn == block->end;
    if (insn_p(insn)) {
      rtx set = effective_single_set(insn);
      int c;
      if (stack_adjustment_p(insn, set, &c)) {
        bool merged = false;
        if (!last) {
          last = insn;
          amount = c;
          merged = true;
        } else if (c <= 0) {
          // An allocation joins the adjustment before it (happens earlier).
          if (rewrite_stack_adjustment(last, refs, int64_t(amount) + c, c)) {
            turn_into_deleted_note(insn);
            amount += c;
            merged = true;
          }
        } else if (amount >= 0) {
          // A deallocation takes in the one before it (happens later).
          if (rewrite_stack_adjustment(insn, refs, int64_t(amount) + c, -int64_t(amount))) {
            turn_into_deleted_note(last);
            last = insn;
            amount += c;
            refs.clear();
            merged = true;
          }
        }
        if (!merged) {
          drop_last();
          last = insn;
          amount = c;
        }
      } else if (last && refs.empty() && set && push_of_size_p(set, amount) &&
                 !rtx_mentioned_in_p(stack_pointer_reg, set_src(set)) &&
                 valid_address_for_mode(mode_of(set_dest(set)), stack_pointer_reg) &&
                 validate_change(insn, &set_dest(set), replace_mem_address_unchecked(set_dest(set), stack_pointer_reg),
                                 false)) {
        // A deallocation followed by a push of the same size: a store.
        turn_into_deleted_note(last);
        last = nullptr;
        amount = 0;
        refs.clear();
      } else if (last && code_of(insn) != CALL_INSN && !notes_mention_stack_pointer(insn) &&
                 record_stack_memrefs(insn, &insn_pattern(insn), refs)) {
        // Only stack references: the next insn.
      } else if (last && (code_of(insn) == CALL_INSN || rtx_mentioned_in_p(stack_pointer_reg, insn_pattern(insn)) ||
                          notes_mention_stack_pointer(insn))) {
        drop_last();
      }
    }
    if (at_end || !insn_next(insn)) break;
  }
  drop_last();
}

}  // namespace

void merge_stack_adjustments() {
  for (int i = 0; i < basic_block_count; i++) merge_block_stack_adjustments(basic_block_at(i));
}

// ---------------------------------------------------------------------
// Register-move optimisation.

namespace {

// What the constraints of one insn's chosen alternative say of each
// operand.
struct operand_match_info {
  int with[max_recog_operands];           // operand to match, or -1
  int use[max_recog_operands];            // 0 read, 1 write, 2 read-write
  int commutative[max_recog_operands];    // commutative partner, or -1
  int early_clobber[max_recog_operands];  // non-zero for an early clobber
};

// The operands of the insn the info was collected for, copied: the
// change group may extract other insns meanwhile.
struct saved_operands {
  int count;
  rtx operand[max_recog_operands];
  rtx *location[max_recog_operands];
};

// Per register, the register it was copied from (-1 none); sized by the
// register count given to the pass.
std::vector<int> source_regno_of;
int regmove_register_count;
// Per register, whether a set of it carries a REG_EQUIV note: such a
// register stands for one value over its whole life and must gain no set.
std::vector<bool> has_equivalence;

bool equivalenced_p(rtx reg) {
  int regno = reg_number(reg);
  return regno >= int(has_equivalence.size()) || has_equivalence[regno];
}

// The ends of the insn chain the pass works on.
rtx regmove_first, regmove_last;

// The position of every insn of the chain (an insn the pass makes or
// moves gets one between its new neighbours'), and for each register the
// insns whose single set stored it, in chain order; an insn whose set is
// changed to store another register is added to that register's list.
std::vector<int> position_of_uid;
std::vector<std::vector<rtx>> setter_index;

int chain_position(rtx insn) {
  size_t uid = size_t(insn_uid(insn));
  return uid < position_of_uid.size() ? position_of_uid[uid] : INT32_MAX;
}

void index_setters(rtx first, int register_count) {
  position_of_uid.clear();
  setter_index.assign(size_t(register_count), {});
  int position = 0;
  for (rtx p = first; p; p = insn_next(p)) {
    size_t uid = size_t(insn_uid(p));
    if (uid >= position_of_uid.size()) position_of_uid.resize(uid + 1, INT32_MAX);
    position_of_uid[uid] = position++;
    if (!insn_p(p)) continue;
    rtx set = insn_single_set(p);
    if (set && code_of(set_dest(set)) == REG && size_t(reg_number(set_dest(set))) < setter_index.size())
      setter_index[size_t(reg_number(set_dest(set)))].push_back(p);
  }
}

// insn's single set now stores reg.
void note_new_setter(rtx insn, rtx reg) {
  size_t regno = size_t(reg_number(reg));
  if (regno >= setter_index.size()) return;
  std::vector<rtx> &list = setter_index[regno];
  int at = chain_position(insn);
  auto place = std::lower_bound(list.begin(), list.end(), at, [](rtx p, int v) { return chain_position(p) < v; });
  if (place != list.end() && *place == insn) return;
  list.insert(place, insn);
}

bool pseudo_reg_p(rtx x) { return code_of(x) == REG && !hard_regno_p(reg_number(x)); }

reg_info_record *info_of(rtx reg) {
  int regno = reg_number(reg);
  return regno < regmove_register_count ? reg_info_of(regno) : nullptr;
}

// Whether insn's constraints ask an input to match another operand; the
// matches in info.  A digit naming an earlier operand whose constraint is
// a single-register class is ignored: that register cannot be renamed.
int collect_operand_matches(rtx insn, operand_match_info *info, saved_operands *saved) {
  extract_insn(insn);
  if (!check_operand_constraints(0) || chosen_alternative < 0) return 0;
  int count = recog_operands.n_operands;
  saved->count = count;
  for (int i = 0; i < count; i++) {
    saved->operand[i] = recog_operands.operand[i];
    saved->location[i] = recog_operands.operand_loc[i];
    info->with[i] = info->commutative[i] = -1;
    info->use[i] = info->early_clobber[i] = 0;
  }
  int any = 0;
  for (int i = 0; i < count; i++) {
    const char *p = recog_operands.constraint[i];
    if (!p) continue;
    for (int alt = 0; alt < chosen_alternative && *p; p++)
      if (*p == ',') alt++;
    for (; *p && *p != ','; p++) {
      char c = *p;
      if (c == '=') info->use[i] = 1;
      else if (c == '+') info->use[i] = 2;
      else if (c == '&') info->early_clobber[i] = 1;
      else if (c == '%' && i + 1 < count) {
        info->commutative[i] = i + 1;
        info->commutative[i + 1] = i;
      } else if (c >= '0' && c <= '9') {
        int d = c - '0';
        while (p[1] >= '0' && p[1] <= '9') d = d * 10 + (*++p - '0');
        if (d >= count || d == i) continue;
        const char *other = recog_operands.constraint[d];
        if (d < i && other && strpbrk(other, "ADabcd")) continue;
        info->with[i] = d;
        any = 1;
        if (info->commutative[i] >= 0) info->with[info->commutative[i]] = d;
      }
    }
  }
  return any;
}

// Whether two preferred classes may end up in one register: equal, or
// one inside the other where the smaller is not a single-register class
// (or the pair ax, dx).
int classes_may_share_register(int a, int b) {
  if (a == b) return 1;
  int smaller;
  if (reg_class_contains(a, b)) smaller = a;
  else if (reg_class_contains(b, a)) smaller = b;
  else return 0;
  return !(smaller >= 1 && smaller <= 7);
}

// How good a register is as the source of a copy: 0 unusable, 1 copied
// from a hard register, 2 from a pseudo, 3 not a copy.
int copy_source_rank(rtx reg) {
  if (code_of(reg) != REG) return 0;
  reg_info_record *info = info_of(reg);
  if (!info || info->live_insns < 0) return 0;
  int regno = reg_number(reg);
  int source = regno < int(source_regno_of.size()) ? source_regno_of[regno] : -1;
  if (source < 0) return 3;
  return hard_regno_p(source) ? 1 : 2;
}

// Whether control may leave the block at insn (or enter it there).
int may_end_block_p(rtx insn) {
  rtx_code code = code_of(insn);
  if (code == CODE_LABEL || code == JUMP_INSN) return 1;
  if (code == CALL_INSN && current_function && current_function->nested_goto_handler_labels) return 1;
  if (insn_p(insn) && insn_may_throw_internally(insn)) return 1;
  return 0;
}

// Whether reg is set once, by an insn carrying a REG_EQUAL note that is
// not one of insn's data links: such a register is better left to be
// rematerialised.
int reg_has_constant_setter(rtx reg, rtx insn, rtx) {
  reg_info_record *info = info_of(reg);
  if (!info || info->set_count != 1) return 0;
  for (rtx link = insn_log_links(insn); link; link = rtx_op(link, 1)) {
    rtx set = insn_single_set(rtx_op(link, 0));
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == reg_number(reg)) return 0;
  }
  // The first insn before this one whose single set stores reg, from the
  // register's setters in chain order (entries whose set has changed since
  // are passed over).
  int regno = reg_number(reg);
  if (size_t(regno) >= setter_index.size()) return 0;
  int limit = chain_position(insn);
  for (rtx p : setter_index[size_t(regno)]) {
    if (chain_position(p) >= limit) break;
    rtx set = insn_single_set(p);
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno)
      return lookup_reg_note(p, REG_EQUAL, nullptr) != nullptr;
  }
  return 0;
}

// Queues the replacement of register regno by replacement in the usage
// list of the call insn.
void rename_in_call_usage(rtx *location, int regno, rtx replacement, rtx insn) {
  for (rtx node = *location; node; node = rtx_op(node, 1)) {
    rtx use = rtx_op(node, 0);
    if (!use || rtx_length(code_of(use)) < 1) continue;
    rtx reg = rtx_op(use, 0);
    if (reg && code_of(reg) == REG && reg_number(reg) == regno) validate_change(insn, &rtx_op(use, 0), replacement, true);
  }
}

// Whether pattern reads or otherwise mentions reg outside the destination
// of its set.
bool mentioned_beside_dest(rtx pattern, rtx set, rtx reg) {
  if (pattern == set) return reg_overlap_mentioned_p(reg, set_src(set));
  if (code_of(pattern) != PARALLEL) return true;
  for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    if (element == set ? reg_overlap_mentioned_p(reg, set_src(set)) : reg_overlap_mentioned_p(reg, element))
      return true;
  }
  return false;
}

// Drops insn's REG_EQUAL and REG_EQUIV notes that mention reg.
void drop_value_notes_mentioning(rtx insn, rtx reg) {
  for (rtx *link = &insn_reg_notes(insn); *link;) {
    rtx note = *link;
    if ((note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) && reg_overlap_mentioned_p(reg, note_datum(note)))
      *link = note_next(note);
    else
      link = &note_next(note);
  }
}

void move_note(rtx note, rtx from, rtx to) {
  remove_note(from, note);
  note_next(note) = insn_reg_notes(to);
  insn_reg_notes(to) = note;
}

void shorten_live_length(reg_info_record *info, int by) {
  if (info->live_insns < 0) return;
  info->live_insns = info->live_insns - by < 2 ? 2 : info->live_insns - by;
}

// ---------------------------------------------------------------------
// Register walks.

// Every scan along the chain from an insn gives up after this many
// entries: a block of thousands of insns would otherwise cost time
// quadratic in its length, and a rewrite not tried changes nothing.  It
// is a speed bound: real programs compile the same without it.
constexpr int scan_limit = 400;

// Calls f on every REG in x, not looking into insns.
template <typename F>
void walk_regs(rtx x, F &f) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    f(x);
    return;
  }
  if (insn_code_p(code) || code == CODE_LABEL || code == NOTE || code == BARRIER) return;
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      walk_regs(rtx_op(x, i), f);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) walk_regs(rtx_vec_elt(x, i, j), f);
    }
  }
}

// Calls f on every REG of insn: its pattern, its notes' values and, for
// a call, its usage list.
template <typename F>
void walk_insn_regs(rtx insn, F &f) {
  walk_regs(insn_pattern(insn), f);
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (code_of(note) == EXPR_LIST) walk_regs(note_datum(note), f);
  if (code_of(insn) == CALL_INSN)
    for (rtx node = call_usage(insn); node; node = rtx_op(node, 1)) walk_regs(rtx_op(node, 0), f);
}

// Drops the REG_EQUAL and REG_EQUIV notes mentioning reg of every insn
// from `from` to `to`.
void drop_value_notes_between(rtx from, rtx to, rtx reg) {
  for (rtx x = from; x; x = insn_next(x)) {
    if (insn_p(x)) drop_value_notes_mentioning(x, reg);
    if (x == to) break;
  }
}

// ---------------------------------------------------------------------
// Flags-register zones.  Inserting an insn, or moving one, is only sound
// where no flags value is live: an addition or subtraction clobbers them.

// Per insn uid of the chain at the pass's start: 0 when the flags are
// dead after the insn, 2 when the insn sets them, 3 when they are live
// after it.  Insns made by the pass, and insns outside every block, count
// as 3.
std::vector<unsigned char> flags_marker;

int marker_of(rtx insn) {
  size_t uid = size_t(insn_uid(insn));
  return uid < flags_marker.size() ? flags_marker[uid] : 3;
}

// The flags register, found at the pass's start from what the target's
// three-operand addition clobbers: its number, else -1 when the target
// has none, -2 when that is not known; flags_words is how many registers
// it spans.
int flags_regno = -2;
int flags_words = 1;

void find_flags_register() {
  flags_regno = -2;
  flags_words = 1;
  rtx scratch = gen_rtx_REG(word_mode, 10000);
  rtx pattern = make_add3_insn(scratch, scratch, int_rtx(2));
  if (!pattern) return;
  if (code_of(pattern) == SET) {
    flags_regno = -1;
    return;
  }
  if (code_of(pattern) != PARALLEL || rtx_vec_len(pattern, 0) != 2) return;
  rtx second = rtx_vec_elt(pattern, 0, 1);
  if (code_of(second) != CLOBBER) return;
  rtx x = rtx_op(second, 0);
  if (code_of(x) == REG && hard_regno_p(reg_number(x))) {
    flags_regno = reg_number(x);
    machine_mode mode = mode_of(x);
    if (mode == TF) flags_words = 3;
    else if (mode == TC) flags_words = 6;
    else flags_words = mode_size(mode) > 4 ? int((mode_size(mode) + 3) / 4) : 1;
    return;
  }
  if (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG && hard_regno_p(reg_number(subreg_inner(x)))) return;
  flags_regno = -1;
}

// Whether pattern has a SET whose destination overlaps the flags.
bool sets_flags_p(rtx pattern, int regno, int words) {
  if (code_of(pattern) == SET) return refers_to_regno_range_p(regno, regno + words, set_dest(pattern), nullptr);
  if (code_of(pattern) != PARALLEL) return false;
  for (int i = 0; i < rtx_vec_len(pattern, 0); i++)
    if (sets_flags_p(rtx_vec_elt(pattern, 0, i), regno, words)) return true;
  return false;
}

// Fills flags_marker for the chain; uid_limit bounds the uids.  Within a
// block the flags are live from their set to their death note; at a
// block's start as its live-at-start set says (live when unknown).
void mark_flags_zones(rtx first, int uid_limit) {
  // A chain without insns needs no markers (and no rtx is made for it).
  bool any_insn = false;
  for (rtx insn = first; insn && !any_insn; insn = insn_next(insn)) any_insn = insn_p(insn);
  flags_regno = -2;
  flags_words = 1;
  if (any_insn) find_flags_register();
  flags_marker.assign(size_t(uid_limit > 0 ? uid_limit : 0), flags_regno == -1 ? 0 : 3);
  if (flags_regno < 0) return;
  int regno = flags_regno, words = flags_words;
  for (int i = basic_block_count - 1; i >= 0; i--) {
    cfg_block *block = basic_block_at(i);
    if (!block || !block->head || !block->end) continue;
    bool live = !block->live_at_start;
    for (int w = 0; !live && w < words; w++) live = bitmap_test_bit(block->live_at_start, regno + w);
    for (rtx insn = block->head; insn; insn = insn_next(insn)) {
      unsigned char marker;
      if (code_of(insn) == INSN) {
        if (live && lookup_regno_note(insn, REG_DEAD, regno)) live = false;
        marker = live ? 3 : 0;
        if (sets_flags_p(insn_pattern(insn), regno, words)) {
          live = true;
          marker = 2;
        }
      } else {
        marker = live ? 3 : 0;
      }
      size_t uid = size_t(insn_uid(insn));
      if (uid < flags_marker.size()) flags_marker[uid] = marker;
      if (insn == block->end) break;
    }
  }
}

// Whether pattern mentions the flags register; true when the flags
// register is not known.
bool touches_flags_p(rtx pattern) {
  if (flags_regno == -1) return false;
  if (flags_regno == -2) return true;
  bool found = false;
  auto look = [&](rtx reg) {
    int regno = reg_number(reg);
    found |= regno + hard_regno_nregs(regno, mode_of(reg)) > flags_regno && regno < flags_regno + flags_words;
  };
  walk_regs(pattern, look);
  return found;
}

// ---------------------------------------------------------------------
// Chain positions of insns the pass makes or moves.

// Gives insn, newly linked into the chain, a position between its
// neighbours' (ties are harmless: positions only order setters).
void place_in_chain(rtx insn) {
  int before = 0, after = INT32_MAX;
  for (rtx p = insn_prev(insn); p; p = insn_prev(p))
    if (size_t(insn_uid(p)) < position_of_uid.size() && position_of_uid[size_t(insn_uid(p))] != INT32_MAX) {
      before = position_of_uid[size_t(insn_uid(p))];
      break;
    }
  for (rtx p = insn_next(insn); p; p = insn_next(p))
    if (size_t(insn_uid(p)) < position_of_uid.size() && position_of_uid[size_t(insn_uid(p))] != INT32_MAX &&
        p != insn) {
      after = position_of_uid[size_t(insn_uid(p))];
      break;
    }
  size_t uid = size_t(insn_uid(insn));
  if (uid >= position_of_uid.size()) position_of_uid.resize(uid + 1, INT32_MAX);
  position_of_uid[uid] = int(before + (int64_t(after) - before) / 2);
}

// ---------------------------------------------------------------------
// Helpers of the rewrites.

// Whether x mentions no register other than src and dst and its value
// cannot change between two points of a block (no volatile or unstable
// memory).
int only_these_regs_and_stable(rtx x, rtx src, rtx dst) {
  rtx_code code = code_of(x);
  switch (rtx_class(code)) {
    case '1':
    case '2':
    case '3':
    case '<':
    case 'b':
    case 'c': {
      const char *format = rtx_format(code);
      for (int i = 0; i < rtx_length(code); i++)
        if (format[i] == 'e' && !only_these_regs_and_stable(rtx_op(x, i), src, dst)) return 0;
      return 1;
    }
    default: break;
  }
  if (code == REG) return reg_number(x) == reg_number(src) || reg_number(x) == reg_number(dst);
  if (code == MEM) return only_these_regs_and_stable(mem_address(x), src, dst) && !rtx_unstable_p(x);
  return !rtx_unstable_p(x);
}

bool same_reg_p(rtx x, rtx reg) {
  return x && code_of(x) == REG && reg_number(x) == reg_number(reg) && mode_of(x) == mode_of(reg);
}

// The death note of reg on insn, when it names reg in reg's mode.
rtx death_note_of(rtx insn, rtx reg) {
  rtx note = lookup_regno_note(insn, REG_DEAD, reg_number(reg));
  return note && same_reg_p(note_datum(note), reg) ? note : nullptr;
}

// Whether a call's usage list mentions reg: the call reads what its
// usage list names.
bool call_usage_mentions_p(rtx insn, rtx reg) {
  if (code_of(insn) != CALL_INSN) return false;
  for (rtx node = call_usage(insn); node; node = rtx_op(node, 1)) {
    rtx entry = rtx_op(node, 0);
    if (entry && rtx_length(code_of(entry)) >= 1 && reg_overlap_mentioned_p(reg, rtx_op(entry, 0))) return true;
  }
  return false;
}

// Whether a call's usage list mentions reg other than as a whole entry
// (inside an address, say), where renaming it is not possible.
bool call_usage_holds_inside_p(rtx insn, rtx reg) {
  if (code_of(insn) != CALL_INSN) return false;
  for (rtx node = call_usage(insn); node; node = rtx_op(node, 1)) {
    rtx entry = rtx_op(node, 0);
    if (!entry || rtx_length(code_of(entry)) < 1) continue;
    rtx x = rtx_op(entry, 0);
    if (x && !(code_of(x) == REG && reg_number(x) == reg_number(reg)) && reg_overlap_mentioned_p(reg, x)) return true;
  }
  return false;
}

// Whether a call's usage list clobbers reg.
bool call_usage_clobbers_p(rtx insn, rtx reg) {
  for (rtx node = call_usage(insn); node; node = rtx_op(node, 1)) {
    rtx entry = rtx_op(node, 0);
    if (entry && code_of(entry) == CLOBBER && reg_overlap_mentioned_p(reg, rtx_op(entry, 0))) return true;
  }
  return false;
}

// A constant value in mode: modes of at most a word only.
bool small_int_mode_p(machine_mode mode) { return mode_class_of(mode) == MODE_INT && mode_size(mode) <= 4; }

rtx constant_in_mode(int64_t value, machine_mode mode) { return gen_int_for_mode(int32_t(uint32_t(value)), mode); }

void add_note(rtx insn, reg_note_kind kind, rtx datum) {
  insn_reg_notes(insn) = cached_expr_list_node(kind, datum, insn_reg_notes(insn));
}

// Copies insn's REG_UNUSED notes of hard registers (its clobbers) to copy.
void copy_unused_hard_notes(rtx insn, rtx copy) {
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_UNUSED && code_of(note_datum(note)) == REG && hard_regno_p(reg_number(note_datum(note))))
      add_note(copy, REG_UNUSED, note_datum(note));
}

// Whether pattern is set alone or a PARALLEL of set and clobbers of the
// flags register: such an insn may be moved or copied where the flags
// are dead without disturbing any other register.
bool only_flags_clobbers_p(rtx pattern, rtx set) {
  if (pattern == set) return true;
  if (code_of(pattern) != PARALLEL) return false;
  for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    if (element == set) continue;
    if (code_of(element) != CLOBBER || flags_regno < 0) return false;
    rtx x = rtx_op(element, 0);
    if (code_of(x) != REG || reg_number(x) != flags_regno) return false;
  }
  return true;
}

// insn, now `src = src + c`, carries a REG_EQUAL note of a constant: when
// src was set from a constant earlier in the block with nothing between
// mentioning src, insn loads the note's constant and that setter goes.
void fold_constant_setter(rtx insn, rtx src, reg_info_record *src_info) {
  rtx equal = lookup_reg_note(insn, REG_EQUAL, nullptr);
  rtx set = insn_single_set(insn);
  if (!equal || code_of(note_datum(equal)) != CONST_INT || !set) return;
  int length = 0, calls = 0;
  int steps = 0;
  for (rtx s = insn_prev(insn); s; s = insn_prev(s)) {
    if (++steps > scan_limit) return;
    if (may_end_block_p(s)) return;
    if (!insn_p(s)) continue;
    if (!insn_sets_reg_p(src, s) && !reg_overlap_mentioned_p(src, insn_pattern(s)) && !call_usage_mentions_p(s, src)) {
      length++;
      if (code_of(s) == CALL_INSN) calls++;
      continue;
    }
    rtx sset = code_of(s) == INSN ? insn_single_set(s) : nullptr;
    if (!sset || insn_pattern(s) != sset || !same_reg_p(set_dest(sset), src) || code_of(set_src(sset)) != CONST_INT ||
        lookup_reg_note(s, REG_EQUIV, nullptr))
      return;
    if (!validate_change(insn, &set_src(set), note_datum(equal), false)) return;
    turn_into_deleted_note(s);
    src_info->set_count--;
    shorten_live_length(src_info, length + 1);
    src_info->calls_across = src_info->calls_across > calls ? src_info->calls_across - calls : 0;
    return;
  }
}

// ---------------------------------------------------------------------
// Tying matching operands.

// Ties the output dst of insn (operand m) to its input src (operand op):
// insn comes to set src, and the one later insn p of the block where dst
// dies reads src (src_subreg, when the output was a SUBREG of dst).
// Nothing between may mention dst or set src, and a call between needs
// src to cross calls already.
//  - When src dies in insn, that is all.
//  - Otherwise insn is `dst = src + c` (or a shift of src by c), or an
//    expression of src and dst alone whose value cannot change.  Where src
//    is read between insn and p and dies there (at q), insn moves to just
//    before p.  Where src is still needed after p: when its next user is
//    `src op c2` in which src dies or is set, that user's constant becomes
//    c2 - c; else, for an addition in a backward pass, `src = src - c` is
//    put after p.  Moving or putting an insn needs the flags dead there.
// Every change is one validated group; on success the notes and register
// records follow.
int tie_matching_operands(rtx insn, rtx set, rtx src, rtx src_subreg, rtx dst, int backward, int op, int m,
                          const saved_operands &ops, FILE *dump) {
  if (unchanging_flag(src)) return 0;
  rtx src_note = lookup_regno_note(insn, REG_DEAD, reg_number(src));
  if (src_note && !same_reg_p(note_datum(src_note), src)) return 0;
  bool src_dies = src_note != nullptr;
  if (mentioned_beside_dest(insn_pattern(insn), set, dst) || insn_sets_reg_p(src, insn) ||
      lookup_reg_note(insn, REG_EQUIV, nullptr) || equivalenced_p(src))
    return 0;
  reg_info_record *src_info = info_of(src), *dst_info = info_of(dst);
  if (!src_info || !dst_info) return 0;
  // Without a death of src: the operation and its constant, or a stable
  // expression (code UNKNOWN).
  rtx_code code = UNKNOWN;
  int64_t c = 0;
  rtx source = set_src(set);
  if (!src_dies) {
    rtx_code sc = code_of(source);
    if ((sc == PLUS || sc == LSHIFTRT || sc == ASHIFT || sc == ASHIFTRT) && same_reg_p(rtx_op(source, 0), src) &&
        code_of(rtx_op(source, 1)) == CONST_INT && small_int_mode_p(mode_of(source))) {
      code = sc;
      c = int_value(rtx_op(source, 1));
    } else if (!only_these_regs_and_stable(source, src, dst)) {
      return 0;
    }
    if (code_of(source) == ASM_OPERANDS || rtx_has_side_effects_p(source) || may_trap_p(source)) return 0;
  }
  if (dump) fprintf(dump, "Could fix operand %d of insn %d matching operand %d.\n", op, insn_uid(insn), m);
  if (reg_has_constant_setter(src, insn, regmove_first)) return 0;

  // The scan: p is where dst dies, q the last reader of src before it.
  int length = 0, s_length = 0, calls = 0, s_calls = 0;
  rtx p = nullptr, q = nullptr, dst_note = nullptr;
  rtx later_user = nullptr;  // the user whose constant becomes c2 - c
  bool minus = false, success = false;
  rtx minus_insn = nullptr;  // `src = src - c`, linked after p
  int steps = 0;
  for (p = insn_next(insn); p; p = insn_next(p)) {
    if (++steps > scan_limit) break;
    if (code_of(p) == CALL_INSN) {
      // The call reads src when its usage list names it; dst there is
      // renamed with the rest.
      if (call_usage_mentions_p(p, src) || call_usage_holds_inside_p(p, dst)) break;
      rename_in_call_usage(&call_usage(p), reg_number(dst), src, p);
    }
    if (may_end_block_p(p)) break;
    if (!insn_p(p)) continue;
    if (code_of(p) == INSN) {
      length++;
      if (src_note) s_length++;
    }
    if (insn_sets_reg_p(src, p) || insn_sets_reg_p(dst, p)) break;
    if (code_of(insn_pattern(p)) == USE && reg_overlap_mentioned_p(src, rtx_op(insn_pattern(p), 0))) break;
    dst_note = lookup_regno_note(p, REG_DEAD, reg_number(dst));
    if (dst_note && same_reg_p(note_datum(dst_note), dst)) {
      // insn would go just before p: the flags must be dead there.
      if (q && (marker_of(insn_prev(p)) != 0 || !only_flags_clobbers_p(insn_pattern(insn), set))) break;
      if (reg_overlap_mentioned_p(src, insn_pattern(p))) break;
      if (!src_note) {
        // src lives on after p: fix its next user, or restore it.
        if (code == UNKNOWN || code_of(p) != INSN) break;
        rtx r = insn_next(p);
        int r_steps = 0;
        for (; r; r = insn_next(r)) {
          if (may_end_block_p(r) || ++r_steps > scan_limit) {
            r = nullptr;
            break;
          }
          if (!insn_p(r)) continue;
          if (reg_overlap_mentioned_p(src, insn_pattern(r)) || insn_sets_reg_p(src, r) || call_usage_mentions_p(r, src))
            break;
        }
        rtx rset = r && code_of(r) == INSN ? insn_single_set(r) : nullptr;
        rtx rsrc = rset ? set_src(rset) : nullptr;
        if (rsrc && code_of(rsrc) == code && mode_of(rsrc) == mode_of(source) && same_reg_p(rtx_op(rsrc, 0), src) &&
            code_of(rtx_op(rsrc, 1)) == CONST_INT && count_occurrences(insn_pattern(r), src, false) == 1 &&
            (same_reg_p(set_dest(rset), src) || death_note_of(r, src)) && !lookup_reg_note(r, REG_EQUIV, nullptr)) {
          int64_t c2 = int_value(rtx_op(rsrc, 1));
          int64_t delta = c2 - c;
          if (code != PLUS && (delta < 0 || delta >= int64_t(mode_bitsize(mode_of(source))))) break;
          validate_change(r, &rtx_op(rsrc, 1), constant_in_mode(delta, mode_of(rsrc)), true);
          later_user = r;
        } else if (code == PLUS && backward &&
                   !(dst_info->calls_across == 0 && insn_single_set(p) && code_of(set_dest(insn_single_set(p))) == REG &&
                     hard_regno_p(reg_number(set_dest(insn_single_set(p))))) &&
                   marker_of(p) == 0 && only_flags_clobbers_p(insn_pattern(insn), set)) {
          minus = true;
        } else {
          break;
        }
      }
      validate_change(insn, ops.location[m], src, true);
      replace_rtx_in_change_group(dst, src_subreg, p);
      if (minus) {
        // A copy of insn's rewritten pattern after p, with -c: it is
        // validated with the group and unlinked when the group fails.
        minus_insn = emit_insn_after(copy_insn(insn_pattern(insn)), p);
        rtx mset = insn_single_set(minus_insn);
        if (!mset || code_of(set_src(mset)) != PLUS || code_of(rtx_op(set_src(mset), 1)) != CONST_INT) {
          remove_insn(minus_insn);
          minus_insn = nullptr;
          break;
        }
        validate_change(minus_insn, &rtx_op(set_src(mset), 1), constant_in_mode(-c, mode_of(source)), true);
      }
      success = apply_pending_changes();
      if (!success && minus_insn) {
        remove_insn(minus_insn);
        minus_insn = nullptr;
      }
      break;
    }
    if (reg_overlap_mentioned_p(dst, insn_pattern(p)) || reg_overlap_mentioned_p(dst, insn_reg_notes(p))) break;
    if (reg_overlap_mentioned_p(src, insn_pattern(p))) {
      // src died in insn (or at q): nothing after may read it.
      if (src_note || code_of(p) != INSN) break;
      q = p;
      src_note = lookup_regno_note(p, REG_DEAD, reg_number(src));
      if (src_note && !same_reg_p(note_datum(src_note), src)) break;
    }
    if (code_of(p) == CALL_INSN) {
      if (src_info->calls_across == 0) break;
      calls++;
      if (src_note) s_calls++;
    }
  }
  if (!success) {
    cancel_pending_changes(0);
    return 0;
  }
  // insn now sets src, and p reads src where it read dst: src lives from
  // insn to p, and dst's value there is gone.
  remove_note(p, dst_note);
  dst_info->death_count--;
  drop_value_notes_mentioning(p, dst);
  drop_value_notes_mentioning(insn, src);
  drop_value_notes_mentioning(insn, dst);
  if (minus_insn) {
    // insn still adds c; src = src - c follows p.
    copy_unused_hard_notes(insn, minus_insn);
    place_in_chain(minus_insn);
    note_new_setter(minus_insn, src);
    src_info->set_count++;
    if (src_info->live_insns >= 0) src_info->live_insns++;
  }
  if (later_user) drop_value_notes_mentioning(later_user, src);
  if (q) {
    // insn moves to just before p, its value notes dropped.
    for (rtx *link = &insn_reg_notes(insn); *link;) {
      if (note_kind(*link) == REG_EQUAL) *link = note_next(*link);
      else link = &note_next(*link);
    }
    reorder_insns(insn, insn, insn_prev(p));
    place_in_chain(insn);
  }
  note_new_setter(insn, src);
  if (!q && code == PLUS) fold_constant_setter(insn, src, src_info);
  if (src_note) move_note(src_note, q ? q : insn, p);
  src_info->set_count++;
  dst_info->set_count--;
  dst_info->calls_across = dst_info->calls_across > calls ? dst_info->calls_across - calls : 0;
  src_info->calls_across += s_calls;
  if (src_info->live_insns >= 0) src_info->live_insns += s_length;
  shorten_live_length(dst_info, length);
  if (dump) fprintf(dump, "Fixed operand %d of insn %d matching operand %d.\n", op, insn_uid(insn), m);
  return 1;
}

// ---------------------------------------------------------------------
// Copies.

// Whether pattern holds register regno anywhere, as a set destination
// too.
bool pattern_holds_regno_p(rtx pattern, int regno) {
  bool found = false;
  auto look = [&](rtx reg) { found |= reg_number(reg) == regno; };
  walk_regs(pattern, look);
  return found;
}

// Queues the replacement of from by to in every insn from `first` to
// `last` that holds it (a destination included); false (all queued
// changes cancelled) when some occurrence could not be replaced.
bool queue_replacement_between(rtx first, rtx last, rtx from, rtx to) {
  for (rtx x = first; x; x = insn_next(x)) {
    if (insn_p(x) && pattern_holds_regno_p(insn_pattern(x), reg_number(from))) {
      replace_rtx_in_change_group(from, to, x);
      if (pattern_holds_regno_p(insn_pattern(x), reg_number(from))) {
        cancel_pending_changes(0);
        return false;
      }
    }
    if (call_usage_mentions_p(x, from)) {
      rename_in_call_usage(&call_usage(x), reg_number(from), to, x);
      if (call_usage_mentions_p(x, from)) {
        cancel_pending_changes(0);
        return false;
      }
    }
    if (x == last) break;
  }
  return true;
}

// For the copy insn `dest = src` where src lives on: when src dies later
// in the block at p with nothing between setting either register, the
// reads of src after the copy up to p read dest instead, so src dies at
// the copy and dest lives to p.  Whether that was done.
int shorten_copy_source_life(rtx insn, rtx dest, rtx src) {
  if (!pseudo_reg_p(dest) || !pseudo_reg_p(src) || reg_number(dest) == reg_number(src)) return 0;
  if (mode_of(dest) != mode_of(src) || equivalenced_p(dest) || equivalenced_p(src)) return 0;
  reg_info_record *src_info = info_of(src), *dest_info = info_of(dest);
  if (!src_info || !dest_info) return 0;
  // dest's death before p: its note and insn, and what lies after it.
  rtx unused_note = lookup_regno_note(insn, REG_UNUSED, reg_number(dest));
  if (unused_note && !same_reg_p(note_datum(unused_note), dest)) return 0;
  bool dest_dead = unused_note != nullptr;
  rtx dest_note = nullptr, dest_note_insn = nullptr;
  int length = 0, calls = 0, after_length = 0, after_calls = 0;
  rtx p, src_note = nullptr;
  int steps = 0;
  for (p = insn_next(insn); p; p = insn_next(p)) {
    if (++steps > scan_limit) return 0;
    if (may_end_block_p(p)) return 0;
    if (!insn_p(p)) continue;
    if (code_of(p) == INSN) {
      length++;
      if (dest_dead) after_length++;
    }
    if (insn_sets_reg_p(src, p) || insn_sets_reg_p(dest, p)) return 0;
    if (code_of(insn_pattern(p)) == USE && reg_overlap_mentioned_p(src, rtx_op(insn_pattern(p), 0))) return 0;
    src_note = lookup_regno_note(p, REG_DEAD, reg_number(src));
    if (src_note) {
      if (!same_reg_p(note_datum(src_note), src)) return 0;
      break;
    }
    if (rtx note = lookup_regno_note(p, REG_DEAD, reg_number(dest))) {
      if (!same_reg_p(note_datum(note), dest) || dest_dead) return 0;
      dest_note = note;
      dest_note_insn = p;
      dest_dead = true;
    }
    if (code_of(p) == CALL_INSN) {
      calls++;
      if (dest_dead) after_calls++;
    }
  }
  if (!p) return 0;
  rtx death_at_p = lookup_regno_note(p, REG_DEAD, reg_number(dest));
  if (death_at_p && (!same_reg_p(note_datum(death_at_p), dest) || dest_note || unused_note)) return 0;
  if (!queue_replacement_between(insn_next(insn), p, src, dest) || !apply_pending_changes()) return 0;
  drop_value_notes_between(insn_next(insn), p, src);
  // src now dies at the copy.
  move_note(src_note, p, insn);
  shorten_live_length(src_info, length);
  src_info->calls_across = src_info->calls_across > calls ? src_info->calls_across - calls : 0;
  // dest now lives to p.
  if (dest_note) {
    move_note(dest_note, dest_note_insn, p);
  } else if (unused_note && !death_at_p) {
    remove_note(insn, unused_note);
    add_note(p, REG_DEAD, dest);
  }
  if (dest_note || unused_note) {
    if (dest_info->live_insns >= 0) dest_info->live_insns += after_length;
    dest_info->calls_across += after_calls;
  }
  return 1;
}

// For the copy insn `dest = src` where src dies: when a later insn of the
// block copies dest back into src and dest dies there, with nothing
// between setting src, dest is renamed to src from the copy to that
// insn; both copies become moves of src to itself.
void drop_copy_back(rtx insn, rtx dest, rtx src) {
  if (!pseudo_reg_p(dest) || !pseudo_reg_p(src) || reg_number(dest) == reg_number(src)) return;
  if (mode_of(dest) != mode_of(src) || equivalenced_p(dest) || equivalenced_p(src) || unchanging_flag(src)) return;
  reg_info_record *src_info = info_of(src), *dest_info = info_of(dest);
  if (!src_info || !dest_info) return;
  rtx src_note = death_note_of(insn, src);
  if (!src_note) return;
  int length = 0, calls = 0;
  int steps = 0;
  for (rtx p = insn_next(insn); p; p = insn_next(p)) {
    if (++steps > scan_limit) return;
    if (may_end_block_p(p)) return;
    if (!insn_p(p)) continue;
    if (code_of(p) == INSN) length++;
    rtx pset = code_of(p) == INSN ? insn_single_set(p) : nullptr;
    rtx dest_note = lookup_regno_note(p, REG_DEAD, reg_number(dest));
    if (pset && insn_pattern(p) == pset && dest_note && same_reg_p(note_datum(dest_note), dest) &&
        same_reg_p(set_dest(pset), src) && same_reg_p(set_src(pset), dest)) {
      // Every other note of the range naming dest would go stale.
      remove_note(p, dest_note);
      bool stale = false;
      for (rtx x = insn; x && !stale; x = insn_next(x)) {
        if (insn_p(x) && x != insn && insn_reg_notes(x) && reg_overlap_mentioned_p(dest, insn_reg_notes(x)))
          stale = true;
        if (x == p) break;
      }
      if (stale || !queue_replacement_between(insn, p, dest, src) || !apply_pending_changes()) {
        note_next(dest_note) = insn_reg_notes(p);
        insn_reg_notes(p) = dest_note;
        return;
      }
      drop_value_notes_mentioning(insn, dest);
      remove_note(insn, src_note);
      src_info->death_count--;
      dest_info->death_count--;
      int sets = 0;
      for (rtx x = insn; x; x = insn_next(x)) {
        rtx xset = insn_p(x) ? insn_single_set(x) : nullptr;
        if (xset && same_reg_p(set_dest(xset), src)) note_new_setter(x, src);
        if (insn_p(x) && x != p && insn_sets_reg_p(src, x)) sets++;
        if (x == p) break;
      }
      src_info->set_count += sets;
      dest_info->set_count = dest_info->set_count > sets ? dest_info->set_count - sets : 0;
      src_info->calls_across += calls;
      dest_info->calls_across = dest_info->calls_across > calls ? dest_info->calls_across - calls : 0;
      if (src_info->live_insns >= 0) src_info->live_insns += length;
      shorten_live_length(dest_info, length);
      return;
    }
    if (dest_note) return;
    if (insn_sets_reg_p(src, p) || reg_overlap_mentioned_p(src, insn_pattern(p))) return;
    if (code_of(p) == CALL_INSN) {
      if (src_info->calls_across == 0) return;
      calls++;
    }
  }
}

// ---------------------------------------------------------------------
// The final backward pass.

// insn is `dst = src + k` with src a hard register that lives on: when an
// earlier insn of the block set dst = src + c and neither register has
// changed since, insn becomes dst = dst + (k - c).  Whether it did.
int rewrite_add_of_hard_source(rtx insn, rtx dst, rtx src, int64_t k, FILE *dump) {
  if (lookup_regno_note(insn, REG_DEAD, reg_number(src))) return 0;
  reg_info_record *dst_info = info_of(dst);
  if (!dst_info || equivalenced_p(dst) || !small_int_mode_p(mode_of(dst))) return 0;
  rtx death_note = nullptr, death_insn = nullptr;
  int length = 0, calls = 0, all_length = 0, all_calls = 0;
  int steps = 0;
  for (rtx p = insn_prev(insn); p; p = insn_prev(p)) {
    if (++steps > scan_limit) return 0;
    if (may_end_block_p(p)) return 0;
    if (!insn_p(p)) continue;
    rtx pset = code_of(p) == INSN ? insn_single_set(p) : nullptr;
    if (pset && same_reg_p(set_dest(pset), dst) && code_of(set_src(pset)) == PLUS &&
        same_reg_p(rtx_op(set_src(pset), 0), src) && code_of(rtx_op(set_src(pset), 1)) == CONST_INT) {
      int64_t c = int_value(rtx_op(set_src(pset), 1));
      // dst's value from p was dead before insn: its death between, or
      // its REG_UNUSED note on p, goes.
      rtx unused_note = death_note ? nullptr : lookup_regno_note(p, REG_UNUSED, reg_number(dst));
      if (!death_note && !(unused_note && same_reg_p(note_datum(unused_note), dst))) return 0;
      rtx add = make_add3_insn(dst, dst, constant_in_mode(k - c, mode_of(dst)));
      if (!add) return 0;
      if (touches_flags_p(add) && !touches_flags_p(insn_pattern(insn)) &&
          (marker_of(insn) != 0 || marker_of(insn_prev(insn)) != 0))
        return 0;
      if (!validate_change(insn, &insn_pattern(insn), add, false)) return 0;
      if (death_note) {
        remove_note(death_insn, death_note);
        dst_info->death_count--;
        if (dst_info->live_insns >= 0) dst_info->live_insns += length;
        dst_info->calls_across += calls;
      } else {
        remove_note(p, unused_note);
        if (dst_info->live_insns >= 0) dst_info->live_insns += all_length;
        dst_info->calls_across += all_calls;
      }
      if (dump) fprintf(dump, "Fixed operand of insn %d.\n", insn_uid(insn));
      return 1;
    }
    if (insn_sets_reg_p(dst, p)) return 0;
    // A register changed by an auto-increment, a push say, is not seen as
    // set: any side effect near src stops the scan.
    if (insn_sets_reg_p(src, p) || (reg_overlap_mentioned_p(src, insn_pattern(p)) && rtx_has_side_effects_p(insn_pattern(p))))
      return 0;
    if (code_of(p) == CALL_INSN) {
      reg_info_record *src_info = info_of(src);
      if (!src_info || src_info->calls_across == 0 || hard_reg_is_call_used[reg_number(src)]) return 0;
      if (call_usage_clobbers_p(p, dst)) return 0;
    }
    if (code_of(p) == INSN) all_length++;
    if (code_of(p) == CALL_INSN) all_calls++;
    if (rtx note = lookup_regno_note(p, REG_DEAD, reg_number(dst))) {
      if (death_note || !same_reg_p(note_datum(note), dst)) return 0;
      death_note = note;
      death_insn = p;
    } else if (!death_note) {
      if (code_of(p) == INSN) length++;
      if (code_of(p) == CALL_INSN) calls++;
    }
  }
  return 0;
}

// Puts `dest = src` just before insn and makes insn read dest for src,
// where src dies in insn: the copy reload would make, placed where it
// costs least.  Nothing is done when the copy needs a new register, the
// flags are live there, or insn is then not recognised.
void insert_source_copy(rtx insn, rtx src, rtx dest) {
  if (code_of(src) != REG || code_of(dest) != REG || unchanging_flag(dest)) return;
  reg_info_record *src_info = info_of(src), *dest_info = info_of(dest);
  if (!src_info || !dest_info || src_info->live_insns <= 0 || dest_info->live_insns <= 0) return;
  rtx set = insn_single_set(insn);
  if (!set || !same_reg_p(set_dest(set), dest) || mentioned_beside_dest(insn_pattern(insn), set, dest)) return;
  if (mode_of(src) != mode_of(dest) || equivalenced_p(dest) || lookup_reg_note(insn, REG_EQUIV, nullptr)) return;
  if (!current_emit_status) return;
  int regno_before = current_emit_status->next_regno;
  push_insn_sequence();
  emit_move_insn(dest, src);
  rtx first = chain_first_insn();
  pop_insn_sequence();
  if (current_emit_status->next_regno != regno_before) {
    current_emit_status->next_regno = regno_before;
    return;
  }
  if (!first || insn_next(first) || code_of(first) != INSN) return;
  rtx move_pattern = insn_pattern(first);
  if (touches_flags_p(move_pattern) && marker_of(insn_prev(insn)) != 0) return;
  if (!queue_replacement_between(insn, insn, src, dest) || !apply_pending_changes()) return;
  rtx move = emit_insn_before(move_pattern, insn);
  place_in_chain(move);
  note_new_setter(move, dest);
  bool src_dies = false;
  for (rtx *link = &insn_reg_notes(insn); *link;) {
    rtx note = *link;
    if (same_reg_p(note_datum(note), src) && (note_kind(note) == REG_DEAD || note_kind(note) == REG_UNUSED)) {
      *link = note_next(note);
      note_next(note) = insn_reg_notes(move);
      insn_reg_notes(move) = note;
      if (note_kind(note) == REG_DEAD) src_dies = true;
    } else if ((note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) &&
               reg_overlap_mentioned_p(src, note_datum(note))) {
      *link = note_next(note);
    } else {
      link = &note_next(note);
    }
  }
  dest_info->set_count++;
  dest_info->live_insns++;
  if (dest_info->first_insn_uid == insn_uid(insn)) dest_info->first_insn_uid = insn_uid(move);
  if (!src_dies) src_info->live_insns++;
  if (src_info->first_insn_uid == insn_uid(insn)) src_info->first_insn_uid = insn_uid(move);
  if (src_info->last_pattern_uid == insn_uid(insn)) src_info->last_pattern_uid = insn_uid(move);
  if (src_info->last_mention_uid == insn_uid(insn)) src_info->last_mention_uid = insn_uid(move);
}

// ---------------------------------------------------------------------
// Extended loads.

// Per pseudo, how many times the chain mentions it, counted at the
// pass's start.  A register's mode may only change in place when every
// mention is known; the forward pass adds mentions to a register only
// with a set (a tie), or after a copy into it, and neither can be the
// single load such a register needs.
std::vector<int> mention_count;

void count_mentions(rtx first) {
  mention_count.assign(size_t(regmove_register_count > 0 ? regmove_register_count : 0), 0);
  auto tally = [](rtx reg) {
    if (size_t(reg_number(reg)) < mention_count.size()) mention_count[size_t(reg_number(reg))]++;
  };
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_p(insn)) walk_insn_regs(insn, tally);
}

// Collects the locations in x holding reg itself; false when reg sits
// inside a SUBREG there.
bool collect_reg_locations(rtx *location, rtx reg, bool in_subreg, std::vector<rtx *> &found) {
  rtx x = *location;
  if (!x) return true;
  if (x == reg) {
    if (in_subreg) return false;
    found.push_back(location);
    return true;
  }
  rtx_code code = code_of(x);
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      if (!collect_reg_locations(&rtx_op(x, i), reg, code == SUBREG, found)) return false;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (!collect_reg_locations(&rtx_vec_elt(x, i, j), reg, false, found)) return false;
    }
  }
  return true;
}

// insn is `dest = extension of src_reg` where src_reg dies, and src_reg
// was loaded from memory earlier in the block: the load does the
// extension and src_reg takes the wide mode, its readers between reading
// its low part, so insn becomes a copy.  src_reg's rtx changes mode in
// place, which is sound only when that rtx is its one rtx and every
// mention of the register lies between the load and insn.
void widen_extended_load(rtx insn, rtx dest, rtx extension) {
  rtx reg = rtx_op(extension, 0);
  if (!pseudo_reg_p(reg) || !pseudo_reg_p(dest)) return;
  int regno = reg_number(reg);
  reg_info_record *info = info_of(reg);
  if (!info || info->set_count != 1 || info->death_count != 1 || !death_note_of(insn, reg)) return;
  if (regno_reg_rtx(regno) != reg || equivalenced_p(reg) || size_t(regno) >= mention_count.size()) return;
  machine_mode narrow = mode_of(reg), wide = mode_of(extension);
  rtx set = insn_single_set(insn);
  if (!set || insn_pattern(insn) != set || set_src(set) != extension || mode_of(dest) != wide) return;
  if (mode_class_of(wide) != MODE_INT || mode_class_of(narrow) != MODE_INT || mode_size(wide) <= mode_size(narrow))
    return;
  int mentions = 0;
  bool foreign = false;  // a mention by another rtx of the register
  auto tally = [&](rtx x) {
    if (reg_number(x) != regno) return;
    mentions++;
    if (x != reg) foreign = true;
  };
  walk_insn_regs(insn, tally);
  rtx p;
  int steps = 0;
  for (p = insn_prev(insn); p; p = insn_prev(p)) {
    if (++steps > scan_limit) return;
    if (may_end_block_p(p)) return;
    if (!insn_p(p)) continue;
    walk_insn_regs(p, tally);
    if (insn_sets_reg_p(reg, p)) break;
  }
  if (!p || foreign || mentions != mention_count[size_t(regno)]) return;
  rtx pset = insn_single_set(p);
  if (code_of(p) != INSN || !pset || insn_pattern(p) != pset || set_dest(pset) != reg) return;
  rtx mem = set_src(pset);
  if (code_of(mem) != MEM || volatile_flag(mem) || mode_of(mem) != narrow || lookup_reg_note(p, REG_EQUIV, nullptr))
    return;
  // The readers between: every location holding the register.
  std::vector<std::pair<rtx, rtx *>> uses;
  for (rtx x = insn_next(p); x && x != insn; x = insn_next(x)) {
    if (!insn_p(x)) continue;
    if (call_usage_mentions_p(x, reg)) return;
    std::vector<rtx *> found;
    if (!collect_reg_locations(&insn_pattern(x), reg, false, found)) return;
    for (rtx *location : found) uses.push_back({x, location});
  }
  put_mode(reg, wide);
  validate_change(p, &set_src(pset), gen_rtx_fmt_e(code_of(extension), wide, mem), true);
  int offset = subreg_lowpart_offset(narrow, wide);
  for (auto &use : uses) validate_change(use.first, use.second, gen_rtx_SUBREG(narrow, reg, offset), true);
  validate_change(insn, &set_src(set), reg, true);
  if (!apply_pending_changes()) {
    put_mode(reg, narrow);
    return;
  }
  // Value notes naming the register in its old mode would be stale.
  for (rtx x = p; x; x = insn_next(x)) {
    if (insn_p(x)) drop_value_notes_mentioning(x, reg);
    if (x == insn) break;
  }
  if (rtx note = lookup_reg_note(p, REG_EQUAL, nullptr)) remove_note(p, note);
}

// One tying pass over every insn with a single set.  The forward pass
// (with -fexpensive-optimizations) first widens extended loads and
// shortens the lives of copied registers, recording where each register
// was copied from; every pass (with -fregmove) then ties matching
// operands.
void tie_pass(rtx first, int pass, FILE *dump) {
  rtx next;
  for (rtx insn = pass == 0 ? first : regmove_last; insn; insn = next) {
    // A tie may move insn further on: go on from its old neighbour.
    next = pass == 0 ? insn_next(insn) : insn_prev(insn);
    if (code_of(insn) != INSN) continue;
    rtx set = insn_single_set(insn);
    if (!set) continue;
    if (flag_expensive_optimizations && pass == 0) {
      rtx source = set_src(set), dest = set_dest(set);
      if ((code_of(source) == SIGN_EXTEND || code_of(source) == ZERO_EXTEND) && code_of(rtx_op(source, 0)) == REG &&
          code_of(dest) == REG)
        widen_extended_load(insn, dest, source);
      set = insn_single_set(insn);
      if (!set) continue;
      source = set_src(set);
      dest = set_dest(set);
      if (code_of(source) == REG && code_of(dest) == REG &&
          (lookup_regno_note(insn, REG_DEAD, reg_number(source)) || shorten_copy_source_life(insn, dest, source)) &&
          pseudo_reg_p(dest)) {
        if (pseudo_reg_p(source)) drop_copy_back(insn, dest, source);
        set = insn_single_set(insn);
        size_t d = size_t(reg_number(dest)), s = size_t(reg_number(source));
        if (set && set_dest(set) != set_src(set) && d < source_regno_of.size() && source_regno_of[d] < 0)
          source_regno_of[d] = s < source_regno_of.size() && source_regno_of[s] >= 0 ? source_regno_of[s] : int(s);
      }
      if (!set) continue;
    }
    if (!flag_regmove) continue;
    operand_match_info info;
    saved_operands ops;
    if (!collect_operand_matches(insn, &info, &ops)) continue;
    for (int op = 0; op < ops.count; op++) {
      int m = info.with[op];
      if (m < 0) continue;
      rtx src = ops.operand[op], dst = ops.operand[m];
      if (code_of(src) != REG) continue;
      // An output that is a SUBREG at least as wide as its register is
      // tied through the same SUBREG of the input: its readers read that.
      machine_mode dst_mode = mode_of(dst);
      rtx src_subreg = src;
      if (code_of(dst) == SUBREG && code_of(subreg_inner(dst)) == REG &&
          mode_size(mode_of(dst)) >= mode_size(mode_of(subreg_inner(dst)))) {
        if (mode_of(subreg_inner(dst)) != mode_of(src))
          src_subreg = gen_rtx_SUBREG(mode_of(subreg_inner(dst)), src, subreg_byte(dst));
        dst = subreg_inner(dst);
      }
      if (!pseudo_reg_p(dst)) continue;
      if (hard_regno_p(reg_number(src))) {
        if ((info.commutative[op] < 0 || info.commutative[op] < op) && reg_number(dst) < int(source_regno_of.size()))
          source_regno_of[reg_number(dst)] = reg_number(src);
        continue;
      }
      reg_info_record *src_info = info_of(src);
      if (!src_info || src_info->live_insns < 0) continue;
      if (info.use[op] != 0 || info.use[m] != 1) continue;
      if (info.early_clobber[m] && count_occurrences(insn_pattern(insn), src, false) > 1) continue;
      if (ops.location[m] != &set_dest(set)) continue;
      if (operands_match_p(src, dst)) continue;
      int partner = info.commutative[op];
      if (partner >= 0 && operands_match_p(ops.operand[partner], dst) &&
          copy_source_rank(ops.operand[partner]) >= copy_source_rank(src))
        continue;
      if (!classes_may_share_register(pseudo_preferred_class(reg_number(src)),
                                      pseudo_preferred_class(reg_number(dst))))
        continue;
      if (mode_of(src) != dst_mode) continue;
      if (tie_matching_operands(insn, set, src, src_subreg, dst, pass, op, m, ops, dump)) break;
    }
  }
}

// The final backward pass over one insn: where an input src dies in insn
// and was set by an earlier insn p of the block, with nothing between
// mentioning src or the output dst, p sets dst instead and insn reads dst.
// An addition of a hard register is rewritten from an earlier one into
// the same output; where no operand could be tied, the copy of an input
// that could not be renamed is put just before insn.
void fix_insn_from_setter(rtx insn, FILE *dump) {
  operand_match_info info;
  saved_operands ops;
  if (!collect_operand_matches(insn, &info, &ops)) return;
  rtx copy_src = nullptr, copy_dst = nullptr;
  for (int op = 0; op < ops.count; op++) {
    int m = info.with[op];
    if (m < 0) continue;
    rtx src = ops.operand[op], dst = ops.operand[m];
    if (code_of(src) != REG || !pseudo_reg_p(dst)) continue;
    reg_info_record *dst_info = info_of(dst), *src_info = info_of(src);
    if (!dst_info || !src_info || dst_info->live_insns < 0 || unchanging_flag(dst)) continue;
    if (operands_match_p(src, dst)) continue;
    int partner = info.commutative[op];
    if (partner >= 0 && operands_match_p(ops.operand[partner], dst)) continue;
    rtx set = insn_single_set(insn);
    if (!set || insn_sets_reg_p(src, insn)) continue;
    if (info.use[op] != 0 || info.use[m] != 1) continue;
    if (info.early_clobber[m] && count_occurrences(insn_pattern(insn), src, false) > 1) continue;
    if (ops.location[m] != &set_dest(set)) continue;
    if (hard_regno_p(reg_number(src))) {
      rtx source = set_src(set);
      if (code_of(source) == PLUS && rtx_op(source, 0) == src && code_of(rtx_op(source, 1)) == CONST_INT &&
          rewrite_add_of_hard_source(insn, dst, src, int_value(rtx_op(source, 1)), dump))
        return;
      continue;
    }
    rtx src_note = lookup_regno_note(insn, REG_DEAD, reg_number(src));
    if (!src_note) continue;
    if (!classes_may_share_register(pseudo_preferred_class(reg_number(src)), pseudo_preferred_class(reg_number(dst))) ||
        mentioned_beside_dest(insn_pattern(insn), set, dst) || reg_has_constant_setter(src, insn, regmove_first)) {
      if (!copy_src) {
        copy_src = src;
        copy_dst = dst;
      }
      continue;
    }
    if (mode_of(src) != mode_of(dst) || equivalenced_p(dst)) continue;
    if (dump) fprintf(dump, "Could fix operand %d of insn %d matching operand %d.\n", op, insn_uid(insn), m);
    int length = 0, calls = 0;
    bool success = false;
    rtx p;
    int steps = 0;
    for (p = insn_prev(insn); p; p = insn_prev(p)) {
      if (++steps > scan_limit) break;
      if (may_end_block_p(p)) break;
      if (!insn_p(p)) continue;
      if (code_of(p) == INSN) length++;
      rtx pset = insn_single_set(p);
      if (pset && code_of(set_dest(pset)) == REG && reg_number(set_dest(pset)) == reg_number(src)) {
        if (code_of(p) != INSN || mode_of(set_dest(pset)) != mode_of(src) || lookup_reg_note(p, REG_EQUIV, nullptr) ||
            insn_sets_reg_p(dst, p))
          break;
        if (replace_rtx_validated(src, dst, insn)) {
          if (validate_change(p, &set_dest(pset), dst, false)) {
            note_new_setter(p, dst);
            success = true;
          } else {
            replace_rtx_validated(dst, src, insn);
            validate_change(insn, ops.location[m], dst, false);
          }
        }
        break;
      }
      if (reg_overlap_mentioned_p(src, insn_pattern(p)) || reg_overlap_mentioned_p(dst, insn_pattern(p))) break;
      if (code_of(p) == CALL_INSN) {
        if (dst_info->calls_across == 0) break;
        calls++;
      }
    }
    if (!success) continue;
    // p now sets dst, and insn reads dst where it read src: dst lives
    // from p to insn; src, if p still reads it, dies at p.
    remove_note(insn, src_note);
    if (reg_overlap_mentioned_p(src, insn_pattern(p))) {
      note_next(src_note) = insn_reg_notes(p);
      insn_reg_notes(p) = src_note;
    } else {
      src_info->death_count--;
    }
    if (rtx dst_note = lookup_regno_note(p, REG_DEAD, reg_number(dst))) {
      remove_note(p, dst_note);
      dst_info->death_count--;
    }
    drop_value_notes_mentioning(p, dst);
    drop_value_notes_mentioning(insn, src);
    dst_info->set_count++;
    src_info->set_count--;
    src_info->calls_across = src_info->calls_across > calls ? src_info->calls_across - calls : 0;
    dst_info->calls_across += calls;
    dst_info->live_insns += length;
    shorten_live_length(src_info, length);
    if (dump) fprintf(dump, "Fixed operand %d of insn %d matching operand %d.\n", op, insn_uid(insn), m);
    return;
  }
  // No operand could be tied: the copy reload would need goes where it
  // costs least.
  if (copy_src) insert_source_copy(insn, copy_src, copy_dst);
}

}  // namespace

// The pass: the tying passes (forwards, then twice backwards), then the
// final backward pass; with -fexpensive-optimizations alone only the
// forward pass runs, and under non-call exceptions nothing does.  Before
// the passes every insn gets its flags marker; afterwards a block whose
// end is followed by insns the pass made is extended over them.
void reg_move_pass(rtx first, int register_count, FILE *dump) {
  if (flag_non_call_exceptions) return;
  // Insns with a uid at or above this one are made by the pass.
  int old_uid_limit = 0;
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_uid(insn) >= old_uid_limit) old_uid_limit = insn_uid(insn) + 1;
  mark_flags_zones(first, old_uid_limit);
  regmove_register_count = register_count;
  regmove_first = regmove_last = first;
  index_setters(first, register_count);
  count_mentions(first);
  while (regmove_last && insn_next(regmove_last)) regmove_last = insn_next(regmove_last);
  source_regno_of.assign(size_t(register_count > 0 ? register_count : 0), -1);
  has_equivalence.assign(source_regno_of.size(), false);
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!insn_p(insn) || !lookup_reg_note(insn, REG_EQUIV, nullptr)) continue;
    rtx set = insn_single_set(insn);
    if (!set) continue;
    // A store of a register into its stack slot makes the register stand
    // for that slot.
    for (rtx reg : {set_dest(set), set_src(set)})
      if (code_of(reg) == REG && reg_number(reg) < register_count) has_equivalence[size_t(reg_number(reg))] = true;
  }
  for (int pass = 0; pass <= 2; pass++) {
    if (!flag_regmove && pass >= flag_expensive_optimizations) break;
    if (dump) fprintf(dump, "Starting %s pass...\n", pass ? "backward" : "forward");
    // The chain may have grown at its end.
    while (regmove_last && insn_next(regmove_last)) regmove_last = insn_next(regmove_last);
    tie_pass(first, pass, dump);
  }
  if (flag_regmove) {
    if (dump) fprintf(dump, "Starting backward pass...\n");
    while (regmove_last && insn_next(regmove_last)) regmove_last = insn_next(regmove_last);
    rtx prev;
    for (rtx insn = regmove_last; insn; insn = prev) {
      prev = insn_prev(insn);
      if (code_of(insn) == INSN) fix_insn_from_setter(insn, dump);
    }
  }
  // Insns made after a block's end belong to that block.
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *block = basic_block_at(i);
    if (!block || !block->end) continue;
    rtx next_head = i + 1 < basic_block_count && basic_block_at(i + 1) ? basic_block_at(i + 1)->head : nullptr;
    for (rtx x = insn_next(block->end); x && x != next_head && insn_uid(x) >= old_uid_limit; x = insn_next(x))
      if (insn_p(x)) block->end = x;
  }
  // The tables go with their storage (an assignment of {} would keep it),
  // so that they are not held through allocation and reload.
  std::vector<int>().swap(source_regno_of);
  std::vector<bool>().swap(has_equivalence);
  std::vector<int>().swap(position_of_uid);
  std::vector<std::vector<rtx>>().swap(setter_index);
  std::vector<unsigned char>().swap(flags_marker);
  std::vector<int>().swap(mention_count);
}
