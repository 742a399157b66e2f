// COFF records under -gcoff: tags before their first use (invented names
// for tagless types), members, typedefs, the function's symbol and its
// markers, parameters and locals, lines relative to the function, and the
// variables at the end with their type words.  Tabs read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -gcoff t.c -o t.s
// RUN: sed 's/\t/\\t/g' t.s | FileCheck %s --match-full-lines
// RUN: i686-w64-mingw32-as --32 t.s -o t.o
// CHECK:      _g:
// CHECK-NEXT: \t.long\t5
// CHECK-NEXT: \t.text
// CHECK-NEXT: \t.def\t_.0fake;\t.scl\t10;\t.type\t010;\t.size\t4;\t.endef
// CHECK-NEXT: \t.def\t_a;\t.val\t0;\t.scl\t8;\t.type\t04;\t.endef
// CHECK-NEXT: \t.def\t.eos;\t.val\t4;\t.scl\t102;\t.tag\t_.0fake;\t.size\t4;\t.endef
// CHECK-NEXT: \t.def\t_.1fake;\t.scl\t10;\t.type\t010;\t.size\t1;\t.endef
// CHECK-NEXT: \t.def\t_c;\t.val\t0;\t.scl\t8;\t.type\t02;\t.endef
// CHECK-NEXT: \t.def\t.eos;\t.val\t1;\t.scl\t102;\t.tag\t_.1fake;\t.size\t1;\t.endef
//
// A bit-field member has its bit position and size; a pointer to the
// record refers to the record's tag.
// CHECK-NEXT: \t.def\t_s;\t.scl\t10;\t.type\t010;\t.size\t12;\t.endef
// CHECK-NEXT: \t.def\t_a;\t.val\t0;\t.scl\t18;\t.type\t04;\t.size\t3;\t.endef
// CHECK-NEXT: \t.def\t_b;\t.val\t4;\t.scl\t8;\t.type\t04;\t.endef
// CHECK-NEXT: \t.def\t_next;\t.val\t8;\t.scl\t8;\t.tag\t_s;\t.size\t12;\t.type\t030;\t.endef
// CHECK-NEXT: \t.def\t.eos;\t.val\t12;\t.scl\t102;\t.tag\t_s;\t.size\t12;\t.endef
// CHECK-NEXT: \t.def\t_S;\t.scl\t13;\t.tag\t_s;\t.size\t12;\t.type\t010;\t.endef
// CHECK-NEXT: \t.def\t_e;\t.scl\t15;\t.type\t012;\t.size\t4;\t.endef
// CHECK-NEXT: \t.def\t_A;\t.val\t0;\t.scl\t16;\t.type\t013;\t.endef
// CHECK-NEXT: \t.def\t_B;\t.val\t4;\t.scl\t16;\t.type\t013;\t.endef
// CHECK-NEXT: \t.def\t.eos;\t.val\t4;\t.scl\t102;\t.tag\t_e;\t.size\t4;\t.endef
//
// The function: its symbol (not the plain form of other units), the
// start marker with the absolute line, the parameter, the outermost
// block's local without a block marker, lines relative to the line
// before the function, a nested block.
// CHECK-NEXT: \t.balign 2
// CHECK-NEXT: \t.def\t_f;\t.val\t_f;\t.scl\t2;\t.type\t044;\t.endef
// CHECK-NEXT: .globl _f
// CHECK-NEXT: _f:
// CHECK-NEXT: \t.def\t.bf;\t.val\t.;\t.scl\t101;\t.line\t10;\t.endef
// CHECK-NEXT: \t.def\t_x;\t.val\t8;\t.scl\t9;\t.type\t04;\t.endef
// CHECK-NEXT: \t.def\t_y;\t.val\t-4;\t.scl\t1;\t.type\t04;\t.endef
// CHECK:      \t.ln\t2
// CHECK:      \t.def\t.bb;\t.val\t.;\t.scl\t100;\t.line\t2;\t.endef
// CHECK-NEXT: \t.def\t_z;\t.val\t-8;\t.scl\t1;\t.type\t04;\t.endef
// CHECK:      \t.def\t.eb;\t.val\t.;\t.scl\t100;\t.line\t5;\t.endef
// CHECK:      \t.def\t.ef;\t.val\t.;\t.scl\t101;\t.line\t8;\t.endef
// CHECK-NEXT: \t.def\t_f;\t.val\t.;\t.scl\t-1;\t.endef
//
// At the end: a public initialised int (class 2, int) written once; a
// static pointer to char (class 3, 022); a two-by-three array of int
// with its dimensions and size (0364); six pointer levels, and void from
// the seventh.
// CHECK:      \t.def\t_g;\t.val\t_g;\t.scl\t2;\t.type\t04;\t.endef
// CHECK-NEXT: \t.text
// CHECK-NEXT: \t.def\t_p;\t.val\t_p;\t.scl\t3;\t.type\t022;\t.endef
// CHECK-NEXT: \t.def\t_arr;\t.val\t_arr;\t.scl\t2;\t.dim\t2,3;\t.size\t24;\t.type\t0364;\t.endef
// CHECK-NEXT: \t.def\t_anon1;\t.val\t_anon1;\t.scl\t2;\t.tag\t_.0fake;\t.size\t4;\t.type\t010;\t.endef
// CHECK-NEXT: \t.def\t_anon2;\t.val\t_anon2;\t.scl\t2;\t.tag\t_.1fake;\t.size\t1;\t.type\t010;\t.endef
// CHECK-NEXT: \t.def\t_p6;\t.val\t_p6;\t.scl\t2;\t.type\t052524;\t.endef
// CHECK-NEXT: \t.def\t_p7;\t.val\t_p7;\t.scl\t2;\t.type\t052521;\t.endef
// CHECK-NOT:  {{.}}
//
// A file that defines the instrumentation hooks itself: a hook defined
// before its first call gets no external record after its function
// records (the assembler rejects a function's name declared again after
// its end record), one defined later keeps the record written before.
// The program assembles and runs.
// RUN: %compiler -quiet -gcoff -finstrument-functions hooks.c -o hooks.s
// RUN: sed 's/\t/\\t/g' hooks.s | FileCheck %s --check-prefix=HOOKS --match-full-lines
// RUN: %run hooks.s | FileCheck %s --check-prefix=OUT --match-full-lines
// HOOKS:      \t.def\t___cyg_profile_func_enter;\t.val\t___cyg_profile_func_enter;\t.scl\t2;\t.type\t041;\t.endef
// HOOKS:      \t.def\t.ef;\t.val\t.;\t.scl\t101;\t.line\t1;\t.endef
// HOOKS-NEXT: \t.def\t___cyg_profile_func_enter;\t.val\t.;\t.scl\t-1;\t.endef
// HOOKS-NOT:  ___cyg_profile_func_enter;\t.scl
// HOOKS:      \t.def\t___cyg_profile_func_exit;\t.scl\t2;\t.type\t32;\t.endef
// HOOKS-NOT:  ___cyg_profile_func_enter;\t.scl
// HOOKS:      \t.def\t_twice;\t.val\t_twice;\t.scl\t2;\t.type\t044;\t.endef
// HOOKS:      \tcall\t___cyg_profile_func_enter
// HOOKS:      \tcall\t___cyg_profile_func_exit
// HOOKS:      \t.def\t_twice;\t.val\t.;\t.scl\t-1;\t.endef
// HOOKS:      \t.def\t___cyg_profile_func_exit;\t.val\t___cyg_profile_func_exit;\t.scl\t2;\t.type\t041;\t.endef
// HOOKS-NOT:  ___cyg_profile_func_{{enter|exit}};\t.scl
// OUT:        2 1 42
//
//--- t.c
int g = 5;
static char *p;
int arr[2][3];
struct { int a; } anon1;
struct { char c; } anon2;
struct s { int a : 3; int b; struct s *next; };
typedef struct s S;
enum e { A, B = 4 };
int ******p6;
int f(int x) {
  int y = x + 1;
  {
    int z = y * 2;
    y = z;
  }
  return y;
}
int *******p7;

//--- hooks.c
int printf(const char *, ...);
static int enters, exits;
__attribute__((no_instrument_function)) void __cyg_profile_func_enter(void *f, void *c) { enters++; }
int twice(int x) { return 2 * x; }
int main(void) {
  int v = twice(21);
  printf("%d %d %d\n", enters, exits, v);
  return 0;
}
__attribute__((no_instrument_function)) void __cyg_profile_func_exit(void *f, void *c) { exits++; }
