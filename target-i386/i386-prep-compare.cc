// Preparations of the expanders of compares stored for later, store flag, branches, conditional moves and the conditional trap.
//
// Not built yet: every preparation fails, so that each expander returns
// null and emits nothing.
#include "target-i386/insn-prep.h"

expand_outcome prepare_cmpdi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_cmpsi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_cmphi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_cmpqi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_cmpxf(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_cmptf(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_cmpdf(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_cmpsf(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_seq(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sne(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sgt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sgtu(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_slt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sltu(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sge(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sgeu(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sle(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sleu(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sunordered(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sordered(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_suneq(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sunge(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sungt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sunle(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sunlt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sltgt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_beq(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bne(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bgt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bgtu(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_blt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bltu(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bge(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bgeu(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_ble(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bleu(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bunordered(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bordered(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_buneq(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bunge(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bungt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bunle(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bunlt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_bltgt(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movdicc(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movsicc(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movhicc(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movsfcc(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movdfcc(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movxfcc(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movtfcc(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_conditional_trap(rtx *) { return EXPAND_FAIL; }
