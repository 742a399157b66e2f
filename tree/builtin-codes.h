// The codes of the built-in functions.
#ifndef QUELM_TREE_BUILTIN_CODES_H
#define QUELM_TREE_BUILTIN_CODES_H

// Expands the .def list into consecutive enumerators from 0, so END_BUILTINS is the count that the
// assertion checks.
enum built_in_function : unsigned {
#define DEF_BUILTIN_CODE(ENUM) ENUM,
#include "tree/builtin-codes.def"
#undef DEF_BUILTIN_CODE
  END_BUILTINS
};
static_assert(END_BUILTINS == 107, "the built-in function codes are 0-106");

#endif
