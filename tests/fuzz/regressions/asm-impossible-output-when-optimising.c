// An asm output that no register can hold: reported once, and the passes
// after reload, which would stop at the asm, do not run.
int x;
void output(void) { asm("" : "=f"(x)); }
