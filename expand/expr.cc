// Expression expansion: the increment queue and pending stack adjustment,
// mode conversion, moves, pushes and block moves, assignments and field
// stores, the expression expander with its references, addresses,
// constructors and conversions, conditional jumps and store-flag values.

#include "expand/expr.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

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
#include "expand/function.h"
#include "expand/integrate.h"
#include "expand/optabs.h"
#include "expand/stmt.h"
#include "opt/cse.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "regalloc/reload.h"
#include "regalloc/reload1.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "support/xmalloc.h"
#include "target-i386/i386-regclass.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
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

// =====================================================================
// The expansion state, the increment queue and the pending stack
// adjustment.

uint8_t direct_load_table[59];
// One entry for each machine mode, 1 when some hard register can be stored in that mode by a
// single recognised insn. store_field consults it before it treats a field as plain memory; the
// load table beside it answers the same question for reads, in narrow_load_ok and in the general
// reference expansion.
uint8_t direct_store_table[59];

// The operands of a QUEUED rtx.
static rtx &queued_var(rtx x) { return rtx_op(x, 0); }
// Null until flush_increment_queue emits the increment, then the first insn emitted for it.
// queue_protected_rtx uses this null test to decide whether the variable still holds its old
// value.
static rtx &queued_insn(rtx x) { return rtx_op(x, 1); }
// Made on demand by queue_protected_rtx: the register that received the variable's value just
// before the increment. Further uses of the same entry share it.
static rtx &queued_copy(rtx x) { return rtx_op(x, 2); }
// Either a ready insn pattern or a SEQUENCE of insns; flush_increment_queue handles the two
// differently when it records where the increment begins.
static rtx &queued_body(rtx x) { return rtx_op(x, 3); }
static rtx &queued_next(rtx x) { return rtx_op(x, 4); }

// Fills both tables by asking the recogniser about trial SETs. One SET pattern and one raw insn
// are reused, with source and destination patched for each trial, and this happens inside a pushed
// insn sequence that is popped again, so no trial insn reaches a function's chain.
void init_direct_load_store_tables() {
  push_insn_sequence();
  rtx stack_mem = gen_rtx_MEM(VOID, stack_pointer_reg);
  rtx frame_mem = gen_rtx_MEM(VOID, frame_pointer_reg);
  rtx pattern = gen_rtx_fmt_ee(SET, VOID, nullptr, nullptr);
  rtx insn = new_insn_raw(pattern);
  for (int m = 0; m < NUM_MACHINE_MODES; m++) {
    machine_mode mode = machine_mode(m);
    direct_load_table[m] = direct_store_table[m] = 0;
    put_mode(stack_mem, mode);
    put_mode(frame_mem, mode);
    // VOID and BLK name no register-sized value, so their entries keep the 0 stored just above and
    // no register is tried for them.
    if (mode == VOID || mode == BLK) continue;
    // The scan over hard registers ends as soon as both answers are 1, because one usable register
    // is enough. If no register qualifies, the entry stays 0 and the mode is not accessed
    // directly.
    for (int regno = 0; regno < first_pseudo_register && !(direct_load_table[m] && direct_store_table[m]); regno++) {
      if (!hard_reg_mode_valid_p(regno, mode)) continue;
      rtx reg = gen_raw_REG(mode, regno);
      // Patches the shared SET and reports whether some insn matches it; a negative code from the
      // recogniser means no match.
      auto recognised = [&](rtx dest, rtx src) {
        set_dest(pattern) = dest;
        set_src(pattern) = src;
        return recognize_insn_pattern(pattern, insn, nullptr) >= 0;
      };
      // The memory is tried through the stack pointer and through the frame pointer, because an
      // insn that refuses one base register may accept the other.
      if (recognised(reg, stack_mem) || recognised(reg, frame_mem)) direct_load_table[m] = 1;
      if (recognised(stack_mem, reg) || recognised(frame_mem, reg)) direct_store_table[m] = 1;
    }
  }
  pop_insn_sequence();
}

// The state starts as zero bytes, which means an empty increment queue, no pending stack
// adjustment and made_queued false. The last of these lets the queue walks return at once until
// the first increment is queued.
void alloc_expr_expansion_state() {
  current_function->expr_part = static_cast<expr_expansion_state *>(xcalloc(1, sizeof(expr_expansion_state)));
}

// The pointer is cleared as well as freed, so that current_expr_state and the marking routine see
// a function without state instead of a dangling pointer.
void release_expr_expansion_state(function_context *f) {
  std::free(f->expr_part);
  f->expr_part = nullptr;
}

// Keeps alive the rtxs that are reachable from the state. A null state, as
// release_expr_expansion_state leaves it, is accepted and marks nothing.
void gc_mark_expr_expansion_state(expr_expansion_state *state) {
  if (!state) return;
  gc_mark_rtx_node(state->saveregs_block);
  gc_mark_rtx_node(state->apply_args_block);
  gc_mark_rtx_node(state->forced_label_list);
}

// Null outside a function and after the state was released. function_forced_labels copes with
// that, but the queue and stack adjustment routines dereference the result directly, so they may
// run only while a function with its state is current.
expr_expansion_state *current_expr_state() { return current_function ? current_function->expr_part : nullptr; }

rtx function_forced_labels() {
  expr_expansion_state *state = current_expr_state();
  return state ? state->forced_label_list : nullptr;
}

// Called at the end of a function. An entry still in the queue would be a side effect of the
// source that was never emitted, so the compilation aborts instead of producing code that silently
// lacks it.
void finish_expr_for_function() {
  if (current_expr_state()->increment_queue) report_internal_abort("expr.c", 371, "finish_expr_for_function");
}

// Puts a postponed change of var at the front of the queue and returns the QUEUED rtx, which
// stands for var's value before the change. The flush also starts at the front, so the entry
// queued last is emitted first; the memory case of expand_increment_expr depends on that order.
rtx enqueue_increment(rtx var, rtx body) {
  expr_expansion_state *state = current_expr_state();
  // Stays set after the queue is flushed, because QUEUED rtxs may live on in expressions already
  // built. An empty queue would therefore not be enough for the shortcut in queue_never_used.
  state->made_queued = true;
  state->increment_queue =
      gen_rtx_fmt_eeeee(QUEUED, mode_of(var), var, nullptr, nullptr, body, state->increment_queue);
  return state->increment_queue;
}

// Whether no rtx of the current function can hold a QUEUED rtx; the walks
// below then find none and return what they were given.
static inline bool queue_never_used() {
  // Answers false when there is no current function or no state, so in that situation the walks
  // are carried out in full instead of being skipped.
  function_context *f = current_function;
  return f && f->expr_part && !f->expr_part->made_queued;
}

// Turns x into something that may appear in an insn emitted now. A QUEUED rtx becomes a register
// with the old value; a MEM, PLUS or MULT is rebuilt around protected operands. A non-zero modify
// says that x will be written, so a MEM has to come back as a MEM and not as the value loaded from
// it.
rtx queue_protected_rtx(rtx x, int modify) {
  if (queue_never_used()) return x;
  rtx_code code = code_of(x);
  if (code != QUEUED) {
    // The read of *p++. Here a loaded value may replace the reference, which is why writes are
    // excluded: they go on to the general MEM case below, where the address is protected and a
    // reference is returned.
    if (code == MEM && mode_of(x) != BLK && code_of(mem_address(x)) == QUEUED && !modify) {
      rtx queued = mem_address(x);
      rtx direct = replace_mem_address_unchecked(x, queued_var(queued));
      if (queued_insn(queued)) {
        // Read through the pointer's old value, just before it changes.
        rtx temp = gen_reg_rtx(mode_of(x));
        // The load goes directly in front of the increment insn and not at the end of the chain,
        // because by the end of the chain p has already moved on to the next object.
        emit_insn_before(gen_move_insn(temp, direct), queued_insn(queued));
        return temp;
      }
      // The increment is not emitted yet, so p still holds the old address. Copying it into a
      // register keeps this reference right when the queue is flushed before the reference is
      // used.
      return replace_mem_address(direct, copy_into_new_reg(mem_address(direct)));
    }
    if (code == MEM) {
      rtx address = queue_protected_rtx(mem_address(x), 0);
      if (address != mem_address(x)) {
        // The node is copied before its address is changed, since other expressions may share x
        // and must keep their own form.
        x = copy_rtx(x);
        mem_address(x) = address;
      }
      return x;
    }
    // Sums and products are the shapes that address expressions are built from. Other codes are
    // returned as they are; a QUEUED rtx below them would be caught by check_no_queued_in_insn
    // when the insn is emitted.
    if (code == PLUS || code == MULT) {
      rtx op0 = queue_protected_rtx(rtx_op(x, 0), 0);
      rtx op1 = queue_protected_rtx(rtx_op(x, 1), 0);
      if (op0 != rtx_op(x, 0) || op1 != rtx_op(x, 1)) {
        x = copy_rtx(x);
        rtx_op(x, 0) = op0;
        rtx_op(x, 1) = op1;
      }
    }
    return x;
  }
  // Before the increment is emitted the variable still holds its old
  // value; afterwards its copy made before the increment does.
  if (!queued_insn(x)) return copy_into_new_reg(queued_var(x));
  // The copy made for the first use after the flush serves all later ones, so the old value is
  // saved at most once for an entry.
  if (queued_copy(x)) return queued_copy(x);
  queued_copy(x) = gen_reg_rtx(mode_of(queued_var(x)));
  // Placed before the increment insn, where the variable still has its old value. The copy thus
  // appears earlier in the chain than the code that asked for it.
  emit_insn_before(gen_move_insn(queued_copy(x), queued_var(x)), queued_insn(x));
  return queued_copy(x);
}

// Tells whether x depends on a queued increment through an address or an operand of a sum,
// difference or product. store_expr_value uses it to avoid offering such a target as a place to
// compute in, and do_store_flag to copy operands before they are changed.
int queued_subexpression_p(rtx x) {
  if (queue_never_used()) return 0;
  switch (code_of(x)) {
    case QUEUED:
      return 1;
    case MEM:
      return queued_subexpression_p(mem_address(x));
    case PLUS:
    case MINUS:
    case MULT:
      return queued_subexpression_p(rtx_op(x, 0)) || queued_subexpression_p(rtx_op(x, 1));
    default:
      return 0;
  }
}

// Emits the queued increments, newest first, until the queue is empty. It has to run at sequence
// points and before jumps and labels; otherwise an increment could end up on a path that does not
// belong to it. Each entry learns its first insn, which later protections need to place the copy
// of the old value.
void flush_increment_queue() {
  expr_expansion_state *state = current_expr_state();
  while (rtx p = state->increment_queue) {
    rtx body = queued_body(p);
    if (code_of(body) == SEQUENCE) {
      // For a sequence the first insn is recorded, because the copy of the old value has to stand
      // before all of the insns that carry out the increment.
      queued_insn(p) = rtx_vec_elt(body, 0, 0);
      emit_insn(body);
    } else {
      queued_insn(p) = emit_insn(body);
    }
    // The entry leaves the queue but the QUEUED rtx itself stays usable: its insn field now tells
    // queue_protected_rtx that the variable has changed.
    state->increment_queue = queued_next(p);
  }
}

// Codes with an expression or vector operand; the walk below is not called
// on a node of any other code (a register, a constant).
struct code_with_operands_table {
  // Computed at compile time from the operand formats, where 'e' stands for an expression operand
  // and 'E' for a vector of them.
  bool member[NUM_RTX_CODE];
  constexpr code_with_operands_table() : member() {
    for (int c = 0; c < NUM_RTX_CODE; c++)
      for (const char *f = rtx_format(rtx_code(c)); *f; f++)
        if (*f == 'e' || *f == 'E') member[c] = true;
  }
};
static constexpr code_with_operands_table code_with_operands;

// A cheap filter in front of the recursive walk: null operands and leaves such as registers and
// constants are rejected without looking at a format string. It also spares mentions_queued from
// being handed a null pointer.
static bool may_mention_queued(rtx x) { return x && (code_of(x) == QUEUED || code_with_operands.member[code_of(x)]); }

// A full recursive search through expression and vector operands. Unlike queued_subexpression_p it
// looks below every code, as it is meant to find QUEUED rtxs in places where the protocol did not
// expect them. x must not be null.
static bool mentions_queued(rtx x) {
  if (code_of(x) == QUEUED) return true;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && may_mention_queued(rtx_op(x, i)) && mentions_queued(rtx_op(x, i))) return true;
    if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (may_mention_queued(rtx_vec_elt(x, i, j)) && mentions_queued(rtx_vec_elt(x, i, j))) return true;
  }
  return false;
}

// The queue protocol promises that no emitted insn refers to a pending
// increment; a QUEUED rtx inside an unprotected expression (a MINUS, say)
// would break it.
void check_no_queued_in_insn(rtx insn) {
  // insn_p comes first because notes, labels and barriers in the chain have no pattern to look at.
  if (insn_p(insn) && may_mention_queued(insn_pattern(insn)) && mentions_queued(insn_pattern(insn)))
    report_internal_abort("expr.c", 450, "protect_from_queue");
}

// Checks the insns emitted after `before` (the start of the chain when
// null).
static void check_insns_since(rtx before) {
  if (queue_never_used()) return;
  for (rtx insn = before ? insn_next(before) : chain_first_insn(); insn; insn = insn_next(insn))
    check_no_queued_in_insn(insn);
}

// Forgets the pending amount without emitting anything; the stack pointer and the push total keep
// their values.
void reset_pending_stack_adjust() { current_expr_state()->deferred_stack_adjust = 0; }

// Drops pops that would come just before the function's exit. That is possible where the exit
// restores the stack pointer from the frame pointer, so it needs optimisation and a kept frame
// pointer or a call to alloca. A function that may be inlined is excluded, because its body would
// then run without an exit of its own.
void drop_pending_stack_adjust() {
  function_context *f = current_function;
  expr_expansion_state *state = f->expr_part;
  bool inline_candidate =
      (current_function_tree && as_decl(current_function_tree)->inline_flag && !flag_no_inline) || flag_inline_functions;
  if (opt_level > 0 && (!omit_frame_pointer_flag || f->has_alloca_call) && !inline_candidate) {
    // The push total is lowered as though the pops had been done, so later offsets agree with it.
    // Unsigned arithmetic keeps the subtraction defined for any values.
    state->stack_push_total = int32_t(uint32_t(state->stack_push_total) - uint32_t(state->deferred_stack_adjust));
    state->deferred_stack_adjust = 0;
  }
}

// Emits the deferred pops as one adjustment. While defer_pop_inhibit is non-zero nothing is
// emitted and the amount is kept: the count is raised around code that runs on one path of a
// branch, where an adjustment would leave the stack pointer different on the two paths.
void flush_pending_stack_adjust() {
  expr_expansion_state *state = current_expr_state();
  if (state->defer_pop_inhibit != 0) return;
  if (state->deferred_stack_adjust != 0) adjust_stack_pointer(gen_rtx_CONST_INT(VOID, state->deferred_stack_adjust));
  state->deferred_stack_adjust = 0;
}

// =====================================================================
// Mode conversion.

static bool promoted_subreg_p(rtx x) { return code_of(x) == SUBREG && in_struct_flag(x); }
// Normalised to 0 or 1, since convert_move compares it by == with its unsigned_p argument. A
// caller that passes some other non-zero value for unsigned would miss the shortcut for promoted
// values.
static int promoted_unsigned_p(rtx x) { return unchanging_flag(x) ? 1 : 0; }

// A shift count as the tree that the shift expander takes.
static tree shift_count(int32_t n) { return size_constant_of_kind(n, SIZETYPE); }

// A memory reference that may be read in a narrower mode in place.
static bool narrow_load_ok(rtx x, machine_mode mode) {
  // A volatile object has to be accessed in its own mode, and an address whose meaning depends on
  // the mode, such as one that steps by the size of the access, would change with a narrower one.
  // Both are refused here and loaded whole by the caller.
  return code_of(x) == MEM && !volatile_flag(x) && direct_load_table[mode] && !address_depends_on_mode(mem_address(x));
}

// The full-width mode of a partial-integer mode.
static machine_mode full_width_mode(machine_mode mode) {
  // Modes that are no partial-integer modes give VOID, which convert_move tests for.
  switch (mode) {
    case PQI:
      return QI;
    case PSI:
      return SI;
    case PDI:
      return DI;
    default:
      return VOID;
  }
}

// The floating conversion routines by source and destination.
static rtx float_conversion_routine(machine_mode from, machine_mode to) {
  struct row {
    machine_mode from, to;
    libcall_index routine;
  };
  // The widening and narrowing pairs that have a library routine. A pair without a row, such as XF
  // with TF, ends in the abort after the loop.
  static const row rows[] = {
      {SF, DF, LIBCALL_EXTENDSFDF2}, {SF, XF, LIBCALL_EXTENDSFXF2}, {SF, TF, LIBCALL_EXTENDSFTF2},
      {DF, XF, LIBCALL_EXTENDDFXF2}, {DF, TF, LIBCALL_EXTENDDFTF2}, {DF, SF, LIBCALL_TRUNCDFSF2},
      {XF, SF, LIBCALL_TRUNCXFSF2},  {TF, SF, LIBCALL_TRUNCTFSF2},  {XF, DF, LIBCALL_TRUNCXFDF2},
      {TF, DF, LIBCALL_TRUNCTFDF2},
  };
  for (const row &r : rows)
    if (r.from == from && r.to == to) return libcall_symbols[r.routine];
  report_internal_abort("expr.c", 1158, "convert_move");
}

// The target's floating truncation pattern for the pair, when its switch
// allows it.
static int32_t float_truncation_pattern(machine_mode from, machine_mode to) {
  // CODE_FOR_nothing sends convert_float on to the library routine. Truncation from DF to SF is
  // allowed with the x87 or with SSE2, the other pairs with the x87 alone.
  int32_t truncdfsf2 = named_patterns.truncdfsf2;
  int32_t truncxfsf2 = named_patterns.truncxfsf2;
  int32_t trunctfsf2 = named_patterns.trunctfsf2;
  int32_t truncxfdf2 = named_patterns.truncxfdf2;
  int32_t trunctfdf2 = named_patterns.trunctfdf2;
  bool x87 = target_flag_p(MASK_80387);
  if (from == DF && to == SF && (x87 || target_flag_p(MASK_SSE2))) return truncdfsf2;
  if (!x87) return CODE_FOR_nothing;
  if (from == XF && to == SF) return truncxfsf2;
  if (from == TF && to == SF) return trunctfsf2;
  if (from == XF && to == DF) return truncxfdf2;
  if (from == TF && to == DF) return trunctfdf2;
  return CODE_FOR_nothing;
}

// Tries a widening insn, then a truncation insn, then the library. A widening without an insn
// passes through the truncation lookup too, which has no entry for widening pairs and so lets it
// reach the library call.
static void convert_float(rtx to, rtx from, machine_mode to_mode, machine_mode from_mode) {
  if (mode_bitsize(from_mode) < mode_bitsize(to_mode)) {
    int32_t code = extend_insn_code(to_mode, from_mode, 0);
    if (code != CODE_FOR_nothing) {
      emit_unary_insn(code, to, from, UNKNOWN);
      return;
    }
  }
  int32_t code = float_truncation_pattern(from_mode, to_mode);
  if (code != CODE_FOR_nothing) {
    emit_unary_insn(code, to, from, UNKNOWN);
    return;
  }
  rtx routine = float_conversion_routine(from_mode, to_mode);
  // The insns of the call are collected in a sequence of their own, so that emit_libcall_sequence
  // receives them as one unit together with the expression they are equivalent to.
  push_insn_sequence();
  rtx value = emit_libcall_with_value(routine, nullptr, libcall_const, to_mode, 1, from, int(from_mode));
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  // The equivalence is a truncation for the widening routines too: the
  // narrow value is exact in the wide mode.
  emit_libcall_sequence(insns, to, value, gen_rtx_fmt_e(FLOAT_TRUNCATE, to_mode, from));
}

// Extension to more than a word: a pattern, a pattern from SImode after
// converting the low word, or the low part and fill words.
static void extend_to_multiword(rtx to, rtx from, machine_mode to_mode, machine_mode from_mode, int unsigned_p,
                                rtx_code equiv_code) {
  // An insn that extends the whole value in one step is preferred. Next comes the way through
  // SImode, and only then the word-by-word form, which works for any width made of whole words.
  int32_t code = extend_insn_code(to_mode, from_mode, unsigned_p);
  if (code != CODE_FOR_nothing) {
    if (opt_level && code_of(from) == SUBREG) from = put_value_in_reg(from_mode, from);
    emit_unary_insn(code, to, from, equiv_code);
    return;
  }
  // A source narrower than a word may lack a direct extension while SImode has one. QImode to
  // DImode then becomes QImode to SImode into the low word of the destination, followed by the
  // SImode to DImode insn with that low word as its source.
  if (mode_bitsize(from_mode) < 32 && (code = extend_insn_code(to_mode, SI, unsigned_p)) != CODE_FOR_nothing) {
    // The store into the low word alone would make the rest of the register look live from before.
    // The clobber says that the old contents are dead.
    if (code_of(to) == REG) emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, to));
    rtx low = gen_lowpart(SI, to);
    convert_move(low, from, unsigned_p);
    emit_unary_insn(code, to, low, equiv_code);
    return;
  }
  push_insn_sequence();
  // The low part of the destination is written while the source may still be needed, so an
  // overlapping source is first copied into a register of its own.
  if (reg_overlap_mentioned_p(to, from)) from = put_value_in_reg(from_mode, from);
  machine_mode low_mode = mode_bitsize(from_mode) >= 32 ? from_mode : SI;
  rtx low_from = convert_rtx_to_mode(low_mode, from, unsigned_p);
  emit_move_insn(gen_lowpart(low_mode, to), low_from);
  // The upper words are 0 for an unsigned source. For a signed one they are copies of the sign: an
  // SImode low part shifted right arithmetically by 31 gives 0 or -1.
  rtx fill = const_int_0;
  if (!unsigned_p) {
    fill = expand_shift(RSHIFT_EXPR, low_mode, low_from, shift_count(int32_t(mode_bitsize(low_mode)) - 1), nullptr, 0);
    fill = convert_rtx_to_mode(word_mode, fill, 1);
  }
  int words = int((mode_size(to_mode) + 3) / 4);
  // Starts after the words that the low part already fills. For HImode to DImode the low part is
  // SImode, so one fill word is stored at index 1 of 2.
  for (int i = int(mode_size(low_mode) / 4); i < words; i++) {
    rtx word = operand_subword(to, i, true, to_mode);
    if (!word) report_internal_abort("expr.c", 1303, "convert_move");
    if (fill != word) emit_move_insn(word, fill);
  }
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  // The word moves are wrapped up as one block that computes the extension of the source. Later
  // passes can then treat the group as a single value and need not see the destination as partly
  // set.
  emit_no_conflict_block(insns, to, from, nullptr, gen_rtx_fmt_e(equiv_code, to_mode, copy_rtx(from)));
}

// An integer constant has no mode of its own; taken as a vector value it
// stands for the vector whose elements are its bytes in memory order, the
// bytes past its two words being copies of its sign.  The move patterns
// and the constant pool know vector constants only in that form.
static rtx integer_constant_as_vector(machine_mode mode, rtx x) {
  // Sixteen bytes, the widest vector handled. An integer constant supplies the first two words and
  // the sign of the second one fills the remaining two.
  uint32_t words[4];
  words[0] = uint32_t(code_of(x) == CONST_INT ? int_value(x) : const_double_low(x));
  words[1] = uint32_t(code_of(x) == CONST_INT ? (int_value(x) < 0 ? -1 : 0) : const_double_high(x));
  words[2] = words[3] = int32_t(words[1]) < 0 ? ~uint32_t(0) : 0;
  machine_mode element = mode_inner(mode);
  unsigned unit = mode_unit_size(mode);
  int units = int(mode_size(mode) / unit);
  if (mode_size(mode) > sizeof words) report_internal_abort("expr.c", 1093, "convert_move");
  rtvec v = new_rtvec(units);
  bool zero = true;
  for (int i = 0; i < units; i++) {
    // Cuts the element out of the words in memory order. For four HImode elements and i = 3 the
    // byte is 6, so word 1 is shifted right by 16 and masked with 0xffff. A four-byte element is a
    // whole word, an eight-byte one takes its high half from the next word.
    unsigned byte = unsigned(i) * unit;
    uint32_t low = words[byte / 4], high = 0;
    if (unit < 4)
      low = (low >> (8 * (byte % 4))) & ((uint32_t(1) << (8 * unit)) - 1);
    else if (unit == 8)
      high = words[byte / 4 + 1];
    if (low || high) zero = false;
    rtx bits = immed_double_const(low, int32_t(high), unit == 8 ? DI : SI);
    rtx value = gen_lowpart_common(element, bits);
    if (!value) report_internal_abort("expr.c", 1094, "convert_move");
    rtvec_elt(v, i) = value;
  }
  // An all-zero vector is represented by the shared zero constant of the mode instead of a newly
  // built CONST_VECTOR.
  if (zero) return mode_constants[0][mode];
  return gen_rtx_fmt_E(CONST_VECTOR, mode, v);
}

// Moves from into to and converts between integer widths, between floating widths, or between
// equally wide views of vector data. The cases are tried in a fixed order, each ending in a return
// or an abort, and later ones rely on earlier ones having been ruled out. Integer to floating
// conversion is not done here: the two sides must agree on that.
void convert_move(rtx to, rtx from, int unsigned_p) {
  machine_mode to_mode = mode_of(to);
  machine_mode from_mode = mode_of(from);
  // The destination is protected as an object to be written and the source as a value to be read,
  // before either is taken apart into words or low parts.
  to = queue_protected_rtx(to, 1);
  from = queue_protected_rtx(from, 0);
  bool to_real = mode_class_of(to_mode) == MODE_FLOAT;
  bool from_real = mode_class_of(from_mode) == MODE_FLOAT;
  if (to_real != from_real) report_internal_abort("expr.c", 1069, "convert_move");

  // The register below such a SUBREG already holds the value extended with the recorded
  // signedness. When that is the signedness wanted and the register is wide enough, its low part
  // in the new mode is the converted value and no extension insn is needed.
  if (promoted_subreg_p(from) && mode_size(mode_of(subreg_inner(from))) >= mode_size(to_mode) &&
      promoted_unsigned_p(from) == unsigned_p) {
    from = gen_lowpart(to_mode, from);
    from_mode = to_mode;
  }
  // A promoted variable is not written through its SUBREG, which would leave the upper bits of the
  // register out of date. store_expr_value converts into the inner register instead.
  if (promoted_subreg_p(to)) report_internal_abort("expr.c", 1078, "convert_move");

  // A constant without a mode takes the mode of the destination, so it is moved directly. For a
  // vector destination it first has to become a vector constant.
  if (to_mode == from_mode || (from_mode == VOID && constant_p(from))) {
    bool to_vector = mode_class_of(to_mode) == MODE_VECTOR_INT || mode_class_of(to_mode) == MODE_VECTOR_FLOAT;
    if (to_vector && (code_of(from) == CONST_INT || (code_of(from) == CONST_DOUBLE && from_mode == VOID)))
      from = integer_constant_as_vector(to_mode, from);
    emit_move_insn(to, from);
    return;
  }

  mode_class to_class = mode_class_of(to_mode), from_class = mode_class_of(from_mode);
  bool to_vector = to_class == MODE_VECTOR_INT || to_class == MODE_VECTOR_FLOAT;
  bool from_vector = from_class == MODE_VECTOR_INT || from_class == MODE_VECTOR_FLOAT;
  if (to_vector || from_vector) {
    // With a vector on either side the bits are reinterpreted and not converted, so both modes
    // must have the same size. The vector mode wins: the other side is viewed in it.
    if (mode_bitsize(from_mode) != mode_bitsize(to_mode)) report_internal_abort("expr.c", 1092, "convert_move");
    if (to_vector)
      from = simplify_gen_subreg(to_mode, from, from_mode, 0);
    else
      to = simplify_gen_subreg(from_mode, to, to_mode, 0);
    emit_move_insn(to, from);
    return;
  }

  if (to_real) {
    convert_float(to, from, to_mode, from_mode);
    return;
  }

  rtx_code equiv_code = unsigned_p ? ZERO_EXTEND : SIGN_EXTEND;
  unsigned to_bits = mode_bitsize(to_mode), from_bits = mode_bitsize(from_mode);

  // Handles results wider than a word before the narrower cases, which count on both sides fitting
  // into one word.
  if (from_bits < to_bits && to_bits > 32) {
    extend_to_multiword(to, from, to_mode, from_mode, unsigned_p, equiv_code);
    return;
  }

  if (from_bits > 32 && to_bits <= 32) {
    if (!(narrow_load_ok(from, to_mode) || code_of(from) == REG || code_of(from) == SUBREG))
      from = put_value_in_reg(from_mode, from);
    // Narrowing to a word or less first takes the low SImode part and then converts that. Bits are
    // merely dropped on this way, so the signedness passed on does not matter and 0 is used.
    convert_move(to, gen_lowpart(SI, from), 0);
    return;
  }

  if (machine_mode full = full_width_mode(to_mode); full != VOID) {
    if (from_mode != full) convert_rtx_to_mode(full, from, unsigned_p);
    report_internal_abort("expr.c", 1417, "convert_move");
  }
  if (machine_mode full = full_width_mode(from_mode); full != VOID) {
    if (to_mode == full) report_internal_abort("expr.c", 1429, "convert_move");
    from = convert_rtx_to_mode(full, from, unsigned_p);
    from_mode = full;
    if (from_mode == to_mode) {
      emit_move_insn(to, from);
      return;
    }
    from_bits = mode_bitsize(from_mode);
  }

  if (to_bits < from_bits) {
    // Registers and suitable memory can be read in the narrow mode as they are. Anything else, a
    // volatile reference for instance, is loaded in its own mode first.
    if (!(narrow_load_ok(from, to_mode) || code_of(from) == REG || code_of(from) == SUBREG))
      from = put_value_in_reg(from_mode, from);
    // Not every hard register has an addressable part in every narrower mode; on the i386 in
    // 32-bit code ESI has no byte register. Such a value is copied into a pseudo, which can be
    // given a register that does.
    if (code_of(from) == REG && reg_number(from) < first_pseudo_register &&
        !hard_reg_mode_valid_p(reg_number(from), to_mode))
      from = copy_into_new_reg(from);
    emit_move_insn(to, gen_lowpart(to_mode, from));
    return;
  }

  if (to_bits > from_bits) {
    int32_t code = extend_insn_code(to_mode, from_mode, unsigned_p);
    if (code != CODE_FOR_nothing) {
      // flag_force_mem asks for memory operands to be loaded on their own, so that the loads can
      // be shared by common subexpression elimination.
      if (flag_force_mem && code_of(from) == MEM) from = put_value_in_reg(from_mode, from);
      emit_unary_insn(code, to, from, equiv_code);
      return;
    }
    // Looks for a mode in between, for instance HImode on the way from QImode to SImode. The step
    // from the source must exist as an insn, and the step to the destination must either exist or
    // be a truncation; the two recursive conversions therefore end in the cases handled above.
    for (machine_mode mid = mode_wider(from_mode); mid != VOID; mid = mode_wider(mid)) {
      if ((extend_insn_code(to_mode, mid, unsigned_p) != CODE_FOR_nothing || to_bits < mode_bitsize(mid)) &&
          extend_insn_code(mid, from_mode, unsigned_p) != CODE_FOR_nothing) {
        convert_move(to, convert_rtx_to_mode(mid, from, unsigned_p), unsigned_p);
        return;
      }
    }
    // Shift the value to the top and back.
    tree count = shift_count(int32_t(to_bits - from_bits));
    // The low part taken in the wider mode leaves the upper bits undefined, and the left shift
    // pushes them out. From QImode to SImode the count is 24: left by 24, then right by 24,
    // arithmetically or logically as unsigned_p says.
    from = gen_lowpart(to_mode, put_value_in_reg(from_mode, from));
    rtx value = expand_shift(LSHIFT_EXPR, to_mode, from, count, to, unsigned_p);
    value = expand_shift(RSHIFT_EXPR, to_mode, value, count, to, unsigned_p);
    // The shift expander takes the destination as a suggestion and may leave the result elsewhere.
    if (value != to) emit_move_insn(to, value);
    return;
  }
  report_internal_abort("expr.c", 1542, "convert_move");
}

// Returns x converted to mode, often without emitting an insn; the result may be x itself or share
// parts with it, so it should not be written to. old_mode matters just for an x without a mode of
// its own, such as an integer constant.
rtx convert_rtx_between_modes(machine_mode mode, machine_mode old_mode, rtx x, int unsigned_p) {
  if (promoted_subreg_p(x) && mode_size(mode_of(subreg_inner(x))) >= mode_size(mode) &&
      promoted_unsigned_p(x) == unsigned_p)
    x = gen_lowpart(mode, x);
  if (mode_of(x) != VOID) old_mode = mode_of(x);
  if (mode == old_mode) return x;

  // A negative CONST_INT stands for a value whose upper word is all ones, which is wrong for an
  // unsigned widening to 64 bits. For -1 in HImode the value becomes 0xffff with a high word of 0.
  if (unsigned_p && mode_class_of(mode) == MODE_INT && mode_bitsize(mode) == 64 && code_of(x) == CONST_INT &&
      int_value(x) < 0) {
    uint32_t value = uint32_t(int_value(x));
    if (old_mode != VOID && mode_bitsize(old_mode) < 32) value &= mode_mask(old_mode);
    return immed_double_const(value, 0, mode);
  }

  bool both_int = mode_class_of(mode) == MODE_INT && mode_class_of(old_mode) == MODE_INT;
  // Cases in which the low part alone is the answer: constants, and registers or non-volatile
  // memory read in a mode that is not wider. Everything else needs convert_move.
  if ((code_of(x) == CONST_INT && mode_bitsize(mode) <= 32) ||
      (both_int && (code_of(x) == CONST_DOUBLE ||
                    (mode_size(mode) <= mode_size(old_mode) &&
                     ((code_of(x) == MEM && !volatile_flag(x) && direct_load_table[mode]) || code_of(x) == REG))))) {
    // A constant carried to a wider mode is cut to the old width and extended again. With QImode
    // as the old mode, 200 becomes -56 when signed, because bit 7 is set, and stays 200 when
    // unsigned.
    if (code_of(x) == CONST_INT && old_mode != VOID && mode_bitsize(mode) > mode_bitsize(old_mode)) {
      unsigned width = mode_bitsize(old_mode);
      uint32_t value = uint32_t(int_value(x)) & mode_mask(old_mode);
      if (!unsigned_p && width < 32 && (value & (uint32_t(1) << (width - 1)))) value |= ~mode_mask(old_mode);
      return gen_rtx_CONST_INT(VOID, truncate_to_mode_width(int32_t(value), mode));
    }
    return gen_lowpart(mode, x);
  }
  // The value gets a fresh pseudo, so x itself is left unchanged.
  rtx temp = gen_reg_rtx(mode);
  convert_move(temp, x, unsigned_p);
  return temp;
}

// Without an old mode a constant is taken to be extended properly already. A caller that knows the
// mode a constant came from should pass it to convert_rtx_between_modes.
rtx convert_rtx_to_mode(machine_mode mode, rtx x, int unsigned_p) {
  return convert_rtx_between_modes(mode, VOID, x, unsigned_p);
}

// =====================================================================
// Moves and pushes.

// The stack pointer moves by an even number of bytes for every push.
static int32_t push_rounding(int32_t bytes) { return int32_t((uint32_t(bytes) + 1) & ~1u); }


// The mode of the class whose bit size is exactly bits, BLK when none.
static machine_mode mode_of_class_and_bits(mode_class cls, unsigned bits) {
  for (machine_mode m = class_narrowest_mode[cls]; m != VOID; m = mode_wider(m))
    if (mode_bitsize(m) == bits) return m;
  return BLK;
}

// The stack pointer lowered by bytes without counting the push total
// (the push that follows counts itself).
static void lower_stack_for_push(int32_t bytes) {
  // The result of the subtraction may come back in another register, and in that case it has to be
  // moved into the stack pointer.
  rtx temp = expand_binop(SI, sub_ops, stack_pointer_reg, int_rtx(bytes), stack_pointer_reg, 0, METHOD_ANY);
  if (temp != stack_pointer_reg) emit_move_insn(stack_pointer_reg, temp);
}

// From this point on the move routines take no stack slots for short complex values and emit no
// clobbers, since register assignment is being settled.
static bool reload_active() { return reload_running || reload_done; }

// The general entry for moves. It protects both operands from the queue, makes their addresses
// valid, emits the move through emit_move_insn_1 and checks the new insns for stray QUEUED rtxs.
// Both sides must have the same mode, but y may be a constant without one; BLK is refused, blocks
// go through emit_block_move.
rtx emit_move_insn(rtx x, rtx y) {
  machine_mode mode = mode_of(x);
  x = queue_protected_rtx(x, 1);
  y = queue_protected_rtx(y, 0);
  if (mode == BLK || (mode_of(y) != mode && mode_of(y) != VOID)) report_internal_abort("expr.c", 2720, "emit_move_insn");
  if (code_of(x) == MEM) {
    rtx address = mem_address(x);
    // A push writes through an address that changes the stack pointer. This is not valid as an
    // ordinary address, so it is exempted from the check that would otherwise replace it.
    bool push = pred_push(x, mode);
    if ((!valid_address_for_mode(mode, address) && !push) || (flag_force_addr && constant_address_p(address)))
      x = validate_mem_address(x);
  }
  if (code_of(y) == MEM) {
    rtx address = mem_address(y);
    if (!valid_address_for_mode(mode_of(y), address) || (flag_force_addr && constant_address_p(address)))
      y = validate_mem_address(y);
  }
  // Remembered so that the check afterwards looks at the new insns alone and not at the whole
  // chain.
  rtx before = chain_last_insn();
  rtx last = emit_move_insn_1(x, y);
  check_insns_since(before);
  return last;
}

static rtx emit_move_pattern(int32_t code, rtx x, rtx y) {
  rtx pattern = generate_pattern(code, x, y);
  if (!pattern) report_internal_abort("expr.c", 2763, "emit_move_insn_1");
  return emit_insn(pattern);
}

// A complex value whose parts have a move pattern.
static rtx emit_complex_move(rtx x, rtx y, machine_mode mode, machine_mode part) {
  int32_t code = pattern_code(move_ops, part);
  if (pred_push(x, mode)) {
    // Two pushes work when a part has an even size. A one-byte part would be rounded to two bytes
    // by its push and leave a hole, so the stack is lowered once for the whole value and the parts
    // are stored next to each other: two bytes in all, the real part at 0 and the imaginary part
    // at 1.
    int32_t n = int32_t(mode_size(part));
    if (n % 2 == 0) {
      // The imaginary part first, so that the real part ends lower.
      emit_move_pattern(code, gen_rtx_MEM(part, mem_address(x)), gen_imagpart(part, y));
      emit_move_pattern(code, gen_rtx_MEM(part, mem_address(x)), gen_realpart(part, y));
    } else {
      lower_stack_for_push(push_rounding(int32_t(mode_size(mode))));
      emit_move_insn(change_address(x, part, gen_rtx_fmt_ee(PLUS, SI, stack_pointer_reg, int_rtx(0))),
                     gen_realpart(part, y));
      emit_move_insn(change_address(x, part, gen_rtx_fmt_ee(PLUS, SI, stack_pointer_reg, int_rtx(n))),
                     gen_imagpart(part, y));
    }
    return chain_last_insn();
  }

  bool hard_x = code_of(x) == REG && reg_number(x) < first_pseudo_register;
  bool hard_y = code_of(y) == REG && reg_number(y) < first_pseudo_register;
  if (!reload_active() && mode_bitsize(mode) < 64 && (hard_x || hard_y)) {
    // A short complex value in a hard register goes through memory in a
    // mode of its whole size.
    mode_class cls = mode_class_of(mode) == MODE_COMPLEX_FLOAT ? MODE_FLOAT : MODE_INT;
    machine_mode whole = mode_of_class_and_bits(cls, mode_bitsize(mode));
    if (whole != BLK) {
      rtx slot = assign_stack_temp_slot(whole, int32_t(mode_size(mode)), 0);
      // The slot is seen in two modes, as one integer or float of the whole size and as the
      // complex value. Writing it in one mode and reading it in the other joins or splits the
      // parts without taking SUBREGs of a hard register for each part.
      rtx view = offset_mem_address(slot, mode, 0, true, true);
      current_function->inline_veto = "function using short complex types cannot be inline";
      if (hard_x) {
        emit_move_insn_1(view, y);
        return emit_move_insn_1(gen_rtx_SUBREG(whole, x, 0), slot);
      }
      emit_move_insn_1(slot, gen_rtx_SUBREG(whole, y, 0));
      return emit_move_insn_1(x, view);
    }
  }

  rtx real_x = gen_realpart(part, x), imag_x = gen_imagpart(part, x);
  // The parts are set by two separate insns. The clobber tells later passes that the old value of
  // x is dead in between; it is left out when x and y are the same, where it would destroy the
  // source.
  if (!reload_active() && x != y && (code_of(real_x) == SUBREG || code_of(imag_x) == SUBREG))
    emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, x));
  emit_move_pattern(code, real_x, gen_realpart(part, y));
  emit_move_pattern(code, imag_x, gen_imagpart(part, y));
  return chain_last_insn();
}

// The reload replacement pending for a memory reference's address.
static rtx with_reload_replacement(rtx x) {
  if (code_of(x) != MEM) return x;
  // During reload an address may have a replacement recorded that has not been written into the
  // insn. The words of the value have to be addressed through the new address, so it is fetched
  // here.
  rtx address = replacement_for_location(&mem_address(x));
  return address == mem_address(x) ? x : replace_mem_address_unchecked(x, address);
}

// Emits the move without checking or repairing addresses, so operands have to be valid already;
// emit_move_insn takes care of that for ordinary callers. It uses the move pattern of the mode,
// else the pattern of the parts of a complex mode, else one move for each word.
rtx emit_move_insn_1(rtx x, rtx y) {
  machine_mode mode = mode_of(x);
  mode_class cls = mode_class_of(mode);
  if (mode >= NUM_MACHINE_MODES) report_internal_abort("expr.c", 2746, "emit_move_insn_1");
  if (has_pattern(move_ops, mode)) return emit_move_pattern(pattern_code(move_ops, mode), x, y);

  if (cls == MODE_COMPLEX_INT || cls == MODE_COMPLEX_FLOAT) {
    machine_mode part = mode_of_class_and_bits(cls == MODE_COMPLEX_INT ? MODE_INT : MODE_FLOAT,
                                               mode_unit_size(mode) * 8);
    if (part != BLK && has_pattern(move_ops, part)) return emit_complex_move(x, y, mode, part);
  }

  // Splitting into words makes sense just for values wider than a word. A narrower mode without a
  // pattern cannot be moved at all.
  if (mode_size(mode) <= 4) report_internal_abort("expr.c", 2906, "emit_move_insn_1");
  if (pred_push(x, mode)) {
    int32_t size = int32_t(mode_size(mode));
    // A push of several words becomes one lowering of the stack pointer followed by stores at
    // fixed offsets, because the words of the value are not necessarily moved from the highest to
    // the lowest.
    lower_stack_for_push(push_rounding(size));
    rtx address = mem_address(x);
    rtx base = stack_pointer_reg;
    if (code_of(address) == POST_INC)
      base = rtx_add_constant(stack_pointer_reg, -size);
    else if (code_of(address) == POST_DEC)
      base = rtx_add_constant(stack_pointer_reg, size);
    x = change_address(x, VOID, base);
  }
  if (reload_running) {
    x = with_reload_replacement(x);
    y = with_reload_replacement(y);
  }

  // The word moves are gathered apart from the chain, since the need for a clobber in front of
  // them is known only when all destination words have been looked at.
  push_insn_sequence();
  bool need_clobber = false;
  rtx last = nullptr;
  int words = int((mode_size(mode) + 3) / 4);
  for (int i = 0; i < words; i++) {
    rtx x_word = operand_subword(x, i, true, mode);
    rtx y_word = operand_subword(y, i, true, mode);
    if (!y_word && constant_p(y)) {
      // A constant whose words cannot be named directly is placed in the constant pool and its
      // words are read from memory. If the constant was refused there too, the null check below
      // aborts.
      y = place_constant_in_pool(mode, y);
      y_word = y ? operand_subword(y, i, true, mode) : nullptr;
    } else if (!y_word) {
      y_word = operand_subword_force(y, i, mode);
    }
    if (!x_word || !y_word) report_internal_abort("expr.c", 2970, "emit_move_insn_1");
    need_clobber |= code_of(x_word) == SUBREG;
    last = emit_move_insn(x_word, y_word);
  }
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  // Needed when words are written through SUBREGs: each such store sets part of x and would
  // otherwise seem to preserve the rest of the old value.
  if (x != y && !reload_active() && need_clobber) emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, x));
  emit_insns(insns);
  return last;
}

// Pushes one value that fits a push insn or a move to a decremented stack pointer. The bytes are
// added to the push total here, so callers must not count them again; lower_stack_for_push leaves
// the total alone for the same reason.
rtx emit_single_push(machine_mode mode, rtx x, tree type) {
  int32_t size = int32_t(mode_size(mode));
  int32_t rounded = push_rounding(size);
  expr_expansion_state *state = current_expr_state();
  state->stack_push_total = int32_t(uint32_t(state->stack_push_total) + uint32_t(rounded));
  if (has_pattern(push_ops, mode)) {
    int32_t code = pattern_code(push_ops, mode);
    // The push pattern may refuse certain constants or memory forms; the value then goes through a
    // register.
    if (!insn_operand_ok(code, 0, x)) x = put_value_in_reg(mode, x);
    return emit_insn(generate_pattern(code, x));
  }
  rtx address;
  // PRE_DEC steps by the size of the mode, so it fits when rounding adds nothing. A one-byte value
  // takes two bytes of stack and needs PRE_MODIFY with the explicit step of 2.
  if (rounded == size)
    address = gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg);
  else
    address = gen_rtx_fmt_ee(PRE_MODIFY, SI, stack_pointer_reg,
                             gen_rtx_fmt_ee(PLUS, SI, stack_pointer_reg, int_rtx(-rounded)));
  rtx dest = gen_rtx_MEM(mode, address);
  if (type) {
    set_mem_attributes(dest, type, true);
    // With sibling calls the outgoing arguments can overlap the function's own incoming ones.
    // Alias set 0 conflicts with everything, which keeps reads of the old arguments from being
    // moved past this store.
    if (flag_optimize_sibling_calls) set_mem_alias_set(dest, 0);
  }
  return emit_move_insn(dest, x);
}

// Lowers the stack for a block of arguments.  Windows commits a thread's
// stack a page at a time behind a guard page, so with stack probing a
// block of 4000 bytes or more, or of a size known only at run time, is
// allocated by the probing routine, as a frame of that size is: a copy
// into the block would otherwise start below the guard page.  A constant
// size still counts in the push total.  The routine's change of the stack
// pointer is no constant, so the function keeps its frame pointer.
static void lower_stack_for_block(rtx amount) {
  amount = queue_protected_rtx(amount, 0);
  // Small constant blocks cannot skip over the guard page, so the ordinary adjustment is enough,
  // and extend_stack_pointer is used whenever probing is switched off.
  if (!target_flag_p(MASK_STACK_PROBE) || (code_of(amount) == CONST_INT && uint32_t(int_value(amount)) < 4000)) {
    extend_stack_pointer(amount);
    return;
  }
  if (code_of(amount) == CONST_INT) {
    expr_expansion_state *state = current_expr_state();
    state->stack_push_total = int32_t(uint32_t(state->stack_push_total) + uint32_t(int_value(amount)));
  }
  emit_insn(gen_allocate_stack_worker(copy_to_mode_reg(SI, amount)));
}

// Makes room on the stack for size bytes plus extra bytes of padding and returns the address of
// the block. With below non-zero the padding lies under the block, so the block starts extra bytes
// higher; otherwise the padding lies above it.
rtx allocate_push_block(rtx size, int32_t extra, int below) {
  size = convert_rtx_to_mode(SI, size, 1);
  if (code_of(size) == CONST_INT) {
    lower_stack_for_block(rtx_add_constant(size, extra));
  } else if (code_of(size) == REG && extra == 0) {
    lower_stack_for_block(size);
  } else {
    // The sum is formed in a fresh register, so the register or expression that the caller passed
    // as the size keeps its value.
    rtx temp = copy_to_mode_reg(SI, size);
    if (extra != 0) temp = expand_binop(SI, add_ops, temp, int_rtx(extra), temp, 0, METHOD_ANY);
    lower_stack_for_block(temp);
  }
  rtx address = virtual_outgoing_args_reg;
  if (extra != 0 && below) address = rtx_add_constant(address, extra);
  return make_valid_memory_address(QI, address);
}

// Arguments are pushed rather than stored into a preallocated block.
static bool pushes_allowed() {
  // Either switch rules pushes out: arguments are then written into an area that exists before
  // they are evaluated.
  return !target_flag_p(MASK_NO_PUSH_ARGS) && !target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS);
}

// The limit compared by < with the number of moves. When optimising for size it is 3, so up to two
// moves are emitted in place of a block insn or a call.
static int move_ratio() { return opt_size ? 3 : active_cost_table->move_ratio; }

// The address of an argument slot in the outgoing block.
static rtx argument_slot_address(rtx args_addr, rtx args_so_far, int32_t skip) {
  // A constant offset is folded into the address at once; a variable one stays a sum with skip
  // added to it.
  if (code_of(args_so_far) == CONST_INT) return rtx_add_constant(args_addr, int_value(args_so_far) + skip);
  return rtx_add_constant(gen_rtx_fmt_ee(PLUS, SI, args_addr, args_so_far), skip);
}

// Tries the block-move (y given) or block-clear patterns of the table
// from QImode upward; 1 when one of them did the work.  The length is
// operand 2 of a move and operand 1 of a clear, the alignment in bytes
// the operand after it.
static int try_block_patterns(const int32_t *table, rtx x, rtx y, rtx size, unsigned align) {
  rtx alignment = int_rtx(int32_t(align / 8));
  int length_operand = y ? 2 : 1;
  for (machine_mode m = QI; m != VOID; m = mode_wider(m)) {
    int32_t code = table[m];
    if (code == CODE_FOR_nothing) continue;
    // A mode may carry the count when the count is constant and at most half of the mode's range,
    // which is 127 for QImode, or when the mode has 32 bits or more. A count of unknown size
    // therefore skips the narrow patterns.
    if (!((code_of(size) == CONST_INT && uint32_t(int_value(size)) <= (mode_mask(m) >> 1)) || mode_bitsize(m) >= 32))
      continue;
    // The operands that cannot be changed are tested first. The length is not among them, because
    // it can be forced into a register.
    if (!insn_operand_ok(code, 0, x) || (y && !insn_operand_ok(code, 1, y)) ||
        !insn_operand_ok(code, length_operand + 1, alignment))
      continue;
    // If the generator gives up after all, the insns that prepared the length are deleted, so a
    // failed attempt leaves no trace before the next mode is tried.
    rtx last = chain_last_insn();
    rtx length = convert_rtx_to_mode(m, size, 1);
    if (!insn_operand_ok(code, length_operand, length)) length = copy_to_mode_reg(m, length);
    rtx pattern = y ? generate_pattern(code, x, y, length, alignment) : generate_pattern(code, x, length, alignment);
    if (pattern) {
      emit_insn(pattern);
      return 1;
    }
    delete_insns_since(last);
  }
  return 0;
}

// The patterns are checked against operands that may be volatile memory, which the recogniser
// normally refuses. The permission is switched on for the attempt alone and the previous setting
// is put back afterwards.
int try_block_move_patterns(rtx x, rtx y, rtx size, unsigned align) {
  int saved_volatile_ok = volatile_operands_ok;
  allow_volatile_operands();
  int done = try_block_patterns(block_move_code_table, x, y, size, align);
  volatile_operands_ok = saved_volatile_ok;
  return done;
}

// Piece modes: integer modes with a move pattern and an alignment of at
// most 128 bits, taken widest first below a size limit.
static machine_mode widest_int_mode_below(unsigned limit) {
  // VOID when no integer mode is smaller than the limit; the caller takes this as the end of the
  // walk.
  machine_mode best = VOID;
  for (machine_mode m = class_narrowest_mode[MODE_INT]; m != VOID; m = mode_wider(m))
    if (mode_size(m) < limit) best = m;
  return best;
}

static bool piece_mode_p(machine_mode m) { return has_pattern(move_ops, m) && mode_alignment(m) <= 128; }

// Calls step for each piece mode, widest first, below the size limit.
template <typename Step>
static void each_piece_mode(unsigned limit, Step step) {
  // The limit drops to the size of the mode just visited, so each mode comes up once. With a limit
  // of 5 the steps are SImode, HImode and QImode, and the limit of 1 then ends the loop. A mode
  // without a move pattern is passed over but still lowers the limit.
  while (limit > 1) {
    machine_mode m = widest_int_mode_below(limit);
    if (m == VOID) break;
    if (piece_mode_p(m)) step(m);
    limit = mode_size(m);
  }
}

// The number of pieces of length bytes with the piece modes below the
// limit; the length left over stays in `length`.
static int count_pieces(uint32_t &length, unsigned limit) {
  // Seven bytes with a limit of 5 give one piece of 4, one of 2 and one of 1, three in all, and
  // leave a length of 0.
  int n = 0;
  each_piece_mode(limit, [&](machine_mode m) {
    n += int(length / mode_size(m));
    length %= mode_size(m);
  });
  return n;
}

// The count considers wider modes than the copy uses, so that a copy of
// 16 bytes counts as one move.
int move_by_pieces_ninsns(uint32_t length, unsigned) {
  // The limit of 17 admits modes up to 16 bytes. Any remainder would mean that the smallest piece
  // mode is missing, and the copy itself could not finish either.
  int n = count_pieces(length, 17);
  if (length != 0) report_internal_abort("expr.c", 1541, "move_by_pieces_ninsns");
  return n;
}

namespace {
// A copy, push or store by pieces.  The source of a store is the
// constant callback.
struct piece_state {
  // A null to means that the pieces are pushed. For a store of constants, from stays null and the
  // callback supplies each piece.
  rtx to, from;
  rtx to_address, from_address;
  // With an automatically stepping address each piece uses the address as it stands; otherwise the
  // offset is added to it.
  bool to_autoinc, from_autoinc;
  // Work proceeds from the end of the block to its start, as pushes and decrementing addresses
  // require.
  bool reverse;
  int32_t offset;
  uint32_t length;
  // Null for copies. Otherwise it is called with data, the offset of the piece and its mode, and
  // returns the constant to store there.
  piece_constant_fn constant;
  void *data;
};
}  // namespace

static bool autoinc_address_p(rtx address) {
  rtx_code c = code_of(address);
  return c == PRE_DEC || c == PRE_INC || c == POST_DEC || c == POST_INC;
}

// One piece of a block at the state's offset.
static rtx piece_of(rtx mem, bool autoinc, machine_mode mode, int32_t offset) {
  // The address steps by itself, so the reference keeps it and just records the offset it stands
  // for. In the other case a new address is formed from the base and the offset.
  if (autoinc) return offset_mem_with_new_address(mem, mode, mem_address(mem), offset, false);
  return offset_mem_address(mem, mode, offset, true, true);
}

// Moves pieces of this mode while at least one whole piece is left, and leaves the shorter
// remainder to the next narrower mode through the shared state.
static void move_pieces_of_mode(machine_mode mode, piece_state &s) {
  uint32_t size = mode_size(mode);
  int32_t code = pattern_code(move_ops, mode);
  while (s.length >= size) {
    // Going backwards, the offset is lowered before the access, and going forwards it is raised
    // after it, so it names the lowest byte of the piece in both cases. Six bytes taken backwards
    // are a word at offset 2 and then a halfword at offset 0.
    if (s.reverse) s.offset -= int32_t(size);
    rtx from_piece = s.constant ? s.constant(s.data, s.offset, mode) : piece_of(s.from, s.from_autoinc, mode, s.offset);
    if (s.to)
      emit_insn(generate_pattern(code, piece_of(s.to, s.to_autoinc, mode, s.offset), from_piece));
    else
      emit_single_push(mode, from_piece, nullptr);
    if (!s.reverse) s.offset += int32_t(size);
    s.length -= size;
  }
}

// The destination part of the state: to, or pushes without one.
static void set_piece_destination(piece_state &s, rtx to, uint32_t length) {
  // Sets the direction, the starting offset and the length. Pushes start with the last bytes
  // because the stack grows downward: the piece pushed last ends up at the lowest address, where
  // the block begins.
  s.to = to;
  if (to) {
    s.to_address = mem_address(to);
    s.to_autoinc = autoinc_address_p(s.to_address);
    s.reverse = code_of(s.to_address) == PRE_DEC || code_of(s.to_address) == POST_DEC;
  } else {
    // Pushes: taken from the end downward.
    s.to_autoinc = true;
    s.reverse = true;
  }
  // Starting at the length fits the decrement before each access in move_pieces_of_mode.
  s.offset = s.reverse ? int32_t(length) : 0;
  s.length = length;
}

// With more than two pieces a constant address goes into a register, so
// that each piece has a short displacement.
static rtx piece_base_in_register(rtx mem, rtx address) {
  return replace_mem_address(mem, copy_address_to_reg(address));
}

// Copies a block of constant length with single moves, or pushes it when to is null. Whether this
// is worth while is decided by the caller with move_by_pieces_ninsns. The areas must not overlap,
// as the pieces are read and written in turn.
void move_by_pieces(rtx to, rtx from, uint32_t length, unsigned align) {
  piece_state s{};
  s.from = from;
  s.from_address = mem_address(from);
  s.from_autoinc = autoinc_address_p(s.from_address);
  set_piece_destination(s, to, length);
  // With at most two pieces a constant address costs less than the register it would need. Nothing
  // is gained either when both addresses step by themselves.
  if (!(s.from_autoinc && s.to_autoinc) && move_by_pieces_ninsns(length, align) > 2) {
    if (!s.from_autoinc && constant_p(s.from_address)) s.from = piece_base_in_register(s.from, s.from_address);
    if (to && !s.to_autoinc && constant_p(s.to_address)) s.to = piece_base_in_register(s.to, s.to_address);
  }
  // Pieces are at most 4 bytes wide here, while the count used for the decision admits pieces of
  // up to 16.
  each_piece_mode(5, [&s](machine_mode m) { move_pieces_of_mode(m, s); });
  if (s.length != 0) report_internal_abort("expr.c", 1470, "move_by_pieces");
}

// Stores the constants of the callback into length bytes of to.
static void store_by_pieces_1(rtx to, uint32_t length, piece_constant_fn constant, void *data, unsigned align) {
  // The same machinery as move_by_pieces with the callback as the source. The caller must have
  // protected the destination and judged the number of stores.
  piece_state s{};
  s.constant = constant;
  s.data = data;
  set_piece_destination(s, to, length);
  if (!s.to_autoinc && move_by_pieces_ninsns(length, align) > 2 && constant_p(s.to_address))
    s.to = piece_base_in_register(s.to, s.to_address);
  each_piece_mode(5, [&s](machine_mode m) { move_pieces_of_mode(m, s); });
  if (s.length != 0) report_internal_abort("expr.c", 2495, "store_by_pieces_1");
}

// ---------------------------------------------------------------------
// Block moves, stores by pieces and block clearing.

namespace {

// The declarations of "memcpy" and "memset", made on first use.
tree block_routine_decls[2];

// which is 0 for "memcpy" and 1 for "memset". The declaration is built as an external function
// that raises no exceptions and is shared by all later calls.
tree block_routine_decl(int which) {
  tree &decl = block_routine_decls[which];
  if (!decl) {
    // Registered before the node is made, so that a later collection finds the declaration through
    // this static variable. The registration happens once because the variable is non-null
    // afterwards.
    gc_register_tree_root(&decl, 1);
    tree type = function_type_returning(std_void_ptr_type, nullptr);
    decl = build_decl_node(FUNCTION_DECL, identifier_from_string(which ? "memset" : "memcpy"), type);
    as_decl(decl)->external_flag = 1;
    decl->public_flag = 1;
    as_decl(decl)->artificial_flag = 1;
    decl->nothrow_flag = 1;
    make_decl_rtl(decl, nullptr);
    assemble_external(decl);
  }
  return decl;
}

// The library call to the block routine with the arguments made from
// the rtxs; a read-only object that the call initialises is clobbered
// after it, so that no read of it moves before the call.
rtx call_block_routine(int which, rtx object, rtx address, rtx second, tree second_type, rtx size) {
  // The list is built from the last argument to the first, since each new cell goes to the front.
  // The call sees address, second argument and size.
  tree arguments = tree_list_cons(nullptr, rtx_to_tree(size_type, size), nullptr);
  arguments = tree_list_cons(nullptr, rtx_to_tree(second_type, second), arguments);
  arguments = tree_list_cons(nullptr, rtx_to_tree(std_void_ptr_type, address), arguments);
  rtx value = expand_expr(make_builtin_call_expr(block_routine_decl(which), arguments), nullptr, VOID,
                          MODIFIER_NORMAL);
  if (unchanging_flag(object)) emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, object));
  return value;
}

// The library call receives the size in the mode of the size type, so a constant or a value of
// another mode is brought into a register of that mode.
rtx size_in_register(rtx size) { return copy_to_mode_reg(type_mode(size_type), size); }

// The callback for clearing: the same zero serves for every offset and every mode.
rtx zero_piece(void *, int32_t, machine_mode) { return const_int_0; }

}  // namespace

// Copies size bytes from y to x by single moves, by a block insn or by a call to "memcpy", in this
// order of preference. The result is the value of the call, or null when the copy was done in
// place. As with "memcpy", the two areas must not overlap.
rtx emit_block_move(rtx x, rtx y, rtx size) {
  if (mode_of(x) != BLK || mode_of(y) != BLK) report_internal_abort("expr.c", 1683, "emit_block_move");
  x = queue_protected_rtx(x, 1);
  y = queue_protected_rtx(y, 0);
  size = size ? queue_protected_rtx(size, 0) : nullptr;
  if (code_of(x) != MEM || code_of(y) != MEM || !size) report_internal_abort("expr.c", 1690, "emit_block_move");
  // The weaker of the two alignments is what the copy can count on.
  unsigned align = std::min(mem_align(x), mem_align(y));

  if (code_of(size) == CONST_INT && move_by_pieces_ninsns(uint32_t(int_value(size)), align) < move_ratio()) {
    move_by_pieces(x, y, uint32_t(int_value(size)), align);
    return nullptr;
  }
  if (try_block_move_patterns(x, y, size, align)) return nullptr;
  // The addresses and the size are copied now: a value protected
  // earlier may be stale after the queue is flushed.
  rtx destination = copy_to_mode_reg(SI, mem_address(x));
  rtx source = copy_to_mode_reg(SI, mem_address(y));
  return call_block_routine(0, x, destination, source, std_void_ptr_type, size_in_register(size));
}

// Answers whether store_by_pieces may be used for this length. The callback and its data play no
// part in the answer; the length and the move ratio decide.
int can_store_by_pieces(uint32_t length, piece_constant_fn, void *, unsigned align) {
  if (move_by_pieces_ninsns(length, align) >= move_ratio()) return 0;
  // Repeats the count with the narrower pieces that are really used and insists that they cover
  // the length completely.
  count_pieces(length, 5);
  if (length != 0) report_internal_abort("expr.c", 2405, "can_store_by_pieces");
  return 1;
}

// The caller is expected to have asked can_store_by_pieces first: a length beyond the ratio aborts
// here and does not fall back to another method.
void store_by_pieces(rtx to, uint32_t length, piece_constant_fn constant, void *data, unsigned align) {
  if (move_by_pieces_ninsns(length, align) >= move_ratio()) report_internal_abort("expr.c", 2454, "store_by_pieces");
  to = queue_protected_rtx(to, 1);
  store_by_pieces_1(to, length, constant, data, align);
}

// Applies no limit on the number of stores; clear_block_storage checks it before calling.
void zero_by_pieces(rtx to, uint32_t length, unsigned align) { store_by_pieces_1(to, length, zero_piece, nullptr, align); }

// Sets size bytes of object to zero, in the same order of preference as emit_block_move: by
// stores, by a block insn, or by "memset". The result is null unless the library was called.
rtx clear_block_storage(rtx object, rtx size) {
  unsigned align = code_of(object) == MEM ? mem_align(object) : mode_alignment(mode_of(object));
  // An object that has a mode of its own and is cleared completely takes a single move of that
  // mode's zero. It may be a register here; the ways below need memory.
  if (mode_of(object) != BLK && code_of(size) == CONST_INT && mode_size(mode_of(object)) == uint32_t(int_value(size))) {
    emit_move_insn(object, mode_constants[0][mode_of(object)]);
    return nullptr;
  }
  object = queue_protected_rtx(object, 1);
  size = queue_protected_rtx(size, 0);
  if (code_of(size) == CONST_INT && move_by_pieces_ninsns(uint32_t(int_value(size)), align) < move_ratio()) {
    zero_by_pieces(object, uint32_t(int_value(size)), align);
    return nullptr;
  }
  if (try_block_patterns(block_clear_code_table, object, nullptr, size, align)) return nullptr;
  rtx address = copy_to_mode_reg(SI, mem_address(object));
  return call_block_routine(1, object, address, const_int_0, std_int_type, size_in_register(size));
}

// Pushes or stores a block argument.
static void push_block_argument(rtx x, tree type, rtx size, unsigned align, int partial, int32_t extra, rtx args_addr,
                                rtx args_so_far, int reg_parm_stack_space) {
  // Passes a block argument whose first partial words travel in registers. The remaining bytes are
  // pushed piece by piece, or copied into a slot that is found at args_addr or allocated now.
  if (!size) report_internal_abort("expr.c", 3330, "emit_push_insn");
  int32_t used = partial * 4 / 4 * 4;
  rtx inner = used ? offset_mem_address(x, BLK, used, true, true) : x;
  // With stack space reserved for register parameters, the part on the stack keeps its place
  // behind the space of the words in registers. Without it, the stack part starts at the beginning
  // of the slot.
  int32_t skip = reg_parm_stack_space ? used : 0;

  // Direct pushes need a small constant size that the stack rounding does not enlarge; otherwise
  // padding would fall inside the block. They are also ruled out when the caller has laid out the
  // argument area itself.
  if (!args_addr && pushes_allowed() && code_of(size) == CONST_INT && skip == 0 &&
      move_by_pieces_ninsns(uint32_t(int_value(size) - used), align) < move_ratio() &&
      push_rounding(int_value(size)) == int_value(size)) {
    // The padding is allocated before the data, so it comes to lie above the block on the
    // downward-growing stack.
    if (extra) extend_stack_pointer(int_rtx(extra));
    move_by_pieces(nullptr, inner, uint32_t(int_value(size) - used), align);
    return;
  }

  // From here on the size means the bytes that go to memory. For a block of 12 bytes with one word
  // in a register it is 8.
  if (partial) {
    if (code_of(size) == CONST_INT)
      size = int_rtx(int_value(size) - used);
    else
      size = expand_binop(mode_of(size), sub_ops, size, int_rtx(used), nullptr, 1, METHOD_ANY);
  }
  rtx address;
  if (args_addr) {
    address = make_valid_memory_address(BLK, argument_slot_address(args_addr, args_so_far, skip));
  } else {
    address = allocate_push_block(size, extra, 0);
    extra = 0;
  }
  rtx target = gen_rtx_MEM(BLK, address);
  if (type) {
    set_mem_attributes(target, type, true);
    // The callee may access the argument through any type, and the copies made here use modes of
    // their own, so the slot conflicts with all other memory.
    set_mem_alias_set(target, 0);
  } else {
    set_mem_align(target, align);
  }

  if (code_of(size) == CONST_INT && move_by_pieces_ninsns(uint32_t(int_value(size)), align) < move_ratio()) {
    move_by_pieces(target, inner, uint32_t(int_value(size)), align);
    return;
  }
  if (try_block_move_patterns(target, inner, size, align)) return;

  // The arguments of the library call are themselves pushed, which moves the area these virtual
  // registers refer to. The address is therefore fixed in a register before the first of those
  // pushes.
  if (!target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS) &&
      (rtx_mentioned_in_p(virtual_stack_dynamic_reg, address) || rtx_mentioned_in_p(virtual_outgoing_args_reg, address)))
    address = copy_into_new_reg(address);
  expr_expansion_state *state = current_expr_state();
  // While this count is raised flush_pending_stack_adjust emits nothing, so no earlier deferred
  // pop is carried out amid the pushes of the copy's own arguments.
  state->defer_pop_inhibit++;
  machine_mode size_mode = type_mode(size_type);
  emit_libcall_no_value(libcall_symbols[LIBCALL_MEMCPY], libcall_normal, VOID, 3, address, int(SI),
                        mem_address(inner), int(SI), convert_rtx_to_mode(size_mode, size, size_type->unsigned_flag),
                        int(size_mode));
  state->defer_pop_inhibit--;
}

// Passes one argument. Blocks go to push_block_argument, a value that lies entirely on the stack
// is pushed or stored in one piece, and a value divided between registers and stack is pushed word
// by word. The part in registers is loaded last.
void emit_push_insn(rtx x, machine_mode mode, tree type, rtx size, unsigned align, int partial, rtx reg,
                    int32_t extra, rtx args_addr, rtx args_so_far, int reg_parm_stack_space, rtx alignment_pad) {
  x = queue_protected_rtx(x, 0);
  if (mode == BLK) {
    push_block_argument(x, type, size, align, partial, extra, args_addr, args_so_far, reg_parm_stack_space);
  } else if (partial <= 0) {
    if (extra && !args_addr) extend_stack_pointer(int_rtx(extra));
    if (args_addr || !pushes_allowed()) {
      // The slot lies at args_addr plus the offset used so far, so both must be given whenever
      // arguments are stored and not pushed.
      rtx address = code_of(args_so_far) == CONST_INT ? rtx_add_constant(args_addr, int_value(args_so_far))
                                                      : gen_rtx_fmt_ee(PLUS, SI, args_addr, args_so_far);
      rtx dest = gen_rtx_MEM(mode, make_valid_memory_address(mode, address));
      if (type) {
        set_mem_attributes(dest, type, true);
        // Alias set 0 keeps accesses of the callee's parameter, under whatever type, from being
        // reordered with this store.
        set_mem_alias_set(dest, 0);
      }
      emit_move_insn(dest, x);
    } else {
      emit_single_push(mode, x, type);
    }
  } else {
    if (extra && !args_addr) extend_stack_pointer(int_rtx(extra));
    if (code_of(x) == REG && reg_number(x) < first_pseudo_register && mode_class_of(mode) != MODE_INT)
      x = copy_into_new_reg(x);
    int32_t base = code_of(args_so_far) == CONST_INT ? int_value(args_so_far) : 0;
    // The words are pushed from the last down to the first one not passed in a register, which
    // leaves them in ascending order in memory.
    for (int i = int(mode_size(mode) / 4) - 1; i >= partial; i--) {
      // Without reserved space the stack part starts at the base, so the words in registers are
      // subtracted. With base 0 and one word in a register, word 2 goes to offset 4; with reserved
      // space it goes to 8.
      int32_t offset = base + 4 * i - (reg_parm_stack_space ? 0 : 4 * partial);
      emit_push_insn(operand_subword_force(x, i, mode), word_mode, nullptr, nullptr, 0, 0, nullptr, 0, args_addr,
                     int_rtx(offset), reg_parm_stack_space, alignment_pad);
    }
  }
  // Loading the argument registers has to wait until the stack part is finished, because the code
  // that stores it may use or call something that uses the same hard registers.
  if (partial > 0 && reg) {
    if (code_of(reg) == PARALLEL)
      emit_group_load(reg, x, -1);
    else
      load_block_into_regs(reg_number(reg), x, partial, mode);
  }
  // Padding that belongs after the argument; with a preallocated area there is nothing to adjust.
  if (alignment_pad && !args_addr) extend_stack_pointer(alignment_pad);
}

// The object that holds the bits a reference designates: its size, its
// position from the start of the object (a constant bit position plus a
// variable byte offset, null when there is none), the mode of the field
// (VOID for a bit-field), its signedness and whether a reference on the
// way is volatile.
tree decompose_reference(tree exp, int *bit_size, int *bit_position, tree *offset, int *mode,
                         int *unsigned_p, int *volatile_p) {
  // The size, mode and signedness come from the outermost reference. The loop afterwards goes
  // inward and adds up positions until it reaches something that is no reference, and that object
  // is the result. An exp that is no reference at all comes back unchanged with position 0.
  tree size_tree = nullptr;
  machine_mode field_mode = VOID;
  int bits = 0;

  if (exp->code == COMPONENT_REF) {
    tree field = tree_operand(exp, 1);
    // The size of the field and not of its type, because a bit-field is narrower than the type it
    // is declared with.
    size_tree = decl_size(field);
    // A bit-field keeps VOID as its mode, which tells callers that it cannot be reached by an
    // ordinary memory access.
    if (!as_decl(field)->bit_field_flag) field_mode = decl_mode(field);
    *unsigned_p = field->unsigned_flag;
  } else if (exp->code == BIT_FIELD_REF) {
    size_tree = tree_operand(exp, 1);
    *unsigned_p = exp->unsigned_flag;
  } else {
    field_mode = type_mode(exp->type);
    *unsigned_p = exp->type->unsigned_flag;
    // A BLK object has no size in its mode, so the size of the type is used; other modes know
    // their width.
    if (field_mode == BLK)
      size_tree = type_size(exp->type);
    else
      bits = int(mode_bitsize(field_mode));
  }
  if (size_tree) {
    if (size_tree->code == INTEGER_CST && fits_host_word_p(size_tree, 1) &&
        tree_low_cst(size_tree, 1) <= uint32_t(INT32_MAX)) {
      bits = int(tree_low_cst(size_tree, 1));
    } else {
      // A size that is variable or does not fit a positive int is reported as -1 with BLK mode.
      // Callers must test for this before they divide by the size or build a mask from it.
      field_mode = BLK;
      bits = -1;
    }
  }

  // Walk down to the object, adding up the positions.
  int64_t position = 0;
  tree variable = nullptr;
  // Collects byte offsets that are not known at compile time. The first becomes the sum itself, so
  // the result stays null when every part was constant.
  auto add_variable = [&](tree bytes) {
    bytes = convert_to_type(size_type, bytes);
    variable = variable ? size_binop(PLUS_EXPR, variable, bytes) : bytes;
  };
  for (;;) {
    if (exp->code == BIT_FIELD_REF) {
      tree pos = tree_operand(exp, 2);
      if (pos->code == INTEGER_CST && fits_host_word_p(pos, 0))
        position += int32_t(tree_low_cst(pos, 0));
      else
        add_variable(size_binop(FLOOR_DIV_EXPR, convert_to_type(bitsize_type, pos),
                                bitsize_unit_cst));
    } else if (exp->code == COMPONENT_REF) {
      tree field = tree_operand(exp, 1);
      tree bytes = decl_field_offset(field);
      tree field_bits = decl_field_bit_offset(field);
      if (field_bits && field_bits->code == INTEGER_CST && fits_host_word_p(field_bits, 0))
        position += int32_t(tree_low_cst(field_bits, 0));
      // The byte offset of the field counts eightfold and the bit offset within it is added
      // separately: a field at byte 4 and bit 3 lies at bit position 35.
      if (bytes && bytes->code == INTEGER_CST && fits_host_word_p(bytes, 0))
        position += int64_t(int32_t(tree_low_cst(bytes, 0))) * 8;
      else if (bytes)
        add_variable(bytes);
    } else if (exp->code == ARRAY_REF || exp->code == ARRAY_RANGE_REF) {
      tree index = tree_operand(exp, 1);
      tree domain = type_domain(tree_operand(exp, 0)->type);
      tree low_bound = domain ? type_min_value(domain) : nullptr;
      tree element_size = type_size_unit(exp->type);
      // Array positions count from the lower bound. With a lower bound of 1, index 1 designates
      // the first element and contributes nothing.
      if (low_bound && !integer_zero_cst_p(low_bound))
        index = fold(build(MINUS_EXPR, index->type, index, low_bound));
      if (index->code == INTEGER_CST && element_size && element_size->code == INTEGER_CST &&
          fits_host_word_p(index, 0) && fits_host_word_p(element_size, 1)) {
        // Constant index times element size in bits: element 3 of an array of 4-byte elements adds
        // 3 * 4 * 8 = 96.
        position += int64_t(int32_t(tree_low_cst(index, 0))) *
                    int64_t(tree_low_cst(element_size, 1)) * 8;
      } else if (element_size) {
        add_variable(fold(build(MULT_EXPR, size_type, convert_to_type(size_type, index),
                                convert_to_type(size_type, element_size))));
      }
    } else if (exp->code != NON_LVALUE_EXPR &&
               !((exp->code == NOP_EXPR || exp->code == CONVERT_EXPR) &&
                 type_mode(exp->type) == type_mode(tree_operand(exp, 0)->type))) {
      // Conversions are looked through while they keep the mode, since they leave the bits in
      // place. The first node that is neither a reference nor such a conversion is the object.
      break;
    }
    // Set for each volatile node passed on the way. The object at the end of the walk is not
    // examined, so its own volatility must come from its rtx.
    if (exp->volatile_flag) *volatile_p = 1;
    exp = tree_operand(exp, 0);
  }

  // A position beyond the host word counts as variable.
  if (position < INT32_MIN || position > INT32_MAX) {
    // The whole bytes go into the variable offset and the remainder below 8 bits stays in the
    // position, so their sum still names the same bit.
    add_variable(size_constant_of_kind(int32_t(position / 8), SIZETYPE));
    position %= 8;
  }
  *bit_size = bits;
  *bit_position = int(position);
  *offset = variable;
  *mode = field_mode;
  return exp;
}


// ---------------------------------------------------------------------
// The expression expander: the common steps and the dispatch over tree
// codes, declarations, constants and the special forms.

tree placeholder_list;

namespace {

// The SAVE_EXPRs walked by the current top-level safe_from_p.
tree visited_save_exprs;

// The move ratio of the copies by pieces.
int pieces_move_ratio() { return opt_size ? 3 : active_cost_table->move_ratio; }

// An integer constant node is two words, so the upper one is filled with the sign of the value.
tree int_tree(int32_t value) {
  tree t = make_int_cst(uint32_t(value), value < 0 ? -1 : 0);
  t->type = std_int_type;
  return t;
}

// Modes without an entry in the table of zeros get the plain integer zero, so the result is never
// null.
rtx zero_of_mode(machine_mode mode) {
  rtx zero = mode_constants[0][mode];
  return zero ? zero : const_int_0;
}

// Signed integer arithmetic uses the overflow-checking operations when flag_trapv is set. Unsigned
// and non-integer modes keep the ordinary ones.
bool trapping_choice_p(tree type, machine_mode mode) {
  return flag_trapv && !type->unsigned_flag && mode_class_of(mode) == MODE_INT;
}

// The function that a declaration or saved expression belongs to, when it
// is neither the current function nor the one being integrated.
bool other_function_p(tree context) {
  // No context means that nothing ties the object to a function, so it does not count as foreign.
  return context && context != current_function_tree && context != decl_being_integrated;
}

rtx expand_declaration(tree exp, machine_mode mode, int modifier);
rtx expand_label_address(tree exp, int modifier);
rtx expand_binding_forms(tree exp, rtx target, machine_mode tmode, int modifier, int ignore);
rtx expand_finally_forms(tree exp, rtx target, machine_mode tmode, int modifier);

}  // namespace

// Defined with the references, arithmetic and conversions below.
// Each sets *handled to false for a code it does not expand.
rtx expand_reference_code(tree exp, rtx target, machine_mode tmode, int modifier, rtx original_target,
                          rtx subtarget, int ignore, bool *handled);
rtx expand_arithmetic_code(tree exp, rtx target, machine_mode tmode, int modifier, rtx original_target,
                           rtx subtarget, int ignore, bool *handled);

// The constants of static initialisers: integers, addresses of static
// objects and constants, their sums and differences, and conversions of
// them.  The general expansion takes them over once the address helpers
// fold constant sums.
static rtx expand_static_initializer(tree exp) {
  // Works without emitting insns, because an initialiser has none to run. Null means that the
  // expression is no constant of the supported kinds, and sums pass a null operand on to their
  // caller.
  machine_mode mode = type_mode(exp->type);
  switch (exp->code) {
    case INTEGER_CST:
      return immed_double_const(int_cst_low(exp), int_cst_high(exp), mode);
    case ADDR_EXPR: {
      tree object = tree_operand(exp, 0);
      // A label's address goes through the label rule, which records the
      // label as forced: jump optimisation must keep it and the code after it.
      if (object->code == LABEL_DECL) return mem_address(expand_label_address(object, MODIFIER_STATIC_INIT));
      if (object->code >= LAST_AND_UNUSED_TREE_CODE) {
        // An object of the language's own codes.
        rtx x = lang_expand_expr(object, nullptr, VOID, MODIFIER_STATIC_INIT);
        return x && code_of(x) == MEM ? mem_address(x) : nullptr;
      }
      address_constant value;
      decode_addr_const(exp, &value);
      // An offset of zero needs no CONST wrapper around a sum; the bare address serves.
      if (value.offset == 0) return value.base;
      return gen_rtx_fmt_e(CONST, mode,
                           gen_rtx_fmt_ee(PLUS, mode, value.base, gen_rtx_CONST_INT(VOID, int32_t(value.offset))));
    }
    case PLUS_EXPR:
    case MINUS_EXPR: {
      rtx a = expand_static_initializer(tree_operand(exp, 0));
      rtx b = expand_static_initializer(tree_operand(exp, 1));
      if (!a || !b) return nullptr;
      // The wrappers are removed so that the terms inside can be combined. The result receives one
      // wrapper of its own.
      if (code_of(a) == CONST) a = rtx_op(a, 0);
      if (code_of(b) == CONST) b = rtx_op(b, 0);
      bool plus = exp->code == PLUS_EXPR;
      if (code_of(a) == CONST_INT && code_of(b) == CONST_INT)
        return gen_int_for_mode(int32_t(plus ? uint32_t(int_value(a)) + uint32_t(int_value(b))
                                             : uint32_t(int_value(a)) - uint32_t(int_value(b))),
                                mode);
      // A sum may name the integer first; after the exchange the symbolic term is the first
      // operand. A difference cannot be exchanged, so an integer minus a symbol goes to the
      // general form at the end.
      if (plus && code_of(a) == CONST_INT) std::swap(a, b);
      // A symbolic term and a constant: one sum of the two.
      if (code_of(b) == CONST_INT) {
        // The two integers are merged into one. For (symbol + 8) - 4 the constant starts as -4,
        // the 8 inside the first operand makes it 4, and the result is symbol + 4.
        uint32_t c = plus ? uint32_t(int_value(b)) : 0 - uint32_t(int_value(b));
        if (code_of(a) == PLUS && code_of(rtx_op(a, 1)) == CONST_INT) {
          c += uint32_t(int_value(rtx_op(a, 1)));
          a = rtx_op(a, 0);
        }
        // The offsets cancelled out, and the symbolic term is returned without a sum.
        if (c == 0) return a;
        return gen_rtx_fmt_e(CONST, mode, gen_rtx_fmt_ee(PLUS, mode, a, gen_rtx_CONST_INT(VOID, int32_t(c))));
      }
      return gen_rtx_fmt_e(CONST, mode, gen_rtx_fmt_ee(plus ? PLUS : MINUS, mode, a, b));
    }
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR: {
      tree operand = tree_operand(exp, 0);
      rtx x = expand_static_initializer(operand);
      machine_mode from = type_mode(operand->type);
      if (!x || from == mode || code_of(x) == CONST_INT) return x;
      if (mode_size(mode) < mode_size(from)) return simplify_gen_subreg(mode, x, from, 0);
      return gen_rtx_fmt_e(operand->type->unsigned_flag ? ZERO_EXTEND : SIGN_EXTEND, mode, x);
    }
    default:
      return nullptr;
  }
}


// Accepts a pseudo that may hold an intermediate result. Hard registers are refused since other
// code may need them meanwhile, registers marked unchanging because they are set once, and
// everything is refused while subexpressions are to be kept for later reuse.
rtx usable_subtarget(rtx target) {
  if (target && code_of(target) == REG && reg_number(target) >= first_pseudo_register &&
      !unchanging_flag(target) && !keep_subexpressions_p())
    return target;
  return nullptr;
}

// Emits the code for exp and returns an rtx for its value. target and tmode are suggestions: the
// value may come back elsewhere or in another mode, so the caller has to compare and move or
// convert it. const_int_0 as the target says that only side effects matter. The modifier selects
// address sums, memory references or static initialisers.
rtx expand_expr(tree exp, rtx target, machine_mode tmode, int modifier) {
  if (modifier == MODIFIER_STATIC_INIT) return expand_static_initializer(exp);
  tree type = exp->type;
  if (exp == error_mark_tree || type == error_mark_tree) return zero_of_mode(tmode);
  machine_mode mode = type_mode(type);
  tree_code code = exp->code;
  rtx subtarget = usable_subtarget(target);
  rtx original_target = target;
  bool conversion = code == CONVERT_EXPR || code == NOP_EXPR || code == NON_LVALUE_EXPR ||
                    code == VIEW_CONVERT_EXPR || code == REFERENCE_EXPR;
  int ignore = target == const_int_0 || ((conversion || code == COND_EXPR) && type->code == VOID_TYPE);

  if (ignore) {
    char cls = tree_class(exp);
    // With the value unused and no side effects there is nothing to emit.
    if (!exp->side_effects_flag) return const_int_0;
    // Reading a volatile object is itself an effect. The value is expanded as though it were
    // wanted and, if it is memory, loaded into a register that nobody uses.
    if (exp->volatile_flag && code != FUNCTION_DECL && mode != VOID && mode != BLK &&
        modifier != MODIFIER_STATIC_ADDRESS) {
      rtx value = expand_expr(exp, nullptr, VOID, modifier);
      if (code_of(value) == MEM) copy_into_new_reg(value);
      return const_int_0;
    }
    // For an unused value the operation itself can go, and what remains are the side effects of
    // the operands. The same reasoning covers the binary codes and bit references below.
    if (cls == '1' || code == COMPONENT_REF || code == INDIRECT_REF || code == BUFFER_REF)
      return expand_expr(tree_operand(exp, 0), const_int_0, VOID, modifier);
    if (cls == '2' || cls == '<' || code == ARRAY_REF || code == ARRAY_RANGE_REF) {
      expand_expr(tree_operand(exp, 0), const_int_0, VOID, modifier);
      expand_expr(tree_operand(exp, 1), const_int_0, VOID, modifier);
      return const_int_0;
    }
    // When the second operand has no effects it does not matter whether it would have been
    // evaluated. Otherwise the short circuit has to be kept and the normal expansion does it.
    if ((code == TRUTH_ANDIF_EXPR || code == TRUTH_ORIF_EXPR) && !tree_operand(exp, 1)->side_effects_flag)
      return expand_expr(tree_operand(exp, 0), const_int_0, VOID, modifier);
    if (code == BIT_FIELD_REF) {
      for (int i = 0; i < 3; i++) expand_expr(tree_operand(exp, i), const_int_0, VOID, modifier);
      return const_int_0;
    }
    // The remaining codes are expanded in full for their effects. const_int_0 was just a signal,
    // and it must not be taken for a place to store into.
    target = nullptr;
  }

  // While common subexpressions are still to be found, values go into
  // fresh pseudos.
  if (!cse_finished && mode != BLK && target &&
      (code_of(target) != REG || reg_number(target) < first_pseudo_register) &&
      !(code == CONSTRUCTOR && mode_size(mode) > 4))
    target = subtarget;

  switch (code) {
    case INTEGER_CST: {
      rtx value = immed_double_const(int_cst_low(exp), int_cst_high(exp), mode);
      // An overflowed constant is put into a register so that enclosing expressions do not treat
      // it as a valid constant and fold it further.
      if (tree_overflow_p(exp) && modifier != MODIFIER_STATIC_INIT) value = put_value_in_reg(mode, value);
      return value;
    }
    case REAL_CST:
      return const_double_from_real_cst(exp);
    case COMPLEX_CST:
    case STRING_CST: {
      // The memory constant is made at the first use and remembered on the node, so each use
      // refers to the same object.
      if (!constant_rtl(exp)) constant_rtl(exp) = tree_constant_to_mem(exp, 1);
      rtx mem = constant_rtl(exp);
      // Callers that asked for an address sum or a static address take the reference as it is. For
      // ordinary uses the address has to be one that an insn accepts.
      if ((modifier < MODIFIER_ADDRESS_SUM || modifier > MODIFIER_STATIC_INIT) &&
          (!valid_address_for_mode(mode, mem_address(mem)) ||
           (flag_force_addr && code_of(mem_address(mem)) != REG)))
        return replace_mem_address(mem, copy_address_to_reg(mem_address(mem)));
      return mem;
    }
    case CONST_DECL:
      return expand_expr(decl_initial(exp), target, VOID, MODIFIER_NORMAL);
    case LABEL_DECL:
      return expand_label_address(exp, modifier);
    case VAR_DECL:
    case PARM_DECL:
    case FUNCTION_DECL:
    case RESULT_DECL:
      return expand_declaration(exp, mode, modifier);

    case BUFFER_REF:
    case FIX_CEIL_EXPR:
    case FIX_FLOOR_EXPR:
    case FIX_ROUND_EXPR:
    case ENTRY_VALUE_EXPR:
    case FDESC_EXPR:
      report_internal_abort("expr.c", 6010, "expand_expr");

    case COMPOUND_EXPR:
      expand_expr(tree_operand(exp, 0), const_int_0, VOID, MODIFIER_NORMAL);
      // The comma operator is a sequence point: increments from the first operand must be visible
      // to the second.
      flush_increment_queue();
      return expand_expr(tree_operand(exp, 1), ignore ? const_int_0 : target, VOID, MODIFIER_NORMAL);

    case CALL_EXPR: {
      tree function = tree_operand(exp, 0);
      if (function->code == ADDR_EXPR && tree_operand(function, 0)->code == FUNCTION_DECL &&
          as_decl(tree_operand(function, 0))->built_in_class != NOT_BUILT_IN) {
        // Built-in functions of the language front end are expanded by its own hook, the rest by
        // the common builtin expander. A call through anything but the plain address of a
        // declaration takes the ordinary path.
        if (as_decl(tree_operand(function, 0))->built_in_class == BUILT_IN_FRONTEND)
          return lang_expand_expr(exp, original_target, tmode, modifier);
        return expand_builtin(exp, target, subtarget, tmode, ignore);
      }
      return expand_call(exp, target, ignore);
    }

    case BIND_EXPR:
    case CLEANUP_POINT_EXPR:
    case WITH_CLEANUP_EXPR:
      return expand_binding_forms(exp, target, tmode, modifier, ignore);

    case PLACEHOLDER_EXPR: {
      tree slot = nullptr;
      tree object = lookup_placeholder_object(exp, &slot);
      if (!object) report_internal_abort("expr.c", 6420, "expand_expr");
      tree saved = placeholder_list;
      // While the object is expanded, the list begins behind the entry that supplied it.
      // Placeholders inside the object then refer to enclosing records and cannot find the same
      // entry again.
      placeholder_list = slot->chain;
      rtx value = expand_expr(object, original_target, tmode, modifier);
      placeholder_list = saved;
      return value;
    }
    case WITH_RECORD_EXPR: {
      // Makes the record available to placeholders below this node. The entry is removed
      // afterwards, so the list behaves as a stack.
      placeholder_list = tree_list_cons(tree_operand(exp, 1), nullptr, placeholder_list);
      rtx value = expand_expr(tree_operand(exp, 0), original_target, tmode, modifier);
      placeholder_list = placeholder_list->chain;
      return value;
    }

    case UNSAVE_EXPR: {
      rtx value = expand_expr(tree_operand(exp, 0), target, tmode, modifier);
      // Resets the saved state inside the operand after expansion, so that the same tree can be
      // expanded again and evaluated anew.
      tree_operand(exp, 0) = unsave_expr_now(tree_operand(exp, 0));
      return value;
    }
    case RTL_EXPR: {
      if (rtx sequence = rtl_expr_sequence(exp)) {
        // The insns are emitted once; the constant 0 marks them emitted.
        if (sequence == const_int_0) report_internal_abort("expr.c", 6470, "expand_expr");
        emit_insns(sequence);
        // Replaces the sequence by a marker. Asking for the same statement expression a second
        // time would duplicate its insns, and the check above turns that into an abort.
        set_exp_rtl_operand(exp, 0, const_int_0);
      }
      // The result may live in a temporary that belongs to the expression. It must be preserved
      // before the other temporaries are released.
      keep_rtl_expr_result_slot(rtl_expr_rtl(exp));
      release_rtl_expr_temp_slots(exp);
      return rtl_expr_rtl(exp);
    }

    case VA_ARG_EXPR:
      return expand_builtin_va_arg(tree_operand(exp, 0), type);

    case TRY_CATCH_EXPR:
    case TRY_FINALLY:
    case GOTO_SUBROUTINE:
      return expand_finally_forms(exp, target, tmode, modifier);

    case GOTO_EXPR:
      if (tree_operand(exp, 0)->code == LABEL_DECL)
        expand_goto_to_label(tree_operand(exp, 0));
      else
        expand_computed_jump(tree_operand(exp, 0));
      return const_int_0;
    case RETURN_EXPR:
      if (tree_operand(exp, 0))
        expand_return(tree_operand(exp, 0));
      else
        expand_return_without_value();
      return const_int_0;
    case EXIT_EXPR:
      // The loop primitive leaves unless its condition holds, while this node leaves when the
      // condition is true; hence the inversion.
      exit_loop_unless(nullptr, invert_truthvalue(tree_operand(exp, 0)));
      return const_int_0;
    case LOOP_EXPR:
      enter_temp_slot_level();
      begin_loop(1);
      expand_expression_statement(tree_operand(exp, 0), 0, 1);
      expand_end_loop();
      leave_temp_slot_level();
      return const_int_0;
    case LABELED_BLOCK_EXPR:
      if (tree_operand(exp, 1)) expand_expression_statement(tree_operand(exp, 1), 0, 1);
      flush_pending_stack_adjust();
      // The label that ends the block stands after the body, and an exit from the block is a jump
      // to it. Pending pops are emitted first, so all ways reach the label with the same stack
      // pointer.
      emit_label(label_rtx(tree_operand(exp, 0)));
      return const_int_0;
    case EXIT_BLOCK_EXPR:
      if (tree_operand(exp, 1)) diag_sorry("returned value in block_exit_expr");
      expand_goto_to_label(tree_operand(tree_operand(exp, 0), 0));
      return const_int_0;
    case EXPR_WITH_FILE_LOCATION: {
      const char *saved_file = current_input_name;
      int saved_line = current_line;
      current_input_name = identifier_text(tree_operand(exp, 1));
      // The line number is stored above the low 12 bits of the field. File and line are replaced
      // for the expansion of the operand and put back afterwards.
      current_line = int32_t(exp_extra(exp)) >> 12;
      if (exp->public_flag) emit_line_note(current_input_name, current_line);
      rtx value = expand_expr(tree_operand(exp, 0), target, tmode, modifier);
      current_input_name = saved_file;
      current_line = saved_line;
      return value;
    }
    case EXC_PTR_EXPR:
      return eh_pointer_reg(current_function);

    default:
      break;
  }

  // The two expanders take turns and clear the flag for codes that are not theirs. What neither
  // handles belongs to the language and goes to its hook with the caller's original target.
  bool handled = true;
  rtx value = expand_reference_code(exp, target, tmode, modifier, original_target, subtarget, ignore, &handled);
  if (handled) return value;
  handled = true;
  value = expand_arithmetic_code(exp, target, tmode, modifier, original_target, subtarget, ignore, &handled);
  if (handled) return value;
  return lang_expand_expr(exp, original_target, tmode, modifier);
}

namespace {

// Returns a memory reference wrapped around the label, so that taking the address of a label works
// as for any other object: the caller extracts the address of the MEM.
rtx expand_label_address(tree exp, int modifier) {
  rtx label = label_rtx(exp);
  tree function = decl_context(exp);
  if (other_function_p(function)) {
    // The label lives in an enclosing function, and that function must keep it. It is entered in
    // the forced labels of the owner and not in those of the current function.
    function_context *f = find_function_data(function);
    f->expr_part->forced_label_list = gen_rtx_fmt_ee(EXPR_LIST, VOID, label, f->expr_part->forced_label_list);
  } else if (modifier == MODIFIER_STATIC_INIT) {
    // An address stored in static data can be jumped to from places the flow analysis does not
    // see, so the label must survive even without visible jumps.
    expr_expansion_state *state = current_function->expr_part;
    state->forced_label_list = gen_rtx_fmt_ee(EXPR_LIST, VOID, label, state->forced_label_list);
  }
  rtx ref = gen_rtx_fmt_u00(LABEL_REF, SI, label);
  // The flag on the reference marks a label outside the current function.
  if (other_function_p(function)) set_volatile_flag(ref);
  return gen_rtx_MEM(QI, ref);
}

rtx expand_declaration(tree exp, machine_mode mode, int modifier) {
  tree_code code = exp->code;
  // A parameter without storage at this point is being used inside the declaration of an earlier
  // one, as in a size expression. One attempt is made to create its RTL before the error is
  // reported, and a zero stands in for the value so that expansion can go on.
  if (code == PARM_DECL && !decl_rtl(exp)) {
    make_decl_rtl(exp, nullptr);
    if (!decl_rtl(exp)) {
      diag_error_for_decl(exp, "prior parameter's size depends on `%s'");
      return zero_of_mode(mode);
    }
  }
  // An array declared without its size may have been completed since. The declaration is laid out
  // now, and the RTL made earlier is updated in place, because insns that already use it must keep
  // referring to the same object.
  if (code == VAR_DECL && !decl_size(exp) && exp->type && type_size(exp->type) &&
      (exp->static_flag || as_decl(exp)->external_flag)) {
    rtx old = decl_rtl(exp);
    layout_decl(exp, 0);
    if (old && code_of(old) == MEM) {
      put_mode(old, decl_mode(exp));
      set_mem_attributes(old, exp, true);
      decl_rtl(exp) = old;
    }
  }
  if (!decl_rtl(exp)) make_decl_rtl(exp, nullptr);
  rtx x = decl_rtl(exp);
  if (!x) report_internal_abort("expr.c", 6090, "expand_expr");
  // The first use of a declaration announces it to the assembler output; the flag keeps that to
  // once for each declaration.
  if (!exp->used_flag) {
    assemble_external(exp);
    exp->used_flag = 1;
  }

  tree context = decl_context(exp);
  if (context && context->code == FUNCTION_DECL && other_function_p(context)) {
    // An object with a constant address can be reached from a nested function directly. Others
    // live in the frame of the enclosing function, so they have to be in memory and addressed
    // through the static chain.
    if (!(code_of(x) == MEM && constant_p(mem_address(x)))) {
      as_decl(exp)->nonlocal_flag = 1;
      if (as_decl(current_function_tree)->regdecl_flag) report_internal_abort("expr.c", 6118, "expand_expr");
      mark_addressable_expr(exp);
      if (code_of(x) != MEM) report_internal_abort("expr.c", 6121, "expand_expr");
      rtx address = mem_address(x);
      // The address of the object is itself kept in the other frame, so that slot must be reached
      // through the chain before the address can be loaded.
      if (code_of(address) == MEM)
        address = replace_mem_address(address, fix_lexical_addr(mem_address(address), exp));
      else
        address = fix_lexical_addr(address, exp);
      x = replace_mem_address_unchecked(x, address);
    }
  } else if (code_of(x) == MEM && code_of(mem_address(x)) == REG) {
    x = validate_mem_address(x);
  } else if (code_of(x) == MEM && (modifier < MODIFIER_ADDRESS_SUM || modifier > MODIFIER_STATIC_INIT) &&
             (!valid_address_for_mode(decl_mode(exp), mem_address(x)) ||
              (flag_force_addr && code_of(mem_address(x)) != REG))) {
    x = replace_mem_address(x, copy_address_to_reg(mem_address(x)));
  }

  if (code_of(x) == MEM && code_of(mem_address(x)) == REG) mark_reg_pointer(mem_address(x), decl_align(exp));

  // The variable was widened to fill its register, for instance a 16-bit variable in a 32-bit
  // register. The value is returned as the low part with two flags: it is already extended, and
  // with which signedness. convert_move uses them to leave out a needless extension.
  if (code_of(x) == REG && mode_of(x) != decl_mode(exp)) {
    int unsignedp = exp->type->unsigned_flag;
    machine_mode promoted = promoted_mode_for_type(exp->type, decl_mode(exp), &unsignedp, code == RESULT_DECL);
    // The register must have exactly the mode that the promotion rules give. Any other width would
    // make the flags set below untrue.
    if (promoted != mode_of(x)) report_internal_abort("expr.c", 6152, "expand_expr");
    rtx low = gen_lowpart_SUBREG(mode, x);
    set_in_struct_flag(low);
    set_unchanging_flag(low, unsignedp != 0);
    return low;
  }
  return x;
}

rtx expand_binding_forms(tree exp, rtx target, machine_mode tmode, int modifier, int ignore) {
  switch (exp->code) {
    case BIND_EXPR: {
      tree vars = tree_operand(exp, 0);
      expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
      tree block = tree_operand(exp, 2);
      if (block && !block->used_flag) scope_insert_block(block);
      for (tree var = vars; var; var = var->chain) {
        // A variable may have its RTL already; it is not allocated twice, but its initialiser is
        // run in any case.
        if (!decl_rtl(var)) expand_decl(var);
        expand_decl_initializer(var);
      }
      rtx value = expand_expr(tree_operand(exp, 1), target, tmode, modifier);
      close_binding_contour(vars, 0, 0);
      return value;
    }
    case CLEANUP_POINT_EXPR: {
      expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
      // Temporaries for target expressions are tied to this level, so their cleanups run when the
      // contour below is closed and not earlier.
      current_function->target_temp_level = current_function->temp_level;
      rtx value = expand_expr(tree_operand(exp, 0), target, tmode, modifier);
      // The cleanups run when the contour is closed and may change or release the memory that the
      // value lives in, so a wanted value is loaded first.
      if (!ignore) value = load_mem_into_reg(value);
      keep_temp_slot_for_value(value);
      close_binding_contour(nullptr, 0, 0);
      return value;
    }
    default: {  // WITH_CLEANUP_EXPR
      // The result is stored on the node. A second expansion returns the same object and neither
      // evaluates the operand nor registers the cleanup again.
      if (!exp_rtl_operand(exp, 2)) {
        set_exp_rtl_operand(exp, 2, expand_expr(tree_operand(exp, 0), target, tmode, modifier));
        register_decl_cleanup(nullptr, tree_operand(exp, 1));
        tree_operand(exp, 1) = nullptr;
      }
      return exp_rtl_operand(exp, 2);
    }
  }
}

rtx expand_finally_forms(tree exp, rtx target, machine_mode tmode, int modifier) {
  switch (exp->code) {
    case TRY_CATCH_EXPR: {
      // The handler is attached when the region is closed, as a cleanup that runs if the protected
      // part leaves by an exception.
      open_eh_region();
      rtx value = expand_expr(tree_operand(exp, 0), nullptr, VOID, MODIFIER_NORMAL);
      close_eh_region_as_cleanup(tree_operand(exp, 1));
      return value;
    }
    // The finally part is emitted once and used as a subroutine within the function. Leaving the
    // protected part runs a cleanup that stores a return address in a register and jumps to the
    // finally label; the finally part ends with a jump through that register.
    case TRY_FINALLY: {
      tree try_part = tree_operand(exp, 0);
      tree finally_part = tree_operand(exp, 1);
      rtx finally_label = new_code_label();
      rtx done = new_code_label();
      rtx return_address = gen_reg_rtx(SI);
      tree subroutine = build(GOTO_SUBROUTINE, std_void_type, nullptr, nullptr);
      set_exp_rtl_operand(subroutine, 0, finally_label);
      set_exp_rtl_operand(subroutine, 1, return_address);
      subroutine->side_effects_flag = 1;
      expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
      current_function->target_temp_level = current_function->temp_level;
      register_decl_cleanup(nullptr, subroutine);
      rtx value = expand_expr(try_part, target, tmode, modifier);
      keep_temp_slot_for_value(value);
      close_binding_contour(nullptr, 0, 0);
      // Normal flow has already run the finally part through the cleanup when the contour was
      // closed, so it has to jump over the body that follows.
      emit_jump_to_label(done);
      emit_label(finally_label);
      expand_expr(finally_part, const_int_0, VOID, MODIFIER_NORMAL);
      // Returns to the place that entered the subroutine. There may be several, each with a label
      // of its own.
      emit_computed_jump(return_address);
      emit_label(done);
      return value;
    }
    default: {  // GOTO_SUBROUTINE
      rtx subroutine = exp_rtl_operand(exp, 0);
      rtx return_address = exp_rtl_operand(exp, 1);
      rtx return_label = new_code_label();
      // The return address is the label placed right after the jump, so execution goes on there
      // when the finally part is finished.
      emit_move_insn(return_address, gen_rtx_fmt_u00(LABEL_REF, SI, return_label));
      emit_jump_to_label(subroutine);
      emit_label(return_label);
      return const_int_0;
    }
  }
}

// Whether storing into x can change exp's value; see safe_from_p.
bool rtx_unsafe_against(rtx value, rtx x) {
  // A part of a hard register counts as unsafe without looking closer, since hard registers can
  // overlap in ways that comparing the rtxs would not show.
  if (code_of(value) == SUBREG) {
    if (code_of(subreg_inner(value)) == REG && hard_regno_p(reg_number(subreg_inner(value)))) return true;
    value = subreg_inner(value);
  }
  if (rtx_equal_p(x, value)) return true;
  // Two memory references conflict if reading the value after writing x could see the change. The
  // alias analysis decides, and addresses that may vary are treated with caution.
  if (code_of(x) == MEM && code_of(value) == MEM) return mem_read_after_write_p(value, mode_of(value), x, rtx_varies_p);
  return false;
}

// Answers 0 when evaluating exp could read or change what x holds, and 1 when x may be written
// first. Doubtful cases count as unsafe, which costs a temporary but no correctness. The letters
// are tree classes: constants, declarations, unary, binary and comparison nodes, exceptional ones,
// and expressions, references and statements.
int safe_from_walk(rtx x, tree exp) {
  if (!exp) return 1;
  char cls = tree_class(exp);
  switch (cls) {
    case 'c':
      return 1;
    case 'd':
      return decl_rtl(exp) ? !rtx_unsafe_against(decl_rtl(exp), x) : 1;
    case '1':
      return safe_from_walk(x, tree_operand(exp, 0));
    case '2':
    case '<':
      return safe_from_walk(x, tree_operand(exp, 0)) && safe_from_walk(x, tree_operand(exp, 1));
    case 'x':
      if (exp->code == TREE_LIST) {
        for (tree t = exp; t; t = t->chain)
          if (!safe_from_walk(x, list_value(t))) return 0;
        return 1;
      }
      // Apart from lists, the error mark is the one exceptional node known to be harmless; others
      // are treated as unsafe.
      return exp->code == ERROR_MARK;
    case 'e':
    case 'r':
    case 's':
      break;
    default:
      return 1;
  }

  switch (exp->code) {
    case ADDR_EXPR: {
      tree operand = tree_operand(exp, 0);
      // Taking an address does not read the object, so a static address is harmless whatever x is.
      // If the object itself conflicts, its address computation may still be independent of x,
      // which the next test checks.
      if (static_address_p(operand) || exp->static_flag || safe_from_walk(x, operand)) return 1;
      if (tree_is_decl(operand) && decl_rtl(operand) && code_of(decl_rtl(operand)) == MEM)
        return !rtx_unsafe_against(mem_address(decl_rtl(operand)), x);
      return 0;
    }
    case INDIRECT_REF:
      // An access through a pointer may reach any memory of a type it can alias. When the types
      // exclude that, the pointer expression itself is still examined by the operand loop.
      if (code_of(x) == MEM && alias_sets_conflict_p(mem_alias_set(x), get_alias_set(exp))) return 0;
      break;
    case CALL_EXPR:
      // The callee may change memory and the hard registers. A pseudo can still be safe, which
      // depends on the operands.
      if ((code_of(x) == REG && hard_regno_p(reg_number(x))) || code_of(x) == MEM) return 0;
      break;
    case RTL_EXPR:
      // Insns that have not been emitted could do anything, so the answer is no. Once they are
      // emitted, the result rtx alone matters.
      if (rtl_expr_sequence(exp) && rtl_expr_sequence(exp) != const_int_0) return 0;
      return rtl_expr_rtl(exp) ? !rtx_unsafe_against(rtl_expr_rtl(exp), x) : 1;
    case WITH_CLEANUP_EXPR:
      return exp_rtl_operand(exp, 2) ? !rtx_unsafe_against(exp_rtl_operand(exp, 2), x) : 1;
    case CLEANUP_POINT_EXPR:
      return safe_from_walk(x, tree_operand(exp, 0));
    case BIND_EXPR:
      return safe_from_walk(x, tree_operand(exp, 1));
    case SAVE_EXPR:
      if (save_expr_rtl(exp)) return !rtx_unsafe_against(save_expr_rtl(exp), x);
      if (exp->private_flag) return 1;
      // A saved expression can occur many times in a tree, and walking it anew each time would
      // take exponential time. The flag marks it as found safe, and the list lets safe_from_p
      // clear the flag when the whole walk is over.
      exp->private_flag = 1;
      if (safe_from_walk(x, tree_operand(exp, 0))) {
        visited_save_exprs = tree_list_cons(nullptr, exp, visited_save_exprs);
        return 1;
      }
      exp->private_flag = 0;
      return 0;
    case METHOD_CALL_EXPR:
      report_internal_abort("expr.c", 5710, "safe_from_p");
    default:
      break;
  }
  // Operands beyond this count hold rtxs and not trees, so they must not be walked.
  int count = non_rtl_operand_count(exp->code);
  for (int i = 0; i < count; i++)
    if (tree_operand(exp, i) && !safe_from_walk(x, tree_operand(exp, i))) return 0;
  if (exp->code >= LAST_AND_UNUSED_TREE_CODE && language_hooks.lang_safe_from_p &&
      !language_hooks.lang_safe_from_p(x, exp))
    return 0;
  return 1;
}

}  // namespace

// Whether x may be written before exp is evaluated. Callers use it to decide if a target may take
// an early result; a null x is trivially fine. With top_level non-zero the marks on saved
// expressions are reset, so each independent question has to start that way.
int safe_from_p(rtx x, tree exp, int top_level) {
  if (!x) return 1;
  if (top_level && exp->type && mode_of(x) == BLK) {
    tree size = type_size(exp->type);
    // For an object whose size is known only at run time, and without a constant upper bound, no
    // temporary could be allocated. The answer is therefore yes, as there is no alternative to
    // using the target.
    if (size && size->code != INTEGER_CST) {
      tree type = exp->type;
      bool has_max = type->code == ARRAY_TYPE && type_domain(type) && type_max_value(type_domain(type)) &&
                     type_max_value(type_domain(type))->code == INTEGER_CST;
      if (!has_max) return 1;
    }
  }
  // The area for outgoing arguments is not something that a source expression can name, so
  // evaluating exp does not read it.
  if (code_of(x) == MEM && (mem_address(x) == virtual_outgoing_args_reg ||
                            (code_of(mem_address(x)) == PLUS && rtx_op(mem_address(x), 0) == virtual_outgoing_args_reg)))
    return 1;
  if (code_of(x) == SUBREG) {
    if (code_of(subreg_inner(x)) == REG && hard_regno_p(reg_number(subreg_inner(x)))) return 0;
    x = subreg_inner(x);
  }
  // An inner call leaves the marks in place, since the walk that started at the top level still
  // needs them and clears them at its end.
  if (!top_level) return safe_from_walk(x, exp);
  visited_save_exprs = nullptr;
  int answer = safe_from_walk(x, exp);
  for (tree t = visited_save_exprs; t; t = t->chain) list_value(t)->private_flag = 0;
  visited_save_exprs = nullptr;
  return answer;
}

// Searches the stack of records for an object of the placeholder's type. With a position given,
// the search starts behind that entry, and the position is updated to the entry found. Null means
// that no record fits.
tree lookup_placeholder_object(tree placeholder, tree *list_position) {
  tree type = type_main_variant(placeholder->type);
  tree start = list_position && *list_position ? (*list_position)->chain : placeholder_list;
  for (tree entry = start; entry; entry = entry->chain) {
    tree object = list_purpose(entry);
    // Steps from an expression to the part that could be the record: the second operand of a comma
    // or conditional expression, the first of most others, and nothing for leaves, which ends the
    // walk.
    auto follow = [](tree t) -> tree {
      if (t->code == COMPOUND_EXPR || t->code == COND_EXPR) return tree_operand(t, 1);
      char cls = tree_class(t);
      if (cls == '1' || cls == '2' || cls == 'e' || cls == 'r') return tree_operand(t, 0);
      return nullptr;
    };
    for (tree t = object; t; t = follow(t))
      if (t->type && type_main_variant(t->type) == type) {
        if (list_position) *list_position = entry;
        return t;
      }
    // An object of the type itself is preferred. In a second pass a pointer or reference to the
    // type will do and is dereferenced for the caller.
    for (tree t = object; t; t = follow(t))
      if (t->type && (t->type->code == POINTER_TYPE || t->type->code == REFERENCE_TYPE) &&
          type_main_variant(t->type->type) == type) {
        if (list_position) *list_position = entry;
        return build_unary_expr(INDIRECT_REF, t->type->type, t);
      }
  }
  return nullptr;
}

// Finds the register or memory of a variable behind conversions that do not change the mode, and
// null for anything that is no variable or parameter. expand_conditional uses it to recognise that
// its target is the variable being tested.
rtx decl_rtl_through_conversions(tree exp) {
  while ((exp->code == NOP_EXPR || exp->code == CONVERT_EXPR || exp->code == NON_LVALUE_EXPR) &&
         type_mode(exp->type) == type_mode(tree_operand(exp, 0)->type))
    exp = tree_operand(exp, 0);
  if (exp->code != VAR_DECL && exp->code != PARM_DECL) return nullptr;
  if (!decl_rtl(exp)) make_decl_rtl(exp, nullptr);
  return decl_rtl(exp);
}

// A power of two that is known to divide the value, 1 when nothing is known. It serves to derive
// the alignment of a variable address, so too small an answer is harmless while too large a one
// would be wrong.
int largest_pow2_factor(tree exp) {
  switch (exp->code) {
    case INTEGER_CST: {
      uint32_t low = int_cst_low(exp);
      // Zero is divisible by every power of two, so a fixed large factor is given.
      if (low == 0 || tree_overflow_p(exp)) return 128;
      // Isolates the lowest set bit: 12 is binary 1100 and gives 4.
      return int(low & (~low + 1));
    }
    case PLUS_EXPR:
    case MINUS_EXPR:
    case MIN_EXPR:
    case MAX_EXPR: {
      int a = largest_pow2_factor(tree_operand(exp, 0));
      int b = largest_pow2_factor(tree_operand(exp, 1));
      // A sum is divisible by what divides both terms. For 8 * i + 4 the factors are 8 and 4, and
      // 4 is the answer.
      return a < b ? a : b;
    }
    case MULT_EXPR:
      return largest_pow2_factor(tree_operand(exp, 0)) * largest_pow2_factor(tree_operand(exp, 1));
    case TRUNC_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case ROUND_DIV_EXPR: {
      tree divisor = tree_operand(exp, 1);
      if (integer_pow2_cst_p(divisor) && fits_host_word_p(divisor, 1)) {
        // Dividing by 4 takes a factor of 16 down to 4. The result does not go below 1, also when
        // the divisor exceeds the known factor.
        int quotient = largest_pow2_factor(tree_operand(exp, 0)) / int(tree_low_cst(divisor, 1));
        return quotient > 1 ? quotient : 1;
      }
      return 1;
    }
    case COMPOUND_EXPR:
      return largest_pow2_factor(tree_operand(exp, 1));
    case COND_EXPR: {
      int a = largest_pow2_factor(tree_operand(exp, 1));
      int b = largest_pow2_factor(tree_operand(exp, 2));
      return a < b ? a : b;
    }
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
    case WITH_RECORD_EXPR:
    case SAVE_EXPR:
      return largest_pow2_factor(tree_operand(exp, 0));
    default:
      return 1;
  }
}

// In bytes. The alignment of the type is guaranteed for any object of that type, so it is a lower
// limit even when nothing is known about the offset.
int pow2_factor_or_type_align(tree type, tree exp) {
  int type_bytes = int(type_align(type) / 8);
  int factor = largest_pow2_factor(exp);
  return factor > type_bytes ? factor : type_bytes;
}

// ---------------------------------------------------------------------
// References, addresses, constructors and conversions.

namespace {

// Removes conversions that leave the machine representation alone, so that the tests on string
// constants and comparison operands see the expression itself.
tree strip_mode_preserving_conversions(tree exp) {
  while ((exp->code == NOP_EXPR || exp->code == CONVERT_EXPR || exp->code == NON_LVALUE_EXPR) &&
         tree_operand(exp, 0) != error_mark_tree && type_mode(exp->type) == type_mode(tree_operand(exp, 0)->type))
    exp = tree_operand(exp, 0);
  return exp;
}

bool one_byte_int_mode_p(machine_mode mode) { return mode_class_of(mode) == MODE_INT && mode_size(mode) == 1; }

// The character at a constant index of a string constant, as a constant
// of mode.
rtx string_character(tree string, tree index, machine_mode mode) {
  uint32_t i = int_cst_low(index);
  // The character is read as unsigned and then brought into the canonical form of the mode, where
  // a value with the top bit set is negative: 0xff in QImode becomes -1.
  unsigned char c = static_cast<unsigned char>(string_pointer(string)[i]);
  return gen_int_for_mode(truncate_to_mode_width(int32_t(c), mode), mode);
}

bool index_below_p(tree index, int32_t length) {
  // Requiring a zero upper word rejects negative indexes, and the unsigned comparison rejects
  // those at or past the end.
  return index->code == INTEGER_CST && int_cst_high(index) == 0 && int_cst_low(index) < uint32_t(length);
}

tree const_qualified(tree type) { return qualified_type_variant(type, type_qualifiers(type) | TYPE_QUAL_CONST); }

// Expands a dereference into a memory reference with the attributes of the expression. Reading a
// character of a string constant at a known position yields the character itself; this is not done
// when the reference is to be stored into, which needs a place and not a value.
rtx expand_indirect_ref(tree exp, machine_mode mode, int modifier) {
  tree pointer = tree_operand(exp, 0);
  tree offset = nullptr;
  tree string = string_constant_of_address(pointer, &offset);
  if (string && offset->code == INTEGER_CST && index_below_p(offset, string_length(string)) &&
      one_byte_int_mode_p(mode) && modifier != MODIFIER_STORE_TARGET)
    return string_character(string, offset, mode);

  // Asking for an address sum lets a base plus offset come back as an unevaluated expression,
  // which can become part of the memory operand and save an addition.
  rtx address = expand_expr(pointer, nullptr, VOID, MODIFIER_ADDRESS_SUM);
  address = make_valid_memory_address(mode, address);
  rtx mem = gen_rtx_MEM(mode, address);
  set_mem_attributes(mem, exp, false);
  if (modifier == MODIFIER_STORE_TARGET && (exp->type->code == RECORD_TYPE || exp->type->code == UNION_TYPE ||
                                            exp->type->code == QUAL_UNION_TYPE) &&
      readonly_fields_p(exp->type))
    set_unchanging_flag(mem);
  return mem;
}

// The general reference: the object, the position, and a MEM or a
// bit-field extraction.
rtx expand_general_reference(tree exp, rtx target, machine_mode tmode, int modifier, rtx original_target) {
  // Expands a component, array or bit reference. The reference is split into an object and a
  // position; the object is expanded, the variable offset is added to its address, and the result
  // is a memory reference or, for bits that no plain access can reach, the extracted value.
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  int unsignedp = type->unsigned_flag;
  int bitsize = 0, bitpos = 0, mode_word = 0, field_unsigned = 0, volatilep = 0;
  tree offset = nullptr;
  tree object = decompose_reference(exp, &bitsize, &bitpos, &offset, &mode_word, &field_unsigned, &volatilep);
  machine_mode access_mode = machine_mode(mode_word);
  if (object == exp) report_internal_abort("expr.c", 6820, "expand_expr");

  bool union_of_variable_size = object->type->code == UNION_TYPE && type_size(object->type) &&
                                type_size(object->type)->code != INTEGER_CST;
  int inner_modifier = modifier == MODIFIER_STATIC_ADDRESS || modifier == MODIFIER_STATIC_INIT ? modifier : 0;
  // The caller's target is handed down for a union of variable size alone, where no temporary of
  // fixed size could be made. For the others a target for the field would not suit the whole
  // object.
  rtx op0 = expand_expr(object, union_of_variable_size ? original_target : nullptr, VOID, inner_modifier);
  rtx orig_op0 = op0;

  // A constant object has no address. With a BLK mode or a variable offset it is placed in the
  // constant pool, otherwise a register suffices for the extraction.
  if (constant_p(op0)) {
    machine_mode object_mode = type_mode(object->type);
    if (object_mode == BLK || offset)
      op0 = validate_mem_address(place_constant_in_pool(object_mode, op0));
    else
      op0 = put_value_in_reg(object_mode, op0);
  }

  if (offset) {
    rtx offset_rtx = expand_expr(offset, nullptr, VOID, MODIFIER_ADDRESS_SUM);
    rtx_code c = code_of(op0);
    // A variable offset needs an address, and a register has none. A saved expression is moved to
    // the stack for good, so that later uses find it there; other values are copied into a
    // temporary.
    if (c == REG || c == SUBREG || c == CONCAT || c == ADDRESSOF) {
      if (object->code == SAVE_EXPR) {
        move_var_into_stack(object);
        op0 = save_expr_rtl(object);
      } else {
        rtx memory = assign_temp_for_type_or_decl(const_qualified(object->type), 1, 1, 1);
        emit_move_insn(memory, op0);
        op0 = memory;
      }
    }
    if (code_of(op0) != MEM) report_internal_abort("expr.c", 6875, "expand_expr");
    if (mode_of(offset_rtx) != SI) offset_rtx = convert_rtx_to_mode(SI, offset_rtx, 0);
    // The constant part is added before the variable one if the field then has its natural
    // alignment. The reference gets the mode of the access early, and the address computation can
    // be shared between elements.
    if (mode_of(op0) == BLK && mode_of(mem_address(op0)) != VOID && bitsize != 0 && access_mode != BLK &&
        access_mode != VOID && bitpos % bitsize == 0 && bitsize % int(mode_alignment(access_mode)) == 0 &&
        mem_align(op0) == mode_alignment(access_mode)) {
      op0 = offset_mem_address(op0, access_mode, bitpos / 8, true, true);
      bitpos = 0;
    }
    // The factor tells how well aligned the address still is after an unknown multiple of it has
    // been added.
    op0 = offset_mem_address_by_rtx(op0, offset_rtx, unsigned(largest_pow2_factor(offset)));
  }

  if (code_of(op0) == MEM && bitpos == 0 && offset && aligning_offset_p(offset, object)) set_mem_align(op0, 128);

  if (volatilep && code_of(op0) == MEM && !volatile_flag(op0)) {
    // The rtx may belong to a declaration, and marking it volatile in place would affect all of
    // its other uses.
    if (op0 == orig_op0) op0 = copy_rtx(op0);
    set_volatile_flag(op0);
  }

  // A value held as two separate parts cannot be addressed by position here, so only a reference
  // to the whole of it is accepted.
  if (code_of(op0) == CONCAT) {
    if (bitpos != 0 || bitsize != int(mode_bitsize(mode_of(op0)))) report_internal_abort("expr.c", 6910, "expand_expr");
    return op0;
  }

  tree type_size_tree = type_size(type);
  // Bits have to be extracted when the field is a bit-field, when the object is in a register,
  // when no load exists for the mode, or when the size of the field differs from the size of its
  // type. In the other cases a plain memory reference is enough.
  bool extraction = access_mode == VOID || code_of(op0) == REG || code_of(op0) == SUBREG ||
                    (access_mode != BLK && !direct_load_table[access_mode] && !complex_mode_p(mode) &&
                     modifier != MODIFIER_STATIC_ADDRESS && modifier != MODIFIER_STATIC_INIT) ||
                    (bitsize >= 0 && type_size_tree && type_size_tree->code == INTEGER_CST &&
                     int_cst_compare_word(type_size_tree, uint32_t(bitsize)) != 0);
  if (extraction) {
    machine_mode ext_mode = mode;
    if (ext_mode == BLK) {
      if (!(target && code_of(target) == MEM) && code_of(op0) == MEM && bitpos % 8 == 0) {
        // Copied as a block below.
      } else {
        // A small field of BLK type that cannot be copied as a block is fetched as an integer of
        // the same size, if there is one of up to 64 bits.
        ext_mode = bitsize > 64 ? BLK : mode_of_bit_size(unsigned(bitsize), MODE_INT, 0);
        if (ext_mode == VOID) ext_mode = BLK;
      }
    }
    if (ext_mode == BLK) {
      if (code_of(op0) != MEM || (target && code_of(target) != MEM) || bitpos % 8 != 0)
        report_internal_abort("expr.c", 6950, "expand_expr");
      op0 = offset_mem_address(op0, VOID, bitpos / 8, true, true);
      if (!target) target = assign_temp_for_type_or_decl(type, 0, 1, 1);
      // The size is rounded up to whole bytes: 17 bits are copied as 3 bytes.
      emit_block_move(target, op0, gen_int_for_mode((bitsize + 7) / 8, SI));
      return target;
    }
    if (code_of(op0) == MEM) {
      op0 = validate_mem_address(op0);
      if (code_of(mem_address(op0)) == REG) mark_reg_pointer(mem_address(op0), mem_attrs_of(op0) ? mem_align(op0) : 8);
    }
    rtx value = extract_bit_field(op0, bitsize, bitpos, unsignedp, target, ext_mode, ext_mode,
                                  int(type_size_in_bytes(object->type)));
    // The bits were fetched as an integer but the caller expects memory of a block type. They are
    // stored in a temporary, and a copy of that reference is relabelled as BLK.
    if (mode == BLK) {
      tree narrow = c_type_for_mode(ext_mode, 0);
      rtx temp = assign_temp_for_type_or_decl(const_qualified(narrow), 0, 1, 1);
      emit_move_insn(temp, value);
      temp = shallow_copy_rtx(temp);
      put_mode(temp, BLK);
      set_mem_attributes(temp, exp, false);
      return temp;
    }
    return value;
  }

  if (mode == BLK) access_mode = BLK;
  // When an address is being built, or for static data, the new address need not be valid as it
  // stands. Otherwise it is made valid now.
  rtx mem = (modifier == MODIFIER_ADDRESS_SUM || modifier == MODIFIER_STATIC_ADDRESS || modifier == MODIFIER_STATIC_INIT)
                ? offset_mem_address(op0, access_mode, bitpos / 8, false, true)
                : offset_mem_address(op0, access_mode, bitpos / 8, true, true);
  // The object may have been returned without a change, and the attributes set next belong to this
  // reference alone.
  if (mem == orig_op0) mem = copy_rtx(mem);
  set_mem_attributes(mem, exp, false);
  if (code_of(mem_address(mem)) == REG) mark_reg_pointer(mem_address(mem), mem_align(mem));
  if (volatilep) set_volatile_flag(mem);

  if (mode == access_mode || access_mode == BLK || access_mode == tmode || modifier == MODIFIER_STATIC_ADDRESS ||
      modifier == MODIFIER_STATIC_INIT)
    return mem;
  // The field is stored in another mode than its type uses, so the value is loaded and converted.
  if (!target) target = gen_reg_rtx(tmode == VOID ? mode : tmode);
  convert_move(target, mem, unsignedp);
  return target;
}

// Looks for an element whose value is known at compile time, in a string, a constructor or a
// constant array with a visible initialiser. Failing that, the reference is treated like any
// other. None of this is tried where an address is wanted.
rtx expand_array_ref(tree exp, rtx target, machine_mode tmode, int modifier, rtx original_target) {
  tree array = tree_operand(exp, 0);
  tree domain = type_domain(array->type);
  if (array->type->code != ARRAY_TYPE) report_internal_abort("expr.c", 6700, "expand_expr");
  machine_mode mode = type_mode(exp->type);
  tree index = convert_to_type(size_type, tree_operand(exp, 1));
  tree low = domain ? type_min_value(domain) : nullptr;
  if (low && !integer_zero_cst_p(low)) index = size_binop(MINUS_EXPR, index, convert_to_type(size_type, low));

  if (modifier != MODIFIER_STATIC_ADDRESS && modifier != MODIFIER_STATIC_INIT) {
    if (array->code == STRING_CST && index_below_p(index, string_length(array)) && one_byte_int_mode_p(mode))
      return string_character(array, index, mode);
    if (array->code == CONSTRUCTOR && !array->side_effects_flag && index->code == INTEGER_CST) {
      tree element = constructor_elements(array);
      uint32_t i = int_cst_low(index);
      // Elements are counted from the front of the list; a list that ends earlier leaves a null
      // element and the search fails.
      for (uint32_t n = 0; element && n < i; n++) element = element->chain;
      if (element && int_cst_high(index) == 0)
        return expand_expr(fold(list_value(element)), target, tmode, modifier);
    }
    // A read-only array cannot differ from its initialiser. Without optimisation the load is still
    // emitted.
    if (opt_level > 0 && array->code == VAR_DECL && array->readonly_flag && !array->side_effects_flag &&
        decl_initial(array) && decl_initial(array) != error_mark_tree && index->code == INTEGER_CST) {
      tree init = decl_initial(array);
      if (init->code == CONSTRUCTOR) {
        for (tree element = constructor_elements(init); element; element = element->chain)
          if (list_purpose(element) && list_purpose(element)->code == INTEGER_CST &&
              int_cst_equal_p(list_purpose(element), index)) {
            // An initialiser with side effects cannot be evaluated a second time here, so the
            // search is given up and memory is read.
            if (!list_value(element)->side_effects_flag)
              return expand_expr(fold(list_value(element)), target, tmode, modifier);
            break;
          }
      } else if (init->code == STRING_CST && index_below_p(index, string_length(init)) &&
                 one_byte_int_mode_p(type_mode(array->type->type))) {
        return string_character(init, index, mode);
      }
    }
  }
  return expand_general_reference(exp, target, tmode, modifier, original_target);
}

// Takes the value of one field directly from a constructor, without building the record. Null
// means that the general way has to be used, for instance because the field is not listed.
rtx expand_component_of_constructor(tree exp, rtx target, machine_mode tmode, int modifier) {
  tree constructor = tree_operand(exp, 0);
  tree field = tree_operand(exp, 1);
  // The constructor already has a place in memory, so reading the field from there is simpler than
  // expanding its value again.
  if (constant_rtl(constructor)) return nullptr;
  for (tree element = constructor_elements(constructor); element; element = element->chain) {
    if (list_purpose(element) != field) continue;
    machine_mode field_mode = decl_mode(field);
    if (as_decl(field)->bit_field_flag &&
        !(mode_class_of(field_mode) == MODE_INT && mode_bitsize(field_mode) <= 32))
      return nullptr;
    rtx value = expand_expr(list_value(element), target, tmode, modifier);
    // The value was computed in the full type, while a bit-field keeps just its low bits. An
    // unsigned field of 3 bits is masked with 7; a signed one in a 32-bit mode is shifted left by
    // 29 and arithmetically back.
    if (as_decl(field)->bit_field_flag) {
      int size = int(tree_low_cst(decl_size(field), 1));
      machine_mode vmode = mode_of(value) == VOID ? field_mode : mode_of(value);
      if (field->type->unsigned_flag) {
        uint32_t mask = size >= 32 ? 0xffffffffu : (uint32_t(1) << size) - 1;
        value = expand_bitwise_and(vmode, value, gen_int_for_mode(int32_t(mask), vmode), target);
      } else {
        tree count = int_tree(int(mode_bitsize(vmode)) - size);
        value = expand_shift(LSHIFT_EXPR, vmode, value, count, target, 0);
        value = expand_shift(RSHIFT_EXPR, vmode, value, count, target, 0);
      }
    }
    return value;
  }
  return nullptr;
}

// Gives the value of a brace initialiser. A constant one may be placed in memory and referred to;
// otherwise the elements are stored into the target or into a new temporary.
rtx expand_constructor(tree exp, rtx target, int modifier, int ignore) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  if (ignore) {
    for (tree element = constructor_elements(exp); element; element = element->chain)
      expand_expr(list_value(element), const_int_0, VOID, MODIFIER_NORMAL);
    return const_int_0;
  }
  tree size = type_size_unit(type);
  bool as_constant = false;
  // Constant data is emitted to memory when a block has no usable target, when its address is
  // taken, or when storing it would take too many moves. A mostly zero value is excluded from the
  // last rule, because clearing it and storing a few elements is cheaper than copying it.
  if (exp->static_flag) {
    if (mode == BLK && !(target && safe_from_p(target, exp, 1))) as_constant = true;
    else if (exp->addressable_flag) as_constant = true;
    else if (size && size->code == INTEGER_CST && fits_host_word_p(size, 1) &&
             int(move_by_pieces_ninsns(tree_low_cst(size, 1), type_align(type))) >= pieces_move_ratio() &&
             !mostly_zeros_constructor_p(exp))
      as_constant = true;
  }
  if (modifier == MODIFIER_STATIC_INIT && exp->constant_flag) as_constant = true;
  if (as_constant) {
    rtx mem = tree_constant_to_mem(exp, 1);
    if (modifier < MODIFIER_ADDRESS_SUM || modifier > MODIFIER_STATIC_INIT) mem = validate_mem_address(mem);
    return mem;
  }
  // A vector is built in memory: its elements would be stores into parts
  // of one register, which the vector registers cannot take and the
  // general registers cannot hold the whole vector for.
  bool vector = mode_class_of(mode) == MODE_VECTOR_INT || mode_class_of(mode) == MODE_VECTOR_FLOAT;
  // Elements are stored one after another, so a target that an element's value depends on would be
  // overwritten before it is read. In that case the value is built in a temporary.
  if (!target || !safe_from_p(target, exp, 1) || code_of(target) == PARALLEL || (vector && code_of(target) != MEM)) {
    int quals = type_qualifiers(type) | (exp->readonly_flag ? TYPE_QUAL_CONST : 0);
    target = assign_temp_for_type_or_decl(qualified_type_variant(type, quals), 0, exp->addressable_flag || vector, 1);
  }
  store_constructor(exp, target, 0, int(type_size_in_bytes(type)));
  return target;
}

// Initialises a temporary slot from an expression and returns the slot. The first expansion
// allocates the slot or adopts the caller's target; later ones find it initialised and return it
// as it is.
rtx expand_target_expr(tree exp, rtx target, rtx original_target, int ignore) {
  tree slot = tree_operand(exp, 0);
  tree cleanup = nullptr;
  if (slot->code != VAR_DECL) report_internal_abort("expr.c", 7260, "expand_expr");
  if (!ignore) target = original_target;
  slot->used_flag = 1;
  if (!target) {
    if (decl_rtl(slot)) {
      target = decl_rtl(slot);
      // No initialiser is left, so this expansion has been done before and the slot already holds
      // its value.
      if (!tree_operand(exp, 1)) return target;
    } else {
      target = assign_temp_for_type_or_decl(exp->type, 2, 0, 1);
      keep_temp_slot_for_value(target);
      decl_rtl(slot) = target;
      // A slot whose address is taken has to live in memory, whatever place was chosen for it.
      if (slot->addressable_flag) move_var_into_stack(slot);
      cleanup = tree_operand(exp, 2);
      if (!cleanup) cleanup = decl_cleanup_expr(slot);
    }
  } else {
    if (decl_rtl(slot)) {
      target = decl_rtl(slot);
      if (!tree_operand(exp, 1)) return target;
    } else {
      decl_rtl(slot) = target;
      if (slot->addressable_flag) move_var_into_stack(slot);
    }
  }
  tree value = tree_operand(exp, 1);
  // The initialiser moves from operand 1 to operand 3. The empty operand 1 is the sign that the
  // slot is initialised, and setting it before the store keeps a nested use from starting over.
  tree_operand(exp, 3) = value;
  tree_operand(exp, 1) = nullptr;
  store_expr_value(value, target, 0);
  // Registered after the store, because there is nothing to clean up until the object has been
  // constructed.
  register_decl_cleanup(nullptr, cleanup);
  return target;
}

// Evaluates the operand the first time and returns the stored value each time after that. The
// place of the value is recorded on the node, which is why an expansion on a path that is not
// always taken would leave other paths with an unset value.
rtx expand_save_expr(tree exp, machine_mode mode, int unsignedp) {
  tree context = tree_operand(exp, 1);
  if (!context) tree_operand(exp, 1) = context = current_function_tree;
  if (other_function_p(context)) {
    rtx x = save_expr_rtl(exp);
    if (!x) report_internal_abort("expr.c", 6290, "expand_expr");
    // The value sits in a register of an enclosing function, out of reach from here. It is moved
    // to that function's stack, where the static chain can find it.
    if (code_of(x) == REG) {
      move_var_into_stack(exp);
      x = save_expr_rtl(exp);
    }
    if (code_of(x) != MEM) report_internal_abort("expr.c", 6298, "expand_expr");
    return replace_mem_address(x, fix_lexical_addr(mem_address(x), exp));
  }
  if (!save_expr_rtl(exp)) {
    rtx temp = mode == VOID ? const_int_0 : assign_temp_for_type_or_decl(const_qualified(exp->type), 3, 0, 0);
    set_save_expr_rtl(exp, temp);
    // Without optimisation the register is put on a list that keeps its value alive to the end,
    // since no analysis will work out its lifetime.
    if (opt_level == 0 && code_of(temp) == REG)
      current_function->kept_value_regs = gen_rtx_fmt_ee(EXPR_LIST, VOID, temp, current_function->kept_value_regs);
    if (code_of(temp) == REG && mode_of(temp) != mode) {
      temp = gen_lowpart_SUBREG(mode, temp);
      set_in_struct_flag(temp);
      set_unchanging_flag(temp, unsignedp != 0);
    }
    // A void expression has no value to store. It is run for its effects, and the constant 0
    // recorded above shows that this has happened.
    if (temp == const_int_0)
      expand_expr(tree_operand(exp, 0), const_int_0, VOID, MODIFIER_NORMAL);
    else
      store_expr_value(tree_operand(exp, 0), temp, 0);
    exp->used_flag = 1;
  }
  rtx x = save_expr_rtl(exp);
  // The value was widened to fill a register. As in expand_declaration, the low part is returned
  // with the flags for an already extended value.
  if (code_of(x) == REG && mode_of(x) != mode) {
    int promoted_unsigned = unsignedp;
    promoted_mode_for_type(exp->type, mode, &promoted_unsigned, 0);
    rtx low = gen_lowpart_SUBREG(mode, x);
    set_in_struct_flag(low);
    set_unchanging_flag(low, promoted_unsigned != 0);
    return low;
  }
  return x;
}

// Expands the address of an object. Most objects are expanded as memory, and the address is taken
// from the reference; a value that sits in registers is first given a place in memory.
rtx expand_address(tree exp, rtx target, int modifier, int ignore) {
  tree operand = tree_operand(exp, 0);
  machine_mode mode = type_mode(exp->type);
  rtx result;
  // The address of a nested function that needs its static chain is the address of a small
  // trampoline, not of the function itself.
  if (operand->code == FUNCTION_DECL && decl_context(operand) && decl_context(operand)->code == FUNCTION_DECL &&
      !as_decl(operand)->regdecl_flag && !exp->static_flag) {
    result = reduce_to_simple_operand(nested_function_trampoline(operand), target);
  } else if (operand == error_mark_tree) {
    return const_int_0;
  } else if (!current_function && (operand->code == CONSTRUCTOR || tree_class(operand) == 'c')) {
    result = mem_address(tree_constant_to_mem(operand, 0));
  } else {
    int inner = modifier == MODIFIER_STATIC_INIT ? MODIFIER_STATIC_INIT : MODIFIER_STATIC_ADDRESS;
    rtx op0 = expand_expr(operand, ignore ? const_int_0 : nullptr, VOID, inner);
    if (ignore) return op0;
    op0 = queue_protected_rtx(op0, 1);
    rtx_code c = code_of(op0);
    if (c == REG || c == SUBREG || c == CONCAT || c == ADDRESSOF || c == PARALLEL) {
      // A saved expression is moved to the stack permanently, so that later uses see changes made
      // through the pointer. Any other register value is copied, and the address is that of the
      // copy.
      if (operand->code == SAVE_EXPR) {
        move_var_into_stack(operand);
        op0 = save_expr_rtl(operand);
      } else {
        rtx memory = assign_temp_for_type_or_decl(operand->type, 1, 1, 1);
        if (c == PARALLEL)
          emit_group_store(memory, op0, int(type_size_in_bytes(operand->type)));
        else
          emit_move_insn(memory, op0);
        op0 = memory;
      }
    }
    if (constant_p(op0)) op0 = place_constant_in_pool(type_mode(operand->type), op0);
    if (code_of(op0) != MEM) report_internal_abort("expr.c", 7380, "expand_expr");
    // A pointer to the slot now exists, so the slot must not be handed out again as early as an
    // ordinary temporary.
    mark_temp_slot_address_taken(op0);
    // The caller can make use of the raw sum, for instance as part of a memory operand. Others
    // receive a finished operand.
    if (modifier == MODIFIER_ADDRESS_SUM || modifier == MODIFIER_STATIC_INIT) return mem_address(op0);
    result = reduce_to_simple_operand(mem_address(op0), target);
  }
  if (flag_force_addr && code_of(result) != REG &&
      (modifier < MODIFIER_ADDRESS_SUM || modifier > MODIFIER_STATIC_INIT))
    result = put_value_in_reg(SI, result);
  // Records the alignment known from the pointed-to type. User variables are left out, because
  // they may be assigned other pointers later.
  if (code_of(result) == REG && !reg_user_var_p(result) && exp->type->type)
    mark_reg_pointer(result, type_align(exp->type->type));
  (void)mode;
  return result;
}

rtx expand_conversion(tree exp, rtx target, int modifier) {
  tree operand = tree_operand(exp, 0);
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  int unsignedp = type->unsigned_flag;
  if (operand == error_mark_tree) return const_int_0;
  machine_mode operand_mode = type_mode(operand->type);
  int operand_unsigned = operand->type->unsigned_flag;

  // A conversion to a union stores the operand as a member at offset 0. The rest of the union
  // stays undefined.
  if (type->code == UNION_TYPE) {
    if (mode == BLK && operand_mode == BLK) {
      rtx value = copy_rtx(expand_expr(operand, target, VOID, modifier));
      if (code_of(value) == MEM) set_mem_attributes(value, exp, false);
      return value;
    }
    if (!target) target = assign_temp_for_type_or_decl(type, 0, 1, 1);
    if (code_of(target) == MEM) {
      store_expr_value(operand, offset_mem_address(target, operand_mode, 0, true, true), 0);
    } else if (code_of(target) == REG) {
      int bits = int(8 * type_size_in_bytes(operand->type));
      if (bits > int(mode_bitsize(mode))) bits = int(mode_bitsize(mode));
      // A union in a register is written like a field at bit 0, limited to the width of the
      // register.
      store_field(target, bits, 0, operand_mode, operand, VOID, 0, type, 0);
    } else {
      report_internal_abort("expr.c", 7440, "expand_expr");
    }
    return target;
  }

  if (mode == operand_mode) {
    rtx value = expand_expr(operand, target, VOID, modifier);
    // The value may be a low part marked as extended with the old signedness. The mark no longer
    // holds for the new type, so it is cleared on a copy; a later widening will then extend the
    // value properly.
    if (operand_unsigned != unsignedp && code_of(value) == SUBREG) {
      value = shallow_copy_rtx(value);
      set_in_struct_flag(value, false);
    }
    return value;
  }

  // The target is withheld, since it has the mode of the result and not that of the operand.
  rtx value = expand_expr(operand, nullptr, mode, modifier);
  if (mode_of(value) == mode) return value;
  if (constant_p(value)) {
    if (modifier == MODIFIER_STATIC_INIT) return simplify_gen_subreg(mode, value, operand_mode, 0);
    // A constant is converted without insns; its old mode has to be passed along because the
    // constant does not carry it.
    return convert_rtx_between_modes(mode, operand_mode, value, operand_unsigned);
  }
  if (modifier == MODIFIER_STATIC_INIT) return gen_rtx_fmt_e(unsignedp ? ZERO_EXTEND : SIGN_EXTEND, mode, value);
  if (target) {
    convert_move(target, value, operand_unsigned);
    return target;
  }
  return convert_rtx_to_mode(mode, value, operand_unsigned);
}

// Gives the same bits another type. Two values of at most a word are reinterpreted in registers;
// anything larger or of block mode goes through memory and is read back in the new mode.
rtx expand_view_conversion(tree exp, rtx target) {
  tree operand = tree_operand(exp, 0);
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  rtx value = expand_expr(operand, nullptr, mode, MODIFIER_NORMAL);
  if (mode_of(value) != mode) {
    if (mode != BLK && mode_of(value) != BLK && mode_size(mode) <= 4 && mode_size(mode_of(value)) < 5) {
      value = gen_lowpart(mode, value);
    } else if (code_of(value) != MEM) {
      if (type->addressable_flag) report_internal_abort("expr.c", 7520, "expand_expr");
      if (target && mode_of(target) == type_mode(operand->type)) {
        emit_move_insn(target, value);
        value = target;
      } else {
        rtx memory = assign_stack_temp_for_type(type_mode(operand->type),
                                                int(mode_size(type_mode(operand->type))), 0, operand->type);
        emit_move_insn(memory, value);
        value = memory;
      }
    }
  }
  if (code_of(value) == MEM) {
    value = copy_rtx(value);
    unsigned have = mem_attrs_of(value) ? mem_align(value) : 8;
    // The new type may ask for a stricter alignment than the memory is known to have. When the
    // user requested it explicitly, it is recorded on the reference.
    if (as_type(type)->user_align && type_align(type) > have) set_mem_align(value, type_align(type));
    value = offset_mem_address(value, mode, 0, true, true);
  }
  return value;
}

rtx expand_complex_forms(tree exp, rtx target) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  switch (exp->code) {
    case COMPLEX_EXPR: {
      // Both parts are evaluated before either is stored, so a target that takes part in the
      // second expression is not changed too early.
      rtx real = expand_expr(tree_operand(exp, 0), nullptr, VOID, MODIFIER_NORMAL);
      rtx imag = expand_expr(tree_operand(exp, 1), nullptr, VOID, MODIFIER_NORMAL);
      if (!target) target = gen_reg_rtx(mode);
      push_insn_sequence();
      machine_mode part = type_mode(type->type);
      emit_move_insn(gen_realpart(part, target), real);
      emit_move_insn(gen_imagpart(part, target), imag);
      rtx insns = chain_first_insn();
      pop_insn_sequence();
      // A CONCAT consists of two independent registers, and ordinary moves do. For one wide
      // register the two partial stores are wrapped in a block, so that the register is not seen
      // as half set.
      if (code_of(target) == CONCAT)
        emit_insns(insns);
      else
        emit_no_conflict_block(insns, target, real, imag, nullptr);
      return target;
    }
    case CONJ_EXPR: {
      rtx value = expand_expr(tree_operand(exp, 0), nullptr, VOID, MODIFIER_NORMAL);
      if (!target) target = gen_reg_rtx(mode);
      machine_mode part = type_mode(type->type);
      push_insn_sequence();
      emit_move_insn(gen_realpart(part, target), gen_realpart(part, value));
      operation_table *table =
          (!type->type->unsigned_flag && flag_trapv && mode_class_of(part) == MODE_INT) ? negv_ops : neg_ops;
      rtx imag = gen_imagpart(part, target);
      rtx negated = expand_unop(part, table, gen_imagpart(part, value), imag, 0);
      if (negated != imag) emit_move_insn(imag, negated);
      rtx insns = chain_first_insn();
      pop_insn_sequence();
      emit_no_conflict_block(insns, target, value, nullptr, nullptr);
      return target;
    }
    case REALPART_EXPR:
      return gen_realpart(mode, expand_expr(tree_operand(exp, 0), nullptr, VOID, MODIFIER_NORMAL));
    default:  // IMAGPART_EXPR
      return gen_imagpart(mode, expand_expr(tree_operand(exp, 0), nullptr, VOID, MODIFIER_NORMAL));
  }
}

// Expands the load of a virtual table entry and attaches a note with the table and the offset to
// the insn that does it, so that the reference can be traced to its table later.
rtx expand_vtable_ref(tree exp, rtx target, machine_mode tmode, int modifier) {
  rtx value = expand_expr(tree_operand(exp, 0), target, tmode, modifier);
  rtx insn;
  if (code_of(value) == REG) {
    insn = chain_last_insn();
    // The last insn may be a note, so the search goes back to the real insn that set the register.
    // There has to be one, since the note needs something to be attached to.
    if (code_of(insn) == NOTE) insn = prev_nonnote_insn(insn);
    if (!insn || !insn_p(insn)) report_internal_abort("expr.c", 7590, "expand_expr");
  } else {
    rtx reg = gen_reg_rtx(mode_of(value));
    insn = emit_move_insn(reg, value);
    value = reg;
  }
  rtx vtable = expand_expr(build_unary_expr(ADDR_EXPR, pointer_type_to(tree_operand(exp, 1)->type), tree_operand(exp, 1)),
                           nullptr, VOID, MODIFIER_STATIC_INIT);
  rtx note = rtx_add_constant(vtable, int32_t(tree_low_cst(tree_operand(exp, 2), 0)));
  insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_VTABLE_REF), note, insn_reg_notes(insn));
  return value;
}

}  // namespace

rtx expand_reference_code(tree exp, rtx target, machine_mode tmode, int modifier, rtx original_target, rtx,
                          int ignore, bool *handled) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  switch (exp->code) {
    case INDIRECT_REF:
      return expand_indirect_ref(exp, mode, modifier);
    case ARRAY_REF:
      return expand_array_ref(exp, target, tmode, modifier, original_target);
    case COMPONENT_REF:
      // A field of a constructor can often be taken directly. When this fails the statement below
      // handles it as a general reference.
      if (tree_operand(exp, 0)->code == CONSTRUCTOR)
        if (rtx value = expand_component_of_constructor(exp, target, tmode, modifier)) return value;
      return expand_general_reference(exp, target, tmode, modifier, original_target);
    case BIT_FIELD_REF:
    case ARRAY_RANGE_REF:
      return expand_general_reference(exp, target, tmode, modifier, original_target);
    case VTABLE_REF:
      return expand_vtable_ref(exp, target, tmode, modifier);
    case CONSTRUCTOR:
      return expand_constructor(exp, target, modifier, ignore);
    case TARGET_EXPR:
      return expand_target_expr(exp, target, original_target, ignore);
    case SAVE_EXPR:
      return expand_save_expr(exp, mode, type->unsigned_flag);
    case ADDR_EXPR:
      return expand_address(exp, target, modifier, ignore);
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
    case REFERENCE_EXPR:
      return expand_conversion(exp, target, modifier);
    case VIEW_CONVERT_EXPR:
      return expand_view_conversion(exp, target);
    case COMPLEX_EXPR:
    case CONJ_EXPR:
    case REALPART_EXPR:
    case IMAGPART_EXPR:
      return expand_complex_forms(exp, target);
    default:
      *handled = false;
      return nullptr;
  }
}

// Finds out whether an address points into a string constant, as for "abc" + 1 with the operands
// in either order. It returns the string and sets the offset; for other addresses it returns null
// and leaves the offset untouched.
tree string_constant_of_address(tree exp, tree *offset) {
  exp = strip_mode_preserving_conversions(exp);
  if (exp->code == ADDR_EXPR && tree_operand(exp, 0)->code == STRING_CST) {
    *offset = size_zero_cst;
    return tree_operand(exp, 0);
  }
  if (exp->code == PLUS_EXPR) {
    tree a = strip_mode_preserving_conversions(tree_operand(exp, 0));
    tree b = strip_mode_preserving_conversions(tree_operand(exp, 1));
    if (a->code == ADDR_EXPR && tree_operand(a, 0)->code == STRING_CST) {
      *offset = convert_to_type(size_type, tree_operand(exp, 1));
      return tree_operand(a, 0);
    }
    if (b->code == ADDR_EXPR && tree_operand(b, 0)->code == STRING_CST) {
      *offset = convert_to_type(size_type, tree_operand(exp, 0));
      return tree_operand(b, 0);
    }
  }
  return nullptr;
}

// Recognises an offset of the form (-address) & mask applied to the object itself, which moves the
// object's address up to a boundary. The general reference then records a stricter alignment for
// the result.
int aligning_offset_p(tree offset, tree object) {
  auto strip = [](tree t) {
    while (t->code == CONVERT_EXPR || t->code == NOP_EXPR || t->code == NON_LVALUE_EXPR || t->code == WITH_RECORD_EXPR)
      t = tree_operand(t, 0);
    return t;
  };
  offset = strip(offset);
  if (offset->code != BIT_AND_EXPR) return 0;
  tree mask = tree_operand(offset, 1);
  if (mask->code != INTEGER_CST || !fits_host_word_p(mask, 1) || tree_low_cst(mask, 1) <= 128) return 0;
  tree negation = strip(tree_operand(offset, 0));
  if (negation->code != NEGATE_EXPR) return 0;
  tree address = strip(tree_operand(negation, 0));
  if (address->code != ADDR_EXPR) return 0;
  tree base = tree_operand(address, 0);
  return base == object || (base->code == PLACEHOLDER_EXPR && base->type == object->type);
}

// ---------------------------------------------------------------------
// Arithmetic, comparisons, conditional expressions and increments.

namespace {

// Operand 0 into subtarget when that is safe from operand 1, operand 1
// with no target.  The operands of a truth operation keep their own type,
// which may be wider than the operation's (a comparison in long long
// tested against a truth value becomes a truth_xor_expr in int), so a
// subtarget of another mode than operand 0's is not offered to it: the
// word-by-word expansions take their target's words in operand 0's mode.
void expand_operands(tree exp, rtx subtarget, rtx *op0, rtx *op1) {
  tree a = tree_operand(exp, 0), b = tree_operand(exp, 1);
  // This is where a target of the wrong mode is withdrawn, before the safety test below looks at
  // it.
  if (subtarget && mode_of(subtarget) != type_mode(a->type)) subtarget = nullptr;
  if (!safe_from_p(subtarget, b, 1)) subtarget = nullptr;
  *op0 = expand_expr(a, subtarget, VOID, MODIFIER_NORMAL);
  *op1 = expand_expr(b, nullptr, VOID, MODIFIER_NORMAL);
}

// The common path for two-operand arithmetic: evaluate both operands, then let the operation table
// supply an insn or a library call. Failure of both is an internal error, as there is no other
// method.
rtx binary_through(tree exp, operation_table *table, rtx target, rtx subtarget) {
  machine_mode mode = type_mode(exp->type);
  rtx op0, op1;
  expand_operands(exp, subtarget, &op0, &op1);
  rtx value = expand_binop(mode, table, op0, op1, target, exp->type->unsigned_flag, METHOD_ANY);
  if (!value) report_internal_abort("expr.c", 7700, "expand_expr");
  return value;
}

rtx unary_through(tree exp, operation_table *table, rtx target, rtx subtarget, int unsignedp) {
  rtx op0 = expand_expr(tree_operand(exp, 0), subtarget, VOID, MODIFIER_NORMAL);
  rtx value = expand_unop(type_mode(exp->type), table, op0, target, unsignedp);
  if (!value) report_internal_abort("expr.c", 7710, "expand_expr");
  return value;
}

// Expands an addition in one of two ways. For ordinary values it emits the arithmetic; when the
// caller asked for an address sum it returns an unevaluated PLUS with constants gathered in the
// second operand, ready for use in a memory address.
rtx expand_plus(tree exp, rtx target, int modifier, rtx subtarget) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  bool trapping = trapping_choice_p(type, mode);
  operation_table *table = trapping ? addv_ops : add_ops;
  tree a = tree_operand(exp, 0), b = tree_operand(exp, 1);
  bool sum_form = modifier == MODIFIER_ADDRESS_SUM || modifier == MODIFIER_STATIC_INIT;

  // (x + constant) + frame pointer is regrouped as (frame pointer + constant) + x. The first part
  // is then a fixed stack address, which can be folded into an offset.
  if (a->code == PLUS_EXPR && tree_operand(a, 1)->code == INTEGER_CST && b->code == RTL_EXPR) {
    rtx r = rtl_expr_rtl(b);
    if (r == frame_pointer_reg || r == stack_pointer_reg || r == arg_pointer_reg) {
      tree x = tree_operand(a, 0);
      exp = build(PLUS_EXPR, type, build(PLUS_EXPR, type, b, tree_operand(a, 1)), x);
      a = tree_operand(exp, 0);
      b = tree_operand(exp, 1);
    }
  }

  if (sum_form || (mode == SI && !trapping)) {
    // A constant plus a constant expression, such as an offset from the address of a static
    // object, is folded into one operand without arithmetic at run time.
    if (a->code == INTEGER_CST && mode_bitsize(mode) <= 32 && b->constant_flag) {
      rtx value = expand_expr(b, subtarget, VOID, MODIFIER_ADDRESS_SUM);
      value = rtx_add_constant(value, truncate_to_mode_width(int32_t(int_cst_low(a)), type_mode(b->type)));
      if (!sum_form) value = reduce_to_simple_operand(value, target);
      return value;
    }
    if (b->code == INTEGER_CST && mode_bitsize(mode) <= 32 && a->constant_flag) {
      rtx value = expand_expr(a, subtarget, VOID,
                              modifier == MODIFIER_STATIC_INIT ? MODIFIER_STATIC_INIT : MODIFIER_ADDRESS_SUM);
      // The other operand did not turn out to be constant after all. The sum is computed, or left
      // as an expression if that is what the caller wants.
      if (!constant_p(value)) {
        rtx op1 = expand_expr(b, nullptr, VOID, modifier);
        if (!sum_form) {
          rtx sum = expand_binop(mode, table, value, op1, target, type->unsigned_flag, METHOD_ANY);
          if (!sum) report_internal_abort("expr.c", 7760, "expand_expr");
          return sum;
        }
        if (code_of(value) == PLUS && constant_p(rtx_op(value, 1)))
          return simplify_gen_binary(PLUS, mode, value, op1);
        return gen_rtx_fmt_ee(PLUS, mode, value, op1);
      }
      value = rtx_add_constant(value, truncate_to_mode_width(int32_t(int_cst_low(b)), type_mode(a->type)));
      if (!sum_form) value = reduce_to_simple_operand(value, target);
      return value;
    }
  }

  // Everything that is no SImode address sum is computed the usual way.
  if (!(sum_form && mode == SI)) return binary_through(exp, table, target, subtarget);

  // An address sum: built as an rtx, not computed.
  if (!safe_from_p(subtarget, b, 1)) subtarget = nullptr;
  rtx op0 = expand_expr(a, subtarget, VOID, modifier);
  rtx op1 = expand_expr(b, nullptr, VOID, modifier);
  // The operands are arranged so that a sum with a constant in it becomes the second one. The
  // constant can then be split off and put at the outer level.
  if (code_of(op0) == PLUS && constant_p(rtx_op(op0, 1))) std::swap(op0, op1);
  if (code_of(op1) == PLUS && constant_p(rtx_op(op1, 1))) {
    rtx constant = rtx_op(op1, 1);
    rtx combined = simplify_binary_operation(PLUS, mode, op0, rtx_op(op1, 0));
    if (!combined) {
      if (code_of(rtx_op(op1, 0)) == MULT)
        combined = gen_rtx_fmt_ee(PLUS, mode, rtx_op(op1, 0), op0);
      else
        combined = gen_rtx_fmt_ee(PLUS, mode, op0, rtx_op(op1, 0));
    }
    // The constant gathered from inside the combined expression is added to the one already split
    // off. For (a + 4) + (b + 8) the result is (a + b) + 12.
    op0 = split_constant_term(combined, &constant);
    op1 = constant;
  }
  // Puts the result into canonical order, with a constant last and a product first, as address
  // patterns and the simplifier expect.
  if (constant_p(op0) || code_of(op1) == MULT) std::swap(op0, op1);
  if (rtx folded = simplify_binary_operation(PLUS, mode, op0, op1)) return folded;
  return gen_rtx_fmt_ee(PLUS, mode, op0, op1);
}

rtx expand_minus(tree exp, rtx target, int modifier, rtx subtarget) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  tree a = tree_operand(exp, 0), b = tree_operand(exp, 1);
  if ((modifier == MODIFIER_ADDRESS_SUM || modifier == MODIFIER_STATIC_INIT) && inner_constant_p(a) &&
      inner_constant_p(b)) {
    rtx op0 = expand_expr(a, nullptr, VOID, modifier);
    rtx op1 = expand_expr(b, nullptr, VOID, modifier);
    // A difference of a symbol and an integer becomes a sum with the negated integer; the unsigned
    // negation is defined even for the smallest value.
    if (code_of(op1) == CONST_INT) return rtx_add_constant(op0, int32_t(0u - uint32_t(int_value(op1))));
    return gen_rtx_fmt_ee(MINUS, mode, op0, op1);
  }
  if (b->code == INTEGER_CST) {
    tree negated = fold(build_unary_expr(NEGATE_EXPR, type, b));
    // Subtracting 5 is done as adding -5, so that it profits from the folding in expand_plus. The
    // smallest negative value has no negation, which shows up as an overflow and keeps the
    // subtraction, as does an unsigned type.
    if (!type->unsigned_flag && !tree_overflow_p(negated))
      return expand_expr(build(PLUS_EXPR, type, a, negated), target, VOID, modifier);
  }
  return binary_through(exp, trapping_choice_p(type, mode) ? subv_ops : sub_ops, target, subtarget);
}

rtx expand_multiply(tree exp, rtx target, int modifier, rtx subtarget) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  int unsignedp = type->unsigned_flag;
  tree a = tree_operand(exp, 0), b = tree_operand(exp, 1);
  // The constant is moved to the second place, so the tests below need to look at one operand
  // only.
  if (a->code == INTEGER_CST) std::swap(a, b);

  // Inside an address a product with a constant is left as an expression, because it may match a
  // scaled index. The other factor must be a register for that.
  if (modifier == MODIFIER_ADDRESS_SUM && mode == SI && b->code == INTEGER_CST && fits_host_word_p(b, 0)) {
    rtx op0 = expand_expr(a, subtarget, VOID, MODIFIER_ADDRESS_SUM);
    op0 = reduce_to_simple_operand(op0, nullptr);
    if (code_of(op0) != REG) op0 = copy_to_mode_reg(mode, op0);
    return gen_rtx_fmt_ee(MULT, mode, op0, gen_int_for_mode(int32_t(tree_low_cst(b, 0)), mode));
  }

  // Looks for factors that were widened just before the multiplication. A widening insn multiplies
  // the narrow values and gives the full product, which saves the extensions and a wide
  // multiplication.
  if (a->code == NOP_EXPR && type->code == INTEGER_TYPE) {
    tree inner = tree_operand(a, 0)->type;
    if (type_precision(inner) < type_precision(a->type)) {
      // The constant must be representable in the narrow type. Powers of two are left to the
      // general code, where a shift does the work.
      bool constant_ok = b->code == INTEGER_CST && int_cst_fits_type_p(b, inner) &&
                         (!integer_pow2_cst_p(b) || mode_bitsize(type_mode(b->type)) > 32);
      // Both factors must have been widened from the same precision with the same signedness; one
      // insn could not treat them differently.
      bool other_ok = b->code == NOP_EXPR && type_precision(tree_operand(b, 0)->type) == type_precision(inner) &&
                      tree_operand(b, 0)->type->unsigned_flag == inner->unsigned_flag;
      machine_mode inner_mode = type_mode(inner);
      if ((constant_ok || other_ok) && mode == mode_wider(inner_mode)) {
        operation_table *own = inner->unsigned_flag ? umul_wide_ops : mul_wide_ops;
        operation_table *other = inner->unsigned_flag ? mul_wide_ops : umul_wide_ops;
        tree b_inner = b->code == INTEGER_CST ? b : tree_operand(b, 0);
        if (has_pattern(own, mode)) {
          rtx op0, op1;
          rtx sub = safe_from_p(subtarget, b_inner, 1) ? subtarget : nullptr;
          op0 = expand_expr(tree_operand(a, 0), sub, VOID, MODIFIER_NORMAL);
          op1 = expand_expr(b_inner, nullptr, VOID, MODIFIER_NORMAL);
          if (rtx value = expand_binop(mode, own, op0, op1, target, unsignedp, METHOD_ANY)) return value;
        } else if (has_pattern(other, mode) && inner_mode == SI) {
          rtx sub = safe_from_p(subtarget, b_inner, 1) ? subtarget : nullptr;
          rtx op0 = expand_expr(tree_operand(a, 0), sub, VOID, MODIFIER_NORMAL);
          rtx op1 = expand_expr(b_inner, nullptr, VOID, MODIFIER_NORMAL);
          rtx product = expand_binop(mode, other, op0, op1, target, unsignedp, METHOD_ANY);
          if (product) {
            rtx high = gen_highpart(inner_mode, product);
            rtx adjusted = adjust_highpart_signedness(inner_mode, high, op0, op1, high, inner->unsigned_flag);
            if (adjusted != high) emit_move_insn(high, adjusted);
            return product;
          }
        }
      }
    }
  }

  rtx sub = safe_from_p(subtarget, b, 1) ? subtarget : nullptr;
  rtx op0 = expand_expr(a, sub, VOID, MODIFIER_NORMAL);
  rtx op1 = expand_expr(b, nullptr, VOID, MODIFIER_NORMAL);
  // The general way; expand_mult chooses between shifts, additions and the multiply insn by cost.
  return expand_mult(mode, op0, op1, target, unsignedp);
}

// Uses a minimum or maximum insn when one exists. Otherwise the first operand is kept in the
// target and replaced by the second if a comparison shows that the second is the one wanted.
rtx expand_min_max(tree exp, rtx original_target) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  int unsignedp = type->unsigned_flag;
  tree a = tree_operand(exp, 0), b = tree_operand(exp, 1);
  rtx target = original_target;
  // The target is compared and perhaps rewritten, so it must be a private place of the right mode:
  // not a volatile object, not a hard register and not something that the second operand reads.
  if (!target || !safe_from_p(target, b, 1) || (code_of(target) == MEM && volatile_flag(target)) ||
      mode_of(target) != mode || (code_of(target) == REG && hard_regno_p(reg_number(target))))
    target = gen_reg_rtx(mode);
  // The second operand comes first, because the first may be computed in the target and must stay
  // there undisturbed.
  rtx op1 = expand_expr(b, nullptr, VOID, MODIFIER_NORMAL);
  rtx op0 = expand_expr(a, target, VOID, MODIFIER_NORMAL);
  bool is_max = exp->code == MAX_EXPR;
  operation_table *table = unsignedp ? (is_max ? umax_ops : umin_ops) : (is_max ? max_ops : min_ops);
  if (rtx value = expand_binop(mode, table, op0, op1, target, unsignedp, METHOD_NO_LIBCALL)) return value;

  if (code_of(target) == MEM) target = gen_reg_rtx(mode);
  if (target != op0) emit_move_insn(target, op0);
  rtx label = new_code_label();
  // Jumps over the replacement when the target already holds the answer, which for a maximum means
  // target >= second operand. Integers too wide for one comparison are compared word by word, with
  // the operands exchanged for a minimum.
  if (mode_class_of(mode) != MODE_INT || comparison_supported_p(GE, mode, COMPARE_FOR_JUMP)) {
    compare_rtx_and_jump(target, op1, is_max ? GE : LE, b->type->unsigned_flag, mode, nullptr, nullptr, label);
  } else if (is_max) {
    jump_by_parts_greater(mode, unsignedp, target, op1, nullptr, label);
  } else {
    jump_by_parts_greater(mode, unsignedp, op1, target, nullptr, label);
  }
  emit_move_insn(target, op1);
  emit_label(label);
  return target;
}

// Produces 0 or 1 by way of jumps: the target is cleared, the condition jumps past the next insn
// when false, and that insn sets the target to 1. If the value is not wanted, the jumps remain for
// the effects of the condition.
rtx expand_truth_value(tree exp, rtx target, machine_mode tmode, int ignore) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  // The target is written before the condition is evaluated, so the condition must not read it.
  if (!ignore && (!target || !safe_from_p(target, exp, 1) ||
                  (opt_level == 0 && code_of(target) == REG && hard_regno_p(reg_number(target)))))
    target = gen_reg_rtx(tmode != VOID ? tmode : mode);
  if (ignore) target = nullptr;
  if (target) emit_clear_insn(target);
  rtx label = new_code_label();
  expand_conditional_jump_false(exp, label);
  if (target) emit_set_one_insn(target);
  emit_label(label);
  return ignore ? const_int_0 : target;
}

rtx expand_comparison_value(tree exp, rtx target, machine_mode tmode, rtx original_target, int ignore) {
  machine_mode mode = type_mode(exp->type);
  if (rtx value = do_store_flag(exp, target, tmode != VOID ? tmode : mode, 0)) return value;
  tree a = tree_operand(exp, 0);
  // The value of x != 0 can reuse x itself when it is already in the target register: zero is the
  // right answer as it stands, and any other value is replaced by 1.
  if (exp->code == NE_EXPR && integer_zero_cst_p(tree_operand(exp, 1)) && original_target &&
      code_of(original_target) == REG && mode_of(original_target) == type_mode(a->type)) {
    rtx value = expand_expr(a, original_target, VOID, MODIFIER_NORMAL);
    if (code_of(value) == CONST_INT) {
      emit_move_insn(original_target, int_value(value) ? const_int_1 : const_int_0);
      return original_target;
    }
    if (value != original_target) value = copy_to_mode_reg(mode_of(value), value);
    rtx label = new_code_label();
    emit_cmp_and_jump_insns(value, const_int_0, EQ, nullptr, mode_of(value), 1, label);
    emit_move_insn(value, const_int_1);
    emit_label(label);
    return value;
  }
  // No flag insn and no special case applies, so the value is built by jumps.
  return expand_truth_value(exp, target, tmode, ignore);
}

// The single-bit assignment s.a |= s.b (or &=) as a jump over a store.
rtx expand_single_bit_assignment(tree exp) {
  // For s.a |= s.b the field changes only if s.b is 1, so the store of 1 is skipped when s.b is 0.
  // For s.a &= s.b the store of 0 is skipped when s.b is 1. Null means the statement has another
  // form and the usual assignment is expanded.
  tree left = tree_operand(exp, 0), right = tree_operand(exp, 1);
  if (left->code != COMPONENT_REF || (right->code != BIT_IOR_EXPR && right->code != BIT_AND_EXPR)) return nullptr;
  if (!operand_trees_equal_p(left, tree_operand(right, 0), 0) || tree_operand(right, 1)->code != COMPONENT_REF)
    return nullptr;
  tree f1 = tree_operand(left, 1), f2 = tree_operand(tree_operand(right, 1), 1);
  // With one bit on each side the result of the operation is either the old value or a known
  // constant. Wider fields do not have this property.
  if (!integer_one_cst_p(decl_size(f1)) || !integer_one_cst_p(decl_size(f2))) return nullptr;
  rtx label = new_code_label();
  bool ior = right->code == BIT_IOR_EXPR;
  // Exactly one of the two labels is given, and the other case falls through to the store.
  do_jump(tree_operand(right, 1), ior ? label : nullptr, ior ? nullptr : label);
  expand_assignment(left, convert_to_type(right->type, ior ? one_cst : zero_cst), 0, 0);
  flush_pending_stack_adjust();
  emit_label(label);
  return const_int_0;
}

bool binary_or_unary_p(tree t) { return tree_class(t) == '2' || tree_class(t) == '1'; }

// Expands a conditional expression. Cheaper forms come first: moving a conversion out of both
// arms, using a comparison as the value, adding a flag to a common operand, or storing the common
// operand and skipping the operation. The full form with two arms and two jumps is the last
// resort.
rtx expand_conditional(tree exp, rtx target, machine_mode tmode, int modifier, rtx original_target, int ignore) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  int unsignedp = type->unsigned_flag;
  tree cond = tree_operand(exp, 0), then_arm = tree_operand(exp, 1), else_arm = tree_operand(exp, 2);

  // When both arms are converted from the same type and one of them is an operation on the other,
  // the conversion is applied to the whole. The inner expression then has the form x op y : x that
  // is handled well below.
  if (then_arm->code == NOP_EXPR && else_arm->code == NOP_EXPR &&
      tree_operand(then_arm, 0)->type == tree_operand(else_arm, 0)->type) {
    tree ia = tree_operand(then_arm, 0), ib = tree_operand(else_arm, 0);
    if ((binary_or_unary_p(ia) && operand_trees_equal_p(tree_operand(ia, 0), ib, 0)) ||
        (binary_or_unary_p(ib) && operand_trees_equal_p(tree_operand(ib, 0), ia, 0))) {
      tree inner = build(COND_EXPR, ia->type, cond, ia, ib);
      return expand_expr(build_unary_expr(NOP_EXPR, type, inner), target, tmode, modifier);
    }
  }

  // (a < b) ? 1 : 0 is the value of the comparison itself, apart from a change of mode.
  if (integer_one_cst_p(then_arm) && integer_zero_cst_p(else_arm) && tree_class(cond) == '<') {
    if (ignore) {
      expand_expr(cond, const_int_0, VOID, modifier);
      return const_int_0;
    }
    rtx value = expand_expr(cond, target, mode, modifier);
    if (mode_of(value) == mode) return value;
    if (!target) target = gen_reg_rtx(mode);
    convert_move(target, value, unsignedp);
    return target;
  }

  tree singleton = nullptr, binary = nullptr, unary = nullptr;
  // One arm is an operation whose first operand is the other arm, as in c ? x + y : x. The common
  // operand is the singleton, and the operation is remembered as binary or unary.
  if (tree_class(then_arm) == '2' && operand_trees_equal_p(tree_operand(then_arm, 0), else_arm, 0))
    singleton = else_arm, binary = then_arm;
  else if (tree_class(else_arm) == '2' && operand_trees_equal_p(tree_operand(else_arm, 0), then_arm, 0))
    singleton = then_arm, binary = else_arm;
  else if (tree_class(then_arm) == '1' && operand_trees_equal_p(tree_operand(then_arm, 0), else_arm, 0))
    singleton = else_arm, unary = then_arm;
  else if (tree_class(else_arm) == '1' && operand_trees_equal_p(tree_operand(else_arm, 0), then_arm, 0))
    singleton = then_arm, unary = else_arm;

  rtx temp = nullptr;
  if (!ignore) {
    rtx t = original_target;
    // The caller's target may be used if the condition does not read it, or if it is the very
    // variable that the singleton names, in which case the first store changes nothing.
    bool usable = t && mode_of(t) == mode &&
                  (safe_from_p(t, cond, 1) ||
                   (singleton && code_of(t) == REG && !hard_regno_p(reg_number(t)) &&
                    t == decl_rtl_through_conversions(singleton))) &&
                  (!can_move_conditionally_p(mode) || code_of(t) == REG || type->addressable_flag) &&
                  (code_of(t) != MEM || type->addressable_flag);
    if (usable) temp = t;
    else if (type->addressable_flag) report_internal_abort("expr.c", 8420, "expand_expr");
    else temp = assign_temp_for_type_or_decl(type, 0, 0, 1);
  }

  // A flag added to the singleton instead of a branch.
  if (temp && singleton && binary && tree_class(cond) == '<' &&
      (binary->code == PLUS_EXPR || binary->code == MINUS_EXPR || binary->code == BIT_IOR_EXPR ||
       binary->code == BIT_XOR_EXPR) &&
      (integer_one_cst_p(tree_operand(binary, 1)) ||
       (branch_cost >= 3 && integer_pow2_cst_p(tree_operand(binary, 1))))) {
    // The flag has to be 1 when the operation is wanted. If the operation is in the second arm,
    // that is when the condition is false, so the test is inverted.
    tree test = singleton == then_arm ? invert_truthvalue(cond) : cond;
    rtx flag_target = safe_from_p(temp, singleton, 1) ? temp : nullptr;
    rtx flag = do_store_flag(test, flag_target, mode, branch_cost <= 1);
    if (flag) {
      // For a power of two the flag is moved to its bit: with 8 it is shifted left by 3 and is
      // then 0 or 8.
      if (!integer_one_cst_p(tree_operand(binary, 1)))
        flag = expand_shift(LSHIFT_EXPR, mode, flag, int_tree(int_cst_exact_log2(tree_operand(binary, 1))), nullptr, 1);
      operation_table *table;
      bool trapping = trapping_choice_p(type, mode);
      switch (binary->code) {
        case PLUS_EXPR: table = trapping ? addv_ops : add_ops; break;
        case MINUS_EXPR: table = trapping ? subv_ops : sub_ops; break;
        case BIT_IOR_EXPR: table = ior_ops; break;
        default: table = xor_ops; break;
      }
      rtx value = expand_expr(singleton, nullptr, VOID, MODIFIER_NORMAL);
      // c ? x + 1 : x has become x + flag, without a branch.
      return expand_binop(mode, table, value, flag, temp, unsignedp, METHOD_ANY);
    }
  }

  // Pending pops are emitted before the first jump, and the count raised next holds back new ones
  // until the paths have joined again. Both paths thus reach the final label with the same stack
  // pointer.
  flush_pending_stack_adjust();
  current_function->expr_part->defer_pop_inhibit++;
  rtx op0_label = new_code_label();
  rtx final_label;

  auto store_arm = [&](tree arm) {
    // An arm of type void, such as one that throws, has no value to store and is expanded for its
    // effects.
    if (temp && arm->type->code != VOID_TYPE)
      store_expr_value(arm, temp, 0);
    else
      expand_expr(arm, ignore ? const_int_0 : nullptr, VOID, MODIFIER_NORMAL);
  };

  if (singleton && !cond->side_effects_flag) {
    if (temp) {
      // The singleton is stored before the condition and the second operand are evaluated. A hard
      // register might not survive that, and a target that the second operand reads would be
      // overwritten too early.
      if ((code_of(temp) == REG && hard_regno_p(reg_number(temp))) ||
          (binary && !safe_from_p(temp, tree_operand(binary, 1), 1)))
        temp = gen_reg_rtx(mode);
      store_expr_value(singleton, temp, 0);
    } else {
      expand_expr(singleton, ignore ? const_int_0 : nullptr, VOID, MODIFIER_NORMAL);
    }
    // The jump skips the operation when the condition selects the singleton, whose value is
    // already in place.
    if (singleton == then_arm)
      expand_conditional_jump_true(cond, op0_label);
    else
      expand_conditional_jump_false(cond, op0_label);
    defer_cleanups();
    if (binary) {
      if (temp)
        store_expr_value(build(binary->code, type, rtx_to_tree(type, temp), tree_operand(binary, 1)), temp, 0);
      else
        expand_expr(tree_operand(binary, 1), ignore ? const_int_0 : nullptr, VOID, MODIFIER_NORMAL);
    } else if (temp) {
      store_expr_value(build_unary_expr(unary->code, type, rtx_to_tree(type, temp)), temp, 0);
    }
    final_label = op0_label;
  } else if (temp && tree_class(cond) == '<' && integer_zero_cst_p(tree_operand(cond, 1)) &&
             operand_trees_equal_p(tree_operand(cond, 0), then_arm, 0) &&
             (!cond->side_effects_flag || then_arm->code == SAVE_EXPR) && safe_from_p(temp, else_arm, 1)) {
    if (code_of(temp) == REG && hard_regno_p(reg_number(temp))) temp = gen_reg_rtx(mode);
    store_expr_value(then_arm, temp, 0);
    expand_conditional_jump_true(cond, op0_label);
    defer_cleanups();
    store_expr_value(else_arm, temp, 0);
    final_label = op0_label;
  } else if (temp && tree_class(cond) == '<' && integer_zero_cst_p(tree_operand(cond, 1)) &&
             operand_trees_equal_p(tree_operand(cond, 0), else_arm, 0) &&
             (!cond->side_effects_flag || else_arm->code == SAVE_EXPR) && safe_from_p(temp, then_arm, 1)) {
    if (code_of(temp) == REG && hard_regno_p(reg_number(temp))) temp = gen_reg_rtx(mode);
    store_expr_value(else_arm, temp, 0);
    expand_conditional_jump_false(cond, op0_label);
    defer_cleanups();
    store_expr_value(then_arm, temp, 0);
    final_label = op0_label;
  } else {
    final_label = new_code_label();
    expand_conditional_jump_false(cond, op0_label);
    defer_cleanups();
    store_arm(then_arm);
    undefer_cleanups();
    // The increments queued by this arm must be emitted inside it. After the jump they would not
    // be executed, and after the label they would run for the other arm too.
    flush_increment_queue();
    emit_jump_insn(gen_jump(final_label));
    emit_barrier();
    emit_label(op0_label);
    defer_cleanups();
    store_arm(else_arm);
  }
  undefer_cleanups();
  // The same for the last arm: its increments belong before the label where both paths meet.
  flush_increment_queue();
  emit_label(final_label);
  current_function->expr_part->defer_pop_inhibit--;
  return temp;
}

rtx expand_set_membership(tree exp, rtx target, machine_mode tmode) {
  tree set = tree_operand(exp, 0), index = tree_operand(exp, 1);
  tree domain = type_domain(set->type);
  tree min = type_min_value(domain), max = type_max_value(domain);
  bool constant_bounds = min->code == INTEGER_CST && max->code == INTEGER_CST;
  // The answer is known to be false when the set's domain is empty or when a constant index lies
  // outside constant bounds.
  if ((constant_bounds && int_cst_less_p(max, min)) ||
      (index->code == INTEGER_CST && min->code == INTEGER_CST && int_cst_less_p(index, min)) ||
      (index->code == INTEGER_CST && max->code == INTEGER_CST && int_cst_less_p(max, index)))
    return const_int_0;
  machine_mode mode = type_mode(exp->type);
  if (!target) target = gen_reg_rtx(tmode != VOID ? tmode : mode);
  rtx done = new_code_label(), outside = new_code_label();
  rtx index_value = expand_expr(index, nullptr, VOID, MODIFIER_NORMAL);
  rtx min_value = expand_expr(min, nullptr, VOID, MODIFIER_NORMAL);
  rtx max_value = expand_expr(max, nullptr, VOID, MODIFIER_NORMAL);
  machine_mode index_mode = type_mode(index->type);
  int index_unsigned = index->type->unsigned_flag;
  if (!(code_of(min_value) == CONST_INT && code_of(max_value) == CONST_INT)) {
    emit_cmp_and_jump_insns(index_value, min_value, LT, nullptr, index_mode, index_unsigned, outside);
    emit_cmp_and_jump_insns(index_value, max_value, GT, nullptr, index_mode, index_unsigned, outside);
  }
  // The bit of an element is bit (index - minimum) % 8 of byte
  // (index - minimum) / 8 of the set.
  rtx set_address = expand_expr(set, nullptr, VOID, MODIFIER_NORMAL);
  // Counting starts at the lower bound of the domain. For index 13 and minimum 3 the relative
  // number is 10, which is bit 2 of byte 1.
  rtx relative = expand_binop(index_mode, sub_ops, index_value, min_value, nullptr, 0, METHOD_ANY);
  rtx byte_offset = expand_shift(RSHIFT_EXPR, index_mode, relative, int_tree(3), nullptr, 1);
  rtx byte_address = expand_binop(SI, add_ops, mem_address(set_address), convert_rtx_to_mode(SI, byte_offset, 1),
                                  nullptr, 1, METHOD_ANY);
  rtx bit = expand_bitwise_and(index_mode, relative, gen_int_for_mode(7, index_mode), nullptr);
  rtx byte = copy_to_mode_reg(QI, gen_rtx_MEM(QI, make_valid_memory_address(QI, byte_address)));
  // The bit is moved down to position 0 and isolated there, so the result is exactly 0 or 1.
  rtx shifted = expand_binop(QI, lshr_ops, byte, convert_rtx_to_mode(QI, bit, 1), nullptr, 1, METHOD_ANY);
  rtx one_bit = expand_bitwise_and(QI, shifted, const_int_1, mode_of(target) == QI ? target : nullptr);
  if (one_bit != target) convert_move(target, one_bit, 1);
  emit_jump_to_label(done);
  emit_label(outside);
  emit_move_insn(target, const_int_0);
  emit_label(done);
  return target;
}

}  // namespace

// Expands the increment and decrement operators. With post non-zero the result is the old value,
// and if possible the change itself is queued, so that the variable can be used directly without a
// copy. With post zero the change is made at once and the new value is returned.
rtx expand_increment_expr(tree exp, int post, int ignore) {
  tree variable = tree_operand(exp, 0);
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  bool decrement = exp->code == PREDECREMENT_EXPR || exp->code == POSTDECREMENT_EXPR;

  bool stabilize = !post || variable->code == BIT_FIELD_REF ||
                   (variable->code == COMPONENT_REF &&
                    (tree_operand(variable, 0)->code != INDIRECT_REF ||
                     as_decl(tree_operand(variable, 1))->bit_field_flag));
  // The variable is used twice, for reading and for writing. Stabilising makes sure that side
  // effects in its address happen once.
  if (stabilize) variable = stabilize_reference(variable);
  if (variable->code == PREINCREMENT_EXPR || variable->code == PREDECREMENT_EXPR)
    variable = build_save_expr(variable);

  rtx before = chain_last_insn();
  rtx op0 = expand_expr(variable, nullptr, VOID, MODIFIER_NORMAL);
  bool bad_subreg = false;
  // A promoted variable cannot be stepped through its low part. For a postfix operator the
  // register is copied to keep the old value; for a prefix one the change has to go through an
  // assignment.
  if (code_of(op0) == SUBREG && in_struct_flag(op0)) {
    if (post) {
      op0 = copy_rtx(op0);
      subreg_inner(op0) = copy_into_new_reg(subreg_inner(op0));
    } else {
      bad_subreg = true;
    }
  } else if (code_of(op0) == SUBREG && mode_bitsize(mode_of(op0)) < 32) {
    if (post)
      op0 = copy_to_mode_reg(mode_of(op0), op0);
    else
      bad_subreg = true;
  }
  // If expanding the variable emitted insns and gave a register, the register is a copy and
  // stepping it would not change the variable.
  bool op0_is_copy = (code_of(op0) == REG || code_of(op0) == SUBREG) && chain_last_insn() != before;

  tree amount_tree = tree_operand(exp, 1);
  rtx amount = expand_expr(amount_tree, nullptr, VOID, MODIFIER_NORMAL);
  operation_table *table = decrement ? sub_ops : add_ops;
  // Subtracting a constant is turned into adding its negation, so that the add patterns cover both
  // operators.
  if (decrement && code_of(amount) == CONST_INT) {
    amount = gen_int_for_mode(int32_t(0u - uint32_t(int_value(amount))), mode);
    table = add_ops;
  }
  if (trapping_choice_p(type, mode)) table = table == add_ops ? addv_ops : subv_ops;

  int icode = pattern_code(table, mode);
  auto operand_ok = [&](int n, rtx x) { return insn_operand_ok(icode, n, x); };
  bool has_pattern = icode != CODE_FOR_nothing;
  bool single_insn = !post && has_pattern && operand_ok(0, op0) && operand_ok(1, op0) && operand_ok(2, amount);

  // These cases are written as the assignment variable = variable + amount, which knows how to
  // deal with bit-fields, promoted registers and conversions.
  if (op0_is_copy || (!post && !single_insn) || bad_subreg) {
    tree sum = build(decrement ? MINUS_EXPR : PLUS_EXPR, type, variable, amount_tree);
    tree place = variable;
    // A conversion cannot be assigned to. It is removed from the left side and the sum is
    // converted to the type of the variable underneath.
    while (place->code == NOP_EXPR || place->code == CONVERT_EXPR) {
      sum = convert_to_type(tree_operand(place, 0)->type, sum);
      place = tree_operand(place, 0);
    }
    rtx value = expand_assignment(place, sum, !post && !ignore, 0);
    // For a postfix operator op0 is the copy made before the assignment and therefore still the
    // old value.
    return post ? op0 : value;
  }

  // A step of zero (a pointer to a type of size zero) is no increment to
  // queue: the addition below emits no arithmetic.
  bool zero_step = code_of(amount) == CONST_INT && int_value(amount) == 0;
  // The insn can step the variable in place, so it is queued and not emitted. The QUEUED rtx
  // returned stands for the old value, and a use before the flush reads the variable itself.
  if (post && has_pattern && !zero_step && operand_ok(0, op0) && operand_ok(1, op0)) {
    if (!operand_ok(2, amount)) amount = put_value_in_reg(mode, amount);
    rtx body = generate_pattern(icode, op0, op0, amount);
    return enqueue_increment(op0, body);
  }
  if (post && has_pattern && !zero_step && code_of(op0) == MEM) {
    rtx address = mem_address(op0);
    // The address is needed again when the queue is flushed, and by then the registers it was
    // built from may have changed, so it is fixed in a register now.
    address = pred_general(address, SI) ? put_value_in_reg(SI, address) : copy_address_to_reg(address);
    op0 = replace_mem_address(op0, address);
    rtx temp = copy_into_new_reg(op0);
    if (!operand_ok(2, amount)) amount = put_value_in_reg(mode, amount);
    // The store is queued first and the addition second. Since the queue is emitted newest first,
    // the addition comes out before the store, as it must. The temporary carries the old value
    // until then.
    enqueue_increment(op0, gen_move_insn(op0, temp));
    return enqueue_increment(temp, generate_pattern(icode, temp, temp, amount));
  }

  rtx start, result;
  if (post) {
    // Neither queue form applies, so the old value is copied first and the change is made at once.
    start = result = copy_into_new_reg(op0);
  } else {
    start = op0;
    result = copy_rtx(op0);
  }
  rtx sum = expand_binop(mode, table, start, amount, op0, type->unsigned_flag, METHOD_ANY);
  if (sum != op0) emit_move_insn(op0, sum);
  return result;
}

// The dispatch for arithmetic, comparisons, assignments and conditional expressions. Codes it does
// not know clear the flag, and the caller then turns to the language hook.
rtx expand_arithmetic_code(tree exp, rtx target, machine_mode tmode, int modifier, rtx original_target,
                           rtx subtarget, int ignore, bool *handled) {
  tree type = exp->type;
  machine_mode mode = type_mode(type);
  int unsignedp = type->unsigned_flag;
  switch (exp->code) {
    case PLUS_EXPR:
      return expand_plus(exp, target, modifier, subtarget);
    case MINUS_EXPR:
      return expand_minus(exp, target, modifier, subtarget);
    case MULT_EXPR:
      return expand_multiply(exp, target, modifier, subtarget);
    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case EXACT_DIV_EXPR:
    case TRUNC_MOD_EXPR:
    case CEIL_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case ROUND_MOD_EXPR: {
      rtx op0, op1;
      expand_operands(exp, subtarget, &op0, &op1);
      bool remainder = exp->code == TRUNC_MOD_EXPR || exp->code == CEIL_MOD_EXPR || exp->code == FLOOR_MOD_EXPR ||
                       exp->code == ROUND_MOD_EXPR;
      return expand_divmod(remainder, exp->code, mode, op0, op1, target, unsignedp);
    }
    case RDIV_EXPR:
      // With unsafe floating arithmetic a / b becomes a * (1 / b), and the reciprocal may be
      // shared by several divisions. A dividend of 1 is excluded, since the rewriting would
      // produce the same division again without end.
      if (unsafe_math_flag && opt_level > 0 && !opt_size && type->code == REAL_TYPE &&
          !real_one_cst_p(tree_operand(exp, 0))) {
        tree one = make_real_from_int_cst(type, one_cst);
        tree reciprocal = build(RDIV_EXPR, type, one, tree_operand(exp, 1));
        return expand_expr(build(MULT_EXPR, type, tree_operand(exp, 0), reciprocal), target, tmode, modifier);
      }
      return binary_through(exp, div_ops, target, subtarget);
    case FIX_TRUNC_EXPR: {
      rtx op = expand_expr(tree_operand(exp, 0), nullptr, VOID, MODIFIER_NORMAL);
      if (!target) target = gen_reg_rtx(mode);
      expand_fix(target, op, unsignedp);
      return target;
    }
    case FLOAT_EXPR: {
      tree operand = tree_operand(exp, 0);
      rtx op = expand_expr(operand, nullptr, VOID, MODIFIER_NORMAL);
      if (!target) target = gen_reg_rtx(mode);
      // An integer constant has no mode, but the conversion needs to know the width of its source,
      // so the constant goes into a register of the operand's mode.
      if (mode_of(op) == VOID) op = copy_to_mode_reg(type_mode(operand->type), op);
      expand_float(target, op, operand->type->unsigned_flag);
      return target;
    }
    case NEGATE_EXPR:
      return unary_through(exp, trapping_choice_p(type, mode) ? negv_ops : neg_ops, target, subtarget, 0);
    case ABS_EXPR: {
      rtx op = expand_expr(tree_operand(exp, 0), subtarget, VOID, MODIFIER_NORMAL);
      if (complex_mode_p(type_mode(tree_operand(exp, 0)->type))) return expand_complex_abs(mode, op, target, unsignedp);
      // An unsigned value is its own absolute value.
      if (unsignedp) return op;
      return expand_absolute_value(mode, op, target, unsignedp, safe_from_p(target, tree_operand(exp, 0), 1));
    }
    case FFS_EXPR:
      return unary_through(exp, ffs_ops, target, subtarget, 1);
    case BIT_NOT_EXPR:
      return unary_through(exp, one_cmpl_ops, target, subtarget, 1);
    case LSHIFT_EXPR:
    case RSHIFT_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR: {
      rtx sub = safe_from_p(subtarget, tree_operand(exp, 1), 1) ? subtarget : nullptr;
      rtx op0 = expand_expr(tree_operand(exp, 0), sub, VOID, MODIFIER_NORMAL);
      return expand_shift(exp->code, mode, op0, tree_operand(exp, 1), target, unsignedp);
    }
    case BIT_IOR_EXPR:
    case TRUTH_OR_EXPR:
      return binary_through(exp, ior_ops, target, subtarget);
    case BIT_XOR_EXPR:
    case TRUTH_XOR_EXPR:
      return binary_through(exp, xor_ops, target, subtarget);
    case BIT_AND_EXPR:
    case TRUTH_AND_EXPR:
      return binary_through(exp, and_ops, target, subtarget);
    case TRUTH_NOT_EXPR: {
      rtx op = expand_expr(tree_operand(exp, 0), target, VOID, MODIFIER_NORMAL);
      // The operand is a truth value of 0 or 1, so flipping its lowest bit negates it.
      rtx value = expand_binop(mode, xor_ops, op, const_int_1, target, 1, METHOD_ANY);
      if (!value) report_internal_abort("expr.c", 8300, "expand_expr");
      return value;
    }
    case MIN_EXPR:
    case MAX_EXPR:
      return expand_min_max(exp, original_target);
    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
    case EQ_EXPR:
    case NE_EXPR:
    case UNORDERED_EXPR:
    case ORDERED_EXPR:
    case UNLT_EXPR:
    case UNLE_EXPR:
    case UNGT_EXPR:
    case UNGE_EXPR:
    case UNEQ_EXPR:
      return expand_comparison_value(exp, target, tmode, original_target, ignore);
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
      return expand_truth_value(exp, target, tmode, ignore);
    case MODIFY_EXPR:
      if (ignore)
        if (rtx value = expand_single_bit_assignment(exp)) return value;
      [[fallthrough]];
    case INIT_EXPR:
      // An assignment used as a statement need not deliver the stored value, which spares a
      // possible second read of the target.
      return expand_assignment(tree_operand(exp, 0), tree_operand(exp, 1), !ignore, original_target != nullptr);
    case COND_EXPR:
      return expand_conditional(exp, target, tmode, modifier, original_target, ignore);
    case IN_EXPR:
      return expand_set_membership(exp, target, tmode);
    case PREINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
      return expand_increment_expr(exp, 0, ignore);
    case POSTINCREMENT_EXPR:
    case POSTDECREMENT_EXPR:
      // When the old value is not used, x++ is expanded as ++x and needs neither the queue nor a
      // copy.
      return expand_increment_expr(exp, !ignore, ignore);
    default:
      *handled = false;
      return nullptr;
  }
}

// ---------------------------------------------------------------------
// Assignments, value stores and field stores.

int reference_component_p(tree exp) {
  // Tells whether exp merely selects or re-labels part of its operand, so that one can go on to
  // the operand. A conversion counts only if it keeps the machine mode.
  switch (exp->code) {
    case COMPONENT_REF:
    case BIT_FIELD_REF:
    case ARRAY_REF:
    case ARRAY_RANGE_REF:
    case NON_LVALUE_EXPR:
    case VIEW_CONVERT_EXPR:
      return 1;
    case NOP_EXPR:
    case CONVERT_EXPR:
      return type_mode(exp->type) == type_mode(tree_operand(exp, 0)->type);
    default:
      return 0;
  }
}

namespace {

// Keeps the temporary slot of a value one level out, frees the level's
// others and leaves the level.
void finish_assignment_level(rtx value) {
  // The order matters: the value's slot has to be moved outward before the remaining temporaries
  // of the level are released, or its memory could be reused while still needed.
  keep_temp_slot_for_value(value);
  release_level_temp_slots();
  leave_temp_slot_level();
}

// Moves a computed value into its place according to the kind of place: a group of registers, a
// block of memory, or a single object.
rtx load_group_or_move(rtx place, rtx value, tree from) {
  if (code_of(place) == PARALLEL)
    emit_group_load(place, value, int(type_size_in_bytes(from->type)));
  else if (mode_of(place) == BLK)
    emit_block_move(place, value, expr_size_rtx(from));
  else
    emit_move_insn(place, value);
  return place;
}

// A string constant stored into a block: the bytes of the string, and
// zeros for the rest of the block.
void store_string_into_block(tree exp, rtx target, rtx value) {
  rtx size = expr_size_rtx(exp);
  int32_t length = string_length(exp);
  // The destination is shorter than the string, so the copy is cut to its size and there is
  // nothing left to clear.
  if (code_of(size) == CONST_INT && int_value(size) < length) {
    emit_block_move(target, value, size);
    return;
  }
  // The number of bytes to copy is the smaller of the block size and the string length. It is a
  // constant if the block size is one.
  tree copy_size_tree = size_binop(MIN_EXPR, rtx_to_tree(size_type, size), size_constant_of_kind(length, SIZETYPE));
  rtx copy_size = convert_rtx_to_mode(SI, expand_expr(copy_size_tree, nullptr, VOID, MODIFIER_NORMAL), 1);
  emit_block_move(target, value, copy_size);
  rtx label = nullptr;
  rtx rest;
  if (code_of(copy_size) == CONST_INT) {
    // A string of length 3 in a block of 8 bytes leaves 5 bytes, which are cleared starting at
    // offset 3.
    rest = rtx_add_constant(size, -int_value(copy_size));
    target = offset_mem_address(target, BLK, int_value(copy_size), true, true);
  } else {
    machine_mode size_mode = type_mode(size_type);
    // With a size known only at run time the remainder is computed, and a jump skips the clearing
    // when it is negative.
    rest = expand_binop(size_mode, sub_ops, size, copy_size, nullptr, 0, METHOD_ANY);
    target = offset_mem_address_by_rtx(target, copy_size, unsigned(largest_pow2_factor(copy_size_tree)));
    label = new_code_label();
    emit_cmp_and_jump_insns(rest, const_int_0, LT, nullptr, size_mode, 0, label);
  }
  if (rest != const_int_0) clear_block_storage(target, rest);
  if (label) emit_label(label);
}

// An address that stays valid when it is used twice, because it is constant, a single register or
// a fixed place in the frame or among the incoming arguments. store_field copies other addresses
// into a register before it stores and reads back.
bool constant_address_for_field_p(rtx address) {
  if (constant_address_p(address) || code_of(address) == REG) return true;
  return code_of(address) == PLUS &&
         (rtx_op(address, 0) == virtual_incoming_args_reg || rtx_op(address, 0) == virtual_stack_vars_reg) &&
         code_of(rtx_op(address, 1)) == CONST_INT;
}

}  // namespace

rtx expand_assignment(tree to, tree from, int want_value, int suggest_reg) {
  (void)suggest_reg;
  // The left side was in error and has been reported. The right side is still expanded so that its
  // own effects and diagnostics are not lost.
  if (to == error_mark_tree) {
    rtx value = expand_expr(from, nullptr, VOID, MODIFIER_NORMAL);
    return want_value ? value : nullptr;
  }

  tree_code code = to->code;
  if (code == COMPONENT_REF || code == BIT_FIELD_REF || code == ARRAY_REF || code == ARRAY_RANGE_REF) {
    // Temporaries needed for this assignment get a level of their own, which
    // finish_assignment_level ends after it has saved the result's slot.
    enter_temp_slot_level();
    int bitsize = 0, bitpos = 0, mode_word = 0, unsignedp = 0, volatilep = 0;
    tree offset = nullptr;
    tree object = decompose_reference(to, &bitsize, &bitpos, &offset, &mode_word, &unsignedp, &volatilep);
    machine_mode access_mode = machine_mode(mode_word);
    // To deliver the value of a bit-field assignment the field may be read again after the store,
    // so the object expression has to be stable for a second use.
    if (access_mode == VOID && want_value) object = stabilize_reference(object);
    rtx orig = expand_expr(object, nullptr, VOID, MODIFIER_NORMAL);
    rtx place = orig;
    if (offset) {
      rtx offset_rtx = expand_expr(offset, nullptr, VOID, MODIFIER_ADDRESS_SUM);
      if (code_of(place) != MEM) report_internal_abort("expr.c", 3760, "expand_assignment");
      if (mode_of(offset_rtx) != SI) offset_rtx = convert_rtx_to_mode(SI, offset_rtx, 0);
      // As in expand_general_reference, the constant part of the position is added first if this
      // leaves the field naturally aligned.
      if (mode_of(place) == BLK && mode_of(mem_address(place)) != VOID && bitsize > 0 && access_mode != BLK &&
          access_mode != VOID && bitpos % bitsize == 0 && bitsize % int(mode_alignment(access_mode)) == 0 &&
          mem_align(place) == mode_alignment(access_mode)) {
        place = offset_mem_address(place, access_mode, bitpos / 8, true, true);
        bitpos = 0;
      }
      place = offset_mem_address_by_rtx(place, offset_rtx, unsigned(pow2_factor_or_type_align(to->type, offset)));
    }
    if (code_of(place) == MEM) {
      tree old_expr = mem_expr(place);
      // The reference may be the declaration's own rtx, so the attributes of this access are set
      // on a copy.
      place = shallow_copy_rtx(place);
      set_mem_attributes(place, to, false);
      if (mem_expr(place) != old_expr && mem_offset(place) && bitpos / 8 != 0)
        set_mem_offset(place, gen_int_for_mode(int_value(mem_offset(place)) - bitpos / 8, SI));
    }
    if (code_of(place) == MEM && volatilep) {
      if (place == orig) place = copy_rtx(place);
      set_volatile_flag(place);
    }
    // A bit-field's store reads and writes the whole unit that holds it,
    // and the other fields of that unit are not read-only: only a field
    // stored by itself may be marked unchanging.
    if (code == COMPONENT_REF && tree_operand(to, 1)->readonly_flag && access_mode != VOID) {
      if (place == orig) place = copy_rtx(place);
      set_unchanging_flag(place);
    }
    if (code_of(place) == MEM && !can_address_p(to)) {
      if (place == orig) place = copy_rtx(place);
      // A component whose address cannot be taken is marked to keep the alias set of the
      // containing object. No pointer of the component's own type can refer to it, and store_field
      // leaves the alias set alone when it sees this flag.
      set_jump_flag(place);
    }
    rtx result = store_field(place, bitsize, bitpos, access_mode, from,
                             want_value ? type_mode(to->type) : VOID, unsignedp, object->type, get_alias_set(to));
    finish_assignment_level(result);
    if (!want_value) return nullptr;
    // The value stored is returned in the type of the left side, as an assignment expression
    // requires.
    return convert_rtx_between_modes(type_mode(to->type), type_mode(from->type), result, to->type->unsigned_flag);
  }

  // The call is expanded before the place. The callee may change variables used in the address of
  // the place, and the returned value would otherwise have to survive that computation in its
  // register. A variable in a register is excluded, as it can take the result directly.
  if (from->code == CALL_EXPR && !returned_in_memory_p(from) && type_size(from->type) &&
      type_size(from->type)->code == INTEGER_CST &&
      !((code == VAR_DECL || code == PARM_DECL) && decl_rtl(to) && code_of(decl_rtl(to)) == REG)) {
    enter_temp_slot_level();
    rtx value = expand_expr(from, nullptr, VOID, MODIFIER_NORMAL);
    rtx place = expand_expr(to, nullptr, VOID, MODIFIER_STORE_TARGET);
    load_group_or_move(place, value, from);
    finish_assignment_level(place);
    return want_value ? place : nullptr;
  }

  rtx place = expand_expr(to, nullptr, VOID, MODIFIER_STORE_TARGET);

  // The place is where the function returns its value. The source is computed elsewhere first, so
  // the return registers are written last.
  if (code == RESULT_DECL && (code_of(place) == REG || code_of(place) == PARALLEL)) {
    enter_temp_slot_level();
    rtx value = expand_expr(from, nullptr, mode_of(place), MODIFIER_NORMAL);
    if (code_of(place) == PARALLEL)
      emit_group_load(place, value, int(type_size_in_bytes(from->type)));
    else
      emit_move_insn(place, value);
    finish_assignment_level(place);
    return want_value ? place : nullptr;
  }

  // Returning *p into the memory that the caller provided. The two objects may overlap, so
  // "memmove" is called and not a copy that assumes separate areas.
  if (code == RESULT_DECL && from->code == INDIRECT_REF && current_function->returns_in_memory) {
    enter_temp_slot_level();
    rtx source = expand_expr(from, nullptr, VOID, MODIFIER_NORMAL);
    rtx size = convert_rtx_to_mode(type_mode(size_type), expr_size_rtx(from), size_type->unsigned_flag);
    emit_libcall_no_value(libcall_symbols[LIBCALL_MEMMOVE], libcall_normal, VOID, 3, mem_address(place), SI, mem_address(source),
                          SI, size, type_mode(size_type));
    finish_assignment_level(place);
    return want_value ? place : nullptr;
  }

  // The ordinary case. want_value passes through, and the result is null when nobody uses it.
  enter_temp_slot_level();
  rtx result = store_expr_value(from, place, want_value);
  finish_assignment_level(result);
  return want_value ? result : nullptr;
}

// Evaluates exp into target. With want_value non-zero it returns an rtx for the value, preferably
// a register, so that the caller need not read the target again; otherwise it returns null. The
// target must be a place that can be written, and a promoted register is written through its full
// width.
rtx store_expr_value(tree exp, rtx target, int want_value) {
  bool no_store = false;
  bool no_return_target = false;
  rtx value;

  if (exp->code == COMPOUND_EXPR) {
    expand_expr(tree_operand(exp, 0), const_int_0, VOID, MODIFIER_NORMAL);
    // The second operand must see the increments of the first.
    flush_increment_queue();
    return store_expr_value(tree_operand(exp, 1), target, want_value);
  }
  // For a block, each arm is stored straight into the target. Going through the general
  // conditional expansion would need a temporary of that size and another copy.
  if (exp->code == COND_EXPR && mode_of(target) == BLK) {
    rtx else_label = new_code_label();
    rtx done = new_code_label();
    flush_increment_queue();
    // Protected before the branch, so that insns made for this purpose are executed on both paths.
    target = queue_protected_rtx(target, 1);
    flush_pending_stack_adjust();
    current_function->expr_part->defer_pop_inhibit++;
    expand_conditional_jump_false(tree_operand(exp, 0), else_label);
    defer_cleanups();
    store_expr_value(tree_operand(exp, 1), target, 0);
    undefer_cleanups();
    flush_increment_queue();
    emit_jump_insn(gen_jump(done));
    emit_barrier();
    emit_label(else_label);
    defer_cleanups();
    store_expr_value(tree_operand(exp, 2), target, 0);
    undefer_cleanups();
    flush_increment_queue();
    emit_label(done);
    current_function->expr_part->defer_pop_inhibit--;
    return want_value ? target : nullptr;
  }

  machine_mode target_mode = mode_of(target);
  // The target's address depends on an increment that has not been emitted. Computing the value
  // could flush the queue, so a temporary receives the value and the target is used afterwards.
  if (queued_subexpression_p(target)) {
    rtx temp = target_mode == BLK || target_mode == VOID ? nullptr : gen_reg_rtx(target_mode);
    value = expand_expr(exp, temp, target_mode, MODIFIER_NORMAL);
    if (want_value && !(code_of(target) == MEM && volatile_flag(target))) no_return_target = true;
  } else if (want_value && code_of(target) == MEM && !volatile_flag(target) && target_mode != BLK) {
    // The caller wants the value and the target is memory. The value is kept in a register for the
    // caller, which avoids loading it back.
    value = expand_expr(exp, target, target_mode, MODIFIER_NORMAL);
    if (mode_of(value) != BLK && mode_of(value) != VOID) {
      // The expression may have left its value in the target already. The copy into the register
      // below is then made from there and the store is skipped.
      if (value == target ||
          (rtx_equal_p(value, target) && !rtx_has_side_effects_p(value) && !rtx_has_side_effects_p(target)))
        no_store = true;
      value = copy_into_new_reg(value);
    }
    no_return_target = true;
  } else if (code_of(target) == SUBREG && in_struct_flag(target)) {
    int promoted_unsigned = unchanging_flag(target);
    rtx inner = subreg_inner(target);
    tree type = exp->type;
    rtx expand_target = nullptr;
    // Converting the tree to the promoted type first can merge this extension with conversions
    // that are already part of the expression. It is not done when the value is wanted, because
    // the caller expects it in the original type.
    if (!want_value && (type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE || type->code == BOOLEAN_TYPE ||
                        type->code == CHAR_TYPE) &&
        !type->type) {
      if (type->unsigned_flag != promoted_unsigned)
        exp = convert_to_type(c_type_for_size(type_precision(type), promoted_unsigned), exp);
      exp = convert_to_type(c_type_for_mode(mode_of(inner), promoted_unsigned), exp);
      expand_target = inner;
    }
    value = expand_expr(exp, expand_target, VOID, MODIFIER_NORMAL);
    // Storing to the inner register would change a memory operand whose address uses it, and a
    // volatile object must not be read a second time. The value is loaded before the store.
    if (want_value && code_of(value) == MEM &&
        (volatile_flag(value) || reg_overlap_mentioned_p(inner, mem_address(value))))
      value = copy_into_new_reg(value);
    if (code_of(value) == CONST_INT || (constant_p(value) && mode_of(value) == VOID)) {
      // A constant is first cut to the declared width and then extended to the register. 200 for a
      // signed 8-bit variable becomes -56 before it is widened.
      value = convert_rtx_between_modes(target_mode, type_mode(exp->type), value, promoted_unsigned);
      value = convert_rtx_between_modes(mode_of(inner), target_mode, value, promoted_unsigned);
    }
    convert_move(inner, value, promoted_unsigned);
    if (!want_value) return nullptr;
    if (mode_of(value) != target_mode) {
      if (mode_of(value) != VOID) {
        // The value handed back is again marked as extended, so that its user can leave out a
        // further extension.
        value = gen_lowpart_SUBREG(target_mode, value);
        set_in_struct_flag(value);
        set_unchanging_flag(value, promoted_unsigned != 0);
      } else {
        value = convert_rtx_between_modes(target_mode, mode_of(inner), value, promoted_unsigned);
      }
    }
    return value;
  } else {
    value = expand_expr(exp, target, target_mode, MODIFIER_NORMAL);
    // A constant is better for the caller than the target it was stored in, since it can still be
    // folded. For hard registers and volatile memory the rules at the end of the function apply.
    if (!(code_of(target) == REG && hard_regno_p(reg_number(target))) &&
        !(code_of(target) == MEM && volatile_flag(target)) && !rtx_equal_p(target, value) && constant_p(value))
      no_return_target = true;
  }

  // A constant without a mode is brought into the target's mode here, while the type it came from
  // is still known.
  if (mode_of(value) == VOID && constant_p(value) && exp != error_mark_tree && target_mode != type_mode(exp->type))
    value = convert_rtx_between_modes(target_mode, type_mode(exp->type), value, exp->type->unsigned_flag);

  // The store is unnecessary when value and target are equal and evaluating them has no side
  // effects; being the very same rtx is enough in any case.
  bool same = rtx_equal_p(value, target) &&
              ((!rtx_has_side_effects_p(value) && !rtx_has_side_effects_p(target)) || value == target);
  if (!no_store && exp != error_mark_tree && !same && !(tree_is_decl(exp) && decl_rtl(exp) == target)) {
    // Done late, after the value has been computed, so that the protection applies to the state of
    // the queue at the time of the store.
    target = queue_protected_rtx(target, 1);
    if (mode_of(value) != target_mode && mode_of(value) != VOID) {
      // When the converted value is what the caller will get, the conversion yields it separately
      // and the store follows. Otherwise converting directly into the target saves a move.
      if (no_return_target) {
        value = convert_rtx_to_mode(target_mode, value, exp->type->unsigned_flag);
        emit_move_insn(target, value);
      } else {
        convert_move(target, value, exp->type->unsigned_flag);
      }
    } else if (mode_of(value) == BLK && exp->code == STRING_CST) {
      store_string_into_block(exp, target, value);
    } else if (code_of(target) == PARALLEL) {
      emit_group_load(target, value, int(type_size_in_bytes(exp->type)));
    } else if (mode_of(value) == BLK) {
      emit_block_move(target, value, expr_size_rtx(exp));
    } else {
      emit_move_insn(target, value);
    }
  }

  if (!want_value) return nullptr;
  // From here on the value is wanted. A register or constant that was set aside is returned first,
  // then a block or hard register as the target itself, and otherwise a fresh copy of the target.
  if (no_return_target && code_of(value) != MEM) return value;
  if (mode_of(target) == BLK || (code_of(target) == REG && hard_regno_p(reg_number(target)))) return target;
  return copy_into_new_reg(target);
}

// Stores exp into bitsize bits at bitpos of target. Fields that a plain memory access can write go
// through store_expr_value; the rest are inserted as bits. value_mode other than VOID asks for the
// stored value, and for a bit-field that is the value cut to the width of the field.
rtx store_field(rtx target, int bitsize, int bitpos, machine_mode mode, tree exp, machine_mode value_mode,
                int unsignedp, tree type, int32_t alias_set) {
  if (exp == error_mark_tree) return const_int_0;
  // A field of no width takes no storage, but the expression may still have effects.
  if (bitsize == 0) return expand_expr(exp, const_int_0, VOID, MODIFIER_NORMAL);
  // 0 marks a field of 32 bits or more, whose mask would not fit and whose value is read back
  // instead.
  uint32_t width_mask = bitsize < 32 ? (uint32_t(1) << bitsize) - 1 : 0;

  // A structure kept in a register cannot be written in block mode. It is copied to memory, the
  // field is stored there, and the register is loaded again.
  if (mode == BLK && (code_of(target) == REG || code_of(target) == SUBREG)) {
    rtx object = assign_temp_for_type_or_decl(const_qualified(type), 0, 1, 1);
    rtx blk = offset_mem_address(object, BLK, 0, true, true);
    // If the field covers the whole register its old contents are replaced completely and need not
    // be saved first.
    if (bitsize != int(mode_bitsize(mode_of(target)))) emit_move_insn(object, target);
    store_field(blk, bitsize, bitpos, mode, exp, VOID, 0, type, alias_set);
    emit_move_insn(target, object);
    return blk;
  }
  if (code_of(target) == CONCAT) {
    if (bitpos != 0) report_internal_abort("expr.c", 5160, "store_field");
    return store_expr_value(exp, target, 0);
  }

  tree exp_size = type_size(exp->type);
  // An ordinary memory store needs a mode that can be stored directly, memory as the target, and a
  // field exactly as large as the type of the value. A smaller or larger field would overwrite its
  // neighbours or be left partly unset.
  if (mode != VOID && (mode == BLK || direct_store_table[mode] || complex_mode_p(mode)) && code_of(target) != REG &&
      code_of(target) != SUBREG &&
      (bitsize < 0 || !exp_size || exp_size->code != INTEGER_CST || int_cst_compare_word(exp_size, uint32_t(bitsize)) == 0)) {
    // When the value is wanted the address may be used for reading as well, so an expensive or
    // changing one is computed once.
    if (value_mode != VOID && !constant_address_for_field_p(mem_address(target)))
      target = replace_mem_address(target, copy_address_to_reg(mem_address(target)));
    rtx field = offset_mem_address(target, mode, bitpos / 8, true, true);
    if (field == target) field = copy_rtx(field);
    set_in_struct_flag(field);
    // The copied reference may carry flags from the whole object that do not hold for this field,
    // so they are set explicitly.
    set_frame_related_flag(field, false);
    if (!jump_flag(field) && alias_set != 0) set_mem_alias_set(field, alias_set);
    return store_expr_value(exp, field, value_mode != VOID);
  }

  rtx value = expand_expr(exp, nullptr, VOID, MODIFIER_NORMAL);
  // The value is converted to the mode of the field without regard to sign, since the bits beyond
  // the field are dropped anyway.
  if (mode != VOID && mode != BLK && mode != type_mode(exp->type))
    value = convert_rtx_to_mode(mode, value, 1);
  if (mode_of(target) == BLK && mode_of(value) == BLK) {
    if (code_of(target) != MEM || code_of(value) != MEM || bitpos % 8 != 0)
      report_internal_abort("expr.c", 5240, "store_field");
    rtx field = offset_mem_address(target, VOID, bitpos / 8, true, true);
    // As with extraction, the number of bits is rounded up to whole bytes, and the position must
    // be on a byte boundary.
    emit_block_move(field, value, gen_int_for_mode((bitsize + 7) / 8, SI));
    return value_mode == VOID ? const_int_0 : field;
  }
  store_bit_field(target, bitsize, bitpos, mode, value, int(type_size_in_bytes(type)));
  if (value_mode == VOID) return const_int_0;
  // Without a usable mask, or for a volatile target, the value is taken from the field itself.
  // Otherwise it is derived from the stored value, which saves reading memory.
  if (width_mask == 0 || (code_of(target) == MEM && volatile_flag(target)))
    return extract_bit_field(target, bitsize, bitpos, unsignedp, nullptr, value_mode, VOID,
                             int(type_size_in_bytes(type)));
  machine_mode vmode = mode_of(value) == VOID ? value_mode : mode_of(value);
  if (unsignedp)
    return expand_bitwise_and(vmode, value, gen_int_for_mode(truncate_to_mode_width(int32_t(width_mask), vmode), vmode),
                              nullptr);
  // A signed field is extended by a pair of shifts. For 5 bits in a 32-bit mode the count is 27:
  // left by 27, then arithmetically right by 27.
  tree count = int_tree(int(mode_bitsize(vmode)) - bitsize);
  value = expand_shift(LSHIFT_EXPR, vmode, value, count, nullptr, 0);
  return expand_shift(RSHIFT_EXPR, vmode, value, count, nullptr, 0);
}

// Turns an address sum, as the expander returns it for MODIFIER_ADDRESS_SUM, into an operand that
// insns accept, and emits the additions and multiplications it contains. Registers, constants and
// memory come back unchanged.
rtx reduce_to_simple_operand(rtx value, rtx target) {
  rtx subtarget = usable_subtarget(target);
  rtx_code code = code_of(value);
  machine_mode mode = mode_of(value);
  // The sum of the table register and a symbol is one address form under position-independent
  // code. It is moved as a whole, since its parts have no meaning alone.
  if ((code == PLUS || code == MINUS) && rtx_op(value, 0) == pic_table_reg && pic_table_reg &&
      (code_of(rtx_op(value, 1)) == SYMBOL_REF || code_of(rtx_op(value, 1)) == LABEL_REF ||
       code_of(rtx_op(value, 1)) == CONST)) {
    if (!subtarget) subtarget = gen_reg_rtx(mode);
    emit_move_insn(subtarget, value);
    return subtarget;
  }
  if (code == MULT || code == PLUS || code == MINUS) {
    rtx op1 = rtx_op(value, 1);
    // The first operand may be built in the target only if the second one does not read it. A
    // constant or a different register is harmless; anything more complex is not examined.
    if (!constant_p(op1) && !(code_of(op1) == REG && op1 != subtarget)) subtarget = nullptr;
  }
  if (code == MULT) {
    rtx op0 = reduce_to_simple_operand(rtx_op(value, 0), subtarget);
    rtx op1 = reduce_to_simple_operand(rtx_op(value, 1), nullptr);
    return expand_mult(mode, op0, op1, target, 1);
  }
  if (code == PLUS || code == MINUS) {
    rtx op0 = rtx_op(value, 0), op1 = rtx_op(value, 1);
    if (code == MINUS && code_of(op1) == CONST_INT) {
      code = PLUS;
      op1 = gen_int_for_mode(int32_t(0u - uint32_t(int_value(op1))), mode);
    }
    // For (virtual register + x) + constant the constant is added to the virtual register first.
    // The virtual register later becomes a real register plus an offset, and the two constants
    // then merge into one.
    if (code == PLUS && code_of(op1) == CONST_INT && code_of(op0) == PLUS &&
        code_of(rtx_op(op0, 0)) == REG && reg_number(rtx_op(op0, 0)) >= virtual_incoming_args_regnum &&
        reg_number(rtx_op(op0, 0)) <= last_virtual_register) {
      rtx base = expand_binop(mode, add_ops, rtx_op(op0, 0), op1, subtarget, 0, METHOD_ANY);
      rtx other = reduce_to_simple_operand(rtx_op(op0, 1), nullptr);
      return expand_binop(mode, add_ops, base, other, target, 0, METHOD_ANY);
    }
    op0 = reduce_to_simple_operand(op0, subtarget);
    op1 = reduce_to_simple_operand(op1, nullptr);
    return expand_binop(mode, code == PLUS ? add_ops : sub_ops, op0, op1, target, 0, METHOD_ANY);
  }
  // Memory viewed in a wider mode would read beyond the object. It is loaded in its own mode and
  // the register is viewed in the wider one.
  if (code == SUBREG && code_of(subreg_inner(value)) == MEM &&
      mode_size(mode) > mode_size(mode_of(subreg_inner(value)))) {
    rtx inner = reduce_to_simple_operand(subreg_inner(value), nullptr);
    inner = put_value_in_reg(mode_of(inner), inner);
    return simplify_gen_subreg(mode, inner, mode_of(inner), subreg_byte(value));
  }
  return value;
}

// ---------------------------------------------------------------------
// Conditional jumps and store-flag.

namespace {

// Both operands of a short-circuit test need a label to jump to, even if the caller wants to fall
// through. Such a label is created here and placed by the caller behind the whole test.
rtx make_label_if_null(rtx *label, rtx *drop_through) {
  if (!*label) {
    if (!*drop_through) *drop_through = new_code_label();
    *label = *drop_through;
  }
  return *label;
}

// The narrower integer type for a test of exp, when it is narrower than
// exp's type and a comparison pattern exists for its mode.
bool narrow_test_type(tree exp, tree type, tree *narrow) {
  // Testing fewer bits is possible if they cover all that can be non-zero. A narrower type is of
  // use only if a comparison insn exists for its mode.
  if (!type || type_precision(type) >= type_precision(exp->type)) return false;
  if (!has_pattern(cmp_ops, type_mode(type))) return false;
  *narrow = type;
  return true;
}

void jump_for_value(tree exp, rtx if_false, rtx if_true) {
  rtx value = expand_expr(exp, nullptr, VOID, MODIFIER_NORMAL);
  // Both are emitted before the comparison. Insns placed between a comparison and its jump could
  // destroy the condition codes, and those after the jump would belong to one path alone.
  flush_pending_stack_adjust();
  flush_increment_queue();
  machine_mode mode = mode_of(value);
  if (code_of(value) == CONST_INT || (code_of(value) == CONST_DOUBLE && mode == VOID) || code_of(value) == LABEL_REF) {
    // The value is known, so at most one unconditional jump is needed. A label's address counts as
    // true.
    if (value == const_int_0) {
      if (if_false) emit_jump_to_label(if_false);
    } else if (if_true) {
      emit_jump_to_label(if_true);
    }
  } else if (mode_class_of(mode) == MODE_INT && !comparison_supported_p(NE, mode, COMPARE_FOR_JUMP)) {
    jump_if_zero_by_parts(value, if_true, if_false);
  } else if (mode != VOID) {
    compare_rtx_and_jump(value, zero_of_mode(mode), NE, exp->type->unsigned_flag, mode, nullptr, if_false, if_true);
  } else {
    report_internal_abort("expr.c", 9990, "do_jump");
  }
}

tree complex_parts_test(tree exp, tree_code part_code, tree_code join) {
  // Each operand is used twice, for the real and for the imaginary part, and must be evaluated
  // once.
  tree a = build_save_expr(tree_operand(exp, 0));
  tree b = build_save_expr(tree_operand(exp, 1));
  tree part_type = a->type->type;
  tree real_test = fold(build(part_code, exp->type, fold(build_unary_expr(REALPART_EXPR, part_type, a)),
                              fold(build_unary_expr(REALPART_EXPR, part_type, b))));
  tree imag_test = fold(build(part_code, exp->type, fold(build_unary_expr(IMAGPART_EXPR, part_type, a)),
                              fold(build_unary_expr(IMAGPART_EXPR, part_type, b))));
  return fold(build(join, exp->type, real_test, imag_test));
}

bool can_jump_on(rtx_code code, tree operand) {
  return comparison_supported_p(code, type_mode(operand->type), COMPARE_FOR_JUMP);
}

}  // namespace

// Emits a test of exp that jumps to if_true when it is non-zero and to if_false when it is zero. A
// null label means falling through in that case. Logical operators become chains of jumps and
// comparisons become compare-and-branch insns, so no truth value is built unless a code has no
// better form.
void do_jump(tree exp, rtx if_false, rtx if_true) {
  flush_increment_queue();
  rtx drop_through = nullptr;
  tree_code code = exp->code;
  switch (code) {
    case ERROR_MARK:
      break;
    case INTEGER_CST: {
      rtx label = integer_zero_cst_p(exp) ? if_false : if_true;
      if (label) emit_jump_to_label(label);
      break;
    }
    case COMPONENT_REF:
    case BIT_FIELD_REF:
    case ARRAY_REF:
    case ARRAY_RANGE_REF: {
      int bitsize = 0, bitpos = 0, mode = 0, unsignedp = 0, volatilep = 0;
      tree offset = nullptr;
      decompose_reference(exp, &bitsize, &bitpos, &offset, &mode, &unsignedp, &volatilep);
      tree narrow;
      // The field is narrower than its type, and a comparison in the narrow mode exists. The
      // conversion leads to a NOP_EXPR around the reference, which is computed as a value below,
      // so this does not repeat.
      if (bitsize > 0 && narrow_test_type(exp, c_type_for_size(unsigned(bitsize), unsignedp), &narrow)) {
        do_jump(convert_to_type(narrow, exp), if_false, if_true);
        break;
      }
      jump_for_value(exp, if_false, if_true);
      break;
    }
    case COMPOUND_EXPR:
      enter_temp_slot_level();
      expand_expr(tree_operand(exp, 0), const_int_0, VOID, MODIFIER_NORMAL);
      keep_temp_slot_for_value(nullptr);
      // The temporaries of the first operand end with it. The increments are flushed too, as the
      // comma operator is a sequence point.
      release_level_temp_slots();
      leave_temp_slot_level();
      flush_increment_queue();
      flush_pending_stack_adjust();
      do_jump(tree_operand(exp, 1), if_false, if_true);
      break;
    case COND_EXPR: {
      tree test = tree_operand(exp, 0), a = tree_operand(exp, 1), b = tree_operand(exp, 2);
      if (integer_one_cst_p(a) && integer_zero_cst_p(b)) {
        do_jump(test, if_false, if_true);
        break;
      }
      // A test with the constants exchanged is a negation, which costs nothing: the labels change
      // places.
      if (integer_zero_cst_p(a) && integer_one_cst_p(b)) {
        do_jump(test, if_true, if_false);
        break;
      }
      rtx else_label = new_code_label();
      drop_through = new_code_label();
      do_jump(test, else_label, nullptr);
      defer_cleanups();
      // Missing labels are replaced by a common one behind both arms. Falling out of the first arm
      // would otherwise run into the second.
      do_jump(a, if_false ? if_false : drop_through, if_true ? if_true : drop_through);
      flush_pending_stack_adjust();
      emit_label(else_label);
      do_jump(b, if_false ? if_false : drop_through, if_true ? if_true : drop_through);
      undefer_cleanups();
      break;
    }
    case CALL_EXPR: {
      tree function = tree_operand(exp, 0);
      tree args = tree_operand(exp, 1);
      if (function->code == ADDR_EXPR && tree_operand(function, 0)->code == FUNCTION_DECL &&
          as_decl(tree_operand(function, 0))->built_in_class == BUILT_IN_NORMAL &&
          decl_function_code(tree_operand(function, 0)) == BUILT_IN_EXPECT && args && args->chain) {
        // A null sequence means that the hint could not be turned into a jump, and the call is
        // then evaluated like any other.
        if (rtx sequence = expand_builtin_expect_jump(exp, if_false, if_true)) {
          emit_insns(sequence);
          break;
        }
      }
      jump_for_value(exp, if_false, if_true);
      break;
    }
    case WITH_RECORD_EXPR:
      placeholder_list = tree_list_cons(tree_operand(exp, 1), nullptr, placeholder_list);
      do_jump(tree_operand(exp, 0), if_false, if_true);
      placeholder_list = placeholder_list->chain;
      break;
    case MINUS_EXPR:
      compare_trees_and_jump(build(NE_EXPR, exp->type, tree_operand(exp, 0), tree_operand(exp, 1)), NE, NE, if_false,
                             if_true);
      break;
    case NEGATE_EXPR:
    case ABS_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR:
    case NON_LVALUE_EXPR:
    case REFERENCE_EXPR:
      // These operations map zero to zero and everything else to something other than zero, so the
      // operand can be tested in their place.
      do_jump(tree_operand(exp, 0), if_false, if_true);
      break;
    case BIT_AND_EXPR: {
      tree mask = tree_operand(exp, 1);
      tree narrow;
      // The highest set bit decides how many low bits matter. For a mask of 0x80 this is bit 7,
      // and 8 bits have a mode of their own, so the test can be done on a byte.
      int high_bit = mask->code == INTEGER_CST ? int_cst_floor_log2(mask) : -1;
      // Only a mode of exactly the bits up to the highest bit of the mask:
      // a wider one (x & 1 in a byte) costs a narrowing move and a test
      // instead of one test.
      machine_mode mode = high_bit >= 0 ? mode_of_bit_size(unsigned(high_bit) + 1, MODE_INT, 0) : BLK;
      if (mask->code == INTEGER_CST && type_precision(exp->type) <= 32 && mode != BLK &&
          narrow_test_type(exp, c_type_for_mode(mode, 1), &narrow)) {
        do_jump(convert_to_type(narrow, exp), if_false, if_true);
        break;
      }
      jump_for_value(exp, if_false, if_true);
      break;
    }
    case TRUTH_ANDIF_EXPR:
      make_label_if_null(&if_false, &drop_through);
      // If the first operand is false the whole is false. If it is true, control falls through to
      // the test of the second.
      do_jump(tree_operand(exp, 0), if_false, nullptr);
      defer_cleanups();
      do_jump(tree_operand(exp, 1), if_false, if_true);
      undefer_cleanups();
      break;
    case TRUTH_ORIF_EXPR:
      make_label_if_null(&if_true, &drop_through);
      // The counterpart for "or": a true first operand settles the matter, and a false one falls
      // through to the second test.
      do_jump(tree_operand(exp, 0), nullptr, if_true);
      defer_cleanups();
      do_jump(tree_operand(exp, 1), if_false, if_true);
      undefer_cleanups();
      break;
    case TRUTH_NOT_EXPR:
      do_jump(tree_operand(exp, 0), if_true, if_false);
      break;
    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR: {
      tree a = tree_operand(exp, 0);
      rtx_code rc = code == LT_EXPR ? LT : code == LE_EXPR ? LE : code == GT_EXPR ? GT : GE;
      // One comparison insn does if the mode has one. Otherwise all four orders are reduced to
      // "greater": a < b is b > a, a <= b is the negation of a > b, and a >= b the negation of b >
      // a. Negating means exchanging the labels.
      if (mode_class_of(type_mode(a->type)) != MODE_INT || can_jump_on(rc, a)) {
        compare_trees_and_jump(exp, rc, unsigned_condition(rc), if_false, if_true);
      } else if (code == LT_EXPR) {
        jump_by_parts_greater_tree(exp, 1, if_false, if_true);
      } else if (code == LE_EXPR) {
        jump_by_parts_greater_tree(exp, 0, if_true, if_false);
      } else if (code == GT_EXPR) {
        jump_by_parts_greater_tree(exp, 0, if_false, if_true);
      } else {
        jump_by_parts_greater_tree(exp, 1, if_true, if_false);
      }
      break;
    }
    case EQ_EXPR:
    case NE_EXPR: {
      tree a = tree_operand(exp, 0);
      bool eq = code == EQ_EXPR;
      machine_mode mode = type_mode(a->type);
      if (mode_class_of(mode) == MODE_COMPLEX_FLOAT || mode_class_of(mode) == MODE_COMPLEX_INT) {
        // Complex numbers are equal if both parts are, and different if at least one differs.
        do_jump(complex_parts_test(exp, code, eq ? TRUTH_ANDIF_EXPR : TRUTH_ORIF_EXPR), if_false, if_true);
      } else if (integer_zero_cst_p(tree_operand(exp, 1))) {
        if (eq)
          do_jump(a, if_true, if_false);
        else
          do_jump(a, if_false, if_true);
      } else if (mode_class_of(mode) == MODE_INT && !can_jump_on(eq ? EQ : NE, a)) {
        if (eq)
          jump_by_parts_equality_tree(exp, if_false, if_true);
        else
          jump_by_parts_equality_tree(exp, if_true, if_false);
      } else {
        compare_trees_and_jump(exp, eq ? EQ : NE, eq ? EQ : NE, if_false, if_true);
      }
      break;
    }
    case UNORDERED_EXPR:
    case ORDERED_EXPR: {
      rtx_code mine = code == UNORDERED_EXPR ? UNORDERED : ORDERED;
      rtx_code other = code == UNORDERED_EXPR ? ORDERED : UNORDERED;
      tree a = tree_operand(exp, 0);
      // If only the opposite condition has an insn, it is used with the labels exchanged. The two
      // are exact complements, so this is valid for floating values too.
      if (!can_jump_on(mine, a) && (can_jump_on(other, a) || other == UNORDERED))
        compare_trees_and_jump(exp, other, other, if_true, if_false);
      else
        compare_trees_and_jump(exp, mine, mine, if_false, if_true);
      break;
    }
    case UNLT_EXPR:
    case UNLE_EXPR:
    case UNGT_EXPR:
    case UNGE_EXPR:
    case UNEQ_EXPR: {
      rtx_code rc;
      tree_code ordered;
      switch (code) {
        case UNLT_EXPR: rc = UNLT; ordered = LT_EXPR; break;
        case UNLE_EXPR: rc = UNLE; ordered = LE_EXPR; break;
        case UNGT_EXPR: rc = UNGT; ordered = GT_EXPR; break;
        case UNGE_EXPR: rc = UNGE; ordered = GE_EXPR; break;
        default: rc = UNEQ; ordered = EQ_EXPR; break;
      }
      tree a = tree_operand(exp, 0);
      if (can_jump_on(rc, a)) {
        compare_trees_and_jump(exp, rc, rc, if_false, if_true);
      } else {
        // Without a single insn the condition is split into "unordered, or the ordered
        // comparison". The operands then occur twice and are saved to be evaluated once.
        tree x = build_save_expr(a), y = build_save_expr(tree_operand(exp, 1));
        tree test = fold(build(TRUTH_ORIF_EXPR, exp->type, fold(build(UNORDERED_EXPR, exp->type, x, y)),
                               fold(build(ordered, exp->type, x, y))));
        do_jump(test, if_false, if_true);
      }
      break;
    }
    case NOP_EXPR: {
      tree_code inner = tree_operand(exp, 0)->code;
      if (inner == COMPONENT_REF || inner == BIT_FIELD_REF || inner == ARRAY_REF || inner == ARRAY_RANGE_REF) {
        // The conversion may have been made above for this very reference. Going back to the bare
        // reference would narrow it again and never end, so the value is computed here.
        jump_for_value(exp, if_false, if_true);
        break;
      }
      [[fallthrough]];
    }
    case CONVERT_EXPR:
      // A narrowing conversion can drop the bits that make the value non-zero, so the narrow value
      // has to be computed. Otherwise the operand is zero exactly when the result is.
      if (type_precision(exp->type) < type_precision(tree_operand(exp, 0)->type))
        jump_for_value(exp, if_false, if_true);
      else
        do_jump(tree_operand(exp, 0), if_false, if_true);
      break;
    default:
      jump_for_value(exp, if_false, if_true);
      break;
  }
  // The common label goes behind everything that falls through, after the pending pops, so that
  // jumps to it and the fall-through path agree about the stack.
  if (drop_through) {
    flush_pending_stack_adjust();
    emit_label(drop_through);
  }
}

void expand_conditional_jump_false(tree exp, rtx label) { do_jump(exp, label, nullptr); }
void expand_conditional_jump_true(tree exp, rtx label) { do_jump(exp, nullptr, label); }

// swap selects which operand is tested for being greater: with 0 it is the first, with 1 the
// second. The labels can be exchanged as well, and together this covers all four order
// comparisons.
void jump_by_parts_greater_tree(tree exp, int swap, rtx if_false, rtx if_true) {
  rtx op0 = expand_expr(tree_operand(exp, swap), nullptr, VOID, MODIFIER_NORMAL);
  rtx op1 = expand_expr(tree_operand(exp, 1 - swap), nullptr, VOID, MODIFIER_NORMAL);
  tree type = tree_operand(exp, 0)->type;
  jump_by_parts_greater(type_mode(type), type->unsigned_flag, op0, op1, if_false, if_true);
}

// Compares from the highest word to the lowest. A greater word decides for true and a different
// one then decides for false, so the next word is reached when the words are equal.
void jump_by_parts_greater(machine_mode mode, int unsignedp, rtx op0, rtx op1, rtx if_false, rtx if_true) {
  int words = int(mode_size(mode) / 4);
  rtx drop_through = nullptr;
  if (!if_true || !if_false) drop_through = new_code_label();
  if (!if_true) if_true = drop_through;
  if (!if_false) if_false = drop_through;
  for (int i = words - 1; i >= 0; i--) {
    rtx word0 = operand_subword_force(op0, i, mode);
    rtx word1 = operand_subword_force(op1, i, mode);
    // The sign is in the top word alone. The lower words are compared as unsigned whatever the
    // type is.
    int word_unsigned = i == words - 1 ? unsignedp : 1;
    compare_rtx_and_jump(word0, word1, GT, word_unsigned, word_mode, nullptr, nullptr, if_true);
    compare_rtx_and_jump(word0, word1, NE, unsignedp, word_mode, nullptr, nullptr, if_false);
  }
  // All words were equal, and an equal value is not greater.
  emit_jump_to_label(if_false);
  if (drop_through) emit_label(drop_through);
}

void jump_by_parts_equality_tree(tree exp, rtx if_false, rtx if_true) {
  rtx op0 = expand_expr(tree_operand(exp, 0), nullptr, VOID, MODIFIER_NORMAL);
  rtx op1 = expand_expr(tree_operand(exp, 1), nullptr, VOID, MODIFIER_NORMAL);
  machine_mode mode = type_mode(tree_operand(exp, 0)->type);
  int words = int((mode_size(mode) + 3) / 4);
  rtx drop_through = nullptr;
  // Each differing word has to leave at once, so a label for false is needed even if the caller
  // wants to fall through.
  if (!if_false) if_false = drop_through = new_code_label();
  for (int i = 0; i < words; i++)
    compare_rtx_and_jump(operand_subword_force(op0, i, mode), operand_subword_force(op1, i, mode), EQ,
                         exp->type->unsigned_flag, word_mode, nullptr, if_false, nullptr);
  if (if_true) emit_jump_to_label(if_true);
  if (drop_through) emit_label(drop_through);
}

// Tests a value of several words against zero. The words are combined by "or" and the result is
// compared once; if that cannot be done without a library call, each word is compared by itself.
void jump_if_zero_by_parts(rtx op0, rtx if_nonzero, rtx if_zero) {
  machine_mode mode = mode_of(op0);
  int words = int(mode_size(mode) / 4);
  rtx part = operand_subword_force(op0, 0, mode);
  bool all = true;
  for (int i = 1; i < words && part; i++) {
    part = expand_binop(word_mode, ior_ops, part, operand_subword_force(op0, i, mode), nullptr, 1,
                        METHOD_NO_LIBCALL);
    // A null result ends the loop through its condition, and the flag keeps the partial value from
    // being tested.
    if (!part) all = false;
  }
  if (all && part) {
    compare_rtx_and_jump(part, const_int_0, EQ, 1, word_mode, nullptr, if_nonzero, if_zero);
    return;
  }
  rtx drop_through = nullptr;
  if (!if_nonzero) if_nonzero = drop_through = new_code_label();
  for (int i = 0; i < words; i++)
    compare_rtx_and_jump(operand_subword_force(op0, i, mode), const_int_0, EQ, 1, word_mode, nullptr, if_nonzero,
                         nullptr);
  if (if_zero) emit_jump_to_label(if_zero);
  if (drop_through) emit_label(drop_through);
}

// Emits a comparison and returns the condition to test, an expression on the condition codes, or a
// constant if both operands are known. The code in the result may differ from the one passed in,
// because the operands may have been exchanged, so callers must read it from the result.
rtx compare_rtx_values(rtx op0, rtx op1, rtx_code code, int unsignedp, machine_mode mode, rtx size) {
  if (swap_commutative_operands_p(op0, op1)) {
    std::swap(op0, op1);
    code = swap_condition(code);
  }
  if (flag_force_mem) {
    op0 = load_mem_into_reg(op0);
    op1 = load_mem_into_reg(op1);
  }
  // Emitted before the comparison, since an adjustment of the stack pointer changes the condition
  // codes on this target.
  flush_pending_stack_adjust();
  if (code_of(op0) == CONST_INT && code_of(op1) == CONST_INT)
    if (rtx folded = simplify_relational_operation(code, mode, op0, op1)) return folded;
  emit_compare_insn(op0, op1, code, size, mode, unsignedp);
  return gen_rtx_fmt_ee(code, VOID, cc0_expr, const_int_0);
}

void compare_rtx_and_jump(rtx op0, rtx op1, rtx_code code, int unsignedp, machine_mode mode, rtx size,
                          rtx if_false, rtx if_true) {
  // With a label for false alone, the condition is reversed and the jump goes there directly. This
  // is wrong for floating values, where "not less" includes the unordered case and differs from
  // "greater or equal".
  if (!if_true && !float_mode_p(mode)) {
    if_true = if_false;
    if_false = nullptr;
    code = reverse_condition(code);
  }
  if (swap_commutative_operands_p(op0, op1)) {
    std::swap(op0, op1);
    code = swap_condition(code);
  }
  if (flag_force_mem) {
    op0 = load_mem_into_reg(op0);
    op1 = load_mem_into_reg(op1);
  }
  flush_pending_stack_adjust();
  if (code_of(op0) == CONST_INT && code_of(op1) == CONST_INT) {
    // Both operands are constants, so the outcome is known and at most one plain jump remains.
    if (rtx folded = simplify_relational_operation(code, mode, op0, op1)) {
      if (folded != const_int_0 && if_true) emit_jump_to_label(if_true);
      if (folded == const_int_0 && if_false) emit_jump_to_label(if_false);
      return;
    }
  }
  rtx local_true = nullptr;
  // The conditional jump needs a target. If true means falling through, a label is placed right
  // behind the jump to if_false.
  if (!if_true) if_true = local_true = new_code_label();
  emit_cmp_and_jump_insns(op0, op1, code, size, mode, unsignedp, if_true);
  if (if_false) emit_jump_to_label(if_false);
  if (local_true) emit_label(local_true);
}

void compare_trees_and_jump(tree exp, rtx_code signed_code, rtx_code unsigned_code, rtx if_false, rtx if_true) {
  tree a = tree_operand(exp, 0), b = tree_operand(exp, 1);
  rtx op0 = expand_expr(a, nullptr, VOID, MODIFIER_NORMAL);
  // An operand in error has been reported, and a comparison of it would be meaningless.
  if (a == error_mark_tree) return;
  rtx op1 = expand_expr(b, nullptr, VOID, MODIFIER_NORMAL);
  if (b == error_mark_tree) return;
  tree type = a->type;
  // If the first operand is a constant, the mode and signedness are taken from the second one,
  // unless that is a constant of at least the same width.
  if (a->code == INTEGER_CST && (b->code != INTEGER_CST || mode_bitsize(type_mode(b->type)) < mode_bitsize(type_mode(type))))
    type = b->type;
  machine_mode mode = type_mode(type);
  int unsignedp = type->unsigned_flag;
  flush_increment_queue();
  compare_rtx_and_jump(op0, op1, unsignedp ? unsigned_code : signed_code, unsignedp, mode,
                       mode == BLK ? expr_size_rtx(a) : nullptr, if_false, if_true);
}

// Computes a comparison as 0 or 1 without jumps where the target allows it. Null tells the caller
// to use jumps instead. With only_cheap non-zero, methods that cost more than a branch are refused
// as well.
rtx do_store_flag(tree exp, rtx target, machine_mode mode, int only_cheap) {
  bool invert = false;
  // A target of another mode cannot receive the flag: the value goes to a
  // register of its own.
  if (target && mode_of(target) != mode) target = nullptr;
  if (exp->code == TRUTH_NOT_EXPR) {
    // The negation is remembered and applied at the end, by exchanging constants or by flipping
    // the lowest bit.
    invert = true;
    exp = tree_operand(exp, 0);
  }
  tree arg0 = tree_operand(exp, 0), arg1 = tree_operand(exp, 1);
  if (arg0 == error_mark_tree || arg1 == error_mark_tree) return const_int_0;
  tree operand_type = arg0->type;
  machine_mode operand_mode = type_mode(operand_type);
  if (operand_mode == BLK) return nullptr;
  arg0 = strip_mode_preserving_conversions(arg0);
  arg1 = strip_mode_preserving_conversions(arg1);
  int unsignedp = operand_type->unsigned_flag;

  rtx_code code;
  switch (exp->code) {
    case LT_EXPR:
      // Comparisons next to zero are rewritten to compare with zero, which has the shorter insns:
      // x < 1 becomes x <= 0, x >= 1 becomes x > 0, and for signed values x <= -1 becomes x < 0
      // and x > -1 becomes x >= 0.
      if (integer_one_cst_p(arg1)) {
        arg1 = zero_cst;
        code = unsignedp ? LEU : LE;
      } else {
        code = unsignedp ? LTU : LT;
      }
      break;
    case LE_EXPR:
      if (!unsignedp && integer_all_onesp(arg1)) {
        arg1 = zero_cst;
        code = LT;
      } else {
        code = unsignedp ? LEU : LE;
      }
      break;
    case GT_EXPR:
      if (!unsignedp && integer_all_onesp(arg1)) {
        arg1 = zero_cst;
        code = GE;
      } else {
        code = unsignedp ? GTU : GT;
      }
      break;
    case GE_EXPR:
      if (integer_one_cst_p(arg1)) {
        arg1 = zero_cst;
        code = unsignedp ? GTU : GT;
      } else {
        code = unsignedp ? GEU : GE;
      }
      break;
    case EQ_EXPR: code = EQ; break;
    case NE_EXPR: code = NE; break;
    case UNORDERED_EXPR: code = UNORDERED; break;
    case ORDERED_EXPR: code = ORDERED; break;
    case UNLT_EXPR: code = UNLT; break;
    case UNLE_EXPR: code = UNLE; break;
    case UNGT_EXPR: code = UNGT; break;
    case UNGE_EXPR: code = UNGE; break;
    case UNEQ_EXPR: code = UNEQ; break;
    default:
      report_internal_abort("expr.c", 10390, "do_store_flag");
  }

  // A constant belongs in the second place, and the condition is mirrored with the exchange.
  if (arg0->code == REAL_CST || arg0->code == INTEGER_CST) {
    std::swap(arg0, arg1);
    code = swap_condition(code);
  }

  // A single bit: shifted down and masked instead of a comparison.
  if ((code == EQ || code == NE) && integer_zero_cst_p(arg1) && arg0->code == BIT_AND_EXPR &&
      integer_pow2_cst_p(tree_operand(arg0, 1))) {
    tree inner = tree_operand(arg0, 0);
    // (x & 8) != 0 is computed as (x >> 3) & 1.
    int bitnum = int_cst_exact_log2(tree_operand(arg0, 1));
    int precision = int(type_precision(operand_type));
    if (inner->code == RSHIFT_EXPR && tree_operand(inner, 1)->code == INTEGER_CST &&
        int_cst_high(tree_operand(inner, 1)) == 0 && bitnum < precision &&
        int_cst_low(tree_operand(inner, 1)) < uint32_t(precision - bitnum)) {
      // A shift that is already in the operand is added to the count: ((x >> 2) & 8) tests bit 5
      // of x. The sum must stay below the precision, which the condition has checked.
      bitnum += int(int_cst_low(tree_operand(inner, 1)));
      inner = tree_operand(inner, 0);
    }
    rtx sub = target && mode_of(target) == operand_mode && safe_from_p(target, inner, 1) ? usable_subtarget(target)
                                                                                        : nullptr;
    rtx op0 = expand_expr(inner, sub, VOID, MODIFIER_NORMAL);
    if (bitnum != 0) op0 = expand_shift(RSHIFT_EXPR, operand_mode, op0, int_tree(bitnum), sub, 1);
    if (mode != operand_mode) op0 = convert_rtx_to_mode(mode, op0, 1);
    // For a test against zero with ==, the bit is the opposite of the answer and is flipped. A
    // pending negation cancels this.
    if ((code == EQ && !invert) || (code == NE && invert))
      op0 = expand_binop(mode, xor_ops, op0, const_int_1, sub, 1, METHOD_ANY);
    // The topmost bit needs no mask, as the logical shift has already left nothing but that bit.
    if (bitnum != precision - 1) op0 = expand_bitwise_and(mode, op0, const_int_1, target);
    return op0;
  }

  if (!comparison_supported_p(code, operand_mode, COMPARE_FOR_STORE)) return nullptr;

  int icode = store_flag_code_table[code];
  // Without a flag insn, or with one of another width when only cheap methods are allowed, a few
  // forms can still be done well: sign tests against zero, and equality where an absolute value or
  // bit search insn helps.
  if (icode == CODE_FOR_nothing || (only_cheap && insn_operand_mode(icode, 0) != mode)) {
    bool cheap_case = (code == LT && integer_zero_cst_p(arg1)) ||
                      (!only_cheap && code == GE && integer_zero_cst_p(arg1));
    if (!cheap_case && !only_cheap && (code == EQ || code == NE) && operand_type->code != REAL_TYPE &&
        branch_cost >= 0 && (has_pattern(abs_ops, operand_mode) || has_pattern(ffs_ops, operand_mode)))
      cheap_case = true;
    if (!cheap_case) return nullptr;
  }

  rtx sub = target && mode_of(target) == operand_mode && safe_from_p(target, arg1, 1) ? usable_subtarget(target)
                                                                                     : nullptr;
  rtx op0 = expand_expr(arg0, sub, VOID, MODIFIER_NORMAL);
  rtx op1 = expand_expr(arg1, nullptr, VOID, MODIFIER_NORMAL);
  if (!target) target = gen_reg_rtx(mode);
  rtx result = emit_compare_flag(target, code, queued_subexpression_p(op0) ? copy_rtx(op0) : op0,
                                 queued_subexpression_p(op1) ? copy_rtx(op1) : op1, operand_mode, unsignedp, 1);
  if (result) {
    if (invert) result = expand_binop(mode, xor_ops, result, const_int_1, result, 0, METHOD_ANY);
    return result;
  }

  // The target is set before the comparison, so it must not occur in the operands, and it must be
  // a register that can be set without disturbing anything.
  if (code_of(target) != REG || rtx_mentioned_in_p(target, op0) || rtx_mentioned_in_p(target, op1))
    target = gen_reg_rtx(mode_of(target));
  // The answer for "true" is stored first, ahead of the comparison, because nothing may come
  // between comparison and branch. The branch skips the store of the opposite answer when the
  // condition holds.
  emit_move_insn(target, invert ? const_int_0 : const_int_1);
  rtx comparison = compare_rtx_values(op0, op1, code, unsignedp, operand_mode, nullptr);
  // Both operands turned out to be constants, and the answer is returned directly. The value
  // stored into the target is then not used.
  if (code_of(comparison) == CONST_INT) {
    bool truth = comparison != const_int_0;
    return truth != invert ? const_int_1 : const_int_0;
  }
  // The branch tests the condition as compared: the operands may have been
  // exchanged (a constant first) and the code swapped with them.
  code = code_of(comparison);
  rtx label = new_code_label();
  if (!branch_generator_table[code]) report_internal_abort("expr.c", 10560, "do_store_flag");
  emit_jump_insn(branch_generator_table[code](label));
  emit_move_insn(target, invert ? const_int_1 : const_int_0);
  emit_label(label);
  return target;
}

// ---------------------------------------------------------------------
// Case table jumps.

int case_table_threshold() { return 5; }

// The target has no single case-index insn.
int try_case_index_insn(tree, tree, tree, tree, rtx, rtx) { return 0; }

// Emits a jump through a table for a case statement. The index is reduced by the smallest case
// value, converted to the index type and checked against the range; the result 1 says that the
// jump was emitted.
int try_table_jump(tree index_type, tree index_expr, tree minval, tree range, rtx table_label, rtx default_label) {
  tree offset = fold(build(MINUS_EXPR, index_type, convert_to_type(index_type, index_expr),
                           convert_to_type(index_type, minval)));
  rtx index = expand_expr(offset, nullptr, VOID, MODIFIER_NORMAL);
  // Increments and pending pops have to come out before the jump, as no code behind it is reached
  // except through the table.
  flush_increment_queue();
  index = queue_protected_rtx(index, 0);
  flush_pending_stack_adjust();
  rtx bound = convert_rtx_between_modes(type_mode(index_type), type_mode(range->type),
                                        expand_expr(range, nullptr, VOID, MODIFIER_NORMAL), range->type->unsigned_flag);
  // range is the distance from the smallest to the largest case value, so an index equal to it is
  // still valid.
  emit_table_jump(index, type_mode(index_type), bound, table_label, default_label);
  return 1;
}

void emit_table_jump(rtx index, machine_mode mode, rtx range, rtx table_label, rtx default_label) {
  // The minimum is subtracted already: one unsigned test rules out the
  // values on both sides.
  emit_cmp_and_jump_insns(index, range, GTU, nullptr, mode, 1, default_label);
  // Widened after the range test, so the value is known to be small and non-negative and zero
  // extension is right.
  if (mode != SI) index = convert_rtx_to_mode(SI, index, 1);
  // Each table entry is a 4-byte address, so entry 5 lies 20 bytes behind the label.
  rtx address = gen_rtx_fmt_ee(PLUS, SI, gen_rtx_fmt_ee(MULT, SI, index, int_rtx(4)),
                               gen_rtx_fmt_u00(LABEL_REF, SI, table_label));
  rtx entry = gen_rtx_MEM(SI, make_valid_memory_address_noforce(SI, address));
  // The table is constant, so the load may be moved freely or shared.
  set_unchanging_flag(entry);
  rtx target = gen_reg_rtx(SI);
  convert_move(target, entry, 0);
  emit_jump_insn(generate_pattern(named_patterns.tablejump, target, table_label));
  // Control does not continue past the jump.
  emit_barrier();
}

// ---------------------------------------------------------------------
// Register blocks and register groups.

void load_block_into_regs(int regno, rtx x, int nregs, machine_mode mode) {
  // Loads nregs consecutive hard registers, beginning at regno, with the first words of x.
  for (int i = 0; i < nregs; i++)
    emit_move_insn(gen_rtx_REG(word_mode, regno + i), operand_subword_force(x, i, mode));
}

void move_block_from_reg(int regno, rtx x, int nregs, int size) {
  if (nregs == 0) return;
  // A small object is stored in a mode of its exact size, so that nothing behind it is
  // overwritten: 2 bytes use HImode. A size such as 3 has no mode and goes on to the loop over
  // words.
  if (size <= 4) {
    machine_mode mode = mode_of_bit_size(unsigned(size) * 8, MODE_INT, 0);
    if (mode != BLK && mode != VOID) {
      emit_move_insn(offset_mem_address(x, mode, 0, true, true), gen_rtx_REG(mode, regno));
      return;
    }
  }
  for (int i = 0; i < nregs; i++) {
    rtx word = operand_subword(x, i, true, BLK);
    if (!word) report_internal_abort("expr.c", 2020, "move_block_from_reg");
    emit_move_insn(word, gen_rtx_REG(word_mode, regno + i));
  }
}

namespace {

// A first element without a register says that the value is also passed in memory. It has no piece
// to load or store and is skipped.
int group_start(rtx group) { return rtx_op(rtx_vec_elt(group, 0, 0), 0) ? 0 : 1; }

int piece_length(rtx reg, int position, int ssize) {
  int length = int(mode_size(mode_of(reg)));
  // The last piece may reach beyond the end of the object. For an object of 6 bytes a 4-byte
  // register at position 4 carries just 2 bytes.
  if (ssize >= 0 && position + length > ssize) length = ssize - position;
  return length;
}

}  // namespace

// Loads a value into a group of registers. All pieces are first fetched into pseudos, and the real
// registers are written at the very end, because fetching a piece may emit code that uses one of
// the group's hard registers.
void emit_group_load(rtx dst, rtx src, int ssize) {
  if (code_of(dst) != PARALLEL) report_internal_abort("expr.c", 2120, "emit_group_load");
  int count = rtx_vec_len(dst, 0);
  int start = group_start(dst);
  rtx *pieces = static_cast<rtx *>(xcalloc(size_t(count), sizeof(rtx)));
  // The source is read from memory or as a constant; anything else is
  // first copied, away from what the pieces may do to it.
  rtx source = src;
  if (code_of(src) != MEM && !constant_p(src)) {
    source = gen_reg_rtx(mode_of(src) == VOID ? mode_of(dst) : mode_of(src));
    emit_move_insn(source, src);
  }
  for (int i = start; i < count; i++) {
    rtx element = rtx_vec_elt(dst, 0, i);
    rtx reg = rtx_op(element, 0);
    machine_mode mode = mode_of(reg);
    int position = int_value(rtx_op(element, 1));
    int length = piece_length(reg, position, ssize);
    if (length <= 0) report_internal_abort("expr.c", 2140, "emit_group_load");
    rtx piece;
    unsigned source_align = code_of(source) == MEM ? (mem_attrs_of(source) ? mem_align(source) : 8) : 0;
    // A complete and properly aligned piece is loaded directly; others are assembled by bit
    // extraction.
    if (code_of(source) == MEM && source_align >= mode_alignment(mode) &&
        (position * 8) % int(mode_alignment(mode)) == 0 && length == int(mode_size(mode))) {
      piece = gen_reg_rtx(mode);
      emit_move_insn(piece, offset_mem_address(source, mode, position, true, true));
    } else if (code_of(source) == CONCAT) {
      rtx first = rtx_op(source, 0), second = rtx_op(source, 1);
      int first_size = int(mode_size(mode_of(first)));
      // The source consists of two registers, and a piece that matches one of them is taken as it
      // is.
      if (position == 0 && length == first_size) {
        piece = first;
      } else if (position == first_size && length == int(mode_size(mode_of(second)))) {
        piece = second;
      } else if (position == 0) {
        // A piece that starts at the beginning but fits neither part is read from a copy of the
        // whole value in memory, where the boundary between the parts does not matter.
        rtx memory = assign_stack_temp_for_type(mode_of(source), int(mode_size(mode_of(source))), 0, nullptr);
        emit_move_insn(memory, source);
        piece = gen_reg_rtx(mode);
        emit_move_insn(piece, offset_mem_address(memory, mode, 0, true, true));
        pieces[i] = piece;
        continue;
      } else {
        report_internal_abort("expr.c", 2200, "emit_group_load");
      }
      if (!constant_p(piece) && !(code_of(piece) == REG && mode_of(piece) == mode))
        piece = extract_bit_field(piece, length * 8, 0, 1, nullptr, mode, mode, ssize);
    } else if (constant_p(source) || (code_of(source) == REG && mode_of(source) == mode)) {
      piece = source;
    } else {
      piece = extract_bit_field(source, length * 8, position * 8, 1, nullptr, mode, mode, ssize);
    }
    pieces[i] = piece;
  }
  flush_increment_queue();
  // Done after the queue has been flushed, so that no increment falls between the loads of the
  // hard registers.
  for (int i = start; i < count; i++) emit_move_insn(rtx_op(rtx_vec_elt(dst, 0, i), 0), pieces[i]);
  std::free(pieces);
}

// Stores a group of registers into dst. The registers are copied to pseudos first, since the
// stores that follow may need or overwrite hard registers.
void emit_group_store(rtx dst, rtx src, int ssize) {
  if (code_of(src) != PARALLEL) report_internal_abort("expr.c", 2260, "emit_group_store");
  int count = rtx_vec_len(src, 0);
  int start = group_start(src);
  rtx *copies = static_cast<rtx *>(xcalloc(size_t(count), sizeof(rtx)));
  for (int i = start; i < count; i++) copies[i] = copy_into_new_reg(rtx_op(rtx_vec_elt(src, 0, i), 0));
  flush_increment_queue();

  if (code_of(dst) == PARALLEL) {
    if (!rtx_equal_p(dst, src)) {
      // Two different groups may divide the value differently, so it goes through memory, where
      // the pieces can be cut anew.
      rtx memory = assign_stack_temp_for_type(mode_of(dst), ssize, 0, nullptr);
      emit_group_store(memory, src, ssize);
      emit_group_load(dst, memory, ssize);
    }
    std::free(copies);
    return;
  }
  rtx destination = dst;
  if (code_of(dst) != MEM && code_of(dst) != CONCAT) {
    // The value is assembled in a pseudo and moved to the destination at the end. Setting it to
    // zero first gives it a defined value before the partial stores.
    destination = gen_reg_rtx(mode_of(dst));
    emit_move_insn(destination, const_int_0);
  }
  for (int i = start; i < count; i++) {
    rtx element = rtx_vec_elt(src, 0, i);
    machine_mode mode = mode_of(rtx_op(element, 0));
    int position = int_value(rtx_op(element, 1));
    int length = piece_length(rtx_op(element, 0), position, ssize);
    rtx piece_dest = destination;
    if (code_of(destination) == CONCAT) {
      int first_size = int(mode_size(mode_of(rtx_op(destination, 0))));
      // Finds the half that the piece belongs to and makes the position relative to it. A piece
      // that crosses the boundary is not supported.
      if (position + length <= first_size) {
        piece_dest = rtx_op(destination, 0);
      } else if (position >= first_size) {
        piece_dest = rtx_op(destination, 1);
        position -= first_size;
      } else {
        report_internal_abort("expr.c", 2320, "emit_group_store");
      }
    }
    unsigned align = code_of(piece_dest) == MEM ? (mem_attrs_of(piece_dest) ? mem_align(piece_dest) : 8) : 0;
    if (code_of(piece_dest) == MEM && align >= mode_alignment(mode) && (position * 8) % int(mode_alignment(mode)) == 0 &&
        length == int(mode_size(mode)))
      emit_move_insn(offset_mem_address(piece_dest, mode, position, true, true), copies[i]);
    else
      store_bit_field(piece_dest, length * 8, position * 8, mode, copies[i], ssize);
  }
  flush_increment_queue();
  if (destination != dst) emit_move_insn(dst, destination);
  std::free(copies);
}

// Copies a block that a function returned in registers into memory, in pieces no larger than the
// alignment of the type allows, and at most 32 bits. Without a target a temporary is allocated and
// kept beyond the current level.
rtx copy_block_value_from_reg(rtx target, rtx srcreg, tree type) {
  int bytes = int(type_size_in_bytes(type));
  int piece = int(type_align(type)) < 32 ? int(type_align(type)) : 32;
  if (piece <= 0) piece = 8;
  if (!target) {
    target = assign_temp_for_type_or_decl(const_qualified(type), 0, 1, 1);
    keep_temp_slot_for_value(target);
  }
  if (mode_of(srcreg) != BLK && mode_size(mode_of(srcreg)) < 4)
    srcreg = convert_rtx_to_mode(word_mode, srcreg, type->unsigned_flag);
  rtx source_word = nullptr, dest_word = nullptr;
  for (int bit = 0; bit < bytes * 8; bit += piece) {
    // A new source and destination word is taken every 32 bits; the pieces in between use the same
    // words with a growing bit position.
    if (bit % 32 == 0 || !source_word) {
      source_word = operand_subword_force(srcreg, bit / 32, mode_of(srcreg));
      dest_word = operand_subword(target, bit / 32, true, BLK);
    }
    store_bit_field(dest_word, piece, bit % 32, word_mode,
                    extract_bit_field(source_word, piece, bit % 32, 1, nullptr, word_mode, word_mode, 4), 4);
  }
  return target;
}

// Adds a register to the list of those that a call reads, so that the loads of the argument
// registers are not deleted as unused. Pseudos are refused, since arguments travel in hard
// registers.
void use_reg(rtx *usage, rtx reg) {
  if (code_of(reg) != REG || !hard_regno_p(reg_number(reg))) report_internal_abort("expr.c", 2440, "use_reg");
  *usage = gen_rtx_fmt_ee(EXPR_LIST, VOID, gen_rtx_fmt_e(USE, VOID, reg), *usage);
}

void use_regs(rtx *usage, int regno, int nregs) {
  if (regno + nregs > first_pseudo_register) report_internal_abort("expr.c", 2455, "use_regs");
  for (int i = 0; i < nregs; i++) use_reg(usage, gen_rtx_REG(hard_reg_raw_mode(regno + i), regno + i));
}

void use_register_group(rtx *usage, rtx group) {
  for (int i = 0; i < rtx_vec_len(group, 0); i++) {
    rtx reg = rtx_op(rtx_vec_elt(group, 0, i), 0);
    // The element without a register marks a copy in memory, and there is nothing to record for
    // it.
    if (reg && code_of(reg) == REG) use_reg(usage, reg);
  }
}

// ---------------------------------------------------------------------
// Constructor stores.

int all_zeros_p(tree exp) {
  // Conversions of a zero are still zero, so they are looked through.
  while (exp->code == NOP_EXPR || exp->code == CONVERT_EXPR || exp->code == NON_LVALUE_EXPR ||
         exp->code == VIEW_CONVERT_EXPR)
    exp = tree_operand(exp, 0);
  switch (exp->code) {
    case INTEGER_CST:
      return integer_zero_cst_p(exp);
    case REAL_CST: {
      // Byte for byte: -0.0 is no zero.
      real_value zero{};
      return std::memcmp(&real_cst_value(exp), &zero, sizeof zero) == 0;
    }
    case COMPLEX_CST:
      return all_zeros_p(tree_operand(exp, 0)) && all_zeros_p(tree_operand(exp, 1));
    case VECTOR_CST:
      for (tree e = tree_operand(exp, 0); e; e = e->chain)
        if (!all_zeros_p(list_value(e))) return 0;
      return 1;
    case CONSTRUCTOR:
      // In a set the listed elements are members, that is one bits. The set is zero only if the
      // list is empty.
      if (exp->type && exp->type->code == SET_TYPE) return constructor_elements(exp) == nullptr;
      for (tree e = constructor_elements(exp); e; e = e->chain)
        if (!all_zeros_p(list_value(e))) return 0;
      return 1;
    default:
      return 0;
  }
}

// True if at least three quarters of the elements are zero, which makes clearing first worth
// while. Nested constructors are judged by the same rule and count as one element each.
int mostly_zeros_constructor_p(tree exp) {
  if (exp->code != CONSTRUCTOR) return all_zeros_p(exp);
  if (exp->type && exp->type->code == SET_TYPE) return constructor_elements(exp) == nullptr;
  int elements = 0, zeros = 0;
  for (tree e = constructor_elements(exp); e; e = e->chain) {
    elements++;
    if (mostly_zeros_constructor_p(list_value(e))) zeros++;
  }
  // Written without division: 3 zeros among 4 elements give 12 >= 12 and qualify, while 2 among 3
  // give 8 >= 9 and do not. An empty constructor qualifies.
  return 4 * zeros >= 3 * elements;
}

void store_constructor_field(rtx target, int bitsize, int bitpos, machine_mode mode, tree value, tree type,
                             int cleared, int32_t alias_set) {
  // A nested constructor is stored straight into its part of the object, which avoids building it
  // in a temporary. It needs a byte position, and a register can be used only from its start.
  if (value->code == CONSTRUCTOR && bitpos % 8 == 0 && (bitpos == 0 || code_of(target) == MEM)) {
    if (code_of(target) == MEM) {
      // The mode of the outer reference is kept if the new position suits its alignment; otherwise
      // the part is addressed as a block.
      bool blk = mode_of(target) == BLK || bitpos % int(mode_alignment(mode_of(target))) != 0;
      target = offset_mem_address(target, blk ? BLK : VOID, bitpos / 8, true, true);
      if (!jump_flag(target) && mem_alias_set(target) != 0) {
        target = copy_rtx(target);
        set_mem_alias_set(target, alias_set);
      }
    }
    // cleared is handed down, so the inner constructor too can leave out its zeros.
    store_constructor(value, target, cleared, bitsize / 8);
    return;
  }
  store_field(target, bitsize, bitpos, mode, value, VOID, 0, type, alias_set);
}

namespace {

// A MEM at target plus a variable byte offset, in mode.
rtx offset_element(rtx target, tree offset, machine_mode mode) {
  // The offset is in bytes and may be variable; it is added to the address, with its known
  // power-of-two factor kept as alignment.
  rtx offset_rtx = expand_expr(offset, nullptr, VOID, MODIFIER_NORMAL);
  if (code_of(target) != MEM) report_internal_abort("expr.c", 4710, "store_constructor");
  if (mode_of(offset_rtx) != SI) offset_rtx = convert_rtx_to_mode(SI, offset_rtx, 0);
  rtx place = offset_mem_address_by_rtx(target, offset_rtx, unsigned(largest_pow2_factor(offset)));
  return offset_mem_address(place, mode, 0, true, true);
}

void store_record_constructor(tree exp, rtx target, int cleared, int size) {
  tree type = exp->type;
  tree elements = constructor_elements(exp);
  bool union_p = type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE;
  // A union without an initialiser has no field that could be stored, so the whole of it is
  // cleared.
  if (union_p && !cleared && !elements) {
    clear_block_storage(target, expr_size_rtx(exp));
    cleared = 1;
  } else if (!cleared && code_of(target) == REG && exp->static_flag && mode_size(mode_of(target)) <= 4) {
    emit_move_insn(target, mode_constants[0][mode_of(target)]);
    cleared = 1;
  } else if (!cleared && size > 0 && (chain_length(elements) != count_field_decls(type) || mostly_zeros_constructor_p(exp)) &&
             (code_of(target) != REG || int(mode_size(mode_of(target))) == size)) {
    clear_block_storage(target, int_rtx(size));
    cleared = 1;
  }
  // The old value is dead.
  if (!cleared) emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, target));

  for (tree e = elements; e; e = e->chain) {
    tree field = list_purpose(e);
    tree value = list_value(e);
    // A zero in an object that is already cleared needs no store.
    if (!field || (cleared && all_zeros_p(value))) continue;
    int bitsize = fits_host_word_p(decl_size(field), 1) ? int(tree_low_cst(decl_size(field), 1)) : -1;
    // VOID for a bit-field makes store_field insert bits instead of using an ordinary access.
    machine_mode mode = as_decl(field)->bit_field_flag ? VOID : decl_mode(field);
    tree offset = decl_field_offset(field);
    tree bit_offset = decl_field_bit_offset(field);
    int bitpos = int(tree_low_cst(bit_offset, 0));
    rtx place = target;
    if (fits_host_word_p(offset, 0) &&
        int64_t(int32_t(tree_low_cst(offset, 0))) * 8 + bitpos <= INT32_MAX) {
      // A constant byte offset is added to the bit position as long as the sum fits an int.
      // Otherwise it goes into the address.
      bitpos += int(tree_low_cst(offset, 0)) * 8;
    } else {
      place = offset_element(target, convert_to_type(size_type, offset), mode_of(target));
    }
    // A read-only field is never written again.  Only memory carries
    // the flag: a register may hold other fields too, and so may the unit
    // a bit-field is stored through (read, merged and written back), so a
    // bit-field does not carry it either.
    if (field->readonly_flag && code_of(place) == MEM && mode != VOID) {
      place = copy_rtx(place);
      set_unchanging_flag(place);
    }
    if (code_of(place) == MEM && !jump_flag(place) && as_decl(field)->non_addressable) {
      place = copy_rtx(place);
      set_jump_flag(place);
    }
    store_constructor_field(place, bitsize, bitpos, mode, value, type, cleared, get_alias_set(field->type));
  }
}

// A range of elements stored by a loop over a new index variable.
void store_range_by_loop(tree value, tree domain, tree lo, tree hi, tree element_type, rtx target, int cleared,
                         int bitsize) {
  expand_expr(hi, nullptr, VOID, MODIFIER_NORMAL);
  int unsignedp = domain->unsigned_flag;
  tree index = build_decl_node(VAR_DECL, nullptr, domain);
  rtx index_reg = gen_reg_rtx(promoted_mode_for_type(domain, decl_mode(index), &unsignedp, 0));
  decl_rtl(index) = index_reg;
  // The value is stored in each round of the loop but must be evaluated once, so a saved
  // expression is computed before the loop begins.
  if (value->code == SAVE_EXPR && !save_expr_rtl(value)) {
    expand_expr(value, const_int_0, VOID, MODIFIER_NORMAL);
    flush_increment_queue();
  }
  // The index starts at the low bound. The loop stores the element first, then leaves unless the
  // index is below the high bound, and then increments it. For 2 to 4 it stores 2, 3 and 4, and
  // the index is not stepped past the last element.
  store_expr_value(convert_to_type(domain, lo), index_reg, 0);
  nesting_record *loop = begin_loop(0);
  // The distance from the lower bound of the array is multiplied by the element size to get the
  // byte offset.
  tree position = convert_to_type(ssize_type, fold(build(MINUS_EXPR, domain, index, type_min_value(domain))));
  position = size_binop(MULT_EXPR, position, convert_to_type(ssize_type, type_size_unit(element_type)));
  rtx element = offset_element(target, position, type_mode(element_type));
  if (value->code == CONSTRUCTOR)
    store_constructor(value, element, cleared, bitsize / 8);
  else
    store_expr_value(value, element, 0);
  exit_loop_unless(loop, build(LT_EXPR, std_int_type, index, convert_to_type(domain, hi)));
  expand_increment_expr(build(PREINCREMENT_EXPR, domain, index, int_tree(1)), 0, 1);
  expand_end_loop();
  emit_label(new_code_label());
}

void store_array_constructor(tree exp, rtx target, int cleared, int size) {
  tree type = exp->type;
  tree domain = type_domain(type);
  // A vector type has no index range of its own; it is taken from the array type that represents
  // its values.
  if (type->code == VECTOR_TYPE) domain = type_domain(type_fields(type_values(type))->type);
  tree element_type = type->type;
  tree min = type_min_value(domain), max = type_max_value(domain);
  // With bounds that are not constant the number of elements is unknown, and gaps cannot be ruled
  // out by counting.
  bool constant_bounds = min && max && fits_host_word_p(min, 0) && fits_host_word_p(max, 0);
  int64_t minelt = constant_bounds ? int32_t(tree_low_cst(min, 0)) : 0;
  int64_t maxelt = constant_bounds ? int32_t(tree_low_cst(max, 0)) : 0;

  bool need_to_clear = true;
  // A target that is already clear, or a register holding a static constructor, skips the count
  // and is treated as one to be cleared.
  if (!cleared && !(code_of(target) == REG && exp->static_flag)) {
    int64_t count = 0, zero_count = 0;
    need_to_clear = !constant_bounds;
    for (tree e = constructor_elements(exp); e && !need_to_clear; e = e->chain) {
      tree index = list_purpose(e);
      int64_t n = 1;
      if (index && index->code == RANGE_EXPR) {
        tree lo = tree_operand(index, 0), hi = tree_operand(index, 1);
        if (!fits_host_word_p(lo, 1) || !fits_host_word_p(hi, 1)) {
          need_to_clear = true;
          break;
        }
        // A range stands for all its elements: 3 to 7 counts as 5.
        n = int64_t(tree_low_cst(hi, 1)) - int64_t(tree_low_cst(lo, 1)) + 1;
      }
      count += n;
      if (mostly_zeros_constructor_p(list_value(e))) zero_count += n;
    }
    // Clear first if elements are missing or at least three quarters are zero. With bounds 0 to 9
    // and 8 elements listed, 8 < 10 shows a gap that has to become zero.
    if (!need_to_clear && (count < maxelt - minelt + 1 || 4 * zero_count >= 3 * count)) need_to_clear = true;
  }
  if (need_to_clear && size > 0) {
    if (!cleared) {
      if (code_of(target) == REG)
        emit_move_insn(target, mode_constants[0][mode_of(target)]);
      else
        clear_block_storage(target, int_rtx(size));
    }
    cleared = 1;
  } else if (code_of(target) == REG) {
    // All of the register will be written, so its previous contents are declared dead.
    emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, target));
  }

  machine_mode mode = type_mode(element_type);
  tree element_size = type_size(element_type);
  bool constant_size = fits_host_word_p(element_size, 1);
  int64_t element_bits = constant_size ? int64_t(tree_low_cst(element_size, 1)) : -1;
  int bitsize = mode != BLK ? int(mode_bitsize(mode)) : constant_size ? int(element_bits) : -1;
  int32_t alias_set = get_alias_set(element_type);
  // An element at a constant bit position, or through its byte address
  // when the position is beyond the bit positions of a host word.
  auto store_at = [&](int64_t k, tree value) {
    // Computed in 64 bits, because the bit position of an element can leave the host word while
    // its byte offset still fits.
    int64_t bitpos = k * element_bits;
    if (bitpos <= INT32_MAX) {
      store_constructor_field(target, bitsize, int(bitpos), mode, value, type, cleared, alias_set);
      return;
    }
    tree position = size_binop(MULT_EXPR, size_constant_of_kind(int32_t(k), SSIZETYPE),
                               convert_to_type(ssize_type, type_size_unit(element_type)));
    store_expr_value(value, offset_element(target, position, mode), 0);
  };

  // Counts positions for elements that are listed without an index. It advances for every element,
  // including the ones that are skipped as zero.
  int64_t i = 0;
  for (tree e = constructor_elements(exp); e; e = e->chain, i++) {
    tree value = list_value(e);
    tree index = list_purpose(e);
    if (cleared && all_zeros_p(value)) continue;
    if (index && index->code == RANGE_EXPR) {
      tree lo = tree_operand(index, 0), hi = tree_operand(index, 1);
      if (constant_bounds && fits_host_word_p(lo, 0) && fits_host_word_p(hi, 0)) {
        int64_t first = int32_t(tree_low_cst(lo, 0)), last = int32_t(tree_low_cst(hi, 0));
        int64_t count = last - first + 1;
        // Short ranges are written out element by element: up to 2 elements, or up to 320 bits,
        // which is 10 elements of 32 bits. A register target has no address for a loop to step
        // through and is always written out.
        if (code_of(target) != MEM || count <= 2 || (constant_size && element_bits * count <= 320)) {
          for (int64_t k = first - minelt; k <= last - minelt; k++) store_at(k, value);
          continue;
        }
      }
      store_range_by_loop(value, domain, lo, hi, element_type, target, cleared, bitsize);
    } else if ((index && !fits_host_word_p(index, 0)) || !constant_size) {
      tree position = index ? convert_to_type(ssize_type, index) : size_constant_of_kind(int32_t(i), SSIZETYPE);
      if (index && minelt != 0)
        position = convert_to_type(ssize_type, fold(build(MINUS_EXPR, index->type, index, min)));
      position = size_binop(MULT_EXPR, position, convert_to_type(ssize_type, type_size_unit(element_type)));
      store_expr_value(value, offset_element(target, position, mode), 0);
    } else {
      // A constant index is taken relative to the lower bound, so index 5 in an array that starts
      // at 1 is the element at position 4.
      store_at(index ? int64_t(int32_t(tree_low_cst(index, 0))) - minelt : i, value);
    }
  }
}

// The whole set is one range: clearing before it is wasted.
bool set_range_covers_all_p(tree elements, int64_t nbits) {
  // A single range that covers every bit will overwrite the whole set, so clearing before it would
  // be wasted. An element without a start is a single member and covers everything only in a set
  // of one bit.
  if (!elements || elements->chain) return false;
  tree start = list_purpose(elements), end = list_value(elements);
  if (!start) return nbits == 1;
  return fits_host_word_p(start, 0) && fits_host_word_p(end, 0) &&
         int64_t(int32_t(tree_low_cst(end, 0))) - int32_t(tree_low_cst(start, 0)) + 1 == nbits;
}

// Small sets, and sets of several ranges up to 32 bytes, are stored word
// by word from the constant bits; the ranges with variable bounds are
// left for the caller.
tree store_set_words(tree exp, rtx target, int cleared, int64_t nbits) {
  // The set is stored in units of its alignment, each one an integer with the first element in its
  // lowest bit.
  unsigned word_bits = type_align(exp->type);
  machine_mode word_mode_of_set = mode_of_bit_size(word_bits, MODE_INT, 0);
  // One flag for each bit, at least one so that the data pointer is usable for an empty domain.
  std::vector<char> bits(size_t(nbits > 0 ? nbits : 1));
  tree rest = get_set_constructor_bits(exp, bits.data(), int(nbits));
  uint32_t word = 0;
  unsigned bit = 0;
  int32_t offset = 0;
  for (int64_t k = 0; k < nbits; k++) {
    if (bits[size_t(k)]) word |= uint32_t(1) << bit;
    bit++;
    // A word is written when it is full or when the last bit of the set has been reached, so the
    // final word may be partly filled with zeros.
    if (bit < word_bits && k + 1 < nbits) continue;
    // In a cleared target a word of zeros is left out; otherwise it has to be written, since
    // nothing else will set it.
    if (word != 0 || !cleared) {
      rtx place = target;
      if (code_of(target) == MEM)
        place = offset_mem_address(target, word_mode_of_set, offset, true, true);
      else if (offset != 0)
        report_internal_abort("expr.c", 4820, "store_constructor");
      emit_move_insn(place, gen_int_for_mode(int32_t(word), word_mode_of_set));
    }
    word = 0;
    bit = 0;
    offset += int32_t(word_bits / 8);
  }
  return rest;
}

// Sets: the constant part stored as words, or the set cleared; then
// each remaining range filled by "memset" when it covers whole bytes,
// else by the run-time routine "__setbits".
void store_set_constructor(tree exp, rtx target, int cleared, int size) {
  tree type = exp->type;
  tree elements = constructor_elements(exp);
  int64_t nbytes = type_size_in_bytes(type);
  tree domain = type_domain(type);
  tree domain_min = fold(convert_to_type(size_type, type_min_value(domain)));
  tree domain_max = fold(convert_to_type(size_type, type_max_value(domain)));
  // The number of elements in the domain: 0 to 31 gives 32.
  int64_t nbits = int64_t(int32_t(tree_low_cst(domain_max, 0))) - int32_t(tree_low_cst(domain_min, 0)) + 1;

  if (!elements && size > 0) {
    if (!cleared) clear_block_storage(target, int_rtx(size));
    return;
  }
  // Sets that are in a register, have at most 64 bits, or consist of several ranges in up to 32
  // bytes are built from words. For the others the whole set is cleared and each range is then
  // filled at run time.
  if (mode_of(target) != BLK || nbits <= 64 || (nbytes <= 32 && elements && elements->chain))
    elements = store_set_words(exp, target, cleared, nbits);
  else if (!cleared && !set_range_covers_all_p(elements, nbits))
    clear_block_storage(target, expr_size_rtx(exp));

  machine_mode size_mode = type_mode(size_type);
  rtx nbits_rtx = nullptr;
  if (elements)
    nbits_rtx = expand_expr(size_constant_of_kind(int32_t(nbits), SIZETYPE), nullptr, VOID, MODIFIER_STATIC_ADDRESS);
  for (tree e = elements; e; e = e->chain) {
    tree start = list_purpose(e), end = list_value(e);
    // A single member is a range from itself to itself. It is used for both ends, so it is saved
    // to be evaluated once.
    if (!start) {
      start = build_save_expr(end);
      end = start;
    }
    start = fold(convert_to_type(size_type, start));
    end = fold(convert_to_type(size_type, end));
    // The routines below count bits from the start of the set, so both ends are made relative to
    // the lower bound.
    if (!integer_zero_cst_p(domain_min)) {
      start = size_binop(MINUS_EXPR, start, domain_min);
      end = size_binop(MINUS_EXPR, end, domain_min);
    }
    rtx start_rtx = expand_expr(start, nullptr, VOID, MODIFIER_STATIC_ADDRESS);
    rtx end_rtx = expand_expr(end, nullptr, VOID, MODIFIER_STATIC_ADDRESS);
    rtx place;
    if (code_of(target) == REG) {
      // The library routines need an address, so a set in a register is copied to memory for the
      // call and loaded back afterwards.
      place = assign_temp_for_type_or_decl(const_qualified(c_type_for_mode(mode_of(target), 0)), 0, 1, 1);
      emit_move_insn(place, target);
    } else if (code_of(target) == MEM) {
      place = target;
    } else {
      report_internal_abort("expr.c", 4870, "store_constructor");
    }
    int32_t first = 0, past = 0;
    bool whole_bytes = start->code == INTEGER_CST && end->code == INTEGER_CST;
    if (whole_bytes) {
      first = int32_t(int_cst_low(start));
      // past is one beyond the last bit. The range 8 to 15 gives 8 and 16, both on byte
      // boundaries, so one byte at offset 1 is filled with ones.
      past = int32_t(int_cst_low(end)) + 1;
      whole_bytes = first % 8 == 0 && past % 8 == 0;
    }
    if (whole_bytes)
      emit_libcall_no_value(libcall_symbols[LIBCALL_MEMSET], libcall_normal, VOID, 3,
                            rtx_add_constant(mem_address(place), first / 8), int(SI), int_rtx(-1),
                            int(type_mode(std_int_type)), int_rtx((past - first) / 8), int(size_mode));
    else
      emit_libcall_no_value(gen_rtx_fmt_s(SYMBOL_REF, SI, "__setbits"), libcall_normal, VOID, 4, mem_address(place),
                            int(SI), nbits_rtx, int(size_mode), start_rtx, int(size_mode), end_rtx, int(size_mode));
    if (code_of(target) == REG) emit_move_insn(target, place);
  }
}

}  // namespace

// Stores the elements of a constructor into target. A non-zero cleared promises that target holds
// zeros already, so zero elements can be left out; size is the number of bytes that may be
// cleared. Records, arrays and sets have different element lists and are handled separately, and
// any other type is an internal error.
void store_constructor(tree exp, rtx target, int cleared, int size) {
  tree type = exp->type;
  switch (type->code) {
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      store_record_constructor(exp, target, cleared, size);
      return;
    case ARRAY_TYPE:
    case VECTOR_TYPE:
      store_array_constructor(exp, target, cleared, size);
      return;
    case SET_TYPE:
      store_set_constructor(exp, target, cleared, size);
      return;
    default:
      report_internal_abort("expr.c", 4905, "store_constructor");
  }
}
