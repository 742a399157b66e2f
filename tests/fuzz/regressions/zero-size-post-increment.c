/* An empty struct has size 0 in GNU C, so s++ adds nothing and g returns s unchanged. */
struct e { };
struct e *g(struct e *s) { struct e *t = s++; return t; }
