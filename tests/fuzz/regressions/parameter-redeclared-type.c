/* Gives two parameters of one prototype the same name but different types. */
int f(int b, char b);
