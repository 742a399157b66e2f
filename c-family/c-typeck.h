// C type checking of expressions.
#ifndef QUELM_C_FAMILY_C_TYPECK_H
#define QUELM_C_FAMILY_C_TYPECK_H

#include "core/coretypes.h"

// Reports the use of a value (or null) of an incomplete type.
void incomplete_type_error(tree value, tree type);

// expr as a condition: a value of the truth-value type (int) that is 0
// or 1.
tree c_to_truth_value(tree expr);

#endif
