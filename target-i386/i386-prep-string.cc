// Preparations of the expanders of block moves and clears, string length, the single string steps and the string compare.
//
// Not built yet: every preparation fails, so that each expander returns
// null and emits nothing.
#include "target-i386/insn-prep.h"

expand_outcome prepare_movstrsi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_movstrdi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strmovdi_rex64(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strmovsi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strmovsi_rex64(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strmovhi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strmovhi_rex64(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strmovqi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strmovqi_rex64(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_clrstrsi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_clrstrdi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strsetdi_rex64(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strsetsi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strsetsi_rex64(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strsethi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strsethi_rex64(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strsetqi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strsetqi_rex64(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_cmpstrsi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_cmpintqi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strlensi(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_strlendi(rtx *) { return EXPAND_FAIL; }
