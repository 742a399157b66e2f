// The constraint scans of asm operands and the substitution of operand
// names.
#include <cstring>
#include <string>

#include "expand/stmt.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/tree.h"

namespace {

using AsmConstraints = ExpandTest;

tree string_tree(const char *text) { return make_string_cst(int(std::strlen(text)) + 1, text); }

// An operand list of (name or null, constraint) pairs, in order.
tree operand_list(std::initializer_list<std::pair<const char *, const char *>> operands) {
  tree list = nullptr;
  for (auto [name, constraint] : operands)
    list = chain_append(list, make_tree_list(make_tree_list(name ? string_tree(name) : nullptr, string_tree(constraint)),
                                             make_int_cst(0, 0)));
  return list;
}

TEST_F(AsmConstraints, OutputsAreRewrittenToBeginWithTheirEqualsSign) {
  struct {
    const char *constraint, *rewritten;
    bool mem, reg, inout;
  } cases[] = {
      {"=r", "=r", false, true, false}, {"+r", "=r", false, true, true},  {"r=", "=r", false, true, false},
      {"=m", "=m", true, false, false}, {"=g", "=g", true, true, false},  {"=&q", "=&q", false, true, false},
      // No MMX: the letter names no class and allows anything.
      {"=y", "=y", true, true, false},
  };
  for (auto c : cases) {
    const char *constraint = c.constraint;
    bool mem, reg, inout;
    ASSERT_TRUE(scan_output_constraint(&constraint, 0, 1, 1, &mem, &reg, &inout)) << c.constraint;
    EXPECT_STREQ(constraint, c.rewritten);
    EXPECT_EQ(mem, c.mem) << c.constraint;
    EXPECT_EQ(reg, c.reg) << c.constraint;
    EXPECT_EQ(inout, c.inout) << c.constraint;
  }
  EXPECT_EQ(messages(), "compiler: warning: output constraint `=' for operand 0 is not at the beginning\n");
}

TEST_F(AsmConstraints, AWholeMatchingDigitTakesTheOutputsConstraint) {
  const char *outputs[] = {"=m", "=r"};
  struct {
    const char *constraint, *scanned;
    bool mem, reg;
  } cases[] = {
      // "1" alone is output 1's constraint, scanned from its second
      // character; "%1" too; a digit beside letters allows a register and
      // the scan goes on after it.
      {"1", "=r", false, true},
      {"%1", "=r", false, true},
      {"0m", "0m", true, true},
      {"0", "=m", true, false},
      {"g", "g", true, true},
      {"i", "i", false, false},
  };
  for (auto c : cases) {
    const char *constraint = c.constraint;
    bool mem, reg;
    ASSERT_TRUE(scan_input_constraint(&constraint, 0, 2, 2, 0, outputs, &mem, &reg)) << c.constraint;
    EXPECT_STREQ(constraint, c.scanned);
    EXPECT_EQ(mem, c.mem) << c.constraint;
    EXPECT_EQ(reg, c.reg) << c.constraint;
  }
  // A number beyond the outputs, read without overflow.
  const char *constraint = "99999999999999999999";
  bool mem, reg;
  EXPECT_FALSE(scan_input_constraint(&constraint, 0, 1, 2, 0, outputs, &mem, &reg));
  EXPECT_EQ(messages(), "compiler: matching constraint references invalid operand number\n");
}

TEST_F(AsmConstraints, NamesBecomeOperandNumbersInTheTemplateAndInputs) {
  tree outputs = operand_list({{"out", "=r"}, {nullptr, "=m"}});
  tree inputs = operand_list({{"in", "r"}, {nullptr, "[out]"}});
  const char *constraints[4];
  tree result = substitute_asm_operand_names(string_tree("mov %[in], %[out]; %k[in] %%[x]"), outputs, inputs,
                                             constraints);
  EXPECT_STREQ(string_pointer(result), "mov %2, %0; %k2 %%0");
  EXPECT_STREQ(constraints[3], "0");
  // "%%[" is substituted too; an unknown name becomes 0.
  EXPECT_EQ(messages(), "compiler: undefined named operand 'x'\n");
}

}  // namespace
