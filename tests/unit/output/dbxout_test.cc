// The stabs writer's pieces that no small C unit shows: octal bounds of
// every precision, the constant record of a static constant never
// written, the growth of the type-number table, and the section state
// after the end-of-text record.
#include <string>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/toplev.h"
#include "output/dbxout.h"
#include "output/debug.h"
#include "output/varasm.h"
#include "tests/unit/output/output_fixture.h"
#include "tree/stringpool.h"

namespace {

class DbxoutTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    dbxout_reset();
    debug_extensions = 1;
    stabs_debug_hooks.init("t.c");
    text();
  }
  void TearDown() override {
    dbxout_reset();
    OutputTest::TearDown();
  }
};

tree constant_of(uint32_t low, int32_t high, tree type) {
  tree c = make_int_cst(low, high);
  c->type = type;
  return c;
}

TEST_F(DbxoutTest, OctalConstantsAreMaskedToTheirPrecision) {
  struct {
    uint32_t low;
    int32_t high;
    tree type;
    const char *text;
  } cases[] = {
      {0xffffffffu, -1, std_unsigned_long_long_type, "01777777777777777777777"},
      {0, int32_t(0x80000000u), std_long_long_type, "01000000000000000000000"},
      {0xffffffffu, -1, std_unsigned_type, "0037777777777"},
      {0xffffffffu, -1, std_unsigned_short_type, "0000000177777"},
      {0, 0, std_unsigned_type, "0000000000000"},
      {8, 0, std_int_type, "0000000000010"},
  };
  for (auto c : cases) {
    stabs_write_octal_constant(constant_of(c.low, c.high, c.type));
    EXPECT_EQ(text(), c.text);
  }
}

TEST_F(DbxoutTest, AStaticConstantNeverWrittenIsDescribedByItsValue) {
  tree k = make_variable("k", qualified_type_variant(std_int_type, TYPE_QUAL_CONST), false);
  k->readonly_flag = 1;
  decl_initial(k) = constant_of(7, 0, std_int_type);
  EXPECT_EQ(dbxout_symbol(k, 0), 1);
  EXPECT_EQ(text(), "\t.stabs\t\"k:c=i7\",0x80,0,0,0\n");
  // Of another type it writes nothing.
  tree d = make_variable("d", std_double_type, false);
  d->readonly_flag = 1;
  decl_initial(d) = constant_of(7, 0, std_int_type);
  EXPECT_EQ(dbxout_symbol(d, 0), 0);
  EXPECT_EQ(text(), "");
}

TEST_F(DbxoutTest, TheTypeTableGrowsWithoutLosingEntries) {
  EXPECT_EQ(stabs_type_table_capacity(), 100);
  tree first = nullptr;
  std::string first_text;
  for (int i = 0; i < 120; i++) {
    tree pointer = make_node(POINTER_TYPE);
    pointer->type = std_int_type;
    type_main_variant(pointer) = pointer;
    dbxout_type(pointer, 0);
    if (!first) {
      first = pointer;
      first_text = text();
    }
  }
  EXPECT_EQ(stabs_type_table_capacity(), 200);
  text();
  dbxout_type(first, 0);
  // The first pointer kept its number and its defined state: a bare
  // reference.
  EXPECT_EQ(first_text.substr(0, first_text.find('=')), text());
}

TEST_F(DbxoutTest, TheEndOfTextLeavesTheTextSectionInForce) {
  switch_to_data_section();
  stabs_debug_hooks.finish("t.c");
  switch_to_data_section();
  EXPECT_EQ(text(), "\t.data\n\t.text\n\t.stabs \"\",100,0,0,Letext\nLetext:\n\t.data\n");
}

}  // namespace
