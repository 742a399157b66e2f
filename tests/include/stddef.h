/* Common definitions for the 32-bit Windows target: int, long and pointers
   are 32 bits wide, wchar_t is 16 bits.  */
#ifndef _STDDEF_H
#define _STDDEF_H

#ifndef _SIZE_T_DEFINED
#define _SIZE_T_DEFINED
typedef unsigned int size_t;
#endif
typedef int ptrdiff_t;
#ifndef _WCHAR_T_DEFINED
#define _WCHAR_T_DEFINED
typedef unsigned short wchar_t;
#endif

#ifndef NULL
#define NULL ((void *) 0)
#endif

#define offsetof(type, member) ((size_t) &((type *) 0)->member)

#endif
