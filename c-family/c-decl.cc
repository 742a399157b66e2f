// C declarations and scopes, redeclarations, declarators, initialized
// declarations, structures and enumerations, and function definitions.
#include "c-family/c-decl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "c-family/c-aux-info.h"
#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "c-family/c-lang.h"
#include "c-family/c-lex.h"
#include "c-family/c-opts.h"
#include "c-family/c-parse.h"
#include "c-family/c-pragma.h"
#include "c-family/c-semantics.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/function.h"
#include "expand/stmt.h"
#include "output/debug.h"
#include "output/varasm.h"
#include "rtl/rtl.h"
#include "support/hashtab.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/fold-const.h"
#include "tree/print-tree.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree-dump.h"
#include "tree/tree-inline.h"
#include "tree/tree.h"

// One open scope.
struct c_scope_level {
  tree names;               // declarations of this level, newest first
  tree tags;                // (tag name, type) bindings, newest first
  // Indexes of tags by name and by type: the first binding of each in the
  // list whose head is tags_indexed (rebuilt when the list was replaced).
  htab_t tags_by_name;
  htab_t tags_by_type;
  tree tags_indexed;
  tree shadowed;            // (identifier, its local binding before this level)
  tree blocks;              // blocks of the inner levels already closed
  tree blocks_last;         // the last of them (appending takes constant time)
  tree own_block;           // a block made in advance for this level
  // Leads outward through the open levels from current_level. On the free_levels list the same
  // field links the spare records.
  c_scope_level *outer;
  // Set for the scope of a parameter list and for the level that holds a definition's parameters.
  // While it is set on the current level, grokdeclarator reads an ordinary declarator as a
  // parameter.
  unsigned char parameter_flag;
  // Tags declared while this level is current go to the nearest level outside it that does not
  // have the flag (see declare_tag).
  unsigned char tag_transparent;
  // Handed down by enter_scope_level as tag_transparent of a level opened directly inside.
  // start_function_definition sets it, so the outermost block of a body shares the tags of the
  // parameter level.
  unsigned char subblocks_tag_transparent;
  // Makes leave_scope_level build a block for this level even when its caller does not ask for
  // one.
  unsigned char keep;
  // Has the same effect as keep, on condition that blocks of inner levels were collected here.
  unsigned char keep_if_subblocks;
  // The names whose type is an incomplete struct or union (or an array of
  // one), grouped by that struct or union (pending_group records), so that
  // its definition visits only the declarations waiting for it.
  htab_t pending_by_type;
  tree parameter_order;     // the parameters of a prototype, newest first
  tree pending_sizes_mark;  // of a parameter scope: the newest pending size at its start
};

// The C state of the function being defined, as it is saved around a
// nested definition.
struct language_function {
  c_language_function base;
  tree named_labels;
  tree shadowed_labels;
  int returns_value;
  int returns_null;
  int returns_abnormally;
  int return_type_defaulted;
  int extern_inline;
  // The level that was current when the state was saved. It is a pointer into the live chain of
  // scopes, not a copy, so those levels have to stay open until the state is restored.
  c_scope_level *level;
};

int pedantic_lvalues = 0;
// This flag and the next two are cleared by reset_function_flags when a definition starts. At the
// end of the definition they decide whether a missing or an inconsistent return is reported.
int current_function_returns_value = 0;
int current_function_returns_null = 0;
int current_function_returns_abnormally = 0;
// Set by grokdeclarator when a definition names no return type and the options ask for a message.
// start_function_definition then words that message itself.
int current_function_return_type_defaulted = 0;
// Set by grokdeclarator for a definition that is both extern and inline. start_function_definition
// turns it into the external flag of the function.
int current_function_extern_inline = 0;

namespace {

// The innermost open scope. New declarations are added to its names, and its outer links lead to
// file_level.
c_scope_level *current_level = nullptr;
c_scope_level *file_level = nullptr;
// Records of closed levels, linked through outer. enter_scope_level takes one from here before it
// allocates and clears it before use.
c_scope_level *free_levels = nullptr;
// One-shot requests for the next level to be opened: enter_scope_level copies both flags into the
// new level and resets them.
int keep_next_level_flag = 0;
int keep_next_if_subblocks_flag = 0;

// The labels of the function being parsed (values: the label_decls), the
// labels hidden by local label declarations, and the saved pairs of both
// lists of the enclosing label scopes (records whose names and shadowed
// fields hold them).
tree named_labels = nullptr;
tree shadowed_labels = nullptr;
c_scope_level *label_scopes = nullptr;

// A reference to a tag of the wrong kind, reported at the next
// declaration unless it turns out to declare that tag.
tree pending_tag_name = nullptr;
// The place where the mismatching tag was read. It is stored because the report can come later,
// when the current line has moved on.
const char *pending_tag_file = nullptr;
int pending_tag_line = 0;

// What the last function declarator's parameter list declared, and what
// the function being defined took from it.
tree last_function_parms = nullptr;
tree last_function_parm_tags = nullptr;
tree last_function_parm_sizes = nullptr;
tree current_function_parms = nullptr;
tree current_function_parm_tags = nullptr;
// Where the prototype whose type an old-style definition took was.
const char *current_function_prototype_file = nullptr;
int current_function_prototype_line = 0;
// The definition uses the ... of the old varargs.h.
int old_varargs_flag = 0;

// Reports of uses of deprecated things are suppressed while a declaration
// that is itself deprecated is read.
int deprecated_uses_suppressed = 0;
// "the only valid combination is `long double'" is given once a run; so
// is the note about the scope of tags declared in parameter lists.
bool long_double_hint_given = false;
bool parameter_tag_note_given = false;

// The open function definitions, innermost first.  The C state of the
// definition a nested one is nested in is kept in its function record,
// which the parser pushes before the nested definition starts and pops
// after it ends (save_c_function_state, restore_c_function_state).
struct open_definition {
  tree decl;
  // The level that holds the parameters. The scopes of the body lie inside it, and
  // finish_function_definition leaves scopes until it is current again.
  c_scope_level *parm_level;
  // The function this one is nested in, or null. A non-null value makes finish_function_definition
  // store the pending sizes with the function itself.
  tree outer_decl;
  open_definition *next;
  bool parameters_stored;  // store_parameter_decls has run for it
  tree parm_sizes;         // what its declarator's parameter list queued, newest first
  tree pending_mark;       // the newest pending size when it started
};
open_definition *open_definitions = nullptr;

bool roots_registered = false;

// ---------------------------------------------------------------------
// Collector roots.

// The declarations of one scope level waiting for one struct or union
// (the main variant) to be defined: a tree_list chain whose values are
// the declarations, newest first like the level's names.
struct pending_group {
  tree type;
  tree decls;
};

// The groups are malloced records that the collector does not know, so the trees in them are
// marked by hand. Returning 1 lets htab_traverse go on to the next slot.
int mark_pending_group(void **slot, void *) {
  auto *group = static_cast<pending_group *>(*slot);
  gc_mark_tree(group->type);
  gc_mark_tree(group->decls);
  return 1;
}

// Marks a level and the ones outside it. The tag indexes are not traversed, because the bindings
// in them are cells of the tags list.
void mark_scope_level(c_scope_level *level) {
  for (; level; level = level->outer) {
    if (level->pending_by_type) htab_traverse(level->pending_by_type, mark_pending_group, nullptr);
    gc_mark_tree(level->names);
    gc_mark_tree(level->tags);
    gc_mark_tree(level->shadowed);
    gc_mark_tree(level->blocks);
    gc_mark_tree(level->blocks_last);
    gc_mark_tree(level->own_block);
    gc_mark_tree(level->parameter_order);
    gc_mark_tree(level->pending_sizes_mark);
  }
}

// A saved state belongs to a function context and is reached from there, through
// mark_c_function_state. A null state means that nothing was saved for that function.
void mark_function_state(language_function *state) {
  if (!state) return;
  mark_c_language_function_data(&state->base);
  gc_mark_tree(state->named_labels);
  gc_mark_tree(state->shadowed_labels);
  mark_scope_level(state->level);
}

// One registered root stands for three chains here. The records on label_scopes are linked by
// outer and keep their lists in names and shadowed, so the walk written for scopes serves them
// too.
void mark_scope_roots(void *) {
  mark_scope_level(current_level);
  mark_scope_level(label_scopes);
  for (open_definition *d = open_definitions; d; d = d->next) {
    gc_mark_tree(d->decl);
    gc_mark_tree(d->outer_decl);
    gc_mark_tree(d->parm_sizes);
    gc_mark_tree(d->pending_mark);
  }
}

// Called by the entry points that can be first to touch this state. The flag makes later calls
// return at once, so the roots are registered once.
void register_roots() {
  if (roots_registered) return;
  roots_registered = true;
  gc_register_root(&current_level, 1, sizeof current_level, mark_scope_roots);
  gc_register_tree_root(&named_labels, 1);
  gc_register_tree_root(&shadowed_labels, 1);
  gc_register_tree_root(&pending_tag_name, 1);
  gc_register_tree_root(&last_function_parms, 1);
  gc_register_tree_root(&last_function_parm_tags, 1);
  gc_register_tree_root(&last_function_parm_sizes, 1);
  gc_register_tree_root(&current_function_parms, 1);
  gc_register_tree_root(&current_function_parm_tags, 1);
  gc_register_tree_root(&c_static_constructors, 1);
  gc_register_tree_root(&c_static_destructors, 1);
  gc_register_tree_root(c_standard_trees, CTI_MAX);
  gc_register_tree_root(builtin_decl_table, END_BUILTINS);
  gc_register_tree_root(reserved_word_identifiers, RID_MAX);
}

// ---------------------------------------------------------------------
// Small queries.

const char *name_text(tree identifier) { return identifier ? identifier_text(identifier) : ""; }

bool integral_type_p(tree type) {
  return type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE || type->code == BOOLEAN_TYPE ||
         type->code == CHAR_TYPE;
}

bool void_type_p(tree type) { return type && type->code == VOID_TYPE; }
bool complete_type_p(tree type) { return type_size(type) != nullptr; }
bool record_or_union_p(tree type) { return type->code == RECORD_TYPE || type->code == UNION_TYPE; }
bool decl_built_in_p(tree decl) { return as_decl(decl)->built_in_class != NOT_BUILT_IN; }
// A library function that is built in outside the standard (-traditional).
bool decl_nonansi_built_in_p(tree decl) { return decl->unsigned_flag; }
bool main_name_p(tree identifier) { return identifier && identifier == main_identifier; }
tree &type_context(tree type) { return as_type(type)->context; }
// The stub declaration of a tagged type.
tree &type_stub_decl(tree type) { return type->chain; }

// The C flag of a type whose size varies.
bool c_type_variable_size(tree type) { return as_type(type)->lang_flag_1; }
void set_c_type_variable_size(tree type) { as_type(type)->lang_flag_1 = 1; }
bool c_decl_size_varies(tree decl) { return as_decl(decl)->lang_flag_0; }

// The sizes that a parameter list's variably modified parameters queued
// (newest first) ride on the type slot of its parameter information,
// which nothing else uses: a definition that the list starts queues them
// again, and any other use of the list drops them.
tree &parameter_list_sizes(tree info) { return info->type; }
// A function declared without a return type.
bool c_function_implicit_int(tree decl) { return as_decl(decl)->lang_flag_1; }

// The value with the conversions that keep its type stripped.
tree strip_type_preserving_conversions(tree t) {
  // The walk stops at the first conversion that changes the type, so the outer cast of
  // (int)(char)x stays. A conversion around the error mark is left in place as well.
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR) &&
         tree_operand(t, 0) != error_mark_tree && tree_operand(t, 0)->type == t->type)
    t = tree_operand(t, 0);
  return t;
}

// Adds the C part of a declaration if it has none yet. The memory is cleared, so a new record says
// that the function was not declared inline and has no pending sizes.
void ensure_lang_decl(tree decl) {
  if (!as_decl(decl)->lang_specific)
    as_decl(decl)->lang_specific = static_cast<lang_decl *>(gc_alloc_cleared(sizeof(lang_decl)));
}

void set_declared_inline(tree decl, bool on) {
  ensure_lang_decl(decl);
  as_decl(decl)->lang_specific->declared_inline = on ? 1 : 0;
  if (on) note_inline_declaration();
}

tree assembler_name_of(tree decl) {
  if (!decl_assembler_name(decl)) set_decl_assembler_name(decl);
  return decl_assembler_name(decl);
}

}  // namespace

// Walks inward through arrays, pointers, references and function return types and stops at the
// first array whose size or upper bound is not constant. For int (*)[n] the pointer is stepped
// over and the array gives 1; a struct or a number ends the walk with 0.
bool c_variably_modified_type_p(tree type) {
  while (type && type != error_mark_tree) {
    int code = type->code;
    if (code == ARRAY_TYPE) {
      tree domain = type_domain(type);
      if ((type_size(type) && !type_size(type)->constant_flag) ||
          (domain && type_max_value(domain) && !type_max_value(domain)->constant_flag))
        return true;
    } else if (code != POINTER_TYPE && code != REFERENCE_TYPE && code != FUNCTION_TYPE) {
      return false;
    }
    type = type->type;
  }
  return false;
}

tree c_static_constructors = nullptr;
tree c_static_destructors = nullptr;

// ---------------------------------------------------------------------
// Scope levels.

void enter_scope_level(int tag_transparent) {
  // The new level comes from free_levels when one is spare, else from the heap, and is cleared in
  // both cases so that nothing of an earlier scope shows through.
  register_roots();
  // A level opened directly from file scope belongs to a new function or prototype, whose list of
  // labels starts out empty.
  if (current_level && current_level == file_level) named_labels = nullptr;
  c_scope_level *level = free_levels;
  if (level)
    free_levels = level->outer;
  else
    level = static_cast<c_scope_level *>(xcalloc(1, sizeof(c_scope_level)));
  *level = {};
  level->tag_transparent =
      (tag_transparent || (current_level && current_level->subblocks_tag_transparent)) ? 1 : 0;
  level->keep = static_cast<unsigned char>(keep_next_level_flag);
  level->keep_if_subblocks = static_cast<unsigned char>(keep_next_if_subblocks_flag);
  keep_next_level_flag = keep_next_if_subblocks_flag = 0;
  level->outer = current_level;
  current_level = level;
}

namespace {

// The tag indexes of a level.  A list prepended to by declare_tag keeps its
// index; any other change of the list is seen by its new head and the index
// is made again, so lookups agree with a walk of the list.
hashval_t hash_tag_name(const void *binding) { return htab_hash_pointer(list_purpose((tree)binding)); }
int tag_name_is(const void *binding, const void *name) { return list_purpose((tree)binding) == name; }
hashval_t hash_tag_type(const void *binding) { return htab_hash_pointer(list_value((tree)binding)); }
int tag_type_is(const void *binding, const void *type) { return list_value((tree)binding) == type; }

// The tables were created without a delete function, so this frees the tables alone. The bindings
// go on living in the tags list.
void forget_tag_index(c_scope_level *level) {
  if (level->tags_by_name) htab_delete(level->tags_by_name);
  if (level->tags_by_type) htab_delete(level->tags_by_type);
  level->tags_by_name = level->tags_by_type = nullptr;
  level->tags_indexed = nullptr;
}

// Both tables must lead to the newest binding. One that was just prepended replaces what its slot
// held (newest set); a rebuild walks from new to old, so there the first binding to reach a slot
// stays.
void index_tag(c_scope_level *level, tree binding, bool newest) {
  void **slot = htab_find_slot_with_hash(level->tags_by_name, list_purpose(binding),
                                         htab_hash_pointer(list_purpose(binding)), INSERT);
  if (newest || !*slot) *slot = binding;
  slot = htab_find_slot_with_hash(level->tags_by_type, list_value(binding),
                                  htab_hash_pointer(list_value(binding)), INSERT);
  if (newest || !*slot) *slot = binding;
}

void ensure_tag_index(c_scope_level *level) {
  if (level->tags_indexed == level->tags && level->tags_by_name) return;
  forget_tag_index(level);
  level->tags_by_name = htab_create(31, hash_tag_name, tag_name_is, nullptr);
  level->tags_by_type = htab_create(31, hash_tag_type, tag_type_is, nullptr);
  for (tree tail = level->tags; tail; tail = tail->chain) index_tag(level, tail, false);
  level->tags_indexed = level->tags;
}

// The first binding of the name (or of the type) in a level's tags.
tree level_tag_named(c_scope_level *level, tree name) {
  // A level without tags is answered before the index is looked at, so no tables are built for it.
  if (!level->tags) return nullptr;
  ensure_tag_index(level);
  return static_cast<tree>(htab_find_with_hash(level->tags_by_name, name, htab_hash_pointer(name)));
}

tree level_tag_of_type(c_scope_level *level, tree type) {
  if (!level->tags) return nullptr;
  ensure_tag_index(level);
  return static_cast<tree>(htab_find_with_hash(level->tags_by_type, type, htab_hash_pointer(type)));
}

// The pending declarations of a level, by the type they wait for.
hashval_t hash_pending_group(const void *group) {
  return htab_hash_pointer(static_cast<const pending_group *>(group)->type);
}
int pending_group_is(const void *group, const void *type) {
  return static_cast<const pending_group *>(group)->type == type;
}
void free_pending_group(void *group) { std::free(group); }

void forget_pending_decls(c_scope_level *level) {
  if (level->pending_by_type) htab_delete(level->pending_by_type);
  level->pending_by_type = nullptr;
}

// Records a declaration of the level whose type is the incomplete struct
// or union (or array of one) of the given element type.
void add_pending_decl(c_scope_level *level, tree element, tree decl) {
  if (!level->pending_by_type)
    level->pending_by_type = htab_create(31, hash_pending_group, pending_group_is, free_pending_group);
  // The main variant is the key, so a `const struct s' object and a `struct s' object wait in the
  // same group and are found by the one definition.
  tree type = type_main_variant(element);
  void **slot = htab_find_slot_with_hash(level->pending_by_type, type, htab_hash_pointer(type), INSERT);
  if (!*slot) {
    auto *group = static_cast<pending_group *>(xmalloc(sizeof(pending_group)));
    *group = {type, nullptr};
    *slot = group;
  }
  auto *group = static_cast<pending_group *>(*slot);
  group->decls = tree_list_cons(nullptr, decl, group->decls);
}

// The chain of the level's declarations waiting for the type, or null.
tree *pending_decls_of(c_scope_level *level, tree type) {
  // The address of the chain's head is handed out, not the head itself, so that
  // finish_struct_definition can unlink entries while it walks.
  if (!level->pending_by_type) return nullptr;
  type = type_main_variant(type);
  auto *group =
      static_cast<pending_group *>(htab_find_with_hash(level->pending_by_type, type, htab_hash_pointer(type)));
  return group ? &group->decls : nullptr;
}

// Forgets the limbo values of the names declared in a finished body.
void clear_block_limbo_values(tree block) {
  if (!block) return;
  for (tree decl = as_block(block)->vars; decl; decl = decl->chain)
    if (decl_name(decl)) identifier_limbo_value(decl_name(decl)) = nullptr;
  for (tree sub = as_block(block)->subblocks; sub; sub = sub->chain) clear_block_limbo_values(sub);
}

// Adds a chain of blocks after the blocks of a level.  The last block is
// kept, so that a function of many sibling blocks takes linear time; a chain
// that grew behind the level's back is followed to its end.
void append_level_blocks(c_scope_level *level, tree chain) {
  if (!chain) return;
  if (!level->blocks) {
    level->blocks = chain;
  } else {
    tree last = level->blocks_last ? level->blocks_last : level->blocks;
    while (last->chain) last = last->chain;
    last->chain = chain;
  }
  tree last = chain;
  while (last->chain) last = last->chain;
  level->blocks_last = last;
}

}  // namespace

// Closes the current level and returns its block, or null when nothing called for one. The level's
// own names lose their local bindings, then the shadowed ones come back; the record goes to
// free_levels; and the block is linked into the outer level, or becomes the decl_initial of the
// function when function_body is set.
tree leave_scope_level(int keep, int reverse, int function_body) {
  c_scope_level *level = current_level;
  tree decls = level->names;
  // The list was built newest first. With reverse set the block gets the declarations in source
  // order, and so does the loop of unused-variable warnings.
  if (reverse) {
    decls = chain_reverse(decls);
    level->names = decls;
  }
  tree tags = level->tags;
  tree subblocks = level->blocks;

  // An addressable nested function that was never written keeps its
  // abstract origin needed.
  for (tree decl = decls; decl; decl = decl->chain) {
    tree origin = as_decl(decl)->abstract_origin;
    if (decl->code == FUNCTION_DECL && !decl->asm_written_flag && decl_initial(decl) &&
        decl->addressable_flag && origin && origin != decl)
      origin->addressable_flag = 1;
  }

  warn_unused_variables(decls);

  tree block = level->own_block;
  // Without one of these reasons no block is made, and the blocks of the inner levels move up to
  // the outer level further down.
  if (!block && (keep || level->keep || function_body || (level->keep_if_subblocks && subblocks)))
    block = make_block(nullptr, nullptr, nullptr, nullptr, nullptr);
  if (block) {
    as_block(block)->vars = decls;
    as_block(block)->subblocks = subblocks;
  }
  // This stores null when the level has no block. The blocks then pass to the outer level, whose
  // own closing runs this loop again and gives them their final parent.
  for (tree sub = subblocks; sub; sub = sub->chain) as_block(sub)->supercontext = block;

  for (tree decl = decls; decl; decl = decl->chain) {
    tree name = decl_name(decl);
    if (!name) continue;
    // What a block learnt about an external symbol has to outlive the block, so it is noted on the
    // identifier and on the assembler name. start_function_definition, for one, reads the
    // addressable mark there.
    if (as_decl(decl)->external_flag) {
      if (decl->used_flag) name->used_flag = 1;
      if (decl->addressable_flag) assembler_name_of(decl)->addressable_flag = 1;
    }
    identifier_local_value(name) = nullptr;
  }
  // This must follow the loop above. The other way round, a name that had hidden an outer local
  // would lose the binding that was just given back.
  for (tree entry = level->shadowed; entry; entry = entry->chain)
    identifier_local_value(list_purpose(entry)) = list_value(entry);

  if (function_body) {
    // The walk goes through the vars of the block, so it has to run before they are emptied in the
    // next line.
    clear_block_limbo_values(block);
    // The outermost block of a function ends up listing its labels. The parameters, which were in
    // this level's names, stay reachable through decl_arguments.
    as_block(block)->vars = nullptr;
    for (tree link = named_labels; link; link = link->chain) {
      tree label = list_value(link);
      // decl_initial is null until define_label_at has seen the label. After the error the label
      // is defined here at the end of the function, and that has to happen while the identifier is
      // still bound to it.
      if (!decl_initial(label)) {
        diag_error_for_decl(label, "label `%s' used but not defined");
        define_label_at(current_input_name, current_line, decl_name(label));
      } else if (warn_unused_label && !label->used_flag) {
        diag_warning_for_decl(label, "label `%s' defined but not used");
      }
      identifier_label_value(decl_name(label)) = nullptr;
      label->chain = as_block(block)->vars;
      as_block(block)->vars = label;
    }
  }

  tree own_block = level->own_block;
  forget_tag_index(level);
  forget_pending_decls(level);
  current_level = level->outer;
  level->outer = free_levels;
  free_levels = level;

  if (function_body) {
    decl_initial(current_function_tree) = block;
  } else if (block) {
    // A block that was supplied through scope_set_block is returned to the caller without being
    // linked into the outer level.
    if (block != own_block && current_level)
      append_level_blocks(current_level, block);
  } else if (subblocks && current_level) {
    append_level_blocks(current_level, subblocks);
  }

  // Tags get the enclosing function or block as their context. When the level has neither, the
  // context that declare_tag gave them stays.
  if (function_body) {
    for (tree link = tags; link; link = link->chain) type_context(list_value(link)) = current_function_tree;
  } else if (block) {
    for (tree link = tags; link; link = link->chain) type_context(list_value(link)) = block;
  }
  if (block) block->used_flag = 1;
  return block;
}

void scope_insert_block(tree block) {
  block->used_flag = 1;
  append_level_blocks(current_level, block);
}

// Attaches a block made in advance to the open level. Its declarations and inner blocks join those
// of the level, and leave_scope_level later writes the joined lists back into the block.
void scope_set_block(tree block) {
  current_level->own_block = block;
  current_level->names = chain_append(current_level->names, as_block(block)->vars);
  append_level_blocks(current_level, as_block(block)->subblocks);
}

// Before the front end has opened its scopes, the file scope is wherever
// no function is being compiled.
int at_file_scope() { return current_level ? current_level == file_level : !current_function_tree; }
void keep_next_scope_level() { keep_next_level_flag = 1; }

// Declarations alone are reason enough to keep a level. Tags count when they belong to it, which
// those declared in a tag-transparent level do not.
int scope_level_is_kept() {
  c_scope_level *b = current_level;
  return (b->keep_if_subblocks && b->blocks) || b->keep || b->names || (b->tags && !b->tag_transparent);
}

// The newest pending size at this moment is remembered. Whatever is queued after it comes from the
// parameter list and can be taken off again by discard_parameter_list_sizes or
// keep_parameter_list_sizes.
void mark_parameter_scope(int flag) {
  current_level->parameter_flag = static_cast<unsigned char>(flag);
  if (flag) current_level->pending_sizes_mark = pending_sizes_mark();
}

void discard_parameter_list_sizes() {
  if (current_level->parameter_flag) take_pending_sizes_since(current_level->pending_sizes_mark);
}

// Moves the sizes queued by the list from the pending queue to the list itself, where
// grok_parameter_list picks them up. With a null info they leave the queue too and are dropped.
void keep_parameter_list_sizes(tree info) {
  if (!current_level->parameter_flag) return;
  tree sizes = take_pending_sizes_since(current_level->pending_sizes_mark);
  if (info) parameter_list_sizes(info) = sizes;
}

int in_parameter_scope() { return current_level && current_level->parameter_flag; }
tree current_scope_decls() { return current_level ? current_level->names : nullptr; }
tree current_scope_tags() { return current_level->tags; }
void set_current_scope_decls(tree decls) { current_level->names = decls; }
void set_current_scope_tags(tree tags) { current_level->tags = tags; }
void clear_parameter_order() { current_level->parameter_order = nullptr; }

// ---------------------------------------------------------------------
// Bindings.

namespace {

void warn_if_shadowing(tree x, tree old_local) {
  if (as_decl(x)->external_flag) return;
  tree name = decl_name(x);
  c_scope_level *b = current_level;
  // A local of the outermost block hides something of the parameter level just outside it. In C
  // those two are one scope, so this is reported whatever warn_shadow says.
  if (old_local && !b->parameter_flag && b->outer && b->outer->parameter_flag &&
      chain_contains_p(old_local, b->outer->names)) {
    if (old_local->code == PARM_DECL)
      diag_pedwarn("declaration of `%s' shadows a parameter", name_text(name));
    else
      diag_pedwarn("declaration of `%s' shadows a symbol from the parameter list", name_text(name));
    return;
  }
  if (!warn_shadow || decl_line(x) == 0) return;
  tree origin = as_decl(x)->abstract_origin;
  // A declaration whose abstract origin is another one is a copy of it; the shadowing is a matter
  // for the original.
  if (origin && origin != x) return;
  // A parameter of a function declarator inside a parameter list can reuse an outer name without a
  // warning, like the second x in `int f (int x, int (*g) (int x))'.
  if (x->code == PARM_DECL && b->outer && b->outer->parameter_flag) return;
  if (old_local) {
    warn_shadowing_declaration(old_local->code == PARM_DECL ? "a parameter" : "a previous local", name,
                               old_local);
  } else {
    tree global = identifier_global_value(name);
    if (global && global != error_mark_tree) warn_shadowing_declaration("a global declaration", name, global);
  }
}

// The block-scope extern declaration x of a function already declared
// at file scope takes over what the file-scope declaration knows.
void take_from_global_function(tree x, tree g) {
  // With incompatible types nothing is taken over: x keeps its own type and goes without the body
  // and the built-in identity of the global function.
  if (!c_types_compatible(x->type, g->type)) {
    diag_pedwarn_for_decl(x, "extern declaration of `%s' doesn't match global one");
    return;
  }
  // x refers to the same body, arguments and result as g, so a call through x can be inlined like
  // one through g. While g itself is being compiled its decl_initial is not the finished block
  // tree yet, and x gets null.
  if (c_decl_declared_inline(g)) {
    set_declared_inline(x, true);
    as_decl(x)->inline_flag = as_decl(g)->inline_flag;
    decl_initial(x) = current_function_tree == g ? nullptr : decl_initial(g);
    decl_saved_insns(x) = decl_saved_insns(g);
    as_decl(x)->stmt_count = as_decl(g)->stmt_count;
    decl_arguments(x) = decl_arguments(g);
    decl_result(x) = decl_result(g);
    x->asm_written_flag = g->asm_written_flag;
    as_decl(x)->abstract_origin = as_decl(g)->abstract_origin;
  }
  // The function code comes along too, so a call stays a call of the built-in after `extern' has
  // declared it again in a block.
  if (decl_built_in_p(g)) {
    as_decl(x)->built_in_class = as_decl(g)->built_in_class;
    decl_function_code(x) = decl_function_code(g);
  }
  // A global definition that has a prototype lends its type to an unprototyped `extern int f ();',
  // so calls in the block are checked against the real parameters.
  if (type_arg_types(g->type) && decl_initial(g) && !type_arg_types(x->type)) x->type = g->type;
}

}  // namespace

// Binds x in the current scope and returns the declaration that stands for the name from now on: x
// itself, or an earlier one that x was merged into. Callers have to continue with the returned
// node. The order is: find an earlier declaration, merge or complain, set the global or local
// binding, and at last put x on the level's list.
tree declare_in_scope(tree x) {
  register_roots();
  c_scope_level *b = current_level;
  tree name = decl_name(x);
  bool external = as_decl(x)->external_flag;

  if (x->code == FUNCTION_DECL) ensure_lang_decl(x);
  decl_context(x) = current_function_tree;
  // An external declaration without a body or initializer belongs to no function even when it is
  // written in one. finish_declaration reads the null context as the sign to treat it as a
  // top-level declaration.
  if ((x->code == FUNCTION_DECL || x->code == VAR_DECL) && external && !decl_initial(x))
    decl_context(x) = nullptr;

  if (name) {
    // declare_implicit_function stores its declaration in the identifier before it calls here.
    // That is how an implicit declaration is told from a nested extern that the program wrote.
    if (warn_nested_externs && external && b != file_level && x != identifier_implicit_decl(name) &&
        !as_decl(x)->in_system_header_flag)
      diag_warning("nested extern declaration of `%s'", identifier_text(name));

    tree t = lookup_binding_in_current_scope(name);
    int different_level = 0;
    // Nothing in this scope has the name, but an extern still has to agree with the same symbol
    // elsewhere: the file-scope declaration or, failing that, one remembered from a block.
    // different_level tells duplicate_decls to check and inform x without merging it into that
    // node.
    if (!t && external && x->public_flag && !flag_traditional) {
      t = identifier_global_value(name);
      if (!t || t->code == TYPE_DECL) t = identifier_limbo_value(name);
      different_level = 1;
    }
    if (t == error_mark_tree) {
      diag_error_for_decl(x, "`%s' used prior to declaration");
      t = nullptr;
    }

    tree implicit = identifier_implicit_decl(name);
    if (!flag_traditional && name->public_flag && !x->public_flag &&
        (x->code == FUNCTION_DECL || b == file_level) && implicit) {
      diag_pedwarn("`%s' was declared implicitly `extern' and later `static'", identifier_text(name));
      diag_pedwarn_at_line(decl_file(implicit), decl_line(implicit), "previous declaration of `%s'",
                           identifier_text(name));
      // Records on the identifier that this conflict has been reported, so the extern-then-static
      // check further down does not repeat it.
      name->volatile_flag = 1;
    }

    // After a merge the old node is already bound and on a list of names. Going on would put it on
    // the list a second time and turn the chain into a circle.
    if (t && duplicate_decls(x, t, different_level)) {
      // For a parameter that completes its forward declaration duplicate_decls returns without
      // copying anything. The flag taken from x clears the mark of a mere forward declaration.
      if (t->code == PARM_DECL) t->asm_written_flag = x->asm_written_flag;
      return t;
    }

    if (x->code == TYPE_DECL) {
      if (decl_line(x) == 0) {
        if (!type_name(x->type)) type_name(x->type) = x;
      } else if (x->type != error_mark_tree && !c_typedef_underlying_type(x)) {
        tree type = x->type;
        c_typedef_underlying_type(x) = type;
        x->type = new_type_variant(type);
        type_name(x->type) = x;
        x->type->used_flag = x->used_flag;
      }
    }

    if (x->public_flag && !(x->code == FUNCTION_DECL && as_decl(x)->inline_flag)) {
      // The partner of the comparison is normally the limbo value, an external declaration left
      // behind by a block. Under the traditional rules a public or external file-scope declaration
      // takes its place.
      tree global = identifier_global_value(name);
      tree d = nullptr;
      if (flag_traditional && global && (as_decl(global)->external_flag || global->public_flag))
        d = global;
      else
        d = identifier_limbo_value(name);
      if (d && !c_types_compatible(x->type, d->type) && !decl_built_in_p(d)) {
        diag_pedwarn_for_decl(x, "type mismatch with previous external decl");
        diag_pedwarn_for_decl(d, "previous external decl of `%s'");
      }
    }

    if (implicit && !identifier_global_value(name) && x->code == FUNCTION_DECL &&
        !c_types_compatible(x->type, implicit->type)) {
      diag_warning_for_decl(x, "type mismatch with previous implicit declaration");
      diag_warning_for_decl(implicit, "previous implicit declaration of `%s'");
    }

    // Traditionally, an external declaration in a block is global unless
    // its type belongs to a scope.
    if (flag_traditional && external && !lookup_visible_binding(name)) {
      tree type = x->type;
      while (type) {
        if (type == error_mark_tree) break;
        if (type_context(type)) {
          diag_warning_for_decl(x, "type of external `%s' is not global");
          break;
        }
        // Leaving the loop here keeps type non-null, so a function with a prototype stays in its
        // block without a message. Reaching the end of the type makes the declaration global.
        if (type->code == FUNCTION_TYPE && type_arg_types(type)) break;
        type = type->type;
      }
      if (!type) b = file_level;
    }

    if (b == file_level) {
      if (!identifier_global_value(name) && x->public_flag) name->public_flag = 1;
      identifier_global_value(name) = x;
      // The limbo value stood in for a missing file-scope declaration. Now there is one, so it is
      // no longer needed.
      identifier_limbo_value(name) = nullptr;
      // Calls that were made through the implicit declaration count as uses of the real one, and
      // the same holds for taking its address.
      if (implicit && implicit->used_flag) x->used_flag = name->used_flag = 1;
      if (implicit && implicit->addressable_flag) x->addressable_flag = 1;
      if (implicit && !(x->code == FUNCTION_DECL && type_main_variant(x->type->type) == std_int_type))
        diag_pedwarn("`%s' was previously implicitly declared to return `int'", identifier_text(name));
      // The public flag of the identifier remembers that the name was external before, perhaps
      // from a declaration in a block that is long closed. Built-in functions and typedef names
      // are not held to it.
      if (name->public_flag && !x->public_flag && !as_decl(x)->external_flag &&
          !(t && (decl_built_in_p(t) || decl_nonansi_built_in_p(t))) && x->code != TYPE_DECL) {
        if (!implicit)
          diag_pedwarn("`%s' was declared `extern' and later `static'", identifier_text(name));
        else if (!name->volatile_flag)
          diag_pedwarn("`%s' was declared implicitly `extern' and later `static'", identifier_text(name));
      }
    } else {
      // Read before the new binding replaces it. If there was one, it goes on the shadowed list
      // below, from which leave_scope_level restores it.
      tree old_local = identifier_local_value(name);
      tree global = identifier_global_value(name);
      identifier_local_value(name) = x;
      if (!old_local && global && x->code == FUNCTION_DECL && global->code == FUNCTION_DECL &&
          as_decl(x)->external_flag && !c_decl_declared_inline(x))
        take_from_global_function(x, global);
      if (!old_local && as_decl(x)->external_flag && x->public_flag) {
        if (!global) name->public_flag = 1;
        // The first external declaration of a name made in a block is remembered beyond that
        // block, so that one in another block can be compared with it.
        if (!identifier_limbo_value(name)) identifier_limbo_value(name) = x;
      }
      warn_if_shadowing(x, old_local);
      if (old_local) b->shadowed = tree_list_cons(name, old_local, b->shadowed);
    }

    // An object of type `struct s' or `struct s [3]' declared before s is defined is queued here.
    // finish_struct_definition lays it out once s has a size.
    if (!complete_type_p(x->type) && x->type != error_mark_tree) {
      tree element = x->type;
      while (element->code == ARRAY_TYPE) element = element->type;
      if (record_or_union_p(element)) add_pending_decl(b, element, x);
    }
  }

  x->chain = b->names;
  b->names = x;
  return x;
}

tree lookup_visible_binding(tree identifier) {
  if (current_level != file_level && identifier_local_value(identifier))
    return identifier_local_value(identifier);
  return identifier_global_value(identifier);
}

tree lookup_binding_in_current_scope(tree identifier) {
  if (current_level == file_level) return identifier_global_value(identifier);
  // An identifier knows its innermost local binding but not the scope it belongs to. Finding it in
  // the names of the current level shows that it was declared here and not further out.
  tree local = identifier_local_value(identifier);
  return local && chain_contains_p(local, current_level->names) ? local : nullptr;
}

tree identifier_global_binding(tree identifier) { return identifier_global_value(identifier); }

// ---------------------------------------------------------------------
// Tags.

void declare_tag(tree name, tree type) {
  // The tag goes past transparent levels, so a struct declared in the outermost block of a body is
  // listed with the parameters. The stub made below is declared in the current level all the same.
  c_scope_level *b = current_level;
  while (b->tag_transparent) b = b->outer;
  if (name && !type_name(type)) type_name(type) = name;
  // Whether the index is up to date has to be asked before the list gets its new head. A current
  // index takes in the one new binding; an outdated one is left for ensure_tag_index to rebuild.
  bool indexed = b->tags_by_name && b->tags_indexed == b->tags;
  b->tags = tree_list_cons(name, type, b->tags);
  if (indexed) {
    index_tag(b, b->tags, true);
    b->tags_indexed = b->tags;
  }
  tree stub = declare_in_scope(build_decl_node(TYPE_DECL, nullptr, type));
  type_stub_decl(type) = stub;
  type_context(type) = decl_context(stub);
}

namespace {

// The type bound to a tag name, looking outward from `level'.  A tag of
// another kind than `code' is reported at once when it was declared in
// the levels that share the current one's tags, else remembered.
tree lookup_tag_in_scopes(int code, tree name, c_scope_level *level, int this_level_only) {
  // Stays true while the walk has passed tag-transparent levels alone, because those share their
  // tags with the next level outward.
  bool this_level = true;
  for (; level; level = level->outer) {
    if (tree binding = level_tag_named(level, name)) {
      if (list_value(binding)->code != code) {
        pending_tag_name = name;
        pending_tag_file = current_input_name;
        pending_tag_line = current_line;
        if (this_level) report_pending_tag_mismatch();
      }
      // A type of the wrong kind is returned as well. The routines that refer to a tag or define
      // one compare its code themselves and make a new type if it differs.
      return list_value(binding);
    }
    if (!level->tag_transparent) {
      if (this_level_only) return nullptr;
      this_level = false;
    }
  }
  return nullptr;
}

}  // namespace

void report_pending_tag_mismatch() {
  if (pending_tag_name)
    diag_error_at_line(pending_tag_file, pending_tag_line, "`%s' defined as wrong kind of tag",
                       identifier_text(pending_tag_name));
  pending_tag_name = nullptr;
}

// A null result can mean that the type is bound in no open scope or that it is bound without a
// name; check_empty_declaration treats both as an unnamed type.
tree find_tag_name_of_type(tree type) {
  for (c_scope_level *level = current_level; level; level = level->outer)
    if (tree binding = level_tag_of_type(level, type)) return list_purpose(binding);
  return nullptr;
}

// ---------------------------------------------------------------------
// Labels.

tree find_or_make_label(tree identifier) {
  if (!current_function_tree) {
    diag_error("label %s referenced outside of any function", identifier_text(identifier));
    return nullptr;
  }
  tree label = identifier_label_value(identifier);
  if (label) {
    // A label bound by an enclosing function is used as it is if it was declared local there,
    // since a nested function can jump to it. Another label of the outer function is hidden, and
    // this function gets one of its own.
    if (decl_context(label) == current_function_tree || c_label_declared_local(label)) return label;
    return declare_local_label(identifier);
  }
  label = build_decl_node(LABEL_DECL, identifier, std_void_type);
  decl_context(label) = current_function_tree;
  set_decl_mode(label, VOID);
  decl_file(label) = current_input_name;
  decl_line(label) = current_line;
  identifier_label_value(identifier) = label;
  // A goto can come before its label. The new label is listed with a null decl_initial, and
  // closing the function or the label scope reports it if define_label_at has not changed that.
  named_labels = tree_list_cons(nullptr, label, named_labels);
  return label;
}

tree declare_local_label(tree identifier) {
  tree label = identifier_label_value(identifier);
  if (label) {
    // named_labels holds the labels of the current label scope and function, so finding the label
    // there means a true duplicate. One from further out is put on shadowed_labels and hidden
    // until this scope ends.
    if (list_find_value(label, named_labels)) {
      diag_error("duplicate label declaration `%s'", identifier_text(identifier));
      diag_error_for_decl(label, "this is a previous declaration");
      return find_or_make_label(identifier);
    }
    shadowed_labels = tree_list_cons(nullptr, label, shadowed_labels);
    identifier_label_value(identifier) = nullptr;
  }
  return find_or_make_label(identifier);
}

tree define_label_at(const char *file, int line, tree identifier) {
  tree label = find_or_make_label(identifier);
  if (!label) return nullptr;
  // A nested function can jump to a local label of the function around it but not define it. The
  // outer label is set aside, and the lookup then makes a new one for the current function.
  if (decl_context(label) != current_function_tree) {
    shadowed_labels = tree_list_cons(nullptr, label, shadowed_labels);
    identifier_label_value(identifier) = nullptr;
    label = find_or_make_label(identifier);
  }
  if (warn_traditional && !in_system_header && lookup_visible_binding(identifier))
    diag_warning_at_line(file, line,
                         "traditional C lacks a separate namespace for labels, identifier `%s' conflicts",
                         identifier_text(identifier));
  if (decl_initial(label)) {
    diag_error_at_line(file, line, "duplicate label `%s'", identifier_text(identifier));
    return nullptr;
  }
  // Any non-null value would do here: the error mark says that the label has been defined, which
  // the test above and the checks at the end of the scope rely on.
  decl_initial(label) = error_mark_tree;
  decl_file(label) = file;
  decl_line(label) = line;
  return label;
}

// The scope level record serves as plain storage for the two label lists. It is linked on
// label_scopes and not into the chain of scopes, and leave_label_scope frees it.
void enter_label_scope() {
  c_scope_level *record = static_cast<c_scope_level *>(xcalloc(1, sizeof(c_scope_level)));
  record->names = named_labels;
  record->shadowed = shadowed_labels;
  record->outer = label_scopes;
  label_scopes = record;
  named_labels = shadowed_labels = nullptr;
}

void leave_label_scope() {
  c_scope_level *record = label_scopes;
  if (!record) return;
  tree *link = &named_labels;
  // Labels declared local end here: they are checked, unbound and unlinked. The others are valid
  // throughout the function, stay on the list and join that of the enclosing label scope below.
  while (*link) {
    tree label = list_value(*link);
    if (c_label_declared_local(label)) {
      if (!decl_initial(label)) {
        diag_error_for_decl(label, "label `%s' used but not defined");
        // define_label_at looks the label up through its identifier, so this has to run before the
        // binding is cleared.
        define_label_at(current_input_name, current_line, decl_name(label));
      } else if (warn_unused_label && !label->used_flag) {
        diag_warning_for_decl(label, "label `%s' defined but not used");
      }
      identifier_label_value(decl_name(label)) = nullptr;
      *link = (*link)->chain;
    } else {
      link = &(*link)->chain;
    }
  }
  // Hidden labels are bound again after the local ones have been unbound; in the opposite order
  // the unbinding would wipe them out.
  for (tree shadowed = shadowed_labels; shadowed; shadowed = shadowed->chain)
    identifier_label_value(decl_name(list_value(shadowed))) = list_value(shadowed);
  named_labels = chain_append(named_labels, record->names);
  shadowed_labels = record->shadowed;
  label_scopes = record->outer;
  std::free(record);
}

// ---------------------------------------------------------------------
// Implicit declarations.

tree declare_implicit_function(tree identifier) {
  // Both facts are read first, because storing the implicit declaration and binding it change the
  // identifier.
  bool declared_in_block = identifier->public_flag && !identifier_global_value(identifier);
  bool first = !identifier_implicit_decl(identifier);
  tree decl = build_decl_node(FUNCTION_DECL, identifier, c_default_function_type);
  as_decl(decl)->external_flag = 1;
  decl->public_flag = 1;
  identifier_implicit_decl(identifier) = decl;
  declare_in_scope(decl);
  make_decl_rtl(decl, nullptr);
  output_top_level_decl(decl, nullptr, 0, 0);
  if (first)
    warn_implicit_function(identifier);
  else if (warn_traditional && declared_in_block)
    diag_warning("function `%s' was previously declared within a block", identifier_text(identifier));
  write_aux_info_record(decl, 0, 1, 0);
  apply_decl_attributes(&decl, nullptr, 0);
  return decl;
}

void warn_implicit_function(tree identifier) {
  // The option gives an error at 2, a warning at 1 and nothing at any other value.
  if (mesg_implicit_function_declaration == 2)
    diag_error("implicit declaration of function `%s'", identifier_text(identifier));
  else if (mesg_implicit_function_declaration == 1)
    diag_warning("implicit declaration of function `%s'", identifier_text(identifier));
}

// ---------------------------------------------------------------------
// Redeclarations.

int redeclaration_error_kind(tree newdecl, tree olddecl) {
  // The result is 0 for a permitted redeclaration, else the index of the message that
  // duplicate_decls prints: 1 for a redefinition, 2 for a redeclaration in the same scope and 3
  // for static against non-static.
  if (newdecl->code == TYPE_DECL) {
    if (flag_traditional &&
        (newdecl->type == olddecl->type || type_main_variant(newdecl->type) == olddecl->type))
      return 0;
    // A typedef repeated with a system header involved is no error here. duplicate_decls gives a
    // warning for it instead.
    if (as_decl(olddecl)->in_system_header_flag || as_decl(newdecl)->in_system_header_flag) return 0;
    return 1;
  }
  if (newdecl->code == FUNCTION_DECL) {
    // A definition may follow an `extern inline' one.
    if (decl_initial(olddecl) && decl_initial(newdecl) &&
        !(c_decl_declared_inline(olddecl) && as_decl(olddecl)->external_flag &&
          !(c_decl_declared_inline(newdecl) && as_decl(newdecl)->external_flag)))
      return 1;
    return 0;
  }
  // Without a function context declarations can repeat, as `int x; int x;' does at file scope. Two
  // initializers are one too many, and a static declaration conflicts with a public one.
  if (!decl_context(newdecl)) {
    if (as_decl(newdecl)->external_flag || as_decl(olddecl)->external_flag) return 0;
    if (decl_initial(olddecl) && decl_initial(newdecl)) return 1;
    if (olddecl->public_flag != newdecl->public_flag) return 3;
    return 0;
  }
  // In a parameter list asm_written_flag marks a forward declaration of a parameter, so the real
  // declaration is welcome after it.
  if (current_level->parameter_flag && olddecl->asm_written_flag && !newdecl->asm_written_flag) return 0;
  // In a block a second declaration passes if both are extern: `extern int x; extern int x;' gives
  // 0, while `int x; int x;' gives 2.
  if (!(as_decl(newdecl)->external_flag && as_decl(olddecl)->external_flag) &&
      decl_context(newdecl) == decl_context(olddecl))
    return 2;
  return 0;
}

namespace {

void report_previous(tree olddecl) {
  bool defined = decl_initial(olddecl) && current_level == file_level;
  diag_error_for_decl(olddecl, defined ? "`%s' previously defined here" : "`%s' previously declared here");
}

// Whether old and new are the pair `void *f (prototype with
// self-promoting arguments)' and `char *f ()' (either way round).
bool void_and_char_pointer_pair(tree oldtype, tree newtype) {
  auto returns = [](tree fntype, tree what) {
    return fntype->type->code == POINTER_TYPE && type_main_variant(fntype->type->type) == what;
  };
  auto prototyped_void = [&](tree fntype) {
    return returns(fntype, std_void_type) && type_arg_types(fntype) && args_self_promoting_p(type_arg_types(fntype));
  };
  auto unprototyped_char = [&](tree fntype) {
    return returns(fntype, std_char_type) && !type_arg_types(fntype);
  };
  return (prototyped_void(newtype) && unprototyped_char(oldtype)) ||
         (unprototyped_char(newtype) && prototyped_void(oldtype));
}

// The check of a prototype against an earlier old-style definition's
// actual argument types; 1 after an error.
int check_prototype_after_definition(tree newdecl, tree olddecl, tree oldtype, tree newtype) {
  // The recorded argument types come from store_old_style_parameters and end in void, as the list
  // of a prototype without an ellipsis does. When both lists reach void together the counts agree;
  // if one gets there before the other, the number of arguments is wrong.
  tree parm = type_actual_arg_types(oldtype);
  tree type = type_arg_types(newtype);
  for (int nargs = 1; parm && type; parm = parm->chain, type = type->chain, nargs++) {
    bool parm_void = type_main_variant(list_value(parm)) == std_void_type;
    bool type_void = type_main_variant(list_value(type)) == std_void_type;
    if (parm_void && type_void) {
      diag_warning_for_decl(newdecl, "prototype for `%s' follows");
      diag_warning_for_decl(olddecl, "non-prototype definition here");
      return 0;
    }
    if (parm_void || type_void) {
      diag_error_for_decl(newdecl, "prototype for `%s' follows and number of arguments doesn't match");
      diag_error_for_decl(olddecl, "non-prototype definition here");
      return 1;
    }
    if (!c_types_compatible(list_value(parm), list_value(type)) &&
        !(flag_traditional && type_main_variant(list_value(parm)) == std_int_type &&
          type_main_variant(list_value(type)) == std_unsigned_type)) {
      diag_error_for_decl(newdecl, "prototype for `%s' follows and argument %d doesn't match", nargs);
      diag_error_for_decl(olddecl, "non-prototype definition here");
      return 1;
    }
  }
  return 0;
}

// The warnings about a redeclaration that changes the declaration's
// flags.
void warn_changed_flags(tree newdecl, tree olddecl) {
  bool old_function = olddecl->code == FUNCTION_DECL;
  if (old_function && !c_decl_declared_inline(olddecl) && c_decl_declared_inline(newdecl)) {
    if (olddecl->used_flag) diag_warning_for_decl(newdecl, "`%s' declared inline after being called");
    if (decl_initial(olddecl)) diag_warning_for_decl(newdecl, "`%s' declared inline after its definition");
  }
  // For a variable this warning needs pedantic mode; for a function it is given without it.
  if ((pedantic_mode || old_function) && olddecl->public_flag && !newdecl->public_flag)
    diag_warning_for_decl(newdecl, "static declaration for `%s' follows non-static");
  if (warn_traditional && !in_system_header && old_function && !olddecl->public_flag && newdecl->public_flag)
    diag_warning_for_decl(newdecl, "non-static declaration for `%s' follows static");
  if (!old_function && !olddecl->readonly_flag && newdecl->readonly_flag)
    diag_warning_for_decl(newdecl, "const declaration for `%s' follows non-const");
  else if (pedantic_mode && !old_function &&
           (newdecl->readonly_flag != olddecl->readonly_flag || newdecl->volatile_flag != olddecl->volatile_flag))
    diag_pedwarn_for_decl(newdecl, "type qualifiers for `%s' conflict with previous decl");
}

// A function type of the given return and argument types with the
// attributes of `like'.
tree function_type_like(tree return_type, tree arg_types, tree like) {
  return type_with_attributes(function_type_returning(return_type, arg_types), type_attributes(like));
}

}  // namespace

// Compares newdecl with an earlier olddecl of the same name. A result of 1 means that olddecl now
// stands for both; with 0 the caller keeps newdecl as a separate declaration. Conflicts are
// diagnosed first, then types, flags and bodies are exchanged, and at the end newdecl is copied
// over olddecl unless the two belong to different levels.
int duplicate_decls(tree newdecl, tree olddecl, int different_level) {
  int types_match = c_types_compatible(newdecl->type, olddecl->type) != 0;
  // Determined at the start because the merge below can copy the body of olddecl into newdecl,
  // after which decl_initial no longer tells a definition.
  bool new_is_definition = newdecl->code == FUNCTION_DECL && decl_initial(newdecl);
  tree oldtype = olddecl->type;
  tree newtype = newdecl->type;
  int errmsg = 0;

  if (tree_is_decl(olddecl)) {
    // Two contradictions get a warning: inline after noinline, and noinline after inline. If both
    // declarations carry the attribute there is no message.
    if (newdecl->code == FUNCTION_DECL && olddecl->code == FUNCTION_DECL &&
        (as_decl(newdecl)->uninlinable || as_decl(olddecl)->uninlinable)) {
      if (c_decl_declared_inline(newdecl) && !c_decl_declared_inline(olddecl) && as_decl(olddecl)->uninlinable &&
          lookup_attribute("noinline", decl_attributes(olddecl))) {
        if (!(as_decl(newdecl)->uninlinable && lookup_attribute("noinline", decl_attributes(newdecl)))) {
          diag_warning_for_decl(newdecl, "function `%s' redeclared as inline");
          diag_warning_for_decl(olddecl, "previous declaration of function `%s' with attribute noinline");
        }
      } else if (c_decl_declared_inline(olddecl) && as_decl(newdecl)->uninlinable &&
                 lookup_attribute("noinline", decl_attributes(newdecl))) {
        if (!(as_decl(olddecl)->uninlinable && lookup_attribute("noinline", decl_attributes(olddecl)))) {
          diag_warning_for_decl(newdecl, "function `%s' redeclared with attribute noinline");
          diag_warning_for_decl(olddecl, "previous declaration of function `%s' was inline");
        }
      }
    }
    // Done before the kinds of symbol are compared, so newdecl has the merged attributes even when
    // the function returns 0 further down.
    decl_attributes(newdecl) = target_hooks.merge_decl_attributes(olddecl, newdecl);
  }

  if (newtype == error_mark_tree || oldtype == error_mark_tree) types_match = 0;

  // A redeclaration as another kind of symbol.
  if (olddecl->code != newdecl->code) {
    // A built-in or library function gives way to a variable or type of the program: with a
    // warning if that is public, otherwise with one under warn_shadow alone. Other changes of kind
    // are errors.
    if (olddecl->code == FUNCTION_DECL && (decl_built_in_p(olddecl) || decl_nonansi_built_in_p(olddecl))) {
      bool real = decl_built_in_p(olddecl);
      if (!newdecl->public_flag) {
        if (warn_shadow)
          diag_warning_for_decl(newdecl, real ? "shadowing built-in function `%s'" : "shadowing library function `%s'");
      } else {
        diag_warning_for_decl(newdecl, real ? "built-in function `%s' declared as non-function"
                                            : "library function `%s' declared as non-function");
      }
    } else {
      diag_error_for_decl(newdecl, "`%s' redeclared as different kind of symbol");
      diag_error_for_decl(olddecl, "previous declaration of `%s'");
    }
    return 0;
  }

  // A parameter declared after its forward declaration.
  if (types_match && newdecl->code == PARM_DECL && olddecl->asm_written_flag && !newdecl->asm_written_flag)
    return 1;

  // Set in the branches where the types raise no objection, so that what remains to be asked is
  // whether the name may be declared twice.
  bool check_redeclaration = false;
  if (flag_traditional && newdecl->code == FUNCTION_DECL && identifier_implicit_decl(decl_name(newdecl)) == olddecl &&
      !decl_initial(olddecl)) {
    // Traditionally a function may follow its implicit declaration.
  } else if (olddecl->code == FUNCTION_DECL && decl_built_in_p(olddecl)) {
    // A static function with the name of a built-in is a separate function, so nothing is merged
    // and newdecl gets a binding of its own.
    if (!newdecl->public_flag) {
      if (warn_shadow) diag_warning_for_decl(newdecl, "shadowing built-in function `%s'");
      return 0;
    }
    // One deviation from the type of the built-in is tolerated: a return type of the same machine
    // mode, or a first argument of the same mode, such as `char *' for `void *'. Each attempt
    // builds the old type with that part taken from newdecl and compares again, so a declaration
    // that differs in both places still fails.
    if (!types_match) {
      tree oldreturn = oldtype->type, newreturn = newtype->type;
      if (type_mode(oldreturn) == type_mode(newreturn)) {
        tree trytype = function_type_like(newreturn, type_arg_types(oldtype), oldtype);
        if (c_types_compatible(newtype, trytype)) {
          types_match = 1;
          oldtype = trytype;
        }
      }
      tree newargs = type_arg_types(newdecl->type), oldargs = type_arg_types(oldtype);
      if (!types_match && newargs && oldargs && list_value(newargs) && list_value(oldargs) &&
          type_mode(list_value(newargs)) == type_mode(list_value(oldargs))) {
        tree trytype = function_type_like(oldtype->type, tree_list_cons(nullptr, list_value(newargs), oldargs->chain),
                                          oldtype);
        if (c_types_compatible(newtype, trytype)) {
          types_match = 1;
          oldtype = trytype;
        }
      }
      if (!different_level) olddecl->type = oldtype;
    } else if (!type_arg_types(oldtype) && type_arg_types(newtype)) {
      // The built-in had no argument types, so it takes those of the new prototype. At another
      // level olddecl keeps its type, as it is still bound in its own scope.
      oldtype = function_type_like(oldtype->type, type_arg_types(newtype), oldtype);
      if (!different_level) olddecl->type = oldtype;
    }
    if (!types_match) {
      diag_warning_for_decl(newdecl, "conflicting types for built-in function `%s'");
      return 0;
    }
  } else if (olddecl->code == FUNCTION_DECL && decl_line(olddecl) == 0) {
    // A predeclared function that is not built in.
    if (!newdecl->public_flag) return 0;
    // On a function volatile_flag says that it does not return. That knowledge is kept even though
    // the types differ.
    if (!types_match) newdecl->volatile_flag |= olddecl->volatile_flag;
  } else if (types_match) {
    check_redeclaration = true;
  } else if (olddecl->code == FUNCTION_DECL && newtype->type->code == POINTER_TYPE &&
             oldtype->type->code == POINTER_TYPE &&
             (as_decl(olddecl)->in_system_header_flag || as_decl(newdecl)->in_system_header_flag) &&
             void_and_char_pointer_pair(oldtype, newtype)) {
    if (pedantic_mode) diag_pedwarn_for_decl(newdecl, "conflicting types for `%s'");
    // Of the two the prototype returning `void *' is kept, so a later `char *f ()' does not weaken
    // it.
    if (type_main_variant(oldtype->type->type) == std_void_type) newdecl->type = newtype = oldtype;
    as_decl(newdecl)->in_system_header_flag = 1;
  } else if (!(olddecl->code == FUNCTION_DECL && !pedantic_mode && c_types_compatible(oldtype->type, newtype->type) &&
               !type_arg_types(newtype))) {
    diag_error_for_decl(newdecl, "conflicting types for `%s'");
    if (olddecl->code == FUNCTION_DECL && c_types_compatible(oldtype->type, newtype->type) &&
        ((!type_arg_types(oldtype) && !decl_initial(olddecl)) ||
         (!type_arg_types(newtype) && !decl_initial(newdecl)))) {
      // Helps with a mismatch between a prototype and an empty parameter list. Such a pair cannot
      // agree if the prototype has an ellipsis (its list does not end in void) or a type like char
      // or float that the default promotions change.
      tree t = type_arg_types(oldtype);
      if (!t) t = type_arg_types(newtype);
      for (; t; t = t->chain) {
        tree type = list_value(t);
        if (!t->chain && type_main_variant(type) != std_void_type) {
          diag_error("a parameter list with an ellipsis can't match an empty parameter name list declaration");
          break;
        }
        if (promoted_type_of(type)) {
          diag_error("an argument type that has a default promotion can't match an empty parameter name list declaration");
          break;
        }
      }
    }
    diag_error_for_decl(olddecl, "previous declaration of `%s'");
    // A local's uses made before the conflicting declaration keep its
    // type: merging would give them the new type and mode behind their
    // backs, which expansion cannot follow.
    if (olddecl->code == VAR_DECL && decl_context(olddecl) && decl_context(olddecl)->code == FUNCTION_DECL)
      return 0;
  } else {
    // Reached outside pedantic mode by a function declared again without a prototype and with a
    // compatible return type. types_match is still 0, so at the same level olddecl takes the new
    // type in the merge.
    check_redeclaration = true;
  }

  if (check_redeclaration) {
    errmsg = redeclaration_error_kind(newdecl, olddecl);
    if (errmsg) {
      static const char *const messages[] = {nullptr, "redefinition of `%s'", "redeclaration of `%s'",
                                             "conflicting declarations of `%s'"};
      diag_error_for_decl(newdecl, messages[errmsg]);
      report_previous(olddecl);
      return 0;
    }
    if (newdecl->code == TYPE_DECL &&
        (as_decl(olddecl)->in_system_header_flag || as_decl(newdecl)->in_system_header_flag)) {
      diag_warning_for_decl(newdecl, "redefinition of `%s'");
      bool defined = decl_initial(olddecl) && current_level == file_level;
      diag_warning_for_decl(olddecl, defined ? "`%s' previously defined here" : "`%s' previously declared here");
    } else if (olddecl->code == FUNCTION_DECL && decl_initial(olddecl) && !type_arg_types(oldtype) &&
               type_arg_types(newtype) && type_actual_arg_types(oldtype)) {
      // An error found here does not stop the merge. It is kept in errmsg, which holds back the
      // warning about redundant declarations below.
      errmsg = check_prototype_after_definition(newdecl, olddecl, oldtype, newtype);
    } else {
      warn_changed_flags(newdecl, olddecl);
    }
  }

  // Merging.
  if (errmsg == 0 && warn_redundant_decls && decl_line(olddecl) != 0 &&
      !(newdecl->code == FUNCTION_DECL && decl_initial(newdecl) && !decl_initial(olddecl)) &&
      !(as_decl(olddecl)->external_flag && !as_decl(newdecl)->external_flag)) {
    diag_warning_for_decl(newdecl, "redundant redeclaration of `%s' in same scope");
    diag_warning_for_decl(olddecl, "previous declaration of `%s'");
  }

  if (types_match) {
    // At the same level changes to flags go to olddecl, the node that survives. At another level
    // olddecl belongs to a different scope, so they go to newdecl.
    tree target = different_level ? newdecl : olddecl;
    if (newdecl->code != FUNCTION_DECL || !decl_built_in_p(olddecl)) {
      if (different_level) {
        // olddecl of another level must keep its type, so newdecl alone is changed: it gains the
        // prototype if it has none, otherwise just the attributes.
        if (type_arg_types(oldtype) && !type_arg_types(newtype))
          newdecl->type = merged_type(newtype, oldtype);
        else
          newdecl->type =
              type_with_attributes(newtype, merge_attribute_lists(type_attributes(newtype), type_attributes(oldtype)));
      } else {
        newdecl->type = olddecl->type = merged_type(newtype, oldtype);
      }
    }
    // If the type changed, size and mode are computed anew. If not, the layout of olddecl is taken
    // over, together with its alignment when that is stricter.
    if (oldtype != newdecl->type) {
      if (newdecl->type != error_mark_tree) layout_type(newdecl->type);
      if (newdecl->code != FUNCTION_DECL && newdecl->code != TYPE_DECL && newdecl->code != CONST_DECL)
        layout_decl(newdecl, 0);
    } else {
      decl_size(newdecl) = decl_size(olddecl);
      decl_size_unit(newdecl) = decl_size_unit(olddecl);
      set_decl_mode(newdecl, decl_mode(olddecl));
      if (olddecl->code != FUNCTION_DECL && decl_align(olddecl) > decl_align(newdecl)) {
        set_decl_align(newdecl, decl_align(olddecl));
        as_decl(newdecl)->user_align |= as_decl(olddecl)->user_align;
      }
    }
    // References to olddecl may have been expanded already. Sharing its RTL makes them and later
    // ones name the same object.
    decl_rtl(newdecl) = decl_rtl(olddecl);

    if (olddecl->code == FUNCTION_DECL && decl_nonansi_built_in_p(olddecl) && olddecl->volatile_flag &&
        !newdecl->volatile_flag)
      target->volatile_flag = 0;
    if (newdecl->readonly_flag) target->readonly_flag = 1;
    if (newdecl->volatile_flag) {
      target->volatile_flag = 1;
      if (newdecl->code == VAR_DECL && errmsg == 0) make_var_volatile(newdecl);
    }
    // A redeclaration without an initializer does not move the recorded position, so later
    // messages still point at the definition.
    if (!decl_initial(newdecl) && decl_initial(olddecl) && !different_level) {
      decl_file(newdecl) = decl_file(olddecl);
      decl_line(newdecl) = decl_line(olddecl);
    }
    if (as_decl(olddecl)->in_system_header_flag)
      as_decl(newdecl)->in_system_header_flag = 1;
    else if (as_decl(newdecl)->in_system_header_flag)
      as_decl(target)->in_system_header_flag = 1;
    if (!decl_initial(newdecl) && !different_level) decl_initial(newdecl) = decl_initial(olddecl);
    if (!as_decl(newdecl)->section_name) as_decl(newdecl)->section_name = as_decl(olddecl)->section_name;
    if (decl_assembler_name(olddecl)) decl_assembler_name(newdecl) = decl_assembler_name(olddecl);
    if (newdecl->code == FUNCTION_DECL) {
      as_decl(newdecl)->static_ctor_flag |= as_decl(olddecl)->static_ctor_flag;
      as_decl(newdecl)->static_dtor_flag |= as_decl(olddecl)->static_dtor_flag;
      as_decl(newdecl)->no_limit_stack |= as_decl(olddecl)->no_limit_stack;
      as_decl(newdecl)->no_instrument_function_entry_exit |= as_decl(olddecl)->no_instrument_function_entry_exit;
    }
  } else if (!different_level) {
    // After a type conflict the new declaration wins at the same level, so the code that follows
    // is checked against what was written last.
    olddecl->type = newdecl->type;
    olddecl->readonly_flag = newdecl->readonly_flag;
    olddecl->volatile_flag = newdecl->volatile_flag;
    olddecl->side_effects_flag = newdecl->side_effects_flag;
  }

  merge_weak_attribute(newdecl, olddecl);

  if (newdecl->code == FUNCTION_DECL) {
    // A function stays public if both declarations are. One static declaration makes the pair
    // static, and the identifier then forgets that it was public.
    newdecl->public_flag &= olddecl->public_flag;
    olddecl->public_flag = newdecl->public_flag;
    if (!olddecl->public_flag) decl_name(olddecl)->public_flag = 0;
  }
  if (as_decl(newdecl)->external_flag) {
    if (!different_level) {
      // An extern redeclaration brings no linkage of its own: after `static int x;' the
      // declaration `extern int x;' leaves x static and defined in this unit.
      newdecl->static_flag = olddecl->static_flag;
      as_decl(newdecl)->external_flag = as_decl(olddecl)->external_flag;
    }
    newdecl->public_flag = olddecl->public_flag;
    if (!as_decl(newdecl)->external_flag) decl_context(newdecl) = decl_context(olddecl);
  } else {
    olddecl->static_flag = newdecl->static_flag;
    olddecl->public_flag = newdecl->public_flag;
  }

  if (newdecl->code == FUNCTION_DECL) {
    // olddecl is an `extern inline' definition that has been used, so its body may have gone into
    // callers. The debug writer is told while olddecl still describes that body, and the new
    // definition is kept out of inlining.
    if (new_is_definition && decl_initial(olddecl) && olddecl->used_flag) {
      current_debug_hooks->outlining_inline_function(olddecl);
      as_decl(newdecl)->inline_flag = 0;
      as_decl(newdecl)->uninlinable = 1;
    } else {
      if (c_decl_declared_inline(newdecl) || c_decl_declared_inline(olddecl)) set_declared_inline(newdecl, true);
      unsigned uninlinable = as_decl(newdecl)->uninlinable | as_decl(olddecl)->uninlinable;
      as_decl(newdecl)->uninlinable = as_decl(olddecl)->uninlinable = uninlinable;
    }
    // A definition by the program, or a declaration of another type, ends the treatment as a
    // built-in. A matching declaration inherits class and function code.
    if (decl_built_in_p(olddecl)) {
      if (!types_match || new_is_definition) {
        if (!different_level) {
          olddecl->type = newdecl->type;
          as_decl(olddecl)->built_in_class = NOT_BUILT_IN;
        }
      } else {
        as_decl(newdecl)->built_in_class = as_decl(olddecl)->built_in_class;
        decl_function_code(newdecl) = decl_function_code(olddecl);
      }
    }
    // newdecl is a mere declaration, so it receives the body, the arguments and the result of
    // olddecl. Without this the copy at the end would erase them from olddecl.
    if (!new_is_definition) {
      decl_result(newdecl) = decl_result(olddecl);
      if (!different_level) decl_initial(newdecl) = decl_initial(olddecl);
      decl_saved_insns(newdecl) = decl_saved_insns(olddecl);
      as_decl(newdecl)->saved_tree = as_decl(olddecl)->saved_tree;
      as_decl(newdecl)->stmt_count = as_decl(olddecl)->stmt_count;
      decl_arguments(newdecl) = decl_arguments(olddecl);
      if (as_decl(olddecl)->inline_flag && !as_decl(newdecl)->uninlinable) {
        as_decl(newdecl)->inline_flag = 1;
        tree origin = as_decl(olddecl)->abstract_origin;
        as_decl(newdecl)->abstract_origin = different_level ? (origin ? origin : olddecl) : origin;
      }
    } else if (c_decl_declared_inline(newdecl) && !as_decl(newdecl)->uninlinable) {
      as_decl(newdecl)->inline_flag = 1;
    }
  }
  // The two nodes stay separate: newdecl has learnt what olddecl knew and will be bound in its own
  // scope.
  if (different_level) return 0;

  // The old declaration takes everything of the new one but its number.
  uint32_t uid = as_decl(olddecl)->uid;
  // The copy starts behind the common tree_node header. olddecl therefore keeps its place in the
  // chain of names, its type and the flags stored there; where those had to change, they were
  // assigned to olddecl above.
  std::memcpy(reinterpret_cast<char *>(olddecl) + sizeof(tree_node),
              reinterpret_cast<char *>(newdecl) + sizeof(tree_node), sizeof(tree_decl) - sizeof(tree_node));
  as_decl(olddecl)->uid = uid;
  return 1;
}

// ---------------------------------------------------------------------
// Declarators.

namespace {

// The qualifier set of a list of qualifier words (the qualifiers of a
// `*' or of the brackets of a parameter's array declarator).  Words other
// than const, volatile and restrict give `invalid_message'; repeated
// ones the duplicate warnings when `warn_duplicates' is set.
int qualifier_list_set(tree list, const char *invalid_message, bool warn_duplicates) {
  int constp = 0, volatilep = 0, restrictp = 0;
  bool erred = false;
  for (; list; list = list->chain) {
    tree word = list_value(list);
    int code = word && word->code == IDENTIFIER_NODE && identifier_is_reserved(word) ? identifier_reserved_word(word)
                                                                                      : -1;
    if (code == RID_CONST)
      constp++;
    else if (code == RID_VOLATILE)
      volatilep++;
    else if (code == RID_RESTRICT)
      restrictp++;
    else
      erred = true;
  }
  if (erred) diag_error("%s", invalid_message);
  if (warn_duplicates && !flag_isoc99) {
    if (constp > 1) diag_pedwarn("duplicate `const'");
    if (volatilep > 1) diag_pedwarn("duplicate `volatile'");
    if (restrictp > 1) diag_pedwarn("duplicate `restrict'");
  }
  return (constp ? TYPE_QUAL_CONST : 0) | (volatilep ? TYPE_QUAL_VOLATILE : 0) | (restrictp ? TYPE_QUAL_RESTRICT : 0);
}

// The bit of a reserved word in specbits. Reserved words up to number 26 are recorded this way, so
// the shift stays inside an int.
constexpr int bit(int rid) { return 1 << rid; }

// The array level of a declarator: the array type of `type' elements
// sized by the declarator's size expression, or the error mark.
tree grok_array_level(tree type, tree size, const char *name, int context, int type_quals, bool *size_varies) {
  if (void_type_p(type)) {
    diag_error("declaration of `%s' as array of voids", name);
    type = error_mark_tree;
  }
  if (type->code == FUNCTION_TYPE) {
    diag_error("declaration of `%s' as array of functions", name);
    type = error_mark_tree;
  }
  if (size == error_mark_tree) type = error_mark_tree;
  if (type == error_mark_tree) return type;

  tree itype = nullptr;
  if (size) {
    size = strip_type_preserving_conversions(size);
    if (!size->type || !integral_type_p(size->type)) {
      diag_error("size of array `%s' has non-integer type", name);
      // A size in error is replaced by 1 here and in the negative case below, so the declaration
      // still gets an array type and processing goes on.
      size = one_cst;
    }
    if (pedantic_mode && integer_zero_cst_p(size)) diag_pedwarn("ISO C forbids zero-size array `%s'", name);
    if (size->code == INTEGER_CST) {
      warn_constant_overflow(size);
      if (int_cst_sign(size) < 0) {
        diag_error("size of array `%s' is negative", name);
        size = one_cst;
      }
    } else {
      *size_varies = true;
      if (!flag_isoc99 && pedantic_mode) {
        if (size->constant_flag)
          diag_pedwarn("ISO C89 forbids array `%s' whose size can't be evaluated", name);
        else
          diag_pedwarn("ISO C89 forbids variable-size array `%s'", name);
      }
    }
    // A zero size has no last index, since 0 - 1 would be -1. The domain gets a lower bound of
    // zero and no upper one, and the size of the type is set by hand at the end.
    if (integer_zero_cst_p(size)) {
      itype = range_type_of_size_type(size_zero_cst, nullptr);
    } else {
      // An array is described by its last index: `int a[10]' gets the domain 0 to 9. The
      // subtraction is done in the signed variant of the size type, and a constant that overflows
      // there is reported as too large.
      tree index_type = c_signed_variant(size_type);
      itype = fold(build(MINUS_EXPR, index_type, convert_to_type(index_type, size),
                         convert_to_type(index_type, size_one_cst)));
      if (itype->code == INTEGER_CST && tree_overflow_p(itype)) {
        diag_error("size of array `%s' is too large", name);
        return error_mark_tree;
      }
      if (*size_varies) itype = stabilize_variable_size(itype);
      itype = index_type_up_to(itype);
    }
  } else if (context == C_DECL_FIELD) {
    // A member declared with `[]' gets a domain without an upper bound, by which
    // finish_struct_member recognizes a flexible array member. In other contexts itype stays null
    // and an initializer can complete the array.
    if (pedantic_mode && !flag_isoc99 && !in_system_header)
      diag_pedwarn("ISO C89 does not support flexible array members");
    itype = range_type_of_size_type(size_zero_cst, nullptr);
  }
  if (pedantic_mode && !complete_type_p(type)) diag_pedwarn("array type has incomplete element type");

  type = array_type_of(type, itype);
  if (type_quals) type = c_qualified_type(type, type_quals);
  if (*size_varies) set_c_type_variable_size(type);
  if (size && integer_zero_cst_p(size)) {
    // An array of size zero (an extension): sizeof gives 0.
    layout_type(type);
    type_size(type) = bitsize_zero_cst;
    type_size_unit(type) = size_zero_cst;
  }
  return type;
}

}  // namespace

// Combines specifiers and declarator into a declaration, or into a type for C_DECL_TYPENAME. The
// declarator is a nest with the name at the bottom, and each level on the way down wraps the type
// built so far: `int *a[3]' gives pointer to int, then array of 3 such pointers. Null is returned
// when a function definition was expected and the name is not directly followed by parameters.
tree grokdeclarator(tree declarator, tree declspecs, int context, int initialized) {
  bool bitfield = false, funcdef = false;
  if (context == C_DECL_BITFIELD) {
    bitfield = true;
    context = C_DECL_FIELD;
  } else if (context == C_DECL_FUNCDEF) {
    funcdef = true;
    context = C_DECL_NORMAL;
  }

  // The name, and whether the innermost level is a function declarator.
  tree name_id = nullptr;
  int innermost = 0;
  // innermost ends as the code of the level next to the name. For `*f ()' that is CALL_EXPR, a
  // function returning a pointer; for `(*f) ()' it is INDIRECT_REF, a pointer and thus no function
  // definition.
  for (tree d = declarator; d && !name_id;) {
    switch (d->code) {
      case TREE_LIST:
        d = list_value(d);
        break;
      case INDIRECT_REF:
      case ARRAY_REF:
      case CALL_EXPR:
        innermost = d->code;
        d = tree_operand(d, 0);
        break;
      case IDENTIFIER_NODE:
        name_id = d;
        break;
      default:
        report_internal_abort("c-decl.c", 4170, "grokdeclarator");
    }
  }
  const char *name = name_id ? identifier_text(name_id) : "type name";
  if (funcdef && innermost != CALL_EXPR) return nullptr;
  if (context == C_DECL_NORMAL && !funcdef && current_level->parameter_flag) context = C_DECL_PARM;

  // The specifiers.
  int specbits = 0;
  bool longlong = false, explicit_int = false, explicit_char = false, defaulted_int = false;
  tree type = nullptr, typedef_decl = nullptr, decl_attr = nullptr;
  // A specifier is either a keyword that becomes a bit in specbits, or it stands for a type: a
  // type node, a typedef, or an identifier bound to one. int and char are remembered besides,
  // because later checks tell `long int' from `long t'.
  for (tree spec = declspecs; spec; spec = spec->chain) {
    tree id = list_value(spec);
    if (!id) continue;
    if (id->deprecated_flag && !deprecated_uses_suppressed) warn_if_deprecated(id);
    if (id == reserved_word_identifiers[RID_INT]) explicit_int = true;
    if (id == reserved_word_identifiers[RID_CHAR]) explicit_char = true;
    if (id->code == IDENTIFIER_NODE && identifier_is_reserved(id) && identifier_reserved_word(id) <= 26) {
      int rid = identifier_reserved_word(id);
      // The second `long' sets longlong while the bit stays as it is, and a third one is an error.
      if (rid == RID_LONG && (specbits & bit(RID_LONG))) {
        if (longlong) {
          diag_error("`long long long' is too long for VRAX");
        } else {
          if (pedantic_mode && !flag_isoc99 && !in_system_header && warn_long_long)
            diag_pedwarn("ISO C89 does not support `long long'");
          longlong = true;
        }
      } else if (specbits & bit(rid)) {
        // Repeated qualifiers are allowed in C99.
        bool qualifier = rid == RID_CONST || rid == RID_VOLATILE || rid == RID_RESTRICT;
        if (!qualifier || !flag_isoc99) diag_pedwarn("duplicate `%s'", identifier_text(id));
      }
      specbits |= bit(rid);
      continue;
    }
    if (type) {
      diag_error("two or more data types in declaration of `%s'", name);
    } else if (id->code == TYPE_DECL) {
      if (id->type != error_mark_tree) {
        type = id->type;
        decl_attr = decl_attributes(id);
        typedef_decl = id;
      }
    } else if (id->code == IDENTIFIER_NODE) {
      // A name whose declaration was in error has been reported already and is passed over in
      // silence; the type then defaults to int below.
      tree t = lookup_visible_binding(id);
      if (t && t->type == error_mark_tree) {
      } else if (!t || t->code != TYPE_DECL) {
        diag_error("`%s' fails to be a typedef or built in type", identifier_text(id));
      } else {
        type = t->type;
        typedef_decl = t;
      }
    } else if (id->code != ERROR_MARK) {
      type = id;
    }
  }
  // Kept to recognize, once the declarator has been applied, an array type that came unchanged
  // from a typedef.
  tree typedef_type = type;
  bool size_varies = type && c_type_variable_size(type);

  // With no type given int is assumed. There is no message after words that imply a type (long,
  // short, signed, unsigned, complex), for an initialized typedef, or in a system header. For a
  // function definition the flag leaves the wording to start_function_definition.
  if (!type) {
    if (!(specbits & (bit(RID_LONG) | bit(RID_SHORT) | bit(RID_SIGNED) | bit(RID_UNSIGNED) | bit(RID_COMPLEX))) &&
        !((specbits & bit(RID_TYPEDEF)) && initialized) && !in_system_header) {
      if ((warn_implicit_int || warn_return_type || flag_isoc99) && funcdef)
        current_function_return_type_defaulted = 1;
      else if (warn_implicit_int || flag_isoc99)
        pedwarn_c99("type defaults to `int' in declaration of `%s'", name);
    }
    defaulted_int = true;
    type = std_int_type;
  }

  // `long double' has to be settled before the checks below, which refuse `long' with a floating
  // type.
  if ((specbits & bit(RID_LONG)) && !longlong && type_main_variant(type) == std_double_type) {
    specbits &= ~bit(RID_LONG);
    type = std_long_double_type;
  }

  // long, short, signed and unsigned.
  const int size_sign_bits = bit(RID_LONG) | bit(RID_SHORT) | bit(RID_UNSIGNED) | bit(RID_SIGNED);
  if (specbits & size_sign_bits) {
    bool ok = false;
    bool long_or_short = specbits & (bit(RID_LONG) | bit(RID_SHORT));
    if ((specbits & bit(RID_LONG)) && (specbits & bit(RID_SHORT))) {
      diag_error("both long and short specified for `%s'", name);
    } else if (long_or_short && explicit_char) {
      diag_error("long or short specified with char for `%s'", name);
    } else if (long_or_short && type->code == REAL_TYPE) {
      diag_error("long or short specified with floating type for `%s'", name);
      if (!long_double_hint_given && !pedantic_mode) {
        diag_error("the only valid combination is `long double'");
        long_double_hint_given = true;
      }
    } else if ((specbits & bit(RID_SIGNED)) && (specbits & bit(RID_UNSIGNED))) {
      diag_error("both signed and unsigned specified for `%s'", name);
    } else if (type->code != INTEGER_TYPE) {
      diag_error("long, short, signed or unsigned invalid for `%s'", name);
    } else {
      ok = true;
      // `long t', where t is a typedef of an integer type, passes outside pedantic mode. When
      // pedantic complaints count as errors, the extra words are dropped as well.
      if (!explicit_int && !defaulted_int && !explicit_char && pedantic_mode) {
        diag_pedwarn("long, short, signed or unsigned used invalidly for `%s'", name);
        if (pedantic_as_errors) ok = false;
      }
    }
    if (!ok) {
      // After an error the size and sign words are forgotten, and the declaration goes on with the
      // base type alone.
      specbits &= ~size_sign_bits;
      longlong = false;
    }
  }

  if ((specbits & bit(RID_COMPLEX)) && type->code != INTEGER_TYPE && type->code != REAL_TYPE) {
    diag_error("complex invalid for `%s'", name);
    specbits &= ~bit(RID_COMPLEX);
  }

  // Signedness.
  if ((specbits & bit(RID_UNSIGNED)) ||
      (bitfield && flag_traditional && (!explicit_flag_signed_bitfields || !flag_signed_bitfields)) ||
      (bitfield && !flag_signed_bitfields &&
       (explicit_int || defaulted_int || explicit_char || !(typedef_decl && c_decl_explicitly_signed(typedef_decl))) &&
       type->code != ENUMERAL_TYPE && !(specbits & bit(RID_SIGNED)))) {
    // A plain bit-field also comes here when the options make such fields unsigned. Outside the
    // traditional rule an enum, an explicit `signed' and a typedef that was itself declared signed
    // are exempt.
    if (longlong)
      type = std_unsigned_long_long_type;
    else if (specbits & bit(RID_LONG))
      type = std_unsigned_long_type;
    else if (specbits & bit(RID_SHORT))
      type = std_unsigned_short_type;
    else if (type == std_char_type)
      type = std_unsigned_char_type;
    else if (typedef_decl)
      type = c_unsigned_variant(type);
    else
      type = std_unsigned_type;
  } else if ((specbits & bit(RID_SIGNED)) && type == std_char_type) {
    type = std_signed_char_type;
  } else if (longlong) {
    type = std_long_long_type;
  } else if (specbits & bit(RID_LONG)) {
    type = std_long_type;
  } else if (specbits & bit(RID_SHORT)) {
    type = std_short_type;
  }

  if (specbits & bit(RID_COMPLEX)) {
    if (pedantic_mode && !flag_isoc99) diag_pedwarn("ISO C89 does not support complex types");
    // `complex' with no other type word means complex double. defaulted_int is what separates it
    // from an explicit `complex int', whose type is also std_int_type at this point.
    if (defaulted_int && !longlong && !(specbits & size_sign_bits)) {
      if (pedantic_mode) diag_pedwarn("ISO C does not support plain `complex' meaning `double complex'");
      type = std_complex_double_type;
    } else if (type == std_int_type) {
      if (pedantic_mode) diag_pedwarn("ISO C does not support complex integer types");
      type = std_complex_int_type;
    } else if (type == std_float_type) {
      type = std_complex_float_type;
    } else if (type == std_double_type) {
      type = std_complex_double_type;
    } else if (type == std_long_double_type) {
      type = std_complex_long_double_type;
    } else {
      if (pedantic_mode) diag_pedwarn("ISO C does not support complex integer types");
      type = complex_type_of(type);
    }
  }

  // Qualifiers, from the specifiers and from a typedef.
  int constp = ((specbits & bit(RID_CONST)) ? 1 : 0) + (type->readonly_flag ? 1 : 0);
  int restrictp = ((specbits & bit(RID_RESTRICT)) ? 1 : 0) + (as_type(type)->restrict_flag ? 1 : 0);
  int volatilep = ((specbits & bit(RID_VOLATILE)) ? 1 : 0) + (type->volatile_flag ? 1 : 0);
  bool inlinep = specbits & bit(RID_INLINE);
  if (!flag_isoc99) {
    if (constp > 1) diag_pedwarn("duplicate `const'");
    if (restrictp > 1) diag_pedwarn("duplicate `restrict'");
    if (volatilep > 1) diag_pedwarn("duplicate `volatile'");
  }
  // The qualifiers come off the type and wait in type_quals until it is known what they apply to:
  // the type that a `*' points to, the elements of an array, or the declared object.
  if (!aux_info_wanted && type_qualifiers(type)) type = type_main_variant(type);
  int type_quals = (constp ? TYPE_QUAL_CONST : 0) | (restrictp ? TYPE_QUAL_RESTRICT : 0) |
                   (volatilep ? TYPE_QUAL_VOLATILE : 0);

  // Storage classes.
  {
    const int class_bits = bit(RID_AUTO) | bit(RID_STATIC) | bit(RID_EXTERN) | bit(RID_REGISTER) | bit(RID_TYPEDEF);
    int nclasses = 0;
    // Each step clears the lowest bit that is set, so the loop runs once for each storage class
    // given.
    for (int b = specbits & class_bits; b; b &= b - 1) nclasses++;
    bool file_scope = current_level == file_level;
    if (nclasses > 1) {
      diag_error("multiple storage classes in declaration of `%s'", name);
      // A definition stays a function: of the classes given, only those a
      // function definition can have remain.
      if (funcdef) specbits &= ~(bit(RID_TYPEDEF) | bit(RID_REGISTER) | bit(RID_AUTO));
    } else if (funcdef && (specbits & (bit(RID_REGISTER) | bit(RID_AUTO) | bit(RID_TYPEDEF)))) {
      if ((specbits & bit(RID_AUTO)) && (pedantic_mode || file_scope))
        diag_pedwarn("function definition declared `auto'");
      if (specbits & bit(RID_REGISTER)) diag_error("function definition declared `register'");
      if (specbits & bit(RID_TYPEDEF)) diag_error("function definition declared `typedef'");
      specbits &= ~(bit(RID_TYPEDEF) | bit(RID_REGISTER) | bit(RID_AUTO));
    } else if (context != C_DECL_NORMAL && nclasses > 0) {
      if (!(context == C_DECL_PARM && (specbits & bit(RID_REGISTER)))) {
        if (context == C_DECL_FIELD)
          diag_error("storage class specified for structure field `%s'", name);
        else if (context == C_DECL_PARM)
          diag_error("storage class specified for parameter `%s'", name);
        else
          diag_error("storage class specified for typename");
        specbits &= ~class_bits;
      }
    } else if ((specbits & bit(RID_EXTERN)) && initialized && !funcdef) {
      // At file scope `extern int x = 1;' is a definition after all and gets a warning. In a block
      // an extern object cannot be initialized, so there it is an error.
      if (file_scope)
        diag_warning("`%s' initialized and declared `extern'", name);
      else
        diag_error("`%s' has both `extern' and initializer", name);
    } else if ((specbits & bit(RID_EXTERN)) && funcdef && !file_scope) {
      diag_error("nested function `%s' declared `extern'", name);
    } else if (file_scope && (specbits & bit(RID_AUTO))) {
      diag_error("top-level declaration of `%s' specifies `auto'", name);
    }
  }

  // The declarator levels, outermost first.
  tree array_ptr_quals = nullptr;
  bool array_parm_static = false;
  tree returned_attrs = nullptr;
  // type_quals holds the qualifiers still waiting for the type just built. In `const int *volatile
  // p' the const is used up when the `*' is reached, and volatile becomes the waiting set, which
  // in the end applies to p.
  while (declarator && declarator->code != IDENTIFIER_NODE) {
    // Once the type is in error the remaining levels are merely stepped over, because the name at
    // the bottom is still needed.
    if (type == error_mark_tree) {
      declarator = declarator->code == TREE_LIST ? list_value(declarator) : tree_operand(declarator, 0);
      continue;
    }
    // Another level after such brackets means that they did not stand next to the name. There
    // alone a parameter's array can carry `static' or qualifiers.
    if (array_ptr_quals || array_parm_static) {
      diag_error("static or type qualifiers in non-parameter array declarator");
      array_ptr_quals = nullptr;
      array_parm_static = false;
    }
    switch (declarator->code) {
      case TREE_LIST: {
        // A TREE_LIST level carries attributes. The flag tells what lies directly below: 1 the
        // name or nothing, 2 a function, 4 an array. What apply_decl_attributes gives back is
        // tried again at the next such level and finally on the declaration.
        tree attrs = list_purpose(declarator);
        declarator = list_value(declarator);
        tree inner = declarator;
        while (inner && inner->code == TREE_LIST) inner = list_value(inner);
        int flags = 0;
        if (!inner || inner->code == IDENTIFIER_NODE)
          flags = 1;
        else if (inner->code == CALL_EXPR)
          flags = 2;
        else if (inner->code == ARRAY_REF)
          flags = 4;
        returned_attrs = apply_decl_attributes(&type, chain_append(returned_attrs, attrs), flags);
        break;
      }
      case ARRAY_REF: {
        tree size = tree_operand(declarator, 1);
        array_ptr_quals = declarator->type;
        array_parm_static = declarator->static_flag;
        declarator = tree_operand(declarator, 0);
        type = grok_array_level(type, size, name, context, type_quals, &size_varies);
        if (type != error_mark_tree && context != C_DECL_PARM && (array_ptr_quals || array_parm_static)) {
          diag_error("static or type qualifiers in non-parameter array declarator");
          array_ptr_quals = nullptr;
          array_parm_static = false;
        }
        break;
      }
      case CALL_EXPR: {
        // A function, like the pointer further down, has no varying size of its own even if it is
        // built on a type that has, so the mark is dropped.
        size_varies = false;
        if (type->code == FUNCTION_TYPE) {
          diag_error("`%s' declared as function returning a function", name);
          type = std_int_type;
        }
        if (type->code == ARRAY_TYPE) {
          diag_error("`%s' declared as function returning an array", name);
          type = std_int_type;
        }
        if (flag_traditional && type_main_variant(type) == std_float_type) type = std_double_type;
        tree inner = tree_operand(declarator, 0);
        // Just the list next to the name belongs to the function being defined. In `int (*f (int
        // a)) (int b)' that is `(int a)', which is also read last, so its parameters are the ones
        // left in last_function_parms.
        tree arg_types =
            grok_parameter_list(tree_operand(declarator, 1), funcdef && inner && inner->code == IDENTIFIER_NODE);
        if (type_quals) {
          if (void_type_p(type) && pedantic_mode && !in_system_header)
            diag_pedwarn("ISO C forbids qualified void function return type");
          else if (extra_warnings && !(void_type_p(type) && type_quals == TYPE_QUAL_VOLATILE))
            diag_warning("type qualifiers ignored on function return type");
          type = c_qualified_type(type, type_quals);
        }
        type_quals = 0;
        type = function_type_returning(type, arg_types);
        declarator = inner;
        // Tags declared in the parameter list get the function type as their context, which
        // distinguishes them from tags of the scope around it.
        for (tree link = last_function_parm_tags; link; link = link->chain) type_context(list_value(link)) = type;
        break;
      }
      case INDIRECT_REF: {
        if (pedantic_mode && type->code == FUNCTION_TYPE && type_quals)
          diag_pedwarn("ISO C forbids qualified function types");
        if (type_quals) type = c_qualified_type(type, type_quals);
        type_quals = 0;
        size_varies = false;
        type = pointer_type_to(type);
        if (declarator->type)
          type_quals = qualifier_list_set(declarator->type, "invalid type modifier within pointer declarator", true);
        declarator = tree_operand(declarator, 0);
        break;
      }
      default:
        report_internal_abort("c-decl.c", 4410, "grokdeclarator");
    }
  }

  if (type->code == ARRAY_TYPE && type_size(type) && type_size(type)->code == INTEGER_CST &&
      tree_overflow_p(type_size(type))) {
    diag_error("size of array `%s' is too large", name);
    type = error_mark_tree;
  }

  if (specbits & bit(RID_TYPEDEF)) {
    if (pedantic_mode && type->code == FUNCTION_TYPE && type_quals)
      diag_pedwarn("ISO C forbids qualified function types");
    if (type_quals) type = c_qualified_type(type, type_quals);
    tree decl = build_decl_node(TYPE_DECL, declarator, type);
    // An explicit `signed' is recorded on the typedef and passed on when one typedef is made from
    // another. The bit-field rule above depends on it.
    if ((specbits & bit(RID_SIGNED)) || (typedef_decl && c_decl_explicitly_signed(typedef_decl)))
      as_decl(decl)->lang_flag_1 = 1;
    apply_decl_attributes(&decl, returned_attrs, 0);
    return decl;
  }

  // Each declaration gets its own copy of an array type without a size
  // taken from a typedef, for its initializer to complete.
  if (typedef_type && type->code == ARRAY_TYPE && !type_domain(type) &&
      type_main_variant(type) == type_main_variant(typedef_type)) {
    type = array_type_of(type->type, nullptr);
    if (size_varies) set_c_type_variable_size(type);
  }

  if (context == C_DECL_TYPENAME) {
    if (pedantic_mode && type->code == FUNCTION_TYPE && type_quals)
      diag_pedwarn("ISO C forbids const or volatile function types");
    if (type_quals) type = c_qualified_type(type, type_quals);
    apply_decl_attributes(&type, returned_attrs, 0);
    return type;
  }

  bool file_scope = current_level == file_level;
  // void passes for a parameter, so that `(void)' gets through, for an extern declaration, and for
  // one at file scope that is neither static nor register. Elsewhere int is put in its place after
  // the error.
  if (void_type_p(type) && context != C_DECL_PARM &&
      !(context != C_DECL_FIELD && ((specbits & bit(RID_EXTERN)) ||
                                    (file_scope && !(specbits & (bit(RID_STATIC) | bit(RID_REGISTER))))))) {
    diag_error("variable or field `%s' declared void", name);
    type = std_int_type;
  }

  tree decl;
  if (context == C_DECL_PARM) {
    tree type_as_written = type;
    // An array parameter becomes a pointer to its elements: `const int a[10]' turns into `const
    // int *a'. Waiting qualifiers go to the element type, and those written inside the brackets
    // qualify the pointer itself.
    if (type->code == ARRAY_TYPE) {
      type = type->type;
      if (type_quals) type = c_qualified_type(type, type_quals);
      type = pointer_type_to(type);
      type_quals = 0;
      if (array_ptr_quals) {
        tree quals, attrs;
        split_specs_and_attributes(array_ptr_quals, &quals, &attrs);
        if (attrs) diag_warning("attributes in parameter array declarator ignored");
        type_quals = qualifier_list_set(quals, "invalid type modifier within array declarator", false);
      }
      size_varies = false;
    } else if (type->code == FUNCTION_TYPE) {
      if (pedantic_mode && type_quals) diag_pedwarn("ISO C forbids qualified function types");
      if (type_quals) type = c_qualified_type(type, type_quals);
      type = pointer_type_to(type);
      type_quals = 0;
    }
    decl = build_decl_node(PARM_DECL, declarator, type);
    if (size_varies) as_decl(decl)->lang_flag_0 = 1;
    // Three types are kept: that of the variable, the one the argument is passed in after default
    // promotion (int for a char), and the type as written before an array or a function became a
    // pointer.
    tree promoted = promoted_type_of(type);
    decl_arg_type(decl) = promoted ? promoted : type;
    decl_arg_type_as_written(decl) = type_as_written;
  } else if (context == C_DECL_FIELD) {
    // A member needs a complete type, with one exception: an array without a size passes if its
    // elements are complete, which lets a flexible array member through to finish_struct_member.
    if (type->code == FUNCTION_TYPE) {
      diag_error("field `%s' declared as a function", name);
      type = pointer_type_to(type);
    } else if (type->code != ERROR_MARK &&
               !(complete_type_p(type) || (type->code == ARRAY_TYPE && complete_type_p(type->type)))) {
      diag_error("field `%s' has incomplete type", name);
      type = error_mark_tree;
    }
    // An array is not qualified itself. Its type is rebuilt over qualified elements, with the same
    // domain.
    if (type->code == ARRAY_TYPE && type_quals)
      type = array_type_of(c_qualified_type(type->type, type_quals), type_domain(type));
    decl = build_decl_node(FIELD_DECL, declarator, type);
    as_decl(decl)->non_addressable = bitfield ? 1 : 0;
    if (size_varies) as_decl(decl)->lang_flag_0 = 1;
  } else if (type->code == FUNCTION_TYPE) {
    // external_flag is set even for a static function, because a declaration has no body yet. For
    // a definition start_function_definition sets the flag again.
    bool extern_ref = !(specbits & bit(RID_AUTO)) || file_scope;
    if ((specbits & bit(RID_AUTO)) && (pedantic_mode || file_scope))
      diag_pedwarn("invalid storage class for function `%s'", name);
    if (specbits & bit(RID_REGISTER)) diag_error("invalid storage class for function `%s'", name);
    if (!file_scope && (specbits & (bit(RID_STATIC) | bit(RID_INLINE))) && pedantic_mode)
      diag_pedwarn("invalid storage class for function `%s'", name);
    decl = build_decl_node(FUNCTION_DECL, declarator, type);
    set_decl_attribute_list(decl, decl_attr);
    ensure_lang_decl(decl);
    if (pedantic_mode && type_quals && !as_decl(decl)->in_system_header_flag)
      diag_pedwarn("ISO C forbids qualified function types");
    // A volatile qualifier on a function type declares that the function does not return, so a
    // return value makes little sense.
    if ((type_quals & TYPE_QUAL_VOLATILE) && !void_type_p(type->type))
      diag_warning("`noreturn' function returns non-void value");
    if (extern_ref) as_decl(decl)->external_flag = 1;
    decl->public_flag = !(specbits & (bit(RID_STATIC) | bit(RID_AUTO)));
    // Remembers the missing return type, so that finish_function_definition does not complain
    // about an implicit int function without a return statement.
    if (defaulted_int) as_decl(decl)->lang_flag_1 = 1;
    if (main_name_p(declarator)) {
      if (inlinep) diag_warning("cannot inline function `main'");
    } else if (inlinep) {
      // initialized is 1 for a definition, so the function becomes a candidate for inlining when a
      // body follows. A mere `inline' declaration notes the wish alone.
      set_declared_inline(decl, true);
      if (initialized) {
        as_decl(decl)->inline_flag = 1;
        if (specbits & bit(RID_EXTERN)) current_function_extern_inline = 1;
      }
    } else if (flag_inline_trees == 2 && initialized) {
      // With this setting a function that has a body is a candidate although the program did not
      // declare it inline; the second line keeps that difference visible.
      as_decl(decl)->inline_flag = 1;
      set_declared_inline(decl, false);
    }
  } else {
    bool extern_ref = !initialized && (specbits & bit(RID_EXTERN));
    if (type->code == ARRAY_TYPE && type_quals) {
      // Rebuilding the array type over qualified elements would lose an alignment set on the old
      // type, so it is carried across.
      unsigned align = type_align(type);
      type = array_type_of(c_qualified_type(type->type, type_quals), type_domain(type));
      as_type(type)->align = align;
    } else if (type_quals) {
      type = c_qualified_type(type, type_quals);
    }
    decl = build_decl_node(VAR_DECL, declarator, type);
    if (size_varies) as_decl(decl)->lang_flag_0 = 1;
    if (inlinep) diag_pedwarn_for_decl(decl, "variable `%s' declared `inline'");
    as_decl(decl)->external_flag = extern_ref;
    // At file scope `static int x;' is not public but has static storage, and `extern int x;' is
    // the reverse. In a block a plain variable gets neither flag.
    if (file_scope) {
      decl->public_flag = !(specbits & (bit(RID_STATIC) | bit(RID_REGISTER)));
      decl->static_flag = !extern_ref;
    } else {
      decl->static_flag = (specbits & bit(RID_STATIC)) != 0;
      decl->public_flag = extern_ref;
    }
  }

  if (specbits & bit(RID_REGISTER)) as_decl(decl)->regdecl_flag = 1;
  apply_qualifiers_to_decl(type_quals, decl);
  // An object with volatile members is marked addressable, which keeps it in memory and out of
  // registers.
  if (decl->type != error_mark_tree && c_type_fields_volatile(decl->type)) mark_addressable_expr(decl);
  apply_decl_attributes(&decl, returned_attrs, 0);
  return decl;
}

tree grok_type_name(tree type_name) {
  // Anything but a TREE_LIST is a finished type already, or null, and is handed back as it came.
  if (!type_name || type_name->code != TREE_LIST) return type_name;
  tree specs, attrs;
  split_specs_and_attributes(list_purpose(type_name), &specs, &attrs);
  tree type = grokdeclarator(list_value(type_name), specs, C_DECL_TYPENAME, 0);
  apply_decl_attributes(&type, attrs, 0);
  return type;
}

// The qualifiers ride on the type slot of the ARRAY_REF and `static' on its static_flag, where
// grokdeclarator looks for them. The first operand stays null until set_array_declarator_element
// fills it in.
tree make_array_declarator(tree size, tree qualifiers, int static_p, int vla_unspecified_p) {
  tree decl = build_untyped(ARRAY_REF, nullptr, size);
  decl->type = qualifiers;
  decl->static_flag = static_p ? 1 : 0;
  if (pedantic_mode && !flag_isoc99) {
    if (static_p || qualifiers)
      diag_pedwarn("ISO C89 does not support `static' or type qualifiers in parameter array declarators");
    if (vla_unspecified_p) diag_pedwarn("ISO C89 does not support `[*]' array declarators");
  }
  if (vla_unspecified_p) diag_warning("VRAX does not yet properly implement `[*]' array declarators");
  return decl;
}

tree set_array_declarator_element(tree array_declarator, tree inner, int abstract_p) {
  tree_operand(array_declarator, 0) = inner;
  if (abstract_p && (array_declarator->type || array_declarator->static_flag))
    diag_error("static or type qualifiers in abstract declarator");
  return array_declarator;
}

void check_empty_declaration(tree declspecs, int warned) {
  // A mismatch found while `struct s;' was read is dropped, not reported: such a declaration makes
  // a new tag s in this scope, whatever an outer s was.
  pending_tag_name = nullptr;
  tree specs, attrs;
  split_specs_and_attributes(declspecs, &specs, &attrs);
  int found_tag = 0;
  for (tree link = specs; link; link = link->chain) {
    tree value = list_value(link);
    int code = value->code;
    if (code == RECORD_TYPE || code == UNION_TYPE || code == ENUMERAL_TYPE) {
      found_tag++;
      tree name = find_tag_name_of_type(value);
      if (!name) {
        // The value 1 passed in by the caller silences the remark about unnamed structures, and a
        // nonzero value silences the other complaints about an empty declaration.
        if (warned != 1 && code != ENUMERAL_TYPE) {
          diag_pedwarn("unnamed struct/union that defines no instances");
          warned = 1;
        }
      } else if (!lookup_tag_in_scopes(code, name, current_level, 1)) {
        // Just the current scope is searched, so `struct s;' in a block declares a new type even
        // where an outer s is visible.
        declare_tag(name, make_node(tree_code(code)));
      }
    } else if (!warned && !in_system_header) {
      diag_warning("useless keyword or type name in empty declaration");
      warned = 2;
    }
  }
  if (found_tag > 1) diag_error("two types specified in one empty declaration");
  if (!warned && !found_tag) diag_pedwarn("empty declaration");
}

tree grok_parameter_list(tree info, int function_definition) {
  // info has the shape that collect_parameter_info builds: the parameters as purpose, the tags as
  // value and the argument types as chain. An old-style list has identifiers where the types would
  // be. The parts are left in the last_function_ variables for start_function_definition.
  tree first_parm = info ? info->chain : nullptr;
  last_function_parms = info ? list_purpose(info) : nullptr;
  last_function_parm_tags = info ? list_value(info) : nullptr;
  last_function_parm_sizes = info ? parameter_list_sizes(info) : nullptr;
  if (warn_strict_prototypes && !first_parm && !function_definition && !in_system_header)
    diag_warning("function declaration isn't a prototype");
  if (first_parm && list_value(first_parm) && list_value(first_parm)->code == IDENTIFIER_NODE) {
    if (!function_definition) diag_pedwarn("parameter names (without types) in function declaration");
    // The names are passed on as a TREE_LIST, by which store_parameter_decls recognizes an
    // old-style definition. Null argument types make the function one without a prototype.
    last_function_parms = first_parm;
    return nullptr;
  }
  tree typelt = first_parm;
  for (tree parm = last_function_parms; parm && typelt; parm = parm->chain) {
    // Enumerators and similar declarations stand among the parameters but have no entry in the
    // list of types, so typelt must not advance for them.
    if (parm->code != PARM_DECL) continue;
    tree type = list_value(typelt);
    if (type != error_mark_tree && !complete_type_p(type)) {
      if (function_definition && decl_name(parm))
        diag_error("parameter `%s' has incomplete type", identifier_text(decl_name(parm)));
      else
        diag_warning("parameter has incomplete type");
      // A definition needs the size of its parameters, so both the declaration and its entry in
      // the type list are marked as errors. A plain declaration keeps the incomplete type.
      if (function_definition) {
        list_value(typelt) = error_mark_tree;
        parm->type = error_mark_tree;
      }
    }
    typelt = typelt->chain;
  }
  return first_parm;
}

tree collect_parameter_info(int void_at_end) {
  tree tags = current_level->tags;
  tree parms = current_level->names;

  // `(void)' alone declares no parameters.
  if (void_at_end && parms && !parms->chain && void_type_p(parms->type) && !parms->volatile_flag &&
      !parms->readonly_flag && !as_decl(parms)->regdecl_flag && !decl_name(parms)) {
    // The unnamed void was declared like a parameter. Taking it off the level leaves no
    // parameters, and the type list is the single void that ends a prototype.
    current_level->names = nullptr;
    return tree_list_cons(nullptr, nullptr, void_list_tree);
  }

  // Enumerators and forward declarations that got no real parameter go
  // after the parameters.
  tree others = nullptr;
  for (tree decl = parms, next; decl; decl = next) {
    next = decl->chain;
    if (decl->code != PARM_DECL) {
      decl->chain = others;
      others = decl;
    } else if (decl->asm_written_flag) {
      diag_error_for_decl(decl, "parameter `%s' has just a forward declaration");
      decl->chain = others;
      others = decl;
    }
  }
  // parameter_order runs from the newest to the oldest, so relinking each one in front of the last
  // restores source order. The names of the level could not serve: a parameter with a forward
  // declaration has the place of that declaration there.
  tree ordered = nullptr;
  for (tree t = current_level->parameter_order; t; t = t->chain) {
    list_value(t)->chain = ordered;
    ordered = list_value(t);
  }
  tree new_parms = chain_append(ordered, others);
  current_level->names = new_parms;

  tree types = nullptr;
  bool erred = false;
  for (tree decl = new_parms; decl; decl = decl->chain) {
    if (decl->code != PARM_DECL) continue;
    tree type = decl->type;
    // Records how the argument is passed: a char or short travels as int. The parameter itself
    // keeps its declared type.
    decl_arg_type(decl) = promotes_to_int_p(type) ? std_int_type : type;
    types = tree_list_cons(nullptr, type, types);
    if (void_type_p(type) && !erred && !decl_name(decl)) {
      diag_error("`void' in parameter list must be the entire list");
      erred = true;
    }
  }
  types = chain_reverse(types);
  // The closing void says that the number of arguments is fixed. A list that ends without it
  // belongs to a function with an ellipsis.
  if (void_at_end) types = chain_append(types, void_list_tree);
  return tree_list_cons(new_parms, tags, types);
}

void warn_tags_in_parameter_list() {
  for (tree elt = current_level->tags; elt; elt = elt->chain) {
    int code = list_value(elt)->code;
    tree name = list_purpose(elt);
    // An unnamed union in a parameter list passes without a warning outside pedantic mode; unnamed
    // structures and enums do not.
    if (code == UNION_TYPE && !name && !pedantic_mode) continue;
    const char *kind = code == RECORD_TYPE ? "struct" : code == UNION_TYPE ? "union" : "enum";
    if (name)
      diag_warning("`%s %s' declared inside parameter list", kind, identifier_text(name));
    else
      diag_warning("anonymous %s declared inside parameter list", kind);
    if (!parameter_tag_note_given) {
      diag_warning("its scope is only this definition or declaration, which is probably not what you want");
      parameter_tag_note_given = true;
    }
  }
}

void declare_parameter(tree parm) {
  // With the flag down, sizes found in the parameter's type are queued as pending, not expanded at
  // once, since there is no function body yet to hold their code. The old value is put back after
  // the binding.
  int saved = immediate_size_expansion;
  immediate_size_expansion = 0;
  // parm is a list node: its purpose pairs the specifiers with the declarator, and its value holds
  // the attributes.
  tree decl = grokdeclarator(list_value(list_purpose(parm)), list_purpose(list_purpose(parm)), C_DECL_PARM, 0);
  apply_decl_attributes(&decl, list_value(parm), 0);
  tree earlier = decl_name(decl) ? lookup_binding_in_current_scope(decl_name(decl)) : nullptr;
  bool completes_forward = earlier && earlier->code == PARM_DECL && earlier->asm_written_flag;
  tree bound = declare_in_scope(decl);
  immediate_size_expansion = saved;
  // A parameter merged into an earlier one of the same name is listed in
  // its own place as declared, not as that one: listed twice, the
  // parameters would be chained in a circle.  Only a forward declaration
  // (never listed) becomes the parameter it declares: the sizes of
  // parameters declared between the two refer to it.
  tree listed = completes_forward && bound == earlier && !bound->asm_written_flag ? bound : decl;
  current_level->parameter_order = tree_list_cons(nullptr, listed, current_level->parameter_order);
  finish_declaration(bound, nullptr, nullptr);
}

// ---------------------------------------------------------------------
// Initialized declarations.

namespace {

// Whether a maximum index is below zero; the size types hold their
// values sign-extended.
bool negative_index_p(tree max) {
  if (!max || max->code != INTEGER_CST) return false;
  if (type_is_size_type(max->type)) return int_cst_high(max) < 0;
  return int_cst_sign(max) < 0;
}

// An integer constant of type int.
tree int_constant(int64_t value) {
  // The low word takes the bits as they are and the high word the sign: 3 gives 3 and 0, while -1,
  // the last index of an empty list, gives 0xffffffff and -1.
  tree t = make_int_cst(uint32_t(uint64_t(value)), int32_t(uint64_t(value) >> 32));
  t->type = std_int_type;
  return t;
}

}  // namespace

// The first half of a declaration: it builds the node, checks whether an initializer may follow,
// and binds the name before the initializer is read, so the initializer can refer to it.
// finish_declaration is the second half and needs the node returned here, which can be an earlier
// declaration that this one was merged into.
tree start_declaration(tree declarator, tree declspecs, int initialized, tree attributes) {
  if (lookup_attribute("deprecated", attributes)) deprecated_uses_suppressed = 1;
  tree decl = grokdeclarator(declarator, declspecs, C_DECL_NORMAL, initialized);
  deprecated_uses_suppressed = 0;
  if (warn_main > 0 && decl->code != FUNCTION_DECL && main_name_p(decl_name(decl)))
    diag_warning_for_decl(decl, "`%s' is usually a function");

  if (initialized) {
    const char *name = name_text(decl_name(decl));
    tree type = decl->type;
    switch (decl->code) {
      case TYPE_DECL:
        // `typedef t = expr;' gives t the initializer's type.
        if (pedantic_mode || chain_length(declspecs) > 1) {
          diag_error("typedef `%s' is initialized", name);
          initialized = 0;
        }
        break;
      case FUNCTION_DECL:
        diag_error("function `%s' is initialized like a variable", name);
        initialized = 0;
        break;
      case PARM_DECL:
        diag_error("parameter `%s' is initialized", name);
        initialized = 0;
        break;
      default:
        // An object that is to be initialized needs a complete type of constant size. An array
        // without a size passes if its elements are complete, because `int a[] = {1, 2}' gets its
        // size from the initializer in finish_declaration.
        if (type == error_mark_tree) {
          initialized = 0;
        } else if (complete_type_p(type)) {
          if (type_size(type)->code != INTEGER_CST || c_decl_size_varies(decl)) {
            diag_error("variable-sized object may not be initialized");
            initialized = 0;
          }
        } else if (type->code != ARRAY_TYPE) {
          diag_error("variable `%s' has initializer but incomplete type", name);
          initialized = 0;
        } else if (!complete_type_p(type->type)) {
          diag_error("elements of array `%s' have incomplete type", name);
          initialized = 0;
        }
        break;
    }
  }
  if (initialized) {
    // An initializer makes this a definition, so it no longer counts as external, and at file
    // scope it gets static storage.
    as_decl(decl)->external_flag = 0;
    if (current_level == file_level) decl->static_flag = 1;
    // An initializer follows.
    decl_initial(decl) = error_mark_tree;
  }

  if (decl->code == FUNCTION_DECL) write_aux_info_record(decl, 0, 0, type_arg_types(decl->type) != nullptr);
  if (!decl->public_flag || !flag_no_common) as_decl(decl)->common_flag = 1;
  // The attributes go on before the name is bound, since duplicate_decls merges them with those of
  // an earlier declaration during the binding.
  apply_decl_attributes(&decl, attributes, 0);
  if (decl->code == FUNCTION_DECL && c_decl_declared_inline(decl) && as_decl(decl)->uninlinable &&
      lookup_attribute("noinline", decl_attributes(decl)))
    diag_warning_for_decl(decl, "inline function `%s' given attribute noinline");

  tree t = declare_in_scope(decl);
  if (current_level != file_level && !decl_rtl(t) && !decl_context(t)) {
    if (t->type != error_mark_tree && complete_type_p(t->type))
      expand_decl(t);
    else if (t->type->code == ARRAY_TYPE && decl_initial(t))
      expand_decl(t);
  }
  return t;
}

void finish_declaration(tree decl, tree init, tree asm_name) {
  tree type = decl->type;
  // Read on entry, because completing an array type below can give the declaration a size.
  bool was_incomplete = decl_size(decl) == nullptr;
  if (current_level == file_level) asm_name = maybe_apply_renaming_pragma(decl, asm_name);
  const char *asmspec = asm_name ? string_pointer(asm_name) : nullptr;

  // start_declaration leaves the error mark in decl_initial when it accepts an initializer. If
  // decl_initial is null the initializer was refused there, after a message, and is ignored.
  if (init && !decl_initial(decl)) init = nullptr;
  if (decl->code == PARM_DECL) init = nullptr;
  if (init) {
    if (decl->code != TYPE_DECL) {
      set_declaration_initializer(decl, init);
    } else {
      // For `typedef t = expr;' the type of the expression becomes that of the typedef, and the
      // expression itself is dropped.
      decl->type = init->type;
      decl_initial(decl) = init = nullptr;
    }
  }

  // An array sized by its initializer.
  if (type->code == ARRAY_TYPE && !type_domain(type) && decl->code != TYPE_DECL) {
    // Decides whether an array without an initializer is taken to have one element. An object
    // without static storage is, unless it is extern; a static one is in pedantic mode and if it
    // is not public.
    bool do_default = decl->static_flag ? pedantic_mode && !decl->public_flag : !as_decl(decl)->external_flag;
    int failure = complete_array_type_size(type, decl_initial(decl), do_default);
    type = decl->type;
    if (failure == 1) {
      diag_error_for_decl(decl, "initializer fails to determine size of `%s'");
    } else if (failure == 2) {
      if (do_default)
        diag_error_for_decl(decl, "array size missing in `%s'");
      else if (!pedantic_mode && decl->static_flag && !decl->public_flag)
        // Not allocated unless a later declaration gives it a size (see
        // finish_incomplete_var).
        as_decl(decl)->external_flag = 1;
    } else if (pedantic_mode && type_domain(type) && negative_index_p(type_max_value(type_domain(type)))) {
      diag_error_for_decl(decl, "zero or negative size array `%s'");
    }
    layout_decl(decl, 0);
  }

  if (decl->code == VAR_DECL) {
    if (!decl_size(decl) && decl->type != error_mark_tree && complete_type_p(decl->type)) layout_decl(decl, 0);
    // A local object needs its size now. One at file scope without an initializer can wait, as
    // `struct s x;' may come before the definition of s.
    if (!decl_size(decl) && decl->type != error_mark_tree &&
        (decl->static_flag ? (decl_initial(decl) || decl_context(decl)) : !as_decl(decl)->external_flag)) {
      diag_error_for_decl(decl, "storage size of `%s' isn't known");
      decl->type = error_mark_tree;
    }
    if ((as_decl(decl)->external_flag || decl->static_flag) && decl_size(decl)) {
      if (decl_size(decl)->code == INTEGER_CST)
        warn_constant_overflow(decl_size(decl));
      else
        diag_error_for_decl(decl, "storage size of `%s' isn't constant");
    }
    if (type->used_flag) decl->used_flag = 1;
  }

  // A function renamed by an asm name is no longer the built-in, and its RTL is dropped because it
  // was made for the old name.
  if (decl->code == FUNCTION_DECL && asmspec) {
    as_decl(decl)->built_in_class = NOT_BUILT_IN;
    decl_rtl(decl) = nullptr;
    decl_assembler_name(decl) = identifier_from_string(asmspec);
  }

  if (decl->code == VAR_DECL || decl->code == FUNCTION_DECL) {
    // Without a context this is a file-scope object or an extern written in a block, and it goes
    // to the top-level output. What belongs to a function becomes a statement of its body and is
    // expanded with it.
    if (!decl_context(decl)) {
      if (!decl_initial(decl) || decl_initial(decl) == error_mark_tree) as_decl(decl)->defer_output = 1;
      output_top_level_decl(decl, asmspec, 1, 0);
    } else {
      // In a function the asm name serves a register variable, a static object or a nested
      // function declaration. On an ordinary automatic variable it is ignored with a warning.
      if (asmspec) {
        if (as_decl(decl)->regdecl_flag) as_decl(decl)->lang_flag_4 = 1;
        if (decl->code == VAR_DECL && !as_decl(decl)->regdecl_flag && !decl->static_flag)
          diag_warning_for_decl(decl, "ignoring asm-specifier for non-static local variable `%s'");
        else
          decl_assembler_name(decl) = identifier_from_string(asmspec);
      }
      if (decl->code != FUNCTION_DECL) add_decl_statement(decl);
      if (was_incomplete && !decl->static_flag && !as_decl(decl)->external_flag) {
        decl->addressable_flag = decl->used_flag;
        if (!decl_size(decl)) decl_initial(decl) = nullptr;
      }
    }
  }

  if (decl->code == TYPE_DECL) {
    // The sizes of a variably modified typedef are computed where it is
    // declared, not where the type is first used.
    if (decl_context(decl) && current_level != file_level && !in_parameter_scope() &&
        c_variably_modified_type_p(decl->type))
      add_decl_statement(decl);
    output_top_level_decl(decl, nullptr, decl_context(decl) == nullptr, 0);
  }

  // Sizes of types defined in a file-scope declaration are not needed by
  // the next function.
  if (current_level == file_level) take_pending_sizes();
}

tree decl_cleanup_expr(tree) { return nullptr; }

// Gives an array type the index range that its initializer implies. Returns 0 on success, 1 if the
// initializer is neither a string nor a list, and 2 if there is none; in the last case do_default
// gives the array one element, otherwise it stays without a domain.
int complete_array_type_size(tree type, tree initial_value, int do_default) {
  tree maxindex = nullptr;
  int value = 0;
  if (initial_value) {
    if (initial_value->code == STRING_CST) {
      // The length of a string constant is in bytes and includes the final null: \"abc\" has 4
      // elements and last index 3, and 16 bytes of 4-byte characters also give 16 / 4 - 1 = 3.
      int64_t element_size = type_size_in_bytes(initial_value->type->type);
      int64_t count = element_size > 0 ? string_length(initial_value) / element_size : 0;
      maxindex = int_constant(count - 1);
    } else if (initial_value->code == CONSTRUCTOR) {
      // Starts at -1, the last index of an empty list. An element without an index moves it on by
      // one and an index sets it: for {5, [7] = 1, 2} it goes 0, 7, 8, which makes nine elements.
      maxindex = int_constant(-1);
      for (tree elt = constructor_elements(initial_value); elt; elt = elt->chain) {
        tree purpose = list_purpose(elt);
        // A range of indices ends at its last one.
        if (purpose && purpose->code == RANGE_EXPR) purpose = tree_operand(purpose, 1);
        if (purpose)
          maxindex = purpose;
        else
          maxindex = fold(build(PLUS_EXPR, maxindex->type, maxindex, convert_to_type(maxindex->type, one_cst)));
      }
      // The index can be a node that belongs to the initializer, so a copy is taken before it
      // becomes part of the array's domain.
      maxindex = copy_tree_node(maxindex);
    } else {
      if (initial_value != error_mark_tree) value = 1;
      maxindex = int_constant(0);
    }
  }
  if (!maxindex) {
    if (do_default) maxindex = int_constant(0);
    value = 2;
  }
  if (maxindex) {
    type_domain(type) = index_type_up_to(maxindex);
    if (!maxindex->type) maxindex->type = type_domain(type);
  }
  layout_type(type);
  return value;
}

tree build_compound_literal(tree type, tree init) {
  tree decl = build_decl_node(VAR_DECL, nullptr, type);
  as_decl(decl)->external_flag = 0;
  decl->public_flag = 0;
  // Outside functions the literal is an object with static storage and needs a symbol of its own,
  // which it gets further down. Inside one it is an unnamed automatic variable, declared by the
  // DECL_STMT within the expression.
  decl->static_flag = current_level == file_level;
  decl_context(decl) = current_function_tree;
  decl->used_flag = 1;
  decl->readonly_flag = type->readonly_flag;
  set_declaration_initializer(decl, init);
  if (type->code == ARRAY_TYPE && !complete_type_p(type)) {
    if (complete_array_type_size(type, decl_initial(decl), 1))
      report_internal_abort("c-decl.c", 3300, "build_compound_literal");
  }
  type = decl->type;
  if (type == error_mark_tree || !complete_type_p(type)) return error_mark_tree;

  tree stmt = build_stmt_node(DECL_STMT, decl);
  tree literal = build_unary_expr(COMPOUND_LITERAL_EXPR, decl->type, stmt);
  literal->side_effects_flag = 1;
  layout_decl(decl, 0);
  if (decl->static_flag) {
    // The counter makes names like __compound_literal.0 unique, and the dot keeps them apart from
    // standard C identifiers.
    char *name = xasprintf("%s.%d", "__compound_literal", private_label_counter);
    private_label_counter++;
    decl_name(decl) = identifier_from_string(name);
    std::free(name);
    as_decl(decl)->defer_output = 1;
    as_decl(decl)->comdat_flag = 1;
    as_decl(decl)->artificial_flag = 1;
    declare_in_scope(decl);
    output_top_level_decl(decl, nullptr, 1, 0);
  }
  return literal;
}

// ---------------------------------------------------------------------
// Structures and unions.

namespace {

// Records with fewer members are searched by walking the chain.
constexpr int member_index_threshold = 16;

// The member index of a member list (null when it is short or holds
// anything but members).
lang_type *make_member_index(tree fields) {
  int named = 0, unnamed = 0, count = 0;
  for (tree field = fields; field; field = field->chain, count++) {
    if (field->code != FIELD_DECL) return nullptr;
    if (decl_name(field))
      named++;
    else if (record_or_union_p(field->type))
      unnamed++;
  }
  if (count < member_index_threshold) return nullptr;
  // Header and entries share one cleared block of collector memory. c_mark_tree_lang_data marks it
  // and then the trees in its entries, relying on the two counts set here.
  auto *index = static_cast<lang_type *>(
      gc_alloc_cleared(sizeof(lang_type) + size_t(named + unnamed) * sizeof(c_member_entry)));
  index->named_count = named;
  index->unnamed_count = unnamed;
  c_member_entry *entries = index->entries();
  // Named members fill the array from the front, unnamed structures and unions follow them from
  // position `named'. place counts unnamed bit-fields too, although they get no entry, so it is
  // the true position in the chain.
  int n = 0, u = named, place = 0;
  for (tree field = fields; field; field = field->chain, place++) {
    if (decl_name(field))
      entries[n++] = {decl_name(field), field, place};
    else if (record_or_union_p(field->type))
      entries[u++] = {nullptr, field, place};
  }
  // Names are ordered by the address of their identifier, not by spelling. That suffices for the
  // binary search in c_find_named_member, which must use the same order. The place decides between
  // equal names, so the earlier member comes first.
  std::sort(entries, entries + named, [](const c_member_entry &a, const c_member_entry &b) {
    if (a.name != b.name) return std::less<tree>()(a.name, b.name);
    return a.place < b.place;
  });
  return index;
}

}  // namespace

tree c_find_named_member(tree type, tree name, int *place) {
  *place = -1;
  // Without an index, or with a null name, the chain is walked from the start, and a null name
  // then finds the first unnamed member. When nothing is found *place keeps the -1 stored above.
  lang_type *index = name ? c_type_member_index(type) : nullptr;
  if (index) {
    c_member_entry *first = index->entries(), *last = first + index->named_count;
    c_member_entry *found = std::lower_bound(first, last, name, [](const c_member_entry &e, tree key) {
      return std::less<tree>()(e.name, key);
    });
    if (found == last || found->name != name) return nullptr;
    *place = found->place;
    return found->field;
  }
  int n = 0;
  for (tree field = type_fields(type); field; field = field->chain, n++)
    if (decl_name(field) == name) {
      *place = n;
      return field;
    }
  return nullptr;
}

// Finds the type that `struct s' means in the current scope or a scope around it. If there is
// none, or the tag is of another kind, a new incomplete type is declared in the current scope, for
// a later definition to complete.
tree reference_tag(int code, tree name) {
  tree ref = lookup_tag_in_scopes(code, name, current_level, 0);
  if (ref && ref->code == code) return ref;
  ref = make_node(tree_code(code));
  if (code == ENUMERAL_TYPE) {
    // Usable as unsigned int until it is defined.
    set_type_mode(ref, type_mode(std_unsigned_type));
    as_type(ref)->align = type_align(std_unsigned_type);
    as_type(ref)->user_align = 0;
    ref->unsigned_flag = 1;
    as_type(ref)->precision = type_precision(std_unsigned_type);
    type_min_value(ref) = type_min_value(std_unsigned_type);
    type_max_value(ref) = type_max_value(std_unsigned_type);
  }
  declare_tag(name, ref);
  return ref;
}

tree start_struct_definition(int code, tree name) {
  // The search stops at the current scope, so a definition in a block makes a new type and does
  // not complete an outer one with the same tag.
  tree ref = name ? lookup_tag_in_scopes(code, name, current_level, 1) : nullptr;
  if (ref && ref->code == code) {
    as_type(ref)->lang_flag_0 = 1;
    as_type(ref)->packed_flag = flag_pack_struct ? 1 : 0;
    // After the error the same type is handed out again, and finish_struct_definition replaces its
    // old members with the new ones.
    if (type_fields(ref))
      diag_error(code == UNION_TYPE ? "redefinition of `union %s'" : "redefinition of `struct %s'",
                 identifier_text(name));
    return ref;
  }
  ref = make_node(tree_code(code));
  declare_tag(name, ref);
  as_type(ref)->lang_flag_0 = 1;
  as_type(ref)->packed_flag = flag_pack_struct ? 1 : 0;
  return ref;
}

tree declare_struct_field(const char *file, int line, tree declarator, tree declspecs, tree width) {
  if (!declarator && !width) {
    // Only a struct or union may be a member without a name.
    tree type = declspecs ? list_value(declspecs) : nullptr;
    if (type && type->code == TYPE_DECL) type = type->type;
    if (!type || !record_or_union_p(type)) {
      diag_error("unnamed fields of type other than struct or union are not allowed");
      return nullptr;
    }
  }
  tree field = grokdeclarator(declarator, declspecs, width ? C_DECL_BITFIELD : C_DECL_FIELD, 0);
  decl_file(field) = file;
  decl_line(field) = line;
  finish_declaration(field, nullptr, nullptr);
  // The width of a bit-field waits in decl_initial until finish_struct_member turns it into a
  // size. It is stored after finish_declaration, which looks for initializers in that field.
  decl_initial(field) = width;
  return field;
}

void relayout_array_type(tree type) {
  // The inner array comes first: the size of `struct s a[2][3]' is computed from the size of its
  // rows.
  if (type->type->code == ARRAY_TYPE) relayout_array_type(type->type);
  layout_type(type);
}

namespace {

// The checks of one member of a struct or union being finished, and its
// bit-field width.
void finish_struct_member(tree t, tree x, bool *saw_named_field) {
  decl_context(x) = t;
  // In a packed structure the members are packed as well; on a member this flag carries that
  // meaning, and the alignment chosen below depends on it.
  as_decl(x)->regdecl_flag |= as_type(t)->packed_flag;
  if (x->readonly_flag) {
    t->lang_flag_1 = 1;
  } else {
    // A const member deep inside also counts: the search goes through arrays to a member structure
    // that has such members, so the mark passes from each structure to the one that contains it.
    tree inner = x->type;
    while (inner->code == ARRAY_TYPE) inner = inner->type;
    if (record_or_union_p(inner) && c_type_fields_readonly(inner)) t->lang_flag_1 = 1;
  }
  if (x->volatile_flag) t->lang_flag_2 = 1;
  if (c_decl_size_varies(x)) set_c_type_variable_size(t);
  if (innermost_element_type(x->type) == t) diag_error("nested redefinition of `%s'", name_text(type_name(t)));

  tree width = decl_initial(x);
  if (width) {
    width = strip_same_mode_conversions(width);
    if (width->code == INTEGER_CST) {
      warn_constant_overflow(width);
    } else {
      diag_error_for_decl(x, "bit-field `%s' width not an integer constant");
      width = nullptr;
    }
  }
  tree type = x->type;
  // A width that fails one of these checks becomes null, and the member is then treated as an
  // ordinary field. That way the structure can still be laid out.
  if (width && type->code != INTEGER_TYPE && type->code != BOOLEAN_TYPE && type->code != ENUMERAL_TYPE) {
    diag_error_for_decl(x, "bit-field `%s' has invalid type");
    width = nullptr;
  }
  if (width && pedantic_mode) {
    tree main = type_main_variant(type);
    if (main != std_int_type && main != std_unsigned_type && main != c_bool_type &&
        !(type->code == ENUMERAL_TYPE && type_precision(type) == type_precision(std_int_type)))
      diag_pedwarn_for_decl(x, "bit-field `%s' type invalid in ISO C");
  }
  if (width) {
    // The boolean type has a precision of 1 but occupies 8 bits, so the limit is written out here.
    unsigned max_width = type_main_variant(type) == c_bool_type ? 8 : type_precision(type);
    if (int_cst_sign(width) < 0) {
      diag_error_for_decl(x, "negative width in bit-field `%s'");
    } else if (int_cst_compare_word(width, max_width) > 0) {
      diag_pedwarn_for_decl(x, "width of `%s' exceeds its type");
    } else if (integer_zero_cst_p(width) && decl_name(x)) {
      diag_error_for_decl(x, "zero width for bit-field `%s'");
    } else {
      uint32_t bits = int_cst_low(width);
      // An enum with values from 0 to 5 needs 3 bits, so a field of width 2 gets the warning. The
      // width is used as written.
      if (type->code == ENUMERAL_TYPE &&
          (bits < minimum_precision(type_min_value(type), type->unsigned_flag) ||
           bits < minimum_precision(type_max_value(type), type->unsigned_flag)))
        diag_warning_for_decl(x, "`%s' is narrower than values of its type");
      decl_size(x) = size_constant_of_kind(int32_t(bits), BITSIZETYPE);
      as_decl(x)->bit_field_flag = 1;
      as_decl(x)->lang_flag_4 = 1;
      if (bits == 0 && !target_hooks.ms_bitfield_layout_p(t)) {
        // A zero-width field aligns what follows.
        unsigned align = decl_align(x);
        // After `int : 0' the next member starts at a multiple of at least 32 bits, or of the
        // alignment of the named type if that is greater.
        if (align < 32) align = 32;
        if (align < type_align(type)) align = type_align(type);
        set_decl_align(x, align);
        as_decl(x)->user_align |= as_type(type)->user_align;
      }
    }
  } else if (type != error_mark_tree) {
    // The lower limit for a packed member is 8 bits, one byte; for another member it is the
    // alignment of its type. A stricter alignment already set on the member stays.
    bool packed = decl_packed(x);
    unsigned min_align = packed ? 8 : type_align(type);
    if (decl_align(x) < min_align) set_decl_align(x, min_align);
    if (!packed) as_decl(x)->user_align |= as_type(type)->user_align;
  }
  // From here on the width lives in decl_size, and the slot that carried it is emptied.
  decl_initial(x) = nullptr;

  // A domain without an upper bound and a type without a size are what `[]' gives in a member.
  // `[0]' does not match, because grok_array_level gave it a size of zero. The checks on position
  // need the chain and the named members seen so far.
  if (type->code == ARRAY_TYPE && !type_size(type) && type_domain(type) && !type_max_value(type_domain(type))) {
    if (t->code == UNION_TYPE)
      diag_error_for_decl(x, "flexible array member in union");
    else if (x->chain)
      diag_error_for_decl(x, "flexible array member not at end of struct");
    else if (!*saw_named_field)
      diag_error_for_decl(x, "flexible array member in otherwise empty struct");
  }
  if (decl_name(x)) *saw_named_field = true;
}

// Lays out and outputs a declaration whose type a struct, union or enum
// definition just completed.
void output_completed_decl(tree decl, bool toplevel) {
  layout_decl(decl, 0);
  output_top_level_decl(decl, nullptr, toplevel, 0);
  if (!toplevel) expand_decl(decl);
}

}  // namespace

// Completes a structure or union. The members are checked first, which also sets the sizes of
// bit-fields that the layout needs. Then unusable members are dropped, the type is laid out, its
// variants are brought up to date, and the declarations that were waiting for the size are
// finished.
tree finish_struct_definition(tree t, tree fieldlist, tree attributes) {
  bool toplevel = current_level == file_level;
  // After a redefinition a size is left over from the first time. It is cleared so that
  // layout_type works with the new members.
  type_size(t) = nullptr;
  apply_decl_attributes(&t, attributes, 8);

  bool is_union = t->code == UNION_TYPE;
  if (!(is_union && !type_name(t)) && !pedantic_mode && current_level->parameter_flag && !flag_traditional)
    diag_warning("%s defined inside parms", is_union ? "union" : "structure");

  if (pedantic_mode) {
    tree x = fieldlist;
    while (x && !decl_name(x)) x = x->chain;
    if (!x) diag_pedwarn("%s has no %s", is_union ? "union" : "struct", fieldlist ? "named members" : "members");
  }

  bool saw_named_field = false;
  for (tree x = fieldlist; x; x = x->chain) finish_struct_member(t, x, &saw_named_field);

  // A member named like an earlier one is dropped, and so is one whose type
  // (or element type) is the structure being defined: its nested
  // redefinition was reported, and a type never contains itself.
  htab_t names = htab_create(31, htab_hash_pointer, htab_eq_pointer, nullptr);
  for (tree *link = &fieldlist; *link;) {
    if (innermost_element_type((*link)->type) == t) {
      *link = (*link)->chain;
      continue;
    }
    tree name = decl_name(*link);
    if (!name) {
      link = &(*link)->chain;
      continue;
    }
    void **slot = htab_find_slot(names, name, INSERT);
    if (*slot) {
      diag_error_for_decl(*link, "duplicate member `%s'");
      *link = (*link)->chain;
    } else {
      *slot = name;
      link = &(*link)->chain;
    }
  }
  htab_delete(names);

  type_fields(t) = fieldlist;
  as_type(t)->lang_specific = make_member_index(fieldlist);
  layout_type(t);
  // Variants such as `const struct s' may have been made while the type was incomplete. They share
  // the member list and its index, so a lookup gives the same result through each of them.
  for (tree x = type_main_variant(t); x; x = as_type(x)->next_variant) {
    type_fields(x) = fieldlist;
    as_type(x)->lang_specific = as_type(t)->lang_specific;
    as_type(x)->align = type_align(t);
    as_type(x)->user_align = as_type(t)->user_align;
  }

  // A transparent union is passed the way its first member would be, so the two must have the same
  // machine mode.
  if (is_union && as_type(t)->transparent_union_flag &&
      (!fieldlist || type_mode(t) != decl_mode(fieldlist))) {
    as_type(t)->transparent_union_flag = 0;
    diag_warning("union cannot be made transparent");
  }

  // Declarations whose type this definition completes: those of this
  // level declared while it was incomplete, so without a size, newest
  // first.  Each is done once and leaves the pending list.  (After a
  // redefinition error the type is finished again; declarations made
  // since its first definition were laid out and expanded already.)
  tree *link = pending_decls_of(current_level, t);
  while (link && *link) {
    tree decl = list_value(*link);
    bool done = false;
    if (decl->type == error_mark_tree) {
    } else if (type_main_variant(decl->type) == type_main_variant(t) && decl->code != TYPE_DECL &&
               !decl_size(decl)) {
      output_completed_decl(decl, toplevel);
      done = true;
    } else if (!complete_type_p(decl->type) && decl->type->code == ARRAY_TYPE &&
               innermost_element_type(decl->type) == t) {
      // The array type was built when its elements had no size and has to be laid out now, from
      // the inside outwards. For a typedef that is enough; an object is laid out and output as
      // well.
      relayout_array_type(decl->type);
      if (decl->code != TYPE_DECL) output_completed_decl(decl, toplevel);
      done = true;
    }
    if (done)
      *link = (*link)->chain;
    else
      link = &(*link)->chain;
  }

  output_type_debug_symbol(t, !toplevel);
  return t;
}

// ---------------------------------------------------------------------
// Enumerations.

namespace {

// The value the next enumerator takes by default, and whether computing
// it overflowed.
tree enum_next_value = nullptr;
bool enum_overflow = false;

}  // namespace

tree start_enum_definition(tree name) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    gc_register_tree_root(&enum_next_value, 1);
  }
  // An enum of the current scope that was only referred to so far is completed in place. If the
  // tag is new here or names something else, a new type is declared.
  tree type = name ? lookup_tag_in_scopes(ENUMERAL_TYPE, name, current_level, 1) : nullptr;
  if (!type || type->code != ENUMERAL_TYPE) {
    type = make_node(ENUMERAL_TYPE);
    declare_tag(name, type);
  }
  as_type(type)->lang_flag_0 = 1;
  if (type_values(type)) {
    diag_error("redeclaration of `enum %s'", identifier_text(name));
    type_values(type) = nullptr;
  }
  // The first enumerator without a value of its own becomes 0. The overflow state of an earlier
  // enum is cleared with it.
  enum_next_value = zero_cst;
  enum_overflow = false;
  if (flag_short_enums) as_type(type)->packed_flag = 1;
  return type;
}

// Declares one enumerator and returns a list node that pairs its declaration with its value. A
// missing or unusable value is replaced by the running default. finish_enum_definition expects a
// chain of these nodes as its values.
tree build_enumerator_decl(tree name, tree value) {
  if (value) value = strip_type_preserving_conversions(value);
  if (value) {
    if (value->code == INTEGER_CST) {
      value = c_promote_operand(value);
      warn_constant_overflow(value);
    } else {
      diag_error("enumerator value for `%s' not integer constant", identifier_text(name));
      value = nullptr;
    }
  }
  if (!value) {
    value = enum_next_value;
    if (enum_overflow) diag_error("overflow in enumeration values");
  }
  if (pedantic_mode && !int_cst_fits_type_p(value, std_int_type)) {
    diag_pedwarn("ISO C restricts enumerator values to range of `int'");
    value = convert_to_type(std_int_type, value);
  }
  // The default for the next enumerator is this value plus one. After 2147483647 the int sum wraps
  // to -2147483648, which is less than the value and so reveals the overflow; the error is given
  // when a later enumerator makes use of that default.
  enum_next_value = c_binary_op(PLUS_EXPR, value, one_cst, 0);
  if (enum_next_value->code != INTEGER_CST) enum_next_value = value;
  enum_overflow = int_cst_less_p(enum_next_value, value);

  tree type = value->type;
  unsigned precision = type_precision(type);
  unsigned int_precision = type_precision(std_int_type);
  bool unsigned_p = type->unsigned_flag && (flag_traditional || precision >= int_precision);
  // The enumerator is at least as wide as int for now, which is what later enumerators of the same
  // list see. finish_enum_definition gives it its final type.
  type = c_type_for_size(precision > int_precision ? precision : int_precision, unsigned_p);
  tree decl = build_decl_node(CONST_DECL, name, type);
  decl_initial(decl) = convert_to_type(type, value);
  declare_in_scope(decl);
  return make_tree_list(decl, value);
}

tree finish_enum_definition(tree type, tree values, tree attributes) {
  bool toplevel = current_level == file_level;
  if (current_level->parameter_flag) diag_warning("enum defined inside parms");
  apply_decl_attributes(&type, attributes, 8);

  tree minnode, maxnode;
  if (values == error_mark_tree || !values) {
    minnode = maxnode = zero_cst;
  } else {
    minnode = maxnode = list_value(values);
    for (tree v = values->chain; v; v = v->chain) {
      tree value = list_value(v);
      if (int_cst_less_p(maxnode, value)) maxnode = value;
      if (int_cst_less_p(value, minnode)) minnode = value;
    }
  }
  // The enum is unsigned if no value is negative. The precision must hold both ends: with -1 and
  // 200 the upper end needs 8 bits and a sign, so 9.
  int unsigned_p = int_cst_sign(minnode) >= 0;
  unsigned precision = minimum_precision(minnode, unsigned_p);
  unsigned max_precision = minimum_precision(maxnode, unsigned_p);
  if (max_precision > precision) precision = max_precision;
  unsigned int_precision = type_precision(std_int_type);
  // Outside packed enums the width is that of int, unless a value needs more. Otherwise the
  // narrowest integer type that holds the range is looked up.
  if (as_type(type)->packed_flag || precision > int_precision) {
    tree narrowest = c_type_for_size(precision, unsigned_p);
    if (!narrowest) {
      diag_warning("enumeration values exceed range of largest integer");
      narrowest = std_long_long_type;
    }
    precision = type_precision(narrowest);
  } else {
    precision = int_precision;
  }
  // The enumerators of an int-sized enum have type int. A value that int cannot hold, such as
  // 3000000000 in an unsigned enum, gets the enum type itself in the loop below.
  tree value_type = precision == int_precision ? c_type_for_size(precision, 0) : type;

  type_min_value(type) = minnode;
  type_max_value(type) = maxnode;
  as_type(type)->precision = precision;
  type->unsigned_flag = unsigned_p;
  // The type can have been laid out before. Without a size layout_type computes it again from the
  // precision set above.
  type_size(type) = nullptr;
  layout_type(type);

  if (values != error_mark_tree) {
    // The list changes its form on the way: the pairs of declaration and value become pairs of
    // name and value, which the type then keeps as its list of values.
    for (tree pair = values; pair; pair = pair->chain) {
      tree enumerator = list_purpose(pair);
      enumerator->type = type;
      decl_size(enumerator) = type_size(type);
      decl_size_unit(enumerator) = type_size_unit(type);
      set_decl_align(enumerator, type_align(type));
      as_decl(enumerator)->user_align = as_type(type)->user_align;
      set_decl_mode(enumerator, type_mode(type));
      tree value = decl_initial(enumerator);
      decl_initial(enumerator) =
          convert_to_type(int_cst_fits_type_p(value, value_type) ? value_type : type, value);
      list_purpose(pair) = decl_name(enumerator);
      list_value(pair) = decl_initial(enumerator);
    }
    type_values(type) = values;
  }

  // Variants made while the enum was incomplete get the same range, size, mode and signedness, so
  // `const enum e' does not keep the provisional ones.
  for (tree t = type_main_variant(type); t; t = as_type(t)->next_variant) {
    if (t == type) continue;
    type_values(t) = type_values(type);
    type_min_value(t) = type_min_value(type);
    type_max_value(t) = type_max_value(type);
    type_size(t) = type_size(type);
    type_size_unit(t) = type_size_unit(type);
    set_type_mode(t, type_mode(type));
    as_type(t)->precision = type_precision(type);
    as_type(t)->align = type_align(type);
    as_type(t)->user_align = as_type(type)->user_align;
    t->unsigned_flag = type->unsigned_flag;
  }

  output_type_debug_symbol(type, !toplevel);
  return type;
}

tree build_void_parameter_list() { return make_tree_list(nullptr, std_void_type); }

// ---------------------------------------------------------------------
// Function definitions.

namespace {

// The lists are saved as pointers and not copied. The globals keep their contents, so the nested
// definition has to reset them, which start_function_definition does.
language_function *save_state() {
  language_function *state = static_cast<language_function *>(xcalloc(1, sizeof(language_function)));
  state->base.statement_tree = *current_statement_tree();
  state->base.scope_statement_stack = *current_scope_statement_stack();
  state->named_labels = named_labels;
  state->shadowed_labels = shadowed_labels;
  state->returns_value = current_function_returns_value;
  state->returns_null = current_function_returns_null;
  state->returns_abnormally = current_function_returns_abnormally;
  state->return_type_defaulted = current_function_return_type_defaulted;
  state->extern_inline = current_function_extern_inline;
  state->level = current_level;
  return state;
}

// Frees the record, so a state can be restored once. restore_c_function_state clears the pointer
// to it afterwards.
void restore_state(language_function *state) {
  *current_statement_tree() = state->base.statement_tree;
  *current_scope_statement_stack() = state->base.scope_statement_stack;
  named_labels = state->named_labels;
  shadowed_labels = state->shadowed_labels;
  current_function_returns_value = state->returns_value;
  current_function_returns_null = state->returns_null;
  current_function_returns_abnormally = state->returns_abnormally;
  current_function_return_type_defaulted = state->return_type_defaulted;
  current_function_extern_inline = state->extern_inline;
  current_level = state->level;
  std::free(state);
}

// Whether the current scope lies in the body of the innermost open
// definition (rather than in its parameter declarations).
bool inside_open_body() {
  // The walk goes outward to the parameter level of the definition. A level without parameter_flag
  // belongs to the body, whereas scopes of prototypes inside parameter declarations have the flag.
  // open_definitions must not be null.
  for (c_scope_level *level = current_level; level && level != open_definitions->parm_level; level = level->outer)
    if (!level->parameter_flag) return true;
  return false;
}

// Gives up the innermost open definition, whose body a syntax error kept
// from being read: its scopes are left and the enclosing definition (if
// any) becomes current again.
void abandon_innermost_definition() {
  open_definition *d = open_definitions;
  // The outer link is read before the level is left, because leaving puts the record on
  // free_levels and uses the same field for that list. The parameter level is the last one to be
  // closed.
  for (c_scope_level *level = current_level; level;) {
    c_scope_level *outer = level->outer;
    bool last = level == d->parm_level;
    leave_scope_level(0, 0, 0);
    if (last) break;
    level = outer;
  }
  for (tree link = named_labels; link; link = link->chain)
    identifier_label_value(decl_name(list_value(link))) = nullptr;
  // Sizes queued since the definition started belong to it and are dropped with it; older ones
  // stay for the enclosing function.
  take_pending_sizes_since(d->pending_mark);
  open_definitions = d->next;
  free_function_parse_state(current_function);
  current_function = nullptr;
  // The parser pushed the enclosing function's record before the nested
  // definition started and, the definition never ending, did not pop it.
  if (d->outer_decl && outer_record_chain) {
    // Popping the context brings back the saved C state, current_level included. The scope reached
    // by closing the levels above is the right one, so it is kept across the call.
    c_scope_level *level = current_level;
    pop_outer_function_context();
    current_level = level;
  }
  current_function_tree = d->outer_decl;
  std::free(d);
}

// The labels that local label declarations or a nested function hid
// are visible again.
void restore_shadowed_labels() {
  for (tree link = shadowed_labels; link; link = link->chain)
    identifier_label_value(decl_name(list_value(link))) = list_value(link);
}

// Writes the statement tree of a function to the dump of `kind` when
// that dump is enabled: the body as parsed, after the calls in it were
// inlined, and as it goes to expansion.
void dump_function_body(tree_dump_kind kind, tree fn) {
  int flags = 0;
  FILE *stream = begin_tree_dump(kind, &flags);
  if (!stream) return;
  dump_tree_nodes(as_decl(fn)->saved_tree, flags, stream);
  end_tree_dump(kind, stream);
}

void reset_function_flags() {
  current_function_returns_value = current_function_returns_null = 0;
  current_function_returns_abnormally = 0;
  current_function_return_type_defaulted = current_function_extern_inline = 0;
  old_varargs_flag = 0;
  named_labels = shadowed_labels = nullptr;
}

// The pointer to pointer to char of main's second and third parameters.
bool char_pointer_pointer_p(tree type) {
  return type->code == POINTER_TYPE && type->type->code == POINTER_TYPE &&
         type_main_variant(type->type->type) == std_char_type;
}

void warn_about_main(tree d) {
  tree fntype = d->type;
  if (type_main_variant(fntype->type) != std_int_type)
    diag_pedwarn_for_decl(d, "return type of `%s' is not `int'");
  int count = 0;
  for (tree args = type_arg_types(fntype); args; args = args->chain) {
    tree type = list_value(args);
    if (type == std_void_type) break;
    ++count;
    if (count == 1 && type_main_variant(type) != std_int_type)
      diag_pedwarn_for_decl(d, "first argument of `%s' should be `int'");
    else if (count == 2 && !char_pointer_pointer_p(type))
      diag_pedwarn_for_decl(d, "second argument of `%s' should be `char **'");
    else if (count == 3 && !char_pointer_pointer_p(type))
      diag_pedwarn_for_decl(d, "third argument of `%s' should probably be `char **'");
  }
  // Counts of 0, 2 and 3 pass without this message; the third argument has been checked above.
  if (count > 0 && (count < 2 || count > 3)) diag_pedwarn_for_decl(d, "`%s' takes only zero or two arguments");
  if (!d->public_flag) diag_pedwarn_for_decl(d, "`%s' is normally a non-static function");
}

// Whether an earlier declaration gives a definition a prototype.
bool prototyped_or_builtin(tree old) {
  // A built-in counts as prototyped unless it is merely anticipated, that is, known to the
  // compiler but not yet declared by the program.
  return old && (type_arg_types(old->type) || (decl_built_in_p(old) && !c_decl_anticipated(old)));
}

}  // namespace

// The loop ends at a definition whose body contains the current scope, because a definition
// starting there is properly nested. A definition still at its parameters has lost its body and is
// given up.
void abandon_unfinished_definitions() {
  while (open_definitions && !inside_open_body()) abandon_innermost_definition();
}

// Returns 0, with nothing declared, if the declarator is not that of a function. After a result of
// 1 the function is bound and current, its parameter level is open and a record heads
// open_definitions; store_parameter_decls and finish_function_definition have to follow in that
// order.
int start_function_definition(tree declspecs, tree declarator, tree attributes) {
  register_roots();
  // A definition whose body was never read is given up first (the parser
  // does so itself before it pushes the record of a function that a
  // nested definition is nested in).
  abandon_unfinished_definitions();

  // Taken before the new function becomes current. It is null at file scope, and a nested
  // definition needs it to find its way back.
  tree outer_decl = current_function_tree;
  reset_function_flags();
  int saved_immediate = immediate_size_expansion;
  immediate_size_expansion = 0;

  tree d = grokdeclarator(declarator, declspecs, C_DECL_FUNCDEF, 1);
  if (!d) {
    immediate_size_expansion = saved_immediate;
    return 0;
  }

  apply_decl_attributes(&d, attributes, 0);
  if (c_decl_declared_inline(d) && as_decl(d)->uninlinable && lookup_attribute("noinline", decl_attributes(d)))
    diag_warning_for_decl(d, "inline function `%s' given attribute noinline");
  announce_function_name(d);

  tree return_type = d->type->type;
  // With an incomplete return type the function is treated as returning void, so the body can be
  // processed without the missing size.
  if (!complete_type_p(return_type) && !void_type_p(return_type)) {
    diag_error("return type is an incomplete type");
    d->type = function_type_returning(std_void_type, type_arg_types(d->type));
  }
  if (current_function_return_type_defaulted) pedwarn_c99("return type defaults to `int'");

  // Copied because later declarators overwrite the last_function_ variables, for instance those in
  // old-style parameter declarations that follow this one.
  current_function_parms = last_function_parms;
  current_function_parm_tags = last_function_parm_tags;
  // The error mark says that a body follows, so duplicate_decls sees a definition.
  // leave_scope_level replaces it with the block tree at the end.
  decl_initial(d) = error_mark_tree;

  // A definition without a prototype takes the type of an earlier
  // prototype.
  tree name = decl_name(d);
  tree old = lookup_binding_in_current_scope(name);
  if (old && old->type->code == FUNCTION_TYPE && !decl_built_in_p(old) &&
      type_main_variant(d->type->type) == type_main_variant(old->type->type) && !type_arg_types(d->type)) {
    // For `int f (short);' followed by `int f (a) short a; {...}' the definition gets the
    // prototype as its type. The position is kept for messages that compare the parameters with
    // it.
    d->type = old->type;
    current_function_prototype_file = decl_file(old);
    current_function_prototype_line = decl_line(old);
  }
  if (!old) old = identifier_implicit_decl(name);

  if (warn_strict_prototypes && !type_arg_types(d->type) && !prototyped_or_builtin(old))
    diag_warning("function declaration isn't a prototype");
  else if (warn_missing_prototypes && d->public_flag && !prototyped_or_builtin(old) && !main_name_p(name))
    diag_warning_for_decl(d, "no previous prototype for `%s'");
  else if (warn_missing_prototypes && old && old->used_flag && !type_arg_types(old->type))
    diag_warning_for_decl(d, "`%s' was used with no prototype before its definition");
  else if (warn_missing_declarations && d->public_flag && !old && !main_name_p(name))
    diag_warning_for_decl(d, "no previous declaration for `%s'");
  else if (warn_missing_declarations && old && old->used_flag && old == identifier_implicit_decl(name))
    diag_warning_for_decl(d, "`%s' was used with no declaration before its definition");

  // external_flag stays set for an `extern inline' definition alone. static_flag on a function
  // says that it is defined here, and a nested function is not visible outside.
  as_decl(d)->external_flag = current_function_extern_inline;
  d->static_flag = 1;
  if (current_function_tree) d->public_flag = 0;

  if (warn_main > 0 && main_name_p(name)) warn_about_main(d);

  // From here on fn is the function, not d: with an earlier declaration in this scope, d has been
  // merged into it.
  tree fn = declare_in_scope(d);
  current_function_tree = fn;
  enter_scope_level(0);
  current_level->parameter_flag = 1;
  current_level->subblocks_tag_transparent = 1;
  make_decl_rtl(fn, nullptr);

  open_definition *def = static_cast<open_definition *>(xcalloc(1, sizeof(open_definition)));
  def->decl = fn;
  def->parm_level = current_level;
  def->outer_decl = outer_decl;
  // The sizes of the parameter list stay here, off the pending queue, until store_parameter_decls
  // queues them again. pending_mark separates what is queued from now on from what was there
  // before.
  def->parm_sizes = last_function_parm_sizes;
  def->pending_mark = pending_sizes_mark();
  def->next = open_definitions;
  open_definitions = def;

  // Narrow results are returned as int, so a function of type char has an int result. An unsigned
  // type gives unsigned under the traditional rules or when it is as wide as int.
  tree result_type = fn->type->type;
  if (promotes_to_int_p(result_type))
    result_type = result_type->unsigned_flag &&
                          (flag_traditional || type_precision(result_type) == type_precision(std_int_type))
                      ? std_unsigned_type
                      : std_int_type;
  decl_result(fn) = build_decl_node(RESULT_DECL, nullptr, result_type);
  // An earlier block may have taken the address of this function through a declaration of its own;
  // leave_scope_level left that on the assembler name.
  if (assembler_name_of(fn)->addressable_flag) fn->addressable_flag = 1;

  immediate_size_expansion = saved_immediate;
  function_names_begin();
  return 1;
}

namespace {

// The parameters of a definition with a prototype: they were declared in
// the parameter list and are declared again in the function's scope.
void store_prototype_parameters(tree fndecl) {
  // Declarations after a prototype-style list, as in `int f (int a) int a; {}', are reported and
  // then undone the way leave_scope_level would do it, before the real parameters are bound.
  if (current_level->names) {
    diag_error_for_decl(fndecl, "parm types given both in parmlist and separately");
    for (tree decl = current_level->names; decl; decl = decl->chain)
      if (decl_name(decl)) identifier_local_value(decl_name(decl)) = nullptr;
    for (tree link = current_level->shadowed; link; link = link->chain)
      identifier_local_value(list_purpose(link)) = list_value(link);
    current_level->names = current_level->shadowed = nullptr;
    forget_pending_decls(current_level);
  }
  tree others = nullptr;
  // declare_in_scope puts each declaration at the front of the list, so declaring the parameters
  // from last to first leaves them in source order.
  tree parms = chain_reverse(current_function_parms);
  for (tree parm = parms, next; parm; parm = next) {
    next = parm->chain;
    if (parm->code == PARM_DECL) {
      if (!decl_name(parm)) {
        diag_error_for_decl(parm, "parameter name omitted");
      } else if (parm->type->code != ERROR_MARK && void_type_p(parm->type)) {
        diag_error_for_decl(parm, "parameter `%s' declared void");
        parm->type = error_mark_tree;
      }
      declare_in_scope(parm);
    } else {
      parm->chain = nullptr;
      others = chain_append(others, parm);
    }
  }
  // Taken before the other declarations are bound. Those go in front of the first parameter in
  // names, so the chain that starts here contains parameters alone.
  decl_arguments(fndecl) = current_level->names;
  for (tree parm = others, next; parm; parm = next) {
    next = parm->chain;
    if (decl_name(parm) && type_main_variant(parm->type) != std_void_type && parm->code != PARM_DECL)
      declare_in_scope(parm);
  }
  current_level->tags = chain_append(current_function_parm_tags, current_level->tags);
}

// The parameters of an old-style definition: the names of the
// declarator matched with the declarations that follow it.
void store_old_style_parameters(tree fndecl) {
  tree parmdecls = current_level->names;
  tree names = current_function_parms;
  // weak_flag serves as a private mark on these parameters: it is set when a name of the list has
  // claimed the declaration. A second claim shows a repeated name, and a declaration left
  // unclaimed is no parameter.
  for (tree parm = parmdecls; parm; parm = parm->chain) as_decl(parm)->weak_flag = 0;

  for (tree parm = names; parm; parm = parm->chain) {
    tree name = list_value(parm);
    if (!name) {
      diag_error_for_decl(fndecl, "parameter name missing from parameter list");
      list_purpose(parm) = nullptr;
      continue;
    }
    tree found = nullptr;
    for (tree tail = parmdecls; tail; tail = tail->chain)
      if (decl_name(tail) == name && tail->code == PARM_DECL) {
        found = tail;
        break;
      }
    if (found && as_decl(found)->weak_flag) {
      diag_error_for_decl(found, "multiple parameters named `%s'");
      found = nullptr;
    }
    if (found && void_type_p(found->type)) {
      diag_error_for_decl(found, "parameter `%s' declared void");
      found->type = decl_arg_type(found) = std_int_type;
      layout_decl(found, 0);
    }
    if (found && flag_traditional && type_main_variant(found->type) == std_float_type) {
      found->type = decl_arg_type(found) = std_double_type;
      layout_decl(found, 0);
    }
    if (!found) {
      // A name without a declaration is an int parameter. It comes here too after a repeated name,
      // so each entry of the list ends up with a declaration of its own.
      found = build_decl_node(PARM_DECL, name, std_int_type);
      decl_arg_type(found) = found->type;
      decl_line(found) = decl_line(fndecl);
      decl_file(found) = decl_file(fndecl);
      if (flag_isoc99)
        diag_pedwarn_for_decl(found, "type of `%s' defaults to `int'");
      else if (extra_warnings)
        diag_warning_for_decl(found, "type of `%s' defaults to `int'");
      declare_in_scope(found);
    }
    // The list node now leads from the name to its declaration. The argument chain is built from
    // these nodes later, in the order of the declarator and not of the declarations.
    list_purpose(parm) = found;
    as_decl(found)->weak_flag = 1;
  }

  // What is not a parameter goes aside; declarations of names that are
  // not parameters are reported.
  tree nonparms = nullptr;
  for (tree parm = parmdecls, next; parm; parm = next) {
    next = parm->chain;
    parm->chain = nullptr;
    if (parm->code != PARM_DECL) {
      nonparms = chain_append(nonparms, parm);
      continue;
    }
    // A type in error has no size to read.
    if (parm->type == error_mark_tree || !complete_type_p(parm->type)) {
      diag_error_for_decl(parm, "parameter `%s' has incomplete type");
      parm->type = error_mark_tree;
    }
    if (!as_decl(parm)->weak_flag) {
      diag_error_for_decl(parm, "declaration for parameter `%s' but no such parameter");
      // After the error it is still added behind the real parameters, so that the body can refer
      // to it.
      names = chain_append(names, make_tree_list(parm, nullptr));
    }
  }

  decl_arguments(fndecl) = nullptr;
  tree last = nullptr;
  for (tree parm = names; parm; parm = parm->chain) {
    tree decl = list_purpose(parm);
    if (!decl) continue;
    if (last)
      last->chain = decl;
    else
      decl_arguments(fndecl) = decl;
    last = decl;
    // The old link is cut, as the declarations were chained in the order they were read. The next
    // turn of the loop links this one to its successor.
    decl->chain = nullptr;
  }

  tree fntype = fndecl->type;
  if (type_arg_types(fntype)) {
    // Each argument against the earlier prototype.
    tree parm = decl_arguments(fndecl), type = type_arg_types(fntype);
    for (; parm || (type && type_main_variant(list_value(type)) != std_void_type);
         parm = parm->chain, type = type->chain) {
      if (!parm || !type || type_main_variant(list_value(type)) == std_void_type) {
        diag_error("number of arguments doesn't match prototype");
        diag_error_at_line(current_function_prototype_file, current_function_prototype_line,
                           "prototype declaration");
        break;
      }
      tree prototype_type = type_main_variant(list_value(type));
      if (c_types_compatible(type_main_variant(decl_arg_type(parm)), prototype_type)) continue;
      // With the prototype `int f (short);' and the parameter `short a' the argument type is int
      // and does not match, yet the declared type does. That is accepted, and pedantic mode
      // mentions it.
      if (type_main_variant(parm->type) == prototype_type) {
        decl_arg_type(parm) = promotes_to_int_p(parm->type) ? std_int_type : parm->type;
        if (pedantic_mode) {
          diag_pedwarn("promoted argument `%s' doesn't match prototype", name_text(decl_name(parm)));
          diag_warning_at_line(current_function_prototype_file, current_function_prototype_line,
                               "prototype declaration");
        }
      } else if (!(flag_traditional && type_main_variant(parm->type) == std_int_type &&
                   prototype_type == std_unsigned_type)) {
        diag_error("argument `%s' doesn't match prototype", name_text(decl_name(parm)));
        diag_error_at_line(current_function_prototype_file, current_function_prototype_line,
                           "prototype declaration");
      }
    }
    type_actual_arg_types(fntype) = nullptr;
  } else {
    // The argument-passing types are recorded on a type of the
    // definition's own, for a later prototype to be checked against.
    tree actual = nullptr;
    for (tree parm = decl_arguments(fndecl); parm; parm = parm->chain)
      actual = tree_list_cons(nullptr, decl_arg_type(parm), actual);
    actual = chain_append(chain_reverse(actual), void_list_tree);
    fndecl->type = new_type_variant(fndecl->type);
    type_actual_arg_types(fndecl->type) = actual;
  }
  // The arguments form the tail of the names, so their chain has no foreign declarations in it.
  // adopt_late_parameter_decls relies on this arrangement.
  current_level->names = chain_append(nonparms, decl_arguments(fndecl));
}

}  // namespace

// Parameter declarations that error recovery read after the parameters
// were stored are reported as the storing reports a declaration of no
// parameter, and become parameters as those do: the body may name them,
// and each parameter needs its place.
static void adopt_late_parameter_decls(tree fndecl) {
  bool had_arguments = decl_arguments(fndecl) != nullptr;
  tree *link = &current_level->names;
  while (tree decl = *link) {
    bool listed = false;
    for (tree parm = decl_arguments(fndecl); parm && !listed; parm = parm->chain) listed = parm == decl;
    if (decl->code != PARM_DECL || listed) {
      link = &decl->chain;
      continue;
    }
    *link = decl->chain;
    decl->chain = nullptr;
    diag_error_for_decl(decl, "declaration for parameter `%s' but no such parameter");
    // If there were arguments, they are the tail of the names, so adding to their chain puts the
    // declaration back into the scope's list as well. It was unlinked first, since one node cannot
    // be in both places.
    decl_arguments(fndecl) = chain_append(decl_arguments(fndecl), decl);
  }
  // The scope lists the other declarations, then the parameters.
  if (!had_arguments && decl_arguments(fndecl))
    current_level->names = chain_append(current_level->names, decl_arguments(fndecl));
}

void store_parameter_decls() {
  tree fndecl = current_function_tree;
  // Error recovery in old-style parameter declarations can reduce the
  // parameter rule of one definition again: its parameters are stored once
  // (a second time would chain the scope's lists onto themselves).
  if (open_definitions && open_definitions->decl == fndecl) {
    if (open_definitions->parameters_stored) {
      adopt_late_parameter_decls(fndecl);
      return;
    }
    // Set before the work starts, so a second call for the same definition goes to the branch
    // above.
    open_definitions->parameters_stored = true;
  }
  // Shadowing was checked when the parameters were first declared. They are declared again below,
  // so the warning is switched off until the end.
  int saved_warn_shadow = warn_shadow;
  warn_shadow = 0;
  // The parameters of a prototype are declarations, those of an old-style list a TREE_LIST. `f
  // (void)' and `f ()' have neither and take the old-style path with nothing to store.
  bool prototype = current_function_parms && current_function_parms->code != TREE_LIST;
  if (prototype)
    store_prototype_parameters(fndecl);
  else
    store_old_style_parameters(fndecl);

  // The next level to be opened is the body: it gets a block of its own if it contains inner
  // blocks.
  keep_next_if_subblocks_flag = 1;
  write_aux_info_record(fndecl, 1, 0, prototype);
  begin_function_expansion(fndecl, current_input_name, current_line);
  // The statements of the body are collected in saved_tree from here until finish_statement_tree
  // in finish_function_definition.
  begin_statement_tree(&as_decl(fndecl)->saved_tree);

  // The sizes of the parameters wait on the pending list while the body is
  // read (so that sizes folded from them are queued too): those of the
  // declarator's parameter list, then those of old-style declarations,
  // queued since the definition started.
  if (open_definitions && open_definitions->decl == fndecl) {
    tree old_style = take_pending_sizes_since(open_definitions->pending_mark);
    push_pending_sizes(open_definitions->parm_sizes);
    push_pending_sizes(old_style);
  }
  if (current_function) {
    current_function->block_tree_from_front_end = 1;
    current_function->no_pending_sizes = 1;
  }
  immediate_size_expansion = 0;
  warn_shadow = saved_warn_shadow;
}

// Ends the innermost open definition: its scopes are closed and its statement tree is completed. A
// function at file scope then goes to expand_function_body. A nested one stays a tree until the
// expansion of the enclosing function reaches its declaration (expand_nested_function_decl).
void finish_function_definition(int nested, int can_defer) {
  if (!open_definitions) return;
  // Definitions nested in this one whose bodies were never finished.
  while (!nested && open_definitions->next) abandon_innermost_definition();
  open_definition *def = open_definitions;
  tree fndecl = def->decl;
  // Set again from the record, because nested definitions given up above can have changed the
  // current function.
  current_function_tree = fndecl;

  // Scopes that syntax errors left open end with the body.
  while (current_level != def->parm_level && current_level != file_level) leave_scope_level(0, 0, 0);
  // The second argument is 0 because the parameters are in source order already. The last one
  // makes the block of this level the decl_initial of the function, which the next line uses.
  leave_scope_level(1, 0, 1);
  as_block(decl_initial(fndecl))->supercontext = fndecl;
  decl_context(decl_result(fndecl)) = fndecl;

  if (flag_traditional && current_function && current_function->has_setjmp_call) {
    move_register_vars_to_stack(decl_initial(fndecl));
    move_register_args_to_stack();
  }

  if (main_name_p(decl_name(fndecl)) && flag_hosted) {
    if (type_main_variant(fndecl->type->type) == std_int_type) {
      // In C99 reaching the end of main returns 0. The statement is added while the statement tree
      // is still open.
      if (flag_isoc99) c_return_statement(zero_cst);
    } else if (!warn_main) {
      diag_pedwarn_for_decl(fndecl, "return type of `%s' is not `int'");
    }
  }

  function_names_end();
  finish_statement_tree(&as_decl(fndecl)->saved_tree);
  dump_function_body(TREE_DUMP_ORIGINAL, fndecl);

  if (warn_return_type && fndecl->type->type->code != VOID_TYPE && !current_function_returns_value &&
      !current_function_returns_null && !current_function_returns_abnormally && !main_name_p(decl_name(fndecl)) &&
      !c_function_implicit_int(fndecl) && as_decl(fndecl)->inline_flag)
    diag_warning("no return statement in function returning non-void");

  // A nested function's sizes are its own: they are computed on its entry,
  // from its parameters, when the enclosing function reaches it.
  if (def->outer_decl) {
    // What is still queued since the start is in reverse order and is turned round. Operand 1 of
    // each size names the function that owns it. expand_function_body queues the list again when
    // the nested function is expanded.
    ensure_lang_decl(fndecl);
    tree sizes = chain_reverse(take_pending_sizes_since(def->pending_mark));
    for (tree t = sizes; t; t = t->chain) tree_operand(list_value(t), 1) = fndecl;
    as_decl(fndecl)->lang_specific->pending_sizes = sizes;
  }

  free_function_parse_state(current_function);
  free_function_compile_state(current_function);
  current_function = nullptr;

  open_definitions = def->next;
  std::free(def);

  if (!nested) {
    // The definition has been taken off the list by now, so expansion does not count it as open.
    // Clearing current_function_tree afterwards returns to file scope.
    expand_function_body(fndecl, 0, can_defer);
    current_function_tree = nullptr;
  }
}

void expand_function_body(tree fn, int nested, int can_defer) {
  if (flag_syntax_only) return;

  // An inlinable function is kept as a tree for its callers, its own
  // expansion deferred to the end of the unit (where it is written only
  // when something still needs it); any other function has the calls in
  // its body inlined and is expanded now.
  bool uninlinable = true;
  if (flag_inline_trees) {
    bool inlinable = function_inlinable_p(fn);
    if (inlinable && can_defer && c_defer_function(fn)) {
      current_debug_hooks->deferred_inline_function(fn);
      return;
    }
    // Reached also by an inlinable function whose expansion is not put off. The calls are replaced
    // before the body is expanded, and the dump shows the result.
    inline_calls_in_function(fn);
    dump_function_body(TREE_DUMP_INLINED, fn);
    uninlinable = !inlinable;
  }

  // The enclosing function is in the middle of its own expansion, so its context is set aside and
  // brought back at the very end.
  if (nested) push_current_function_context();

  current_function_tree = fn;
  // Expansion can run long after the body was read, as for a deferred function, so the file is
  // taken from the declaration.
  current_input_name = decl_file(fn);
  begin_function_expansion(fn, decl_file(fn), decl_line(fn));
  if (current_function) {
    current_function->block_tree_from_front_end = 1;
    current_function->no_pending_sizes = 1;
  }
  immediate_size_expansion = 0;
  // The sizes of a nested function's parameters are computed with its own
  // at its start, as a function's at file scope are.
  if (nested) {
    // The stored sizes are in source order while the pending list is newest first. Building new
    // cells reverses the order and leaves the stored list as it was.
    tree newest_first = nullptr;
    for (tree t = c_decl_pending_sizes(fn); t; t = t->chain)
      newest_first = tree_list_cons(nullptr, list_value(t), newest_first);
    put_pending_sizes(newest_first);
  }
  if (old_varargs_flag) mark_function_varargs();
  expand_function_start(fn, 0);
  if (main_name_p(decl_name(fn)) && !decl_context(fn)) emit_main_startup_call();

  dump_function_body(TREE_DUMP_OPTIMIZED, fn);
  expand_stmt(as_decl(fn)->saved_tree);
  // The tree is dropped after expansion unless later callers can still inline it. With tree
  // inlining switched off uninlinable keeps its initial value, so the tree goes then as well.
  if (uninlinable) as_decl(fn)->saved_tree = nullptr;

  immediate_size_expansion = 1;
  expand_function_end(current_input_name, current_line, 0);

  if (nested) vgc_push_context();
  rest_of_compilation(fn);
  if (nested) vgc_pop_context();

  if (extra_warnings && current_function_returns_value && current_function_returns_null)
    diag_warning("this function may return with or without a value");

  tree return_type = fn->type->type;
  if (warn_larger_than && !as_decl(fn)->external_flag && return_type && type_size_unit(return_type) &&
      type_size_unit(return_type)->code == INTEGER_CST &&
      int_cst_compare_word(type_size_unit(return_type), uint32_t(larger_than_size)) > 0) {
    tree size = type_size_unit(return_type);
    if (int_cst_high(size) == 0)
      diag_warning_for_decl(fn, "size of return value of `%s' is %u bytes", unsigned(int_cst_low(size)));
    else
      diag_warning_for_decl(fn, "size of return value of `%s' is larger than %d bytes", larger_than_size);
  }

  if (!decl_saved_insns(fn) && !nested) {
    if (!flag_inline_trees) {
      // Without inlining nothing needs the blocks any more. The error mark stays as the sign that
      // the function has been defined, which duplicate_decls asks for.
      if (decl_initial(fn)) decl_initial(fn) = error_mark_tree;
      decl_arguments(fn) = nullptr;
    } else if (uninlinable) {
      // Nothing reads the block tree of a body that cannot be inlined
      // again, yet every collection would mark it.
      retire_block_tree(fn);
    }
  }

  if (as_decl(fn)->static_ctor_flag) {
    // A target that supports constructors gets the function's address at once, from operand 0 of
    // its RTL. For others the function is collected on a list; destructors below are handled in
    // the same way.
    if (target_hooks.have_ctors_dtors && decl_rtl(fn))
      target_hooks.constructor(rtx_op(decl_rtl(fn), 0), 65535);
    else
      c_static_constructors = tree_list_cons(nullptr, fn, c_static_constructors);
  }
  if (as_decl(fn)->static_dtor_flag) {
    if (target_hooks.have_ctors_dtors && decl_rtl(fn))
      target_hooks.destructor(rtx_op(decl_rtl(fn), 0), 65535);
    else
      c_static_destructors = tree_list_cons(nullptr, fn, c_static_destructors);
  }

  if (nested) pop_outer_function_context();
}

void expand_deferred_function(tree fndecl) {
  if (as_decl(fndecl)->inline_flag && decl_result(fndecl)) {
    // Both flags are 0: the function is not nested, and it must not be put off a second time.
    expand_function_body(fndecl, 0, 0);
    current_function_tree = nullptr;
  }
}

void expand_nested_function_decl(tree decl_stmt) {
  tree decl = tree_operand(decl_stmt, 0);
  // A DECL_STMT can also hold a mere declaration of a function. The context and the saved tree
  // pick out a body that was defined inside the current function.
  if (decl->code == FUNCTION_DECL && decl_context(decl) == current_function_tree && as_decl(decl)->saved_tree)
    expand_function_body(decl, 1, 0);
}

void check_for_loop_declarations() {
  if (!flag_isoc99) {
    diag_error("`for' loop initial declaration used outside C99 mode");
    return;
  }
  // In C99 the first clause of a `for' can declare just variables that are neither static nor
  // extern, so named tags are reported here and the other declarations in the next loop.
  for (tree t = current_level->tags; t; t = t->chain) {
    tree name = list_purpose(t);
    if (!name) continue;
    int code = list_value(t)->code;
    const char *kind = code == RECORD_TYPE ? "struct" : code == UNION_TYPE ? "union" : "enum";
    diag_error("`%s %s' declared in `for' loop initial declaration", kind, identifier_text(name));
  }
  for (tree t = current_level->names; t; t = t->chain) {
    if (t->code != VAR_DECL && decl_name(t))
      diag_error_for_decl(t, "declaration of non-variable `%s' in `for' loop initial declaration");
    else if (t->code == VAR_DECL && t->static_flag)
      diag_error_for_decl(t, "declaration of static variable `%s' in `for' loop initial declaration");
    else if (t->code == VAR_DECL && as_decl(t)->external_flag)
      diag_error_for_decl(t, "declaration of `extern' variable `%s' in `for' loop initial declaration");
  }
}

void note_function_varargs() { old_varargs_flag = 1; }

void save_c_function_state(function_context *function) { function->language = save_state(); }

void restore_c_function_state(function_context *function) {
  if (!function->language) return;
  // shadowed_labels still belongs to the nested function at this point. restore_state replaces the
  // list, so the hidden labels have to be bound again before that.
  restore_shadowed_labels();
  // The nested function kept neither insns nor a tree, so its blocks and arguments are released;
  // the error mark still says that it was defined.
  if (current_function_tree && !decl_saved_insns(current_function_tree) &&
      !as_decl(current_function_tree)->saved_tree) {
    decl_initial(current_function_tree) = error_mark_tree;
    decl_arguments(current_function_tree) = nullptr;
  }
  restore_state(function->language);
  function->language = nullptr;
}

void mark_c_function_state(function_context *function) { mark_function_state(function->language); }

int statements_are_full_expressions() { return 0; }
int is_anonymous_aggregate(tree) { return 0; }

tree build_compound_statement_node() { return add_statement(build_stmt_node(COMPOUND_STMT, nullptr)); }

void copy_decl_lang_data(tree decl) {
  lang_decl *old = as_decl(decl)->lang_specific;
  if (!old) return;
  // A copied declaration starts out sharing this record with the original. It gets a record of its
  // own, so that a change to one, such as the inline mark, does not show in the other.
  lang_decl *copy = static_cast<lang_decl *>(gc_alloc_object(sizeof(lang_decl)));
  *copy = *old;
  as_decl(decl)->lang_specific = copy;
}

void c_mark_tree_lang_data(tree node) {
  if (node->code == IDENTIFIER_NODE) {
    c_identifier *id = as_c_identifier(node);
    gc_mark_tree(id->global_binding);
    gc_mark_tree(id->local_binding);
    gc_mark_tree(id->label_binding);
    gc_mark_tree(id->implicit_decl);
    gc_mark_tree(id->error_locus);
    gc_mark_tree(id->limbo_value);
  } else if (tree_is_decl(node)) {
    lang_decl *data = as_decl(node)->lang_specific;
    if (data && !gc_set_mark_bit(data)) gc_mark_tree(data->pending_sizes);
  } else if (tree_is_type(node)) {
    lang_type *index = as_type(node)->lang_specific;
    // The variants of a structure share one index. The mark bit is set on the first visit, and
    // later visits skip the entries.
    if (index && !gc_set_mark_bit(index)) {
      c_member_entry *entries = index->entries();
      for (int i = 0; i < index->named_count + index->unnamed_count; i++) {
        gc_mark_tree(entries[i].name);
        gc_mark_tree(entries[i].field);
      }
    }
  }
}

// ---------------------------------------------------------------------
// Built-in declarations and start-up.

tree declare_builtin_function(const char *name, tree type, int function_code,
                              built_in_class function_class, const char *library_name) {
  tree decl = build_decl_node(FUNCTION_DECL, identifier_from_string(name), type);
  as_decl(decl)->external_flag = 1;
  decl->public_flag = 1;
  // Under the traditional rules a name without a leading underscore is marked as a library
  // function outside the standard. duplicate_decls then accepts another kind of symbol with that
  // name after a warning.
  if (flag_traditional && name[0] != '_') decl->unsigned_flag = 1;
  if (library_name) decl_assembler_name(decl) = identifier_from_string(library_name);
  make_decl_rtl(decl, nullptr);
  declare_in_scope(decl);
  as_decl(decl)->built_in_class = function_class;
  decl_function_code(decl) = unsigned(function_code);
  if (function_code == BUILT_IN_RETURN || function_code == BUILT_IN_EH_RETURN) decl->volatile_flag = 1;
  if (name[0] != '_' || name[1] != '_') as_decl(decl)->lang_flag_3 = 1;
  apply_decl_attributes(&decl, nullptr, 0);
  return decl;
}

void record_builtin_type_name(int reserved_word, const char *name, tree type) {
  tree id = name ? identifier_from_string(name) : reserved_word_identifiers[reserved_word];
  declare_in_scope(build_decl_node(TYPE_DECL, id, type));
}

tree make_function_name_decl(tree identifier, int kind) {
  const char *text = function_name_text(kind);
  int length = int(std::strlen(text));
  // For a function f the text has length 1: the index runs from 0 to 1, and the string constant
  // below has 2 bytes, the final null included.
  tree domain = index_type_up_to(size_constant_in_type(length, size_type));
  tree type = array_type_of(qualified_type_variant(std_char_type, TYPE_QUAL_CONST), domain);
  tree decl = build_decl_node(VAR_DECL, identifier, type);
  decl_context(decl) = current_function_tree;
  decl->static_flag = 1;
  decl->readonly_flag = 1;
  as_decl(decl)->artificial_flag = 1;
  tree init = make_string_cst(length + 1, text);
  init->type = type;
  // finish_declaration ignores an initializer if decl_initial is null, so it is set before the
  // call as start_declaration would do.
  decl_initial(decl) = init;
  decl->used_flag = 1;
  finish_declaration(decl, init, nullptr);
  return decl;
}

void finish_incomplete_var(tree decl) {
  if (decl->code != VAR_DECL) return;
  tree type = decl->type;
  // What remains after this line is an array that still has no domain, like `int a[];' at file
  // scope with no later size.
  if (type == error_mark_tree || type->code != ARRAY_TYPE || type_domain(type)) return;
  // A static array that never got a size was kept external only so as
  // not to be allocated too early; it is allocated now.
  bool static_unsized = decl->static_flag && !decl->public_flag;
  if (as_decl(decl)->external_flag && !static_unsized) return;
  diag_warning_for_decl(decl, "array `%s' assumed to have one element");
  as_decl(decl)->external_flag = 0;
  // With no initializer and the default allowed, the last index becomes 0, which is one element.
  // The layout that follows needs the domain set here.
  complete_array_type_size(type, nullptr, 1);
  layout_decl(decl, 0);
}

void print_identifier_bindings(FILE *stream, tree identifier, int indent) {
  c_identifier *id = as_c_identifier(identifier);
  print_tree_node_full(stream, "global", id->global_binding, indent + 4);
  print_tree_node_full(stream, "local", id->local_binding, indent + 4);
  print_tree_node_full(stream, "label", id->label_binding, indent + 4);
  print_tree_node_full(stream, "implicit", id->implicit_decl, indent + 4);
  print_tree_node_full(stream, "error locus", id->error_locus, indent + 4);
  print_tree_node_full(stream, "limbo value", id->limbo_value, indent + 4);
  if (identifier_is_reserved(identifier)) {
    // The reserved word's own record: `__const' prints as `const'.
    tree rid = reserved_word_identifiers[identifier_reserved_word(identifier)];
    print_newline_indent(stream, indent + 4);
    std::fputs("rid ", stream);
    std::fprintf(stream, "0x%lx", printed_pointer_id(rid));
    std::fprintf(stream, " \"%s\"", rid ? identifier_text(rid) : identifier_text(identifier));
  }
}

void init_c_declarations() {
  register_roots();
  lang_mark_tree_hook = c_mark_tree_lang_data;
  init_reswords();
  current_function_tree = nullptr;
  named_labels = nullptr;
  current_level = free_levels = nullptr;
  // The first level to be opened is the file scope. It has to exist before the built-in types and
  // functions are declared, because declare_in_scope adds them to the current level.
  enter_scope_level(0);
  file_level = current_level;

  init_common_integer_types(plain_char_signed);
  c_common_nodes_and_builtins();

  c_boolean_type = std_int_type;
  c_boolean_true = one_cst;
  c_boolean_false = zero_cst;

  // The C99 boolean occupies 8 bits and is unsigned, but its precision and its greatest value are
  // 1. Truth values in C remain int, as set just above.
  c_bool_type = make_unsigned_int_type(8);
  c_bool_type->code = BOOLEAN_TYPE;
  as_type(c_bool_type)->precision = 1;
  type_max_value(c_bool_type) = make_int_cst(1, 0);
  type_max_value(c_bool_type)->type = c_bool_type;
  declare_in_scope(build_decl_node(TYPE_DECL, identifier_from_string("_Bool"), c_bool_type));
  c_bool_false = make_int_cst(0, 0);
  c_bool_false->type = c_bool_type;
  c_bool_true = make_int_cst(1, 0);
  c_bool_true->type = c_bool_type;

  // Type names of a sibling compiler, when the sizes allow.
  unsigned float_precision = type_precision(std_float_type);
  // With float, int and long all of 32 bits, the first branch is taken and the names stand for
  // long and unsigned long.
  if (float_precision == type_precision(std_long_type)) {
    record_builtin_type_name(0, "__qorv_integer", std_long_type);
    record_builtin_type_name(0, "__qorv_uinteger", std_unsigned_long_type);
  } else if (float_precision == type_precision(std_int_type)) {
    record_builtin_type_name(0, "__qorv_integer", std_int_type);
    record_builtin_type_name(0, "__qorv_uinteger", std_unsigned_type);
  }
  // These names need an integer twice as wide as float. With a 32-bit float and a 32-bit long the
  // first test fails, and long long with its 64 bits is taken.
  if (type_precision(std_long_type) == 2 * float_precision) {
    record_builtin_type_name(0, "__qorv_longint", std_long_type);
    record_builtin_type_name(0, "__qorv_ulongint", std_unsigned_long_type);
  } else if (type_precision(std_long_long_type) == 2 * float_precision) {
    record_builtin_type_name(0, "__qorv_longint", std_long_long_type);
    record_builtin_type_name(0, "__qorv_ulongint", std_unsigned_long_long_type);
  }

  pedantic_lvalues = pedantic_mode;
  // The hooks let shared code call back into this front end: one to complete an array left without
  // a size, the other to make the variable that holds the name of a function.
  incomplete_decl_hook = finish_incomplete_var;
  make_function_name_decl_hook = make_function_name_decl;
  function_names_begin();
}

void reset_c_declarations() {
  // Brings the state of the declarations back to its starting values. The collector roots stay
  // registered: they are addresses of static variables, and register_roots adds them once.
  current_level = file_level = nullptr;
  keep_next_level_flag = keep_next_if_subblocks_flag = 0;
  named_labels = shadowed_labels = nullptr;
  while (label_scopes) {
    c_scope_level *outer = label_scopes->outer;
    std::free(label_scopes);
    label_scopes = outer;
  }
  while (open_definitions) {
    open_definition *next = open_definitions->next;
    std::free(open_definitions);
    open_definitions = next;
  }
  pending_tag_name = nullptr;
  last_function_parms = last_function_parm_tags = nullptr;
  current_function_parms = current_function_parm_tags = nullptr;
  current_function_prototype_file = nullptr;
  current_function_prototype_line = 0;
  deprecated_uses_suppressed = 0;
  long_double_hint_given = parameter_tag_note_given = false;
  c_static_constructors = c_static_destructors = nullptr;
  reset_function_flags();
}
