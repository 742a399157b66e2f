// The insn chain: linking, sequences, notes, labels, the emit family and
// the list-node caches.
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/vgc.h"
#include "tests/unit/rtl/rtl_test.h"
#include "tree/tree.h"

using RtlEmit = RtlTest;

// Builds a register copy without emitting it. The destination comes first: move(60, 61) copies 61
// into 60.
static rtx move(int to, int from) { return set(reg(SI, to), reg(SI, from)); }

static std::vector<int> uids(rtx first) {
  std::vector<int> result;
  for (rtx insn = first; insn; insn = insn_next(insn)) result.push_back(insn_uid(insn));
  return result;
}

TEST_F(RtlEmit, AppendAndLink) {
  rtx a = emit_insn(move(60, 61));
  rtx c = emit_insn(move(62, 63));
  rtx b = emit_insn_before(move(64, 65), c);
  rtx d = emit_insn_after(move(66, 67), c);
  // Uids follow the order of creation, not of the chain: a, c, b and d got 1, 2, 3 and 4, and the
  // chain runs a, b, c, d.
  EXPECT_EQ(uids(chain_first_insn()), (std::vector<int>{1, 3, 2, 4}));
  EXPECT_EQ(chain_last_insn(), d);
  EXPECT_EQ(insn_prev(b), a);
  EXPECT_EQ(insn_icode(a), -1);
  remove_insn(a);
  EXPECT_EQ(chain_first_insn(), b);
  EXPECT_EQ(insn_prev(b), nullptr);
  remove_insn(d);
  EXPECT_EQ(chain_last_insn(), c);
  // Moves the range from b to b behind c. Since b was the first insn and c the last, both ends of
  // the chain have to change.
  reorder_insns(b, b, c);
  EXPECT_EQ(uids(chain_first_insn()), (std::vector<int>{2, 3}));
  EXPECT_EQ(chain_last_insn(), b);
  // The named insn itself stays and what follows it goes; a null argument, as below, empties the
  // chain.
  delete_insns_since(c);
  EXPECT_EQ(chain_last_insn(), c);
  EXPECT_EQ(insn_next(c), nullptr);
  delete_insns_since(nullptr);
  EXPECT_EQ(chain_first_insn(), nullptr);
  // Four uids were handed out and 5 is the next. Removing insns gives none of them back.
  EXPECT_EQ(insn_uid_limit(), 5);
}

TEST_F(RtlEmit, SequencesAndEmptyPatterns) {
  rtx a = emit_insn(move(60, 61));
  EXPECT_EQ(emit_insn(sequence({})), a) << "an empty sequence links nothing";
  EXPECT_EQ(emit_insn_after(sequence({}), a), a);

  push_insn_sequence();
  EXPECT_TRUE(in_insn_sequence_p());
  rtx x = emit_insn(move(62, 63));
  rtx y = emit_insn(move(64, 65));
  // The pending insns must be collected before the pop, because the pop makes the outer chain
  // current again.
  rtx seq = pending_insns_as_sequence();
  pop_insn_sequence();
  EXPECT_FALSE(in_insn_sequence_p());
  EXPECT_EQ(chain_last_insn(), a);
  ASSERT_EQ(code_of(seq), SEQUENCE);
  EXPECT_EQ(rtx_vec_elt(seq, 0, 1), y);
  // Emitting a SEQUENCE links the very insns it holds instead of copies, so x itself now follows
  // a, and the last one is returned.
  EXPECT_EQ(emit_insn(seq), y);
  EXPECT_EQ(insn_prev(x), a);

  push_insn_sequence();
  rtx single = emit_insn(move(66, 67));
  EXPECT_EQ(pending_insns_as_sequence(), insn_pattern(single)) << "one plain insn gives its pattern";
  // A bare pattern has no place for a register note, so once the insn carries one it has to come
  // back inside a SEQUENCE of length 1.
  set_unique_reg_note(single, REG_EQUAL, cint(3));
  rtx with_note = pending_insns_as_sequence();
  EXPECT_EQ(code_of(with_note), SEQUENCE);
  EXPECT_EQ(rtx_vec_len(with_note, 0), 1);
  pop_insn_sequence();
  push_insn_sequence();
  EXPECT_EQ(rtx_vec_len(pending_insns_as_sequence(), 0), 0);
  pop_insn_sequence();
}

TEST_F(RtlEmit, AfterTheEndOfAnEnclosingSequence) {
  rtx outer = emit_insn(move(60, 61));
  push_insn_sequence();
  // The insn is added behind the end of a chain that is not current. The saved last insn of the
  // enclosing level must move along, or the pop would bring back outer as the end and later insns
  // would be linked in the wrong place.
  rtx added = emit_insn_after(move(62, 63), outer);
  EXPECT_EQ(chain_last_insn(), nullptr);
  pop_insn_sequence();
  EXPECT_EQ(chain_last_insn(), added);
  push_insn_sequence();
  // The insn to add after was never linked and has no successor, so it looks like the end of a
  // chain; no open level ends in it, and the search fails.
  EXPECT_DEATH(add_insn_after(new_insn_raw(move(1, 2)), new_insn_raw(move(3, 4))),
               "Internal compiler error in add_insn_after, at emit-rtl.c:");
  pop_insn_sequence();
  push_to_full_sequence(outer, added);
  EXPECT_EQ(chain_first_insn(), outer);
  pop_insn_sequence();
  // outer is followed by added, so it cannot be the end of a chain. Both checks here refuse a last
  // insn that has a successor.
  EXPECT_DEATH(push_to_full_sequence(outer, outer), "in push_to_full_sequence, at emit-rtl.c:");
  EXPECT_DEATH(set_last_insn(outer), "in set_last_insn, at emit-rtl.c:");
}

TEST_F(RtlEmit, ReopenedSequencesRestoreTheirChains) {
  // Closed sequences' records are reused: nesting after a reuse must still
  // give each level back its own chain.
  rtx outer = emit_insn(move(60, 61));
  for (int round = 0; round < 3; round++) {
    push_insn_sequence();
    rtx middle = emit_insn(move(62, 63));
    push_insn_sequence();
    rtx inner = emit_insn(move(64, 65));
    EXPECT_EQ(chain_first_insn(), inner);
    EXPECT_EQ(last_insn_anywhere(), inner);
    pop_insn_sequence();
    EXPECT_EQ(chain_first_insn(), middle);
    EXPECT_EQ(chain_last_insn(), middle);
    pop_insn_sequence();
    EXPECT_EQ(chain_first_insn(), outer);
    EXPECT_EQ(chain_last_insn(), outer);
  }
  EXPECT_FALSE(in_insn_sequence_p());
  push_insn_sequence();
  push_insn_sequence();  // left open: freed with the emission state
}

TEST_F(RtlEmit, OutermostSequence) {
  rtx outer = emit_insn(move(60, 61));
  push_insn_sequence();
  emit_insn(move(62, 63));
  // Makes the function's own chain current while a sequence is still open. The matching pop must
  // save the new end of that chain before the inner sequence is resumed, otherwise extra would be
  // lost from it.
  push_to_outermost_sequence();
  EXPECT_EQ(chain_first_insn(), outer);
  rtx extra = emit_insn(move(64, 65));
  pop_from_outermost_sequence();
  pop_insn_sequence();
  EXPECT_EQ(chain_last_insn(), extra);
  EXPECT_EQ(last_insn_anywhere(), extra);
}

TEST_F(RtlEmit, LabelsBarriersAndEmit) {
  rtx label = new_code_label();
  int number = label_number(label);
  EXPECT_EQ(label_number(new_code_label()), number + 1);
  // A label has its number from the start but no uid until it is emitted. Uid 0 therefore marks a
  // label not yet linked, and a second emit_label sees the nonzero uid and leaves the chain alone.
  EXPECT_EQ(insn_uid(label), 0);
  EXPECT_EQ(emit_label(label), label);
  int uid = insn_uid(label);
  EXPECT_EQ(emit_label(label), label) << "a label with a uid is linked once";
  EXPECT_EQ(insn_uid(label), uid);
  EXPECT_EQ(chain_last_insn(), label);

  rtx jump = set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label));
  EXPECT_EQ(classify_pattern(jump), JUMP_INSN);
  EXPECT_EQ(classify_pattern(gen_rtx_fmt_ee(CALL, VOID, mem(QI, reg(SI, 60)), cint(0))), CALL_INSN);
  EXPECT_EQ(classify_pattern(set(reg(SI, 0), gen_rtx_fmt_ee(CALL, VOID, mem(QI, reg(SI, 60)), cint(0)))), CALL_INSN);
  // A call inside a parallel, here as its first element, makes the whole pattern a CALL_INSN.
  EXPECT_EQ(classify_pattern(parallel({gen_rtx_fmt_ee(CALL, VOID, mem(QI, reg(SI, 60)), cint(0)),
                                       gen_rtx_fmt_e(USE, VOID, reg(SI, 0))})),
            CALL_INSN);
  EXPECT_EQ(classify_pattern(label), CODE_LABEL);
  EXPECT_EQ(classify_pattern(move(60, 61)), INSN);

  rtx barrier = emit(jump);
  EXPECT_EQ(code_of(barrier), BARRIER) << "an unconditional jump is followed by a barrier";
  EXPECT_EQ(code_of(insn_prev(barrier)), JUMP_INSN);
  EXPECT_EQ(code_of(emit(gen_rtx_fmt_(RETURN, VOID))), BARRIER);
  // One arm of the condition is pc, so control can fall through to the next insn. No barrier may
  // follow, and emit returns the jump itself.
  rtx cond = set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, reg(CC, 17), gen_rtx_fmt_u00(LABEL_REF, VOID, label),
                                          pc_expr));
  EXPECT_EQ(code_of(emit(cond)), JUMP_INSN);
  rtx label2 = new_code_label();
  EXPECT_EQ(emit(label2), label2);

  set_last_label_number(100);
  EXPECT_EQ(label_number_limit(), 100);
  new_code_label();
  // Creating another label outdates the limit of 100 set by hand, and the limit follows the
  // counter again.
  EXPECT_EQ(label_number_limit(), label_counter);
}

TEST_F(RtlEmit, LineNotes) {
  // Two arrays with equal text have different addresses, so the duplicate check below passes only
  // if file names are compared as text.
  char file1[] = "t.c", file2[] = "t.c";
  rtx first = emit_note(file1, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(emit_note(file2, 3), nullptr) << "the same file text and line";
  EXPECT_NE(emit_note(nullptr, NOTE_INSN_DELETED), nullptr);
  EXPECT_NE(emit_note(nullptr, NOTE_INSN_DELETED), nullptr) << "kinds are always emitted";
  EXPECT_NE(emit_note(file2, 4), nullptr);
  force_next_line_note();
  EXPECT_NE(emit_note(file2, 4), nullptr);

  no_line_numbers = 1;
  int before = insn_uid_limit();
  EXPECT_EQ(emit_note("u.c", 9), nullptr);
  EXPECT_EQ(insn_uid_limit(), before + 1) << "a suppressed line note still takes a uid";
  // Returns the previous setting, 1, for the later restore. With that value put back, the last
  // request is suppressed again.
  EXPECT_EQ(force_line_numbers(), 1);
  EXPECT_EQ(no_line_numbers, 0);
  EXPECT_NE(emit_note("u.c", 9), nullptr) << "forcing line numbers forgets the last line";
  restore_line_number_status(1);
  EXPECT_EQ(emit_line_note_after("v.c", 2, first), nullptr);
}

TEST_F(RtlEmit, LineNotesAroundMovedInsns) {
  emit_note("a.c", 1);
  rtx from = emit_insn(move(60, 61));
  emit_note("b.c", 2);
  rtx after = emit_insn(move(62, 63));
  rtx tail = emit_insn(move(64, 65));
  // The moved insn gets a copy of the line note in force at from, a.c 1. After it the note in
  // force at the insertion point, b.c 2, is repeated, since tail would otherwise be attributed to
  // a.c.
  emit_insn_after_with_line_notes(move(66, 67), after, from);
  rtx note1 = insn_next(after);
  ASSERT_EQ(code_of(note1), NOTE);
  EXPECT_STREQ(note_file(note1), "a.c");
  rtx moved = insn_next(note1);
  EXPECT_EQ(code_of(moved), INSN);
  rtx note2 = insn_next(moved);
  ASSERT_EQ(code_of(note2), NOTE);
  EXPECT_STREQ(note_file(note2), "b.c");
  EXPECT_EQ(insn_next(note2), tail);
}

TEST_F(RtlEmit, RenumberingStartsAt25000) {
  emit_insn(move(60, 61));
  emit_insn(move(62, 63));
  // One below the threshold, so the call must leave both the uids and the limit as they are.
  current_emit_status->next_uid = 24999;
  renumber_insns(nullptr);
  EXPECT_EQ(insn_uid(chain_first_insn()), 1);
  EXPECT_EQ(insn_uid_limit(), 24999);
  current_emit_status->next_uid = 25000;
  // Gives the first insn a uid that renumbering has to change. The second already has the right
  // one and is reported all the same.
  insn_uid(chain_first_insn()) = 7;
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  renumber_insns(stream);
  // The memory stream's text and size are settled once it is closed, so the close comes before the
  // comparison; the buffer then belongs to the test and is freed by it.
  std::fclose(stream);
  EXPECT_STREQ(text, "Renumbering insn 7 to 1\nRenumbering insn 2 to 2\n");
  std::free(text);
  EXPECT_EQ(insn_uid_limit(), 3);
}

TEST_F(RtlEmit, UniqueNotesAndListCaches) {
  rtx insn = emit_insn(move(60, 61));
  rtx note = set_unique_reg_note(insn, REG_EQUAL, cint(5));
  // The insn already has a REG_EQUAL note, so that node is kept and its datum goes from 5 to 6.
  EXPECT_EQ(set_unique_reg_note(insn, REG_EQUAL, cint(6)), note);
  EXPECT_EQ(note_datum(note), cint(6));
  EXPECT_EQ(note_kind(note), REG_EQUAL);
  rtx two_sets = emit_insn(parallel({move(62, 63), move(64, 65)}));
  // With two registers set, a note about an equal value would not say which of them it describes,
  // so none is attached. An ASM_OPERANDS value is refused as well.
  EXPECT_EQ(set_unique_reg_note(two_sets, REG_EQUIV, cint(1)), nullptr);
  EXPECT_EQ(set_unique_reg_note(insn, REG_EQUIV, gen_rtx(ASM_OPERANDS, VOID, "", "", 0, nullptr, nullptr, "", 0)),
            nullptr);

  rtx list = cached_insn_list_node(insn, nullptr);
  rtx exprs = cached_expr_list_node(REG_DEAD, reg(SI, 60), nullptr);
  release_insn_list_node(list);
  rtx again = cached_insn_list_node(two_sets, nullptr);
  EXPECT_EQ(again, list) << "a released node is reused";
  EXPECT_EQ(note_datum(again), two_sets);
  // Takes the address of the list head, so that the caller's pointer is cleared and cannot go on
  // naming released nodes.
  release_expr_list_chain(&exprs);
  EXPECT_EQ(exprs, nullptr);
  rtx reused = cached_expr_list_node(REG_UNUSED, reg(SI, 61), nullptr);
  EXPECT_EQ(note_kind(reused), REG_UNUSED);
}

// A collection between passes frees the released nodes: the shared RTL's
// start-up makes the caches a root that the collection empties, so no node
// is handed out again after it (the node here stays alive through a root of
// its own, so a fresh node cannot take its place).
TEST_F(RtlEmit, CollectionEmptiesListCaches) {
  // The collector keeps the address of a registered root, so the array must outlive the test, and
  // registering it once is enough when the test is repeated.
  static rtx kept[2];
  static bool registered;
  if (!registered) gc_register_rtx_root(kept, 2);
  registered = true;
  rtx insn = emit_insn(move(60, 61));
  kept[0] = cached_insn_list_node(insn, nullptr);
  kept[1] = cached_expr_list_node(REG_DEAD, reg(SI, 60), nullptr);
  release_insn_list_node(kept[0]);
  release_expr_list_node(kept[1]);
  gc_allocated_last = 0;
  gc_collect();
  EXPECT_NE(cached_insn_list_node(insn, nullptr), kept[0]);
  EXPECT_NE(cached_expr_list_node(REG_DEAD, kept[1], nullptr), kept[1]);
  // Clears the roots so that they do not keep these nodes alive through later collections.
  kept[0] = kept[1] = nullptr;
}

TEST_F(RtlEmit, UnnecessaryNotes) {
  tree block = make_node(BLOCK);  // a block of no function body
  rtx first = emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
  emit_note(nullptr, NOTE_INSN_DELETED);
  rtx beg = emit_note(nullptr, NOTE_INSN_EH_REGION_BEG);
  note_region(beg) = 1;
  rtx insn = emit_insn(move(60, 61));
  rtx end = emit_note(nullptr, NOTE_INSN_EH_REGION_END);
  note_region(end) = 1;
  emit_note(nullptr, NOTE_INSN_LOOP_END_TOP_COND);
  rtx block_beg = emit_note(nullptr, NOTE_INSN_BLOCK_BEG);
  note_block(block_beg) = block;
  rtx block_end = emit_note(nullptr, NOTE_INSN_BLOCK_END);
  note_block(block_end) = block;
  // Deleted and loop notes go, and so does the pair around the empty block. The exception region
  // notes stay, because they enclose an insn and begin and end the same region, 1.
  remove_unnecessary_notes();
  // The block is no function body and the debugging writer ignores it:
  // the empty block goes.
  EXPECT_EQ(uids(first), (std::vector<int>{insn_uid(first), insn_uid(beg), insn_uid(insn), insn_uid(end)}));
  // Region 2 is opened and never closed; the walk treats an unmatched begin at the end of the
  // chain as an internal error.
  rtx open = emit_note(nullptr, NOTE_INSN_EH_REGION_BEG);
  note_region(open) = 2;
  EXPECT_DEATH(remove_unnecessary_notes(), "in remove_unnecessary_notes, at emit-rtl.c:");
}
