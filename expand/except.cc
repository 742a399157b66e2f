// Exception handling.  Until it is built no function has exception
// regions: nothing throws and nothing is written.

#include "expand/except.h"

void allocate_eh_status() {}
void release_eh_status(function_context *) {}
void gc_mark_eh_status(eh_status *) {}
void init_exception_handling() {}
int eh_enabled_p(int) { return 0; }
void attach_eh_regions_to_insns() {}
void collect_exception_handler_labels() {}
void finish_eh_landing_pads() {}
void insert_call_site_region_notes() {}
void output_function_lsda() {}
int function_cannot_throw_p() { return 1; }
int insn_may_throw_internally(rtx) { return 0; }
rtx reachable_handler_labels(rtx) { return nullptr; }
void remove_eh_handler_for_label(rtx) {}
void open_eh_region() {}
void close_eh_region_as_cleanup(tree) {}
rtx eh_pointer_reg(function_context *) { return nullptr; }
void emit_eh_return_path() {}
int copy_eh_regions_for_inlining(function_context *, inline_copy_map *) { return 0; }
