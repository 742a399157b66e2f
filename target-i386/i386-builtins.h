// The MMX, SSE and 3DNow! built-in functions ("__builtin_ia32_*"): their
// declaration at start-up, by the instruction sets that target_flags
// enables, and their expansion into the insn of one named pattern.  The
// tables are target-i386/i386-builtins.def.
#ifndef QUELM_TARGET_I386_I386_BUILTINS_H
#define QUELM_TARGET_I386_I386_BUILTINS_H

#include <cstdint>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// The function codes of the built-ins (the code of their declarations).
enum ix86_builtin_code : int {
#define QUELM_BUILTIN_BINOP(ISA, ICODE, NAME, CODE, COMPARISON, SWAP) IX86_BUILTIN_##CODE,
#define QUELM_BUILTIN_COMI(ISA, ICODE, NAME, CODE, COMPARISON, SWAP) IX86_BUILTIN_##CODE,
#define QUELM_BUILTIN_SPECIAL(ISA, NAME, CODE, TYPE, KIND, ICODE) IX86_BUILTIN_##CODE,
#include "target-i386/i386-builtins.def"
  IX86_BUILTIN_MAX
};

// Declares the built-ins whose instruction sets are enabled (none without
// MMX).  The target_hooks.init_builtins slot.
void ix86_init_mmx_sse_builtins();
// The value of a call of a built-in of the target, its insns emitted; null
// for a built-in of no value or one that could not be expanded.  The
// target_hooks.expand_builtin slot; only the call and the target are used.
rtx ix86_expand_builtin(tree exp, rtx target, rtx subtarget, machine_mode mode, int ignore);
// An operand of a vector mode: the shared constant zero becomes a new
// register of the mode, cleared; anything else is returned as it is.
rtx ix86_builtin_vector_operand(rtx x, machine_mode mode);

#endif
