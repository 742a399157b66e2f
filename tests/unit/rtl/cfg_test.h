// Shared set-up of the tests of the control-flow graph, life analysis,
// cleanup and splitting: fresh flow storage per test, builders of labels
// and jumps, and texts of the graph to compare with.
#ifndef QUELM_TESTS_UNIT_RTL_CFG_TEST_H
#define QUELM_TESTS_UNIT_RTL_CFG_TEST_H

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/toplev.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "tests/unit/rtl/rtl_test.h"

class CfgTest : public RtlTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Captures what the passes write to the dump stream.
  void start_dump();
  std::string dump_text();

 private:
  char *dump_buffer_ = nullptr;
  size_t dump_size_ = 0;
};

// Text written to a stream by fn.
template <class F>
std::string stream_text(F fn) {
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  fn(stream);
  std::fclose(stream);
  std::string result(text, size);
  std::free(text);
  return result;
}

inline rtx label_ref(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }
// (set (pc) (if_then_else (code reg 0) (label_ref label) (pc))).
rtx branch_pattern(rtx label, rtx_code code = EQ, rtx tested = nullptr);
rtx emit_branch(rtx label, rtx_code code = EQ, rtx tested = nullptr);
// An unconditional jump followed by a barrier.
rtx emit_jump_to(rtx label);
rtx emit_move(rtx dest, rtx src);
rtx use_of(rtx x);
// A fresh label placed at the end of the chain.
rtx emit_new_label();

// Rebuilds the label uses and builds the graph of the current chain.
void build_graph();
// One line per block: "entry:", "0:", ... and the successors as the
// flow-graph dump prints them.
std::string successor_text();
std::string register_set_text(bitmap set);
// The register notes of an insn: kind and datum, blank-separated.
std::string notes_of(rtx insn);

#endif
