// The constants that the string built-ins store: string bytes read as
// target integers, least significant first, zeros after the terminator.
#include "expand/builtins.h"

#include "tests/unit/expand/expand_test.h"

namespace {

using StringConstants = ExpandTest;

TEST_F(StringConstants, BytesAreReadLittleEndianUpToTheTerminator) {
  struct {
    const char *text;
    machine_mode mode;
    const char *value;
  } cases[] = {
      {"ab", HI, "25185"},         // 0x6261
      {"abcd", SI, "1684234849"},  // 0x64636261
      {"ab", SI, "25185"},         // the zeros after the terminator
      {"\xff", QI, "-1"},          // a byte above 127 in its mode
      {"\x80\x80\x80\x80", SI, "-2139062144"},
  };
  for (auto c : cases) EXPECT_EQ(text(c_readstr(c.text, c.mode)), c.value) << c.text;
  rtx word = c_readstr("abcdefgh", DI);
  ASSERT_EQ(code_of(word), CONST_DOUBLE);
  EXPECT_EQ(uint32_t(const_double_low(word)), 0x64636261u);
  EXPECT_EQ(uint32_t(const_double_high(word)), 0x68676665u);
}

TEST_F(StringConstants, MemsetPiecesRepeatTheirByte) {
  char byte = 'x';
  EXPECT_EQ(text(builtin_memset_read_str(&byte, 12, SI)), "2021161080");  // 0x78787878
  char text_of[] = "ab";
  // strncpy pads with zeros beyond the string.
  EXPECT_EQ(text(builtin_strncpy_read_str(text_of, 3, SI)), "0");
  EXPECT_EQ(text(builtin_memcpy_read_str(text_of, 1, HI)), "98");
}

}  // namespace
