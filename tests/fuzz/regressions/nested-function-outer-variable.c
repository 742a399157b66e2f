/* The nested function get reads plain_var from the enclosing call of main, so main returns 1. */
int main(void) {
  int plain_var = 1;
  int get(void) { return plain_var; }
  return get();
}
