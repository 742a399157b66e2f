// Services of the C front end that the language-independent code asks
// for.
#ifndef QUELM_C_FAMILY_C_COMMON_H
#define QUELM_C_FAMILY_C_COMMON_H

#include <cstdint>

#include "core/coretypes.h"

enum machine_mode : uint8_t;   // rtl/rtl.h

// The integer type of `bits` bits and the given signedness, or null.
tree c_type_for_size(unsigned bits, int unsigned_p);
// The type of a machine mode (vector modes only where the selected
// instructions handle them), or null.
tree c_type_for_mode(machine_mode mode, int unsigned_p);
// The unsigned and signed counterparts of an integer type.
tree c_unsigned_variant(tree type);
tree c_signed_variant(tree type);
// The standard integer type of type's precision with that signedness;
// type itself when it is not integral, has it already, or has no such
// counterpart.
tree c_signedness_variant(int unsigned_p, tree type);

#endif
