/* Time and date, from the C run-time library msvcrt.dll, whose time_t is
   a 32-bit count of seconds.  */
#ifndef _TIME_H
#define _TIME_H

#ifndef _SIZE_T_DEFINED
#define _SIZE_T_DEFINED
typedef unsigned int size_t;
#endif
#ifndef NULL
#define NULL ((void *) 0)
#endif

typedef long time_t;
typedef long clock_t;

#define CLOCKS_PER_SEC 1000

struct tm
{
  int tm_sec;
  int tm_min;
  int tm_hour;
  int tm_mday;
  int tm_mon;
  int tm_year;
  int tm_wday;
  int tm_yday;
  int tm_isdst;
};

clock_t clock (void);
double difftime (time_t, time_t);
time_t mktime (struct tm *);
time_t time (time_t *);
char *asctime (const struct tm *);
char *ctime (const time_t *);
struct tm *gmtime (const time_t *);
struct tm *localtime (const time_t *);
size_t strftime (char *, size_t, const char *, const struct tm *);

#endif
