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

// One insn of the function as reload sees it.  What only reloaded insns
// need is apart, and the live sets are shared where they are equal, so
// that a function of many insns keeps a small chain: build_insn_chain
// gives a record the live-through set and the dies-or-set of the record
// before it when they are equal (most insns of a long block), and every
// record whose dies-or-set is empty one empty set.  A shared set is changed only in
// ways that are the same for every record that holds it (the removal of
// spilled pseudos from every set); a record that is to change its own
// sets alone takes its own copies first (own_chain_sets).
struct insn_chain_record {
  insn_chain_record *next;
  insn_chain_record *prev;
  rtx insn;
  insn_chain_reloads *reloads;  // null while reload has recorded nothing
  bitmap live_through_set;      // registers live before and after the insn
  bitmap dies_or_set;           // registers that die in it or are set by it
  int block;
  unsigned char flags;          // CHAIN_* below
};

enum : unsigned char {
  CHAIN_NEEDS_RELOAD = 1,
  CHAIN_OPERANDS_CHANGED = 2,
  CHAIN_NEEDS_ELIMINATION = 4,
  CHAIN_CALLER_SAVE_INSN = 8,
  CHAIN_ELIMINATION_ONLY = 16,  // the reloading of an eliminated insn has nothing to redo
  CHAIN_SHARED_LIVE = 32,       // live_through_set is held by other records too
  CHAIN_SHARED_DIES = 64,       // dies_or_set is held by other records too
};

extern insn_chain_record *insn_chain_head;
extern insn_chain_record *insn_chain_free_list;

// A record with live sets of its own (their contents are left as they
// were: the taker sets them).
insn_chain_record *take_insn_chain_record();
// Builds the chain of the function and returns its last record.
insn_chain_record *build_insn_chain(rtx first);
// Gives record c copies of its own of the live sets it shares.
void own_chain_sets(insn_chain_record *c);
// Empties and frees every live set made for chains since the last call,
// those of records left on the free list or dropped included; the chain
// must not be used after it.
void release_insn_chain_sets();

// The hard registers eliminated in favour of others (filled by global
// allocation; empty without optimisation).
extern hard_reg_set eliminable_set;

int global_alloc(FILE *dump);
void retry_global_allocation(int regno, hard_reg_set forbidden);
void rename_eliminated_in_live_sets(int from, int to);
void dump_register_dispositions(FILE *stream);

#endif
