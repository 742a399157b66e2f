// Sibling calls.  Until they are built nothing changes.

#include "opt/sibcall.h"

void optimize_sibling_calls(rtx) {}
