// C type checking of expressions.
//
// The C type checker fills this in; until then an incomplete type is not
// reported here.
#include "c-family/c-typeck.h"

void incomplete_type_error(tree, tree) {}
