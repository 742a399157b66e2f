// Stand-ins of reload's services that constraint checking asks: operand
// matching, strict address validity and the earlyclobber test.  The
// sampler's program uses them too.
#include "rtl/rtl.h"
#include "target-i386/i386-address.h"

int operands_match_p(rtx x, rtx y) {
  if (code_of(x) == REG && code_of(y) == REG) return reg_number(x) == reg_number(y);
  return rtx_equal_p(x, y);
}

int strict_valid_address_for_mode(machine_mode mode, rtx address) { return ix86_legitimate_address_p(mode, address, 1); }

// An operand is untouched by an earlyclobbered register unless it mentions
// that register.
bool immune_to_clobber(rtx x, rtx clobbered) { return !reg_overlap_mentioned_p(clobbered, x); }
