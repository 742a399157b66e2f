// Preparations of the expanders of the counted loop, calls, returns, the prologue and epilogue, stack allocation and the SSE and prefetch support.
//
// Not built yet: every preparation fails, so that each expander returns
// null and emits nothing.
#include "target-i386/insn-prep.h"

expand_outcome prepare_doloop_end(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_call_pop(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_call(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_call_value_pop(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_call_value(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_untyped_call(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_return(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_prologue(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_epilogue(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sibcall_epilogue(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_eh_return(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_allocate_stack_worker(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_allocate_stack(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_builtin_setjmp_receiver(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_sfence(rtx *) { return EXPAND_FAIL; }
expand_outcome prepare_prefetch(rtx *) { return EXPAND_FAIL; }
