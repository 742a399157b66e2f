// What declarations record that no diagnostic shows: the argument types
// of old-style definitions, the layout of enumerations, the statement
// tree of a function around a nested definition (kept in its function
// record meanwhile), the allocation of a static array that never got a
// size, and the unit's own functions that call static constructors and
// destructors the target could not list.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "c-family/c-common.h"
#include "c-family/c-decl.h"
#include "c-family/c-lang.h"
#include "c-family/c-lex.h"
#include "c-family/c-semantics.h"
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/function.h"
#include "front_end.h"
#include "tree/print-tree.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

tree global(const char *name) { return identifier_global_binding(identifier_from_string(name)); }

// The types of an argument type list, as a text of type letters: i int,
// v void, d double, ? anything else.
std::string arg_letters(tree list) {
  std::string text;
  for (; list; list = list->chain) {
    tree type = type_main_variant(list_value(list));
    text += type == std_int_type ? 'i' : type == std_void_type ? 'v' : type == std_double_type ? 'd' : '?';
  }
  return text;
}

TEST(Declarations, OldStyleDefinitionRecordsItsArgumentTypes) {
  const char *source =
      "int f();\n"
      "int f(x, c, r) char c; float r; { return x; }\n"
      "int g(x) int x; { return x; }\n"
      "int h(void) { return 0; }\n";
  // Without -fsyntax-only the expansion of a body gives its parameters up.
  in_front_end({"-fsyntax-only"}, source, [] {
    parse_main_file();
    EXPECT_EQ(diag_error_count(), 0);
    tree f = global("f");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(type_arg_types(f->type), nullptr);
    // The passing types, ended by void: char and float are promoted.
    EXPECT_EQ(arg_letters(type_actual_arg_types(f->type)), "iidv");
    // The recorded list belongs to a type of the definition's own.
    EXPECT_EQ(type_actual_arg_types(global("g")->type) == type_actual_arg_types(f->type), false);
    EXPECT_NE(global("g")->type, f->type);
    EXPECT_EQ(arg_letters(type_actual_arg_types(global("g")->type)), "iv");
    EXPECT_EQ(type_actual_arg_types(global("h")->type), nullptr);
    // The parameters in the order of the names.
    std::string names;
    for (tree parm = decl_arguments(f); parm; parm = parm->chain) names += identifier_text(decl_name(parm));
    EXPECT_EQ(names, "xcr");
  });
}

TEST(Declarations, EnumerationPrecisionAndSignedness) {
  const char *source =
      "enum n { A = -1, B = 1 };\n"
      "enum p { C, D = 200 };\n"
      "enum w { E = 0x100000000LL };\n";
  for (bool short_enums : {false, true}) {
    std::vector<std::string> options;
    if (short_enums) options.push_back("-fshort-enums");
    in_front_end(options, source, [short_enums] {
      parse_main_file();
      EXPECT_EQ(diag_error_count(), 0);
      tree n = global("A")->type;
      tree p = global("C")->type;
      tree w = global("E")->type;
      EXPECT_FALSE(n->unsigned_flag);
      EXPECT_TRUE(p->unsigned_flag);
      EXPECT_EQ(type_precision(n), short_enums ? 8u : 32u);
      EXPECT_EQ(type_precision(p), short_enums ? 8u : 32u);
      EXPECT_EQ(type_precision(w), 64u);
      // Enumerators have type int when the enumeration has int's
      // precision, else the enumeration's type.
      EXPECT_EQ(decl_initial(global("D"))->type, short_enums ? p : std_int_type);
      EXPECT_EQ(decl_initial(global("E"))->type, w);
    });
  }
}

TEST(Declarations, NestedDefinitionKeepsTheEnclosingBody) {
  const char *source =
      "int f(void) {\n"
      "  int a = 1;\n"
      "  int g(void) { int b; return 2; }\n"
      "  return a;\n"
      "}\n"
      "int after;\n";
  in_front_end({"-fsyntax-only"}, source, [] {
    parse_main_file();
    EXPECT_EQ(diag_error_count(), 0);
    tree f = global("f");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(current_function_tree, nullptr);
    EXPECT_TRUE(at_file_scope());
    ASSERT_NE(global("after"), nullptr);
    EXPECT_EQ(decl_context(global("after")), nullptr);
    // The body of f holds, after its scope's start, the declaration of
    // a, the declaration of g and the return.
    std::string codes;
    for (tree stmt = as_decl(f)->saved_tree; stmt; stmt = stmt->chain) {
      if (stmt->code != COMPOUND_STMT) continue;
      for (tree inner = tree_operand(stmt, 0); inner; inner = inner->chain) {
        if (inner->code == DECL_STMT) codes += tree_operand(inner, 0)->code == FUNCTION_DECL ? 'F' : 'D';
        if (inner->code == RETURN_STMT) codes += 'R';
      }
    }
    EXPECT_EQ(codes, "DFR");
  });
}

// Pushing the record of the function being defined for a nested one saves
// the C state of the function in the record; the collector keeps the
// trees of the saved state; popping the record brings the state back.
TEST(Declarations, EnclosingStateTravelsInThePushedRecord) {
  in_front_end({}, [] {
    start_dummy_function();
    function_context *outer = current_function;
    tree last = build_stmt_node(EXPR_STMT, nullptr);
    tree scopes = tree_list_cons(nullptr, build_stmt_node(SCOPE_STMT, nullptr), nullptr);
    current_statement_tree()->last_statement = last;
    *current_scope_statement_stack() = scopes;
    current_function_returns_value = 1;

    push_current_function_context();
    EXPECT_EQ(current_function, nullptr);
    ASSERT_NE(outer->language, nullptr);
    // The nested definition's own state.
    current_statement_tree()->last_statement = nullptr;
    *current_scope_statement_stack() = nullptr;
    current_function_returns_value = 0;
    gc_allocated_last = 0;
    gc_collect();
    EXPECT_TRUE(gc_is_marked(last));
    EXPECT_TRUE(gc_is_marked(scopes));
    EXPECT_TRUE(gc_is_marked(list_value(scopes)));

    pop_outer_function_context();
    EXPECT_EQ(current_function, outer);
    EXPECT_EQ(outer->language, nullptr);
    EXPECT_EQ(current_statement_tree()->last_statement, last);
    EXPECT_EQ(*current_scope_statement_stack(), scopes);
    EXPECT_EQ(current_function_returns_value, 1);
  });
}

// The names of the functions that the expression statements of a body
// call, in order.
std::string called_functions(tree stmt) {
  std::string names;
  for (; stmt; stmt = stmt->chain) {
    if (stmt->code == COMPOUND_STMT) names += called_functions(tree_operand(stmt, 0));
    if (stmt->code != EXPR_STMT) continue;
    tree call = tree_operand(stmt, 0);
    if (call->code != CALL_EXPR) continue;
    tree fn = tree_operand(call, 0);
    if (fn->code == ADDR_EXPR) fn = tree_operand(fn, 0);
    names += identifier_text(decl_name(fn));
  }
  return names;
}

// The function at file scope whose name begins with `prefix`.
tree function_named_from(const char *prefix) {
  for (tree d = current_scope_decls(); d; d = d->chain)
    if (d->code == FUNCTION_DECL && decl_name(d) &&
        std::strncmp(identifier_text(decl_name(d)), prefix, std::strlen(prefix)) == 0)
      return d;
  return nullptr;
}

// The target lists constructors and destructors in its tables; those it
// could not list are called, newest first, from one public function of
// the unit for each kind, named from the unit, that is never inlined.
TEST(Declarations, UnlistedStaticConstructorsAreCalledFromAFunctionOfTheUnit) {
  const char *source =
      "void a(void) {}\n"
      "void b(void) {}\n"
      "void z(void) {}\n";
  in_front_end({"-fsyntax-only"}, source, [] {
    parse_main_file();
    c_static_constructors = tree_list_cons(nullptr, global("b"), tree_list_cons(nullptr, global("a"), nullptr));
    c_static_destructors = tree_list_cons(nullptr, global("z"), nullptr);
    c_finish_file();
    EXPECT_EQ(diag_error_count(), 0);
    EXPECT_EQ(c_static_constructors, nullptr);
    EXPECT_EQ(c_static_destructors, nullptr);
    EXPECT_EQ(current_function_tree, nullptr);
    EXPECT_TRUE(at_file_scope());
    // No function was written, so no global name is there to borrow: the
    // names come from the file.
    tree ctor = function_named_from("_GLOBAL__I__tmp_c_family_test_");
    tree dtor = function_named_from("_GLOBAL__D__tmp_c_family_test_");
    ASSERT_NE(ctor, nullptr);
    ASSERT_NE(dtor, nullptr);
    EXPECT_TRUE(ctor->public_flag);
    EXPECT_EQ(ctor->type->type, std_void_type);
    EXPECT_EQ(decl_arguments(ctor), nullptr);
    EXPECT_EQ(called_functions(as_decl(ctor)->saved_tree), "ba");
    EXPECT_EQ(called_functions(as_decl(dtor)->saved_tree), "z");
  });
}

TEST(Declarations, UnsizedStaticArrayIsAllocatedAtTheEnd) {
  const char *source = "static int a[];\nextern int e[];\n";
  in_front_end({"-w"}, source, [] {
    parse_main_file();
    tree a = global("a");
    tree e = global("e");
    // Kept external while a later declaration may still size it.
    EXPECT_TRUE(as_decl(a)->external_flag);
    tree decls[] = {a, e};
    finish_global_decls(decls, 2);
    EXPECT_FALSE(as_decl(a)->external_flag);
    ASSERT_NE(type_domain(a->type), nullptr);
    EXPECT_EQ(type_size_in_bytes(a->type), 4);
    // A reference to an array defined elsewhere stays one.
    EXPECT_TRUE(as_decl(e)->external_flag);
    EXPECT_EQ(type_domain(e->type), nullptr);
  });
}

// Whether a statement chain or the bodies of its compound statements
// hold a return statement.
bool has_return(tree stmt) {
  for (; stmt; stmt = stmt->chain)
    if (stmt->code == RETURN_STMT || (stmt->code == COMPOUND_STMT && has_return(tree_operand(stmt, 0))))
      return true;
  return false;
}

TEST(Declarations, MainReturnsZeroInC99) {
  for (bool c99 : {false, true}) {
    std::vector<std::string> options = {"-fsyntax-only"};
    if (c99) options.push_back("-std=c99");
    in_front_end(options, "int main(void) { }\nint other(void) { }\n", [c99] {
      parse_main_file();
      EXPECT_EQ(has_return(as_decl(global("main"))->saved_tree), c99);
      EXPECT_FALSE(has_return(as_decl(global("other"))->saved_tree));
    });
  }
}

TEST(Declarations, PrintedIdentifiersShowTheirBindings) {
  in_front_end({"-fsyntax-only"}, "int x;\nvoid f(void) { int x; L: goto L; }\n", [] {
    parse_main_file();
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    print_tree_node_full(stream, "id", identifier_from_string("x"), 0);
    print_tree_node_full(stream, "kw", identifier_from_string("int"), 0);
    print_tree_node_full(stream, "alt", identifier_from_string("__const"), 0);
    std::fclose(stream);
    std::string printed(text, size);
    std::free(text);
    EXPECT_NE(printed.find("global <var_decl"), std::string::npos) << printed;
    // The local binding ended with the body.
    EXPECT_EQ(printed.find("local <"), std::string::npos) << printed;
    EXPECT_NE(printed.find("rid 0x"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" \"int\""), std::string::npos) << printed;
    // An alternative spelling names the reserved word's own record.
    EXPECT_NE(printed.find(" \"const\""), std::string::npos) << printed;
    EXPECT_EQ(printed.find(" \"__const\""), std::string::npos) << printed;
  });
}

}  // namespace
