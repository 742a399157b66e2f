// The stabs writer.
//
// Not built yet: it writes nothing.

#include "output/dbxout.h"

#include "output/debug.h"

int stabs_used_extensions;

int dbxout_symbol(tree, int) { return 0; }
void dbxout_type(tree, int) {}
void dbxout_type_name(tree) {}
void stabs_write_octal_constant(tree) {}
int stabs_type_table_capacity() { return 0; }
void dbxout_reset() {}

// The stabs writer's hook record; until the writer is built every slot
// is the shared stub.
const debug_hook_table stabs_debug_hooks = null_debug_hooks;
