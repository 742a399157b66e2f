// Alias sets: numbering, subset relations and conflict tests.
#include "core/diagnostic.h"
#include "core/flags.h"
#include "target-i386/i386.h"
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
