/* Looks up y in a struct that nests its own tag; neither definition has such a member. */
struct T { struct T { int x; }; }; int f(struct T v) { return v.y; }
