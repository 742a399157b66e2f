/* Switches on 0x100000000, whose low 32 bits are zero: only a full 64-bit comparison passes over
   case 0 and returns 3. */
int f(long long p) { switch ((p = 0x100000000LL)) { case 0: return 1; case 5: return 2; default: return 3; } }
