// Conversions between types.
#ifndef QUELM_C_FAMILY_C_CONVERT_H
#define QUELM_C_FAMILY_C_CONVERT_H

#include "core/coretypes.h"

// expr as a value of type (a scalar or void type); the error node, with a
// message, when it cannot be converted.
tree convert_to_type(tree type, tree expr);

// The converters by kind of type; convert_to_type folds what they give.
tree convert_to_integer(tree type, tree expr);
tree convert_to_pointer(tree type, tree expr);
tree convert_to_real(tree type, tree expr);
tree convert_to_complex(tree type, tree expr);
tree convert_to_vector(tree type, tree expr);

#endif
