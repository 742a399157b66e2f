// A test of a pointer against zero goes when every path into it has
// already loaded or stored through the pointer, unchanged since: a test
// that never jumps is deleted with its comparison, one that always jumps
// becomes a plain jump followed by a barrier.  It stays when the pointer
// was reloaded (even from itself), changed, dereferenced on one path only,
// or read through a volatile access, and everywhere under
// -fno-delete-null-pointer-checks.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dj t.c -o t.s
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: FileCheck %s --check-prefix=JUMP --input-file=t.c.03.jump
// RUN: %compiler -quiet -O2 -fno-delete-null-pointer-checks t.c -o off.s
// RUN: FileCheck %s --check-prefix=OFF --input-file=off.s

int use (int);

// The jump skips the call when q != 0: always taken.
// ASM-LABEL: _load_then_eq:
// ASM-NOT:   test
// ASM-NOT:   call
// ASM:       ret
// JUMP-LABEL: ;; Function load_then_eq
// JUMP:       Purged edges from bb 0
// JUMP:       (insn {{[0-9]+}} {{.*}} (set (reg/v:SI [[P:[0-9]+]])
// JUMP-NEXT:    (mem:SI (reg/v/f:SI
// JUMP-NEXT:  (nil))
// JUMP:       (jump_insn [[J:[0-9]+]] {{.*}} (set (pc)
// JUMP-NEXT:    (label_ref [[L:[0-9]+]]))
// JUMP:       (barrier {{[0-9]+}} [[J]]
// JUMP-NOT:   jump_insn
// JUMP:       (code_label [[L]]
// JUMP-NOT:   jump_insn
// OFF-LABEL:  _load_then_eq:
// OFF:        test
int load_then_eq (int *q)
{
  int p = *q;
  if (q == 0)
    return use (1);
  return p;
}

// The jump around the call is taken when q == 0: never taken, deleted.
// ASM-LABEL: _load_then_ne:
// ASM-NOT:   test
// ASM:       {{call|jmp}} _use
// ASM:       ret
// JUMP-LABEL: ;; Function load_then_ne
// JUMP:       Purged non-fallthru edges from bb 0
// JUMP-NOT:   jump_insn
// JUMP-LABEL: ;; Function store_then_eq
int load_then_ne (int *q)
{
  int p = *q;
  if (q != 0)
    p += use (2);
  return p + 3;
}

// A store through q and a test in the block that joins two paths which
// both load through q.
// ASM-LABEL: _store_then_eq:
// ASM-NOT:   test
// ASM:       ret
// ASM-LABEL: _both_paths:
// ASM-NOT:   call
// ASM:       .def
int store_then_eq (int *q)
{
  *q = 1;
  if (q == 0)
    return use (5);
  return 6;
}
int both_paths (int *q, int c)
{
  int p;
  if (c)
    p = *q + 1;
  else
    p = *q - 1;
  if (q == 0)
    return use (10);
  return p;
}

// Kept: the load's destination is the pointer itself; q changed after the
// load; a load on one path only; a volatile load.
// ASM-LABEL: _reload_kept:
// ASM:       test
// ASM:       {{call|jmp}} _use
// ASM-LABEL: _changed_kept:
// ASM:       test
// ASM:       {{call|jmp}} _use
// ASM-LABEL: _one_path_kept:
// ASM:       test
// ASM:       test
// ASM:       {{call|jmp}} _use
// ASM-LABEL: _volatile_kept:
// ASM:       test
// ASM:       {{call|jmp}} _use
int reload_kept (int **q)
{
  q = (int **) *q;
  if (q == 0)
    return use (3);
  return 4;
}
int changed_kept (int *q, int *r)
{
  int p = *q;
  q = r;
  if (q == 0)
    return use (7);
  return p;
}
int one_path_kept (int *q, int c)
{
  int p = 0;
  if (c)
    p = *q;
  if (q == 0)
    return use (4);
  return p;
}
int volatile_kept (volatile int *q)
{
  int p = *q;
  if (q == 0)
    return use (9);
  return p;
}
