// SSA form: the shared tables and conversion into SSA form.  Until it
// is built no function is in SSA form.

#include "opt/ssa.h"

int in_ssa_form = 0;
virtual_array *ssa_definition = nullptr;
htab_t ssa_rename_from = nullptr;
int ssa_regno_limit = 0;

bool ssa_converted_regno_p(int regno) { return regno >= 53 || regno == 16 || regno == 17; }
rtx ssa_definition_of(int) { return nullptr; }
void ssa_set_definition(int, rtx) {}
int ssa_definition_count() { return 0; }
void ssa_rename_from_insert(int, rtx) {}
rtx ssa_rename_from_lookup(int) { return nullptr; }
int ssa_original_regno(int regno) { return regno; }
bool phi_node_p(rtx) { return false; }
int phi_drop_alternative(rtx, cfg_block *) { return 0; }
void convert_to_ssa() {}
int for_each_successor_phi(cfg_block *, int (*)(rtx insn, int dest_regno, int src_regno, void *data), void *) { return 0; }
