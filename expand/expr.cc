// Expression expansion.  Until it is built these services do nothing and
// answer 0 or null, except decompose_reference, which folding uses, and
// the expansion of static initialisers, which the assembler output uses.

#include "expand/expr.h"

#include <cstdint>
#include <utility>

#include "c-family/c-convert.h"
#include "core/toplev.h"
#include "expand/function.h"
#include "output/varasm.h"
#include "rtl/rtl.h"
#include "tree/fold-const.h"
#include "tree/tree.h"

// The expansion state, mode conversion, moves and pushes: not built yet.
uint8_t direct_load_table[59];
uint8_t direct_store_table[59];

void init_direct_load_store_tables() {}
void alloc_expr_expansion_state() {}
void release_expr_expansion_state(function_context *) {}
void gc_mark_expr_expansion_state(expr_expansion_state *) {}
void finish_expr_for_function() {}
rtx enqueue_increment(rtx var, rtx) { return var; }
rtx queue_protected_rtx(rtx x, int) { return x; }
int queued_subexpression_p(rtx) { return 0; }
void flush_increment_queue() {}
void check_no_queued_in_insn(rtx) {}
void reset_pending_stack_adjust() {}
void drop_pending_stack_adjust() {}
void flush_pending_stack_adjust() {}
expr_expansion_state *current_expr_state() { return current_function ? current_function->expr_part : nullptr; }
rtx function_forced_labels() {
  expr_expansion_state *state = current_expr_state();
  return state ? state->forced_label_list : nullptr;
}

void convert_move(rtx, rtx, int) {}
rtx convert_rtx_between_modes(machine_mode, machine_mode, rtx x, int) { return x; }
rtx convert_rtx_to_mode(machine_mode, rtx x, int) { return x; }

rtx emit_move_insn(rtx, rtx) { return nullptr; }
rtx emit_move_insn_1(rtx, rtx) { return nullptr; }
rtx emit_single_push(machine_mode, rtx, tree) { return nullptr; }
rtx allocate_push_block(rtx, int32_t, int) { return nullptr; }
void emit_push_insn(rtx, machine_mode, tree, rtx, unsigned, int, rtx, int32_t, rtx, rtx, int, rtx) {}
int try_block_move_patterns(rtx, rtx, rtx, unsigned) { return 0; }
int move_by_pieces_ninsns(uint32_t, unsigned) { return 0; }
void move_by_pieces(rtx, rtx, uint32_t, unsigned) {}

// The object that holds the bits a reference designates: its size, its
// position from the start of the object (a constant bit position plus a
// variable byte offset, null when there is none), the mode of the field
// (VOID for a bit-field), its signedness and whether a reference on the
// way is volatile.
tree decompose_reference(tree exp, int *bit_size, int *bit_position, tree *offset, int *mode,
                         int *unsigned_p, int *volatile_p) {
  tree size_tree = nullptr;
  machine_mode field_mode = VOID;
  int bits = 0;

  if (exp->code == COMPONENT_REF) {
    tree field = tree_operand(exp, 1);
    size_tree = decl_size(field);
    if (!as_decl(field)->bit_field_flag) field_mode = decl_mode(field);
    *unsigned_p = field->unsigned_flag;
  } else if (exp->code == BIT_FIELD_REF) {
    size_tree = tree_operand(exp, 1);
    *unsigned_p = exp->unsigned_flag;
  } else {
    field_mode = type_mode(exp->type);
    *unsigned_p = exp->type->unsigned_flag;
    if (field_mode == BLK)
      size_tree = type_size(exp->type);
    else
      bits = int(mode_bitsize(field_mode));
  }
  if (size_tree) {
    if (size_tree->code == INTEGER_CST && fits_host_word_p(size_tree, 1) &&
        tree_low_cst(size_tree, 1) <= uint32_t(INT32_MAX)) {
      bits = int(tree_low_cst(size_tree, 1));
    } else {
      field_mode = BLK;
      bits = -1;
    }
  }

  // Walk down to the object, adding up the positions.
  int64_t position = 0;
  tree variable = nullptr;
  auto add_variable = [&](tree bytes) {
    bytes = convert_to_type(size_type, bytes);
    variable = variable ? size_binop(PLUS_EXPR, variable, bytes) : bytes;
  };
  for (;;) {
    if (exp->code == BIT_FIELD_REF) {
      tree pos = tree_operand(exp, 2);
      if (pos->code == INTEGER_CST && fits_host_word_p(pos, 0))
        position += int32_t(tree_low_cst(pos, 0));
      else
        add_variable(size_binop(FLOOR_DIV_EXPR, convert_to_type(bitsize_type, pos),
                                bitsize_unit_cst));
    } else if (exp->code == COMPONENT_REF) {
      tree field = tree_operand(exp, 1);
      tree bytes = decl_field_offset(field);
      tree field_bits = decl_field_bit_offset(field);
      if (field_bits && field_bits->code == INTEGER_CST && fits_host_word_p(field_bits, 0))
        position += int32_t(tree_low_cst(field_bits, 0));
      if (bytes && bytes->code == INTEGER_CST && fits_host_word_p(bytes, 0))
        position += int64_t(int32_t(tree_low_cst(bytes, 0))) * 8;
      else if (bytes)
        add_variable(bytes);
    } else if (exp->code == ARRAY_REF || exp->code == ARRAY_RANGE_REF) {
      tree index = tree_operand(exp, 1);
      tree domain = type_domain(tree_operand(exp, 0)->type);
      tree low_bound = domain ? type_min_value(domain) : nullptr;
      tree element_size = type_size_unit(exp->type);
      if (low_bound && !integer_zero_cst_p(low_bound))
        index = fold(build(MINUS_EXPR, index->type, index, low_bound));
      if (index->code == INTEGER_CST && element_size && element_size->code == INTEGER_CST &&
          fits_host_word_p(index, 0) && fits_host_word_p(element_size, 1)) {
        position += int64_t(int32_t(tree_low_cst(index, 0))) *
                    int64_t(tree_low_cst(element_size, 1)) * 8;
      } else if (element_size) {
        add_variable(fold(build(MULT_EXPR, size_type, convert_to_type(size_type, index),
                                convert_to_type(size_type, element_size))));
      }
    } else if (exp->code != NON_LVALUE_EXPR &&
               !((exp->code == NOP_EXPR || exp->code == CONVERT_EXPR) &&
                 type_mode(exp->type) == type_mode(tree_operand(exp, 0)->type))) {
      break;
    }
    if (exp->volatile_flag) *volatile_p = 1;
    exp = tree_operand(exp, 0);
  }

  // A position beyond the host word counts as variable.
  if (position < INT32_MIN || position > INT32_MAX) {
    add_variable(size_constant_of_kind(int32_t(position / 8), SIZETYPE));
    position %= 8;
  }
  *bit_size = bits;
  *bit_position = int(position);
  *offset = variable;
  *mode = field_mode;
  return exp;
}

// The expression expander: not built yet.
tree placeholder_list;
// Until the expression expander is built, only the constants of static
// initialisers are expanded: integers, addresses of static objects and
// constants, their sums and differences, and conversions of them.
static rtx expand_static_initializer(tree exp) {
  machine_mode mode = type_mode(exp->type);
  switch (exp->code) {
    case INTEGER_CST:
      return immed_double_const(int_cst_low(exp), int_cst_high(exp), mode);
    case ADDR_EXPR: {
      tree object = tree_operand(exp, 0);
      if (object->code >= LAST_AND_UNUSED_TREE_CODE) {
        // An object of the language's own codes.
        rtx x = lang_expand_expr(object, nullptr, VOID, MODIFIER_STATIC_INIT);
        return x && code_of(x) == MEM ? mem_address(x) : nullptr;
      }
      address_constant value;
      decode_addr_const(exp, &value);
      if (value.offset == 0) return value.base;
      return gen_rtx_fmt_e(CONST, mode,
                           gen_rtx_fmt_ee(PLUS, mode, value.base, gen_rtx_CONST_INT(VOID, int32_t(value.offset))));
    }
    case PLUS_EXPR:
    case MINUS_EXPR: {
      rtx a = expand_static_initializer(tree_operand(exp, 0));
      rtx b = expand_static_initializer(tree_operand(exp, 1));
      if (!a || !b) return nullptr;
      if (code_of(a) == CONST) a = rtx_op(a, 0);
      if (code_of(b) == CONST) b = rtx_op(b, 0);
      bool plus = exp->code == PLUS_EXPR;
      if (code_of(a) == CONST_INT && code_of(b) == CONST_INT)
        return gen_int_for_mode(int32_t(plus ? uint32_t(int_value(a)) + uint32_t(int_value(b))
                                             : uint32_t(int_value(a)) - uint32_t(int_value(b))),
                                mode);
      if (plus && code_of(a) == CONST_INT) std::swap(a, b);
      // A symbolic term and a constant: one sum of the two.
      if (code_of(b) == CONST_INT) {
        uint32_t c = plus ? uint32_t(int_value(b)) : 0 - uint32_t(int_value(b));
        if (code_of(a) == PLUS && code_of(rtx_op(a, 1)) == CONST_INT) {
          c += uint32_t(int_value(rtx_op(a, 1)));
          a = rtx_op(a, 0);
        }
        if (c == 0) return a;
        return gen_rtx_fmt_e(CONST, mode, gen_rtx_fmt_ee(PLUS, mode, a, gen_rtx_CONST_INT(VOID, int32_t(c))));
      }
      return gen_rtx_fmt_e(CONST, mode, gen_rtx_fmt_ee(plus ? PLUS : MINUS, mode, a, b));
    }
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR: {
      tree operand = tree_operand(exp, 0);
      rtx x = expand_static_initializer(operand);
      machine_mode from = type_mode(operand->type);
      if (!x || from == mode || code_of(x) == CONST_INT) return x;
      if (mode_size(mode) < mode_size(from)) return simplify_gen_subreg(mode, x, from, 0);
      return gen_rtx_fmt_e(operand->type->unsigned_flag ? ZERO_EXTEND : SIGN_EXTEND, mode, x);
    }
    default:
      return nullptr;
  }
}

rtx expand_expr(tree exp, rtx, machine_mode, int modifier) {
  if (modifier == MODIFIER_STATIC_INIT) return expand_static_initializer(exp);
  return nullptr;
}
rtx usable_subtarget(rtx) { return nullptr; }
int safe_from_p(rtx, tree, int) { return 0; }
tree lookup_placeholder_object(tree, tree *) { return nullptr; }
rtx decl_rtl_through_conversions(tree) { return nullptr; }
int largest_pow2_factor(tree) { return 1; }
int pow2_factor_or_type_align(tree, tree) { return 1; }
tree string_constant_of_address(tree, tree *) { return nullptr; }
int aligning_offset_p(tree, tree) { return 0; }
rtx expand_increment_expr(tree, int, int) { return nullptr; }
rtx expand_assignment(tree, tree, int, int) { return nullptr; }
rtx store_expr_value(tree, rtx, int) { return nullptr; }
rtx store_field(rtx, int, int, machine_mode, tree, machine_mode, int, tree, int32_t) { return nullptr; }
int reference_component_p(tree) { return 0; }
rtx reduce_to_simple_operand(rtx value, rtx) { return value; }
void do_jump(tree, rtx, rtx) {}
void expand_conditional_jump_false(tree, rtx) {}
void expand_conditional_jump_true(tree, rtx) {}
void jump_by_parts_greater_tree(tree, int, rtx, rtx) {}
void jump_by_parts_greater(machine_mode, int, rtx, rtx, rtx, rtx) {}
void jump_by_parts_equality_tree(tree, rtx, rtx) {}
void jump_if_zero_by_parts(rtx, rtx, rtx) {}
rtx compare_rtx_values(rtx, rtx, rtx_code, int, machine_mode, rtx) { return nullptr; }
void compare_rtx_and_jump(rtx, rtx, rtx_code, int, machine_mode, rtx, rtx, rtx) {}
void compare_trees_and_jump(tree, rtx_code, rtx_code, rtx, rtx) {}
rtx do_store_flag(tree, rtx, machine_mode, int) { return nullptr; }
void load_block_into_regs(int, rtx, int, machine_mode) {}
void move_block_from_reg(int, rtx, int, int) {}
void emit_group_load(rtx, rtx, int) {}
void emit_group_store(rtx, rtx, int) {}
rtx copy_block_value_from_reg(rtx target, rtx, tree) { return target; }
void use_reg(rtx *, rtx) {}
void use_regs(rtx *, int, int) {}
void use_register_group(rtx *, rtx) {}
void store_constructor(tree, rtx, int, int) {}
int all_zeros_p(tree) { return 0; }
int mostly_zeros_constructor_p(tree) { return 0; }
