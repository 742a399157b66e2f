// #pragma pack and declaration renaming.
//
// To be completed: no pragma handler is registered yet, so every pragma
// reaches the unknown-pragma callback of the lexer glue.
#include "c-family/c-pragma.h"

void init_pragma() {}
