// Reload of one insn.  Not built yet: no insn needs reloads, no operands
// match and no address is valid.

#include "regalloc/reload.h"

const char *const reload_kind_names[RELOAD_KIND_COUNT] = {
    "RELOAD_FOR_INPUT",          "RELOAD_FOR_OUTPUT",          "RELOAD_FOR_INSN",
    "RELOAD_FOR_INPUT_ADDRESS",  "RELOAD_FOR_INPADDR_ADDRESS", "RELOAD_FOR_OUTPUT_ADDRESS",
    "RELOAD_FOR_OUTADDR_ADDRESS", "RELOAD_FOR_OPERAND_ADDRESS", "RELOAD_FOR_OPADDR_ADDR",
    "RELOAD_OTHER",              "RELOAD_FOR_OTHER_ADDRESS"};

reload_record reload_table[max_reloads];
int reload_count;
replacement_record replacement_table[max_replacements];
int replacement_count;
int record_replacements;
rtx reload_insn;
int reload_insn_is_asm;
int reload_operand_count;
int hard_regs_live_known;
const int16_t *reload_reg_filter;
int last_output_reload;
rtx earlyclobber_list[30];
int earlyclobber_count;
int address_equivalents_changed;
rtx secondary_memory_slot_by_mode[59];
rtx secondary_memory_slot_by_operand[59][30];

int push_reload(rtx, rtx, rtx *, rtx *, int, machine_mode, machine_mode, int, int, int, reload_kind) { return 0; }
int find_valid_class(machine_mode, int, int) { return 0; }
void record_replacement(rtx *, int, machine_mode) {}
void move_replacements(int, int) {}
bool drop_address_replacements(rtx) { return false; }
bool is_earlyclobber_operand(rtx) { return false; }
bool subreg_needs_inner_reload(rtx, machine_mode) { return false; }
rtx find_in_out_register(rtx, rtx, rtx *, rtx *, machine_mode, machine_mode, int, int, int) { return nullptr; }
int find_reloads(rtx, int, int, int, const int16_t *) { return 0; }
rtx find_reloads_toplev(rtx x, int, reload_kind, int, int, rtx, int *) { return x; }
bool alternative_allows_memory_constant(const char *, int) { return false; }
void combine_reloads() {}
int strict_valid_address_for_mode(machine_mode, rtx) { return 0; }
int find_address_reloads(machine_mode, rtx *, rtx, rtx *, int, reload_kind, int, rtx) { return 0; }
int find_reloads_address_1(machine_mode, rtx, int, rtx *, int, reload_kind, int, rtx) { return 0; }
void find_address_part_reloads(rtx, rtx *, int, machine_mode, int, reload_kind, int) {}
rtx reload_subreg_as_memory(rtx x, int, int, reload_kind, int, rtx) { return x; }
rtx make_memory_location(rtx, int) { return nullptr; }
rtx substitute_reg_equivalents(rtx ad, rtx) { return ad; }
rtx fold_equivalent_into_index_sum(rtx ad) { return ad; }
rtx make_address_sum(rtx x, rtx) { return x; }
int find_increment_amount(rtx, rtx) { return 0; }
void note_auto_inc_reload(rtx, int, int) {}
int operands_match_p(rtx, rtx) { return 0; }
decomposition decompose(rtx) { return {}; }
bool immune_p(rtx, rtx, decomposition) { return false; }
bool immune_to_clobber(rtx, rtx) { return false; }
bool refers_to_regno_for_reload_p(int, int, rtx, rtx *) { return false; }
bool reg_overlap_mentioned_for_reload_p(rtx, rtx) { return false; }
bool mentions_memory_for_reload_p(rtx) { return false; }
bool regno_clobbered_in_insn_p(int, rtx, machine_mode, int) { return false; }
rtx find_value_in_register(rtx, rtx, int, int, const int16_t *, int, machine_mode) { return nullptr; }
void subst_reloads(rtx) {}
void copy_replacements(rtx, rtx) {}
void move_replacement_location(rtx *, rtx *) {}
rtx replacement_for_location(rtx *slot) { return *slot; }
void dump_reloads_to_stream(FILE *) {}
void dump_reloads() {}
int push_secondary_reload(int, rtx, int, int, int, machine_mode, reload_kind, int *icode_out) {
  *icode_out = no_insn_code;
  return -1;
}
rtx secondary_memory_slot(rtx, machine_mode, int, reload_kind) { return nullptr; }
void clear_secondary_memory_slots() {}
