// The dataflow framework: the references an insn records, chains,
// liveness, register information and incremental rescans.
#include "rtl/df.h"
#include "tests/unit/rtl/graph_fixture.h"

namespace {

// Gives each test a fresh df_state on top of the graph fixture and renders its linked lists as
// short strings, so that expectations compare as text. A test emits insns, calls build_graph and
// then df_analyse, and only after that reads the records, which are indexed by insn uid, block
// number or register number. Changing an insn afterwards takes a mark and another df_analyse
// before the records follow.
class Dataflow : public CfgTest {
 protected:
  df_state *df = nullptr;
  void SetUp() override {
    CfgTest::SetUp();
    df = df_create();
  }
  void TearDown() override {
    // Reverse order of SetUp: the dataflow state goes before the fixture it was created on.
    df_destroy(df);
    CfgTest::TearDown();
  }
  // "d60rw u61 m60" for the references of an insn: d a definition, u a
  // use, m a use in a loaded address, s one in a stored address; rw for a
  // read-write reference.  Definitions first, each list in its order.
  std::string refs(rtx insn) {
    std::string text;
    df_insn_info &info = df->insns[insn_uid(insn)];
    for (df_link *l : {info.defs, info.uses})
      for (; l; l = l->next) {
        // Indexed by the numeric reference type, so the letters must stay in the order 0
        // definition, 1 use, 2 load address, 3 store address.
        static const char kinds[] = "dums";
        if (!text.empty()) text += ' ';
        text += kinds[l->ref->type] + std::to_string(df_ref_regno(l->ref));
        if (l->ref->flags & DF_REF_READ_WRITE) text += "rw";
      }
    return text;
  }
  // Lists the insn uids at the other end of a reference's chain, separated by spaces in list
  // order: the definitions reaching a use, or the uses a definition reaches. An empty chain gives
  // "".
  static std::string chain_of(df_reference *ref) {
    std::string text;
    for (df_link *l = ref->chain; l; l = l->next) text += (text.empty() ? "" : " ") + std::to_string(insn_uid(l->ref->insn));
    return text;
  }
};

rtx post_inc(rtx r) { return gen_rtx_fmt_e(POST_INC, SI, r); }

}  // namespace

TEST_F(Dataflow, TheReferencesOfAnInsn) {
  rtx call = gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0));
  // Storing one SI word of the DI pseudo 60 keeps its other word, so the insn also reads it:
  // "d60rw u60rw u61". A post-increment likewise defines its address register, while the address
  // use itself carries no rw.
  struct row {
    const char *what;
    rtx pattern;
    bool is_call;
    int flags;
    const char *refs;
  } rows[] = {
      {"hard registers are ignored", set(reg(SI, 0), reg(SI, 1)), false, 0, ""},
      {"unless asked for", set(reg(SI, 0), reg(SI, 1)), false, DF_HARD_REGS, "d0 u1"},
      {"a store into a word of a pseudo", set(gen_rtx_SUBREG(SI, reg(DI, 60), 0), reg(SI, 61)), false, 0,
       "d60rw u60rw u61"},
      {"a load through a post-increment", set(reg(SI, 61), mem(SI, post_inc(reg(SI, 60)))), false, 0,
       "d60rw d61 m60"},
      {"a store through a post-increment", set(mem(SI, post_inc(reg(SI, 60))), reg(SI, 61)), false, 0,
       "d60rw s60 u61"},
      {"a call uses the stack pointer only with hard registers", call, true, 0, ""},
      {"so", call, true, DF_HARD_REGS, "u7"},
  };
  for (const row &r : rows) {
    rtx insn = r.is_call ? emit_call_insn(r.pattern) : emit_insn(r.pattern);
    build_graph();
    ASSERT_TRUE(df_analyse(df, nullptr, r.flags | DF_RD_CHAIN));
    std::string text = refs(insn);
    // Calls may also define the registers calls invalidate.
    if (r.is_call) text = text.substr(text.find('u') == std::string::npos ? text.size() : text.find('u'));
    EXPECT_EQ(text, r.refs) << r.what;
    // Each row needs its own state, since the next one starts a new function. TearDown destroys
    // the one created last.
    df_destroy(df);
    df = df_create();
    restart_function();
  }
}

TEST_F(Dataflow, UseDefChainsLivenessAndRegisterInformation) {
  // 0 branches to 2 or falls into 1; both set r60; 3 uses it, sets it
  // and uses it again.
  rtx other = new_code_label(), join = new_code_label();
  emit_branch(other, EQ, reg(SI, 62));
  rtx def1 = emit_move(reg(SI, 60), cint(1));
  emit_jump_to(join);
  emit_label(other);
  rtx def2 = emit_move(reg(SI, 60), cint(2));
  emit_label(join);
  rtx use1 = emit_move(reg(SI, 61), reg(SI, 60));
  rtx def3 = emit_move(reg(SI, 60), cint(3));
  rtx use2 = emit_insn(gen_rtx_fmt_e(USE, VOID, plus(SI, reg(SI, 60), reg(SI, 61))));
  build_graph();
  ASSERT_EQ(basic_block_count, 4);

  EXPECT_TRUE(df_analyse(df, nullptr, DF_UD_CHAIN | DF_DU_CHAIN | DF_REG_INFO));
  EXPECT_FALSE(df_analyse(df, nullptr, DF_UD_CHAIN | DF_DU_CHAIN | DF_REG_INFO)) << "nothing changed";

  df_reference *use_before = df->insns[insn_uid(use1)].uses->ref;
  std::string reaching = chain_of(use_before);
  // Both definitions must reach the join, but their order in the chain is left open.
  EXPECT_TRUE(reaching == std::to_string(insn_uid(def1)) + " " + std::to_string(insn_uid(def2)) ||
              reaching == std::to_string(insn_uid(def2)) + " " + std::to_string(insn_uid(def1)))
      << reaching;
  // The insn also uses r61, so the register is checked first. Only def3 may appear, because it
  // overwrites r60 after the join.
  for (df_link *l = df->insns[insn_uid(use2)].uses; l; l = l->next)
    if (df_ref_regno(l->ref) == 60) EXPECT_EQ(chain_of(l->ref), std::to_string(insn_uid(def3)));
  EXPECT_EQ(chain_of(df->insns[insn_uid(def1)].defs->ref), std::to_string(insn_uid(use1))) << "def-use";
  EXPECT_EQ(chain_of(df->insns[insn_uid(def3)].defs->ref), std::to_string(insn_uid(use2)));

  // Block 3 reads r60 before setting it, so it is live on entry there. Both paths from block 0 set
  // it first, so it is not live into block 0, whereas r62 is read by the branch with no earlier
  // set.
  EXPECT_TRUE(bitmap_test_bit(df->bbs[3].live_in, 60));
  EXPECT_FALSE(bitmap_test_bit(df->bbs[0].live_in, 60));
  EXPECT_TRUE(bitmap_test_bit(df->bbs[0].live_in, 62));
  EXPECT_EQ(df->regs[60].n_defs, 3);
  EXPECT_EQ(df->regs[60].n_uses, 2);
  EXPECT_EQ(df->regs[61].lifetime, 2) << "live across the def of r60 and its last use";
}

TEST_F(Dataflow, ALoopKeepsItsCarriedRegisterLive) {
  rtx top = new_code_label();
  emit_move(reg(SI, 60), cint(0));
  emit_label(top);
  emit_move(reg(SI, 61), reg(SI, 60));
  emit_move(reg(SI, 60), plus(SI, reg(SI, 60), cint(1)));
  emit_branch(top, NE, reg(SI, 60));
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 61)));
  build_graph();
  ASSERT_EQ(basic_block_count, 3);
  df_analyse(df, nullptr, DF_LR);
  EXPECT_TRUE(bitmap_test_bit(df->bbs[1].live_in, 60));
  EXPECT_TRUE(bitmap_test_bit(df->bbs[1].live_out, 60));
  // r61 is read only after the loop, in block 2, so it must stay live across the loop's exit edge.
  EXPECT_TRUE(bitmap_test_bit(df->bbs[1].live_out, 61));
  EXPECT_FALSE(bitmap_test_bit(df->bbs[2].live_out, 61));
}

TEST_F(Dataflow, AModifiedInsnIsRescannedAlone) {
  rtx l = new_code_label();
  rtx first = emit_move(reg(SI, 60), cint(0));
  // The branch targets the very next label, yet it still ends block 0, which puts first and
  // changed in separate blocks.
  emit_branch(l, EQ, reg(SI, 60));
  emit_label(l);
  rtx changed = emit_move(reg(SI, 61), reg(SI, 60));
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 61)));
  build_graph();
  int flags = DF_HARD_REGS | DF_RU_CHAIN | DF_RD_CHAIN | DF_REG_INFO;
  ASSERT_TRUE(df_analyse(df, nullptr, flags));
  // Kept to compare by address later: an equal pointer shows that the list was not rebuilt.
  df_link *untouched = df->insns[insn_uid(first)].defs;
  EXPECT_EQ(df->regs[61].n_defs, 1);

  // Edits the pattern in place, so the records still name r61 until the insn is marked and
  // analysed again.
  set_dest(insn_pattern(changed)) = reg(SI, 63);
  df_mark_insn_modified(df, basic_block_at(1), changed);
  EXPECT_TRUE(df_blocks_modified_p(df, nullptr));
  EXPECT_TRUE(df_analyse(df, df_modified_blocks, flags));
  EXPECT_EQ(refs(changed), "d63 u60");
  EXPECT_EQ(df->insns[insn_uid(first)].defs, untouched) << "the other block was not rescanned";
  // Rescanning must also withdraw the old definition: r61 drops from 1 to 0 while r63 gains one.
  // The final USE of r61 does not count here.
  EXPECT_EQ(df->regs[61].n_defs, 0);
  EXPECT_EQ(df->regs[63].n_defs, 1);
  EXPECT_EQ(df->regs[61].defs, nullptr);
  EXPECT_FALSE(df_blocks_modified_p(df, nullptr));
  EXPECT_FALSE(df_analyse(df, df_modified_blocks, flags));

  // The head of block 1 is its label, not an insn. The death happens in a child process, so df
  // stays usable for TearDown.
  EXPECT_DEATH(df_insn_delete(df, basic_block_at(1), basic_block_at(1)->head),
               "Internal compiler error in df_insn_delete, at df\\.c:2436");
}
