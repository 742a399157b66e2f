// The C preprocessor library.
//
// A client creates a reader, hands it command-line options, starts it on
// the main file, pulls macro-expanded tokens one at a time and finishes
// it.  The reader calls back into its client through pp_callbacks.
// Calling order:
//   pp_create_reader; pp_handle_option(s) any number of times;
//   pp_post_options; pp_set_callbacks (or fill pp_get_callbacks);
//   pp_start_main_file; pp_finish_options; pp_next_token until CPP_EOF;
//   pp_finish; optionally pp_destroy_reader.
// A reader processes exactly one main file.  The preprocessor never ends
// the process: every error is counted in the reader (pp_error_count).
#ifndef QUELM_CPP_CPPLIB_H
#define QUELM_CPP_CPPLIB_H

#include <cstdint>
#include <cstdio>

#include "core/hashtable.h"
#include "cpp/line-map.h"

struct pp_reader;
struct pp_macro;
struct pp_answer;
struct pp_dir;
struct pp_pending;
struct pp_header_map_list;

// ---------------------------------------------------------------------
// Token kinds.

enum pp_ttype : unsigned char {
#define PP_OP(name, spelling) name,
#define PP_TK(name, category) name,
#include "cpp/tokens.def"
#undef PP_OP
#undef PP_TK
  N_TTYPES
};
static_assert(N_TTYPES == 68, "the token table has 68 rows");
static_assert(CPP_LESS_EQ == 27 && CPP_ATSIGN == 55 && CPP_NAME == 56, "token kind numbers");

// How a token of each kind is spelled.
enum pp_spell_category : unsigned char {
  SPELL_OPERATOR = 0,  // the table's text
  SPELL_CHAR = 1,      // the one character stored in the token
  SPELL_IDENT = 2,     // the identifier's text
  SPELL_NUMBER = 3,    // the stored text
  SPELL_STRING = 4,    // the stored text between delimiters
  SPELL_NONE = 5,      // not spellable
};

// Token flags.
constexpr unsigned char PREV_WHITE = 0x01;     // white space or a comment before it
constexpr unsigned char DIGRAPH = 0x02;        // spelled as a digraph
constexpr unsigned char STRINGIFY_ARG = 0x04;  // macro parameter preceded by #
constexpr unsigned char PASTE_LEFT = 0x08;     // followed by ## in a definition
constexpr unsigned char NAMED_OP = 0x10;       // a C++ operator written as a word
constexpr unsigned char NO_EXPAND = 0x20;      // a macro name not to be expanded again
constexpr unsigned char BOL = 0x40;            // first token of a line
constexpr unsigned char UNCLOSED = 0x80;       // an assembler literal ended by its line: no closing delimiter

// ---------------------------------------------------------------------
// Identifier nodes.  The preprocessor's part of an identifier node starts
// with the identifier table's entry, so the table's entry address is the
// node's address.  In the compiler this record sits inside the tree
// identifier node, right after its common header.

enum pp_node_kind : unsigned char { NT_VOID = 0, NT_MACRO = 1, NT_ASSERTION = 2 };

constexpr unsigned char NODE_OPERATOR = 0x01;    // a C++ operator name
constexpr unsigned char NODE_POISONED = 0x02;
constexpr unsigned char NODE_BUILTIN = 0x04;     // a built-in macro
constexpr unsigned char NODE_DIAGNOSTIC = 0x08;  // needs a diagnostic when lexed
constexpr unsigned char NODE_WARN = 0x10;        // warn on redefinition or #undef
constexpr unsigned char NODE_DISABLED = 0x20;    // being expanded

struct pp_node {
  identifier_entry ident;
  unsigned char directive;  // directive number + 1, 0 for none
  unsigned char kind;       // pp_node_kind
  unsigned char flags;      // NODE_*
  unsigned short arg_index; // parameter number while a definition is parsed, else 0
  union {
    pp_macro *macro;        // NT_MACRO, not built in
    pp_answer *answers;     // NT_ASSERTION
    unsigned char builtin;  // NT_MACRO with NODE_BUILTIN: the built-in kind
    unsigned char op;       // NODE_OPERATOR: the operator's token kind
  } value;
};

inline const unsigned char *pp_node_name(const pp_node *node) { return node->ident.text; }
inline unsigned int pp_node_len(const pp_node *node) { return node->ident.length; }
inline pp_node *pp_entry_node(identifier_entry *entry) {
  return reinterpret_cast<pp_node *>(entry);
}

// ---------------------------------------------------------------------
// Tokens.  Tokens are values, copied freely and never freed one by one.

struct pp_string {
  uint32_t len;
  const unsigned char *text;  // NUL-terminated
};

struct pp_token {
  uint32_t line;        // logical line
  uint16_t col;         // column of the first character, from 1
  unsigned char type;   // pp_ttype
  unsigned char flags;
  union {
    pp_node *node;          // CPP_NAME, and operators with NAMED_OP
    pp_string str;          // numbers, string-like kinds, comments
    uint32_t arg_no;        // CPP_MACRO_ARG, from 1
    unsigned char c;        // CPP_OTHER
    const pp_token *source; // CPP_PADDING: the token it stands for, or null
  } val;
};

// ---------------------------------------------------------------------
// Options.

// Language dialects.
enum pp_lang : unsigned char {
  lang_zeb89 = 0,
  lang_zeb99,
  lang_stdc89,
  lang_stdc94,
  lang_stdc99,
  lang_zebcxx,
  lang_cxx98,
  lang_objc,
  lang_objcxx,
  lang_asm,
};

struct pp_options {
  const char *in_fname;
  const char *out_fname;
  unsigned int tabstop;             // 1-100, default 8
  pp_pending *pending;              // command-line work not yet done
  const char *deps_file;            // dependency output file, or null
  pp_dir *quote_include;            // search chains, joined at start
  pp_dir *bracket_include;
  pp_header_map_list *map_list;     // header maps read so far (-remap)
  const char *include_prefix;       // -iprefix
  unsigned int include_prefix_len;
  const char *user_label_prefix;    // default "_"
  unsigned char lang;               // pp_lang

  unsigned char verbose;
  unsigned char signed_char;        // default 1
  unsigned char cplusplus;
  unsigned char cplusplus_comments;
  unsigned char objc;
  unsigned char discard_comments;   // default 1
  unsigned char trigraphs;
  unsigned char digraphs;
  unsigned char extended_numbers;
  unsigned char print_deps;         // 0 none, 1 user headers only, 2 all
  unsigned char deps_phony_targets;
  unsigned char print_deps_missing_files;
  unsigned char print_deps_append;
  unsigned char print_include_names;
  unsigned char pedantic_errors;
  unsigned char inhibit_warnings;
  unsigned char warn_system_headers;
  unsigned char inhibit_errors;
  unsigned char warn_comments;
  unsigned char warn_trigraphs;
  unsigned char warn_import;        // default 1
  unsigned char warn_traditional;
  unsigned char warnings_are_errors;
  unsigned char no_output;
  unsigned char remap;
  unsigned char no_line_commands;
  unsigned char ignore_srcdir;      // set by -I-
  unsigned char dollars_in_ident;
  unsigned char warn_undef;
  unsigned char c99;
  unsigned char pedantic;
  unsigned char preprocessed;
  unsigned char no_standard_includes;
  unsigned char no_standard_cplusplus_includes;
  unsigned char dump_macros;        // 0 none, 1 -dM, 2 -dN, 3 -dD
  unsigned char dump_includes;      // -dI
  unsigned char show_column;        // default 1
  unsigned char operator_names;     // default 1
  unsigned char help_only;
};

enum { dump_none = 0, dump_only = 1, dump_names = 2, dump_definitions = 3 };

// ---------------------------------------------------------------------
// Callbacks.  Any entry may be null; each receives the reader first.

struct pp_callbacks {
  // The first token of every logical line read outside directives.
  void (*line_change)(pp_reader *reader, const pp_token *token, int parsing_args);
  // After every line-map change (enter, leave, rename).
  void (*file_change)(pp_reader *reader, const line_map *map);
  // #include, #include_next and #import, before the file is searched.
  void (*include)(pp_reader *reader, uint32_t line, const unsigned char *directive,
                  const pp_token *header);
  void (*define)(pp_reader *reader, uint32_t line, pp_node *node);
  void (*undef)(pp_reader *reader, uint32_t line, pp_node *node);
  void (*ident)(pp_reader *reader, uint32_t line, const pp_string *text);
  // A #pragma that no handler takes; its tokens are still to be read.
  void (*unknown_pragma)(pp_reader *reader, uint32_t line);
};

// ---------------------------------------------------------------------
// The reader.

pp_reader *pp_create_reader(pp_lang lang);
pp_options *pp_get_options(pp_reader *reader);
pp_callbacks *pp_get_callbacks(pp_reader *reader);
line_map_table *pp_get_line_maps(pp_reader *reader);
void pp_set_callbacks(pp_reader *reader, const pp_callbacks *callbacks);

// The name that messages use when no file is open, and in option errors.
void pp_set_program_name(const char *name);

// Decodes the option at argv[0] (argc words remain) and returns the number
// of words it took, 0 when it is not a preprocessor option.
int pp_handle_option(pp_reader *reader, int argc, char **argv, int ignore_unknown);
// Decodes options until one is not taken; returns the words consumed.
int pp_handle_options(pp_reader *reader, int argc, char **argv);
void pp_post_options(pp_reader *reader);

// Starts the main file, with the given identifier table or (null) one of
// the reader's own.  Returns the main file's name, or null when it could
// not be opened.
const char *pp_start_main_file(pp_reader *reader, const char *fname, identifier_table *table);
void pp_finish_options(pp_reader *reader);

// The next macro-expanded token; valid until the next call.
const pp_token *pp_next_token(pp_reader *reader);
// Steps back over the last `count` tokens read.
void pp_backup_tokens(pp_reader *reader, unsigned int count);
// Reads and drops tokens up to CPP_EOF.
void pp_scan_to_eof(pp_reader *reader);
// Whether the macro being expanded was defined in a system header.
bool pp_expanding_system_macro(pp_reader *reader);

pp_node *pp_lookup_identifier(pp_reader *reader, const unsigned char *text, unsigned int len);
bool pp_defined_p(pp_reader *reader, const unsigned char *text, unsigned int len);
// Calls callback on every node of the identifier table until it returns 0.
void pp_forall_identifiers(pp_reader *reader, int (*callback)(pp_reader *, pp_node *, void *),
                           void *data);

// A pragma handler; it reads the rest of the directive with pp_next_token
// (macros are not expanded there).
typedef void (*pp_pragma_handler)(pp_reader *reader);
// Registers a handler for "#pragma NAME" or, with a namespace, for
// "#pragma SPACE NAME".
void pp_register_pragma(pp_reader *reader, const char *space, const char *name,
                        pp_pragma_handler handler);

// The definition of a macro as text: "NAME(PARAMS) BODY"; valid until the
// next call.  Null for a node that is not a macro.
const unsigned char *cpp_macro_definition(pp_reader *reader, const pp_node *node);

unsigned int pp_error_count(pp_reader *reader);
void pp_finish(pp_reader *reader);
unsigned int pp_destroy_reader(pp_reader *reader);

// ---------------------------------------------------------------------
// Token spelling, output and literals.

// An upper bound of the length of a token's spelling.
unsigned int pp_token_length(const pp_token *token);
// Spells a token into buffer (at least pp_token_length bytes); returns the
// end of the text (no NUL is written).
unsigned char *pp_spell_token(pp_reader *reader, const pp_token *token, unsigned char *buffer);
// The NUL-terminated spelling, in the reader's spelling pool.
unsigned char *pp_token_as_text(pp_reader *reader, const pp_token *token);
const char *pp_token_type_name(unsigned int type);
bool pp_token_is_identifier(const pp_token *token, const char *text);
void pp_output_token(const pp_token *token, FILE *stream);
bool pp_tokens_equal(const pp_token *a, const pp_token *b);
// Whether printing b right after a would lex differently.
bool pp_avoid_paste(pp_reader *reader, const pp_token *a, const pp_token *b);
// Reads tokens up to CPP_EOF and writes them, then a newline.
void pp_output_line(pp_reader *reader, FILE *stream);
// Copies text, escaping backslashes, double quotes and unprintable
// characters; returns the end.  dest needs room for 4 * len bytes.
unsigned char *pp_quote_string(unsigned char *dest, const unsigned char *text, unsigned int len);
// Interprets the escape after a backslash at *cursor (before limit) with a
// character mask; the cursor is left after it.
uint32_t pp_interpret_escape(pp_reader *reader, const unsigned char **cursor,
                             const unsigned char *limit, uint32_t mask, int traditional);
// The value of a CPP_CHAR or CPP_WCHAR token; *chars_seen receives the
// number of characters.
uint32_t pp_interpret_charconst(pp_reader *reader, const pp_token *token, int warn_multi,
                                int traditional, unsigned int *chars_seen);

// ---------------------------------------------------------------------
// Diagnostics.  Positions are those of the last token read, or explicit.

void pp_warning(pp_reader *reader, const char *format, ...) __attribute__((format(printf, 2, 3)));
void pp_warning_syshdr(pp_reader *reader, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
void pp_pedwarn(pp_reader *reader, const char *format, ...) __attribute__((format(printf, 2, 3)));
void pp_error(pp_reader *reader, const char *format, ...) __attribute__((format(printf, 2, 3)));
void pp_fatal(pp_reader *reader, const char *format, ...) __attribute__((format(printf, 2, 3)));
void pp_ice(pp_reader *reader, const char *format, ...) __attribute__((format(printf, 2, 3)));
void pp_warning_at(pp_reader *reader, uint32_t line, unsigned int col, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
void pp_pedwarn_at(pp_reader *reader, uint32_t line, unsigned int col, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
void pp_error_at(pp_reader *reader, uint32_t line, unsigned int col, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
// "NAME: TEXT" with the text of the current error number.
void pp_error_from_errno(pp_reader *reader, const char *name);
// Likewise ("stdout" for an empty name), counted as an error but without a
// position.
void pp_notice_from_errno(pp_reader *reader, const char *name);

// The error number of the last failed file operation.
extern int pp_errno;

#endif
