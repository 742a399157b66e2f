// Loop-invariant code motion and the survey of a loop.
//
// Before any of this runs, the driver has numbered the insns (luids and
// innermost loops), rescanned register information and begun alias
// analysis; a loop record has `start` and `end` set.  scan_loop surveys the
// loop, builds its register table, collects the insns that compute
// invariant values into registers (movables), moves the worthwhile ones
// before `start`, and then runs memory hoisting and strength reduction.
// It leaves the loop's register table freed and its movables released.
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/except.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"

// ---------------------------------------------------------------------
// The register table.
//
// Every loop's table is backed by one array kept for the whole run and
// indexed by register number, so that a function of many small loops and
// many registers does not pay loops x registers.  Outside the entries a
// loop has touched (its touched list), every entry of the array is zero;
// when the loop's table is released only the touched entries are cleared.
// Block stamps stand in for the per-block "last set" array: an entry's
// last set counts only when its stamp is the current block's.

namespace {

struct motion_pool_state {
  loop_register_entry *entries = nullptr;
  int capacity = 0;
  unsigned char *touched = nullptr;  // per entry: on the touched list
  std::vector<int> touched_list;
  rtx *last_set = nullptr;           // the block's last set of the register
  uint64_t *last_set_stamp = nullptr;
  uint64_t block_stamp = 0;
  cfg_loop *owner = nullptr;
};

motion_pool_state motion_pool;
loop_register_entry motion_beyond_entry;

}  // namespace

static void motion_pool_reserve(int count) {
  if (count <= motion_pool.capacity) return;
  int old = motion_pool.capacity;
  int capacity = count + count / 2 + 64;
  motion_pool.entries =
      static_cast<loop_register_entry *>(xrealloc(motion_pool.entries, sizeof(loop_register_entry) * capacity));
  motion_pool.touched = static_cast<unsigned char *>(xrealloc(motion_pool.touched, capacity));
  motion_pool.last_set = static_cast<rtx *>(xrealloc(motion_pool.last_set, sizeof(rtx) * capacity));
  motion_pool.last_set_stamp =
      static_cast<uint64_t *>(xrealloc(motion_pool.last_set_stamp, sizeof(uint64_t) * capacity));
  std::memset(motion_pool.entries + old, 0, sizeof(loop_register_entry) * (capacity - old));
  std::memset(motion_pool.touched + old, 0, capacity - old);
  std::memset(motion_pool.last_set + old, 0, sizeof(rtx) * (capacity - old));
  std::memset(motion_pool.last_set_stamp + old, 0, sizeof(uint64_t) * (capacity - old));
  motion_pool.capacity = capacity;
}

static void motion_touch(int regno) {
  if (!motion_pool.touched[regno]) {
    motion_pool.touched[regno] = 1;
    motion_pool.touched_list.push_back(regno);
  }
}

// Clears every touched entry: the array is all zero again.
static void motion_pool_clear() {
  for (int regno : motion_pool.touched_list) {
    motion_pool.entries[regno] = loop_register_entry{};
    motion_pool.touched[regno] = 0;
  }
  motion_pool.touched_list.clear();
}

// Clears the entries of every register mentioned in x.
static void motion_clear_mentions(rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    int regno = reg_number(x);
    if (regno < motion_pool.capacity) motion_pool.entries[regno] = loop_register_entry{};
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_clear_mentions(rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_clear_mentions(rtx_vec_elt(x, i, j));
    }
  }
}

// Gives up the array held by the loop's table.  Besides the touched
// entries, those of every register the insns from first up to the one
// after `end` mention, and of every register made since the table was
// first built, are cleared: an entry written through the array directly
// must not reach the next loop.
static void motion_release_table(cfg_loop *loop, rtx first, int first_count) {
  loop_register_table &table = loop->info->reg_table;
  if (motion_pool.owner == loop) {
    motion_pool_clear();
    rtx after_end = insn_next(loop->end);
    for (rtx insn = first; insn && insn != after_end; insn = insn_next(insn))
      if (insn_p(insn)) {
        motion_clear_mentions(insn_pattern(insn));
        motion_clear_mentions(insn_reg_notes(insn));
      }
    for (int regno = first_count; regno < table.count && regno < motion_pool.capacity; regno++)
      motion_pool.entries[regno] = loop_register_entry{};
    motion_pool.owner = nullptr;
  }
  table.entries = nullptr;
  table.count = table.capacity = 0;
}

loop_register_entry &loop_reg(cfg_loop *loop, int regno) {
  loop_register_table &table = loop->info->reg_table;
  if (regno < 0 || regno >= table.count || !table.entries) {
    // A register beyond the table: set often, several users, not to be
    // optimised; what a caller writes here is forgotten.
    motion_beyond_entry = loop_register_entry{127, 127, const_int_0, 1, 0};
    return motion_beyond_entry;
  }
  if (table.entries == motion_pool.entries) motion_touch(regno);
  return table.entries[regno];
}

rtx loop_reg_single_user(cfg_loop *loop, int regno) {
  loop_register_table &table = loop->info->reg_table;
  if (regno < 0 || regno >= table.count || !table.entries) return const_int_0;
  return table.entries[regno].single_user;
}

// The table entry of a register that is known to lie in the table.
static loop_register_entry &motion_entry(cfg_loop *loop, int regno) {
  motion_touch(regno);
  return loop->info->reg_table.entries[regno];
}

static int motion_nregs(int regno, rtx reg) { return hard_regno_p(regno) ? hard_regno_nregs(regno, mode_of(reg)) : 1; }

// Notes the uses of registers in x by insn (a SET destination that is a
// plain REG is not a use).
static void motion_note_single_uses(cfg_loop *loop, rtx insn, rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  int count = loop->info->reg_table.count;
  if (code == REG) {
    int regno = reg_number(x);
    if (regno < count) {
      loop_register_entry &e = motion_entry(loop, regno);
      e.single_user = (e.single_user && e.single_user != insn) ? const_int_0 : insn;
    }
    return;
  }
  if (code == SET) {
    if (code_of(set_dest(x)) != REG) motion_note_single_uses(loop, insn, set_dest(x));
    motion_note_single_uses(loop, insn, set_src(x));
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_note_single_uses(loop, insn, rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_note_single_uses(loop, insn, rtx_vec_elt(x, i, j));
    }
  }
}

// Counts one set of the register dest by insn.
static void motion_count_reg_set(cfg_loop *loop, rtx insn, rtx dest) {
  int regno = reg_number(dest);
  int n = motion_nregs(regno, dest);
  int count = loop->info->reg_table.count;
  for (int i = 0; i < n && regno + i < count; i++) {
    int r = regno + i;
    loop_register_entry &e = motion_entry(loop, r);
    bool set_in_block = motion_pool.last_set_stamp[r] == motion_pool.block_stamp && motion_pool.last_set[r];
    // Set before in the loop but first here in this block: set in two
    // blocks.  Set before in this block and used in between: neither set
    // can move.
    if (e.set_in_loop > 0 && !set_in_block) e.not_optimisable = 1;
    if (set_in_block && reg_used_between_p(dest, motion_pool.last_set[r], insn)) e.not_optimisable = 1;
    if (e.set_in_loop < 127) e.set_in_loop++;
    motion_pool.last_set[r] = insn;
    motion_pool.last_set_stamp[r] = motion_pool.block_stamp;
  }
}

static void motion_count_one_set(cfg_loop *loop, rtx insn, rtx x) {
  rtx_code code = code_of(x);
  if (code == CLOBBER && code_of(rtx_op(x, 0)) == REG && reg_number(rtx_op(x, 0)) < loop->info->reg_table.count)
    motion_entry(loop, reg_number(rtx_op(x, 0))).not_optimisable = 1;
  if (code != SET && code != CLOBBER) return;
  rtx dest = rtx_op(x, 0);
  while (code_of(dest) == SUBREG || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT ||
         code_of(dest) == STRICT_LOW_PART)
    dest = rtx_op(dest, 0);
  if (code_of(dest) == REG) motion_count_reg_set(loop, insn, dest);
}

// A register changed by an address side effect is set by the insn and
// cannot be moved.
static void motion_count_auto_inc(cfg_loop *loop, rtx insn, rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (rtx_class(code) == 'a' && rtx_op(x, 0) && code_of(rtx_op(x, 0)) == REG) {
    rtx reg = rtx_op(x, 0);
    if (reg_number(reg) < loop->info->reg_table.count) {
      motion_count_reg_set(loop, insn, reg);
      motion_entry(loop, reg_number(reg)).not_optimisable = 1;
    }
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_count_auto_inc(loop, insn, rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_count_auto_inc(loop, insn, rtx_vec_elt(x, i, j));
    }
  }
}

// Rebuilds the register table: the entry count becomes the register
// count; entries that existed keep `times_set` and `moved_before`, new
// ones are zero and take `times_set` from their set count.
void scan_loop_registers(cfg_loop *loop, int extra) {
  loop_register_table &table = loop->info->reg_table;
  if (motion_pool.owner != loop) {
    // Another loop's table may still name the array (its loop may be
    // gone, so its record is not touched): the array is taken over.
    motion_pool_clear();
    motion_pool.owner = loop;
    table.count = table.capacity = 0;
  }
  int old_count = table.count;
  int count = register_count_now();
  if (count >= table.capacity) table.capacity = count + extra;
  motion_pool_reserve(table.capacity > count ? table.capacity : count);
  table.entries = motion_pool.entries;
  table.count = count;
  for (int regno : motion_pool.touched_list) {
    loop_register_entry &e = motion_pool.entries[regno];
    e.set_in_loop = 0;
    e.not_optimisable = 0;
    e.single_user = nullptr;
  }
  std::vector<int> before(motion_pool.touched_list);

  motion_pool.block_stamp++;
  for (rtx insn = loop->top ? loop->top : loop->start; insn && insn != loop->end; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      rtx pattern = insn_pattern(insn);
      motion_note_single_uses(loop, insn, pattern);
      if (insn_reg_notes(insn)) motion_note_single_uses(loop, insn, insn_reg_notes(insn));
      if (code_of(pattern) == SET || code_of(pattern) == CLOBBER) {
        motion_count_one_set(loop, insn, pattern);
      } else if (code_of(pattern) == PARALLEL) {
        for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--)
          motion_count_one_set(loop, insn, rtx_vec_elt(pattern, 0, i));
      }
      motion_count_auto_inc(loop, insn, pattern);
    }
    if (code_of(insn) == CODE_LABEL || code_of(insn) == JUMP_INSN) motion_pool.block_stamp++;
  }

  if (loop->info->call_present) {
    for (int r = 0; r < first_pseudo_register && r < count; r++) {
      if (!hard_reg_set_test(call_clobbered_set, r)) continue;
      if (!rtx_varies_p(gen_rtx_REG(word_mode, r), true)) continue;
      loop_register_entry &e = motion_entry(loop, r);
      e.not_optimisable = 1;
      e.set_in_loop = 1;
    }
  }
  for (int regno : motion_pool.touched_list)
    if (regno >= old_count) motion_pool.entries[regno].times_set = motion_pool.entries[regno].set_in_loop;
}

// ---------------------------------------------------------------------
// Invariance.

int is_loop_invariant(cfg_loop *loop, rtx x) {
  if (!x) return 1;
  rtx_code code = code_of(x);
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case CONST:
      return 1;
    case LABEL_REF:
      return flag_unroll_loops ? 0 : 1;
    case PC:
    case CC0:
    case UNSPEC_VOLATILE:
      return 0;
    case REG: {
      int regno = reg_number(x);
      bool nonlocal = current_function && current_function->receives_nested_goto;
      if ((regno == frame_pointer_regnum || regno == hard_frame_pointer_regnum || regno == arg_pointer_regnum ||
           (pic_table_reg && regno == reg_number(pic_table_reg))) &&
          !nonlocal)
        return 1;
      if (loop->info->call_present && hard_regno_p(regno) && hard_reg_set_test(call_used_set, regno)) return 0;
      loop_register_table &table = loop->info->reg_table;
      if (regno >= table.count || !table.entries) return 0;
      int set = table.entries[regno].set_in_loop;
      if (set < 0) return 2;
      return set == 0 ? 1 : 0;
    }
    case MEM:
      if (volatile_flag(x)) return 0;
      for (rtx link = loop->info->stored_mems; link; link = note_next(link))
        if (mem_read_after_write_p(note_datum(link), VOID, x, rtx_varies_p)) return 0;
      break;
    case ASM_OPERANDS:
      if (volatile_flag(x)) return 0;
      break;
    default:
      break;
  }
  int conditional = 0;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      int tem = is_loop_invariant(loop, rtx_op(x, i));
      if (tem == 0) return 0;
      if (tem == 2) conditional = 1;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) {
        int tem = is_loop_invariant(loop, rtx_vec_elt(x, i, j));
        if (tem == 0) return 0;
        if (tem == 2) conditional = 1;
      }
    }
  }
  return 1 + conditional;
}

int consecutive_sets_invariant(cfg_loop *loop, rtx reg, int count, rtx insn) {
  if (count >= 127) return 0;
  int regno = reg_number(reg);
  loop_register_table &table = loop->info->reg_table;
  if (regno >= table.count || !table.entries) return 0;
  loop_register_entry &e = motion_entry(loop, regno);
  int old = e.set_in_loop;
  e.set_in_loop = 0;
  int value = 0;
  int remaining = count - 1;
  rtx p = insn;
  while (remaining > 0) {
    p = insn_next(p);
    // The sets must lie in the loop: its end stops the walk.
    if (!p || p == loop->end || (code_of(p) == NOTE && note_line(p) == NOTE_INSN_LOOP_END)) {
      e.set_in_loop = old;
      return 0;
    }
    rtx_code code = code_of(p);
    rtx temp;
    if (code == INSN && (temp = lookup_reg_note(p, REG_LIBCALL, nullptr))) p = note_datum(temp);
    int tem = 0;
    rtx set;
    if (code == INSN && (set = insn_single_set(p)) && code_of(set_dest(set)) == REG &&
        reg_number(set_dest(set)) == regno) {
      tem = is_loop_invariant(loop, set_src(set));
      if (tem != 0) {
        value |= tem;
      } else if ((temp = lookup_reg_note(p, REG_EQUAL, nullptr))) {
        // A libcall's value may be any invariant; an ordinary insn's only
        // a constant.
        if (constant_p(note_datum(temp))) {
          tem = 1;
        } else if (lookup_reg_note(p, REG_RETVAL, nullptr)) {
          tem = is_loop_invariant(loop, note_datum(temp));
        }
        if (tem != 0) value |= tem;
      }
    }
    if (tem != 0) {
      remaining--;
    } else if (code != NOTE) {
      e.set_in_loop = old;
      return 0;
    }
  }
  e.set_in_loop = old;
  return (value & 2) ? 2 : 1;
}

int count_variant_mem_reads(cfg_loop *loop, rtx x) {
  if (!x) return 0;
  rtx_code code = code_of(x);
  switch (code) {
    case PC:
    case CC0:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case REG:
      return 0;
    case MEM:
      return (is_loop_invariant(loop, mem_address(x)) != 1) + count_variant_mem_reads(loop, mem_address(x));
    default:
      break;
  }
  int value = 0;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      value += count_variant_mem_reads(loop, rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) value += count_variant_mem_reads(loop, rtx_vec_elt(x, i, j));
    }
  }
  return value;
}

// ---------------------------------------------------------------------
// Movable lists.

void append_movable(movable_list *list, movable_record *m) {
  m->next = nullptr;
  if (list->last)
    list->last->next = m;
  else
    list->head = m;
  list->last = m;
  list->count++;
}

void free_movable_list(movable_list *list) {
  for (movable_record *m = list->head, *next; m; m = next) {
    next = m->next;
    std::free(m);
  }
  list->head = list->last = nullptr;
  list->count = 0;
}

int count_unmoved_movables(movable_list *list) {
  int count = 0;
  for (movable_record *m = list->head; m; m = m->next)
    if (!m->done) count++;
  return count;
}

int libcall_benefit(rtx last) {
  rtx note = lookup_reg_note(last, REG_RETVAL, nullptr);
  if (!note) return 0;
  int benefit = 0;
  for (rtx insn = note_datum(note); insn && insn != last; insn = insn_next(insn)) {
    if (code_of(insn) == CALL_INSN)
      benefit += 10;
    else if (code_of(insn) == INSN && code_of(insn_pattern(insn)) != USE && code_of(insn_pattern(insn)) != CLOBBER)
      benefit++;
  }
  return benefit;
}

// ---------------------------------------------------------------------
// The survey.

static void motion_record_stored_mem(rtx dest, rtx, void *data) {
  loop_info_record *info = static_cast<loop_info_record *>(data);
  if (!dest) return;
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SIGN_EXTRACT)
    dest = rtx_op(dest, 0);
  if (code_of(dest) != MEM) return;
  info->mem_store_count++;
  if (mode_of(dest) == BLK) {
    if (unchanging_flag(dest))
      info->unknown_readonly_memory_written = 1;
    else
      info->unknown_memory_written = 1;
    return;
  }
  info->stored_mems = gen_rtx_fmt_ee(EXPR_LIST, VOID, dest, info->stored_mems);
}

// Whether a LABEL_REF of a jump in the loop leads outside it: flagged so,
// or its label lies outside the loop's range.
static bool motion_label_ref_outside(cfg_loop *loop, rtx ref) {
  if (in_struct_flag(ref)) return true;
  rtx label = label_ref_label(ref);
  if (!label || !insn_has_luid(label) || !insn_has_luid(loop->start) || !insn_has_luid(loop->end)) return true;
  int luid = insn_luid(label);
  return luid < insn_luid(loop->start) || luid > insn_luid(loop->end);
}

// A hash that agrees with rtx_equal_p: equal expressions hash alike.
static uint64_t motion_rtx_hash(rtx x) {
  if (!x) return 0x9e37;
  rtx_code code = code_of(x);
  uint64_t h = uint64_t(code) * 1000003u + uint64_t(mode_of(x));
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case SCRATCH:
      return h * 31 + uint64_t(reinterpret_cast<uintptr_t>(x));
    case REG:
      return h * 31 + uint64_t(uint32_t(reg_number(x)));
    case LABEL_REF:
    case SYMBOL_REF:
      return h * 31 + uint64_t(reinterpret_cast<uintptr_t>(rtx_op(x, 0)));
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
      case 'i':
      case 'n':
      case 'w':
        h = h * 31 + uint64_t(uint32_t(rtx_int(x, i)));
        break;
      case 's':
      case 'S':
        for (const char *c = rtx_str(x, i); c && *c; c++) h = h * 131 + uint64_t(uint8_t(*c));
        break;
      case 'e':
        h = h * 37 + motion_rtx_hash(rtx_op(x, i));
        break;
      case 'E':
      case 'V':
        if (rtx_vec(x, i))
          for (int j = 0; j < rtx_vec_len(x, i); j++) h = h * 37 + motion_rtx_hash(rtx_vec_elt(x, i, j));
        break;
      default:
        break;
    }
  }
  return h;
}

// The mem table's entries by hash, for the survey that fills it.
using motion_mem_index = std::unordered_multimap<uint64_t, int>;

static void motion_insert_mem(loop_info_record *info, motion_mem_index &index, rtx mem) {
  uint64_t hash = motion_rtx_hash(mem);
  auto range = index.equal_range(hash);
  for (auto at = range.first; at != range.second; ++at) {
    loop_mem_entry &e = info->mem_table[at->second];
    if (rtx_equal_p(mem, e.mem)) {
      if (volatile_flag(mem) && !volatile_flag(e.mem)) e.mem = mem;
      if (mode_of(mem) != mode_of(e.mem)) e.hoistable = 0;
      return;
    }
  }
  if (info->mem_count == info->mem_capacity) {
    int capacity = info->mem_capacity ? info->mem_capacity * 2 : 32;
    info->mem_table = static_cast<loop_mem_entry *>(xrealloc(info->mem_table, sizeof(loop_mem_entry) * capacity));
    info->mem_capacity = capacity;
  }
  index.emplace(hash, info->mem_count);
  loop_mem_entry &e = info->mem_table[info->mem_count++];
  e.mem = mem;
  e.reg = nullptr;
  e.hoistable = mode_of(mem) != BLK;
}

// Enters every MEM of x into the mem table; register notes, clobbers and
// floating constants are not entered.
static void note_loop_mem(loop_info_record *info, motion_mem_index &index, rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == EXPR_LIST || code == INSN_LIST || code == CLOBBER || code == CONST_DOUBLE) return;
  if (code == MEM) motion_insert_mem(info, index, x);
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      note_loop_mem(info, index, rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) note_loop_mem(info, index, rtx_vec_elt(x, i, j));
    }
  }
}

// The survey of a loop, before anything else looks at it: which calls,
// volatile references, jump tables and exits the loop has, every store
// it makes (stored_mems, with a marker for all memory when a call or a
// BLKmode store may write anything), and, when no call, alloca or other
// exit can disturb them, the mem table of every MEM it references.
void survey_loop_body(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  info->call_present = info->nonconst_call_present = info->volatile_present = 0;
  info->tablejump_present = info->several_exit_targets = 0;
  info->stored_mems = nullptr;
  info->mem_count = 0;
  info->unknown_memory_written = info->unknown_readonly_memory_written = 0;
  info->mem_store_count = 0;
  info->function_has_computed_jump = function_has_computed_jump;
  loop->inner_loop_count = 1;
  rtx exit_target = next_nonnote_insn(loop->end);

  rtx after_end = insn_next(loop->end);
  for (rtx insn = insn_next(loop->start); insn && insn != after_end; insn = insn_next(insn)) {
    switch (code_of(insn)) {
      case NOTE:
        if (note_line(insn) == NOTE_INSN_LOOP_BEG) loop->inner_loop_count++;
        break;
      case CALL_INSN:
        if (!unchanging_flag(insn)) {
          info->unknown_memory_written = 1;
          info->nonconst_call_present = 1;
        } else if (pure_call_p(insn)) {
          info->nonconst_call_present = 1;
        }
        info->call_present = 1;
        if (insn_may_throw_internally(insn)) info->several_exit_targets = 1;
        // A store the call's pattern makes is recorded as any other.
        walk_pattern_stores(insn_pattern(insn), motion_record_stored_mem, info);
        if (volatile_refs_p(insn_pattern(insn))) info->volatile_present = 1;
        break;
      case JUMP_INSN:
        if (!info->several_exit_targets) {
          rtx set = jump_pc_set(insn);
          if (!set) {
            info->several_exit_targets = 1;
          } else {
            rtx src = set_src(set);
            rtx arms[2] = {src, nullptr};
            if (code_of(src) == IF_THEN_ELSE) {
              arms[0] = rtx_op(src, 1);
              arms[1] = rtx_op(src, 2);
            }
            for (rtx arm : arms) {
              if (!arm || arm == pc_expr || code_of(arm) == PC) continue;
              if (code_of(arm) != LABEL_REF ||
                  (label_ref_label(arm) != exit_target && motion_label_ref_outside(loop, arm))) {
                info->several_exit_targets = 1;
                break;
              }
            }
          }
        }
        [[fallthrough]];
      case INSN: {
        rtx pattern = insn_pattern(insn);
        if (volatile_refs_p(pattern)) info->volatile_present = 1;
        if (code_of(insn) == JUMP_INSN && (code_of(pattern) == ADDR_VEC || code_of(pattern) == ADDR_DIFF_VEC))
          info->tablejump_present = 1;
        walk_pattern_stores(pattern, motion_record_stored_mem, info);
        if (flag_non_call_exceptions && insn_may_throw_internally(insn)) info->several_exit_targets = 1;
        break;
      }
      default:
        break;
    }
  }

  bool alloca_call = current_function && current_function->has_alloca_call;
  if (!info->nonconst_call_present && !alloca_call && !info->several_exit_targets) {
    motion_mem_index index;
    for (rtx insn = insn_next(loop->start); insn && insn != after_end; insn = insn_next(insn))
      if (insn_p(insn)) note_loop_mem(info, index, insn_pattern(insn));
  }

  // Markers that make every later conflict test see all memory as
  // written: a BLKmode reference to no known address.
  if (info->unknown_memory_written) {
    rtx mem = gen_rtx_MEM(BLK, gen_rtx_fmt_0(SCRATCH, VOID));
    info->stored_mems = gen_rtx_fmt_ee(EXPR_LIST, VOID, mem, info->stored_mems);
  }
  if (info->unknown_readonly_memory_written) {
    rtx mem = gen_rtx_MEM(BLK, gen_rtx_fmt_0(SCRATCH, VOID));
    set_unchanging_flag(mem);
    info->stored_mems = gen_rtx_fmt_ee(EXPR_LIST, VOID, mem, info->stored_mems);
  }
}

// ---------------------------------------------------------------------
// Collecting the movables.

// The registers that the insns of a libcall block ending at insn use and
// that its equivalent value does not mention.
static void motion_excess_regs(rtx x, rtx value, rtx *output) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    if (!hard_regno_p(reg_number(x)) && !rtx_mentioned_in_p(x, value))
      *output = gen_rtx_fmt_ee(EXPR_LIST, VOID, x, *output);
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_excess_regs(rtx_op(x, i), value, output);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_excess_regs(rtx_vec_elt(x, i, j), value, output);
    }
  }
}

static rtx motion_libcall_other_regs(rtx insn, rtx value) {
  rtx note = lookup_reg_note(insn, REG_RETVAL, nullptr);
  rtx output = nullptr;
  for (rtx p = note_datum(note); p && p != insn; p = insn_next(p))
    if (code_of(p) == INSN || code_of(p) == JUMP_INSN || code_of(p) == CALL_INSN)
      motion_excess_regs(insn_pattern(p), value, &output);
  return output;
}

// The chain order and basic blocks of the loop's insns, from `start` to
// `end`, built on first need: a label or barrier opens a block, a jump
// closes one.
struct motion_chain_blocks {
  bool built = false;
  struct place {
    int position, block;
    bool real;  // an insn, not a note, label or barrier
  };
  std::unordered_map<int, place> by_uid;
};

static void motion_build_chain_blocks(cfg_loop *loop, motion_chain_blocks &blocks) {
  blocks.built = true;
  int position = 0, block = 0;
  for (rtx p = loop->start; p; p = insn_next(p)) {
    if (code_of(p) == CODE_LABEL || code_of(p) == BARRIER) block++;
    blocks.by_uid.emplace(insn_uid(p), motion_chain_blocks::place{position++, block, insn_p(p)});
    if (code_of(p) == JUMP_INSN) block++;
    if (p == loop->end) break;
  }
}

// Whether the register set by insn lives only in insn's basic block: insn
// is its first use and its last use follows before the block ends (a
// jump may be that use).  A last use that cannot be found counts as not
// confined.  Within the loop this is two lookups; a last use elsewhere is
// looked for by walking on from insn.
static bool motion_reg_in_block(cfg_loop *loop, motion_chain_blocks &blocks, rtx insn, rtx reg) {
  const reg_info_record *ri = reg_info_of(reg_number(reg));
  if (!ri || ri->first_insn_uid != insn_uid(insn)) return false;
  if (!blocks.built) motion_build_chain_blocks(loop, blocks);
  auto here = blocks.by_uid.find(insn_uid(insn));
  auto last = blocks.by_uid.find(ri->last_pattern_uid);
  if (here != blocks.by_uid.end() && last != blocks.by_uid.end()) {
    // The last use must be an insn (not a note of the block) at or after
    // insn in its block.
    return last->second.real && last->second.position >= here->second.position &&
           last->second.block == here->second.block;
  }
  for (rtx p = insn; p; p = insn_next(p)) {
    switch (code_of(p)) {
      case INSN:
      case CALL_INSN:
        if (ri->last_pattern_uid == insn_uid(p)) return true;
        break;
      case JUMP_INSN:
        return ri->last_pattern_uid == insn_uid(p);
      case CODE_LABEL:
      case BARRIER:
        return false;
      default:
        break;
    }
  }
  return false;
}

// The positions of the loop's insns in the order that walks from the scan
// start to `end` and wraps to `start`, with the first position at which
// each register is mentioned: "is the register used between the scan
// start and this insn" is then two lookups, built once per loop.
struct motion_use_order {
  bool built = false;
  std::unordered_map<rtx, int> position;
  std::unordered_map<int, int> first_mention;
};

static void motion_note_mentions(motion_use_order &order, rtx x, int position) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    int regno = reg_number(x);
    int n = motion_nregs(regno, x);
    for (int i = 0; i < n; i++) order.first_mention.emplace(regno + i, position);
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_note_mentions(order, rtx_op(x, i), position);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_note_mentions(order, rtx_vec_elt(x, i, j), position);
    }
  }
}

static void motion_build_use_order(cfg_loop *loop, motion_use_order &order) {
  order.built = true;
  int position = 0;
  bool wrapped = false;
  for (rtx p = loop->scan_start; p;) {
    order.position.emplace(p, position);
    if (insn_p(p)) motion_note_mentions(order, insn_pattern(p), position);
    position++;
    if (p == loop->end) {
      if (wrapped) break;
      wrapped = true;
      p = loop->start;
    }
    p = insn_next(p);
    if (p == loop->scan_start) break;
  }
}

static bool motion_reg_used_before(cfg_loop *loop, motion_use_order &order, rtx reg, rtx insn) {
  if (!order.built) motion_build_use_order(loop, order);
  auto at = order.position.find(insn);
  if (at == order.position.end()) return true;
  int regno = reg_number(reg);
  int n = motion_nregs(regno, reg);
  for (int i = 0; i < n; i++) {
    auto first = order.first_mention.find(regno + i);
    if (first != order.first_mention.end() && first->second < at->second) return true;
  }
  return false;
}

static int motion_lifetime(int regno) { return reg_last_luid(regno) - reg_first_luid(regno); }

static bool motion_reg_global(cfg_loop *loop, int regno) {
  return reg_last_luid(regno) > insn_luid(loop->end) || reg_first_luid(regno) < insn_luid(loop->start);
}

// The insn after `count` further consecutive sets from insn, a libcall
// block counting as one.
static rtx motion_skip_consecutive(rtx insn, int count) {
  for (; count > 0 && insn; count--) {
    rtx temp;
    if (code_of(insn) != NOTE && (temp = lookup_reg_note(insn, REG_LIBCALL, nullptr))) insn = note_datum(temp);
    do insn = insn_next(insn);
    while (insn && code_of(insn) == NOTE);
  }
  return insn;
}

static movable_record *motion_new_movable() {
  movable_record *m = static_cast<movable_record *>(xcalloc(1, sizeof(movable_record)));
  m->kept_low_mode = VOID;
  return m;
}

static void motion_mark_regs(cfg_loop *loop, int regno, rtx reg, int value) {
  int n = motion_nregs(regno, reg);
  for (int i = 0; i < n && regno + i < loop->info->reg_table.count; i++) motion_entry(loop, regno + i).set_in_loop = value;
}

// Tries to replace the register set by p, used once in the loop (in a loop
// with a call), by p's source in its user; deletes p when that works.
static bool motion_substitute_single_use(cfg_loop *loop, rtx p, rtx set, int regno) {
  rtx user = loop_reg_single_user(loop, regno);
  rtx dest = set_dest(set), src = set_src(set);
  const reg_info_record *ri = reg_info_of(regno);
  if (!loop->info->call_present || !user || user == const_int_0 || !ri) return false;
  if (ri->first_insn_uid != insn_uid(p) || ri->last_pattern_uid != insn_uid(user) ||
      ri->last_mention_uid != insn_uid(user))
    return false;
  if (motion_entry(loop, regno).set_in_loop != 1) return false;
  if (code_of(src) == ASM_OPERANDS || rtx_has_side_effects_p(src)) return false;
  if (lookup_reg_note(p, REG_RETVAL, nullptr) || lookup_reg_note(p, REG_LIBCALL, nullptr)) return false;
  if (code_of(src) == REG && hard_regno_p(reg_number(src))) return false;
  if (rtx_changed_between_p(src, p, user) || !no_labels_between_p(p, user)) return false;
  if (!replace_rtx_validated(dest, src, user)) return false;
  if (insn_reg_notes(user)) insn_reg_notes(user) = replace_rtx(insn_reg_notes(user), dest, copy_rtx(src));
  delete_insn(p);
  motion_mark_regs(loop, regno, dest, 0);
  return true;
}

// Looks at one insn p that sets a register as a movable (candidate
// rules); answers the insn the walk continues from (the last insn of a
// consecutive group that became one movable).  The value is the source,
// or a REG_EQUIV value, or a constant REG_EQUAL value (both regenerated
// by a move), or a libcall's REG_EQUAL value with the block's other
// registers as dependencies.  A register whose life leaves p's block is
// taken only when p runs in every iteration and nothing before it in the
// loop uses the register.  An invariant value that cannot trap where it
// might not run becomes a movable, unless the register is used once in a
// loop with a call and can be substituted into its user; a zero that the
// next insn's low-part store completes becomes a zero-extension movable.
static rtx motion_consider_insn(cfg_loop *loop, rtx p, rtx set, bool may_skip, bool call_seen,
                                motion_use_order &order, motion_chain_blocks &blocks) {
  movable_list &movables = loop->info->movables;
  rtx dest = set_dest(set);
  int regno = reg_number(dest);
  // Registers made during the pass have no life information, and hard
  // registers may be live in ways the insns do not show.
  if (regno >= regs_before_loop || hard_regno_p(regno)) return p;
  if (regno >= loop->info->reg_table.count) return p;

  rtx src = set_src(set);
  rtx dependencies = nullptr;
  int move_insn = 0;
  rtx temp = lookup_reg_note(p, REG_EQUIV, nullptr);
  if (temp) {
    src = note_datum(temp);
    move_insn = 1;
  } else {
    temp = lookup_reg_note(p, REG_EQUAL, nullptr);
    if (temp && constant_p(note_datum(temp))) {
      src = note_datum(temp);
      move_insn = 1;
    }
    if (temp && lookup_reg_note(p, REG_RETVAL, nullptr)) {
      src = note_datum(temp);
      dependencies = motion_libcall_other_regs(p, src);
    }
  }
  rtx pattern = insn_pattern(p);
  if (code_of(pattern) == PARALLEL) {
    for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
      rtx x = rtx_vec_elt(pattern, 0, i);
      if (code_of(x) == USE) dependencies = gen_rtx_fmt_ee(EXPR_LIST, VOID, rtx_op(x, 0), dependencies);
    }
  }

  if (!motion_reg_in_block(loop, blocks, p, dest) && (may_skip || motion_reg_used_before(loop, order, dest, p))) return p;

  int set_count = motion_entry(loop, regno).set_in_loop;
  int tem = 0, tem1 = 0, tem2 = 0;
  if ((tem = is_loop_invariant(loop, src)) && (!dependencies || (tem2 = is_loop_invariant(loop, dependencies))) &&
      (set_count == 1 || (tem1 = consecutive_sets_invariant(loop, dest, set_count, p))) &&
      !((may_skip || call_seen) && may_trap_p(src))) {
    // A substituted insn is deleted; its next pointer still leads on.
    if (motion_substitute_single_use(loop, p, set, regno)) return p;

    movable_record *m = motion_new_movable();
    m->insn = p;
    m->set_src = src;
    m->dependencies = dependencies;
    m->set_dest = dest;
    m->consec = set_count - 1;
    m->move_insn = move_insn;
    m->is_equiv = lookup_reg_note(p, REG_EQUIV, nullptr) != nullptr;
    m->regno = regno;
    m->cond = (tem | tem1 | tem2) > 1;
    m->global = motion_reg_global(loop, regno);
    m->lifetime = int16_t(motion_lifetime(regno));
    int savings = motion_entry(loop, regno).times_set;
    if (lookup_reg_note(p, REG_RETVAL, nullptr)) savings += libcall_benefit(p);
    m->savings = int16_t(savings);
    motion_mark_regs(loop, regno, dest, move_insn ? -2 : -1);
    append_movable(&movables, m);

    if (m->consec > 0) {
      // The group moves as one; the last insn's notes describe its value.
      m->move_insn_first = m->move_insn;
      rtx last = next_nonnote_insn(p);
      last = motion_skip_consecutive(last, m->consec);
      last = last ? prev_nonnote_insn(last) : nullptr;
      if (!last) return p;
      temp = lookup_reg_note(last, REG_EQUIV, nullptr);
      if (temp) {
        m->set_src = note_datum(temp);
        m->move_insn = 1;
      } else {
        temp = lookup_reg_note(last, REG_EQUAL, nullptr);
        if (temp && constant_p(note_datum(temp))) {
          m->set_src = note_datum(temp);
          m->move_insn = 1;
        } else {
          m->move_insn = 0;
        }
      }
      m->is_equiv = lookup_reg_note(last, REG_EQUIV, nullptr) != nullptr;
      return last;
    }
    return p;
  }

  // The clearing half of a zero extension: the register is set to zero
  // and then only its low part is stored.
  rtx next = insn_next(p);
  rtx set1;
  if (set_src(set) == const_int_0 && next && code_of(next) == INSN && (set1 = insn_single_set(next)) &&
      code_of(set_dest(set1)) == STRICT_LOW_PART && code_of(rtx_op(set_dest(set1), 0)) == SUBREG &&
      subreg_inner(rtx_op(set_dest(set1), 0)) == dest && !rtx_mentioned_in_p(dest, set_src(set1)) &&
      set_count == 2) {
    movable_record *m = motion_new_movable();
    m->insn = p;
    m->set_dest = dest;
    m->partial = 1;
    m->global = !insn_has_luid(p) || motion_reg_global(loop, regno) || labels_in_range_p(p, reg_first_luid(regno));
    if (may_skip && m->global) m->kept_low_mode = mode_of(set_src(set1));
    m->regno = regno;
    m->lifetime = int16_t(motion_lifetime(regno));
    m->savings = 1;
    motion_mark_regs(loop, regno, dest, -1);
    append_movable(&movables, m);
  }
  return p;
}

// Every movable inside a libcall block whose last insn is a movable too
// is subsumed by it.
static void drop_subsumed_movables(movable_list *movables) {
  std::unordered_map<rtx, movable_record *> by_insn;
  for (movable_record *m = movables->head; m; m = m->next) {
    rtx note = lookup_reg_note(m->insn, REG_RETVAL, nullptr);
    if (note) {
      for (rtx insn = note_datum(note); insn && insn != m->insn; insn = insn_next(insn)) {
        auto at = by_insn.find(insn);
        if (at != by_insn.end()) at->second->done = 1;
      }
    }
    by_insn.emplace(m->insn, m);
  }
}

// A movable whose register's last use is a later movable's insn makes that
// later one conditional on it: moving it first lets the other move.
static void link_forcing_movables(movable_list *movables) {
  std::unordered_map<int, std::pair<int, movable_record *>> by_uid;
  int index = 0;
  for (movable_record *m = movables->head; m; m = m->next, index++) by_uid.emplace(insn_uid(m->insn), std::make_pair(index, m));
  index = 0;
  for (movable_record *m1 = movables->head; m1; m1 = m1->next, index++) {
    if (m1->partial || m1->done) continue;
    const reg_info_record *ri = reg_info_of(m1->regno);
    if (!ri) continue;
    auto at = by_uid.find(ri->last_pattern_uid);
    if (at == by_uid.end() || at->second.first <= index) continue;
    movable_record *m = at->second.second;
    if (m->done) continue;
    if (m->set_src && rtx_equal_p(m->set_src, m1->set_dest) && m->consec == 0) continue;
    m->forces = m1;
    m1->lifetime = int16_t(m1->lifetime + m->lifetime);
    m1->savings = int16_t(m1->savings + m->savings);
  }
}

// Zero-extension movables of one mode whose registers' lives do not
// overlap share the leader's register.
static void merge_matching_movables(movable_list *movables) {
  std::map<int, std::vector<movable_record *>> by_mode;
  for (movable_record *m = movables->head; m; m = m->next) {
    if (!m->partial || m->global || m->done) continue;
    rtx next = insn_next(m->insn);
    rtx set1 = next ? insn_single_set(next) : nullptr;
    if (!set1) continue;
    machine_mode mode = mode_of(set_src(set1));
    if (mode_class_of(mode) != MODE_INT) continue;
    by_mode[int(mode_bitsize(mode)) * 256 + int(mode)].push_back(m);
  }
  for (auto &group : by_mode) {
    movable_record *leader = nullptr;
    std::map<int, int> lives;  // first luid -> last luid of the leader and the merged ones
    for (movable_record *m : group.second) {
      int first = reg_first_luid(m->regno), last = reg_last_luid(m->regno);
      if (!leader) {
        leader = m;
        lives.emplace(first, last);
        continue;
      }
      if (mode_of(m->set_dest) != mode_of(leader->set_dest)) continue;
      // The recorded lives do not overlap one another: only the nearest
      // ones on each side can overlap [first, last].
      bool overlap = false;
      auto after = lives.lower_bound(first);
      if (after != lives.end() && after->first <= last) overlap = true;
      if (after != lives.begin() && std::prev(after)->second >= first) overlap = true;
      if (overlap) continue;
      lives.emplace(first, last);
      leader->lifetime = int16_t(leader->lifetime + m->lifetime);
      leader->savings = int16_t(leader->savings + m->savings);
      m->done = 1;
      m->matches = leader;
    }
  }
}

// ---------------------------------------------------------------------
// Moving.

// The insns emitted before `before` since after was its predecessor.
static rtx motion_first_new(rtx after, rtx before) { return after ? insn_next(after) : chain_first_insn() == before ? before : chain_first_insn(); }

// Gives every new insn from first up to before that mentions a label of x
// (not a non-local one) a REG_LABEL note, counting the use.
static void motion_add_label_notes(rtx x, rtx first, rtx before) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == LABEL_REF && !volatile_flag(x)) {
    rtx label = label_ref_label(x);
    for (rtx insn = first; insn && insn != before; insn = insn_next(insn)) {
      if (!insn_p(insn) || !rtx_mentioned_in_p(label, insn_pattern(insn))) continue;
      if (lookup_reg_note(insn, REG_LABEL, label)) continue;
      insn_reg_notes(insn) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LABEL), label, insn_reg_notes(insn));
      if (code_of(label) == CODE_LABEL) label_uses(label)++;
    }
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_add_label_notes(rtx_op(x, i), first, before);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_add_label_notes(rtx_vec_elt(x, i, j), first, before);
    }
  }
}

// Emits a move of the movable's value into its register before `start`;
// answers the last new insn.
static rtx motion_emit_value_move(cfg_loop *loop, movable_record *m) {
  rtx before_prev = insn_prev(loop->start);
  push_insn_sequence();
  emit_move_insn(m->set_dest, m->set_src);
  rtx sequence = pending_insns_as_sequence();
  pop_insn_sequence();
  rtx last = emit_insn_before(sequence, loop->start);
  motion_add_label_notes(m->set_src, motion_first_new(before_prev, loop->start), loop->start);
  if (!lookup_reg_note(last, REG_EQUAL, nullptr))
    set_unique_reg_note(last, m->is_equiv ? REG_EQUIV : REG_EQUAL, m->set_src);
  return last;
}

static rtx motion_hoist_call(cfg_loop *loop, rtx call) {
  rtx i1 = emit_call_insn_before(insn_pattern(call), loop->start);
  if (call_usage(call)) call_usage(i1) = copy_rtx(call_usage(call));
  return i1;
}

// After deleting p, its next pointer skips the notes that follow, so that
// a walk from a deleted movable's insn sees the rest of its old group.
static rtx motion_step_after_deleted(rtx p) {
  rtx next = insn_next(p);
  while (next && code_of(next) == NOTE) next = insn_next(p) = insn_next(next);
  return next;
}

// Moves the insns of movable m (and its consecutive sets) before `start`,
// copying them; answers the first new insn, null when none was made.
// A libcall block moves whole: its other insns are re-emitted first (a
// call with a copy of its usage, and the address a call uses loaded again
// from the REG_EQUAL value of the insn that set it), then its last insn,
// whose libcall notes are pointed at the new block.  The clearing half of
// a zero extension that keeps its low part clears only the bits above
// it.  A moved insn keeps its notes unless the new one has its own; a
// REG_EQUAL note that varies in the loop is dropped.  Each old insn is
// deleted, its next pointer kept leading through its old group.
static rtx motion_copy_group(cfg_loop *loop, movable_record *m) {
  rtx first_new = nullptr;
  rtx p = m->insn;
  for (int count = m->consec; count >= 0 && p; count--) {
    rtx temp;
    rtx first = nullptr;
    if (code_of(p) != NOTE && (temp = lookup_reg_note(p, REG_LIBCALL, nullptr))) p = note_datum(temp);
    if (code_of(p) != NOTE && (temp = lookup_reg_note(p, REG_RETVAL, nullptr))) {
      // Every other insn of the libcall block goes before the loop first.
      rtx fn_address = nullptr, fn_reg = nullptr, fn_address_insn = nullptr;
      for (rtx t = note_datum(temp); t && t != p;) {
        if (code_of(t) == NOTE) {
          t = insn_next(t);
          continue;
        }
        rtx body = insn_pattern(t);
        rtx next = insn_next(t);
        while (next && next != p &&
               ((code_of(next) == INSN && code_of(insn_pattern(next)) == USE) || code_of(next) == NOTE))
          next = insn_next(next);
        rtx n;
        if (next && code_of(next) == CALL_INSN && code_of(body) == SET && code_of(set_dest(body)) == REG &&
            (n = lookup_reg_note(t, REG_EQUAL, nullptr))) {
          fn_reg = set_src(body);
          if (code_of(fn_reg) != REG) fn_reg = set_dest(body);
          fn_address = note_datum(n);
          fn_address_insn = t;
        }
        rtx i1;
        if (code_of(t) == CALL_INSN) {
          // The call may use the register of the address loaded before
          // it: it is loaded again with the address itself.
          if (fn_address && fn_address_insn && rtx_mentioned_in_p(fn_reg, body))
            emit_insn_after(gen_move_insn(fn_reg, copy_rtx(fn_address)), fn_address_insn);
          i1 = motion_hoist_call(loop, t);
        } else {
          i1 = emit_insn_before(body, loop->start);
        }
        if (!first) first = i1;
        if (t == fn_address_insn) fn_address_insn = i1;
        insn_reg_notes(i1) = insn_reg_notes(t);
        insn_reg_notes(t) = nullptr;
        rtx following = insn_next(t);
        delete_insn(t);
        t = following;
      }
      if (!first_new) first_new = first;
    }
    rtx i1;
    if (m->kept_low_mode != VOID) {
      // p clears the register; only the bits above the kept mode are
      // cleared before the loop.
      rtx reg = m->set_dest;
      push_insn_sequence();
      rtx mask = gen_int_for_mode(int32_t(mode_mask(m->kept_low_mode)), mode_of(reg));
      rtx tem = expand_simple_binop(mode_of(reg), AND, reg, mask, reg, 1, METHOD_ANY);
      if (!tem) report_internal_abort("loop.c", 2137, "move_movables");
      if (tem != reg) emit_move_insn(reg, tem);
      rtx sequence = pending_insns_as_sequence();
      pop_insn_sequence();
      i1 = emit_insn_before(sequence, loop->start);
    } else if (code_of(p) == CALL_INSN) {
      i1 = motion_hoist_call(loop, p);
    } else if (count == m->consec && m->move_insn_first) {
      // The first insn's source may vary: its note's value is moved.
      i1 = motion_emit_value_move(loop, m);
    } else {
      i1 = emit_insn_before(insn_pattern(p), loop->start);
    }
    if (!insn_reg_notes(i1)) {
      insn_reg_notes(i1) = insn_reg_notes(p);
      insn_reg_notes(p) = nullptr;
      if ((temp = lookup_reg_note(i1, REG_EQUAL, nullptr)) && !is_loop_invariant(loop, note_datum(temp)))
        remove_note(i1, temp);
    }
    if (!first_new) first_new = i1;
    if (loop_dump_file) std::fprintf(loop_dump_file, " moved to %d", insn_uid(i1));
    if ((temp = lookup_reg_note(i1, REG_RETVAL, nullptr)) && first) {
      note_datum(temp) = first;
      rtx libcall = lookup_reg_note(first, REG_LIBCALL, nullptr);
      if (libcall) note_datum(libcall) = i1;
    }
    delete_insn(p);
    p = motion_step_after_deleted(p);
  }
  return first_new;
}

// Regenerates the movable's value by a move insn before `start`, deleting
// the insns of its group; answers the new insn.
static rtx motion_regenerate(cfg_loop *loop, movable_record *m) {
  rtx p = m->insn;
  for (int count = m->consec; count >= 0 && p; count--) {
    rtx temp;
    if (code_of(p) != NOTE && (temp = lookup_reg_note(p, REG_LIBCALL, nullptr))) p = note_datum(temp);
    if (code_of(p) != NOTE && (temp = lookup_reg_note(p, REG_RETVAL, nullptr))) {
      for (rtx t = note_datum(temp); t && t != p;) t = delete_insn(t);
    }
    delete_insn(p);
    p = motion_step_after_deleted(p);
  }
  rtx i1 = motion_emit_value_move(loop, m);
  if (loop_dump_file) std::fprintf(loop_dump_file, " moved to %d", insn_uid(i1));
  return i1;
}

// Decides for each movable whether it is safe and worthwhile to move and
// moves it.  A movable is safe when it is not done, a conditional one's
// value, dependencies and consecutive sets are now plainly invariant, and
// what it forces has moved.  It is worthwhile when its register was moved
// already, when every movable is to move, when threshold x savings x
// lifetime reaches the insn count (twice that for a register moved before;
// the product is taken in 64 bits, so a large one never wraps into a
// negative), or when it forces a moved movable whose register is set once.
// Each move lowers the threshold by 3.  Every real insn from the first new
// one to `end` is recognised again afterwards.
void move_movables(cfg_loop *loop, movable_list *movables, int threshold, int insn_count) {
  // The registers moved by this call: a set, not an array over every
  // register, so that many small loops stay cheap.
  std::unordered_set<int> already_moved;
  rtx new_start = nullptr;

  for (movable_record *m = movables->head; m; m = m->next) {
    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "Insn %d: regno %d (life %d), ", insn_uid(m->insn), m->regno, int(m->lifetime));
      if (m->consec > 0) std::fprintf(loop_dump_file, "consec %d, ", m->consec);
      if (m->cond) std::fprintf(loop_dump_file, "cond ");
      if (m->global) std::fprintf(loop_dump_file, "global ");
      if (m->done) std::fprintf(loop_dump_file, "done ");
      if (m->move_insn) std::fprintf(loop_dump_file, "move-insn ");
      if (m->matches) std::fprintf(loop_dump_file, "matches %d ", insn_uid(m->matches->insn));
      if (m->forces) std::fprintf(loop_dump_file, "forces %d ", insn_uid(m->forces->insn));
    }
    bool safe = !m->done &&
                (!m->cond || (is_loop_invariant(loop, m->set_src) == 1 &&
                              (!m->dependencies || is_loop_invariant(loop, m->dependencies) == 1) &&
                              (m->consec == 0 ||
                               consecutive_sets_invariant(loop, m->set_dest, m->consec + 1, m->insn) == 1))) &&
                (!m->forces || m->forces->done);
    if (!safe) {
      if (loop_dump_file && !m->matches) std::fprintf(loop_dump_file, "not safe");
      if (loop_dump_file) std::fprintf(loop_dump_file, "\n");
      continue;
    }
    int regno = m->regno;
    loop_register_entry &entry = motion_entry(loop, regno);
    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "savings %d ", int(m->savings));
      if (entry.moved_before) std::fprintf(loop_dump_file, "halved since already moved ");
    }
    int64_t product = int64_t(threshold) * m->savings * m->lifetime;
    int64_t needed = entry.moved_before ? int64_t(insn_count) * 2 : insn_count;
    bool moved = already_moved.count(regno) != 0;
    bool desirable = moved || flag_move_all_movables || product >= needed ||
                     (m->forces && m->forces->done && motion_entry(loop, m->forces->regno).times_set == 1);
    if (!desirable) {
      if (loop_dump_file) std::fprintf(loop_dump_file, "not desirable\n");
      continue;
    }

    if (m->partial && m->matches) {
      movable_record *end = m;
      while (end->matches) end = end->matches;
      rtx r1 = set_dest(insn_single_set(m->insn)), r2 = set_dest(insn_single_set(end->insn));
      rtx i1 = emit_insn_before(gen_move_insn(r1, r2), loop->start);
      insn_reg_notes(i1) = insn_reg_notes(m->insn);
      insn_reg_notes(m->insn) = nullptr;
      shareable_reg_pairs = gen_rtx_fmt_ee(EXPR_LIST, VOID, r1, gen_rtx_fmt_ee(EXPR_LIST, VOID, r2, shareable_reg_pairs));
      delete_insn(m->insn);
      if (!new_start) new_start = i1;
      if (loop_dump_file) std::fprintf(loop_dump_file, " moved to %d", insn_uid(i1));
    } else if (m->move_insn) {
      rtx i1 = motion_regenerate(loop, m);
      if (!new_start) new_start = i1;
      threshold -= 3;
    } else {
      rtx first = motion_copy_group(loop, m);
      if (!new_start) new_start = first;
      threshold -= 3;
    }

    already_moved.insert(regno);
    entry.moved_before = 1;
    if (!m->partial) motion_mark_regs(loop, regno, m->set_dest, 0);
    m->done = 1;
    // The register now lives at least over the whole loop.
    if (reg_info_record *ri = reg_info_of(regno)) {
      if (reg_first_luid(regno) > insn_luid(loop->start)) ri->first_insn_uid = insn_uid(loop->start);
      if (reg_last_luid(regno) < insn_luid(loop->end)) ri->last_pattern_uid = insn_uid(loop->end);
    }
    if (loop_dump_file) std::fprintf(loop_dump_file, "\n");
  }

  if (!new_start) new_start = loop->start;
  for (rtx p = new_start; p && p != loop->end; p = insn_next(p))
    if (code_of(p) == INSN || code_of(p) == JUMP_INSN || code_of(p) == CALL_INSN) insn_icode(p) = -1;
}

// ---------------------------------------------------------------------
// The per-loop driver.

// The first insn of the range whose register information is rescanned
// after insns or registers were made: the insn after the nearest label
// before `start`, or the function's first insn.
static rtx motion_update_start(cfg_loop *loop) {
  rtx p = loop->start;
  while (insn_prev(p) && code_of(insn_prev(p)) != CODE_LABEL) p = insn_prev(p);
  return p;
}

static void motion_rescan(cfg_loop *loop) {
  reg_scan_insn_range(motion_update_start(loop), insn_next(loop->end), regs_scanned_limit);
  regs_scanned_limit = register_count_now();
}

// Whether a jump of the loop is the bottom test of a loop entered at its
// bottom: an unconditional jump to `top` followed by one insn and `end`.
static bool motion_bottom_jump(cfg_loop *loop, rtx p) {
  return code_of(p) == JUMP_INSN && loop->top && jump_label(p) == loop->top && insn_next(p) &&
         insn_next(insn_next(p)) == loop->end && is_unconditional_jump(p);
}

// The per-loop driver.  Finds where the body really begins (a loop whose
// first insn jumps to its exit test is entered at the bottom), surveys
// the loop, builds its register table and walks the body in scan order
// collecting movables: the state `may_skip` says whether the insns from
// here on might not run in every iteration (after a label or a jump, until
// the virtual top at depth 0), `call_seen` whether a call that might not
// return was passed.  The movables are pruned, linked and merged, moved
// unless optimising for size, and the register counts of the ones that
// stayed are put back.  Memory hoisting and strength reduction follow,
// each with the register information rescanned over the loop and the
// block that enters it.  The table and the movables are released at the
// end.
void scan_loop(cfg_loop *loop, int flags) {
  loop_info_record *info = loop->info;
  loop->top = nullptr;
  info->movables = movable_list{};
  if (!insn_has_luid(loop->start) || !insn_has_luid(loop->end)) report_internal_abort("loop.c", 620, "scan_loop");

  rtx p = insn_next(loop->start);
  while (p != loop->end && code_of(p) != CODE_LABEL && !insn_p(p) &&
         !(code_of(p) == NOTE && (note_line(p) == NOTE_INSN_LOOP_BEG || note_line(p) == NOTE_INSN_LOOP_END)))
    p = insn_next(p);
  loop->scan_start = p;
  loop->sink = insn_next(loop->end) ? insn_next(loop->end) : emit_note_after(NOTE_INSN_DELETED, loop->end);

  survey_loop_body(loop);
  int threshold = (info->call_present ? 1 : 2) * (1 + allocatable_reg_count);

  if (code_of(p) == JUMP_INSN) {
    rtx set = jump_pc_set(p);
    if (set && code_of(set_src(set)) == LABEL_REF) {
      rtx label = label_ref_label(set_src(set));
      if (label && insn_has_luid(label) && insn_luid(label) >= insn_luid(loop->start) &&
          insn_luid(label) <= insn_luid(loop->end)) {
        loop->top = next_label(loop->scan_start);
        loop->scan_start = label;
      }
    }
  }

  if (!insn_has_luid(loop->scan_start) || code_of(loop->scan_start) != CODE_LABEL) {
    if (loop_dump_file)
      std::fprintf(loop_dump_file, "\nLoop from %d to %d is phony.\n\n", insn_uid(loop->start), insn_uid(loop->end));
    std::free(info->mem_table);
    info->mem_table = nullptr;
    info->mem_count = info->mem_capacity = 0;
    return;
  }

  scan_loop_registers(loop, info->mem_count + 16);
  int first_count = info->reg_table.count;
  int insn_count = loop_insn_count(loop);
  if (loop_dump_file) {
    std::fprintf(loop_dump_file, "\nLoop from %d to %d: %d real insns.\n", insn_uid(loop->start),
                 insn_uid(loop->end), insn_count);
    if (loop->continue_note) std::fprintf(loop_dump_file, "Continue at insn %d.\n", insn_uid(loop->continue_note));
  }

  bool may_skip = false, call_seen = false;
  int depth = 0, in_libcall = 0;
  motion_use_order order;
  motion_chain_blocks blocks;
  for (p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    // Only the last insn of a libcall block is looked at: the block moves
    // as one.
    if (in_libcall && insn_p(p) && lookup_reg_note(p, REG_RETVAL, nullptr)) in_libcall--;
    if (code_of(p) == INSN) {
      // A block of one insn carries both notes: it is its own last insn.
      if (lookup_reg_note(p, REG_LIBCALL, nullptr) && !lookup_reg_note(p, REG_RETVAL, nullptr)) in_libcall++;
      rtx set;
      if (!in_libcall && !insn_deleted_p(p) && (set = insn_single_set(p)) && code_of(set_dest(set)) == REG &&
          reg_number(set_dest(set)) < info->reg_table.count &&
          !motion_entry(loop, reg_number(set_dest(set))).not_optimisable)
        p = motion_consider_insn(loop, p, set, may_skip, call_seen, order, blocks);
    } else if (code_of(p) == CALL_INSN) {
      if (!unchanging_flag(p)) call_seen = true;
    } else if (code_of(p) == CODE_LABEL || code_of(p) == JUMP_INSN) {
      if (!motion_bottom_jump(loop, p)) may_skip = true;
    } else if (code_of(p) == NOTE) {
      if (note_line(p) == NOTE_INSN_LOOP_VTOP && depth == 0) {
        may_skip = call_seen = false;
      } else if (note_line(p) == NOTE_INSN_LOOP_BEG) {
        depth++;
      } else if (note_line(p) == NOTE_INSN_LOOP_END) {
        depth--;
      }
    }
  }

  drop_subsumed_movables(&info->movables);
  link_forcing_movables(&info->movables);
  merge_matching_movables(&info->movables);

  if (!opt_size) {
    int registers = register_count_now();
    move_movables(loop, &info->movables, threshold, insn_count);
    if (register_count_now() > registers) {
      scan_loop_registers(loop, 0);
      motion_rescan(loop);
    }
  }

  for (int regno : std::vector<int>(motion_pool.touched_list)) {
    loop_register_entry &e = motion_pool.entries[regno];
    if (e.set_in_loop < 0) e.set_in_loop = e.times_set;
  }

  int registers = register_count_now();
  load_mems(loop);
  if (register_count_now() > registers) scan_loop_registers(loop, 0);
  motion_rescan(loop);

  if (flag_strength_reduce) {
    rtx update_end = insn_next(loop->end);
    if (update_end && code_of(update_end) == CODE_LABEL) label_uses(update_end)++;
    reduce_loop_strength(loop, flags);
    motion_rescan(loop);
    if (update_end && code_of(update_end) == CODE_LABEL && --label_uses(update_end) == 0) delete_insn(update_end);
  }

  free_movable_list(&info->movables);
  motion_release_table(loop, motion_update_start(loop), first_count);
  std::free(info->mem_table);
  info->mem_table = nullptr;
  info->mem_count = info->mem_capacity = 0;
}
