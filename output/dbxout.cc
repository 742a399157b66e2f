// The stabs writer: records of the source files and their includes, line
// numbers, block ranges, functions, parameters, variables, typedefs and
// tags, and the type descriptors inside them (with the base classes,
// methods and virtual-table field of a class).  Types are numbered per
// source file, so that the records of an included file can be merged by
// the linker.

#include "output/dbxout.h"

#include <cstdlib>
#include <cstring>

#include "c-family/c-decl.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "output/debug.h"
#include "output/final.h"
#include "output/varasm.h"
#include "regalloc/reload1.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386-output.h"
#include "tree/tree.h"

// Turns type and declaration trees into stabs directives on asm_output, driven by the hook table
// at the end. A symbol writer opens a quoted string and dbxout_type appends the type, recursing
// through the types it refers to. finish_symbol then closes the string and adds the code, line and
// value held in sym_code, sym_value and sym_address, so those must be set by then. type_table
// records how far each type has been described, which keeps a definition from being repeated and
// ends the recursion on self-referring types. stabs_used_extensions, set once an extended form has
// been written, later decides how a record's tag and typedef are combined.
int stabs_used_extensions;

namespace {

[[noreturn]] void dbxout_abort(int line, const char *function) { report_internal_abort("dbxout.c", line, function); }

// Stab types.
enum : int {
  N_GSYM = 32,
  N_FUN = 36,
  N_STSYM = 38,
  N_LCSYM = 40,
  N_OPT = 60,
  N_RSYM = 64,
  N_SLINE = 68,
  N_CATCH = 84,
  N_SO = 100,
  N_LSYM = 128,
  N_BINCL = 130,
  N_SOL = 132,
  N_PSYM = 160,
  N_EINCL = 162,
  N_LBRAC = 192,
  N_RBRAC = 224,
};

FILE *out() { return asm_output; }

// The type-number table, indexed by a type's debug index.
enum { TYPE_UNSEEN = 0, TYPE_XREF = 1, TYPE_DEFINED = 2 };
struct type_entry {
  // Zero means unseen, which is what the clearing in grow_type_table leaves. TYPE_XREF means that
  // only a forward reference was written and a full definition may still follow; TYPE_DEFINED is
  // final.
  int status;
  int file_number;
  int type_number;
};
type_entry *type_table;
int type_table_size;
// Index 0 is kept free because a debug index of zero in a type node means that the type has no
// number yet.
int next_type_index = 1;

// The stack of source files being read, the main file at the bottom.
struct stabs_file_entry {
  stabs_file_entry *next;
  int file_number;
  // Counts from 1 in each file entry. A type takes its number from the file on top of the stack
  // when it is first mentioned, and keeps that pair from then on.
  int next_type_number;
};
stabs_file_entry *file_stack;
// The main file is number 0, set by stabs_init, so included files start at 1.
int next_file_number = 1;

// The caller's pointer is kept, not a copy, so the string must live as long as later file names
// are compared with it.
const char *last_source_file;
// Ltext0 is written by stabs_init for the main file, hence the start at 1.
int source_label_number = 1;
int line_label_number = 1;
int scope_label_number = 0;
int anon_tag_number = 0;

// The symbol being written.
int sym_code;
int sym_value;
// When this is not null, finish_symbol writes it in place of sym_value. A stale address would
// therefore hide the offset or register number of the next symbol.
rtx sym_address;

void clear_symbol() {
  sym_code = 0;
  sym_value = 0;
  sym_address = nullptr;
}

bool complete_p(tree type) { return type_size(type) != nullptr; }
// A type whose size is known only at run time is complete but fails this test; write_record then
// falls back to a cross-reference, since it has to print the size as a number.
bool constant_size_p(tree type) { return type_size(type) && type_size(type)->code == INTEGER_CST && fits_host_word_p(type_size(type), 1); }
// The flag of a type declaration that keeps its type out of the
// debugging output.
bool suppress_debug_p(tree type_decl) { return as_decl(type_decl)->external_flag; }
bool ignored_p(tree decl) { return as_decl(decl)->ignored_flag; }
bool record_like_p(tree type) {
  return type->code == RECORD_TYPE || type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE;
}
bool name_is_ignored_decl_p(tree type) {
  tree name = type_name(type);
  return name && name->code == TYPE_DECL && ignored_p(name);
}
// Returns a reference into the type node itself, so assigning through it numbers the type. The
// number outlives type_table unless dbxout_reset clears it.
int &debug_index(tree type) { return as_type(type)->symtab.address; }
int64_t size_in_bytes(tree type) { return type_size_in_bytes(type); }

// The type must already have its index: nothing is assigned or defined here. The direct uses for
// int and char rely on stabs_init having written those two first.
void stabs_write_type_number(tree type) {
  const type_entry &entry = type_table[debug_index(type)];
  std::fprintf(out(), "(%d,%d)", entry.file_number, entry.type_number);
}

// The text of a name that is an identifier or a declaration with one.
const char *name_text(tree name) {
  if (!name) return nullptr;
  if (name->code == IDENTIFIER_NODE) return identifier_text(name);
  if (tree_is_decl(name) && decl_name(name)) return identifier_text(decl_name(name));
  return nullptr;
}

// The symbol name of the current function (its RTL's symbol).
const char *function_symbol_name() {
  if (!current_function_tree || !decl_rtl(current_function_tree)) return "";
  rtx rtl = decl_rtl(current_function_tree);
  return code_of(rtl) == MEM && code_of(mem_address(rtl)) == SYMBOL_REF ? symbol_name(mem_address(rtl)) : "";
}

void write_label_line(const char *prefix, int number) { std::fprintf(out(), "%s%d:\n", prefix, number); }

void write_internal_label(const char *prefix, int number) { std::fprintf(out(), "%s%d", prefix, number); }

// The name goes through output_quoted_string, which supplies both quotes; callers continue with
// the comma after the string.
void write_stabs_opening(const char *name) {
  std::fputs("\t.stabs\t", out());
  output_quoted_string(out(), name);
}

void grow_type_table() {
  int old = type_table_size;
  type_table_size = old ? old * 2 : 100;
  // The table may move, so a reference to an entry must not be used after a call that can number
  // another type. Sizes run 100, 200, 400 and so on, and just the new tail is cleared, which
  // preserves the old entries.
  type_table = static_cast<type_entry *>(xrealloc(type_table, size_t(type_table_size) * sizeof(type_entry)));
  std::memset(type_table + old, 0, size_t(type_table_size - old) * sizeof(type_entry));
}

// ---------------------------------------------------------------------
// Type descriptors.

void write_size_prefix(tree type) {
  // The size attribute is needed where the width differs from that of int. With a 32-bit int, a
  // 16-bit type gets "@s16;" and int itself gets nothing.
  if (debug_extensions && type_precision(type) != type_precision(std_int_type)) {
    stabs_used_extensions = 1;
    std::fprintf(out(), "@s%d;", int(type_precision(type)));
  }
}

// Writes "r", the base type, then both bounds. The base is the type it is a subrange of, or the
// type itself if it is a numbered integer type. A 32-bit int numbered (0,1) thus refers to itself:
// "r(0,1);-2147483648;2147483647;". An integer type without a number falls back to int.
void stabs_write_range(tree type) {
  std::fputs("r", out());
  if (type->type)
    dbxout_type(type->type, 0);
  else if (type->code != INTEGER_TYPE)
    dbxout_type(type, 0);
  else
    stabs_write_type_number(debug_index(type) ? type : std_int_type);
  // A bound that is missing, not constant or too wide for the host word is replaced: 0 for the
  // lower one, -1 for the upper one.
  tree min = type_min_value(type), max = type_max_value(type);
  if (min && min->code == INTEGER_CST && fits_host_word_p(min, 0))
    std::fprintf(out(), ";%d", int32_t(tree_low_cst(min, 0)));
  else
    std::fputs(";0", out());
  if (max && max->code == INTEGER_CST && fits_host_word_p(max, 0))
    std::fprintf(out(), ";%d;", int32_t(tree_low_cst(max, 0)));
  else
    std::fputs(";-1;", out());
}

// Most significant digit first, with leading zeros kept: value 10 in 3 digits gives "012". The
// fixed width matters because stabs_write_octal_constant joins these digits to higher ones.
void stabs_write_octal_digits(uint32_t value, int digits) {
  for (int i = digits - 1; i >= 0; i--) std::fputc('0' + int((value >> (3 * i)) & 7), out());
}

void stabs_write_fields(tree type) {
  for (tree field = type_fields(type); field; field = field->chain) {
    // Nested types and constants can stand in the field chain but take no room in the object.
    if (field->code == TYPE_DECL || field->code == CONST_DECL || ignored_p(field)) continue;
    if (field->code == FIELD_DECL) {
      tree position = field_bit_position(field);
      // The record gives position and size as plain numbers, so a field for which either is not a
      // known constant is left out altogether.
      if (!position || position->code != INTEGER_CST || !fits_host_word_p(position, 0) || !decl_size(field) ||
          decl_size(field)->code != INTEGER_CST || !fits_host_word_p(decl_size(field), 1))
        continue;
    }
    if (decl_name(field))
      std::fprintf(out(), "%s:", identifier_text(decl_name(field)));
    else
      std::fputs(":", out());
    // A visibility of '0' is private, '1' protected and '2' public. An ordinary public field gets
    // no mark, while a static member, which is not a FIELD_DECL, is marked even when public.
    if (debug_extensions && (field->private_flag || field->protected_flag || field->code != FIELD_DECL)) {
      stabs_used_extensions = 1;
      std::fputc('/', out());
      std::fputc(field->private_flag ? '0' : field->protected_flag ? '1' : '2', out());
    }
    // For a bit-field the type noted separately is written and the width comes from decl_size: an
    // int bit-field of 3 bits at bit 5 ends up as "(0,1),5,3;" when int is (0,1).
    tree member_type = field->code == FIELD_DECL && decl_bit_field_type(field) ? decl_bit_field_type(field) : field->type;
    dbxout_type(member_type, 0);
    if (field->code == VAR_DECL) {
      // A static member has no position in the object. Its assembler name is given instead, so
      // that a debugger can look up the symbol.
      if (debug_extensions && field->static_flag && decl_assembler_name(field)) {
        stabs_used_extensions = 1;
        std::fprintf(out(), ":%s;", identifier_text(decl_assembler_name(field)));
      } else {
        std::fputs(",0,0;", out());
      }
    } else {
      std::fprintf(out(), ",%d,%d;", int32_t(field_bit_position_int(field)),
                   int32_t(tree_low_cst(decl_size(field), 1)));
    }
  }
}

// Base classes and methods are described only for the language that has
// them.
bool language_has_classes() { return language_hooks.name && std::strcmp(language_hooks.name, "ZEB C++") == 0; }

// The records of the base classes of a record type, or null.
tree base_class_records(tree type) {
  tree binfo = type_binfo(type);
  // The length is tested before binfo_base_types reads the vector, so a binfo of four or fewer
  // elements counts as having no bases.
  if (!binfo || binfo->code != TREE_VEC || vec_length(binfo) <= 4) return nullptr;
  tree bases = binfo_base_types(binfo);
  return bases && bases->code == TREE_VEC ? bases : nullptr;
}

// The bit offset of a base class within the class derived from it.
int64_t base_bit_offset(tree base) { return int64_t(uint64_t(tree_low_cst(binfo_offset(base), 0)) * 8); }

void stabs_write_bases(tree type) {
  tree bases = language_has_classes() ? base_class_records(type) : nullptr;
  if (!bases) return;
  int count = vec_length(bases);
  if (debug_extensions && count) {
    stabs_used_extensions = 1;
    std::fprintf(out(), "!%d,", count);
  }
  for (int i = 0; i < count; i++) {
    tree base = vec_elt(bases, i);
    if (debug_extensions) {
      // Two digits and the bit offset precede the type: the first digit marks a virtual base, the
      // second its access. A public, non-virtual base at byte 4 gives "0232,", that is "0", "2"
      // and 4 * 8 = 32.
      std::fputc(base->static_flag ? '1' : '0', out());
      std::fputc(base->public_flag ? '2' : '0', out());
      std::fprintf(out(), "%lld,", (long long)base_bit_offset(base));
      dbxout_type(binfo_type(base), 0);
      std::fputs(";", out());
    } else {
      // A field named as the type it holds.
      dbxout_type_name(binfo_type(base));
      std::fputs(":", out());
      dbxout_type(binfo_type(base), 0);
      std::fprintf(out(), ",%lld,%lld;", (long long)base_bit_offset(base),
                   (long long)tree_low_cst(type_size(binfo_type(base)), 0));
    }
  }
}

// One method after its type: its assembler name, visibility, qualifiers
// of the object it is called on and its kind; a virtual method adds its
// table index and the class that declares it.
void stabs_write_method(tree decl, const char *assembler_name) {
  // The letter moves on with the qualifiers: 'A' for none, 'B' for const, 'C' for volatile, 'D'
  // for both.
  char qualifiers = 'A', kind;
  if (decl->type->code == FUNCTION_TYPE) {
    // A member with a plain FUNCTION_TYPE has no object argument, so the argument list must not be
    // searched for one and the qualifier letter stays 'A'.
    kind = '?';
  } else {
    // The first argument is the pointer to the object.
    tree object = list_value(type_arg_types(decl->type))->type;
    if (object->readonly_flag) qualifiers += 1;
    if (object->volatile_flag) qualifiers += 2;
    kind = decl_vindex(decl) ? '*' : '.';
  }
  std::fprintf(out(), ":%s;%c%c%c", assembler_name, decl->private_flag ? '0' : decl->protected_flag ? '1' : '2',
               qualifiers, kind);
  tree index = decl_vindex(decl);
  // The index and class belong to the virtual form alone; the class is needed because the method
  // may be seen through a derived type.
  if (index && index->code == INTEGER_CST && fits_host_word_p(index, 0)) {
    std::fprintf(out(), "%d;", int32_t(tree_low_cst(index, 0)));
    dbxout_type(decl_context(decl), 0);
    std::fputs(";", out());
  }
}

// The methods, in runs of one name: the name once, then each method that
// is described (neither ignored nor abstract); a run of which none is
// described writes nothing.
void stabs_write_methods(tree type) {
  if (!debug_extensions || !language_has_classes() || !type_methods(type)) return;
  stabs_used_extensions = 1;
  for (tree method = type_methods(type); method;) {
    tree name = decl_name(method);
    bool named = false;
    // Names are compared as pointers, and overloads share a run just when they are neighbours in
    // the chain. Two methods f followed by one g give one "f::" run and one "g::" run, each closed
    // by ";". The first test succeeds on the method that supplied the name, so the outer loop
    // moves forward each time.
    for (; method && decl_name(method) == name; method = method->chain) {
      if (method->code != FUNCTION_DECL || ignored_p(method) || as_decl(method)->abstract_flag) continue;
      if (!named) {
        std::fprintf(out(), "%s::", identifier_text(name));
        named = true;
      }
      dbxout_type(method->type, 0);
      stabs_write_method(method, identifier_text(decl_assembler_name(method)));
    }
    if (named) std::fputs(";", out());
  }
}

void write_record(tree type, int full) {
  // A named record is defined only on a full request, which comes from its own type declaration;
  // elsewhere a reference is enough. One that has no name, or whose name is ignored, has no such
  // later record and must be defined on the spot. An incomplete type or one of varying size can
  // only be referred to.
  if ((type_name(type) && !name_is_ignored_decl_p(type) && !full) || !complete_p(type) || !constant_size_p(type)) {
    std::fputs(type->code == RECORD_TYPE ? "xs" : "xu", out());
    if (type_name(type))
      dbxout_type_name(type);
    else
      std::fprintf(out(), "$$%d", anon_tag_number++);
    std::fputs(":", out());
    // dbxout_type has already marked the type as defined. Taking that back lets a later full
    // request write the real definition under the same number.
    type_table[debug_index(type)].status = TYPE_XREF;
    return;
  }
  std::fputc(type->code == RECORD_TYPE ? 's' : 'u', out());
  std::fprintf(out(), "%d", int32_t(size_in_bytes(type)));
  stabs_write_bases(type);
  stabs_write_fields(type);
  stabs_write_methods(type);
  std::fputs(";", out());
  // Which field holds the virtual table pointer, and so which class's
  // table it is (it may be inherited).
  if (debug_extensions && type->code == RECORD_TYPE && type_vfield(type)) {
    stabs_used_extensions = 1;
    std::fputs("~%", out());
    dbxout_type(decl_context(type_vfield(type)), 0);
    std::fputs(";", out());
  }
}

void write_enumeration(tree type, int full) {
  if ((type_name(type) && !name_is_ignored_decl_p(type) && !full) || !complete_p(type)) {
    std::fputs("xe", out());
    // There is no made-up tag as for records: the enumeration must have a name here, since
    // dbxout_type_name aborts without one.
    dbxout_type_name(type);
    type_table[debug_index(type)].status = TYPE_XREF;
    std::fputs(":", out());
    return;
  }
  write_size_prefix(type);
  std::fputs("e", out());
  // Each enumerator ends in a comma and the list in a semicolon, so A = 0 and B = 1 give
  // "eA:0,B:1,;".
  for (tree value = type_values(type); value; value = value->chain) {
    std::fprintf(out(), "%s:", identifier_text(list_purpose(value)));
    tree constant = list_value(value);
    uint32_t low = int_cst_low(constant);
    int32_t high = int_cst_high(constant);
    if (high == 0 || (high == -1 && int32_t(low) < 0))
      std::fprintf(out(), "%d", int32_t(low));
    else
      stabs_write_octal_constant(constant);
    std::fputs(",", out());
  }
  std::fputs(";", out());
}

void write_integer_type(tree type) {
  // Plain signed char is written as a range of itself with the fixed bounds 0 and 127, whatever
  // its own minimum is.
  if (type == std_char_type && !type->unsigned_flag) {
    std::fputs("r", out());
    stabs_write_type_number(type);
    std::fputs(";0;127;", out());
    return;
  }
  // An integer type based on another one is a subrange, described in terms of that base and not of
  // itself.
  if (type->type && type->type->code == INTEGER_TYPE) {
    write_size_prefix(type);
    stabs_write_range(type);
    return;
  }
  write_size_prefix(type);
  tree min = type_min_value(type), max = type_max_value(type);
  unsigned precision = type_precision(type), int_precision = type_precision(std_int_type);
  bool is_unsigned = type->unsigned_flag;
  // stabs_write_range cuts bounds to 32 signed bits, so the maximum of a 32-bit unsigned type,
  // 4294967295, would come out as -1. Such types and wider ones get octal bounds, which carry the
  // whole value.
  if (debug_extensions && min && min->code == INTEGER_CST && max && max->code == INTEGER_CST &&
      (precision > int_precision || (precision == int_precision && is_unsigned) || precision > 32 ||
       (precision == 32 && is_unsigned))) {
    std::fputs("r", out());
    stabs_write_type_number(type);
    std::fputs(";", out());
    stabs_write_octal_constant(min);
    std::fputs(";", out());
    stabs_write_octal_constant(max);
    std::fputs(";", out());
    return;
  }
  stabs_write_range(type);
}

// Each argument type, after a comma.
void stabs_write_arg_types(tree args) {
  for (tree arg = args; arg; arg = arg->chain) {
    std::fputs(",", out());
    dbxout_type(list_value(arg), 0);
  }
}

// The definition of a type after its "=".
void write_type_definition(tree type, tree main_variant, int full) {
  // Qualifiers are peeled one at a time. For a const volatile type this writes "k" and hands the
  // volatile variant to dbxout_type, which numbers it and writes "B" and the plain type. A
  // qualifier that the main variant has itself is part of that type and is not peeled.
  if (type->readonly_flag && !main_variant->readonly_flag) {
    std::fputs("k", out());
    dbxout_type(qualified_type_variant(type, type_qualifiers(type) & ~TYPE_QUAL_CONST), 0);
    return;
  }
  if (type->volatile_flag && !main_variant->volatile_flag) {
    std::fputs("B", out());
    dbxout_type(qualified_type_variant(type, type_qualifiers(type) & ~TYPE_QUAL_VOLATILE), 0);
    return;
  }
  // The two differ when dbxout_type took the variant from a typedef's declaration. The definition
  // is then just the underlying type: a typedef of int numbered (0,9) becomes "(0,9)=(0,1)".
  if (main_variant != type_main_variant(type)) {
    dbxout_type(c_typedef_underlying_type(type_name(type)), 0);
    return;
  }

  switch (type->code) {
    case VOID_TYPE:
    case LANG_TYPE:
      // A type defined as equal to itself is how stabs expresses void.
      stabs_write_type_number(type);
      return;
    case INTEGER_TYPE:
      write_integer_type(type);
      return;
    case REAL_TYPE:
      std::fputs("r", out());
      stabs_write_type_number(std_int_type);
      // A range with a positive lower bound and an upper bound of 0 denotes floating point, the
      // lower bound being the size in bytes. An 8-byte type gives "r(0,1);8;0;".
      std::fprintf(out(), ";%d;0;", int32_t(size_in_bytes(type)));
      return;
    case CHAR_TYPE:
      if (debug_extensions) {
        stabs_used_extensions = 1;
        // Negative type numbers are predefined to stabs readers, so no definition follows; the
        // size attribute in front supplies the width.
        std::fprintf(out(), "@s%d;-20;", int32_t(size_in_bytes(type) * 8));
      } else {
        std::fputs("r", out());
        stabs_write_type_number(std_char_type);
        std::fprintf(out(), ";0;%d;", type->unsigned_flag ? 255 : 127);
      }
      return;
    case BOOLEAN_TYPE:
      if (debug_extensions) {
        stabs_used_extensions = 1;
        std::fprintf(out(), "@s%d;-16;", int32_t(size_in_bytes(type) * 8));
      } else {
        std::fputs("eFalse:0,True:1,;", out());
      }
      return;
    case FILE_TYPE:
      std::fputs("d", out());
      dbxout_type(type->type, 0);
      return;
    case COMPLEX_TYPE: {
      tree component = type->type;
      // A floating complex type uses the floating-point form again, but with itself as the base
      // and the size of both halves together, 16 for two 8-byte parts.
      if (component->code == REAL_TYPE) {
        std::fputs("r", out());
        stabs_write_type_number(type);
        std::fprintf(out(), ";%d;0;", int32_t(2 * size_in_bytes(component)));
      } else {
        // Other complex types are described as a structure of two fields. With a 32-bit int (0,1)
        // as component this gives "s8real:(0,1),0,32;imag:(0,1),32,32;;".
        int precision = int(type_precision(component));
        std::fprintf(out(), "s%d", int32_t(size_in_bytes(type)));
        std::fputs("real:", out());
        dbxout_type(component, 0);
        std::fprintf(out(), ",0,%d;", precision);
        std::fputs("imag:", out());
        dbxout_type(component, 0);
        std::fprintf(out(), ",%d,%d;;", precision, precision);
      }
      return;
    }
    case SET_TYPE:
      if (debug_extensions) {
        stabs_used_extensions = 1;
        std::fprintf(out(), "@s%d;", int32_t(size_in_bytes(type) * 8));
        if (as_type(type)->string_flag) std::fputs("@S;", out());
      }
      std::fputs("S", out());
      dbxout_type(type_domain(type), 0);
      return;
    case ARRAY_TYPE:
      // A packed array is written as a set over its index type, with the string attribute; the
      // element type is not mentioned.
      if (as_type(type)->packed_flag && debug_extensions) {
        stabs_used_extensions = 1;
        std::fprintf(out(), "@s%d;@S;S", int32_t(size_in_bytes(type) * 8));
        dbxout_type(type_domain(type), 0);
        return;
      }
      if (as_type(type)->string_flag && debug_extensions) {
        stabs_used_extensions = 1;
        std::fputs("@S;", out());
      }
      if (type_domain(type)) {
        std::fputs("a", out());
        stabs_write_range(type_domain(type));
      } else {
        // An array without a domain, such as one declared with empty brackets, gets the range 0 to
        // -1, meaning that its upper bound is not known.
        std::fputs("ar", out());
        stabs_write_type_number(std_int_type);
        std::fputs(";0;-1;", out());
      }
      dbxout_type(type->type, 0);
      return;
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      write_record(type, full);
      return;
    case ENUMERAL_TYPE:
      write_enumeration(type, full);
      return;
    case POINTER_TYPE:
      std::fputs("*", out());
      dbxout_type(type->type, 0);
      return;
    case REFERENCE_TYPE:
      // Without extensions a reference can be shown only as a pointer.
      if (debug_extensions) stabs_used_extensions = 1;
      std::fputs(debug_extensions ? "&" : "*", out());
      dbxout_type(type->type, 0);
      return;
    case FUNCTION_TYPE:
      // Just the return type is recorded; the arguments become visible through the parameter
      // records of a function that is defined.
      std::fputs("f", out());
      dbxout_type(type->type, 0);
      return;
    case METHOD_TYPE:
      if (debug_extensions) {
        stabs_used_extensions = 1;
        // The form is "#", the class, the return type and the arguments, closed by ";". The
        // semicolon is required because the number of arguments varies.
        std::fputs("#", out());
        dbxout_type(type_method_base(type), 0);
        std::fputs(",", out());
        dbxout_type(type->type, 0);
        stabs_write_arg_types(type_arg_types(type));
        std::fputs(";", out());
      } else {
        dbxout_type(type->type, 0);
      }
      return;
    case OFFSET_TYPE:
      if (debug_extensions) {
        stabs_used_extensions = 1;
        std::fputs("@", out());
        dbxout_type(type_offset_base(type), 0);
        std::fputs(",", out());
        dbxout_type(type->type, 0);
      } else {
        dbxout_type(std_int_type, 0);
      }
      return;
    default:
      dbxout_abort(1520, "dbxout_type");
  }
}

// ---------------------------------------------------------------------
// Symbols.

void write_symbol_name(tree decl, const char *suffix, int letter) {
  const char *name;
  // A declaration whose context is a type is a class member, so its source name alone would not
  // tell it from the same name in another class.
  if (decl_context(decl) && tree_is_type(decl_context(decl)))
    name = decl_assembler_name(decl) ? identifier_text(decl_assembler_name(decl)) : nullptr;
  else
    name = decl_name(decl) ? identifier_text(decl_name(decl)) : nullptr;
  if (!name) name = "(anon)";
  std::fprintf(out(), "%s\"%s%s:", "\t.stabs\t", name, suffix ? suffix : "");
  // With no letter the type follows the colon directly, which is how a local variable in the stack
  // frame is written.
  if (letter) std::fputc(letter, out());
}

// Closes the string opened by the symbol writer and adds code, line and value. The line is 0
// without extensions or for a null declaration, as the tag records pass.
void finish_symbol(tree decl) {
  int line = debug_extensions && decl ? decl_line(decl) : 0;
  std::fprintf(out(), "\",%d,0,%d,", sym_code, line);
  if (sym_address)
    print_address_constant(out(), sym_address);
  else
    std::fprintf(out(), "%d", sym_value);
  std::fputs("\n", out());
}

// The constant of an address that is a sum with a constant, else 0.
int address_offset(rtx address) {
  // Frame register plus -8 gives -8, and a bare register gives 0.
  return code_of(address) == PLUS && code_of(rtx_op(address, 1)) == CONST_INT ? int_value(rtx_op(address, 1)) : 0;
}

// Expects a register expression. Memory addressed by one of these three is a stack slot; memory
// addressed by another register is reached through a pointer kept in that register.
bool frame_base_reg_p(rtx x) {
  int regno = reg_number(x);
  return regno == hard_frame_pointer_regnum || regno == stack_pointer_regnum || regno == arg_pointer_regnum;
}

// Writes one symbol according to where it lives and returns 1, or returns 0 with nothing written
// when it has no place that stabs can describe. The tests are ordered: the pointer case must turn
// away the frame registers so that a slot at offset 0 reaches the later stack case. Callers clear
// the symbol state first, since several branches leave part of it untouched.
int write_symbol_location(tree decl, tree type, const char *suffix, rtx home) {
  if (code_of(home) == SUBREG) {
    rtx value = home;
    while (code_of(value) == SUBREG) value = subreg_inner(value);
    // A pseudo register still present here was given no hard register, so there is nothing to
    // point a debugger at.
    if (code_of(value) == REG && !hard_regno_p(reg_number(value))) return 0;
    home = alter_subreg(&home);
  }
  int regno = -1;
  if (code_of(home) == REG) {
    regno = reg_number(home);
    if (!hard_regno_p(regno)) return 0;
  }

  int letter = 0;
  if (code_of(home) == MEM && code_of(mem_address(home)) == SYMBOL_REF) {
    // A public variable gets no address in its record: its value stays 0 and the debugger finds it
    // by its linker symbol.
    if (decl->public_flag) {
      letter = 'G';
      sym_code = N_GSYM;
    } else {
      sym_address = mem_address(home);
      // 'V' is a static variable inside a function, 'S' one at file level. The code then separates
      // storage without an initializer (N_LCSYM) from initialized data (N_STSYM).
      letter = enclosing_function_decl(decl) ? 'V' : 'S';
      if (!decl_initial(decl)) {
        sym_code = N_LCSYM;
      } else {
        // No declaration of this compiler lives in the text section.
        if (symbol_pool_p(sym_address)) {
          // If the pool entry merely holds the address of another symbol or label, that target is
          // described instead of the entry.
          rtx pooled = pool_constant_of_address(sym_address);
          if (pooled && (code_of(pooled) == SYMBOL_REF || code_of(pooled) == LABEL_REF)) sym_address = pooled;
        }
        sym_code = N_STSYM;
      }
    }
  } else if (regno >= 0) {
    letter = 'r';
    sym_code = N_RSYM;
    // The compiler's register numbers differ from the debugger's, so they go through the map.
    sym_value = debug_register_map[regno];
  } else if (code_of(home) == MEM &&
             (code_of(mem_address(home)) == MEM ||
              (code_of(mem_address(home)) == REG && !frame_base_reg_p(mem_address(home))))) {
    rtx address = mem_address(home);
    if (code_of(address) == REG) {
      letter = 'r';
      sym_code = N_RSYM;
      if (!hard_regno_p(reg_number(address))) return 0;
      sym_value = debug_register_map[reg_number(address)];
    } else {
      sym_code = N_LSYM;
      // The pointer itself is in memory, so the value is the offset of the slot that holds it, not
      // of the variable.
      sym_value = address_offset(mem_address(address));
    }
    // Described as a pointer to the declared type.
    tree pointer = make_node(POINTER_TYPE);
    pointer->type = decl->type;
    type = pointer;
  } else if (code_of(home) == MEM && code_of(mem_address(home)) == REG) {
    sym_code = N_LSYM;
    sym_value = 0;
  } else if (code_of(home) == MEM && code_of(mem_address(home)) == PLUS &&
             code_of(rtx_op(mem_address(home), 1)) == CONST_INT) {
    sym_code = N_LSYM;
    sym_value = int_value(rtx_op(mem_address(home), 1));
  } else if (code_of(home) == MEM && code_of(mem_address(home)) == CONST) {
    sym_code = N_LCSYM;
    letter = 'V';
    sym_address = rtx_op(mem_address(home), 0);
  } else if (code_of(home) == CONCAT) {
    if (type->code != COMPLEX_TYPE) return 0;
    tree component = type->type;
    // The halves of a complex value may live in different places, so each gets a record of its
    // own, with $real or $imag added to the name.
    write_symbol_location(decl, component, "$real", rtx_op(home, 0));
    // The first half may have left an address or offset behind, which must not leak into the
    // second.
    clear_symbol();
    write_symbol_location(decl, component, "$imag", rtx_op(home, 1));
    return 1;
  } else {
    return 0;
  }

  write_symbol_name(decl, suffix, letter);
  dbxout_type(type, 0);
  finish_symbol(decl);
  return 1;
}

int write_decls(tree decls) {
  int written = 0;
  // The call stands on the right of "|=", so each declaration is written even after one has
  // succeeded; the result tells whether there was at least one record.
  for (tree decl = decls; decl; decl = decl->chain) written |= dbxout_symbol(decl, 1);
  return written;
}

// One parameter record: its name and letter, the type, the rest.
void write_param_record(tree parm, const char *letters, tree type) {
  std::fprintf(out(), "%s\"%s:%s", "\t.stabs\t", identifier_text(decl_name(parm)), letters);
  dbxout_type(type, 0);
  finish_symbol(parm);
}

void write_params(tree parms) {
  for (; parms; parms = parms->chain) {
    if (!decl_name(parms) || parms->type == error_mark_tree) continue;
    clear_symbol();
    // Replaces pseudo and eliminated registers by their final places. The result is stored back in
    // the declaration, so that write_param_homes compares resolved forms.
    if (decl_incoming_rtl(parms)) decl_incoming_rtl(parms) = eliminate_regs(decl_incoming_rtl(parms), VOID, nullptr);
    if (decl_rtl(parms)) decl_rtl(parms) = eliminate_regs(decl_rtl(parms), VOID, nullptr);
    rtx incoming = decl_incoming_rtl(parms), rtl = decl_rtl(parms);
    if (!incoming || !rtl) continue;
    if (code_of(incoming) == MEM) {
      // A parameter passed on the stack is described by its incoming slot even if the function
      // keeps it elsewhere; write_param_homes adds a second record for that other place. An
      // address of argument pointer plus 8 gives the value 8.
      sym_value = address_offset(mem_address(incoming));
      sym_code = N_PSYM;
      sym_address = nullptr;
      write_param_record(parms, "p", decl_arg_type(parms) ? decl_arg_type(parms) : parms->type);
    } else if (code_of(rtl) == REG) {
      sym_code = N_RSYM;
      // Prefers the register in which the parameter lives. If that is still a pseudo, the register
      // it arrived in is used, and failing that the value is 0.
      int regno = hard_regno_p(reg_number(rtl)) ? reg_number(rtl)
                  : code_of(incoming) == REG   ? reg_number(incoming)
                                               : -1;
      sym_value = regno >= 0 && regno < HARD_REGISTER_COUNT ? debug_register_map[regno] : 0;
      write_param_record(parms, "P", parms->type);
    } else if (code_of(rtl) == MEM && code_of(mem_address(rtl)) == REG && !frame_base_reg_p(mem_address(rtl))) {
      // Passed by invisible reference: the register's own number.
      sym_code = N_RSYM;
      int regno = reg_number(mem_address(rtl));
      if (!hard_regno_p(regno) && code_of(incoming) == REG) regno = reg_number(incoming);
      sym_value = regno;
      write_param_record(parms, debug_extensions ? "a" : "P", parms->type);
    } else if (code_of(rtl) == MEM && code_of(mem_address(rtl)) == MEM) {
      sym_code = N_PSYM;
      rtx inner = mem_address(mem_address(rtl));
      // Here the slot holds the address of the parameter, so the offset is that of the slot.
      sym_value = code_of(inner) == REG ? 0 : address_offset(inner);
      write_param_record(parms, "v", parms->type);
    } else if (code_of(rtl) == MEM && mem_address(rtl) != const_int_0 && !constant_p(mem_address(rtl))) {
      // The parameter arrived in a register but lives in memory, so its own address supplies the
      // offset. Constant addresses were turned away by the test, and such parameters get no
      // record.
      sym_code = N_PSYM;
      rtx address = mem_address(rtl);
      sym_value = code_of(address) == REG ? 0 : address_offset(address);
      write_param_record(parms, "p", parms->type);
    }
  }
}

// Adds the second record for a parameter that came in on the stack and now lives elsewhere: in a
// hard register, in two parts, or in a different slot. One still in its incoming slot is skipped,
// since write_params has described it.
void write_param_homes(tree parms) {
  for (; parms; parms = parms->chain) {
    if (!decl_name(parms) || !decl_incoming_rtl(parms) || code_of(decl_incoming_rtl(parms)) != MEM) continue;
    rtx rtl = decl_rtl(parms);
    if (!rtl) continue;
    clear_symbol();
    if ((code_of(rtl) == REG && hard_regno_p(reg_number(rtl))) || code_of(rtl) == CONCAT ||
        (code_of(rtl) == MEM && !rtx_equal_p(rtl, decl_incoming_rtl(parms))))
      write_symbol_location(parms, parms->type, nullptr, rtl);
  }
}

// The value is a label difference, so block bounds are offsets from the start of the function: for
// block 3 the opening one is LBB3 minus the begin label.
void write_block_range(int code, const char *prefix, int number, const char *begin_label) {
  std::fprintf(out(), "%s%d,0,0,", "\t.stabn\t", code);
  write_internal_label(prefix, number);
  std::fputs("-", out());
  output_symbol_name(out(), begin_label);
  std::fputs("\n", out());
}

void write_block(tree block, int depth, tree args) {
  const char *begin_label =
      current_function_begin_label ? identifier_text(current_function_begin_label) : function_symbol_name();
  for (; block; block = block->chain) {
    // The labels of a block that was not emitted may not exist, so no record may refer to them.
    // Its subblocks are passed over as well.
    if (!block->used_flag || !block->asm_written_flag) continue;
    int written = 0;
    // At debug level 1 only the variables of the outermost block are described.
    if (debug_level != 1 || depth == 0) written = write_decls(as_block(block)->vars);
    if (args) write_param_homes(args);
    int number = int(as_block(block)->number);
    // A nested block without a written variable gets no brackets, but its subblocks are still
    // visited. The outermost level never has brackets: its variables belong to the function as a
    // whole. Variables come before the opening bracket, and the inner blocks stand between the
    // two.
    if (depth > 0 && written) {
      // Each variable of an exception handler also gets an N_CATCH record, placed at the start
      // label of the block.
      if (as_block(block)->handler_block_flag)
        for (tree decl = as_block(block)->vars; decl; decl = decl->chain) {
          std::fprintf(out(), "%s\"%s:C1\",%d,0,0,", "\t.stabs\t", decl_name(decl) ? identifier_text(decl_name(decl)) : "",
                       N_CATCH);
          write_internal_label("LBB", number);
          std::fputs("\n", out());
        }
      write_block_range(N_LBRAC, "LBB", number, begin_label);
    }
    // The arguments are not passed down, so parameter homes are written at the outermost level
    // only.
    write_block(as_block(block)->subblocks, depth + 1, nullptr);
    if (depth > 0 && written) write_block_range(N_RBRAC, "LBE", number, begin_label);
  }
}

// An N_FUN record with an empty name ends the function, its value being the length from the
// function symbol to the label. The label marks the current output position, so the call has to
// come after the function's code.
void write_scope_end() {
  write_label_line("Lscope", scope_label_number);
  std::fprintf(out(), "%s\"\",%d,0,0,", "\t.stabs\t", N_FUN);
  write_internal_label("Lscope", scope_label_number);
  std::fputs("-", out());
  output_symbol_name(out(), function_symbol_name());
  std::fputs("\n", out());
  scope_label_number++;
}

// The rest of the chain is handled first, so records come out in reverse chain order, the last
// element first. The depth of the recursion equals the length of the chain.
void write_scope_typedefs(tree decls) {
  if (!decls) return;
  write_scope_typedefs(decls->chain);
  if (decls->code != TYPE_DECL) return;
  tree type = decls->type;
  tree name = type_name(type);
  // The flag skips types whose declaration is already out, such as int and char written by
  // stabs_init.
  if (name && name->code == TYPE_DECL && complete_p(type) && !name->asm_written_flag) dbxout_symbol(name, 0);
}

// Does nothing for a null name or when the file has not changed. The record refers to its label
// before the label is defined a few lines below, which the assembler resolves.
void note_source_file(const char *file) {
  if (!file || (last_source_file && std::strcmp(file, last_source_file) == 0)) return;
  write_stabs_opening(file);
  std::fprintf(out(), ",%d,0,0,", N_SOL);
  write_internal_label("Ltext", source_label_number);
  std::fputs("\n", out());
  // The label has to fall among the code it describes, so a function placed in a section of its
  // own must not be pulled back to the text section.
  if (!current_function_tree || !as_decl(current_function_tree)->section_name) switch_to_text_section();
  write_label_line("Ltext", source_label_number);
  source_label_number++;
  last_source_file = file;
}

// ---------------------------------------------------------------------
// The hook operations.

void stabs_init(const char *main_file) {
  // Zero makes the next call start again at 100 entries and clear them all, even if a table from
  // an earlier run is still allocated.
  type_table_size = 0;
  grow_type_table();
  write_stabs_opening(main_file);
  std::fprintf(out(), ",%d,0,0,", N_SO);
  write_internal_label("Ltext", 0);
  std::fputs("\n", out());
  switch_to_text_section();
  write_label_line("Ltext", 0);
  std::fprintf(out(), "%s\"%s\",%d,0,0,0\n", "\t.stabs\t", "vrax2_compiled.", N_OPT);
  last_source_file = main_file;
  next_type_index = 1;
  // The main file's entry must exist before the first type is written, because dbxout_type takes
  // its numbers from the top of the stack.
  file_stack = static_cast<stabs_file_entry *>(xmalloc(sizeof(stabs_file_entry)));
  *file_stack = {nullptr, 0, 1};
  next_file_number = 1;
  // int comes first and so gets (0,1), then char. Ranges and floating types later refer to them by
  // bare number, which is meaningful only once they have been defined.
  if (type_name(std_int_type)) dbxout_symbol(type_name(std_int_type), 0);
  if (type_name(std_char_type)) dbxout_symbol(type_name(std_char_type), 0);
  write_scope_typedefs(current_scope_decls());
}

void stabs_finish(const char *) {
  // An N_SO record with an empty name marks the end of the code; its address is the label defined
  // right after it.
  asm_fprintf(out(), "\t.text\n\t.stabs \"\",%d,0,0,%LLetext\n%LLetext:\n", N_SO);
  // The directive written here is a switch to the text section like any
  // other: later data must switch back.
  current_section_kind = SECTION_TEXT;
}

// Types first met in this file get its number with a count from 1, so the first include starts
// with (1,1). A header included twice gets two file numbers.
void stabs_start_include(int, const char *file) {
  stabs_file_entry *entry = static_cast<stabs_file_entry *>(xmalloc(sizeof(stabs_file_entry)));
  *entry = {file_stack, next_file_number++, 1};
  file_stack = entry;
  write_stabs_opening(file);
  std::fprintf(out(), ",%d,0,0,0\n", N_BINCL);
}

void stabs_end_include(int) {
  std::fprintf(out(), "%s%d,0,0,0\n", "\t.stabn\t", N_EINCL);
  // The main file's entry is never popped, so an end without a matching start leaves the stack
  // usable.
  if (file_stack && file_stack->next) {
    stabs_file_entry *entry = file_stack;
    file_stack = entry->next;
    std::free(entry);
  }
}

// The file is noted first, because the line counts within the file last announced. The value is
// the distance from the function symbol to a fresh LM label, which is defined after the record and
// marks the code that follows.
void stabs_source_line(int line, const char *file) {
  note_source_file(file);
  std::fprintf(out(), ".stabn 68,0,%d,", line);
  write_internal_label("LM", line_label_number);
  std::fputs("-", out());
  output_symbol_name(out(), function_symbol_name());
  std::fputs("\n", out());
  write_label_line("LM", line_label_number);
  line_label_number++;
}

// The number must be the one that write_block reads from the block node, since its bracket records
// refer to these labels.
void stabs_begin_block(int, int block) { write_label_line("LBB", block); }
void stabs_end_block(int, int block) { write_label_line("LBE", block); }

// The function record has to come first: stabs readers attach the parameters that follow to it.
// The result variable is described only if it has a name.
void stabs_begin_function(tree decl) {
  dbxout_symbol(decl, 0);
  write_params(decl_arguments(decl));
  if (decl_result(decl) && decl_name(decl_result(decl))) dbxout_symbol(decl_result(decl), 0);
}

// Variables and blocks come before the end-of-function record, so that they still belong to the
// function.
void stabs_function_decl(tree decl) {
  write_block(decl_initial(decl), 0, decl_arguments(decl));
  if (debug_extensions) write_scope_end();
}

// Declarations that are external or have no RTL are left to the file that defines them or have no
// storage to describe.
void stabs_global_decl(tree decl) {
  if (decl->code == VAR_DECL && !as_decl(decl)->external_flag && decl_rtl(decl)) dbxout_symbol(decl, 0);
}

}  // namespace

// ---------------------------------------------------------------------
// Interfaces.

void dbxout_type(tree type, int full) {
  // A vector is described through the type stored in its type_values.
  if (type->code == VECTOR_TYPE) type = type_values(type);
  // An erroneous type is written as int so that the record around it stays well formed.
  if (type == error_mark_tree)
    type = std_int_type;
  else if (type_name(type) && type_name(type)->code == TYPE_DECL && suppress_debug_p(type_name(type)))
    full = 0;

  tree name = type_name(type);
  // For a typedef name the declared type is itself the main variant, so typedefs keep their own
  // number and name.
  tree main_variant =
      name && name->code == TYPE_DECL && c_typedef_underlying_type(name) ? name->type : type_main_variant(type);
  // Without extensions there is no way to write qualifiers, so a const int shares the number of
  // int.
  if (!debug_extensions) type = main_variant;

  // The number is fixed before anything is written, so the type can be mentioned inside its own
  // definition.
  if (!debug_index(type)) {
    if (next_type_index >= type_table_size) grow_type_table();
    debug_index(type) = next_type_index++;
    type_entry &entry = type_table[debug_index(type)];
    entry.file_number = file_stack ? file_stack->file_number : 0;
    entry.type_number = file_stack ? file_stack->next_type_number++ : 0;
  }
  stabs_write_type_number(type);

  type_entry &entry = type_table[debug_index(type)];
  if (entry.status == TYPE_DEFINED) return;
  // A type referred to earlier is defined now only if the caller asks for the full form and the
  // type has become complete with a constant size; otherwise the number is enough.
  if (entry.status == TYPE_XREF && !(full && complete_p(type) && constant_size_p(type))) return;
  std::fputs("=", out());
  // Must be set before the definition is written, or a self-referring type would recurse without
  // end. A struct (0,9) whose sole field next points to itself gives
  // "(0,9)=s4next:(0,10)=*(0,9),0,32;;" with 32-bit pointers: the inner mention stops at the
  // number.
  entry.status = TYPE_DEFINED;

  write_type_definition(type, main_variant, full);
}

void dbxout_type_name(tree type) {
  const char *text = name_text(type_name(type));
  if (!text) dbxout_abort(1910, "dbxout_type_name");
  std::fputs(text, out());
}

void stabs_write_octal_constant(tree constant) {
  uint32_t high = uint32_t(int_cst_high(constant)), low = int_cst_low(constant);
  unsigned precision = constant->type ? type_precision(constant->type) : 64;
  if (precision == 0) precision = 64;
  // Bits above the type's precision are dropped, since they may be mere sign extension: -1 in a
  // 16-bit type is written as octal 177777 with leading zeros. A constant without a type, or with
  // precision 0, keeps all 64 bits.
  if (precision < 64) {
    if (precision > 32) {
      high &= (uint32_t(1) << (precision - 32)) - 1;
    } else {
      high = 0;
      if (precision < 32) low &= (uint32_t(1) << precision) - 1;
    }
  }
  // Octal digits do not line up with the 32-bit halves: bits 33 and up come from the high word,
  // one digit joins bit 32 to bits 31 and 30, and ten digits cover the rest. For 2 to the power 32
  // in a 64-bit type, high is 1 and low 0, which gives "004" and ten zeros.
  std::fprintf(out(), "0%o%01o", high >> 1, ((high & 1) << 2) | (low >> 30));
  stabs_write_octal_digits(low & 0x3fffffffu, 10);
}

// Returns 1 if the declaration was handled and 0 if it was skipped; write_block uses this to
// decide on brackets. dbxout_type leaves the symbol state alone, so the fields may be set before
// the type is written.
int dbxout_symbol(tree decl, int) {
  if (!decl) return 0;
  clear_symbol();
  if ((!decl_name(decl) && decl->code != TYPE_DECL) || ignored_p(decl)) return 0;
  tree type = decl->type;

  switch (decl->code) {
    case FUNCTION_DECL: {
      // The record needs the address of the function's symbol, so its RTL is made if it does not
      // exist yet.
      if (!decl_rtl(decl)) make_decl_rtl(decl, nullptr);
      if (!decl_rtl(decl)) return 0;
      if (as_decl(decl)->external_flag) return 0;
      tree context = enclosing_function_decl(decl);
      // A function nested in the one being compiled gets no record here, while its parent is still
      // current.
      if (context && context == current_function_tree) return 0;
      rtx rtl = decl_rtl(decl);
      if (code_of(rtl) != MEM || code_of(mem_address(rtl)) != SYMBOL_REF) return 0;
      std::fprintf(out(), "%s\"%s:%c", "\t.stabs\t", identifier_text(decl_assembler_name(decl)),
                   decl->public_flag ? 'F' : 'f');
      sym_code = N_FUN;
      sym_address = mem_address(rtl);
      dbxout_type(type->type ? type->type : std_void_type, 0);
      // A nested function also names itself and the function around it, so that a debugger can
      // find its scope.
      if (context)
        std::fprintf(out(), ",%s,%s", identifier_text(decl_assembler_name(decl)),
                     decl_name(context) ? identifier_text(decl_name(context)) : "");
      finish_symbol(decl);
      return 1;
    }

    case TYPE_DECL: {
      if (decl->asm_written_flag || suppress_debug_p(decl)) return 0;
      bool tag_needed = true, written = false;
      if (decl_name(decl)) {
        tag_needed = false;
        bool record_named_here = record_like_p(type) && type_name(type) == decl && as_decl(decl)->artificial_flag;
        // While no extension has been used, the tag gets a record of its own ahead of the typedef.
        // That record carries the definition, and the typedef below then repeats just the number.
        if (record_named_here && !(debug_extensions && stabs_used_extensions) && !type_name(type)->asm_written_flag &&
            constant_size_p(type)) {
          const char *tag = name_text(type_name(type));
          sym_code = N_LSYM;
          sym_value = 0;
          sym_address = nullptr;
          std::fprintf(out(), "%s\"%s:T", "\t.stabs\t", tag);
          dbxout_type(type, 1);
          finish_symbol(nullptr);
        }
        std::fprintf(out(), "%s\"%s:", "\t.stabs\t", identifier_text(decl_name(decl)));
        // Once extensions are in use, "Tt" declares tag and typedef in one record; the flag keeps
        // the tag from being written again.
        if (record_named_here && debug_extensions && stabs_used_extensions) {
          std::fputs("T", out());
          type_name(type)->asm_written_flag = 1;
        }
        std::fputs("t", out());
        sym_code = N_LSYM;
        dbxout_type(type, 1);
        finish_symbol(decl);
        written = true;
      }
      tree type_name_node = type_name(type);
      // Handles a type declaration without a name of its own, whose tag comes from the type. An
      // incomplete type is passed over here.
      if (tag_needed && name_text(type_name_node) && complete_p(type) && !type_name_node->asm_written_flag) {
        clear_symbol();
        sym_code = N_LSYM;
        std::fprintf(out(), "%s\"%s:T", "\t.stabs\t", name_text(type_name_node));
        dbxout_type(type, 1);
        finish_symbol(nullptr);
        written = true;
      }
      // An enumeration without a name is still written, with a blank as its name, because its
      // enumerators would otherwise be unknown to the debugger.
      if (!written && type->code == ENUMERAL_TYPE) {
        clear_symbol();
        sym_code = N_LSYM;
        std::fprintf(out(), "%s\" :T", "\t.stabs\t");
        dbxout_type(type, 1);
        finish_symbol(nullptr);
      }
      decl->asm_written_flag = 1;
      return 1;
    }

    // Parameters need their incoming place as well as their home, so write_params and
    // write_param_homes write them; one arriving here is an internal error.
    case PARM_DECL:
      dbxout_abort(2180, "dbxout_symbol");

    case RESULT_DECL:
    case VAR_DECL: {
      if (as_decl(decl)->external_flag) return 0;
      // A constant of a static read-only variable that was never written
      // needs no storage: it is described by its value, RTL or not.
      tree init = decl_initial(decl);
      if (decl->static_flag && decl->readonly_flag && !decl->public_flag && !decl->asm_written_flag && init &&
          init->code == INTEGER_CST && fits_host_word_p(init, 0) &&
          (!decl_context(decl) || decl_context(decl)->code == BLOCK)) {
        if (type->code != INTEGER_TYPE && type->code != ENUMERAL_TYPE) return 0;
        // A static const int limit = 5 becomes "limit:c=i5" with code 0x80, which is N_LSYM; there
        // is no address.
        std::fprintf(out(), "%s\"%s:c=i%d\",0x%x,0,0,0\n", "\t.stabs\t", identifier_text(decl_name(decl)),
                     int32_t(tree_low_cst(init, 0)), unsigned(N_LSYM));
        return 1;
      }
      if (!decl_rtl(decl)) return 0;
      // By now registers have been assigned, so the resolved place is stored back and then
      // described.
      decl_rtl(decl) = eliminate_regs(decl_rtl(decl), VOID, nullptr);
      return write_symbol_location(decl, type, nullptr, decl_rtl(decl));
    }

    default:
      return 0;
  }
}

int stabs_type_table_capacity() { return type_table_size; }

// Returns the writer to its initial state for another run, and empties the file stack including
// the main file's entry.
void dbxout_reset() {
  std::free(type_table);
  type_table = nullptr;
  type_table_size = 0;
  next_type_index = 1;
  while (file_stack) {
    stabs_file_entry *next = file_stack->next;
    std::free(file_stack);
    file_stack = next;
  }
  next_file_number = 1;
  last_source_file = nullptr;
  source_label_number = line_label_number = 1;
  scope_label_number = anon_tag_number = 0;
  stabs_used_extensions = 0;
  clear_symbol();
  // The shared types keep their numbers in their nodes.
  for (tree type : integer_types)
    if (type) debug_index(type) = 0;
  // The table also holds nodes that are not types and empty slots, hence the test. A number left
  // in a shared type would make dbxout_type skip numbering it and look up an entry of the new
  // table that was never filled in.
  for (tree node : global_trees)
    if (node && tree_is_type(node)) debug_index(node) = 0;
}

// The entries are matched to the hooks by position, so their order must follow debug_hook_table.
// Events that need no stab use the debug_ignore functions, and stabs_source_line serves two
// neighbouring slots.
const debug_hook_table stabs_debug_hooks = {
    stabs_init,          stabs_finish,        debug_ignore_int_string, debug_ignore_int_string,
    stabs_start_include, stabs_end_include,   stabs_begin_block,       stabs_end_block,
    debug_always_true_tree, stabs_source_line, stabs_source_line,      debug_ignore_int,
    debug_ignore_void,   stabs_begin_function, debug_ignore_int,       stabs_function_decl,
    stabs_global_decl,   debug_ignore_tree,   debug_ignore_tree,       debug_ignore_rtx,
};
