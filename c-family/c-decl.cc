// C declarations and scopes.
//
// Until the scope levels of the C front end exist every declaration is
// made at file scope.
#include "c-family/c-decl.h"

int at_file_scope() { return 1; }
