// The field alignment cap that #pragma pack leaves after a file.
#include <gtest/gtest.h>

#include "c-family/c-lex.h"
#include "c-family/c-pragma.h"
#include "diagnostics_capture.h"
#include "tree/stringpool.h"
#include "tree/tree.h"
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

namespace {

// An asm name given to a declaration whose assembler name came from an
// earlier asm name.
TEST(Renaming, EarlierAsmName) {
  in_front_end({}, [] {
    tree f = build_decl_node(FUNCTION_DECL, identifier_from_string("f"),
                             function_type_returning(std_int_type, nullptr));
    tree bar = make_string_cst(4, "bar");
    // No earlier asm name: the given one stays.
    EXPECT_EQ(captured_diagnostics([&] { EXPECT_EQ(maybe_apply_renaming_pragma(f, bar), bar); }), "");
    decl_assembler_name(f) = identifier_from_string("*foo");
    tree result = nullptr;
    EXPECT_EQ(captured_diagnostics([&] { result = maybe_apply_renaming_pragma(f, bar); }),
              "t.c:1: warning: asm declaration conficts with previous rename\n");
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(string_pointer(result), "foo");
    EXPECT_EQ(captured_diagnostics([&] { result = maybe_apply_renaming_pragma(f, nullptr); }), "");
    EXPECT_STREQ(string_pointer(result), "foo");
    // An automatic variable is not renamed.
    tree v = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
    EXPECT_EQ(maybe_apply_renaming_pragma(v, bar), bar);
  });
}

}  // namespace
