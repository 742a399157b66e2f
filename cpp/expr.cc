// #if expressions: an operator-precedence parser with an explicit stack
// over macro-expanded tokens, in 32-bit arithmetic with signed and
// unsigned values.  It also tells whether the expression is exactly a
// negated defined test of one name, for include-guard detection.
#include <cstdlib>
#include <cstring>

#include "cpp/internal.h"
#include "support/hex.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"

namespace {

// Flags of the operator table and of stack entries.
constexpr unsigned char HAVE_VALUE = 0x01;    // the entry holds its right operand
// Marks a prefix operator or '('. On push it requires that the entry below holds no value yet, and
// in reduce it selects the unary branch.
constexpr unsigned char NO_L_OPERAND = 0x02;  // takes no left operand
constexpr unsigned char NO_R_OPERAND = 0x04;  // needs no right operand
constexpr unsigned char SHORT_CIRCUIT = 0x08;

// A higher prio binds tighter. The odd values matter through the comparison in pp_parse_expr and
// the rounding done when an operator is pushed.
struct op_info {
  unsigned char prio;  // odd: right-associative
  unsigned char flags;
};

// Indexed by token kind, CPP_EQ to CPP_LESS_EQ; '+' and '-' are given as
// binary operators here.
const op_info op_table[CPP_LESS_EQ + 1] = {
    {0, 0},               // =  (not an operator of #if)
    {35, NO_L_OPERAND},   // !
    {26, 0},              // >
    {26, 0},              // <
    {30, 0},              // +
    {30, 0},              // -
    {32, 0},              // *
    {32, 0},              // /
    {32, 0},              // %
    {20, 0},              // &
    {16, 0},              // |
    {18, 0},              // ^
    {28, 0},              // >>
    {28, 0},              // <<
    {22, 0},              // <?
    {22, 0},              // >?
    {35, NO_L_OPERAND},   // ~
    {14, SHORT_CIRCUIT},  // &&
    {12, SHORT_CIRCUIT},  // ||
    {9, SHORT_CIRCUIT},   // ?
    {10, SHORT_CIRCUIT},  // :
    {6, 0},               // ,
    {4, NO_L_OPERAND},    // (
    {2, 0},               // )
    {24, 0},              // ==
    {24, 0},              // !=
    {26, 0},              // >=
    {26, 0},              // <=
};
constexpr unsigned char UNARY_PRIO = 35;

// One operator together with the operand to its right; the left operand is the value of the entry
// below. For 1 + 2 * 3 the stack is [EOF 1][+ 2][* 3]. Reducing '*' leaves [EOF 1][+ 6], and
// reducing '+' leaves [EOF 7].
struct op_entry {
  unsigned char op;     // token kind
  unsigned char prio;
  unsigned char flags;
  bool unsignedp;
  uint32_t value;
};

// An operand, or an operator (op is its kind), read from the expression.
struct operand {
  unsigned char op;  // CPP_NUMBER for a value
  bool unsignedp;
  uint32_t value;
};

// The evaluation's state.
struct parser {
  pp_reader *r;
  // A counter rather than a flag, because unevaluated operands nest. Each increment made when an
  // operator is pushed is undone when that operator is reduced or, for '?', when its ':' arrives.
  unsigned int skip_eval;  // inside an operand that is not evaluated
  // Set once an error has been reported; pp_parse_expr then stops and yields false.
  bool failed;
};

inline int32_t as_signed(uint32_t v) { return static_cast<int32_t>(v); }
inline bool negative(uint32_t v) { return v & 0x80000000u; }

// Arithmetic wraps whether or not this warns. Nothing is said for an operand that is not
// evaluated, such as the right side of 0 && x.
void overflow_warning(parser *p) {
  if (p->r->opts.pedantic && !p->skip_eval)
    pp_pedwarn(p->r, "integer overflow in preprocessor expression");
}

void fail(parser *p) { p->failed = true; }

// Integer suffixes: {text, unsigned, long count}.
struct suffix {
  const char *text;
  bool unsignedp;
  unsigned char longs;
};
const suffix suffixes_1[] = {{"u", true, 0}, {"U", true, 0}, {"l", false, 1}, {"L", false, 1}};
const suffix suffixes_2[] = {{"ul", true, 1}, {"UL", true, 1}, {"uL", true, 1}, {"Ul", true, 1},
                             {"lu", true, 1}, {"LU", true, 1}, {"Lu", true, 1}, {"lU", true, 1},
                             {"ll", false, 2}, {"LL", false, 2}};
const suffix suffixes_3[] = {{"ull", true, 2}, {"ULL", true, 2}, {"uLL", true, 2},
                             {"Ull", true, 2}, {"llu", true, 2}, {"LLU", true, 2},
                             {"LLu", true, 2}, {"llU", true, 2}};

// The whole rest of the number must match a table entry of the same length. Spellings such as "lL"
// or "lul" are in no table and give null, as does any length outside 1 to 3.
const suffix *find_suffix(const unsigned char *text, size_t len) {
  const suffix *table = nullptr;
  size_t count = 0;
  if (len == 1) {
    table = suffixes_1;
    count = sizeof suffixes_1 / sizeof suffixes_1[0];
  } else if (len == 2) {
    table = suffixes_2;
    count = sizeof suffixes_2 / sizeof suffixes_2[0];
  } else if (len == 3) {
    table = suffixes_3;
    count = sizeof suffixes_3 / sizeof suffixes_3[0];
  }
  for (size_t i = 0; i < count; i++)
    if (memcmp(table[i].text, text, len) == 0) return &table[i];
  return nullptr;
}

// The value of an integer constant.
operand parse_number(parser *p, const pp_token *token) {
  pp_reader *r = p->r;
  operand result = {CPP_NUMBER, false, 0};
  const unsigned char *s = token->val.str.text, *end = s + token->val.str.len;
  unsigned int radix = 10;
  // The prefix needs at least one character after it. A bare "0x" is taken as octal 0 followed by
  // "x", which is then rejected as a suffix.
  if (end - s >= 3 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    radix = 16;
    s += 2;
  } else if (s[0] == '0') {
    radix = 8;
  }

  uint64_t value = 0;
  bool overflow = false;
  unsigned int largest = 0;
  for (; s < end; s++) {
    unsigned int digit;
    if (ISDIGIT(*s))
      digit = unsigned(*s - '0');
    else if (radix == 16 && hex_p(*s))
      digit = hex_value(*s);
    else
      break;
    // Digits 8 and 9 are accepted in an octal constant and remembered here, so 09 gets the value 9
    // and a pedantic warning later instead of a suffix error.
    if (digit > largest) largest = digit;
    value = value * radix + digit;
    // Cutting back to 32 bits after each digit keeps the next multiplication well inside 64 bits,
    // however long the constant is. For 0x1ffffffff the value becomes 0xffffffff and overflow is
    // set.
    if (value > 0xffffffffu) {
      overflow = true;
      value &= 0xffffffffu;
    }
  }

  if (s < end) {
    // In hexadecimal 'e' is a digit, so there the exponent letter is 'p'. The letter counts as an
    // exponent here just when a sign follows: 1e+5 is reported as floating point, while 1e5 goes
    // on to be an invalid suffix.
    bool exponent = (radix == 10 && (*s == 'e' || *s == 'E')) ||
                    (radix == 16 && (*s == 'p' || *s == 'P'));
    if (*s == '.' || *s == 'f' || *s == 'F' ||
        (exponent && s + 1 < end && (s[1] == '+' || s[1] == '-'))) {
      pp_error(r, "floating point numbers are not valid in #if");
      fail(p);
      return result;
    }
    const suffix *suf = find_suffix(s, size_t(end - s));
    if (!suf) {
      pp_error(r, "invalid suffix '%.*s' on integer constant", int(end - s), s);
      fail(p);
      return result;
    }
    result.unsignedp = suf->unsignedp;
    if (suf->unsignedp && r->opts.warn_traditional && !pp_expanding_system_macro(r))
      pp_warning(r, "traditional C rejects the `U' suffix");
    if (suf->longs == 2 && r->opts.pedantic && !r->opts.c99)
      pp_pedwarn(r, "too many 'l' suffixes in integer constant");
  }

  result.value = uint32_t(value);
  // At most one of these messages is given. None of them fails the expression, so evaluation goes
  // on with the value reduced to 32 bits.
  if (largest >= radix) {
    pp_pedwarn(r, "integer constant contains digits beyond the radix");
  } else if (overflow) {
    pp_pedwarn(r, "integer constant out of range");
  } else if (negative(result.value) && !result.unsignedp) {
    // Too large to be signed: the constant is unsigned.
    if (radix == 10) pp_warning(r, "integer constant is so large that it is unsigned");
    result.unsignedp = true;
  }
  return result;
}

// The defined operator, after "defined".
operand parse_defined(parser *p) {
  pp_reader *r = p->r;
  operand result = {CPP_NUMBER, false, 0};
  // The name must arrive unexpanded: with X defined as 1, "defined X" would otherwise see the
  // number 1. The error branches below do not return early, so the decrement after them is always
  // reached.
  r->state.prevent_expansion++;
  const pp_token *token = pp_next_token(r);
  bool paren = token->type == CPP_OPEN_PAREN;
  if (paren) token = pp_next_token(r);
  pp_node *node = nullptr;
  if (token->type == CPP_NAME) {
    node = token->val.node;
    // Taken before the ')' is read, because reading another token can change the context.
    bool from_macro = r->context->prev != nullptr;
    if (paren && pp_next_token(r)->type != CPP_CLOSE_PAREN) {
      pp_error(r, "missing ')' after \"defined\"");
      node = nullptr;
    } else if (from_macro) {
      pp_warning(r, "this use of \"defined\" may not be portable");
    }
  } else {
    pp_error(r, "operator \"defined\" requires an identifier");
    if (token->flags & NAMED_OP)
      pp_error(r, "(\"%s\" is an alternative token for \"%s\" in C++)", pp_node_name(token->val.node),
               pp_token_type_name(token->type));
  }
  r->state.prevent_expansion--;
  if (!node) {
    fail(p);
    return result;
  }
  // The result is a signed 0 or 1.
  result.value = node->kind == NT_MACRO;
  // Recorded whether or not the name is defined. pp_parse_expr picks it up right after this read
  // to judge the include guard.
  r->mi_ind_cmacro = node;
  return result;
}

// Reads one operand or operator.
operand lex(parser *p) {
  pp_reader *r = p->r;
  operand result = {CPP_NUMBER, false, 0};
  const pp_token *token = pp_next_token(r);
  switch (token->type) {
    case CPP_NUMBER:
      return parse_number(p, token);

    case CPP_CHAR:
    case CPP_WCHAR: {
      unsigned int chars;
      result.value = pp_interpret_charconst(r, token, 1, 0, &chars);
      result.unsignedp = token->type == CPP_WCHAR;
      return result;
    }

    case CPP_NAME: {
      pp_node *node = token->val.node;
      if (node == r->n_defined) return parse_defined(p);
      // In C++ true and false have values of their own, so they are handled before the rule for
      // ordinary identifiers.
      if (r->opts.cplusplus && (node == r->n_true || node == r->n_false)) {
        static const unsigned char name[] = "__bool_true_false_are_defined";
        if (r->opts.pedantic && !pp_defined_p(r, name, sizeof name - 1))
          pp_pedwarn(r, "ISO C++ does not permit \"%s\" in #if", pp_node_name(node));
        result.value = node == r->n_true;
        return result;
      }
      // An identifier that is still here after macro expansion evaluates to 0, the value result
      // was given at the start.
      if (r->opts.warn_undef && !p->skip_eval)
        pp_warning(r, "\"%s\" is not defined", pp_node_name(node));
      return result;
    }

    case CPP_HASH: {
      pp_answer *answer;
      pp_node *node = pp_parse_assertion(r, &answer);
      if (!node)
        fail(p);
      else
        result.value = pp_test_assertion(node, answer);
      return result;
    }

    case CPP_OTHER:
      if (ISGRAPH(token->val.c))
        pp_error(r, "invalid character '%c' in #if", token->val.c);
      else
        pp_error(r, "invalid character '\\%03o' in #if", unsigned(token->val.c));
      fail(p);
      return result;

    case CPP_STRING:
    case CPP_WSTRING:
      pp_error(r, "string constants are not valid in #if");
      fail(p);
      return result;

    default:
      // Relies on the order of the token kinds. The range starts after CPP_EQ, so '=' falls
      // through to the error below. CPP_EOF is passed on as an operator that makes the parser
      // finish the reductions.
      if ((token->type >= CPP_NOT && token->type <= CPP_LESS_EQ) || token->type == CPP_EOF) {
        result.op = token->type;
        return result;
      }
      pp_error(r, "\"%s\" is not valid in #if expressions", pp_token_as_text(r, token));
      fail(p);
      return result;
  }
}

const char *op_name(unsigned int op) { return pp_token_type_name(op); }

// Reduces the entry at the top of the stack into the one below; returns
// the new top, or null after an error.
op_entry *reduce(parser *p, op_entry *top, unsigned int op) {
  pp_reader *r = p->r;
  // The right operand is still missing, as in "1 +" at the end of the line.
  if (!(top->flags & (HAVE_VALUE | NO_R_OPERAND))) {
    if (top->op == CPP_OPEN_PAREN)
      pp_error(r, "void expression between '(' and ')'");
    else
      pp_error(r, "operator '%s' has no right operand", op_name(top->op));
    return nullptr;
  }

  uint32_t v2 = top->value;
  bool u2 = top->unsignedp;
  op_entry *below = top - 1;
  // From here top and below are the same entry, and top[1] is the operator being reduced.
  top--;

  if (top[1].flags & NO_L_OPERAND) {
    // Unary operators and '('.
    switch (top[1].op) {
      case CPP_OPEN_PAREN:
        // Any other operator that gets this far is the end of the expression, so the parenthesis
        // was left open.
        if (op != CPP_CLOSE_PAREN) {
          pp_error(r, "missing ')' in expression");
          return nullptr;
        }
        break;
      case CPP_NOT:
        // The result of '!' is a signed 0 or 1, as in C.
        v2 = v2 == 0;
        u2 = false;
        break;
      case CPP_COMPL:
        v2 = ~v2;
        break;
      case CPP_MINUS:
        // The most negative value has no positive counterpart in 32 bits; the negation gives the
        // same value back.
        if (!u2 && v2 == 0x80000000u) overflow_warning(p);
        v2 = 0u - v2;
        break;
      case CPP_PLUS:
        if (r->opts.warn_traditional) pp_warning(r, "traditional C rejects the unary plus operator");
        break;
      default:
        pp_ice(r, "impossible operator '%s'", op_name(top[1].op));
        return nullptr;
    }
    // The entry below had no value yet, which was checked when the prefix operator was pushed, so
    // nothing is overwritten. The result becomes the right operand of that entry.
    below->value = v2;
    below->unsignedp = u2;
    below->flags |= HAVE_VALUE;
    return top;
  }

  uint32_t v1 = below->value;
  bool u1 = below->unsignedp;
  // As in C, one unsigned operand makes the operation unsigned: -1 > 0u compares 0xffffffff with 0
  // and is true.
  bool unsignedp = u1 || u2;
  uint32_t result = 0;
  bool result_unsigned = unsignedp;
  switch (top[1].op) {
    case CPP_MULT:
    case CPP_DIV:
    case CPP_MOD: {
      // Must come before the zero test, so that 0 && 1/0 is accepted. The value is a placeholder,
      // but the signedness still counts, because a conditional takes its type from both branches.
      if (p->skip_eval) {
        result = v1;
        break;
      }
      if (top[1].op != CPP_MULT && v2 == 0) {
        pp_error(r, "division by zero in #if");
        return nullptr;
      }
      if (unsignedp) {
        result = top[1].op == CPP_MULT ? v1 * v2 : top[1].op == CPP_DIV ? v1 / v2 : v1 % v2;
        break;
      }
      // Signed: computed in 64 bits, where nothing overflows, and then
      // checked against the range.
      int64_t a = as_signed(v1), b = as_signed(v2);
      int64_t value = top[1].op == CPP_MULT ? a * b : top[1].op == CPP_DIV ? a / b : a % b;
      // Reached by division too: -2147483648 / -1 is 2147483648, one above the maximum, and is
      // stored as 0x80000000.
      if (value < INT32_MIN || value > INT32_MAX) overflow_warning(p);
      result = uint32_t(uint64_t(value));
      break;
    }
    case CPP_PLUS:
      result = v1 + v2;
      // Signed addition overflows when both operands have the same sign and the result has the
      // other, as in 0x7fffffff + 1. Subtraction below can overflow just when the signs differ.
      if (!unsignedp && negative(v1) == negative(v2) && negative(result) != negative(v1))
        overflow_warning(p);
      break;
    case CPP_MINUS:
      result = v1 - v2;
      if (!unsignedp && negative(v1) != negative(v2) && negative(result) != negative(v1))
        overflow_warning(p);
      break;
    case CPP_AND: result = v1 & v2; break;
    case CPP_OR: result = v1 | v2; break;
    case CPP_XOR: result = v1 ^ v2; break;
    case CPP_MIN: result = as_signed(v1) < as_signed(v2) ? v1 : v2; break;
    case CPP_MAX: result = as_signed(v1) > as_signed(v2) ? v1 : v2; break;

    case CPP_LSHIFT:
    case CPP_RSHIFT: {
      // A shift takes its type from the left operand alone, unlike the other arithmetic operators.
      result_unsigned = u1;
      if (p->skip_eval) {
        result = v1;
        break;
      }
      bool left = top[1].op == CPP_LSHIFT;
      uint64_t count = v2;
      // A negative count shifts the other way.
      if (!u2 && negative(v2)) {
        left = !left;
        // Negated in 64 bits, so that even -2147483648 gives a correct count. For 8 << -1 the
        // count is 1 to the right and the result 4.
        count = uint64_t(0) - uint64_t(int64_t(as_signed(v2)));
      }
      if (left) {
        // Counts of 32 and more are handled apart in both directions, because C++ leaves such a
        // shift of a 32-bit value undefined.
        if (count >= 32) {
          result = 0;
          if (!u1 && v1) overflow_warning(p);
        } else {
          result = v1 << count;
          // Signed: the bits shifted out must all equal the sign.
          if (!u1 && (as_signed(result) >> count) != as_signed(v1)) overflow_warning(p);
        }
      } else if (count >= 32) {
        // Every bit has been shifted out, so what remains is copies of the sign: -1 for a negative
        // signed value and 0 otherwise.
        result = !u1 && negative(v1) ? 0xffffffffu : 0;
      } else if (u1 || !negative(v1)) {
        result = v1 >> count;
      } else {
        // An arithmetic shift built from an unsigned one. For -8 >> 1, ~v1 is 7, shifted it is 3,
        // and ~3 is -4.
        result = ~(~v1 >> count);
      }
      break;
    }

    case CPP_GREATER:
    case CPP_LESS:
    case CPP_GREATER_EQ:
    case CPP_LESS_EQ: {
      bool less, equal = v1 == v2;
      // Signedness decides just the ordering; equality is the same on the bits either way. The
      // outcome is a signed 0 or 1.
      less = unsignedp ? v1 < v2 : as_signed(v1) < as_signed(v2);
      switch (top[1].op) {
        case CPP_GREATER: result = !less && !equal; break;
        case CPP_LESS: result = less; break;
        case CPP_GREATER_EQ: result = !less; break;
        default: result = less || equal; break;
      }
      result_unsigned = false;
      break;
    }
    case CPP_EQ_EQ:
      result = v1 == v2;
      result_unsigned = false;
      break;
    case CPP_NOT_EQ:
      result = v1 != v2;
      result_unsigned = false;
      break;

    case CPP_AND_AND:
      result = v1 && v2;
      result_unsigned = false;
      // Undoes the increment made when '&&' was pushed. The test matches because the left value
      // has not changed since then; '||' does the same with the opposite condition.
      if (!v1) p->skip_eval--;
      break;
    case CPP_OR_OR:
      result = v1 || v2;
      result_unsigned = false;
      if (v1) p->skip_eval--;
      break;

    case CPP_QUERY:
      // A '?' is normally consumed together with its ':', so reducing it on its own means that the
      // ':' did not come.
      pp_error(r, "syntax error '?' without following ':'");
      return nullptr;
    case CPP_COLON: {
      if (below->op != CPP_QUERY) {
        pp_error(r, "syntax error ':' without preceding '?'");
        return nullptr;
      }
      // The '?' goes too: below it is the condition.
      top--;
      // For 1 ? 2 : 3 the stack was [EOF 1][? 2][: 3]. Now top is the entry holding 1, v1 is 2 and
      // v2 is 3.
      bool condition = top->value != 0;
      if (condition) p->skip_eval--;
      top->value = condition ? v1 : v2;
      // Both branches determine the type, whichever is chosen: (1 ? -1 : 0u) > 0 is true, because
      // -1 is taken as unsigned.
      top->unsignedp = unsignedp;
      return top;
    }
    case CPP_COMMA:
      if (r->opts.pedantic) pp_pedwarn(r, "comma operator in operand of #if");
      result = v2;
      // The left operand is dropped along with its signedness.
      result_unsigned = u2;
      break;

    default:
      pp_ice(r, "impossible operator '%s'", op_name(top[1].op));
      return nullptr;
  }
  // HAVE_VALUE is already set in this entry, since a binary operator is pushed just on top of an
  // entry with a value.
  below->value = result;
  below->unsignedp = result_unsigned;
  return top;
}

}  // namespace

// Returns whether the expression is nonzero, and false after any error, which has been reported by
// then. It also leaves the guard candidate, or null, in r->mi_ind_cmacro for the caller.
bool pp_parse_expr(pp_reader *r) {
  parser p = {r, 0, false};
  size_t size = 20;
  auto *stack = static_cast<op_entry *>(xmalloc(size * sizeof(op_entry)));
  op_entry *top = stack;
  top->op = CPP_EOF;
  // Low enough that among incoming operators just ')' with 2 and the end with 0 can reach this
  // bottom entry in the reduction loop.
  top->prio = 2;
  top->flags = NO_R_OPERAND;
  top->unsignedp = false;
  top->value = 0;

  const pp_node *candidate = nullptr;
  unsigned int reads = 0;
  bool first_not = false;
  bool done = false;

  while (!done) {
    // Cleared before each read, so that a non-null value afterwards must come from a "defined" in
    // this very read.
    r->mi_ind_cmacro = nullptr;
    operand t = lex(&p);
    reads++;
    if (r->mi_ind_cmacro) candidate = r->mi_ind_cmacro;
    if (p.failed) break;

    if (t.op == CPP_NUMBER) {
      // Two operands in a row, as in "1 2".
      if (top->flags & HAVE_VALUE) {
        pp_error(r, "missing binary operator");
        p.failed = true;
        break;
      }
      top->value = t.value;
      top->unsignedp = t.unsignedp;
      top->flags |= HAVE_VALUE;
      continue;
    }

    unsigned int op = t.op;
    unsigned char prio, flags;
    if (op == CPP_EOF) {
      prio = 0;
      flags = 0;
    } else {
      prio = op_table[op].prio;
      flags = op_table[op].flags;
      // Without a left operand the sign is a prefix operator. In 2 - -1 the first '-' finds the 2
      // and is binary, while the second finds an entry without a value and is unary.
      if ((op == CPP_PLUS || op == CPP_MINUS) && !(top->flags & HAVE_VALUE)) {
        prio = UNARY_PRIO;
        flags = NO_L_OPERAND;
      }
    }
    if (op == CPP_NOT && reads == 1) first_not = true;

    if (op != CPP_OPEN_PAREN) {
      // Reduce what binds at least as tightly.  A '?' does not reduce a
      // ':': a conditional in the third operand belongs to that operand.
      while (top->prio >= prio && !(op == CPP_QUERY && top->op == CPP_COLON)) {
        // At the bottom everything has been reduced. That is the normal end for CPP_EOF, but for
        // ')' it means that no '(' was open.
        if (top == stack) {
          if (op == CPP_CLOSE_PAREN) {
            pp_error(r, "missing '(' in expression");
            p.failed = true;
          }
          done = true;
          break;
        }
        // Stops at the nearest '(' so that one ')' closes one level and the outer parentheses stay
        // on the stack.
        if (op == CPP_CLOSE_PAREN && top->op == CPP_OPEN_PAREN) {
          if (!(top->flags & HAVE_VALUE)) {
            pp_error(r, "void expression between '(' and ')'");
            p.failed = true;
          } else {
            top = reduce(&p, top, op);
          }
          break;
        }
        top = reduce(&p, top, op);
        if (!top) break;
      }
      if (!top) {
        p.failed = true;
        break;
      }
      // Must be tested before top is used again: a failed reduction has left it null, and that
      // case is caught just above.
      if (p.failed || done) break;
      // A ')' is not pushed. The value of the parentheses already sits in the entry below the
      // former '(', ready for the next operator.
      if (op == CPP_CLOSE_PAREN) continue;
    }

    // Short-circuit operators: the operand that is not needed is not
    // evaluated.
    switch (op) {
      case CPP_AND_AND:
      case CPP_QUERY:
        // This runs after the reductions, so top->value is the complete left operand or condition:
        // in 1 == 2 && x it is already 0.
        if (!top->value) p.skip_eval++;
        break;
      case CPP_OR_OR:
        if (top->value) p.skip_eval++;
        break;
      case CPP_COLON:
        if (top->op == CPP_QUERY) {
          // The condition lies below the '?'. If it is true the third operand is skipped from here
          // on; if it is false the skipping started at '?' ends, and the third operand is
          // evaluated.
          if (top[-1].value)
            p.skip_eval++;
          else
            p.skip_eval--;
        }
        break;
      default:
        break;
    }

    if (flags & NO_L_OPERAND) {
      // A prefix operator or '(' directly after an operand, as in "1 ! 2" or "1 (2)".
      if (top->flags & HAVE_VALUE) {
        pp_error(r, "missing binary operator before '%s'", op_name(op));
        p.failed = true;
        break;
      }
    } else if (!(top->flags & HAVE_VALUE)) {
      pp_error(r, "operator '%s' has no left operand", op_name(op));
      p.failed = true;
      break;
    }

    if (size_t(top - stack) + 1 >= size) {
      // The block may move, so the position is kept as an index and top is rebuilt from it.
      size_t index = size_t(top - stack);
      size *= 2;
      stack = static_cast<op_entry *>(xrealloc(stack, size * sizeof(op_entry)));
      top = stack + index;
    }
    top++;
    top->op = static_cast<unsigned char>(op);
    // Clearing the low bit makes odd priorities right-associative. '!' comes in as 35 and is
    // stored as 34, so a second '!' does not reduce the first. '-' keeps 30, so 8 - 3 - 2 reduces
    // 8 - 3 first and gives 3.
    top->prio = static_cast<unsigned char>(prio & ~1u);
    top->flags = flags;
    top->unsignedp = false;
    top->value = 0;
  }

  bool result = false;
  // After a failure top may be null, so it must not be looked at before this test.
  if (!p.failed) {
    if (top != stack) {
      pp_ice(r, "unbalanced stack in #if");
    } else if (!(top->flags & HAVE_VALUE)) {
      pp_error(r, "#if with no expression");
    } else {
      result = top->value != 0;
    }
  }
  // The error paths leave the loop by break instead of returning, so the stack is freed here in
  // every case.
  free(stack);
  // The guard candidate stands only for "! defined NAME" alone.
  r->mi_ind_cmacro = !p.failed && first_not && reads == 3 ? candidate : nullptr;
  return result;
}
