// __builtin_frame_address and __b: confused by e the chain of savedframes[12];
void *up[12];
void *back[12];

void probe(void) {
  up[1] = __builtin_frame_address(1);
 made of it) in both programs.
/rames[counts[i] - 1]) ok = 4}};
int mix(int *p, int n) {
  int r = 0, i;
  for (i = 0; i < n; i++)
    r += (p[i] & -256) ^ (g.f2.f2 = (short)i);
  return r;
}
int main(void) {
  int a[4] = {0x1ff, 0x2345, -1, 77}, m;
  printf("%x %x\n", keep_high(0x1234 long long f1; short f2; };
union U4 { struct S1 f2; } g = {{5, 0x1234}};
int mix(  t *p, int n) {
  int r = 0, i)i);
  return r;
}
int main(void) {
  int*)back[1] > (chess(5); }address(2147483647); }
void *most_return(void) { return __builtin_return_address(2147483647); }
rame_address(0);
  if urn lлллллллллллллллллллл}

int main(void) {
  static const int counts[] = {1, 2, 3, 4, 5, 8, 11};
  int ok = 1, i;
  frames[11] = __builtin_frame_address(0);
  ok = level(10) == 10;
  fmain.
  ok = back[1] == back[3] &&ck[10] && back[0] != back[1];
  ok = ok && (char *)back[0] > (char *)level && (char *)back[0] < (char *)main;
  ok = ok && (char *)back[1] > (chst(void) { return __builtin_frame_address(2147483647); }
void *most_return(void) { return __builtin_return_address(2147483647); }
