// Sibling calls and tail recursion.  The call expander leaves a call
// placeholder for each call that could end the function, holding the
// normal call and, when they were possible, a sibling call (a jump to the
// callee over the caller's own frame and incoming arguments) and a tail
// recursion (stores into the parameters and a jump to the start).  Once the
// whole function is known, the pass keeps, placeholder by placeholder, the
// tail recursion or the sibling call when the call ends its block and
// nothing but the return follows it, and the normal call otherwise; no
// placeholder outlives it.

#include "opt/sibcall.h"

#include "core/diagnostic.h"
#include "core/toplev.h"
#include "expand/except.h"
#include "expand/function.h"
#include "output/varasm.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/cfgcleanup.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "tree/tree.h"

namespace {

// The pseudo that the function's final block copies into the return
// register, or null.
rtx exit_return_pseudo;

rtx return_value_rtx() { return current_function->result_reg_rtx; }

bool same_reg_p(rtx x, rtx y) { return x && y && code_of(x) == REG && code_of(y) == REG && reg_number(x) == reg_number(y); }

// The single SET of an insn when it is an ordinary insn.
rtx plain_set(rtx insn) { return insn && code_of(insn) == INSN ? insn_single_set(insn) : nullptr; }

// The register the normal call of a placeholder delivers its value in
// (hard) and the pseudo the value ends in (soft); false when the value
// does not go through registers that way.
bool call_return_registers(rtx placeholder, rtx *hard, rtx *soft) {
  rtx call = nullptr;
  for (rtx insn = rtx_op(placeholder, 0); insn; insn = insn_next(insn))
    if (code_of(insn) == CALL_INSN) call = insn;
  if (!call) return false;
  rtx pattern = insn_pattern(call);
  if (code_of(pattern) == PARALLEL) pattern = rtx_vec_elt(pattern, 0, 0);
  if (code_of(pattern) != SET || code_of(set_src(pattern)) != CALL || code_of(set_dest(pattern)) != REG) return false;
  *hard = set_dest(pattern);

  rtx insn = next_nonnote_insn(call);
  if (rtx set = plain_set(insn);
      set && set_dest(set) == stack_pointer_reg && code_of(set_src(set)) == PLUS &&
      rtx_op(set_src(set), 0) == stack_pointer_reg && code_of(rtx_op(set_src(set), 1)) == CONST_INT)
    insn = next_nonnote_insn(insn);
  if (rtx set = plain_set(insn); set && pic_table_reg && same_reg_p(set_dest(set), pic_table_reg))
    insn = next_nonnote_insn(insn);
  rtx set = plain_set(insn);
  if (!set || set_src(set) != *hard) return false;
  *soft = set_dest(set);
  if (rtx next = next_nonnote_insn(insn); next && plain_set(next) && set_src(plain_set(next)) == *soft) {
    insn = next;
    *soft = set_dest(plain_set(next));
  }
  if (code_of(*soft) != REG || hard_regno_p(reg_number(*soft))) return false;
  for (rtx later = insn_next(insn); later; later = insn_next(later))
    if (insn_p(later) && insn_sets_reg_p(*soft, later)) return false;
  return true;
}

// The insn after the placeholder call that copies its value on its way to
// the function's return register, or the call itself.
rtx skip_return_value_copy(rtx insn) {
  rtx hard, soft;
  if (!call_return_registers(insn_pattern(insn), &hard, &soft)) return insn;
  rtx next = next_nonnote_insn(insn);
  rtx set = plain_set(next);
  if (!set || !same_reg_p(set_src(set), soft)) return insn;
  rtx result = return_value_rtx();
  if (exit_return_pseudo) return same_reg_p(set_dest(set), exit_return_pseudo) ? next : insn;
  if (same_reg_p(set_dest(set), result) && reg_number(result) == reg_number(hard)) return next;
  if (code_of(set_dest(set)) == REG) {
    rtx second = next_nonnote_insn(next);
    rtx copy = plain_set(second);
    if (copy && same_reg_p(set_src(copy), set_dest(set)) && same_reg_p(set_dest(copy), result) &&
        reg_number(result) == reg_number(hard))
      return second;
  }
  return insn;
}

bool pattern_of_p(rtx insn, rtx_code code, rtx operand) {
  return insn && code_of(insn) == INSN && code_of(insn_pattern(insn)) == code &&
         (rtx_op(insn_pattern(insn), 0) == operand ||
          (operand && same_reg_p(rtx_op(insn_pattern(insn), 0), operand)));
}

// Whether nothing but the copy of the call's value into the return
// register, a stack adjustment, clobbers and uses of the return value and
// a jump follow the call to the end of its block.
bool call_is_block_end(rtx call, rtx block_end) {
  rtx end = block_end;
  while (end != call && code_of(end) == NOTE) end = insn_prev(end);
  rtx insn = call;
  if (insn == end) return true;

  rtx after_copy = skip_return_value_copy(insn);
  if (exit_return_pseudo && after_copy == insn) return false;
  insn = after_copy;
  if (insn == end) return true;

  rtx next = next_nonnote_insn(insn);
  if (rtx set = plain_set(next); set && code_of(insn_pattern(next)) == SET && set_dest(set) == stack_pointer_reg &&
                                  code_of(set_src(set)) == PLUS && rtx_op(set_src(set), 0) == stack_pointer_reg &&
                                  code_of(rtx_op(set_src(set), 1)) == CONST_INT)
    insn = next;
  if (insn == end) return true;

  next = next_nonnote_insn(insn);
  if (pattern_of_p(next, CLOBBER, return_value_rtx()) || pattern_of_p(next, CLOBBER, const_int_0)) insn = next;
  if (insn == end) return true;

  next = next_nonnote_insn(insn);
  if (next && code_of(next) == INSN && code_of(insn_pattern(next)) == CLOBBER) {
    rtx clobbered = rtx_op(insn_pattern(next), 0);
    if (code_of(clobbered) == REG && !hard_regno_p(reg_number(clobbered))) {
      insn = next;
      rtx copy_insn = next_nonnote_insn(insn);
      rtx copy = plain_set(copy_insn);
      if (copy && same_reg_p(set_src(copy), clobbered) && same_reg_p(set_dest(copy), return_value_rtx()))
        insn = copy_insn;
    }
  }
  if (insn == end) return true;

  next = next_nonnote_insn(insn);
  if (pattern_of_p(next, USE, return_value_rtx()) || pattern_of_p(next, USE, const_int_0)) insn = next;
  next = next_nonnote_insn(insn);
  if (next && code_of(next) == JUMP_INSN && is_simple_jump(next)) insn = next;
  return insn == end;
}

// Whether x, not looking inside memory references, has an ADDRESSOF or
// the incoming argument pointer.
bool mentions_addressof_p(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  if (code == ADDRESSOF || x == current_function->arg_base_pointer) return true;
  if (code == MEM) return false;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (mentions_addressof_p(rtx_op(x, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (mentions_addressof_p(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

bool chain_uses_addressof_p(rtx first) {
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    rtx pattern = insn_pattern(insn);
    if (code_of(insn) == CALL_INSN && code_of(pattern) == CALL_PLACEHOLDER) {
      for (int i = 0; i < 3; i++)
        if (chain_uses_addressof_p(rtx_op(pattern, i))) return true;
      continue;
    }
    if (mentions_addressof_p(pattern) || mentions_addressof_p(insn_reg_notes(insn))) return true;
  }
  return false;
}

// Clears the unchanging mark of every incoming argument slot in x.
void release_incoming_slots(rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == MEM) {
    rtx address = mem_address(x);
    rtx base = current_function->arg_base_pointer;
    if (address == base ||
        (code_of(address) == PLUS && rtx_op(address, 0) == base && code_of(rtx_op(address, 1)) == CONST_INT))
      set_unchanging_flag(x, false);
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      release_incoming_slots(rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) release_incoming_slots(rtx_vec_elt(x, i, j));
    }
  }
}

// The block that, with nothing but the return value's copy and uses in
// it, falls through from the last block to the end; the exit block when
// there is none.
cfg_block *find_alternate_exit() {
  cfg_block *alternate = exit_block;
  for (cfg_edge *e = exit_block->pred; e && alternate == exit_block; e = e->pred_next) {
    if (e->src->succ != e || e->succ_next) continue;
    rtx insn = basic_block_at(basic_block_count - 1)->head;
    for (; insn; insn = insn_next(insn)) {
      if (code_of(insn) == CODE_LABEL || code_of(insn) == NOTE) continue;
      if (code_of(insn) == INSN && code_of(insn_pattern(insn)) == USE) continue;
      if (rtx set = plain_set(insn); set && code_of(insn_pattern(insn)) == SET && !exit_return_pseudo &&
                                     return_value_rtx() && set_dest(set) == return_value_rtx() &&
                                     code_of(set_src(set)) == REG) {
        exit_return_pseudo = set_src(set);
        continue;
      }
      break;
    }
    if (!insn)
      alternate = e->src;
    else
      exit_return_pseudo = nullptr;
  }
  return alternate;
}

}  // namespace

void optimize_sibling_calls(rtx insns) {
  function_context *f = current_function;
  collect_exception_handler_labels();
  rebuild_label_uses(insns);
  build_cfg(insns);
  cleanup_flow_graph(CLEANUP_PRE_SIBCALL | CLEANUP_PRE_LOOP);
  if (basic_block_count == 0) return;

  exit_return_pseudo = nullptr;
  cfg_block *alternate_exit = find_alternate_exit();
  bool uses_addressof = chain_uses_addressof_p(insns);

  bool replaced = false;
  bool sibling_allowed = false;
  for (rtx insn = insns, next; insn; insn = next) {
    next = insn_next(insn);
    if (code_of(insn) != CALL_INSN || code_of(insn_pattern(insn)) != CALL_PLACEHOLDER) continue;
    rtx placeholder = insn_pattern(insn);
    bool sibling = rtx_op(placeholder, 1) != nullptr;
    bool tail = rtx_op(placeholder, 2) != nullptr;
    // alloca and variable arguments may leave the address of something
    // in the frame or among the incoming arguments.
    if (f->has_alloca_call || f->old_style_varargs || f->variadic_prototype) sibling = false;
    cfg_block *block = block_for_insn(insn);
    cfg_edge *exit_edge = block ? block->succ : nullptr;
    if (uses_addressof || f->frame_bottom_offset != 0 || f->has_setjmp_call || !exit_edge || exit_edge->succ_next ||
        (exit_edge->dest != exit_block && exit_edge->dest != alternate_exit) || !call_is_block_end(insn, block->end))
      sibling = tail = false;
    if (sibling) sibling_allowed = true;
    replace_call_placeholder(insn, tail ? use_tail_recursion : sibling ? use_sibling_call : use_normal_call);
    replaced = true;
  }

  if (sibling_allowed) {
    // The incoming arguments may now be overwritten by a sibling call's.
    for (rtx insn = insns; insn; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      for (rtx note = insn_reg_notes(insn); note;) {
        rtx next = rtx_op(note, 1);
        if (note_kind(note) == REG_EQUIV) remove_note(insn, note);
        note = next;
      }
      release_incoming_slots(insn_pattern(insn));
    }
    for (tree parm = decl_arguments(current_function_tree); parm; parm = parm->chain) {
      if (!decl_rtl(parm)) make_decl_rtl(parm, nullptr);
      if (code_of(decl_rtl(parm)) == REG) set_unchanging_flag(decl_rtl(parm), false);
    }
  }

  if (replaced) rebuild_block_tree_from_notes();
  release_basic_blocks(false);
  free_insn_block_map();
}

void replace_call_placeholder(rtx insn, int choice) {
  rtx placeholder = insn_pattern(insn);
  int slot;
  switch (choice) {
    case use_normal_call: slot = 0; break;
    case use_sibling_call: slot = 1; break;
    case use_tail_recursion: slot = 2; break;
    default: report_internal_abort("sibcall.c", 601, "replace_call_placeholder");
  }
  emit_insns_before(rtx_op(placeholder, slot), insn);
  if (rtx label = rtx_op(placeholder, 3)) set_in_struct_flag(label, false);
  remove_insn(insn);
}
