// The MMX, SSE and 3DNow! built-in functions.  Four tables of
// i386-builtins.def describe them: the two-operand table (most of them,
// declared in a loop with a type chosen by the pattern's operand 1), the
// one-operand and comparison tables, and the built-ins declared and
// expanded one by one.  A built-in is declared when its instruction-set
// bits meet target_flags.
//
// Expansion turns a call into the insn of the row's named pattern: the
// arguments are expanded, copied into registers where the pattern's
// predicates reject them, and handed to the pattern's generator.  A shared
// constant zero in a vector operand becomes a register cleared by
// mmx_clrdi or sse_clrv4sf.  A selector or mask that must be an immediate
// and is not is reported; the call then yields a new register or zero.
#include "target-i386/i386-builtins.h"

#include <iterator>
#include <utility>

#include "c-family/c-decl.h"
#include "target-i386/i386-expand-internal.h"
#include "tree/tree.h"

namespace {

// The instruction-set bits of a row: the row is declared when any of them
// is set in target_flags.
constexpr uint32_t ISA_MMX = MASK_MMX;
constexpr uint32_t ISA_SSE = MASK_SSE;
constexpr uint32_t ISA_SSE_OR_3DNOW_A = MASK_SSE | MASK_3DNOW_A;
constexpr uint32_t ISA_3DNOW = MASK_3DNOW;
constexpr uint32_t ISA_3DNOW_A = MASK_3DNOW_A;

// A row of the two-operand, one-operand and comparison tables.
struct ix86_builtin_desc {
  uint32_t isa_mask;
  int32_t icode;
  const char *name;  // null: declared in the one-by-one table
  int code;
  rtx_code comparison;  // UNKNOWN but in compare rows
  int swap;             // the operands are exchanged before the comparison
};

const ix86_builtin_desc binop_table[] = {
#define QUELM_BUILTIN_BINOP(ISA, ICODE, NAME, CODE, COMPARISON, SWAP) \
  {ISA_##ISA, CODE_FOR_##ICODE, NAME, IX86_BUILTIN_##CODE, COMPARISON, SWAP},
#define QUELM_BUILTIN_BINOP_UNNAMED(ISA, ICODE, CODE) \
  {ISA_##ISA, CODE_FOR_##ICODE, nullptr, IX86_BUILTIN_##CODE, UNKNOWN, 0},
#include "target-i386/i386-builtins.def"
};

const ix86_builtin_desc unop_table[] = {
#define QUELM_BUILTIN_UNOP_UNNAMED(ISA, ICODE, CODE) \
  {ISA_##ISA, CODE_FOR_##ICODE, nullptr, IX86_BUILTIN_##CODE, UNKNOWN, 0},
#include "target-i386/i386-builtins.def"
};

const ix86_builtin_desc comi_table[] = {
#define QUELM_BUILTIN_COMI(ISA, ICODE, NAME, CODE, COMPARISON, SWAP) \
  {ISA_##ISA, CODE_FOR_##ICODE, NAME, IX86_BUILTIN_##CODE, COMPARISON, SWAP},
#include "target-i386/i386-builtins.def"
};

// The function types, named by their parts (i386-builtin-types.def).
enum builtin_type : uint8_t {
#define QUELM_BUILTIN_TYPE(NAME, ...) BT_##NAME,
#include "target-i386/i386-builtin-types.def"
  BT_MAX
};

namespace type_parts {
// The parts of a function type: its result, then its arguments.  These
// names hide the machine modes of the same spelling within this namespace.
enum part : uint8_t { NONE, VOID, INT, UINT, LLONG, DI, V4SF, V4SI, V2SI, V4HI, V8QI, V2SF, PCHAR, PFLOAT, PV2SI, PDI };
constexpr int max_parts = 4;
const part type_rows[BT_MAX][max_parts] = {
#define QUELM_BUILTIN_TYPE(NAME, ...) {__VA_ARGS__},
#include "target-i386/i386-builtin-types.def"
};

tree part_type(part p) {
  switch (p) {
    case VOID: return std_void_type;
    case INT: return std_int_type;
    case UINT: return std_unsigned_type;
    case LLONG: return std_long_long_type;
    case DI: return std_unsigned_long_long_type;
    case V4SF: return std_v4sf_type;
    case V4SI: return std_v4si_type;
    case V2SI: return std_v2si_type;
    case V4HI: return std_v4hi_type;
    case V8QI: return std_v8qi_type;
    case V2SF: return std_v2sf_type;
    case PCHAR: return pointer_type_to(std_char_type);
    case PFLOAT: return pointer_type_to(std_float_type);
    case PV2SI: return pointer_type_to(std_v2si_type);
    case PDI: return pointer_type_to(std_unsigned_long_long_type);
    case NONE: break;
  }
  report_internal_abort("i386.c", 40001, "ix86_init_mmx_sse_builtins");
}

// A prototype: its argument list ends in void.
tree function_type(builtin_type t) {
  const part *row = type_rows[t];
  tree arguments = void_list_tree;
  for (int i = max_parts - 1; i >= 1; i--)
    if (row[i] != NONE) arguments = tree_list_cons(nullptr, part_type(row[i]), arguments);
  return function_type_returning(part_type(row[0]), arguments);
}
}  // namespace type_parts

// How a built-in of the one-by-one table is expanded.
enum special_kind : uint8_t {
  TABLE, LOAD, STORE, HALF_LOAD, HALF_STORE, MASKMOVQ, SELECTOR_VALUE, SELECTOR_ZERO, MASK_VALUE,
  MASK_ZERO, SCALAR_UNOP, TI_BINOP, CLEAR, BARE, LDMXCSR, STMXCSR, BINOP, UNOP
};

struct special_builtin {
  uint32_t isa_mask;
  const char *name;
  int code;
  builtin_type type;
  special_kind kind;
  int32_t icode;  // CODE_FOR_nothing for TABLE
};

const special_builtin special_table[] = {
#define QUELM_BUILTIN_SPECIAL(ISA, NAME, CODE, TYPE, KIND, ICODE) \
  {ISA_##ISA, NAME, IX86_BUILTIN_##CODE, BT_##TYPE, KIND, CODE_FOR_##ICODE},
#include "target-i386/i386-builtins.def"
};

static_assert(std::size(binop_table) - 15 + std::size(comi_table) + std::size(special_table) == 172,
              "172 built-in functions");
static_assert(IX86_BUILTIN_MAX == 172);

bool enabled_p(uint32_t isa_mask) { return (target_flags & isa_mask) != 0; }

bool mask_compare_p(int32_t icode) {
  return icode == CODE_FOR_maskcmpv4sf3 || icode == CODE_FOR_maskncmpv4sf3 || icode == CODE_FOR_vmmaskcmpv4sf3 ||
         icode == CODE_FOR_vmmaskncmpv4sf3;
}

void declare(const char *name, tree type, int code) {
  declare_builtin_function(name, type, code, BUILT_IN_MD, nullptr);
}

// The type of a row of the two-operand table, by the mode of its pattern's
// operand 1.
builtin_type binop_type(const ix86_builtin_desc &row) {
  if (mask_compare_p(row.icode)) return BT_V4SI_V4SF_V4SF;
  switch (insn_operand_mode(row.icode, 1)) {
    case V4SF: return BT_V4SF_V4SF_V4SF;
    case DI: return BT_DI_DI_DI;
    case V2SI: return BT_V2SI_V2SI_V2SI;
    case V4HI: return BT_V4HI_V4HI_V4HI;
    case V8QI: return BT_V8QI_V8QI_V8QI;
    default: report_internal_abort("i386.c", 40002, "ix86_init_mmx_sse_builtins");
  }
}

// ---------------------------------------------------------------------
// Common steps of expansion.

// Argument k of the call, expanded with no target and no mode.
rtx expand_argument(tree arglist, int k) {
  for (; k > 0; k--) arglist = arglist->chain;
  return expand_expr(list_value(arglist), nullptr, VOID, MODIFIER_NORMAL);
}

bool vector_mode_p(machine_mode mode) {
  return mode_class_of(mode) == MODE_VECTOR_INT || mode_class_of(mode) == MODE_VECTOR_FLOAT;
}

// x as operand k of the pattern: copied into a register of the operand's
// mode when the predicate rejects it.
rtx fit(int32_t icode, int k, rtx x) {
  if (insn_operand_ok(icode, k, x)) return x;
  return copy_to_mode_reg(insn_operand_mode(icode, k), x);
}

// The vector-operand rule for operand k.
rtx vector_operand(int32_t icode, int k, rtx x) {
  machine_mode mode = insn_operand_mode(icode, k);
  return vector_mode_p(mode) ? ix86_builtin_vector_operand(x, mode) : x;
}

// The given target when it suits operand 0, else a new register.
rtx choose_target(int32_t icode, rtx target) {
  machine_mode mode = insn_operand_mode(icode, 0);
  if (target && mode_of(target) == mode && insn_operand_ok(icode, 0, target)) return target;
  return gen_reg_rtx(mode);
}

// Emits the pattern; false when the generator declined.
template <typename... Operands>
bool emit_pattern(int32_t icode, Operands... operands) {
  rtx pattern = generate_pattern(icode, operands...);
  if (!pattern) return false;
  emit_insn(pattern);
  return true;
}

// A mem of operand k's mode at an address argument.
rtx memory_operand_at(int32_t icode, int k, rtx address) {
  return gen_rtx_MEM(insn_operand_mode(icode, k), copy_to_mode_reg(SI, address));
}

// ---------------------------------------------------------------------
// The expanding functions.

rtx ix86_expand_binop_builtin(int32_t icode, tree arglist, rtx target) {
  rtx op0 = vector_operand(icode, 1, expand_argument(arglist, 0));
  rtx op1 = vector_operand(icode, 2, expand_argument(arglist, 1));
  target = choose_target(icode, target);
  // A constant has no mode of its own: the predicate decides whether it
  // stays or goes into a register of the operand's mode.
  if ((mode_of(op0) != VOID && mode_of(op0) != insn_operand_mode(icode, 1)) ||
      (mode_of(op1) != VOID && mode_of(op1) != insn_operand_mode(icode, 2)))
    report_internal_abort("i386.c", 40003, "ix86_expand_binop_builtin");
  op0 = fit(icode, 1, op0);
  op1 = fit(icode, 2, op1);
  if (code_of(op0) == MEM && code_of(op1) == MEM) op0 = copy_to_mode_reg(insn_operand_mode(icode, 1), op0);
  if (!emit_pattern(icode, target, op0, op1)) return nullptr;
  return target;
}

rtx ix86_expand_ti_binop_builtin(int32_t icode, tree arglist) {
  rtx op0 = gen_lowpart(TI, expand_argument(arglist, 0));
  rtx op1 = gen_lowpart(TI, expand_argument(arglist, 1));
  rtx result = gen_reg_rtx(TI);
  op0 = fit(icode, 1, op0);
  op1 = fit(icode, 2, op1);
  if (code_of(op0) == MEM && code_of(op1) == MEM) op0 = copy_to_mode_reg(TI, op0);
  if (!emit_pattern(icode, result, op0, op1)) return nullptr;
  return gen_lowpart(V4SF, result);
}

rtx ix86_expand_unop_builtin(int32_t icode, tree arglist, rtx target, bool load) {
  rtx op0 = expand_argument(arglist, 0);
  target = choose_target(icode, target);
  if (load) {
    // The load reads its memory straight into a register: with memory on
    // both sides, reload would read the source with an aligned move,
    // which an unaligned address (loadups) does not allow.
    if (code_of(target) == MEM) target = gen_reg_rtx(mode_of(target));
    op0 = memory_operand_at(icode, 1, op0);
  } else {
    op0 = fit(icode, 1, vector_operand(icode, 1, op0));
  }
  if (!emit_pattern(icode, target, op0)) return nullptr;
  return target;
}

rtx ix86_expand_scalar_unop_builtin(int32_t icode, tree arglist, rtx target) {
  rtx op0 = expand_argument(arglist, 0);
  target = choose_target(icode, target);
  op0 = fit(icode, 1, vector_operand(icode, 1, op0));
  // The upper elements come from the argument too.
  rtx op1 = fit(icode, 2, op0);
  if (!emit_pattern(icode, target, op0, op1)) return nullptr;
  return target;
}

rtx ix86_expand_store_builtin(int32_t icode, tree arglist) {
  rtx address = expand_argument(arglist, 0);
  rtx value = expand_argument(arglist, 1);
  rtx destination = memory_operand_at(icode, 0, address);
  // The destination is memory, so the value goes through a register: the
  // store patterns take no memory-to-memory form.
  value = copy_to_mode_reg(insn_operand_mode(icode, 1), vector_operand(icode, 1, value));
  emit_pattern(icode, destination, value);
  return nullptr;
}

rtx ix86_expand_mask_compare_builtin(const ix86_builtin_desc &row, tree arglist, rtx target) {
  int32_t icode = row.icode;
  rtx op0 = vector_operand(icode, 1, expand_argument(arglist, 0));
  rtx op1 = vector_operand(icode, 2, expand_argument(arglist, 1));
  if (row.swap) {
    // a > b is b < a: a copy of b comes first.
    rtx copy = gen_reg_rtx(insn_operand_mode(icode, 2));
    emit_move_insn(copy, op1);
    op1 = op0;
    op0 = copy;
  }
  target = choose_target(icode, target);
  op0 = fit(icode, 1, op0);
  op1 = fit(icode, 2, op1);
  rtx comparison = gen_rtx_fmt_ee(row.comparison, insn_operand_mode(icode, 1), op0, op1);
  if (!emit_pattern(icode, target, op0, op1, comparison)) return nullptr;
  return target;
}

rtx ix86_expand_comi_builtin(const ix86_builtin_desc &row, tree arglist) {
  int32_t icode = row.icode;
  rtx op0 = vector_operand(icode, 0, expand_argument(arglist, 0));
  rtx op1 = vector_operand(icode, 1, expand_argument(arglist, 1));
  if (row.swap) std::swap(op0, op1);
  rtx result = gen_reg_rtx(SI);
  emit_move_insn(result, const_int_0);
  rtx result_byte = gen_rtx_SUBREG(QI, result, 0);
  op0 = fit(icode, 0, op0);
  op1 = fit(icode, 1, op1);
  rtx comparison = gen_rtx_fmt_ee(row.comparison, insn_operand_mode(icode, 0), op0, op1);
  rtx pattern = generate_pattern(icode, op0, op1, comparison);
  if (!pattern) return nullptr;
  emit_insn(pattern);
  // The flags are read in the mode the compare set them (a floating one):
  // the byte is set by the one flags test of the comparison, which takes
  // an unordered result as the instruction's flags show it.
  machine_mode flags_mode = mode_of(rtx_op(pattern, 0));
  rtx_code bypass, test, second;
  ix86_fp_comparison_codes(row.comparison, &bypass, &test, &second);
  emit_insn(ix86_set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, result_byte),
                     gen_rtx_fmt_ee(test, QI, ix86_flags_reg(flags_mode), const_int_0)));
  return result;
}

// The built-ins whose last argument must be an immediate.
rtx expand_with_immediate(const special_builtin &row, tree arglist, rtx target) {
  int32_t icode = row.icode;
  int n = expansion_insn_table[icode].n_operands;  // the result and n - 1 arguments
  rtx operands[4] = {};
  for (int k = 1; k < n; k++) operands[k] = expand_argument(arglist, k - 1);
  if (!insn_operand_ok(icode, n - 1, operands[n - 1])) {
    bool selector = row.kind == SELECTOR_VALUE || row.kind == SELECTOR_ZERO;
    diag_error(selector ? "selector must be an immediate" : "mask must be an immediate");
    if (row.kind == SELECTOR_ZERO || row.kind == MASK_ZERO) return const_int_0;
    return gen_reg_rtx(insn_operand_mode(icode, 0));
  }
  for (int k = 1; k < n - 1; k++) operands[k] = fit(icode, k, vector_operand(icode, k, operands[k]));
  target = choose_target(icode, target);
  bool emitted = n == 3 ? emit_pattern(icode, target, operands[1], operands[2])
                        : emit_pattern(icode, target, operands[1], operands[2], operands[3]);
  return emitted ? target : nullptr;
}

rtx expand_special(const special_builtin &row, tree arglist, rtx target) {
  int32_t icode = row.icode;
  switch (row.kind) {
    case LOAD: return ix86_expand_unop_builtin(icode, arglist, target, true);
    case UNOP: return ix86_expand_unop_builtin(icode, arglist, target, false);
    case BINOP: return ix86_expand_binop_builtin(icode, arglist, target);
    case STORE: return ix86_expand_store_builtin(icode, arglist);
    case SCALAR_UNOP: return ix86_expand_scalar_unop_builtin(icode, arglist, target);
    case TI_BINOP: return ix86_expand_ti_binop_builtin(icode, arglist);
    case HALF_LOAD: {
      rtx value = expand_argument(arglist, 0);
      rtx address = expand_argument(arglist, 1);
      value = fit(icode, 1, vector_operand(icode, 1, value));
      rtx memory = memory_operand_at(icode, 2, address);
      target = choose_target(icode, target);
      return emit_pattern(icode, target, value, memory) ? target : nullptr;
    }
    case HALF_STORE: {
      rtx address = expand_argument(arglist, 0);
      rtx value = expand_argument(arglist, 1);
      rtx memory = memory_operand_at(icode, 1, address);
      value = fit(icode, 2, vector_operand(icode, 2, value));
      emit_pattern(icode, memory, memory, value);
      return nullptr;
    }
    case MASKMOVQ: {
      // The arguments are (data, mask, address); the operands (address,
      // data, mask).
      rtx data = expand_argument(arglist, 0);
      rtx mask = expand_argument(arglist, 1);
      rtx address = expand_argument(arglist, 2);
      address = fit(icode, 0, address);
      data = fit(icode, 1, vector_operand(icode, 1, data));
      mask = fit(icode, 2, vector_operand(icode, 2, mask));
      emit_pattern(icode, address, data, mask);
      return nullptr;
    }
    case SELECTOR_VALUE:
    case SELECTOR_ZERO:
    case MASK_VALUE:
    case MASK_ZERO:
      return expand_with_immediate(row, arglist, target);
    case CLEAR: {
      rtx result = gen_reg_rtx(insn_operand_mode(icode, 0));
      emit_pattern(icode, result);
      return result;
    }
    case BARE:
      emit_pattern(icode);
      return nullptr;
    case LDMXCSR: {
      rtx slot = assign_386_stack_local(SI, 0);
      emit_move_insn(slot, expand_argument(arglist, 0));
      emit_pattern(icode, slot);
      return nullptr;
    }
    case STMXCSR: {
      rtx slot = assign_386_stack_local(SI, 0);
      emit_pattern(icode, slot);
      return copy_to_mode_reg(SI, slot);
    }
    case TABLE: break;
  }
  report_internal_abort("i386.c", 40004, "ix86_expand_builtin");
}

}  // namespace

void ix86_init_mmx_sse_builtins() {
  if (!target_flag_p(MASK_MMX)) return;
  tree types[BT_MAX];
  for (int t = 0; t < BT_MAX; t++) types[t] = type_parts::function_type(builtin_type(t));

  for (const ix86_builtin_desc &row : binop_table)
    if (row.name && enabled_p(row.isa_mask)) declare(row.name, types[binop_type(row)], row.code);
  for (const special_builtin &row : special_table)
    if (enabled_p(row.isa_mask)) declare(row.name, types[row.type], row.code);
  for (const ix86_builtin_desc &row : comi_table)
    if (enabled_p(row.isa_mask)) declare(row.name, types[BT_INT_V4SF_V4SF], row.code);
}

rtx ix86_builtin_vector_operand(rtx x, machine_mode mode) {
  if (x != const_int_0) return x;
  x = gen_reg_rtx(mode);
  switch (mode) {
    case DI: emit_insn(gen_mmx_clrdi(x)); break;
    case SI:
    case SF:
    case V2SI:
    case V4HI:
    case V8QI:
    case V2SF: emit_insn(gen_mmx_clrdi(gen_rtx_SUBREG(DI, x, 0))); break;
    case V4SF: emit_insn(gen_sse_clrv4sf(x)); break;
    default: emit_insn(gen_sse_clrv4sf(gen_rtx_SUBREG(V4SF, x, 0))); break;
  }
  return x;
}

rtx ix86_expand_builtin(tree exp, rtx target, rtx, machine_mode, int) {
  tree fndecl = tree_operand(tree_operand(exp, 0), 0);
  tree arglist = tree_operand(exp, 1);
  int code = int(decl_function_code(fndecl));

  for (const special_builtin &row : special_table)
    if (row.code == code && row.kind != TABLE) return expand_special(row, arglist, target);
  for (const ix86_builtin_desc &row : binop_table)
    if (row.code == code) {
      if (mask_compare_p(row.icode)) return ix86_expand_mask_compare_builtin(row, arglist, target);
      return ix86_expand_binop_builtin(row.icode, arglist, target);
    }
  for (const ix86_builtin_desc &row : unop_table)
    if (row.code == code) return ix86_expand_unop_builtin(row.icode, arglist, target, false);
  for (const ix86_builtin_desc &row : comi_table)
    if (row.code == code) return ix86_expand_comi_builtin(row, arglist);
  return nullptr;
}
