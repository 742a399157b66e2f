// The spine of the compiler: entry, the compilation sequence, the
// source-position stack, end-of-file declarations, the pass driver and its
// dump files.  The steps of the pass driver after the start of the output
// path are the rows of core/passes.def (core/passes.cc).

#include "core/toplev.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "c-family/c-decl.h"
#include "c-family/c-lex.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/langhooks.h"
#include "core/opts.h"
#include "core/params.h"
#include "core/passes.h"
#include "core/vgc.h"
#include "expand/except.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/integrate.h"
#include "expand/optabs.h"
#include "expand/stmt.h"
#include "opt/combine.h"
#include "opt/loop.h"
#include "output/dbxout.h"
#include "output/debug.h"
#include "output/dwarf2asm.h"
#include "output/dwarf2out.h"
#include "output/final.h"
#include "output/profile.h"
#include "output/sdbout.h"
#include "output/varasm.h"
#include "rtl/cfgcleanup.h"
#include "rtl/flow.h"
#include "rtl/graph.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "regalloc/caller-save.h"
#include "regalloc/reload1.h"
#include "support/filenames.h"
#include "support/hex.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree-dump.h"
#include "tree/tree.h"

// ---------------------------------------------------------------------
// State of the run.

const char *program_name = "compiler";
int saved_argc;
char **saved_argv;
const char *input_name;
// Stem of the dump names and, through open_assembler_output, of a derived assembler name.
// init_for_input_file fills it in when nothing has set it.
const char *dump_base;
const char *asm_output_name;
FILE *asm_output;
FILE *aux_info_stream;
const char *main_input_name;
const char *current_input_name;
int current_line;
int in_system_header;
tree current_function_tree;
tree current_function_begin_label;
rtx stack_limit_rtx;
// The live position is in current_input_name and current_line; the top entry holds the position it
// was pushed with and is brought up to date at the next push.
srcloc_entry *srcloc_stack;
// Goes up on a push and on a pop alike, so it tells that the position stack changed, not how deep
// it is.
int srcloc_ticks;

static const char *default_decl_printable_name(tree decl, int verbosity);
static rtx default_lang_expand_expr(tree, rtx, machine_mode, int);

const char *(*decl_printable_name)(tree, int) = default_decl_printable_name;
rtx (*lang_expand_expr)(tree, rtx, machine_mode, int) = default_lang_expand_expr;
void (*incomplete_decl_hook)(tree);

int cse_finished;
int pseudo_creation_frozen;
int flow2_done;
int reload_done;
int concat_pseudo_mode;
int compare_function_value_regs;
int current_function_leaf;
int current_function_cannot_throw;

// One stream serves every pass dump, and null means that none is open. close_pass_dump and
// open_pass_dump both rely on that.
FILE *pass_dump_stream;

// Rows are reached by their DFI_ index, and the same index is printed as the two digits in the
// name of the dump file.
dump_file_entry dump_file_table[DFI_MAX] = {
#define DUMP_FILE(enumerator, suffix, letter, graph) {suffix, letter, graph, 0, 0},
#include "core/dump-files.def"
#undef DUMP_FILE
};
static_assert(DFI_MAX == 32, "rows of the dump-file table");

// ---------------------------------------------------------------------
// Queries on declarations.

namespace {

// A declaration without a name gives an empty string, not null, so the result can be printed
// directly.
const char *decl_name_text(tree decl) { return decl_name(decl) ? identifier_text(decl_name(decl)) : ""; }
bool decl_function_p(tree decl) { return decl->code == FUNCTION_DECL; }
bool decl_variable_p(tree decl) { return decl->code == VAR_DECL; }
bool decl_type_p(tree decl) { return decl->code == TYPE_DECL; }
bool decl_static_p(tree decl) { return decl->static_flag; }
bool decl_external_p(tree decl) { return as_decl(decl)->external_flag; }
bool decl_public_p(tree decl) { return decl->public_flag; }
bool decl_inline_p(tree decl) { return as_decl(decl)->inline_flag; }
bool decl_artificial_p(tree decl) { return as_decl(decl)->artificial_flag; }
bool decl_register_p(tree decl) { return as_decl(decl)->regdecl_flag; }
bool decl_readonly_p(tree decl) { return decl->readonly_flag; }
bool decl_used_p(tree decl) { return decl->used_flag; }
bool decl_name_used_p(tree decl) { return decl_name(decl) && decl_name(decl)->used_flag; }
bool decl_addressable_p(tree decl) { return decl->addressable_flag; }
bool decl_in_system_header_p(tree decl) { return as_decl(decl)->in_system_header_flag; }
bool decl_has_size_p(tree decl) { return decl_size(decl) != nullptr; }
bool decl_has_body_p(tree decl) { return decl_initial(decl) != nullptr; }
bool decl_asm_written_p(tree decl) { return decl->asm_written_flag; }
bool decl_defer_output_p(tree decl) { return as_decl(decl)->defer_output; }
bool decl_saved_insns_p(tree decl) { return decl_saved_insns(decl) != nullptr; }
// The outermost scope block of a function is its initial value.
// The stub declaration of a type is its chain.
tree type_stub_decl(tree type) { return type->chain; }
// Climbs through the enclosing functions and stops at the first context that is not a function.
// With h inside g inside an external inline f, the answer for h is true by way of g.
bool enclosing_function_inline_external_p(tree decl) {
  for (tree outer = decl_context(decl); outer && outer->code == FUNCTION_DECL; outer = decl_context(outer))
    if (as_decl(outer)->inline_flag && as_decl(outer)->external_flag) return true;
  return false;
}
void set_decl_defer_output(tree decl, bool value) { as_decl(decl)->defer_output = value; }
void set_decl_asm_written(tree decl) { decl->asm_written_flag = 1; }
void set_decl_public(tree decl) { decl->public_flag = 1; }
void set_decl_inline(tree decl) { as_decl(decl)->inline_flag = 1; }
void set_decl_nothrow(tree decl) { decl->nothrow_flag = 1; }
void clear_decl_register(tree decl) { as_decl(decl)->regdecl_flag = 0; }
void clear_decl_rtl(tree decl) { decl_rtl(decl) = nullptr; }
void drop_decl_body(tree decl) { decl_initial(decl) = nullptr; }
void clear_decl_abstract_origin(tree decl) { as_decl(decl)->abstract_origin = nullptr; }
void clear_decl_saved_insns(tree decl) { decl_saved_insns(decl) = nullptr; }

// Assembler names carry a mark once a reference to them has been written
// (the assembler output sets it); the name is made on demand.
tree decl_assembler_name_of(tree decl) {
  // The hook, when set, replaces set_decl_assembler_name altogether. Whichever runs has to fill in
  // the field, since the field is read again for the result.
  if (!decl_assembler_name(decl)) (decl_assembler_name_hook ? decl_assembler_name_hook : set_decl_assembler_name)(decl);
  return decl_assembler_name(decl);
}
// A question with a side effect: a declaration without an assembler name gets one here.
bool decl_assembler_name_referenced_p(tree decl) { return identifier_referenced_p(decl_assembler_name_of(decl)); }
// Marks the functions around the declaration, not the declaration itself. finish_global_decls then
// sees them as referenced and writes those whose bodies were kept.
void mark_enclosing_assembler_names_referenced(tree decl) {
  for (tree outer = decl_context(decl); outer && outer->code == FUNCTION_DECL; outer = decl_context(outer))
    mark_identifier_referenced(decl_assembler_name_of(outer));
}
// A declaration that need not be written unless it is referenced (the
// comdat flag of compound literals).
bool decl_one_only_p(tree decl) { return as_decl(decl)->comdat_flag; }
// The identifier of the target of an "alias" attribute, or null.
tree decl_alias_target(tree decl) {
  // The attribute is a list node whose value is the argument list, hence list_value twice: first
  // the arguments, then the first of them. alias("foo") gives the identifier foo; an argument that
  // is not a string constant counts as no alias.
  tree attribute = lookup_attribute("alias", decl_attributes(decl));
  if (!attribute) return nullptr;
  tree target = list_value(list_value(attribute));
  return target && target->code == STRING_CST ? identifier_from_string(string_pointer(target)) : nullptr;
}


// ---------------------------------------------------------------------
// The insns of the function being compiled (none without a function
// record); the pass driver's other helpers are in core/passes.cc.

rtx current_insns() { return current_emit_status ? chain_first_insn() : nullptr; }

}  // namespace

static const char *default_decl_printable_name(tree decl, int) { return decl_name_text(decl); }

// A placeholder that must be replaced before any language-specific tree code is expanded; reaching
// it is an internal error.
static rtx default_lang_expand_expr(tree, rtx, machine_mode, int) { do_abort(); }

// ---------------------------------------------------------------------
// Helpers.

int log2_if_power_of_two(uint64_t x) {
  // x & (x - 1) clears the lowest set bit, so it is zero just for powers of two: 8 & 7 is 0 and
  // the answer is 3, while 12 & 11 is 8 and the answer is -1. Zero would pass the bit test and is
  // refused separately.
  if (x == 0 || (x & (x - 1)) != 0) return -1;
  return log2_floor(x);
}

int log2_floor(uint64_t x) {
  // Zero has no logarithm and would otherwise come out as 0, like 1. For 10 the shifts give 5, 2,
  // 1 and then 0, so the loop counts 3.
  if (x == 0) return -1;
  int log = 0;
  while (x >>= 1) log++;
  return log;
}

void strip_file_extension(char *name, int length) {
  // Looks for a dot that leaves one to four characters after it and at least one before it.
  // "foo.c" becomes "foo" and "a.html" becomes "a", but ".c", "foo." and a five-letter suffix stay
  // as they are. The length must be that of the string, as nothing here measures it.
  for (int i = length - 2; i >= 1 && i >= length - 5; i--) {
    // A suffix never reaches into a directory name.
    if (is_dir_separator(name[i])) return;
    if (name[i] == '.') {
      name[i] = 0;
      return;
    }
  }
}

void output_quoted_string(FILE *stream, const char *text) {
  std::fputc('"', stream);
  // The bytes are read as unsigned so that values above 127 reach ISPRINT and the octal format as
  // 128 to 255 and not as negative numbers.
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
    if (*p == '"' || *p == '\\') {
      std::fputc('\\', stream);
      std::fputc(*p, stream);
    } else if (ISPRINT(*p)) {
      std::fputc(*p, stream);
    } else {
      // Three digits are written even for small values, so that a digit that follows in the text
      // is not taken into the escape: a tab followed by 1 comes out as \0111, which reads back as
      // \011 and 1.
      std::fprintf(stream, "\\%03o", *p);
    }
  }
  std::fputc('"', stream);
}

void write_file_directive(FILE *stream, const char *name) {
  std::fputs("\t.file\t", stream);
  output_quoted_string(stream, lbasename(name));
  std::fputs("\n", stream);
}

// The compiler installs no floating-point trap handler, so a guarded call
// always completes.
static int float_trap_guard_depth;

int call_with_float_trap(void (*fn)(void *), void *data) {
  float_trap_guard_depth++;
  fn(data);
  float_trap_guard_depth--;
  return 1;
}

const char *current_directory_stub() { return nullptr; }

void do_abort() { report_internal_abort("toplev.c", 1589, "do_abort"); }

// ---------------------------------------------------------------------
// The source-position stack.

void push_srcloc(const char *file, int line) {
  if (srcloc_stack) {
    srcloc_stack->file = current_input_name;
    srcloc_stack->line = current_line;
  }
  srcloc_entry *entry = static_cast<srcloc_entry *>(xmalloc(sizeof(srcloc_entry)));
  // The pointer is stored, not a copy of the name, so the text must outlive the entry and any use
  // of current_input_name.
  entry->file = file;
  entry->line = line;
  entry->next = srcloc_stack;
  srcloc_stack = entry;
  current_input_name = file;
  current_line = line;
  srcloc_ticks++;
}

void pop_srcloc() {
  srcloc_entry *entry = srcloc_stack;
  if (!entry) report_internal_abort("toplev.c", 1621, "pop_srcloc");
  srcloc_stack = entry->next;
  std::free(entry);
  srcloc_ticks++;
  // The bottom entry, pushed by init_for_input_file, has to stay: a pop that empties the stack
  // leaves no position to return to and is reported as an internal error. Every later push needs
  // exactly one pop.
  if (!srcloc_stack) report_internal_abort("toplev.c", 1626, "pop_srcloc");
  current_input_name = srcloc_stack->file;
  current_line = srcloc_stack->line;
}

// ---------------------------------------------------------------------
// Dump files.

int open_pass_dump(int index, tree decl) {
  dump_file_entry &row = dump_file_table[index];
  // The answer 0 means that the dump was not asked for. The test comes before the one for an open
  // stream, so a request for a disabled dump leaves an open one alone.
  if (!row.enabled) return 0;
  if (pass_dump_stream) {
    std::fclose(pass_dump_stream);
    pass_dump_stream = nullptr;
  }
  char sequence[16];
  // With base "t.c", index 3 and suffix "x" the file is "t.c.03.x"; the zero padding keeps the
  // dumps in pass order when listed by name.
  std::snprintf(sequence, sizeof sequence, ".%02d.", index);
  char *name = concat(dump_base, sequence, row.suffix, nullptr);
  const char *mode = "a";
  // The first opening of a run truncates the file and clears its graph file; later ones append, so
  // that one file collects the dumps of all functions. The opened mark must therefore last from
  // one function to the next.
  if (!row.opened) {
    if (graph_dump_format && row.graph) {
      char *suffix = concat(sequence, row.suffix, nullptr);
      clean_graph_dump_file(dump_base, suffix);
      std::free(suffix);
    }
    row.opened = 1;
    mode = "w";
  }
  pass_dump_stream = std::fopen(name, mode);
  if (!pass_dump_stream) diag_fatal_io("can't open %s", name);
  std::free(name);
  // Dumps that belong to the whole unit pass a null declaration and get no function heading.
  if (decl) std::fprintf(pass_dump_stream, "\n;; Function %s\n\n", decl_printable_name(decl, 2));
  return 1;
}

int close_pass_dump(int index, insn_listing_printer printer, rtx insns) {
  // Lets callers close without asking whether the open succeeded; run_passes depends on this when
  // a dump is disabled.
  if (!pass_dump_stream) return 0;
  const dump_file_entry &row = dump_file_table[index];
  // The graph and the listing are both made at the close, so they show the insns as the pass left
  // them. Without insns neither is written.
  if (insns && graph_dump_format && row.graph) {
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, ".%02d.", index);
    char *suffix = concat(sequence, row.suffix, nullptr);
    dump_insns_as_vcg_graph(dump_base, suffix, insns);
    std::free(suffix);
  }
  if (printer && insns) printer(pass_dump_stream, insns);
  // A failed fclose, for instance on a full disk, gives 0, the same answer as having no dump open.
  // The stream is forgotten in either case.
  int result = std::fclose(pass_dump_stream);
  pass_dump_stream = nullptr;
  return result == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------
// The pass driver.

// A fixed point of the collected heap: a collection runs when it is due.
static void collect_garbage() { gc_collect(); }


// The passes of one function: the first visit (inlining and deferral),
// the start of the output path, then the rows of core/passes.def in
// order.  Returns at each exit of the sequence; the caller cleans up.
static void run_passes(tree decl) {
  rtx insns = current_insns();
  // Taken once, so that the row gates all see the same level even though opt_level is set to 0 for
  // a while below.
  int level = opt_level;
  bool inlinable = false;

  // First visit: decide about inlining and deferral.
  if (!decl_saved_insns_p(decl)) {
    // Function records kept on the declaration mark a second visit; without them this is the
    // first. A function nested in an external inline one is dropped, because the function around
    // it is not written here either.
    if (enclosing_function_inline_external_p(decl)) {
      drop_decl_body(decl);
      return;
    }
    // flag_inline_functions makes every function a candidate, declared inline or not, and does so
    // even when flag_no_inline is set.
    if ((decl_inline_p(decl) && flag_no_inline == 0) || flag_inline_functions) {
      const char *reason = reason_function_cannot_inline(decl);
      // At level 0 nothing is marked inlinable, even when no reason stands against it. The warning
      // needs a reason, so a plain level 0 run stays silent about its inline functions.
      if (reason || level == 0) {
        if (warn_inline && decl_inline_p(decl) && reason) diag_warning_for_decl(decl, reason);
        clear_decl_abstract_origin(decl);
        // An external inline function that cannot be inlined has no further use for its body: it
        // is not to be written in this unit.
        if (decl_external_p(decl)) {
          drop_decl_body(decl);
          return;
        }
      } else {
        set_decl_inline(decl);
        inlinable = true;
      }
    }

    // Opened and closed with no pass in between: this dump shows the insns as expansion left them.
    open_pass_dump(DFI_rtl, decl);
    close_pass_dump(DFI_rtl, plain_insn_listing, insns);

    attach_eh_regions_to_insns();

    // Output is put off for a function that can be inlined, and for a declared inline one that
    // nothing needs yet: it is external, or it is private, its address is not taken, its name has
    // not been referenced and flag_keep_inline_functions is off. finish_global_decls looks at the
    // kept ones again at the end of the file.
    if (inlinable ||
        (decl_inline_p(decl) &&
         (decl_external_p(decl) || (!decl_public_p(decl) && !decl_addressable_p(decl) &&
                                    !decl_assembler_name_referenced_p(decl) && !flag_keep_inline_functions))))
      set_decl_defer_output(decl, true);

    if (decl_inline_p(decl)) current_debug_hooks->deferred_inline_function(decl);

    if (decl_defer_output_p(decl)) {
      // A deferred function may never reach the rows, so the flow graph that this warning calls
      // for is built now. opt_level is 0 just for this work and must be restored before anything
      // else reads it.
      if (warn_return_type) {
        int saved_level = opt_level;
        opt_level = 0;
        rebuild_jump_labels(insns);
        collect_exception_handler_labels();
        flow_graph_pass(insns, CLEANUP_PRE_SIBCALL | CLEANUP_PRE_LOOP);
        opt_level = saved_level;
      }
      // Settled before the function is put aside, so that the declaration carries the no-throw
      // mark although none of the rows have run for it.
      current_function_cannot_throw = function_cannot_throw_p();
      if (current_function_cannot_throw) set_decl_nothrow(decl);
      save_for_inline(decl);
      // A function deferred only to be written later if needed is kept
      // but never integrated.
      if (decl_saved_insns_p(decl)) {
        decl_saved_insns(decl)->inlinable = inlinable;
        return;
      }
      // Nothing was kept for a later output: the function is written now
      // (an external inline one never is), or it would be lost.
      set_decl_defer_output(decl, false);
    }
    // An external function has gone as far as it can: its insns were looked at for inlining, and
    // no code is written for it.
    if (decl_external_p(decl)) return;
  }

  // The output path; a deferred function being written enters here.
  mark_enclosing_assembler_names_referenced(decl);
  if (decl_inline_p(decl)) current_debug_hooks->outlining_inline_function(decl);
  if (current_emit_status) remove_unnecessary_notes();
  rebuild_block_tree_from_notes();
  collect_garbage();
  prepare_function_for_compilation();
  // The end-of-file loop skips declarations with this mark, which keeps a function from being
  // written twice. One whose deferral is still in force goes on without the mark.
  if (!decl_defer_output_p(decl)) set_decl_asm_written(decl);
  compare_function_value_regs = 0;
  lower_hard_reg_subreg_sets(insns);

  // With warn_return_type set the rows are entered even when no code is wanted, and it is then up
  // to them to stop.
  if ((stop_after_rtl_flag || flag_syntax_only) && !warn_return_type) return;
  if (diag_error_count() || diag_sorry_count()) return;

  // The exits above come before this reset, so after them pass_state still describes an earlier
  // function. It is meaningful just while the rows run.
  pass_state = pass_driver_state{};
  pass_state.level = level;
  // Set even when the dump is disabled, which does no harm, as closing without an open stream does
  // nothing.
  int open_dump = DFI_none;  // the dump a row opened and none has closed yet
  for (const pass_row &row : pass_table) {
    // A closed gate skips the whole row, with its dump columns and its collection. If the row was
    // to close a dump opened by an earlier one, that dump stays open until a later close or the
    // opening of another enabled dump, so the gates of such a pair must agree.
    if (!row.gate(level)) continue;
    if (row.opens != DFI_none) {
      open_pass_dump(row.opens, decl);
      open_dump = row.opens;
    }
    pass_result result = row.run(decl, insns);
    // A row that names a dump to close closes it even when its runner answers stop. The branch
    // after it covers a stop while a dump from this or an earlier row is open, and uses the
    // listing of the stopping row.
    if (row.closes != DFI_none) {
      close_pass_dump(row.closes, row.listing, insns);
      open_dump = DFI_none;
    } else if (result == pass_result::stop && open_dump != DFI_none) {
      close_pass_dump(open_dump, row.listing, insns);
    }
    // Comes before the collection because rest_of_compilation collects after its clean-up anyway.
    if (result == pass_result::stop) return;
    if (row.collect) collect_garbage();
  }
}

void rest_of_compilation(tree decl) {
  set_cse_finished(cse_point::entry);
  concat_pseudo_mode = 0;
  if (current_function && current_function->block_tree_from_front_end) rebuild_block_tree_from_notes();
  else link_block_notes_to_blocks();
  init_flow_storage();

  run_passes(decl);

  if (debug_format == DEBUG_FORMAT_COFF) sdbout_type_list(nullptr);
  // run_passes has many exits, so the per-function state is put back here and not in the rows:
  // whatever follows, the next function starts with these flags clear.
  reload_done = 0;
  flow2_done = 0;
  pseudo_creation_frozen = 0;
  free_insn_length_tables();
  clear_const_double_chain();
  reset_temp_slots();
  release_basic_blocks(false);
  free_insn_block_map();
  forbid_volatile_operands();
  free_function_parse_state(current_function);
  // A deferred function keeps its compile state and saved insns, which its later output needs. For
  // any other both go together, so that the declaration is not left pointing at a released record.
  if (!decl_defer_output_p(decl)) {
    free_function_compile_state(current_function);
    clear_decl_saved_insns(decl);
  }
  current_function = nullptr;
  collect_garbage();
}

// ---------------------------------------------------------------------
// End-of-file treatment of the file-scope declarations.

int finish_global_decls(tree *decls, int count) {
  for (int i = 0; i < count; i++) {
    tree decl = decls[i];
    // At the end of the file there is nothing left to wait for. With the flag clear, a kept
    // function that is compiled below is treated as one to write, and gets its written mark.
    set_decl_defer_output(decl, false);
    if (decl_variable_p(decl) && !decl_has_size_p(decl) && incomplete_decl_hook) incomplete_decl_hook(decl);
  }

  bool any = false;
  bool reconsider;
  // Writing one declaration can reference another that was already passed over, so the scan
  // repeats until a round writes nothing. If static f comes first and public g, which calls f,
  // second, the first round writes g, the second f, and the third ends the loop.
  do {
    reconsider = false;
    for (int i = 0; i < count; i++) {
      tree decl = decls[i];
      if (decl_asm_written_p(decl) || decl_external_p(decl)) continue;
      if (decl_variable_p(decl) && decl_static_p(decl)) {
        // A variable may be left out if its name is unreferenced and it is either one-only or a
        // private constant. An unused static const int is dropped from level 1 up; at level 0
        // flag_keep_static_consts keeps it, unless it is artificial. An unreferenced variable that
        // is not read-only is still written.
        bool unneeded = !decl_assembler_name_referenced_p(decl) &&
                        (decl_one_only_p(decl) ||
                         (decl_readonly_p(decl) && !decl_public_p(decl) &&
                          (opt_level > 0 || !flag_keep_static_consts || decl_artificial_p(decl))));
        if (!unneeded) {
          output_top_level_decl(decl, nullptr, 1, 1);
          // The mark is checked because output may leave the variable unwritten; asking for
          // another round regardless could repeat forever.
          if (decl_asm_written_p(decl)) reconsider = any = true;
        }
      } else if (decl_function_p(decl) && decl_has_body_p(decl) && decl_saved_insns_p(decl)) {
        // A kept function is written if it is public and not one-only, if something referenced its
        // name, or if inline functions are to be kept. The rest are silently left out.
        if (flag_keep_inline_functions || (decl_public_p(decl) && !decl_one_only_p(decl)) ||
            decl_assembler_name_referenced_p(decl)) {
          reconsider = any = true;
          compile_deferred_inline_function(decl);
        }
      }
    }
  } while (reconsider);
  return any ? 1 : 0;
}

void check_global_decls(tree *decls, int count) {
  for (int i = 0; i < count; i++) {
    tree decl = decls[i];
    // A static variable that was never written loses its RTL, so that the
    // debugging writers do not describe storage that does not exist.
    if (decl_variable_p(decl) && decl_static_p(decl) && !decl_asm_written_p(decl)) clear_decl_rtl(decl);

    // Picks out functions declared static without a definition. A reference makes it a pedwarn,
    // whatever warn_unused_function says; without one it is a plain warning under that flag.
    if (decl_function_p(decl) && !decl_has_body_p(decl) && decl_external_p(decl) && !decl_artificial_p(decl) &&
        !decl_public_p(decl) && (warn_unused_function || decl_assembler_name_referenced_p(decl))) {
      if (decl_assembler_name_referenced_p(decl))
        diag_pedwarn_for_decl(decl, "`%s' used but never defined");
      else
        diag_warning_for_decl(decl, "`%s' declared `static' but never defined");
      // From here on the function is treated as defined elsewhere, and it has to be public before
      // assemble_external sees it.
      set_decl_public(decl);
      assemble_external(decl);
    }

    // Inline functions and read-only variables are left out, since defining them without using
    // them is ordinary in headers.
    bool candidate = (warn_unused_function && decl_function_p(decl) && !decl_inline_p(decl)) ||
                     (warn_unused_variable && decl_variable_p(decl) && !decl_readonly_p(decl));
    if (candidate && !decl_external_p(decl) && !decl_in_system_header_p(decl) && !decl_used_p(decl) &&
        !decl_public_p(decl) && !(decl_variable_p(decl) && decl_register_p(decl)) && !decl_name_used_p(decl))
      diag_warning_for_decl(decl, "`%s' defined but not used");

    // Runs for every declaration, and after the RTL of unwritten variables is cleared above, so
    // the debugging writers see the final state.
    current_debug_hooks->global_decl(decl);
  }
}

void output_top_level_decl(tree decl, const char *asm_spec, int top_level, int at_end) {
  if (tree target = decl_alias_target(decl)) output_alias_definition(decl, target);

  if (decl_static_p(decl) || decl_external_p(decl) || decl_function_p(decl)) {
    if (asm_spec) make_decl_rtl(decl, asm_spec);
    // at_end overrides deferral: finish_global_decls passes 1, while a call during parsing leaves
    // a deferred declaration for later.
    if (at_end || !decl_defer_output_p(decl)) assemble_variable_decl(decl, top_level, at_end, 0);
  } else if (decl_register_p(decl) && asm_spec) {
    // A negative answer means no usable register. The old RTL is dropped before the new is made,
    // so that the declaration ends up with the named register.
    if (decode_register_name(asm_spec) >= 0) {
      clear_decl_rtl(decl);
      make_decl_rtl(decl, asm_spec);
    } else {
      diag_error("invalid register name `%s' for register variable", asm_spec);
      // After the error the declaration goes on as an ordinary variable; a local one is expanded
      // at once, so that later uses find storage for it.
      clear_decl_register(decl);
      if (!top_level) expand_decl(decl);
    }
  } else if (decl_type_p(decl)) {
    if (debug_format == DEBUG_FORMAT_STABS) dbxout_symbol(decl, 0);
    else if (debug_format == DEBUG_FORMAT_COFF && top_level) sdbout_symbol(decl, 0);
  }
}

// The flag is handed on inverted: nonzero here reaches the writers as 0, the value that
// output_top_level_decl passes them.
void output_type_debug_symbol(tree type, int local) {
  if (debug_format == DEBUG_FORMAT_STABS) dbxout_symbol(type_stub_decl(type), !local);
  else if (debug_format == DEBUG_FORMAT_COFF) sdbout_symbol(type_stub_decl(type), !local);
}

// ---------------------------------------------------------------------
// The compilation sequence.

// The buffer of an assembler file (null for the standard output), freed
// when the file is closed.
static char *asm_output_buffer = nullptr;
constexpr size_t asm_output_buffer_size = size_t(1) << 16;

void open_assembler_output(const char *name) {
  if (name || asm_output_name) {
    // With dump base "foo.c" the name becomes "foo.s". The length plus 3 leaves room for ".s" and
    // the final null even when there is no suffix to strip. The buffer is kept, because
    // asm_output_name goes on pointing to it for later error messages.
    if (!asm_output_name) {
      size_t length = std::strlen(dump_base);
      char *base = static_cast<char *>(xmalloc(length + 3));
      std::memcpy(base, dump_base, length + 1);
      strip_file_extension(base, static_cast<int>(length));
      std::strcat(base, ".s");
      asm_output_name = base;
    }
    if (std::strcmp(asm_output_name, "-") == 0) {
      asm_output = stdout;
    } else {
      asm_output = std::fopen(asm_output_name, "w");
      if (!asm_output) diag_fatal_io("can't open %s for writing", asm_output_name);
      // The assembler text goes out in large writes.
      asm_output_buffer = static_cast<char *>(xmalloc(asm_output_buffer_size));
      // Has to come before the first write to the stream, and the buffer must live until the
      // stream is closed; finish_compilation frees it after fclose.
      std::setvbuf(asm_output, asm_output_buffer, _IOFBF, asm_output_buffer_size);
    }
  } else {
    asm_output = stdout;
  }

  // The output is already open at this point, so a syntax-only run still creates the file but
  // leaves it without a heading.
  if (flag_syntax_only) return;
  if (asm_dialect == ASM_INTEL) std::fputs("\t.intel_syntax\n", asm_output);
  write_file_directive(asm_output, main_input_name);
  if (verbose_asm_flag) {
    print_version_banner(asm_output, " #");
    print_option_summary(asm_output, 0, 75, " #", " ", "\n");
    std::fputs("\n", asm_output);
  }
}

// The collected heap with the driver's roots, then the identifier pool,
// tree storage and the shared RTL constants, before any other part of the
// back end.
static void init_shared_representations() {
  set_identifier_node_size(size_t(language_hooks.identifier_size));
  vgc_init();
  // The roots are the addresses of globals, which stay valid for the whole process, so they are
  // registered once even if the back end is set up again after reset_compiler_state.
  static bool roots_registered;
  if (!roots_registered) {
    roots_registered = true;
    gc_register_rtx_root(&stack_limit_rtx, 1);
    gc_register_tree_root(&current_function_tree, 1);
    gc_register_tree_root(&current_function_begin_label, 1);
  }
  init_identifier_pool();
  init_tree_storage();
  // Line-number notes are wanted for normal or verbose debugging
  // information, coverage data and the unreachable-code warning.
  init_rtl_constants_once(debug_level >= 2 || flag_test_coverage || warn_unreachable_code);
}

void init_back_end() {
  // Run before the init hook of the language, so a front end has to install its own functions in
  // that hook or later; earlier settings are overwritten here.
  decl_printable_name = default_decl_printable_name;
  lang_expand_expr = default_lang_expand_expr;
  init_shared_representations();

  init_registers();
  init_alias_analysis_once();
  init_stmt_obstack();
  init_loop_costs();
  reload_unit_setup();
  init_function_expansion_once();
  register_pending_sizes_root();
  init_varasm_tables();

  // The cost and table set-up below runs inside a dummy function, which is released at the end so
  // that no function is current when parsing starts.
  start_dummy_function();
  init_arith_costs();
  init_direct_load_store_tables();
  // The save tables are made only with -fcaller-saves: without it no
  // allocation gives a value that crosses a call a call-clobbered register,
  // and no register becomes call-fixed for want of a save pattern.
  if (flag_caller_saves) init_caller_save();
  if (current_function) {
    free_function_parse_state(current_function);
    free_function_compile_state(current_function);
  }
  current_function = nullptr;
}

int init_for_input_file(const char *name) {
  if (!dump_base) dump_base = name ? name : "vraxdump";
  const char *real_name = language_hooks.init(name);
  // Nothing has been opened yet, so run_compilation can go straight to finish_compilation, which
  // accepts a null asm_output.
  if (!real_name) return 0;
  main_input_name = current_input_name = real_name;

  open_assembler_output(main_input_name);
  init_exception_handling();
  init_operation_tables();
  // The bottom entry of the position stack. It has no matching pop and is released by
  // reset_compiler_state.
  push_srcloc(current_input_name, 0);
  if (frame_info_wanted()) init_call_frame_info();
  current_debug_hooks->init(main_input_name);
  return 1;
}

void compile_translation_unit() {
  final_unit_init(main_input_name);
  init_branch_profiling(dump_base);

  parse_main_file();
  language_hooks.clear_scope_stack();
  // Leaves before all end-of-file work: no deferred functions, unused warnings or debugging
  // information.
  if (flag_syntax_only) return;

  // The file scope's declarations, newest first, go into a vector in
  // declaration order.
  tree chain = current_scope_decls();
  int count = chain_length(chain);
  // One element more than needed, so that the size is not zero for a unit without declarations.
  // The vector is filled from the back: a chain c, b, a with count 3 puts c in slot 2 and a in
  // slot 0.
  tree *decls = static_cast<tree *>(xmalloc(sizeof(tree) * (static_cast<size_t>(count) + 1)));
  for (int i = count - 1; i >= 0; i--, chain = chain->chain) decls[i] = chain;
  finish_global_decls(decls, count);
  create_profiler_constructor();
  // Must follow finish_global_decls, because its tests read the written and referenced marks that
  // the output of the deferred declarations leaves behind.
  check_global_decls(decls, count);
  std::free(decls);

  finish_weak_decls();
  if (frame_info_wanted()) finish_call_frame_info();
  current_debug_hooks->finish(main_input_name);
  dw2_output_indirect_constants();
  final_unit_end(dump_base);

  if (flag_profile_arcs || flag_test_coverage || flag_branch_probabilities) {
    open_pass_dump(DFI_bp, nullptr);
    end_branch_profiling();
    close_pass_dump(DFI_bp, nullptr, nullptr);
  }

  i386_pe_output_file_end(asm_output);

  // The totals are appended to the dump that the functions already wrote, as the opened mark of
  // the row is set by then; if none did, the file is created here.
  if (opt_level > 0 && open_pass_dump(DFI_combine, nullptr)) {
    print_combine_totals(pass_dump_stream);
    close_pass_dump(DFI_combine, nullptr, nullptr);
  }
}

void finish_compilation() {
  if (aux_info_stream) {
    std::fclose(aux_info_stream);
    aux_info_stream = nullptr;
    // After errors the prototypes collected so far are incomplete, so the file is removed once it
    // is closed.
    if (diag_error_count()) std::remove(aux_info_file_name);
  }
  if (asm_output) {
    // The error mark has to be read while the stream still exists. errno is saved because a
    // successful fclose may change it; if fclose itself fails, its own errno is the one reported.
    bool failed = std::ferror(asm_output) != 0;
    int saved_errno = errno;
    if (std::fclose(asm_output) != 0) failed = true;
    else if (failed) errno = saved_errno;
    asm_output = nullptr;
    // Freed after fclose, which may still flush from it. It is null when the output went to
    // stdout, and free accepts that.
    std::free(asm_output_buffer);
    asm_output_buffer = nullptr;
    if (failed) diag_fatal_io("error closing %s", asm_output_name);
  }
  if (graph_dump_format) {
    for (int i = 0; i < DFI_MAX; i++) {
      const dump_file_entry &row = dump_file_table[i];
      // Graph files exist just for dumps that were opened in this run, and those are the ones that
      // need their closing text.
      if (!row.opened || !row.graph) continue;
      char sequence[16];
      std::snprintf(sequence, sizeof sequence, ".%02d.", i);
      char *suffix = concat(sequence, row.suffix, nullptr);
      finish_graph_dump_file(dump_base, suffix);
      std::free(suffix);
    }
  }
  if (flag_mem_report) {
    gc_print_statistics();
    print_identifier_pool_stats();
    print_tree_statistics();
  }
  free_reg_info_table();
  if (language_hooks.finish) language_hooks.finish();
}

void run_compilation() {
  check_option_consistency();
  init_back_end();
  // A failed start skips the compilation but not finish_compilation, so the statistics and the
  // finish hook of the language still run.
  if (init_for_input_file(input_name)) compile_translation_unit();
  finish_compilation();
}

void init_program_and_diagnostics(const char *argv0) {
  // A missing or empty argv[0] falls back to a fixed name; otherwise the directory part is
  // dropped, so "/usr/bin/cc" shows as "cc".
  program_name = argv0 && *argv0 ? lbasename(argv0) : "compiler";
  xmalloc_set_program_name(program_name);
  diag_initialize_global_context();
}

int compiler_main(int argc, char **argv) {
  hex_init();
  init_program_and_diagnostics(argc > 0 ? argv[0] : nullptr);
  parse_command_options(argc, argv);
  if (!diag_error_count() && !stop_after_options) run_compilation();
  // Read again at the end, since errors may have come from any stage. A "sorry" for something
  // unsupported fails the run just as an error does.
  return diag_error_count() || diag_sorry_count() ? 1 : 0;
}

void reset_compiler_state() {
  reset_option_variables();
  reset_option_decoder();
  reset_params();
  ix86_reset_target_options();
  // Clearing opened matters as much as clearing enabled: it makes the next run truncate its dumps
  // instead of appending to those of the last.
  for (dump_file_entry &row : dump_file_table) row.enabled = row.opened = 0;
  reset_tree_dumps();
  if (pass_dump_stream) std::fclose(pass_dump_stream);
  pass_dump_stream = nullptr;
  // Freed by hand because pop_srcloc treats removing the last entry as an internal error.
  while (srcloc_stack) {
    srcloc_entry *next = srcloc_stack->next;
    std::free(srcloc_stack);
    srcloc_stack = next;
  }
  srcloc_ticks = 0;
  // A null dump_base and asm_output_name make the next run derive both again from its own input
  // instead of reusing the earlier names.
  input_name = dump_base = asm_output_name = main_input_name = current_input_name = nullptr;
  current_line = 0;
  in_system_header = 0;
  current_function_tree = current_function_begin_label = nullptr;
  stack_limit_rtx = nullptr;
  // The pointers are just forgotten here; closing the streams is the work of finish_compilation,
  // which has to come first.
  asm_output = aux_info_stream = nullptr;
  saved_argc = 0;
  saved_argv = nullptr;
  decl_printable_name = default_decl_printable_name;
  lang_expand_expr = default_lang_expand_expr;
  missing_noreturn_ok_hook = nullptr;
  language_record_save_hook = language_record_restore_hook = nullptr;
  language_record_mark_hook = nullptr;
  incomplete_decl_hook = nullptr;
  cse_finished = pseudo_creation_frozen = flow2_done = reload_done = 0;
  concat_pseudo_mode = compare_function_value_regs = 0;
  current_function_leaf = current_function_cannot_throw = 0;
  current_debug_hooks = &null_debug_hooks;
  current_function = nullptr;
  diag_initialize_global_context();
}
