// Register classes, preferences and per-register information.  The class
// tables and the preferences are not built yet: the sets start empty, no
// class holds anything and every pseudo prefers GENERAL_REGS; the
// information table and the register scan are real.

#include "regalloc/regclass.h"

#include <cstdlib>
#include <cstring>

#include "core/varray.h"
#include "rtl/emit-rtl.h"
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

// The preferred and alternate class of every register, kept beside the
// records with the same capacity.
static reg_preference_pair *reg_preference_table;

// The records live in chunks, one per growth, newest first, so that their
// addresses stay put while the pointer array grows.
namespace {
struct reg_info_chunk {
  reg_info_chunk *next;
  int first;         // first register number of the chunk
  int last;          // last register number
  bool handed_out;   // some record of the chunk was initialised before
  reg_info_record records[];
};
reg_info_chunk *reg_info_chunks;
// The count initialised by the previous growth.
int reg_info_initialised;
}  // namespace

static reg_info_record *&reg_info_slot(int regno) { return virtual_array_at<reg_info_record *>(reg_n_info, regno); }

reg_info_record *reg_info_of(int regno) {
  if (!reg_n_info || reg_n_info->element_size != int(sizeof(reg_info_record *)) || regno < 0 ||
      regno >= reg_n_info->capacity)
    return nullptr;
  return reg_info_slot(regno);
}

void grow_reg_info_table(int count, int fresh, int set_renumber_pointer) {
  int start = fresh ? 0 : reg_info_initialised;
  int old = reg_n_info ? reg_n_info->capacity : 0;
  if (old < count) {
    int capacity = count + count / 20;
    size_t n = size_t(capacity);
    if (reg_n_info) {
      reg_n_info = virtual_array_grow(reg_n_info, capacity);
      if (fresh) {
        std::free(pseudo_hard_reg);
        std::free(reg_preference_table);
        pseudo_hard_reg = static_cast<int16_t *>(xmalloc(n * sizeof(int16_t)));
        reg_preference_table = static_cast<reg_preference_pair *>(xmalloc(n * sizeof(reg_preference_pair)));
      } else {
        pseudo_hard_reg = static_cast<int16_t *>(xrealloc(pseudo_hard_reg, n * sizeof(int16_t)));
        reg_preference_table =
            static_cast<reg_preference_pair *>(xrealloc(reg_preference_table, n * sizeof(reg_preference_pair)));
      }
    } else {
      reg_n_info = virtual_array_create(capacity, int(sizeof(reg_info_record *)), "reg_n_info");
      pseudo_hard_reg = static_cast<int16_t *>(xmalloc(n * sizeof(int16_t)));
      reg_preference_table = static_cast<reg_preference_pair *>(xmalloc(n * sizeof(reg_preference_pair)));
    }
    auto *chunk = static_cast<reg_info_chunk *>(
        xcalloc(1, sizeof(reg_info_chunk) + size_t(capacity - old) * sizeof(reg_info_record)));
    chunk->first = old;
    chunk->last = capacity - 1;
    chunk->next = reg_info_chunks;
    reg_info_chunks = chunk;
  }
  reg_info_initialised = count;
  if (start < count) {
    for (reg_info_chunk *chunk = reg_info_chunks; chunk && chunk->last >= start; chunk = chunk->next) {
      if (chunk->first > count) continue;
      int from = start > chunk->first ? start : chunk->first;
      int to = chunk->last < count - 1 ? chunk->last : count - 1;
      if (chunk->handed_out)
        std::memset(static_cast<void *>(&chunk->records[from - chunk->first]), 0,
                    size_t(to - from + 1) * sizeof(reg_info_record));
      else
        chunk->handed_out = true;
      for (int r = from; r <= to; r++) {
        reg_info_record *record = &chunk->records[r - chunk->first];
        reg_info_slot(r) = record;
        record->only_block = -1;
        pseudo_hard_reg[r] = -1;
        reg_preference_table[r] = reg_preference_pair{0, 0};
      }
    }
  }
  if (reg_preferences) reg_preferences = reg_preference_table;
  if (set_renumber_pointer) register_renumbering = pseudo_hard_reg;
}

void free_reg_info_table() {
  while (reg_info_chunks) {
    reg_info_chunk *next = reg_info_chunks->next;
    std::free(reg_info_chunks);
    reg_info_chunks = next;
  }
  std::free(reg_n_info);
  std::free(pseudo_hard_reg);
  std::free(reg_preference_table);
  if (register_renumbering == pseudo_hard_reg) register_renumbering = nullptr;
  reg_n_info = nullptr;
  pseudo_hard_reg = nullptr;
  reg_preference_table = nullptr;
  reg_preferences = nullptr;
  reg_info_initialised = 0;
}

int pseudo_hard_reg_of(int regno) {
  return register_renumbering && !hard_regno_p(regno) ? register_renumbering[regno] : -1;
}

// ---------------------------------------------------------------------
// The register scan.

namespace {
// The largest element count minus 1 of a PARALLEL used as a destination.
int widest_parallel_destination;

bool pointer_source_p(rtx src) {
  rtx_code code = code_of(src);
  auto symbolic = [](rtx x) {
    rtx_code c = code_of(x);
    return c == CONST || c == SYMBOL_REF || c == LABEL_REF;
  };
  if (code == REG) return reg_pointer_p(src);
  if (code == PLUS || code == LO_SUM) {
    rtx a = rtx_op(src, 0), b = rtx_op(src, 1);
    if (code_of(a) == REG && reg_pointer_p(a) && code_of(b) == CONST_INT) return true;
    if (symbolic(b)) return true;
    return false;
  }
  if (symbolic(src)) return true;
  if (code == HIGH) return symbolic(rtx_op(src, 0));
  return false;
}

rtx strip_value_extensions(rtx x) {
  for (;;) {
    rtx_code c = code_of(x);
    if (c == SIGN_EXTEND || c == ZERO_EXTEND || c == TRUNCATE)
      x = rtx_op(x, 0);
    else if (c == SUBREG && subreg_lowpart_p(x))
      x = subreg_inner(x);
    else
      return x;
  }
}

void mark_references(rtx x, rtx insn, bool in_notes, int min_regno) {
  while (x) {
    rtx_code code = code_of(x);
    switch (code) {
      case EXPR_LIST:
        mark_references(rtx_op(x, 0), insn, in_notes, min_regno);
        x = rtx_op(x, 1);
        continue;
      case INSN_LIST:
        x = rtx_op(x, 1);
        continue;
      case ADDR_VEC:
      case ADDR_DIFF_VEC:
      case CONST_INT:
      case CONST_DOUBLE:
      case CONST_VECTOR:
      case CONST:
      case PC:
      case SYMBOL_REF:
      case LABEL_REF:
      case CC0:
        return;
      case REG: {
        int regno = reg_number(x);
        if (regno < min_regno) return;
        reg_info_record *info = reg_info_of(regno);
        if (!info) return;
        info->last_mention_uid = insn_uid(insn);
        if (!in_notes) info->last_pattern_uid = insn_uid(insn);
        if (info->first_insn_uid == 0) info->first_insn_uid = insn_uid(insn);
        return;
      }
      case SET: {
        rtx dest = set_dest(x);
        while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTEND)
          dest = rtx_op(dest, 0);
        if (code_of(dest) == PARALLEL && rtx_vec_len(dest, 0) - 1 > widest_parallel_destination)
          widest_parallel_destination = rtx_vec_len(dest, 0) - 1;
        if (code_of(dest) == REG && reg_number(dest) >= min_regno) {
          if (reg_info_record *info = reg_info_of(reg_number(dest))) {
            info->set_count++;
            info->ref_count++;
            if (!hard_regno_p(reg_number(dest)) && info->set_count == 1 && !reg_user_var_p(dest) &&
                !reg_pointer_p(dest)) {
              rtx note;
              if (pointer_source_p(set_src(x)) ||
                  ((note = lookup_reg_note(insn, REG_EQUAL, nullptr)) && code_of(note_datum(note)) != EXPR_LIST &&
                   (code_of(note_datum(note)) == CONST || code_of(note_datum(note)) == SYMBOL_REF ||
                    code_of(note_datum(note)) == LABEL_REF)))
                mark_reg_pointer(dest, 0);
            }
          }
        }
        rtx whole = set_dest(x);
        rtx src = strip_value_extensions(set_src(x));
        if (code_of(whole) == REG && code_of(src) == REG && current_emit_status && current_emit_status->reg_decl) {
          int d = reg_number(whole), s = reg_number(src);
          int limit = current_emit_status->reg_array_length;
          if (d < limit && s < limit) {
            tree *decls = current_emit_status->reg_decl;
            if (!decls[s])
              decls[s] = decls[d];
            else if (!decls[d])
              decls[d] = decls[s];
          }
        }
        break;
      }
      default:
        break;
    }
    const char *format = rtx_format(code);
    for (int i = rtx_length(code) - 1; i >= 0; i--) {
      if (format[i] == 'e') {
        mark_references(rtx_op(x, i), insn, in_notes, min_regno);
      } else if (format[i] == 'E' && rtx_vec(x, i)) {
        for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
          mark_references(rtx_vec_elt(x, i, j), insn, in_notes, min_regno);
      }
    }
    return;
  }
}

void scan_insns(rtx first, rtx end, int min_regno) {
  for (rtx insn = first; insn && insn != end; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    rtx pattern = insn_pattern(insn);
    if (code_of(pattern) == PARALLEL && rtx_vec_len(pattern, 0) > widest_parallel)
      widest_parallel = rtx_vec_len(pattern, 0);
    mark_references(pattern, insn, false, min_regno);
    if (insn_reg_notes(insn)) mark_references(insn_reg_notes(insn), insn, true, min_regno);
  }
}
}  // namespace

void reg_scan_insns(rtx insns, int register_count, int) {
  grow_reg_info_table(register_count, 1, 0);
  widest_parallel = 3;
  widest_parallel_destination = 0;
  scan_insns(insns, nullptr, 0);
  widest_parallel += widest_parallel_destination;
}

void reg_scan_insn_range(rtx first, rtx end, int first_new_register) {
  grow_reg_info_table(current_emit_status ? pseudo_reg_limit() : first_pseudo_register, 0, 0);
  scan_insns(first, end, first_new_register);
}

void release_regset_obstack() {}
