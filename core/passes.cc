// The steps of the pass driver: the gate and the runner of every row of
// core/passes.def, the table built from them, the state the rows share
// and the helpers they have in common.  run_passes (core/toplev.cc) loops
// over the table after the first visit and the start of the output path.

#include "core/passes.h"

#include <cstdlib>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/except.h"
#include "expand/function.h"
#include "opt/cse.h"
#include "opt/combine.h"
#include "opt/gcse.h"
#include "opt/ifcvt.h"
#include "opt/loop.h"
#include "opt/regmove.h"
#include "opt/sched-rgn.h"
#include "opt/sibcall.h"
#include "opt/ssa-ccp.h"
#include "opt/ssa-dce.h"
#include "opt/ssa.h"
#include "output/debug.h"
#include "output/final.h"
#include "output/profile.h"
#include "output/varasm.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/cfgcleanup.h"
#include "rtl/cfglayout.h"
#include "rtl/cfgloop.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/lcm.h"
#include "rtl/predict.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "regalloc/global.h"
#include "regalloc/local-alloc.h"
#include "regalloc/reg-stack.h"
#include "regalloc/regclass.h"
#include "regalloc/regrename.h"
#include "regalloc/reload1.h"
#include "support/xmalloc.h"
#include "tree/tree.h"

pass_driver_state pass_state;

// ---------------------------------------------------------------------
// Helpers.

int current_register_count() { return current_emit_status ? pseudo_reg_limit() : 0; }
void rebuild_jump_labels(rtx insns) { rebuild_label_uses(insns); }
void plain_insn_listing(FILE *stream, rtx insns) { dump_insn_sequence(stream, insns); }
void block_insn_listing(FILE *stream, rtx insns) { print_insns_with_blocks(stream, insns); }

void flow_graph_pass_start(rtx insns, int cleanup_mode) {
  build_cfg(insns);
  cleanup_flow_graph(cleanup_mode);
}
void flow_graph_pass_end() { free_insn_block_map(); }

void set_cse_finished(cse_point point) {
  switch (point) {
  case cse_point::entry: cse_finished = opt_level == 0; break;
  // Global CSE counts as a CSE pass to come whether or not it reruns CSE.
  case cse_point::after_cse: cse_finished = !(flag_rerun_cse_after_loop || flag_gcse); break;
  case cse_point::after_gcse: cse_finished = !flag_rerun_cse_after_loop; break;
  case cse_point::after_cse2: cse_finished = 1; break;
  }
}

namespace {

// Jump threading in the clean-up mode when -fthread-jumps asks for it.
int threading_mode() { return flag_thread_jumps ? CLEANUP_THREADING : 0; }

// Clears -fcse-follow-jumps and -fcse-skip-blocks for its lifetime: the
// CSE reruns of global CSE follow no jumps and skip no blocks.
class cse_paths_off {
public:
  cse_paths_off() : follow_jumps_(flag_cse_follow_jumps), skip_blocks_(flag_cse_skip_blocks) {
    flag_cse_follow_jumps = flag_cse_skip_blocks = 0;
  }
  ~cse_paths_off() {
    flag_cse_follow_jumps = follow_jumps_;
    flag_cse_skip_blocks = skip_blocks_;
  }
  cse_paths_off(const cse_paths_off &) = delete;
  cse_paths_off &operator=(const cse_paths_off &) = delete;

private:
  int follow_jumps_, skip_blocks_;
};

// One CSE run over the whole function after a register rescan; answers
// whether it changed jumps.
int rescan_and_cse(rtx insns, int rescan, int after_loop) {
  reg_scan_insns(insns, current_register_count(), rescan);
  return cse_pass(insns, current_register_count(), after_loop, pass_dump_stream);
}

// The assembler name of a function, from its RTL (a mem of a symbol_ref):
// 0 when the RTL is not a mem, 1 when its address is not a symbol, else
// 2 with the name stored.
int function_rtl_symbol(tree decl, const char **name) {
  rtx rtl = decl_rtl(decl);
  if (!rtl || code_of(rtl) != MEM) return 0;
  if (code_of(mem_address(rtl)) != SYMBOL_REF) return 1;
  *name = symbol_name(mem_address(rtl));
  return 2;
}

constexpr pass_result go_on = pass_result::go_on;
constexpr pass_result stop = pass_result::stop;

}  // namespace

// ---------------------------------------------------------------------
// Gates and runners, in the order of the table.  Before the first row the
// function has been expanded, its notes tidied and its record prepared
// for compilation, and no error has been counted.

// sibling: call placeholders become sibling calls, tail recursion or
// plain calls.  Leaves no call placeholder.
static bool gate_sibling(int) { return flag_optimize_sibling_calls; }
static pass_result run_sibling(tree, rtx insns) {
  optimize_sibling_calls(insns);
  return go_on;
}

// eh_labels: the exception-handler labels are collected from the insns as
// they now stand.
static bool gate_eh_labels(int) { return true; }
static pass_result run_eh_labels(tree, rtx) {
  collect_exception_handler_labels();
  return go_on;
}

// eh: when exception handling is active, the landing pads are finished.
static bool gate_eh(int) { return eh_enabled_p(0); }
static pass_result run_eh(tree, rtx) {
  finish_eh_landing_pads();
  return go_on;
}

// instantiate: the initial values of hard registers are moved in, a
// profiled PIC function is marked as using the PIC register, the RTL is
// unshared and the virtual registers are replaced by their hard registers
// and offsets.  Leaves no virtual register and no shared RTL.
static bool gate_instantiate(int) { return true; }
static pass_result run_instantiate(tree decl, rtx insns) {
  emit_initial_value_moves();
  if (pic_level && current_function && current_function->profiled) current_function->needs_pic_register = 1;
  unshare_all_rtl(decl, insns);
  instantiate_all_virtual_regs(decl, insns);
  return go_on;
}

// jump: the first jump optimisation, with the jump dump open (it stays
// open until jump_end).  Expected-value notes become branch probabilities;
// registers are rescanned, label uses rebuilt, the flow graph built,
// cleaned and freed; loop exit tests are duplicated.  Stops after it
// under -dx, -fsyntax-only or deferred output (the -Wreturn-type warnings
// of the clean-up have been given).
static bool gate_jump(int) { return true; }
static pass_result run_jump(tree decl, rtx insns) {
  expected_value_to_br_prob();
  reg_scan_insns(insns, current_register_count(), 0);
  rebuild_jump_labels(insns);
  flow_graph_pass(insns, CLEANUP_PRE_LOOP | (pass_state.level ? CLEANUP_EXPENSIVE : 0));
  duplicate_exit_tests_of_loops(insns);
  purge_repeated_line_notes(insns);
  if (stop_after_rtl_flag || flag_syntax_only || as_decl(decl)->defer_output) return stop;
  return go_on;
}

// ssa: the flow graph is built and cleaned and the function converted to
// SSA form.  Leaves the flow graph and its block map for the SSA steps;
// ussa_free frees the map.
static bool gate_ssa(int level) { return level > 0 && flag_ssa; }
static pass_result run_ssa(tree, rtx insns) {
  flow_graph_pass_start(insns, CLEANUP_EXPENSIVE | CLEANUP_PRE_LOOP);
  convert_to_ssa();
  return go_on;
}

// ssa_ccp: constant propagation on SSA form.
static bool gate_ssa_ccp(int level) { return gate_ssa(level) && flag_ssa_ccp; }
static pass_result run_ssa_ccp(tree, rtx) {
  ssa_const_propagation();
  return go_on;
}

// ssa_dce: dead-code elimination on SSA form.
static bool gate_ssa_dce(int level) { return gate_ssa(level) && flag_ssa_dce; }
static pass_result run_ssa_dce(tree, rtx) {
  ssa_eliminate_dead_code();
  return go_on;
}

// ussa: conversion out of SSA form and a register rescan.  Leaves no phi
// node; the block map is still there for the listing.
static bool gate_ussa(int level) { return gate_ssa(level); }
static pass_result run_ussa(tree, rtx insns) {
  convert_from_ssa();
  reg_scan_insns(insns, current_register_count(), 1);
  return go_on;
}

// ussa_free: after the SSA steps' collection point, their block map is
// freed.
static bool gate_ussa_free(int level) { return gate_ssa(level); }
static pass_result run_ussa_free(tree, rtx) {
  flow_graph_pass_end();
  return go_on;
}

// jump_cfg: when optimising, the flow graph is built and cleaned (with
// jump threading under -fthread-jumps) for the first if-conversion and,
// under -fdelete-null-pointer-checks, the deletion of null-pointer checks,
// then freed.
static bool gate_jump_cfg(int level) { return level > 0; }
static pass_result run_jump_cfg(tree, rtx insns) {
  flow_graph_pass(insns, CLEANUP_EXPENSIVE | CLEANUP_PRE_LOOP | threading_mode(), [insns] {
    if_conversion_pass(0);
    if (flag_delete_null_pointer_checks) remove_null_pointer_checks(insns);
  });
  return go_on;
}

// jump_end: the insns are renumbered (into the jump dump, when it is
// still open) and the jump dump closed.
static bool gate_jump_end(int) { return true; }
static pass_result run_jump_end(tree, rtx) {
  if (current_emit_status) renumber_insns(pass_dump_stream);
  return go_on;
}

// cse: the first CSE pass, after a register rescan; cse_finished then
// says whether a CSE pass follows.  When jumps changed, or above -O1, the
// label uses and the flow graph are rebuilt; trivially dead insns go;
// under -fdelete-null-pointer-checks or -fthread-jumps the flow graph is
// cleaned again (with the null-pointer checks); the insns are renumbered.
// Leaves no block map.
static bool gate_cse(int level) { return level > 0; }
static pass_result run_cse(tree, rtx insns) {
  int jumps_changed = rescan_and_cse(insns, 1, 0);
  set_cse_finished(cse_point::after_cse);
  if (jumps_changed || pass_state.level > 1) {
    rebuild_jump_labels(insns);
    flow_graph_pass(insns, CLEANUP_EXPENSIVE | CLEANUP_PRE_LOOP);
  }
  delete_dead_insns(insns, current_register_count(), 0);
  if (flag_delete_null_pointer_checks || flag_thread_jumps)
    flow_graph_pass(insns, CLEANUP_EXPENSIVE | CLEANUP_PRE_LOOP | threading_mode(), [insns] {
      if (flag_delete_null_pointer_checks) remove_null_pointer_checks(insns);
    });
  if (current_emit_status) renumber_insns(pass_dump_stream);
  return go_on;
}

// addressof: ADDRESSOF expressions are purged and the registers rescanned.
// Leaves no ADDRESSOF.
static bool gate_addressof(int) { return true; }
static pass_result run_addressof(tree, rtx insns) {
  purge_addressof(insns);
  reg_scan_insns(insns, current_register_count(), 1);
  return go_on;
}

// gcse: global CSE over a cleaned flow graph, then (under
// -fexpensive-optimizations) CSE, with jump following and block skipping
// off; while either changed something, the labels are rebuilt, dead insns
// deleted, the flow graph cleaned and CSE rerun.  The two CSE path flags
// are back as they were when it returns; it leaves no block map.
static bool gate_gcse(int level) { return level > 0 && flag_gcse; }
static pass_result run_gcse(tree, rtx insns) {
  flow_graph_pass_start(insns, CLEANUP_EXPENSIVE | CLEANUP_PRE_LOOP);
  int changed = gcse_driver(insns, pass_dump_stream);
  rebuild_jump_labels(insns);
  cse_paths_off paths_off;
  flow_graph_pass_end();
  int cse_changed = 0;
  if (flag_expensive_optimizations) {
    cse_changed = rescan_and_cse(insns, 1, 0);
    set_cse_finished(cse_point::after_gcse);
  }
  while (changed || cse_changed) {
    changed = cse_changed = 0;
    rebuild_jump_labels(insns);
    delete_dead_insns(insns, current_register_count(), 0);
    flow_graph_pass(insns, CLEANUP_EXPENSIVE | CLEANUP_PRE_LOOP);
    if (flag_expensive_optimizations) cse_changed = rescan_and_cse(insns, 1, 0);
  }
  return go_on;
}

// loop: the loop optimiser, with no block map; under -frerun-loop-opt a
// first run (flags 8) followed by dead-insn deletion and a rescan, then
// the main run (2, +1 -funroll-loops, +4 -fprefetch-loop-arrays).
static bool gate_loop(int level) { return level > 0; }
static pass_result run_loop(tree, rtx insns) {
  free_insn_block_map();
  if (flag_rerun_loop_opt) {
    tidy_barriers();
    loop_optimize(insns, pass_dump_stream, 8);
    delete_dead_insns(insns, current_register_count(), 0);
    reg_scan_insns(insns, current_register_count(), 1);
  }
  tidy_barriers();
  loop_optimize(insns, pass_dump_stream, 2 | (flag_unroll_loops ? 1 : 0) | (flag_prefetch_loop_arrays ? 4 : 0));
  return go_on;
}

// cse2: under -frerun-cse-after-loop, dead insns go, an if-conversion
// runs over a cleaned flow graph and CSE runs again (after the loop
// optimiser); when it changed jumps the labels and the flow graph are
// rebuilt.  The dump is opened at every optimising level.  Leaves no
// block map.
static bool gate_cse2(int level) { return level > 0; }
static pass_result run_cse2(tree, rtx insns) {
  if (!flag_rerun_cse_after_loop) return go_on;
  delete_dead_insns(insns, current_register_count(), 0);
  reg_scan_insns(insns, current_register_count(), 0);
  flow_graph_pass(insns, CLEANUP_EXPENSIVE, [] { if_conversion_pass(0); });
  if (rescan_and_cse(insns, 0, 1)) {
    rebuild_jump_labels(insns);
    flow_graph_pass(insns, CLEANUP_EXPENSIVE);
  }
  return go_on;
}

// cse_end: no CSE pass follows; every __builtin_constant_p still
// undecided answers 0; the register-class costs start afresh for
// allocation.
static bool gate_cse_end(int) { return true; }
static pass_result run_cse_end(tree, rtx insns) {
  set_cse_finished(cse_point::after_cse2);
  if (pass_state.level > 0) purge_builtin_constant_p(insns);
  preferences_function_start();
  return go_on;
}

// cfg: the flow graph is built and cleaned (expensive when optimising,
// with threading under -fthread-jumps) and stays until the end; the
// end-of-function warnings; the function is marked constant when
// eligible.
static bool gate_cfg(int) { return true; }
static pass_result run_cfg(tree, rtx insns) {
  flow_graph_pass_start(insns, (pass_state.level ? CLEANUP_EXPENSIVE : 0) | threading_mode());
  emit_function_end_warnings();
  mark_constant_function();
  return go_on;
}

// bp: arc profiling and branch probabilities, over the flow graph.
static bool gate_bp(int) { return flag_profile_arcs || flag_test_coverage || flag_branch_probabilities; }
static pass_result run_bp(tree, rtx) {
  branch_prob();
  return go_on;
}

// life: when optimising, branch probabilities are estimated over the
// natural loops (dumped when a dump is open); life analysis with every
// property; no pseudo is made from here on; the uninitialised-variable and
// clobbered-argument warnings; a second life analysis when uninitialised
// subregisters of entry-live registers were set to 0.  Leaves death
// notes, log links and register information.
static bool gate_life(int) { return true; }
static pass_result run_life(tree decl, rtx insns) {
  if (pass_state.level) {
    cfg_loop_set loops;
    flow_loops_find(&loops, LOOP_TREE);
    if (flag_guess_branch_probability) estimate_branch_probabilities(&loops);
    if (pass_dump_stream) dump_natural_loops(&loops, pass_dump_stream, nullptr, 0);
    flow_loops_free(&loops);
  }
  analyse_register_life(insns, pass_dump_stream, PROP_FINAL);
  pseudo_creation_frozen = 1;
  if (warn_uninitialized || extra_warnings) {
    warn_uninitialized_vars(decl_initial(decl));  // the outermost block
    if (extra_warnings) warn_clobbered_args();
  }
  if (pass_state.level && zero_init_entry_live_subregs())
    analyse_register_life(insns, pass_dump_stream, PROP_DEATH_NOTES | PROP_LOG_LINKS | PROP_REG_INFO);
  return go_on;
}

// combine: the instruction combiner over the life information; dead
// edges are purged with life update; when either asks for it, the label
// uses are rebuilt and the flow graph cleaned keeping life up to date.
static bool gate_combine(int level) { return level > 0; }
static pass_result run_combine(tree, rtx insns) {
  bool rebuild = combine_pass(insns, current_register_count()) != 0;
  rebuild |= purge_dead_edges_everywhere(true);
  if (rebuild) {
    rebuild_jump_labels(insns);
    cleanup_flow_graph(CLEANUP_EXPENSIVE | CLEANUP_UPDATE_LIFE);
  }
  return go_on;
}

// ce: if-conversion after combination, which may make pseudos.
static bool gate_ce(int level) { return level > 0; }
static pass_result run_ce(tree, rtx) {
  pseudo_creation_frozen = 0;
  if_conversion_pass(1);
  pseudo_creation_frozen = 1;
  return go_on;
}

// regmove: register-move optimisation.
static bool gate_regmove(int level) { return level > 0 && (flag_regmove || flag_expensive_optimizations); }
static pass_result run_regmove(tree, rtx insns) {
  reg_move_pass(insns, current_register_count(), pass_dump_stream);
  return go_on;
}

// mode_switching: every insn is split (life kept up to date); mode
// switching, which may make pseudos, records whether it left register
// usage current.
static bool gate_mode_switching(int) { return true; }
static pass_result run_mode_switching(tree, rtx) {
  split_all_insns(true);
  pass_state.register_life_current = false;
  pseudo_creation_frozen = 0;
  if (optimize_mode_switching() != 0) pass_state.register_life_current = true;
  pseudo_creation_frozen = 1;
  return go_on;
}

// sched: the first scheduling pass; register usage is current after it.
static bool gate_sched(int level) { return level > 0 && first_scheduling_pass_flag; }
static pass_result run_sched(tree, rtx) {
  pass_state.register_life_current = true;
  schedule_insns(pass_dump_stream);
  return go_on;
}

// leaf: whether the function is a leaf.
static bool gate_leaf(int) { return true; }
static pass_result run_leaf(tree, rtx) {
  current_function_leaf = function_is_leaf();
  return go_on;
}

// lreg: register usage recounted unless current; the register records
// grown and the table of equivalent memory made (freed by greg); the
// initial-value pseudos get homes; the register classes are chosen and
// local allocation runs, with its listing when the dump is open.
static bool gate_lreg(int) { return true; }
static pass_result run_lreg(tree, rtx insns) {
  if (!pass_state.register_life_current) recount_register_usage();
  grow_reg_info_table(current_register_count(), 0, 1);
  pseudo_equiv_memory = static_cast<rtx *>(xcalloc(static_cast<size_t>(current_register_count()) + 1, sizeof(rtx)));
  assign_initial_value_homes(pseudo_equiv_memory);
  compute_class_preferences(insns, current_register_count(), pass_dump_stream);
  pass_state.rebuild_labels_after_reload = local_register_alloc();
  if (pass_dump_stream) {
    dump_flow_graph(pass_dump_stream);
    dump_local_allocation(pass_dump_stream);
  }
  return go_on;
}

// greg: global allocation with reload when optimising, else reload alone
// over a fresh insn chain; records whether it failed.  Frees the table of
// equivalent memory; writes the register dispositions when the dump is
// open.
static bool gate_greg(int) { return true; }
static pass_result run_greg(tree, rtx insns) {
  if (pass_state.level) {
    pass_state.allocation_failed = global_alloc(pass_dump_stream);
  } else {
    build_insn_chain(insns);
    pass_state.allocation_failed = reload(insns, 0);
  }
  // The memory equivalences of the pseudos serve allocation and reload only.
  std::free(pseudo_equiv_memory);
  pseudo_equiv_memory = nullptr;
  if (pass_dump_stream) dump_register_dispositions(pass_dump_stream);
  return go_on;
}

// alloc_check: stops after a failed allocation, which has reported why,
// and after any error: an asm that reload could not satisfy was reported
// and left as it was, and the passes after reload, which check every
// insn's constraints, would stop at it.  No output is written after an
// error anyway.
static bool gate_alloc_check(int) { return true; }
static pass_result run_alloc_check(tree, rtx) {
  if (pass_state.allocation_failed) {
    // A silent failure would lose the function.
    if (!diag_error_count() && !diag_sorry_count()) report_internal_abort("toplev.c", 3343, "rest_of_compilation");
    return stop;
  }
  if (diag_error_count() || diag_sorry_count()) return stop;
  return go_on;
}

// postreload: the clean-up after reload when optimising; the label uses
// rebuilt when local allocation asked for it.
static bool gate_postreload(int) { return true; }
static pass_result run_postreload(tree, rtx insns) {
  if (pass_state.level > 0) post_reload_cleanup(insns);
  if (pass_state.rebuild_labels_after_reload) rebuild_jump_labels(insns);
  return go_on;
}

// flow2: insns split without life update when optimising; the flow graph
// cleaned; the prologue and epilogue threaded in.  The dump stays open
// until flow2_end.
static bool gate_flow2(int) { return true; }
static pass_result run_flow2(tree, rtx insns) {
  if (pass_state.level > 0) split_all_insns(false);
  cleanup_flow_graph(pass_state.level ? CLEANUP_EXPENSIVE : 0);
  thread_prologue_and_epilogue_insns(insns);
  return go_on;
}

// flow2_opt: the flow graph cleaned with cross-jumping unless it has more
// than 1000 blocks and at least 20 edges a block (a warning under
// -Wdisabled-optimization); life analysis; stack adjustments combined.
static bool gate_flow2_opt(int level) { return level > 0; }
static pass_result run_flow2_opt(tree, rtx insns) {
  int blocks = basic_block_count;
  int edges_per_block = blocks ? edge_count / blocks : 0;
  bool crossjump = !(blocks > 1000 && edges_per_block >= 20);
  if (!crossjump && warn_disabled_optimization)
    diag_warning("crossjump disabled: %d > 1000 basic blocks and %d >= 20 edges/basic block", blocks,
                 edges_per_block);
  cleanup_flow_graph(CLEANUP_EXPENSIVE | (crossjump ? CLEANUP_CROSSJUMP : 0));
  analyse_register_life(insns, pass_dump_stream, PROP_FINAL);
  merge_stack_adjustments();
  return go_on;
}

// flow2_end: the second flow analysis is done; its dump is closed.
static bool gate_flow2_end(int) { return true; }
static pass_result run_flow2_end(tree, rtx) {
  flow2_done = 1;
  return go_on;
}

// peephole2: the peephole2 patterns.
static bool gate_peephole2(int level) { return level > 0 && flag_peephole2; }
static pass_result run_peephole2(tree, rtx) {
  peephole2_optimize();
  return go_on;
}

// rnreg: register renaming, then hard-register copy propagation.
static bool gate_rnreg(int level) { return level > 0 && (flag_rename_registers || flag_cprop_registers); }
static pass_result run_rnreg(tree, rtx) {
  if (flag_rename_registers) rename_registers_pass();
  if (flag_cprop_registers) hard_reg_copy_propagation();
  return go_on;
}

// ce2: the second if-conversion.
static bool gate_ce2(int level) { return level > 0; }
static pass_result run_ce2(tree, rtx) {
  if_conversion_pass(1);
  return go_on;
}

// split2: every insn split with life update.
static bool gate_split2(int level) { return level > 0; }
static pass_result run_split2(tree, rtx) {
  split_all_insns(true);
  return go_on;
}

// sched2: the scheduling pass after reload, over split insns.
static bool gate_sched2(int level) { return level > 0 && flag_schedule_insns_after_reload; }
static pass_result run_sched2(tree, rtx) {
  split_all_insns(true);
  schedule_insns(pass_dump_stream);
  return go_on;
}

// stack: the 387 registers become a register stack.
static bool gate_stack(int) { return true; }
static pass_result run_stack(tree, rtx insns) {
  convert_to_reg_stack(insns, pass_dump_stream);
  return go_on;
}

// bbro: the flow graph cleaned (register-stack aware), blocks reordered
// under -freorder-blocks and cleaned again.
static bool gate_bbro(int level) { return level > 0; }
static pass_result run_bbro(tree, rtx) {
  cleanup_flow_graph(CLEANUP_EXPENSIVE | CLEANUP_POST_REGSTACK);
  if (flag_reorder_blocks) {
    reorder_blocks_pass();
    cleanup_flow_graph(CLEANUP_EXPENSIVE | CLEANUP_POST_REGSTACK);
  }
  return go_on;
}

// final: the function's assembler text, once register allocation has
// finished it (reload_done): label alignments, branch shortening, the
// function start, its insns and end, its deferred constants and exception
// table, the debugging writer's record.  Releases the basic blocks and
// the register-set obstack.
static bool gate_final(int) { return true; }
static pass_result run_final(tree decl, rtx insns) {
  if (!reload_done) return stop;
  compute_label_alignments();
  free_insn_block_map();
  purge_repeated_line_notes(insns);
  tidy_barriers();
  insert_call_site_region_notes();
  shorten_branches(insns);
  current_function_cannot_throw = function_cannot_throw_p();
  if (current_function_cannot_throw) decl->nothrow_flag = 1;

  const char *name;
  switch (function_rtl_symbol(decl, &name)) {
  case 0: report_internal_abort("toplev.c", 3489, "rest_of_compilation");
  case 1: report_internal_abort("toplev.c", 3492, "rest_of_compilation");
  default: break;
  }
  assemble_function_start(decl, name);
  final_function_start(insns, asm_output, pass_state.level);
  final_output_insns(insns, asm_output, pass_state.level, 0);
  final_function_end();
  output_deferred_function_constants(decl, name);
  output_function_lsda();
  release_basic_blocks(false);
  release_regset_obstack();
  return go_on;
}

// debug_decl: after the collection point that follows the output, the
// debugging writer's record of the function.
static bool gate_debug_decl(int) { return true; }
static pass_result run_debug_decl(tree decl, rtx) {
  current_debug_hooks->function_decl(decl);
  return go_on;
}

// ---------------------------------------------------------------------
// The table.

namespace {
constexpr insn_listing_printer listing_plain = plain_insn_listing;
constexpr insn_listing_printer listing_block = block_insn_listing;
constexpr insn_listing_printer listing_none = nullptr;

struct row_dumps {
  int opens, closes;
};
constexpr row_dumps table_dumps[] = {
#define PASS(name, opens, closes, listing, collect) {opens, closes},
#include "core/passes.def"
#undef PASS
};

// Every dump is opened by one row at most, in rising row order, and each
// closed dump is one that this row or an earlier one opened.
constexpr bool dumps_rise_in_row_order() {
  int last_opened = DFI_none;
  bool opened[DFI_MAX] = {};
  for (const row_dumps &row : table_dumps) {
    if (row.opens != DFI_none) {
      if (row.opens <= last_opened || row.opens >= DFI_MAX) return false;
      last_opened = row.opens;
      opened[row.opens] = true;
    }
    if (row.closes != DFI_none && (row.closes < 0 || row.closes >= DFI_MAX || !opened[row.closes])) return false;
  }
  return true;
}
static_assert(dumps_rise_in_row_order(), "the dumps of core/passes.def open in rising order");
static_assert(sizeof table_dumps / sizeof table_dumps[0] == 43, "rows of core/passes.def");
}  // namespace

const pass_row pass_table[PASS_MAX] = {
#define PASS(name, opens, closes, listing, collect) \
  {#name, opens, closes, listing_##listing, gate_##name, run_##name, collect != 0},
#include "core/passes.def"
#undef PASS
};
