// Names and texts of error numbers, from our own table so that messages do
// not depend on the host's C library.  Unknown numbers give "Error %d" (text)
// and "error %d" (name), formatted into a static buffer.
#ifndef QUELM_SUPPORT_ERRNAMES_H
#define QUELM_SUPPORT_ERRNAMES_H

const char *xstrerror(int errnum);   // "No such file or directory"
const char *strerrno(int errnum);    // "ENOENT"
int strtoerrno(const char *name);    // 0 when unknown

#endif
