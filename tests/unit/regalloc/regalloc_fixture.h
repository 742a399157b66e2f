// Shared set-up of the register allocation tests: the RTL environment once
// per program; per test the driver's defaults with a command line
// processed, the register tables of back-end initialisation, a current
// function with an emission state, and builders of insns over the
// target's real patterns.
#ifndef QUELM_TESTS_UNIT_REGALLOC_REGALLOC_FIXTURE_H
#define QUELM_TESTS_UNIT_REGALLOC_REGALLOC_FIXTURE_H

#include <string>
#include <vector>

#include "expand/function.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tests/unit/core/driver_fixture.h"

class RegallocTest : public DriverState {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts again from the defaults with this command line.
  void start(std::vector<std::string> words);
  // Ends the current function and begins the next one of the same
  // compilation.
  void next_function();

  // A word below the hard frame pointer of its own at each call.
  rtx frame_word() {
    frame_word_offset -= 4;
    return gen_rtx_MEM(SI, gen_rtx_fmt_ee(PLUS, SI, hard_frame_pointer_reg, gen_rtx_CONST_INT(VOID, frame_word_offset)));
  }

  function_context function{};
  int32_t frame_word_offset = 0;

 private:
  void begin_function();
  void end_function();
};

inline rtx hreg(machine_mode mode, int regno) { return gen_rtx_REG(mode, regno); }
inline rtx cint(int32_t value) { return gen_rtx_CONST_INT(VOID, value); }
inline rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
inline rtx mem(machine_mode mode, rtx address) { return gen_rtx_MEM(mode, address); }
inline rtx set(rtx dest, rtx src) { return gen_rtx_fmt_ee(SET, VOID, dest, src); }
// (clobber (reg:CC flags)).
rtx flags_clobber();
// An insn with the pattern, recognised (a test failure when no pattern
// matches).
rtx emit_recognised(rtx pattern);
void add_note(rtx insn, reg_note_kind kind, rtx datum);

// Runs the allocation steps of the pass driver over the current chain:
// the graph, life analysis, the register scan, preferences, local
// allocation, the insn chain and reload (with the global flag when
// optimising).  Returns reload's result.
int allocate_registers(FILE *dump = nullptr);
// Local allocation, then reload as after a global allocation that found
// no register for any pseudo left to it: those live in memory.
int allocate_leaving_global_pseudos_in_memory();
// The steps before local allocation: the graph, life analysis, the
// register scan, the tables and preferences.
void prepare_allocation(FILE *dump = nullptr);
// One line per insn of the current chain (labels, notes and barriers
// left out).
std::vector<std::string> insn_lines();

// The printer's text of x on one line.
std::string flat(rtx x);

#endif
