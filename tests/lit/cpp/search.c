// Include search: the chains built by -I, -I-, -isystem, -idirafter and
// the -iprefix family, #include_next, header maps (-remap), and the
// handling of path names.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: mkdir -p dir/h.h

// Quoted names start in the including file's directory, then -I; <>
// names start at -I.  After -I- the earlier directories serve quoted
// names only, and the including file's directory is not searched.
// RUN: %preprocessor -Ia -Ib q.c | FileCheck %s --check-prefix=CHAINS
// CHAINS: # 1 "a/q.h" 1
// CHAINS: # 1 "q.h" 1
// RUN: %preprocessor -Ia -I- -Ib q.c | FileCheck %s --check-prefix=SPLIT
// SPLIT: # 1 "b/q.h" 1
// SPLIT: # 1 "a/q.h" 1
// RUN: not %preprocessor -Ia -I- -I- q.c 2>&1 | FileCheck %s --check-prefix=TWICE
// TWICE: preprocessor: -I- specified twice

// System directories come after -I, then -idirafter; both mark their
// headers as system headers.
// RUN: %preprocessor -nostdinc -idirafter after -isystem sys -iprefix pre/ -iwithprefix x -Ib opts.c | FileCheck %s --check-prefix=SYS
// SYS:      # 1 "sys/s.h" 1 3
// SYS-NEXT: sys_s
// SYS:      # 1 "after/t.h" 1 3
// SYS:      # 1 "pre/x/p.h" 1 3
// SYS:      # 1 "b/n.h" 1
// SYS-NEXT: b_n
// RUN: not %preprocessor -v -Ib -idirafter after -isystem sys -iwithprefixbefore pre/x -Ia -I- -Isys opts.c 2>&1 >/dev/null | FileCheck %s --check-prefix=LIST --match-full-lines
// LIST:      Quelm CPP version 1.2 (80386, BSD syntax)
// LIST-NEXT: #include "..." search starts here:
// LIST-NEXT:  b
// LIST-NEXT:  pre/x
// LIST-NEXT:  a
// LIST-NEXT: #include <...> search starts here:
// LIST-NEXT:  sys
// LIST-NEXT:  sys
// LIST-NEXT:  after
// LIST-NEXT: End of search list.
// LIST-NEXT: opts.c:3:15: p.h: No such file or directory
// LIST-NEXT: opts.c:4:15: n.h: No such file or directory

// #include_next goes on after the directory where the current file was
// found.
// RUN: %preprocessor -Ia -Ib next.c | FileCheck %s --check-prefix=NEXT
// NEXT:      # 1 "a/nx.h" 1
// NEXT-NEXT: a_next
// NEXT-NEXT: # 1 "b/n.h" 1
// NEXT-NEXT: b_n

// A directory named like the header is passed over; as the main file it
// is an error.
// RUN: %preprocessor -Idir -Ib d.c | FileCheck %s --check-prefix=DIR
// DIR: # 1 "b/h.h" 1
// RUN: not %preprocessor dir 2>&1 | FileCheck %s --check-prefix=MAINDIR
// MAINDIR: preprocessor: dir: Is a directory

// A name starting with '$' is relative like any other.
// RUN: %preprocessor src/m.c | FileCheck %s --check-prefix=DOLLAR
// DOLLAR:      # 1 "src/$d/x.h" 1
// DOLLAR-NEXT: src_dollar

// Path names are tidied; ".." cancels a directory before it, but never
// another ".." or nothing at all.
// RUN: %preprocessor ./deep/./t.c | FileCheck %s --check-prefix=TIDY
// TIDY:      # 1 "<command line>"
// TIDY-NEXT: # 1 "deep/t.c"
// TIDY-NEXT: # 1 "deep/fine.h" 1
// RUN: cd deep/d1/d2 && %preprocessor m.c | FileCheck %s --check-prefix=UP
// UP: # 1 "../../../top.h" 1

// Header maps: "header.vrax" in a directory maps names, one pair a line;
// a name with a directory part is also looked up in that directory's map.
// RUN: cd %t && %preprocessor -remap -Irm r.c | FileCheck %s --check-prefix=REMAP
// REMAP:      # 1 "rm/real.h" 1
// REMAP-NEXT: mapped
// REMAP:      # 1 "b/q.h" 1
// REMAP:      # 1 "rm/real.h" 1
// REMAP:      # 1 "rm/sub/deeper.h" 1
// RUN: not %preprocessor -remap -I/ root.c 2>&1 | FileCheck %s --check-prefix=ROOT
// ROOT: root.c:1:28: no-such-header.h: No such file or directory

//--- q.c
#include <q.h>
#include "q.h"
//--- q.h
own_q
//--- a/q.h
a_q
//--- b/q.h
b_q
//--- b/n.h
b_n
//--- b/h.h
b_h
//--- sys/s.h
sys_s
//--- after/t.h
after_t
//--- pre/x/p.h
pre_p
//--- opts.c
#include <s.h>
#include <t.h>
#include <p.h>
#include <n.h>
//--- next.c
#include <nx.h>
//--- a/nx.h
a_next
#include_next <n.h>
//--- a/n.h
a_n
//--- d.c
#include "h.h"
//--- src/m.c
#include "$d/x.h"
//--- src/$d/x.h
src_dollar
//--- $d/x.h
cwd_dollar
//--- deep/t.c
#include "d1/../fine.h"
//--- deep/fine.h
fine
//--- deep/d1/d2/m.c
#include "../../../top.h"
//--- top.h
top
//--- r.c
#include <q.h>
#include <w.h>
#include <sub/z.h>
#include <sub/y.h>
//--- rm/header.vrax
q.h real.h

  w.h   ../b/q.h  trailing words
sub/z.h real.h
//--- rm/real.h
mapped
//--- rm/sub/header.vrax
y.h deeper.h
//--- rm/sub/deeper.h
deeper
//--- root.c
#include <no-such-header.h>
