// Windows PE support: dllimport and dllexport, stdcall decoration,
// sections and export directives.
//
// Not built yet: every entry answers as for a declaration without
// attributes and writes nothing.

#include "target-i386/winnt.h"

#include "target-i386/i386.h"

tree i386_pe_handle_dll_attribute(tree *, tree, tree, int, bool *) { return nullptr; }
tree i386_pe_handle_shared_attribute(tree *, tree, tree, int, bool *) { return nullptr; }
void i386_pe_encode_decl_info(tree) {}
void i386_pe_mark_dllexport(tree) {}
void i386_pe_mark_dllimport(tree) {}
void i386_pe_drop_dllimport_mark(tree) {}
int i386_pe_wants_dllexport(tree) { return 0; }
int i386_pe_wants_dllimport(tree) { return 0; }
int i386_pe_dllexport_name_p(const char *) { return 0; }
int i386_pe_dllimport_name_p(const char *) { return 0; }
int i386_pe_fastcall_name_p(const char *) { return 0; }
const char *i386_pe_stdcall_name(tree) { return nullptr; }
const char *i386_pe_fastcall_name(tree) { return nullptr; }
const char *i386_pe_strip_name_encoding(const char *name) { return name; }
void i386_pe_unique_section(tree, int) {}
unsigned i386_pe_section_type_flags(tree, const char *, int) { return 0x200; }
void i386_pe_named_section(const char *, unsigned) {}
void i386_pe_output_def_directive(FILE *, const char *, int) {}
void i386_pe_record_external_function(const char *) {}
void i386_pe_record_export(const char *, int) {}
void i386_pe_reset() {}

// The export directives of the file; until dllexport is built there are
// none.
void i386_pe_output_file_end(FILE *) {}
