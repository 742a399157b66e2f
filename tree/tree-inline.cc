// Tree-level inlining and the generic tree walker.
//
// Before a C function body is expanded, calls in it to functions whose
// statement trees are saved and that pass the inlinability test are
// replaced by a statement expression holding a copy of the callee's body:
// the parameters become variables of the caller (or, for a read-only
// parameter given a constant, the constant itself), returns become
// assignments to a return variable and jumps to a return label, the
// callee's automatic declarations, labels, blocks and SAVE_EXPRs are
// copied once per inlined body, and its static declarations are shared.
// The copied body is walked again, so that calls in it are inlined too,
// under limits that count the statements already inlined.  Until a
// function of the unit is declared inline, no call can be inlined and
// the walk over each body is left out.

#include "tree/tree-inline.h"

#include <cstdlib>

#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "c-family/c-semantics.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/langhooks.h"
#include "core/params.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "support/hashtab.h"
#include "support/splay-tree.h"
#include "tree/address-set.h"
#include "tree/fold-const.h"
#include "tree/tree.h"

namespace {

// Statements count as this many insns against max-inline-insns.
constexpr int insns_per_statement = 10;

// One call of inline_calls_in_function.
struct inline_state {
  virtual_array *fns;            // functions being inlined into each other; [0] is being expanded
  int first_inlined_fn;          // index in fns of the first inlined function
  tree ret_label;                // the return label of the current expansion
  splay_tree decl_map;           // callee declarations, blocks, SAVE_EXPRs -> replacements
  virtual_array *target_exprs;   // enclosing TARGET_EXPRs
  int in_target_cleanup;         // inside a TARGET_EXPR's cleanup
  virtual_array *inlined_fns;    // functions inlined into fns[0]
  address_set *visited;          // nodes the expansion walk has entered
  int inlined_stmts;             // statements inlined under the current top-level call
  int total_inlined_stmts;       // statements inlined into fns[0] in this expansion
};

// The number of the calls an expansion may nest without bound is not the
// measure of its cost: a chain of small functions each calling the next
// twice doubles at every level while each step passes the size test.  No
// function receives more than this many inlined statements in one
// expansion (a multiple of the size limit), whatever the callees' sizes
// or attributes; the remaining calls stay calls.
int inlined_statement_budget() { return 16 * param_value(PARAM_MAX_INLINE_INSNS) / insns_per_statement; }

int array_size(virtual_array *a) { return a->elements_used; }
tree array_tree(virtual_array *a, int i) { return virtual_array_at<tree>(a, i); }
tree array_top(virtual_array *a) { return array_tree(a, a->elements_used - 1); }

void array_push(virtual_array *&a, tree t) {
  if (a->elements_used == a->capacity) a = virtual_array_grow(a, a->capacity * 2);
  virtual_array_at<tree>(a, a->elements_used++) = t;
}

bool array_contains(virtual_array *a, tree t) {
  for (int i = 0; i < a->elements_used; i++)
    if (array_tree(a, i) == t) return true;
  return false;
}

tree map_lookup(inline_state *st, tree key) {
  splay_tree_node n = splay_tree_lookup(st->decl_map, splay_tree_key(key));
  return n ? reinterpret_cast<tree>(n->value) : nullptr;
}

void map_insert(inline_state *st, tree key, tree value) {
  splay_tree_insert(st->decl_map, splay_tree_key(key), splay_tree_value(value));
}

// The function whose body is being copied (the innermost callee).
tree copy_source_fn(inline_state *st) { return array_top(st->fns); }
// The function that receives the copies.
tree copy_target_fn(inline_state *st) { return array_tree(st->fns, 0); }

// A copy of decl owned by to_fn: a parameter or result becomes a variable
// of the same name and type with its addressable, read-only and volatile
// marks; anything else is copied whole (a label loses its addressable
// mark).  The copy is used, has no RTL, remembers its origin, and belongs
// to to_fn when decl was an automatic entity of from_fn.
tree copy_decl_for_caller(tree decl, tree from_fn, tree to_fn) {
  tree copy;
  if (decl->code == PARM_DECL || decl->code == RESULT_DECL) {
    copy = build_decl_node(VAR_DECL, decl_name(decl), decl->type);
    copy->addressable_flag = decl->addressable_flag;
    copy->readonly_flag = decl->readonly_flag;
    copy->volatile_flag = decl->volatile_flag;
    decl_file(copy) = decl_file(decl);
    decl_line(copy) = decl_line(decl);
  } else {
    copy = copy_tree_node(decl);
    if (copy->code == LABEL_DECL) copy->addressable_flag = 0;
  }
  as_decl(copy)->abstract_origin = as_decl(decl)->abstract_origin ? as_decl(decl)->abstract_origin : decl;
  copy->used_flag = 1;
  decl_rtl(copy) = nullptr;
  as_decl(copy)->live_range_rtl = nullptr;
  if (decl_context(decl) == from_fn && !decl->static_flag) decl_context(copy) = to_fn;
  return copy;
}

// The replacement of a callee declaration: the one already mapped, or a
// fresh copy for the caller, entered in the map.
tree remap_decl(tree decl, inline_state *st) {
  if (tree mapped = map_lookup(st, decl)) return mapped;
  tree copy = copy_decl_for_caller(decl, copy_source_fn(st), copy_target_fn(st));
  map_insert(st, decl, copy);
  map_insert(st, copy, copy);   // marks the fresh copies of this body
  return copy;
}

// The copy of a block at its scope's beginning: a new block whose
// variables are the fresh copies of the callee's automatic variables (a
// static variable, a type or a local declaration of an outer function is
// shared, and its chain belongs to the callee's block; a parameter
// replaced by a value, even a declaration of the caller, is left out),
// linked under the outermost
// block of the function being expanded; the block tree is rebuilt from
// the notes anyway.  At a scope's end the copy made at its beginning.
tree remap_block(tree block, tree vars, bool begin, inline_state *st) {
  if (!block) return nullptr;
  if (!begin) {
    tree mapped = map_lookup(st, block);
    return mapped ? mapped : block;
  }
  tree copy = make_node(BLOCK);
  as_block(copy)->abstract_origin = block;
  // Used as the callee's block was: the debugging writers describe the
  // variables of used blocks only.
  copy->used_flag = block->used_flag;
  tree head = nullptr, *tail = &head;
  for (tree v = vars; v; v = v->chain) {
    tree nv = map_lookup(st, v);
    if (!nv) {
      if (!language_hooks.auto_var_in_function_p(v, copy_source_fn(st))) continue;
      nv = remap_decl(v, st);
    }
    // Only a fresh copy may be chained here: a parameter replaced by a
    // declaration of the caller keeps its own chain.
    if (!tree_is_decl(nv) || nv == v || map_lookup(st, nv) != nv) continue;
    *tail = nv;
    tail = &nv->chain;
  }
  *tail = nullptr;
  as_block(copy)->vars = head;
  tree outer = decl_initial(copy_target_fn(st));
  if (outer && outer->code == BLOCK) {
    copy->chain = as_block(outer)->subblocks;
    as_block(outer)->subblocks = copy;
    as_block(copy)->supercontext = outer;
  }
  map_insert(st, block, copy);
  return copy;
}

// A SAVE_EXPR of the callee is copied once per inlined body: the copy
// belongs to the caller and is not yet evaluated.
void remap_save_expr(tree *tp, int *walk_subtrees, inline_state *st) {
  if (tree mapped = map_lookup(st, *tp)) {
    *tp = mapped;
    *walk_subtrees = 0;
    return;
  }
  tree copy = copy_tree_node(*tp);
  tree_operand(copy, 1) = copy_target_fn(st);
  set_save_expr_rtl(copy, nullptr);
  copy->asm_written_flag = (*tp)->asm_written_flag;
  map_insert(st, *tp, copy);
  map_insert(st, copy, copy);
  *tp = copy;
}

// Copies one node in place, keeping a statement's chain so that the walk
// goes on to the copy of the next statement.
void copy_node_in_place(tree *tp) {
  tree chain = (*tp)->chain;
  *tp = copy_tree_node(*tp);
  (*tp)->chain = chain;
}

// The copying callback of an inlined body (see the file comment): returns
// become an assignment and a jump to the return label, automatic
// declarations are remapped, SAVE_EXPRs and scopes copied, and other
// expressions and statements copied node by node.
tree copy_body_r(tree *tp, int *walk_subtrees, void *data) {
  inline_state *st = static_cast<inline_state *>(data);
  tree t = *tp;
  tree fn = copy_source_fn(st);

  if (t->code == RETURN_STMT && st->ret_label) {
    tree value = tree_operand(t, 0);
    tree goto_stmt = build_stmt_node(GOTO_STMT, st->ret_label);
    exp_extra(goto_stmt) = exp_extra(t);
    goto_stmt->chain = t->chain;
    if (value) {
      // The assignment to the result (or the value of a void function's
      // return) is copied by the walk into the new expression statement.
      tree expr_stmt = build_stmt_node(EXPR_STMT, value);
      exp_extra(expr_stmt) = exp_extra(t);
      expr_stmt->chain = goto_stmt;
      *tp = expr_stmt;
    } else {
      *tp = goto_stmt;
      *walk_subtrees = 0;
    }
    return nullptr;
  }
  if (tree_is_decl(t) && language_hooks.auto_var_in_function_p(t, fn)) {
    *tp = remap_decl(t, st);
    *walk_subtrees = 0;
    return nullptr;
  }
  if (tree_is_decl(t)) {
    // An automatic entity of a function other than the callee and the
    // function being expanded cannot appear in the callee's body.
    if ((t->code == VAR_DECL || t->code == PARM_DECL) && !t->static_flag && !as_decl(t)->external_flag &&
        decl_context(t) && decl_context(t)->code == FUNCTION_DECL && decl_context(t) != copy_target_fn(st))
      report_internal_abort("tree-inline.c", 383, "copy_body_r");
    *walk_subtrees = 0;
    return nullptr;
  }
  if (t->code == SAVE_EXPR) {
    remap_save_expr(tp, walk_subtrees, st);
    return nullptr;
  }
  if (t->code == UNSAVE_EXPR) report_internal_abort("tree-inline.c", 398, "copy_body_r");
  if (t->code == SCOPE_STMT && !st->in_target_cleanup) {
    bool begin = t->lang_flag_0;
    tree block = tree_operand(t, 0);
    copy_node_in_place(tp);
    tree_operand(*tp, 0) = remap_block(block, block ? as_block(block)->vars : nullptr, begin, st);
    return nullptr;
  }
  if (t->code == MODIFY_EXPR && tree_operand(t, 0) == tree_operand(t, 1) &&
      language_hooks.auto_var_in_function_p(tree_operand(t, 0), fn)) {
    // x = x where x became a constant or a read-only declaration: the
    // value itself.
    tree value = map_lookup(st, tree_operand(t, 0));
    if (value && (value->constant_flag || (tree_is_decl(value) && value->readonly_flag))) {
      *tp = value;
      *walk_subtrees = 0;
      return nullptr;
    }
  }
  return copy_tree_walk_callback(tp, walk_subtrees, data);
}

// The copy of the callee's body for the current expansion.
tree copy_body(tree fn, inline_state *st) {
  tree body = as_decl(fn)->saved_tree;
  walk_tree(&body, copy_body_r, st, nullptr);
  return body;
}

int callee_statement_count(tree fn) { return as_decl(fn)->stmt_count; }

// Every inlined copy of a callee's automatic variables and parameters
// takes its own place in the caller's frame for the whole caller: a
// callee with a large frame inlined into a caller that recurses or calls
// deeply would overflow a stack the program fits in without inlining.
// Such a callee (more than this many bytes of automatic storage) is left
// out of line unless the limits are ignored for it.
constexpr int64_t max_inlined_frame_bytes = 1024;

int64_t decl_bytes(tree decl) {
  tree size = decl_size_unit(decl);
  if (!size || size->code != INTEGER_CST || int_cst_high(size) != 0) return max_inlined_frame_bytes + 1;
  return int64_t(int_cst_low(size));
}

int64_t block_storage_bytes(tree block, int64_t sum) {
  for (; block && sum <= max_inlined_frame_bytes; block = block->chain) {
    for (tree v = as_block(block)->vars; v; v = v->chain)
      if (v->code == VAR_DECL && !v->static_flag && !as_decl(v)->external_flag) sum += decl_bytes(v);
    sum = block_storage_bytes(as_block(block)->subblocks, sum);
  }
  return sum;
}

bool large_frame_p(tree fn) {
  int64_t sum = 0;
  for (tree p = decl_arguments(fn); p; p = p->chain) sum += decl_bytes(p);
  tree outer = decl_initial(fn);
  if (outer && outer->code == BLOCK) sum = block_storage_bytes(outer, sum);
  return sum > max_inlined_frame_bytes;
}

// Whether a function of the unit has been declared inline, or the test
// below has left a function's uninlinable mark clear (see
// inline_calls_in_function).
bool inline_candidate_seen = false;

// Whether fn may be inlined; st is the running expansion or null.
int inlinable_p(tree fn, inline_state *st) {
  if (as_decl(fn)->uninlinable) return 0;
  int max_insns = param_value(PARAM_MAX_INLINE_INSNS);
  int count = callee_statement_count(fn);
  bool ignore_limits = language_hooks.ignore_inline_limits_p(fn);
  int inlinable = flag_inline_trees && as_decl(fn)->inline_flag &&
                  (ignore_limits || (count * insns_per_statement <= max_insns / 2 && !large_frame_p(fn)));
  as_decl(fn)->uninlinable = !inlinable;
  if (inlinable) inline_candidate_seen = true;
  if (inlinable && !ignore_limits && st &&
      max_insns < (count + st->inlined_stmts) * insns_per_statement &&
      count * insns_per_statement > max_insns / 4)
    inlinable = 0;
  if (inlinable && language_hooks.cannot_inline_p(&fn)) inlinable = 0;
  if (!as_decl(fn)->saved_tree || as_decl(fn)->uninlinable) return 0;
  if (!inlinable) return 0;
  if (st) {
    if (st->total_inlined_stmts + count > inlined_statement_budget()) return 0;
    if (array_contains(st->fns, fn)) return 0;
    if (tree v = as_decl(fn)->inlined_fns) {
      for (int i = 0; i < vec_length(v); i++)
        if (vec_elt(v, i) == copy_target_fn(st)) return 0;
    }
  }
  return 1;
}

// Whether a call's arguments can stand for the callee's parameters: the
// callee has a prototype (so the arguments were converted to the
// parameter types) and there is an argument for every parameter.
bool arguments_match_p(tree call, tree fn) {
  if (!type_arg_types(fn->type)) return false;
  tree a = tree_operand(call, 1);
  for (tree p = decl_arguments(fn); p; p = p->chain, a = a->chain)
    if (!a) return false;
  return true;
}

// A read-only parameter may be replaced by this value directly: a
// constant or a read-only, non-volatile declaration (possibly under a
// no-op conversion) of the parameter's own type.
bool substitutable_value_p(tree value, tree parm) {
  if (type_main_variant(value->type) != type_main_variant(parm->type)) return false;
  if (value->constant_flag) return true;
  tree inner = value;
  if (inner->code == NOP_EXPR) inner = tree_operand(inner, 0);
  return tree_is_decl(inner) && inner->readonly_flag && !inner->volatile_flag;
}

// The statements that bind the callee's parameters to the call's
// arguments, in order, appended at *tail; extra arguments with side
// effects are evaluated as expression statements.
void initialize_parameters(tree call, tree fn, inline_state *st, tree **tail) {
  tree a = tree_operand(call, 1);
  auto append = [&](tree stmt) {
    **tail = stmt;
    *tail = &stmt->chain;
  };
  for (tree p = decl_arguments(fn); p; p = p->chain, a = a->chain) {
    tree value = language_hooks.convert_inline_argument(p, list_value(a), fn);
    if (p->readonly_flag && !p->addressable_flag && value && !value->side_effects_flag) {
      tree folded = tree_is_decl(value) ? constant_value_of_decl(value) : value;
      folded = fold(folded);
      if (substitutable_value_p(folded, p)) {
        map_insert(st, p, folded);
        continue;
      }
    }
    tree var = copy_decl_for_caller(p, fn, copy_target_fn(st));
    map_insert(st, p, var);
    map_insert(st, var, var);
    append(build_stmt_node(DECL_STMT, var));
    if (as_type(p->type)->needs_constructing_flag) {
      tree init = build(INIT_EXPR, p->type, var, value);
      init->side_effects_flag = 1;
      append(build_stmt_node(EXPR_STMT, init));
    } else {
      decl_initial(var) = value;
    }
  }
  for (; a; a = a->chain)
    if (list_value(a) && list_value(a)->side_effects_flag) append(build_stmt_node(EXPR_STMT, list_value(a)));
}

// The set of nodes a walk has entered: a hash table of the caller's (the
// one the language's hook is given), or the inliner's own address set.
struct walk_visited {
  htab_t table;
  address_set *set;
};

tree walk_tree_1(tree *tp, walk_tree_fn callback, void *data, const walk_visited &visited);
tree expand_call_inline(tree *tp, int *walk_subtrees, void *data);

// The expansion of one call (the callback's part after the tests):
// replaces *tp by the statement expression of the copied body and walks
// the copy again.
void inline_one_call(tree *tp, tree fn, inline_state *st) {
  tree call = *tp;
  push_srcloc(decl_file(fn), decl_line(fn));
  splay_tree saved_map = st->decl_map;
  tree saved_label = st->ret_label;
  st->decl_map = splay_tree_new(splay_tree_compare_pointers, nullptr, nullptr);

  tree compound = build_stmt_node(COMPOUND_STMT, nullptr);
  tree expr = make_node(STMT_EXPR);
  expr->type = call->type;
  tree_operand(expr, 0) = compound;
  expr->side_effects_flag = 1;
  expr->lang_flag_0 = 1;   // no scope of its own: the copied body brings its scopes

  tree *tail = &tree_operand(compound, 0);
  initialize_parameters(call, fn, st, &tail);
  // Calls in the arguments are inlined before the callee is on the stack,
  // so that a call of the callee in its own arguments is inlined too.
  if (tree inits = tree_operand(compound, 0))
    walk_tree_1(&inits, expand_call_inline, st, walk_visited{nullptr, st->visited});

  array_push(st->fns, fn);
  if (!array_contains(st->inlined_fns, fn)) array_push(st->inlined_fns, fn);
  st->ret_label = build_decl_node(LABEL_DECL, nullptr, std_void_type);
  decl_context(st->ret_label) = copy_target_fn(st);

  auto append = [&](tree stmt) {
    *tail = stmt;
    while (*tail) tail = &(*tail)->chain;
  };
  tree outer_block = decl_initial(fn) && decl_initial(fn)->code == BLOCK ? decl_initial(fn) : nullptr;
  tree new_outer = nullptr;
  if (outer_block) {
    new_outer = remap_block(outer_block, decl_arguments(fn), true, st);
    tree begin = build_stmt_node(SCOPE_STMT, new_outer);
    begin->lang_flag_0 = 1;
    begin->lang_flag_3 = 1;   // only the block's notes: the variables live in the caller's contour
    append(begin);
  }
  tree retvar = nullptr;
  tree result = decl_result(fn);
  if (call->type->code != VOID_TYPE && result && result->type->code != VOID_TYPE) {
    retvar = language_hooks.result_variable_for_inlining(result, st);
    map_insert(st, result, retvar);
    if (retvar->code == VAR_DECL) append(build_stmt_node(DECL_STMT, retvar));
  }
  tree *body_slot = tail;
  append(copy_body(fn, st));
  if (outer_block) {
    tree end = build_stmt_node(SCOPE_STMT, new_outer);
    end->lang_flag_3 = 1;
    append(end);
  }
  append(build_stmt_node(LABEL_STMT, st->ret_label));
  if (retvar) {
    // The statement expression's value: this statement's value is kept.
    // The result of a function returning a narrow integer is promoted;
    // the value of the call is of the function's own type.
    tree value = retvar;
    if (type_main_variant(retvar->type) != type_main_variant(call->type)) value = convert_to_type(call->type, retvar);
    tree use = build_stmt_node(EXPR_STMT, value);
    use->addressable_flag = 1;
    append(use);
  }

  int count = callee_statement_count(fn);
  st->inlined_stmts += count;
  st->total_inlined_stmts += count;
  as_decl(copy_target_fn(st))->stmt_count += count;

  splay_tree_delete(st->decl_map);
  st->decl_map = saved_map;
  tree wrapper = build_location_wrapper(expr, current_input_name, current_line, 0);
  wrapper->public_flag = 1;   // a line note when expanded
  *tp = wrapper;
  pop_srcloc();

  // Calls in the copied body (the body and what follows it).
  if (*body_slot)
    walk_tree_1(body_slot, expand_call_inline, st, walk_visited{nullptr, st->visited});

  if (array_size(st->fns) == 0 || array_top(st->fns) != fn)
    report_internal_abort("tree-inline.c", 902, "expand_call_inline");
  st->fns->elements_used--;
  if (array_size(st->fns) == st->first_inlined_fn) st->inlined_stmts = 0;
  st->ret_label = saved_label;
  language_hooks.finish_inlining(fn);
}

// The expansion callback (see the file comment).
tree expand_call_inline(tree *tp, int *walk_subtrees, void *data) {
  inline_state *st = static_cast<inline_state *>(data);
  tree t = *tp;
  if (t->code == TARGET_EXPR) {
    *walk_subtrees = 0;
    array_push(st->target_exprs, t);
    for (int i = 0; i < non_rtl_operand_count(TARGET_EXPR); i++) {
      if (i == 2) ++st->in_target_cleanup;
      walk_tree_1(&tree_operand(t, i), expand_call_inline, st, walk_visited{nullptr, st->visited});
      if (i == 2) --st->in_target_cleanup;
    }
    st->target_exprs->elements_used--;
    return nullptr;
  }
  if (tree_is_type(t)) {
    *walk_subtrees = 0;
    return nullptr;
  }
  if (t->code != CALL_EXPR) return nullptr;
  tree fn = get_callee_fndecl(t);
  if (!fn || fn->code != FUNCTION_DECL || !decl_initial(fn) || !as_decl(fn)->saved_tree) return nullptr;
  // A nested function reaches its enclosing function's variables, which a
  // copy in another function could not name.
  if (decl_context(fn) && decl_context(fn)->code == FUNCTION_DECL) return nullptr;
  if (!inlinable_p(fn, st)) return nullptr;
  if (!arguments_match_p(t, fn)) return nullptr;
  if (!language_hooks.begin_inlining(fn)) return nullptr;
  inline_one_call(tp, fn, st);
  *walk_subtrees = 0;
  return nullptr;
}

// The walk of a type's parts that can hold expressions.
tree walk_type_parts(tree t, walk_tree_fn callback, void *data, const walk_visited &visited) {
  switch (t->code) {
    case POINTER_TYPE:
    case REFERENCE_TYPE:
    case COMPLEX_TYPE:
    case VECTOR_TYPE:
      return walk_tree_1(&t->type, callback, data, visited);
    case ARRAY_TYPE:
      if (tree r = walk_tree_1(&t->type, callback, data, visited)) return r;
      return walk_tree_1(&type_domain(t), callback, data, visited);
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
      if (tree r = walk_tree_1(&type_min_value(t), callback, data, visited)) return r;
      return walk_tree_1(&type_max_value(t), callback, data, visited);
    default:
      return nullptr;
  }
}

// ---------------------------------------------------------------------
// The walker.  The callback sees every node before its operands; a
// statement's chain is followed in a loop, so that long bodies do not
// deepen the recursion.  The initial value of a variable is walked at its
// declaration statement only (a mention of a declaration elsewhere is not
// a place of its value), and only for an automatic variable: a static
// one's initial value is a constant of the whole unit.

tree walk_tree_1(tree *tp, walk_tree_fn callback, void *data, const walk_visited &visited) {
  for (;;) {
    if (!*tp) return nullptr;
    if (visited.set) {
      if (!visited.set->insert(*tp)) return nullptr;
    } else if (visited.table) {
      void **slot = htab_find_slot(visited.table, *tp, INSERT);
      if (*slot) return nullptr;
      *slot = *tp;
    }
    int walk_subtrees = 1;
    if (tree result = callback(tp, &walk_subtrees, data)) return result;
    tree t = *tp;
    if (!t) return nullptr;
    int code = t->code;
    bool statement = is_statement_tree_code(code);
    bool follow_chain = statement || code == TREE_LIST || language_hooks.chain_walk_needed_p(t);
    if (!walk_subtrees) {
      if (!follow_chain) return nullptr;
      tp = &t->chain;
      continue;
    }
    if (tree result = language_hooks.walk_lang_subtrees(tp, &walk_subtrees, callback, data, visited.table))
      return result;
    char cls = tree_class(t);
    if (tree_class_is_expression(cls) || statement) {
      int length = non_rtl_operand_count(code);
      if (code == TARGET_EXPR && tree_operand(t, 3) == tree_operand(t, 1)) --length;
      for (int i = 0; i < length; i++)
        if (tree result = walk_tree_1(&tree_operand(t, i), callback, data, visited)) return result;
      if (code == DECL_STMT) {
        tree decl = tree_operand(t, 0);
        if (decl && decl->code == VAR_DECL && !decl->static_flag && !as_decl(decl)->external_flag)
          if (tree result = walk_tree_1(&decl_initial(decl), callback, data, visited)) return result;
      }
      if (!follow_chain) return nullptr;
      tp = &t->chain;
      continue;
    }
    switch (code) {
      case TREE_LIST:
        if (tree result = walk_tree_1(&list_value(t), callback, data, visited)) return result;
        if (tree result = walk_tree_1(&list_purpose(t), callback, data, visited)) return result;
        tp = &t->chain;
        continue;
      case TREE_VEC:
        for (int i = 0; i < vec_length(t); i++)
          if (tree result = walk_tree_1(&vec_elt(t, i), callback, data, visited)) return result;
        return nullptr;
      case COMPLEX_CST:
        if (tree result = walk_tree_1(&complex_real(t), callback, data, visited)) return result;
        return walk_tree_1(&complex_imag(t), callback, data, visited);
      default:
        if (cls == 't') return walk_type_parts(t, callback, data, visited);
        if (follow_chain) {
          tp = &t->chain;
          continue;
        }
        return nullptr;
    }
  }
}

}  // namespace

tree walk_tree(tree *tp, walk_tree_fn callback, void *data, htab_t visited) {
  return walk_tree_1(tp, callback, data, walk_visited{visited, nullptr});
}

tree copy_tree_walk_callback(tree *tp, int *walk_subtrees, void *) {
  tree t = *tp;
  int code = t->code;
  char cls = tree_class(t);
  if (tree_class_is_expression(cls) || is_statement_tree_code(code) || code == TREE_LIST || code == TREE_VEC ||
      language_hooks.chain_walk_needed_p(t)) {
    copy_node_in_place(tp);
    // A location wrapper's file is an identifier, shared.
    return nullptr;
  }
  if (cls == 't' || cls == 'd' || cls == 'c' || cls == 'b' || code == IDENTIFIER_NODE) *walk_subtrees = 0;
  return nullptr;
}

// ---------------------------------------------------------------------
// Entry points.

int function_inlinable_p(tree fn) { return inlinable_p(fn, nullptr); }

void note_inline_declaration() { inline_candidate_seen = true; }

tree inline_result_variable(tree result, void *inline_state_pointer) {
  inline_state *st = static_cast<inline_state *>(inline_state_pointer);
  tree from = st ? copy_source_fn(st) : nullptr;
  tree to = st ? copy_target_fn(st) : nullptr;
  return copy_decl_for_caller(result, from, to);
}

void inline_calls_in_function(tree fn) {
  // The walk inlines only a call of a function whose inline mark is set
  // (the language sets it from an inline declaration, or on every
  // definition when all functions may be inlined) and whose uninlinable
  // mark is clear.  Before any inline declaration, no function has its
  // inline mark, so the walk inlines nothing; what else it could change
  // is the uninlinable mark of a callee it tests.  A callee it tests has a
  // saved body: a function keeps its body past its own expansion only
  // when found inlinable, is tested at the start of that expansion, before
  // any body that can call it is walked, and a nested function is never
  // tested.  So every such callee is already marked uninlinable, and the
  // walk is left out; only its record of inlined functions (none) is made.
  if (!inline_candidate_seen && flag_inline_trees != 2) {
    if (as_decl(fn)->lang_specific) as_decl(fn)->inlined_fns = make_tree_vec(0);
    return;
  }
  inline_state st{};
  st.fns = virtual_array_create(32, int(sizeof(tree)), "fns");
  array_push(st.fns, fn);
  if (current_function_tree && current_function_tree != fn) array_push(st.fns, current_function_tree);
  tree last = language_hooks.collect_pending_functions(st.fns, array_top(st.fns));
  (void)last;
  st.target_exprs = virtual_array_create(32, int(sizeof(tree)), "target_exprs");
  st.inlined_fns = virtual_array_create(32, int(sizeof(tree)), "inlined_fns");
  st.first_inlined_fn = array_size(st.fns);
  // The set stays from one function to the next, empty; a walk inside
  // another one (none is known) would get a set of its own.
  static address_set shared_visited;
  static bool shared_in_use = false;
  address_set own_visited;
  bool use_shared = !shared_in_use;
  st.visited = use_shared ? &shared_visited : &own_visited;
  if (use_shared) shared_in_use = true;

  walk_tree_1(&as_decl(fn)->saved_tree, expand_call_inline, &st, walk_visited{nullptr, st.visited});

  // Nothing reads the set once the walk is over: a set grown by a huge
  // body gives its memory back rather than holding it through the passes
  // after.
  st.visited->clear_keeping(visited_slots_kept);
  if (use_shared) shared_in_use = false;
  std::free(st.fns);
  std::free(st.target_exprs);
  if (as_decl(fn)->lang_specific) {
    int n = array_size(st.inlined_fns);
    tree v = make_tree_vec(n);
    for (int i = 0; i < n; i++) vec_elt(v, i) = array_tree(st.inlined_fns, i);
    as_decl(fn)->inlined_fns = v;
  }
  std::free(st.inlined_fns);
}
