// The hand-written side of the peephole2 rules: the tests of their
// conditions and their preparations.  A preparation fills derived slots
// of the operand array (after the matched operands and the scratch
// registers) from the rule's arguments, may emit insns that come before
// the replacement, and answers BODY.  It runs after the window matched
// and the scratches were found, so it never declines.
#include "target-i386/i386-peep2.h"

#include <cstring>

#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "target-i386/i386-expand.h"
#include "target-i386/i386.h"
#include "target-i386/insn-attr.h"
#include "target-i386/insn-peep2.h"

// ---------------------------------------------------------------------
// Condition tests.

int peep2_long_insn_p(rtx insn) {
  // The length attribute extracts the insn's operands into the same
  // array the rule's operands are in.
  rtx kept[9];
  std::memcpy(kept, recog_operands.operand, sizeof kept);
  int length = insn_default_length(insn);
  std::memcpy(recog_operands.operand, kept, sizeof kept);
  recog_operands.insn = nullptr;
  return length >= active_cost_table->large_insn_length;
}

int peep2_dead_note_p(rtx insn, rtx op) {
  int regno = hard_regno_of(op);
  return regno >= 0 && lookup_regno_note(insn, REG_DEAD, regno) != nullptr;
}

int peep2_power_of_two_p(rtx op) {
  if (code_of(op) != CONST_INT) return 0;
  uint32_t v = static_cast<uint32_t>(int_value(op));
  return v != 0 && (v & (v - 1)) == 0;
}

// ---------------------------------------------------------------------
// Preparations.

namespace {

int arg(std::initializer_list<int> args, size_t i) { return args.begin()[i]; }

}  // namespace

// Slot A0 becomes the register of slot A1's hard register in mode A2.
expand_outcome peep2_prep_reg_in_mode(rtx *operands, std::initializer_list<int> args) {
  operands[arg(args, 0)] = gen_rtx_REG(machine_mode(arg(args, 2)), hard_regno_of(operands[arg(args, 1)]));
  return EXPAND_BODY;
}

// Slot A0 becomes the low part of slot A1 in mode A2.
expand_outcome peep2_prep_lowpart(rtx *operands, std::initializer_list<int> args) {
  operands[arg(args, 0)] = gen_lowpart(machine_mode(arg(args, 2)), operands[arg(args, 1)]);
  return EXPAND_BODY;
}

// Slot A0 becomes the flags register in the mode of slot A1.
expand_outcome peep2_prep_flags_of(rtx *operands, std::initializer_list<int> args) {
  operands[arg(args, 0)] = gen_rtx_REG(mode_of(operands[arg(args, 1)]), 17);
  return EXPAND_BODY;
}

// Slot A0 becomes the base-2 logarithm of the power of two in slot A1.
expand_outcome peep2_prep_log2(rtx *operands, std::initializer_list<int> args) {
  uint32_t v = static_cast<uint32_t>(int_value(operands[arg(args, 1)]));
  int log = 0;
  while (v > 1) v >>= 1, log++;
  operands[arg(args, 0)] = gen_rtx_CONST_INT(VOID, log);
  return EXPAND_BODY;
}

// Clears the register of slot A0 (the whole register, as the
// register-clearing expansion does).
expand_outcome peep2_prep_clear(rtx *operands, std::initializer_list<int> args) {
  rtx op = operands[arg(args, 0)];
  ix86_expand_clear(gen_rtx_REG(mode_of(op), hard_regno_of(op)));
  return EXPAND_BODY;
}
