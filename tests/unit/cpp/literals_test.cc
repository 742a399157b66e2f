// Values of character constants and escapes, with their warnings.
#include <gtest/gtest.h>

#include "reader_fixture.h"

namespace {

// Evaluates a character constant and keeps the value, the number of characters used and the
// messages together, so that one call can be checked from all three sides. charconst() lexes the
// text, interprets its first token and fills the record; says() searches the messages. The tests
// then cover packing, sign and width, simple escapes and universal character names, switching
// dialect or signedness through option words.
struct CharValue {
  uint32_t value;
  unsigned chars;
  std::string messages;
};

CharValue charconst(const char *text, std::initializer_list<const char *> options = {}) {
  TestReader r(text, options);
  const pp_token *t = pp_next_token(r.get());
  // Capture starts after the token is read, so the messages are those of the interpretation alone,
  // and a check for "" is not upset by the lexer.
  testing::internal::CaptureStderr();
  CharValue result;
  result.value = pp_interpret_charconst(r.get(), t, 1, 0, &result.chars);
  result.messages = testing::internal::GetCapturedStderr();
  return result;
}

bool says(const CharValue &v, const char *message) {
  return v.messages.find(message) != std::string::npos;
}

}  // namespace

TEST(CharConst, MultiCharacter) {
  CharValue two = charconst("'ab'");
  // Characters are packed with the first one highest: 'ab' is 0x61 << 8 | 0x62 = 0x6162.
  EXPECT_EQ(two.value, uint32_t('a') << 8 | 'b');
  EXPECT_EQ(two.chars, 2u);
  EXPECT_TRUE(says(two, "warning: multi-character character constant"));

  CharValue five = charconst("'abcde'");
  // Four characters fill the 32 bits, so the "e" is dropped and the count stays at 4. Only the
  // "too long" warning is given, not both.
  EXPECT_EQ(five.value, uint32_t('a') << 24 | uint32_t('b') << 16 | uint32_t('c') << 8 | 'd');
  EXPECT_EQ(five.chars, 4u);
  EXPECT_TRUE(says(five, "warning: character constant too long"));
  EXPECT_FALSE(says(five, "multi-character"));

  CharValue empty = charconst("''");
  EXPECT_EQ(empty.chars, 0u);
  EXPECT_TRUE(says(empty, "empty character constant"));
}

TEST(CharConst, SignednessAndWidth) {
  // Plain char is signed by default, so the byte 0xff extends to 32 one bits; with -funsigned-char
  // it stays 255.
  EXPECT_EQ(charconst("'\\377'").value, 0xffffffffu);
  EXPECT_EQ(charconst("'\\377'", {"-funsigned-char"}).value, 255u);
  EXPECT_EQ(charconst("'\\377\\377'").value, 0xffffffffu);

  CharValue wide = charconst("L'\\x12345678'");
  EXPECT_EQ(wide.value, 0x12345678u);
  EXPECT_EQ(wide.messages, "");
  EXPECT_EQ(charconst("L'\\xffffffff'").value, 0xffffffffu);

  CharValue big = charconst("'\\x100'");
  // 0x100 does not fit a byte and keeps its low eight bits, which are 0. Likewise '\777' is 0x1ff,
  // cut to 0xff and then sign-extended.
  EXPECT_EQ(big.value, 0u);
  EXPECT_TRUE(says(big, "warning: hex escape sequence out of range"));

  CharValue octal = charconst("'\\777'");
  EXPECT_EQ(octal.value, 0xffffffffu);
  EXPECT_TRUE(says(octal, "warning: octal escape sequence out of range"));
}

TEST(CharConst, Escapes) {
  struct Case {
    const char *text;
    uint32_t value;
    const char *message;  // expected in the messages, or "" for none
  };
  const Case cases[] = {
      {"'\\n'", 10, ""},
      {"'\\t'", 9, ""},
      {"'\\a'", 7, ""},
      {"'\\v'", 11, ""},
      {"'\\''", '\'', ""},
      {"'\\?'", '?', ""},
      {"'\\0'", 0, ""},
      {"'\\101'", 'A', ""},
      {"'\\x41'", 'A', ""},
      {"'\\e'", 27, "non-ISO-standard escape sequence, '\\e'"},
      {"'\\('", '(', "unknown escape sequence '\\('"},
      {"'\\q'", 'q', "unknown escape sequence '\\q'"},
      {"'\\x'", 0, "\\x used with no following hex digits"},
      {"L'\\u00e9'", 'u', "unknown escape sequence '\\u'"},
  };
  for (const Case &c : cases) {
    CharValue v = charconst(c.text);
    EXPECT_EQ(v.value & 0xff, c.value) << c.text;
    if (*c.message)
      EXPECT_TRUE(says(v, c.message)) << c.text << ": " << v.messages;
    else
      EXPECT_EQ(v.messages, "") << c.text;
  }
}

TEST(CharConst, UniversalCharacterNames) {
  EXPECT_EQ(charconst("L'\\u00e9'", {"-std=c99"}).value, 0xe9u);
  EXPECT_EQ(charconst("L'\\U0001F600'", {"-std=c99"}).value, 0x1f600u);
  // A universal name may not stand for "A", a basic character, nor for a surrogate such as d800,
  // but "$" (0024) is allowed.
  EXPECT_TRUE(says(charconst("L'\\u0041'", {"-std=c99"}), "universal-character-name out of range"));
  EXPECT_EQ(charconst("L'\\u0024'", {"-std=c99"}).messages, "");
  EXPECT_TRUE(says(charconst("L'\\ud800'", {"-std=c99"}), "universal-character-name out of range"));
  EXPECT_TRUE(says(charconst("L'\\u12'", {"-std=c99"}), "incomplete universal-character-name"));
  EXPECT_TRUE(
      says(charconst("L'\\u12g4'", {"-std=c99"}), "non-hex digit 'g' in universal-character-name"));
}
