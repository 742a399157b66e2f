// Reload.  Until it is built nothing is reloaded and nothing fails.

#include "regalloc/reload1.h"

void init_reload_once() {}
int reload(rtx, int) { return 0; }
void post_reload_cleanup(rtx) {}
int reload_in_progress = 0;
int frame_pointer_needed_flag = 0;
int frame_pointer_in_use = 0;
char regs_ever_live_flags[53] = {};
