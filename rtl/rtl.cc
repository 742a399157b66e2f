// RTL nodes and vectors: allocation, the note tables, the register-count
// rule, copying and structural equality.
#include "rtl/rtl.h"

#include <cstring>

#include "core/diagnostic.h"
#include "core/toplev.h"
#include "core/vgc.h"

// Allocates RTL nodes and vectors at the size their code's format dictates, and duplicates or
// compares whole expression trees by walking that format letter by letter. The deep copiers start
// from a word-for-word copy of a node, then replace its expression and vector slots with copies,
// so the remaining slots need no work. They differ in what stays shared: copy_rtx keeps scratches,
// copy_most_rtx keeps what its caller names, and copy_insn_1 maps repeated scratches and asm
// vectors to one copy through copy_insn_state, which copy_insn clears first. A format letter that
// a walk does not list ends in an internal abort.
static_assert(rtx_length(CODE_LABEL) == 8 && rtx_length(UNKNOWN) == 1 && rtx_length(PC) == 0);
static_assert(gen_rtx_fmt_count == 41, "41 per-format constructors");
// The expected values exercise each branch of mode_alignment: BLK gives 1 because its size is 0,
// XC uses its unit size and so matches XF, and V16SF is capped at 128.
static_assert(mode_alignment(XF) == 32 && mode_alignment(DF) == 64 && mode_alignment(TI) == 128 &&
              mode_alignment(BLK) == 1 && mode_alignment(XC) == 32 && mode_alignment(V16SF) == 128);

// Indexed directly by reg_note_kind, so the empty first entry stands for REG_NOTE_NONE and the
// rest must come from the same .def file as the enum.
const char *const reg_note_names[NUM_REG_NOTE_KINDS] = {
    "",
#define DEF_REG_NOTE(KIND) #KIND,
#include "rtl/reg-notes.def"
#undef DEF_REG_NOTE
};

// The index is the kind minus NOTE_INSN_BIAS: NOTE_INSN_DELETED, -99, is at 1 and
// NOTE_INSN_EXPECTED_VALUE, -79, at 21.
const char *const insn_note_names[NOTE_INSN_MAX - NOTE_INSN_BIAS] = {
    "",
#define DEF_INSN_NOTE(KIND) #KIND,
#include "rtl/insn-notes.def"
#undef DEF_INSN_NOTE
};

// With 8-byte slots a CODE_LABEL needs 8 + 8 * 8 = 72 bytes, while a PC is a bare 8-byte header.
static size_t rtx_bytes(rtx_code code) {
  return sizeof(rtx_def) + size_t(rtx_length(code)) * sizeof(rtunion);
}

rtx new_rtx(rtx_code code) {
  rtx x = static_cast<rtx>(gc_alloc_cleared(rtx_bytes(code)));
  x->header = rtx_header_word(code, VOID);
  return x;
}

rtx new_rtx_of_mode(rtx_code code, machine_mode mode) {
  rtx x = static_cast<rtx>(gc_alloc_cleared(rtx_bytes(code)));
  x->header = rtx_header_word(code, mode);
  return x;
}

// A count of 0 yields a real vector of length 0, which is not the same as a null slot, though
// rtx_equal_p treats the two alike.
rtvec new_rtvec(int count) {
  rtvec v = static_cast<rtvec>(gc_alloc_cleared(sizeof(rtvec_def) + size_t(count) * sizeof(rtx)));
  v->num_elem = count;
  return v;
}

// Every flag and the unsharing stamp come along too, so callers must clear the flags that should
// not pass to a new node. Slots still point at x's own operands and vectors.
rtx copy_node_words(rtx x) {
  rtx y = static_cast<rtx>(gc_alloc_object(rtx_bytes(code_of(x))));
  std::memcpy(y, x, rtx_bytes(code_of(x)));
  return y;
}

// The operands must be in this order; a PLUS with the CONST_INT first does not match, and the
// copiers would then duplicate the CONST.
bool const_plus_symbol_p(rtx x) {
  if (code_of(x) != CONST) return false;
  rtx inner = rtx_op(x, 0);
  return code_of(inner) == PLUS && code_of(rtx_op(inner, 0)) == SYMBOL_REF &&
         code_of(rtx_op(inner, 1)) == CONST_INT;
}

// The nodes that copy_rtx and copy_insn return as they are (scratches
// aside, which each treats its own way).
static bool shared_by_copies_p(rtx x) {
  switch (code_of(x)) {
    case CODE_LABEL:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case PC:
    case REG:
    case SYMBOL_REF:
    case CC0:
    case ADDRESSOF:
    case QUEUED:
      return true;
    case CONST:
      return const_plus_symbol_p(x);
    default:
      return false;
  }
}

// What copy_rtx returns at once.
static inline bool kept_by_copies_p(rtx x) { return !x || code_of(x) == SCRATCH || shared_by_copies_p(x); }

// A new vector of the copy_rtx copies of v's elements.
static rtvec copy_vector(rtvec v) {
  // The vector itself is always new, even when each element is kept, so storing into the copy's
  // elements cannot alter the original.
  rtvec nv = new_rtvec(rtvec_len(v));
  for (int j = 0; j < rtvec_len(v); j++) {
    rtx op = rtvec_elt(v, j);
    rtvec_elt(nv, j) = kept_by_copies_p(op) ? op : copy_rtx(op);
  }
  return nv;
}

// The operands are tested before the call, so that a register or constant
// operand costs none; the copies are made in the same order.
rtx copy_rtx(rtx x) {
  if (kept_by_copies_p(x)) return x;
  rtx_code code = code_of(x);
  rtx copy = copy_node_words(x);
  // The mark belongs to the original; a node just made has not been visited by an unsharing walk.
  set_used_flag(copy, false);
  // The bit is cleared on insn chain members only, because other codes give it another meaning: on
  // a REG it marks a pointer.
  if (chain_code_p(code)) set_frame_related_flag(copy, false);
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    switch (format[i]) {
      case 'e': {
        rtx op = rtx_op(x, i);
        rtx_op(copy, i) = kept_by_copies_p(op) ? op : copy_rtx(op);
        break;
      }
      case 'E':
      case 'V':
        // A null vector needs nothing, since the word copy already left null in the slot.
        if (rtx_vec(x, i)) rtx_vec(copy, i) = copy_vector(rtx_vec(x, i));
        break;
      case '0':
      case 'S':
      case 'T':
      case 'i':
      case 's':
      case 't':
      case 'u':
      case 'w':
        break;
      default:
        report_internal_abort("rtl.c", 310, "copy_rtx");
    }
  }
  return copy;
}

// Operands stay shared with x. Rebuilding the header drops the used, jump and call flags and keeps
// the other five.
rtx shallow_copy_rtx(rtx x) {
  rtx copy = copy_node_words(x);
  copy->header = rtx_header_word(code_of(x), mode_of(x),
                                 x->header & (RTX_IN_STRUCT_FLAG | RTX_VOLATILE_FLAG |
                                              RTX_UNCHANGING_FLAG | RTX_INTEGRATED_FLAG |
                                              RTX_FRAME_RELATED_FLAG));
  return copy;
}

// may_share is either one node to keep or an EXPR_LIST whose members are all kept; null keeps
// nothing extra. Unlike copy_rtx, this duplicates scratches, ADDRESSOF nodes and
// symbol-plus-integer CONSTs.
rtx copy_most_rtx(rtx x, rtx may_share) {
  if (!x) return x;
  if (x == may_share || (may_share && code_of(may_share) == EXPR_LIST && in_expr_list_p(may_share, x)))
    return x;
  switch (code_of(x)) {
    case CODE_LABEL:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case PC:
    case REG:
    case SYMBOL_REF:
    case CC0:
    case QUEUED:
      return x;
    default:
      break;
  }
  rtx_code code = code_of(x);
  rtx copy = shallow_copy_rtx(x);
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    switch (format[i]) {
      case 'e':
        if (rtx_op(x, i) && rtx_op(x, i) != may_share)
          rtx_op(copy, i) = copy_most_rtx(rtx_op(x, i), may_share);
        break;
      case 'E':
      case 'V':
        if (rtvec v = rtx_vec(x, i)) {
          rtvec nv = new_rtvec(rtvec_len(v));
          for (int j = 0; j < rtvec_len(v); j++)
            rtvec_elt(nv, j) = copy_most_rtx(rtvec_elt(v, j), may_share);
          rtx_vec(copy, i) = nv;
        }
        break;
      case '0':
      case 'S':
      case 'i':
      case 'n':
      case 's':
      case 't':
      case 'u':
      case 'w':
        break;
      default:
        report_internal_abort("rtl.c", 415, "copy_most_rtx");
    }
  }
  return copy;
}

// Flags are not compared, apart from the integrated flag of registers, so a true result does not
// make two nodes interchangeable in every respect.
bool rtx_equal_p(rtx x, rtx y) {
  if (x == y) return true;
  if (!x || !y) return false;
  rtx_code code = code_of(x);
  if (code != code_of(y) || mode_of(x) != mode_of(y)) return false;
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case SCRATCH:
      // Identical pointers were accepted above, so two distinct nodes of these codes count as
      // different, whatever they hold.
      return false;
    case REG:
      return reg_number(x) == reg_number(y) &&
             (!compare_function_value_regs || integrated_flag(x) == integrated_flag(y));
    case LABEL_REF:
    case SYMBOL_REF:
      // Slot 0 is compared as a pointer: the same label node, or the same name string in memory.
      // Equal spelling stored at two addresses does not match.
      return rtx_op(x, 0) == rtx_op(y, 0);
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
      case 'i':
      case 'n':
      case 'w':
        if (rtx_int(x, i) != rtx_int(y, i)) return false;
        break;
      case 's':
      case 'S': {
        const char *a = rtx_str(x, i), *b = rtx_str(y, i);
        if (a != b && (!a || !b || std::strcmp(a, b) != 0)) return false;
        break;
      }
      case 'e':
        if (!rtx_equal_p(rtx_op(x, i), rtx_op(y, i))) return false;
        break;
      case 'E':
      case 'V': {
        rtvec a = rtx_vec(x, i), b = rtx_vec(y, i);
        // A null vector counts as length 0 and so equals an empty one.
        int na = a ? rtvec_len(a) : 0, nb = b ? rtvec_len(b) : 0;
        if (na != nb) return false;
        for (int j = 0; j < na; j++)
          if (!rtx_equal_p(rtvec_elt(a, j), rtvec_elt(b, j))) return false;
        break;
      }
      // Private data, trees and insn references are ignored; two MEMs of one mode and equal
      // addresses match even if their attributes differ.
      case '0':
      case 't':
      case 'u':
        break;
      default:
        report_internal_abort("rtl.c", 520, "rtx_equal_p");
    }
  }
  return true;
}

// Per-call memory of copy_insn: scratches copied so far and the vectors of
// the last asm_operands copied.
static constexpr int max_copied_scratches = 30;
// Shared by every copy_insn_1 call until copy_insn next clears it, so the copier is not reentrant
// across patterns.
static struct {
  int n_scratches;
  rtx scratch_from[max_copied_scratches];
  rtx scratch_to[max_copied_scratches];
  rtvec asm_inputs_from, asm_inputs_to;
  rtvec asm_constraints_from, asm_constraints_to;
} copy_insn_state;

rtx copy_insn(rtx pattern) {
  // Entries left from an earlier pattern would make a scratch or asm vector met again resolve to
  // that pattern's copy.
  std::memset(&copy_insn_state, 0, sizeof copy_insn_state);
  return copy_insn_1(pattern);
}

// What copy_insn_1 returns at once: nothing, or a node every copy shares.
static inline bool kept_by_insn_copies_p(rtx x) { return !x || (code_of(x) != SCRATCH && shared_by_copies_p(x)); }

// The operands are tested before the call, so that a register or constant
// operand costs none; the copies are made in the same order.
rtx copy_insn_1(rtx x) {
  if (!x) return x;
  rtx_code code = code_of(x);
  if (code == SCRATCH) {
    // A scratch that occurs twice in the pattern must be one node in the copy as well, so a repeat
    // returns the copy made the first time.
    for (int i = 0; i < copy_insn_state.n_scratches; i++)
      if (copy_insn_state.scratch_from[i] == x) return copy_insn_state.scratch_to[i];
  } else if (shared_by_copies_p(x)) {
    return x;
  }
  rtx copy = copy_node_words(x);
  set_used_flag(copy, false);
  // On chain members these bits describe the original insn; elsewhere they are left as copied.
  if (chain_code_p(code)) {
    set_jump_flag(copy, false);
    set_call_flag(copy, false);
    set_frame_related_flag(copy, false);
  }
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    switch (format[i]) {
      case 'e': {
        rtx op = rtx_op(x, i);
        rtx_op(copy, i) = kept_by_insn_copies_p(op) ? op : copy_insn_1(op);
        break;
      }
      case 'E':
      case 'V': {
        rtvec v = rtx_vec(x, i);
        // This test must precede the comparisons below, because the remembered vectors are null
        // until an asm_operands has been copied.
        if (!v) break;
        // An asm with several outputs can have several asm_operands sharing one input vector and
        // one constraint vector; reusing the copies preserves that sharing.
        if (v == copy_insn_state.asm_inputs_from) {
          rtx_vec(copy, i) = copy_insn_state.asm_inputs_to;
        } else if (v == copy_insn_state.asm_constraints_from) {
          rtx_vec(copy, i) = copy_insn_state.asm_constraints_to;
        } else {
          rtvec nv = new_rtvec(rtvec_len(v));
          for (int j = 0; j < rtvec_len(v); j++) {
            rtx op = rtvec_elt(v, j);
            rtvec_elt(nv, j) = kept_by_insn_copies_p(op) ? op : copy_insn_1(op);
          }
          rtx_vec(copy, i) = nv;
        }
        break;
      }
      case '0':
      case 'S':
      case 'i':
      case 's':
      case 't':
      case 'u':
      case 'w':
        break;
      default:
        report_internal_abort("rtl.c", 640, "copy_insn_1");
    }
  }
  if (code == SCRATCH) {
    // The 31st distinct scratch in one pattern aborts instead of writing past the arrays.
    if (copy_insn_state.n_scratches == max_copied_scratches)
      report_internal_abort("rtl.c", 650, "copy_insn_1");
    copy_insn_state.scratch_from[copy_insn_state.n_scratches] = x;
    copy_insn_state.scratch_to[copy_insn_state.n_scratches++] = copy;
  } else if (code == ASM_OPERANDS) {
    // Recorded only after the slot loop, when the copy's own vectors are in place. Only the latest
    // pair is remembered, so sharing is kept with the most recently copied asm_operands.
    copy_insn_state.asm_inputs_from = asm_inputs(x);
    copy_insn_state.asm_inputs_to = asm_inputs(copy);
    copy_insn_state.asm_constraints_from = asm_input_constraints(x);
    copy_insn_state.asm_constraints_to = asm_input_constraints(copy);
  }
  return copy;
}
