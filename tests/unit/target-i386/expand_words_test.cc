// Double words and strings: the order of the word moves of a long move,
// DImode shifts by constants, block copies and the string length.
#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/toplev.h"
#include "target-i386/i386-expand.h"
#include "target-i386/i386.h"
#include "tests/unit/target-i386/expand_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// These tests use hard registers and set reload_done, since the splits and constant shifts are
// examined as they run after reload. Register 0 is eax, 1 is edx and 2 is ecx, and a DImode value
// in register 0 has its low word in eax and its high word in edx.
class Words : public ExpandTest {
 protected:
  void SetUp() override {
    ExpandTest::SetUp();
    reload_done = 1;
  }
  void TearDown() override {
    // reload_done is a global, so it goes back to 0 before the fixture ends the function and other
    // tests run.
    reload_done = 0;
    ExpandTest::TearDown();
  }
  // The destination of each move emitted.
  Strings destinations() {
    // Looks at plain sets only. An insn whose pattern is a parallel, such as an addition that
    // clobbers the flags, is left out.
    Strings out;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (code_of(insn) == INSN && code_of(insn_pattern(insn)) == SET) out.push_back(flat(set_dest(insn_pattern(insn))));
    return out;
  }
};

TEST_F(Words, LongMoveLoadsTheAddressWordLast) {
  // eax is both the address and the low half of the destination. Loading it first would destroy
  // the address needed for the high word, so edx has to be loaded first.
  rtx ops[8] = {hreg(DI, 0), memory(DI, hreg(SI, 0))};
  ix86_split_long_move(ops);
  EXPECT_EQ(destinations(), (Strings{"(reg:SI 1 edx)", "(reg:SI 0 eax)"}));
}

TEST_F(Words, LongMoveWithTwoCollisionsAddressesThroughTheLastWord) {
  // Both halves of the destination occur in the address, so neither order of loads would work
  // alone. The sum is formed in edx, the low word is read through it into eax, and the high word
  // at offset 4 overwrites edx last.
  rtx ops[8] = {hreg(DI, 0), memory(DI, plus(hreg(SI, 0), hreg(SI, 1)))};
  ix86_split_long_move(ops);
  EXPECT_EQ(emitted(), (Strings{"(set (reg:SI 1 edx) (plus:SI (reg:SI 0 eax) (reg:SI 1 edx)))",
                                "(set (reg:SI 0 eax) (mem:SI (reg:SI 1 edx)))",
                                "(set (reg:SI 1 edx) (mem:SI (plus:SI (reg:SI 1 edx) (const_int 4))))"}));
}

TEST_F(Words, PushOfALongDoubleMovesTheStackBySixteen) {
  rtx ops[8] = {memory(TF, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg)), hreg(TF, 8 + 0)};
  ops[1] = hreg(TF, 0);
  ix86_split_long_move(ops);
  Strings lines = emitted();
  // One insn lowers the stack by 4 and three push a word of 4 bytes each: 4 + 3 * 4 = 16. The
  // words go from the highest, ecx, down to eax, as the stack grows downwards.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("(const_int -4)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("(reg:SI 2 ecx)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[3].find("(reg:SI 0 eax)"), std::string::npos) << lines[3];
}

TEST_F(Words, ShiftsByConstants) {
  // Counts of 32 or more move a whole word and shift by the rest. For 40 to the left, eax goes to
  // edx, eax is cleared and edx is shifted by 40 - 32 = 8. For 32 nothing remains to shift. For
  // the arithmetic shift by 63 both words end as copies of the sign, each made by a shift of 31.
  struct row {
    void (*shift)(rtx *, rtx);
    int count;
    Strings insns;
  } rows[] = {
      {ix86_emit_di_shift_left, 40,
       {"(set (reg:SI 1 edx) (reg:SI 0 eax))", "(set (reg:SI 0 eax) (const_int 0))",
        "(parallel [(set (reg:SI 1 edx) (ashift:SI (reg:SI 1 edx) (const_int 8))) (clobber (reg:CC 17 flags))])"}},
      {ix86_emit_di_shift_left, 32, {"(set (reg:SI 1 edx) (reg:SI 0 eax))", "(set (reg:SI 0 eax) (const_int 0))"}},
      {ix86_emit_di_shift_right_arith, 63,
       {"(set (reg:SI 0 eax) (reg:SI 1 edx))", "(set (reg:SI 1 edx) (reg:SI 0 eax))",
        "(parallel [(set (reg:SI 1 edx) (ashiftrt:SI (reg:SI 1 edx) (const_int 31))) (clobber (reg:CC 17 flags))])",
        "(parallel [(set (reg:SI 0 eax) (ashiftrt:SI (reg:SI 0 eax) (const_int 31))) (clobber (reg:CC 17 flags))])"}},
  };
  for (row &r : rows) {
    // The operands are built anew for each row, so a change made to the array by one shift cannot
    // reach the next.
    rtx ops[3] = {hreg(DI, 0), hreg(DI, 0), gen_rtx_CONST_INT(VOID, r.count)};
    r.shift(ops, nullptr);
    EXPECT_EQ(emitted(), r.insns) << r.count;
    delete_insns_since(nullptr);
  }
}

// The lines that contain a text.
Strings containing(const Strings &lines, const std::string &text) {
  Strings out;
  for (const std::string &line : lines)
    if (line.find(text) != std::string::npos) out.push_back(line);
  return out;
}

// Derived from ExpandTest and not from Words, so reload_done stays 0 and the expanders can make
// new pseudos.
class StringOps : public ExpandTest {
 protected:
  // Each call takes a new pseudo for the address, so two calls give two distinct blocks.
  rtx block() { return memory(BLK, gen_reg_rtx(SI)); }
};

TEST_F(StringOps, SevenByteCopy) {
  // The addresses in registers 60 and 61, the direction flag cleared.
  const Strings prologue = {"(set (reg:SI 60) (reg:SI 58))", "(set (reg:SI 61) (reg:SI 59))",
                         "(set (reg:SI 19 dirflag) (const_int 0))"};
  // Returns the whole chain after copying 7 bytes with an alignment of 4. A result of 1 means that
  // the copy was expanded inline. After start the numbering begins again, so one prologue text
  // serves both levels.
  auto copy_of_seven = [&]() {
    rtx dest = block(), src = block();
    EXPECT_EQ(ix86_expand_block_copy(dest, src, cint(7), cint(4)), 1);
    return emitted();
  };
  // Not optimising: one byte-wise rep movs of 7.
  Strings at_o0 = prologue;
  // Register 62 counts bytes here. The parallel describes the state after the loop: the count is 0
  // and both addresses have moved on by the old count.
  at_o0.insert(at_o0.end(),
               {"(set (reg:SI 62) (const_int 7))",
                "(parallel [(set (reg:SI 62) (const_int 0)) (set (reg:SI 60) (plus:SI (reg:SI 60) (reg:SI 62))) "
                "(set (reg:SI 61) (plus:SI (reg:SI 61) (reg:SI 62))) (set (mem:BLK (reg:SI 60)) (mem:BLK (reg:SI 61))) "
                "(use (reg:SI 62)) (use (reg:SI 19 dirflag))])"});
  EXPECT_EQ(copy_of_seven(), at_o0);

  // Optimising: one word by rep movs, then a half word and a byte, each
  // loaded, stored and stepped over.
  start({"-O2"});
  Strings at_o2 = prologue;
  // 7 bytes are 1 word and 3 more bytes, which are copied as 2 + 1. Register 62 now counts words,
  // so the addresses advance by the count shifted left by 2.
  at_o2.insert(at_o2.end(),
               {"(set (reg:SI 62) (const_int 1))",
                "(parallel [(set (reg:SI 62) (const_int 0)) (set (reg:SI 60) (plus:SI (ashift:SI (reg:SI 62) "
                "(const_int 2)) (reg:SI 60))) (set (reg:SI 61) (plus:SI (ashift:SI (reg:SI 62) (const_int 2)) "
                "(reg:SI 61))) (set (mem:BLK (reg:SI 60)) (mem:BLK (reg:SI 61))) (use (reg:SI 62)) (use (reg:SI 19 "
                "dirflag))])",
                "(set (reg:HI 63) (mem:HI (reg:SI 61)))", "(set (mem:HI (reg:SI 60)) (reg:HI 63))",
                "(parallel [(set (reg:SI 60) (plus:SI (reg:SI 60) (const_int 2))) (clobber (reg:CC 17 flags))])",
                "(parallel [(set (reg:SI 61) (plus:SI (reg:SI 61) (const_int 2))) (clobber (reg:CC 17 flags))])",
                "(set (reg:QI 64) (mem:QI (reg:SI 61)))", "(set (mem:QI (reg:SI 60)) (reg:QI 64))",
                "(parallel [(set (reg:SI 60) (plus:SI (reg:SI 60) (const_int 1))) (clobber (reg:CC 17 flags))])",
                "(parallel [(set (reg:SI 61) (plus:SI (reg:SI 61) (const_int 1))) (clobber (reg:CC 17 flags))])"});
  EXPECT_EQ(copy_of_seven(), at_o2);
}

TEST_F(StringOps, UnknownSizesWithoutAlignmentAreLeftToTheLibrary) {
  start({"-O2"});
  rtx count = gen_reg_rtx(SI);
  // A result of 0 tells the caller that nothing was expanded, and the chain must then be empty so
  // that a library call can take its place.
  EXPECT_EQ(ix86_expand_block_copy(block(), block(), count, const_int_0), 0);
  EXPECT_EQ(emitted(), Strings{});
  start({"-O2", "-minline-all-stringops"});
  // start has replaced the emit status, so the count needs a register of the new function.
  count = gen_reg_rtx(SI);
  EXPECT_EQ(ix86_expand_block_copy(block(), block(), count, const_int_0), 1);
  // The alignment prologue tests bits 0 and 1 of the destination.
  Strings lines = emitted();
  EXPECT_EQ(containing(lines, "(and:SI").size(), 4u);
}

TEST_F(StringOps, StringLengthUnrolledOnlyWithKnownAlignment) {
  start({"-O2", "-mcpu=pentium"});
  rtx result = gen_reg_rtx(SI);
  // With an alignment of 0 the expander declines and leaves the chain empty, while the same call
  // with 4 succeeds.
  EXPECT_EQ(ix86_expand_string_length(result, block(), const_int_0, const_int_0), 0);
  EXPECT_EQ(emitted(), Strings{});
  EXPECT_EQ(ix86_expand_string_length(result, block(), const_int_0, gen_rtx_CONST_INT(VOID, 4)), 1);
  Strings lines = emitted();
  // The two constants belong to the well-known test for a zero byte in a word: (w + 0xfefefeff) &
  // ~w & 0x80808080. Adding the first subtracts 0x01010101 modulo 2^32. For w = 0x41004141 the
  // result is 0x00800000, which marks the zero byte; a word without a zero byte gives 0.
  EXPECT_EQ(containing(lines, "(const_int -16843009)").size(), 1u);  // 0xfefefeff
  EXPECT_EQ(containing(lines, "(const_int -2139062144)").size(), 1u);  // 0x80808080
}

}  // namespace
