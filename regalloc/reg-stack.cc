// Conversion of the 387 registers into a stack.
//
// Allocation gives every floating value one of the registers 8-15 as if
// they were independent.  Here each block is walked in order with a model
// of the stack (fp_stack_state): loads push, stores and dying operands
// pop, arithmetic works on st(0) and one other position, and exchanges
// bring operands to the top.  Every register rtx of 8-15 is then replaced
// by the stack position that holds it.  The order at the start of a block
// is chosen by the first edge compensated into it; the other edges get
// exchanges and pops that turn their source's order into the chosen one.

#include "regalloc/reg-stack.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "core/vgc.h"
#include "expand/function.h"
#include "output/varasm.h"
#include "regalloc/reload.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "rtl/cfganal.h"
#include "rtl/cfgbuild.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tree/real.h"
#include "tree/tree.h"

rtx fp_mode_reg[reg_stack_size][59];
rtx reg_stack_flags_rtx;
rtx stack_nan;
virtual_array *stack_regs_mentioned_cache;
cfg_block *reg_stack_current_block;

namespace {

constexpr int flags_regnum = 17;
constexpr int unspec_sin = 1;
constexpr int unspec_cos = 2;
constexpr int unspec_fnstsw = 9;
constexpr int unspec_sahf = 10;

[[noreturn]] void stack_abort(int line, const char *function) {
  report_internal_abort("reg-stack.c", line, function);
}

reg_stack_block_info *block_info(cfg_block *block) { return static_cast<reg_stack_block_info *>(block->aux); }

bool float_or_complex_float_mode_p(machine_mode mode) {
  return mode_class_of(mode) == MODE_FLOAT || mode_class_of(mode) == MODE_COMPLEX_FLOAT;
}

// The REG of stack register regno in mode.
rtx fp_reg(int regno, machine_mode mode) {
  if (!stack_regno_p(regno) || !float_or_complex_float_mode_p(mode)) stack_abort(410, "fp_mode_reg");
  return fp_mode_reg[regno - first_stack_regnum][mode];
}

// Set once an asm statement of the function has been rejected.  Its
// effect on the stack is only modelled (settle_rejected_asm), so the
// insns after it may still find the stack other than they expect; errors
// have been reported, and the model then simply takes what they ask for.
bool rejected_asm;

rtx regno_note(rtx insn, reg_note_kind kind, rtx reg) {
  return code_of(reg) == REG ? lookup_regno_note(insn, kind, reg_number(reg)) : nullptr;
}

rtx add_dead_note(rtx insn, rtx reg) {
  insn_reg_notes(insn) = cached_expr_list_node(REG_DEAD, reg, insn_reg_notes(insn));
  return insn;
}

hard_reg_set stack_regs_of(bitmap set) {
  hard_reg_set regs = 0;
  for (int r = first_stack_regnum; r <= last_stack_regnum; r++)
    if (set && bitmap_test_bit(set, r)) hard_reg_set_add(regs, r);
  return regs;
}

// Pushes regno onto the model of the stack.  A full stack is a
// consistency failure, unless an asm was rejected (the bottom entry is
// forgotten).
void push_stack_reg(fp_stack_state *state, int regno, int line, const char *function) {
  // After a rejected asm a register may be asked for again while the model
  // holds it: it moves to the top, so that no register has two entries.
  if (rejected_asm && hard_reg_set_test(state->reg_set, regno)) pop_stack(state, regno);
  if (state->top >= reg_stack_size - 1) {
    if (!rejected_asm) stack_abort(line, function);
    hard_reg_set_remove(state->reg_set, state->reg[0]);
    std::memmove(state->reg, state->reg + 1, size_t(state->top));
    state->top--;
  }
  state->reg[++state->top] = static_cast<unsigned char>(regno);
  hard_reg_set_add(state->reg_set, regno);
}

// A register about to be set must not be on the stack yet.
void check_not_on_stack(fp_stack_state *state, rtx reg, int line, const char *function);

// The state listing the registers of `set` from the highest at the bottom
// to the lowest at the top.
void stack_from_set(fp_stack_state *state) {
  state->top = -1;
  for (int r = last_stack_regnum; r >= first_stack_regnum; r--)
    if (hard_reg_set_test(state->reg_set, r)) state->reg[++state->top] = static_cast<unsigned char>(r);
}

void build_mode_regs() {
  static bool rooted;
  if (!rooted) {
    gc_register_rtx_root(&fp_mode_reg[0][0], reg_stack_size * NUM_MACHINE_MODES);
    gc_register_rtx_root(&reg_stack_flags_rtx, 1);
    gc_register_rtx_root(&stack_nan, 1);
    rooted = true;
  }
  for (int i = 0; i < reg_stack_size; i++)
    for (int m = 0; m < NUM_MACHINE_MODES; m++)
      fp_mode_reg[i][m] = float_or_complex_float_mode_p(machine_mode(m))
                              ? gen_rtx_REG(machine_mode(m), first_stack_regnum + i)
                              : nullptr;
  reg_stack_flags_rtx = gen_rtx_REG(CC, flags_regnum);
  if (pic_level)
    stack_nan = mode_constants[0][SF];
  else
    stack_nan = place_constant_in_pool(SF, const_double_from_real(real_from_target_sf_bits(0x7fc00000u), SF));
}

// The register range in which the current function returns its value,
// when that is a stack register; else false.
bool stack_return_register(int *low, int *high) {
  tree decl = current_function_tree;
  if (!decl || decl->code != FUNCTION_DECL) return false;
  tree result = decl_result(decl);
  if (!result || returned_in_memory_p(result) || !decl_rtl(result)) return false;
  rtx value = ix86_function_value(result->type);
  if (!value || !stack_reg_p(value)) return false;
  *low = reg_number(value);
  *high = *low + hard_regno_nregs(*low, mode_of(value)) - 1;
  return true;
}

// The next insn of the current block that mentions the flags register;
// none past a call or the block's end.
rtx next_flags_user(rtx insn) {
  cfg_block *block = reg_stack_current_block;
  while (block && insn != block->end) {
    insn = insn_next(insn);
    if (!insn) break;
    if (insn_p(insn) && rtx_mentioned_in_p(reg_stack_flags_rtx, insn_pattern(insn))) return insn;
    if (code_of(insn) == CALL_INSN) return nullptr;
  }
  return nullptr;
}

// Swaps every comparison code in x; whether there was one.
bool swap_condition_in(rtx x) {
  rtx_code code = code_of(x);
  if (rtx_class(code) == '<') {
    put_code(x, swap_condition(code));
    return true;
  }
  bool found = false;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i)) {
      found |= swap_condition_in(rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) found |= swap_condition_in(rtx_vec_elt(x, i, j));
    }
  }
  return found;
}

bool flags_dead_or_set(rtx insn) { return dead_or_set_p(insn, reg_stack_flags_rtx); }

// Reverses the conditions that read the result of the comparison `insn`
// makes, so that its operands may be exchanged.  Fails, changing nothing,
// when some reader cannot be found or rewritten.
bool swap_insn_condition(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == SET && code_of(set_dest(pattern)) == REG && reg_number(set_dest(pattern)) == flags_regnum) {
    insn = next_flags_user(insn);
    if (!insn) return false;
    pattern = insn_pattern(insn);
  }

  // The status word copied into a register: find the insn that moves it
  // into the flags.
  if (code_of(pattern) == SET && code_of(set_src(pattern)) == UNSPEC && rtx_int(set_src(pattern), 1) == unspec_fnstsw) {
    rtx dest = set_dest(pattern);
    cfg_block *block = reg_stack_current_block;
    rtx user = nullptr;
    while (block && insn != block->end) {
      insn = insn_next(insn);
      if (!insn) break;
      if (insn_p(insn) && rtx_mentioned_in_p(dest, insn_pattern(insn))) {
        user = insn;
        break;
      }
      if (code_of(insn) == CALL_INSN) return false;
    }
    if (!user) return false;
    pattern = insn_pattern(user);
    if (code_of(pattern) != SET || code_of(set_src(pattern)) != UNSPEC || rtx_int(set_src(pattern), 1) != unspec_sahf ||
        !dead_or_set_p(user, dest))
      return false;
    insn = next_flags_user(user);
    if (!insn) return false;
    pattern = insn_pattern(insn);
  }

  if (!swap_condition_in(pattern)) return false;
  insn_icode(insn) = -1;
  if (recognize_insn_cached(insn) < 0) {
    swap_condition_in(pattern);
    insn_icode(insn) = -1;
    recognize_insn_cached(insn);
    return false;
  }
  // A later reader of the same flags must follow.
  if (!flags_dead_or_set(insn)) {
    rtx next = next_flags_user(insn);
    if (!next || !swap_insn_condition(next)) {
      swap_condition_in(pattern);
      insn_icode(insn) = -1;
      recognize_insn_cached(insn);
      return false;
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------
// Finding stack registers.

bool stack_regs_mentioned_in(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  if (code == REG) return stack_regno_p(reg_number(x));
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (stack_regs_mentioned_in(rtx_op(x, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (stack_regs_mentioned_in(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

int stack_regs_mentioned(rtx insn) {
  if (!insn || !insn_p(insn)) return 0;
  if (!stack_regs_mentioned_cache) return stack_regs_mentioned_in(insn_pattern(insn));
  int uid = insn_uid(insn);
  if (uid >= stack_regs_mentioned_cache->capacity)
    stack_regs_mentioned_cache = virtual_array_grow(stack_regs_mentioned_cache, uid + uid / 20 + 1);
  unsigned char &known = virtual_array_at<unsigned char>(stack_regs_mentioned_cache, uid);
  if (!known) known = stack_regs_mentioned_in(insn_pattern(insn)) ? 1 : 2;
  return known == 1;
}

rtx *strip_to_stack_reg(rtx *slot) {
  for (;;) {
    rtx x = *slot;
    switch (code_of(x)) {
      case SUBREG: {
        rtx inner = subreg_inner(x);
        if (stack_reg_p(inner)) {
          int regno = reg_number(inner) +
                      subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(x), mode_of(x));
          *slot = fp_reg(regno, mode_of(inner));
          break;
        }
        slot = &subreg_inner(x);
        break;
      }
      case FLOAT:
      case FIX:
      case FLOAT_EXTEND:
        slot = &rtx_op(x, 0);
        break;
      default:
        return slot;
    }
  }
}

int get_hard_regnum(fp_stack_state *state, rtx reg) {
  if (!stack_reg_p(reg)) stack_abort(640, "get_hard_regnum");
  int i;
  for (i = state->top; i >= 0; i--)
    if (state->reg[i] == reg_number(reg)) break;
  return i >= 0 ? first_stack_regnum + state->top - i : -1;
}

namespace {

// The position of a register that must be on the stack (-1 when it is
// not, unless an asm was rejected: it is taken to be on top).
int stack_position(fp_stack_state *state, rtx reg) {
  int hard = get_hard_regnum(state, reg);
  if (hard >= 0 || !rejected_asm) return hard;
  push_stack_reg(state, reg_number(reg), 0, nullptr);
  return first_stack_regnum;
}

void check_not_on_stack(fp_stack_state *state, rtx reg, int line, const char *function) {
  if (get_hard_regnum(state, reg) < first_stack_regnum) return;
  if (!rejected_asm) stack_abort(line, function);
  pop_stack(state, reg_number(reg));
}

}  // namespace

void replace_reg(rtx *slot, int position) {
  if (!stack_regno_p(position)) stack_abort(650, "replace_reg");
  rtx x = *slot;
  if (!stack_reg_p(x)) stack_abort(651, "replace_reg");
  if (!float_or_complex_float_mode_p(mode_of(x))) stack_abort(652, "replace_reg");
  *slot = fp_mode_reg[position - first_stack_regnum][mode_of(x)];
}

void remove_regno_note(rtx insn, reg_note_kind kind, int regno) {
  for (rtx *link = &insn_reg_notes(insn); *link; link = &note_next(*link)) {
    rtx note = *link;
    if (note_kind(note) == kind && code_of(note_datum(note)) == REG && reg_number(note_datum(note)) == regno) {
      *link = note_next(note);
      return;
    }
  }
  stack_abort(670, "remove_regno_note");
}

void print_stack(FILE *stream, const fp_stack_state *state) {
  if (!stream) return;
  if (state->top == -2) {
    std::fputs("uninitialized\n", stream);
  } else if (state->top == -1) {
    std::fputs("empty\n", stream);
  } else {
    std::fputs("[ ", stream);
    for (int i = 0; i <= state->top; i++) std::fprintf(stream, "%d ", state->reg[i]);
    std::fputs("]\n", stream);
  }
}

// ---------------------------------------------------------------------
// Pops, exchanges and whole-stack changes.

void pop_stack(fp_stack_state *state, int regno) {
  int top = state->top;
  hard_reg_set_remove(state->reg_set, regno);
  state->top--;
  if (state->reg[top] == regno) return;
  for (int i = state->top; i >= 0; i--)
    if (state->reg[i] == regno) {
      for (int j = i; j < top; j++) state->reg[j] = state->reg[j + 1];
      break;
    }
}

rtx emit_pop_insn(rtx insn, fp_stack_state *state, rtx reg, stack_emit_where where) {
  if (complex_mode_p(mode_of(reg))) {
    rtx low = fp_reg(reg_number(reg), DF);
    rtx high = fp_reg(reg_number(reg) + 1, DF);
    rtx pop = nullptr;
    if (get_hard_regnum(state, low) >= 0) pop = emit_pop_insn(insn, state, low, where);
    if (get_hard_regnum(state, high) >= 0) pop = emit_pop_insn(insn, state, high, where);
    if (!pop && rejected_asm) return insn;
    if (!pop) stack_abort(780, "emit_pop_insn");
    return pop;
  }
  int hard = get_hard_regnum(state, reg);
  if (hard < first_stack_regnum && rejected_asm) return insn;
  if (hard < first_stack_regnum) stack_abort(790, "emit_pop_insn");
  rtx pattern = gen_rtx_fmt_ee(SET, VOID, fp_reg(hard, DF), fp_reg(first_stack_regnum, DF));
  rtx pop = where == EMIT_AFTER ? emit_insn_after(pattern, insn) : emit_insn_before(pattern, insn);
  add_dead_note(pop, fp_reg(first_stack_regnum, DF));
  state->reg[state->top - (hard - first_stack_regnum)] = state->reg[state->top];
  state->top--;
  hard_reg_set_remove(state->reg_set, reg_number(reg));
  return pop;
}

void emit_swap_insn(rtx insn, fp_stack_state *state, rtx reg) {
  int hard = stack_position(state, reg);
  if (hard < first_stack_regnum) stack_abort(820, "emit_swap_insn");
  if (hard == first_stack_regnum) return;

  int other = state->top - (hard - first_stack_regnum);
  unsigned char held = state->reg[other];
  state->reg[other] = state->reg[state->top];
  state->reg[state->top] = held;

  // The last insn before this one that uses the stack, within the block.
  cfg_block *block = reg_stack_current_block;
  rtx previous = nullptr;
  if (block && insn != block->head) {
    rtx limit = insn_prev(block->head);
    for (rtx p = insn_prev(insn); p && p != limit; p = insn_prev(p)) {
      if (code_of(p) == CODE_LABEL || code_of(p) == CALL_INSN || basic_block_note_p(p) ||
          (code_of(p) == INSN && stack_regs_mentioned(p))) {
        previous = p;
        break;
      }
    }
  }

  // No exchange is needed when that insn has just pushed a copy of
  // st(hard - 1), which now sits at st(hard), or has just copied st(0)
  // into st(hard): both positions hold the same value.
  if (previous && insn_p(previous)) {
    if (rtx set = insn_single_set(previous)) {
      rtx src = *strip_to_stack_reg(&set_src(set));
      rtx dest = *strip_to_stack_reg(&set_dest(set));
      bool top_dies = lookup_regno_note(previous, REG_DEAD, first_stack_regnum) != nullptr;
      if (code_of(dest) == REG && code_of(src) == REG && !top_dies &&
          ((reg_number(dest) == first_stack_regnum && reg_number(src) == hard - 1) ||
           (reg_number(dest) == hard && reg_number(src) == first_stack_regnum)))
        return;
    }
  }

  rtx swap = gen_swapxf(fp_reg(hard, XF), fp_reg(first_stack_regnum, XF));
  if (previous)
    emit_insn_after(swap, previous);
  else if (block)
    emit_insn_before(swap, block->head);
  else
    emit_insn_before(swap, insn);
}

void change_stack(rtx insn, fp_stack_state *old_state, fp_stack_state *new_state, stack_emit_where where) {
  cfg_block *block = reg_stack_current_block;
  bool update_end = false;
  // Everything is emitted before one insn: for "after", the next one (a
  // note made for the purpose at the end of the chain).
  if (where == EMIT_AFTER) {
    if (block && block->end == insn) update_end = true;
    rtx next = insn_next(insn);
    insn = next ? next : emit_note_after(NOTE_INSN_DELETED, insn);
  }

  for (int i = old_state->top; i >= 0; i--)
    if (!hard_reg_set_test(new_state->reg_set, old_state->reg[i]))
      emit_pop_insn(insn, old_state, fp_reg(old_state->reg[i], DF), EMIT_BEFORE);

  if (new_state->top == -2) {
    new_state->top = old_state->top;
    std::memcpy(new_state->reg, old_state->reg, sizeof new_state->reg);
  } else {
    if (rejected_asm)
      for (int r = first_stack_regnum; r <= last_stack_regnum; r++)
        if (hard_reg_set_test(new_state->reg_set, r) && !hard_reg_set_test(old_state->reg_set, r))
          push_stack_reg(old_state, r, 1005, "change_stack");
    if (old_state->reg_set != new_state->reg_set) stack_abort(1010, "change_stack");
    if (old_state->top != new_state->top) stack_abort(1011, "change_stack");
    // Exchange the top into the position it belongs in until the right
    // register is on top; then bring up one that is still misplaced.
    // Each register once in place stays there, so this ends.
    if (new_state->top != -1) {
      int i;
      do {
        while (old_state->reg[old_state->top] != new_state->reg[new_state->top]) {
          for (i = new_state->top; i >= 0; i--)
            if (new_state->reg[i] == old_state->reg[old_state->top]) break;
          if (i < 0) stack_abort(1030, "change_stack");
          emit_swap_insn(insn, old_state, fp_reg(old_state->reg[i], DF));
        }
        for (i = new_state->top; i >= 0; i--)
          if (new_state->reg[i] != old_state->reg[i]) {
            emit_swap_insn(insn, old_state, fp_reg(old_state->reg[i], DF));
            break;
          }
      } while (i >= 0);
    }
    for (int i = old_state->top; i >= 0; i--)
      if (old_state->reg[i] != new_state->reg[i]) stack_abort(1050, "change_stack");
  }

  if (update_end) block->end = insn_prev(insn);
}

void straighten_stack(rtx insn, fp_stack_state *state) {
  if (state->top <= 0) return;
  fp_stack_state ascending;
  ascending.reg_set = state->reg_set;
  ascending.top = state->top;
  for (int i = state->top; i >= 0; i--)
    ascending.reg[i] = static_cast<unsigned char>(first_stack_regnum + state->top - i);
  change_stack(insn, state, &ascending, EMIT_AFTER);
}

// ---------------------------------------------------------------------
// Substitution in one insn.

void move_for_stack_reg(rtx insn, fp_stack_state *state, rtx pattern) {
  rtx *src_slot = strip_to_stack_reg(&set_src(pattern));
  rtx *dest_slot = strip_to_stack_reg(&set_dest(pattern));
  rtx src = *src_slot, dest = *dest_slot;

  if (stack_reg_p(src) && stack_reg_p(dest)) {
    if (regno_note(insn, REG_DEAD, src)) {
      // The source dies: the destination merely takes its place.
      if (reg_number(src) == reg_number(dest)) stack_abort(1240, "move_for_stack_reg");
      check_not_on_stack(state, dest, 1250, "move_for_stack_reg");
      if (stack_position(state, src) < 0) stack_abort(1251, "move_for_stack_reg");
      int i = state->top;
      while (state->reg[i] != reg_number(src)) i--;
      if (regno_note(insn, REG_UNUSED, dest)) {
        emit_pop_insn(insn, state, src, EMIT_AFTER);
        delete_insn(insn);
        return;
      }
      state->reg[i] = static_cast<unsigned char>(reg_number(dest));
      hard_reg_set_add(state->reg_set, reg_number(dest));
      hard_reg_set_remove(state->reg_set, reg_number(src));
      delete_insn(insn);
      return;
    }
    if (reg_number(src) == reg_number(dest)) {
      if (regno_note(insn, REG_UNUSED, dest)) emit_pop_insn(insn, state, dest, EMIT_AFTER);
      delete_insn(insn);
      return;
    }
    check_not_on_stack(state, dest, 1280, "move_for_stack_reg");
    replace_reg(src_slot, stack_position(state, src));
    push_stack_reg(state, reg_number(dest), 1281, "move_for_stack_reg");
    replace_reg(dest_slot, first_stack_regnum);
    return;
  }

  if (stack_reg_p(src)) {
    // A store: only st(0) can be stored.
    emit_swap_insn(insn, state, src);
    if (rtx note = regno_note(insn, REG_DEAD, src)) {
      replace_reg(&note_datum(note), first_stack_regnum);
      state->top--;
      hard_reg_set_remove(state->reg_set, reg_number(src));
    } else if ((mode_of(src) == XF || mode_of(src) == TF) && state->top < reg_stack_size - 1) {
      // The 387 stores an 80-bit value only by popping it: store a copy.
      rtx top = fp_reg(first_stack_regnum, mode_of(src));
      rtx push = mode_of(src) == TF ? gen_movtf(top, top) : gen_movxf(top, top);
      if (!push) stack_abort(1310, "move_for_stack_reg");
      emit_insn_before(push, insn);
      add_dead_note(insn, top);
    }
    replace_reg(src_slot, first_stack_regnum);
    return;
  }

  if (stack_reg_p(dest)) {
    // A load pushes.
    check_not_on_stack(state, dest, 1330, "move_for_stack_reg");
    push_stack_reg(state, reg_number(dest), 1331, "move_for_stack_reg");
    replace_reg(dest_slot, first_stack_regnum);
    return;
  }
  stack_abort(1340, "move_for_stack_reg");
}

void compare_for_stack_reg(rtx insn, fp_stack_state *state, rtx compare) {
  rtx *src1 = strip_to_stack_reg(&rtx_op(compare, 0));
  rtx *src2 = strip_to_stack_reg(&rtx_op(compare, 1));

  // The first operand must be st(0): exchange the operands rather than
  // the registers when the readers of the result allow it.
  if ((!stack_reg_p(*src1) || (stack_reg_p(*src2) && get_hard_regnum(state, *src2) == first_stack_regnum)) &&
      swap_insn_condition(insn)) {
    rtx first = rtx_op(compare, 0);
    rtx_op(compare, 0) = rtx_op(compare, 1);
    rtx_op(compare, 1) = first;
    src1 = strip_to_stack_reg(&rtx_op(compare, 0));
    src2 = strip_to_stack_reg(&rtx_op(compare, 1));
    insn_icode(insn) = -1;
  }

  rtx src1_note = regno_note(insn, REG_DEAD, *src1);
  rtx src2_note = stack_reg_p(*src2) ? regno_note(insn, REG_DEAD, *src2) : nullptr;

  emit_swap_insn(insn, state, *src1);
  replace_reg(src1, first_stack_regnum);
  if (stack_reg_p(*src2)) replace_reg(src2, stack_position(state, *src2));

  if (src1_note) {
    pop_stack(state, reg_number(note_datum(src1_note)));
    replace_reg(&note_datum(src1_note), first_stack_regnum);
  }

  // One register dying twice is one death.
  if (src2_note && !(stack_reg_p(*src1) && stack_reg_p(*src2) && reg_number(*src1) == reg_number(*src2))) {
    // The compare pops both only when the second was st(1), which is the
    // top now that the first has gone.
    if (src1_note && get_hard_regnum(state, note_datum(src2_note)) == first_stack_regnum) {
      pop_stack(state, reg_number(note_datum(src2_note)));
      replace_reg(&note_datum(src2_note), first_stack_regnum + 1);
    } else {
      rtx dying = note_datum(src2_note);
      remove_regno_note(insn, REG_DEAD, reg_number(dying));
      emit_pop_insn(insn, state, dying, EMIT_AFTER);
    }
  }
}

namespace {

// The operations that read and write st(0) only.
void subst_top_only(rtx insn, fp_stack_state *state, rtx *dest, rtx *src1) {
  emit_swap_insn(insn, state, *src1);
  rtx note = regno_note(insn, REG_DEAD, *src1);
  if (stack_reg_p(*dest)) replace_reg(dest, first_stack_regnum);
  if (note) {
    replace_reg(&note_datum(note), first_stack_regnum);
    state->top--;
    hard_reg_set_remove(state->reg_set, reg_number(*src1));
  }
  replace_reg(src1, first_stack_regnum);
}

// The destination of an arithmetic insn whose operand `note` names dies
// there.
void take_dying_operand_place(fp_stack_state *state, rtx *dest, rtx note) {
  rtx dying = note_datum(note);
  if (reg_number(dying) == state->reg[state->top]) {
    // The operand on top dies: the result goes to the other position.
    hard_reg_set_add(state->reg_set, reg_number(*dest));
    replace_reg(dest, get_hard_regnum(state, *dest));
  } else {
    // As if the insn wrote st(0) and a store with pop moved it into the
    // dying operand's position.
    int position = get_hard_regnum(state, dying);
    hard_reg_set_add(state->reg_set, reg_number(*dest));
    replace_reg(dest, position);
    state->reg[state->top - (position - first_stack_regnum)] = state->reg[state->top];
  }
  hard_reg_set_remove(state->reg_set, reg_number(dying));
  replace_reg(&note_datum(note), first_stack_regnum);
  state->top--;
}

void subst_arithmetic(rtx insn, fp_stack_state *state, rtx *dest, rtx source) {
  rtx *src1 = strip_to_stack_reg(&rtx_op(source, 0));
  rtx *src2 = strip_to_stack_reg(&rtx_op(source, 1));
  rtx src1_note = stack_reg_p(*src1) ? regno_note(insn, REG_DEAD, *src1) : nullptr;
  rtx src2_note = stack_reg_p(*src2) ? regno_note(insn, REG_DEAD, *src2) : nullptr;

  // With an operand in memory the destination must be the top; with two
  // registers one of them must be.
  if (!stack_reg_p(*src1) || !stack_reg_p(*src2)) {
    emit_swap_insn(insn, state, *dest);
  } else {
    int hard1 = stack_position(state, *src1), hard2 = stack_position(state, *src2);
    if (hard1 < 0 || hard2 < 0) stack_abort(1460, "subst_stack_regs_pat");
    if (hard1 != first_stack_regnum && hard2 != first_stack_regnum) emit_swap_insn(insn, state, *dest);
  }
  if (stack_reg_p(*src1)) replace_reg(src1, stack_position(state, *src1));
  if (stack_reg_p(*src2)) replace_reg(src2, stack_position(state, *src2));

  if (src1_note) {
    take_dying_operand_place(state, dest, src1_note);
  } else if (src2_note) {
    take_dying_operand_place(state, dest, src2_note);
  } else {
    hard_reg_set_add(state->reg_set, reg_number(*dest));
    replace_reg(dest, get_hard_regnum(state, *dest));
  }

  // The commutative forms keep the destination as their first operand.
  rtx_code code = code_of(source);
  if ((code == PLUS || code == MULT) && code_of(*src1) == REG && code_of(*src2) == REG &&
      reg_number(*src1) != reg_number(*dest)) {
    int first = reg_number(*src1);
    replace_reg(src1, reg_number(*src2));
    replace_reg(src2, first);
  }
}

void subst_conditional_move(rtx insn, fp_stack_state *state, rtx *dest, rtx source) {
  rtx *src1 = strip_to_stack_reg(&rtx_op(source, 1));
  rtx *src2 = strip_to_stack_reg(&rtx_op(source, 2));
  rtx src1_note = regno_note(insn, REG_DEAD, *src1);
  rtx src2_note = regno_note(insn, REG_DEAD, *src2);

  if (stack_reg_p(*src1)) stack_position(state, *src1);
  if (stack_reg_p(*src2)) stack_position(state, *src2);
  // The destination must be the top.  When an operand on top dies, the
  // operands trade places instead and the condition is reversed.
  if (get_hard_regnum(state, *dest) >= first_stack_regnum && reg_number(*dest) != state->reg[state->top]) {
    unsigned char top_reg = state->reg[state->top];
    if ((code_of(*src1) == REG && reg_number(*src1) == top_reg && src1_note) ||
        (code_of(*src2) == REG && reg_number(*src2) == top_reg && src2_note)) {
      int index1 = get_hard_regnum(state, *src1) - first_stack_regnum;
      int index2 = get_hard_regnum(state, *src2) - first_stack_regnum;
      state->reg[state->top - index1] = static_cast<unsigned char>(reg_number(*src2));
      state->reg[state->top - index2] = static_cast<unsigned char>(reg_number(*src1));
      rtx condition = rtx_op(source, 0);
      put_code(condition, comparison_code_reversed(condition, insn));
    } else {
      emit_swap_insn(insn, state, *dest);
    }
  }

  if (stack_reg_p(*src1)) replace_reg(src1, get_hard_regnum(state, *src1));
  if (stack_reg_p(*src2)) replace_reg(src2, get_hard_regnum(state, *src2));
  for (rtx note : {src1_note, src2_note}) {
    if (!note) continue;
    rtx dying = note_datum(note);
    // The top is the destination and cannot die.
    if (reg_number(dying) == state->reg[state->top]) stack_abort(1520, "subst_stack_regs_pat");
    remove_regno_note(insn, REG_DEAD, reg_number(dying));
    emit_pop_insn(insn, state, dying, EMIT_AFTER);
  }

  if (get_hard_regnum(state, *dest) < first_stack_regnum) push_stack_reg(state, reg_number(*dest), 1530, "subst_stack_regs_pat");
  replace_reg(dest, first_stack_regnum);
}

}  // namespace

void subst_stack_regs_pat(rtx insn, fp_stack_state *state, rtx pattern) {
  switch (code_of(pattern)) {
    case USE: {
      rtx *used = strip_to_stack_reg(&rtx_op(pattern, 0));
      if (stack_reg_p(*used) && regno_note(insn, REG_DEAD, *used)) {
        emit_pop_insn(insn, state, *used, EMIT_AFTER);
        return;
      }
      if (stack_reg_p(*used) && get_hard_regnum(state, *used) == -1 && !rejected_asm)
        stack_abort(1600, "subst_stack_regs_pat");
      return;
    }

    case CLOBBER: {
      rtx *dest = strip_to_stack_reg(&rtx_op(pattern, 0));
      if (!stack_reg_p(*dest)) return;
      rtx note = regno_note(insn, REG_DEAD, *dest);
      if (pattern != insn_pattern(insn)) {
        // A clobber inside a larger insn asks for an empty stack slot:
        // a live value there goes now.  A value this insn has popped
        // already (a store that pops the register it also clobbers) keeps
        // its death note for the output.
        if (note && get_hard_regnum(state, *dest) < 0) note = nullptr;
        if (note) {
          emit_pop_insn(insn, state, *dest, EMIT_BEFORE);
        } else {
          note = regno_note(insn, REG_UNUSED, *dest);
          if (!note) stack_abort(1620, "subst_stack_regs_pat");
        }
        remove_note(insn, note);
        replace_reg(dest, last_stack_regnum);
        return;
      }
      // A clobber alone marks a value some path never set (a return
      // without a value): give it one.
      // Both halves of a complex value may need one: the second load is
      // an insn of its own.
      if (!note) {
        rtx reg = *dest;
        rtx loading = nullptr;
        for (int half = 0; half < (complex_mode_p(mode_of(reg)) ? 2 : 1); half++) {
          int regno = reg_number(reg) + half;
          if (get_hard_regnum(state, fp_reg(regno, DF)) != -1) continue;
          rtx load = gen_rtx_fmt_ee(SET, VOID, fp_reg(regno, SF), stack_nan);
          if (loading) {
            loading = emit_insn_after(load, loading);
          } else {
            insn_pattern(insn) = load;
            loading = insn;
          }
          move_for_stack_reg(loading, state, load);
        }
      }
      return;
    }

    case SET:
      break;

    default:
      return;
  }

  rtx *dest = strip_to_stack_reg(&set_dest(pattern));
  rtx *src = strip_to_stack_reg(&set_src(pattern));
  rtx source = set_src(pattern);

  if (stack_reg_p(*src) ||
      (stack_reg_p(*dest) && (code_of(*src) == REG || code_of(*src) == MEM || code_of(*src) == CONST_DOUBLE))) {
    move_for_stack_reg(insn, state, pattern);
    return;
  }

  switch (code_of(source)) {
    case COMPARE:
      compare_for_stack_reg(insn, state, source);
      return;

    case CALL: {
      if (!stack_reg_p(*dest)) stack_abort(1700, "subst_stack_regs_pat");
      int regno = reg_number(*dest);
      for (int count = hard_regno_nregs(regno, mode_of(*dest)); --count >= 0;)
        push_stack_reg(state, regno + count, 1701, "subst_stack_regs_pat");
      replace_reg(dest, first_stack_regnum);
      return;
    }

    case REG:
      // A test of one register.
      if (*dest != cc0_expr) stack_abort(1710, "subst_stack_regs_pat");
      subst_top_only(insn, state, dest, src);
      return;

    case FLOAT_TRUNCATE:
    case SQRT:
    case ABS:
    case NEG:
      subst_top_only(insn, state, dest, strip_to_stack_reg(&rtx_op(source, 0)));
      return;

    case MINUS:
    case DIV:
    case MULT:
    case PLUS:
      subst_arithmetic(insn, state, dest, source);
      return;

    case UNSPEC:
      switch (rtx_int(source, 1)) {
        case unspec_sin:
        case unspec_cos:
          subst_top_only(insn, state, dest, strip_to_stack_reg(&rtx_vec_elt(source, 0, 0)));
          return;
        case unspec_sahf:
          // The status word moved into the flags, around its copy.
          source = rtx_vec_elt(source, 0, 0);
          if (code_of(source) != UNSPEC || rtx_int(source, 1) != unspec_fnstsw)
            stack_abort(1740, "subst_stack_regs_pat");
          [[fallthrough]];
        case unspec_fnstsw:
          source = rtx_vec_elt(source, 0, 0);
          if (code_of(source) != COMPARE) stack_abort(1745, "subst_stack_regs_pat");
          compare_for_stack_reg(insn, state, source);
          return;
        default:
          stack_abort(1750, "subst_stack_regs_pat");
      }

    case IF_THEN_ELSE:
      subst_conditional_move(insn, state, dest, source);
      return;

    default:
      stack_abort(1790, "subst_stack_regs_pat");
  }
}

// ---------------------------------------------------------------------
// Asm statements.

int get_asm_operand_n_inputs(rtx pattern) {
  if (code_of(pattern) == SET && code_of(set_src(pattern)) == ASM_OPERANDS)
    return rtvec_len(asm_inputs(set_src(pattern)));
  if (code_of(pattern) == ASM_OPERANDS) return rtvec_len(asm_inputs(pattern));
  if (code_of(pattern) == PARALLEL) {
    rtx first = rtx_vec_elt(pattern, 0, 0);
    if (code_of(first) == SET && code_of(set_src(first)) == ASM_OPERANDS) return rtvec_len(asm_inputs(set_src(first)));
    if (code_of(first) == ASM_OPERANDS) return rtvec_len(asm_inputs(first));
  }
  stack_abort(2100, "get_asm_operand_n_inputs");
}

namespace {

// The stack registers an asm clobbers, with the slots that name them.
struct asm_clobbers {
  std::vector<rtx> regs;
  std::vector<rtx *> slots;
};

asm_clobbers stack_clobbers_of(rtx body) {
  asm_clobbers clobbers;
  if (code_of(body) != PARALLEL) return clobbers;
  for (int i = 0; i < rtx_vec_len(body, 0); i++) {
    rtx element = rtx_vec_elt(body, 0, i);
    if (code_of(element) != CLOBBER) continue;
    rtx *slot = &rtx_op(element, 0);
    if (code_of(*slot) == SUBREG && code_of(subreg_inner(*slot)) == REG) slot = &subreg_inner(*slot);
    if (stack_reg_p(*slot)) {
      clobbers.regs.push_back(*slot);
      clobbers.slots.push_back(slot);
    }
  }
  return clobbers;
}

// Extracts the operands of an asm and finds the alternative its
// constraints allow (-1 when none); SUBREGs of REGs become their REGs.
int extract_asm_alternative(rtx insn) {
  extract_insn(insn);
  check_operand_constraints(1);
  int alternative = chosen_alternative;
  build_operand_alternative_table();
  for (int i = 0; i < recog_operands.n_operands; i++) {
    rtx op = recog_operands.operand[i];
    if (code_of(op) == SUBREG && code_of(subreg_inner(op)) == REG) {
      recog_operands.operand_loc[i] = &subreg_inner(op);
      recog_operands.operand[i] = subreg_inner(op);
    }
  }
  return alternative;
}

// Whether an input of the asm is popped by it: it is clobbered or tied to
// an output.
bool implicitly_popped(int operand, int alternative, const asm_clobbers &clobbers) {
  for (rtx reg : clobbers.regs)
    if (operands_match_p(reg, recog_operands.operand[operand])) return true;
  return operand_alternatives[operand][alternative].matches >= 0;
}

// Whether the registers marked lie together from st(0) down.
bool grouped_at_top(const bool *marked) {
  int r = first_stack_regnum;
  while (r <= last_stack_regnum && marked[r]) r++;
  while (r <= last_stack_regnum && !marked[r]) r++;
  return r > last_stack_regnum;
}

void neutralise_asm(rtx insn) {
  insn_pattern(insn) = gen_rtx_fmt_e(USE, VOID, const_int_0);
  rejected_asm = true;
}

// The stack register a note names (through a SUBREG), or null.
rtx note_stack_reg(rtx note) {
  rtx reg = note_datum(note);
  if (code_of(reg) == SUBREG && code_of(subreg_inner(reg)) == REG) reg = subreg_inner(reg);
  return stack_reg_p(reg) ? reg : nullptr;
}

// An asm that was rejected (its pattern is now a USE of zero) still
// takes the stack to where the insns after it expect it: its dying inputs
// leave the model and its outputs that are read join it, st(0) last, as
// if it had run.  Nothing is emitted for it, and its notes of stack
// registers go.  The operands are those that validation extracted from
// `body`, the asm's pattern.
void settle_rejected_asm(rtx insn, rtx body, fp_stack_state *state) {
  int n_outputs = recog_operands.n_operands - get_asm_operand_n_inputs(body);
  bool unused[first_pseudo_register] = {};
  rtx *link = &insn_reg_notes(insn);
  while (rtx note = *link) {
    rtx reg = note_stack_reg(note);
    if (reg && (note_kind(note) == REG_DEAD || note_kind(note) == REG_UNUSED)) {
      if (note_kind(note) == REG_UNUSED) unused[reg_number(reg)] = true;
      if (note_kind(note) == REG_DEAD && hard_reg_set_test(state->reg_set, reg_number(reg)))
        pop_stack(state, reg_number(reg));
      *link = note_next(note);
    } else {
      link = &note_next(note);
    }
  }
  for (int r = last_stack_regnum; r >= first_stack_regnum; r--)
    for (int j = 0; j < n_outputs; j++) {
      rtx op = recog_operands.operand[j];
      if (stack_reg_p(op) && reg_number(op) == r && !unused[r] && !hard_reg_set_test(state->reg_set, r)) {
        push_stack_reg(state, r, 2395, "subst_asm_stack_regs");
        break;
      }
    }
}

}  // namespace

bool validate_asm_stack_operands(rtx insn) {
  rtx body = insn_pattern(insn);
  int alternative = extract_asm_alternative(insn);
  int n_inputs = get_asm_operand_n_inputs(body);
  int n_outputs = recog_operands.n_operands - n_inputs;
  if (alternative < 0) {
    neutralise_asm(insn);
    return false;
  }
  asm_clobbers clobbers = stack_clobbers_of(body);
  bool malformed = false;

  // Each output names its one register, and no output is clobbered.
  bool output_reg[first_pseudo_register] = {};
  for (int i = 0; i < n_outputs; i++) {
    rtx op = recog_operands.operand[i];
    if (!stack_reg_p(op)) continue;
    if (class_size[operand_alternatives[i][alternative].reg_class] != 1) {
      error_at_asm_insn(insn, "output constraint %d must specify a single register", i);
      malformed = true;
      continue;
    }
    bool clobbered = false;
    for (rtx reg : clobbers.regs)
      if (reg_number(reg) == reg_number(op)) {
        error_at_asm_insn(insn, "output constraint %d cannot be specified together with \"%s\" clobber", i,
                          hard_register_name_table[reg_number(reg)]);
        malformed = true;
        clobbered = true;
        break;
      }
    if (!clobbered) output_reg[reg_number(op)] = true;
  }
  if (!grouped_at_top(output_reg)) {
    error_at_asm_insn(insn, "output regs must be grouped at top of stack");
    malformed = true;
  }

  bool popped[first_pseudo_register] = {};
  for (int i = n_outputs; i < n_outputs + n_inputs; i++)
    if (stack_reg_p(recog_operands.operand[i]) && implicitly_popped(i, alternative, clobbers))
      popped[reg_number(recog_operands.operand[i])] = true;
  if (!grouped_at_top(popped)) {
    error_at_asm_insn(insn, "implicitly popped regs must be grouped at top of stack");
    malformed = true;
  }

  // An input in a stack register that the asm does not pop may not share
  // its register with an output: the output would be pushed on top of it.
  // (Other registers may be shared as reload chose.)
  for (int i = n_outputs; i < n_outputs + n_inputs; i++) {
    if (operand_alternatives[i][alternative].matches != -1 || !stack_reg_p(recog_operands.operand[i])) continue;
    for (int j = 0; j < n_outputs; j++)
      if (operands_match_p(recog_operands.operand[j], recog_operands.operand[i])) {
        error_at_asm_insn(insn, "output operand %d must use `&' constraint", j);
        malformed = true;
      }
  }

  if (malformed) {
    neutralise_asm(insn);
    return false;
  }
  return true;
}

void subst_asm_stack_regs(rtx insn, fp_stack_state *state) {
  rtx body = insn_pattern(insn);
  if (!validate_asm_stack_operands(insn)) {
    settle_rejected_asm(insn, body, state);
    return;
  }
  int alternative = extract_asm_alternative(insn);
  int n_inputs = get_asm_operand_n_inputs(body);
  int n_outputs = recog_operands.n_operands - n_inputs;
  if (alternative < 0) stack_abort(2300, "subst_asm_stack_regs");

  // The death and unused notes of stack registers, with their slots.
  struct note_ref {
    rtx reg;
    rtx *slot;
    reg_note_kind kind;
  };
  std::vector<note_ref> notes;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    rtx *slot = &note_datum(note);
    if (code_of(*slot) == SUBREG && code_of(subreg_inner(*slot)) == REG) slot = &subreg_inner(*slot);
    if (stack_reg_p(*slot) && (note_kind(note) == REG_DEAD || note_kind(note) == REG_UNUSED))
      notes.push_back({*slot, slot, note_kind(note)});
  }
  asm_clobbers clobbers = stack_clobbers_of(body);

  // Inputs with a constraint of one register ("t", "u") must be in the
  // position their register names.
  for (int i = n_outputs; i < n_outputs + n_inputs; i++)
    if (stack_reg_p(recog_operands.operand[i])) stack_position(state, recog_operands.operand[i]);
  fp_stack_state wanted = *state;
  for (int i = n_outputs; i < n_outputs + n_inputs; i++) {
    rtx op = recog_operands.operand[i];
    int reg_class = operand_alternatives[i][alternative].reg_class;
    if (!stack_reg_p(op) || !reg_class_subset_p(reg_class, FLOAT_REGS) || reg_class == FLOAT_REGS) continue;
    int hard = get_hard_regnum(&wanted, op);
    if (hard < 0) stack_abort(2330, "subst_asm_stack_regs");
    if (hard != reg_number(op)) {
      int now = wanted.top - (hard - first_stack_regnum);
      int there = wanted.top - (reg_number(op) - first_stack_regnum);
      if (there < 0) stack_abort(2331, "subst_asm_stack_regs");
      unsigned char held = wanted.reg[now];
      wanted.reg[now] = wanted.reg[there];
      wanted.reg[there] = held;
    }
  }
  change_stack(insn, state, &wanted, EMIT_BEFORE);

  for (int i = n_outputs; i < n_outputs + n_inputs; i++) {
    if (!stack_reg_p(recog_operands.operand[i])) continue;
    int hard = get_hard_regnum(state, recog_operands.operand[i]);
    if (hard < 0) stack_abort(2350, "subst_asm_stack_regs");
    replace_reg(recog_operands.operand_loc[i], hard);
  }
  for (const note_ref &n : notes) {
    if (n.kind != REG_DEAD) continue;
    int hard = get_hard_regnum(state, n.reg);
    if (hard < 0) stack_abort(2360, "subst_asm_stack_regs");
    replace_reg(n.slot, hard);
  }
  // A clobber may name a register that holds nothing; clobbers have no
  // float mode, so the position's DF register goes there directly.
  for (size_t i = 0; i < clobbers.regs.size(); i++) {
    int hard = get_hard_regnum(state, clobbers.regs[i]);
    if (hard >= 0) *clobbers.slots[i] = fp_reg(hard, DF);
  }

  // The inputs the asm pops are the top registers.
  for (int i = n_outputs; i < n_outputs + n_inputs; i++)
    if (stack_reg_p(recog_operands.operand[i]) && implicitly_popped(i, alternative, clobbers)) {
      if (state->top < 0 && rejected_asm) continue;
      if (state->top < 0) stack_abort(2380, "subst_asm_stack_regs");
      hard_reg_set_remove(state->reg_set, state->reg[state->top]);
      state->top--;
    }

  // The outputs it pushes, st(0) last.
  for (int r = last_stack_regnum; r >= first_stack_regnum; r--)
    for (int j = 0; j < n_outputs; j++)
      if (stack_reg_p(recog_operands.operand[j]) && reg_number(recog_operands.operand[j]) == r) {
        push_stack_reg(state, r, 2390, "subst_asm_stack_regs");
        break;
      }

  // Pop the outputs nobody reads and the dying inputs still on the stack.
  // The notes' registers are substituted already: compare the saved ones.
  for (int i = 0; i < n_outputs; i++) {
    rtx op = recog_operands.operand[i];
    if (!stack_reg_p(op)) continue;
    for (const note_ref &n : notes)
      if (n.kind == REG_UNUSED && reg_number(n.reg) == reg_number(op)) {
        insn = emit_pop_insn(insn, state, op, EMIT_AFTER);
        break;
      }
  }
  for (int i = n_outputs; i < n_outputs + n_inputs; i++) {
    rtx op = recog_operands.operand[i];
    if (!stack_reg_p(op)) continue;
    for (const note_ref &n : notes)
      if (n.kind == REG_DEAD && reg_number(n.reg) == reg_number(op) && hard_reg_set_test(state->reg_set, reg_number(op))) {
        insn = emit_pop_insn(insn, state, op, EMIT_AFTER);
        break;
      }
  }
}

void subst_stack_regs(rtx insn, fp_stack_state *state) {
  if (code_of(insn) == CALL_INSN && state->top >= 0) {
    // Values passed in stack registers go in ascending order; none
    // survives the call.
    straighten_stack(insn_prev(insn), state);
    while (state->top >= 0) {
      hard_reg_set_remove(state->reg_set, first_stack_regnum + state->top);
      state->top--;
    }
  }

  if (stack_regs_mentioned(insn)) {
    rtx pattern = insn_pattern(insn);
    if (count_asm_operands(pattern) >= 0) {
      subst_asm_stack_regs(insn, state);
      return;
    }
    if (code_of(pattern) == PARALLEL) {
      for (int i = 0; i < rtx_vec_len(pattern, 0); i++)
        if (stack_regs_mentioned_in(rtx_vec_elt(pattern, 0, i)))
          subst_stack_regs_pat(insn, state, rtx_vec_elt(pattern, 0, i));
    } else {
      subst_stack_regs_pat(insn, state, pattern);
    }
  }

  // A deleted no-op move has had its unused value popped already.
  if (code_of(insn) == NOTE || insn_deleted_p(insn)) return;

  // A stack register set and never read is popped after the insn; the
  // pop reads it, so the note goes.
  rtx *link = &insn_reg_notes(insn);
  while (rtx note = *link) {
    if (note_kind(note) == REG_UNUSED && stack_reg_p(note_datum(note))) {
      *link = note_next(note);
      insn = emit_pop_insn(insn, state, note_datum(note), EMIT_AFTER);
    } else {
      link = &note_next(note);
    }
  }
}

// ---------------------------------------------------------------------
// Blocks and edges.

namespace {

// Makes the stack at the end of e's source what e's destination starts
// with, choosing that order when the destination has none yet.  Returns
// whether insns were queued on the edge.
bool compensate_edge(cfg_edge *e, FILE *dump) {
  cfg_block *block = e->src, *target = e->dest;
  reg_stack_block_info *info = block_info(block);
  fp_stack_state *target_stack = &block_info(target)->stack_in;
  fp_stack_state state = info->stack_out;
  reg_stack_current_block = block;
  if (dump) std::fprintf(dump, "Edge %d->%d: ", int(block->index), int(target->index));

  if (target_stack->top == -2) {
    // No order chosen yet: take this one when no pops are needed.
    int i = state.top;
    while (i >= 0 && hard_reg_set_test(target_stack->reg_set, state.reg[i])) i--;
    if (i < 0) {
      if (dump) std::fputs("new block; copying stack position\n", dump);
      fp_stack_state copy = state;
      change_stack(block->end, &copy, target_stack, EMIT_AFTER);
      return false;
    }
    if (dump) std::fputs("new block; pops needed\n", dump);
  } else {
    if (target_stack->top == state.top) {
      int i;
      for (i = target_stack->top; i >= 0; i--)
        if (target_stack->reg[i] != state.reg[i]) break;
      if (i < 0) {
        if (dump) std::fputs("no changes needed\n", dump);
        return false;
      }
    }
    if (dump) {
      std::fputs("correcting stack to ", dump);
      print_stack(dump, target_stack);
    }
  }

  if ((e->flags & (EDGE_EH | EDGE_ABNORMAL_CALL)) == EDGE_EH) {
    // The unwinder pops what a throwing insn leaves on the stack.
    target_stack->top = -1;
  } else if (e->flags & EDGE_ABNORMAL_CALL) {
    // The abnormal return of a call loads no value: at most the call's
    // own result in st(0) is live at its end, and nothing at the target.
    if (target_stack->reg_set != 0 && !rejected_asm) stack_abort(2540, "compensate_edge");
    if (state.reg_set != hard_reg_bit(first_stack_regnum) && !rejected_asm) stack_abort(2541, "compensate_edge");
    target_stack->top = -1;
  } else if (single_successor_p(block) && !(e->flags & EDGE_ABNORMAL)) {
    // The one way out: the code goes at the block's end, where exchanges
    // can still merge with the insns before them.
    fp_stack_state copy = state;
    change_stack(block->end, &copy, target_stack, code_of(block->end) == JUMP_INSN ? EMIT_BEFORE : EMIT_AFTER);
    return false;
  } else {
    if (e->flags & EDGE_ABNORMAL) stack_abort(2560, "compensate_edge");
    reg_stack_current_block = nullptr;
    push_insn_sequence();
    // change_stack emits before an insn; the note also keeps the
    // sequence a sequence, whose insns keep their notes.
    rtx anchor = emit_note(nullptr, NOTE_INSN_DELETED);
    fp_stack_state copy = state;
    change_stack(anchor, &copy, target_stack, EMIT_BEFORE);
    rtx sequence = pending_insns_as_sequence();
    pop_insn_sequence();
    insert_insn_on_edge(sequence, e);
    return true;
  }
  return false;
}

// The edge whose source's stack a block starts with: the most frequent
// non-back edge, then the higher count, then a critical edge, then the
// lower source index.
cfg_edge *best_predecessor(cfg_block *block) {
  cfg_edge *best = nullptr;
  for (cfg_edge *e = block->pred; e; e = e->pred_next) {
    if (e->flags & EDGE_DFS_BACK) continue;
    if (!best) {
      best = e;
      continue;
    }
    int32_t f = edge_frequency(e), bf = edge_frequency(best);
    if (f != bf) {
      if (f > bf) best = e;
    } else if (e->count != best->count) {
      if (e->count > best->count) best = e;
    } else if (critical_edge_p(e) != critical_edge_p(best)) {
      if (critical_edge_p(e)) best = e;
    } else if (e->src->index < best->src->index) {
      best = e;
    }
  }
  return best;
}

bool convert_regs_1(FILE *dump, cfg_block *block) {
  reg_stack_block_info *info = block_info(block);
  bool inserted = false;

  cfg_edge *chosen = best_predecessor(block);
  if (info->stack_in.top == -2) {
    if (!chosen) stack_abort(2700, "convert_regs_1");
    inserted |= compensate_edge(chosen, dump);
  } else {
    chosen = nullptr;
  }

  reg_stack_current_block = block;
  if (dump) {
    std::fprintf(dump, "\nBasic block %d\nInput stack: ", int(block->index));
    print_stack(dump, &info->stack_in);
  }

  // Insns emitted while one is converted are not converted again.
  fp_stack_state state = info->stack_in;
  rtx next = block->head;
  rtx insn;
  do {
    insn = next;
    next = insn == block->end ? nullptr : insn_next(insn);
    if (!next && insn != block->end) stack_abort(2720, "convert_regs_1");
    if (stack_regs_mentioned(insn) || code_of(insn) == CALL_INSN) {
      if (dump) {
        std::fprintf(dump, "  insn %d input stack: ", insn_uid(insn));
        print_stack(dump, &state);
      }
      subst_stack_regs(insn, &state);
    }
  } while (next);

  if (dump) {
    std::fputs("Expected live registers [", dump);
    for (int r = first_stack_regnum; r <= last_stack_regnum; r++)
      if (hard_reg_set_test(info->out_reg_set, r)) std::fprintf(dump, " %d", r);
    std::fputs(" ]\nOutput stack: ", dump);
    print_stack(dump, &state);
  }

  // A value live at the end that this path never set (a function that
  // returns a value on some paths only) gets one.
  insn = block->end;
  if (code_of(insn) == JUMP_INSN) insn = insn_prev(insn);
  for (int r = first_stack_regnum; r <= last_stack_regnum; r++) {
    if (!hard_reg_set_test(info->out_reg_set, r) || hard_reg_set_test(state.reg_set, r)) continue;
    if (dump) std::fprintf(dump, "Emitting insn initializing reg %d\n", r);
    insn = emit_insn_after(gen_rtx_fmt_ee(SET, VOID, fp_reg(r, SF), stack_nan), insn);
    subst_stack_regs(insn, &state);
  }

  if (state.reg_set != info->out_reg_set && !rejected_asm) stack_abort(2780, "convert_regs_1");
  info->stack_out = state;

  // Back edges and exits lead to blocks that have their order already;
  // so do the edges from blocks that an arbitrary order was given to
  // before their predecessors were done.
  for (cfg_edge *e = block->succ; e; e = e->succ_next) {
    bool back_or_exit = (e->flags & EDGE_DFS_BACK) || e->dest == exit_block;
    if (back_or_exit) {
      if (!block_info(e->dest)->done && e->dest != block) stack_abort(2790, "convert_regs_1");
      inserted |= compensate_edge(e, dump);
    } else if (block_info(e->dest)->done) {
      inserted |= compensate_edge(e, dump);
    }
  }
  for (cfg_edge *e = block->pred; e; e = e->pred_next) {
    if (e == chosen || (e->flags & EDGE_DFS_BACK) || e->src == entry_block) continue;
    // An edge from a block not done yet is compensated when that block
    // is done (only blocks no path reaches are done that late).
    if (!block_info(e->src)->done) continue;
    inserted |= compensate_edge(e, dump);
  }
  return inserted;
}

bool convert_regs_2(FILE *dump, cfg_block *block) {
  std::vector<cfg_block *> work;
  work.reserve(size_t(basic_block_count));
  work.push_back(block);
  bool inserted = false;
  do {
    block = work.back();
    work.pop_back();
    inserted |= convert_regs_1(dump, block);
    block_info(block)->done = 1;
    for (cfg_edge *e = block->succ; e; e = e->succ_next) {
      if (e->flags & EDGE_DFS_BACK) continue;
      reg_stack_block_info *dest = block_info(e->dest);
      if (--dest->predecessors == 0 && !dest->done) work.push_back(e->dest);
    }
  } while (!work.empty());
  return inserted;
}

bool convert_regs_entry() {
  for (int i = basic_block_count - 1; i >= 0; i--) {
    cfg_block *block = basic_block_at(i);
    reg_stack_block_info *info = block_info(block);
    info->stack_in.top = -2;
    info->out_reg_set = stack_regs_of(block->live_at_end);
    info->stack_in.reg_set = stack_regs_of(block->live_at_start);
  }

  // Registers live at the entry (uninitialised values) are loaded with a
  // NaN so that the stack holds what the code expects.  These loads are
  // converted code already.
  bool inserted = false;
  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next) {
    fp_stack_state *in = &block_info(e->dest)->stack_in;
    int top = -1;
    for (int r = last_stack_regnum; r >= first_stack_regnum; r--) {
      if (!hard_reg_set_test(in->reg_set, r)) continue;
      in->reg[++top] = static_cast<unsigned char>(r);
      insert_insn_on_edge(gen_rtx_fmt_ee(SET, VOID, fp_reg(first_stack_regnum, SF), stack_nan), e);
      inserted = true;
    }
    in->top = top;
  }
  return inserted;
}

void convert_regs_exit() {
  fp_stack_state *out = &block_info(exit_block)->stack_in;
  int low, high;
  if (!stack_return_register(&low, &high)) {
    out->top = -1;
    return;
  }
  out->top = high - low;
  for (int r = low; r <= high; r++) {
    out->reg[high - r] = static_cast<unsigned char>(r);
    hard_reg_set_add(out->reg_set, r);
  }
}

void convert_regs(FILE *dump) {
  bool inserted = convert_regs_entry();
  convert_regs_exit();
  block_info(exit_block)->done = 1;

  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next)
    if (!block_info(e->dest)->done) inserted |= convert_regs_2(dump, e->dest);

  // Blocks that no path from the entry reaches start with any order.
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *block = basic_block_at(i);
    reg_stack_block_info *info = block_info(block);
    if (info->done) continue;
    stack_from_set(&info->stack_in);
    inserted |= convert_regs_2(dump, block);
  }
  reg_stack_current_block = nullptr;

  fixup_abnormal_edges();
  if (inserted) commit_pending_edge_insertions();
  if (dump) std::fputc('\n', dump);
}

}  // namespace

void convert_to_reg_stack(rtx first, FILE *dump) {
  std::free(stack_regs_mentioned_cache);
  stack_regs_mentioned_cache = nullptr;
  if (!opt_level) split_all_insns(false);

  bool any = false;
  for (int r = first_stack_regnum; r <= last_stack_regnum; r++) any |= hard_reg_ever_live[r] != 0;
  if (!any) return;

  // Without optimisation the death notes are not kept up to date: find
  // them again.
  if (!opt_level) {
    build_cfg(first);
    count_or_drop_death_notes(nullptr, true);
    analyse_register_life(first, nullptr, PROP_DEATH_NOTES);
  }

  flag_dfs_back_edges();
  alloc_aux_for_blocks(int(sizeof(reg_stack_block_info)));
  for (int i = basic_block_count - 1; i >= 0; i--) {
    cfg_block *block = basic_block_at(i);
    for (cfg_edge *e = block->pred; e; e = e->pred_next)
      if (!(e->flags & EDGE_DFS_BACK) && e->src != entry_block) block_info(block)->predecessors++;
  }

  build_mode_regs();
  rejected_asm = false;
  stack_regs_mentioned_cache = virtual_array_create(insn_uid_limit() + 1, 1, "stack_regs_mentioned cache");
  convert_regs(dump);
  free_aux_for_blocks();
}
