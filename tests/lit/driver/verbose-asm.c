// -fverbose-asm writes the version banner and the option summary as
// comments: every line after the file directive starts with the comment
// marker.
// RUN: rm -rf %t && mkdir %t && touch %t/v.c
// RUN: %compiler -quiet -fverbose-asm -fcall-used-ax -o - %t/v.c > %t/v.s
// RUN: FileCheck %s --match-full-lines < %t/v.s
// RUN: tail -n +2 %t/v.s | not grep -v -e '^ #' -e '^$'
// CHECK: {{	}}.file{{	}}"v.c"
// CHECK-NEXT: # Quelm C version 1.2
// CHECK-NEXT: # base is ZEB C version 3.2 ({{.*}})
// CHECK-NEXT: # options passed:  -fverbose-asm -fcall-used-ax
// CHECK-NEXT: # options enabled: {{.*}}
//
// The banner on standard error keeps its plain form.
// RUN: %compiler -version -fverbose-asm -o %t/w.s %t/v.c 2>&1 | FileCheck %s --check-prefix=STDERR --match-full-lines
// STDERR: Quelm C version 1.2
// STDERR-NEXT: base is ZEB C version 3.2 ({{.*}})
// STDERR-NEXT: options passed:  -fverbose-asm
