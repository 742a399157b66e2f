// Line numbers from #line and line markers beyond what a signed 32-bit
// line can hold.  The reader counts source lines in 32 unsigned bits and
// stops at the largest (a number of more digits reads as that too); the
// compiler keeps lines in an int and holds a line above 2147483647 at
// 2147483647, so no position, line note, stabs or COFF record, dump or
// line marker wraps negative.  With -pedantic, a number above 32767 (C89)
// or 2147483647 (C99) is out of range.
// RUN: rm -rf %t && split-file %s %t && cd %t

// RUN: %preprocessor big.c 2>&1 | FileCheck %s --check-prefix=PP --match-full-lines
// PP:      int f(int x) {
// PP-NEXT: # 2147483648 "big.c"
// PP-NEXT:   return x + 1;
// PP-NEXT: }
// PP-NEXT: # 2147483646 "big.c"
// PP:      # 4294967295 "big.c"
// PP-NEXT:   2; }
// PP-NEXT: int h(void) { return 4294967295; }
// PP-NEXT: # 4294967295 "big.c"
// PP-NEXT: int k = "k";
// PP-NOT:  {{.}}
// RUN: %preprocessor -pedantic big.c 2>&1 >/dev/null | FileCheck %s --check-prefix=PP89 --match-full-lines
// PP89:      big.c:2:7: warning: line number out of range
// PP89-NEXT: big.c:2147483650:7: warning: line number out of range
// PP89-NEXT: big.c:2147483649:7: warning: line number out of range
// PP89-NEXT: big.c:4294967295:7: warning: line number out of range
// PP89-NOT:  {{.}}
// RUN: not %preprocessor -std=c99 -pedantic-errors big.c 2>&1 >/dev/null | FileCheck %s --check-prefix=PP99 --match-full-lines
// PP99:      big.c:2:7: line number out of range
// PP99-NEXT: big.c:2147483649:7: line number out of range
// PP99-NEXT: big.c:4294967295:7: line number out of range
// PP99-NOT:  {{.}}

// RUN: %compiler -quiet big.c -o big.s 2>&1 | FileCheck %s --check-prefix=CC --match-full-lines
// CC:      big.c: In function `h':
// CC-NEXT: big.c:2147483647: warning: decimal constant is so large that it is unsigned
// CC-NEXT: big.c: At top level:
// CC-NEXT: big.c:2147483647: warning: initialization makes integer from pointer without a cast
// CC-NOT:  {{.}}
// RUN: not %compiler -quiet -std=c99 -pedantic-errors big.c -o big.s 2>&1 | FileCheck %s --check-prefix=CC99 --match-full-lines
// CC99:      big.c:2:7: line number out of range
// CC99-NEXT: big.c:2147483649:7: line number out of range
// CC99-NEXT: big.c: In function `h':
// CC99-NEXT: big.c:2147483647: warning: decimal constant is so large that it is unsigned
// CC99-NEXT: big.c:4294967295:7: line number out of range
// CC99-NEXT: big.c: At top level:
// CC99-NEXT: big.c:2147483647: initialization makes integer from pointer without a cast
// CC99-NOT:  {{.}}

// Line records: stabs, COFF (relative to the line before the function's
// first line, 0 for a function on line 0) and the notes of the dumps.
// RUN: %compiler -quiet -g big.c -o - 2>/dev/null | FileCheck %s --check-prefix=STABS --match-full-lines
// STABS:      .stabn 68,0,2147483647,LM2-_f
// STABS:      {{	}}.stabs{{	}}"g:F(0,1)",36,0,2147483646,_g
// STABS:      .stabn 68,0,2147483646,LM3-_g
// STABS:      .stabn 68,0,2147483647,LM4-_g
// STABS:      {{	}}.stabs{{	}}"h:F(0,1)",36,0,2147483647,_h
// RUN: %compiler -quiet -gcoff big.c -o - 2>/dev/null | FileCheck %s --check-prefix=COFF --match-full-lines
// COFF:      {{	}}.ln{{	}}2147483647
// COFF:      {{	}}.def{{	}}.ef;{{	}}.val{{	}}.;{{	}}.scl{{	}}101;{{	}}.line{{	}}2147483647;{{	}}.endef
// COFF:      {{	}}.def{{	}}.bf;{{	}}.val{{	}}.;{{	}}.scl{{	}}101;{{	}}.line{{	}}2147483646;{{	}}.endef
// RUN: %compiler -quiet -gcoff zero.c -o - | FileCheck %s --check-prefix=ZERO --match-full-lines
// ZERO:      {{	}}.def{{	}}.bf;{{	}}.val{{	}}.;{{	}}.scl{{	}}101;{{	}}.line{{	}}0;{{	}}.endef
// ZERO:      {{	}}.def{{	}}.ef;{{	}}.val{{	}}.;{{	}}.scl{{	}}101;{{	}}.line{{	}}2147483648;{{	}}.endef
// RUN: %compiler -quiet -g -O2 -da big.c -o big.s 2>/dev/null
// RUN: FileCheck %s --check-prefix=DUMP --match-full-lines < big.c.00.rtl
// DUMP: (note 9 8 10 ("big.c") 2147483647)
// RUN: %compiler -quiet -gcoff -O2 -da zero.c -o zero.s

//--- big.c
int f(int x) {
#line 2147483648
  return x + 1;
}
#line 2147483646
int g(int y) {
  int z = y * 3;
  return z +
#line 4294967295
  2; }
int h(void) { return __LINE__; }
#line 99999999999
int k = "k";
//--- zero.c
#line 0
int f(int x) {
#line 2147483647
  return x; }
