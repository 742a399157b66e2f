// Register classes, preferences and per-register information.  The class
// tables and the preferences are not built yet: the sets start empty, no
// class holds anything and every pseudo prefers GENERAL_REGS; the
// information table and the register scan are real.

#include "regalloc/regclass.h"

#include <cstdlib>
#include <cstring>

#include "core/varray.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"

unsigned char hard_reg_is_fixed[53];
unsigned char hard_reg_is_call_used[53];
unsigned char hard_reg_is_call_fixed[53];
unsigned char hard_reg_is_global[53];
int allocation_order[53];
int allocation_rank[53];
machine_mode natural_mode_of_reg[53];
hard_reg_set fixed_set;
hard_reg_set call_used_set;
hard_reg_set call_fixed_set;
hard_reg_set call_clobbered_set;
hard_reg_set spill_prone_set;
int allocatable_reg_count;
hard_reg_set class_contents[reg_class_count];
int class_size[reg_class_count];
int class_subclass_list[reg_class_count][reg_class_count];
int class_superclass_list[reg_class_count][reg_class_count];
int class_union_within[reg_class_count][reg_class_count];
int class_union_cover[reg_class_count][reg_class_count];
unsigned char class_holds_mode[reg_class_count][59];
int class_move_cost[59][reg_class_count][reg_class_count];
int class_move_in_cost[59][reg_class_count][reg_class_count];
int class_move_out_cost[59][reg_class_count][reg_class_count];
rtx stack_top_mem[59];

void init_register_sets() {}
void init_registers() {}
void init_register_tables() {}
void init_register_modes() {}
machine_mode register_widest_mode(int, int) { return VOID; }
void set_fixed_or_call_used_register(const char *, int, int) {}
void make_global_register(int) {}
bool reg_class_contains(int a, int b) { return a == b || b == reg_class_count - 1; }
bool reg_classes_overlap(int a, int b) { return a == b || a == reg_class_count - 1 || b == reg_class_count - 1; }
int class_register_need(int, machine_mode) { return 1; }

reg_preference_pair *reg_preferences;
void preferences_function_start() { reg_preferences = nullptr; }
void compute_class_preferences(rtx, int, FILE *) {}
int pseudo_preferred_class(int regno) { return reg_preferences ? reg_preferences[regno].preferred : 12; }
int pseudo_alternate_class(int regno) { return reg_preferences ? reg_preferences[regno].alternate : 24; }

// ---------------------------------------------------------------------
// Per-register information.

virtual_array *reg_n_info = nullptr;
int16_t *pseudo_hard_reg;
int16_t *register_renumbering;
int widest_parallel;

// The records live in chunks, one per growth, so that their addresses
// stay put while the pointer array grows.
namespace {
struct reg_info_chunk {
  reg_info_chunk *next;
  reg_info_record *records;
};
reg_info_chunk *reg_info_chunks;
}  // namespace

static reg_info_record *&reg_info_slot(int regno) { return virtual_array_at<reg_info_record *>(reg_n_info, regno); }

reg_info_record *reg_info_of(int regno) {
  if (!reg_n_info || reg_n_info->element_size != int(sizeof(reg_info_record *)) || regno < 0 ||
      regno >= reg_n_info->capacity)
    return nullptr;
  return reg_info_slot(regno);
}

static void clear_reg_info(reg_info_record *record) {
  *record = reg_info_record{};
  record->only_block = -1;
}

void grow_reg_info_table(int count, int reset_all, int) {
  int old = reg_n_info ? reg_n_info->capacity : 0;
  if (count > old) {
    int capacity = count + count / 20;
    if (reg_n_info)
      reg_n_info = virtual_array_grow(reg_n_info, capacity);
    else
      reg_n_info = virtual_array_create(capacity, int(sizeof(reg_info_record *)), "reg_n_info");
    auto *chunk = static_cast<reg_info_chunk *>(xmalloc(sizeof(reg_info_chunk)));
    chunk->records = static_cast<reg_info_record *>(xcalloc(size_t(capacity - old), sizeof(reg_info_record)));
    chunk->next = reg_info_chunks;
    reg_info_chunks = chunk;
    for (int r = old; r < capacity; r++) {
      reg_info_slot(r) = &chunk->records[r - old];
      clear_reg_info(reg_info_slot(r));
    }
  }
  if (reset_all)
    for (int r = 0; r < reg_n_info->capacity; r++) clear_reg_info(reg_info_slot(r));
}

void free_reg_info_table() {
  while (reg_info_chunks) {
    reg_info_chunk *next = reg_info_chunks->next;
    std::free(reg_info_chunks->records);
    std::free(reg_info_chunks);
    reg_info_chunks = next;
  }
  std::free(reg_n_info);
  reg_n_info = nullptr;
}
void reg_scan_insns(rtx, int, int) {}
void reg_scan_insn_range(rtx, rtx, int) {}
int pseudo_hard_reg_of(int regno) {
  return register_renumbering && !hard_regno_p(regno) ? register_renumbering[regno] : -1;
}
void release_regset_obstack() {}
