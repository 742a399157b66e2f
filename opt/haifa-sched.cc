// The list scheduler.  Until it is built its parameters are ignored.

#include "opt/haifa-sched.h"

void fix_sched_param(const char *, const char *) {}
