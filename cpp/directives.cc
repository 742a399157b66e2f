// Directives: recognised at the start of a line, run by their handlers,
// with the stack of open conditionals of each buffer.
#include <cstdlib>
#include <cstring>

#include "cpp/internal.h"
#include "support/xmalloc.h"

// Runs the preprocessing directives. pp_handle_directive reads the token after a '#', finds the
// directive through a number stored in the identifier's node, and calls its handler between
// start_directive and end_directive. Directives given as text, such as those of pp_define or
// _Pragma, go through pp_run_directive, which makes the same calls on a buffer of their own.
// Handlers share their state through the reader: skipping and the buffer's if_stack carry the
// conditionals, mi_valid and mi_cmacro the detection of include guards. pp_init_directives must
// run before the first directive is looked up, as it stores those numbers.
#define DIRECTIVE(name, origin, flags) static void do_##name(pp_reader *r);
#include "cpp/directives.def"
#undef DIRECTIVE
static void do_linemarker(pp_reader *r);

// The rows stand in the order of directives.def, and the T_ numbers index them, as in
// pp_directive_table[T_elif]. A new row in that list needs a do_ function of the same name.
const pp_directive pp_directive_table[N_DIRECTIVES] = {
#define DIRECTIVE(name, origin, flags) \
  {do_##name, reinterpret_cast<const unsigned char *>(#name), sizeof #name - 1, origin, flags},
#include "cpp/directives.def"
#undef DIRECTIVE
};

// A '#' followed by a number.
static const pp_directive linemarker_dir = {
    do_linemarker, reinterpret_cast<const unsigned char *>("#"), 1, KANDR, IN_I};

// Usable only while a directive runs, since end_directive sets r->directive to null.
static inline const char *dname(const pp_reader *r) {
  return reinterpret_cast<const char *>(r->directive->name);
}

void pp_init_directives(pp_reader *r) {
  for (unsigned int i = 0; i < N_DIRECTIVES; i++) {
    const pp_directive *dir = &pp_directive_table[i];
    pp_node *node = pp_lookup_identifier(r, dir->name, dir->length);
    // The row number is stored plus 1 so that 0 can mean "no directive": row 0 is kept as 1, and
    // pp_handle_directive subtracts the 1 again.
    node->directive = static_cast<unsigned char>(i + 1);
  }
}

// ---------------------------------------------------------------------
// Directive state.

static void start_directive(pp_reader *r) {
  r->state.in_directive = 1;
  r->state.save_comments = 0;
  r->state.directive_eol = 0;
  // Saved because conditionals and callbacks report the directive's own line, whatever r->line has
  // become by then.
  r->directive_line = r->line;
}

// Handlers that switch files or change the line map call this first, so that nothing of the
// directive is left unread when the new state takes effect.
void pp_skip_rest_of_line(pp_reader *r) {
  // Macro contexts opened on the line end with it.
  while (r->context->prev) pp_pop_context(r);
  while (pp_lex_token(r)->type != CPP_EOF) {
  }
}

// With skip_line false the line stays unread, for the caller to take as ordinary text.
static void end_directive(pp_reader *r, bool skip_line) {
  if (skip_line) {
    pp_skip_rest_of_line(r);
    // The line's tokens are finished with, so their space is used again from the start of the
    // first run. keep_tokens is nonzero while pp_do__Pragma works, because tokens read before it
    // must stay in place.
    if (!r->keep_tokens) {
      r->cur_run = &r->base_run;
      r->cur_token = r->base_run.base;
    }
  }
  r->state.save_comments = !r->opts.discard_comments;
  r->state.in_directive = 0;
  r->state.angled_headers = 0;
  r->state.directive_eol = 0;
  r->directive = nullptr;
}

// Reads just one token; whatever follows it on the line is dropped later by end_directive.
void pp_check_eol(pp_reader *r) {
  if (pp_lex_token(r)->type != CPP_EOF)
    pp_pedwarn(r, "extra tokens at end of #%s directive", dname(r));
}

// The pedantic message is held back in skipped groups, those about traditional C are not. #elif
// has a message of its own, however it is indented.
static void directive_diagnostics(pp_reader *r, const pp_directive *dir, int indented) {
  if (r->opts.pedantic && !r->state.skipping && dir->origin == EXTENSION)
    pp_pedwarn(r, "#%s is a VRAX extension", dir->name);
  if (r->opts.warn_traditional) {
    if (dir == &pp_directive_table[T_elif])
      pp_warning(r, "suggest not using #elif in traditional C");
    else if (indented && dir->origin == KANDR)
      pp_warning(r, "traditional C ignores #%s with the # indented", dir->name);
    else if (!indented && dir->origin != KANDR)
      pp_warning(r, "suggest hiding #%s from traditional C with an indented #", dir->name);
  }
}

// Returns 1 when the line has been consumed, and 0 when the caller must take it as ordinary text;
// in that case the one token read here has been put back.
int pp_handle_directive(pp_reader *r, int indented) {
  const pp_directive *dir = nullptr;
  bool skip = true;

  start_directive(r);
  const pp_token *token = pp_lex_token(r);

  if (token->type == CPP_NAME) {
    if (token->val.node->directive) dir = &pp_directive_table[token->val.node->directive - 1];
  } else if (token->type == CPP_NUMBER && r->opts.lang != lang_asm) {
    // In assembler source a number after '#' makes no line marker: dir stays null and the lang_asm
    // case below leaves the line as text.
    dir = &linemarker_dir;
    if (r->opts.pedantic && !r->opts.preprocessed && !r->state.skipping)
      pp_pedwarn(r, "style of line directive is a VRAX extension");
  }

  if (dir) {
    // A directive without IF_COND ends the chance that the file is wrapped in a guard. This has to
    // come before the handler runs, because do_endif may set mi_valid again.
    if (!(dir->flags & IF_COND)) r->mi_valid = false;
    // In preprocessed input only unindented directives marked IN_I are still obeyed; other lines
    // that begin with '#' pass through as text.
    if (r->opts.preprocessed && (indented || !(dir->flags & IN_I))) {
      skip = false;
      dir = nullptr;
    } else {
      r->state.angled_headers = (dir->flags & INCL) != 0;
      if (!r->opts.preprocessed) directive_diagnostics(r, dir, indented);
      // In a skipped group only conditionals run, to keep the nesting right. For the others dir
      // becomes null while skip stays true, so the line is dropped.
      if (r->state.skipping && !(dir->flags & COND)) dir = nullptr;
    }
  } else if (token->type == CPP_EOF) {
    // The null directive.
  } else if (r->opts.lang == lang_asm) {
    skip = false;
  } else if (!r->state.skipping) {
    pp_error(r, "invalid preprocessing directive #%s", pp_token_as_text(r, token));
  }

  if (dir) {
    r->directive = dir;
    dir->handler(r);
  } else if (!skip) {
    pp_backup_tokens(r, 1);
  }
  end_directive(r, skip);
  return skip;
}

// ---------------------------------------------------------------------
// Macro names, #define and #undef.

// The macro name of #define, #undef, #ifdef and #ifndef, or null.
static pp_node *lex_macro_node(pp_reader *r) {
  // The name is read unexpanded; otherwise a macro that is already defined would be replaced by
  // its body before #undef or #ifdef saw it.
  const pp_token *token = pp_lex_token(r);
  if (token->type == CPP_NAME) {
    // A poisoned name also yields null, but with no message from this function.
    pp_node *node = token->val.node;
    if (node == r->n_defined)
      pp_error(r, "\"%s\" cannot be used as a macro name", pp_node_name(node));
    else if (!(node->flags & NODE_POISONED))
      return node;
  } else if (token->type == CPP_EOF) {
    pp_error(r, "no macro name given in #%s directive", dname(r));
  } else if (token->flags & NAMED_OP) {
    pp_error(r, "\"%s\" cannot be used as a macro name as it is an operator in C++",
             pp_node_name(token->val.node));
  } else {
    pp_error(r, "macro names must be identifiers");
  }
  return nullptr;
}

static void do_define(pp_reader *r) {
  pp_node *node = lex_macro_node(r);
  if (node && pp_create_definition(r, node) && r->cb.define)
    r->cb.define(r, r->directive_line, node);
}

static void do_undef(pp_reader *r) {
  pp_node *node = lex_macro_node(r);
  if (node && node->kind == NT_MACRO) {
    // The callback comes before pp_free_definition, so that it can still look at the macro.
    // Undefining a name that is no macro passes without a message.
    if (r->cb.undef) r->cb.undef(r, r->directive_line, node);
    if (node->flags & NODE_WARN) pp_warning(r, "undefining \"%s\"", pp_node_name(node));
    pp_free_definition(node);
  }
  pp_check_eol(r);
}

// ---------------------------------------------------------------------
// #include, #include_next and #import.

// The header name of an include directive, or null after an error;
// messages name the directive as `dir`.
static const pp_token *parse_include(pp_reader *r, const char *dir) {
  // Macros are expanded here, so the operand may be one, as in #define H "a.h" followed by
  // #include H. An expansion to < ... > arrives as separate tokens, which are joined below.
  const pp_token *header = pp_next_token(r);
  while (header->type == CPP_PADDING) header = pp_next_token(r);

  if (header->type == CPP_STRING || header->type == CPP_HEADER_NAME) {
    if (header->val.str.len == 0) {
      pp_error(r, "empty file name in #%s", dir);
      return nullptr;
    }
    return header;
  }
  if (header->type != CPP_LESS) {
    pp_error(r, "#%s expects \"FILENAME\" or <FILENAME>", dir);
    return nullptr;
  }

  // '<' and the tokens up to '>' make one header name.
  size_t size = 64, len = 0;
  unsigned char *text = pp_scratch(r, size);
  for (;;) {
    const pp_token *token = pp_next_token(r);
    if (token->type == CPP_PADDING) continue;
    if (token->type == CPP_GREATER) break;
    if (token->type == CPP_EOF) {
      // The error does not end the function: the name gathered up to the end of the line is still
      // returned, unless it is empty.
      pp_error(r, "missing terminating > character");
      break;
    }
    // Room for a possible blank and the token's longest spelling, worked out before either is
    // written: with len 60 and a bound of 10, need is 71 and size goes from 64 to 128.
    size_t need = len + 1 + pp_token_length(token);
    if (need > size) {
      while (size < need) size *= 2;
      text = pp_scratch(r, size);
    }
    // White space between two tokens becomes one blank, and none is kept after '<' or before '>':
    // < sys / x.h > gives "sys / x.h".
    if (len && (token->flags & PREV_WHITE)) text[len++] = ' ';
    len = size_t(pp_spell_token(r, token, text + len) - text);
  }
  if (len == 0) {
    pp_error(r, "empty file name in #%s", dir);
    return nullptr;
  }
  pp_token *result = pp_temp_token(r);
  result->type = CPP_HEADER_NAME;
  // The text of a pp_string must end in a NUL, which the scratch text lacks; the copy adds it.
  unsigned char *copy = pp_pool_alloc_text(r, len + 1);
  memcpy(copy, text, len);
  copy[len] = 0;
  result->val.str.len = uint32_t(len);
  result->val.str.text = copy;
  return result;
}

static void do_include_common(pp_reader *r, pp_include_type type) {
  const pp_token *header = parse_include(r, dname(r));
  if (!header) return;
  // This limit also stops a file that keeps including itself.
  if (r->line_maps.depth >= 200) {
    pp_fatal(r, "#include nested too deeply");
    return;
  }
  pp_check_eol(r);
  // The line is finished before pp_execute_include changes the input, so that no part of the
  // directive is left to be read after it.
  pp_skip_rest_of_line(r);
  if (r->cb.include) r->cb.include(r, r->directive_line, r->directive->name, header);
  pp_execute_include(r, header, type);
}

static void do_include(pp_reader *r) { do_include_common(r, IT_INCLUDE); }

static void do_import(pp_reader *r) {
  if (r->opts.warn_import) {
    // Switched off at the first use, so the warning comes once per reader.
    r->opts.warn_import = 0;
    pp_warning(r, "#import is obsolete, use an #ifndef wrapper in the header file");
  }
  do_include_common(r, IT_IMPORT);
}

static void do_include_next(pp_reader *r) {
  pp_include_type type = IT_INCLUDE_NEXT;
  // The main file has no including buffer.
  if (!r->buffer->prev) {
    pp_warning(r, "#include_next in primary source file");
    // Treated as a plain #include, so the header is still looked for.
    type = IT_INCLUDE;
  }
  do_include_common(r, type);
}

// ---------------------------------------------------------------------
// Conditionals.

static void push_conditional(pp_reader *r, bool skip, int type, const pp_node *cmacro) {
  pp_buffer *buffer = r->buffer;
  auto *ifs = static_cast<pp_if_stack *>(obstack_alloc(&r->buffer_ob, sizeof(pp_if_stack)));
  ifs->line = r->directive_line;
  ifs->next = buffer->if_stack;
  // Set when no later branch may be taken, because this one is or because the whole conditional
  // lies in skipped text. For #if 0 in live text it is 0, so an #else is read; for #if 0 inside a
  // skipped group it is 1.
  ifs->skip_elses = r->state.skipping || !skip;
  ifs->was_skipping = r->state.skipping;
  ifs->type = static_cast<unsigned char>(type);
  // A macro is remembered as a possible guard only while mi_valid holds and the file has no guard
  // yet.
  ifs->mi_cmacro = r->mi_valid && !pp_file_has_guard(buffer) ? cmacro : nullptr;
  // Must follow the assignments above, which need the state of the enclosing text.
  r->state.skipping = skip;
  buffer->if_stack = ifs;
}

static void do_ifdef(pp_reader *r) {
  // Starts as true so that a missing or bad name skips the group. In skipped text the name is not
  // even read, but the conditional is still pushed, for its #endif to pop.
  bool skip = true;
  if (!r->state.skipping) {
    if (const pp_node *node = lex_macro_node(r)) {
      skip = node->kind != NT_MACRO;
      pp_check_eol(r);
    }
  }
  push_conditional(r, skip, T_ifdef, nullptr);
}

static void do_ifndef(pp_reader *r) {
  bool skip = true;
  const pp_node *node = nullptr;
  if (!r->state.skipping) {
    node = lex_macro_node(r);
    if (node) {
      skip = node->kind == NT_MACRO;
      pp_check_eol(r);
    }
  }
  // The name goes along as a possible guard. #ifdef passes null instead, since a guard tests that
  // its macro is not defined.
  push_conditional(r, skip, T_ifndef, node);
}

// The open conditional that #else or #elif continues; reports a missing one
// and a branch after #else.
static pp_if_stack *next_branch(pp_reader *r) {
  // The stack belongs to the buffer, so a branch cannot continue a conditional that was opened in
  // the including file.
  pp_if_stack *ifs = r->buffer->if_stack;
  if (!ifs) {
    pp_error(r, "#%s without #if", dname(r));
    return nullptr;
  }
  // The conditional is returned even after this error; skip_elses, left at 1 by do_else, keeps the
  // extra branch skipped.
  if (ifs->type == T_else) {
    pp_error(r, "#%s after #else", dname(r));
    pp_error_at(r, ifs->line, 0, "the conditional began here");
  }
  return ifs;
}

static void do_else(pp_reader *r) {
  pp_if_stack *ifs = next_branch(r);
  if (!ifs) return;
  ifs->type = T_else;
  // skip_elses is 1 if a branch was taken, and the #else is skipped; if it is 0, the #else is
  // read. Setting it to 1 afterwards shuts out any further branch.
  r->state.skipping = ifs->skip_elses;
  ifs->skip_elses = 1;
  // With an #else the file can produce text even when the macro is defined, so the macro is no
  // guard.
  ifs->mi_cmacro = nullptr;
  if (!ifs->was_skipping) pp_check_eol(r);
}

static void do_endif(pp_reader *r) {
  pp_buffer *buffer = r->buffer;
  pp_if_stack *ifs = buffer->if_stack;
  if (!ifs) {
    pp_error(r, "#endif without #if");
    return;
  }
  if (!ifs->was_skipping) pp_check_eol(r);
  // The end of a file's outermost conditional may end a guard.
  if (!ifs->next && ifs->mi_cmacro) {
    r->mi_valid = true;
    r->mi_cmacro = ifs->mi_cmacro;
  }
  buffer->if_stack = ifs->next;
  r->state.skipping = ifs->was_skipping;
  // Comes last because ifs is read up to here. obstack_free also releases everything allocated on
  // buffer_ob after ifs, which fits because conditionals close in the reverse order of their
  // opening.
  obstack_free(&r->buffer_ob, ifs);
}

void pp_unwind_conditionals(pp_reader *r, pp_buffer *buffer) {
  // Gives one error for each open conditional, innermost first. Skipping is then switched off, so
  // that an unterminated #if 0 does not swallow text read after this buffer.
  for (pp_if_stack *ifs = buffer->if_stack; ifs; ifs = ifs->next)
    pp_error_at(r, ifs->line, 0, "unterminated #%s", pp_directive_table[ifs->type].name);
  buffer->if_stack = nullptr;
  r->state.skipping = 0;
}

static void do_if(pp_reader *r) {
  bool skip = true;
  const pp_node *cmacro = nullptr;
  if (!r->state.skipping) {
    // Cleared so that a macro left by an earlier expression is not taken for this one's guard.
    r->mi_ind_cmacro = nullptr;
    skip = !pp_parse_expr(r);
    cmacro = r->mi_ind_cmacro;
  }
  push_conditional(r, skip, T_if, cmacro);
}

static void do_elif(pp_reader *r) {
  pp_if_stack *ifs = next_branch(r);
  if (!ifs) return;
  ifs->type = T_elif;
  // Either a branch was taken already or the enclosing text is skipped. The expression is then not
  // parsed at all, so mistakes in it go unreported.
  if (ifs->skip_elses) {
    r->state.skipping = 1;
  } else {
    // The expression is read as in a branch that is taken.
    r->state.skipping = 0;
    r->state.skipping = !pp_parse_expr(r);
    // For #if 0, #elif 1, #elif 1: the first #elif finds skip_elses 0, is taken and sets it to 1;
    // the second is then skipped without its expression being read.
    ifs->skip_elses = !r->state.skipping;
  }
  ifs->mi_cmacro = nullptr;
}

// ---------------------------------------------------------------------
// #line and line markers.

// Reads a line number: a number of decimal digits only.  Returns false
// when it is not one.  A number beyond 32 bits reads as the largest line
// (so that no line wraps round to a small one); *too_big tells so.
static bool strtolinenum(const pp_string *text, uint32_t *number, bool *too_big) {
  uint32_t value = 0;
  *too_big = false;
  if (!text->len) return false;
  for (uint32_t i = 0; i < text->len; i++) {
    unsigned char c = text->text[i];
    if (c < '0' || c > '9') return false;
    uint32_t digit = unsigned(c - '0');
    // Tests for overflow before multiplying. After 429496729 the digit 5 still fits, as
    // (4294967295 - 5) / 10 is 429496729; for 6 the quotient is 429496728, so too_big is set. It
    // then stays set, but later characters must still be digits.
    if (value > (UINT32_MAX - digit) / 10) *too_big = true;
    value = *too_big ? UINT32_MAX : value * 10 + digit;
  }
  *number = value;
  return true;
}

// A file name of #line or a line marker: the string's text with its
// escapes interpreted, kept for the life of the reader.
static const char *line_file_name(pp_reader *r, const pp_token *token) {
  const unsigned char *p = token->val.str.text, *limit = p + token->val.str.len;
  // One byte per source character is enough, as each turn of the loop reads at least one and
  // writes exactly one; the extra byte holds the NUL.
  auto *name = static_cast<unsigned char *>(pp_pool_alloc(r, &r->definition_pool, token->val.str.len + 1));
  unsigned char *out = name;
  while (p < limit) {
    unsigned char c = *p++;
    // pp_interpret_escape moves p past the whole escape; the mask 0xff keeps its value within one
    // byte.
    if (c == '\\')
      *out++ = static_cast<unsigned char>(pp_interpret_escape(r, &p, limit, 0xff, 0));
    else
      *out++ = c;
  }
  *out = 0;
  return reinterpret_cast<const char *>(name);
}

// The next token with padding passed over.
static const pp_token *get_token_no_padding(pp_reader *r) {
  // Macro expansion can leave padding between tokens, and callers that test for a type such as
  // CPP_STRING would trip over it.
  for (;;) {
    const pp_token *token = pp_next_token(r);
    if (token->type != CPP_PADDING) return token;
  }
}

// The line number of #line or a line marker, or false after an error.
static bool read_line_number(pp_reader *r, const char *after, uint32_t *number) {
  const pp_token *token = get_token_no_padding(r);
  bool too_big;
  // CPP_NUMBER covers every preprocessing number, so 0x10 and 1.5 get this far and are turned down
  // by strtolinenum.
  if (token->type != CPP_NUMBER || !strtolinenum(&token->val.str, number, &too_big)) {
    // The end of the line is no token: it reads as nothing.
    const unsigned char *text =
        token->type == CPP_EOF ? reinterpret_cast<const unsigned char *>("") : pp_token_as_text(r, token);
    pp_error(r, "\"%s\" after %s is not a positive integer", text, after);
    return false;
  }
  // The dialect's range: up to 32767 in C89, up to 2147483647 in C99.
  uint32_t cap = r->opts.c99 ? 2147483647u : 32767u;
  // This is a warning only: the number is still used, including 0 and the 4294967295 that stands
  // for anything larger.
  if (r->opts.pedantic && (*number == 0 || *number > cap || too_big))
    pp_pedwarn(r, "line number out of range");
  return true;
}

static void do_line(pp_reader *r) {
  uint32_t number;
  if (!read_line_number(r, "#line", &number)) return;
  const char *fname = r->map->to_file;
  const pp_token *token = get_token_no_padding(r);
  if (token->type == CPP_STRING) {
    fname = line_file_name(r, token);
    pp_check_eol(r);
  } else if (token->type != CPP_EOF) {
    pp_error(r, "\"%s\" is not a valid filename", pp_token_as_text(r, token));
    return;
  }
  // pp_do_file_change ties r->line to the new number, so the directive's own line has to be read
  // to its end first.
  pp_skip_rest_of_line(r);
  pp_do_file_change(r, LC_RENAME, fname, number, r->map->sysp);
}

// A flag of a line marker greater than `last`, or 0.
static unsigned int read_flag(pp_reader *r, unsigned int last) {
  const pp_token *token = get_token_no_padding(r);
  if (token->type == CPP_NUMBER && token->val.str.len == 1) {
    unsigned int flag = unsigned(token->val.str.text[0] - '0');
    // Flags must rise, with 2 allowed only as the first and 4 only right after 3: "1 3 4", "2 3"
    // and "3" are accepted, while "1 2" and "1 4" are not.
    if (flag > last && flag <= 4 && (flag != 4 || last == 3) && (flag != 2 || last == 0))
      return flag;
  }
  if (token->type != CPP_EOF)
    pp_error(r, "invalid flag \"%s\" in line directive", pp_token_as_text(r, token));
  return 0;
}

static void do_linemarker(pp_reader *r) {
  // The number is read again, with the line's macros expanded.
  pp_backup_tokens(r, 1);
  uint32_t number;
  if (!read_line_number(r, "#", &number)) return;

  const char *fname = r->map->to_file;
  unsigned int sysp = r->map->sysp;
  line_map_reason reason = LC_RENAME;
  const pp_token *token = get_token_no_padding(r);
  if (token->type == CPP_STRING) {
    fname = line_file_name(r, token);
    // With a file name the system-header state comes from the flags alone; without one the current
    // state is kept.
    sysp = 0;
    unsigned int flag = read_flag(r, 0);
    if (flag == 1) {
      reason = LC_ENTER;
      pp_fake_include(r, fname);
      flag = read_flag(r, flag);
    } else if (flag == 2) {
      reason = LC_LEAVE;
      flag = read_flag(r, flag);
    }
    if (flag == 3) {
      sysp = 1;
      flag = read_flag(r, flag);
      // So sysp ends as 0 without flag 3, as 1 with it, and as 2 when 4 follows.
      if (flag == 4) sysp = 2;
    }
  } else if (token->type != CPP_EOF) {
    pp_error(r, "\"%s\" is not a valid filename", pp_token_as_text(r, token));
    return;
  }
  pp_skip_rest_of_line(r);
  pp_do_file_change(r, reason, fname, number, sysp);
}

// ---------------------------------------------------------------------
// #error, #warning and #ident.

// Writes the directive's name and the rest of its line as a message.
static void do_diagnostic(pp_reader *r, int level) {
  uint32_t line;
  unsigned int col;
  pp_current_position(r, &line, &col);
  // If the message is suppressed the text is left unread, and end_directive drops it.
  if (pp_begin_diagnostic(r, level, line, col)) {
    fprintf(stderr, "#%s ", dname(r));
    // Keeps the message as written: after #define foo bar, the line #error no foo still prints "no
    // foo".
    r->state.prevent_expansion++;
    pp_output_line(r, stderr);
    r->state.prevent_expansion--;
  }
}

static void do_error(pp_reader *r) { do_diagnostic(r, DL_ERROR); }
static void do_warning(pp_reader *r) { do_diagnostic(r, DL_WARNING_SYSHDR); }

static void do_ident(pp_reader *r) {
  const pp_token *token = get_token_no_padding(r);
  if (token->type != CPP_STRING) {
    pp_error(r, "invalid #ident directive");
    return;
  }
  if (r->cb.ident) r->cb.ident(r, r->directive_line, &token->val.str);
  pp_check_eol(r);
}

// ---------------------------------------------------------------------
// Pragmas.

static pp_pragma_entry *lookup_pragma(pp_pragma_entry *list, const pp_node *name) {
  // Comparing addresses is enough, as the identifier table holds one node per name.
  for (; list; list = list->next)
    if (list->name == name) return list;
  return nullptr;
}

static pp_pragma_entry *insert_pragma_entry(pp_reader *r, pp_pragma_entry **list,
                                            const pp_node *name, pp_pragma_handler handler) {
  auto *entry = static_cast<pp_pragma_entry *>(
      pp_pool_alloc(r, &r->definition_pool, sizeof(pp_pragma_entry)));
  entry->name = name;
  // A null handler is what makes an entry a namespace, which starts with an empty list of its own.
  entry->is_namespace = !handler;
  if (handler)
    entry->u.handler = handler;
  else
    entry->u.space = nullptr;
  entry->next = *list;
  *list = entry;
  return entry;
}

static const pp_node *pragma_name(pp_reader *r, const char *name) {
  return pp_lookup_identifier(r, reinterpret_cast<const unsigned char *>(name),
                              unsigned(strlen(name)));
}

void pp_register_pragma(pp_reader *r, const char *space, const char *name,
                        pp_pragma_handler handler) {
  // Refused because insert_pragma_entry would turn the entry into a namespace.
  if (!handler) {
    pp_ice(r, "registering pragma \"%s\" without a handler", name);
    return;
  }
  pp_pragma_entry **list = &r->pragmas;
  if (space) {
    const pp_node *space_node = pragma_name(r, space);
    pp_pragma_entry *entry = lookup_pragma(r->pragmas, space_node);
    if (!entry) {
      entry = insert_pragma_entry(r, &r->pragmas, space_node, nullptr);
    } else if (!entry->is_namespace) {
      pp_ice(r, "registering \"%s\" as both a pragma and a pragma namespace", space);
      return;
    }
    list = &entry->u.space;
  }
  const pp_node *node = pragma_name(r, name);
  if (pp_pragma_entry *entry = lookup_pragma(*list, node)) {
    if (entry->is_namespace)
      pp_ice(r, "registering \"%s\" as both a pragma and a pragma namespace", name);
    else if (space)
      pp_ice(r, "#pragma %s %s is already registered", space, name);
    else
      pp_ice(r, "#pragma %s is already registered", name);
    return;
  }
  insert_pragma_entry(r, list, node, handler);
}

static void do_pragma(pp_reader *r) {
  // Stays raised while the handler or the unknown_pragma callback runs, so they read their
  // operands unexpanded too.
  r->state.prevent_expansion++;
  const pp_token *token = get_token_no_padding(r);
  if (r->cb.line_change) r->cb.line_change(r, token, 1);
  unsigned int count = 1;
  const pp_pragma_entry *entry = nullptr;
  if (token->type == CPP_NAME) {
    entry = lookup_pragma(r->pragmas, token->val.node);
    if (entry && entry->is_namespace) {
      token = get_token_no_padding(r);
      count = 2;
      // An unknown or missing second word makes entry null, so the namespace entry, which has no
      // handler, is not called below.
      entry = token->type == CPP_NAME ? lookup_pragma(entry->u.space, token->val.node) : nullptr;
    }
  }
  if (entry) {
    entry->u.handler(r);
  } else if (r->cb.unknown_pragma) {
    pp_backup_tokens(r, count);
    r->cb.unknown_pragma(r, r->directive_line);
  }
  r->state.prevent_expansion--;
}

static void do_pragma_once(pp_reader *r) {
  pp_warning(r, "#pragma once is obsolete");
  // r->buffer would not do here: a _Pragma runs from a text buffer pushed on top of the file's.
  if (!pp_file_buffer(r)->prev)
    pp_warning(r, "#pragma once in main file");
  else
    pp_mark_file_once(r);
  pp_check_eol(r);
}

static void do_pragma_poison(pp_reader *r) {
  // Lets this line name identifiers that are poisoned already, which the loop passes over.
  r->state.poisoned_ok = 1;
  for (;;) {
    const pp_token *token = pp_lex_token(r);
    if (token->type == CPP_EOF) break;
    if (token->type != CPP_NAME) {
      pp_error(r, "invalid #pragma VRAX poison directive");
      break;
    }
    pp_node *node = token->val.node;
    if (node->flags & NODE_POISONED) continue;
    if (node->kind == NT_MACRO) {
      pp_warning(r, "poisoning existing macro \"%s\"", pp_node_name(node));
      pp_free_definition(node);
    }
    node->flags |= NODE_POISONED | NODE_DIAGNOSTIC;
  }
  r->state.poisoned_ok = 0;
}

static void do_pragma_system_header(pp_reader *r) {
  if (!pp_file_buffer(r)->prev) {
    pp_warning(r, "#pragma system_header ignored outside include file");
    return;
  }
  pp_check_eol(r);
  pp_skip_rest_of_line(r);
  const line_map *map = r->map;
  // Gives the current line the number it already has, so numbering goes on unchanged and only the
  // system-header state becomes 1.
  pp_do_file_change(r, LC_RENAME, map->to_file, source_line(map, r->line), 1);
}

static void do_pragma_dependency(pp_reader *r) {
  if (const pp_token *header = parse_include(r, "pragma dependency"))
    pp_warning(r, "!selka! cpplib/do_pragma_dependency (skipped) %s", header->val.str.text);
}

void pp_init_pragmas(pp_reader *r) {
  pp_register_pragma(r, nullptr, "poison", do_pragma_poison);
  pp_register_pragma(r, nullptr, "once", do_pragma_once);
  pp_register_pragma(r, "VRAX", "poison", do_pragma_poison);
  pp_register_pragma(r, "VRAX", "system_header", do_pragma_system_header);
  pp_register_pragma(r, "VRAX", "dependency", do_pragma_dependency);
}

// ---------------------------------------------------------------------
// Directives run from text.

// Runs directive dir_no on the text (count bytes followed by a NUL) as a
// line of its own.
void pp_run_directive(pp_reader *r, int dir_no, const unsigned char *text, size_t count) {
  // text holds only what follows the directive's name, since dir_no says which directive it is:
  // for T_define, for example, "NAME 1".
  pp_push_buffer(r, text, count, true, true);
  start_directive(r);
  r->buffer->saved_flags = 0;
  r->directive = &pp_directive_table[dir_no];
  r->directive->handler(r);
  // Reads the text to its end, and so must come before its buffer is popped.
  end_directive(r, true);
  pp_pop_buffer(r);
}

// Runs a directive on a copy of text in which the first `from` character
// becomes `to` (when `to` is not 0), followed by `tail`.
static void run_edited(pp_reader *r, int dir_no, const char *text, char from, char to,
                       const char *tail) {
  size_t len = strlen(text), tail_len = strlen(tail);
  auto *buf = static_cast<unsigned char *>(xmalloc(len + tail_len + 1));
  memcpy(buf, text, len);
  memcpy(buf + len, tail, tail_len + 1);
  // Only the first match in text changes, and the tail is not searched: "A=B=2" becomes "A B=2".
  if (to)
    if (void *p = memchr(buf, from, len)) *static_cast<unsigned char *>(p) = to;
  pp_run_directive(r, dir_no, buf, len + tail_len);
  // The copy lasts no longer than the run, so a handler may keep no pointer into it.
  free(buf);
}

void pp_define(pp_reader *r, const char *text) {
  // "NAME" alone defines NAME as 1; "NAME=VALUE" as VALUE.
  run_edited(r, T_define, text, '=', ' ', strchr(text, '=') ? "" : " 1");
}

// The text must read as it would after #define: '=' is not replaced and no default value is added.
void pp_define_builtin(pp_reader *r, const char *text) { run_edited(r, T_define, text, 0, 0, ""); }

void pp_undef(pp_reader *r, const char *text) { run_edited(r, T_undef, text, 0, 0, ""); }

// "PRED=ANSWER" becomes "PRED(ANSWER)".
void pp_assert(pp_reader *r, const char *text) {
  bool answer = strchr(text, '=');
  run_edited(r, T_assert, text, '=', '(', answer ? ")" : "");
}

void pp_unassert(pp_reader *r, const char *text) {
  bool answer = strchr(text, '=');
  // A text without '=' goes through as it is, and do_unassert then removes every answer of the
  // predicate.
  run_edited(r, T_unassert, text, '=', '(', answer ? ")" : "");
}

// _Pragma ("TEXT"): TEXT, with its escaped backslashes and quotes
// restored, runs as a #pragma line of its own.
void pp_do__Pragma(pp_reader *r) {
  // The tokens read here may lie on the following lines: those read so far
  // stay where they are.
  r->keep_tokens++;
  const pp_token *string = nullptr;
  const pp_token *last = get_token_no_padding(r);
  if (last->type == CPP_OPEN_PAREN) {
    const pp_token *token = last = get_token_no_padding(r);
    if (token->type == CPP_STRING || token->type == CPP_WSTRING) {
      last = get_token_no_padding(r);
      // Set only once the ')' has been seen, so the single test below covers every malformed form.
      if (last->type == CPP_CLOSE_PAREN) string = token;
    }
  }
  if (!string) {
    // The end of the file or of a macro argument is read again by the
    // caller, which stops there.
    if (last->type == CPP_EOF) pp_backup_tokens(r, 1);
    r->keep_tokens--;
    pp_error(r, "_Pragma takes a parenthesized string literal");
    return;
  }
  const unsigned char *p = string->val.str.text, *limit = p + string->val.str.len;
  auto *text = static_cast<unsigned char *>(xmalloc(string->val.str.len + 1));
  unsigned char *out = text;
  for (; p < limit; p++) {
    // Only an escaped backslash or quote loses its backslash; other escapes stay as they are. The
    // bound on p + 1 keeps a final backslash from reading past the text.
    if (*p == '\\' && p + 1 < limit && (p[1] == '\\' || p[1] == '"')) p++;
    *out++ = *p;
  }
  *out = 0;

  // The pragma may come from the middle of a macro's expansion: its line
  // is read apart from the contexts still to be read.
  pp_context *saved = r->context;
  pp_context base = {};
  // base has no prev, so pp_skip_rest_of_line, which pops contexts until prev is null, stops here
  // and leaves the interrupted expansion alone.
  r->context = &base;
  uint32_t line = r->line;
  pp_run_directive(r, T_pragma, text, size_t(out - text));
  r->line = line;
  r->keep_tokens--;
  // Contexts linked behind base during the run are reachable only through it, and base ends with
  // this function.
  for (pp_context *c = base.next; c;) {
    pp_context *next = c->next;
    free(c);
    c = next;
  }
  r->context = saved;
  free(text);
  if (r->buffer) r->buffer->saved_flags = BOL;
}

// ---------------------------------------------------------------------
// Assertions.

// Reads the answer of an assertion, '(' tokens ')'; false after an error.
// No answer is allowed in #if and, at the end of the line, in #unassert.
static bool parse_answer(pp_reader *r, int type, pp_answer **answerp) {
  *answerp = nullptr;
  const pp_token *paren = pp_next_token(r);
  if (paren->type != CPP_OPEN_PAREN) {
    // In #if the token belongs to the rest of the expression, as the && in #if #cpu && X, so it is
    // put back and the answer stays null.
    if (type == T_if) {
      pp_backup_tokens(r, 1);
      return true;
    }
    if (type == T_unassert && paren->type == CPP_EOF) return true;
    pp_error(r, "missing '(' after predicate");
    return false;
  }
  size_t size = 8, count = 0;
  auto *tokens = static_cast<pp_token *>(xmalloc(size * sizeof(pp_token)));
  bool ok = true;
  for (;;) {
    const pp_token *token = pp_next_token(r);
    if (token->type == CPP_PADDING) continue;
    // The first ')' ends the answer, so parentheses do not nest in it.
    if (token->type == CPP_CLOSE_PAREN) break;
    if (token->type == CPP_EOF) {
      pp_error(r, "missing ')' to complete answer");
      ok = false;
      break;
    }
    if (count == size) {
      size *= 2;
      tokens = static_cast<pp_token *>(xrealloc(tokens, size * sizeof(pp_token)));
    }
    // Copied because a token from pp_next_token is valid only until the next call.
    tokens[count++] = *token;
  }
  if (ok && count == 0) {
    pp_error(r, "predicate's answer is empty");
    ok = false;
  }
  if (ok) {
    tokens[0].flags &= static_cast<unsigned char>(~PREV_WHITE);
    // pp_answer itself has room for one token, so count - 1 more are added; count is at least 1,
    // as an empty answer was refused above.
    auto *answer = static_cast<pp_answer *>(pp_pool_alloc(
        r, &r->definition_pool, sizeof(pp_answer) + (count - 1) * sizeof(pp_token)));
    answer->next = nullptr;
    answer->count = unsigned(count);
    memcpy(answer->first, tokens, count * sizeof(pp_token));
    *answerp = answer;
  }
  free(tokens);
  return ok;
}

// Reads "PREDICATE" or "PREDICATE(ANSWER)" for #assert, #unassert (type)
// or #if; returns the predicate's node ("#" and the name), or null.
static pp_node *parse_assertion(pp_reader *r, pp_answer **answerp, int type) {
  pp_node *result = nullptr;
  *answerp = nullptr;
  r->state.prevent_expansion++;
  const pp_token *predicate = get_token_no_padding(r);
  if (predicate->type == CPP_EOF) {
    pp_error(r, "assertion without predicate");
  } else if (predicate->type != CPP_NAME) {
    pp_error(r, "predicate must be an identifier");
  } else if (parse_answer(r, type, answerp)) {
    const pp_node *name = predicate->val.node;
    unsigned int len = pp_node_len(name);
    auto *text = static_cast<unsigned char *>(xmalloc(len + 1));
    // No identifier begins with '#', so the predicate cpu has the node "#cpu" and does not clash
    // with a macro named cpu.
    text[0] = '#';
    memcpy(text + 1, pp_node_name(name), len);
    result = pp_lookup_identifier(r, text, len + 1);
    free(text);
  }
  r->state.prevent_expansion--;
  return result;
}

pp_node *pp_parse_assertion(pp_reader *r, pp_answer **answer) {
  return parse_assertion(r, answer, T_if);
}

// Where the answer is in the predicate's list (the link that points to
// it), or null.
static pp_answer **find_answer(pp_node *node, const pp_answer *candidate) {
  pp_answer **result;
  // Callers must check for NT_ASSERTION first, as value is a union. Returning the link and not the
  // answer lets do_unassert remove it without knowing what comes before.
  for (result = &node->value.answers; *result; result = &(*result)->next) {
    const pp_answer *answer = *result;
    if (answer->count != candidate->count) continue;
    unsigned int i = 0;
    while (i < answer->count && pp_tokens_equal(&answer->first[i], &candidate->first[i])) i++;
    if (i == answer->count) return result;
  }
  return nullptr;
}

bool pp_test_assertion(pp_node *node, const pp_answer *answer) {
  if (node->kind != NT_ASSERTION) return false;
  // Without an answer the test holds as soon as the predicate has any answer at all.
  return !answer || find_answer(node, answer);
}

static void do_assert(pp_reader *r) {
  pp_answer *answer;
  pp_node *node = parse_assertion(r, &answer, T_assert);
  if (!node) return;
  if (node->kind == NT_ASSERTION && find_answer(node, answer)) {
    pp_warning(r, "\"%s\" re-asserted", pp_node_name(node) + 1);
  } else {
    // On a node that is no assertion yet the union holds no list, so the chain starts from null.
    answer->next = node->kind == NT_ASSERTION ? node->value.answers : nullptr;
    node->kind = NT_ASSERTION;
    node->value.answers = answer;
  }
  pp_check_eol(r);
}

static void do_unassert(pp_reader *r) {
  pp_answer *answer;
  pp_node *node = parse_assertion(r, &answer, T_unassert);
  if (!node) return;
  if (!answer) {
    // All answers go.
    node->kind = NT_VOID;
    node->value.answers = nullptr;
    // No check of the line's end is needed: the answer is null only when parse_answer has met that
    // end.
    return;
  }
  if (node->kind == NT_ASSERTION) {
    if (pp_answer **link = find_answer(node, answer)) {
      *link = (*link)->next;
      // An NT_ASSERTION node with no answers would still pass pp_test_assertion when no answer is
      // given.
      if (!node->value.answers) node->kind = NT_VOID;
    }
  }
  pp_check_eol(r);
}

static void do_sccs(pp_reader *) {}

// ---------------------------------------------------------------------
// File changes.

void pp_do_file_change(pp_reader *r, line_map_reason reason, const char *to_file,
                       uint32_t to_line, unsigned int sysp) {
  // From r->line on, lines count from to_line in to_file. r->map is replaced before the callback,
  // which may look at it through the reader.
  r->map = line_map_add(&r->line_maps, reason, sysp, r->line, to_file, to_line);
  if (r->cb.file_change) r->cb.file_change(r, r->map);
}
