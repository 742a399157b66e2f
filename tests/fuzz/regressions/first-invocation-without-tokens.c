/* Invokes a macro with an empty body as the first text, so expansion yields no tokens at all. */
#define h()
h()
