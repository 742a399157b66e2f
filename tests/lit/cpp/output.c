// Line keeping and spacing of the token printer.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %preprocessor gaps.c > gaps.out && diff gaps.expected gaps.out
// RUN: %preprocessor -P gaps.c > gaps-p.out && diff gaps-p.expected gaps-p.out
// RUN: %preprocessor columns.c > columns.out && diff columns.expected columns.out
// RUN: %preprocessor -ftabstop=4 columns.c > tab4.out && diff tab4.expected tab4.out
// RUN: %preprocessor -ftabstop=0 columns.c > tab0.out && diff columns.expected tab0.out
// RUN: %preprocessor comments.c > comments.out && diff comments.expected comments.out
// RUN: %preprocessor -C comments.c > comments-c.out && diff comments-c.expected comments-c.out
// RUN: %preprocessor gaps.c out.i && diff gaps.expected out.i
// RUN: cat gaps.c | %preprocessor - | FileCheck %s --check-prefix=STDIN
// STDIN:      # 1 "<stdin>"
// STDIN-NEXT: # 1 "<built-in>"
// STDIN-NEXT: # 1 "<command line>"
// STDIN-NEXT: # 1 "<stdin>"
// STDIN-NEXT: a
// STDIN:      # 28 "<stdin>"
// STDIN-NEXT: c
// RUN: not %preprocessor gaps.c no/such/dir/out.i 2>&1 | FileCheck %s --check-prefix=NOOUT
// NOOUT: no/such/dir/out.i: No such file or directory

//--- gaps.c
a





b




















c
//--- gaps.expected
# 1 "gaps.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "gaps.c"
a





b
# 28 "gaps.c"
c
//--- gaps-p.expected
a





b
c
//--- columns.c
x
 y
	z
  	 w
/**/v
//--- columns.expected
# 1 "columns.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "columns.c"
x
 y
        z
         w
    v
//--- tab4.expected
# 1 "columns.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "columns.c"
x
 y
    z
     w
    v
//--- comments.c
a /* one
two
three */ b
c // tail
/* lead */ d
//--- comments.expected
# 1 "comments.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "comments.c"
a b


c
           d
//--- comments-c.expected
# 1 "comments.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "comments.c"
a /* one
two
three */ b
c // tail
/* lead */ d
