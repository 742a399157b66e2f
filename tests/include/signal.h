/* Signals, from the C run-time library msvcrt.dll.  */
#ifndef _SIGNAL_H
#define _SIGNAL_H

typedef int sig_atomic_t;

#define SIGINT 2
#define SIGILL 4
#define SIGFPE 8
#define SIGSEGV 11
#define SIGTERM 15
#define SIGBREAK 21
#define SIGABRT 22

/* Special handler values made from small integers; they are for passing and comparing, not for
   calling. */
#define SIG_DFL ((void (*) (int)) 0)
#define SIG_IGN ((void (*) (int)) 1)
#define SIG_ERR ((void (*) (int)) -1)

/* Returns the previous handler, or SIG_ERR on failure. */
void (*signal (int, void (*) (int))) (int);
int raise (int);

#endif
