// The stabs writer's pieces that no small C unit shows: octal bounds of
// every precision, the constant record of a static constant never
// written, the growth of the type-number table, the section state after
// the end-of-text record, and the base classes, methods and virtual-table
// field of a class.
#include <string>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "output/dbxout.h"
#include "output/debug.h"
#include "output/varasm.h"
#include "tree/stor-layout.h"
#include "tests/unit/output/output_fixture.h"
#include "tests/unit/tree/builders.h"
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

// A class of a language with classes, built as its front end would:
//   class B { int b; };
//   class D : public virtual B {
//     void *_vptr; int d;
//     int get() const; virtual int f(int); static int f();  // private
//     void h();  // ignored
//   };
// B lies at byte 8 of D.
class DbxoutClassTest : public DbxoutTest {
 protected:
  void SetUp() override {
    DbxoutTest::SetUp();
    saved_language = language_hooks.name;
    language_hooks.name = "ZEB C++";
  }
  void TearDown() override {
    language_hooks.name = saved_language;
    DbxoutTest::TearDown();
  }
  static tree record(const char *name, std::initializer_list<tree> fields) {
    tree t = laid_out_record(fields);
    type_name(t) = identifier_from_string(name);
    return t;
  }
  static tree field(const char *name, tree type) {
    return build_decl_node(FIELD_DECL, name ? identifier_from_string(name) : nullptr, type);
  }
  static tree method(const char *name, const char *assembler_name, tree type, tree context) {
    tree m = build_decl_node(FUNCTION_DECL, identifier_from_string(name), type);
    decl_assembler_name(m) = identifier_from_string(assembler_name);
    decl_context(m) = context;
    return m;
  }
  // Writes the full descriptor of D; the types are numbered in the order
  // met: D 1, B 2, int 3, the pointer to void 4, void 5, then the method
  // types and what they mention.
  std::string describe_d() {
    tree b = record("B", {field("b", std_int_type)});
    tree vptr = field("_vptr", pointer_type_to(std_void_type));
    tree d = record("D", {vptr, field("d", std_int_type), field(nullptr, b)});
    as_decl(type_fields(d)->chain->chain)->ignored_flag = 1;
    type_vfield(d) = vptr;
    tree base = make_tree_vec(2);
    binfo_type(base) = b;
    binfo_offset(base) = int_constant(8, size_type);
    base->static_flag = 1;
    base->public_flag = 1;
    tree binfo = make_tree_vec(8);
    binfo_type(binfo) = d;
    binfo_base_types(binfo) = make_tree_vec(1);
    vec_elt(binfo_base_types(binfo), 0) = base;
    type_binfo(d) = binfo;

    tree void_list = tree_list_cons(nullptr, std_void_type, nullptr);
    tree returns_int = function_type_returning(std_int_type, void_list);
    tree get = method("get", "get__C1D", build_method_type(qualified_type_variant(d, TYPE_QUAL_CONST), returns_int), d);
    tree takes_int = function_type_returning(std_int_type, tree_list_cons(nullptr, std_int_type, void_list));
    tree f_virtual = method("f", "f__1Di", build_method_type(d, takes_int), d);
    decl_vindex(f_virtual) = int_constant(2, std_int_type);
    // A function type of its own: the shared one keeps its number from
    // the tests before.
    tree static_type = make_node(FUNCTION_TYPE);
    static_type->type = std_int_type;
    type_arg_types(static_type) = void_list;
    layout_type(static_type);
    tree f_static = method("f", "f__1D", static_type, d);
    f_static->private_flag = 1;
    tree h = method("h", "h__1D", build_method_type(d, function_type_returning(std_void_type, void_list)), d);
    as_decl(h)->ignored_flag = 1;
    get->chain = f_virtual;
    f_virtual->chain = f_static;
    f_static->chain = h;
    type_methods(d) = get;

    text();
    dbxout_type(d, 1);
    return text();
  }
  const char *saved_language = nullptr;
};

TEST_F(DbxoutClassTest, AClassHasItsBasesMethodsAndVirtualTableField) {
  EXPECT_EQ(describe_d(),
            "(0,1)=s12"
            // A virtual public base at bit 64.
            "!1,1264,(0,2)=xsB:;"
            "_vptr:(0,3)=*(0,4)=(0,4),0,32;d:(0,5)=r(0,5);-2147483648;2147483647;,32,32;"
            "get::(0,6)=#(0,1),(0,5),(0,7)=*(0,8)=k(0,1),(0,4);:get__C1D;2B.;"
            "f::(0,9)=#(0,1),(0,5),(0,10)=*(0,1),(0,5),(0,4);:f__1Di;2A*2;(0,1);"
            "(0,11)=f(0,5):f__1D;0A?;"
            ";~%(0,1);");
  EXPECT_EQ(stabs_used_extensions, 1);
}

// Plain stabs write a base as a field named as its class, and neither
// methods nor the virtual-table field.
TEST_F(DbxoutClassTest, WithoutExtensionsABaseIsAField) {
  debug_extensions = 0;
  EXPECT_EQ(describe_d(),
            "(0,1)=s12B:(0,2)=xsB:,64,32;"
            "_vptr:(0,3)=*(0,4)=(0,4),0,32;d:(0,5)=r(0,5);-2147483648;2147483647;,32,32;;");
  EXPECT_EQ(stabs_used_extensions, 0);
}

// A static member names its variable with extensions; a member variable
// that is not static, or one without extensions, is written as ",0,0;".
TEST_F(DbxoutClassTest, AStaticMemberNamesItsVariable) {
  struct {
    int extensions;
    const char *expected;
  } rows[] = {
      {1, "(0,1)=s4n:(0,2)=r(0,2);-2147483648;2147483647;,0,32;s:/2(0,2):_S_s;t:/2(0,2),0,0;;"},
      // The second record is type 3; int keeps its number.
      {0, "(0,3)=s4n:(0,2),0,32;s:(0,2),0,0;t:(0,2),0,0;;"},
  };
  for (const auto &r : rows) {
    debug_extensions = r.extensions;
    tree c = record("C", {field("n", std_int_type)});
    tree s = build_decl_node(VAR_DECL, identifier_from_string("s"), std_int_type);
    s->static_flag = 1;
    decl_assembler_name(s) = identifier_from_string("_S_s");
    tree t = build_decl_node(VAR_DECL, identifier_from_string("t"), std_int_type);
    decl_assembler_name(t) = identifier_from_string("_S_t");
    type_fields(c)->chain = s;
    s->chain = t;
    text();
    dbxout_type(c, 1);
    EXPECT_EQ(text(), r.expected) << r.extensions;
  }
}

// Another language's records have no bases or methods to describe.
TEST_F(DbxoutClassTest, OnlyTheLanguageWithClassesWritesBasesAndMethods) {
  language_hooks.name = "ZEB C";
  EXPECT_EQ(describe_d(),
            "(0,1)=s12"
            "_vptr:(0,2)=*(0,3)=(0,3),0,32;d:(0,4)=r(0,4);-2147483648;2147483647;,32,32;"
            ";~%(0,1);");
}

}  // namespace
