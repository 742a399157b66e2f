// Exception regions and their tables.
#ifndef QUELM_EXPAND_EXCEPT_H
#define QUELM_EXPAND_EXCEPT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct eh_status;
struct function_context;  // expand/function.h

// The exception status of a function record: made with the record,
// released with its compile state, marked with it.
void allocate_eh_status();
void release_eh_status(function_context *function);
void gc_mark_eh_status(eh_status *status);

void init_exception_handling();
int eh_enabled_p(int ignored);
void attach_eh_regions_to_insns();
void collect_exception_handler_labels();
void finish_eh_landing_pads();
void insert_call_site_region_notes();
void output_function_lsda();
int function_cannot_throw_p();
int insn_may_throw_internally(rtx insn);
rtx reachable_handler_labels(rtx insn);
void remove_eh_handler_for_label(rtx label);

// Regions opened and closed by expansion, the exception-pointer register
// and the shared exception-return path of a function.
struct function_context;  // expand/function.h
void open_eh_region();
void close_eh_region_as_cleanup(tree handler);
rtx eh_pointer_reg(function_context *function);
void emit_eh_return_path();

// Copies the exception regions of an inlined function's saved record into
// the current function, renumbered after its own; returns the offset added
// to the region numbers.
struct inline_copy_map;  // expand/integrate.h
int copy_eh_regions_for_inlining(function_context *inlined, inline_copy_map *map);

#endif
