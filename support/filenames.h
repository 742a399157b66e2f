// File-name helpers that accept both / and \ as directory separators.
#ifndef QUELM_SUPPORT_FILENAMES_H
#define QUELM_SUPPORT_FILENAMES_H

inline bool is_dir_separator(int c) { return c == '/' || c == '\\'; }
// The part of `path` after its last separator; the path itself when it
// has none.
const char *lbasename(const char *path);

#endif
