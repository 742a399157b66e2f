// Block moves by pieces, block clears and register groups; bit-field
// stores and extractions.
#include "expand/expmed.h"
#include "expand/expr.h"

#include <cstdio>

#include "expand/function.h"
#include "expand/optabs.h"
#include "rtl/emit-rtl.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/tree.h"
#include "core/toplev.h"

namespace {

using Blocks = ExpandTest;
using BitFields = ExpandTest;

rtx block_at(rtx base) { return gen_rtx_MEM(BLK, base); }

TEST_F(Blocks, PiecesAreCountedWithModesUpToSixteenBytesButCopiedInWords) {
  enable({"movqi", "movhi", "movsi"});
  struct {
    uint32_t length;
    int count;
  } cases[] = {{1, 1}, {4, 1}, {6, 2}, {7, 3}, {16, 4}};
  for (auto c : cases) EXPECT_EQ(move_by_pieces_ninsns(c.length, 8), c.count) << c.length;
  // With a 16-byte move the count says one move, the copy still takes four.
  enable({"movti"});
  EXPECT_EQ(move_by_pieces_ninsns(16, 8), 1);
  move_by_pieces(block_at(pseudo(SI)), block_at(pseudo(SI)), 16, 8);
  EXPECT_EQ(insns(),
            "(set (mem:SI r58) (mem:SI r59))\n"
            "(set (mem:SI (plus:SI r58 4)) (mem:SI (plus:SI r59 4)))\n"
            "(set (mem:SI (plus:SI r58 8)) (mem:SI (plus:SI r59 8)))\n"
            "(set (mem:SI (plus:SI r58 12)) (mem:SI (plus:SI r59 12)))");
}

TEST_F(Blocks, SixBytesAreAWordAndAHalfWordCopiedFromTheStartOrPushedFromTheEnd) {
  enable({"movqi", "movhi", "movsi"});
  rtx to = block_at(pseudo(SI)), from = block_at(pseudo(SI));
  move_by_pieces(to, from, 6, 8);
  EXPECT_EQ(insns(),
            "(set (mem:SI r58) (mem:SI r59))\n"
            "(set (mem:HI (plus:SI r58 4)) (mem:HI (plus:SI r59 4)))");
  delete_insns_since(nullptr);
  move_by_pieces(nullptr, from, 6, 8);
  EXPECT_EQ(insns(),
            "(set (mem:SI (pre_dec:SI r7)) (mem:SI (plus:SI r59 2)))\n"
            "(set (mem:HI (pre_dec:SI r7)) (mem:HI r59))");
}

TEST_F(Blocks, ALengthThePiecesCannotCoverIsAnInternalError) {
  enable({"movsi"});
  diagnostics_to_stderr();
  EXPECT_DEATH(move_by_pieces_ninsns(6, 8), "in move_by_pieces_ninsns, at expr.c:1541");
  EXPECT_DEATH(emit_block_move(pseudo(SI), block_at(pseudo(SI)), cint(4)), "in emit_block_move, at expr.c:1683");
  EXPECT_DEATH(emit_block_move(gen_rtx_fmt_ee(CONCAT, BLK, pseudo(SI), pseudo(SI)), block_at(pseudo(SI)), cint(8)),
               "in emit_block_move, at expr.c:1690");
}

TEST_F(Blocks, ClearingAWholeRegisterIsOneMoveOfZero) {
  enable({"movdi", "movsi"});
  EXPECT_EQ(clear_block_storage(pseudo(DI), cint(8)), nullptr);
  EXPECT_EQ(insns(), "(set r58:DI 0)");
}

TEST_F(Blocks, ShortClearsAreStoresByPieces) {
  enable({"movqi", "movhi", "movsi"});
  clear_block_storage(block_at(pseudo(SI)), cint(7));
  EXPECT_EQ(insns(),
            "(set (mem:SI r58) 0)\n"
            "(set (mem:HI (plus:SI r58 4)) 0)\n"
            "(set (mem:QI (plus:SI r58 6)) 0)");
}

// The libraries' fill of a read-only object being initialised is
// followed by a clobber of it, so that no read moves before the call.
TEST_F(Blocks, ALibraryFillOfAReadOnlyObjectIsFollowedByAClobber) {
  enable({"movqi", "movhi", "movsi", "addsi3"});
  // The routine's declaration is written out.
  FILE *saved_output = asm_output;
  asm_output = std::tmpfile();
  rtx object = block_at(pseudo(SI));
  set_unchanging_flag(object);
  clear_block_storage(object, cint(1000));
  std::string text = insns();
  size_t call = text.find("'memset'");
  ASSERT_NE(call, std::string::npos) << text;
  EXPECT_NE(text.find("(clobber (mem:BLK r58))", call), std::string::npos) << text;
  // A writable object gets no clobber.
  delete_insns_since(nullptr);
  clear_block_storage(block_at(pseudo(SI)), cint(1000));
  EXPECT_EQ(insns().find("clobber (mem:BLK"), std::string::npos) << insns();
  std::fclose(asm_output);
  asm_output = saved_output;
}

// A structure of 6 bytes in two registers: the second takes the last two
// bytes as an unsigned 16-bit field at bit 32.
TEST_F(Blocks, TheShortLastPieceOfARegisterGroupIsAnUnsignedField) {
  enable({"movsi", "movhi", "zero_extendhisi2"});
  rtx group = gen_rtx_fmt_E(PARALLEL, BLK,
                            make_rtvec_va(2, gen_rtx_fmt_ee(EXPR_LIST, VOID, hard(SI, 0), cint(0)),
                                          gen_rtx_fmt_ee(EXPR_LIST, VOID, hard(SI, 1), cint(4))));
  rtx source = block_at(pseudo(SI));
  set_mem_align(source, 32);
  emit_group_load(group, source, 6);
  EXPECT_EQ(insns(),
            "(set r59 (mem:SI r58))\n"
            "(set r60 (zero_extend:SI (mem:HI (plus:SI r58 4))))\n"
            "(set r0 r59)\n"
            "(set r1 r60)");
}

TEST_F(BitFields, WholeFieldsAreMoves) {
  enable({"movsi", "movhi"});
  rtx mem = gen_rtx_MEM(SI, pseudo(SI));
  rtx value = pseudo(SI);
  store_bit_field(mem, 32, 0, SI, value, 4);
  rtx read = extract_bit_field(mem, 32, 0, 1, nullptr, SI, SI, 4);
  EXPECT_EQ(insns(), "(set (mem:SI r58) r59)");
  EXPECT_EQ(text(read), "(mem:SI r58)");
  // The low half of a register goes through the strict low-part move.
  delete_insns_since(nullptr);
  enable({"movstricthi"});
  store_bit_field(pseudo(SI), 16, 0, HI, pseudo(HI), -1);
  EXPECT_EQ(insns(), "(set (subreg:HI r60 0) r61:HI)");
}

TEST_F(BitFields, StoresOfAllOnesNeedNoAndAndOfZeroNoIor) {
  enable({"movsi", "andsi3", "iorsi3", "ashlsi3"});
  struct {
    int32_t value;
    const char *insns;
  } cases[] = {
      {-1, "(set r58 (ior:SI r58 248))"},
      {0, "(set r58 (and:SI r58 -249))"},
      {5, "(set r58 (and:SI r58 -249))\n(set r58 (ior:SI r58 40))"},
  };
  for (auto c : cases) {
    delete_insns_since(nullptr);
    rtx reg = pseudo(SI);
    store_bit_field(reg, 5, 3, VOID, cint(c.value), -1);
    // The cases' texts name the register r58.
    std::string expected = c.insns;
    for (size_t at; (at = expected.find("r58")) != std::string::npos;) expected.replace(at, 3, "R");
    for (size_t at; (at = expected.find("R")) != std::string::npos;) expected.replace(at, 1, text(reg));
    EXPECT_EQ(insns(), expected) << c.value;
  }
}

TEST_F(BitFields, WideAndCrossingFieldsGoInPiecesLeastSignificantFirst) {
  enable({"movsi", "andsi3", "iorsi3", "ashlsi3", "lshrsi3"});
  // 40 bits of a register pair: a word, then 8 bits of the next word.
  rtx pair = pseudo(DI);
  store_bit_field(pair, 40, 0, VOID, pseudo(DI), -1);
  std::string wide = insns();
  EXPECT_EQ(wide.find("(set (subreg:SI r58:DI 0) (subreg:SI r59:DI 0))"), 0u) << wide;
  EXPECT_NE(wide.find("(and:SI (subreg:SI r58:DI 4) -256)"), std::string::npos) << wide;
  // 12 bits at bit 28 cross the word: 4 bits at the top of the first word,
  // 8 at the bottom of the second.
  delete_insns_since(nullptr);
  store_bit_field(pair, 12, 28, VOID, cint(0xabc), -1);
  EXPECT_EQ(insns(),
            "(set (subreg:SI r58:DI 0) (and:SI (subreg:SI r58:DI 0) 268435455))\n"
            "(set (subreg:SI r58:DI 0) (ior:SI (subreg:SI r58:DI 0) -1073741824))\n"
            "(set (subreg:SI r58:DI 4) (and:SI (subreg:SI r58:DI 4) -256))\n"
            "(set (subreg:SI r58:DI 4) (ior:SI (subreg:SI r58:DI 4) 171))");
}

TEST_F(BitFields, ASignedFieldOfABytIsShiftedBothWaysInQImode) {
  enable({"movqi", "movsi", "ashlqi3", "ashrqi3", "extendqisi2"});
  rtx mem = gen_rtx_MEM(QI, pseudo(SI));
  extract_bit_field(mem, 5, 0, 0, nullptr, SI, SI, 1);
  EXPECT_EQ(insns(),
            "(set r59:QI (mem:QI r58))\n"
            "(set r60:QI (ashift:QI r59:QI 3))\n"
            "(set r61:QI (ashiftrt:QI r60:QI 3))\n"
            "(set r62 (sign_extend:SI r61:QI))");
}

}  // namespace
