// Alias sets: numbering, subset relations and conflict tests; memory
// dependence analysis over the bases and values of addresses.
#include "rtl/alias.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "target-i386/i386.h"
#include "tree/tree.h"
#include "rtl/cfganal.h"
#include "rtl/cselib.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "support/splay-tree.h"
#include "support/xmalloc.h"

namespace {
// The subset relation is kept as the recorded edges themselves, each with
// the time (the count of records before it) at which it was made.  A
// record copies into the superset the subsets its subset had then, so B
// is a subset of A when a path of edges A -> S1 -> ... -> B exists whose
// times fall strictly from each edge to the next: the subsets of S1 that
// came later were never copied into A.  A subset 0 is an edge to 0 (the
// set then conflicts with everything).  Memory is one edge per record;
// copying the subsets at every level instead made a chain of n nested
// types take memory in n squared.
struct alias_subset_edge {
  int32_t subset;
  uint32_t time;
};
struct alias_set_entry {
  std::vector<alias_subset_edge> edges;  // in the order recorded
  // The search's marks: the latest bound this set was reached with in
  // the search numbered `search`.
  uint32_t search = 0;
  uint32_t bound = 0;
};
// Indexed by set number; a set that never had a subset recorded has no
// edges (or lies beyond the end).
std::vector<alias_set_entry> alias_set_entries;
uint32_t alias_record_time = 0;
uint32_t alias_search_number = 0;
std::vector<std::pair<int32_t, uint32_t>> alias_search_stack;
}  // namespace

static int32_t last_alias_set;
static int32_t varargs_alias_set_value = -1;
static int32_t frame_alias_set_value = -1;
uint64_t argument_registers;

static alias_set_entry *lookup_alias_set_entry(int32_t set) {
  if (set <= 0 || size_t(set) >= alias_set_entries.size()) return nullptr;
  return &alias_set_entries[size_t(set)];
}

void init_alias_analysis_once() {
  argument_registers = 0;
  for (int r = 0; r < first_pseudo_register; r++)
    if (ix86_function_arg_regno_p(r) && hard_reg_mode_valid_p(r, SI)) argument_registers |= uint64_t(1) << r;
}

int32_t new_alias_set() {
  if (!flag_strict_aliasing) return 0;
  return ++last_alias_set;
}

void record_alias_subset(int32_t superset, int32_t subset) {
  if (superset == subset) return;
  if (superset == 0) report_internal_abort("alias.c", 310, "record_alias_subset");
  if (superset < 0) return;  // no set number is negative
  if (size_t(superset) >= alias_set_entries.size()) alias_set_entries.resize(size_t(superset) + 1);
  alias_set_entries[size_t(superset)].edges.push_back({subset, ++alias_record_time});
}

// Whether `target` or set 0 is a subset of `from`: a walk over the edges
// whose times fall along the path.  A set is walked again only when it is
// reached with a later bound than before (a later bound admits more).
static bool subset_or_zero_p(int32_t from, int32_t target) {
  if (!lookup_alias_set_entry(from)) return false;
  if (++alias_search_number == 0) {
    for (alias_set_entry &entry : alias_set_entries) entry.search = 0;
    alias_search_number = 1;
  }
  alias_search_stack.clear();
  alias_search_stack.push_back({from, UINT32_MAX});
  while (!alias_search_stack.empty()) {
    auto [set, bound] = alias_search_stack.back();
    alias_search_stack.pop_back();
    alias_set_entry *entry = lookup_alias_set_entry(set);
    if (!entry) continue;
    // The edges made before the bound, latest first.
    for (size_t i = entry->edges.size(); i-- > 0;) {
      const alias_subset_edge edge = entry->edges[i];
      if (edge.time >= bound) continue;
      if (edge.subset == 0 || edge.subset == target) return true;
      alias_set_entry *next = lookup_alias_set_entry(edge.subset);
      if (!next || next->edges.empty()) continue;
      if (next->search == alias_search_number && next->bound >= edge.time) continue;
      next->search = alias_search_number;
      next->bound = edge.time;
      alias_search_stack.push_back({edge.subset, edge.time});
    }
  }
  return false;
}

bool alias_sets_conflict_p(int32_t set1, int32_t set2) {
  if (set1 == 0 || set2 == 0 || set1 == set2) return true;
  return subset_or_zero_p(set1, set2) || subset_or_zero_p(set2, set1);
}

bool mems_in_disjoint_alias_sets_p(rtx mem1, rtx mem2) {
  return !alias_sets_conflict_p(mem_alias_set(mem1), mem_alias_set(mem2));
}

int32_t varargs_alias_set() {
  if (varargs_alias_set_value == -1) varargs_alias_set_value = new_alias_set();
  return varargs_alias_set_value;
}

int32_t frame_alias_set() {
  if (frame_alias_set_value == -1) frame_alias_set_value = new_alias_set();
  return frame_alias_set_value;
}

// ---------------------------------------------------------------------
// Sets of trees.

bool aggregate_type_p(tree type) {
  switch (type->code) {
    case ARRAY_TYPE:
    case SET_TYPE:
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      return true;
    default:
      return false;
  }
}

static bool conversion_code_p(tree_code code) {
  return code == CONVERT_EXPR || code == NOP_EXPR || code == NON_LVALUE_EXPR;
}

// A conversion whose operand has the same machine mode (and is not the
// error node).
static bool same_mode_conversion_p(tree t) {
  if (!conversion_code_p(t->code)) return false;
  tree op = tree_operand(t, 0);
  return op && op != error_mark_tree && op->type && t->type && type_mode(op->type) == type_mode(t->type);
}

static tree placeholder_object(tree t) { return lookup_placeholder_object(t, nullptr); }

// The component of an array type is never marked as never aliased here:
// no front end of this system marks one.
static bool nonaliased_component_p(tree) { return false; }

bool readonly_fields_p(tree type) {
  if (!type) return false;
  if (type->code != RECORD_TYPE && type->code != UNION_TYPE && type->code != QUAL_UNION_TYPE) return false;
  for (tree field = type_fields(type); field; field = field->chain)
    if (field->code == FIELD_DECL && (field->readonly_flag || readonly_fields_p(field->type))) return true;
  return false;
}

bool objects_must_conflict_p(tree type1, tree type2) {
  if (!type1 && !type2) return false;
  if (readonly_fields_p(type1) || readonly_fields_p(type2)) return false;
  if ((type1 && type1->readonly_flag) || (type2 && type2->readonly_flag)) return false;
  if (type1 == type2) return true;
  if (type1 && type2 && type1->volatile_flag && type2->volatile_flag) return true;
  bool aggregate1 = type1 && aggregate_type_p(type1), aggregate2 = type2 && aggregate_type_p(type2);
  if (aggregate1 != aggregate2) return false;
  return alias_sets_conflict_p(type1 ? get_alias_set(type1) : 0, type2 ? get_alias_set(type2) : 0);
}

bool can_address_p(tree t) {
  if (!reference_component_p(t)) return true;
  switch (t->code) {
    case BIT_FIELD_REF:
      return false;
    case COMPONENT_REF:
      return !as_decl(tree_operand(t, 1))->non_addressable && get_alias_set(tree_operand(t, 0)->type) != 0 &&
             can_address_p(tree_operand(t, 0));
    case ARRAY_REF:
    case ARRAY_RANGE_REF:
      return !nonaliased_component_p(tree_operand(t, 0)->type) && get_alias_set(tree_operand(t, 0)->type) != 0 &&
             can_address_p(tree_operand(t, 0));
    default:
      return false;
  }
}

tree base_decl_of_pointer(tree t) {
  if (!t || t == error_mark_tree || !t->type) return nullptr;
  if (t->type->code != POINTER_TYPE && t->type->code != REFERENCE_TYPE) return nullptr;
  if (tree_is_decl(t)) return t;
  if (!tree_is_expression(t)) return nullptr;
  // The operands that hold RTL (a saved expression's value, an RTL
  // expression's sequence) are no trees and have no base.
  int trees = non_rtl_operand_count(t->code);
  auto operand_base = [&](int i) { return i < trees ? base_decl_of_pointer(tree_operand(t, i)) : nullptr; };
  switch (tree_code_length[t->code]) {
    case 1:
      return operand_base(0);
    case 2: {
      tree d0 = operand_base(0);
      tree d1 = operand_base(1);
      if (!d0) return d1;
      if (!d1) return d0;
      return d0 == d1 ? d0 : nullptr;
    }
    case 3: {
      tree found = nullptr;
      for (int i = 0; i < 3; i++) {
        tree d = operand_base(i);
        if (!d) continue;
        if (found && d != found) return nullptr;
        found = d;
      }
      return found;
    }
    default:
      return nullptr;
  }
}

void record_component_alias_sets(tree type) {
  int32_t superset = get_alias_set(type);
  if (superset == 0) return;
  switch (type->code) {
    case ARRAY_TYPE:
      if (!nonaliased_component_p(type)) record_alias_subset(superset, get_alias_set(type->type));
      break;
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      for (tree field = type_fields(type); field; field = field->chain)
        if (field->code == FIELD_DECL && !as_decl(field)->non_addressable)
          record_alias_subset(superset, get_alias_set(field->type));
      break;
    case COMPLEX_TYPE:
      record_alias_subset(superset, get_alias_set(type->type));
      break;
    default:
      break;
  }
}

int32_t get_alias_set(tree t) {
  if (!flag_strict_aliasing || !t || t == error_mark_tree) return 0;
  if (!tree_is_type(t) && (!t->type || t->type == error_mark_tree)) return 0;
  if (!tree_is_type(t)) {
    tree s = t;
    while (same_mode_conversion_p(s)) s = tree_operand(s, 0);
    int set = language_hooks.type_alias_set(s);
    if (set != -1) return set;

    tree inner = t;
    for (;;) {
      if (inner->code == PLACEHOLDER_EXPR) {
        tree object = placeholder_object(inner);
        if (!object) break;
        inner = object;
      } else if (reference_component_p(inner) || same_mode_conversion_p(inner)) {
        inner = tree_operand(inner, 0);
      } else {
        break;
      }
    }
    if (inner->code == INDIRECT_REF) {
      tree decl = base_decl_of_pointer(tree_operand(inner, 0));
      if (decl && as_decl(decl)->pointer_alias_set != -1) {
        int32_t &pointer_set = as_decl(decl)->pointer_alias_set;
        if (pointer_set == -2) {
          int32_t pointed = get_alias_set(decl->type->type);
          if (pointed != 0) {
            pointer_set = new_alias_set();
            record_alias_subset(pointed, pointer_set);
          }
        }
        // A restrict pointer to something that may alias anything gets no
        // set of its own: it may alias anything too.
        return pointer_set == -2 ? 0 : pointer_set;
      }
      if (inner->type && inner->type->code == VOID_TYPE) return 0;
    }

    for (;;) {
      if (s->code == PLACEHOLDER_EXPR) {
        tree object = placeholder_object(s);
        if (!object) break;
        s = object;
      } else if (reference_component_p(s) && !can_address_p(s)) {
        s = tree_operand(s, 0);
      } else if (same_mode_conversion_p(s)) {
        s = tree_operand(s, 0);
      } else {
        break;
      }
    }
    if (s->code == VAR_DECL && decl_rtl(s) && code_of(decl_rtl(s)) == MEM) return mem_alias_set(decl_rtl(s));
    t = s->type;
    if (!t) return 0;
  }

  t = type_main_variant(t) ? type_main_variant(t) : t;
  if (as_type(t)->alias_set != -1) return as_type(t)->alias_set;
  int32_t set = language_hooks.type_alias_set(t);
  if (set != -1) return set;
  if (t->code == FUNCTION_TYPE)
    set = 0;
  else if (t->code == VECTOR_TYPE)
    set = get_alias_set(t->type);
  else
    set = new_alias_set();
  as_type(t)->alias_set = set;
  if (t->code == COMPLEX_TYPE || aggregate_type_p(t)) record_component_alias_sets(t);
  return set;
}

// ---------------------------------------------------------------------
// Per-function tables of base values and known register values.
//
// A base is an address rtx: in VOID around a register for an incoming
// argument register, in SI around one of the stack and frame registers,
// in SI around a const_int for an object whose address was first stored
// into a register; or a symbol_ref or label_ref for a static object.

rtx *reg_base_value;
int reg_base_value_size;
rtx *alias_invariant;
int alias_invariant_size;

static rtx *new_reg_base_value;
static unsigned char *reg_seen;
static rtx *reg_known_value;
static unsigned char *reg_known_equiv_p;
static int reg_known_value_size;
static bool copying_arguments;
static int32_t base_value_id;
// What a pass of begin_alias_analysis read of the tables that the passes
// carry from one to the next (null outside it): the registers whose base
// it looked up, and for each known value whether it was written in the
// pass (1) and whether it was read before its first write there (2).  A
// next pass reads the same and so writes the same unless a base it read
// changed at the end of the pass or a value it read before writing was
// written later in the pass; then no further pass is needed.
static unsigned char *base_read;
static unsigned char *known_access;
static bool known_read_early;
// One more than the highest register whose new base a pass wrote (at
// least the hard registers): beyond it the new and the old bases are null.
static int base_written_limit;

constexpr int max_alias_loop_passes = 10;


static bool reg_number_p(rtx x, int regno) { return x && code_of(x) == REG && reg_number(x) == regno; }

// A register that points into the frame: the frame and stack registers
// and the virtual registers.
static bool frame_pointer_regno_p(int regno) {
  return regno == hard_frame_pointer_regnum || regno == stack_pointer_regnum || regno == arg_pointer_regnum ||
         regno == frame_pointer_regnum || (regno >= first_pseudo_register && regno <= last_virtual_register);
}

// The number of sets life analysis counted for a register.
static int reg_set_count(int regno) {
  const reg_info_record *info = reg_info_of(regno);
  return info ? info->set_count : 0;
}

rtx find_base_value(rtx src) {
  switch (code_of(src)) {
    case SYMBOL_REF:
    case LABEL_REF:
      return src;

    case REG: {
      int regno = reg_number(src);
      // Argument registers have known bases at the start of the function,
      // which the register may lose later.
      if (hard_regno_p(regno) && copying_arguments) return new_reg_base_value[regno];
      // Not for hard registers that are not fixed: their values at entry
      // could make a circular chain.
      if ((!hard_regno_p(regno) || hard_reg_is_fixed[regno]) && regno < reg_base_value_size) {
        if (base_read) base_read[regno] = 1;
        if (reg_base_value[regno]) return reg_base_value[regno];
      }
      return src;
    }

    case MEM:
      // An argument read from its stack slot before the function begins.
      if (copying_arguments) {
        rtx address = mem_address(src);
        if (reg_number_p(address, arg_pointer_regnum) ||
            (code_of(address) == PLUS && reg_number_p(rtx_op(address, 0), arg_pointer_regnum)))
          return gen_rtx_fmt_e(ADDRESS, VOID, src);
      }
      return nullptr;

    case CONST:
      src = rtx_op(src, 0);
      if (code_of(src) != PLUS && code_of(src) != MINUS) return nullptr;
      [[fallthrough]];
    case PLUS:
    case MINUS: {
      rtx src0 = rtx_op(src, 0), src1 = rtx_op(src, 1);
      // A register known to hold a pointer is the base.
      if (code_of(src0) == REG && reg_pointer_p(src0)) return find_base_value(src0);
      if (code_of(src1) == REG && reg_pointer_p(src1)) return find_base_value(src1);
      if (code_of(src0) == REG)
        if (rtx base = find_base_value(src0)) src0 = base;
      if (code_of(src1) == REG)
        if (rtx base = find_base_value(src1)) src1 = base;
      // A named object or a special address is the base.
      auto named = [](rtx x) {
        return code_of(x) == SYMBOL_REF || code_of(x) == LABEL_REF || (code_of(x) == ADDRESS && mode_of(x) != VOID);
      };
      if (named(src0)) return src0;
      if (named(src1)) return src1;
      // Otherwise the operand that is not a constant offset.
      if (code_of(src1) == CONST_INT || constant_p(src0)) return find_base_value(src0);
      if (code_of(src0) == CONST_INT || constant_p(src1)) return find_base_value(src1);
      return nullptr;
    }

    case LO_SUM:
      return find_base_value(rtx_op(src, 1));

    case AND:
      if (code_of(rtx_op(src, 1)) == CONST_INT && int_value(rtx_op(src, 1)) != 0)
        return find_base_value(rtx_op(src, 0));
      return nullptr;

    case TRUNCATE:
      if (mode_size(mode_of(src)) < mode_size(pointer_mode)) return nullptr;
      return find_base_value(rtx_op(src, 0));

    case HIGH:
    case PRE_INC:
    case PRE_DEC:
    case POST_INC:
    case POST_DEC:
    case PRE_MODIFY:
    case POST_MODIFY:
    case ZERO_EXTEND:
    case SIGN_EXTEND:
      return find_base_value(rtx_op(src, 0));

    default:
      return nullptr;
  }
}

void record_set(rtx dest, rtx store, void *) {
  if (code_of(dest) != REG) return;
  int regno = reg_number(dest);
  if (regno < 0 || regno >= reg_base_value_size) report_internal_abort("alias.c", 1015, "record_set");
  if (regno >= base_written_limit) base_written_limit = regno + 1;

  if (!store) {
    // A first set with no source: a unique object, unless the register
    // was set before.
    if (reg_seen[regno]) {
      new_reg_base_value[regno] = nullptr;
      return;
    }
    reg_seen[regno] = 1;
    new_reg_base_value[regno] = gen_rtx_fmt_e(ADDRESS, pointer_mode, gen_rtx_CONST_INT(VOID, base_value_id++));
    return;
  }
  if (code_of(store) == CLOBBER) {
    new_reg_base_value[regno] = nullptr;
    return;
  }

  rtx src = set_src(store);
  if (new_reg_base_value[regno]) {
    // A later set keeps the base only when the new value derives from the
    // old one.
    bool keeps = false;
    switch (code_of(src)) {
      case LO_SUM:
      case MINUS:
        keeps = reg_number_p(rtx_op(src, 0), regno) || reg_number_p(rtx_op(src, 1), regno);
        break;
      case PLUS: {
        rtx other = reg_number_p(rtx_op(src, 0), regno)   ? rtx_op(src, 1)
                    : reg_number_p(rtx_op(src, 1), regno) ? rtx_op(src, 0)
                                                          : nullptr;
        keeps = other && !find_base_value(other);
        break;
      }
      case AND:
        keeps = reg_number_p(rtx_op(src, 0), regno) && code_of(rtx_op(src, 1)) == CONST_INT;
        break;
      default:
        break;
    }
    if (!keeps) new_reg_base_value[regno] = nullptr;
  } else if ((!hard_regno_p(regno) || !hard_reg_is_fixed[regno]) && !reg_seen[regno]) {
    new_reg_base_value[regno] = find_base_value(src);
  }
  reg_seen[regno] = 1;
}

void record_base_value(int regno, rtx value, bool invariant) {
  if (regno < 0 || regno >= reg_base_value_size) return;
  if (invariant && alias_invariant && regno < alias_invariant_size) alias_invariant[regno] = value;
  if (code_of(value) == REG) {
    if (reg_number(value) < reg_base_value_size) reg_base_value[regno] = reg_base_value[reg_number(value)];
    return;
  }
  reg_base_value[regno] = find_base_value(value);
}

// What the single set of an insn can tell about the value of its
// destination pseudo register throughout the function, worked out from
// the insn alone; record_known_value applies it to the tables.
namespace {
struct known_value_candidate {
  rtx set;
  rtx note_value;  // an equal or equivalent value from a note, or null
  int32_t regno;
  int32_t from;           // a pseudo the source adds to, or -1
  bool note_equiv;        // the note is REG_EQUIV
  signed char invariant;  // the source does not vary: 1, it does: 0, not known yet: -1
};
}  // namespace

// The candidate of insn; false when it tells nothing.
static bool known_value_candidate_of(rtx insn, known_value_candidate &c) {
  rtx set = code_of(insn_pattern(insn)) == SET ? insn_pattern(insn) : insn_single_set(insn);
  if (!set || code_of(set_dest(set)) != REG || hard_regno_p(reg_number(set_dest(set)))) return false;
  rtx dest = set_dest(set), src = set_src(set);
  int regno = reg_number(dest);
  if (regno >= reg_known_value_size) return false;
  bool set_once = reg_set_count(regno) == 1;
  rtx note = nullptr;
  if (insn_reg_notes(insn)) {
    note = set_once ? lookup_reg_note(insn, REG_EQUAL, nullptr) : nullptr;
    if (!note) note = lookup_reg_note(insn, REG_EQUIV, nullptr);
  }
  c.set = set;
  c.regno = regno;
  c.from = -1;
  c.invariant = -1;
  c.note_value = nullptr;
  c.note_equiv = false;
  if (note && code_of(note_datum(note)) != EXPR_LIST && !rtx_varies_p(note_datum(note), true) &&
      !reg_overlap_mentioned_p(dest, note_datum(note))) {
    c.note_value = note_datum(note);
    c.note_equiv = note_kind(note) == REG_EQUIV;
    return true;
  }
  // Without a note only a register set once has a known value.
  if (!set_once) return false;
  if (code_of(src) == PLUS && code_of(rtx_op(src, 0)) == REG && !hard_regno_p(reg_number(rtx_op(src, 0))) &&
      reg_number(rtx_op(src, 0)) < reg_known_value_size)
    c.from = reg_number(rtx_op(src, 0));
  return true;
}

// Records what a candidate tells.  Only the value of the register the
// source adds to is read from the tables; whether the source varies is
// worked out once, when first needed.
static void record_known_value(known_value_candidate &c) {
  int regno = c.regno;
  // Called only from begin_alias_analysis, which tracks the accesses.
  auto write = [regno](rtx value) {
    reg_known_value[regno] = value;
    if (known_access[regno] & 2) known_read_early = true;
    known_access[regno] |= 1;
  };
  if (c.note_value) {
    write(c.note_value);
    reg_known_equiv_p[regno] = c.note_equiv;
    return;
  }
  rtx src = set_src(c.set);
  if (c.from >= 0) {
    int from = c.from;
    if (!(known_access[from] & 1)) known_access[from] |= 2;
    if (reg_known_value[from] && code_of(rtx_op(src, 1)) == CONST_INT) {
      write(rtx_add_constant(reg_known_value[from], int_value(rtx_op(src, 1))));
      reg_known_equiv_p[regno] = 0;
      return;
    }
  }
  if (c.invariant < 0) c.invariant = !rtx_varies_p(src, true);
  if (c.invariant) {
    write(src);
    reg_known_equiv_p[regno] = 0;
  }
}

namespace {
// What one walk over the insns for the bases does, in order: the stores
// record_set is given (of registers only: it passes over the rest), the
// known-value candidates, and the end of the argument copies.  The insns
// do not change during the analysis and each of these is worked out from
// an insn alone, so a later walk replays the first walk's list.
struct base_walk_step {
  enum kind_t : unsigned char { store, known, arguments_end } kind;
  rtx dest, store_rtx;      // store: record_set's operands
  uint32_t candidate;       // known: index into base_walk_candidates
};
// The steps, in a buffer kept from one analysis to the next.  A walk of
// more steps than the buffer may hold keeps none (base_walk_overflow), and
// the walks after it are made in full: the buffer stays small beside a
// large function's other tables.
base_walk_step *base_walk_steps;
size_t base_walk_step_count, base_walk_step_capacity;
std::vector<known_value_candidate> base_walk_candidates;
bool base_walk_overflow;
constexpr size_t max_kept_base_walk_steps = size_t(1) << 16;

inline void keep_base_walk_step(base_walk_step step) {
  if (base_walk_overflow) return;
  if (base_walk_step_count == base_walk_step_capacity) {
    if (base_walk_step_capacity >= max_kept_base_walk_steps) {
      base_walk_overflow = true;
      return;
    }
    base_walk_step_capacity = base_walk_step_capacity ? 2 * base_walk_step_capacity : 1024;
    base_walk_steps =
        static_cast<base_walk_step *>(xrealloc(base_walk_steps, base_walk_step_capacity * sizeof(base_walk_step)));
  }
  base_walk_steps[base_walk_step_count++] = step;
}

void record_and_keep_set(rtx dest, rtx store, void *) {
  if (code_of(dest) == REG) keep_base_walk_step({base_walk_step::store, dest, store, 0});
  record_set(dest, store, nullptr);
}
}  // namespace

// walk_pattern_stores(pattern, record_and_keep_set), with a store of a
// register and a parallel of them taken inline: a set or clobber of a
// register is the one store the walk gives for it, and the walk takes the
// elements of a parallel from the last.
static void record_stores(rtx pattern) {
  auto register_store = [](rtx x) {
    return (code_of(x) == SET || code_of(x) == CLOBBER) && code_of(set_dest(x)) == REG;
  };
  if (register_store(pattern)) {
    record_and_keep_set(set_dest(pattern), pattern, nullptr);
  } else if (code_of(pattern) == PARALLEL && rtx_vec(pattern, 0)) {
    rtvec v = rtx_vec(pattern, 0);
    for (int i = rtvec_len(v) - 1; i >= 0; i--) {
      rtx elt = rtvec_elt(v, i);
      if (register_store(elt))
        record_and_keep_set(set_dest(elt), elt, nullptr);
      else
        walk_pattern_stores(elt, record_and_keep_set, nullptr);
    }
  } else {
    walk_pattern_stores(pattern, record_and_keep_set, nullptr);
  }
}

// The first walk: records the bases and known values of the insns and
// keeps the steps for the walks after it.
static void first_base_walk() {
  base_walk_step_count = 0;
  base_walk_candidates.clear();
  base_walk_overflow = false;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      if (reload_done && insn_in_prologue_or_epilogue_p(insn)) continue;
      rtx pattern = insn_pattern(insn);
      if (code_of(pattern) == SET && insn_reg_notes(insn) && lookup_reg_note(insn, REG_NOALIAS, nullptr)) {
        record_and_keep_set(set_dest(pattern), nullptr, nullptr);
      } else {
        record_stores(pattern);
      }
      known_value_candidate c;
      if (known_value_candidate_of(insn, c)) {
        if (base_walk_overflow) {
          record_known_value(c);
        } else {
          base_walk_candidates.push_back(c);
          keep_base_walk_step({base_walk_step::known, nullptr, nullptr, uint32_t(base_walk_candidates.size() - 1)});
          record_known_value(base_walk_candidates.back());
        }
      }
    } else if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_FUNCTION_BEG) {
      copying_arguments = false;
      keep_base_walk_step({base_walk_step::arguments_end, nullptr, nullptr, 0});
    }
  }
}

// A later walk: the steps of the first, replayed.
static void repeated_base_walk() {
  for (size_t i = 0; i < base_walk_step_count; i++) {
    const base_walk_step &step = base_walk_steps[i];
    switch (step.kind) {
      case base_walk_step::store:
        record_set(step.dest, step.store_rtx, nullptr);
        break;
      case base_walk_step::known:
        record_known_value(base_walk_candidates[step.candidate]);
        break;
      case base_walk_step::arguments_end:
        copying_arguments = false;
        break;
    }
  }
}

void begin_alias_analysis() {
  int n = pseudo_reg_limit();
  reg_known_value_size = n;
  reg_known_value = static_cast<rtx *>(xcalloc(size_t(n), sizeof(rtx)));
  reg_known_equiv_p = static_cast<unsigned char *>(xcalloc(size_t(n), 1));
  gc_register_rtx_root(reg_known_value, n);

  // Twice the registers that exist now: room for those later passes make.
  reg_base_value_size = 2 * n;
  reg_base_value = static_cast<rtx *>(xcalloc(size_t(reg_base_value_size), sizeof(rtx)));
  gc_register_rtx_root(reg_base_value, reg_base_value_size);
  new_reg_base_value = static_cast<rtx *>(xmalloc(size_t(reg_base_value_size) * sizeof(rtx)));
  reg_seen = static_cast<unsigned char *>(xmalloc(size_t(reg_base_value_size)));
  if (!reload_done && flag_unroll_loops) {
    alias_invariant = static_cast<rtx *>(xrealloc(alias_invariant, size_t(reg_base_value_size) * sizeof(rtx)));
    alias_invariant_size = reg_base_value_size;
    std::memset(alias_invariant, 0, size_t(reg_base_value_size) * sizeof(rtx));
  }

  // The bases propagate along copies in chain order; a copy met before the
  // set it copies needs another pass.
  base_read = static_cast<unsigned char *>(xmalloc(size_t(reg_base_value_size)));
  known_access = static_cast<unsigned char *>(xmalloc(size_t(n)));
  bool changed;
  int pass = 0;
  int base_seen_limit = first_pseudo_register;
  // Only record_set writes the new bases and the marks of registers seen,
  // so after the first pass only what the pass before wrote is cleared.
  int clear_limit = reg_base_value_size;
  do {
    changed = false;
    base_value_id = 0;
    copying_arguments = true;
    std::memset(new_reg_base_value, 0, size_t(clear_limit) * sizeof(rtx));
    std::memset(reg_seen, 0, size_t(clear_limit));
    std::memset(base_read, 0, size_t(reg_base_value_size));
    std::memset(known_access, 0, size_t(n));
    known_read_early = false;
    base_written_limit = first_pseudo_register;
    for (int r = 0; r < first_pseudo_register; r++)
      if (argument_registers & (uint64_t(1) << r))
        new_reg_base_value[r] = gen_rtx_fmt_e(ADDRESS, VOID, gen_rtx_REG(SI, r));
    new_reg_base_value[stack_pointer_regnum] = gen_rtx_fmt_e(ADDRESS, pointer_mode, stack_pointer_reg);
    new_reg_base_value[arg_pointer_regnum] = gen_rtx_fmt_e(ADDRESS, pointer_mode, arg_pointer_reg);
    new_reg_base_value[frame_pointer_regnum] = gen_rtx_fmt_e(ADDRESS, pointer_mode, frame_pointer_reg);
    new_reg_base_value[hard_frame_pointer_regnum] = gen_rtx_fmt_e(ADDRESS, pointer_mode, hard_frame_pointer_reg);

    if (pass == 0 || base_walk_overflow)
      first_base_walk();
    else
      repeated_base_walk();

    bool read_changed = known_read_early;
    for (int r = 0; r < base_written_limit; r++)
      if (new_reg_base_value[r] && !rtx_equal_p(new_reg_base_value[r], reg_base_value[r])) {
        reg_base_value[r] = new_reg_base_value[r];
        changed = true;
        read_changed |= base_read[r] != 0;
      }
    // A pass that read nothing it changed would be repeated exactly, and
    // that repetition, changing nothing, would end the loop.
    base_seen_limit = std::max(base_seen_limit, base_written_limit);
    clear_limit = base_written_limit;
    if (changed && !read_changed) break;
  } while (changed && ++pass < max_alias_loop_passes);
  std::free(base_read);
  base_read = nullptr;
  std::free(known_access);
  known_access = nullptr;

  // A pseudo with no known value is known to hold itself.
  for (int r = first_pseudo_register; r < n; r++)
    if (!reg_known_value[r]) reg_known_value[r] = current_emit_status->reg_rtx[r];

  // No base may name another register; chains are followed to their end.
  // Only the registers some pass wrote have a base.
  int base_limit = base_seen_limit;
  pass = 0;
  do {
    changed = false;
    pass++;
    for (int r = 0; r < base_limit; r++) {
      rtx base = reg_base_value[r];
      if (base && code_of(base) == REG) {
        int from = reg_number(base);
        reg_base_value[r] = from == r || from >= reg_base_value_size ? nullptr : reg_base_value[from];
        changed = true;
      }
    }
  } while (changed && pass < max_alias_loop_passes);

  std::free(new_reg_base_value);
  new_reg_base_value = nullptr;
  std::free(reg_seen);
  reg_seen = nullptr;
}

void finish_alias_analysis() {
  if (reg_known_value) vgc_del_root(reg_known_value);
  std::free(reg_known_value);
  reg_known_value = nullptr;
  std::free(reg_known_equiv_p);
  reg_known_equiv_p = nullptr;
  reg_known_value_size = 0;
  if (reg_base_value) vgc_del_root(reg_base_value);
  std::free(reg_base_value);
  reg_base_value = nullptr;
  reg_base_value_size = 0;
  std::free(alias_invariant);
  alias_invariant = nullptr;
  alias_invariant_size = 0;
}

// ---------------------------------------------------------------------
// Canonical addresses and their equality.

rtx canon_rtx(rtx x) {
  switch (code_of(x)) {
    case REG: {
      int regno = reg_number(x);
      if (!hard_regno_p(regno) && regno < reg_known_value_size && reg_known_value[regno] &&
          reg_known_value[regno] != x)
        return canon_rtx(reg_known_value[regno]);
      return x;
    }
    case PLUS: {
      rtx x0 = canon_rtx(rtx_op(x, 0)), x1 = canon_rtx(rtx_op(x, 1));
      if (x0 == rtx_op(x, 0) && x1 == rtx_op(x, 1)) return x;
      if (code_of(x0) == CONST_INT) return rtx_add_constant(x1, int_value(x0));
      if (code_of(x1) == CONST_INT) return rtx_add_constant(x0, int_value(x1));
      return gen_rtx_fmt_ee(PLUS, mode_of(x), x0, x1);
    }
    case MEM: {
      rtx address = canon_rtx(mem_address(x));
      return address == mem_address(x) ? x : replace_mem_address_unchecked(x, address);
    }
    default:
      return x;
  }
}

static bool strings_equal_p(const char *a, const char *b) {
  return a == b || (a && b && std::strcmp(a, b) == 0);
}

bool rtx_equal_for_memref_p(rtx x, rtx y) {
  if (!x && !y) return true;
  if (!x || !y) return false;
  x = canon_rtx(x);
  y = canon_rtx(y);
  if (x == y) return true;
  rtx_code code = code_of(x);
  if (code != code_of(y) || mode_of(x) != mode_of(y)) return false;

  switch (code) {
    case VALUE:
      return cselib_value_of(x) == cselib_value_of(y);
    case REG:
      return reg_number(x) == reg_number(y);
    case LABEL_REF:
      return label_ref_label(x) == label_ref_label(y);
    case SYMBOL_REF:
      return strings_equal_p(symbol_name(x), symbol_name(y));
    case CONST_INT:
    case CONST_DOUBLE:
      // Equal constants are shared, so these would have been identical.
      return false;
    case ADDRESSOF:
      return addressof_regno(x) == addressof_regno(y) && rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 0));
    default:
      break;
  }

  char cls = rtx_class(code);
  if (code == EQ || code == NE || cls == 'c')
    return (rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 0)) &&
            rtx_equal_for_memref_p(rtx_op(x, 1), rtx_op(y, 1))) ||
           (rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 1)) &&
            rtx_equal_for_memref_p(rtx_op(x, 1), rtx_op(y, 0)));
  if (cls == '<' || cls == '2')
    return rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 0)) && rtx_equal_for_memref_p(rtx_op(x, 1), rtx_op(y, 1));
  if (cls == '1') return rtx_equal_for_memref_p(rtx_op(x, 0), rtx_op(y, 0));

  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
      case 'i':
        if (rtx_int(x, i) != rtx_int(y, i)) return false;
        break;
      case 'E':
        if (rtx_vec_len(x, i) != rtx_vec_len(y, i)) return false;
        for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
          if (!rtx_equal_for_memref_p(rtx_vec_elt(x, i, j), rtx_vec_elt(y, i, j))) return false;
        break;
      case 'e':
        if (!rtx_equal_for_memref_p(rtx_op(x, i), rtx_op(y, i))) return false;
        break;
      case 's':
        if (!strings_equal_p(rtx_str(x, i), rtx_str(y, i))) return false;
        break;
      case '0':
        break;
      default:
        report_internal_abort("alias.c", 1142, "rtx_equal_for_memref_p");
    }
  }
  return true;
}

rtx address_for_value(rtx x) {
  if (code_of(x) != VALUE) return x;
  cselib_value *v = cselib_value_of(x);
  // A constant or any other expression can only be what v was made for.
  if (v->origin) return v->origin;
  return v->locations ? v->locations->loc : x;
}

// ---------------------------------------------------------------------
// Address conflict tests.

rtx find_base_term(rtx x) {
  x = ix86_strip_gotoff_address(x);
  switch (code_of(x)) {
    case REG:
      return reg_number(x) < reg_base_value_size ? reg_base_value[reg_number(x)] : nullptr;

    case VALUE:
      // Memory locations have no base term.
      for (cselib_location *l = cselib_value_of(x)->other_locations; l; l = l->other_next)
        if (rtx base = find_base_term(l->loc)) return base;
      return nullptr;

    case ADDRESSOF:
      return find_base_term(frame_pointer_reg);

    case CONST:
      x = rtx_op(x, 0);
      if (code_of(x) != PLUS && code_of(x) != MINUS) return nullptr;
      [[fallthrough]];
    case PLUS:
    case MINUS:
    case LO_SUM: {
      rtx x0 = rtx_op(x, 0), x1 = rtx_op(x, 1);
      if (pic_table_reg && x0 == pic_table_reg && constant_p(x1)) return find_base_term(x1);
      // A register known to hold a pointer decides.
      if (code_of(x0) == REG && reg_pointer_p(x0)) return find_base_term(x0);
      if (code_of(x1) == REG && reg_pointer_p(x1)) return find_base_term(x1);
      auto useful = [](rtx base) {
        return base && (code_of(base) == SYMBOL_REF || code_of(base) == LABEL_REF ||
                        (code_of(base) == ADDRESS && mode_of(base) != VOID));
      };
      rtx base0 = find_base_term(x0);
      if (useful(base0)) return base0;
      rtx base1 = find_base_term(x1);
      if (useful(base1)) return base1;
      return nullptr;
    }

    case AND:
      if (code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) != 0) return find_base_term(rtx_op(x, 0));
      return nullptr;

    case TRUNCATE:
      if (mode_size(mode_of(x)) < mode_size(pointer_mode)) return nullptr;
      return find_base_term(rtx_op(x, 0));

    case HIGH:
    case PRE_INC:
    case PRE_DEC:
    case POST_INC:
    case POST_DEC:
    case PRE_MODIFY:
    case POST_MODIFY:
    case ZERO_EXTEND:
    case SIGN_EXTEND:
      return find_base_term(rtx_op(x, 0));

    case SYMBOL_REF:
    case LABEL_REF:
      return x;

    default:
      return nullptr;
  }
}

// The base term of an address, looked for again in its canonical form
// when expensive optimisations are on.
static rtx base_term_or_canonical(rtx x) {
  rtx base = find_base_term(x);
  if (!base && flag_expensive_optimizations) {
    rtx c = canon_rtx(x);
    if (c != x) base = find_base_term(c);
  }
  return base;
}

// Whether an and-masked address may reach outside an access of the other
// mode.
static bool and_reaches_p(rtx x, machine_mode other_mode) {
  return code_of(x) == AND && (code_of(rtx_op(x, 1)) != CONST_INT ||
                               int64_t(mode_unit_size(other_mode)) < -int64_t(int_value(rtx_op(x, 1))));
}

int base_alias_check(rtx x, rtx y, machine_mode x_mode, machine_mode y_mode) {
  rtx x_base = base_term_or_canonical(x);
  if (!x_base) return 1;
  rtx y_base = base_term_or_canonical(y);
  if (!y_base) return 1;
  if (rtx_equal_p(x_base, y_base)) return 1;

  if (code_of(x_base) != ADDRESS && code_of(y_base) != ADDRESS) {
    // Two different symbols never alias, unless a mask may move one.
    if (code_of(x) == AND && code_of(y) == AND) return 1;
    if (and_reaches_p(x, y_mode) || and_reaches_p(y, x_mode)) return 1;
    return 0;
  }
  // The stack, the frame and unique objects alias nothing else.
  if ((code_of(x_base) == ADDRESS && mode_of(x_base) == pointer_mode) ||
      (code_of(y_base) == ADDRESS && mode_of(y_base) == pointer_mode))
    return 0;
  // Arguments.
  if (!flag_argument_noalias) return 1;
  if (flag_argument_noalias > 1) return 0;
  return mode_of(x_base) == VOID && mode_of(y_base) == VOID ? 1 : 0;
}

rtx address_after_side_effect(rtx address, int size, int count) {
  int64_t amount;
  switch (code_of(address)) {
    case PRE_INC:
      amount = int64_t(count + 1) * size;
      break;
    case PRE_DEC:
      amount = -int64_t(count + 1) * size;
      break;
    case POST_INC:
      amount = int64_t(count) * size;
      break;
    case POST_DEC:
      amount = -int64_t(count) * size;
      break;
    default:
      return address;
  }
  if (amount == 0) return rtx_op(address, 0);
  return gen_rtx_fmt_ee(PLUS, mode_of(address), rtx_op(address, 0), gen_rtx_CONST_INT(VOID, int32_t(amount)));
}

// Whether the bytes [c, c + x_size) and [0, y_size) overlap, a size of 0
// or less counting as indefinite.
static bool offsets_overlap_p(int x_size, int y_size, int64_t c) {
  return x_size <= 0 || y_size <= 0 || (c >= 0 && x_size > c) || (c < 0 && y_size + c > 0);
}

static int32_t add_wrapping(int32_t a, int64_t b) { return int32_t(uint32_t(a) + uint32_t(uint64_t(b))); }

static rtx simplified_address(rtx x, int size) {
  switch (code_of(x)) {
    case VALUE:
      return address_for_value(x);
    case HIGH:
      return rtx_op(x, 0);
    case LO_SUM:
      return rtx_op(x, 1);
    default:
      return canon_rtx(address_after_side_effect(x, size, 0));
  }
}

bool addresses_conflict_p(int x_size, rtx x, int y_size, rtx y, int32_t c) {
  x = simplified_address(x, x_size);
  y = simplified_address(y, y_size);

  if (rtx_equal_for_memref_p(x, y)) return offsets_overlap_p(x_size, y_size, c);

  // Base plus offset.
  if (code_of(x) == PLUS) {
    rtx x0 = rtx_op(x, 0), x1 = rtx_op(x, 1);
    if (code_of(y) == PLUS) {
      rtx y0 = rtx_op(y, 0), y1 = rtx_op(y, 1);
      if (rtx_equal_for_memref_p(x1, y1)) return addresses_conflict_p(x_size, x0, y_size, y0, c);
      if (rtx_equal_for_memref_p(x0, y0)) return addresses_conflict_p(x_size, x1, y_size, y1, c);
      if (code_of(x1) == CONST_INT) {
        if (code_of(y1) == CONST_INT)
          return addresses_conflict_p(x_size, x0, y_size, y0,
                                      add_wrapping(c, int64_t(int_value(y1)) - int_value(x1)));
        return addresses_conflict_p(x_size, x0, y_size, y, add_wrapping(c, -int64_t(int_value(x1))));
      }
      if (code_of(y1) == CONST_INT) return addresses_conflict_p(x_size, x, y_size, y0, add_wrapping(c, int_value(y1)));
      return true;
    }
    if (code_of(x1) == CONST_INT)
      return addresses_conflict_p(x_size, x0, y_size, y, add_wrapping(c, -int64_t(int_value(x1))));
  } else if (code_of(y) == PLUS) {
    rtx y0 = rtx_op(y, 0), y1 = rtx_op(y, 1);
    if (code_of(y1) == CONST_INT) return addresses_conflict_p(x_size, x, y_size, y0, add_wrapping(c, int_value(y1)));
    return true;
  }

  if (code_of(x) == code_of(y)) {
    switch (code_of(x)) {
      case MULT: {
        // Scaled indexes compare only with the same scale.
        rtx x1 = canon_rtx(rtx_op(x, 1)), y1 = canon_rtx(rtx_op(y, 1));
        if (!rtx_equal_for_memref_p(x1, y1)) return true;
        rtx x0 = canon_rtx(rtx_op(x, 0)), y0 = canon_rtx(rtx_op(y, 0));
        if (rtx_equal_for_memref_p(x0, y0))
          return x_size == 0 || y_size == 0 || (c >= 0 && x_size > c) || (c < 0 && y_size + int64_t(c) > 0);
        if (code_of(x1) != CONST_INT || int_value(x1) == 0) return true;
        int64_t scale = int_value(x1);
        return addresses_conflict_p(int(x_size / scale), x0, int(y_size / scale), y0, int32_t(c / scale));
      }
      case REG:
        // Registers that step through a loop compare by their invariants.
        if (alias_invariant) {
          int rx = reg_number(x), ry = reg_number(y);
          rtx ix = rx < alias_invariant_size ? alias_invariant[rx] : nullptr;
          rtx iy = ry < alias_invariant_size ? alias_invariant[ry] : nullptr;
          if ((ix || iy) && !addresses_conflict_p(x_size, ix ? ix : x, y_size, iy ? iy : y, c)) return false;
        }
        break;
      default:
        break;
    }
  }

  // Aligning masks.
  if (code_of(x) == AND && code_of(rtx_op(x, 1)) == CONST_INT) {
    if (code_of(y) == AND || int64_t(y_size) < -int64_t(int_value(rtx_op(x, 1)))) x_size = -1;
    return addresses_conflict_p(x_size, canon_rtx(rtx_op(x, 0)), y_size, y, c);
  }
  if (code_of(y) == AND && code_of(rtx_op(y, 1)) == CONST_INT) {
    if (code_of(x) == AND || int64_t(x_size) < -int64_t(int_value(rtx_op(y, 1)))) y_size = -1;
    return addresses_conflict_p(x_size, x, y_size, canon_rtx(rtx_op(y, 0)), c);
  }

  if (code_of(x) == ADDRESSOF) {
    if (y == frame_pointer_reg || code_of(y) == ADDRESSOF) return x_size <= 0 || y_size <= 0;
  } else if (code_of(y) == ADDRESSOF && x == frame_pointer_reg) {
    return x_size <= 0 || y_size <= 0;
  }

  if (constant_p(x)) {
    if (code_of(x) == CONST_INT && code_of(y) == CONST_INT)
      return offsets_overlap_p(x_size, y_size, int64_t(c) + int64_t(int_value(y)) - int_value(x));
    if (code_of(x) == CONST) {
      if (code_of(y) == CONST)
        return addresses_conflict_p(x_size, canon_rtx(rtx_op(x, 0)), y_size, canon_rtx(rtx_op(y, 0)), c);
      return addresses_conflict_p(x_size, canon_rtx(rtx_op(x, 0)), y_size, y, c);
    }
    if (code_of(y) == CONST) return addresses_conflict_p(x_size, x, y_size, canon_rtx(rtx_op(y, 0)), c);
    if (constant_p(y))
      return x_size <= 0 || y_size <= 0 || (rtx_equal_for_memref_p(x, y) && offsets_overlap_p(x_size, y_size, c));
    return true;
  }
  return true;
}

// Whether two component references name different fields at the first
// record type their chains of containing fields have in common.
static bool disjoint_field_refs_p(tree x, tree y) {
  do {
    tree orig_y = y, field_x = nullptr, field_y = nullptr, type_x = nullptr;
    bool found = false;
    for (; x && x->code == COMPONENT_REF && !found; x = found ? x : tree_operand(x, 0)) {
      field_x = tree_operand(x, 1);
      type_x = decl_context(field_x);
      for (y = orig_y; y && y->code == COMPONENT_REF; y = tree_operand(y, 0)) {
        field_y = tree_operand(y, 1);
        if (decl_context(field_y) == type_x) {
          found = true;
          break;
        }
      }
    }
    if (!found) return false;
    // Different fields of a record do not overlap.
    if (type_x && type_x->code == RECORD_TYPE && field_x != field_y) return true;
    // The same field: look one level further out.
    x = tree_operand(x, 0);
    y = tree_operand(y, 0);
  } while (x && y && x->code == COMPONENT_REF && y->code == COMPONENT_REF);
  return false;
}

static tree decl_under_component_ref(tree x) {
  do x = tree_operand(x, 0);
  while (x && x->code == COMPONENT_REF);
  return x && tree_is_decl(x) ? x : nullptr;
}

// The offset attribute of a component reference's memory plus the byte
// offsets of its fields; null when unknown or not a host word.
static rtx component_ref_offset(tree x, rtx offset) {
  if (!offset) return nullptr;
  int64_t total = int_value(offset);
  do {
    tree field = tree_operand(x, 1);
    tree byte_offset = decl_field_offset(field), bit_offset = decl_field_bit_offset(field);
    if (!byte_offset || byte_offset->code != INTEGER_CST || !fits_host_word_p(byte_offset, 1)) return nullptr;
    total += int64_t(tree_low_cst(byte_offset, 1));
    if (bit_offset && bit_offset->code == INTEGER_CST) total += int64_t(int_cst_low(bit_offset) / 8);
    if (total != int32_t(total)) return nullptr;
    x = tree_operand(x, 0);
  } while (x && x->code == COMPONENT_REF);
  return gen_rtx_CONST_INT(VOID, int32_t(total));
}

bool disjoint_decl_mems_p(rtx x, rtx y) {
  tree expr_x = mem_expr(x), expr_y = mem_expr(y);
  if (!expr_x || !expr_y) return false;
  if (expr_x->code == COMPONENT_REF && expr_y->code == COMPONENT_REF && disjoint_field_refs_p(expr_x, expr_y))
    return true;

  rtx moffset_x = mem_offset(x), moffset_y = mem_offset(y);
  if (expr_x->code == COMPONENT_REF) {
    tree decl = decl_under_component_ref(expr_x);
    if (!decl) return false;
    moffset_x = component_ref_offset(expr_x, moffset_x);
    expr_x = decl;
  }
  if (expr_y->code == COMPONENT_REF) {
    tree decl = decl_under_component_ref(expr_y);
    if (!decl) return false;
    moffset_y = component_ref_offset(expr_y, moffset_y);
    expr_y = decl;
  }
  if (!tree_is_decl(expr_x) || !tree_is_decl(expr_y)) return false;

  if (!decl_rtl(expr_x)) make_decl_rtl(expr_x, nullptr);
  if (!decl_rtl(expr_y)) make_decl_rtl(expr_y, nullptr);
  rtx rtl_x = decl_rtl(expr_x), rtl_y = decl_rtl(expr_y);
  if (!rtl_x || !rtl_y) return false;
  // After reload a memory reference whose declaration still lives in a
  // pseudo register may be that pseudo's stack slot, and pseudos spilled
  // from one hard register share a slot: their lives do not overlap, but
  // a store for one must stay after the last read for the other.  (Reload
  // turns the register of a pseudo it leaves in memory into its slot, so
  // this is only a safeguard.)  No slot overlaps a variable in memory.
  auto pseudo_rtl = [](rtx r) { return code_of(r) == REG && !hard_regno_p(reg_number(r)); };
  if (reload_done && pseudo_rtl(rtl_x) && pseudo_rtl(rtl_y)) return false;
  // Objects not in memory differ when their RTL does.
  if ((code_of(rtl_x) != MEM || code_of(rtl_y) != MEM) && !rtx_equal_p(rtl_x, rtl_y)) return true;

  rtx base_x = code_of(rtl_x) == MEM ? mem_address(rtl_x) : rtl_x;
  rtx base_y = code_of(rtl_y) == MEM ? mem_address(rtl_y) : rtl_y;
  int64_t offset_x = 0, offset_y = 0;
  if (code_of(base_x) == PLUS && code_of(rtx_op(base_x, 1)) == CONST_INT) {
    offset_x = int_value(rtx_op(base_x, 1));
    base_x = rtx_op(base_x, 0);
  }
  if (code_of(base_y) == PLUS && code_of(rtx_op(base_y, 1)) == CONST_INT) {
    offset_y = int_value(rtx_op(base_y, 1));
    base_y = rtx_op(base_y, 0);
  }
  if (!rtx_equal_p(base_x, base_y)) {
    auto frame_reg = [](rtx r) { return code_of(r) == REG && frame_pointer_regno_p(reg_number(r)); };
    return (constant_p(base_x) && constant_p(base_y)) || (constant_p(base_x) && frame_reg(base_y)) ||
           (constant_p(base_y) && frame_reg(base_x));
  }

  auto object_size = [](rtx object) -> int64_t {
    if (code_of(object) != MEM) return mode_size(mode_of(object));
    return mem_size(object) ? int_value(mem_size(object)) : -1;
  };
  int64_t size_x = object_size(rtl_x), size_y = object_size(rtl_y);
  if (moffset_x) {
    offset_x += int_value(moffset_x);
    size_x -= int_value(moffset_x);
  }
  if (moffset_y) {
    offset_y += int_value(moffset_y);
    size_y -= int_value(moffset_y);
  }
  // An access with both a size and an offset has its own extent.
  if (mem_size(x) && moffset_x) size_x = int_value(mem_size(x));
  if (mem_size(y) && moffset_y) size_y = int_value(mem_size(y));
  if (offset_x > offset_y) {
    std::swap(offset_x, offset_y);
    std::swap(size_x, size_y);
  }
  return size_x >= 0 && offset_x + size_x < offset_y;
}

// ---------------------------------------------------------------------
// Dependence tests.

// Under strict aliasing: a scalar at a fixed address does not overlap a
// part of an aggregate at a varying address.  The scalar, or null.
static rtx fixed_scalar_vs_varying_struct(rtx mem1, rtx mem2, rtx address1, rtx address2, varies_test varies) {
  if (!flag_strict_aliasing) return nullptr;
  if (frame_related_flag(mem1) && in_struct_flag(mem2) && !varies(address1, true) && varies(address2, true))
    return mem1;
  if (in_struct_flag(mem1) && frame_related_flag(mem2) && varies(address1, true) && !varies(address2, true))
    return mem2;
  return nullptr;
}

static bool blk_scratch_p(rtx mem) { return mode_of(mem) == BLK && code_of(mem_address(mem)) == SCRATCH; }

static bool constant_pool_base_p(rtx base) {
  return base && (code_of(base) == LABEL_REF || (code_of(base) == SYMBOL_REF && symbol_pool_p(base)));
}

bool mem_read_after_read_p(rtx mem, rtx x) { return volatile_flag(mem) && volatile_flag(x); }

// The tail shared by the two read-after-write tests, from the canonical
// addresses on.
static bool read_after_write_tail(rtx mem, machine_mode mode, rtx mem_address, rtx x, rtx x_address,
                                  varies_test varies) {
  if (!addresses_conflict_p(int(mode_size(mode)), mem_address, int(mode_size(mode_of(x))), x_address, 0))
    return false;
  if (code_of(x_address) == AND) return true;
  if (mode == QI || code_of(mem_address) == AND) return true;
  if (mode == BLK || mode_of(x) == BLK) return true;
  return !fixed_scalar_vs_varying_struct(mem, x, mem_address, x_address, varies);
}

bool mem_read_after_write_p(rtx mem, machine_mode mode, rtx x, varies_test varies) {
  if (volatile_flag(x) && volatile_flag(mem)) return true;
  if (blk_scratch_p(x) || blk_scratch_p(mem)) return true;
  if (mems_in_disjoint_alias_sets_p(x, mem)) return false;
  // Read-only memory is never written by a store to other memory.
  if (unchanging_flag(x) && !unchanging_flag(mem)) return false;
  if (disjoint_decl_mems_p(mem, x)) return false;
  if (mode == VOID) mode = mode_of(mem);

  rtx x_address = address_for_value(mem_address(x));
  rtx mem_address_ = address_for_value(mem_address(mem));
  if (constant_pool_base_p(find_base_term(x_address))) return false;
  if (!base_alias_check(x_address, mem_address_, mode_of(x), mode)) return false;
  return read_after_write_tail(mem, mode, canon_rtx(mem_address_), x, canon_rtx(x_address), varies);
}

bool mem_read_after_write_canon_p(rtx mem, machine_mode mode, rtx mem_address_, rtx x, varies_test varies) {
  if (volatile_flag(x) && volatile_flag(mem)) return true;
  if (blk_scratch_p(x) || blk_scratch_p(mem)) return true;
  if (mems_in_disjoint_alias_sets_p(x, mem)) return false;
  if (unchanging_flag(x) && !unchanging_flag(mem)) return false;
  if (disjoint_decl_mems_p(x, mem)) return false;

  rtx x_address = address_for_value(mem_address(x));
  if (!base_alias_check(x_address, mem_address_, mode_of(x), mode)) return false;
  return read_after_write_tail(mem, mode, mem_address_, x, canon_rtx(x_address), varies);
}

static bool mem_write_dependence_p(rtx mem, rtx x, bool write) {
  if (volatile_flag(x) && volatile_flag(mem)) return true;
  if (blk_scratch_p(x) || blk_scratch_p(mem)) return true;
  if (mems_in_disjoint_alias_sets_p(x, mem)) return false;
  // A read of read-only memory cannot depend on a later store: it has at
  // most one, before the read.  Read-only and other memory may overlap:
  // the initialisation of an object with read-only members clears or
  // copies the whole object with a store that is not read-only, and the
  // stores of the members' values follow it.
  if (!write && unchanging_flag(mem)) return false;
  if (disjoint_decl_mems_p(x, mem)) return false;

  rtx x_address = address_for_value(mem_address(x));
  rtx mem_address_ = address_for_value(mem_address(mem));
  if (!write && constant_pool_base_p(find_base_term(mem_address_))) return false;
  if (!base_alias_check(x_address, mem_address_, mode_of(x), mode_of(mem))) return false;
  x_address = canon_rtx(x_address);
  mem_address_ = canon_rtx(mem_address_);
  if (!addresses_conflict_p(int(mode_size(mode_of(mem))), mem_address_, int(mode_size(mode_of(x))), x_address, 0))
    return false;
  rtx fixed = fixed_scalar_vs_varying_struct(mem, x, mem_address_, x_address, rtx_addr_varies_p);
  return !(fixed == mem && code_of(mem_address(x)) != AND) && !(fixed == x && code_of(mem_address(mem)) != AND);
}

bool mem_write_after_read_p(rtx mem, rtx x) { return mem_write_dependence_p(mem, x, false); }
bool mem_write_after_write_p(rtx mem, rtx x) { return mem_write_dependence_p(mem, x, true); }

// ---------------------------------------------------------------------
// Functions that depend only on their arguments.

static bool global_register_p(int regno, machine_mode mode) {
  if (!hard_regno_p(regno)) return false;
  for (int r = regno, end = regno + hard_regno_nregs(regno, mode); r < end && r < first_pseudo_register; r++)
    if (hard_reg_is_global[r]) return true;
  return false;
}

// The walker callback of mentions_nonlocal_p: 1 when x touches state
// outside the function, -1 when nothing below it can, 0 to look further
// in.
static int nonlocal_reference(rtx *location, void *) {
  rtx x = *location;
  if (!x) return 0;
  switch (code_of(x)) {
    case SUBREG:
      if (code_of(subreg_inner(x)) != REG) return 0;
      return hard_regno_p(reg_number(subreg_inner(x))) && global_register_p(subreg_regno(x), mode_of(x)) ? 1 : -1;
    case REG:
      return global_register_p(reg_number(x), mode_of(x)) ? 1 : -1;
    case SCRATCH:
    case PC:
    case CC0:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case LABEL_REF:
      return -1;
    case SYMBOL_REF:
      return symbol_pool_p(x) ? -1 : 1;
    case CALL:
      return 1;
    case MEM: {
      if (volatile_flag(x)) return 1;
      // The stack, the frame and the constant pool are local.
      rtx base = find_base_term(mem_address(x));
      if (base && code_of(base) == ADDRESS && mode_of(base) == pointer_mode) {
        rtx r = rtx_op(base, 0);
        if (code_of(r) == REG &&
            (reg_number(r) == stack_pointer_regnum || reg_number(r) == arg_pointer_regnum ||
             reg_number(r) == hard_frame_pointer_regnum || reg_number(r) == frame_pointer_regnum))
          return -1;
      }
      if (base && code_of(base) == SYMBOL_REF && symbol_pool_p(base)) return -1;
      return 1;
    }
    case UNSPEC_VOLATILE:
    case ASM_INPUT:
      return 1;
    case ASM_OPERANDS:
      return volatile_flag(x) ? 1 : 0;
    default:
      return 0;
  }
}

bool mentions_nonlocal_p(rtx x) {
  if (!x) return false;
  if (insn_p(x)) {
    // A const or pure call is judged by what it uses.
    if (code_of(x) == CALL_INSN && unchanging_flag(x)) {
      x = call_usage(x);
      if (!x) return false;
    } else {
      x = insn_pattern(x);
    }
  }
  return walk_rtx_subexprs(&x, nonlocal_reference, nullptr) != 0;
}

void mark_constant_function() {
  if (!current_emit_status) return;
  tree decl = current_function ? current_function->function_tree : current_function_tree;
  if (!decl || decl->public_flag || decl->readonly_flag || as_decl(decl)->pure_flag || decl->volatile_flag ||
      !decl->type || type_mode(decl->type) == VOID)
    return;
  // A loop may not return, which counts as a side effect.
  if (flag_dfs_back_edges()) return;

  begin_alias_analysis();
  bool nonlocal = false;
  for (rtx insn = chain_first_insn(); insn && !nonlocal; insn = insn_next(insn))
    if (insn_p(insn) && mentions_nonlocal_p(insn)) nonlocal = true;
  finish_alias_analysis();
  if (!nonlocal) decl->readonly_flag = 1;
}
