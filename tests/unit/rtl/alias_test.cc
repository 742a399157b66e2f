// Alias sets: numbering, subsets and conflicts.
#include <map>
#include <random>
#include <set>
#include <vector>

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

namespace {
// The subset relation by its definition: a record copies every subset
// the subset has at that moment, and its zero child, into the superset.
struct copied_subsets {
  std::map<int32_t, std::set<int32_t>> children;
  std::set<int32_t> zero_child;
  void record(int32_t superset, int32_t subset) {
    if (superset == subset) return;
    std::set<int32_t> &mine = children[superset];
    if (subset == 0) {
      zero_child.insert(superset);
      return;
    }
    if (children.count(subset)) {
      if (zero_child.count(subset)) zero_child.insert(superset);
      std::set<int32_t> theirs = children[subset];
      mine.insert(theirs.begin(), theirs.end());
    }
    mine.insert(subset);
  }
  bool holds(int32_t set, int32_t other) {
    return zero_child.count(set) || (children.count(set) && children[set].count(other));
  }
  bool conflict(int32_t a, int32_t b) { return a == 0 || b == 0 || a == b || holds(a, b) || holds(b, a); }
};
}  // namespace

// Random records among a few sets, in every order: subsets recorded after
// their superset took its copy (which the copy never sees), zero children,
// repeats, cycles and a set made its own subset.  Every pair is compared
// after every record.
TEST_F(RtlAlias, SubsetsAnswerAsCopiedAtEachRecord) {
  flag_strict_aliasing = 1;
  std::mt19937 random(42);
  for (int round = 0; round < 200; round++) {
    std::vector<int32_t> sets;
    for (int i = 0; i < 8; i++) sets.push_back(new_alias_set());
    copied_subsets expected;
    for (int step = 0; step < 24; step++) {
      int32_t superset = sets[random() % sets.size()];
      int32_t subset = random() % 10 == 0 ? 0 : sets[random() % sets.size()];
      record_alias_subset(superset, subset);
      expected.record(superset, subset);
      for (int32_t a : sets)
        for (int32_t b : sets)
          ASSERT_EQ(alias_sets_conflict_p(a, b), expected.conflict(a, b))
              << "round " << round << " step " << step << " sets " << a - sets[0] << " and " << b - sets[0];
    }
  }
}

// The copies made a record take time and memory in the number of subsets
// below: a chain of nested sets took both in the square of its length.
TEST_F(RtlAlias, LongChainRecordsInLinearMemory) {
  flag_strict_aliasing = 1;
  const int length = 200000;
  std::vector<int32_t> chain(length);
  chain[0] = new_alias_set();
  int32_t unrelated = new_alias_set();
  for (int i = 1; i < length; i++) {
    chain[i] = new_alias_set();
    record_alias_subset(chain[i], chain[i - 1]);
  }
  EXPECT_TRUE(alias_sets_conflict_p(chain[length - 1], chain[0]));
  EXPECT_TRUE(alias_sets_conflict_p(chain[12], chain[length / 2]));
  EXPECT_FALSE(alias_sets_conflict_p(chain[length - 1], unrelated));
  // A subset recorded under the innermost set afterwards is not a subset of
  // the sets that copied it before.
  int32_t late = new_alias_set();
  record_alias_subset(chain[0], late);
  EXPECT_TRUE(alias_sets_conflict_p(chain[0], late));
  EXPECT_FALSE(alias_sets_conflict_p(chain[1], late));
}
