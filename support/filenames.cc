// File-name helpers.
#include "support/filenames.h"

// Finds a path's final component in one scan; "a/b/" gives "".
const char *lbasename(const char *path) {
  const char *base = path;
  for (const char *p = path; *p; ++p)
    if (is_dir_separator(*p)) base = p + 1;
  return base;
}
