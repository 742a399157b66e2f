// Register-move optimisation and the merging of stack-pointer adjustments.
//
// reg_move_pass runs before register allocation.  Two-address insns want
// an input operand in the same register as their output (a matching
// constraint); where they differ, reload would add a copy.  The pass
// renames registers within one block so that such operands agree:
//  - forwards (the tying passes): insn `dst = src op ...` where src dies
//    and dst is used only once more, at p, becomes `src = src op ...` and
//    p uses src;
//  - backwards (the final pass): insn `dst = src op ...` where src dies and
//    was set by an earlier insn with nothing between mentioning either
//    register: that setter sets dst instead and the insn uses dst.
// Each rewrite is validated as one change group and the register records
// (sets, deaths, live length, calls crossed) follow it.  A rewrite never
// lets a register newly live across a call unless it already crosses
// calls, and never inserts an insn, so the flags register is never
// disturbed.
//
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

#include "core/flags.h"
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
// is then not recognised.
bool rewrite_stack_adjustment(rtx insn, std::vector<stack_memref_record> &refs, int new_amount, int delta) {
  rtx set = effective_single_set(insn);
  validate_change(insn, &rtx_op(set_src(set), 1), int_rtx(new_amount), true);
  for (const stack_memref_record &ref : refs)
    validate_change(ref.insn, ref.location,
                    replace_mem_address_unchecked(*ref.location, stack_address(ref.offset - delta)), true);
  if (!apply_pending_changes()) return false;
  for (stack_memref_record &ref : refs) ref.offset -= delta;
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
          if (rewrite_stack_adjustment(last, refs, amount + c, c)) {
            turn_into_deleted_note(insn);
            amount += c;
            merged = true;
          }
        } else if (amount >= 0) {
          // A deallocation takes in the one before it (happens later).
          if (rewrite_stack_adjustment(insn, refs, amount + c, -amount)) {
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

// The position of every insn of the chain at the pass's start (the pass
// creates no insns and moves none), and for each register the insns whose
// single set stored it, in chain order; an insn whose set is changed to
// store another register is added to that register's list.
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

// Ties the output dst of insn (operand m) to its input src (operand op)
// where src dies in insn and dst's value is used only by one later insn p
// of the block: insn then sets src and p reads src.  Nothing between may
// mention dst or set src; a call between needs src to cross calls already.
// Every change is one validated group; on success the notes and register
// records follow.
int tie_matching_operands(rtx insn, rtx set, rtx src, rtx dst, int op, int m, const saved_operands &ops, FILE *dump) {
  if (unchanging_flag(src)) return 0;
  rtx src_note = lookup_regno_note(insn, REG_DEAD, reg_number(src));
  if (!src_note || code_of(note_datum(src_note)) != REG || mode_of(note_datum(src_note)) != mode_of(src)) return 0;
  if (mentioned_beside_dest(insn_pattern(insn), set, dst) || insn_sets_reg_p(src, insn) ||
      lookup_reg_note(insn, REG_EQUIV, nullptr) || equivalenced_p(src))
    return 0;
  reg_info_record *src_info = info_of(src), *dst_info = info_of(dst);
  if (!src_info || !dst_info) return 0;
  if (dump) fprintf(dump, "Could fix operand %d of insn %d matching operand %d.\n", op, insn_uid(insn), m);
  if (reg_has_constant_setter(src, insn, regmove_first)) return 0;
  int length = 0, calls = 0;
  rtx p = nullptr, dst_note = nullptr;
  bool success = false;
  for (p = insn_next(insn); p; p = insn_next(p)) {
    if (code_of(p) == CALL_INSN) rename_in_call_usage(&call_usage(p), reg_number(dst), src, p);
    if (may_end_block_p(p)) break;
    if (!insn_p(p)) continue;
    length++;
    if (insn_sets_reg_p(src, p) || insn_sets_reg_p(dst, p)) break;
    if (code_of(insn_pattern(p)) == USE && reg_overlap_mentioned_p(src, rtx_op(insn_pattern(p), 0))) break;
    // src died in insn: nothing up to p may read it.
    if (reg_overlap_mentioned_p(src, insn_pattern(p))) break;
    dst_note = lookup_regno_note(p, REG_DEAD, reg_number(dst));
    if (dst_note && mode_of(note_datum(dst_note)) == mode_of(dst)) {
      validate_change(insn, ops.location[m], src, true);
      replace_rtx_in_change_group(dst, src, p);
      success = apply_pending_changes();
      break;
    }
    if (reg_overlap_mentioned_p(dst, insn_pattern(p)) || reg_overlap_mentioned_p(dst, insn_reg_notes(p))) break;
    if (code_of(p) == CALL_INSN) {
      if (src_info->calls_across == 0) break;
      calls++;
    }
  }
  if (!success) {
    cancel_pending_changes(0);
    return 0;
  }
  note_new_setter(insn, src);
  // insn now sets src, and p reads src where it read dst: src lives from
  // insn to p, and dst's value there is gone.
  remove_note(p, dst_note);
  dst_info->death_count--;
  drop_value_notes_mentioning(p, dst);
  drop_value_notes_mentioning(insn, src);
  move_note(src_note, insn, p);
  src_info->set_count++;
  dst_info->set_count--;
  dst_info->calls_across = dst_info->calls_across > calls ? dst_info->calls_across - calls : 0;
  src_info->calls_across += calls;
  if (src_info->live_insns >= 0) src_info->live_insns += length;
  shorten_live_length(dst_info, length);
  if (dump) fprintf(dump, "Fixed operand %d of insn %d matching operand %d.\n", op, insn_uid(insn), m);
  return 1;
}

// One tying pass over every insn with a single set.
void tie_pass(rtx first, int pass, FILE *dump) {
  rtx insn = pass == 0 ? first : regmove_last;
  for (; insn; insn = pass == 0 ? insn_next(insn) : insn_prev(insn)) {
    if (code_of(insn) != INSN) continue;
    rtx set = insn_single_set(insn);
    if (!set || !flag_regmove) continue;
    operand_match_info info;
    saved_operands ops;
    if (!collect_operand_matches(insn, &info, &ops)) continue;
    for (int op = 0; op < ops.count; op++) {
      int m = info.with[op];
      if (m < 0) continue;
      rtx src = ops.operand[op], dst = ops.operand[m];
      if (code_of(src) != REG || !pseudo_reg_p(dst)) continue;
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
      if (mode_of(src) != mode_of(dst)) continue;
      if (tie_matching_operands(insn, set, src, dst, op, m, ops, dump)) break;
    }
  }
}

// The final backward pass over one insn: where an input src dies in insn
// and was set by an earlier insn p of the block, with nothing between
// mentioning src or the output dst, p sets dst instead and insn reads dst.
void fix_insn_from_setter(rtx insn, FILE *dump) {
  operand_match_info info;
  saved_operands ops;
  if (!collect_operand_matches(insn, &info, &ops)) return;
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
    if (hard_regno_p(reg_number(src))) continue;
    rtx src_note = lookup_regno_note(insn, REG_DEAD, reg_number(src));
    if (!src_note) continue;
    if (!classes_may_share_register(pseudo_preferred_class(reg_number(src)), pseudo_preferred_class(reg_number(dst))) ||
        mentioned_beside_dest(insn_pattern(insn), set, dst) || reg_has_constant_setter(src, insn, regmove_first))
      continue;
    if (mode_of(src) != mode_of(dst) || equivalenced_p(dst)) continue;
    if (dump) fprintf(dump, "Could fix operand %d of insn %d matching operand %d.\n", op, insn_uid(insn), m);
    int length = 0, calls = 0;
    bool success = false;
    rtx p;
    for (p = insn_prev(insn); p; p = insn_prev(p)) {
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
}

}  // namespace

// The pass: the tying passes (forwards, then twice backwards), then the
// final backward pass; with -fexpensive-optimizations alone only the
// forward pass runs, and under non-call exceptions nothing does.
void reg_move_pass(rtx first, int register_count, FILE *dump) {
  if (flag_non_call_exceptions) return;
  regmove_register_count = register_count;
  regmove_first = regmove_last = first;
  index_setters(first, register_count);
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
    tie_pass(first, pass, dump);
  }
  if (flag_regmove) {
    if (dump) fprintf(dump, "Starting backward pass...\n");
    for (rtx insn = regmove_last; insn; insn = insn_prev(insn))
      if (code_of(insn) == INSN) fix_insn_from_setter(insn, dump);
  }
  source_regno_of.clear();
  source_regno_of.shrink_to_fit();
  has_equivalence.clear();
  has_equivalence.shrink_to_fit();
  position_of_uid = {};
  setter_index = {};
}
