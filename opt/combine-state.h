// The instruction combiner's state during one pass: shared by the sections
// of opt/combine.cc and set up by its unit tests.  Everything here lives
// for one combine_pass call; the per-register tables are null outside it,
// and every question about a register then answers "nothing known".
#ifndef QUELM_OPT_COMBINE_STATE_H
#define QUELM_OPT_COMBINE_STATE_H

#include <cstdint>

#include "core/coretypes.h"
#include "regalloc/regclass.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
struct fixed_bitset;          // rtl/fixed-bitset.h

namespace combine_state {

// One register's last stored value (see the known-bits section).
struct reg_value_record {
  rtx setter;            // the last insn that stored the register
  rtx value;             // what it stored, or null when not recorded
  rtx last_death;        // the last insn with a REG_DEAD note for it
  uint32_t value_nonzero;
  int value_epoch;       // label_epoch of the store
  int table_epoch;       // label_epoch at which a recorded value last read it
  machine_mode value_mode;
  unsigned char value_sign_copies;
  unsigned char invalid;
};

extern int *cuid_of_uid;            // indexed by uid up to max_cuid_uid
extern int max_cuid_uid;
extern int combine_register_count;  // the register count given to the pass
extern int combine_block_index;
extern int label_epoch;
extern rtx substitution_insn;
extern int value_horizon_cuid;
extern hard_reg_set new_pattern_hard_regs;
extern int call_horizon_cuid;
extern int memory_store_cuid;
extern int reg_bits_valid;
extern rtx earliest_relinked_insn;
extern rtx cc_user_insn;
extern rtx detached_set_insn;
extern int subst_occurrences;                 // occurrences inserted by one subst walk
extern uint32_t *reg_known_nonzero;           // per register, whole function
extern unsigned char *reg_known_sign_copies;  // per register, whole function
extern reg_value_record *reg_values;          // per register, the last values
// Blocks whose life information must be recomputed at the end of the pass
// (one bit per basic block; null outside the pass), and whether any is.
extern fixed_bitset *refresh_blocks;
extern int refresh_needed;

}  // namespace combine_state

#endif
