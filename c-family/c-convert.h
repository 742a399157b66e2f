// Conversions between types.
#ifndef QUELM_C_FAMILY_C_CONVERT_H
#define QUELM_C_FAMILY_C_CONVERT_H

#include "core/coretypes.h"

// expr as a value of type.
tree convert_to_type(tree type, tree expr);

#endif
