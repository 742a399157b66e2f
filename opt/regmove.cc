// Register-move optimisation (not built yet: nothing changes) and the
// merging of stack-pointer adjustments.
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

#include <vector>

#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"

void reg_move_pass(rtx, int, FILE *) {}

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
