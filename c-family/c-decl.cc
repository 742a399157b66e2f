// C declarations and scopes.
//
// Until the scope levels of the C front end exist, the file scope is
// wherever no function is being compiled.
#include "c-family/c-decl.h"

#include "core/toplev.h"

int pedantic_lvalues;

int at_file_scope() { return current_function_tree == nullptr; }
