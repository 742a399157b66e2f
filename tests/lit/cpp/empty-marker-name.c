// A line marker may name the empty file, also when it enters one: the name
// stays empty (no path is made of it) in both programs.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %preprocessor marker.c 2> pp.err | FileCheck %s --check-prefix=PP --match-full-lines
// RUN: FileCheck %s --check-prefix=ERR --match-full-lines < pp.err
// RUN: %compiler -quiet -fsyntax-only marker.c 2>&1 | FileCheck %s --check-prefix=CC --match-full-lines
// PP:      # 1 "" 1
// PP-NEXT: int x;
// PP-NEXT: y;
// ERR:     line-map: file "" entered but not left
// CC:      In file included from marker.c:1:
// CC-NEXT: :2: warning: data definition has no type or storage class
//--- marker.c
# 1 "" 1
int x;
y;
