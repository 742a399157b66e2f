// Target options and processor tuning: the defaults, -march and -mcpu
// with their instruction sets, -mfpmath, the value options and the
// alignments of the processor rows.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/opts.h"
#include "core/toplev.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"

namespace {

// Runs whole command lines through the driver's option code, then reads the global settings and
// the captured diagnostics that result. Each test calls run, which resets the state and processes
// the words, so the expectations after it describe the latest command line; a second run in the
// same test has to follow the checks of the first. The table test at the end needs no run and
// reads the rows directly.
class TargetOptions : public DriverState {
protected:
  // A run of its own for each command line.
  void run(std::vector<std::string> words) {
    // The reset has to come before processing, or values of the previous line would linger:
    // ValueOptions sets regparm_count to 3 and expects 0 after its next, refused value.
    fresh();
    process(std::move(words));
  }
};

TEST_F(TargetOptions, Defaults) {
  run({});
  EXPECT_EQ(arch_processor, PROCESSOR_I386);
  EXPECT_EQ(tune_processor, PROCESSOR_PENTIUM);
  // Addresses are compared, so the pointer must select the row inside the table itself; a copy
  // with equal costs would fail.
  EXPECT_EQ(active_cost_table, &processor_cost_tables[PROCESSOR_PENTIUM]);
  EXPECT_EQ(target_flags, 0x135u);
  EXPECT_EQ(fpmath_units, FPMATH_387);
  EXPECT_EQ(preferred_stack_boundary, 128);
  EXPECT_EQ(branch_cost, 1);
  EXPECT_EQ(prefetch_sse, 0);
  EXPECT_STREQ(internal_label_prefix, "*L");
  EXPECT_EQ(internal_label_prefix_length, 2);
  EXPECT_EQ(messages(), "");
}

TEST_F(TargetOptions, ArchitectureBringsItsInstructionSets) {
  run({"-O2", "-march=athlon"});
  EXPECT_EQ(arch_processor, PROCESSOR_ATHLON);
  EXPECT_EQ(tune_processor, PROCESSOR_ATHLON);
  EXPECT_TRUE(target_flag_p(MASK_MMX));
  EXPECT_TRUE(target_flag_p(MASK_3DNOW));
  EXPECT_TRUE(target_flag_p(MASK_3DNOW_A));
  EXPECT_TRUE(target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS));
  EXPECT_EQ(prefetch_sse, 1);
  EXPECT_EQ(jump_alignment, 64);
  EXPECT_EQ(jump_max_skip, 7);

  run({"-Os", "-march=athlon"});
  EXPECT_FALSE(target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS));
  // Optimising for size puts the size costs in place of the athlon row, although the processor is
  // still named.
  EXPECT_EQ(active_cost_table, &processor_size_costs);
  EXPECT_EQ(preferred_stack_boundary, 32);

  // An explicit -mno-sse wins over the processor's SSE.
  run({"-march=pentium3", "-mno-sse"});
  EXPECT_FALSE(target_flag_p(MASK_SSE));
  EXPECT_TRUE(target_flag_p(MASK_MMX));
  // prefetch_sse follows the processor here and not the SSE mask, so it stays 1 with SSE switched
  // off.
  EXPECT_EQ(prefetch_sse, 1);

  run({"-msse2"});
  EXPECT_TRUE(target_flag_p(MASK_MMX));
  EXPECT_EQ(prefetch_sse, 1);
}

TEST_F(TargetOptions, TuningAlone) {
  run({"-mcpu=pentium4"});
  EXPECT_EQ(arch_processor, PROCESSOR_I386);
  EXPECT_EQ(tune_processor, PROCESSOR_PENTIUM4);
  EXPECT_EQ(active_cost_table->divide_cost, 112);
  EXPECT_EQ(prefetch_sse, 1);
  // The tuning mask follows pentium4 while the architecture mask stays with i386: tuning alone
  // must not permit cmov, which the base processor lacks.
  EXPECT_TRUE(tune_mask_p(tune_avoid_lea));
  EXPECT_FALSE(arch_mask_p(arch_cmove));

  // The pentium4 row leaves the alignments to post-processing.
  run({"-O2", "-mcpu=pentium4"});
  EXPECT_EQ(loop_alignment, 1);
  EXPECT_EQ(jump_alignment, 1);
  EXPECT_EQ(function_alignment, 1);

  // An unknown -mcpu name is reported and then dropped, and tuning falls back to the -march
  // processor.
  run({"-mcpu=pentium9", "-march=k6"});
  EXPECT_EQ(tune_processor, PROCESSOR_K6);
  EXPECT_EQ(messages(), "compiler: bad value (pentium9) for -mcpu= switch\n");
}

TEST_F(TargetOptions, FloatingPointUnits) {
  struct {
    std::vector<std::string> words;
    int units;
    const char *message;
  } cases[] = {
      {{"-mfpmath=sse"}, FPMATH_387, "compiler: warning: SSE instruction set disabled, using 387 arithmetics\n"},
      {{"-msse", "-mfpmath=sse"}, FPMATH_SSE, ""},
      {{"-msse2", "-mfpmath=sse,387"}, FPMATH_SSE | FPMATH_387, ""},
      {{"-msse2", "-mno-80387", "-mfpmath=387,sse"}, FPMATH_SSE,
       "compiler: warning: 387 instruction set disabled, using SSE arithmetics\n"},
      {{"-mfpmath=387"}, FPMATH_387, ""},
  };
  for (auto &c : cases) {
    // A new capture file for each case keeps one case's warning out of the exact comparison in the
    // next.
    std::fclose(capture);
    capture = std::tmpfile();
    run(c.words);
    // run takes its vector by value, so c.words is still whole here; its last word is the -mfpmath
    // option in each row.
    EXPECT_EQ(fpmath_units, c.units) << c.words.back();
    EXPECT_EQ(messages(), c.message);
  }
}

TEST_F(TargetOptions, ValueOptions) {
  run({"-mregparm=3", "-mpreferred-stack-boundary=2", "-mbranch-cost=0", "-masm=intel", "-mcmodel=32",
           "-mdebug-arg"});
  EXPECT_EQ(regparm_count, 3);
  // The option's value is a power of two in bytes and the variable counts bits: 2 gives 4 bytes,
  // hence 32.
  EXPECT_EQ(preferred_stack_boundary, 32);
  EXPECT_EQ(branch_cost, 0);
  EXPECT_EQ(asm_dialect, ASM_INTEL);
  EXPECT_EQ(code_model, CODE_MODEL_32);
  EXPECT_STREQ(debug_arg_switch, "");
  EXPECT_EQ(messages(), "");

  // Both values lie outside their ranges. Each costs one error, and the variables keep their
  // defaults instead of the refused numbers.
  run({"-mregparm=4", "-mpreferred-stack-boundary=1"});
  EXPECT_EQ(regparm_count, 0);
  EXPECT_EQ(preferred_stack_boundary, 128);
  EXPECT_EQ(diag_error_count(), 2);
}

TEST_F(TargetOptions, SwitchesAndObsoleteAlignments) {
  run({"-O2", "-mrtd", "-mno-rtd", "-m128bit-long-double", "-mno-accumulate-outgoing-args", "-mcpu=pentiumpro",
           "-malign-loops=5", "-malign-jumps=17", "-funsafe-math-optimizations", "-momit-leaf-frame-pointer"});
  EXPECT_FALSE(target_flag_p(MASK_RTD));
  EXPECT_TRUE(target_flag_p(MASK_128BIT_LONG_DOUBLE));
  EXPECT_FALSE(target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS));  // chosen explicitly
  // No switch names this mask; -funsafe-math-optimizations clears it.
  EXPECT_FALSE(target_flag_p(MASK_IEEE_FP));
  EXPECT_EQ(omit_frame_pointer_flag, 1);
  // The obsolete option gives an exponent: 5 becomes 1 << 5 = 32.
  EXPECT_EQ(loop_alignment, 32);
  EXPECT_EQ(jump_alignment, 16);  // the row's, after the error
  EXPECT_EQ(messages(),
            "compiler: warning: -malign-loops is obsolete, use -falign-loops\n"
            "compiler: warning: -malign-jumps is obsolete, use -falign-jumps\n"
            "compiler: -malign-jumps=17 is not between 0 and 16\n");
}

// Reading the last row through the COUNT constant ties each table's length to its order, so a row
// appended at the end fails here.
TEST(TargetTables, RowsThatMatter) {
  EXPECT_STREQ(target_switch_table[TARGET_SWITCH_COUNT - 1].name, "");
  EXPECT_EQ(target_switch_table[TARGET_SWITCH_COUNT - 1].value, 0x135);
  EXPECT_STREQ(processor_alias_table[PROCESSOR_ALIAS_COUNT - 1].name, "athlon-mp");
  EXPECT_EQ(processor_cost_tables[PROCESSOR_K6].simultaneous_prefetches, 1);
  EXPECT_EQ(processor_cost_tables[PROCESSOR_ATHLON].fp_load_cost[2], 20);
  EXPECT_EQ(processor_size_costs.add_cost, 2);
  EXPECT_STREQ(hard_register_name_table[20], "frame");
  EXPECT_STREQ(hard_register_name_table[52], "xmm15");
}

}  // namespace
