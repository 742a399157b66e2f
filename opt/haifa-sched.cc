// The list scheduler.  Not built yet: nothing is scheduled; the verbosity
// that -fsched-verbose asks for is recorded.

#include "opt/haifa-sched.h"

#include <cstring>

#include "core/diagnostic.h"
#include "support/safe-ctype.h"

int sched_verbosity_param = 0;

void fix_sched_param(const char *param, const char *value) {
  if (std::strcmp(param, "verbose") != 0) {
    diag_warning("fix_sched_param: unknown param: %s", param);
    return;
  }
  // The decimal value, saturated rather than overflowing.
  int n = 0;
  for (const char *p = value; ISDIGIT(*p); p++) n = n > 100000000 ? n : n * 10 + (*p - '0');
  sched_verbosity_param = n;
}
