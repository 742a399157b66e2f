// The output functions of the insn patterns whose text depends on the
// chosen alternative, the insn's attributes, its operands or the tuning:
// output_CODE serves the pattern of insn code CODE.  Each answers the
// template to print, "#" for an alternative that must have been split,
// or the empty template after writing the text itself.

#include <cstdio>

#include "core/diagnostic.h"
#include "core/toplev.h"
#include "output/final.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386-predicates.h"
#include "target-i386/i386.h"
#include "target-i386/insn-attr.h"
#include "target-i386/insn-output.h"

namespace {

constexpr int stack_top_regno = 8;

// An internal consistency failure of output_CODE; `site` tells the sites
// of one function apart.
[[noreturn]] void output_abort(int code, int site = 0) {
  char name[32];
  std::snprintf(name, sizeof name, "output_%d", code);
  report_internal_abort("insn-output.c", code * 10 + site, name);
}

bool dies_p(rtx insn, rtx x) {
  return code_of(x) == REG && lookup_regno_note(insn, REG_DEAD, reg_number(x)) != nullptr;
}
bool stack_top_p(rtx x) { return code_of(x) == REG && reg_number(x) == stack_top_regno; }
int alternative() { return chosen_alternative; }
rtx first_set_source(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == PARALLEL) pattern = rtx_vec_elt(pattern, 0, 0);
  return set_src(pattern);
}
rtx negated(rtx x) { return gen_rtx_CONST_INT(VOID, static_cast<int32_t>(0u - static_cast<uint32_t>(int_value(x)))); }

// ---------------------------------------------------------------------
// x87 moves.

// Alternative 0 of the floating moves and widenings: a register copy.
const char *x87_register_copy(rtx insn, rtx *operands) {
  if (code_of(operands[1]) == REG && dies_p(insn, operands[1])) return "fstp\t%y0";
  if (stack_top_p(operands[0])) return "fld%z1\t%y1";
  return "fst\t%y0";
}

// A store to memory; the 80-bit store always pops, so a live value is
// loaded again.
const char *x87_store(rtx insn, rtx *operands) {
  if (dies_p(insn, operands[1])) return "fstp%z0\t%y0";
  machine_mode mode = mode_of(operands[0]);
  return mode == XF || mode == TF ? "fstp%z0\t%y0\n\tfld%z0\t%y0" : "fst%z0\t%y0";
}

const char *x87_constant(rtx *operands, int code) {
  switch (classify_387_constant(operands[1])) {
    case 1: return "fldz";
    case 2: return "fld1";
    default: output_abort(code, 1);
  }
}

// A store that narrows: the value fits the smaller format, so fst serves.
const char *x87_narrowing_store(rtx insn, rtx *operands) {
  return dies_p(insn, operands[1]) ? "fstp%z0\t%y0" : "fst%z0\t%y0";
}

// Alternative 0 of the pushes of floating values: make room and store the
// 387 register there.
const char *x87_push(rtx insn, rtx *operands, machine_mode mode, int bytes) {
  operands[0] = gen_rtx_MEM(mode, stack_pointer_reg);
  operands[2] = stack_pointer_reg;
  operands[3] = gen_rtx_CONST_INT(VOID, bytes);
  if (dies_p(insn, operands[1])) return "sub{l}\t{%3, %2|%2, %3}\n\tfstp%z0\t%y0";
  if (mode == XF) return "sub{l}\t{%3, %2|%2, %3}\n\tfstp%z0\t%y0\n\tfld%z0\t%y0";
  return "sub{l}\t{%3, %2|%2, %3}\n\tfst%z0\t%y0";
}

// A push with `alternatives` alternatives, of which only alternative 0 is
// written here (pushsf also pushes alternative 1 from integer registers).
const char *floating_push(rtx insn, rtx *operands, int code, machine_mode mode, int bytes, int alternatives) {
  int which = alternative();
  if (which < 0 || which >= alternatives) output_abort(code, 2);
  if (which == 0) return x87_push(insn, operands, mode, bytes);
  if (code == 88 && which == 1) return "push{l}\t%1";
  return "#";
}

const char *exchange(rtx *operands) { return stack_top_p(operands[0]) ? "fxch\t%1" : "fxch\t%0"; }

// The moves of DF, XF and TF values: the x87 alternatives, then integer
// registers (split), then SSE.
const char *floating_move(rtx insn, rtx *operands, int code, int sse_alternatives) {
  switch (alternative()) {
    case 0: return x87_register_copy(insn, operands);
    case 1: return x87_store(insn, operands);
    case 2: return x87_constant(operands, code);
    case 3:
    case 4: return "#";
    default: break;
  }
  if (!sse_alternatives) output_abort(code, 3);
  switch (alternative()) {
    case 5: return "pxor\t%0, %0";
    case 6:
      if (tune_mask_p(tune_partial_reg_dependency)) return "movapd\t{%1, %0|%0, %1}";
      return "movsd\t{%1, %0|%0, %1}";
    case 7:
    case 8: return "movsd\t{%1, %0|%0, %1}";
    default: output_abort(code, 3);
  }
}

// *extend{sf,df}{xf,tf}2_1.
const char *x87_widening(rtx insn, rtx *operands, int code) {
  switch (alternative()) {
    case 0: return x87_register_copy(insn, operands);
    case 1: return dies_p(insn, operands[1]) ? "fstp%z0\t%y0" : "fstp%z0\t%y0\n\tfld%z0\t%y0";
    default: output_abort(code, 4);
  }
}

// The narrowing patterns whose other alternatives are split.
const char *x87_narrowing_first(rtx insn, rtx *operands, int code) {
  if (alternative() != 0) output_abort(code, 5);
  return x87_narrowing_store(insn, operands);
}

// ---------------------------------------------------------------------
// Additions.

enum lea_use { NO_LEA, LEA_SI, LEA_SPLIT };
enum sign_rule { RULE_A, RULE_B, RULE_C, RULE_D, ALWAYS_ADD };
enum equal_check { EQUAL_NONE, EQUAL_ALL, EQUAL_ADD };

struct addition {
  int code;
  lea_use lea;
  bool swapped;         // the _4 patterns: inc for -1, dec for 1
  int32_t minus_one;    // the other value counting as -1 (65535, 255), or 0
  equal_check equal;
  sign_rule rule;
  const char *inc, *dec, *add, *sub;
};

bool negative_one_p(rtx x, int32_t minus_one) {
  return x == const_int_m1 || (minus_one && code_of(x) == CONST_INT && int_value(x) == minus_one);
}

void check_equal(const addition &a, rtx *operands) {
  if (!rtx_equal_p(operands[0], operands[1])) output_abort(a.code, 6);
}

const char *output_addition(const addition &a, rtx *operands, rtx insn) {
  int type = get_attr_type(insn);
  if (type == TYPE_LEA) {
    if (a.lea == LEA_SPLIT) return "#";
    operands[2] = first_set_source(insn);
    return "lea{l}\t{%a2, %0|%0, %a2}";
  }
  if (type == TYPE_INT_INC_DEC) {
    if (a.equal == EQUAL_ALL) check_equal(a, operands);
    bool one = operands[2] == const_int_1;
    if (!one && !negative_one_p(operands[2], a.minus_one)) output_abort(a.code, 7);
    return one != a.swapped ? a.inc : a.dec;
  }
  if (a.equal != EQUAL_NONE) check_equal(a, operands);
  if (code_of(operands[2]) != CONST_INT || a.rule == ALWAYS_ADD) return a.add;
  int32_t v = int_value(operands[2]);
  bool subtract;
  switch (a.rule) {
    case RULE_A:
      // 128 and negative values but -128 are better negated: the
      // negation fits a signed byte.
      subtract = v == 128 || (v < 0 && v != -128);
      if (subtract) operands[2] = negated(operands[2]);
      return subtract ? a.sub : a.add;
    case RULE_B:
      if (v == -128 || (v > 0 && v != 128)) return a.sub;
      operands[2] = negated(operands[2]);
      return a.add;
    case RULE_C:
      if (v >= 0) return a.add;
      operands[2] = negated(operands[2]);
      return a.sub;
    case RULE_D:
      if (v >= 0) return a.sub;
      operands[2] = negated(operands[2]);
      return a.add;
    default:
      return a.add;
  }
}

constexpr const char *si_add[4] = {"inc{l}\t%0", "dec{l}\t%0", "add{l}\t{%2, %0|%0, %2}", "sub{l}\t{%2, %0|%0, %2}"};
constexpr const char *hi_add[4] = {"inc{w}\t%0", "dec{w}\t%0", "add{w}\t{%2, %0|%0, %2}", "sub{w}\t{%2, %0|%0, %2}"};
constexpr const char *qi_add[4] = {"inc{b}\t%0", "dec{b}\t%0", "add{b}\t{%2, %0|%0, %2}", "sub{b}\t{%2, %0|%0, %2}"};
constexpr const char *qi_wide_add[4] = {"inc{l}\t%k0", "dec{l}\t%k0", "add{l}\t{%k2, %k0|%k0, %k2}",
                                        "sub{l}\t{%2, %k0|%k0, %2}"};

const char *add_with(int code, lea_use lea, bool swapped, int32_t minus_one, equal_check equal, sign_rule rule,
                     const char *const (&t)[4], rtx *operands, rtx insn) {
  addition a = {code, lea, swapped, minus_one, equal, rule, t[0], t[1], t[2], t[3]};
  return output_addition(a, operands, insn);
}

// The QImode additions whose alternative 2 works on the whole register.
const char *qi_add_1(int code, lea_use lea, rtx *operands, rtx insn) {
  const auto &t = alternative() == 2 ? qi_wide_add : qi_add;
  return add_with(code, lea, false, 255, EQUAL_NONE, RULE_A, t, operands, insn);
}

// ---------------------------------------------------------------------
// Left shifts.

struct left_shift {
  int code;
  bool lea;                   // the pattern has a lea alternative ("#")
  const char *add, *by_register, *one_bit, *by_constant;
  bool check_equal;
};

const char *output_left_shift(const left_shift &s, rtx *operands, rtx insn) {
  int type = get_attr_type(insn);
  if (type == TYPE_INT_ALU) {
    if (operands[2] != const_int_1) output_abort(s.code, 8);
    if (s.check_equal && !rtx_equal_p(operands[0], operands[1])) output_abort(s.code, 9);
    return s.add;
  }
  if (type == TYPE_LEA) {
    if (!s.lea) output_abort(s.code, 8);
    return "#";
  }
  if (code_of(operands[2]) == REG) return s.by_register;
  if (operands[2] == const_int_1 &&
      (tune_processor == PROCESSOR_PENTIUM || tune_processor == PROCESSOR_PENTIUMPRO))
    return s.one_bit;
  return s.by_constant;
}

constexpr left_shift shift_si(int code, bool lea) {
  return {code, lea, "add{l}\t{%0, %0|%0, %0}", "sal{l}\t{%b2, %0|%0, %b2}", "sal{l}\t%0", "sal{l}\t{%2, %0|%0, %2}",
          true};
}
constexpr left_shift shift_hi(int code, bool lea) {
  return {code, lea, "add{w}\t{%0, %0|%0, %0}", "sal{w}\t{%b2, %0|%0, %b2}", "sal{w}\t%0", "sal{w}\t{%2, %0|%0, %2}",
          false};
}

// *ashlqi3_1_lea and *ashlqi3_1: byte or whole-register forms by `mode`.
const char *shift_qi(int code, bool lea, rtx *operands, rtx insn) {
  bool wide = get_attr_mode(insn) == MODE_SIMODE;
  bool high_register = code_of(operands[1]) == REG && reg_number(operands[1]) > 3;
  left_shift s = {code,
                  lea,
                  high_register ? "add{l}\t{%k0, %k0|%k0, %k0}" : "add{b}\t{%0, %0|%0, %0}",
                  wide ? "sal{l}\t{%b2, %k0|%k0, %b2}" : "sal{b}\t{%b2, %0|%0, %b2}",
                  wide ? "sal{l}\t%k0" : "sal{b}\t%0",
                  wide ? "sal{l}\t{%2, %k0|%k0, %2}" : "sal{b}\t{%2, %0|%0, %2}",
                  false};
  return output_left_shift(s, operands, insn);
}

// ---------------------------------------------------------------------
// Calls: a sibling call is written as a jump.

const char *call_to(rtx insn, const char *jump, const char *call) { return jump_flag(insn) ? jump : call; }

const char *call_through(rtx insn, rtx *operands, int opno) {
  bool symbol = symbol_address_operand(operands[opno], VOID);
  if (opno == 0) return symbol ? call_to(insn, "jmp\t%P0", "call\t%P0") : call_to(insn, "jmp\t%A0", "call\t%A0");
  return symbol ? call_to(insn, "jmp\t%P1", "call\t%P1") : call_to(insn, "jmp\t%A1", "call\t%A1");
}

// Writes the definition of a code label.
void output_label_definition(rtx label) { std::fprintf(asm_output, "%s%d:\n", "L", label_number(label)); }

rtx label_of(rtx x) { return code_of(x) == LABEL_REF ? label_ref_label(x) : x; }

// Whether the loop instruction at the insn reaches its target: its
// displacement is a signed byte from the end of the two-byte instruction.
bool loop_reaches_p(rtx insn, rtx target) {
  int here = insn_address(insn);
  int there = insn_address(label_of(target));
  if (here < 0 || there < 0) return false;
  int distance = there - (here + 2);
  return distance >= -128 && distance <= 127;
}

}  // namespace

// ---------------------------------------------------------------------
// Floating compares.

const char *output_18(rtx *operands, rtx insn) {
  // The popping form pops the stack top, which operand 1 is.
  return dies_p(insn, operands[1]) ? "ftst\n\tfnstsw\t%0\n\tfstp\t%y1" : "ftst\n\tfnstsw\t%0";
}
const char *output_19(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 0, 0); }
const char *output_20(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 2, 0); }
const char *output_21(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 0, 0); }
const char *output_22(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 2, 0); }
const char *output_23(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 0, 0); }
const char *output_24(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 0, 0); }
const char *output_25(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 2, 0); }
const char *output_26(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 2, 0); }
const char *output_27(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 0, 1); }
const char *output_28(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 2, 1); }
const char *output_32(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 1, 0); }
const char *output_33(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 1, 0); }
const char *output_34(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 1, 0); }
const char *output_35(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 1, 1); }
const char *output_36(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 1, 1); }
const char *output_37(rtx *operands, rtx insn) { return output_fp_compare(insn, operands, 1, 1); }

// ---------------------------------------------------------------------
// Integer moves.

const char *output_44(rtx *operands, rtx) {
  operands[1] = const_int_m1;
  return "or{l}\t{%1, %0|%0, %1}";
}

const char *output_45(rtx *operands, rtx insn) {
  switch (get_attr_type(insn)) {
    case TYPE_LEA: return "lea{l}\t{%1, %0|%0, %1}";
    case TYPE_SSE_INSN:
      // movd moves between an SSE register and a general register or
      // memory; a copy between SSE registers moves the whole register.
      if (code_of(operands[0]) == REG && code_of(operands[1]) == REG && reg_number(operands[0]) >= 21 &&
          reg_number(operands[1]) >= 21)
        return "movdqa\t{%1, %0|%0, %1}";
      return "movd\t{%1, %0|%0, %1}";
    case TYPE_MMX_INSN:
      return get_attr_mode(insn) == MODE_DIMODE ? "movq\t{%1, %0|%0, %1}" : "movd\t{%1, %0|%0, %1}";
    default: return "mov{l}\t{%1, %0|%0, %1}";
  }
}

const char *output_51(rtx *, rtx insn) {
  if (get_attr_type(insn) == TYPE_INT_MOVE_EXTEND) return "movz{wl|x}\t{%1, %k0|%k0, %1}";
  if (get_attr_mode(insn) == MODE_SIMODE) return "mov{l}\t{%k1, %k0|%k0, %k1}";
  return "mov{w}\t{%1, %0|%0, %1}";
}

const char *output_60(rtx *operands, rtx insn) {
  if (get_attr_type(insn) == TYPE_INT_MOVE_EXTEND) {
    rtx source = operands[1];
    if (!(code_of(source) == MEM || (code_of(source) == REG && reg_number(source) < 4))) output_abort(60);
    return "movz{bl|x}\t{%1, %k0|%k0, %1}";
  }
  if (get_attr_mode(insn) == MODE_SIMODE) return "mov{l}\t{%k1, %k0|%k0, %k1}";
  return "mov{b}\t{%1, %0|%0, %1}";
}

const char *output_66(rtx *, rtx insn) {
  return get_attr_type(insn) == TYPE_INT_MOVE_EXTEND ? "movs{bl|x}\t{%h1, %k0|%k0, %h1}" : "mov{b}\t{%h1, %0|%0, %h1}";
}

const char *output_71(rtx *, rtx insn) {
  return get_attr_type(insn) == TYPE_INT_MOVE_EXTEND ? "movz{bl|x}\t{%h1, %k0|%k0, %h1}" : "mov{b}\t{%h1, %0|%0, %h1}";
}

// ---------------------------------------------------------------------
// Pushes, moves and exchanges of floating values.

const char *output_88(rtx *operands, rtx insn) { return floating_push(insn, operands, 88, SF, 4, 3); }
const char *output_92(rtx *operands, rtx insn) { return floating_push(insn, operands, 92, DF, 8, 4); }
const char *output_93(rtx *operands, rtx insn) { return floating_push(insn, operands, 93, DF, 8, 3); }
const char *output_97(rtx *operands, rtx insn) { return floating_push(insn, operands, 97, XF, 12, 3); }
const char *output_98(rtx *operands, rtx insn) { return floating_push(insn, operands, 98, XF, 16, 3); }
const char *output_99(rtx *operands, rtx insn) { return floating_push(insn, operands, 99, XF, 12, 2); }
const char *output_100(rtx *operands, rtx insn) { return floating_push(insn, operands, 100, XF, 16, 2); }

const char *output_90(rtx *operands, rtx insn) {
  switch (alternative()) {
    case 0: return x87_register_copy(insn, operands);
    case 1: return x87_store(insn, operands);
    case 2: return x87_constant(operands, 90);
    case 3:
    case 4: return "mov{l}\t{%1, %0|%0, %1}";
    case 5: return target_flag_p(MASK_SSE2) ? "pxor\t%0, %0" : "xorps\t%0, %0";
    case 6:
      if (tune_mask_p(tune_partial_reg_dependency)) return "movaps\t{%1, %0|%0, %1}";
      return "movss\t{%1, %0|%0, %1}";
    case 7:
    case 8: return "movss\t{%1, %0|%0, %1}";
    case 9:
    case 10: return "movd\t{%1, %0|%0, %1}";
    case 11: return "movq\t{%1, %0|%0, %1}";
    default: output_abort(90, 3);
  }
}

const char *output_94(rtx *operands, rtx insn) { return floating_move(insn, operands, 94, 1); }
const char *output_95(rtx *operands, rtx insn) { return floating_move(insn, operands, 95, 1); }
const char *output_101(rtx *operands, rtx insn) { return floating_move(insn, operands, 101, 0); }
const char *output_102(rtx *operands, rtx insn) { return floating_move(insn, operands, 102, 0); }
const char *output_103(rtx *operands, rtx insn) { return floating_move(insn, operands, 103, 0); }
const char *output_104(rtx *operands, rtx insn) { return floating_move(insn, operands, 104, 0); }

const char *output_91(rtx *operands, rtx) { return exchange(operands); }
const char *output_96(rtx *operands, rtx) { return exchange(operands); }
const char *output_105(rtx *operands, rtx) { return exchange(operands); }
const char *output_106(rtx *operands, rtx) { return exchange(operands); }

// ---------------------------------------------------------------------
// Extensions and truncations.

const char *output_123(rtx *, rtx insn) {
  return get_attr_prefix_0f(insn) == 0 ? "{cwtl|cwde}" : "movs{wl|x}\t{%1,%0|%0, %1}";
}
const char *output_125(rtx *, rtx insn) {
  return get_attr_prefix_0f(insn) == 0 ? "{cbtw|cbw}" : "movs{bw|x}\t{%1,%0|%0, %1}";
}

const char *output_133(rtx *operands, rtx insn) {
  switch (alternative()) {
    case 0: return x87_register_copy(insn, operands);
    case 1: return x87_narrowing_store(insn, operands);
    case 2: return "cvtss2sd\t{%1, %0|%0, %1}";
    default: output_abort(133, 4);
  }
}
const char *output_135(rtx *operands, rtx insn) { return x87_widening(insn, operands, 135); }
const char *output_136(rtx *operands, rtx insn) { return x87_widening(insn, operands, 136); }
const char *output_137(rtx *operands, rtx insn) { return x87_widening(insn, operands, 137); }
const char *output_138(rtx *operands, rtx insn) { return x87_widening(insn, operands, 138); }

const char *output_139(rtx *operands, rtx insn) { return x87_narrowing_first(insn, operands, 139); }
const char *output_144(rtx *operands, rtx insn) { return x87_narrowing_first(insn, operands, 144); }
const char *output_146(rtx *operands, rtx insn) { return x87_narrowing_first(insn, operands, 146); }
const char *output_148(rtx *operands, rtx insn) { return x87_narrowing_first(insn, operands, 148); }
const char *output_150(rtx *operands, rtx insn) { return x87_narrowing_first(insn, operands, 150); }

const char *output_140(rtx *operands, rtx insn) {
  switch (alternative()) {
    case 0: return x87_narrowing_store(insn, operands);
    case 4: return "cvtsd2ss\t{%1, %0|%0, %1}";
    default: output_abort(140, 5);
  }
}
const char *output_141(rtx *operands, rtx insn) {
  switch (alternative()) {
    case 0: return "cvtsd2ss\t{%1, %0|%0, %1}";
    case 1: return x87_narrowing_store(insn, operands);
    default: output_abort(141, 5);
  }
}
const char *output_142(rtx *operands, rtx insn) { return x87_narrowing_store(insn, operands); }
const char *output_145(rtx *operands, rtx insn) { return x87_narrowing_store(insn, operands); }
const char *output_147(rtx *operands, rtx insn) { return x87_narrowing_store(insn, operands); }
const char *output_149(rtx *operands, rtx insn) { return x87_narrowing_store(insn, operands); }
const char *output_151(rtx *operands, rtx insn) { return x87_narrowing_store(insn, operands); }

const char *output_154(rtx *operands, rtx insn) {
  operands[5] = operands[4];
  return output_fix_trunc(insn, operands);
}
const char *output_159(rtx *operands, rtx insn) { return output_fix_trunc(insn, operands); }
const char *output_164(rtx *operands, rtx insn) { return output_fix_trunc(insn, operands); }

// ---------------------------------------------------------------------
// Additions.

const char *output_207(rtx *o, rtx i) { return add_with(207, LEA_SI, false, 0, EQUAL_ALL, RULE_A, si_add, o, i); }
const char *output_209(rtx *o, rtx i) { return add_with(209, NO_LEA, false, 0, EQUAL_ALL, RULE_A, si_add, o, i); }
const char *output_211(rtx *o, rtx i) { return add_with(211, NO_LEA, false, 0, EQUAL_ALL, RULE_A, si_add, o, i); }
const char *output_213(rtx *o, rtx i) { return add_with(213, NO_LEA, true, 0, EQUAL_ADD, RULE_B, si_add, o, i); }
const char *output_214(rtx *o, rtx i) { return add_with(214, NO_LEA, false, 0, EQUAL_ALL, RULE_A, si_add, o, i); }
const char *output_215(rtx *o, rtx i) {
  return add_with(215, LEA_SPLIT, false, 65535, EQUAL_NONE, RULE_A, hi_add, o, i);
}
const char *output_216(rtx *o, rtx i) { return add_with(216, NO_LEA, false, 65535, EQUAL_NONE, RULE_A, hi_add, o, i); }
const char *output_217(rtx *o, rtx i) { return add_with(217, NO_LEA, false, 65535, EQUAL_NONE, RULE_A, hi_add, o, i); }
const char *output_218(rtx *o, rtx i) { return add_with(218, NO_LEA, false, 65535, EQUAL_NONE, RULE_A, hi_add, o, i); }
const char *output_219(rtx *o, rtx i) { return add_with(219, NO_LEA, true, 65535, EQUAL_ADD, RULE_B, hi_add, o, i); }
const char *output_220(rtx *o, rtx i) { return add_with(220, NO_LEA, false, 65535, EQUAL_NONE, RULE_A, hi_add, o, i); }
const char *output_221(rtx *o, rtx i) { return qi_add_1(221, LEA_SPLIT, o, i); }
const char *output_222(rtx *o, rtx i) { return qi_add_1(222, NO_LEA, o, i); }
const char *output_223(rtx *o, rtx i) { return add_with(223, NO_LEA, false, 255, EQUAL_NONE, RULE_C, qi_add, o, i); }
const char *output_224(rtx *o, rtx i) { return add_with(224, NO_LEA, false, 255, EQUAL_NONE, RULE_C, qi_add, o, i); }
const char *output_225(rtx *o, rtx i) { return add_with(225, NO_LEA, true, 255, EQUAL_ADD, RULE_D, qi_add, o, i); }
const char *output_226(rtx *o, rtx i) { return add_with(226, NO_LEA, false, 255, EQUAL_NONE, RULE_C, qi_add, o, i); }
const char *output_227(rtx *o, rtx i) {
  static const char *const high[4] = {"inc{b}\t%h0", "dec{b}\t%h0", "add{b}\t{%2, %h0|%h0, %2}",
                                      "add{b}\t{%2, %h0|%h0, %2}"};
  return add_with(227, NO_LEA, false, 255, EQUAL_NONE, ALWAYS_ADD, high, o, i);
}

const char *output_635(rtx *operands, rtx insn) {
  switch (get_attr_type(insn)) {
    case TYPE_INT_ALU:
      return add_with(635, NO_LEA, false, 0, EQUAL_NONE, RULE_A, si_add, operands, insn);
    case TYPE_INT_MOVE: return "mov{l}\t{%1, %0|%0, %1}";
    case TYPE_LEA:
      operands[2] = first_set_source(insn);
      return "lea{l}\t{%a2, %0|%0, %a2}";
    default: output_abort(635);
  }
}

// ---------------------------------------------------------------------
// Tests and logical and.

const char *output_283(rtx *operands, rtx) {
  if (alternative() != 3) return "test{b}\t{%1, %0|%0, %1}";
  if (code_of(operands[1]) == CONST_INT && (int_value(operands[1]) & ~0xff))
    operands[1] = gen_rtx_CONST_INT(VOID, int_value(operands[1]) & 0xff);
  return "test{l}\t{%1, %k0|%k0, %1}";
}

const char *output_300(rtx *operands, rtx) {
  if (alternative() != 2) return "and{b}\t{%2, %0|%0, %2}";
  if (code_of(operands[2]) == CONST_INT && (int_value(operands[2]) & ~0xff))
    operands[2] = gen_rtx_CONST_INT(VOID, int_value(operands[2]) & 0xff);
  return "and{l}\t{%2, %k0|%k0, %2}";
}

const char *output_292(rtx *operands, rtx insn) {
  if (get_attr_type(insn) == TYPE_INT_MOVE_EXTEND) {
    // And with 255 or 65535 is a zero extension.
    if (code_of(operands[2]) != CONST_INT) output_abort(292, 1);
    int32_t mask = int_value(operands[2]);
    if (mask != 255 && mask != 65535) output_abort(292, 1);
    operands[1] = gen_lowpart(mask == 255 ? QI : HI, operands[1]);
    return mask == 255 ? "movz{bl|x}\t{%1,%0|%0, %1}" : "movz{wl|x}\t{%1,%0|%0, %1}";
  }
  if (!rtx_equal_p(operands[0], operands[1])) output_abort(292, 2);
  return "and{l}\t{%2, %0|%0, %2}";
}

const char *output_296(rtx *operands, rtx insn) {
  if (get_attr_type(insn) == TYPE_INT_MOVE_EXTEND) {
    if (code_of(operands[2]) != CONST_INT || int_value(operands[2]) != 255) output_abort(296, 1);
    return "movz{bl|x}\t{%b1, %k0|%k0, %b1}";
  }
  if (!rtx_equal_p(operands[0], operands[1])) output_abort(296, 2);
  return "and{w}\t{%2, %0|%0, %2}";
}

// ---------------------------------------------------------------------
// Left shifts.

const char *output_408(rtx *o, rtx i) { return output_left_shift(shift_si(408, true), o, i); }
const char *output_410(rtx *o, rtx i) { return output_left_shift(shift_si(410, false), o, i); }
const char *output_412(rtx *o, rtx i) { return output_left_shift(shift_hi(412, true), o, i); }
const char *output_413(rtx *o, rtx i) { return output_left_shift(shift_hi(413, false), o, i); }
const char *output_414(rtx *o, rtx i) { return output_left_shift(shift_hi(414, false), o, i); }
const char *output_415(rtx *o, rtx i) { return shift_qi(415, true, o, i); }
const char *output_416(rtx *o, rtx i) { return shift_qi(416, false, o, i); }
const char *output_417(rtx *o, rtx i) {
  static constexpr left_shift s = {417, false, "add{b}\t{%0, %0|%0, %0}", "sal{b}\t{%b2, %0|%0, %b2}", "sal{b}\t%0",
                                   "sal{b}\t{%2, %0|%0, %2}", false};
  return output_left_shift(s, o, i);
}

// ---------------------------------------------------------------------
// The loop branch, calls, the PIC register set-up.

bool ix86_output_reads_layout(int insn_code) { return insn_code == CODE_FOR_doloop_end_internal; }

const char *output_507(rtx *operands, rtx insn) {
  if (alternative() != 0) return "#";
  // The loop instruction reaches only a signed byte: its length was taken
  // as 2 in the layout, but the distance at output decides.
  if (get_attr_length(insn) == 2 && loop_reaches_p(insn, operands[0])) return "%+loop\t%l0";
  return "dec{l}\t%1\n\t%+jne\t%l0";
}

const char *output_508(rtx *, rtx insn) { return call_to(insn, "jmp\t%P0", "call\t%P0"); }
const char *output_509(rtx *operands, rtx insn) { return call_through(insn, operands, 0); }
const char *output_510(rtx *, rtx insn) { return call_to(insn, "jmp\t%P0", "call\t%P0"); }
const char *output_511(rtx *operands, rtx insn) { return call_through(insn, operands, 0); }
const char *output_651(rtx *, rtx insn) { return call_to(insn, "jmp\t%P1", "call\t%P1"); }
const char *output_652(rtx *operands, rtx insn) { return call_through(insn, operands, 1); }
const char *output_653(rtx *, rtx insn) { return call_to(insn, "jmp\t%P1", "call\t%P1"); }
const char *output_655(rtx *operands, rtx insn) {
  if (symbol_address_operand(operands[1], VOID)) return call_to(insn, "jmp\t%P1", "call\t%P1");
  return call_to(insn, "jmp\t%*%1", "call\t%*%1");
}

const char *output_518(rtx *operands, rtx) {
  operands[2] = label_of(operands[2]);
  if (tune_mask_p(tune_pc_thunk)) return "add{l}\t{%1, %0|%0, %1}";
  return "add{l}\t{%1+[.-%X2], %0|%0, %a1+(.-%X2)}";
}

const char *output_519(rtx *operands, rtx) {
  operands[1] = label_of(operands[1]);
  output_insn_template("call\t%X1", operands);
  if (tune_mask_p(tune_pc_thunk)) return "";
  output_label_definition(operands[1]);
  return "pop{l}\t%0";
}

// ---------------------------------------------------------------------
// 387 arithmetic.

const char *output_525(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_526(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_527(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_528(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_529(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_530(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_531(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_532(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_533(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_534(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_535(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_538(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_539(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_540(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_543(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_544(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_545(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_546(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_551(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_552(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_553(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_554(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_555(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_556(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_557(rtx *o, rtx i) { return output_387_binary_op(i, o); }
const char *output_558(rtx *o, rtx i) { return output_387_binary_op(i, o); }

// With an integer operand only alternative 0 (from memory) stays whole.
namespace {
const char *binary_with_integer(rtx *operands, rtx insn) {
  return alternative() == 0 ? output_387_binary_op(insn, operands) : "#";
}
}  // namespace
const char *output_536(rtx *o, rtx i) { return binary_with_integer(o, i); }
const char *output_537(rtx *o, rtx i) { return binary_with_integer(o, i); }
const char *output_541(rtx *o, rtx i) { return binary_with_integer(o, i); }
const char *output_542(rtx *o, rtx i) { return binary_with_integer(o, i); }
const char *output_547(rtx *o, rtx i) { return binary_with_integer(o, i); }
const char *output_548(rtx *o, rtx i) { return binary_with_integer(o, i); }
const char *output_549(rtx *o, rtx i) { return binary_with_integer(o, i); }
const char *output_550(rtx *o, rtx i) { return binary_with_integer(o, i); }

// ---------------------------------------------------------------------
// Conditional trap, SSE masked compares, prefetch.

const char *output_658(rtx *operands, rtx) {
  // Jump over the trap on the reversed condition.
  operands[2] = new_code_label();
  output_insn_template("j%c0\t%l2\n\t int\t%1", operands);
  output_label_definition(operands[2]);
  return "";
}

const char *output_728(rtx *operands, rtx) {
  return code_of(operands[3]) == UNORDERED ? "cmpordps\t{%2, %0|%0, %2}" : "cmpn%D3ps\t{%2, %0|%0, %2}";
}
const char *output_730(rtx *operands, rtx) {
  return code_of(operands[3]) == UNORDERED ? "cmpordss\t{%2, %0|%0, %2}" : "cmpn%D3ss\t{%2, %0|%0, %2}";
}

const char *output_832(rtx *operands, rtx) {
  static const char *const by_locality[4] = {"prefetchnta\t%a0", "prefetcht2\t%a0", "prefetcht1\t%a0",
                                             "prefetcht0\t%a0"};
  int32_t locality = code_of(operands[1]) == CONST_INT ? int_value(operands[1]) : -1;
  if (locality < 0 || locality > 3) output_abort(832);
  return by_locality[locality];
}
const char *output_833(rtx *operands, rtx) {
  return int_value(operands[1]) ? "prefetchw\t%a0" : "prefetch\t%a0";
}
