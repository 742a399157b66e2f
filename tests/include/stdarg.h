/* Variable arguments, through the compiler's built-ins.  */
#ifndef _STDARG_H
#define _STDARG_H

#ifndef _VA_LIST_DEFINED
#define _VA_LIST_DEFINED
/* The separate guard allows for another header that defines va_list under the same macro. */
typedef __builtin_va_list va_list;
#endif

/* The second argument must be the last named parameter. */
#define va_start(ap, last) __builtin_stdarg_start ((ap), last)
#define va_arg(ap, type) __builtin_va_arg ((ap), type)
#define va_end(ap) __builtin_va_end (ap)
#define va_copy(dest, src) __builtin_va_copy ((dest), (src))

#endif
