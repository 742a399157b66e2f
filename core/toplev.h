// The spine of the compiler: program entry, the compilation sequence of
// one translation unit, the source-position stack, the end-of-file
// treatment of global declarations, the per-function pass driver with its
// dump files, and small helpers used throughout.
#ifndef QUELM_CORE_TOPLEV_H
#define QUELM_CORE_TOPLEV_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// ---------------------------------------------------------------------
// State of the run.

extern const char *program_name;       // base name of argv[0]
extern int saved_argc;                 // the command line, unchanged
extern char **saved_argv;
extern const char *input_name;         // the input file named on the command line
extern const char *dump_base;          // base name of dump files and of the assembler file
extern const char *asm_output_name;    // -o FILE
extern FILE *asm_output;               // the assembler output stream
extern FILE *aux_info_stream;          // the -aux-info file
extern const char *main_input_name;    // the main file as the front end resolved it

// The current source position, read by every diagnostic.
extern const char *current_input_name;
extern int current_line;
// Whether the current position lies in a system header (kept by the front
// end as it follows the preprocessor's file changes).
extern int in_system_header;

// The function declaration being compiled; null at file scope.
extern tree current_function_tree;
// The label at the start of the current function's code (for the
// call-frame writer), or null.
extern tree current_function_begin_label;

// The stack limit of -fstack-limit-register= / -fstack-limit-symbol=.
extern rtx stack_limit_rtx;

// The stack of enclosing source positions (include nesting, inlined
// bodies).  The entries below the top hold the position at which the
// nested file or body was entered.
struct srcloc_entry {
  const char *file;
  srcloc_entry *next;                  // the entry below
  int line;
};
extern srcloc_entry *srcloc_stack;
extern int srcloc_ticks;               // grows on every push and pop

// The name of a declaration for messages (verbosity 2: with more detail).
// Default: the text of the declaration's name.
extern const char *(*decl_printable_name)(tree decl, int verbosity);

// The language's expander of the tree codes that the generic expander
// does not know: (expression, target, mode, expansion modifier).
// Default: an internal error.
extern rtx (*lang_expand_expr)(tree exp, rtx target, machine_mode mode, int modifier);

// Called for a file-scope variable without a size at the end of the
// file; null by default.
extern void (*incomplete_decl_hook)(tree decl);

// ---------------------------------------------------------------------
// Entry and compilation sequence.

int compiler_main(int argc, char **argv);
void init_program_and_diagnostics(const char *argv0);
void run_compilation();
void init_back_end();
int init_for_input_file(const char *name);
void compile_translation_unit();
void finish_compilation();
void open_assembler_output(const char *name);

// Puts the driver's globals, the option variables, the dump-file table and
// the diagnostic context back to their initial state.
void reset_compiler_state();

void push_srcloc(const char *file, int line);
void pop_srcloc();

// End-of-file treatment of the file-scope declarations, in declaration
// order.  finish_global_decls returns 1 when it output anything.
int finish_global_decls(tree *decls, int count);
void check_global_decls(tree *decls, int count);

// Hands one variable, function or type declaration to the assembler output
// and the debugging writers.
void output_top_level_decl(tree decl, const char *asm_spec, int top_level, int at_end);
void output_type_debug_symbol(tree type, int local);

// ---------------------------------------------------------------------
// Helpers.

int log2_if_power_of_two(uint64_t x);   // -1 for 0 and for non-powers
int log2_floor(uint64_t x);             // -1 for 0
// Cuts a final suffix of one to four characters (not across a directory
// separator).
void strip_file_extension(char *name, int length);
void output_quoted_string(FILE *stream, const char *text);
void write_file_directive(FILE *stream, const char *name);
// Calls fn (data) under the floating-point trap guard: 1 when it
// completed, 0 when a trap abandoned it.
int call_with_float_trap(void (*fn)(void *), void *data);
const char *current_directory_stub();   // always null
[[noreturn]] void do_abort();

// ---------------------------------------------------------------------
// The pass driver and the dump files.

enum dump_file_index {
#define DUMP_FILE(enumerator, suffix, letter, graph) enumerator,
#include "core/dump-files.def"
#undef DUMP_FILE
  DFI_MAX
};

struct dump_file_entry {
  const char *suffix;
  char letter;                  // the -d letter that enables it
  unsigned char graph;          // -dv also writes a VCG graph
  unsigned char enabled;
  unsigned char opened;         // created in this run: later openings append
};
extern dump_file_entry dump_file_table[DFI_MAX];

// The stream of the open pass dump, or null.
extern FILE *pass_dump_stream;

using insn_listing_printer = void (*)(FILE *stream, rtx insns);

// Opens the dump of pass `index` when it is enabled; with a declaration
// writes the function header.  Returns 1 when it is open.
int open_pass_dump(int index, tree decl);
// Writes the listing of `insns` with `printer` (when both are given) and
// closes the dump; 0 when nothing was open.
int close_pass_dump(int index, insn_listing_printer printer, rtx insns);

// Carries one expanded function through the passes to assembler text, or
// saves it when its output is deferred.
void rest_of_compilation(tree decl);

// Per-function state kept by the driver.
extern int cse_finished;                // no further CSE pass will run
extern int pseudo_creation_frozen;      // no new pseudo registers
extern int flow2_done;
extern int reload_done;
extern int concat_pseudo_mode;          // complex pseudos are concatenations
extern int compare_function_value_regs; // RTL equality tells value registers apart
extern int current_function_leaf;
extern int current_function_cannot_throw;

#endif
