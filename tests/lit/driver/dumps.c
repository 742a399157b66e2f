// Dump files are named from the dump base, the pass number and the
// suffix; the combiner's totals and the end of branch profiling open
// their dumps at the end of the file.
// RUN: rm -rf %t && mkdir %t && touch %t/x.c
// RUN: %compiler -quiet -O2 -dcb -fprofile-arcs -dumpbase %t/base.c -o %t/x.s %t/x.c
// RUN: test -e %t/base.c.16.combine && test -e %t/base.c.14.bp
// RUN: %compiler -quiet -dcb -fprofile-arcs -o %t/y.s %t/x.c
// RUN: test -e %t/x.c.14.bp && test ! -e %t/x.c.16.combine
//
// -fmem-report prints the collector's figures at the finish.
// RUN: %compiler -quiet -fmem-report -o %t/z.s %t/x.c 2>&1 | FileCheck %s --check-prefix=MEM
// MEM: Size   Allocated        Used    Overhead
// MEM: {{^}}Total {{ *[0-9]+[ kM] *[0-9]+[ kM] *[0-9]+[ kM]$}}
