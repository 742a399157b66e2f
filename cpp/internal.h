// The records and routines that the parts of the preprocessor library share
// among themselves.  Clients use cpp/cpplib.h.
#ifndef QUELM_CPP_INTERNAL_H
#define QUELM_CPP_INTERNAL_H

#include "cpp/cpplib.h"
#include "cpp/mkdeps.h"
#include "support/obstack.h"
#include "support/splay-tree.h"

struct pp_file;
struct pp_if_stack;
struct pp_context;
struct pp_directive;
struct pp_pragma_entry;

// ---------------------------------------------------------------------
// Memory pools: lists of character blocks.

struct pp_block {
  pp_block *next;
  unsigned char *base;
  unsigned char *cur;
  unsigned char *limit;
};

struct pp_pool {
  pp_block *head;
};

// n bytes from a pool, aligned to 8.
void *pp_pool_alloc(pp_reader *reader, pp_pool *pool, size_t n);
// n bytes of text from the spelling pool.
unsigned char *pp_pool_alloc_text(pp_reader *reader, size_t n);
// Makes room for `extra` bytes after the `used` bytes at the top of the
// pool's head block (which stay contiguous) and returns their new start.
unsigned char *pp_pool_grow(pp_reader *reader, pp_pool *pool, unsigned char *data, size_t used,
                            size_t extra);

// Token runs.
constexpr unsigned int pp_run_size = 250;
struct pp_token_run {
  pp_token_run *next;
  pp_token_run *prev;
  pp_token *base;
  pp_token *limit;
  unsigned char *from_file;   // per slot: 1 when it holds a token read from the file
};

// ---------------------------------------------------------------------
// Search directories and header maps.

struct pp_header_map_entry {
  pp_header_map_entry *next;
  char *name;
  char *replacement;
};

// Header maps read so far, by directory.
struct pp_header_map_list {
  pp_header_map_list *next;
  char *dir;
  pp_header_map_entry *entries;
};

struct pp_dir {
  pp_dir *next;
  const char *name;
  unsigned int len;
  unsigned char sysp;           // 0 user, 1 system
  unsigned char map_read;       // the header map has been read
  unsigned char in_chain;       // belongs to a search chain (not a file's own directory)
  pp_header_map_entry *name_map;
};

// ---------------------------------------------------------------------
// Command-line work kept until the reader starts.

enum pp_pending_action : unsigned char { PD_DEFINE, PD_UNDEF, PD_ASSERT, PD_UNASSERT };

struct pp_pending_option {
  pp_pending_option *next;
  const char *arg;
  unsigned char action;  // pp_pending_action, for the directive list
};

struct pp_pending_list {
  pp_pending_option *head;
  pp_pending_option *tail;
};

struct pp_dir_list {
  pp_dir *head;
  pp_dir *tail;
};

struct pp_pending {
  pp_pending_list directives;   // -D, -U, -A in command-line order
  pp_dir_list quote;
  pp_dir_list bracket;
  pp_dir_list system;
  pp_dir_list after;
  pp_pending_list imacros;
  pp_pending_list include;
};

// ---------------------------------------------------------------------
// Buffers.

struct pp_buffer {
  const unsigned char *cur;         // next character
  const unsigned char *backup_to;   // start of the character being read
  const unsigned char *rlimit;      // one past the text; a NUL is there
  const unsigned char *line_base;   // start of the current line
  pp_buffer *prev;
  const unsigned char *buf;         // start of the text
  pp_file *inc;                     // file being read, or null
  pp_if_stack *if_stack;            // open conditionals
  unsigned int col_adjust;          // extra columns from tabs
  unsigned char saved_flags;        // flags for the next token
  const unsigned char *last_Wtrigraphs;  // last trigraph warned about
  unsigned char warned_cplusplus_comments;
  unsigned char from_stage3;        // no trigraphs or splices
  unsigned char return_at_eof;      // end of this buffer ends the token stream
  unsigned char dir_computed;       // dir below is filled
  unsigned char warned_eof;         // the missing final newline was reported
  pp_dir dir;                       // own directory: start of a quoted search
  const pp_dir *found_dir;          // where its file was found, for #include_next
};

pp_buffer *pp_push_buffer(pp_reader *reader, const unsigned char *text, size_t len,
                          bool from_stage3, bool return_at_eof);
void pp_pop_buffer(pp_reader *reader);

// ---------------------------------------------------------------------
// Conditionals.

struct pp_if_stack {
  pp_if_stack *next;
  uint32_t line;                // line of the directive
  const pp_node *mi_cmacro;     // controlling-macro candidate
  unsigned char skip_elses;     // skip the remaining branches
  unsigned char was_skipping;
  unsigned char type;           // directive number of the last branch
};

// ---------------------------------------------------------------------
// Macros.

struct pp_macro {
  pp_node **params;
  pp_token *expansion;
  uint32_t line;              // of the definition
  unsigned int count;         // expansion tokens
  unsigned short paramc;
  unsigned char fun_like : 1;
  unsigned char variadic : 1;
  unsigned char syshdr : 1;   // defined in a system header
};

// ---------------------------------------------------------------------
// Assertions: a predicate's answers, each a token list.

struct pp_answer {
  pp_answer *next;
  unsigned int count;
  pp_token first[1];          // count tokens
};

// ---------------------------------------------------------------------
// Pragmas: the top-level list and one list per namespace.

struct pp_pragma_entry {
  pp_pragma_entry *next;
  const pp_node *name;
  bool is_namespace;
  union {
    pp_pragma_handler handler;
    pp_pragma_entry *space;
  } u;
};

// ---------------------------------------------------------------------
// Macro contexts: the base context stands for the files; every macro
// being expanded pushes one above it.

struct pp_context {
  pp_context *next;
  pp_context *prev;
  const pp_token *first;      // direct: the tokens themselves
  const pp_token *last;
  const pp_token **pfirst;    // indirect: pointers to tokens
  const pp_token **plast;
  pp_block *buff;             // released when the context is popped
  pp_node *macro;             // the macro expanded, or null
  bool direct;
};

// ---------------------------------------------------------------------
// Include kinds.

enum pp_include_type { IT_INCLUDE = 0, IT_INCLUDE_NEXT = 1, IT_IMPORT = 2, IT_CMDLINE = 3 };

// ---------------------------------------------------------------------
// The reader.

struct pp_lexer_state {
  unsigned char in_directive;
  unsigned char skipping;
  unsigned char angled_headers;
  unsigned char save_comments;
  unsigned char lexing_comment;
  unsigned char va_args_ok;
  unsigned char poisoned_ok;
  unsigned char prevent_expansion;
  unsigned char parsing_args;     // 0 no, 1 looking for '(', 2 inside the arguments
  unsigned char directive_eol;    // the current directive's line has ended
};

struct pp_reader {
  pp_buffer *buffer;
  pp_lexer_state state;
  line_map_table line_maps;
  const line_map *map;
  uint32_t line;                  // logical line counter, from 1
  uint32_t directive_line;

  pp_pool definition_pool;        // macro bodies, assertions, pragmas
  pp_pool spelling_pool;          // token spellings and literal text
  pp_block *free_blocks;        // released blocks of the smallest size
  pp_block *free_large_blocks;  // released larger blocks

  pp_context base_context;
  pp_context *context;
  const pp_directive *directive;

  // Include-guard detection.
  const pp_node *mi_cmacro;       // the current file's candidate
  const pp_node *mi_ind_cmacro;   // candidate of a negated defined test in #if
  bool mi_valid;

  pp_token *cur_token;
  // The slot of the last token read from the file, or null when it must be
  // looked for again (__LINE__ gives its line).
  const pp_token *last_file_token;
  pp_token_run base_run;
  pp_token_run *cur_run;
  unsigned int lookaheads;
  unsigned int keep_tokens;

  unsigned int errors;            // stops at 1000

  uint32_t mls_line;              // where a multi-line string began
  unsigned int mls_col;

  unsigned char *macro_buffer;    // rendering of macro definitions
  unsigned int macro_buffer_len;

  splay_tree all_include_files;   // pp_file records by path
  unsigned int max_include_len;

  pp_token date;
  pp_token time;
  pp_token avoid_paste;           // padding with no source
  pp_token eof;
  pp_token directive_eof;         // the end of the current directive's line

  deps_record *deps;
  obstack hash_ob;                // nodes of the reader's own identifier table
  obstack buffer_ob;              // buffers and conditional entries

  pp_pragma_entry *pragmas;
  pp_callbacks cb;
  identifier_table *hash_table;
  pp_options opts;

  pp_node *n_defined;
  pp_node *n_true;
  pp_node *n_false;
  pp_node *n__STRICT_ANSI__;
  pp_node *n__VA_ARGS__;

  bool print_version;
  bool our_hashtable;

  pp_dir dot_dir;                 // "." for command-line includes

  // -include files: the next one to enter, and the phase (0 before the
  // -imacros files are done, 1 while -include files are read, 2 after).
  pp_pending_option *next_include;
  unsigned char include_phase;

  // Argument collection: token pointers of the arguments being read.
  const pp_token **arg_tokens;
  size_t arg_tokens_size;

  // Scratch storage for spellings and literals being built.
  unsigned char *scratch;
  size_t scratch_len;
};

constexpr unsigned int pp_error_limit = 1000;
constexpr unsigned int pp_tabstop_default = 8;

inline bool pp_in_system_header(const pp_reader *r) { return r->map && r->map->sysp; }

// Makes the scratch storage at least n bytes long.
unsigned char *pp_scratch(pp_reader *reader, size_t n);

// ---------------------------------------------------------------------
// Lexer (lex.cc).

// Initialises the trigraph map and the token runs.
void pp_init_lexer(pp_reader *reader);
void pp_free_lexer(pp_reader *reader);
// Lexes one token into the next slot of the current run.
pp_token *pp_lex_direct(pp_reader *reader);
// Lexes one token into the given slot (for pasting, where the text is a
// buffer of its own and holds no line end).
void pp_lex_into(pp_reader *reader, pp_token *slot);
// The next token at file level, with directives handled and skipped
// blocks dropped.
const pp_token *pp_lex_token(pp_reader *reader);
// The position used by messages of the plain entry points.
void pp_current_position(const pp_reader *reader, uint32_t *line, unsigned int *col);
// A temporary token with the line and column of the token before the
// current position: the next slot of the current run, or (while tokens
// are stepped back there) storage of its own.
pp_token *pp_temp_token(pp_reader *reader);
// The line of the last token read from the current file.
uint32_t pp_last_file_line(pp_reader *reader);
// Releases the blocks of a pool to the free list.
void pp_release_pool(pp_reader *reader, pp_pool *pool);
// A block with room for n bytes, from the free list when one there is not
// much larger; pp_release_block puts it back.
pp_block *pp_get_block(pp_reader *reader, size_t n);
void pp_release_block(pp_reader *reader, pp_block *block);
void pp_free_pools(pp_reader *reader);

// ---------------------------------------------------------------------
// Directives (directives.cc).

enum pp_directive_origin : unsigned char { KANDR = 0, STDC89 = 1, EXTENSION = 2 };
constexpr unsigned char COND = 0x01;     // a conditional
constexpr unsigned char IF_COND = 0x02;  // starts a conditional
constexpr unsigned char INCL = 0x04;     // takes a header name
constexpr unsigned char IN_I = 0x08;     // honoured in preprocessed input

enum pp_directive_number : unsigned char {
#define DIRECTIVE(name, origin, flags) T_##name,
#include "cpp/directives.def"
#undef DIRECTIVE
  N_DIRECTIVES
};
static_assert(N_DIRECTIVES == 19, "the directive table has 19 rows");

struct pp_directive {
  void (*handler)(pp_reader *reader);
  const unsigned char *name;
  unsigned char length;
  unsigned char origin;
  unsigned char flags;
};
extern const pp_directive pp_directive_table[N_DIRECTIVES];

void pp_init_directives(pp_reader *reader);
// Registers the built-in pragmas.
void pp_init_pragmas(pp_reader *reader);
// Handles the directive whose '#' was just read; returns 0 when the line
// is not a directive (the '#' is then an ordinary token).
int pp_handle_directive(pp_reader *reader, int indented);
// Warns when the directive's line goes on.
void pp_check_eol(pp_reader *reader);
// Reads the rest of the directive's line.
void pp_skip_rest_of_line(pp_reader *reader);
// Reports the conditionals still open in the buffer being popped.
void pp_unwind_conditionals(pp_reader *reader, pp_buffer *buffer);
// A file change: adds a map and tells the client.
void pp_do_file_change(pp_reader *reader, line_map_reason reason, const char *to_file,
                       uint32_t to_line, unsigned int sysp);
// Runs directive dir_no on text (count bytes and a NUL) as a line of its
// own.
void pp_run_directive(pp_reader *reader, int dir_no, const unsigned char *text, size_t count);
// Runs a directive from text: #define, #undef, #assert, #unassert.  A
// name alone gets the value 1, and "NAME=VALUE" defines NAME as VALUE.
void pp_define(pp_reader *reader, const char *text);
void pp_define_builtin(pp_reader *reader, const char *text);
void pp_undef(pp_reader *reader, const char *text);
void pp_assert(pp_reader *reader, const char *text);
void pp_unassert(pp_reader *reader, const char *text);
// The built-in _Pragma, after its name.
void pp_do__Pragma(pp_reader *reader);
// Reads an assertion after '#' in #if; returns the predicate's node (null
// after an error) and in *answer the answer given, or null.
pp_node *pp_parse_assertion(pp_reader *reader, pp_answer **answer);
// Whether a predicate has an answer (any answer when none is given).
bool pp_test_assertion(pp_node *predicate, const pp_answer *answer);

// ---------------------------------------------------------------------
// Macros (macro.cc).

// Parses the definition of node after "#define NAME"; returns false (and
// installs nothing) on error.
bool pp_create_definition(pp_reader *reader, pp_node *node);
// Removes a node's macro definition.
void pp_free_definition(pp_node *node);
// Leaves the current macro context.
void pp_pop_context(pp_reader *reader);
// Pushes a context of count tokens.
void pp_push_token_context(pp_reader *reader, pp_node *macro, const pp_token *first,
                           unsigned int count);

// Built-in macro kinds (6 is not used).
enum pp_builtin_kind : unsigned char {
  BT_SPECLINE = 0, BT_DATE = 1, BT_FILE = 2, BT_BASE_FILE = 3, BT_INCLUDE_LEVEL = 4,
  BT_TIME = 5, BT_PRAGMA = 7
};

// ---------------------------------------------------------------------
// #if expressions (expr.cc).

// Evaluates the expression of #if or #elif; sets mi_ind_cmacro when the
// expression is a negated defined test of one name.
bool pp_parse_expr(pp_reader *reader);

// ---------------------------------------------------------------------
// Files (files.cc).

void pp_init_includes(pp_reader *reader);
void pp_cleanup_includes(pp_reader *reader);
bool pp_read_main_file(pp_reader *reader, const char *fname);
// Finds and enters the file named by header (CPP_STRING or
// CPP_HEADER_NAME); returns whether a file was entered.
bool pp_execute_include(pp_reader *reader, const pp_token *header, pp_include_type type);
// Leaves the file read by the buffer being popped.
void pp_pop_file_buffer(pp_reader *reader, pp_buffer *buffer);
void pp_report_missing_guards(pp_reader *reader);
// Enters a file named on the command line (-include, -imacros), searched
// from "." and then the quote chain; returns whether it was entered.
bool pp_push_include(pp_reader *reader, const char *fname);
// Enters the next pending -include file, or returns to the main file when
// none is left.
void pp_push_next_include(pp_reader *reader);
// The buffer of the file being read (below any text buffers).
pp_buffer *pp_file_buffer(pp_reader *reader);
// Marks the file being read never to be read again.
void pp_mark_file_once(pp_reader *reader);
// Records a file named by a line marker as included.
void pp_fake_include(pp_reader *reader, const char *fname);
// Whether the file of the current buffer already has a guard.
bool pp_file_has_guard(const pp_buffer *buffer);
bool pp_included(pp_reader *reader, const char *fname);
// Tidies a path in place; returns it.
char *pp_simplify_path(char *path);
// Adds a directory (tidied; empty means ".") to the end of a chain of the
// pending record.
void pp_append_include_chain(pp_reader *reader, char *dir, int chain);
enum { QUOTE = 0, BRACKET, SYSTEM, AFTER };
void pp_free_dir_chain(pp_dir *dir);

// ---------------------------------------------------------------------
// Diagnostics (errors.cc).

// The program name of messages without a position.
extern const char *pp_progname;

enum pp_level { DL_WARNING = 0, DL_WARNING_SYSHDR, DL_PEDWARN, DL_ERROR, DL_FATAL, DL_ICE };
// Decides whether a message at a level is shown (counting it if it is an
// error) and writes its prefix.
bool pp_begin_diagnostic(pp_reader *reader, int level, uint32_t line, unsigned int col);
void pp_diagnostic(pp_reader *reader, int level, uint32_t line, unsigned int col,
                   const char *format, ...) __attribute__((format(printf, 5, 6)));

#endif
