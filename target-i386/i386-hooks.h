// The target hook record: target behaviour that differs from the
// defaults, reached by the language-independent parts of the compiler.
// The record is constant; a null slot means "no hook", and the caller then
// does its own default.
#ifndef QUELM_TARGET_I386_I386_HOOKS_H
#define QUELM_TARGET_I386_I386_HOOKS_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
struct attribute_spec;        // tree/tree.h

struct target_hook_record {
  // Texts written around the terms of an address constant.
  const char *open_paren;
  const char *close_paren;
  // Integer data directives: one byte, then 2, 4, 8 and 16 bytes for data
  // aligned to its size and for the rest (null: no directive for the size).
  const char *byte_op;
  const char *aligned_ops[4];
  const char *unaligned_ops[4];
  // Writes an integer of `size` bytes; 0 when the size has no directive.
  int (*integer_output)(rtx value, unsigned size, int aligned);

  // Around the output of a function.
  void (*function_prologue)(FILE *stream, int64_t frame_size);
  void (*end_prologue)(FILE *stream);
  void (*begin_epilogue)(FILE *stream);
  void (*function_epilogue)(FILE *stream, int64_t frame_size);

  // Sections: the directive of a named section, the exception-table and
  // frame-unwind section switches, constructor and destructor entries.
  void (*named_section)(const char *name, unsigned flags);
  void (*exception_section)();
  void (*eh_frame_section)();
  void (*constructor)(rtx symbol, int priority);
  void (*destructor)(rtx symbol, int priority);

  // The list scheduler's callbacks.
  int (*adjust_cost)(rtx insn, rtx link, rtx dep_insn, int cost);
  int (*adjust_priority)(rtx insn, int priority);
  int (*issue_rate)();
  int (*variable_issue)(FILE *dump, int verbose, rtx insn, int can_issue_more);
  void (*sched_init)(FILE *dump, int verbose, int max_ready);
  void (*sched_finish)(FILE *dump, int verbose);
  int (*reorder)(FILE *dump, int verbose, rtx *ready, int *n_readyp, int clock);
  int (*reorder2)(FILE *dump, int verbose, rtx *ready, int *n_readyp, int clock);
  void (*cycle_display)(int clock, rtx last);

  // Attributes.
  tree (*merge_decl_attributes)(tree old_decl, tree new_decl);
  tree (*merge_type_attributes)(tree type1, tree type2);
  // The target's attributes, searched after the front end's tables.
  const attribute_spec *attribute_table;
  int (*compare_type_attributes)(tree type1, tree type2);
  void (*set_default_type_attributes)(tree type);
  void (*insert_attributes)(tree node, tree *attributes);
  int (*function_attribute_inlinable_p)(tree fn);
  int (*ms_bitfield_layout_p)(tree record);

  // The target's built-in functions.
  void (*init_builtins)();
  rtx (*expand_builtin)(tree exp, rtx target, rtx subtarget, machine_mode mode, int ignore);

  // The flag bits of a named section for a declaration (or null).
  unsigned (*section_type_flags)(tree decl, const char *name, int reloc);

  unsigned char have_named_sections;
  unsigned char have_ctors_dtors;
  // Non-zero when jumps may not be changed any more.
  int (*jumps_frozen_p)();
};
extern const target_hook_record target_hooks;

// The hooks of function output that write nothing on this target.
void ignore_function_boundary_text(FILE *stream, int64_t frame_size);
void ignore_prologue_marker(FILE *stream);
// Answers 0: jumps may always be changed.
int hook_return_false();

#endif
