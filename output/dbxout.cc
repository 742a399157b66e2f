// The stabs writer.  Until it is built it writes nothing.

#include "output/dbxout.h"

#include "output/debug.h"

void dbxout_symbol(tree, int) {}

// The stabs writer's hook record; until the writer is built every slot
// is the shared stub.
const debug_hook_table stabs_debug_hooks = null_debug_hooks;
