// Services of the C front end that the language-independent code asks
// for.
#ifndef QUELM_C_FAMILY_C_COMMON_H
#define QUELM_C_FAMILY_C_COMMON_H

#include "core/coretypes.h"

// The integer type of `bits` bits and the given signedness, or null.
tree c_type_for_size(unsigned bits, int unsigned_p);

#endif
