// Declarations for the driver's tests: a function or variable
// declaration record with a name, built without the tree library's
// constructors.
#ifndef QUELM_TESTS_UNIT_CORE_DECL_FIXTURE_H
#define QUELM_TESTS_UNIT_CORE_DECL_FIXTURE_H

#include <cstring>

#include "tree/tree.h"

struct test_decl {
  tree_decl decl{};
  tree_identifier name{};

  explicit test_decl(const char *text, tree_code code = FUNCTION_DECL) {
    name.common.code = IDENTIFIER_NODE;
    name.node.ident.text = reinterpret_cast<const unsigned char *>(text);
    name.node.ident.length = static_cast<unsigned>(std::strlen(text));
    decl.common.code = code;
    decl.common.public_flag = 1;
    decl.name = reinterpret_cast<tree>(&name);
  }
  tree node() { return reinterpret_cast<tree>(&decl); }
};

#endif
