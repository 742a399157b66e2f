// The preprocessor program.
int main(int, char **) { return 0; }
