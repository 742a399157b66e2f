/* Locales, from the C run-time library msvcrt.dll.  */
#ifndef _LOCALE_H
#define _LOCALE_H

#ifndef NULL
#define NULL ((void *) 0)
#endif

/* Categories for setlocale's first argument; LC_ALL selects all the others at once. */
#define LC_ALL 0
#define LC_COLLATE 1
#define LC_CTYPE 2
#define LC_MONETARY 3
#define LC_NUMERIC 4
#define LC_TIME 5

struct lconv
{
  char *decimal_point;
  char *thousands_sep;
  char *grouping;
  char *int_curr_symbol;
  char *currency_symbol;
  char *mon_decimal_point;
  char *mon_thousands_sep;
  char *mon_grouping;
  char *positive_sign;
  char *negative_sign;
  /* From here on the char members hold small numbers, not text; CHAR_MAX means the locale gives no
     value. */
  char int_frac_digits;
  char frac_digits;
  char p_cs_precedes;
  char p_sep_by_space;
  char n_cs_precedes;
  char n_sep_by_space;
  char p_sign_posn;
  char n_sign_posn;
};

char *setlocale (int, const char *);
/* The result belongs to the library, and a later call may overwrite it. */
struct lconv *localeconv (void);

#endif
