// Services of the C front end that the language-independent code asks
// for: the C types by size and by mode, and the counterparts of an integer
// type of the other signedness.
#include "c-family/c-common.h"

#include <initializer_list>

#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tree/tree.h"

namespace {

struct type_pair {
  tree signed_type, unsigned_type;
};

inline tree pick(const type_pair &p, int unsigned_p) {
  return unsigned_p ? p.unsigned_type : p.signed_type;
}

// The standard integer types in the order the searches by size and by
// mode try them, then the integer types of the modes QI to DI.
constexpr int standard_pair_count = 5;
constexpr int mode_pair_count = 4;

void integer_type_pairs(type_pair *pairs) {
  type_pair all[] = {
      {std_int_type, std_unsigned_type},
      {std_signed_char_type, std_unsigned_char_type},
      {std_short_type, std_unsigned_short_type},
      {std_long_type, std_unsigned_long_type},
      {std_long_long_type, std_unsigned_long_long_type},
      {std_signed_qi_type, std_unsigned_qi_type},
      {std_signed_hi_type, std_unsigned_hi_type},
      {std_signed_si_type, std_unsigned_si_type},
      {std_signed_di_type, std_unsigned_di_type},
  };
  static_assert(sizeof all / sizeof all[0] == standard_pair_count + mode_pair_count);
  for (int i = 0; i < standard_pair_count + mode_pair_count; i++) pairs[i] = all[i];
}

}  // namespace

tree c_type_for_size(unsigned bits, int unsigned_p) {
  type_pair pairs[standard_pair_count + mode_pair_count];
  integer_type_pairs(pairs);
  for (int i = 0; i < standard_pair_count; i++)
    if (pairs[i].signed_type && bits == type_precision(pairs[i].signed_type))
      return pick(pairs[i], unsigned_p);
  for (int i = standard_pair_count; i < standard_pair_count + mode_pair_count; i++)
    if (pairs[i].signed_type && bits <= type_precision(pairs[i].signed_type))
      return pick(pairs[i], unsigned_p);
  return nullptr;
}

tree c_type_for_mode(machine_mode mode, int unsigned_p) {
  type_pair pairs[standard_pair_count + mode_pair_count];
  integer_type_pairs(pairs);
  for (const type_pair &p : pairs)
    if (p.signed_type && type_mode(p.signed_type) == mode) return pick(p, unsigned_p);
  for (tree t : {std_float_type, std_double_type, std_long_double_type})
    if (t && type_mode(t) == mode) return t;
  // The pointer mode is the mode of int here, so no pointer type is ever
  // the answer.

  // Vector types, when the selected instructions can handle them.
  bool sse = target_flag_p(MASK_SSE) || target_flag_p(MASK_SSE2);
  bool mmx = target_flag_p(MASK_MMX) || target_flag_p(MASK_SSE2);
  switch (mode) {
    case V4SI: return sse ? (unsigned_p ? std_unsigned_v4si_type : std_v4si_type) : nullptr;
    case V4SF: return sse ? std_v4sf_type : nullptr;
    case V2SI: return mmx ? (unsigned_p ? std_unsigned_v2si_type : std_v2si_type) : nullptr;
    case V4HI: return mmx ? (unsigned_p ? std_unsigned_v4hi_type : std_v4hi_type) : nullptr;
    case V8QI: return mmx ? (unsigned_p ? std_unsigned_v8qi_type : std_v8qi_type) : nullptr;
    case V2SF: return target_flag_p(MASK_3DNOW) ? std_v2sf_type : nullptr;
    default: return nullptr;
  }
}

tree c_signedness_variant(int unsigned_p, tree type) {
  tree_code code = type->code;
  if ((code != INTEGER_TYPE && code != ENUMERAL_TYPE && code != BOOLEAN_TYPE &&
       code != CHAR_TYPE) ||
      bool(type->unsigned_flag) == (unsigned_p != 0))
    return type;
  unsigned precision = type_precision(type);
  // signed char, int, short, long, long long, then the modes from DI down.
  type_pair candidates[] = {
      {std_signed_char_type, std_unsigned_char_type},
      {std_int_type, std_unsigned_type},
      {std_short_type, std_unsigned_short_type},
      {std_long_type, std_unsigned_long_type},
      {std_long_long_type, std_unsigned_long_long_type},
      {std_signed_di_type, std_unsigned_di_type},
      {std_signed_si_type, std_unsigned_si_type},
      {std_signed_hi_type, std_unsigned_hi_type},
      {std_signed_qi_type, std_unsigned_qi_type},
  };
  for (const type_pair &p : candidates)
    if (p.signed_type && type_precision(p.signed_type) == precision) return pick(p, unsigned_p);
  return type;
}

namespace {

// The counterpart of the other signedness among the standard types, by
// main variant; the char types go to the char type of the wanted sign.
tree standard_counterpart(tree type, int unsigned_p) {
  tree main = type_main_variant(type);
  if (main == std_char_type || main == std_signed_char_type || main == std_unsigned_char_type)
    return unsigned_p ? std_unsigned_char_type : std_signed_char_type;
  type_pair pairs[standard_pair_count + mode_pair_count];
  integer_type_pairs(pairs);
  for (const type_pair &p : pairs)
    if (main == p.signed_type || main == p.unsigned_type) return pick(p, unsigned_p);
  return c_signedness_variant(unsigned_p, type);
}

}  // namespace

tree c_unsigned_variant(tree type) { return standard_counterpart(type, 1); }

tree c_signed_variant(tree type) { return standard_counterpart(type, 0); }
