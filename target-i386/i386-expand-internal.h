// Shared by the i386 expansion files: the services they emit through and
// short builders of the RTL they make.
#ifndef QUELM_TARGET_I386_I386_EXPAND_INTERNAL_H
#define QUELM_TARGET_I386_I386_EXPAND_INTERNAL_H

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/explow.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "output/varasm.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "regalloc/reload1.h"
#include "target-i386/i386-address.h"
#include "target-i386/i386-expand.h"
#include "target-i386/i386-frame.h"
#include "target-i386/i386-predicates.h"
#include "target-i386/insn-gen.h"
#include "target-i386/i386.h"
#include "tree/real.h"

// The flags register and the x87 status register.
constexpr int flags_regnum = 17;
constexpr int fpsr_regnum = 18;

// Whether both operands of a move are memory.
inline bool both_memory(const rtx *operands) { return code_of(operands[0]) == MEM && code_of(operands[1]) == MEM; }
inline rtx ix86_set(rtx dest, rtx src) { return gen_rtx_fmt_ee(SET, VOID, dest, src); }
inline rtx ix86_clobber(rtx x) { return gen_rtx_fmt_e(CLOBBER, VOID, x); }
inline rtx ix86_use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
inline rtx ix86_flags_reg(machine_mode mode) { return gen_rtx_REG(mode, flags_regnum); }
// (clobber (reg:CC 17)).
inline rtx ix86_flags_clobber() { return ix86_clobber(ix86_flags_reg(CC)); }
inline rtx ix86_parallel(rtx a, rtx b) {
  return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, a, b));
}
// (parallel [(set dest src) (clobber (reg:CC 17))]).
inline rtx ix86_set_clobbering_flags(rtx dest, rtx src) {
  return ix86_parallel(ix86_set(dest, src), ix86_flags_clobber());
}
inline rtx ix86_label_ref(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }
// (code (reg:M 17) (const_int 0)).
inline rtx ix86_flags_test(rtx_code code, machine_mode mode) {
  return gen_rtx_fmt_ee(code, VOID, ix86_flags_reg(mode), const_int_0);
}
// (set (pc) (if_then_else test (label_ref label) (pc))).
inline rtx ix86_conditional_jump(rtx test, rtx label) {
  return ix86_set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, test, ix86_label_ref(label), pc_expr));
}

inline bool ix86_sse_reg_p(rtx x) { return code_of(x) == REG && sse_regno_p(reg_number(x)); }
inline bool ix86_before_reload_p() { return !reload_running && !reload_done; }

#endif
