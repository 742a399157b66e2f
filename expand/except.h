// Exception regions and their tables.
//
// While a function is expanded its protected ranges are bracketed by
// region notes (NOTE_INSN_EH_REGION_BEG / _END, datum the region number)
// and recorded in a tree of regions.  Right after expansion the notes
// become REG_EH_REGION notes on the insns that may throw; the "eh" pass
// builds the landing pads; before the final pass the insns are grouped
// into call-site ranges and after it the function's exception table is
// written.  The C front end opens no region, so for C the region tree is
// always empty and only the call-frame data changes under -fexceptions.
#ifndef QUELM_EXPAND_EXCEPT_H
#define QUELM_EXPAND_EXCEPT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct virtual_array;
struct function_context;  // expand/function.h
struct inline_copy_map;   // expand/integrate.h

enum eh_region_kind : int {
  ERK_UNKNOWN = 0,
  ERK_CLEANUP = 1,
  ERK_TRY = 2,
  ERK_CATCH = 3,
  ERK_ALLOWED = 4,
  ERK_MUST_NOT_THROW = 5,
  ERK_THROW = 6,
  ERK_FIXUP = 7,
};

// One region.  Host heap, zero-filled; the rtx and trees it holds are
// marked through the function record.
struct eh_region_record {
  eh_region_record *outer_region;
  eh_region_record *first_inner;
  eh_region_record *next_sibling;
  eh_region_record *prev_sibling;  // so that a region unlinks in constant time
  int number;
  // Numbers of removed regions whose insns now belong to this one.
  int *aliases;
  int alias_count, alias_capacity;
  int region_kind;
  // Kind data.
  tree cleanup_expr;                 // cleanup, fixup
  eh_region_record *first_catch;     // try
  eh_region_record *last_catch;      // try
  eh_region_record *prev_try;        // try
  rtx continue_label;                // try
  eh_region_record *next_catch;      // catch
  eh_region_record *prev_catch;      // catch
  tree type_list;                    // catch (null: catch-all), allowed
  tree filter_list;                  // catch
  int filter;                        // allowed
  tree thrown_type;                  // throw
  eh_region_record *real_region;     // fixup
  rtx handler_label;
  rtx pad_label;
  rtx post_pad_label;
  rtx resume_insn;
};

// One call-site range of the exception table.
struct call_site_entry {
  rtx landing_pad;
  int action;
};

// The exception state of a function record (eh_part).
struct eh_status {
  eh_region_record *outermost_regions;
  eh_region_record **regions_by_number;  // 1 .. region_count, once built
  eh_region_record *open_region;
  eh_region_record *open_try;
  tree partial_protections;
  rtx filter_reg;
  rtx exc_ptr_reg;
  int landing_pads_built;
  int region_count;
  virtual_array *ttype_data;          // trees
  virtual_array *ehspec_data;         // bytes
  virtual_array *action_record_data;  // bytes
  call_site_entry *call_sites;
  int call_sites_used;
  int call_sites_allocated;
  rtx eh_return_stackadj;
  rtx eh_return_handler;
  rtx eh_return_label;
  rtx sjlj_context;
  rtx sjlj_exit_point;
};

// The exception status of a function record: made with the record,
// released with its compile state, marked with it.
void allocate_eh_status();
void release_eh_status(function_context *function);
void gc_mark_eh_status(eh_status *status);

void init_exception_handling();
// 1 under -fexceptions; else 0, with a one-time error when `warn` is set.
int eh_enabled_p(int warn);
void attach_eh_regions_to_insns();
void collect_exception_handler_labels();
void finish_eh_landing_pads();
void insert_call_site_region_notes();
void output_function_lsda();
int function_cannot_throw_p();
int insn_may_throw_internally(rtx insn);
int insn_may_throw_externally(rtx insn);
rtx reachable_handler_labels(rtx insn);
void remove_eh_handler_for_label(rtx label);
void remove_exception_handler_label(rtx label);
void for_each_eh_handler_label(void (*callback)(rtx label));
int function_has_eh_handlers_p();

// Regions opened and closed by expansion, the exception-pointer register
// and the shared exception-return path of a function.
void open_eh_region();
eh_region_record *close_eh_region();
void close_eh_region_as_cleanup(tree handler);
void close_eh_region_as_allowed(tree type_list, tree failure);
void close_eh_region_as_must_not_throw(tree failure);
void close_eh_region_as_throw(tree type);
void close_eh_region_as_fixup(tree cleanup);
void begin_catch_clauses();
void begin_catch_clause(tree type_or_list);
void end_catch_clause();
void end_catch_clauses();
void begin_partial_protection();
void add_partial_protection(tree handler);
void end_partial_protection();
rtx eh_pointer_reg(function_context *function);
rtx eh_filter_reg(function_context *function);
void emit_eh_return_path();
void add_runtime_type(tree type);
tree lookup_runtime_type(tree type);

// The exception built-ins.
void expand_unwind_init_builtin();
rtx expand_eh_return_regno_builtin(tree arglist);
rtx expand_extract_return_addr_builtin(tree address);
rtx expand_frob_return_addr_builtin(tree address);
void expand_eh_return_builtin(tree stackadj, tree handler);

// The table encodings: LEB128 bytes appended to a growable byte array
// (made on first use, doubled when full).
void append_uleb128(virtual_array **bytes, uint32_t value);
void append_sleb128(virtual_array **bytes, int32_t value);
// The filter values of the catch and allowed regions, and one region's
// action chain (-1 none, -2 must-not-throw, 0 cleanup only, else the
// 1-based offset of the first action record).
void assign_eh_filter_values();
int collect_one_action_chain(eh_region_record *region);

// Copies the exception regions of an inlined function's saved record into
// the current function, renumbered after its own; returns the offset added
// to the region numbers.
int copy_eh_regions_for_inlining(function_context *inlined, inline_copy_map *map);

#endif
