// The alias sets of an array of 8000 dimensions, each a subset of the
// next: every set kept a copy of all the sets below it, so -O2 took memory
// in the square of the depth (1.5 GB here, against 20 MB at -O0); the
// sets now keep one edge per subset recorded.  The structure around the
// array still conflicts with its elements.  (The quarantine of the
// address checker, which would hide the difference, is off.)
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 -c "n = 8000; print('struct s { int a' + '[1]' * n + '; float x; } v;'); print('int f(struct s *p, int i) { p->a' + '[0]' * (n - 1) + '[i] = 1; p->x = 2; return p->a' + '[0]' * n + '; }')" > deep.c
// RUN: env ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0 timeout 60 %S/../Inputs/max-rss.py 150 %compiler -quiet -O2 deep.c -o deep.s
// RUN: FileCheck %s --input-file=deep.s
// CHECK: _f:
