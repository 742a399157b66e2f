// C declarations and scopes.
#ifndef QUELM_C_FAMILY_C_DECL_H
#define QUELM_C_FAMILY_C_DECL_H

// Whether the current scope level is the file scope: non-zero outside any
// function, where no save_expr may be made.
int at_file_scope();

// Set (from -pedantic) when the results of conditional and similar
// expressions must be marked as not lvalues.
extern int pedantic_lvalues;

#endif
