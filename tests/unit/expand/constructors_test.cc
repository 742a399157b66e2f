// Constructor stores of set types: the constant bits stored word by
// word, and ranges filled by the library.
#include <cstdio>

#include "core/toplev.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/fold-const.h"
#include "tree/stor-layout.h"
#include "tree/tree.h"

namespace {

class SetConstructors : public ExpandTest {
 protected:
  void SetUp() override {
    ExpandTest::SetUp();
    enable({"movqi", "movhi", "movsi", "addsi3"});
    // A library fill's routine declaration is written out.
    saved_output = asm_output;
    asm_output = std::tmpfile();
  }
  void TearDown() override {
    std::fclose(asm_output);
    asm_output = saved_output;
    ExpandTest::TearDown();
  }
  // The set of the values low .. high.
  static tree set_type(int32_t low, int32_t high) {
    tree type = make_node(SET_TYPE);
    type_domain(type) = range_type_between(std_int_type, make_int_cst(uint32_t(low), low < 0 ? -1 : 0),
                                           make_int_cst(uint32_t(high), 0));
    layout_type(type);
    return type;
  }
  // A constructor of the ranges {start, end} (no start: a single value).
  static tree constructor(tree type, std::initializer_list<std::pair<tree, tree>> ranges) {
    tree elements = nullptr;
    for (auto it = ranges.end(); it != ranges.begin();) {
      --it;
      elements = tree_list_cons(it->first, it->second, elements);
    }
    tree exp = make_node(CONSTRUCTOR);
    exp->type = type;
    constructor_elements(exp) = elements;
    return exp;
  }
  static tree n(int32_t v) { return make_int_cst(uint32_t(v), v < 0 ? -1 : 0); }
  static rtx set_memory() {
    rtx mem = gen_rtx_MEM(BLK, pseudo(SI));
    set_mem_align(mem, 32);
    return mem;
  }
  FILE *saved_output = nullptr;
};

// Bits 1 and 3 of a 16-bit set are one word of value 10; with a cleared
// target a zero word is not stored.
TEST_F(SetConstructors, ASmallSetIsOneConstantWord) {
  tree type = set_type(0, 15);
  ASSERT_EQ(type_mode(type), SI);
  rtx reg = pseudo(SI);
  store_constructor(constructor(type, {{nullptr, n(1)}, {nullptr, n(3)}}), reg, 0, 4);
  EXPECT_EQ(insns(), "(set r58 10)");
  delete_insns_since(nullptr);
  store_constructor(constructor(type, {{n(4), n(5)}}), pseudo(SI), 1, 4);
  store_constructor(constructor(type, {{nullptr, n(9)}}), reg, 1, 4);
  EXPECT_EQ(insns(), "(set r59 48)\n(set r58 512)");
  // The domain's minimum is bit 0.
  delete_insns_since(nullptr);
  store_constructor(constructor(set_type(10, 20), {{nullptr, n(10)}, {nullptr, n(20)}}), reg, 0, 4);
  EXPECT_EQ(insns(), "(set r58 1025)");
  EXPECT_EQ(library_calls(), "");
}

// Sets of several words in memory: one store per word, each at its
// offset; a cleared target skips the zero words.
TEST_F(SetConstructors, WordsOfASetInMemoryGoToTheirOffsets) {
  tree type = set_type(0, 95);
  rtx mem = set_memory();
  store_constructor(constructor(type, {{nullptr, n(0)}, {n(64), n(95)}}), mem, 0, 12);
  EXPECT_EQ(insns(),
            "(set (mem:SI r58) 1)\n"
            "(set (mem:SI (plus:SI r58 4)) 0)\n"
            "(set (mem:SI (plus:SI r58 8)) -1)");
  delete_insns_since(nullptr);
  store_constructor(constructor(type, {{nullptr, n(33)}, {nullptr, n(40)}}), mem, 1, 12);
  EXPECT_EQ(insns(), "(set (mem:SI (plus:SI r58 4)) 258)");
}

// A large set with one range is cleared first, unless the range covers
// it all, and a range of whole bytes is filled by memset; other ranges
// go to __setbits with the bit count and the bounds.
TEST_F(SetConstructors, RangesOfALargeSetAreFilledByTheLibrary) {
  tree type = set_type(0, 255);
  rtx mem = set_memory();
  struct {
    int32_t start, end;
    bool clears;
    const char *routine;
    const char *arguments;
  } cases[] = {
      {8, 23, true, "memset", "(plus:SI r58 1) -1 2"},
      {0, 255, false, "memset", "r58 -1 32"},
      {3, 20, true, "__setbits", "r58 256 3 20"},
  };
  for (auto c : cases) {
    delete_insns_since(nullptr);
    library_call_log.clear();
    library_call_arguments.clear();
    store_constructor(constructor(type, {{n(c.start), n(c.end)}}), mem, 0, 32);
    // The clear is a call of memset through the call expander.
    bool cleared = insns().find("(call (mem:QI 'memset') 16)") != std::string::npos;
    EXPECT_EQ(cleared, c.clears) << c.start << ".." << c.end << "\n" << insns();
    ASSERT_FALSE(library_call_log.empty()) << c.start;
    EXPECT_EQ(library_call_log.back(), c.routine) << c.start;
    EXPECT_EQ(library_call_arguments.back(), c.arguments) << c.start;
  }
}

// A range with a variable bound is left out of the constant words and
// set at run time; a register target is set through a stack copy.
TEST_F(SetConstructors, AVariableBoundIsSetAtRunTimeThroughACopyOfARegister) {
  tree type = set_type(0, 15);
  tree var = build_decl_node(VAR_DECL, nullptr, std_int_type);
  decl_rtl(var) = pseudo(SI);
  rtx reg = pseudo(SI);
  store_constructor(constructor(type, {{nullptr, n(2)}, {nullptr, var}}), reg, 0, 4);
  EXPECT_EQ(library_calls(), "__setbits");
  std::string text = insns();
  size_t copy = text.find("(set (mem:SI");
  ASSERT_EQ(text.find("(set r59 4)\n"), 0u) << text;
  ASSERT_NE(copy, std::string::npos) << text;
  EXPECT_NE(text.find(" r59)", copy), std::string::npos) << text;
  EXPECT_NE(text.find("call (call (mem:QI '__setbits') 4)\n(set r59 (mem:SI"), std::string::npos) << text;
}

TEST_F(SetConstructors, AnEmptySetIsCleared) {
  store_constructor(constructor(set_type(0, 15), {}), pseudo(SI), 0, 4);
  EXPECT_EQ(insns(), "(set r58 0)");
  delete_insns_since(nullptr);
  store_constructor(constructor(set_type(0, 15), {}), pseudo(SI), 1, 4);
  EXPECT_EQ(insns(), "");
}

// A set word beyond the first has no place in a register.
TEST_F(SetConstructors, ASecondWordInARegisterIsAnInternalError) {
  diagnostics_to_stderr();
  tree type = set_type(0, 63);
  EXPECT_DEATH(store_constructor(constructor(type, {{nullptr, n(40)}}), pseudo(DI), 0, 8),
               "in store_constructor, at expr.c:4820");
}

}  // namespace
