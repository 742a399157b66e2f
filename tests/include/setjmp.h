/* Non-local jumps, from the C run-time library msvcrt.dll: _setjmp saves
   the registers that longjmp restores in a buffer of 16 words.  */
#ifndef _SETJMP_H
#define _SETJMP_H

typedef int jmp_buf[16];

int _setjmp (jmp_buf);
#define setjmp(env) _setjmp (env)
void longjmp (jmp_buf, int);

#endif
