// The preparations of the expanders of the counted loop, calls, returns,
// the prologue and epilogue, stack allocation and the SSE and prefetch
// support.
#include "target-i386/i386-expand-internal.h"
#include "target-i386/insn-gen.h"
#include "target-i386/insn-prep.h"

// The loop insn counts an SImode register of an innermost loop.
expand_outcome prepare_doloop_end(rtx *operands) {
  if (int_value(operands[3]) > 1 || mode_of(operands[0]) != SI) return EXPAND_FAIL;
  emit_jump_insn(gen_doloop_end_internal(operands[4], operands[0], operands[0]));
  return EXPAND_DONE;
}

// A callee address that no call insn takes is loaded into a register, in
// place inside the MEM.
static void fix_callee(rtx function) {
  if (!call_insn_operand(mem_address(function), SI)) mem_address(function) = copy_to_mode_reg(SI, mem_address(function));
}

expand_outcome prepare_call(rtx *operands) {
  fix_callee(operands[0]);
  emit_call_insn(gen_call_exp(operands[0], operands[1]));
  return EXPAND_DONE;
}

expand_outcome prepare_call_value(rtx *operands) {
  fix_callee(operands[1]);
  emit_call_insn(gen_call_value_exp(operands[0], operands[1], operands[2]));
  return EXPAND_DONE;
}

expand_outcome prepare_call_pop(rtx *operands) {
  if (operands[3] == const_int_0) {
    emit_insn(gen_call(operands[0], operands[1], const_int_m1));
    return EXPAND_DONE;
  }
  fix_callee(operands[0]);
  return EXPAND_BODY;
}

expand_outcome prepare_call_value_pop(rtx *operands) {
  if (operands[4] == const_int_0) {
    emit_insn(gen_call_value(operands[0], operands[1], operands[2], const_int_m1));
    return EXPAND_DONE;
  }
  fix_callee(operands[1]);
  return EXPAND_BODY;
}

// A call whose value registers are all saved into a result block.
expand_outcome prepare_untyped_call(rtx *operands) {
  if (target_flag_p(MASK_FLOAT_RETURNS))
    emit_call_insn(gen_call_value(gen_rtx_REG(XC, 8), operands[0], const_int_0, const_int_m1));
  else
    emit_call_insn(gen_call(operands[0], const_int_0, const_int_m1));
  rtx saves = operands[2];
  for (int i = 0; i < rtx_vec_len(saves, 0); i++) {
    rtx save = rtx_vec_elt(saves, 0, i);
    emit_move_insn(set_dest(save), set_src(save));
  }
  // Nothing may be scheduled across the saves.
  emit_insn(gen_blockage());
  return EXPAND_DONE;
}

expand_outcome prepare_return(rtx *) {
  int32_t popped = current_function->popped_arg_bytes;
  if (popped) {
    emit_jump_insn(gen_return_pop_internal(int_rtx(popped)));
    return EXPAND_DONE;
  }
  return EXPAND_BODY;
}

expand_outcome prepare_prologue(rtx *) {
  ix86_expand_prologue();
  return EXPAND_DONE;
}
expand_outcome prepare_epilogue(rtx *) {
  ix86_expand_epilogue(1);
  return EXPAND_DONE;
}
expand_outcome prepare_sibcall_epilogue(rtx *) {
  ix86_expand_epilogue(0);
  return EXPAND_DONE;
}

// The handler's address goes one word below the stack address to be
// restored, in the caller's frame.
expand_outcome prepare_eh_return(rtx *operands) {
  rtx slot = rtx_add_constant(gen_rtx_fmt_ee(PLUS, SI, arg_pointer_reg, operands[0]), -4);
  emit_move_insn(gen_rtx_MEM(SI, slot), operands[1]);
  emit_insn(gen_eh_return_si(operands[0]));
  emit_barrier();
  return EXPAND_DONE;
}

// Small constant sizes lower the stack pointer directly; others go
// through the probing run-time routine.  The size is unsigned: a constant
// of 2 GiB or more is no small one.
expand_outcome prepare_allocate_stack(rtx *operands) {
  if (code_of(operands[1]) == CONST_INT && uint32_t(int_value(operands[1])) <= 3999)
    emit_insn(gen_subsi3(stack_pointer_reg, stack_pointer_reg, operands[1]));
  else
    emit_insn(gen_allocate_stack_worker(copy_to_mode_reg(SI, operands[1])));
  emit_move_insn(operands[0], virtual_stack_dynamic_reg);
  return EXPAND_DONE;
}

expand_outcome prepare_allocate_stack_worker(rtx *operands) {
  emit_insn(gen_allocate_stack_worker_1(operands[0]));
  return EXPAND_DONE;
}

// Only position-independent code, never generated, has a register to
// restore after a long jump.
expand_outcome prepare_builtin_setjmp_receiver(rtx *) {
  return EXPAND_DONE;
}

// A store fence: a volatile store to all of memory.
expand_outcome prepare_sfence(rtx *) {
  rtx memory = gen_rtx_MEM(BLK, gen_rtx_fmt_0(SCRATCH, SI));
  set_volatile_flag(memory);
  emit_insn(ix86_set(memory, gen_rtx_fmt_Ei(UNSPEC, BLK, make_rtvec_va(1, memory), 44)));
  return EXPAND_DONE;
}

expand_outcome prepare_prefetch(rtx *operands) {
  if (uint32_t(int_value(operands[1])) > 1 || uint32_t(int_value(operands[2])) > 3)
    report_internal_abort("insn-emit.c", 3102, "gen_prefetch");
  // 3DNow! has the write prefetch and no locality; SSE the reverse.
  if (target_flag_p(MASK_3DNOW) && (!prefetch_sse || int_value(operands[1]) != 0))
    operands[2] = int_rtx(3);
  else
    operands[1] = const_int_0;
  return EXPAND_BODY;
}
