// The lexer: turns the characters of the current buffer into tokens,
// folding trigraphs and backslash-newline splices on the fly, keeping line
// and column, handing directives to their processor and dropping the
// tokens of skipped blocks.  Also the token runs and the memory pools.
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "cpp/internal.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"

// ---------------------------------------------------------------------
// Memory pools.

static constexpr size_t pp_min_block = 8000;

// Header and storage are one allocation, so free(block) releases both. The size is rounded up to a
// multiple of 8 and never falls below pp_min_block: a request for 100 gives 8000 bytes, one for
// 8001 gives 8008.
static pp_block *new_block(size_t n) {
  size_t size = (n + 7) & ~size_t(7);
  if (size < pp_min_block) size = pp_min_block;
  auto *block = static_cast<pp_block *>(xmalloc(sizeof(pp_block) + size));
  block->base = reinterpret_cast<unsigned char *>(block + 1);
  block->cur = block->base;
  block->limit = block->base + size;
  block->next = nullptr;
  return block;
}

// A block with room for n bytes: from the free lists when one there is not
// much larger, else a new one.  Blocks of the smallest size are kept apart,
// so that small requests are served at once.  Larger free blocks that are
// too small for the request go back to the system: requests that grow step
// by step (deeply nested macro arguments) would otherwise leave a block of
// every size behind, and make the search slow.
pp_block *pp_get_block(pp_reader *r, size_t n) {
  // Blocks on free_blocks have exactly pp_min_block bytes, so the first one fits without a search.
  if (n <= pp_min_block && r->free_blocks) {
    pp_block *block = r->free_blocks;
    r->free_blocks = block->next;
    block->cur = block->base;
    block->next = nullptr;
    return block;
  }
  // p points at the link that leads to the block, so unlinking needs no separate pointer to the
  // previous one. The link moves on only when the block stays in the list.
  for (pp_block **p = &r->free_large_blocks; *p;) {
    pp_block *block = *p;
    size_t room = block->limit - block->base;
    // The upper bound keeps a small request from tying up a huge block. For n = 10000, blocks of
    // 10000 to 23000 bytes are taken; a larger one stays in the list for later.
    if (room >= n && room <= n + n / 2 + pp_min_block) {
      *p = block->next;
      block->cur = block->base;
      block->next = nullptr;
      return block;
    }
    if (room < n) {
      *p = block->next;
      free(block);
      continue;
    }
    p = &block->next;
  }
  return new_block(n);
}

// Bump allocation from the head block. When the request does not fit, a new block becomes the
// head, and what was left in the old one stays unused until the pool is released. Nothing is freed
// singly.
static unsigned char *pool_take(pp_reader *r, pp_pool *pool, size_t n, size_t align) {
  pp_block *head = pool->head;
  if (head) {
    auto cur = reinterpret_cast<uintptr_t>(head->cur);
    // The outer remainder makes the padding 0 for an aligned pointer. With align 8, an address
    // that is 3 past a multiple gets (8 - 3) % 8 = 5 bytes, an aligned one 8 % 8 = 0.
    unsigned char *p = head->cur + ((align - cur % align) % align);
    // Padding may carry p past limit, so that is tested first; the difference would otherwise be
    // negative and turn into a huge size_t.
    if (p <= head->limit && size_t(head->limit - p) >= n) {
      head->cur = p + n;
      return p;
    }
  }
  pp_block *block = pp_get_block(r, n);
  block->next = pool->head;
  pool->head = block;
  block->cur = block->base + n;
  return block->base;
}

void *pp_pool_alloc(pp_reader *r, pp_pool *pool, size_t n) { return pool_take(r, pool, n, 8); }

// Text from the spelling pool; text needs no alignment.
unsigned char *pp_pool_alloc_text(pp_reader *r, size_t n) {
  return pool_take(r, &r->spelling_pool, n, 1);
}

// Moves an object that is still being built, the last one in the head block, to a larger block and
// returns its new address. The first `used` bytes are copied; the caller must go on with the
// returned pointer and rebase others it holds into the object.
unsigned char *pp_pool_grow(pp_reader *r, pp_pool *pool, unsigned char *data, size_t used,
                            size_t extra) {
  pp_block *head = pool->head;
  size_t room = head->limit - data;
  // Asking for twice the old room plus `extra` keeps the number of copies low while an object
  // grows. With 8000 bytes from data to the limit and extra 16, the request is 16016.
  pp_block *block = pp_get_block(r, 2 * room + extra);
  memcpy(block->base, data, used);
  // The old block gives back the space of the moved object, so its cur again marks the end of the
  // finished objects before it.
  head->cur = data;
  block->next = head;
  pool->head = block;
  block->cur = block->base + used;
  return block->base;
}

// The exact size decides the list, which is what lets pp_get_block take from free_blocks without
// looking at sizes. The contents are dead from here on, as cur is reset when the block is handed
// out again.
void pp_release_block(pp_reader *r, pp_block *block) {
  pp_block **list = size_t(block->limit - block->base) == pp_min_block ? &r->free_blocks
                                                                         : &r->free_large_blocks;
  block->next = *list;
  *list = block;
}

// Returns the blocks to the reader's free lists, not to the system, so the next pool can reuse
// them. Pointers into the pool are invalid afterwards.
void pp_release_pool(pp_reader *r, pp_pool *pool) {
  for (pp_block *block = pool->head, *next; block; block = next) {
    // The link has to be read first, since pp_release_block overwrites block->next.
    next = block->next;
    pp_release_block(r, block);
  }
  pool->head = nullptr;
}

static void free_chain(pp_block *block) {
  while (block) {
    pp_block *next = block->next;
    free(block);
    block = next;
  }
}

// Gives the memory of both pools and both free lists back to the system. The heads are cleared, so
// a second call finds nothing to free.
void pp_free_pools(pp_reader *r) {
  free_chain(r->definition_pool.head);
  free_chain(r->spelling_pool.head);
  free_chain(r->free_blocks);
  free_chain(r->free_large_blocks);
  r->definition_pool.head = r->spelling_pool.head = r->free_blocks = r->free_large_blocks = nullptr;
}

// One growing buffer shared by the literal and number readers. A larger request may move it, so
// callers must take the returned pointer again; the bytes already written are kept by xrealloc.
// The size doubles from 256: a first request for 1000 gives 1024.
unsigned char *pp_scratch(pp_reader *r, size_t n) {
  if (n > r->scratch_len) {
    size_t len = r->scratch_len ? r->scratch_len : 256;
    while (len < n) len *= 2;
    r->scratch = static_cast<unsigned char *>(xrealloc(r->scratch, len));
    r->scratch_len = len;
  }
  return r->scratch;
}

// ---------------------------------------------------------------------
// Token runs.

static void init_run(pp_token_run *run, pp_token_run *prev) {
  // from_file runs parallel to the tokens: entry i tells whether token i was read from a buffer.
  // It starts as all zero, that is, no token read yet.
  run->base = static_cast<pp_token *>(xcalloc(pp_run_size, sizeof(pp_token)));
  run->limit = run->base + pp_run_size;
  run->from_file = static_cast<unsigned char *>(xcalloc(pp_run_size, 1));
  run->next = nullptr;
  run->prev = prev;
}

// Runs are linked once and then kept: going back to the first run leaves the later ones allocated,
// and they are found here again when the tokens need them.
static pp_token_run *next_tokenrun(pp_token_run *run) {
  if (!run->next) {
    run->next = static_cast<pp_token_run *>(xmalloc(sizeof(pp_token_run)));
    init_run(run->next, run);
  }
  return run->next;
}

// ---------------------------------------------------------------------
// Character maps.

static unsigned char trigraph_map[256];

// Characters that end the quick scan of a block comment.
static unsigned char comment_special[256];

// The maps are the same for all readers, so they are filled on the first call only.
static void init_maps() {
  static bool done;
  if (done) return;
  done = true;
  // The third character of a trigraph in `from` stands at the same index as its replacement in
  // `to`: '=' gives '#', '/' gives the backslash. A zero entry in the map means that the character
  // ends no trigraph, so both strings must keep the same order and length.
  const char *from = "=()/'<>!-";
  const char *to = "#[]\\^{}|~";
  for (int i = 0; from[i]; i++) trigraph_map[(unsigned char)from[i]] = to[i];
  // These are the characters that may end the comment, move the line or column, need folding, or
  // mark the end of the buffer. A character given its own handling in skip_block_comment must be
  // added here too, or the quick scan passes over it.
  for (int c : {'*', '/', '\n', '\r', '\t', '?', '\\', '\0'}) comment_special[c] = 1;
}

// Must run before the first token is read: pp_lex_token compares cur_token with the limit of
// cur_run at once.
void pp_init_lexer(pp_reader *r) {
  init_maps();
  init_run(&r->base_run, nullptr);
  r->cur_run = &r->base_run;
  r->cur_token = r->base_run.base;
}

void pp_free_lexer(pp_reader *r) {
  // The first run is a member of the reader, so only its two arrays are freed; the later runs were
  // allocated whole and go with their arrays.
  pp_token_run *run = r->base_run.next;
  while (run) {
    pp_token_run *next = run->next;
    free(run->base);
    free(run->from_file);
    free(run);
    run = next;
  }
  free(r->base_run.base);
  free(r->base_run.from_file);
  r->base_run.base = nullptr;
  r->base_run.from_file = nullptr;
  r->last_file_token = nullptr;
  r->base_run.next = nullptr;
  free(r->scratch);
  r->scratch = nullptr;
  r->scratch_len = 0;
}

// ---------------------------------------------------------------------
// Positions.

static inline uint16_t column_of(const pp_buffer *b, const unsigned char *pos) {
  // Columns count from 1, and col_adjust adds the width tabs have gained on this line. The value
  // stops at 65535, since the token's column has 16 bits and would otherwise wrap to a small
  // number.
  size_t col = size_t(pos - b->line_base) + b->col_adjust + 1;
  return col > 0xffff ? 0xffff : uint16_t(col);
}

// Reports the place of the token before cur_token, that is, the last one handed out.
void pp_current_position(const pp_reader *r, uint32_t *line, unsigned int *col) {
  const pp_token *token = r->cur_token;
  const pp_token_run *run = r->cur_run;
  // At the start of a run the previous token is the last slot of the run before. At the very start
  // there is none, and the slot itself is read; the arrays begin zeroed, so this is well defined
  // even before any token.
  if (token == run->base) {
    if (!run->prev) {
      *line = token->line;
      *col = token->col;
      return;
    }
    token = run->prev->limit;
  }
  *line = token[-1].line;
  *col = token[-1].col;
}

// Makes a token that comes from no file but carries the position of the last one, so that messages
// about it name a sensible place. The caller sets type and value.
pp_token *pp_temp_token(pp_reader *r) {
  uint32_t line;
  unsigned int col;
  // The position is taken before the slot is chosen, because moving cur_token would change what
  // counts as the last token.
  pp_current_position(r, &line, &col);
  pp_token *result;
  if (r->lookaheads) {
    // The next slots hold the tokens stepped back.
    result = static_cast<pp_token *>(pp_pool_alloc(r, &r->spelling_pool, sizeof(pp_token)));
  } else {
    if (r->cur_token == r->cur_run->limit) {
      r->cur_run = next_tokenrun(r->cur_run);
      r->cur_token = r->cur_run->base;
    }
    result = r->cur_token++;
    // Slots are reused line after line, so the mark of an earlier token must be cleared, and with
    // it a cached last_file_token that names this slot; pp_last_file_line would otherwise take the
    // position of a made-up token.
    r->cur_run->from_file[result - r->cur_run->base] = 0;
    if (result == r->last_file_token) r->last_file_token = nullptr;
  }
  result->line = line;
  result->col = uint16_t(col);
  result->flags = 0;
  return result;
}

// ---------------------------------------------------------------------
// Newlines, splices and trigraphs.

// c, a newline character, was just read; a CR LF or LF CR pair is one.
static inline void handle_newline(pp_reader *r, int c) {
  pp_buffer *b = r->buffer;
  int next = *b->cur;
  // Only a differing second character is joined: CR LF counts as one line end, while two LF in a
  // row are two lines. The test against rlimit keeps cur from stepping over the end.
  if ((next == '\n' || next == '\r') && next != c && b->cur < b->rlimit) b->cur++;
  // Columns are measured from line_base, so it moves to the new line together with the line
  // number, and the tab adjustment of the old line is dropped.
  b->line_base = b->cur;
  b->col_adjust = 0;
  r->line++;
}

// Tabs move the column to the next tab stop.
static inline void adjust_column(pp_reader *r, const unsigned char *tab) {
  pp_buffer *b = r->buffer;
  unsigned int col = unsigned(tab - b->line_base) + b->col_adjust;
  unsigned int stop = r->opts.tabstop;
  // col counts from 0 here. With a tab stop of 8, a tab at offset 3 adds 8 - 1 - 3 = 4; the next
  // character, at offset 4, then gets column 4 + 4 + 1 = 9. The tab stop must not be 0.
  b->col_adjust += stop - 1 - (col % stop);
}

// Decides whether the trigraph at `from` is converted, warning about it.
static bool trigraph_ok(pp_reader *r, const unsigned char *from) {
  pp_buffer *b = r->buffer;
  bool accept = r->opts.trigraphs;
  // A character that was put back is read and folded again, so last_Wtrigraphs remembers the place
  // already warned about and keeps the message from appearing twice. Trigraphs inside comments are
  // converted without a word.
  if (r->opts.warn_trigraphs && !r->state.lexing_comment && from != b->last_Wtrigraphs) {
    b->last_Wtrigraphs = from;
    uint32_t line = r->line;
    unsigned int col = column_of(b, from);
    if (accept)
      pp_warning_at(r, line, col, "trigraph ??%c converted to %c", from[2],
                    trigraph_map[from[2]]);
    else
      pp_warning_at(r, line, col, "trigraph ??%c ignored", from[2]);
  }
  return accept;
}

// c, '?' or '\\', was just read: folds trigraphs and escaped newlines and
// returns the character they leave.  backup_to is left at the start of
// that character (after any splices).
static int skip_escaped_newlines(pp_reader *r, int c) {
  pp_buffer *b = r->buffer;
  for (;;) {
    if (c == '?') {
      // Fewer than three matching characters leave a plain '?', with cur just behind it, so that
      // the following characters are read normally.
      if (b->cur[0] != '?' || !trigraph_map[b->cur[1]]) return '?';
      if (!trigraph_ok(r, b->cur - 1)) return '?';
      c = trigraph_map[b->cur[1]];
      b->cur += 2;
      // A trigraph that yields a backslash goes on below, because it can start a splice just like
      // a backslash written directly.
      if (c != '\\') return c;
    }
    // White space between the backslash and the newline still makes a splice. When no newline
    // follows, cur returns to `after`, so the space is not lost; this also holds for a backslash
    // at the very end of the buffer.
    const unsigned char *after = b->cur;
    while (b->cur < b->rlimit && IS_NVSPACE(*b->cur)) b->cur++;
    if (b->cur == b->rlimit || !IS_VSPACE(*b->cur)) {
      b->cur = after;
      return '\\';
    }
    if (b->cur != after && !r->state.lexing_comment)
      pp_warning(r, "backslash and newline separated by space");
    // The newline is read before the call, as handle_newline expects cur to be behind it when it
    // looks for the second half of a pair.
    handle_newline(r, *b->cur++);
    if (b->cur == b->rlimit) pp_pedwarn(r, "backslash-newline at end of file");
    // Putting the character back must not go back over the splice: reading the splice again would
    // count its line twice.
    b->backup_to = b->cur;
    // The next character may itself start a trigraph or another splice, so the loop runs until a
    // character stands that needs no folding. At the end of the buffer this reads the one at
    // rlimit, leaving cur one past it; callers test cur - 1 for the end.
    c = *b->cur++;
    if (c != '\\' && c != '?') return c;
  }
}

// The next character with splices and trigraphs folded.
static inline int get_effective_char(pp_reader *r) {
  pp_buffer *b = r->buffer;
  // There is one place for putting back, overwritten on each call. A caller that may have to
  // return by two characters must save backup_to itself, as lex_direct does for '..' and '%:%'.
  b->backup_to = b->cur;
  int c = *b->cur++;
  // Text marked from_stage3 has its splices and trigraphs folded already; doing it again would
  // change its meaning.
  if ((c == '?' || c == '\\') && !b->from_stage3) c = skip_escaped_newlines(r, c);
  return c;
}

// Puts back the character get_effective_char returned.
static inline void backup_char(pp_reader *r) { r->buffer->cur = r->buffer->backup_to; }

static inline bool at_limit(const pp_buffer *b, const unsigned char *p) { return p == b->rlimit; }

// ---------------------------------------------------------------------
// White space and comments.

// c, horizontal space, was just read; skips the run.
static void skip_whitespace(pp_reader *r, int c) {
  pp_buffer *b = r->buffer;
  bool saw_nul = false;
  for (;;) {
    if (c == '\t') {
      adjust_column(r, b->cur - 1);
    } else if (c == '\0') {
      // A null at rlimit is the end of the buffer, not white space. The step back after the loop
      // leaves cur on it, so that lex_direct sees the end itself.
      if (at_limit(b, b->cur - 1)) break;
      // Nulls are only noted here, so that a run of them gives one warning.
      saw_nul = true;
    } else if (c != ' ' && r->state.in_directive && r->opts.pedantic) {
      pp_pedwarn(r, "%s in preprocessing directive", c == '\f' ? "form feed" : "vertical tab");
    }
    c = *b->cur++;
    if (!IS_NVSPACE(c)) break;
  }
  b->cur--;
  if (saw_nul) pp_warning(r, "null character(s) ignored");
}

// After "/*": skips to the end of the comment; returns false when the
// buffer ends first.
static bool skip_block_comment(pp_reader *r) {
  pp_buffer *b = r->buffer;
  int prevc = 0;
  r->state.lexing_comment = 1;
  bool terminated = true;
  for (;;) {
    int c = *b->cur++;
    if (!comment_special[c]) {
      prevc = c;
      continue;
    }
    if ((c == '?' || c == '\\') && !b->from_stage3) c = skip_escaped_newlines(r, c);
    if (c == '/') {
      if (prevc == '*') break;
    } else if (c == '*') {
      if (prevc == '/' && r->opts.warn_comments && b->cur[0] != '/')
        pp_warning_at(r, r->line, column_of(b, b->cur - 2), "\"/*\" within comment");
    } else if (c == '\n' || c == '\r') {
      handle_newline(r, c);
      c = '\n';
    } else if (c == '\t') {
      adjust_column(r, b->cur - 1);
    } else if (c == 0 && at_limit(b, b->cur - 1)) {
      // Stepping back onto the end lets the token loop meet it again and close the buffer in the
      // normal way.
      b->cur--;
      terminated = false;
      break;
    }
    prevc = c;
  }
  r->state.lexing_comment = 0;
  return terminated;
}

// After "//": skips to the end of the line (the newline stays); returns
// whether the comment went on over a spliced newline.
static bool skip_line_comment(pp_reader *r) {
  // Only a splice can raise r->line inside the loop, as a plain newline ends it. Comparing the
  // line before and after therefore tells whether the comment was continued.
  pp_buffer *b = r->buffer;
  uint32_t line = r->line;
  r->state.lexing_comment = 1;
  for (;;) {
    int c = *b->cur++;
    if ((c == '?' || c == '\\') && !b->from_stage3) c = skip_escaped_newlines(r, c);
    if (c == '\n' || c == '\r' || (c == 0 && at_limit(b, b->cur - 1))) break;
  }
  // The newline, or the end of the buffer, is put back: lex_direct has to see it to end a
  // directive or to set the flag for the start of a line.
  b->cur--;
  r->state.lexing_comment = 0;
  return line != r->line;
}

// Keeps a comment as a CPP_COMMENT token; its text runs from `from` to the
// current position, with line ends written as '\n'.
static void save_comment(pp_reader *r, pp_token *token, const unsigned char *from) {
  const unsigned char *to = r->buffer->cur;
  // The source length plus the closing null is enough, since joining CR LF into one character can
  // only shorten the text. Splices and trigraphs are kept as written.
  unsigned char *text = pp_pool_alloc_text(r, size_t(to - from) + 1);
  unsigned char *out = text;
  for (const unsigned char *p = from; p < to; p++) {
    unsigned char c = *p;
    if (c == '\r' || c == '\n') {
      if (p + 1 < to && (p[1] == '\r' || p[1] == '\n') && p[1] != c) p++;
      c = '\n';
    }
    *out++ = c;
  }
  *out = 0;
  token->type = CPP_COMMENT;
  token->val.str.len = uint32_t(out - text);
  token->val.str.text = text;
}

// ---------------------------------------------------------------------
// Identifiers, numbers and literals.

static inline bool is_idchar(const pp_reader *r, int c) {
  return ISIDNUM(c) || (c == '$' && r->opts.dollars_in_ident);
}

// The identifier whose first character is at `base` (the buffer is just
// after that character, or further on when a splice came between).
static pp_node *lex_identifier(pp_reader *r, const unsigned char *base) {
  pp_buffer *b = r->buffer;
  identifier_entry *entry;
  bool saw_dollar = *base == '$';
  const unsigned char *cur = b->cur;
  // The two differ after an 'L' followed by a splice: lex_direct looked at the next character and
  // put it back, which left cur behind the splice. The bytes after base are then not the name, and
  // only the first one may be taken from there.
  bool contiguous = cur == base + 1;
  if (contiguous) {
    // The name is hashed as it is read, so that the table need not read
    // it again.
    unsigned int hash = identifier_hash_step(0, *base);
    for (;;) {
      unsigned char c = *cur;
      if (ISIDNUM(c)) {
        cur++;
      } else if (c == '$' && r->opts.dollars_in_ident) {
        saw_dollar = true;
        cur++;
      } else {
        break;
      }
      hash = identifier_hash_step(hash, c);
    }
    b->cur = cur;
    // The quick scan may have stopped at a possible splice or trigraph. Only when it did not is
    // the name complete as it stands in the buffer.
    if (b->from_stage3 || (*cur != '\\' && *cur != '?')) {
      unsigned int length = unsigned(cur - base);
      entry = identifier_table_lookup_hashed(r->hash_table, base, length, hash + length,
                                             identifier_lookup_insert);
      goto found;
    }
  }
  {
    // A splice or trigraph may continue the name: build it on the table's
    // obstack character by character.
    obstack *stack = &r->hash_table->stack;
    // The part already scanned is copied in one piece; cur was moved behind it, so the loop goes
    // on with the character that stopped the quick scan.
    obstack_grow(stack, base, contiguous ? size_t(cur - base) : 1);
    for (;;) {
      int c = get_effective_char(r);
      if (!is_idchar(r, c)) {
        backup_char(r);
        break;
      }
      if (c == '$') saw_dollar = true;
      obstack_1grow(stack, char(c));
    }
    // The length is taken before the closing null is added, so it does not count it.
    unsigned int len = unsigned(obstack_object_size(stack));
    obstack_1grow(stack, 0);
    auto *text = static_cast<unsigned char *>(obstack_finish(stack));
    entry = identifier_table_lookup(r->hash_table, text, len, identifier_lookup_built);
  }
found:
  pp_node *node = pp_entry_node(entry);
  // Names in skipped blocks give no messages, since that text is not compiled.
  if (saw_dollar && r->opts.pedantic && !r->state.skipping)
    pp_pedwarn(r, "'$' character(s) in identifier");
  // NODE_DIAGNOSTIC covers the rare names with special checks, so an ordinary name costs one test.
  // A node that needs either check below must carry this flag.
  if ((node->flags & NODE_DIAGNOSTIC) && !r->state.skipping) {
    if ((node->flags & NODE_POISONED) && !r->state.poisoned_ok)
      pp_error(r, "attempt to use poisoned \"%s\"", pp_node_name(node));
    if (node == r->n__VA_ARGS__ && !r->state.va_args_ok)
      pp_pedwarn(r, "__VA_ARGS__ can only appear in the expansion of a C99 variadic macro");
  }
  return node;
}

// The text built in the scratch storage goes to the spelling pool.
static void store_text(pp_reader *r, pp_token *token, const unsigned char *text, size_t len) {
  // The scratch storage is overwritten by the next literal or number, so the token needs its own
  // copy. Literals may contain nulls: use len, not the closing null, to find the end.
  unsigned char *copy = pp_pool_alloc_text(r, len + 1);
  memcpy(copy, text, len);
  copy[len] = 0;
  token->val.str.len = uint32_t(len);
  token->val.str.text = copy;
}

// A preprocessing number; its first `n` characters are in `first`.
static void lex_number(pp_reader *r, pp_token *token, const unsigned char *first, size_t n) {
  // The rule is wider than a valid number: "1e+5" is one token, and so is "0xe+1", because a sign
  // after 'e' always belongs to it. "0x1p-3" is one token only with extended_numbers; otherwise it
  // ends as "0x1p" before the sign.
  pp_buffer *b = r->buffer;
  size_t size = 64;
  unsigned char *s = pp_scratch(r, size);
  memcpy(s, first, n);
  bool ext = r->opts.extended_numbers;
  for (;;) {
    // Plain characters first, straight from the buffer.
    const unsigned char *p = b->cur;
    for (;;) {
      unsigned char c = *p;
      if (ISIDNUM(c) || c == '.' || (c == '$' && r->opts.dollars_in_ident)) {
      } else if ((c == '+' || c == '-') && n &&
                 (s[n - 1] == 'e' || s[n - 1] == 'E' ||
                  (ext && (s[n - 1] == 'p' || s[n - 1] == 'P')))) {
      } else {
        break;
      }
      // The buffer is full at n == size, so it is doubled before the write. s is set again because
      // the storage may move.
      if (n == size) s = pp_scratch(r, size *= 2);
      s[n++] = c;
      p++;
    }
    b->cur = p;
    // A backslash or '?' may hide a further character. If folding gives one that fits, it is added
    // and the plain scan starts anew; if not, it is put back and ends the number.
    if (b->from_stage3 || (*p != '\\' && *p != '?')) break;
    int c = get_effective_char(r);
    bool more = ISIDNUM(c) || c == '.' || (c == '$' && r->opts.dollars_in_ident) ||
                ((c == '+' || c == '-') &&
                 (s[n - 1] == 'e' || s[n - 1] == 'E' ||
                  (ext && (s[n - 1] == 'p' || s[n - 1] == 'P'))));
    if (!more) {
      backup_char(r);
      break;
    }
    if (n == size) s = pp_scratch(r, size *= 2);
    s[n++] = static_cast<unsigned char>(c);
  }
  token->type = CPP_NUMBER;
  store_text(r, token, s, n);
}

// A missing quote in one place makes a later string seem to run on, so the first literal that
// spanned lines is named as well, unless it began on the line of this token. Clearing mls_line
// stops the same hint from being repeated.
static void unterminated(pp_reader *r, const pp_token *token, int terminator) {
  pp_error(r, "missing terminating %c character", terminator);
  if (terminator == '"' && r->mls_line && r->mls_line != token->line) {
    pp_error_at(r, r->mls_line, r->mls_col, "possible start of unterminated string literal");
    r->mls_line = 0;
  }
}

// A string, character constant or header name after its opening
// delimiter, up to `terminator`.
static void lex_string(pp_reader *r, pp_token *token, int terminator) {
  pp_buffer *b = r->buffer;
  size_t size = 256, n = 0;
  unsigned char *s = pp_scratch(r, size);
  bool warned_nulls = false, warned_mls = false;
  bool header = terminator == '>';
  bool is_asm = r->opts.lang == lang_asm;
  // In assembler a literal may end with its line (an apostrophe in a
  // comment); it is then written back without a closing delimiter.
  bool unclosed = false;
  for (;;) {
    int c = *b->cur++;
    if ((c == '?' || c == '\\') && !b->from_stage3) c = skip_escaped_newlines(r, c);
    // Without this step an escaped quote would end the literal. Both characters are stored
    // unchanged; the value of the escape is not worked out here. In a header name the backslash is
    // an ordinary character.
    if (c == '\\' && !header) {
      // An escape: the next character is taken as it is.
      if (n + 2 > size) s = pp_scratch(r, size *= 2);
      s[n++] = '\\';
      c = get_effective_char(r);
      // A newline or the end of the buffer must not be swallowed by the escape: it falls through
      // to the tests below, with the backslash already stored.
      if (c != '\n' && c != '\r' && !(c == 0 && at_limit(b, b->cur - 1))) {
        s[n++] = static_cast<unsigned char>(c);
        continue;
      }
    }
    if (c == terminator) break;
    // The outcome depends on the literal: assembler ends it quietly, a double-quoted string takes
    // the newline in, and a character constant or header name is an error. Where the literal ends,
    // the newline is put back for the token loop.
    if (c == '\n' || c == '\r') {
      if (is_asm && !header) {
        b->cur--;
        unclosed = true;
        break;
      }
      if (terminator == '"') {
        handle_newline(r, c);
        if (!warned_mls) {
          warned_mls = true;
          pp_pedwarn(r, "multi-line string literals are deprecated");
        }
        // The first multi-line string is the likely culprit when a string
        // later runs to the end of the file.
        if (!r->mls_line) {
          r->mls_line = token->line;
          r->mls_col = token->col;
        }
        // handle_newline has joined a CR LF pair, and the literal gets a single '\n' whatever the
        // source used.
        c = '\n';
      } else {
        b->cur--;
        unterminated(r, token, terminator);
        break;
      }
    } else if (c == 0) {
      // The end of the buffer also reads as a null, so its place tells it from a null inside the
      // literal, which is kept and warned about once.
      if (at_limit(b, b->cur - 1)) {
        b->cur--;
        if (!is_asm || header) unterminated(r, token, terminator);
        else unclosed = true;
        break;
      }
      if (!warned_nulls) {
        warned_nulls = true;
        pp_warning(r, "null character(s) preserved in literal");
      }
    }
    if (n + 1 > size) s = pp_scratch(r, size *= 2);
    s[n++] = static_cast<unsigned char>(c);
  }
  store_text(r, token, s, n);
  if (unclosed) token->flags |= UNCLOSED;
}

// ---------------------------------------------------------------------
// The token loop.

static pp_token *lex_direct(pp_reader *r, pp_token *result);

// The caller must see to it that cur_token is not at the limit of its run and that no stepped-back
// tokens wait; their slots would be overwritten.
pp_token *pp_lex_direct(pp_reader *r) {
  pp_token *result = lex_direct(r, r->cur_token++);
  // A new line may have moved the slot to the start of the first run.
  r->cur_run->from_file[result - r->cur_run->base] = 1;
  r->last_file_token = result;
  return result;
}

uint32_t pp_last_file_line(pp_reader *r) {
  if (!r->last_file_token) {
    // Look back past the tokens made while expanding macros (copies of
    // names that may not expand again keep the position of their source).
    const pp_token_run *run = r->cur_run;
    // Walks back over the runs to the nearest slot marked in from_file and remembers it, so that
    // repeated calls need no search. If none is found, the position of the last token of whatever
    // origin is used.
    const pp_token *token = r->cur_token;
    for (;;) {
      if (token == run->base) {
        if (!run->prev) break;
        run = run->prev;
        token = run->limit;
      }
      token--;
      if (run->from_file[token - run->base]) {
        r->last_file_token = token;
        break;
      }
    }
  }
  if (r->last_file_token) return r->last_file_token->line;
  uint32_t line;
  unsigned int col;
  pp_current_position(r, &line, &col);
  return line;
}

// Reads into a slot outside the normal sequence: cur_token, from_file and last_file_token are not
// advanced for it. A newline must only be met in a directive or with keep_tokens set, as the
// result otherwise moves to the first run and the slot is not filled.
void pp_lex_into(pp_reader *r, pp_token *slot) { lex_direct(r, slot); }

static pp_token *lex_direct(pp_reader *r, pp_token *result) {
  pp_buffer *buffer;
  const unsigned char *start;
  int c;

fresh_line:
  // Once the line of a directive has ended, each further read gives the same end token until
  // directive_eol is cleared, so a directive cannot read into the next line.
  if (r->state.in_directive && r->state.directive_eol) {
    *result = r->directive_eof;
    return result;
  }
  // Fetched anew on each pass, because closing a finished buffer puts another one in its place.
  buffer = r->buffer;
  if (!buffer) {
    // No input: the main file could not be read, or has been finished.
    *result = r->eof;
    return result;
  }
  // What the last newline left for the next token, such as BOL, passes to it here and is cleared,
  // so that only one token gets it.
  result->flags = buffer->saved_flags;
  buffer->saved_flags = 0;

skip_white:
  // The position is set again after each stretch of white space, comment or splice, so the token
  // gets the place of its own first character. The flags gathered so far stay.
  result->line = r->line;
  start = buffer->cur;
  c = *buffer->cur++;
  result->col = column_of(buffer, start);

dispatch:
  switch (c) {
    case 0:
      if (at_limit(buffer, start)) {
        // cur stays on the end, so a further read finds it again.
        buffer->cur = start;
        buffer->saved_flags = BOL;
        // Within a directive or macro arguments the buffer stays open and only CPP_EOF is
        // returned; otherwise the reading would run on into the buffer below.
        if (!r->state.in_directive && !r->state.parsing_args) {
          // An empty buffer has no last character to look at, so rlimit is compared with buf
          // before rlimit[-1] is read.
          if (!buffer->from_stage3 && !buffer->warned_eof && buffer->rlimit != buffer->buf &&
              !IS_VSPACE(buffer->rlimit[-1])) {
            buffer->warned_eof = 1;
            pp_pedwarn(r, "no newline at end of file");
          }
          if (buffer->prev) {
            // The flag is read before the buffer is closed. If it is set, the caller gets CPP_EOF
            // at this boundary; if not, the reading goes on in the buffer below without a token
            // between.
            bool stop = buffer->return_at_eof;
            pp_pop_buffer(r);
            if (!stop) goto fresh_line;
          }
        }
        result->type = CPP_EOF;
        return result;
      }
      [[fallthrough]];
    case ' ':
    case '\t':
    case '\f':
    case '\v':
      skip_whitespace(r, c);
      result->flags |= PREV_WHITE;
      goto skip_white;

    case '\n':
    case '\r':
      handle_newline(r, c);
      buffer->saved_flags = BOL;
      if (!r->state.in_directive) {
        // While arguments are collected, a newline counts as white space before the next token.
        if (r->state.parsing_args == 2) buffer->saved_flags |= PREV_WHITE;
        // Unless keep_tokens is set, the tokens of the finished line are given up and their slots
        // used again from the first run. Pointers to them do not outlast the line, and the caller
        // must use the returned token, not the slot it passed.
        if (!r->keep_tokens) {
          r->cur_run = &r->base_run;
          result = r->base_run.base;
          r->cur_token = result + 1;
        }
        goto fresh_line;
      }
      // In a directive the newline is the end token. It is copied to directive_eof, which serves
      // all later reads on this directive.
      result->type = CPP_EOF;
      r->state.directive_eol = 1;
      r->directive_eof = *result;
      return result;

    case '?':
    case '\\':
      if (!buffer->from_stage3) {
        // A change of r->line is the sign that a splice was passed; skip_escaped_newlines returns
        // only the character.
        uint32_t line = r->line;
        c = skip_escaped_newlines(r, c);
        if (line != r->line) {
          // A splice: the token starts on the new line.
          buffer->cur = buffer->backup_to;
          goto skip_white;
        }
        if (c != '?' && c != '\\') goto dispatch;
      }
      if (c == '?') {
        result->type = CPP_QUERY;
      } else {
        result->type = CPP_OTHER;
        result->val.c = '\\';
      }
      break;

    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': {
      unsigned char first = static_cast<unsigned char>(c);
      lex_number(r, result, &first, 1);
      break;
    }

    // Only a quote directly after the 'L' makes a wide literal. Otherwise the character is put
    // back and the name is read from `start`, which still points at the 'L'.
    case 'L':
      c = get_effective_char(r);
      if (c == '\'' || c == '"') {
        result->type = c == '"' ? CPP_WSTRING : CPP_WCHAR;
        lex_string(r, result, c);
        break;
      }
      backup_char(r);
      goto identifier;

    case '$':
      if (!r->opts.dollars_in_ident) goto other;
      [[fallthrough]];
    case '_':
    case 'a': case 'b': case 'c': case 'd': case 'e': case 'f': case 'g':
    case 'h': case 'i': case 'j': case 'k': case 'l': case 'm': case 'n':
    case 'o': case 'p': case 'q': case 'r': case 's': case 't': case 'u':
    case 'v': case 'w': case 'x': case 'y': case 'z':
    case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G':
    case 'H': case 'I': case 'J': case 'K': case 'M': case 'N':
    case 'O': case 'P': case 'Q': case 'R': case 'S': case 'T': case 'U':
    case 'V': case 'W': case 'X': case 'Y': case 'Z':
    identifier: {
      pp_node *node = lex_identifier(r, start);
      result->type = CPP_NAME;
      result->val.node = node;
      // A name such as this is an operator to the parser, so its type is replaced; the node stays
      // in val and NAMED_OP tells it from the operator written with signs.
      if (node->flags & NODE_OPERATOR) {
        result->flags |= NAMED_OP;
        result->type = node->value.op;
      }
      break;
    }

    case '\'':
    case '"':
      result->type = c == '"' ? CPP_STRING : CPP_CHAR;
      lex_string(r, result, c);
      break;

    case '/':
      c = get_effective_char(r);
      if (c == '*') {
        if (!skip_block_comment(r)) pp_error(r, "unterminated comment");
      } else if (c == '/' && (r->opts.cplusplus_comments || pp_in_system_header(r))) {
        if (r->opts.lang == lang_zeb89 && r->opts.pedantic &&
            !buffer->warned_cplusplus_comments) {
          buffer->warned_cplusplus_comments = 1;
          pp_pedwarn(r, "C++ style comments are not allowed in ISO C89");
          pp_pedwarn(r, "(this will be reported only once per input file)");
        }
        if (skip_line_comment(r) && r->opts.warn_comments) pp_warning(r, "multi-line comment");
      } else if (c == '=') {
        result->type = CPP_DIV_EQ;
        break;
      } else {
        backup_char(r);
        result->type = CPP_DIV;
        break;
      }
      // A dropped comment counts as white space, and the same slot is used for the token after it.
      // With save_comments, the text from `start` on, opening included, becomes a token.
      if (!r->state.save_comments) {
        result->flags |= PREV_WHITE;
        goto skip_white;
      }
      save_comment(r, result, start);
      break;

    case '<':
      // While angled_headers is set, '<' opens a header name up to '>', so the operators below are
      // not tried.
      if (r->state.angled_headers) {
        result->type = CPP_HEADER_NAME;
        lex_string(r, result, '>');
        break;
      }
      // Operators take the longest match: each further character is read and, when it does not
      // fit, put back for the next token. So "<<=" is one token, and "<<x" gives "<<" and then the
      // name.
      c = get_effective_char(r);
      if (c == '=') {
        result->type = CPP_LESS_EQ;
      } else if (c == '<') {
        c = get_effective_char(r);
        if (c == '=') {
          result->type = CPP_LSHIFT_EQ;
        } else {
          backup_char(r);
          result->type = CPP_LSHIFT;
        }
      } else if (c == '?' && r->opts.cplusplus) {
        c = get_effective_char(r);
        if (c == '=') {
          result->type = CPP_MIN_EQ;
        } else {
          backup_char(r);
          result->type = CPP_MIN;
        }
      } else if (c == ':' && r->opts.digraphs) {
        result->type = CPP_OPEN_SQUARE;
        result->flags |= DIGRAPH;
      } else if (c == '%' && r->opts.digraphs) {
        result->type = CPP_OPEN_BRACE;
        result->flags |= DIGRAPH;
      } else {
        backup_char(r);
        result->type = CPP_LESS;
      }
      break;

    case '>':
      c = get_effective_char(r);
      if (c == '=') {
        result->type = CPP_GREATER_EQ;
      } else if (c == '>') {
        c = get_effective_char(r);
        if (c == '=') {
          result->type = CPP_RSHIFT_EQ;
        } else {
          backup_char(r);
          result->type = CPP_RSHIFT;
        }
      } else if (c == '?' && r->opts.cplusplus) {
        c = get_effective_char(r);
        if (c == '=') {
          result->type = CPP_MAX_EQ;
        } else {
          backup_char(r);
          result->type = CPP_MAX;
        }
      } else {
        backup_char(r);
        result->type = CPP_GREATER;
      }
      break;

    case '%':
      c = get_effective_char(r);
      if (c == '=') {
        result->type = CPP_MOD_EQ;
      } else if (c == ':' && r->opts.digraphs) {
        result->type = CPP_HASH;
        result->flags |= DIGRAPH;
        c = get_effective_char(r);
        if (c == '%') {
          // "%:%:" needs a look two characters ahead, more than backup_char can undo. For "%:%="
          // the result is '#', and the reading resumes at the second '%', which gives "%=" next.
          const unsigned char *percent = buffer->backup_to;
          c = get_effective_char(r);
          if (c == ':')
            result->type = CPP_PASTE;
          else
            buffer->cur = percent;
        } else {
          backup_char(r);
        }
      } else if (c == '>' && r->opts.digraphs) {
        result->type = CPP_CLOSE_BRACE;
        result->flags |= DIGRAPH;
      } else {
        backup_char(r);
        result->type = CPP_MOD;
      }
      break;

    case '.':
      c = get_effective_char(r);
      if (ISDIGIT(c)) {
        unsigned char first[2] = {'.', static_cast<unsigned char>(c)};
        lex_number(r, result, first, 2);
      } else if (c == '.') {
        // Two dots are not a token, so after ".." without a third the reading returns to the
        // second one. "..5" therefore gives '.' and then the number ".5".
        const unsigned char *second = buffer->backup_to;
        c = get_effective_char(r);
        if (c == '.') {
          result->type = CPP_ELLIPSIS;
        } else {
          buffer->cur = second;
          result->type = CPP_DOT;
        }
      } else if (c == '*' && r->opts.cplusplus) {
        result->type = CPP_DOT_STAR;
      } else {
        backup_char(r);
        result->type = CPP_DOT;
      }
      break;

    case '+':
      c = get_effective_char(r);
      if (c == '+') {
        result->type = CPP_PLUS_PLUS;
      } else if (c == '=') {
        result->type = CPP_PLUS_EQ;
      } else {
        backup_char(r);
        result->type = CPP_PLUS;
      }
      break;

    case '-':
      c = get_effective_char(r);
      if (c == '>') {
        result->type = CPP_DEREF;
        if (r->opts.cplusplus) {
          c = get_effective_char(r);
          if (c == '*')
            result->type = CPP_DEREF_STAR;
          else
            backup_char(r);
        }
      } else if (c == '-') {
        result->type = CPP_MINUS_MINUS;
      } else if (c == '=') {
        result->type = CPP_MINUS_EQ;
      } else {
        backup_char(r);
        result->type = CPP_MINUS;
      }
      break;

    case '&':
      c = get_effective_char(r);
      if (c == '&') {
        result->type = CPP_AND_AND;
      } else if (c == '=') {
        result->type = CPP_AND_EQ;
      } else {
        backup_char(r);
        result->type = CPP_AND;
      }
      break;

    case '|':
      c = get_effective_char(r);
      if (c == '|') {
        result->type = CPP_OR_OR;
      } else if (c == '=') {
        result->type = CPP_OR_EQ;
      } else {
        backup_char(r);
        result->type = CPP_OR;
      }
      break;

    case ':':
      c = get_effective_char(r);
      if (c == ':' && r->opts.cplusplus) {
        result->type = CPP_SCOPE;
      } else if (c == '>' && r->opts.digraphs) {
        result->type = CPP_CLOSE_SQUARE;
        result->flags |= DIGRAPH;
      } else {
        backup_char(r);
        result->type = CPP_COLON;
      }
      break;

    case '*':
    case '=':
    case '!':
    case '^': {
      // Both tables are indexed by i in the order '*', '=', '!', '^' and must be kept in step with
      // the line that computes it.
      static const unsigned char plain[4] = {CPP_MULT, CPP_EQ, CPP_NOT, CPP_XOR};
      static const unsigned char with_eq[4] = {CPP_MULT_EQ, CPP_EQ_EQ, CPP_NOT_EQ, CPP_XOR_EQ};
      int i = c == '*' ? 0 : c == '=' ? 1 : c == '!' ? 2 : 3;
      c = get_effective_char(r);
      if (c == '=') {
        result->type = with_eq[i];
      } else {
        backup_char(r);
        result->type = plain[i];
      }
      break;
    }

    case '#':
      c = get_effective_char(r);
      if (c == '#') {
        result->type = CPP_PASTE;
      } else {
        backup_char(r);
        result->type = CPP_HASH;
      }
      break;

    case '~': result->type = CPP_COMPL; break;
    case ',': result->type = CPP_COMMA; break;
    case '(': result->type = CPP_OPEN_PAREN; break;
    case ')': result->type = CPP_CLOSE_PAREN; break;
    case '[': result->type = CPP_OPEN_SQUARE; break;
    case ']': result->type = CPP_CLOSE_SQUARE; break;
    case '{': result->type = CPP_OPEN_BRACE; break;
    case '}': result->type = CPP_CLOSE_BRACE; break;
    case ';': result->type = CPP_SEMICOLON; break;

    default:
    other:
      // Characters that start no token are passed on with their value instead of being reported
      // here; this includes '$' when it is not allowed in names.
      result->type = CPP_OTHER;
      result->val.c = static_cast<unsigned char>(c);
      break;
  }
  return result;
}

// ---------------------------------------------------------------------
// Token fetch with directives.

// The loop of pp_lex_token: from `result`, a token just read, or from
// null (read the next token).  Out of line, so that the common token
// (read directly, not first on its line, outside directives and skipped
// blocks) costs pp_lex_token no registers for the rest.
[[gnu::noinline]] static const pp_token *lex_token_slowly(pp_reader *r, pp_token *result) {
  for (;; result = nullptr) {
    if (!result) {
      // After a fatal error, or a thousand errors, no more input is read.
      if (r->errors >= pp_error_limit && !r->state.in_directive) return &r->eof;
      // A free slot is needed before pp_lex_direct takes one, and stepped-back tokens may also
      // continue in the next run.
      if (r->cur_token == r->cur_run->limit) {
        r->cur_run = next_tokenrun(r->cur_run);
        r->cur_token = r->cur_run->base;
      }
      if (r->lookaheads) {
        // A stepped-back token is still in its slot, so it is handed out again without reading.
        // Its from_file mark tells whether it becomes the last token from a file once more.
        r->lookaheads--;
        result = r->cur_token++;
        if (r->cur_run->from_file[result - r->cur_run->base]) r->last_file_token = result;
      } else {
        result = pp_lex_direct(r);
      }
    }
    if (result->flags & BOL) {
      // No directive is recognised while macro arguments are read: the
      // argument reader reports it and steps back over the '#'.
      if (result->type == CPP_HASH && !r->state.parsing_args &&
          pp_handle_directive(r, result->flags & PREV_WHITE))
        continue;
      // Directives that were handled never get here, so the callback sees the first token of a
      // line that remains, and none from skipped blocks.
      if (r->cb.line_change && !r->state.skipping)
        r->cb.line_change(r, result, r->state.parsing_args);
    }
    // Tokens of a directive go straight to its processor, even within a skipped block, where
    // conditionals must still be read. They also leave mi_valid alone, which any token outside
    // directives clears.
    if (r->state.in_directive) return result;
    r->mi_valid = false;
    // The end token is returned even while skipping; otherwise the loop would never leave at the
    // end of the input.
    if (!r->state.skipping || result->type == CPP_EOF) return result;
  }
}

const pp_token *pp_lex_token(pp_reader *r) {
  // These are the conditions pp_lex_direct cannot handle itself: reading has stopped, no slot is
  // free, or stepped-back tokens come first.
  if (r->errors >= pp_error_limit || r->cur_token == r->cur_run->limit || r->lookaheads)
    return lex_token_slowly(r, nullptr);
  pp_token *result = pp_lex_direct(r);
  // The token is already read, so it is passed along and the slow loop starts with its checks
  // instead of reading another.
  if ((result->flags & BOL) || r->state.in_directive) return lex_token_slowly(r, result);
  r->mi_valid = false;
  if (!r->state.skipping || result->type == CPP_EOF) return result;
  // This token lies in a skipped block: the loop drops it and reads on until one may be returned.
  return lex_token_slowly(r, result);
}
