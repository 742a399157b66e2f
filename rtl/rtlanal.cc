// Questions passes ask about RTL: stability and trapping, mentions and
// overlap, changes between insns, stores and notes, rewriting and walking.
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"

#include "core/diagnostic.h"
#include "regalloc/regclass.h"
#include "target-i386/i386.h"

// Answers questions about RTL expressions and insns, and rewrites or walks expressions in place.
// The predicates are mostly recursive: a switch on the code settles leaves and special shapes, and
// any_subexpr or a loop over the format string puts the same question to the operands. Register
// overlap is decided in refers_to_regno_range_p, which reg_overlap_mentioned_p calls once it has
// turned a register into a number range. Questions about stores run through walk_pattern_stores,
// whose callbacks keep their state in a small struct passed as data. Nothing is remembered between
// calls, but the replace functions modify the expression they are given, so callers must keep the
// returned pointer.
static bool stable_pointer_reg_p(rtx x) {
  // These are pointer comparisons, so only the shared register objects match. The argument pointer
  // counts only while its hard register is fixed; otherwise it may be allocated like any other
  // register and change.
  return x == frame_pointer_reg || x == hard_frame_pointer_reg ||
         (x == arg_pointer_reg && hard_reg_is_fixed[arg_pointer_regnum]) || (pic_table_reg && x == pic_table_reg);
}

// Tells whether the value of x may differ from one evaluation to another. It differs from
// rtx_varies_p in accepting a register marked unchanging as stable. A null expression is stable.
bool rtx_unstable_p(rtx x) {
  if (!x) return false;
  switch (code_of(x)) {
    case MEM:
      // Both halves are needed: unchanging memory read through an ordinary pseudo is still
      // unstable, because the pseudo may come to point elsewhere.
      return !unchanging_flag(x) || rtx_unstable_p(mem_address(x));
    case QUEUED:
      return true;
    case ADDRESSOF:
    case CONST:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case SYMBOL_REF:
    case LABEL_REF:
      return false;
    case REG:
      return !(stable_pointer_reg_p(x) || unchanging_flag(x));
    case ASM_OPERANDS:
      // An asm that is not volatile is only as unstable as its operands, so it goes on to the
      // operand scan below.
      if (volatile_flag(x)) return true;
      break;
    default:
      break;
  }
  return any_subexpr(x, rtx_unstable_p);
}

// The for_alias flag is only handed down until it reaches a LO_SUM, the one place where it changes
// the answer.
bool rtx_varies_p(rtx x, bool for_alias) {
  if (!x) return false;
  switch (code_of(x)) {
    case MEM:
      return !unchanging_flag(x) || rtx_varies_p(mem_address(x), for_alias);
    case QUEUED:
      return true;
    case CONST:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case SYMBOL_REF:
    case LABEL_REF:
      return false;
    case REG:
      // The unchanging flag is not consulted here, so a marked pseudo that rtx_unstable_p calls
      // stable still varies.
      return !stable_pointer_reg_p(x);
    case LO_SUM:
      // Operand 1 alone decides for alias purposes. With a pseudo as operand 0 and a SYMBOL_REF as
      // operand 1 the answer is false when for_alias is set and true when it is not.
      return rtx_varies_p(rtx_op(x, 1), for_alias) || (!for_alias && rtx_varies_p(rtx_op(x, 0), for_alias));
    case ASM_OPERANDS:
      if (volatile_flag(x)) return true;
      break;
    default:
      break;
  }
  return any_subexpr(x, [for_alias](rtx y) { return rtx_varies_p(y, for_alias); });
}

// Looks for memory references inside x and asks about their addresses, not their contents. An
// expression without a MEM answers false.
bool rtx_addr_varies_p(rtx x, bool for_alias) {
  if (!x) return false;
  // A BLK reference counts as varying whatever its address. The search ends at the outermost MEM,
  // since rtx_varies_p itself examines memory nested in the address.
  if (code_of(x) == MEM) return mode_of(x) == BLK || rtx_varies_p(mem_address(x), for_alias);
  return any_subexpr(x, [for_alias](rtx y) { return rtx_addr_varies_p(y, for_alias); });
}

// Conservative: a shape that is not recognised answers true. There is no null check, so x must be
// a real address.
bool rtx_addr_can_trap_p(rtx x) {
  switch (code_of(x)) {
    case SYMBOL_REF:
      // A weak symbol may be left undefined and resolve to address zero.
      return symbol_weak_p(x);
    case LABEL_REF:
      return false;
    case REG:
      if (x == stack_pointer_reg || x == frame_pointer_reg || x == hard_frame_pointer_reg ||
          (x == arg_pointer_reg && hard_reg_is_fixed[arg_pointer_regnum]))
        return false;
      // Virtual registers are later replaced by frame or stack addresses, so they are as good as
      // the frame pointer. Both ends of the range are included.
      return !(reg_number(x) >= virtual_incoming_args_regnum && reg_number(x) <= last_virtual_register);
    case CONST:
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
    case POST_MODIFY:
      // Here operand 0 is the address register, and an offset applied to it is not looked at.
      return rtx_addr_can_trap_p(rtx_op(x, 0));
    case PRE_MODIFY:
    case LO_SUM:
      // In these two forms operand 1 holds the expression that gives the address, so operand 0 is
      // not examined.
      return rtx_addr_can_trap_p(rtx_op(x, 1));
    case PLUS:
      // The frame pointer plus -8 answers false; an ordinary pseudo plus 4 fails the base test and
      // falls through to true. The size of the constant plays no part.
      if (!rtx_addr_can_trap_p(rtx_op(x, 0)) && code_of(rtx_op(x, 1)) == CONST_INT) return false;
      // The PIC register by itself can trap according to the REG case, so its sum with a constant
      // has to be accepted separately.
      if (pic_table_reg && rtx_op(x, 0) == pic_table_reg && constant_p(rtx_op(x, 1))) return false;
      return true;
    default:
      return true;
  }
}

// Tells whether evaluating x could raise a trap. Codes that cannot settle the matter themselves
// break out of the switch, and the operands are then asked.
bool may_trap_p(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
    case PC:
    case CC0:
    case REG:
    case SCRATCH:
      return false;
    case ASM_INPUT:
    case UNSPEC_VOLATILE:
    case TRAP_IF:
    case EXPR_LIST:
      return true;
    case ASM_OPERANDS:
      if (volatile_flag(x)) return true;
      break;
    case MEM:
      // Passing this test is not enough: the address expression is still scanned afterwards as an
      // operand.
      if (rtx_addr_can_trap_p(mem_address(x))) return true;
      break;
    case DIV:
    case MOD:
    case UDIV:
    case UMOD:
      // Integer division is let through only with a constant divisor other than zero. Dividing by
      // 4 goes on to the operand scan, while dividing by 0 or by a register answers true at once.
      // The zero test compares pointers and so relies on zero being the shared const_int_0.
      if (!constant_p(rtx_op(x, 1)) || mode_class_of(mode_of(x)) == MODE_FLOAT || rtx_op(x, 1) == const_int_0)
        return true;
      break;
    case COMPARE:
    case GE:
    case GT:
    case LE:
    case LT:
      // An ordered comparison of floating values can trap on a NaN. The operand modes are tested
      // too because the comparison itself usually has an integer or condition mode. EQ and NE are
      // not listed, so they reach the default, which looks at their own mode only.
      if (mode_class_of(mode_of(x)) == MODE_FLOAT || mode_class_of(mode_of(rtx_op(x, 0))) == MODE_FLOAT ||
          mode_class_of(mode_of(rtx_op(x, 1))) == MODE_FLOAT)
        return true;
      break;
    case NEG:
    case ABS:
      // Changing the sign does not trap even in a floating mode, so these skip the default rule;
      // their operands are still scanned.
      break;
    default:
      if (mode_class_of(mode_of(x)) == MODE_FLOAT) return true;
      break;
  }
  return any_subexpr(x, may_trap_p);
}

// Shared scan behind the two wrappers below. With refs false only volatile asms and
// UNSPEC_VOLATILE count; with refs true calls and volatile memory count as well. The wrappers
// filter out a null x, which this function does not expect.
static bool volatile_scan(rtx x, bool refs) {
  switch (code_of(x)) {
    case ASM_INPUT:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
    case CLOBBER:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
    case HIGH:
    case CONSTANT_P_RTX:
    case PC:
    case CC0:
    case REG:
    case SCRATCH:
      return false;
    case CALL:
      return refs;
    case MEM:
      // Without refs the scan does not enter the memory reference at all, not even its address.
      if (!refs) return false;
      if (volatile_flag(x)) return true;
      break;
    case UNSPEC_VOLATILE:
      return true;
    case ASM_OPERANDS:
      if (volatile_flag(x)) return true;
      break;
    default:
      break;
  }
  return any_subexpr(x, [refs](rtx y) { return volatile_scan(y, refs); });
}

bool volatile_insn_p(rtx x) { return x && volatile_scan(x, false); }
bool volatile_refs_p(rtx x) { return x && volatile_scan(x, true); }

// Tells whether evaluating x does more than produce a value, so that deleting or repeating it
// would change the program.
bool rtx_has_side_effects_p(rtx x) {
  if (!x) return false;
  switch (code_of(x)) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
    case PC:
    case CC0:
    case REG:
    case SCRATCH:
    case ASM_INPUT:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
      return false;
    case CLOBBER:
      // A CLOBBER that has a mode stands where a value is expected and is treated as an effect. A
      // VOID one counts only through its operand.
      if (mode_of(x) != VOID) return true;
      break;
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
    case PRE_MODIFY:
    case POST_MODIFY:
    case CALL:
    case UNSPEC_VOLATILE:
      // The auto-modify codes change their address register as well as yielding an address, so
      // they count even inside a plain load.
      return true;
    case MEM:
    case ASM_OPERANDS:
      if (volatile_flag(x)) return true;
      break;
    default:
      break;
  }
  return any_subexpr(x, rtx_has_side_effects_p);
}

// Finds an ordering comparison, signed or unsigned, anywhere in x. EQ and NE do not count by
// themselves, but their operands are searched.
bool inequality_comparison_p(rtx x) {
  if (!x) return false;
  switch (code_of(x)) {
    case GE:
    case GT:
    case LE:
    case LT:
    case GEU:
    case GTU:
    case LEU:
    case LTU:
      return true;
    default:
      break;
  }
  rtx_code code = code_of(x);
  // In the format string 'e' marks an operand that is one expression and 'E' a vector of them. A
  // vector may be null, hence the check before its length is read.
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      if (inequality_comparison_p(rtx_op(x, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (inequality_comparison_p(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------
// Mentions and overlap.

bool rtx_mentioned_in_p(rtx reg, rtx in) {
  if (!in) return false;
  // Identity finds any kind of expression, including a code label that is searched for.
  if (reg == in) return true;
  switch (code_of(in)) {
    case LABEL_REF:
      return label_ref_label(in) == reg;
    case REG:
      // Only the numbers are compared, not the modes or the registers a wide value spans. Use
      // reg_overlap_mentioned_p when a partial overlap matters.
      return code_of(reg) == REG && reg_number(reg) == reg_number(in);
    case SCRATCH:
    case CC0:
    case PC:
    case CONST_DOUBLE:
    case CONST_VECTOR:
      return false;
    case CONST_INT:
      return code_of(reg) == CONST_INT && int_value(reg) == int_value(in);
    default:
      break;
  }
  // Comparing the codes first avoids a structural comparison at nodes that cannot match.
  if (code_of(reg) == code_of(in) && rtx_equal_p(reg, in)) return true;
  return any_subexpr(in, [reg](rtx y) { return rtx_mentioned_in_p(reg, y); });
}

// The registers [first, end) that x stands for: a reg, or a subreg of a
// hard register counted in the subreg's mode.
static bool reg_range_of(rtx x, int &first, int &end) {
  if (code_of(x) == REG) {
    first = reg_number(x);
    // The end is exclusive. A value that starts at hard register 0 and takes two registers gives
    // [0, 2).
    end = first + hard_regno_nregs(first, mode_of(x));
    return true;
  }
  if (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG) {
    int inner = reg_number(subreg_inner(x));
    // A subreg of a hard register names the registers it really occupies, while a subreg of a
    // pseudo stands for the pseudo's own number.
    first = hard_regno_p(inner) ? subreg_regno(x) : inner;
    end = first + hard_regno_nregs(first, mode_of(x));
    return true;
  }
  // The outputs are left unset on this path, so they may be read only after a true result.
  return false;
}

// Tells whether x refers to a register in [first, end). A register that is merely the destination
// of a SET is not a reference. If skip is not null, the operand slot at that address is ignored,
// as is everything below it.
bool refers_to_regno_range_p(int first, int end, rtx x, rtx *skip) {
  // The loop stands in for recursion into a SET's source; the other paths return from the first
  // pass.
  for (;;) {
    if (!x) return false;
    switch (code_of(x)) {
      case REG: {
        int regno = reg_number(x);
        // Virtual registers become one of these pointers plus an offset, so a range that starts at
        // a virtual register conflicts with each of them although the numbers differ.
        if ((regno == stack_pointer_regnum || regno == arg_pointer_regnum || regno == frame_pointer_regnum) &&
            first >= virtual_incoming_args_regnum && first <= last_virtual_register)
          return true;
        int last = regno + hard_regno_nregs(regno, mode_of(x));
        // This is the overlap test for half-open ranges. A two-register value at 2 spans [2, 4):
        // against [3, 5) it gives 2 < 5 and 4 > 3, a hit; against [4, 5) the test 4 > 4 fails.
        return regno < end && last > first;
      }
      case SUBREG:
        // A subreg of a pseudo or of memory breaks out to the general walk, which reaches the
        // inner expression and judges that as a whole.
        if (code_of(subreg_inner(x)) == REG && hard_regno_p(reg_number(subreg_inner(x)))) {
          int regno = subreg_regno(x);
          int last = regno + hard_regno_nregs(regno, mode_of(x));
          return regno < end && last > first;
        }
        break;
      case SET:
      case CLOBBER: {
        rtx dest = set_dest(x);
        // A store into a SUBREG of a pseudo keeps the rest of the pseudo,
        // so it refers to the whole register; a hard register's words
        // are registers of their own and count by themselves.
        if (&set_dest(x) != skip && code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG &&
            !hard_regno_p(reg_number(subreg_inner(dest))) &&
            refers_to_regno_range_p(first, end, subreg_inner(dest), skip))
          return true;
        // A plain register destination is only written. Other destinations, such as memory,
        // contain registers that are read to form the address.
        if (&set_dest(x) != skip && code_of(dest) != REG && refers_to_regno_range_p(first, end, dest, skip)) return true;
        if (code_of(x) == CLOBBER) return false;
        if (&set_src(x) == skip) return false;
        x = set_src(x);
        continue;
      }
      default:
        break;
    }
    rtx_code code = code_of(x);
    const char *format = rtx_format(code);
    for (int i = rtx_length(code) - 1; i >= 0; i--) {
      if (format[i] == 'e') {
        // The comparison is between slot addresses, so the same expression reached through another
        // slot is still searched.
        if (&rtx_op(x, i) != skip && refers_to_regno_range_p(first, end, rtx_op(x, i), skip)) return true;
      } else if (format[i] == 'E' && rtx_vec(x, i)) {
        for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
          if (&rtx_vec_elt(x, i, j) != skip && refers_to_regno_range_p(first, end, rtx_vec_elt(x, i, j), skip))
            return true;
      }
    }
    return false;
  }
}

// Tells whether changing x could affect the value of in. Here x must be a register, a subreg,
// memory, one of the special registers, a PARALLEL of such places or a constant; anything else
// aborts.
bool reg_overlap_mentioned_p(rtx x, rtx in) {
  if (!x || !in) return false;
  while (code_of(x) == STRICT_LOW_PART) x = rtx_op(x, 0);
  if (constant_p(x) || constant_p(in)) return false;
  switch (code_of(x)) {
    case SUBREG:
      // A subreg of something other than a register, memory for instance, is judged by what it
      // wraps.
      if (code_of(subreg_inner(x)) != REG) return reg_overlap_mentioned_p(subreg_inner(x), in);
      [[fallthrough]];
    case REG: {
      int first, end;
      // The result can be ignored, since only a REG or a subreg of a REG gets here and
      // reg_range_of accepts both.
      reg_range_of(x, first, end);
      return refers_to_regno_range_p(first, end, in, nullptr);
    }
    case MEM:
      // Any two memory references are taken to overlap; the addresses are not compared.
      if (code_of(in) == MEM) return true;
      // Vector elements count as well as plain operands, so that a mem
      // inside a parallel is seen.
      return any_subexpr(in, [x](rtx y) { return reg_overlap_mentioned_p(x, y); });
    case SCRATCH:
    case PC:
    case CC0:
      return rtx_mentioned_in_p(x, in);
    case PARALLEL: {
      rtvec v = rtx_vec(x, 0);
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
        rtx elt = rtvec_elt(v, i);
        // The elements are list nodes whose datum is the place itself. A node without a datum
        // names no place and is skipped.
        if (elt && note_datum(elt) && reg_overlap_mentioned_p(note_datum(elt), in)) return true;
      }
      return false;
    }
    default:
      report_internal_abort("rtlanal.c", 1240, "reg_overlap_mentioned_p");
  }
}

// Counts how often find occurs in x, by identity, or by structure when both are memory. With
// count_dest false, a SET whose destination is find itself does not count that destination. For r
// = r + 1 that gives 1, against 2 with the flag on.
int count_occurrences(rtx x, rtx find, bool count_dest) {
  if (!x) return 0;
  if (x == find) return 1;
  rtx_code code = code_of(x);
  switch (code) {
    case REG:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
    case HIGH:
    case CONSTANT_P_RTX:
    case CODE_LABEL:
    case PC:
    case CC0:
      return 0;
    case MEM:
      // Memory that is not equal is still searched, since find may occur in its address.
      if (code_of(find) == MEM && rtx_equal_p(x, find)) return 1;
      break;
    case SET:
      // Only a destination that is exactly find is left out. If find is used in the address of a
      // stored memory, the general walk below counts it.
      if (set_dest(x) == find && !count_dest) return count_occurrences(set_src(x), find, count_dest);
      break;
    default:
      break;
  }
  int count = 0;
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      count += count_occurrences(rtx_op(x, i), find, count_dest);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) count += count_occurrences(rtx_vec_elt(x, i, j), find, count_dest);
    }
  }
  return count;
}

// Asks about the slot and not its content: an equal or even shared expression held in another slot
// does not match.
bool loc_mentioned_in_p(rtx *location, rtx in) {
  if (!in) return false;
  rtx_code code = code_of(in);
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (&rtx_op(in, i) == location || loc_mentioned_in_p(location, rtx_op(in, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(in, i)) {
      for (int j = rtx_vec_len(in, i) - 1; j >= 0; j--)
        if (&rtx_vec_elt(in, i, j) == location || loc_mentioned_in_p(location, rtx_vec_elt(in, i, j))) return true;
    }
  }
  return false;
}

// Returns the first register in operand order whose own number is regno, destinations included.
// Only the starting number is compared, so a two-register value at 0 is not found when asking for
// 1.
rtx find_regno_use(int regno, rtx x) {
  if (!x) return nullptr;
  if (code_of(x) == REG) return reg_number(x) == regno ? x : nullptr;
  rtx_code code = code_of(x);
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      if (rtx found = find_regno_use(regno, rtx_op(x, i))) return found;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (rtx found = find_regno_use(regno, rtx_vec_elt(x, i, j))) return found;
    }
  }
  return nullptr;
}

// Returns the constant offset of an address, with or without a CONST wrapper: symbol + 12 gives
// 12, symbol - 12 gives -12, and any other shape gives 0.
int32_t get_integer_term(rtx x) {
  if (code_of(x) == CONST) x = rtx_op(x, 0);
  if (code_of(x) == PLUS && code_of(rtx_op(x, 1)) == CONST_INT) return int_value(rtx_op(x, 1));
  // The negation is done unsigned so that the smallest int32_t wraps to itself instead of
  // overflowing.
  if (code_of(x) == MINUS && code_of(rtx_op(x, 1)) == CONST_INT)
    return int32_t(0u - uint32_t(int_value(rtx_op(x, 1))));
  return 0;
}

// The counterpart of get_integer_term: it returns the base that the offset is added to. It insists
// on the CONST wrapper and returns null when there is no integer offset.
rtx get_related_value(rtx x) {
  if (code_of(x) != CONST) return nullptr;
  x = rtx_op(x, 0);
  if ((code_of(x) == PLUS || code_of(x) == MINUS) && code_of(rtx_op(x, 1)) == CONST_INT) return rtx_op(x, 0);
  return nullptr;
}

// ---------------------------------------------------------------------
// Between two insns.

bool no_labels_between_p(rtx from, rtx to) {
  // An empty range answers false, as though a label were in the way.
  if (from == to) return false;
  // Neither end is examined. Running off the end of the chain counts the same as reaching to.
  for (rtx p = insn_next(from); p && p != to; p = insn_next(p))
    if (code_of(p) == CODE_LABEL) return false;
  return true;
}

// Looks at the insns strictly between the two, so uses in from or to themselves do not count.
bool reg_used_between_p(rtx reg, rtx from, rtx to) {
  if (from == to) return false;
  for (rtx insn = insn_next(from); insn && insn != to; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    if (reg_overlap_mentioned_p(reg, insn_pattern(insn))) return true;
    // A call's argument and clobbered registers are listed in its usage rather than in its
    // pattern, so they need a look of their own.
    if (code_of(insn) == CALL_INSN && (find_reg_fusage(insn, USE, reg) || find_reg_fusage(insn, CLOBBER, reg)))
      return true;
  }
  return false;
}

bool reg_set_between_p(rtx reg, rtx from, rtx to) {
  if (from == to) return false;
  for (rtx insn = insn_next(from); insn && insn != to; insn = insn_next(insn))
    if (insn_p(insn) && insn_sets_reg_p(reg, insn)) return true;
  return false;
}

// Asks whether a register used in x is set between the insns. For memory this covers the address
// registers only; a store into that memory goes unnoticed, and rtx_changed_between_p is the
// stricter question.
bool regs_set_between_p(rtx x, rtx from, rtx to) {
  if (!x) return false;
  if (constant_p(x) || code_of(x) == PC || code_of(x) == CC0) return false;
  if (code_of(x) == REG) return reg_set_between_p(x, from, to);
  return any_subexpr(x, [from, to](rtx y) { return regs_set_between_p(y, from, to); });
}

// Whether x may change, by the insns from..to or by one insn.
static bool rtx_changed_in(rtx x, rtx from, rtx to, rtx insn) {
  if (!x) return false;
  switch (code_of(x)) {
    case PC:
    case CC0:
      return true;
    case MEM:
      // Writable memory is assumed to change without looking at the insns. Unchanging memory can
      // still vary through its address, so it goes on to the operand scan.
      if (!unchanging_flag(x)) return true;
      break;
    case REG:
      // A non-null insn selects the single-insn question and leaves from and to unused; otherwise
      // the range is searched.
      return insn ? insn_sets_reg_p(x, insn) : reg_set_between_p(x, from, to);
    default:
      if (constant_p(x)) return false;
      break;
  }
  return any_subexpr(x, [from, to, insn](rtx y) { return rtx_changed_in(y, from, to, insn); });
}

bool rtx_changed_between_p(rtx x, rtx from, rtx to) { return rtx_changed_in(x, from, to, nullptr); }
bool rtx_changed_by_insn_p(rtx x, rtx insn) { return rtx_changed_in(x, nullptr, nullptr, insn); }

// Rounds up to four-byte words: 1 byte gives 1, 6 bytes give 2, 8 bytes give 2.
static int word_count(machine_mode mode) { return int((mode_size(mode) + 3) / 4); }

// Tells whether the pattern needs the old value of reg. Being stored into does not count by
// itself, but feeding an address or surviving a partial store does.
bool pattern_references_reg_p(rtx reg, rtx pattern) {
  switch (code_of(pattern)) {
    case SET: {
      if (reg_overlap_mentioned_p(reg, set_src(pattern))) return true;
      rtx dest = set_dest(pattern);
      rtx_code dc = code_of(dest);
      // A plain destination is overwritten as a whole. A one-word subreg of a two-word register is
      // not plain, because the other word survives the store and the old value still matters.
      bool plain = dc == PC || dc == REG || dc == CC0 ||
                   (dc == SUBREG && code_of(subreg_inner(dest)) == REG &&
                    word_count(mode_of(dest)) == word_count(mode_of(subreg_inner(dest))));
      return !plain && reg_overlap_mentioned_p(reg, dest);
    }
    case ASM_OPERANDS: {
      rtvec v = asm_inputs(pattern);
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--)
        if (reg_overlap_mentioned_p(reg, rtvec_elt(v, i))) return true;
      return false;
    }
    case CALL:
    case USE:
    case IF_THEN_ELSE:
      return reg_overlap_mentioned_p(reg, pattern);
    case TRAP_IF:
    case PREFETCH:
      return reg_overlap_mentioned_p(reg, rtx_op(pattern, 0));
    case UNSPEC:
    case UNSPEC_VOLATILE:
    case PARALLEL: {
      bool parallel = code_of(pattern) == PARALLEL;
      rtvec v = rtx_vec(pattern, 0);
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
        rtx elt = rtvec_elt(v, i);
        // The elements of a PARALLEL are patterns, so their stores follow the SET rule above. The
        // operands of an UNSPEC are plain values, and any mention of reg in them is a read.
        if (parallel ? pattern_references_reg_p(reg, elt) : reg_overlap_mentioned_p(reg, elt)) return true;
      }
      return false;
    }
    case CLOBBER:
      // Clobbering a register reads nothing; clobbering memory still reads its address.
      return code_of(rtx_op(pattern, 0)) == MEM && reg_overlap_mentioned_p(reg, mem_address(rtx_op(pattern, 0)));
    case COND_EXEC:
      // The condition is read whether or not the guarded pattern runs.
      return reg_overlap_mentioned_p(reg, rtx_op(pattern, 0)) || pattern_references_reg_p(reg, rtx_op(pattern, 1));
    default:
      return false;
  }
}

bool insn_sets_reg_p(rtx reg, rtx insn) {
  if (code_of(insn) == CALL_INSN) {
    // A call is assumed to change all hard registers and all memory. Pseudos fall through to the
    // usage list and to the stores in the pattern.
    if ((code_of(reg) == REG && hard_regno_p(reg_number(reg))) || code_of(reg) == MEM) return true;
    if (find_reg_fusage(insn, CLOBBER, reg)) return true;
  }
  // This also reports a change when x is memory and the insn sets a register used in its address.
  return find_store_of_rtx(reg, insn) != nullptr;
}

// Tells whether from through to can be moved without splitting an exception region. With new_end
// given, the range may grow past to over notes that close regions opened inside it, and the last
// insn to move is stored there. It is written only when the answer is true.
bool insns_safe_to_move_p(rtx from, rtx to, rtx *new_end) {
  int depth = 0;
  bool past_to = false;
  for (rtx insn = from; insn; insn = insn_next(insn)) {
    if (code_of(insn) == NOTE) {
      if (note_line(insn) == NOTE_INSN_EH_REGION_BEG) {
        depth++;
      } else if (note_line(insn) == NOTE_INSN_EH_REGION_END) {
        // This note closes a region that was opened before from, so moving the range would
        // separate the pair.
        if (depth == 0) return false;
        depth--;
      }
    } else if (past_to) {
      // Beyond to only notes may join the range. A real insn reached while a region is still open
      // ends the attempt.
      return false;
    }
    if (insn == to) {
      // For from, region start, to, region end the depth is 1 here. Without new_end that fails;
      // with it the walk goes one step further, the depth drops to 0 and the end note becomes the
      // new end.
      if (!new_end) return depth == 0;
      past_to = true;
    }
    if (past_to && depth == 0) {
      *new_end = insn;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------
// Stores, sets and notes.

// Reports what one SET or CLOBBER stores into.
static inline void walk_one_store(rtx pattern, void (*fn)(rtx, rtx, void *), void *data) {
  rtx dest = set_dest(pattern);
  for (;;) {
    rtx_code c = code_of(dest);
    // Partial stores are peeled down to the object they modify. A subreg of a hard register is
    // kept, since it names particular registers and peeling it would report the wrong ones.
    if (c == ZERO_EXTRACT || c == SIGN_EXTRACT || c == STRICT_LOW_PART ||
        (c == SUBREG && !(code_of(subreg_inner(dest)) == REG && hard_regno_p(reg_number(subreg_inner(dest))))))
      dest = rtx_op(dest, 0);
    else
      break;
  }
  // A value spread over several places has a PARALLEL as destination, and each place is reported
  // separately with the same pattern.
  if (code_of(dest) == PARALLEL) {
    rtvec v = rtx_vec(dest, 0);
    for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
      rtx elt = rtvec_elt(v, i);
      if (elt && note_datum(elt)) fn(note_datum(elt), pattern, data);
    }
  } else {
    fn(dest, pattern, data);
  }
}

// The elements of a parallel are walked here, last first, and only a
// parallel nested in one recurses.
void walk_pattern_stores(rtx pattern, void (*fn)(rtx, rtx, void *), void *data) {
  // The condition stores nothing, so only the guarded pattern matters.
  if (code_of(pattern) == COND_EXEC) pattern = rtx_op(pattern, 1);
  rtx_code code = code_of(pattern);
  if (code == SET || code == CLOBBER) {
    walk_one_store(pattern, fn, data);
  } else if (code == PARALLEL) {
    rtvec v = rtx_vec(pattern, 0);
    for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
      rtx elt = rtvec_elt(v, i);
      if (code_of(elt) == COND_EXEC) elt = rtx_op(elt, 1);
      rtx_code elt_code = code_of(elt);
      if (elt_code == SET || elt_code == CLOBBER)
        walk_one_store(elt, fn, data);
      else if (elt_code == PARALLEL)
        walk_pattern_stores(elt, fn, data);
    }
  }
}

// Hands fn the address of each slot holding an expression the pattern reads, so fn may replace it.
// The callback gets whole expressions and must look inside them itself. Registers that are only
// stored into are not reported.
void walk_pattern_uses(rtx *pattern, void (*fn)(rtx *, void *), void *data) {
  rtx body = *pattern;
  switch (code_of(body)) {
    case COND_EXEC:
      fn(&rtx_op(body, 0), data);
      walk_pattern_uses(&rtx_op(body, 1), fn, data);
      return;
    case PARALLEL:
    case UNSPEC:
    case UNSPEC_VOLATILE: {
      rtvec v = rtx_vec(body, 0);
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
        // Elements of a PARALLEL are patterns with uses of their own, while UNSPEC operands are
        // already values.
        if (code_of(body) == PARALLEL)
          walk_pattern_uses(&rtvec_elt(v, i), fn, data);
        else
          fn(&rtvec_elt(v, i), data);
      }
      return;
    }
    case USE:
    case PREFETCH:
    case TRAP_IF:
      fn(&rtx_op(body, 0), data);
      return;
    case ASM_OPERANDS: {
      rtvec v = asm_inputs(body);
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) fn(&rtvec_elt(v, i), data);
      return;
    }
    case CLOBBER:
      if (code_of(rtx_op(body, 0)) == MEM) fn(&mem_address(rtx_op(body, 0)), data);
      return;
    case SET: {
      fn(&set_src(body), data);
      rtx *dest = &set_dest(body);
      while (code_of(*dest) == SUBREG || code_of(*dest) == STRICT_LOW_PART) dest = &rtx_op(*dest, 0);
      // The width and position of a bit-field are read even though the field is being written.
      if (code_of(*dest) == ZERO_EXTRACT) {
        fn(&rtx_op(*dest, 1), data);
        fn(&rtx_op(*dest, 2), data);
      }
      // The earlier loop stopped at a ZERO_EXTRACT so that its operands could be reported; this
      // one passes through it to reach the object underneath.
      while (code_of(*dest) == SUBREG || code_of(*dest) == STRICT_LOW_PART || code_of(*dest) == ZERO_EXTRACT)
        dest = &rtx_op(*dest, 0);
      // Storing to memory reads the address but not the memory, so only the address slot is
      // passed.
      if (code_of(*dest) == MEM) fn(&mem_address(*dest), data);
      return;
    }
    default:
      fn(pattern, data);
      return;
  }
}

namespace {
// Carries the search through walk_pattern_stores: x is the place sought and found the first
// matching SET or CLOBBER, null until there is one.
struct store_search {
  rtx x;
  rtx found;
};
}  // namespace

static void note_store_of(rtx dest, rtx setter, void *data) {
  store_search *s = static_cast<store_search *>(data);
  // The walk cannot be stopped early, so later stores are ignored. Parallels are walked last
  // element first, which makes the last matching element the one returned.
  if (s->found) return;
  // A memory store matches only an equal x, so one that may alias it is not reported. A register
  // store matches on any overlap, also when the register is used in the address of x.
  if (rtx_equal_p(dest, s->x) || (code_of(dest) != MEM && reg_overlap_mentioned_p(dest, s->x))) s->found = setter;
}

// Takes either an insn or a bare pattern. The result is the SET or CLOBBER itself, not its
// destination.
rtx find_store_of_rtx(rtx x, rtx insn_or_pattern) {
  rtx pattern = insn_or_pattern;
  if (chain_member_p(insn_or_pattern)) {
    // Notes, labels and the like are in the chain but have no pattern to read.
    if (!insn_p(insn_or_pattern)) return nullptr;
    pattern = insn_pattern(insn_or_pattern);
  }
  store_search s = {x, nullptr};
  walk_pattern_stores(pattern, note_store_of, &s);
  return s.found;
}

// The one set of several whose result the insn's REG_UNUSED notes leave
// used (a store with side effects is always used); null unless exactly
// one.  Kept out of line so the common shapes pay for no saved registers.
[[gnu::noinline]] static rtx useful_single_set(rtx insn, rtvec v) {
  rtx useful = nullptr;
  for (int i = 0; i < rtvec_len(v); i++) {
    rtx elt = rtvec_elt(v, i);
    if (code_of(elt) != SET) continue;
    // With two sets, one of them marked REG_UNUSED, the marked one is passed over and the other is
    // the answer, unless the marked one has side effects.
    if (lookup_reg_note(insn, REG_UNUSED, set_dest(elt)) && !rtx_has_side_effects_p(elt)) continue;
    if (useful) return nullptr;
    useful = elt;
  }
  return useful;
}

// The shape alone decides most parallels: with at most one SET beside
// uses and clobbers, that SET is the answer whatever the REG_UNUSED notes
// say (a useful set is the one useful set; an unused one is the only set).
// Only with several sets are the notes read, to find the one set whose
// result is used.
rtx pattern_single_set(rtx insn, rtx pattern) {
  // A bare SET also gives null here; only a PARALLEL is taken apart.
  if (code_of(pattern) != PARALLEL) return nullptr;
  rtvec v = rtx_vec(pattern, 0);
  int n = v ? rtvec_len(v) : 0;
  rtx first = nullptr;
  bool several = false;
  for (int i = 0; i < n; i++) {
    rtx elt = rtvec_elt(v, i);
    switch (code_of(elt)) {
      case USE:
      case CLOBBER:
        break;
      case SET:
        if (first) several = true;
        else first = elt;
        break;
      default:
        // Any other element does work that a single SET could not describe.
        return nullptr;
    }
  }
  // Without an insn there are no notes: every set is useful.
  if (!several) return first;
  return insn ? useful_single_set(insn, v) : nullptr;
}

// Counts the SETs at the top level of the pattern without regard to REG_UNUSED notes, so it can
// answer true where a single useful set exists.
bool insn_has_multiple_sets_p(rtx insn) {
  if (!insn_p(insn) || code_of(insn_pattern(insn)) != PARALLEL) return false;
  rtvec v = rtx_vec(insn_pattern(insn), 0);
  int sets = 0;
  for (int i = 0; v && i < rtvec_len(v); i++)
    if (code_of(rtvec_elt(v, i)) == SET && ++sets > 1) return true;
  return false;
}

// Whether the set copies a place onto itself, its side effects aside.
static bool self_copy_p(rtx src, rtx dst) {
  if (code_of(dst) == MEM && code_of(src) == MEM) return rtx_equal_p(dst, src);
  if (code_of(dst) == PC && code_of(src) == PC) return true;
  // Operand 2 is the position of the field: writing an object into its own field at position 0
  // changes nothing, while a field elsewhere would move bits.
  if (code_of(dst) == ZERO_EXTRACT || code_of(dst) == SIGN_EXTRACT)
    return rtx_equal_p(rtx_op(dst, 0), src) && rtx_op(dst, 2) == const_int_0;
  if (code_of(dst) == STRICT_LOW_PART) dst = rtx_op(dst, 0);
  if (code_of(src) == SUBREG && code_of(dst) == SUBREG) {
    // The same register at different byte offsets is a move between its parts.
    if (subreg_byte(src) != subreg_byte(dst)) return false;
    src = subreg_inner(src);
    dst = subreg_inner(dst);
  }
  return code_of(src) == REG && code_of(dst) == REG && reg_number(src) == reg_number(dst);
}

// noop_set_p for a destination other than a register.  The cheap test of
// the shape first: most sets are no copies at all, and a memory
// destination is a copy only of an equal memory.
bool noop_set_other_p(rtx set) {
  rtx src = set_src(set), dst = set_dest(set);
  if (code_of(dst) == MEM && code_of(src) != MEM) return false;
  // Copying a volatile place onto itself is still an access and has to stay.
  return self_copy_p(src, dst) && !rtx_has_side_effects_p(src) && !rtx_has_side_effects_p(dst);
}

bool noop_move_insn_p(rtx insn) {
  if (insn_icode(insn) == noop_move_icode) return true;
  // Such a note attaches information to the insn that would be lost with it, so the insn is not
  // reported even if it copies a register to itself.
  if (lookup_reg_note(insn, REG_EQUAL, nullptr) || lookup_reg_note(insn, REG_RETVAL, nullptr)) return false;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == SET) return noop_set_p(pattern);
  if (code_of(pattern) == PARALLEL) {
    rtvec v = rtx_vec(pattern, 0);
    for (int i = 0; v && i < rtvec_len(v); i++) {
      rtx elt = rtvec_elt(v, i);
      // Uses and clobbers do not stop a parallel from being a no-op; one made of nothing else
      // answers true as well.
      if (code_of(elt) == USE || code_of(elt) == CLOBBER) continue;
      if (code_of(elt) == SET && noop_set_p(elt)) continue;
      return false;
    }
    return true;
  }
  return false;
}

// Searches backwards from *insn for the value last stored into x. On success it returns that value
// and moves *insn to the insn that stored it; otherwise it returns x and leaves *insn alone. A
// code label ends the search, since control may arrive there from elsewhere.
rtx find_last_value(rtx x, rtx *insn, rtx valid_to, bool allow_hard) {
  for (rtx p = insn_prev(*insn); p && code_of(p) != CODE_LABEL; p = insn_prev(p)) {
    if (!insn_p(p)) continue;
    rtx set = insn_single_set(p);
    if (set && rtx_equal_p(x, set_dest(set))) {
      rtx src = set_src(set);
      rtx note = lookup_reg_note(p, REG_EQUAL, nullptr);
      // The note states the value more directly than the computation does. An EXPR_LIST is not a
      // value, so the source is kept in that case.
      if (note && code_of(note_datum(note)) != EXPR_LIST) src = note_datum(note);
      // The range starts one insn before p so that p itself is included. For x = x + 1 the source
      // is changed by its own insn, and the value is rejected. A null valid_to skips the test.
      if ((!valid_to || !rtx_changed_between_p(src, insn_prev(p), valid_to)) &&
          (allow_hard || !(code_of(src) == REG && hard_regno_p(reg_number(src))))) {
        *insn = p;
        return src;
      }
      // Anything stored earlier has been overwritten here, so looking further back would give a
      // stale value.
      break;
    }
    // The insn changes x in a way that gives no single value, so the search has to end.
    if (insn_sets_reg_p(x, p)) break;
  }
  return x;
}

// Counts the whole span of reg: a two-register value at 0 covers 0 and 1 but not 2.
static bool reg_covers_p(rtx reg, int regno) {
  if (code_of(reg) != REG) return false;
  int first = reg_number(reg);
  return regno >= first && regno < first + hard_regno_nregs(first, mode_of(reg));
}

// For a value in several registers, all of them must die or be set in the insn; one that stays
// live makes the answer false.
bool dead_or_set_p(rtx insn, rtx x) {
  if (code_of(x) == CC0) return true;
  if (code_of(x) != REG) report_internal_abort("rtlanal.c", 2110, "dead_or_set_p");
  int first = reg_number(x), end = first + hard_regno_nregs(first, mode_of(x));
  for (int r = first; r < end; r++)
    if (!dead_or_set_regno_p(insn, r)) return false;
  return true;
}

// The register a store destination stands for: a subreg of the same word
// count is its register.
static rtx stored_register(rtx dest) {
  // A subreg of fewer words leaves part of the register untouched and is therefore not replaced by
  // it.
  if (code_of(dest) == SUBREG && word_count(mode_of(dest)) == word_count(mode_of(subreg_inner(dest))))
    dest = subreg_inner(dest);
  return dest;
}

// Looks for the register in three places in turn: the REG_DEAD notes, a call's clobber list and
// the stores of the pattern.
bool dead_or_set_regno_p(rtx insn, int regno) {
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_DEAD && reg_covers_p(note_datum(note), regno)) return true;
  if (code_of(insn) == CALL_INSN && find_regno_fusage(insn, CLOBBER, regno)) return true;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == COND_EXEC) pattern = rtx_op(pattern, 1);
  if (code_of(pattern) == SET) return reg_covers_p(stored_register(set_dest(pattern)), regno);
  if (code_of(pattern) == PARALLEL) {
    rtvec v = rtx_vec(pattern, 0);
    for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
      rtx elt = rtvec_elt(v, i);
      if (code_of(elt) == COND_EXEC) elt = rtx_op(elt, 1);
      if ((code_of(elt) == SET || code_of(elt) == CLOBBER) && reg_covers_p(stored_register(set_dest(elt)), regno))
        return true;
    }
  }
  return false;
}

// A null datum matches any note of the kind. Otherwise the datum is compared by identity, not by
// structure.
rtx lookup_reg_note(rtx insn, reg_note_kind kind, rtx datum) {
  if (!insn || !insn_p(insn)) return nullptr;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == kind && (!datum || note_datum(note) == datum)) return note;
  return nullptr;
}

// Matches by coverage, so a note on a two-register value at 0 is found when asking for 1.
rtx lookup_regno_note(rtx insn, reg_note_kind kind, int regno) {
  if (!insn || !insn_p(insn)) return nullptr;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == kind && note_datum(note) && reg_covers_p(note_datum(note), regno)) return note;
  return nullptr;
}

rtx lookup_equal_or_equiv_note(rtx insn) {
  // The note describes the insn's one result, so with several sets it would be unclear which is
  // meant.
  if (!insn_single_set(insn)) return nullptr;
  // REG_EQUIV is tried first because it holds wherever the register is used, whereas REG_EQUAL
  // speaks only of this insn's result.
  if (rtx note = lookup_reg_note(insn, REG_EQUIV, nullptr)) return note;
  return lookup_reg_note(insn, REG_EQUAL, nullptr);
}

bool find_reg_fusage(rtx insn, rtx_code code, rtx datum) {
  if (code_of(insn) != CALL_INSN) return false;
  if (!datum) report_internal_abort("rtlanal.c", 2260, "find_reg_fusage");
  // Something other than a register, such as memory, is matched by structure against the whole
  // usage entry.
  if (code_of(datum) != REG) {
    for (rtx link = call_usage(insn); link; link = note_next(link)) {
      rtx use = note_datum(link);
      if (code_of(use) == code && rtx_equal_p(rtx_op(use, 0), datum)) return true;
    }
    return false;
  }
  int first = reg_number(datum);
  // Pseudos answer false without a search, as the usage lookup by number handles hard registers
  // only.
  if (!hard_regno_p(first)) return false;
  int end = first + hard_regno_nregs(first, mode_of(datum));
  for (int r = first; r < end; r++)
    if (find_regno_fusage(insn, code, r)) return true;
  return false;
}

bool find_regno_fusage(rtx insn, rtx_code code, int regno) {
  if (code_of(insn) != CALL_INSN || !hard_regno_p(regno)) return false;
  for (rtx link = call_usage(insn); link; link = note_next(link)) {
    rtx use = note_datum(link);
    if (code_of(use) == code && reg_covers_p(rtx_op(use, 0), regno)) return true;
  }
  return false;
}

// A pure call carries the unchanging flag and also a USE of BLK memory whose address is a SCRATCH,
// meaning that it may read memory at large. A call with the flag but without that entry answers
// false.
bool pure_call_p(rtx insn) {
  if (code_of(insn) != CALL_INSN || !unchanging_flag(insn)) return false;
  for (rtx link = call_usage(insn); link; link = note_next(link)) {
    rtx use = note_datum(link);
    if (code_of(use) == USE && code_of(rtx_op(use, 0)) == MEM && mode_of(rtx_op(use, 0)) == BLK &&
        code_of(mem_address(rtx_op(use, 0))) == SCRATCH)
      return true;
  }
  return false;
}

void remove_note(rtx insn, rtx note) {
  if (!note) return;
  // Walking the links instead of the notes lets the head of the list be unlinked like any other
  // note. The note must be on the list, or the function aborts.
  for (rtx *link = &insn_reg_notes(insn); *link; link = &note_next(*link)) {
    if (*link == note) {
      *link = note_next(note);
      return;
    }
  }
  report_internal_abort("rtlanal.c", 2350, "remove_note");
}

bool in_expr_list_p(rtx list, rtx node) {
  for (; list; list = note_next(list))
    if (note_datum(list) == node) return true;
  return false;
}

// Unlinks the first entry that holds node; later duplicates stay. Unlike remove_note, it takes the
// node rather than the list entry and accepts a node that is absent.
void remove_from_expr_list(rtx node, rtx *list) {
  for (; *list; list = &note_next(*list)) {
    if (note_datum(*list) == node) {
      *list = note_next(*list);
      return;
    }
  }
}

// ---------------------------------------------------------------------
// Rewriting and walking.

rtx replace_rtx(rtx x, rtx from, rtx to) {
  // The match is by identity, and `to` is put in without copying, so each replaced spot shares the
  // same object.
  if (x == from) return to;
  if (!x) return x;
  rtx_code code = code_of(x);
  if (code == CONST_DOUBLE) return x;
  // A constant that replaces the operand of a SUBREG or ZERO_EXTEND is
  // folded in the operand's own mode: the operand may be a SUBREG of
  // `from` that has folded already, narrower than `from`.
  if (code == SUBREG) {
    // The mode must be read before the replacement, because a CONST_INT has no mode of its own to
    // recover it from.
    machine_mode inner_mode = mode_of(subreg_inner(x));
    rtx inner = replace_rtx(subreg_inner(x), from, to);
    if (code_of(inner) == CONST_INT) {
      rtx simple = simplify_subreg(mode_of(x), inner, inner_mode, subreg_byte(x));
      if (!simple) report_internal_abort("rtlanal.c", 2420, "replace_rtx");
      return simple;
    }
    subreg_inner(x) = inner;
    return x;
  }
  if (code == ZERO_EXTEND) {
    machine_mode inner_mode = mode_of(rtx_op(x, 0));
    rtx inner = replace_rtx(rtx_op(x, 0), from, to);
    if (code_of(inner) == CONST_INT) {
      rtx simple = simplify_unary_operation(ZERO_EXTEND, mode_of(x), inner, inner_mode);
      if (!simple) report_internal_abort("rtlanal.c", 2432, "replace_rtx");
      return simple;
    }
    rtx_op(x, 0) = inner;
    return x;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      // Operands are overwritten in place and all slots are treated alike, so destinations of a
      // SET are replaced too.
      rtx_op(x, i) = replace_rtx(rtx_op(x, i), from, to);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        rtx_vec_elt(x, i, j) = replace_rtx(rtx_vec_elt(x, i, j), from, to);
    }
  }
  return x;
}

// Replaces registers through map, which is indexed by register number and has count entries; a
// null entry or a number past the end leaves the register alone. With replace_dest false a
// register being set is kept. The expression is modified in place.
rtx replace_regs(rtx x, rtx *map, int count, bool replace_dest) {
  if (!x) return x;
  rtx_code code = code_of(x);
  switch (code) {
    case REG:
      if (reg_number(x) < count && map[reg_number(x)]) {
        rtx entry = map[reg_number(x)];
        // Plain registers may be shared between expressions but subregs may not, so each use gets
        // its own copy.
        return code_of(entry) == SUBREG ? copy_rtx(entry) : entry;
      }
      return x;
    case SCRATCH:
    case PC:
    case CC0:
      return x;
    case SUBREG: {
      rtx inner = subreg_inner(x);
      // Mapping the inner register to a SUBREG would leave one subreg inside another, which is not
      // valid, so the two are folded into one.
      if (code_of(inner) == REG && reg_number(inner) < count && map[reg_number(inner)] &&
          code_of(map[reg_number(inner)]) == SUBREG) {
        rtx entry = map[reg_number(inner)];
        return simplify_gen_subreg(mode_of(x), entry, mode_of(entry), subreg_byte(x));
      }
      break;
    }
    case SET: {
      if (replace_dest) {
        set_dest(x) = replace_regs(set_dest(x), map, count, false);
      } else {
        rtx dest = set_dest(x);
        // Although the destination itself stays, the registers that address it are read and must
        // follow the map.
        if (code_of(dest) == MEM)
          mem_address(dest) = replace_regs(mem_address(dest), map, count, false);
        else if (code_of(dest) == STRICT_LOW_PART)
          rtx_op(dest, 0) = replace_regs(rtx_op(dest, 0), map, count, false);
        else if (code_of(dest) == ZERO_EXTRACT)
          set_dest(x) = replace_regs(dest, map, count, false);
      }
      set_src(x) = replace_regs(set_src(x), map, count, false);
      return x;
    }
    default:
      if (constant_p(x)) return x;
      break;
  }
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      rtx_op(x, i) = replace_regs(rtx_op(x, i), map, count, replace_dest);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        rtx_vec_elt(x, i, j) = replace_regs(rtx_vec_elt(x, i, j), map, count, replace_dest);
    }
  }
  return x;
}

// Calls fn on the slot before its operands. A result of 0 continues, -1 skips the operands of this
// expression only, and any other value ends the whole walk and is returned.
int walk_rtx_subexprs(rtx *location, int (*fn)(rtx *, void *), void *data) {
  int result = fn(location, data);
  if (result == -1) return 0;
  if (result) return result;
  // The slot is read again after the call because fn may have replaced its content; the walk then
  // goes into the replacement.
  rtx x = *location;
  if (!x) return 0;
  rtx_code code = code_of(x);
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      if ((result = walk_rtx_subexprs(&rtx_op(x, i), fn, data))) return result;
    } else if ((format[i] == 'E' || format[i] == 'V') && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if ((result = walk_rtx_subexprs(&rtx_vec_elt(x, i, j), fn, data))) return result;
    }
  }
  return 0;
}

static bool computed_jump_source_p(rtx x) {
  switch (code_of(x)) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case SYMBOL_REF:
    case REG:
      return true;
    case PC:
    case LABEL_REF:
      return false;
    case MEM:
      // A load from the constant pool has a known value, so it is no computed target; any other
      // load may produce an arbitrary address.
      return !(code_of(mem_address(x)) == SYMBOL_REF && symbol_pool_p(mem_address(x)));
    case IF_THEN_ELSE:
      // Only the two arms are possible targets; the condition is not asked.
      return computed_jump_source_p(rtx_op(x, 1)) || computed_jump_source_p(rtx_op(x, 2));
    default:
      return any_subexpr(x, computed_jump_source_p);
  }
}

bool computed_jump_p(rtx insn) {
  // A REG_LABEL note means that the target label is known.
  if (code_of(insn) != JUMP_INSN || lookup_reg_note(insn, REG_LABEL, nullptr)) return false;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == SET) return set_dest(pattern) == pc_expr && computed_jump_source_p(set_src(pattern));
  if (code_of(pattern) == PARALLEL) {
    rtvec v = rtx_vec(pattern, 0);
    int n = v ? rtvec_len(v) : 0;
    // A use of a label marks a jump through a known table. All elements are checked for it before
    // any SET is accepted, since the use may stand after the jump.
    for (int i = 0; i < n; i++) {
      rtx elt = rtvec_elt(v, i);
      if (code_of(elt) == USE && code_of(rtx_op(elt, 0)) == LABEL_REF) return false;
    }
    for (int i = 0; i < n; i++) {
      rtx elt = rtvec_elt(v, i);
      if (code_of(elt) == SET && set_dest(elt) == pc_expr && computed_jump_source_p(set_src(elt))) return true;
    }
  }
  return false;
}

// Ranks operands for canonical order, the higher rank going first: arithmetic, other expressions,
// objects such as registers, subregs of objects, then constants with CONST_INT last. The constants
// have to be tested before the object class.
int commutative_precedence(rtx x) {
  rtx_code code = code_of(x);
  if (code == CONST_INT) return -5;
  if (code == CONST_DOUBLE) return -4;
  if (constant_code_p(code)) return -3;
  if (code == SUBREG && rtx_class_of(subreg_inner(x)) == 'o') return -2;
  if (code == PLUS || code == MINUS || code == MULT || code == NEG || code == NOT) return 2;
  if (rtx_class(code) == 'o') return -1;
  return 0;
}

// A CONST_INT before a register gives -5 < -1 and asks for a swap. Equal ranks do not, so swapping
// once cannot lead to swapping back.
bool swap_commutative_operands_p(rtx x, rtx y) { return commutative_precedence(x) < commutative_precedence(y); }

namespace {
// The count field equals the number of bits set in pending; both must change together.
struct parameter_loads {
  uint64_t pending;  // argument registers not yet seen stored
  int count;
};
}  // namespace

static void note_parameter_store(rtx dest, rtx, void *data) {
  parameter_loads *p = static_cast<parameter_loads *>(data);
  if (code_of(dest) == REG && hard_regno_p(reg_number(dest))) {
    // One bit stands for one hard register, which requires register numbers below 64.
    uint64_t bit = uint64_t(1) << reg_number(dest);
    // The bit is cleared at the first store seen, so a second store into the same register does
    // not lower the count again.
    if (p->pending & bit) {
      p->pending &= ~bit;
      p->count--;
    }
  }
}

// Walks back from the call to the insn that begins loading its argument registers. The registers
// are gathered from the USE entries of the call, and stores are ticked off until none is pending
// or the boundary is reached. A call without argument registers is returned itself.
rtx find_first_parameter_load(rtx call_insn, rtx boundary) {
  parameter_loads p = {0, 0};
  for (rtx link = call_usage(call_insn); link; link = note_next(link)) {
    rtx use = note_datum(link);
    if (code_of(use) != USE || code_of(rtx_op(use, 0)) != REG) continue;
    int regno = reg_number(rtx_op(use, 0));
    if (!hard_regno_p(regno)) report_internal_abort("rtlanal.c", 2710, "find_first_parameter_load");
    uint64_t bit = uint64_t(1) << regno;
    // A register listed twice is counted once; otherwise the count could not reach zero.
    if (ix86_function_arg_regno_p(regno) && !(p.pending & bit)) {
      p.pending |= bit;
      p.count++;
    }
  }
  rtx before = call_insn;
  while (before != boundary && p.count > 0) {
    before = insn_prev(before);
    // An earlier call would overwrite argument registers, so no load can lie before it. That call
    // is then the result.
    if (code_of(before) == CALL_INSN) break;
    if (code_of(before) == CODE_LABEL) {
      // Argument loads are expected in the same block as the call, so a label is accepted only as
      // the boundary.
      if (before != boundary) report_internal_abort("rtlanal.c", 2725, "find_first_parameter_load");
      break;
    }
    if (insn_p(before)) walk_pattern_stores(insn_pattern(before), note_parameter_store, &p);
  }
  return before;
}
