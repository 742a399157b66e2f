// Token spelling, output and literal interpretation: tokens back into text,
// where a space must separate printed tokens, and the values of escapes and
// character constants.
#include <cstring>

#include "cpp/internal.h"
#include "support/hex.h"
#include "support/safe-ctype.h"

// The category tells which member of a token's `val` holds its text. For an operator `name` is the
// spelling itself; for the other kinds it is the name of the kind.
struct token_spelling {
  unsigned char category;
  const char *name;
};

static const token_spelling token_spellings[] = {
#define PP_OP(name, spelling) {SPELL_OPERATOR, spelling},
#define PP_TK(name, category) {category, #name},
#include "cpp/tokens.def"
#undef PP_OP
#undef PP_TK
};
// The table is indexed by token type. This checks the number of entries but not their order, which
// has to follow the enumeration.
static_assert(sizeof token_spellings / sizeof token_spellings[0] == N_TTYPES,
              "one spelling per token kind");

// Digraph spellings, by kind from CPP_HASH to CPP_CLOSE_BRACE.
static const char *const digraph_spellings[] = {"%:", "%:%:", "<:", ":>", "<%", "%>"};
// operator_spelling subtracts CPP_HASH from the type to index the digraph table, so these kinds
// must stay together and in the table's order.
static_assert(CPP_CLOSE_BRACE - CPP_HASH + 1 == 6, "the digraph kinds are contiguous");

static inline unsigned char category_of(unsigned int type) {
  return token_spellings[type].category;
}

// The DIGRAPH flag may be set just on the six kinds the digraph table covers, since the index is
// not checked. Callers handle NAMED_OP first, because such a token takes its text from its node.
static inline const char *operator_spelling(const pp_token *token) {
  if (token->flags & DIGRAPH) return digraph_spellings[token->type - CPP_HASH];
  return token_spellings[token->type].name;
}

const char *pp_token_type_name(unsigned int type) { return token_spellings[type].name; }

// Gives a buffer size for pp_spell_token, not the exact length. The extra 5 covers string
// delimiters: a wide string `L"ab"` has a stored length of 2, so 7 is returned for 5 characters of
// output. No terminating null is promised; pp_token_as_text adds one byte for it.
unsigned int pp_token_length(const pp_token *token) {
  switch (category_of(token->type)) {
    case SPELL_OPERATOR:
      // A C++ operator name is spelled as the word.
      if (token->flags & NAMED_OP) return pp_node_len(token->val.node) + 5;
      return 5;
    case SPELL_IDENT:
      return pp_node_len(token->val.node) + 5;
    case SPELL_NUMBER:
    case SPELL_STRING:
      return token->val.str.len + 5;
    default:
      return 5;
  }
}

// Delimiters of the string-like kinds, null for another kind.
static bool string_delimiters(unsigned int type, const char **left, char *right) {
  switch (type) {
    case CPP_CHAR: *left = "'"; *right = '\''; return true;
    case CPP_WCHAR: *left = "L'"; *right = '\''; return true;
    case CPP_STRING: *left = "\""; *right = '"'; return true;
    case CPP_WSTRING: *left = "L\""; *right = '"'; return true;
    case CPP_HEADER_NAME: *left = "<"; *right = '>'; return true;
    default: return false;
  }
}

// Copies the spelling without a terminating null and returns the position after the last byte, so
// calls can be chained. The buffer must hold at least pp_token_length bytes. A token with no
// spelling is reported and leaves the buffer pointer where it was.
unsigned char *pp_spell_token(pp_reader *r, const pp_token *token, unsigned char *buffer) {
  switch (category_of(token->type)) {
    case SPELL_OPERATOR: {
      if (token->flags & NAMED_OP) {
        const pp_node *node = token->val.node;
        memcpy(buffer, pp_node_name(node), pp_node_len(node));
        return buffer + pp_node_len(node);
      }
      const char *spelling = operator_spelling(token);
      size_t len = strlen(spelling);
      memcpy(buffer, spelling, len);
      return buffer + len;
    }
    case SPELL_CHAR:
      *buffer++ = token->val.c;
      return buffer;
    case SPELL_IDENT:
      memcpy(buffer, pp_node_name(token->val.node), pp_node_len(token->val.node));
      return buffer + pp_node_len(token->val.node);
    case SPELL_NUMBER:
      memcpy(buffer, token->val.str.text, token->val.str.len);
      return buffer + token->val.str.len;
    case SPELL_STRING: {
      const char *left;
      char right;
      if (!string_delimiters(token->type, &left, &right)) {
        pp_ice(r, "unknown string token %s\n", pp_token_type_name(token->type));
        return buffer;
      }
      size_t len = strlen(left);
      memcpy(buffer, left, len);
      buffer += len;
      memcpy(buffer, token->val.str.text, token->val.str.len);
      buffer += token->val.str.len;
      // The stored text excludes the delimiters, so both are added back here; an unclosed literal
      // gets just the opening one.
      if (!(token->flags & UNCLOSED)) *buffer++ = static_cast<unsigned char>(right);
      return buffer;
    }
    default:
      pp_ice(r, "unspellable token %s", pp_token_type_name(token->type));
      return buffer;
  }
}

unsigned char *pp_token_as_text(pp_reader *r, const pp_token *token) {
  unsigned char *text = pp_pool_alloc_text(r, pp_token_length(token) + 1);
  unsigned char *end = pp_spell_token(r, token, text);
  *end = 0;
  return text;
}

bool pp_token_is_identifier(const pp_token *token, const char *text) {
  // The type is tested first because `val.node` has to be valid before its name is read. An
  // operator written as a word keeps its operator type and so does not match.
  return token->type == CPP_NAME &&
         strcmp(reinterpret_cast<const char *>(pp_node_name(token->val.node)), text) == 0;
}

// Output runs once per token: the stream is the caller's alone (one thread),
// so the unlocked calls do.
void pp_output_token(const pp_token *token, FILE *stream) {
  switch (category_of(token->type)) {
    case SPELL_OPERATOR:
      if (token->flags & NAMED_OP) {
        fwrite_unlocked(pp_node_name(token->val.node), 1, pp_node_len(token->val.node), stream);
      } else {
        const char *spelling = operator_spelling(token);
        fwrite_unlocked(spelling, 1, strlen(spelling), stream);
      }
      break;
    case SPELL_CHAR:
      putc_unlocked(token->val.c, stream);
      break;
    case SPELL_IDENT:
      fwrite_unlocked(pp_node_name(token->val.node), 1, pp_node_len(token->val.node), stream);
      break;
    case SPELL_NUMBER:
      fwrite_unlocked(token->val.str.text, 1, token->val.str.len, stream);
      break;
    case SPELL_STRING: {
      const char *left;
      char right;
      if (!string_delimiters(token->type, &left, &right)) {
        fprintf(stderr, "impossible STRING token %s\n", pp_token_type_name(token->type));
        break;
      }
      fwrite_unlocked(left, 1, strlen(left), stream);
      fwrite_unlocked(token->val.str.text, 1, token->val.str.len, stream);
      if (!(token->flags & UNCLOSED)) putc_unlocked(right, stream);
      break;
    }
    // Kinds without a text print nothing here, whereas pp_spell_token reports them as an internal
    // error.
    default:
      break;
  }
}

bool pp_tokens_equal(const pp_token *a, const pp_token *b) {
  // Comparing flags makes spacing and spelling count: a token with PREV_WHITE differs from the
  // same token without it, and `<:` differs from `[`.
  if (a->type != b->type || a->flags != b->flags) return false;
  switch (category_of(a->type)) {
    case SPELL_CHAR:
      return a->val.c == b->val.c;
    case SPELL_IDENT:
      // Compares addresses, so equal names have to share one node.
      return a->val.node == b->val.node;
    case SPELL_NUMBER:
    case SPELL_STRING:
      return a->val.str.len == b->val.str.len &&
             memcmp(a->val.str.text, b->val.str.text, a->val.str.len) == 0;
    default:
      // Operators have nothing left to compare once type and flags agree; a macro argument still
      // needs its number checked.
      if (a->type == CPP_MACRO_ARG) return a->val.arg_no == b->val.arg_no;
      return true;
  }
}

// Whether a number is made only of identifier characters.
static bool number_is_name(const pp_reader *r, const pp_string *text) {
  // `12` passes, while `1.5` fails at the dot.
  for (uint32_t i = 0; i < text->len; i++) {
    unsigned char c = text->text[i];
    if (!ISIDNUM(c) && !(c == '$' && r->opts.dollars_in_ident)) return false;
  }
  return true;
}

// Tells whether printing the two tokens side by side could make them read as something else, as
// `+` and `+` would become `++`. Looking at the first character of the second token is enough for
// operators, so the answer may be true for some pairs that would not in fact join.
bool pp_avoid_paste(pp_reader *r, const pp_token *token1, const pp_token *token2) {
  unsigned int a = token1->type, b = token2->type;
  // A word operator such as `and` joins with its neighbours like an identifier, so it is treated
  // as one.
  if (token1->flags & NAMED_OP) a = CPP_NAME;
  if (token2->flags & NAMED_OP) b = CPP_NAME;

  // -1 equals no character, so the comparisons with `c` below fail unless the second token is an
  // operator.
  int c = -1;
  if (category_of(b) == SPELL_OPERATOR) c = operator_spelling(token2)[0];

  // Covers compound forms such as `+=` and `==` in one test. It depends on enumeration order: the
  // kinds that can take a following `=` must not come after CPP_MAX.
  if (a <= CPP_MAX && c == '=') return true;
  switch (a) {
    case CPP_GREATER: return c == '>' || c == '?';
    // `<%` and `<:` are digraphs, so the first characters of those count as well as `<`.
    case CPP_LESS: return c == '<' || c == '%' || c == '?' || c == ':';
    case CPP_PLUS: return c == '+';
    case CPP_MINUS: return c == '-' || c == '>';
    // Either pair would open a comment and swallow the text after it.
    case CPP_DIV: return c == '/' || c == '*';
    case CPP_MOD:
    case CPP_COLON: return c == ':' || c == '>';
    case CPP_AND: return c == '&';
    case CPP_OR: return c == '|';
    // `##` is one operator, and so is `%:%:`, which two adjacent `%:` would form.
    case CPP_HASH: return c == '#' || c == '%';
    case CPP_DEREF: return c == '*';
    case CPP_DOT: return c == '.' || c == '%' || b == CPP_NUMBER;
    case CPP_NAME:
      // A character or string literal counts because a name `L` directly before it would turn it
      // into a wide one.
      return b == CPP_NAME || b == CPP_CHAR || b == CPP_STRING ||
             (b == CPP_NUMBER && number_is_name(r, &token2->val.str));
    // A preprocessing number can absorb a sign after an exponent letter: `1e` followed by `+`
    // would be read as `1e+`. Signs are kept apart after every number, without looking at its last
    // character.
    case CPP_NUMBER: return b == CPP_NAME || b == CPP_NUMBER || c == '+' || c == '-' || c == '.';
    case CPP_OTHER:
      return r->opts.objc && token1->val.c == '@' && (b == CPP_NAME || b == CPP_STRING);
    default: return false;
  }
}

void pp_output_line(pp_reader *r, FILE *stream) {
  bool first = true;
  for (const pp_token *token = pp_next_token(r); token->type != CPP_EOF;
       token = pp_next_token(r)) {
    if (token->type == CPP_PADDING) continue;
    // `first` stays true across padding, so the line never starts with a space even if its first
    // printed token has PREV_WHITE.
    if (!first && (token->flags & PREV_WHITE)) putc(' ', stream);
    pp_output_token(token, stream);
    first = false;
  }
  putc('\n', stream);
}

// Each input byte can take four output bytes, so `dest` needs room for 4 * len. Neither
// surrounding quotes nor a terminating null is written. Octal escapes have three digits, so a
// digit that follows cannot be taken into them: a newline, 10, becomes `\012`.
unsigned char *pp_quote_string(unsigned char *dest, const unsigned char *text, unsigned int len) {
  for (unsigned int i = 0; i < len; i++) {
    unsigned char c = text[i];
    if (c == '\\' || c == '"') {
      *dest++ = '\\';
      *dest++ = c;
    } else if (ISPRINT(c)) {
      *dest++ = c;
    } else {
      *dest++ = '\\';
      *dest++ = static_cast<unsigned char>('0' + ((c >> 6) & 7));
      *dest++ = static_cast<unsigned char>('0' + ((c >> 3) & 7));
      *dest++ = static_cast<unsigned char>('0' + (c & 7));
    }
  }
  return dest;
}

// ---------------------------------------------------------------------
// Escapes and character constants.

// A universal character name of `length` hex digits at *pstr.
static uint32_t read_ucn(pp_reader *r, const unsigned char **pstr, const unsigned char *limit,
                         unsigned int length) {
  const unsigned char *str = *pstr;
  uint32_t code = 0;
  // Once this test has passed, the loop below can read `length` characters without checking the
  // limit again.
  if (size_t(limit - str) < length) {
    pp_error(r, "incomplete universal-character-name");
    // The remaining hex digits are taken all the same.
    while (str < limit && hex_p(*str)) code = (code << 4) | hex_value(*str++);
    *pstr = str;
    return code;
  }
  unsigned int i = 0;
  for (; i < length; i++) {
    unsigned char c = *str;
    if (!hex_p(c)) {
      pp_error(r, "non-hex digit '%c' in universal-character-name", c);
      break;
    }
    str++;
    code = (code << 4) | hex_value(c);
  }
  if (i == length && ((code < 0xa0 && code != 0x24 && code != 0x40 && code != 0x60) ||
                      (code >= 0xd800 && code <= 0xdfff)))
    pp_error(r, "universal-character-name out of range");
  *pstr = str;
  return code;
}

// On entry *pstr is just past the backslash, and at least one character must remain there. On
// return it is past the whole escape. `mask` is the largest value the character type can hold,
// such as 0xff for a narrow one.
uint32_t pp_interpret_escape(pp_reader *r, const unsigned char **pstr, const unsigned char *limit,
                             uint32_t mask, int traditional) {
  const unsigned char *str = *pstr;
  uint32_t c = *str++;
  bool unknown = false;
  switch (c) {
    case '\\': case '\'': case '"': case '?':
      break;
    case '(': case '{': case '[': case '%':
      unknown = true;
      break;
    case 'a':
      if (r->opts.warn_traditional) pp_warning(r, "the meaning of '\\a' varies with -traditional");
      // In traditional mode `\a` is simply the letter `a`.
      if (!traditional) c = 7;
      break;
    case 'b': c = 8; break;
    case 'f': c = 12; break;
    case 'n': c = 10; break;
    case 'r': c = 13; break;
    case 't': c = 9; break;
    case 'v': c = 11; break;
    case 'e': case 'E':
      pp_pedwarn(r, "non-ISO-standard escape sequence, '\\%c'", int(c));
      c = 27;
      break;
    case 'u': case 'U':
      if (r->opts.cplusplus || r->opts.c99) {
        if (r->opts.warn_traditional)
          pp_warning(r, "the meaning of '\\%c' varies with -traditional", int(c));
        c = read_ucn(r, &str, limit, c == 'u' ? 4 : 8);
      } else {
        unknown = true;
      }
      break;
    case 'x': {
      if (r->opts.warn_traditional) pp_warning(r, "the meaning of '\\x' varies with -traditional");
      // Traditional mode leaves `c` as the letter `x`, and the digits after it are read as
      // ordinary characters.
      if (traditional) break;
      uint32_t value = 0;
      bool overflow = false, digits = false;
      for (; str < limit && hex_p(*str); str++) {
        digits = true;
        // The top four bits are about to be shifted out, so they are tested first. With
        // `\x100000000` the ninth digit brings the value back to 0, which the mask test alone
        // would accept.
        if (value & 0xf0000000u) overflow = true;
        value = (value << 4) | hex_value(*str);
      }
      if (!digits) pp_error(r, "\\x used with no following hex digits");
      if (overflow || value != (value & mask)) {
        pp_pedwarn(r, "hex escape sequence out of range");
        value &= mask;
      }
      c = value;
      break;
    }
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
      uint32_t value = c - '0';
      // The first digit is already in `value`, so at most two more are taken: `\1234` is `\123`
      // followed by the character `4`. For a narrow character `\777` gives 511, which is reported
      // and cut to 255.
      for (int count = 1; count < 3 && str < limit && *str >= '0' && *str <= '7'; count++)
        value = value * 8 + (*str++ - '0');
      if (value != (value & mask)) {
        pp_pedwarn(r, "octal escape sequence out of range");
        value &= mask;
      }
      c = value;
      break;
    }
    default:
      unknown = true;
  }
  // An unknown escape stands for the character itself, so `\q` yields `q` after the diagnostic.
  if (unknown) {
    if (ISGRAPH(c))
      pp_pedwarn(r, "unknown escape sequence '\\%c'", int(c));
    else
      pp_pedwarn(r, "unknown escape sequence: '\\%03o'", unsigned(c));
  }
  if (c > mask) pp_pedwarn(r, "escape sequence out of range for character");
  *pstr = str;
  return c;
}

uint32_t pp_interpret_charconst(pp_reader *r, const pp_token *token, int warn_multi,
                                int traditional, unsigned int *pchars_seen) {
  const unsigned char *str = token->val.str.text;
  const unsigned char *limit = str + token->val.str.len;
  bool wide = token->type == CPP_WCHAR;
  unsigned int width = wide ? 32 : 8;
  bool unsigned_p = wide || !r->opts.signed_char;
  // Shifting a 32-bit value by 32 is undefined, hence the separate case for wide characters.
  uint32_t mask = width >= 32 ? 0xffffffffu : (1u << width) - 1;
  unsigned int max_chars = 32 / width;

  uint32_t result = 0;
  unsigned int chars_seen = 0;
  while (str < limit) {
    uint32_t c = *str++;
    if (c == '\\') c = pp_interpret_escape(r, &str, limit, mask, traditional);
    // The first character ends up in the highest position: `ab` gives 0x61 << 8 | 0x62, or 0x6162.
    // Characters past the maximum are still parsed, so their escapes are diagnosed, but they leave
    // the result alone.
    if (++chars_seen <= max_chars) result = width < 32 ? (result << width) | c : c;
  }

  if (chars_seen == 0) {
    pp_error(r, "empty character constant");
  } else if (chars_seen > max_chars) {
    // Clamping keeps `nbits` below at no more than 32 and is also the count the caller receives.
    chars_seen = max_chars;
    pp_warning(r, "character constant too long");
  } else if (chars_seen > 1 && !traditional && warn_multi) {
    pp_warning(r, "multi-character character constant");
  }

  unsigned int nbits = width * chars_seen;
  // An empty constant has no sign bit to look at, and a full 32-bit result needs no extension;
  // both would also make a shift below invalid.
  if (nbits && nbits < 32) {
    uint32_t value_mask = (1u << nbits) - 1;
    // The top bit of the first character decides the sign. With signed characters `\377` is 0xff
    // with bit 7 set, so it extends to 0xffffffff, which is -1; `a\377` is 0x61ff with bit 15
    // clear and stays positive.
    if (unsigned_p || !(result & (1u << (nbits - 1))))
      result &= value_mask;
    else
      result |= ~value_mask;
  }
  *pchars_seen = chars_seen;
  return result;
}
