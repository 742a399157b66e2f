// Constants in memory: the tree constants of the unit under their "LC"
// labels, deferred strings, and the constant pool of each function.
#include <string>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/toplev.h"
#include "output/varasm.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "tests/unit/output/output_fixture.h"

namespace {

// Asks for constants in memory and checks both the rtx handed back and the assembler text written.
// Tree constants come from tree_constant_to_mem and pool entries from place_constant_in_pool;
// label_of then reads the label out of the MEM. Calling text() returns the output so far and
// empties it, so a comparison covers just what was written since the previous call. Pool tests
// enter a function first and emit their insns before output_constant_pool, because that call
// writes the entries the insns still use. Label numbers are compared exactly, so adding or moving
// a request inside a test shifts the labels after it.
const char *label_of(rtx mem) { return symbol_name(mem_address(mem)); }

rtx real_constant(const char *text) { return const_double_from_real(real_from_string(text, DF), DF); }

// An insn that reads the memory.
rtx use_of(rtx mem) { return emit_insn(gen_rtx_fmt_ee(SET, VOID, gen_raw_REG(DF, 8), mem)); }

// ---------------------------------------------------------------------
// Tree constants.

TEST_F(OutputTest, EqualStringsShareOneLabel) {
  rtx first = tree_constant_to_mem(string_constant("hi"), 0);
  rtx second = tree_constant_to_mem(string_constant("hi"), 0);
  // Compares pointers: the second request must yield the very same MEM, not just an equal one.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(label_of(first), "*LC0");
  EXPECT_EQ(text(), "\t.data\nLC0:\n\t.ascii \"hi\\0\"\n");
  // Writable strings must not share storage, since a store to one would show in the other. Each
  // request now takes a fresh label, and even LC0 is not reused.
  flag_writable_strings = 1;
  rtx third = tree_constant_to_mem(string_constant("hi"), 0);
  rtx fourth = tree_constant_to_mem(string_constant("hi"), 0);
  EXPECT_STREQ(label_of(third), "*LC1");
  EXPECT_STREQ(label_of(fourth), "*LC2");
}

TEST_F(OutputTest, StringsOfEqualBytesAndOtherElementsDiffer) {
  // The literal spells seven bytes and its closing NUL is the eighth. Both constants hold the same
  // eight bytes, so only the type (eight chars against two ints) can keep them apart. Sharing
  // would lose the 4-byte alignment that the int array needs.
  tree narrow = make_string_cst(8, "a\0\0\0\0\0\0");
  narrow->type = array_of(std_char_type, 8);
  tree wide = make_string_cst(8, "a\0\0\0\0\0\0");
  wide->type = array_of(std_int_type, 2);
  EXPECT_NE(tree_constant_to_mem(narrow, 0), tree_constant_to_mem(wide, 0));
  EXPECT_EQ(text(), "\t.data\nLC0:\n\t.ascii \"a\\0\\0\\0\\0\\0\\0\\0\"\n\t.balign 4\nLC1:\n"
                    "\t.ascii \"a\\0\\0\\0\\0\\0\\0\\0\"\n");
}

TEST_F(OutputTest, ADeferredStringIsWrittenOnceWhenAskedForWithoutDeferral) {
  // The 1 defers the string: its label LC0 is taken at once, but no text appears until a request
  // with 0 arrives.
  rtx deferred = tree_constant_to_mem(string_constant("later"), 1);
  EXPECT_EQ(text(), "");
  rtx now = tree_constant_to_mem(string_constant("later"), 0);
  EXPECT_EQ(deferred, now);
  EXPECT_EQ(text(), "\t.data\nLC0:\n\t.ascii \"later\\0\"\n");
  tree_constant_to_mem(string_constant("later"), 0);
  EXPECT_EQ(text(), "");
}

TEST_F(OutputTest, FunctionsWriteTheDeferredStringsTheirInsnsStillUse) {
  enter_function();
  rtx used = tree_constant_to_mem(string_constant("used"), 1);
  rtx dropped = tree_constant_to_mem(string_constant("dropped"), 1);
  use_of(used);
  // Emitting and then deleting the insn leaves "dropped" with a label but no use, so the pool
  // output must pass over LC1.
  delete_insn(use_of(dropped));
  output_constant_pool("f", current_function_tree);
  EXPECT_EQ(text(), "\t.data\nLC0:\n\t.ascii \"used\\0\"\n");
}

TEST_F(OutputTest, LabelsAreNumberedInTheOrderOfFirstRequest) {
  enter_function();
  tree_constant_to_mem(string_constant("one"), 0);
  // Tree constants and pool entries draw on one counter: "one" takes LC0, the pooled 1.5 takes LC1
  // and "two" takes LC2.
  rtx pooled = place_constant_in_pool(DF, real_constant("1.5"));
  rtx two = tree_constant_to_mem(string_constant("two"), 0);
  EXPECT_STREQ(label_of(pooled), "*LC1");
  EXPECT_STREQ(label_of(two), "*LC2");
}

TEST_F(OutputTest, RelocationKindsOfAddresses) {
  tree local = make_variable("local", array_of(std_int_type, 4), false);
  tree global = make_variable("global", std_int_type);
  tree int_pointer = pointer_type_to(std_int_type);
  tree element = build(ARRAY_REF, std_int_type, local, int_constant(1, std_int_type));
  // Builds &local[1] + 4. The index contributes 1 * 4 bytes and the addition 4 more, which gives
  // the _local+8 written below.
  tree local_address = build(PLUS_EXPR, int_pointer, build_unary_expr(ADDR_EXPR, int_pointer, element),
                             int_constant(4, std_int_type));
  EXPECT_EQ(constant_relocation_kind(local_address), 1);
  EXPECT_EQ(constant_relocation_kind(build_unary_expr(ADDR_EXPR, int_pointer, global)), 2);
  EXPECT_EQ(constant_relocation_kind(int_constant(1, std_int_type)), 0);
  // The address of the element plus four, as an initialiser.
  output_constant(local_address, 4, 32);
  EXPECT_EQ(text(), "\t.long\t_local+8\n");
}

// ---------------------------------------------------------------------
// The constant pool.

TEST_F(OutputTest, PoolConstantsAreSharedWithinAFunctionAndWrittenWhenUsed) {
  enter_function("f");
  rtx first = place_constant_in_pool(DF, real_constant("1.5"));
  // Sharing is by value: a second 1.5 in the same function gets the entry already made.
  EXPECT_EQ(place_constant_in_pool(DF, real_constant("1.5")), first);
  EXPECT_TRUE(unchanging_flag(first));
  EXPECT_TRUE(symbol_pool_p(mem_address(first)));
  EXPECT_EQ(pool_mode_of_address(mem_address(first)), DF);
  // An entry no insn uses is not written.
  place_constant_in_pool(DF, real_constant("2.5"));
  use_of(first);
  output_constant_pool("f", current_function_tree);
  // 1.5 as a double is 0x3ff80000 in its high word, 1073217536 in decimal, and zero in its low
  // word. The low word comes first.
  EXPECT_EQ(text(), "\t.data\n\t.balign 8\nLC0:\n\t.long\t0\n\t.long\t1073217536\n");

  enter_function("g");
  rtx again = place_constant_in_pool(DF, real_constant("1.5"));
  // The pool is per function, so "g" gets its own 1.5. The label is LC2 because the unwritten 2.5
  // had already used up LC1.
  EXPECT_STREQ(label_of(again), "*LC2");
}

TEST_F(OutputTest, APoolConstantKeepsTheConstantsItRefersTo) {
  enter_function();
  rtx inner = place_constant_in_pool(DF, real_constant("3.0"));
  // The value of this entry is the address of the other one. The insn below mentions just the
  // outer entry, so the use has to be followed through it to LC0; otherwise the ".long LC0" would
  // name a label that is not defined.
  rtx outer = place_constant_in_pool(SI, mem_address(inner));
  rtx unused = place_constant_in_pool(SI, gen_rtx_CONST_INT(VOID, 7));
  EXPECT_NE(outer, unused);
  emit_insn(gen_rtx_fmt_ee(SET, VOID, gen_raw_REG(SI, 0), outer));
  output_constant_pool("f", current_function_tree);
  EXPECT_EQ(text(), "\t.data\n\t.balign 8\nLC0:\n\t.long\t0\n\t.long\t1074266112\n\t.balign 4\nLC1:\n\t.long\tLC0\n");
}

TEST_F(OutputTest, ConstantKeysTellVectorsAndSymbolsApart) {
  rtvec a = make_rtvec_va(2, gen_rtx_CONST_INT(VOID, 1), gen_rtx_CONST_INT(VOID, 2));
  rtvec b = make_rtvec_va(2, gen_rtx_CONST_INT(VOID, 1), gen_rtx_CONST_INT(VOID, 3));
  rtx_constant_key ka, kb;
  decode_rtx_const(V2SI, gen_rtx_fmt_E(CONST_VECTOR, V2SI, a), &ka);
  decode_rtx_const(V2SI, gen_rtx_fmt_E(CONST_VECTOR, V2SI, b), &kb);
  EXPECT_EQ(ka.kind, 3);
  // The first elements are both 1, so the keys have to differ in the second word, 2 against 3.
  EXPECT_NE(ka.words[1], kb.words[1]);
  rtx symbol = gen_rtx_fmt_s(SYMBOL_REF, SI, "sym");
  rtx sum = gen_rtx_fmt_e(CONST, SI, gen_rtx_fmt_ee(PLUS, SI, symbol, gen_rtx_CONST_INT(VOID, 12)));
  // Subtracts sym from sym + 12. The symbol cancels and leaves a plain integer.
  rtx difference = simplify_constant_subtraction(gen_rtx_fmt_ee(MINUS, SI, sum, symbol));
  ASSERT_EQ(code_of(difference), CONST_INT);
  EXPECT_EQ(int_value(difference), 12);
}

}  // namespace

namespace {

// Many distinct constants: each is found among the others in constant
// time.
TEST_F(OutputTest, ManyConstantsOfAUnitAndOfAFunction) {
  // No time is asserted. A linear search would cost about count * count / 2, or five billion
  // comparisons per loop, and show up as a very slow test.
  const int count = 100000;
  char text[32];
  for (int i = 0; i < count; i++) {
    std::snprintf(text, sizeof text, "s%d", i);
    tree_constant_to_mem(string_constant(text), 0);
  }
  rtx again = tree_constant_to_mem(string_constant("s77777"), 0);
  // Labels count from 0, so "s77777" got LC77777 when the loop reached it, and the repeated
  // request has to find that entry.
  EXPECT_STREQ(symbol_name(mem_address(again)), "*LC77777");
  enter_function();
  rtx first = nullptr;
  for (int i = 0; i < count; i++) {
    rtx entry = place_constant_in_pool(SI, gen_rtx_CONST_INT(VOID, 1000 + i));
    if (!first) first = entry;
  }
  EXPECT_EQ(place_constant_in_pool(SI, gen_rtx_CONST_INT(VOID, 1000)), first);
  // EXPECT_EQ compares rtx pointers here, so this relies on equal CONST_INTs being one shared
  // node.
  EXPECT_EQ(pool_constant_of_address(mem_address(first)), gen_rtx_CONST_INT(VOID, 1000));
}

}  // namespace
