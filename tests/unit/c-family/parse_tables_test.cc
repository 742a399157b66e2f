// The generated parser tables: the grammar's size, the terminals that
// the reader of tokens returns, and the list of rules with actions that
// lets the engine skip the others, and the action functions by rule.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "c-family/c-parse.h"

namespace {

TEST(ParseTables, GrammarSize) {
  // The tables count the start rule and the start symbol too.
  EXPECT_EQ(c_parse_rule_count - 1, 559);
  EXPECT_EQ(c_parse_token_count + c_parse_nonterminal_count - 1, 289);
  EXPECT_EQ(c_parse_token_count, 91);
}

TEST(ParseTables, TerminalsHaveTheirNumbers) {
  struct {
    const char *name;
    int number;
  } terminals[] = {
#define C_TERMINAL(name, number) {#name, number},
#include "c-family/c-terminals.def"
#undef C_TERMINAL
  };
  for (auto &t : terminals) {
    ASSERT_LE(t.number, c_parse_max_token);
    EXPECT_STREQ(c_parse_tname[c_parse_translate[t.number]], t.name) << t.number;
  }
  // One-character terminals are their characters; other codes are
  // undefined.
  for (char c : std::string("!%&()*+,-./:;=?[]^{|}~")) {
    std::string quoted = std::string("'") + c + "'";
    EXPECT_EQ(c_parse_tname[c_parse_translate[int(c)]], quoted) << c;
  }
  EXPECT_EQ(c_parse_translate[int('@')], 2);
  EXPECT_EQ(c_parse_translate[0], 0);
}

// The list is increasing and ends with -1; a rule left out of it has no
// action: the action function returns 0 for it and leaves the value (the
// first symbol's) alone, so that the engine may skip the call.
TEST(ParseTables, RulesLeftOutOfTheActionListDoNothing) {
  std::vector<bool> listed(size_t(c_parse_rule_count) + 1);
  int previous = 0, count = 0;
  for (const int16_t *r = c_parse_action_rules; *r != -1; r++, count++) {
    ASSERT_GT(*r, previous);
    ASSERT_LE(*r, c_parse_rule_count);
    listed[size_t(*r)] = true;
    previous = *r;
  }
  EXPECT_EQ(count, 406);
  // The engine calls the action functions by rule: exactly the listed
  // rules have one.
  for (int rule = 0; rule <= c_parse_rule_count; rule++)
    EXPECT_EQ(c_parse_actions[rule] != nullptr, bool(listed[size_t(rule)])) << rule;
  EXPECT_TRUE(listed[2]);    // program: %empty
  EXPECT_FALSE(listed[1]);   // the start rule
  c_parse_value stack[4] = {};
  for (int rule = 1; rule <= c_parse_rule_count; rule++) {
    if (listed[size_t(rule)]) continue;
    c_parse_value value = {};
    value.filename = "first";
    value.itype = 7;
    value.code = 11;
    value.lineno = 13;
    ASSERT_EQ(c_parse_reduce(rule, &stack[3], value), 0) << rule;
    EXPECT_EQ(value.ttype, nullptr);
    EXPECT_STREQ(value.filename, "first");
    EXPECT_EQ(value.itype + value.code + value.lineno, 31) << rule;
  }
}

}  // namespace
