// Tree dumps.
//
// A dump writes its root as @1 and then, in the order they were first
// referred to, every node reachable from it: one record per node, its
// index, its code name and its fields.  A field that refers to a node
// gives the node's index, handing out the next one when the node is new;
// the queue of nodes still to be written is first in, first out.  A
// record type's base-class record is written as a "binfo", not as the
// vector it is made of.
//
// Fields are laid out in columns 15 characters wide from column 25 on;
// before a field a line past column 55 is broken and continued at column
// 25, otherwise the line is padded to the next column.  The column is
// counted by the fixed width of each kind of field (an integer is 14
// characters, an index 8, the code name ends at column 25), not by what a
// wide value actually writes.

#include "tree/tree-dump.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "c-family/c-common.h"
#include "core/diagnostic.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "support/xmalloc.h"
#include "tree/print-tree.h"
#include "tree/tree.h"

namespace {

struct tree_dump_kind_row {
  const char *suffix;
  const char *option;
  int flags;
  int state;
};

tree_dump_kind_row tree_dump_kinds[] = {
#define TREE_DUMP_KIND(sym, suffix, option) {suffix, option, 0, 0},
#include "tree/tree-dump.def"
#undef TREE_DUMP_KIND
};
static_assert(sizeof tree_dump_kinds / sizeof tree_dump_kinds[0] == TREE_DUMP_KIND_COUNT);

struct tree_dump_flag_word {
  const char *name;
  int value;
};

constexpr tree_dump_flag_word tree_dump_flag_words[] = {
    {"address", TREE_DUMP_ADDRESS},
    {"slim", TREE_DUMP_SLIM},
    {"all", TREE_DUMP_ALL},
};
static_assert(sizeof tree_dump_flag_words / sizeof tree_dump_flag_words[0] == 3);

constexpr int start_column = 25;
constexpr int last_column = 55;
constexpr int column_width = 15;

}  // namespace

// ---------------------------------------------------------------------
// Kinds and options.

int tree_dump_kind_state(tree_dump_kind kind) { return tree_dump_kinds[kind].state; }
const char *tree_dump_kind_option(tree_dump_kind kind) { return tree_dump_kinds[kind].option; }
int tree_dump_kind_flags(tree_dump_kind kind) { return tree_dump_kinds[kind].flags; }

int parse_tree_dump_option(const char *text) {
  for (tree_dump_kind_row &kind : tree_dump_kinds) {
    size_t length = std::strlen(kind.option);
    if (std::strncmp(text, kind.option, length) != 0) continue;
    int flags = 0;
    const char *p = text + length;
    while (*p) {
      if (*p == '-') {
        ++p;
        continue;
      }
      const char *end = std::strchr(p, '-');
      if (!end) end = p + std::strlen(p);
      size_t word_length = size_t(end - p);
      bool known = false;
      for (const tree_dump_flag_word &word : tree_dump_flag_words)
        if (std::strlen(word.name) == word_length && std::memcmp(word.name, p, word_length) == 0) {
          flags |= word.value;
          known = true;
          break;
        }
      if (!known)
        diag_warning("ignoring unknown option `%.*s' in `-f%s'", int(word_length), p, kind.option);
      p = end;
    }
    kind.flags = flags;
    kind.state = -1;
    return 1;
  }
  return 0;
}

FILE *begin_tree_dump(tree_dump_kind kind, int *flags) {
  tree_dump_kind_row &row = tree_dump_kinds[kind];
  if (row.state == 0) return nullptr;
  if (flags) *flags = row.flags;
  char *name = concat(dump_base ? dump_base : "", row.suffix, nullptr);
  FILE *stream = std::fopen(name, row.state < 0 ? "w" : "a");
  if (stream) row.state = 1;
  else diag_error("could not open dump file `%s'", name);
  std::free(name);
  return stream;
}

void end_tree_dump(tree_dump_kind, FILE *stream) {
  if (stream) std::fclose(stream);
}

void reset_tree_dumps() {
  for (tree_dump_kind_row &row : tree_dump_kinds) row.flags = row.state = 0;
}

// ---------------------------------------------------------------------
// Layout of fields.

namespace {

// Writes with printf and keeps the column.
__attribute__((format(printf, 2, 3))) void dump_printf(tree_dump_state *state,
                                                         const char *format, ...) {
  va_list args;
  va_start(args, format);
  int n = std::vfprintf(state->stream, format, args);
  va_end(args);
  if (n > 0) state->column += n;
}

// Breaks the line or pads it to the next column before a field.
void dump_maybe_newline(tree_dump_state *state) {
  if (state->column > last_column) {
    std::fprintf(state->stream, "\n%*s", start_column, "");
    state->column = start_column;
    return;
  }
  int extra = (state->column - start_column) % column_width;
  if (extra > 0) {
    std::fprintf(state->stream, "%*s", column_width - extra, "");
    state->column += column_width - extra;
  }
}

// The index of a node, queued and numbered when it is new.  The record
// of a node keeps its index shifted left by one, the low bit telling that
// the node is written as a base-class record.
unsigned dump_queue_node(tree_dump_state *state, tree node, bool binfo = false) {
  splay_tree_key key = reinterpret_cast<uintptr_t>(node);
  if (splay_tree_node n = splay_tree_lookup(state->nodes, key)) return unsigned(n->value >> 1);
  unsigned index = ++state->node_count;
  splay_tree_insert(state->nodes, key, (splay_tree_value(index) << 1) | (binfo ? 1 : 0));
  tree_dump_queue_cell *cell = state->free_cells;
  if (cell) state->free_cells = cell->next;
  else cell = static_cast<tree_dump_queue_cell *>(xmalloc(sizeof *cell));
  cell->node = node;
  cell->next = nullptr;
  if (state->queue_end) state->queue_end->next = cell;
  else state->queue = cell;
  state->queue_end = cell;
  return index;
}

// An index counts as 8 characters, however many digits it has.
void dump_index(tree_dump_state *state, unsigned index) {
  std::fprintf(state->stream, "@%-6u ", index);
  state->column += 8;
}

}  // namespace

void dump_child_field(tree_dump_state *state, const char *field, tree node) {
  if (!node) return;
  dump_maybe_newline(state);
  dump_printf(state, "%-4s: ", field);
  dump_index(state, dump_queue_node(state, node));
}

// An integer field counts as 14 characters, however wide its value.
void dump_int_field(tree_dump_state *state, const char *field, int value) {
  dump_maybe_newline(state);
  std::fprintf(state->stream, "%-4s: %-7d ", field, value);
  state->column += 14;
}

void dump_string_field(tree_dump_state *state, const char *field, const char *text) {
  dump_maybe_newline(state);
  dump_printf(state, "%-4s: %-7s ", field, text ? text : "");
}

void dump_flag_word(tree_dump_state *state, const char *word) {
  dump_maybe_newline(state);
  dump_printf(state, "%-13s ", word);
}

void dump_pointer_field(tree_dump_state *state, const char *field, const void *pointer) {
  dump_maybe_newline(state);
  dump_printf(state, "%-4s: %-8lx ", field, printed_pointer_id(pointer));
}

namespace {

// A child written as a base-class record.
void dump_binfo_field(tree_dump_state *state, const char *field, tree binfo) {
  if (!binfo) return;
  dump_maybe_newline(state);
  dump_printf(state, "%-4s: ", field);
  dump_index(state, dump_queue_node(state, binfo, true));
}

bool dump_as_binfo_p(tree_dump_state *state, tree node) {
  splay_tree_node n = splay_tree_lookup(state->nodes, reinterpret_cast<uintptr_t>(node));
  return n && (n->value & 1);
}

// A base-class record: its access, whether it is virtual, the class and
// the records of its own bases.
void dump_binfo(tree_dump_state *state, tree binfo) {
  if (binfo->public_flag) dump_flag_word(state, "pub");
  else if (binfo->protected_flag) dump_flag_word(state, "prot");
  else if (binfo->private_flag) dump_flag_word(state, "priv");
  if (binfo->static_flag) dump_flag_word(state, "virt");
  dump_child_field(state, "type", binfo_type(binfo));
  dump_child_field(state, "base", binfo_base_types(binfo));
}

}  // namespace

bool dump_follows_chain(const tree_dump_state *state, tree node) {
  return !(state->flags & TREE_DUMP_SLIM) || node == state->root;
}

// ---------------------------------------------------------------------
// One node.

namespace {

void dump_operands(tree_dump_state *state, tree t, std::initializer_list<const char *> names) {
  int i = 0;
  for (const char *name : names) dump_child_field(state, name, tree_operand(t, i++));
}

// The fields every declaration has.
void dump_decl_common(tree_dump_state *state, tree t) {
  tree name = decl_name(t);
  dump_child_field(state, "name", name);
  tree assembler_name = decl_assembler_name(t);
  if (assembler_name && assembler_name != name) dump_child_field(state, "mngl", assembler_name);
  dump_child_field(state, "type", t->type);
  dump_child_field(state, "scpe", decl_context(t));
  if (const char *file = decl_file(t)) {
    const char *slash = std::strrchr(file, '/');
    dump_maybe_newline(state);
    dump_printf(state, "srcp: %s:%-6d ", slash ? slash + 1 : file, decl_line(t));
  }
  if (as_decl(t)->artificial_flag) dump_flag_word(state, "artificial");
  if (dump_follows_chain(state, t)) dump_child_field(state, "chan", t->chain);
}

// The fields every type has.
void dump_type_common(tree_dump_state *state, tree t) {
  int quals = language_hooks.type_qualifier_bits(t);
  if (quals) {
    dump_maybe_newline(state);
    dump_printf(state, "qual: %c%c%c     ", (quals & TYPE_QUAL_CONST) ? 'c' : ' ',
                (quals & TYPE_QUAL_VOLATILE) ? 'v' : ' ', (quals & TYPE_QUAL_RESTRICT) ? 'r' : ' ');
  }
  dump_child_field(state, "name", type_name(t));
  tree main = type_main_variant(t);
  if (main && main != t) dump_child_field(state, "unql", main);
  dump_child_field(state, "size", type_size(t));
  dump_int_field(state, "algn", int(type_align(t)));
}

// Whether the high word of an integer constant adds to what its low word
// says when read as a signed number.
bool int_cst_high_needed(tree t) {
  int32_t sign_of_low = (int_cst_low(t) & 0x80000000u) ? -1 : 0;
  return int_cst_high(t) != sign_of_low;
}

// The statements of the C front end: their line, their operands and the
// next statement of the body.
bool dump_statement(tree_dump_state *state, tree t) {
  switch (t->code) {
    case EXPR_STMT:
    case COMPOUND_STMT:
    case DECL_STMT:
    case IF_STMT:
    case FOR_STMT:
    case WHILE_STMT:
    case DO_STMT:
    case RETURN_STMT:
    case BREAK_STMT:
    case CONTINUE_STMT:
    case SWITCH_STMT:
    case GOTO_STMT:
    case LABEL_STMT:
    case ASM_STMT:
    case SCOPE_STMT:
    case FILE_STMT:
    case CASE_LABEL:
    case CLEANUP_STMT:
      break;
    default:
      return false;
  }
  dump_int_field(state, "line", int(exp_extra(t)));
  switch (t->code) {
    case EXPR_STMT:
    case RETURN_STMT:
      dump_operands(state, t, {"expr"});
      break;
    case COMPOUND_STMT:
      dump_operands(state, t, {"body"});
      break;
    case DECL_STMT:
      dump_operands(state, t, {"decl"});
      break;
    case IF_STMT:
      dump_operands(state, t, {"cond", "then", "else"});
      break;
    case FOR_STMT:
      dump_operands(state, t, {"init", "cond", "expr", "body"});
      break;
    case WHILE_STMT:
    case SWITCH_STMT:
      dump_operands(state, t, {"cond", "body"});
      break;
    case DO_STMT:
      dump_child_field(state, "body", tree_operand(t, 1));
      dump_child_field(state, "cond", tree_operand(t, 0));
      break;
    case GOTO_STMT:
      dump_operands(state, t, {"dest"});
      break;
    case LABEL_STMT:
      dump_operands(state, t, {"labl"});
      break;
    case ASM_STMT:
      if (tree_operand(t, 0)) dump_flag_word(state, "volatile");
      dump_child_field(state, "strg", tree_operand(t, 1));
      dump_child_field(state, "outs", tree_operand(t, 2));
      dump_child_field(state, "ins", tree_operand(t, 3));
      dump_child_field(state, "clbr", tree_operand(t, 4));
      break;
    case SCOPE_STMT:
      // Flag 0: the scope begins here; flag 3: it has no cleanups; no
      // block: the scope was nullified.
      dump_flag_word(state, t->lang_flag_0 ? "begn" : "end");
      if (!tree_operand(t, 0)) dump_flag_word(state, "null");
      if (!t->lang_flag_3) dump_flag_word(state, "clnp");
      break;
    case CASE_LABEL:
      dump_operands(state, t, {"low", "high"});
      break;
    case CLEANUP_STMT:
      dump_operands(state, t, {"decl", "expr"});
      break;
    default:
      break;
  }
  if (dump_follows_chain(state, t)) dump_child_field(state, "next", t->chain);
  return true;
}

void dump_by_code(tree_dump_state *state, tree t) {
  switch (t->code) {
    case IDENTIFIER_NODE:
      dump_string_field(state, "strg", identifier_text(t));
      dump_int_field(state, "lngt", int(identifier_length(t)));
      break;
    case TREE_LIST:
      dump_child_field(state, "purp", list_purpose(t));
      dump_child_field(state, "valu", list_value(t));
      dump_child_field(state, "chan", t->chain);
      break;
    case TREE_VEC: {
      dump_int_field(state, "lngt", vec_length(t));
      for (int i = 0; i < vec_length(t); ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%u", unsigned(i));
        dump_child_field(state, name, vec_elt(t, i));
      }
      break;
    }
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
      dump_int_field(state, "prec", int(type_precision(t)));
      if (t->unsigned_flag) dump_flag_word(state, "unsigned");
      dump_child_field(state, "min", type_min_value(t));
      dump_child_field(state, "max", type_max_value(t));
      if (t->code == ENUMERAL_TYPE) dump_child_field(state, "csts", type_values(t));
      break;
    case REAL_TYPE:
      dump_int_field(state, "prec", int(type_precision(t)));
      break;
    case POINTER_TYPE:
      dump_child_field(state, "ptd", t->type);
      break;
    case REFERENCE_TYPE:
      dump_child_field(state, "refd", t->type);
      break;
    case METHOD_TYPE:
      dump_child_field(state, "clas", type_method_base(t));
      dump_child_field(state, "retn", t->type);
      dump_child_field(state, "prms", type_arg_types(t));
      break;
    case FUNCTION_TYPE:
      dump_child_field(state, "retn", t->type);
      dump_child_field(state, "prms", type_arg_types(t));
      break;
    case ARRAY_TYPE:
      dump_child_field(state, "elts", t->type);
      dump_child_field(state, "domn", type_domain(t));
      break;
    case RECORD_TYPE:
    case UNION_TYPE:
      dump_flag_word(state, t->code == RECORD_TYPE ? "struct" : "union");
      dump_child_field(state, "flds", type_fields(t));
      dump_child_field(state, "fncs", type_methods(t));
      dump_binfo_field(state, "binf", type_binfo(t));
      break;
    case INTEGER_CST:
      if (int_cst_high_needed(t)) dump_int_field(state, "high", int_cst_high(t));
      dump_int_field(state, "low", int32_t(int_cst_low(t)));
      break;
    case STRING_CST:
      dump_maybe_newline(state);
      dump_printf(state, "strg: %-7s ", string_pointer(t) ? string_pointer(t) : "");
      dump_int_field(state, "lngt", string_length(t));
      break;
    case FUNCTION_DECL:
      dump_child_field(state, "args", decl_arguments(t));
      if (!decl_initial(t)) dump_flag_word(state, "undefined");
      dump_flag_word(state, t->public_flag ? "extern" : "static");
      dump_child_field(state, "body", as_decl(t)->saved_tree);
      break;
    case CONST_DECL:
      dump_child_field(state, "cnst", decl_initial(t));
      break;
    case VAR_DECL:
    case PARM_DECL:
    case FIELD_DECL:
    case RESULT_DECL:
      if (t->code == PARM_DECL) dump_child_field(state, "argt", decl_arg_type(t));
      else dump_child_field(state, "init", decl_initial(t));
      dump_child_field(state, "size", decl_size(t));
      dump_int_field(state, "algn", int(decl_align(t)));
      if (t->code == FIELD_DECL) {
        if (as_decl(t)->bit_field_flag) dump_flag_word(state, "bitfield");
        if (decl_field_offset(t) && decl_field_bit_offset(t))
          dump_child_field(state, "bpos", field_bit_position(t));
      } else if (t->code == VAR_DECL || t->code == PARM_DECL) {
        dump_int_field(state, "used", t->used_flag);
        if (as_decl(t)->regdecl_flag) dump_flag_word(state, "register");
      }
      break;
    case COMPONENT_REF:
    case ARRAY_REF:
    case ARRAY_RANGE_REF:
    case COMPOUND_EXPR:
    case MODIFY_EXPR:
    case INIT_EXPR:
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case PREDECREMENT_EXPR:
    case PREINCREMENT_EXPR:
    case POSTDECREMENT_EXPR:
    case POSTINCREMENT_EXPR:
      dump_operands(state, t, {"op 0", "op 1"});
      break;
    case INDIRECT_REF:
    case CLEANUP_POINT_EXPR:
    case TRUTH_NOT_EXPR:
    case SAVE_EXPR:
    case ADDR_EXPR:
      dump_operands(state, t, {"op 0"});
      break;
    case CONSTRUCTOR:
      dump_child_field(state, "elts", constructor_elements(t));
      break;
    case TARGET_EXPR:
      dump_operands(state, t, {"decl", "init", "clnp", "init"});
      break;
    case COND_EXPR:
      dump_operands(state, t, {"op 0", "op 1", "op 2"});
      break;
    case BIND_EXPR:
      dump_operands(state, t, {"vars", "body"});
      break;
    case CALL_EXPR:
      dump_operands(state, t, {"fn", "args"});
      break;
    case EXIT_EXPR:
      dump_operands(state, t, {"cond"});
      break;
    case LOOP_EXPR:
      dump_operands(state, t, {"body"});
      break;
    case EXPR_WITH_FILE_LOCATION:
      dump_operands(state, t, {"expr"});
      break;
    case STMT_EXPR:
      dump_operands(state, t, {"stmt"});
      break;
    default:
      dump_statement(state, t);
      break;
  }
}

void dump_node(tree_dump_state *state, tree t) {
  state->column = 0;
  dump_index(state, dump_queue_node(state, t));
  // The first field follows the code name at its own column, however
  // long the name.
  bool binfo = dump_as_binfo_p(state, t);
  const char *name = binfo ? "binfo" : tree_code_name[t->code] ? tree_code_name[t->code] : "";
  std::fprintf(state->stream, "%-16s ", name);
  state->column = start_column;
  if (binfo) {
    dump_binfo(state, t);
    if (state->flags & TREE_DUMP_ADDRESS) dump_pointer_field(state, "addr", t);
    std::fputc('\n', state->stream);
    return;
  }

  switch (tree_class(t)) {
    case '1':
      dump_child_field(state, "type", t->type);
      dump_operands(state, t, {"op 0"});
      break;
    case '2':
    case '<':
      dump_child_field(state, "type", t->type);
      dump_operands(state, t, {"op 0", "op 1"});
      break;
    case 'e':
    case 'c':
      dump_child_field(state, "type", t->type);
      break;
    case 'd':
      dump_decl_common(state, t);
      break;
    case 't':
      dump_type_common(state, t);
      break;
    default:
      break;
  }

  if (!language_hooks.dump_lang_node(state, t)) dump_by_code(state, t);

  if (state->flags & TREE_DUMP_ADDRESS) dump_pointer_field(state, "addr", t);
  std::fputc('\n', state->stream);
}

}  // namespace

void dump_tree_nodes(tree root, int flags, FILE *stream) {
  if (!root) return;
  tree_dump_state state{};
  state.stream = stream;
  state.root = root;
  state.flags = flags;
  state.nodes = splay_tree_new(splay_tree_compare_pointers, nullptr, nullptr);
  dump_queue_node(&state, root);
  while (tree_dump_queue_cell *cell = state.queue) {
    state.queue = cell->next;
    if (!state.queue) state.queue_end = nullptr;
    cell->next = state.free_cells;
    state.free_cells = cell;
    dump_node(&state, cell->node);
  }
  while (tree_dump_queue_cell *cell = state.free_cells) {
    state.free_cells = cell->next;
    std::free(cell);
  }
  splay_tree_delete(state.nodes);
}
