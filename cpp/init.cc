// Reader creation, command-line options, start and finish.
#include <cerrno>
#include <initializer_list>
#include <cstdlib>
#include <cstring>

#include "cpp/internal.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"

// ---------------------------------------------------------------------
// Dialects.

struct lang_flags {
  // The rows of lang_defaults are filled by position, so a new member needs a value in the same
  // column of each row and a line in set_lang.
  unsigned char c99, objc, cplusplus, extended_numbers, trigraphs, dollars_in_ident,
      cplusplus_comments, digraphs;
};

// Indexed by the dialect's value, so the rows have to follow the order of pp_lang.
static const lang_flags lang_defaults[] = {
    // c99 objc c++ xnum trig dollars c++cmt digr
    {0, 0, 0, 1, 0, 1, 1, 1},  // lang_zeb89
    {1, 0, 0, 1, 0, 1, 1, 1},  // lang_zeb99
    {0, 0, 0, 0, 1, 0, 0, 0},  // lang_stdc89
    {0, 0, 0, 0, 1, 0, 0, 1},  // lang_stdc94
    {1, 0, 0, 1, 1, 0, 1, 1},  // lang_stdc99
    {0, 0, 1, 1, 0, 1, 1, 1},  // lang_zebcxx
    {0, 0, 1, 1, 1, 0, 1, 1},  // lang_cxx98
    {0, 1, 0, 1, 0, 1, 1, 1},  // lang_objc
    {0, 1, 1, 1, 0, 1, 1, 1},  // lang_objcxx
    {0, 0, 0, 1, 0, 0, 1, 0},  // lang_asm
};
// This checks the number of rows only, not their order, and relies on lang_asm having the highest
// value.
static_assert(sizeof lang_defaults / sizeof lang_defaults[0] == lang_asm + 1,
              "one row per dialect");

// Overwrites all eight flags, so the order of options counts: "-trigraphs -lang-c" ends with
// trigraphs off, "-lang-c -trigraphs" with them on.
static void set_lang(pp_reader *r, pp_lang lang) {
  const lang_flags &l = lang_defaults[lang];
  pp_options &o = r->opts;
  o.lang = lang;
  o.c99 = l.c99;
  o.objc = l.objc;
  o.cplusplus = l.cplusplus;
  o.extended_numbers = l.extended_numbers;
  o.trigraphs = l.trigraphs;
  o.dollars_in_ident = l.dollars_in_ident;
  o.cplusplus_comments = l.cplusplus_comments;
  o.digraphs = l.digraphs;
}

// ---------------------------------------------------------------------
// Creation and destruction.

static identifier_entry *alloc_node(identifier_table *table) {
  // The table passes only itself, so owner must be set before the first identifier is looked up.
  // Nodes live on the reader's hash obstack and are freed with it, not one by one.
  pp_reader *r = table->owner;
  auto *node = static_cast<pp_node *>(obstack_alloc(&r->hash_ob, sizeof(pp_node)));
  memset(node, 0, sizeof *node);
  return &node->ident;
}

static void init_special_token(pp_token *token, pp_ttype type) {
  memset(token, 0, sizeof *token);
  token->type = type;
}

// The zeroed record means that options not set here start off. Destroy the result with
// pp_destroy_reader, which copes with a reader that was never started.
pp_reader *pp_create_reader(pp_lang lang) {
  auto *r = static_cast<pp_reader *>(xcalloc(1, sizeof(pp_reader)));
  set_lang(r, lang);
  r->opts.warn_import = 1;
  r->opts.discard_comments = 1;
  r->opts.show_column = 1;
  r->opts.tabstop = pp_tabstop_default;
  r->opts.operator_names = 1;
  r->opts.signed_char = 1;
  // Holds options whose work has to wait until the main file has been entered;
  // pp_push_next_include frees it when the last -include file is done.
  r->opts.pending = static_cast<pp_pending *>(xcalloc(1, sizeof(pp_pending)));
  r->deps = deps_init();
  line_map_init(&r->line_maps);
  r->line = 1;
  init_special_token(&r->avoid_paste, CPP_PADDING);
  init_special_token(&r->eof, CPP_EOF);
  // The clock is not read: the date and time are fixed.
  static const char date[] = "Oct 11 1347", time[] = "12:34:56";
  init_special_token(&r->date, CPP_STRING);
  r->date.val.str.text = reinterpret_cast<const unsigned char *>(date);
  // The size of the array includes the NUL, which is not part of the string's length.
  r->date.val.str.len = sizeof date - 1;
  init_special_token(&r->time, CPP_STRING);
  r->time.val.str.text = reinterpret_cast<const unsigned char *>(time);
  r->time.val.str.len = sizeof time - 1;
  pp_init_lexer(r);
  r->context = &r->base_context;
  r->definition_pool.head = nullptr;
  r->spelling_pool.head = nullptr;
  obstack_init_default(&r->buffer_ob);
  pp_init_includes(r);
  // A literal name on a record inside the reader: it is never put on a chain that gets freed.
  r->dot_dir.name = ".";
  r->dot_dir.len = 1;
  return r;
}

// Frees the option records but not their arguments, which were stored without copying. After
// merge_include_chains the four directory lists are empty, so directories in use are not freed
// here.
static void free_pending(pp_pending *pend) {
  for (pp_pending_list *list : {&pend->directives, &pend->imacros, &pend->include}) {
    for (pp_pending_option *p = list->head; p;) {
      // The link is read before the record that holds it is freed.
      pp_pending_option *next = p->next;
      free(p);
      p = next;
    }
  }
  for (pp_dir_list *list : {&pend->quote, &pend->bracket, &pend->system, &pend->after})
    pp_free_dir_chain(list->head);
  free(pend);
}

static void free_header_maps(pp_header_map_list *list) {
  while (list) {
    pp_header_map_list *next = list->next;
    for (pp_header_map_entry *e = list->entries; e;) {
      pp_header_map_entry *following = e->next;
      // Both strings were allocated for the entry by read_name_map.
      free(e->name);
      free(e->replacement);
      free(e);
      e = following;
    }
    free(list->dir);
    free(list);
    list = next;
  }
}

unsigned int pp_destroy_reader(pp_reader *r) {
  while (r->buffer) pp_pop_buffer(r);
  // Read after the buffers are popped, so that errors raised by popping are counted, and before
  // the reader is freed.
  unsigned int errors = r->errors;
  free(r->macro_buffer);
  free(r->arg_tokens);
  deps_free(r->deps);
  obstack_free(&r->buffer_ob, nullptr);
  // A table handed in by the caller stays the caller's; only one made by pp_start_main_file is
  // destroyed, together with its nodes.
  if (r->our_hashtable) {
    identifier_table_destroy(r->hash_table);
    obstack_free(&r->hash_ob, nullptr);
  }
  line_map_free(&r->line_maps);
  // Popping buffers works on file records, so the table goes only after the loop above has emptied
  // the stack.
  pp_cleanup_includes(r);
  pp_free_pools(r);
  pp_free_lexer(r);
  // Null once pp_push_next_include has finished with it.
  if (r->opts.pending) free_pending(r->opts.pending);
  // The joined chains: the quote chain runs on into the bracket chain.
  pp_free_dir_chain(r->opts.quote_include ? r->opts.quote_include : r->opts.bracket_include);
  free_header_maps(r->opts.map_list);
  // The first context is part of the reader, so freeing begins with the one after it.
  for (pp_context *c = r->base_context.next; c;) {
    pp_context *next = c->next;
    free(c);
    c = next;
  }
  free(r);
  return errors;
}

// ---------------------------------------------------------------------
// Options.

enum opt_code {
// The same option file is expanded here to codes and below to table rows, so codes and rows share
// one order.
#define OPT(code, text, message) OPT_##code,
#include "cpp/options.def"
#undef OPT
  N_OPTS
};
static_assert(N_OPTS == 68, "the option table has 68 rows");

struct pp_option {
  const char *text;
  const char *message;  // for a missing argument; null when none is taken
  // Holds the length of text without its NUL, so an option word can have at most 255 characters.
  unsigned char length;
  unsigned char code;
};

static const pp_option option_table[N_OPTS] = {
#define OPT(code, text, message) {text, message, sizeof text - 1, OPT_##code},
#include "cpp/options.def"
#undef OPT
};

// The row of an option word (without its '-'): the row that is the whole
// word, else the longest row that is a prefix of it and takes an argument.
static const pp_option *lookup_option(const char *word) {
  const pp_option *best = nullptr;
  for (const pp_option &opt : option_table) {
    // A match of the first length characters also proves that word is long enough for the test of
    // the next one.
    if (strncmp(word, opt.text, opt.length) != 0) continue;
    // A whole match ends the search at once, whatever longer or shorter rows exist.
    if (word[opt.length] == 0) return &opt;
    // The longest prefix wins: "iwithprefixbeforex" is iwithprefixbefore with the argument "x",
    // not iwithprefix with "beforex". Rows without an argument cannot match a longer word.
    if (opt.message && (!best || opt.length > best->length)) best = &opt;
  }
  return best;
}

static void add_pending(pp_pending_list *list, const char *arg, pp_pending_action action) {
  auto *p = static_cast<pp_pending_option *>(xmalloc(sizeof(pp_pending_option)));
  p->next = nullptr;
  // The argument is kept by pointer, so the command line must stay in place until the pending
  // options are carried out.
  p->arg = arg;
  p->action = action;
  // Appending keeps the order of the command line, which matters when one option undoes another.
  if (list->tail)
    list->tail->next = p;
  else
    list->head = p;
  list->tail = p;
}

// A null option marks a continuation indented by 29 columns, an empty one by 28.
struct help_line {
  const char *option;
  const char *description;
};

static const help_line help_lines[] = {
    {"-include <file>", "Include the contents of <file> before other files"},
    {"-imacros <file>", "Accept definition of macros in <file>"},
    {"-iprefix <path>", "Specify <path> as a prefix for next two options"},
    {"-iwithprefix <dir>", "Add <dir> to the end of the system include path"},
    {"-iwithprefixbefore <dir>", "Add <dir> to the end of the main include path"},
    {"-isystem <dir>", "Add <dir> to the start of the system include path"},
    {"-idirafter <dir>", "Add <dir> to the end of the system include path"},
    {"-I <dir>", "Add <dir> to the end of the main include path"},
    {"-I-", "Fine-grained include path control; see info docs"},
    {"-nostdinc", "Do not search system include directories"},
    {nullptr, "(dirs specified with -isystem will still be used)"},
    {"-nostdinc++", "Do not search system include directories for C++"},
    {"-o <file>", "Put output into <file>"},
    {"-pedantic", "Issue all warnings demanded by strict ISO C"},
    {"-pedantic-errors", "Issue -pedantic warnings as errors instead"},
    {"-trigraphs", "Support ISO C trigraphs"},
    {"-lang-c", "Assume that the input sources are in C"},
    {"-lang-c89", "Assume that the input sources are in C89"},
    {"-lang-c++", "Assume that the input sources are in C++"},
    {"-lang-objc", "Assume that the input sources are in ObjectiveC"},
    {"-lang-objc++", "Assume that the input sources are in ObjectiveC++"},
    {"-lang-asm", "Assume that the input sources are in assembler"},
    {"-std=<std name>", "Specify the conformance standard; one of:"},
    {"", "zeb89, zeb99, c89, c99, iso9899:1990,"},
    {"", "iso9899:199409, iso9899:1999"},
    {"-+", "Allow parsing of C++ style features"},
    {"-w", "Inhibit warning messages"},
    {"-Wtrigraphs", "Warn if trigraphs are encountered"},
    {"-Wno-trigraphs", "Do not warn about trigraphs"},
    {"-Wcomment{s}", "Warn if one comment starts inside another"},
    {"-Wno-comment{s}", "Do not warn about comments"},
    {"-Wtraditional", "Warn about features not present in traditional C"},
    {"-Wno-traditional", "Do not warn about traditional C"},
    {"-Wundef", "Warn if an undefined macro is used by #if"},
    {"-Wno-undef", "Do not warn about testing undefined macros"},
    {"-Wimport", "Warn about the use of the #import directive"},
    {"-Wno-import", "Do not warn about the use of #import"},
    {"-Werror", "Treat all warnings as errors"},
    {"-Wno-error", "Do not treat warnings as errors"},
    {"-Wsystem-headers", "Do not suppress warnings from system headers"},
    {"-Wno-system-headers", "Suppress warnings from system headers"},
    {"-Wall", "Enable all preprocessor warnings"},
    {"-M", "Generate make dependencies"},
    {"-MM", "As -M, but ignore system header files"},
    {"-MD", "Generate make dependencies and compile"},
    {"-MMD", "As -MD, but ignore system header files"},
    {"-MF <file>", "Write dependency output to the given file"},
    {"-MG", "Treat missing header file as generated files"},
    {"-MP", "Generate phony targets for all headers"},
    {"-MQ <target>", "Add a MAKE-quoted target"},
    {"-MT <target>", "Add an unquoted target"},
    {"-D<macro>", "Define a <macro> with string '1' as its value"},
    {"-D<macro>=<val>", "Define a <macro> with <val> as its value"},
    {"-A<question>=<answer>", "Assert the <answer> to <question>"},
    {"-A-<question>=<answer>", "Disable the <answer> to <question>"},
    {"-U<macro>", "Undefine <macro> "},
    {"-v", "Display the version number"},
    {"-H", "Print the name of header files as they are used"},
    {"-C", "Do not discard comments"},
    {"-dM", "Display a list of macro definitions active at end"},
    {"-dD", "Preserve macro definitions in output"},
    {"-dN", "As -dD except that only the names are preserved"},
    {"-dI", "Include #include directives in the output"},
    {"-fpreprocessed", "Treat the input file as already preprocessed"},
    {"-ftabstop=<number>", "Distance between tab stops for column reporting"},
    {"-P", "Do not generate #line directives"},
    {"-$", "Do not allow '$' in identifiers"},
    {"-remap", "Remap file names when including files"},
    {"--version", "Display version information"},
    {"-h or --help", "Display this information"},
};

static void print_help() {
  fputs("Switches:\n", stdout);
  // The option column is padded to 26 characters; the -MP line alone is laid out with tabs.
  for (const help_line &line : help_lines) {
    if (!line.option)
      printf("%29s%s\n", "", line.description);
    else if (!*line.option)
      printf("%28s%s\n", "", line.description);
    else if (strcmp(line.option, "-MP") == 0)
      printf("  -MP\t\t\t    %s\n", line.description);
    else
      printf("  %-26s%s\n", line.option, line.description);
  }
}

// The -W words: each sets or (with "no-") clears one option.
static bool handle_warning_option(pp_reader *r, const char *word) {
  pp_options &o = r->opts;
  if (strcmp(word, "-Wall") == 0) {
    o.warn_trigraphs = 1;
    o.warn_comments = 1;
    return true;
  }
  // The word comes with its "-W", which is skipped here.
  const char *name = word + 2;
  unsigned char value = 1;
  // "-Wno-comments" is cut to "comments" with value 0 and so clears warn_comments. "-Wall" was
  // handled above and has no "no-" form.
  if (strncmp(name, "no-", 3) == 0) {
    name += 3;
    value = 0;
  }
  struct {
    // Two names may point to one flag, as "comment" and "comments" do.
    const char *name;
    unsigned char *flag;
  } const flags[] = {
      {"traditional", &o.warn_traditional}, {"trigraphs", &o.warn_trigraphs},
      {"comment", &o.warn_comments},        {"comments", &o.warn_comments},
      {"undef", &o.warn_undef},             {"import", &o.warn_import},
      {"error", &o.warnings_are_errors},    {"system-headers", &o.warn_system_headers},
  };
  for (const auto &flag : flags) {
    if (strcmp(name, flag.name) == 0) {
      *flag.flag = value;
      return true;
    }
  }
  return false;
}

// The include prefix followed by dir.
static char *with_prefix(pp_reader *r, const char *dir) {
  if (!r->opts.include_prefix) return xstrdup(dir);
  return concat(r->opts.include_prefix, dir, nullptr);
}

// Handles the option at argv[0] and returns how many words it used: 1, or 2 when the argument was
// a word of its own. Zero means that the word is not an option known here.
int pp_handle_option(pp_reader *r, int argc, char **argv, int ignore_unknown) {
  const char *word = argv[0];
  pp_options &o = r->opts;

  // A lone "-" counts as a file name. The first name is the input, the second the output, unless
  // -o has already given one.
  if (word[0] != '-' || word[1] == 0) {
    if (!o.in_fname)
      o.in_fname = word;
    else if (!o.out_fname)
      o.out_fname = word;
    else
      pp_fatal(r, "too many filenames. Type %s --help for usage info", pp_progname);
    return 1;
  }

  const pp_option *opt = lookup_option(word + 1);
  if (!opt) return 0;

  int used = 1;
  const char *arg = nullptr;
  if (opt->message) {
    // Warning words are matched as a whole later, so they are passed on with their "-W".
    if (opt->code == OPT_W) {
      arg = word;
    } else {
      // "-Ifoo" leaves "foo" as the argument; with "-I foo" nothing is left, and the next word is
      // taken and counted.
      arg = word + 1 + opt->length;
      if (!*arg) {
        if (argc < 2) {
          pp_fatal(r, opt->message, word);
          // The words that remain are reported as used, which ends the loop of pp_handle_options.
          return argc;
        }
        arg = argv[1];
        used = 2;
      }
    }
  }

  switch (opt->code) {
    case OPT_dollar: o.dollars_in_ident = 0; break;
    case OPT_plus: o.cplusplus = 1; o.cplusplus_comments = 1; break;
    case OPT_h:
    case OPT__help: print_help(); o.help_only = 1; break;
    case OPT__target_help: o.help_only = 1; break;
    case OPT__version: o.help_only = 1; r->print_version = true; break;
    case OPT_version: r->print_version = true; break;
    case OPT_v: o.verbose = 1; r->print_version = true; break;
    case OPT_C: o.discard_comments = 0; break;
    case OPT_D: add_pending(&o.pending->directives, arg, PD_DEFINE); break;
    case OPT_U: add_pending(&o.pending->directives, arg, PD_UNDEF); break;
    case OPT_A:
      // "-Aq=a" asserts and "-A-q=a" takes back, the second '-' being dropped from the stored
      // text.
      if (arg[0] != '-') {
        add_pending(&o.pending->directives, arg, PD_ASSERT);
      } else if (arg[1]) {
        add_pending(&o.pending->directives, arg + 1, PD_UNASSERT);
      } else {
        // "-A-" forgets every -D, -U and -A so far.
        for (pp_pending_option *p = o.pending->directives.head; p;) {
          pp_pending_option *next = p->next;
          free(p);
          p = next;
        }
        // The tail must go too, or the next add_pending would link onto a freed record.
        o.pending->directives.head = o.pending->directives.tail = nullptr;
      }
      break;
    case OPT_H: o.print_include_names = 1; break;
    case OPT_I:
      // Splits the path: directories given so far serve only quoted includes, later ones serve
      // both. "-Ia -I- -Ib" searches a and b for quotes but only b for brackets. It also stops
      // quoted searches from starting in the includer's directory.
      if (strcmp(arg, "-") == 0) {
        // A second split would free the quote list that the first one made.
        if (o.ignore_srcdir) {
          pp_fatal(r, "-I- specified twice");
          break;
        }
        o.ignore_srcdir = 1;
        pp_pending *pend = o.pending;
        pp_free_dir_chain(pend->quote.head);
        pend->quote = pend->bracket;
        pend->bracket.head = pend->bracket.tail = nullptr;
      } else {
        pp_append_include_chain(r, xstrdup(arg), BRACKET);
      }
      break;
    // The level is compared with a file's system mark: 2 lists system headers as well, 1 leaves
    // them out.
    case OPT_M: o.print_deps = 2; o.no_output = 1; break;
    case OPT_MM: o.print_deps = 1; o.no_output = 1; break;
    case OPT_MD: o.print_deps = 2; o.deps_file = arg; break;
    case OPT_MMD: o.print_deps = 1; o.deps_file = arg; break;
    case OPT_MF: o.deps_file = arg; break;
    case OPT_MG: o.print_deps_missing_files = 1; break;
    case OPT_MP: o.deps_phony_targets = 1; break;
    case OPT_MQ: deps_add_target(r->deps, arg, true); break;
    case OPT_MT: deps_add_target(r->deps, arg, false); break;
    case OPT_P: o.no_line_commands = 1; break;
    case OPT_W:
      // Zero tells the caller that the word is unknown; with ignore_unknown it is swallowed
      // instead.
      if (!handle_warning_option(r, arg) && !ignore_unknown) return 0;
      break;
    case OPT_d:
      // Each letter counts by itself, so "-dDI" sets both dumps. Of D, M and N the last one wins,
      // and other letters are ignored.
      for (const char *p = arg; *p; p++) {
        if (*p == 'D')
          o.dump_macros = dump_definitions;
        else if (*p == 'I')
          o.dump_includes = 1;
        else if (*p == 'M')
          o.dump_macros = dump_only;
        else if (*p == 'N')
          o.dump_macros = dump_names;
      }
      break;
    case OPT_fleading_underscore: o.user_label_prefix = "_"; break;
    case OPT_fno_leading_underscore: o.user_label_prefix = ""; break;
    case OPT_fno_operator_names: o.operator_names = 0; break;
    case OPT_fpreprocessed: o.preprocessed = 1; break;
    case OPT_fno_preprocessed: o.preprocessed = 0; break;
    case OPT_fshow_column: o.show_column = 1; break;
    case OPT_fno_show_column: o.show_column = 0; break;
    case OPT_fsigned_char: o.signed_char = 1; break;
    case OPT_funsigned_char: o.signed_char = 0; break;
    case OPT_ftabstop: {
      char *end;
      errno = 0;
      long n = strtol(arg, &end, 10);
      // strtol would accept leading blanks and a sign, hence the digit test. "8" is taken, while
      // "8x", "+8", "0" and "101" leave the tab stop as it was.
      if (ISDIGIT(arg[0]) && !*end && errno == 0 && n >= 1 && n <= 100)
        o.tabstop = unsigned(n);
      break;
    }
    case OPT_idirafter: pp_append_include_chain(r, xstrdup(arg), AFTER); break;
    case OPT_isystem: pp_append_include_chain(r, xstrdup(arg), SYSTEM); break;
    case OPT_iprefix:
      // Applies only to prefix options that come later, since with_prefix joins the strings as
      // soon as it meets one.
      o.include_prefix = arg;
      o.include_prefix_len = unsigned(strlen(arg));
      break;
    case OPT_iwithprefix: pp_append_include_chain(r, with_prefix(r, arg), SYSTEM); break;
    case OPT_iwithprefixbefore: pp_append_include_chain(r, with_prefix(r, arg), BRACKET); break;
    // The action is only a filler for this list and the next; both are walked for their file names
    // alone.
    case OPT_imacros: add_pending(&o.pending->imacros, arg, PD_DEFINE); break;
    case OPT_include: add_pending(&o.pending->include, arg, PD_DEFINE); break;
    case OPT_nostdinc: o.no_standard_includes = 1; break;
    case OPT_nostdincplusplus: o.no_standard_cplusplus_includes = 1; break;
    case OPT_o:
      // A file name given earlier as the second plain word also counts as the output.
      if (o.out_fname) {
        pp_fatal(r, "output filename specified twice");
        break;
      }
      o.out_fname = arg;
      break;
    case OPT_pedantic: o.pedantic = 1; break;
    case OPT_pedantic_errors: o.pedantic = 1; o.pedantic_errors = 1; break;
    case OPT_remap: o.remap = 1; break;
    case OPT_trigraphs: o.trigraphs = 1; break;
    case OPT_w: o.inhibit_warnings = 1; break;
    case OPT_lang_c:
    case OPT_std_zeb89: set_lang(r, lang_zeb89); break;
    case OPT_std_zeb99:
    case OPT_std_zeb9x: set_lang(r, lang_zeb99); break;
    case OPT_lang_c89:
    case OPT_std_c89:
    case OPT_std_iso9899_1990: set_lang(r, lang_stdc89); break;
    case OPT_std_iso9899_199409: set_lang(r, lang_stdc94); break;
    case OPT_std_c99:
    case OPT_std_c9x:
    case OPT_std_iso9899_1999:
    case OPT_std_iso9899_199x: set_lang(r, lang_stdc99); break;
    // The dialect turns on cplusplus, and with it the operator names in pp_finish_options.
    case OPT_lang_cplusplus: set_lang(r, lang_zebcxx); break;
    case OPT_std_cplusplus98: set_lang(r, lang_cxx98); break;
    case OPT_lang_objc: set_lang(r, lang_objc); break;
    case OPT_lang_objcplusplus: set_lang(r, lang_objcxx); break;
    case OPT_lang_asm: set_lang(r, lang_asm); break;
    default: break;
  }
  return used;
}

// Stops at the first word that is not recognised and returns its index, or argc when all were
// used. Unknown -W words do not stop it.
int pp_handle_options(pp_reader *r, int argc, char **argv) {
  int i = 0;
  while (i < argc) {
    int used = pp_handle_option(r, argc - i, argv + i, 1);
    if (!used) break;
    i += used;
  }
  return i;
}

// Settles options that depend on each other, so it has to run after the last option and before
// pp_start_main_file.
void pp_post_options(pp_reader *r) {
  pp_options &o = r->opts;
  if (r->print_version) fputs("Quelm CPP version 1.2 (80386, BSD syntax)\n", stderr);
  // The empty name stands for the standard stream from here on; open_file reads descriptor 0 for
  // it, and output_deps writes to stdout.
  if (!o.in_fname || strcmp(o.in_fname, "-") == 0) o.in_fname = "";
  if (!o.out_fname || strcmp(o.out_fname, "-") == 0) o.out_fname = "";
  if (o.cplusplus) o.warn_traditional = 0;
  // Filled in before init_builtins, which builds a macro definition from it.
  if (!o.user_label_prefix) o.user_label_prefix = "_";
  if (o.preprocessed) r->state.prevent_expansion = 1;
  // Has to come before the no_output test, so that -dM also drops the dump of #include lines.
  if (o.dump_macros == dump_only) o.no_output = 1;
  if (o.no_output) {
    // With -M and -dD the macro dump is dropped, because there is no output to carry it; -dM is
    // kept, being the output itself.
    if (o.dump_macros != dump_only) o.dump_macros = dump_none;
    o.dump_includes = 0;
  }
  // Needs the output name already settled above, so that an empty one sends the dependencies to
  // stdout.
  if (o.print_deps && !o.deps_file) o.deps_file = o.out_fname;
  if (!o.print_deps && (o.print_deps_missing_files || o.deps_phony_targets || o.deps_file))
    pp_fatal(r, "you must additionally specify either -M or -MM");
}

// ---------------------------------------------------------------------
// Start and finish.

static pp_dir *join_chains(pp_dir_list *lists, int count) {
  pp_dir *head = nullptr, *tail = nullptr;
  for (int i = 0; i < count; i++) {
    // An empty list adds nothing; taking its tail would lose the end of the chain built so far.
    if (!lists[i].head) continue;
    if (tail)
      tail->next = lists[i].head;
    else
      head = lists[i].head;
    tail = lists[i].tail;
    // The directories now belong to the joined chain.
    lists[i].head = lists[i].tail = nullptr;
  }
  return head;
}

static void merge_include_chains(pp_reader *r) {
  pp_pending *pend = r->opts.pending;
  // These are copies, so the lists in pend have to be emptied by hand. Otherwise free_pending
  // would free directories that are still searched. The order here is the search order: -I, then
  // system, then -idirafter.
  pp_dir_list bracket_lists[] = {pend->bracket, pend->system, pend->after};
  pend->bracket.head = pend->bracket.tail = nullptr;
  pend->system.head = pend->system.tail = nullptr;
  pend->after.head = pend->after.tail = nullptr;
  pp_dir *bracket = join_chains(bracket_lists, 3);
  if (pend->quote.head) {
    // The quote chain ends in the very same records as the bracket chain, so a quoted search runs
    // on into it and either chain can be walked to the end on its own.
    pend->quote.tail->next = bracket;
    r->opts.quote_include = pend->quote.head;
  } else {
    r->opts.quote_include = bracket;
  }
  pend->quote.head = pend->quote.tail = nullptr;
  r->opts.bracket_include = bracket;
}

static void print_search_list(pp_reader *r) {
  fputs("#include \"...\" search starts here:\n", stderr);
  // The bracket chain is the tail of the quote chain; its heading comes
  // where its first directory does, so an empty one has none.
  for (const pp_dir *dir = r->opts.quote_include; dir; dir = dir->next) {
    // Found by address, since this record is where the shared part begins.
    if (dir == r->opts.bracket_include) fputs("#include <...> search starts here:\n", stderr);
    fprintf(stderr, " %s\n", dir->name);
  }
  fputs("End of search list.\n", stderr);
}

// Preprocessed input that starts with a line marker names its original
// file: the marker is read at once.
static void read_original_filename(pp_reader *r) {
  pp_token *token = pp_lex_direct(r);
  if (token->type == CPP_HASH) {
    pp_token *number = pp_lex_direct(r);
    // The number is given back because the directive handler reads it itself, with the '#' already
    // taken.
    pp_backup_tokens(r, 1);
    if (number->type == CPP_NUMBER) {
      pp_handle_directive(r, token->flags & PREV_WHITE);
      return;
    }
  }
  // Gives back the first token. For a '#' without a number this is the second step back, so both
  // tokens are read again later.
  pp_backup_tokens(r, 1);
}

const char *pp_start_main_file(pp_reader *r, const char *fname, identifier_table *table) {
  // Without a table from the caller one is made here. Its obstack has to be ready before the first
  // lookup, as alloc_node allocates from it.
  if (!table) {
    table = identifier_table_create(13);
    obstack_init_default(&r->hash_ob);
    table->alloc_node = alloc_node;
    r->our_hashtable = true;
  }
  // Set before pp_init_directives and the lookups below, since alloc_node reaches the reader
  // through it.
  table->owner = r;
  r->hash_table = table;

  pp_init_directives(r);
  pp_init_pragmas(r);
  r->n_defined = pp_lookup_identifier(r, reinterpret_cast<const unsigned char *>("defined"), 7);
  r->n_true = pp_lookup_identifier(r, reinterpret_cast<const unsigned char *>("true"), 4);
  r->n_false = pp_lookup_identifier(r, reinterpret_cast<const unsigned char *>("false"), 5);
  r->n__STRICT_ANSI__ =
      pp_lookup_identifier(r, reinterpret_cast<const unsigned char *>("__STRICT_ANSI__"), 15);
  r->n__VA_ARGS__ =
      pp_lookup_identifier(r, reinterpret_cast<const unsigned char *>("__VA_ARGS__"), 11);
  r->n__VA_ARGS__->flags |= NODE_DIAGNOSTIC;

  // There are no standard include directories to add.
  merge_include_chains(r);
  // Printed after the merge, as the chains do not exist before it.
  if (r->opts.verbose) print_search_list(r);
  if (r->opts.print_deps) deps_add_default_target(r->deps, fname);

  r->state.save_comments = !r->opts.discard_comments;
  // Needs the chains and the identifiers above in place. On failure the error has been reported,
  // and the reader still has to be destroyed by the caller.
  if (!pp_read_main_file(r, fname)) return nullptr;
  // Switched on after the main file has been entered, so it is still off for that entry.
  r->line_maps.trace_includes = r->opts.print_include_names;
  if (r->opts.preprocessed) read_original_filename(r);
  // The name comes from the line map, so a line marker read just above can replace the name of the
  // file that was opened.
  return r->map->to_file;
}

// The C++ operator names and the operators they stand for.
static const struct {
  const char *name;
  pp_ttype op;
} operator_names[] = {
    {"and", CPP_AND_AND}, {"and_eq", CPP_AND_EQ}, {"bitand", CPP_AND},  {"bitor", CPP_OR},
    {"compl", CPP_COMPL}, {"not", CPP_NOT},       {"not_eq", CPP_NOT_EQ}, {"or", CPP_OR_OR},
    {"or_eq", CPP_OR_EQ}, {"xor", CPP_XOR},       {"xor_eq", CPP_XOR_EQ},
};

// The predefined macros: the built-ins, then those defined as text.
static const struct {
  const char *name;
  pp_builtin_kind kind;
} builtin_macros[] = {
    {"__TIME__", BT_TIME},         {"__DATE__", BT_DATE},
    {"__FILE__", BT_FILE},         {"__BASE_FILE__", BT_BASE_FILE},
    {"__LINE__", BT_SPECLINE},     {"__INCLUDE_LEVEL__", BT_INCLUDE_LEVEL},
    {"_Pragma", BT_PRAGMA},
};

// Each text is a name, a space and the value; nothing after the space gives an empty value.
static const char *const predefined_macros[] = {
    "__VERSION__ \"1.2\"",
    nullptr,  // __USER_LABEL_PREFIX__, from the options
    "__REGISTER_PREFIX__ ",
    "__HAVE_BUILTIN_SETJMP__ 1",
    "__SIZE_TYPE__ unsigned int",
    "__PTRDIFF_TYPE__ int",
    "__WCHAR_TYPE__ short unsigned int",
    "__WINT_TYPE__ unsigned int",
    "__STDC__ 1",
};
// Seven built-ins and nine texts, with the null place counted.
static_assert(sizeof builtin_macros / sizeof builtin_macros[0] +
                      sizeof predefined_macros / sizeof predefined_macros[0] ==
                  16,
              "16 predefined macros");

static void init_builtins(pp_reader *r) {
  for (const auto &b : builtin_macros) {
    pp_node *node = pp_lookup_identifier(r, reinterpret_cast<const unsigned char *>(b.name),
                                         unsigned(strlen(b.name)));
    // Built-ins have no text to define: the node is turned into a macro directly, and its kind
    // tells how the value is made.
    node->kind = NT_MACRO;
    node->flags |= NODE_BUILTIN | NODE_WARN;
    node->value.builtin = b.kind;
  }
  for (const char *text : predefined_macros) {
    if (text) {
      pp_define_builtin(r, text);
    } else {
      // With the prefix "_" this gives "__USER_LABEL_PREFIX__ _".
      char *def = concat("__USER_LABEL_PREFIX__ ", r->opts.user_label_prefix, nullptr);
      pp_define_builtin(r, def);
      free(def);
    }
  }
  const pp_options &o = r->opts;
  // Tests the flag and not the dialect, so "-+" on a C dialect defines these too.
  if (o.cplusplus) {
    pp_define_builtin(r, "__cplusplus 1");
    pp_define_builtin(r, "__TVK_WEAK__ 1");
  }
  if (o.objc) pp_define_builtin(r, "__OBJC__ 1");
  // This dialect has its c99 flag at 0 and needs a test of its own; the later version goes to
  // zeb99 as well as stdc99.
  if (o.lang == lang_stdc94)
    pp_define_builtin(r, "__STDC_VERSION__ 199409L");
  else if (o.c99)
    pp_define_builtin(r, "__STDC_VERSION__ 199901L");
  if (!o.signed_char) pp_define_builtin(r, "__CHAR_UNSIGNED__ 1");
  // Only the three strict C dialects define it; lang_cxx98 does not.
  if (o.lang == lang_stdc89 || o.lang == lang_stdc94 || o.lang == lang_stdc99)
    pp_define_builtin(r, "__STRICT_ANSI__ 1");
  if (o.lang == lang_asm) pp_define_builtin(r, "__ASSEMBLER__ 1");
}

static void free_pending_list(pp_pending_list *list) {
  for (pp_pending_option *p = list->head; p;) {
    pp_pending_option *next = p->next;
    free(p);
    p = next;
  }
  // Cleared because free_pending walks the same list again later.
  list->head = list->tail = nullptr;
}

// Runs after pp_start_main_file, with the main file's buffer at the bottom of the stack.
// Definitions come first, then -imacros files, then -include files, so each can use the macros of
// those before it.
void pp_finish_options(pp_reader *r) {
  if (r->opts.cplusplus && r->opts.operator_names) {
    for (const auto &op : operator_names) {
      pp_node *node = pp_lookup_identifier(r, reinterpret_cast<const unsigned char *>(op.name),
                                           unsigned(strlen(op.name)));
      node->flags |= NODE_OPERATOR;
      node->value.op = op.op;
    }
  }
  pp_pending *pend = r->opts.pending;
  // Preprocessed input has had its macros expanded already, so no built-ins or command-line macros
  // are added, but the lists are freed all the same.
  if (!r->opts.preprocessed) {
    pp_do_file_change(r, LC_RENAME, "<built-in>", 1, 0);
    init_builtins(r);
    pp_do_file_change(r, LC_RENAME, "<command line>", 1, 0);
    // Carried out in the order given: "-DX -UX" leaves X undefined, "-UX -DX" defines it.
    for (pp_pending_option *p = pend->directives.head; p; p = p->next) {
      switch (p->action) {
        case PD_DEFINE: pp_define(r, p->arg); break;
        case PD_UNDEF: pp_undef(r, p->arg); break;
        case PD_ASSERT: pp_assert(r, p->arg); break;
        case PD_UNASSERT: pp_unassert(r, p->arg); break;
      }
    }
    // Only the macros of -imacros files remain.
    for (pp_pending_option *p = pend->imacros.head; p; p = p->next) {
      if (pp_push_include(r, p->arg)) {
        // Makes the scan stop at the end of this file instead of running on into the main file
        // below. It is set only when a file was entered, because otherwise r->buffer would be the
        // main file's.
        r->buffer->return_at_eof = 1;
        pp_scan_to_eof(r);
      }
    }
  }
  free_pending_list(&pend->directives);
  free_pending_list(&pend->imacros);
  // Set only now, so that popping an -imacros file above did not start the -include files early.
  // From here pp_pop_file_buffer enters the next one whenever it gets back to the main file.
  r->include_phase = 1;
  r->next_include = pend->include.head;
  pp_push_next_include(r);
}

void pp_push_next_include(pp_reader *r) {
  while (pp_pending_option *p = r->next_include) {
    // Moves on before the file is entered, so that when it is popped the next call starts with its
    // successor.
    r->next_include = p->next;
    // A file that cannot be entered, being missing or guarded, is passed over and the next is
    // tried. For preprocessed input the loop only uses up the list.
    if (!r->opts.preprocessed && pp_push_include(r, p->arg)) return;
  }
  // None is left: back to the main file.
  r->include_phase = 2;
  // No file name in the list is needed any more; the null pointer keeps pp_destroy_reader from
  // freeing it twice.
  if (r->opts.pending) {
    free_pending(r->opts.pending);
    r->opts.pending = nullptr;
  }
  if (!r->opts.preprocessed) pp_do_file_change(r, LC_RENAME, r->line_maps.maps[0].to_file, 1, 0);
}

static void output_deps(pp_reader *r) {
  // Not null here, because pp_post_options falls back to the output name whenever print_deps is
  // set.
  const char *name = r->opts.deps_file;
  FILE *stream = stdout;
  if (*name) {
    stream = fopen(name, r->opts.print_deps_append ? "a" : "w");
    if (!stream) {
      pp_errno = errno;
      pp_notice_from_errno(r, name);
      return;
    }
  }
  deps_write(r->deps, stream, 72);
  if (r->opts.deps_phony_targets) deps_phony_targets(r->deps, stream);
  // fclose writes out what is still buffered, so a full disk may show only here. stdout is left
  // open for other output.
  if (stream != stdout && fclose(stream) != 0) pp_fatal(r, "I/O error on output");
}

void pp_finish(pp_reader *r) {
  while (r->buffer) pp_pop_buffer(r);
  // Popping the buffers can still report errors, so the count is tested after it, and a run with
  // errors writes no dependencies.
  if (r->opts.print_deps && !r->errors) output_deps(r);
  // Guards are recorded as files are popped, so the report has to wait for the loop above.
  if (r->opts.print_include_names) pp_report_missing_guards(r);
}
