// Declaration attributes applied to declarations and types built by hand:
// table lookup and argument checks, each attribute's effect and its
// refusals.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "c-family/c-common.h"
#include "c-family/c-decl.h"
#include "core/toplev.h"
#include "diagnostics_capture.h"
#include "front_end.h"
#include "rtl/rtl.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

tree id(const char *text) { return identifier_from_string(text); }

// The constant is made from a low and a high word, so the sign has to be extended by hand: -1
// becomes low 0xffffffff with high -1, while 16 becomes low 16 with high 0. The type is set
// afterwards, to int.
tree int_cst(int value) {
  tree c = make_int_cst(uint32_t(value), value < 0 ? -1 : 0);
  c->type = std_int_type;
  return c;
}

// The length counts the terminating null, so "data1" is made with length 6. A test can then read
// the node's text back as a C string.
tree string_cst(const char *text) {
  return make_string_cst(int(std::char_traits<char>::length(text)) + 1, text);
}

// Each cons puts its value in front of the list, so the walk runs from the last value to the first
// and the list comes out in source order. For {4, 8} the node for 8 is made first and the one for
// 4 is linked ahead of it. An empty list gives null.
tree args(std::initializer_list<tree> values) {
  tree list = nullptr;
  for (auto it = values.end(); it != values.begin();) list = tree_list_cons(nullptr, *--it, list);
  return list;
}

// One attribute is a one-element list with the name as its purpose and the argument list as its
// value. A null value means the attribute was written without arguments.
tree attribute(const char *name, tree arguments = nullptr) { return make_tree_list(id(name), arguments); }

// The position set here matches the "t.c:1:" that starts the expected messages.
tree decl(tree_code code, const char *name, tree type) {
  tree d = build_decl_node(code, id(name), type);
  decl_file(d) = "t.c";
  decl_line(d) = 1;
  return d;
}

tree function_decl(const char *name) {
  tree d = decl(FUNCTION_DECL, name, function_type_returning(std_int_type, void_list_tree));
  d->public_flag = 1;
  return d;
}

// static_flag makes this a file-scope variable with storage. A test that needs a local variable
// calls decl directly, which leaves the flag clear.
tree var_decl(const char *name, tree type = std_int_type) {
  tree d = decl(VAR_DECL, name, type);
  d->static_flag = 1;
  return d;
}

// Applies `attributes` to *node and returns the messages.
std::string apply(tree *node, tree attributes, int flags = 0, tree *returned = nullptr) {
  // The node is passed by address because an attribute on a type may put another type in its
  // place; callers read the result from their own variable. What apply_decl_attributes returns,
  // the attributes left for the caller to place, is stored only on request.
  return captured_diagnostics([&] {
    tree back = apply_decl_attributes(node, attributes, flags);
    if (returned) *returned = back;
  });
}

TEST(DeclAttributes, LookupAndArgumentChecks) {
  in_front_end({}, [] {
    // Captureless lambdas convert to these function pointers, so a row's node and attribute are
    // built only when the loop reaches that row.
    struct row {
      tree (*node)();
      tree (*attributes)();
      const char *expected;
    } rows[] = {
        {[] { return var_decl("x"); }, [] { return attribute("foo"); },
         "t.c:1: warning: `foo' attribute directive ignored\n"},
        {[] { return var_decl("x"); }, [] { return attribute("section"); },
         "t.c:1: wrong number of arguments specified for `section' attribute\n"},
        {[] { return var_decl("x"); }, [] { return attribute("aligned", args({int_cst(4), int_cst(8)})); },
         "t.c:1: wrong number of arguments specified for `aligned' attribute\n"},
        {[] { return new_type_variant(std_int_type); }, [] { return attribute("noreturn"); },
         "t.c:1: warning: `noreturn' attribute does not apply to types\n"},
        {[] { return var_decl("x"); }, [] { return attribute("format", args({id("printf"), int_cst(1), int_cst(2)})); },
         "t.c:1: warning: `format' attribute only applies to function types\n"},
        // The spelling with underscores finds the same row.
        {[] { return new_type_variant(std_int_type); }, [] { return attribute("__unused__"); }, ""},
    };
    for (const row &r : rows) {
      tree node = r.node();
      EXPECT_EQ(apply(&node, r.attributes()), r.expected);
    }

    // Attributes that need a declaration go back to the caller when the
    // next declarator level is one.
    tree type = std_int_type;
    tree returned = nullptr;
    // Without the flag, noreturn on a type draws the "does not apply to types" warning of the
    // table above. With it there must be no message, and the type must stay the same node.
    EXPECT_EQ(apply(&type, attribute("noreturn"), ATTR_FLAG_DECL_NEXT, &returned), "");
    // A null list would be dereferenced on the next line, so this must stop the test. It returns
    // from the lambda only, not from the whole test function.
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(list_purpose(returned), id("noreturn"));
    EXPECT_EQ(type, std_int_type);
  });
}

TEST(DeclAttributes, Aligned) {
  in_front_end({}, [] {
    tree x = var_decl("x");
    EXPECT_EQ(apply(&x, attribute("aligned", args({int_cst(16)}))), "");
    // The attribute's argument counts bytes but a declaration keeps its alignment in bits: 16 * 8
    // = 128.
    EXPECT_EQ(decl_align(x), 128u);
    EXPECT_TRUE(as_decl(x)->user_align);
    EXPECT_NE(lookup_attribute("aligned", decl_attributes(x)), nullptr);

    // Without an argument: the widest alignment, 16 bytes.
    tree y = var_decl("y");
    EXPECT_EQ(apply(&y, attribute("aligned")), "");
    EXPECT_EQ(decl_align(y), 128u);

    // The two large values fail in different ways. 1 << 30 bytes is 2^33 bits, which is past 32
    // bits too, so a check made only after a 32-bit multiplication would see 0 and let it through.
    struct row {
      tree argument;
      const char *expected;
    } refused[] = {
        {int_cst(3), "t.c:1: requested alignment is not a power of 2\n"},
        {var_decl("n"), "t.c:1: requested alignment is not a constant\n"},
        // 8 << 21 bits does not fit a declaration's alignment.
        {int_cst(1 << 21), "t.c:1: requested alignment is too large\n"},
        {int_cst(1 << 30), "t.c:1: requested alignment is too large\n"},
    };
    for (const row &r : refused) {
      tree z = var_decl("z");
      EXPECT_EQ(apply(&z, attribute("aligned", args({r.argument}))), r.expected);
      // A refused attribute must not be recorded either; the variable is new for each row, so
      // nothing from an earlier row can hide that.
      EXPECT_EQ(decl_attributes(z), nullptr);
    }

    tree f = function_decl("f");
    EXPECT_EQ(apply(&f, attribute("aligned", args({int_cst(8)}))),
              "t.c:1: alignment may not be specified for `f'\n");

    // A typedef gets a type of its own; the type it names stays as it was.
    tree t = decl(TYPE_DECL, "T", std_int_type);
    EXPECT_EQ(apply(&t, attribute("aligned", args({int_cst(8)}))), "");
    EXPECT_NE(t->type, std_int_type);
    EXPECT_EQ(type_align(t->type), 64u);
    // The links run both ways: the typedef leads to its new type, and that type's name is the
    // typedef. The original int is still reached through c_typedef_underlying_type.
    EXPECT_EQ(type_name(t->type), t);
    EXPECT_EQ(c_typedef_underlying_type(t), std_int_type);
    EXPECT_EQ(type_align(std_int_type), 32u);
  });
}

TEST(DeclAttributes, PackedModeAndVectorSize) {
  in_front_end({"-msse"}, [] {
    tree record = make_node(RECORD_TYPE);
    // The spelling with underscores is recorded so that a lookup of plain "packed" finds it.
    EXPECT_EQ(apply(&record, attribute("__packed__"), ATTR_FLAG_TYPE_IN_PLACE), "");
    EXPECT_TRUE(as_type(record)->packed_flag);
    EXPECT_NE(lookup_attribute("packed", type_attributes(record)), nullptr);
    tree v = var_decl("v");
    EXPECT_EQ(apply(&v, attribute("packed")), "t.c:1: warning: `packed' attribute ignored\n");

    // The mode attribute changes the declaration's type, which is laid
    // out again.
    tree x = var_decl("x");
    EXPECT_EQ(apply(&x, attribute("mode", args({id("__DI__")}))), "");
    EXPECT_EQ(x->type, std_long_long_type);
    EXPECT_EQ(decl_mode(x), DI);
    // The size has to follow the new type: a declaration whose type changed but was not laid out
    // again would still have the 32 bits of int.
    EXPECT_EQ(int_cst_low(decl_size(x)), 64u);
    // The mode attribute leaves no entry in the list; its whole effect is the changed type.
    EXPECT_EQ(decl_attributes(x), nullptr);
    tree c = var_decl("c");
    EXPECT_EQ(apply(&c, attribute("mode", args({id("byte")}))), "");
    EXPECT_EQ(c->type, std_signed_char_type);
    // Three kinds of bad argument: a name that is no mode, a mode that no C type has, and a string
    // where an identifier is needed. The last is only a warning, but in each case the variable
    // stays int.
    struct row {
      tree argument;
      const char *expected;
    } modes[] = {
        {id("foo"), "t.c:1: unknown machine mode `foo'\n"},
        {id("CC"), "t.c:1: no data type for mode `CC'\n"},
        {string_cst("SI"), "t.c:1: warning: `mode' attribute ignored\n"},
    };
    for (const row &r : modes) {
      tree y = var_decl("y");
      EXPECT_EQ(apply(&y, attribute("mode", args({r.argument}))), r.expected);
      EXPECT_EQ(y->type, std_int_type);
    }

    tree vector = decl(TYPE_DECL, "v4si", std_int_type);
    // The size is in bytes for the whole vector: 16 bytes of 4-byte int give four elements.
    EXPECT_EQ(apply(&vector, attribute("vector_size", args({int_cst(16)}))), "");
    EXPECT_EQ(vector->type, std_v4si_type);
    // Through a pointer, keeping its qualifiers on a variant.
    tree const_pointer = qualified_type_variant(pointer_type_to(std_int_type), TYPE_QUAL_CONST);
    tree p = var_decl("p", const_pointer);
    EXPECT_EQ(apply(&p, attribute("vector_size", args({int_cst(16)}))), "");
    EXPECT_EQ(p->type->type, std_v4si_type);
    EXPECT_TRUE(p->type->readonly_flag);
    // The const belongs to a variant made for this declaration. If it were set on the plain
    // pointer type, other pointers to the same vector type would become const as well.
    EXPECT_FALSE(pointer_type_to(std_v4si_type)->readonly_flag);

    // 12 bytes would hold three ints, and no vector mode has that shape. The record below fails
    // earlier, on its element type, hence the different message.
    tree w = var_decl("w");
    EXPECT_EQ(apply(&w, attribute("vector_size", args({int_cst(12)}))),
              "t.c:1: no vector mode with the size and type specified could be found\n");
    tree s = var_decl("s", make_node(RECORD_TYPE));
    EXPECT_EQ(apply(&s, attribute("vector_size", args({int_cst(16)}))),
              "t.c:1: invalid vector type for attribute `vector_size'\n");
  });
  // Without SSE there is no 4 x 32-bit vector type.
  in_front_end({}, [] {
    tree v = var_decl("v");
    EXPECT_EQ(apply(&v, attribute("vector_size", args({int_cst(16)}))),
              "t.c:1: no vector mode with the size and type specified could be found\n");
  });
}

// A function-type attribute that reaches a pointer to a function goes on
// the function type, and the pointer is built again: its main variant,
// which casts and type names take, points to the new function type too.
TEST(DeclAttributes, FunctionTypeAttributeThroughPointer) {
  in_front_end({}, [] {
    // The function type is int (int); void_list_tree closes the parameter list, so the number of
    // arguments is fixed.
    tree fn = function_type_returning(std_int_type, tree_list_cons(nullptr, std_int_type, void_list_tree));
    auto stdcall_p = [](tree function) { return lookup_attribute("stdcall", type_attributes(function)) != nullptr; };

    tree type = pointer_type_to(fn);
    EXPECT_EQ(apply(&type, attribute("stdcall")), "");
    EXPECT_TRUE(stdcall_p(type->type));
    EXPECT_TRUE(stdcall_p(type_main_variant(type)->type));
    EXPECT_FALSE(stdcall_p(fn));
    // Once there, the same attribute changes nothing.
    tree again = type;
    EXPECT_EQ(apply(&again, attribute("stdcall")), "");
    // This compares nodes, not structure. If a repeat built an equal but new type, the pointer
    // would differ and the check would fail.
    EXPECT_EQ(again, type);

    // On a declaration, through its type, keeping the pointer's qualifiers;
    // in place or not, the shared function type is left alone.
    tree p = var_decl("p", qualified_type_variant(pointer_type_to(fn), TYPE_QUAL_CONST));
    EXPECT_EQ(apply(&p, attribute("fastcall")), "");
    EXPECT_TRUE(p->type->readonly_flag);
    EXPECT_TRUE(lookup_attribute("fastcall", type_attributes(type_main_variant(p->type)->type)));
    tree in_place = pointer_type_to(fn);
    EXPECT_EQ(apply(&in_place, attribute("cdecl"), ATTR_FLAG_TYPE_IN_PLACE), "");
    EXPECT_TRUE(lookup_attribute("cdecl", type_attributes(in_place->type)));
    // Checked last on purpose: by now stdcall, fastcall and cdecl have each been applied through a
    // pointer to fn, and none may have reached it.
    EXPECT_FALSE(type_attributes(fn));

    // A pointer to something else is refused.
    tree q = pointer_type_to(std_int_type);
    EXPECT_EQ(apply(&q, attribute("stdcall")), "t.c:1: warning: `stdcall' attribute only applies to function types\n");
  });
}

TEST(DeclAttributes, FunctionAttributes) {
  in_front_end({}, [] {
    // The flag each attribute sets on a function.
    struct row {
      const char *name;
      // The predicate looks at the bit where the attribute is kept. noreturn and const use
      // volatile_flag and readonly_flag, the bits of the like-named qualifiers. always_inline has
      // no bit tested here, so its predicate is constant and the row checks only the silence and
      // the recorded entry.
      bool (*flag)(tree);
    } rows[] = {
        {"noreturn", [](tree d) -> bool { return d->volatile_flag; }},
        {"const", [](tree d) -> bool { return d->readonly_flag; }},
        {"noinline", [](tree d) -> bool { return as_decl(d)->uninlinable; }},
        {"pure", [](tree d) -> bool { return as_decl(d)->pure_flag; }},
        {"malloc", [](tree d) -> bool { return as_decl(d)->malloc_flag; }},
        {"no_instrument_function", [](tree d) -> bool { return as_decl(d)->no_instrument_function_entry_exit; }},
        {"no_stack_limit", [](tree d) -> bool { return as_decl(d)->no_limit_stack; }},
        {"constructor", [](tree d) -> bool { return as_decl(d)->static_ctor_flag && d->used_flag; }},
        {"destructor", [](tree d) -> bool { return as_decl(d)->static_dtor_flag && d->used_flag; }},
        {"used", [](tree d) -> bool { return d->used_flag && identifier_referenced_p(decl_assembler_name(d)); }},
        {"always_inline", [](tree) -> bool { return true; }},
    };
    for (const row &r : rows) {
      tree f = function_decl("f");
      EXPECT_EQ(apply(&f, attribute(r.name)), "") << r.name;
      EXPECT_TRUE(r.flag(f)) << r.name;
      EXPECT_NE(lookup_attribute(r.name, decl_attributes(f)), nullptr) << r.name;
      // On a variable they are ignored, and not recorded.
      if (std::string(r.name).find("no_") == 0) continue;
      // Only names that start with "no_" have been skipped; noreturn and noinline have no
      // underscore there and are tried. no_instrument_function gives an error on a variable
      // instead of this warning, as checked after the loop.
      tree v = var_decl("v");
      EXPECT_EQ(apply(&v, attribute(r.name)), std::string("t.c:1: warning: `") + r.name + "' attribute ignored\n");
      EXPECT_EQ(decl_attributes(v), nullptr);
    }
    tree v = var_decl("v");
    EXPECT_EQ(apply(&v, attribute("no_instrument_function")),
              "t.c:1: `no_instrument_function' attribute applies only to functions\n");
    tree defined = function_decl("g");
    // A non-null initial value makes the function count as defined, so no body has to be built.
    decl_initial(defined) = error_mark_tree;
    EXPECT_EQ(apply(&defined, attribute("no_stack_limit")),
              "t.c:1: can't set `no_stack_limit' attribute after definition\n");

    // noreturn and const on a pointer to a function qualify the function
    // type it points to, not the shared one.
    tree fn_type = function_type_returning(std_void_type, void_list_tree);
    tree fp = var_decl("fp", pointer_type_to(fn_type));
    EXPECT_EQ(apply(&fp, attribute("noreturn")), "");
    EXPECT_TRUE(fp->type->type->volatile_flag);
    EXPECT_EQ(apply(&fp, attribute("const")), "");
    EXPECT_TRUE(fp->type->type->readonly_flag);
    // const must be added to the type that noreturn already produced. Starting again from the
    // shared function type would lose the volatile flag.
    EXPECT_TRUE(fp->type->type->volatile_flag);
    EXPECT_FALSE(fn_type->volatile_flag);

    tree common = var_decl("c");
    EXPECT_EQ(apply(&common, attribute("common")), "");
    EXPECT_TRUE(as_decl(common)->common_flag);
    // Applied to the same variable on purpose: the later attribute has to undo the earlier one.
    EXPECT_EQ(apply(&common, attribute("nocommon")), "");
    EXPECT_FALSE(as_decl(common)->common_flag);
    tree unused = var_decl("u");
    EXPECT_EQ(apply(&unused, attribute("unused")), "");
    // unused works by marking the variable as used, with the same flag that the used attribute
    // sets on a function.
    EXPECT_TRUE(unused->used_flag);
  });
}

TEST(DeclAttributes, SectionAliasDeprecatedTransparentUnion) {
  in_front_end({}, [] {
    tree x = var_decl("x");
    EXPECT_EQ(apply(&x, attribute("section", args({string_cst("data1")}))), "");
    ASSERT_NE(as_decl(x)->section_name, nullptr);
    EXPECT_STREQ(string_pointer(as_decl(x)->section_name), "data1");
    // Repeating the same section is accepted. The two strings come from separate calls, so it is
    // their text that has to agree.
    EXPECT_EQ(apply(&x, attribute("section", args({string_cst("data1")}))), "");
    EXPECT_EQ(apply(&x, attribute("section", args({string_cst("data2")}))),
              "t.c:1: section of `x' conflicts with previous declaration\n");
    tree t = decl(TYPE_DECL, "T", std_int_type);
    EXPECT_EQ(apply(&t, attribute("section", args({string_cst("s")}))),
              "t.c:1: section attribute not allowed for `T'\n");

    tree e = var_decl("e");
    // Without this flag the variable would count as defined here and the alias would be refused,
    // as happens to `d' below. A successful alias clears the flag, since the name is now defined
    // in this unit.
    as_decl(e)->external_flag = 1;
    EXPECT_EQ(apply(&e, attribute("alias", args({string_cst("target")}))), "");
    EXPECT_FALSE(as_decl(e)->external_flag);
    // This relies on id giving the same node for the same text, so the mark left on the alias
    // target can be seen from here.
    EXPECT_TRUE(id("target")->used_flag);
    tree g = function_decl("g");
    EXPECT_EQ(apply(&g, attribute("alias", args({string_cst("target")}))), "");
    // An aliased function gets the marker of a defined function, though it has no body of its own.
    EXPECT_EQ(decl_initial(g), error_mark_tree);
    tree defined = var_decl("d");
    EXPECT_EQ(apply(&defined, attribute("alias", args({string_cst("target")}))),
              "t.c:1: `d' defined both normally and as an alias\n");
    tree h = function_decl("h");
    EXPECT_EQ(apply(&h, attribute("alias", args({int_cst(1)}))), "t.c:1: alias arg not a string\n");

    tree old = var_decl("old");
    EXPECT_EQ(apply(&old, attribute("deprecated")), "");
    EXPECT_TRUE(old->deprecated_flag);
    // Only this local variable is redirected to a new variant. The shared long type must stay
    // unmarked, or each use of long would count as deprecated.
    tree type = std_long_type;
    EXPECT_EQ(apply(&type, attribute("deprecated")), "");
    EXPECT_TRUE(type->deprecated_flag);
    EXPECT_FALSE(std_long_type->deprecated_flag);
    tree constant = decl(CONST_DECL, "k", std_int_type);
    // The message names the constant's type, int, and not the constant `k'.
    EXPECT_EQ(apply(&constant, attribute("deprecated")),
              "t.c:1: warning: `deprecated' attribute ignored for `int'\n");

    tree u = make_node(UNION_TYPE);
    // The union type is accepted even though it has no members yet; the same attribute on a
    // parameter of such a union is refused below.
    EXPECT_EQ(apply(&u, attribute("transparent_union"), ATTR_FLAG_TYPE_IN_PLACE), "");
    EXPECT_TRUE(as_type(u)->transparent_union_flag);
    tree r = make_node(RECORD_TYPE);
    EXPECT_EQ(apply(&r, attribute("transparent_union"), ATTR_FLAG_TYPE_IN_PLACE),
              "t.c:1: warning: `transparent_union' attribute ignored\n");
    // A parameter of a union without members is not passed as one.
    tree parm = decl(PARM_DECL, "p", make_node(UNION_TYPE));
    EXPECT_EQ(apply(&parm, attribute("transparent_union")),
              "t.c:1: warning: `transparent_union' attribute ignored\n");

    // Inside a function (named first in the messages).
    current_function_tree = function_decl("main");
    // Built with decl instead of var_decl so that static_flag stays clear. Together with the
    // current function, that makes it a local variable, which has no section to be placed in.
    tree local = decl(VAR_DECL, "l", std_int_type);
    EXPECT_EQ(apply(&local, attribute("section", args({string_cst("s")}))),
              "t.c: In function `main':\n"
              "t.c:1: section attribute cannot be specified for local variables\n");
  });
}

}  // namespace
