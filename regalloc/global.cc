// Global allocation and the insn chain.  Not built yet: nothing is
// allocated, no chain is built and nothing fails.

#include "regalloc/global.h"

insn_chain_record *insn_chain_head;
insn_chain_record *insn_chain_free_list;
hard_reg_set eliminable_set;

insn_chain_record *take_insn_chain_record() { return nullptr; }
insn_chain_record *build_insn_chain(rtx) { return nullptr; }
int global_alloc(FILE *) { return 0; }
void retry_global_allocation(int, hard_reg_set) {}
void rename_eliminated_in_live_sets(int, int) {}
void dump_register_dispositions(FILE *) {}
