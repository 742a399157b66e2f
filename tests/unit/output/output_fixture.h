// Shared set-up of the assembler-output tests: the heap, trees and RTL
// constants once per program; per test the driver's defaults, the
// unit-wide records of the assembler output back at their start, a fresh
// emission state and an assembler stream whose text the test reads.
#ifndef QUELM_TESTS_UNIT_OUTPUT_OUTPUT_FIXTURE_H
#define QUELM_TESTS_UNIT_OUTPUT_OUTPUT_FIXTURE_H

#include <cstdio>
#include <string>

#include "expand/function.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tests/unit/core/driver_fixture.h"
#include "tree/tree.h"

class OutputTest : public DriverState {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Everything written to the assembler stream since the last call.
  std::string text();
  // Makes a function current (with its constant pool), and leaves it.
  void enter_function(const char *name = "f");
  void leave_function();

  std::FILE *stream = nullptr;
  long read_up_to = 0;
  function_context *function = nullptr;
};

// Declarations for the tests: a variable of the type, public and static
// (a definition at file scope) unless said otherwise.
tree make_variable(const char *name, tree type, bool is_public = true);
tree make_function(const char *name);
tree int_constant(int32_t value, tree type);
// An array of `count` elements of the type.
tree array_of(tree element, int count);
tree string_constant(const char *text);

#endif
