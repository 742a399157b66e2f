// Alias sets: numbering, subsets and conflicts.
#include "core/flags.h"
#include "rtl/emit-rtl.h"
#include "tests/unit/rtl/rtl_test.h"

using RtlAlias = RtlTest;

TEST_F(RtlAlias, OffWithoutStrictAliasing) {
  EXPECT_EQ(new_alias_set(), 0);
  EXPECT_EQ(get_alias_set(nullptr), 0);
  EXPECT_TRUE(alias_sets_conflict_p(0, 7));
  EXPECT_TRUE(mems_in_disjoint_alias_sets_p(mem(SI, reg(SI, 60)), mem(SI, reg(SI, 61))) == false);
}

TEST_F(RtlAlias, SubsetsAndConflicts) {
  flag_strict_aliasing = 1;
  int32_t a = new_alias_set(), b = new_alias_set(), c = new_alias_set(), d = new_alias_set();
  EXPECT_GT(a, 0);
  EXPECT_EQ(b, a + 1);
  EXPECT_FALSE(alias_sets_conflict_p(a, b));
  EXPECT_TRUE(alias_sets_conflict_p(a, a));
  record_alias_subset(b, c);
  record_alias_subset(a, b);
  EXPECT_TRUE(alias_sets_conflict_p(a, c)) << "subsets of subsets";
  EXPECT_TRUE(alias_sets_conflict_p(c, a));
  EXPECT_FALSE(alias_sets_conflict_p(c, d));
  record_alias_subset(d, d);
  EXPECT_FALSE(alias_sets_conflict_p(c, d));
  record_alias_subset(d, 0);
  EXPECT_TRUE(alias_sets_conflict_p(d, c)) << "a zero child conflicts with everything";
  EXPECT_DEATH(record_alias_subset(0, a), "Internal compiler error in record_alias_subset, at alias\\.c:");

  rtx m1 = mem(SI, reg(SI, 60)), m2 = mem(SI, reg(SI, 61));
  set_mem_alias_set(m1, a);
  set_mem_alias_set(m2, d == 0 ? a : new_alias_set());
  EXPECT_TRUE(mems_in_disjoint_alias_sets_p(m1, m2));

  int32_t varargs = varargs_alias_set();
  EXPECT_GT(varargs, 0);
  EXPECT_EQ(varargs_alias_set(), varargs);
  EXPECT_NE(frame_alias_set(), varargs);
  EXPECT_EQ(frame_alias_set(), frame_alias_set());
}
