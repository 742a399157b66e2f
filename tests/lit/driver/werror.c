// -Werror: the first warning is preceded by the notice and the status
// becomes 1; the message itself still says "warning".
// RUN: rm -rf %t && mkdir %t && touch %t/x.c
// RUN: %compiler -quiet -fdelayed-branch -o %t/x.s %t/x.c 2>&1 | FileCheck %s --check-prefix=PLAIN --match-full-lines
// PLAIN: compiler: warning: this target machine does not have delayed branches
// RUN: not %compiler -quiet -Werror -fdelayed-branch -fPIC -o %t/x.s %t/x.c 2>&1 \
// RUN:   | FileCheck %s --check-prefix=ERROR --match-full-lines
// ERROR: compiler: warnings being treated as errors
// ERROR-NEXT: compiler: warning: -fPIC ignored for target (all code is position independent)
// ERROR-NEXT: compiler: warning: this target machine does not have delayed branches
// RUN: %compiler -quiet -w -Werror -fdelayed-branch -o %t/x.s %t/x.c 2>&1 | count 0
