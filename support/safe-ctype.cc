// Locale-independent character classes.  The tables are computed at
// compile time from the class rules of the ASCII characters below.
#include "support/safe-ctype.h"

namespace {

// Fills three 256-entry tables at compile time by applying one function per table to every index:
// class bits, upper case and lower case. The functions compare against ASCII ranges, so the locale
// at run time has no influence. The bits of several classes combine in one entry: 'a' is lower,
// idst, print and xdigit, which gives 0x0318.
constexpr unsigned short sch_bits(int c) {
  if (c >= 128) return 0;
  unsigned short bits = 0;
  bool lower = c >= 'a' && c <= 'z';
  bool upper = c >= 'A' && c <= 'Z';
  bool digit = c >= '0' && c <= '9';
  bool print = c >= ' ' && c < 127;
  if (c == ' ' || c == '\t') bits |= sch_blank;
  if (c < ' ' || c == 127) bits |= sch_cntrl;
  if (digit) bits |= sch_digit | sch_xdigit;
  if (lower) bits |= sch_lower | sch_idst;
  if (upper) bits |= sch_upper | sch_idst;
  if (c == '_') bits |= sch_idst;
  if (print) bits |= sch_print;
  // Punctuation is whatever printing character remains, so '_' is both punct and idst.
  if (print && c != ' ' && !lower && !upper && !digit) bits |= sch_punct;
  if (c == ' ' || (c >= '\t' && c <= '\r')) bits |= sch_space;
  if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) bits |= sch_xdigit;
  if (c == '\n' || c == '\r') bits |= sch_vsp;
  // NUL counts here but not in sch_space, so IS_SPACE_OR_NUL accepts it and ISSPACE does not.
  if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0) bits |= sch_nvsp;
  return bits;
}

constexpr unsigned char sch_upper_of(int c) {
  return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

constexpr unsigned char sch_lower_of(int c) {
  return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

}  // namespace

#define SCH_ROW(f, b)                                                                    \
  f(b + 0), f(b + 1), f(b + 2), f(b + 3), f(b + 4), f(b + 5), f(b + 6), f(b + 7), f(b + 8), \
      f(b + 9), f(b + 10), f(b + 11), f(b + 12), f(b + 13), f(b + 14), f(b + 15)
// Rows must stay in ascending order, for the position in the list is the character code.
#define SCH_TABLE(f)                                                                       \
  SCH_ROW(f, 0), SCH_ROW(f, 16), SCH_ROW(f, 32), SCH_ROW(f, 48), SCH_ROW(f, 64),          \
      SCH_ROW(f, 80), SCH_ROW(f, 96), SCH_ROW(f, 112), SCH_ROW(f, 128), SCH_ROW(f, 144), \
      SCH_ROW(f, 160), SCH_ROW(f, 176), SCH_ROW(f, 192), SCH_ROW(f, 208),                \
      SCH_ROW(f, 224), SCH_ROW(f, 240)

// The extern declarations in the header give these tables external linkage; constexpr alone would
// make them local to this unit.
constexpr unsigned short sch_istable[256] = {SCH_TABLE(sch_bits)};
constexpr unsigned char sch_toupper[256] = {SCH_TABLE(sch_upper_of)};
constexpr unsigned char sch_tolower[256] = {SCH_TABLE(sch_lower_of)};

static_assert(sch_istable[255] == 0 && sch_istable[static_cast<unsigned char>('_')] == (sch_idst | sch_print | sch_punct));
