// The cost model shared by expansion and the optimisers.
#include "opt/cse.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/flags.h"
#include "regalloc/regclass.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class Costs : public ::testing::Test {
 protected:
  void SetUp() override { tune(PROCESSOR_PENTIUM); }
  void TearDown() override { tune(PROCESSOR_PENTIUM); }
  void tune(processor_type p) {
    tune_processor = p;
    active_cost_table = &processor_cost_tables[p];
  }
};

rtx reg(machine_mode mode, int regno = 60) { return gen_raw_REG(mode, regno); }
rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx binary(rtx_code code, machine_mode mode, rtx a, rtx b) { return gen_rtx_fmt_ee(code, mode, a, b); }

TEST_F(Costs, ExpressionsOnPentium) {
  const processor_cost_table &c = *active_cost_table;
  rtx r = reg(SI);
  struct {
    rtx x;
    int cost;
  } cases[] = {
      {nullptr, 0},
      {r, 0},
      {binary(PLUS, SI, r, cint(4)), 4 * c.add_cost},
      {binary(PLUS, SI, binary(MULT, SI, r, cint(4)), reg(SI, 61)), 4 * c.lea_cost},
      {binary(PLUS, SI, binary(MULT, SI, r, cint(3)), reg(SI, 61)),
       4 * c.add_cost + 4 * (c.mult_init_cost + 2 * c.mult_bit_cost)},
      {binary(PLUS, SI, binary(PLUS, SI, binary(MULT, SI, r, cint(8)), reg(SI, 61)), cint(12)), 4 * c.lea_cost},
      {binary(MULT, SI, r, cint(0)), 4 * c.mult_init_cost},
      {binary(MULT, SI, r, cint(-1)), 4 * (c.mult_init_cost + 32 * c.mult_bit_cost)},
      {binary(MULT, SI, r, reg(SI, 61)), 4 * (c.mult_init_cost + 7 * c.mult_bit_cost)},
      {binary(ASHIFT, DI, reg(DI), cint(33)), 4 * c.shift_const_cost + 8},
      {binary(ASHIFT, DI, reg(DI), cint(32)), 8 * c.shift_const_cost},
      {binary(ASHIFT, DI, reg(DI), reg(QI, 61)), 24 * c.shift_var_cost + 8},
      {binary(ASHIFT, SI, r, cint(1)), 4 * c.add_cost},
      {binary(LSHIFTRT, SI, r, reg(QI, 61)), 4 * c.shift_var_cost},
      // An operand of another mode than DImode counts twice.
      {binary(PLUS, DI, reg(DI), binary(MULT, SI, r, cint(4))),
       8 * c.add_cost + 2 * 4 * (c.mult_init_cost + 3 * c.mult_bit_cost)},
      {binary(UDIV, SI, r, r), 4 * c.divide_cost},
      {gen_rtx_fmt_e(SIGN_EXTEND, SI, reg(HI)), 4 * c.movsx_cost},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
    EXPECT_EQ(rtx_cost_estimate(cases[i].x, SET), cases[i].cost) << i;
  // Views between modes that do not tie: 4 x (2 + the view's words).
  EXPECT_EQ(rtx_cost_estimate(gen_rtx_SUBREG(SI, reg(DI), 0), SET), 12);
  EXPECT_EQ(rtx_cost_estimate(gen_rtx_SUBREG(DI, r, 0), SET), 16);
  EXPECT_EQ(rtx_cost_estimate(gen_rtx_SUBREG(QI, r, 0), SET), 4);
}

TEST_F(Costs, TuningChangesTheRules) {
  rtx r = reg(SI);
  // Byte registers stall on pentiumpro: a QImode view of an SImode value
  // is no longer free of a copy.
  tune(PROCESSOR_PENTIUMPRO);
  EXPECT_EQ(rtx_cost_estimate(gen_rtx_SUBREG(QI, r, 0), SET), 4 * (2 + 0));
  // No lea arithmetic on pentium4.
  tune(PROCESSOR_PENTIUM4);
  const processor_cost_table &c = *active_cost_table;
  EXPECT_EQ(rtx_cost_estimate(binary(PLUS, SI, binary(MULT, SI, r, cint(4)), reg(SI, 61)), SET),
            4 * c.add_cost + 4 * (c.mult_init_cost + 3 * c.mult_bit_cost));
  // Zero extension by AND on the 486.
  tune(PROCESSOR_I486);
  EXPECT_EQ(rtx_cost_estimate(gen_rtx_fmt_e(ZERO_EXTEND, SI, reg(HI)), SET), 4 * active_cost_table->add_cost);
}

TEST_F(Costs, SymbolsCostUnderPic) {
  rtx s = gen_rtx_fmt_s(SYMBOL_REF, SI, "s");
  EXPECT_EQ(rtx_cost_estimate(s, SET), 0);
  pic_level = 1;
  EXPECT_EQ(rtx_cost_estimate(s, SET), 1);
  pic_level = 0;
}

TEST_F(Costs, RegisterPressureOfCseEntries) {
  rtx fp = gen_raw_REG(SI, frame_pointer_regnum), p = reg(SI, 70);
  EXPECT_EQ(cse_register_cost(binary(PLUS, SI, fp, binary(PLUS, SI, p, p))), 1);
  EXPECT_EQ(cse_register_cost(binary(PLUS, SI, reg(SI, 0), p)), INT_MAX);
  // Twelve pseudos, each met twice, counted once each, past the few the
  // walk holds in place; a hard register met after them still counts.
  rtx sum = reg(SI, 100);
  for (int i = 0; i < 24; i++) sum = binary(PLUS, SI, sum, reg(SI, 100 + i % 12));
  EXPECT_EQ(cse_register_cost(sum), 12);
  EXPECT_EQ(cse_register_cost(binary(PLUS, SI, reg(SI, 1), sum)), INT_MAX);
  struct {
    int ca, ra, cb, rb;
    int sign;
  } cases[] = {{4, 1, 4, 1, 0}, {4, 1, 8, 0, -1}, {INT_MAX, 0, 8, 5, 1}, {4, INT_MAX, 8, 0, 1}, {8, 2, 8, 1, 1}};
  for (auto c : cases) {
    int order = cse_cost_order(c.ca, c.ra, c.cb, c.rb);
    EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.ca << " " << c.ra << " " << c.cb << " " << c.rb;
  }
  // The low part of a wider integer register is free.
  EXPECT_EQ(cse_expr_cost(gen_rtx_SUBREG(SI, reg(DI), 0), SET), 0);
  EXPECT_EQ(cse_expr_cost(binary(PLUS, SI, p, cint(1)), SET), 2 * rtx_cost_estimate(binary(PLUS, SI, p, cint(1)), SET));
}

}  // namespace
