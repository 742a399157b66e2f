/* Error recovery reads an old-style parameter declaration of a nested
   definition after its parameters were stored; the body names it.  */
a() {                             void  b());
  0;
  int c { c = 0; }
}
