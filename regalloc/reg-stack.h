// Conversion of the 387 registers into a stack.
//
// Register allocation treats the eight 387 registers (hard registers
// 8-15) as independent registers; the 387 addresses them as a stack.
// After allocation this pass rewrites every insn so that each of those
// registers names a stack position (8 = st(0), 9 = st(1) ...), keeping
// block by block which allocated ("virtual") register sits where,
// exchanging operands to the top, popping values that die and matching
// the stack orders across every control-flow edge.  It also checks the
// stack rules of asm statements.
#ifndef QUELM_REGALLOC_REG_STACK_H
#define QUELM_REGALLOC_REG_STACK_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"
#include "regalloc/regclass.h"
#include "rtl/rtl.h"

struct virtual_array;

constexpr int first_stack_regnum = 8;
constexpr int last_stack_regnum = 15;
constexpr int reg_stack_size = 8;

constexpr bool stack_regno_p(int regno) { return regno >= first_stack_regnum && regno <= last_stack_regnum; }
inline bool stack_reg_p(rtx x) { return code_of(x) == REG && stack_regno_p(reg_number(x)); }

// The 387 register stack: which virtual register sits at each position.
struct fp_stack_state {
  int top;                  // -2 not yet chosen, -1 empty, else the entry of st(0)
  hard_reg_set reg_set;     // the virtual registers on the stack
  unsigned char reg[reg_stack_size];  // entry i: the register at st(top - i)
};

// What the pass keeps per basic block (the block's aux record).
struct reg_stack_block_info {
  fp_stack_state stack_in;   // the order the block starts with
  fp_stack_state stack_out;  // the order it ends with, once done
  hard_reg_set out_reg_set;  // registers 8-15 live at its end
  int done;
  int predecessors;          // non-back-edge predecessors not yet processed
};

// Where insns are placed relative to the insn named.
enum stack_emit_where { EMIT_AFTER, EMIT_BEFORE };

// Per run of the pass: the REG of each stack register in each float and
// complex float mode, the flags register, and the value loaded into a
// register that some path leaves unset.
extern rtx fp_mode_reg[reg_stack_size][59];
extern rtx reg_stack_flags_rtx;
extern rtx stack_nan;
// Per insn uid: 0 not yet known, 1 mentions a stack register, 2 does not.
extern virtual_array *stack_regs_mentioned_cache;
// The block whose insns are being converted, or null.
extern cfg_block *reg_stack_current_block;

// The pass.
void convert_to_reg_stack(rtx first, FILE *dump);

bool stack_regs_mentioned_in(rtx x);
int stack_regs_mentioned(rtx insn);
rtx *strip_to_stack_reg(rtx *slot);
int get_hard_regnum(fp_stack_state *state, rtx reg);
void replace_reg(rtx *slot, int position);
void remove_regno_note(rtx insn, reg_note_kind kind, int regno);

rtx emit_pop_insn(rtx insn, fp_stack_state *state, rtx reg, stack_emit_where where);
void emit_swap_insn(rtx insn, fp_stack_state *state, rtx reg);
void change_stack(rtx insn, fp_stack_state *old_state, fp_stack_state *new_state, stack_emit_where where);
void straighten_stack(rtx insn, fp_stack_state *state);
void pop_stack(fp_stack_state *state, int regno);

void move_for_stack_reg(rtx insn, fp_stack_state *state, rtx pattern);
void compare_for_stack_reg(rtx insn, fp_stack_state *state, rtx compare);
void subst_stack_regs_pat(rtx insn, fp_stack_state *state, rtx pattern);
void subst_asm_stack_regs(rtx insn, fp_stack_state *state);
void subst_stack_regs(rtx insn, fp_stack_state *state);
bool validate_asm_stack_operands(rtx insn);
int get_asm_operand_n_inputs(rtx pattern);

void print_stack(FILE *stream, const fp_stack_state *state);

#endif
