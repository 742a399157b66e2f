// Windows PE support: the dllimport, dllexport and shared attributes, the
// dll marks and the stdcall and fastcall decorations of assembler names,
// section flags and directives, .def records, and the end-of-file
// directives that declare external functions and export symbols.
//
// Name encoding of a symbol_ref: an optional mark "@e." (exported) or
// "@i." (imported: the symbol is the import slot holding the address),
// then an optional '+' (fastcall, printed as a leading "@") or '*'
// (printed verbatim), then the name, then "@N" for stdcall and fastcall.
#ifndef QUELM_TARGET_I386_WINNT_H
#define QUELM_TARGET_I386_WINNT_H

#include <cstdio>

#include "core/coretypes.h"

// Attribute handlers of "dllimport", "dllexport" and "shared".
tree i386_pe_handle_dll_attribute(tree *node, tree name, tree args, int flags, bool *no_add_attrs);
tree i386_pe_handle_shared_attribute(tree *node, tree name, tree args, int flags, bool *no_add_attrs);

// Fixes the symbol_ref name and flags of a declaration's (or a constant's)
// RTL; called whenever that RTL is made or the declaration is redeclared.
void i386_pe_encode_decl_info(tree decl);
void i386_pe_mark_dllexport(tree decl);
void i386_pe_mark_dllimport(tree decl);
void i386_pe_drop_dllimport_mark(tree decl);
int i386_pe_wants_dllexport(tree decl);
int i386_pe_wants_dllimport(tree decl);

int i386_pe_dllexport_name_p(const char *name);
int i386_pe_dllimport_name_p(const char *name);
int i386_pe_fastcall_name_p(const char *name);
// The decorated names "name@N" and "+name@N" (identifier texts).
const char *i386_pe_stdcall_name(tree decl);
const char *i386_pe_fastcall_name(tree decl);

// Gives a declaration a section of its own (".text$", ".rdata$" or
// ".data$" and its name).
void i386_pe_unique_section(tree decl, int reloc);
unsigned i386_pe_section_type_flags(tree decl, const char *name, int reloc);
void i386_pe_named_section(const char *name, unsigned flags);

// One COFF .def record of a function symbol.
void i386_pe_output_def_directive(FILE *stream, const char *name, int public_p);
void i386_pe_record_external_function(const char *name);
void i386_pe_record_export(const char *name, int is_data);
// i386_pe_output_file_end (the last output of the file) is in i386.h.

// Puts the lists back to empty (tests).
void i386_pe_reset();

#endif
