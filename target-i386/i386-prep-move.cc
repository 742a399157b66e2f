// Preparations of the expanders of moves, the reload output move, extensions, truncations and the SSE conversions to integers.
//
// Not built yet: every preparation fails, so that each expander returns
// null and emits nothing.
#include "target-i386/insn-prep.h"

expand_outcome prepare_movsi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movhi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movstricthi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movqi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_reload_outqi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movstrictqi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movdi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movsf(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movdf(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movxf(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movtf(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_zero_extendhisi2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_zero_extendsidi2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_extendsfdf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_extendsfxf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_extendsftf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_extenddfxf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_extenddftf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_truncdfsf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_truncxfsf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_trunctfsf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_truncxfdf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_trunctfdf2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_fix_truncdfsi2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_fix_truncsfsi2(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movti(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movv4sf(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movv4si(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movv2si(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movv4hi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movv8qi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movv2sf(rtx *) { return EXPAND_FAIL; }
