/* A switch-based bytecode interpreter running a small program: nested
   counting loops with arithmetic on a stack and in registers.  */
#include "kernel.h"

enum op { PUSH, LOAD, STORE, ADD, SUB, MUL, XOR, SHR, DUP, DROP, JNZ, DEC, HALT };

/* r0 = outer count; loop: r1 = 100; inner: acc = (acc * 3 + r1) ^ (acc >> 5); r1--; ...  */
static const int program[] = {
  LOAD, 0,             /* 0: outer counter on the stack */
  STORE, 3,            /* 2 */
  PUSH, 100, STORE, 1, /* 4: outer loop start: r1 = 100 */
  LOAD, 2, PUSH, 3, MUL, LOAD, 1, ADD, /* 8: inner loop start */
  LOAD, 2, PUSH, 5, SHR, XOR, STORE, 2,
  LOAD, 1, DEC, DUP, STORE, 1, JNZ, 8,
  LOAD, 3, DEC, DUP, STORE, 3, JNZ, 4,
  LOAD, 2, HALT
};

static unsigned
interpret (const int *code, unsigned r0)
{
  unsigned stack[64], regs[4] = { r0, 0, 0, 0 };
  int sp = 0, pc = 0;
  for (;;)
    switch (code[pc++])
      {
      case PUSH: stack[sp++] = (unsigned) code[pc++]; break;
      case LOAD: stack[sp++] = regs[code[pc++]]; break;
      case STORE: regs[code[pc++]] = stack[--sp]; break;
      case ADD: sp--; stack[sp - 1] += stack[sp]; break;
      case SUB: sp--; stack[sp - 1] -= stack[sp]; break;
      case MUL: sp--; stack[sp - 1] *= stack[sp]; break;
      case XOR: sp--; stack[sp - 1] ^= stack[sp]; break;
      case SHR: sp--; stack[sp - 1] >>= stack[sp] & 31; break;
      case DUP: stack[sp] = stack[sp - 1]; sp++; break;
      case DROP: sp--; break;
      case DEC: stack[sp - 1]--; break;
      case JNZ:
        if (stack[--sp])
          pc = code[pc];
        else
          pc++;
        break;
      case HALT: return stack[sp - 1];
      default: return 0;
      }
}

static unsigned
kernel_run (int rounds)
{
  unsigned sum = 0;
  int r;
  for (r = 0; r < rounds; r++)
    sum = sum * 5 + interpret (program, 200u + (unsigned) (r & 3));
  return sum;
}
