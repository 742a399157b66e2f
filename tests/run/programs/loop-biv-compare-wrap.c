/* Loops left early whose counter is also compared with a bound far
   beyond the array it indexes.  Rewriting that comparison against the
   reduced address (a + i * 12 < a + bound * 12) would wrap the new bound
   round the address space and leave the loop after its first pass.  */
#include <stdio.h>

int a[48] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 8, 7, 6, 5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 2, 3};
volatile int vz;

int scan_big(int k) { int i, n = 0; for (i = 0; i < 0x40000000; i++) { n += a[i * 3]; if (n > k) break; } return n; }
int scan_huge(int k) { int i, n = 0; for (i = 0; i < 0x7ffffff0; i++) { n += a[i * 3]; if (n > k) break; } return n; }
int scan_fits(int k) { int i, n = 0; for (i = 0; i < 0x100000; i++) { n += a[i * 3]; if (n > k) break; } return n; }

int main(void) {
  printf("%d %d %d\n", scan_big(vz + 20), scan_huge(vz + 20), scan_fits(vz + 20));
  printf("%d %d %d\n", scan_big(vz + 2), scan_huge(vz + 30), scan_fits(vz));
  return 0;
}
