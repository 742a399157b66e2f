// Shared set-up of the tests of the i386 expanders and expansion
// routines: a current function with its target record, and the emitted
// insns as one compact line each.
#ifndef QUELM_TESTS_UNIT_TARGET_I386_EXPAND_FIXTURE_H
#define QUELM_TESTS_UNIT_TARGET_I386_EXPAND_FIXTURE_H

#include <string>
#include <vector>

#include "expand/function.h"
#include "tests/unit/target-i386/target_fixture.h"

class ExpandTest : public TargetTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Back to the defaults with the command line processed, and a new
  // function.
  void start(std::vector<std::string> words);

  function_context function{};

 private:
  void begin_function();
  void end_function();
};

// The printer's text of x on one line, without the hexadecimal forms of
// constants.
std::string flat(rtx x);
// One line per insn of the chain from first: its kind (but for plain
// insns) and its pattern.
std::vector<std::string> insn_lines(rtx first);
// The insns of the current chain.
std::vector<std::string> emitted();
// The insns that an expander's result stands for: the elements of a
// SEQUENCE, or one pattern.
std::vector<std::string> result_lines(rtx result);

inline rtx pseudo(machine_mode mode, int regno) { return gen_raw_REG(mode, regno); }
inline rtx memory(machine_mode mode, rtx address) { return gen_rtx_MEM(mode, address); }

#endif
