/* Defines a function whose specifiers hold both typedef and static, which C does not allow
   together. */
typedef static int d(void) { return 0; }
