// The debugging-information writers' hook record: every place that has
// something to tell a writer calls one operation through
// current_debug_hooks, whatever the format.
#ifndef QUELM_OUTPUT_DEBUG_H
#define QUELM_OUTPUT_DEBUG_H

#include "core/coretypes.h"

struct debug_hook_table {
  void (*init)(const char *main_input_name);
  void (*finish)(const char *main_input_name);
  void (*define)(int line, const char *text);
  void (*undef)(int line, const char *name);
  void (*start_source_file)(int line, const char *file);
  void (*end_source_file)(int line);
  void (*begin_block)(int line, int block);
  void (*end_block)(int line, int block);
  int (*ignore_block)(tree block);
  void (*source_line)(int line, const char *file);
  void (*begin_prologue)(int line, const char *file);
  void (*end_prologue)(int line);
  void (*end_epilogue)();
  void (*begin_function)(tree decl);
  void (*end_function)(int line);
  void (*function_decl)(tree decl);
  void (*global_decl)(tree decl);
  void (*deferred_inline_function)(tree decl);
  void (*outlining_inline_function)(tree decl);
  void (*label)(rtx insn);
};

extern const debug_hook_table null_debug_hooks;
extern const debug_hook_table stabs_debug_hooks;   // output/dbxout
extern const debug_hook_table coff_debug_hooks;    // output/sdbout

// The writer in force; null_debug_hooks at program start.
extern const debug_hook_table *current_debug_hooks;

// The shared operations that do nothing.
void debug_ignore_void();
void debug_ignore_tree(tree);
int debug_always_true_tree(tree);
void debug_ignore_rtx(rtx);
void debug_ignore_string(const char *);
void debug_ignore_int_string(int, const char *);
void debug_ignore_int(int);
void debug_ignore_int_int(int, int);

#endif
