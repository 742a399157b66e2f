// A stand-in of reload's operand match, which constraint checking asks
// about matching constraints: the same hard register or an equal operand.
// The sampler's program uses it too.
#include "rtl/rtl.h"

int operands_match_p(rtx x, rtx y) {
  if (code_of(x) == REG && code_of(y) == REG) return reg_number(x) == reg_number(y);
  return rtx_equal_p(x, y);
}
