// The i386 operand predicates, constant classes and condition services
// (i386-predicates.h).
#include "target-i386/i386-predicates.h"

#include "core/diagnostic.h"
#include "core/flags.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "target-i386/i386-address.h"
#include "target-i386/i386.h"

namespace {

// Decides which rtx shapes the i386 insn patterns accept as operands and operators, and which
// flags mode and flag tests a comparison needs. The operand predicates mostly narrow the shared
// pred_* tests by register number, constant value or address shape. Floating comparisons go
// through ix86_fp_comparison_codes, which splits a code into flag tests; both the flags predicates
// and the strategy costs rest on that split, so a change there moves both. Answers also depend on
// target flags, tuning and opt_size, and several tests compare pointers to shared rtx objects
// rather than values.
bool const_int_p(rtx x) { return code_of(x) == CONST_INT; }

// An operand whose own mode is VOID, such as a CONST_INT, fits only when VOID is asked for.
bool mode_fits(rtx op, machine_mode mode) { return mode == VOID || mode_of(op) == mode; }

rtx strip_subreg(rtx op) { return code_of(op) == SUBREG ? subreg_inner(op) : op; }

// The argument pointer, the frame pointer and the virtual registers that
// become a register plus a constant, which no push takes.
bool eliminable_object_p(rtx x) {
  // Compared by pointer: a separately built REG with the same number does not match here.
  return x == arg_pointer_reg || x == frame_pointer_reg || x == virtual_incoming_args_reg ||
         x == virtual_stack_vars_reg || x == virtual_stack_dynamic_reg;
}

// Goes by number, both ends included, so it matches whichever REG object carries the number,
// unlike eliminable_object_p.
bool virtual_regno_p(rtx x) { return code_of(x) == REG && reg_number(x) >= 53 && reg_number(x) <= 57; }

bool symbol_or_label_p(rtx x) { return code_of(x) == SYMBOL_REF || code_of(x) == LABEL_REF; }

// Up to three numbers are accepted; a caller that wants just one repeats it, as symbolic_operand
// does with 7.
bool unspec_numbered(rtx x, int a, int b, int c) {
  if (code_of(x) != UNSPEC) return false;
  int n = rtx_int(x, 1);
  return n == a || n == b || n == c;
}

// The pointer alignment recorded for a register, 0 when unknown.
int pointer_alignment(rtx x) {
  // The 0 given for a missing table or an out-of-range register makes aligned_operand refuse,
  // since it asks for at least 32.
  if (code_of(x) != REG || !current_emit_status || !current_emit_status->reg_pointer_align) return 0;
  int regno = reg_number(x);
  if (regno < 0 || regno >= current_emit_status->reg_array_length) return 0;
  return current_emit_status->reg_pointer_align[regno];
}

}  // namespace

// ---------------------------------------------------------------------
// Operand predicates.

int rex64_general_operand(rtx op, machine_mode mode) { return pred_general(op, mode); }
int rex64_szext_general_operand(rtx op, machine_mode mode) { return pred_general(op, mode); }
int rex64_nonmemory_operand(rtx op, machine_mode mode) { return pred_nonmemory(op, mode); }
int movabs_address_operand(rtx op, machine_mode mode) { return pred_nonmemory(op, mode); }
int rex64_szext_nonmemory_operand(rtx op, machine_mode mode) { return pred_nonmemory(op, mode); }
int rex64_immediate_operand(rtx op, machine_mode mode) { return pred_immediate(op, mode); }
int zext_imm32_operand(rtx op, machine_mode) { return zero_extended_imm32_p(op); }

int const_int_1_operand(rtx op, machine_mode) { return const_int_p(op) && int_value(op) == 1; }

int const_1_to_31_operand(rtx op, machine_mode) {
  return const_int_p(op) && int_value(op) >= 1 && int_value(op) <= 31;
}

// Peels the operand in stages: a bare symbol or label, a CONST around one or around an UNSPEC,
// then a CONST around a sum with an integer. For example (const (plus (symbol_ref x) (const_int
// 4))) gets as far as the test of the sum's base and passes there.
int symbolic_operand(rtx op, machine_mode) {
  if (symbol_or_label_p(op)) return 1;
  if (code_of(op) != CONST) return 0;
  rtx x = rtx_op(op, 0);
  if (symbol_or_label_p(x) || unspec_numbered(x, 6, 7, 15)) return 1;
  if (code_of(x) != PLUS || !const_int_p(rtx_op(x, 1))) return 0;
  rtx base = rtx_op(x, 0);
  if (symbol_or_label_p(base)) return 1;
  // With an offset, of the UNSPECs only number 7 passes, and its first vector element must be a
  // symbol or label. The length is tested first so that element 0 exists when it is read.
  return unspec_numbered(base, 7, 7, 7) && rtvec_len(rtx_vec(base, 0)) > 0 &&
         symbol_or_label_p(rtx_vec_elt(base, 0, 0));
}

// The UNSPEC's number is not looked at, but it must sit inside a CONST, alone or plus an integer.
int pic_symbolic_operand(rtx op, machine_mode) {
  if (code_of(op) != CONST) return 0;
  rtx x = rtx_op(op, 0);
  if (code_of(x) == UNSPEC) return 1;
  return code_of(x) == PLUS && code_of(rtx_op(x, 0)) == UNSPEC && const_int_p(rtx_op(x, 1));
}

int call_insn_operand(rtx op, machine_mode) {
  if (code_of(op) == SYMBOL_REF) return 1;
  // The registers refused here can become a register plus a constant, and an indirect call takes a
  // register or memory, not a sum.
  if (const_int_p(op) || op == arg_pointer_reg || op == frame_pointer_reg || virtual_regno_p(op)) return 0;
  return pred_general(op, SI);
}

// Drops one integer offset, then insists on a symbol; a label is refused, unlike in
// symbolic_operand.
int symbol_address_operand(rtx op, machine_mode) {
  if (code_of(op) == CONST && code_of(rtx_op(op, 0)) == PLUS && const_int_p(rtx_op(rtx_op(op, 0), 1)))
    op = rtx_op(rtx_op(op, 0), 0);
  return code_of(op) == SYMBOL_REF;
}

// By identity: the shared zero of the mode, not any constant of value 0.
// With no mode asked for, the shared zero of the operand's own mode: a
// floating zero compared with a register of its mode (*cmpfp_0) has no
// mode in the shape.
int const0_operand(rtx op, machine_mode mode) {
  // An integer zero keeps VOID and is compared with const_int_0; a DF zero turns the mode into DF
  // and is compared with the shared DF zero.
  if (mode == VOID) mode = float_mode_p(mode_of(op)) ? mode_of(op) : VOID;
  return op == (mode == VOID ? const_int_0 : mode_constants[0][mode]);
}

int const1_operand(rtx op, machine_mode) { return op == const_int_1; }

int const248_operand(rtx op, machine_mode) {
  return const_int_p(op) && (int_value(op) == 2 || int_value(op) == 4 || int_value(op) == 8);
}

// Increments by inc and dec are slow on the Pentium 4 unless size counts.
int inc_dec_operand(rtx op, machine_mode) {
  if (tune_processor == PROCESSOR_PENTIUM4 && !opt_size) return 0;
  return op == const_int_1 || op == const_int_m1;
}

int doubleword_shift_operand(rtx op, machine_mode mode) { return pred_register(op, mode); }

int general_no_elim_operand(rtx op, machine_mode mode) {
  rtx t = strip_subreg(op);
  if (eliminable_object_p(t) || virtual_regno_p(t)) return 0;
  return pred_general(op, mode);
}

// Integers pass whatever the mode; symbolic constants do not, because after the elimination test
// only a register is accepted.
int nonmemory_no_elim_operand(rtx op, machine_mode mode) {
  if (const_int_p(op)) return 1;
  if (eliminable_object_p(strip_subreg(op))) return 0;
  return pred_register(op, mode);
}

int byte_reg_operand(rtx op, machine_mode mode) {
  if (!mode_fits(op, mode)) return 0;
  rtx t = strip_subreg(op);
  return code_of(t) == REG && reg_number(t) >= 0 && reg_number(t) <= 3;
}

int ext_register_operand(rtx op, machine_mode) {
  if (mode_of(op) != HI && mode_of(op) != SI) return 0;
  if (!pred_register(op, VOID)) return 0;
  rtx t = strip_subreg(op);
  if (code_of(t) != REG) return 0;
  int regno = reg_number(t);
  // Registers 0 to 3 have a high byte with a name of its own. Numbers from 58 up lie past the
  // virtual registers and are pseudos that have no hard register yet, so they are allowed too.
  return regno <= 3 || regno >= 58;
}

int fp_compare_expander_operand(rtx op, machine_mode mode) {
  if (!mode_fits(op, mode)) return 0;
  if (code_of(op) == CONST_DOUBLE) return 1;
  return pred_general(op, mode);
}

// Besides registers and memory, takes an SImode AND of an integer with the 8 bits starting at bit
// 8 of a value, which is the shape of a byte test on a high byte register. With a value of 0x4500
// the field is 0x45.
int compare_si_operand(rtx op, machine_mode mode) {
  if (pred_nonimmediate(op, mode)) return 1;
  if (code_of(op) != AND || mode_of(op) != SI || !const_int_p(rtx_op(op, 1))) return 0;
  rtx field = rtx_op(op, 0);
  return code_of(field) == ZERO_EXTRACT && const_int_p(rtx_op(field, 1)) && int_value(rtx_op(field, 1)) == 8 &&
         const_int_p(rtx_op(field, 2)) && int_value(rtx_op(field, 2)) == 8;
}

int memory_displacement_operand(rtx op, machine_mode mode) {
  if (!pred_memory(op, mode)) return 0;
  address_parts parts;
  // pred_memory has already accepted the operand, so an address that cannot be split is an
  // internal error, not a plain no.
  if (!ix86_split_address_parts(mem_address(op), &parts))
    report_internal_abort("i386.c", 30001, "memory_displacement_operand");
  return parts.displacement != nullptr;
}

int long_memory_operand(rtx op, machine_mode mode) {
  if (!pred_memory(op, mode)) return 0;
  return memory_address_length(mem_address(op)) != 0;
}

// Whether a narrow operand may be widened to SImode: a register, a
// constant, or memory whose address is known to be 32-bit aligned.
int aligned_operand(rtx op, machine_mode mode) {
  if (!pred_general(op, mode)) return 0;
  if (code_of(op) != MEM) return 1;
  // Widening would change the size of the access, which a volatile object does not permit.
  if (volatile_flag(op)) return 0;
  rtx address = mem_address(op);
  if (code_of(address) == PRE_DEC || code_of(address) == POST_INC) return 1;
  address_parts parts;
  if (!ix86_split_address_parts(address, &parts)) report_internal_abort("i386.c", 30002, "aligned_operand");
  // A scale of 4 or 8 makes the index term a multiple of 4 bytes whatever the register holds; with
  // 1 or 2 the register itself must be known to be 32-bit aligned.
  if (parts.index && parts.scale < 4 && pointer_alignment(parts.index) < 32) return 0;
  if (parts.base && pointer_alignment(parts.base) < 32) return 0;
  if (parts.displacement) {
    // The alignment of a symbolic displacement is not known here, so only integers go on to the
    // multiple-of-4 test: 8 passes, 6 leaves 2 and fails, and -4 passes as 0xfffffffc.
    if (!const_int_p(parts.displacement)) return 0;
    if (uint32_t(int_value(parts.displacement)) & 3u) return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------
// Operator predicates.

int sse_comparison_operator(rtx op, machine_mode) {
  // The first group holds the predicates the SSE compare insns encode directly, UNGE and UNGT
  // being their not-less-than and not-less-or-equal.
  switch (code_of(op)) {
    case EQ:
    case NE:
    case LT:
    case LE:
    case UNORDERED:
    case ORDERED:
    case UNGE:
    case UNGT:
      return 1;
    // These differ from an encodable predicate in their answer for a NaN, or need the operands
    // swapped. GE, for instance, is false for unordered operands where UNGE is true, so they are
    // refused under ieee-fp.
    case GE:
    case GT:
    case UNEQ:
    case UNLE:
    case UNLT:
    case LTGT:
      return !target_flag_p(MASK_IEEE_FP);
    default:
      return 0;
  }
}

namespace {

// A comparison of the flags register in its mode; a floating comparison
// that needs one flag test only gives its first code, else UNKNOWN (so an
// unsigned code on floating flags matches no consumer).
bool flags_comparison(rtx op, machine_mode mode, machine_mode *flags, rtx_code *single_fp_code) {
  if (!mode_fits(op, mode) || rtx_class_of(op) != '<') return false;
  *flags = mode_of(rtx_op(op, 0));
  *single_fp_code = UNKNOWN;
  if (*flags == CCFP || *flags == CCFPU) {
    // Unsigned codes never test floating flags: no match (the splitting
    // of the code would report them as an internal error).
    if (!ix86_fp_comparison_code_p(code_of(op))) return true;
    rtx_code bypass, first, second;
    ix86_fp_comparison_codes(code_of(op), &bypass, &first, &second);
    // A true result with UNKNOWN left here means a flags comparison that takes more than one test,
    // so callers must look at the code as well as the result.
    if (bypass == UNKNOWN && second == UNKNOWN) *single_fp_code = first;
  }
  return true;
}

}  // namespace

int flags_comparison_operator(rtx op, machine_mode mode) {
  machine_mode flags;
  rtx_code fp_code;
  if (!flags_comparison(op, mode, &flags, &fp_code)) return 0;
  if (flags == CCFP || flags == CCFPU) return fp_code != UNKNOWN;
  rtx_code code = code_of(op);
  switch (code) {
    case EQ:
    case NE:
      return 1;
    // Against zero these can be read from the sign flag alone, so CCGOC, which promises neither
    // carry nor overflow, is enough.
    case GE:
    case LT:
      return flags == CC || flags == CCGC || flags == CCGOC || flags == CCNO;
    // These also need the zero flag, and the jumps that combine it with the sign read overflow
    // too, so CCGOC is not enough; CCNO is, with overflow known to be clear.
    case GT:
    case LE:
      return flags == CC || flags == CCGC || flags == CCNO;
    // Unsigned and parity tests need flags that only the full CC mode vouches for.
    case GEU:
    case GTU:
    case LEU:
    case LTU:
    case UNORDERED:
    case ORDERED:
      return flags == CC;
    default:
      return 0;
  }
}

// fcmov can test only the carry, zero and parity flags, so signed codes are refused in every mode.
int fcmov_comparison_operator(rtx op, machine_mode mode) {
  machine_mode flags;
  rtx_code fp_code;
  if (!flags_comparison(op, mode, &flags, &fp_code)) return 0;
  rtx_code code = code_of(op);
  if (flags == CCFP || flags == CCFPU) {
    if (fp_code == UNKNOWN) return 0;
    // Floating compares leave their result where an unsigned integer compare would, so GT becomes
    // GTU and is then judged by the same switch.
    code = ix86_fp_code_as_int_code(fp_code);
  }
  switch (code) {
    case EQ:
    case NE:
    case UNORDERED:
    case ORDERED:
      return 1;
    case GEU:
    case GTU:
    case LEU:
    case LTU:
      return flags == CC || flags == CCFP || flags == CCFPU;
    default:
      return 0;
  }
}

// The low bits of these results depend only on the low bits of the operands, so the operation may
// be done in a wider mode: 0xff + 1 gives 0x100, whose low byte is the right 0. A right shift
// would draw in upper bits and is left out.
int promotable_binary_operator(rtx op, machine_mode) {
  switch (code_of(op)) {
    case PLUS:
    case AND:
    case IOR:
    case XOR:
    case ASHIFT:
      return 1;
    case MULT:
      // Relies on the order of the processor enumeration.
      return tune_processor > PROCESSOR_I486;
    default:
      return 0;
  }
}

int binary_fp_operator(rtx op, machine_mode mode) {
  if (!mode_fits(op, mode)) return 0;
  rtx_code code = code_of(op);
  return (code == PLUS || code == MINUS || code == MULT || code == DIV) && float_mode_p(mode_of(op));
}

int arith_or_logical_operator(rtx op, machine_mode mode) {
  return mode_fits(op, mode) && (rtx_class_of(op) == 'c' || rtx_class_of(op) == '2');
}

int mult_operator(rtx op, machine_mode) { return code_of(op) == MULT; }
int div_operator(rtx op, machine_mode) { return code_of(op) == DIV; }

// ---------------------------------------------------------------------
// Constant classes and symbol references.

int classify_387_constant(rtx x) {
  // -1 means no floating constant, 0 one without a class, 1 the shared zero and 2 the shared one.
  // The mode test is needed because a CONST_DOUBLE can also hold a wide integer.
  if (code_of(x) != CONST_DOUBLE || !float_mode_p(mode_of(x))) return -1;
  if (x == mode_constants[0][mode_of(x)]) return 1;
  if (x == mode_constants[1][mode_of(x)]) return 2;
  return 0;
}

int classify_sse_constant(rtx x) {
  if (code_of(x) != CONST_DOUBLE) return -1;
  return x == mode_constants[0][mode_of(x)] ? 1 : 0;
}

// Walks the rtx depth first by its format string, where 'e' is a subexpression and 'E' a vector of
// them, skipping null slots and stopping at the first symbol or label.
int mentions_symbolic_reference_p(rtx x) {
  if (symbol_or_label_p(x)) return 1;
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (rtx_op(x, i) && mentions_symbolic_reference_p(rtx_op(x, i))) return 1;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtvec_len(rtx_vec(x, i)) - 1; j >= 0; j--)
        if (mentions_symbolic_reference_p(rtx_vec_elt(x, i, j))) return 1;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------
// Operand tests of the two-address operations.

int ix86_binary_operator_ok(rtx_code code, machine_mode, rtx *operands) {
  rtx o0 = operands[0], o1 = operands[1], o2 = operands[2];
  bool commutative = rtx_class(code) == 'c';
  // An i386 arithmetic insn has room for one memory operand.
  if (code_of(o1) == MEM && code_of(o2) == MEM) return 0;
  // The first source shares its place with the destination, which cannot be a constant; a
  // commutative operation may swap the sources instead.
  if (constant_p(o1) && !commutative) return 0;
  // A memory destination must also be the source it is updated from: mem = reg - mem fails, while
  // mem = reg + mem passes because the sources can be swapped.
  if (code_of(o0) == MEM && !rtx_equal_p(o0, o1) && !(commutative && rtx_equal_p(o0, o2))) return 0;
  if (code_of(o1) == MEM && !commutative && !rtx_equal_p(o0, o1)) return 0;
  return 1;
}

int ix86_unary_operator_ok(rtx_code, machine_mode, rtx *operands) {
  rtx o0 = operands[0], o1 = operands[1];
  if ((code_of(o0) == MEM || code_of(o1) == MEM) && !rtx_equal_p(o0, o1)) return 0;
  return 1;
}

// ---------------------------------------------------------------------
// Flags modes.

bool ix86_cmove_available_p() {
  return arch_mask_p(arch_cmove) || target_flag_p(MASK_SSE) || target_flag_p(MASK_SSE2);
}

machine_mode ix86_fp_flags_mode(rtx_code) { return target_flag_p(MASK_IEEE_FP) ? CCFPU : CCFP; }

machine_mode ix86_cc_mode(rtx_code code, rtx op0, rtx op1) {
  // Only op0 decides that the compare is floating.
  if (mode_class_of(mode_of(op0)) == MODE_FLOAT) return ix86_fp_flags_mode(code);
  switch (code) {
    case EQ:
    case NE:
      return CCZ;
    case GEU:
    case GTU:
    case LEU:
    case LTU:
    case USE:
      return CC;
    case GE:
    case LT:
      // Compared by identity with the shared zero. Against zero the sign flag decides, so a mode
      // that promises less will do, which lets more insns supply the flags.
      return op1 == const_int_0 ? CCGOC : CCGC;
    case GT:
    case LE:
      return op1 == const_int_0 ? CCNO : CCGC;
    default:
      report_internal_abort("i386.c", 30003, "ix86_cc_mode");
  }
}

namespace {

// -1 when the pattern is no compare into a flags mode (an internal error
// for the interface, no match for the recogniser).
int match_ccmode_in(rtx pattern, machine_mode requested) {
  // In a PARALLEL only the first element is read, so the compare has to come first.
  rtx set = code_of(pattern) == PARALLEL ? rtx_vec_elt(pattern, 0, 0) : pattern;
  if (code_of(set) != SET || code_of(set_src(set)) != COMPARE) return -1;
  rtx compare = set_src(set);
  machine_mode set_mode = mode_of(set_dest(set));
  // The mode of the set is what readers of the flags count on, and `requested` is what the insn
  // can deliver. From CC down, each case adds its refusals and falls into the next: a set in CC
  // refuses CCGC, CCGOC, CCNO and CCZ, one in CCGOC refuses just CCZ, and one in CCZ takes any
  // request.
  switch (set_mode) {
    case CCNO:
      // Full CC flags also serve CCNO when the compare is with zero, since that cannot overflow.
      if (requested != CCNO && !(requested == CC && rtx_op(compare, 1) == const_int_0)) return 0;
      break;
    case CC:
      if (requested == CCGC) return 0;
      [[fallthrough]];
    case CCGC:
      if (requested == CCGOC || requested == CCNO) return 0;
      [[fallthrough]];
    case CCGOC:
      if (requested == CCZ) return 0;
      break;
    case CCZ:
      break;
    default:
      return -1;
  }
  return mode_of(compare) == set_mode;
}

}  // namespace

int ix86_match_ccmode(rtx insn, machine_mode requested) {
  int result = match_ccmode_in(insn_pattern(insn), requested);
  if (result < 0) report_internal_abort("i386.c", 30004, "ix86_match_ccmode");
  return result;
}

int ix86_match_ccmode_of(rtx insn, rtx pattern, machine_mode requested) {
  // Both 0 and -1 become no match; when there is an insn, its pattern is read and the argument
  // ignored.
  return match_ccmode_in(insn ? insn_pattern(insn) : pattern, requested) > 0;
}

// Keep this list in step with the switch of ix86_fp_comparison_codes, which aborts on a code it
// does not list.
bool ix86_fp_comparison_code_p(rtx_code code) {
  switch (code) {
    case GT:
    case GE:
    case LT:
    case LE:
    case EQ:
    case NE:
    case ORDERED:
    case UNORDERED:
    case UNEQ:
    case UNLT:
    case UNLE:
    case UNGT:
    case UNGE:
    case LTGT:
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------
// Floating comparisons as flag tests.

void ix86_fp_comparison_codes(rtx_code code, rtx_code *bypass, rtx_code *first, rtx_code *second) {
  *first = code;
  *bypass = *second = UNKNOWN;
  // An unordered result sets carry, zero and parity together, so a test for a set carry or zero
  // flag is also true for a NaN. The codes in this first group already agree with what their
  // single test gives.
  switch (code) {
    case GT:
    case GE:
    case ORDERED:
    case UNORDERED:
    case UNEQ:
    case UNLT:
    case UNLE:
    case LTGT:
      break;
    // The carry test alone would accept a NaN, so a bypass on UNORDERED must come before it.
    case LT:
      *first = UNLT;
      *bypass = UNORDERED;
      break;
    case LE:
      *first = UNLE;
      *bypass = UNORDERED;
      break;
    case EQ:
      *first = UNEQ;
      *bypass = UNORDERED;
      break;
    // NE must hold for a NaN, but the zero flag is then set and LTGT fails, so a second test on
    // UNORDERED adds that case.
    case NE:
      *first = LTGT;
      *second = UNORDERED;
      break;
    case UNGE:
      *first = GE;
      *second = UNORDERED;
      break;
    case UNGT:
      *first = GT;
      *second = UNORDERED;
      break;
    default:
      report_internal_abort("i386.c", 30006, "ix86_fp_comparison_codes");
  }
  // Without ieee-fp the extra tests are dropped and `first` stands alone: EQ is then tested as
  // UNEQ.
  if (!target_flag_p(MASK_IEEE_FP)) *bypass = *second = UNKNOWN;
}

// Meant for the `first` code of a split; codes that the split replaces, such as LT or EQ, give
// UNKNOWN.
rtx_code ix86_fp_code_as_int_code(rtx_code code) {
  switch (code) {
    case GT: return GTU;
    case GE: return GEU;
    case UNLT: return LTU;
    case UNLE: return LEU;
    case UNEQ: return EQ;
    case LTGT: return NE;
    case UNORDERED: return UNORDERED;
    case ORDERED: return ORDERED;
    default: return UNKNOWN;
  }
}

namespace {

bool needs_extra_test(rtx_code code) {
  rtx_code bypass, first, second;
  ix86_fp_comparison_codes(code, &bypass, &first, &second);
  return bypass != UNKNOWN || second != UNKNOWN;
}

}  // namespace

int ix86_fp_comparison_arithmetics_cost(rtx_code code) {
  // Comes before the switch, so without ieee-fp even the unsigned codes cost 4 and do not abort.
  if (!target_flag_p(MASK_IEEE_FP)) return 4;
  switch (code) {
    case NE:
    case EQ:
    case LT:
    case UNGE:
      return 5;
    case LE:
    case UNGT:
      return 6;
    case GEU:
    case GTU:
    case LEU:
    case LTU:
      report_internal_abort("i386.c", 30007, "ix86_fp_comparison_arithmetics_cost");
    default:
      return 4;
  }
}

int ix86_fp_fcomi_strategy_cost(rtx_code code) {
  // 1024 takes the strategy out of the running, as the arithmetic way costs at most 6.
  if (!ix86_cmove_available_p()) return 1024;
  return 2 + (needs_extra_test(code) ? 1 : 0);
}

int ix86_fp_sahf_strategy_cost(rtx_code code) {
  if (!tune_mask_p(tune_use_sahf) && !opt_size) return 1024;
  return 3 + (needs_extra_test(code) ? 1 : 0);
}

// For EQ under ieee-fp with cmov and sahf both usable, the costs are 3, 4 and 5, so the answer is
// 3.
int ix86_fp_best_strategy_cost(rtx_code code) {
  int cost = ix86_fp_fcomi_strategy_cost(code);
  int sahf = ix86_fp_sahf_strategy_cost(code);
  int arith = ix86_fp_comparison_arithmetics_cost(code);
  if (sahf < cost) cost = sahf;
  if (arith < cost) cost = arith;
  return cost;
}

// The swapped code counts as well because the operands can be exchanged. With the present figures
// fcomi costs at most 3 and beats the others whenever it is available, so changing a cost can
// change which compare patterns match.
int ix86_fp_compare_prefers_fcomi_p(rtx_code code) {
  rtx_code swapped = swap_condition(code);
  return ix86_fp_best_strategy_cost(code) == ix86_fp_fcomi_strategy_cost(code) ||
         ix86_fp_best_strategy_cost(swapped) == ix86_fp_fcomi_strategy_cost(swapped);
}

// Without cmov, and so without fcomi, every code counts as nontrivial; otherwise just those that
// need a bypass or second test.
int ix86_fp_compare_nontrivial_p(rtx_code code) {
  if (!ix86_cmove_available_p()) return 1;
  return needs_extra_test(code) ? 1 : 0;
}
