// The generated parser tables: the grammar's size and the terminals that
// the reader of tokens returns.
#include <cstring>
#include <string>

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

}  // namespace
