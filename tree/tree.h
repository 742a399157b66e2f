// Trees: the one node type of the front end and the middle end.
//
// Every node begins with the common part (`tree_node`): chain, type, code
// and the flag bits.  What follows depends on the code's class; each class
// has its record below, whose first member is the common part, and the
// accessors cast a `tree` to that record.  Nodes live in the collected
// heap, are never freed one by one and are sized with the host's sizeof.
//
// Codes 0-146 are the generic codes of tree.def; the front end appends its
// own from 147 on (the tables have room for 256 codes).
#ifndef QUELM_TREE_TREE_H
#define QUELM_TREE_TREE_H

#include <cstddef>
#include <cstdint>

#include "core/coretypes.h"
#include "core/hashtable.h"
#include "cpp/cpplib.h"
#include "tree/real.h"

enum machine_mode : uint8_t;   // rtl/rtl.h
struct function_context;   // expand/function.h: the saved record of an inline function
struct lang_type;          // the front end's record of a type
struct lang_decl;          // the front end's record of a declaration

// ---------------------------------------------------------------------------
// Codes and their tables.

enum tree_code : uint8_t {
#define DEFTREECODE(SYM, NAME, CLASS, LENGTH) SYM,
#include "tree/tree.def"
#undef DEFTREECODE
  LAST_AND_UNUSED_TREE_CODE   // 147: the first code of the front end
};
static_assert(LAST_AND_UNUSED_TREE_CODE == 147, "the generic tree codes are 0-146");

constexpr int MAX_TREE_CODES = 256;

// By code: the class letter, the operand count and the printed name.  The
// generic part is filled from tree.def; the front end writes its own rows.
extern char tree_code_class[MAX_TREE_CODES];
extern int tree_code_length[MAX_TREE_CODES];
extern const char *tree_code_name[MAX_TREE_CODES];

// ---------------------------------------------------------------------------
// The common part.

struct tree_node {
  tree chain;        // next node in a chain
  tree type;         // the node's type (see the records for what it means)
  tree_code code;
  unsigned side_effects_flag : 1;
  unsigned constant_flag : 1;
  unsigned addressable_flag : 1;
  unsigned volatile_flag : 1;
  unsigned readonly_flag : 1;
  unsigned unsigned_flag : 1;    // on a save_expr: known to contain no placeholder_expr
  unsigned asm_written_flag : 1; // on a save_expr: persistent
  unsigned unused_0 : 1;
  unsigned used_flag : 1;
  unsigned nothrow_flag : 1;
  unsigned static_flag : 1;      // on constants: constant-overflow
  unsigned public_flag : 1;      // on constants: overflow
  unsigned private_flag : 1;
  unsigned protected_flag : 1;
  unsigned unused_1 : 1;
  unsigned deprecated_flag : 1;
  unsigned lang_flag_0 : 1;
  unsigned lang_flag_1 : 1;
  unsigned lang_flag_2 : 1;
  unsigned lang_flag_3 : 1;
  unsigned lang_flag_4 : 1;
  unsigned lang_flag_5 : 1;
  unsigned lang_flag_6 : 1;
  unsigned unused_2 : 1;
  // The node's number in the order nodes are made: the identity that type
  // hashing builds its codes from, the same in every run of one input.
  uint32_t serial;
};
static_assert(sizeof(tree_node) == 2 * sizeof(tree) + 8, "the number fits in the common part's padding");

inline char tree_class(tree t) { return tree_code_class[t->code]; }
inline char tree_code_class_of(int code) { return tree_code_class[code]; }

// The expression classes: reference, expression, comparison, unary,
// binary, statement.
inline bool tree_class_is_expression(char c) {
  return c == 'r' || c == 'e' || c == '<' || c == '1' || c == '2' || c == 's';
}
inline bool tree_is_expression(tree t) { return tree_class_is_expression(tree_class(t)); }
inline bool tree_is_type(tree t) { return tree_class(t) == 't'; }
inline bool tree_is_decl(tree t) { return tree_class(t) == 'd'; }

// The two overflow flags of constants.
inline bool tree_overflow_p(tree t) { return t->public_flag; }
inline bool tree_constant_overflow_p(tree t) { return t->static_flag; }

// ---------------------------------------------------------------------------
// Records by class.

// identifier_node: the common part, then the preprocessor's node, which
// begins with the identifier table's entry ({length, text}); the
// preprocessor and the compiler share these nodes.  The language's
// identifier record begins with this one and adds its bindings; its size
// is the language's identifier size, from which the slot count of
// identifier_node is set at start-up (set_identifier_node_size).
struct tree_identifier {
  tree_node common;
  pp_node node;
};
inline tree_identifier *as_identifier(tree t) { return reinterpret_cast<tree_identifier *>(t); }
inline const char *identifier_text(tree t) {
  return reinterpret_cast<const char *>(as_identifier(t)->node.ident.text);
}
inline unsigned identifier_length(tree t) { return as_identifier(t)->node.ident.length; }
inline identifier_entry *identifier_entry_of(tree t) { return &as_identifier(t)->node.ident; }
inline pp_node *identifier_pp_node(tree t) { return &as_identifier(t)->node; }
// The node whose entry the identifier table holds.
inline tree identifier_of_entry(identifier_entry *entry) {
  return reinterpret_cast<tree>(reinterpret_cast<char *>(entry) -
                                offsetof(tree_identifier, node));
}

// An assembler name (an identifier) whose symbol is known to be
// referenced, so that what it names must be written out.
inline bool identifier_referenced_p(tree t) { return t->static_flag; }
inline void mark_identifier_referenced(tree t) { t->static_flag = 1; }

// tree_list
struct tree_list_node {
  tree_node common;
  tree purpose;
  tree value;
};
inline tree &list_purpose(tree t) { return reinterpret_cast<tree_list_node *>(t)->purpose; }
inline tree &list_value(tree t) { return reinterpret_cast<tree_list_node *>(t)->value; }

// tree_vec
struct tree_vec_node {
  tree_node common;
  int length;
  tree elements[1];   // `length` elements
};
inline int &vec_length(tree t) { return reinterpret_cast<tree_vec_node *>(t)->length; }
inline tree &vec_elt(tree t, int i) { return reinterpret_cast<tree_vec_node *>(t)->elements[i]; }
// A base-class record (binfo) is a tree_vec: element 0 the class, 1 its
// offset in bytes within the class derived from it (a constant), 4 the
// records of its own base classes (a tree_vec, or null); elements 6 and 7
// receive the class's unpadded size and size unit when it is laid out.
// The record's static flag marks a virtual base, its public flag a
// public one.
inline tree &binfo_type(tree binfo) { return vec_elt(binfo, 0); }
inline tree &binfo_offset(tree binfo) { return vec_elt(binfo, 1); }
inline tree &binfo_base_types(tree binfo) { return vec_elt(binfo, 4); }

// block
struct tree_block {
  tree_node common;
  unsigned handler_block_flag : 1;
  unsigned abstract_flag : 1;
  unsigned number : 30;
  tree vars;               // chain of declarations
  tree subblocks;          // chain of blocks
  tree supercontext;       // enclosing block or function
  tree abstract_origin;
  tree fragment_origin;    // the block a copy was made from
  tree fragment_chain;     // the copies of one block
};
inline tree_block *as_block(tree t) { return reinterpret_cast<tree_block *>(t); }

// integer_cst: the value is the 64-bit two's complement number high:low.
struct tree_int_cst {
  tree_node common;
  rtx rtl;
  uint32_t low;
  int32_t high;
};
inline uint32_t &int_cst_low(tree t) { return reinterpret_cast<tree_int_cst *>(t)->low; }
inline int32_t &int_cst_high(tree t) { return reinterpret_cast<tree_int_cst *>(t)->high; }

// The RTL slot that every constant has in the same place.
struct tree_constant_common {
  tree_node common;
  rtx rtl;
};
inline rtx &constant_rtl(tree t) { return reinterpret_cast<tree_constant_common *>(t)->rtl; }

// real_cst: the value is the real value record of tree/real.h.
struct tree_real_cst {
  tree_node common;
  rtx rtl;
  real_value value;
};
inline real_value &real_cst_value(tree t) { return reinterpret_cast<tree_real_cst *>(t)->value; }

// complex_cst
struct tree_complex {
  tree_node common;
  rtx rtl;
  tree real;
  tree imag;
};
inline tree &complex_real(tree t) { return reinterpret_cast<tree_complex *>(t)->real; }
inline tree &complex_imag(tree t) { return reinterpret_cast<tree_complex *>(t)->imag; }

// vector_cst
struct tree_vector {
  tree_node common;
  rtx rtl;
  tree elements;     // a tree_list chain of constants
  tree spare;
};
inline tree &vector_elements(tree t) { return reinterpret_cast<tree_vector *>(t)->elements; }

// string_cst: the text lives in the string pool.
struct tree_string {
  tree_node common;
  rtx rtl;
  int length;        // bytes, including what the text holds
  const char *pointer;
};
inline int &string_length(tree t) { return reinterpret_cast<tree_string *>(t)->length; }
inline const char *&string_pointer(tree t) { return reinterpret_cast<tree_string *>(t)->pointer; }

// Expressions (classes r, e, <, 1, 2, s): one word, then the operands.
// The word is 0 except in expr_with_file_location (line << 12 | column)
// and in the front end's statements (their line).
struct tree_exp {
  tree_node common;
  uint32_t extra;
  tree operands[1];  // tree_code_length[code] operands
};
inline tree &tree_operand(tree t, int i) { return reinterpret_cast<tree_exp *>(t)->operands[i]; }
inline uint32_t &exp_extra(tree t) { return reinterpret_cast<tree_exp *>(t)->extra; }
// Operands beyond the tree operands (non_rtl_operand_count) hold RTL.
inline rtx exp_rtl_operand(tree t, int i) { return reinterpret_cast<rtx>(tree_operand(t, i)); }
inline void set_exp_rtl_operand(tree t, int i, rtx x) { tree_operand(t, i) = reinterpret_cast<tree>(x); }

// save_expr: 0 the expression, 1 the function in which it is evaluated,
// 2 its RTL once expanded.
inline rtx save_expr_rtl(tree t) { return exp_rtl_operand(t, 2); }
inline void set_save_expr_rtl(tree t, rtx x) { set_exp_rtl_operand(t, 2, x); }
// rtl_expr: 0 its insn sequence, 1 its RTL.
inline rtx rtl_expr_sequence(tree t) { return exp_rtl_operand(t, 0); }
inline rtx rtl_expr_rtl(tree t) { return exp_rtl_operand(t, 1); }
// constructor: operand 1 is the element list (purpose = field or index,
// value = the element's value).
inline tree &constructor_elements(tree t) { return tree_operand(t, 1); }

// Types (class t).
struct tree_type {
  tree_node common;
  tree values;        // enum: values; record/union: fields; array/set: domain; function/method: argument types
  tree size;          // bits, a bitsize_type tree; null = not laid out
  tree size_unit;     // bytes, a size_type tree
  tree attributes;
  uint32_t uid;
  unsigned precision : 9;
  unsigned mode : 7;
  unsigned string_flag : 1;
  unsigned no_force_blk_flag : 1;   // on integer types: one of the size types
  unsigned needs_constructing_flag : 1;
  unsigned transparent_union_flag : 1;
  unsigned packed_flag : 1;
  unsigned restrict_flag : 1;
  unsigned pointer_depth : 2;
  unsigned lang_flag_0 : 1;
  unsigned lang_flag_1 : 1;
  unsigned lang_flag_2 : 1;
  unsigned lang_flag_3 : 1;
  unsigned lang_flag_4 : 1;
  unsigned lang_flag_5 : 1;
  unsigned lang_flag_6 : 1;
  unsigned user_align : 1;
  uint32_t align;     // bits
  tree pointer_to;
  tree reference_to;
  union {             // the debugging writers' number or pointer
    int address;
    const char *pointer;
  } symtab;
  tree name;          // identifier or type_decl
  tree min_value;
  tree max_value;     // method and offset types: the base type
  tree next_variant;
  tree main_variant;
  tree binfo;
  tree context;
  int32_t alias_set;  // -1 = not yet computed
  lang_type *lang_specific;
};
inline tree_type *as_type(tree t) { return reinterpret_cast<tree_type *>(t); }
inline machine_mode type_mode(tree t) { return machine_mode(as_type(t)->mode); }
inline void set_type_mode(tree t, machine_mode m) { as_type(t)->mode = unsigned(m) & 0x7f; }

// The overloaded fields of types by their meaning.
inline tree &type_values(tree t) { return as_type(t)->values; }
inline tree &type_fields(tree t) { return as_type(t)->values; }
inline tree &type_domain(tree t) { return as_type(t)->values; }
inline tree &type_arg_types(tree t) { return as_type(t)->values; }
inline tree &type_method_base(tree t) { return as_type(t)->max_value; }
inline tree &type_offset_base(tree t) { return as_type(t)->max_value; }
// Record types of a language with classes: the method list (a chain of
// function declarations, those of one name next to each other), the field
// that holds the virtual table pointer, and the base-class record.
inline tree &type_methods(tree t) { return as_type(t)->max_value; }
inline tree &type_vfield(tree t) { return as_type(t)->min_value; }
inline tree &type_binfo(tree t) { return as_type(t)->binfo; }
inline tree &type_size(tree t) { return as_type(t)->size; }
inline tree &type_size_unit(tree t) { return as_type(t)->size_unit; }
inline tree &type_main_variant(tree t) { return as_type(t)->main_variant; }
inline tree &type_name(tree t) { return as_type(t)->name; }
inline tree &type_min_value(tree t) { return as_type(t)->min_value; }
inline tree &type_max_value(tree t) { return as_type(t)->max_value; }
inline tree &type_attributes(tree t) { return as_type(t)->attributes; }
inline unsigned type_precision(tree t) { return as_type(t)->precision; }
inline unsigned type_align(tree t) { return as_type(t)->align; }
inline bool type_is_size_type(tree t) { return as_type(t)->no_force_blk_flag; }
inline bool type_symtab_set_p(tree t) {
  return as_type(t)->symtab.pointer != nullptr;
}

// Built-in function classes of declarations.
enum built_in_class : unsigned {
  NOT_BUILT_IN = 0,
  BUILT_IN_FRONTEND = 1,
  BUILT_IN_MD = 2,
  BUILT_IN_NORMAL = 3,
};

// Declarations (class d).
struct tree_decl {
  tree_node common;
  const char *file;
  int32_t line;
  uint32_t uid;
  tree size;            // bits
  unsigned mode : 8;
  unsigned external_flag : 1;
  unsigned nonlocal_flag : 1;
  unsigned regdecl_flag : 1;      // on a field_decl: packed; on a function_decl: no static chain
  unsigned inline_flag : 1;
  unsigned bit_field_flag : 1;
  unsigned virtual_flag : 1;
  unsigned ignored_flag : 1;
  unsigned abstract_flag : 1;
  unsigned in_system_header_flag : 1;
  unsigned common_flag : 1;
  unsigned defer_output : 1;
  unsigned transparent_union : 1;
  unsigned static_ctor_flag : 1;
  unsigned static_dtor_flag : 1;
  unsigned artificial_flag : 1;
  unsigned weak_flag : 1;
  unsigned non_addr_const_p : 1;
  unsigned no_instrument_function_entry_exit : 1;
  unsigned comdat_flag : 1;
  unsigned malloc_flag : 1;
  unsigned no_limit_stack : 1;
  unsigned built_in_class : 2;
  unsigned pure_flag : 1;
  unsigned pointer_depth : 2;
  unsigned non_addressable : 1;
  unsigned user_align : 1;
  unsigned uninlinable : 1;
  unsigned unused : 3;
  unsigned lang_flag_0 : 1;
  unsigned lang_flag_1 : 1;
  unsigned lang_flag_2 : 1;
  unsigned lang_flag_3 : 1;
  unsigned lang_flag_4 : 1;
  unsigned lang_flag_5 : 1;
  unsigned lang_flag_6 : 1;
  unsigned lang_flag_7 : 1;
  union {
    struct {
      unsigned align : 24;       // bits
      unsigned off_align : 8;    // fields: log2 of the offset alignment
    } a;
    unsigned function_code;      // function_decl: the built-in function code
  } u1;
  tree size_unit;       // bytes
  tree name;
  tree context;         // enclosing function, record or block
  tree arguments;       // function_decl: parameters; field_decl: byte offset
  tree result;          // function_decl: result_decl; field_decl: declared type of a bit-field
  tree initial;         // initial value; function body block
  tree abstract_origin;
  tree assembler_name;
  tree section_name;
  tree attributes;
  rtx rtl;
  rtx live_range_rtl;
  union {
    function_context *saved_insns;  // function_decl: an inline function's saved insns
    tree field_bit_offset;          // field_decl: bits within the aligned unit
    rtx incoming_rtl;               // parm_decl: where the argument arrives
  } u2;
  tree saved_tree;      // function_decl: the body as statement trees
  tree inlined_fns;
  tree vindex;
  int32_t pointer_alias_set;  // -1 = not computed
  int32_t stmt_count;         // function_decl: statements of its saved tree, with those inlined into it
  lang_decl *lang_specific;
};
inline tree_decl *as_decl(tree t) { return reinterpret_cast<tree_decl *>(t); }
inline machine_mode decl_mode(tree t) { return machine_mode(as_decl(t)->mode); }
inline void set_decl_mode(tree t, machine_mode m) { as_decl(t)->mode = unsigned(m); }

inline const char *&decl_file(tree t) { return as_decl(t)->file; }
inline int32_t &decl_line(tree t) { return as_decl(t)->line; }
inline tree &decl_name(tree t) { return as_decl(t)->name; }
inline tree &decl_context(tree t) { return as_decl(t)->context; }
inline tree &decl_size(tree t) { return as_decl(t)->size; }
inline tree &decl_size_unit(tree t) { return as_decl(t)->size_unit; }
inline tree &decl_initial(tree t) { return as_decl(t)->initial; }
inline tree &decl_arguments(tree t) { return as_decl(t)->arguments; }
inline tree &decl_result(tree t) { return as_decl(t)->result; }
inline tree &decl_field_offset(tree t) { return as_decl(t)->arguments; }
inline tree &decl_bit_field_type(tree t) { return as_decl(t)->result; }
inline tree &decl_field_bit_offset(tree t) { return as_decl(t)->u2.field_bit_offset; }
inline rtx &decl_incoming_rtl(tree t) { return as_decl(t)->u2.incoming_rtl; }
// parm_decl: the type the argument is passed as (a parameter has no
// initial value) and the type it was declared with.
inline tree &decl_arg_type(tree t) { return as_decl(t)->initial; }
inline tree &decl_arg_type_as_written(tree t) { return as_decl(t)->result; }
inline function_context *&decl_saved_insns(tree t) { return as_decl(t)->u2.saved_insns; }
inline tree &decl_assembler_name(tree t) { return as_decl(t)->assembler_name; }
// function_decl of a virtual method: its index in the virtual table.
inline tree &decl_vindex(tree t) { return as_decl(t)->vindex; }
inline tree &decl_attributes(tree t) { return as_decl(t)->attributes; }
inline rtx &decl_rtl(tree t) { return as_decl(t)->rtl; }
inline unsigned decl_align(tree t) { return as_decl(t)->u1.a.align; }
inline void set_decl_align(tree t, unsigned align) { as_decl(t)->u1.a.align = align; }
// The offset alignment of a field, in bits.
inline unsigned decl_offset_align(tree t) { return 1u << as_decl(t)->u1.a.off_align; }
inline void set_decl_offset_align(tree t, unsigned align);   // a power of two
inline unsigned &decl_function_code(tree t) { return as_decl(t)->u1.function_code; }
// The packed flag of a field_decl.
inline bool decl_packed(tree t) { return as_decl(t)->regdecl_flag; }

// ---------------------------------------------------------------------------
// Shared nodes (made once at start-up; the arrays are collector roots).

enum global_tree_index {
  GT_ERROR_MARK,
  GT_SIGNED_QI_TYPE, GT_SIGNED_HI_TYPE, GT_SIGNED_SI_TYPE, GT_SIGNED_DI_TYPE, GT_SIGNED_TI_TYPE,
  GT_UNSIGNED_QI_TYPE, GT_UNSIGNED_HI_TYPE, GT_UNSIGNED_SI_TYPE, GT_UNSIGNED_DI_TYPE,
  GT_UNSIGNED_TI_TYPE,
  GT_ZERO_CST, GT_ONE_CST, GT_MINUS_ONE_CST, GT_NULL_POINTER_CST,
  GT_SIZE_ZERO_CST, GT_SIZE_ONE_CST,
  GT_BITSIZE_ZERO_CST, GT_BITSIZE_ONE_CST, GT_BITSIZE_UNIT_CST,
  GT_COMPLEX_INT_TYPE, GT_COMPLEX_FLOAT_TYPE, GT_COMPLEX_DOUBLE_TYPE, GT_COMPLEX_LONG_DOUBLE_TYPE,
  GT_FLOAT_TYPE, GT_DOUBLE_TYPE, GT_LONG_DOUBLE_TYPE,
  GT_VOID_TYPE, GT_VOID_PTR_TYPE, GT_CONST_VOID_PTR_TYPE,
  GT_PTRDIFF_TYPE, GT_VA_LIST_TYPE, GT_VOID_LIST,
  GT_UNUSED_33,
  GT_UNSIGNED_V4SI_TYPE, GT_UNSIGNED_V8HI_TYPE, GT_UNSIGNED_V8QI_TYPE, GT_UNSIGNED_V4HI_TYPE,
  GT_UNSIGNED_V2SI_TYPE,
  GT_UNUSED_39,
  GT_UNSIGNED_V16QI_TYPE,
  GT_V4SF_TYPE, GT_V16SF_TYPE, GT_V4SI_TYPE, GT_V8HI_TYPE, GT_V8QI_TYPE, GT_V4HI_TYPE,
  GT_V2SI_TYPE, GT_V2SF_TYPE, GT_V16QI_TYPE,
  GT_MAIN_IDENTIFIER,
  GT_MAX
};
static_assert(GT_MAX == 51, "global_trees has 51 slots");
static_assert(GT_UNUSED_33 == 33 && GT_UNUSED_39 == 39 && GT_MAIN_IDENTIFIER == 50,
              "global_trees slot numbers");

extern tree global_trees[GT_MAX];

inline tree &error_mark_tree = global_trees[GT_ERROR_MARK];
inline tree &std_signed_qi_type = global_trees[GT_SIGNED_QI_TYPE];
inline tree &std_signed_hi_type = global_trees[GT_SIGNED_HI_TYPE];
inline tree &std_signed_si_type = global_trees[GT_SIGNED_SI_TYPE];
inline tree &std_signed_di_type = global_trees[GT_SIGNED_DI_TYPE];
inline tree &std_signed_ti_type = global_trees[GT_SIGNED_TI_TYPE];
inline tree &std_unsigned_qi_type = global_trees[GT_UNSIGNED_QI_TYPE];
inline tree &std_unsigned_hi_type = global_trees[GT_UNSIGNED_HI_TYPE];
inline tree &std_unsigned_si_type = global_trees[GT_UNSIGNED_SI_TYPE];
inline tree &std_unsigned_di_type = global_trees[GT_UNSIGNED_DI_TYPE];
inline tree &std_unsigned_ti_type = global_trees[GT_UNSIGNED_TI_TYPE];
inline tree &zero_cst = global_trees[GT_ZERO_CST];
inline tree &one_cst = global_trees[GT_ONE_CST];
inline tree &minus_one_cst = global_trees[GT_MINUS_ONE_CST];
inline tree &null_pointer_cst = global_trees[GT_NULL_POINTER_CST];
inline tree &size_zero_cst = global_trees[GT_SIZE_ZERO_CST];
inline tree &size_one_cst = global_trees[GT_SIZE_ONE_CST];
inline tree &bitsize_zero_cst = global_trees[GT_BITSIZE_ZERO_CST];
inline tree &bitsize_one_cst = global_trees[GT_BITSIZE_ONE_CST];
inline tree &bitsize_unit_cst = global_trees[GT_BITSIZE_UNIT_CST];
inline tree &std_complex_int_type = global_trees[GT_COMPLEX_INT_TYPE];
inline tree &std_complex_float_type = global_trees[GT_COMPLEX_FLOAT_TYPE];
inline tree &std_complex_double_type = global_trees[GT_COMPLEX_DOUBLE_TYPE];
inline tree &std_complex_long_double_type = global_trees[GT_COMPLEX_LONG_DOUBLE_TYPE];
inline tree &std_float_type = global_trees[GT_FLOAT_TYPE];
inline tree &std_double_type = global_trees[GT_DOUBLE_TYPE];
inline tree &std_long_double_type = global_trees[GT_LONG_DOUBLE_TYPE];
inline tree &std_void_type = global_trees[GT_VOID_TYPE];
inline tree &std_void_ptr_type = global_trees[GT_VOID_PTR_TYPE];
inline tree &std_const_void_ptr_type = global_trees[GT_CONST_VOID_PTR_TYPE];
inline tree &std_ptrdiff_type = global_trees[GT_PTRDIFF_TYPE];
inline tree &std_va_list_type = global_trees[GT_VA_LIST_TYPE];
inline tree &void_list_tree = global_trees[GT_VOID_LIST];
inline tree &std_unsigned_v4si_type = global_trees[GT_UNSIGNED_V4SI_TYPE];
inline tree &std_unsigned_v8hi_type = global_trees[GT_UNSIGNED_V8HI_TYPE];
inline tree &std_unsigned_v8qi_type = global_trees[GT_UNSIGNED_V8QI_TYPE];
inline tree &std_unsigned_v4hi_type = global_trees[GT_UNSIGNED_V4HI_TYPE];
inline tree &std_unsigned_v2si_type = global_trees[GT_UNSIGNED_V2SI_TYPE];
inline tree &std_unsigned_v16qi_type = global_trees[GT_UNSIGNED_V16QI_TYPE];
inline tree &std_v4sf_type = global_trees[GT_V4SF_TYPE];
inline tree &std_v16sf_type = global_trees[GT_V16SF_TYPE];
inline tree &std_v4si_type = global_trees[GT_V4SI_TYPE];
inline tree &std_v8hi_type = global_trees[GT_V8HI_TYPE];
inline tree &std_v8qi_type = global_trees[GT_V8QI_TYPE];
inline tree &std_v4hi_type = global_trees[GT_V4HI_TYPE];
inline tree &std_v2si_type = global_trees[GT_V2SI_TYPE];
inline tree &std_v2sf_type = global_trees[GT_V2SF_TYPE];
inline tree &std_v16qi_type = global_trees[GT_V16QI_TYPE];
inline tree &main_identifier = global_trees[GT_MAIN_IDENTIFIER];

enum integer_type_index {
  IT_CHAR, IT_SIGNED_CHAR, IT_UNSIGNED_CHAR, IT_SHORT, IT_UNSIGNED_SHORT, IT_INT, IT_UNSIGNED,
  IT_LONG, IT_UNSIGNED_LONG, IT_LONG_LONG, IT_UNSIGNED_LONG_LONG,
  IT_MAX
};
static_assert(IT_MAX == 11, "integer_types has 11 slots");

extern tree integer_types[IT_MAX];

inline tree &std_char_type = integer_types[IT_CHAR];
inline tree &std_signed_char_type = integer_types[IT_SIGNED_CHAR];
inline tree &std_unsigned_char_type = integer_types[IT_UNSIGNED_CHAR];
inline tree &std_short_type = integer_types[IT_SHORT];
inline tree &std_unsigned_short_type = integer_types[IT_UNSIGNED_SHORT];
inline tree &std_int_type = integer_types[IT_INT];
inline tree &std_unsigned_type = integer_types[IT_UNSIGNED];
inline tree &std_long_type = integer_types[IT_LONG];
inline tree &std_unsigned_long_type = integer_types[IT_UNSIGNED_LONG];
inline tree &std_long_long_type = integer_types[IT_LONG_LONG];
inline tree &std_unsigned_long_long_type = integer_types[IT_UNSIGNED_LONG_LONG];

// The size types, by kind: byte sizes and offsets (0) and bit sizes and
// positions (3), with their signed and unsigned counterparts.
enum size_type_kind {
  SIZETYPE, SSIZETYPE, USIZETYPE, BITSIZETYPE, SBITSIZETYPE, UBITSIZETYPE,
  SIZE_TYPE_KIND_MAX
};

extern tree size_types[SIZE_TYPE_KIND_MAX];

inline tree &size_type = size_types[SIZETYPE];
inline tree &ssize_type = size_types[SSIZETYPE];
inline tree &usize_type = size_types[USIZETYPE];
inline tree &bitsize_type = size_types[BITSIZETYPE];
inline tree &sbitsize_type = size_types[SBITSIZETYPE];
inline tree &ubitsize_type = size_types[UBITSIZETYPE];

// ---------------------------------------------------------------------------
// Nodes (tree.cc).

// Uid counters: declarations from 0, types from 1; never reset in a run.
extern uint32_t decl_uid_counter;
extern uint32_t type_uid_counter;

size_t tree_size(tree node);
tree make_node(tree_code code);
tree copy_tree_node(tree node);
tree copy_node_chain(tree chain);
tree make_tree_vec(int n);
int non_rtl_operand_count(int code);

// Sets the slot count of identifier_node so that identifier nodes are
// `bytes` bytes (the language's identifier size); at least the size of the
// generic identifier record.
void set_identifier_node_size(size_t bytes);

// Storage that lives until the end of the run.
void *permanent_obstack_alloc(size_t n);
void *permanent_obstack_calloc(size_t n, size_t m);

// Once, at back-end start-up (after the identifier pool).
void init_tree_storage();
void print_tree_statistics();

// Puts the uid counters, the hooks and the code tables back to their
// start-up state (for unit tests; the shared nodes and tables stay).
void tree_reset();

// The language's marker of the parts of identifiers, declarations, types
// and its own codes that only it knows; called by the collector for every
// such node it marks.  Null until the front end sets it.
extern void (*lang_mark_tree_hook)(tree node);

// Replaces the block tree of the compiled function `fn` (its
// decl_initial) by the error mark, which still says "defined": its
// blocks, its own declarations and their rtl become garbage, while what
// they refer to beyond them stays alive as if they had stayed.
void retire_block_tree(tree fn);

// ---------------------------------------------------------------------------
// Shared nodes (tree.cc).

void init_common_integer_types(int signed_char);
void make_initial_size_types();
void set_sizetype(tree type);
tree make_signed_int_type(int precision);
tree make_unsigned_int_type(int precision);
void fixup_signed_int_type(tree type);
void fixup_unsigned_int_type(tree type);
void init_common_type_nodes(int short_double);
tree make_vector_type(machine_mode mode, tree element_type, int unsigned_p);
void finish_vector_type(tree vector_type);

// 0 until set_sizetype has run.
extern int size_types_set;
// Types laid out while the size types are provisional.
extern tree early_types;

// ---------------------------------------------------------------------------
// Constants, lists and builders (tree.cc).

tree make_int_cst(uint32_t low, int32_t high);
tree make_real_cst(tree type, const real_value &value);
tree make_real_from_int_cst(tree type, tree integer_constant);
tree make_string_cst(int length, const char *text);
tree make_complex_cst(tree type, tree real, tree imag);
tree make_vector_cst(tree type, tree elements);

tree make_tree_list(tree purpose, tree value);
tree tree_list_cons(tree purpose, tree value, tree chain);
tree chain_append(tree a, tree b);
tree chain_last(tree chain);
int chain_length(tree chain);
tree chain_reverse(tree chain);
bool chain_contains_p(tree node, tree chain);
int count_field_decls(tree record_type);
tree list_find_value(tree value, tree list);
tree list_find_purpose(tree purpose, tree list);

tree build(tree_code code, tree type, ...);
tree build_unary_expr(tree_code code, tree type, tree operand);
// The code is an int: a tree_code would undergo promotion before the
// variable arguments.
tree build_untyped(int code, ...);
tree build_decl_node(tree_code code, tree name, tree type);
tree make_block(tree variables, tree tags, tree subblocks, tree supercontext, tree chain);
tree build_location_wrapper(tree node, const char *file, int line, int column);
tree set_decl_attribute_list(tree decl, tree attributes);

tree type_size_unit_tree(tree type);
int64_t type_size_in_bytes(tree type);
tree field_bit_position(tree field);
int64_t field_bit_position_int(tree field);
tree field_byte_position(tree field);
int64_t field_byte_position_int(tree field);

void set_decl_assembler_name(tree decl);
// The hook that gives a declaration its assembler name; a front end may
// replace it.
extern void (*decl_assembler_name_hook)(tree decl);

// ---------------------------------------------------------------------------
// Types (tree.cc).

// Qualifier bits of a type.
enum {
  TYPE_QUAL_CONST = 1,
  TYPE_QUAL_VOLATILE = 2,
  TYPE_QUAL_RESTRICT = 4,
  TYPE_QUAL_BOUNDED = 8,
};

uint32_t tree_node_hash(tree t);
uint32_t type_list_hash(tree list);
uint32_t attribute_list_hash(tree list);
tree type_hash_canon(uint32_t hash, tree type);
tree type_hash_lookup(uint32_t hash, tree type);
void type_hash_add(uint32_t hash, tree type);
bool type_hash_equal_p(tree a, tree b);
bool arg_type_lists_equal_p(tree a, tree b);
void print_type_hash_statistics();

tree pointer_type_to(tree type);
tree reference_type_to(tree type);
tree type_without_qualifiers(tree type);
tree index_type_up_to(tree max);
tree range_type_between(tree base, tree low, tree high);
tree range_type_of_size_type(tree low, tree high);
tree array_type_of(tree element, tree index);
tree innermost_element_type(tree array_type);
tree function_type_returning(tree value_type, tree arguments);
tree build_method_type(tree base_type, tree function_type);
tree offset_type_of(tree base_type, tree type);
tree complex_type_of(tree component);
int type_qualifiers(tree type);
void set_type_qualifiers(tree type, int bits);
tree find_qualified_variant(tree type, int bits);
tree qualified_type_variant(tree type, int bits);
tree new_type_variant(tree type);
tree type_with_attributes(tree type, tree attributes);

// ---------------------------------------------------------------------------
// Attribute lists (tree.cc).

// One row of an attribute table: the name (without underscores), the
// least and the most arguments (-1 = any number), whether the attribute
// needs a declaration, a type or a function type, and its handler.  The
// handler may replace *node and sets *no_add_attrs to keep the attribute
// off the node's list; it returns attributes to be applied later (none in
// C).  A table ends with a row whose name is null.
struct attribute_spec {
  const char *name;
  int min_length;
  int max_length;
  unsigned char decl_required;
  unsigned char type_required;
  unsigned char function_type_required;
  tree (*handler)(tree *node, tree name, tree args, int flags, bool *no_add_attrs);
};

bool is_attribute_p(const char *name, tree identifier);
tree lookup_attribute(const char *name, tree list);
bool attribute_list_contained_p(tree l1, tree l2);
bool attribute_lists_equal_p(tree l1, tree l2);
tree merge_attribute_lists(tree a1, tree a2);
tree default_merge_type_attributes(tree type1, tree type2);
tree default_merge_decl_attributes(tree old_decl, tree new_decl);
void default_set_default_type_attributes(tree type);
void default_insert_attributes(tree node, tree *attributes);
int default_function_attribute_inlinable_p(tree function);

// ---------------------------------------------------------------------------
// Predicates, comparisons and queries (tree.cc).

tree strip_same_mode_conversions(tree t);
bool integer_zero_cst_p(tree t);
bool integer_one_cst_p(tree t);
bool integer_all_onesp(tree t);
bool integer_pow2_cst_p(tree t);
int int_cst_exact_log2(tree t);
int int_cst_floor_log2(tree t);
bool real_zero_cst_p(tree t);
bool real_one_cst_p(tree t);
bool real_two_cst_p(tree t);
bool inner_constant_p(tree t);

bool int_cst_equal_p(tree a, tree b);
bool int_cst_less_p(tree a, tree b);
int int_cst_compare(tree a, tree b);
int int_cst_sign(tree t);
int int_cst_compare_word(tree t, uint32_t u);
bool fits_host_word_p(tree t, int unsigned_p);
uint32_t tree_low_cst(tree t, int unsigned_p);
bool int_cst_fits_type_p(tree c, tree type);

int simple_cst_equal(tree t1, tree t2);
int simple_cst_list_equal(tree l1, tree l2);

unsigned expr_alignment(tree t);
tree array_type_element_count(tree array_type);
bool static_address_p(tree t);
tree scope_context(tree t);
tree enclosing_function_decl(tree decl);
tree decl_type_context(tree decl);
tree get_callee_fndecl(tree call);
tree strip_widening_conversions(tree op, tree for_type);
tree narrowest_operand(tree op, int *unsigned_p);
tree get_set_constructor_bits(tree constructor, char *buffer, int bit_count);
tree set_constructor_to_bytes(tree constructor, unsigned char *buffer, int byte_count);

// ---------------------------------------------------------------------------
// Expression reuse and rewriting (tree.cc).

// The operand under unary operations and binary operations with a
// constant second operand.
tree skip_simple_arithmetic(tree expr);
tree build_save_expr(tree expr);
tree wrap_in_unsave_expr(tree expr);
void unsave_expr_1(tree node);
void unsave_expr_now_r(tree node);
tree unsave_expr_now(tree expr);
int reevaluation_hazard(tree expr);
bool has_placeholder_expr_p(tree expr);
tree substitute_in_expr(tree expr, tree field, tree replacement);
int contains_cleanup_p(tree expr);
tree stabilize_reference(tree ref);
tree stabilize_reference_1(tree e);
tree file_scope_function_name(const char *kind);

// Hooks a front end may set (null by default).
extern tree (*unsave_expr_now_hook)(tree expr);
extern void (*unsave_one_node_hook)(tree node);
extern int (*reevaluation_hook)(tree expr);

inline void set_decl_offset_align(tree t, unsigned align) {
  unsigned log = 0;
  while ((2u << log) <= align) ++log;
  as_decl(t)->u1.a.off_align = log;
}

#endif
