// The preconditioning test of the unroller.  Until it is built no loop
// can be preconditioned.

#include "opt/loop.h"

int precondition_loop_p(cfg_loop *, rtx *, rtx *, rtx *, machine_mode *) { return 0; }
