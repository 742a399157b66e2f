// Moves and arithmetic brought into the shape of one insn: memory to
// memory, pushes, floating constants, clearing a register, two-address
// binary and unary operations.
#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/toplev.h"
#include "regalloc/reload1.h"
#include "target-i386/i386-expand.h"
#include "tests/unit/target-i386/expand_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Expected texts name pseudos by number: the first gen_reg_rtx of a test gives register 58, and
// temporaries made by an expander follow those made by the test. Adding a gen_reg_rtx call to a
// test therefore shifts the numbers expected after it.
class Moves : public ExpandTest {
 protected:
  // The reload flags are globals that some tests set to 1. Without the reset, a later test would
  // expand as if during or after reload.
  void TearDown() override {
    reload_running = 0;
    reload_done = 0;
    ExpandTest::TearDown();
  }
  rtx push(machine_mode mode) { return memory(mode, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg)); }
};
using MovesDeathTest = Moves;

TEST_F(Moves, MemoryToMemoryGoesThroughARegister) {
  // Registers 58 and 59 hold the addresses, so the temporary that carries the byte is 60.
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  rtx ops[2] = {memory(QI, a), memory(QI, b)};
  ix86_expand_scalar_move(QI, ops);
  EXPECT_EQ(emitted(), (Strings{"(set (reg:QI 60) (mem:QI (reg:SI 59)))", "(set (mem:QI (reg:SI 58)) (reg:QI 60))"}));
}

TEST_F(Moves, PushesOfMemory) {
  rtx a = gen_reg_rtx(SI);
  // A byte push moves the stack by two bytes: the byte goes through a
  // register.
  rtx byte[2] = {push(QI), memory(QI, a)};
  ix86_expand_scalar_move(QI, byte);
  EXPECT_EQ(emitted(), (Strings{"(set (reg:QI 59) (mem:QI (reg:SI 58)))",
                                "(set (mem:QI (pre_dec:SI (reg/f:SI 7 esp))) (reg:QI 59))"}));
  // Empties the chain so that the next check sees only the word push. The pseudo count goes on, so
  // the address is still register 58.
  delete_insns_since(nullptr);
  rtx word[2] = {push(SI), memory(SI, a)};
  ix86_expand_scalar_move(SI, word);
  EXPECT_EQ(emitted(), (Strings{"(set (mem:SI (pre_dec:SI (reg/f:SI 7 esp))) (mem:SI (reg:SI 58)))"}));
}

// The expander changes the operand array in place. Before reload the constant in before[1] is
// replaced by a memory reference to a constant pool symbol, while after reload after[1] must
// remain the very same constant.
TEST_F(Moves, FloatingConstantsComeFromThePoolBeforeReload) {
  rtx two = mode_constants[2][DF];
  rtx before[2] = {gen_reg_rtx(DF), two};
  ix86_expand_scalar_move(DF, before);
  ASSERT_EQ(emitted().size(), 1u);
  ASSERT_EQ(code_of(before[1]), MEM) << emitted()[0];
  EXPECT_TRUE(code_of(mem_address(before[1])) == SYMBOL_REF && symbol_pool_p(mem_address(before[1])))
      << emitted()[0];

  delete_insns_since(nullptr);
  reload_done = 1;
  rtx after[2] = {hreg(DF, 8), two};
  ix86_expand_scalar_move(DF, after);
  EXPECT_EQ(after[1], two);
  EXPECT_EQ(emitted().size(), 1u);
}

// The byte and half word registers are cleared as whole SImode registers. The clobber of the flags
// tells the two forms apart: the default and -Os use the one that destroys the flags, while tuning
// for k6 alone gives a plain set that keeps them. reload_done has to be 1, as clearing before
// reload is an internal error.
TEST_F(Moves, ClearingARegister) {
  reload_done = 1;
  ix86_expand_clear(hreg(QI, 0));
  EXPECT_EQ(emitted(), (Strings{"(parallel [(set (reg:SI 0 eax) (const_int 0)) (clobber (reg:CC 17 flags))])"}));
  delete_insns_since(nullptr);

  start({"-mcpu=k6"});
  reload_done = 1;
  ix86_expand_clear(hreg(HI, 1));
  EXPECT_EQ(emitted(), (Strings{"(set (reg:SI 1 edx) (const_int 0))"}));
  delete_insns_since(nullptr);

  start({"-mcpu=k6", "-Os"});
  reload_done = 1;
  ix86_expand_clear(hreg(SI, 1));
  EXPECT_EQ(emitted(), (Strings{"(parallel [(set (reg:SI 1 edx) (const_int 0)) (clobber (reg:CC 17 flags))])"}));
}

TEST_F(MovesDeathTest, ClearingBeforeReload) {
  diagnostics_to_stderr();
  // The statement of EXPECT_EXIT runs in a child process, so the exit with code 1 does not end the
  // test program. reload_done is still 0 here, which is what triggers the error.
  EXPECT_EXIT(ix86_expand_clear(hreg(SI, 0)), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_expand_clear, at i386.c:20010");
}

// One case of a binary operator: the code, where its three operands come from, and the exact chain
// expected.
struct binary_row {
  rtx_code code;
  int dest, src1, src2;  // 0 the register, 1 the memory, else the constant 4
  Strings insns;
};

// Runs the rows on a register (reg:SI 58) and a memory operand
// (mem:SI (reg:SI 59)).
void check_binary_rows(const std::vector<binary_row> &rows) {
  for (const binary_row &w : rows) {
    rtx r = gen_reg_rtx(SI);
    rtx a = memory(SI, gen_reg_rtx(SI));
    // Equal selectors give the same rtx object, so a row with dest 1 and src2 1 has a destination
    // that matches its second source.
    auto pick = [&](int k) { return k == 0 ? r : k == 1 ? a : cint(4); };
    rtx ops[3] = {pick(w.dest), pick(w.src1), pick(w.src2)};
    // Kept apart because the expander may replace entries of ops. The caller still expects its
    // result in the operand it passed.
    rtx dest = ops[0];
    ix86_expand_binary_operator(w.code, SI, ops);
    EXPECT_EQ(emitted(), w.insns) << rtx_name(w.code);
    EXPECT_EQ(ops[0], dest) << "the caller's destination stays";
    delete_insns_since(nullptr);
    // A fresh emit status makes the next row number its pseudos from 58 again. The function must
    // then be pointed at the new status, as the one it held has been freed.
    free_emit_status(current_emit_status);
    init_emit_status();
    current_function->emit_part = current_emit_status;
  }
}

// Both rows rely on addition being commutative. In the first, mem = reg + mem is turned into mem =
// mem + reg, so the destination matches the first source and one insn is enough. In the second, 4
// + reg becomes reg + 4.
TEST_F(Moves, BinaryOperatorsInPlace) {
  check_binary_rows({
      // Addition works on the memory in place.
      {PLUS, 1, 0, 1,
       {"(parallel [(set (mem:SI (reg:SI 59)) (plus:SI (mem:SI (reg:SI 59)) (reg:SI 58))) (clobber (reg:CC 17 flags))])"}},
      // The immediate goes second.
      {PLUS, 0, 2, 0,
       {"(parallel [(set (reg:SI 58) (plus:SI (reg:SI 58) (const_int 4))) (clobber (reg:CC 17 flags))])"}},
  });
}

// Operands cannot be swapped here. For mem = reg - mem the difference is formed in the new
// register 60 and then stored. For reg = 4 - reg the 4 is first loaded into register 60, and the
// subtraction writes register 58 directly.
TEST_F(Moves, BinaryOperatorsThroughRegisters) {
  check_binary_rows({
      // Subtraction does not commute: a new destination, then the store.
      {MINUS, 1, 0, 1,
       {"(parallel [(set (reg:SI 60) (minus:SI (reg:SI 58) (mem:SI (reg:SI 59)))) (clobber (reg:CC 17 flags))])",
        "(set (mem:SI (reg:SI 59)) (reg:SI 60))"}},
      // A constant first operand of a non-commutative code needs a register.
      {MINUS, 0, 2, 0,
       {"(set (reg:SI 60) (const_int 4))",
        "(parallel [(set (reg:SI 58) (minus:SI (reg:SI 60) (reg:SI 58))) (clobber (reg:CC 17 flags))])"}},
  });
}

// The destination matches the first source, yet with -O2 the memory is not changed in place: it is
// loaded into 61, added into 60 and stored back.
TEST_F(Moves, OptimisingLeavesMemoryToTheCombiner) {
  start({"-O2"});
  rtx r = gen_reg_rtx(SI);
  rtx a = memory(SI, gen_reg_rtx(SI));
  rtx ops[3] = {a, a, r};
  ix86_expand_binary_operator(PLUS, SI, ops);
  EXPECT_EQ(emitted(),
            (Strings{"(set (reg:SI 61) (mem:SI (reg:SI 59)))",
                     "(parallel [(set (reg:SI 60) (plus:SI (reg:SI 61) (reg:SI 58))) (clobber (reg:CC 17 flags))])",
                     "(set (mem:SI (reg:SI 59)) (reg:SI 60))"}));
}

// While reload runs, the patterns come out as plain sets without a clobber of the flags. The
// addition may also have a destination other than its first source, here eax = edx + 8.
TEST_F(Moves, DuringReloadOnlyAdditions) {
  reload_running = 1;
  rtx ops[3] = {hreg(SI, 0), hreg(SI, 1), cint(8)};
  ix86_expand_binary_operator(PLUS, SI, ops);
  EXPECT_EQ(emitted(), (Strings{"(set (reg:SI 0 eax) (plus:SI (reg:SI 1 edx) (const_int 8)))"}));
  delete_insns_since(nullptr);
  rtx unary[2] = {hreg(SI, 0), hreg(SI, 0)};
  ix86_expand_unary_operator(NOT, SI, unary);
  EXPECT_EQ(emitted(), (Strings{"(set (reg:SI 0 eax) (not:SI (reg:SI 0 eax)))"}));
}

TEST_F(MovesDeathTest, DuringReloadOtherOperations) {
  diagnostics_to_stderr();
  reload_running = 1;
  // The unary check below reuses this array. Its first two entries are both eax, so destination
  // and source match, and the error comes from the operation and not from the operands.
  rtx ops[3] = {hreg(SI, 0), hreg(SI, 0), cint(8)};
  EXPECT_EXIT(ix86_expand_binary_operator(MINUS, SI, ops), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_expand_binary_operator, at i386.c:20020");
  EXPECT_EXIT(ix86_expand_unary_operator(NEG, SI, ops), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_expand_unary_operator, at i386.c:20030");
}

TEST_F(Moves, UnaryOperators) {
  rtx a = memory(SI, gen_reg_rtx(SI));
  rtx b = memory(SI, gen_reg_rtx(SI));
  // Matching memory is operated on in place; complement keeps the flags.
  rtx in_place[2] = {a, a};
  ix86_expand_unary_operator(NOT, SI, in_place);
  // Source and destination are different memories, so the value is loaded into 61, negated into 60
  // and stored. Registers 58 and 59 are the two addresses.
  rtx other[2] = {a, b};
  ix86_expand_unary_operator(NEG, SI, other);
  EXPECT_EQ(emitted(),
            (Strings{"(set (mem:SI (reg:SI 58)) (not:SI (mem:SI (reg:SI 58))))",
                     "(set (reg:SI 61) (mem:SI (reg:SI 59)))",
                     "(parallel [(set (reg:SI 60) (neg:SI (reg:SI 61))) (clobber (reg:CC 17 flags))])",
                     "(set (mem:SI (reg:SI 58)) (reg:SI 60))"}));
}

TEST_F(Moves, VectorConstantsComeFromThePool) {
  rtx dest = gen_reg_rtx(V4SF);
  rtx ops[2] = {dest, mode_constants[0][V4SF]};
  ix86_expand_vector_mode_move(V4SF, ops);
  Strings lines = emitted();
  // The pool address takes an insn of its own, which leaves it in register 59 for the load checked
  // next.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "(set (reg:V4SF 58) (mem:V4SF (reg:SI 59)))");
  // No vector move stores a constant: the zero of V4SF goes through a
  // register loaded from the pool; the TImode move takes its zero itself.
  delete_insns_since(nullptr);
  rtx store[2] = {memory(V4SF, gen_reg_rtx(SI)), mode_constants[0][V4SF]};
  ix86_expand_vector_mode_move(V4SF, store);
  lines = emitted();
  ASSERT_GT(lines.size(), 1u);
  // The last insn is the store, and its source must be a register and not the constant vector.
  EXPECT_EQ(lines.back().find("const_vector"), std::string::npos) << lines.back();
  delete_insns_since(nullptr);
  rtx clear[2] = {memory(TI, gen_reg_rtx(SI)), mode_constants[0][TI]};
  ix86_expand_vector_mode_move(TI, clear);
  EXPECT_EQ(emitted().size(), 1u);
}

}  // namespace
