// Global register allocation, and the insn chain that reload and caller
// saves work on.
#ifndef QUELM_REGALLOC_GLOBAL_H
#define QUELM_REGALLOC_GLOBAL_H

#include <cstdint>
#include <cstdio>

#include "core/bitmap.h"
#include "core/coretypes.h"
#include "regalloc/regclass.h"

struct reload_record;
struct insn_chain_record;

// What reload records of an insn it reloads, apart from its chain record.
struct insn_chain_reloads {
  insn_chain_record *next_needing_reload;
  reload_record *saved_reloads;
  hard_reg_set spill_regs;
  int saved_reload_count;
};

// One insn of the function as reload sees it.  The two live sets are held
// in place and what only reloaded insns need is apart, so that a function
// of many insns keeps a small chain.
struct insn_chain_record {
  insn_chain_record *next;
  insn_chain_record *prev;
  rtx insn;
  insn_chain_reloads *reloads;      // null while reload has recorded nothing
  bitmap_head live_through_set[1];  // registers live before and after the insn
  bitmap_head dies_or_set[1];       // registers that die in it or are set by it
  int block;
  unsigned char flags;              // CHAIN_* below
};

enum : unsigned char {
  CHAIN_NEEDS_RELOAD = 1,
  CHAIN_OPERANDS_CHANGED = 2,
  CHAIN_NEEDS_ELIMINATION = 4,
  CHAIN_CALLER_SAVE_INSN = 8,
  CHAIN_ELIMINATION_ONLY = 16,  // the reloading of an eliminated insn has nothing to redo
};

extern insn_chain_record *insn_chain_head;
extern insn_chain_record *insn_chain_free_list;

insn_chain_record *take_insn_chain_record();
// Builds the chain of the function and returns its last record.
insn_chain_record *build_insn_chain(rtx first);

// The hard registers eliminated in favour of others (filled by global
// allocation; empty without optimisation).
extern hard_reg_set eliminable_set;

int global_alloc(FILE *dump);
void retry_global_allocation(int regno, hard_reg_set forbidden);
void rename_eliminated_in_live_sets(int from, int to);
void dump_register_dispositions(FILE *stream);

#endif
