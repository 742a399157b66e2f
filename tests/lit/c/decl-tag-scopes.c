// Tags found through the scopes: redefinitions in one scope, inner scopes
// that hide a tag or complete a forward reference of their own, references
// of the wrong kind (reported at once in the scope of the tag, else at the
// next declaration), a newer tag of the same name in one scope hiding the
// older, tags of a parameter list seen in the body, the tags of a for
// loop's declaration; the empty declarations of unnamed tags.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only -std=c99 tags.c 2>&1 | FileCheck %s --match-full-lines
// CHECK:      tags.c:2: redefinition of `struct s'
// CHECK-NEXT: tags.c:3: redefinition of `union u'
// CHECK-NEXT: tags.c:4: redeclaration of `enum e'
// CHECK-NEXT: tags.c:5: `s' defined as wrong kind of tag
// CHECK-NEXT: tags.c: In function `g1':
// CHECK-NEXT: tags.c:10: redefinition of `struct s'
// CHECK-NEXT: tags.c:12: `s' defined as wrong kind of tag
// CHECK-NEXT: tags.c: In function `g2':
// CHECK-NEXT: tags.c:17: `s' defined as wrong kind of tag
// CHECK-NEXT: tags.c:17: sizeof applied to an incomplete type
// CHECK-NEXT: tags.c: At top level:
// CHECK-NEXT: tags.c:18: warning: structure defined inside parms
// CHECK-NEXT: tags.c:18: warning: `struct pt' declared inside parameter list
// CHECK-NEXT: tags.c:18: warning: its scope is only this definition or declaration, which is probably not what you want
// CHECK-NEXT: tags.c: In function `g4':
// CHECK-NEXT: tags.c:19: `f' defined as wrong kind of tag
// CHECK-NEXT: tags.c: At top level:
// CHECK-NEXT: tags.c:20: `s' defined as wrong kind of tag
// CHECK-NEXT: tags.c: In function `g6':
// CHECK-NEXT: tags.c:23: storage size of `x' isn't known
// CHECK-NEXT: tags.c: In function `g7':
// CHECK-NEXT: tags.c:24: `struct s2' declared in `for' loop initial declaration
// CHECK-NEXT: tags.c: At top level:
// CHECK-NEXT: tags.c:25: warning: structure defined inside parms
// CHECK-NEXT: tags.c:25: warning: `struct q' declared inside parameter list
// CHECK-NEXT: tags.c: In function `g9':
// CHECK-NEXT: tags.c:26: `f' defined as wrong kind of tag
// CHECK-NEXT: tags.c: In function `g10':
// CHECK-NEXT: tags.c:27: `f' defined as wrong kind of tag
// CHECK-NEXT: tags.c:27: `f' defined as wrong kind of tag
// CHECK-NEXT: tags.c:27: warning: initialization from incompatible pointer type
// CHECK-NEXT: tags.c: At top level:
// CHECK-NEXT: tags.c:28: warning: unnamed struct/union that defines no instances
// CHECK-NEXT: tags.c: In function `g11':
// CHECK-NEXT: tags.c:28: warning: unnamed struct/union that defines no instances
// CHECK-NOT:  {{.}}

//--- tags.c
struct s { int a; };
struct s { int b; };
union u { int a; }; union u { int b; };
enum e { E1 }; enum e { E2 };
struct s *ps; union s *wrong;
struct f; struct f *pf;
void g1(void) {
  struct s { char c; } inner;
  struct s *q = &inner;
  struct s { char d; };
  struct f { long l; } fl;
  { struct f *pf2 = &fl; struct s *r = &inner; union s *w; }
  struct later *pl;
  { struct later { int z; } lz; pl = 0; }
}
struct f { int i; };
int g2(struct f *p) { return p->i + sizeof (struct s); }
void g3(struct pt { int x; } *p);
void g4(void) { union s *w; enum f *e; }
struct s;
struct fwd;
void g5(void) { struct fwd; struct fwd { int k; } v; { struct fwd *p = &v; } }
int g6(void) { struct fwd x; return 0; }
void g7(void) { for (struct s2 { int m; } y = {0};;) break; }
int g8(struct q { int a; } *p) { struct q v = *p; struct q *r = &v; return r->a; }
void g9(void) { { union f *x; } int after; }
void g10(void) { struct f *p; { union f *x; struct f { char c; } *y = p; } }
struct { int a; }; enum { E3 }; void g11(void) { struct q2 { int a; }; struct q2; union { int b; }; }
