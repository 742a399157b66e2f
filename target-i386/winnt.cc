// Windows PE support: dllimport and dllexport, stdcall decoration,
// sections and export directives.

#include "target-i386/i386.h"

// The export directives of the file; until dllexport is built there are
// none.
void i386_pe_output_file_end(FILE *) {}
