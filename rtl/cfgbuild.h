// Building the control-flow graph.
#ifndef QUELM_RTL_CFGBUILD_H
#define QUELM_RTL_CFGBUILD_H

#include "rtl/rtl.h"

// An expr_list of the code labels that are referred to other than by
// jumps, rebuilt when the blocks are found.
extern rtx label_value_list;

#endif
