// Call expansion: the properties of a call, the call insn and the popping
// of its arguments, the layout, evaluation and storing of arguments, calls
// of library routines, and the expansion of call expressions.  A call that
// may end the function (not inside another call's arguments) is expanded
// as a normal call and, when its callee and arguments allow, also as a
// sibling call over the caller's incoming arguments and, for a call of the
// function itself, as stores into its parameters and a jump to its start;
// a call placeholder holds the alternatives until the sibling-call pass
// keeps one.  A call of a function saved for inlining is first offered to
// the integrator.

#include "expand/calls.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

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
#include "opt/sibcall.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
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

// Turns call expressions and library routine calls into insns, with one record per argument
// carrying its value, mode, register and stack offsets from step to step. Layout comes first, then
// rounding of the block, storing of stack arguments, loading of registers, the call insn and
// finally the copy of the result. Registers come after the stack because storing an argument can
// itself use hard registers. The steps share the function's expr_expansion_state, whose push
// total, pending adjustment and pop inhibition must balance across a call, and outgoing_slot_map,
// which a nested call replaces with a wider copy and then puts back.
unsigned char *outgoing_slot_map;
// The number of bytes outgoing_slot_map covers. Loops over the map stop here, so a byte beyond it
// counts as unused.
int outgoing_slot_map_size;
// Raised by store_one_arg while the value of an argument with on_stack_too is expanded, possibly
// straight into its slot. A nonzero depth tells a nested call or an inlined body that an outgoing
// block is half built, so that it lowers the stack instead of writing over that block. expand_call
// sets it to 0 while it works below a stack level it has saved.
int stack_arg_construction_depth;

namespace {

// The SAVE_EXPRs already walked by contains_call_p.
tree visited_save_exprs;

// Besides choosing push insns, this answer fixes the order of the argument records: when it is
// true they run from the last argument to the first. Code that maps a record index back to source
// order has to ask the same question.
bool pushes_arguments() {
  return !target_flag_p(MASK_NO_PUSH_ARGS) && !target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS);
}

// When true, calls share one outgoing area, whose largest need is kept in outgoing_args_bytes, and
// the stack pointer is not moved for each call. A nested call therefore writes to the same bytes
// as the call around it, which is why used slots are tracked and saved.
bool accumulating() { return target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS); }

bool aggregate_code_p(tree_code code) {
  return code == ARRAY_TYPE || code == RECORD_TYPE || code == UNION_TYPE || code == QUAL_UNION_TYPE ||
         code == SET_TYPE;
}

expr_expansion_state &expr_state() { return *current_function->expr_part; }

// A pair without a variable part gives a CONST_INT, which assign_argument_slots and store_one_arg
// test for. With a variable part the constant is folded into the tree first and the sum is
// expanded, so insns may be emitted at the current point.
rtx size_pair_as_rtx(const arg_size_pair &pair) {
  if (!pair.variable) return gen_int_for_mode(pair.constant, SI);
  tree sum = size_binop(PLUS_EXPR, pair.variable, size_constant_of_kind(pair.constant, SSIZETYPE));
  return expand_expr(sum, nullptr, VOID, MODIFIER_NORMAL);
}

// A BLKmode MEM at a SCRATCH address stands for memory at an unknown place. Attached to a pure
// call, the USE says that the call may read memory, so that earlier stores are not taken for dead.
rtx scratch_memory_use() {
  return gen_rtx_fmt_e(USE, VOID, gen_rtx_MEM(BLK, gen_rtx_fmt_(SCRATCH, VOID)));
}

// The call insn, looking back from the last insn; reaching `stop` (or
// the start) first is a consistency failure at `line`.
rtx last_call_insn(rtx stop, const char *routine, int line) {
  // Other insns, such as stack adjustments, may follow the call, so the last insn cannot simply be
  // taken. Stopping at `stop` keeps an earlier call from being returned in place of the one just
  // emitted.
  for (rtx insn = chain_last_insn(); insn && insn != stop; insn = insn_prev(insn))
    if (code_of(insn) == CALL_INSN) return insn;
  report_internal_abort("calls.c", line, routine);
}

// A slot map covering at least `size` bytes: the old contents copied,
// the rest cleared.  The caller frees it and puts the old one back.
unsigned char *wider_slot_map(int size) {
  int old_size = outgoing_slot_map_size;
  // The map never shrinks. With 16 bytes in use and a request for 8, the new map still covers 16,
  // since the enclosing call's slots above 8 must stay visible to further nested calls.
  int new_size = size > old_size ? size : old_size;
  auto *map = static_cast<unsigned char *>(xcalloc(size_t(new_size) + 1, 1));
  if (outgoing_slot_map && old_size) std::memcpy(map, outgoing_slot_map, size_t(old_size));
  outgoing_slot_map = map;
  outgoing_slot_map_size = new_size;
  return map;
}

}  // namespace

// ---------------------------------------------------------------------
// Call flags and the call insn.

uint32_t call_flags_from_decl(tree decl_or_type) {
  // A declaration supplies its malloc, pure and nothrow properties and then its function type. A
  // bare function type, as an indirect call has, can contribute only the const, noreturn and
  // stack-depressed properties tested further down.
  uint32_t flags = 0;
  tree type = decl_or_type;
  if (tree_is_decl(decl_or_type)) {
    type = decl_or_type->type;
    if (as_decl(decl_or_type)->malloc_flag) flags |= malloc_like;
    if (as_decl(decl_or_type)->pure_flag) flags |= pure_call | libcall_block;
    if (decl_or_type->nothrow_flag) flags |= nothrow;
  }
  // The qualifier bits have their own meaning on functions: readonly marks a const function and
  // volatile one that does not return. With both set, the call is only noreturn and not const.
  if (decl_or_type->readonly_flag && !decl_or_type->volatile_flag) flags |= const_call | libcall_block;
  if (decl_or_type->volatile_flag) flags |= noreturn;
  // A function of such a type returns with the stack pointer lowered. That effect must not be
  // lost, so the call gives up the properties that would let it be merged with an equal call or
  // deleted.
  if (type && type->code == FUNCTION_TYPE && as_type(type)->no_force_blk_flag) {
    flags |= sp_depressed;
    flags &= ~uint32_t(pure_call | const_call | libcall_block);
  }
  return flags;
}

// Adds properties known from the names of library functions. Only public functions without a
// context qualify, so a static or nested function that happens to be called setjmp stays ordinary.
// The limit of 17 characters skips names longer than any tested here; the longest,
// __builtin_alloca, has 16. For a null fndecl, or a call already malloc_like, the incoming flags
// come back unchanged.
uint32_t call_flags_from_name(tree fndecl, uint32_t flags) {
  if (!fndecl || !decl_name(fndecl) || identifier_length(decl_name(fndecl)) > 17 || decl_context(fndecl) ||
      !fndecl->public_flag || (flags & malloc_like))
    return flags;
  const char *name = identifier_text(decl_name(fndecl));
  unsigned length = identifier_length(decl_name(fndecl));
  if ((length == 6 && std::strcmp(name, "alloca") == 0) || (length == 16 && std::strcmp(name, "__builtin_alloca") == 0))
    flags |= may_be_alloca;

  const char *t = name;
  // Strips the usual prefixes before comparing: _setjmp loses one character, __setjmp two and
  // __xsetjmp three, and all of them compare as setjmp. The alloca test above uses the full name
  // instead.
  if (name[0] == '_') t += name[1] == '_' ? (name[2] == 'x' ? 3 : 2) : 1;
  auto is = [t](const char *s) { return std::strcmp(t, s) == 0; };
  // Judged by mode alone, so a result of any SImode type passes. A malloc declared to return void
  // does not, and gets no malloc_like.
  bool returns_pointer = fndecl->type && fndecl->type->type && type_mode(fndecl->type->type) == SI;

  if (t[0] == 's') {
    if (is("setjmp") || is("setjmp_syscall") || is("sigsetjmp") || is("savectx")) flags |= returns_twice;
    if (is("siglongjmp")) flags |= longjmp_like;
    if (is("strdup") && returns_pointer) flags |= malloc_like;
  } else if (is("qsetjmp") || is("vfork")) {
    flags |= returns_twice;
  } else if (is("longjmp")) {
    flags |= longjmp_like;
  } else if (is("fork") || (name[0] == '_' && name[1] == '_' && is("clone")) ||
             (t[0] == 'e' && t[1] == 'x' && t[2] == 'e' && t[3] == 'c' && (t[4] == 'l' || t[4] == 'v') &&
              (t[5] == '\0' || ((t[5] == 'p' || t[5] == 'e') && t[6] == '\0')))) {
    // Covers fork, clone when it is written with two leading underscores, and execl or execv with
    // at most one further letter p or e. So execvp and execle match, while execvpe does not,
    // because a seventh character follows.
    flags |= fork_or_exec;
  } else if (returns_pointer && (is("malloc") || is("calloc"))) {
    flags |= malloc_like;
  }
  return flags;
}

int decl_returns_twice_p(tree fndecl) { return (call_flags_from_name(fndecl, 0) & returns_twice) != 0; }

// For a known function this only makes sure that it is declared to the assembler and has RTL, then
// takes the address out of its MEM. Any other callee is an expression: it is expanded in a
// temporary level of its own, and queued increments are flushed so that its side effects are
// complete before the call.
rtx callee_address_rtx(tree fndecl, tree exp) {
  if (fndecl) {
    if (!fndecl->used_flag) {
      assemble_external(fndecl);
      fndecl->used_flag = 1;
    }
    if (!decl_rtl(fndecl)) make_decl_rtl(fndecl, nullptr);
    return mem_address(decl_rtl(fndecl));
  }
  enter_temp_slot_level();
  rtx address = expand_expr(tree_operand(exp, 0), nullptr, VOID, MODIFIER_NORMAL);
  leave_temp_slot_level();
  flush_increment_queue();
  return address;
}

rtx prepare_callee_address(rtx funexp, tree fndecl, rtx *usage, int reg_parm_seen, int) {
  funexp = queue_protected_rtx(funexp, 0);
  rtx chain = fndecl ? lookup_static_chain(fndecl) : nullptr;
  // A symbol can be called as it stands. Any other address is made valid and, when argument
  // registers are about to be set, loaded into a register first, so that no address arithmetic is
  // left to do once those registers hold arguments.
  if (code_of(funexp) != SYMBOL_REF) {
    funexp = make_valid_memory_address(QI, funexp);
    if (reg_parm_seen) funexp = load_mem_into_reg(funexp);
  }
  if (chain) {
    // The static chain is set only now, after the stack arguments have been stored, because calls
    // inside the arguments could change the chain register. Recording it in the usage list keeps
    // the move from looking dead.
    emit_move_insn(static_chain_reg, chain);
    if (code_of(static_chain_reg) == REG) use_reg(usage, static_chain_reg);
  }
  return funexp;
}

// Emits the call insn and then brings the stack accounting in line with it. stack_size is the
// argument size before padding and decides how many bytes the callee pops; rounded_stack_size
// includes the padding and is what has to leave the stack in all. old_inhibit goes back into
// defer_pop_inhibit, so the argument steps may raise that counter without lowering it again.
void emit_call_1(rtx funexp, tree fndecl, tree funtype, int stack_size, int rounded_stack_size, int,
                 rtx next_arg_reg, rtx valreg, int old_inhibit, rtx usage, uint32_t flags) {
  int popped = ix86_bytes_popped_on_return(fndecl, funtype, stack_size);
  if (code_of(funexp) != SYMBOL_REF) funexp = make_valid_memory_address(QI, funexp);
  rtx callee = gen_rtx_MEM(QI, funexp);
  rtx rounded = gen_int_for_mode(rounded_stack_size, SI);
  bool popping = popped > 0 && !(flags & sp_depressed);
  rtx before = chain_last_insn();
  if (popping) {
    rtx pops = gen_int_for_mode(popped, SI);
    emit_call_insn(valreg ? gen_call_value_pop(valreg, callee, rounded, next_arg_reg, pops)
                          : gen_call_pop(callee, rounded, next_arg_reg, pops));
  } else {
    emit_call_insn(valreg ? gen_call_value(valreg, callee, rounded, next_arg_reg)
                          : gen_call(callee, rounded, next_arg_reg));
  }
  rtx call = last_call_insn(before, "emit_call_1", 515);

  if (flags & pure_call) usage = gen_rtx_fmt_ee(EXPR_LIST, VOID, scratch_memory_use(), usage);
  if (!call_usage(call)) {
    call_usage(call) = usage;
  } else {
    // The call pattern has attached usage of its own. It is kept, and the new list is hung on its
    // end.
    rtx link = call_usage(call);
    while (rtx_op(link, 1)) link = rtx_op(link, 1);
    rtx_op(link, 1) = usage;
  }

  if (flags & (const_call | pure_call)) set_unchanging_flag(call);
  auto add_note = [call](reg_note_kind kind) {
    insn_reg_notes(call) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(kind), const_int_0, insn_reg_notes(call));
  };
  if (flags & nothrow) add_note(REG_EH_REGION);
  if (flags & noreturn) add_note(REG_NORETURN);
  if (flags & always_return) add_note(REG_ALWAYS_RETURN);
  // Marked on the insn and on the whole function, since after a second return a value held in a
  // register across the call may be out of date.
  if (flags & returns_twice) {
    add_note(REG_SETJMP);
    current_function->has_setjmp_call = 1;
  }
  // On a call insn the jump flag means a sibling call.
  set_jump_flag(call, (flags & sibcall) != 0);

  expr_expansion_state &state = expr_state();
  state.defer_pop_inhibit = old_inhibit;
  // Bytes popped by the callee have already left the stack, so they come off both the amount still
  // to remove and the running total. With 16 bytes pushed and 12 popped, 4 remain for the caller.
  // If the pop form of the insn was not used, a clobber of the stack pointer records the change.
  if (popped > 0) {
    if (!popping)
      call_usage(call) = gen_rtx_fmt_ee(EXPR_LIST, VOID, gen_rtx_fmt_e(CLOBBER, VOID, stack_pointer_reg), call_usage(call));
    rounded_stack_size -= popped;
    state.stack_push_total -= popped;
  }
  // The remaining bytes are written off for a callee that leaves the stack lowered, added to the
  // pending adjustment so that several calls can share one pop, or popped at once. Deferring is
  // refused while defer_pop_inhibit is raised, because an enclosing call is counting on the exact
  // stack depth, and for const and pure calls, whose insns may be moved or deleted together and
  // must contain their own pop.
  if (!accumulating()) {
    if (rounded_stack_size != 0) {
      if (flags & sp_depressed)
        state.stack_push_total -= rounded_stack_size;
      else if (flag_defer_pop && state.defer_pop_inhibit == 0 && !(flags & (const_call | pure_call)))
        state.deferred_stack_adjust += rounded_stack_size;
      else
        adjust_stack_pointer(gen_int_for_mode(rounded_stack_size, SI));
    }
  } else if (popped > 0) {
    // With a shared outgoing area the stack pointer has to stay where it is, so what the callee
    // popped is taken back immediately.
    extend_stack_pointer(gen_int_for_mode(popped, SI));
  }
}

// ---------------------------------------------------------------------
// The sibling-call overlap tests.

fixed_bitset *sibcall_stored_slots;

// Searches x for a MEM that reads bytes of the incoming argument area which this sibling call has
// already overwritten. The bitset has one bit per byte, counted from arg_base_pointer; without a
// bitset, and for a null x, the answer is 0. Addresses of the form base or base plus constant are
// checked byte by byte. Other addresses that mention the base count as a hit as soon as any slot
// has been stored.
int reads_stored_arg_slot_p(rtx x) {
  if (!x) return 0;
  rtx_code code = code_of(x);
  if (code == MEM) {
    if (!sibcall_stored_slots) return 0;
    rtx base = current_function->arg_base_pointer;
    rtx address = mem_address(x);
    int32_t offset;
    if (address == base) {
      offset = 0;
    } else if (code_of(address) == PLUS && rtx_op(address, 0) == base && code_of(rtx_op(address, 1)) == CONST_INT) {
      offset = int_value(rtx_op(address, 1));
    } else {
      // An incoming slot at an offset not known here may be any of them.
      return rtx_mentioned_in_p(base, address) && fixed_bitset_first_set_bit(sibcall_stored_slots) >= 0;
    }
    int32_t size = int32_t(mode_size(mode_of(x)));
    // A block of unknown extent reaches every slot after its start.
    if (size == 0) size = int32_t(sibcall_stored_slots->n_bits);
    for (int32_t k = 0; k < size; k++) {
      // A 4-byte MEM at base + 4 tests bits 4 to 7. The sum is formed in 64 bits so that a large
      // offset cannot wrap, and bytes outside the area are passed over.
      int64_t byte = int64_t(offset) + k;
      if (byte >= 0 && byte < int64_t(sibcall_stored_slots->n_bits) &&
          fixed_bitset_test(sibcall_stored_slots, unsigned(byte)))
        return 1;
    }
    return 0;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (reads_stored_arg_slot_p(rtx_op(x, i))) return 1;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (reads_stored_arg_slot_p(rtx_vec_elt(x, i, j))) return 1;
    }
  }
  return 0;
}

// insn is the last insn from before the argument was stored, or null if the chain was empty, so
// only the insns of this argument are scanned. The scan comes before the marking: an argument may
// read its own slot while it is stored, but a later argument may not. When f(a, b) ends in g(b,
// a), whichever value is stored first marks its slot, and the load of the other one then hits
// those bytes.
int sibcall_arg_overlap_p(rtx insn, call_arg_record *arg) {
  int found = 0;
  for (rtx scan = insn ? insn_next(insn) : chain_first_insn(); scan && !found; scan = insn_next(scan))
    if (insn_p(scan) && reads_stored_arg_slot_p(insn_pattern(scan))) found = 1;
  // Only the constant part of the size is marked, which is enough because expand_call tries no
  // sibling call when the argument size is variable.
  for (int32_t k = 0; k < arg->size.constant; k++) {
    int64_t byte = int64_t(arg->slot_offset.constant) + k;
    if (byte >= 0 && byte < int64_t(sibcall_stored_slots->n_bits))
      fixed_bitset_set(sibcall_stored_slots, unsigned(byte));
  }
  return found;
}

// ---------------------------------------------------------------------
// Call arguments.

namespace {

// With which equal to 0 any call counts. Otherwise only calls that move the stack pointer do:
// alloca, and functions whose type says they return with the stack lowered. The callee expression
// and the arguments of other calls are still searched.
bool contains_call_walk(tree exp, int which) {
  if (!exp) return false;
  int code = exp->code;
  // The operands of codes outside the common range are not understood here, so such an expression
  // is assumed to contain a call.
  if (code >= LAST_AND_UNUSED_TREE_CODE) return true;
  switch (code) {
    case TREE_LIST:
      for (tree t = exp; t; t = t->chain)
        if (contains_call_walk(list_value(t), which)) return true;
      return false;
    case BLOCK:
      for (tree decl = as_block(exp)->vars; decl; decl = decl->chain)
        if (tree_is_decl(decl) && contains_call_walk(decl_initial(decl), which)) return true;
      for (tree sub = as_block(exp)->subblocks; sub; sub = sub->chain)
        if (contains_call_walk(sub, which)) return true;
      return false;
    case CONSTRUCTOR:
      for (tree element = constructor_elements(exp); element; element = element->chain)
        if (contains_call_walk(list_value(element), which)) return true;
      return false;
    case SAVE_EXPR:
      // A SAVE_EXPR that already has RTL will not evaluate its operand again, so a call inside it
      // no longer matters. One walked earlier can answer false, since a call found in it would
      // have ended the whole walk; remembering it keeps shared subtrees from being walked over and
      // over.
      if (save_expr_rtl(exp) || chain_contains_p(exp, visited_save_exprs)) return false;
      visited_save_exprs = tree_list_cons(nullptr, exp, visited_save_exprs);
      return contains_call_walk(tree_operand(exp, 0), which);
    case CALL_EXPR: {
      if (which == 0) return true;
      tree function = tree_operand(exp, 0);
      tree pointer_type = function->type;
      tree fntype = pointer_type ? pointer_type->type : nullptr;
      if (fntype && fntype->code == FUNCTION_TYPE && as_type(fntype)->no_force_blk_flag) return true;
      if (function->code == ADDR_EXPR && tree_operand(function, 0)->code == FUNCTION_DECL &&
          (call_flags_from_name(tree_operand(function, 0), 0) & may_be_alloca))
        return true;
      break;
    }
    default:
      break;
  }
  // Only comparisons, unary and binary operations, expressions, references and blocks have
  // operands that are evaluated. Constants, declarations and types end the walk here.
  char cls = tree_class(exp);
  if (cls != '<' && cls != '1' && cls != '2' && cls != 'e' && cls != 'r' && cls != 'b') return false;
  int count = non_rtl_operand_count(code);
  for (int i = 0; i < count; i++)
    if (tree_operand(exp, i) && contains_call_walk(tree_operand(exp, i), which)) return true;
  return false;
}

}  // namespace

int contains_call_p(tree exp, int which) {
  // The visited list is shared state of a single query. Left over from an earlier query, it would
  // make nodes look walked and hide their calls.
  visited_save_exprs = nullptr;
  bool found = contains_call_walk(exp, which);
  visited_save_exprs = nullptr;
  return found ? 1 : 0;
}

// Visits the arguments from left to right, so that registers and offsets follow source order,
// while the record index runs backwards when arguments are pushed. For pushed a, b, c, records 0,
// 1 and 2 hold c, b and a, and storing the records in rising order pushes c first. The records
// must arrive zeroed, since fields that do not apply are left alone. Copies made for arguments
// passed by reference emit insns here, before the call proper.
void lay_out_call_arguments(int count, call_arg_record *args, arg_size_pair *args_size, int named_count,
                            tree actuals, tree fndecl, void *scan_record, int reg_parm_stack_space,
                            rtx *old_stack_level, int *old_pending_adjust, int *must_preallocate,
                            uint32_t *flags) {
  auto *scan = static_cast<cumulative_args *>(scan_record);
  args_size->constant = 0;
  args_size->variable = nullptr;
  bool pushed = pushes_arguments();
  int i = pushed ? count - 1 : 0;
  int step = pushed ? -1 : 1;
  int position = 0;
  bool too_large = false;
  for (tree actual = actuals; actual; actual = actual->chain, i += step, position++) {
    call_arg_record &arg = args[i];
    arg.value_tree = list_value(actual);
    tree type = arg.value_tree->type;
    // An erroneous or incomplete type has no size to lay out. An int zero takes its place so that
    // the rest of the call can still be expanded.
    if (type == error_mark_tree || !type || !type_size(type)) {
      arg.value_tree = zero_cst;
      type = std_int_type;
    }
    // A transparent union is passed the way its first field would be.
    if (type->code == UNION_TYPE && as_type(type)->transparent_union_flag) type = type_fields(type)->type;

    tree size = type_size(type);
    if ((size->code != INTEGER_CST && has_placeholder_expr_p(size)) || type->addressable_flag) {
      // By invisible reference: the address of the value or of a copy.
      tree object = arg.value_tree;
      // A TARGET_EXPR already provides a temporary of its own, so its address can be passed
      // without another copy.
      if (object->code != TARGET_EXPR) {
        tree unit = type_size_unit(type);
        bool dynamic = !unit || unit->code != INTEGER_CST ||
                       (flag_stack_check && int_cst_compare_word(unit, 40) > 0);
        rtx copy;
        if (dynamic) {
          // The stack level is saved before the first such copy only, and expand_call restores it
          // after the call, which frees all the copies together. The pending adjustment is set
          // aside and cleared, because a pop applied below the saved level would be undone by the
          // restore.
          if (!*old_stack_level) {
            emit_stack_save(0, old_stack_level, nullptr);
            *old_pending_adjust = expr_state().deferred_stack_adjust;
            expr_state().deferred_stack_adjust = 0;
          }
          rtx address = allocate_dynamic_stack_space(expr_size_rtx(object), nullptr, int(type_align(type)));
          copy = gen_rtx_MEM(BLK, address);
          set_mem_attributes(copy, type, true);
        } else {
          copy = assign_temp_for_type_or_decl(type, 0, 1, 0);
        }
        // The callee now reads the value through an address, so its result no longer depends on
        // argument values alone and the call loses its const, pure and block properties.
        store_expr_value(object, copy, 0);
        *flags &= ~uint32_t(const_call | pure_call | libcall_block);
        object = rtx_to_tree(type, copy);
      }
      // From here on the argument is the pointer, and the layout below treats it like any other
      // pointer argument.
      type = pointer_type_to(type);
      arg.value_tree = build_unary_expr(ADDR_EXPR, type, object);
      size = type_size(type);
    }

    // The arguments pushed at this point, with this one, must stay within
    // the stack block limit: past it the argument is an error, once per
    // call, and is passed as an erroneous one.
    if (!stack_argument_fits_p(int64_t(args_size->constant) + expr_state().stack_push_total, type_mode(type),
                               type)) {
      if (!too_large) diag_error("total size of arguments is too large");
      too_large = true;
      arg.value_tree = zero_cst;
      type = std_int_type;
      size = type_size(type);
    }

    arg.mode = type_mode(type);
    arg.unsigned_p = type->unsigned_flag;
    arg.reg = function_arg(scan, arg.mode, type, position < named_count);
    arg.sibcall_reg = arg.reg;
    // An argument given a register is not split with the stack here: partial_words stays 0, so it
    // lies in registers, or also as a whole on the stack when on_stack_too is set.
    if (arg.reg) arg.partial_words = 0;
    arg.on_stack_too = size->code != INTEGER_CST || type->addressable_flag || arg.mode == TI;
    // A PARALLEL whose first element names no register is the convention for a value passed both
    // in registers and in memory.
    if (arg.reg && code_of(arg.reg) == PARALLEL && !rtx_op(rtx_vec_elt(arg.reg, 0, 0), 0)) arg.on_stack_too = 1;
    if (type->addressable_flag || (arg.on_stack_too && arg.reg)) *must_preallocate = 1;
    if (type->addressable_flag) *flags &= ~uint32_t(libcall_block);

    // An argument that lives only in registers is not located. Its size stays zero from the
    // cleared record, and it adds nothing to the block.
    if (!arg.reg || arg.partial_words || reg_parm_stack_space > 0 || arg.on_stack_too) {
      arg_size_pair pad;
      locate_stack_argument(arg.mode, type, arg.reg != nullptr, fndecl, args_size, &arg.offset, &arg.size, &pad);
      // args_size was passed by pointer, so it is read after the call to include any alignment
      // applied there. offset is where the value itself goes, slot_offset where its slot begins.
      arg.slot_offset = *args_size;
      arg.alignment_pad = pad;
    }
    if (reg_parm_stack_space == 0 && !arg.on_stack_too) arg.size.constant -= 4 * arg.partial_words;

    args_size->constant += arg.size.constant;
    if (arg.size.variable) {
      // A size that folded to a constant joins the constant part. args_size->variable becomes
      // non-null only for a truly variable size, which later rules out a sibling call and forces a
      // preallocated block.
      if (arg.size.variable->code == INTEGER_CST && fits_host_word_p(arg.size.variable, 0)) {
        args_size->constant += int32_t(tree_low_cst(arg.size.variable, 0));
      } else {
        tree variable = convert_to_type(ssize_type, arg.size.variable);
        args_size->variable = args_size->variable ? size_binop(PLUS_EXPR, args_size->variable, variable) : variable;
      }
    }
    function_arg_advance(scan, arg.mode, type, position < named_count);
  }
}

// Decides whether space for all arguments is reserved before any is stored. A split argument
// followed by one wholly on the stack needs it, because expand_call stores the split ones in a
// later loop, out of push order.
int decide_preallocation(int must_preallocate, int count, call_arg_record *args, arg_size_pair *args_size) {
  if (must_preallocate) return 1;
  bool partial_seen = false;
  int copy_to_evaluate = 0;
  for (int i = 0; i < count && !must_preallocate; i++) {
    if (args[i].partial_words > 0 && !args[i].on_stack_too)
      partial_seen = true;
    else if (partial_seen && !args[i].reg)
      must_preallocate = 1;
    tree value = args[i].value_tree;
    if (type_mode(value->type) == BLK &&
        (value->code == CALL_EXPR || value->code == TARGET_EXPR || value->code == COND_EXPR ||
         value->type->addressable_flag))
      copy_to_evaluate += int(type_size_in_bytes(value->type));
  }
  // Such BLKmode values would first be built in a temporary and then copied to the stack, so when
  // they make up at least half of the block it pays to build them in place. Of 40 argument bytes,
  // a 24-byte structure returned by a call gives 48 >= 40 and preallocates; one of 16 bytes gives
  // 32 and does not.
  if (copy_to_evaluate * 2 >= args_size->constant && args_size->constant > 0) must_preallocate = 1;
  return must_preallocate;
}

// Pads the block so that the stack is aligned at the call, and returns the constant size from
// before padding. Callers need both: the difference is the padding to insert, and the unpadded
// size decides what the callee pops. A boundary of 0, as for a sibling call, means no padding.
int compute_argument_block_size(int reg_parm_stack_space, arg_size_pair *args_size, int preferred_boundary) {
  int unadjusted = args_size->constant;
  // With a shared outgoing area the stack pointer does not move for the call, so rounding the
  // block to whole words is enough.
  if (accumulating() && preferred_boundary > 32) preferred_boundary = 32;
  expr_expansion_state &state = expr_state();
  if (args_size->variable) {
    args_size->variable = size_binop(PLUS_EXPR, args_size->variable, size_constant_of_kind(args_size->constant, SSIZETYPE));
    args_size->constant = 0;
    int unit = preferred_boundary / 8;
    if (unit > 1) {
      // The rounding of a variable size takes no account of the bytes already pushed. It is
      // correct only when those are themselves a multiple of the unit.
      if (state.stack_push_total % unit != 0) report_internal_abort("calls.c", 1327, "compute_argument_block_size");
      args_size->variable = round_size_up(args_size->variable, unsigned(unit));
    }
    if (reg_parm_stack_space > 0) {
      tree space = size_constant_of_kind(reg_parm_stack_space, SSIZETYPE);
      args_size->variable = size_binop(MINUS_EXPR, size_binop(MAX_EXPR, args_size->variable, space), space);
    }
  } else {
    int unit = preferred_boundary / 8;
    if (unit < 1) unit = 1;
    int32_t total = args_size->constant + state.stack_push_total;
    // Bytes already on the stack count towards alignment. With 4 bytes pushed, 8 bytes of
    // arguments and a unit of 16, the total of 12 rounds to 16 and the block becomes 12, so 4
    // bytes are padding.
    int32_t rounded = (total + unit - 1) / unit * unit;
    args_size->constant = rounded - state.stack_push_total;
    if (args_size->constant < reg_parm_stack_space) args_size->constant = reg_parm_stack_space;
    args_size->constant -= reg_parm_stack_space;
  }
  return unadjusted;
}

// Evaluates early the arguments that must not be expanded while the block is being filled: under
// accumulation those with any call, since it would write to the same area, otherwise only those
// that move the stack pointer. For a libcall block every argument is computed here, which keeps
// its evaluation outside the sequence expand_call opens next and gives the equivalence note its
// operands.
void precompute_arguments(uint32_t flags, int count, call_arg_record *args) {
  for (int i = 0; i < count; i++) {
    call_arg_record &arg = args[i];
    if (!(flags & libcall_block) && !contains_call_p(arg.value_tree, accumulating() ? 0 : 1)) continue;
    tree type = arg.value_tree->type;
    // lay_out_call_arguments has replaced values of such types by pointers, so meeting one here is
    // a consistency failure.
    if (type->addressable_flag) report_internal_abort("calls.c", 1390, "precompute_arguments");
    arg.value = expand_expr(arg.value_tree, nullptr, VOID, MODIFIER_NORMAL);
    flush_increment_queue();
    arg.value = queue_protected_rtx(arg.value, 0);
    // Kept from before the conversion to the passing mode; the equivalence note of a libcall block
    // lists this value.
    arg.initial_value = arg.value;
    if (type_mode(type) != arg.mode)
      arg.value = convert_rtx_between_modes(arg.mode, type_mode(type), arg.value, arg.unsigned_p);
  }
}

// Without a block the arguments are pushed and have no address yet. Otherwise the block address is
// split into base and constant so that each slot folds to a single sum: a block at base + 8 and an
// offset of 4 give base + 12.
void assign_argument_slots(call_arg_record *args, rtx argblock, int count) {
  if (!argblock) return;
  rtx base = argblock;
  int32_t base_constant = 0;
  if (code_of(argblock) == PLUS) {
    base = rtx_op(argblock, 0);
    base_constant = int_value(rtx_op(argblock, 1));
  }
  for (int i = 0; i < count; i++) {
    call_arg_record &arg = args[i];
    if (!arg.on_stack_too && arg.reg) continue;
    auto slot_at = [&](const arg_size_pair &where) {
      rtx offset = size_pair_as_rtx(where);
      rtx address = code_of(offset) == CONST_INT ? rtx_add_constant(base, int_value(offset))
                                                 : gen_rtx_fmt_ee(PLUS, SI, base, offset);
      address = rtx_add_constant(address, base_constant);
      rtx mem = gen_rtx_MEM(arg.mode, address);
      set_mem_attributes(mem, arg.value_tree->type, true);
      // A sibling call stores these slots over the caller's incoming arguments, which are read
      // with their own types. Alias set 0 conflicts with every other set, so such reads and stores
      // are not reordered.
      set_mem_alias_set(mem, 0);
      return mem;
    };
    arg.stack_mem = slot_at(arg.offset);
    arg.slot_mem = slot_at(arg.slot_offset);
  }
}

// Brings the value of each register argument into a pseudo or another simple form before any
// argument register is set. Evaluating a later argument could otherwise destroy a register that is
// already loaded.
void precompute_register_args(int count, call_arg_record *args, int *reg_parm_seen) {
  *reg_parm_seen = 0;
  for (int i = 0; i < count; i++) {
    call_arg_record &arg = args[i];
    if (!arg.reg || arg.on_stack_too) continue;
    *reg_parm_seen = 1;
    if (!arg.value) {
      enter_temp_slot_level();
      arg.value = expand_expr(arg.value_tree, nullptr, VOID, MODIFIER_NORMAL);
      keep_temp_slot_for_value(arg.value);
      leave_temp_slot_level();
      flush_increment_queue();
    }
    machine_mode type_mode_of_arg = type_mode(arg.value_tree->type);
    if (type_mode_of_arg != arg.mode)
      arg.value = convert_rtx_between_modes(arg.mode, type_mode_of_arg, arg.value, arg.unsigned_p);
    rtx value = arg.value;
    bool simple = code_of(value) == REG || (code_of(value) == SUBREG && code_of(subreg_inner(value)) == REG) ||
                  mode_of(value) == BLK;
    // A value too costly to be a plain move is computed into a pseudo now. BLKmode values stay in
    // memory and are loaded word by word later.
    if (!simple && rtx_cost_estimate(value, SET) > 4) arg.value = copy_to_mode_reg(arg.mode, value);
  }
}

// Stores one argument in its slot or pushes it, and for an argument without a register part leaves
// value referring to the slot. The result is 1 when a sibling call has to be given up, because the
// argument is erroneous or would be copied over itself. Temporaries made on the way belong to a
// level of their own, which ends with the argument.
int store_one_arg(call_arg_record *arg, rtx argblock, uint32_t flags, int variable_size, int reg_parm_stack_space) {
  tree value_tree = arg->value_tree;
  if (value_tree == error_mark_tree) return 1;
  enter_temp_slot_level();

  // The slots of the argument in a preallocated area: what they hold is
  // saved first, and they count as used once the argument is stored (not
  // before: a block copy into them may call memcpy, whose own arguments
  // land in them and must not be saved and restored over the copy).
  bool mark_slots = accumulating() && !(flags & sibcall) && argblock && !variable_size && arg->stack_mem;
  int low = 0, high = 0;
  if (mark_slots) {
    rtx address = mem_address(arg->stack_mem);
    // low and high are byte offsets into the outgoing area. A slot at base + 8 with 4 bytes covers
    // 8 to 11, and a bare base address means offset 0.
    low = code_of(address) == PLUS ? int_value(rtx_op(address, 1)) : 0;
    high = low + arg->size.constant;
    bool in_use = false;
    for (int i = low; i < high && i < outgoing_slot_map_size; i++)
      if (i > reg_parm_stack_space && outgoing_slot_map[i]) in_use = true;
    if (in_use) {
      // Slot contents whose size matches an integer mode are saved in a pseudo. Other sizes need a
      // stack temporary and a block move, and that temporary must outlive this argument's level
      // because expand_call copies it back after the call.
      machine_mode save_mode = mode_of_bit_size(unsigned(arg->size.constant) * 8, MODE_INT, 1);
      if (save_mode == VOID) save_mode = BLK;
      rtx slot = gen_rtx_MEM(save_mode, address);
      if (save_mode == BLK) {
        tree type = value_tree->type;
        arg->save_area = assign_temp_for_type_or_decl(
            qualified_type_variant(type, type_qualifiers(type) | TYPE_QUAL_CONST), 0, 1, 1);
        keep_temp_slot_for_value(arg->save_area);
        emit_block_move(arg->save_area, slot, expr_size_rtx(value_tree));
      } else {
        arg->save_area = gen_reg_rtx(save_mode);
        emit_move_insn(arg->save_area, slot);
      }
    }
  }

  rtx reg = nullptr;
  int partial = 0;
  if (!arg->on_stack_too) {
    reg = (flags & sibcall) ? arg->sibcall_reg : arg->reg;
    partial = arg->partial_words;
    // An argument wholly in registers is never stored, so a register without partial words here
    // means the caller chose the wrong argument.
    if (reg && partial == 0) report_internal_abort("calls.c", 4370, "store_one_arg");
    if (arg->aligned_reg_count) reg = nullptr;
  }

  if (!arg->value) {
    if (arg->on_stack_too) stack_arg_construction_depth++;
    // Offering the slot as a target lets the expression be built in place; value then equals
    // stack_mem and nothing is left to push. It is not offered when the value still needs a mode
    // conversion or is split with registers.
    rtx suggestion = partial == 0 && type_mode(value_tree->type) == arg->mode ? arg->stack_mem : nullptr;
    arg->value = expand_expr(value_tree, suggestion, VOID, MODIFIER_NORMAL);
    if (type_mode(value_tree->type) != arg->mode)
      arg->value = convert_rtx_between_modes(arg->mode, type_mode(value_tree->type), arg->value, arg->unsigned_p);
    if (arg->on_stack_too) stack_arg_construction_depth--;
  }

  // alloca moves the stack pointer itself, so no earlier pop may still be outstanding when its
  // arguments go out.
  if (flags & may_be_alloca) flush_pending_stack_adjust();

  int sibcall_failure = 0;
  if (arg->value != arg->stack_mem) {
    if (arg->mode != BLK) {
      // The size is first made even and then rounded up to whole words, and the difference is
      // passed on as padding. A QImode value gives size 2, used 4 and so 2 bytes of padding; an
      // SImode value gives none.
      int size = int((mode_size(arg->mode) + 1) & ~1u);
      int used = (size + 3) & ~3;
      emit_push_insn(arg->value, arg->mode, value_tree->type, nullptr, 0, partial, reg, used - size, argblock,
                     size_pair_as_rtx(arg->offset), reg_parm_stack_space, size_pair_as_rtx(arg->alignment_pad));
      if (partial == 0) arg->value = arg->stack_mem;
    } else {
      int excess;
      rtx size_rtx;
      if (arg->size.variable) {
        excess = 0;
        size_rtx = size_pair_as_rtx(arg->size);
      } else {
        // The bytes of the slot beyond the value: a 6-byte structure in an 8-byte slot has an
        // excess of 2.
        excess = arg->size.constant - int(type_size_in_bytes(value_tree->type)) + 4 * partial;
        size_rtx = expr_size_rtx(value_tree);
      }
      // A sibling call copying an incoming argument over another place of
      // the same area must not overlap it.
      if ((flags & sibcall) && code_of(arg->value) == MEM) {
        rtx base = current_function->arg_base_pointer;
        rtx address = mem_address(arg->value);
        bool at_base = address == base;
        if (at_base || (code_of(address) == PLUS && rtx_op(address, 0) == base &&
                        code_of(rtx_op(address, 1)) == CONST_INT)) {
          if (arg->offset.variable || code_of(size_rtx) != CONST_INT)
            report_internal_abort("calls.c", 4432, "store_one_arg");
          int32_t i = at_base ? 0 : int_value(rtx_op(address, 1));
          int32_t size = int_value(size_rtx);
          if (size < arg->size.constant) size = arg->size.constant;
          int32_t offset = arg->offset.constant;
          // Fails when source and destination overlap without being equal. Moving 8 bytes from
          // offset 0 to offset 4 fails, since 4 lies between 0 and 8; equal offsets pass, as the
          // value is already in place.
          if ((offset > i && offset < i + size) || (offset < i && i < offset + size)) sibcall_failure = 1;
        }
      }
      if (arg->reg && arg->on_stack_too && arg->offset.constant < reg_parm_stack_space) {
        if (arg->offset.variable)
          diag_error("variable offset is passed partially in stack and in reg");
        else if (arg->size.variable)
          diag_error("variable size is passed partially in stack and in reg");
      }
      emit_push_insn(arg->value, BLK, value_tree->type, size_rtx, int(type_align(value_tree->type)), partial, reg,
                     excess, argblock, size_pair_as_rtx(arg->offset), reg_parm_stack_space,
                     size_pair_as_rtx(arg->alignment_pad));
      if (partial == 0) arg->value = arg->slot_mem;
    }
  }
  if (mark_slots)
    for (int i = low; i < high && i < outgoing_slot_map_size; i++) outgoing_slot_map[i] = 1;

  // Argument bytes of an unfinished call are now on the stack, so a nested call must pop its own
  // arguments at once and not defer that past them. emit_call_1 puts the counter back.
  expr_state().defer_pop_inhibit++;
  flush_increment_queue();
  keep_temp_slot_for_value(nullptr);
  release_level_temp_slots();
  leave_temp_slot_level();
  return sibcall_failure;
}

// Moves the prepared values into their argument registers just before the call. Each register is
// also entered in the usage list, which ties it to the call insn; without that the moves would
// look dead.
void load_register_args(call_arg_record *args, int count, rtx *usage, uint32_t flags) {
  for (int i = 0; i < count; i++) {
    call_arg_record &arg = args[i];
    rtx reg = (flags & sibcall) ? arg.sibcall_reg : arg.reg;
    if (!reg) continue;
    tree type = arg.value_tree->type;
    // A count of -1 means one plain move. A BLKmode value is counted in words, so a 10-byte
    // structure takes (10 + 3) / 4 = 3 registers.
    int words = arg.partial_words ? arg.partial_words
                                  : (type_mode(type) == BLK ? int((type_size_in_bytes(type) + 3) / 4) : -1);
    if (code_of(reg) == PARALLEL) {
      emit_group_load(reg, arg.value, int(type_size_in_bytes(type)));
    } else if (words == -1) {
      emit_move_insn(reg, arg.value);
    } else if (arg.aligned_reg_count) {
      for (int j = 0; j < arg.aligned_reg_count; j++)
        emit_move_insn(gen_rtx_REG(word_mode, reg_number(reg) + j), arg.aligned_regs[j]);
    } else if (arg.partial_words == 0 || arg.on_stack_too) {
      load_block_into_regs(reg_number(reg), validate_mem_address(arg.value), words, arg.mode);
    }
    if (code_of(reg) == PARALLEL)
      use_register_group(usage, reg);
    else if (words == -1)
      use_reg(usage, reg);
    else
      use_regs(usage, reg_number(reg), words > 0 ? words : 1);
  }
}

// Chooses how much of the pending pop to perform before a call so that the old bytes left on the
// stack serve as its padding. With a unit of 16, 20 bytes on the stack, all pending, and 8 bytes
// of arguments, 28 % 16 - 20 % 16 = 8, so 12 are popped. The 8 left plus the 8 pushed are aligned,
// and args_size becomes 16, the amount to remove after the call.
int merge_pending_adjust_with_call(int unadjusted_size, arg_size_pair *args_size, int preferred_unit) {
  expr_expansion_state &state = expr_state();
  int pending = state.deferred_stack_adjust;
  int total = state.stack_push_total;
  int adjustment = pending;
  if (preferred_unit > 1) {
    int a = (total + unadjusted_size) % preferred_unit - pending % preferred_unit;
    if (a > 0)
      adjustment -= preferred_unit - a;
    else
      adjustment += a;
  }
  args_size->constant = pending - adjustment + unadjusted_size;
  return adjustment;
}

// ---------------------------------------------------------------------
// Library calls.

namespace {

// One argument of a library call. An entry with reg set takes no stack space. Otherwise offset and
// size, always constant here, give its slot. save_area is non-null only when that slot held an
// argument of an enclosing call.
struct libcall_arg_entry {
  rtx value;
  machine_mode mode;
  rtx reg;
  int partial_words;
  arg_size_pair offset;
  arg_size_pair size;
  rtx save_area;
};

// Library routines count as nothrow unless the kind says otherwise. libcall_throw drops that flag,
// so the call does not return but may still unwind, and the always-return and returns-twice kinds
// do not claim it either.
uint32_t libcall_kind_flags(int kind) {
  switch (kind) {
    case libcall_const: return const_call | nothrow;
    case libcall_pure: return pure_call | nothrow;
    case libcall_const_block: return const_call | nothrow | libcall_block;
    case libcall_pure_block: return pure_call | nothrow | libcall_block;
    case libcall_noreturn: return noreturn | nothrow;
    case libcall_throw: return noreturn;
    case libcall_always_return: return always_return;
    case libcall_returns_twice: return returns_twice;
    default: return nothrow;
  }
}

// Values are made simple before anything is stored, so that no computation falls between the
// pushes and the same operand can be listed in the equivalence note.
rtx libcall_operand(rtx value) {
  if (code_of(value) == REG || code_of(value) == MEM || constant_p(value)) return value;
  return reduce_to_simple_operand(value, nullptr);
}

// The boundary is only ever raised, so the order of the calls in a function does not matter.
void raise_wanted_boundary() {
  if (current_function->wanted_stack_boundary < preferred_stack_boundary)
    current_function->wanted_stack_boundary = preferred_stack_boundary;
}

}  // namespace

// Calls a library routine on RTL operands; values and modes are parallel arrays with nargs
// entries. It follows the order of expand_call but deals with constant sizes only. With retval set
// the result goes to value or, when value is null, comes back wherever it was left. Otherwise
// value is returned untouched.
rtx emit_library_call_value_1(int retval, rtx fun, rtx value, int kind, machine_mode outmode, int nargs,
                              const rtx *values, const machine_mode *modes) {
  expr_expansion_state &state = expr_state();
  unsigned char *saved_map = outgoing_slot_map;
  int saved_map_size = outgoing_slot_map_size;
  int saved_inhibit = state.defer_pop_inhibit;
  uint32_t flags = libcall_kind_flags(kind);
  raise_wanted_boundary();

  rtx mem_value = nullptr;
  int struct_value_size = 0;
  tree value_type = nullptr;
  if (outmode != VOID) {
    value_type = c_type_for_mode(outmode, 0);
    if (value_type && returned_in_memory_p(value_type)) {
      struct_value_size = int(mode_size(outmode));
      // A result returned in memory uses the caller's MEM when there is one and a temporary
      // otherwise. Its address becomes a hidden first argument, and since the routine writes
      // through it the call is no longer const or pure.
      mem_value = value && code_of(value) == MEM ? value : assign_temp_for_type_or_decl(value_type, 0, 1, 1);
      flags &= ~uint32_t(const_call | pure_call | libcall_block);
    }
  }

  int count = nargs + (mem_value ? 1 : 0);
  auto *entries = static_cast<libcall_arg_entry *>(xcalloc(size_t(count) + 1, sizeof(libcall_arg_entry)));
  cumulative_args scan;
  init_cumulative_args(&scan, nullptr, fun);
  arg_size_pair block_size = {0, nullptr};
  arg_size_pair pad = {0, nullptr};

  // For a libcall block everything up to the call goes into a sequence of its own, which is closed
  // again after the call. An exit in between would have to close it as well.
  if (flags & libcall_block) push_insn_sequence();
  enter_temp_slot_level();

  int n = 0;
  auto lay_out = [&](rtx v, machine_mode m) {
    libcall_arg_entry &e = entries[n++];
    e.value = v;
    e.mode = m;
    e.reg = function_arg(&scan, m, nullptr, 1);
    e.partial_words = 0;
    locate_stack_argument(m, nullptr, e.reg != nullptr, nullptr, &block_size, &e.offset, &e.size, &pad);
    if (e.size.variable) report_internal_abort("calls.c", 3620, "emit_library_call_value_1");
    // Register arguments take no room, so only stack arguments advance the block.
    if (!e.reg) block_size.constant += e.size.constant;
    function_arg_advance(&scan, m, nullptr, 1);
  };
  if (mem_value) lay_out(libcall_operand(mem_address(mem_value)), SI);
  for (int i = 0; i < nargs; i++) {
    rtx v = values[i];
    machine_mode m = modes[i];
    // BLKmode cannot be passed this way, and a value's own mode has to match the stated one.
    // Constants have VOIDmode, which is why the mode travels separately from the value.
    if (m == BLK || (mode_of(v) != VOID && mode_of(v) != m))
      report_internal_abort("calls.c", 3601, "emit_library_call_value_1");
    lay_out(libcall_operand(v), m);
  }

  declare_external_libcall(fun);

  int unit = preferred_stack_boundary / 8;
  int32_t original = block_size.constant;
  int32_t total = original + state.stack_push_total;
  int32_t size = (total + unit - 1) / unit * unit - state.stack_push_total;
  if (size < 0) size = 0;
  if (current_function->outgoing_args_bytes < size) current_function->outgoing_args_bytes = size;

  rtx argblock = nullptr;
  unsigned char *own_map = nullptr;
  if (accumulating()) {
    own_map = wider_slot_map(size);
    // Once the virtual registers have been replaced no new use of one may be emitted, so the stack
    // pointer itself serves as the base.
    argblock = virtual_regs_replaced ? stack_pointer_reg : virtual_outgoing_args_reg;
  } else if (target_flag_p(MASK_NO_PUSH_ARGS)) {
    argblock = allocate_push_block(gen_int_for_mode(size, SI), 0, 0);
  } else if (size - original > 0) {
    // When pushing, the padding goes in first, so that the stack pointer is aligned after the last
    // push.
    extend_stack_pointer(gen_int_for_mode(size - original, SI));
  }

  // Stack arguments in push order: the last first when pushing.
  bool pushed = pushes_arguments();
  for (int k = 0; k < n; k++) {
    libcall_arg_entry &e = entries[pushed ? n - 1 - k : k];
    if (e.reg) continue;
    if (accumulating()) {
      int low = e.offset.constant, high = low + e.size.constant;
      bool in_use = false;
      for (int i = low; i < high && i < outgoing_slot_map_size; i++)
        if (i > 0 && outgoing_slot_map[i]) in_use = true;
      if (in_use) {
        machine_mode save_mode = mode_of_bit_size(unsigned(e.size.constant) * 8, MODE_INT, 1);
        rtx address = rtx_add_constant(argblock, e.offset.constant);
        if (save_mode == VOID || save_mode == BLK) {
          // A size no integer mode has (an 80-bit value): a stack temporary.
          e.save_area = assign_stack_temp_slot(BLK, e.size.constant, 0);
          emit_block_move(e.save_area, validate_mem_address(gen_rtx_MEM(BLK, address)),
                          gen_int_for_mode(e.size.constant, SI));
        } else {
          e.save_area = gen_reg_rtx(save_mode);
          emit_move_insn(e.save_area, validate_mem_address(gen_rtx_MEM(save_mode, address)));
        }
      }
    }
    emit_push_insn(e.value, e.mode, nullptr, nullptr, 0, e.partial_words, e.reg, 0, argblock,
                   gen_int_for_mode(e.offset.constant, SI), 0, size_pair_as_rtx(pad));
    if (accumulating())
      for (int i = e.offset.constant; i < e.offset.constant + e.size.constant && i < outgoing_slot_map_size; i++)
        outgoing_slot_map[i] = 1;
    state.defer_pop_inhibit++;
  }

  rtx usage = nullptr;
  rtx funexp = prepare_callee_address(fun, nullptr, &usage, 0, 0);
  // Registers are loaded only when all stack arguments are in place, since a push or block move
  // may use hard registers for itself.
  for (int k = 0; k < n; k++) {
    libcall_arg_entry &e = entries[pushed ? n - 1 - k : k];
    if (!e.reg) continue;
    if (code_of(e.reg) == PARALLEL)
      emit_group_load(e.reg, e.value, int(mode_size(mode_of(e.value) == VOID ? e.mode : mode_of(e.value))));
    else
      emit_move_insn(e.reg, e.value);
    state.defer_pop_inhibit++;
  }
  for (int k = 0; k < n; k++) {
    libcall_arg_entry &e = entries[k];
    if (!e.reg) continue;
    if (code_of(e.reg) == PARALLEL)
      use_register_group(&usage, e.reg);
    else
      use_reg(&usage, e.reg);
  }
  state.defer_pop_inhibit++;

  rtx valreg = !mem_value && outmode != VOID ? hard_libcall_value_reg(outmode) : nullptr;
  if (state.stack_push_total % unit != 0) report_internal_abort("calls.c", 3808, "emit_library_call_value_1");
  rtx before = chain_last_insn();
  tree funtype = function_type_returning(value_type ? value_type : std_void_type, nullptr);
  // A library routine has no declaration here. Its name takes that place, together with a function
  // type that carries only the return type.
  tree name = identifier_from_string(symbol_name(fun));
  // Passing saved_inhibit + 1 keeps the pop inhibited inside emit_call_1, so the stack is adjusted
  // right after the call and not later. The decrement below then restores the caller's count.
  emit_call_1(funexp, name, funtype, original, size, struct_value_size, function_arg(&scan, VOID, std_void_type, 1),
              valreg, saved_inhibit + 1, usage, flags);
  if (flags & (noreturn | longjmp_like)) {
    // The barrier belongs directly after the call insn, even when stack adjustments were emitted
    // behind it.
    rtx call = last_call_insn(before, "emit_library_call_value_1", 3835);
    emit_barrier_after(call);
  }
  state.defer_pop_inhibit--;

  if (flags & libcall_block) {
    // Without a single result register there is no value to describe by an equivalence, so the
    // insns are emitted as an ordinary sequence.
    if (!valreg || code_of(valreg) == PARALLEL) {
      rtx insns = chain_first_insn();
      pop_insn_sequence();
      emit_insns(insns);
    } else {
      // The block delivers its result in a new pseudo. The note gives the routine and its operands
      // as an equivalent, so a later pass can recognize an equal call.
      rtx result = gen_reg_rtx(mode_of(valreg));
      // The equivalence lists the routine, then the arguments from the
      // last to the first.
      rtx chain = nullptr;
      for (int k = 0; k < n; k++) chain = gen_rtx_fmt_ee(EXPR_LIST, VOID, entries[k].value, chain);
      rtx note = gen_rtx_fmt_ee(EXPR_LIST, VOID, funexp, chain);
      rtx insns = chain_first_insn();
      pop_insn_sequence();
      if (flags & pure_call) note = gen_rtx_fmt_ee(EXPR_LIST, VOID, scratch_memory_use(), note);
      emit_libcall_sequence(insns, result, valreg, note);
      valreg = result;
    }
  }
  leave_temp_slot_level();

  rtx result = value;
  if (outmode != VOID && retval) {
    if (mem_value) {
      if (!value) {
        result = mem_value;
      } else if (value != mem_value) {
        emit_move_insn(value, mem_value);
      }
    } else if (value) {
      if (value != valreg) emit_move_insn(value, valreg);
    } else {
      // Outside a libcall block this is still the hard return register, so the caller has to copy
      // it before another call is made.
      result = valreg;
    }
  }

  // Slots that held arguments of an enclosing call get their contents back, and that call's map
  // becomes current again.
  if (accumulating()) {
    for (int k = 0; k < n; k++) {
      rtx area = entries[k].save_area;
      if (!area) continue;
      rtx slot = validate_mem_address(gen_rtx_MEM(mode_of(area), rtx_add_constant(argblock, entries[k].offset.constant)));
      if (mode_of(area) == BLK)
        emit_block_move(slot, area, gen_int_for_mode(entries[k].size.constant, SI));
      else
        emit_move_insn(slot, area);
    }
    std::free(own_map);
    outgoing_slot_map = saved_map;
    outgoing_slot_map_size = saved_map_size;
  }
  std::free(entries);
  return result;
}

namespace {

// The variable part is a run of nargs pairs, each an rtx and its mode. The mode is read as int
// because an enum with an 8-bit base type is promoted when passed through an ellipsis. The extra
// array element keeps the request nonzero for a routine without arguments.
rtx library_call_from_list(int retval, rtx fun, rtx value, int kind, machine_mode outmode, int nargs, va_list args) {
  rtx *values = static_cast<rtx *>(xcalloc(size_t(nargs) + 1, sizeof(rtx)));
  auto *modes = static_cast<machine_mode *>(xcalloc(size_t(nargs) + 1, sizeof(machine_mode)));
  for (int i = 0; i < nargs; i++) {
    values[i] = va_arg(args, rtx);
    modes[i] = machine_mode(va_arg(args, int));
  }
  rtx result = emit_library_call_value_1(retval, fun, value, kind, outmode, nargs, values, modes);
  std::free(values);
  std::free(modes);
  return result;
}

}  // namespace

void emit_libcall_no_value(rtx fun, int kind, machine_mode outmode, int nargs, ...) {
  va_list args;
  va_start(args, nargs);
  library_call_from_list(0, fun, nullptr, kind, outmode, nargs, args);
  va_end(args);
}

// value may be null; the returned rtx then tells where the result is.
rtx emit_libcall_with_value(rtx fun, rtx value, int kind, machine_mode outmode, int nargs, ...) {
  va_list args;
  va_start(args, nargs);
  rtx result = library_call_from_list(1, fun, value, kind, outmode, nargs, args);
  va_end(args);
  return result;
}

// ---------------------------------------------------------------------
// Function calls.

namespace {

// Calls being expanded, counting calls inside the arguments of others.
int call_expansion_depth;

// Whether the callee of a call the caller could end with may take over
// the caller's frame: it is known, returns normally, needs no more
// incoming argument bytes than the caller has and pops as many.
bool sibling_call_allowed_p(tree fndecl, tree funtype, tree type, uint32_t flags, bool struct_address,
                            int args_bytes) {
  function_context *f = current_function;
  if (struct_address || !fndecl) return false;
  if (flags & (returns_twice | longjmp_like | noreturn)) return false;
  // A floating value left on the register stack by the callee would stay
  // there for a caller that returns none.
  if (target_flag_p(MASK_FLOAT_RETURNS) && float_mode_p(type_mode(type)) &&
      !float_mode_p(type_mode(current_function_tree->type->type)))
    return false;
  // The incoming area belongs to the caller's own caller. A function that received 8 bytes can
  // give way to a callee taking 8 or fewer, but a larger block would write past the area.
  if (args_bytes > f->incoming_args_bytes) return false;
  // The callee returns directly to the outer caller, which expects exactly as many bytes to be
  // popped as this function would have popped.
  if (ix86_bytes_popped_on_return(fndecl, funtype, args_bytes) != f->popped_arg_bytes) return false;
  return true;
}

// Every argument made safe to expand once in each alternative: an
// argument that must be evaluated once is evaluated now into a variable
// that takes its place.  With `actuals`, the arguments in source order.
void make_arguments_reevaluable(call_arg_record *args, int count, tree *actuals) {
  for (int i = 0; i < count; i++) {
    tree value = args[i].value_tree;
    switch (reevaluation_hazard(value)) {
      case 0:
        break;
      case 1:
        // The wrapper lets each alternative evaluate the SAVE_EXPRs inside afresh. Otherwise the
        // second alternative would use a register that is set only in the sequence of the first.
        value = wrap_in_unsave_expr(value);
        break;
      case 2: {
        tree var = build_decl_node(VAR_DECL, nullptr, value->type);
        // The evaluation is emitted in the current chain, ahead of every alternative, so whichever
        // one is kept finds the value ready.
        decl_rtl(var) = queue_protected_rtx(expand_expr(value, nullptr, VOID, MODIFIER_NORMAL), 0);
        value = var;
        break;
      }
      default:
        report_internal_abort("calls.c", 2422, "expand_call");
    }
    args[i].value_tree = value;
  }
  if (!actuals) return;
  // Pushed arguments are recorded from the last to the first.
  tree list = nullptr;
  // The list grows at its front, so the last argument has to be added first. With pushed records
  // c, b, a the loop goes upwards and the result reads a, b, c.
  for (int k = 0; k < count; k++) {
    int i = pushes_arguments() ? k : count - 1 - k;
    list = tree_list_cons(nullptr, args[i].value_tree, list);
  }
  *actuals = list;
}

void warn_uninlinable_call(tree fndecl) {
  if (as_decl(fndecl)->inline_flag && warn_inline && !flag_no_inline && opt_level > 0) {
    diag_warning_for_decl(fndecl, "can't inline call to `%s'");
    diag_warning("called from here");
  }
}

// Integrates the call when the saved body allows; answers
// inline_failed_rtx when the call must be made out of line.
rtx try_inline_call(tree fndecl, tree actuals, rtx target, int ignore, tree type, rtx structure_value_address) {
  // The last insn before integration is remembered so that lower_stack_around_integration can find
  // where the inlined body begins.
  rtx before = chain_last_insn();
  rtx value = expand_inline_function(fndecl, actuals, target, ignore, type, structure_value_address);
  if (value == inline_failed_rtx()) {
    if (as_decl(fndecl)->inline_flag && warn_inline && !flag_no_inline && opt_level > 0 &&
        !fndecl->addressable_flag) {
      diag_warning_for_decl(fndecl, "inlining failed in call to `%s'");
      diag_warning("called from here");
    }
    mark_addressable_expr(fndecl);
    return value;
  }
  lower_stack_around_integration(before, decl_saved_insns(fndecl));
  // An equal but separate rtx is exchanged for the caller's own target, so that a comparison by
  // identity shows the value to be in place.
  if (target && value != target && rtx_equal_p(value, target)) return target;
  return value;
}

}  // namespace

// An inlined body expanded while a stack argument is being built would write its outgoing
// arguments over the unfinished block. If the body makes calls or its function needs outgoing
// space, the stack is lowered by that much before its first insn and restored after its last. A
// null `before` means the body starts the chain. Without a shared outgoing area, or outside
// argument construction, nothing is done.
void lower_stack_around_integration(rtx before, function_context *saved) {
  if (!accumulating() || !stack_arg_construction_depth) return;
  rtx first = before ? insn_next(before) : chain_first_insn();
  bool calls = saved->outgoing_args_bytes > 0;
  for (rtx insn = first; insn && !calls; insn = insn_next(insn)) calls = code_of(insn) == CALL_INSN;
  if (!calls) return;
  rtx old_level = nullptr;
  // The insns of the body are already in the chain, so the save and the allocation are built in a
  // separate sequence and then inserted ahead of them.
  push_insn_sequence();
  emit_stack_save(SAVE_BLOCK, &old_level, nullptr);
  allocate_dynamic_stack_space(gen_int_for_mode(saved->outgoing_args_bytes, SI), nullptr, 8);
  rtx sequence = chain_first_insn();
  pop_insn_sequence();
  emit_insns_before(sequence, first);
  restore_stack_level(SAVE_BLOCK, old_level, nullptr);
}

// Collects the call's properties, settles where a memory result goes, offers the call to the
// integrator, lays out the arguments and then expands one or two alternatives. target is only a
// suggestion: the result may be elsewhere, so callers must use the returned rtx. A void or ignored
// call gives const_int_0, except that an integrated call returns what the integrator answers.
rtx expand_call(tree exp, rtx target, int ignore) {
  expr_expansion_state &state = expr_state();
  unsigned char *saved_map = outgoing_slot_map;
  int saved_map_size = outgoing_slot_map_size;
  int saved_inhibit = state.defer_pop_inhibit;
  int must_preallocate = pushes_arguments() ? 0 : 1;
  uint32_t flags = exp->nothrow_flag ? uint32_t(nothrow) : 0;
  tree type = exp->type;

  tree pointer_type = tree_operand(exp, 0)->type;
  tree fndecl = get_callee_fndecl(exp);
  bool integration_candidate = false;
  if (fndecl) {
    if (!flag_no_inline && fndecl != current_function_tree && as_decl(fndecl)->inline_flag &&
        decl_saved_insns(fndecl) && decl_saved_insns(fndecl)->inlinable) {
      // A candidate is not marked addressable yet, since that is needed only if the function has
      // to be called out of line; try_inline_call does it when integration fails.
      integration_candidate = true;
    } else if (!fndecl->addressable_flag) {
      warn_uninlinable_call(fndecl);
      mark_addressable_expr(fndecl);
    }
    flags |= call_flags_from_decl(fndecl);
  } else if (pointer_type && pointer_type->type) {
    flags |= call_flags_from_decl(pointer_type->type);
  }

  if (warn_aggregate_return && aggregate_code_p(type->code)) diag_warning("function call has aggregate value");

  rtx structure_value_address = nullptr;
  int struct_value_size = 0;
  if (returned_in_memory_p(exp)) {
    // The callee stores its result through an address, so the call writes memory and cannot be
    // const or pure.
    flags &= ~uint32_t(const_call | pure_call | libcall_block);
    struct_value_size = int(type_size_in_bytes(type));
    if (target && code_of(target) == MEM) {
      structure_value_address = mem_address(target);
    } else {
      rtx temp = assign_temp_for_type_or_decl(type, 1, 1, 1);
      mark_temp_slot_address_taken(temp);
      structure_value_address = mem_address(temp);
      target = nullptr;
    }
  }

  if (integration_candidate) {
    rtx value = try_inline_call(fndecl, tree_operand(exp, 1), target, ignore, type, structure_value_address);
    if (value != inline_failed_rtx()) return value;
  }

  if (!pointer_type || (pointer_type->code != POINTER_TYPE && pointer_type->code != REFERENCE_TYPE))
    report_internal_abort("calls.c", 2287, "expand_call");
  tree funtype = pointer_type->type;
  flags = call_flags_from_name(fndecl, flags);
  if (flags & may_be_alloca) current_function->has_alloca_call = 1;

  tree actuals = tree_operand(exp, 1);
  if (structure_value_address) {
    if (code_of(structure_value_address) != REG ||
        (accumulating() && stack_arg_construction_depth && structure_value_address == virtual_outgoing_args_reg))
      structure_value_address = copy_address_to_reg(structure_value_address);
    // The result address goes in front as an ordinary pointer argument, so count, layout and
    // offsets all include it.
    actuals = tree_list_cons(nullptr, rtx_to_tree(pointer_type_to(type), structure_value_address), actuals);
  }

  int count = chain_length(actuals);
  cumulative_args scan;
  init_cumulative_args(&scan, funtype, nullptr);
  // Most calls have a few arguments: their records live in this frame.
  call_arg_record few_args[8];
  // One record more than the arguments, so up to seven arguments use the local array. Both arrays
  // start zeroed, which the layout relies on.
  auto *args = size_t(count) + 1 <= std::size(few_args)
                   ? few_args
                   : static_cast<call_arg_record *>(xcalloc(size_t(count) + 1, sizeof(call_arg_record)));
  if (args == few_args) std::memset(few_args, 0, sizeof few_args);
  arg_size_pair args_size = {0, nullptr};
  rtx old_stack_level = nullptr;
  int old_pending_adjust = 0;
  // Passing count as the number of named arguments treats every argument as named, including those
  // matched by an ellipsis.
  lay_out_call_arguments(count, args, &args_size, count, actuals, fndecl, &scan, 0, &old_stack_level,
                         &old_pending_adjust, &must_preallocate, &flags);
  if (args_size.variable) {
    flags &= ~uint32_t(libcall_block);
    must_preallocate = 1;
  }
  must_preallocate = decide_preallocation(must_preallocate, count, args, &args_size);

  // The result is read through this address after the call. An address based on the dynamic stack
  // or outgoing area could change as arguments are pushed, so it is fixed in a register first.
  if (structure_value_address &&
      (reg_overlap_mentioned_p(virtual_stack_dynamic_reg, structure_value_address) ||
       reg_overlap_mentioned_p(virtual_outgoing_args_reg, structure_value_address)) &&
      (args_size.variable || (!accumulating() && args_size.constant)))
    structure_value_address = copy_address_to_reg(structure_value_address);

  // Sibling call and tail recursion: only for a call that is not inside
  // another call's arguments, while the regular expansion runs.
  bool try_sibling = call_expansion_depth++ == 0 && flag_optimize_sibling_calls && compare_function_value_regs &&
                     !cleanups_pending_p(1) && !args_size.variable;
  tree function_operand = tree_operand(exp, 0);
  bool try_recursion = try_sibling && function_operand->code == ADDR_EXPR &&
                       tree_operand(function_operand, 0) == current_function_tree;
  if (try_sibling && !sibling_call_allowed_p(fndecl, funtype, type, flags, structure_value_address != nullptr,
                                             args_size.constant))
    try_sibling = false;

  rtx tail_sequence = nullptr;
  if (try_sibling || try_recursion) {
    tree recursion_actuals = nullptr;
    make_arguments_reevaluable(args, count, try_recursion ? &recursion_actuals : nullptr);
    // Evaluating the arguments may have queued cleanups that run after the call, and then the call
    // is no longer the last thing the function does.
    if (cleanups_pending_p(1)) try_sibling = try_recursion = false;
    if (try_recursion) {
      // The alternatives exclude one another at run time, so each must start from the same stack
      // state. Whatever the recursion attempt did to the counters is undone.
      int saved_adjust = state.deferred_stack_adjust;
      int saved_total = state.stack_push_total;
      flush_increment_queue();
      push_insn_sequence();
      begin_target_temps_scope();
      bool stored = try_tail_recursion(recursion_actuals, chain_last_insn()) && !cleanups_pending_p(1);
      end_target_temps_scope();
      rtx sequence = chain_first_insn();
      pop_insn_sequence();
      if (stored)
        tail_sequence = sequence;
      else
        try_sibling = false;
      state.deferred_stack_adjust = saved_adjust;
      state.stack_push_total = saved_total;
    }
  }

  if (flag_profile_arcs && (flags & fork_or_exec))
    emit_libcall_no_value(gen_rtx_fmt_s(SYMBOL_REF, SI, "__bb_fork_func"), libcall_always_return, VOID, 0);

  if (fndecl != current_function_tree) raise_wanted_boundary();
  // Counts the call once, however many alternatives are expanded for it.
  current_function->calls_emitted++;
  int unit = preferred_stack_boundary / 8;

  // The call is expanded as a sibling call (pass 0, when still possible),
  // then as a normal call (pass 1); each alternative goes into a sequence
  // of its own when there is more than one.
  bool alternatives = try_sibling || tail_sequence;
  rtx sibling_sequence = nullptr;
  rtx normal_sequence = nullptr;
  rtx result = nullptr;
  // The normal call is expanded even when the sibling pass succeeds, because the choice is made
  // later and may go against it. The result therefore always comes from pass 1.
  for (int pass = try_sibling ? 0 : 1; pass < 2; pass++) {
    bool sibling = pass == 0;
    uint32_t pass_flags = sibling ? flags | sibcall : flags & ~uint32_t(sibcall);
    // Set by whatever rules out a sibling call. It is read only at the end of pass 0 and has no
    // effect on the normal call.
    bool failed = false;
    rtx pass_target = target;
    int saved_adjust = state.deferred_stack_adjust;
    int saved_total = state.stack_push_total;
    // Queued increments are emitted in the common chain; inside the sibling sequence they would
    // vanish if that alternative were dropped.
    if (sibling) flush_increment_queue();
    if (alternatives) push_insn_sequence();
    if (sibling) begin_target_temps_scope();

    // Pending pops are applied once 32 bytes have gathered, when the callee moves the stack
    // pointer itself, and before a sibling call, which leaves the function. The counters were
    // saved just before, so the normal pass still finds those pops pending.
    if (state.deferred_stack_adjust >= 32 ||
        (state.deferred_stack_adjust > 0 && (pass_flags & (may_be_alloca | sp_depressed))) || sibling)
      flush_pending_stack_adjust();

    bool wrapped = false;
    if (!sibling) {
      if (pass_flags & libcall_block) state.defer_pop_inhibit++;
      precompute_arguments(pass_flags, count, args);
      wrapped = (pass_flags & (libcall_block | malloc_like)) != 0;
      if (wrapped) push_insn_sequence();
    }

    // Each pass rounds a copy, so args_size keeps the unpadded total for the next pass.
    arg_size_pair adjusted = args_size;
    int unadjusted = compute_argument_block_size(0, &adjusted, sibling ? 0 : preferred_stack_boundary);
    // The bytes that really belong on the stack: with 24 pushed and 8 of them waiting to be
    // popped, 16. The call has to leave this figure unchanged, which is checked after it has been
    // emitted.
    int remembered_depth = state.stack_push_total - state.deferred_stack_adjust;

    rtx argblock = nullptr;
    unsigned char *own_map = nullptr;
    int saved_construction_depth = 0;
    bool level_saved_here = false;
    // Saves the level only if nothing has done so, since lay_out_call_arguments may already have
    // saved it for a copy. Below the new level the call builds its arguments in fresh space, so
    // the construction depth drops to 0 until the level is restored; level_saved_here says whether
    // there is a depth to put back.
    auto save_level_once = [&]() {
      if (old_stack_level) return;
      emit_stack_save(0, &old_stack_level, nullptr);
      level_saved_here = true;
      old_pending_adjust = state.deferred_stack_adjust;
      state.deferred_stack_adjust = 0;
      saved_construction_depth = stack_arg_construction_depth;
      stack_arg_construction_depth = 0;
    };
    if (sibling) {
      // The sibling call stores its arguments over the incoming ones.
      argblock = virtual_incoming_args_reg;
      // One bit for each argument byte, and at least one so that a call without arguments still
      // gets a bitset.
      sibcall_stored_slots = fixed_bitset_alloc(unsigned(adjusted.constant > 0 ? adjusted.constant : 1));
    } else if (!adjusted.variable) {
      int needed = adjusted.constant;
      if (current_function->outgoing_args_bytes < needed) current_function->outgoing_args_bytes = needed;
      if (must_preallocate) {
        if (accumulating()) {
          own_map = wider_slot_map(needed);
          argblock = virtual_outgoing_args_reg;
        } else {
          // Bytes waiting to be popped are reused as part of the block. With a unit of 16, 4 bytes
          // on the stack and all pending, and 16 of arguments, the adjustment is 4 and only 12 new
          // bytes are allocated. With 20 pending and 8 of arguments it is 12, needed becomes -4,
          // and 4 bytes are popped instead, leaving the 16 the call uses.
          if (state.defer_pop_inhibit == 0) {
            needed = unadjusted - merge_pending_adjust_with_call(unadjusted, &adjusted, unit);
            if (needed < 0) {
              state.deferred_stack_adjust = -needed;
              flush_pending_stack_adjust();
              needed = 0;
            } else {
              state.deferred_stack_adjust = 0;
            }
          }
          argblock = needed == 0 ? virtual_outgoing_args_reg : allocate_push_block(gen_int_for_mode(needed, SI), 0, 0);
          // The address is held in a pseudo so that later movements of the stack pointer do not
          // shift the block under its slots.
          argblock = copy_address_to_reg(argblock);
          if (stack_arg_construction_depth) {
            save_level_once();
            allocate_dynamic_stack_space(gen_int_for_mode(adjusted.constant, SI), nullptr, 8);
          }
        }
        for (int i = 0; i < count; i++)
          if (args[i].on_stack_too) {
            argblock = copy_address_to_reg(argblock);
            break;
          }
      }
    } else {
      // A block of variable size cannot be removed by a constant pop. The saved stack level undoes
      // it.
      save_level_once();
      argblock = allocate_push_block(size_pair_as_rtx(adjusted), 0, 0);
    }

    assign_argument_slots(args, argblock, count);

    // Padding must be in place before the first push. If pops are pending and may be touched, just
    // enough old bytes are left behind to act as padding; otherwise the stack is extended by the
    // difference.
    if (!argblock && pushes_arguments() && adjusted.constant != unadjusted) {
      if (state.deferred_stack_adjust && !(pass_flags & libcall_block) && state.defer_pop_inhibit == 0) {
        state.deferred_stack_adjust = merge_pending_adjust_with_call(unadjusted, &adjusted, unit);
        flush_pending_stack_adjust();
      } else {
        extend_stack_pointer(gen_int_for_mode(adjusted.constant - unadjusted, SI));
      }
    }
    state.defer_pop_inhibit++;

    rtx funexp = callee_address_rtx(fndecl, exp);
    rtx valreg = nullptr;
    if (type->code != VOID_TYPE && !structure_value_address) valreg = hard_function_value(type);

    int reg_parm_seen = 0;
    precompute_register_args(count, args, &reg_parm_seen);

    auto store_stack_arg = [&](call_arg_record &arg) {
      rtx before = chain_last_insn();
      if (store_one_arg(&arg, argblock, pass_flags, adjusted.variable != nullptr, 0)) failed = true;
      if (sibling && sibcall_arg_overlap_p(before, &arg)) failed = true;
    };
    for (int i = 0; i < count; i++)
      if (!args[i].reg || args[i].on_stack_too) store_stack_arg(args[i]);
    if (reg_parm_seen)
      for (int i = 0; i < count; i++)
        if (args[i].partial_words && !args[i].on_stack_too) store_stack_arg(args[i]);
    // Register arguments are loaded after the stack arguments are stored:
    // none may still read an incoming slot that was written over.
    if (sibling)
      for (int i = 0; i < count; i++)
        if (args[i].reg && args[i].value && reads_stored_arg_slot_p(args[i].value)) failed = true;

    if (!pushes_arguments() && !argblock)
      extend_stack_pointer(gen_int_for_mode(adjusted.constant - unadjusted, SI));

    rtx usage = nullptr;
    funexp = prepare_callee_address(funexp, fndecl, &usage, reg_parm_seen, sibling);
    // The sibling call jumps after the epilogue has restored the saved
    // registers: its address must not be held in one.  (An imported
    // function's address is loaded into a register here, and at -Os the
    // allocator may give it one the epilogue restores.)
    if (sibling && code_of(funexp) != SYMBOL_REF && !constant_p(funexp)) failed = true;
    load_register_args(args, count, &usage, pass_flags);
    flush_increment_queue();
    rtx before_call = chain_last_insn();
    rtx next_arg_reg = function_arg(&scan, VOID, std_void_type, 1);
    if (!sibling && state.stack_push_total % unit != 0) report_internal_abort("calls.c", 3084, "expand_call");

    emit_call_1(funexp, fndecl, funtype, unadjusted, adjusted.constant, struct_value_size, next_arg_reg, valreg,
                saved_inhibit, usage, pass_flags);

    // What was pushed for the call must by now be popped or recorded as pending. A mismatch would
    // put every later stack address off.
    if (!sibling && state.stack_push_total - state.deferred_stack_adjust != remembered_depth)
      report_internal_abort("calls.c", 3095, "expand_call");

    tree return_target = type->type;
    bool returns_pointer = type->code == POINTER_TYPE;
    if (!sibling && (pass_flags & libcall_block)) {
      rtx insns = nullptr;
      if (!valreg || code_of(valreg) == PARALLEL) {
        insns = chain_first_insn();
        pop_insn_sequence();
        emit_insns(insns);
      } else {
        rtx value = gen_reg_rtx(mode_of(valreg));
        if (returns_pointer) mark_reg_pointer(value, type_align(return_target));
        rtx chain = nullptr;
        // precompute_arguments has filled in initial_value for all arguments, because a libcall
        // block makes it evaluate each of them.
        for (int i = 0; i < count; i++) chain = gen_rtx_fmt_ee(EXPR_LIST, VOID, args[i].initial_value, chain);
        rtx note = gen_rtx_fmt_ee(EXPR_LIST, VOID, funexp, chain);
        if (pass_flags & pure_call) note = gen_rtx_fmt_ee(EXPR_LIST, VOID, scratch_memory_use(), note);
        insns = chain_first_insn();
        pop_insn_sequence();
        emit_libcall_sequence(insns, value, valreg, note);
        valreg = value;
      }
    } else if (!sibling && (pass_flags & malloc_like)) {
      if (valreg) {
        // The result moves to a fresh pseudo whose setting insn carries REG_NOALIAS, which tells
        // alias analysis that it points to storage no other pointer reaches. A pointer result is
        // also taken to be aligned to 128 bits.
        rtx value = gen_reg_rtx(mode_of(valreg));
        if (returns_pointer) mark_reg_pointer(value, 128);
        rtx move = emit_move_insn(value, valreg);
        insn_reg_notes(move) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_NOALIAS), value, insn_reg_notes(move));
        valreg = value;
      }
      rtx insns = chain_first_insn();
      pop_insn_sequence();
      emit_insns(insns);
    }
    (void)wrapped;

    // A sibling call does not come back here either, so it ends the flow just like a call that
    // never returns.
    if ((pass_flags & (noreturn | longjmp_like)) || sibling)
      emit_barrier_after(last_call_insn(before_call, "expand_call", 3140));
    if (pass_flags & longjmp_like) current_function->has_longjmp_call = 1;

    if (pass_target && code_of(pass_target) == MEM && unchanging_flag(pass_target) && structure_value_address)
      emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, pass_target));
    // Cleanups run after the result is obtained and may contain calls. A hard register would not
    // keep the value through them, and the call is not the last action, so it cannot be a sibling
    // call.
    if (cleanups_pending_p(1)) {
      if (pass_target && code_of(pass_target) == REG && hard_regno_p(reg_number(pass_target))) pass_target = nullptr;
      failed = true;
    }

    rtx value;
    if (type->code == VOID_TYPE || ignore) {
      value = const_int_0;
    } else if (structure_value_address) {
      if (pass_target && code_of(pass_target) == MEM) {
        value = pass_target;
      } else {
        value = gen_rtx_MEM(type_mode(type), make_valid_memory_address(BLK, structure_value_address));
        set_mem_attributes(value, exp, true);
      }
    } else if (code_of(valreg) == PARALLEL) {
      if (!pass_target) {
        pass_target =
            assign_temp_for_type_or_decl(qualified_type_variant(type, type_qualifiers(type) | TYPE_QUAL_CONST), 0, 1, 1);
        keep_temp_slot_for_value(pass_target);
      }
      if (!rtx_equal_p(pass_target, valreg)) emit_group_store(pass_target, valreg, int(type_size_in_bytes(type)));
      value = pass_target;
      failed = true;
    } else if (pass_target && mode_of(pass_target) == type_mode(type) && mode_of(pass_target) == mode_of(valreg)) {
      emit_move_insn(pass_target, valreg);
      value = pass_target;
    } else if (type_mode(type) == BLK) {
      value = copy_block_value_from_reg(pass_target, valreg, type);
      failed = true;
    } else {
      // The value leaves the hard return register at once, before another call can overwrite it.
      value = copy_into_new_reg(valreg);
    }

    // Restoring the level releases by-reference copies and variable blocks in one step, and the
    // adjustment that was pending when the level was saved becomes pending again.
    if (old_stack_level && !(pass_flags & sp_depressed)) {
      restore_stack_level(0, old_stack_level, nullptr);
      state.deferred_stack_adjust = old_pending_adjust;
      if (level_saved_here) stack_arg_construction_depth = saved_construction_depth;
      failed = true;
    } else if (!sibling && accumulating()) {
      // Outgoing slots that belonged to an enclosing call get their saved contents back now that
      // this call no longer needs them.
      for (int i = 0; i < count; i++) {
        call_arg_record &arg = args[i];
        if (!arg.save_area) continue;
        rtx slot = arg.stack_mem;
        if (mode_of(arg.save_area) == BLK)
          emit_block_move(slot, arg.save_area, gen_int_for_mode(arg.size.constant, SI));
        else
          emit_move_insn(offset_mem_address(slot, mode_of(arg.save_area), 0, true, true), arg.save_area);
      }
    }
    if (own_map) std::free(own_map);
    outgoing_slot_map = saved_map;
    outgoing_slot_map_size = saved_map_size;

    // alloca has lowered the stack, so the level saved for nonlocal gotos must follow. With the
    // old level, such a goto would release the new block.
    if ((pass_flags & may_be_alloca) && current_function->nested_goto_handler_slots)
      emit_stack_save(2, &current_function->nested_goto_stack_level, nullptr);
    for (int i = 0; i < count; i++) {
      std::free(args[i].aligned_regs);
      args[i].aligned_regs = nullptr;
    }

    if (sibling) end_target_temps_scope();
    rtx sequence = nullptr;
    if (alternatives) {
      sequence = chain_first_insn();
      pop_insn_sequence();
    }
    if (sibling) {
      // The normal pass has to start from the state this pass found. The counters go back, and the
      // records drop the values and slots that belong to the sibling sequence; their layout is
      // kept and used again.
      state.deferred_stack_adjust = saved_adjust;
      state.stack_push_total = saved_total;
      for (int i = 0; i < count; i++) {
        args[i].value = nullptr;
        args[i].stack_mem = nullptr;
      }
      std::free(sibcall_stored_slots);
      sibcall_stored_slots = nullptr;
      if (!failed) sibling_sequence = sequence;
    } else {
      normal_sequence = sequence;
      result = value;
    }
  }
  if (args != few_args) std::free(args);

  if (alternatives) {
    // A placeholder made for a call inside the arguments (by an inlined
    // body) becomes its normal call.
    for (rtx *sequence : {&normal_sequence, &sibling_sequence, &tail_sequence}) {
      if (!*sequence) continue;
      push_to_sequence(*sequence);
      for (rtx insn = *sequence; insn;) {
        // Fetched first, because replacing the placeholder takes the insn out of the chain.
        rtx next = insn_next(insn);
        if (code_of(insn) == CALL_INSN && code_of(insn_pattern(insn)) == CALL_PLACEHOLDER)
          replace_call_placeholder(insn, use_normal_call);
        insn = next;
      }
      *sequence = chain_first_insn();
      pop_insn_sequence();
    }
    if (sibling_sequence || tail_sequence) {
      // The start label matters only when a tail-recursion sequence exists. The flag preserves it
      // while the jump to it is still hidden inside the placeholder.
      rtx label = tail_sequence ? current_function->self_call_label : nullptr;
      if (label) set_in_struct_flag(label, true);
      emit_call_insn(gen_rtx_fmt_uuuu(CALL_PLACEHOLDER, VOID, normal_sequence, sibling_sequence, tail_sequence, label));
    } else {
      // The sibling alternative was tried and dropped, so the normal call goes into the chain
      // directly, without a placeholder.
      emit_insns(normal_sequence);
    }
  }

  // The depth is raised only after the early return for an integrated call, so both ways out leave
  // it balanced.
  call_expansion_depth--;
  // The callee left the stack lowered on purpose. Pending pops are dropped because they would cut
  // into what it left, and the dynamic-area register and the block's saved level are brought in
  // line with the new stack pointer.
  if (flags & sp_depressed) {
    drop_pending_stack_adjust();
    emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, stack_pointer_reg));
    emit_move_insn(virtual_stack_dynamic_reg, stack_pointer_reg);
    save_block_stack_level();
  }
  return result;
}
