// Macro definitions, and the token stream that macro expansion works on.
#include <cstdlib>
#include <cstring>

#include "cpp/internal.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"

// ---------------------------------------------------------------------
// The token stream.  Tokens come from the files through the lexer; the
// macro contexts above the base context are where expansion puts the
// replacement lists.

const pp_token *pp_next_token(pp_reader *r) { return pp_lex_token(r); }

void pp_backup_tokens(pp_reader *r, unsigned int count) {
  if (!r->context->prev) {
    r->lookaheads += count;
    while (count--) {
      if (r->cur_token == r->cur_run->base) {
        r->cur_run = r->cur_run->prev;
        r->cur_token = r->cur_run->limit;
      }
      r->cur_token--;
    }
    return;
  }
  if (count != 1) pp_ice(r, "only one token can be stepped back in a macro context");
  if (r->context->direct)
    r->context->first--;
  else
    r->context->pfirst--;
}

void pp_scan_to_eof(pp_reader *r) {
  while (pp_next_token(r)->type != CPP_EOF) {
  }
}

bool pp_expanding_system_macro(pp_reader *r) {
  const pp_node *node = r->context->macro;
  return node && node->kind == NT_MACRO && !(node->flags & NODE_BUILTIN) &&
         node->value.macro->syshdr;
}

// ---------------------------------------------------------------------
// Definitions.

// A growable array of tokens for a body being read.
struct token_vector {
  pp_token *tokens;
  unsigned int count;
  unsigned int size;
};

static void push_token(token_vector *v, const pp_token *token) {
  if (v->count == v->size) {
    v->size = v->size ? v->size * 2 : 16;
    v->tokens = static_cast<pp_token *>(xrealloc(v->tokens, v->size * sizeof(pp_token)));
  }
  v->tokens[v->count++] = *token;
}

// Adds a parameter; false when its name is used already.
static bool save_parameter(pp_reader *r, pp_node **params, unsigned int *count, pp_node *node) {
  if (node->arg_index) {
    pp_error(r, "duplicate macro parameter \"%s\"", pp_node_name(node));
    return false;
  }
  params[*count] = node;
  node->arg_index = static_cast<unsigned short>(++*count);
  return true;
}

// Reads the parameter list after '('.
static bool parse_params(pp_reader *r, pp_macro *macro, pp_node ***params,
                         unsigned int *count) {
  unsigned int size = 8;
  *params = static_cast<pp_node **>(xmalloc(size * sizeof(pp_node *)));
  bool prev_ident = false;
  for (;;) {
    const pp_token *token = pp_lex_token(r);
    if (*count == size) {
      size *= 2;
      *params = static_cast<pp_node **>(xrealloc(*params, size * sizeof(pp_node *)));
    }
    switch (token->type) {
      case CPP_NAME:
        if (prev_ident) {
          pp_error(r, "macro parameters must be comma-separated");
          return false;
        }
        prev_ident = true;
        if (!save_parameter(r, *params, count, token->val.node)) return false;
        continue;

      case CPP_CLOSE_PAREN:
        if (prev_ident || *count == 0) return true;
        [[fallthrough]];
      case CPP_COMMA:
        if (!prev_ident) {
          pp_error(r, "parameter name missing");
          return false;
        }
        prev_ident = false;
        continue;

      case CPP_ELLIPSIS:
        macro->variadic = 1;
        if (!prev_ident) {
          save_parameter(r, *params, count, r->n__VA_ARGS__);
          r->state.va_args_ok = 1;
          if (r->opts.pedantic && !r->opts.c99)
            pp_pedwarn(r, "anonymous variadic macros were introduced in C99");
        } else if (r->opts.pedantic) {
          pp_pedwarn(r, "ISO C does not permit named variadic macros");
        }
        if (pp_lex_token(r)->type == CPP_CLOSE_PAREN) return true;
        [[fallthrough]];
      case CPP_EOF:
        pp_error(r, "missing ')' in macro parameter list");
        return false;

      default:
        pp_error(r, "\"%s\" may not appear in macro parameter list", pp_token_as_text(r, token));
        return false;
    }
  }
}

// Warns about parameter names inside a string or character constant.
static void check_trad_stringification(pp_reader *r, pp_node *const *params,
                                       unsigned int count, const pp_string *text) {
  const unsigned char *p = text->text, *limit = p + text->len;
  while (p < limit) {
    if (!ISIDST(*p) && !(*p == '$' && r->opts.dollars_in_ident)) {
      p++;
      continue;
    }
    const unsigned char *q = p;
    while (q < limit && (ISIDNUM(*q) || (*q == '$' && r->opts.dollars_in_ident))) q++;
    size_t len = size_t(q - p);
    for (unsigned int i = 0; i < count; i++)
      if (pp_node_len(params[i]) == len && memcmp(p, pp_node_name(params[i]), len) == 0)
        pp_warning(r, "macro argument \"%s\" would be stringified with -traditional",
                   pp_node_name(params[i]));
    p = q;
  }
}

// Whether a new definition differs from the one a macro has.
static bool warn_of_redefinition(const pp_node *node, const pp_macro *macro) {
  if (node->flags & NODE_WARN) return true;
  const pp_macro *old = node->value.macro;
  if (old->paramc != macro->paramc || old->fun_like != macro->fun_like ||
      old->variadic != macro->variadic || old->count != macro->count)
    return true;
  for (unsigned int i = 0; i < macro->paramc; i++)
    if (old->params[i] != macro->params[i]) return true;
  for (unsigned int i = 0; i < macro->count; i++)
    if (!pp_tokens_equal(&old->expansion[i], &macro->expansion[i])) return true;
  return false;
}

void pp_free_definition(pp_node *node) {
  node->kind = NT_VOID;
  node->flags &= static_cast<unsigned char>(~(NODE_BUILTIN | NODE_DISABLED));
  node->value.macro = nullptr;
}

bool pp_create_definition(pp_reader *r, pp_node *node) {
  pp_macro macro;
  memset(&macro, 0, sizeof macro);
  macro.line = r->directive_line;

  pp_node **params = nullptr;
  unsigned int paramc = 0;
  token_vector body = {nullptr, 0, 0};
  bool ok = true;

  const pp_token *token = pp_lex_token(r);
  if (token->type == CPP_OPEN_PAREN && !(token->flags & PREV_WHITE)) {
    macro.fun_like = 1;
    ok = parse_params(r, &macro, &params, &paramc);
    if (ok) token = pp_lex_token(r);
  } else if (token->type != CPP_EOF && !(token->flags & PREV_WHITE)) {
    pp_pedwarn(r, "ISO C requires whitespace after the macro name");
  }

  while (ok) {
    pp_token t = *token;
    if (t.type == CPP_NAME && t.val.node->arg_index) {
      t.type = CPP_MACRO_ARG;
      t.val.arg_no = t.val.node->arg_index;
    } else if (r->opts.warn_traditional && paramc && (t.type == CPP_STRING || t.type == CPP_CHAR)) {
      check_trad_stringification(r, params, paramc, &t.val.str);
    }

    // In a function-like macro '#' stringifies the parameter after it.
    if (macro.fun_like && body.count && body.tokens[body.count - 1].type == CPP_HASH &&
        r->opts.lang != lang_asm) {
      if (t.type != CPP_MACRO_ARG) {
        pp_error(r, "'#' is not followed by a macro parameter");
        ok = false;
        break;
      }
      const pp_token &hash = body.tokens[--body.count];
      t.flags = static_cast<unsigned char>((t.flags & ~PREV_WHITE) | (hash.flags & PREV_WHITE) |
                                           STRINGIFY_ARG);
    }

    if (t.type == CPP_EOF) {
      if (body.count && (body.tokens[body.count - 1].flags & PASTE_LEFT)) {
        pp_error(r, "'##' cannot appear at either end of a macro expansion");
        ok = false;
      }
      break;
    }
    if (t.type == CPP_PASTE) {
      if (!body.count) {
        pp_error(r, "'##' cannot appear at either end of a macro expansion");
        ok = false;
        break;
      }
      body.tokens[body.count - 1].flags |= PASTE_LEFT;
    } else {
      push_token(&body, &t);
    }
    token = pp_lex_token(r);
  }

  for (unsigned int i = 0; i < paramc; i++) params[i]->arg_index = 0;
  r->state.va_args_ok = 0;

  if (ok) {
    if (body.count) body.tokens[0].flags &= static_cast<unsigned char>(~PREV_WHITE);
    macro.paramc = static_cast<unsigned short>(paramc);
    macro.count = body.count;
    macro.syshdr = pp_in_system_header(r);

    auto *def = static_cast<pp_macro *>(pp_pool_alloc(r, &r->definition_pool, sizeof(pp_macro)));
    *def = macro;
    def->params =
        static_cast<pp_node **>(pp_pool_alloc(r, &r->definition_pool, paramc * sizeof(pp_node *)));
    if (paramc) memcpy(def->params, params, paramc * sizeof(pp_node *));
    def->expansion = static_cast<pp_token *>(
        pp_pool_alloc(r, &r->definition_pool, body.count * sizeof(pp_token)));
    if (body.count) memcpy(def->expansion, body.tokens, body.count * sizeof(pp_token));

    if (node->kind == NT_MACRO) {
      if (warn_of_redefinition(node, def)) {
        pp_pedwarn_at(r, r->directive_line, 0, "\"%s\" redefined", pp_node_name(node));
        if (!(node->flags & NODE_BUILTIN))
          pp_pedwarn_at(r, node->value.macro->line, 0,
                        "this is the location of the previous definition");
      }
      pp_free_definition(node);
    }
    node->kind = NT_MACRO;
    node->value.macro = def;
    // An object-like macro defined as its own name never expands.
    if (!def->fun_like && def->count == 1 && def->expansion[0].type == CPP_NAME &&
        def->expansion[0].val.node == node)
      node->flags |= NODE_DISABLED;
    if (pp_node_len(node) >= 7 && memcmp(pp_node_name(node), "__STDC_", 7) == 0)
      node->flags |= NODE_WARN;
  }
  free(params);
  free(body.tokens);
  return ok;
}
