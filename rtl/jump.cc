// Jumps and labels: comparison codes, the kinds of jump insns, label use
// counts and jump targets, redirection and inversion, equality after
// register allocation, deletion of insns and the jump pass's clean-ups.
#include "rtl/jump.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/varray.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/predict.h"
#include "rtl/recog.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"

namespace {

// Answers questions about comparison codes and jump insns, and changes jumps, labels and the insns
// around them. Label use counts are the shared state: rebuild_label_uses computes them afresh
// through mark_jump_label, while redirection, deletion and loop duplication adjust them as they
// go, so that a label whose count falls to 0 can be deleted. Edits to a jump are queued with
// validate_change and accepted or refused as a group by apply_pending_changes. Deletion has two
// layers: delete_insn removes one insn and lowers the counts, and delete_insn_and_related follows
// up what that leaves unused.
[[noreturn]] void jump_abort(int line, const char *function) { report_internal_abort("jump.c", line, function); }

// A label that must survive even without uses.
bool label_preserved_p(rtx label) { return in_struct_flag(label); }
// A label_ref to a label of another function.
bool nonlocal_label_ref_p(rtx ref) { return volatile_flag(ref); }

bool note_kind_p(rtx insn, int kind) { return code_of(insn) == NOTE && note_line(insn) == kind; }

// The codes whose format holds an expression or a vector slot.  The walks
// below test a slot's code against these tables before calling themselves
// on it, to leave out the calls that would find nothing: a leaf other than
// a RETURN holds no return, and a leaf other than a label or symbol
// reference or a jump table (or any code mark_jump_label stops at) marks
// no label.  Both walks read the slots of a code from rtx_slot_masks, not
// from the format string.  A code of `only_walked` does nothing in mark_jump_label but walk its
// slots (a MEM also notes that what is below it is in memory, which
// matters only to a symbol), so a call on one of its expressions whose
// slots hold nothing the walk would enter does nothing at all.
struct code_walk_table {
  bool may_hold_return[NUM_RTX_CODE] = {};
  bool may_mark_label[NUM_RTX_CODE] = {};
  bool only_walked[NUM_RTX_CODE] = {};
  constexpr code_walk_table() {
    for (int c = 0; c < NUM_RTX_CODE; c++) {
      bool inner = (rtx_slot_masks.expression[c] | rtx_slot_masks.vector[c]) != 0;
      may_hold_return[c] = inner || c == RETURN;
      may_mark_label[c] = inner || c == SYMBOL_REF || c == LABEL_REF || c == ADDR_VEC || c == ADDR_DIFF_VEC;
    }
    // SUBREG, CLOBBER and CALL have expression slots and came out true above. They are cleared
    // because mark_jump_label returns at once on them, so this list has to agree with the first
    // cases of its switch.
    for (rtx_code c : {PC, CC0, REG, SUBREG, CONST_INT, CONST_DOUBLE, CLOBBER, CALL}) may_mark_label[c] = false;
    // Copied after the leaf codes were cleared, so that only_walked is a subset of may_mark_label;
    // the four codes with an action of their own are then taken out.
    for (int c = 0; c < NUM_RTX_CODE; c++) only_walked[c] = may_mark_label[c];
    for (rtx_code c : {SYMBOL_REF, LABEL_REF, ADDR_VEC, ADDR_DIFF_VEC}) only_walked[c] = false;
  }
};
constexpr code_walk_table code_walks;

// Whether mark_jump_label would do something with y (not null): the walk
// leaves out a call on an expression of leaves.
inline bool label_walk_worth(rtx y) {
  rtx_code c = code_of(y);
  if (!code_walks.may_mark_label[c]) return false;
  // Vector elements are not looked at here: a code with a vector slot is simply worth the call.
  // The answer may be true for nothing, but it must not be false where a label could be marked.
  if (!code_walks.only_walked[c] || rtx_slot_masks.vector[c]) return true;
  // Clearing the lowest set bit moves to the next expression slot: a mask of 0b101 visits slot 0,
  // then slot 2. A plus of a register and a CONST_INT ends in false, a plus of a SYMBOL_REF and a
  // CONST_INT in true.
  for (uint32_t slots = rtx_slot_masks.expression[c]; slots; slots &= slots - 1) {
    rtx z = rtx_op(y, __builtin_ctz(slots));
    if (z && code_walks.may_mark_label[code_of(z)]) return true;
  }
  return false;
}

// Accepts null, so the result of next_nonnote_insn can be passed in directly even at the end of
// the chain.
bool jump_table_p(rtx insn) {
  return insn && code_of(insn) == JUMP_INSN &&
         (code_of(insn_pattern(insn)) == ADDR_VEC || code_of(insn_pattern(insn)) == ADDR_DIFF_VEC);
}

// The label vector of a jump table pattern.
rtvec jump_table_labels(rtx pattern) { return rtx_vec(pattern, code_of(pattern) == ADDR_DIFF_VEC ? 1 : 0); }

rtx label_ref_to(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }

// The one SET of an insn: its pattern, or the useful SET of a parallel.
rtx single_set_of(rtx insn) {
  if (!insn_p(insn)) return nullptr;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == SET) return pattern;
  return pattern_single_set(insn, pattern);
}

// An arm of a conditional jump that leaves the straight line.
bool jump_arm_p(rtx x) { return code_of(x) == LABEL_REF || code_of(x) == RETURN; }

}  // namespace

// =====================================================================
// Comparison codes.

rtx_code reverse_condition(rtx_code code) {
  // Exact only when the operands cannot be unordered: with a NaN both LT and its answer GE are
  // false. The codes that combine an ordering with unorderedness, and LTGT, give UNKNOWN instead
  // of aborting, so callers have to expect that answer.
  switch (code) {
    case NE: return EQ;
    case EQ: return NE;
    case GE: return LT;
    case GT: return LE;
    case LE: return GT;
    case LT: return GE;
    case GEU: return LTU;
    case GTU: return LEU;
    case LEU: return GTU;
    case LTU: return GEU;
    case UNORDERED: return ORDERED;
    case ORDERED: return UNORDERED;
    case UNEQ:
    case UNGE:
    case UNGT:
    case UNLE:
    case UNLT:
    case LTGT:
      return UNKNOWN;
    default:
      jump_abort(824, "reverse_condition");
  }
}

// Gives the exact complement even with a NaN: GE fails on unordered operands, so its reverse UNLT
// has to hold on them. Applying it twice gives back the first code. The unsigned codes are not
// handled and abort.
rtx_code reverse_condition_maybe_unordered(rtx_code code) {
  switch (code) {
    case NE: return EQ;
    case EQ: return NE;
    case GE: return UNLT;
    case GT: return UNLE;
    case LE: return UNGT;
    case LT: return UNGE;
    case UNORDERED: return ORDERED;
    case ORDERED: return UNORDERED;
    case UNEQ: return LTGT;
    case UNGE: return LT;
    case UNGT: return LE;
    case UNLE: return GT;
    case UNLT: return GE;
    case LTGT: return UNEQ;
    default:
      jump_abort(872, "reverse_condition_maybe_unordered");
  }
}

// Gives the code that yields the same answer once the operands change places, which is not the
// reverse: a < b is b > a, so LT becomes GT here but GE in reverse_condition. Symmetric codes come
// back unchanged.
rtx_code swap_condition(rtx_code code) {
  switch (code) {
    case NE:
    case EQ:
    case UNORDERED:
    case ORDERED:
    case UNEQ:
    case LTGT:
      return code;
    case GE: return LE;
    case GT: return LT;
    case LE: return GE;
    case LT: return GT;
    case GEU: return LEU;
    case GTU: return LTU;
    case LEU: return GEU;
    case LTU: return GTU;
    case UNGE: return UNLE;
    case UNGT: return UNLT;
    case UNLE: return UNGE;
    case UNLT: return UNGT;
    default:
      jump_abort(919, "swap_condition");
  }
}

// Takes only equality and integer ordering codes. An unsigned code maps to itself, so the call can
// be repeated, while a code about unordered operands aborts.
rtx_code unsigned_condition(rtx_code code) {
  switch (code) {
    case NE:
    case EQ:
    case GEU:
    case GTU:
    case LEU:
    case LTU:
      return code;
    case GE: return GEU;
    case GT: return GTU;
    case LE: return LEU;
    case LT: return LTU;
    default:
      jump_abort(951, "unsigned_condition");
  }
}

rtx_code signed_condition(rtx_code code) {
  switch (code) {
    case NE:
    case EQ:
    case GE:
    case GT:
    case LE:
    case LT:
      return code;
    case GEU: return GE;
    case GTU: return GT;
    case LEU: return LE;
    case LTU: return LT;
    default:
      jump_abort(981, "signed_condition");
  }
}

// True when code1 holding for a pair of operands proves that code2 holds for the same pair. It
// works in one direction only: EQ implies GE, but GE implies nothing beyond itself and ORDERED.
// False means only that nothing is proved.
bool comparison_implies(rtx_code code1, rtx_code code2) {
  // Comes before the equality test, or UNKNOWN would count as implying itself.
  if (code1 == UNKNOWN || code2 == UNKNOWN) return false;
  if (code1 == code2) return true;
  auto among = [code2](std::initializer_list<rtx_code> codes) {
    for (rtx_code c : codes)
      if (c == code2) return true;
    return false;
  };
  switch (code1) {
    case EQ: return among({GE, LE, GEU, LEU, ORDERED});
    case GT: return among({GE, NE, ORDERED, LTGT});
    case LT: return among({LE, NE, ORDERED, LTGT});
    case GE:
    case LE: return code2 == ORDERED;
    case LTGT: return among({NE, ORDERED});
    case GTU: return among({GEU, NE});
    case LTU: return among({LEU, NE});
    case UNEQ: return among({UNGE, UNLE});
    case UNGT: return among({UNGE, NE});
    case UNLT: return among({UNLE, NE});
    case UNORDERED: return among({NE, UNEQ, UNGE, UNGT, UNLE, UNLT});
    default: return false;
  }
}

rtx_code comparison_code_reversed_parts(rtx_code code, rtx op0, rtx op1, rtx) {
  if (rtx_class(code) != '<') return UNKNOWN;
  // A constant first operand may have no mode, in which case the second one decides.
  machine_mode mode = mode_of(op0) != VOID ? mode_of(op0) : mode_of(op1);
  // Here the operand is a condition-code value, and its mode tells what kind of compare made it.
  // CCFP and CCFPU allow an unordered result, so LT becomes UNGE under them; under the other
  // condition-code modes it becomes GE.
  if (mode_class_of(mode) == MODE_CC)
    return mode == CCFP || mode == CCFPU ? reverse_condition_maybe_unordered(code) : reverse_condition(code);
  switch (code) {
    case EQ:
    case NE:
    case GEU:
    case GTU:
    case LEU:
    case LTU:
      return reverse_condition(code);
    case ORDERED:
    case UNORDERED:
    case UNEQ:
    case LTGT:
      return reverse_condition_maybe_unordered(code);
    case UNLT:
    case UNLE:
    case UNGT:
    case UNGE:
      return UNKNOWN;
    default:
      break;
  }
  // An ordering comparison reverses only where no NaN can take part.
  if (unsafe_math_flag || code_of(op0) == CONST_INT) return reverse_condition(code);
  // GT on integer operands gets past this line and becomes LE. On floating operands the answer is
  // UNKNOWN, since a NaN makes both GT and LE false. A first operand without a mode is refused
  // too, as it does not show what kind of value it is.
  if (mode_of(op0) == VOID || float_mode_p(mode)) return UNKNOWN;
  return reverse_condition(code);
}

// UNKNOWN is an ordinary answer, not an error: invert_exp_1 then exchanges the arms of the jump
// instead of changing its condition.
rtx_code comparison_code_reversed(rtx comparison, rtx insn) {
  if (rtx_class_of(comparison) != '<') return UNKNOWN;
  return comparison_code_reversed_parts(code_of(comparison), rtx_op(comparison, 0), rtx_op(comparison, 1), insn);
}

// =====================================================================
// Kinds of jumps.

rtx jump_pc_set(rtx insn) {
  // In a parallel only element 0 is examined, so a pc set anywhere else makes the answer null. The
  // predicates built on this function share that limit.
  if (code_of(insn) != JUMP_INSN) return nullptr;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == PARALLEL) {
    rtvec v = rtx_vec(pattern, 0);
    if (!v || rtvec_len(v) == 0) return nullptr;
    pattern = rtvec_elt(v, 0);
  }
  if (code_of(pattern) == SET && code_of(set_dest(pattern)) == PC) return pattern;
  return nullptr;
}

// Stricter than is_unconditional_jump: the pattern itself has to be the SET, so a label jump
// wrapped in a parallel is refused here and accepted there.
bool is_simple_jump(rtx insn) {
  if (code_of(insn) != JUMP_INSN) return false;
  rtx pattern = insn_pattern(insn);
  return code_of(pattern) == SET && code_of(set_dest(pattern)) == PC && code_of(set_src(pattern)) == LABEL_REF;
}

// Does not ask for a JUMP_INSN, only for an insn with the right pattern. Both unconditional and
// conditional jumps pass; a conditional one needs one arm that is pc and another that is a label
// or a return.
bool is_direct_jump_pattern(rtx insn) {
  if (!insn_p(insn)) return false;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != SET || code_of(set_dest(pattern)) != PC) return false;
  rtx src = set_src(pattern);
  if (code_of(src) == LABEL_REF) return true;
  if (code_of(src) != IF_THEN_ELSE) return false;
  return (code_of(rtx_op(src, 2)) == PC && jump_arm_p(rtx_op(src, 1))) ||
         (code_of(rtx_op(src, 1)) == PC && jump_arm_p(rtx_op(src, 2)));
}

// Covers the shapes of is_direct_jump_pattern when they sit in element 0 of a parallel. An
// unconditional label_ref source is accepted as well, so true does not prove that there is a
// condition.
bool is_conditional_jump_in_parallel(rtx insn) {
  if (!insn_p(insn)) return false;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != PARALLEL || !rtx_vec(pattern, 0) || rtx_vec_len(pattern, 0) == 0) return false;
  rtx set = rtx_vec_elt(pattern, 0, 0);
  if (code_of(set) != SET || code_of(set_dest(set)) != PC) return false;
  rtx src = set_src(set);
  if (code_of(src) == LABEL_REF) return true;
  if (code_of(src) != IF_THEN_ELSE) return false;
  return (rtx_op(src, 2) == pc_expr && jump_arm_p(rtx_op(src, 1))) ||
         (rtx_op(src, 1) == pc_expr && jump_arm_p(rtx_op(src, 2)));
}

bool is_unconditional_jump(rtx insn) {
  rtx set = jump_pc_set(insn);
  return set && code_of(set_src(set)) == LABEL_REF;
}

// One arm has to be pc, meaning fall through. An if_then_else that chooses between two labels is
// not a conditional jump by this test.
bool is_conditional_jump(rtx insn) {
  rtx set = jump_pc_set(insn);
  if (!set || code_of(set_src(set)) != IF_THEN_ELSE) return false;
  rtx src = set_src(set);
  return (code_of(rtx_op(src, 2)) == PC && jump_arm_p(rtx_op(src, 1))) ||
         (code_of(rtx_op(src, 1)) == PC && jump_arm_p(rtx_op(src, 2)));
}

// Returns the label_ref expression, not the label in it. The answer is null for a computed jump,
// for a conditional return, and for a choice between two labels, where no single target exists.
rtx jump_target_label_ref(rtx insn) {
  rtx set = jump_pc_set(insn);
  if (!set) return nullptr;
  rtx src = set_src(set);
  if (code_of(src) == LABEL_REF) return src;
  if (code_of(src) != IF_THEN_ELSE) return nullptr;
  if (rtx_op(src, 2) == pc_expr && code_of(rtx_op(src, 1)) == LABEL_REF) return rtx_op(src, 1);
  if (rtx_op(src, 1) == pc_expr && code_of(rtx_op(src, 2)) == LABEL_REF) return rtx_op(src, 2);
  return nullptr;
}

static bool contains_return_p(rtx x) {
  if (!x) return false;
  // A return is either a RETURN expression or a SET whose jump flag is on, so a search for the
  // code RETURN alone would miss the second form.
  if (code_of(x) == RETURN || (code_of(x) == SET && jump_flag(x))) return true;
  auto worth_walking = [](rtx y) { return y && code_walks.may_hold_return[code_of(y)]; };
  uint32_t vectors = rtx_slot_masks.vector[code_of(x)];
  // Expression and vector slots are walked in one pass from the highest down: 0b110 has 29 leading
  // zeros, so i is 2; that bit is cleared and slot 1 comes next.
  for (uint32_t slots = rtx_slot_masks.expression[code_of(x)] | vectors; slots;) {
    int i = 31 - __builtin_clz(slots);  // slots is not 0
    slots &= ~(uint32_t(1) << i);
    if (!((vectors >> i) & 1)) {
      if (worth_walking(rtx_op(x, i)) && contains_return_p(rtx_op(x, i))) return true;
    } else if (rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (worth_walking(rtx_vec_elt(x, i, j)) && contains_return_p(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

bool is_return_jump(rtx insn) { return code_of(insn) == JUMP_INSN && contains_return_p(insn_pattern(insn)); }

// (set (pc) (label_ref)) or (set (pc) (if_then_else (cmp A B) X Y)) with
// each of X and Y a label_ref or pc and A and B leaves other than a
// return: contains_return_p finds nothing in it, and no arm is a computed
// target.
bool label_jump_shape_p(rtx insn) {
  if (code_of(insn) != JUMP_INSN) return false;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != SET || jump_flag(pattern) || set_dest(pattern) != pc_expr) return false;
  rtx src = set_src(pattern);
  if (code_of(src) == LABEL_REF) return true;
  if (code_of(src) != IF_THEN_ELSE) return false;
  auto arm_p = [](rtx arm) { return arm == pc_expr || code_of(arm) == LABEL_REF; };
  if (!arm_p(rtx_op(src, 1)) || !arm_p(rtx_op(src, 2))) return false;
  rtx condition = rtx_op(src, 0);
  if (rtx_class_of(condition) != '<') return false;
  for (int i = 0; i < 2; i++) {
    rtx leaf = rtx_op(condition, i);
    // The table serves as a test for a leaf: a code with slots of its own, such as a MEM, is
    // refused, and so is a RETURN. Nothing below an operand then needs a walk.
    if (!leaf || code_walks.may_hold_return[code_of(leaf)]) return false;
  }
  return true;
}

// Asks for the insn's one SET instead of a pc set in element 0, and refuses a source with side
// effects. duplicate_exit_tests_of_loops relies on this, because the entry jump it checks gets
// deleted and nothing but the transfer of control may be lost with it.
bool jump_only_transfers_control(rtx insn) {
  if (code_of(insn) != JUMP_INSN) return false;
  rtx set = single_set_of(insn);
  return set && code_of(set_dest(set)) == PC && !rtx_has_side_effects_p(set_src(set));
}

// =====================================================================
// Label uses.

namespace {

// Counts a use of the label `ref` refers to, and makes it the jump's label
// or gives the insn a REG_LABEL note of it.
[[gnu::noinline]] void mark_label_reference(rtx ref, rtx insn) {
  rtx label = label_ref_label(ref);
  // Has to come before the abort below: delete_insn turns a label that must stay into a note of
  // this kind, and references to it can remain.
  if (note_kind_p(label, NOTE_INSN_DELETED_LABEL)) return;
  if (code_of(label) != CODE_LABEL) jump_abort(1451, "mark_jump_label");
  if (nonlocal_label_ref_p(ref)) return;
  // A deleted insn still gets its jump label or note but adds no use. With a null insn, as for the
  // entries of a jump table, the use is counted and nothing is recorded.
  if (!insn || !insn_deleted_p(insn)) label_uses(label)++;
  if (insn) {
    if (code_of(insn) == JUMP_INSN)
      jump_label(insn) = label;
    else if (!lookup_reg_note(insn, REG_LABEL, label))
      insn_reg_notes(insn) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LABEL), label, insn_reg_notes(insn));
  }
}

}  // namespace

void mark_jump_label(rtx x, rtx insn, bool in_mem) {
  if (!x) return;
  rtx_code code = code_of(x);
  switch (code) {
    case PC:
    case CC0:
    case REG:
    case SUBREG:
    case CONST_INT:
    case CONST_DOUBLE:
    case CLOBBER:
    case CALL:
      return;
    case MEM:
      // Holds for everything below the MEM. It matters when a SYMBOL_REF is reached, since a pool
      // constant is followed only when it is read from memory and not when its address alone is
      // taken.
      in_mem = true;
      break;
    case SYMBOL_REF:
      // A constant in the pool may hold labels.
      if (in_mem && symbol_pool_p(x)) mark_jump_label(pool_constant_of_address(x), insn, in_mem);
      return;
    case LABEL_REF:
      mark_label_reference(x, insn);
      return;
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
      // Table entries count as uses but make no jump target.
      if (!insn || !insn_deleted_p(insn)) {
        rtvec v = jump_table_labels(x);
        for (int i = 0; v && i < rtvec_len(v); i++) mark_jump_label(rtvec_elt(v, i), nullptr, in_mem);
      }
      return;
    default:
      break;
  }
  // The slots from the last to the first.
  uint32_t vectors = rtx_slot_masks.vector[code];
  for (uint32_t slots = rtx_slot_masks.expression[code] | vectors; slots;) {
    int i = 31 - __builtin_clz(slots);  // slots is not 0
    slots &= ~(uint32_t(1) << i);
    if (!((vectors >> i) & 1)) {
      rtx y = rtx_op(x, i);
      if (y && label_walk_worth(y)) mark_jump_label(y, insn, in_mem);
    } else if (rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) {
        rtx y = rtx_vec_elt(x, i, j);
        if (y && label_walk_worth(y)) mark_jump_label(y, insn, in_mem);
      }
    }
  }
}

// Gives every new insn from first up to before that mentions a label of x
// (not a non-local one) a REG_LABEL note, counting the use.
void add_label_notes(rtx x, rtx first, rtx before) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == LABEL_REF && !volatile_flag(x)) {
    rtx label = label_ref_label(x);
    for (rtx insn = first; insn && insn != before; insn = insn_next(insn)) {
      if (!insn_p(insn) || !rtx_mentioned_in_p(label, insn_pattern(insn))) continue;
      // Uses are counted together with the notes. An insn that already has the note is skipped, so
      // a label mentioned twice in x, or a repeated call, does not raise the count again.
      if (lookup_reg_note(insn, REG_LABEL, label)) continue;
      insn_reg_notes(insn) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LABEL), label, insn_reg_notes(insn));
      if (code_of(label) == CODE_LABEL) label_uses(label)++;
    }
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      add_label_notes(rtx_op(x, i), first, before);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) add_label_notes(rtx_vec_elt(x, i, j), first, before);
    }
  }
}

// Marks the label references of every insn from first on.
static void mark_all_labels(rtx first) {
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    rtx pattern = insn_pattern(insn);
    // A placeholder holds insn sequences in slots 0 to 2, marked by recursion, and a tail label in
    // slot 3. An absent sequence is null and ends the recursive loop at once.
    if (code_of(insn) == CALL_INSN && code_of(pattern) == CALL_PLACEHOLDER) {
      for (int i = 0; i < 3; i++) mark_all_labels(rtx_op(pattern, i));
      if (rtx tail_label = rtx_op(pattern, 3)) {
        // A temporary label_ref lets mark_jump_label do the counting for a label that is stored
        // bare. The label is then read back from that reference into the slot.
        rtx ref = label_ref_to(tail_label);
        mark_jump_label(ref, insn, false);
        rtx_op(pattern, 3) = label_ref_label(ref);
      }
      continue;
    }
    mark_jump_label(pattern, insn, false);
    // A computed jump names its possible target in a REG_LABEL note.
    if (code_of(insn) == JUMP_INSN && !insn_deleted_p(insn) && !jump_label(insn)) {
      if (rtx note = lookup_reg_note(insn, REG_LABEL, nullptr)) {
        rtx ref = label_ref_to(note_datum(note));
        mark_jump_label(ref, insn, false);
        note_datum(note) = label_ref_label(ref);
      }
    }
  }
}

// Needs two passes. All counts are reset before any reference is marked, because a jump may refer
// to a label further down: counting during the first pass would let the later reset of that label
// wipe the use out again.
void rebuild_label_uses(rtx first) {
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    switch (code_of(insn)) {
      case INSN:
      case CALL_INSN:
        // Walks by the address of the link, so a note is dropped by overwriting the link that led
        // to it. The link then stays put, and the note that moved up is tested next.
        for (rtx *link = &insn_reg_notes(insn); *link;) {
          rtx note = *link;
          if (note_kind(note) == REG_LABEL && !rtx_mentioned_in_p(note_datum(note), insn_pattern(insn)))
            *link = note_next(note);
          else
            link = &note_next(note);
        }
        break;
      case JUMP_INSN:
        // REG_LABEL notes of a jump are left in place, unlike those of other insns:
        // mark_all_labels finds the target of a computed jump in them once the pattern has given
        // no jump label.
        jump_label(insn) = nullptr;
        break;
      case CODE_LABEL:
        // A preserved label starts at 1, a use that no reference accounts for, so removing all its
        // references does not bring the count to 0. Forced labels get such an extra use at the
        // end.
        label_uses(insn) = label_preserved_p(insn) ? 1 : 0;
        break;
      default:
        break;
    }
  }
  mark_all_labels(first);
  if (current_function)
    for (rtx link = function_forced_labels(); link; link = note_next(link))
      if (code_of(note_datum(link)) == CODE_LABEL) label_uses(note_datum(link))++;
}

// =====================================================================
// Redirection and inversion.

// Queues the replacement of references to old_label by new_label (a
// return when null) in *location.
static void replace_label_refs(rtx *location, rtx old_label, rtx new_label, rtx insn) {
  rtx x = *location;
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == LABEL_REF) {
    if (label_ref_label(x) == old_label) {
      // The last argument adds the change to the open group, so several references can be replaced
      // and then accepted or refused together.
      validate_change(insn, location, new_label ? label_ref_to(new_label) : gen_rtx_fmt_(RETURN, VOID), true);
      return;
    }
  } else if (code == RETURN && !old_label) {
    if (!new_label) return;
    rtx ref = label_ref_to(new_label);
    // A return that is the whole pattern becomes a full SET of pc, while a return that is an arm
    // of an if_then_else is replaced by the label_ref alone.
    validate_change(insn, location, location == &insn_pattern(insn) ? gen_rtx_fmt_ee(SET, VOID, pc_expr, ref) : ref,
                    true);
    return;
  }
  // Tested before the slots are walked. The walk would replace only the source and leave a SET of
  // pc to a return, where an unconditional return has to be the bare RETURN.
  if (code == SET && !new_label && set_dest(x) == pc_expr && code_of(set_src(x)) == LABEL_REF &&
      label_ref_label(set_src(x)) == old_label) {
    validate_change(insn, location, gen_rtx_fmt_(RETURN, VOID), true);
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      replace_label_refs(&rtx_op(x, i), old_label, new_label, insn);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        replace_label_refs(&rtx_vec_elt(x, i, j), old_label, new_label, insn);
    }
  }
}

// Only queues; the caller applies the group and updates jump_label and the counts. True means that
// at least one change was added. In a parallel only element 0 is searched, which is where
// jump_pc_set looks too.
bool queue_jump_redirection(rtx jump, rtx new_label) {
  int before = pending_change_count();
  rtx pattern = insn_pattern(jump);
  rtx *location = code_of(pattern) == PARALLEL ? &rtx_vec_elt(pattern, 0, 0) : &insn_pattern(jump);
  replace_label_refs(location, jump_label(jump), new_label, jump);
  return pending_change_count() > before;
}

// A null label stands for a return on either side, so this also turns jumps into returns and back.
// On false, jump_label and the use counts are as before, because they are touched only after the
// changes were accepted.
bool redirect_jump_to_label(rtx jump, rtx new_label, bool delete_unused) {
  rtx old_label = jump_label(jump);
  if (new_label == old_label) return true;
  if (!queue_jump_redirection(jump, new_label) || !apply_pending_changes()) return false;
  jump_label(jump) = new_label;
  // The new label gains its use before the old one can be deleted. That deletion may sweep away
  // code that also jumps to new_label, and without this use the count could reach 0 and take the
  // label away.
  if (new_label) label_uses(new_label)++;
  // Keep the end-of-function note with the label that now ends the path.
  if (old_label && new_label && insn_next(old_label) && note_kind_p(insn_next(old_label), NOTE_INSN_FUNCTION_END))
    emit_note_after(NOTE_INSN_FUNCTION_END, new_label);
  // The count falls whatever delete_unused says; the flag only decides whether a label that
  // reached 0 is deleted.
  if (old_label && code_of(old_label) == CODE_LABEL && --label_uses(old_label) == 0 && delete_unused &&
      insn_uid(old_label))
    delete_insn_and_related(old_label);
  return true;
}

// Queues one of two equivalent edits. An integer jump "if a < b goto L" becomes "if a >= b goto L"
// by a new condition. Where the comparison has no known reverse, the arms change places instead,
// so that pc becomes the taken arm and L the other. The jump needs an if_then_else source, or this
// aborts.
void invert_exp_1(rtx jump) {
  rtx set = jump_pc_set(jump);
  if (!set) jump_abort(2106, "invert_exp_1");
  rtx src = set_src(set);
  if (code_of(src) != IF_THEN_ELSE) jump_abort(2139, "invert_exp_1");
  rtx condition = rtx_op(src, 0);
  rtx_code reversed = comparison_code_reversed(condition, jump);
  if (reversed != UNKNOWN) {
    validate_change(jump, &rtx_op(src, 0),
                    gen_rtx_fmt_ee(reversed, mode_of(condition), rtx_op(condition, 0), rtx_op(condition, 1)), true);
    return;
  }
  // Read before slot 1 is changed, so slot 2 receives the old arm whether or not a queued change
  // shows in the expression at once.
  rtx then_arm = rtx_op(src, 1);
  validate_change(jump, &rtx_op(src, 1), rtx_op(src, 2), true);
  validate_change(jump, &rtx_op(src, 2), then_arm, true);
}

// Inverts the jump's condition and applies the change; false when nothing
// could be changed or the result is not recognised.
static bool invert_and_apply(rtx jump) {
  int before = pending_change_count();
  invert_exp_1(jump);
  if (pending_change_count() == before) return false;
  return apply_pending_changes() != 0;
}

// The inversion is applied first and the new target second, as two separate groups. If the target
// is refused, a second inversion restores the old sense; the insn was valid in that form, so
// failure there aborts. Branch predictions are turned round only when both steps succeed.
bool invert_jump(rtx jump, rtx new_label, bool delete_unused) {
  if (!invert_and_apply(jump)) return false;
  if (redirect_jump_to_label(jump, new_label, delete_unused)) {
    invert_branch_predictions(jump);
    return true;
  }
  if (!invert_and_apply(jump)) jump_abort(2202, "invert_jump");
  return false;
}

// Puts the new condition and the new target in one group for the caller to apply, leaving
// jump_label, the use counts and the predictions alone. If only the redirection finds nothing to
// change, the answer is false with the inversion still queued.
bool queue_jump_inversion(rtx jump, rtx new_label) {
  int before = pending_change_count();
  invert_exp_1(jump);
  if (pending_change_count() == before) return false;
  return queue_jump_redirection(jump, new_label);
}

// =====================================================================
// Equality after register allocation.

static int renumbered_regno(int regno) {
  // The table is null until registers have been allocated, and holds a negative number for a
  // pseudo that got no hard register. In both cases the register keeps its own number.
  if (!hard_regno_p(regno) && register_renumbering && register_renumbering[regno] >= 0)
    return register_renumbering[regno];
  return regno;
}

static bool register_or_subreg_p(rtx x) {
  return code_of(x) == REG || (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG);
}

// The register number and byte that a register or a subreg of one stands
// for once pseudos have hard registers.
static void renumbered_location(rtx x, int *regno, int *byte) {
  if (code_of(x) == REG) {
    *regno = renumbered_regno(reg_number(x));
    *byte = 0;
    return;
  }
  rtx inner = subreg_inner(x);
  int r = reg_number(inner);
  // Reads register_renumbering without a null test, so the caller has to check it first, as
  // rtx_renumbered_equal_p does. With 4-byte registers, byte 4 of an 8-byte pseudo in hard
  // register 0 comes out as register 1, byte 0, and so matches a plain reference to register 1.
  if (!hard_regno_p(r) && register_renumbering[r] >= 0) {
    int hard = register_renumbering[r];
    *regno = hard + subreg_regno_offset(hard, mode_of(inner), subreg_byte(x), mode_of(x));
    *byte = 0;
  } else {
    *regno = r;
    *byte = subreg_byte(x);
  }
}

bool rtx_renumbered_equal_p(rtx x, rtx y) {
  if (x == y) return true;
  if (!x || !y) return false;
  rtx_code code = code_of(x);
  if (register_or_subreg_p(x) && register_or_subreg_p(y)) {
    if (mode_of(x) != mode_of(y)) return false;
    if (!register_renumbering) return rtx_equal_p(x, y);
    int rx, bx, ry, by;
    renumbered_location(x, &rx, &bx);
    renumbered_location(y, &ry, &by);
    return rx >= 0 && rx == ry && bx == by;
  }
  if (code != code_of(y)) return false;
  switch (code) {
    // Only two distinct objects get this far. The shared pc and cc0 expressions, or one label
    // compared with itself, have already matched by address at the top.
    case PC:
    case CC0:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
    case CODE_LABEL:
      return false;
    case CONST_INT:
      return int_value(x) == int_value(y);
    case SYMBOL_REF:
      return symbol_name(x) == symbol_name(y);
    case LABEL_REF:
      // Two labels in a row are one place.
      if (nonlocal_label_ref_p(x) || nonlocal_label_ref_p(y)) return label_ref_label(x) == label_ref_label(y);
      return next_real_insn(label_ref_label(x)) == next_real_insn(label_ref_label(y));
    default:
      break;
  }
  if (mode_of(x) != mode_of(y)) return false;
  char cls = rtx_class(code);
  // The operands may match in either order, except for PLUS, which falls through to the tests in
  // order: (plus a b) and (plus b a) are different here. EQ and NE are named because their class
  // is that of comparisons, not of commutative operations.
  if (code != PLUS && (code == EQ || code == NE || cls == 'c'))
    return (rtx_renumbered_equal_p(rtx_op(x, 0), rtx_op(y, 0)) && rtx_renumbered_equal_p(rtx_op(x, 1), rtx_op(y, 1))) ||
           (rtx_renumbered_equal_p(rtx_op(x, 0), rtx_op(y, 1)) && rtx_renumbered_equal_p(rtx_op(x, 1), rtx_op(y, 0)));
  if (cls == '<' || cls == '2')
    return rtx_renumbered_equal_p(rtx_op(x, 0), rtx_op(y, 0)) && rtx_renumbered_equal_p(rtx_op(x, 1), rtx_op(y, 1));
  if (cls == '1') return rtx_renumbered_equal_p(rtx_op(x, 0), rtx_op(y, 0));

  // Codes of no arithmetic class are compared slot by slot. A 'u' slot refers to an insn and is
  // compared by identity, as descending into it would lead into the chain; a '0' slot is ignored.
  // An unknown letter aborts, so a new kind of slot cannot be passed over unnoticed.
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
      case 'w':
      case 'i':
        if (rtx_int(x, i) != rtx_int(y, i)) return false;
        break;
      case 't':
        if (rtx_tree(x, i) != rtx_tree(y, i)) return false;
        break;
      case 's': {
        const char *a = rtx_str(x, i), *b = rtx_str(y, i);
        if (a != b && (!a || !b || std::strcmp(a, b) != 0)) return false;
        break;
      }
      case 'e':
        if (!rtx_renumbered_equal_p(rtx_op(x, i), rtx_op(y, i))) return false;
        break;
      case 'u':
        if (rtx_op(x, i) != rtx_op(y, i)) return false;
        break;
      case '0':
        break;
      case 'E': {
        rtvec a = rtx_vec(x, i), b = rtx_vec(y, i);
        int n = a ? rtvec_len(a) : 0;
        if (n != (b ? rtvec_len(b) : 0)) return false;
        for (int j = n - 1; j >= 0; j--)
          if (!rtx_renumbered_equal_p(rtvec_elt(a, j), rtvec_elt(b, j))) return false;
        break;
      }
      default:
        jump_abort(2400, "rtx_renumbered_equal_p");
    }
  }
  return true;
}

// A pseudo without a hard register comes back under its own number, so an answer of 0 or more does
// not prove a hard register; the recursion tests hard_regno_p for that reason. A subreg of such a
// pseudo gives -1.
int hard_regno_of(rtx x) {
  if (code_of(x) == REG) return renumbered_regno(reg_number(x));
  if (code_of(x) == SUBREG) {
    rtx inner = subreg_inner(x);
    int base = hard_regno_of(inner);
    if (base >= 0 && hard_regno_p(base))
      return base + subreg_regno_offset(base, mode_of(inner), subreg_byte(x), mode_of(x));
  }
  return -1;
}

// =====================================================================
// Deletion.

bool label_can_be_deleted(rtx label) {
  // False does not keep delete_insn away from the label. It makes delete_insn leave a
  // NOTE_INSN_DELETED_LABEL in the label's place instead of unlinking it.
  if (label_preserved_p(label) || label_name(label)) return false;
  if (current_function && in_expr_list_p(function_forced_labels(), label)) return false;
  return !in_expr_list_p(label_value_list, label);
}

// Removes one insn and lowers the counts of the labels it used, but deletes none of them even at
// 0; that is the work of delete_insn_and_related. The answer is the insn that followed, read
// before the unlinking.
rtx delete_insn(rtx insn) {
  rtx next = insn_next(insn);
  bool unlink = true;
  if (code_of(insn) == CODE_LABEL) {
    // A label that may still be referred to by data becomes a note that
    // keeps its name and number.
    if (!label_can_be_deleted(insn)) {
      // The name is fetched before the code changes, since from then on the same insn is written
      // through its note fields.
      const char *name = label_name(insn);
      unlink = false;
      put_code(insn, NOTE);
      note_line(insn) = NOTE_INSN_DELETED_LABEL;
      note_file(insn) = name;
    }
    if (current_function) remove_from_expr_list(insn, &current_function->nested_goto_handler_labels);
  }
  if (unlink) {
    // Deleting an insn twice would lower its label counts twice, so it aborts. A label that was
    // turned into a note is neither unlinked nor marked deleted.
    if (insn_deleted_p(insn)) report_internal_abort("cfgrtl.c", 141, "delete_insn");
    remove_insn(insn);
    set_volatile_flag(insn);
  }
  rtx note;
  if (code_of(insn) == JUMP_INSN && jump_label(insn) && code_of(jump_label(insn)) == CODE_LABEL)
    label_uses(jump_label(insn))--;
  else if ((note = lookup_reg_note(insn, REG_LABEL, nullptr)) && code_of(note_datum(note)) == CODE_LABEL)
    label_uses(note_datum(note))--;
  if (jump_table_p(insn)) {
    rtvec v = jump_table_labels(insn_pattern(insn));
    for (int i = 0; v && i < rtvec_len(v); i++) {
      // mark_jump_label counted a use for each entry, so each entry takes one away: a table that
      // names a label three times lowers its count by 3. An entry whose label has become a note
      // holds no count to lower.
      rtx label = label_ref_label(rtvec_elt(v, i));
      if (code_of(label) != NOTE) label_uses(label)--;
    }
  }
  return next;
}

static bool note_can_be_deleted(rtx note) {
  return note_line(note) == NOTE_INSN_DELETED || note_line(note) == NOTE_INSN_BASIC_BLOCK;
}

// The range includes both ends, and last has to be reachable from first, since the loop has no
// other end. Notes other than deleted and basic-block ones stay in the chain, so line and scope
// notes outlive the insns around them.
void delete_insn_range(rtx first, rtx last) {
  for (;;) {
    rtx next = insn_next(first);
    if (code_of(first) != NOTE || note_can_be_deleted(first)) next = delete_insn(first);
    if (first == last) break;
    first = next;
  }
}

// A deleted insn keeps its link to the next one, so a walk can step on from an insn that has
// already been taken out of the chain.
static rtx skip_deleted(rtx insn) {
  while (insn && insn_deleted_p(insn)) insn = insn_next(insn);
  return insn;
}

// Deletes an insn and then what it leaves unused: the barrier behind it, labels whose count fell
// to 0, jump tables, and code that has lost its way in. The work recurses, so insns far from this
// one may go as well. The answer is where a walk can go on, which matters because a next saved by
// the caller may have been deleted.
rtx delete_insn_and_related(rtx insn) {
  bool was_label = code_of(insn) == CODE_LABEL;
  rtx next = skip_deleted(insn_next(insn));
  rtx prev = insn_prev(insn);
  // Makes a repeated call harmless, which the recursion needs because several paths can lead to
  // the same insn.
  if (insn_deleted_p(insn)) return next;

  delete_insn(insn);
  if (next && code_of(next) == BARRIER) delete_insn(next);

  if (code_of(insn) == JUMP_INSN && jump_label(insn) && code_of(jump_label(insn)) == CODE_LABEL) {
    rtx label = jump_label(insn);
    if (label_uses(label) == 0) {
      // This may delete next or prev, directly or through further jumps.
      delete_insn_and_related(label);
      return skip_deleted(next);
    }
    // The label still has uses, yet a jump table directly behind it goes together with the jump
    // that was deleted.
    rtx after_label = next_nonnote_insn(label);
    if (jump_table_p(after_label)) delete_insn_and_related(after_label);
  }

  if (jump_table_p(insn)) {
    rtvec v = jump_table_labels(insn_pattern(insn));
    for (int i = 0; v && i < rtvec_len(v); i++) {
      // delete_insn has already lowered the counts for the whole table, so a label named by
      // several entries shows its final count at the first of them. Later entries for a label
      // unlinked meanwhile return at once.
      rtx label = label_ref_label(rtvec_elt(v, i));
      if (code_of(label) == CODE_LABEL && label_uses(label) == 0) delete_insn_and_related(label);
    }
    return skip_deleted(next);
  }

  if (code_of(insn) == INSN || code_of(insn) == CALL_INSN)
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
      if (note_kind(note) == REG_LABEL && code_of(note_datum(note)) == CODE_LABEL && label_uses(note_datum(note)) == 0)
        delete_insn_and_related(note_datum(note));

  while (prev && (insn_deleted_p(prev) || code_of(prev) == NOTE)) prev = insn_prev(prev);

  // Nothing falls into a jump table that has lost its label.
  if (was_label && jump_table_p(insn_next(insn))) next = delete_insn_and_related(insn_next(insn));

  // A label after a barrier was the only way into the code that follows.
  if (was_label && prev && code_of(prev) == BARRIER) {
    // Deletes forward from the lost label until a label that still stands, since that one may be
    // jumped to. Each round continues from what the recursive call returns, because deleting a
    // jump in here can remove further insns ahead.
    while (next) {
      rtx_code code = code_of(next);
      if (code == NOTE && note_line(next) != NOTE_INSN_FUNCTION_END) {
        next = insn_next(next);
      } else if (code == CODE_LABEL && insn_deleted_p(next)) {
        next = insn_next(next);
      } else if (insn_code_p(code) || code == NOTE || code == BARRIER) {
        next = delete_insn_and_related(next);
      } else {
        break;
      }
    }
  }
  return next;
}

void warn_code_never_executed(rtx first, rtx last) {
  if (!warn_unreachable_code) return;
  rtx line_note = nullptr;
  bool two_lines = false, holds_insn = false, reached_end = false;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!last && code_of(insn) == CODE_LABEL) break;
    if (code_of(insn) == NOTE && note_line(insn) >= 0) {
      if (!line_note)
        line_note = insn;
      else if (note_line(line_note) != note_line(insn))
        two_lines = true;
    } else if (insn_p(insn)) {
      if (reached_end) break;
      holds_insn = true;
    }
    if (insn == last) reached_end = true;
  }
  if (two_lines && holds_insn) diag_warning_at_line(note_file(line_note), note_line(line_note), "will never be executed");
}

static bool scope_note_p(rtx insn) {
  if (code_of(insn) != NOTE) return false;
  switch (note_line(insn)) {
    case NOTE_INSN_BLOCK_BEG:
    case NOTE_INSN_BLOCK_END:
    case NOTE_INSN_LOOP_BEG:
    case NOTE_INSN_LOOP_END:
    case NOTE_INSN_LOOP_CONT:
    case NOTE_INSN_LOOP_VTOP:
      return true;
    default:
      return false;
  }
}

// Moves the scope notes of a range in front of it, in their old order, so the range can be deleted
// or moved without them. From A, BLOCK_BEG, B, BLOCK_END the two notes end up before A and the
// range becomes A to B. True means that nothing but scope notes was found, and then *first and
// *last are not updated.
bool hoist_scope_notes_out_of_range(rtx *first, rtx *last) {
  // past_end is taken before any note moves, because the last insn may itself be a note that is
  // moved to the front.
  rtx start = *first, past_end = insn_next(*last), kept = nullptr;
  for (rtx insn = start, next; insn != past_end; insn = next) {
    next = insn_next(insn);
    if (!scope_note_p(insn)) {
      kept = insn;
    } else if (insn == start) {
      start = next;
    } else {
      remove_insn(insn);
      add_insn_before(insn, start);
    }
  }
  if (start == past_end) return true;
  *first = start;
  *last = kept;
  return false;
}

void delete_barrier(rtx insn) {
  if (code_of(insn) != BARRIER) jump_abort(1531, "delete_barrier");
  delete_insn(insn);
}

// Reuses a label only when nothing but notes lies between it and insn. A new label starts with 0
// uses, so the caller has to count the jump it makes to it, as duplicate_loop_exit_test does
// through mark_jump_label.
rtx label_after_insn_or_new(rtx insn) {
  rtx label = next_nonnote_insn(insn);
  if (label && code_of(label) == CODE_LABEL) return label;
  label = new_code_label();
  emit_label_after(label, insn);
  label_uses(label) = 0;
  return label;
}

// =====================================================================
// Jump-pass clean-ups.

void tidy_barriers() {
  if (!current_emit_status) return;
  for (rtx insn = chain_first_insn(), next; insn; insn = next) {
    // Saved first, because the barrier may be deleted or moved up behind prev, and the walk would
    // then go on from the wrong place.
    next = insn_next(insn);
    if (code_of(insn) != BARRIER) continue;
    rtx prev = prev_nonnote_insn(insn);
    if (!prev) continue;
    if (code_of(prev) == BARRIER)
      delete_barrier(insn);
    else if (prev != insn_prev(insn))
      reorder_insns(insn, insn, prev);
  }
}

void purge_repeated_line_notes(rtx first) {
  rtx last_kept = nullptr;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (code_of(insn) != NOTE) continue;
    // Forgets the last note, so the first line note after the function's beginning is kept even if
    // it repeats the one before.
    if (note_line(insn) == NOTE_INSN_FUNCTION_BEG) {
      last_kept = nullptr;
    } else if (note_line(insn) >= 0) {
      if (last_kept && note_file(insn) == note_file(last_kept) && note_line(insn) == note_line(last_kept)) {
        delete_insn_and_related(insn);
        continue;
      }
      last_kept = insn;
    }
  }
}

void duplicate_exit_tests_of_loops(rtx first) {
  for (rtx insn = first, next; insn; insn = next) {
    next = insn_next(insn);
    if (!note_kind_p(insn, NOTE_INSN_LOOP_BEG)) continue;
    rtx jump = next_nonnote_insn(insn);
    if (!jump || !is_unconditional_jump(jump) || !jump_only_transfers_control(jump)) continue;
    rtx before = insn_prev(insn);
    // The copy was emitted in front of the loop note, so the walk goes back to the first copied
    // insn. The loop note will be met again, but the entry jump that made it a candidate has been
    // deleted.
    if (duplicate_loop_exit_test(insn)) next = before ? insn_next(before) : chain_first_insn();
  }
}

// The notes of an insn copied for its copy, REG_LABEL notes left out (the
// copy's own marking makes them), in front of the copy's notes.
static void copy_notes_but_labels(rtx from, rtx to, rtx *map, int map_size) {
  rtx head = nullptr, *tail = &head;
  for (rtx note = insn_reg_notes(from); note; note = note_next(note)) {
    if (note_kind(note) == REG_LABEL) continue;
    // The datum of an EXPR_LIST is an expression and gets a copy of its own, since replace_regs
    // may rewrite it for the new insn. The datum of an INSN_LIST is an insn and remains the same
    // reference.
    machine_mode kind = machine_mode(note_kind(note));
    *tail = code_of(note) == EXPR_LIST ? gen_rtx_fmt_ee(EXPR_LIST, kind, copy_insn_1(note_datum(note)), nullptr)
                                       : gen_rtx_fmt_ue(INSN_LIST, kind, note_datum(note), nullptr);
    tail = &note_next(*tail);
  }
  if (!head) return;
  if (map) head = replace_regs(head, map, map_size, true);
  *tail = insn_reg_notes(to);
  insn_reg_notes(to) = head;
}

// Changes a loop entered by a jump to the test at its bottom into one tested once before entry.
// The test is copied in front of loop_start, where it either goes to the new pre_header label or
// leaves the loop, and the entry jump is deleted. All refusals come before the first insn is
// emitted, so false leaves the chain as it was, except that REG_WAS_0 notes may be gone.
bool duplicate_loop_exit_test(rtx loop_start) {
  rtx entry_jump = next_nonnote_insn(loop_start);
  rtx test_label = entry_jump && code_of(entry_jump) == JUMP_INSN ? jump_label(entry_jump) : nullptr;
  if (!test_label) return false;
  rtx exit_code = insn_next(test_label);

  // The exit test runs from the label up to the loop-end note.
  rtx loop_end = nullptr;
  int insns = 0;
  for (rtx insn = exit_code; insn && !loop_end; insn = insn_next(insn)) {
    switch (code_of(insn)) {
      // The copying loop below has no case for labels or calls and would abort on them, so a test
      // that contains one is refused here.
      case CODE_LABEL:
      case CALL_INSN:
        return false;
      case NOTE: {
        int kind = note_line(insn);
        if (kind == NOTE_INSN_LOOP_END) loop_end = insn;
        if (kind == NOTE_INSN_LOOP_BEG || kind == NOTE_INSN_LOOP_CONT) return false;
        // Block notes are not copied, so below level 2 a test that holds one is left alone.
        if (opt_level < 2 && (kind == NOTE_INSN_BLOCK_BEG || kind == NOTE_INSN_BLOCK_END)) return false;
        break;
      }
      case JUMP_INSN:
      case INSN:
        // The copies would misplace what REG_WAS_0 notes claim.
        while (rtx note = lookup_reg_note(insn, REG_WAS_0, nullptr)) remove_note(insn, note);
        // Twenty insns are still copied and the twenty-first refuses the loop. Insns that belong
        // to a library call sequence refuse it too.
        if (++insns > 20 || lookup_reg_note(insn, REG_RETVAL, nullptr) || lookup_reg_note(insn, REG_LIBCALL, nullptr))
          return false;
        break;
      default:
        break;
    }
  }
  if (!loop_end) return false;

  // A pseudo set first in the exit test and last used there too gets a
  // register of its own in the copy.
  int max_reg = pseudo_reg_limit();
  rtx *map = nullptr;
  for (rtx insn = exit_code; insn != loop_end; insn = insn_next(insn)) {
    if (code_of(insn) != INSN) continue;
    rtx set = single_set_of(insn);
    if (!set) continue;
    rtx reg = set_dest(set);
    if (code_of(reg) == SUBREG) reg = subreg_inner(reg);
    if (code_of(reg) != REG || hard_regno_p(reg_number(reg)) || reg_number(reg) >= max_reg) continue;
    reg_info_record *usage = reg_info_of(reg_number(reg));
    // The pseudo has to appear first in this insn, and the search below has to find its last use
    // later in the test. If it reaches loop_end, the value may be needed elsewhere, and the copy
    // must go on using the same register.
    if (!usage || usage->first_insn_uid != insn_uid(insn)) continue;
    rtx p = insn_next(insn);
    while (p != loop_end && usage->last_pattern_uid != insn_uid(p)) p = insn_next(p);
    if (p == loop_end) continue;
    // Made only when the first replacement is found. Zeroed entries mean that a register is kept,
    // and a null map skips the replacement altogether.
    if (!map) map = static_cast<rtx *>(xcalloc(max_reg, sizeof(rtx)));
    set_in_struct_flag(reg);
    map[reg_number(reg)] = gen_reg_rtx(mode_of(reg));
  }

  rtx pre_header = new_code_label();
  rtx first_copy = nullptr, copy = nullptr;
  for (rtx insn = exit_code; insn != loop_end; insn = insn_next(insn)) {
    switch (code_of(insn)) {
      case BARRIER:
        copy = emit_barrier_before(loop_start);
        break;
      case NOTE:
        // Only line notes are copied. For other notes copy keeps its previous value, which is null
        // if nothing has been emitted yet; first_copy therefore waits for the first insn really
        // made.
        if (note_line(insn) >= 0) {
          copy = emit_note_before(note_line(insn), loop_start);
          note_file(copy) = note_file(insn);
        }
        break;
      case INSN:
        copy = emit_insn_before(copy_insn(insn_pattern(insn)), loop_start);
        if (map) insn_pattern(copy) = replace_regs(insn_pattern(copy), map, max_reg, true);
        // The copy refers to labels of its own accord, so its uses are counted here; otherwise
        // deleting the original test later could bring a label to 0 while the copy still jumps to
        // it.
        mark_jump_label(insn_pattern(copy), copy, false);
        copy_notes_but_labels(insn, copy, map, max_reg);
        break;
      case JUMP_INSN: {
        copy = emit_jump_insn_before(copy_insn(insn_pattern(insn)), loop_start);
        if (map) insn_pattern(copy) = replace_regs(insn_pattern(copy), map, max_reg, true);
        mark_jump_label(insn_pattern(copy), copy, false);
        if (insn_reg_notes(insn)) {
          insn_reg_notes(copy) = copy_insn_1(insn_reg_notes(insn));
          if (map) insn_reg_notes(copy) = replace_regs(insn_reg_notes(copy), map, max_reg, true);
        }
        if (is_conditional_jump(copy)) {
          // A jump back to the top of the loop now enters the loop from
          // the pre-header; the others leave the loop.
          rtx label = jump_label(copy);
          rtx before_label = label ? prev_nonnote_insn(label) : nullptr;
          // The top of the loop is known by its place: going back from its label there is one
          // insn, then the entry jump, as in jump, barrier, label. This is why the entry jump must
          // still be in the chain while the test is copied.
          if (before_label && prev_nonnote_insn(before_label) == entry_jump) {
            predict_insn_by_table(copy, predictor_loop_header, 1);
            redirect_jump_to_label(copy, pre_header, false);
          } else {
            predict_insn_by_table(copy, predictor_loop_header, 0);
          }
        }
        break;
      }
      default:
        jump_abort(487, "duplicate_loop_exit_test");
    }
    if (!first_copy) first_copy = copy;
  }

  // Unless the copy ends in a barrier, it falls out of the loop.
  if (!copy || code_of(copy) != BARRIER) {
    // The label behind the loop may be new with a count of 0; marking the pattern below gives it
    // this use and sets the jump's label.
    copy = emit_jump_insn_before(gen_jump(label_after_insn_or_new(loop_end)), loop_start);
    if (!first_copy) first_copy = copy;
    mark_jump_label(insn_pattern(copy), copy, false);
    emit_barrier_before(loop_start);
  }
  emit_label_before(pre_header, loop_start);
  reg_scan_insn_range(first_copy, insn_next(copy), max_reg);
  emit_note_before(NOTE_INSN_LOOP_VTOP, exit_code);
  // Everything was emitted in front of loop_start, so the first insn behind it is still the entry
  // jump. Deleting it also removes its barrier, and the test label too if no other jump uses it.
  delete_insn_and_related(next_nonnote_insn(loop_start));
  std::free(map);
  return true;
}
