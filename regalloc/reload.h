// Reload of one insn: the table of reloads and replacements, operand
// constraint matching, address reloads, secondary reloads and secondary
// memory, the reload-aware overlap tests, the search for a register that
// already holds a value, and the substitution of reload registers.
#ifndef QUELM_REGALLOC_RELOAD_H
#define QUELM_REGALLOC_RELOAD_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// When a reload register must hold its value relative to the insn.
enum reload_kind : uint8_t {
  RELOAD_FOR_INPUT,
  RELOAD_FOR_OUTPUT,
  RELOAD_FOR_INSN,
  RELOAD_FOR_INPUT_ADDRESS,
  RELOAD_FOR_INPADDR_ADDRESS,
  RELOAD_FOR_OUTPUT_ADDRESS,
  RELOAD_FOR_OUTADDR_ADDRESS,
  RELOAD_FOR_OPERAND_ADDRESS,
  RELOAD_FOR_OPADDR_ADDR,
  RELOAD_OTHER,
  RELOAD_FOR_OTHER_ADDRESS,
  RELOAD_KIND_COUNT
};
extern const char *const reload_kind_names[RELOAD_KIND_COUNT];

// One value of the insn that must pass through one register.
struct reload_record {
  rtx reload_in;
  rtx reload_out;
  int reg_class;
  machine_mode in_mode;
  machine_mode out_mode;
  machine_mode reg_mode;
  int reg_count;
  int increment;
  rtx reload_in_reg;
  rtx reload_out_reg;
  int reg_number;        // in the copies kept in insn chains
  rtx reload_reg_rtx;
  int opnum;
  int secondary_in_reload;
  int secondary_out_reload;
  int secondary_in_icode;   // CODE_FOR_nothing when none
  int secondary_out_icode;
  reload_kind kind;
  unsigned char flags;   // RELOAD_FLAG_* below
};

enum : unsigned char {
  RELOAD_FLAG_OPTIONAL = 1,
  RELOAD_FLAG_NO_COMBINE = 2,
  RELOAD_FLAG_SECONDARY = 4,
  RELOAD_FLAG_NONGROUP = 8,
};

inline bool reload_optional_p(const reload_record &r) { return r.flags & RELOAD_FLAG_OPTIONAL; }
inline bool reload_secondary_p(const reload_record &r) { return r.flags & RELOAD_FLAG_SECONDARY; }
inline bool reload_no_combine_p(const reload_record &r) { return r.flags & RELOAD_FLAG_NO_COMBINE; }
inline void set_reload_flag(reload_record &r, unsigned char flag, bool on) {
  r.flags = on ? (r.flags | flag) : (r.flags & ~flag);
}

constexpr int max_reloads = 180;
constexpr int max_replacements = 150;
extern reload_record reload_table[max_reloads];
extern int reload_count;

// A place in the insn that the register of a reload will overwrite.
struct replacement_record {
  rtx *location;
  rtx *subreg_location;  // the slot of a SUBREG stripped by push_reload, or null
  int reload_number;
  machine_mode mode;
};
extern replacement_record replacement_table[max_replacements];
extern int replacement_count;
extern int record_replacements;

// The insn being reloaded and what the constraint matcher shares with
// address reloading and register choice.
extern rtx reload_insn;
extern int reload_insn_is_asm;
extern int reload_operand_count;
extern int hard_regs_live_known;
extern const int16_t *reload_reg_filter;
extern int last_output_reload;
extern rtx earlyclobber_list[30];
extern int earlyclobber_count;
// Set by find_reloads: 0 when a run that did not replace found no reload
// and left the insn alone in every way a replacing run would redo (no
// operand substituted or swapped, no address rewritten, no recognition
// undone, no duplicate to place, no marker insn to emit), so that the
// replacing run over the same pattern has nothing to do.
extern int reload_redo_needed;

// ---------------------------------------------------------------------
// Reload records.

int push_reload(rtx in, rtx out, rtx *inloc, rtx *outloc, int reg_class, machine_mode inmode,
                machine_mode outmode, int strict_low, int optional, int opnum, reload_kind kind);
int find_valid_class(machine_mode mode, int offset, int regno);
void record_replacement(rtx *location, int reload_number, machine_mode mode);
void move_replacements(int to, int from);
bool drop_address_replacements(rtx x);
bool is_earlyclobber_operand(rtx x);
bool subreg_needs_inner_reload(rtx x, machine_mode mode);
rtx find_in_out_register(rtx in, rtx out, rtx *inloc, rtx *outloc, machine_mode inmode, machine_mode outmode,
                         int reg_class, int for_real, int earlyclobber);

// ---------------------------------------------------------------------
// Operand constraint matching.

int find_reloads(rtx insn, int replace, int ind_levels, int live_known, const int16_t *reg_filter);
rtx find_reloads_toplev(rtx x, int opnum, reload_kind kind, int ind_levels, int is_set_destination, rtx insn,
                        int *address_reloaded);
bool alternative_allows_memory_constant(const char *constraint, int alternative);
void combine_reloads();

// ---------------------------------------------------------------------
// Address reloads.

extern int address_equivalents_changed;
int strict_valid_address_for_mode(machine_mode mode, rtx address);
int find_address_reloads(machine_mode mode, rtx *memref_loc, rtx ad, rtx *loc, int opnum, reload_kind kind,
                         int ind_levels, rtx insn);
int find_reloads_address_1(machine_mode mode, rtx x, int context, rtx *loc, int opnum, reload_kind kind,
                           int ind_levels, rtx insn);
void find_address_part_reloads(rtx x, rtx *loc, int reg_class, machine_mode mode, int opnum, reload_kind kind,
                               int ind_levels);
rtx reload_subreg_as_memory(rtx x, int force, int opnum, reload_kind kind, int ind_levels, rtx insn);
rtx make_memory_location(rtx ad, int regno);
rtx substitute_reg_equivalents(rtx ad, rtx insn);
rtx fold_equivalent_into_index_sum(rtx ad);
rtx make_address_sum(rtx x, rtx y);
int find_increment_amount(rtx x, rtx reg);
void note_auto_inc_reload(rtx insn, int regno, int reload_number);

// ---------------------------------------------------------------------
// Substitution, overlap tests and the value search.

// An operand as a register range or a memory byte range.
struct decomposition {
  int reg_flag;
  int safe;
  rtx base;
  int start;
  int end;
};

// 0 no match, 1 match, 2 match where y has a pre-modification x has not.
int operands_match_p(rtx x, rtx y);
decomposition decompose(rtx x);
bool immune_p(rtx x, rtx y, decomposition ydata);
// Whether x may stay in place beside the early-clobbered operand y.
bool immune_to_clobber(rtx x, rtx y);
bool refers_to_regno_for_reload_p(int lo, int hi, rtx x, rtx *loc);
bool reg_overlap_mentioned_for_reload_p(rtx x, rtx in);
bool mentions_memory_for_reload_p(rtx x);
bool regno_clobbered_in_insn_p(int regno, rtx insn, machine_mode mode, int sets);
// How many insns the backward searches of reload look at before they give
// up: the value search, and the walks that prove a store dead.
constexpr int reload_search_limit = 100;
rtx find_value_in_register(rtx goal, rtx insn, int reg_class, int other, const int16_t *filter,
                           int goal_reg, machine_mode mode);
void subst_reloads(rtx insn);
void copy_replacements(rtx x, rtx y);
void move_replacement_location(rtx *from, rtx *to);
rtx replacement_for_location(rtx *slot);
void dump_reloads_to_stream(FILE *stream);
void dump_reloads();

// ---------------------------------------------------------------------
// Secondary reloads and secondary memory.

extern rtx secondary_memory_slot_by_mode[59];
extern rtx secondary_memory_slot_by_operand[59][30];
int push_secondary_reload(int in_p, rtx x, int opnum, int optional, int reload_class, machine_mode reload_mode,
                          reload_kind kind, int *icode_out);
rtx secondary_memory_slot(rtx x, machine_mode mode, int opnum, reload_kind kind);
void clear_secondary_memory_slots();

#endif
