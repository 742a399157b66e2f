// DWARF 2 call-frame information.
#ifndef QUELM_OUTPUT_DWARF2OUT_H
#define QUELM_OUTPUT_DWARF2OUT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

int frame_info_wanted();
void init_call_frame_info();
void finish_call_frame_info();

#endif
