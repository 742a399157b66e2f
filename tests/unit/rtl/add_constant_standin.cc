// Stand-in for expansion's addition of a constant to an address (the
// register allocation tests use it too; see regalloc/unit.cmake).
#include "expand/explow.h"
#include "rtl/rtl.h"

rtx rtx_add_constant(rtx x, int32_t c) {
  if (c == 0) return x;
  switch (code_of(x)) {
    case CONST_INT:
      return gen_rtx_CONST_INT(VOID, int32_t(uint32_t(int_value(x)) + uint32_t(c)));
    case SYMBOL_REF:
    case LABEL_REF:
      return gen_rtx_fmt_e(CONST, SI, gen_rtx_fmt_ee(PLUS, SI, x, gen_rtx_CONST_INT(VOID, c)));
    case PLUS:
      if (code_of(rtx_op(x, 1)) == CONST_INT)
        return gen_rtx_fmt_ee(PLUS, mode_of(x), rtx_op(x, 0),
                              gen_rtx_CONST_INT(VOID, int32_t(uint32_t(int_value(rtx_op(x, 1))) + uint32_t(c))));
      [[fallthrough]];
    default:
      return gen_rtx_fmt_ee(PLUS, SI, x, gen_rtx_CONST_INT(VOID, c));
  }
}
