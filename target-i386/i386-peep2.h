// The hand-written side of the peephole2 rules: the tests their
// conditions use beyond the shared condition words (insn-conditions.cc
// calls them), and their preparations (declared in the generated
// insn-peep2.h, defined in i386-peep2.cc).
#ifndef QUELM_TARGET_I386_I386_PEEP2_H
#define QUELM_TARGET_I386_I386_PEEP2_H

#include "rtl/rtl.h"

// Whether the insn's length reaches large_insn_length of the active cost
// table.  The length is computed with the insn's own operands; the
// operands the rule matched are kept.
int peep2_long_insn_p(rtx insn);
// Whether the insn has a REG_DEAD note for the hard register of op.
int peep2_dead_note_p(rtx insn, rtx op);
// Whether op is a CONST_INT power of two.
int peep2_power_of_two_p(rtx op);

#endif
