/* A switch whose arms all compute a value nobody reads: its jump table
   goes with the jump, and the insn loading the table's address is dead
   too.  Deleting that insn once crashed the compiler at -O1.  */
#include <stdio.h>

int sink;

void
f (int k, int m)
{
  int r = 0;
  switch (k)
    {
    case 0: r = m + 1; break;
    case 1: r = m * 2; break;
    case 2: r = m - 4; break;
    case 3: r = 11; break;
    case 4: r = m ^ 5; break;
    case 5: r = m << 1; break;
    default: r = 3; break;
    }
  (void) r;
  sink += k;
}

int
main (void)
{
  int k;
  for (k = -2; k < 9; k++)
    f (k, k * 3);
  printf ("%d\n", sink);
  return 0;
}
