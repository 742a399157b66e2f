// Address, register and stack helpers of expansion.

#include "expand/explow.h"

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/calls.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "output/varasm.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386-address.h"
#include "target-i386/i386-args.h"
#include "target-i386/i386.h"
#include "tree/tree.h"

// Turns the addresses, values and sizes that expansion produces into forms the target accepts,
// mostly by emitting insns at the end of the current chain. An address passes through
// make_valid_memory_address, which moves awkward parts into pseudos, tries the target's own repair
// and computes the whole address into a register as a last resort. Dynamic allocation rounds the
// size, flushes deferred pops, probes if asked, and only then lowers the stack pointer, an order
// the later steps depend on. Constant stack adjustments are counted in the expression state's push
// total, which allocation checks for alignment. Many helpers return their argument itself when
// nothing changed, and callers compare pointers to detect that.
rtx stack_check_routine;

// The stack is probed every page.
constexpr int32_t probe_interval = 4096;
// Constant sizes below this many intervals are probed in straight-line
// code.
constexpr int32_t straight_line_probes = 10;

// The sum goes through unsigned because signed overflow is undefined in C++; 2147483647 + 1 gives
// -2147483648 here.
static int32_t wrapping_add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }

int32_t truncate_to_mode_width(int32_t value, machine_mode mode) { return mode_width_truncate(value, mode); }

// =====================================================================
// Constants in addresses.

rtx rtx_add_constant(rtx x, int32_t c) {
  // The mode is taken from the original x before the loop strips CONST and PLUS layers, so the
  // rebuilt sum has the mode of the whole expression. For example, (const (plus sym 4)) plus 8
  // peels down to sym with c = 12 and is rebuilt as (const (plus sym 12)).
  if (c == 0) return x;
  machine_mode mode = mode_of(x);
  bool all_constant = false;
  for (;;) {
    switch (code_of(x)) {
      case CONST_INT:
        return int_rtx(wrapping_add(int_value(x), c));
      case CONST_DOUBLE: {
        // The two 32-bit halves are joined and c is sign-extended, so a carry or borrow crosses
        // between them: low 0xFFFFFFFF, high 0, plus 1 gives low 0, high 1.
        uint64_t value = (uint64_t(uint32_t(const_double_high(x))) << 32) | uint32_t(const_double_low(x));
        value += uint64_t(int64_t(c));
        return immed_double_const(uint32_t(value), int32_t(uint32_t(value >> 32)), VOID);
      }
      case MEM: {
        rtx address = mem_address(x);
        // A load from the constant pool has a known value, so the sum can be a new pool entry
        // instead of an addition at run time. If the new entry's address is not valid, the
        // ordinary PLUS is built below.
        if (code_of(address) == SYMBOL_REF && symbol_pool_p(address)) {
          rtx sum = rtx_add_constant(pool_constant_of_address(address), c);
          rtx pooled = place_constant_in_pool(pool_mode_of_address(address), sum);
          if (pooled && valid_address_for_mode(mode_of(pooled), mem_address(pooled))) return pooled;
        }
        break;
      }
      case CONST:
        x = rtx_op(x, 0);
        all_constant = true;
        continue;
      case SYMBOL_REF:
      case LABEL_REF:
        all_constant = true;
        break;
      case PLUS: {
        rtx op1 = rtx_op(x, 1);
        if (code_of(op1) == CONST_INT) {
          // The inner constant is merged into c and the loop goes on with the other operand, so
          // nested sums collapse: (plus (plus r 4) 8) plus 4 ends as (plus r 16).
          c = wrapping_add(c, int_value(op1));
          if (mode_of(x) != VOID) c = truncate_to_mode_width(c, mode_of(x));
          x = rtx_op(x, 0);
          continue;
        }
        if (constant_p(op1)) {
          x = gen_rtx_fmt_ee(PLUS, mode, rtx_op(x, 0), rtx_add_constant(op1, c));
          // c is already folded into the symbolic term; clearing it keeps the code after the loop
          // from adding it a second time.
          c = 0;
        } else if (rtx inner = x; find_constant_in_address(&inner)) {
          // The constant lies deeper in the address. It is replaced in a copy, since x may be
          // shared with other insns, and the term is looked up again because the first pointer
          // leads into the original.
          rtx copy = copy_rtx(x);
          rtx *term = find_constant_in_address(&copy);
          *term = rtx_add_constant(*term, c);
          x = copy;
          c = 0;
        }
        break;
      }
      default:
        break;
    }
    break;
  }
  if (c != 0) x = gen_rtx_fmt_ee(PLUS, mode, x, int_rtx(c));
  // When the constants cancel, as in (const (plus sym 4)) plus -4, the bare symbol is returned
  // without a CONST around it.
  if (code_of(x) == SYMBOL_REF || code_of(x) == LABEL_REF) return x;
  if (all_constant) return gen_rtx_fmt_e(CONST, mode, x);
  return x;
}

// Strips the integer terms from a sum and adds them to *constant, which the caller must have set,
// normally to const_int_0. From (plus (plus r1 4) 8) it returns r1 and leaves 12. A result equal
// to x means that nothing was removed.
rtx split_constant_term(rtx x, rtx *constant) {
  if (code_of(x) != PLUS) return x;
  if (code_of(rtx_op(x, 1)) == CONST_INT) {
    rtx sum = simplify_binary_operation(PLUS, mode_of(x), *constant, rtx_op(x, 1));
    if (sum && code_of(sum) == CONST_INT) {
      *constant = sum;
      return split_constant_term(rtx_op(x, 0), constant);
    }
  }
  // Terms found inside the operands collect in a local, so if the final sum does not fold to an
  // integer, *constant keeps its value and x is returned whole. For (plus (plus r1 4) r2), terms
  // becomes 4 and (plus r1 r2) is rebuilt.
  rtx terms = const_int_0;
  rtx x0 = split_constant_term(rtx_op(x, 0), &terms);
  rtx x1 = split_constant_term(rtx_op(x, 1), &terms);
  if (x0 != rtx_op(x, 0) || x1 != rtx_op(x, 1)) {
    rtx sum = simplify_binary_operation(PLUS, mode_of(x), *constant, terms);
    if (sum && code_of(sum) == CONST_INT) {
      *constant = sum;
      return gen_rtx_fmt_ee(PLUS, mode_of(x), x0, x1);
    }
  }
  return x;
}

rtx expr_size_rtx(tree exp) {
  // The declaration's own size has priority over the size of its type.
  tree size = tree_is_decl(exp) && decl_size_unit(exp) ? decl_size_unit(exp) : type_size_unit_tree(exp->type);
  // A variable size may refer to the object it belongs to through a placeholder; WITH_RECORD_EXPR
  // supplies exp for it, without which the size could not be expanded.
  if (!size->constant_flag && has_placeholder_expr_p(size))
    size = build(WITH_RECORD_EXPR, size_type, size, exp);
  return expand_expr(size, nullptr, type_mode(size_type), MODIFIER_NORMAL);
}

// =====================================================================
// Valid addresses.

static bool address_constant_p(rtx x) {
  rtx_code c = code_of(x);
  return c == LABEL_REF || c == SYMBOL_REF || c == CONST_INT || c == CONST || c == CONST_DOUBLE;
}

// Memory references and moded address constants inside an address go into
// pseudos, so that CSE can share them.
static rtx break_out_memory_refs(rtx x) {
  rtx_code c = code_of(x);
  // A plain CONST_INT has mode VOID and stays in place, so a displacement such as the 4 in (plus r
  // 4) is not moved to a register.
  if (c == MEM || (constant_p(x) && address_constant_p(x) && mode_of(x) != VOID))
    return put_value_in_reg(mode_of(x), x);
  if (c == PLUS || c == MINUS || c == MULT) {
    rtx op0 = break_out_memory_refs(rtx_op(x, 0));
    rtx op1 = break_out_memory_refs(rtx_op(x, 1));
    // The node is rebuilt only if an operand changed, which lets an untouched address come back as
    // the same pointer.
    if (op0 != rtx_op(x, 0) || op1 != rtx_op(x, 1)) x = gen_rtx_fmt_ee(c, SI, op0, op1);
  }
  return x;
}

// The forced address of -fforce-addr, unless it is already a register or
// a frame or argument base plus something.
static rtx force_address(rtx x) {
  if (!flag_force_addr || cse_finished || code_of(x) == REG) return x;
  if (code_of(x) == PLUS && (rtx_op(x, 0) == virtual_stack_vars_reg || rtx_op(x, 0) == virtual_incoming_args_reg))
    return x;
  // A general operand can be loaded with one move; anything else has to be computed first.
  if (pred_general(x, SI)) return put_value_in_reg(SI, x);
  return reduce_to_simple_operand(x, nullptr);
}

// An address that the target could not take or repair.
static rtx force_legitimate(rtx x, machine_mode mode) {
  switch (code_of(x)) {
    case PLUS: {
      rtx constant = const_int_0;
      rtx rest = split_constant_term(x, &constant);
      // Splitting helps only if there is a constant to take out and the rest could be an address
      // by itself; otherwise the whole sum is computed.
      if (constant == const_int_0 || !valid_address_for_mode(mode, rest)) return reduce_to_simple_operand(x, nullptr);
      // The rest goes into one pseudo and the constant remains as displacement, giving (plus reg
      // constant).
      rtx y = gen_rtx_fmt_ee(PLUS, mode_of(x), copy_into_new_reg(rest), constant);
      return valid_address_for_mode(mode, y) ? y : reduce_to_simple_operand(x, nullptr);
    }
    case MULT:
    case MINUS:
      return reduce_to_simple_operand(x, nullptr);
    case REG:
      // A register that was refused as an address is replaced by a fresh pseudo holding the same
      // value.
      return copy_into_new_reg(x);
    default:
      return put_value_in_reg(SI, x);
  }
}

// Returns an address valid for a reference of the given mode, emitting the insns it needs. Until
// CSE has finished, constant addresses go into registers and memory references inside the address
// are broken out, which exposes them for sharing. An ADDRESSOF, or a QUEUED register, is left as
// it is.
rtx make_valid_memory_address(machine_mode mode, rtx x) {
  rtx old = x;
  if (code_of(x) == ADDRESSOF) return x;
  bool more_cse = !cse_finished;
  if (more_cse && constant_p(x) && address_constant_p(x)) {
    x = put_value_in_reg(SI, x);
  } else if (!(code_of(x) == QUEUED && code_of(rtx_op(x, 0)) == REG)) {
    if (more_cse && code_of(x) != REG) x = break_out_memory_refs(x);
    if (valid_address_for_mode(mode, x)) {
      x = force_address(x);
    } else if (valid_address_for_mode(mode, old)) {
      // Breaking out can spoil a form the target accepted as a whole, so the original is tried
      // again before any repair.
      x = force_address(old);
    } else {
      x = ix86_legitimize_address(x, old, mode);
      x = valid_address_for_mode(mode, x) ? force_address(x) : force_legitimate(x, mode);
    }
  }
  // An unchanged address needs neither pointer marking nor a temporary slot update.
  if (x == old) return x;
  if (code_of(x) == REG)
    mark_reg_pointer(x, 8);
  else if (code_of(x) == PLUS && code_of(rtx_op(x, 0)) == REG && code_of(rtx_op(x, 1)) == CONST_INT)
    mark_reg_pointer(rtx_op(x, 0), 8);
  // Temporary stack slots are found by their address, so the new form has to be recorded or a
  // later lookup with it would miss the slot.
  note_temp_slot_address_change(old, x);
  return x;
}

// The global flag is cleared just for this call and then restored. Constant addresses still go
// into registers before CSE has finished, since that step does not test the flag.
rtx make_valid_memory_address_noforce(machine_mode mode, rtx x) {
  int saved = flag_force_addr;
  flag_force_addr = 0;
  x = make_valid_memory_address(mode, x);
  flag_force_addr = saved;
  return x;
}

rtx validate_mem_address(rtx ref) {
  if (code_of(ref) != MEM) return ref;
  rtx address = mem_address(ref);
  // Under -fforce-addr a constant address is not accepted even though it is valid, so that
  // replace_mem_address can process it again.
  if (valid_address_for_mode(mode_of(ref), address) && !(flag_force_addr && address_constant_p(address)))
    return ref;
  return replace_mem_address(ref, address);
}

void mark_mem_readonly_if_constant(rtx ref, tree t) {
  // A read-only variable with a non-constant initializer is still written once at run time, so its
  // memory must not be marked unchanging. A parameter is exempt from the initializer test.
  bool read_only_decl = t->readonly_flag && tree_is_decl(t) &&
                        (t->code == PARM_DECL || !decl_initial(t) || decl_initial(t)->constant_flag);
  if (read_only_decl || tree_class(t) == 'c') set_unchanging_flag(ref);
}

// =====================================================================
// Values in registers.

rtx copy_regs_to_pseudos(rtx x) {
  rtx_code c = code_of(x);
  if (c == REG) {
    // The two frame pointers are kept as they are; other registers are copied, so the result does
    // not follow their later changes.
    if (reg_number(x) != frame_pointer_regnum && reg_number(x) != hard_frame_pointer_regnum)
      x = copy_into_new_reg(x);
  } else if (c == MEM) {
    x = copy_into_new_reg(x);
  } else if (c == PLUS || c == MINUS || c == MULT) {
    rtx op0 = copy_regs_to_pseudos(rtx_op(x, 0));
    rtx op1 = copy_regs_to_pseudos(rtx_op(x, 1));
    if (op0 != rtx_op(x, 0) || op1 != rtx_op(x, 1)) x = gen_rtx_fmt_ee(c, SI, op0, op1);
  }
  return x;
}

// A new pseudo of the mode set from the value.
static rtx copy_into_pseudo(machine_mode mode, rtx x) {
  rtx temp = gen_reg_rtx(mode);
  // temp is only a suggested target; the result may land elsewhere, hence the conditional move
  // that follows.
  if (!pred_general(x, VOID)) x = reduce_to_simple_operand(x, temp);
  if (x != temp) emit_move_insn(temp, x);
  return temp;
}

// The value must have a mode of its own. A CONST_INT has none and belongs in copy_to_mode_reg.
rtx copy_into_new_reg(rtx x) { return copy_into_pseudo(mode_of(x), x); }

rtx copy_address_to_reg(rtx x) { return copy_to_mode_reg(SI, x); }

rtx copy_to_mode_reg(machine_mode mode, rtx x) {
  // VOID is allowed for constants, which take the requested mode; any other mismatch aborts, as no
  // conversion is done here.
  if (mode_of(x) != VOID && mode_of(x) != mode) report_internal_abort("explow.c", 736, "copy_to_mode_reg");
  return copy_into_pseudo(mode, x);
}

rtx put_value_in_reg(machine_mode mode, rtx x) {
  // An existing register is returned uncopied, so a caller that wants a private one must use
  // copy_into_new_reg.
  if (code_of(x) == REG) return x;
  rtx temp;
  rtx insn;
  if (pred_general(x, mode)) {
    temp = gen_reg_rtx(mode);
    insn = emit_move_insn(temp, x);
  } else {
    temp = reduce_to_simple_operand(x, nullptr);
    if (code_of(temp) == REG) {
      // The computation has just been emitted, so its last insn is the candidate for setting temp;
      // the test below confirms it.
      insn = chain_last_insn();
    } else {
      rtx reg = gen_reg_rtx(mode);
      insn = emit_move_insn(reg, temp);
      temp = reg;
    }
  }
  // The note records that the register equals the constant, which later passes can use. It is
  // attached only if the insn is a single set of temp, since a note on another insn would state a
  // false equality.
  if (constant_p(x) && insn && code_of(insn) == INSN) {
    rtx set = insn_single_set(insn);
    if (set && set_dest(set) == temp) set_unique_reg_note(insn, REG_EQUAL, x);
  }
  return temp;
}

rtx load_mem_into_reg(rtx x) {
  // A block has no register form, so BLK references are returned unchanged, as are values that are
  // not in memory.
  if (code_of(x) != MEM || mode_of(x) == BLK) return x;
  rtx temp = gen_reg_rtx(mode_of(x));
  emit_move_insn(temp, x);
  return temp;
}

machine_mode promoted_mode_for_type(tree type, machine_mode mode, int *, int) {
  switch (type->code) {
    case INTEGER_TYPE:
    case REAL_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
    case OFFSET_TYPE:
      // Each narrow mode has its own tuning bit: a short becomes SI only if the HI bit is set for
      // the processor. Types outside this list keep their mode.
      if ((mode == HI && tune_mask_p(tune_promote_hi_regs)) || (mode == QI && tune_mask_p(tune_promote_qi_regs)))
        return SI;
      return mode;
    default:
      return mode;
  }
}

// =====================================================================
// The stack pointer.

// sp := sp op amount, with the constant part of amount counted in the
// running push total (pushes add, adjustments subtract).
static void move_stack_pointer(rtx amount, operation_table *table, int sign) {
  amount = queue_protected_rtx(amount, 0);
  if (amount == const_int_0) return;
  // Only a constant can be counted at compile time; a variable amount changes the stack pointer
  // but not the total.
  if (code_of(amount) == CONST_INT) {
    expr_expansion_state *state = current_expr_state();
    // Unsigned arithmetic makes wraparound defined: a sign of -1 converts to 0xFFFFFFFF, and
    // multiplying by 16 subtracts 16 modulo 2^32.
    state->stack_push_total = int32_t(uint32_t(state->stack_push_total) + uint32_t(sign) * uint32_t(int_value(amount)));
  }
  // The stack pointer is only the suggested target, so a result left in another register is moved
  // back.
  rtx temp = expand_binop(SI, table, stack_pointer_reg, amount, stack_pointer_reg, 1, METHOD_ANY);
  if (temp != stack_pointer_reg) emit_move_insn(stack_pointer_reg, temp);
}

void adjust_stack_pointer(rtx amount) { move_stack_pointer(amount, add_ops, -1); }
void extend_stack_pointer(rtx amount) { move_stack_pointer(amount, sub_ops, 1); }

rtx align_stack_size(rtx size) {
  // The boundary is in bits and the size in bytes. With a boundary of 128, align is 16 and a size
  // of 20 becomes 35 / 16 * 16 = 32.
  uint32_t align = uint32_t(preferred_stack_boundary) / 8;
  if (align == 1) return size;
  if (code_of(size) == CONST_INT) {
    uint32_t value = uint32_t(int_value(size));
    uint32_t rounded = (value + align - 1) / align * align;
    return rounded == value ? size : int_rtx(int32_t(rounded));
  }
  // A size known only at run time gets the same rounding through emitted insns, with unsigned
  // operations.
  size = expand_binop(SI, add_ops, size, int_rtx(int32_t(align - 1)), nullptr, 1, METHOD_ANY);
  size = expand_divmod(0, TRUNC_DIV_EXPR, SI, size, int_rtx(int32_t(align)), nullptr, 1);
  return expand_mult(SI, size, int_rtx(int32_t(align)), nullptr, 1);
}

// Emits to = from at the end of the chain, or after the insn given.
static void emit_stack_move(rtx to, rtx from, rtx after) {
  if (!after) {
    emit_move_insn(to, from);
    return;
  }
  // The move may take several insns, so they are gathered in a separate sequence and inserted
  // together behind the given insn.
  push_insn_sequence();
  emit_move_insn(to, from);
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  emit_insns_after(insns, after);
}

void emit_stack_save(int level, rtx *save_area, rtx after) {
  // A missing area is created and stored through the pointer for the matching restore. The
  // nonlocal level uses a frame slot because a goto from a nested function has to find the value
  // in memory; other levels use a pseudo.
  if (!*save_area)
    *save_area = level == SAVE_NONLOCAL ? allocate_frame_slot(SI, 4, 0) : gen_reg_rtx(SI);
  else if (mode_of(*save_area) != SI)
    report_internal_abort("explow.c", 1001, "emit_stack_save");
  emit_stack_move(validate_mem_address(*save_area), stack_pointer_reg, after);
}

void restore_stack_level(int, rtx save_area, rtx after) {
  emit_stack_move(stack_pointer_reg, validate_mem_address(save_area), after);
}

// Allocates size bytes on the stack and returns the address of the block. Callers must use the
// returned rtx, because target is only a suggestion and is replaced on the ordinary path. A
// constant zero size emits nothing.
rtx allocate_dynamic_stack_space(rtx size, rtx target, int known_align) {
  if (size == const_int_0) return virtual_stack_dynamic_reg;
  function_context *f = current_function;
  f->has_alloca_call = 1;
  if (mode_of(size) != VOID && mode_of(size) != SI) size = convert_rtx_to_mode(SI, size, 1);
  f->wanted_stack_boundary = preferred_stack_boundary;

  int boundary = preferred_stack_boundary;
  if (boundary < 128) {
    // Room to align the block at 16 bytes afterwards.
    size = reduce_to_simple_operand(rtx_add_constant(size, 15), nullptr);
    size = align_stack_size(size);
  } else if (known_align % boundary != 0) {
    // A known_align that is a multiple of the boundary, such as 128 for 128, means the size is
    // already rounded.
    size = align_stack_size(size);
  }

  // Deferred pops must be carried out before the block exists; done later, they would release part
  // of it. The push total tested next also has to include them.
  flush_pending_stack_adjust();
  if (uint32_t(current_expr_state()->stack_push_total) % uint32_t(boundary / 8) != 0)
    report_internal_abort("explow.c", 1294, "allocate_dynamic_stack_space");
  // The probes are addressed relative to the stack pointer, so they must be emitted before it is
  // lowered.
  if (flag_stack_check) probe_stack_range(4392, size);

  // A supplied target is kept only if it is an SI pseudo; hard registers and memory are replaced.
  if (!target || code_of(target) != REG || reg_number(target) < first_pseudo_register || mode_of(target) != SI)
    target = gen_reg_rtx(SI);
  mark_reg_pointer(target, unsigned(known_align));

  int32_t allocate_stack = named_patterns.allocate_stack;
  if (target_flag_p(MASK_STACK_PROBE) && allocate_stack != CODE_FOR_nothing) {
    machine_mode size_mode = insn_operand_mode(allocate_stack, 1);
    if (size_mode == VOID) size_mode = word_mode;
    size = convert_rtx_to_mode(size_mode, size, 1);
    if (!insn_operand_ok(allocate_stack, 1, size)) size = copy_to_mode_reg(size_mode, size);
    emit_insn(generate_pattern(allocate_stack, target, size));
  } else {
    if (f->stack_limited && stack_limit_rtx) {
      // The room left is the stack pointer minus the limit, compared unsigned. With 16384 bytes
      // available, a request for 20000 does not take the jump and reaches the trap.
      rtx available = expand_binop(SI, sub_ops, stack_pointer_reg, stack_limit_rtx, nullptr, 1, METHOD_NO_LIBCALL);
      rtx space_available = new_code_label();
      emit_cmp_and_jump_insns(available, size, GEU, nullptr, SI, 1, space_available);
      int32_t trap = named_patterns.trap;
      if (trap != CODE_FOR_nothing) emit_insn(generate_pattern(trap));
      emit_barrier();
      emit_label(space_available);
    }
    extend_stack_pointer(size);
    // This virtual register stands for the start of the dynamic area, above any outgoing argument
    // space, so it can differ from the stack pointer itself.
    target = virtual_stack_dynamic_reg;
  }

  if (boundary < 128) {
    // Rounds the address up to 16 bytes, using the 15 bytes added to the size earlier: 1004
    // becomes 1019 / 16 * 16 = 1008.
    target = expand_binop(SI, add_ops, target, int_rtx(15), nullptr, 1, METHOD_ANY);
    target = expand_divmod(0, TRUNC_DIV_EXPR, SI, target, int_rtx(16), nullptr, 1);
    target = expand_mult(SI, target, int_rtx(16), nullptr, 1);
  }
  // The stack pointer has moved, so the level saved for nonlocal gotos is refreshed; restoring the
  // old one would release the new block.
  if (f->nested_goto_handler_slots) emit_stack_save(SAVE_NONLOCAL, &f->nested_goto_stack_level, nullptr);
  return target;
}

void set_stack_check_routine(rtx routine) {
  // The variable is registered as a collector root while it is still null, so replacing one
  // routine by another does not register it again.
  if (!stack_check_routine) gc_register_rtx_root(&stack_check_routine, 1);
  stack_check_routine = routine;
}

// =====================================================================
// Stack probes.

void emit_stack_probe_at(rtx address) {
  rtx memref = gen_rtx_MEM(word_mode, address);
  // Nothing reads the stored zero, so without the volatile flag the store could be deleted as
  // dead.
  set_volatile_flag(memref);
  emit_move_insn(memref, const_int_0);
}

static rtx below_stack_pointer(rtx amount) { return gen_rtx_fmt_ee(MINUS, SI, stack_pointer_reg, amount); }

static void emit_jump_to(rtx label) {
  emit_jump_insn(gen_jump(label));
  emit_barrier();
}

// Touches the stack below the current stack pointer, up to size + first bytes down, without moving
// the pointer. A registered check routine takes precedence and receives the lowest address;
// otherwise the probes are emitted inline.
void probe_stack_range(int32_t first, rtx size) {
  if (mode_of(size) != VOID && mode_of(size) != SI) size = convert_rtx_to_mode(SI, size, 1);
  if (stack_check_routine) {
    rtx address = make_valid_memory_address(QI, below_stack_pointer(rtx_add_constant(size, first)));
    emit_libcall_no_value(stack_check_routine, libcall_normal, VOID, 1, address, int(SI));
    return;
  }
  // The size is unsigned: 2 GiB or more takes the loop.
  if (code_of(size) == CONST_INT && uint32_t(int_value(size)) < uint32_t(straight_line_probes * probe_interval)) {
    for (int32_t offset = first + probe_interval; offset < int_value(size); offset += probe_interval)
      emit_stack_probe_at(below_stack_pointer(int_rtx(offset)));
    emit_stack_probe_at(below_stack_pointer(rtx_add_constant(size, first)));
    return;
  }

  // A loop over the pages, from the first one down to the last.
  rtx test = reduce_to_simple_operand(below_stack_pointer(int_rtx(first + probe_interval)), nullptr);
  // The range end is computed once before the loop. With first = 4392 and size = 50000, test
  // starts at sp - 8488 and last is sp - 54392.
  rtx last = reduce_to_simple_operand(below_stack_pointer(rtx_add_constant(size, first)), nullptr);
  rtx loop_label = new_code_label(), test_label = new_code_label(), end_label = new_code_label();
  if (code_of(test) != REG || reg_number(test) < first_pseudo_register) test = put_value_in_reg(SI, test);
  emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  // Entering at the test lets a range whose start is already at or below last skip the loop body.
  emit_jump_to(test_label);
  emit_label(loop_label);
  emit_stack_probe_at(test);
  emit_note(nullptr, NOTE_INSN_LOOP_CONT);
  rtx next = expand_binop(SI, sub_ops, test, int_rtx(probe_interval), test, 1, METHOD_ANY);
  // The loop depends on test itself being decremented; a result in another register would leave
  // the counter unchanged, so that aborts.
  if (next != test) report_internal_abort("explow.c", 1592, "probe_stack_range");
  emit_label(test_label);
  // Addresses compare as unsigned, and the stack grows downward, so the loop runs while test is
  // above last. In the example above it probes twelve times, ending at sp - 53544.
  emit_cmp_and_jump_insns(test, last, GTU, nullptr, SI, 1, loop_label);
  emit_jump_to(end_label);
  emit_note(nullptr, NOTE_INSN_LOOP_END);
  emit_label(end_label);
  // The end of the range seldom falls on a loop step, so it gets its own probe.
  emit_stack_probe_at(last);
}

// =====================================================================
// Return values.

rtx hard_function_value(tree type) {
  rtx value = ix86_function_value(type);
  // A block returned in a register needs a real mode, so the narrowest integer mode that holds it
  // is chosen: 6 bytes pass QI, HI and SI and settle on DI. The register rtx is changed in place,
  // and a size too large for every mode aborts.
  if (value && code_of(value) == REG && mode_of(value) == BLK) {
    int64_t bytes = type_size_in_bytes(type);
    machine_mode mode = QI;
    while (mode != VOID && int64_t(mode_size(mode)) < bytes) mode = mode_wider(mode);
    if (mode == VOID) report_internal_abort("explow.c", 1654, "hard_function_value");
    put_mode(value, mode);
  }
  return value;
}

rtx hard_libcall_value_reg(machine_mode mode) { return ix86_libcall_value(mode); }

int tree_code_for_rtx_code(int code) {
  switch (code) {
    case PLUS:
      return PLUS_EXPR;
    case MINUS:
      return MINUS_EXPR;
    case MULT:
      return MULT_EXPR;
    case DIV:
      // DIV maps to the real division code, not to a truncating integer one.
      return RDIV_EXPR;
    case SMIN:
      return MIN_EXPR;
    case SMAX:
      return MAX_EXPR;
    default:
      return 147;
  }
}
