// A function called before its definition is recorded as an external
// function at the call; once it is defined the end of the file must not
// declare it again: after its COFF function records such a second record
// does not assemble ("C_EFCN symbol ... out of scope").  Functions that
// stay undefined keep their record.  Tabs of the output read "\t".
// RUN: %compiler -quiet -gcoff %s -o %t.coff.s
// RUN: sed 's/\t/\\t/g' %t.coff.s | FileCheck %s --match-full-lines --check-prefixes=BOTH,COFF
// RUN: i686-w64-mingw32-as --32 %t.coff.s -o %t.coff.o
// RUN: %compiler -quiet %s -o %t.s
// RUN: sed 's/\t/\\t/g' %t.s | FileCheck %s --match-full-lines --check-prefixes=BOTH,PLAIN
// RUN: i686-w64-mingw32-as --32 %t.s -o %t.o
// COFF:       \t.def\t_used;\t.val\t.;\t.scl\t-1;\t.endef
// PLAIN:      \t.def\t_used;\t.scl\t2;\t.type\t32;\t.endef
// PLAIN-NEXT: _used:
// BOTH-NOT:   \t.def\t_used;{{.*}}
// BOTH:       \t.def\t_elsewhere;\t.scl\t2;\t.type\t32;\t.endef
// BOTH-NOT:   \t.def\t_used;{{.*}}

long long used (void);
int elsewhere (int);

long long twice (void) { return used () * 2 + elsewhere (1); }

long long used (void) { return 1; }
