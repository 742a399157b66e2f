// RTL-level inlining: saving inline functions, integrating them into their
// callers, and writing them out of line.
#ifndef QUELM_EXPAND_INTEGRATE_H
#define QUELM_EXPAND_INTEGRATE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
struct function_context;
struct virtual_array;  // core/varray.h

// A register's known value while insns are copied: valid while `age` is
// at least the map's current age (compared unsigned; all ones is valid
// for ever).  `mode` is the mode the value was stored in, VOID for the
// register's own mode; a hard register's value is known only when read
// in the mode it was stored in.
struct known_value_entry {
  rtx equivalent;
  uint32_t age;
  machine_mode mode{};
};

// The remap record of one integration (or of one unrolling).  Host heap,
// zero-filled; freed when the copy is done.
struct inline_copy_map {
  int is_integration;             // 1 integration, 0 loop unrolling
  tree inlined_decl;
  function_context *saved;        // the record being copied from (integration)
  rtx setup_anchor_insn;          // frame-area set-up goes after this insn
  rtx *register_renames;          // by the source's register number
  int register_limit;
  rtx *label_renames;             // by label number - first_label
  int first_label;
  int label_limit;
  rtx *insn_copies;               // by the source's insn uid
  int insn_copies_length;
  known_value_entry *known_values;  // by the current function's register number
  int known_values_length;
  uint32_t value_age;
  rtx result_target;              // takes the place of the function-value register
  rtx inlined_return_label;
  const unsigned char *source_pointer_align;
  int source_pointer_align_length;
  rtx known_jump_value;
  // The last compare of constants stored into condition codes, and the
  // mode its operands were compared in.
  rtx known_compare_source;
  machine_mode known_compare_mode;
  // The values the insn being processed stores, {destination, value},
  // recorded once its stores have been forgotten.
  static constexpr int max_pending_values = 30;
  int pending_value_count;
  rtx pending_values[max_pending_values][2];
  // The input operands and constraints of the last asm statement copied
  // in the current insn and their copies: the outputs of one statement
  // share them, as the recogniser requires.
  rtvec asm_inputs_from, asm_inputs_to;
  rtvec asm_constraints_from, asm_constraints_to;
  // The copied scope blocks ("block_map", trees), in the order made until
  // the copy of the body starts, then sorted by abstract origin.
  virtual_array *copied_blocks;
};

void compile_deferred_inline_function(tree fndecl);
tree duplicate_decl_for_inlining(tree decl, tree from_fn, tree to_fn);
const char *reason_function_cannot_inline(tree fndecl);
void save_for_inline(tree fndecl);
int target_attributes_allow_inline_p(tree fndecl);
// The hard register whose incoming value the pseudo holds, or null.
rtx hard_reg_for_initial_value_pseudo(function_context *function, rtx pseudo);
// The declaration being integrated, treated like the current function by
// the references to outer variables; null outside integration.
extern tree decl_being_integrated;
// The saved record being integrated; null outside integration.
extern function_context *record_being_integrated;

// Integrates a call of fndecl with the argument list parms; answers the
// value, or the constant -1 (inline_failed_rtx) when the call must be made
// out of line.  Nothing is emitted when it fails.
rtx expand_inline_function(tree fndecl, tree parms, rtx target, int ignore, tree type, rtx structure_value_address);
// The rtx expand_inline_function answers on failure.
rtx inline_failed_rtx();

// The label of the current function that stands for the saved function's
// label number n, made on first use.
rtx label_map_lookup_or_create(inline_copy_map *map, int n);
// The copy that the integration made of the saved function's insn, or
// null.
rtx inline_map_copied_insn(inline_copy_map *map, rtx insn);
// The scope blocks of the copy: qsort order of two copied blocks by their
// abstract origins (as unsigned addresses), and the copied block whose
// origin is `origin` once copied_blocks is sorted (null when none is).
int compare_block_origins(const void *a, const void *b);
tree find_block_by_origin(inline_copy_map *map, tree origin);
// The parameters of the inlined body as variables of the current function,
// each with the copied home of its saved location (arg_vector).
void integrate_parameter_decls(tree parms, inline_copy_map *map, rtvec arg_vector);
// A copy of the saved block tree under block with every variable
// duplicated into the current function; each new block goes into
// copied_blocks.
tree integrate_block_tree(tree block, inline_copy_map *map);
// Binds the saved parameter register loc to the caller's value copy.
void map_register_parameter(inline_copy_map *map, rtx loc, rtx copy);
// Starts the copy of one insn: the operands of an asm statement are
// shared only within an insn.
inline void begin_insn_copy(inline_copy_map *map) { map->asm_inputs_from = map->asm_constraints_from = nullptr; }
// The copy of x with registers, labels and frame areas renamed through map.
rtx copy_rtx_and_substitute(rtx x, inline_copy_map *map, int for_lvalue);
// Uses known constants in a copied insn and records what it stores.
void substitute_known_constants(rtx insn, inline_copy_map *map);
// Puts the known values into *loc (memory addresses only when
// memory_only) as pending changes of insn (null for a note or a
// declaration's home), folding what became constant, and collects the
// sets whose values became known.
void subst_constants(rtx *loc, rtx insn, inline_copy_map *map, int memory_only);

// Entry values of hard registers kept in pseudos (expand/function.cc).
rtx initial_value_pseudo_in(function_context *function, rtx hard_reg);
rtx make_initial_value_pseudo_in(function_context *function, rtx hard_reg);
rtx initial_value_pseudo(machine_mode mode, int regno);
rtx make_initial_value_pseudo(machine_mode mode, int regno);
void copy_initial_values_into_caller(function_context *saved, inline_copy_map *map);

#endif
