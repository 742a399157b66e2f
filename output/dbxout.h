// The stabs debugging writer.
#ifndef QUELM_OUTPUT_DBXOUT_H
#define QUELM_OUTPUT_DBXOUT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void dbxout_symbol(tree decl, int local);

#endif
