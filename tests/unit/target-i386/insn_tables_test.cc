// The generated insn tables: pattern rows and operand rows, names of rows
// without names of their own, operand extraction, clobber completion and
// the operation tables' entries.
#include <gtest/gtest.h>

#include <cstring>

#include "expand/optabs.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "target-i386/i386-predicates.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tests/unit/target-i386/target_fixture.h"

namespace {

// Pins down the generated insn tables and the functions driven by insn codes. The first tests read
// pattern and operand rows directly, by number or by CODE_FOR_ name. Others set an insn's code by
// hand and check where insn_extract finds the operands, or which clobbers add_clobbers appends.
// The last group swaps in its own operation tables, refills them under various options and looks
// at which insn codes turn up. Many numbers are fixed row positions, so a change in the order of
// the patterns shows up here.
class InsnTables : public TargetTest {
 protected:
  void SetUp() override {
    TargetTest::SetUp();
    run({});
  }
};
using InsnTablesDeathTest = InsnTables;

// Operand rows are reached through the pattern's own pointer, so n counts from that pattern's
// first operand.
const operand_table_row &operand(int code, int n) { return insn_pattern_table[code].operand_rows[n]; }

TEST_F(InsnTables, PatternRows) {
  const insn_table_row &cmp = insn_pattern_table[5];
  EXPECT_STREQ(cmp.name, "*cmpsi_1_insn");
  EXPECT_EQ(cmp.n_operands, 2);
  // The number of alternatives matches the comma-separated parts of each constraint: "rm,r" and
  // "ri,mr" have two each.
  EXPECT_EQ(cmp.n_alternatives, 2);
  EXPECT_EQ(cmp.generator, nullptr);
  EXPECT_EQ(cmp.output_kind, 1);
  // The output field is untyped. In this row, whose output_kind is 1, it points to a template
  // string, hence the cast.
  EXPECT_STREQ(static_cast<const char *>(cmp.output), "cmp{l}\t{%1, %0|%0, %1}");
  EXPECT_EQ(insn_pattern_table[45].output_kind, 3);
  EXPECT_EQ(operand(5, 0).predicate, pred_nonimmediate);
  EXPECT_STREQ(operand(5, 0).constraint, "rm,r");
  EXPECT_EQ(operand(5, 0).operand_mode, SI);
  EXPECT_EQ(operand(5, 1).predicate, pred_general);
  EXPECT_STREQ(operand(5, 1).constraint, "ri,mr");

  EXPECT_STREQ(operand(45, 0).constraint, "=*?a,r,*?a,m,!*y,!rm,!*y,!*Y,!rm,!*Y");
  EXPECT_EQ(insn_pattern_table[45].n_alternatives, 10);
  // Row 48 is the swap of two registers, which names each operand twice. The second mentions count
  // as duplicates and do not add to the operands.
  EXPECT_EQ(insn_pattern_table[48].n_dups, 2);
  EXPECT_EQ(operand(62, 0).strict_low, 1);
  EXPECT_EQ(operand(62, 1).strict_low, 0);

  // A jump's label has no predicate; an operator operand is not eliminable.
  EXPECT_EQ(insn_pattern_table[490].n_alternatives, 0);
  EXPECT_EQ(operand(490, 0).predicate, nullptr);
  EXPECT_STREQ(operand(490, 0).constraint, "");
  EXPECT_EQ(operand(490, 1).predicate, flags_comparison_operator);
  EXPECT_EQ(operand(490, 1).eliminable, 0);
  EXPECT_EQ(operand(490, 0).eliminable, 1);
  EXPECT_EQ(operand(526, 3).predicate, binary_fp_operator);
  EXPECT_EQ(operand(526, 3).operand_mode, SF);
  EXPECT_EQ(operand(526, 3).eliminable, 0);
  // A scratch operand is not eliminable either.
  EXPECT_EQ(operand(211, 0).predicate, pred_scratch);
  EXPECT_EQ(operand(211, 0).eliminable, 0);
}

TEST_F(InsnTables, ExpanderRows) {
  const insn_table_row &cmp = insn_pattern_table[CODE_FOR_cmpsi_1];
  EXPECT_EQ(CODE_FOR_cmpsi_1, 839);
  EXPECT_EQ(cmp.n_alternatives, 2);
  // The named expander repeats the predicates and constraints of the matching pattern, row 5,
  // although it has a row of its own.
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(cmp.operand_rows[i].predicate, operand(5, i).predicate);
    EXPECT_STREQ(cmp.operand_rows[i].constraint, operand(5, i).constraint);
  }
  const insn_table_row &add = insn_pattern_table[953];
  EXPECT_STREQ(add.name, "addsi3");
  // The generator is stored as an untyped pointer, so the function's address is cast to match.
  // Rows whose name starts with a star, like 5 and 207, have null here.
  EXPECT_EQ(add.generator, reinterpret_cast<const void *>(&gen_addsi3));
  EXPECT_EQ(add.n_alternatives, 0);
  EXPECT_EQ(add.output_kind, 0);
  EXPECT_EQ(add.operand_rows[0].predicate, pred_nonimmediate);
  EXPECT_EQ(add.operand_rows[1].predicate, pred_nonimmediate);
  EXPECT_EQ(add.operand_rows[2].predicate, pred_general);
  EXPECT_STREQ(add.operand_rows[2].constraint, "");
  EXPECT_EQ(insn_pattern_table[1229].n_alternatives, 2);
  EXPECT_EQ(insn_pattern_table[CODE_FOR_movstricthi].operand_rows[0].strict_low, 1);
}

TEST_F(InsnTables, RowsWithoutOperandsShareTheEmptyRow) {
  for (const char *name : {"blockage", "return_internal", "nop", "leave", "cld", "trap", "emms", "femms", "return",
                           "prologue", "sfence"}) {
    int code = -1;
    // The rows are looked up by name, since several of these have no number in the tests. A name
    // that is not found leaves -1, and the ASSERT then stops before the table is indexed with it.
    for (int c = 0; c < insn_code_count; c++)
      if (!std::strcmp(insn_pattern_table[c].name, name)) code = c;
    ASSERT_GE(code, 0) << name;
    EXPECT_EQ(insn_pattern_table[code].n_operands, 0) << name;
    // Compares addresses: these patterns all point at row 0, whose null predicate and empty
    // constraint are checked after the loop.
    EXPECT_EQ(insn_pattern_table[code].operand_rows, &insn_operand_table[0]) << name;
  }
  EXPECT_EQ(insn_operand_table[0].predicate, nullptr);
  EXPECT_STREQ(insn_operand_table[0].constraint, "");
}

TEST_F(InsnTables, NamesOfSplitAndPeepholeRows) {
  EXPECT_STREQ(insn_name_of_code(852), "movdi");
  // A row without a name is called after the closest named one, with the distance added. 853 is
  // one past movdi at 852, while 857 is five past it but only four before movsf at 861, hence
  // "movsf-4".
  EXPECT_STREQ(insn_name_of_code(853), "movdi+1");
  EXPECT_STREQ(insn_name_of_code(857), "movsf-4");
  EXPECT_STREQ(insn_name_of_code(860), "movsf-1");
  EXPECT_STREQ(insn_name_of_code(1229), "pro_epilogue_adjust_stack");
  EXPECT_EQ(insn_pattern_table[853].generator, nullptr);
  EXPECT_EQ(insn_pattern_table[207].generator, nullptr);
  EXPECT_EQ(CODE_FOR_nothing, 1317);
}

TEST_F(InsnTables, PrinterNamesTheCode) {
  rtx insn = new_insn_raw(gen_rtx_fmt_ee(SET, VOID, hreg(SI, 0), hreg(SI, 1)));
  // The pattern is a plain move, yet the printer says *addsi_1: the name is taken from the stored
  // code and the pattern is not matched again.
  insn_icode(insn) = 207;
  EXPECT_NE(rtl_text(insn).find(" {*addsi_1}"), std::string::npos) << rtl_text(insn);
}

// ---------------------------------------------------------------------
// Operand extraction.

rtx extracted(rtx pattern, int code) {
  rtx insn = new_insn_raw(pattern);
  // The code is stored by hand, so no recognition takes place and a test can pair any pattern with
  // any code.
  insn_icode(insn) = code;
  // Every slot is full, as an asm insn of the most operands leaves them.
  for (int i = 0; i < max_recog_operands; i++) {
    recog_operands.operand[i] = const_int_1;
    recog_operands.operand_loc[i] = &recog_operands.operand[0];
  }
  // Tells the extraction that all slots were in use, so the entries filled above count as
  // leftovers to be cleared.
  recog_asm_slots = max_recog_operands;
  insn_extract(insn);
  return insn;
}

TEST_F(InsnTables, ExtractionWithoutOperandsClearsEverything) {
  // A nop has no operands, so nothing is written back and each filled slot has to come out as
  // null.
  extracted(const_int_0, 517);   // nop
  for (int i = 0; i < max_recog_operands; i++) {
    EXPECT_EQ(recog_operands.operand[i], nullptr) << i;
    EXPECT_EQ(recog_operands.operand_loc[i], nullptr) << i;
  }
}

TEST_F(InsnTables, ExtractionPlacesAndDuplicates) {
  rtx a = hreg(SI, 0), b = hreg(SI, 1);
  rtx first = gen_rtx_fmt_ee(SET, VOID, a, b), second = gen_rtx_fmt_ee(SET, VOID, b, a);
  rtx swap = gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, first, second));
  extracted(swap, 48);
  EXPECT_EQ(recog_operands.operand_loc[0], &set_dest(first));
  EXPECT_EQ(recog_operands.operand_loc[1], &set_src(first));
  // The second SET is b = a, so its destination repeats operand 1 and its source operand 0.
  // dup_num therefore reads 1, 0.
  EXPECT_EQ(recog_operands.dup_loc[0], &set_dest(second));
  EXPECT_EQ(recog_operands.dup_num[0], 1);
  EXPECT_EQ(recog_operands.dup_loc[1], &set_src(second));
  EXPECT_EQ(recog_operands.dup_num[1], 0);

  // strmovsi_1: the duplicates of the last element are numbered first.
  rtx pattern = gen_strmovsi_1(hreg(SI, 5), hreg(SI, 4), hreg(SI, 5), hreg(SI, 4));
  extracted(pattern, CODE_FOR_strmovsi_1);
  rtx set0 = rtx_vec_elt(pattern, 0, 0), set1 = rtx_vec_elt(pattern, 0, 1), set2 = rtx_vec_elt(pattern, 0, 2);
  // Operand numbers do not follow the order in the pattern: the two addresses inside the first SET
  // are operands 2 and 3, while the registers set afterwards are 0 and 1.
  EXPECT_EQ(recog_operands.operand_loc[2], &mem_address(set_dest(set0)));
  EXPECT_EQ(recog_operands.operand_loc[3], &mem_address(set_src(set0)));
  EXPECT_EQ(recog_operands.operand_loc[0], &set_dest(set1));
  EXPECT_EQ(recog_operands.operand_loc[1], &set_dest(set2));
  // The address in the third SET comes out as duplicate 0 and the one in the second as duplicate
  // 1, so code that walks dup_loc must use dup_num and not assume pattern order.
  EXPECT_EQ(recog_operands.dup_loc[0], &rtx_op(set_src(set2), 0));
  EXPECT_EQ(recog_operands.dup_num[0], 3);
  EXPECT_EQ(recog_operands.dup_loc[1], &rtx_op(set_src(set1), 0));
  EXPECT_EQ(recog_operands.dup_num[1], 2);
}

TEST_F(InsnTables, ExtractionOfAnOperatorAndItsOperands) {
  rtx op = gen_rtx_fmt_ee(PLUS, SF, hreg(SF, 8), hreg(SF, 9));
  rtx set = gen_rtx_fmt_ee(SET, VOID, hreg(SF, 8), op);
  extracted(set, 526);
  // The operator itself is operand 3, and its own two operands are 1 and 2, so operand 3 contains
  // the places of the others.
  EXPECT_EQ(recog_operands.operand_loc[3], &set_src(set));
  EXPECT_EQ(recog_operands.operand[3], op);
  EXPECT_EQ(recog_operands.operand_loc[1], &rtx_op(op, 0));
  EXPECT_EQ(recog_operands.operand_loc[2], &rtx_op(op, 1));
  // The places are the pattern's own slots.
  *recog_operands.operand_loc[2] = hreg(SF, 10);
  EXPECT_EQ(reg_number(rtx_op(op, 1)), 10);
}

TEST_F(InsnTablesDeathTest, ExtractionOfUnknownCodes) {
  diagnostics_to_stderr();
  rtx set = gen_rtx_fmt_ee(SET, VOID, hreg(SI, 0), hreg(SI, 1));
  // Three different failures: -1 is an insn that was not recognized, 834 is a code without an
  // extraction case, and 81 is a pattern whose entry raises an error under its own name. The star
  // in that name is escaped because the message is a regular expression.
  EXPECT_EXIT(extracted(set, -1), ::testing::ExitedWithCode(1), "unrecognizable insn:");
  EXPECT_EXIT(extracted(set, 834), ::testing::ExitedWithCode(1),
              "Internal compiler error in insn_extract, at insn-extract.c:1713");
  EXPECT_EXIT(extracted(set, 81), ::testing::ExitedWithCode(1),
              "Internal compiler error in \\*movdi_xor_rex64, at insn-extract.c:81");
}

// ---------------------------------------------------------------------
// Clobber completion.

rtx with_room(rtx body, int room) {
  // Makes a PARALLEL with the body in element 0 and the given number of elements after it for
  // add_clobbers to fill. The room has to match the code, because the vector does not grow.
  rtvec v = new_rtvec(1 + room);
  rtvec_elt(v, 0) = body;
  return gen_rtx_fmt_E(PARALLEL, VOID, v);
}

bool clobbers_reg(rtx x, machine_mode mode, int regno) {
  return code_of(x) == CLOBBER && code_of(rtx_op(x, 0)) == REG && mode_of(rtx_op(x, 0)) == mode &&
         reg_number(rtx_op(x, 0)) == regno;
}

bool clobbers_scratch(rtx x, machine_mode mode) {
  return code_of(x) == CLOBBER && code_of(rtx_op(x, 0)) == SCRATCH && mode_of(rtx_op(x, 0)) == mode;
}

TEST_F(InsnTables, ClobberCompletion) {
  rtx add = with_room(gen_rtx_fmt_ee(SET, VOID, hreg(SI, 0), plus(hreg(SI, 0), hreg(SI, 1))), 1);
  add_clobbers(add, 207);
  // Row 207 is an integer addition, which changes the flags: its one clobber is register 17 in
  // mode CC, a hard register, so the query below answers 1.
  EXPECT_TRUE(clobbers_reg(rtx_vec_elt(add, 0, 1), CC, 17));
  EXPECT_EQ(added_clobbers_hard_reg_p(207), 1);

  // The body can be a plain constant, because add_clobbers goes by the code alone. Two vectors are
  // filled to show that each gets a SCRATCH of its own.
  rtx cmp = with_room(const_int_0, 1), cmp2 = with_room(const_int_0, 1);
  add_clobbers(cmp, 211);
  add_clobbers(cmp2, 211);
  EXPECT_TRUE(clobbers_scratch(rtx_vec_elt(cmp, 0, 1), SI));
  EXPECT_NE(rtx_op(rtx_vec_elt(cmp, 0, 1), 0), rtx_op(rtx_vec_elt(cmp2, 0, 1), 0));
  // A SCRATCH is no hard register, so a pattern that adds nothing else answers 0.
  EXPECT_EQ(added_clobbers_hard_reg_p(211), 0);

  rtx emms = with_room(const_int_0, 16);
  add_clobbers(emms, CODE_FOR_emms);
  // emms clobbers sixteen registers: elements 1 to 8 are registers 8 to 15 in XF, and elements 9
  // to 16 are registers 29 to 36 in DI.
  for (int i = 0; i < 8; i++) EXPECT_TRUE(clobbers_reg(rtx_vec_elt(emms, 0, 1 + i), XF, 8 + i)) << i;
  for (int i = 0; i < 8; i++) EXPECT_TRUE(clobbers_reg(rtx_vec_elt(emms, 0, 9 + i), DI, 29 + i)) << i;

  rtx fix = with_room(const_int_0, 4);
  // Elements 1 to 3 belong to the pattern itself, so they get a marker that has to survive; the
  // clobber goes in at 4.
  for (int i = 1; i <= 3; i++) rtx_vec_elt(fix, 0, i) = const_int_1;
  add_clobbers(fix, CODE_FOR_fix_truncdi_nomemory);
  for (int i = 1; i <= 3; i++) EXPECT_EQ(rtx_vec_elt(fix, 0, i), const_int_1);
  EXPECT_TRUE(clobbers_scratch(rtx_vec_elt(fix, 0, 4), DF));
  EXPECT_EQ(added_clobbers_hard_reg_p(CODE_FOR_fix_truncdi_nomemory), 0);

  rtx loop = with_room(const_int_0, 3);
  // Element 1 holds a marker again. The scratch and the flags follow at 2 and 3, so one code can
  // add both kinds.
  rtx_vec_elt(loop, 0, 1) = const_int_1;
  add_clobbers(loop, CODE_FOR_doloop_end_internal);
  EXPECT_EQ(rtx_vec_elt(loop, 0, 1), const_int_1);
  EXPECT_TRUE(clobbers_scratch(rtx_vec_elt(loop, 0, 2), SI));
  EXPECT_TRUE(clobbers_reg(rtx_vec_elt(loop, 0, 3), CC, 17));
  // Declared clobbers of a pattern this compiler never returns.
  EXPECT_EQ(added_clobbers_hard_reg_p(81), 1);
}

TEST_F(InsnTablesDeathTest, ClobbersOfCodesWithoutAnEntry) {
  diagnostics_to_stderr();
  EXPECT_EXIT(add_clobbers(with_room(const_int_0, 1), 834), ::testing::ExitedWithCode(1),
              "Internal compiler error in add_clobbers, at insn-emit.c:");
  // Asking about a code that adds no clobbers is an error and not a 0, so callers may ask only
  // about codes that have an entry.
  EXPECT_EXIT(added_clobbers_hard_reg_p(45), ::testing::ExitedWithCode(1),
              "Internal compiler error in added_clobbers_hard_reg_p, at insn-emit.c:");
}

// ---------------------------------------------------------------------
// The operation tables, filled under the run's options.

class OperationTables : public InsnTables {
 protected:
  operation_table tables[OTI_MAX];
  // Holds the pointers the program had before a test, so that TearDown can put them back.
  operation_table *program_tables[OTI_MAX] = {};

  void SetUp() override {
    InsnTables::SetUp();
    for (int t = 0; t < OTI_MAX; t++) program_tables[t] = operation_tables[t];
  }
  void fill(std::vector<std::string> options) {
    // The options have to be set first, because init_generated_optabs enters only what they allow.
    // Everything is cleared before it, so an entry that is still CODE_FOR_nothing afterwards was
    // not offered, even on a second fill within one test.
    run(std::move(options));
    for (int t = 0; t < OTI_MAX; t++) {
      // The program's pointers are redirected to tables owned by the fixture, so names such as
      // add_ops lead to these while a test runs.
      operation_tables[t] = &tables[t];
      for (auto &e : tables[t].by_mode) e = {CODE_FOR_nothing, nullptr};
    }
    for (int to = 0; to < NUM_MACHINE_MODES; to++)
      for (int from = 0; from < NUM_MACHINE_MODES; from++)
        for (int u = 0; u < 2; u++)
          extend_code_table[to][from][u] = fix_trunc_code_table[to][from][u] = fix_code_table[to][from][u] =
              float_code_table[to][from][u] = CODE_FOR_nothing;
    for (int c = 0; c < NUM_RTX_CODE; c++) {
      store_flag_code_table[c] = CODE_FOR_nothing;
      branch_generator_table[c] = nullptr;
    }
    for (int m = 0; m < NUM_MACHINE_MODES; m++)
      cond_move_code_table[m] = block_move_code_table[m] = block_clear_code_table[m] = reload_in_code_table[m] =
          reload_out_code_table[m] = CODE_FOR_nothing;
    init_generated_optabs();
  }

  // The program's tables come back, filled again under the default
  // options as the test environment made them, and so do the code tables
  // that fill cleared.
  void TearDown() override {
    // The pointers go back first, since the fixture's own tables are about to disappear. The
    // refill comes last, so it writes to the program's tables once the base fixture has finished.
    for (int t = 0; t < OTI_MAX; t++) operation_tables[t] = program_tables[t];
    InsnTables::TearDown();
    init_operation_tables();
  }

  static int32_t at(operation_table *table, machine_mode mode) { return table->by_mode[mode].insn_code; }
};

TEST_F(OperationTables, DefaultOptions) {
  fill({});
  EXPECT_EQ(at(add_ops, SF), CODE_FOR_addsf3);
  // Floating addition is entered in both the plain and the overflow-checking table, while the
  // integer addsi3 is found only in the plain one.
  EXPECT_EQ(at(addv_ops, SF), CODE_FOR_addsf3);
  EXPECT_EQ(at(add_ops, SI), CODE_FOR_addsi3);
  EXPECT_EQ(at(addv_ops, SI), CODE_FOR_nothing);
  EXPECT_EQ(at(add_ops, HI), CODE_FOR_addhi3);
  EXPECT_EQ(at(sin_ops, SF), CODE_FOR_nothing);
  EXPECT_EQ(at(sqrt_ops, XF), CODE_FOR_sqrtxf2);
  EXPECT_EQ(cond_move_code_table[HI], CODE_FOR_nothing);
  EXPECT_EQ(cond_move_code_table[SF], CODE_FOR_nothing);
  EXPECT_EQ(cond_move_code_table[SI], CODE_FOR_movsicc);
  // There is no separate integer division; quotient and remainder come from one divmod insn.
  EXPECT_EQ(at(div_ops, SI), CODE_FOR_nothing);
  EXPECT_EQ(at(divmod_ops, SI), CODE_FOR_divmodsi4);
  // A widening multiply is filed under the mode of its result, so SI times SI giving DI is found
  // at DI.
  EXPECT_EQ(at(umul_wide_ops, DI), CODE_FOR_umulsidi3);
  EXPECT_EQ(at(mul_high_ops, SI), CODE_FOR_smulsi3_highpart);
  // The index order differs between tables. Extension and float conversion take the target mode
  // first, so [DI][SI] extends SI to DI, while fix_trunc takes the source first, so [DF][SI] turns
  // DF into SI. The last index is 1 for unsigned.
  EXPECT_EQ(extend_code_table[DI][SI][1], CODE_FOR_zero_extendsidi2);
  EXPECT_EQ(fix_trunc_code_table[DF][SI][0], CODE_FOR_fix_truncdfsi2);
  EXPECT_EQ(float_code_table[XF][DI][0], CODE_FOR_floatdixf2);
  EXPECT_EQ(store_flag_code_table[LTU], CODE_FOR_sltu);
  EXPECT_EQ(branch_generator_table[EQ], &gen_beq);
  EXPECT_EQ(block_move_code_table[SI], CODE_FOR_movstrsi);
  EXPECT_EQ(block_move_code_table[DI], CODE_FOR_nothing);
  EXPECT_EQ(reload_out_code_table[QI], CODE_FOR_reload_outqi);
  EXPECT_EQ(at(strlen_ops, DI), CODE_FOR_strlendi);
  EXPECT_EQ(at(move_strict_ops, QI), CODE_FOR_movstrictqi);
  EXPECT_EQ(at(one_cmpl_ops, DI), CODE_FOR_nothing);
}

TEST_F(OperationTables, PentiumProWidensHalfWords) {
  fill({"-march=pentiumpro"});
  // On this processor the HI addition and the partial register moves are withheld, while
  // conditional moves of SF appear that the default options lack.
  EXPECT_EQ(at(add_ops, HI), CODE_FOR_nothing);
  EXPECT_EQ(at(move_strict_ops, QI), CODE_FOR_nothing);
  EXPECT_EQ(at(move_strict_ops, HI), CODE_FOR_nothing);
  EXPECT_EQ(cond_move_code_table[SF], CODE_FOR_movsfcc);
  EXPECT_EQ(cond_move_code_table[HI], CODE_FOR_nothing);
  fill({"-march=pentiumpro", "-Os"});
  // Optimizing for size brings the partial register move back on the same processor, so the choice
  // depends on both options.
  EXPECT_EQ(at(move_strict_ops, HI), CODE_FOR_movstricthi);
}

TEST_F(OperationTables, WithoutFloatingUnits) {
  fill({"-mno-80387"});
  // Without the 387 and with no SSE math, scalar floating arithmetic, compares and conversions are
  // gone, and so is the branch on unordered operands, which is a null function pointer here and
  // not a code.
  EXPECT_EQ(at(add_ops, SF), CODE_FOR_nothing);
  EXPECT_EQ(at(cmp_ops, DF), CODE_FOR_nothing);
  EXPECT_EQ(float_code_table[SF][SI][0], CODE_FOR_nothing);
  EXPECT_EQ(fix_trunc_code_table[SF][SI][0], CODE_FOR_nothing);
  EXPECT_EQ(at(neg_ops, DF), CODE_FOR_nothing);
  EXPECT_EQ(branch_generator_table[UNORDERED], nullptr);
}

TEST_F(OperationTables, SseMathWithout387) {
  fill({"-msse", "-mfpmath=sse", "-mno-80387"});
  // SSE arithmetic brings the SF entries back without the 387, but -msse covers no DF, so the DF
  // addition stays empty.
  EXPECT_EQ(at(add_ops, SF), CODE_FOR_addsf3);
  EXPECT_EQ(at(cmp_ops, SF), CODE_FOR_cmpsf);
  EXPECT_EQ(float_code_table[SF][SI][0], CODE_FOR_floatsisf2);
  EXPECT_EQ(at(add_ops, DF), CODE_FOR_nothing);
  EXPECT_EQ(at(add_ops, V4SF), CODE_FOR_addv4sf3);
  EXPECT_EQ(at(min_ops, SF), CODE_FOR_minsf3);
}

TEST_F(OperationTables, AthlonHasTheMmxExtensions) {
  fill({"-march=athlon"});
  EXPECT_EQ(at(umax_ops, V8QI), CODE_FOR_umaxv8qi3);
  // The signed minimum of the V4HI mode is filed under min_ops, and the unsigned maximum of V8QI
  // under umax_ops; both come with -march=athlon although the V4SF addition does not.
  EXPECT_EQ(at(min_ops, V4HI), CODE_FOR_sminv4hi3);
  EXPECT_EQ(at(add_ops, V4SF), CODE_FOR_nothing);
  EXPECT_EQ(at(add_ops, V2SF), CODE_FOR_addv2sf3);
  // The rule for scalars holds for vectors too: the floating V2SF addition is in both addition
  // tables, the integer V8QI one only in the plain table.
  EXPECT_EQ(at(addv_ops, V2SF), CODE_FOR_addv2sf3);
  EXPECT_EQ(at(add_ops, V8QI), CODE_FOR_addv8qi3);
  EXPECT_EQ(at(addv_ops, V8QI), CODE_FOR_nothing);
}

}  // namespace
