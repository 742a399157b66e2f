// Tree nodes: the code tables, node construction and copying, the shared
// nodes made at start-up, the constructors of constants, lists,
// expressions and types, attribute lists, the predicates and queries on
// trees, and the rewriting of expressions for reuse.
#include "tree/tree.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "core/vgc.h"
#include "expand/function.h"
#include "output/varasm.h"
#include "rtl/rtl.h"
#include "support/hashtab.h"
#include "support/obstack.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/address-set.h"
#include "tree/fold-const.h"
#include "tree/print-tree.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"

// ---------------------------------------------------------------------------
// Code tables.

namespace {

// The tables below can change after start-up (the identifier length, the front end's rows), so
// these rows stay as a constant copy from which tree_reset restores the generic codes.
struct tree_code_row {
  char cls;
  int length;
  const char *name;
};

constexpr tree_code_row generic_tree_codes[] = {
#define DEFTREECODE(SYM, NAME, CLASS, LENGTH) {CLASS, LENGTH, NAME},
#include "tree/tree.def"
#undef DEFTREECODE
};
// Rows are found by tree code, here and in the three tables below. A row added to or taken from
// tree.def shifts the codes after it, and this count has to change with it.
static_assert(sizeof generic_tree_codes / sizeof generic_tree_codes[0] == 147,
              "tree.def has 147 rows");

}  // namespace

// Entries past the generic rows start as zero, which is no class at all. Until a front end fills
// in the rows of its own codes, make_node on such a code ends in the abort of code_size.
char tree_code_class[MAX_TREE_CODES] = {
#define DEFTREECODE(SYM, NAME, CLASS, LENGTH) CLASS,
#include "tree/tree.def"
#undef DEFTREECODE
};
// For expressions this is the number of operand slots, including slots that hold rtl;
// non_rtl_operand_count says how many of them are trees. For identifiers it is a size in pointer
// slots, set by set_identifier_node_size.
int tree_code_length[MAX_TREE_CODES] = {
#define DEFTREECODE(SYM, NAME, CLASS, LENGTH) LENGTH,
#include "tree/tree.def"
#undef DEFTREECODE
};
const char *tree_code_name[MAX_TREE_CODES] = {
#define DEFTREECODE(SYM, NAME, CLASS, LENGTH) NAME,
#include "tree/tree.def"
#undef DEFTREECODE
};

// ---------------------------------------------------------------------------
// State.

tree global_trees[GT_MAX];
tree integer_types[IT_MAX];
tree size_types[SIZE_TYPE_KIND_MAX];

uint32_t decl_uid_counter = 0;
uint32_t type_uid_counter = 1;
// Incremented before use, so the first node gets 1 and 0 is left for the null tree in
// tree_node_hash. Nodes are hashed by this number, so whatever creates a node must give it a fresh
// one, as make_node, copy_tree_node, make_tree_vec, tree_list_cons and build_unary_expr do.
static uint32_t node_serial_counter = 0;

// Zero while the size types are the provisional ones of make_initial_size_types; set_sizetype sets
// it at its end and aborts if it is already set.
int size_types_set = 0;
// A list whose values are integer types with provisional size constants. set_sizetype gives those
// constants their final types and then empties the list.
tree early_types = nullptr;

void (*decl_assembler_name_hook)(tree decl) = nullptr;
// When set, it replaces the whole walk of unsave_expr_now; unsave_expr_now_r is then not entered
// from there.
tree (*unsave_expr_now_hook)(tree expr) = nullptr;
// Called by unsave_expr_1 for the node kinds it does not reset itself, so a front end can reset
// its own nodes during the common walk.
void (*unsave_one_node_hook)(tree node) = nullptr;
// Returns a grade for reevaluation_hazard, or a negative number to leave the node to the general
// rules.
int (*reevaluation_hook)(tree expr) = nullptr;

namespace {

obstack permanent_obstack;
bool permanent_obstack_started = false;

// The hash is stored beside the type so that the table can ask for it again without recomputing
// it; the constructors each derive it in their own way, so it could not be found from the type
// alone.
struct type_hash_entry {
  uint32_t hash;
  tree type;
};

htab_t type_hash_table = nullptr;

// What the collector marks, by code, for -fmem-report.
unsigned tree_mark_counts[MAX_TREE_CODES];
size_t tree_mark_bytes[MAX_TREE_CODES];
gc_code_statistics tree_mark_statistics = {MAX_TREE_CODES, tree_code_name, tree_mark_counts,
                                           tree_mark_bytes};

// The last file name of a location wrapper and its identifier.
const char *location_file_cache = nullptr;
tree location_file_identifier = nullptr;

// Callers pass fixed numbers rather than the current line, so the reported position does not move
// when this file is edited. It does not return, which is why switches can end in it without a
// value.
[[noreturn]] void tree_abort(int line, const char *function) {
  report_internal_abort("tree.c", line, function);
}

// All three codes hold the converted value in operand 0, and callers rely on that to strip them in
// a loop.
bool conversion_code_p(int code) {
  return code == NOP_EXPR || code == CONVERT_EXPR || code == NON_LVALUE_EXPR;
}

// The expression codes that always have side effects.
bool side_effect_code_p(int code) {
  switch (code) {
    case MODIFY_EXPR:
    case INIT_EXPR:
    case RTL_EXPR:
    case PREDECREMENT_EXPR:
    case PREINCREMENT_EXPR:
    case POSTDECREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case VA_ARG_EXPR:
      return true;
    default:
      return false;
  }
}

// Joins the two words into one 64-bit pattern. High -1 with low 0xFFFFFFFE gives
// 0xFFFFFFFFFFFFFFFE, which a caller reads as -2 after a cast to int64_t or as a large number
// without it; the signedness of the constant's type is the caller's business.
inline uint64_t int_cst_value(tree t) {
  return (uint64_t(uint32_t(int_cst_high(t))) << 32) | int_cst_low(t);
}

}  // namespace

// ---------------------------------------------------------------------------
// Nodes.

int non_rtl_operand_count(int code) {
  switch (code) {
    case METHOD_CALL_EXPR: return 3;
    case WITH_CLEANUP_EXPR:
    case SAVE_EXPR: return 2;
    case RTL_EXPR:
    case GOTO_SUBROUTINE: return 0;
    default: return tree_code_length[code];
  }
}

void set_identifier_node_size(size_t bytes) {
  // Converts a size in bytes to pointer slots after the common node header, rounding up so that
  // slots_size gives at least the size asked for. With 8-byte pointers, 20 bytes beyond the header
  // become (20 + 7) / 8 = 3 slots, or 24 bytes.
  if (bytes < sizeof(tree_identifier)) bytes = sizeof(tree_identifier);
  tree_code_length[IDENTIFIER_NODE] =
      int((bytes - sizeof(tree_node) + sizeof(tree) - 1) / sizeof(tree));
}

namespace {

size_t expression_size(int length) {
  return offsetof(tree_exp, operands) + size_t(length > 0 ? length : 0) * sizeof(tree);
}

size_t slots_size(int length) {
  return sizeof(tree_node) + size_t(length > 0 ? length : 0) * sizeof(tree);
}

// Reserves at least one element, so an empty vector still has the full declared structure.
size_t vec_size(int length) {
  return offsetof(tree_vec_node, elements) + size_t(length > 1 ? length : 1) * sizeof(tree);
}

// The size of a node of `code`; the length of a vector is asked apart.
// In line, since make_node asks it for every node.
[[gnu::always_inline]] inline size_t code_size(int code) {
  switch (tree_code_class[code]) {
    case 'd': return sizeof(tree_decl);
    case 't': return sizeof(tree_type);
    case 'b': return sizeof(tree_block);
    case 'c':
      switch (code) {
        case INTEGER_CST: return sizeof(tree_int_cst);
        case REAL_CST: return sizeof(tree_real_cst);
        case COMPLEX_CST: return sizeof(tree_complex);
        case VECTOR_CST: return sizeof(tree_vector);
        case STRING_CST: return sizeof(tree_string);
        default: return slots_size(tree_code_length[code]);
      }
    case 'x':
      // The error node stands for a type in error, and code checking
      // erroneous input asks it what it asks of types: it has the room of
      // a type, empty but for its main variant, itself.
      if (code == ERROR_MARK) return sizeof(tree_type);
      // The larger of the table's size and the structure is taken, so identifiers have room even
      // before set_identifier_node_size has raised the table entry.
      if (code == IDENTIFIER_NODE) {
        size_t size = slots_size(tree_code_length[code]);
        return size < sizeof(tree_identifier) ? sizeof(tree_identifier) : size;
      }
      return slots_size(tree_code_length[code]);
    case 'r':
    case 'e':
    case '<':
    case '1':
    case '2':
    case 's':
      return expression_size(tree_code_length[code]);
    default:
      tree_abort(180, "tree_size");
  }
}

}  // namespace

size_t tree_size(tree node) {
  // A vector's size depends on the node, not the code, so it must be answered before code_size is
  // asked.
  if (node->code == TREE_VEC) return vec_size(vec_length(node));
  return code_size(node->code);
}

// Allocates a cleared node of the size its code calls for and sets the defaults of its class. A
// vector is refused because its length is not known from the code; make_tree_vec makes those.
// Fields not set here are zero or null, and callers depend on that.
tree make_node(tree_code code) {
  if (code == TREE_VEC) tree_abort(190, "make_node");
  char cls = tree_code_class[code];
  tree t = static_cast<tree>(gc_alloc_cleared(code_size(code)));
  t->code = code;
  t->serial = ++node_serial_counter;
  switch (cls) {
    case 's':
      t->side_effects_flag = 1;
      // std_void_type is null until init_common_type_nodes has run, so a statement made earlier
      // has no type.
      t->type = std_void_type;
      break;
    case 'c':
      t->constant_flag = 1;
      break;
    case 'e':
      if (side_effect_code_p(code)) t->side_effects_flag = 1;
      break;
    case 'd': {
      tree_decl *d = as_decl(t);
      // A FUNCTION_DECL is left out of the default alignment of 1; its field stays zero as
      // allocated.
      if (code != FUNCTION_DECL) d->u1.a.align = 1;
      d->user_align = 0;
      d->in_system_header_flag = in_system_header != 0;
      d->line = current_line;
      d->file = current_input_name ? current_input_name : "<built-in>";
      d->uid = decl_uid_counter++;
      d->pointer_alias_set = -1;
      break;
    }
    case 't': {
      tree_type *ty = as_type(t);
      ty->uid = type_uid_counter++;
      // std_char_type does not exist yet while the first types are made, so those start with
      // alignment 0 and depend on layout_type or the caller to set it.
      ty->align = std_char_type ? type_align(std_char_type) : 0;
      ty->user_align = 0;
      // A new type is its own main variant. new_type_variant relies on copy_tree_node keeping this
      // pointer, so that a variant points to the original's main type.
      ty->main_variant = t;
      ty->attributes = nullptr;
      target_hooks.set_default_type_attributes(t);
      ty->alias_set = -1;
      break;
    }
    default:
      break;
  }
  return t;
}

tree copy_tree_node(tree node) {
  size_t size = tree_size(node);
  // The storage is not cleared, since the copy below covers the whole node.
  tree t = static_cast<tree>(gc_alloc_object(size));
  std::memcpy(static_cast<void *>(t), node, size);
  t->asm_written_flag = 0;
  // The copy leaves the original's chain, otherwise appending to the copy's list would run into
  // the original's. Everything else is shared: operands, type, and for types also the main variant
  // and the cached pointer types, which callers must clear when the copy is to be a type apart.
  t->chain = nullptr;
  t->serial = ++node_serial_counter;
  switch (tree_class(t)) {
    case 'd':
      as_decl(t)->uid = decl_uid_counter++;
      break;
    case 't':
      as_type(t)->uid = type_uid_counter++;
      // The debugging writers' number belongs to the original. If it were copied,
      // type_hash_entry_marked_p would take the copy for a numbered type and keep it.
      std::memset(&as_type(t)->symtab, 0, sizeof as_type(t)->symtab);
      break;
    default:
      break;
  }
  return t;
}

// Copies the nodes of the chain in order, but not what they point to. An empty chain gives null.
tree copy_node_chain(tree chain) {
  tree head = nullptr, last = nullptr;
  for (tree p = chain; p; p = p->chain) {
    tree copy = copy_tree_node(p);
    if (last)
      last->chain = copy;
    else
      head = copy;
    last = copy;
  }
  return head;
}

tree make_tree_vec(int n) {
  tree t = static_cast<tree>(gc_alloc_cleared(vec_size(n)));
  t->code = TREE_VEC;
  t->serial = ++node_serial_counter;
  // The length must be stored, since tree_size and the collector read it from the node. The
  // elements start null.
  vec_length(t) = n;
  return t;
}

// ---------------------------------------------------------------------------
// Permanent storage, start-up and statistics.

void *permanent_obstack_alloc(size_t n) {
  // The obstack must have been started by init_tree_storage before this is called.
  return obstack_alloc(&permanent_obstack, n);
}

void *permanent_obstack_calloc(size_t n, size_t m) {
  size_t size = n * m;
  void *p = obstack_alloc(&permanent_obstack, size);
  std::memset(p, 0, size);
  return p;
}

namespace {

hashval_t type_hash_entry_hash(const void *entry) {
  return static_cast<const type_hash_entry *>(entry)->hash;
}

// The stored hashes are compared first, which is cheap and also part of the meaning: types that
// type_hash_equal_p finds equal but that were entered under different hashes stay separate.
// complex_type_of depends on this.
int type_hash_entry_eq(const void *entry, const void *key) {
  const type_hash_entry *a = static_cast<const type_hash_entry *>(entry);
  const type_hash_entry *b = static_cast<const type_hash_entry *>(key);
  return a->hash == b->hash && type_hash_equal_p(a->type, b->type);
}

// An entry survives a collection when its type is reachable or the
// debugging writers have numbered it.
int type_hash_entry_marked_p(const void *entry) {
  tree type = static_cast<const type_hash_entry *>(entry)->type;
  return gc_is_marked(type) || type_symtab_set_p(type);
}

// The entry is itself a collected object and needs its own mark. The type is marked too, since an
// entry may survive only because its type is numbered, with nothing else having reached the type.
void type_hash_entry_mark(const void *entry) {
  gc_set_mark_bit(entry);
  gc_mark_tree(static_cast<const type_hash_entry *>(entry)->type);
}

}  // namespace

void init_tree_storage() {
  // These two are set before the early return, so a second start-up gets them back even though the
  // storage is kept.
  decl_assembler_name_hook = set_decl_assembler_name;
  gc_tree_code_statistics = &tree_mark_statistics;
  // The storage, the table and the roots last for the program; a second
  // start-up (a test) finds them in place.
  if (permanent_obstack_started) return;
  obstack_init(&permanent_obstack);
  permanent_obstack_started = true;
  type_hash_table = htab_create(1000, type_hash_entry_hash, type_hash_entry_eq, nullptr);
  gc_register_hash_root(type_hash_table, type_hash_entry_marked_p, type_hash_entry_mark);
  gc_register_tree_root(global_trees, GT_MAX);
  gc_register_tree_root(integer_types, IT_MAX);
  gc_register_tree_root(&early_types, 1);
}

void print_tree_statistics() {
  std::fprintf(stderr, "\n??? tree nodes created\n\n");
  std::fprintf(stderr, "(No per-node statistics)\n");
  unsigned bytes = 0;
  int chunks = 0;
  if (permanent_obstack_started) {
    for (obstack_chunk *c = permanent_obstack.chunk; c; c = c->prev) {
      char *start = reinterpret_cast<char *>(c + 1);
      // The current chunk is filled up to next_free only; older chunks are counted up to their
      // limit. Adding limit for the current one as well would count its unused tail.
      char *end = c == permanent_obstack.chunk ? permanent_obstack.next_free : c->limit;
      bytes += unsigned(end - start);
      ++chunks;
    }
  }
  std::fprintf(stderr, "obstack %s: %u bytes, %d chunks\n", "permanent_obstack", bytes, chunks);
  print_type_hash_statistics();
  language_hooks.print_statistics();
}

// Puts counters, code tables, caches and hooks back to their starting values. The trees in
// global_trees and the type table are not touched here.
void tree_reset() {
  decl_uid_counter = 0;
  type_uid_counter = 1;
  node_serial_counter = 0;
  // The generic rows come back; the front end's rows are cleared.  The
  // identifier size is the language's and stays.
  int identifier_length = tree_code_length[IDENTIFIER_NODE];
  for (int i = 0; i < MAX_TREE_CODES; ++i) {
    bool generic = i < LAST_AND_UNUSED_TREE_CODE;
    tree_code_class[i] = generic ? generic_tree_codes[i].cls : 0;
    tree_code_length[i] = generic ? generic_tree_codes[i].length : 0;
    tree_code_name[i] = generic ? generic_tree_codes[i].name : nullptr;
  }
  tree_code_length[IDENTIFIER_NODE] = identifier_length;
  // The cached name and its identifier are dropped together: build_location_wrapper compares the
  // name and then uses the identifier without looking it up again.
  location_file_cache = nullptr;
  location_file_identifier = nullptr;
  decl_assembler_name_hook = set_decl_assembler_name;
  unsave_expr_now_hook = nullptr;
  unsave_one_node_hook = nullptr;
  reevaluation_hook = nullptr;
  lang_mark_tree_hook = nullptr;
  reset_tree_printer();
}

// ---------------------------------------------------------------------------
// Shared nodes.

void make_initial_size_types() {
  tree t = make_node(INTEGER_TYPE);
  set_type_mode(t, SI);
  as_type(t)->align = mode_alignment(SI);
  as_type(t)->precision = 32;
  t->unsigned_flag = 1;
  as_type(t)->no_force_blk_flag = 1;
  // The constants take std_int_type as their type: the new type stands in
  // for it while they are made.
  tree saved_int = std_int_type;
  std_int_type = t;
  type_size(t) = make_int_cst(32, 0);
  type_size_unit(t) = make_int_cst(4, 0);
  type_min_value(t) = make_int_cst(0, 0);
  type_max_value(t) = make_int_cst(1000, 0);
  std_int_type = saved_int;
  size_type = t;
  bitsize_type = copy_tree_node(t);
}

// The order matters: the error node comes first, then the provisional size types, and only then
// integer types, since each of those is laid out when it is made and layout needs sizes.
void init_common_integer_types(int signed_char) {
  error_mark_tree = make_node(ERROR_MARK);
  // The error node is its own type and main variant, so code that follows these links from an
  // erroneous tree arrives at the error node again instead of at null.
  error_mark_tree->type = error_mark_tree;
  type_main_variant(error_mark_tree) = error_mark_tree;

  make_initial_size_types();

  std_signed_char_type = make_signed_int_type(8);
  std_unsigned_char_type = make_unsigned_int_type(8);
  // Plain char is a third node whichever signedness is chosen, so it stays distinct from signed
  // char and unsigned char when types are compared by address.
  std_char_type = signed_char ? make_signed_int_type(8) : make_unsigned_int_type(8);
  std_short_type = make_signed_int_type(16);
  std_unsigned_short_type = make_unsigned_int_type(16);
  std_int_type = make_signed_int_type(32);
  std_unsigned_type = make_unsigned_int_type(32);
  // The same precision as int but a separate node, so int and long remain different types.
  std_long_type = make_signed_int_type(32);
  std_unsigned_long_type = make_unsigned_int_type(32);
  std_long_long_type = make_signed_int_type(64);
  std_unsigned_long_long_type = make_unsigned_int_type(64);

  std_signed_qi_type = make_signed_int_type(int(mode_bitsize(QI)));
  std_signed_hi_type = make_signed_int_type(int(mode_bitsize(HI)));
  std_signed_si_type = make_signed_int_type(int(mode_bitsize(SI)));
  std_signed_di_type = make_signed_int_type(int(mode_bitsize(DI)));
  std_signed_ti_type = make_signed_int_type(int(mode_bitsize(TI)));
  std_unsigned_qi_type = make_unsigned_int_type(int(mode_bitsize(QI)));
  std_unsigned_hi_type = make_unsigned_int_type(int(mode_bitsize(HI)));
  std_unsigned_si_type = make_unsigned_int_type(int(mode_bitsize(SI)));
  std_unsigned_di_type = make_unsigned_int_type(int(mode_bitsize(DI)));
  std_unsigned_ti_type = make_unsigned_int_type(int(mode_bitsize(TI)));
}

// Replaces the provisional size types by final ones derived from type, and fills the four signed
// and unsigned variants for bytes and bits. It can run once: a second call aborts on
// size_types_set.
void set_sizetype(tree type) {
  if (size_types_set) tree_abort(330, "set_sizetype");

  unsigned precision = type_precision(type);
  // A size in bits needs more room than one in bytes: 32 bits of byte size give 36 bits here, and
  // 64 would give 68, which is held to the 64 bits a constant can carry.
  int bitsize_precision = int(precision + 4 > 64 ? 64 : precision + 4);

  // A copy is used so that flags and links set on the size type do not alter the language's own
  // type; type_values keeps the way back to that type.
  size_type = copy_tree_node(type);
  type_values(size_type) = type;
  as_type(size_type)->no_force_blk_flag = 1;

  bitsize_type = make_node(INTEGER_TYPE);
  type_name(bitsize_type) = type_name(type);
  as_type(bitsize_type)->precision = unsigned(bitsize_precision);
  as_type(bitsize_type)->no_force_blk_flag = 1;
  if (type->unsigned_flag)
    fixup_unsigned_int_type(bitsize_type);
  else
    fixup_signed_int_type(bitsize_type);

  if (type->unsigned_flag) {
    usize_type = size_type;
    ubitsize_type = bitsize_type;
    ssize_type = copy_tree_node(make_signed_int_type(int(precision)));
    sbitsize_type = copy_tree_node(make_signed_int_type(bitsize_precision));
  } else {
    ssize_type = size_type;
    sbitsize_type = bitsize_type;
    usize_type = copy_tree_node(make_unsigned_int_type(int(precision)));
    ubitsize_type = copy_tree_node(make_unsigned_int_type(bitsize_precision));
  }

  type_name(bitsize_type) = identifier_from_string("bit_size_type");

  // Copies arrive with the main variant, variant chain and pointer types of their originals. Each
  // is made a type apart; without this, pointer_type_to on a size type could return a pointer to
  // the original type.
  for (tree t : size_types) {
    as_type(t)->no_force_blk_flag = 1;
    type_main_variant(t) = t;
    as_type(t)->next_variant = nullptr;
    as_type(t)->pointer_to = nullptr;
    as_type(t)->reference_to = nullptr;
  }

  gc_register_tree_root(size_types, SIZE_TYPE_KIND_MAX);

  // Types laid out while the size types were provisional.
  for (tree l = early_types; l; l = l->chain) {
    tree t = list_value(l);
    // Only integer types are expected here, and the abort guards that. Their two size constants
    // are changed in place, so every holder of those constants sees the final types.
    if (t->code != INTEGER_TYPE) tree_abort(370, "set_sizetype");
    retype_size_constant(type_size(t), bitsize_type);
    retype_size_constant(type_size_unit(t), size_type);
  }
  early_types = nullptr;
  size_types_set = 1;
}

tree make_signed_int_type(int precision) {
  tree t = make_node(INTEGER_TYPE);
  as_type(t)->precision = unsigned(precision);
  fixup_signed_int_type(t);
  return t;
}

tree make_unsigned_int_type(int precision) {
  tree t = make_node(INTEGER_TYPE);
  as_type(t)->precision = unsigned(precision);
  fixup_unsigned_int_type(t);
  return t;
}

void fixup_signed_int_type(tree type) {
  unsigned p = type_precision(type);
  // Constants hold 64 bits, so the bounds of a wider type such as the 128-bit one are those of a
  // 64-bit type; its precision field is left as it was.
  if (p > 64) p = 64;
  // -2^(p-1) and 2^(p-1) - 1 as 64-bit words.
  uint64_t max = (p >= 64 ? ~uint64_t(0) : (uint64_t(1) << p) - 1) >> 1;
  // The complement of the maximum is the minimum in two's complement. For 8 bits the maximum is
  // 255 >> 1 = 127 and its complement is 0xFFFFFFFFFFFFFF80, stored as low 0xFFFFFF80 and high -1,
  // which is -128.
  uint64_t min = ~max;
  type_min_value(type) = make_int_cst(uint32_t(min), int32_t(uint32_t(min >> 32)));
  type_max_value(type) = make_int_cst(uint32_t(max), int32_t(uint32_t(max >> 32)));
  // make_int_cst gave the bounds the type int. They get the type itself, so that comparisons on
  // them use the right signedness.
  type_min_value(type)->type = type;
  type_max_value(type)->type = type;
  layout_type(type);
}

void fixup_unsigned_int_type(tree type) {
  unsigned p = type_precision(type);
  if (p > 64) p = 64;
  // 64 bits are handled apart because shifting a 64-bit value by 64 is undefined in C++. For 16
  // bits this is 65536 - 1 = 65535.
  uint64_t max = p >= 64 ? ~uint64_t(0) : (uint64_t(1) << p) - 1;
  type_min_value(type) = make_int_cst(0, 0);
  type_max_value(type) = make_int_cst(uint32_t(max), int32_t(uint32_t(max >> 32)));
  type_min_value(type)->type = type;
  type_max_value(type)->type = type;
  layout_type(type);
}

tree make_vector_type(machine_mode mode, tree element_type, int unsigned_p) {
  tree t = make_node(VECTOR_TYPE);
  t->type = element_type;
  set_type_mode(t, mode);
  // This writes to the element type itself, not to a copy, so unsigned_p has to agree with the
  // signedness of the element passed in; otherwise the shared scalar type changes for all its
  // users.
  element_type->unsigned_flag = unsigned_p != 0;
  finish_vector_type(t);
  return t;
}

// Lays out the vector type, then builds a record with one array field "f" of the same elements as
// a second view of the value. For V4SI, 16 bytes over 4-byte units gives 4 units and an index type
// of 0 to 3.
void finish_vector_type(tree vector_type) {
  layout_type(vector_type);
  machine_mode mode = type_mode(vector_type);
  int units = mode_unit_size(mode) == 0 ? -1 : int(mode_size(mode) / mode_unit_size(mode));
  tree index = index_type_up_to(make_int_cst(uint32_t(units - 1), units - 1 < 0 ? -1 : 0));
  tree array = array_type_of(vector_type->type, index);
  tree record = make_node(RECORD_TYPE);
  tree field = build_decl_node(FIELD_DECL, identifier_from_string("f"), array);
  decl_context(field) = record;
  type_fields(record) = field;
  layout_type(record);
  type_values(vector_type) = record;
  // The record takes over the vector type's number, so the two carry the same uid.
  as_type(record)->uid = as_type(vector_type)->uid;
}

// Needs the integer types and the final size types: the size constants are built in SIZETYPE and
// BITSIZETYPE, and the complex and vector types use the integer types as components.
void init_common_type_nodes(int short_double) {
  zero_cst = make_int_cst(0, 0);
  one_cst = make_int_cst(1, 0);
  minus_one_cst = make_int_cst(~0u, -1);

  size_zero_cst = size_constant_of_kind(0, SIZETYPE);
  size_one_cst = size_constant_of_kind(1, SIZETYPE);
  bitsize_zero_cst = size_constant_of_kind(0, BITSIZETYPE);
  bitsize_one_cst = size_constant_of_kind(1, BITSIZETYPE);
  bitsize_unit_cst = size_constant_of_kind(8, BITSIZETYPE);

  std_void_type = make_node(VOID_TYPE);
  layout_type(std_void_type);
  as_type(std_void_type)->align = 8;
  as_type(std_void_type)->user_align = 0;

  // A node of its own rather than zero_cst, since its type is overwritten on the next line;
  // sharing the node would turn the integer zero into a pointer.
  null_pointer_cst = make_int_cst(0, 0);
  null_pointer_cst->type = pointer_type_to(std_void_type);
  layout_type(null_pointer_cst->type);

  std_void_ptr_type = pointer_type_to(std_void_type);
  std_const_void_ptr_type =
      pointer_type_to(qualified_type_variant(std_void_type, TYPE_QUAL_CONST));

  std_float_type = make_node(REAL_TYPE);
  as_type(std_float_type)->precision = 32;
  layout_type(std_float_type);

  std_double_type = make_node(REAL_TYPE);
  // With short_double, double gets the same 32 bits as float but is still a separate type node.
  as_type(std_double_type)->precision = short_double ? 32 : 64;
  layout_type(std_double_type);

  std_long_double_type = make_node(REAL_TYPE);
  as_type(std_long_double_type)->precision = target_flag_p(MASK_128BIT_LONG_DOUBLE) ? 128 : 96;
  layout_type(std_long_double_type);

  struct {
    tree *slot;
    tree component;
  } complexes[] = {
      {&std_complex_int_type, std_int_type},
      {&std_complex_float_type, std_float_type},
      {&std_complex_double_type, std_double_type},
      {&std_complex_long_double_type, std_long_double_type},
  };
  for (auto &c : complexes) {
    *c.slot = make_node(COMPLEX_TYPE);
    (*c.slot)->type = c.component;
    layout_type(*c.slot);
  }

  std_va_list_type = ix86_build_va_list_type();
  // A va_list that is not a record gets a variant node of its own, which can be told by address
  // from the ordinary type it is built from while sharing its main variant.
  if (std_va_list_type->code != RECORD_TYPE) std_va_list_type = new_type_variant(std_va_list_type);

  std_unsigned_v4si_type = make_vector_type(V4SI, std_unsigned_si_type, 1);
  std_unsigned_v2si_type = make_vector_type(V2SI, std_unsigned_si_type, 1);
  std_unsigned_v4hi_type = make_vector_type(V4HI, std_unsigned_hi_type, 1);
  std_unsigned_v8qi_type = make_vector_type(V8QI, std_unsigned_qi_type, 1);
  std_unsigned_v8hi_type = make_vector_type(V8HI, std_unsigned_hi_type, 1);
  std_unsigned_v16qi_type = make_vector_type(V16QI, std_unsigned_qi_type, 1);
  std_v16sf_type = make_vector_type(V16SF, std_float_type, 0);
  std_v4sf_type = make_vector_type(V4SF, std_float_type, 0);
  std_v4si_type = make_vector_type(V4SI, std_signed_si_type, 0);
  std_v2si_type = make_vector_type(V2SI, std_signed_si_type, 0);
  std_v4hi_type = make_vector_type(V4HI, std_signed_hi_type, 0);
  std_v8qi_type = make_vector_type(V8QI, std_signed_qi_type, 0);
  std_v8hi_type = make_vector_type(V8HI, std_signed_hi_type, 0);
  std_v2sf_type = make_vector_type(V2SF, std_float_type, 0);
  std_v16qi_type = make_vector_type(V16QI, std_signed_qi_type, 0);
}

// ---------------------------------------------------------------------------
// Constants.

tree make_int_cst(uint32_t low, int32_t high) {
  tree t = make_node(INTEGER_CST);
  int_cst_low(t) = low;
  int_cst_high(t) = high;
  t->type = std_int_type;
  return t;
}

// Copies the text into the string pool and leaves the type null; the caller must set it.
tree make_string_cst(int length, const char *text) {
  tree t = make_node(STRING_CST);
  string_length(t) = length;
  string_pointer(t) = pool_copy_string(text, length);
  return t;
}

tree make_complex_cst(tree type, tree real, tree imag) {
  tree t = make_node(COMPLEX_CST);
  complex_real(t) = real;
  complex_imag(t) = imag;
  // Without a type, the complex type of the real part's type is used, so real must have one in
  // that case.
  t->type = type ? type : complex_type_of(real->type);
  // public_flag and static_flag are the overflow and constant-overflow marks of constants. A
  // complex value has overflowed if either part has.
  t->public_flag = real->public_flag | imag->public_flag;
  t->static_flag = real->static_flag | imag->static_flag;
  return t;
}

tree make_vector_cst(tree type, tree elements) {
  tree t = make_node(VECTOR_CST);
  vector_elements(t) = elements;
  t->type = type;
  unsigned overflow = 0, constant_overflow = 0;
  for (tree e = elements; e; e = e->chain) {
    tree value = list_value(e);
    // List elements may lack a value; they add nothing to the overflow marks.
    if (!value) continue;
    overflow |= value->public_flag;
    constant_overflow |= value->static_flag;
  }
  t->public_flag = overflow;
  t->static_flag = constant_overflow;
  return t;
}

// ---------------------------------------------------------------------------
// Lists and chains.

tree make_tree_list(tree purpose, tree value) {
  tree t = make_node(TREE_LIST);
  list_purpose(t) = purpose;
  list_value(t) = value;
  return t;
}

// Does the same as make_tree_list with a chain, but clears only the common header because purpose
// and value are written at once. A field added to the list node would have to be set here too,
// since the rest of the storage is not cleared.
tree tree_list_cons(tree purpose, tree value, tree chain) {
  tree t = static_cast<tree>(gc_alloc_object(sizeof(tree_list_node)));
  std::memset(static_cast<void *>(t), 0, sizeof(tree_node));
  t->code = TREE_LIST;
  t->serial = ++node_serial_counter;
  t->chain = chain;
  list_purpose(t) = purpose;
  list_value(t) = value;
  return t;
}

// Walks all of a to find its end, so building a long list by repeated appends takes quadratic
// time; consing and then chain_reverse avoids that. Appending a chain to itself would make it
// endless.
tree chain_append(tree a, tree b) {
  if (!a) return b;
  chain_last(a)->chain = b;
  return a;
}

tree chain_last(tree chain) {
  if (!chain) return nullptr;
  while (chain->chain) chain = chain->chain;
  return chain;
}

int chain_length(tree chain) {
  int n = 0;
  for (; chain; chain = chain->chain) ++n;
  return n;
}

// Turns the links round in place, without allocating. The old head becomes the last node, so a
// caller still holding it sees a list of one element.
tree chain_reverse(tree chain) {
  tree prev = nullptr;
  while (chain) {
    tree next = chain->chain;
    chain->chain = prev;
    prev = chain;
    chain = next;
  }
  return prev;
}

bool chain_contains_p(tree node, tree chain) {
  for (; chain; chain = chain->chain)
    if (chain == node) return true;
  return false;
}

int count_field_decls(tree record_type) {
  int n = 0;
  for (tree f = type_fields(record_type); f; f = f->chain)
    if (f->code == FIELD_DECL) ++n;
  return n;
}

// Finds by address, not by equal content; two separate constants of value 3 do not match.
tree list_find_value(tree value, tree list) {
  for (; list; list = list->chain)
    if (list_value(list) == value) return list;
  return nullptr;
}

tree list_find_purpose(tree purpose, tree list) {
  for (; list; list = list->chain)
    if (list_purpose(list) == purpose) return list;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Expressions.

tree build(tree_code code, tree type, ...) {
  va_list args;
  va_start(args, type);
  tree t = make_node(code);
  t->type = type;
  int length = tree_code_length[code];
  int tree_operands = non_rtl_operand_count(code);
  char cls = tree_code_class[code];
  // Only comparisons, unary and binary arithmetic and constants can be constant by their operands.
  // A reference or a call made here starts as not constant, whatever it is applied to.
  bool constant = cls == '<' || cls == '1' || cls == '2' || cls == 'c';

  if (length == 2) {
    tree arg0 = va_arg(args, tree);
    tree arg1 = va_arg(args, tree);
    tree_operand(t, 0) = arg0;
    tree_operand(t, 1) = arg1;
    // Two-operand nodes start read-only and lose it with the first operand that is not. With a
    // constant 1 and an ordinary variable, the sum ends up neither read-only nor constant.
    t->readonly_flag = 1;
    tree ops[2] = {arg0, arg1};
    for (int i = 0; i < 2; ++i) {
      tree op = ops[i];
      if (!op || tree_operands < i + 1) continue;
      if (op->side_effects_flag) t->side_effects_flag = 1;
      if (!op->readonly_flag) t->readonly_flag = 0;
      if (!op->constant_flag) constant = false;
    }
  } else if (length == 1) {
    // Statements only; other one-operand nodes come from build_unary_expr.
    if (cls != 's') tree_abort(560, "build");
    tree_operand(t, 0) = va_arg(args, tree);
  } else {
    for (int i = 0; i < length; ++i) {
      tree op = va_arg(args, tree);
      tree_operand(t, i) = op;
      if (op && i < tree_operands) {
        if (op->side_effects_flag) t->side_effects_flag = 1;
        if (!op->constant_flag) constant = false;
      }
    }
  }
  va_end(args);
  t->constant_flag = constant;
  return t;
}

// Builds a node from one operand; any further slots are left null. It differs from build in
// passing on the operand's read-only flag and in accepting codes other than statements.
tree build_unary_expr(tree_code code, tree type, tree operand) {
  int length = tree_code_length[code];
  size_t size = expression_size(length > 1 ? length : 1);
  tree t = static_cast<tree>(gc_alloc_cleared(size));
  t->code = code;
  t->serial = ++node_serial_counter;
  t->type = type;
  tree_operand(t, 0) = operand;
  if (operand && non_rtl_operand_count(code) >= 1) {
    t->side_effects_flag = operand->side_effects_flag;
    t->readonly_flag = operand->readonly_flag;
  }
  if (code == INDIRECT_REF) {
    // A pointer that does not change says nothing about the object it points to, so the flag
    // copied from the operand is taken back.
    t->readonly_flag = 0;
  } else if (side_effect_code_p(code)) {
    t->side_effects_flag = 1;
    t->readonly_flag = 0;
  } else if (tree_code_class[code] == '1' && operand && operand->constant_flag) {
    t->constant_flag = 1;
  }
  return t;
}

// Fills in the operands only. Type and flags stay as make_node left them, so the caller must set
// them, as stabilize_reference does through copy_reference_flags.
tree build_untyped(int code, ...) {
  va_list args;
  va_start(args, code);
  tree t = make_node(tree_code(code));
  int length = tree_code_length[code];
  for (int i = 0; i < length; ++i) tree_operand(t, i) = va_arg(args, tree);
  va_end(args);
  return t;
}

tree build_decl_node(tree_code code, tree name, tree type) {
  tree t = make_node(code);
  decl_name(t) = name;
  t->type = type;
  // Variables, parameters and results are laid out at once, from their type; a function only gets
  // its mode. Other declarations, such as fields, wait until their record is laid out.
  if (code == VAR_DECL || code == PARM_DECL || code == RESULT_DECL)
    layout_decl(t, 0);
  else if (code == FUNCTION_DECL)
    set_decl_mode(t, QI);
  return t;
}

tree make_block(tree variables, tree tags, tree subblocks, tree supercontext, tree chain) {
  (void)tags;
  tree t = make_node(BLOCK);
  as_block(t)->vars = variables;
  as_block(t)->subblocks = subblocks;
  as_block(t)->supercontext = supercontext;
  t->chain = chain;
  return t;
}

tree build_location_wrapper(tree node, const char *file, int line, int column) {
  // Successive wrappers mostly name the same file, so the last identifier is reused. The pointers
  // are compared before the text; a null name gives a null identifier and is cached likewise.
  if (file != location_file_cache &&
      !(file && location_file_cache && std::strcmp(file, location_file_cache) == 0)) {
    location_file_cache = file;
    location_file_identifier = file ? identifier_from_string(file) : nullptr;
  }
  tree t = make_node(EXPR_WITH_FILE_LOCATION);
  tree_operand(t, 0) = node;
  tree_operand(t, 1) = location_file_identifier;
  exp_extra(t) = (uint32_t(line) << 12) | (uint32_t(column) & 0xfff);
  if (node) {
    t->type = node->type;
    t->side_effects_flag = node->side_effects_flag;
  }
  return t;
}

tree set_decl_attribute_list(tree decl, tree attributes) {
  decl_attributes(decl) = attributes;
  return attributes;
}

// ---------------------------------------------------------------------------
// Sizes and positions.

tree type_size_unit_tree(tree type) {
  if (type == error_mark_tree) return zero_cst;
  type = type_main_variant(type);
  tree t = type_size_unit(type);
  if (!t) {
    // An incomplete type is reported here, and a zero size is returned so that the caller can go
    // on with a valid tree.
    incomplete_type_error(nullptr, type);
    return size_zero_cst;
  }
  if (t->code == INTEGER_CST) fit_constant_to_type(t, 0);
  return t;
}

int64_t type_size_in_bytes(tree type) {
  if (type == error_mark_tree) return 0;
  type = type_main_variant(type);
  tree t = type_size_unit(type);
  // Answers -1 for an incomplete type, a size that is not constant or has overflowed, and a size
  // of 2^31 bytes or more. The error type gives 0, so callers must not take 0 for an empty type
  // only.
  if (!t || t->code != INTEGER_CST || t->public_flag || int_cst_high(t) != 0 ||
      int32_t(int_cst_low(t)) < 0)
    return -1;
  return int_cst_low(t);
}

tree field_bit_position(tree field) {
  return bit_position_of(decl_field_offset(field), decl_field_bit_offset(field));
}

namespace {

// A position as a host integer, which it must be.
int64_t host_position(tree position, int line, const char *function) {
  // The position is read as signed, so a negative one down to -2^31 is accepted; anything wider or
  // not constant aborts. Callers must know that the position is constant.
  if (!fits_host_word_p(position, 0)) tree_abort(line, function);
  return int32_t(int_cst_low(position));
}

}  // namespace

int64_t field_bit_position_int(tree field) {
  return host_position(field_bit_position(field), 690, "field_bit_position_int");
}

tree field_byte_position(tree field) {
  return byte_position_of(decl_field_offset(field), decl_field_bit_offset(field));
}

int64_t field_byte_position_int(tree field) {
  return host_position(field_byte_position(field), 700, "field_byte_position_int");
}

void set_decl_assembler_name(tree decl) {
  // Only functions and variables that are static, external or public have a name in the assembler
  // output; asking for one on any other declaration aborts.
  bool allowed = decl->code == FUNCTION_DECL ||
                 (decl->code == VAR_DECL &&
                  (decl->static_flag || as_decl(decl)->external_flag || decl->public_flag));
  if (!allowed) tree_abort(710, "set_decl_assembler_name");
  decl_assembler_name(decl) = decl_name(decl);
}

// ---------------------------------------------------------------------------
// Type hashing.

// A node's number, not its address, so that the hash codes and the table's
// statistics are the same in every run.
uint32_t tree_node_hash(tree t) { return t ? t->serial : 0; }

// A sum does not depend on order, so (int, char) and (char, int) share a hash and are told apart
// by arg_type_lists_equal_p. Purposes are compared there as well but do not enter the hash.
uint32_t type_list_hash(tree list) {
  uint32_t hash = 0;
  for (; list; list = list->chain) hash += tree_node_hash(list_value(list));
  return hash;
}

// The order must not matter here, because attribute_lists_equal_p ignores it too: equal lists have
// to give equal hashes. Values are left out of the hash.
uint32_t attribute_list_hash(tree list) {
  uint32_t hash = 0;
  for (; list; list = list->chain) hash += tree_node_hash(list_purpose(list));
  return hash;
}

bool arg_type_lists_equal_p(tree a, tree b) {
  for (; a && b; a = a->chain, b = b->chain) {
    if (list_value(a) != list_value(b)) return false;
    tree pa = list_purpose(a), pb = list_purpose(b);
    // simple_cst_equal looks through conversions, so the types of the two purposes are compared as
    // well. It answers 0 when one of them is null, which ends the test before the types are read.
    if (pa != pb && !(simple_cst_equal(pa, pb) == 1 && pa && pb && pa->type == pb->type))
      return false;
  }
  // The loop stops when either list ends, so this is true only if both ended together; a list that
  // is the start of a longer one does not match.
  return a == b;
}

// Decides whether one type node can stand for the other. Qualifiers and names are not compared, so
// a constructor that hashes a type with qualifiers must let them show in the hash.
bool type_hash_equal_p(tree a, tree b) {
  if (a->code != b->code || a->type != b->type) return false;
  if (!attribute_lists_equal_p(type_attributes(a), type_attributes(b))) return false;
  if (type_align(a) != type_align(b)) return false;
  tree maxa = type_max_value(a), maxb = type_max_value(b);
  if (maxa != maxb && !int_cst_equal_p(maxa, maxb)) return false;
  tree mina = type_min_value(a), minb = type_min_value(b);
  if (mina != minb && !int_cst_equal_p(mina, minb)) return false;
  tree va = type_values(a), vb = type_values(b);
  if (va == vb) return true;
  return va && vb && va->code == TREE_LIST && vb->code == TREE_LIST &&
         arg_type_lists_equal_p(va, vb);
}

tree type_hash_lookup(uint32_t hash, tree type) {
  // The alignment is compared, so the type is laid out first.
  if (!type_size(type)) layout_type(type);
  type_hash_entry key = {hash, type};
  auto *entry = static_cast<type_hash_entry *>(htab_find_with_hash(type_hash_table, &key, hash));
  return entry ? entry->type : nullptr;
}

void type_hash_add(uint32_t hash, tree type) {
  auto *entry = static_cast<type_hash_entry *>(gc_alloc_object(sizeof(type_hash_entry)));
  entry->hash = hash;
  entry->type = type;
  // No search for an equal type is made for the caller; an equal entry found in the slot is
  // replaced. type_hash_canon looks first.
  void **slot = htab_find_slot_with_hash(type_hash_table, entry, hash, INSERT);
  *slot = entry;
}

// Gives the one shared node for a type. The node passed in is dropped when an equal one exists, so
// callers must go on with the result. The hash has to be derived alike wherever equal types are to
// meet.
tree type_hash_canon(uint32_t hash, tree type) {
  if (tree found = type_hash_lookup(hash, type)) return found;
  type_hash_add(hash, type);
  return type;
}

void print_type_hash_statistics() {
  if (!type_hash_table) return;
  std::fprintf(stderr, "Type hash: size %ld, %ld elements, %f collisions\n",
               long(htab_size(type_hash_table)), long(htab_elements(type_hash_table)),
               htab_collisions(type_hash_table));
}

// ---------------------------------------------------------------------------
// Type constructors.

namespace {

// The pointer or reference type to `type`, kept in `link` of its target.
tree cached_pointer_type(tree_code code, tree type, tree &link) {
  // There is at most one plain pointer or reference type per target node, so these types can be
  // compared by address. Nodes made by copying a type must clear the link first, or they would
  // return the original's pointer type.
  if (link) return link;
  tree t = make_node(code);
  t->type = type;
  link = t;
  layout_type(t);
  return t;
}

}  // namespace

tree pointer_type_to(tree type) {
  return cached_pointer_type(POINTER_TYPE, type, as_type(type)->pointer_to);
}

tree reference_type_to(tree type) {
  return cached_pointer_type(REFERENCE_TYPE, type, as_type(type)->reference_to);
}

// Strips qualifiers at each pointer or reference level, not only the outermost: a const pointer to
// const char becomes a plain pointer to char.
tree type_without_qualifiers(tree type) {
  if (type->code == POINTER_TYPE) return pointer_type_to(type_without_qualifiers(type->type));
  if (type->code == REFERENCE_TYPE) return reference_type_to(type_without_qualifiers(type->type));
  return type_main_variant(type);
}

namespace {

// The integer properties that index and range types take over.
void copy_integer_properties(tree to, tree from) {
  as_type(to)->precision = type_precision(from);
  set_type_mode(to, type_mode(from));
  // The size is taken over rather than computed, so type_hash_lookup finds it set and does not lay
  // the type out again.
  type_size(to) = type_size(from);
  type_size_unit(to) = type_size_unit(from);
  as_type(to)->align = type_align(from);
  as_type(to)->user_align = as_type(from)->user_align;
}

}  // namespace

tree index_type_up_to(tree max) {
  tree t = make_node(INTEGER_TYPE);
  t->type = size_type;
  type_min_value(t) = size_zero_cst;
  type_max_value(t) = convert_to_type(size_type, max);
  copy_integer_properties(t, size_type);
  // The maximum itself is the hash: the index type of a 10-element array has maximum 9 and hash 9.
  // A maximum that is not a constant of one word gives a new, unshared type on each call.
  if (fits_host_word_p(max, 1)) return type_hash_canon(int_cst_low(max), t);
  return t;
}

tree range_type_between(tree base, tree low, tree high) {
  tree t = make_node(INTEGER_TYPE);
  t->type = base;
  tree from = base ? base : size_type;
  type_min_value(t) = convert_to_type(from, low);
  // A range may lack an upper bound; it then has a null maximum and is not shared.
  type_max_value(t) = high ? convert_to_type(from, high) : nullptr;
  copy_integer_properties(t, from);
  if (fits_host_word_p(low, 0) && high && fits_host_word_p(high, 0))
    return type_hash_canon(int_cst_low(high) - int_cst_low(low), t);
  return t;
}

tree range_type_of_size_type(tree low, tree high) {
  return range_type_between(size_type, low, high);
}

tree array_type_of(tree element, tree index) {
  if (element->code == FUNCTION_TYPE) {
    // After the error an array of int is built, so the caller still gets a usable type.
    diag_error("arrays of functions are not meaningful");
    element = std_int_type;
  }
  pointer_type_to(element);
  tree t = make_node(ARRAY_TYPE);
  t->type = element;
  type_domain(t) = index;
  // An incomplete array is never shared.
  if (!index) return t;
  t = type_hash_canon(tree_node_hash(element) + tree_node_hash(index), t);
  if (!type_size(t)) layout_type(t);
  return t;
}

tree innermost_element_type(tree array_type) {
  while (array_type->code == ARRAY_TYPE) array_type = array_type->type;
  return array_type;
}

tree function_type_returning(tree value_type, tree arguments) {
  if (value_type->code == FUNCTION_TYPE) {
    diag_error("function return type cannot be function");
    value_type = std_int_type;
  }
  tree t = make_node(FUNCTION_TYPE);
  t->type = value_type;
  type_arg_types(t) = arguments;
  t = type_hash_canon(tree_node_hash(value_type) + type_list_hash(arguments), t);
  if (!type_size(t)) layout_type(t);
  return t;
}

tree build_method_type(tree base_type, tree function_type) {
  if (function_type->code != FUNCTION_TYPE) tree_abort(900, "build_method_type");
  tree t = make_node(METHOD_TYPE);
  // The class is recorded without qualifiers, while the hidden first argument below points to
  // base_type as given, so the qualifiers of a const method live in the argument list.
  type_method_base(t) = type_main_variant(base_type);
  t->type = function_type->type;
  type_arg_types(t) =
      tree_list_cons(nullptr, pointer_type_to(base_type), type_arg_types(function_type));
  t = type_hash_canon(tree_node_hash(function_type) + tree_node_hash(base_type), t);
  if (!type_size(t)) layout_type(t);
  return t;
}

tree offset_type_of(tree base_type, tree type) {
  tree t = make_node(OFFSET_TYPE);
  type_offset_base(t) = type_main_variant(base_type);
  t->type = type;
  t = type_hash_canon(tree_node_hash(base_type) + tree_node_hash(type), t);
  if (!type_size(t)) layout_type(t);
  return t;
}

tree complex_type_of(tree component) {
  tree t = make_node(COMPLEX_TYPE);
  t->type = type_main_variant(component);
  set_type_qualifiers(t, type_qualifiers(component));
  // The hash uses the component as given, not its main variant. type_hash_equal_p does not look at
  // qualifiers, so the different hash is what keeps the complex of const float from being replaced
  // by that of float.
  t = type_hash_canon(tree_node_hash(component), t);
  if (!type_size(t)) layout_type(t);
  return t;
}

int type_qualifiers(tree type) {
  return (type->readonly_flag ? TYPE_QUAL_CONST : 0) |
         (type->volatile_flag ? TYPE_QUAL_VOLATILE : 0) |
         (as_type(type)->restrict_flag ? TYPE_QUAL_RESTRICT : 0) |
         (type->code == RECORD_TYPE && type->type ? TYPE_QUAL_BOUNDED : 0);
}

void set_type_qualifiers(tree type, int bits) {
  type->readonly_flag = (bits & TYPE_QUAL_CONST) != 0;
  type->volatile_flag = (bits & TYPE_QUAL_VOLATILE) != 0;
  as_type(type)->restrict_flag = (bits & TYPE_QUAL_RESTRICT) != 0;
}

tree find_qualified_variant(tree type, int bits) {
  // The name must match as well, so a request on a typedef finds variants under that typedef's
  // name and not those of the underlying type. The type itself is found when it already has these
  // qualifiers.
  for (tree t = type_main_variant(type); t; t = as_type(t)->next_variant)
    if (type_qualifiers(t) == bits && type_name(t) == type_name(type)) return t;
  return nullptr;
}

tree qualified_type_variant(tree type, int bits) {
  tree t = find_qualified_variant(type, bits);
  if (!t) {
    t = new_type_variant(type);
    set_type_qualifiers(t, bits);
  }
  return t;
}

tree new_type_variant(tree type) {
  tree t = copy_tree_node(type);
  tree main = type_main_variant(type);
  // The variant goes in just behind the main type, which stays first. Variants are found by
  // starting from the main type, so one that is not linked here would be made again on each
  // request.
  as_type(t)->next_variant = as_type(main)->next_variant;
  as_type(main)->next_variant = t;
  // The cached pointers belong to the original: a pointer to const int must not be answered with a
  // pointer to int.
  as_type(t)->pointer_to = nullptr;
  as_type(t)->reference_to = nullptr;
  return t;
}

// Attributes make a type apart, not a variant: an unqualified copy with the attributes is shared
// through the type table, and the qualifiers are put back as a variant of that. For const int this
// gives first the attributed int, then its const variant.
tree type_with_attributes(tree type, tree attributes) {
  if (attribute_lists_equal_p(type_attributes(type), attributes)) return type;
  tree t = copy_tree_node(type);
  as_type(t)->pointer_to = nullptr;
  as_type(t)->reference_to = nullptr;
  type_main_variant(t) = t;
  as_type(t)->next_variant = nullptr;
  type_attributes(t) = attributes;
  set_type_qualifiers(t, 0);

  uint32_t hash = uint32_t(t->code) + tree_node_hash(t->type) + attribute_list_hash(attributes);
  switch (t->code) {
    case INTEGER_TYPE: hash += tree_node_hash(type_max_value(t)); break;
    case REAL_TYPE: hash += type_precision(t); break;
    case ARRAY_TYPE: hash += tree_node_hash(type_domain(t)); break;
    case FUNCTION_TYPE: hash += tree_node_hash(type_arg_types(t)); break;
    default: break;
  }
  t = type_hash_canon(hash, t);
  return qualified_type_variant(t, type_qualifiers(type));
}

// ---------------------------------------------------------------------------
// Attribute lists.

bool is_attribute_p(const char *name, tree identifier) {
  if (!identifier || identifier->code != IDENTIFIER_NODE) return false;
  const char *text = identifier_text(identifier);
  size_t text_length = identifier_length(identifier);
  if (std::strcmp(name, text) == 0) return true;
  size_t length = std::strlen(name);
  if (name[0] == '_') {
    // A name spelled with the underscores matches the plain spelling.
    if (length < 4 || name[1] != '_' || name[length - 2] != '_' || name[length - 1] != '_')
      tree_abort(1040, "is_attribute_p");
    // Here "__packed__", of length 10, matches the text "packed" of length 6. A name that starts
    // with an underscore but lacks the full form has aborted just above.
    return text_length == length - 4 && std::strncmp(name + 2, text, length - 4) == 0;
  }
  // The other direction: "packed" matches the text "__packed__", since 10 is 6 + 4 and both ends
  // are underscores. The length is tested first, which also keeps the indexing within the text.
  return text_length == length + 4 && text[0] == '_' && text[1] == '_' &&
         text[text_length - 2] == '_' && text[text_length - 1] == '_' &&
         std::strncmp(text + 2, name, length) == 0;
}

// Returns the list element, not the value, so a caller can pass its chain to find the next
// attribute of the same name, as find_equal_attribute does.
tree lookup_attribute(const char *name, tree list) {
  for (; list; list = list->chain) {
    tree purpose = list_purpose(list);
    if (!purpose || purpose->code != IDENTIFIER_NODE) tree_abort(1050, "lookup_attribute");
    if (is_attribute_p(name, purpose)) return list;
  }
  return nullptr;
}

namespace {

// The element of `list` named like `element` whose value equals its
// value, or null.
tree find_equal_attribute(tree element, tree list) {
  const char *name = identifier_text(list_purpose(element));
  for (tree a = lookup_attribute(name, list); a; a = lookup_attribute(name, a->chain))
    if (simple_cst_equal(list_value(a), list_value(element)) == 1) return a;
  return nullptr;
}

}  // namespace

// Asks whether l2 is contained in l1, in that order. A null l2 is contained in every list; a null
// l1 contains only a null l2.
bool attribute_list_contained_p(tree l1, tree l2) {
  if (l1 == l2) return true;
  while (l1 && l2 && list_purpose(l1) == list_purpose(l2) && list_value(l1) == list_value(l2)) {
    l1 = l1->chain;
    l2 = l2->chain;
  }
  for (tree t2 = l2; t2; t2 = t2->chain)
    if (!find_equal_attribute(t2, l1)) return false;
  return true;
}

// Containment both ways makes the order of the attributes irrelevant.
bool attribute_lists_equal_p(tree l1, tree l2) {
  return attribute_list_contained_p(l1, l2) && attribute_list_contained_p(l2, l1);
}

// Returns one of the two lists itself when it already holds the other. Otherwise the longer list
// is the base, and copies of the missing elements are put in front. Neither argument is changed,
// but the result shares the base's nodes, so it must not be edited in place.
tree merge_attribute_lists(tree a1, tree a2) {
  if (!a1) return a2;
  if (!a2 || attribute_list_contained_p(a1, a2)) return a1;
  if (attribute_list_contained_p(a2, a1)) return a2;
  tree base = a1, other = a2;
  if (chain_length(a2) > chain_length(a1)) {
    base = a2;
    other = a1;
  }
  tree result = base;
  for (tree e = other; e; e = e->chain) {
    if (find_equal_attribute(e, result)) continue;
    tree copy = copy_tree_node(e);
    copy->chain = result;
    result = copy;
  }
  return result;
}

tree default_merge_type_attributes(tree type1, tree type2) {
  return merge_attribute_lists(type_attributes(type1), type_attributes(type2));
}

tree default_merge_decl_attributes(tree old_decl, tree new_decl) {
  tree old_list = decl_attributes(old_decl);
  tree result = merge_attribute_lists(old_list, decl_attributes(new_decl));
  // The merged list stands unless the old declaration has dllimport and the new one lacks it. With
  // old (a, dllimport, b) and nothing new, the loop below copies a and links the copy to the old
  // b.
  if (!lookup_attribute("dllimport", old_list) ||
      lookup_attribute("dllimport", decl_attributes(new_decl)))
    return result;
  // The new declaration drops the mark.  The merged list may share nodes
  // with either declaration's list, so the elements before the first
  // dllimport are copied rather than unlinked in place.
  tree head = nullptr, last = nullptr;
  for (tree t = result; t; t = t->chain) {
    if (is_attribute_p("dllimport", list_purpose(t))) {
      if (last)
        last->chain = t->chain;
      else
        head = t->chain;
      return head;
    }
    tree copy = copy_tree_node(t);
    if (last)
      last->chain = copy;
    else
      head = copy;
    last = copy;
  }
  return result;
}

void default_set_default_type_attributes(tree) {}

void default_insert_attributes(tree, tree *) {}

int default_function_attribute_inlinable_p(tree) { return 0; }

// ---------------------------------------------------------------------------
// Constant predicates.

tree strip_same_mode_conversions(tree t) {
  // Removes only conversions that leave the machine mode alone, such as int to unsigned; a
  // conversion from int to char stays. An erroneous operand stops the loop before it is removed.
  while (conversion_code_p(t->code) && tree_operand(t, 0) != error_mark_tree &&
         type_mode(tree_operand(t, 0)->type) == type_mode(t->type))
    t = tree_operand(t, 0);
  return t;
}

namespace {

// A constant whose constant-overflow flag is set does not count as zero, one or any other value
// the predicates ask for.
bool clean_int_cst_p(tree t) { return t->code == INTEGER_CST && !t->static_flag; }

// The precision in which a constant's bits are looked at.
unsigned value_precision(tree type) {
  // Pointers are looked at in the target's 32 bits.
  if (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE) return 32;
  return type_precision(type);
}

uint64_t masked_value(tree t) {
  uint64_t value = int_cst_value(t);
  unsigned precision = value_precision(t->type);
  // Drops the copies of the sign bit above the type's precision. The guard avoids a shift by 64 or
  // more. An int holding -2^31 is stored with high -1 and masks to 0x80000000, a single bit, so it
  // counts as a power of two with logarithm 31.
  if (precision < 64) value &= (uint64_t(1) << precision) - 1;
  return value;
}

}  // namespace

bool integer_zero_cst_p(tree t) {
  t = strip_same_mode_conversions(t);
  if (t->code == COMPLEX_CST)
    return integer_zero_cst_p(complex_real(t)) && integer_zero_cst_p(complex_imag(t));
  return clean_int_cst_p(t) && int_cst_low(t) == 0 && int_cst_high(t) == 0;
}

bool integer_one_cst_p(tree t) {
  t = strip_same_mode_conversions(t);
  if (t->code == COMPLEX_CST)
    return integer_one_cst_p(complex_real(t)) && integer_zero_cst_p(complex_imag(t));
  return clean_int_cst_p(t) && int_cst_low(t) == 1 && int_cst_high(t) == 0;
}

bool integer_all_onesp(tree t) {
  t = strip_same_mode_conversions(t);
  if (t->code == COMPLEX_CST)
    return integer_all_onesp(complex_real(t)) && integer_zero_cst_p(complex_imag(t));
  if (!clean_int_cst_p(t)) return false;
  // A signed constant is stored sign-extended, so all ones means -1 in both words, whatever the
  // width of the type.
  if (!t->type->unsigned_flag) return int_cst_low(t) == ~0u && int_cst_high(t) == -1;
  unsigned p = mode_bitsize(type_mode(t->type));
  if (p > 64) return false;
  // An unsigned constant is stored zero-extended, so only the bits of the mode are ones: 0xFF for
  // an 8-bit mode. At 32 bits the line below gives a high word of (1 << 0) - 1 = 0.
  if (p < 32) return int_cst_low(t) == (uint32_t(1) << p) - 1;
  uint32_t high = p == 64 ? ~0u : (uint32_t(1) << (p - 32)) - 1;
  return int_cst_low(t) == ~0u && uint32_t(int_cst_high(t)) == high;
}

bool integer_pow2_cst_p(tree t) {
  t = strip_same_mode_conversions(t);
  if (t->code == COMPLEX_CST)
    return integer_pow2_cst_p(complex_real(t)) && integer_zero_cst_p(complex_imag(t));
  if (!clean_int_cst_p(t)) return false;
  return __builtin_popcountll(masked_value(t)) == 1;
}

namespace {

// The value whose logarithm a constant's log2 is: its masked value, or
// that of the real part of a complex constant.
uint64_t log2_operand(tree t) {
  t = strip_same_mode_conversions(t);
  if (t->code == COMPLEX_CST) return log2_operand(complex_real(t));
  return masked_value(t);
}

}  // namespace

int int_cst_exact_log2(tree t) {
  uint64_t value = log2_operand(t);
  // A power of two has one bit set, which value - 1 clears: 8 & 7 is 0, while 10 & 9 is 8. Zero
  // and every other value give -1.
  if (value == 0 || (value & (value - 1)) != 0) return -1;
  return __builtin_ctzll(value);
}

int int_cst_floor_log2(tree t) {
  uint64_t value = log2_operand(t);
  // The position of the highest set bit: 10 gives 3. Zero is handled apart, as counting its
  // leading zeros is undefined.
  return value == 0 ? -1 : 63 - __builtin_clzll(value);
}

bool inner_constant_p(tree t) {
  while (conversion_code_p(t->code)) t = tree_operand(t, 0);
  return t->constant_flag;
}

// ---------------------------------------------------------------------------
// Integer constant comparisons.

bool int_cst_equal_p(tree a, tree b) {
  // Two null bounds are equal; a null and a constant are not. Types are not compared, so an int 5
  // equals an unsigned 5.
  if (a == b) return true;
  if (!a || !b || a->code != INTEGER_CST || b->code != INTEGER_CST) return false;
  return int_cst_low(a) == int_cst_low(b) && int_cst_high(a) == int_cst_high(b);
}

bool int_cst_less_p(tree a, tree b) {
  if (a == b) return false;
  bool unsigned_a = a->type->unsigned_flag, unsigned_b = b->type->unsigned_flag;
  // Compares by true value when the signedness differs: -1 as int is less than 5 as unsigned
  // because the signs differ. With equal signs neither is negative, and the unsigned comparison at
  // the end is right for both.
  if (unsigned_a != unsigned_b) {
    int sign_a = int_cst_sign(a), sign_b = int_cst_sign(b);
    if (sign_a != sign_b) return sign_a < sign_b;
  } else if (!unsigned_a) {
    return int64_t(int_cst_value(a)) < int64_t(int_cst_value(b));
  }
  return int_cst_value(a) < int_cst_value(b);
}

int int_cst_compare(tree a, tree b) {
  if (int_cst_less_p(a, b)) return -1;
  if (int_cst_less_p(b, a)) return 1;
  return 0;
}

int int_cst_sign(tree t) {
  if (int_cst_low(t) == 0 && int_cst_high(t) == 0) return 0;
  // A set top bit in an unsigned constant is part of its size, not a sign.
  if (t->type->unsigned_flag) return 1;
  return int_cst_high(t) < 0 ? -1 : 1;
}

int int_cst_compare_word(tree t, uint32_t u) {
  if (int_cst_sign(t) < 0) return -1;
  if (int_cst_high(t) != 0) return 1;
  if (int_cst_low(t) < u) return -1;
  return int_cst_low(t) > u ? 1 : 0;
}

// Asks whether the low word alone gives the value, read as signed, or as unsigned when unsigned_p
// is set. 2^31 (high 0) fits only as unsigned; -1 (high -1) fits only as signed, and only if its
// own type is signed. Null, non-constant and overflowed trees do not fit.
bool fits_host_word_p(tree t, int unsigned_p) {
  if (!t || t->code != INTEGER_CST || t->public_flag) return false;
  int32_t low = int32_t(int_cst_low(t));
  int32_t high = int_cst_high(t);
  if (high == 0 && low >= 0) return true;
  if (unsigned_p) return high == 0;
  return high == -1 && low < 0 && !t->type->unsigned_flag;
}

uint32_t tree_low_cst(tree t, int unsigned_p) {
  // Callers must have made sure that the value fits, normally with fits_host_word_p and the same
  // unsigned_p.
  if (!fits_host_word_p(t, unsigned_p)) tree_abort(1250, "tree_low_cst");
  return int_cst_low(t);
}

bool int_cst_fits_type_p(tree c, tree type) {
  tree min = type_min_value(type), max = type_max_value(type);
  bool unsigned_p = type->unsigned_flag;
  if (min && max && min->code == INTEGER_CST && max->code == INTEGER_CST) {
    uint64_t v = int_cst_value(c);
    if (unsigned_p) {
      if (v < int_cst_value(min) || v > int_cst_value(max)) return false;
    } else {
      int64_t s = int64_t(v);
      if (s < int64_t(int_cst_value(min)) || s > int64_t(int_cst_value(max))) return false;
    }
    bool c_unsigned = c->type->unsigned_flag;
    // The bounds alone cannot tell this case: -1 as a signed constant has the same bits as the
    // largest 64-bit unsigned value and would pass the range test. The next line is the mirror
    // case, an unsigned 2^63 that reads as the smallest signed value.
    if (unsigned_p && !c_unsigned && int_cst_high(c) < 0) return false;
    if (!unsigned_p && c_unsigned && int_cst_high(c) < 0) return false;
    return true;
  }
  // A subrange without constant bounds is judged by the type it is a range of.
  if (type->code == INTEGER_TYPE && type->type) return int_cst_fits_type_p(c, type->type);
  // The type is overwritten for the test, so a copy is used and the caller's constant stays as it
  // is.
  tree copy = copy_tree_node(c);
  copy->type = type;
  return !fit_constant_to_type(copy, 0);
}

// ---------------------------------------------------------------------------
// Equality of simple expressions.

int simple_cst_equal(tree t1, tree t2) {
  if (t1 == t2) return 1;
  if (!t1 || !t2) return 0;

  int code1 = t1->code, code2 = t2->code;
  if (conversion_code_p(code1)) {
    if (conversion_code_p(code2)) return simple_cst_equal(tree_operand(t1, 0), tree_operand(t2, 0));
    return simple_cst_equal(tree_operand(t1, 0), t2);
  }
  if (conversion_code_p(code2)) return simple_cst_equal(t1, tree_operand(t2, 0));
  if (code1 != code2) return 0;

  int cmp;
  switch (code1) {
    case INTEGER_CST:
      return int_cst_low(t1) == int_cst_low(t2) && int_cst_high(t1) == int_cst_high(t2);
    case REAL_CST:
      return std::memcmp(&real_cst_value(t1), &real_cst_value(t2), sizeof(real_value)) == 0;
    case STRING_CST:
      return string_length(t1) == string_length(t2) &&
             std::memcmp(string_pointer(t1), string_pointer(t2), size_t(string_length(t1))) == 0;
    case CONSTRUCTOR:
      // Separate element lists are not examined, so the answer is "unknown" and not "different".
      return constructor_elements(t1) == constructor_elements(t2) ? 1 : -1;
    case SAVE_EXPR:
      return simple_cst_equal(tree_operand(t1, 0), tree_operand(t2, 0));
    case CALL_EXPR:
      cmp = simple_cst_equal(tree_operand(t1, 0), tree_operand(t2, 0));
      if (cmp <= 0) return cmp;
      return simple_cst_list_equal(tree_operand(t1, 1), tree_operand(t2, 1));
    case TARGET_EXPR: {
      tree s1 = tree_operand(t1, 0), s2 = tree_operand(t2, 0);
      auto anonymous_slot = [](tree s) {
        return s && s->code == VAR_DECL && !decl_name(s) && !decl_rtl(s);
      };
      // A variable without name or rtl is a temporary nobody else refers to yet, so two target
      // expressions are compared by their initial values alone.
      cmp = anonymous_slot(s1) || anonymous_slot(s2) ? 1 : simple_cst_equal(s1, s2);
      if (cmp <= 0) return cmp;
      return simple_cst_equal(tree_operand(t1, 1), tree_operand(t2, 1));
    }
    case WITH_CLEANUP_EXPR:
      cmp = simple_cst_equal(tree_operand(t1, 0), tree_operand(t2, 0));
      if (cmp <= 0) return cmp;
      return simple_cst_equal(tree_operand(t1, 1), tree_operand(t2, 1));
    case COMPONENT_REF:
      if (tree_operand(t1, 1) != tree_operand(t2, 1)) return 0;
      return simple_cst_equal(tree_operand(t1, 0), tree_operand(t2, 0));
    case VAR_DECL:
    case PARM_DECL:
    case CONST_DECL:
    case FUNCTION_DECL:
      // The same declaration was caught by the pointer test at the top, so two nodes that get here
      // are different objects.
      return 0;
    default:
      break;
  }
  if (code1 >= LAST_AND_UNUSED_TREE_CODE) return -1;
  if (!tree_class_is_expression(tree_code_class[code1])) return -1;
  for (int i = 0; i < tree_code_length[code1]; ++i) {
    cmp = simple_cst_equal(tree_operand(t1, i), tree_operand(t2, i));
    if (cmp <= 0) return cmp;
  }
  return 1;
}

int simple_cst_list_equal(tree l1, tree l2) {
  for (; l1 && l2; l1 = l1->chain, l2 = l2->chain)
    if (simple_cst_equal(list_value(l1), list_value(l2)) != 1) return 0;
  return l1 == l2 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Queries.

unsigned expr_alignment(tree t) {
  switch (t->code) {
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR: {
      unsigned inner = expr_alignment(tree_operand(t, 0));
      unsigned own = type_align(t->type);
      // A conversion does not move the object, so the better of the two known alignments holds.
      return inner > own ? inner : own;
    }
    case COMPOUND_EXPR:
    case MODIFY_EXPR:
    case INIT_EXPR:
    case TARGET_EXPR:
    case WITH_CLEANUP_EXPR:
    case CLEANUP_POINT_EXPR:
    case WITH_RECORD_EXPR:
    case SAVE_EXPR:
    case UNSAVE_EXPR:
      return expr_alignment(tree_operand(t, 0));
    case COND_EXPR: {
      unsigned a = expr_alignment(tree_operand(t, 1));
      unsigned b = expr_alignment(tree_operand(t, 2));
      // Either branch may be the one evaluated, so only the smaller alignment can be relied on.
      return a < b ? a : b;
    }
    case FUNCTION_DECL:
      return 16;
    case LABEL_DECL:
    case CONST_DECL:
    case VAR_DECL:
    case PARM_DECL:
    case RESULT_DECL:
      if (decl_align(t)) return decl_align(t);
      break;
    default:
      break;
  }
  return t->type ? type_align(t->type) : 0;
}

// Returns the highest index less the lowest, which is one less than the number of elements: for an
// array with domain 0 to 9 the answer is 9. Callers must add one. An array without a domain gives
// the error node.
tree array_type_element_count(tree array_type) {
  tree domain = type_domain(array_type);
  if (!domain) return error_mark_tree;
  tree max = type_max_value(domain), min = type_min_value(domain);
  if (integer_zero_cst_p(min)) return max;
  return fold(build(MINUS_EXPR, max->type, max, min));
}

bool static_address_p(tree t) {
  switch (t->code) {
    case STRING_CST:
    case LABEL_DECL:
      return true;
    case FUNCTION_DECL:
      // A function nested in another counts only if its regdecl flag is set.
      return (!enclosing_function_decl(t) || as_decl(t)->regdecl_flag) &&
             !as_decl(t)->non_addr_const_p;
    case VAR_DECL:
      return (t->static_flag || as_decl(t)->external_flag) && !as_decl(t)->non_addr_const_p;
    case CONSTRUCTOR:
      return t->static_flag;
    case COMPONENT_REF:
      // A bit field has no address of its own.
      if (as_decl(tree_operand(t, 1))->bit_field_flag) return false;
      return static_address_p(tree_operand(t, 0));
    case BIT_FIELD_REF:
      return false;
    case ARRAY_REF:
    case ARRAY_RANGE_REF:
      // The address of an element is fixed only if both element size and index are constants; then
      // the answer depends on the array.
      if (type_size(t->type) && type_size(t->type)->code == INTEGER_CST &&
          tree_operand(t, 1)->code == INTEGER_CST)
        return static_address_p(tree_operand(t, 0));
      return false;
    default:
      if (t->code >= LAST_AND_UNUSED_TREE_CODE && language_hooks.lang_static_p)
        return language_hooks.lang_static_p(t) != 0;
      return false;
  }
}

tree scope_context(tree t) {
  if (tree_is_type(t)) return as_type(t)->context;
  if (tree_is_decl(t)) return decl_context(t);
  return nullptr;
}

tree enclosing_function_decl(tree decl) {
  if (decl == error_mark_tree) return nullptr;
  // A save_expr records its function in operand 1, where build_save_expr puts
  // current_function_tree.
  if (decl->code == SAVE_EXPR) return tree_operand(decl, 1);
  tree context;
  // For a function with a vindex the search starts from the class that its first argument points
  // to, not from its declared context.
  if (decl->code == FUNCTION_DECL && as_decl(decl)->vindex)
    context = type_main_variant(list_value(type_arg_types(decl->type))->type);
  else
    context = decl_context(decl);
  while (context && context->code != FUNCTION_DECL) {
    if (context->code == BLOCK)
      context = as_block(context)->supercontext;
    else
      context = scope_context(context);
  }
  return context;
}

// Finds the nearest record or union around a declaration, passing through functions, type
// declarations and blocks. At file scope the answer is null; a context of any other kind aborts.
tree decl_type_context(tree decl) {
  tree context = decl_context(decl);
  while (context) {
    switch (context->code) {
      case RECORD_TYPE:
      case UNION_TYPE:
      case QUAL_UNION_TYPE:
        return context;
      case TYPE_DECL:
      case FUNCTION_DECL:
        context = decl_context(context);
        break;
      case BLOCK:
        context = as_block(context)->supercontext;
        break;
      default:
        tree_abort(1480, "decl_type_context");
    }
  }
  return nullptr;
}

tree get_callee_fndecl(tree call) {
  if (call->code != CALL_EXPR) tree_abort(1490, "get_callee_fndecl");
  tree address = strip_same_mode_conversions(tree_operand(call, 0));
  // A call through a read-only, non-volatile variable with an initial value goes where that value
  // says, since the variable cannot have changed. A const function pointer initialised with &f
  // therefore yields f.
  if (tree_is_decl(address) && address->code != FUNCTION_DECL && address->readonly_flag &&
      !address->volatile_flag && decl_initial(address))
    address = decl_initial(address);
  if (address->code == ADDR_EXPR && tree_operand(address, 0)->code == FUNCTION_DECL)
    return tree_operand(address, 0);
  return nullptr;
}

// ---------------------------------------------------------------------------
// Narrowing.

namespace {

// A component_ref of `field` in `type`, with the flags of `ref`.
tree rebuilt_component_ref(tree ref, tree type) {
  tree t = build(COMPONENT_REF, type, tree_operand(ref, 0), tree_operand(ref, 1));
  t->side_effects_flag = ref->side_effects_flag;
  t->volatile_flag = ref->volatile_flag;
  return t;
}

// Whether `op` is a reference, not of a real type, to a laid-out field
// whose size in bits is a host integer (stored in *bits).
bool narrowable_field_ref_p(tree op, unsigned *bits) {
  if (op->code != COMPONENT_REF || op->type->code == REAL_TYPE) return false;
  tree size = decl_size(tree_operand(op, 1));
  if (!size || !fits_host_word_p(size, 1)) return false;
  *bits = int_cst_low(size);
  return true;
}

}  // namespace

// Finds a narrower expression that gives the same value when extended again to for_type, or to
// op's own type if none is given. For (int)c with c a char, the answer is c.
tree strip_widening_conversions(tree op, tree for_type) {
  tree win = op;
  unsigned final_precision = type_precision(for_type ? for_type : op->type);
  // Set when an unsigned op is to be widened further, so the bits above its precision must become
  // zero. Take (unsigned)c widened to 64 bits: if c is signed, c cannot replace it, since
  // extending c would copy its sign; if c is unsigned it can.
  bool zero_extended = for_type && for_type != op->type &&
                       type_precision(for_type) > type_precision(op->type) &&
                       op->type->unsigned_flag;

  while (op->code == NOP_EXPR) {
    int change = int(type_precision(op->type)) - int(type_precision(tree_operand(op, 0)->type));
    // A truncation cannot be undone unless the value is truncated further
    // in the end.
    if (change < 0 && final_precision > type_precision(op->type)) break;
    op = tree_operand(op, 0);
    if (change > 0) {
      if (!zero_extended || final_precision <= type_precision(op->type)) win = op;
      if ((zero_extended || op->code == NOP_EXPR) && op->type->unsigned_flag) {
        zero_extended = true;
        win = op;
      }
    }
  }

  unsigned inner_precision;
  if (narrowable_field_ref_p(op, &inner_precision)) {
    tree field = tree_operand(op, 1);
    bool field_unsigned = field->unsigned_flag;
    tree type = c_type_for_size(inner_precision, field_unsigned);
    // The field is read in its own width if a type of that width exists and is narrower. A true
    // bit field qualifies only when for_type was given, and a needed zero extension requires an
    // unsigned field or a final width no larger than the field.
    if (type && type_precision(type) < type_precision(op->type) &&
        (for_type || !as_decl(field)->bit_field_flag) &&
        (!zero_extended || final_precision <= inner_precision || field_unsigned))
      win = rebuilt_component_ref(op, type);
  }
  return win;
}

// Like strip_widening_conversions, but also reports in *unsigned_p how the result must be extended
// to get op back. The extensions removed must all be of one kind, since a single flag describes
// them; a truncation ends the search.
tree narrowest_operand(tree op, int *unsigned_p) {
  tree win = op;
  bool first = true;
  bool recorded_unsigned = false;

  while (op->code == NOP_EXPR) {
    int change = int(type_precision(op->type)) - int(type_precision(tree_operand(op, 0)->type));
    // The bits cut off by a truncation cannot be recovered by extending, so nothing beneath it is
    // used.
    if (change < 0) break;
    if (change > 0) {
      op = tree_operand(op, 0);
      // The first extension records its kind; later ones must be alike.
      if (first)
        recorded_unsigned = op->type->unsigned_flag;
      else if (recorded_unsigned != bool(op->type->unsigned_flag))
        break;
      first = false;
    } else {
      // A conversion that keeps the precision changes no bits. If it comes first, the signedness
      // of its result decides how the value is extended.
      if (first) recorded_unsigned = op->type->unsigned_flag;
      first = false;
      op = tree_operand(op, 0);
    }
    win = op;
  }

  unsigned inner_precision;
  if (narrowable_field_ref_p(op, &inner_precision)) {
    tree field = tree_operand(op, 1);
    tree type = c_type_for_size(inner_precision, op->unsigned_flag);
    if (type && inner_precision < type_precision(op->type) && !as_decl(field)->bit_field_flag &&
        (first || recorded_unsigned == bool(field->unsigned_flag))) {
      if (first) recorded_unsigned = field->unsigned_flag;
      win = rebuilt_component_ref(op, type);
    }
  }
  *unsigned_p = recorded_unsigned;
  return win;
}

// ---------------------------------------------------------------------------
// Sets.

tree get_set_constructor_bits(tree constructor, char *buffer, int bit_count) {
  tree non_constant = nullptr;
  tree domain = type_domain(constructor->type);
  int64_t domain_min = int32_t(int_cst_low(type_min_value(domain)));
  std::memset(buffer, 0, size_t(bit_count > 0 ? bit_count : 0));
  for (tree e = constructor_elements(constructor); e; e = e->chain) {
    tree purpose = list_purpose(e), value = list_value(e);
    if (!fits_host_word_p(value, 0) || (purpose && !fits_host_word_p(purpose, 0))) {
      non_constant = tree_list_cons(purpose, value, non_constant);
    } else if (purpose) {
      // An element with a purpose is a range from purpose to value, both included, counted from
      // the domain's minimum. In a domain that starts at 10, the range 12 to 14 sets entries 2, 3
      // and 4.
      int64_t lo = int32_t(int_cst_low(purpose)) - domain_min;
      int64_t hi = int32_t(int_cst_low(value)) - domain_min;
      if (lo < 0 || lo >= bit_count || hi < 0 || hi >= bit_count)
        tree_abort(1620, "get_set_constructor_bits");
      for (; lo <= hi; ++lo) buffer[lo] = 1;
    } else {
      int64_t i = int32_t(int_cst_low(value)) - domain_min;
      if (i < 0 || i >= bit_count) {
        diag_error("invalid initializer for bit string");
        // The entries set so far remain in the buffer.
        return nullptr;
      }
      buffer[i] = 1;
    }
  }
  return non_constant;
}

tree set_constructor_to_bytes(tree constructor, unsigned char *buffer, int byte_count) {
  int bit_count = byte_count * 8;
  char *bits = static_cast<char *>(xmalloc(size_t(bit_count > 0 ? bit_count : 1)));
  tree non_constant = get_set_constructor_bits(constructor, bits, bit_count);
  std::memset(buffer, 0, size_t(byte_count > 0 ? byte_count : 0));
  for (int i = 0; i < bit_count; ++i)
    if (bits[i]) buffer[i / 8] |= uint8_t(1u << (i % 8));
  free(bits);
  return non_constant;
}

// ---------------------------------------------------------------------------
// Expression reuse and rewriting.

tree skip_simple_arithmetic(tree expr) {
  for (;;) {
    char cls = tree_class(expr);
    // Looks through operations whose only varying part is operand 0, so x * 4 + 1 leads to x. A
    // constant on the left is not looked through.
    if (cls == '1' || (cls == '2' && tree_operand(expr, 1)->constant_flag))
      expr = tree_operand(expr, 0);
    else
      return expr;
  }
}

// Wraps an expression so that it is evaluated once and its value reused. Expressions that can be
// repeated without harm come back folded but unwrapped.
tree build_save_expr(tree expr) {
  tree t = fold(expr);
  while (t->code == NON_LVALUE_EXPR) t = tree_operand(t, 0);

  tree inner = skip_simple_arithmetic(t);
  // The innermost part is tested but the whole is returned: for a saved value plus 1 only the
  // cheap addition is repeated, and no second save_expr is put around the first.
  if (inner->constant_flag || (inner->readonly_flag && !inner->side_effects_flag) ||
      inner->code == SAVE_EXPR || inner->code == ERROR_MARK)
    return t;
  // The value depends on a record that is supplied later, and may differ between uses, so it must
  // not be fixed in one save_expr.
  if (has_placeholder_expr_p(t)) return t;

  t = build(SAVE_EXPR, expr->type, t, current_function_tree, nullptr);
  // A save_expr before a jump must not be deleted as dead.
  t->side_effects_flag = 1;
  t->readonly_flag = 1;
  return t;
}

tree wrap_in_unsave_expr(tree expr) {
  if (expr->code == UNSAVE_EXPR) return expr;
  tree t = build_unary_expr(UNSAVE_EXPR, expr->type, expr);
  // build_unary_expr has set the flag if the code calls for it; here the operand alone decides.
  t->side_effects_flag = expr->side_effects_flag;
  return t;
}

void unsave_expr_1(tree node) {
  switch (node->code) {
    case TARGET_EXPR:
      // Once a target_expr is expanded, its initial value is found in operand 3 and operand 1 is
      // empty. Moving it back lets the expression be expanded again.
      if (!tree_operand(node, 1)) {
        tree_operand(node, 1) = tree_operand(node, 3);
        tree_operand(node, 3) = nullptr;
      }
      break;
    case SAVE_EXPR:
      // Without its rtl the save_expr is evaluated anew at its next use. One with asm_written_flag
      // set keeps its value.
      if (!node->asm_written_flag) set_save_expr_rtl(node, nullptr);
      break;
    case RTL_EXPR:
      if (rtl_expr_sequence(node)) tree_abort(1700, "unsave_expr_1");
      break;
    default:
      if (unsave_one_node_hook) unsave_one_node_hook(node);
      break;
  }
}

void unsave_expr_now_r(tree node) {
  // Lists are followed along their chain in a loop.
  while (node) {
    // The node is reset before its operands are visited, so the initial value that a target_expr
    // gets back in operand 1 is walked as well.
    unsave_expr_1(node);
    int code = node->code;
    switch (tree_code_class[code]) {
      case 'b':
      case 'c':
      case 'd':
      case 't':
        return;
      case 'x':
        if (code != TREE_LIST) return;
        unsave_expr_now_r(list_value(node));
        node = node->chain;
        break;
      case 'r':
      case 'e':
      case '<':
      case '1':
      case '2':
      case 's':
        // Rtl slots are left out, and the operands are taken from the last to the first.
        for (int i = non_rtl_operand_count(code) - 1; i >= 0; --i)
          unsave_expr_now_r(tree_operand(node, i));
        return;
      default:
        tree_abort(1730, "unsave_expr_now_r");
    }
  }
}

tree unsave_expr_now(tree expr) {
  if (unsave_expr_now_hook) return unsave_expr_now_hook(expr);
  unsave_expr_now_r(expr);
  return expr;
}

// Grades how far an expression stands in the way of evaluating it twice: 0 for no hazard, and
// otherwise the worst grade among its parts. A null operand counts as 1, so a node with an empty
// operand slot never gets 0.
int reevaluation_hazard(tree expr) {
  if (!expr) return 1;
  int hazard = 0;
  int code = expr->code;
  switch (code) {
    case SAVE_EXPR:
    case RTL_EXPR:
      return 2;
    case TREE_LIST:
      for (tree l = expr; l; l = l->chain) {
        int h = reevaluation_hazard(list_value(l));
        if (h > hazard) hazard = h;
      }
      return hazard;
    case CALL_EXPR: {
      // A call has at least grade 1, and an argument of grade 2 raises it. The expression naming
      // the function is not examined.
      int h = reevaluation_hazard(tree_operand(expr, 1));
      return h > 1 ? h : 1;
    }
    case TARGET_EXPR:
      hazard = 1;
      break;
    default:
      if (reevaluation_hook) {
        // An answer of 0 or more from the hook is final, and the operands are not looked at.
        int h = reevaluation_hook(expr);
        if (h >= 0) return h;
      }
      break;
  }
  switch (tree_code_class[code]) {
    case 'c':
    case 't':
    case 'x':
    case 'd':
    case 'b':
      return 0;
    case '1':
    case '2':
    case '<':
    case 'e':
    case 'r':
    case 's':
      for (int i = 0; i < non_rtl_operand_count(code); ++i) {
        int h = reevaluation_hazard(tree_operand(expr, i));
        if (h > hazard) hazard = h;
      }
      return hazard;
    default:
      return 2;
  }
}

// Whether expr still refers to a record to be filled in later. The last operand is followed in the
// loop and the others by recursion. expr must not be null.
bool has_placeholder_expr_p(tree expr) {
  for (;;) {
    int code = expr->code;
    // This node supplies the record for everything beneath it, so no open reference is left.
    if (code == WITH_RECORD_EXPR) return false;
    if (code == PLACEHOLDER_EXPR) return true;
    switch (tree_code_class[code]) {
      case 'r':
        // Only the object that the reference starts from is followed; index and position operands
        // are not examined.
        expr = tree_operand(expr, 0);
        continue;
      case 'x':
        if (code != TREE_LIST) return false;
        if (list_value(expr) && has_placeholder_expr_p(list_value(expr))) return true;
        if (!expr->chain) return false;
        expr = expr->chain;
        continue;
      case '1':
      case '2':
      case '<':
      case 'e':
        switch (code) {
          case CONSTRUCTOR:
          case RTL_EXPR:
            return false;
          case COMPOUND_EXPR:
            expr = tree_operand(expr, 1);
            continue;
          case COND_EXPR:
            return has_placeholder_expr_p(tree_operand(expr, 0)) ||
                   has_placeholder_expr_p(tree_operand(expr, 1)) ||
                   has_placeholder_expr_p(tree_operand(expr, 2));
          case CALL_EXPR:
            if (!tree_operand(expr, 1)) return false;
            expr = tree_operand(expr, 1);
            continue;
          case SAVE_EXPR: {
            // The unsigned flag remembers a search that found nothing.
            if (expr->unsigned_flag || save_expr_rtl(expr)) return false;
            // The flag is set before the search, so a save_expr shared by many expressions is
            // searched once. It is cleared if something was found, and then later calls search
            // again.
            expr->unsigned_flag = 1;
            bool found = has_placeholder_expr_p(tree_operand(expr, 0));
            if (found) expr->unsigned_flag = 0;
            return found;
          }
          default:
            break;
        }
        switch (tree_code_length[code]) {
          case 1:
            expr = tree_operand(expr, 0);
            continue;
          case 2:
            if (has_placeholder_expr_p(tree_operand(expr, 0))) return true;
            expr = tree_operand(expr, 1);
            continue;
          default:
            return false;
        }
      default:
        return false;
    }
  }
}

namespace {

// `expr` with its first `count` operands substituted and the others kept,
// rebuilt and folded; null when no operand changed.
tree substitute_operands(tree expr, int count, tree field, tree replacement) {
  tree_code code = expr->code;
  // There is room for three operands, so this may be called only for codes of at most that length.
  int length = tree_code_length[code];
  tree ops[3] = {nullptr, nullptr, nullptr};
  bool changed = false;
  for (int i = 0; i < length; ++i) {
    ops[i] = tree_operand(expr, i);
    if (i < count) {
      tree op = substitute_in_expr(ops[i], field, replacement);
      changed |= op != ops[i];
      ops[i] = op;
    }
  }
  // Null tells the caller to keep the old node, so unchanged trees are shared and no new nodes are
  // made.
  if (!changed) return nullptr;
  if (length == 1) return fold(build_unary_expr(code, expr->type, ops[0]));
  if (length == 2) return fold(build(code, expr->type, ops[0], ops[1]));
  return fold(build(code, expr->type, ops[0], ops[1], ops[2]));
}

}  // namespace

// Replaces references to field of a placeholder record by replacement. An expression in which
// nothing changes is returned as the same node, and all levels detect changes by comparing
// addresses.
tree substitute_in_expr(tree expr, tree field, tree replacement) {
  if (!expr) return expr;
  int code = expr->code;
  tree result;
  switch (tree_code_class[code]) {
    case 'c':
    case 'd':
      return expr;
    case 'x':
      if (code == PLACEHOLDER_EXPR) return expr;
      if (code == TREE_LIST) {
        tree chain = expr->chain ? substitute_in_expr(expr->chain, field, replacement) : nullptr;
        // Only the part of the list up to the last changed element is rebuilt: in (a, b), if only
        // a changes, the new first node is followed by the old b.
        tree value = substitute_in_expr(list_value(expr), field, replacement);
        if (chain == expr->chain && value == list_value(expr)) return expr;
        return tree_list_cons(list_purpose(expr), value, chain);
      }
      tree_abort(1900, "substitute_in_expr");
    case '1':
    case '2':
    case '<':
    case 'e': {
      if (code == CONSTRUCTOR) tree_abort(1910, "substitute_in_expr");
      if (code == CALL_EXPR) {
        // A call is rebuilt with its new arguments but not folded.
        tree args = tree_operand(expr, 1);
        tree new_args = args ? substitute_in_expr(args, field, replacement) : nullptr;
        if (new_args == args) return expr;
        return build(CALL_EXPR, expr->type, tree_operand(expr, 0), new_args);
      }
      int length = tree_code_length[code];
      if (length == 1) {
        tree op0 = substitute_in_expr(tree_operand(expr, 0), field, replacement);
        if (op0 == tree_operand(expr, 0)) return expr;
        if (code == NON_LVALUE_EXPR) return op0;
        result = fold(build_unary_expr(tree_code(code), expr->type, op0));
        break;
      }
      // These are returned as they are; their contents are not searched.
      if (code == RTL_EXPR || code == SAVE_EXPR) return expr;
      if (length != 2 && code != COND_EXPR) tree_abort(1940, "substitute_in_expr");
      result = substitute_operands(expr, length, field, replacement);
      if (!result) return expr;
      break;
    }
    case 'r':
      switch (code) {
        case COMPONENT_REF: {
          tree inner = tree_operand(expr, 0);
          while (tree_class(inner) == 'r') inner = tree_operand(inner, 0);
          if (inner->code == PLACEHOLDER_EXPR) {
            // The field matters only when the chain of references ends in a placeholder. The same
            // field taken from an actual object is left alone.
            if (tree_operand(expr, 1) == field) return replacement;
            // A reference whose record is not known yet stays as it is.
            if (!inner->type) return expr;
          }
          result = substitute_operands(expr, 1, field, replacement);
          break;
        }
        case BIT_FIELD_REF:
          result = substitute_operands(expr, 3, field, replacement);
          break;
        case INDIRECT_REF:
        case BUFFER_REF:
          result = substitute_operands(expr, 1, field, replacement);
          break;
        default:
          tree_abort(1980, "substitute_in_expr");
      }
      if (!result) return expr;
      break;
    default:
      tree_abort(1990, "substitute_in_expr");
  }
  result->readonly_flag = expr->readonly_flag;
  return result;
}

// Answers 1 if expanding expr leaves a cleanup to be run, 0 if not, and -1 for a front-end code it
// does not know. Callers must keep -1 and 1 apart if the difference matters to them.
int contains_cleanup_p(tree expr) {
  // Nodes with cleanups have side effects, so an expression without them is answered without a
  // walk.
  if (!expr || !expr->side_effects_flag) return 0;
  int code = expr->code;
  switch (code) {
    case TARGET_EXPR:
    case WITH_CLEANUP_EXPR:
    case GOTO_SUBROUTINE:
      return 1;
    case CLEANUP_POINT_EXPR:
      // Cleanups inside are run at this node, so none remain for the outside.
      return 0;
    case CALL_EXPR:
      for (tree a = tree_operand(expr, 1); a; a = a->chain)
        if (contains_cleanup_p(list_value(a))) return 1;
      return 0;
    default:
      break;
  }
  if (code >= LAST_AND_UNUSED_TREE_CODE) return -1;
  if (!tree_is_expression(expr)) return 0;
  for (int i = 0; i < non_rtl_operand_count(code); ++i) {
    tree op = tree_operand(expr, i);
    if (op && tree_is_expression(op)) {
      int answer = contains_cleanup_p(op);
      // The first answer other than 0 ends the search, so an unknown operand hides a cleanup in a
      // later one.
      if (answer) return answer;
    }
  }
  return 0;
}

namespace {

void copy_reference_flags(tree to, tree from) {
  to->type = from->type;
  to->readonly_flag = from->readonly_flag;
  to->side_effects_flag = from->side_effects_flag;
  to->volatile_flag = from->volatile_flag;
}

bool division_code_p(int code) {
  switch (code) {
    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case TRUNC_MOD_EXPR:
    case CEIL_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case ROUND_MOD_EXPR:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Rebuilds a reference so that it can be used twice, as in x += 1, with its side effects happening
// once. The object part stays a reference and is treated by this method; values such as indexes go
// to stabilize_reference_1. a[i++] becomes a[s], where s is a save_expr of i++.
tree stabilize_reference(tree ref) {
  tree result;
  tree_code code = ref->code;
  switch (code) {
    case ERROR_MARK:
      return error_mark_tree;
    case NOP_EXPR:
    case CONVERT_EXPR:
    case FLOAT_EXPR:
    case FIX_TRUNC_EXPR:
    case FIX_FLOOR_EXPR:
    case FIX_ROUND_EXPR:
    case FIX_CEIL_EXPR:
      result = build_untyped(code, stabilize_reference(tree_operand(ref, 0)));
      break;
    case INDIRECT_REF:
      result = build_untyped(code, stabilize_reference_1(tree_operand(ref, 0)));
      break;
    case COMPONENT_REF:
      result = build_untyped(code, stabilize_reference(tree_operand(ref, 0)), tree_operand(ref, 1));
      break;
    case BIT_FIELD_REF:
      result = build_untyped(code, stabilize_reference(tree_operand(ref, 0)),
                             stabilize_reference_1(tree_operand(ref, 1)),
                             stabilize_reference_1(tree_operand(ref, 2)));
      break;
    case ARRAY_REF:
    case ARRAY_RANGE_REF:
      result = build_untyped(code, stabilize_reference(tree_operand(ref, 0)),
                             stabilize_reference_1(tree_operand(ref, 1)));
      break;
    case COMPOUND_EXPR:
      // The first operand must stay ignorable, so the whole is saved.
      return stabilize_reference_1(ref);
    case RTL_EXPR:
      // The rtl can be emitted only once, so its address is saved and the result reads through
      // that address.
      result = build_unary_expr(
          INDIRECT_REF, ref->type,
          build_save_expr(build_unary_expr(ADDR_EXPR, pointer_type_to(ref->type), ref)));
      break;
    default:
      return ref;
  }
  // build_untyped left type and flags empty; they are those of the original reference.
  copy_reference_flags(result, ref);
  return result;
}

// Makes a value repeatable. Parts with side effects are put in save_exprs, and arithmetic around
// them is rebuilt so that optimizers still see it: i++ + 1 becomes a saved i++ plus 1. An index
// without side effects stays as it is.
tree stabilize_reference_1(tree e) {
  if (e->constant_flag || e->code == SAVE_EXPR) return e;
  tree result;
  tree_code code = e->code;
  switch (tree_code_class[code]) {
    case 'x':
    case 't':
    case 'd':
    case 'b':
    case '<':
    case 's':
    case 'e':
    case 'r':
      return e->side_effects_flag ? build_save_expr(e) : e;
    case 'c':
      return e;
    case '2':
      // Division traps must happen where the program wrote them.
      if (division_code_p(code)) return build_save_expr(e);
      result = build_untyped(code, stabilize_reference_1(tree_operand(e, 0)),
                             stabilize_reference_1(tree_operand(e, 1)));
      break;
    case '1':
      result = build_untyped(code, stabilize_reference_1(tree_operand(e, 0)));
      break;
    default:
      tree_abort(2110, "stabilize_reference_1");
  }
  copy_reference_flags(result, e);
  return result;
}

tree file_scope_function_name(const char *kind) {
  char *text;
  if (unit_first_global_name) {
    text = xasprintf("_GLOBAL__%s_%s", kind, unit_first_global_name);
  } else {
    // No global name to borrow: the name is made from the weak global name
    // and the input file name, with a suffix derived from that text, so
    // that the same input always gives the same name.
    const char *file = main_input_name ? main_input_name : current_input_name;
    char *base = concat(unit_weak_global_name ? unit_weak_global_name : "", file ? file : "",
                        nullptr);
    // The hash is taken before the characters are replaced below, so "a/b.c" and "a_b.c" still get
    // different names although both end up as a_b.c.
    uint32_t hash = 2166136261u;
    for (const char *p = kind; *p; ++p) hash = (hash ^ uint8_t(*p)) * 16777619u;
    for (const char *p = base; *p; ++p) hash = (hash ^ uint8_t(*p)) * 16777619u;
    text = xasprintf("_GLOBAL__%s_%s_%08x", kind, base, hash);
    free(base);
    size_t length = std::strlen(text);
    // With a one-letter kind the fixed start of the name takes 11 characters, and replacement
    // begins behind it. The result holds only letters, digits, '$', '.' and '_', so src/x-1.c
    // turns into src_x_1.c.
    for (size_t i = 11; i < length; ++i) {
      char c = text[i];
      bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '$' || c == '.';
      if (!keep) text[i] = '_';
    }
  }
  // The text is freed right after this, so the identifier must not be expected to refer to it.
  tree id = identifier_from_string(text);
  free(text);
  return id;
}

// ---------------------------------------------------------------------------
// Real constants.

namespace {

real_value real_of_int(int32_t v) {
  real_value r{};
  ltoe(v, r.ext);
  return r;
}

bool real_cst_equal_to(tree t, int32_t v) {
  return t->code == REAL_CST && !t->static_flag &&
         real_compare_values(real_cst_value(t), real_of_int(v)) == 0;
}

bool real_predicate(tree t, int32_t v) {
  t = strip_same_mode_conversions(t);
  if (t->code == COMPLEX_CST)
    return real_predicate(complex_real(t), v) && real_predicate(complex_imag(t), 0);
  return real_cst_equal_to(t, v);
}

// Carries the arguments and the result through the void pointer that call_with_float_trap hands to
// the step.
struct real_from_int_data {
  tree type;
  tree integer;
  real_value value;
};

void real_from_int_step(void *p) {
  auto *d = static_cast<real_from_int_data *>(p);
  uint32_t low = int_cst_low(d->integer), high = uint32_t(int_cst_high(d->integer));
  if (d->integer->type->unsigned_flag)
    ereal_from_uint(&d->value, low, high, type_mode(d->type));
  else
    ereal_from_int(&d->value, low, high, type_mode(d->type));
}

}  // namespace

tree make_real_cst(tree type, const real_value &value) {
  tree t = make_node(REAL_CST);
  real_cst_value(t) = value;
  t->type = type;
  return t;
}

tree make_real_from_int_cst(tree type, tree integer_constant) {
  real_from_int_data data = {type, integer_constant, {}};
  int overflow;
  // The conversion runs under a trap for floating-point errors. If it is interrupted, data.value
  // may be half written, so it is replaced by zero and the constant is marked as overflowed.
  if (call_with_float_trap(real_from_int_step, &data)) {
    overflow = integer_constant->public_flag;
  } else {
    data.value = real_of_int(0);
    overflow = 1;
  }
  tree t = make_real_cst(type, data.value);
  t->public_flag = overflow != 0;
  t->static_flag = overflow != 0;
  return t;
}

bool real_zero_cst_p(tree t) { return real_predicate(t, 0); }
bool real_one_cst_p(tree t) { return real_predicate(t, 1); }
bool real_two_cst_p(tree t) { return real_predicate(t, 2); }

// ---------------------------------------------------------------------------
// Marking by the collector.

void (*lang_mark_tree_hook)(tree node) = nullptr;

namespace {

// The tree and rtx fields of a declaration that the collector marks
// (the saved insns of a function aside), for the marker and for
// retire_block_tree.
template <typename TreeFn, typename RtxFn>
inline void for_each_decl_field(tree t, TreeFn on_tree, RtxFn on_rtx) {
  // Both users must see the same fields: one omitted here would be neither marked by the collector
  // nor kept when a function is retired. The members of the u2 union may be read only under the
  // code they belong to.
  tree_decl *d = as_decl(t);
  tree fields[] = {d->size,           d->size_unit,  d->name,         d->context,
                   d->arguments,      d->result,     d->initial,      d->abstract_origin,
                   d->assembler_name, d->section_name, d->attributes, d->saved_tree,
                   d->inlined_fns,    d->vindex};
  for (tree f : fields) on_tree(f);
  on_rtx(d->rtl);
  on_rtx(d->live_range_rtl);
  switch (t->code) {
    case PARM_DECL:
      on_rtx(d->u2.incoming_rtl);
      break;
    case FIELD_DECL:
      on_tree(d->u2.field_bit_offset);
      break;
    default:
      break;
  }
}

template <typename TreeFn>
inline void for_each_block_field(tree t, TreeFn on_tree) {
  tree_block *b = as_block(t);
  tree fields[] = {b->vars, b->subblocks, b->supercontext, b->abstract_origin,
                   b->fragment_origin, b->fragment_chain};
  for (tree f : fields) on_tree(f);
}

void mark_decl_fields(tree t) {
  for_each_decl_field(t, gc_mark_tree, gc_mark_rtx_node);
  // The saved insns share the union with other members, so the code is checked before the field is
  // read.
  if (t->code == FUNCTION_DECL && as_decl(t)->u2.saved_insns)
    gc_mark_function_context_chain(as_decl(t)->u2.saved_insns);
}

void mark_type_fields(tree t) {
  tree_type *ty = as_type(t);
  tree fields[] = {ty->values,    ty->size,         ty->size_unit,    ty->attributes,
                   ty->pointer_to, ty->reference_to, ty->name,         ty->min_value,
                   ty->max_value, ty->next_variant, ty->main_variant, ty->binfo,
                   ty->context};
  for (tree f : fields) gc_mark_tree(f);
}

}  // namespace

// Marks everything a node refers to, chosen by the class of its code. A field added to a node that
// can hold a tree or rtx must be marked here or in the helpers above, or its target may be
// collected while in use.
void gc_mark_tree_children(tree t) {
  int code = t->code;
  char cls = tree_code_class[code];
  if (gc_counting_codes) {
    ++tree_mark_counts[code];
    tree_mark_bytes[code] += tree_size(t);
  }
  gc_mark_tree(t->type);
  gc_mark_tree(t->chain);

  // The front end marks its own data here, in addition to the common fields handled below.
  if (lang_mark_tree_hook &&
      (code == IDENTIFIER_NODE || cls == 'd' || cls == 't' || code >= LAST_AND_UNUSED_TREE_CODE))
    lang_mark_tree_hook(t);

  switch (cls) {
    case 'x':
      if (code == TREE_LIST) {
        gc_mark_tree(list_purpose(t));
        gc_mark_tree(list_value(t));
      } else if (code == TREE_VEC) {
        for (int i = 0; i < vec_length(t); ++i) gc_mark_tree(vec_elt(t, i));
      }
      break;
    case 'c':
      gc_mark_rtx_node(constant_rtl(t));
      if (code == COMPLEX_CST) {
        gc_mark_tree(complex_real(t));
        gc_mark_tree(complex_imag(t));
      } else if (code == VECTOR_CST) {
        gc_mark_tree(vector_elements(t));
      }
      break;
    case 'b':
      for_each_block_field(t, gc_mark_tree);
      break;
    case 'd':
      mark_decl_fields(t);
      break;
    case 't':
      mark_type_fields(t);
      break;
    case 'r':
    case 'e':
    case '<':
    case '1':
    case '2':
    case 's': {
      int length = tree_code_length[code];
      int tree_operands = non_rtl_operand_count(code);
      for (int i = 0; i < length; ++i) {
        // The same limit as elsewhere between tree and rtl operands; each kind has its own marking
        // function.
        if (i < tree_operands)
          gc_mark_tree(tree_operand(t, i));
        else
          gc_mark_rtx_node(exp_rtl_operand(t, i));
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Retiring the block tree of a compiled function.
//
// A function's blocks, the declarations local to it, expressions, and the
// rtl they reach (its insns too, through its labels) die with it.  What
// they refer to beyond that (types, constants, identifiers, symbols, other
// declarations) is kept alive from here, as the blocks would keep it, so
// that the shared tables that keep only what is marked (the types, the
// size constants, the integer rtx) answer as if the blocks were still
// there.  Memory attributes die with the memory references that hold
// them, as they would in the blocks: the collector reaches what they name
// only through the table that keeps them.

namespace {

virtual_array *retired_kept_trees;
virtual_array *retired_kept_rtx;
// The addresses in this set remain valid because the two arrays are roots of the collector: a kept
// node is never freed, so its address cannot come back as that of another node.
address_set *retired_kept;

template <typename T>
void keep_retired(virtual_array *&array, T node) {
  // Each node is stored once, even if many functions refer to it.
  if (!retired_kept->insert(node)) return;
  // Growing may move the array, so the pointer is taken by reference and updated. The collector
  // was given the address of that pointer and follows it to the new place.
  if (array->elements_used == array->capacity) array = virtual_array_grow(array, array->capacity * 2);
  virtual_array_at<T>(array, array->elements_used++) = node;
}

// Whether `t`, reached from the blocks of `fn`, dies with them.
bool retired_tree_p(tree t, tree fn) {
  int code = t->code;
  if (code == BLOCK || code == TREE_LIST) return true;
  switch (code) {
    case VAR_DECL:
    case PARM_DECL:
    case RESULT_DECL:
    case LABEL_DECL:
    case CONST_DECL:
    case TYPE_DECL:
      // The language marks nothing of a declaration without data of its
      // own.
      return decl_context(t) == fn && !as_decl(t)->lang_specific;
    default:
      break;
  }
  if (code >= LAST_AND_UNUSED_TREE_CODE) return false;
  char cls = tree_code_class[code];
  return cls == 'r' || cls == 'e' || cls == '<' || cls == '1' || cls == '2';
}


// The rtx that stay: the ones shared through tables, and symbols.
bool kept_rtx_p(rtx x) {
  rtx_code code = code_of(x);
  return code == CONST_INT || code == CONST_DOUBLE || code == SYMBOL_REF;
}

}  // namespace

// Walks all that the blocks of fn reach and splits it in two: what dies with them is followed
// further, and what outlives them is recorded as kept. At the end fn lets go of its blocks. To be
// called only when the function's body is no longer needed.
void retire_block_tree(tree fn) {
  tree outermost = decl_initial(fn);
  if (!outermost || outermost == error_mark_tree) return;
  if (!retired_kept) {
    retired_kept = new address_set;
    retired_kept_trees = virtual_array_create(1024, sizeof(tree), "retired_kept_trees");
    retired_kept_rtx = virtual_array_create(1024, sizeof(rtx), "retired_kept_rtx");
    gc_register_tree_varray_root(&retired_kept_trees, 1);
    gc_register_rtx_varray_root(&retired_kept_rtx, 1);
  }
  // The walk's set and stacks stay from one function to the next, empty.
  static address_set seen;
  static std::vector<tree> trees;
  static std::vector<rtx> rtxs;
  auto on_tree = [&](tree t) __attribute__((always_inline)) {
    if (!t) return;
    if (!retired_tree_p(t, fn))
      keep_retired(retired_kept_trees, t);
    else if (seen.insert(t))
      trees.push_back(t);
  };
  auto on_rtx = [&](rtx x) __attribute__((always_inline)) {
    if (!x) return;
    if (kept_rtx_p(x))
      keep_retired(retired_kept_rtx, x);
    else if (seen.insert(x))
      rtxs.push_back(x);
  };
  on_tree(outermost);
  while (!trees.empty() || !rtxs.empty()) {
    if (!trees.empty()) {
      tree t = trees.back();
      trees.pop_back();
      on_tree(t->type);
      on_tree(t->chain);
      if (t->code == BLOCK) {
        for_each_block_field(t, on_tree);
      } else if (t->code == TREE_LIST) {
        on_tree(list_purpose(t));
        on_tree(list_value(t));
      } else if (tree_is_decl(t)) {
        for_each_decl_field(t, on_tree, on_rtx);
      } else {
        // Expressions are all that is left here: retired_tree_p lets through only blocks, lists,
        // declarations and expression classes.
        int length = tree_code_length[t->code];
        int tree_operands = non_rtl_operand_count(t->code);
        for (int i = 0; i < length; ++i) {
          if (i < tree_operands)
            on_tree(tree_operand(t, i));
          else
            on_rtx(exp_rtl_operand(t, i));
        }
      }
    } else {
      rtx x = rtxs.back();
      rtxs.pop_back();
      rtx_code code = code_of(x);
      // The slots given by the format masks are followed below; this call covers the rest, and
      // passes memory attributes to a function that ignores them.
      for_each_rtx_private_slot(x, on_rtx, on_tree, [](mem_attrs_record *) {});
      // The followed slots in increasing order, as the format lists them.
      // Single rtx ('e', 'u') and vectors ('E', 'V').
      uint32_t single = rtx_slot_masks.expression[code] | rtx_slot_masks.insn_ref[code];
      uint32_t vectors = rtx_slot_masks.vector[code] | rtx_slot_masks.insn_vector[code];
      // Takes the lowest set bit each time and then clears it: slots 0b1010 give operand 1, then
      // operand 3.
      for (uint32_t slots = single | vectors; slots; slots &= slots - 1) {
        int i = __builtin_ctz(slots);
        if (single & (uint32_t(1) << i)) {
          on_rtx(rtx_op(x, i));
        } else if (rtvec v = rtx_vec(x, i)) {
          for (int j = 0; j < rtvec_len(v); j++) on_rtx(rtvec_elt(v, j));
        }
      }
    }
  }
  // The set is emptied for the next function; left full, it could take a new node at a reused
  // address for one already seen.
  seen.clear_keeping(visited_slots_kept);
  // Done last, since the walk started from this field. A non-null value remains, and a second call
  // on the same function returns at once.
  decl_initial(fn) = error_mark_tree;
}
