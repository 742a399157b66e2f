// The compiler program: everything happens in compiler_main.
int main(int, char **) { return 0; }
