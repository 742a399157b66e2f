// Variable and constant output.  Until it is built nothing is written;
// the test of load-time constants, which the C front end asks for every
// static initialiser, is complete.

#include "output/varasm.h"

#include "core/langhooks.h"
#include "rtl/rtl.h"
#include "tree/tree.h"

int current_section_kind = SECTION_NONE;
const char *current_named_section = nullptr;
void switch_to_text_section() {}
void switch_to_data_section() {}
void switch_to_bss_section() {}
void switch_to_drectve_section() {}
void switch_to_readonly_data_section() {}
int in_text_section_p() { return current_section_kind == SECTION_TEXT; }
void named_section_flags(const char *, unsigned) {}
void named_section(tree, const char *, int) {}
void switch_to_function_section(tree) {}
void switch_to_variable_section(tree, int) {}
void assign_unique_section(tree, int, int) {}
void exception_table_section() {}
void output_constructor_entry(rtx, int) {}
void output_destructor_entry(rtx, int) {}
unsigned lookup_section_flags(const char *) { return 0; }
int record_section_flags(const char *, unsigned) { return 1; }
int decl_readonly_data_p(tree, int) { return 0; }

int decode_register_name(const char *) { return -1; }
const char *strip_register_prefix(const char *name) { return name; }
void make_decl_rtl(tree, const char *) {}
void make_var_volatile(tree) {}
void assemble_external(tree) {}
void declare_external_libcall(rtx) {}
const char *plain_symbol_name(const char *name, unsigned *length) {
  *length = 0;
  return name;
}
void output_symbol_name(FILE *, const char *) {}
void output_globalize_directive(tree) {}
void output_toplevel_asm(tree) {}
int private_label_counter = 0;

const char *unit_first_global_name = nullptr;
const char *unit_weak_global_name = nullptr;
tree last_defined_variable = nullptr;
void assemble_function_start(tree, const char *) {}
void assemble_variable_decl(tree, int, int, int) {}
void asm_emit_uninitialised(tree, const char *, uint64_t, uint64_t) {}
void output_aligned_bss(FILE *, tree, const char *, uint64_t, unsigned) {}
void output_align_directive(unsigned) {}
void output_zero_bytes(uint64_t) {}
void output_ascii_string(const char *, uint64_t) {}
int assemble_integer(rtx, unsigned, unsigned, int) { return 0; }
void assemble_real(const real_value &, machine_mode, unsigned) {}
int default_integer_output(rtx, unsigned, int) { return 0; }
const char *integer_directive_for_size(unsigned, int) { return nullptr; }
void output_integer_data_item(const char *, rtx) {}
rtx immed_double_const(uint32_t, int32_t, machine_mode) { return nullptr; }
rtx const_double_from_real(const real_value &, machine_mode) { return nullptr; }
rtx const_double_from_real_cst(tree) { return nullptr; }
void clear_const_double_chain() {}
int type_contains_pointers_p(tree) { return 0; }

int constant_label_counter = 0;
int32_t constant_alias_set = 0;
int constant_deferral_level = 0;
rtx tree_constant_to_mem(tree, int) { return nullptr; }
int const_hash(tree) { return 0; }
void decode_addr_const(tree, address_constant *value) { *value = {}; }
tree copy_constant(tree exp) { return exp; }
void output_tree_constant_body(tree, int, int) {}
int constant_relocation_kind(tree) { return 0; }
void begin_constant_deferral() {}
void flush_deferred_constants() {}
void output_deferred_function_constants(tree, const char *) {}

rtx place_constant_in_pool(machine_mode, rtx) { return nullptr; }
pool_constant *find_pool_constant(function_context *, rtx) { return nullptr; }
rtx pool_constant_of_address(rtx) { return nullptr; }
rtx pool_constant_of_address_in(function_context *, rtx) { return nullptr; }
machine_mode pool_mode_of_address(rtx) { return machine_mode(0); }
machine_mode pool_mode_of_address_in(function_context *, rtx) { return machine_mode(0); }
void output_constant_pool(const char *, tree) {}
void mark_used_pool_constants() {}
void mark_constants(rtx) {}
void decode_rtx_const(machine_mode, rtx, rtx_constant_key *key) { *key = {}; }
rtx simplify_constant_subtraction(rtx x) { return x; }
void init_varasm_function_status(function_context *) {}
void free_varasm_function_status(function_context *) {}
void mark_varasm_function_status(varasm_status *) {}

void merge_weak_attribute(tree, tree) {}
void mark_decl_weak(tree) {}
void mark_weak_symbol(tree) {}
void finish_weak_decls() {}
void output_alias_definition(tree, tree) {}
void init_varasm_tables() {}
tree weak_declarations = nullptr;

void output_constant(tree, uint64_t, unsigned) {}
void output_constructor(tree, uint64_t, unsigned) {}
uint64_t constructor_array_size(tree) { return 0; }

// ---------------------------------------------------------------------
// Load-time constants.

namespace {

bool integral_type_p(tree type) {
  return type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE ||
         type->code == BOOLEAN_TYPE || type->code == CHAR_TYPE;
}

bool pointer_like_p(tree type) {
  return type->code == POINTER_TYPE || type->code == REFERENCE_TYPE;
}

bool real_like_p(tree type) {
  return type->code == REAL_TYPE ||
         (type->code == COMPLEX_TYPE && type->type->code == REAL_TYPE);
}

// Whether a conversion keeps or narrows an integer-like width, so that a
// difference of label addresses may be looked through it.
bool narrowing_integer_conversion_p(tree t) {
  if (t->code != NOP_EXPR && t->code != CONVERT_EXPR && t->code != NON_LVALUE_EXPR) return false;
  tree inner = tree_operand(t, 0);
  if (inner == error_mark_tree) return false;
  machine_mode inner_mode = type_mode(inner->type);
  mode_class cls = mode_class_of(inner_mode);
  if (cls != MODE_INT && cls != MODE_PARTIAL_INT && cls != MODE_COMPLEX_INT &&
      cls != MODE_VECTOR_INT)
    return false;
  return mode_bitsize(inner_mode) >= mode_bitsize(type_mode(t->type));
}

tree strip_narrowing_integer_conversions(tree t) {
  while (narrowing_integer_conversion_p(t)) t = tree_operand(t, 0);
  return t;
}

bool narrow_integral_p(tree type) {
  return integral_type_p(type) && type_precision(type) < 32;
}

}  // namespace

tree initializer_constant_valid(tree value, tree endtype) {
  value = language_hooks.expand_constant(value);
  switch (value->code) {
    case INTEGER_CST:
    case REAL_CST:
    case COMPLEX_CST:
    case VECTOR_CST:
    case STRING_CST:
      return null_pointer_cst;

    case CONSTRUCTOR:
      if ((value->type->code == RECORD_TYPE || value->type->code == UNION_TYPE) &&
          value->constant_flag && constructor_elements(value))
        return initializer_constant_valid(list_value(constructor_elements(value)), endtype);
      return value->static_flag ? null_pointer_cst : nullptr;

    case ADDR_EXPR:
    case FDESC_EXPR:
      return static_address_p(tree_operand(value, 0)) ? tree_operand(value, 0) : nullptr;

    case NON_LVALUE_EXPR:
    case VIEW_CONVERT_EXPR:
      return initializer_constant_valid(tree_operand(value, 0), endtype);

    case NOP_EXPR:
    case CONVERT_EXPR: {
      tree operand = tree_operand(value, 0);
      tree from = operand->type, to = value->type;
      if (pointer_like_p(from) && pointer_like_p(to))
        return initializer_constant_valid(operand, endtype);
      if (real_like_p(from) && real_like_p(to)) return initializer_constant_valid(operand, endtype);
      if (integral_type_p(from) && integral_type_p(to)) {
        if (type_precision(from) == type_precision(to))
          return initializer_constant_valid(operand, endtype);
        tree inner = initializer_constant_valid(operand, endtype);
        return inner == null_pointer_cst ? inner : nullptr;
      }
      if (pointer_like_p(from) && integral_type_p(to) &&
          type_precision(to) >= type_precision(from))
        return initializer_constant_valid(operand, endtype);
      if (integral_type_p(from) && pointer_like_p(to)) {
        if (integer_zero_cst_p(operand)) return null_pointer_cst;
        if (type_precision(from) >= type_precision(to))
          return initializer_constant_valid(operand, endtype);
        return nullptr;
      }
      if (to->code == UNION_TYPE) return initializer_constant_valid(operand, endtype);
      return nullptr;
    }

    case PLUS_EXPR: {
      if (narrow_integral_p(endtype)) return nullptr;
      tree first = initializer_constant_valid(tree_operand(value, 0), endtype);
      tree second = initializer_constant_valid(tree_operand(value, 1), endtype);
      if (first == null_pointer_cst) return second;
      if (second == null_pointer_cst) return first;
      return nullptr;
    }

    case MINUS_EXPR: {
      if (!narrow_integral_p(endtype)) {
        tree first = initializer_constant_valid(tree_operand(value, 0), endtype);
        tree second = initializer_constant_valid(tree_operand(value, 1), endtype);
        if (second == null_pointer_cst) return first;
        if (first && first == second) return null_pointer_cst;
        if (first && second && first->code == STRING_CST && second->code == STRING_CST &&
            string_pointer(first) == string_pointer(second))
          return null_pointer_cst;
      }
      if (integral_type_p(endtype)) {
        tree first = strip_narrowing_integer_conversions(tree_operand(value, 0));
        tree second = strip_narrowing_integer_conversions(tree_operand(value, 1));
        if (first->code == ADDR_EXPR && tree_operand(first, 0)->code == LABEL_DECL &&
            second->code == ADDR_EXPR && tree_operand(second, 0)->code == LABEL_DECL)
          return null_pointer_cst;
      }
      return nullptr;
    }

    default:
      return nullptr;
  }
}
