// Directives: recognised at the start of a line, run by their handlers,
// with the stack of open conditionals of each buffer.
#include <cstring>

#include "cpp/internal.h"
#include "support/xmalloc.h"

#define DIRECTIVE(name, origin, flags) static void do_##name(pp_reader *r);
#include "cpp/directives.def"
#undef DIRECTIVE
static void do_linemarker(pp_reader *r);

const pp_directive pp_directive_table[N_DIRECTIVES] = {
#define DIRECTIVE(name, origin, flags) \
  {do_##name, reinterpret_cast<const unsigned char *>(#name), sizeof #name - 1, origin, flags},
#include "cpp/directives.def"
#undef DIRECTIVE
};

// A '#' followed by a number.
static const pp_directive linemarker_dir = {
    do_linemarker, reinterpret_cast<const unsigned char *>("#"), 1, KANDR, IN_I};

static inline const char *dname(const pp_reader *r) {
  return reinterpret_cast<const char *>(r->directive->name);
}

void pp_init_directives(pp_reader *r) {
  for (unsigned int i = 0; i < N_DIRECTIVES; i++) {
    const pp_directive *dir = &pp_directive_table[i];
    pp_node *node = pp_lookup_identifier(r, dir->name, dir->length);
    node->directive = static_cast<unsigned char>(i + 1);
  }
}

// ---------------------------------------------------------------------
// Directive state.

static void start_directive(pp_reader *r) {
  r->state.in_directive = 1;
  r->state.save_comments = 0;
  r->state.directive_eol = 0;
  r->directive_line = r->line;
}

void pp_skip_rest_of_line(pp_reader *r) {
  // Macro contexts opened on the line end with it.
  while (r->context->prev) {
    pp_context *context = r->context;
    if (context->macro) context->macro->flags &= ~NODE_DISABLED;
    if (context->buff) {
      context->buff->next = r->free_blocks;
      r->free_blocks = context->buff;
      context->buff = nullptr;
    }
    r->context = context->prev;
  }
  while (pp_lex_token(r)->type != CPP_EOF) {
  }
}

static void end_directive(pp_reader *r, bool skip_line) {
  if (skip_line) {
    pp_skip_rest_of_line(r);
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

void pp_check_eol(pp_reader *r) {
  if (pp_lex_token(r)->type != CPP_EOF)
    pp_pedwarn(r, "extra tokens at end of #%s directive", dname(r));
}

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

int pp_handle_directive(pp_reader *r, int indented) {
  const pp_directive *dir = nullptr;
  bool skip = true;

  start_directive(r);
  const pp_token *token = pp_lex_token(r);

  if (token->type == CPP_NAME) {
    if (token->val.node->directive) dir = &pp_directive_table[token->val.node->directive - 1];
  } else if (token->type == CPP_NUMBER && r->opts.lang != lang_asm) {
    dir = &linemarker_dir;
    if (r->opts.pedantic && !r->opts.preprocessed && !r->state.skipping)
      pp_pedwarn(r, "style of line directive is a VRAX extension");
  }

  if (dir) {
    if (!(dir->flags & IF_COND)) r->mi_valid = false;
    if (r->opts.preprocessed && (indented || !(dir->flags & IN_I))) {
      skip = false;
      dir = nullptr;
    } else {
      r->state.angled_headers = (dir->flags & INCL) != 0;
      if (!r->opts.preprocessed) directive_diagnostics(r, dir, indented);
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
  const pp_token *token = pp_lex_token(r);
  if (token->type == CPP_NAME) {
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
    if (r->cb.undef) r->cb.undef(r, r->directive_line, node);
    if (node->flags & NODE_WARN) pp_warning(r, "undefining \"%s\"", pp_node_name(node));
    pp_free_definition(node);
  }
  pp_check_eol(r);
}

// ---------------------------------------------------------------------
// #include, #include_next and #import.

// The header name of an include directive, or null after an error.
static const pp_token *parse_include(pp_reader *r) {
  const pp_token *header = pp_next_token(r);
  while (header->type == CPP_PADDING) header = pp_next_token(r);

  if (header->type == CPP_STRING || header->type == CPP_HEADER_NAME) {
    if (header->val.str.len == 0) {
      pp_error(r, "empty file name in #%s", dname(r));
      return nullptr;
    }
    return header;
  }
  if (header->type != CPP_LESS) {
    pp_error(r, "#%s expects \"FILENAME\" or <FILENAME>", dname(r));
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
      pp_error(r, "missing terminating > character");
      break;
    }
    size_t need = len + 1 + pp_token_length(token);
    if (need > size) {
      while (size < need) size *= 2;
      text = pp_scratch(r, size);
    }
    if (len && (token->flags & PREV_WHITE)) text[len++] = ' ';
    len = size_t(pp_spell_token(r, token, text + len) - text);
  }
  if (len == 0) {
    pp_error(r, "empty file name in #%s", dname(r));
    return nullptr;
  }
  pp_token *result = pp_temp_token(r);
  result->type = CPP_HEADER_NAME;
  unsigned char *copy = pp_pool_alloc_text(r, len + 1);
  memcpy(copy, text, len);
  copy[len] = 0;
  result->val.str.len = uint32_t(len);
  result->val.str.text = copy;
  return result;
}

static void do_include_common(pp_reader *r, pp_include_type type) {
  const pp_token *header = parse_include(r);
  if (!header) return;
  if (r->line_maps.depth >= 200) {
    pp_fatal(r, "#include nested too deeply");
    return;
  }
  pp_check_eol(r);
  pp_skip_rest_of_line(r);
  if (r->cb.include) r->cb.include(r, r->directive_line, r->directive->name, header);
  pp_execute_include(r, header, type);
}

static void do_include(pp_reader *r) { do_include_common(r, IT_INCLUDE); }

static void do_import(pp_reader *r) {
  if (r->opts.warn_import) {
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
  ifs->skip_elses = r->state.skipping || !skip;
  ifs->was_skipping = r->state.skipping;
  ifs->type = static_cast<unsigned char>(type);
  ifs->mi_cmacro = r->mi_valid && !pp_file_has_guard(buffer) ? cmacro : nullptr;
  r->state.skipping = skip;
  buffer->if_stack = ifs;
}

static void do_ifdef(pp_reader *r) {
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
  push_conditional(r, skip, T_ifndef, node);
}

// The open conditional that #else or #elif continues; reports a missing one
// and a branch after #else.
static pp_if_stack *next_branch(pp_reader *r) {
  pp_if_stack *ifs = r->buffer->if_stack;
  if (!ifs) {
    pp_error(r, "#%s without #if", dname(r));
    return nullptr;
  }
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
  r->state.skipping = ifs->skip_elses;
  ifs->skip_elses = 1;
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
  obstack_free(&r->buffer_ob, ifs);
}

void pp_unwind_conditionals(pp_reader *r, pp_buffer *buffer) {
  for (pp_if_stack *ifs = buffer->if_stack; ifs; ifs = ifs->next)
    pp_error_at(r, ifs->line, 0, "unterminated #%s", pp_directive_table[ifs->type].name);
  buffer->if_stack = nullptr;
  r->state.skipping = 0;
}

// ---------------------------------------------------------------------
// Directives that come with macro expansion and #if evaluation.  Until
// then they are reported, and #if and #elif take no branch.

static void not_supported(pp_reader *r) { pp_error(r, "#%s is not supported yet", dname(r)); }

static void do_if(pp_reader *r) {
  if (!r->state.skipping) not_supported(r);
  push_conditional(r, true, T_if, nullptr);
}

static void do_elif(pp_reader *r) {
  pp_if_stack *ifs = next_branch(r);
  if (!ifs) return;
  ifs->type = T_elif;
  if (!ifs->skip_elses) not_supported(r);
  r->state.skipping = 1;
  ifs->mi_cmacro = nullptr;
}

static void do_line(pp_reader *r) { not_supported(r); }
static void do_linemarker(pp_reader *r) { pp_error(r, "line markers are not supported yet"); }
static void do_error(pp_reader *r) { not_supported(r); }
static void do_warning(pp_reader *r) { not_supported(r); }
static void do_pragma(pp_reader *r) { not_supported(r); }
static void do_ident(pp_reader *r) { not_supported(r); }
static void do_assert(pp_reader *r) { not_supported(r); }
static void do_unassert(pp_reader *r) { not_supported(r); }

static void do_sccs(pp_reader *) {}

// ---------------------------------------------------------------------
// File changes.

void pp_do_file_change(pp_reader *r, line_map_reason reason, const char *to_file,
                       uint32_t to_line, unsigned int sysp) {
  r->map = line_map_add(&r->line_maps, reason, sysp, r->line, to_file, to_line);
  if (r->cb.file_change) r->cb.file_change(r, r->map);
}
