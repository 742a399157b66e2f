// Expression expansion.  Until it is built these services do nothing and
// answer 0 or null.

#include "expand/expr.h"

rtx expand_expr(tree, rtx, machine_mode, int) { return nullptr; }
void flush_increment_queue() {}
void flush_pending_stack_adjust() {}
tree decompose_reference(tree exp, int *, int *, tree *, int *, int *, int *) { return exp; }
rtx gen_move_insn(rtx, rtx) { return nullptr; }
int safe_from_p(rtx, tree, int) { return 0; }
void mark_mem_readonly_if_constant(rtx, tree) {}
int reference_component_p(tree) { return 0; }
void init_direct_load_store_tables() {}
