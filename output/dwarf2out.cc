// Call-frame information.  Until it is built none is wanted.

#include "output/dwarf2out.h"

int frame_info_wanted() { return 0; }
void init_call_frame_info() {}
void finish_call_frame_info() {}
