// Scheduling.  Until it is built nothing moves.

#include "opt/sched-rgn.h"

void schedule_insns(FILE *) {}
