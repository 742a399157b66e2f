// The target hook record of the i386 PE target.
//

#include "target-i386/i386-hooks.h"

#include "output/dwarf2out.h"
#include "output/varasm.h"

#include "target-i386/i386-builtins.h"
#include "target-i386/i386-sched.h"
#include "target-i386/i386.h"
#include "target-i386/winnt.h"
#include "tree/tree.h"

void ignore_function_boundary_text(FILE *, int64_t) {}
void ignore_prologue_marker(FILE *) {}
int hook_return_false() { return 0; }

const target_hook_record target_hooks = {
    "",                                  // open_paren
    "",                                  // close_paren
    "\t.byte\t",                         // byte_op
    {"\t.word\t", "\t.long\t", "\t.quad\t", nullptr},
    {"\t.word\t", "\t.long\t", "\t.quad\t", nullptr},
    default_integer_output,
    ignore_function_boundary_text,       // function_prologue
    ignore_prologue_marker,              // end_prologue
    ignore_prologue_marker,              // begin_epilogue
    ignore_function_boundary_text,       // function_epilogue
    i386_pe_named_section,
    exception_table_section,
    switch_to_eh_frame_section,
    output_constructor_entry,
    output_destructor_entry,
    ix86_adjust_cost,
    nullptr,                             // adjust_priority
    ix86_issue_rate,
    ix86_variable_issue,
    ix86_sched_init,
    nullptr,                             // sched_finish
    ix86_sched_reorder,
    nullptr,                             // reorder2
    nullptr,                             // cycle_display
    default_merge_decl_attributes,       // drops a dllimport the new declaration lacks
    default_merge_type_attributes,
    ix86_attribute_table,
    ix86_compare_type_attributes,
    default_set_default_type_attributes,
    default_insert_attributes,
    default_function_attribute_inlinable_p,
    ix86_ms_bitfield_layout_p,
    ix86_init_mmx_sse_builtins,
    ix86_expand_builtin,
    i386_pe_section_type_flags,
    1,                                   // have_named_sections
    1,                                   // have_ctors_dtors
    hook_return_false,                   // jumps_frozen_p
};
