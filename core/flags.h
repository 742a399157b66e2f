// The option variables of the compiler: plain globals set by option
// decoding (core/opts.cc) and read everywhere.
#ifndef QUELM_CORE_FLAGS_H
#define QUELM_CORE_FLAGS_H

#define FLAG_VAR(name, initial) extern int name;
#include "core/flags.def"
#undef FLAG_VAR

// -aux-info FILE: the prototype file's name, or null.
extern const char *aux_info_file_name;

// The prefix of user-visible assembler names ("_" unless
// -fno-leading-underscore).
extern const char *user_label_prefix;

// Names of the debugging formats indexed by debug_format: "none", "stabs",
// "coff", "dwarf-1", "dwarf-2", "xcoff", "vms".
extern const char *const debug_format_names[7];

enum { DEBUG_FORMAT_NONE = 0, DEBUG_FORMAT_STABS = 1, DEBUG_FORMAT_COFF = 2 };

// Puts every option variable back to its initial value (a fresh run).
void reset_option_variables();

#endif
