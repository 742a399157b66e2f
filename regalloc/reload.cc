// Reload support.  Until it is built no operands match and no address is
// valid.

#include "regalloc/reload.h"

int operands_match_p(rtx, rtx) { return 0; }
int earlyclobber_safe_p(rtx, rtx) { return 0; }
int strict_valid_address_for_mode(machine_mode, rtx) { return 0; }
