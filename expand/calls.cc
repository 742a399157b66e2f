// Call expansion.  Until it is built these services do nothing and answer
// 0 or null.

#include "expand/calls.h"

rtx expand_call(tree, rtx, int) { return nullptr; }
int decl_returns_twice_p(tree) { return 0; }
