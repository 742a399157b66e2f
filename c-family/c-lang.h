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
// The function of the unit that calls its static constructors (kind "I")
// or destructors ("D"): c_build_static_ctor_dtor starts its definition
// and gives back the body's compound statement, to which the calls are
// added as statements; c_finish_static_ctor_dtor ends the definition and
// compiles it.
tree c_build_static_ctor_dtor(const char *kind);
void c_finish_static_ctor_dtor(tree body);
void c_expand_deferred_functions();
// Whether a function may lack a noreturn attribute: main of a hosted
// program.
bool c_missing_noreturn_ok_p(tree decl);

// Puts the front end's state back to its start (a fresh run).
void reset_c_front_end();

#endif
