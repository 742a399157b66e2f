/* String and memory functions, from the C run-time library msvcrt.dll.  */
#ifndef _STRING_H
#define _STRING_H

#ifndef _SIZE_T_DEFINED
#define _SIZE_T_DEFINED
typedef unsigned int size_t;
#endif
#ifndef NULL
#define NULL ((void *) 0)
#endif

void *memcpy (void *, const void *, size_t);
/* Allows the two regions to overlap, which memcpy does not. */
void *memmove (void *, const void *, size_t);
void *memchr (const void *, int, size_t);
int memcmp (const void *, const void *, size_t);
void *memset (void *, int, size_t);

char *strcpy (char *, const char *);
/* Adds no terminating null when the source has at least as many characters as the count; a shorter
   source is padded with nulls. */
char *strncpy (char *, const char *, size_t);
char *strcat (char *, const char *);
char *strncat (char *, const char *, size_t);
int strcmp (const char *, const char *);
int strncmp (const char *, const char *, size_t);
int strcoll (const char *, const char *);
size_t strxfrm (char *, const char *, size_t);
char *strchr (const char *, int);
char *strrchr (const char *, int);
size_t strcspn (const char *, const char *);
size_t strspn (const char *, const char *);
char *strpbrk (const char *, const char *);
char *strstr (const char *, const char *);
/* Writes nulls into its first argument, so that must not be a literal; a null first argument
   continues the previous scan. */
char *strtok (char *, const char *);
char *strerror (int);
size_t strlen (const char *);
char *_strdup (const char *);

#endif
