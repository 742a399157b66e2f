/* Nests a definition of struct S, without a member name, in struct S itself, then initializes a
   variable of that type. */
struct S { struct S { int a; }; }; struct S x = { 1 };
