// Built-in functions: the dispatch of their calls, their folding at tree
// level, the argument check and the call builder of the expanders; the
// control-flow, frame, varargs and math built-ins; the string and memory
// built-ins.

#include "expand/builtins.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <initializer_list>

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
#include "output/dwarf2out.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/predict.h"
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

// Turns calls of built-in functions into tree constants or RTL. fold_builtin_call answers what can
// be settled on trees, and expand_builtin switches on the function code while a function body is
// being expanded. An expander that returns null has declined, and the dispatcher then emits an
// ordinary call, so checks that can decline come before insns whose effects would be repeated.
// String expanders often rebuild the call as a simpler built-in, which comes back through the same
// dispatch. The untyped-call tables, the setjmp alias set and the per-function expansion state are
// filled on first use and shared between expanders.
tree (*va_arg_promotion_hook)(tree type) = nullptr;

// Adding or removing a code changes END_BUILTINS and stops the build here, so that the switch in
// expand_builtin and the ranges in library_builtin_p are looked at again.
static_assert(END_BUILTINS == 107, "the dispatch covers the built-in codes 0-106");

namespace {

// Operand 0 of the call is the ADDR_EXPR that make_builtin_call_expr also builds, and its own
// operand is the declaration. The call must therefore be a direct one; a call through a pointer
// variable has no declaration at this place.
tree called_declaration(tree exp) { return tree_operand(tree_operand(exp, 0), 0); }

const char *declaration_name(tree fndecl) { return identifier_text(decl_name(fndecl)); }

// The library functions among the built-ins, which are called normally
// at -O0 unless written with the "__builtin_" prefix.
bool library_builtin_p(unsigned code) {
  // The ranges depend on the order of the enumeration: a code inserted between two of these bounds
  // becomes a library function here without any further change.
  return (code >= BUILT_IN_BZERO && code <= BUILT_IN_SQRTF) || code == BUILT_IN_SQRTL ||
         (code >= BUILT_IN_PUTCHAR && code <= BUILT_IN_FWRITE) ||
         (code >= BUILT_IN_PUTCHAR_UNLOCKED && code <= BUILT_IN_FWRITE_UNLOCKED);
}

// After the error an ordinary call is still expanded, so that the caller gets an rtx of the usual
// kind and compilation can go on to find further errors.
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
  // Only a call without arguments in a function that returns an aggregate gets an address. The
  // result declaration may have no RTL yet, so it is made on demand, and a result that lives in a
  // register rather than in memory also gives 0.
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
  // fold_builtin_call has left the question open when a call gets this far. The operand is wrapped
  // in a CONSTANT_P_RTX, so the RTL passes can still answer it once they know more about the
  // value.
  rtx value = expand_expr(list_value(arglist), nullptr, VOID, MODIFIER_NORMAL);
  return gen_rtx_fmt_e(CONSTANT_P_RTX, mode, value);
}

}  // namespace

// The numbers are part of the interface of __builtin_classify_type and are seen by user programs,
// so they must not be renumbered. An array counts as 15 when its type is marked as a string and as
// 14 otherwise; a missing type and an unlisted code both give -1.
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

// The codes after arglist are compared one by one with the types of the arguments, and the list
// must end in VOID_TYPE or 0. VOID_TYPE demands that no argument is left over, while 0 accepts
// whatever follows. With POINTER_TYPE, VOID_TYPE a list of one pointer gives 1 and a list of two
// gives 0; with POINTER_TYPE, 0 both give 1. A call without either terminator would read past its
// variable arguments.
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
  // The flag is set before folding because a node that looks free of side effects could be dropped
  // when its value is unused.
  call->side_effects_flag = 1;
  return fold(call);
}

// Returns the replacement tree, or null when the call has to stay. Null is not a failure: the call
// is then expanded later by expand_builtin, which handles the same codes again. Target built-ins
// are left alone because their function codes belong to another numbering.
tree fold_builtin_call(tree exp) {
  tree fndecl = get_callee_fndecl(exp);
  if (!fndecl || as_decl(fndecl)->built_in_class == BUILT_IN_MD) return nullptr;
  tree arglist = tree_operand(exp, 1);
  switch (decl_function_code(fndecl)) {
    case BUILT_IN_STRLEN: {
      if (!check_arg_types(arglist, POINTER_TYPE, VOID_TYPE)) return nullptr;
      tree length = constant_string_length(list_value(arglist));
      // The length is computed in a size type and has to be converted to the type of the call,
      // which the surrounding expression was built with.
      return length ? convert_to_type(exp->type, length) : nullptr;
    }
    case BUILT_IN_CLASSIFY_TYPE: {
      int value = arglist ? type_class_of(list_value(arglist)->type) : -1;
      // The constant has a low and a high word, so a negative value needs -1 in the high word to
      // be sign-extended: -1 becomes the pair 0xffffffff and -1.
      return convert_to_type(std_int_type, make_int_cst(uint32_t(value), value < 0 ? -1 : 0));
    }
    case BUILT_IN_CONSTANT_P: {
      if (!arglist) return nullptr;
      tree arg = list_value(arglist);
      // Conversions that keep the machine mode do not change whether the value is constant. One
      // that changes the mode is left in place and ends the walk.
      while ((arg->code == NOP_EXPR || arg->code == CONVERT_EXPR || arg->code == NON_LVALUE_EXPR) &&
             type_mode(arg->type) == type_mode(tree_operand(arg, 0)->type))
        arg = tree_operand(arg, 0);
      // Literals, constant constructors and addresses of string literals are known to be constant
      // at once.
      if (tree_class(arg) == 'c' || (arg->code == CONSTRUCTOR && arg->constant_flag) ||
          (arg->code == ADDR_EXPR && tree_operand(arg, 0)->code == STRING_CST))
        return one_cst;
      tree_code type_code = arg->type->code;
      // These cases are settled as 0 now because no later pass could prove more: an argument with
      // side effects, a pointer or aggregate, an expansion after CSE has run, or an expression
      // outside a function. Any other argument returns null, and the decision is left to the RTL
      // passes.
      if (arg->side_effects_flag || cse_finished || type_code == POINTER_TYPE || type_code == REFERENCE_TYPE ||
          aggregate_type_code_p(type_code) || !current_function_tree)
        return zero_cst;
      return nullptr;
    }
    default:
      return nullptr;
  }
}

// Cases that return directly have produced their final rtx. Cases that assign value and break may
// leave it null, which means that the expander declined, and the end of the function then emits
// the ordinary call. An expander must therefore not evaluate an argument and then return null, or
// the evaluation would happen twice.
rtx expand_builtin(tree exp, rtx target, rtx subtarget, machine_mode mode, int ignore) {
  tree fndecl = called_declaration(exp);
  tree arglist = tree_operand(exp, 1);
  unsigned code = decl_function_code(fndecl);
  machine_mode value_mode = type_mode(exp->type);

  // This test comes first since the codes of target built-ins overlap the numbers that the switch
  // below uses.
  if (as_decl(fndecl)->built_in_class == BUILT_IN_MD) return target_hooks.expand_builtin(exp, target, subtarget, mode, ignore);

  if (opt_level == 0 && std::strncmp(declaration_name(fndecl), "__builtin_", 10) != 0 && library_builtin_p(code))
    return expand_call(exp, target, ignore);

  // Codes after BUILT_IN_EXPECT have no case in the switch, so they are reported here. The
  // comparison relies on BUILT_IN_EXPECT being the last code that is expanded.
  if (code > BUILT_IN_EXPECT) return not_supported(exp, fndecl, target, ignore);

  rtx value = nullptr;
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

    case BUILT_IN_FMOD:
    case BUILT_IN_PUTCHAR:
    case BUILT_IN_PUTS:
    case BUILT_IN_FPUTC:
    case BUILT_IN_FWRITE:
    case BUILT_IN_PUTCHAR_UNLOCKED:
    case BUILT_IN_PUTS_UNLOCKED:
    case BUILT_IN_FPUTC_UNLOCKED:
    case BUILT_IN_FWRITE_UNLOCKED:
      return expand_call(exp, target, ignore);

    case BUILT_IN_ALLOCA:
      value = expand_builtin_alloca(arglist, target);
      break;
    case BUILT_IN_BZERO:
      value = expand_builtin_bzero(exp);
      break;
    case BUILT_IN_BCMP:
    case BUILT_IN_MEMCMP:
      value = expand_builtin_memcmp(exp, arglist, target, mode);
      break;
    case BUILT_IN_INDEX:
    case BUILT_IN_STRCHR:
      value = expand_builtin_strchr(arglist, target, mode);
      break;
    case BUILT_IN_RINDEX:
    case BUILT_IN_STRRCHR:
      value = expand_builtin_strrchr(arglist, target, mode);
      break;
    case BUILT_IN_MEMCPY:
      value = expand_builtin_memcpy(arglist, target, mode);
      break;
    case BUILT_IN_STRCAT:
      value = expand_builtin_strcat(arglist, target, mode);
      break;
    case BUILT_IN_STRNCAT:
      value = expand_builtin_strncat(arglist, target, mode);
      break;
    case BUILT_IN_STRNCPY:
      value = expand_builtin_strncpy(arglist, target, mode);
      break;
    case BUILT_IN_STRSTR:
      value = expand_builtin_strstr(arglist, target, mode);
      break;
    case BUILT_IN_STRPBRK:
      value = expand_builtin_strpbrk(arglist, target, mode);
      break;
    case BUILT_IN_STRSPN:
      value = expand_builtin_strspn(arglist, target, mode);
      break;
    case BUILT_IN_STRCSPN:
      value = expand_builtin_strcspn(arglist, target, mode);
      break;
    case BUILT_IN_MEMSET:
      value = expand_builtin_memset(exp, target, mode);
      break;
    case BUILT_IN_STRCPY:
      value = expand_builtin_strcpy(exp, target, mode);
      break;
    case BUILT_IN_STRCMP:
      value = expand_builtin_strcmp(exp, target, mode);
      break;
    case BUILT_IN_STRNCMP:
      value = expand_builtin_strncmp(exp, target, mode);
      break;
    case BUILT_IN_STRLEN:
      value = expand_builtin_strlen(exp, target);
      break;
    case BUILT_IN_FFS:
      value = expand_builtin_ffs(arglist, target, subtarget);
      break;
    case BUILT_IN_SQRT:
    case BUILT_IN_SQRTF:
    case BUILT_IN_SQRTL:
      value = expand_builtin_mathfn(exp, target, subtarget);
      break;
    case BUILT_IN_SIN:
    case BUILT_IN_SINF:
    case BUILT_IN_SINL:
    case BUILT_IN_COS:
    case BUILT_IN_COSF:
    case BUILT_IN_COSL:
      // The inline instructions for sine and cosine are taken only when unsafe math is allowed;
      // otherwise the library routine is called. Square roots above go inline without this
      // condition, and expand_builtin_mathfn looks after errno for them.
      if (!unsafe_math_flag) return expand_call(exp, target, ignore);
      value = expand_builtin_mathfn(exp, target, subtarget);
      break;

    case BUILT_IN_SAVEREGS:
      return expand_builtin_saveregs();
    case BUILT_IN_CLASSIFY_TYPE: {
      int type_class = arglist ? type_class_of(list_value(arglist)->type) : -1;
      return gen_int_for_mode(type_class, value_mode);
    }
    case BUILT_IN_NEXT_ARG:
      return expand_builtin_next_arg(arglist);
    case BUILT_IN_ARGS_INFO:
      return expand_builtin_args_info(exp);
    case BUILT_IN_CONSTANT_P:
      return constant_p_value(arglist, value_mode);
    case BUILT_IN_FRAME_ADDRESS:
    case BUILT_IN_RETURN_ADDRESS:
      return expand_builtin_frame_address(exp);
    case BUILT_IN_AGGREGATE_INCOMING_ADDRESS:
      return aggregate_incoming_address(arglist);
    case BUILT_IN_APPLY_ARGS:
      return expand_builtin_apply_args();
    case BUILT_IN_APPLY:
      // One of the two signatures must match exactly, which also guarantees the three arguments
      // that the operands array below has room for.
      if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE) &&
          !check_arg_types(arglist, REFERENCE_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE))
        return const_int_0;
      {
        rtx operands[3];
        int i = 0;
        for (tree t = arglist; t; t = t->chain) operands[i++] = expand_expr(list_value(t), nullptr, VOID, MODIFIER_NORMAL);
        return expand_builtin_apply(operands[0], operands[1], operands[2]);
      }
    case BUILT_IN_RETURN:
      if (check_arg_types(arglist, POINTER_TYPE, VOID_TYPE))
        expand_builtin_return(expand_expr(list_value(arglist), nullptr, VOID, MODIFIER_NORMAL));
      return const_int_0;
    case BUILT_IN_SETJMP:
      value = expand_builtin_setjmp(arglist, target);
      break;
    case BUILT_IN_LONGJMP:
      // A wrong argument list breaks out of the switch and becomes an ordinary call, whereas a
      // second argument other than 1 is an error. The comparison by pointer works because small
      // integer constants are shared rtx objects.
      if (check_arg_types(arglist, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) {
        rtx buffer = expand_expr(list_value(arglist), subtarget, VOID, MODIFIER_NORMAL);
        rtx jump_value = expand_expr(list_value(arglist->chain), nullptr, VOID, MODIFIER_NORMAL);
        if (jump_value != const_int_1) {
          diag_error("__builtin_longjmp second argument must be 1");
          return const_int_0;
        }
        expand_builtin_longjmp(buffer, jump_value);
        return const_int_0;
      }
      break;
    case BUILT_IN_TRAP:
      expand_builtin_trap();
      return const_int_0;
    case BUILT_IN_PREFETCH:
      expand_builtin_prefetch(arglist);
      return const_int_0;
    case BUILT_IN_FPUTS:
      value = expand_builtin_fputs(arglist, ignore, 0);
      break;
    case BUILT_IN_FPUTS_UNLOCKED:
      value = expand_builtin_fputs(arglist, ignore, 1);
      break;

    case BUILT_IN_DWARF_CFA:
      return virtual_cfa_reg;
    case BUILT_IN_DWARF_FP_REGNUM:
      return expand_dwarf_fp_regnum();
    case BUILT_IN_INIT_DWARF_REG_SIZES:
      if (arglist) expand_init_dwarf_reg_sizes(list_value(arglist));
      return const_int_0;
    case BUILT_IN_UNWIND_INIT:
      expand_unwind_init_builtin();
      return const_int_0;
    case BUILT_IN_EH_RETURN_DATA_REGNO:
      return expand_eh_return_regno_builtin(arglist);
    case BUILT_IN_EXTRACT_RETURN_ADDR:
      if (!arglist) break;
      return expand_extract_return_addr_builtin(list_value(arglist));
    case BUILT_IN_FROB_RETURN_ADDR:
      if (!arglist) break;
      return expand_frob_return_addr_builtin(list_value(arglist));
    case BUILT_IN_EH_RETURN:
      if (!arglist || !arglist->chain) break;
      expand_eh_return_builtin(list_value(arglist), list_value(arglist->chain));
      return const_int_0;

    case BUILT_IN_VARARGS_START:
      return expand_builtin_va_start(0, arglist);
    case BUILT_IN_STDARG_START:
      return expand_builtin_va_start(1, arglist);
    case BUILT_IN_VA_END:
      return expand_builtin_va_end(arglist);
    case BUILT_IN_VA_COPY:
      return expand_builtin_va_copy(arglist);
    case BUILT_IN_EXPECT:
      return expand_builtin_expect(arglist, target);

    default:
      break;
  }
  // Null here covers both an expander that declined and a case that broke out for lack of
  // arguments.
  if (value) return value;
  return expand_call(exp, nullptr, ignore);
}

// ---------------------------------------------------------------------
// Control-flow, frame, varargs and math built-ins.

namespace {

// The alias set of the words of setjmp buffers, made on first use.
int32_t setjmp_alias_set = -1;

// The untyped-call tables: per hard register the mode of its save slot
// in the argument block and its offset, and the mode of its slot in the
// result block; the sizes are -1 until computed.
int apply_args_block_size = -1;
int apply_result_block_size = -1;
machine_mode apply_args_mode[HARD_REGISTER_COUNT];
int32_t apply_args_offset[HARD_REGISTER_COUNT];
machine_mode apply_result_mode[HARD_REGISTER_COUNT];

// The second va_arg promotion message is given once per compilation.
bool va_arg_hint_given = false;

// The buffer is three words of 4 bytes: word 0 holds the frame, word 1 the label of the receiver
// and word 2 the stack level. Setjmp and longjmp must agree on this layout. make_setjmp_alias_set
// has to run first, or the word would carry the alias set -1.
rtx setjmp_word(rtx buffer, int word) {
  rtx mem = gen_rtx_MEM(SI, word ? rtx_add_constant(buffer, 4 * word) : buffer);
  set_mem_alias_set(mem, setjmp_alias_set);
  return mem;
}

void make_setjmp_alias_set() {
  if (setjmp_alias_set == -1) setjmp_alias_set = new_alias_set();
}

// Whether the type is an unsigned constant that fits a host word.
bool unsigned_host_integer_p(tree t) { return t->code == INTEGER_CST && fits_host_word_p(t, 1); }

bool move_pattern_p(machine_mode mode) { return has_pattern(move_ops, mode); }

// The widest mode of the class that a hard register holds in exactly one
// register (with a move pattern unless integer), VOID when none; integer
// modes are taken below limit bytes.
machine_mode widest_single_reg_mode(int regno, mode_class cls, unsigned limit, bool need_move) {
  machine_mode best = VOID;
  for (machine_mode m = class_narrowest_mode[cls]; m != VOID; m = mode_wider(m)) {
    // The limit is exclusive: with the size of TI as limit, a TI register is passed over and the
    // next narrower mode can win. ~0u in practice sets no limit.
    if (mode_size(m) >= limit) continue;
    if (!hard_reg_mode_valid_p(regno, m) || hard_register_count(regno, m) != 1) continue;
    if (need_move && !move_pattern_p(m)) continue;
    // The modes are visited from narrow to wide, so the last one that passes all tests is the
    // widest.
    best = m;
  }
  return best;
}

// The best mode to save a hard register in: integer first (any for the
// 387, SSE and MMX registers), then the floating, vector floating and
// vector integer modes with a move pattern.
machine_mode best_save_mode(int regno, unsigned int_limit) {
  // The order matters because the first class with a result wins. Only the integer modes are
  // limited in size and spared the test for a move pattern.
  machine_mode m = widest_single_reg_mode(regno, MODE_INT, int_limit, false);
  if (m == VOID) m = widest_single_reg_mode(regno, MODE_FLOAT, ~0u, true);
  if (m == VOID) m = widest_single_reg_mode(regno, MODE_VECTOR_FLOAT, ~0u, true);
  if (m == VOID) m = widest_single_reg_mode(regno, MODE_VECTOR_INT, ~0u, true);
  return m;
}

int32_t align_to_mode(int32_t size, machine_mode mode) {
  // Rounds up to a multiple of the mode's alignment in bytes: with an alignment of 4, a size of 5
  // gives (5 + 3) / 4 * 4 = 8, and a size of 8 stays 8.
  int32_t align = int32_t(mode_alignment(mode) / 8);
  return (size + align - 1) / align * align;
}

const char *printed_type_name(tree type) {
  // The name of a type is either a TYPE_DECL, which leads to an identifier, or the identifier
  // itself. A type with neither still gets printable text, so the messages never receive a null
  // string.
  tree name = type_name(type);
  if (name && name->code == TYPE_DECL) name = decl_name(name);
  return name && name->code == IDENTIFIER_NODE ? identifier_text(name) : "<anonymous type>";
}

tree strip_nops_and_indirections(tree t) {
  while (t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR || t->code == INDIRECT_REF)
    t = tree_operand(t, 0);
  return t;
}

}  // namespace

rtx expand_builtin_alloca(tree arglist, rtx target) {
  // Null makes the dispatcher emit an ordinary call, as in the other expanders that check their
  // arguments this way.
  if (!check_arg_types(arglist, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  rtx size = expand_expr(list_value(arglist), nullptr, VOID, MODIFIER_NORMAL);
  return allocate_dynamic_stack_space(size, target, 8);
}

// Fills the three words of the buffer in the order frame, label, stack level. The address is
// forced into a register first since it is used for several stores, and pending increments are
// flushed so that they take effect before the state is recorded.
void expand_builtin_setjmp_setup(rtx buf_addr, rtx receiver_label) {
  make_setjmp_alias_set();
  rtx buffer = put_value_in_reg(SI, buf_addr);
  flush_increment_queue();
  emit_move_insn(setjmp_word(buffer, 0), virtual_stack_vars_reg);
  rtx label_word = validate_mem_address(setjmp_word(buffer, 1));
  emit_move_insn(label_word, put_value_in_reg(SI, gen_rtx_fmt_u00(LABEL_REF, SI, receiver_label)));
  rtx stack_word = setjmp_word(buffer, 2);
  emit_stack_save(SAVE_NONLOCAL, &stack_word, nullptr);
  // Both flags belong to the function being compiled and tell later passes that control can come
  // back into the middle of it.
  current_function->has_setjmp_call = 1;
  current_function->receives_nested_goto = 1;
}

// Emitted right after the receiver label, where control arrives from a longjmp with only the frame
// and stack pointers set up. The USE shows that the hard frame pointer is live on arrival, and the
// CLOBBER that the static chain register holds nothing useful.
void expand_builtin_setjmp_receiver(rtx) {
  emit_insn(gen_rtx_fmt_e(USE, VOID, hard_frame_pointer_reg));
  emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, static_chain_reg));
  // The frame was restored through the hard frame pointer; the frame
  // pointer follows it.  The argument pointer is eliminated into the hard
  // frame pointer, so it needs no reload.
  emit_move_insn(virtual_stack_vars_reg, hard_frame_pointer_reg);
  // Keeps the scheduler from moving insns across the receiver.
  emit_insn(gen_rtx_fmt_s(ASM_INPUT, VOID, ""));
}

// Emits two paths that set the same register. The direct path stores 0 and jumps over the
// receiver; the path from a longjmp enters at next, sets the frame up again and stores 1. Both
// meet at cont, where target holds the value of the call.
rtx expand_builtin_setjmp(tree arglist, rtx target) {
  if (!check_arg_types(arglist, POINTER_TYPE, VOID_TYPE)) return nullptr;
  machine_mode int_mode = type_mode(std_int_type);
  // The result must survive on both paths, so only a pseudo register of the int mode is accepted;
  // a hard register or a memory target is replaced by a new pseudo.
  if (!target || code_of(target) != REG || reg_number(target) < first_pseudo_register || mode_of(target) != int_mode)
    target = gen_reg_rtx(int_mode);
  rtx buffer = expand_expr(list_value(arglist), nullptr, VOID, MODIFIER_NORMAL);
  rtx next = new_code_label();
  rtx cont = new_code_label();
  expand_builtin_setjmp_setup(buffer, next);
  emit_move_insn(target, const_int_0);
  emit_jump_insn(gen_jump(cont));
  // The jump before is unconditional. The barrier records that control does not fall through into
  // the receiver.
  emit_barrier();
  emit_label(next);
  expand_builtin_setjmp_receiver(next);
  emit_move_insn(target, const_int_1);
  emit_label(cont);
  function_context *f = current_function;
  f->receives_nested_goto = 1;
  // The label is reached from no jump in this function, so it is entered in the list of handler
  // labels, which keeps it and the code behind it from looking unreachable.
  f->nested_goto_handler_labels = gen_rtx_fmt_ee(EXPR_LIST, VOID, next, f->nested_goto_handler_labels);
  return target;
}

// Undoes what expand_builtin_setjmp_setup recorded: the label is fetched, the frame pointer and
// the stack level are restored, and control jumps to the receiver. The value must be 1 because the
// receiver stores a fixed 1 and has no way to receive another number.
void expand_builtin_longjmp(rtx buf_addr, rtx value) {
  make_setjmp_alias_set();
  rtx buffer = put_value_in_reg(SI, buf_addr);
  if (value != const_int_1) report_internal_abort("builtins.c", 741, "expand_builtin_longjmp");
  current_function->has_longjmp_call = 1;
  // The label is loaded into a register before the frame and stack pointers change, so the jump at
  // the end needs nothing more from the buffer.
  rtx label = copy_into_new_reg(setjmp_word(buffer, 1));
  emit_move_insn(hard_frame_pointer_reg, setjmp_word(buffer, 0));
  restore_stack_level(SAVE_NONLOCAL, setjmp_word(buffer, 2), nullptr);
  // Nothing after this point in the function reads these registers, so without the two USEs the
  // moves that set them could be deleted as dead.
  emit_insn(gen_rtx_fmt_e(USE, VOID, hard_frame_pointer_reg));
  emit_insn(gen_rtx_fmt_e(USE, VOID, stack_pointer_reg));
  emit_computed_jump(label);
  // The jump just emitted is looked for from the end of the chain, since other insns may follow
  // it. The note marks it as leaving the function. The walk stops at a call so that it cannot mark
  // an unrelated earlier jump.
  for (rtx insn = chain_last_insn(); insn; insn = insn_prev(insn)) {
    if (code_of(insn) == JUMP_INSN) {
      insn_reg_notes(insn) =
          gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_NON_LOCAL_GOTO), const_int_0, insn_reg_notes(insn));
      break;
    }
    if (code_of(insn) == CALL_INSN) break;
  }
}

// A walk of up to this many links of the frame chain is a row of loads; a
// longer one is a counted loop, about as long as four loads, so that the
// code does not grow with the count.
constexpr int frame_chain_row_limit = 4;

// The word at a frame address is the saved frame pointer of the calling function, so one load
// moves one step up the chain.
static rtx frame_chain_link(rtx frame) {
  rtx link = gen_rtx_MEM(SI, frame);
  set_mem_alias_set(link, frame_alias_set());
  return link;
}

// Walks count links up from frame and returns that frame address, or the word holding its return
// address. For a count of 1 one load gives the caller's frame, and the return address lies 4 bytes
// above it. The returned address is a MEM that has not been loaded yet.
rtx expand_builtin_return_addr(int code, int count, rtx frame) {
  if (count > 0) {
    // The walk starts at the hard frame pointer, so the current function must set up a real frame
    // even if it would otherwise do without one.
    ix86_mark_frame_pointer_needed();
    if (count <= frame_chain_row_limit) {
      for (int i = 0; i < count; i++) frame = copy_to_mode_reg(SI, frame_chain_link(frame));
    } else {
      // The loop runs count times: no deferred pop may be emitted inside.
      flush_increment_queue();
      // A pop that was put off before the loop would be emitted inside it and run once per turn,
      // which would move the stack pointer too far.
      flush_pending_stack_adjust();
      frame = copy_to_mode_reg(SI, frame);
      rtx left = copy_to_mode_reg(SI, int_rtx(count));
      rtx top = new_code_label();
      emit_label(top);
      emit_move_insn(frame, frame_chain_link(frame));
      rtx less = expand_simple_binop(SI, PLUS, left, const_int_m1, left, 0, METHOD_NO_LIBCALL);
      // The subtraction may put its result elsewhere, but the next turn reads left again, so the
      // value has to be copied back.
      if (less != left) emit_move_insn(left, less);
      // The count is at least 5 here, so testing after the decrement is right: the body runs count
      // times and leaves with left equal to 0.
      emit_cmp_and_jump_insns(left, const_int_0, NE, nullptr, SI, 0, top);
    }
  }
  if (code == BUILT_IN_FRAME_ADDRESS) return frame;
  // For a count of 0 the return address is found just below the incoming arguments, at the
  // argument pointer minus 4, which does not need the frame chain.
  rtx address = count == 0 ? rtx_add_constant(arg_pointer_reg, -4) : rtx_add_constant(frame, 4);
  return gen_rtx_MEM(SI, make_valid_memory_address(SI, address));
}

// The count must be an unsigned constant from 0 to INT32_MAX, because the length of the walk is
// fixed while compiling. Without an argument or with a bad one the result is 0, after an error in
// the second case.
rtx expand_builtin_frame_address(tree exp) {
  tree fndecl = called_declaration(exp);
  tree arglist = tree_operand(exp, 1);
  int code = int(decl_function_code(fndecl));
  if (!arglist) return const_int_0;
  tree count = list_value(arglist);
  // Frame counts beyond the host int are as invalid as variables.
  if (!unsigned_host_integer_p(count) || tree_low_cst(count, 1) > uint32_t(INT32_MAX)) {
    diag_error(code == BUILT_IN_FRAME_ADDRESS ? "invalid arg to `__builtin_frame_address'"
                                              : "invalid arg to `__builtin_return_address'");
    return const_int_0;
  }
  rtx value = expand_builtin_return_addr(code, int(tree_low_cst(count, 1)), hard_frame_pointer_reg);
  if (!value) {
    diag_warning(code == BUILT_IN_FRAME_ADDRESS ? "unsupported arg to `__builtin_frame_address'"
                                                : "unsupported arg to `__builtin_return_address'");
    return const_int_0;
  }
  // Only the return address is loaded here, since it is the one that comes back as a MEM; a frame
  // address is already usable as it stands.
  if (code == BUILT_IN_RETURN_ADDRESS && code_of(value) != REG && !constant_p(value))
    value = copy_to_mode_reg(SI, value);
  return value;
}

// Lays out the block in which the argument registers are saved, once per compilation, and returns
// its size. Offsets start at 4 because word 0 is kept for the incoming argument pointer. Three
// registers of 4 bytes, for instance, would get the offsets 4, 8 and 12 and give a size of 16. The
// tables may be read only after this function has run.
int apply_args_size() {
  if (apply_args_block_size >= 0) return apply_args_block_size;
  int32_t size = 4;
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
    apply_args_mode[regno] = VOID;
    apply_args_offset[regno] = 0;
    if (!ix86_function_arg_regno_p(regno)) continue;
    machine_mode mode = best_save_mode(regno, ~0u);
    // An argument register that no mode can save would be lost without notice in the forwarded
    // call, so compilation stops.
    if (mode == VOID) report_internal_abort("builtins.c", 1014, "apply_args_size");
    size = align_to_mode(size, mode);
    apply_args_offset[regno] = size;
    size += int32_t(mode_size(mode));
    apply_args_mode[regno] = mode;
  }
  apply_args_block_size = size;
  return size;
}

// Chooses the save modes of the value registers once per compilation. The limit keeps integer
// modes narrower than TI, so wider registers go on to the floating and vector classes. Offsets are
// not stored in a table: the readers of the block compute them again by the same walk.
int apply_result_size() {
  if (apply_result_block_size >= 0) return apply_result_block_size;
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
    apply_result_mode[regno] = VOID;
    if (!ix86_function_value_regno_p(regno)) continue;
    machine_mode mode = best_save_mode(regno, mode_size(TI));
    if (mode == VOID) report_internal_abort("builtins.c", 1098, "apply_result_size");
    apply_result_mode[regno] = mode;
  }
  // Room for the value registers of every configuration, whatever the
  // slots of this one add up to.
  apply_result_block_size = 116;
  return apply_result_block_size;
}

// Builds one PARALLEL that moves the value registers to the block when savep is set and from the
// block otherwise. The slot offsets come from walking the registers in ascending order and
// aligning to the mode, and expand_builtin_return has to walk in the same way to find them.
rtx result_register_moves(int savep, rtx result_block) {
  apply_result_size();
  // The registers are counted first because the vector is created with its final length.
  int count = 0;
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++)
    if (apply_result_mode[regno] != VOID) count++;
  rtvec moves = new_rtvec(count);
  int32_t offset = 0;
  int i = 0;
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
    machine_mode mode = apply_result_mode[regno];
    if (mode == VOID) continue;
    offset = align_to_mode(offset, mode);
    rtx reg = gen_rtx_REG(mode, regno);
    rtx mem = offset_mem_address(result_block, mode, offset, false, true);
    rtvec_elt(moves, i++) = savep ? gen_rtx_fmt_ee(SET, VOID, mem, reg) : gen_rtx_fmt_ee(SET, VOID, reg, mem);
    offset += int32_t(mode_size(mode));
  }
  return gen_rtx_fmt_E(PARALLEL, VOID, moves);
}

// Copies the argument registers to a new frame slot at the offsets of apply_args_size and returns
// the address of the slot. The insns must run before anything else in the function changes those
// registers, which expand_builtin_apply_args arranges.
rtx save_incoming_arg_registers() {
  int size = apply_args_size();
  rtx block = allocate_frame_slot(BLK, size, -1);
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
    machine_mode mode = apply_args_mode[regno];
    if (mode == VOID) continue;
    emit_move_insn(offset_mem_address(block, mode, apply_args_offset[regno], true, true),
                   gen_rtx_REG(mode, regno));
  }
  // Word 0 receives the incoming argument pointer, from which expand_builtin_apply finds the
  // arguments that were passed on the stack.
  emit_move_insn(offset_mem_address(block, SI, 0, true, true), copy_into_new_reg(virtual_incoming_args_reg));
  return copy_address_to_reg(mem_address(block));
}

// The registers are saved once per function, and later calls get the same block address. The insns
// are collected in their own sequence because the call may occur anywhere in the body, when the
// registers have long been reused.
rtx expand_builtin_apply_args() {
  expr_expansion_state *state = current_expr_state();
  if (state->apply_args_block) return state->apply_args_block;
  push_insn_sequence();
  rtx value = save_incoming_arg_registers();
  state->apply_args_block = value;
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  push_to_outermost_sequence();
  // The saved sequence goes directly after the first insn of the outermost chain, so it runs at
  // the start of the function. Emitting it in place could put it into a nested sequence or a
  // branch that is not taken.
  emit_insns_before(insns, insn_next(chain_first_insn()));
  pop_from_outermost_sequence();
  return value;
}

// Calls function with the arguments recorded by expand_builtin_apply_args. It copies argsize bytes
// of stack arguments to new stack space, loads the argument registers from the block, makes the
// call and saves the value registers in a result block. The address of that block is the value, in
// the form that expand_builtin_return expects.
rtx expand_builtin_apply(rtx function, rtx arguments, rtx argsize) {
  rtx result = allocate_frame_slot(BLK, apply_result_size(), -1);
  // The first word of the argument block is the saved argument pointer, so this register holds the
  // address of the original stack arguments.
  rtx saved_args = copy_to_mode_reg(SI, gen_rtx_MEM(SI, put_value_in_reg(SI, arguments)));

  flush_increment_queue();
  // Pending pops are carried out before the stack level is saved and are inhibited until it is
  // restored; otherwise a late pop would move the stack pointer under the copied arguments.
  flush_pending_stack_adjust();
  expr_expansion_state *state = current_expr_state();
  state->defer_pop_inhibit++;
  rtx old_level = nullptr;
  emit_stack_save(SAVE_BLOCK, &old_level, nullptr);

  rtx space = allocate_dynamic_stack_space(argsize, nullptr, 8);
  rtx dest = gen_rtx_MEM(BLK, space);
  set_mem_align(dest, 32);
  rtx source = gen_rtx_MEM(BLK, saved_args);
  set_mem_align(source, 32);
  emit_block_move(dest, source, argsize);

  // The registers are loaded only after the block move, because the move may itself use them or be
  // emitted as a call.
  arguments = put_value_in_reg(SI, arguments);
  rtx usage = nullptr;
  apply_args_size();
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
    machine_mode mode = apply_args_mode[regno];
    if (mode == VOID) continue;
    rtx reg = gen_rtx_REG(mode, regno);
    emit_move_insn(reg, gen_rtx_MEM(mode, rtx_add_constant(arguments, apply_args_offset[regno])));
    // The register is recorded in usage, which is later attached to the call; without it the load
    // would look dead.
    use_reg(&usage, reg);
  }

  rtx funexp = prepare_callee_address(function, nullptr, &usage, 0, 0);
  if (code_of(funexp) != SYMBOL_REF) funexp = make_valid_memory_address(QI, funexp);
  // The pattern of the call contains the moves that store the value registers, since it is not
  // known here which of them the called function returns its value in.
  emit_call_insn(gen_untyped_call(gen_rtx_MEM(QI, funexp), result, result_register_moves(1, result)));
  rtx call = chain_last_insn();
  while (call && code_of(call) != CALL_INSN) call = insn_prev(call);
  if (!call) report_internal_abort("builtins.c", 1356, "expand_builtin_apply");
  // The call may already carry usage entries, so the new list is hung on the end of the chain
  // instead of replacing it.
  rtx *link = &call_usage(call);
  while (*link) link = &rtx_op(*link, 1);
  *link = usage;

  // Restoring the saved level gives back the argument space in one step. The result block is a
  // frame slot and is not affected.
  restore_stack_level(SAVE_BLOCK, old_level, nullptr);
  state->defer_pop_inhibit--;
  return copy_address_to_reg(mem_address(result));
}

// Loads the value registers from a block filled by expand_builtin_apply and leaves the function.
// The types of the values are unknown, so the whole set of value registers is restored, whichever
// of them the caller will read.
void expand_builtin_return(rtx result) {
  apply_result_size();
  rtx block = gen_rtx_MEM(BLK, put_value_in_reg(SI, result));
  rtx uses = nullptr;
  int32_t offset = 0;
  // Two streams are built at once: the loads go to the main chain and the USEs to a side sequence.
  // The sequence is closed before a load, reopened with what it holds so far, and extended. The
  // push before the loop balances the first pop inside, and the pop after the loop closes the last
  // one.
  push_insn_sequence();
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
    machine_mode mode = apply_result_mode[regno];
    if (mode == VOID) continue;
    // This must match the offsets in result_register_moves: the same register order and the same
    // alignment before a slot is used.
    offset = align_to_mode(offset, mode);
    rtx reg = gen_rtx_REG(mode, regno);
    pop_insn_sequence();
    emit_move_insn(reg, offset_mem_address(block, mode, offset, true, true));
    push_to_sequence(uses);
    emit_insn(gen_rtx_fmt_e(USE, VOID, reg));
    uses = chain_first_insn();
    offset += int32_t(mode_size(mode));
  }
  pop_insn_sequence();
  // The end of the function copies the result's register into the value
  // register: it must hold the value just loaded.
  rtx result_rtl = decl_rtl(decl_result(current_function_tree));
  rtx value_reg = current_function->result_reg_rtx;
  if (result_rtl && value_reg && code_of(result_rtl) == REG && code_of(value_reg) == REG &&
      reg_number(value_reg) < first_pseudo_register && apply_result_mode[reg_number(value_reg)] != VOID)
    emit_move_insn(result_rtl, gen_rtx_REG(mode_of(result_rtl), reg_number(value_reg)));
  // The USEs come together after the loads, so that the loaded registers stay live up to the
  // return and none of the loads is deleted.
  if (uses) emit_insns(uses);
  // The place before the clobbers is remembered and handed to jump_to_return_point together with
  // the jump.
  rtx before_clobbers = chain_last_insn();
  clobber_return_value_regs();
  jump_to_return_point(before_clobbers);
}

// The zero is stored as the block of this expansion state, so the error is given at the first use
// and later calls return quietly.
rtx expand_builtin_saveregs() {
  expr_expansion_state *state = current_expr_state();
  if (state->saveregs_block) return state->saveregs_block;
  diag_error("__builtin_saveregs not supported by this target");
  state->saveregs_block = const_int_0;
  return const_int_0;
}

rtx expand_builtin_args_info(tree exp) {
  tree arglist = tree_operand(exp, 1);
  if (!arglist) {
    diag_error("missing argument in `__builtin_args_info'");
    return const_int_0;
  }
  tree index = list_value(arglist);
  if (index->code != INTEGER_CST) {
    diag_error("argument of `__builtin_args_info' must be constant");
    return const_int_0;
  }
  // Indexes 0 to 7 are accepted. The test of the high word rejects negative and very large
  // constants, whose low word alone might look valid.
  if (int_cst_high(index) != 0 || int_cst_low(index) >= 8) {
    diag_error("argument of `__builtin_args_info' out of range");
    return const_int_0;
  }
  return int_rtx(current_function->named_args_scan[int_cst_low(index)]);
}

// Gives the address where the unnamed arguments begin, as the sum of the argument base and the
// incoming size kept in the function context. Zero is returned after an error in a function with
// fixed arguments.
rtx expand_builtin_next_arg(tree arglist) {
  function_context *f = current_function;
  tree fntype = current_function_tree->type;
  tree arg_types = type_arg_types(fntype);
  // A prototype with a fixed argument list ends in void, and one with an ellipsis does not. A
  // function without argument types is accepted only if it is marked as using old-style varargs.
  if ((!arg_types || list_value(chain_last(arg_types)) == std_void_type) && !f->old_style_varargs) {
    diag_error("`va_start' used in function with fixed args");
    return const_int_0;
  }
  if (arglist) {
    tree last_parm = chain_last(decl_arguments(current_function_tree));
    // The front end may have wrapped the parameter in conversions or an indirection, so these are
    // removed before comparing it with the last declared parameter. A mismatch is only warned
    // about, because the address computed below does not depend on the argument.
    if (strip_nops_and_indirections(list_value(arglist)) != last_parm)
      diag_warning("second parameter of `va_start' not last named argument");
  } else if (!f->old_style_varargs) {
    diag_warning("`__builtin_next_arg' called without an argument");
  }
  return expand_binop(SI, add_ops, f->arg_base_pointer, f->incoming_args_size_rtx, nullptr, 0, METHOD_ANY);
}

// Makes a va_list expression that can be used several times but is evaluated once. For an array
// type the result is a pointer to the first element. For other types it is the object itself, and
// with needs_lvalue set the argument must already be a pointer to it.
tree protect_va_list(tree valist, int needs_lvalue) {
  if (std_va_list_type->code == ARRAY_TYPE) {
    if (valist->side_effects_flag) valist = build_save_expr(valist);
    if (valist->type->code == ARRAY_TYPE) {
      tree element_pointer = pointer_type_to(std_va_list_type->type);
      tree address = build_unary_expr(ADDR_EXPR, pointer_type_to(valist->type), valist);
      valist = fold(build_unary_expr(NOP_EXPR, element_pointer, address));
    }
    return valist;
  }
  if (!needs_lvalue) {
    // An expression without side effects can simply be repeated. Otherwise its address is taken,
    // marked as having side effects so that it is saved below, and then dereferenced, which leaves
    // an object that can still be modified.
    if (!valist->side_effects_flag) return valist;
    valist = fold(build_unary_expr(ADDR_EXPR, pointer_type_to(std_va_list_type), valist));
    valist->side_effects_flag = 1;
  }
  if (valist->side_effects_flag) valist = build_save_expr(valist);
  return fold(build_unary_expr(INDIRECT_REF, valist->type->type, valist));
}

// In the stdarg form the arguments after the list are passed on to expand_builtin_next_arg, so
// that the parameter name is checked; in the old form no parameter is named and null is passed. An
// extra argument is reported, and the list is still initialised.
rtx expand_builtin_va_start(int stdarg, tree arglist) {
  if (!arglist) return const_int_0;
  tree rest = arglist->chain;
  rtx nextarg = expand_builtin_next_arg(stdarg ? rest : nullptr);
  if (stdarg ? rest && rest->chain : rest != nullptr) diag_error("too many arguments to function `va_start'");
  tree valist = protect_va_list(list_value(arglist), 1);
  ix86_va_start(stdarg, valist, nextarg);
  return const_int_0;
}

rtx expand_builtin_va_arg(tree valist, tree type) {
  tree want = type_main_variant(std_va_list_type);
  tree have = type_main_variant(valist->type);
  // An array va_list that was passed as a parameter has decayed to a pointer, so the element types
  // are compared instead of the types themselves.
  if (want->code == ARRAY_TYPE && (have->code == ARRAY_TYPE || have->code == POINTER_TYPE)) {
    want = type_main_variant(want->type);
    have = type_main_variant(have->type);
  }
  rtx address;
  if (want != have) {
    diag_error("first argument to `va_arg' not of type `va_list'");
    address = const_int_0;
  } else if (tree promoted = va_arg_promotion_hook ? va_arg_promotion_hook(type) : nullptr;
             promoted && promoted != type) {
    // The hook is optional, and null means that no type is considered promoted. In C a char
    // argument, for example, is passed through an ellipsis as an int, so asking for a char here
    // ends in this branch.
    const char *name = printed_type_name(type);
    const char *promoted_name = printed_type_name(promoted);
    diag_warning("`%s' is promoted to `%s' when passed through `...'", name, promoted_name);
    // The advice is the same for later mistakes, so it is given once, while the warning before it
    // is repeated for each bad use.
    if (!va_arg_hint_given) {
      va_arg_hint_given = true;
      diag_warning("(so you should pass `%s' not `%s' to `va_arg')", promoted_name, name);
    }
    // Reading the wrong size would go unnoticed: the program stops here.
    expand_builtin_trap();
    address = const_int_0;
  } else {
    address = ix86_va_arg(protect_va_list(valist, 0), type);
  }
  // The value is read through a MEM of the type's mode; in the failing cases
  // at address 0, where nothing is read (the trap comes first).
  rtx mem = gen_rtx_MEM(type_mode(type), address);
  // The argument area is written by the caller under other types, so the read gets the alias set
  // reserved for varargs.
  set_mem_alias_set(mem, varargs_alias_set());
  return mem;
}

// Ending a list needs no code of its own; the argument is expanded only when it has side effects
// that must not be lost.
rtx expand_builtin_va_end(tree arglist) {
  if (arglist && list_value(arglist)->side_effects_flag)
    expand_expr(list_value(arglist), const_int_0, VOID, MODIFIER_NORMAL);
  return const_int_0;
}

// A list that is not an array is copied by an ordinary assignment. An array cannot be assigned in
// C, so its bytes are moved as a block. The destination is protected as an lvalue and the source
// as a value, and fewer than two arguments give 0 without code.
rtx expand_builtin_va_copy(tree arglist) {
  if (!arglist || !arglist->chain) return const_int_0;
  tree dst = protect_va_list(list_value(arglist), 1);
  tree src = protect_va_list(list_value(arglist->chain), 0);
  if (std_va_list_type->code != ARRAY_TYPE) {
    tree assignment = build(MODIFY_EXPR, std_va_list_type, dst, src);
    assignment->side_effects_flag = 1;
    expand_expr(assignment, const_int_0, VOID, MODIFIER_NORMAL);
    return const_int_0;
  }
  rtx dst_address = expand_expr(dst, nullptr, SI, MODIFIER_NORMAL);
  rtx src_address = expand_expr(src, nullptr, SI, MODIFIER_NORMAL);
  rtx dst_mem = gen_rtx_MEM(BLK, dst_address);
  rtx src_mem = gen_rtx_MEM(BLK, src_address);
  // After protect_va_list both operands are pointers to an element, so the alias sets come from
  // the element type. The alignment is taken from the whole array type.
  set_mem_alias_set(dst_mem, get_alias_set(dst->type->type));
  set_mem_alias_set(src_mem, get_alias_set(src->type->type));
  set_mem_align(dst_mem, type_align(std_va_list_type));
  set_mem_align(src_mem, type_align(std_va_list_type));
  emit_block_move(dst_mem, src_mem, expr_size_rtx(build_unary_expr(INDIRECT_REF, std_va_list_type, dst)));
  return const_int_0;
}

// Tries an inline instruction for a square root, sine or cosine and returns null when the target
// has none for the mode. The unnamed target parameter is not used: the value goes to a fresh
// register, which the inline code and the library call can both set.
rtx expand_builtin_mathfn(tree exp, rtx, rtx subtarget) {
  tree fndecl = called_declaration(exp);
  tree arglist = tree_operand(exp, 1);
  if (!check_arg_types(arglist, REAL_TYPE, VOID_TYPE)) return nullptr;
  tree arg = list_value(arglist);
  if (arg->code != VAR_DECL && arg->code != PARM_DECL) {
    // The argument is computed once, for the inline code and for the call
    // on the error path alike.
    exp = copy_tree_node(exp);
    tree_operand(exp, 1) = arglist;
    list_value(arglist) = build_save_expr(arg);
    arglist = copy_tree_node(arglist);
  }
  rtx operand = expand_expr(list_value(arglist), subtarget, VOID, MODIFIER_NORMAL);
  rtx result = gen_reg_rtx(type_mode(exp->type));
  // Pending increments are emitted outside the sequence, because the sequence is thrown away when
  // no instruction is found.
  flush_increment_queue();
  push_insn_sequence();
  operation_table *table;
  switch (decl_function_code(fndecl)) {
    case BUILT_IN_SQRT:
    case BUILT_IN_SQRTF:
    case BUILT_IN_SQRTL: table = sqrt_ops; break;
    case BUILT_IN_SIN:
    case BUILT_IN_SINF:
    case BUILT_IN_SINL: table = sin_ops; break;
    case BUILT_IN_COS:
    case BUILT_IN_COSF:
    case BUILT_IN_COSL: table = cos_ops; break;
    default: report_internal_abort("builtins.c", 1545, "expand_builtin_mathfn");
  }
  rtx value = expand_unop(mode_of(operand), table, operand, result, 0);
  if (!value) {
    // The unfinished sequence is dropped, and the dispatcher falls back to the ordinary call.
    pop_insn_sequence();
    return nullptr;
  }
  if (value != result) emit_move_insn(result, value);
  if (flag_math_errno && !unsafe_math_flag) {
    // A NaN result: the library routine computes it again and sets errno.
    rtx done = new_code_label();
    // A number equals itself and a NaN does not, so the jump skips the library call for ordinary
    // results. A square root of -1 gives a NaN, falls through and lets the library routine report
    // the domain error.
    emit_cmp_and_jump_insns(result, result, EQ, nullptr, mode_of(result), 0, done);
    expr_expansion_state *state = current_expr_state();
    // The call is on a path that is not always taken. A stack pop deferred past the label would
    // also run when the call was skipped, so deferring is inhibited around it.
    state->defer_pop_inhibit++;
    rtx called = expand_call(exp, result, 0);
    if (called != result) emit_move_insn(result, called);
    state->defer_pop_inhibit--;
    emit_label(done);
  }
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  emit_insns(insns);
  return result;
}

rtx expand_builtin_ffs(tree arglist, rtx target, rtx subtarget) {
  if (!check_arg_types(arglist, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  // The mode comes from the argument's type: a constant argument expands
  // to an rtx without one.
  tree arg = list_value(arglist);
  rtx operand = expand_expr(arg, subtarget, VOID, MODIFIER_NORMAL);
  rtx value = expand_unop(type_mode(arg->type), ffs_ops, operand, target, 1);
  // There is no way back to an ordinary call at this point, since the operand has been expanded
  // and a decline would evaluate it again.
  if (!value) report_internal_abort("builtins.c", 1611, "expand_builtin_ffs");
  return value;
}

// The terminator 0 lets the second and third argument be absent; they default to a read, 0, and to
// the locality 3. A bad constant is reported and replaced by zero, and the prefetch is still
// emitted because it is only a hint.
void expand_builtin_prefetch(tree arglist) {
  if (!check_arg_types(arglist, POINTER_TYPE, 0)) return;
  tree address_arg = list_value(arglist);
  tree rw_arg = arglist->chain ? list_value(arglist->chain) : nullptr;
  tree locality_arg = arglist->chain && arglist->chain->chain ? list_value(arglist->chain->chain) : nullptr;
  rtx address = expand_expr(address_arg, nullptr, SI, MODIFIER_NORMAL);
  int32_t rw = 0;
  int32_t locality = 3;
  if (rw_arg) {
    if (rw_arg->code != INTEGER_CST) {
      diag_error("second arg to `__builtin_prefetch' must be a constant");
    } else if (int_cst_high(rw_arg) != 0 || int_cst_low(rw_arg) > 1) {
      diag_warning("invalid second arg to __builtin_prefetch; using zero");
    } else {
      rw = int32_t(int_cst_low(rw_arg));
    }
  }
  if (locality_arg) {
    if (locality_arg->code != INTEGER_CST) {
      locality = 0;
      diag_error("third arg to `__builtin_prefetch' must be a constant");
    } else if (int_cst_high(locality_arg) != 0 || int_cst_low(locality_arg) > 3) {
      locality = 0;
      diag_warning("invalid third arg to __builtin_prefetch; using zero");
    } else {
      locality = int32_t(int_cst_low(locality_arg));
    }
  }
  int32_t prefetch = insn_code_by_name("prefetch");
  if (ix86_prefetch_available_p() && prefetch != CODE_FOR_nothing) {
    // The address is forced into a register only if the pattern does not take it as it is, so a
    // sum that fits an address mode can stay.
    if (!insn_operand_ok(prefetch, 0, address)) address = put_value_in_reg(SI, address);
    emit_insn(gen_prefetch(address, int_rtx(rw), int_rtx(locality)));
  } else {
    address = queue_protected_rtx(address, 0);
  }
  // When the target has no prefetch the address is otherwise unused, and its side effects must
  // still take place.
  if (code_of(address) != MEM && rtx_has_side_effects_p(address)) emit_insn(address);
}

// Returns the value of the first argument and records the expected value in a note for branch
// prediction. Nothing about the computation itself changes. When the value is already a constant
// there is nothing to predict, and no note is made.
rtx expand_builtin_expect(tree arglist, rtx target) {
  if (!arglist || !arglist->chain) return const_int_0;
  tree value_arg = list_value(arglist);
  tree expected = list_value(arglist->chain);
  if (expected->code != INTEGER_CST) {
    diag_error("second arg to `__builtin_expect' must be a constant");
    expected = zero_cst;
  }
  rtx value = expand_expr(value_arg, target, VOID, MODIFIER_NORMAL);
  if (code_of(value) != CONST_INT) {
    machine_mode mode = mode_of(value);
    // The note refers to the value by its register, so the value must be in one that later insns
    // use as well.
    value = put_value_in_reg(mode, value);
    rtx expected_rtx = expand_expr(expected, nullptr, mode, MODIFIER_NORMAL);
    note_expr(emit_note(nullptr, NOTE_INSN_EXPECTED_VALUE)) = gen_rtx_fmt_ee(EQ, mode, value, expected_rtx);
  }
  return value;
}

// Handles a condition written as an expected value: the test is expanded straight into jumps, and
// the conditional jumps are marked with a prediction. It returns the insns without emitting them,
// or null when no jump could be marked. Only the constants 0 and 1 are taken, since other values
// say nothing direct about the truth of the test.
rtx expand_builtin_expect_jump(tree exp, rtx if_false_label, rtx if_true_label) {
  tree arglist = tree_operand(exp, 1);
  tree test = list_value(arglist);
  tree expected = list_value(arglist->chain);
  if (expected->type->code != INTEGER_TYPE || (!integer_zero_cst_p(expected) && !integer_one_cst_p(expected)))
    return nullptr;
  // The test is expanded again the ordinary way when no jump comes out.
  switch (reevaluation_hazard(test)) {
    case 0: break;
    case 1: test = wrap_in_unsave_expr(test); break;
    default: return nullptr;
  }
  // Jumps are generated into a sequence of their own, so they can be discarded when the result is
  // null.
  push_insn_sequence();
  do_jump(test, if_false_label, if_true_label);
  rtx insns = chain_first_insn();
  pop_insn_sequence();

  int predicted = 0;
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (code_of(insn) != JUMP_INSN) continue;
    rtx set = insn_pattern(insn);
    if (code_of(set) != SET || set_dest(set) != pc_expr || code_of(set_src(set)) != IF_THEN_ELSE) continue;
    rtx arm1 = rtx_op(set_src(set), 1);
    rtx arm2 = rtx_op(set_src(set), 2);
    // Set to 1 when the jump is taken on a true condition of the IF_THEN_ELSE and to 0 when it is
    // the other arm that jumps. The arms are looked at for a label first and then for a return.
    int taken;
    rtx label = nullptr;
    if (code_of(arm1) == LABEL_REF) {
      taken = 1;
      label = label_ref_label(arm1);
    } else if (code_of(arm2) == LABEL_REF) {
      taken = 0;
      label = label_ref_label(arm2);
    } else if (code_of(arm1) == RETURN) {
      taken = 1;
    } else if (code_of(arm2) == RETURN) {
      taken = 0;
    } else {
      continue;
    }
    // Two reversals can apply, one for an expected 0 and one for a jump to the false label. With a
    // label in arm 1, an expected 0 and the false label as its goal, taken goes from 1 to 0 and
    // back to 1: the jump to the false label is expected. A jump to some inner label is skipped,
    // as its meaning for the whole test is unknown.
    if (integer_zero_cst_p(expected)) taken = 1 - taken;
    if (label) {
      if (label == if_false_label)
        taken = 1 - taken;
      else if (label != if_true_label)
        continue;
    }
    predict_insn_by_table(insn, PRED_BUILTIN_EXPECT, taken);
    predicted++;
  }
  return predicted ? insns : nullptr;
}

void expand_builtin_trap() {
  emit_insn(gen_trap());
  // Control does not continue after the trap, and the barrier tells the flow passes so.
  emit_barrier();
}

// ---------------------------------------------------------------------
// String and memory built-ins.

namespace {

// The largest alignment that the helpers consider, in bits.
constexpr unsigned biggest_alignment = 128;

// The value of an unsigned constant that fits a host word.
uint32_t host_value(tree t) { return tree_low_cst(t, 1); }

// A constant too large for a host word is not zero, and the check for that has to come first
// because host_value may only be used on one that fits.
bool integer_zero_arg_p(tree t) { return unsigned_host_integer_p(t) && host_value(t) == 0; }

// Reduces a host comparison to -1, 0 or 1, so the generated code does not depend on the magnitude
// that the host library happens to return.
rtx sign_rtx(int comparison) { return comparison < 0 ? const_int_m1 : comparison > 0 ? const_int_1 : const_int_0; }

// Expands an argument for its side effects alone.
void expand_for_side_effects(tree exp) { expand_expr(exp, const_int_0, VOID, MODIFIER_NORMAL); }

tree size_int_tree(int32_t value, int kind) { return size_constant_of_kind(value, kind); }

// An int constant of a host character, sign-extended as the target's
// plain char is.
tree char_int_tree(char c) {
  // The cast makes the result independent of whether the host's char is signed: the byte 0xff
  // becomes -1 on any host.
  int32_t value = static_cast<signed char>(c);
  return convert_to_type(std_int_type, make_int_cst(uint32_t(value), value < 0 ? -1 : 0));
}

// (int) *(const unsigned char *) a - (int) *(const unsigned char *) b,
// folded and expanded.
rtx expand_first_byte_difference(tree a, tree b, rtx target, machine_mode mode) {
  // The C library compares characters as unsigned, so the bytes are read through a pointer to
  // unsigned char: 0x80 against 'a' gives 128 - 97 = 31, a positive result.
  tree byte_type = qualified_type_variant(std_unsigned_char_type, TYPE_QUAL_CONST);
  tree byte_pointer = pointer_type_to(byte_type);
  auto byte_of = [&](tree p) {
    tree byte = build_unary_expr(INDIRECT_REF, byte_type, fold(build_unary_expr(NOP_EXPR, byte_pointer, p)));
    return fold(build_unary_expr(NOP_EXPR, std_int_type, byte));
  };
  tree difference = fold(build(MINUS_EXPR, std_int_type, byte_of(a), byte_of(b)));
  return expand_expr(difference, target, mode, MODIFIER_NORMAL);
}

// The call of the built-in function code with the arguments, expanded;
// null when the front end declared no such function.
rtx expand_substitute_call(unsigned code, tree arglist, rtx target, machine_mode mode) {
  // The table entry is tested here, so callers that have not yet expanded an argument can pass the
  // null on as their own decline. The new call is expanded through the general expression path and
  // may be simplified again there.
  tree fn = builtin_decl_table[code];
  if (!fn) return nullptr;
  return expand_expr(make_builtin_call_expr(fn, arglist), target, mode, MODIFIER_NORMAL);
}

// The values are appended, so the list has the order in which they are written.
tree arguments(std::initializer_list<tree> values) {
  tree list = nullptr;
  for (tree v : values) list = chain_append(list, make_tree_list(nullptr, v));
  return list;
}

// s + the offset of a character found at compile time, folded and
// expanded.
rtx expand_found_offset(tree s, const char *text, const char *found, rtx target, machine_mode mode) {
  // Turns a search done on the host into an address in the program. For strchr("hello", 'l') found
  // is 2 characters past text, and the result is s + 2; a search without a match gives the null
  // pointer 0.
  if (!found) return const_int_0;
  tree sum = fold(build(PLUS_EXPR, s->type, s, size_int_tree(int32_t(found - text), SSIZETYPE)));
  return expand_expr(sum, target, mode, MODIFIER_NORMAL);
}

// The value of a constant length (strlen + 1) when it fits a host word.
bool length_value(tree length, uint64_t *value) {
  // Leaves *value untouched on failure. A variable length, as constant_string_length can return
  // for a variable offset, fails here.
  if (!length || length->code != INTEGER_CST || int_cst_high(length) != 0) return false;
  *value = int_cst_low(length);
  return true;
}

// strlen + 1 of a string argument where known, or null.
tree known_length_with_terminator(tree s) {
  // The byte for the terminator is added because a copy or compare of strings has to include it:
  // "abc" gives 4.
  tree length = constant_string_length(s);
  return length ? size_binop(PLUS_EXPR, size_int_tree(1, SSIZETYPE), length) : nullptr;
}

// The length of strlen + 1 of a or b that bounds a compare: a's when it
// is a constant, b's when that is a smaller constant; without a constant
// for a, b's when it is known and has no side effects, else a's; null
// when neither is known.
tree compare_length(tree la, tree lb) {
  uint64_t a, b;
  // The value b is read only after length_value has succeeded for it. With the constants 4 and 6
  // the result is 4, since strings of different length differ at the latest at the terminator of
  // the shorter one.
  if (!length_value(la, &a)) return lb && !lb->side_effects_flag ? lb : la;
  if (length_value(lb, &b) && b < a) return lb;
  return la;
}

// A compare of no bytes: both operands for their side effects alone.
bool compare_of_nothing(tree len, tree a, tree b) {
  if (!integer_zero_arg_p(len)) return false;
  expand_for_side_effects(a);
  expand_for_side_effects(b);
  return true;
}

// A compare of strings as a call of memcmp over strlen + 1 of one of them
// (at most n when n is given); null when neither length serves.
rtx expand_compare_through_memcmp(tree a, tree b, tree n, rtx target, machine_mode mode) {
  tree length = compare_length(known_length_with_terminator(a), known_length_with_terminator(b));
  // The length would be evaluated in addition to the strings it comes from, so one with side
  // effects would make them happen twice.
  if (!length || length->side_effects_flag) return nullptr;
  // With a limit the compare covers the smaller of the two sizes: strncmp(s, "abc", 10) needs
  // min(4, 10) = 4 bytes, and with a limit of 2 it needs 2.
  if (n) length = fold(build(MIN_EXPR, length->type, length, convert_to_type(length->type, n)));
  return expand_substitute_call(BUILT_IN_MEMCMP, arguments({a, b, length}), target, mode);
}

// A string pattern or library routine may deliver its result in another mode than the call's type.
// The value is converted into target when there is one and into a new rtx otherwise.
rtx value_in_call_mode(tree exp, rtx result, rtx target) {
  machine_mode mode = type_mode(exp->type);
  if (mode_of(result) == mode) return result;
  if (target) {
    convert_move(target, result, 0);
    return target;
  }
  return convert_rtx_to_mode(mode, result, 0);
}

// The result register of a string pattern: the suggested target when it
// is a pseudo register of the mode, else a new one.
rtx pattern_result_reg(rtx target, machine_mode mode) {
  if (target && code_of(target) == REG && reg_number(target) >= first_pseudo_register && mode_of(target) == mode)
    return target;
  return gen_reg_rtx(mode);
}

rtx destination_address(rtx mem) { return reduce_to_simple_operand(mem_address(mem), nullptr); }

// An operation on no bytes: the other argument for its side effects, the
// destination as the value.
rtx destination_of_nothing(tree dest, tree other, rtx target, machine_mode mode) {
  // The value of these functions is the destination pointer, so it is expanded as the result,
  // while the other argument is evaluated only for its effects.
  expand_for_side_effects(other);
  return expand_expr(dest, target, mode, MODIFIER_NORMAL);
}

// Stores the constants of the callback into length bytes at dest; the
// destination's address.
rtx store_constant_pieces(tree dest, uint32_t length, piece_constant_fn constant, const void *data, unsigned align) {
  // Callers must first have asked can_store_by_pieces with the same length, callback, data and
  // alignment, because this function has no way to decline.
  rtx dest_mem = block_operand_mem(dest);
  set_mem_align(dest_mem, align);
  store_by_pieces(dest_mem, length, constant, const_cast<void *>(data), align);
  return destination_address(dest_mem);
}

}  // namespace

// Gives the alignment in bits that the target of a pointer expression is known to have, at most
// max_align. The walk goes inward through conversions and constant offsets until it finds an
// object or can see no further. The result 0 means that the expression is not a pointer, which
// callers take as a reason to decline.
unsigned pointer_target_alignment(tree exp, unsigned max_align) {
  if (exp->type->code != POINTER_TYPE) return 0;
  unsigned align = std::min(type_align(exp->type->type), max_align);
  for (;;) {
    switch (exp->code) {
      case NOP_EXPR:
      case CONVERT_EXPR:
      case NON_LVALUE_EXPR:
        exp = tree_operand(exp, 0);
        if (exp->type->code != POINTER_TYPE) return align;
        // The pointer inside a conversion may point to a type with another alignment, and that
        // type is then the better source.
        align = std::min(type_align(exp->type->type), max_align);
        break;
      case PLUS_EXPR: {
        // A variable offset ends the walk with what is known so far. For a constant offset of 4
        // and a limit of 128 bits, 4 is no multiple of 16 or of 8 bytes but is one of 4, so the
        // limit drops to 32 bits. It then caps the alignment of the object found further in.
        tree offset = tree_operand(exp, 1);
        if (!unsigned_host_integer_p(offset)) return align;
        // The offset keeps only the alignment of its own factors.
        while (max_align > 8 && host_value(offset) % (max_align / 8) != 0) max_align >>= 1;
        exp = tree_operand(exp, 0);
        break;
      }
      case ADDR_EXPR: {
        tree object = tree_operand(exp, 0);
        unsigned object_align = align;
        if (object->code == FUNCTION_DECL)
          object_align = 16;
        else if (tree_class(object) == 'd')
          object_align = decl_align(object);
        else if (tree_class(object) == 'c')
          object_align = unsigned(ix86_constant_alignment(object, int(type_align(object->type))));
        // The object's own alignment may exceed that of the pointed-to type, but an offset passed
        // on the way limits it through max_align.
        return std::min(object_align, max_align);
      }
      default:
        return align;
    }
  }
}

// Returns strlen of a string constant as a tree, or null when it cannot be known. The result is
// not necessarily a constant: an offset that varies at run time gives an expression.
tree constant_string_length(tree src) {
  tree offset_tree;
  tree string = string_constant_of_address(src, &offset_tree);
  if (!string) return nullptr;
  // This is the index of the terminator, since the stored length of the constant includes it: 5
  // for "hello".
  int32_t last = string_length(string) - 1;
  const char *text = string_pointer(string);
  if (offset_tree->code != INTEGER_CST) {
    // A variable offset into a string without inner zero bytes.
    for (int32_t i = 0; i < last; i++)
      if (text[i] == 0) return nullptr;
    // Without inner zero bytes the remaining length is the distance to the terminator, so "hello"
    // + i gives 5 - i. An inner zero would make the length depend on which side of it the offset
    // falls.
    return size_binop(MINUS_EXPR, size_int_tree(last, SIZETYPE), offset_tree);
  }
  // The value -1 stands for an offset that is negative or does not fit, and the range test below
  // rejects it with the same warning. An offset equal to last is allowed and gives the empty
  // string.
  int64_t offset = -1;
  if (int_cst_high(offset_tree) == 0 && int_cst_low(offset_tree) <= uint32_t(INT32_MAX))
    offset = int_cst_low(offset_tree);
  if (offset < 0 || offset > last) {
    diag_warning("offset outside bounds of constant string");
    return nullptr;
  }
  // Searching from the offset takes inner zero bytes into account: "ab\0cd" gives 2 at offset 0
  // and 1 at offset 4.
  return size_int_tree(int32_t(std::strlen(text + offset)), SSIZETYPE);
}

// Gives the characters of a string constant in the compiler's memory, starting at a constant
// offset, or null. The pointer belongs to the tree and must not be freed or written to. Unlike
// constant_string_length it gives no warning for an offset outside the string.
const char *constant_string_text(tree src) {
  tree offset_tree;
  tree string = string_constant_of_address(src, &offset_tree);
  if (!string) return nullptr;
  uint32_t offset = 0;
  if (offset_tree) {
    if (!unsigned_host_integer_p(offset_tree)) return nullptr;
    offset = host_value(offset_tree);
  }
  // An offset on the terminator passes and yields an empty string; anything beyond it would point
  // outside the stored bytes.
  if (offset > uint32_t(string_length(string) - 1)) return nullptr;
  return string_pointer(string) + offset;
}

// Builds the integer constant whose bytes in target memory are the next bytes of text. For "ab" in
// a mode of 2 bytes, 0x61 goes to the low byte and 0x62 to the next, which gives 0x6261.
rtx c_readstr(const char *text, machine_mode mode) {
  if (mode_class_of(mode) != MODE_INT) report_internal_abort("builtins.c", 421, "c_readstr");
  unsigned size = mode_size(mode);
  if (size > 8) report_internal_abort("builtins.c", 424, "c_readstr");
  // Byte i of the value is byte i of the text: the target is
  // little-endian, whatever the host is.
  uint64_t value = 0;
  // After the first zero byte text is no longer read and the rest is filled with zeros, so a piece
  // may reach past the end of the string without touching memory behind it.
  bool ended = false;
  for (unsigned i = 0; i < size; i++) {
    unsigned char byte = ended ? 0 : static_cast<unsigned char>(text[i]);
    if (byte == 0) ended = true;
    value |= uint64_t(byte) << (8 * i);
  }
  if (size <= 4) return gen_int_for_mode(int32_t(uint32_t(value)), mode);
  // A constant of 8 bytes does not fit one host word and is made from its low and high halves.
  return immed_double_const(uint32_t(value), int32_t(uint32_t(value >> 32)), mode);
}

// The sense is that of an error code: 1 means failure and leaves *out unset, 0 means that the low
// byte of the constant was stored.
int char_constant_value(tree cst, char *out) {
  if (!unsigned_host_integer_p(cst)) return 1;
  *out = static_cast<char>(host_value(cst) & 0xff);
  return 0;
}

// Makes the block memory reference for a pointer argument. The address is taken from the
// expression as written, while the conversions are stripped afterwards to find out which object is
// meant. The address of a known object gives that object's attributes. Any other pointer gets
// alias set 0, which conflicts with all others, because these functions may access memory of any
// type.
rtx block_operand_mem(tree exp) {
  rtx address = expand_expr(exp, nullptr, SI, MODIFIER_ADDRESS_SUM);
  rtx mem = gen_rtx_MEM(BLK, make_valid_memory_address(BLK, address));
  while ((exp->code == NOP_EXPR || exp->code == CONVERT_EXPR || exp->code == NON_LVALUE_EXPR) &&
         (tree_operand(exp, 0)->type->code == POINTER_TYPE || tree_operand(exp, 0)->type->code == REFERENCE_TYPE))
    exp = tree_operand(exp, 0);
  if (exp->code == ADDR_EXPR)
    set_mem_attributes(mem, tree_operand(exp, 0), true);
  else if (exp->type->code == POINTER_TYPE || exp->type->code == REFERENCE_TYPE)
    set_mem_alias_set(mem, 0);
  return mem;
}

rtx builtin_memcpy_read_str(void *data, int32_t offset, machine_mode mode) {
  const char *text = static_cast<const char *>(data);
  // memcpy must not read past the terminator of the constant, and the length check in
  // expand_builtin_memcpy ensures that. The sum is made in 64 bits so that a negative offset, seen
  // as a large number, is caught as well.
  if (uint64_t(uint32_t(offset)) + mode_size(mode) > std::strlen(text) + 1)
    report_internal_abort("builtins.c", 2080, "builtin_memcpy_read_str");
  return c_readstr(text + offset, mode);
}

rtx builtin_strncpy_read_str(void *data, int32_t offset, machine_mode mode) {
  const char *text = static_cast<const char *>(data);
  // Pieces wholly behind the terminator are the padding that strncpy requires. A piece that
  // contains the terminator is completed with zeros by c_readstr.
  if (uint32_t(offset) > std::strlen(text)) return const_int_0;
  return c_readstr(text + offset, mode);
}

// The offset is not needed, since all bytes of the filled area are the same.
rtx builtin_memset_read_str(void *data, int32_t, machine_mode mode) {
  char bytes[8];
  unsigned size = mode_size(mode);
  if (size > sizeof bytes) report_internal_abort("builtins.c", 2268, "builtin_memset_read_str");
  std::memset(bytes, *static_cast<const char *>(data), size);
  return c_readstr(bytes, mode);
}

rtx expand_builtin_memcpy(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  tree dest = list_value(arglist);
  tree src = list_value(arglist->chain);
  tree len = list_value(arglist->chain->chain);
  unsigned dest_align = pointer_target_alignment(dest, biggest_alignment);
  if (dest_align == 0) return nullptr;
  // A length of zero is handled before the alignment of the source is asked for, as nothing is
  // read from it. Both pointers are still evaluated.
  if (integer_zero_arg_p(len)) return destination_of_nothing(dest, src, target, mode);
  unsigned src_align = pointer_target_alignment(src, biggest_alignment);
  if (src_align == 0) return nullptr;

  rtx len_rtx = expand_expr(len, nullptr, VOID, MODIFIER_NORMAL);
  const char *text = constant_string_text(src);
  // A short copy from a string constant is written as stores of immediate values, without reading
  // the source. The length may include the terminator but nothing after it: memcpy(d, "abc", 4)
  // qualifies and a length of 5 does not.
  if (text && code_of(len_rtx) == CONST_INT && uint32_t(int_value(len_rtx)) <= std::strlen(text) + 1 &&
      can_store_by_pieces(uint32_t(int_value(len_rtx)), builtin_memcpy_read_str, const_cast<char *>(text),
                          dest_align))
    return store_constant_pieces(dest, uint32_t(int_value(len_rtx)), builtin_memcpy_read_str, text, dest_align);
  rtx dest_mem = block_operand_mem(dest);
  set_mem_align(dest_mem, dest_align);
  rtx src_mem = block_operand_mem(src);
  set_mem_align(src_mem, src_align);
  rtx value = emit_block_move(dest_mem, src_mem, len_rtx);
  // emit_block_move returns a value when it has ended in a call that yields the destination;
  // otherwise the address is taken from the memory reference.
  return value ? value : destination_address(dest_mem);
}

rtx expand_builtin_memset(tree exp, rtx target, machine_mode mode) {
  tree arglist = tree_operand(exp, 1);
  if (!check_arg_types(arglist, POINTER_TYPE, INTEGER_TYPE, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  tree dest = list_value(arglist);
  tree val = list_value(arglist->chain);
  tree len = list_value(arglist->chain->chain);
  unsigned dest_align = pointer_target_alignment(dest, biggest_alignment);
  if (dest_align == 0) return nullptr;
  if (integer_zero_arg_p(len)) return destination_of_nothing(dest, val, target, mode);
  char byte;
  // The fill value must be a constant, since its byte is needed here; for any other value the
  // library function is called.
  if (val->code != INTEGER_CST || char_constant_value(val, &byte)) return nullptr;
  if (byte) {
    // A nonzero byte is expanded inline only for a constant length that suits stores by pieces. A
    // zero byte goes on to the general clearing code below, which also accepts a length known only
    // at run time.
    if (!unsigned_host_integer_p(len) ||
        !can_store_by_pieces(host_value(len), builtin_memset_read_str, &byte, dest_align))
      return nullptr;
    return store_constant_pieces(dest, host_value(len), builtin_memset_read_str, &byte, dest_align);
  }
  rtx len_rtx = expand_expr(len, nullptr, VOID, MODIFIER_NORMAL);
  rtx dest_mem = block_operand_mem(dest);
  set_mem_align(dest_mem, dest_align);
  rtx value = clear_block_storage(dest_mem, len_rtx);
  return value ? value : destination_address(dest_mem);
}

rtx expand_builtin_bzero(tree exp) {
  tree arglist = tree_operand(exp, 1);
  if (!check_arg_types(arglist, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  // As memset with a zero byte; a failure calls bzero itself, with the
  // call's own arguments.
  tree as_memset = arguments({list_value(arglist), zero_cst, convert_to_type(size_type, list_value(arglist->chain))});
  // The argument list of the call node itself is exchanged for the time of the expansion, because
  // expand_builtin_memset reads it from there. It has to be put back before returning, whether the
  // expansion succeeded or not, as the dispatcher may still emit the call of bzero from the same
  // node.
  tree_operand(exp, 1) = as_memset;
  // The target const_int_0 marks the value as unused, since bzero returns nothing.
  rtx value = expand_builtin_memset(exp, const_int_0, VOID);
  tree_operand(exp, 1) = arglist;
  return value;
}

// Tries the cheap answers first: no bytes, two constants, a single byte. After the alignment
// checks it no longer declines: either the compare pattern or a library call is emitted, because
// the arguments are expanded from then on.
rtx expand_builtin_memcmp(tree exp, tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  tree a = list_value(arglist);
  tree b = list_value(arglist->chain);
  tree len = list_value(arglist->chain->chain);
  if (compare_of_nothing(len, a, b)) return const_int_0;
  const char *text_a = constant_string_text(a);
  const char *text_b = constant_string_text(b);
  // The host compare may read only bytes that exist in both constants, so the length must not
  // exceed either one including its terminator.
  if (text_a && text_b && unsigned_host_integer_p(len) && host_value(len) <= std::strlen(text_a) + 1 &&
      host_value(len) <= std::strlen(text_b) + 1)
    return sign_rtx(std::memcmp(text_a, text_b, host_value(len)));
  if (unsigned_host_integer_p(len) && host_value(len) == 1) return expand_first_byte_difference(a, b, target, mode);

  unsigned align_a = pointer_target_alignment(a, biggest_alignment) / 8;
  unsigned align_b = pointer_target_alignment(b, biggest_alignment) / 8;
  if (align_a == 0 || align_b == 0) return nullptr;
  // Without a compare pattern the result mode is that of int, which is what the library routine
  // returns.
  int32_t icode = named_patterns.cmpstrsi;
  machine_mode result_mode = icode != CODE_FOR_nothing ? insn_operand_mode(icode, 0) : type_mode(std_int_type);
  rtx result = pattern_result_reg(target, result_mode);
  rtx mem_a = block_operand_mem(a);
  rtx mem_b = block_operand_mem(b);
  rtx len_rtx = expand_expr(len, nullptr, VOID, MODIFIER_NORMAL);
  rtx pattern = icode != CODE_FOR_nothing ? generate_pattern(icode, result, mem_a, mem_b, len_rtx,
                                                             int_rtx(int32_t(std::min(align_a, align_b))))
                                          : nullptr;
  if (pattern) {
    // The pattern was generated but not emitted until now; a null pattern means that the target
    // refused these operands.
    emit_insn(pattern);
  } else {
    machine_mode size_mode = type_mode(size_type);
    // The addresses and the length are already expanded and are passed on as they are. Starting
    // again from the tree call would evaluate the arguments a second time.
    emit_libcall_with_value(libcall_symbols[LIBCALL_MEMCMP], result, libcall_pure_block, type_mode(std_int_type), 3,
                            mem_address(mem_a), int(SI), mem_address(mem_b), int(SI),
                            convert_rtx_to_mode(size_mode, len_rtx, size_type->unsigned_flag), int(size_mode));
  }
  return value_in_call_mode(exp, result, target);
}

// Constant strings have been folded before, so this looks for an instruction that finds the
// terminator. The search starts in the mode of the call and widens until a mode with a pattern is
// found; if there is none, the library function is called.
rtx expand_builtin_strlen(tree exp, rtx target) {
  tree arglist = tree_operand(exp, 1);
  if (!check_arg_types(arglist, POINTER_TYPE, VOID_TYPE)) return nullptr;
  tree src = list_value(arglist);
  unsigned align = pointer_target_alignment(src, biggest_alignment) / 8;
  if (align == 0) return nullptr;
  machine_mode insn_mode = type_mode(exp->type);
  while (insn_mode != VOID && !has_pattern(strlen_ops, insn_mode)) insn_mode = mode_wider(insn_mode);
  if (insn_mode == VOID) return nullptr;
  int32_t icode = pattern_code(strlen_ops, insn_mode);

  rtx result = pattern_result_reg(target, insn_mode);
  // The pattern is generated on an empty address register, so it is possible to decline without
  // having evaluated the argument. The register is filled afterwards by insns placed in front.
  rtx address = gen_reg_rtx(SI);
  rtx terminator = const_int_0;
  if (!insn_operand_ok(icode, 2, terminator)) terminator = copy_to_mode_reg(insn_operand_mode(icode, 2), terminator);
  rtx before = chain_last_insn();
  rtx pattern = generate_pattern(icode, result, gen_rtx_MEM(BLK, address), terminator, int_rtx(int32_t(align)));
  if (!pattern) return nullptr;
  emit_insn(pattern);

  // The string is expanded only now that the pattern is certain, and its
  // insns go before the pattern's.
  push_insn_sequence();
  rtx value = expand_expr(src, address, SI, MODIFIER_NORMAL);
  if (value != address) emit_move_insn(address, value);
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  // The position before the pattern was remembered as the last insn at that time. If there was
  // none, the chain was empty and the insns go to its very beginning.
  if (insns) {
    if (before)
      emit_insns_after(insns, before);
    else
      emit_insns_before(insns, chain_first_insn());
  }
  return value_in_call_mode(exp, result, target);
}

// Becomes a memcpy over strlen + 1 bytes when the source length is known: strcpy(d, "abc") copies
// 4 bytes. The memcpy declaration is checked first, since the length is of no use without it.
rtx expand_builtin_strcpy(tree exp, rtx target, machine_mode mode) {
  tree arglist = tree_operand(exp, 1);
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, VOID_TYPE)) return nullptr;
  if (!builtin_decl_table[BUILT_IN_MEMCPY]) return nullptr;
  tree length = known_length_with_terminator(list_value(arglist->chain));
  if (!length) return nullptr;
  return expand_substitute_call(BUILT_IN_MEMCPY, arguments({list_value(arglist), list_value(arglist->chain), length}),
                                target, mode);
}

rtx expand_builtin_strncpy(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  tree dest = list_value(arglist);
  tree src = list_value(arglist->chain);
  tree len = list_value(arglist->chain->chain);
  // The limit must be a constant, because whether padding is needed is decided here.
  if (!unsigned_host_integer_p(len)) return nullptr;
  if (host_value(len) == 0) return destination_of_nothing(dest, src, target, mode);
  uint64_t with_terminator;
  if (!length_value(known_length_with_terminator(src), &with_terminator)) return nullptr;
  // For "ab" the size with terminator is 3. A limit of 8 needs five further zero bytes and is
  // stored by pieces or left to the library; limits of 3 and 2 need no padding and become a memcpy
  // with the same arguments.
  if (host_value(len) > with_terminator) {
    // The copy is padded with zeros to its length.
    unsigned dest_align = pointer_target_alignment(dest, biggest_alignment);
    const char *text = constant_string_text(src);
    if (!text || dest_align == 0 ||
        !can_store_by_pieces(host_value(len), builtin_strncpy_read_str, const_cast<char *>(text), dest_align))
      return nullptr;
    return store_constant_pieces(dest, host_value(len), builtin_strncpy_read_str, text, dest_align);
  }
  return expand_substitute_call(BUILT_IN_MEMCPY, arglist, target, mode);
}

rtx expand_builtin_strcmp(tree exp, rtx target, machine_mode mode) {
  tree arglist = tree_operand(exp, 1);
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, VOID_TYPE)) return nullptr;
  tree a = list_value(arglist);
  tree b = list_value(arglist->chain);
  const char *text_a = constant_string_text(a);
  const char *text_b = constant_string_text(b);
  if (text_a && text_b) return sign_rtx(std::strcmp(text_a, text_b));
  // Against an empty string the first byte of the other one decides: the terminator reads as 0, so
  // the difference has the sign that strcmp needs.
  if ((text_a && !*text_a) || (text_b && !*text_b)) return expand_first_byte_difference(a, b, target, mode);
  return expand_compare_through_memcmp(a, b, nullptr, target, mode);
}

rtx expand_builtin_strncmp(tree exp, rtx target, machine_mode mode) {
  tree arglist = tree_operand(exp, 1);
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  tree a = list_value(arglist);
  tree b = list_value(arglist->chain);
  tree n = list_value(arglist->chain->chain);
  if (compare_of_nothing(n, a, b)) return const_int_0;
  const char *text_a = constant_string_text(a);
  const char *text_b = constant_string_text(b);
  // Two constants can be compared on the host only when the limit is constant too. With a limit of
  // 1, or with an empty string and any larger limit, the first bytes alone decide the result.
  if (unsigned_host_integer_p(n)) {
    if (text_a && text_b) return sign_rtx(std::strncmp(text_a, text_b, host_value(n)));
    if (host_value(n) == 1 || (host_value(n) > 1 && ((text_a && !*text_a) || (text_b && !*text_b))))
      return expand_first_byte_difference(a, b, target, mode);
  }
  // A variable limit can still be handled here, as the smaller of it and the known string size is
  // computed at run time.
  return expand_compare_through_memcmp(a, b, n, target, mode);
}

rtx expand_builtin_strcat(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, VOID_TYPE)) return nullptr;
  const char *text = constant_string_text(list_value(arglist->chain));
  // Appending an empty string leaves the destination unchanged, so its address is the whole
  // result. In the other cases the library function is called.
  if (text && !*text) return expand_expr(list_value(arglist), target, mode, MODIFIER_NORMAL);
  return nullptr;
}

rtx expand_builtin_strncat(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  tree dest = list_value(arglist);
  tree src = list_value(arglist->chain);
  tree n = list_value(arglist->chain->chain);
  const char *text = constant_string_text(src);
  // Nothing is appended in either case, but the source and the limit may have side effects. They
  // are expanded before the destination, which provides the value.
  if (integer_zero_arg_p(n) || (text && !*text)) {
    expand_for_side_effects(src);
    expand_for_side_effects(n);
    return expand_expr(dest, target, mode, MODIFIER_NORMAL);
  }
  // A limit that is not below the length of the source has no effect, so the call becomes strcat:
  // strncat(d, "abc", 3) qualifies and a limit of 2 does not.
  if (text && unsigned_host_integer_p(n) && host_value(n) >= std::strlen(text))
    return expand_substitute_call(BUILT_IN_STRCAT, arguments({dest, src}), target, mode);
  return nullptr;
}

rtx expand_builtin_strchr(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  tree s = list_value(arglist);
  tree c = list_value(arglist->chain);
  if (c->code != INTEGER_CST) return nullptr;
  const char *text = constant_string_text(s);
  char ch;
  if (!text || char_constant_value(c, &ch)) return nullptr;
  // A search for the character 0 finds the terminator, as in the library function, so the result
  // can be s plus the length.
  return expand_found_offset(s, text, std::strchr(text, ch), target, mode);
}

rtx expand_builtin_strrchr(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE)) return nullptr;
  tree s = list_value(arglist);
  tree c = list_value(arglist->chain);
  if (c->code != INTEGER_CST) return nullptr;
  const char *text = constant_string_text(s);
  // With a constant string the search is done on the host. Otherwise only a search for the
  // terminator can be simplified, and strchr does that with the same arguments.
  if (text) {
    char ch;
    if (char_constant_value(c, &ch)) return nullptr;
    return expand_found_offset(s, text, std::strrchr(text, ch), target, mode);
  }
  // The last zero byte is the first one.
  if (!integer_zero_cst_p(c)) return nullptr;
  return expand_substitute_call(BUILT_IN_STRCHR, arglist, target, mode);
}

rtx expand_builtin_strstr(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, VOID_TYPE)) return nullptr;
  tree s = list_value(arglist);
  const char *needle = constant_string_text(list_value(arglist->chain));
  if (!needle) return nullptr;
  // Both strings being constant is tried first and also covers an empty needle, for which the host
  // search returns the start of the string.
  if (const char *text = constant_string_text(s))
    return expand_found_offset(s, text, std::strstr(text, needle), target, mode);
  if (!needle[0]) return expand_expr(s, target, mode, MODIFIER_NORMAL);
  // A needle of one character is the same search as strchr; longer ones are left to the library.
  if (needle[1]) return nullptr;
  return expand_substitute_call(BUILT_IN_STRCHR, arguments({s, char_int_tree(needle[0])}), target, mode);
}

rtx expand_builtin_strpbrk(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, VOID_TYPE)) return nullptr;
  tree s = list_value(arglist);
  const char *set = constant_string_text(list_value(arglist->chain));
  if (!set) return nullptr;
  if (const char *text = constant_string_text(s))
    return expand_found_offset(s, text, std::strpbrk(text, set), target, mode);
  // No character can match an empty set, so the result is null whatever the string is. The string
  // is still evaluated.
  if (!set[0]) {
    expand_for_side_effects(s);
    return const_int_0;
  }
  // A set of one character turns the search into strchr, which likewise returns null when nothing
  // matches.
  if (set[1]) return nullptr;
  return expand_substitute_call(BUILT_IN_STRCHR, arguments({s, char_int_tree(set[0])}), target, mode);
}

rtx expand_builtin_strspn(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, VOID_TYPE)) return nullptr;
  tree s = list_value(arglist);
  tree set = list_value(arglist->chain);
  const char *text = constant_string_text(s);
  const char *chars = constant_string_text(set);
  // Both strings are known, so the count is made on the host: strspn("aab", "a") gives 2.
  if (text && chars)
    return expand_expr(size_int_tree(int32_t(std::strspn(text, chars)), SIZETYPE), target, mode, MODIFIER_NORMAL);
  // An empty string has no characters to accept and an empty set accepts none, so the count is 0
  // either way. Neither value is needed, but both arguments are evaluated.
  if ((text && !*text) || (chars && !*chars)) {
    expand_for_side_effects(s);
    expand_for_side_effects(set);
    return const_int_0;
  }
  return nullptr;
}

rtx expand_builtin_strcspn(tree arglist, rtx target, machine_mode mode) {
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, VOID_TYPE)) return nullptr;
  tree s = list_value(arglist);
  tree set = list_value(arglist->chain);
  const char *text = constant_string_text(s);
  const char *chars = constant_string_text(set);
  if (text && chars)
    return expand_expr(size_int_tree(int32_t(std::strcspn(text, chars)), SIZETYPE), target, mode, MODIFIER_NORMAL);
  // The string is known to be empty and needs no evaluation of its own; only the set may have side
  // effects.
  if (text && !*text) {
    expand_for_side_effects(set);
    return const_int_0;
  }
  // No character of an empty set can stop the scan, so it runs to the terminator and the count is
  // the length of the string.
  if (chars && !*chars) return expand_substitute_call(BUILT_IN_STRLEN, arguments({s}), target, mode);
  return nullptr;
}

// Replaces a call whose result is ignored by a cheaper output function. The result must be unused
// because fputc and fwrite return other values than fputs. Both declarations must exist before
// anything is expanded, and the unlocked form stays with the unlocked functions.
rtx expand_builtin_fputs(tree arglist, int ignore, int unlocked) {
  unsigned fputc_code = unlocked ? BUILT_IN_FPUTC_UNLOCKED : BUILT_IN_FPUTC;
  unsigned fwrite_code = unlocked ? BUILT_IN_FWRITE_UNLOCKED : BUILT_IN_FWRITE;
  if (!ignore || !builtin_decl_table[fputc_code] || !builtin_decl_table[fwrite_code]) return nullptr;
  if (!check_arg_types(arglist, POINTER_TYPE, POINTER_TYPE, VOID_TYPE)) return nullptr;
  tree s = list_value(arglist);
  tree stream = list_value(arglist->chain);
  tree length = constant_string_length(s);
  if (!length || !unsigned_host_integer_p(length)) return nullptr;
  tree call;
  // Writing an empty string does nothing, so only the stream expression is evaluated.
  if (host_value(length) == 0) {
    expand_for_side_effects(stream);
    return const_int_0;
  }
  // A length of 1 uses fputc, for which the character itself must be known. If it cannot be read
  // from the constant, fwrite is used, as it is for longer strings: fputs("abc", f) becomes
  // fwrite("abc", 1, 3, f).
  const char *text = host_value(length) == 1 ? constant_string_text(s) : nullptr;
  if (text)
    call = make_builtin_call_expr(builtin_decl_table[fputc_code], arguments({char_int_tree(text[0]), stream}));
  else
    call = make_builtin_call_expr(builtin_decl_table[fwrite_code], arguments({s, size_one_cst, length, stream}));
  return expand_expr(call, const_int_0, VOID, MODIFIER_NORMAL);
}
