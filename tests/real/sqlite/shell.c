/* A small SQL shell over the SQLite library, and the library's operating
   system layer for a build without one (SQLITE_OS_OTHER): a file system
   over the C run-time's streams, randomness and time from the run-time.

   The shell reads SQL from standard input, or from the file its first
   argument names, and runs it statement by statement against an in-memory
   database.  Each result row is printed as its columns separated by '|':
   NULL as "NULL", a blob in hexadecimal as X'..', other values as their
   text.  A failing statement prints "Error: " and the library's message
   and the shell goes on.  A line that starts with '.' outside a statement
   is a command:

     .open NAME     closes the database and opens NAME (":memory:" for a
                    new in-memory one), creating the file if need be
     .print TEXT    prints TEXT

   The exit status is 0, or 1 when the input cannot be read or a database
   cannot be opened.

   Locking is a no-op: one process uses the files.  */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <io.h>
#include "sqlite3.h"

/* The file system.  */

#define SHELL_MAX_PATH 260

typedef struct shell_file
{
  sqlite3_file base;
  FILE *stream;
  /* The name to remove when the file is closed, or empty.  */
  char remove_on_close[SHELL_MAX_PATH];
} shell_file;

/* Seeks to OFFSET, which must fit the run-time's long offsets.  */
static int shell_seek (FILE *stream, sqlite3_int64 offset)
{
  if (offset < 0 || offset > 0x7fffffff)
    return 0;
  return fseek (stream, (long) offset, SEEK_SET) == 0;
}

static int shell_close (sqlite3_file *file)
{
  shell_file *f = (shell_file *) file;
  int failed = fclose (f->stream) != 0;
  if (f->remove_on_close[0])
    remove (f->remove_on_close);
  return failed ? SQLITE_IOERR_CLOSE : SQLITE_OK;
}

static int shell_read (sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
  shell_file *f = (shell_file *) file;
  size_t got;
  if (!shell_seek (f->stream, offset))
    return SQLITE_IOERR_READ;
  got = fread (buffer, 1, (size_t) amount, f->stream);
  if (got == (size_t) amount)
    return SQLITE_OK;
  if (ferror (f->stream))
    {
      clearerr (f->stream);
      return SQLITE_IOERR_READ;
    }
  /* Past the end: the rest reads as zeros.  */
  clearerr (f->stream);
  memset ((char *) buffer + got, 0, (size_t) amount - got);
  return SQLITE_IOERR_SHORT_READ;
}

static int shell_write (sqlite3_file *file, const void *buffer, int amount,
                        sqlite3_int64 offset)
{
  shell_file *f = (shell_file *) file;
  if (!shell_seek (f->stream, offset)
      || fwrite (buffer, 1, (size_t) amount, f->stream) != (size_t) amount)
    return SQLITE_IOERR_WRITE;
  return SQLITE_OK;
}

static int shell_truncate (sqlite3_file *file, sqlite3_int64 size)
{
  shell_file *f = (shell_file *) file;
  if (size < 0 || size > 0x7fffffff || fflush (f->stream) != 0
      || _chsize (_fileno (f->stream), (long) size) != 0)
    return SQLITE_IOERR_TRUNCATE;
  return SQLITE_OK;
}

static int shell_sync (sqlite3_file *file, int flags)
{
  shell_file *f = (shell_file *) file;
  (void) flags;
  return fflush (f->stream) == 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

static int shell_file_size (sqlite3_file *file, sqlite3_int64 *size)
{
  shell_file *f = (shell_file *) file;
  long end;
  if (fseek (f->stream, 0, SEEK_END) != 0 || (end = ftell (f->stream)) < 0)
    return SQLITE_IOERR_FSTAT;
  *size = end;
  return SQLITE_OK;
}

static int shell_lock (sqlite3_file *file, int level)
{
  (void) file;
  (void) level;
  return SQLITE_OK;
}

static int shell_check_reserved_lock (sqlite3_file *file, int *reserved)
{
  (void) file;
  *reserved = 0;
  return SQLITE_OK;
}

static int shell_file_control (sqlite3_file *file, int op, void *argument)
{
  (void) file;
  (void) op;
  (void) argument;
  return SQLITE_NOTFOUND;
}

static int shell_sector_size (sqlite3_file *file)
{
  (void) file;
  return 512;
}

static int shell_device_characteristics (sqlite3_file *file)
{
  (void) file;
  return 0;
}

static const sqlite3_io_methods shell_io_methods = {
  1,
  shell_close,
  shell_read,
  shell_write,
  shell_truncate,
  shell_sync,
  shell_file_size,
  shell_lock,
  shell_lock,
  shell_check_reserved_lock,
  shell_file_control,
  shell_sector_size,
  shell_device_characteristics
};

/* Names for the temporary files the library asks for without a name.  */
static unsigned shell_temporary_count;

static int shell_open (sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file,
                       int flags, int *out_flags)
{
  shell_file *f = (shell_file *) file;
  char temporary[SHELL_MAX_PATH];
  FILE *stream = NULL;
  (void) vfs;
  memset (f, 0, sizeof *f);
  if (!name)
    {
      sprintf (temporary, "shell-temporary-%u.tmp", ++shell_temporary_count);
      name = temporary;
      flags |= SQLITE_OPEN_DELETEONCLOSE | SQLITE_OPEN_CREATE;
    }
  if (strlen (name) >= SHELL_MAX_PATH)
    return SQLITE_CANTOPEN;
  if (flags & SQLITE_OPEN_READONLY)
    stream = fopen (name, "rb");
  else
    {
      if (!(flags & SQLITE_OPEN_EXCLUSIVE))
        stream = fopen (name, "r+b");
      else if ((stream = fopen (name, "rb")) != NULL)
        {
          /* An exclusive creation of a file that exists fails.  */
          fclose (stream);
          return SQLITE_CANTOPEN;
        }
      if (!stream && (flags & SQLITE_OPEN_CREATE))
        stream = fopen (name, "w+b");
    }
  if (!stream)
    return SQLITE_CANTOPEN;
  f->base.pMethods = &shell_io_methods;
  f->stream = stream;
  if (flags & SQLITE_OPEN_DELETEONCLOSE)
    strcpy (f->remove_on_close, name);
  if (out_flags)
    *out_flags = flags;
  return SQLITE_OK;
}

static int shell_delete (sqlite3_vfs *vfs, const char *name, int sync_directory)
{
  FILE *stream;
  (void) vfs;
  (void) sync_directory;
  if (remove (name) == 0)
    return SQLITE_OK;
  /* A file that is not there counts as deleted.  */
  if ((stream = fopen (name, "rb")) == NULL)
    return SQLITE_IOERR_DELETE_NOENT;
  fclose (stream);
  return SQLITE_IOERR_DELETE;
}

static int shell_access (sqlite3_vfs *vfs, const char *name, int flags, int *result)
{
  FILE *stream;
  (void) vfs;
  stream = fopen (name, flags == SQLITE_ACCESS_READWRITE ? "r+b" : "rb");
  *result = stream != NULL;
  if (stream)
    fclose (stream);
  return SQLITE_OK;
}

static int shell_full_pathname (sqlite3_vfs *vfs, const char *name, int size, char *out)
{
  (void) vfs;
  if ((int) strlen (name) >= size)
    return SQLITE_CANTOPEN;
  strcpy (out, name);
  return SQLITE_OK;
}

static int shell_randomness (sqlite3_vfs *vfs, int size, char *out)
{
  int i;
  (void) vfs;
  srand ((unsigned) time (NULL));
  for (i = 0; i < size; i++)
    out[i] = (char) (rand () >> 3);
  return size;
}

static int shell_sleep (sqlite3_vfs *vfs, int microseconds)
{
  (void) vfs;
  return microseconds;
}

/* The time as a Julian day number.  */
static int shell_current_time (sqlite3_vfs *vfs, double *now)
{
  (void) vfs;
  *now = 2440587.5 + (double) time (NULL) / 86400.0;
  return SQLITE_OK;
}

static int shell_last_error (sqlite3_vfs *vfs, int size, char *out)
{
  (void) vfs;
  if (size > 0)
    out[0] = 0;
  return 0;
}

static sqlite3_vfs shell_vfs = {
  1,
  sizeof (shell_file),
  SHELL_MAX_PATH,
  NULL,
  "shell",
  NULL,
  shell_open,
  shell_delete,
  shell_access,
  shell_full_pathname,
  NULL,
  NULL,
  NULL,
  NULL,
  shell_randomness,
  shell_sleep,
  shell_current_time,
  shell_last_error
};

int sqlite3_os_init (void)
{
  return sqlite3_vfs_register (&shell_vfs, 1);
}

int sqlite3_os_end (void)
{
  return SQLITE_OK;
}

/* The shell.  */

static void print_value (sqlite3_stmt *statement, int column)
{
  switch (sqlite3_column_type (statement, column))
    {
    case SQLITE_NULL:
      fputs ("NULL", stdout);
      break;
    case SQLITE_BLOB:
      {
        const unsigned char *bytes = sqlite3_column_blob (statement, column);
        int n = sqlite3_column_bytes (statement, column), i;
        fputs ("X'", stdout);
        for (i = 0; i < n; i++)
          printf ("%02X", bytes[i]);
        putchar ('\'');
        break;
      }
    default:
      fwrite (sqlite3_column_text (statement, column), 1,
              (size_t) sqlite3_column_bytes (statement, column), stdout);
      break;
    }
}

/* Runs every statement of SQL, printing rows and errors.  */
static void run_sql (sqlite3 *db, const char *sql)
{
  while (*sql)
    {
      sqlite3_stmt *statement = NULL;
      const char *rest = sql;
      int status = sqlite3_prepare_v2 (db, sql, -1, &statement, &rest);
      if (status != SQLITE_OK)
        {
          printf ("Error: %s\n", sqlite3_errmsg (db));
          return;
        }
      sql = rest;
      if (!statement)
        continue;               /* white space or a comment */
      while ((status = sqlite3_step (statement)) == SQLITE_ROW)
        {
          int n = sqlite3_column_count (statement), i;
          for (i = 0; i < n; i++)
            {
              if (i > 0)
                putchar ('|');
              print_value (statement, i);
            }
          putchar ('\n');
        }
      if (status != SQLITE_DONE)
        printf ("Error: %s\n", sqlite3_errmsg (db));
      sqlite3_finalize (statement);
    }
}

static int open_database (const char *name, sqlite3 **db)
{
  if (sqlite3_open_v2 (name, db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, NULL)
      != SQLITE_OK)
    {
      fprintf (stderr, "shell: cannot open %s: %s\n", name,
               *db ? sqlite3_errmsg (*db) : "out of memory");
      return 0;
    }
  return 1;
}

/* The whole of STREAM as a string, or null.  */
static char *read_all (FILE *stream)
{
  size_t size = 0, capacity = 65536, got;
  char *text = malloc (capacity), *grown;
  if (!text)
    return NULL;
  while ((got = fread (text + size, 1, capacity - size - 1, stream)) > 0)
    {
      size += got;
      if (capacity - size - 1 == 0)
        {
          capacity *= 2;
          if (!(grown = realloc (text, capacity)))
            {
              free (text);
              return NULL;
            }
          text = grown;
        }
    }
  if (ferror (stream))
    {
      free (text);
      return NULL;
    }
  text[size] = 0;
  return text;
}

/* Takes the line that starts at TEXT out as a string (its end replaced
   by a null) and returns the start of the next one.  */
static char *next_line (char *text)
{
  char *end = strchr (text, '\n');
  if (!end)
    return text + strlen (text);
  if (end > text && end[-1] == '\r')
    end[-1] = 0;
  *end = 0;
  return end + 1;
}

int main (int argc, char **argv)
{
  FILE *input = stdin;
  sqlite3 *db = NULL;
  char *text, *line, *statement;
  size_t pending = 0;
  int status = 0;

  if (argc > 1 && !(input = fopen (argv[1], "rb")))
    {
      fprintf (stderr, "shell: cannot open %s\n", argv[1]);
      return 1;
    }
  if (!(text = read_all (input)))
    {
      fprintf (stderr, "shell: cannot read the input\n");
      return 1;
    }
  if (!(statement = malloc (strlen (text) + 2)) || !open_database (":memory:", &db))
    {
      free (text);
      free (statement);
      sqlite3_close (db);
      return 1;
    }

  /* Lines gather into a statement until it is complete; commands stand
     alone on their lines.  */
  for (line = text; *line;)
    {
      char *next = next_line (line);
      const char *start = line + strspn (line, " \t");
      if (pending == 0 && (start[0] == 0 || strncmp (start, "--", 2) == 0))
        ;                       /* blank or a comment between statements */
      else if (pending == 0 && line[0] == '.')
        {
          if (strncmp (line, ".open ", 6) == 0)
            {
              sqlite3_close (db);
              db = NULL;
              if (!open_database (line + 6, &db))
                {
                  status = 1;
                  break;
                }
            }
          else if (strncmp (line, ".print ", 7) == 0)
            puts (line + 7);
          else
            printf ("Error: unknown command %s\n", line);
        }
      else
        {
          size_t n = strlen (line);
          memcpy (statement + pending, line, n);
          pending += n;
          statement[pending++] = '\n';
          statement[pending] = 0;
          if (sqlite3_complete (statement))
            {
              run_sql (db, statement);
              pending = 0;
            }
        }
      line = next;
    }
  if (pending > 0 && status == 0)
    run_sql (db, statement);
  sqlite3_close (db);
  free (statement);
  free (text);
  if (input != stdin)
    fclose (input);
  return status;
}
