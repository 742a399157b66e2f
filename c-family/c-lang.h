// The C language hook record and the small C functions that exist to
// serve as hooks.
#ifndef QUELM_C_FAMILY_C_LANG_H
#define QUELM_C_FAMILY_C_LANG_H

#include "core/coretypes.h"

void c_init_options();
const char *c_init(const char *name);
// The end-of-file work of the C front end (called by the parser).
void c_finish_file();
int c_defer_function(tree decl);
void c_expand_deferred_functions();
// Whether a function may lack a noreturn attribute: main of a hosted
// program.
bool c_missing_noreturn_ok_p(tree decl);

// Puts the front end's state back to its start (a fresh run).
void reset_c_front_end();

#endif
