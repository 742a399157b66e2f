// Layout of types and declarations, and of the fields of records and
// unions after the i386 conventions.
#include "tree/stor-layout.h"

#include <cstdlib>

#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/fold-const.h"

// Computes size, alignment and machine mode for types and declarations, and places the members of
// records and unions. layout_type does one type; for a record it begins a layout, places the
// fields in order and ends the layout, which sets the size first and the mode after it. A position
// is a byte offset that may vary at run time plus a constant bit position, kept apart so that
// alignment can still be reasoned about. Sizes that are not constant pass through
// stabilize_variable_size, which may expand them at once or put them on the queue shared by the
// pending-size functions.
unsigned maximum_field_alignment = 0;
// When nonzero, stabilize_variable_size expands a variable size on the spot instead of queueing
// it.
int immediate_size_expansion = 0;

namespace {

// Size expressions queued while no function can expand them.
tree pending_sizes = nullptr;

[[noreturn]] void layout_abort(int line, const char *function) {
  report_internal_abort("stor-layout.c", line, function);
}

unsigned max_unsigned(unsigned a, unsigned b) { return a > b ? a : b; }
unsigned min_unsigned(unsigned a, unsigned b) { return a < b ? a : b; }

// The alignment in bits that a byte or bit count guarantees: its lowest
// set bit (times 8 for bytes), computed in 64 bits and capped, since the
// exact figure matters only up to the largest alignment there is.
unsigned known_alignment_of(uint64_t count, unsigned scale) {
  // Isolates the lowest set bit: 24 & -24 is 8, so 24 bytes at scale 8 guarantee 64 bits of
  // alignment.
  uint64_t low_bit = count & (0 - count);
  uint64_t bits = low_bit * scale;
  // A zero count is a multiple of everything, so it gets the cap, as does a product that wraps or
  // exceeds the cap.
  if (low_bit == 0 || bits / scale != low_bit || bits > 0x80000000u) return 0x80000000u;
  return unsigned(bits);
}

// Joins both halves of the constant without sign handling; a negative constant comes out as its
// 64-bit two's complement, so a caller that expects one must cast to int64_t.
uint64_t cst_value(tree t) {
  return (uint64_t(uint32_t(int_cst_high(t))) << 32) | int_cst_low(t);
}

bool integral_code_p(int code) {
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE ||
         code == CHAR_TYPE;
}

bool aggregate_code_p(int code) {
  return code == ARRAY_TYPE || code == RECORD_TYPE || code == UNION_TYPE ||
         code == QUAL_UNION_TYPE;
}

// Size and size unit of a type from its mode.
void set_size_from_mode(tree type) {
  // The mode must be set before this is called, since both sizes are derived from it alone.
  machine_mode mode = type_mode(type);
  type_size(type) = size_constant_of_kind(int32_t(mode_bitsize(mode)), BITSIZETYPE);
  type_size_unit(type) = size_constant_of_kind(int32_t(mode_size(mode)), SIZETYPE);
}

}  // namespace

// ---------------------------------------------------------------------------
// Modes.

machine_mode mode_of_bit_size(unsigned bits, mode_class cls, int limit) {
  // With limit set, wide sizes stay BLK even where a mode of that width exists.
  if (limit && bits > 64) return BLK;
  // Only an exact width matches: 32 bits finds a 32-bit integer mode, while 24 bits runs off the
  // end of the class and gives BLK.
  for (machine_mode m = class_narrowest_mode[cls]; m != VOID; m = mode_wider(m))
    if (mode_bitsize(m) == bits) return m;
  return BLK;
}

machine_mode mode_of_size_tree(tree size, mode_class cls, int limit) {
  // The bound is tested on the constant before its low word is taken, so a huge size cannot be cut
  // down to a small one that happens to match a mode.
  if (size->code != INTEGER_CST || int_cst_compare_word(size, 1000) > 0) return BLK;
  return mode_of_bit_size(int_cst_low(size), cls, limit);
}

// Walks the class from its narrowest mode and takes the first that is wide enough, so 17 bits
// gives a 32-bit integer mode. Unlike mode_of_bit_size it never answers BLK: a request wider than
// every mode of the class aborts.
machine_mode smallest_mode_for_size(unsigned bits, mode_class cls) {
  for (machine_mode m = class_narrowest_mode[cls]; m != VOID; m = mode_wider(m))
    if (mode_bitsize(m) >= bits) return m;
  layout_abort(110, "smallest_mode_for_size");
}

machine_mode int_mode_for_mode(machine_mode mode) {
  switch (mode_class_of(mode)) {
    case MODE_INT:
    case MODE_PARTIAL_INT:
      return mode;
    case MODE_FLOAT:
    case MODE_COMPLEX_INT:
    case MODE_COMPLEX_FLOAT:
    case MODE_VECTOR_INT:
    case MODE_VECTOR_FLOAT:
      // Looks for an integer mode of exactly the same width, so the answer is BLK when there is
      // none.
      return mode_of_bit_size(mode_bitsize(mode), MODE_INT, 0);
    default:
      // BLK is passed through because it has no integer counterpart; the other modes that reach
      // this point are a caller's error.
      if (mode == BLK) return BLK;
      layout_abort(130, "int_mode_for_mode");
  }
}

// Finds the narrowest integer mode whose aligned unit holds the whole field, or VOID when none
// does or the access would not be allowed. For 4 bits at position 14, the 8-bit unit needs 6+4
// bits and the 16-bit unit 14+4, so both fail, and the 32-bit unit is chosen.
machine_mode best_bitfield_access_mode(int bit_size, int bit_position, unsigned alignment,
                                       machine_mode largest, int volatile_p) {
  (void)volatile_p;
  machine_mode m = class_narrowest_mode[MODE_INT];
  unsigned unit = 0;
  for (; m != VOID; m = mode_wider(m)) {
    unit = mode_bitsize(m);
    // The field must fit in one aligned unit of the mode.
    if (uint64_t(unsigned(bit_position) % unit) + unsigned(bit_size) <= unit) break;
  }
  if (m == VOID) return VOID;
  // The memory must be aligned to the unit, though never more than BIGGEST_ALIGNMENT is asked for,
  // and the unit may not be wider than the largest mode, where VOID means no limit.
  if (alignment < min_unsigned(unit, BIGGEST_ALIGNMENT) ||
      (largest != VOID && mode_bitsize(largest) < unit))
    return VOID;
  return m;
}

// ---------------------------------------------------------------------------
// Size arithmetic.

tree round_size_up(tree size, unsigned n) {
  // Alignments of 0 and 1 need no rounding; leaving here also keeps a zero divisor out of the
  // division.
  if (n <= 1) return size;
  // The divisor takes the type of the size, so bit counts stay bit counts and byte counts stay
  // byte counts. Rounding 33 up to 32 gives 2 * 32 = 64.
  tree divisor = size_constant_in_type(int32_t(n), size->type);
  return size_binop(MULT_EXPR, size_binop(CEIL_DIV_EXPR, size, divisor), divisor);
}

// The counterpart of round_size_up with a floor division: 33 rounded down to a multiple of 32 is
// 32.
tree round_size_down(tree size, unsigned n) {
  if (n <= 1) return size;
  tree divisor = size_constant_in_type(int32_t(n), size->type);
  return size_binop(MULT_EXPR, size_binop(FLOOR_DIV_EXPR, size, divisor), divisor);
}

// ---------------------------------------------------------------------------
// Variable sizes.

tree stabilize_variable_size(tree size) {
  // A size with a placeholder cannot be evaluated yet, since it depends on an object still to be
  // supplied, so it is returned as it stands.
  if (size->constant_flag || at_file_scope() < 0 || has_placeholder_expr_p(size)) return size;

  // The SAVE_EXPR makes the size expression evaluate once, however many times the type's size is
  // used afterwards.
  size = build_save_expr(size);
  // Its RTL must survive re-expansion.
  if (size->code == SAVE_EXPR) size->asm_written_flag = 1;

  // No code can run at file scope to compute a size. After the error a constant one is returned,
  // so that the layout can go on with an ordinary size.
  if (at_file_scope()) {
    if (size->constant_flag)
      diag_error("type size can't be explicitly evaluated");
    else
      diag_error("variable-size type declared outside of any function");
    return size_one_cst;
  }

  // Expanding now fixes the value at this point of the function; the size then does not enter the
  // queue.
  if (immediate_size_expansion) {
    rtx zero = expand_expr(zero_cst, nullptr, VOID, 0);
    expand_expr(size, zero, VOID, 0);
  } else if (!(current_function && current_function->no_pending_sizes) || in_parameter_scope()) {
    // A parameter list inside a body (a nested definition's, or a
    // prototype's) queues its sizes too: the C declarations keep them with
    // the list, for the definition that it may start.
    add_pending_size(size);
  }
  return size;
}

void add_pending_size(tree expr) {
  // Constant arithmetic around a SAVE_EXPR is stripped, so the saved part itself is queued. An
  // expression with no SAVE_EXPR underneath has nothing to evaluate early and is dropped.
  expr = skip_simple_arithmetic(expr);
  if (expr->code == SAVE_EXPR) pending_sizes = tree_list_cons(nullptr, expr, pending_sizes);
}

// Hands the whole queue to the caller, newest entry first, and leaves it empty. Operand 1 of each
// SAVE_EXPR is set to the current function, so current_function_tree must already be the function
// that will expand the sizes.
tree take_pending_sizes() {
  tree list = pending_sizes;
  pending_sizes = nullptr;
  for (tree l = list; l; l = l->chain) tree_operand(list_value(l), 1) = current_function_tree;
  return list;
}

bool is_pending_size(tree expr) { return list_find_value(expr, pending_sizes) != nullptr; }

bool pending_sizes_exist() { return pending_sizes != nullptr; }

// The mark is simply the present head of the list. New entries go in front of it, so whatever
// precedes the mark later was queued after this call.
tree pending_sizes_mark() { return pending_sizes; }

// Splits the queue at the mark: newer entries are returned and the rest stays queued. When nothing
// was added the result is null; when the mark is null, or no longer in the list, everything is
// taken.
tree take_pending_sizes_since(tree mark) {
  tree taken = pending_sizes;
  tree *tail = &taken;
  while (*tail && *tail != mark) tail = &(*tail)->chain;
  // Must come before the link is cut, because *tail is the only hold on the remaining entries.
  pending_sizes = *tail;
  *tail = nullptr;
  return taken;
}

// Puts the entries ahead of those already queued, in the order of the given list. Fresh list nodes
// are built, so the caller's list keeps its own links and is not joined to the queue.
void push_pending_sizes(tree list) {
  tree copy = nullptr;
  for (tree l = list; l; l = l->chain) copy = tree_list_cons(nullptr, list_value(l), copy);
  pending_sizes = chain_append(chain_reverse(copy), pending_sizes);
}

// Installs a list as the queue itself, without copying. The queue must be empty, since the
// assignment would otherwise lose its entries.
void put_pending_sizes(tree list) {
  if (pending_sizes) layout_abort(240, "put_pending_sizes");
  pending_sizes = list;
}

// The queue may be the only reference to its list nodes, so the collector has to know it as a
// root. The static flag makes repeated calls harmless, and stor_layout_reset does not undo the
// registration.
void register_pending_sizes_root() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  gc_register_tree_root(&pending_sizes, 1);
}

void stor_layout_reset() {
  maximum_field_alignment = 0;
  immediate_size_expansion = 0;
  pending_sizes = nullptr;
}

// ---------------------------------------------------------------------------
// Declarations.

void layout_decl(tree decl, unsigned known_align) {
  int code = decl->code;
  if (code == CONST_DECL) return;
  if (code != TYPE_DECL && code != VAR_DECL && code != PARM_DECL && code != RESULT_DECL &&
      code != FIELD_DECL)
    layout_abort(270, "layout_decl");

  tree_decl *d = as_decl(decl);
  tree type = decl->type;
  // A declaration whose type was in error is laid out as void, so the steps below need no special
  // case for it.
  if (type == error_mark_tree) type = std_void_type;

  decl->unsigned_flag = type->unsigned_flag;
  // A mode that is already set is kept, which matters because place_record_field may lay out the
  // same field twice.
  if (decl_mode(decl) == VOID) set_decl_mode(decl, type_mode(type));

  if (!d->size) {
    d->size = type_size(type);
    d->size_unit = type_size_unit(type);
  } else {
    // A size already present, such as a bit-field's width, wins over the type's size; its byte
    // size is rounded up, so 13 bits take 2 bytes.
    d->size_unit = convert_to_type(size_type, size_binop(CEIL_DIV_EXPR, d->size, bitsize_unit_cst));
  }

  const bool field = code == FIELD_DECL;
  // Bit-fields do not take their type's alignment here. For the rest it is adopted when none was
  // set or when it is larger, but a packed field is not raised above an alignment it already has.
  if (!(field && d->bit_field_flag) &&
      (decl_align(decl) == 0 || (!(field && decl_packed(decl)) && type_align(type) > decl_align(decl)))) {
    set_decl_align(decl, type_align(type));
    d->user_align = 0;
  }

  if (field) {
    // Recorded before the code below may clear bit_field_flag, so that a field turned into an
    // ordinary one by this call still counts as a declared bit-field.
    d->result = d->bit_field_flag ? type : nullptr;   // the declared type of a bit-field

    // A global cap takes precedence over packing. Without one, a packed field drops to byte
    // alignment, except an addressable field of variable size, which keeps its own.
    if (maximum_field_alignment != 0) {
      set_decl_align(decl, min_unsigned(decl_align(decl), maximum_field_alignment));
    } else if (decl_packed(decl) &&
               (d->non_addressable || !d->size_unit || d->size_unit->code == INTEGER_CST)) {
      set_decl_align(decl, min_unsigned(decl_align(decl), 8));
      d->user_align = 0;
    }

    // A bit-field that happens to be an aligned unit of an integer mode
    // becomes an ordinary field of that mode.
    if (d->bit_field_flag && type_size(type) && type_size(type)->code == INTEGER_CST &&
        mode_class_of(type_mode(type)) == MODE_INT) {
      machine_mode mode = mode_of_size_tree(d->size, MODE_INT, 1);
      // For example, a 16-bit wide int bit-field at a position aligned to 16 bits can be accessed
      // directly in the 16-bit mode. A known_align of 0 promises nothing, so the field stays a
      // bit-field.
      if (mode != BLK && known_align >= mode_alignment(mode)) {
        set_decl_align(decl, max_unsigned(mode_alignment(mode), decl_align(decl)));
        set_decl_mode(decl, mode);
        d->bit_field_flag = 0;
      }
    }

    if (d->bit_field_flag && type_mode(type) == BLK && decl_mode(decl) == BLK &&
        known_align >= type_align(type) && decl_align(decl) >= type_align(type) && d->size_unit)
      d->bit_field_flag = 0;
  }

  // The bit size and the byte size are separate expressions, so each is saved on its own.
  if (d->size && d->size->code != INTEGER_CST) d->size = stabilize_variable_size(d->size);
  if (d->size_unit && d->size_unit->code != INTEGER_CST)
    d->size_unit = stabilize_variable_size(d->size_unit);

  if (warn_larger_than && (code == VAR_DECL || code == PARM_DECL) && !d->external_flag) {
    tree size = d->size_unit;
    if (size && size->code == INTEGER_CST &&
        int_cst_compare_word(size, uint32_t(larger_than_size)) > 0) {
      // Sizes of 2^31 bytes and more are printed unsigned.
      if (int_cst_high(size) == 0)
        diag_warning_for_decl(decl, "size of `%s' is %u bytes", unsigned(int_cst_low(size)));
      else
        diag_warning_for_decl(decl, "size of `%s' is larger than %d bytes", larger_than_size);
    }
  }
}

// ---------------------------------------------------------------------------
// Types.

namespace {

// Works out size, alignment and mode of an array. When the bounds or the element size are missing,
// the size stays null and the mode BLK; layout_type returns early only for a type that has a size,
// so such an array can be laid out again once it is complete.
void layout_array_type(tree type) {
  tree element = type->type;
  pointer_type_to(element);
  tree index = type_domain(type);
  if (index && type_min_value(index) && type_max_value(index) && type_size(element)) {
    tree ub = type_max_value(index), lb = type_min_value(index);
    // Upper bound minus lower bound plus one: bounds 0 and 9 give 10 elements, so with 32-bit
    // elements the array has 320 bits and 40 bytes.
    tree length = size_binop(PLUS_EXPR, size_one_cst,
                             convert_to_type(size_type, fold(build(MINUS_EXPR, ub->type, ub, lb))));
    tree element_size = type_size(element);
    bool one_bit = false;
    // Packed arrays of a two-valued integer type hold one bit per element.
    if (as_type(type)->packed_flag && integral_code_p(element->code) &&
        (integer_zero_cst_p(type_max_value(element)) || integer_one_cst_p(type_max_value(element))) &&
        fits_host_word_p(type_min_value(element), 1)) {
      int64_t max = int_cst_low(type_max_value(element));
      int64_t min = int_cst_low(type_min_value(element));
      if (max - min == 1 && (max == 0 || max == 1)) {
        element_size = bitsize_one_cst;
        // The element's byte size no longer describes the spacing, so the array's byte size is
        // left for finish_type_size to derive from the bits.
        one_bit = true;
      }
    }
    type_size(type) = size_binop(MULT_EXPR, convert_to_type(bitsize_type, element_size),
                                 convert_to_type(bitsize_type, length));
    if (type_size_unit(element) && !one_bit)
      type_size_unit(type) =
          size_binop(MULT_EXPR, convert_to_type(size_type, type_size_unit(element)), length);
  }

  as_type(type)->align = max_unsigned(type_align(element), 8);
  as_type(type)->user_align = as_type(element)->user_align;
  // BLK is the fallback. An array as large as its element takes the element's mode; otherwise an
  // integer mode of the exact size is tried, so four 8-bit elements can get a 32-bit mode while
  // three get BLK.
  set_type_mode(type, BLK);
  if (type_size(type) && (type_mode(element) != BLK || as_type(element)->no_force_blk_flag)) {
    if (simple_cst_equal(type_size(type), type_size(element)) != 0)
      set_type_mode(type, type_mode(element));
    else
      set_type_mode(type, mode_of_size_tree(type_size(type), MODE_INT, 1));
  }
}

// Gives a set one bit for each value of its domain, rounded up to whole 32-bit units. A domain of
// 0 to 9 needs 10 bits, takes 32 and gets an integer mode; 0 to 39 takes 64 bits and is BLK. Both
// bounds must be constants.
void layout_set_type(tree type) {
  tree domain = type_domain(type);
  if (!domain || !type_min_value(domain) || !type_max_value(domain) ||
      type_min_value(domain)->code != INTEGER_CST || type_max_value(domain)->code != INTEGER_CST)
    layout_abort(420, "layout_type");
  const unsigned alignment = 32;
  int64_t bits = int64_t(cst_value(type_max_value(domain))) -
                 int64_t(cst_value(type_min_value(domain))) + 1;
  int64_t rounded = (bits + alignment - 1) / alignment * alignment;
  set_type_mode(type, rounded > int64_t(alignment) ? BLK : mode_of_bit_size(alignment, MODE_INT, 1));
  type_size(type) = size_constant_of_kind(int32_t(rounded), BITSIZETYPE);
  type_size_unit(type) = size_constant_of_kind(int32_t(rounded / 8), SIZETYPE);
  as_type(type)->align = alignment;
  // The precision keeps the unrounded number of members, which the rounded size no longer shows.
  as_type(type)->precision = unsigned(bits);
}

void layout_record_type(tree type) {
  record_layout_info *layout = begin_record_layout(type);
  const bool qual_union = type->code == QUAL_UNION_TYPE;
  // place_union_member wraps each new condition around the size built so far. Placing the fields
  // last to first therefore leaves the first field's condition outermost; the second reversal
  // restores the declared order.
  if (qual_union) type_fields(type) = chain_reverse(type_fields(type));
  for (tree field = type_fields(type); field; field = field->chain) place_record_field(layout, field);
  if (qual_union) type_fields(type) = chain_reverse(type_fields(type));
  // Also frees the layout record, which must not be used after this.
  end_record_layout(layout);
}

}  // namespace

void layout_type(tree type) {
  if (!type) layout_abort(450, "layout_type");
  // A type with a size is finished, so repeated calls cost nothing. Types that end up without a
  // size, such as void, go through the switch again.
  if (type_size(type)) return;

  tree_type *t = as_type(type);
  switch (type->code) {
    case VOID_TYPE:
      t->align = 1;
      t->user_align = 0;
      set_type_mode(type, VOID);
      break;

    case BOOLEAN_TYPE:
      // Has to precede the shared integer code, which picks the mode from the precision.
      if (t->precision == 0) t->precision = 1;
      [[fallthrough]];
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case CHAR_TYPE:
      // A range that starts at zero or above needs no sign, whatever the flag said before.
      if (t->min_value && t->min_value->code == INTEGER_CST && int_cst_sign(t->min_value) >= 0)
        type->unsigned_flag = 1;
      // The mode is rounded up but the precision is kept: a 24-bit integer type lives in a 32-bit
      // mode.
      set_type_mode(type, smallest_mode_for_size(t->precision, MODE_INT));
      set_size_from_mode(type);
      break;

    case REAL_TYPE:
      // Floating types need a mode of exactly their precision, unlike the integers above, which
      // may use a wider one.
      set_type_mode(type, mode_of_bit_size(t->precision, MODE_FLOAT, 0));
      set_size_from_mode(type);
      break;

    case COMPLEX_TYPE: {
      tree component = type->type;
      type->unsigned_flag = component->unsigned_flag;
      // Real and imaginary part together need twice the component's width, so a 32-bit component
      // asks for a 64-bit complex mode.
      set_type_mode(type, mode_of_bit_size(2 * type_precision(component),
                                           component->code == INTEGER_TYPE ? MODE_COMPLEX_INT
                                                                           : MODE_COMPLEX_FLOAT,
                                           0));
      set_size_from_mode(type);
      break;
    }

    case VECTOR_TYPE:
      type->unsigned_flag = type->type->unsigned_flag;
      // Nothing here chooses a vector's mode; it has to be set before the type is laid out.
      set_size_from_mode(type);
      break;

    case OFFSET_TYPE:
      type_size(type) = size_constant_of_kind(32, BITSIZETYPE);
      type_size_unit(type) = size_constant_of_kind(4, SIZETYPE);
      set_type_mode(type, mode_of_bit_size(32, MODE_INT, 0));
      break;

    case FUNCTION_TYPE:
    case METHOD_TYPE:
      set_type_mode(type, mode_of_bit_size(64, MODE_INT, 0));
      type_size(type) = size_constant_of_kind(64, BITSIZETYPE);
      type_size_unit(type) = size_constant_of_kind(8, SIZETYPE);
      break;

    case POINTER_TYPE:
    case REFERENCE_TYPE:
      type_size(type) = size_constant_of_kind(32, BITSIZETYPE);
      type_size_unit(type) = size_constant_of_kind(4, SIZETYPE);
      set_type_mode(type, SI);
      type->unsigned_flag = 1;
      t->precision = 32;
      break;

    case FILE_TYPE:
      t->align = BIGGEST_ALIGNMENT;
      t->user_align = 0;
      set_type_mode(type, BLK);
      break;

    case ARRAY_TYPE:
      layout_array_type(type);
      break;

    case SET_TYPE:
      layout_set_type(type);
      break;

    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      layout_record_type(type);
      break;

    default:
      layout_abort(540, "layout_type");
  }

  // Records and unions have already been through finish_type_size in end_record_layout.
  if (type->code != RECORD_TYPE && type->code != UNION_TYPE && type->code != QUAL_UNION_TYPE)
    finish_type_size(type);

  if (!size_types_set) early_types = tree_list_cons(nullptr, type, early_types);

  if ((aggregate_code_p(type->code) || type->code == SET_TYPE) && t->alias_set != -1)
    t->alias_set = 0;
}

// Completes a type whose size and mode are known: settles the alignment, rounds both sizes up to
// it, saves variable sizes and copies the result to the type's variants. It must run after the
// mode is chosen, because a scalar's alignment comes from its mode.
void finish_type_size(tree type) {
  tree_type *t = as_type(type);
  machine_mode mode = type_mode(type);
  // Aggregates keep the alignment computed from their members or elements, even when they have an
  // integer mode.
  if (mode != BLK && mode != VOID && !aggregate_code_p(type->code)) {
    t->align = mode_alignment(mode);
    t->user_align = 0;
  }
  if (!t->size_unit && t->size)
    t->size_unit = convert_to_type(size_type, size_binop(FLOOR_DIV_EXPR, t->size, bitsize_unit_cst));
  if (t->size) t->size = round_size_up(t->size, t->align);
  if (t->size_unit) t->size_unit = round_size_up(t->size_unit, t->align / 8);
  if (t->size && t->size->code != INTEGER_CST) t->size = stabilize_variable_size(t->size);
  if (t->size_unit && t->size_unit->code != INTEGER_CST)
    t->size_unit = stabilize_variable_size(t->size_unit);

  // Qualified variants of a type must agree on size, alignment and mode, so the results are
  // written through the whole chain, starting from the main variant.
  if (t->next_variant || t->main_variant != type) {
    for (tree v = type_main_variant(type); v; v = as_type(v)->next_variant) {
      tree_type *vt = as_type(v);
      vt->size = t->size;
      vt->size_unit = t->size_unit;
      vt->align = t->align;
      vt->user_align = t->user_align;
      vt->mode = t->mode;
    }
  }
}

// ---------------------------------------------------------------------------
// Record layout.

tree bit_position_of(tree offset, tree bitpos) {
  // Byte offset 4 with bit position 5 gives 4 * 8 + 5 = 37 bits.
  return size_binop(PLUS_EXPR, bitpos,
                    size_binop(MULT_EXPR, convert_to_type(bitsize_type, offset), bitsize_unit_cst));
}

// Bits short of a whole byte are dropped: offset 4 with bit position 13 gives byte 5.
tree byte_position_of(tree offset, tree bitpos) {
  return size_binop(PLUS_EXPR, offset,
                    convert_to_type(size_type, size_binop(TRUNC_DIV_EXPR, bitpos, bitsize_unit_cst)));
}

// Allocates the layout state, which end_record_layout frees. The zeroed memory provides the null
// previous field, the empty list of statics and the cleared packed flag that the placing code
// starts from.
record_layout_info *begin_record_layout(tree type) {
  auto *layout = static_cast<record_layout_info *>(xcalloc(1, sizeof(record_layout_info)));
  layout->type = type;
  layout->record_align = max_unsigned(type_align(type), 8);
  layout->unpacked_align = layout->record_align;
  layout->unpadded_align = layout->record_align;
  // Promises that the byte offset is a multiple of this many bits, which is true of the initial
  // offset of zero. Alignment tests rely on the promise and lower it when a variable size goes
  // into the offset.
  layout->offset_align = max_unsigned(layout->record_align, BIGGEST_ALIGNMENT);
  layout->offset = size_zero_cst;
  layout->bitpos = bitsize_zero_cst;
  return layout;
}

// Moves whole units of offset_align from the bit position into the byte offset, so that the bit
// position stays below offset_align. With an offset_align of 128, bit position 200 becomes 16 more
// bytes and bit 72. The total position does not change.
void normalize_record_position(record_layout_info *layout) {
  if (int_cst_compare_word(layout->bitpos, layout->offset_align) >= 0) {
    tree align = size_constant_of_kind(int32_t(layout->offset_align), BITSIZETYPE);
    tree units = size_binop(FLOOR_DIV_EXPR, layout->bitpos, align);
    layout->offset = size_binop(
        PLUS_EXPR, layout->offset,
        size_binop(MULT_EXPR, convert_to_type(size_type, units),
                   size_constant_of_kind(int32_t(layout->offset_align / 8), SIZETYPE)));
    layout->bitpos = size_binop(FLOOR_MOD_EXPR, layout->bitpos, align);
  }
}

tree record_size_so_far(record_layout_info *layout) {
  return bit_position_of(layout->offset, layout->bitpos);
}

tree record_size_unit_so_far(record_layout_info *layout) {
  return byte_position_of(layout->offset, layout->bitpos);
}

namespace {

// Looks at the recorded declared type and not at bit_field_flag, which layout_decl may have
// cleared.
bool declared_bit_field_p(tree field) { return decl_bit_field_type(field) != nullptr; }

bool nonzero_size_p(tree size) { return size && !integer_zero_cst_p(size); }

// The alignment that the current position of the layout guarantees.
unsigned position_alignment(tree offset, tree bitpos, unsigned offset_align) {
  // The offset is a multiple of offset_align and the bit position is below it, so the bit position
  // alone decides: 40 guarantees 8 bits.
  if (!integer_zero_cst_p(bitpos)) return known_alignment_of(cst_value(bitpos), 1);
  if (integer_zero_cst_p(offset)) return BIGGEST_ALIGNMENT;
  // A constant offset can promise more or less than offset_align, so it is measured directly: 12
  // bytes guarantee 32 bits.
  if (fits_host_word_p(offset, 1)) return known_alignment_of(int_cst_low(offset), 8);
  return offset_align;
}

// The alignment a field's declared type asks for.
unsigned field_type_alignment(tree field, tree type) {
  unsigned align = type_align(type);
  // The target may adjust the type's alignment for use inside a record, but an alignment the user
  // asked for is left alone.
  if (!as_type(type)->user_align) align = unsigned(ix86_field_alignment(field, int(align)));
  return align;
}

}  // namespace

// Places one member at the next suitable position of a record and advances the layout past it. The
// field is laid out with the alignment known so far, the record's alignment is raised, padding is
// added, the position is stored, and the field is laid out again if it ended up better or worse
// aligned than assumed. Fields must be passed in declaration order, since each position builds on
// the one before.
void place_record_field(record_layout_info *layout, tree field) {
  if (field == error_mark_tree || field->type == error_mark_tree) return;
  if (field->code == VAR_DECL) {
    // Static members take no room in the record; they wait until end_record_layout has given it a
    // size.
    layout->pending_statics = tree_list_cons(nullptr, field, layout->pending_statics);
    return;
  }
  if (field->code != FIELD_DECL) return;
  tree record = layout->type;
  if (record->code == UNION_TYPE || record->code == QUAL_UNION_TYPE) {
    place_union_member(layout, field);
    return;
  }

  tree_decl *d = as_decl(field);
  tree type = field->type;
  const bool ms_layout = target_hooks.ms_bitfield_layout_p(record) != 0;

  unsigned known_align = position_alignment(layout->offset, layout->bitpos, layout->offset_align);

  // Read before layout_decl, which can lower a packed field to byte alignment. A packed field
  // keeps the values read here, so an alignment set on it explicitly still counts; other fields
  // take the updated ones.
  unsigned desired_align = decl_align(field);
  bool user_align = d->user_align;
  layout_decl(field, known_align);
  if (!decl_packed(field)) {
    desired_align = decl_align(field);
    user_align = d->user_align;
  }

  if (!user_align)
    desired_align = unsigned(ix86_field_alignment(field, int(min_unsigned(desired_align, 64))));

  // The record's alignment.
  if (ms_layout && type != error_mark_tree && declared_bit_field_p(field) &&
      nonzero_size_p(type_size(type))) {
    tree prev = layout->prev_field;
    if (nonzero_size_p(d->size) ||
        (prev && declared_bit_field_p(prev) && nonzero_size_p(decl_size(prev)))) {
      layout->record_align = max_unsigned(layout->record_align, type_align(type));
      layout->unpacked_align = max_unsigned(layout->unpacked_align, type_align(type));
    } else {
      // A zero-width bit-field after a field that is not one is ignored.
      desired_align = 1;
    }
  } else if (!ms_layout && type != error_mark_tree && declared_bit_field_p(field) &&
             nonzero_size_p(type_size(type))) {
    // A zero-width bit-field does not raise the record's alignment here but asks for its type's
    // alignment, which moves the position to the next boundary: after 5 bits, a zero-width int
    // advances to bit 32.
    if (nonzero_size_p(d->size))
      layout->record_align = max_unsigned(layout->record_align, desired_align);
    else if (!decl_packed(field))
      desired_align = type_align(type);
    // A named bit-field gives the whole record its type's alignment.
    if (decl_name(field)) {
      // The type's alignment is limited by the global cap or, without a cap, to a byte for a
      // packed field. An unnamed bit-field does not get here and so leaves the type's alignment
      // out.
      unsigned align = field_type_alignment(field, type);
      if (maximum_field_alignment != 0)
        align = min_unsigned(align, maximum_field_alignment);
      else if (decl_packed(field))
        align = min_unsigned(align, 8);
      layout->record_align = max_unsigned(layout->record_align, align);
      layout->unpadded_align = max_unsigned(layout->unpadded_align, decl_align(field));
      if (warn_packed) layout->unpacked_align = max_unsigned(layout->unpacked_align, type_align(type));
      user_align |= as_type(type)->user_align;
    }
  } else {
    layout->record_align = max_unsigned(layout->record_align, desired_align);
    layout->unpacked_align = max_unsigned(layout->unpacked_align, type_align(type));
    layout->unpadded_align = max_unsigned(layout->unpadded_align, decl_align(field));
  }

  if (warn_packed && decl_packed(field)) {
    if (known_align > type_align(type)) {
      if (type_align(type) > desired_align)
        diag_warning_for_decl(field, "packed attribute is unnecessary for `%s'");
    } else {
      // Packing may have changed this field's position, so finish_record_size must not call the
      // attribute unnecessary for the whole record.
      layout->packed_maybe_necessary = 1;
    }
  }

  if (known_align < desired_align) {
    if (warn_padded) diag_warning_for_decl(field, "padding struct to align `%s'");
    // While the wanted alignment is below offset_align, the byte offset already satisfies it and
    // only the bit position needs rounding: a 32-bit int after one char moves from bit 8 to bit
    // 32. Otherwise the bits are folded into the offset, which is then rounded itself.
    if (desired_align < layout->offset_align) {
      layout->bitpos = round_size_up(layout->bitpos, desired_align);
    } else {
      layout->offset = size_binop(
          PLUS_EXPR, layout->offset,
          convert_to_type(size_type, size_binop(CEIL_DIV_EXPR, layout->bitpos, bitsize_unit_cst)));
      layout->bitpos = bitsize_zero_cst;
      layout->offset = round_size_up(layout->offset, desired_align / 8);
    }
    // A variable offset now promises just the alignment reached here. The bit position may exceed
    // the lowered value until the position is normalized below.
    if (layout->offset->code != INTEGER_CST) layout->offset_align = desired_align;
  }

  // A bit-field may not straddle more units of its type than the type has.
  if (!ms_layout && type != error_mark_tree && d->bit_field_flag && !decl_packed(field) &&
      maximum_field_alignment == 0 && nonzero_size_p(d->size) && fits_host_word_p(d->size, 1) &&
      fits_host_word_p(layout->offset, 1) && fits_host_word_p(type_size(type), 1)) {
    uint64_t align = field_type_alignment(field, type);
    uint64_t position = uint64_t(int_cst_low(layout->offset)) * 8 + cst_value(layout->bitpos);
    uint64_t width = int_cst_low(d->size);
    uint64_t type_bits = int_cst_low(type_size(type));
    // Counts the alignment units the field touches. With a 32-bit type, 5 bits at position 30
    // touch (30+5+31)/32 - 30/32 = 2 units, more than the one the type has, so the field moves to
    // bit 32. At position 20 they touch one unit and stay.
    if (align && (position + width + align - 1) / align - position / align > type_bits / align)
      layout->bitpos = round_size_up(layout->bitpos, unsigned(align));
    user_align |= as_type(type)->user_align;
  }

  // The other convention starts a new unit where the type size changes.
  tree prev = layout->prev_field;
  if (ms_layout && !decl_packed(field) && prev && fits_host_word_p(decl_size(prev), 1) &&
      fits_host_word_p(d->size, 1) && fits_host_word_p(layout->offset, 1) &&
      fits_host_word_p(type_size(type), 1) && fits_host_word_p(type_size(prev->type), 1)) {
    bool prev_bits = declared_bit_field_p(prev) && nonzero_size_p(decl_size(prev));
    bool this_bits = declared_bit_field_p(field) && nonzero_size_p(d->size);
    bool prev_zero_width = declared_bit_field_p(prev) && integer_zero_cst_p(decl_size(prev));
    if ((prev_bits || this_bits) &&
        (simple_cst_equal(type_size(type), type_size(prev->type)) == 0 || prev_zero_width)) {
      // For a 3-bit char field followed by a 5-bit int field the type sizes differ, so the int
      // starts at bit 32 instead of bit 3. The previous type's alignment counts too if that field
      // had bits.
      unsigned align = type_align(type);
      if (prev_bits) align = max_unsigned(align, type_align(prev->type));
      if (maximum_field_alignment != 0) align = min_unsigned(align, maximum_field_alignment);
      layout->bitpos = round_size_up(layout->bitpos, align);
    }
  }

  // The stored bit offset must lie below offset_align, so the padding added above is carried into
  // the byte offset first.
  normalize_record_position(layout);
  decl_field_offset(field) = layout->offset;
  decl_field_bit_offset(field) = layout->bitpos;
  set_decl_offset_align(field, known_alignment_of(layout->offset_align, 1));
  as_type(record)->user_align |= user_align;

  // The alignment the field really got may allow a better mode.
  unsigned actual_align;
  if (!integer_zero_cst_p(decl_field_bit_offset(field)))
    actual_align = known_alignment_of(cst_value(decl_field_bit_offset(field)), 1);
  else if (integer_zero_cst_p(decl_field_offset(field)))
    actual_align = BIGGEST_ALIGNMENT;
  else if (fits_host_word_p(decl_field_offset(field), 1))
    actual_align = known_alignment_of(int_cst_low(decl_field_offset(field)), 8);
  else
    actual_align = decl_offset_align(field);
  // Padding can turn a bit-field into an ordinary field. A 32-bit wide int bit-field after 5 bits
  // was first laid out with alignment 1; once moved to bit 32 it can take the 32-bit integer mode.
  if (known_align != actual_align) layout_decl(field, actual_align);

  layout->prev_field = field;
  // A member without a size, such as an array with no bound, gets a position but does not advance
  // the layout.
  if (!d->size) return;
  if (d->size_unit->code == INTEGER_CST && !d->size_unit->static_flag) {
    // A constant size is added to the bit position, which therefore remains a constant that
    // alignment tests can read.
    layout->bitpos = size_binop(PLUS_EXPR, layout->bitpos, d->size);
    normalize_record_position(layout);
  } else {
    // Bits cannot be carried past a variable size, so they are rounded up to whole bytes, 37 bits
    // to 5 bytes, and the field's byte size is added to the offset.
    layout->offset = size_binop(
        PLUS_EXPR, layout->offset,
        convert_to_type(size_type, size_binop(CEIL_DIV_EXPR, layout->bitpos, bitsize_unit_cst)));
    layout->offset = size_binop(PLUS_EXPR, layout->offset, d->size_unit);
    layout->bitpos = bitsize_zero_cst;
    // After a variable size, the offset can promise no more than the field's own alignment.
    layout->offset_align = min_unsigned(layout->offset_align, decl_align(field));
  }
}

// Places a member at position zero and lets it raise the union's alignment. The layout's offset
// serves as the running size in bytes, not as a position: a plain union keeps the maximum, while a
// qualified union builds a conditional that selects a member's size by the condition in
// decl_initial.
void place_union_member(record_layout_info *layout, tree field) {
  tree record = layout->type;
  layout_decl(field, 0);
  decl_field_offset(field) = size_zero_cst;
  decl_field_bit_offset(field) = bitsize_zero_cst;
  set_decl_offset_align(field, BIGGEST_ALIGNMENT);

  unsigned desired_align = decl_align(field);
  if (!as_decl(field)->user_align)
    desired_align = unsigned(ix86_field_alignment(field, int(min_unsigned(desired_align, 64))));
  as_type(record)->user_align |= as_decl(field)->user_align;
  layout->record_align = max_unsigned(layout->record_align, desired_align);
  layout->unpadded_align = max_unsigned(layout->unpadded_align, desired_align);

  // Unlike in a record, an unnamed bit-field contributes its type's alignment here as well.
  if (declared_bit_field_p(field)) {
    unsigned align = field_type_alignment(field, field->type);
    layout->record_align = max_unsigned(layout->record_align, align);
    layout->unpadded_align = max_unsigned(layout->unpadded_align, align);
    as_type(record)->user_align |= as_type(field->type)->user_align;
  }

  tree size_unit = decl_size_unit(field);
  if (!size_unit) return;
  if (record->code == UNION_TYPE)
    layout->offset = size_binop(MAX_EXPR, layout->offset, size_unit);
  else
    layout->offset = fold(build(COND_EXPR, size_type, decl_initial(field), size_unit, layout->offset));
}

namespace {

// Turns the final position into the record's sizes, rounded up to its alignment. A record that
// ends at bit 37 becomes offset 4 and bit 5, so 37 bits and 5 bytes unpadded; at 32-bit alignment
// that makes 64 bits and 8 bytes.
void finish_record_size(record_layout_info *layout) {
  tree type = layout->type;
  tree_type *t = as_type(type);
  // With a unit of one byte, normalizing leaves fewer than 8 bits in the bit position. Any
  // remainder then stands for one more byte, which is added to the unpadded byte size.
  layout->offset_align = 8;
  normalize_record_position(layout);
  t->align = max_unsigned(t->align, layout->record_align);

  tree unpadded_size = record_size_so_far(layout);
  tree unpadded_size_unit = record_size_unit_so_far(layout);
  if (!integer_zero_cst_p(layout->bitpos))
    unpadded_size_unit = size_binop(PLUS_EXPR, unpadded_size_unit, size_one_cst);

  // A binfo vector that is long enough keeps the sizes before tail padding in elements 6 and 7.
  if (t->binfo && t->binfo->code == TREE_VEC && vec_length(t->binfo) > 6) {
    vec_elt(t->binfo, 6) = unpadded_size;
    if (vec_length(t->binfo) > 7) vec_elt(t->binfo, 7) = unpadded_size_unit;
  }

  t->size = round_size_up(unpadded_size, t->align);
  t->size_unit = round_size_up(unpadded_size_unit, t->align / 8);

  if (warn_padded && unpadded_size->code == INTEGER_CST &&
      simple_cst_equal(unpadded_size, t->size) == 0)
    diag_warning("padding struct size to alignment boundary");

  if (warn_packed && type->code == RECORD_TYPE && t->packed_flag &&
      !layout->packed_maybe_necessary && unpadded_size->code == INTEGER_CST) {
    layout->unpacked_align = max_unsigned(t->align, layout->unpacked_align);
    // If rounding to the alignment the record would have had unpacked gives the same size, packing
    // saved nothing, and the packed flag is cleared along with the warning.
    tree unpacked_size = round_size_up(t->size, layout->unpacked_align);
    if (simple_cst_equal(unpacked_size, t->size) == 1) {
      t->packed_flag = 0;
      tree name = t->name;
      if (name && name->code == TYPE_DECL) name = decl_name(name);
      if (name)
        diag_warning("packed attribute is unnecessary for `%s'", identifier_text(name));
      else
        diag_warning("packed attribute is unnecessary");
    }
  }
}

void choose_record_mode(record_layout_info *layout) {
  tree type = layout->type;
  // Set first, so that every early return below leaves the record in BLK.
  set_type_mode(type, BLK);
  if (!fits_host_word_p(type_size(type), 1)) return;

  machine_mode mode = VOID;
  for (tree field = type_fields(type); field; field = field->chain) {
    if (field->code != FIELD_DECL) continue;
    if (field->type->code == ERROR_MARK ||
        (decl_mode(field) == BLK && !as_type(field->type)->no_force_blk_flag) ||
        !decl_size(field) || !fits_host_word_p(decl_size(field), 1))
      return;
    tree position = field_bit_position(field);
    if (!fits_host_word_p(position, 1)) return;
    uint64_t bitpos = int_cst_low(position);
    // Sixteen bits at position 24 span words 0 and 1 and force BLK; 64 bits at position 32 are
    // whole words and pass. A zero-width field passes as well, since 0 is a multiple of 32.
    uint64_t size = int_cst_low(decl_size(field));
    // A field that crosses a word boundary forces BLK, unless it is made
    // of whole words.
    if (bitpos / 32 != (size + bitpos - 1) / 32 && size % 32 != 0) return;
    // A field that fills the whole record lends it its mode, so a record holding one float can be
    // handled as a float. Other records, and unions of either kind, get an integer mode of the
    // exact size or BLK.
    if (type->code == RECORD_TYPE && simple_cst_equal(type_size(type), decl_size(field)) != 0)
      mode = decl_mode(field);
  }
  if (type->code == RECORD_TYPE && mode != VOID)
    set_type_mode(type, mode);
  else
    set_type_mode(type, mode_of_size_tree(type_size(type), MODE_INT, 1));
}

}  // namespace

// The order matters: the mode is chosen from the final size, and finish_type_size copies both to
// the variants. Static members come last because one of them may have the record's own type and
// needs its finished size.
void end_record_layout(record_layout_info *layout) {
  finish_record_size(layout);
  choose_record_mode(layout);
  finish_type_size(layout->type);
  for (tree l = layout->pending_statics; l; l = l->chain) layout_decl(list_value(l), 0);
  free(layout);
}
