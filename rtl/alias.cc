// Alias sets: numbering, subset relations and conflict tests.
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/langhooks.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "target-i386/i386.h"
#include "tree/tree.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "support/splay-tree.h"
#include "support/xmalloc.h"

namespace {
// A set that has subsets.
struct alias_set_entry {
  int32_t alias_set;
  splay_tree children;  // every known subset, subsets of subsets included
  int has_zero_child;   // set 0 is a subset: conflicts with everything
};
}  // namespace

static splay_tree alias_set_entries;
static int32_t last_alias_set;
static int32_t varargs_alias_set_value = -1;
static int32_t frame_alias_set_value = -1;
uint64_t argument_registers;

static alias_set_entry *lookup_alias_set_entry(int32_t set) {
  if (!alias_set_entries) return nullptr;
  splay_tree_node node = splay_tree_lookup(alias_set_entries, splay_tree_key(set));
  return node ? reinterpret_cast<alias_set_entry *>(node->value) : nullptr;
}

void init_alias_analysis_once() {
  argument_registers = 0;
  for (int r = 0; r < first_pseudo_register; r++)
    if (ix86_function_arg_regno_p(r) && hard_reg_mode_valid_p(r, SI)) argument_registers |= uint64_t(1) << r;
  if (!alias_set_entries) alias_set_entries = splay_tree_new(splay_tree_compare_ints, nullptr, nullptr);
}

int32_t new_alias_set() {
  if (!flag_strict_aliasing) return 0;
  return ++last_alias_set;
}

static int copy_child(splay_tree_node node, void *data) {
  splay_tree_insert(static_cast<splay_tree>(data), node->key, 0);
  return 0;
}

void record_alias_subset(int32_t superset, int32_t subset) {
  if (superset == subset) return;
  if (superset == 0) report_internal_abort("alias.c", 310, "record_alias_subset");
  if (!alias_set_entries) alias_set_entries = splay_tree_new(splay_tree_compare_ints, nullptr, nullptr);
  alias_set_entry *super = lookup_alias_set_entry(superset);
  if (!super) {
    super = static_cast<alias_set_entry *>(xmalloc(sizeof(alias_set_entry)));
    super->alias_set = superset;
    super->children = splay_tree_new(splay_tree_compare_ints, nullptr, nullptr);
    super->has_zero_child = 0;
    splay_tree_insert(alias_set_entries, splay_tree_key(superset), splay_tree_value(super));
  }
  if (subset == 0) {
    super->has_zero_child = 1;
    return;
  }
  if (alias_set_entry *sub = lookup_alias_set_entry(subset)) {
    if (sub->has_zero_child) super->has_zero_child = 1;
    splay_tree_foreach(sub->children, copy_child, super->children);
  }
  splay_tree_insert(super->children, splay_tree_key(subset), 0);
}

bool alias_sets_conflict_p(int32_t set1, int32_t set2) {
  if (set1 == 0 || set2 == 0 || set1 == set2) return true;
  alias_set_entry *e = lookup_alias_set_entry(set1);
  if (e && (e->has_zero_child || splay_tree_lookup(e->children, splay_tree_key(set2)))) return true;
  e = lookup_alias_set_entry(set2);
  if (e && (e->has_zero_child || splay_tree_lookup(e->children, splay_tree_key(set1)))) return true;
  return false;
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
  switch (tree_code_length[t->code]) {
    case 1:
      return base_decl_of_pointer(tree_operand(t, 0));
    case 2: {
      tree d0 = base_decl_of_pointer(tree_operand(t, 0));
      tree d1 = base_decl_of_pointer(tree_operand(t, 1));
      if (!d0) return d1;
      if (!d1) return d0;
      return d0 == d1 ? d0 : nullptr;
    }
    case 3: {
      tree found = nullptr;
      for (int i = 0; i < 3; i++) {
        tree d = base_decl_of_pointer(tree_operand(t, i));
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
