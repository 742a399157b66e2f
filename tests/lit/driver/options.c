// Option errors are reported, the run stops after decoding with status 1
// and no assembler file is written.
// RUN: rm -rf %t && mkdir %t && cp %s %t/x.c
// RUN: not %compiler -quiet -zz %t/x.c 2>&1 | FileCheck %s --check-prefix=UNKNOWN --match-full-lines
// RUN: test ! -e %t/x.s
// UNKNOWN: compiler: unrecognized option `-zz'
//
// RUN: not %compiler -quiet -Ox %t/x.c 2>&1 | FileCheck %s --check-prefix=LEVEL --match-full-lines
// LEVEL: compiler: invalid option `-Ox'
//
// RUN: not %compiler -quiet --param foo=1 --param x --param max-gcse-passes=99999999999 %t/x.c 2>&1 \
// RUN:   | FileCheck %s --check-prefix=PARAM --match-full-lines
// PARAM: compiler: invalid parameter `foo'
// PARAM-NEXT: compiler: invalid --param option: x
// PARAM-NEXT: compiler: invalid parameter value `99999999999'
//
// RUN: not %compiler -quiet -mfoo -fdiagnostics-show-location=sometimes %t/x.c 2>&1 \
// RUN:   | FileCheck %s --check-prefix=VALUE --match-full-lines
// VALUE: compiler: invalid option `foo'
// VALUE-NEXT: compiler: unrecognized option `-fdiagnostics-show-location=sometimes'
// RUN: test ! -e %t/x.s
//
// Options of another language are ignored, and reported under -W.
// RUN: %compiler -quiet -fno-rtti %t/x.c 2>&1 | count 0
// RUN: %compiler -quiet -W -fno-rtti %t/x.c 2>&1 | FileCheck %s --check-prefix=OTHER --match-full-lines
// OTHER: compiler: warning: ignoring command line option '-fno-rtti'
// OTHER-NEXT: compiler: warning: (it is valid for C++ but not the selected language)
//
// RUN: %compiler -quiet -gcoff -gstabs -g4 -gfoo -dq %t/x.c 2>&1 | FileCheck %s --check-prefix=DEBUG --match-full-lines
// DEBUG: compiler: warning: `-gstabs' ignored, conflicts with `-gcoff'
// DEBUG-NEXT: compiler: warning: ignoring option `-g4' due to invalid debug level specification
// DEBUG-NEXT: compiler: warning: `foo': unknown or unsupported -g option
// DEBUG-NEXT: compiler: warning: unrecognized vrax debugging option: q
