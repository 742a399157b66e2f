// Saving call-clobbered registers around calls.
#ifndef QUELM_REGALLOC_CALLER_SAVE_H
#define QUELM_REGALLOC_CALLER_SAVE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct insn_chain_record;

// Once per compilation, with -fcaller-saves only: the save modes and the
// save and restore patterns of every hard register.
void init_caller_save();
// Reload, per function: forget the slots of the previous function; give a
// slot to every call-clobbered register that holds a value across a call;
// insert the saves and restores into the insn chain.
void clear_save_slots();
void allocate_save_slots();
void save_call_clobbered_regs();
// Puts an insn of the pattern (its insn code given, not recognised)
// before or after the insn of the record, with a chain record of its own
// marked as a caller-save insn, and returns that record.
insn_chain_record *insert_one_insn(insn_chain_record *chain, bool before, int code, rtx pattern);

#endif
