/* General utilities, from the C run-time library msvcrt.dll.  */
#ifndef _STDLIB_H
#define _STDLIB_H

#ifndef _SIZE_T_DEFINED
#define _SIZE_T_DEFINED
typedef unsigned int size_t;
#endif
#ifndef _WCHAR_T_DEFINED
#define _WCHAR_T_DEFINED
/* Guarded like size_t, because stddef.h defines the same type. */
typedef unsigned short wchar_t;
#endif
#ifndef NULL
#define NULL ((void *) 0)
#endif

/* Division truncates toward zero: div (-7, 2) gives quot -3 and rem -1. */
typedef struct { int quot, rem; } div_t;
typedef struct { long quot, rem; } ldiv_t;

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX 0x7fff
#define MB_CUR_MAX 1

double atof (const char *);
int atoi (const char *);
long atol (const char *);
long long _atoi64 (const char *);
double strtod (const char *, char **);
long strtol (const char *, char **, int);
unsigned long strtoul (const char *, char **, int);
long long _strtoi64 (const char *, char **, int);
unsigned long long _strtoui64 (const char *, char **, int);

int rand (void);
void srand (unsigned int);

void *malloc (size_t);
void *calloc (size_t, size_t);
/* On failure the result is null and the old block stays allocated, so keep the old pointer until
   the result is checked. */
void *realloc (void *, size_t);
void free (void *);

void abort (void);
int atexit (void (*) (void));
void exit (int);
void _exit (int);
char *getenv (const char *);
int system (const char *);

/* The array must already be sorted in the order that the comparison function defines. */
void *bsearch (const void *, const void *, size_t, size_t,
               int (*) (const void *, const void *));
void qsort (void *, size_t, size_t, int (*) (const void *, const void *));

int abs (int);
long labs (long);
div_t div (int, int);
ldiv_t ldiv (long, long);

#endif
