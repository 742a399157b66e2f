// The instruction combiner.
//
// Before: life analysis has built the log links and register notes of
// the chain (each insn's links point to the earlier insns of its block
// whose stores it reads), and the register statistics are current.
// After: insns linked by data flow are merged, two or three at a time,
// wherever the merged pattern is recognised; the notes, links, register
// statistics and death information describe the new chain (blocks whose
// deaths could not be placed locally are refreshed at the end); no-op
// moves are gone.
//
// The file is in sections, in the order the pass uses them:
//   - shared state;
//   - the undo buffer, the pass and the combination attempts;
//   - substitution and simplification of combined patterns;
//   - extractions, compound operations and masking;
//   - known bits, sign-bit copies and register value records;
//   - constant shifts and comparison canonicalisation;
//   - notes, log links and deaths after a combination;
//   - split points of unrecognised combinations.
// Every change to existing rtx during an attempt goes through do_SUBST,
// so that a failed attempt leaves the chain as it was.

#include "opt/combine.h"

#include <cstdint>

#include "regalloc/regclass.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"

// =====================================================================
// Shared state.  Everything here lives for one combine_pass call; the
// per-register tables are null outside it, and every question about a
// register then answers "nothing known".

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

int *cuid_of_uid;            // indexed by uid up to max_cuid_uid
int max_cuid_uid;
int combine_register_count;  // the register count given to the pass
int combine_block_index = -1;
int label_epoch;
rtx substitution_insn;
int value_horizon_cuid;
hard_reg_set new_pattern_hard_regs;
int call_horizon_cuid;
int memory_store_cuid;
int reg_bits_valid;
rtx earliest_relinked_insn;
rtx cc_user_insn;
rtx detached_set_insn;
int subst_occurrences;       // occurrences inserted by one subst walk
uint32_t *reg_known_nonzero;          // per register, whole function
unsigned char *reg_known_sign_copies;  // per register, whole function
reg_value_record *reg_values;          // per register, the last values

}  // namespace combine_state
using namespace combine_state;

// =====================================================================
// The undo buffer, the pass and the combination attempts.

int combine_pass(rtx, int) { return 0; }
void print_combine_totals(FILE *) {}

// =====================================================================
// Substitution and simplification of combined patterns.

// =====================================================================
// Extractions, compound operations and masking.

rtx try_gen_lowpart(machine_mode mode, rtx x) {
  if (rtx part = gen_lowpart_common(mode, x)) return part;
  if (code_of(x) != MEM) return nullptr;
  // The low part of memory is the same memory at offset 0 on this target,
  // when its address suits the narrower mode.
  rtx part = offset_mem_address(x, mode, 0, false, true);
  return valid_address_for_mode(mode, mem_address(part)) ? part : nullptr;
}

// =====================================================================
// Known bits, sign-bit copies and register value records.

// =====================================================================
// Constant shifts and comparison canonicalisation.

// =====================================================================
// Notes, log links and deaths after a combination.

// =====================================================================
// Split points of unrecognised combinations.
