// Operation tables.  Until they are built no code has a pattern.

#include "expand/optabs.h"

void init_operation_tables() {}
int code_has_pattern_for_mode(int, machine_mode) { return 0; }
int tree_code_for_rtx_code(int) { return 147; }
