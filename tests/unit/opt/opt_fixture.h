// Shared set-up of the optimiser tests: the driver's defaults with a
// command line processed, the register, flow and emission tables, and a
// current function whose insns the test builds.
#ifndef QUELM_TESTS_UNIT_OPT_OPT_FIXTURE_H
#define QUELM_TESTS_UNIT_OPT_OPT_FIXTURE_H

#include <string>
#include <utility>
#include <vector>

#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"

class OptFunctionTest : public DriverState {
 protected:
  // Processes the command line and begins a function with `pseudos` SImode
  // pseudo registers, r(0) .. (numbers 58 + n).
  void open_function(std::vector<std::string> words, int pseudos = 0) {
    process(std::move(words));
    init_registers();
    init_flow_storage();
    init_emit_status();
    init_operation_tables();
    function = function_context{};
    function.needed_stack_alignment = function.wanted_stack_boundary = 32;
    ix86_machine_status_init(&function);
    function.emit_part = current_emit_status;
    current_function = &function;
    alloc_expr_expansion_state();
    init_varasm_function_status(&function);
    regs.clear();
    for (int i = 0; i < pseudos; i++) regs.push_back(gen_reg_rtx(SI));
  }
  // Ends the function, with its blocks, its emission state and the
  // register records (the next function scans its own).
  void close_function() {
    free_reg_info_table();
    free_varasm_function_status(&function);
    release_expr_expansion_state(&function);
    current_function = nullptr;
    ix86_machine_status_free(&function);
    release_basic_blocks(false);
    free_insn_block_map();
    free_emit_status(current_emit_status);
  }

  rtx r(int n) { return regs[n]; }

  function_context function{};
  std::vector<rtx> regs;
};

#endif
