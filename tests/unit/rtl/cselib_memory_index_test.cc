// The index of memory locations by base and offset: a store to a base
// register plus a constant forgets exactly what the dependence test says
// it may change, and nothing is skipped where the test cannot tell.
#include <climits>
#include <vector>

#include "rtl/cselib.h"
#include "tests/unit/rtl/rtl_test.h"

namespace {

class CselibMemoryIndex : public RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    cselib_start();
  }
  void TearDown() override {
    cselib_stop();
    RtlTest::TearDown();
  }
  static void scan(rtx pattern) { cselib_scan_insn(emit_insn(pattern)); }
  static bool known(rtx x) { return cselib_value_lookup(x, mode_of(x), false) != nullptr; }
  // Whether the value in x is still remembered in memory somewhere.
  static bool in_memory(rtx x) {
    cselib_value *v = cselib_value_lookup(x, mode_of(x), false);
    for (cselib_location *l = v ? v->locations : nullptr; l; l = l->next)
      if (code_of(l->loc) == MEM) return true;
    return false;
  }
};

constexpr int base_regno = 6, other_regno = 3;

rtx at(machine_mode mode, int32_t offset, int regno = base_regno) {
  return offset == 0 ? mem(mode, reg(SI, regno)) : mem(mode, plus(SI, reg(SI, regno), cint(offset)));
}

struct slot {
  machine_mode mode;
  int32_t offset;
};

struct store_case {
  const char *what;
  rtx (*prepare)();  // run after the slots are stored, or null
  machine_mode mode;
  int32_t offset;
  int regno;
  std::vector<bool> kept;  // for each slot of the fixture
};

// Slots stored from distinct pseudos: [-24,-16) [-8,-4) [-12,-10) [-4,0)
// [0,4) [-14,-13), and one far above that a wrapping difference reaches.
const slot slots[] = {{DI, -24}, {SI, -8}, {HI, -12}, {SI, -4}, {SI, 0}, {QI, -14}, {SI, INT_MAX - 1}};

}  // namespace

TEST_F(CselibMemoryIndex, StoresForgetTheSlotsTheyMayTouch) {
  const store_case cases[] = {
      {"a word over two slots", nullptr, SI, -11, base_regno, {1, 0, 0, 1, 1, 1, 1}},
      {"a byte in the last byte of a wide slot", nullptr, QI, -17, base_regno, {0, 1, 1, 1, 1, 1, 1}},
      {"a word at the base itself", nullptr, SI, 0, base_regno, {1, 1, 1, 1, 0, 1, 1}},
      {"a word across the base", nullptr, SI, -2, base_regno, {1, 1, 1, 0, 0, 1, 1}},
      {"a word just below every slot", nullptr, SI, -28, base_regno, {1, 1, 1, 1, 1, 1, 1}},
      {"an offset whose difference wraps", nullptr, SI, INT_MIN, base_regno, {1, 1, 1, 1, 1, 1, 0}},
      {"another base register", nullptr, SI, -100, other_regno, {0, 0, 0, 0, 0, 0, 0}},
      {"a block", nullptr, BLK, -100, base_regno, {0, 0, 0, 0, 0, 0, 0}},
      // The base's value now has another register as its first location,
      // so the slots' addresses no longer reduce to the base register.
      {"after a copy of the base", [] { return set(reg(SI, other_regno), reg(SI, base_regno)); }, SI, -100,
       base_regno, {0, 0, 0, 0, 0, 0, 0}},
      // A new value in the base register is unrelated to the old one.
      {"after the base changes", [] { return set(reg(SI, base_regno), reg(SI, 90)); }, SI, -100, base_regno,
       {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const store_case &c : cases) {
    cselib_stop();
    cselib_start();
    int source = 60;
    for (const slot &s : slots) scan(set(at(s.mode, s.offset), reg(s.mode, source++)));
    for (const slot &s : slots) ASSERT_TRUE(known(at(s.mode, s.offset))) << c.what;
    if (c.prepare) scan(c.prepare());
    scan(set(at(c.mode, c.offset, c.regno), c.mode == BLK ? cint(0) : reg(c.mode, 80)));
    for (size_t i = 0; i < std::size(slots); i++)
      EXPECT_EQ(in_memory(reg(slots[i].mode, 60 + int(i))), c.kept[i]) << c.what << ", slot " << i;
  }
}

TEST_F(CselibMemoryIndex, BlockLocationsGoWithAnyStore) {
  // A block store of zero is remembered as a location of zero's value.
  scan(set(at(BLK, -64), cint(0)));
  cselib_value *zero = cselib_value_lookup(cint(0), BLK, false);
  ASSERT_TRUE(zero);
  auto has_mem = [&] {
    for (cselib_location *l = zero->locations; l; l = l->next)
      if (code_of(l->loc) == MEM) return true;
    return false;
  };
  ASSERT_TRUE(has_mem());
  scan(set(at(SI, 4), reg(SI, 60)));
  EXPECT_FALSE(has_mem()) << "its size is unknown";
}

TEST_F(CselibMemoryIndex, ValuesKeepTheirOtherLocationsInOrder) {
  rtx r60 = reg(SI, 60);
  scan(set(at(SI, -4), r60));
  scan(set(reg(SI, 1), r60));
  scan(set(at(SI, -8), r60));
  scan(set(reg(SI, 2), r60));
  cselib_value *v = cselib_value_lookup(r60, SI, false);
  ASSERT_TRUE(v);
  std::vector<int> regs, all;
  for (cselib_location *l = v->other_locations; l; l = l->other_next) regs.push_back(reg_number(l->loc));
  for (cselib_location *l = v->locations; l; l = l->next)
    if (code_of(l->loc) == REG) all.push_back(reg_number(l->loc));
  EXPECT_EQ(regs, all);
  EXPECT_EQ(regs, (std::vector<int>{2, 1, 60}));
  scan(set(reg(SI, 1), reg(SI, 61)));
  regs.clear();
  for (cselib_location *l = v->other_locations; l; l = l->other_next) regs.push_back(reg_number(l->loc));
  EXPECT_EQ(regs, (std::vector<int>{2, 60}));
}
