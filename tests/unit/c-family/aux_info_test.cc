// The records of the prototype (-aux-info) file, for declarations built
// by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "c-family/c-aux-info.h"
#include "core/toplev.h"
#include "front_end.h"
#include "tree/fold-const.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Builds function declarations by hand, has write_aux_info_record write them to a temporary file
// and compares the text read back with the exact lines expected. The helpers make interned names,
// argument type lists, function declarations and parameter chains; a test combines them into one
// declaration per case. The writer and the test share the global aux_info_stream, which must be
// set before a record is written and which aux_info_text clears afterwards. A null stream means
// that nothing is to be written.
tree id(const char *text) { return identifier_from_string(text); }

tree arg_types(std::initializer_list<tree> types, bool variadic = false) {
  // A list that ends in void_list_tree is a complete prototype; one that just stops is variadic.
  // So arg_types({}) is `(void)`, while arg_types({x}, true) is `(x, ...)`.
  tree list = variadic ? nullptr : void_list_tree;
  for (auto it = types.end(); it != types.begin();) list = tree_list_cons(nullptr, *--it, list);
  return list;
}

tree function(const char *name, tree type, int line) {
  tree d = build_decl_node(FUNCTION_DECL, id(name), type);
  decl_file(d) = "t.c";
  decl_line(d) = line;
  // Public functions are written as `extern`; the case of `s` below clears the flag to get
  // `static`.
  d->public_flag = 1;
  return d;
}

tree parameters(std::initializer_list<std::pair<const char *, tree>> parms) {
  tree chain = nullptr;
  // Walks backwards because each new node goes in front of the chain, which leaves the parameters
  // in source order.
  for (auto it = parms.end(); it != parms.begin();) {
    --it;
    tree p = build_decl_node(PARM_DECL, id(it->first), it->second);
    p->chain = chain;
    chain = p;
  }
  return chain;
}

// What write_aux_info_record writes for each call of `records`.
template <typename F>
std::string aux_info_text(F records) {
  aux_info_stream = std::tmpfile();
  records();
  std::string text;
  std::rewind(aux_info_stream);
  // `c` has to be an int: in a char, EOF could not be told from a real character.
  for (int c; (c = std::fgetc(aux_info_stream)) != EOF;) text += char(c);
  std::fclose(aux_info_stream);
  aux_info_stream = nullptr;
  return text;
}

TEST(AuxInfo, Records) {
  in_front_end({}, [] {
    tree char_pointer = pointer_type_to(std_char_type);
    tree const_char_pointer = pointer_type_to(qualified_type_variant(std_char_type, TYPE_QUAL_CONST));
    tree void_function_pointer = pointer_type_to(function_type_returning(std_int_type, void_list_tree));
    std::string text = aux_info_text([&] {
      tree f = function("f", function_type_returning(std_int_type, arg_types({std_int_type, char_pointer})), 3);
      decl_arguments(f) = parameters({{"a", std_int_type}, {"b", char_pointer}});
      write_aux_info_record(f, 1, 0, 1);
      write_aux_info_record(function("g", function_type_returning(std_int_type, nullptr), 4), 0, 1, 0);
      write_aux_info_record(function("h", function_type_returning(std_int_type, nullptr), 5), 0, 0, 0);
      write_aux_info_record(function("h", function_type_returning(std_int_type, void_list_tree), 6), 0, 0, 1);
      tree k = function("k", function_type_returning(std_void_type, arg_types({void_function_pointer})), 7);
      decl_arguments(k) = parameters({{"fp", void_function_pointer}});
      write_aux_info_record(k, 1, 0, 1);
      tree s = function("s", function_type_returning(std_long_type, void_list_tree), 8);
      s->public_flag = 0;
      write_aux_info_record(s, 1, 0, 1);
      write_aux_info_record(function("p", function_type_returning(std_int_type, arg_types({const_char_pointer}, true)), 9),
                            0, 0, 1);
      // Arrays, an anonymous struct and an anonymous enum are written out.
      tree array = array_type_of(std_short_type, index_type_up_to(size_constant_in_type(9, size_type)));
      tree record = make_node(RECORD_TYPE);
      tree field = build_decl_node(FIELD_DECL, id("x"), std_unsigned_type);
      type_fields(record) = field;
      tree enumeration = make_node(ENUMERAL_TYPE);
      // The enumerators' names are in the purpose slot of the list, and their order there is the
      // order written.
      type_values(enumeration) = tree_list_cons(id("red"), nullptr, make_tree_list(id("blue"), nullptr));
      tree q = function("q", function_type_returning(pointer_type_to(record),
                                                     arg_types({pointer_type_to(array), enumeration})), 10);
      write_aux_info_record(q, 0, 0, 1);
    });
    // The `compiled from` line is expected once, ahead of the first record, however many records
    // follow.
    EXPECT_EQ(text,
              "/* compiled from: . */\n"
              "/* t.c:3:NF */ extern int f (int a, char *b); /* (a, b) int a; char *b; */\n"
              "/* t.c:4:IC */ extern int g (/* ??? */);\n"
              "/* t.c:5:OC */ extern int h (/* ??? */);\n"
              "/* t.c:6:NC */ extern int h (void);\n"
              "/* t.c:7:NF */ extern void k (int (*fp) (void)); /* (fp) int (*fp)(); */\n"
              "/* t.c:8:NF */ static long int s (void); /* () */\n"
              "/* t.c:9:NC */ extern int p (const char *, ...);\n"
              "/* t.c:10:NC */ extern struct { unsigned int x; } *q (short int (*)[10], enum { red, blue });\n");
  });
}

// Without the option nothing is written.
TEST(AuxInfo, OffWithoutTheFile) {
  in_front_end({}, [] {
    // There is nothing to compare: the test passes when the call returns with a null stream.
    aux_info_stream = nullptr;
    write_aux_info_record(function("f", function_type_returning(std_int_type, nullptr), 1), 0, 0, 0);
  });
}

}  // namespace
