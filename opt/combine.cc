// The combiner.  Not built yet: nothing is combined; the low part of a
// value, which the simplifier and RTL inlining ask for, is complete.

#include "opt/combine.h"

#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"

int combine_pass(rtx, int) { return 0; }
void print_combine_totals(FILE *) {}

rtx try_gen_lowpart(machine_mode mode, rtx x) {
  if (rtx part = gen_lowpart_common(mode, x)) return part;
  if (code_of(x) != MEM) return nullptr;
  // The low part of memory is the same memory at offset 0 on this target,
  // when its address suits the narrower mode.
  rtx part = offset_mem_address(x, mode, 0, false, true);
  return valid_address_for_mode(mode, mem_address(part)) ? part : nullptr;
}
