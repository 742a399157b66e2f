// Branch prediction: predictions on jumps, their inversion and expected
// values.
#include <cstring>
#include <vector>

#include "rtl/cfgloop.h"
#include "rtl/jump.h"
#include "rtl/predict.h"
#include "tests/unit/rtl/graph_fixture.h"

namespace {

using RtlPredict = RtlTest;

// (set (pc) (if_then_else (CODE r60 value) (label_ref L) (pc))).
rtx conditional_jump(rtx_code code, int32_t value, rtx label) {
  // The label is the second arm and the pc the third, so the jump is taken when the condition
  // holds. The jump's label field is filled in by hand to agree with the pattern.
  rtx condition = gen_rtx_fmt_ee(code, VOID, reg(SI, 60), cint(value));
  rtx target = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
  rtx insn = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, condition, target, pc_expr)));
  jump_label(insn) = label;
  return insn;
}

// The (predictor, probability) pairs of the REG_BR_PRED notes, most recent
// first.
std::vector<std::pair<int, int>> predictions(rtx insn) {
  // Each note's datum is itself a pair: operand 0 is the predictor, operand 1 the probability.
  // Other kinds of note on the same list, such as REG_BR_PROB, are passed over.
  std::vector<std::pair<int, int>> out;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_BR_PRED)
      out.emplace_back(int_value(rtx_op(note_datum(note), 0)), int_value(rtx_op(note_datum(note), 1)));
  return out;
}

}  // namespace

TEST_F(RtlPredict, PredictionsByTableAndInversion) {
  rtx label = new_code_label();
  rtx jump = conditional_jump(EQ, 0, label);
  // The last argument says whether the branch is predicted taken. With 1 the table's rate is used
  // as it is, here 6400; with 0 its complement is, so PRED_CALL gives 3000.
  predict_insn_by_table(jump, PRED_LOOP_HEADER, 1);
  predict_insn_by_table(jump, PRED_CALL, 0);
  predict_insn(jump, PRED_POINTER, 1234);
  using pairs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(predictions(jump), (pairs{{PRED_POINTER, 1234}, {PRED_CALL, 3000}, {PRED_LOOP_HEADER, 6400}}));
  // A final probability is added beside the guesses, so that the inversion has both kinds of note
  // to handle.
  insn_reg_notes(jump) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PROB), cint(7000), insn_reg_notes(jump));
  invert_branch_predictions(jump);
  // Each probability p becomes 10000 - p, as in 1234 to 8766, while the predictors and their order
  // stay the same.
  EXPECT_EQ(predictions(jump), (pairs{{PRED_POINTER, 8766}, {PRED_CALL, 7000}, {PRED_LOOP_HEADER, 3600}}));
  EXPECT_EQ(int_value(note_datum(lookup_reg_note(jump, REG_BR_PROB, nullptr))), 3000);

  EXPECT_STREQ(branch_predictor_table[PRED_NO_PREDICTION].name, "no prediction");
  EXPECT_EQ(branch_predictor_table[PRED_BUILTIN_EXPECT].hitrate, 9001);
  // The entry after the last predictor has a null name and so marks the end of the table.
  EXPECT_EQ(branch_predictor_table[END_PREDICTORS].name, nullptr);
  // A plain insn cannot carry a prediction. The abort happens in a child process, so the test
  // program itself goes on.
  EXPECT_DEATH(predict_insn(emit_insn(set(reg(SI, 61), cint(0))), PRED_CALL, 1),
               "Internal compiler error in predict_insn, at predict\\.c:101");
}

TEST_F(RtlPredict, ExpectedValuesBecomePredictions) {
  rtx expect = gen_rtx_fmt_ee(EQ, VOID, reg(SI, 60), cint(5));
  rtx label = new_code_label();
  // The field taken is the outcome with the expected 5 put in for r60: 5 == 5 holds, 5 != 5 does
  // not, 5 > 3 holds and 5 < 3 does not.
  struct row {
    rtx_code code;
    int32_t against;
    bool taken;
  } rows[] = {{EQ, 5, true}, {NE, 5, false}, {GT, 3, true}, {LT, 3, false}};
  std::vector<rtx> jumps;
  for (const row &r : rows) {
    // Every jump gets a note of its own directly in front of it, so no row depends on an
    // expectation left over from the row before.
    note_expr(emit_note(nullptr, NOTE_INSN_EXPECTED_VALUE)) = expect;
    jumps.push_back(conditional_jump(r.code, r.against, label));
  }
  // The expectation is forgotten at a label and when its register is set.
  note_expr(emit_note(nullptr, NOTE_INSN_EXPECTED_VALUE)) = expect;
  // Control can arrive at a label from elsewhere, so what was expected before it no longer holds
  // after it.
  emit_label(new_code_label());
  rtx after_label = conditional_jump(EQ, 5, label);
  note_expr(emit_note(nullptr, NOTE_INSN_EXPECTED_VALUE)) = expect;
  emit_insn(set(reg(SI, 60), cint(1)));
  rtx after_set = conditional_jump(EQ, 5, label);

  // One call handles the whole chain, so all jumps have to be emitted before it.
  expected_value_to_br_prob();
  for (size_t i = 0; i < jumps.size(); i++) {
    auto p = predictions(jumps[i]);
    ASSERT_EQ(p.size(), 1u) << i;
    EXPECT_EQ(p[0].first, PRED_BUILTIN_EXPECT);
    // A condition expected to hold gets the predictor's 9001, one expected to fail gets 10000 -
    // 9001 = 999.
    EXPECT_EQ(p[0].second, rows[i].taken ? 9001 : 999) << i;
  }
  EXPECT_TRUE(predictions(after_label).empty());
  EXPECT_TRUE(predictions(after_set).empty());
  // This includes the two notes whose expectation was dropped before it reached a jump.
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    EXPECT_FALSE(code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_EXPECTED_VALUE) << "the notes are deleted";
}

// ---------------------------------------------------------------------
// Over the graph.

namespace {

class Prediction : public CfgTest {
 protected:
  cfg_loop_set loops{};
  // The loops must be found first, because the estimate is handed the loop set. The set is freed
  // at once, so the same member can be filled again for the next function.
  void estimate() {
    flow_loops_find(&loops, LOOP_TREE);
    estimate_branch_probabilities(&loops);
    flow_loops_free(&loops);
  }
  static int branch_probability(rtx jump) {
    rtx note = lookup_reg_note(jump, REG_BR_PROB, nullptr);
    // -1 lies outside the range 0 to 10000, so a missing note cannot be mistaken for a
    // probability.
    return note ? int_value(note_datum(note)) : -1;
  }
};

// A branch over a move, then two more blocks, so that no edge leads
// straight to the function's end: no heuristic applies to the jump.
struct plain_branch {
  rtx jump;
  // Emits into the current function and builds its graph, so the function must be empty
  // beforehand; the table tests restart it after each row. Block 0 ends in the jump, 1 is the move
  // it skips, 2 starts at the label and ends in a second branch, and 3 is the tail.
  plain_branch() {
    rtx l = new_code_label(), tail = new_code_label();
    emit_move(reg(SI, 60), reg(SI, 61));
    jump = emit_branch(l);
    emit_move(reg(SI, 62), reg(SI, 60));
    emit_label(l);
    emit_move(reg(SI, 63), reg(SI, 62));
    emit_branch(tail, NE, reg(SI, 63));
    emit_label(tail);
    emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 63)));
    build_graph();
  }
};

}  // namespace

TEST_F(Prediction, CombiningTheGuessesOfAJump) {
  struct row {
    const char *what;
    std::vector<std::pair<int, int>> notes;  // added in this order
    // Two guesses p and q combine as pq / (pq + (1-p)(1-q)): twice 0.9 gives 0.81 / 0.82, or 9878.
    // For 0.89 and 0.81 that would be 97.2%, but a first-match predictor such as the loop branch
    // overrides it, and 8900 stands.
    int combined;
    // In the rounding row the five 9001 guesses are taken first and would round up to 10000, which
    // the final 999 could not lower. Held at 9999, the result drops to 9991. In the last row 10000
    // and 0 contradict each other, which leaves the formula 0 / 0, and the even 50.0% is reported.
    const char *dump;
  } rows[] = {
      {"none", {}, 5000, "  no prediction heuristics: 50.0%\n  combined heuristics: 50.0%\n"},
      {"two of 9000",
       {{PRED_FPOPCODE, 9000}, {PRED_FPOPCODE, 9000}},
       9878,
       "  DS theory heuristics: 98.8%\n  first match heuristics (ignored): 90.0%\n  combined heuristics: 98.8%\n"
       "  fp_opcode heuristics: 90.0%\n  fp_opcode heuristics: 90.0%\n"},
      {"first match",
       {{PRED_LOOP_BRANCH, 8900}, {PRED_POINTER, 8100}},
       8900,
       "  DS theory heuristics (ignored): 97.2%\n  first match heuristics: 89.0%\n  combined heuristics: 89.0%\n"
       "  pointer heuristics (ignored): 81.0%\n  loop branch heuristics: 89.0%\n"},
      {"rounding never makes a guess certain",
       {{PRED_LOOP_CONDITION, 999},
        {PRED_LOOP_CONDITION, 9001},
        {PRED_LOOP_CONDITION, 9001},
        {PRED_LOOP_CONDITION, 9001},
        {PRED_LOOP_CONDITION, 9001},
        {PRED_LOOP_CONDITION, 9001}},
       9991,
       "  DS theory heuristics: 99.9%\n  first match heuristics (ignored): 90.0%\n  combined heuristics: 99.9%\n"},
      {"the latest of one predictor is the best candidate",
       {{PRED_UNCONDITIONAL, 10000}, {PRED_UNCONDITIONAL, 0}},
       0,
       "  DS theory heuristics (ignored): 50.0%\n  first match heuristics: 0.0%\n  combined heuristics: 0.0%\n"
       "  unconditional jump heuristics: 0.0%\n  unconditional jump heuristics: 100.0%\n"},
  };
  for (const row &r : rows) {
    plain_branch f;
    // The guesses are added between building the graph and estimating. Newer notes go to the
    // front, so the dump lists them in the reverse of the order given here.
    for (auto [predictor, probability] : r.notes) predict_insn(f.jump, predictor, probability);
    start_dump();
    estimate();
    std::string dump = dump_text();
    std::string header = "Predictions for insn " + std::to_string(insn_uid(f.jump)) + " bb 0\n";
    // Only a prefix is compared, because the dump goes on with the branch that ends block 2. The
    // rounding row also leaves out its own six single guesses.
    EXPECT_EQ(dump.substr(0, header.size() + std::strlen(r.dump)), header + r.dump) << r.what;
    EXPECT_EQ(branch_probability(f.jump), r.combined) << r.what;
    EXPECT_TRUE(predictions(f.jump).empty()) << "the guesses are removed";
    cfg_block *b0 = basic_block_at(0);
    // The two edges out of block 0 must share the full 10000, whichever way the guesses were
    // combined.
    EXPECT_EQ(b0->succ->probability + b0->succ->succ_next->probability, 10000);
    // The stream is closed and its pointer cleared before the next row, so nothing can write to a
    // closed stream.
    std::fclose(pass_dump_stream);
    pass_dump_stream = nullptr;
    restart_function();
  }
}

TEST_F(Prediction, FrequenciesFollowTheProbabilities) {
  plain_branch f;
  estimate();
  // Block 1 is skipped half the time.
  EXPECT_EQ(entry_block->frequency, 10000);
  EXPECT_EQ(basic_block_at(0)->frequency, 10000);
  // Block 1 gets half of block 0's 10000; block 2 gets that 5000 back plus the 5000 that jumped
  // over it.
  EXPECT_EQ(basic_block_at(1)->frequency, 5000);
  EXPECT_EQ(basic_block_at(2)->frequency, 10000);
  // The same few insns fall short of a threshold of 100 but exceed a threshold of 1.
  EXPECT_FALSE(expensive_function_p(100));
  EXPECT_TRUE(expensive_function_p(1));
  // With no entry frequency to compare against, the answer is true even for 10000, the largest
  // threshold accepted.
  entry_block->frequency = 0;
  EXPECT_TRUE(expensive_function_p(10000)) << "frequencies out of range";
  // The entry frequency is still 0 here, so the threshold's range must be checked before that
  // early answer is given.
  EXPECT_DEATH(expensive_function_p(10001), "Internal compiler error in expensive_function_p, at predict\\.c:828");
}

TEST_F(Prediction, TheExitsOfALoopShareItsExitProbability) {
  // Header 1 and block 2 both leave the loop for 4; 3 jumps back.
  rtx top = new_code_label(), out = new_code_label();
  emit_move(reg(SI, 60), cint(0));
  emit_label(top);
  rtx exit1 = emit_branch(out, EQ, reg(SI, 60));
  rtx exit2 = emit_branch(out, EQ, reg(SI, 61));
  emit_move(reg(SI, 60), plus(SI, reg(SI, 60), cint(1)));
  emit_jump_to(top);
  emit_label(out);
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
  build_graph();
  // The steps of estimate() are written out here so that the number of loops can be checked in
  // between.
  ASSERT_EQ(flow_loops_find(&loops, LOOP_TREE), 1);
  start_dump();
  estimate_branch_probabilities(&loops);
  flow_loops_free(&loops);
  std::string dump = dump_text();
  // The exits divide 1000 between them: two exits get 500 each, which is 5.0%.
  size_t first = dump.find("  loop exit heuristics: 5.0%\n");
  ASSERT_NE(first, std::string::npos) << dump;
  // The search resumes one character after the first match, so it finds the second exit's line and
  // not the same one again.
  EXPECT_NE(dump.find("  loop exit heuristics: 5.0%\n", first + 1), std::string::npos) << dump;
  // Other heuristics may apply to these jumps too, so the combined value is only required to stay
  // below even odds.
  EXPECT_LT(branch_probability(exit1), 5000);
  EXPECT_LT(branch_probability(exit2), 5000);
  EXPECT_GT(basic_block_at(1)->frequency, basic_block_at(0)->frequency) << "the loop runs more often";
}

TEST_F(Prediction, EachOfManyLoopExitsKeepsAProbability) {
  // 1001 exits share 1000 by integer division: each still gets 1, so the
  // block after the loop is reached.
  rtx top = new_code_label(), out = new_code_label();
  emit_move(reg(SI, 60), cint(0));
  emit_label(top);
  std::vector<rtx> exits;
  // Each branch ends a block, so the loop has 1001 exits, and 1000 / 1001 is 0 in integers.
  // Without the minimum of 1 no exit would pass on any frequency.
  for (int i = 0; i < 1001; i++) exits.push_back(emit_branch(out, EQ, reg(SI, 60)));
  emit_move(reg(SI, 60), plus(SI, reg(SI, 60), cint(1)));
  emit_jump_to(top);
  emit_label(out);
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
  build_graph();
  estimate();
  for (rtx jump : exits) ASSERT_EQ(branch_probability(jump), 1);
  EXPECT_GT(basic_block_at(basic_block_count - 1)->frequency, 0);
}

TEST_F(Prediction, OnlyTheFirstBlockWithoutSuccessorsDrivesNoreturnPredictions) {
  rtx second = new_code_label(), end = new_code_label();
  // Both call insns share this one expression. The barrier after each call tells the graph builder
  // that control does not come back.
  rtx call = gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "abort")), cint(0));
  emit_branch(second, EQ, reg(SI, 60));
  emit_call_insn(call);
  emit_barrier();
  emit_label(second);
  emit_branch(end, EQ, reg(SI, 61));
  emit_call_insn(call);
  emit_barrier();
  emit_label(end);
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
  build_graph();
  ASSERT_EQ(basic_block_count, 5);
  // Blocks 1 and 3 both end without successors, so either could give rise to the prediction.
  ASSERT_EQ(basic_block_at(1)->succ, nullptr);
  ASSERT_EQ(basic_block_at(3)->succ, nullptr);
  start_dump();
  estimate();
  std::string dump = dump_text();
  size_t first = dump.find("noreturn call heuristics");
  EXPECT_NE(first, std::string::npos) << dump;
  // This counts the predictions; it does not say which jump received the one that was made.
  EXPECT_EQ(dump.find("noreturn call heuristics", first + 1), std::string::npos) << dump;
}

TEST_F(Prediction, ConditionHeuristicsAndEvenShares) {
  // A table jump to three blocks: no probabilities, so each edge gets a
  // third, rounded.
  rtx table_label = new_code_label();
  rtx labels[3] = {new_code_label(), new_code_label(), new_code_label()};
  emit_move(reg(SI, 60), cint(0));
  // The jump loads the pc from a register, and the USE ties it to the label of its table. The
  // addresses behind that label are what give block 0 its three successors.
  emit_jump_insn(parallel({set(pc_expr, reg(SI, 60)), gen_rtx_fmt_e(USE, VOID, label_ref(table_label))}));
  emit_barrier();
  emit_label(table_label);
  emit_jump_insn(gen_rtx_fmt_E(ADDR_VEC, SI, make_rtvec_va(3, label_ref(labels[0]), label_ref(labels[1]),
                                                             label_ref(labels[2]))));
  emit_barrier();
  for (int i = 0; i < 3; i++) {
    emit_label(labels[i]);
    emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 61 + i)));
  }
  build_graph();
  estimate();
  // 10000 / 3 rounds to 3333, so the three shares add up to 9999 and not to the full 10000.
  for (cfg_edge *e = basic_block_at(0)->succ; e; e = e->succ_next) EXPECT_EQ(e->probability, 3333);
}

TEST_F(Prediction, TheOpcodeAndPointerHeuristics) {
  rtx pointer = gen_raw_REG(SI, 65);
  // This flag on the register is what makes a comparison count as one of pointers: "eq against
  // zero" with plain r61 gives no guess, while the same test on this register gives 19.0%.
  set_frame_related_flag(pointer);
  struct row {
    const char *what;
    rtx condition;
    // An empty string means that no heuristic applies. Opposite conditions give complementary
    // rates: 71.0% for ne and 29.0% for eq, 79.0% for gt 0 and 21.0% for lt -1.
    const char *lines;  // the predictions dumped after "combined"
  } rows[] = {
      {"eq", gen_rtx_fmt_ee(EQ, VOID, reg(SI, 61), reg(SI, 62)), "  opcode values nonequal heuristics: 29.0%\n"},
      {"ne", gen_rtx_fmt_ee(NE, VOID, reg(SI, 61), reg(SI, 62)), "  opcode values nonequal heuristics: 71.0%\n"},
      {"eq against zero", gen_rtx_fmt_ee(EQ, VOID, reg(SI, 61), cint(0)), ""},
      {"floating equality", gen_rtx_fmt_ee(EQ, VOID, reg(DF, 66), reg(DF, 67)), ""},
      {"gt 0", gen_rtx_fmt_ee(GT, VOID, reg(SI, 61), cint(0)), "  opcode values positive heuristics: 79.0%\n"},
      {"lt -1", gen_rtx_fmt_ee(LT, VOID, reg(SI, 61), cint(-1)), "  opcode values positive heuristics: 21.0%\n"},
      {"lt 5", gen_rtx_fmt_ee(LT, VOID, reg(SI, 61), cint(5)), ""},
      {"pointer eq", gen_rtx_fmt_ee(EQ, VOID, pointer, cint(0)), "  pointer heuristics: 19.0%\n"},
      {"pointer lt zero", gen_rtx_fmt_ee(LT, VOID, pointer, cint(0)), ""},
      {"unordered", gen_rtx_fmt_ee(UNORDERED, VOID, reg(DF, 66), reg(DF, 67)), "  fp_opcode heuristics: 10.0%\n"},
  };
  for (const row &r : rows) {
    plain_branch f;
    // The condition is replaced inside the finished jump, which leaves the graph as built. It has
    // to happen before the estimate reads it.
    rtx_op(set_src(insn_pattern(f.jump)), 0) = r.condition;
    start_dump();
    estimate();
    std::string dump = dump_text();
    // The dump itself starts with this header, so the search begins at 1 to find the next jump's
    // header and cut the text there.
    std::string block0 = dump.substr(0, dump.find("Predictions for insn", 1));
    size_t combined = block0.find("  combined heuristics");
    ASSERT_NE(combined, std::string::npos) << r.what;
    // What follows the end of the "combined" line is the list of single predictions for this jump.
    EXPECT_EQ(block0.substr(block0.find('\n', combined) + 1), r.lines) << r.what;
    std::fclose(pass_dump_stream);
    pass_dump_stream = nullptr;
    restart_function();
  }
}
