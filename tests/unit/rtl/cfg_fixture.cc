// The shared set-up of the control-flow graph tests.
#include "core/flags.h"
#include "regalloc/reload1.h"

#include <cstring>
#include "tests/unit/rtl/cfg_test.h"

// Gives each control-flow test a fresh graph state and supplies the builders and text renderers
// those tests share. Tests emit insns onto the chain, build_graph turns the chain into blocks and
// edges, and the text functions render the result for comparison with a string. The base set-up
// runs first and its tear-down last, around the graph's own storage.
void CfgTest::SetUp() {
  RtlTest::SetUp();
  init_flow_storage();
  label_counter = 1;
  pass_dump_stream = nullptr;
  opt_size = 0;
  std::memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
  flag_non_call_exceptions = 0;
}

void CfgTest::TearDown() {
  // The stream is closed before its buffer is freed, since closing a memory stream still updates
  // the buffer.
  if (pass_dump_stream) std::fclose(pass_dump_stream);
  pass_dump_stream = nullptr;
  std::free(dump_buffer_);
  release_basic_blocks(false);
  free_insn_block_map();
  RtlTest::TearDown();
}

void CfgTest::start_dump() {
  if (pass_dump_stream) std::fclose(pass_dump_stream);
  std::free(dump_buffer_);
  dump_buffer_ = nullptr;
  dump_size_ = 0;
  pass_dump_stream = open_memstream(&dump_buffer_, &dump_size_);
}

std::string CfgTest::dump_text() {
  // Flushing brings the buffer pointer and size up to date. start_dump must have run, or there is
  // no stream.
  std::fflush(pass_dump_stream);
  return std::string(dump_buffer_, dump_size_);
}

rtx branch_pattern(rtx label, rtx_code code, rtx tested) {
  // Without a tested register, pseudo 60 is compared with zero.
  rtx condition = gen_rtx_fmt_ee(code, VOID, tested ? tested : reg(SI, 60), cint(0));
  return set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, condition, label_ref(label), pc_expr));
}

rtx emit_branch(rtx label, rtx_code code, rtx tested) { return emit_jump_insn(branch_pattern(label, code, tested)); }

rtx emit_jump_to(rtx label) {
  rtx jump = emit_jump_insn(set(pc_expr, label_ref(label)));
  emit_barrier();
  return jump;
}

rtx emit_move(rtx dest, rtx src) { return emit_insn(set(dest, src)); }

rtx use_of(rtx x) { return emit_insn(gen_rtx_fmt_e(USE, VOID, x)); }

rtx emit_new_label() { return emit_label(new_code_label()); }

void build_graph() {
  // The label use counts are refreshed before the graph is built from the same chain.
  rebuild_label_uses(chain_first_insn());
  build_cfg(chain_first_insn());
}

std::string successor_text() {
  std::string text;
  for (int i = -1; i < basic_block_count; i++) {
    cfg_block *b = i < 0 ? entry_block : basic_block_at(i);
    text += i < 0 ? "entry:" : std::to_string(i) + ":";
    text += stream_text([b](FILE *stream) {
      for (cfg_edge *e = b->succ; e; e = e->succ_next) dump_edge_info(stream, e, 1);
    });
    text += "\n";
  }
  return text;
}

std::string register_set_text(bitmap set) {
  return stream_text([set](FILE *stream) { dump_register_set(set, stream); });
}

std::string notes_of(rtx insn) {
  std::string text;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    if (!text.empty()) text += ' ';
    text += std::string(reg_note_names[note_kind(note)]) + " " + rtl_text(note_datum(note));
  }
  return text;
}
