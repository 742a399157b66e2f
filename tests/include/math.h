/* Mathematics, from the C run-time library msvcrt.dll (double only).  */
#ifndef _MATH_H
#define _MATH_H

/* Infinity: a double product that overflows to it.  */
#define HUGE_VAL (1e300 * 1e300)
#define INFINITY ((float) HUGE_VAL)

double acos (double);
double asin (double);
double atan (double);
double atan2 (double, double);
double cos (double);
double sin (double);
double tan (double);
double cosh (double);
double sinh (double);
double tanh (double);
double exp (double);
double frexp (double, int *);
double ldexp (double, int);
double log (double);
double log10 (double);
double modf (double, double *);
double pow (double, double);
double sqrt (double);
double ceil (double);
double fabs (double);
double floor (double);
double fmod (double, double);

#endif
