// Tokens as the lexer makes them, their spellings, and the spaces the
// printer needs between them.
#include <gtest/gtest.h>

#include "reader_fixture.h"

using Tokens = std::vector<std::string>;

// Feeds short texts to a reader and compares the tokens with expected words. TestReader wraps a
// reader built from a text and optional command line words; tokens() gives each token as its kind
// and spelling, with a mark such as [digraph] where one applies, while token_values() gives the
// token structures for calls that need them. The spelling tests pass those structures back to the
// functions that write, measure or separate tokens. The last test drives a reader by hand, from
// creation to destruction, to cover a main file that cannot be opened.
TEST(Lexer, OperatorsByMaximalMunch) {
  // The longest operator wins at each point: "+++=" is "++" then "+=". Since ".." is no operator,
  // "d..e" yields two single dots, but a dot before a digit starts a number, so "e.5" is "e" and
  // ".5".
  TestReader r("a+++=b>>=c...d..e.5 ->x");
  EXPECT_EQ(r.tokens(), (Tokens{"CPP_NAME a", "++ ++", "+= +=", "CPP_NAME b", ">>= >>=",
                                "CPP_NAME c", "... ...", "CPP_NAME d", ". .", ". .",
                                "CPP_NAME e", "CPP_NUMBER .5", "-> ->", "CPP_NAME x"}));
}

TEST(Lexer, DigraphsKeepTheirSpelling) {
  TestReader r("<: :> <% %> %:%: %:% x");
  // A digraph has the kind of the operator it stands for and keeps its own spelling. In "%:%" the
  // second "%" lacks its colon, so the result is "#" followed by "%".
  EXPECT_EQ(r.tokens(),
            (Tokens{"[ <: [digraph]", "] :> [digraph]", "{ <% [digraph]", "} %> [digraph]",
                    "## %:%: [digraph]", "# %: [digraph]", "% %", "CPP_NAME x"}));
  TestReader c89("<: %:", {"-std=c89"});
  EXPECT_EQ(c89.tokens(), (Tokens{"< <", ": :", "% %", ": :"}));
}

TEST(Lexer, PreprocessingNumbers) {
  TestReader ext("0x1p-3 1e+5 1.2.3a_b");
  EXPECT_EQ(ext.tokens(), (Tokens{"CPP_NUMBER 0x1p-3", "CPP_NUMBER 1e+5", "CPP_NUMBER 1.2.3a_b"}));
  TestReader strict("0x1p-3 1e+5", {"-std=c89"});
  // Strict C89 lets a sign continue a number only after "e", so "0x1p-3" falls into three tokens
  // while "1e+5" stays whole.
  EXPECT_EQ(strict.tokens(), (Tokens{"CPP_NUMBER 0x1p", "- -", "CPP_NUMBER 3", "CPP_NUMBER 1e+5"}));
}

TEST(Lexer, CplusplusOnlyOperators) {
  const char *text = "a::b->*c.*d<?e>?=f";
  TestReader cxx(text, {"-lang-c++"});
  EXPECT_EQ(cxx.tokens(), (Tokens{"CPP_NAME a", ":: ::", "CPP_NAME b", "->* ->*", "CPP_NAME c",
                                  ".* .*", "CPP_NAME d", "<? <?", "CPP_NAME e", ">?= >?=",
                                  "CPP_NAME f"}));
  TestReader c(text);
  // The same text without C++ splits each of these operators into the longest C operators: "->*"
  // becomes "->" and "*", and ">?=" becomes three tokens.
  EXPECT_EQ(c.tokens(), (Tokens{"CPP_NAME a", ": :", ": :", "CPP_NAME b", "-> ->", "* *",
                                "CPP_NAME c", ". .", "* *", "CPP_NAME d", "< <", "? ?",
                                "CPP_NAME e", "> >", "? ?", "= =", "CPP_NAME f"}));
}

TEST(Lexer, SplicesJoinTokens) {
  // Each backslash-newline vanishes before tokens are formed, even inside an operator, a name, a
  // string or a number.
  TestReader r("a+\\\n+b id\\\nent \"s\\\nt\" 1\\\n2");
  EXPECT_EQ(r.tokens(), (Tokens{"CPP_NAME a", "++ ++", "CPP_NAME b", "CPP_NAME ident",
                                "CPP_STRING \"st\"", "CPP_NUMBER 12"}));
}

TEST(Lexer, WideLiteralsAndOtherCharacters) {
  TestReader r("L'a' L\"s\" L x@`\\ $y");
  // "L" is a prefix only when the quote follows at once; before a space it is an ordinary name. A
  // dollar can start a name here, but under -lang-asm it is a token of its own.
  EXPECT_EQ(r.tokens(), (Tokens{"CPP_WCHAR L'a'", "CPP_WSTRING L\"s\"", "CPP_NAME L",
                                "CPP_NAME x", "CPP_OTHER @", "CPP_OTHER `", "CPP_OTHER \\",
                                "CPP_NAME $y"}));
  TestReader asm_text("$y", {"-lang-asm"});
  EXPECT_EQ(asm_text.tokens(), (Tokens{"CPP_OTHER $", "CPP_NAME y"}));
}

TEST(Lexer, NamedOperatorsInCplusplus) {
  TestReader r("a bitand b xor_eq c", {"-lang-c++"});
  EXPECT_EQ(r.tokens(), (Tokens{"CPP_NAME a", "& bitand [named]", "CPP_NAME b",
                                "^= xor_eq [named]", "CPP_NAME c"}));
  TestReader off("a bitand b", {"-lang-c++", "-fno-operator-names"});
  EXPECT_EQ(off.tokens(), (Tokens{"CPP_NAME a", "CPP_NAME bitand", "CPP_NAME b"}));
}

// Every spellable token spells back to text that lexes to the same token.
TEST(Spelling, RespellingRelexes) {
  const char *text =
      "= ! > < + - * / % & | ^ >> << ~ && || ? : , ( ) == != >= <= += -= *= /= %= &= |= ^= "
      ">>= <<= # ## [ ] { } ; ... ++ -- -> . <: :> <% %> %: %:%: name 42 1.5e+3 'c' L'w' "
      "\"s\\\"q\" L\"w\"";
  TestReader r(text);
  Tokens first = r.tokens();
  std::string respelled;
  for (const std::string &word : first) {
    size_t start = word.find(' ') + 1;
    // For a word such as "[ <: [digraph]" this finds the mark, and the spelling is cut before it.
    // For "[ [" it finds the separator at 1, below start at 2; the unsigned difference wraps to
    // npos, so substr takes the whole rest. The space added after each spelling keeps neighbours
    // from joining.
    size_t end = word.find(" [");
    respelled += word.substr(start, end == std::string::npos ? end : end - start) + " ";
  }
  TestReader again(respelled);
  EXPECT_EQ(again.tokens(), first);
}

TEST(Spelling, LengthCoversNamedOperators) {
  TestReader r("bitand not_eq", {"-lang-c++"});
  for (const pp_token &t : r.token_values()) {
    unsigned char buffer[64];
    unsigned char *end = pp_spell_token(r.get(), &t, buffer);
    // The length is an upper bound for sizing buffers. It has to allow for the word as written:
    // "not_eq" needs six characters, though its operator "!=" has two.
    EXPECT_GE(pp_token_length(&t), unsigned(end - buffer));
  }
}

TEST(Spelling, UnspellableKindIsAnInternalError) {
  TestReader r("");
  pp_token eof = {};
  eof.type = CPP_EOF;
  testing::internal::CaptureStderr();
  unsigned char buffer[8];
  // The returned pointer is the end of what was written, so getting the buffer back means that
  // nothing was.
  EXPECT_EQ(pp_spell_token(r.get(), &eof, buffer), buffer);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("internal error: "), std::string::npos);
  EXPECT_NE(err.find("unspellable token CPP_EOF"), std::string::npos);
  // One internal error lifts the count straight to 1000, not to 1.
  EXPECT_EQ(pp_error_count(r.get()), 1000u);
}

TEST(Spelling, AvoidPaste) {
  struct Case {
    const char *text;  // the last two tokens are the pair
    bool avoid;
  };
  // True means that the pair, printed without a space, could read as something else: "- >" would
  // become "->", "< :" a digraph and "x 12" the name x12. "+ -" may touch because "+-" is no
  // operator. The leading x keeps "#" from starting a directive.
  const Case cases[] = {
      {"+ +", true},   {"- >", true},     {"- -", true},   {"< <", true},  {"< :", true},
      {"< %", true},   {"> >", true},     {"/ *", true},   {"/ /", true},  {"& &", true},
      {"| |", true},   {"x # #", true},     {"x # %:", true},  {". .", true},  {". 5", true},
      {"= =", true},   {"! =", true},     {">> =", true},  {"x y", true},  {"x 12", true},
      {"x 'c'", true}, {"x \"s\"", true}, {"1 x", true},   {"1 2", true},  {"1 +", true},
      {"1 .", true},   {"- =", true},     {"x 1.5", false}, {"+ -", false}, {"x +", false},
      {"( (", false},  {"&& &", false},   {"x L'c'", false}, {"@ x", false}, {"* /", false},
  };
  for (const Case &c : cases) {
    TestReader r(c.text);
    std::vector<pp_token> t = r.token_values();
    // ASSERT leaves the test on a short list; otherwise t.size() - 2 could wrap and index outside
    // the vector.
    ASSERT_GE(t.size(), 2u) << c.text;
    EXPECT_EQ(pp_avoid_paste(r.get(), &t[t.size() - 2], &t.back()), c.avoid) << c.text;
  }
  TestReader objc("@ x", {"-lang-objc"});
  // Copied before the next read, so the pair does not depend on how long the reader keeps its
  // first token. In Objective-C "@x" has a meaning, so here the answer differs from the "@ x" row
  // above.
  pp_token at = *pp_next_token(objc.get());
  EXPECT_TRUE(pp_avoid_paste(objc.get(), &at, pp_next_token(objc.get())));
}

TEST(Spelling, QuoteString) {
  const unsigned char text[] = "a\\b\"c\n\x7f";
  unsigned char out[64];
  unsigned char *end = pp_quote_string(out, text, sizeof text - 1);
  // Backslash and quote gain a backslash, and unprintable bytes become three octal digits: newline
  // is \012 and 0x7f is \177. The terminator is not part of the input, hence sizeof text - 1.
  EXPECT_EQ(std::string(reinterpret_cast<char *>(out), end - out), "a\\\\b\\\"c\\012\\177");
}

TEST(Reader, CallbacksRoundTrip) {
  TestReader r("");
  pp_callbacks cb = {};
  cb.line_change = [](pp_reader *, const pp_token *, int) {};
  cb.ident = [](pp_reader *, uint32_t, const pp_string *) {};
  pp_set_callbacks(r.get(), &cb);
  const pp_callbacks *got = pp_get_callbacks(r.get());
  EXPECT_EQ(got->line_change, cb.line_change);
  EXPECT_EQ(got->ident, cb.ident);
  EXPECT_EQ(got->file_change, nullptr);
}

TEST(Reader, IdentifiersAndMacros) {
  TestReader r("#define M 1\n#define F(a, b) a ## b #a\n#undef M\nx\n");
  // Reading to the end carries out the directives, so the macro questions come after it.
  EXPECT_EQ(r.tokens(), (Tokens{"CPP_NAME x"}));
  const unsigned char m[] = "M", f[] = "F";
  EXPECT_FALSE(pp_defined_p(r.get(), m, 1));
  EXPECT_TRUE(pp_defined_p(r.get(), f, 1));
  EXPECT_EQ(pp_lookup_identifier(r.get(), f, 1), pp_lookup_identifier(r.get(), f, 1));
}

TEST(Reader, ANameReadIsTheNodeOfItsSpelling) {
  // Read in one piece, with a dollar, and across a splice.
  TestReader r("abc $d ab\\\nc");
  std::vector<pp_token> tokens = r.token_values();
  ASSERT_EQ(tokens.size(), 3u);
  const unsigned char abc[] = "abc", d[] = "$d";
  // Nodes are compared by address: however a name was read, it must lead to the one node for its
  // spelling, or a macro defined under it would be missed.
  EXPECT_EQ(tokens[0].val.node, pp_lookup_identifier(r.get(), abc, 3));
  EXPECT_EQ(tokens[1].val.node, pp_lookup_identifier(r.get(), d, 2));
  EXPECT_EQ(tokens[2].val.node, tokens[0].val.node);
}

TEST(Reader, NoInputReadsAsEndOfFile) {
  hex_init();
  pp_reader *r = pp_create_reader(lang_zeb89);
  char name[] = "/no/such/file.c";
  char *argv[] = {name};
  pp_handle_options(r, 1, argv);
  pp_post_options(r);
  testing::internal::CaptureStderr();
  EXPECT_EQ(pp_start_main_file(r, name, nullptr), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "preprocessor: /no/such/file.c: No such file or directory\n");
  pp_finish_options(r);
  // With no file open, each further read gives end of file again, so a caller's token loop still
  // ends.
  EXPECT_EQ(pp_next_token(r)->type, CPP_EOF);
  EXPECT_EQ(pp_next_token(r)->type, CPP_EOF);
  pp_finish(r);
  // Destroying the reader returns its error count, here the one failed open.
  EXPECT_EQ(pp_destroy_reader(r), 1u);
}
