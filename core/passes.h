// The pass driver's table: the steps that run over one function after
// its output path has started, one row each (core/passes.def), with the
// state the rows share and the helpers the driver's steps have in common.
// run_passes (core/toplev.cc) loops over the rows.
#ifndef QUELM_CORE_PASSES_H
#define QUELM_CORE_PASSES_H

#include <cstdio>

#include "core/coretypes.h"
#include "core/toplev.h"

// No dump: in the OPENS and CLOSES columns of the table.
constexpr int DFI_none = -1;

// What a runner answers: go on with the next row, or stop the passes of
// this function (the driver then closes a dump the row left open and
// returns; the caller cleans up).
enum class pass_result : unsigned char { go_on, stop };

struct pass_row {
  const char *name;
  int opens;                     // dump opened before the runner, or DFI_none
  int closes;                    // dump closed after it, or DFI_none
  insn_listing_printer listing;  // written at the close, or null
  bool (*gate)(int level);
  pass_result (*run)(tree decl, rtx insns);
  bool collect;                  // a collection point follows
};

enum pass_index : unsigned char {
#define PASS(name, opens, closes, listing, collect) PASS_##name,
#include "core/passes.def"
#undef PASS
  PASS_MAX
};

extern const pass_row pass_table[PASS_MAX];

// The state that the rows of one function share, reset by run_passes
// before the first row.  Nothing else carries information from one row to
// a later one, apart from the insns (with the flow graph that the cfg row
// builds and the later rows keep) and the per-function globals of
// core/toplev.h (cse_finished, pseudo_creation_frozen, reload_done,
// flow2_done ...).
struct pass_driver_state {
  int level = 0;                      // opt_level for this function
  // Register usage is up to date for allocation: set by mode switching
  // when it made changes and by the first scheduling pass; when clear,
  // lreg recounts it.
  bool register_life_current = false;
  // Local allocation asks for the jump labels to be rebuilt after reload
  // (read by postreload).
  int rebuild_labels_after_reload = 0;
  // Global allocation or reload failed (read by alloc_check).
  int allocation_failed = 0;
};
extern pass_driver_state pass_state;

// Where the value of cse_finished ("no further CSE pass will run") is
// decided: when a function enters the driver, after the first CSE pass,
// after the CSE reruns of global CSE, and after the second CSE pass.
enum class cse_point : unsigned char { entry, after_cse, after_gcse, after_cse2 };
void set_cse_finished(cse_point point);

// The flow graph for one piece of work: build it over the insns with the
// current register count, clean it with the clean-up mode bits, run the
// work (if any), free the insn-to-block map.
void flow_graph_pass_start(rtx insns, int cleanup_mode);  // build and clean
void flow_graph_pass_end();                               // free the map
inline void flow_graph_pass(rtx insns, int cleanup_mode) {
  flow_graph_pass_start(insns, cleanup_mode);
  flow_graph_pass_end();
}
template <class Work>
void flow_graph_pass(rtx insns, int cleanup_mode, Work work) {
  flow_graph_pass_start(insns, cleanup_mode);
  work();
  flow_graph_pass_end();
}

// Helpers of the driver's steps.
int current_register_count();       // 0 without a function record
void rebuild_jump_labels(rtx insns);
// The listings of the pass dumps: plain, and marked with the blocks.
void plain_insn_listing(FILE *stream, rtx insns);
void block_insn_listing(FILE *stream, rtx insns);

#endif
