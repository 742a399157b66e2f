/* Low-level input and output on file descriptors, from the C run-time
   library msvcrt.dll.  */
#ifndef _IO_H
#define _IO_H

int _isatty (int);
int _chsize (int, long);
int _close (int);
int _access (const char *, int);

#endif
