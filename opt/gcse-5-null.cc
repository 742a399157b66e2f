// Null-pointer check elimination.  Stand-in until it is built: no check is
// removed.

#include "opt/gcse.h"

void eliminate_null_checks(rtx) {}
void remove_null_pointer_checks(rtx insns) { eliminate_null_checks(insns); }
