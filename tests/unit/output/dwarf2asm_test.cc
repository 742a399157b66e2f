// The data directives of the call-frame and exception tables: items and
// their comments, LEB128 sizes, strings, pointer encodings and the
// indirect constants.
#include <string>

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "output/dwarf2asm.h"
#include "output/varasm.h"
#include "tests/unit/output/output_fixture.h"

namespace {

// Calls the writers of DWARF data directives one by one and compares the text they leave, which
// text() returns and empties. The fixture calls dw2_reset around every test; the indirect-constant
// test counts on starting with no symbol registered. A leading star in a name means "write the
// rest as it is", so "*La" gives La, while "foo" gets the target's underscore and gives _foo.
// Tests switch annotate_asm_flag by hand to see the same calls with and without comments.
class Dwarf2asmTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    dw2_reset();
  }
  void TearDown() override {
    dw2_reset();
    OutputTest::TearDown();
  }
};

rtx symbol(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }

TEST_F(Dwarf2asmTest, IntegerItemsAreMaskedToTheirSize) {
  // uint32_t(-8) is 0xfffffff8, and one byte of it is 0xf8. Likewise 0x12345 loses its top digit
  // in a two-byte item.
  dw2_asm_output_data(1, uint32_t(-8), "one");
  dw2_asm_output_data(2, 0x12345, nullptr);
  dw2_asm_output_data(4, uint32_t(-8), "four");
  EXPECT_EQ(text(), "\t.byte\t0xf8\n\t.word\t0x2345\n\t.long\t0xfffffff8\n");
}

TEST_F(Dwarf2asmTest, CommentsOnlyUnderAnnotation) {
  annotate_asm_flag = 1;
  dw2_asm_output_data(1, 3, "Version %d", 3);
  // A null comment leaves out the tab and the "#" as well, even under annotation.
  dw2_asm_output_data(1, 3, nullptr);
  dw2_asm_output_label_diff(4, "*LECIE1", "*LSCIE1", "Length");
  dw2_asm_output_data_uleb128(128, "u");
  dw2_asm_output_value_sleb128(-4, "s");
  dw2_asm_output_delta_uleb128("*La", "*Lb", nullptr);
  dw2_asm_output_label_addr(4, "foo", "addr");
  EXPECT_EQ(text(),
            "\t.byte\t0x3\t # Version 3\n"
            "\t.byte\t0x3\n"
            "\t.long\tLECIE1-LSCIE1\t # Length\n"
            "\t.uleb128 0x80\t # u\n"
            "\t.sleb128 -4\t # s\n"
            "\t.uleb128 La-Lb\n"
            "\t.long\t_foo\t # addr\n");
  // With the flag off, the comment arguments are still passed but must leave no trace in the text.
  annotate_asm_flag = 0;
  dw2_asm_output_label_diff(4, "*LECIE1", "*LSCIE1", "Length");
  dw2_asm_output_label_pcrel(4, "*L1", "pc");
  dw2_asm_output_diff_sleb128("*La", "*Lb", "d");
  EXPECT_EQ(text(), "\t.long\tLECIE1-LSCIE1\n\t.long\tL1-.\n\t.sleb128 La-Lb\n");
}

TEST_F(Dwarf2asmTest, Leb128Sizes) {
  struct {
    uint32_t value;
    // Each byte carries 7 bits, so 127 fits in one, 16383 (14 bits) in two, and a full 32-bit
    // value needs five.
    int size;
  } unsigned_cases[] = {{0, 1}, {127, 1}, {128, 2}, {16383, 2}, {16384, 3}, {0xffffffffu, 5}};
  for (auto c : unsigned_cases) EXPECT_EQ(dw2_uleb128_size(c.value), c.size) << c.value;
  struct {
    int32_t value;
    int size;
  } signed_cases[] = {{0, 1},     {63, 1},     {64, 2},     {-64, 1},       {-65, 2},
                      {8191, 2},  {8192, 3},   {-8192, 2},  {-8193, 3},     {INT32_MIN, 5}};
  for (auto c : signed_cases) EXPECT_EQ(dw2_sleb128_size(c.value), c.size) << c.value;
}

TEST_F(Dwarf2asmTest, Strings) {
  // A NUL-terminated string ends in its NUL; an explicit length gets a
  // separate zero byte; a comment writes the NUL inside the string.
  dw2_asm_output_string("zR", -1, "aug");
  dw2_asm_output_string("zR", 2, "aug");
  annotate_asm_flag = 1;
  dw2_asm_output_string("zR", -1, "CIE Augmentation");
  // An empty string with length -1 still writes its NUL.
  dw2_asm_output_string("", -1, nullptr);
  EXPECT_EQ(text(),
            "\t.ascii \"zR\\0\"\n"
            "\t.ascii \"zR\"\n\t.byte\t0\n"
            "\t.ascii \"zR\\0\"\t # CIE Augmentation\n"
            "\t.ascii \"\\0\"\n");
  annotate_asm_flag = 0;
  // An escape followed by a digit closes the string; quotes and
  // backslashes are escaped.
  dw2_asm_output_string("\0012\"\\\001", 5, nullptr);
  EXPECT_EQ(text(), "\t.ascii \"\\1\"\n\t.ascii \"2\\\"\\\\\\1\"\n\t.byte\t0\n");
}

TEST_F(Dwarf2asmTest, EncodingSizesAndNames) {
  EXPECT_EQ(size_of_encoded_value(0x1b), 4);
  // The size depends on the format in the low four bits; the pc-relative and indirect bits do not
  // change it.
  EXPECT_EQ(size_of_encoded_value(0x9b), 4);
  EXPECT_EQ(size_of_encoded_value(0x00), 4);
  EXPECT_EQ(size_of_encoded_value(0x02), 2);
  EXPECT_EQ(size_of_encoded_value(0x04), 8);
  EXPECT_EQ(size_of_encoded_value(0xff), 0);
  EXPECT_STREQ(eh_data_format_name(0x1b), "pcrel sdata4");
  EXPECT_STREQ(eh_data_format_name(0x00), "absolute");
  EXPECT_STREQ(eh_data_format_name(0x10), "pcrel");
  EXPECT_STREQ(eh_data_format_name(0x90), "indirect pcrel");
  EXPECT_STREQ(eh_data_format_name(0x9b), "indirect pcrel sdata4");
  EXPECT_STREQ(eh_data_format_name(0x4c), "funcrel sdata8");
  EXPECT_STREQ(eh_data_format_name(0x50), "aligned absolute");
  EXPECT_STREQ(eh_data_format_name(0xff), "omit");
  int named = 0;
  for (int e = 0; e < 256; e++) {
    // These three also fail the test for validity below, so skipping them does not alter the
    // count.
    if (e == 0x80 || e == 0x51 || e == 0x05) continue;
    // Count the valid encodings: the names of the others are internal
    // errors, tested below.
    int format = e & 0x0f, application = e & 0x70;
    bool known_format = format <= 4 || (format >= 9 && format <= 12);
    bool valid = e == 0x50 || e == 0xff ||
                 (known_format && application <= 0x40 && (!(e & 0x80) || application != 0));
    if (valid) {
      EXPECT_NE(eh_data_format_name(e), nullptr);
      named++;
    }
  }
  // Nine formats times five applications give 45 direct encodings. The indirect ones need a
  // nonzero application, 9 * 4 = 36. Adding 0x50 and 0xff makes 83.
  EXPECT_EQ(named, 83);
}

TEST_F(Dwarf2asmTest, BadEncodingsAreInternalErrors) {
  // The body runs in a child process, so the exit does not end the test program. Diagnostics are
  // sent to stderr because that is the stream the pattern is matched against.
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        size_of_encoded_value(0x01);
      },
      ::testing::ExitedWithCode(1), "size_of_encoded_value");
  // 0x80 and 0x8c are indirect with no application, 0x51 and 0x5f combine the aligned form with a
  // format, and 0x05 has an unknown format.
  for (int e : {0x80, 0x8c, 0x51, 0x5f, 0x05})
    EXPECT_EXIT(
        {
          global_diag_buffer->stream = stderr;
          eh_data_format_name(e);
        },
        ::testing::ExitedWithCode(1), "eh_data_format_name")
        << e;
}

TEST_F(Dwarf2asmTest, EncodedAddresses) {
  annotate_asm_flag = 1;
  dw2_asm_output_encoded_addr_rtx(0x00, const_int_0, "zero");
  dw2_asm_output_encoded_addr_rtx(0x00, symbol("*LFB1"), "FDE initial location");
  dw2_asm_output_encoded_addr_rtx(0x1b, symbol("*LFB1"), nullptr);
  // The aligned form writes its alignment and no comment.
  dw2_asm_output_encoded_addr_rtx(0x50, symbol("foo"), "never");
  EXPECT_EQ(text(),
            "\t.long\t0\t # zero\n"
            "\t.long\tLFB1\t # FDE initial location\n"
            "\t.long\tLFB1-.\n"
            "\t.balign 4\n\t.long\t_foo\n");
  // 0x30 has a valid name by the rules above, yet a plain symbol cannot be written in that form.
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        dw2_asm_output_encoded_addr_rtx(0x30, symbol("foo"), nullptr);
      },
      ::testing::ExitedWithCode(1), "dw2_asm_output_encoded_addr_rtx");
}

TEST_F(Dwarf2asmTest, IndirectConstantsShareOneLabelPerSymbol) {
  constant_label_counter = 3;
  rtx first = dw2_force_const_mem(symbol("foo"));
  // The decorated spelling stands for the same symbol as "foo", so it has to find the entry made
  // just before.
  rtx again = dw2_force_const_mem(symbol("@i.foo@8"));
  rtx other = dw2_force_const_mem(symbol("bar"));
  ASSERT_EQ(code_of(first), SYMBOL_REF);
  EXPECT_STREQ(symbol_name(first), "*LC3");
  EXPECT_STREQ(symbol_name(again), "*LC3");
  EXPECT_STREQ(symbol_name(other), "*LC4");
  // Three requests used two labels, which moves the counter from 3 to 5.
  EXPECT_EQ(constant_label_counter, 5);
  // An indirect encoding goes through the pool.
  dw2_asm_output_encoded_addr_rtx(0x80, symbol("foo"), nullptr);
  // The text refers to the word that holds the address of foo, not to foo itself, and reuses the
  // label foo already has.
  EXPECT_EQ(text(), "\t.long\tLC3\n");
  // Written in the order of the plain names.
  dw2_output_indirect_constants();
  // "bar" sorts before "foo", so LC4 precedes LC3 although it was allotted later.
  EXPECT_EQ(text(),
            "\t.data\n\t.balign 4\nLC4:\n\t.long\t_bar\n"
            "\t.balign 4\nLC3:\n\t.long\t_foo\n");
}

}  // namespace
