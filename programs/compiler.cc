// The compiler program: everything happens in compiler_main.
#include "core/toplev.h"

int main(int argc, char **argv) { return compiler_main(argc, argv); }
