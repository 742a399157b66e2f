// Stand-ins for expansion services that register allocation calls: frame
// slots below the soft frame pointer, and the frame size they add up to.
#include "expand/function.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"

rtx allocate_frame_slot(machine_mode mode, int32_t size, int32_t) {
  if (size < 0) size = 0;
  current_function->frame_bottom_offset -= (size + 3) & ~3;
  return gen_rtx_MEM(mode, gen_rtx_fmt_ee(PLUS, SI, frame_pointer_reg,
                                          gen_rtx_CONST_INT(VOID, current_function->frame_bottom_offset)));
}

int32_t current_frame_size() { return current_function ? -current_function->frame_bottom_offset : 0; }

// Moves and additions as single patterns.
rtx gen_move_insn(rtx x, rtx y) { return gen_rtx_fmt_ee(SET, VOID, x, y); }
rtx gen_add2_insn(rtx x, rtx y) {
  return gen_rtx_fmt_E(PARALLEL, VOID,
                       make_rtvec_va(2, gen_rtx_fmt_ee(SET, VOID, x, gen_rtx_fmt_ee(PLUS, mode_of(x), x, y)),
                                     gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17))));
}
