// The prototype (-aux-info) file.
//
// To be completed: no record is written yet.
#include "c-family/c-aux-info.h"

void write_aux_info_record(tree, int, int, int) {}
void reset_aux_info() {}
