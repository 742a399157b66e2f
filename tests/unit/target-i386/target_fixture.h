// Shared set-up of the target tests that build RTL: the heap, the trees
// and the shared RTL constants once per program; per test the driver's
// defaults (a command line may be processed, as a run does), a fresh
// emission state, and the register tables as register allocation keeps
// them (bit 0 of the target's initial tables).
#ifndef QUELM_TESTS_UNIT_TARGET_I386_TARGET_FIXTURE_H
#define QUELM_TESTS_UNIT_TARGET_I386_TARGET_FIXTURE_H

#include <string>
#include <vector>

#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tests/unit/core/driver_fixture.h"

class TargetTest : public DriverState {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Back to the defaults with the command line processed.
  void run(std::vector<std::string> words);
  // Messages go to the error stream (where a death test reads them).
  void diagnostics_to_stderr();
};

inline rtx hreg(machine_mode mode, int regno) { return gen_raw_REG(mode, regno); }
inline rtx cint(int32_t value) { return gen_rtx_CONST_INT(VOID, value); }
inline rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }

// The printer's text of x.
std::string rtl_text(rtx x);

#endif
