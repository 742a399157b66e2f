// The COFF writer: one ".def" ... ".endef" line per symbol, tag and
// member, the block and function markers, and line numbers relative to
// the function's first line.  Types are encoded in the COFF type word.

#include "output/sdbout.h"

#include <cstring>

#include "c-family/c-decl.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "output/debug.h"
#include "output/final.h"
#include "output/varasm.h"
#include "regalloc/reload1.h"
#include "rtl/rtl.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Writes symbol records for a COFF debugger into the assembly output, driven through the hook
// table at the end. sdbout_symbol describes one declaration; it first has coff_write_tag_type
// define any struct, union or enum involved, because one record cannot be nested in another. Types
// go through encode_type, which returns a type word and leaves array dimensions and a size in the
// pending variables for coff_type_code to print and clear. Line numbers depend on
// function_base_line, set by coff_begin_prologue and cleared by coff_end_function, so the hooks
// for blocks and lines belong between those two.
[[noreturn]] void sdbout_abort(int line, const char *function) { report_internal_abort("sdbout.c", line, function); }

// Storage classes.
enum : int {
  // The numbers go into the object file through ".scl" and are fixed by the COFF format, so they
  // cannot be renumbered.
  C_AUTO = 1,
  C_EXT = 2,
  C_STAT = 3,
  C_REG = 4,
  C_LABEL = 6,
  C_MOS = 8,
  C_ARG = 9,
  C_STRTAG = 10,
  C_MOU = 11,
  C_UNTAG = 12,
  C_TPDEF = 13,
  C_ENTAG = 15,
  C_MOE = 16,
  C_REGPARM = 17,
  C_FIELD = 18,
  C_BLOCK = 100,
  C_FCN = 101,
  C_EOS = 102,
};

// Fundamental types and derivations of the type word.
enum : unsigned {
  // The basic type fills the low four bits of the type word, so these values must stay below 16.
  T_NULL = 0,
  T_VOID = 1,
  T_CHAR = 2,
  T_SHORT = 3,
  T_INT = 4,
  T_LONG = 5,
  T_FLOAT = 6,
  T_DOUBLE = 7,
  T_STRUCT = 8,
  T_UNION = 9,
  T_ENUM = 10,
  T_MOE = 11,
  T_UCHAR = 12,
  T_USHORT = 13,
  T_UINT = 14,
  T_ULONG = 15,
  // Each derivation takes two bits above the basic type.
  DT_PTR = 1,
  DT_FCN = 2,
  DT_ARY = 3,
};

constexpr int max_dimensions = 4;

FILE *out() { return asm_output; }

int function_base_line = -1;
// Runs on through the unit, so two unnamed types never get the same made-up tag.
int fake_tag_number = 0;
// Dimensions found by encode_type, innermost first, waiting for coff_type_code to print them.
int pending_dims[max_dimensions];
int pending_dim_count = 0;
// Size to print with the type, or -1 for none; 0 is a real size and is printed.
int64_t pending_size = -1;
// Number of the block whose variables scan_block is to write, set by coff_begin_block.
int wanted_block = 0;

// Puts a new outer derivation next to the basic type and moves the older ones up by two bits. A
// pointer to char is 0x12; an array of such pointers is (1 << 6) | (3 << 4) | 2 = 0x72.
unsigned derive(unsigned derivation, unsigned word) { return ((word >> 4) << 6) | (derivation << 4) | (word & 15); }

// A name as the assembler sees it, without marking it referenced: the
// names of members, tags and locals are no symbols of the program.
void write_name(const char *name) {
  // A leading star means the rest is written exactly as it stands, without the user prefix.
  if (name[0] == '*')
    std::fputs(name + 1, out());
  else if (name[0] == '@' || name[0] == '+')
    output_symbol_name(out(), name);
  else
    std::fprintf(out(), "%s%s", user_label_prefix, name);
}

// Opens a record. The calls after it add fields to the same line, and put_endef must close it
// before another record begins.
void put_def(const char *name) {
  std::fputs("\t.def\t", out());
  write_name(name);
  std::fputs(";", out());
}
// The value is cut to 32 bits, as is the size in put_size.
void put_int_val(int64_t value) { std::fprintf(out(), "\t.val\t%d;", int32_t(value)); }
void put_val(rtx address) {
  std::fputs("\t.val\t", out());
  print_address_constant(out(), address);
  std::fputs(";", out());
}
void put_scl(int storage_class) { std::fprintf(out(), "\t.scl\t%d;", storage_class); }
void put_size(int64_t size) { std::fprintf(out(), "\t.size\t%d;", int32_t(size)); }
// Octal with a leading 0, so a pointer to int, 0x14, is written as 024.
void put_type(unsigned word) { std::fprintf(out(), "\t.type\t0%o;", word); }
void put_endef() { std::fputs("\t.endef\n", out()); }

// The tag name recorded in a type's debug slot.
const char *&known_tag(tree type) { return as_type(type)->symtab.pointer; }

// Gives ".0fake", ".1fake" and so on. The text is copied to the string pool because the buffer is
// local and the tag is kept with the type.
const char *fake_tag() {
  char label[32];
  std::snprintf(label, sizeof label, ".%dfake", fake_tag_number++);
  return pool_copy_string(label, -1);
}

bool tagged_kind_p(tree type) {
  return type->code == RECORD_TYPE || type->code == UNION_TYPE || type->code == QUAL_UNION_TYPE ||
         type->code == ENUMERAL_TYPE;
}

// Accepts null and answers false, so callers can pass a size or bound that may be missing.
bool constant_int_p(tree t, int unsigned_p) { return t && t->code == INTEGER_CST && fits_host_word_p(t, unsigned_p); }

// A field described in its record: named, of constant size and position.
bool described_field_p(tree field) {
  // Both walks over a type's fields in coff_write_tag_type use this test, so a field gets a record
  // only if its type was looked at first.
  return field->code == FIELD_DECL && decl_name(field) && constant_int_p(decl_size(field), 1) &&
         constant_int_p(field_bit_position(field), 0);
}

// A negative answer means there is no constant size. It becomes 0, because a negative pending_size
// would mean that nothing is to be printed.
int64_t size_or_zero(tree type) {
  int64_t size = type_size_in_bytes(type);
  return size < 0 ? 0 : size;
}

// The first tag recorded stays, so the definition and later references to the type use the same
// name.
void record_type_tag(tree type) {
  if (known_tag(type)) return;
  const char *name = nullptr;
  if (tree tag = type_name(type)) {
    tree id = nullptr;
    // The name may be a bare tag or a type declaration, and both lead to an identifier.
    if (tag->code == IDENTIFIER_NODE) {
      id = tag;
    } else if (tag->code == TYPE_DECL) {
      id = decl_name(tag);
      // A name with '<' in it does not suit the assembler, so the declaration's assembler name is
      // used.
      if (id && std::strchr(identifier_text(id), '<')) id = decl_assembler_name(tag);
    }
    if (id) name = identifier_text(id);
  }
  if (!name || !*name) name = fake_tag();
  known_tag(type) = name;
}

// Recurses from the outer type inwards and derives on the way back. A ".tag" field may be printed
// as it goes, so a record must already be open.
unsigned encode_type(tree type, int level) {
  if (!type) return T_VOID;
  if (type == error_mark_tree) return T_INT;
  // Qualified variants such as const share the main variant's tag and encoding.
  type = type_main_variant(type);
  switch (type->code) {
    case VOID_TYPE:
      return T_VOID;
    case BOOLEAN_TYPE:
    case INTEGER_TYPE: {
      tree name = type_name(type);
      // The name is tried before the size because long int and int can both have 32 bits and would
      // otherwise look alike. A type not in the table, such as a 64-bit long long, is encoded by
      // its size and sign.
      if (name && name->code == TYPE_DECL && decl_name(name)) {
        static const struct {
          const char *name;
          unsigned code;
        } names[] = {{"char", T_CHAR},         {"unsigned char", T_UCHAR},       {"signed char", T_CHAR},
                     {"int", T_INT},           {"unsigned int", T_UINT},         {"short int", T_SHORT},
                     {"short unsigned int", T_USHORT}, {"long int", T_LONG},     {"long unsigned int", T_ULONG}};
        const char *text = identifier_text(decl_name(name));
        for (const auto &entry : names)
          if (std::strcmp(text, entry.name) == 0) return entry.code;
      }
      bool is_unsigned = type->unsigned_flag;
      switch (type_size_in_bytes(type) * 8) {
        case 8: return is_unsigned ? T_UCHAR : T_CHAR;
        case 16: return is_unsigned ? T_USHORT : T_SHORT;
        case 32: return is_unsigned ? T_UINT : T_INT;
        case 64: return is_unsigned ? T_ULONG : T_LONG;
        default: return T_NULL;
      }
    }
    case REAL_TYPE: {
      unsigned precision = type_precision(type);
      // Long double has precision 96 or 128 depending on the target option. COFF has no type for
      // it here, so it is described as double.
      unsigned long_double = target_flag_p(MASK_128BIT_LONG_DOUBLE) ? 128 : 96;
      if (precision == 32) return T_FLOAT;
      if (precision == 64 || precision == long_double) return T_DOUBLE;
      return T_NULL;
    }
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
    case ENUMERAL_TYPE: {
      unsigned word = type->code == RECORD_TYPE ? T_STRUCT : type->code == ENUMERAL_TYPE ? T_ENUM : T_UNION;
      // A tag may be named only once its definition has been written. Before that the word says
      // just struct, union or enum, with no tag.
      if (type->asm_written_flag && known_tag(type)) {
        std::fputs("\t.tag\t", out());
        write_name(known_tag(type));
        std::fputs(";", out());
        pending_size = size_or_zero(type);
      }
      return word;
    }
    case POINTER_TYPE:
    case REFERENCE_TYPE:
      // Six derivations of two bits and four bits of basic type fill a 16-bit word. Anything
      // deeper is cut off as void.
      if (level >= 6) return T_VOID;
      return derive(DT_PTR, encode_type(type->type, level + 1));
    case FUNCTION_TYPE:
    case METHOD_TYPE:
      if (level >= 6) return T_VOID;
      return derive(DT_FCN, encode_type(type->type, level + 1));
    case ARRAY_TYPE: {
      if (level >= 6) return T_VOID;
      // The element comes first, so inner dimensions are stored before outer ones. For int a[2][3]
      // the stored order is 3, 2.
      unsigned element = encode_type(type->type, level + 1);
      // Beyond four dimensions the outer ones are not recorded, though the array derivation still
      // goes into the word.
      if (pending_dim_count < max_dimensions) {
        tree domain = type_domain(type);
        int dimension = 0;
        // Bounds 0 to 9 give 10. An array with a missing or variable bound keeps dimension 0.
        if (domain && constant_int_p(type_min_value(domain), 0) && constant_int_p(type_max_value(domain), 0))
          dimension = int32_t(tree_low_cst(type_max_value(domain), 0)) - int32_t(tree_low_cst(type_min_value(domain), 0)) + 1;
        pending_dims[pending_dim_count++] = dimension;
      }
      return derive(DT_ARY, element);
    }
    default:
      return T_NULL;
  }
}

void write_type_field(tree type) { put_type(coff_type_code(type)); }

// The variables of one block, found by its number.
void write_decls(tree decls) {
  for (tree decl = decls; decl; decl = decl->chain)
    if (decl->code != LABEL_DECL) sdbout_symbol(decl, 1);
}

// Walks the block tree looking for wanted_block. A null tree is allowed and writes nothing.
void scan_block(tree block) {
  for (; block; block = block->chain) {
    // An unused block is passed over together with everything inside it.
    if (!block->used_flag) continue;
    int number = int(as_block(block)->number);
    if (number == wanted_block) write_decls(as_block(block)->vars);
    // Relies on numbers rising along the walk: once one is past the wanted number, later siblings
    // cannot match.
    if (number > wanted_block) break;
    scan_block(as_block(block)->subblocks);
  }
}

// The parameter must have a name node; if its text is empty, a made-up name is written instead.
const char *param_name(tree parm) {
  const char *name = identifier_text(decl_name(parm));
  return *name ? name : fake_tag();
}

// The offset in an address of the form register plus constant, and 0 for any other form.
int plus_constant_of(rtx address) {
  return code_of(address) == PLUS && code_of(rtx_op(address, 1)) == CONST_INT ? int_value(rtx_op(address, 1)) : 0;
}

// Describes each named parameter at the place where the caller passed it. write_param_homes then
// adds a second record if the parameter was moved.
void write_params(tree parms) {
  for (; parms; parms = parms->chain) {
    if (!decl_name(parms)) continue;
    const char *name = param_name(parms);
    // Elimination replaces the frame and argument pointers by the registers really used. Offsets
    // taken before it would be relative to the wrong register.
    if (decl_incoming_rtl(parms)) decl_incoming_rtl(parms) = eliminate_regs(decl_incoming_rtl(parms), VOID, nullptr);
    if (decl_rtl(parms)) decl_rtl(parms) = eliminate_regs(decl_rtl(parms), VOID, nullptr);
    rtx incoming = decl_incoming_rtl(parms), rtl = decl_rtl(parms);
    if (!incoming || !rtl) continue;
    if (code_of(incoming) == MEM) {
      int value = plus_constant_of(mem_address(incoming));
      tree type;
      // The stack slot holds the passed type, which can be wider than the declared one, as with a
      // float passed as double. The declared type is right only when the parameter still lives at
      // that same offset.
      if (code_of(rtl) == REG && hard_regno_p(reg_number(rtl)))
        type = decl_arg_type(parms);
      else if (code_of(rtl) == MEM && code_of(mem_address(rtl)) == PLUS &&
               code_of(rtx_op(mem_address(rtl), 1)) == CONST_INT && int_value(rtx_op(mem_address(rtl), 1)) == value)
        type = parms->type;
      else
        type = decl_arg_type(parms);
      if (!type) type = parms->type;
      put_def(name);
      put_int_val(value);
      put_scl(C_ARG);
      write_type_field(type);
      put_endef();
    } else if (code_of(rtl) == REG) {
      // The register it lives in is preferred; if that is still a pseudo register, the incoming
      // one is used. With no hard register in either place the value is 0.
      rtx best = hard_regno_p(reg_number(rtl)) ? rtl : incoming;
      put_def(name);
      put_int_val(code_of(best) == REG && hard_regno_p(reg_number(best)) ? debug_register_map[reg_number(best)] : 0);
      put_scl(C_REGPARM);
      write_type_field(parms->type);
      put_endef();
    } else if (code_of(rtl) == MEM && mem_address(rtl) != const_int_0) {
      rtx address = mem_address(rtl);
      int value = code_of(address) == REG || code_of(address) == MEM ? 0 : plus_constant_of(address);
      put_def(name);
      put_int_val(value);
      put_scl(C_ARG);
      write_type_field(parms->type);
      put_endef();
    }
  }
}

// Covers parameters passed in memory and then moved to a register or to another stack slot, so the
// debugger can find the value while the body runs.
void write_param_homes(tree parms) {
  for (; parms; parms = parms->chain) {
    if (!decl_name(parms) || !decl_rtl(parms) || !decl_incoming_rtl(parms)) continue;
    rtx rtl = decl_rtl(parms);
    bool in_memory = code_of(decl_incoming_rtl(parms)) == MEM;
    if (code_of(rtl) == REG && hard_regno_p(reg_number(rtl)) && in_memory) {
      put_def(param_name(parms));
      put_int_val(debug_register_map[reg_number(rtl)]);
      put_scl(C_REG);
      write_type_field(parms->type);
      put_endef();
    } else if (code_of(rtl) == MEM && code_of(mem_address(rtl)) == PLUS &&
               code_of(rtx_op(mem_address(rtl), 1)) == CONST_INT && in_memory &&
               !rtx_equal_p(rtl, decl_incoming_rtl(parms))) {
      put_def(param_name(parms));
      put_int_val(int_value(rtx_op(mem_address(rtl), 1)));
      put_scl(C_AUTO);
      write_type_field(parms->type);
      put_endef();
    }
  }
}

// The line relative to the function, at least the line after its start.
int safe_line(int line) { return line <= function_base_line ? function_base_line + 1 : line; }

// A line above the function's base line, relative to it.  The base is
// -1 for a function that starts on line 0, so the difference can be one
// more than the largest int: it is taken in 32 unsigned bits.
uint32_t relative_line(int line) { return uint32_t(line) - uint32_t(function_base_line); }

// The name comes without its dot, and ".val ." ties the marker to the current address.
void put_marker(const char *name, int storage_class, uint32_t line) {
  std::fprintf(out(), "\t.def\t.%s%s\t.val\t.%s\t.scl\t%d%s\t.line\t%u%s\t.endef\n", name, ";", ";", storage_class, ";",
               line, ";");
}

const char *function_assembler_name() {
  return current_function_tree && decl_assembler_name(current_function_tree)
             ? identifier_text(decl_assembler_name(current_function_tree))
             : "";
}

// ---------------------------------------------------------------------
// The hook operations.

void coff_ignore_init(const char *) {}
void coff_ignore_start_source_file(int, const char *) {}
void coff_ignore_end_source_file(int) {}

// Walks the file's variables in the reverse of chain order. sdbout_symbol stops before the record
// for an initialised global in memory, so for those this walk only brings out type tags; the
// variables themselves go through sdbout_toplevel_data.
void coff_finish(const char *) {
  tree decls = current_scope_decls();
  int count = chain_length(decls);
  if (count == 0) return;
  tree *vector = new tree[size_t(count)];
  int i = 0;
  for (tree decl = decls; decl; decl = decl->chain) vector[i++] = decl;
  for (i = count - 1; i >= 0; i--) {
    tree decl = vector[i];
    if (decl->code == VAR_DECL && !as_decl(decl)->external_flag && decl_initial(decl) && decl->public_flag &&
        decl_rtl(decl))
      sdbout_symbol(decl, 0);
  }
  delete[] vector;
}

void coff_global_decl(tree decl) {
  if (decl->code != VAR_DECL || as_decl(decl)->external_flag || !decl_rtl(decl)) return;
  // An initialised static in memory reaches both calls but gets one record, because sdbout_symbol
  // leaves initialised data to the next line.
  if (!decl_initial(decl) || !decl->public_flag) sdbout_symbol(decl, 0);
  if (decl_initial(decl) && decl_rtl(decl) && code_of(decl_rtl(decl)) == MEM) sdbout_toplevel_data(decl);
}

void coff_begin_function(tree) {
  if (current_function_tree) sdbout_symbol(current_function_tree, 0);
}

void coff_begin_prologue(int line, const char *) {
  function_base_line = line - 1;
  put_marker("bf", C_FCN, uint32_t(line));
  if (current_function_tree) {
    write_params(decl_arguments(current_function_tree));
    write_param_homes(decl_arguments(current_function_tree));
  }
}

void coff_source_line(int line, const char *) {
  // Lines at or before the base have no relative number and get no entry.
  if (line <= function_base_line) return;
  std::fprintf(out(), "\t.ln\t%u\n", function_base_line > -1 ? relative_line(line) : 1u);
}

void coff_begin_block(int line, int block) {
  line = safe_line(line);
  // Block 1 is the function's own scope, already marked by ".bf", so it gets no ".bb".
  if (block != 1) put_marker("bb", C_BLOCK, relative_line(line));
  tree outermost = current_function_tree ? decl_initial(current_function_tree) : nullptr;
  if (block == 1 && outermost) {
    // The variables of the outermost scope are written with block 1 at every debug level.
    wanted_block = int(as_block(outermost)->number);
    scan_block(outermost);
  }
  // Level 1 leaves out the variables of the inner blocks.
  if (debug_level != 1) {
    wanted_block = block;
    scan_block(outermost);
  }
}

void coff_end_block(int line, int block) {
  line = safe_line(line);
  // Must use the same test as coff_begin_block, so that each ".bb" has its ".eb".
  if (block != 1) put_marker("eb", C_BLOCK, relative_line(line));
}

void coff_end_function(int line) {
  line = safe_line(line);
  put_marker("ef", C_FCN, relative_line(line));
  // Has to come after the marker, whose line is relative to the base.
  function_base_line = -1;
}

// Names the function again with storage class -1 to close its record, so current_function_tree
// must still be set.
void coff_end_epilogue() {
  std::fputs("\t.def\t", out());
  write_name(function_assembler_name());
  std::fprintf(out(), "%s\t.val\t.%s\t.scl\t-1%s\t.endef\n", ";", ";", ";");
}

void coff_label(rtx insn) {
  put_def(label_name(insn));
  put_val(insn);
  put_scl(C_LABEL);
  put_type(T_NULL);
  put_endef();
}

}  // namespace

// ---------------------------------------------------------------------
// Interfaces.

unsigned coff_type_code(tree type) {
  // May print the ".tag" field, so the caller must have an open record and must print the returned
  // word itself afterwards.
  unsigned word = encode_type(type, 0);
  if (pending_dim_count > 0) {
    std::fputs("\t.dim\t", out());
    // Printed from last stored to first, which restores source order: int a[2][3] gives "2,3".
    for (int i = pending_dim_count - 1; i > 0; i--) std::fprintf(out(), "%d,", pending_dims[i]);
    std::fprintf(out(), "%d;", pending_dims[0]);
    pending_dim_count = 0;
    // The size of the whole type replaces that of a struct element: three elements of 8 bytes give
    // 24.
    pending_size = type ? size_or_zero(type) : 0;
  }
  if (pending_size >= 0) {
    put_size(pending_size);
    // Cleared so that the size does not leak into the next record.
    pending_size = -1;
  }
  return word;
}

void coff_write_tag_type(tree type) {
  // Leaves the section alone when the current function has one of its own.
  if (!(current_function_tree && as_decl(current_function_tree)->section_name)) switch_to_text_section();
  if (!tagged_kind_p(type)) return;
  type = type_main_variant(type);
  // An incomplete type is passed over without being marked, so it can still be written once it has
  // a size.
  if (type->asm_written_flag || !type_size(type)) return;
  // Marked before its fields are visited. A struct holding a pointer to itself would otherwise
  // recurse without end.
  type->asm_written_flag = 1;

  // The field types are written before this type's own records begin. One level of pointer is
  // followed, so a pointed-to struct gets its tag as well.
  if (type->code != ENUMERAL_TYPE)
    for (tree field = type_fields(type); field; field = field->chain)
      if (described_field_p(field)) {
        tree field_type = field->type;
        coff_write_tag_type(field_type->code == POINTER_TYPE || field_type->code == REFERENCE_TYPE ? field_type->type
                                                                                                  : field_type);
      }

  int64_t size = type_size_in_bytes(type);
  record_type_tag(type);
  put_def(known_tag(type));
  int member_class = C_MOS;
  switch (type->code) {
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      put_scl(C_UNTAG);
      put_type(T_UNION);
      member_class = C_MOU;
      break;
    case RECORD_TYPE:
      put_scl(C_STRTAG);
      put_type(T_STRUCT);
      break;
    default:
      put_scl(C_ENTAG);
      put_type(T_ENUM);
      member_class = C_MOE;
      break;
  }
  put_size(size);
  put_endef();

  if (type->code == ENUMERAL_TYPE) {
    // Values that do not fit a host word are left out.
    for (tree value = type_values(type); value; value = value->chain)
      if (constant_int_p(list_value(value), 0)) {
        put_def(identifier_text(list_purpose(value)));
        put_int_val(int32_t(tree_low_cst(list_value(value), 0)));
        put_scl(C_MOE);
        put_type(T_MOE);
        put_endef();
      }
  } else {
    for (tree field = type_fields(type); field; field = field->chain) {
      if (!described_field_p(field)) continue;
      put_def(identifier_text(decl_name(field)));
      // A bit-field gives its position and size in bits. Other members give a byte offset, so bit
      // position 32 becomes 4.
      if (decl_bit_field_type(field)) {
        put_int_val(field_bit_position_int(field));
        put_scl(C_FIELD);
        write_type_field(decl_bit_field_type(field));
        put_size(int64_t(tree_low_cst(decl_size(field), 1)));
      } else {
        put_int_val(field_bit_position_int(field) / 8);
        put_scl(member_class);
        write_type_field(field->type);
      }
      put_endef();
    }
  }

  // The end record repeats the tag and the size, which ties it to its definition.
  std::fprintf(out(), "\t.def\t.%s%s", "eos", ";");
  put_int_val(size);
  put_scl(C_EOS);
  std::fputs("\t.tag\t", out());
  write_name(known_tag(type));
  std::fputs(";", out());
  put_size(size);
  put_endef();
}

void sdbout_type_list(tree types) {
  for (tree type = types; type; type = type->chain) coff_write_tag_type(type);
}

// Works out the name, value and storage class for the kind of declaration, then adds the type and
// closes the record. Any return must come before put_def, or a record would be left open. `local`
// chooses the source name instead of the assembler name.
void sdbout_symbol(tree decl, int local) {
  if (!decl) return;
  tree type = decl->type;
  // The tag has to be defined before the record opens below.
  if (type) coff_write_tag_type(type);

  switch (decl->code) {
    case CONST_DECL:
      return;

    case FUNCTION_DECL: {
      tree context = enclosing_function_decl(decl);
      // A nested function is skipped while its containing function is the current one.
      if (context && context == current_function_tree) return;
      // A function without a body is only a declaration and gets no record.
      if (!decl_initial(decl)) return;
      rtx rtl = decl_rtl(decl);
      if (!rtl || code_of(rtl) != MEM || code_of(mem_address(rtl)) != SYMBOL_REF) return;
      put_def(identifier_text(decl_assembler_name(decl)));
      put_val(mem_address(rtl));
      put_scl(decl->public_flag ? C_EXT : C_STAT);
      break;
    }

    case TYPE_DECL: {
      if (!decl_name(decl) || as_decl(decl)->ignored_flag) return;
      const char *name = identifier_text(decl_name(decl));
      if (std::strchr(name, '<') && decl_assembler_name(decl)) name = identifier_text(decl_assembler_name(decl));
      put_def(name);
      put_scl(C_TPDEF);
      break;
    }

    case PARM_DECL:
      // Parameters are described by write_params and must not come here.
      sdbout_abort(760, "sdbout_symbol");

    case VAR_DECL: {
      if (as_decl(decl)->external_flag || as_decl(decl)->ignored_flag || !decl_rtl(decl)) return;
      // Reload may have replaced the frame pointer, so the address is brought up to date before an
      // offset is read from it.
      decl_rtl(decl) = eliminate_regs(decl_rtl(decl), VOID, nullptr);
      rtx value = decl_rtl(decl);
      int regno = -1;
      if (code_of(value) == REG) {
        regno = reg_number(value);
        // A variable still in a pseudo register was given no hard register, so there is no place
        // to describe.
        if (!hard_regno_p(regno)) return;
      } else if (code_of(value) == SUBREG) {
        rtx inner = value;
        while (code_of(inner) == SUBREG) inner = subreg_inner(inner);
        if (code_of(inner) == REG && !hard_regno_p(reg_number(inner))) return;
        // Turns the subreg of a hard register into the plain register, which is stored back so
        // that later readers see the same place.
        value = alter_subreg(&value);
        if (code_of(value) != REG) return;
        regno = reg_number(value);
        decl_rtl(decl) = value;
      } else if (code_of(value) == MEM && constant_p(mem_address(value)) && !decl->static_flag) {
        return;
      }

      if (tagged_kind_p(type) && type_size(type) && !known_tag(type)) coff_write_tag_type(type);
      // Initialised globals in memory are left to sdbout_toplevel_data; a record here would be a
      // second one.
      if (!local && code_of(value) == MEM && decl_initial(decl)) return;
      if (!decl_name(decl)) return;
      const char *name = local || !decl_assembler_name(decl) ? identifier_text(decl_name(decl))
                                                             : identifier_text(decl_assembler_name(decl));

      if (code_of(value) == MEM && code_of(mem_address(value)) == SYMBOL_REF) {
        put_def(name);
        put_val(mem_address(value));
        put_scl(decl->public_flag ? C_EXT : C_STAT);
      } else if (regno >= 0) {
        put_def(name);
        put_int_val(debug_register_map[regno]);
        put_scl(C_REG);
      } else if (code_of(value) == MEM &&
                 (code_of(mem_address(value)) == MEM ||
                  (code_of(mem_address(value)) == REG && reg_number(mem_address(value)) != hard_frame_pointer_regnum &&
                   reg_number(mem_address(value)) != stack_pointer_regnum))) {
        // The variable's address is itself held in a register or a stack slot. The record
        // describes that place.
        rtx address = mem_address(value);
        if (code_of(address) == REG && !hard_regno_p(reg_number(address))) return;
        put_def(name);
        if (code_of(address) == REG) {
          put_int_val(debug_register_map[reg_number(address)]);
          put_scl(C_REG);
        } else {
          put_int_val(plus_constant_of(mem_address(address)));
          put_scl(C_AUTO);
        }
        // What was described holds an address, so the type becomes a pointer to the variable's
        // type. A new node is made, which leaves the declaration's own type unchanged.
        tree pointer = make_node(POINTER_TYPE);
        pointer->type = decl->type;
        type = pointer;
      } else if (code_of(value) == MEM &&
                 ((code_of(mem_address(value)) == PLUS && code_of(rtx_op(mem_address(value), 0)) == REG &&
                   code_of(rtx_op(mem_address(value), 1)) == CONST_INT) ||
                  code_of(mem_address(value)) == REG)) {
        put_def(name);
        // The offset from the frame register, 0 when the address is the register alone.
        put_int_val(plus_constant_of(mem_address(value)));
        put_scl(C_AUTO);
      } else if (code_of(value) == MEM && code_of(mem_address(value)) == CONST) {
        put_def(name);
        put_val(rtx_op(mem_address(value), 0));
        put_scl(C_STAT);
      } else {
        return;
      }
      break;
    }

    default:
      return;
  }
  // Comes last because coff_type_code may put tag, dimension and size fields before the type.
  write_type_field(type);
  put_endef();
}

void sdbout_toplevel_data(tree decl) {
  if (as_decl(decl)->ignored_flag) return;
  // The caller must have checked that the variable is initialised and in memory; ignored
  // declarations have already been turned away.
  if (decl->code != VAR_DECL || !decl_rtl(decl) || code_of(decl_rtl(decl)) != MEM || !decl_initial(decl))
    sdbout_abort(840, "sdbout_toplevel_data");
  put_def(identifier_text(decl_assembler_name(decl)));
  put_val(mem_address(decl_rtl(decl)));
  put_scl(decl->public_flag ? C_EXT : C_STAT);
  write_type_field(decl->type);
  put_endef();
}

// Restarting the made-up tags at 0 makes the output of one unit independent of the units before
// it.
void sdbout_reset() {
  function_base_line = -1;
  fake_tag_number = 0;
  pending_dim_count = 0;
  pending_size = -1;
  wanted_block = 0;
}

// The entries are matched to the table's members by position, so their order must follow the
// declaration of debug_hook_table.
const debug_hook_table coff_debug_hooks = {
    coff_ignore_init,       coff_finish,          debug_ignore_int_string,       debug_ignore_int_string,
    coff_ignore_start_source_file, coff_ignore_end_source_file, coff_begin_block, coff_end_block,
    debug_always_true_tree, coff_source_line,     coff_begin_prologue,           debug_ignore_int,
    coff_end_epilogue,      coff_begin_function,  coff_end_function,             debug_ignore_tree,
    coff_global_decl,       debug_ignore_tree,    debug_ignore_tree,             coff_label,
};
