// If-conversion.  Until it is built nothing is converted.

#include "opt/ifcvt.h"

void if_conversion_pass(int) {}
