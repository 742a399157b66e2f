/* Input and output, from the C run-time library msvcrt.dll.  */
#ifndef _STDIO_H
#define _STDIO_H

#include <stdarg.h>

#ifndef _SIZE_T_DEFINED
#define _SIZE_T_DEFINED
/* The guard macro is shared with the other headers that define size_t, so whichever is included
   first supplies the typedef and the rest skip it; C89 rejects a repeated typedef. */
typedef unsigned int size_t;
#endif
#ifndef NULL
#define NULL ((void *) 0)
#endif

/* The run-time library's stream record; its array of the three standard
   streams comes from __iob_func.  */
typedef struct _iobuf
{
  /* The eight members take 4 bytes each, 32 in all. The stream macros index an array of these
     records, so stdout lies 32 bytes past stdin; changing the size here would misplace stdout and
     stderr. */
  char *_ptr;
  int _cnt;
  char *_base;
  int _flag;
  int _file;
  int _charbuf;
  int _bufsiz;
  char *_tmpfname;
} FILE;

typedef long fpos_t;

FILE *__iob_func (void);
/* Each use calls __iob_func, so these are not constant expressions and cannot initialize a static
   object. */
#define stdin (&__iob_func ()[0])
#define stdout (&__iob_func ()[1])
#define stderr (&__iob_func ()[2])

/* Lies outside 0 to 255, which is why fgetc and its relatives return int; storing the result in a
   char loses the distinction. */
#define EOF (-1)
#define BUFSIZ 512
#define FILENAME_MAX 260
#define FOPEN_MAX 20
#define L_tmpnam 14
#define TMP_MAX 32767
#define SEEK_CUR 1
#define SEEK_END 2
#define SEEK_SET 0
#define _IOFBF 0x0000
#define _IOLBF 0x0040
#define _IONBF 0x0004

FILE *fopen (const char *, const char *);
FILE *freopen (const char *, const char *, FILE *);
int fclose (FILE *);
int fflush (FILE *);
void setbuf (FILE *, char *);
int setvbuf (FILE *, char *, int, size_t);
int remove (const char *);
int rename (const char *, const char *);
FILE *tmpfile (void);
char *tmpnam (char *);
FILE *_popen (const char *, const char *);
int _pclose (FILE *);
int _fileno (FILE *);

int printf (const char *, ...);
int fprintf (FILE *, const char *, ...);
int sprintf (char *, const char *, ...);
/* Writes no terminating null when the output fills the buffer: size 4 with "abcd" stores just the
   four letters. */
int _snprintf (char *, size_t, const char *, ...);
int vprintf (const char *, va_list);
int vfprintf (FILE *, const char *, va_list);
int vsprintf (char *, const char *, va_list);
int _vsnprintf (char *, size_t, const char *, va_list);
int scanf (const char *, ...);
int fscanf (FILE *, const char *, ...);
int sscanf (const char *, const char *, ...);

int fgetc (FILE *);
int getc (FILE *);
int getchar (void);
char *fgets (char *, int, FILE *);
int ungetc (int, FILE *);
int fputc (int, FILE *);
int putc (int, FILE *);
int putchar (int);
int fputs (const char *, FILE *);
int puts (const char *);
size_t fread (void *, size_t, size_t, FILE *);
size_t fwrite (const void *, size_t, size_t, FILE *);

int fseek (FILE *, long, int);
long ftell (FILE *);
void rewind (FILE *);
int fgetpos (FILE *, fpos_t *);
int fsetpos (FILE *, const fpos_t *);
void clearerr (FILE *);
int feof (FILE *);
int ferror (FILE *);
void perror (const char *);

#endif
