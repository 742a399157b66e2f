// Decrement-and-branch loops.  Not built yet: no loop is converted.
#include "opt/loop.h"

int doloop_try_loop(cfg_loop *) { return 0; }
