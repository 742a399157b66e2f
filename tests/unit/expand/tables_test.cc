// The operation tables and the named library routines.
#include "expand/optabs.h"

#include "tests/unit/expand/expand_test.h"

namespace {

using OperationTables = ExpandTest;

// Returns null when the table has no routine for the mode, so that the cases below can state "no
// routine" as a null name.
const char *routine(operation_table *table, machine_mode mode) {
  rtx symbol = table->by_mode[mode].libcall_symbol;
  return symbol ? symbol_name(symbol) : nullptr;
}

// A regular name is the stem, the mode's suffix and an operand count: add, di and 3 give __adddi3.
// The cases also pin the irregular ones: ffs and cabs are plain C names, and addv_ops in SF shares
// __addsf3 with add_ops.
TEST_F(OperationTables, RoutineNamesComeFromTheStems) {
  struct {
    operation_table *table;
    machine_mode mode;
    const char *name;
  } cases[] = {
      {add_ops, DI, "__adddi3"},   {add_ops, TF, "__addtf3"},      {addv_ops, SI, "__addvsi3"},
      {addv_ops, SF, "__addsf3"},  {divmod_ops, SI, "__divmodsi4"}, {udiv_ops, TI, "__udivti3"},
      {ffs_ops, SI, "ffs"},        {ffs_ops, DI, "__ffsdi2"},      {abs_ops, DC, "cabs"},
      {ftrunc_ops, DF, "__ftruncdf2"}, {cmp_ops, DF, "__cmpdf2"},  {neg_ops, SF, "__negsf2"},
      // Modes outside the stems' ranges, and stems without float names.
      {add_ops, QI, nullptr},      {add_ops, HI, nullptr},         {udiv_ops, DF, nullptr},
      {and_ops, SF, nullptr},      {ftrunc_ops, SI, nullptr},      {rotate_ops, SI, nullptr},
  };
  for (auto c : cases) {
    const char *name = routine(c.table, c.mode);
    if (c.name)
      EXPECT_STREQ(name, c.name);
    else
      EXPECT_EQ(name, nullptr) << mode_name(c.mode);
  }
}

// The samples sit at the edges of runs of names. Slots 24 to 30 are seven hf comparisons, and 31
// to 58 are 28 more, seven for each of four float modes; a name added or dropped shifts the later
// samples.
TEST_F(OperationTables, NamedRoutinesFillEverySlotButThePersonality) {
  struct {
    int slot;
    const char *name;
  } cases[] = {{0, "__extendsfdf2"}, {11, "memcpy"},     {18, "_Unwind_Resume"}, {20, "__builtin_setjmp"},
               {24, "__eqhf2"},      {30, "__unordhf2"}, {31, "__eqsf2"},        {58, "__unordtf2"},
               {59, "__floatsisf"},  {70, "__floattitf"}, {71, "__fixsfsi"},     {83, "__fixunssfsi"},
               {94, "__fixunstfti"}, {96, "__cyg_profile_func_exit"}};
  for (auto c : cases) EXPECT_STREQ(symbol_name(libcall_symbols[c.slot]), c.name) << c.slot;
  // Comparing two truth values checks both directions: the personality slot must be empty and
  // every other slot filled.
  for (int slot = 0; slot < LIBCALL_MAX; slot++)
    EXPECT_EQ(libcall_symbols[slot] == nullptr, slot == LIBCALL_PERSONALITY) << slot;
  EXPECT_EQ(LIBCALL_PERSONALITY, 19);
}

TEST_F(OperationTables, CodesFindTheirTables) {
  EXPECT_EQ(code_to_operation_table[PLUS], add_ops);
  EXPECT_EQ(code_to_operation_table[NEG], neg_ops);
  EXPECT_EQ(code_to_operation_table[SET], move_ops);
  // Tables without a code of their own meet at index 0, the last one made
  // staying there.
  EXPECT_EQ(code_to_operation_table[UNKNOWN], push_ops);
  EXPECT_EQ(code_has_pattern_for_mode(UNORDERED, SI), 0);
  EXPECT_EQ(code_has_pattern_for_mode(PLUS, SI), 0);
  // PLUS has had its table from the start; what was lacking is an insn code in it. Enabling addsi3
  // fills the SI entry alone, so HI still answers 0.
  enable({"addsi3"});
  EXPECT_EQ(code_has_pattern_for_mode(PLUS, SI), 1);
  EXPECT_EQ(code_has_pattern_for_mode(PLUS, HI), 0);
}

TEST_F(OperationTables, ConversionTablesStartEmpty) {
  EXPECT_EQ(extend_insn_code(SI, QI, 0), CODE_FOR_nothing);
  EXPECT_EQ(float_insn_code(DF, SI, 1), CODE_FOR_nothing);
  // Starts at 5 so that the 0 expected below proves the lookup writes the flag even when it finds
  // no pattern.
  int must_truncate = 5;
  EXPECT_EQ(fix_insn_code(SI, DF, 0, &must_truncate), CODE_FOR_nothing);
  EXPECT_EQ(must_truncate, 0);
  enable({"extendqisi2"});
  EXPECT_NE(extend_insn_code(SI, QI, 0), CODE_FOR_nothing);
  // The last argument selects the unsigned half of the table, and extendqisi2 is entered in the
  // signed half.
  EXPECT_EQ(extend_insn_code(SI, QI, 1), CODE_FOR_nothing);
}

}  // namespace
