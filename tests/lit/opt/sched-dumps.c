// The scheduler's traces.  After reload (-dR, at -O2 by default) each
// block comes between rule lines with the uids of its ends and "after
// reload", then the ready list of each cycle, the visualisation table
// (one column per instance of each unit used so far, a column of the insns
// that use no unit, stalls as lines of dots, a long block in parts headed
// "(incomplete)") and the totals; the region trace after the last block is
// only an empty line pair.  Before reload (-dS with -fschedule-insns) the
// blocks say "before reload" and the pass ends with its count of
// interblock and speculative motions.  -fsched-verbose=2 adds the ready
// list after the queue and the units of each scheduled insn; above 9 the
// trace goes to the error stream though a dump is open.  Under
// -mcpu=pentiumpro the reorder hook writes its decoder packets.  The trace
// never changes the code, and scheduling after reload only reorders it.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dR t.c -o t.s
// RUN: FileCheck %s --check-prefix=SCHED2 --strict-whitespace --input-file=t.c.27.sched2
// SCHED2-LABEL: ;; Function chain
// SCHED2-EMPTY:
// SCHED2-NEXT: ;;   ======================================================
// SCHED2-NEXT: ;;   -- basic block 0 from {{[0-9]+}} to {{[0-9]+}} -- after reload
// SCHED2-NEXT: ;;   ======================================================
// SCHED2-EMPTY:
// SCHED2-EMPTY:
// SCHED2-NEXT: ;;	Ready list (t =  0):  {{( +[0-9]+)+$}}
// SCHED2:      ;;	Ready list (final):  {{$}}
// SCHED2-NEXT: ;;   ==================== scheduling visualization  {{$}}
// SCHED2-NEXT: ;;   clock     pent_np                            pent_mul                           pent_uv                            pent_uv                            no-unit {{$}}
// SCHED2-NEXT: ;;   =====     ==============================     ==============================     ==============================     ==============================     ======= {{$}}
// SCHED2-NEXT: ;;   0         ------------------------------     ------------------------------     {{[0-9]+ +\[--sp\]=bp +}}------------------------------   {{$}}
// The multiply keeps both of its units busy, and what waits for it stalls.
// SCHED2:      ;;   {{[0-9]+ +[0-9]+ +\{[a-z]+=[a-z]+\*[a-z]+;clobber flags;\} +[0-9]+ +\{[a-z]+=[a-z]+\*[a-z]+;clobber flags;\} +}}------------------------------     ------------------------------   {{$}}
// SCHED2-NEXT: ;;       .{{\.+$}}
// SCHED2:      ;;   {{[0-9]+ +[0-9]+ +}}return  {{.*$}}
// SCHED2-EMPTY:
// SCHED2-NEXT: ;;   total time = {{[0-9]+$}}
// SCHED2-NEXT: ;;   new head = {{[0-9]+$}}
// SCHED2-NEXT: ;;   new tail = {{[0-9]+$}}
// SCHED2-EMPTY:
// SCHED2-EMPTY:
// SCHED2-EMPTY:
// SCHED2-NEXT: (note {{.*}}
// SCHED2-LABEL: ;; Function wide
// SCHED2:      ;;   ==================== scheduling visualization (incomplete) {{$}}
// SCHED2-NEXT: ;;   clock     {{.*}}  no-unit {{$}}
// SCHED2-NEXT: ;;   =====     {{.*}}  ======= {{$}}
// SCHED2-NEXT: ;;   0         {{.*$}}
// SCHED2:      ;;   ==================== scheduling visualization (incomplete) {{$}}
// SCHED2:      ;;   ==================== scheduling visualization  {{$}}
// SCHED2:      ;;   total time = {{[0-9]+$}}
// SCHED2-NOT:  motions
// RUN: %compiler -quiet -O2 t.c -o quiet.s
// RUN: diff t.s quiet.s
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 t.c -o plain.s
// RUN: not diff t.s plain.s > /dev/null
// The x87 stack pass after scheduling names the stack registers anew; the
// rest is the same lines in another order.
// RUN: grep -v '%%st' t.s | sort > sorted.s && grep -v '%%st' plain.s | sort > sorted-plain.s
// RUN: diff sorted.s sorted-plain.s

// RUN: %compiler -quiet -O2 -fschedule-insns -dS t.c -o before.s
// RUN: FileCheck %s --check-prefix=SCHED --strict-whitespace --input-file=t.c.19.sched
// SCHED-LABEL: ;; Function chain
// SCHED-EMPTY:
// SCHED-NEXT: ;;   ======================================================
// SCHED-NEXT: ;;   -- basic block 0 from {{[0-9]+}} to {{[0-9]+}} -- before reload
// SCHED-NEXT: ;;   ======================================================
// SCHED:      ;;   ==================== scheduling visualization  {{$}}
// SCHED:      ;;   new tail = {{[0-9]+$}}
// SCHED-EMPTY:
// SCHED-EMPTY:
// SCHED-NEXT: ;; Procedure interblock/speculative motions == {{[0-9]+}}/{{[0-9]+}} {{$}}
// SCHED-EMPTY:
// SCHED-EMPTY:
// SCHED-LABEL: ;; Function loop
// SCHED:      ;; Procedure interblock/speculative motions == {{[0-9]+}}/{{[0-9]+}} {{$}}

// RUN: %compiler -quiet -O2 -fsched-verbose=2 -dR t.c -o verbose.s
// RUN: diff t.s verbose.s
// RUN: FileCheck %s --check-prefix=VERBOSE --strict-whitespace --input-file=t.c.27.sched2
// VERBOSE-LABEL: ;; Function chain
// VERBOSE:      ;;   -- basic block 0 from [[HEAD:[0-9]+]] to {{[0-9]+}} -- after reload
// VERBOSE:      ;;		Ready list after queue_to_ready:    [[HEAD]]{{$}}
// VERBOSE-EMPTY:
// VERBOSE-NEXT: ;;	Ready list (t =  0):    [[HEAD]]{{$}}
// VERBOSE-NEXT: ;;		--> scheduling insn <<<[[HEAD]]>>> on unit [pent_np pent_uv]{{$}}
// VERBOSE:      ;;		--> scheduling insn <<<{{[0-9]+}}>>> on unit [pent_np pent_mul]{{$}}

// RUN: %compiler -quiet -O2 -fsched-verbose=10 -dR t.c -o loud.s 2> loud.err
// RUN: diff t.s loud.s
// RUN: FileCheck %s --check-prefix=LOUD --strict-whitespace --input-file=loud.err
// RUN: FileCheck %s --check-prefix=LOUD-DUMP --input-file=t.c.27.sched2
// LOUD:      ;;   -- basic block 0 from {{[0-9]+}} to {{[0-9]+}} -- after reload
// LOUD:      ;;		--> scheduling insn <<<{{[0-9]+}}>>> on unit [pent_np pent_uv]{{$}}
// LOUD:      ;;   ==================== scheduling visualization  {{$}}
// LOUD-DUMP:     ;; Function chain
// LOUD-DUMP-NOT: basic block 0 from
// LOUD-DUMP-NOT: Ready list

// RUN: %compiler -quiet -O2 -mcpu=pentiumpro -dR t.c -o ppro.s
// RUN: FileCheck %s --check-prefix=PPRO --input-file=t.c.27.sched2
// PPRO-LABEL: ;; Function chain
// PPRO:       ;;   -- basic block 0 from {{[0-9]+}} to {{[0-9]+}} -- after reload
// PPRO:       {{^}}PPRO packet: {{[0-9]+( [0-9]+)?( [0-9]+)?$}}
// PPRO:       ;; clock fpu ppro_p0 ppro_p01 ppro_p01 ppro_p2 ppro_p34 no-unit

// The run test's program, scheduled before register allocation too.
// RUN: %compiler -quiet -O2 -fschedule-insns -isystem %S/../../include %S/../../run/programs/sched.c -o run.s
// RUN: %run run.s > run.out && diff %S/../../run/programs/sched.out run.out
// RUN: %compiler -quiet -O2 -fschedule-insns -mcpu=athlon -isystem %S/../../include %S/../../run/programs/sched.c -o run-athlon.s
// RUN: %run run-athlon.s > run-athlon.out && diff %S/../../run/programs/sched.out run-athlon.out

int g;

int chain (int *p, int *q, int n)
{
  int a = p[0] * p[1];
  int b = q[0] + n;
  int c = q[1] << 3;
  g = b;
  return a + b + c;
}

int loop (int *p, int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += p[i] * 5 + (p[i] >> 1);
  return s;
}

double fp (double x, double y)
{
  return x * y + x / y;
}

/* More than 100 cycles in one block.  */
#define S1(i) a[i] = b[i] + c;
#define S4(i) S1 (i) S1 (i + 1) S1 (i + 2) S1 (i + 3)
#define S16(i) S4 (i) S4 (i + 4) S4 (i + 8) S4 (i + 12)
void wide (int *a, int *b, int c)
{
  S16 (0) S16 (16) S16 (32) S16 (48) S16 (64) S16 (80)
}
