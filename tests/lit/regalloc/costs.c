// Register costs are summed over every reference, weighted by the block
// frequency: the frame pointer, which addresses every local at -O0, and a
// value used many times in a loop stay within the range of the sums.
// RUN: %compiler -quiet -O0 %s -o %t.s
// RUN: i686-w64-mingw32-as --32 %t.s -o %t.o
// RUN: %compiler -quiet -O2 %s -o %t2.s
// RUN: i686-w64-mingw32-as --32 %t2.s -o %t2.o

#define R4(x) x x x x
#define R256(x) R4 (R4 (R4 (R4 (x))))

int frame (void)
{
  int a = 1, b = 2, c = 3;
  R256 (a = b + c; b = c + a; c = a + b;)
  return a;
}

int loop (int n, int k)
{
  int s = 0, i;
  for (i = 0; i < n; i++)
    {
      R256 (s += k;)
    }
  return s;
}
