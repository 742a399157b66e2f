// The COFF writer's line records outside and inside a function.
#include <string>

#include <gtest/gtest.h>

#include "output/debug.h"
#include "output/sdbout.h"
#include "tests/unit/output/output_fixture.h"

namespace {

class SdboutTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    sdbout_reset();
  }
  void TearDown() override {
    sdbout_reset();
    OutputTest::TearDown();
  }
};

TEST_F(SdboutTest, LinesAreRelativeToTheFunction) {
  // No function: a relative line of 1.
  coff_debug_hooks.source_line(7, "t.c");
  EXPECT_EQ(text(), "\t.ln\t1\n");
  coff_debug_hooks.begin_prologue(10, "t.c");
  EXPECT_EQ(text(), "\t.def\t.bf;\t.val\t.;\t.scl\t101;\t.line\t10;\t.endef\n");
  // Lines not after the line before the function write nothing.
  coff_debug_hooks.source_line(9, "t.c");
  coff_debug_hooks.source_line(12, "t.c");
  EXPECT_EQ(text(), "\t.ln\t3\n");
  // Block markers are raised to the line after it; block 1 has none.
  coff_debug_hooks.begin_block(5, 2);
  coff_debug_hooks.begin_block(5, 1);
  coff_debug_hooks.end_block(5, 1);
  coff_debug_hooks.end_function(3);
  EXPECT_EQ(text(),
            "\t.def\t.bb;\t.val\t.;\t.scl\t100;\t.line\t1;\t.endef\n"
            "\t.def\t.ef;\t.val\t.;\t.scl\t101;\t.line\t1;\t.endef\n");
  coff_debug_hooks.source_line(12, "t.c");
  EXPECT_EQ(text(), "\t.ln\t1\n");
}

}  // namespace
