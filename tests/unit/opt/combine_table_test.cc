// The combiner's sections working together: expressions that need more
// than one section to come out in their canonical form, with the entry
// point that produces each.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/combine.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/combine_eval.h"
#include "tests/unit/opt/combine_text.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace combine_state {
extern int subst_occurrences;
extern int reg_bits_valid;
extern rtx substitution_insn;
}  // namespace combine_state

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

using combine_test::read_rtx;
using combine_test::text_of;

class CombineIssueTable : public DriverState {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    process({"-O2"});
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
    for (int i = 0; i < 12; i++) gen_reg_rtx(SI);
  }
  void TearDown() override {
    combine_state::reg_bits_valid = 0;
    combine_state::substitution_insn = nullptr;
    free_varasm_function_status(&function);
    release_expr_expansion_state(&function);
    current_function = nullptr;
    ix86_machine_status_free(&function);
    release_basic_blocks(false);
    free_insn_block_map();
    free_emit_status(current_emit_status);
    DriverState::TearDown();
  }
  function_context function{};
};

// Simplification as the combiner applies it to a pattern it has built.
std::string simplified(const char *text) {
  combine_state::subst_occurrences = 0;
  return text_of(subst(read_rtx(text), pc_expr, pc_expr, false, false));
}

TEST_F(CombineIssueTable, Scratch) {
  const char *z = "(plus:SI (if_then_else:SI (geu r0 r1) 8 1) (zero_extend:SI (subreg:QI (if_then_else:SI (eq r3 r2) 128 (and:SI -128 r2)) 0)))";
  printf("%s\n", simplified(z).c_str());
  for (uint32_t m : {0x80u, 0xffu}) {
    rtx e = read_rtx("(if_then_else:SI (eq r3 r2) 128 (and:SI -128 r2))");
    rtx n = narrow_to_mask(e, SI, m, nullptr, false);
    printf("%x: %s\n   original now %s\n", m, text_of(n).c_str(), text_of(e).c_str());
  }
}

}  // namespace
