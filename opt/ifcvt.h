// If-conversion.
#ifndef QUELM_OPT_IFCVT_H
#define QUELM_OPT_IFCVT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void if_conversion_pass(int after_combine);

#endif
