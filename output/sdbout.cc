// The COFF writer.
//
// Not built yet: it writes nothing.

#include "output/sdbout.h"

#include "output/debug.h"

void sdbout_symbol(tree, int) {}
void sdbout_toplevel_data(tree) {}
void sdbout_type_list(tree) {}
void coff_write_tag_type(tree) {}
unsigned coff_type_code(tree) { return 0; }
void sdbout_reset() {}

// The COFF writer's hook record; until the writer is built every slot is
// the shared stub.
const debug_hook_table coff_debug_hooks = null_debug_hooks;
