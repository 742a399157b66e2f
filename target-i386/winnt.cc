// Windows PE support: dllimport and dllexport, stdcall and fastcall
// decoration, sections and their flags, .def records and the end-of-file
// directives.

#include "target-i386/winnt.h"

#include <cstring>
#include <string>

#include "c-family/c-common.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "output/varasm.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// The lists kept until the end of the file, newest first, on the permanent
// obstack.
struct external_function {
  external_function *next;
  // The pointer is stored without copying the text, so the name must stay valid until the end of
  // the file; interned identifier text does.
  const char *name;
};
struct export_entry {
  export_entry *next;
  // The symbol name as recorded, which may still carry a dll mark, the fastcall '+' or a leading
  // '*'. These come off when the directive is written.
  const char *name;
  int is_data;
};
external_function *external_functions;
export_entry *exports;

// Both marks must be exactly mark_length characters, because the test compares that many and
// callers skip that many to reach the real name: "@i.foo" + 3 is "foo".
constexpr const char dllexport_mark[] = "@e.";
constexpr const char dllimport_mark[] = "@i.";
constexpr size_t mark_length = 3;

bool has_mark(const char *name, const char *mark) { return std::strncmp(name, mark, mark_length) == 0; }

bool variable_p(tree decl) { return decl->code == VAR_DECL; }
bool function_p(tree decl) { return decl->code == FUNCTION_DECL; }
bool method_p(tree decl) { return function_p(decl) && decl->type->code == METHOD_TYPE; }
bool defined_here_p(tree decl) { return decl_initial(decl) != nullptr; }
bool inline_p(tree decl) { return as_decl(decl)->inline_flag; }
bool external_p(tree decl) { return as_decl(decl)->external_flag; }
// C types never need constructing, and C declarations are never one-only.
bool type_needs_constructing_p(tree) { return false; }
// Because this answers false, the one-only branches in readonly_data_p and
// i386_pe_section_type_flags have no effect, and sf_linkonce is not set by the latter.
bool one_only_p(tree) { return false; }

// The type a declaration belongs to: for a method, the class its first
// argument points to; else the declaration's context when that is a type.
tree associated_type(tree decl) {
  if (method_p(decl)) {
    tree args = type_arg_types(decl->type);
    // The first argument of a method is the object pointer, so its type's own type is the class.
    // An empty argument list yields null, which associated_type_has accepts.
    return args && list_value(args) ? list_value(args)->type : nullptr;
  }
  tree context = decl_context(decl);
  return context && tree_is_type(context) ? context : nullptr;
}

// Whether the associated type carries the attribute, on the type itself
// or on the attribute list held in its type link.
bool associated_type_has(tree type, const char *attribute) {
  if (!type) return false;
  if (lookup_attribute(attribute, type_attributes(type))) return true;
  // The type link is searched only when it holds a TREE_LIST; for other types it leads to a type,
  // not to attributes.
  return type->type && type->type->code == TREE_LIST && lookup_attribute(attribute, type->type);
}

// The symbol_ref of a declaration's RTL, made first if there is none.
rtx decl_symbol(tree decl) {
  // Callers go on to rewrite mem_address(decl_rtl(decl)), so the RTL must exist before any mark is
  // applied.
  if (!decl_rtl(decl)) make_decl_rtl(decl, nullptr);
  rtx rtl = decl_rtl(decl);
  if (!rtl || code_of(rtl) != MEM) report_internal_abort("winnt.c", 101, "decl_symbol");
  rtx address = mem_address(rtl);
  if (code_of(address) == SYMBOL_REF) return address;
  // An imported declaration has the shape MEM(MEM(symbol)), the inner MEM being the load from the
  // import slot. Accepting both shapes lets the marking functions inspect a declaration that was
  // marked before.
  if (code_of(address) == MEM && code_of(mem_address(address)) == SYMBOL_REF) return mem_address(address);
  report_internal_abort("winnt.c", 102, "decl_symbol");
}

const char *marked_name(const char *mark, const char *name) {
  std::string text = std::string(mark) + name;
  // The joined text lives in a local string, so it is interned and the identifier's text returned;
  // a pointer into the local would dangle after the return.
  return identifier_text(identifier_from_string(text.c_str()));
}

const char *stripped_name(const char *name) {
  unsigned length;
  const char *start = plain_symbol_name(name, &length);
  return identifier_text(identifier_from_string_with_length(start, length));
}

// Read-only data: a read-only, non-volatile declaration with a constant
// (or erroneous) initial value whose relocations need no loader work.
bool readonly_data_p(tree decl, int reloc) {
  tree init = decl_initial(decl);
  // A declaration without an initial value is not treated as read-only data, even when const. With
  // relocations the data counts as read-only only when pic_level is zero, since otherwise the
  // loader may have to write the addresses.
  return decl->readonly_flag && !decl->volatile_flag && init &&
         (init == error_mark_tree || init->constant_flag) &&
         (reloc == 0 || (!pic_level && !one_only_p(decl)));
}

// Marks the symbol of local constant data (the volatile bit of a
// symbol_ref).
void set_symbol_local_constant(rtx symbol) { set_volatile_flag(symbol, true); }

}  // namespace

// ---------------------------------------------------------------------
// Attributes.

tree i386_pe_handle_dll_attribute(tree *node, tree name, tree args, int flags, bool *no_add_attrs) {
  // On a declaration the attribute is accepted as it stands: *no_add_attrs is left alone, and the
  // wants_ functions later find it in the declaration's attribute list.
  if (tree_is_decl(*node)) return nullptr;
  if (flags & (ATTR_FLAG_DECL_NEXT | ATTR_FLAG_FUNCTION_NEXT | ATTR_FLAG_ARRAY_NEXT)) {
    *no_add_attrs = true;
    // The attribute appeared on a type inside a declarator. It is not attached to that type but
    // returned as a list, so the caller can apply it to what follows.
    return make_tree_list(name, args);
  }
  if ((*node)->code != RECORD_TYPE && (*node)->code != UNION_TYPE) {
    diag_warning("`%s' attribute ignored", identifier_text(name));
    *no_add_attrs = true;
  }
  return nullptr;
}

tree i386_pe_handle_shared_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  if ((*node)->code != VAR_DECL) {
    diag_warning("`%s' attribute only applies to variables", identifier_text(name));
    *no_add_attrs = true;
  }
  return nullptr;
}

// An attribute on the declaration itself decides at once; otherwise the class or other type it
// belongs to is consulted, so members inherit the export.
int i386_pe_wants_dllexport(tree decl) {
  if (!variable_p(decl) && !function_p(decl)) return 0;
  if (lookup_attribute("dllexport", decl_attributes(decl))) return 1;
  return associated_type_has(associated_type(decl), "dllexport");
}

int i386_pe_wants_dllimport(tree decl) {
  // This test comes before the attribute lookup, so with the switch on, a function is not imported
  // even when it is explicitly marked dllimport.
  if (function_p(decl) && target_flag_p(MASK_NOP_FUN_DLLIMPORT)) return 0;
  if (!variable_p(decl) && !function_p(decl)) return 0;
  if (method_p(decl)) return 0;
  // An inline function with a body here can be used without the DLL's copy, so the attribute is
  // passed over quietly and no definition error arises in i386_pe_mark_dllimport.
  if (function_p(decl) && defined_here_p(decl) && inline_p(decl)) return 0;
  if (variable_p(decl) && as_decl(decl)->virtual_flag) return 0;
  if (lookup_attribute("dllimport", decl_attributes(decl))) return 1;
  tree type = associated_type(decl);
  if (!type) return 0;
  // An initialised variable does not inherit dllimport from its type. Its own attribute was
  // already honoured above, so that case reaches i386_pe_mark_dllimport and gets the error there.
  if (variable_p(decl) && decl_initial(decl) && !type_needs_constructing_p(decl->type)) return 0;
  return associated_type_has(type, "dllimport");
}

// ---------------------------------------------------------------------
// Names.

int i386_pe_dllexport_name_p(const char *name) { return has_mark(name, dllexport_mark); }
int i386_pe_dllimport_name_p(const char *name) { return has_mark(name, dllimport_mark); }
int i386_pe_fastcall_name_p(const char *name) {
  // The dll mark is put in front of an already decorated name, so a fastcall export reads
  // "@e.+foo@8" and the '+' has to be looked for behind the mark.
  if (has_mark(name, dllexport_mark) || has_mark(name, dllimport_mark)) name += mark_length;
  return name[0] == '+';
}

void i386_pe_mark_dllexport(tree decl) {
  rtx symbol = decl_symbol(decl);
  const char *name = symbol_name(symbol);
  // Export wins over import. An earlier import mark is cut off here, so "@i.foo" becomes "@e.foo"
  // rather than collecting two marks.
  if (i386_pe_dllimport_name_p(name)) {
    diag_warning_for_decl(decl, "inconsistent dll linkage for `%s'. dllexport assumed.");
    as_decl(decl)->non_addr_const_p = 0;
    name += mark_length;
  } else if (i386_pe_wants_dllimport(decl)) {
    diag_warning_for_decl(decl, "inconsistent dll linkage for `%s'. dllexport assumed.");
  } else if (i386_pe_dllexport_name_p(name)) {
    return;
  }
  // An export must be visible outside its object file. The return leaves the address as it was,
  // without an export mark.
  if ((variable_p(decl) || function_p(decl)) && !external_p(decl) && !decl->public_flag) {
    diag_error_for_decl(decl, "static symbol `%s' is marked dllexport");
    return;
  }
  // Replacing the outer MEM's address also removes the import slot's extra load if there was one,
  // so uses address the object directly again.
  mem_address(decl_rtl(decl)) = gen_rtx(SYMBOL_REF, SI, marked_name(dllexport_mark, name));
}

void i386_pe_mark_dllimport(tree decl) {
  rtx symbol = decl_symbol(decl);
  const char *name = symbol_name(symbol);
  // An export mark already in place takes precedence, and a later dllimport declaration changes
  // nothing.
  if (i386_pe_dllexport_name_p(name)) return;
  if (i386_pe_dllimport_name_p(name)) {
    // Already imported by an earlier declaration.
    bool defined_not_inline = function_p(decl) && defined_here_p(decl) && !inline_p(decl);
    // A definition of a class member, or a static public variable, shows that the object belongs
    // to this module. The export routine then warns, strips the import mark and adds the export
    // mark.
    if ((method_p(decl) && defined_not_inline) ||
        (variable_p(decl) && decl->static_flag && decl->public_flag) ||
        (function_p(decl) && associated_type(decl) && defined_not_inline)) {
      i386_pe_mark_dllexport(decl);
    } else if (defined_not_inline) {
      // A plain function has no class to export with, so defining it after importing it is an
      // error; dropping the mark lets the rest of the compilation address the local body directly.
      diag_error_for_decl(decl, "function `%s' definition is marked dllimport");
      i386_pe_drop_dllimport_mark(decl);
    } else if (variable_p(decl)) {
      as_decl(decl)->external_flag = 1;
      decl->public_flag = 1;
    }
    return;
  }
  // An imported variable lives in the DLL and cannot be given a value here. The checks from here
  // on run before any change to the declaration, so a rejected one keeps its direct address.
  if (variable_p(decl) && decl_initial(decl) && !type_needs_constructing_p(decl->type) &&
      !as_decl(decl)->virtual_flag) {
    diag_error_for_decl(decl, "initialized variable `%s' is marked dllimport");
    return;
  }
  if ((variable_p(decl) || (function_p(decl) && !method_p(decl))) && !external_p(decl) && !decl->public_flag) {
    diag_error_for_decl(decl, "static symbol `%s' is marked dllimport");
    return;
  }
  if (function_p(decl) && !method_p(decl) && defined_here_p(decl) && !inline_p(decl)) {
    diag_error_for_decl(decl, "function `%s' definition is marked dllimport");
    return;
  }
  // The storage is in another module, so the variable is made external and public, and no space is
  // to be allocated for it here.
  if (variable_p(decl)) {
    as_decl(decl)->external_flag = 1;
    decl->public_flag = 1;
  }
  // Every use loads the object's address from the import slot.
  rtx slot = gen_rtx(SYMBOL_REF, SI, marked_name(dllimport_mark, name));
  mem_address(decl_rtl(decl)) = gen_rtx_MEM(SI, slot);
  // The address is now a value loaded at run time, not a link-time constant, so it cannot serve in
  // a static initialiser. Every path that removes the slot clears this flag again.
  as_decl(decl)->non_addr_const_p = 1;
}

void i386_pe_drop_dllimport_mark(tree decl) {
  rtx rtl = decl_rtl(decl);
  // Without the double MEM of an import there is nothing to undo, so the function may be called on
  // any declaration that has been through encoding.
  if (!rtl || code_of(rtl) != MEM || code_of(mem_address(rtl)) != MEM) return;
  rtx symbol = mem_address(mem_address(rtl));
  if (code_of(symbol) != SYMBOL_REF || !i386_pe_dllimport_name_p(symbol_name(symbol))) return;
  const char *name = symbol_name(symbol) + mark_length;
  mem_address(rtl) = gen_rtx(SYMBOL_REF, SI, identifier_text(identifier_from_string(name)));
  as_decl(decl)->non_addr_const_p = 0;
}

namespace {

// name@N, N the bytes of a prototype's arguments (each rounded to a
// word); 0 without a prototype or with an ellipsis.  An argument of
// incomplete type adds nothing.
const char *decorated_name(tree decl, const char *prefix) {
  // The name is built from the assembler name, not from the current symbol, so encoding the same
  // declaration again gives "foo@8" once more and not "foo@8@8".
  if (!decl_assembler_name(decl)) set_decl_assembler_name(decl);
  const char *name = identifier_text(decl_assembler_name(decl));
  uint32_t bytes = 0;
  tree args = type_arg_types(decl->type);
  tree last = args;
  while (last && last->chain) last = last->chain;
  // A prototype's list ends in void, while a list with an ellipsis does not. An argument list of
  // just (void) passes this test but adds nothing, giving "@0".
  if (last && list_value(last) == std_void_type) {
    for (tree a = args; a && list_value(a) != std_void_type; a = a->chain) {
      tree size = type_size(list_value(a));
      if (!size || size->code != INTEGER_CST) continue;
      uint32_t bits = int_cst_low(size);
      // Rounds up to 32-bit words: a char of 8 bits gives (8 + 31) / 32 = 1 word, 4 bytes; a
      // double of 64 bits gives 2 words, 8 bytes. So f(char, double) becomes "f@12", or "+f@12"
      // for fastcall.
      bytes += ((bits + 31) / 32) * 4;
    }
  }
  std::string text = std::string(prefix) + name + "@" + std::to_string(bytes);
  return identifier_text(identifier_from_string(text.c_str()));
}

}  // namespace

const char *i386_pe_stdcall_name(tree decl) { return decorated_name(decl, ""); }
const char *i386_pe_fastcall_name(tree decl) { return decorated_name(decl, "+"); }

void i386_pe_encode_decl_info(tree decl) {
  // Declarations and constants (class 'c') keep their RTL in different places; any other node gets
  // null, which the tests below must allow for.
  rtx rtl = tree_is_decl(decl) ? decl_rtl(decl) : tree_class(decl) == 'c' ? constant_rtl(decl) : nullptr;
  // String constants are left unmarked when strings are writable, since their contents may then
  // change and must not be assumed constant.
  if (opt_level && decl->constant_flag && !(decl->code == STRING_CST && flag_writable_strings) && rtl &&
      code_of(rtl) == MEM && code_of(mem_address(rtl)) == SYMBOL_REF)
    set_symbol_local_constant(mem_address(rtl));
  if (!tree_is_decl(decl)) return;
  // Decoration has to come before the dll marks, which are prefixed to the finished name. An
  // already imported function has a MEM as its address and is skipped here, which keeps its
  // marked, decorated slot name.
  if (function_p(decl) && rtl && code_of(rtl) == MEM && code_of(mem_address(rtl)) == SYMBOL_REF) {
    tree attributes = type_attributes(decl->type);
    if (lookup_attribute("stdcall", attributes))
      mem_address(rtl) = gen_rtx(SYMBOL_REF, SI, i386_pe_stdcall_name(decl));
    else if (lookup_attribute("fastcall", attributes))
      mem_address(rtl) = gen_rtx(SYMBOL_REF, SI, i386_pe_fastcall_name(decl));
  }
  // Export is tested first, so a declaration asking for both goes to i386_pe_mark_dllexport, which
  // issues the warning about inconsistent linkage.
  if (i386_pe_wants_dllexport(decl)) {
    i386_pe_mark_dllexport(decl);
  } else if (i386_pe_wants_dllimport(decl)) {
    i386_pe_mark_dllimport(decl);
  } else if ((variable_p(decl) || function_p(decl)) && rtl && code_of(rtl) == MEM &&
             code_of(mem_address(rtl)) == MEM) {
    // Imported by an earlier declaration, and no longer.
    i386_pe_drop_dllimport_mark(decl);
  }
}

// ---------------------------------------------------------------------
// Sections.

void i386_pe_unique_section(tree decl, int reloc) {
  if (!decl_assembler_name(decl)) set_decl_assembler_name(decl);
  const char *name = stripped_name(identifier_text(decl_assembler_name(decl)));
  // The PE linker merges sections that agree up to the '$', so function foo in ".text$foo" ends up
  // in .text while still having a section of its own in the object file.
  const char *prefix = function_p(decl) ? ".text$" : readonly_data_p(decl, reloc) ? ".rdata$" : ".data$";
  std::string section = std::string(prefix) + name;
  as_decl(decl)->section_name = make_string_cst(static_cast<int>(section.size()), section.c_str());
}

unsigned i386_pe_section_type_flags(tree decl, const char *, int reloc) {
  unsigned flags;
  // The order matters: read-only data is recognised before the shared attribute, so a constant
  // variable marked shared gets neither write nor shared. Without a declaration the section is
  // plain writable data.
  if (decl && function_p(decl))
    flags = sf_code;
  else if (decl && readonly_data_p(decl, reloc))
    flags = 0;
  else if (decl && variable_p(decl) && lookup_attribute("shared", decl_attributes(decl)))
    flags = sf_write | sf_shared;
  else
    flags = sf_write;
  if (decl && one_only_p(decl)) flags |= sf_linkonce;
  // The named-section switch records the flags of each name and reports a
  // conflict once.
  return flags;
}

void i386_pe_named_section(const char *name, unsigned flags) {
  // Room for the three possible letters and the terminating null; another flag letter needs a
  // larger array.
  char letters[4];
  char *p = letters;
  if (flags & sf_code) *p++ = 'x';
  if (flags & sf_write) *p++ = 'w';
  if (flags & sf_shared) *p++ = 's';
  *p = 0;
  std::fprintf(asm_output, "\t.section\t%s,\"%s\"\n", name, letters);
  if (flags & sf_linkonce)
    std::fprintf(asm_output, "\t.linkonce %s\n", flags & sf_code ? "discard" : "same_size");
}

// ---------------------------------------------------------------------
// Output.

void i386_pe_output_def_directive(FILE *stream, const char *name, int public_p) {
  std::fputs("\t.def\t", stream);
  output_symbol_name(stream, name);
  // The storage class separates public symbols (2, external) from file-local ones (3, static).
  std::fprintf(stream, ";\t.scl\t%d;\t.type\t%d;\t.endef\n", public_p ? 2 : 3, 32);
}

void i386_pe_record_external_function(const char *name) {
  auto *node = static_cast<external_function *>(permanent_obstack_alloc(sizeof(external_function)));
  *node = {external_functions, name};
  // Entries are pushed at the head without looking for duplicates; i386_pe_output_file_end filters
  // repeated names through asm_written_flag.
  external_functions = node;
}

void i386_pe_record_export(const char *name, int is_data) {
  auto *node = static_cast<export_entry *>(permanent_obstack_alloc(sizeof(export_entry)));
  *node = {exports, name, is_data};
  exports = node;
}

void i386_pe_output_file_end(FILE *stream) {
  for (external_function *f = external_functions; f; f = f->next) {
    tree id = identifier_from_string(f->name);
    // Unreferenced names get no record. Setting the flag before writing means a name recorded
    // twice, or one already written elsewhere, does not produce a second .def.
    if (identifier_referenced_p(id) && !id->asm_written_flag) {
      id->asm_written_flag = 1;
      i386_pe_output_def_directive(stream, f->name, id->public_flag);
    }
  }
  if (!exports) return;
  // The linker reads the text of this section as extra command-line options, which is how the
  // exports reach it without a separate definition file.
  switch_to_drectve_section();
  for (export_entry *e = exports; e; e = e->next) {
    const char *name = e->name;
    // This must be asked before the prefixes are stripped, because the '+' it looks for is removed
    // below.
    bool fastcall = i386_pe_fastcall_name_p(name);
    if (i386_pe_dllexport_name_p(name) || i386_pe_dllimport_name_p(name)) name += mark_length;
    if (*name == '*' || *name == '+') name++;
    // For example, "@e.+foo@8" loses the mark and the '+', and is written as " -export:@foo@8"; a
    // variable "@e.bar" gives " -export:bar,data". The leading space separates successive options.
    std::fprintf(stream, "\t.ascii \" -export:%s%s%s\"\n", fastcall ? "@" : "", name, e->is_data ? ",data" : "");
  }
}

void i386_pe_reset() {
  // The nodes belong to the permanent obstack and are not freed here; clearing the heads keeps a
  // following run from writing the names of the previous one.
  external_functions = nullptr;
  exports = nullptr;
}
