// Tree dumps: the options, the dump files and the node records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "c-family/c-common.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/print-tree.h"
#include "tree/stringpool.h"
#include "tree/tree-dump.h"
#include "tree/tree.h"

namespace {

// Returns the whole dump as one string, so that a test can compare layout, indexes and trailing
// blanks exactly.
std::string dump_of(tree root, int flags = 0) {
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  dump_tree_nodes(root, flags, stream);
  // The stream has to be closed before the text is read: open_memstream settles the pointer and
  // the size only on a flush or close. The buffer then belongs to the caller, hence the copy and
  // the free.
  std::fclose(stream);
  std::string result(text, size);
  std::free(text);
  return result;
}

tree id(const char *text) { return identifier_from_string(text); }

// A small integer type of its own, so that the dumps stay short.
tree small_int_type(int precision, bool unsigned_p) {
  // The node is built by hand and not laid out, so it has no size or bounds, and its record shows
  // little more than alignment and precision.
  tree t = make_node(INTEGER_TYPE);
  // The mask keeps nine bits, so precisions up to 511 pass unchanged.
  as_type(t)->precision = unsigned(precision) & 0x1ff;
  t->unsigned_flag = unsigned_p;
  // One alignment for all widths: the expected texts read "algn: 16" for an 8-bit type and a
  // 64-bit one alike.
  as_type(t)->align = 16;
  return t;
}

// Takes the value as two 32-bit words, the high one signed, so that a test can choose word pairs
// directly. The type is stored afterwards, replacing whatever the constant was made with.
tree int_cst(tree type, uint32_t low, int32_t high) {
  tree t = make_int_cst(low, high);
  t->type = type;
  return t;
}

// Makes a variable with a fixed file, line and alignment, so that its record does not depend on
// the current input position. The directories in the file name are there to show that the dump
// writes only "file.c:12".
tree var(const char *name, tree type) {
  tree d = make_node(VAR_DECL);
  decl_name(d) = id(name);
  d->type = type;
  decl_file(d) = "dir/sub/file.c";
  decl_line(d) = 12;
  set_decl_align(d, 8);
  return d;
}

// Which dumps are enabled, and their flags, is state shared by the whole program. It is reset on
// both sides of each test, so that no test sees a dump enabled by another or leaves one enabled.
class TreeDumpOptions : public testing::Test {
 protected:
  void SetUp() override { reset_tree_dumps(); }
  void TearDown() override { reset_tree_dumps(); }
};

TEST_F(TreeDumpOptions, KindsAndFlagWords) {
  // Each row is one switch without its leading dash. An unknown flag word does not refuse the
  // switch: the dump is still enabled, the word is warned about and the remaining words are read.
  // Empty words, as in "---all--", pass without a warning.
  struct {
    const char *text;
    int accepted;
    tree_dump_kind kind;
    // The flag words of one switch add up: slim and address together give 3.
    int flags;
    const char *warning;   // the unknown word, or null
  } cases[] = {
      {"dump-translation-unit", 1, TREE_DUMP_TU, 0, nullptr},
      {"dump-translation-unit-slim-address", 1, TREE_DUMP_TU, 3, nullptr},
      {"dump-class-hierarchy-slim", 1, TREE_DUMP_CLASS, TREE_DUMP_SLIM, nullptr},
      {"dump-tree-inlined---all--", 1, TREE_DUMP_INLINED, TREE_DUMP_ALL, nullptr},
      {"dump-tree-original-foo", 1, TREE_DUMP_ORIGINAL, 0,
       "ignoring unknown option `foo' in `-fdump-tree-original'"},
      // Flag words match whole: neither a longer nor a shorter word does.
      {"dump-tree-optimized-slimmer-addr", 1, TREE_DUMP_OPTIMIZED, 0,
       "ignoring unknown option `slimmer' in `-fdump-tree-optimized'\n"},
      {"dump-tree-optimized-addr-address", 1, TREE_DUMP_OPTIMIZED, TREE_DUMP_ADDRESS,
       "ignoring unknown option `addr' in `-fdump-tree-optimized'\n"},
  };
  for (auto &c : cases) {
    // Several rows name the same kind, so without this reset the state and flags of an earlier row
    // could satisfy a later one.
    reset_tree_dumps();
    int accepted = 0;
    std::string err = stderr_of([&] { accepted = parse_tree_dump_option(c.text); });
    EXPECT_EQ(accepted, c.accepted) << c.text;
    // A kind's state is 0 while it is off, -1 once it is enabled but has no file yet, and 1 after
    // its file has been opened.
    EXPECT_EQ(tree_dump_kind_state(c.kind), -1) << c.text;
    EXPECT_EQ(tree_dump_kind_flags(c.kind), c.flags) << c.text;
    if (c.warning) EXPECT_NE(err.find(c.warning), std::string::npos) << c.text << ": " << err;
    else EXPECT_EQ(err, "") << c.text;
    // Only the named kind may change; the others must still be off.
    for (int k = 0; k < TREE_DUMP_KIND_COUNT; ++k)
      if (k != c.kind) EXPECT_EQ(tree_dump_kind_state(tree_dump_kind(k)), 0) << c.text;
  }
  // The second unknown word of one option gets its own warning.
  std::string err = stderr_of([] { parse_tree_dump_option("dump-translation-unit-x-slim-yy"); });
  // The known word between the two unknown ones must still count, which the check of the flags
  // below shows.
  EXPECT_NE(err.find("`x' in `-fdump-translation-unit'"), std::string::npos) << err;
  EXPECT_NE(err.find("`yy' in `-fdump-translation-unit'"), std::string::npos) << err;
  EXPECT_EQ(tree_dump_kind_flags(TREE_DUMP_TU), TREE_DUMP_SLIM);
}

TEST_F(TreeDumpOptions, OtherSwitchesAreNotTaken) {
  // These are a prefix without a kind, a kind cut short, a negated form, an unknown kind and an
  // empty string. Each returns 0, which tells the caller that the switch is not a dump option.
  for (const char *text : {"dump-tree", "dump-translation", "no-dump-translation-unit", "dump-foo", ""}) {
    EXPECT_EQ(parse_tree_dump_option(text), 0) << text;
  }
  // A refused switch must not enable anything on the way.
  for (int k = 0; k < TREE_DUMP_KIND_COUNT; ++k) EXPECT_EQ(tree_dump_kind_state(tree_dump_kind(k)), 0);
  EXPECT_STREQ(tree_dump_kind_option(TREE_DUMP_INLINED), "dump-tree-inlined");
}

// Reads a whole file. One that cannot be opened gives an empty string, so a missing dump shows up
// as a mismatch in the comparison.
std::string file_text(const std::string &name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(TreeDumpOptions, FirstOpeningTruncatesLaterOnesAppend) {
  // Named for this process: other runs of the program may dump at the
  // same time.
  std::string base = testing::TempDir() + "tree_dump_files" + std::to_string(getpid()) + ".c";
  std::string name = base + ".tu";
  {
    // The stale line makes the truncation visible: if the first opening appended, the line would
    // still be in the final text.
    std::ofstream old(name);
    old << "left from an earlier run\n";
  }
  // The dump base is a global pointer, and below it points into strings local to this test, so the
  // old value is kept and put back at the end.
  const char *saved_base = dump_base;
  dump_base = base.c_str();

  // The starting value of -1 shows that a disabled dump returns null without writing to the
  // caller's flags.
  int flags = -1;
  EXPECT_EQ(begin_tree_dump(TREE_DUMP_TU, &flags), nullptr);   // disabled
  EXPECT_EQ(flags, -1);

  ASSERT_EQ(parse_tree_dump_option("dump-translation-unit-slim"), 1);
  // The first opening takes the state from -1 to 1, and from then on the same file is opened for
  // appending.
  FILE *f = begin_tree_dump(TREE_DUMP_TU, &flags);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(flags, TREE_DUMP_SLIM);
  EXPECT_EQ(tree_dump_kind_state(TREE_DUMP_TU), 1);
  std::fputs("one\n", f);
  end_tree_dump(TREE_DUMP_TU, f);
  // A caller that has no use for the flags may pass null.
  f = begin_tree_dump(TREE_DUMP_TU, nullptr);
  ASSERT_NE(f, nullptr);
  std::fputs("two\n", f);
  end_tree_dump(TREE_DUMP_TU, f);
  EXPECT_EQ(file_text(name), "one\ntwo\n");

  // A file that cannot be made is an error, and the dump stays unopened.
  std::string missing = testing::TempDir() + "no/such/dir/x.c";
  dump_base = missing.c_str();
  ASSERT_EQ(parse_tree_dump_option("dump-tree-original"), 1);
  // A pointer that is not null and is never used, so that the null found afterwards can only come
  // from the call.
  FILE *g = reinterpret_cast<FILE *>(1);
  std::string err = stderr_of([&] { g = begin_tree_dump(TREE_DUMP_ORIGINAL, nullptr); });
  EXPECT_EQ(g, nullptr);
  EXPECT_NE(err.find("could not open dump file `" + missing + ".original'"), std::string::npos)
      << err;
  // The state moves to 1 only when a file was really opened; after a failure it is still -1,
  // enabled and unopened.
  EXPECT_EQ(tree_dump_kind_state(TREE_DUMP_ORIGINAL), -1);

  dump_base = saved_base;
  std::remove(name.c_str());
}

// ---------------------------------------------------------------------
// Records.

class TreeDumpRecords : public testing::Test {
 protected:
  // The address test expects its identities to start at 1, so the printer's state may not carry
  // over from nodes dumped earlier.
  void SetUp() override { reset_tree_printer(); }
};

TEST_F(TreeDumpRecords, SharedNodesAreWrittenOnceUnderOneIndex) {
  tree type = small_int_type(16, true);
  tree five = int_cst(type, 5, 0);
  // Indexes are given in the order nodes are first referred to: the sum is 1, its type 2 and the
  // constant 3. The second operand finds the constant already numbered and reuses @3, so it has
  // one record.
  tree sum = build(PLUS_EXPR, type, five, five);
  EXPECT_EQ(dump_of(sum),
            "@1      plus_expr        type: @2       op 0: @3       op 1: @3      \n"
            "@2      integer_type     algn: 16       prec: 16       unsigned      \n"
            "@3      integer_cst      type: @2       low : 5       \n");
}

TEST_F(TreeDumpRecords, FieldsBreakPastColumnFiftyFive) {
  // A declaration: the file's base name and line, then its chain; long
  // texts push the later fields to the next column.
  tree type = small_int_type(32, false);
  type_name(type) = id("a_rather_long_type_name");
  tree x = var("x", type);
  // The two words form -10: 0xfffffff6 is 2^32 - 10, and the high word of -1 extends the sign.
  decl_initial(x) = int_cst(type, 0xfffffff6u, -1);
  x->used_flag = 1;
  as_decl(x)->regdecl_flag = 1;
  as_decl(x)->artificial_flag = 1;
  // Fields start at columns 25, 40 and 55, so three short ones fill a line and the fourth opens a
  // new one. The type's name has 23 characters; with "strg: " before it and a blank after it takes
  // 30 columns, which puts the length field at 55.
  EXPECT_EQ(dump_of(x),
            "@1      var_decl         name: @2       type: @3       srcp: file.c:12     \n"
            "                         artificial     init: @4       algn: 8       \n"
            "                         used: 1        register      \n"
            "@2      identifier_node  strg: x        lngt: 1       \n"
            "@3      integer_type     name: @5       algn: 16       prec: 32      \n"
            "@4      integer_cst      type: @3       low : -10     \n"
            "@5      identifier_node  strg: a_rather_long_type_name lngt: 23      \n");
}

TEST_F(TreeDumpRecords, HighWordOnlyWhereTheLowWordDoesNotTellTheValue) {
  tree type = small_int_type(64, false);
  // The low word is written as a signed number, and the high word only when it differs from the
  // sign extension of the low one. 4294967295 has the words 0xffffffff and 0: low prints as -1,
  // which alone would read as minus one, so "high: 0" is added. For -1 itself the high word is -1
  // and is left out.
  struct {
    uint32_t low;
    int32_t high;
    const char *fields;
  } cases[] = {
      {7, 0, "low : 7       "},
      {0xffffffffu, -1, "low : -1      "},
      {0xffffffffu, 0, "high: 0        low : -1      "},
      {0, 1, "high: 1        low : 0       "},
      {0x80000000u, -1, "low : -2147483648 "},
  };
  for (auto &c : cases) {
    EXPECT_EQ(dump_of(int_cst(type, c.low, c.high), TREE_DUMP_SLIM),
              std::string("@1      integer_cst      type: @2       ") + c.fields +
                  "\n@2      integer_type     algn: 16       prec: 64      \n");
  }
}

// The column counts each integer field as 14 characters and the code name
// as ending at column 25, however wide they are written: a wide value or a
// long name moves the next field along by what it overran.
TEST_F(TreeDumpRecords, WideValuesAndLongNamesCountTheirFixedWidth) {
  tree type = small_int_type(64, false);
  // The high field takes 18 characters with its padding where a short one takes 15, so the low
  // field starts three columns late.
  EXPECT_EQ(dump_of(int_cst(type, 0xffffffffu, 0x7fffffff), TREE_DUMP_SLIM),
            "@1      integer_cst      type: @2       high: 2147483647  low : -1      \n"
            "@2      integer_type     algn: 16       prec: 64      \n");
  tree counter = var("n", type);
  // The code name and its blank end at column 27 but count as 25, so the fields of this first line
  // all stand two columns to the right.
  EXPECT_EQ(dump_of(build(POSTINCREMENT_EXPR, type, counter, int_cst(type, 1, 0)), TREE_DUMP_SLIM),
            "@1      postincrement_expr type: @2       op 0: @3       op 1: @4      \n"
            "@2      integer_type     algn: 16       prec: 64      \n"
            "@3      var_decl         name: @5       type: @2       srcp: file.c:12     \n"
            "                         algn: 8        used: 0       \n"
            "@4      integer_cst      type: @2       low : 1       \n"
            "@5      identifier_node  strg: n        lngt: 1       \n");
}

// A record type's base-class record is written as "binfo" with its access
// and whether it is virtual, then the class and its bases; the same vector
// met as an ordinary child is a vector.
TEST_F(TreeDumpRecords, BaseClassRecordsAreWrittenAsBinfos) {
  tree record = make_node(RECORD_TYPE);
  // A base-class record is an ordinary vector of eight elements. Nothing in the node marks it as a
  // binfo; what decides is that the dump reaches it through the type's binf field.
  tree binfo = make_tree_vec(8);
  binfo_type(binfo) = record;
  binfo->public_flag = 1;
  // On a binfo the static flag stands for a virtual base and is written as "virt".
  binfo->static_flag = 1;
  tree bases = make_tree_vec(1);
  tree base = make_tree_vec(8);
  // This flag must not show: the base is reached as element 0 of a vector, so it is written as a
  // plain tree_vec without an access word, and its empty elements add no fields.
  base->protected_flag = 1;
  vec_elt(bases, 0) = base;
  binfo_base_types(binfo) = bases;
  // The record and its binfo now point at each other. The dump ends all the same, because the
  // binfo's type is written as the index @1 already given to the record.
  type_binfo(record) = binfo;
  EXPECT_EQ(dump_of(record, TREE_DUMP_SLIM),
            "@1      record_type      algn: 8        struct         binf: @2      \n"
            "@2      binfo            pub            virt           type: @1      \n"
            "                         base: @3      \n"
            "@3      tree_vec         lngt: 1        0   : @4      \n"
            "@4      tree_vec         lngt: 8       \n");
}

TEST_F(TreeDumpRecords, SlimFollowsOnlyTheRootsChain) {
  tree type = small_int_type(8, false);
  tree a = var("a", type), b = var("b", type), c = var("c", type);
  a->chain = b;
  b->chain = c;
  // The part both dumps share. They differ from the second line of the record for b, where the
  // full dump goes on to its chain.
  const char *head =
      "@1      var_decl         name: @2       type: @3       srcp: file.c:12     \n"
      "                         chan: @4       algn: 8        used: 0       \n"
      "@2      identifier_node  strg: a        lngt: 1       \n"
      "@3      integer_type     algn: 16       prec: 8       \n"
      "@4      var_decl         name: @5       type: @3       srcp: file.c:12     \n";
  EXPECT_EQ(dump_of(a), std::string(head) +
                            "                         chan: @6       algn: 8        used: 0       \n"
                            "@5      identifier_node  strg: b        lngt: 1       \n"
                            "@6      var_decl         name: @7       type: @3       srcp: file.c:12     \n"
                            "                         algn: 8        used: 0       \n"
                            "@7      identifier_node  strg: c        lngt: 1       \n");
  // The slim dump follows a's chain to b but writes no chain for b, so c is never reached and gets
  // no index.
  EXPECT_EQ(dump_of(a, TREE_DUMP_SLIM),
            std::string(head) +
                "                         algn: 8        used: 0       \n"
                "@5      identifier_node  strg: b        lngt: 1       \n");
}

TEST_F(TreeDumpRecords, AddressFlagWritesARunIndependentIdentity) {
  tree type = small_int_type(8, false);
  tree t = build_unary_expr(NEGATE_EXPR, type, int_cst(type, 1, 0));
  // The identity stands where a pointer would change from run to run. It belongs to the node and
  // not to the dump: the type is 2 here, and stays 2 below where its index is @1.
  EXPECT_EQ(dump_of(t, TREE_DUMP_ADDRESS),
            "@1      negate_expr      type: @2       op 0: @3       addr: 1        \n"
            "@2      integer_type     algn: 16       prec: 8        addr: 2        \n"
            "@3      integer_cst      type: @2       low : 1        addr: 3        \n");
  // The same nodes keep their numbers in a later dump.
  EXPECT_EQ(dump_of(t->type, TREE_DUMP_ADDRESS),
            "@1      integer_type     algn: 16       prec: 8        addr: 2        \n");
}

TEST_F(TreeDumpRecords, TypesAndTheirFields) {
  tree base = small_int_type(16, false);
  tree cv = make_node(INTEGER_TYPE);
  *as_type(cv) = *as_type(base);
  // The two flags are written as one field, "qual: cv".
  cv->readonly_flag = cv->volatile_flag = 1;
  // The link to the unqualified variant is what "unql" shows. It reads @2 because the function's
  // return type has already numbered that node.
  type_main_variant(cv) = base;
  tree ptr = make_node(POINTER_TYPE);
  ptr->type = cv;
  as_type(ptr)->align = 32;
  // The list has a value but no purpose, and the missing part leaves no field in the record.
  tree args = tree_list_cons(nullptr, ptr, nullptr);
  tree fn = make_node(FUNCTION_TYPE);
  fn->type = base;
  type_arg_types(fn) = args;
  as_type(fn)->align = 8;
  EXPECT_EQ(dump_of(fn),
            "@1      function_type    algn: 8        retn: @2       prms: @3      \n"
            "@2      integer_type     algn: 16       prec: 16      \n"
            "@3      tree_list        valu: @4      \n"
            "@4      pointer_type     algn: 32       ptd : @5      \n"
            "@5      integer_type     qual: cv       unql: @2       algn: 16      \n"
            "                         prec: 16      \n");
}

TEST_F(TreeDumpRecords, FunctionsStringsAndVectors) {
  tree type = small_int_type(32, false);
  tree f = make_node(FUNCTION_DECL);
  decl_name(f) = id("f");
  decl_assembler_name(f) = id("_f");
  f->type = type;
  decl_file(f) = "f.c";
  decl_line(f) = 3;
  // The flag of a public function is written as "extern".
  f->public_flag = 1;
  // Element 0 stays null and is skipped, while the element after it keeps its own number, "1   :
  // @6".
  tree vec = make_tree_vec(2);
  // The length of 3 counts the terminating null, so the record shows two characters and "lngt: 3".
  vec_elt(vec, 1) = make_string_cst(3, "ab");
  as_decl(f)->saved_tree = vec;
  // The padding after the line number takes the source field past column 40, so the next field
  // waits for column 55.
  EXPECT_EQ(dump_of(f, TREE_DUMP_SLIM),
            "@1      function_decl    name: @2       mngl: @3       type: @4      \n"
            "                         srcp: f.c:3                   undefined     \n"
            "                         extern         body: @5      \n"
            "@2      identifier_node  strg: f        lngt: 1       \n"
            "@3      identifier_node  strg: _f       lngt: 2       \n"
            "@4      integer_type     algn: 16       prec: 32      \n"
            "@5      tree_vec         lngt: 2        1   : @6      \n"
            "@6      string_cst       strg: ab       lngt: 3       \n");
}

// The C statements, with the C codes in the code tables.
class TreeDumpStatements : public TreeDumpRecords {
 protected:
  void SetUp() override {
    // The override hides the base fixture's set-up, which has to be called by name or the printer
    // would keep its old state.
    TreeDumpRecords::SetUp();
    add_c_tree_codes();
  }
  void TearDown() override {
    remove_c_tree_codes();
    // Removing the codes clears only the rows of the code tables; the hook is a separate global
    // and is cleared here, so that later tests run without it.
    reevaluation_hook = nullptr;
  }
  static tree stmt(tree_code code, int line) {
    tree s = make_node(code);
    // A statement keeps its line number in the extra word of the expression node, where the dump
    // reads it for "line".
    exp_extra(s) = uint32_t(line);
    return s;
  }
};

TEST_F(TreeDumpStatements, LinesOperandsAndTheNextStatement) {
  tree begin = stmt(SCOPE_STMT, 1);
  // This flag makes the scope statement a beginning, written "begn"; without it the record says
  // "end".
  begin->lang_flag_0 = 1;
  tree loop = stmt(DO_STMT, 2);
  tree_operand(loop, 0) = id("c");   // condition
  // The condition is operand 0, but the dump writes the body first, so the body gets @3 and the
  // condition @4.
  tree_operand(loop, 1) = stmt(BREAK_STMT, 3);
  tree end = stmt(SCOPE_STMT, 4);
  tree_operand(end, 0) = make_node(BLOCK);
  // With a block in operand 0 and this flag set, neither "null" nor "clnp" is written; the opening
  // scope has neither and shows both.
  end->lang_flag_3 = 1;
  begin->chain = loop;
  loop->chain = end;
  EXPECT_EQ(dump_of(begin),
            "@1      scope_stmt       line: 1        begn           null          \n"
            "                         clnp           next: @2      \n"
            "@2      do_stmt          line: 2        body: @3       cond: @4      \n"
            "                         next: @5      \n"
            "@3      break_stmt       line: 3       \n"
            "@4      identifier_node  strg: c        lngt: 1       \n"
            "@5      scope_stmt       line: 4        end           \n");
  // Slim: only the root's next statement.
  std::string slim = dump_of(begin, TREE_DUMP_SLIM);
  // The text looked for ends in the start of record @3, so it is found only if no "next" line
  // follows the loop's operands.
  EXPECT_NE(slim.find("@2      do_stmt          line: 2        body: @3       cond: @4      \n@3"),
            std::string::npos)
      << slim;
}

// Returning 0 leaves the node to the common dumper; a nonzero result says the node is done, and
// its usual fields are not written. Here that happens for identifiers alone.
int lang_dump_hook(void *state, tree node) {
  if (node->code != IDENTIFIER_NODE) return 0;
  dump_int_field(static_cast<tree_dump_state *>(state), "mine", 42);
  return 1;
}

TEST_F(TreeDumpRecords, TheLanguageMayDumpANodeItself) {
  auto saved = language_hooks.dump_lang_node;
  language_hooks.dump_lang_node = lang_dump_hook;
  tree list = tree_list_cons(id("p"), nullptr, nullptr);
  std::string text = dump_of(list);
  // The hook is shared by the whole program, so it is put back before the comparison.
  language_hooks.dump_lang_node = saved;
  // The list is written as usual, while the identifier shows only the hook's field, without its
  // text and length.
  EXPECT_EQ(text,
            "@1      tree_list        purp: @2      \n"
            "@2      identifier_node  mine: 42      \n");
}

}  // namespace
