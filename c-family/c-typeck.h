// C type checking of expressions.
#ifndef QUELM_C_FAMILY_C_TYPECK_H
#define QUELM_C_FAMILY_C_TYPECK_H

#include "core/coretypes.h"

// Reports the use of a value (or null) of an incomplete type.
void incomplete_type_error(tree value, tree type);

#endif
