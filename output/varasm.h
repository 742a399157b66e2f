// Assembler output of everything that is not an insn: sections and their
// flags, the RTL of declarations and the names of symbols, variables and
// their initialisers, the data directives, constants in memory (the tree
// constants of the unit and the constant pool of each function), weak and
// alias declarations.
#ifndef QUELM_OUTPUT_VARASM_H
#define QUELM_OUTPUT_VARASM_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"
#include "tree/real.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
struct function_context;      // expand/function.h
struct varasm_status;         // the constant pool of one function (varasm.cc)

// ---------------------------------------------------------------------
// Sections.

// The section the output is in.
enum {
  SECTION_NONE = 0,   // not known: the next switch always writes its directive
  SECTION_TEXT = 1,
  SECTION_DATA = 2,
  SECTION_NAMED = 3,
  SECTION_BSS = 4,
  SECTION_DRECTVE = 5,
};
extern int current_section_kind;
// The named section in force while current_section_kind is SECTION_NAMED.
extern const char *current_named_section;

// Bits of a section's flag word.
constexpr unsigned sf_entsize_mask = 0xff;  // entity size of a mergeable section
constexpr unsigned sf_code = 0x100;
constexpr unsigned sf_write = 0x200;
constexpr unsigned sf_debug = 0x400;
constexpr unsigned sf_linkonce = 0x800;
constexpr unsigned sf_small = 0x1000;
constexpr unsigned sf_nobits = 0x2000;
constexpr unsigned sf_forget = 0x4000;      // switch without remembering the section
constexpr unsigned sf_merge = 0x8000;
constexpr unsigned sf_strings = 0x10000;
constexpr unsigned sf_override = 0x20000;   // another use with other flags is no conflict
constexpr unsigned sf_shared = 0x40000;     // the target's shared sections

void switch_to_text_section();
void switch_to_data_section();
void switch_to_bss_section();
void switch_to_drectve_section();
void switch_to_readonly_data_section();
int in_text_section_p();
void named_section_flags(const char *name, unsigned flags);
void named_section(tree decl, const char *name, int reloc);
void switch_to_function_section(tree decl);
void switch_to_variable_section(tree decl, int reloc);
void assign_unique_section(tree decl, int reloc, int per_object_section);
void exception_table_section();
void output_constructor_entry(rtx symbol, int priority);
void output_destructor_entry(rtx symbol, int priority);
// The flag word recorded for a section name, 0 for an unknown name.
unsigned lookup_section_flags(const char *name);
// Records a new name and answers 1; for a known name answers whether the
// flags equal the recorded ones.
int record_section_flags(const char *name, unsigned flags);
// Whether a declaration with relocation kind `reloc` is read-only data: a
// read-only, non-volatile variable with a constant (or erroneous) initial
// value whose relocations the loader need not touch.
int decl_readonly_data_p(tree decl, int reloc);

// ---------------------------------------------------------------------
// Declaration RTL, register names and symbol names.

// The hard register of a register name: 0-52, or -1 no name given, -2 not
// a register name, -3 "cc", -4 "memory".
int decode_register_name(const char *name);
// The name without one leading "%" or "#".
const char *strip_register_prefix(const char *name);
void make_decl_rtl(tree decl, const char *asm_spec);
void make_var_volatile(tree decl);
void assemble_external(tree decl);
void declare_external_libcall(rtx symbol);
// The start and length of the plain name of an encoded symbol name: the
// dll prefix, a "*" or "+" and an "@" argument-size suffix removed.
const char *plain_symbol_name(const char *name, unsigned *length);
// Writes a symbol name as the assembler sees it.
void output_symbol_name(FILE *stream, const char *name);
void output_globalize_directive(tree decl);
// A string constant, or the address of one.
void output_toplevel_asm(tree string);
// Numbers the private names of non-public variables of inner scopes.
extern int private_label_counter;

// ---------------------------------------------------------------------
// Function headers, variables and data directives.

// The plain name of the first public function or variable defined in the
// unit, and of the first weak or one-only function while that is unset.
extern const char *unit_first_global_name;
extern const char *unit_weak_global_name;
// The variable whose label was written last (for the debugging writers).
extern tree last_defined_variable;

void assemble_function_start(tree decl, const char *name);
void assemble_variable_decl(tree decl, int top_level, int at_end, int dont_output_data);
void asm_emit_uninitialised(tree decl, const char *name, uint64_t size, uint64_t rounded);
void output_aligned_bss(FILE *stream, tree decl, const char *name, uint64_t size, unsigned align);
// An alignment in bits: nothing up to 8, else the directive for align / 8
// bytes (never for 32 bytes).
void output_align_directive(unsigned align);
void output_zero_bytes(uint64_t count);
void output_ascii_string(const char *bytes, uint64_t count);
// Writes an integer of `size` bytes; answers 0 when it cannot (an internal
// error instead when `force`).
int assemble_integer(rtx x, unsigned size, unsigned align, int force);
void assemble_real(const real_value &value, machine_mode mode, unsigned align);
int default_integer_output(rtx x, unsigned size, int aligned);
const char *integer_directive_for_size(unsigned size, int aligned);
void output_integer_data_item(const char *directive, rtx x);
rtx immed_double_const(uint32_t low, int32_t high, machine_mode mode);
// A const_double of the mode holding the real value: the shared 0, 1 or 2,
// or one shared within the current function.
rtx const_double_from_real(const real_value &value, machine_mode mode);
rtx const_double_from_real_cst(tree real_cst);
void clear_const_double_chain();
int type_contains_pointers_p(tree type);

// ---------------------------------------------------------------------
// Tree constants in memory.

// Numbers the "LC" labels of the tree constants, of the constant pools and
// of the indirect constants of the call-frame writer.
extern int constant_label_counter;
// The alias set of every constant in memory.
extern int32_t constant_alias_set;
extern int constant_deferral_level;

// The address computed for an address constant.
struct address_constant {
  rtx base;        // a symbol_ref or label_ref
  int64_t offset;  // bytes
};

rtx tree_constant_to_mem(tree exp, int defer);
int const_hash(tree exp);
void decode_addr_const(tree exp, address_constant *value);
tree copy_constant(tree exp);
void output_tree_constant_body(tree exp, int reloc, int label_number);
// Writes the constants an initialiser refers to and answers its relocation
// kind: 0 none, 1 a local address, 2 a public address, 3 both.
int constant_relocation_kind(tree exp);
void begin_constant_deferral();
void flush_deferred_constants();
void output_deferred_function_constants(tree decl, const char *name);

// ---------------------------------------------------------------------
// The constant pool of each function.

struct pool_constant;

rtx place_constant_in_pool(machine_mode mode, rtx x);
pool_constant *find_pool_constant(function_context *function, rtx symbol);
rtx pool_constant_of_address(rtx symbol);
rtx pool_constant_of_address_in(function_context *function, rtx symbol);
machine_mode pool_mode_of_address(rtx symbol);
machine_mode pool_mode_of_address_in(function_context *function, rtx symbol);
void output_constant_pool(const char *name, tree decl);
void mark_used_pool_constants();
void mark_constants(rtx x);
// The key that identifies a constant of the pool: a kind and a mode, then
// sixteen value words (pointer-sized, so that a symbol or label base is
// kept whole).
struct rtx_constant_key {
  uint16_t kind;   // 0 unknown, 1 double, 2 address or integer, 3 vector, 4 + n unspec n
  uint16_t mode;
  uintptr_t words[16];
};
void decode_rtx_const(machine_mode mode, rtx x, rtx_constant_key *key);
rtx simplify_constant_subtraction(rtx x);
void init_varasm_function_status(function_context *function);
void free_varasm_function_status(function_context *function);
void mark_varasm_function_status(varasm_status *status);

// ---------------------------------------------------------------------
// Weak and alias declarations; set-up.

void merge_weak_attribute(tree new_decl, tree old_decl);
void mark_decl_weak(tree decl);
void mark_weak_symbol(tree decl);
void finish_weak_decls();
void output_alias_definition(tree decl, tree target);
void init_varasm_tables();
extern tree weak_declarations;
// Puts the unit-wide records (sections in force and recorded, constants
// and their labels, counters, first names) back to their start.
void varasm_reset();

// ---------------------------------------------------------------------
// Static initialisers.

// Null when the value is not a load-time constant, null_pointer_cst when
// it is absolute, else the object whose address it needs.
tree initializer_constant_valid(tree value, tree type);
void output_constant(tree exp, uint64_t size, unsigned align);
void output_constructor(tree exp, uint64_t size, unsigned align);
// The bytes an array needs whose upper bound is given by its initialiser.
uint64_t constructor_array_size(tree value);

#endif
