// Character classes, hexadecimal values, error names and base names.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "support/errnames.h"
#include "support/filenames.h"
#include "support/hex.h"
#include "support/safe-ctype.h"

// Takes the <cctype> functions as the reference for codes below 128, in the C locale that a
// program starts with, and expects no class at all above that. The expected side is a bool, so a
// macro must yield exactly 0 or 1; some other nonzero value would fail.
TEST(SafeCtype, MatchesTheCLocaleForAsciiAndNothingAbove) {
  for (int c = 0; c < 256; ++c) {
    bool ascii = c < 128;
    EXPECT_EQ(ISALPHA(c), ascii && std::isalpha(c)) << c;
    EXPECT_EQ(ISALNUM(c), ascii && std::isalnum(c)) << c;
    EXPECT_EQ(ISBLANK(c), ascii && std::isblank(c)) << c;
    EXPECT_EQ(ISCNTRL(c), ascii && std::iscntrl(c)) << c;
    EXPECT_EQ(ISDIGIT(c), ascii && std::isdigit(c)) << c;
    EXPECT_EQ(ISGRAPH(c), ascii && std::isgraph(c)) << c;
    EXPECT_EQ(ISLOWER(c), ascii && std::islower(c)) << c;
    EXPECT_EQ(ISPRINT(c), ascii && std::isprint(c)) << c;
    EXPECT_EQ(ISPUNCT(c), ascii && std::ispunct(c)) << c;
    EXPECT_EQ(ISSPACE(c), ascii && std::isspace(c)) << c;
    EXPECT_EQ(ISUPPER(c), ascii && std::isupper(c)) << c;
    EXPECT_EQ(ISXDIGIT(c), ascii && std::isxdigit(c)) << c;
    EXPECT_EQ(ISIDST(c), ascii && (std::isalpha(c) || c == '_')) << c;
    EXPECT_EQ(ISIDNUM(c), ascii && (std::isalnum(c) || c == '_')) << c;
    // Case conversion leaves codes from 128 up unchanged.
    EXPECT_EQ(TOUPPER(c), ascii ? std::toupper(c) : c) << c;
    EXPECT_EQ(TOLOWER(c), ascii ? std::tolower(c) : c) << c;
    EXPECT_EQ(IS_VSPACE(c), c == '\n' || c == '\r') << c;
    // NUL counts as non-vertical space here, unlike in ISSPACE.
    EXPECT_EQ(IS_NVSPACE(c), c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0) << c;
    EXPECT_EQ(IS_SPACE_OR_NUL(c), IS_VSPACE(c) || IS_NVSPACE(c)) << c;
  }
  // Plain char arguments with the high bit set index the table safely.
  EXPECT_FALSE(ISALPHA(static_cast<char>(0xe9)));
}

TEST(Hex, DigitValues) {
  hex_init();
  for (int c = 0; c < 256; ++c) {
    const char *digits = "0123456789abcdef";
    // strchr also finds the terminating zero, so without the test of c, NUL would pass as a digit
    // of value 16. Folding the case makes 'B' match 'b' at index 11.
    const char *p = c ? std::strchr(digits, std::tolower(c)) : nullptr;
    EXPECT_EQ(hex_p(c), p != nullptr) << c;
    // 99 marks a character that is no hexadecimal digit.
    EXPECT_EQ(hex_value(c), p ? unsigned(p - digits) : 99u) << c;
  }
}

TEST(Errnames, OwnTableOfTheLinuxNumbers) {
  EXPECT_STREQ(xstrerror(ENOENT), "No such file or directory");
  EXPECT_STREQ(xstrerror(EACCES), "Permission denied");
  EXPECT_STREQ(xstrerror(EISDIR), "Is a directory");
  EXPECT_STREQ(strerrno(ENOENT), "ENOENT");
  EXPECT_EQ(strtoerrno("ENOTDIR"), ENOTDIR);
  // Unknown and null names both give 0, which is no error number.
  EXPECT_EQ(strtoerrno("ENOSUCH"), 0);
  EXPECT_EQ(strtoerrno(nullptr), 0);
  EXPECT_STREQ(xstrerror(9999), "Error 9999");
  EXPECT_STREQ(strerrno(-3), "error -3");
  // Every number in use has a name that leads back to it and a text.
  for (int n = 1; n <= 133; ++n) {
    // Linux leaves 41 and 58 unassigned, since EWOULDBLOCK and EDEADLOCK share the numbers of
    // EAGAIN and EDEADLK.
    if (n == 41 || n == 58) continue;
    EXPECT_EQ(strtoerrno(strerrno(n)), n) << n;
    EXPECT_STRNE(xstrerror(n), "") << n;
    // A text with this prefix would be the fallback seen for 9999, meaning that the table has no
    // entry for n.
    EXPECT_NE(std::strncmp(xstrerror(n), "Error ", 6), 0) << n;
  }
}

TEST(Filenames, BaseNameAcceptsBothSeparators) {
  // The name starts after the last separator of either kind, so mixed paths work and a trailing
  // separator leaves an empty name.
  const char *cases[][2] = {
      {"dir/sub/file.c", "file.c"}, {"dir\\file.c", "file.c"}, {"c:\\a/b\\x.h", "x.h"},
      {"plain.c", "plain.c"},       {"dir/", ""},              {"/", ""},
      {"", ""},
  };
  for (auto &c : cases) EXPECT_STREQ(lbasename(c[0]), c[1]) << c[0];
}
