// The combiner's known bits, sign-bit copies and register value records,
// its constant-shift reduction and its comparison canonicalisation, on
// hand-built expressions and short insn chains.
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/combine.h"
#include "opt/combine-state.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/opt/combine_eval.h"
#include "tests/unit/rtl/rtl_environment.h"

// The pass's state, as the combiner defines it.

namespace {

// This initialiser runs before main, so the environment is registered before the first test
// starts. The test library takes ownership of the object, so nothing here deletes it, and the
// variable exists just to make the call happen.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

namespace cs = combine_state;

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
// The mode is that of the result and defaults to SI; nothing derives it from the operands. A
// QImode sum must therefore pass QI itself, while a comparison of two QImode values may keep the
// SI default.
rtx op2(rtx_code code, rtx a, rtx b, machine_mode mode = SI) { return gen_rtx(code, mode, a, b); }
rtx op1(rtx_code code, rtx a, machine_mode mode = SI) { return gen_rtx(code, mode, a); }
rtx set(rtx d, rtx s) { return gen_rtx(SET, VOID, d, s); }

// Prints an expression on one line so that it can be compared with a literal string. Whitespace is
// collapsed first, so the later replacements need to handle just single spaces after "(" , before
// ")" and at the ends. A null expression gives "null", which lets a test check for a missing value
// through the same call.
std::string flat(rtx x) {
  if (!x) return "null";
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  print_rtx_indented(stream, x, 0);
  // The stream must be closed before the buffer is read: open_memstream brings the pointer and the
  // size up to date on a flush or close. The buffer is then owned by the caller, hence the free
  // once the text is copied.
  fclose(stream);
  std::string text = std::regex_replace(std::string(buffer, size), std::regex("\\s+"), " ");
  free(buffer);
  text = std::regex_replace(text, std::regex("\\( "), "(");
  text = std::regex_replace(text, std::regex(" \\)"), ")");
  text = std::regex_replace(text, std::regex("^ +| +$"), "");
  return text;
}

// Fixture that plays the part of the pass: it allocates the combiner's global tables over a
// hand-built chain, fills them as a scan would, and leaves the test to query them. The usual order
// is to emit the insns, call make_tables, call record_chain and then ask. In the expected strings
// r(0) prints as reg 58 and r(1) as reg 59.
class CombineBits : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 8);
  }
  // The tables are dropped while the function is still open. A test that made no tables of its
  // own, or has already dropped them, can still come through here, because drop_tables leaves null
  // pointers behind and free ignores null.
  void TearDown() override {
    drop_tables();
    close_function();
    DriverState::TearDown();
  }

  // The tables the pass allocates, with cuids 1, 2, ... over the chain.
  void make_tables() {
    int count = pseudo_reg_limit();
    cs::combine_register_count = count;
    cs::reg_values = static_cast<cs::reg_value_record *>(calloc(size_t(count), sizeof(cs::reg_value_record)));
    cs::reg_known_nonzero = static_cast<uint32_t *>(calloc(size_t(count), sizeof(uint32_t)));
    cs::reg_known_sign_copies = static_cast<unsigned char *>(calloc(size_t(count), 1));
    cs::max_cuid_uid = insn_uid_limit();
    // One element more than the limit, so that a uid equal to max_cuid_uid is still a valid index.
    // Uids that are not in the chain keep cuid 0, which no insn of the chain has because numbering
    // starts at 1.
    cs::cuid_of_uid = static_cast<int *>(calloc(size_t(cs::max_cuid_uid) + 1, sizeof(int)));
    int cuid = 0;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) cs::cuid_of_uid[insn_uid(insn)] = ++cuid;
    cs::label_epoch = 1;
    cs::value_horizon_cuid = 0;
    cs::memory_store_cuid = cs::call_horizon_cuid = 0;
    // With this flag at 0 the whole-function bits are left out of the answers. WholeFunctionBits
    // turns it on and off again to tell the two sources of knowledge apart.
    cs::reg_bits_valid = 0;
  }
  // Besides freeing the arrays it sets the register count and the uid limit back to 0, so that the
  // globals describe empty tables and not freed ones. Later tests in the same process share these
  // globals.
  void drop_tables() {
    free(cs::reg_values);
    free(cs::reg_known_nonzero);
    free(cs::reg_known_sign_copies);
    free(cs::cuid_of_uid);
    cs::reg_values = nullptr;
    cs::reg_known_nonzero = nullptr;
    cs::reg_known_sign_copies = nullptr;
    cs::cuid_of_uid = nullptr;
    cs::max_cuid_uid = 0;
    cs::combine_register_count = 0;
    cs::reg_bits_valid = 0;
  }
  // Records every insn of the chain in order, as the main scan does, and
  // then asks from the end of the chain.
  void record_chain() {
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
      // The horizon moves to the insn before its effects are noted. Values set by earlier insns
      // can then be used in working out its records, whereas a setter at or after this point does
      // not count.
      cs::value_horizon_cuid = cs::cuid_of_uid[insn_uid(insn)];
      // A label may be reached by other paths, so what was recorded before it need not hold after
      // it. Raising the epoch marks those records as old without walking the table.
      if (code_of(insn) == CODE_LABEL) cs::label_epoch++;
      if (insn_p(insn)) note_insn_effects(insn);
    }
    // Larger than any cuid in the short chains recorded this way, so each setter lies before the
    // horizon and the test asks as if from beyond the last insn.
    cs::value_horizon_cuid = 1000;
  }

};

// Known bits and sign copies of expressions whose registers are unknown.
TEST_F(CombineBits, ExpressionTable) {
  // No tables exist in this test, so nothing is known about the registers and each answer has to
  // come from the shape of the expression.
  rtx x = r(0), y = r(1);
  rtx qx = gen_rtx_REG(QI, 70);
  // nonzero is a mask of the bits that may be one, and copies is a lower bound on how many leading
  // bits equal the sign bit, counting the sign bit itself. The bound may be lower than the truth:
  // x & 255 has 24 such bits yet its row expects 1, while the logical shift right by 24, with the
  // same mask, expects 24.
  struct row {
    rtx expr;
    machine_mode mode;
    uint32_t nonzero;
    int copies;
  };
  // Some rows worked out: (x & 15) - 1 lies in -1..14, so the top 28 bits agree. 0xf0 times 0xc
  // has at most 8 + 4 bits and at least 4 + 2 low zeros, which leaves bits 6 to 11, 0xfc0.
  // Subtracting values with 8 and 4 sign copies keeps the smaller count less one for the borrow,
  // 3. FFS yields 0 to 32, which fits in the six bits of 63.
  std::vector<row> rows = {
      {op2(AND, x, cint(255)), SI, 255, 1},
      {op2(LT, x, y), SI, 1, 31},
      {op2(EQ, x, y, QI), QI, 1, 7},
      {op2(PLUS, op2(AND, x, cint(1)), cint(-1)), SI, 0xffffffff, 32},
      {op2(PLUS, op2(AND, x, cint(15)), cint(-1)), SI, 0xffffffff, 28},
      {cint(-1), SI, 0xffffffff, 32},
      {cint(5), SI, 5, 29},
      {cint(-6), SI, 0xfffffffa, 29},
      {op2(LSHIFTRT, x, cint(24)), SI, 0xff, 24},
      {op2(ASHIFTRT, x, cint(24)), SI, 0xffffffff, 25},
      {op2(ASHIFTRT, op2(AND, x, cint(0x7fff0000)), cint(16)), SI, 0x7fff, 17},
      {op2(ASHIFT, op2(AND, x, cint(3)), cint(4)), SI, 0x30, 1},
      {op2(ROTATE, op2(AND, x, cint(0xf0000000)), cint(4)), SI, 0xf, 1},
      {op1(ZERO_EXTEND, qx), SI, 0xff, 24},
      {op1(SIGN_EXTEND, qx), SI, 0xffffffff, 25},
      {op1(SIGN_EXTEND, op2(AND, qx, cint(0x7f), QI)), SI, 0x7f, 25},
      {op2(PLUS, op2(AND, x, cint(0xff)), op2(AND, y, cint(0xf))), SI, 0x1ff, 1},
      {op2(MULT, op2(AND, x, cint(0xff)), op2(AND, y, cint(0xff))), SI, 0xffff, 1},
      {op2(MULT, op2(LSHIFTRT, x, cint(24)), op2(LSHIFTRT, y, cint(24))), SI, 0xffff, 16},
      {op2(MULT, op2(AND, x, cint(0xf0)), op2(AND, y, cint(0xc))), SI, 0xfc0, 1},
      {op2(UDIV, op2(LSHIFTRT, x, cint(20)), y), SI, 0xfff, 20},
      {op2(UMOD, x, op2(LSHIFTRT, y, cint(26))), SI, 0x3f, 26},
      {op2(MINUS, op2(AND, x, cint(0xf0)), op2(AND, y, cint(0x30))), SI, 0xfffffff0, 1},
      {op2(MINUS, op2(LSHIFTRT, x, cint(8)), op2(LSHIFTRT, y, cint(4))), SI, 0xffffffff, 3},
      {op2(IOR, op2(AND, x, cint(0xf0)), cint(3)), SI, 0xf3, 1},
      {op2(IOR, op2(LSHIFTRT, x, cint(24)), cint(3)), SI, 0xff, 24},
      {op1(NEG, op2(AND, x, cint(1))), SI, 0xffffffff, 32},
      {op1(FFS, x), SI, 63, 26},
      {gen_rtx(ZERO_EXTRACT, SI, x, cint(5), cint(3)), SI, 31, 27},
      {gen_rtx(IF_THEN_ELSE, SI, op2(NE, x, y), cint(4), cint(1)), SI, 5, 29},
      // Wider than asked: the low part; narrower: the wider bits are unknown.
      {op2(AND, x, cint(0x1f0)), QI, 0x1f0, 1},
      {op2(AND, qx, cint(0xf), QI), SI, 0xffffff0f, 1},
      // A value of a vector mode is not analysed bit by bit.
      {op2(MULT, gen_rtx_REG(V4QI, 71), gen_rtx_REG(V4QI, 72), V4QI), V4QI, 0xffffffff, 1},
  };
  for (const row &row : rows) {
    // The comparison is exact, so bits above the asked mode matter as well. The row for x & 0x1f0
    // asked in QI expects 0x1f0 and not 0xf0, and a QImode value asked in SI has all 24 upper bits
    // set because nothing is known about them.
    EXPECT_EQ(nonzero_bits(row.expr, row.mode), row.nonzero) << flat(row.expr);
    EXPECT_EQ(sign_copy_count(row.expr, row.mode), row.copies) << flat(row.expr);
  }
}

// Rules that would claim too much if taken as they first appear.
TEST_F(CombineBits, ConservativeCorners) {
  rtx x = r(0), y = r(1);
  // A remainder by a negative divisor is not bounded by the divisor's
  // copies: 0x80000000 umod 0xffff0000 is 0x80000000.
  EXPECT_EQ(sign_copy_count(op2(UMOD, x, cint(-65536)), SI), 1);
  // Byte 1 of a value holds its bits 8-15, not its low bits.
  rtx high_byte = gen_rtx_SUBREG(QI, op2(AND, x, cint(0xff00)), 1);
  EXPECT_EQ(nonzero_bits(high_byte, QI), 0xffu);
  // The same value read at byte 0: the mask 0xff00 clears bits 0-7, so no bit can be set. Together
  // with the check above this would catch an answer that ignored the byte offset of the SUBREG.
  EXPECT_EQ(nonzero_bits(gen_rtx_SUBREG(QI, op2(AND, x, cint(0xff00)), 0), QI), 0u);
  // Unknown registers, VOID and odd modes answer "anything".
  EXPECT_EQ(nonzero_bits(y, SI), 0xffffffffu);
  // Even a constant gets the all-ones answer here, since VOID gives no width in which to count its
  // bits.
  EXPECT_EQ(nonzero_bits(cint(6), VOID), 0xffffffffu);
  EXPECT_EQ(sign_copy_count(y, SI), 1);
  EXPECT_EQ(nonzero_bits(gen_rtx_REG(DF, 73), SI), 0xffffffffu);
  EXPECT_EQ(nonzero_bits(op2(AND, gen_rtx_REG(DI, 74), cint(255), DI), DI), 0xffffffffu);
  // Without the pass's tables nothing is known of a register's history.
  EXPECT_EQ(known_last_value(x), nullptr);
  // Unknown history has to be answered as "may have been set". A constant reads no register and no
  // memory, so it cannot be changed by any insn, even when the range starts at cuid 0.
  EXPECT_TRUE(set_between_cuids_p(x, 100));
  EXPECT_FALSE(set_between_cuids_p(cint(3), 0));
}

// Value records follow stores in chain order and are distrusted across
// labels, after stores to what they read, and after calls.
TEST_F(CombineBits, ValueRecords) {
  rtx mem = gen_rtx_MEM(SI, gen_rtx(SYMBOL_REF, SI, "v"));
  emit_insn(set(r(1), op2(AND, r(0), cint(255))));   // 1
  emit_insn(set(r(2), op2(MULT, r(1), cint(2))));    // 2
  emit_insn(set(r(3), mem));                         // 3
  emit_insn(set(r(4), op2(PLUS, r(5), cint(1))));    // 4
  emit_insn(set(r(1), op2(PLUS, r(1), cint(1))));    // 5: r1 stored while r2's value reads it
  emit_insn(gen_rtx(CLOBBER, VOID, r(5)));           // 6: r5 changes without a value
  make_tables();
  record_chain();

  // Insn 5 reads r1 while setting it. The recorded value has the old value of r1 put in for that
  // read, so it is expressed through r0 and does not refer to itself.
  EXPECT_EQ(flat(known_last_value(r(1))), "(plus:SI (and:SI (reg:SI 58) (const_int 255 [0xff])) (const_int 1 [0x1]))");
  // At most 255 + 1 = 256, which needs nine bits, hence 0x1ff.
  EXPECT_EQ(nonzero_bits(r(1), SI), 0x1ffu);
  // r2 was recorded from the old r1: its bits stand, its value is cut.
  EXPECT_EQ(nonzero_bits(r(2), SI), 0x3feu);
  // A CLOBBER of constant 0 stands where a register was read whose contents have changed since.
  // The rest of the expression survives, but that operand must not be taken for the current r1.
  EXPECT_EQ(flat(known_last_value(r(2))), "(mult:SI (clobber:SI (const_int 0 [0x0])) (const_int 2 [0x2]))");
  EXPECT_EQ(flat(known_last_value(r(4))), "(plus:SI (clobber:SI (const_int 0 [0x0])) (const_int 1 [0x1]))");
  EXPECT_EQ(flat(known_last_value(r(3))), flat(mem));

  // Crossing: r1 was last set at cuid 5.
  EXPECT_TRUE(set_between_cuids_p(op2(PLUS, r(1), r(0)), 4));
  // The bound is exclusive: a store at cuid 5 counts as later than 4 but not as later than 5. r0
  // is never stored in this chain, so the answer depends on r1 alone.
  EXPECT_FALSE(set_between_cuids_p(op2(PLUS, r(1), r(0)), 5));
  // Values of setters at or after the horizon are not used.
  cs::value_horizon_cuid = 5;
  // The setter sits exactly on the horizon and is refused. The value from insn 1 does not come
  // back in its place, because a register has a single record and insn 5 replaced it.
  EXPECT_EQ(flat(known_last_value(r(1))), "null");
  // Moved out of the way again, so that the answers below change because of the new epoch and not
  // because of the horizon.
  cs::value_horizon_cuid = 1000;

  // A label starts a new epoch: only stable pseudos keep their values.
  cs::label_epoch++;
  EXPECT_EQ(known_last_value(r(3)), nullptr);
  EXPECT_EQ(nonzero_bits(r(1), SI), 0xffffffffu);
}

// A register updated from itself over and over gets the same records
// whether the first scan's summaries of its values are used or not: as
// the value grows past the size limit, after a store to a register it
// reads, with memory read and then stored, and across a label.
TEST_F(CombineBits, SummarisedValuesKeepTheirRecords) {
  rtx mem = gen_rtx_MEM(SI, gen_rtx(SYMBOL_REF, SI, "v"));
  emit_insn(set(r(0), gen_rtx_MEM(SI, gen_rtx(SYMBOL_REF, SI, "w"))));
  emit_insn(set(r(2), op2(AND, r(0), cint(15))));
  emit_insn(set(r(1), op2(AND, r(0), cint(255))));
  // Each round stores r1 from its own previous value, so the recorded expression keeps growing.
  // The special rounds disturb it: at 100 r2 is widened from 4 to 10 bits, at 150 r1 takes in
  // memory, at 160 that memory is stored, and at 200 a label begins a new epoch. Rounds with i % 7
  // == 3 use IOR, so both operations occur.
  for (int i = 0; i < 300; i++) {
    if (i == 100) emit_insn(set(r(2), op2(AND, r(0), cint(1023))));
    if (i == 150) emit_insn(set(r(1), op2(PLUS, r(1), mem)));
    if (i == 160) emit_insn(set(mem, r(3)));
    if (i == 200) emit_label(new_code_label());
    emit_insn(set(r(1), i % 7 == 3 ? op2(IOR, r(1), r(2)) : op2(PLUS, r(1), r(2))));
  }
  struct step {
    rtx value;
    uint32_t nonzero;
    int copies;
  };
  auto run = [&](bool summaries) {
    make_tables();
    // The tables must exist first, because the summaries are started with the register count that
    // make_tables has just set. They are stopped before the tables are dropped.
    if (summaries) start_value_summaries(cs::combine_register_count);
    std::vector<step> steps;
    int regno = reg_number(r(1));
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
      cs::value_horizon_cuid = cs::cuid_of_uid[insn_uid(insn)];
      if (code_of(insn) == CODE_LABEL) cs::label_epoch++;
      if (!insn_p(insn)) continue;
      note_insn_effects(insn);
      // The record is overwritten by the next store to r1, so its fields are copied into the step
      // now instead of being read after the scan.
      const cs::reg_value_record &rec = cs::reg_values[regno];
      steps.push_back({rec.value, rec.value_nonzero, rec.value_sign_copies});
    }
    if (summaries) stop_value_summaries();
    drop_tables();
    return steps;
  };
  std::vector<step> with = run(true), without = run(false);
  ASSERT_EQ(with.size(), without.size());
  int recorded = 0, bounded = 0;
  for (size_t i = 0; i < with.size(); i++) {
    SCOPED_TRACE(i);
    // The two runs must agree on whether there is a value at all; the next line then compares the
    // values just where both exist, so that rtx_equal_p is not handed a null.
    EXPECT_EQ(with[i].value == nullptr, without[i].value == nullptr);
    if (with[i].value && without[i].value) EXPECT_TRUE(rtx_equal_p(with[i].value, without[i].value));
    EXPECT_EQ(with[i].nonzero, without[i].nonzero);
    EXPECT_EQ(with[i].copies, without[i].copies);
    recorded += with[i].value != nullptr;
    bounded += with[i].value && with[i].nonzero != 0xffffffffu;
  }
  // The chain both drops values past the limit and keeps bounded bits.
  EXPECT_GT(recorded, 100);
  // These bounds keep the comparison from passing emptily. Fewer records than steps means that
  // some values were dropped, and more than ten records with a mask below all ones means that real
  // bit knowledge was compared.
  EXPECT_LT(recorded, int(with.size()));
  EXPECT_GT(bounded, 10);
}

// The search for a conditional value answers an operand's known bits
// again from what it worked out below, and forgets those answers when it
// returns: the records they came from may change before the next search.
TEST_F(CombineBits, ConditionalSearchForgetsItsBits) {
  emit_insn(set(r(1), op2(AND, r(0), cint(255))));
  emit_insn(set(r(2), op2(AND, r(0), cint(4))));
  make_tables();
  record_chain();
  rtx t = nullptr, f = nullptr;
  // r1 is at most 255, so the sum is at most 510 and fits 0x1ff. It can take many values and
  // offers no condition to split on, but the search has to look at the bits of its operands to
  // find that out.
  rtx sum = op2(PLUS, r(1), r(1));
  EXPECT_EQ(split_conditional_value(sum, &t, &f), nullptr);
  EXPECT_EQ(nonzero_bits(sum, SI), 0x1ffu);
  // A single known bit is a condition, also as the operand of a sum.
  rtx bit = op2(PLUS, r(2), r(1));
  // r2 is either 4 or 0, so the register itself serves as the condition, with 4 as its true value.
  // In the sum below the false arm is 0 + r1, which folds to plain r1, printed as reg 59.
  EXPECT_EQ(split_conditional_value(r(2), &t, &f), r(2));
  EXPECT_EQ(flat(t), "(const_int 4 [0x4])");
  EXPECT_EQ(split_conditional_value(bit, &t, &f), r(2));
  EXPECT_EQ(flat(f), "(reg:SI 59)");
  // With the records no longer current, nothing is known any more.
  cs::value_horizon_cuid = 0;
  EXPECT_EQ(split_conditional_value(sum, &t, &f), nullptr);
  EXPECT_EQ(nonzero_bits(r(1), SI), 0xffffffffu);
  EXPECT_EQ(nonzero_bits(sum, SI), 0xffffffffu);
  EXPECT_EQ(split_conditional_value(r(2), &t, &f), nullptr);
}

// The call at cuid 4 affects three kinds of record: a hard register it clobbers loses its value, a
// pseudo loaded from memory keeps a record whose memory operand is cut out, and a pseudo computed
// from the hard register keeps the outer addition around a CLOBBER.
TEST_F(CombineBits, CallsForgetClobberedRegistersAndMemory) {
  rtx mem = gen_rtx_MEM(SI, gen_rtx(SYMBOL_REF, SI, "v"));
  rtx ax = gen_rtx_REG(SI, 0);
  emit_insn(set(ax, cint(5)));                                       // 1
  emit_insn(set(r(1), mem));                                         // 2
  emit_insn(set(r(2), op2(PLUS, ax, cint(1))));                      // 3
  rtx call = gen_rtx(CALL, VOID, gen_rtx_MEM(QI, gen_rtx(SYMBOL_REF, SI, "f")), cint(0));
  emit_call_insn(call);                                              // 4
  make_tables();
  record_chain();
  EXPECT_EQ(known_last_value(ax), nullptr);
  EXPECT_EQ(nonzero_bits(ax, SI), 0xffffffffu);
  EXPECT_EQ(flat(known_last_value(r(1))), "(clobber:SI (const_int 0 [0x0]))");
  // The value was recorded as a read of the hard register plus 1, not folded to 6, so losing the
  // register also loses the operand.
  EXPECT_EQ(flat(known_last_value(r(2))), "(plus:SI (clobber:SI (const_int 0 [0x0])) (const_int 1 [0x1]))");
  // Nothing in the chain stores to this memory directly. The call alone, coming after cuid 3,
  // makes the answer true.
  EXPECT_TRUE(set_between_cuids_p(mem, 3));
  EXPECT_TRUE(set_between_cuids_p(ax, 3));
}

// The whole-function records hold for a pseudo not live on entry,
// whatever label lies between its store and its use.
TEST_F(CombineBits, WholeFunctionBits) {
  emit_insn(set(r(0), gen_rtx_MEM(SI, gen_rtx(SYMBOL_REF, SI, "v"))));
  emit_insn(set(r(1), op2(AND, r(0), cint(255))));
  rtx label = new_code_label();
  emit_label(label);
  emit_insn(set(gen_rtx_MEM(SI, gen_rtx(SYMBOL_REF, SI, "w")), r(1)));
  rtx first = chain_first_insn();
  // The register scan, the flow graph and the life analysis come before the tables are used: they
  // supply the set counts and the liveness on entry on which these records depend.
  reg_scan_insns(first, pseudo_reg_limit(), 1);
  build_cfg(first);
  analyse_register_life(first, nullptr, PROP_FINAL);
  make_tables();
  // Stands in for the pass's first scan. It notes the bits of each store for the whole function
  // but does not call note_insn_effects, so no ordinary value record exists yet to answer the
  // queries below.
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    cs::value_horizon_cuid = cs::cuid_of_uid[insn_uid(insn)];
    if (insn_p(insn)) walk_pattern_stores(insn_pattern(insn), note_known_bits_of_store, nullptr);
  }
  cs::reg_bits_valid = 1;
  // An epoch well away from the starting one, so that an answer cannot depend on having stayed
  // within one stretch between labels.
  cs::label_epoch = 5;
  EXPECT_EQ(nonzero_bits(r(1), SI), 0xffu);
  EXPECT_EQ(nonzero_bits(r(0), SI), 0xffffffffu);
  // The same query with the flag off loses its bound, which shows that 0xff came from the
  // whole-function records.
  cs::reg_bits_valid = 0;
  EXPECT_EQ(nonzero_bits(r(1), SI), 0xffffffffu);

  // A pseudo set once keeps its value across the label; memory stored
  // after the load no longer holds what was loaded.
  record_chain();
  EXPECT_EQ(flat(known_last_value(r(1))), "(and:SI (reg:SI 58) (const_int 255 [0xff]))");
  EXPECT_EQ(nonzero_bits(r(1), SI), 0xffu);
  EXPECT_EQ(flat(known_last_value(r(0))), "(clobber:SI (const_int 0 [0x0]))");
}

// A promoted variable's SUBREG marked unsigned narrows the bits recorded
// for the register it reads, through the copies that feed it.
TEST_F(CombineBits, PromotedSubregs) {
  rtx load = emit_insn(set(r(0), gen_rtx_MEM(SI, gen_rtx(SYMBOL_REF, SI, "v"))));
  rtx copy = emit_insn(set(r(1), r(0)));
  rtx promoted = gen_rtx_SUBREG(QI, r(1), 0);
  // These two flags on a SUBREG mark it as the low part of a promoted variable and the promotion
  // as unsigned. The upper 24 bits of r1 are then known to be zero, something the load from memory
  // cannot tell.
  set_in_struct_flag(promoted);
  set_unchanging_flag(promoted);
  rtx use = emit_insn(set(gen_rtx_MEM(QI, gen_rtx(SYMBOL_REF, SI, "w")), promoted));
  // The links lead from the use back to the copy and from there to the load. The scan needs this
  // path to carry the narrower bits from r1 on to r0.
  insn_log_links(use) = cached_insn_list_node(copy, nullptr);
  insn_log_links(copy) = cached_insn_list_node(load, nullptr);
  make_tables();
  record_chain();
  // The baseline before the scan: the value came from an SImode load, so any bit may be set.
  EXPECT_EQ(nonzero_bits(r(1), SI), 0xffffffffu);
  scan_promoted_subregs(use, insn_pattern(use));
  EXPECT_EQ(nonzero_bits(r(1), SI), 0xffu);
  EXPECT_EQ(nonzero_bits(r(0), SI), 0xffu);
  EXPECT_EQ(nonzero_bits(promoted, QI), 0xffu);
}

TEST_F(CombineBits, OuterOperationsMerge) {
  // The second operation is applied to the value first and the first one around it. For example
  // IOR 0xf with XOR 0xf means (x ^ 0xf) | 0xf, which is x | 0xf, while XOR 0xf with IOR 0xf means
  // (x | 0xf) ^ 0xf, which is x & -16. SET stands for a constant result and UNKNOWN for no
  // operation. A true complement means that x is inverted first: (x & 0xf) ^ 0xf is ~x & 0xf.
  struct row {
    rtx_code code0;
    int32_t const0;
    rtx_code code1;
    int32_t const1;
    bool ok;
    rtx_code code;
    int32_t constant;
    bool complement;
  };
  std::vector<row> rows = {
      {UNKNOWN, 0, AND, 0xff, true, AND, 0xff, false},
      {AND, 0xf0, AND, 0x3c, true, AND, 0x30, false},
      {PLUS, 3, PLUS, 4, true, PLUS, 7, false},
      {NEG, 0, NEG, 0, true, UNKNOWN, 0, false},
      {IOR, 0xf, AND, 0xf, true, SET, 0xf, false},
      {XOR, 0xf, AND, 0xf, true, AND, 0xf, true},
      {XOR, 0xf, IOR, 0xf, true, AND, -16, false},
      {AND, 0xf, IOR, 0xf, true, SET, 0xf, false},
      {IOR, 0xf, XOR, 0xf, true, IOR, 0xf, false},
      {AND, 0xf, XOR, 0xf, true, AND, 0xf, true},
      {AND, 0xf, AND, 0xf0, true, SET, 0, false},
      {XOR, 5, XOR, 5, true, UNKNOWN, 0, false},
      {UNKNOWN, 0, AND, -1, true, UNKNOWN, -1, false},
      {PLUS, 1, AND, 1, false, PLUS, 1, false},
      {IOR, 1, AND, 2, false, IOR, 1, false},
      {SET, 9, XOR, 4, true, SET, 9, false},
  };
  for (const row &row : rows) {
    rtx_code code = row.code0;
    int32_t constant = row.const0;
    bool complement = false;
    EXPECT_EQ(fold_outer_operation(&code, &constant, row.code1, row.const1, SI, &complement), row.ok)
        << rtx_name(row.code0) << " " << rtx_name(row.code1);
    // A refused pair such as (x & 1) + 1 has no single-operation form, so its remaining columns
    // are not compared.
    if (!row.ok) continue;
    EXPECT_EQ(code, row.code) << rtx_name(row.code0) << " " << rtx_name(row.code1);
    // When no operation is left the constant has no meaning, so it is not checked.
    if (row.code != UNKNOWN) EXPECT_EQ(constant, row.constant) << rtx_name(row.code0) << " " << rtx_name(row.code1);
    EXPECT_EQ(complement, row.complement) << rtx_name(row.code0) << " " << rtx_name(row.code1);
  }
  // The constant is kept in the mode's signed form.
  rtx_code code = UNKNOWN;
  int32_t constant = 0;
  bool complement = false;
  EXPECT_TRUE(fold_outer_operation(&code, &constant, IOR, 0xf0, QI, &complement));
  // 0xf0 has bit 7 set, which is the sign bit in QImode, so it is kept as 240 - 256 = -16.
  EXPECT_EQ(constant, -16);
}

TEST_F(CombineBits, ConstantShifts) {
  rtx x = r(0), a = r(1);
  rtx mem = gen_rtx_MEM(SI, gen_rtx(SYMBOL_REF, SI, "v"));
  // A row asks for varop shifted by count in SImode and gives the printed form of the result. Rows
  // whose expected text still has the original shape are cases that must not be rewritten.
  struct row {
    rtx_code code;
    rtx varop;
    int count;
    const char *expected;
  };
  // Some rows worked out: left shifts of 20 and 20 move out all 32 bits and give 0, while
  // arithmetic right shifts of 20 and 20 stop at 31 because the sign keeps filling in. -(a & 1) is
  // 0 or -1, so its top bit is a & 1. The sign bit of (x - 1) | x is set exactly when x <= 0.
  // Memory shifted right by 24 becomes a zero-extended load of the byte at offset 3, the top byte
  // of a little-endian word.
  std::vector<row> rows = {
      {ASHIFT, op2(LSHIFTRT, x, cint(8)), 8, "(and:SI (reg:SI 58) (const_int -256 [0xffffff00]))"},
      {LSHIFTRT, op2(ASHIFT, x, cint(8)), 8, "(and:SI (reg:SI 58) (const_int 16777215 [0xffffff]))"},
      {LSHIFTRT, op2(LSHIFTRT, x, cint(3)), 4, "(lshiftrt:SI (reg:SI 58) (const_int 7 [0x7]))"},
      {ASHIFT, op2(ASHIFT, x, cint(20)), 20, "(const_int 0 [0x0])"},
      {ASHIFTRT, op2(ASHIFTRT, x, cint(20)), 20, "(ashiftrt:SI (reg:SI 58) (const_int 31 [0x1f]))"},
      {LSHIFTRT, op1(NEG, op2(AND, a, cint(1))), 31, "(and:SI (reg:SI 59) (const_int 1 [0x1]))"},
      {LSHIFTRT, op2(IOR, op2(PLUS, x, cint(-1)), x), 31, "(le:SI (reg:SI 58) (const_int 0 [0x0]))"},
      {ASHIFTRT, op2(IOR, op2(PLUS, x, cint(-1)), x), 31, "(neg:SI (le:SI (reg:SI 58) (const_int 0 [0x0])))"},
      {LSHIFTRT, op2(MINUS, op2(ASHIFTRT, x, cint(31)), x), 31, "(gt:SI (reg:SI 58) (const_int 0 [0x0]))"},
      {LSHIFTRT, op2(ASHIFTRT, x, cint(5)), 31, "(lshiftrt:SI (reg:SI 58) (const_int 31 [0x1f]))"},
      {LSHIFTRT, op2(AND, x, cint(0xff00)), 8,
       "(and:SI (lshiftrt:SI (reg:SI 58) (const_int 8 [0x8])) (const_int 255 [0xff]))"},
      {ASHIFT, op2(PLUS, x, cint(3)), 4,
       "(plus:SI (ashift:SI (reg:SI 58) (const_int 4 [0x4])) (const_int 48 [0x30]))"},
      {ASHIFT, op2(MULT, x, cint(8)), 2, "(ashift:SI (reg:SI 58) (const_int 5 [0x5]))"},
      {ASHIFTRT, op2(AND, x, cint(0xff)), 4,
       "(and:SI (lshiftrt:SI (reg:SI 58) (const_int 4 [0x4])) (const_int 15 [0xf]))"},
      {ASHIFTRT, op2(PLUS, op2(AND, x, cint(1)), cint(-1)), 7, "(plus:SI (and:SI (reg:SI 58) (const_int 1 [0x1])) (const_int -1 [0xffffffff]))"},
      {ROTATERT, op2(ROTATE, x, cint(8)), 8, "(reg:SI 58)"},
      {LSHIFTRT, mem, 24, "(zero_extend:SI (mem:QI (const:SI (plus:SI (symbol_ref:SI (\"v\")) (const_int 3 [0x3]))) [0 S1 A8]))"},
      {LSHIFTRT, op2(AND, x, a), 4, "(lshiftrt:SI (and:SI (reg:SI 58) (reg:SI 59)) (const_int 4 [0x4]))"},
      {ASHIFT, op1(NOT, x), 3, "(xor:SI (ashift:SI (reg:SI 58) (const_int 3 [0x3])) (const_int -8 [0xfffffff8]))"},
      {ASHIFT, op2(ASHIFT, cint(3), a), 4, "(ashift:SI (const_int 48 [0x30]) (reg:SI 59))"},
      {LSHIFTRT, op2(ASHIFTRT, cint(-64), a), 4,
       "(lshiftrt:SI (ashiftrt:SI (const_int -64 [0xffffffc0]) (reg:SI 59)) (const_int 4 [0x4]))"},
      // (x - y) >> 31 keeps its subtraction.
      {LSHIFTRT, op2(MINUS, x, a), 31, "(lshiftrt:SI (minus:SI (reg:SI 58) (reg:SI 59)) (const_int 31 [0x1f]))"},
  };
  for (const row &row : rows) {
    // Printed before the call, so that a failure message shows the operand as it was given even if
    // the reduction changes it in place.
    std::string before = flat(row.varop);
    EXPECT_EQ(flat(reduce_constant_shift(nullptr, row.code, SI, row.varop, row.count)), row.expected) << before;
  }
  // An existing shift that cannot be improved is reused as it is.
  rtx shift = op2(ASHIFT, x, cint(3));
  // This compares pointers, not printed text: the very expression passed in must come back. The
  // count of 40 on the next line is outside the 32-bit range, and there too the given shift is
  // returned.
  EXPECT_EQ(reduce_constant_shift(shift, ASHIFT, SI, x, 3), shift);
  EXPECT_EQ(reduce_constant_shift(shift, ASHIFT, SI, x, 40), shift);
}

TEST_F(CombineBits, Comparisons) {
  rtx x = r(0), y = r(1);
  rtx qx = gen_rtx_REG(QI, 70);
  // Both operands may be replaced along with the code, so the expected text holds all three: the
  // new code, then the first and the second operand. A row whose text repeats its input is a
  // comparison that must stay as it is.
  struct row {
    rtx_code code;
    rtx op0;
    rtx op1;
    const char *expected;
  };
  // Some rows worked out: x + 3 == 10 moves the constant across to give 7, and x ^ 6 != 5 gives 5
  // ^ 6 = 3. A QImode value compared unsigned with 200 uses 200 - 256 = -56. The sign of x rotated
  // left by 3 is bit 28. In (x >> 8) << 4 > 0x160 the shifted value keeps four clear top bits, so
  // the shift can go and 0x160 becomes 22; with x >> 4 the value reaches the sign bit and the
  // shift has to stay.
  std::vector<row> rows = {
      {LTU, x, cint(1), "eq (reg:SI 58) (const_int 0 [0x0])"},
      {GTU, x, cint(2147483647), "lt (reg:SI 58) (const_int 0 [0x0])"},
      {LTU, x, cint(int32_t(0x80000000)), "ge (reg:SI 58) (const_int 0 [0x0])"},
      {GEU, x, cint(int32_t(0x80000000)), "lt (reg:SI 58) (const_int 0 [0x0])"},
      {EQ, op2(AND, x, cint(128)), cint(128), "ne (zero_extract:SI (reg:SI 58) (const_int 1 [0x1]) (const_int 7 [0x7])) (const_int 0 [0x0])"},
      {GE, op2(AND, x, cint(128)), cint(128), "ne (zero_extract:SI (reg:SI 58) (const_int 1 [0x1]) (const_int 7 [0x7])) (const_int 0 [0x0])"},
      // 0 or the sign bit is always at least the sign bit.
      {GE, op2(AND, x, cint(int32_t(0x80000000))), cint(int32_t(0x80000000)),
       "ge (and:SI (reg:SI 58) (const_int -2147483648 [0x80000000])) (const_int -2147483648 [0x80000000])"},
      {LT, x, cint(5), "le (reg:SI 58) (const_int 4 [0x4])"},
      // 64-bit constants are those of 32 bits sign-extended: -2 is not the
      // zero extension of any word, and -2^31 - 1 is no CONST_INT.
      {EQ, op1(ZERO_EXTEND, x, DI), cint(-2),
       "eq (zero_extend:DI (reg:SI 58)) (const_int -2 [0xfffffffe])"},
      {LTU, op1(ZERO_EXTEND, x, DI), cint(INT32_MIN),
       "ltu (zero_extend:DI (reg:SI 58)) (const_int -2147483648 [0x80000000])"},
      {GE, x, cint(5), "gt (reg:SI 58) (const_int 4 [0x4])"},
      {LE, x, cint(-5), "lt (reg:SI 58) (const_int -4 [0xfffffffc])"},
      {GT, op2(AND, x, cint(7)), cint(0), "ne (zero_extract:SI (reg:SI 58) (const_int 3 [0x3]) (const_int 0 [0x0])) (const_int 0 [0x0])"},
      {LEU, x, cint(0), "eq (reg:SI 58) (const_int 0 [0x0])"},
      {GEU, x, cint(10), "gtu (reg:SI 58) (const_int 9 [0x9])"},
      {EQ, op2(PLUS, x, cint(3)), cint(10), "eq (reg:SI 58) (const_int 7 [0x7])"},
      {NE, op2(XOR, x, cint(6)), cint(5), "ne (reg:SI 58) (const_int 3 [0x3])"},
      {EQ, op1(NEG, x), cint(4), "eq (reg:SI 58) (const_int -4 [0xfffffffc])"},
      {LT, op1(NOT, x), cint(0), "ge (reg:SI 58) (const_int 0 [0x0])"},
      {NE, op2(LSHIFTRT, x, cint(31)), cint(0), "lt (reg:SI 58) (const_int 0 [0x0])"},
      {EQ, op2(ASHIFTRT, x, cint(31)), cint(0), "ge (reg:SI 58) (const_int 0 [0x0])"},
      {NE, op2(LT, x, y), cint(0), "lt (reg:SI 58) (reg:SI 59)"},
      {EQ, op2(AND, x, cint(int32_t(0x80000000))), cint(0), "ge (reg:SI 58) (const_int 0 [0x0])"},
      {EQ, op2(ASHIFT, op2(AND, x, cint(0xff)), cint(4)), cint(0x50),
       "eq (subreg:QI (reg:SI 58) 0) (const_int 5 [0x5])"},
      {GTU, op1(ZERO_EXTEND, qx), cint(200), "gtu (reg:QI 70) (const_int -56 [0xffffffc8])"},
      {GT, op1(SIGN_EXTEND, qx), cint(100), "gt (reg:QI 70) (const_int 100 [0x64])"},
      {LTU, op2(ASHIFT, x, cint(2)), op2(ASHIFT, y, cint(2)),
       "ltu (ashift:SI (reg:SI 58) (const_int 2 [0x2])) (ashift:SI (reg:SI 59) (const_int 2 [0x2]))"},
      {LTU, op2(LSHIFTRT, op2(AND, x, cint(-16)), cint(4)), op2(LSHIFTRT, op2(AND, y, cint(-16)), cint(4)),
       "ltu (and:SI (reg:SI 58) (const_int -16 [0xfffffff0])) (and:SI (reg:SI 59) (const_int -16 "
       "[0xfffffff0]))"},
      {LT, op1(NOT, x), op1(NOT, y), "gt (reg:SI 58) (reg:SI 59)"},
      {LT, op2(PLUS, op1(ABS, x), cint(-1)), cint(0), "eq (reg:SI 58) (const_int 0 [0x0])"},
      {GE, op2(IOR, op2(PLUS, x, cint(-1)), x), cint(0), "gt (reg:SI 58) (const_int 0 [0x0])"},
      {LT, op2(MINUS, op2(ASHIFTRT, x, cint(31)), x), cint(0), "gt (reg:SI 58) (const_int 0 [0x0])"},
      {LT, op1(NEG, op2(LSHIFTRT, x, cint(1))), cint(0), "ne (lshiftrt:SI (reg:SI 58) (const_int 1 [0x1])) (const_int 0 [0x0])"},
      {LE, op1(NEG, op2(ASHIFTRT, x, cint(2))), cint(0), "ge (reg:SI 58) (const_int 0 [0x0])"},
      {LE, op1(NEG, op2(ASHIFTRT, x, cint(1))), cint(0), "le (neg:SI (ashiftrt:SI (reg:SI 58) (const_int 1 [0x1]))) (const_int 0 [0x0])"},
      // -x may be the most negative number itself.
      {LE, op1(NEG, x), cint(0), "le (neg:SI (reg:SI 58)) (const_int 0 [0x0])"},
      {GTU, op1(NEG, x), cint(0), "ne (reg:SI 58) (const_int 0 [0x0])"},
      {LT, op2(ROTATE, x, cint(3)), cint(0), "ne (zero_extract:SI (reg:SI 58) (const_int 1 [0x1]) (const_int 28 [0x1c])) (const_int 0 [0x0])"},
      {GE, op2(ASHIFT, x, cint(4)), cint(0), "eq (zero_extract:SI (reg:SI 58) (const_int 1 [0x1]) (const_int 27 [0x1b])) (const_int 0 [0x0])"},
      {NE, op2(AND, op2(ASHIFT, cint(1), y), x), cint(0),
       "ne (zero_extract:SI (reg:SI 58) (const_int 1 [0x1]) (reg:SI 59)) (const_int 0 [0x0])"},
      {EQ, op2(AND, op2(LSHIFTRT, op1(NOT, x), cint(5)), cint(1)), cint(0),
       "ne (zero_extract:SI (reg:SI 58) (const_int 1 [0x1]) (const_int 5 [0x5])) (const_int 0 [0x0])"},
      {GT, op2(ASHIFT, op2(LSHIFTRT, x, cint(8)), cint(4)), cint(0x160),
       "gt (lshiftrt:SI (reg:SI 58) (const_int 8 [0x8])) (const_int 22 [0x16])"},
      {GT, op2(ASHIFT, op2(LSHIFTRT, x, cint(4)), cint(4)), cint(0x160),
       "gt (ashift:SI (lshiftrt:SI (reg:SI 58) (const_int 4 [0x4])) (const_int 4 [0x4])) (const_int 352 [0x160])"},
      {GT, op2(LSHIFTRT, op2(AND, x, cint(-8)), cint(3)), cint(5),
       "gtu (and:SI (reg:SI 58) (const_int -8 [0xfffffff8])) (const_int 40 [0x28])"},
      {LT, op2(ASHIFTRT, op2(AND, x, cint(-4)), cint(2)), cint(-3),
       "lt (and:SI (reg:SI 58) (const_int -4 [0xfffffffc])) (const_int -12 [0xfffffff4])"},
      {GT, op2(ASHIFTRT, op2(ASHIFT, x, cint(24)), cint(24)), cint(-5), "ge (subreg:QI (reg:SI 58) 0) (const_int -4 [0xfffffffc])"},
      {LT, op2(ASHIFTRT, op2(PLUS, op2(ASHIFT, x, cint(16)), cint(0x30000)), cint(16)), cint(-7),
       "lt (plus:HI (subreg:HI (reg:SI 58) 0) (const_int 3 [0x3])) (const_int -7 [0xfffffff9])"},
      {EQ, op2(ASHIFTRT, x, cint(3)), cint(0), "eq (lshiftrt:SI (reg:SI 58) (const_int 3 [0x3])) (const_int 0 [0x0])"},
      {EQ, gen_rtx(ZERO_EXTRACT, SI, cint(16), cint(1), y), cint(0), "ne (reg:SI 59) (const_int 4 [0x4])"},
      {EQ, gen_rtx_SUBREG(QI, op2(AND, x, cint(15)), 0), cint(3), "eq (subreg:QI (and:SI (reg:SI 58) (const_int 15 [0xf])) 0) (const_int 3 [0x3])"},
      {LT, op2(ASHIFTRT, op2(ASHIFT, gen_rtx_SUBREG(SI, qx, 0), cint(24)), cint(24)),
       op2(ASHIFTRT, op2(ASHIFT, gen_rtx_SUBREG(SI, gen_rtx_REG(QI, 71), 0), cint(24)), cint(24)),
       "lt (reg:QI 70) (reg:QI 71)"},
      {LTU, op2(ASHIFTRT, op2(ASHIFT, gen_rtx_SUBREG(SI, qx, 0), cint(24)), cint(24)),
       op2(ASHIFTRT, op2(ASHIFT, gen_rtx_SUBREG(SI, gen_rtx_REG(QI, 71), 0), cint(24)), cint(24)),
       "ltu (sign_extend:SI (reg:QI 70)) (sign_extend:SI (reg:QI 71))"},
      // A constant goes second.
      {LT, cint(3), x, "gt (reg:SI 58) (const_int 3 [0x3])"},
      // Signed order of shifted values is not the order of the values.
      {LT, op2(ASHIFT, x, cint(1)), op2(ASHIFT, y, cint(1)),
       "lt (ashift:SI (reg:SI 58) (const_int 1 [0x1])) (ashift:SI (reg:SI 59) (const_int 1 [0x1]))"},
  };
  for (const row &row : rows) {
    rtx op0 = row.op0, op1v = row.op1;
    std::string before = std::string(rtx_name(row.code)) + " " + flat(op0) + " " + flat(op1v);
    // The code is returned while the operands are rewritten through the pointers, which is why the
    // row's operands are copied to locals and described beforehand.
    rtx_code code = canonicalize_comparison(row.code, &op0, &op1v);
    EXPECT_EQ(std::string(rtx_name(code)) + " " + flat(op0) + " " + flat(op1v), row.expected) << before;
  }
}

// Random expressions over two registers, checked against their values:
// known bits never exclude a bit the value has, sign copies never exceed
// the value's, and reduced shifts and canonical comparisons keep the
// value of the original for every input tried.
class Generator {
 public:
  explicit Generator(rtx x, rtx y) : x_(x), y_(y) {}
  // A linear congruential step. The result comes from the high part of the state because the low
  // bits of such a sequence repeat quickly. It has 31 bits, so it is never negative as an int32_t.
  // The same starting state gives the same sequence.
  uint32_t next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state_ >> 33);
  }
  // Gives 0 to n - 1; n must be positive, since it is the divisor.
  int pick(int n) { return int(next() % uint32_t(n)); }
  void seed(uint64_t value) { state_ = value; }
  // Two draws in three take a value from the table, which holds small numbers, masks, powers of
  // two and the ends of the signed range, where rewrites are most likely to meet an edge case. The
  // rest are arbitrary 31-bit numbers.
  rtx constant() {
    static const int32_t values[] = {0, 1, 2, 3, 7, 8, 15, 16, 31, 127, 128, 255, 256, -1, -2, -8, -256,
                                     0x7fffffff, int32_t(0x80000000), 0xff00, 0x0ff0, -65536};
    return cint(pick(3) ? values[pick(int(std::size(values)))] : int32_t(next()));
  }
  rtx shift_count() { return cint(pick(32)); }
  // A QImode expression.
  rtx narrow(int depth) {
    if (depth <= 0 || pick(4) == 0) {
      switch (pick(3)) {
        case 0: return gen_rtx_SUBREG(QI, x_, 0);
        case 1: return gen_rtx_SUBREG(QI, y_, 0);
        // A QImode constant has to be held in sign-extended form: 200, for instance, is stored as
        // -56.
        default: return cint(mode_width_truncate(int32_t(next()), QI));
      }
    }
    static const rtx_code ops[] = {PLUS, MINUS, AND, IOR, XOR, MULT};
    static const rtx_code shifts[] = {ASHIFT, LSHIFTRT, ASHIFTRT, ROTATE};
    switch (pick(4)) {
      case 0: case 1: return op2(ops[pick(6)], narrow(depth - 1), narrow(depth - 1), QI);
      case 2: return op2(shifts[pick(4)], narrow(depth - 1), cint(pick(8)), QI);
      default: return op1(pick(2) ? NEG : NOT, narrow(depth - 1), QI);
    }
  }
  // Draws an SImode expression. The rarer kinds are tried first, each with its own small chance,
  // and what falls through gets an ordinary binary operation, shift, unary operation or
  // comparison. QImode parts enter through an explicit extension, so the modes stay consistent.
  rtx expr(int depth) {
    if (depth <= 0 || pick(5) == 0) {
      switch (pick(4)) {
        case 0: return x_;
        case 1: return y_;
        case 2: return constant();
        default: return pick(2) ? op1(ZERO_EXTEND, gen_rtx_SUBREG(QI, x_, 0)) : op1(SIGN_EXTEND, gen_rtx_SUBREG(HI, y_, 0));
      }
    }
    if (pick(8) == 0) return op1(pick(2) ? ZERO_EXTEND : SIGN_EXTEND, narrow(depth - 1));
    if (pick(10) == 0) {
      static const rtx_code divisions[] = {UDIV, UMOD, DIV, MOD};
      // The divisor can be 0, and then the expression has no defined value. Such inputs are not
      // avoided here; the test skips those that the evaluator reports as undefined.
      return op2(divisions[pick(4)], expr(depth - 1), pick(3) ? constant() : expr(depth - 1));
    }
    if (pick(12) == 0)
      return gen_rtx(IF_THEN_ELSE, SI, op2(NE, expr(depth - 1), cint(0)), expr(depth - 1), expr(depth - 1));
    if (pick(12) == 0) {
      // The length is 1 to 16 and the position 0 to 32 - len, so the field ends within the word: a
      // length of 16 allows positions up to 16.
      int len = 1 + pick(16), pos = pick(33 - len);
      return gen_rtx(pick(2) ? ZERO_EXTRACT : SIGN_EXTRACT, SI, expr(depth - 1), cint(len), cint(pos));
    }
    if (pick(16) == 0) {
      static const rtx_code minmax[] = {SMIN, SMAX, UMIN, UMAX};
      return op2(minmax[pick(4)], expr(depth - 1), pick(2) ? constant() : expr(depth - 1));
    }
    // AND and IOR appear twice to be drawn twice as often as the other operations.
    static const rtx_code binary[] = {PLUS, MINUS, MULT, AND, IOR, XOR, AND, IOR};
    static const rtx_code shifts[] = {ASHIFT, LSHIFTRT, ASHIFTRT, ROTATE};
    static const rtx_code compares[] = {EQ, NE, LT, LE, GT, GE, LTU, LEU, GTU, GEU};
    switch (pick(6)) {
      case 0: case 1: {
        // The operands are drawn in separate statements, which fixes the order of the draws; C++
        // leaves the order in which call arguments are evaluated open.
        rtx a = expr(depth - 1);
        rtx b = pick(2) ? constant() : expr(depth - 1);
        return op2(binary[pick(8)], a, b);
      }
      case 2: return op2(shifts[pick(4)], expr(depth - 1), shift_count());
      case 3:
        // A variable count is masked to 0..15, which keeps it below the width of the word whatever
        // y holds.
        if (pick(4) == 0) return op2(shifts[pick(4)], pick(2) ? constant() : expr(depth - 1), op2(AND, y_, cint(15)));
        return op2(shifts[pick(4)], expr(depth - 1), shift_count());
      case 4: return op1(pick(3) == 0 ? ABS : pick(2) ? NEG : NOT, expr(depth - 1));
      default: return op2(compares[pick(10)], expr(depth - 1), pick(2) ? constant() : expr(depth - 1));
    }
  }

 private:
  rtx x_, y_;
  uint64_t state_ = 12345;
};

// The values of e on x = vx and y = vy (e's mode, or mode for constants),
// and whether they are defined.
struct Evaluator {
  combine_test::value_evaluator v;
  int y_slot = 1;
  uint32_t x = 0, y = 0;
  // Sticky: eval can clear it but not set it. The caller sets it to true before a group of
  // evaluations and can then check once whether all of them were defined.
  bool ok = true;

  // Loads both registers and resets the evaluator before each evaluation, so one call leaves
  // nothing behind for the next except ok. The mode argument matters just for a constant, which
  // has no mode of its own: -1 asked in QI gives 0xff.
  uint32_t eval(rtx e, machine_mode mode = SI) {
    v.regs[0] = x;
    v.regs[y_slot] = y;
    v.reset();
    uint32_t r = v.value(e);
    ok = ok && v.ok();
    return mode_of(e) == VOID ? r & mode_mask(mode) : r;
  }
};

TEST_F(CombineBits, RandomExpressionsKeepTheirValues) {
  Generator gen(r(0), r(1));
  Evaluator ev;
  // The evaluator indexes its registers relative to the first one, so x goes in slot 0 and y in
  // the slot given by the difference of the two register numbers.
  ev.v.first_reg = reg_number(r(0));
  ev.y_slot = reg_number(r(1)) - reg_number(r(0));
  static const uint32_t inputs[] = {0, 1, 2, 0x7f, 0x80, 0xff, 0x100, 0x7fff, 0x8000, 0xffff, 0x7fffffff,
                                    0x80000000, 0x80000001, 0xfffffffe, 0xffffffff, 0x12345678, 0xdeadbeef};
  static const rtx_code shifts[] = {ASHIFT, LSHIFTRT, ASHIFTRT, ROTATE, ROTATERT};
  static const rtx_code compares[] = {EQ, NE, LT, LE, GT, GE, LTU, LEU, GTU, GEU};
  // The seed and the number of rounds can be set from the environment, to repeat a run or to make
  // a longer one. Base 0 accepts the seed in decimal or with a 0x prefix.
  if (const char *seed = std::getenv("COMBINE_TEST_SEED")) gen.seed(std::strtoull(seed, nullptr, 0));
  int rounds = std::getenv("COMBINE_TEST_ROUNDS") ? std::atoi(std::getenv("COMBINE_TEST_ROUNDS")) : 4000;
  int checked = 0;
  for (int round = 0; round < rounds; round++) {
    rtx e = gen.expr(3);
    std::string text = flat(e);
    uint32_t known = nonzero_bits(e, SI);
    int copies = sign_copy_count(e, SI);
    rtx_code scode = shifts[gen.pick(5)];
    int count = gen.pick(32);
    // The reduction gets a copy because it may change its operand in place; e itself must stay
    // intact, being evaluated below as the reference.
    rtx shifted = reduce_constant_shift(nullptr, scode, SI, copy_rtx(e), count);
    rtx_code ccode = compares[gen.pick(10)];
    rtx c0 = copy_rtx(e), c1 = gen.pick(2) ? gen.constant() : gen.expr(1);
    // Copied before canonicalisation, which rewrites c0 and c1 through their pointers. Without the
    // copies both sides of the later check could share changed parts and agree for the wrong
    // reason.
    rtx original_compare = op2(ccode, copy_rtx(c0), copy_rtx(c1));
    rtx_code new_code = canonicalize_comparison(ccode, &c0, &c1);
    rtx new_compare = op2(new_code, c0, c1);
    for (uint32_t vx : inputs) {
      for (int k = 0; k < 3; k++) {
        ev.x = vx;
        // Three values of y for each x: equal to x, random, and one from the edge list. Equal
        // operands matter for comparisons and differences, and random values would hardly ever
        // produce them.
        ev.y = k == 0 ? vx : k == 1 ? gen.next() : inputs[gen.pick(int(std::size(inputs)))];
        // Set once for each input, so the original and the rewritten expressions are evaluated
        // under the same setting.
        ev.v.garbage = gen.next();
        ev.ok = true;
        uint32_t v = ev.eval(e);
        if (!ev.ok) continue;
        checked++;
        // A one in a position that the mask calls zero would disprove the mask. The opposite is
        // allowed: the mask may name bits that happen to be zero for this input.
        ASSERT_EQ(v & ~known, 0u) << text << " x=" << ev.x << " y=" << ev.y;
        // Counts the leading bits equal to the sign bit, starting from the sign bit itself. For
        // 0x7f the top 25 bits are zero, so the count is 25, and any claim up to 25 is correct.
        int actual = 1;
        while (actual < 32 && ((v >> (31 - actual)) & 1) == (v >> 31)) actual++;
        ASSERT_LE(copies, actual) << text << " x=" << ev.x << " y=" << ev.y;
        rtx plain = op2(scode, e, cint(count));
        uint32_t want = ev.eval(plain);
        // A CLOBBER as the result carries no value to compare. If the plain shift is undefined for
        // this input there is nothing to preserve either.
        if (ev.ok && code_of(shifted) != CLOBBER) {
          uint32_t got = ev.eval(shifted);
          ASSERT_TRUE(ev.v.known) << "cannot evaluate " << flat(shifted);
          // ok was still true after the original had been evaluated, so a false value here means
          // that the reduced form is undefined where the original was not.
          ASSERT_TRUE(ev.ok) << rtx_name(scode) << " " << count << " of " << text << " gave undefined " << flat(shifted);
          ASSERT_EQ(got, want) << rtx_name(scode) << " " << count << " of " << text << " gave " << flat(shifted) << " x=" << ev.x << " y=" << ev.y;
        }
        // The shift may have left ok false, and that must not stop the comparison from being
        // checked.
        ev.ok = true;
        uint32_t truth = ev.eval(original_compare);
        if (ev.ok) {
          uint32_t now = ev.eval(new_compare);
          ASSERT_TRUE(ev.v.known) << "cannot evaluate " << flat(new_compare);
          ASSERT_TRUE(ev.ok) << flat(original_compare) << " became undefined " << flat(new_compare);
          ASSERT_EQ(now, truth) << flat(original_compare) << " became " << flat(new_compare) << " x=" << ev.x << " y=" << ev.y;
        }
      }
    }
  }
  // Inputs with undefined values are skipped, so this makes sure that enough were really compared.
  // A round offers 17 x 3 = 51 inputs, and with the default 4000 rounds more than 10000 checks are
  // required in total.
  EXPECT_GT(checked, rounds * 5 / 2);

  // The same in QImode.
  for (int round = 0; round < rounds / 2; round++) {
    rtx e = gen.narrow(3);
    std::string text = flat(e);
    uint32_t known = nonzero_bits(e, QI);
    int copies = sign_copy_count(e, QI);
    rtx_code scode = shifts[gen.pick(5)];
    int count = gen.pick(8);
    rtx shifted = reduce_constant_shift(nullptr, scode, QI, copy_rtx(e), count);
    rtx_code ccode = compares[gen.pick(10)];
    rtx c0 = copy_rtx(e), c1 = gen.pick(2) ? cint(mode_width_truncate(int32_t(gen.next()), QI)) : gen.narrow(1);
    rtx original_compare = op2(ccode, copy_rtx(c0), copy_rtx(c1));
    rtx_code new_code = canonicalize_comparison(ccode, &c0, &c1);
    rtx new_compare = op2(new_code, c0, c1);
    for (uint32_t vx : inputs) {
      ev.x = vx;
      ev.y = gen.next();
      ev.v.garbage = gen.next();
      ev.ok = true;
      uint32_t v = ev.eval(e, QI);
      if (!ev.ok) continue;
      // Just the low eight bits belong to the value, so the mask's claims about higher bits are
      // left out of the check.
      ASSERT_EQ(v & ~known & 0xff, 0u) << text << " x=" << ev.x << " y=" << ev.y;
      int actual = 1;
      while (actual < 8 && ((v >> (7 - actual)) & 1) == ((v >> 7) & 1)) actual++;
      ASSERT_LE(copies, actual) << text << " x=" << ev.x << " y=" << ev.y;
      uint32_t want = ev.eval(op2(scode, e, cint(count), QI));
      if (ev.ok && code_of(shifted) != CLOBBER) {
        uint32_t got = ev.eval(shifted, QI);
        ASSERT_TRUE(ev.v.known) << "cannot evaluate " << flat(shifted);
        ASSERT_TRUE(ev.ok) << rtx_name(scode) << " " << count << " of " << text << " gave undefined " << flat(shifted);
        // The reduced form may be a plain constant or have bits above the byte, so it is cut to
        // eight bits before it is compared.
        ASSERT_EQ(got & 0xff, want) << rtx_name(scode) << " " << count << " of " << text << " gave " << flat(shifted);
      }
      // As in the SImode loop, an undefined shift must not hide the comparison check.
      ev.ok = true;
      uint32_t truth = ev.eval(original_compare);
      if (ev.ok) {
        uint32_t now = ev.eval(new_compare);
        ASSERT_TRUE(ev.v.known) << "cannot evaluate " << flat(new_compare);
        ASSERT_TRUE(ev.ok) << flat(original_compare) << " became undefined " << flat(new_compare);
        ASSERT_EQ(now, truth) << flat(original_compare) << " became " << flat(new_compare) << " x=" << ev.x << " y=" << ev.y;
      }
    }
  }
}

}  // namespace
