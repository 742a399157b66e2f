// At -Os code hoisting computes a load that both arms of a branch make
// once, at the end of the block that ends with the branch, into a new
// register that both arms then copy.  A load in one arm only stays; so
// does one that an arm computes after changing its operand, and a load
// guarded by a null test is not moved above the test.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -Os -dG t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.10.gcse
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s

// DUMP-LABEL: ;; Function arms
// DUMP:       Code Hosting Expressions hash table ({{[0-9]+}} buckets, {{[0-9]+}} entries)
// DUMP:       hoisting vbeinout computation: {{[1-9][0-9]*}} passes
// DUMP:       PRE/HOIST: end of bb 0, insn {{[0-9]+}}, copying expression 0 to reg {{[0-9]+}}
// ASM-LABEL:  _arms:
// ASM-COUNT-1: 8(%e{{[a-d]}}x)
// ASM-NOT:    8(%e{{[a-d]}}x)
// ASM:        ret
int arms (int c, int *p)
{
  int r;
  if (c)
    r = p[2] + 3;
  else
    r = p[2] * 5;
  return r;
}

// DUMP-LABEL: ;; Function one_arm
// DUMP:       hoisting vbeinout computation:
// DUMP-NOT:   PRE/HOIST
// DUMP:       GCSE of one_arm:
int one_arm (int c, int *p)
{
  int r = 7;
  if (c)
    r = p[2] + 3;
  return r;
}

// DUMP-LABEL: ;; Function changed_operand
// DUMP:       hoisting vbeinout computation:
// DUMP-NOT:   PRE/HOIST
// DUMP:       GCSE of changed_operand:
int changed_operand (int c, int *p)
{
  int r;
  if (c)
    r = p[2] + 3;
  else
    {
      p++;
      r = p[2] * 5;
    }
  return r;
}

// The load goes after the null test, to the block of the second test.
// ASM-LABEL:  _guarded:
// ASM:        testl
// ASM-NOT:    (%e{{[a-d]}}x)
// ASM:        j{{n?}}e
// ASM:        (%e{{[a-d]}}x)
int guarded (int *p, int c)
{
  if (!p)
    return -1;
  if (c)
    return *p + 1;
  return *p - 1;
}
