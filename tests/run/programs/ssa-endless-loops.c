/* Loops that compute nothing and never end must not end: one whose
   counter is multiplied (an odd value times 3 is never 0), one whose
   counter steps by one up to a bound it can never pass (i <= the largest
   unsigned), and one that goes back to its head two ways, stepping up one
   way and down the other, so that its counter goes 0, 1, 0, 1 ... between
   its two bounds.  Each spins in a thread of its own; another thread
   reports after a while which loops still run and ends the program.  */
#include <stdio.h>
#include <windows.h>

/* The threads and the timer of kernel32.dll.  */
typedef DWORD (WINAPI *thread_routine) (void *);
HANDLE WINAPI CreateThread (void *, unsigned long, thread_routine, void *, DWORD, DWORD *);
void WINAPI Sleep (DWORD);
void WINAPI ExitProcess (unsigned);

static volatile unsigned odd = 7, largest = 0xffffffffu;
static volatile int high = 5, low = -5;
static volatile int ended_a, ended_b, ended_c;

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

static void spin_two_ways (int n, int m)
{
  int i = 0;
 top:
  if (i & 1) {
    if (i <= m)
      return;
    i--;
    goto top;
  }
  if (i >= n)
    return;
  i++;
  goto top;
}

static DWORD WINAPI third (void *arg)
{
  (void) arg;
  spin_two_ways (high, low);
  ended_c = 1;
  return 0;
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
  printf ("product loop %s, counter loop %s, two-way loop %s\n", ended_a ? "ended" : "runs",
          ended_b ? "ended" : "runs", ended_c ? "ended" : "runs");
  fflush (stdout);
  ExitProcess (0);
  return 0;
}

int main (void)
{
  if (!CreateThread (NULL, 0, watchdog, NULL, 0, NULL) || !CreateThread (NULL, 0, second, NULL, 0, NULL) ||
      !CreateThread (NULL, 0, third, NULL, 0, NULL))
    return 1;
  spin_product (odd);
  ended_a = 1;
  Sleep (0xffffffff);
  return 0;
}
