// The move generator of reload: sums, and moves between register classes
// that need memory in between.
#include "regalloc/reload1.h"

#include "regalloc/global.h"

#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/tree.h"

namespace {

// Each test builds operands from hard registers, constants and memory, runs the move generator
// directly or through emit_reload_insns, and compares the printed insn chain with the expected
// text. A test calls begin before it builds any rtl, because begin starts the function and then
// resets the elimination offsets and secondary memory slots that the generator works with.
class GenReload : public RegallocTest {
 protected:
  void begin(std::vector<std::string> words) {
    start(std::move(words));
    current_function_tree = error_mark_tree;
    setup_elimination_table();
    reset_elimination_offsets();
    clear_secondary_memory_slots();
  }
};

TEST_F(GenReload, ASumTheTargetAcceptsIsOneInsn) {
  begin({});
  gen_reload(hreg(SI, 0), plus(hard_frame_pointer_reg, cint(8)), 0, RELOAD_FOR_INPUT);
  EXPECT_EQ(insn_lines(), std::vector<std::string>{"(set (reg:SI 0 eax) (plus:SI (reg/f:SI 6 ebp) (const_int 8 [0x8])))"});
}

// The constant goes into eax first and the memory word is added to it, so the operands are used in
// the reverse of their order in the sum.
TEST_F(GenReload, OtherSumsLoadOneOperandAndAddTheOther) {
  begin({});
  rtx word = mem(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "g"));
  rtx add = gen_reload(hreg(SI, 0), plus(word, cint(8)), 0, RELOAD_FOR_INPUT);
  EXPECT_EQ(add, chain_last_insn()) << "the add is the result";
  EXPECT_EQ(insn_lines(), (std::vector<std::string>{
                              "(set (reg:SI 0 eax) (const_int 8 [0x8]))",
                              "(parallel[ (set (reg:SI 0 eax) (plus:SI (reg:SI 0 eax) (mem:SI (symbol_ref:SI (\"g\")) [0 S4 A8]))) "
                              "(clobber (reg:CC 17 flags)) ] )"}));
  // The add itself shows only eax plus memory, so the note is what records that eax now holds the
  // whole sum.
  rtx note = lookup_reg_note(add, REG_EQUIV, nullptr);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(flat(note_datum(note)), "(plus:SI (mem:SI (symbol_ref:SI (\"g\")) [0 S4 A8]) (const_int 8 [0x8]))");
}

// The value goes through a stack slot: st(0) is stored at ebp-8, eight bytes for a DF, and xmm0 is
// loaded from the same address.
TEST_F(GenReload, SseAndX87RegistersMeetInMemory) {
  begin({"-msse2"});
  gen_reload(hreg(DF, 21), hreg(DF, 8), 0, RELOAD_FOR_INPUT);
  EXPECT_EQ(insn_lines(), (std::vector<std::string>{
                              "(set (mem:DF (plus:SI (reg/f:SI 6 ebp) (const_int -8 [0xfffffff8])) [0 S8 A8]) (reg:DF 8 st(0)))",
                              "(set (reg:DF 21 xmm0) (mem:DF (plus:SI (reg/f:SI 6 ebp) (const_int -8 [0xfffffff8])) [0 S8 A8]))"}));
}

// Each reload loads from (or stores to) a global named for it; the
// reload insns go around the insn in the order of their kinds, the
// output side of a later operand nearer the insn.
TEST_F(GenReload, ReloadInsnsAreOrderedByKindAndOperand) {
  begin({});
  rtx insn = emit_recognised(set(hreg(SI, 0), hreg(SI, 1)));
  reload_insn = insn;
  // The reloads are pushed by hand below, so the tables must start empty, with two operands to
  // match opnum 0 and 1.
  reload_count = replacement_count = earlyclobber_count = 0;
  reload_operand_count = 2;
  static const struct {
    const char *name;
    bool output;
    reload_kind kind;
    int opnum, regno;
  } rows[] = {
      {"input1", false, RELOAD_FOR_INPUT, 1, 2},
      {"input_address0", false, RELOAD_FOR_INPUT_ADDRESS, 0, 1},
      {"other", false, RELOAD_OTHER, 0, 3},
      {"operand_address", false, RELOAD_FOR_OPERAND_ADDRESS, 0, 4},
      {"output0", true, RELOAD_FOR_OUTPUT, 0, 0},
      {"output1", true, RELOAD_FOR_OUTPUT, 1, 5},
  };
  // push_reload receives the address of each element, so the array is declared outside the loop.
  rtx locations[6];
  for (const auto &row : rows) {
    rtx *location = &locations[&row - rows];
    *location = mem(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, row.name));
    int r = row.output ? push_reload(nullptr, *location, nullptr, location, GENERAL_REGS, VOID, SI, 0, 0, row.opnum, row.kind)
                       : push_reload(*location, nullptr, location, nullptr, GENERAL_REGS, SI, VOID, 0, 0, row.opnum, row.kind);
    // No register selection runs here; each reload gets a different register, 0 to 5.
    reload_table[r].reload_reg_rtx = hreg(SI, row.regno);
  }
  // Six entries show that no two pushes were merged into one reload.
  ASSERT_EQ(reload_count, 6);
  insn_chain_record chain{};
  chain.insn = insn;
  emit_reload_insns(&chain);
  std::vector<std::string> lines;
  for (const std::string &line : insn_lines()) {
    // A line is cut down to its symbol name, so (symbol_ref:SI ("other")) gives other; the
    // reloaded insn names no symbol and becomes "insn".
    size_t at = line.find("(\"");
    lines.push_back(at == std::string::npos ? "insn" : line.substr(at + 2, line.find('"', at + 2) - at - 2));
  }
  // The order differs from that of the pushes: input1 was pushed first but comes third, and
  // output1 precedes output0.
  EXPECT_EQ(lines, (std::vector<std::string>{"other", "input_address0", "input1", "operand_address", "insn", "output1",
                                             "output0"}));
}

}  // namespace
