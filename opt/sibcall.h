// Sibling and tail-recursive call optimisation.
#ifndef QUELM_OPT_SIBCALL_H
#define QUELM_OPT_SIBCALL_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void optimize_sibling_calls(rtx insns);

// Which sequence of a call placeholder takes its place.
enum call_placeholder_choice {
  use_normal_call = 1,
  use_tail_recursion = 2,
  use_sibling_call = 3,
};
// Links the chosen sequence of the placeholder call insn in its place and
// removes the placeholder.
void replace_call_placeholder(rtx insn, int choice);

#endif
