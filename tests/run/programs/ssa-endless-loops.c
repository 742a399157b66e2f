/* Loops that compute nothing and never end must not end: one whose
   counter is multiplied (an odd value times 3 is never 0) and one whose
   counter steps by one up to a bound it can never pass (i <= the largest
   unsigned).  Each spins in a thread of its own; a third thread reports
   after a while which loops still run and ends the program.  */
#include <stdio.h>
#include <windows.h>

/* The threads and the timer of kernel32.dll.  */
typedef DWORD (WINAPI *thread_routine) (void *);
HANDLE WINAPI CreateThread (void *, unsigned long, thread_routine, void *, DWORD, DWORD *);
void WINAPI Sleep (DWORD);
void WINAPI ExitProcess (unsigned);

static volatile unsigned odd = 7, largest = 0xffffffffu;
static volatile int ended_a, ended_b;

static void spin_product (unsigned i)
{
  for (;;) {
    if (i == 0)
      break;
    i *= 3;
  }
}

static void spin_counter (unsigned n)
{
  unsigned i = 0;
  for (;;) {
    if (i > n)
      break;
    i++;
  }
}

static DWORD WINAPI second (void *arg)
{
  (void) arg;
  spin_counter (largest);
  ended_b = 1;
  return 0;
}

static DWORD WINAPI watchdog (void *arg)
{
  (void) arg;
  Sleep (500);
  printf ("product loop %s, counter loop %s\n", ended_a ? "ended" : "runs", ended_b ? "ended" : "runs");
  fflush (stdout);
  ExitProcess (0);
  return 0;
}

int main (void)
{
  if (!CreateThread (NULL, 0, watchdog, NULL, 0, NULL) || !CreateThread (NULL, 0, second, NULL, 0, NULL))
    return 1;
  spin_product (odd);
  ended_a = 1;
  Sleep (0xffffffff);
  return 0;
}
