// Register classes, preferences and per-register information: the
// hard-register sets and the class tables derived from the target's
// description, the choice of a preferred and an alternate class for each
// pseudo from the costs of its uses, the per-register information table
// and the register scan.

#include "regalloc/regclass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/varray.h"
#include "core/vgc.h"
#include "output/varasm.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"

unsigned char hard_reg_is_fixed[53];
unsigned char hard_reg_is_call_used[53];
unsigned char hard_reg_is_call_fixed[53];
unsigned char hard_reg_is_global[53];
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
namespace {
// class_move_in_cost with its class indices swapped: [mode][to][from], so
// that pricing an operand reads one row.
int class_move_in_cost_into[59][reg_class_count][reg_class_count];
// What a pseudo operand of each type (in, out, in-out) and mode costs
// when its alternative asks for a class: the cost of each class it could
// get and the cost of memory, before the alternative's allowance for
// memory.  The rows depend only on the cost tables above.
class_cost_record pseudo_price_rows[3][59][reg_class_count];
// For each mode, the classes between NO_REGS and ALL_REGS that hold it,
// from the highest number down, ended by -1.
signed char classes_holding_mode[59][reg_class_count];
static_assert(reg_class_count <= 31);
// A pseudo's alternate class depends only on the set of classes cheaper
// than memory for it (and the class tables): each choice is remembered by
// its set, in a table forgotten with the price cache.
struct class_choice_entry {
  uint32_t key;  // the set with bit 31; 0 empty
  int choice;
};
constexpr int class_choice_size = 512;
class_choice_entry alternate_choices[class_choice_size];
// Forgets the cached prices of insns (made from the tables above).
void clear_price_cache();
}  // namespace
rtx stack_top_mem[59];

// A function has been compiled in this unit: global register variables
// come too late from now on.
static bool function_compiled;

void init_register_sets() {
  for (int c = 0; c < reg_class_count; c++)
    class_contents[c] = hard_reg_set(reg_class_words[c][0]) | hard_reg_set(reg_class_words[c][1]) << 32;
  std::memcpy(hard_reg_is_fixed, initial_fixed_register_table, sizeof hard_reg_is_fixed);
  std::memcpy(hard_reg_is_call_used, initial_call_used_register_table, sizeof hard_reg_is_call_used);
  std::memset(hard_reg_is_global, 0, sizeof hard_reg_is_global);
  for (int i = 0; i < hard_reg_limit; i++) allocation_rank[allocation_order[i]] = i;
  function_compiled = false;
}

int class_register_need(int reg_class, machine_mode mode) {
  if (class_contents[reg_class] & class_contents[GENERAL_REGS]) {
    unsigned size = mode == TF ? mode_size(XF) : mode_size(mode);
    return int((size + 3) / 4);
  }
  return complex_mode_p(mode) ? 2 : 1;
}

bool reg_class_contains(int a, int b) {
  return a == b || b == ALL_REGS || hard_reg_subset_p(class_contents[a], class_contents[b]);
}

bool reg_classes_overlap(int a, int b) {
  return a == b || a == ALL_REGS || b == ALL_REGS || (class_contents[a] & class_contents[b]) != 0;
}

static void make_fixed_and_call_used(int reg_class) {
  for (int r = 0; r < hard_reg_limit; r++)
    if (hard_reg_set_test(class_contents[reg_class], r)) hard_reg_is_fixed[r] = hard_reg_is_call_used[r] = 1;
}

void init_register_tables() {
  for (int r = 0; r < hard_reg_limit; r++) {
    hard_reg_is_fixed[r] &= 1;
    hard_reg_is_call_used[r] &= 1;
  }
  if (pic_level) hard_reg_is_fixed[pic_table_regnum] = hard_reg_is_call_used[pic_table_regnum] = 1;
  if (!target_flag_p(MASK_MMX)) make_fixed_and_call_used(MMX_REGS);
  if (!target_flag_p(MASK_SSE) && !target_flag_p(MASK_SSE2)) make_fixed_and_call_used(SSE_REGS);
  if (!target_flag_p(MASK_80387) && !target_flag_p(MASK_FLOAT_RETURNS)) make_fixed_and_call_used(FLOAT_REGS);

  for (int c = 0; c < reg_class_count; c++) class_size[c] = __builtin_popcountll(class_contents[c]);

  for (int i = 0; i < reg_class_count; i++)
    for (int j = 0; j < reg_class_count; j++) {
      hard_reg_set both = class_contents[i] | class_contents[j];
      int within = NO_REGS;
      for (int k = 0; k < reg_class_count; k++)
        if (hard_reg_subset_p(class_contents[k], both) &&
            !hard_reg_subset_p(class_contents[k], class_contents[within]))
          within = k;
      class_union_within[i][j] = within;
      int cover = ALL_REGS;
      for (int k = 0; k < reg_class_count; k++)
        if (hard_reg_subset_p(both, class_contents[k])) {
          cover = k;
          break;
        }
      class_union_cover[i][j] = cover;
    }

  for (int i = 0; i < reg_class_count; i++)
    for (int j = 0; j < reg_class_count; j++)
      class_subclass_list[i][j] = class_superclass_list[i][j] = reg_class_list_end;
  int subclass_count[reg_class_count] = {}, superclass_count[reg_class_count] = {};
  for (int i = 1; i < reg_class_count - 1; i++)
    for (int j = i + 1; j < reg_class_count; j++)
      if (hard_reg_subset_p(class_contents[i], class_contents[j])) {
        class_superclass_list[i][superclass_count[i]++] = j;
        class_subclass_list[j][subclass_count[j]++] = i;
      }

  fixed_set = call_used_set = call_fixed_set = call_clobbered_set = spill_prone_set = 0;
  allocatable_reg_count = 0;
  std::memcpy(hard_reg_is_call_fixed, hard_reg_is_fixed, sizeof hard_reg_is_call_fixed);
  for (int r = 0; r < hard_reg_limit; r++) {
    if (hard_reg_is_fixed[r])
      hard_reg_set_add(fixed_set, r);
    else
      allocatable_reg_count++;
    if (hard_reg_is_call_used[r]) hard_reg_set_add(call_used_set, r);
    if (hard_reg_is_call_fixed[r]) hard_reg_set_add(call_fixed_set, r);
    int own = hard_reg_class(r);
    if (own >= AREG && own <= AD_REGS) hard_reg_set_add(spill_prone_set, r);
    bool clobbered = hard_reg_is_call_used[r] || hard_reg_is_global[r];
    if (r == hard_frame_pointer_regnum || r == stack_pointer_regnum || r == frame_pointer_regnum) clobbered = false;
    if (r == arg_pointer_regnum && hard_reg_is_fixed[r]) clobbered = false;
    if (r == pic_table_regnum && pic_level && hard_reg_is_fixed[r]) clobbered = false;
    if (clobbered) hard_reg_set_add(call_clobbered_set, r);
  }

  std::memset(class_holds_mode, 0, sizeof class_holds_mode);
  bool mode_held[NUM_MACHINE_MODES] = {};
  for (int m = 0; m < NUM_MACHINE_MODES; m++)
    for (int c = 0; c < reg_class_count; c++) {
      if (class_size[c] < class_register_need(c, machine_mode(m))) continue;
      for (int r = 0; r < hard_reg_limit; r++)
        if (hard_reg_set_test(class_contents[c], r) && !hard_reg_is_fixed[r] &&
            hard_reg_mode_valid_p(r, machine_mode(m))) {
          class_holds_mode[c][m] = 1;
          mode_held[m] = true;
          break;
        }
    }

  for (int m = 0; m < NUM_MACHINE_MODES; m++) {
    int n = 0;
    for (int k = ALL_REGS - 1; k > NO_REGS; k--)
      if (class_holds_mode[k][m]) classes_holding_mode[m][n++] = static_cast<signed char>(k);
    classes_holding_mode[m][n] = -1;
  }

  for (int m = 0; m < NUM_MACHINE_MODES; m++) {
    if (!mode_held[m]) {
      for (int i = 0; i < reg_class_count; i++)
        for (int j = 0; j < reg_class_count; j++)
          class_move_cost[m][i][j] = class_move_in_cost[m][i][j] = class_move_out_cost[m][i][j] = 0;
      continue;
    }
    for (int i = 0; i < reg_class_count; i++)
      for (int j = 0; j < reg_class_count; j++) {
        if (!class_holds_mode[i][m] || !class_holds_mode[j][m]) {
          class_move_cost[m][i][j] = class_move_in_cost[m][i][j] = class_move_out_cost[m][i][j] = 65536;
          continue;
        }
        int cost = ix86_register_move_cost(machine_mode(m), i, j);
        for (const int *t = class_subclass_list[j]; *t != reg_class_list_end; t++)
          if (*t != i && class_holds_mode[*t][m] && class_move_cost[m][i][*t] > cost) cost = class_move_cost[m][i][*t];
        for (const int *t = class_subclass_list[i]; *t != reg_class_list_end; t++)
          if (*t != j && class_holds_mode[*t][m] && class_move_cost[m][*t][j] > cost) cost = class_move_cost[m][*t][j];
        class_move_cost[m][i][j] = cost;
        class_move_in_cost[m][i][j] = reg_class_contains(i, j) ? 0 : cost;
        class_move_out_cost[m][i][j] = reg_class_contains(j, i) ? 0 : cost;
      }
  }
  clear_price_cache();
  for (int m = 0; m < NUM_MACHINE_MODES; m++)
    for (int i = 0; i < reg_class_count; i++)
      for (int j = 0; j < reg_class_count; j++) class_move_in_cost_into[m][j][i] = class_move_in_cost[m][i][j];
  for (int m = 0; m < NUM_MACHINE_MODES; m++)
    for (int r = 0; r < reg_class_count; r++) {
      machine_mode mode = machine_mode(m);
      const int *in = class_move_in_cost_into[m][r];
      const int *out = class_move_out_cost[m][r];
      int load = ix86_memory_move_cost(mode, r, 1), store = ix86_memory_move_cost(mode, r, 0);
      class_cost_record &pin = pseudo_price_rows[OP_IN][m][r];
      class_cost_record &pout = pseudo_price_rows[OP_OUT][m][r];
      class_cost_record &pinout = pseudo_price_rows[OP_INOUT][m][r];
      for (int c = 0; c < reg_class_count; c++) {
        pin.cost[c] = in[c];
        pout.cost[c] = out[c];
        pinout.cost[c] = in[c] + out[c];
      }
      pin.memory_cost = load;
      pout.memory_cost = store;
      pinout.memory_cost = store + load;
    }
}

machine_mode register_widest_mode(int regno, int count) {
  static const mode_class searched[] = {MODE_INT, MODE_FLOAT, MODE_VECTOR_FLOAT, MODE_VECTOR_INT};
  for (mode_class cls : searched) {
    machine_mode found = VOID;
    for (machine_mode m = class_narrowest_mode[cls]; m != VOID; m = mode_wider(m))
      if (hard_regno_nregs(regno, m) == count && hard_reg_mode_valid_p(regno, m)) found = m;
    if (found != VOID) return found;
  }
  for (int m = CC; m <= CCFPU; m++)
    if (hard_regno_nregs(regno, machine_mode(m)) == count && hard_reg_mode_valid_p(regno, machine_mode(m)))
      return machine_mode(m);
  return VOID;
}

void init_register_modes() {
  for (int r = 0; r < hard_reg_limit; r++) {
    natural_mode_of_reg[r] = register_widest_mode(r, 1);
    if (natural_mode_of_reg[r] == VOID) natural_mode_of_reg[r] = r ? natural_mode_of_reg[r - 1] : word_mode;
  }
}

void init_registers() {
  init_register_tables();
  init_register_modes();
  for (int m = 0; m < NUM_MACHINE_MODES; m++) stack_top_mem[m] = gen_rtx_MEM(machine_mode(m), stack_pointer_reg);
  static bool rooted;
  if (!rooted) gc_register_rtx_root(stack_top_mem, NUM_MACHINE_MODES);
  rooted = true;
}

void set_fixed_or_call_used_register(const char *name, int fixed, int call_used) {
  int regno = decode_register_name(name);
  if (regno < 0) {
    diag_warning("unknown register name: %s", name);
    return;
  }
  if ((regno == hard_frame_pointer_regnum || regno == stack_pointer_regnum) && !(fixed && call_used)) {
    static const char *const kinds[2][2] = {{"call-saved", "call-used"}, {"no-such-option", "fixed"}};
    diag_error("can't use '%s' as a %s register", name, kinds[fixed != 0][call_used != 0]);
    return;
  }
  hard_reg_is_fixed[regno] = static_cast<unsigned char>(fixed);
  hard_reg_is_call_used[regno] = static_cast<unsigned char>(call_used);
}

void make_global_register(int regno) {
  if (!hard_reg_is_fixed[regno] && function_compiled)
    diag_error("global register variable follows a function definition");
  if (hard_reg_is_global[regno]) {
    diag_warning("register used for two global register variables");
    return;
  }
  if (hard_reg_is_call_used[regno] && !hard_reg_is_fixed[regno])
    diag_warning("call-clobbered register used for global register variable");
  hard_reg_is_global[regno] = 1;
  if (hard_reg_is_fixed[regno]) return;
  hard_reg_is_call_fixed[regno] = hard_reg_is_call_used[regno] = hard_reg_is_fixed[regno] = 1;
  allocatable_reg_count--;
  hard_reg_set_add(fixed_set, regno);
  hard_reg_set_add(call_used_set, regno);
  hard_reg_set_add(call_fixed_set, regno);
  hard_reg_set_add(call_clobbered_set, regno);
}

// ---------------------------------------------------------------------
// Register-class preferencing.

reg_preference_pair *reg_preferences;
// The preferred and alternate class of every register, kept beside the
// records with the same capacity.
static reg_preference_pair *reg_preference_table;

bool modes_tieable_p(machine_mode a, machine_mode b) {
  if (a == b) return true;
  auto pair = [&](machine_mode x, machine_mode y) { return (a == x && b == y) || (a == y && b == x); };
  if (pair(HI, SI)) return true;
  if (pair(QI, HI) || pair(QI, SI)) return !tune_mask_p(tune_partial_reg_stall);
  return false;
}

namespace {
class_cost_record *pseudo_costs;
// For each row of pseudo_costs, a bound on the magnitude of its entries:
// the sum of the bounds of what was added to it, or unbounded_costs
// after an add that is not tracked.  While the bound of a sum stays in
// the 32-bit range, no entry of it can have stopped at an end, so a row
// is added without the checks of add_scaled_cost_row.
int64_t *pseudo_cost_bounds;
constexpr int64_t unbounded_costs = int64_t(1) << 40;
class_cost_record operand_costs[max_recog_operands];
// The costs of each operand the pricing of an insn gives: a row of
// operand_costs or of a price cache entry, and the largest magnitude of
// its entries (read only for pseudo operands).
const class_cost_record *operand_cost_rows[max_recog_operands];
int64_t operand_cost_magnitude[max_recog_operands];
const class_cost_record zero_price_row{};
// A row of pseudo_costs is cleared when a pass first adds to it, and a
// row no add touched reads as zero: the sums are those of a table
// cleared whole, without clearing the rows of pseudos the insns never
// mention.  One bit per register, cleared at the start of each pass.
std::vector<uint64_t> touched_cost_rows;

class_cost_record &pseudo_cost_row(int regno) {
  uint64_t &word = touched_cost_rows[size_t(regno) / 64];
  uint64_t bit = uint64_t(1) << (regno % 64);
  if (!(word & bit)) {
    word |= bit;
    pseudo_costs[regno] = class_cost_record{};
    pseudo_cost_bounds[regno] = 0;
  }
  return pseudo_costs[regno];
}

// The largest magnitude of the entries of a row.
int64_t cost_row_magnitude(const class_cost_record &row) {
  int64_t m = row.memory_cost < 0 ? -int64_t(row.memory_cost) : row.memory_cost;
  for (int k = 0; k < reg_class_count; k++) m = std::max(m, row.cost[k] < 0 ? -int64_t(row.cost[k]) : row.cost[k]);
  return m;
}

const class_cost_record &pseudo_cost_sums(int regno) {
  return touched_cost_rows[size_t(regno) / 64] >> (regno % 64) & 1 ? pseudo_costs[regno] : zero_price_row;
}

// What a pseudo operand costs in one alternative: a row of
// pseudo_price_rows (or the zero row) and the memory allowance that is
// taken off its memory cost.  An operand whose alternative sets no price
// keeps the one it had last.
struct operand_price {
  const class_cost_record *row = &zero_price_row;
  int memory_allowed = 0;
};
operand_price alternative_prices[max_recog_operands];
class_cost_record initial_cost_record;
int block_weight;

// Costs are summed over every reference of a register, weighted by block
// frequency: a register used in many addresses (the frame pointer at -O0)
// would pass the range of the 32-bit entries.  Sums stop at its ends.
void add_cost(int32_t &entry, int64_t amount) {
  int64_t sum = int64_t(entry) + amount;
  entry = int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Adds each class cost and the memory cost of amounts, which all fit 32
// bits, to a record as add_cost does.
void add_cost_row(class_cost_record &to, const class_cost_record &amounts) {
  for (int k = 0; k < reg_class_count; k++) to.cost[k] = saturating_cost_sum(to.cost[k], amounts.cost[k]);
  to.memory_cost = saturating_cost_sum(to.memory_cost, amounts.memory_cost);
}

// Adds factor x each cost of row to a record as add_cost does.  When the
// products of the least and the greatest cost fit 32 bits (factor is
// positive), every product does, and 32-bit products are exact.
void add_scaled_cost_row(class_cost_record &to, const class_cost_record &row, int64_t factor) {
  int32_t least = row.memory_cost, greatest = row.memory_cost;
  for (int k = 0; k < reg_class_count; k++) {
    least = std::min(least, row.cost[k]);
    greatest = std::max(greatest, row.cost[k]);
  }
  if (factor > 0 && factor <= INT32_MAX && factor * greatest <= INT32_MAX && factor * least >= INT32_MIN) {
    uint32_t f = uint32_t(factor);
    for (int k = 0; k < reg_class_count; k++)
      to.cost[k] = saturating_cost_sum(to.cost[k], int32_t(f * uint32_t(row.cost[k])));
    to.memory_cost = saturating_cost_sum(to.memory_cost, int32_t(f * uint32_t(row.memory_cost)));
    return;
  }
  for (int k = 0; k < reg_class_count; k++) add_cost(to.cost[k], factor * row.cost[k]);
  add_cost(to.memory_cost, factor * row.memory_cost);
}

// Adds factor x row to the costs of a pseudo as add_scaled_cost_row
// does, given the largest magnitude of row's entries.  When the row's
// bound plus that of the products fits 32 bits, every product and every
// sum does, and plain sums are the same.
void add_scaled_pseudo_costs(int regno, const class_cost_record &row, int64_t magnitude, int64_t factor) {
  class_cost_record &to = pseudo_cost_row(regno);
  int64_t &bound = pseudo_cost_bounds[regno];
  int64_t added = factor * magnitude;
  if (factor > 0 && factor <= INT32_MAX && bound + added <= INT32_MAX) {
    bound += added;
    int32_t f = int32_t(factor);
    for (int k = 0; k < reg_class_count; k++) to.cost[k] += f * row.cost[k];
    to.memory_cost += f * row.memory_cost;
    return;
  }
  add_scaled_cost_row(to, row, factor);
  bound = unbounded_costs;
}

bool pseudo_operand_p(rtx x) { return code_of(x) == REG && reg_number(x) >= first_pseudo_register; }

int class_copy_cost(rtx x, machine_mode mode, int reg_class, int to_register) {
  if (code_of(x) == SCRATCH) return 0;
  reg_class = ix86_preferred_reload_class(x, reg_class);
  if (!to_register && mode == QI && (reg_class == INDEX_REGS || reg_class == LEGACY_REGS || reg_class == GENERAL_REGS))
    return class_copy_cost(x, mode, Q_REGS, 2) + class_move_cost[mode][Q_REGS][reg_class];
  if (code_of(x) == MEM || reg_class == NO_REGS) return ix86_memory_move_cost(mode, reg_class, to_register);
  if (code_of(x) == REG) return class_move_cost[mode][hard_reg_class(reg_number(x))][reg_class];
  return 4;
}

// What charging an address register adds to its costs at one class and
// scale, worked out from the rows of pseudo_price_rows when the class or
// scale differs from the last charge (and again after the rows change),
// and whether each amount fits 32 bits.
struct address_charge {
  int reg_class = -1;
  int scale = 0;
  bool fits = false;
  int64_t magnitude = 0;  // of the amounts, when they fit
  class_cost_record amounts;
};
address_charge last_address_charge;

const address_charge &address_charge_for(int reg_class, int scale) {
  address_charge &a = last_address_charge;
  if (a.reg_class == reg_class && a.scale == scale) return a;
  const class_cost_record &in = pseudo_price_rows[OP_IN][SI][reg_class];
  a.reg_class = reg_class;
  a.scale = scale;
  a.fits = true;
  for (int k = 0; k < reg_class_count; k++) {
    int64_t amount = (int64_t(scale) * in.cost[k]) / 2;
    a.amounts.cost[k] = int32_t(amount);
    a.fits &= amount == a.amounts.cost[k];
  }
  int64_t memory = (int64_t(scale) * in.memory_cost) / 2;
  a.amounts.memory_cost = int32_t(memory);
  a.fits &= memory == a.amounts.memory_cost;
  if (a.fits) a.magnitude = cost_row_magnitude(a.amounts);
  return a;
}

void charge_address_registers(rtx x, int reg_class, int scale) {
  switch (code_of(x)) {
    case CONST_INT:
    case CONST:
    case PC:
    case SYMBOL_REF:
    case LABEL_REF:
    case CC0:
      return;
    case REG: {
      // Only the costs of pseudos are ever read.
      if (hard_regno_p(reg_number(x))) return;
      // The row of an input in SI: the load cost and the cost of a
      // move from each class into reg_class.
      class_cost_record &c = pseudo_cost_row(reg_number(x));
      int64_t &bound = pseudo_cost_bounds[reg_number(x)];
      const address_charge &charge = address_charge_for(reg_class, scale);
      if (charge.fits) {
        add_cost_row(c, charge.amounts);
        bound = std::min(bound + charge.magnitude, unbounded_costs);
        return;
      }
      bound = unbounded_costs;
      const class_cost_record &in = pseudo_price_rows[OP_IN][SI][reg_class];
      add_cost(c.memory_cost, (int64_t(scale) * in.memory_cost) / 2);
      for (int k = 0; k < reg_class_count; k++) add_cost(c.cost[k], (int64_t(scale) * in.cost[k]) / 2);
      return;
    }
    case PLUS: {
      rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
      if (code_of(a) == SUBREG) a = subreg_inner(a);
      if (code_of(b) == SUBREG) b = subreg_inner(b);
      rtx_code ca = code_of(a), cb = code_of(b);
      auto general_hard = [](rtx r) {
        int n = reg_number(r);
        return hard_regno_p(n) && hard_reg_set_test(class_contents[GENERAL_REGS], n);
      };
      if (cb == CONST_INT || cb == CONST_DOUBLE) {
        charge_address_registers(a, reg_class, scale);
      } else if (cb == CONST || cb == SYMBOL_REF || cb == LABEL_REF) {
        charge_address_registers(a, INDEX_REGS, scale);
      } else if (ca == REG && cb == REG && general_hard(a)) {
        charge_address_registers(b, INDEX_REGS, scale);
      } else if (ca == REG && cb == REG && general_hard(b)) {
        charge_address_registers(a, INDEX_REGS, scale);
      } else if (ca == REG && reg_pointer_p(a)) {
        charge_address_registers(a, GENERAL_REGS, scale);
        charge_address_registers(b, INDEX_REGS, scale);
      } else if (cb == MULT) {
        charge_address_registers(a, GENERAL_REGS, scale);
        charge_address_registers(b, INDEX_REGS, scale);
      } else if ((cb == REG && reg_pointer_p(b)) || ca == MULT) {
        charge_address_registers(a, INDEX_REGS, scale);
        charge_address_registers(b, GENERAL_REGS, scale);
      } else {
        charge_address_registers(a, GENERAL_REGS, scale / 2);
        charge_address_registers(a, INDEX_REGS, scale / 2);
        charge_address_registers(b, GENERAL_REGS, scale / 2);
        charge_address_registers(b, INDEX_REGS, scale / 2);
      }
      return;
    }
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
      charge_address_registers(rtx_op(x, 0), reg_class, 2 * scale);
      return;
    case PRE_MODIFY:
    case POST_MODIFY:
      charge_address_registers(rtx_op(x, 0), GENERAL_REGS, 2 * scale);
      if (code_of(rtx_op(rtx_op(x, 1), 1)) == REG)
        charge_address_registers(rtx_op(rtx_op(x, 1), 1), INDEX_REGS, 2 * scale);
      return;
    default: {
      const char *format = rtx_format(code_of(x));
      for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--)
        if (format[i] == 'e' && rtx_op(x, i)) charge_address_registers(rtx_op(x, i), reg_class, scale);
      return;
    }
  }
}

bool pref_constant_p(rtx x) { return constant_p(x); }

// Whether a constant operand may be used as an immediate ("i" and "g").
bool immediate_ok(rtx x) {
  if (!pref_constant_p(x)) return false;
  if (pic_level && (code_of(x) == SYMBOL_REF || code_of(x) == LABEL_REF ||
                    (code_of(x) == CONST && mentions_symbolic_reference_p(x))))
    return valid_pic_displacement_p(x) != 0;
  return true;
}

bool const_int_letter_ok(rtx x, char letter) {
  return code_of(x) == CONST_INT && const_int_constraint_ok(int_value(x), letter);
}

// The operands whose alternative_prices entry the pricing of the
// current insn has set, and whether it read an entry it had not set (one
// left by an earlier insn).
uint32_t prices_set_mask;
bool stale_price_read;

void price_pseudo_operand(int i, machine_mode mode, int reg_class, int memory_allowed, int type, int *alt_cost,
                          rtx x, bool preferences) {
  alternative_prices[i] = operand_price{&pseudo_price_rows[type][mode][reg_class], memory_allowed};
  prices_set_mask |= uint32_t(1) << i;
  if (preferences) *alt_cost += class_move_in_cost[mode][reg_preferences[reg_number(x)].preferred][reg_class];
}

// What one alternative of an operand's constraint says apart from the
// operand itself: the letters are read once per constraint string (once
// per insn for an asm, whose strings are not the pattern table's) rather
// than once per alternative of every insn.
struct alternative_reading {
  bool empty;          // the constraint has no letters left
  signed char digit;   // a lone matching digit, or -1
  unsigned char reg_class;
  bool allows_mem, allows_addr;
  int cost;            // of the '?' letters
  unsigned char win_count;
  char wins[23];       // the letters whose test on the operand may win
};

// Reads the alternatives of a constraint string into out.
void read_alternatives(const char *p, int n_alts, alternative_reading *out) {
  for (int alt = 0; alt < n_alts; alt++) {
    alternative_reading &a = out[alt];
    a = alternative_reading{};
    a.digit = -1;
    a.reg_class = NO_REGS;
    if (*p == 0) {
      a.empty = true;
      continue;
    }
    while (*p == '=' || *p == '+' || *p == '&' || *p == '%') p++;
    char c = *p;
    // A lone digit matches only an earlier operand: whether it does is
    // known where the operand's number is, so the letters are read too.
    if (c >= '0' && c <= '9' && (p[1] == ',' || p[1] == 0)) a.digit = static_cast<signed char>(c - '0');
    int reg_class = NO_REGS;
    for (; *p && *p != ','; p++) {
      c = *p;
      switch (c) {
        case '!': case '#': case '&':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
        case 'O': case 'P':
          continue;
        case '*':
          if (p[1]) p++;
          continue;
        case '?':
          a.cost += 2;
          continue;
        case '<': case '>': case 'E': case 'F': case 'G': case 'H': case 'I': case 'J': case 'K': case 'L':
        case 'M': case 'N': case 'X': case 'n': case 's': case 'i': case 'e': case 'Z':
          break;
        case 'V': case 'm': case 'o':
          a.allows_mem = true;
          break;
        case 'g':
          a.allows_mem = true;
          reg_class = class_union_within[reg_class][GENERAL_REGS];
          break;
        case 'p':
          a.allows_addr = true;
          reg_class = class_union_within[reg_class][GENERAL_REGS];
          break;
        default:
          reg_class = class_union_within[reg_class][constraint_letter_class(c)];
          continue;
      }
      // Each of the 23 letters above is kept once.
      if (!std::memchr(a.wins, c, a.win_count)) a.wins[a.win_count++] = c;
    }
    if (*p == ',') p++;
    a.reg_class = static_cast<unsigned char>(reg_class);
  }
}

// Whether constraint letter c accepts op as it is.
bool letter_wins(char c, rtx op, machine_mode mode) {
  switch (c) {
    case '<':
      return code_of(op) == MEM && (code_of(mem_address(op)) == PRE_DEC || code_of(mem_address(op)) == POST_DEC);
    case '>':
      return code_of(op) == MEM && (code_of(mem_address(op)) == PRE_INC || code_of(mem_address(op)) == POST_INC);
    case 'E': case 'F': case 'G': case 'H':
      return const_double_constraint_ok(op, c);
    case 'I': case 'J': case 'K': case 'L': case 'M': case 'N':
      return const_int_letter_ok(op, c);
    case 'X':
      return true;
    case 'V': case 'm': case 'o':
      return code_of(op) == MEM;
    case 'g':
      return code_of(op) == MEM || immediate_ok(op);
    case 'n':
      return code_of(op) == CONST_INT || (code_of(op) == CONST_DOUBLE && mode_of(op) == VOID);
    case 's':
      if (code_of(op) == CONST_INT || (code_of(op) == CONST_DOUBLE && mode_of(op) == VOID)) return false;
      return immediate_ok(op);
    case 'i':
      return immediate_ok(op);
    case 'p':
      return pred_address(op, mode);
    default:  // 'e', 'Z'
      return immediate_constraint_ok(op, c);
  }
}

// The readings of the pattern table's constraint strings, by address
// (the strings live as long as the table).
std::unordered_map<const char *, std::vector<alternative_reading>> table_readings_of;

// A direct-mapped cache in front of the map: an entry is the reading
// of a string as the map holds it, and is replaced whenever the map's
// reading of its string is made again.
struct reading_cache_entry {
  const char *constraint;
  int n_alts;
  const alternative_reading *readings;
};
reading_cache_entry reading_cache[1024];

const alternative_reading *table_readings(const char *constraint, int n_alts) {
  uintptr_t key = reinterpret_cast<uintptr_t>(constraint);
  reading_cache_entry &e = reading_cache[(key ^ key >> 10) & 1023];
  if (e.constraint == constraint && e.n_alts >= n_alts) return e.readings;
  std::vector<alternative_reading> &r = table_readings_of[constraint];
  if (int(r.size()) < n_alts) {
    r.resize(size_t(n_alts));
    read_alternatives(constraint, n_alts, r.data());
  }
  e = reading_cache_entry{constraint, int(r.size()), r.data()};
  return r.data();
}

// Prices the operands of an insn over the alternatives of its
// constraints, into operand_costs.  Each alternative sums the costs that
// its classes and letters give the operands as they are (copies for
// those that do not fit, memory for constants it allows there) and fails
// when an operand can have no class; a pseudo operand takes the price of
// its class instead, and the alternative's sum plus that price, scaled
// for an operand both read and written, bounds the operand's cost in
// each class and in memory.
void price_alternatives(int n_alts, int n_ops, rtx *ops, machine_mode *modes, const char **constraints, rtx insn) {
  bool preferences = reg_preferences != nullptr;
  int op_class[max_recog_operands];
  int op_memory_allowed[max_recog_operands];
  const alternative_reading *readings[max_recog_operands];
  alternative_reading own[max_recog_operands][max_recog_alternatives];
  bool from_table = insn_icode(insn) >= 0;
  // Each operand's cost in a class is the least over the alternatives
  // that do not fail of (the alternative's cost + the operand's price) x
  // its scale.  Many alternatives give a pseudo operand the same price:
  // each distinct price is kept once with the least alternative cost met
  // with it, and the classes are priced once per distinct price at the
  // end, which gives the same least costs.
  struct price_seen {
    const class_cost_record *row;
    int memory_allowed;
    int alt_cost;
  };
  price_seen seen[max_recog_operands][max_recog_alternatives];
  int seen_count[max_recog_operands];
  bool pseudo[max_recog_operands];
  // For a hard register operand, the registers its value takes, when they
  // all exist: it fits a class that holds them all (hard_reg_fits_class
  // read from the class sets once per operand).
  hard_reg_set hard_regs[max_recog_operands];
  bool hard_fits[max_recog_operands];
  for (int i = 0; i < n_ops; i++) {
    seen_count[i] = 0;
    pseudo[i] = pseudo_operand_p(ops[i]);
    hard_fits[i] = false;
    if (code_of(ops[i]) == REG && hard_regno_p(reg_number(ops[i]))) {
      int regno = reg_number(ops[i]), count = hard_regno_nregs(regno, mode_of(ops[i]));
      hard_fits[i] = regno + count <= hard_reg_limit;
      hard_regs[i] = hard_reg_range(regno, count);
    }
    if (from_table) {
      readings[i] = table_readings(constraints[i], n_alts);
    } else {
      read_alternatives(constraints[i], n_alts, own[i]);
      readings[i] = own[i];
    }
  }
  for (int alt = 0; alt < n_alts; alt++) {
    int alt_cost = 0;
    bool alt_fail = false;
    for (int i = 0; i < n_ops; i++) {
      const alternative_reading &a = readings[i][alt];
      rtx op = ops[i];
      machine_mode mode = modes[i];
      int type = recog_operands.operand_type[i];
      bool win = false;
      op_class[i] = NO_REGS;
      op_memory_allowed[i] = 0;

      if (a.empty) {
        if (pseudo_operand_p(op)) {
          alternative_prices[i] = operand_price{};
          prices_set_mask |= uint32_t(1) << i;
        }
        continue;
      }
      if (a.digit >= 0 && a.digit <= i) {
        int j = a.digit;
        int reg_class = op_class[j];
        int allows_mem = op_memory_allowed[j];
        op_class[i] = reg_class;
        op_memory_allowed[i] = allows_mem;
        if (pseudo_operand_p(op) && pseudo_operand_p(ops[j])) {
          price_pseudo_operand(i, mode, reg_class, allows_mem, type, &alt_cost, op, preferences);
          if (reg_number(ops[j]) != reg_number(op) && !lookup_regno_note(insn, REG_DEAD, reg_number(op))) alt_cost += 2;
        } else if (alt_fail) {
        } else if (pseudo_operand_p(op)) {
          if (reg_class != NO_REGS)
            alt_cost += class_copy_cost(ops[j], mode, reg_class, 1);
          else
            alt_fail = true;
        } else if (rtx_equal_p(op, ops[j])) {
          win = true;
        } else if (reg_class != NO_REGS) {
          alt_cost += class_copy_cost(op, mode, reg_class, 1);
          win = true;
        }
        continue;
      }
      alt_cost += a.cost;
      int reg_class = a.reg_class;
      int allows_mem = a.allows_mem, allows_addr = a.allows_addr;
      op_class[i] = reg_class;
      op_memory_allowed[i] = allows_mem;

      // Whether a letter accepts the operand as it is matters only for
      // an operand that is not a pseudo, and only while the alternative
      // can still win: a failed one goes on only to set the classes and
      // the prices that later operands take from it.
      if (pseudo_operand_p(op)) {
        if (reg_class == NO_REGS)
          alt_fail = true;
        else
          price_pseudo_operand(i, mode, reg_class, allows_mem, type, &alt_cost, op, preferences);
        continue;
      }
      if (alt_fail) continue;
      for (int w = 0; w < a.win_count && !win; w++) win = letter_wins(a.wins[w], op, mode);
      if (win || (hard_fits[i] && hard_reg_subset_p(hard_regs[i], class_contents[reg_class]))) {
      } else if (reg_class != NO_REGS) {
        if (type != OP_OUT) alt_cost += class_copy_cost(op, mode, reg_class, 1);
        if (type != OP_IN) alt_cost += class_copy_cost(op, mode, reg_class, 0);
      } else if (pref_constant_p(op) && (allows_addr || allows_mem)) {
        alt_cost += ix86_memory_move_cost(mode, NO_REGS, 1);
      } else {
        alt_fail = true;
      }
    }
    if (alt_fail) continue;
    for (int i = 0; i < n_ops; i++) {
      if (!pseudo[i]) continue;
      if (!(prices_set_mask >> i & 1)) stale_price_read = true;
      const operand_price &p = alternative_prices[i];
      price_seen *list = seen[i];
      int n = seen_count[i], s = 0;
      while (s < n && (list[s].row != p.row || list[s].memory_allowed != p.memory_allowed)) s++;
      if (s == n)
        list[seen_count[i]++] = price_seen{p.row, p.memory_allowed, alt_cost};
      else
        list[s].alt_cost = std::min(list[s].alt_cost, alt_cost);
    }
  }
  for (int i = 0; i < n_ops; i++) {
    if (!pseudo[i]) continue;
    int scale = recog_operands.operand_type[i] == OP_INOUT ? 2 : 1;
    class_cost_record &o = operand_costs[i];
    for (int s = 0; s < seen_count[i]; s++) {
      const class_cost_record &a = *seen[i][s].row;
      int alt_cost = seen[i][s].alt_cost, memory_cost = a.memory_cost - seen[i][s].memory_allowed;
      for (int k = 0; k < reg_class_count; k++) o.cost[k] = std::min(o.cost[k], (alt_cost + a.cost[k]) * scale);
      o.memory_cost = std::min(o.memory_cost, (alt_cost + memory_cost) * scale);
    }
  }
}

// What the pricing of an insn's alternatives gives, cached by what it
// reads of the insn.  For a pattern (not an asm) of at most
// max_cached_operands operands, with no preferences yet, the pricing
// reads: the pattern (its constraints, operand types and alternatives),
// each operand's mode, and of each operand:
// - a pseudo: only that it is one, whether it dies here, and whether an
//   operand it must match is the same register;
// - a hard register: its number and mode;
// - a const_int: its value;
// - a memory reference: its mode, and the code of its address when that
//   increments or decrements;
// - a symbol_ref (outside position-independent code): its mode;
// - an operand of another kind: nothing if no alternative constrains it
//   (its constraint is empty and no '%' swaps another's into it);
// and of each pair of operands whether they are equal.  The letters that
// read more of a register, memory or symbol operand ('p', 'e' and 'Z')
// keep an insn whose constraints have them out of the cache, as do
// other operands.  A pricing that read an alternative_prices entry left
// by an earlier insn is not cached.  An entry holds the costs of the
// pseudo operands and the alternative_prices entries the pricing set.
constexpr int max_cached_operands = 6;
constexpr int price_key_words = 2 + max_cached_operands;
struct price_cache_entry {
  uint64_t key[price_key_words];
  uint32_t set_mask;
  operand_price prices[max_cached_operands];
  int64_t magnitudes[max_cached_operands];
  class_cost_record costs[max_cached_operands];
};
constexpr int price_cache_size = 1024;
price_cache_entry price_cache[price_cache_size];
// Per insn code: 1 when some constraint of the pattern has a letter that
// reads more of a register, memory or symbol operand, 2 when none has, 0
// not yet known.
std::vector<signed char> code_reads_operand_letters;

void clear_price_cache() {
  for (price_cache_entry &e : price_cache) e.key[0] = 0;
  for (class_choice_entry &e : alternate_choices) e.key = 0;
  last_address_charge.reg_class = -1;
}

bool constraints_read_operand_letters(int icode, int n, const char *const *constraints) {
  if (size_t(icode) >= code_reads_operand_letters.size()) code_reads_operand_letters.resize(size_t(icode) + 1, 0);
  signed char &known = code_reads_operand_letters[size_t(icode)];
  if (!known) {
    known = 2;
    for (int i = 0; i < n; i++)
      if (std::strpbrk(constraints[i], "peZ")) known = 1;
  }
  return known == 1;
}

// Makes the cache key of an insn's pricing; false when it is not cached.
// Word 0 is never 0 for a key.
bool make_price_key(rtx insn, int n, rtx *ops, const machine_mode *modes, const char *const *constraints,
                    uint64_t *key) {
  int icode = insn_icode(insn);
  if (icode < 0 || n > max_cached_operands || reg_preferences) return false;
  bool letters_checked = false;
  uint32_t dead = 0, equal = 0, same_regno = 0;
  for (int i = 0; i < max_cached_operands; i++) key[2 + i] = 0;
  for (int i = 0; i < n; i++) {
    rtx op = ops[i];
    uint64_t kind, value = 0, op_mode = uint64_t(mode_of(op));
    switch (code_of(op)) {
      case REG:
        if (pseudo_operand_p(op)) {
          kind = 1;
          op_mode = 0;
          if (lookup_regno_note(insn, REG_DEAD, reg_number(op))) dead |= uint32_t(1) << i;
        } else {
          kind = 2;
          value = uint64_t(reg_number(op));
        }
        break;
      case MEM:
        kind = 3;
        switch (code_of(mem_address(op))) {
          case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC: case PRE_MODIFY: case POST_MODIFY:
            value = uint64_t(code_of(mem_address(op)));
            break;
          default:
            break;
        }
        break;
      case CONST_INT:
        kind = 4;
        value = uint64_t(uint32_t(int_value(op)));
        break;
      case SYMBOL_REF:
        if (pic_level) return false;
        kind = 5;
        break;
      default:
        // An operand that no alternative constrains is not read.
        if (constraints[i][0] || (i > 0 && constraints[i - 1][0] == '%')) return false;
        kind = 6;
        value = uint64_t(code_of(op));
        break;
    }
    if ((kind == 2 || kind == 3 || kind == 5) && !letters_checked) {
      if (constraints_read_operand_letters(icode, n, constraints)) return false;
      letters_checked = true;
    }
    key[2 + i] = kind | uint64_t(modes[i]) << 8 | op_mode << 16 | value << 32;
    for (int j = 0; j < i; j++) {
      int bit = i * (i - 1) / 2 + j;
      // rtx_equal_p is false for operands of different codes or modes.
      if (op == ops[j] ||
          (code_of(op) == code_of(ops[j]) && mode_of(op) == mode_of(ops[j]) && rtx_equal_p(op, ops[j])))
        equal |= uint32_t(1) << bit;
      if (code_of(op) == REG && code_of(ops[j]) == REG && reg_number(op) == reg_number(ops[j]))
        same_regno |= uint32_t(1) << bit;
    }
  }
  key[0] = uint64_t(uint32_t(icode) + 1) | uint64_t(n) << 32 | uint64_t(dead) << 40;
  key[1] = uint64_t(equal) | uint64_t(same_regno) << 32;
  return true;
}

price_cache_entry &price_cache_slot(const uint64_t *key) {
  uint64_t h = 0;
  for (int w = 0; w < price_key_words; w++) h = (h ^ key[w]) * 0x9e3779b97f4a7c15ull;
  return price_cache[(h >> 40) & (price_cache_size - 1)];
}

// Prices the operands of insn: each pseudo operand's costs into
// operand_cost_rows and operand_cost_magnitude.
void price_operands(rtx insn, rtx set) {
  recog_operand_data &r = recog_operands;
  int n = r.n_operands;
  const char *constraints[max_recog_operands];
  machine_mode modes[max_recog_operands];
  rtx ops[max_recog_operands];
  for (int i = 0; i < n; i++) {
    constraints[i] = r.constraint[i];
    modes[i] = machine_mode(r.operand_mode[i]);
    if (code_of(r.operand[i]) == SUBREG) r.operand[i] = subreg_inner(r.operand[i]);
    ops[i] = r.operand[i];
    if (code_of(ops[i]) == MEM) charge_address_registers(mem_address(ops[i]), GENERAL_REGS, 2 * block_weight);
    else if (constraints[i][0] == 'p') charge_address_registers(ops[i], GENERAL_REGS, 2 * block_weight);
  }
  uint64_t key[price_key_words];
  bool cached = make_price_key(insn, n, ops, modes, constraints, key);
  price_cache_entry *entry = cached ? &price_cache_slot(key) : nullptr;
  // Only the costs of pseudo operands are read: a hit sets those alone.
  if (entry && std::memcmp(entry->key, key, sizeof key) == 0) {
    for (int i = 0; i < n; i++) {
      operand_cost_rows[i] = &entry->costs[i];
      operand_cost_magnitude[i] = entry->magnitudes[i];
      if (entry->set_mask >> i & 1) alternative_prices[i] = entry->prices[i];
    }
  } else {
    for (int i = 0; i < n; i++) operand_costs[i] = initial_cost_record;
    prices_set_mask = 0;
    stale_price_read = false;
    for (int i = 0; i < n - 1; i++)
      if (r.constraint[i][0] == '%') {
        const char *swapped[max_recog_operands];
        for (int k = 0; k < n; k++) swapped[k] = r.constraint[k];
        swapped[i] = r.constraint[i + 1];
        swapped[i + 1] = r.constraint[i];
        price_alternatives(r.n_alternatives, n, ops, modes, swapped, insn);
      }
    price_alternatives(r.n_alternatives, n, ops, modes, constraints, insn);
    for (int i = 0; i < n; i++) {
      operand_cost_rows[i] = &operand_costs[i];
      operand_cost_magnitude[i] = pseudo_operand_p(ops[i]) ? cost_row_magnitude(operand_costs[i]) : 0;
    }
    if (entry && !stale_price_read) {
      std::memcpy(entry->key, key, sizeof key);
      entry->set_mask = prices_set_mask;
      for (int i = 0; i < n; i++) {
        entry->costs[i] = operand_costs[i];
        entry->magnitudes[i] = operand_cost_magnitude[i];
        if (prices_set_mask >> i & 1) entry->prices[i] = alternative_prices[i];
      }
    }
  }

  // A register copy whose source dies is free in the class of the other
  // register.
  if (set && n >= 2 && set_dest(set) == ops[0] && set_src(set) == ops[1] && code_of(ops[0]) == REG &&
      code_of(ops[1]) == REG && lookup_regno_note(insn, REG_DEAD, reg_number(ops[1]))) {
    for (int i = 0; i <= 1; i++) {
      if (!pseudo_operand_p(ops[i])) continue;
      // The changed costs are the insn's own, not the cache entry's.
      if (operand_cost_rows[i] != &operand_costs[i]) {
        operand_costs[i] = *operand_cost_rows[i];
        operand_cost_rows[i] = &operand_costs[i];
      }
      operand_cost_magnitude[i] = std::max<int64_t>(operand_cost_magnitude[i], 1);
      rtx other = ops[1 - i];
      machine_mode mode = mode_of(other);
      int other_regno = reg_number(other);
      if (hard_regno_p(other_regno)) {
        int count = hard_regno_nregs(other_regno, mode);
        for (int c = 0; c < reg_class_count; c++)
          if (hard_reg_set_test(class_contents[c], other_regno) && class_size[c] == class_register_need(c, mode) &&
              (class_size[c] == 1 || hard_reg_subset_p(hard_reg_range(other_regno, count), class_contents[c])))
            operand_costs[i].cost[c] = -1;
      } else if (reg_preferences) {
        int c = reg_preferences[other_regno].preferred;
        if (class_size[c] == class_register_need(c, mode) && ix86_register_move_cost(mode, c, c) <= 19)
          operand_costs[i].cost[c] = -1;
      }
    }
  }
}

// Scans one insn; returns the insn after which the scan goes on.
rtx scan_one_insn(rtx insn, int pass) {
  if (!insn_p(insn)) return insn;
  rtx pattern = insn_pattern(insn);
  rtx_code pc = code_of(pattern);
  if (pc == USE || pc == CLOBBER || pc == ASM_INPUT || pc == ADDR_VEC || pc == ADDR_DIFF_VEC) return insn;
  rtx set = insn_single_set(insn);
  extract_insn(insn);
  recog_operand_data &r = recog_operands;

  rtx note;
  if (set && code_of(set_dest(set)) == REG && code_of(set_src(set)) == MEM &&
      (note = lookup_reg_note(insn, REG_EQUIV, nullptr)) && code_of(note_datum(note)) == MEM) {
    add_cost(pseudo_cost_row(reg_number(set_dest(set))).memory_cost,
             -int64_t(block_weight) * ix86_memory_move_cost(mode_of(set_dest(set)), GENERAL_REGS, 1));
    pseudo_cost_bounds[reg_number(set_dest(set))] = unbounded_costs;
    charge_address_registers(mem_address(set_src(set)), GENERAL_REGS, 2 * block_weight);
    return insn;
  }

  if (pass == 0 && opt_level && r.n_operands >= 3 && std::strcmp(r.constraint[1], "0") == 0 &&
      constant_p(r.operand[1]) && !rtx_equal_p(r.operand[0], r.operand[1]) &&
      !rtx_equal_p(r.operand[0], r.operand[2]) && code_of(r.operand[0]) == REG &&
      modes_tieable_p(mode_of(r.operand[0]), machine_mode(r.operand_mode[1]))) {
    rtx previous = prev_real_insn(insn);
    rtx dest = r.operand[0];
    rtx move = emit_insn_before(
        gen_rtx_fmt_ee(SET, VOID, gen_lowpart(machine_mode(r.operand_mode[1]), dest), r.operand[1]), insn);
    if (!previous || code_of(previous) == JUMP_INSN)
      for (int b = 0; b < basic_block_count; b++)
        if (basic_block_at(b)->head == insn) basic_block_at(b)->head = move;
    reg_info_record *info = reg_info_of(reg_number(dest));
    auto count_use = [&] {
      if (!info) return;
      info->ref_count++;
      info->ref_frequency = frequency_sum(info->ref_frequency, block_weight);
    };
    if (info) info->set_count++;
    count_use();
    *r.operand_loc[1] = dest;
    count_use();
    for (int d = 0; d < r.n_dups; d++)
      if (r.dup_num[d] == 1) {
        *r.dup_loc[d] = dest;
        count_use();
      }
    return insn_prev(move);
  }

  price_operands(insn, set);
  for (int i = 0; i < r.n_operands; i++)
    if (pseudo_operand_p(r.operand[i]))
      add_scaled_pseudo_costs(reg_number(r.operand[i]), *operand_cost_rows[i], operand_cost_magnitude[i], block_weight);
  return insn;
}

void dump_costs(FILE *dump, int count) {
  for (int r = first_pseudo_register; r < count; r++) {
    reg_info_record *info = reg_info_of(r);
    if (!info || !info->ref_count) continue;
    std::fprintf(dump, "  Register %i costs:", r);
    machine_mode mode = pseudo_mode(r);
    for (int c = 0; c < reg_class_count; c++)
      if (class_holds_mode[c][mode]) std::fprintf(dump, " %s:%i", reg_class_names[c], pseudo_cost_sums(r).cost[c]);
    std::fprintf(dump, " MEM:%i\n", pseudo_cost_sums(r).memory_cost);
  }
}

void scan_range(rtx first, rtx last, int pass) {
  for (rtx insn = first; insn;) {
    rtx at = scan_one_insn(insn, pass);
    if (at == last) break;
    insn = at ? insn_next(at) : chain_first_insn();
  }
}

class_choice_entry &class_choice_slot(uint32_t key) {
  return alternate_choices[(key ^ key >> 9 ^ key >> 18) & (class_choice_size - 1)];
}

// The alternate class from the classes cheaper than memory, taken in
// increasing order.
int alternate_from_cheaper(uint32_t cheaper) {
  uint32_t key = cheaper | uint32_t(1) << 31;
  class_choice_entry &e = class_choice_slot(key);
  if (e.key == key) return e.choice;
  int alternate = NO_REGS;
  for (uint32_t rest = cheaper; rest; rest &= rest - 1) {
    int k = __builtin_ctz(rest);
    if (class_size[class_union_within[alternate][k]] > class_size[alternate])
      alternate = class_union_within[alternate][k];
  }
  e = class_choice_entry{key, alternate};
  return alternate;
}
}  // namespace

void preferences_function_start() {
  for (int k = 0; k < reg_class_count; k++) initial_cost_record.cost[k] = 10000;
  initial_cost_record.memory_cost = 10000;
  reg_preferences = nullptr;
  function_compiled = true;
}

void compute_class_preferences(rtx insns, int count, FILE *dump) {
  pseudo_costs = static_cast<class_cost_record *>(xmalloc(size_t(count) * sizeof(class_cost_record)));
  pseudo_cost_bounds = static_cast<int64_t *>(xmalloc(size_t(count) * sizeof(int64_t)));
  int passes = flag_expensive_optimizations ? 2 : 1;
  for (int pass = 0; pass < passes; pass++) {
    if (dump) std::fprintf(dump, "\n\nPass %i\n\n", pass);
    touched_cost_rows.assign(size_t(count) / 64 + 1, 0);
    if (!opt_level) {
      block_weight = 1000;
      scan_range(insns, nullptr, pass);
    } else {
      for (int b = 0; b < basic_block_count; b++) {
        cfg_block *block = basic_block_at(b);
        if (opt_size || (flag_branch_probabilities && entry_block->count == 0))
          block_weight = 1000;
        else
          block_weight = block->frequency / 10 ? block->frequency / 10 : 1;
        scan_range(block->head, block->end, pass);
      }
    }
    if (pass == 0) reg_preferences = reg_preference_table;
    if (dump) {
      dump_costs(dump, count);
      std::fprintf(dump, "\n");
    }
    // The preferred class of a row of zeros (a pseudo no insn mentions)
    // depends on the mode alone; no class is cheaper than memory for it.
    signed char zero_row_best[NUM_MACHINE_MODES];
    std::memset(zero_row_best, -1, sizeof zero_row_best);
    // Pseudos used alike have equal rows: the preferred class and the
    // classes cheaper than memory of the last row worked out, which
    // depend on the row and the mode alone.
    class_cost_record last_row;
    machine_mode last_mode = VOID;
    int last_best = -1;
    uint32_t last_cheaper = 0;
    for (int r = first_pseudo_register; r < count; r++) {
      if (opt_level) {
        reg_info_record *info = reg_info_of(r);
        if (!info || !info->ref_count) continue;
      }
      bool touched = touched_cost_rows[size_t(r) / 64] >> (r % 64) & 1;
      const class_cost_record &c = touched ? pseudo_costs[r] : zero_price_row;
      machine_mode mode = pseudo_mode(r);
      int best = ALL_REGS, best_cost = 0x3fffffff;
      uint32_t cheaper = 0;
      if (!touched && zero_row_best[mode] >= 0) {
        best = zero_row_best[mode];
      } else if (touched && last_best >= 0 && mode == last_mode && std::memcmp(&c, &last_row, sizeof c) == 0) {
        best = last_best;
        cheaper = last_cheaper;
      } else {
        for (const signed char *list = classes_holding_mode[mode]; *list >= 0; list++) {
          int k = *list;
          if (c.cost[k] < best_cost) {
            best = k;
            best_cost = c.cost[k];
          } else if (c.cost[k] == best_cost) {
            best = class_union_within[best][k];
          }
        }
        if (!touched) zero_row_best[mode] = static_cast<signed char>(best);
        if (touched) {
          for (int k = 0; k < reg_class_count; k++) cheaper |= uint32_t(c.cost[k] < c.memory_cost) << k;
          last_row = c;
          last_mode = mode;
          last_best = best;
          last_cheaper = cheaper;
        }
      }
      int alternate = NO_REGS;
      if (pass == 1 || dump || !flag_expensive_optimizations) alternate = alternate_from_cheaper(cheaper);
      if (alternate == best) alternate = NO_REGS;
      reg_preference_pair &stored = reg_preference_table[r];
      if (dump && (stored.preferred != best || stored.alternate != alternate)) {
        std::fprintf(dump, "  Register %i", r);
        if (alternate == ALL_REGS || best == ALL_REGS)
          std::fprintf(dump, " pref %s\n", reg_class_names[best]);
        else if (alternate != NO_REGS)
          std::fprintf(dump, " pref %s, else %s\n", reg_class_names[best], reg_class_names[alternate]);
        else
          std::fprintf(dump, " pref %s or none\n", reg_class_names[best]);
      }
      stored.preferred = static_cast<signed char>(best);
      stored.alternate = static_cast<signed char>(alternate);
    }
  }
  std::free(pseudo_costs);
  pseudo_costs = nullptr;
  std::free(pseudo_cost_bounds);
  pseudo_cost_bounds = nullptr;
}

int pseudo_preferred_class(int regno) { return reg_preferences ? reg_preferences[regno].preferred : GENERAL_REGS; }
int pseudo_alternate_class(int regno) { return reg_preferences ? reg_preferences[regno].alternate : ALL_REGS; }

// ---------------------------------------------------------------------
// Per-register information.

virtual_array *reg_n_info = nullptr;
int16_t *pseudo_hard_reg;
int16_t *register_renumbering;
int widest_parallel;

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

const reg_info_record &reg_info_or_empty(int regno) {
  static const reg_info_record empty{};
  reg_info_record *r = reg_info_of(regno);
  return r ? *r : empty;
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

rtx regno_reg_rtx(int regno) {
  emit_status *es = current_emit_status;
  return es && regno >= 0 && regno < es->reg_array_length ? es->reg_rtx[regno] : nullptr;
}

machine_mode pseudo_mode(int regno) {
  rtx reg = regno_reg_rtx(regno);
  return reg ? mode_of(reg) : VOID;
}

int register_count_now() { return current_emit_status ? pseudo_reg_limit() : first_pseudo_register; }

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

// How the register scan walks an rtx of each code, worked out from the
// code table: the codes that end the walk (constants, labels, and codes
// with no expression operand), registers, the list and set codes it treats
// specially, and the operand shapes: two expressions, one expression
// first, three expressions, one vector first (a parallel), or anything
// else (walked from the last operand to the first).
enum scan_shape : unsigned char {
  scan_leaf,
  scan_reg,
  scan_expr_list,
  scan_insn_list,
  scan_set,
  scan_two,
  scan_first,
  scan_three,
  scan_vector,
  scan_general
};

constexpr scan_shape shape_of_code(rtx_code code) {
  switch (code) {
    case EXPR_LIST:
      return scan_expr_list;
    case INSN_LIST:
      return scan_insn_list;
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
      return scan_leaf;
    case REG:
      return scan_reg;
    case SET:
      return scan_set;
    default:
      break;
  }
  const char *format = rtx_format(code);
  int length = rtx_length(code);
  if (length == 2 && format[0] == 'e' && format[1] == 'e') return scan_two;
  if (length >= 1 && length <= 2 && format[0] == 'e' && (length == 1 || (format[1] != 'e' && format[1] != 'E')))
    return scan_first;
  if (length == 3 && format[0] == 'e' && format[1] == 'e' && format[2] == 'e') return scan_three;
  if (length >= 1 && length <= 2 && format[0] == 'E' && (length == 1 || (format[1] != 'e' && format[1] != 'E')))
    return scan_vector;
  for (int i = 0; i < length; i++)
    if (format[i] == 'e' || format[i] == 'E') return scan_general;
  return scan_leaf;
}

constexpr auto scan_shapes = [] {
  std::array<scan_shape, NUM_RTX_CODE> shapes{};
  for (int c = 0; c < NUM_RTX_CODE; c++) shapes[size_t(c)] = shape_of_code(rtx_code(c));
  return shapes;
}();

inline void mark_register(rtx x, rtx insn, bool in_notes, int min_regno) {
  int regno = reg_number(x);
  if (regno < min_regno) return;
  reg_info_record *info = reg_info_of(regno);
  if (!info) return;
  info->last_mention_uid = insn_uid(insn);
  if (!in_notes) info->last_pattern_uid = insn_uid(insn);
  if (info->first_insn_uid == 0) info->first_insn_uid = insn_uid(insn);
}

void note_scanned_set(rtx x, rtx insn, int min_regno) {
  rtx dest = set_dest(x);
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTEND)
    dest = rtx_op(dest, 0);
  if (code_of(dest) == PARALLEL && rtx_vec_len(dest, 0) - 1 > widest_parallel_destination)
    widest_parallel_destination = rtx_vec_len(dest, 0) - 1;
  if (code_of(dest) == REG && reg_number(dest) >= min_regno) {
    if (reg_info_record *info = reg_info_of(reg_number(dest))) {
      info->set_count++;
      info->ref_count++;
      if (!hard_regno_p(reg_number(dest)) && info->set_count == 1 && !reg_user_var_p(dest) && !reg_pointer_p(dest)) {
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
}

void mark_references(rtx x, rtx insn, bool in_notes, int min_regno);

// Whether the walk of x (possibly null) is at most the mark of a register.
inline bool simple_operand_p(rtx x) {
  return !x || scan_shapes[code_of(x)] == scan_leaf || scan_shapes[code_of(x)] == scan_reg;
}

inline void mark_simple_operand(rtx x, rtx insn, bool in_notes, int min_regno) {
  if (x && scan_shapes[code_of(x)] == scan_reg) mark_register(x, insn, in_notes, min_regno);
}

// Walks an operand: registers and the codes that end the walk, a chain of
// one-operand codes down to one of those, and a two-operand code whose
// operands are both of those are taken here, in the same order as
// mark_references takes them, without a call.
[[gnu::always_inline]] inline void mark_operand(rtx x, rtx insn, bool in_notes, int min_regno) {
  while (x) {
    switch (scan_shapes[code_of(x)]) {
      case scan_leaf:
        return;
      case scan_reg:
        mark_register(x, insn, in_notes, min_regno);
        return;
      case scan_first:
        x = rtx_op(x, 0);
        continue;
      case scan_two:
        if (simple_operand_p(rtx_op(x, 0)) && simple_operand_p(rtx_op(x, 1))) {
          mark_simple_operand(rtx_op(x, 1), insn, in_notes, min_regno);
          mark_simple_operand(rtx_op(x, 0), insn, in_notes, min_regno);
          return;
        }
        [[fallthrough]];
      default:
        mark_references(x, insn, in_notes, min_regno);
        return;
    }
  }
}

void mark_references(rtx x, rtx insn, bool in_notes, int min_regno) {
  while (x) {
    switch (scan_shapes[code_of(x)]) {
      case scan_leaf:
        return;
      case scan_reg:
        mark_register(x, insn, in_notes, min_regno);
        return;
      case scan_expr_list:
        mark_references(rtx_op(x, 0), insn, in_notes, min_regno);
        x = rtx_op(x, 1);
        continue;
      case scan_insn_list:
        x = rtx_op(x, 1);
        continue;
      case scan_set:
        note_scanned_set(x, insn, min_regno);
        [[fallthrough]];
      case scan_two:
        // The operands are walked from the last to the first, as
        // any_operand_of does; the one- and two-operand shapes go on with
        // their first operand in this loop.
        if (rtx_op(x, 1)) mark_operand(rtx_op(x, 1), insn, in_notes, min_regno);
        x = rtx_op(x, 0);
        continue;
      case scan_first:
        x = rtx_op(x, 0);
        continue;
      case scan_three:
        if (rtx_op(x, 2)) mark_operand(rtx_op(x, 2), insn, in_notes, min_regno);
        if (rtx_op(x, 1)) mark_operand(rtx_op(x, 1), insn, in_notes, min_regno);
        x = rtx_op(x, 0);
        continue;
      case scan_vector: {
        // The elements from the last to the first, as any_operand_of
        // takes them; the first goes on in this loop.
        rtvec v = rtx_vec(x, 0);
        if (!v || v->num_elem == 0) return;
        for (int j = v->num_elem - 1; j > 0; j--) mark_operand(v->elem[j], insn, in_notes, min_regno);
        x = v->elem[0];
        continue;
      }
      case scan_general:
        any_operand_of(x, [&](rtx op) {
          mark_operand(op, insn, in_notes, min_regno);
          return false;
        });
        return;
    }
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
  grow_reg_info_table(register_count_now(), 0, 0);
  scan_insns(first, end, first_new_register);
}

void release_regset_obstack() {}
