// The warnings of #pragma pack, each on the pragma's own line; every
// form but the one with junk after it is ignored.
// RUN: %compiler -quiet -fsyntax-only -o %t.s %s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      {{.*}}attr-pragma-pack.c:23: warning: alignment must be a small power of two, not 3
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:24: warning: missing '(' after '#pragma pack' - ignored
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:25: warning: #pragma pack (pop) encountered without matching #pragma pack (push, <n>)
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:27: warning: #pragma pack(pop, b) encountered without matching #pragma pack(push, b, <n>)
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:28: warning: malformed '#pragma pack(push[, id], <n>)' - ignored
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:29: warning: malformed '#pragma pack(push[, id], <n>)' - ignored
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:30: warning: malformed '#pragma pack(pop[, id])' - ignored
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:31: warning: unknown action 'foo' for '#pragma pack' - ignored
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:32: warning: junk at end of '#pragma pack'
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:33: warning: malformed '#pragma pack' - ignored
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:34: warning: malformed '#pragma pack' - ignored
// CHECK-NEXT: {{.*}}attr-pragma-pack.c:36: warning: alignment must be a small power of two, not 32
// CHECK-NOT:  {{.}}
//
// With -Wall the pragma is known: no "ignoring #pragma".
// RUN: %compiler -quiet -fsyntax-only -Wall -o %t.s %s 2>&1 | FileCheck %s --check-prefix=ALL
// ALL-NOT: ignoring

#pragma pack(1)
#pragma pack(3)
#pragma pack
#pragma pack(pop)
#pragma pack(push, a, 2)
#pragma pack(pop, b)
#pragma pack(push 4)
#pragma pack(push, a)
#pragma pack(pop, 4)
#pragma pack(foo)
#pragma pack(1) x
#pragma pack(1.5)
#pragma pack(2
int x;
#pragma pack(push, 32)
