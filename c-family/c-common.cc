// Services of the C front end that the language-independent code asks
// for.
#include "c-family/c-common.h"

#include "tree/tree.h"

tree c_type_for_size(unsigned bits, int unsigned_p) {
  struct {
    tree signed_type, unsigned_type;
  } pairs[] = {
      {std_int_type, std_unsigned_type},
      {std_signed_char_type, std_unsigned_char_type},
      {std_short_type, std_unsigned_short_type},
      {std_long_type, std_unsigned_long_type},
      {std_long_long_type, std_unsigned_long_long_type},
  };
  for (auto &p : pairs)
    if (p.signed_type && bits == type_precision(p.signed_type))
      return unsigned_p ? p.unsigned_type : p.signed_type;
  tree by_mode[][2] = {
      {std_signed_qi_type, std_unsigned_qi_type},
      {std_signed_hi_type, std_unsigned_hi_type},
      {std_signed_si_type, std_unsigned_si_type},
      {std_signed_di_type, std_unsigned_di_type},
  };
  for (auto &m : by_mode)
    if (m[0] && bits <= type_precision(m[0])) return m[unsigned_p ? 1 : 0];
  return nullptr;
}
