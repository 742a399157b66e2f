// The no-op debugging writer and the shared stub operations.

#include "output/debug.h"

// Supplies the do-nothing operations that fill a debugging writer's hook record, so a caller can
// go through current_debug_hooks at program start without testing for a missing writer.
// debug_always_true_tree answers 1, so the no-op table ignores each block it is asked about.
void debug_ignore_void() {}
void debug_ignore_tree(tree) {}
int debug_always_true_tree(tree) { return 1; }
void debug_ignore_rtx(rtx) {}
void debug_ignore_string(const char *) {}
void debug_ignore_int_string(int, const char *) {}
void debug_ignore_int(int) {}
void debug_ignore_int_int(int, int) {}

// The initializers are positional and must follow the field order of debug_hook_table.
const debug_hook_table null_debug_hooks = {
    debug_ignore_string,     debug_ignore_string,   debug_ignore_int_string, debug_ignore_int_string,
    debug_ignore_int_string, debug_ignore_int,      debug_ignore_int_int,    debug_ignore_int_int,
    debug_always_true_tree,  debug_ignore_int_string, debug_ignore_int_string, debug_ignore_int,
    debug_ignore_void,       debug_ignore_tree,     debug_ignore_int,        debug_ignore_tree,
    debug_ignore_tree,       debug_ignore_tree,     debug_ignore_tree,       debug_ignore_rtx,
};

const debug_hook_table *current_debug_hooks = &null_debug_hooks;
