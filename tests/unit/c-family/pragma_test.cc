// The field alignment cap that #pragma pack leaves after a file.
#include <gtest/gtest.h>

#include "c-family/c-lex.h"
#include "front_end.h"
#include "tree/stor-layout.h"

namespace {

TEST(PragmaPack, AlignmentAfterFile) {
  struct row {
    const char *source;
    unsigned alignment;   // bits
  } rows[] = {
      {"#pragma pack(1)\n", 8},
      {"#pragma pack(2)\n#pragma pack()\n", 0},
      {"#pragma pack(4)\n#pragma pack(3)\n", 32},
      // Two pushes of one alignment count as one entry.
      {"#pragma pack(push, 4)\n#pragma pack(push, 4)\n#pragma pack(pop)\n", 32},
      {"#pragma pack(2)\n#pragma pack(push, 4)\n#pragma pack(push, 4)\n#pragma pack(pop)\n#pragma pack(pop)\n", 16},
      {"#pragma pack(push, 4)\n#pragma pack(push, 8)\n#pragma pack(pop)\n", 32},
      // A name pops what was pushed above it.
      {"#pragma pack(push, a, 1)\n#pragma pack(push, 2)\n#pragma pack(push, 4)\n#pragma pack(pop, a)\n", 0},
      // An unknown name pops once.
      {"#pragma pack(push, 1)\n#pragma pack(push, 2)\n#pragma pack(pop, b)\n", 8},
      {"#pragma pack(pop)\n", 0},
      {"#pragma pack(push, 8)\n#pragma pack(16) junk\n", 128},
      {"#pragma pack(push 2)\n", 0},
  };
  for (const row &r : rows)
    in_front_end({"-w"}, r.source, [&] {
      parse_main_file();
      EXPECT_EQ(maximum_field_alignment, r.alignment) << r.source;
    });
}

}  // namespace
