// Set-up shared by the register allocation tests.
#include "tests/unit/regalloc/regalloc_fixture.h"

#include <cstdlib>
#include <cstring>
#include <regex>

#include "expand/expr.h"
#include "expand/optabs.h"
#include "output/varasm.h"
#include "core/flags.h"
#include "regalloc/global.h"
#include "regalloc/local-alloc.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "support/xmalloc.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {
// Registered during static initialisation, so the environment is in place before the first test
// runs; googletest owns and deletes it.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);
}  // namespace

void RegallocTest::begin_function() {
  init_flow_storage();
  pass_dump_stream = nullptr;
  std::memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
  init_emit_status();
  init_operation_tables();
  // Wipes what the previous function left, so the fields assigned below, emit_part among them,
  // have to be set after this line.
  function = function_context{};
  function.needed_stack_alignment = function.wanted_stack_boundary = 32;
  ix86_machine_status_init(&function);
  function.emit_part = current_emit_status;
  current_function = &function;
  // The insns are built as after the virtual registers are replaced:
  // frame slots are addressed from the frame pointer.
  virtual_regs_replaced = 1;
  alloc_expr_expansion_state();
  init_varasm_function_status(&function);
}

// Pairs with begin_function(): start() and next_function() call it before beginning another
// function, and TearDown() ends the last one. It also clears current_function_tree, so a test that
// needs that tree sets it again after either call.
void RegallocTest::end_function() {
  free_varasm_function_status(&function);
  release_expr_expansion_state(&function);
  current_function = nullptr;
  current_function_tree = nullptr;
  ix86_machine_status_free(&function);
  release_basic_blocks(false);
  free_insn_block_map();
  free_emit_status(current_emit_status);
  register_renumbering = nullptr;
  // Reload frees the equivalences; a test that stops before it leaves
  // them.
  std::free(pseudo_equiv_memory);
  // Cleared because prepare_allocation() and the next end_function() free this pointer again.
  pseudo_equiv_memory = nullptr;
}

// The allocation state a run starts with: the target's allocation order
// (local allocation rewrites it per function) and no eliminable registers
// (global allocation fills them when optimising; the insn chain of a
// function at -O0 must not see those of an earlier test's).
static void reset_allocation_state() {
  for (int i = 0; i < HARD_REGISTER_COUNT; i++) hard_reg_alloc_order[i] = i;
  eliminable_set = 0;
}

// Drops the function that SetUp() began, along with its insns, so a test calls this before
// emitting anything.
void RegallocTest::start(std::vector<std::string> words) {
  end_function();
  fresh();
  reset_allocation_state();
  process(std::move(words));
  init_registers();
  reload_unit_setup();
  reload_running = reload_done = 0;
  caller_saves_needed = 0;
  frame_word_offset = 0;
  begin_function();
}

// Lets one test run many cases: the options, register tables, allocation order and
// frame_word_offset carry over, unlike in start().
void RegallocTest::next_function() {
  end_function();
  reload_running = reload_done = 0;
  caller_saves_needed = 0;
  begin_function();
}

void RegallocTest::SetUp() {
  DriverState::SetUp();
  reset_allocation_state();
  process({});
  init_registers();
  reload_unit_setup();
  reload_running = reload_done = 0;
  caller_saves_needed = 0;
  begin_function();
}

void RegallocTest::TearDown() {
  end_function();
  free_reg_info_table();
  DriverState::TearDown();
}

rtx flags_clobber() { return gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17)); }

// A pattern that matches no insn fails the test without stopping it, and the insn is still
// returned.
rtx emit_recognised(rtx pattern) {
  rtx insn = emit_insn(pattern);
  EXPECT_GE(recognize_insn_cached(insn), 0) << flat(pattern);
  return insn;
}

void add_note(rtx insn, reg_note_kind kind, rtx datum) {
  insn_reg_notes(insn) = cached_expr_list_node(kind, datum, insn_reg_notes(insn));
}

// Each run of white space, line breaks included, becomes one space, so expected strings need not
// follow the printer's indentation.
std::string flat(rtx x) {
  std::string text = stream_text([x](std::FILE *f) { print_rtx_indented(f, x, 0); });
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The order matters: the graph is built from the label uses, life analysis works on its blocks,
// and the class preferences come last. The dump stream stays set for the allocators, and the
// callers clear it.
void prepare_allocation(FILE *dump) {
  rtx first = chain_first_insn();
  int count = register_count_now();
  preferences_function_start();
  reg_scan_insns(first, count);
  rebuild_label_uses(first);
  build_cfg(first);
  analyse_register_life(first, nullptr, PROP_FINAL);
  pass_dump_stream = dump;
  grow_reg_info_table(count, 0, 1);
  std::free(pseudo_equiv_memory);
  // Zeroed, so no register starts with an equivalence; a count of 60 gives entries 0 to 60.
  pseudo_equiv_memory = static_cast<rtx *>(xcalloc(size_t(count) + 1, sizeof(rtx)));
  compute_class_preferences(first, count, dump);
}

int allocate_registers(FILE *dump) {
  rtx first = chain_first_insn();
  prepare_allocation(dump);
  local_register_alloc();
  int failed;
  if (opt_level) {
    failed = global_alloc(dump);
  } else {
    build_insn_chain(first);
    failed = reload(first, 0);
  }
  pass_dump_stream = nullptr;
  return failed;
}

// Skips global_alloc() at every optimisation level, so pseudos that local allocation did not place
// reach reload without a hard register.
int allocate_leaving_global_pseudos_in_memory() {
  rtx first = chain_first_insn();
  prepare_allocation();
  local_register_alloc();
  build_insn_chain(first);
  int failed = reload(first, 1);
  pass_dump_stream = nullptr;
  return failed;
}

std::vector<std::string> insn_lines() {
  std::vector<std::string> lines;
  // Labels, barriers and notes are skipped, so indexes count insns alone: four sets and an asm
  // give five lines even with a label among them.
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (insn_p(insn)) lines.push_back(flat(insn_pattern(insn)));
  return lines;
}
