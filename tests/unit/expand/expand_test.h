// Shared set-up of the expansion tests: one initialisation of the heap,
// the trees and the shared RTL constants per program; per test the
// driver's defaults, a fresh function record and operation tables, and a
// small target whose patterns a test switches on by name.  Insns print in
// a compact one-line form.
#ifndef QUELM_TESTS_UNIT_EXPAND_EXPAND_TEST_H
#define QUELM_TESTS_UNIT_EXPAND_EXPAND_TEST_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "expand/optabs.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tests/unit/core/driver_fixture.h"

class ExpandTest : public DriverState {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Enters the patterns of the small target named (for example "addsi3",
  // "movsi", "sltu", "bne", "extendqisi2") into the operation tables.
  void enable(std::initializer_list<const char *> names);
  // The insns emitted so far, one a line.
  std::string insns();
  // The libraries called so far, in order, separated by spaces.
  std::string library_calls();
  // Messages go to the error stream (where a death test reads them).
  void diagnostics_to_stderr();
};

// Sets up the statement obstack, where the records of the nesting stack
// live, once per run.
void init_stmt_obstack_once();

// A pseudo register, a hard register and constants.
rtx pseudo(machine_mode mode);
inline rtx hard(machine_mode mode, int regno) { return gen_raw_REG(mode, regno); }
inline rtx cint(int32_t value) { return gen_rtx_CONST_INT(VOID, value); }

// The compact text of an rtx: registers as rN (with the mode unless SI),
// constants as numbers, other codes as (name:mode operands...).
std::string text(rtx x);
// One insn with its notes.
std::string insn_text(rtx insn);

// The calls that the library-call stand-in received: routine names, and
// for each call its arguments (the compact texts, a mode other than SI
// after a colon, separated by spaces).
extern std::vector<std::string> library_call_log;
extern std::vector<std::string> library_call_arguments;

#endif
