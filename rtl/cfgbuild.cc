// Building the control-flow graph.  Until it is built no label is known
// to be referred to other than by jumps.
#include "rtl/cfgbuild.h"

rtx label_value_list = nullptr;
