// Operation tables and library calls.
#ifndef QUELM_EXPAND_OPTABS_H
#define QUELM_EXPAND_OPTABS_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

void init_operation_tables();
int code_has_pattern_for_mode(int code, machine_mode mode);
// The tree code of an arithmetic RTL code, or 147 (none).
int tree_code_for_rtx_code(int code);

#endif
