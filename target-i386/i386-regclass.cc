// The i386 register description: classes, register tables, modes per
// register, allocation order, reload classes and move costs.

#include "target-i386/i386-regclass.h"

#include <initializer_list>

#include "core/diagnostic.h"
#include "core/toplev.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "target-i386/i386-expand.h"
#include "target-i386/i386.h"
#include "tree/tree.h"

// ---------------------------------------------------------------------
// The lists.

const char *const reg_class_names[REG_CLASS_COUNT] = {
#define REG_CLASS(NAME, WORD0, WORD1) #NAME,
#include "target-i386/i386-regclass.def"
#undef REG_CLASS
};

// Rows come from the same list as the register_class enumerators, so a class number indexes its
// own row directly.
const uint32_t reg_class_words[REG_CLASS_COUNT][2] = {
#define REG_CLASS(NAME, WORD0, WORD1) {WORD0, WORD1},
#include "target-i386/i386-regclass.def"
#undef REG_CLASS
};

// Each row of the list expands to +1, so the leading 0 plus the rows gives their number. A list
// short of rows would still compile in the tables below, with the tail silently zero-filled; this
// check stops that.
#define HARD_REGISTER(NAME, FIXED, CALL_USED, CLASS) +1
static_assert(0
#include "target-i386/i386-registers.def"
              == HARD_REGISTER_COUNT, "rows of the hard-register list");
#undef HARD_REGISTER

const char *const hard_register_name_table[HARD_REGISTER_COUNT] = {
#define HARD_REGISTER(NAME, FIXED, CALL_USED, CLASS) NAME,
#include "target-i386/i386-registers.def"
#undef HARD_REGISTER
};

const unsigned char initial_fixed_register_table[HARD_REGISTER_COUNT] = {
#define HARD_REGISTER(NAME, FIXED, CALL_USED, CLASS) FIXED,
#include "target-i386/i386-registers.def"
#undef HARD_REGISTER
};

const unsigned char initial_call_used_register_table[HARD_REGISTER_COUNT] = {
#define HARD_REGISTER(NAME, FIXED, CALL_USED, CLASS) CALL_USED,
#include "target-i386/i386-registers.def"
#undef HARD_REGISTER
};

static const unsigned char hard_register_own_class[HARD_REGISTER_COUNT] = {
#define HARD_REGISTER(NAME, FIXED, CALL_USED, CLASS) CLASS,
#include "target-i386/i386-registers.def"
#undef HARD_REGISTER
};

// Indexed by hard register number, so 1 is dl and 2 is cl. Entries 4 to 7 name the byte parts that
// hard_reg_mode_valid_p treats specially through its regno > 3 test.
const char *const byte_register_name_table[8] = {"al", "dl", "cl", "bl", "sil", "dil", "bpl", "spl"};

int hard_reg_alloc_order[HARD_REGISTER_COUNT] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52};

// ---------------------------------------------------------------------
// Class queries.

bool reg_class_has_register_p(int reg_class, int regno) {
  // The check must come before the lookup: 53 to 63 would read bits that belong to no register,
  // and 64 upwards or a negative number would index outside the row.
  if (regno < 0 || regno >= HARD_REGISTER_COUNT) return false;
  // Register 37, for example, is word 37 / 32 = 1, bit 37 % 32 = 5.
  return (reg_class_words[reg_class][regno / 32] >> (regno % 32) & 1) != 0;
}

// Holds when a has no bit outside b, so an empty class is a subset of every class, and a class is
// a subset of itself.
bool reg_class_subset_p(int a, int b) {
  return (reg_class_words[a][0] & ~reg_class_words[b][0]) == 0 && (reg_class_words[a][1] & ~reg_class_words[b][1]) == 0;
}

// An empty class intersects nothing, not even itself.
bool reg_classes_intersect_p(int a, int b) {
  return (reg_class_words[a][0] & reg_class_words[b][0]) != 0 || (reg_class_words[a][1] & reg_class_words[b][1]) != 0;
}

int hard_reg_class(int regno) {
  return regno >= 0 && regno < HARD_REGISTER_COUNT ? hard_register_own_class[regno] : NO_REGS;
}

int reg_class_contains_p(int reg_class, int regno) { return reg_class_has_register_p(reg_class, regno); }

// Classes in ascending order: a class whose registers all lie in the union
// and that does not already lie within the answer so far replaces it.
int reg_class_subunion(int class1, int class2) {
  uint32_t union_words[2] = {reg_class_words[class1][0] | reg_class_words[class2][0],
                             reg_class_words[class1][1] | reg_class_words[class2][1]};
  int best = NO_REGS;
  // A later class replaces best even when it does not contain best, so the answer depends on the
  // row order of the class list. Reordering rows can change it.
  for (int k = 0; k < REG_CLASS_COUNT; k++) {
    bool within = (reg_class_words[k][0] & ~union_words[0]) == 0 && (reg_class_words[k][1] & ~union_words[1]) == 0;
    if (within && !reg_class_subset_p(k, best)) best = k;
  }
  return best;
}

// ---------------------------------------------------------------------
// Registers and modes.


int hard_register_count(int regno, machine_mode mode) { return hard_regno_nregs(regno, mode); }

static bool mode_in(machine_mode mode, std::initializer_list<machine_mode> modes) {
  for (machine_mode m : modes)
    if (m == mode) return true;
  return false;
}

int hard_reg_mode_valid_p(int regno, machine_mode mode) {
  mode_class cls = mode_class_of(mode);
  // The flags register is 17. These two registers take condition-code modes and nothing else, so
  // they are settled before the next line refuses those modes for all other registers.
  if (regno == 17 || regno == 18) return cls == MODE_CC;
  if (cls == MODE_CC || cls == MODE_RANDOM || cls == MODE_PARTIAL_INT) return 0;
  if (x87_regno_p(regno)) return mode_in(mode, {SF, DF, XF, TF, SC, DC, XC, TC});
  // Without SSE2 only the first list applies. DF and the 8-byte and narrower integer modes need
  // the flag, which is why hard_reg_raw_mode watches target_flags.
  if (sse_regno_p(regno))
    return mode_in(mode, {TI, V4SF, V4SI, SF}) ||
           (target_flag_p(MASK_SSE2) && mode_in(mode, {DF, DI, V8QI, V4HI, V2SI, SI}));
  if (mmx_regno_p(regno)) return mode_in(mode, {SI, DI, V2SI, V4HI, V8QI, V2SF, SF});
  // Not only the integer registers get here: 16, 19 and 20 belong to none of the groups tested
  // above and are judged by the same list.
  if (!mode_in(mode, {QI, HI, SI, DI, CQI, CHI, CSI, CDI, SF, DF, XF, TF, SC, DC, XC, TC})) return 0;
  // A byte part of si, di, bp and sp exists only in 64-bit code; before
  // reload a byte value is kept out of them where partial registers stall.
  if (mode == QI && regno > 3)
    return reload_running || reload_done || !tune_mask_p(tune_partial_reg_stall);
  return 1;
}

// The widest mode of a class that regno holds in exactly one register,
// searched along the class's chain of wider modes; VOID when none.
static machine_mode widest_single_register_mode(int regno, mode_class cls) {
  // The search does not stop at a refused mode. An MMX register refuses QI and HI yet accepts SI
  // further along the chain, and the last mode that passes wins.
  machine_mode found = VOID;
  for (machine_mode m = class_narrowest_mode[cls]; m != VOID; m = mode_wider(m))
    if (hard_regno_nregs(regno, m) == 1 && hard_reg_mode_valid_p(regno, m)) found = m;
  return found;
}

// The natural mode depends on the instruction sets in use (SSE registers
// hold SI only with SSE2), so the table is rebuilt when the flags change.
machine_mode hard_reg_raw_mode(int regno) {
  static machine_mode table[HARD_REGISTER_COUNT];
  static uint32_t table_flags;
  static bool table_made;
  if (!table_made || table_flags != target_flags) {
    for (int r = 0; r < HARD_REGISTER_COUNT; r++) {
      machine_mode m = VOID;
      // The order is a priority: a later class is tried only while m is still VOID. An x87
      // register refuses every integer mode and so falls through to a floating one.
      for (mode_class cls : {MODE_INT, MODE_FLOAT, MODE_VECTOR_FLOAT, MODE_VECTOR_INT})
        if (m == VOID) m = widest_single_register_mode(r, cls);
      for (machine_mode cc : {CC, CCGC, CCGOC, CCNO, CCZ, CCFP, CCFPU})
        if (m == VOID && hard_reg_mode_valid_p(r, cc)) m = cc;
      // A register that holds no mode alone copies its lower neighbour. That entry is already up
      // to date because r ascends; register 0 has no neighbour and takes SI.
      if (m == VOID) m = r > 0 ? table[r - 1] : SI;
      table[r] = m;
    }
    table_flags = target_flags;
    table_made = true;
  }
  return regno >= 0 && regno < HARD_REGISTER_COUNT ? table[regno] : VOID;
}

// Reads hard_reg_is_call_used and fpmath_units, so both must be final before the call. The loops
// place 16 integer, 8 x87, 16 SSE and 8 MMX registers, 48 in all; registers 16 to 20 are left out
// and the last five entries become 0.
void ix86_set_reg_alloc_order() {
  int n = 0;
  auto integer_regs = [&](bool call_used) {
    for (int r = 0; r < HARD_REGISTER_COUNT; r++)
      if ((r <= 7 || (r >= 37 && r <= 44)) && (hard_reg_is_call_used[r] != 0) == call_used)
        hard_reg_alloc_order[n++] = r;
  };
  auto x87_regs = [&] {
    for (int r = 8; r <= 15; r++) hard_reg_alloc_order[n++] = r;
  };
  // The two passes use opposite tests on the same registers, so each integer register is listed
  // exactly once, the call-used ones first.
  integer_regs(true);
  integer_regs(false);
  // The register file that does the floating arithmetic comes first: x87 goes ahead of SSE, or
  // behind it when SSE math is enabled.
  bool sse_math = (fpmath_units & FPMATH_SSE) != 0;
  if (!sse_math) x87_regs();
  for (int r = 21; r <= 28; r++) hard_reg_alloc_order[n++] = r;
  for (int r = 45; r <= 52; r++) hard_reg_alloc_order[n++] = r;
  if (sse_math) x87_regs();
  for (int r = 29; r <= 36; r++) hard_reg_alloc_order[n++] = r;
  while (n < HARD_REGISTER_COUNT) hard_reg_alloc_order[n++] = 0;
}

// ---------------------------------------------------------------------
// Reload classes and secondary memory.

// A class lies within one register file, or may hold some of its
// registers.
static bool x87_class_p(int c) { return reg_class_subset_p(c, FLOAT_REGS); }
// The subset tests are true for an empty class, while the maybe_ tests are false for it. For a
// class that mixes files it is the reverse: maybe_ is true and the subset test false.
static bool sse_class_p(int c) { return reg_class_subset_p(c, SSE_REGS); }
static bool mmx_class_p(int c) { return reg_class_subset_p(c, MMX_REGS); }
static bool maybe_x87_class_p(int c) { return reg_classes_intersect_p(c, FLOAT_REGS); }
static bool maybe_sse_class_p(int c) { return reg_classes_intersect_p(c, SSE_REGS); }
static bool maybe_mmx_class_p(int c) { return reg_classes_intersect_p(c, MMX_REGS); }
static bool maybe_integer_class_p(int c) { return reg_classes_intersect_p(c, GENERAL_REGS); }

int ix86_preferred_reload_class(rtx x, int reg_class) {
  // A CONST_DOUBLE of VOID mode is a wide integer, not a floating constant, and skips this block.
  if (code_of(x) == CONST_DOUBLE && mode_of(x) != VOID) {
    if (sse_class_p(reg_class)) return NO_REGS;
    // A constant that classify_387_constant recognises can be loaded without memory, but only into
    // x87 registers, so a class that also has SSE registers is narrowed.
    if (maybe_x87_class_p(reg_class) && classify_387_constant(x)) {
      if (maybe_sse_class_p(reg_class))
        return reg_class_subset_p(reg_class, GENERAL_REGS) ? GENERAL_REGS : FLOAT_REGS;
      return reg_class;
    }
    // Integer registers can take any floating constant as immediate words. What remains after this
    // line and touches x87 or SSE has to come from memory.
    if (reg_class_subset_p(reg_class, GENERAL_REGS)) return GENERAL_REGS;
    if (maybe_x87_class_p(reg_class) || maybe_sse_class_p(reg_class)) return NO_REGS;
  }
  if (maybe_mmx_class_p(reg_class) && constant_p(x)) return NO_REGS;
  if (mode_of(x) == QI && !reg_class_subset_p(reg_class, Q_REGS)) return Q_REGS;
  return reg_class;
}

// True when a class has some registers of a file but also others outside it. A class with no x87,
// SSE or MMX register is never mixed.
static bool mixed_class_p(int c) {
  return (maybe_x87_class_p(c) && !x87_class_p(c)) || (maybe_sse_class_p(c) && !sse_class_p(c)) ||
         (maybe_mmx_class_p(c) && !mmx_class_p(c));
}

int ix86_secondary_memory_needed(int class1, int class2, machine_mode mode, int strict) {
  // Must come first: the subset tests below would take a mixed class for a plain integer one.
  if (mixed_class_p(class1) || mixed_class_p(class2)) {
    if (strict) report_internal_abort("i386.c", 20101, "ix86_secondary_memory_needed");
    return 1;
  }
  // Copies between x87 and any other file go through memory in every mode.
  if (x87_class_p(class1) != x87_class_p(class2)) return 1;
  // SI is the one mode that crosses directly between the integer, SSE and MMX files. From
  // GENERAL_REGS to SSE_REGS, SI gives 0 and DI gives 1.
  if ((sse_class_p(class1) != sse_class_p(class2) || mmx_class_p(class1) != mmx_class_p(class2)) && mode != SI)
    return 1;
  return 0;
}

// ---------------------------------------------------------------------
// Move costs.

// Bytes of a mode as the integer registers hold it: TF is stored in the
// 12 bytes of XF.
static int integer_register_bytes(machine_mode mode) { return mode == TF ? 12 : int(mode_size(mode)); }

// Registers of a class that a value of the mode takes.
static int class_register_count(int reg_class, machine_mode mode) {
  // Rounds up to 4-byte words: QI takes (1 + 3) / 4 = 1 register, DF 2 and TF 3.
  if (maybe_integer_class_p(reg_class)) return (integer_register_bytes(mode) + 3) / 4;
  return complex_mode_p(mode) ? 2 : 1;
}

int ix86_register_move_cost(machine_mode mode, int from_class, int to_class) {
  const processor_cost_table &cost = *active_cost_table;
  // Strict is 0 because the cost of a mixed class may be asked for; it is priced as a trip through
  // memory instead of aborting.
  if (ix86_secondary_memory_needed(from_class, to_class, mode, 0)) {
    int total = ix86_memory_move_cost(mode, from_class, 0) + ix86_memory_move_cost(mode, to_class, 1);
    // Several narrow stores read back by one wider load cost extra. DF from GENERAL_REGS (2
    // registers) to FLOAT_REGS (1) pays the 20; the opposite direction does not.
    if (class_register_count(from_class, mode) > class_register_count(to_class, mode)) total += 20;
    return total;
  }
  // Only SI copies get this far with different files; beyond this test both classes lie in the
  // same file, so looking at from_class is enough.
  if (mmx_class_p(from_class) != mmx_class_p(to_class) || sse_class_p(from_class) != sse_class_p(to_class))
    return cost.mmxsse_to_integer_cost;
  if (maybe_x87_class_p(from_class)) return cost.fp_move_cost;
  if (maybe_sse_class_p(from_class)) return cost.sse_move_cost;
  if (maybe_mmx_class_p(from_class)) return cost.mmx_move_cost;
  return 2;
}

int ix86_memory_move_cost(machine_mode mode, int reg_class, int in) {
  const processor_cost_table &cost = *active_cost_table;
  unsigned size = mode_size(mode);
  if (x87_class_p(reg_class)) {
    // Chosen by mode here, but by size for SSE and MMX below, where TI and V4SF share index 2. A
    // value the file has no entry for costs 100, which discourages the choice.
    int index = mode == SF ? 0 : mode == DF ? 1 : mode == XF || mode == TF ? 2 : -1;
    if (index < 0) return 100;
    return in ? cost.fp_load_cost[index] : cost.fp_store_cost[index];
  }
  if (sse_class_p(reg_class)) {
    int index = size == 4 ? 0 : size == 8 ? 1 : size == 16 ? 2 : -1;
    if (index < 0) return 100;
    return in ? cost.sse_load_cost[index] : cost.sse_store_cost[index];
  }
  if (mmx_class_p(reg_class)) {
    int index = size == 4 ? 0 : size == 8 ? 1 : -1;
    if (index < 0) return 100;
    return in ? cost.mmx_load_cost[index] : cost.mmx_store_cost[index];
  }
  // Everything not wholly inside one of the three files ends here, mixed classes included.
  switch (size) {
    case 1:
      // Outside Q_REGS a byte is loaded with a zero extension, and a store is charged 4 more than
      // from a byte register.
      if (reg_class_subset_p(reg_class, Q_REGS)) return in ? cost.int_load_cost[0] : cost.int_store_cost[0];
      return in ? cost.movzbl_load_cost : cost.int_store_cost[0] + 4;
    case 2:
      return in ? cost.int_load_cost[1] : cost.int_store_cost[1];
    default:
      // The word cost times the number of words: a cost of 4 for DI gives 4 * 8 / 4 = 8.
      return (in ? cost.int_load_cost[2] : cost.int_store_cost[2]) * integer_register_bytes(mode) / 4;
  }
}

// ---------------------------------------------------------------------
// Operands forced to the stack after reload.

rtx ix86_force_to_memory(machine_mode mode, rtx operand) {
  // The pushes move the stack pointer, so each call needs a matching ix86_release_forced_memory
  // with the same mode once the memory has been used.
  if (!reload_done) report_internal_abort("i386.c", 20102, "ix86_force_to_memory");
  switch (mode) {
    case HI:
      // Where partial registers do not stall, the whole 4-byte word is pushed. The HI reference
      // returned below still finds the value, since the low half lies at the stack pointer.
      if (!tune_mask_p(tune_partial_reg_stall)) operand = gen_lowpart(SI, operand);
      [[fallthrough]];
    case SI:
      // A constant has no mode of its own: it is pushed as the word.
      emit_insn(gen_rtx_fmt_ee(SET, VOID, ix86_push_mem(mode_of(operand) == VOID ? SI : mode_of(operand)),
                               operand));
      break;
    case DI: {
      // High word first, so that the low word ends at the lower address.
      rtx low, high;
      ix86_split_di_words(&operand, 1, &low, &high);
      emit_insn(make_push_set(high));
      emit_insn(make_push_set(low));
      break;
    }
    default:
      report_internal_abort("i386.c", 20103, "ix86_force_to_memory");
  }
  return gen_rtx_MEM(mode, stack_pointer_reg);
}

void ix86_release_forced_memory(machine_mode mode) {
  // Mirrors the pushes above and must change with them: 8 bytes for DI, 2 for HI where partial
  // registers stall, otherwise 4, which includes the widened HI.
  int size = mode == DI ? 8 : mode == HI && tune_mask_p(tune_partial_reg_stall) ? 2 : 4;
  // A bare SET without a clobber, so the insn claims to leave the flags register unchanged.
  emit_insn(gen_rtx_fmt_ee(SET, VOID, stack_pointer_reg,
                           gen_rtx_fmt_ee(PLUS, SI, stack_pointer_reg, gen_rtx_CONST_INT(VOID, size))));
}

// The record is ignored: the option alone decides, with the same answer for every type.
int ix86_ms_bitfield_layout_p(tree) { return target_flag_p(MASK_MS_BITFIELD_LAYOUT); }
