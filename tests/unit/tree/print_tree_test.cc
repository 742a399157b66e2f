// The tree printer: the one-line and the full forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/langhooks.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/builtin-codes.h"
#include "tree/print-tree.h"
#include "rtl/rtl.h"
#include "tree/real.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Runs fn on a stream in memory and returns what it wrote, so the printer can be tested through
// its FILE interface without a temporary file.
template <typename F>
std::string printed(F fn) {
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  fn(stream);
  // Closing comes before reading: open_memstream guarantees text and size only after a flush or
  // close. The buffer then belongs to the caller, hence the free below.
  std::fclose(stream);
  std::string result(text, size);
  std::free(text);
  return result;
}

std::string brief(tree node, int indent = 0) {
  return printed([&](FILE *f) { print_tree_node_brief(f, "x", node, indent); });
}

std::string full(tree node, int indent = 0) {
  return printed([&](FILE *f) { print_tree_node_full(f, "x", node, indent); });
}

tree id(const char *text) { return identifier_from_string(text); }

class TreePrinter : public testing::Test {
 protected:
  // New declarations take the current line, which the texts expect to be
  // none.
  void SetUp() override {
    // Printed numbers count from 1 after a reset, which is what lets the expected texts contain
    // fixed values such as 0x1.
    reset_tree_printer();
    current_line = 0;
  }
};

TEST_F(TreePrinter, BriefFormOfConstants) {
  struct {
    uint32_t low;
    int32_t high;
    bool overflow;
    const char *text;
  } cases[] = {
      {7, 0, false, " 7>"},
      {0xfffffffbu, -1, false, " -5>"},
      {0, 1, false, " 0x100000000>"},
      {0, -1, false, " 0xffffffff00000000>"},
      {0xffffffffu, 0, true, " overflow 4294967295>"},
  };
  unsigned long n = 0;
  // The words decide the form. A zero high word prints in decimal, and a high word of -1 prints as
  // the negated low word, so 0xfffffffb gives -5. With a low word of 0 that would lose the value,
  // so both words print in hexadecimal.
  for (auto &c : cases) {
    tree t = make_int_cst(c.low, c.high);
    t->public_flag = c.overflow;
    // A node takes the next number when it is first printed. The five constants use up 1 to 5,
    // which is why the real constants below begin at 0x6.
    EXPECT_EQ(brief(t), "x <integer_cst 0x" + std::to_string(++n) + c.text);
  }

  uint32_t inf[2] = {0, 0x7ff00000u}, nan[2] = {0, 0x7ff80000u};
  // The words are passed low first, so the exponent bits are in the second one.
  tree infinity = make_real_cst(std_double_type, real_from_target_df_words(inf));
  EXPECT_EQ(brief(infinity, 2), " x <real_cst 0x6 Inf>");
  tree not_a_number = make_real_cst(std_double_type, real_from_target_df_words(nan));
  not_a_number->public_flag = 1;
  EXPECT_EQ(brief(not_a_number), "x <real_cst 0x7 overflow Nan>");
  char decimal[64];
  real_value one_half = real_from_string("0.5", type_mode(std_double_type));
  real_to_decimal_string(one_half, decimal);
  // The expected digits come from the conversion routine itself. This checks that the printer
  // passes them through, and leaves their correctness to the tests of the real numbers.
  EXPECT_EQ(brief(make_real_cst(std_double_type, one_half)),
            std::string("x <real_cst 0x8 ") + decimal + ">");
}

TEST_F(TreePrinter, BriefFormNamesDeclarationsTypesAndIdentifiers) {
  tree named = make_node(RECORD_TYPE);
  // A type's name may be an identifier directly or a TYPE_DECL that carries one, and both must
  // print the same way. Naming a type through its declaration gives the declaration no number, so
  // decl still gets 0x3 later.
  type_name(named) = id("point");
  tree typedefd = make_node(INTEGER_TYPE);
  tree decl = make_node(TYPE_DECL);
  decl_name(decl) = id("size_t");
  type_name(typedefd) = decl;
  EXPECT_EQ(brief(named), "x <record_type 0x1 point>");
  EXPECT_EQ(brief(typedefd), "x <integer_type 0x2 size_t>");
  EXPECT_EQ(brief(decl), "x <type_decl 0x3 size_t>");
  EXPECT_EQ(brief(id("abc")), "x <identifier_node 0x4 abc>");
  EXPECT_EQ(brief(nullptr), "");
  EXPECT_EQ(full(nullptr), "");
}

TEST_F(TreePrinter, NodesAreWrittenInFullOncePerCall) {
  // A type whose pointer type points back at it.
  tree t = make_node(INTEGER_TYPE);
  // The type is filled in by hand and gets no size, so the expected text has no size lines for it,
  // while the pointer type below has two.
  as_type(t)->precision = 8;
  set_type_mode(t, type_mode(std_signed_char_type));
  as_type(t)->align = 8;
  type_name(t) = id("tiny");
  // This makes the cycle: the pointer type refers to t, and t records its pointer type. Printing
  // ends because t is written briefly when it is met again inside itself.
  tree p = pointer_type_to(t);
  std::string first = full(t);
  // The flags of the pointer type continue the line of its last child; the
  // newline before "pointer_to_this" is written whether or not a pointer
  // type follows.
  EXPECT_EQ(first,
            "x <integer_type 0x1 tiny QI align 8 symtab 0 alias set -1 precision 8\n"
            "   \n"
            "    pointer_to_this <pointer_type 0x2 type <integer_type 0x1 tiny>\n"
            "        unsigned " +
                std::string(mode_name(type_mode(p))) +
                "\n"
                "        size <integer_cst 0x3 constant 32>\n"
                "        unit size <integer_cst 0x4 constant 4> align 32 symtab 0 alias set -1\n"
                "       >>");
  // A new top-level call starts afresh: the type is written in full again.
  EXPECT_EQ(full(t), first);
}

TEST_F(TreePrinter, DeepOrNestedDeclarationsAndTypesAreBrief) {
  tree v = make_node(VAR_DECL);
  decl_name(v) = id("v");
  // The indentation passed in stands for the depth. At 9 a declaration is already cut to its brief
  // form, and at 25, below, so is an expression, whose operands then get no numbers.
  EXPECT_EQ(full(v, 9), " x <var_decl 0x1 v>");
  tree e = build(PLUS_EXPR, nullptr, make_int_cst(1, 0), make_int_cst(2, 0));
  EXPECT_EQ(full(e, 25), " x <plus_expr 0x2>");
  EXPECT_EQ(full(error_mark_tree), "x <error_mark 0x" + std::to_string(printed_pointer_id(error_mark_tree)) + ">");
}

TEST_F(TreePrinter, ExpressionsWithRtlOperandsAndLocations) {
  tree inner = make_int_cst(3, 0);
  inner->type = make_node(INTEGER_TYPE);
  tree save = make_node(SAVE_EXPR);
  tree_operand(save, 0) = inner;
  save->side_effects_flag = 1;
  // Operand 0 prints as a tree. Operand 2 of a SAVE_EXPR is rtl, so it has a form of its own and
  // prints as (nil) while empty.
  EXPECT_EQ(full(save),
            "x <save_expr 0x1 side-effects\n"
            "    arg 0 <integer_cst 0x2 type <integer_type 0x3>\n"
            "        constant 3>\n"
            "    rtl 2 (nil)>");
  tree where = build_location_wrapper(nullptr, "a.c", 7, 9);
  // Without a file name the line and column mean nothing, so the printer writes a fixed remark and
  // drops 7 and 9.
  tree nowhere = build_location_wrapper(nullptr, nullptr, 7, 9);
  std::string text = full(where);
  EXPECT_NE(text.find("\n    a.c:7:9>"), std::string::npos) << text;
  EXPECT_NE(full(nowhere).find("\n    (no file info)>"), std::string::npos) << full(nowhere);
}

TEST_F(TreePrinter, IdsStandInForAddresses) {
  int record = 0;
  EXPECT_EQ(printed_pointer_id(&record), 1ul);
  EXPECT_EQ(printed_pointer_id(&first_decl_made), 2ul);
  // Asking again for a known address uses up no number, and null is always 0. Only the reset makes
  // counting start over.
  EXPECT_EQ(printed_pointer_id(&record), 1ul);
  EXPECT_EQ(printed_pointer_id(nullptr), 0ul);
  reset_tree_printer();
  EXPECT_EQ(printed_pointer_id(&first_decl_made), 1ul);
}

TEST_F(TreePrinter, AnIdGoesWithItsObject) {
  // A node the collector takes gives its number to no node made later at
  // its address; a node that survives keeps its number.
  tree kept = make_node(INTEGER_CST);
  gc_register_tree_root(&kept, 1);
  tree gone = make_node(INTEGER_CST);
  // The address is kept as a plain number to compare with. The object behind it is gone after the
  // collection and must not be read through it.
  const void *address = gone;
  EXPECT_EQ(printed_pointer_id(kept), 1ul);
  EXPECT_EQ(printed_pointer_id(gone), 2ul);
  gone = nullptr;
  gc_allocated_last = 0;
  gc_collect();
  EXPECT_EQ(printed_pointer_id(kept), 1ul);
  tree again = nullptr;
  // Allocation goes on until the freed slot is handed out again. The bound ends the loop if that
  // never happens, and the assertion below then reports that the test proved nothing.
  for (int i = 0; i < 100000 && again != address; i++) again = make_node(INTEGER_CST);
  ASSERT_EQ(static_cast<const void *>(again), address) << "the storage was not reused";
  EXPECT_EQ(printed_pointer_id(again), 3ul);
  // The root is the address of a local variable, so it has to be removed before the function
  // returns, or a later collection would read a dead stack slot.
  vgc_del_root(&kept);
}

TEST_F(TreePrinter, Declarations) {
  tree fn = make_node(FUNCTION_DECL);
  decl_name(fn) = id("__builtin_abs");
  decl_file(fn) = "<built-in>";
  as_decl(fn)->built_in_class = BUILT_IN_NORMAL;
  decl_function_code(fn) = BUILT_IN_ABS;
  as_decl(fn)->inline_flag = 1;
  fn->unsigned_flag = 1;   // a non-ANSI built-in
  fn->public_flag = 1;
  // The copy is taken after the shared flags are set, so the two functions differ only in class
  // and code. BUILT_IN_NORMAL codes print by name, and BUILT_IN_MD ones as a bare number.
  tree md = copy_tree_node(fn);
  as_decl(md)->built_in_class = BUILT_IN_MD;
  decl_function_code(md) = 12;

  tree fld = make_node(FIELD_DECL);
  decl_name(fld) = id("b");
  decl_file(fld) = "s.c";
  decl_line(fld) = 4;
  as_decl(fld)->bit_field_flag = 1;
  as_decl(fld)->regdecl_flag = 1;   // packed
  set_decl_offset_align(fld, 32);
  // Context and chain are printed in that order, so md gets 0x2 and fn 0x3 although fn was made
  // first.
  decl_context(fld) = md;
  fld->chain = fn;

  std::string text = full(fld);
  EXPECT_EQ(text,
            "x <field_decl 0x1 b packed bit-field VOID file s.c line 4 align 1 offset_align 32 "
            "alias set -1\n"
            "    context <function_decl 0x2 __builtin_abs unsigned public inline built-in "
            "built-in-nonansi VOID file <built-in> line 0 built-in BUILT_IN_MD 12 alias set -1>\n"
            "    chain <function_decl 0x3 __builtin_abs unsigned public inline built-in "
            "built-in-nonansi VOID file <built-in> line 0 built-in BUILT_IN_NORMAL:BUILT_IN_ABS "
            "alias set -1>>")
      << text;
}

}  // namespace
