// The register sets and class tables derived at back-end initialisation,
// the option handlers that change the sets, and the class pricing's cost
// sums and cache.
#include "regalloc/regclass.h"

#include "target-i386/i386.h"
#include "tests/unit/regalloc/regalloc_fixture.h"

namespace {

using RegisterClasses = RegallocTest;

constexpr hard_reg_set words(uint32_t w0, uint32_t w1) { return hard_reg_set(w0) | hard_reg_set(w1) << 32; }

// The cost lines of the class pricing's dump of the function emitted so far.
std::string pricing_cost_lines() {
  std::string text = stream_text([](FILE *f) {
    prepare_allocation(f);
    pass_dump_stream = nullptr;
  }), lines;
  for (size_t at = text.find("  Register "); at != std::string::npos; at = text.find("  Register ", at + 1)) {
    std::string line = text.substr(at, text.find('\n', at) - at);
    if (line.find("costs:") != std::string::npos) lines += line + "\n";
  }
  return lines;
}

TEST_F(RegisterClasses, ClassContentsFollowTheTargetsWords) {
  static const struct {
    int cls;
    hard_reg_set set;
    int size;
  } rows[] = {
      {NO_REGS, words(0, 0), 0},
      {AREG, words(0x1, 0), 1},
      {DREG, words(0x2, 0), 1},
      {CREG, words(0x4, 0), 1},
      {BREG, words(0x8, 0), 1},
      {SIREG, words(0x10, 0), 1},
      {DIREG, words(0x20, 0), 1},
      {AD_REGS, words(0x3, 0), 2},
      {Q_REGS, words(0xf, 0), 4},
      {NON_Q_REGS, words(0x1100f0, 0x1fe0), 14},
      {INDEX_REGS, words(0x7f, 0x1fe0), 15},
      {LEGACY_REGS, words(0x1100ff, 0), 10},
      {GENERAL_REGS, words(0x1100ff, 0x1fe0), 18},
      {FP_TOP_REG, words(0x100, 0), 1},
      {FP_SECOND_REG, words(0x200, 0), 1},
      {FLOAT_REGS, words(0xff00, 0), 8},
      {SSE_REGS, words(0x1fe00000, 0x1fe000), 16},
      {MMX_REGS, words(0xe0000000, 0x1f), 8},
      {FP_TOP_SSE_REGS, words(0x1fe00100, 0x1fe000), 17},
      {FP_SECOND_SSE_REGS, words(0x1fe00200, 0x1fe000), 17},
      {FLOAT_SSE_REGS, words(0x1fe0ff00, 0x1fe000), 24},
      {FLOAT_INT_REGS, words(0x1ffff, 0x1fe0), 25},
      {INT_SSE_REGS, words(0x1fe100ff, 0x1fffe0), 33},
      {FLOAT_INT_SSE_REGS, words(0x1fe1ffff, 0x1fffe0), 41},
      {ALL_REGS, words(0xffffffff, 0x1fffff), 53},
  };
  static_assert(sizeof rows / sizeof rows[0] == reg_class_count);
  for (const auto &row : rows) {
    EXPECT_EQ(class_contents[row.cls], row.set) << reg_class_names[row.cls];
    EXPECT_EQ(class_size[row.cls], row.size) << reg_class_names[row.cls];
  }
}

TEST_F(RegisterClasses, UnionsSubclassesAndContainment) {
  EXPECT_EQ(class_union_cover[AREG][DREG], AD_REGS);
  EXPECT_EQ(class_union_cover[SIREG][AREG], INDEX_REGS);
  EXPECT_EQ(class_union_cover[FP_TOP_REG][AREG], FLOAT_INT_REGS);
  EXPECT_EQ(class_union_within[AREG][DREG], AD_REGS);
  EXPECT_EQ(class_union_within[AREG][SIREG], SIREG) << "the last class met that the current one does not contain";
  EXPECT_EQ(class_union_within[NO_REGS][GENERAL_REGS], GENERAL_REGS);
  EXPECT_EQ(class_union_within[GENERAL_REGS][FLOAT_REGS], FLOAT_INT_REGS);

  EXPECT_EQ(class_superclass_list[AD_REGS][0], Q_REGS);
  EXPECT_EQ(class_subclass_list[AD_REGS][0], AREG);
  EXPECT_EQ(class_subclass_list[AD_REGS][1], DREG);
  EXPECT_EQ(class_subclass_list[AD_REGS][2], reg_class_list_end);
  EXPECT_EQ(class_subclass_list[AREG][0], reg_class_list_end);
  EXPECT_EQ(class_superclass_list[ALL_REGS][0], reg_class_list_end);

  EXPECT_TRUE(reg_class_contains(AREG, GENERAL_REGS));
  EXPECT_TRUE(reg_class_contains(NON_Q_REGS, ALL_REGS));
  EXPECT_FALSE(reg_class_contains(GENERAL_REGS, INDEX_REGS));
  EXPECT_TRUE(reg_classes_overlap(SIREG, INDEX_REGS));
  EXPECT_FALSE(reg_classes_overlap(Q_REGS, SIREG));
}

TEST_F(RegisterClasses, DefaultSets) {
  // sp, the argument pointer, flags, fpsr, dirflag, frame, r8-r15 and
  // xmm8-xmm15; without -mmmx and SSE their registers are fixed too.
  hard_reg_set fixed = hard_reg_bit(7) | hard_reg_range(16, 5) | hard_reg_range(37, 16) | class_contents[SSE_REGS] |
                       class_contents[MMX_REGS];
  EXPECT_EQ(fixed_set, fixed);
  EXPECT_EQ(allocatable_reg_count, 53 - __builtin_popcountll(fixed));
  EXPECT_FALSE(hard_reg_set_test(call_used_set, 3));
  EXPECT_TRUE(hard_reg_set_test(call_used_set, 0));
  EXPECT_FALSE(hard_reg_set_test(call_clobbered_set, 6)) << "bp";
  EXPECT_FALSE(hard_reg_set_test(call_clobbered_set, 7)) << "sp";
  EXPECT_FALSE(hard_reg_set_test(call_clobbered_set, 16)) << "a fixed argument pointer";
  EXPECT_FALSE(hard_reg_set_test(call_clobbered_set, 20)) << "frame";
  EXPECT_TRUE(hard_reg_set_test(call_clobbered_set, 2));
  EXPECT_EQ(spill_prone_set, hard_reg_range(0, 6));
  EXPECT_EQ(natural_mode_of_reg[0], SI);
  EXPECT_EQ(natural_mode_of_reg[8], TF);
  EXPECT_EQ(natural_mode_of_reg[17], CC);
  EXPECT_EQ(register_widest_mode(0, 2), DI);
}

TEST_F(RegisterClasses, OptionsChangeTheSets) {
  start({"-ffixed-ax", "-fcall-saved-cx"});
  EXPECT_TRUE(hard_reg_set_test(fixed_set, 0));
  EXPECT_FALSE(hard_reg_set_test(call_used_set, 2));
}

TEST_F(RegisterClasses, MmxRegistersHoldNothingWithoutMmx) {
  for (int m = 0; m < NUM_MACHINE_MODES; m++) EXPECT_EQ(class_holds_mode[MMX_REGS][m], 0) << mode_name(machine_mode(m));
  EXPECT_EQ(class_move_cost[SI][MMX_REGS][GENERAL_REGS], 65536);
  EXPECT_EQ(class_move_cost[SI][GENERAL_REGS][MMX_REGS], 65536);
  EXPECT_EQ(class_move_cost[SI][GENERAL_REGS][GENERAL_REGS], 2);
  EXPECT_EQ(class_move_in_cost[SI][AREG][GENERAL_REGS], 0) << "into a containing class is free";
  EXPECT_EQ(class_move_out_cost[SI][GENERAL_REGS][AREG], 0);
  start({"-mmmx"});
  EXPECT_EQ(class_holds_mode[MMX_REGS][SI], 1);
  EXPECT_LT(class_move_cost[SI][MMX_REGS][GENERAL_REGS], 65536);
}

TEST_F(RegisterClasses, GlobalRegisterVariables) {
  make_global_register(3);
  EXPECT_EQ(messages(), "") << "bx is call-saved";
  EXPECT_TRUE(hard_reg_set_test(fixed_set, 3));
  EXPECT_TRUE(hard_reg_set_test(call_clobbered_set, 3));
  make_global_register(3);
  make_global_register(0);
  EXPECT_EQ(messages(),
            "compiler: warning: register used for two global register variables\n"
            "compiler: warning: call-clobbered register used for global register variable\n");
}

// The branch-free sum of costs stops where a sum taken in 64 bits and
// clamped to the 32-bit range does, at both ends and across signs.
TEST(CostSums, SaturateAtTheEndsOfTheRange) {
  const int32_t values[] = {0, 1, -1, 2, -2, 1000, -1000, INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1,
                            INT32_MAX / 2, INT32_MIN / 2, INT32_MAX / 2 + 1, INT32_MIN / 2 - 1};
  for (int32_t a : values)
    for (int32_t b : values) {
      int64_t exact = int64_t(a) + b;
      int32_t clamped = int32_t(exact > INT32_MAX ? INT32_MAX : exact < INT32_MIN ? INT32_MIN : exact);
      EXPECT_EQ(saturating_cost_sum(a, b), clamped) << a << " + " << b;
    }
}

// The pricing of an insn is cached by what it reads: two subtractions alike
// but for whether the input tied to the output dies are priced apart,
// whichever comes first.  Each order runs with an empty cache.
TEST_F(RegisterClasses, AnInsnTakesNoCachedPriceOfAnInsnThatDiffersInADeath) {
  auto subtract = [](rtx dest, rtx a, rtx b) {
    rtx difference = set(dest, gen_rtx_fmt_ee(MINUS, SI, a, b));
    emit_recognised(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, difference, flags_clobber())));
  };
  // The cost lines of the class pricing's dump.
  auto costs = [&](bool dying_first) {
    start({"-O0"});
    rtx r[6];
    for (rtx &x : r) x = gen_reg_rtx(SI);
    for (int i : {1, 2, 4, 5}) emit_recognised(set(r[i], frame_word()));
    // r[1] dies in its subtraction; r[4] lives on after its own.
    for (bool dying : {dying_first, !dying_first})
      if (dying)
        subtract(r[0], r[1], r[2]);
      else
        subtract(r[3], r[4], r[5]);
    for (int i : {0, 3, 4}) emit_recognised(set(frame_word(), r[i]));
    return pricing_cost_lines();
  };
  std::string one = costs(true);
  EXPECT_NE(one, "");
  EXPECT_EQ(one, costs(false));
}

// A pass adds to rows of zeros, whatever the table's memory held before:
// the sums of a small function are the same priced alone and after a
// larger one (whose table the allocator may hand back), and a pseudo no
// insn mentions still gets a preferred class.
TEST_F(RegisterClasses, EachFunctionsCostsStartFromZero) {
  auto costs = [&](int copies, int *unmentioned_class) {
    start({"-O0"});
    frame_word_offset = 0;
    rtx unused = gen_reg_rtx(SI);
    for (int i = 0; i < copies; i++) {
      rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
      emit_recognised(set(a, frame_word()));
      emit_recognised(set(b, a));
      emit_recognised(set(frame_word(), b));
    }
    std::string lines = pricing_cost_lines();
    if (unmentioned_class) *unmentioned_class = pseudo_preferred_class(reg_number(unused));
    return lines;
  };
  int alone_class = -1, after_class = -1;
  std::string alone = costs(2, &alone_class);
  EXPECT_NE(alone, "");
  costs(40, nullptr);
  EXPECT_EQ(costs(2, &after_class), alone);
  EXPECT_EQ(after_class, alone_class);
  EXPECT_NE(alone_class, NO_REGS);
}

// A pseudo's sums are exact however many references add to them: for one
// set from memory once and stored K times at -O0 (where every reference
// weighs 1000), each class's and memory's cost is that of the set plus K
// times that of a store.
TEST_F(RegisterClasses, CostSumsOfManyReferencesAreExact) {
  auto costs = [&](int stores) {
    start({"-O0"});
    frame_word_offset = 0;
    rtx p = gen_reg_rtx(SI);
    emit_recognised(set(p, frame_word()));
    for (int i = 0; i < stores; i++) emit_recognised(set(frame_word(), p));
    std::string line = pricing_cost_lines();
    std::vector<int64_t> values;
    for (size_t at = line.find(':', line.find("costs:") + 6); at != std::string::npos; at = line.find(':', at + 1))
      values.push_back(std::stoll(line.substr(at + 1)));
    return values;
  };
  std::vector<int64_t> one = costs(1), two = costs(2);
  ASSERT_FALSE(one.empty());
  ASSERT_EQ(one.size(), two.size());
  bool some_nonzero = false;
  for (int stores : {150, 400}) {
    std::vector<int64_t> many = costs(stores);
    ASSERT_EQ(many.size(), one.size());
    for (size_t k = 0; k < one.size(); k++) {
      int64_t store = two[k] - one[k], first = one[k] - store;
      some_nonzero |= store != 0;
      EXPECT_EQ(many[k], first + stores * store) << "entry " << k << " at " << stores;
    }
  }
  EXPECT_TRUE(some_nonzero);
}

}  // namespace
