// The COFF writer.  Until it is built it writes nothing.

#include "output/sdbout.h"

#include "output/debug.h"

void sdbout_symbol(tree, int) {}
void sdbout_type_list(tree) {}

// The COFF writer's hook record; until the writer is built every slot is
// the shared stub.
const debug_hook_table coff_debug_hooks = null_debug_hooks;
