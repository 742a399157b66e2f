// The lexer glue: the tree values of tokens with their C types, the
// current line, and the assembler output of #ident.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "c-family/c-common.h"
#include "c-family/c-lex.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "cpp/cpplib.h"
#include "front_end.h"
#include "tree/tree.h"

namespace {

// The next token's value, which must be of kind `kind`.
tree next_value(int kind) {
  // The kind check only records a failure, so the function still returns whatever c_lex stored, or
  // null when it stored nothing.
  tree value = nullptr;
  EXPECT_EQ(c_lex(&value), kind);
  return value;
}

// Joins the two halves of a constant. The uint32_t cast keeps a negative high half from spreading
// its sign, so halves 0xffffffff and 0xffffffff give -1. The low half is not masked and must fit
// in 32 bits.
int64_t int_value(tree t) {
  return int64_t((uint64_t(uint32_t(int_cst_high(t))) << 32) | int_cst_low(t));
}

TEST(Lexer, ConstantsAndTheirTypes) {
  // The tokens are read strictly in order, so a constant added here needs a row or check at the
  // same position below. Doubled backslashes leave the escapes for the lexer to decode.
  const char *source =
      "1 0 7 2147483647 2147483648 4294967296 0x7fffffff 0xffffffff 1u 1l 1ul 1ll 1ULL\n"
      "1.5 1.5f 1.5L 0x1p3 2i 'a' '\\377' L'\\x1234' \"ab\" L\"ab\" \"a\\n\"\n";
  in_front_end({}, source, [] {
    struct {
      int64_t value;
      tree type;
    } integers[] = {
        {1, std_int_type},
        {0, std_int_type},
        {7, std_int_type},
        {2147483647, std_int_type},
        {2147483648, std_unsigned_long_type},
        {4294967296, std_long_long_type},
        {0x7fffffff, std_int_type},
        {0xffffffff, std_unsigned_type},
        {1, std_unsigned_type},
        {1, std_long_type},
        {1, std_unsigned_long_type},
        {1, std_long_long_type},
        {1, std_unsigned_long_long_type},
    };
    // The expected types follow 32-bit int and long. 2147483648 is one past the largest long and
    // becomes unsigned long, 4294967296 needs 33 bits and becomes long long, while hexadecimal
    // 0xffffffff may already take unsigned int. Types are compared as node pointers, so an
    // equivalent copy would fail.
    for (auto &c : integers) {
      tree t = next_value(CPP_NUMBER);
      ASSERT_EQ(t->code, INTEGER_CST);
      EXPECT_EQ(int_value(t), c.value);
      EXPECT_EQ(t->type, c.type) << c.value;
    }
    EXPECT_EQ(next_value(CPP_NUMBER)->type, std_double_type);
    EXPECT_EQ(next_value(CPP_NUMBER)->type, std_float_type);
    EXPECT_EQ(next_value(CPP_NUMBER)->type, std_long_double_type);
    // A hexadecimal float has a binary exponent: 0x1p3 is 1 * 2^3 = 8.
    tree hex = next_value(CPP_NUMBER);
    EXPECT_EQ(real_to_host_int(real_cst_value(hex)), 8);
    // The i suffix makes a complex constant whose real part is zero.
    tree imaginary = next_value(CPP_NUMBER);
    ASSERT_EQ(imaginary->code, COMPLEX_CST);
    EXPECT_EQ(int_value(complex_imag(imaginary)), 2);
    EXPECT_EQ(int_value(complex_real(imaginary)), 0);

    tree a = next_value(CPP_CHAR);
    EXPECT_EQ(int_value(a), 'a');
    EXPECT_EQ(a->type, std_int_type);
    // Octal 377 is 255, all eight bits set; as plain char is signed here, it widens to the int -1.
    EXPECT_EQ(int_value(next_value(CPP_CHAR)), -1);
    tree wide = next_value(CPP_WCHAR);
    EXPECT_EQ(int_value(wide), 0x1234);
    EXPECT_EQ(wide->type, c_wchar_type);

    tree narrow = next_value(CPP_STRING);
    // The length counts the terminating null: two letters and one null make 3.
    EXPECT_EQ(string_length(narrow), 3);
    EXPECT_EQ(std::string(string_pointer(narrow), 3), std::string("ab\0", 3));
    EXPECT_EQ(narrow->type, c_char_array_type);
    // Each wide character takes two bytes, low byte first, so two letters and the terminator fill
    // six bytes.
    tree wide_string = next_value(CPP_WSTRING);
    EXPECT_EQ(std::string(string_pointer(wide_string), 6), std::string("a\0b\0\0\0", 6));
    EXPECT_EQ(wide_string->type, c_wchar_array_type);
    EXPECT_EQ(std::string(string_pointer(next_value(CPP_STRING)), 3), std::string("a\n\0", 3));
    // Checked before the end of file is read, while the last token taken is still one of the
    // second line.
    EXPECT_EQ(current_line, 2);
    next_value(CPP_EOF);
  });
}

// Under -traditional a constant takes the traditional type and is
// converted into it.
TEST(Lexer, TraditionalTypes) {
  // 4294967295 sets all 32 bits of a long, so it reads back as -1, and the conversion must not
  // mark it as overflowed. 5000000000 does not fit in 32 bits and still gets type long.
  in_front_end({"-traditional"}, "4294967295 0xffffffff 1u 5000000000", [] {
    tree t = next_value(CPP_NUMBER);
    EXPECT_EQ(t->type, std_long_type);
    EXPECT_EQ(int_value(t), -1);
    EXPECT_FALSE(tree_overflow_p(t));
    EXPECT_EQ(next_value(CPP_NUMBER)->type, std_int_type);
    EXPECT_EQ(next_value(CPP_NUMBER)->type, std_unsigned_type);
    EXPECT_EQ(next_value(CPP_NUMBER)->type, std_long_type);
  });
}

// The lexer itself keeps the depth as braces are read: two opens give 2, and one close brings it
// back to 1. The source leaves a brace open on purpose.
TEST(Lexer, BraceDepthAndNames) {
  in_front_end({}, "{ { x } ", [] {
    next_value(CPP_OPEN_BRACE);
    next_value(CPP_OPEN_BRACE);
    EXPECT_EQ(c_lex_brace_depth, 2);
    tree x = next_value(CPP_NAME);
    EXPECT_EQ(x->code, IDENTIFIER_NODE);
    EXPECT_STREQ(identifier_text(x), "x");
    next_value(CPP_CLOSE_BRACE);
    EXPECT_EQ(c_lex_brace_depth, 1);
  });
}

// #ident reaches the assembler file quoted, whatever its text holds.
TEST(Lexer, IdentDirective) {
  // Calls the #ident callback directly, with the assembler output sent to a temporary file. It
  // needs a live parse_in, so it may run only inside in_front_end.
  auto ident = [](const char *text) {
    std::FILE *out = std::tmpfile();
    asm_output = out;
    pp_string s = {uint32_t(std::strlen(text)), reinterpret_cast<const unsigned char *>(text)};
    pp_get_callbacks(parse_in)->ident(parse_in, 1, &s);
    // Cleared before the file is closed, so that the global does not keep a dangling stream.
    asm_output = nullptr;
    std::string written;
    // A stream that was written must be repositioned before it is read.
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) written += char(c);
    std::fclose(out);
    return written;
  };
  in_front_end({}, [&] {
    EXPECT_EQ(ident("version 1"), "\t.ident \"version 1\"\n");
    // The text holds backslash-quote and backslash-n. Both escapes are decoded first and then
    // written anew: the quote as \" and the newline as octal \012.
    EXPECT_EQ(ident("a\\\"b\\nc"), "\t.ident \"a\\\"b\\012c\"\n");
  });
  in_front_end({"-fno-ident"}, [&] { EXPECT_EQ(ident("version 1"), ""); });
}

}  // namespace
