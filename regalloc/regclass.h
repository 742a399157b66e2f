// The register file as the allocators see it (hard-register sets, the
// register classes and every table derived from them), the choice of a
// preferred and an alternate class for each pseudo register, and the
// per-register information of the allocators with the register scan.
#ifndef QUELM_REGALLOC_REGCLASS_H
#define QUELM_REGALLOC_REGCLASS_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"
#include "core/varray.h"
#include "rtl/rtl.h"
#include "target-i386/i386-regclass.h"

struct virtual_array;
struct bitmap_head;

// ---------------------------------------------------------------------
// Hard-register sets: register r is bit r (word 0 holds registers 0-31,
// word 1 registers 32-52).

using hard_reg_set = uint64_t;
constexpr int hard_reg_limit = 53;
constexpr hard_reg_set all_hard_regs = (hard_reg_set(1) << hard_reg_limit) - 1;

constexpr hard_reg_set hard_reg_bit(int regno) { return hard_reg_set(1) << regno; }
constexpr bool hard_reg_set_test(hard_reg_set set, int regno) { return (set >> regno) & 1; }
inline void hard_reg_set_add(hard_reg_set &set, int regno) { set |= hard_reg_bit(regno); }
inline void hard_reg_set_remove(hard_reg_set &set, int regno) { set &= ~hard_reg_bit(regno); }
// The registers regno .. regno + count - 1 (those below 53).
constexpr hard_reg_set hard_reg_range(int regno, int count) {
  hard_reg_set set = 0;
  for (int r = regno; r < regno + count && r < hard_reg_limit; r++) set |= hard_reg_bit(r);
  return set;
}
constexpr bool hard_reg_subset_p(hard_reg_set a, hard_reg_set b) { return (a & ~b) == 0; }

// ---------------------------------------------------------------------
// Register classes: 0-24; reg_class_list_end ends every class list.

constexpr int reg_class_count = 25;
constexpr int reg_class_list_end = 25;

// Per hard register: fixed, call-used, call-fixed (may not be saved across
// calls) and global register variable, one byte each.
extern unsigned char hard_reg_is_fixed[53];
extern unsigned char hard_reg_is_call_used[53];
extern unsigned char hard_reg_is_call_fixed[53];
extern unsigned char hard_reg_is_global[53];
// The order in which allocation tries hard registers (the target rewrites
// it per function) and the rank of each register in the initial order.
inline int (&allocation_order)[53] = hard_reg_alloc_order;
extern int allocation_rank[53];
// The widest mode a hard register holds in one register.
extern machine_mode natural_mode_of_reg[53];

extern hard_reg_set fixed_set;
extern hard_reg_set call_used_set;
extern hard_reg_set call_fixed_set;
extern hard_reg_set call_clobbered_set;
extern hard_reg_set spill_prone_set;
// Registers that are not fixed.
extern int allocatable_reg_count;

extern hard_reg_set class_contents[reg_class_count];
extern int class_size[reg_class_count];
extern int class_subclass_list[reg_class_count][reg_class_count];
extern int class_superclass_list[reg_class_count][reg_class_count];
// The largest class within the union of two classes, and the smallest
// (lowest-numbered) class that covers it.
extern int class_union_within[reg_class_count][reg_class_count];
extern int class_union_cover[reg_class_count][reg_class_count];
extern unsigned char class_holds_mode[reg_class_count][59];
// Indexed mode, from-class, to-class.
extern int class_move_cost[59][reg_class_count][reg_class_count];
extern int class_move_in_cost[59][reg_class_count][reg_class_count];
extern int class_move_out_cost[59][reg_class_count][reg_class_count];
// A MEM of each mode at the stack pointer.
extern rtx stack_top_mem[59];

// Option time: the initial sets, before any -ffixed- option.
void init_register_sets();
// Back-end initialisation: the derived tables.
void init_registers();
void init_register_tables();
void init_register_modes();
machine_mode register_widest_mode(int regno, int count);
// -ffixed-NAME (1, 1), -fcall-used-NAME (0, 1), -fcall-saved-NAME (0, 0).
void set_fixed_or_call_used_register(const char *name, int fixed, int call_used);
// A global variable lives in hard register regno.
void make_global_register(int regno);
bool reg_class_contains(int a, int b);
bool reg_classes_overlap(int a, int b);
// The registers a class needs to hold a value of the mode.
int class_register_need(int reg_class, machine_mode mode);

// ---------------------------------------------------------------------
// Register-class preferencing.

// Costs of keeping a register in each class, then in memory.
struct class_cost_record {
  int32_t cost[reg_class_count];
  int32_t memory_cost;
};

// Per register: preferred and alternate class.
struct reg_preference_pair {
  signed char preferred;
  signed char alternate;
};
// The preference table while preferences are valid, else null.
extern reg_preference_pair *reg_preferences;

void preferences_function_start();
void compute_class_preferences(rtx insns, int register_count, FILE *dump);
int pseudo_preferred_class(int regno);
int pseudo_alternate_class(int regno);

// ---------------------------------------------------------------------
// Per-register information.

struct reg_info_record {
  int32_t first_insn_uid;    // first insn that mentions the register, 0 none
  int32_t last_pattern_uid;  // last insn whose pattern mentions it
  int32_t last_mention_uid;  // last insn whose pattern or notes mention it
  int32_t set_count;
  int32_t ref_count;
  int32_t ref_frequency;
  int32_t death_count;
  int32_t live_insns;
  int32_t calls_across;
  int32_t only_block;        // -1 not known, -2 more than one block
};
// A reference frequency plus a block weight, or two frequencies summed:
// the sum stops at the largest value.  Every life analysis adds a
// register's weighted references to its frequency without resetting it, so
// a register referenced about a million times would pass the range.
inline int32_t frequency_sum(int32_t a, int32_t b) {
  int64_t sum = int64_t(a) + b;
  return sum > INT32_MAX ? INT32_MAX : int32_t(sum);
}
// a + b, stopping at the ends of the 32-bit range: the class pricing's
// sums of costs.  The 32-bit sum overflows exactly when both operands
// have one sign and the wrapped sum the other; written without branches
// so that a loop of them runs on vectors.
inline int32_t saturating_cost_sum(int32_t a, int32_t b) {
  uint32_t x = uint32_t(a), y = uint32_t(b), sum = x + y;
  uint32_t overflow = uint32_t(int32_t((x ^ sum) & (y ^ sum)) >> 31);
  uint32_t end = (x >> 31) + uint32_t(INT32_MAX);
  return int32_t((sum & ~overflow) | (end & overflow));
}
// Pointers to the per-register records, one per register number.
extern virtual_array *reg_n_info;
// The record of a register, or null when the table holds none for it
// (inline: life analysis asks for it at every reference).
inline reg_info_record *reg_info_of(int regno) {
  // Every table made holds record pointers (grow_reg_info_table).
  if (!reg_n_info || unsigned(regno) >= unsigned(reg_n_info->capacity)) return nullptr;
  return virtual_array_at<reg_info_record *>(reg_n_info, regno);
}
// The record of a register, or an empty one when the table holds none.
const reg_info_record &reg_info_or_empty(int regno);
// Makes records exist for registers 0 .. count - 1; fresh reinitialises
// every one; set_renumber_pointer points register_renumbering at
// pseudo_hard_reg.
void grow_reg_info_table(int count, int fresh, int set_renumber_pointer);
void free_reg_info_table();
// The hard register given to each register, -1 for none (the value lives
// in memory), kept beside the records.
extern int16_t *pseudo_hard_reg;
// The shared view of pseudo_hard_reg; null while no allocation is visible.
extern int16_t *register_renumbering;
// The widest PARALLEL seen by the last scan (at least 3).
extern int widest_parallel;
void reg_scan_insns(rtx insns, int register_count, int repeat = 0);
void reg_scan_insn_range(rtx first, rtx end, int first_new_register);

// The hard register of a pseudo, or -1 (also -1 while no table exists).
int pseudo_hard_reg_of(int regno);
// The REG rtx of a virtual or pseudo register of the current function
// (null when it has none) and its mode (VOID then).
rtx regno_reg_rtx(int regno);
machine_mode pseudo_mode(int regno);
// The register count of the current function (the hard registers alone
// outside functions).
int register_count_now();
// Whether fn answers true for some expression operand of x or element of
// one of its vectors, tried from the last operand to the first.
template <class Fn>
bool any_operand_of(rtx x, Fn fn) {
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i) && fn(rtx_op(x, i))) return true;
    if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (fn(rtx_vec_elt(x, i, j))) return true;
  }
  return false;
}

// Whether one register may hold values of both modes without a copy.
bool modes_tieable_p(machine_mode a, machine_mode b);

void release_regset_obstack();

#endif
