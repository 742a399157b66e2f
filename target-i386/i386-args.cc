// i386 calling conventions: attributes, popped bytes, the argument scan,
// return values and va_list.
//
// By default every argument goes on the stack and the caller pops it;
// stdcall makes the callee pop its fixed arguments; fastcall passes the
// first two word-sized integer arguments in cx and dx; regparm (n) passes
// up to n words of integer arguments in ax, dx, cx; cdecl restores
// caller-pops under -mrtd.

#include "target-i386/i386-args.h"

#include <cstdio>

#include "core/diagnostic.h"
#include "expand/explow.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "regalloc/regclass.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "target-i386/winnt.h"
#include "tree/fold-const.h"
#include "tree/tree.h"

// ---------------------------------------------------------------------
// Attributes.

const attribute_spec ix86_attribute_table[] = {
    {"stdcall", 0, 0, 0, 1, 1, ix86_check_convention_attribute},
    {"fastcall", 0, 0, 0, 1, 1, ix86_check_convention_attribute},
    {"cdecl", 0, 0, 0, 1, 1, ix86_check_convention_attribute},
    {"regparm", 1, 1, 0, 1, 1, ix86_check_regparm_attribute},
    {"dllimport", 0, 0, 0, 0, 0, i386_pe_handle_dll_attribute},
    {"dllexport", 0, 0, 0, 0, 0, i386_pe_handle_dll_attribute},
    {"shared", 0, 0, 1, 0, 0, i386_pe_handle_shared_attribute},
    {nullptr, 0, 0, 0, 0, 0, nullptr},
};

static bool convention_holder_p(tree node) {
  tree_code code = node->code;
  return code == FUNCTION_TYPE || code == METHOD_TYPE || code == FIELD_DECL || code == TYPE_DECL;
}

static bool refuse_attribute(const char *format, tree name, bool *no_add_attrs) {
  diag_warning(format, identifier_text(name));
  *no_add_attrs = true;
  return true;
}

tree ix86_check_convention_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  if (!convention_holder_p(*node)) refuse_attribute("`%s' attribute only applies to functions", name, no_add_attrs);
  return nullptr;
}

tree ix86_check_regparm_attribute(tree *node, tree name, tree args, int, bool *no_add_attrs) {
  if (!convention_holder_p(*node)) {
    refuse_attribute("`%s' attribute only applies to functions", name, no_add_attrs);
    return nullptr;
  }
  tree count = list_value(args);
  if (count->code != INTEGER_CST) {
    refuse_attribute("`%s' attribute requires an integer constant argument", name, no_add_attrs);
  } else if (int_cst_compare_word(count, 3) > 0) {
    diag_warning("argument to `%s' attribute larger than %d", identifier_text(name), 3);
    *no_add_attrs = true;
  }
  return nullptr;
}

static bool has_attribute(const char *name, tree type) {
  return lookup_attribute(name, type_attributes(type)) != nullptr;
}

// The register count of a "regparm" attribute; -1 without one.
static int regparm_attribute_count(tree function_type) {
  tree attribute = lookup_attribute("regparm", type_attributes(function_type));
  if (!attribute) return -1;
  return int(int_cst_low(list_value(list_value(attribute))));
}

int ix86_compare_type_attributes(tree type1, tree type2) {
  if (type1->code != FUNCTION_TYPE) return 1;
  if (has_attribute("fastcall", type1) != has_attribute("fastcall", type2)) return 0;
  // The convention that differs from the default must agree.
  const char *other = target_flag_p(MASK_RTD) ? "cdecl" : "stdcall";
  return has_attribute(other, type1) == has_attribute(other, type2);
}

// ---------------------------------------------------------------------
// Popped bytes and argument registers.

// Whether a prototype's argument list ends with void (the function takes
// a fixed number of arguments); a type without prototype counts too.
static bool fixed_arguments_p(tree function_type) {
  tree args = type_arg_types(function_type);
  if (!args) return true;
  while (args->chain) args = args->chain;
  return list_value(args) == std_void_type;
}

int ix86_bytes_popped_on_return(tree function, tree function_type, int size) {
  bool callee_pops = target_flag_p(MASK_RTD) && !(function && function->code == IDENTIFIER_NODE);
  if (!has_attribute("cdecl", function_type)) {
    if (has_attribute("stdcall", function_type) || has_attribute("fastcall", function_type)) callee_pops = true;
    if (callee_pops && fixed_arguments_p(function_type)) return size;
  }
  // The hidden pointer to the return slot, unless it travels in a register.
  if (returned_in_memory_p(function_type->type)) {
    int count = regparm_attribute_count(function_type);
    if (count < 0) count = regparm_count;
    if (count == 0) return 4;
  }
  return 0;
}

static bool sse_enabled_p() { return target_flag_p(MASK_SSE) || target_flag_p(MASK_SSE2); }

int ix86_function_arg_regno_p(int regno) {
  if (regno >= 0 && regno <= 2) return 1;
  return sse_enabled_p() && sse_regno_p(regno) && !hard_reg_is_fixed[regno];
}

// ---------------------------------------------------------------------
// The argument scan.

// The integer registers a function type takes its arguments in: the scan
// record cleared, with nregs, fastcall_mode and, for a variable argument
// list (which travels wholly on the stack), maybe_vaarg set.
static void set_register_counts(cumulative_args *scan, tree function_type) {
  *scan = cumulative_args{};
  scan->nregs = regparm_count;
  if (function_type) {
    int count = regparm_attribute_count(function_type);
    if (count >= 0) scan->nregs = count;
    if (has_attribute("fastcall", function_type)) {
      scan->nregs = 2;
      scan->fastcall_mode = 1;
    }
  }
  if (scan->nregs && function_type && type_arg_types(function_type) && !fixed_arguments_p(function_type)) {
    scan->nregs = 0;
    scan->fastcall_mode = 0;
    scan->maybe_vaarg = 1;
  }
}

int ix86_ax_carries_argument_p(tree function_type) {
  cumulative_args scan;
  set_register_counts(&scan, function_type);
  if (!scan.nregs || scan.fastcall_mode) return 0;
  tree args = type_arg_types(function_type);
  return !args || list_value(args) != std_void_type || returned_in_memory_p(function_type->type);
}

void init_cumulative_args(cumulative_args *scan, tree function_type, rtx library_name) {
  bool trace = debug_arg_switch != nullptr;
  if (trace) {
    std::fputs("\ninit_cumulative_args (", stderr);
    if (function_type)
      std::fprintf(stderr, "fntype code = %s, ret code = %s", tree_code_name[function_type->code],
                   tree_code_name[function_type->type->code]);
    else
      std::fputs("no fntype", stderr);
    if (library_name) std::fprintf(stderr, ", libname = %s", symbol_name(library_name));
  }
  set_register_counts(scan, function_type);
  if ((!function_type && !library_name) || (function_type && !type_arg_types(function_type))) scan->maybe_vaarg = 1;
  if (trace) std::fprintf(stderr, ", nregs=%d )\n", scan->nregs);
}

// Bytes of an argument: a BLK one by its type (-1 when variable or not
// below 2^31).
static int64_t argument_bytes(machine_mode mode, tree type) {
  if (mode != BLK) return mode_size(mode);
  return type ? type_size_in_bytes(type) : -1;
}

// Words of an argument: at most 2^29; the running sums below wrap
// explicitly and the free registers are counted down in 64 bits.
static int32_t argument_words(machine_mode mode, tree type) {
  return int32_t((argument_bytes(mode, type) + 3) / 4);
}

void function_arg_advance(cumulative_args *scan, machine_mode mode, tree type, int named) {
  int32_t words = argument_words(mode, type);
  if (debug_arg_switch)
    std::fprintf(stderr, "function_adv (sz=%d, wds=%2d, nregs=%d, mode=%s, named=%d)\n\n", words, scan->words,
                 scan->nregs, mode_name(mode), named);
  if (sse_enabled_p() && mode == TI) {
    scan->sse_words = int32_t(uint32_t(scan->sse_words) + uint32_t(words));
    scan->sse_nregs -= 1;
    scan->sse_regno += 1;
    if (scan->sse_nregs <= 0) scan->sse_nregs = scan->sse_regno = 0;
    return;
  }
  scan->words = int32_t(uint32_t(scan->words) + uint32_t(words));
  if (int64_t(scan->nregs) - words <= 0) {
    scan->nregs = scan->regno = 0;
  } else {
    scan->nregs -= words;
    scan->regno += words;
  }
}

rtx function_arg(cumulative_args *scan, machine_mode mode, tree type, int named) {
  if (mode == VOID) return const_int_m1;
  int64_t bytes = argument_bytes(mode, type);
  int32_t words = argument_words(mode, type);
  rtx reg = nullptr;
  switch (mode) {
    case BLK:
    case DI:
    case SI:
    case HI:
    case QI:
      // An argument of no or of variable size has nothing to put in a
      // register.
      if (bytes > 0 && words <= scan->nregs) {
        int regno = scan->regno;
        if (!scan->fastcall_mode) {
          reg = gen_rtx_REG(mode, regno);
        } else if (mode != BLK && mode != DI) {
          reg = gen_rtx_REG(mode, regno == 0 ? 2 : regno);
        }
      }
      break;
    case TI:
      if (scan->sse_nregs) reg = gen_rtx_REG(mode, scan->sse_regno);
      break;
    default:
      break;
  }
  if (debug_arg_switch) {
    std::fprintf(stderr, "function_arg (size=%d, wds=%2d, nregs=%d, mode=%4s, named=%d", words, scan->words,
                 scan->nregs, mode_name(mode), named);
    if (reg) std::fprintf(stderr, ", reg=%%e%s", hard_register_name_table[reg_number(reg)]);
    else std::fputs(", stack", stderr);
    std::fputs(" )\n", stderr);
  }
  return reg;
}

int ix86_function_arg_boundary(machine_mode, tree) { return 32; }

// ---------------------------------------------------------------------
// Return values.

int ix86_function_value_regno_p(int regno) {
  return regno == 0 || (regno == 8 && target_flag_p(MASK_FLOAT_RETURNS)) || (regno == 21 && sse_enabled_p());
}

static bool vector_mode_p(machine_mode mode) {
  return mode_class_of(mode) == MODE_VECTOR_INT || mode_class_of(mode) == MODE_VECTOR_FLOAT;
}

rtx ix86_libcall_value(machine_mode mode) {
  int regno = 0;
  if (mode_class_of(mode) == MODE_FLOAT && target_flag_p(MASK_FLOAT_RETURNS)) regno = 8;
  else if (mode == TI || vector_mode_p(mode)) regno = 21;
  return gen_rtx_REG(mode, regno);
}

rtx ix86_function_value(tree type) { return ix86_libcall_value(type_mode(type)); }

int ix86_return_in_memory(tree type) {
  machine_mode mode = type_mode(type);
  if (mode == BLK) return 1;
  int64_t size = type_size_in_bytes(type);
  if (vector_mode_p(mode) && size == 8) return 1;
  return size > 12 && mode != TI && mode != TF && !vector_mode_p(mode);
}

// ---------------------------------------------------------------------
// Variable arguments.  The anonymous arguments already lie on the stack,
// one after the other in 4-byte steps.

tree ix86_build_va_list_type() { return pointer_type_to(std_char_type); }

void ix86_setup_incoming_varargs() {}

static void expand_for_effect(tree assignment) {
  assignment->side_effects_flag = 1;
  expand_expr(assignment, const_int_0, VOID, MODIFIER_NORMAL);
}

void ix86_va_start(int stdarg, tree va_list, rtx next_argument) {
  // The old form's last named parameter is a dummy int.
  if (!stdarg) next_argument = rtx_add_constant(next_argument, -4);
  expand_for_effect(build(MODIFY_EXPR, va_list->type, va_list, rtx_to_tree(std_void_ptr_type, next_argument)));
}

// The size of the type rounded up to whole words, as a size expression;
// 0 for a type in error or of no known size.
static tree rounded_argument_size(tree type) {
  tree zero = size_constant_of_kind(0, SIZETYPE);
  if (type == error_mark_tree) return zero;
  tree size = type_size_unit(type_main_variant(type));
  if (!size || size == error_mark_tree || tree_overflow_p(size)) return zero;
  tree four = size_constant_of_kind(4, SIZETYPE);
  tree sum = size_binop(PLUS_EXPR, size, size_constant_of_kind(3, SIZETYPE));
  return size_binop(MULT_EXPR, size_binop(TRUNC_DIV_EXPR, sum, four), four);
}

rtx ix86_va_arg(tree va_list, tree type) {
  rtx address = copy_into_new_reg(expand_expr(va_list, nullptr, SI, MODIFIER_NORMAL));
  tree rounded = rounded_argument_size(type);
  bool zero = rounded->code == INTEGER_CST && int_cst_low(rounded) == 0 && int_cst_high(rounded) == 0;
  if (!zero)
    expand_for_effect(build(MODIFY_EXPR, va_list->type, va_list, build(PLUS_EXPR, va_list->type, va_list, rounded)));
  return address;
}
