// Common subexpression elimination over extended basic blocks, the sweep
// of trivially dead insns, the cost model that the optimisers and
// expansion share, and the answer 0 that every __builtin_constant_p left
// undecided by the CSE passes gets once they are over
// (purge_builtin_constant_p, called by the pass driver where it notes
// that no CSE is expected any more).
//
// CSE keeps, per block or path, a record per register touched (its
// quantity, and ticks that say when the table entries mentioning it were
// last brought up to date), a quantity per set of registers known equal
// (with a known constant and a known condition), and a hash table of 32
// buckets of expressions grouped in classes of equal value, cheapest
// first.  Registers hash through their quantities, so registers known
// equal hash alike.  Stale entries of a register that was stored are
// removed lazily, the next time something mentioning it is looked up.
// The table counts the REG entries of each register number and, on each
// class's first member, the class's constant members: a store to a
// register without entries, or a class without constants, skips a walk.
// A lookup of a commutative operation of two registers walks its bucket
// with the two registers' quantities asked once, comparing the entries
// as the general equivalence test does.
// Each range ends with its tables, except that before the loop optimiser
// a range ending with a loop's exit test first carries what the test's
// own registers hold into the loop's start (cse_across_loop_start).

#include "opt/cse.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/explow.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/combine.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "target-i386/i386-address.h"
#include "target-i386/i386-regclass.h"
#include "target-i386/i386.h"

// Replaces recomputed values in insns by cheaper equal ones, and prices expressions for other
// passes. cse_pass numbers the insns, then asks find_block_path for a range and hands it to
// cse_basic_block, which feeds cse_process_insn one insn at a time. An insn's operands are
// canonicalised and folded, its source is chosen from its class, and only then are stored
// registers and memory invalidated and the destinations entered. The register records, quantities
// and hash table are file-level state, set up afresh by reset_block_tables for a range. An element
// whose class_head is null has left the table, so held pointers are tested or looked up again.
static_assert(REG * 128 == 7808 && CONST_INT * 128 == 6912 && SUBREG * 128 == 8064 &&
                  LABEL_REF * 128 == 8576 && SYMBOL_REF * 128 == 8704 && MEM == 66 && USE == 48,
              "the hash terms of registers, constants and references");

namespace {

// =====================================================================
// Register records and quantities.

struct cse_reg_info_record {
  // qty equals regno while the register has no quantity. tick goes up when the register is stored;
  // synced_tick is the tick at which the table entries mentioning the register were last known to
  // be current, or -1 when there are none to worry about. hash_next is used only for registers
  // outside record_index, and used_next threads a record on either the used or the free list.
  int regno;
  int qty;
  int tick;
  int synced_tick;
  cse_reg_info_record *hash_next;
  cse_reg_info_record *used_next;
};

// What is known of the registers that share one quantity. head_reg and tail_reg are the ends of a
// chain through reg_links, and the head is the register that canonical_register substitutes for
// the others. A known condition is cond_code against either cond_value, a constant, or cond_qty,
// another register's quantity; cond_code UNKNOWN means no condition is recorded.
struct cse_quantity {
  rtx equal_constant;
  rtx equal_constant_insn;
  rtx cond_value;
  int cond_qty;
  int head_reg, tail_reg;
  machine_mode mode;
  rtx_code cond_code;
};

// Neighbours of a register in its quantity's chain, indexed by register number; -1 marks an end.
// The entries mean something only while the register has a quantity.
struct cse_reg_link {
  int next, prev;
};

// A power of two, since reg_hash_of masks with reg_buckets - 1. The expression table's 32 buckets
// are likewise tied to the masks with 31 wherever a hash is reduced, so changing table_buckets
// alone would leave buckets unused or index past the table.
constexpr int reg_buckets = 128;
constexpr int table_buckets = 32;

cse_reg_info_record *reg_hash[reg_buckets];
cse_reg_info_record *free_records;
cse_reg_info_record *used_records;
// The tail of the used list, that is the first record handed out since the last reset. It lets
// reset_block_tables splice the used list onto the free list in one step.
cse_reg_info_record *oldest_used_record;
// The last register looked up and its record. The pair has to be dropped when records are
// recycled, or a lookup would return a record now on the free list.
int cached_regno = -1;
cse_reg_info_record *cached_record;

// The number of registers when the pass began. Quantities are numbered from here upwards, so a
// quantity never collides with a register number, and qty == regno can stand for no quantity.
int cse_reg_count;
int next_quantity;
int quantity_limit;
std::vector<cse_quantity> qty_table;
std::vector<cse_reg_link> reg_links;
// Position of each insn by uid, set by cse_pass. make_regs_eqv compares these positions with the
// range's low and high order to see whether a register is used outside the range.
std::vector<int> uid_order;
int uid_limit;
int block_low_order, block_high_order;

cse_table_elt *table[table_buckets];
// Unlinked elements waiting for reuse, chained through bucket_next. A walk that unlinks elements
// must therefore read bucket_next before the unlinking.
cse_table_elt *free_elements;
// The hard registers that entries of the table may cover. A bit can outlive its entry, which costs
// only a needless walk; a missing bit would make invalidate skip entries that are stale.
hard_reg_set hard_regs_in_table;
// Results of canon_hash besides the hash: whether the expression must not be entered, and whether
// it reads memory that a store may change. canon_hash only ever sets them, so a caller that wants
// an answer clears them first.
bool hash_unrecordable;
bool hash_reads_memory;
rtx current_insn;

bool jumps_changed;
bool missing_label_note;
// Set when an insn's source ends up as a different rtx. cse_pass reads it after a range to decide
// whether to collect garbage.
bool source_replaced;
// The class that the last jump's condition made equal, when the range fell through it.
// cse_across_loop_start drops its members, as the equality does not hold on the way back to the
// loop's start.
cse_table_elt *last_branch_class;
// The cost of the latest symbolic or floating constant that fold_mem read from the constant pool,
// 0 until one is met. A nonzero value allows cse_process_insn to put a constant that an insn
// refuses into the pool.
int pool_constant_cost;

// Folds the bits above the seventh back in before masking: register 300 is 300 ^ 2 = 302, and 302
// & 127 is bucket 46.
inline unsigned reg_hash_of(int regno) { return (unsigned(regno) ^ (unsigned(regno) >> 7)) & (reg_buckets - 1); }

// The records of the registers a block touches are found through an index
// by register number (registers made after the pass began, through the
// 128 buckets): a bucket's chain grows with the block, and a block of
// tens of thousands of registers made every lookup a long walk.
std::vector<cse_reg_info_record *> record_index;

// Finds the register's record or makes one, and leaves it in the cache. Lookups therefore create
// records as a side effect, also for registers merely asked about.
cse_reg_info_record *make_or_find_reg_record(int regno);

// Most lookups find the register cached or already indexed: only the
// rest go out of line (the same records, the same cache).
inline cse_reg_info_record *lookup_reg_record(int regno) {
  if (cached_regno == regno && cached_record) return cached_record;
  if (regno >= 0 && regno < int(record_index.size())) {
    if (cse_reg_info_record *p = record_index[regno]) {
      cached_regno = regno;
      cached_record = p;
      return p;
    }
  }
  return make_or_find_reg_record(regno);
}

// Registers below the size of record_index go by index, the others by the hash chains. Records
// come from the free list first, and only a new record is put on the used list, which is what
// reset_block_tables later empties.
cse_reg_info_record *make_or_find_reg_record(int regno) {
  bool indexed = regno >= 0 && regno < int(record_index.size());
  unsigned h = reg_hash_of(regno);
  cse_reg_info_record *p;
  if (indexed) {
    p = record_index[regno];
  } else {
    p = reg_hash[h];
    while (p && p->regno != regno) p = p->hash_next;
  }
  if (!p) {
    if (free_records) {
      p = free_records;
      free_records = p->used_next;
    } else {
      p = new cse_reg_info_record;
    }
    p->used_next = used_records;
    // The first record pushed on an empty list stays its tail, so it is noted here once and not
    // again until the next reset.
    if (!used_records) oldest_used_record = p;
    used_records = p;
    if (indexed) {
      record_index[regno] = p;
      p->hash_next = nullptr;
    } else {
      p->hash_next = reg_hash[h];
      reg_hash[h] = p;
    }
    p->regno = regno;
    // A fresh record says: no quantity, stored once, no table entries to keep up to date. tick
    // starts above synced_tick, so regs_of_valid_p fails until refresh_register_entries has
    // brought the register up to date.
    p->qty = regno;
    p->tick = 1;
    p->synced_tick = -1;
  }
  cached_regno = regno;
  cached_record = p;
  return p;
}

inline int reg_qty(int regno) { return lookup_reg_record(regno)->qty; }
inline bool reg_has_qty(int regno) { return reg_qty(regno) != regno; }
// Only valid for a true quantity, not for the register number that stands for none. With 200
// registers, quantity 203 is slot 3. The table is sized once at the start of a range and does not
// grow within it, so the reference stays good until the next range.
inline cse_quantity &qty_of(int q) { return qty_table[q - cse_reg_count]; }

// The registers a REG covers: a hard register in its mode may cover
// several.
inline int covered_end(int regno, machine_mode mode) {
  return regno + (hard_regno_p(regno) ? hard_regno_nregs(regno, mode) : 1);
}

// The number has to be that of a hard register, as it indexes the tables of fixed and global
// registers; make_regs_eqv tests hard_regno_p before asking.
bool fixed_for_cse(int regno) {
  return regno == frame_pointer_regnum || regno == hard_frame_pointer_regnum || hard_reg_is_fixed[regno] ||
         hard_reg_is_global[regno];
}

bool fixed_with_class(int regno) { return fixed_for_cse(regno) && hard_reg_class(regno) != NO_REGS; }

void unlink_table_entry(cse_table_elt *elt, unsigned hash);

// How many REG entries of each register number the table holds.  A
// register stored that has none, the usual case for a pseudo set once,
// skips the walk of its bucket, which holds every register of its
// quantity (a long block of copies of one value makes it long).
std::vector<int> reg_entry_count;

// Works from the number saved in the element when it was inserted, so that the later -1 undoes
// exactly the earlier +1. The vector grows by half as much again: register 100 makes it 151 long.
void count_reg_entry(cse_table_elt *elt, int delta) {
  int r = elt->counted_regno;
  if (r < 0) return;
  if (r >= int(reg_entry_count.size())) reg_entry_count.resize(r + 1 + r / 2, 0);
  reg_entry_count[r] += delta;
}

inline bool reg_entries_p(int regno) {
  return regno >= 0 && regno < int(reg_entry_count.size()) && reg_entry_count[regno] > 0;
}

// Empties the tables for a new range, and once more at the end of the pass. Records and elements
// are recycled, not freed. Elements get a null class_head, the sign that they are no longer in the
// table.
void reset_block_tables() {
  next_quantity = cse_reg_count;
  for (auto &b : reg_hash) b = nullptr;
  // Clears only the index slots that were used, not the whole vector. This has to come before the
  // used list is spliced onto the free list, where it could no longer be told from older records.
  for (cse_reg_info_record *p = used_records; p; p = p->used_next)
    if (p->regno >= 0 && p->regno < int(record_index.size())) record_index[p->regno] = nullptr;
  if (used_records) {
    oldest_used_record->used_next = free_records;
    free_records = used_records;
    used_records = oldest_used_record = nullptr;
  }
  cached_regno = -1;
  cached_record = nullptr;
  hard_regs_in_table = 0;
  for (auto &b : table) {
    cse_table_elt *p = b;
    while (p) {
      cse_table_elt *next = p->bucket_next;
      // Taking the elements off one by one brings reg_entry_count back to zero without clearing
      // the vector.
      count_reg_entry(p, -1);
      p->counted_regno = -1;
      p->class_head = nullptr;
      p->bucket_next = free_elements;
      free_elements = p;
      p = next;
    }
    b = nullptr;
  }
}

// Starts a quantity with reg as its only member and nothing known. The slot's fields are all set
// here. The register must not still be linked in another quantity's chain, because its links are
// simply overwritten.
void make_new_qty(int reg, machine_mode mode) {
  // The limit was fixed when qty_table was sized, so going past it would write beyond the table.
  if (next_quantity >= quantity_limit) report_internal_abort("cse.c", 1051, "make_new_qty");
  int q = next_quantity++;
  lookup_reg_record(reg)->qty = q;
  cse_quantity &ent = qty_of(q);
  ent.head_reg = ent.tail_reg = reg;
  ent.mode = mode;
  ent.equal_constant = ent.equal_constant_insn = nullptr;
  ent.cond_code = UNKNOWN;
  ent.cond_value = nullptr;
  ent.cond_qty = -1;
  reg_links[reg] = {-1, -1};
}

// Insns without a number, such as those made after the pass began, get 0, which sorts before the
// first real insn of the function at 1.
int uid_order_of(int uid) { return uid > 0 && uid < int(uid_order.size()) ? uid_order[uid] : 0; }

// Adds the register to the quantity of one that already has one, and decides its place in the
// chain. The place matters because the head replaces the other members in later insns. The joining
// register must have been taken off its old chain beforehand.
void make_regs_eqv(int joining, int existing) {
  if (!reg_has_qty(existing)) report_internal_abort("cse.c", 1080, "make_regs_eqv");
  int q = reg_qty(existing);
  lookup_reg_record(joining)->qty = q;
  cse_quantity &ent = qty_of(q);
  int first = ent.head_reg, last = ent.tail_reg;
  bool becomes_first = false;
  // A fixed hard register at the head is never displaced. Otherwise a fixed hard register that has
  // a class goes in front, and a pseudo goes in front of a hard register that is not fixed.
  if (!(hard_regno_p(first) && fixed_for_cse(first))) {
    if (hard_regno_p(joining) && fixed_with_class(joining)) {
      becomes_first = true;
    } else if (!hard_regno_p(joining) && hard_regno_p(first)) {
      becomes_first = true;
    } else if (!hard_regno_p(joining) && !hard_regno_p(first)) {
      const reg_info_record &j = reg_info_or_empty(joining);
      const reg_info_record &f = reg_info_or_empty(first);
      int j_last = uid_order_of(j.last_pattern_uid), j_first = uid_order_of(j.first_insn_uid);
      // Between two pseudos the joining one leads only if it is used outside the range and its
      // last use comes after the head's. With a range of 10 to 20, a register last used at 35
      // displaces a head last used at 18, but not one last used at 40.
      bool beyond = j_last > block_high_order || j_first < block_low_order;
      becomes_first = beyond && j_last > uid_order_of(f.last_pattern_uid);
    }
  }
  if (becomes_first) {
    reg_links[first].prev = joining;
    reg_links[joining] = {first, -1};
    ent.head_reg = joining;
    return;
  }
  if (!hard_regno_p(joining)) {
    // A pseudo that does not lead is placed ahead of the trailing hard registers that are not
    // fixed, so that it becomes head before them when the present head is stored.
    while (last != first && hard_regno_p(last) && reg_links[last].prev >= 0 && !fixed_with_class(last))
      last = reg_links[last].prev;
  }
  reg_links[joining].next = reg_links[last].next;
  reg_links[joining].prev = last;
  if (reg_links[last].next >= 0)
    reg_links[reg_links[last].next].prev = joining;
  else
    ent.tail_reg = joining;
  reg_links[last].next = joining;
}

// Unlinks the register from its chain and marks it as having no quantity; harmless when it has
// none. The next register in the chain becomes head by itself. An emptied quantity is left with
// ends of -1 and is not handed out again within the range.
void remove_reg_from_class(int reg) {
  int q = reg_qty(reg);
  if (q == reg) return;
  cse_quantity &ent = qty_of(q);
  int prev = reg_links[reg].prev, next = reg_links[reg].next;
  if (next >= 0)
    reg_links[next].prev = prev;
  else
    ent.tail_reg = prev;
  if (prev >= 0)
    reg_links[prev].next = next;
  else
    ent.head_reg = next;
  lookup_reg_record(reg)->qty = reg;
}

// =====================================================================
// The expression table.

bool frame_based_address_p(rtx x) {
  if (x == frame_pointer_reg || x == hard_frame_pointer_reg || (x == arg_pointer_reg && fixed_for_cse(arg_pointer_regnum)) ||
      x == virtual_stack_vars_reg || x == virtual_incoming_args_reg)
    return true;
  if (code_of(x) == PLUS && code_of(rtx_op(x, 1)) == CONST_INT) {
    rtx b = rtx_op(x, 0);
    return b == frame_pointer_reg || b == hard_frame_pointer_reg ||
           (b == arg_pointer_reg && fixed_for_cse(arg_pointer_regnum)) || b == virtual_stack_vars_reg ||
           b == virtual_incoming_args_reg;
  }
  return code_of(x) == ADDRESSOF;
}

// A plain sum of the bytes, so strings with the same letters in another order collide and the
// comparison has to tell them apart. A null string hashes as 0, like an empty one.
unsigned string_hash(const char *s) {
  unsigned h = 0;
  if (s)
    while (*s) h += static_cast<unsigned char>(*s++);
  return h;
}

unsigned canon_hash(rtx x, machine_mode mode);

// Hashes x so that expressions exp_equiv_p takes as equal meet in one bucket, which is why the
// parts are added up: (plus a b) and (plus b a) get the same sum. The mode argument counts only
// for an integer constant, which carries no mode of its own. On an expression that must not be
// recorded the result is 0 and hash_unrecordable is set.
unsigned canon_hash(rtx x, machine_mode mode) {
  unsigned h = 0;
  for (;;) {
    if (!x) return h;
    rtx_code code = code_of(x);
    switch (code) {
      case REG: {
        int r = reg_number(x);
        bool ok;
        // Registers made after the pass began have no slot in reg_links, so nothing mentioning
        // them may be entered. Of the hard registers only the well-known pointers, the fixed ones
        // that are not global and those in a condition-code mode are accepted.
        if (r >= cse_reg_count)
          ok = false;
        else if (!hard_regno_p(r) || x == frame_pointer_reg || x == hard_frame_pointer_reg || x == arg_pointer_reg ||
            x == stack_pointer_reg || (pic_table_reg && x == pic_table_reg))
          ok = true;
        else if (hard_reg_is_global[r])
          ok = false;
        else if (hard_reg_is_fixed[r])
          ok = true;
        else
          ok = mode_class_of(mode_of(x)) == MODE_CC;
        if (!ok) {
          hash_unrecordable = true;
          return 0;
        }
        return h + unsigned(reg_qty(r)) + unsigned(REG) * 128;
      }
      // These change something or stand for a different value each time they are met, so two
      // equal-looking copies are not the same value.
      case UNSPEC_VOLATILE:
      case CALL:
      case PC:
      case CC0:
      case PRE_DEC:
      case PRE_INC:
      case POST_DEC:
      case POST_INC:
      case PRE_MODIFY:
      case POST_MODIFY:
        hash_unrecordable = true;
        return 0;
      case ASM_OPERANDS: {
        if (volatile_flag(x)) {
          hash_unrecordable = true;
          return 0;
        }
        h += unsigned(code) + unsigned(mode_of(x)) + string_hash(asm_template(x)) +
             string_hash(asm_output_constraint(x)) + unsigned(asm_output_index(x));
        rtvec inputs = asm_inputs(x);
        int n = inputs ? rtvec_len(inputs) : 0;
        if (n == 0) return h;
        // Input 0 is left for last and handled by going round the loop again in place of a
        // recursive call; its constraint is added before x moves on.
        for (int i = 1; i < n; i++) {
          rtx in = rtvec_elt(inputs, i);
          h += canon_hash(in, mode_of(in)) + string_hash(rtx_str(rtvec_elt(asm_input_constraints(x), i), 0));
        }
        h += string_hash(rtx_str(rtvec_elt(asm_input_constraints(x), 0), 0));
        x = rtvec_elt(inputs, 0);
        mode = mode_of(x);
        continue;
      }
      case USE:
        if (code_of(rtx_op(x, 0)) == MEM && !volatile_flag(rtx_op(x, 0))) {
          h += unsigned(USE);
          x = rtx_op(x, 0);
          // An unchanging reference is not marked as reading memory, so stores leave its entry
          // alone, unless its address is in the frame.
          if (!unchanging_flag(x) || frame_based_address_p(mem_address(x))) hash_reads_memory = true;
          h += unsigned(MEM);
          x = mem_address(x);
          continue;
        }
        break;
      case MEM:
        if (volatile_flag(x) || mode_of(x) == BLK) {
          hash_unrecordable = true;
          return 0;
        }
        if (!unchanging_flag(x) || frame_based_address_p(mem_address(x))) hash_reads_memory = true;
        h += unsigned(MEM);
        x = mem_address(x);
        continue;
      case CONST_INT:
        // The mode is mixed in because the same integer in two modes gets two entries, which
        // lookup_entry also keeps apart by the element's mode.
        return h + unsigned(mode) + unsigned(int_value(x)) + unsigned(CONST_INT) * 128;
      case CONST_DOUBLE:
        h += unsigned(code) + unsigned(mode_of(x));
        if (mode_of(x) == VOID) return h + unsigned(const_double_low(x)) + unsigned(const_double_high(x));
        for (int i = 2; i <= 5; i++) h += unsigned(rtx_wint(x, i));
        return h;
      case CONST_VECTOR: {
        int n = rtx_vec(x, 0) ? rtx_vec_len(x, 0) : 0;
        for (int i = 0; i < n; i++) {
          rtx e = rtx_vec_elt(x, 0, i);
          h += canon_hash(e, mode_of(e));
        }
        return h;
      }
      case SUBREG:
        // Uses the register's number and not its quantity, so subregs of two equal registers
        // usually land in different buckets. Bytes 0 and 2 of a register hash alike, as both are
        // word 0, while byte 4 does not.
        if (code_of(subreg_inner(x)) == REG)
          return h + unsigned(subreg_byte(x) / 4) + unsigned(reg_number(subreg_inner(x))) + unsigned(SUBREG) * 128;
        break;
      case LABEL_REF:
        // Labels and symbol names are hashed by address, matching exp_equiv_full, which compares
        // the same pointers.
        return h + unsigned(reinterpret_cast<uintptr_t>(label_ref_label(x))) + unsigned(LABEL_REF) * 128;
      case SYMBOL_REF:
        return h + unsigned(reinterpret_cast<uintptr_t>(symbol_name(x))) + unsigned(SYMBOL_REF) * 128;
      default:
        break;
    }
    h += unsigned(code) + unsigned(mode_of(x));
    const char *format = rtx_format(code);
    rtx first = nullptr;
    bool has_first = false;
    for (int i = rtx_length(code) - 1; i >= 0; i--) {
      switch (format[i]) {
        case 'e':
          // Operand 0 is put off until the others are added, then taken by the outer loop, so a
          // long chain of first operands does not deepen the recursion.
          if (i == 0) {
            first = rtx_op(x, 0);
            has_first = true;
          } else {
            h += canon_hash(rtx_op(x, i), VOID);
          }
          break;
        case 'E':
          if (rtx_vec(x, i))
            for (int j = 0; j < rtx_vec_len(x, i); j++) h += canon_hash(rtx_vec_elt(x, i, j), VOID);
          break;
        case 's':
          h += string_hash(rtx_str(x, i));
          break;
        case 'i':
          h += unsigned(rtx_int(x, i));
          break;
        // These fields hold nothing that belongs to the value, and exp_equiv_full passes over them
        // as well.
        case '0':
        case 't':
          break;
        default:
          report_internal_abort("cse.c", 2488, "canon_hash");
      }
    }
    if (!has_first) return h;
    x = first;
  }
}

// For lookups made in the middle of another expression's hashing, whose two answers must survive.
// The caller in turn learns nothing about whether x may be recorded.
unsigned canon_hash_preserving_flags(rtx x, machine_mode mode) {
  bool u = hash_unrecordable, m = hash_reads_memory;
  unsigned h = canon_hash(x, mode);
  hash_unrecordable = u;
  hash_reads_memory = m;
  return h;
}

// For a pseudo the low five bits of the quantity are the same ones canon_hash yields, since REG *
// 128 is a multiple of 32: quantity 205 goes to bucket 13. The bucket is good only until the
// register's quantity changes.
unsigned table_hash(rtx x, machine_mode mode) {
  if (code_of(x) == REG && !hard_regno_p(reg_number(x))) return unsigned(reg_qty(reg_number(x))) & 31;
  return canon_hash(x, mode) & 31;
}

// Whether no register that y covers was stored since the entries mentioning it were last brought
// up to date. One stale hard register out of several is enough to fail.
bool regs_of_valid_p(rtx y) {
  int r = reg_number(y);
  int end = covered_end(r, mode_of(y));
  for (int i = r; i < end; i++) {
    cse_reg_info_record *p = lookup_reg_record(i);
    if (p->tick != p->synced_tick) return false;
  }
  return true;
}

[[gnu::noinline]] bool exp_equiv_full(rtx x, rtx y, bool check_valid, bool match_constants);

// Whether x and y have the same value (through the quantities of their
// registers), with check_valid whether y is still valid too, and with
// match_constants whether a constant matches a register known to hold
// it.  What decides at once (the same rtx, different codes or modes, two
// registers) is answered here, in line at the bucket and class walks;
// the rest goes to exp_equiv_full.
[[gnu::always_inline]] inline bool exp_equiv_p(rtx x, rtx y, bool check_valid, bool match_constants) {
  // Identity settles it only when validity is not asked for: the very same rtx in the table may
  // mention a register stored since it was entered.
  if (x == y && !check_valid) return true;
  if (!x || !y) return x == y;
  rtx_code code = code_of(x);
  if (code != code_of(y)) return match_constants && exp_equiv_full(x, y, check_valid, match_constants);
  if (mode_of(x) != mode_of(y)) return false;
  if (code == REG) {
    int rx = reg_number(x), ry = reg_number(y);
    int qx = reg_qty(rx);
    if (qx != reg_qty(ry)) return false;
    // Without a quantity a register is equal to itself alone.
    if (qx == rx && rx != ry) return false;
    return !check_valid || regs_of_valid_p(y);
  }
  return exp_equiv_full(x, y, check_valid, match_constants);
}

// Matches only when the quantity was made in the register's own mode, because the constant it
// holds is expressed in that mode. The match with check_valid also needs the register's entries to
// be current.
bool constant_matches_reg(rtx c, rtx r, bool check_valid) {
  if (code_of(r) != REG) return false;
  int rn = reg_number(r);
  if (!reg_has_qty(rn)) return false;
  cse_quantity &q = qty_of(reg_qty(rn));
  if (q.mode != mode_of(r) || !q.equal_constant || !rtx_equal_p(c, q.equal_constant)) return false;
  if (check_valid) {
    cse_reg_info_record *p = lookup_reg_record(rn);
    if (p->tick != p->synced_tick) return false;
  }
  return true;
}

// The general comparison behind exp_equiv_p. check_valid applies to y, the side taken from the
// table, so the argument order matters. Operands go back through exp_equiv_p, which answers the
// simple ones without a call to here.
bool exp_equiv_full(rtx x, rtx y, bool check_valid, bool match_constants) {
  if (x == y && !check_valid) return true;
  if (!x || !y) return x == y;
  rtx_code code = code_of(x);
  if (code != code_of(y)) {
    if (!match_constants) return false;
    if (constant_p(x) && constant_matches_reg(x, y, check_valid)) return true;
    if (constant_p(y) && constant_matches_reg(y, x, false)) return true;
    return false;
  }
  if (mode_of(x) != mode_of(y)) return false;
  switch (code) {
    case CONST_INT:
    case PC:
    case CC0:
      return x == y;
    case LABEL_REF:
      return label_ref_label(x) == label_ref_label(y);
    case SYMBOL_REF:
      return symbol_name(x) == symbol_name(y);
    case REG: {
      int rx = reg_number(x), ry = reg_number(y);
      if (reg_qty(rx) != reg_qty(ry)) return false;
      if (reg_qty(rx) == rx && rx != ry) return false;
      return !check_valid || regs_of_valid_p(y);
    }
    case PLUS:
    case MULT:
    case AND:
    case IOR:
    case XOR:
    case NE:
    case EQ:
      // Either order of the operands will do for these codes. canon_hash adds its terms, so both
      // orders also share a bucket, without which the second test could never be reached from a
      // lookup.
      return (exp_equiv_p(rtx_op(x, 0), rtx_op(y, 0), check_valid, match_constants) &&
              exp_equiv_p(rtx_op(x, 1), rtx_op(y, 1), check_valid, match_constants)) ||
             (exp_equiv_p(rtx_op(x, 0), rtx_op(y, 1), check_valid, match_constants) &&
              exp_equiv_p(rtx_op(x, 1), rtx_op(y, 0), check_valid, match_constants));
    case ASM_OPERANDS: {
      if (volatile_flag(x) || volatile_flag(y)) return false;
      // Strings are compared by content, and a null string equals only another null one.
      auto same = [](const char *a, const char *b) {
        if (!a || !b) return a == b;
        while (*a && *a == *b) a++, b++;
        return *a == *b;
      };
      if (!same(asm_template(x), asm_template(y)) || !same(asm_output_constraint(x), asm_output_constraint(y)) ||
          asm_output_index(x) != asm_output_index(y))
        return false;
      int nx = asm_inputs(x) ? rtvec_len(asm_inputs(x)) : 0, ny = asm_inputs(y) ? rtvec_len(asm_inputs(y)) : 0;
      if (nx != ny) return false;
      for (int i = nx - 1; i >= 0; i--)
        if (!exp_equiv_p(rtvec_elt(asm_inputs(x), i), rtvec_elt(asm_inputs(y), i), check_valid, match_constants) ||
            !same(rtx_str(rtvec_elt(asm_input_constraints(x), i), 0), rtx_str(rtvec_elt(asm_input_constraints(y), i), 0)))
          return false;
      return true;
    }
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
      case 'e':
        if (!exp_equiv_p(rtx_op(x, i), rtx_op(y, i), check_valid, match_constants)) return false;
        break;
      case 'E': {
        rtvec vx = rtx_vec(x, i), vy = rtx_vec(y, i);
        int nx = vx ? rtvec_len(vx) : 0, ny = vy ? rtvec_len(vy) : 0;
        if (nx != ny) return false;
        for (int j = 0; j < nx; j++)
          if (!exp_equiv_p(rtvec_elt(vx, j), rtvec_elt(vy, j), check_valid, match_constants)) return false;
        break;
      }
      case 'i':
      case 'w':
        if (rtx_int(x, i) != rtx_int(y, i)) return false;
        break;
      case 's': {
        const char *a = rtx_str(x, i), *b = rtx_str(y, i);
        if (a != b) {
          if (!a || !b) return false;
          while (*a && *a == *b) a++, b++;
          if (*a != *b) return false;
        }
        break;
      }
      case '0':
      case 't':
        break;
      default:
        report_internal_abort("cse.c", 2707, "exp_equiv_p");
    }
  }
  return true;
}

// Register entries need no check because invalidate unlinks them at the store itself. Other
// expressions are only made stale by the register's tick, so they have to be compared with
// themselves to find out.
inline bool elt_valid_p(cse_table_elt *p) { return code_of(p->expr) == REG || exp_equiv_p(p->expr, p->expr, true, false); }

// One operand register of a lookup of (code R1 R2) against an operand s
// of an entry: exp_equiv_p (r, s, true, false), with r's quantity asked
// the first time it is needed (*qty is -1 until then) and kept for the
// rest of the bucket walk, since nothing changes a quantity during it.
[[gnu::always_inline]] inline bool operand_reg_equiv_p(rtx r, int *qty, rtx s) {
  if (!s || code_of(s) != REG || mode_of(s) != mode_of(r)) return false;
  int rx = reg_number(r), ry = reg_number(s);
  if (*qty < 0) *qty = reg_qty(rx);
  if (*qty != reg_qty(ry)) return false;
  if (*qty == rx && rx != ry) return false;
  return regs_of_valid_p(s);
}

// The bucket walk of lookup_entry for x = (code R1 R2), a code that
// exp_equiv_full compares in either operand order, with two registers:
// the same comparisons in the same order (the same records asked, in the
// same order, the first time), without asking R1's and R2's quantities
// again at every entry.
cse_table_elt *lookup_commutative_regs(rtx x, unsigned hash, machine_mode mode) {
  rtx_code code = code_of(x);
  machine_mode xmode = mode_of(x);
  rtx r1 = rtx_op(x, 0), r2 = rtx_op(x, 1);
  int q1 = -1, q2 = -1;
  for (cse_table_elt *p = table[hash]; p; p = p->bucket_next) {
    if (p->mode != mode) continue;
    rtx y = p->expr;
    // The rtx itself matches without a look at the ticks, as in lookup_entry.
    if (x == y) return p;
    if (code_of(y) != code || mode_of(y) != xmode) continue;
    rtx s1 = rtx_op(y, 0), s2 = rtx_op(y, 1);
    if ((operand_reg_equiv_p(r1, &q1, s1) && operand_reg_equiv_p(r2, &q2, s2)) ||
        (operand_reg_equiv_p(r1, &q1, s2) && operand_reg_equiv_p(r2, &q2, s1)))
      return p;
  }
  return nullptr;
}

// The hash must be x's bucket under the present quantities. The element's mode is compared, not
// the expression's, because constants have none. An entry that holds the very rtx x is returned
// without a validity check; others must be valid unless x is a register.
cse_table_elt *lookup_entry(rtx x, unsigned hash, machine_mode mode) {
  bool is_reg = code_of(x) == REG;
  switch (code_of(x)) {
    case PLUS:
    case MULT:
    case AND:
    case IOR:
    case XOR:
    case NE:
    case EQ:
      if (code_of(rtx_op(x, 0)) == REG && code_of(rtx_op(x, 1)) == REG) return lookup_commutative_regs(x, hash, mode);
      break;
    default:
      break;
  }
  for (cse_table_elt *p = table[hash]; p; p = p->bucket_next)
    if (p->mode == mode && (x == p->expr || exp_equiv_p(x, p->expr, !is_reg, false))) return p;
  return nullptr;
}

// Finds an entry whether or not it is still valid, since it is about to go. A register is matched
// by number in whatever mode it was entered, so invalidate calls this until nothing is left.
cse_table_elt *find_entry_to_remove(rtx x, unsigned hash, machine_mode mode) {
  if (code_of(x) == REG) {
    int r = reg_number(x);
    if (!reg_entries_p(r)) return nullptr;
    for (cse_table_elt *p = table[hash]; p; p = p->bucket_next)
      if (code_of(p->expr) == REG && reg_number(p->expr) == r) return p;
    return nullptr;
  }
  for (cse_table_elt *p = table[hash]; p; p = p->bucket_next)
    if (p->mode == mode && (x == p->expr || exp_equiv_p(x, p->expr, false, false))) return p;
  return nullptr;
}

cse_table_elt *lookup_in_mode(rtx x, machine_mode mode) {
  unsigned h = canon_hash_preserving_flags(x, mode) & 31;
  return lookup_entry(x, h, mode);
}

// Looks for a valid expression of the given code that is known to equal x, for instance the PLUS
// that a register was computed by. It returns the table's own rtx, so a caller that changes or
// inserts it has to copy it.
rtx lookup_class_member_of_code(rtx x, rtx_code code) {
  cse_table_elt *p = lookup_entry(x, canon_hash_preserving_flags(x, VOID) & 31, mode_of(x));
  bool widened = false;
  if (!p && code == CONST_INT && mode_size(mode_of(x)) < mode_size(word_mode) && int_or_partial_mode_p(mode_of(x))) {
    // A copy, because put_mode on x itself would change the insn that x came from.
    rtx wide = shallow_copy_rtx(x);
    put_mode(wide, word_mode);
    p = lookup_entry(wide, canon_hash_preserving_flags(wide, VOID) & 31, word_mode);
    widened = true;
  }
  if (!p) return nullptr;
  for (p = p->class_head; p; p = p->class_next)
    if (code_of(p->expr) == code && exp_equiv_p(p->expr, p->expr, true, false)) {
      // The word's constant stands for x by its low part: a paradoxical
      // subreg set to a constant (a narrow result that an inlined body
      // set in a word) holds bits that x does not.
      if (widened) return gen_int_for_mode(int_value(p->expr), mode_of(x));
      return p->expr;
    }
  return nullptr;
}

// Values that do not change within the range: true constants, unchanging pseudos and frame
// addresses. Members like these are counted in class_constants, which lets cse_process_insn skip a
// class that has none.
bool constant_like_p(rtx x) {
  if (constant_p(x)) return true;
  if (code_of(x) == REG) return !hard_regno_p(reg_number(x)) && unchanging_flag(x);
  return frame_based_address_p(x);
}

// Enters x into its bucket and into the class of class_elt, or a class of its own when that is
// null. A pseudo must already have a quantity, and hash must be computed from the present
// quantities. The caller sets reads_memory afterwards, as it is cleared here. Nothing checks
// whether an equal entry exists already.
cse_table_elt *insert(rtx x, cse_table_elt *class_elt, unsigned hash, machine_mode mode) {
  if (code_of(x) == REG && !hard_regno_p(reg_number(x)) && !reg_has_qty(reg_number(x)))
    report_internal_abort("cse.c", 1565, "insert");
  if (code_of(x) == REG && hard_regno_p(reg_number(x))) {
    int r = reg_number(x);
    for (int i = r; i < covered_end(r, mode_of(x)); i++) hard_reg_set_add(hard_regs_in_table, i);
  }
  // A recycled element keeps its old tried mark; improve_address clears the marks of a class
  // before it uses them.
  cse_table_elt *elt = free_elements;
  if (elt) {
    free_elements = elt->bucket_next;
  } else {
    elt = new cse_table_elt;
    elt->tried = 0;
  }
  elt->expr = x;
  elt->counted_regno = code_of(x) == REG ? reg_number(x) : -1;
  count_reg_entry(elt, 1);
  elt->alias_form = nullptr;
  elt->expr_cost = code_of(x) == REG ? 0 : cse_expr_cost(x, SET);
  elt->reg_pressure = cse_register_cost(x);
  elt->bucket_next = table[hash];
  elt->bucket_prev = nullptr;
  elt->class_next = elt->class_prev = nullptr;
  elt->class_head = elt;
  elt->related_ring = nullptr;
  elt->mode = mode;
  elt->reads_memory = 0;
  elt->constant_like = constant_like_p(x);
  elt->class_constants = elt->constant_like;
  if (table[hash]) table[hash]->bucket_prev = elt;
  table[hash] = elt;

  cse_table_elt *c = class_elt ? class_elt->class_head : nullptr;
  if (c) {
    // A new cheapest member becomes the head, so the head pointer of every member is rewritten and
    // the count of constants, which lives on the head, moves over.
    if (cse_cost_order(elt->expr_cost, elt->reg_pressure, c->expr_cost, c->reg_pressure) < 0) {
      elt->class_next = c;
      c->class_prev = elt;
      elt->class_constants += c->class_constants;
      for (cse_table_elt *p = elt; p; p = p->class_next) p->class_head = elt;
    } else {
      cse_table_elt *p = c;
      // The head stays, and the element goes behind the members that are strictly cheaper than it.
      // With costs 0, 4, 4, 8 a new member of cost 4 is put right after the 0, ahead of the older
      // equals.
      while (p->class_next &&
             cse_cost_order(p->class_next->expr_cost, p->class_next->reg_pressure, elt->expr_cost, elt->reg_pressure) < 0)
        p = p->class_next;
      elt->class_next = p->class_next;
      elt->class_prev = p;
      if (p->class_next) p->class_next->class_prev = elt;
      p->class_next = elt;
      elt->class_head = c;
      c->class_constants += elt->constant_like;
    }
  }

  // Keeps the quantities in step with the classes: a constant entering a class led by a register
  // is noted on that register's quantity, in the quantity's mode. The old head is tested, so this
  // also works when the constant has just become the head.
  if (c && elt->constant_like && code_of(x) != REG && code_of(c->expr) == REG && reg_has_qty(reg_number(c->expr))) {
    cse_quantity &q = qty_of(reg_qty(reg_number(c->expr)));
    q.equal_constant = try_gen_lowpart(q.mode, x);
    q.equal_constant_insn = current_insn;
  } else if (code_of(x) == REG && c && reg_has_qty(reg_number(x)) && !qty_of(reg_qty(reg_number(x))).equal_constant &&
             !elt->constant_like && elt->class_head->class_constants) {
    for (cse_table_elt *p = c; p; p = p->class_next)
      if (p->constant_like && code_of(p->expr) != REG) {
        cse_quantity &q = qty_of(reg_qty(reg_number(x)));
        q.equal_constant = try_gen_lowpart(mode_of(x), p->expr);
        q.equal_constant_insn = current_insn;
        break;
      }
  } else if (code_of(x) == REG && reg_has_qty(reg_number(x)) && qty_of(reg_qty(reg_number(x))).equal_constant &&
             mode_of(x) == qty_of(reg_qty(reg_number(x))).mode) {
    // The constant was known already; only the insn that last set the register to it is brought up
    // to date, which the REG_WAS_0 notes rely on.
    qty_of(reg_qty(reg_number(x))).equal_constant_insn = current_insn;
  }

  // Symbol-plus-offset constants with the same base are tied into a ring through related_ring,
  // with the base's own element in it, so that related_value_equivalent can reach one address from
  // another. The base is entered in a class of its own if it was missing.
  if (code_of(x) == CONST) {
    if (rtx s = get_related_value(x)) {
      unsigned sh = canon_hash_preserving_flags(s, mode) & 31;
      cse_table_elt *se = lookup_entry(s, sh, mode);
      if (!se) se = insert(s, nullptr, sh, mode);
      if (!se->related_ring) se->related_ring = se;
      // Link the new element into the ring just before S's element.
      cse_table_elt *p = se;
      while (p->related_ring != se) p = p->related_ring;
      p->related_ring = elt;
      elt->related_ring = se;
    }
  }
  return elt;
}

// Takes the element out of its class, its bucket and its ring, and puts it on the free list.
// class_next and class_prev are left as they were: cse_process_insn follows them from a dead
// element to find what survives of its class.
void unlink_table_entry(cse_table_elt *elt, unsigned hash) {
  count_reg_entry(elt, -1);
  elt->counted_regno = -1;
  cse_table_elt *head = elt->class_head;
  elt->class_head = nullptr;
  cse_table_elt *prev = elt->class_prev, *next = elt->class_next;
  if (next) next->class_prev = prev;
  if (prev) {
    prev->class_next = next;
    if (head) head->class_constants -= elt->constant_like;
  } else if (next) {
    // The head carries the class's count of constants and is pointed to by the members, so when it
    // goes both are handed to the next one.
    next->class_constants = elt->class_constants - elt->constant_like;
    for (cse_table_elt *p = next; p; p = p->class_next) p->class_head = next;
  }
  cse_table_elt *bprev = elt->bucket_prev, *bnext = elt->bucket_next;
  if (bnext) bnext->bucket_prev = bprev;
  if (bprev) {
    bprev->bucket_next = bnext;
  } else if (table[hash] == elt) {
    table[hash] = bnext;
  } else {
    // The hash passed in may no longer name the bucket the element is in. As the first of a bucket
    // has no predecessor to unlink it from, the right list head has to be searched for.
    for (auto &b : table)
      if (b == elt) {
        b = bnext;
        break;
      }
  }
  if (elt->related_ring) {
    cse_table_elt *p = elt->related_ring;
    while (p->related_ring != elt) p = p->related_ring;
    p->related_ring = elt->related_ring;
    // An element alone in its ring is no longer related to anything, and a null ring is what the
    // other code tests for.
    if (p->related_ring == p) p->related_ring = nullptr;
    elt->related_ring = nullptr;
  }
  elt->bucket_next = free_elements;
  free_elements = elt;
}

int assign_register_quantities(rtx x, cse_table_elt *class_elt, bool being_set);
void rebucket_register_entries(rtx x);

// Moves the valid members of one class into another by unlinking and inserting them anew. Stale
// members stay behind. Elements of the class merged away are freed and may be reused at once, so
// callers look up again what they held.
void merge_classes(cse_table_elt *into_class, cse_table_elt *from_class) {
  if (!into_class || !from_class || into_class->class_head == from_class->class_head) return;
  cse_table_elt *next;
  for (cse_table_elt *m = from_class->class_head; m; m = next) {
    next = m->class_next;
    if (code_of(m->expr) != REG && !exp_equiv_p(m->expr, m->expr, true, false)) continue;
    machine_mode mode = m->mode;
    rtx expr = m->expr;
    hash_reads_memory = false;
    unsigned h = canon_hash(expr, mode) & 31;
    // A register leaves its old quantity before it joins the new one; assign_register_quantities
    // would otherwise see a quantity of the right mode and change nothing.
    if (code_of(expr) == REG) remove_reg_from_class(reg_number(expr));
    unlink_table_entry(m, h);
    // Joining a quantity changes the hash of the register and of what mentions it. Entries in the
    // table are moved first, and the bucket for this member is computed again.
    if (assign_register_quantities(expr, into_class, false)) {
      rebucket_register_entries(expr);
      h = canon_hash(expr, mode) & 31;
    }
    cse_table_elt *e = insert(expr, into_class->class_head, h, mode);
    e->reads_memory = hash_reads_memory;
  }
}

// Moves the entries that mention x to the buckets that its new quantity hashes them to. Without it
// later lookups would search the new bucket and miss them. Register entries are not touched, stale
// ones are left where they are, and nothing is done if the register's entries are not current.
void rebucket_register_entries(rtx x) {
  if (code_of(x) == SUBREG) x = subreg_inner(x);
  if (code_of(x) != REG) return;
  cse_reg_info_record *rec = lookup_reg_record(reg_number(x));
  if (rec->synced_tick < 0 || rec->synced_tick != rec->tick) return;
  for (unsigned i = 0; i < table_buckets; i++) {
    cse_table_elt *next;
    for (cse_table_elt *p = table[i]; p; p = next) {
      next = p->bucket_next;
      if (code_of(p->expr) == REG || !rtx_mentioned_in_p(x, p->expr) || !exp_equiv_p(p->expr, p->expr, true, false))
        continue;
      unsigned h = canon_hash_preserving_flags(p->expr, p->mode) & 31;
      // An entry moved to a higher bucket is met a second time when the outer loop gets there, and
      // is left alone by this test.
      if (h == i) continue;
      if (p->bucket_next) p->bucket_next->bucket_prev = p->bucket_prev;
      if (p->bucket_prev)
        p->bucket_prev->bucket_next = p->bucket_next;
      else
        table[i] = p->bucket_next;
      p->bucket_next = table[h];
      p->bucket_prev = nullptr;
      if (table[h]) table[h]->bucket_prev = p;
      table[h] = p;
    }
  }
}

// Expresses x as a register plus the distance between two related constants. If x is sym+12 and
// the ring has sym+4 with a register equal to it, the result is that register plus 8. Null when no
// related value is held in a register.
rtx related_value_equivalent(rtx x, cse_table_elt *elt) {
  cse_table_elt *start = nullptr;
  if (elt) {
    start = elt->related_ring ? elt : nullptr;
  } else if (code_of(x) == CONST) {
    if (rtx s = get_related_value(x)) {
      cse_table_elt *se = lookup_in_mode(s, mode_of(s));
      if (se && se->related_ring) start = se;
    }
  }
  if (!start) return nullptr;
  cse_table_elt *p = start;
  do {
    if (!rtx_equal_p(x, p->expr)) {
      for (cse_table_elt *q = p->class_head; q; q = q->class_next)
        if (code_of(q->expr) == REG) return rtx_add_constant(q->expr, get_integer_term(x) - get_integer_term(p->expr));
    }
    p = p->related_ring;
  } while (p && p != start);
  return nullptr;
}

// =====================================================================
// Invalidation.

void remove_entries_using_reg(int regno) {
  for (unsigned i = 0; i < table_buckets; i++) {
    cse_table_elt *next;
    for (cse_table_elt *p = table[i]; p; p = next) {
      next = p->bucket_next;
      if (code_of(p->expr) != REG && refers_to_regno_range_p(regno, regno + 1, p->expr, nullptr))
        unlink_table_entry(p, i);
    }
  }
}

// Spares subregs of the register that lie wholly outside the bytes in question. For four bytes at
// offset 0 the range is 0 to 3, so an entry for bytes 4 to 7 stays. An expression that uses the
// register in another form is removed.
void remove_entries_using_subreg(int regno, int offset, machine_mode mode) {
  int end = offset + int(mode_size(mode)) - 1;
  for (unsigned i = 0; i < table_buckets; i++) {
    cse_table_elt *next;
    for (cse_table_elt *p = table[i]; p; p = next) {
      next = p->bucket_next;
      rtx e = p->expr;
      if (code_of(e) == REG || !refers_to_regno_range_p(regno, regno + 1, e, nullptr)) continue;
      if (code_of(e) == SUBREG && code_of(subreg_inner(e)) == REG && reg_number(subreg_inner(e)) == regno) {
        int lo = subreg_byte(e), hi = lo + int(mode_size(mode_of(e))) - 1;
        if (hi < offset || lo > end) continue;
      }
      unlink_table_entry(p, i);
    }
  }
}

// Does the lazy part of invalidation: for a register stored since its entries were last current,
// the entries go now, and then its ticks are made equal. Without this call before an expression is
// entered, old entries would pass as valid again. Nonzero means a quantity was given out, so
// hashes taken earlier are out of date.
int refresh_register_entries(rtx x) {
  if (!x) return 0;
  rtx_code code = code_of(x);
  if (code == REG) {
    int r = reg_number(x);
    for (int i = r; i < covered_end(r, mode_of(x)); i++) {
      cse_reg_info_record *p = lookup_reg_record(i);
      if (p->synced_tick >= 0 && p->synced_tick != p->tick) {
        remove_entries_using_reg(i);
        p = lookup_reg_record(i);
      }
      p->synced_tick = p->tick;
    }
    return 0;
  }
  if (code == SUBREG && code_of(subreg_inner(x)) == REG && !hard_regno_p(reg_number(subreg_inner(x)))) {
    int r = reg_number(subreg_inner(x));
    cse_reg_info_record *p = lookup_reg_record(r);
    if (p->synced_tick >= 0 && p->synced_tick != p->tick) {
      // Exactly one tick behind is read as a store of just this part of the register, so the
      // entries for its other parts are kept. More than one tick and no such conclusion is drawn.
      if (p->tick == p->synced_tick + 1)
        remove_entries_using_subreg(r, subreg_byte(x), mode_of(x));
      else
        remove_entries_using_reg(r);
    }
    lookup_reg_record(r)->synced_tick = lookup_reg_record(r)->tick;
    return 0;
  }
  int changed = 0;
  if (code == COMPARE || rtx_class(code) == '<') {
    for (int i = 0; i < 2; i++) {
      rtx op = rtx_op(x, i);
      // Registers that are compared get a quantity even if nothing else is known, because that is
      // where a condition on them is kept.
      if (op && code_of(op) == REG && !reg_has_qty(reg_number(op)) && assign_register_quantities(op, nullptr, false)) {
        rebucket_register_entries(op);
        changed = 1;
      }
    }
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      changed |= refresh_register_entries(rtx_op(x, i));
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++) changed |= refresh_register_entries(rtx_vec_elt(x, i, j));
  }
  return changed;
}

// Prepares the registers of x so that x can be inserted. A register joins the first register of
// class_elt's class that has its mode, or starts a quantity of its own. Nonzero means that the
// hash of x may have changed and that rebucket_register_entries is due, as enter_expression does.
int assign_register_quantities(rtx x, cse_table_elt *class_elt, bool being_set) {
  if (code_of(x) == REG) {
    int r = reg_number(x);
    if (reg_has_qty(r)) {
      // A quantity already there is kept, except that a register being set in the same mode gets a
      // new one. A quantity of another mode is never replaced here.
      if (qty_of(reg_qty(r)).mode != mode_of(x)) return 0;
      if (!being_set) return 0;
    }
    if (class_elt)
      for (cse_table_elt *p = class_elt->class_head; p; p = p->class_next)
        if (code_of(p->expr) == REG && mode_of(p->expr) == mode_of(x)) {
          make_regs_eqv(r, reg_number(p->expr));
          return 1;
        }
    if (!being_set) {
      cse_reg_info_record *rec = lookup_reg_record(r);
      // Moves the distance between the ticks from one to two, so that refresh_register_entries
      // does not take it for a store of a single part and removes the register's entries in full.
      if (rec->synced_tick >= 0 && rec->tick == rec->synced_tick + 1) rec->tick++;
    }
    make_new_qty(r, mode_of(x));
    return 1;
  }
  if (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG && !reg_has_qty(reg_number(subreg_inner(x)))) {
    assign_register_quantities(subreg_inner(x), nullptr, false);
    refresh_register_entries(x);
    return 1;
  }
  return refresh_register_entries(x);
}

// Refines rtx_varies_p for the alias tests: a register with a known constant does not vary, nor
// does such a register plus an integer, nor a sum of two such registers. This lets more stores be
// proved apart from the entries in the table.
bool varies_given_constants_p(rtx x, bool for_alias) {
  auto known = [](rtx r) {
    if (code_of(r) != REG || !reg_has_qty(reg_number(r))) return false;
    cse_quantity &q = qty_of(reg_qty(reg_number(r)));
    return q.mode == mode_of(r) && q.equal_constant;
  };
  if (known(x)) return false;
  if (code_of(x) == PLUS && code_of(rtx_op(x, 1)) == CONST_INT && known(rtx_op(x, 0))) return false;
  if (code_of(x) == PLUS && known(rtx_op(x, 0)) && known(rtx_op(x, 1))) return false;
  return rtx_varies_p(x, for_alias);
}

// Looks for a memory reference anywhere inside x that a store to the given place may change.
bool alias_form_conflicts(rtx x, rtx stored, machine_mode store_mode) {
  if (!x) return false;
  if (code_of(x) == MEM && mem_read_after_write_p(stored, store_mode, x, varies_given_constants_p)) return true;
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e' && alias_form_conflicts(rtx_op(x, i), stored, store_mode)) return true;
    if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (alias_form_conflicts(rtx_vec_elt(x, i, j), stored, store_mode)) return true;
  }
  return false;
}

// Forgets what the table says about a place that is being stored. Entries for a register itself
// are unlinked now, while those that mention it are only outdated by its tick. Memory entries go
// when they may overlap the store. store_mode VOID stands for the mode of x.
void invalidate(rtx x, machine_mode store_mode) {
  switch (code_of(x)) {
    case SUBREG:
    case EXPR_LIST:
      invalidate(rtx_op(x, 0), VOID);
      return;
    case PARALLEL:
      for (int i = rtx_vec_len(x, 0) - 1; i >= 0; i--) invalidate(rtx_vec_elt(x, 0, i), VOID);
      return;
    case REG: {
      int r = reg_number(x);
      // Must come before the register leaves its class: its entries lie in the bucket of its old
      // quantity.
      unsigned h = table_hash(x, mode_of(x));
      remove_reg_from_class(r);
      lookup_reg_record(r)->tick++;
      if (!hard_regno_p(r)) {
        while (cse_table_elt *p = find_entry_to_remove(x, h, mode_of(x))) unlink_table_entry(p, h);
        return;
      }
      int end = covered_end(r, mode_of(x));
      bool present = false;
      for (int i = r; i < end; i++) {
        present |= hard_reg_set_test(hard_regs_in_table, i);
        hard_reg_set_remove(hard_regs_in_table, i);
        // The first register was handled before the branch for pseudos; the rest of a
        // multi-register value gets the same treatment here.
        if (i > r) {
          remove_reg_from_class(i);
          lookup_reg_record(i)->tick++;
        }
      }
      if (!present) return;
      for (unsigned b = 0; b < table_buckets; b++) {
        cse_table_elt *next;
        for (cse_table_elt *p = table[b]; p; p = next) {
          next = p->bucket_next;
          if (code_of(p->expr) != REG) continue;
          int pr = reg_number(p->expr);
          if (!hard_regno_p(pr)) continue;
          int pend = covered_end(pr, mode_of(p->expr));
          // Removes any entry that overlaps the stored registers, not only an equal one. A store
          // to registers 0 and 1 has end 2, so an entry covering 1 and 2 goes, as 3 > 0 and 1 < 2.
          if (pend > r && pr < end) unlink_table_entry(p, b);
        }
      }
      return;
    }
    case MEM: {
      rtx canon = canon_rtx(x);
      if (store_mode == VOID) store_mode = mode_of(canon);
      for (unsigned b = 0; b < table_buckets; b++) {
        cse_table_elt *next;
        for (cse_table_elt *p = table[b]; p; p = next) {
          next = p->bucket_next;
          if (!p->reads_memory) continue;
          // The canonical address form is worked out once per element and kept, since a class of
          // memory entries is tested against many stores.
          if (!p->alias_form) p->alias_form = canon_rtx(p->expr);
          if (alias_form_conflicts(p->alias_form, canon, store_mode)) unlink_table_entry(p, b);
        }
      }
      return;
    }
    default:
      report_internal_abort("cse.c", 1971, "invalidate");
  }
}

void invalidate_all_memory() {
  for (unsigned b = 0; b < table_buckets; b++) {
    cse_table_elt *next;
    for (cse_table_elt *p = table[b]; p; p = next) {
      next = p->bucket_next;
      if (p->reads_memory) unlink_table_entry(p, b);
    }
  }
}

// After a call, registers the callee may change lose their quantity and get a new tick, and
// register entries that overlap one of them are unlinked. The walk over the table is skipped when
// none of them was ever entered.
void invalidate_call_clobbered() {
  bool any = false;
  for (int r = 0; r < hard_reg_limit; r++)
    if (hard_reg_set_test(call_clobbered_set, r)) {
      remove_reg_from_class(r);
      cse_reg_info_record *p = lookup_reg_record(r);
      if (p->tick >= 0) p->tick++;
      any |= hard_reg_set_test(hard_regs_in_table, r);
    }
  if (!any) return;
  for (unsigned b = 0; b < table_buckets; b++) {
    cse_table_elt *next;
    for (cse_table_elt *p = table[b]; p; p = next) {
      next = p->bucket_next;
      if (code_of(p->expr) != REG || !hard_regno_p(reg_number(p->expr))) continue;
      int r = reg_number(p->expr);
      for (int i = r; i < covered_end(r, mode_of(p->expr)); i++)
        if (i < hard_reg_limit && hard_reg_set_test(call_clobbered_set, i)) {
          unlink_table_entry(p, b);
          break;
        }
    }
  }
}

// Empties the table within a range, where reset_block_tables would lose the quantities of
// everything. Registers go through invalidate so that their records forget the value as well. The
// inner loop ends because either branch removes the bucket's first element.
void flush_table() {
  for (unsigned b = 0; b < table_buckets; b++)
    while (cse_table_elt *p = table[b]) {
      if (code_of(p->expr) == REG)
        invalidate(p->expr, p->mode);
      else
        unlink_table_entry(p, b);
    }
}

// For a partial store the whole register or memory underneath is invalidated. Destinations of
// other kinds, such as PC, have nothing in the table and are passed over.
void invalidate_store_target(rtx dest) {
  rtx_code c = code_of(dest);
  if (c == STRICT_LOW_PART || c == ZERO_EXTRACT)
    invalidate(rtx_op(dest, 0), mode_of(dest));
  else if (c == REG || c == SUBREG || c == MEM)
    invalidate(dest, VOID);
}

void invalidate_clobbered(rtx pattern) {
  if (code_of(pattern) == CLOBBER) {
    invalidate_store_target(rtx_op(pattern, 0));
  } else if (code_of(pattern) == PARALLEL) {
    for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
      rtx e = rtx_vec_elt(pattern, 0, i);
      if (code_of(e) == CLOBBER) invalidate_store_target(rtx_op(e, 0));
    }
  }
}

// Whether the address steps the stack pointer. If so the pointer's tick goes up, so that entries
// mentioning its old value become stale, and an entry for the pointer itself is removed.
int stack_pointer_autoinc_p(rtx address) {
  if (rtx_class_of(address) != 'a' || rtx_op(address, 0) != stack_pointer_reg) return 0;
  cse_reg_info_record *p = lookup_reg_record(stack_pointer_regnum);
  if (p->tick >= 0) p->tick++;
  if (hard_reg_set_test(hard_regs_in_table, stack_pointer_regnum)) invalidate(stack_pointer_reg, VOID);
  return 1;
}

// Handles a store in code that the path jumps around but that may have run. A store to a
// structure, a block or a varying address drops the whole of memory from the table; other stores
// only drop their own target. Clobbers are left to invalidate_clobbered.
void skipped_store_callback(rtx dest, rtx setter, void *) {
  if (code_of(dest) == MEM) {
    if (!stack_pointer_autoinc_p(mem_address(dest)) &&
        (in_struct_flag(dest) || mode_of(dest) == BLK || varies_given_constants_p(mem_address(dest), false))) {
      invalidate_all_memory();
      return;
    }
  }
  if (code_of(setter) == CLOBBER || code_of(dest) == PC) return;
  invalidate_store_target(dest);
}

bool const_or_pure_call_p(rtx insn) { return unchanging_flag(insn) || pure_call_p(insn); }

// Used when a path goes around a block: the range continues after the label, but the block may
// have been executed, so what it stores, clobbers or calls must not be remembered. The insns run
// from start up to the next label.
void apply_skipped_block_effects(rtx start) {
  for (rtx insn = start; insn && code_of(insn) != CODE_LABEL; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    if (code_of(insn) == CALL_INSN) {
      if (!const_or_pure_call_p(insn)) invalidate_all_memory();
      invalidate_call_clobbered();
    }
    invalidate_clobbered(insn_pattern(insn));
    walk_pattern_stores(insn_pattern(insn), skipped_store_callback, nullptr);
  }
}

// =====================================================================
// Trivially dead insns.

void count_register_uses(rtx x, std::vector<int> &counts, rtx dest, int delta) {
  while (x) {
    rtx_code code = code_of(x);
    switch (code) {
      case EXPR_LIST:
      case INSN_LIST:
        // A register that a REG_EQUAL note mentions counts as used, so its setter is kept while
        // the note is there.
        if (code == EXPR_LIST && (note_kind(x) == REG_EQUAL ||
                                  (note_kind(x) != REG_NONNEG && note_datum(x) && code_of(note_datum(x)) == USE)))
          count_register_uses(note_datum(x), counts, nullptr, delta);
        x = note_next(x);
        continue;
      case CALL_INSN:
        count_register_uses(call_usage(x), counts, nullptr, delta);
        [[fallthrough]];
      case INSN:
      case JUMP_INSN:
        count_register_uses(insn_pattern(x), counts, nullptr, delta);
        x = insn_reg_notes(x);
        dest = nullptr;
        continue;
      case SET:
        if (code_of(set_dest(x)) != REG) count_register_uses(set_dest(x), counts, nullptr, delta);
        // When the source has side effects the insn stays anyway, so a use of its own destination
        // is a true use.
        dest = rtx_has_side_effects_p(set_src(x)) ? nullptr : set_dest(x);
        x = set_src(x);
        continue;
      case CLOBBER:
        if (code_of(rtx_op(x, 0)) == MEM) {
          x = mem_address(rtx_op(x, 0));
          dest = nullptr;
          continue;
        }
        return;
      case CONST_INT:
      case CONST_DOUBLE:
      case CONST_VECTOR:
      case CONST:
      case PC:
      case LABEL_REF:
      case SYMBOL_REF:
      case CC0:
        return;
      case REG:
        if (x != dest && reg_number(x) < int(counts.size())) counts[reg_number(x)] += delta;
        return;
      default:
        break;
    }
    const char *format = rtx_format(code);
    int last = rtx_length(code) - 1;
    for (int i = last; i >= 0; i--) {
      if (format[i] == 'e') {
        if (i == 0) {
          // Operand 0 is taken by the outer loop, which keeps dest, in place of a recursive call.
          x = rtx_op(x, 0);
          goto next;
        }
        count_register_uses(rtx_op(x, i), counts, dest, delta);
      } else if (format[i] == 'E' && rtx_vec(x, i)) {
        for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) count_register_uses(rtx_vec_elt(x, i, j), counts, dest, delta);
      }
    }
    return;
  next:;
  }
}

// A set can go when it does nothing, or when it stores a pseudo that nothing counted uses and its
// source has no side effects. Sets of hard registers and memory are kept, and so is a pseudo too
// new to have a count.
bool set_needed_p(rtx set, const std::vector<int> &counts) {
  if (noop_set_p(set)) return false;
  rtx d = set_dest(set);
  if (code_of(d) != REG || hard_regno_p(reg_number(d))) return true;
  if (reg_number(d) >= int(counts.size()) || counts[reg_number(d)] != 0) return true;
  if (rtx_has_side_effects_p(set_src(set))) return true;
  return current_function && d == current_function->arg_base_pointer;
}

// A parallel is needed if one of its sets is, or if it has a part other than sets, clobbers and
// uses. A pattern that is neither a set nor a parallel is taken as needed.
bool insn_needed_p(rtx insn, const std::vector<int> &counts) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == SET) return set_needed_p(pattern, counts);
  if (code_of(pattern) == PARALLEL) {
    for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
      rtx e = rtx_vec_elt(pattern, 0, i);
      if (code_of(e) == SET) {
        if (set_needed_p(e, counts)) return true;
      } else if (code_of(e) != CLOBBER && code_of(e) != USE) {
        return true;
      }
    }
    return false;
  }
  return true;
}

// Tries to turn the last insn of a library call into a direct set of the value its REG_EQUAL note
// gives. On success the calling sequence before it computes nothing that is wanted, so the
// REG_RETVAL note goes and the sweep deletes the rest.
bool simplify_dead_libcall(rtx insn) {
  rtx note = lookup_reg_note(insn, REG_EQUAL, nullptr);
  if (!note) return false;
  rtx value = note_datum(note);
  if (rtx simpler = simplify_by_rtx_class(value)) value = simpler;
  rtx set = insn_single_set(insn);
  if (set && validate_change(insn, &set_src(set), value, false)) {
    if (rtx retval = lookup_reg_note(insn, REG_RETVAL, nullptr)) remove_note(insn, retval);
    return true;
  }
  return false;
}

}  // namespace

// Counts the uses of each register, then sweeps backwards so that one pass is enough. If one
// register is set from another plus 1 and never used, its setter is deleted first, which lowers
// the other's count to 0 before that one's setter is reached.
void delete_dead_insns(rtx insns, int register_count, int preserve_basic_blocks) {
  std::vector<int> counts(register_count > 0 ? register_count : 0, 0);
  for (rtx insn = insns; insn; insn = insn_next(insn))
    if (insn_p(insn)) count_register_uses(insn, counts, nullptr, 1);

  auto sweep = [&](rtx last, rtx stop) {
    bool in_libcall = false, dead_libcall = false;
    rtx prev;
    // The stop insn is not examined, so with basic blocks preserved a block's first insn stays.
    // prev is read first, as the insn may be unlinked in the body.
    for (rtx insn = last; insn && insn != stop; insn = prev) {
      prev = insn_prev(insn);
      if (!insn_p(insn) || insn_deleted_p(insn)) continue;
      bool live;
      // Going backwards, the insn with REG_RETVAL is met first and the one with REG_LIBCALL last.
      // Between them the sequence lives or dies as a whole, since its single insns say nothing
      // about whether the call is wanted.
      if (lookup_reg_note(insn, REG_RETVAL, nullptr)) {
        live = true;
        in_libcall = true;
        dead_libcall = simplify_dead_libcall(insn);
      } else if (in_libcall) {
        live = !dead_libcall;
      } else {
        live = insn_needed_p(insn, counts);
      }
      bool first_of_libcall = lookup_reg_note(insn, REG_LIBCALL, nullptr) != nullptr;
      if (!live) {
        count_register_uses(insn, counts, nullptr, -1);
        if (preserve_basic_blocks)
          delete_insn(insn);
        else
          delete_insn_and_related(insn);
      }
      if (first_of_libcall) in_libcall = dead_libcall = false;
    }
  };

  if (preserve_basic_blocks) {
    for (int b = 0; b < basic_block_count; b++) {
      cfg_block *bb = basic_block_at(b);
      sweep(bb->end, bb->head);
    }
    return;
  }
  rtx last = insns;
  while (last && insn_next(last)) last = insn_next(last);
  sweep(last, nullptr);
}

// =====================================================================
// Folding with known equivalences.

namespace {

rtx fold_with_equivalences(rtx x, rtx insn);
rtx known_constant_value(rtx x);

// Addresses based on the frame, the stack or the arguments cannot be zero, so fold_comparison can
// decide a test of one against zero.
bool nonzero_address_p(rtx x) {
  auto base_ok = [](rtx b) {
    return b == frame_pointer_reg || b == hard_frame_pointer_reg || b == virtual_stack_vars_reg ||
           b == virtual_incoming_args_reg || b == stack_pointer_reg || b == virtual_stack_dynamic_reg ||
           b == virtual_outgoing_args_reg;
  };
  if (base_ok(x) && x != virtual_stack_dynamic_reg && x != virtual_outgoing_args_reg && x != stack_pointer_reg)
    return true;
  if (x == stack_pointer_reg || x == virtual_stack_dynamic_reg || x == virtual_outgoing_args_reg) return true;
  if (code_of(x) == PLUS && code_of(rtx_op(x, 1)) == CONST_INT) {
    rtx b = rtx_op(x, 0);
    if (base_ok(b)) return true;
    if (b == arg_pointer_reg && fixed_for_cse(arg_pointer_regnum)) return true;
  }
  return code_of(x) == ADDRESSOF;
}

bool commutative_code_p(rtx_code code) {
  return code == NE || code == EQ || rtx_class(code) == 'c' || code == LTGT || code == UNEQ || code == ORDERED ||
         code == UNORDERED;
}

// The constant a register's quantity holds, as the general folding rule
// takes it: not a register and not a frame address.
rtx reg_quantity_constant(rtx x) {
  if (code_of(x) != REG || !reg_has_qty(reg_number(x))) return nullptr;
  cse_quantity &q = qty_of(reg_qty(reg_number(x)));
  if (!q.equal_constant || code_of(q.equal_constant) == REG || code_of(q.equal_constant) == PLUS) return nullptr;
  return q.equal_constant;
}

// The head of the register's quantity, or x itself if it is a hard register, has no quantity or
// leads it already. A hard register at the head is used only if it has a register class.
rtx canonical_register(rtx x) {
  int r = reg_number(x);
  if (hard_regno_p(r) || !reg_has_qty(r)) return x;
  cse_quantity &q = qty_of(reg_qty(r));
  int first = q.head_reg;
  if (first < 0 || first == r) return x;
  if (!hard_regno_p(first)) {
    rtx reg = regno_reg_rtx(first);
    return reg ? reg : x;
  }
  if (hard_reg_class(first) != NO_REGS) return gen_rtx_REG(q.mode, first);
  return x;
}

// Replaces registers by the heads of their quantities, in place, and returns the new x. With an
// insn, some changes are only queued, so the caller has to run apply_pending_changes before it
// looks at the result. Constants and jump tables come back unchanged.
rtx canonicalize_registers(rtx x, rtx insn) {
  if (!x) return x;
  rtx_code code = code_of(x);
  switch (code) {
    case PC:
    case CC0:
    case CONST:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case SYMBOL_REF:
    case LABEL_REF:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
      return x;
    case REG:
      return canonical_register(x);
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      rtx op = rtx_op(x, i);
      if (!op) continue;
      rtx n = canonicalize_registers(op, insn);
      if (n == op) continue;
      bool queue = false;
      if (insn && code_of(op) == REG && code_of(n) == REG) {
        int icode = recognize_insn_cached(insn);
        // A swap between a hard register and a pseudo may make the insn unrecognisable, and an
        // operand that must match another can only change together with it. Such changes are
        // queued as a group; other replacements are written directly.
        queue = hard_regno_p(reg_number(op)) != hard_regno_p(reg_number(n)) || icode < 0 ||
                insn_pattern_table[icode].n_dups > 0;
      }
      if (queue)
        validate_change(insn, &rtx_op(x, i), n, true);
      else
        rtx_op(x, i) = n;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        rtx_vec_elt(x, i, j) = canonicalize_registers(rtx_vec_elt(x, i, j), insn);
    }
  }
  return x;
}

// The constant that x is known to equal, in x's mode, or null. Memory is first folded, which reads
// the constant pool, and then looked up in the table.
rtx known_constant_value(rtx x) {
  if (!x) return nullptr;
  if (code_of(x) == REG && reg_has_qty(reg_number(x))) {
    rtx c = qty_of(reg_qty(reg_number(x))).equal_constant;
    if (c && constant_p(c)) x = try_gen_lowpart(mode_of(x), c);
    if (!x) return nullptr;
  }
  if (constant_p(x)) return x;
  if (code_of(x) == MEM) {
    rtx folded = fold_with_equivalences(x, nullptr);
    if (folded && constant_p(folded)) return folded;
    if (cse_table_elt *p = lookup_in_mode(x, mode_of(x)))
      for (p = p->class_head; p; p = p->class_next)
        if (p->constant_like && constant_p(p->expr)) return p->expr;
  }
  return nullptr;
}

// Rounds up, so a cost of 5 counts as 3. improve_address compares these halves to break ties
// between equally cheap addresses.
int halved_cost(rtx x) { return code_of(x) == REG ? 0 : (cse_expr_cost(x, SET) + 1) / 2; }

// Tries to replace the address at loc by a cheaper equal one from the table, changing the insn
// only where validate_change accepts. Constant addresses and a frame or argument base, alone or
// with an integer offset, are left as they are.
void improve_address(rtx insn, rtx *loc, machine_mode mode) {
  rtx addr = *loc;
  rtx_code code = code_of(addr);
  if (code == ADDRESSOF || code == LABEL_REF || code == SYMBOL_REF || code == CONST_INT || code == CONST ||
      code == CONST_DOUBLE)
    return;
  auto special = [](rtx r) {
    return code_of(r) == REG && (reg_number(r) == frame_pointer_regnum || reg_number(r) == hard_frame_pointer_regnum ||
                                 reg_number(r) == arg_pointer_regnum);
  };
  if (special(addr) || (code == PLUS && special(rtx_op(addr, 0)) && code_of(rtx_op(addr, 1)) == CONST_INT)) return;

  if (code != REG) {
    // Works on a copy, as folding may change operands in place and the old address is still in the
    // insn.
    rtx folded = fold_with_equivalences(copy_rtx(addr), nullptr);
    if (folded != addr) {
      int ac = address_cost_estimate(addr, mode), fc = address_cost_estimate(folded, mode);
      int ar = rtx_cost_estimate(addr, MEM), fr = rtx_cost_estimate(folded, MEM);
      // At equal address cost the form that is more costly as an expression wins, because the
      // addressing mode then does that work for nothing; with no such gain, fewer registers
      // decide.
      if (fc < ac || (fc == ac && fr > ar) || (fc == ac && fr <= ar && cse_register_cost(folded) < cse_register_cost(addr)))
        if (validate_change(insn, loc, folded, false)) addr = folded;
    }
  }

  hash_unrecordable = false;
  unsigned h = canon_hash_preserving_flags(addr, SI);
  {
    bool u = hash_unrecordable;
    hash_unrecordable = false;
    // Hashed again for the sake of hash_unrecordable alone, which the call above restored. An
    // address that may not be recorded ends the search.
    canon_hash(addr, SI);
    u = hash_unrecordable;
    hash_unrecordable = false;
    if (u) return;
  }
  cse_table_elt *elt = lookup_entry(addr, h & 31, SI);
  if (elt) {
    for (cse_table_elt *p = elt->class_head; p; p = p->class_next) p->tried = 0;
    for (;;) {
      int best_cost = address_cost_estimate(addr, mode);
      int best_half = (elt->expr_cost + 1) / 2;
      cse_table_elt *best = nullptr;
      for (cse_table_elt *p = elt->class_head; p; p = p->class_next) {
        if (p->tried || !elt_valid_p(p)) continue;
        int c = address_cost_estimate(p->expr, mode), half = (p->expr_cost + 1) / 2;
        // On a tie the dearer expression is preferred, as more arithmetic then moves into the
        // address.
        if (c < best_cost || (c == best_cost && half > best_half)) {
          best_cost = c;
          best_half = half;
          best = p;
        }
      }
      if (!best) break;
      if (validate_change(insn, loc, canonicalize_registers(copy_rtx(best->expr), nullptr), false)) return;
      // A refused member is passed over in the next round, so each round removes one candidate and
      // the loop ends.
      best->tried = 1;
    }
    return;
  }
  if (!flag_expensive_optimizations) return;
  char cls = rtx_class_of(addr);
  // The sum itself is not in the table. If it is a register and an integer, the integer is
  // combined with the register's equivalents and these sums are tried as addresses.
  if ((cls != '2' && cls != 'c') || code_of(rtx_op(addr, 0)) != REG || code_of(rtx_op(addr, 1)) != CONST_INT) return;
  rtx c = rtx_op(addr, 1);
  cse_table_elt *re = lookup_in_mode(rtx_op(addr, 0), SI);
  if (!re) return;
  for (cse_table_elt *p = re->class_head; p; p = p->class_next) p->tried = 0;
  for (;;) {
    int best_cost = address_cost_estimate(addr, mode);
    int best_half = halved_cost(addr);
    cse_table_elt *best = nullptr;
    rtx best_rtx = nullptr;
    int count = 0;
    // Looks at no more than 32 members per round, as building and pricing a candidate for a long
    // class would take too much time.
    for (cse_table_elt *p = re->class_head; p && count < 32; p = p->class_next, count++) {
      if (p->tried || !elt_valid_p(p)) continue;
      rtx candidate = simplify_gen_binary(code_of(addr), SI, p->expr, c);
      int cost = address_cost_estimate(candidate, mode), half = halved_cost(candidate);
      if (cost < best_cost || (cost == best_cost && half > best_half)) {
        best_cost = cost;
        best_half = half;
        best = p;
        best_rtx = candidate;
      }
    }
    if (!best) return;
    if (validate_change(insn, loc, canonicalize_registers(copy_rtx(best_rtx), nullptr), false)) return;
    best->tried = 1;
  }
}

// Finds what a test against zero really compares. (ne (lt a b) 0) becomes lt a b, and (eq (lt a b)
// 0) becomes ge a b, also when the comparison is only known through the first operand's class. The
// new code is returned, and the operands and their modes through the pointers.
rtx_code resolve_comparison_operands(rtx_code code, rtx *parg1, rtx *parg2, machine_mode *pmode1,
                                     machine_mode *pmode2) {
  rtx arg1 = *parg1, arg2 = *parg2;
  // The zero of a mode: the shared (const_int 0) for integer and
  // condition-code modes, the mode's own zero for the others.
  auto zero_of = [](rtx x, machine_mode m) {
    return x && (x == mode_constants[0][m] || (x == const_int_0 && !float_mode_p(m)));
  };
  // A comparison found may itself be a test against zero, so it is taken apart again. The guard
  // keeps classes that refer to each other from looping for ever.
  for (int guard = 0; guard < 32 && zero_of(arg2, mode_of(arg1)); guard++) {
    rtx candidate = nullptr;
    bool reverse = false;
    if (code_of(arg1) == COMPARE && arg2 == const_int_0) {
      candidate = arg1;
    } else if (rtx_class_of(arg1) == '<' && code == NE) {
      candidate = arg1;
    } else if (rtx_class_of(arg1) == '<' && code == EQ) {
      candidate = arg1;
      reverse = true;
    } else {
      cse_table_elt *p = lookup_in_mode(arg1, mode_of(arg1));
      // The class begins with a constant, so the caller can decide the comparison from that
      // without looking further.
      if (p && p->class_head->constant_like) break;
      if (p)
        for (p = p->class_head; p; p = p->class_next) {
          if (!elt_valid_p(p)) continue;
          rtx e = p->expr;
          bool one_bit = mode_class_of(p->mode) == MODE_INT && mode_bitsize(p->mode) == 1;
          if (code_of(e) == COMPARE) {
            candidate = e;
            break;
          }
          if (rtx_class_of(e) == '<') {
            if (code == NE || (code == LT && one_bit)) {
              candidate = e;
              break;
            }
            if (code == EQ || (code == GE && one_bit)) {
              candidate = e;
              reverse = true;
              break;
            }
          }
          // Puts an address known to be nonzero in place of the operand, which the caller can then
          // fold against zero.
          if (nonzero_address_p(e)) arg1 = e;
        }
    }
    if (!candidate) break;
    if (reverse) {
      rtx_code r = comparison_code_reversed(candidate, nullptr);
      // Some comparisons have no reverse, so the operands stay as found and the code is not
      // changed.
      if (r == UNKNOWN) break;
      code = r;
    } else if (rtx_class_of(candidate) == '<') {
      code = code_of(candidate);
    }
    arg1 = rtx_op(candidate, 0);
    arg2 = rtx_op(candidate, 1);
  }
  *pmode1 = mode_of(arg1);
  *pmode2 = mode_of(arg2);
  *parg1 = fold_with_equivalences(arg1, nullptr);
  *parg2 = fold_with_equivalences(arg2, nullptr);
  return code;
}

// A constant known for the subreg itself wins. After that a subreg wider than its register and one
// that is narrower are treated in different ways; x is returned when nothing is known.
rtx fold_subreg(rtx x, rtx insn) {
  if (rtx c = lookup_class_member_of_code(x, CONST_INT)) return c;
  if (rtx c = lookup_class_member_of_code(x, CONST_DOUBLE)) return c;
  rtx inner = subreg_inner(x);
  machine_mode xm = mode_of(x), im = mode_of(inner);
  if (mode_size(xm) > mode_size(im)) {
    // The wider form is only handled within one word.
    if (mode_size(xm) > 4 || mode_size(im) > 4) return x;
    if (cse_table_elt *p = lookup_in_mode(inner, im))
      for (p = p->class_head; p; p = p->class_next) {
        if (constant_p(p->expr) && mode_of(p->expr) == VOID) return p->expr;
        if (code_of(p->expr) == SUBREG && mode_of(subreg_inner(p->expr)) == xm && elt_valid_p(p))
          return copy_rtx(subreg_inner(p->expr));
      }
    return x;
  }
  rtx new_inner = fold_with_equivalences(inner, insn);
  if (rtx c = known_constant_value(new_inner)) new_inner = c;
  if (new_inner != inner)
    if (rtx s = simplify_subreg(xm, new_inner, im, subreg_byte(x))) return s;
  // For the low part of a register the value may be computable in the narrow mode: if the register
  // is known as an operation on values that are themselves widened from the narrow mode, the same
  // operation is done on their constants.
  if (code_of(new_inner) == REG && mode_size(xm) < mode_size(mode_of(new_inner)) && subreg_lowpart_p(x)) {
    cse_table_elt *p = lookup_in_mode(new_inner, mode_of(new_inner));
    if (p) p = p->class_head;
    for (; p; p = p->class_next) {
      rtx e = p->expr;
      rtx_code ec = code_of(e);
      char cls = rtx_class(ec);
      if (cls == '1' && ec != SIGN_EXTEND && ec != ZERO_EXTEND && code_of(rtx_op(e, 0)) == SUBREG &&
          mode_of(subreg_inner(rtx_op(e, 0))) == xm && mode_class_of(xm) == mode_class_of(mode_of(rtx_op(e, 0)))) {
        rtx y = subreg_inner(rtx_op(e, 0));
        if (code_of(y) != REG && !constant_p(y)) y = fold_with_equivalences(y, nullptr);
        if (rtx c = known_constant_value(y))
          if (rtx s = simplify_unary_operation(ec, xm, c, xm)) return s;
        continue;
      }
      // In these codes the low bits of the result depend on high bits of the operands, so doing
      // them in the narrow mode would give another value.
      if ((cls == '2' || cls == 'c') && ec != DIV && ec != MOD && ec != UDIV && ec != UMOD && ec != ASHIFTRT &&
          ec != LSHIFTRT && ec != ROTATE && ec != ROTATERT) {
        auto fits = [xm](rtx op) {
          return constant_p(op) || (code_of(op) == SUBREG && mode_of(subreg_inner(op)) == xm);
        };
        rtx a = rtx_op(e, 0), b = rtx_op(e, 1);
        if (!fits(a) || !fits(b)) continue;
        rtx ca = gen_lowpart_common(xm, a), cb = gen_lowpart_common(xm, b);
        if (ca && code_of(ca) != REG && !constant_p(ca)) ca = fold_with_equivalences(ca, nullptr);
        if (cb && code_of(cb) != REG && !constant_p(cb)) cb = fold_with_equivalences(cb, nullptr);
        ca = known_constant_value(ca);
        cb = known_constant_value(cb);
        if (!ca || !cb) continue;
        if (ec == ASHIFT && code_of(cb) == CONST_INT && int_value(cb) >= int(mode_bitsize(xm))) {
          // A count that fits the wide mode but not the narrow one leaves no bits in the low part:
          // a word shifted left by 10 has a low byte of 0.
          if (int_value(cb) < int(mode_bitsize(mode_of(e)))) return const_int_0;
          continue;
        }
        if (rtx s = simplify_binary_operation(ec, xm, ca, cb)) return s;
        continue;
      }
      if (ec == SUBREG && mode_of(subreg_inner(e)) == xm && mode_size(mode_of(new_inner)) <= 4 && elt_valid_p(p))
        return copy_rtx(subreg_inner(e));
    }
  }
  return x;
}

// Tries to replace a load by the constant it reads, from the constant pool or a jump table. With
// an insn, its address is improved on the way. The address is split into base and offset, and any
// other shape of address returns x.
rtx fold_mem(rtx x, rtx insn) {
  if (insn) improve_address(insn, &mem_address(x), mode_of(x));
  rtx addr = fold_with_equivalences(mem_address(x), nullptr);
  if (code_of(addr) == REG && reg_has_qty(reg_number(addr))) {
    cse_quantity &q = qty_of(reg_qty(reg_number(addr)));
    if (q.mode == mode_of(addr) && q.equal_constant && constant_p(q.equal_constant)) addr = q.equal_constant;
  }
  rtx base = nullptr;
  int32_t offset = 0;
  if (code_of(addr) == LABEL_REF || code_of(addr) == SYMBOL_REF) {
    base = addr;
  } else if (code_of(addr) == CONST && code_of(rtx_op(addr, 0)) == PLUS &&
             code_of(rtx_op(rtx_op(addr, 0), 1)) == CONST_INT) {
    base = rtx_op(rtx_op(addr, 0), 0);
    offset = int_value(rtx_op(rtx_op(addr, 0), 1));
  } else if (code_of(addr) == LO_SUM && code_of(rtx_op(addr, 1)) == SYMBOL_REF) {
    base = rtx_op(addr, 1);
  } else if (code_of(addr) == ADDRESSOF) {
    return change_address(x, VOID, addr);
  } else {
    return x;
  }
  machine_mode xm = mode_of(x);
  if (code_of(base) == SYMBOL_REF && symbol_pool_p(base)) {
    rtx c = pool_constant_of_address(base);
    if (!c) return x;
    machine_mode cm = pool_mode_of_address(base);
    if (constant_p(c) && code_of(c) != CONST_INT) pool_constant_cost = code_of(c) == REG ? 0 : cse_expr_cost(c, SET);
    if (offset == 0 && xm == cm) return c;
    if (!constant_p(c)) return x;
    // Reading one word of a wider pool constant: offset 4 of an eight-byte constant is its word 1.
    // Other offsets are only handled at 0, through the low part.
    if (mode_class_of(xm) == MODE_INT && mode_size(xm) == 4 && offset % 4 == 0 && offset >= 0)
      if (rtx w = operand_subword(c, offset / 4, false, cm)) return w;
    if (offset == 0)
      if (rtx low = try_gen_lowpart(xm, c)) return low;
    return x;
  }
  if (code_of(base) == LABEL_REF && offset >= 0) {
    // A label followed directly by a jump table. With four-byte entries, offset 8 is entry 2. An
    // index past the end, or a load in another mode than the table's, is left alone.
    rtx label = label_ref_label(base);
    rtx table_insn = label ? insn_next(label) : nullptr;
    if (!table_insn || code_of(table_insn) != JUMP_INSN) return x;
    rtx body = insn_pattern(table_insn);
    if (code_of(body) != ADDR_VEC && code_of(body) != ADDR_DIFF_VEC) return x;
    machine_mode tm = mode_of(body);
    if (xm != tm || mode_size(tm) == 0) return x;
    int vec = code_of(body) == ADDR_DIFF_VEC ? 1 : 0;
    int index = offset / int(mode_size(tm));
    if (index >= rtx_vec_len(body, vec)) return x;
    rtx elt = rtx_vec_elt(body, vec, index);
    if (vec == 0) return elt;
    // Entries of this kind of table hold a distance from the table's base label, so the value is
    // the entry's label minus the base.
    rtx diff = gen_rtx_fmt_ee(MINUS, SI, elt, rtx_op(body, 0));
    if (tm != SI) diff = gen_rtx_fmt_e(TRUNCATE, tm, diff);
    return gen_rtx_fmt_e(CONST, tm, diff);
  }
  return x;
}

// Tries to decide a comparison. In turn: both sides constant, a nonzero address against zero, both
// sides equal, a condition recorded by an earlier branch, and an IOR that cannot be zero. Returns
// x when the compared mode is unknown or a condition-code mode.
rtx fold_comparison(rtx x, rtx_code code, machine_mode compared_mode, rtx folded0, rtx folded1, rtx const0,
                    rtx const1) {
  rtx op0, op1;
  if (!(const0 && const1)) {
    machine_mode m1, m2;
    code = resolve_comparison_operands(code, &folded0, &folded1, &m1, &m2);
    compared_mode = m1 != VOID ? m1 : m2;
    const0 = known_constant_value(folded0);
    const1 = known_constant_value(folded1);
    if (compared_mode == VOID || mode_class_of(compared_mode) == MODE_CC) return x;
    if (!(const0 && const1)) {
      if (const1 == const_int_0 &&
          (nonzero_address_p(folded0) || code_of(folded0) == LABEL_REF || code_of(folded0) == CONST)) {
        if (code == EQ) return const_int_0;
        if (code == NE) return const_true;
      }
      // Equal means the same rtx, registers that share a quantity, or expressions that lie in one
      // class of the table.
      bool equal = folded0 == folded1 ||
                   (code_of(folded0) == REG && code_of(folded1) == REG &&
                    reg_qty(reg_number(folded0)) == reg_qty(reg_number(folded1)) &&
                    (reg_has_qty(reg_number(folded0)) || reg_number(folded0) == reg_number(folded1)));
      if (!equal) {
        cse_table_elt *e0 = lookup_in_mode(folded0, compared_mode);
        cse_table_elt *e1 = e0 ? lookup_in_mode(folded1, compared_mode) : nullptr;
        equal = e0 && e1 && e0->class_head == e1->class_head;
      }
      if (equal) {
        // With floating point, equal operands may be NaN. Then only the codes that are also true
        // for unordered operands fold to true, and only the strict ones fold to false; EQ, for
        // example, stays open.
        if (float_mode_p(compared_mode) && !unsafe_math_flag) {
          if (code == UNEQ || code == UNLE || code == UNGE) return const_true;
          if (code == LTGT || code == LT || code == GT) return const_int_0;
        } else {
          if (code == EQ || code == LE || code == GE || code == LEU || code == GEU || code == UNEQ || code == UNLE ||
              code == UNGE || code == ORDERED)
            return const_true;
          return const_int_0;
        }
      } else if (code_of(folded0) == REG && reg_has_qty(reg_number(folded0))) {
        cse_quantity &q = qty_of(reg_qty(reg_number(folded0)));
        if (q.cond_code != UNKNOWN) {
          // Uses what a branch established about the register. If it is known to be greater than
          // 0, a test for not equal to 0 is true, and a test for less or equal is false because
          // its reverse is implied. Reversal is not tried on floating point, where an unordered
          // result breaks it.
          bool implies = comparison_implies(q.cond_code, code);
          bool implies_reversed = !float_mode_p(compared_mode) && reverse_condition(code) != UNKNOWN &&
                                  comparison_implies(q.cond_code, reverse_condition(code));
          if (implies || implies_reversed) {
            bool same = (q.cond_value && (rtx_equal_p(q.cond_value, folded1) ||
                                          (const1 && rtx_equal_p(q.cond_value, const1)))) ||
                        (code_of(folded1) == REG && q.cond_qty >= 0 && reg_qty(reg_number(folded1)) == q.cond_qty);
            if (same) return implies ? const_true : const_int_0;
          }
        }
      }
    }
  }
  op0 = const0 ? const0 : folded0;
  op1 = const1 ? const1 : folded1;
  // A value that was ORed with a nonzero constant is not zero. If that constant has the sign bit
  // of the mode set, the value is negative as well, which settles the signed comparisons too.
  if (const1 == const_int_0) {
    if (rtx y = lookup_class_member_of_code(folded0, IOR)) {
      rtx c = known_constant_value(fold_with_equivalences(rtx_op(y, 1), nullptr));
      if (c && code_of(c) == CONST_INT && int_value(c) != 0) {
        if (code == EQ) return const_int_0;
        if (code == NE) return const_true;
        machine_mode m = compared_mode != VOID ? compared_mode : mode_of(op0);
        if (mode_bitsize(m) <= 32 && mode_bitsize(m) > 0 &&
            (uint32_t(int_value(c)) & (uint32_t(1) << (mode_bitsize(m) - 1)))) {
          if (code == GE || code == GT) return const_int_0;
          if (code == LE || code == LT) return const_true;
        }
      }
    }
  }
  machine_mode m = compared_mode != VOID ? compared_mode : mode_of(op0) != VOID ? mode_of(op0) : mode_of(op1);
  return simplify_relational_operation(code, m, op0, op1);
}

// Folds an operation with two operands by way of the expressions that its first operand is known
// to equal, and otherwise leaves it to simplify_binary_operation, whose null means nothing better
// was found.
rtx fold_binary(rtx x, rtx_code code, machine_mode mode, rtx folded0, rtx folded1, rtx const0, rtx const1,
                rtx insn) {
  rtx op0 = const0 ? const0 : folded0, op1 = const1 ? const1 : folded1;
  auto known_as = [](rtx f, rtx_code c) -> rtx {
    if (code_of(f) == c) return f;
    return lookup_class_member_of_code(f, c);
  };
  bool associate = false;
  switch (code) {
    case PLUS: {
      // A label added to a difference that subtracts the same label leaves the other term. Both
      // operand orders are tried.
      for (int swap = 0; swap < 2; swap++) {
        rtx c = swap ? const0 : const1;
        rtx other = swap ? folded1 : folded0;
        if (c && code_of(c) == LABEL_REF) {
          rtx y = known_as(other, MINUS);
          if (y && code_of(rtx_op(y, 1)) == LABEL_REF && label_ref_label(rtx_op(y, 1)) == label_ref_label(c))
            return rtx_op(y, 0);
          y = known_as(other, CONST);
          if (y && code_of(rtx_op(y, 0)) == MINUS && code_of(rtx_op(rtx_op(y, 0), 1)) == LABEL_REF &&
              label_ref_label(rtx_op(rtx_op(y, 0), 1)) == label_ref_label(c))
            return rtx_op(rtx_op(y, 0), 0);
        }
      }
      // If a register holds 4, an addition of -4 that comes from a register can become a
      // subtraction of that one. The smallest integer is left out, since its negation overflows.
      if (const1 && code_of(const1) == CONST_INT && int_value(const1) < 0 && int_value(const1) != INT32_MIN &&
          code_of(folded1) == REG) {
        rtx pos = int_rtx(-int_value(const1));
        if (cse_table_elt *p = lookup_in_mode(pos, mode))
          for (p = p->class_head; p; p = p->class_next)
            if (code_of(p->expr) == REG)
              return simplify_gen_binary(MINUS, mode, folded0, canonicalize_registers(copy_rtx(p->expr), nullptr));
      }
      associate = true;
      break;
    }
    case MINUS:
      if (const1 && code_of(const1) == CONST_INT) {
        rtx y = lookup_class_member_of_code(rtx_op(x, 0), PLUS);
        if (y && code_of(rtx_op(y, 1)) == CONST_INT) {
          rtx z = rtx_add_constant(copy_rtx(y), -int_value(const1));
          return fold_with_equivalences(z, nullptr);
        }
      }
      associate = true;
      break;
    case MULT:
    case DIV:
    case UDIV:
    case AND:
    case IOR:
    case XOR:
    case ASHIFT:
    case ASHIFTRT:
    case LSHIFTRT:
    case SMIN:
    case SMAX:
    case UMIN:
    case UMAX:
      associate = true;
      break;
    default:
      break;
  }
  // Joins two steps with constants into one when the register in folded0 is known as the same
  // operation on something else: a value shifted left by 2 and then by 3 is shifted by 5, and 2
  // then 3 subtracted is 5 subtracted.
  if (associate && code_of(folded0) == REG && const1 && code_of(const1) == CONST_INT) {
    rtx y = lookup_class_member_of_code(folded0, code);
    if (y) {
      rtx k = known_constant_value(fold_with_equivalences(rtx_op(y, 1), nullptr));
      if (k && code_of(k) == CONST_INT && rtx_op(y, 0) != folded0) {
        // How the two constants combine depends on the code: shift counts, additions and
        // subtractions add up, divisors and factors multiply, and the remaining codes apply
        // themselves.
        rtx_code assoc = code;
        if (code == MULT || code == DIV || code == UDIV) assoc = MULT;
        if (code == ASHIFT || code == ASHIFTRT || code == LSHIFTRT || code == PLUS || code == MINUS) assoc = PLUS;
        rtx combined = simplify_binary_operation(assoc, mode, op1, k);
        bool ok = combined && code_of(combined) == CONST_INT;
        if (ok && (code == ASHIFT || code == ASHIFTRT || code == LSHIFTRT) &&
            (int_value(combined) < 0 || int_value(combined) >= int(mode_bitsize(mode)))) {
          // An arithmetic right shift by the width or more gives copies of the sign bit, so in 32
          // bits counts 20 and 20 become 31, not 40. The other shifts are not joined when the sum
          // is out of range.
          if (code == ASHIFTRT)
            combined = int_rtx(int(mode_bitsize(mode)) - 1);
          else
            ok = false;
        }
        if (ok) {
          rtx base = copy_rtx(rtx_op(y, 0));
          // If the base mentions the register being folded, folding it again could come back here
          // for the same register without end.
          if (!rtx_mentioned_in_p(folded0, base)) base = fold_with_equivalences(base, insn);
          return simplify_gen_binary(code, mode, base, combined);
        }
      }
    }
  }
  return simplify_binary_operation(code, mode, op0, op1);
}

// Returns the simplest form known for x, or x itself when nothing better is known. With an insn,
// operands are replaced in place where the insn stays valid; without one, x is copied before its
// first change. Callers therefore read the operand again from the insn after the call.
rtx fold_with_equivalences(rtx x, rtx insn) {
  if (!x) return x;
  rtx_code code = code_of(x);
  machine_mode mode = mode_of(x);
  switch (code) {
    case EXPR_LIST:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case REG:
    case LABEL_REF:
    case SYMBOL_REF:
    case ADDRESSOF:
      return x;
    case PC:
      // In a jump followed directly by a jump table, falling through means reaching the label of
      // that table, so PC is given as a reference to it.
      if (current_insn && code_of(current_insn) == JUMP_INSN) {
        rtx next = next_nonnote_insn(current_insn);
        if (next && code_of(next) == CODE_LABEL && insn_next(next) && code_of(insn_next(next)) == JUMP_INSN &&
            (code_of(insn_pattern(insn_next(next))) == ADDR_VEC ||
             code_of(insn_pattern(insn_next(next))) == ADDR_DIFF_VEC)) {
          rtx ref = gen_rtx_fmt_u00(LABEL_REF, SI, next);
          return ref;
        }
      }
      return x;
    case SUBREG:
      return fold_subreg(x, insn);
    case NEG:
    case NOT:
      // Two negations or complements cancel, where the inner one is found through the register's
      // class.
      if (rtx y = lookup_class_member_of_code(rtx_op(x, 0), code))
        return fold_with_equivalences(copy_rtx(rtx_op(y, 0)), nullptr);
      break;
    case MEM:
      return fold_mem(x, insn);
    case CALL:
      if (code_of(rtx_op(x, 0)) == MEM && constant_p(mem_address(rtx_op(x, 0)))) return x;
      break;
    case ASM_OPERANDS:
      if (insn && asm_inputs(x))
        for (int i = rtvec_len(asm_inputs(x)) - 1; i >= 0; i--) {
          rtx *loc = &rtvec_elt(asm_inputs(x), i);
          validate_change(insn, loc, fold_with_equivalences(*loc, insn), false);
        }
      break;
    default:
      break;
  }

  rtx folded[3] = {nullptr, nullptr, nullptr}, consts[3] = {nullptr, nullptr, nullptr};
  machine_mode compared_mode = VOID;
  bool copied = insn != nullptr;
  bool must_swap = false;
  bool commutative = commutative_code_p(code);
  const char *format = rtx_format(code);
  // Operands are handled from the last to the first. For each, the folded form and a known
  // constant are worked out and kept for the folding by class below, whether or not the insn
  // accepts them.
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] != 'e' || !rtx_op(x, i)) continue;
    rtx arg = rtx_op(x, i);
    rtx folded_arg = arg, const_arg = nullptr;
    switch (code_of(arg)) {
      case CONST_INT:
      case CONST_DOUBLE:
      case CONST_VECTOR:
      case CONST:
      case LABEL_REF:
      case SYMBOL_REF:
        const_arg = arg;
        break;
      case REG:
        if (rtx c = reg_quantity_constant(arg)) const_arg = try_gen_lowpart(mode_of(arg), c);
        break;
      default:
        folded_arg = fold_with_equivalences(arg, insn);
        const_arg = known_constant_value(folded_arg);
        break;
    }
    if (i < 3) {
      folded[i] = folded_arg;
      consts[i] = const_arg;
      if (i == 0) compared_mode = mode_of(arg);
    }
    // The cheaper of the two is tried first, and the other only if the insn refuses that one.
    rtx replacements[2] = {folded_arg, nullptr};
    if (const_arg) {
      int fc = code_of(folded_arg) == REG ? 0 : cse_expr_cost(folded_arg, code);
      int cc = code_of(const_arg) == REG ? 0 : cse_expr_cost(const_arg, code);
      if (cc <= fc) {
        replacements[0] = const_arg;
        replacements[1] = folded_arg;
      } else {
        replacements[1] = const_arg;
      }
    }
    if (replacements[0] == arg) continue;
    int arg_cost = code_of(arg) == REG ? 0 : cse_expr_cost(arg, code);
    for (rtx r : replacements) {
      if (!r) break;
      if (r == arg) break;
      int rc = code_of(r) == REG ? 0 : cse_expr_cost(r, code);
      // A replacement must not cost more than the operand it replaces, and a constant is not
      // exchanged for something of the same cost, which could go back and forth.
      if (rc > arg_cost || (rc == arg_cost && constant_p(arg))) break;
      if (!copied) {
        x = shallow_copy_rtx(x);
        copied = true;
      }
      if (validate_change(insn, &rtx_op(x, i), r, false)) break;
      // The insn may take the new operand only on the other side, as many accept a constant just
      // as their second operand. Both moves are queued so that they succeed or fail together.
      if (commutative && i < 2) {
        int other = 1 - i;
        validate_change(insn, &rtx_op(x, i), rtx_op(x, other), true);
        validate_change(insn, &rtx_op(x, other), r, true);
        if (apply_pending_changes()) {
          // The insn accepted the swapped form. The operands are put back as they were, so that
          // folded and consts still line up with their positions while the loop finishes;
          // must_swap makes the exchange final afterwards.
          rtx t = rtx_op(x, 0);
          rtx_op(x, 0) = rtx_op(x, 1);
          rtx_op(x, 1) = t;
          must_swap = true;
          break;
        }
      }
    }
  }

  // Moves a constant to the second operand, where the folding rules and the insn patterns look for
  // it, and carries folded and consts along.
  if (commutative && rtx_length(code) >= 2 && format[0] == 'e' && format[1] == 'e' &&
      (must_swap || (consts[0] && !consts[1]) ||
       (consts[0] && code_of(consts[0]) == CONST_INT && !(consts[1] && code_of(consts[1]) == CONST_INT)))) {
    if (!copied) {
      x = shallow_copy_rtx(x);
      copied = true;
    }
    rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
    validate_change(insn, &rtx_op(x, 0), b, true);
    validate_change(insn, &rtx_op(x, 1), a, true);
    if (apply_pending_changes()) {
      std::swap(folded[0], folded[1]);
      std::swap(consts[0], consts[1]);
    }
  }

  rtx op0 = consts[0] ? consts[0] : folded[0];
  rtx op1 = consts[1] ? consts[1] : folded[1];
  rtx result = nullptr;
  switch (rtx_class(code)) {
    case '1': {
      if ((code == SIGN_EXTEND || code == ZERO_EXTEND) && compared_mode == VOID) break;
      if (!op0) break;
      if (consts[0] && code_of(consts[0]) == CONST) {
        // The wrapper is taken off for the simplification and put back on if the result is still
        // symbolic.
        rtx r = simplify_unary_operation(code, mode, rtx_op(consts[0], 0), compared_mode);
        if (r && code_of(r) != CONST_INT && code_of(r) != CONST_DOUBLE && code_of(r) != CONST)
          r = gen_rtx_fmt_e(CONST, mode, r);
        result = r;
      } else {
        result = simplify_unary_operation(code, mode, op0, compared_mode);
      }
      break;
    }
    case '2':
    case 'c':
      if (op0 && op1) result = fold_binary(x, code, mode, folded[0], folded[1], consts[0], consts[1], insn);
      break;
    case '3':
    case 'b':
      // Only tried when the third operand exists; its known constant is used in preference to the
      // operand itself.
      if (op0 && op1 && rtx_op(x, 2))
        result = simplify_ternary_operation(code, mode, compared_mode, op0, op1, consts[2] ? consts[2] : rtx_op(x, 2));
      break;
    case '<':
      if (op0 && op1) result = fold_comparison(x, code, compared_mode, folded[0], folded[1], consts[0], consts[1]);
      break;
    case 'o':
      // The high part of a symbol plus its low part is the symbol.
      if (code == LO_SUM && op0 && op1 && code_of(op0) == HIGH && rtx_equal_p(rtx_op(op0, 0), op1)) result = op1;
      break;
    case 'x':
      if (code == CONSTANT_P_RTX) result = consts[0] ? const_int_1 : const_int_0;
      break;
    default:
      break;
  }
  return result ? result : x;
}

// Rewrites the registers in an insn's notes to known constants or to the heads of their
// quantities. Only the values of REG_EQUAL notes are changed; for other kinds just the chain is
// followed.
rtx substitute_in_notes(rtx x, rtx owner) {
  if (!x) return x;
  rtx_code code = code_of(x);
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case HIGH:
    case CONSTANT_P_RTX:
    case PC:
    case CC0:
    case LABEL_REF:
    case SYMBOL_REF:
    case LO_SUM:
      return x;
    case MEM:
      validate_change(x, &mem_address(x), substitute_in_notes(mem_address(x), nullptr), false);
      return x;
    case EXPR_LIST:
    case INSN_LIST:
      if (code == EXPR_LIST && note_kind(x) == REG_EQUAL) note_datum(x) = substitute_in_notes(note_datum(x), nullptr);
      if (note_next(x)) note_next(x) = substitute_in_notes(note_next(x), nullptr);
      return x;
    case SUBREG:
    case SIGN_EXTEND:
    case ZERO_EXTEND: {
      rtx n = substitute_in_notes(rtx_op(x, 0), nullptr);
      // A constant without a mode cannot stand inside an extension or a subreg, because the width
      // of the inner value would be lost.
      if (mode_of(n) != VOID) validate_change(owner, &rtx_op(x, 0), n, false);
      return x;
    }
    case REG:
      if (reg_has_qty(reg_number(x))) {
        rtx c = qty_of(reg_qty(reg_number(x))).equal_constant;
        if (c && (constant_p(c) || code_of(c) == REG))
          if (rtx low = try_gen_lowpart(mode_of(x), c)) return low;
      }
      return canonicalize_registers(x, nullptr);
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++)
    if (format[i] == 'e' && rtx_op(x, i))
      validate_change(owner, &rtx_op(x, i), substitute_in_notes(rtx_op(x, i), nullptr), false);
  return x;
}

// =====================================================================
// One insn.

struct set_record {
  rtx set_rtx;
  rtx source;
  cse_table_elt *source_class;
  unsigned source_bucket;
  unsigned dest_bucket;
  rtx stripped_dest;
  bool source_reads_memory;
  bool source_unrecordable;
  machine_mode mode;
  rtx source_constant;
  unsigned constant_bucket;
  cse_table_elt *constant_class;
  rtx original_source;
};

// Peels off the wrappers of a partial store, down to the register or memory that is stored. The
// invalidation and the hashing of a destination need that inner part.
rtx strip_dest(rtx d) {
  while (code_of(d) == SUBREG || code_of(d) == STRICT_LOW_PART || code_of(d) == ZERO_EXTRACT ||
         code_of(d) == SIGN_EXTRACT)
    d = rtx_op(d, 0);
  return d;
}

// Canonicalises the register at *loc (an operand of insn) as
// canonicalize_registers does its operands.
void canonicalize_at(rtx insn, rtx *loc) {
  rtx op = *loc;
  if (!op) return;
  rtx n = canonicalize_registers(op, insn);
  if (n == op) return;
  int icode = recognize_insn_cached(insn);
  bool queue = hard_regno_p(reg_number(op)) != hard_regno_p(reg_number(n)) || icode < 0 ||
               insn_pattern_table[icode].n_dups > 0;
  if (queue)
    validate_change(insn, loc, n, true);
  else
    *loc = n;
}

// The result of a call is not entered in the table: the operands of the call are simplified and
// the destination is forgotten.
void handle_call_set(rtx set, rtx insn) {
  canonicalize_at(insn, &set_src(set));
  apply_pending_changes();
  fold_with_equivalences(set_src(set), insn);
  invalidate(set_dest(set), VOID);
}

void handle_call(rtx *loc, rtx insn) {
  canonicalize_at(insn, loc);
  apply_pending_changes();
  fold_with_equivalences(*loc, insn);
}

bool label_difference_p(rtx x) {
  if (code_of(x) == CONST) x = rtx_op(x, 0);
  return code_of(x) == MINUS && code_of(rtx_op(x, 0)) == LABEL_REF && code_of(rtx_op(x, 1)) == LABEL_REF;
}

// Looks x up and reports through the pointers its bucket, whether it may be recorded and, if
// asked, whether it reads memory. Null for an expression that may not be recorded. It overwrites
// the two hash flags.
cse_table_elt *lookup_hashed(rtx x, machine_mode mode, unsigned *bucket, bool *unrecordable, bool *reads_memory) {
  hash_unrecordable = hash_reads_memory = false;
  *bucket = table_hash(x, mode);
  *unrecordable = hash_unrecordable;
  if (reads_memory) *reads_memory = hash_reads_memory;
  return *unrecordable ? nullptr : lookup_entry(x, *bucket, mode);
}

// Gives the registers of x quantities (joining the class of class_elt)
// and inserts x; the bucket is recomputed when quantities changed.
cse_table_elt *enter_expression(rtx x, cse_table_elt *class_elt, unsigned bucket, machine_mode mode, bool reads_memory) {
  if (assign_register_quantities(x, class_elt, false)) {
    rebucket_register_entries(x);
    bucket = canon_hash_preserving_flags(x, mode) & 31;
  }
  cse_table_elt *e = insert(x, class_elt, bucket, mode);
  e->reads_memory = reads_memory;
  return e;
}

void record_condition(rtx_code code, machine_mode mode, rtx op0, rtx op1);

// Records what is known after a conditional jump, either where it was taken or where it fell
// through.
void record_branch_condition(rtx jump, bool on_taken) {
  if (!is_conditional_jump(jump)) return;
  rtx set = jump_pc_set(jump);
  rtx src = set_src(set);
  rtx cond = rtx_op(src, 0);
  if (rtx_class_of(cond) != '<') return;
  // The arm that is PC is the one that falls through. Taking the jump means the condition holds if
  // PC is the second arm; falling through means it holds if PC is the first. In the other two
  // cases the reverse is recorded, or nothing if there is none.
  bool known_true = on_taken ? code_of(rtx_op(src, 2)) == PC : code_of(rtx_op(src, 1)) == PC;
  rtx op0 = fold_with_equivalences(rtx_op(cond, 0), jump);
  rtx op1 = fold_with_equivalences(rtx_op(cond, 1), jump);
  machine_mode m0, m1;
  rtx_code code = resolve_comparison_operands(code_of(cond), &op0, &op1, &m0, &m1);
  if (!known_true) {
    code = comparison_code_reversed_parts(code, op0, op1, jump);
    if (code == UNKNOWN) return;
  }
  record_condition(code, m1 != VOID ? m1 : m0, op0, op1);
}

rtx low_part_or_subreg(machine_mode mode, rtx x) {
  if (rtx low = try_gen_lowpart(mode, x)) return low;
  if (mode_of(x) == VOID) return nullptr;
  return gen_rtx_SUBREG(mode, x, 0);
}

// Enters a true comparison into the tables. Equality merges the classes of both sides; other codes
// are kept on the first operand's quantity, for fold_comparison to find. Only the latest such
// condition is kept for a quantity.
void record_condition(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  if (code == EQ) {
    for (int side = 0; side < 2; side++) {
      rtx a = side ? op1 : op0, b = side ? op0 : op1;
      // If a register seen in a wider mode equals something, the register itself equals the low
      // part of it. The reverse holds for inequality below: if low parts differ, the whole values
      // differ.
      if (code_of(a) == SUBREG && mode_size(mode_of(a)) > mode_size(mode_of(subreg_inner(a)))) {
        rtx inner = subreg_inner(a);
        if (rtx low = low_part_or_subreg(mode_of(inner), b)) record_condition(code, mode_of(inner), inner, low);
      }
    }
  }
  if (code == NE) {
    for (int side = 0; side < 2; side++) {
      rtx a = side ? op1 : op0, b = side ? op0 : op1;
      if (code_of(a) == SUBREG && subreg_lowpart_p(a) && mode_size(mode_of(a)) < mode_size(mode_of(subreg_inner(a)))) {
        rtx inner = subreg_inner(a);
        if (rtx low = low_part_or_subreg(mode_of(inner), b)) record_condition(code, mode_of(inner), inner, low);
      }
    }
  }
  unsigned h0, h1;
  bool u0, u1, m0, m1;
  cse_table_elt *e0 = lookup_hashed(op0, mode, &h0, &u0, &m0);
  if (u0) return;
  cse_table_elt *e1 = lookup_hashed(op1, mode, &h1, &u1, &m1);
  if (u1) return;
  if ((e0 && e1 && e0->class_head == e1->class_head) || op0 == op1 || rtx_equal_p(op0, op1)) return;
  // Floating-point equality is left out, because 0.0 and -0.0 compare equal without being the same
  // value.
  if (code == EQ && !float_mode_p(mode_of(op0))) {
    if (!e0) {
      e0 = enter_expression(op0, nullptr, h0, mode, m0);
      if (code_of(op1) == REG || code_of(op1) == SUBREG) {
        // Entering the first operand may have given the second one's registers a quantity, so its
        // bucket and its entry are looked up again.
        hash_unrecordable = hash_reads_memory = false;
        h1 = table_hash(op1, mode);
        e1 = lookup_entry(op1, h1, mode);
      }
    }
    if (!e1) e1 = enter_expression(op1, nullptr, h1, mode, m1);
    merge_classes(e0, e1);
    last_branch_class = e0;
    return;
  }
  // Anything but equality is only kept for a register against a constant or another register.
  if (code_of(op1) != REG) op1 = known_constant_value(op1);
  if (code_of(op0) != REG || !op1) return;
  if (!e0) e0 = enter_expression(op0, nullptr, h0, mode, m0);
  if (!reg_has_qty(reg_number(op0))) return;
  cse_quantity &q = qty_of(reg_qty(reg_number(op0)));
  q.cond_code = code;
  if (code_of(op1) == REG) {
    if (!e1) {
      hash_unrecordable = hash_reads_memory = false;
      h1 = table_hash(op1, mode);
      e1 = lookup_entry(op1, h1, mode);
      if (!e1) e1 = enter_expression(op1, nullptr, h1, mode, false);
    }
    // Names the quantity afresh through the register, since entering the second operand ran
    // through the tables in between.
    qty_of(reg_qty(reg_number(op0))).cond_value = nullptr;
    qty_of(reg_qty(reg_number(op0))).cond_qty = reg_qty(reg_number(op1));
  } else {
    q.cond_value = op1;
    q.cond_qty = -1;
  }
}

// rtx_equal_p with its quick answers in line, for the walks over a
// class that compare every member with the few candidates of a set.
inline bool same_rtx(rtx x, rtx y) {
  if (x == y) return true;
  if (!x || !y || code_of(x) != code_of(y) || mode_of(x) != mode_of(y)) return false;
  if (code_of(x) == REG)
    return reg_number(x) == reg_number(y) &&
           (!compare_function_value_regs || integrated_flag(x) == integrated_flag(y));
  return rtx_equal_p(x, y);
}

// A member that is stale cannot replace the source. Nor can a subreg wider than its register,
// whose upper bits are undefined, unless the source is one too, in the same mode and with an even
// narrower register inside.
bool skip_member_p(cse_table_elt *p, rtx src) {
  if (code_of(p->expr) != REG && !exp_equiv_p(p->expr, p->expr, true, false)) return true;
  rtx e = p->expr;
  if (code_of(e) == SUBREG && mode_size(mode_of(subreg_inner(e))) < mode_size(mode_of(e))) {
    return !(code_of(src) == SUBREG && mode_of(src) == mode_of(e) &&
             mode_size(mode_of(subreg_inner(src))) < mode_size(mode_of(subreg_inner(e))));
  }
  return false;
}

// Runs one insn through the tables. Sources are replaced and entered while the old values still
// hold, then the stores are applied, then the destinations join the classes of their sources; in
// another order an insn that reads what it sets would be recorded wrongly. Within a library call,
// where libcall_end is not null, destinations are not entered. Returns the insn, or the jump that
// replaced it.
rtx cse_process_insn(rtx insn, rtx libcall_end) {
  current_insn = insn;
  rtx pattern = insn_pattern(insn);

  if (code_of(insn) == CALL_INSN)
    for (rtx link = call_usage(insn); link; link = note_next(link)) {
      rtx entry = note_datum(link);
      if (!entry) continue;
      if (code_of(entry) == CLOBBER) invalidate(rtx_op(entry, 0), VOID);
      note_datum(link) = canonicalize_registers(entry, insn);
    }
  if (pending_change_count()) apply_pending_changes();

  // The insn's sets, in a vector the pass keeps from insn to insn (no
  // insn is processed inside another's processing).
  static std::vector<set_record> insn_sets;
  std::vector<set_record> &sets = insn_sets;
  sets.clear();
  auto add_set = [&](rtx set) {
    if (code_of(set_src(set)) == CALL) {
      handle_call_set(set, insn);
      return;
    }
    // An unconditional jump to a label has no value to look up.
    if (code_of(set_dest(set)) == PC && code_of(set_src(set)) == LABEL_REF) return;
    set_record r{};
    r.set_rtx = set;
    sets.push_back(r);
  };
  switch (code_of(pattern)) {
    case SET:
      add_set(pattern);
      break;
    case PARALLEL: {
      int n = rtx_vec_len(pattern, 0);
      // Clobbered registers are invalidated before any source is looked up, so that no source is
      // replaced by a register that this same insn destroys. Clobbered memory waits until the
      // sources have been entered.
      for (int i = 0; i < n; i++) {
        rtx e = rtx_vec_elt(pattern, 0, i);
        if (code_of(e) != CLOBBER) continue;
        rtx c = rtx_op(e, 0);
        if (code_of(c) == REG || code_of(c) == SUBREG)
          invalidate(c, VOID);
        else if (code_of(c) == STRICT_LOW_PART || code_of(c) == ZERO_EXTRACT)
          invalidate(rtx_op(c, 0), mode_of(c));
      }
      for (int i = 0; i < n; i++) {
        rtx e = rtx_vec_elt(pattern, 0, i);
        if (code_of(e) == SET) {
          add_set(e);
        } else if (code_of(e) == CLOBBER) {
          if (code_of(rtx_op(e, 0)) == MEM) canonicalize_registers(rtx_op(e, 0), nullptr);
        } else if (code_of(e) == USE) {
          // A use of a hard register names that very register, so it is not exchanged for an equal
          // one.
          if (!(code_of(rtx_op(e, 0)) == REG && hard_regno_p(reg_number(rtx_op(e, 0)))))
            rtx_op(e, 0) = canonicalize_registers(rtx_op(e, 0), nullptr);
        } else if (code_of(e) == CALL) {
          handle_call(&rtx_vec_elt(pattern, 0, i), insn);
        }
      }
      break;
    }
    case CLOBBER:
      if (code_of(rtx_op(pattern, 0)) == MEM) canonicalize_registers(rtx_op(pattern, 0), nullptr);
      break;
    case USE:
      if (!(code_of(rtx_op(pattern, 0)) == REG && hard_regno_p(reg_number(rtx_op(pattern, 0)))))
        rtx_op(pattern, 0) = canonicalize_registers(rtx_op(pattern, 0), nullptr);
      break;
    case CALL:
      handle_call(&insn_pattern(insn), insn);
      break;
    default:
      break;
  }
  int n_sets = int(sets.size());
  rtx first_set = n_sets ? sets[0].set_rtx : nullptr;

  rtx note_value = nullptr;
  cse_table_elt *note_elt = nullptr;
  unsigned note_bucket = 0;
  machine_mode note_mode = VOID;
  bool note_reads_memory = false, note_unrecordable = false;
  // A REG_EQUAL note is a second description of the value, worth using only when it says something
  // other than the source. With several sets it would not be clear which one it describes.
  if (n_sets == 1) {
    rtx note = lookup_reg_note(insn, REG_EQUAL, nullptr);
    rtx set = sets[0].set_rtx;
    if (note && (!rtx_equal_p(note_datum(note), set_src(set)) || code_of(set_dest(set)) == STRICT_LOW_PART)) {
      note_value = fold_with_equivalences(canonicalize_registers(note_datum(note), nullptr), insn);
      note_datum(note) = note_value;
    }
  }

  for (auto &s : sets) {
    rtx set = s.set_rtx;
    // Saved before any replacement; it serves to tell whether the source changed, and to update
    // the notes at the end of a library call.
    s.original_source = set_src(set);
    canonicalize_at(insn, &set_src(set));
    rtx d = set_dest(set);
    if (code_of(d) == ZERO_EXTRACT || code_of(d) == SIGN_EXTRACT) {
      canonicalize_at(insn, &rtx_op(d, 1));
      canonicalize_at(insn, &rtx_op(d, 2));
    }
    rtx sd = strip_dest(d);
    if (code_of(sd) == MEM) canonicalize_registers(sd, insn);
  }
  if (pending_change_count()) apply_pending_changes();

  for (int i = 0; i < n_sets; i++) {
    set_record &s = sets[i];
    rtx set = s.set_rtx;
    rtx src = set_src(set);
    rtx d = set_dest(set);
    // A constant source has no mode of its own, so the destination's is used for the table.
    machine_mode m = mode_of(src) != VOID ? mode_of(src) : mode_of(d);
    s.mode = m;
    rtx note_value_here = nullptr;
    if (i == 0 && note_value) {
      // For a store to the low part of a register the note is about the inner register, so it is
      // looked up in that mode and does not compete as a replacement for the source.
      note_mode = code_of(d) == STRICT_LOW_PART ? mode_of(rtx_op(d, 0)) : m;
      note_elt = lookup_hashed(note_value, note_mode, &note_bucket, &note_unrecordable, &note_reads_memory);
      note_value_here = code_of(d) == STRICT_LOW_PART ? nullptr : note_value;
    } else if (note_value) {
      note_value_here = code_of(d) == STRICT_LOW_PART ? nullptr : note_value;
    }

    rtx folded = fold_with_equivalences(src, insn);
    // Folding may have put another rtx in the set, so src is read again.
    src = set_src(set);
    cse_table_elt *cursor = lookup_hashed(src, m, &s.source_bucket, &s.source_unrecordable, &s.source_reads_memory);
    if (code_of(src) == MEM && lookup_reg_note(insn, REG_EQUIV, nullptr) && code_of(d) == REG &&
        !hard_regno_p(reg_number(d))) {
      // A register that is equivalent to this memory is loaded by the insn itself; the load is
      // neither looked up nor entered.
      s.source_unrecordable = true;
      cursor = nullptr;
    }
    s.source_class = cursor;
    // After a merge, elements of the class merged away are gone: look up
    // again what is still wanted.
    auto after_merge = [&]() {
      if (note_value && !note_unrecordable) {
        bool u;
        note_elt = lookup_hashed(note_value, note_mode, &note_bucket, &u, nullptr);
      }
      if (!s.source_unrecordable) {
        bool u;
        s.source_class = lookup_hashed(src, m, &s.source_bucket, &u, nullptr);
      }
      if (s.constant_class && s.source_constant) s.constant_class = lookup_in_mode(s.source_constant, m);
    };
    // Both the source and the note's value are known, and the insn says they are equal: their
    // classes become one. If only the note's value is known, its class serves for the search.
    if (cursor && note_value_here && note_elt) {
      if (cursor->class_head != note_elt->class_head) {
        merge_classes(cursor, note_elt);
        after_merge();
      }
      note_value_here = nullptr;
    } else if (note_elt) {
      cursor = note_elt;
    }

    // A constant equal to the source.
    s.source_constant = nullptr;
    s.constant_class = nullptr;
    if (cursor && cursor->class_head && cursor->class_head->class_constants)
      for (cse_table_elt *p = cursor->class_head; p; p = p->class_next)
        if (p->constant_like) {
          s.source_constant = p->expr;
          s.constant_class = cursor;
          break;
        }
    // No constant in the class: the folded source may be one, or failing that the note's value.
    if (!s.source_constant && folded && (constant_p(folded) || label_difference_p(folded))) s.source_constant = folded;
    if (!s.source_constant && note_value_here && constant_p(note_value_here)) {
      s.source_constant = note_value_here;
      s.constant_class = note_elt;
    }
    if (s.source_constant && !s.constant_class) {
      bool u;
      s.constant_class = lookup_hashed(s.source_constant, m, &s.constant_bucket, &u, nullptr);
    }
    if (s.constant_class && cursor && s.constant_class->class_head != cursor->class_head) {
      // The table knows the constant in another class than the source's, so the two are joined,
      // after which elements held from before are looked up again.
      merge_classes(cursor, s.constant_class);
      after_merge();
    } else if (s.constant_class && !cursor)
      cursor = s.constant_class;
    if (cursor && !cursor->class_head) cursor = nullptr;

    // A register or expression related to the source.
    rtx related = nullptr;
    // A symbolic constant is often a small distance from an address already in a register, and
    // adding an offset to that may cost less than loading the constant.
    if (s.source_constant) {
      cse_table_elt *own = code_of(s.source_constant) == CONST ? lookup_in_mode(s.source_constant, m) : nullptr;
      if (code_of(s.source_constant) == CONST || (own && own->related_ring)) {
        related = related_value_equivalent(s.source_constant, own && own->related_ring ? own : nullptr);
        if (related) {
          if (cse_table_elt *re = lookup_in_mode(related, m)) {
            if (cursor) {
              if (re->class_head != cursor->class_head) {
                merge_classes(cursor, re);
                after_merge();
              }
              related = nullptr;
            } else {
              cursor = re;
            }
          }
        }
      }
      // An integer needed in a narrow mode may already be in a register in a wider one. If a word
      // register holds 5, its low part serves for a 16-bit 5.
      if (!related && code_of(s.source_constant) == CONST_INT && mode_class_of(m) == MODE_INT && mode_bitsize(m) < 32) {
        for (machine_mode w = mode_wider(m); w != VOID && mode_bitsize(w) <= 32 && !related; w = mode_wider(w)) {
          cse_table_elt *ce = lookup_in_mode(s.source_constant, w);
          if (!ce) continue;
          for (cse_table_elt *p = ce->class_head; p; p = p->class_next)
            if (code_of(p->expr) == REG) {
              related = try_gen_lowpart(m, p->expr);
              break;
            }
        }
      }
    }
    // An AND with an integer may have been done in a wider mode already; the low part of that
    // result has the same bits.
    if (!related && flag_expensive_optimizations && code_of(src) == AND && code_of(rtx_op(src, 1)) == CONST_INT &&
        mode_size(m) <= 3 && mode_class_of(m) == MODE_INT) {
      for (machine_mode w = mode_wider(m); w != VOID && mode_size(w) <= 4 && !related; w = mode_wider(w)) {
        rtx low = gen_lowpart_common(w, rtx_op(src, 0));
        if (!low) continue;
        rtx wide = gen_rtx_fmt_ee(AND, w, low, rtx_op(src, 1));
        cse_table_elt *we = lookup_in_mode(wide, w);
        if (!we) continue;
        for (cse_table_elt *p = we->class_head; p; p = p->class_next)
          if (code_of(p->expr) == REG) {
            related = try_gen_lowpart(m, p->expr);
            break;
          }
      }
    }

    // Prune the candidates that the class holds anyway.
    rtx cand_src = src;
    rtx cand_folded = folded == src ? nullptr : folded;
    rtx cand_note = note_value_here;
    // A register member can only match a candidate or the destination
    // that is a register of its own number.  When no candidate is a
    // register and the destination is not a register the table holds, the
    // register members change nothing (and no step below makes a candidate
    // a register), so the walk passes over them; it stops once no
    // candidate is left and only such a destination could still match.
    auto is_reg = [](rtx c) { return c && code_of(c) == REG; };
    bool regs_inert = !is_reg(cand_src) && !is_reg(cand_folded) && !is_reg(cand_note) && !is_reg(related) &&
                      !(code_of(d) == REG && reg_entries_p(reg_number(d)));
    if (cursor)
      for (cse_table_elt *p = cursor->class_head; p; p = p->class_next) {
        if (regs_inert) {
          if (code_of(p->expr) == REG) continue;
          if (code_of(d) == REG && !cand_src && !cand_folded && !cand_note && !related) break;
        }
        if (skip_member_p(p, src)) continue;
        rtx e = p->expr;
        if (cand_src && same_rtx(e, cand_src))
          cand_src = nullptr;
        else if (cand_folded && same_rtx(e, cand_folded))
          cand_folded = nullptr;
        else if (cand_note && same_rtx(e, cand_note))
          cand_note = nullptr;
        else if (related && same_rtx(e, related))
          related = nullptr;
        // The destination already holds the value. With a cost of -1 from cost_of it beats
        // anything else, so the set becomes a copy of the register to itself.
        if (same_rtx(e, d)) related = d;
      }
    if (cursor) cursor = cursor->class_head;

    struct candidate {
      rtx x;
      int cost, regcost;
    };
    auto cost_of = [&](rtx x) -> candidate {
      // INT_MAX marks a candidate as absent or used up.
      if (!x) return {nullptr, INT_MAX, INT_MAX};
      if (rtx_equal_p(x, d)) return {x, -1, -1};
      return {x, code_of(x) == REG ? 0 : cse_expr_cost(x, SET), cse_register_cost(x)};
    };
    candidate cands[4] = {cost_of(cand_folded), cost_of(cand_src), cost_of(cand_note), cost_of(related)};
    if (code_of(d) == PC && s.source_constant && code_of(s.source_constant) == LABEL_REF)
      cands[0] = {s.source_constant, -1, -1};
    bool forced_pool = false;
    // Takes the cheapest remaining candidate or class member, tries it in the insn, and goes on to
    // the next when it is refused. The loop comes to an end because the source itself needs no
    // validation.
    for (;;) {
      while (cursor && skip_member_p(cursor, src)) cursor = cursor->class_next;
      candidate member = cursor ? candidate{cursor->expr, cursor->expr_cost, cursor->reg_pressure}
                                : candidate{nullptr, INT_MAX, INT_MAX};
      int best = -1;
      for (int k = 0; k < 5; k++) {
        candidate &c = k < 4 ? cands[k] : member;
        if (!c.x || c.cost == INT_MAX) continue;
        if (best < 0) {
          best = k;
          continue;
        }
        candidate &b = best < 4 ? cands[best] : member;
        // A tie keeps the earlier one, so the folded source goes before the source as it stands,
        // then the note's value, the related one and the class member.
        if (cse_cost_order(c.cost, c.regcost, b.cost, b.regcost) < 0) best = k;
      }
      if (best < 0) break;
      rtx trial;
      if (best < 4) {
        trial = cands[best].x;
        cands[best].cost = INT_MAX;
        // Table entries and notes still refer to the chosen rtx, and a later change in place would
        // alter them too. Registers need no copy.
        if (trial != src && code_of(trial) != REG) trial = copy_rtx(trial);
      } else {
        trial = canonicalize_registers(copy_rtx(cursor->expr), nullptr);
        cursor = cursor->class_next;
      }
      // A jump to the next insn needs no recognition, nor does a label
      // that a computed jump goes to (a conditional jump's label is
      // validated as usual).
      if (n_sets == 1 && code_of(d) == PC &&
          (code_of(trial) == PC ||
           (code_of(trial) == LABEL_REF && !is_direct_jump_pattern(insn) && !is_conditional_jump(insn)))) {
        set_src(set) = trial;
        jumps_changed = true;
        break;
      }
      if (trial == src || validate_change(insn, &set_src(set), trial, false)) {
        rtx new_src = set_src(set);
        if (libcall_end && (code_of(s.original_source) == REG || code_of(s.original_source) == SUBREG ||
                            code_of(s.original_source) == MEM))
          insn_reg_notes(libcall_end) =
              replace_rtx(insn_reg_notes(libcall_end), s.original_source, canonicalize_registers(new_src, nullptr));
        canonicalize_at(insn, &set_src(set));
        if (pending_change_count()) apply_pending_changes();
        break;
      }
      // The insn refused a constant that may exist in the pool. It is placed there and competes
      // once more as a load; forced_pool lets this happen only once for a set.
      if (pool_constant_cost && constant_p(trial) &&
          !(code_of(trial) == CONST &&
            (code_of(rtx_op(trial, 0)) == TRUNCATE || label_difference_p(trial))) &&
          !forced_pool && !(cands[0].x && code_of(cands[0].x) == MEM) && m != VOID && mode_class_of(m) != MODE_CC) {
        forced_pool = true;
        int regcost = cands[0].x ? cands[0].regcost : INT_MAX;
        cands[0] = {place_constant_in_pool(m, trial), pool_constant_cost, regcost};
      }
    }

    src = set_src(set);
    // Keep the lifetimes of registers apart.
    if (code_of(d) == REG && !hard_regno_p(reg_number(d)) && reg_has_qty(reg_number(d))) {
      cse_quantity &q = qty_of(reg_qty(reg_number(d)));
      // Canonicalising has produced a register copied to itself although another register leads
      // the quantity. The head is used as source, which lets the destination's earlier lifetime
      // end before this set.
      if (q.mode == mode_of(d) && q.head_reg != reg_number(d) && code_of(src) == REG &&
          reg_number(src) == reg_number(d) && !(code_of(s.original_source) == REG && hard_regno_p(reg_number(s.original_source)))) {
        int first = q.head_reg;
        rtx first_reg = hard_regno_p(first) ? gen_rtx_REG(mode_of(src), first) : regno_reg_rtx(first);
        if (first_reg && validate_change(insn, &set_src(set), first_reg, false) && s.source_constant &&
            (code_of(s.source_constant) == REG ? 0 : cse_expr_cost(s.source_constant, SET)) < 0)
          validate_change(insn, &set_src(set), copy_rtx(s.source_constant), false);
      }
    }
    src = set_src(set);
    if (s.original_source != src) source_replaced = true;
    {
      // The source may have changed, so its bucket and entry are determined again; a source that
      // was found unrecordable and did not change stays so.
      bool u, rm;
      unsigned b;
      cse_table_elt *e = lookup_hashed(src, m, &b, &u, &rm);
      s.source_bucket = b;
      s.source_unrecordable = s.source_unrecordable && src == s.original_source ? true : u;
      s.source_reads_memory = rm;
      s.source_class = e;
      if (code_of(src) == MEM && lookup_reg_note(insn, REG_EQUIV, nullptr) && code_of(d) == REG &&
          !hard_regno_p(reg_number(d))) {
        s.source_unrecordable = true;
        s.source_class = nullptr;
      }
    }
    s.source = src;

    // Notes: the constant-like value of the source's class (a constant, a
    // frame-based address or an ADDRESSOF), unless it is a register.
    if (n_sets == 1 && s.source_constant && code_of(s.source_constant) != REG &&
        !(code_of(s.source_constant) == CONST && label_difference_p(s.source_constant)) && code_of(d) == REG) {
      // Writes the known constant down for later passes. It is a copy, as a note's value may be
      // changed in place.
      set_unique_reg_note(insn, REG_EQUAL, copy_rtx(s.source_constant));
      if (reg_has_qty(reg_number(d))) {
        cse_quantity &q = qty_of(reg_qty(reg_number(d)));
        rtx setter = q.equal_constant_insn;
        // The register held 0 until this insn changes it, and the insn that cleared it is still
        // there: a REG_WAS_0 note records that insn.
        if (q.equal_constant == const_int_0 && setter && insn_p(setter) && !insn_deleted_p(setter)) {
          rtx ss = insn_single_set(setter);
          if (ss && rtx_equal_p(set_dest(ss), d)) {
            if (rtx was = lookup_reg_note(insn, REG_WAS_0, nullptr))
              note_datum(was) = setter;
            else
              insn_reg_notes(insn) =
                  gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_WAS_0), setter, insn_reg_notes(insn));
          }
        }
      }
    }

    // The destination.
    hash_unrecordable = false;
    s.stripped_dest = strip_dest(d);
    rtx sd = s.stripped_dest;
    if (code_of(sd) == MEM) {
      rtx a = mem_address(sd);
      // Storing through a stack push or pop changes the pointer, so what was known of its old
      // value goes first.
      if (rtx_class_of(a) == 'a' && rtx_op(a, 0) == stack_pointer_reg) invalidate(stack_pointer_reg, VOID);
      fold_with_equivalences(sd, insn);
    }
    hash_unrecordable = hash_reads_memory = false;
    s.dest_bucket = table_hash(sd, mode_of(sd));
    bool dest_unrecordable = hash_unrecordable;

    if (code_of(d) == ZERO_EXTRACT || code_of(d) == SIGN_EXTRACT) {
      rtx width = rtx_op(d, 1);
      // A bit-field store leaves a known value in the field only if the constant fits its width.
      // With 4 bits, 9 fits because 9 >> 4 is 0, while 20 >> 4 is 1 and the source is not
      // recorded.
      bool fits = s.source_constant && code_of(s.source_constant) == CONST_INT && code_of(width) == CONST_INT &&
                  int_value(width) <= 31 && int_value(width) >= 0 &&
                  (uint32_t(int_value(s.source_constant)) >> int_value(width)) == 0;
      if (!fits) {
        s.source_unrecordable = true;
        s.source_class = nullptr;
        if (i == 0) {
          note_value = nullptr;
          note_elt = nullptr;
        }
      }
    } else if (n_sets == 1 && code_of(d) == PC && code_of(src) == PC) {
      // A jump to the following insn does nothing and is deleted. The null set_rtx keeps the later
      // stages off it.
      delete_insn(insn);
      jumps_changed = true;
      s.set_rtx = nullptr;
    } else if (code_of(d) == PC && code_of(src) == LABEL_REF) {
      if (n_sets == 1) {
        // The new jump takes the old one's place at once: a computed jump
        // still names its table in a use, and a jump insn keeps the count
        // of only one of its labels, so left in the chain it would keep
        // the table alive after its case labels are gone.
        rtx label = label_ref_label(src);
        rtx jump = emit_jump_insn_before(gen_jump(label), insn);
        jump_label(jump) = label;
        // The new jump is counted as a user of the label before the old one is deleted, so the
        // label's count does not drop to zero between the two.
        label_uses(label)++;
        warn_code_never_executed(insn, nullptr);
        delete_insn(insn);
        insn = jump;
        current_insn = insn;
        if (!insn_next(insn) || code_of(insn_next(insn)) != BARRIER) emit_barrier_after(insn);
      } else {
        if (!insn_next(insn) || code_of(insn_next(insn)) != BARRIER) emit_barrier_after(insn);
        // The pattern was changed into an unconditional jump alongside other sets, so it has to be
        // recognised anew.
        insn_icode(insn) = -1;
        warn_code_never_executed(insn, nullptr);
      }
      jumps_changed = true;
      s.set_rtx = nullptr;
    } else if (dest_unrecordable) {
      // The destination cannot be entered, but the old value is gone all the same, so the
      // invalidation is done now and the set is finished.
      if (code_of(d) == REG || code_of(d) == SUBREG)
        invalidate(d, VOID);
      else if (code_of(d) == MEM) {
        if (!libcall_end) invalidate(d, VOID);
      } else if (code_of(d) == STRICT_LOW_PART || code_of(d) == ZERO_EXTRACT)
        invalidate(rtx_op(d, 0), mode_of(d));
      s.set_rtx = nullptr;
    }
    if (s.set_rtx && s.stripped_dest != d) {
      // For a partial store the whole destination is what is entered later, so the bucket is
      // worked out for it and not for the register underneath.
      hash_unrecordable = hash_reads_memory = false;
      s.dest_bucket = table_hash(d, mode_of(d));
    }
  }

  // Enter the sources.
  if (n_sets >= 1 && note_value && !note_elt && sets[0].set_rtx && !note_unrecordable &&
      !rtx_equal_p(note_value, set_dest(sets[0].set_rtx))) {
    rtx d0 = set_dest(sets[0].set_rtx);
    cse_table_elt *cls = code_of(d0) == STRICT_LOW_PART ? nullptr : sets[0].source_class;
    if (cls && !cls->class_head) cls = nullptr;
    note_elt = enter_expression(note_value, cls, note_bucket, note_mode, note_reads_memory);
    for (auto &s : sets)
      if (s.set_rtx && !s.source_class && rtx_equal_p(s.source, note_value)) s.source_class = note_elt;
  }
  for (auto &s : sets) {
    // A source equal to its destination, or one that may not be recorded, is not entered. The
    // first can still take the class of the note.
    if (!s.set_rtx || s.source_unrecordable || rtx_equal_p(s.source, set_dest(s.set_rtx))) {
      if (s.set_rtx && !s.source_class && !s.source_unrecordable) s.source_class = note_elt;
      continue;
    }
    rtx d = set_dest(s.set_rtx);
    if (code_of(d) == STRICT_LOW_PART) {
      s.source_class = note_elt;
      continue;
    }
    bool inserted_now = false;
    if (s.source_class && !s.source_class->class_head) s.source_class = nullptr;
    if (!s.source_class) {
      // At the end of a library call the source is only the register the call left its result in.
      // The value worth remembering is the one the note describes.
      if (lookup_reg_note(insn, REG_RETVAL, nullptr)) {
        s.source_class = note_elt;
      } else {
        s.source_class = enter_expression(s.source, note_elt, s.source_bucket, s.mode, s.source_reads_memory);
        inserted_now = true;
      }
    }
    if (s.source_constant && !s.constant_class && !rtx_equal_p(s.source_constant, s.source)) {
      // The constant joins the source's class only if that was entered just now; otherwise it goes
      // with the note's class or into one of its own.
      cse_table_elt *into = inserted_now ? s.source_class : note_elt;
      if (into && !into->class_head) into = nullptr;
      hash_unrecordable = hash_reads_memory = false;
      unsigned b = table_hash(s.source_constant, s.mode);
      if (!hash_unrecordable) {
        cse_table_elt *ce = insert(s.source_constant, into, b, s.mode);
        s.constant_class = ce;
        s.source_class = ce;
      }
    }
    if (!s.source_class) s.source_class = note_elt;
  }

  // Invalidate.
  invalidate_clobbered(insn_pattern(insn));
  if (code_of(insn) == CALL_INSN) {
    // Calls to constant and pure functions leave memory as it was, so memory entries survive them.
    // Registers the callee may change are dropped in any case.
    if (!const_or_pure_call_p(insn)) invalidate_all_memory();
    invalidate_call_clobbered();
  }
  for (auto &s : sets) {
    if (!s.set_rtx) continue;
    rtx d = set_dest(s.set_rtx);
    if (code_of(d) == STRICT_LOW_PART || code_of(d) == ZERO_EXTRACT)
      invalidate(rtx_op(d, 0), mode_of(d));
    else if (code_of(d) == SIGN_EXTRACT)
      invalidate(rtx_op(d, 0), mode_of(d));
    else if (code_of(d) == MEM) {
      // Within a library call a store to memory is not applied to the table.
      if (!libcall_end) invalidate(d, VOID);
    } else if (code_of(d) == REG || code_of(d) == SUBREG)
      invalidate(d, VOID);
  }
  // A volatile asm without outputs may change anything, so the table is emptied.
  if (code_of(insn) == INSN && code_of(insn_pattern(insn)) == ASM_OPERANDS && volatile_flag(insn_pattern(insn)))
    flush_table();
  for (auto &s : sets) {
    if (!s.set_rtx) continue;
    rtx d = set_dest(s.set_rtx);
    if (code_of(d) == REG) {
      int r = reg_number(d);
      for (int k = r; k < covered_end(r, mode_of(d)); k++) {
        cse_reg_info_record *p = lookup_reg_record(k);
        if (p->synced_tick >= 0) {
          // Expressions mentioning the register's old value go now, and -1 says that none are
          // left. New ones entered below are then recorded as current.
          remove_entries_using_reg(k);
          lookup_reg_record(k)->synced_tick = -1;
        }
      }
    } else {
      refresh_register_entries(d);
    }
  }
  for (auto &s : sets) {
    cse_table_elt *c = s.source_class;
    if (!c || c->class_head) continue;
    // The class lost this element: take the first surviving member.
    cse_table_elt *p = c;
    while (p && !p->class_head) p = p->class_prev;
    if (!p) {
      p = c;
      while (p && !p->class_head) p = p->class_next;
    }
    s.source_class = p ? p->class_head : nullptr;
  }

  // Enter the destinations.
  for (auto &s : sets) {
    if (!s.set_rtx || !s.source_class) continue;
    rtx d = set_dest(s.set_rtx);
    rtx sd = s.stripped_dest;
    // With -ffloat-store a value kept in a register may be more precise than what memory holds, so
    // the two are not recorded as equal.
    if (code_of(sd) == MEM && flag_float_store && float_mode_p(mode_of(d))) continue;
    if (mode_of(d) == BLK) continue;
    if (libcall_end) continue;
    if (code_of(d) == SUBREG && mode_size(mode_of(d)) > mode_size(mode_of(subreg_inner(d))) &&
        (code_of(s.source) == SIGN_EXTEND || code_of(s.source) == ZERO_EXTEND))
      continue;
    if (code_of(d) == STRICT_LOW_PART) d = rtx_op(d, 0);
    if (code_of(d) == REG || code_of(d) == SUBREG) {
      // The destination gets its new quantity here, usually by joining that of a register in the
      // source's class. From now on either can be replaced by the head.
      if (assign_register_quantities(d, s.source_class, true)) {
        rebucket_register_entries(d);
        hash_unrecordable = hash_reads_memory = false;
        s.dest_bucket = table_hash(d, mode_of(d));
      }
    } else if (code_of(d) == MEM) {
      refresh_register_entries(d);
    }
    if (!s.source_class->class_head) continue;
    // Memory whose address is an ADDRESSOF is entered without its class.
    cse_table_elt *into = code_of(sd) == MEM && code_of(mem_address(sd)) == ADDRESSOF ? nullptr : s.source_class;
    cse_table_elt *de = insert(d, into, s.dest_bucket, mode_of(d));
    de->reads_memory = code_of(sd) == MEM && (!unchanging_flag(sd) || frame_based_address_p(mem_address(sd)) ||
                                               code_of(mem_address(sd)) == ADDRESSOF);
    if (code_of(d) == SUBREG && subreg_byte(d) == 0 && code_of(subreg_inner(d)) == REG) {
      machine_mode m1 = mode_of(d), m2 = mode_of(subreg_inner(d));
      // The set wrote a register through a subreg at least as wide and of the same number of
      // words, so the register itself equals the low part of the value. For a two-byte register
      // set as a word, both sizes round to one word. The low parts of the class's members are
      // entered as one class in the register's mode.
      if (mode_size(m1) >= mode_size(m2) && (mode_size(m1) + 3) / 4 == (mode_size(m2) + 3) / 4) {
        cse_table_elt *built = nullptr;
        for (cse_table_elt *p = de->class_head; p; p = p->class_next) {
          if (code_of(p->expr) != REG && !exp_equiv_p(p->expr, p->expr, true, false)) continue;
          rtx low = try_gen_lowpart(m2, p->expr);
          if (!low) {
            if (mode_of(p->expr) == VOID) continue;
            low = gen_rtx_SUBREG(m2, p->expr, 0);
          }
          bool u, rm;
          unsigned b;
          cse_table_elt *le = lookup_hashed(low, m2, &b, &u, &rm);
          if (u) continue;
          if (!le) {
            if (built && !built->class_head) built = nullptr;
            le = enter_expression(low, built, b, m2, p->reads_memory);
          } else if (built && built->class_head && le->class_head != built->class_head) {
            merge_classes(le, built);
          }
          built = le->class_head;
          while (built && !elt_valid_p(built)) built = built->class_next;
        }
      }
    }
  }

  // Rewrite a copy of a register set just before into a set of the
  // canonical register.
  if (n_sets == 1 && sets[0].set_rtx && code_of(set_dest(sets[0].set_rtx)) == REG &&
      code_of(set_src(sets[0].set_rtx)) == REG && insn_prev(insn) && insn_next(insn_prev(insn)) == insn &&
      !lookup_reg_note(insn, REG_RETVAL, nullptr)) {
    rtx set = sets[0].set_rtx;
    rtx dest = set_dest(set), src = set_src(set);
    int sr = reg_number(src);
    if (!hard_regno_p(sr) && reg_has_qty(sr) && qty_of(reg_qty(sr)).head_reg == reg_number(dest)) {
      rtx prev = prev_nonnote_insn(insn);
      rtx pset = prev && code_of(prev) == INSN ? insn_pattern(prev) : nullptr;
      if (pset && code_of(pset) == SET && set_dest(pset) == src && !lookup_reg_note(prev, REG_EQUIV, nullptr)) {
        // The three changes are applied together or not at all, since one alone would leave a
        // register without its value.
        validate_change(prev, &set_dest(pset), dest, true);
        validate_change(insn, &set_dest(set), src, true);
        validate_change(insn, &set_src(set), dest, true);
        if (apply_pending_changes()) {
          if (rtx n = lookup_reg_note(prev, REG_WAS_0, nullptr)) remove_note(prev, n);
          if (rtx n = lookup_reg_note(insn, REG_WAS_0, nullptr)) {
            remove_note(insn, n);
            note_next(n) = insn_reg_notes(prev);
            insn_reg_notes(prev) = n;
          }
          // After the exchange a note that mentions the register now copied from, or that equals
          // the register now set, no longer says anything useful about this insn.
          if (rtx n = lookup_reg_note(insn, REG_EQUAL, nullptr))
            if (reg_overlap_mentioned_p(dest, note_datum(n)) || rtx_equal_p(note_datum(n), src)) remove_note(insn, n);
        }
      }
    }
  }

  last_branch_class = nullptr;
  // The insns that follow in the range are reached by falling through, so the condition is
  // recorded for that side. The taken side is recorded by cse_basic_block when the path follows
  // the jump.
  if (code_of(insn) == JUMP_INSN && n_sets == 1 && !insn_deleted_p(insn) && code_of(set_src(first_set)) == IF_THEN_ELSE)
    record_branch_condition(insn, false);
  return insn;
}

// =====================================================================
// The pass driver and extended blocks.

enum path_direction { PATH_TAKEN = 0, PATH_NOT_TAKEN = 1, PATH_AROUND = 2 };

struct cse_path_step {
  rtx branch_insn;
  int direction;
};

// Limits the number of ranges made from one start, as each branch in a path can double them. The
// array of steps has one place more for the null branch that ends it.
constexpr int max_path_branches = 9;

// The insns marked as processed within a path, to clear at the end.
std::vector<rtx> marked_insns;

// The extent of the next range. steps and step_count carry over from one call of find_block_path
// to the next, which is how the paths from one start are gone through.
struct cse_block_extent {
  int low_order, high_order;
  int set_count;
  rtx end_insn;
  int step_count;
  cse_path_step steps[max_path_branches + 1];
};

inline int order_of(rtx insn) { return uid_order_of(insn_uid(insn)); }

bool setjmp_call_p(rtx insn) {
  return insn && code_of(insn) == CALL_INSN && lookup_reg_note(insn, REG_SETJMP, nullptr);
}

rtx next_real_after(rtx x) {
  for (x = insn_next(x); x && !insn_p(x); x = insn_next(x)) {
  }
  return x;
}

// Finds the next range that starts at insn: its orders, an upper count of its sets, its end and
// its path. Called again with the same insn and extent it gives the next path, until step_count
// comes back as 0, the plain block.
void find_block_path(rtx insn, cse_block_extent &e, bool follow, bool post_loop, bool skip) {
  e.low_order = e.high_order = order_of(insn);
  int set_count = 0;
  rtx next = insn_p(insn) ? insn : next_real_after(insn);
  int path_size = e.step_count;
  while (path_size > 0 && e.steps[path_size - 1].direction == PATH_NOT_TAKEN) path_size--;
  // Counts through the paths like a binary counter. After taken, taken comes taken, not taken;
  // then the trailing not-taken step is dropped and the first one becomes not taken, which leaves
  // the plain block unless a new branch is found.
  if (path_size > 0) e.steps[path_size - 1].direction = PATH_NOT_TAKEN;
  // An insn marked QI lies after a label that a path has gone through. A range that starts there
  // is not extended along further branches.
  if (mode_of(insn) == QI) follow = skip = false;

  int path_entry = 0;
  rtx p = insn;
  while (p && code_of(p) != CODE_LABEL) {
    // Before the loop optimiser ranges do not go beyond the end of a loop.
    if (code_of(p) == NOTE && note_line(p) == NOTE_INSN_LOOP_END && !post_loop) break;
    if (code_of(p) != NOTE) {
      rtx pat = insn_p(p) ? insn_pattern(p) : nullptr;
      // Each part of a parallel may be a set, so the count errs on the high side; the quantity
      // table is sized from it.
      set_count += pat && code_of(pat) == PARALLEL ? rtx_vec_len(pat, 0) : 1;
    }
    if (insn_uid(p) <= uid_limit) {
      int o = order_of(p);
      if (o < e.low_order) e.low_order = o;
      if (o > e.high_order) e.high_order = o;
    }
    if (setjmp_call_p(p)) {
      p = insn_next(p);
      break;
    }
    // Retraces the steps kept from the last call. A jump that is followed continues at its label.
    if (path_entry < path_size && e.steps[path_entry].branch_insn == p) {
      if (e.steps[path_entry].direction != PATH_NOT_TAKEN) p = jump_label(p);
      path_entry++;
    } else if ((follow || skip) && path_size < max_path_branches && code_of(p) == JUMP_INSN &&
               code_of(insn_pattern(p)) == SET && code_of(set_src(insn_pattern(p))) == IF_THEN_ELSE &&
               jump_label(p) && code_of(jump_label(p)) == CODE_LABEL && label_uses(jump_label(p)) == 1 &&
               insn_next(jump_label(p))) {
      rtx label = jump_label(p);
      rtx q;
      // Looks at what comes before the label, past notes and unused labels. A barrier means that
      // the label is reached by the jump alone; ordinary code means that the jump goes around a
      // block that runs into the label.
      for (q = insn_prev(label); q; q = insn_prev(q)) {
        if (code_of(q) == NOTE) {
          if (note_line(q) == NOTE_INSN_LOOP_END || setjmp_call_p(insn_prev(q))) break;
          continue;
        }
        if (code_of(q) == CODE_LABEL && label_uses(q) == 0) continue;
        break;
      }
      auto in_path = [&]() {
        for (int i = 0; i < path_size; i++)
          if (e.steps[i].branch_insn == p) return true;
        return false;
      };
      bool appended = false;
      if (follow && q && code_of(q) == BARRIER) {
        // Compares with the first real insn of the range, so that a jump back to the start does
        // not make the path run in a circle.
        if (next_real_after(q) != next) {
          if (in_path()) break;
          e.steps[path_entry] = {p, PATH_TAKEN};
          appended = true;
        }
      } else if (skip && q && code_of(q) != CODE_LABEL) {
        if (next_real_after(q) != next) {
          if (in_path()) break;
          // Only a forward jump skips a block: the insns between a
          // backward jump and the chain's end are no block it jumps
          // around.
          if (order_of(label) > order_of(p) && order_of(p) > 0 && no_labels_between_p(p, q)) {
            e.steps[path_entry] = {p, PATH_AROUND};
            appended = true;
          }
        }
      }
      // The new branch ends the path: entries not reached this time (a
      // jump before them changed) are dropped.
      if (appended) {
        path_size = ++path_entry;
        // Marks the insn after the label. cse_pass passes over a range that begins with such an
        // insn, and cse_basic_block takes the mark off as it goes by; the list lets cse_pass clear
        // what remains.
        put_mode(insn_next(label), QI);
        marked_insns.push_back(insn_next(label));
        p = label;
      }
    }
    p = insn_next(p);
  }
  e.set_count = set_count;
  e.end_insn = p;
  // When no step is left that is followed or goes around, the range is the plain block. step_count
  // 0 tells cse_pass to go on to the next start.
  bool all_not_taken = true;
  for (int i = 0; i < path_size; i++)
    if (e.steps[i].direction != PATH_NOT_TAKEN) all_not_taken = false;
  e.step_count = all_not_taken ? 0 : path_size;
  e.steps[path_size].branch_insn = nullptr;
  if (all_not_taken) e.steps[0].branch_insn = nullptr;
}

// Finds a reference to a label that its insn has no REG_LABEL note for. The pass then reports that
// jump labels must be rebuilt. Volatile references and deleted labels are passed over.
int missing_label_callback(rtx *loc, void *data) {
  rtx x = *loc;
  if (!x || code_of(x) != LABEL_REF || volatile_flag(x)) return 0;
  rtx label = label_ref_label(x);
  if (!label || code_of(label) != CODE_LABEL || insn_uid(label) == 0) return 0;
  if (!lookup_reg_note(static_cast<rtx>(data), REG_LABEL, label)) {
    missing_label_note = true;
    return 1;
  }
  return 0;
}

// Carrying what the end of a loop knows into the loop's start.
//
// A range that ends with the loop's exit test knows, at its jump back to
// the loop's start, values that registers of the exit test hold; the
// jump pass marked those registers (set first and last used in the exit
// test, whose copy before the loop got registers of its own).  A set at
// the loop's top that recomputes such a value from the same operands
// reads the marked register instead, and the copy of the computation
// before the loop also stores into it, so that the register holds the
// value on entry as well as on the way round.

// Clears *data (the value being carried) when a store changes it.
void loop_store_conflict_callback(rtx dest, rtx, void *data) {
  rtx &value = *static_cast<rtx *>(data);
  if (!value || code_of(dest) == PC || code_of(dest) == CC0) return;
  // Two memory references are taken to conflict without comparing their addresses.
  if (code_of(dest) == MEM && code_of(value) == MEM)
    value = nullptr;
  else if (reg_overlap_mentioned_p(dest, value))
    value = nullptr;
}

// x is a SET or CLOBBER of insn, the insns from loop_label to insn being
// known to the tables as the loop's way round leaves them.
void cse_set_around_loop(rtx x, rtx insn, rtx loop_label) {
  if (code_of(x) == SET && code_of(set_dest(x)) != PC && code_of(set_dest(x)) != CC0 &&
      code_of(set_src(x)) != REG) {
    rtx src = set_src(x);
    machine_mode mode = mode_of(set_dest(x));
    // The range entered the loop's own sources in the tables, so the
    // entry found may be the very rtx looked up, which lookup_entry
    // takes unchecked: its registers may have been stored since (an
    // exit test's read through a pointer that the loop steps).
    hash_unrecordable = hash_reads_memory = false;
    unsigned bucket = table_hash(src, mode);
    cse_table_elt *elt = nullptr;
    for (cse_table_elt *p = hash_unrecordable ? nullptr : table[bucket]; p && !elt; p = p->bucket_next)
      if (p->mode == mode && exp_equiv_p(src, p->expr, true, false)) elt = p;
    std::vector<rtx> members;
    if (elt)
      for (cse_table_elt *p = elt->class_head; p; p = p->class_next) members.push_back(p->expr);
    for (rtx member : members) {
      if (code_of(member) != REG || !in_struct_flag(member) || code_of(set_src(x)) == REG ||
          cse_expr_cost(set_src(x), SET) <= 0)
        continue;
      rtx p = nullptr, p_set = nullptr;
      // The search before the loop stops at a call or a label, beyond which the computation might
      // not be the one that reaches the loop.
      for (rtx q = prev_nonnote_insn(loop_label); q && code_of(q) != CALL_INSN && code_of(q) != CODE_LABEL;
           q = prev_nonnote_insn(q)) {
        rtx qs = insn_single_set(q);
        if (qs && code_of(set_dest(qs)) == REG && mode_of(set_dest(qs)) == mode_of(member) &&
            rtx_equal_p(set_src(qs), src)) {
          p = q;
          p_set = qs;
          break;
        }
      }
      if (!p) continue;
      rtx value = src;
      // The computed value must still be the same when the loop is entered, so every insn from the
      // computation to the label is checked for a store that changes it.
      for (rtx q = p; q && q != loop_label; q = insn_next(q))
        if (insn_p(q)) walk_pattern_stores(insn_pattern(q), loop_store_conflict_callback, &value);
      if (!value || !validate_change(insn, &set_src(x), member, false)) continue;
      int registers = pseudo_reg_limit();
      rtx move = gen_move_insn(member, set_dest(p_set));
      // The move is emitted only if making it needed no new registers, since the register tables
      // of this pass are not sized for them. Otherwise the change in the loop is taken back.
      if (pseudo_reg_limit() == registers)
        emit_insn_after(move, p);
      else if (!validate_change(insn, &set_src(x), src, false))
        report_internal_abort("cse.c", 6786, "cse_set_around_loop");
    }
  }
  rtx d = code_of(x) == SET ? set_dest(x) : code_of(x) == CLOBBER ? rtx_op(x, 0) : nullptr;
  if (!d) return;
  if (code_of(d) == MEM) stack_pointer_autoinc_p(mem_address(d));
  invalidate_store_target(d);
}

// label starts a loop that the range just processed jumps back to.
void cse_across_loop_start(rtx loop_label) {
  // The label must follow a loop's beginning directly, with nothing but line notes in between.
  // Otherwise nothing is done.
  rtx before = insn_prev(loop_label);
  while (before && code_of(before) == NOTE && note_line(before) >= 0) before = insn_prev(before);
  if (!before || code_of(before) != NOTE || note_line(before) != NOTE_INSN_LOOP_BEG) return;
  // The exit test fell through to get here: what its condition made
  // equal holds outside the loop, not at the loop's start.
  if (last_branch_class && last_branch_class->class_head) {
    // Copied out first, because invalidating a member unlinks it and changes the class being
    // walked.
    std::vector<rtx> members;
    for (cse_table_elt *p = last_branch_class->class_head; p; p = p->class_next) members.push_back(p->expr);
    for (rtx m : members) {
      rtx_code c = code_of(m);
      if (c == REG || c == MEM || (c == SUBREG && code_of(subreg_inner(m)) == REG))
        invalidate(m, VOID);
      else if (c == STRICT_LOW_PART || c == ZERO_EXTRACT)
        invalidate(rtx_op(m, 0), mode_of(m));
    }
  }
  // Only the insns that surely run at each start of the loop are looked at: the scan stops at a
  // call, a label, the loop's end or an insn newer than the pass.
  for (rtx insn = insn_next(loop_label); insn; insn = insn_next(insn)) {
    rtx_code c = code_of(insn);
    if (c == CALL_INSN || c == CODE_LABEL || insn_uid(insn) >= uid_limit ||
        (c == NOTE && note_line(insn) == NOTE_INSN_LOOP_END))
      break;
    if (!insn_p(insn)) continue;
    rtx pattern = insn_pattern(insn);
    if (code_of(pattern) == SET || code_of(pattern) == CLOBBER) {
      cse_set_around_loop(pattern, insn, loop_label);
    } else if (code_of(pattern) == PARALLEL) {
      for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
        rtx e = rtx_vec_elt(pattern, 0, i);
        if (code_of(e) == SET || code_of(e) == CLOBBER) cse_set_around_loop(e, insn, loop_label);
      }
    }
  }
}

// Processes the range from `from` up to `to` (a label, a loop-end note or
// null), extended along the path `steps` and past labels that only this
// range reaches; with into_loop, a range that ends with a loop's jump
// back to its start carries what it knows there.  Returns where the
// caller goes on.
rtx cse_basic_block(rtx from, rtx to, cse_path_step *steps, bool into_loop) {
  // Sized for the whole range in advance, so that references to quantities are not moved by
  // growth.
  qty_table.assign(size_t(quantity_limit - cse_reg_count), cse_quantity{});
  reset_block_tables();
  // The use added to the label that ends the range keeps it while the
  // range is processed; it is taken back where the range reaches it, or
  // on leaving.
  rtx counted = nullptr;
  if (to && code_of(to) == CODE_LABEL) {
    label_uses(to)++;
    counted = to;
  }
  auto leave = [&](rtx result) {
    if (counted) label_uses(counted)--;
    return result;
  };
  rtx libcall = nullptr;
  int num_insns = 0, allowance = 0, path_entry = 0;
  for (rtx insn = from; insn && insn != to; insn = insn_next(insn)) {
    // After about a thousand insns the table is emptied, which keeps its 32 buckets from growing
    // into ever longer walks.
    if (code_of(insn) != NOTE && num_insns++ > 1000) {
      flush_table();
      num_insns = 0;
    }
    if (steps && steps[path_entry].branch_insn == insn) {
      int direction = steps[path_entry++].direction;
      if (direction == PATH_TAKEN || direction == PATH_AROUND) {
        if (direction == PATH_TAKEN)
          record_branch_condition(insn, true);
        else
          apply_skipped_block_effects(insn_next(insn));
        // Moves to the label itself; the loop's step then goes to the insn after it.
        insn = jump_label(insn);
        continue;
      }
    }
    if (mode_of(insn) == QI) put_mode(insn, VOID);
    if (insn_p(insn)) {
      insn_reg_notes(insn) = substitute_in_notes(insn_reg_notes(insn), nullptr);
      // Between the insn with REG_LIBCALL and the one with REG_RETVAL, libcall names the last insn
      // of the sequence. The last insn itself is processed as an ordinary one.
      if (rtx n = lookup_reg_note(insn, REG_LIBCALL, nullptr))
        libcall = note_datum(n);
      else if (lookup_reg_note(insn, REG_RETVAL, nullptr))
        libcall = nullptr;
      insn = cse_process_insn(insn, libcall);
      if (code_of(insn) == INSN && !missing_label_note)
        walk_rtx_subexprs(&insn_pattern(insn), missing_label_callback, insn);
    }
    // After an unconditional jump the rest of the range is not reached:
    // the scan goes on at the range's end, which this jump may reach.
    if (insn_p(insn) && is_unconditional_jump(insn)) {
      if (!to) return leave(nullptr);
      // The jump itself still uses the label, so one remaining use is allowed for when the test
      // below asks whether others reach it.
      if (jump_label(insn) == to) allowance = 1;
      if (insn_deleted_p(to)) break;
      // Steps to just before the end of the range, past the insns that cannot be reached, so that
      // the test below still looks at the label.
      insn = insn_prev(to);
    }
    // Takes back the extra use. If no other jump reaches the label, what is known here holds
    // behind it as well, and the range goes on into the next block.
    if (insn_next(insn) == to && to && code_of(to) == CODE_LABEL && (counted = nullptr, --label_uses(to) == allowance)) {
      rtx after = insn_next(to);
      if (!after) return nullptr;
      rtx before = prev_nonnote_insn(to);
      // With a barrier before it and no other users the label is not reached from here, so the
      // block after it gets a range of its own.
      if (before && code_of(before) == BARRIER) return after;
      allowance = 0;
      cse_block_extent val{};
      find_block_path(after, val, false, false, false);
      // Two quantities for each set must still fit in the table, which cannot grow now. If they do
      // not, the range ends here.
      if (2 * val.set_count + next_quantity > quantity_limit) break;
      block_low_order = val.low_order;
      block_high_order = val.high_order;
      insn = to;
      to = val.end_insn;
      if (to && code_of(to) == CODE_LABEL) {
        label_uses(to)++;
        counted = to;
      }
    }
  }
  if (next_quantity > quantity_limit) report_internal_abort("cse.c", 7379, "cse_basic_block");
  // If a jump changed, cse_pass may process this start again along a longer path, so in that case
  // nothing is carried into the loop yet.
  if (into_loop && to && code_of(to) == NOTE && note_line(to) == NOTE_INSN_LOOP_END &&
      (!jumps_changed || !(flag_cse_follow_jumps || flag_cse_skip_blocks))) {
    rtx jump = prev_nonnote_insn(to);
    if (jump && code_of(jump) == JUMP_INSN && jump_label(jump) && code_of(jump_label(jump)) == CODE_LABEL &&
        label_uses(jump_label(jump)) == 1)
      cse_across_loop_start(jump_label(jump));
  }
  return leave(to ? insn_next(to) : nullptr);
}

}  // namespace

// Prints the members of the element's class to stderr, from the cheapest on. The element has to be
// in the table, since the walk starts at its class head.
void dump_equivalence_class(const cse_table_elt *element) {
  std::fputs("Equivalence chain for ", stderr);
  print_rtx_indented(stderr, element->expr, 0);
  std::fputs(": \n", stderr);
  for (const cse_table_elt *p = element->class_head; p; p = p->class_next) {
    print_rtx_indented(stderr, p->expr, 0);
    std::fputs("\n", stderr);
  }
}

// Runs the pass over the function and returns nonzero when jump labels must be rebuilt, either
// because a jump changed or because a label reference lacks its note. Insns are numbered once at
// the start.
int cse_pass(rtx insns, int register_count, int post_loop, FILE *dump) {
  // Without a function's registers (the driver's tests) there is nothing to do.
  if (!current_emit_status) return 0;
  jumps_changed = missing_label_note = false;
  pool_constant_cost = 0;
  allow_volatile_operands();
  begin_alias_analysis();
  cse_reg_count = register_count;
  uid_limit = insn_uid_limit();
  reg_links.assign(size_t(register_count), cse_reg_link{-1, -1});
  record_index.assign(size_t(register_count), nullptr);
  uid_order.assign(size_t(uid_limit) + 1, 0);
  int order = 0;
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (insn_uid(insn) > uid_limit) continue;
    // A line note shares the number of the insn before it, so that the presence of line numbers
    // does not affect the order comparisons.
    if (code_of(insn) == NOTE && note_line(insn) >= 0)
      uid_order[insn_uid(insn)] = order;
    else
      uid_order[insn_uid(insn)] = ++order;
  }
  vgc_push_context();

  cse_block_extent extent{};
  rtx insn = insns;
  while (insn) {
    source_replaced = false;
    find_block_path(insn, extent, flag_cse_follow_jumps, post_loop, flag_cse_skip_blocks);
    // A range without sets, or one that starts at a marked insn, is passed over. step_count is
    // cleared so that the next start begins with a new path.
    if (extent.set_count == 0 || mode_of(insn) == QI) {
      if (mode_of(insn) == QI) put_mode(insn, VOID);
      insn = extent.end_insn ? insn_next(extent.end_insn) : nullptr;
      extent.step_count = 0;
      continue;
    }
    block_low_order = extent.low_order;
    block_high_order = extent.high_order;
    // Allows two quantities for each set but not fewer than 500: 100 sets give room for 500, and
    // 400 sets for 800, on top of the register count where quantities start.
    quantity_limit = (2 * extent.set_count < 500 ? 500 : 2 * extent.set_count) + cse_reg_count;
    if (dump)
      print_notice(dump, ";; Processing block from %d to %d, %d sets.\n", insn_uid(insn),
                   extent.end_insn ? insn_uid(extent.end_insn) : 0, extent.set_count);
    if (extent.step_count > 0) {
      // While steps remain, insn does not move: the next call of find_block_path gives the next
      // path from the same start.
      cse_basic_block(insn, extent.end_insn, extent.steps, false);
    } else {
      bool saved = jumps_changed;
      jumps_changed = false;
      rtx next = cse_basic_block(insn, extent.end_insn, extent.steps, !post_loop);
      // If a jump was changed in the plain block, the same start is tried again, since a longer
      // path may now lead from it. jumps_changed is cleared around the call to see just this
      // range's changes.
      if (!(jumps_changed && (flag_cse_follow_jumps || flag_cse_skip_blocks))) insn = next;
      jumps_changed = jumps_changed || saved;
    }
    // Placed between ranges, as the tables are reset before the next one uses them.
    if (source_replaced) gc_collect();
  }

  vgc_pop_context();
  finish_alias_analysis();
  for (rtx x : marked_insns)
    if (mode_of(x) == QI) put_mode(x, VOID);
  marked_insns.clear();
  reset_block_tables();
  reg_links.clear();
  record_index.clear();
  uid_order.clear();
  qty_table.clear();
  return jumps_changed || missing_label_note;
}

// =====================================================================
// Undecided __builtin_constant_p.

namespace {

// Queues the replacement of the node by 0, so that the insn is checked once with all of them made.
int queue_constant_p_zero(rtx *location, void *insn) {
  if (!*location || code_of(*location) != CONSTANT_P_RTX) return 0;
  validate_change(static_cast<rtx>(insn), location, const_int_0, true);
  return -1;
}

int replace_constant_p_zero(rtx *location, void *) {
  if (!*location || code_of(*location) != CONSTANT_P_RTX) return 0;
  *location = const_int_0;
  return -1;
}

}  // namespace

// Wherever the node was accepted an integer constant is too, except in an
// asm whose constraint takes symbolic or floating constants only: such an
// asm gets its 0 all the same and is refused as at -O0, where the answer
// is 0 from the start.
void purge_builtin_constant_p(rtx insns) {
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    walk_rtx_subexprs(&insn_pattern(insn), queue_constant_p_zero, insn);
    if (pending_change_count() && !apply_pending_changes()) {
      // Only an asm may refuse the 0. In that case it is written in without a check, and the
      // cached insn code is cleared so that recognition looks at the asm again.
      if (count_asm_operands(insn_pattern(insn)) < 0)
        report_internal_abort("cse.c", 7440, "purge_builtin_constant_p");
      walk_rtx_subexprs(&insn_pattern(insn), replace_constant_p_zero, nullptr);
      insn_icode(insn) = -1;
    }
    for (rtx note = insn_reg_notes(insn); note; note = rtx_op(note, 1))
      if (code_of(note) == EXPR_LIST) walk_rtx_subexprs(&rtx_op(note, 0), replace_constant_p_zero, nullptr);
  }
}

// =====================================================================
// The cost model.

// The sum of the costs of every operand, the last first.
static int operands_cost(rtx x) {
  const char *format = rtx_format(code_of(x));
  int total = 0;
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      total += rtx_cost_estimate(rtx_op(x, i), code_of(x));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) total += rtx_cost_estimate(rtx_vec_elt(x, i, j), code_of(x));
    }
  }
  return total;
}

// Covers partial, complex and vector integers too. rtx_cost_estimate only prices a sum as an lea
// in such a mode, and no wider than 32 bits.
static bool integer_like_mode_p(machine_mode m) {
  mode_class c = mode_class_of(m);
  return c == MODE_INT || c == MODE_PARTIAL_INT || c == MODE_COMPLEX_INT || c == MODE_VECTOR_INT;
}

// An address computation of one lea: the cost, or -1 when x has no such
// shape (a scaled index by a factor other than 2, 4 or 8 is costed as
// arithmetic, -2).
static int lea_shape_cost(rtx x) {
  const processor_cost_table &c = *active_cost_table;
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  auto scale_ok = [](rtx s) {
    return code_of(s) == CONST_INT && (int_value(s) == 2 || int_value(s) == 4 || int_value(s) == 8);
  };
  if (code_of(op0) == PLUS && code_of(rtx_op(op0, 0)) == MULT && code_of(rtx_op(rtx_op(op0, 0), 1)) == CONST_INT &&
      constant_p(op1)) {
    rtx mult = rtx_op(op0, 0);
    if (!scale_ok(rtx_op(mult, 1))) return -2;
    return 4 * c.lea_cost + rtx_cost_estimate(rtx_op(mult, 0), PLUS) + rtx_cost_estimate(rtx_op(op0, 1), PLUS) +
           rtx_cost_estimate(op1, PLUS);
  }
  if (code_of(op0) == PLUS)
    return 4 * c.lea_cost + rtx_cost_estimate(rtx_op(op0, 0), PLUS) + rtx_cost_estimate(rtx_op(op0, 1), PLUS) +
           rtx_cost_estimate(op1, PLUS);
  if (code_of(op0) == MULT && scale_ok(rtx_op(op0, 1)))
    return 4 * c.lea_cost + rtx_cost_estimate(rtx_op(op0, 0), PLUS) + rtx_cost_estimate(op1, PLUS);
  return -1;
}

// The number of bits up to the highest one set: 10 needs 4, and 0 gives 0. MULT uses it as the
// number of steps a multiplication takes.
static int significant_bits(uint32_t v) {
  int n = 0;
  while (v) {
    n++;
    v >>= 1;
  }
  return n;
}

// Prices the shift alone, without its operands. A 64-bit shift takes several insns: a constant
// count above 32 is cheaper than a smaller one, and a variable count is dearest unless it is
// masked by an AND.
static int shift_cost_of(rtx x) {
  const processor_cost_table &c = *active_cost_table;
  rtx count = rtx_op(x, 1);
  if (mode_of(rtx_op(x, 0)) == DI) {
    if (code_of(count) == CONST_INT)
      return int_value(count) > 32 ? 4 * c.shift_const_cost + 8 : 8 * c.shift_const_cost;
    if (code_of(count) == AND) return 8 * c.shift_var_cost;
    return 24 * c.shift_var_cost + 8;
  }
  return code_of(count) == CONST_INT ? 4 * c.shift_const_cost : 4 * c.shift_var_cost;
}

// An estimate in which one simple insn counts as about 4 and registers and integers are free.
// Costs come from the active processor's table, with the operands added. The second argument is
// ignored.
int rtx_cost_estimate(rtx x, int) {
  if (!x) return 0;
  const processor_cost_table &c = *active_cost_table;
  machine_mode mode = mode_of(x);
  switch (code_of(x)) {
    case REG:
      return 0;
    case CONST_INT:
      return 0;
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
      if (pic_level && (code_of(x) != CONST || mentions_symbolic_reference_p(x))) return 1;
      return 0;
    case CONST_DOUBLE:
      if (mode == VOID) return 0;
      switch (classify_387_constant(x)) {
        case 1:
          return 1;
        case 2:
          return 2;
        default:
          return 3;
      }
    case SUBREG:
      // A subreg between modes that cannot share a register means moving the value: for eight
      // bytes the cost is 4 * (2 + 2) = 16.
      if (mode != mode_of(subreg_inner(x)) && !modes_tieable_p(mode, mode_of(subreg_inner(x))))
        return 4 * (2 + int(mode_size(mode)) / 4);
      return 4 + operands_cost(x);
    case PLUS:
      if (!tune_mask_p(tune_avoid_lea) && integer_like_mode_p(mode) && mode_bitsize(mode) <= mode_bitsize(SI)) {
        int cost = lea_shape_cost(x);
        if (cost >= 0) return cost;
      }
      [[fallthrough]];
    case MINUS:
    case AND:
    case IOR:
    case XOR:
      if (mode == DI) {
        // An operand narrower than 64 bits counts double in a 64-bit operation.
        int k0 = mode_of(rtx_op(x, 0)) == DI ? 1 : 2;
        int k1 = mode_of(rtx_op(x, 1)) == DI ? 1 : 2;
        return 8 * c.add_cost + rtx_cost_estimate(rtx_op(x, 0), code_of(x)) * k0 +
               rtx_cost_estimate(rtx_op(x, 1), code_of(x)) * k1;
      }
      return 4 * c.add_cost + operands_cost(x);
    case NEG:
    case NOT:
      return (mode == DI ? 8 : 4) * c.add_cost + operands_cost(x);
    case MULT:
      if (code_of(rtx_op(x, 1)) == CONST_INT)
        return 4 * (c.mult_init_cost + c.mult_bit_cost * significant_bits(uint32_t(int_value(rtx_op(x, 1))))) +
               operands_cost(x);
      // With an unknown factor seven steps are assumed.
      return 4 * (c.mult_init_cost + 7 * c.mult_bit_cost) + operands_cost(x);
    case DIV:
    case MOD:
    case UDIV:
    case UMOD:
      return 4 * c.divide_cost + operands_cost(x);
    case ASHIFT:
      if (code_of(rtx_op(x, 1)) == CONST_INT && mode_of(rtx_op(x, 0)) != DI) {
        int32_t count = int_value(rtx_op(x, 1));
        // A shift left by 1 can be done as an addition, and one by 2 or 3 as an lea where that is
        // no dearer than a shift.
        if (count == 1) return 4 * c.add_cost + operands_cost(x);
        if ((count == 2 || count == 3) && !tune_mask_p(tune_avoid_lea) && c.lea_cost <= c.shift_const_cost)
          return 4 * c.lea_cost + operands_cost(x);
      }
      [[fallthrough]];
    case ROTATE:
    case ASHIFTRT:
    case LSHIFTRT:
    case ROTATERT:
      return shift_cost_of(x) + operands_cost(x);
    case SIGN_EXTEND:
      return 4 * c.movsx_cost + operands_cost(x);
    case ZERO_EXTEND:
      return 4 * (tune_mask_p(tune_zero_extend_with_and) ? c.add_cost : c.movzx_cost) + operands_cost(x);
    case USE:
      return operands_cost(x);
    default:
      return 4 + operands_cost(x);
  }
}

// An address of a register through ADDRESSOF ranks first with -1, and one that is not valid in the
// mode gets 1000, which puts it behind the others in improve_address.
int address_cost_estimate(rtx address, machine_mode mode) {
  if (code_of(address) == ADDRESSOF && code_of(rtx_op(address, 0)) == REG) return -1;
  if (!valid_address_for_mode(mode, address)) return 1000;
  return ix86_address_cost(address);
}

// The low part of an integer register costs nothing, like the register itself. Other costs are
// doubled, which is why improve_address halves them again when it compares. Plain registers are
// handled by the callers, which take them as 0.
int cse_expr_cost(rtx x, int outer) {
  if (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG) {
    machine_mode inner = mode_of(subreg_inner(x));
    if (mode_class_of(mode_of(x)) == MODE_INT && mode_class_of(inner) == MODE_INT &&
        mode_size(mode_of(x)) < mode_size(inner) && subreg_lowpart_p(x))
      return 0;
  }
  return 2 * rtx_cost_estimate(x, outer);
}

// The distinct registers of an expression, in the order first met.  Most
// expressions mention a few, which stay in the record; more go to the
// vector.
struct register_list {
  static constexpr int inline_size = 8;
  int first[inline_size];
  int count = 0;
  std::vector<int> rest;
};

// Adds each register once. count goes on beyond the inline array, so entry k is in first while k
// is below 8 and in rest at k - 8 after that.
static void collect_registers(rtx x, register_list &regs) {
  if (!x) return;
  if (code_of(x) == REG) {
    int regno = reg_number(x);
    int held = std::min(regs.count, register_list::inline_size);
    for (int i = 0; i < held; i++)
      if (regs.first[i] == regno) return;
    for (int r : regs.rest)
      if (r == regno) return;
    if (regs.count < register_list::inline_size)
      regs.first[regs.count] = regno;
    else
      regs.rest.push_back(regno);
    regs.count++;
    return;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      collect_registers(rtx_op(x, i), regs);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) collect_registers(rtx_vec_elt(x, i, j), regs);
    }
  }
}

// Counts the pseudos that x keeps in use: a sum of two different ones costs 2. Frame, stack and
// argument pointers are free. A hard register that is not fixed gives INT_MAX, because prolonging
// its life could leave none for an insn that needs it.
int cse_register_cost(rtx x) {
  register_list regs;
  collect_registers(x, regs);
  int cost = 0;
  for (int k = 0; k < regs.count; k++) {
    int regno = k < register_list::inline_size ? regs.first[k] : regs.rest[size_t(k - register_list::inline_size)];
    if (regno == frame_pointer_regnum || regno == hard_frame_pointer_regnum || regno == stack_pointer_regnum ||
        regno == arg_pointer_regnum || (regno >= virtual_incoming_args_regnum && regno <= last_virtual_register))
      continue;
    if (regno >= first_expansion_pseudo) {
      cost++;
    } else if (!((hard_reg_is_fixed[regno] || hard_reg_is_global[regno]) && hard_reg_class(regno) != NO_REGS)) {
      return INT_MAX;
    }
  }
  return cost;
}

// Negative when the first pair is better. INT_MAX in either part acts as infinity and is looked at
// before the plain costs, so an expression of cost 0 with register cost INT_MAX loses to one of
// cost 40. It also keeps INT_MAX out of the subtractions, where taking away -1 would overflow.
int cse_cost_order(int ca, int ra, int cb, int rb) {
  if (ca != cb && (ca == INT_MAX || cb == INT_MAX)) return ca == INT_MAX ? 1 : -1;
  if (ra != rb && (ra == INT_MAX || rb == INT_MAX)) return ra == INT_MAX ? 1 : -1;
  if (ca != cb) return ca - cb;
  return ra - rb;
}
