// __builtin_frame_address and __builtin_return_address of a count N walk
// the chain of saved frame pointers N times: a row of loads for a few
// links, a counted loop beyond, so that neither the code nor the time to
// compile it grows with N.  The walks find the frames that the levels of a
// recursion recorded, and the return addresses inside the callers.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O0 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O1 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK: frames 1 2 3 4 5 8 11: ok
// CHECK: returns: ok
// A count of 2147483647 is a loop of the same size as one of 5.
// RUN: %compiler -quiet -O2 big.c && FileCheck %s --check-prefix=BIG --input-file=big.s
// BIG-LABEL: _five:
// BIG:       movl $5,
// BIG:       jne
// BIG-LABEL: _most:
// BIG:       movl $2147483647,
// BIG:       jne
// BIG-LABEL: _most_return:
// BIG:       movl $2147483647,
// BIG:       jne

//--- t.c
int printf(const char *, ...);

void *frames[12];
void *up[12];
void *back[12];

void probe(void) {
  up[1] = __builtin_frame_address(1);
  up[2] = __builtin_frame_address(2);
  up[3] = __builtin_frame_address(3);
  up[4] = __builtin_frame_address(4);
  up[5] = __builtin_frame_address(5);
  up[8] = __builtin_frame_address(8);
  up[11] = __builtin_frame_address(11);
  back[0] = __builtin_return_address(0);
  back[1] = __builtin_return_address(1);
  back[3] = __builtin_return_address(3);
  back[6] = __builtin_return_address(6);
  back[10] = __builtin_return_address(10);
  back[11] = __builtin_return_address(11);
}

// frames[n] is the frame of level (n); probe is called from level (0).
int level(int n) {
  frames[n] = __builtin_frame_address(0);
  if (n == 0) {
    probe();
    return 0;
  }
  return level(n - 1) + 1;
}

int main(void) {
  static const int counts[] = {1, 2, 3, 4, 5, 8, 11};
  int ok = 1, i;
  frames[11] = __builtin_frame_address(0);
  ok = level(10) == 10;
  for (i = 0; i < 7; i++)
    if (up[counts[i]] != frames[counts[i] - 1]) ok = 0;
  printf("frames 1 2 3 4 5 8 11: %s\n", ok ? "ok" : "wrong");
  // Levels 1 to 10 return to the same place in level, after the recursive
  // call; level 0 returns after the call of probe, level 11 into main.
  ok = back[1] == back[3] && back[1] == back[6] && back[1] == back[10] && back[0] != back[1];
  ok = ok && (char *)back[0] > (char *)level && (char *)back[0] < (char *)main;
  ok = ok && (char *)back[1] > (char *)level && (char *)back[1] < (char *)main && (char *)back[11] > (char *)main;
  printf("returns: %s\n", ok ? "ok" : "wrong");
  return 0;
}

//--- big.c
void *five(void) { return __builtin_frame_address(5); }
void *most(void) { return __builtin_frame_address(2147483647); }
void *most_return(void) { return __builtin_return_address(2147483647); }
