// The register description: class contents, own classes, modes per
// register, the allocation order, reload classes, secondary memory and
// move costs.
#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/toplev.h"
#include "regalloc/reload1.h"
#include "target-i386/i386.h"
#include "tests/unit/target-i386/target_fixture.h"

namespace {

using range = std::pair<int, int>;

// Class members as the register file describes them, against the words.
TEST(RegisterClasses, WordsHoldTheirMembers) {
  // Each pair in members is an inclusive range of register numbers, so {16, 16} means one register
  // and an empty list means the class has none.
  struct row {
    int cls;
    std::vector<range> members;
  };
  const row rows[] = {
      {NO_REGS, {}},
      {AD_REGS, {{0, 1}}},
      {Q_REGS, {{0, 3}}},
      {NON_Q_REGS, {{4, 7}, {16, 16}, {20, 20}, {37, 44}}},
      {INDEX_REGS, {{0, 6}, {37, 44}}},
      {LEGACY_REGS, {{0, 7}, {16, 16}, {20, 20}}},
      {GENERAL_REGS, {{0, 7}, {16, 16}, {20, 20}, {37, 44}}},
      {FLOAT_REGS, {{8, 15}}},
      {SSE_REGS, {{21, 28}, {45, 52}}},
      {MMX_REGS, {{29, 36}}},
      {FP_SECOND_SSE_REGS, {{9, 9}, {21, 28}, {45, 52}}},
      {FLOAT_INT_REGS, {{0, 16}, {37, 44}}},
      {INT_SSE_REGS, {{0, 7}, {16, 16}, {21, 28}, {37, 52}}},
      {FLOAT_INT_SSE_REGS, {{0, 16}, {21, 28}, {37, 52}}},
      {ALL_REGS, {{0, 52}}},
  };
  // Each class is asked about every hard register, not just its listed ones, so a stray extra bit
  // fails as surely as a missing one. NO_REGS must turn all of them down.
  for (const row &r : rows)
    for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
      bool member = false;
      for (range m : r.members) member |= regno >= m.first && regno <= m.second;
      // The predicate returns an int that is only tested against zero, so a member may be reported
      // by any nonzero value.
      EXPECT_EQ(reg_class_contains_p(r.cls, regno) != 0, member) << reg_class_names[r.cls] << " " << regno;
    }
  // The name table is indexed by class number, so an entry dropped or added ahead of this one
  // would shift the names and show up here.
  EXPECT_STREQ(reg_class_names[FLOAT_INT_SSE_REGS], "FLOAT_INT_SSE_REGS");
  // One past 52, the last member of ALL_REGS, must be answered with zero.
  EXPECT_EQ(reg_class_contains_p(ALL_REGS, 53), 0);
}

TEST(RegisterClasses, OwnClassesTablesAndUnions) {
  // Registers 17 and 19 lie in no class of the table above except ALL_REGS, and their own class is
  // NO_REGS. Register 6 is in INDEX_REGS too, yet reports NON_Q_REGS.
  const std::pair<int, int> own[] = {{0, AREG},      {5, DIREG},   {6, NON_Q_REGS}, {16, NON_Q_REGS},
                                     {8, FP_TOP_REG}, {9, FP_SECOND_REG}, {15, FLOAT_REGS}, {17, NO_REGS},
                                     {19, NO_REGS},  {20, NON_Q_REGS}, {28, SSE_REGS}, {36, MMX_REGS},
                                     {44, NON_Q_REGS}, {45, SSE_REGS}};
  for (auto [regno, cls] : own) EXPECT_EQ(hard_reg_class(regno), cls) << regno;

  // bx, bp, si and di are saved across calls; sp, the pointers, the flags
  // and the 64-bit registers are fixed.
  std::vector<int> fixed, saved;
  for (int r = 0; r < HARD_REGISTER_COUNT; r++) {
    // Only the low bit of an entry is looked at. The second table has the opposite sense: a clear
    // bit there means the register is preserved across calls.
    if (initial_fixed_register_table[r] & 1) fixed.push_back(r);
    if (!(initial_call_used_register_table[r] & 1)) saved.push_back(r);
  }
  std::vector<int> want_fixed = {7, 16, 17, 18, 19, 20};
  for (int r = 37; r <= 52; r++) want_fixed.push_back(r);
  EXPECT_EQ(fixed, want_fixed);
  EXPECT_EQ(saved, (std::vector<int>{3, 4, 5, 6}));

  EXPECT_EQ(reg_class_subunion(AREG, DREG), AD_REGS);
  EXPECT_EQ(reg_class_subunion(NO_REGS, GENERAL_REGS), GENERAL_REGS);
  EXPECT_EQ(reg_class_subunion(Q_REGS, GENERAL_REGS), GENERAL_REGS);
  EXPECT_EQ(reg_class_subunion(FLOAT_REGS, SSE_REGS), FLOAT_SSE_REGS);
  // The result has to lie inside the union but need not cover it: register 20 is in GENERAL_REGS,
  // yet FLOAT_INT_REGS leaves it out.
  EXPECT_EQ(reg_class_subunion(GENERAL_REGS, FLOAT_REGS), FLOAT_INT_REGS);
}

class RegisterModes : public TargetTest {};

TEST_F(RegisterModes, WhichRegistersHoldWhichModes) {
  struct row {
    int regno;
    machine_mode mode;
    int valid;
  };
  // These answers hold with no options given. Register 21 takes SF and V4SF but refuses SI and DF;
  // the last two change once -msse2 is on.
  const row rows[] = {
      {17, CCFP, 1}, {17, SI, 0}, {18, CC, 1},  {0, CC, 0},    {0, BLK, 0},  {0, PSI, 0},  {0, DI, 1},
      {0, TC, 1},    {0, V4SF, 0}, {8, DF, 1},  {8, XC, 1},    {8, SI, 0},   {21, V4SF, 1}, {21, SF, 1},
      {21, SI, 0},   {21, DF, 0}, {29, V2SF, 1}, {29, DF, 0},  {19, SI, 1},  {20, QI, 1},  {3, QI, 1},
  };
  run({});
  for (const row &r : rows)
    EXPECT_EQ(hard_reg_mode_valid_p(r.regno, r.mode), r.valid) << r.regno << " " << mode_name(r.mode);
  // Register 0 accepts DI, but only as a pair, so its raw mode is SI, which fits in one register.
  EXPECT_EQ(hard_reg_raw_mode(0), SI);
  EXPECT_EQ(hard_reg_raw_mode(8), TF);
  EXPECT_EQ(hard_reg_raw_mode(17), CC);
  EXPECT_EQ(hard_reg_raw_mode(21), TI);
  EXPECT_EQ(hard_reg_raw_mode(29), DI);
  EXPECT_EQ(hard_register_count(0, DI), 2);
  // TF fills three 32-bit words here, not four; the TF store in MoveCosts is likewise three word
  // stores. DC needs two x87 registers, one for each DF half.
  EXPECT_EQ(hard_register_count(0, TF), 3);
  EXPECT_EQ(hard_register_count(8, DC), 2);

  // SSE2 lets the SSE registers hold integers and doubles.
  run({"-msse2"});
  EXPECT_EQ(hard_reg_mode_valid_p(21, SI), 1);
  EXPECT_EQ(hard_reg_mode_valid_p(21, DF), 1);

  // Where partial registers stall, si holds no byte before reload.
  run({"-mcpu=pentiumpro"});
  EXPECT_EQ(hard_reg_mode_valid_p(4, QI), 0);
  // Register 3 belongs to Q_REGS, so the restriction on register 4 does not touch it.
  EXPECT_EQ(hard_reg_mode_valid_p(3, QI), 1);
  reload_running = 1;
  EXPECT_EQ(hard_reg_mode_valid_p(4, QI), 1);
  // Cleared before reload_done is set, so that the next check passes on reload_done alone.
  reload_running = 0;
  reload_done = 1;
  EXPECT_EQ(hard_reg_mode_valid_p(4, QI), 1);
  reload_done = 0;
}

TEST_F(RegisterModes, AllocationOrder) {
  run({});
  // Fills the global hard_reg_alloc_order from the current options, so it has to be called again
  // after each run.
  ix86_set_reg_alloc_order();
  // General registers that calls clobber come first, then 3 to 6, which a function would have to
  // save. Fixed register 7 is still listed.
  std::vector<int> want = {0, 1, 2, 7, 37, 38, 39, 40, 41, 42, 43, 44, 3, 4, 5, 6};
  for (int r = 8; r <= 15; r++) want.push_back(r);
  for (int r = 21; r <= 28; r++) want.push_back(r);
  for (int r = 45; r <= 52; r++) want.push_back(r);
  for (int r = 29; r <= 36; r++) want.push_back(r);
  // The list holds 48 registers, 16 general and four groups of eight; 16 to 20 are left out. The
  // remaining slots are expected to be zero.
  want.resize(HARD_REGISTER_COUNT, 0);
  EXPECT_EQ(std::vector<int>(hard_reg_alloc_order, hard_reg_alloc_order + HARD_REGISTER_COUNT), want);

  // With SSE arithmetic the SSE registers come before the x87 ones.
  run({"-msse", "-mfpmath=sse"});
  ix86_set_reg_alloc_order();
  // Slots 0 to 15 hold the general registers. The SSE registers then take 16 to 31, the x87 ones
  // 32 to 39 and the MMX ones 40 to 47.
  EXPECT_EQ(hard_reg_alloc_order[16], 21);
  EXPECT_EQ(hard_reg_alloc_order[31], 52);
  EXPECT_EQ(hard_reg_alloc_order[32], 8);
  EXPECT_EQ(hard_reg_alloc_order[47], 36);
}

class ReloadSupport : public TargetTest {};

TEST_F(ReloadSupport, PreferredReloadClasses) {
  run({});
  rtx byte = gen_raw_REG(QI, 60);
  // The low word comes first, then the high one. 0x40040000 has exponent 1 and fraction 0.25,
  // giving 1.25 * 2 = 2.5.
  rtx two_and_a_half = gen_rtx_CONST_DOUBLE(DF, 0, 0x40040000);
  rtx one = mode_constants[1][DF];
  ASSERT_NE(one, nullptr);
  struct row {
    rtx x;
    int asked, given;
  };
  // NO_REGS means the value cannot be loaded into the class directly and has to come from memory.
  // The answer is not always a subset of the class asked for: 2.5 with Q_REGS gives the wider
  // GENERAL_REGS.
  const row rows[] = {
      {byte, GENERAL_REGS, Q_REGS},
      {byte, Q_REGS, Q_REGS},
      {byte, AREG, AREG},
      {two_and_a_half, FLOAT_REGS, NO_REGS},
      {two_and_a_half, GENERAL_REGS, GENERAL_REGS},
      {two_and_a_half, Q_REGS, GENERAL_REGS},
      {two_and_a_half, SSE_REGS, NO_REGS},
      {two_and_a_half, FLOAT_SSE_REGS, NO_REGS},
      {cint(5), MMX_REGS, NO_REGS},
      {cint(5), GENERAL_REGS, GENERAL_REGS},
      {gen_raw_REG(SI, 61), MMX_REGS, MMX_REGS},
      // The x87 loads 1.0 itself; a class that also has SSE registers
      // narrows to the x87 ones.
      {one, FLOAT_SSE_REGS, FLOAT_REGS},
      {one, FLOAT_INT_SSE_REGS, FLOAT_REGS},
      {one, FLOAT_REGS, FLOAT_REGS},
      {one, FP_TOP_REG, FP_TOP_REG},
      {one, SSE_REGS, NO_REGS},
      {one, GENERAL_REGS, GENERAL_REGS},
  };
  for (const row &r : rows)
    EXPECT_EQ(ix86_preferred_reload_class(r.x, r.asked), r.given)
        << rtl_text(r.x) << " " << reg_class_names[r.asked];
}

TEST_F(ReloadSupport, SecondaryMemory) {
  run({"-msse2", "-mmmx"});
  struct row {
    int class1, class2;
    machine_mode mode;
    int needed;
  };
  // SI moves directly between general and SSE registers, while DI, two words in the general
  // registers, needs memory. The mixed FLOAT_INT_REGS gets a plain answer only because the last
  // argument, strict, is 0.
  const row rows[] = {
      {GENERAL_REGS, SSE_REGS, SI, 0}, {GENERAL_REGS, SSE_REGS, DI, 1}, {SSE_REGS, GENERAL_REGS, DF, 1},
      {GENERAL_REGS, FLOAT_REGS, SI, 1}, {FLOAT_REGS, GENERAL_REGS, DF, 1}, {MMX_REGS, GENERAL_REGS, SI, 0},
      {MMX_REGS, SSE_REGS, DI, 1},     {GENERAL_REGS, AREG, DI, 0},     {FLOAT_REGS, FP_TOP_REG, XF, 0},
      {FLOAT_INT_REGS, GENERAL_REGS, SI, 1},
  };
  for (const row &r : rows)
    EXPECT_EQ(ix86_secondary_memory_needed(r.class1, r.class2, r.mode, 0), r.needed)
        << reg_class_names[r.class1] << " " << reg_class_names[r.class2] << " " << mode_name(r.mode);
}

using ReloadSupportDeathTest = ReloadSupport;

TEST_F(ReloadSupportDeathTest, StrictMixedClassIsAnInternalError) {
  diagnostics_to_stderr();
  // The pattern is matched against the child's stderr, hence the redirection above. It stops
  // before the line number, so edits to i386.c do not break it.
  EXPECT_EXIT(ix86_secondary_memory_needed(FLOAT_INT_REGS, GENERAL_REGS, SI, 1), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_secondary_memory_needed, at i386.c:");
}

TEST_F(ReloadSupport, MoveCosts) {
  run({"-mcpu=athlon", "-msse2"});
  // This must be the table of the processor named in -mcpu, since the expected costs are read from
  // it.
  const processor_cost_table &c = processor_cost_tables[PROCESSOR_ATHLON];
  EXPECT_EQ(ix86_register_move_cost(SI, GENERAL_REGS, GENERAL_REGS), 2);
  EXPECT_EQ(ix86_register_move_cost(SI, GENERAL_REGS, SSE_REGS), c.mmxsse_to_integer_cost);
  EXPECT_EQ(ix86_register_move_cost(DF, FLOAT_REGS, FLOAT_REGS), c.fp_move_cost);
  EXPECT_EQ(ix86_register_move_cost(V4SF, SSE_REGS, SSE_REGS), c.sse_move_cost);
  // A DI copy to the x87 registers goes through memory: two words stored,
  // a load the x87 cannot do, and two registers narrowed to one.
  EXPECT_EQ(ix86_register_move_cost(DI, GENERAL_REGS, FLOAT_REGS), 2 * c.int_store_cost[2] + 100 + 20);
  // DF fits one register on both sides, so the cost is just a store plus a load, with neither
  // penalty added.
  EXPECT_EQ(ix86_register_move_cost(DF, SSE_REGS, FLOAT_REGS), c.sse_store_cost[1] + c.fp_load_cost[1]);

  struct row {
    machine_mode mode;
    int cls, in, cost;
  };
  // With in set the cost is a load, otherwise a store. GENERAL_REGS includes registers without a
  // byte part, so a QI load is priced as movzbl and a QI store costs 4 extra. 100 is the answer
  // for modes the unit cannot load.
  const row rows[] = {
      {QI, Q_REGS, 1, c.int_load_cost[0]},  {QI, GENERAL_REGS, 1, c.movzbl_load_cost},
      {QI, Q_REGS, 0, c.int_store_cost[0]}, {QI, GENERAL_REGS, 0, c.int_store_cost[0] + 4},
      {HI, GENERAL_REGS, 1, c.int_load_cost[1]}, {TF, GENERAL_REGS, 0, c.int_store_cost[2] * 3},
      {XF, FLOAT_REGS, 1, c.fp_load_cost[2]}, {SI, FLOAT_REGS, 1, 100},
      {V4SF, SSE_REGS, 0, c.sse_store_cost[2]}, {XF, SSE_REGS, 1, 100},
      {DI, MMX_REGS, 1, c.mmx_load_cost[1]}, {TI, MMX_REGS, 1, 100},
  };
  for (const row &r : rows)
    EXPECT_EQ(ix86_memory_move_cost(r.mode, r.cls, r.in), r.cost)
        << mode_name(r.mode) << " " << reg_class_names[r.cls] << " " << r.in;
}

}  // namespace
