// Constant and copy propagation: for each register an insn uses, a set of
// that register (to a constant or to another pseudo) that is available at
// the start of the insn's block on every path, and whose source is still
// valid at the insn, gives the constant or the other register to use in
// its place.  In the last run of the pass, conditional jumps whose
// condition becomes constant are folded.
//
// What must hold before it runs: the insn tables of the sub-pass are
// allocated, gcse_regno_limit is current, the flow graph and its block map
// are up to date.  It leaves the set table freed, the graph up to date
// (a folded jump's block loses the edges it can no longer take) and
// reports whether any insn changed.

#include <cstdlib>

#include "core/diagnostic.h"
#include "expand/function.h"
#include "opt/gcse.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/jump.h"
#include "rtl/lcm.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"

int cprop_const_count;
int cprop_copy_count;

namespace {

// Per block x set-table record, for the current run.
fixed_bitset **cprop_altered;
fixed_bitset **cprop_local_avail;
fixed_bitset **cprop_avail_out;
fixed_bitset **cprop_avail_in;

// The registers used by the insn being processed, as often as they are
// used; a ninth and later use is ignored.
constexpr int cprop_max_uses = 8;
rtx cprop_use_table[cprop_max_uses];
int cprop_use_count;

// Every REG inside x, outermost first (a constant double's operands chain
// the constant pool and are not entered).
void cprop_collect_regs(rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    if (cprop_use_count < cprop_max_uses) cprop_use_table[cprop_use_count++] = x;
    return;
  }
  if (code == CONST_DOUBLE) return;
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      cprop_collect_regs(rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) cprop_collect_regs(rtx_vec_elt(x, i, j));
    }
  }
}

void cprop_find_used_regs(rtx *location, void *) { cprop_collect_regs(*location); }

void cprop_report(const char *function, int line) { report_internal_abort("gcse.c", line, function); }

const char *cprop_function_name() {
  return current_function && current_function->display_name ? current_function->display_name : "";
}

// Whether a REG_EQUAL note holding value may be added to the insn of set:
// only on a set of a pseudo not itself mentioned in the value, so that the
// note speaks of the register's new value alone.
bool cprop_note_allowed_p(rtx set, rtx value) {
  rtx dest = set_dest(set);
  return value && code_of(dest) == REG && !hard_regno_p(reg_number(dest)) && !reg_overlap_mentioned_p(dest, value);
}

}  // namespace

// The set record to use for register regno at insn: follows a chain of
// copies from the register, taking at each step the register's set that is
// available at the start of insn's block, and answers the last one along
// the chain whose source is still valid at insn (a constant, or a source
// not stored in the block before insn).  A copy whose source changed in
// the block is passed through but not answered.
gcse_expr *find_avail_set(unsigned regno, rtx insn) {
  cfg_block *block = block_for_insn(insn);
  if (!block || !cprop_avail_in) return nullptr;
  fixed_bitset *avail = cprop_avail_in[int(block->index)];
  gcse_expr *found = nullptr;
  // A chain visits each record once at most; the bound only guards
  // against a cycle of copies.
  for (unsigned steps = 0; steps <= gcse_set_table.n_elems; steps++) {
    gcse_expr *set = gcse_lookup_set(&gcse_set_table, regno, nullptr);
    while (set && !fixed_bitset_test(avail, unsigned(set->bitmap_index)))
      set = gcse_next_set(&gcse_set_table, regno, set);
    if (!set) break;
    if (code_of(set->expr) != SET) cprop_report("find_avail_set", 2630);
    rtx src = set_src(set->expr);
    if (constant_p(src) || gcse_operands_untouched_p(src, insn)) found = set;
    if (code_of(src) != REG) break;
    regno = unsigned(reg_number(src));
  }
  return found;
}

// Replaces register from by to in insn, keeping the change only when the
// insn is still recognised: first in every use, then (for a single set)
// in its simplified source.  When both fail, a single set without a note
// of its own receives a REG_EQUAL note holding the simplified source, so
// that the value is not lost; an existing note is rewritten instead.  A
// note that has become a plain register is removed.  Returns whether the
// insn itself changed.
int cprop_replace_reg(rtx from, rtx to, rtx insn) {
  rtx note = lookup_equal_or_equiv_note(insn);
  rtx set = insn_single_set(insn);
  int success = replace_rtx_in_uses_validated(from, to, insn);
  rtx src = nullptr;
  if (!success && set) {
    src = replace_and_simplify_rtx(set_src(set), from, to);
    if (!rtx_equal_p(src, set_src(set)) && validate_change(insn, &set_src(set), src, false)) success = 1;
  }
  if (!success && !note && set) {
    if (cprop_note_allowed_p(set, src)) note = set_unique_reg_note(insn, REG_EQUAL, copy_rtx(src));
  } else if (note) {
    // An equivalence holds wherever the register lives: only a constant
    // may stand for from in it.  Left alone, the note stays true.
    if (note_kind(note) == REG_EQUAL || constant_p(to))
      note_datum(note) = replace_and_simplify_rtx(note_datum(note), from, to);
  }
  if (note && code_of(note_datum(note)) == REG) remove_note(insn, note);
  return success;
}

// Folds the conditional jump ending block once register from is known to
// hold constant src: a jump that can no longer jump is deleted, one that
// always jumps becomes unconditional and is followed by a barrier.
// Returns 1 when the jump changed (the driver must then rerun jump
// optimisation).
int cprop_fold_jump(cfg_block *block, rtx jump, rtx from, rtx src) {
  rtx pattern = insn_pattern(jump);
  rtx old_src = set_src(pattern);
  rtx new_src = replace_and_simplify_rtx(old_src, from, src);
  if (rtx_equal_p(new_src, old_src)) return 0;
  if (code_of(new_src) == PC) {
    delete_insn(jump);
  } else {
    if (!validate_change(jump, &set_src(pattern), new_src, false)) return 0;
    if (code_of(new_src) == LABEL_REF) emit_barrier_after(jump);
  }
  cprop_const_count++;
  gcse_rerun_jump_opt = 1;
  if (gcse_dump) {
    std::fprintf(gcse_dump, "CONST-PROP: Replacing reg %d in ", reg_number(from));
    std::fprintf(gcse_dump, "insn %d with constant ", insn_uid(jump));
    dump_insn_sequence(gcse_dump, src);
    std::fprintf(gcse_dump, "\n");
  }
  purge_dead_edges(block);
  return 1;
}

// Propagates into one insn of block: every register it uses (up to eight
// uses, its REG_EQUAL or REG_EQUIV note included) that was not stored
// earlier in the block and has an available set is replaced by that set's
// constant or pseudo source.  A constant goes only into a plain INSN, or,
// when jumps are folded, decides a conditional jump.
int cprop_insn(cfg_block *block, rtx insn, int fold_jumps) {
  if (!insn_p(insn)) return 0;
  cprop_use_count = 0;
  walk_pattern_uses(&insn_pattern(insn), cprop_find_used_regs, nullptr);
  if (rtx note = lookup_equal_or_equiv_note(insn)) cprop_collect_regs(note_datum(note));
  if (cprop_use_count == 0) return 0;

  int changed = 0;
  for (int k = 0; k < cprop_use_count; k++) {
    // A folded jump that was deleted has nothing left to rewrite.
    if (insn_deleted_p(insn)) break;
    rtx reg = cprop_use_table[k];
    unsigned regno = unsigned(reg_number(reg));
    if (regno >= gcse_regno_limit || !gcse_operands_untouched_p(reg, insn)) continue;
    gcse_expr *set = find_avail_set(regno, insn);
    if (!set) continue;
    if (code_of(set->expr) != SET) cprop_report("cprop_insn", 2740);
    rtx src = set_src(set->expr);
    // The record's register must be the one used here, in the same mode.
    if (mode_of(set_dest(set->expr)) != mode_of(reg)) continue;

    if (constant_p(src)) {
      if (code_of(insn) == INSN && cprop_replace_reg(reg, copy_rtx(src), insn)) {
        cprop_const_count++;
        changed = 1;
        if (gcse_dump) {
          std::fprintf(gcse_dump, "CONST-PROP: Replacing reg %d in ", int(regno));
          std::fprintf(gcse_dump, "insn %d with constant ", insn_uid(insn));
          dump_insn_sequence(gcse_dump, src);
          std::fprintf(gcse_dump, "\n");
        }
      } else if (fold_jumps && code_of(insn) == JUMP_INSN && is_direct_jump_pattern(insn) && !is_simple_jump(insn)) {
        changed |= cprop_fold_jump(block, insn, reg, src);
      }
    } else if (code_of(src) == REG && !hard_regno_p(reg_number(src)) && unsigned(reg_number(src)) != regno &&
               mode_of(src) == mode_of(reg)) {
      if (cprop_replace_reg(reg, src, insn)) {
        cprop_copy_count++;
        changed = 1;
        if (gcse_dump) {
          std::fprintf(gcse_dump, "COPY-PROP: Replacing reg %d in insn %d", int(regno), insn_uid(insn));
          std::fprintf(gcse_dump, " with reg %d\n", reg_number(src));
        }
      }
    }
  }
  return changed;
}

// Propagates into every block but the first (nothing is available at its
// start), walking each from its head to its end as it stands at each step
// (folding a jump moves the end), with the running sets of what the block
// stored so far.
static int cprop_blocks(int fold_jumps) {
  int changed = 0;
  for (int i = 1; i < basic_block_count; i++) {
    cfg_block *block = basic_block_at(i);
    gcse_reset_block_sets();
    for (rtx insn = block->head; insn && insn != insn_next(block->end);) {
      rtx next = insn_next(insn);
      if (insn_p(insn)) {
        changed |= cprop_insn(block, insn, fold_jumps);
        if (!insn_deleted_p(insn)) gcse_record_insn_sets(insn);
      }
      insn = insn_deleted_p(insn) ? next : insn_next(insn);
    }
  }
  if (gcse_dump) std::fprintf(gcse_dump, "\n");
  return changed;
}

// One run of constant and copy propagation, numbered pass; with
// fold_jumps, conditional jumps that become constant are folded.  The set
// table is built and dumped; when it holds any set, availability of the
// sets at every block start is solved (available out = locally available
// | (available in & ~altered), available in = the intersection over the
// predecessors) and the blocks are rewritten.  Returns non-zero when some
// insn changed.
int cprop_pass(int pass, int fold_jumps) {
  cprop_const_count = cprop_copy_count = 0;
  gcse_alloc_hash_table(&gcse_set_table, gcse_insn_count, 1);
  gcse_build_table(&gcse_set_table);
  if (gcse_dump) gcse_dump_table(gcse_dump, "SET", &gcse_set_table);

  int changed = 0;
  if (gcse_set_table.n_elems > 0) {
    unsigned n = unsigned(basic_block_count), sets = gcse_set_table.n_elems;
    cprop_altered = fixed_bitset_vector_alloc(n, sets);
    cprop_local_avail = fixed_bitset_vector_alloc(n, sets);
    cprop_avail_out = fixed_bitset_vector_alloc(n, sets);
    cprop_avail_in = fixed_bitset_vector_alloc(n, sets);
    gcse_local_properties(&gcse_set_table, cprop_altered, cprop_local_avail, nullptr, 1);
    solve_available_expressions(cprop_local_avail, cprop_altered, cprop_avail_out, cprop_avail_in);
    changed = cprop_blocks(fold_jumps);
    std::free(cprop_altered);
    std::free(cprop_local_avail);
    std::free(cprop_avail_out);
    std::free(cprop_avail_in);
    cprop_altered = cprop_local_avail = cprop_avail_out = cprop_avail_in = nullptr;
  }
  gcse_free_hash_table(&gcse_set_table);

  if (gcse_dump) {
    std::fprintf(gcse_dump, "CPROP of %s, pass %d: %d bytes needed, ", cprop_function_name(), pass, gcse_bytes_used);
    std::fprintf(gcse_dump, "%d const props, %d copy props\n\n", cprop_const_count, cprop_copy_count);
  }
  return changed;
}
