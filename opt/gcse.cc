// Global CSE.  Until it is built nothing changes.

#include "opt/gcse.h"

int gcse_driver(rtx, FILE *) { return 0; }
void remove_null_pointer_checks(rtx) {}
