// Comparison codes and the classification of jumps.
#include "core/diagnostic.h"
#include "rtl/rtl.h"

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
      report_internal_abort("jump.c", 919, "swap_condition");
  }
}

// The set of pc of a jump insn: its pattern, or the first member of a
// parallel pattern.
static rtx jump_pc_set_of(rtx insn) {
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

bool is_unconditional_jump(rtx insn) {
  rtx set = jump_pc_set_of(insn);
  return set && code_of(set_src(set)) == LABEL_REF;
}
