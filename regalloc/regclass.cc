// Register classes and usage information.  Until register allocation is
// built there are no classes to choose and no registers to scan.

#include "regalloc/regclass.h"

unsigned char hard_reg_is_fixed[53];
void init_register_sets_for_options() {}
void init_register_tables() {}
void fix_register(const char *, int, int) {}
virtual_array *reg_n_info = nullptr;
void grow_reg_info_table(int, int, int) {}
void free_reg_info_table() {}
void reg_scan_insns(rtx, int, int) {}
void reg_scan_insn_range(rtx, rtx, int) {}
void reset_regclass_costs() {}
void choose_register_classes(rtx, int, FILE *) {}
int pseudo_preferred_class(int) { return 12; }
int pseudo_alternate_class(int) { return 24; }
short *register_renumbering = nullptr;
void release_regset_obstack() {}
