// The number encoding of the profile files, 64-bit counts included, and
// the name of the counts file in the counter block.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "output/profile.h"
#include "tests/unit/output/output_fixture.h"

namespace {

std::vector<unsigned> encoded(int64_t value, int n) {
  std::FILE *f = std::tmpfile();
  EXPECT_EQ(profile_write_number(value, f, n), 0) << value;
  std::rewind(f);
  std::vector<unsigned> bytes;
  for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(unsigned(c));
  std::fclose(f);
  return bytes;
}

// Decodes the bytes; -999 when reading fails.
int64_t decoded(const std::vector<unsigned> &bytes, int n) {
  std::FILE *f = std::tmpfile();
  for (unsigned b : bytes) std::fputc(int(b), f);
  std::rewind(f);
  int64_t value = -999;
  if (profile_read_number(&value, f, n)) value = -999;
  std::fclose(f);
  return value;
}

TEST(ProfileNumbers, SignAndMagnitude) {
  EXPECT_EQ(encoded(300, 4), (std::vector<unsigned>{0x2c, 0x01, 0, 0}));
  EXPECT_EQ(encoded(300, 8), (std::vector<unsigned>{0x2c, 0x01, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(encoded(-300, 8), (std::vector<unsigned>{0x2c, 0x01, 0, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(encoded(-1, 4), (std::vector<unsigned>{1, 0, 0, 0x80}));
  EXPECT_EQ(encoded(-2, 4), (std::vector<unsigned>{2, 0, 0, 0x80}));
  // Counts of 2^31 and more keep their value in 8 bytes.
  EXPECT_EQ(encoded(int64_t(1) << 31, 8), (std::vector<unsigned>{0, 0, 0, 0x80, 0, 0, 0, 0}));
  EXPECT_EQ(encoded(int64_t(5) << 40, 8), (std::vector<unsigned>{0, 0, 0, 0, 0, 5, 0, 0}));
  for (int64_t value : {int64_t(0), int64_t(300), int64_t(-300), int64_t(1) << 31, int64_t(3) << 45,
                        (int64_t(1) << 62) + 7})
    EXPECT_EQ(decoded(encoded(value, 8), 8), value);
  EXPECT_EQ(decoded(encoded(-5, 10), 10), -5);
}

TEST(ProfileNumbers, Failures) {
  std::FILE *f = std::tmpfile();
  // A magnitude that does not fit, a field too long.
  EXPECT_EQ(profile_write_number(int64_t(1) << 31, f, 4), 1);
  EXPECT_EQ(profile_write_number(1, f, 11), 1);
  std::fclose(f);
  // Too few bytes; a byte past the value bytes that is not 0.
  EXPECT_EQ(decoded({1, 0, 0}, 4), -999);
  EXPECT_EQ(decoded({1, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 10), -999);
  EXPECT_EQ(decoded({1, 0, 0, 0}, 11), -999);
}

class ProfileBlockTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    profile_reset();
    flag_profile_arcs = 1;
  }
  void TearDown() override {
    profile_reset();
    OutputTest::TearDown();
  }
};

TEST_F(ProfileBlockTest, TheCountsFileDropsAShortExtensionOnly) {
  struct {
    const char *base;
    const char *name;
  } cases[] = {{"prog.c", "prog.da"}, {"prog.source", "prog.source.da"}, {"dir.x/prog", "dir.x/prog.da"},
               {"a.abcd", "a.da"}};
  for (auto c : cases) {
    output_arc_profile_block(c.base);
    std::string written = text();
    EXPECT_NE(written.find(std::string("LPBX1:\n\t.ascii \"") + c.name + "\\0\"\n"), std::string::npos) << written;
  }
  // Without counters the block ends with the label of an empty array.
  output_arc_profile_block("p.c");
  std::string written = text();
  EXPECT_NE(written.find("\t.long\t0\n\t.long\t0\n\t.long\t44\n"), std::string::npos);
  EXPECT_NE(written.find("\t.balign 16\nLPBX2:\n"), std::string::npos) << written;
  flag_profile_arcs = 0;
  output_arc_profile_block("p.c");
  EXPECT_EQ(text(), "");
}

}  // namespace
