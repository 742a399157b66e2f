// Type classes of the built-in classification.  From C an array argument
// arrives as a pointer (class 5); the array classes are those of the type.
#include "expand/builtins.h"

#include "tests/unit/expand/expand_test.h"
#include "tree/tree.h"

namespace {

using TypeClasses = ExpandTest;

TEST_F(TypeClasses, StringsArraysAndUnions) {
  tree string = array_type_of(std_char_type, nullptr);
  as_type(string)->string_flag = 1;
  tree array = array_type_of(std_int_type, nullptr);
  struct {
    tree type;
    int type_class;
  } cases[] = {{string, 15}, {array, 14}, {make_node(UNION_TYPE), 13}, {make_node(QUAL_UNION_TYPE), 13},
               {pointer_type_to(std_char_type), 5}, {nullptr, -1}};
  for (auto c : cases) EXPECT_EQ(type_class_of(c.type), c.type_class) << c.type_class;
}

}  // namespace
