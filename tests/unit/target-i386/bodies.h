// Shorthands for the insn bodies that the recogniser tests build by hand.
#ifndef QUELM_TESTS_UNIT_TARGET_I386_BODIES_H
#define QUELM_TESTS_UNIT_TARGET_I386_BODIES_H

#include <initializer_list>

#include "tests/unit/target-i386/target_fixture.h"

namespace bodies {

// Wraps the fixture's RTL constructors in short names, so that a test can write an insn body as
// one nested expression close to its printed form. The list helpers turn a braced list into the
// vector that a PARALLEL or UNSPEC_VOLATILE holds.
inline rtx r(machine_mode m, int n) { return hreg(m, n); }
inline rtx ci(int32_t v) { return cint(v); }
inline rtx mem(machine_mode m, rtx a) { return gen_rtx_MEM(m, a); }
inline rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
inline rtx e1(rtx_code c, machine_mode m, rtx a) { return gen_rtx_fmt_e(c, m, a); }
inline rtx e2(rtx_code c, machine_mode m, rtx a, rtx b) { return gen_rtx_fmt_ee(c, m, a, b); }
inline rtx e3(rtx_code c, machine_mode m, rtx a, rtx b, rtx d) { return gen_rtx_fmt_eee(c, m, a, b, d); }
inline rtx clobber(rtx x) { return gen_rtx_fmt_e(CLOBBER, VOID, x); }
inline rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
inline rtx flags_clobber() { return clobber(r(CC, 17)); }
inline rtvec elements(std::initializer_list<rtx> list) {
  // The vector gets its full length first and its slots are then filled in list order, so the
  // order written in a test is the order of the body's elements.
  rtvec v = new_rtvec(static_cast<int>(list.size()));
  int i = 0;
  for (rtx e : list) rtvec_elt(v, i++) = e;
  return v;
}
inline rtx par(std::initializer_list<rtx> list) { return gen_rtx_fmt_E(PARALLEL, VOID, elements(list)); }
inline rtx uv(std::initializer_list<rtx> list, int number) {
  return gen_rtx_fmt_Ei(UNSPEC_VOLATILE, VOID, elements(list), number);
}

}  // namespace bodies

#endif
