// An integer constant taken as a vector is written from the constant pool
// element by element; a zero vector stored into memory is loaded into a
// vector register first; a constructor's elements are stored in memory and
// the vector loaded whole.
// RUN: %compiler -quiet -O0 -mmmx %s -o - | FileCheck %s --check-prefix=MMX
// RUN: %compiler -quiet -O2 -mmmx %s -o - | FileCheck %s --check-prefix=MMX
// RUN: %compiler -quiet -O0 -msse -DWITH_SSE %s -o - | FileCheck %s --check-prefixes=MMX,SSE
// RUN: %compiler -quiet -O2 -msse -DWITH_SSE %s -o - | FileCheck %s --check-prefixes=MMX,SSE
// RUN: %compiler -quiet -O2 -msse -msse2 -DWITH_SSE %s -o - | FileCheck %s --check-prefixes=MMX,SSE
typedef int v2si __attribute__((vector_size(8)));
typedef short v4hi __attribute__((vector_size(8)));
v2si y;
v4hi h;
// MMX-LABEL: LC0:
// MMX-NEXT:  .long 2
// MMX-NEXT:  .long 1
// MMX-LABEL: _pool:
// MMX:       movq {{.*}}, %mm{{[0-7]}}
// MMX:       movq %mm{{[0-7]}}, _y
void pool(void) { y = (v2si)0x100000002LL; }
// MMX-LABEL: _zero:
// MMX:       movq {{.*}}, %mm{{[0-7]}}
// MMX:       movq %mm{{[0-7]}}, _y
void zero(void) { y = (v2si)0LL; }
// MMX-LABEL: _built:
// MMX:       movw
// MMX:       movq {{.*}}, %mm{{[0-7]}}
// MMX:       movq %mm{{[0-7]}}, _h
void built(short x) { h = (v4hi){x, 2, 3, 4}; }
#ifdef WITH_SSE
typedef float v4sf __attribute__((vector_size(16)));
typedef int v4si __attribute__((vector_size(16)));
v4sf c;
v4si s;
// SSE-LABEL: _fzero:
// SSE:       movaps {{.*}}, %xmm{{[0-7]}}
// SSE:       movaps %xmm{{[0-7]}}, _c
void fzero(void) { c = (v4sf){0, 0, 0, 0}; }
// SSE-LABEL: _ibuilt:
// SSE:       movaps %xmm{{[0-7]}}, _s
void ibuilt(int x) { s = (v4si){1, x, 3, 4}; }
#endif
