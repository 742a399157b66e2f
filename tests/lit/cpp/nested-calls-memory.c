// Nested invocations of a function-like macro keep in memory only what the
// open invocations need: the arguments of an invocation read from another
// one's argument are not copied, and released blocks of every size are not
// hoarded.  At a depth of 3000 the run took 150 MB before (the quarantine
// of the address checker, which would hide the difference, is off).
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 -c "print('#define F(x) x'); print('F(' * 3000 + 'one' + ')' * 3000)" > nest.c
// RUN: env ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0 %S/../Inputs/max-rss.py 80 %preprocessor -P nest.c | FileCheck %s --match-full-lines
// CHECK: one
