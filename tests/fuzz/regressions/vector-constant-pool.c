// options: -msse
typedef int v2si __attribute__((vector_size(8)));
typedef float v4sf __attribute__((vector_size(16)));
typedef short v4hi __attribute__((vector_size(8)));
v2si y;
v4sf c;
v4hi h;
void f(short x) {
  y = (v2si)0LL;
  // The low half, 2, becomes element 0 and the high half, 1, element 1.
  y = (v2si)0x100000002LL;
  c = (v4sf){0, 0, 0, 0};
  h = (v4hi){x, 2, 3, 4};
}
