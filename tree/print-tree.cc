// The tree printer.
//
// The full form of a node is "PREFIX <CODE ID NAME", its type, its flags
// and its fields, with the nodes it refers to nested four columns deeper,
// and ">".  Within one top-level call a node is written in full once;
// later references, types and declarations nested deep, the error mark
// and anything nested very deep come out in the one-line form
// "PREFIX <CODE ID NAME VALUE>".
//
// ID stands where a host address would: printed_pointer_id numbers the
// nodes in the order they are first printed, so the text does not change
// from run to run.  A number goes with its object: once a collection takes
// the object, a new one at its address is numbered anew.

#include "tree/print-tree.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/langhooks.h"
#include "core/vgc.h"
#include "rtl/rtl.h"
#include "support/hashtab.h"
#include "support/xmalloc.h"
#include "tree/builtin-codes.h"
#include "tree/real.h"
#include "tree/tree.h"

namespace {

// ---------------------------------------------------------------------
// Identities standing for addresses.

// The numbers given, by address.  The table is a hash root that keeps
// no object alive: the entry of a heap object goes when the object does.
struct pointer_id_entry {
  const void *pointer;
  // Numbers start at 1, because printed_pointer_id gives 0 to a null pointer.
  unsigned long id;
};
// Null until printed_pointer_id first meets a non-null pointer. From then on the same table stays
// registered with the collector.
htab_t pointer_ids;
// The last number given out. It is incremented before use, and a collection that drops entries
// does not lower it, so within a run no number is given twice.
unsigned long pointer_id_count;

// Must hash an entry exactly as htab_hash_pointer hashes the bare pointer in printed_pointer_id.
// If the two differed, a known pointer would not be found and would get a second number.
hashval_t pointer_id_hash(const void *entry) {
  return htab_hash_pointer(static_cast<const pointer_id_entry *>(entry)->pointer);
}
// The two arguments differ in kind: the first is a stored entry, the second the bare pointer being
// looked up.
int pointer_id_equal(const void *entry, const void *pointer) {
  return static_cast<const pointer_id_entry *>(entry)->pointer == pointer;
}
// Decides whether an entry outlives a collection. Objects outside the collected heap keep their
// numbers for good, and the mark is asked for only when the pointer is a heap object.
int pointer_id_object_lives(const void *entry) {
  const void *pointer = static_cast<const pointer_id_entry *>(entry)->pointer;
  return !gc_heap_object_p(pointer) || gc_is_marked(pointer);
}

// ---------------------------------------------------------------------
// The nodes written in full in the current top-level call: 37 buckets by
// the node's address, each a list of cells.  Cells come from the tree
// module's permanent storage and are kept on a free list for later calls.

struct printed_cell {
  tree node;
  printed_cell *next;
};

constexpr int printed_bucket_count = 37;
// Cells stay here after a top-level call ends, until the next one empties the table. A node
// pointer left behind may therefore be stale, but it is never followed: lookups compare addresses,
// and only after the table has been emptied.
printed_cell *printed_buckets[printed_bucket_count];
printed_cell *free_printed_cells;
int print_depth;   // calls of print_tree_node_full in progress

// The bucket depends on the host address, which varies between runs. That does not reach the
// output, since the table is searched but never listed.
unsigned printed_bucket(tree node) {
  return unsigned(reinterpret_cast<uintptr_t>(node) % printed_bucket_count);
}

// Moves each cell to the free list instead of releasing it, because the cells live in permanent
// storage.
void empty_printed_table() {
  for (printed_cell *&bucket : printed_buckets) {
    while (printed_cell *cell = bucket) {
      // The bucket must step on before cell->next is overwritten with the free list, or the rest
      // of the bucket would be lost.
      bucket = cell->next;
      cell->next = free_printed_cells;
      free_printed_cells = cell;
    }
  }
}

// Whether the node was written in full already; enters it when not.
bool printed_before(tree node) {
  // A reference to the list head, so that the assignment at the end links the new cell into the
  // table itself.
  printed_cell *&bucket = printed_buckets[printed_bucket(node)];
  for (printed_cell *cell = bucket; cell; cell = cell->next)
    if (cell->node == node) return true;
  // Reached only when the search failed. A cell from the free list is preferred, so permanent
  // storage grows only up to the largest number of nodes written in full in one call.
  printed_cell *cell = free_printed_cells;
  if (cell) free_printed_cells = cell->next;
  else cell = static_cast<printed_cell *>(permanent_obstack_alloc(sizeof *cell));
  cell->node = node;
  cell->next = bucket;
  bucket = cell;
  return false;
}

// Indexed by built_in_class, so the order must follow that enumeration.
const char *const built_in_class_names[] = {"NOT_BUILT_IN", "BUILT_IN_FRONTEND", "BUILT_IN_MD",
                                            "BUILT_IN_NORMAL"};

// Indexed by built-in function code. The names come from the same list file by stringizing, so a
// code added there gets its name here.
const char *const built_in_function_names[] = {
#define DEF_BUILTIN_CODE(ENUM) #ENUM,
#include "tree/builtin-codes.def"
#undef DEF_BUILTIN_CODE
};
// Checks the count only: a list that differs in length from the enumeration stops the build.
static_assert(sizeof built_in_function_names / sizeof built_in_function_names[0] == END_BUILTINS);

// An empty string replaces a missing name, so the %s in print_head never receives a null pointer.
const char *code_name(tree node) {
  const char *name = tree_code_name[node->code];
  return name ? name : "";
}

// "PREFIX <CODE ID" and the node's name.
void print_head(FILE *f, const char *prefix, tree node) {
  // The node gets its number here, before its children are printed, so a node first met at the top
  // has a lower number than nodes first met below it.
  std::fprintf(f, "%s <%s 0x%lx", prefix, code_name(node), printed_pointer_id(node));
  if (tree_is_decl(node)) {
    if (tree name = decl_name(node)) std::fprintf(f, " %s", identifier_text(name));
  } else if (tree_is_type(node)) {
    // A type's name is either a bare identifier or a TYPE_DECL that may itself be unnamed. In
    // other cases no name is written.
    if (tree name = type_name(node)) {
      if (name->code == IDENTIFIER_NODE)
        std::fprintf(f, " %s", identifier_text(name));
      else if (name->code == TYPE_DECL && decl_name(name))
        std::fprintf(f, " %s", identifier_text(decl_name(name)));
    }
  }
  if (node->code == IDENTIFIER_NODE) std::fprintf(f, " %s", identifier_text(node));
}

// The value of an integer or real constant.
void print_constant_value(FILE *f, tree node) {
  // print_tree_node_brief calls this for every kind of node. Codes other than the two constants
  // fall through and print nothing.
  if (node->code == INTEGER_CST) {
    if (tree_overflow_p(node)) std::fputs(" overflow", f);
    uint32_t low = int_cst_low(node);
    int32_t high = int_cst_high(node);
    // The two words are shown in decimal where one word is enough. High -1 with low 0xfffffffb
    // prints -5, as 0u - low is 5. High -1 with low 0 is excluded because the negated low word
    // would be 0, so it prints as 0xffffffff00000000. High 1 with low 2 prints 0x100000002.
    if (high == 0)
      std::fprintf(f, " %u", low);
    else if (high == -1 && low != 0)
      std::fprintf(f, " -%u", 0u - low);
    else
      std::fprintf(f, " 0x%x%08x", uint32_t(high), low);
  } else if (node->code == REAL_CST) {
    if (tree_overflow_p(node)) std::fputs(" overflow", f);
    const real_value &value = real_cst_value(node);
    if (real_is_infinite(value)) {
      std::fputs(" Inf", f);
    } else if (real_is_nan(value)) {
      std::fputs(" Nan", f);
    } else {
      // Ample room: real_to_decimal_string asks for 20 digits after the point, which with sign,
      // leading digit, point and exponent comes to about 30 characters.
      char text[64];
      real_to_decimal_string(value, text);
      std::fprintf(f, " %s", text);
    }
  }
}

// The word brings its own leading space, so flags that are clear leave no gap.
void print_flag(FILE *f, bool set, const char *word) {
  if (set) std::fputs(word, f);
}

// A null node prints nothing, title included, because print_tree_node_full returns at once.
// Callers can therefore pass optional fields without testing them.
void print_child(FILE *f, const char *prefix, tree node, int indent) {
  print_tree_node_full(f, prefix, node, indent + 4);
}

// An RTL field on a line of its own.
void print_rtl_field(FILE *f, const char *title, rtx x, int indent) {
  // Unlike a null tree child, a null RTL field still gets its line, with (nil) as the value.
  print_newline_indent(f, indent + 4);
  std::fputs(title, f);
  if (x) print_rtx_indented(f, x, 0);
  else std::fputs("(nil)", f);
}

void print_common_flags(FILE *f, tree node) {
  print_flag(f, node->side_effects_flag, " side-effects");
  print_flag(f, node->readonly_flag, " readonly");
  print_flag(f, node->constant_flag, " constant");
  print_flag(f, node->addressable_flag, " addressable");
  print_flag(f, node->volatile_flag, " volatile");
  // On a FUNCTION_DECL the same bit is written a second time by print_declaration, as
  // built-in-nonansi.
  print_flag(f, node->unsigned_flag, " unsigned");
  print_flag(f, node->asm_written_flag, " asm_written");
  print_flag(f, node->used_flag, " used");
  print_flag(f, node->nothrow_flag, " nothrow");
  print_flag(f, node->public_flag, " public");
  print_flag(f, node->private_flag, " private");
  print_flag(f, node->protected_flag, " protected");
  print_flag(f, node->static_flag, " static");
  print_flag(f, node->deprecated_flag, " deprecated");
  print_flag(f, node->lang_flag_0, " tree_0");
  print_flag(f, node->lang_flag_1, " tree_1");
  print_flag(f, node->lang_flag_2, " tree_2");
  print_flag(f, node->lang_flag_3, " tree_3");
  print_flag(f, node->lang_flag_4, " tree_4");
  print_flag(f, node->lang_flag_5, " tree_5");
  print_flag(f, node->lang_flag_6, " tree_6");
}

void print_expression(FILE *f, tree node, int indent) {
  tree_code code = node->code;
  if (code == BIND_EXPR) {
    print_child(f, "vars", tree_operand(node, 0), indent);
    print_child(f, "body", tree_operand(node, 1), indent);
    print_child(f, "block", tree_operand(node, 2), indent);
  } else {
    int length = tree_code_length[code];
    // Operands from this index on hold RTL, not trees, and must go through exp_rtl_operand and the
    // RTL printer.
    int first_rtl = non_rtl_operand_count(code);
    for (int i = 0; i < length; ++i) {
      char title[24];
      if (i >= first_rtl) {
        // The title ends in a space because print_rtl_field writes the value straight after it.
        // Tree titles need none, since print_head supplies the space before the angle bracket.
        std::snprintf(title, sizeof title, "rtl %d ", i);
        print_rtl_field(f, title, exp_rtl_operand(node, i), indent);
      } else {
        std::snprintf(title, sizeof title, "arg %d", i);
        print_child(f, title, tree_operand(node, i), indent);
      }
    }
  }
  if (code == EXPR_WITH_FILE_LOCATION) {
    print_newline_indent(f, indent + 4);
    tree file = tree_operand(node, 1);
    // Line and column share one word: the low 12 bits are the column, the rest the line. For
    // example 0x2a007 prints as 42:7. Columns above 4095 cannot be represented.
    uint32_t where = exp_extra(node);
    if (file)
      std::fprintf(f, "%s:%d:%d", identifier_text(file), int(where >> 12), int(where & 0xfff));
    else
      std::fputs("(no file info)", f);
  }
  print_child(f, "chain", node->chain, indent);
}

void print_block(FILE *f, tree node, int indent) {
  tree_block *b = as_block(node);
  print_child(f, "vars", b->vars, indent);
  // The links between a block and its enclosing block can form a cycle. The recursion ends because
  // printed_before makes the second visit come out in the one-line form.
  print_child(f, "supercontext", b->supercontext, indent);
  print_child(f, "subblocks", b->subblocks, indent);
  print_child(f, "chain", node->chain, indent);
  print_child(f, "abstract_origin", b->abstract_origin, indent);
}

void print_constant_or_exceptional(FILE *f, tree node, int indent) {
  switch (node->code) {
    case IDENTIFIER_NODE:
      language_hooks.print_identifier(f, node, indent);
      break;
    case TREE_LIST:
      print_child(f, "purpose", list_purpose(node), indent);
      print_child(f, "value", list_value(node), indent);
      print_child(f, "chain", node->chain, indent);
      break;
    case TREE_VEC:
      // Null elements print nothing, but the titles keep the true index: a vector with only
      // elements 0 and 2 set shows "elt 0" and "elt 2".
      for (int i = 0; i < vec_length(node); ++i) {
        char title[24];
        std::snprintf(title, sizeof title, "elt %d", i);
        print_child(f, title, vec_elt(node, i), indent);
      }
      break;
    case INTEGER_CST:
    case REAL_CST:
      print_constant_value(f, node);
      break;
    case COMPLEX_CST:
      print_child(f, "real", complex_real(node), indent);
      print_child(f, "imag", complex_imag(node), indent);
      break;
    case VECTOR_CST: {
      int i = 0;
      // The elements hang on a list. Only each list_value is passed on, so the list cells
      // themselves are neither printed nor numbered.
      for (tree element = vector_elements(node); element; element = element->chain, ++i) {
        char title[24];
        std::snprintf(title, sizeof title, "elt%d: ", i);
        print_child(f, title, list_value(element), indent);
      }
      break;
    }
    case STRING_CST:
      // The text is written as it stands, without escapes, and stops at the first zero byte.
      std::fprintf(f, " \"%s\"", string_pointer(node) ? string_pointer(node) : "");
      break;
    default:
      // Codes of class 'x' without a case above belong to the language front end. A constant code
      // without a case adds nothing here.
      if (tree_class(node) == 'x') language_hooks.print_node_extra(f, node, indent);
      break;
  }
}

void print_declaration(FILE *f, tree node, int indent) {
  tree_decl *d = as_decl(node);
  tree_code code = node->code;
  print_flag(f, d->ignored_flag, " ignored");
  print_flag(f, d->abstract_flag, " abstract");
  print_flag(f, d->in_system_header_flag, " in_system_header");
  print_flag(f, d->common_flag, " common");
  print_flag(f, d->external_flag, " external");
  print_flag(f, d->weak_flag, " weak");

  // The register bit means "packed" on fields and "no static chain" on
  // functions.
  print_flag(f, code != FIELD_DECL && code != FUNCTION_DECL && d->regdecl_flag, " regdecl");
  print_flag(f, d->nonlocal_flag, " nonlocal");
  // These bits are read by declaration code: regdecl_flag, for instance, is written as regdecl,
  // packed or no-static-chain depending on the node.
  if (code == FUNCTION_DECL) {
    print_flag(f, d->inline_flag, " inline");
    print_flag(f, d->built_in_class != NOT_BUILT_IN, " built-in");
    print_flag(f, node->unsigned_flag, " built-in-nonansi");
    print_flag(f, d->regdecl_flag, " no-static-chain");
  }
  if (code == FIELD_DECL) {
    print_flag(f, d->regdecl_flag, " packed");
    print_flag(f, d->bit_field_flag, " bit-field");
    print_flag(f, d->non_addressable, " nonaddressable");
  }
  print_flag(f, code == PARM_DECL && d->transparent_union, " transparent-union");
  print_flag(f, d->virtual_flag, " virtual");
  print_flag(f, d->defer_output, " defer-output");
  print_flag(f, d->lang_flag_0, " decl_0");
  print_flag(f, d->lang_flag_1, " decl_1");
  print_flag(f, d->lang_flag_2, " decl_2");
  print_flag(f, d->lang_flag_3, " decl_3");
  print_flag(f, d->lang_flag_4, " decl_4");
  print_flag(f, d->lang_flag_5, " decl_5");
  print_flag(f, d->lang_flag_6, " decl_6");
  print_flag(f, d->lang_flag_7, " decl_7");

  std::fprintf(f, " %s", mode_name(decl_mode(node)));
  std::fprintf(f, " file %s line %d", d->file ? d->file : "(nil)", int(d->line));
  print_child(f, "size", d->size, indent);
  print_child(f, "unit size", d->size_unit, indent);

  if (code == FUNCTION_DECL && d->built_in_class != NOT_BUILT_IN) {
    // Read only for built-in functions. Machine-specific codes are printed as plain numbers, since
    // built_in_function_names covers the normal codes; a code beyond the table prints as "?".
    unsigned function = decl_function_code(node);
    if (d->built_in_class == BUILT_IN_MD)
      std::fprintf(f, " built-in BUILT_IN_MD %d", int(function));
    else
      std::fprintf(f, " built-in %s:%s", built_in_class_names[d->built_in_class],
                   function < unsigned(END_BUILTINS) ? built_in_function_names[function] : "?");
  }
  print_flag(f, d->user_align, " user");
  // A function's alignment word holds its built-in function code.
  if (code != FUNCTION_DECL) std::fprintf(f, " align %d", int(decl_align(node)));
  if (code == FIELD_DECL) std::fprintf(f, " offset_align %u", decl_offset_align(node));
  std::fprintf(f, " alias set %d", int(d->pointer_alias_set));

  // The offset accessors are called for fields alone, as are the argument accessors for parameters
  // and functions further down.
  if (code == FIELD_DECL) {
    print_child(f, "offset", decl_field_offset(node), indent);
    print_child(f, "bit offset", decl_field_bit_offset(node), indent);
  }
  print_child(f, "context", d->context, indent);
  print_child(f, "attributes", d->attributes, indent);
  print_child(f, "abstract_origin", d->abstract_origin, indent);
  if (code == FUNCTION_DECL) {
    print_child(f, "arguments", d->arguments, indent);
    print_child(f, "result", d->result, indent);
  }
  print_child(f, "initial", d->initial, indent);
  if (code == PARM_DECL) {
    print_child(f, "arg-type", decl_arg_type(node), indent);
    print_child(f, "arg-type-as-written", decl_arg_type_as_written(node), indent);
    if (rtx incoming = decl_incoming_rtl(node)) print_rtl_field(f, "incoming-rtl ", incoming, indent);
  }
  // The saved instructions are not printed, just identified. Their number comes from the same
  // counter as those of the tree nodes, so it takes a place in the sequence.
  if (code == FUNCTION_DECL && decl_saved_insns(node)) {
    print_newline_indent(f, indent + 4);
    std::fprintf(f, "saved-insns 0x%lx", printed_pointer_id(decl_saved_insns(node)));
  }
  language_hooks.print_decl_extra(f, node, indent);
  // Each successor on the chain nests one level deeper than its predecessor. Starting at indent 0,
  // declarations at 0, 4 and 8 can be written in full; the fourth, at 12, comes out in one line,
  // which ends the walk.
  print_child(f, "chain", node->chain, indent);
}

void print_type(FILE *f, tree node, int indent) {
  tree_type *t = as_type(node);
  tree_code code = node->code;
  // The no-force-BLK bit marks the size types among the integer types.
  print_flag(f, t->no_force_blk_flag, " no-force-blk");
  // The code is tested first, so type_is_size_type is asked about integer types only.
  print_flag(f, code == INTEGER_TYPE && type_is_size_type(node), " sizetype");
  print_flag(f, t->string_flag, " string-flag");
  print_flag(f, t->needs_constructing_flag, " needs-constructing");
  print_flag(f, (code == RECORD_TYPE || code == UNION_TYPE || code == QUAL_UNION_TYPE) &&
                    t->transparent_union_flag,
             " transparent-union");
  print_flag(f, t->packed_flag, " packed");
  print_flag(f, t->lang_flag_0, " type_0");
  print_flag(f, t->lang_flag_1, " type_1");
  print_flag(f, t->lang_flag_2, " type_2");
  print_flag(f, t->lang_flag_3, " type_3");
  print_flag(f, t->lang_flag_4, " type_4");
  print_flag(f, t->lang_flag_5, " type_5");
  print_flag(f, t->lang_flag_6, " type_6");

  std::fprintf(f, " %s", mode_name(type_mode(node)));
  print_child(f, "size", t->size, indent);
  print_child(f, "unit size", t->size_unit, indent);
  print_flag(f, t->user_align, " user");
  std::fprintf(f, " align %d", int(t->align));
  std::fprintf(f, " symtab %d", t->symtab.address);
  std::fprintf(f, " alias set %d", int(t->alias_set));
  print_child(f, "attributes", t->attributes, indent);

  // Each kind of type has its own fields, so the accessors below are used only under the matching
  // codes. Types without a case get just the common parts.
  switch (code) {
    case INTEGER_TYPE:
    case REAL_TYPE:
    case CHAR_TYPE:
      std::fprintf(f, " precision %d", int(t->precision));
      print_child(f, "min", t->min_value, indent);
      print_child(f, "max", t->max_value, indent);
      break;
    case ENUMERAL_TYPE:
      print_child(f, "values", type_values(node), indent);
      break;
    case OFFSET_TYPE:
      print_child(f, "basetype", type_offset_base(node), indent);
      break;
    case METHOD_TYPE:
      print_child(f, "method basetype", type_method_base(node), indent);
      print_child(f, "arg-types", type_arg_types(node), indent);
      break;
    case FUNCTION_TYPE:
      print_child(f, "arg-types", type_arg_types(node), indent);
      break;
    case ARRAY_TYPE:
    case SET_TYPE:
      print_child(f, "domain", type_domain(node), indent);
      break;
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      print_child(f, "fields", type_fields(node), indent);
      break;
    default:
      break;
  }
  print_child(f, "context", t->context, indent);
  // One column short of a child's indent, because the one-line form starts with a space of its
  // own. The line break is written even when both pointers below are null.
  print_newline_indent(f, indent + 3);
  // The pointer type refers back to this type, which by now is in the printed table, so that
  // reference comes out in one line.
  print_child(f, "pointer_to_this", t->pointer_to, indent);
  print_child(f, "reference_to_this", t->reference_to, indent);
  language_hooks.print_type_extra(f, node, indent);
  print_child(f, "chain", node->chain, indent);
}

}  // namespace

// Finds or creates the number of a pointer. It serves tree nodes and other records alike, as the
// address is used purely as a key.
unsigned long printed_pointer_id(const void *pointer) {
  if (!pointer) return 0;
  if (!pointer_ids) {
    // Entries come from xmalloc, hence free as the deleter, both when the table is emptied and
    // when a collection drops an entry.
    pointer_ids = htab_create(61, pointer_id_hash, pointer_id_equal, [](void *entry) { std::free(entry); });
    gc_register_hash_root(pointer_ids, pointer_id_object_lives, nullptr);
  }
  // The key is the pointer, not an entry: the search is given its hash.
  void **slot = htab_find_slot_with_hash(pointer_ids, pointer, htab_hash_pointer(pointer), INSERT);
  // A slot already filled means the pointer was seen before. An empty one has been reserved by
  // INSERT and must be filled before the table is used again.
  if (*slot) return static_cast<pointer_id_entry *>(*slot)->id;
  auto *entry = static_cast<pointer_id_entry *>(xmalloc(sizeof(pointer_id_entry)));
  *entry = {pointer, ++pointer_id_count};
  *slot = entry;
  return entry->id;
}

void reset_tree_printer() {
  // The table stays registered: it is emptied, not deleted.
  if (pointer_ids) htab_empty(pointer_ids);
  // The next pointer printed is numbered 1 again, so numbers from before the reset must not be
  // compared with later ones.
  pointer_id_count = 0;
  empty_printed_table();
  // Makes the next call of print_tree_node_full count as top-level, whatever state an earlier call
  // left.
  print_depth = 0;
}

void print_newline_indent(FILE *stream, int count) {
  // At indent 0 nothing is written, so a top-level node starts wherever the stream stands. The
  // width argument pads an empty string to count spaces.
  if (count > 0) std::fprintf(stream, "\n%*s", count, "");
}

// Prints no children and leaves the printed table alone, so a node shown this way can still be
// written in full later in the same call.
void print_tree_node_brief(FILE *stream, const char *prefix, tree node, int indent) {
  if (!node) return;
  if (indent > 0) std::fputc(' ', stream);
  print_head(stream, prefix, node);
  print_constant_value(stream, node);
  std::fputc('>', stream);
}

void print_tree_node_full(FILE *stream, const char *prefix, tree node, int indent) {
  if (!node) return;
  // Only a top-level call clears the table. Nested calls, including those made through the
  // language hooks, must share it, or repeats would be written in full and cycles followed again.
  if (print_depth == 0) empty_printed_table();

  char cls = tree_class(node);
  // The order of the tests matters: printed_before enters the node as a side effect, so it comes
  // last. A node cut short by depth is then not marked, and may appear in full at a shallower
  // place. With steps of four from indent 0, full nodes reach 24 and types and declarations reach
  // 8.
  if (indent > 24 || ((cls == 't' || cls == 'd') && indent >= 9) || node->code == ERROR_MARK ||
      printed_before(node)) {
    print_tree_node_brief(stream, prefix, node, indent);
    return;
  }

  // Raised only after the early returns and lowered once at the end, so the count stays balanced.
  ++print_depth;
  print_newline_indent(stream, indent);
  print_head(stream, prefix, node);

  if (node->code == INTEGER_CST) {
    // Integer constants are frequent as sizes and bounds, so their type is given in one line and
    // only at indent 4 or less. At indent 8 just the value is shown.
    if (indent <= 4 && node->type) {
      print_tree_node_brief(stream, "type", node->type, indent + 4);
      print_newline_indent(stream, indent + 3);
    }
  } else if (node->type) {
    print_child(stream, "type", node->type, indent);
    // The type may have taken many lines, so the flags start afresh. Each brings a leading space,
    // which puts the first at indent + 4.
    print_newline_indent(stream, indent + 3);
  }

  print_common_flags(stream, node);

  // The class letter picks the printer. The expression classes share one, since their operands are
  // all reached by index; a class not listed gets only its head, type and common flags.
  switch (cls) {
    case 'e':
    case '<':
    case '1':
    case '2':
    case 'r':
    case 's':
      print_expression(stream, node, indent);
      break;
    case 'b':
      print_block(stream, node, indent);
      break;
    case 'c':
    case 'x':
      print_constant_or_exceptional(stream, node, indent);
      break;
    case 'd':
      print_declaration(stream, node, indent);
      break;
    case 't':
      print_type(stream, node, indent);
      break;
    default:
      break;
  }
  // Closes the bracket opened by print_head, after all nested nodes.
  std::fputc('>', stream);
  --print_depth;
}
