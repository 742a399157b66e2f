// Register classes and usage information.  Until register allocation is
// built there are no classes to choose and no registers to scan; the
// register sets start empty and the information table only grows.

#include "regalloc/regclass.h"

#include <cstdlib>

#include "core/varray.h"
#include "support/xmalloc.h"

unsigned char hard_reg_is_fixed[53];
unsigned char hard_reg_is_global[53];
unsigned char hard_reg_is_call_used[53];
uint64_t regs_invalidated_by_call;
void init_register_sets_for_options() {}
void init_register_tables() {}
void fix_register(const char *, int, int) {}
virtual_array *reg_n_info = nullptr;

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
void reset_regclass_costs() {}
void choose_register_classes(rtx, int, FILE *) {}
int pseudo_preferred_class(int) { return 12; }
int pseudo_alternate_class(int) { return 24; }
short *register_renumbering = nullptr;
void release_regset_obstack() {}
