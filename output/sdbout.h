// The COFF debugging writer.
#ifndef QUELM_OUTPUT_SDBOUT_H
#define QUELM_OUTPUT_SDBOUT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void sdbout_symbol(tree decl, int local);
void sdbout_type_list(tree types);

#endif
