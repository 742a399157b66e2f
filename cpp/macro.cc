// Macro definitions, and the token stream that macro expansion works on.
#include <cstdlib>
#include <cstring>

#include "cpp/internal.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"

// ---------------------------------------------------------------------
// Contexts.  The base context stands for the files; each macro being
// expanded, each pasted token and each built-in's result pushes one.  The
// records are kept for reuse.

static pp_context *next_context(pp_reader *r) {
  pp_context *context = r->context->next;
  if (!context) {
    context = static_cast<pp_context *>(xcalloc(1, sizeof(pp_context)));
    context->prev = r->context;
    r->context->next = context;
  }
  r->context = context;
  return context;
}

void pp_push_token_context(pp_reader *r, pp_node *macro, const pp_token *first,
                           unsigned int count) {
  pp_context *context = next_context(r);
  context->direct = true;
  context->first = first;
  context->last = first + count;
  context->buff = nullptr;
  context->macro = macro;
}

static void push_ptoken_context(pp_reader *r, pp_node *macro, pp_block *buff,
                                const pp_token **first, size_t count) {
  pp_context *context = next_context(r);
  context->direct = false;
  context->pfirst = first;
  context->plast = first + count;
  context->buff = buff;
  context->macro = macro;
}

void pp_pop_context(pp_reader *r) {
  pp_context *context = r->context;
  if (context->macro) context->macro->flags &= static_cast<unsigned char>(~NODE_DISABLED);
  if (context->buff) {
    pp_release_block(r, context->buff);
    context->buff = nullptr;
  }
  r->context = context->prev;
}

static inline bool context_exhausted(const pp_context *context) {
  return context->direct ? context->first == context->last : context->pfirst == context->plast;
}

static inline const pp_token *context_next(pp_context *context) {
  return context->direct ? context->first++ : *context->pfirst++;
}

// A padding token standing for source (or for nothing).
static const pp_token *padding_token(pp_reader *r, const pp_token *source) {
  pp_token *result = pp_temp_token(r);
  result->type = CPP_PADDING;
  result->val.source = source;
  result->flags = 0;
  return result;
}

void pp_backup_tokens(pp_reader *r, unsigned int count) {
  if (!r->context->prev) {
    r->lookaheads += count;
    while (count--) {
      if (r->cur_token == r->cur_run->base) {
        r->cur_run = r->cur_run->prev;
        r->cur_token = r->cur_run->limit;
      }
      r->cur_token--;
      if (r->cur_token == r->last_file_token) r->last_file_token = nullptr;
    }
    return;
  }
  if (count != 1) pp_ice(r, "only one token can be stepped back in a macro context");
  if (r->context->direct)
    r->context->first--;
  else
    r->context->pfirst--;
}

// Whether a token just read, which ended a search for '(' or an argument
// list, is to be read again.  The end of a file outside directives is not:
// the lexer reads it again, and then leaves the file.
static inline bool step_back_over(const pp_reader *r, const pp_token *token) {
  return token->type != CPP_EOF || r->context->prev || r->state.in_directive;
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
// Macro arguments.

namespace {
struct macro_arg {
  const pp_token **first;        // raw tokens
  const pp_token **expanded;     // fully expanded, made on demand
  const pp_token *stringified;   // made on demand
  unsigned int count;
  unsigned int expanded_count;
};
}  // namespace

// Room for one more pointer in the reader's argument scratch array.
static inline void arg_token_room(pp_reader *r, size_t used) {
  if (used == r->arg_tokens_size) {
    r->arg_tokens_size = r->arg_tokens_size ? 2 * r->arg_tokens_size : 256;
    r->arg_tokens = static_cast<const pp_token **>(
        xrealloc(r->arg_tokens, r->arg_tokens_size * sizeof(pp_token *)));
  }
}

// Reads the arguments after '(' of an invocation of node.  Returns the
// block holding them (macro_arg records, one per parameter and at least
// one, followed by their token pointers) or null after an error.
static pp_block *collect_args(pp_reader *r, const pp_node *node) {
  const pp_macro *macro = node->value.macro;
  unsigned int slots = macro->paramc ? macro->paramc : 1;
  // Where each argument's tokens start in the scratch array, and how many.
  size_t *starts = static_cast<size_t *>(xmalloc(2 * slots * sizeof(size_t)));
  size_t *counts = starts + slots;
  // When every token comes straight from the pointer array of one macro
  // context that stays open (an argument being expanded, say), the
  // arguments are slices of that array and need no copy: deeply nested
  // invocations then take memory in proportion to their depth, not to its
  // square.  shared[i] is where argument i starts in that array.
  auto *shared = static_cast<const pp_token ***>(xmalloc(slots * sizeof(const pp_token **)));
  pp_context *source = r->context;
  bool sharing = source->prev && !source->direct;
  size_t used = 0;
  unsigned int argc = 0;
  const pp_token *token;
  do {
    unsigned int depth = 0;
    argc++;
    // Arguments beyond the parameters are read over the last one.
    unsigned int slot = argc <= slots ? argc - 1 : slots - 1;
    if (argc <= slots) starts[slot] = used;
    else used = starts[slot];
    size_t n = 0;
    for (;;) {
      token = pp_next_token(r);
      if (sharing && (r->context != source || source->pfirst[-1] != token)) sharing = false;
      if (token->type == CPP_PADDING) {
        if (n == 0) continue;
      } else if (token->type == CPP_OPEN_PAREN) {
        depth++;
      } else if (token->type == CPP_CLOSE_PAREN) {
        if (depth-- == 0) break;
      } else if (token->type == CPP_COMMA) {
        if (depth == 0 && !(macro->variadic && argc == macro->paramc)) break;
      } else if (token->type == CPP_EOF || (token->type == CPP_HASH && (token->flags & BOL))) {
        break;
      }
      if (n == 0 && sharing) shared[slot] = source->pfirst - 1;
      arg_token_room(r, used + n);
      r->arg_tokens[used + n++] = token;
    }
    while (n && r->arg_tokens[used + n - 1]->type == CPP_PADDING) n--;
    counts[slot] = n;
    used += n;
  } while (token->type != CPP_CLOSE_PAREN && token->type != CPP_EOF &&
           token->type != CPP_HASH);

  const char *name = reinterpret_cast<const char *>(pp_node_name(node));
  bool ok = false;
  if (token->type == CPP_EOF) {
    if (step_back_over(r, token)) pp_backup_tokens(r, 1);
    pp_error(r, "unterminated argument list invoking macro \"%s\"", name);
  } else if (token->type == CPP_HASH) {
    pp_error(r, "directives may not be used inside a macro argument");
    pp_backup_tokens(r, 1);
    pp_error(r, "unterminated argument list invoking macro \"%s\"", name);
  } else if (argc < macro->paramc) {
    // One argument fewer is allowed for a variadic macro.
    if (argc + 1 == macro->paramc && macro->variadic) {
      if (r->opts.pedantic && !macro->syshdr)
        pp_pedwarn(r, "ISO C99 requires rest arguments to be used");
      ok = true;
    } else {
      pp_error(r, "macro \"%s\" requires %u arguments, but only %u given", name,
               unsigned(macro->paramc), argc);
    }
  } else if (argc > macro->paramc) {
    // A single empty argument to a macro without parameters is none.
    if (argc == 1 && counts[0] == 0)
      ok = true;
    else
      pp_error(r, "macro \"%s\" passed %u arguments, but takes just %u", name, argc,
               unsigned(macro->paramc));
  } else {
    ok = true;
  }

  pp_block *block = nullptr;
  if (ok) {
    size_t head = slots * sizeof(macro_arg);
    block = pp_get_block(r, head + (sharing ? 0 : used) * sizeof(pp_token *));
    auto *args = reinterpret_cast<macro_arg *>(block->base);
    auto **tokens = reinterpret_cast<const pp_token **>(block->base + head);
    if (!sharing && used) memcpy(tokens, r->arg_tokens, used * sizeof(pp_token *));
    // Arguments not given are empty.
    unsigned int given = argc < slots ? argc : slots;
    for (unsigned int i = 0; i < slots; i++) {
      bool some = i < given && counts[i];
      args[i].first = !some ? tokens : sharing ? shared[i] : tokens + starts[i];
      args[i].count = some ? unsigned(counts[i]) : 0;
      args[i].expanded = nullptr;
      args[i].expanded_count = 0;
      args[i].stringified = nullptr;
    }
  }
  free(starts);
  free(shared);
  return block;
}

// Looks for the '(' of an invocation of a function-like macro and reads
// its arguments; null when there is no '(' or the arguments are wrong.
// *no_paren tells which.
static pp_block *funlike_invocation(pp_reader *r, const pp_node *node, bool *no_paren) {
  const pp_token *padding = nullptr;
  const pp_token *token;
  for (;;) {
    token = pp_next_token(r);
    if (token->type != CPP_PADDING) break;
    if (!padding || (!(padding->flags & PREV_WHITE) && !token->val.source)) padding = token;
  }
  *no_paren = token->type != CPP_OPEN_PAREN;
  if (!*no_paren) {
    r->state.parsing_args = 2;
    return collect_args(r, node);
  }
  // Not an invocation: the token is read again, after any padding that
  // came before it, so that the spacing stays.
  if (step_back_over(r, token)) {
    pp_backup_tokens(r, 1);
    if (padding) pp_push_token_context(r, nullptr, padding, 1);
  }
  return nullptr;
}

// The argument's tokens with macros expanded.
static void expand_arg(pp_reader *r, macro_arg *arg) {
  size_t capacity = 16;
  arg->expanded = static_cast<const pp_token **>(xmalloc(capacity * sizeof(pp_token *)));
  // The end-of-file token stops the reading, in a context of its own under
  // the argument's tokens (which may lie inside another array).
  pp_push_token_context(r, nullptr, &r->eof, 1);
  pp_context *end = r->context;
  push_ptoken_context(r, nullptr, nullptr, arg->first, arg->count);
  for (;;) {
    const pp_token *token = pp_next_token(r);
    if (token->type == CPP_EOF) break;
    // Leaving the argument's own context is no token of the argument.
    if (token == &r->avoid_paste && r->context == end) continue;
    if (arg->expanded_count == capacity) {
      capacity *= 2;
      arg->expanded = static_cast<const pp_token **>(
          xrealloc(arg->expanded, capacity * sizeof(pp_token *)));
    }
    arg->expanded[arg->expanded_count++] = token;
  }
  pp_pop_context(r);
}

// The argument as a string token (the operand of '#').
static const pp_token *stringify_arg(pp_reader *r, const macro_arg *arg) {
  size_t size = 64, len = 0;
  auto *text = static_cast<unsigned char *>(xmalloc(size));
  const pp_token *source = nullptr;
  unsigned int backslashes = 0;
  for (unsigned int i = 0; i < arg->count; i++) {
    const pp_token *token = arg->first[i];
    if (token->type == CPP_PADDING) {
      if (!source) source = token->val.source;
      continue;
    }
    bool escape = token->type == CPP_STRING || token->type == CPP_WSTRING ||
                  token->type == CPP_CHAR || token->type == CPP_WCHAR;
    size_t need = len + 1 + size_t(pp_token_length(token)) * (escape ? 4 : 1);
    if (need > size) {
      while (size < need) size *= 2;
      text = static_cast<unsigned char *>(xrealloc(text, size));
    }
    if (len) {
      if (!source) source = token;
      if (source->flags & PREV_WHITE) text[len++] = ' ';
    }
    source = nullptr;
    if (escape) {
      auto *spelling = static_cast<unsigned char *>(xmalloc(pp_token_length(token)));
      unsigned char *end = pp_spell_token(r, token, spelling);
      len = size_t(pp_quote_string(text + len, spelling, unsigned(end - spelling)) - text);
      free(spelling);
    } else {
      len = size_t(pp_spell_token(r, token, text + len) - text);
    }
    if (token->type == CPP_OTHER && token->val.c == '\\')
      backslashes++;
    else
      backslashes = 0;
  }
  // An odd number of backslashes at the end would escape the closing quote.
  if (backslashes & 1) {
    pp_warning(r, "invalid string literal, ignoring final '\\'");
    len--;
  }
  unsigned char *copy = pp_pool_alloc_text(r, len + 1);
  memcpy(copy, text, len);
  copy[len] = 0;
  free(text);
  pp_token *result = pp_temp_token(r);
  result->type = CPP_STRING;
  result->val.str.len = uint32_t(len);
  result->val.str.text = copy;
  return result;
}

// A copy of token whose PASTE_LEFT is that of flags_from.
static const pp_token *copy_paste_flag(pp_reader *r, const pp_token *token,
                                       const pp_token *flags_from) {
  pp_token *copy = pp_temp_token(r);
  *copy = *token;
  copy->flags = static_cast<unsigned char>((token->flags & ~PASTE_LEFT) |
                                           (flags_from->flags & PASTE_LEFT));
  return copy;
}

// Replaces the parameters in the body of macro by the arguments and pushes
// the result.
static void replace_args(pp_reader *r, pp_node *node, const pp_macro *macro, macro_arg *args) {
  const pp_token *body = macro->expansion;
  const pp_token *limit = body + macro->count;
  bool padding = !r->state.in_directive;

  // First the room the result needs, expanding arguments as they are met.
  size_t total = 0;
  for (const pp_token *src = body; src < limit; src++) {
    if (src->type != CPP_MACRO_ARG) {
      total++;
      continue;
    }
    macro_arg *arg = &args[src->val.arg_no - 1];
    total += 2;
    if (src->flags & STRINGIFY_ARG) {
      if (!arg->stringified) arg->stringified = stringify_arg(r, arg);
      total++;
    } else if ((src->flags & PASTE_LEFT) || (src != body && (src[-1].flags & PASTE_LEFT))) {
      total += arg->count;
    } else {
      if (!arg->expanded) expand_arg(r, arg);
      total += arg->expanded_count;
    }
  }

  pp_block *block = pp_get_block(r, total * sizeof(pp_token *));
  auto **first = reinterpret_cast<const pp_token **>(block->base);
  const pp_token **dest = first;
  for (const pp_token *src = body; src < limit; src++) {
    if (src->type != CPP_MACRO_ARG) {
      *dest++ = src;
      continue;
    }
    macro_arg *arg = &args[src->val.arg_no - 1];
    bool after_paste = src != body && (src[-1].flags & PASTE_LEFT);
    const pp_token **from;
    unsigned int count;
    // The token before the argument whose PASTE_LEFT changes.
    const pp_token **paste_flag = nullptr;
    if (src->flags & STRINGIFY_ARG) {
      from = &arg->stringified;
      count = 1;
    } else if (src->flags & PASTE_LEFT) {
      from = arg->first;
      count = arg->count;
    } else if (after_paste) {
      from = arg->first;
      count = arg->count;
      if (dest != first) {
        if (dest[-1]->type == CPP_COMMA && macro->variadic && src->val.arg_no == macro->paramc) {
          // ", ## __VA_ARGS__": the comma goes when there are no variable
          // arguments, and is not pasted when there are.
          if (!count)
            dest--;
          else
            paste_flag = dest - 1;
        } else if (!count) {
          paste_flag = dest - 1;
        }
      }
    } else {
      from = arg->expanded;
      count = arg->expanded_count;
    }

    if (padding && src != body && !after_paste) *dest++ = padding_token(r, src);
    if (count) {
      memcpy(dest, from, count * sizeof(pp_token *));
      dest += count;
      if (src->flags & PASTE_LEFT) paste_flag = dest - 1;
    }
    if (padding && !(src->flags & PASTE_LEFT)) *dest++ = &r->avoid_paste;
    if (paste_flag) *paste_flag = copy_paste_flag(r, *paste_flag, src);
  }
  push_ptoken_context(r, node, block, first, size_t(dest - first));
}

// ---------------------------------------------------------------------
// Pasting.

// Pastes rhs onto *plhs; the result (the first token of the joined text)
// replaces *plhs.  Returns whether the text made exactly one token.
static bool paste_tokens(pp_reader *r, const pp_token **plhs, const pp_token *rhs) {
  const pp_token *lhs = *plhs;
  size_t size = size_t(pp_token_length(lhs)) + pp_token_length(rhs) + 2;
  auto *text = static_cast<unsigned char *>(xmalloc(size));
  unsigned char *end = pp_spell_token(r, lhs, text);
  unsigned char *right = end;
  end = pp_spell_token(r, rhs, end);
  // "/" and "*" or "/" would start a comment.
  if (lhs->type == CPP_DIV && (right[0] == '*' || right[0] == '/')) {
    memmove(right + 1, right, size_t(end - right));
    *right = ' ';
    end++;
  }
  *end = 0;

  uint32_t line = r->line;
  unsigned char eol = r->state.directive_eol;
  r->state.directive_eol = 0;
  pp_buffer *buffer = pp_push_buffer(r, text, size_t(end - text), true, true);
  buffer->saved_flags = 0;
  buffer->col_adjust = lhs->col ? lhs->col - 1u : 0u;
  pp_token *result = pp_temp_token(r);
  pp_lex_into(r, result);
  bool valid = buffer->cur == buffer->rlimit;
  pp_pop_buffer(r);
  r->line = line;
  r->state.directive_eol = eol;
  free(text);
  *plhs = result;
  return valid;
}

// Pastes the token lhs (which has PASTE_LEFT) with the tokens after it in
// the current context and pushes the result.
static void paste_all_tokens(pp_reader *r, const pp_token *lhs) {
  pp_context *context = r->context;
  const pp_token *rhs;
  do {
    if (context_exhausted(context)) break;
    rhs = context_next(context);
    if (rhs->type == CPP_PADDING) {
      pp_ice(r, "padding token after '##'");
      break;
    }
    const pp_token *left = lhs;
    if (!paste_tokens(r, &lhs, rhs)) {
      pp_backup_tokens(r, 1);
      if (r->opts.lang != lang_asm)
        pp_warning(r, "pasting \"%s\" and \"%s\" does not give a valid preprocessing token",
                   pp_token_as_text(r, left), pp_token_as_text(r, rhs));
      // Both tokens stay as they were.
      pp_token *copy = pp_temp_token(r);
      *copy = *left;
      copy->flags &= static_cast<unsigned char>(~PASTE_LEFT);
      lhs = copy;
      break;
    }
  } while (rhs->flags & PASTE_LEFT);
  pp_push_token_context(r, nullptr, lhs, 1);
}

// ---------------------------------------------------------------------
// Built-in macros.

// The number as a CPP_NUMBER token.
static const pp_token *number_token(pp_reader *r, unsigned int number) {
  char text[16];
  int len = snprintf(text, sizeof text, "%u", number);
  unsigned char *copy = pp_pool_alloc_text(r, size_t(len) + 1);
  memcpy(copy, text, size_t(len) + 1);
  pp_token *result = pp_temp_token(r);
  result->type = CPP_NUMBER;
  result->val.str.len = uint32_t(len);
  result->val.str.text = copy;
  return result;
}

static const pp_token *builtin_token(pp_reader *r, const pp_node *node) {
  switch (node->value.builtin) {
    case BT_SPECLINE: {
      uint32_t line = pp_last_file_line(r);
      const line_map *map = r->map;
      if (line < map->from_line) line = map->from_line;
      return number_token(r, source_line(map, line));
    }
    case BT_DATE:
      return &r->date;
    case BT_TIME:
      return &r->time;
    case BT_FILE:
    case BT_BASE_FILE: {
      const line_map *map = r->map;
      if (node->value.builtin == BT_BASE_FILE)
        while (const line_map *from = line_map_includer(&r->line_maps, map)) map = from;
      const char *name = map->to_file;
      size_t len = strlen(name);
      unsigned char *text = pp_pool_alloc_text(r, 4 * len + 1);
      unsigned char *end =
          pp_quote_string(text, reinterpret_cast<const unsigned char *>(name), unsigned(len));
      *end = 0;
      pp_token *result = pp_temp_token(r);
      result->type = CPP_STRING;
      result->val.str.len = uint32_t(end - text);
      result->val.str.text = text;
      return result;
    }
    case BT_INCLUDE_LEVEL:
      return number_token(r, r->line_maps.depth ? r->line_maps.depth - 1 : 0);
    default:
      pp_ice(r, "invalid built-in macro \"%s\"", pp_node_name(node));
      return nullptr;
  }
}

static bool builtin_macro(pp_reader *r, const pp_node *node) {
  if (node->value.builtin == BT_PRAGMA) {
    // Not within directives.
    if (r->state.in_directive) return false;
    pp_do__Pragma(r);
    return true;
  }
  const pp_token *result = builtin_token(r, node);
  if (!result) return false;
  pp_push_token_context(r, nullptr, result, 1);
  return true;
}

// ---------------------------------------------------------------------
// Expansion.

// Expands the macro node, whose name was just read; false when it is not
// expanded after all (a function-like macro without arguments, or an
// invocation in error).
//
// Kept out of line, so that pp_next_token stays small for the tokens
// that expand nothing.
[[gnu::noinline]] static bool enter_macro_context(pp_reader *r, pp_node *node) {
  r->mi_valid = false;
  r->state.angled_headers = 0;
  if (node->flags & NODE_BUILTIN) return builtin_macro(r, node);

  pp_macro *macro = node->value.macro;
  if (macro->fun_like) {
    r->state.prevent_expansion++;
    r->keep_tokens++;
    r->state.parsing_args = 1;
    bool no_paren;
    pp_block *args = funlike_invocation(r, node, &no_paren);
    r->state.parsing_args = 0;
    r->keep_tokens--;
    r->state.prevent_expansion--;
    if (!args) {
      if (no_paren && r->opts.warn_traditional && !macro->syshdr)
        pp_warning(r, "function-like macro \"%s\" must be used with arguments in traditional C",
                   pp_node_name(node));
      return false;
    }
    if (macro->paramc) {
      auto *arg_records = reinterpret_cast<macro_arg *>(args->base);
      replace_args(r, node, macro, arg_records);
      for (unsigned int i = 0; i < macro->paramc; i++) free(arg_records[i].expanded);
    }
    pp_release_block(r, args);
  }
  node->flags |= NODE_DISABLED;
  if (!macro->paramc) pp_push_token_context(r, node, macro->expansion, macro->count);
  return true;
}

// The loop of pp_next_token: from `result`, a token just read from the
// file that names a macro, or from null (read the next token).  Out of
// line, so that a token read from the file that expands nothing costs
// pp_next_token no registers for the rest.
[[gnu::noinline]] static const pp_token *next_token_slowly(pp_reader *r, const pp_token *result) {
  for (;; result = nullptr) {
    if (!result) {
      pp_context *context = r->context;
      if (!context->prev) {
        result = pp_lex_token(r);
      } else if (!context_exhausted(context)) {
        result = context_next(context);
        if (result->flags & PASTE_LEFT) {
          paste_all_tokens(r, result);
          if (r->state.in_directive) continue;
          return padding_token(r, result);
        }
      } else {
        pp_pop_context(r);
        if (r->state.in_directive) continue;
        return &r->avoid_paste;
      }
    }

    if (result->type != CPP_NAME || (result->flags & NO_EXPAND)) break;
    pp_node *node = result->val.node;
    if (node->kind != NT_MACRO) break;
    if (node->flags & NODE_DISABLED) {
      // The macro is being expanded: its name is never expanded again.
      pp_token *copy = pp_temp_token(r);
      *copy = *result;
      copy->flags |= NO_EXPAND;
      return copy;
    }
    if (r->state.prevent_expansion) break;
    if (enter_macro_context(r, node)) {
      if (r->state.in_directive) continue;
      return padding_token(r, result);
    }
    break;
  }
  return result;
}

const pp_token *pp_next_token(pp_reader *r) {
  if (r->context->prev) return next_token_slowly(r, nullptr);
  const pp_token *result = pp_lex_token(r);
  if (result->type != CPP_NAME || (result->flags & NO_EXPAND) || result->val.node->kind != NT_MACRO)
    return result;
  return next_token_slowly(r, result);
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

// ---------------------------------------------------------------------
// Definitions as text.

const unsigned char *cpp_macro_definition(pp_reader *r, const pp_node *node) {
  if (node->kind != NT_MACRO) {
    pp_ice(r, "invalid hash type %d in cpp_macro_definition", int(node->kind));
    return nullptr;
  }
  // A built-in has no definition to show: its name stands alone.
  static const pp_macro builtin = {};
  const pp_macro *macro = node->flags & NODE_BUILTIN ? &builtin : node->value.macro;

  // An upper bound of the length.
  size_t len = pp_node_len(node) + 2;
  if (macro->fun_like) {
    len += 5;  // "(...)"
    for (unsigned int i = 0; i < macro->paramc; i++) len += pp_node_len(macro->params[i]) + 1;
  }
  for (unsigned int i = 0; i < macro->count; i++) {
    const pp_token *token = &macro->expansion[i];
    if (token->type == CPP_MACRO_ARG)
      len += pp_node_len(macro->params[token->val.arg_no - 1]);
    else
      len += pp_token_length(token);
    len += 5;  // " # ##"
  }
  if (len > r->macro_buffer_len) {
    r->macro_buffer = static_cast<unsigned char *>(xrealloc(r->macro_buffer, len));
    r->macro_buffer_len = unsigned(len);
  }

  unsigned char *out = r->macro_buffer;
  memcpy(out, pp_node_name(node), pp_node_len(node));
  out += pp_node_len(node);
  if (macro->fun_like) {
    *out++ = '(';
    for (unsigned int i = 0; i < macro->paramc; i++) {
      const pp_node *param = macro->params[i];
      if (param != r->n__VA_ARGS__) {
        memcpy(out, pp_node_name(param), pp_node_len(param));
        out += pp_node_len(param);
      }
      if (i + 1 < macro->paramc)
        *out++ = ',';
      else if (macro->variadic)
        out = static_cast<unsigned char *>(mempcpy(out, "...", 3));
    }
    *out++ = ')';
  }
  *out++ = ' ';
  for (unsigned int i = 0; i < macro->count; i++) {
    const pp_token *token = &macro->expansion[i];
    if (token->flags & PREV_WHITE) *out++ = ' ';
    if (token->flags & STRINGIFY_ARG) *out++ = '#';
    if (token->type == CPP_MACRO_ARG) {
      const pp_node *param = macro->params[token->val.arg_no - 1];
      memcpy(out, pp_node_name(param), pp_node_len(param));
      out += pp_node_len(param);
    } else {
      out = pp_spell_token(r, token, out);
    }
    if (token->flags & PASTE_LEFT) out = static_cast<unsigned char *>(mempcpy(out, " ##", 3));
  }
  *out = 0;
  return r->macro_buffer;
}
