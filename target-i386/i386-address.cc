// i386 addresses: splitting, legitimacy, legitimisation, cost, the 32-bit
// immediate tests and the address and immediate lengths of insns.

#include "target-i386/i386-address.h"

#include <cstdio>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "regalloc/regclass.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "target-i386/insn-attr.h"

// ---------------------------------------------------------------------
// Splitting.

static bool reg_or_subreg_p(rtx x) { return code_of(x) == REG || code_of(x) == SUBREG; }

int ix86_split_address_parts(rtx address, address_parts *parts) {
  rtx base = nullptr, index = nullptr, displacement = nullptr, scale_rtx = nullptr;
  int32_t scale = 1;
  int result = 1;
  *parts = address_parts{nullptr, nullptr, nullptr, 1};

  switch (code_of(address)) {
    case REG:
    case SUBREG:
      base = address;
      break;
    case PLUS: {
      rtx op0 = rtx_op(address, 0), op1 = rtx_op(address, 1);
      if (reg_or_subreg_p(op0)) {
        if (reg_or_subreg_p(op1)) {
          index = op0;
          base = op1;
        } else {
          base = op0;
          displacement = op1;
        }
      } else if (code_of(op0) == MULT) {
        index = rtx_op(op0, 0);
        scale_rtx = rtx_op(op0, 1);
        if (reg_or_subreg_p(op1)) base = op1;
        else displacement = op1;
      } else if (code_of(op0) == PLUS) {
        rtx inner = rtx_op(op0, 0);
        if (code_of(inner) == MULT) {
          index = rtx_op(inner, 0);
          scale_rtx = rtx_op(inner, 1);
        } else {
          index = inner;
        }
        base = rtx_op(op0, 1);
        displacement = op1;
      } else {
        return 0;
      }
      break;
    }
    case MULT:
      index = rtx_op(address, 0);
      scale_rtx = rtx_op(address, 1);
      break;
    case ASHIFT: {
      rtx count = rtx_op(address, 1);
      if (code_of(count) != CONST_INT || int_value(count) < 0 || int_value(count) > 3) return 0;
      index = rtx_op(address, 0);
      scale = int32_t(1) << int_value(count);
      result = -1;
      break;
    }
    default:
      displacement = address;
      break;
  }

  if (scale_rtx) {
    if (code_of(scale_rtx) != CONST_INT) return 0;
    scale = int_value(scale_rtx);
  }

  // The pointer registers make poor indexes: sp can be none, and the
  // eliminable ones may turn into sp.  Any REG of those numbers counts
  // (reload makes its own).
  if (base && index && scale == 1 && code_of(index) == REG &&
      (reg_number(index) == arg_pointer_regnum || reg_number(index) == frame_pointer_regnum ||
       reg_number(index) == stack_pointer_regnum)) {
    rtx t = base;
    base = index;
    index = t;
  }
  // bp as a base needs a displacement byte; the eliminable pointers may
  // become bp.
  if ((base == hard_frame_pointer_reg || base == frame_pointer_reg || base == arg_pointer_reg) && !displacement)
    displacement = const_int_0;
  // On the k6 a plain (si) is slower than 0(si).
  if (tune_processor == PROCESSOR_K6 && !opt_size && base && !index && !displacement && code_of(base) == REG &&
      hard_regno_p(reg_number(base)) && hard_reg_class(reg_number(base)) == SIREG)
    displacement = const_int_0;
  // (x*2) is shorter as (x,x).
  if (!base && index && scale == 2) {
    base = index;
    scale = 1;
  }
  // A scaled index without base needs a 32-bit displacement anyway.
  if (!base && !displacement && index && scale != 1) displacement = const_int_0;

  *parts = address_parts{base, index, displacement, scale};
  return result;
}

// ---------------------------------------------------------------------
// Legitimacy.

static bool integer_base_regno_p(int regno) { return (regno >= 0 && regno <= 7) || (regno >= 37 && regno <= 44); }
static bool integer_index_regno_p(int regno) { return (regno >= 0 && regno <= 6) || (regno >= 37 && regno <= 44); }

static bool valid_base_reg_p(rtx reg, int strict) {
  int regno = reg_number(reg);
  if (integer_base_regno_p(regno) || regno == arg_pointer_regnum || regno == frame_pointer_regnum) return true;
  if (hard_regno_p(regno)) return false;
  return !strict || integer_base_regno_p(pseudo_hard_reg_of(regno));
}

static bool valid_index_reg_p(rtx reg, int strict) {
  int regno = reg_number(reg);
  if (integer_index_regno_p(regno)) return true;
  if (hard_regno_p(regno)) return false;
  return !strict || integer_index_regno_p(pseudo_hard_reg_of(regno));
}

// The first reason the parts make no address, with the rtx it concerns.
static const char *address_fault(const address_parts &parts, int strict, rtx *culprit) {
  if (rtx base = parts.base) {
    *culprit = base;
    if (code_of(base) != REG) return "base is not a register";
    if (mode_of(base) != SI) return "base is not in Pmode";
    if (!valid_base_reg_p(base, strict)) return "base is not valid";
  }
  if (rtx index = parts.index) {
    *culprit = index;
    if (code_of(index) != REG) return "index is not a register";
    if (mode_of(index) != SI) return "index is not in Pmode";
    if (!valid_index_reg_p(index, strict)) return "index is not valid";
  }
  if (parts.scale != 1) {
    *culprit = gen_rtx_CONST_INT(VOID, parts.scale);
    if (!parts.index) return "scale without index";
    if (parts.scale != 2 && parts.scale != 4 && parts.scale != 8) return "scale is not a valid multiplier";
  }
  if (rtx displacement = parts.displacement) {
    *culprit = displacement;
    switch (code_of(displacement)) {
      case LABEL_REF:
      case SYMBOL_REF:
      case CONST_INT:
      case CONST:
        break;
      case CONST_DOUBLE:
        return "displacement is a const_double";
      default:
        return "displacement is not constant";
    }
  }
  *culprit = nullptr;
  return nullptr;
}

// The answer of ix86_legitimate_address_p for the common forms (reg),
// (plus reg constant) and (plus reg reg), read straight off the address:
// splitting them only adds a zero displacement or swaps a pointer register
// out of the index, which changes no verdict.  -1 for any other form.
template <bool strict>
[[gnu::always_inline]] inline int plain_address_verdict(rtx address) {
  rtx_code code = code_of(address);
  if (code == REG) return mode_of(address) == SI && valid_base_reg_p(address, strict);
  if (code != PLUS) return -1;
  rtx op0 = rtx_op(address, 0), op1 = rtx_op(address, 1);
  if (code_of(op0) != REG) return -1;
  switch (code_of(op1)) {
    case CONST_INT:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST:
      return mode_of(op0) == SI && valid_base_reg_p(op0, strict);
    case REG: {
      if (mode_of(op0) != SI || mode_of(op1) != SI) return 0;
      int regno = reg_number(op0);
      bool swap = regno == arg_pointer_regnum || regno == frame_pointer_regnum || regno == stack_pointer_regnum;
      rtx base = swap ? op0 : op1, index = swap ? op1 : op0;
      return valid_base_reg_p(base, strict) && valid_index_reg_p(index, strict);
    }
    default:
      return -1;
  }
}

// The verdict through the split parts, traced under the address debugging
// switch.  Out of line, so that the common forms pay for no frame.
[[gnu::noinline]] static int legitimate_address_by_parts(machine_mode mode, rtx address, int strict) {
  bool trace = debug_addr_switch != nullptr;
  if (trace) {
    std::fprintf(stderr, "\n======\nLEGITIMATE_ADDRESS, mode = %s, strict = %d\n", mode_name(mode), strict ? 1 : 0);
    print_rtx_to_stderr(address);
  }
  address_parts parts;
  rtx culprit = nullptr;
  const char *fault =
      ix86_split_address_parts(address, &parts) == 1 ? address_fault(parts, strict, &culprit) : "decomposition failed";
  if (!fault) {
    if (trace) std::fputs("Success.\n", stderr);
    return 1;
  }
  if (trace) {
    std::fprintf(stderr, "Error: %s\n", fault);
    print_rtx_to_stderr(culprit);
  }
  return 0;
}

// The strict test, out of line: it may ask for a pseudo's hard register,
// and the non-strict one then needs no frame.
[[gnu::noinline]] static int strict_legitimate_address_p(machine_mode mode, rtx address, int strict) {
  if (!debug_addr_switch) {
    int verdict = plain_address_verdict<true>(address);
    if (verdict >= 0) return verdict;
  }
  return legitimate_address_by_parts(mode, address, strict);
}

int ix86_legitimate_address_p(machine_mode mode, rtx address, int strict) {
  if (strict) return strict_legitimate_address_p(mode, address, strict);
  if (!debug_addr_switch) {
    int verdict = plain_address_verdict<false>(address);
    if (verdict >= 0) return verdict;
  }
  return legitimate_address_by_parts(mode, address, strict);
}

// ---------------------------------------------------------------------
// Legitimisation.  The address given may be shared: every rewrite builds
// new nodes.

static rtx plus_of(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }

// (ashift x n) with n 0-3 as (mult (reg) 2^n); null for anything else.
static rtx shift_as_multiply(rtx x) {
  if (code_of(x) != ASHIFT) return nullptr;
  rtx count = rtx_op(x, 1);
  if (code_of(count) != CONST_INT || int_value(count) < 0 || int_value(count) > 3) return nullptr;
  return gen_rtx_fmt_ee(MULT, SI, put_value_in_reg(SI, rtx_op(x, 0)),
                        gen_rtx_CONST_INT(VOID, int32_t(1) << int_value(count)));
}

// The operand computed into a new SImode pseudo.
static rtx operand_in_new_reg(rtx x) {
  rtx reg = gen_reg_rtx(SI);
  rtx value = reduce_to_simple_operand(x, reg);
  if (value != reg) emit_move_insn(reg, value);
  return reg;
}

rtx ix86_legitimize_address(rtx address, rtx, machine_mode mode) {
  bool changed = false;
  if (debug_addr_switch) {
    std::fprintf(stderr, "\n==========\nLEGITIMIZE_ADDRESS, mode = %s\n", mode_name(mode));
    print_rtx_to_stderr(address);
  }
  if (rtx multiply = shift_as_multiply(address)) {
    address = multiply;
    changed = true;
  }
  if (code_of(address) != PLUS) return address;

  rtx op0 = rtx_op(address, 0), op1 = rtx_op(address, 1);
  if (rtx multiply = shift_as_multiply(op0)) {
    op0 = multiply;
    changed = true;
  }
  if (rtx multiply = shift_as_multiply(op1)) {
    op1 = multiply;
    changed = true;
  }
  if (code_of(op1) == MULT) {
    rtx t = op0;
    op0 = op1;
    op1 = t;
    changed = true;
  }
  // Canonical order: (plus (plus (mult ...) reg) constant).
  if (code_of(op0) == MULT && code_of(op1) == PLUS) {
    op0 = plus_of(op0, rtx_op(op1, 0));
    op1 = rtx_op(op1, 1);
    changed = true;
  } else if (code_of(op0) == PLUS && code_of(rtx_op(op0, 0)) == MULT && code_of(rtx_op(op0, 1)) == PLUS &&
             constant_p(op1)) {
    rtx inner = rtx_op(op0, 1);
    rtx constant = nullptr, other = nullptr;
    if (code_of(op1) == CONST_INT) {
      constant = op1;
      other = rtx_op(inner, 1);
    } else if (code_of(rtx_op(inner, 1)) == CONST_INT) {
      constant = rtx_op(inner, 1);
      other = op1;
    }
    if (constant) {
      op0 = plus_of(rtx_op(op0, 0), rtx_op(inner, 0));
      op1 = rtx_add_constant(other, int_value(constant));
      changed = true;
    }
  }
  if (changed) {
    address = plus_of(op0, op1);
    if (ix86_legitimate_address_p(mode, address, 0)) return address;
  }

  if (code_of(op0) == MULT) {
    op0 = reduce_to_simple_operand(op0, nullptr);
    changed = true;
  }
  if (code_of(op1) == MULT) {
    op1 = reduce_to_simple_operand(op1, nullptr);
    changed = true;
  }
  if (changed && code_of(op0) == REG && code_of(op1) == REG) return plus_of(op0, op1);

  if (code_of(op0) == REG) op1 = operand_in_new_reg(op1);
  else if (code_of(op1) == REG) op0 = operand_in_new_reg(op0);
  else if (!changed) return address;
  return plus_of(op0, op1);
}

// ---------------------------------------------------------------------
// Cost.

static bool pseudo_like_p(rtx x) { return code_of(x) != REG || !hard_regno_p(reg_number(x)); }

int ix86_address_cost(rtx address) {
  address_parts parts;
  if (!ix86_split_address_parts(address, &parts)) report_internal_abort("i386.c", 20201, "ix86_address_cost");
  rtx base = parts.base, index = parts.index, displacement = parts.displacement;
  int cost = displacement && displacement != const_int_0 ? 0 : 1;
  // Registers that are not yet hard registers may lengthen the lives of
  // others.
  if ((base && pseudo_like_p(base)) || (index && pseudo_like_p(index))) cost++;
  if (base && index && pseudo_like_p(base) && pseudo_like_p(index) && base != index) cost++;
  // The k6 decodes these forms in its slow path.
  if (tune_processor == PROCESSOR_K6 &&
      ((base && index && parts.scale != 1 && !displacement) ||
       (!base && index && parts.scale != 1 && displacement) || (base && index && parts.scale == 1 && !displacement)))
    cost += 10;
  return cost;
}

rtx ix86_strip_gotoff_address(rtx address) { return address; }

// ---------------------------------------------------------------------
// The 32-bit immediates.

int sign_extended_imm32_p(rtx x) {
  switch (code_of(x)) {
    case CONST_INT:
      return 1;
    case SYMBOL_REF:
      return code_model == CODE_MODEL_SMALL || code_model == CODE_MODEL_KERNEL;
    case LABEL_REF:
      return code_model != CODE_MODEL_LARGE;
    case CONST: {
      rtx inner = rtx_op(x, 0);
      if (code_of(inner) == UNSPEC) return rtx_vec_len(inner, 0) == 1 && rtx_int(inner, 1) == 15;
      if (code_of(inner) != PLUS || code_model == CODE_MODEL_LARGE) return 0;
      rtx op1 = rtx_op(inner, 0), offset = rtx_op(inner, 1);
      if (code_of(offset) != CONST_INT) return 0;
      int32_t n = int_value(offset);
      if (code_of(op1) == SYMBOL_REF)
        return (code_model == CODE_MODEL_SMALL && n <= 1073741823) || (code_model == CODE_MODEL_KERNEL && n > 0);
      if (code_of(op1) == LABEL_REF)
        return ((code_model == CODE_MODEL_SMALL || code_model == CODE_MODEL_MEDIUM) && n <= 1073741823) ||
               (code_model == CODE_MODEL_KERNEL && n > 0);
      return 0;
    }
    default:
      return 0;
  }
}

int zero_extended_imm32_p(rtx x) {
  switch (code_of(x)) {
    case CONST_INT:
      return int_value(x) >= 0;
    case CONST_DOUBLE:
      return mode_of(x) == VOID && const_double_high(x) == 0;
    case SYMBOL_REF:
      return code_model == CODE_MODEL_SMALL;
    case LABEL_REF:
      return code_model == CODE_MODEL_SMALL || code_model == CODE_MODEL_MEDIUM;
    case CONST: {
      rtx inner = rtx_op(x, 0);
      if (code_of(inner) != PLUS || code_model == CODE_MODEL_LARGE) return 0;
      rtx op1 = rtx_op(inner, 0), offset = rtx_op(inner, 1);
      if (code_of(op1) != LABEL_REF || code_of(offset) != CONST_INT) return 0;
      return (code_model == CODE_MODEL_SMALL || code_model == CODE_MODEL_MEDIUM) && int_value(offset) > -65536;
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------
// Lengths.

int memory_address_length(rtx address) {
  rtx_code code = code_of(address);
  if (code == PRE_DEC || code == POST_INC || code == PRE_MODIFY || code == POST_MODIFY) return 0;
  address_parts parts;
  if (!ix86_split_address_parts(address, &parts)) report_internal_abort("i386.c", 20202, "memory_address_length");
  rtx base = parts.base, index = parts.index, displacement = parts.displacement;
  // (sp) needs the SIB byte, (bp) a zero displacement byte; the shared
  // pointer registers may become either.
  if (base && !index && !displacement)
    return address == stack_pointer_reg || address == arg_pointer_reg || address == frame_pointer_reg ||
           address == hard_frame_pointer_reg;
  if (displacement && !base && !index) return 4;
  int length = 0;
  if (!base) {
    // An index without a base is encoded with a 32-bit displacement,
    // zero or not.
    length += 4;
  } else if (displacement) {
    bool short_form = code_of(displacement) == CONST_INT && int_value(displacement) >= -128 &&
                      int_value(displacement) <= 127;
    length += short_form ? 1 : 4;
  } else if (index && code_of(base) == REG &&
             (reg_number(base) == hard_frame_pointer_regnum || reg_number(base) == frame_pointer_regnum ||
              reg_number(base) == arg_pointer_regnum)) {
    // A base of bp (or of a pointer that may become bp) takes a zero
    // displacement byte.
    length += 1;
  }
  if (index) length += 1;
  return length;
}

int ix86_attr_length_immediate_default(rtx insn, int shortform) {
  extract_insn_if_needed(insn);
  int length = 0;
  for (int i = recog_operands.n_operands - 1; i >= 0; i--) {
    rtx op = recog_operands.operand[i];
    if (!constant_p(op)) continue;
    if (length) report_internal_abort("i386.c", 20203, "ix86_attr_length_immediate_default");
    if (shortform && code_of(op) == CONST_INT && int_value(op) >= -128 && int_value(op) <= 127) {
      length = 1;
      continue;
    }
    switch (get_attr_mode(insn)) {
      case MODE_QIMODE:
        length = 1;
        break;
      case MODE_HIMODE:
        length = 2;
        break;
      case MODE_SIMODE:
      case MODE_DIMODE:  // DImode immediates are sign-extended 32-bit words
        length = 4;
        break;
      default:
        fatal_insn_dump("unknown insn mode", insn, "i386.c", 20204, "ix86_attr_length_immediate_default");
    }
  }
  return length;
}

int ix86_attr_length_address_default(rtx insn) {
  // A lea's address is no memory reference, but it is encoded like one:
  // counting it as nothing would let the loop instruction's reach be
  // taken from a body shorter than the real one.  An address that does
  // not split is counted at its longest (SIB byte and a 32-bit word).
  if (get_attr_type(insn) == TYPE_LEA) {
    rtx set = insn_single_set(insn);
    address_parts parts;
    if (set && ix86_split_address_parts(set_src(set), &parts)) return memory_address_length(set_src(set));
    return 5;
  }
  extract_insn_if_needed(insn);
  for (int i = recog_operands.n_operands - 1; i >= 0; i--)
    if (code_of(recog_operands.operand[i]) == MEM) return memory_address_length(mem_address(recog_operands.operand[i]));
  return 0;
}
// ---------------------------------------------------------------------
// Memory references of block moves.

namespace {
struct block_move_refs {
  rtx destination, source, destination_reg, source_reg;
};

// The flags a copied memory reference keeps: the alias-set mark, read-only,
// volatile, in-structure and scalar.
constexpr uint32_t kept_mem_flags =
    RTX_JUMP_FLAG | RTX_UNCHANGING_FLAG | RTX_VOLATILE_FLAG | RTX_IN_STRUCT_FLAG | RTX_FRAME_RELATED_FLAG;

void take_mem_attributes(rtx mem, rtx reference) {
  mem->header = (mem->header & ~kept_mem_flags) | (reference->header & kept_mem_flags);
  mem_attrs_of(mem) = mem_attrs_of(reference);
}

void copy_block_move_attrs(rtx x, const block_move_refs &refs) {
  if (!x) return;
  if (code_of(x) == MEM) {
    if (mem_address(x) == refs.destination_reg) take_mem_attributes(x, refs.destination);
    else if (mem_address(x) == refs.source_reg) take_mem_attributes(x, refs.source);
  }
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      copy_block_move_attrs(rtx_op(x, i), refs);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) copy_block_move_attrs(rtx_vec_elt(x, i, j), refs);
    }
  }
}
}  // namespace

void ix86_copy_block_move_mem_attrs(rtx insns, rtx destination, rtx source, rtx destination_reg,
                                    rtx source_reg) {
  const block_move_refs refs{destination, source, destination_reg, source_reg};
  for (rtx insn = insns; insn; insn = insn_next(insn))
    if (insn_p(insn)) copy_block_move_attrs(insn_pattern(insn), refs);
}
