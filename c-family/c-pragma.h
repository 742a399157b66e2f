// #pragma pack and declaration renaming.
#ifndef QUELM_C_FAMILY_C_PRAGMA_H
#define QUELM_C_FAMILY_C_PRAGMA_H

// Registers the pragma handlers with the preprocessor.
void init_pragma();

#endif
