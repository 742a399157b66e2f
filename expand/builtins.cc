// Built-in functions: the dispatch of their calls, their folding at tree
// level, the argument check and the call builder of the expanders.  The
// string, memory, control-flow, frame, varargs and math expanders come
// later; until then their calls are expanded as normal calls.

#include "expand/builtins.h"

#include <cstdarg>
#include <cstring>

#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "core/vgc.h"
#include "expand/builtins.h"
#include "expand/calls.h"
#include "expand/except.h"
#include "expand/explow.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/integrate.h"
#include "expand/optabs.h"
#include "expand/stmt.h"
#include "opt/cse.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/xmalloc.h"
#include "target-i386/i386-args.h"
#include "target-i386/i386-frame.h"
#include "target-i386/i386-hooks.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tree/builtin-codes.h"
#include "tree/fold-const.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

tree (*va_arg_promotion_hook)(tree type) = nullptr;

static_assert(END_BUILTINS == 107, "the dispatch covers the built-in codes 0-106");

namespace {

tree called_declaration(tree exp) { return tree_operand(tree_operand(exp, 0), 0); }

const char *declaration_name(tree fndecl) { return identifier_text(decl_name(fndecl)); }

// The library functions among the built-ins, which are called normally
// at -O0 unless written with the "__builtin_" prefix.
bool library_builtin_p(unsigned code) {
  return (code >= BUILT_IN_BZERO && code <= BUILT_IN_SQRTF) || code == BUILT_IN_SQRTL ||
         (code >= BUILT_IN_PUTCHAR && code <= BUILT_IN_FWRITE) ||
         (code >= BUILT_IN_PUTCHAR_UNLOCKED && code <= BUILT_IN_FWRITE_UNLOCKED);
}

rtx not_supported(tree exp, tree fndecl, rtx target, int ignore) {
  diag_error("built-in function `%s' not currently supported", declaration_name(fndecl));
  return expand_call(exp, target, ignore);
}

bool aggregate_type_code_p(tree_code code) {
  return code == ARRAY_TYPE || code == RECORD_TYPE || code == UNION_TYPE || code == QUAL_UNION_TYPE ||
         code == SET_TYPE;
}

// The address of the place where the current function returns an
// aggregate, or the constant 0.
rtx aggregate_incoming_address(tree arglist) {
  tree fn = current_function_tree;
  tree result_type = fn->type->type;
  if (arglist || !aggregate_type_code_p(result_type->code)) return const_int_0;
  tree result = decl_result(fn);
  if (!decl_rtl(result)) make_decl_rtl(result, nullptr);
  rtx place = decl_rtl(result);
  return place && code_of(place) == MEM ? mem_address(place) : const_int_0;
}

rtx constant_p_value(tree arglist, machine_mode mode) {
  if (!arglist) return const_int_0;
  rtx value = expand_expr(list_value(arglist), nullptr, VOID, MODIFIER_NORMAL);
  return gen_rtx_fmt_e(CONSTANT_P_RTX, mode, value);
}

}  // namespace

int type_class_of(tree type) {
  if (!type) return -1;
  switch (type->code) {
    case VOID_TYPE: return 0;
    case INTEGER_TYPE: return 1;
    case CHAR_TYPE: return 2;
    case ENUMERAL_TYPE: return 3;
    case BOOLEAN_TYPE: return 4;
    case POINTER_TYPE: return 5;
    case REFERENCE_TYPE: return 6;
    case OFFSET_TYPE: return 7;
    case REAL_TYPE: return 8;
    case COMPLEX_TYPE: return 9;
    case FUNCTION_TYPE: return 10;
    case METHOD_TYPE: return 11;
    case RECORD_TYPE: return 12;
    case UNION_TYPE:
    case QUAL_UNION_TYPE: return 13;
    case ARRAY_TYPE: return as_type(type)->string_flag ? 15 : 14;
    case SET_TYPE: return 16;
    case FILE_TYPE: return 17;
    case LANG_TYPE: return 18;
    default: return -1;
  }
}

int check_arg_types(tree arglist, ...) {
  va_list codes;
  va_start(codes, arglist);
  int result = 1;
  for (;;) {
    int code = va_arg(codes, int);
    if (code == 0) break;
    if (code == VOID_TYPE) {
      result = arglist == nullptr;
      break;
    }
    if (!arglist || list_value(arglist)->type->code != code) {
      result = 0;
      break;
    }
    arglist = arglist->chain;
  }
  va_end(codes);
  return result;
}

tree make_builtin_call_expr(tree fn, tree arglist) {
  tree address = build_unary_expr(ADDR_EXPR, pointer_type_to(fn->type), fn);
  tree call = build(CALL_EXPR, fn->type->type, address, arglist, nullptr);
  call->side_effects_flag = 1;
  return fold(call);
}

tree fold_builtin_call(tree exp) {
  tree fndecl = get_callee_fndecl(exp);
  if (!fndecl || as_decl(fndecl)->built_in_class == BUILT_IN_MD) return nullptr;
  tree arglist = tree_operand(exp, 1);
  switch (decl_function_code(fndecl)) {
    case BUILT_IN_CLASSIFY_TYPE: {
      int value = arglist ? type_class_of(list_value(arglist)->type) : -1;
      return convert_to_type(std_int_type, make_int_cst(uint32_t(value), value < 0 ? -1 : 0));
    }
    case BUILT_IN_CONSTANT_P: {
      if (!arglist) return nullptr;
      tree arg = list_value(arglist);
      while ((arg->code == NOP_EXPR || arg->code == CONVERT_EXPR || arg->code == NON_LVALUE_EXPR) &&
             type_mode(arg->type) == type_mode(tree_operand(arg, 0)->type))
        arg = tree_operand(arg, 0);
      if (tree_class(arg) == 'c' || (arg->code == CONSTRUCTOR && arg->constant_flag) ||
          (arg->code == ADDR_EXPR && tree_operand(arg, 0)->code == STRING_CST))
        return one_cst;
      tree_code type_code = arg->type->code;
      if (arg->side_effects_flag || cse_finished || type_code == POINTER_TYPE || type_code == REFERENCE_TYPE ||
          aggregate_type_code_p(type_code) || !current_function_tree)
        return zero_cst;
      return nullptr;
    }
    default:
      return nullptr;
  }
}

rtx expand_builtin(tree exp, rtx target, rtx subtarget, machine_mode mode, int ignore) {
  (void)subtarget;
  tree fndecl = called_declaration(exp);
  tree arglist = tree_operand(exp, 1);
  unsigned code = decl_function_code(fndecl);
  machine_mode value_mode = type_mode(exp->type);

  if (as_decl(fndecl)->built_in_class == BUILT_IN_MD) return target_hooks.expand_builtin(exp, target, subtarget, mode, ignore);

  if (opt_level == 0 && std::strncmp(declaration_name(fndecl), "__builtin_", 10) != 0 && library_builtin_p(code))
    return expand_call(exp, target, ignore);

  if (code > BUILT_IN_EXPECT) return not_supported(exp, fndecl, target, ignore);

  switch (code) {
    case BUILT_IN_ABS:
    case BUILT_IN_LABS:
    case BUILT_IN_FABS:
    case BUILT_IN_FABSF:
    case BUILT_IN_FABSL:
    case BUILT_IN_LLABS:
    case BUILT_IN_IMAXABS:
    case BUILT_IN_CONJ:
    case BUILT_IN_CONJF:
    case BUILT_IN_CONJL:
    case BUILT_IN_CREAL:
    case BUILT_IN_CREALF:
    case BUILT_IN_CREALL:
    case BUILT_IN_CIMAG:
    case BUILT_IN_CIMAGF:
    case BUILT_IN_CIMAGL:
      // Folded before expansion.
      report_internal_abort("builtins.c", 3780, "expand_builtin");

    case BUILT_IN_DIV:
    case BUILT_IN_LDIV:
    case BUILT_IN_FFLOOR:
    case BUILT_IN_FCEIL:
    case BUILT_IN_FREM:
    case BUILT_IN_GETEXP:
    case BUILT_IN_GETMAN:
    case BUILT_IN_PRINTF:
    case BUILT_IN_FPRINTF:
    case BUILT_IN_PRINTF_UNLOCKED:
    case BUILT_IN_FPRINTF_UNLOCKED:
    case BUILT_IN_ISGREATER:
    case BUILT_IN_ISGREATEREQUAL:
    case BUILT_IN_ISLESS:
    case BUILT_IN_ISLESSEQUAL:
    case BUILT_IN_ISLESSGREATER:
    case BUILT_IN_ISUNORDERED:
      return not_supported(exp, fndecl, target, ignore);

    case BUILT_IN_CLASSIFY_TYPE: {
      int value = arglist ? type_class_of(list_value(arglist)->type) : -1;
      return gen_int_for_mode(value, value_mode);
    }
    case BUILT_IN_CONSTANT_P:
      return constant_p_value(arglist, value_mode);
    case BUILT_IN_AGGREGATE_INCOMING_ADDRESS:
      return aggregate_incoming_address(arglist);
    case BUILT_IN_DWARF_CFA:
      return virtual_cfa_reg;

    case BUILT_IN_LONGJMP:
      if (check_arg_types(arglist, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) {
        expand_expr(list_value(arglist), subtarget, VOID, MODIFIER_NORMAL);
        rtx value = expand_expr(list_value(arglist->chain), nullptr, VOID, MODIFIER_NORMAL);
        if (value != const_int_1) {
          diag_error("__builtin_longjmp second argument must be 1");
          return const_int_0;
        }
      }
      // The jump itself comes with the control-flow built-ins.
      return expand_call(exp, target, ignore);

    default:
      // Every other built-in is expanded as a call for now.
      return expand_call(exp, target, ignore);
  }
}

// The frame, varargs and branch-hint expanders: not built yet.
rtx expand_builtin_return_addr(int, int, rtx) { return const_int_0; }
rtx expand_builtin_va_arg(tree, tree) { return const_int_0; }
rtx expand_builtin_expect_jump(tree, rtx, rtx) { return nullptr; }
