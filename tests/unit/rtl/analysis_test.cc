// The analysis predicates and walkers.
#include "tests/unit/rtl/rtl_test.h"

using RtlAnalysis = RtlTest;

// The destination comes first, as in set. This only builds the pattern, so a test still has to
// pass the result to emit_insn to give it a place in the chain.
static rtx move(rtx to, rtx from) { return set(to, from); }

// Asks whether x shares a register or memory with anything mentioned in the second rtx. A hard
// register in DI covers two numbers, so DI 0 meets SI 1 but not SI 2, while a pseudo such as 60
// keeps a single number in DI too. A SUBREG is resolved first: byte 4 of DI 0 stands for register
// 1, which is why it misses register 0.
TEST_F(RtlAnalysis, Overlap) {
  // In the memory rows the addresses are not compared: a mem at register 60 overlaps a mem at
  // register 61. A mem does not overlap the bare register that forms its address.
  struct {
    rtx x, in;
    bool overlap;
  } cases[] = {
      {reg(DI, 60), reg(SI, 60), true},  {reg(DI, 0), reg(SI, 1), true},    {reg(SI, 0), reg(SI, 1), false},
      {reg(SI, 1), reg(DI, 0), true},    {reg(SI, 2), reg(DI, 0), false},   {reg(SI, 60), cint(60), false},
      {gen_rtx_fmt_e(STRICT_LOW_PART, VOID, reg(HI, 3)), plus(SI, reg(SI, 3), cint(1)), true},
      {gen_rtx_SUBREG(SI, reg(DI, 0), 4), reg(SI, 1), true},
      {gen_rtx_SUBREG(SI, reg(DI, 0), 4), reg(SI, 0), false},
      {mem(SI, reg(SI, 60)), mem(QI, reg(SI, 61)), true},
      {mem(SI, reg(SI, 60)), plus(SI, reg(SI, 60), cint(1)), false},
      {mem(SI, reg(SI, 60)), parallel({set(reg(SI, 61), mem(SI, reg(SI, 62)))}), true},
      {pc_expr, set(pc_expr, reg(SI, 60)), true},
  };
  for (auto &c : cases) EXPECT_EQ(reg_overlap_mentioned_p(c.x, c.in), c.overlap) << rtl_text(c.x) << " in " << rtl_text(c.in);
  EXPECT_TRUE(refers_to_regno_range_p(53, 54, stack_pointer_reg, nullptr));
  // The range is half open: 0 to 1 covers register 0 alone. If the end were included, the read of
  // register 1 in the source would make this true.
  EXPECT_FALSE(refers_to_regno_range_p(0, 1, set(reg(SI, 0), reg(SI, 1)), nullptr)) << "a stored register is not read";
  // When the destination is a mem, its address register is read to find the place to store, so
  // register 0 counts here.
  EXPECT_TRUE(refers_to_regno_range_p(0, 1, set(mem(SI, reg(SI, 0)), reg(SI, 1)), nullptr));
  // A store into part of a pseudo keeps the rest of it.
  EXPECT_TRUE(refers_to_regno_range_p(60, 61, set(gen_rtx_SUBREG(SI, reg(DI, 60), 0), reg(SI, 1)), nullptr));
  // The pseudo takes one number although it is DI wide, so the partial store touches 60 and leaves
  // 61 alone.
  EXPECT_FALSE(refers_to_regno_range_p(61, 62, set(gen_rtx_SUBREG(SI, reg(DI, 60), 0), reg(SI, 1)), nullptr));
  rtx s = set(reg(SI, 5), reg(SI, 0));
  // The last argument is a location to leave out of the search. The source is the one place that
  // reads register 0, so skipping it leaves nothing to find.
  EXPECT_FALSE(refers_to_regno_range_p(0, 1, s, &set_src(s)));
  // A PLUS is not accepted as the first operand, and the function aborts instead of answering.
  // EXPECT_DEATH runs the statement in a child process, so the abort does not end the test
  // program.
  EXPECT_DEATH(reg_overlap_mentioned_p(plus(SI, reg(SI, 1), reg(SI, 2)), reg(SI, 1)),
               "Internal compiler error in reg_overlap_mentioned_p, at rtlanal.c:");
  // This match is by value: the two reg calls make separate objects, yet the register is found.
  // count_occurrences below differs, as it needs the same object.
  EXPECT_TRUE(rtx_mentioned_in_p(reg(SI, 60), plus(SI, reg(SI, 60), cint(2))));
  EXPECT_FALSE(rtx_mentioned_in_p(reg(SI, 61), plus(SI, reg(SI, 60), cint(2))));
  EXPECT_EQ(count_occurrences(set(reg(SI, 60), plus(SI, reg(SI, 60), reg(SI, 60))), reg(SI, 60), false), 0)
      << "registers are compared by identity";
  rtx r = reg(SI, 60);
  // The flag says whether a destination counts. The shared r occurs twice in the source, giving 2,
  // and the stored r makes it 3.
  EXPECT_EQ(count_occurrences(set(r, plus(SI, r, r)), r, false), 2);
  EXPECT_EQ(count_occurrences(set(r, plus(SI, r, r)), r, true), 3);
}

// Checks which expressions may fault when executed. An integer division is harmless once its
// divisor is a nonzero constant, but an unknown divisor in a register may be zero. A mem is
// accepted at a frame-based address or a plain symbol and is suspect at an arbitrary pseudo.
TEST_F(RtlAnalysis, Trapping) {
  // The comparison rows give the result mode SI, so the floating-point operands have to be found
  // by looking at the operands themselves. LT on SF may trap because an ordered comparison with a
  // NaN raises an exception, whereas EQ is quiet.
  struct {
    rtx x;
    bool traps;
  } cases[] = {
      {gen_rtx_fmt_ee(DIV, SI, reg(SI, 60), cint(0)), true},
      {gen_rtx_fmt_ee(DIV, SI, reg(SI, 60), cint(2)), false},
      {gen_rtx_fmt_ee(DIV, DF, reg(DF, 60), cint(2)), true},
      {gen_rtx_fmt_ee(UDIV, SI, reg(SI, 60), reg(SI, 61)), true},
      {plus(DF, reg(DF, 60), reg(DF, 61)), true},
      {gen_rtx_fmt_e(NEG, DF, reg(DF, 60)), false},
      {mem(SI, reg(SI, 60)), true},
      {mem(SI, plus(SI, frame_pointer_reg, cint(-4))), false},
      {mem(SI, virtual_stack_vars_reg), false},
      {mem(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "x")), false},
      {gen_rtx_fmt_ee(LT, SI, reg(SF, 60), reg(SF, 61)), true},
      {gen_rtx_fmt_ee(EQ, SI, reg(SF, 60), reg(SF, 61)), false},
      {gen_rtx_fmt_ee(LTU, SI, reg(SI, 60), reg(SI, 61)), false},
  };
  for (auto &c : cases) EXPECT_EQ(may_trap_p(c.x), c.traps) << rtl_text(c.x);
  rtx weak = gen_rtx_fmt_s(SYMBOL_REF, SI, "w");
  // The flag is what makes the difference: the unflagged symbol in the table above gives an
  // address that does not trap. A weak symbol may stay undefined and then resolve to address zero.
  set_integrated_flag(weak);
  EXPECT_TRUE(rtx_addr_can_trap_p(weak));
}

TEST_F(RtlAnalysis, StabilityAndSideEffects) {
  rtx ro = mem(SI, frame_pointer_reg);
  // The flag alone separates this mem from the one two lines down, which has the same
  // frame-pointer address and counts as unstable.
  set_unchanging_flag(ro);
  EXPECT_FALSE(rtx_unstable_p(ro));
  EXPECT_TRUE(rtx_unstable_p(mem(SI, frame_pointer_reg)));
  EXPECT_TRUE(rtx_unstable_p(reg(SI, 60)));
  // A new register object is needed because the flag belongs to the object, not to the number 60.
  rtx fixed = reg(SI, 60);
  set_unchanging_flag(fixed);
  EXPECT_FALSE(rtx_unstable_p(fixed));
  EXPECT_TRUE(rtx_varies_p(fixed, false)) << "an unchanging register still varies";
  // The second argument asks the question for alias analysis, where the first operand of a LO_SUM
  // is ignored. That leaves the constant 1, which cannot vary; with false, register 60 is examined
  // too and the answer turns.
  EXPECT_FALSE(rtx_varies_p(gen_rtx_fmt_ee(LO_SUM, SI, reg(SI, 60), cint(1)), true));
  EXPECT_TRUE(rtx_varies_p(gen_rtx_fmt_ee(LO_SUM, SI, reg(SI, 60), cint(1)), false));
  // A block-mode mem is taken to vary even though its address is just the frame pointer.
  EXPECT_TRUE(rtx_addr_varies_p(mem(BLK, frame_pointer_reg), false));
  rtx vol = mem(SI, reg(SI, 60));
  set_volatile_flag(vol);
  EXPECT_TRUE(volatile_refs_p(set(reg(SI, 61), vol)));
  // A volatile mem makes the set a volatile reference but not a volatile insn. The latter looks
  // for operations such as the UNSPEC_VOLATILE on the next line.
  EXPECT_FALSE(volatile_insn_p(set(reg(SI, 61), vol)));
  EXPECT_TRUE(volatile_insn_p(gen_rtx_fmt_Ei(UNSPEC_VOLATILE, VOID, make_rtvec_va(1, cint(0)), 0)));
  EXPECT_TRUE(rtx_has_side_effects_p(mem(SI, gen_rtx_fmt_e(POST_INC, SI, reg(SI, 60)))));
  // The mode of a CLOBBER decides: with SI it counts as a side effect, with VOID, the ordinary
  // form, it does not.
  EXPECT_TRUE(rtx_has_side_effects_p(gen_rtx_fmt_e(CLOBBER, SI, reg(SI, 60))));
  EXPECT_FALSE(rtx_has_side_effects_p(gen_rtx_fmt_e(CLOBBER, VOID, reg(SI, 60))));
  // The comparison is found although it sits inside the source of a set. GEU orders its operands
  // and so qualifies; EQ does not.
  EXPECT_TRUE(inequality_comparison_p(set(reg(SI, 60), gen_rtx_fmt_ee(GEU, SI, reg(SI, 1), cint(0)))));
  EXPECT_FALSE(inequality_comparison_p(gen_rtx_fmt_ee(EQ, SI, reg(SI, 1), cint(0))));
}

// The chain is a, b, label, c, d, and the ranges asked about exclude both ends. Between a and
// label there is only b, which reads 60 and sets 61; between label and d there is only c, which
// sets 60.
TEST_F(RtlAnalysis, BetweenInsns) {
  rtx r60 = reg(SI, 60);
  rtx a = emit_insn(move(r60, cint(1)));
  rtx b = emit_insn(move(reg(SI, 61), plus(SI, r60, cint(1))));
  rtx label = emit_label(new_code_label());
  // The store uses a separate object for register 60, so the queries below that pass r60 succeed
  // only if stores are matched by register number.
  rtx c = emit_insn(move(reg(SI, 60), cint(2)));
  rtx d = emit_insn(move(reg(SI, 62), r60));
  EXPECT_TRUE(reg_used_between_p(r60, a, label));
  EXPECT_FALSE(reg_used_between_p(r60, b, d));
  EXPECT_TRUE(reg_set_between_p(r60, label, d));
  EXPECT_FALSE(reg_set_between_p(r60, a, label));
  EXPECT_FALSE(no_labels_between_p(a, c));
  // The label is the end of the range and so lies outside it, while the range from a to c above
  // contains it.
  EXPECT_TRUE(no_labels_between_p(a, label));
  // A range from an insn to itself gets false, even though no label can lie in it.
  EXPECT_FALSE(no_labels_between_p(a, a));
  EXPECT_TRUE(rtx_changed_between_p(plus(SI, r60, cint(1)), label, d));
  rtx ro = mem(SI, reg(SI, 63));
  set_unchanging_flag(ro);
  // For an unchanging mem only the address matters, and nothing between a and d sets register 63.
  EXPECT_FALSE(rtx_changed_between_p(ro, a, d));
  // No insn lies between a and b, yet the answer is true: a mem without the unchanging flag is
  // assumed to have changed.
  EXPECT_TRUE(rtx_changed_between_p(mem(SI, reg(SI, 63)), a, b));
  EXPECT_TRUE(rtx_changed_by_insn_p(plus(SI, r60, cint(1)), c));
  EXPECT_TRUE(regs_set_between_p(plus(SI, r60, reg(SI, 61)), a, c));
  // The insn argument is both input and output: the search goes backwards from it and leaves it at
  // the insn that supplied the value. With nothing found, the register itself comes back. From d
  // the search stops at c with 2; from b it reaches a with 1.
  rtx insn = a;
  EXPECT_EQ(find_last_value(r60, &insn, nullptr, false), r60) << "nothing sets it before a";
  insn = d;
  EXPECT_EQ(find_last_value(r60, &insn, nullptr, false), cint(2));
  EXPECT_EQ(insn, c);
  insn = b;
  EXPECT_EQ(find_last_value(r60, &insn, nullptr, false), cint(1));
}

// The chain is beg, a, end, b. A range may move only if its region notes pair up within it, so a
// to b fails on the lone end and beg to b passes.
TEST_F(RtlAnalysis, EhRegionsAndMoves) {
  rtx beg = emit_note(nullptr, NOTE_INSN_EH_REGION_BEG);
  rtx a = emit_insn(move(reg(SI, 60), cint(1)));
  rtx end = emit_note(nullptr, NOTE_INSN_EH_REGION_END);
  rtx b = emit_insn(move(reg(SI, 61), cint(1)));
  EXPECT_FALSE(insns_safe_to_move_p(a, b, nullptr)) << "an end whose begin lies before the range";
  EXPECT_TRUE(insns_safe_to_move_p(beg, b, nullptr));
  rtx new_end = nullptr;
  // The range stops at a with the region still open. Given somewhere to store a new end, the
  // function extends the range to the closing note instead of refusing.
  EXPECT_TRUE(insns_safe_to_move_p(beg, a, &new_end));
  EXPECT_EQ(new_end, end);
  EXPECT_FALSE(insns_safe_to_move_p(beg, beg, nullptr));
}

// Counts the node first and then decides, so a mem is counted but nothing below it is. Returning 0
// goes on into the operands and -1 skips them. The null check is there because an operand slot may
// be empty.
static int count_nodes(rtx *location, void *data) {
  ++*static_cast<int *>(data);
  return *location && code_of(*location) == MEM ? -1 : 0;
}

static int skip_all(rtx *, void *data) {
  ++*static_cast<int *>(data);
  return -1;
}

TEST_F(RtlAnalysis, Walkers) {
  rtx x = set(mem(SI, plus(SI, reg(SI, 60), cint(4))), plus(SI, reg(SI, 61), cint(1)));
  int visited = 0;
  // The callback's -1 means skip, not stop, so the walk itself still ends with 0. The root is the
  // one node visited.
  EXPECT_EQ(walk_rtx_subexprs(&x, skip_all, &visited), 0);
  EXPECT_EQ(visited, 1);
  visited = 0;
  walk_rtx_subexprs(&x, count_nodes, &visited);
  // The five are the set, the mem, the source PLUS, register 61 and the constant 1. Walking the
  // address too would add its PLUS, register 60 and the constant 4, making 8.
  EXPECT_EQ(visited, 5) << "the mem's address is skipped";

  std::vector<rtx> stored;
  rtx p = parallel({set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, gen_rtx_SUBREG(QI, reg(SI, 60), 0)), cint(1)),
                    gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17))});
  // The callback is a plain function pointer, so the lambda cannot capture anything and reaches
  // the vector through the data pointer.
  walk_pattern_stores(p, [](rtx dest, rtx, void *data) { static_cast<std::vector<rtx> *>(data)->push_back(dest); },
                      &stored);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(reg_number(stored[0]), 17) << "from the last element";
  EXPECT_EQ(reg_number(stored[1]), 60) << "a subreg of a pseudo stands for its register";
  // Conditional stores count, nested parallels are walked in place, and
  // uses store nothing: the order is last element first, all the way down.
  stored.clear();
  rtx cond = gen_rtx_fmt_ee(NE, VOID, reg(CC, 17), cint(0));
  rtx q = parallel({set(reg(SI, 1), cint(0)), gen_rtx_fmt_ee(COND_EXEC, VOID, cond, set(reg(SI, 2), cint(0))),
                    gen_rtx_fmt_e(USE, VOID, reg(SI, 3)), parallel({set(reg(SI, 4), cint(0)), set(reg(SI, 5), cint(0))}),
                    gen_rtx_fmt_ee(COND_EXEC, VOID, cond, gen_rtx_fmt_e(USE, VOID, reg(SI, 6)))});
  walk_pattern_stores(gen_rtx_fmt_ee(COND_EXEC, VOID, cond, q),
                      [](rtx dest, rtx, void *data) { static_cast<std::vector<rtx> *>(data)->push_back(dest); }, &stored);
  std::vector<int> regnos;
  for (rtx r : stored) regnos.push_back(reg_number(r));
  // Going backwards, the conditional use of 6 gives nothing, the inner parallel gives 5 and then
  // 4, the use of 3 gives nothing, and 2 and 1 follow. The COND_EXEC around the whole parallel is
  // looked through as well.
  EXPECT_EQ(regnos, (std::vector<int>{5, 4, 2, 1}));

  std::vector<rtx *> uses;
  rtx m = set(mem(SI, reg(SI, 62)), reg(SI, 63));
  walk_pattern_uses(&m, [](rtx *loc, void *data) { static_cast<std::vector<rtx *> *>(data)->push_back(loc); }, &uses);
  ASSERT_EQ(uses.size(), 2u);
  // The source is reported before the destination. The stored mem is not itself a use, but its
  // address is. The callback receives locations, so a caller could replace what it finds.
  EXPECT_EQ(*uses[0], set_src(m));
  EXPECT_EQ(*uses[1], mem_address(set_dest(m)));

  // The element returned is the CLOBBER, so a clobber counts as a store, and its CC mode does not
  // matter against SI.
  EXPECT_EQ(find_store_of_rtx(reg(SI, 17), p), rtx_vec_elt(p, 0, 1)) << "an overlapping register";
  EXPECT_EQ(find_store_of_rtx(reg(SI, 61), p), nullptr);
  EXPECT_EQ(find_store_of_rtx(reg(SI, 60), p), rtx_vec_elt(p, 0, 0));
  EXPECT_EQ(find_regno_use(61, x), rtx_op(set_src(x), 0));
  // The integer is the second operand of a MINUS, so the term is returned negated, as -3.
  EXPECT_EQ(get_integer_term(gen_rtx_fmt_e(CONST, SI, gen_rtx_fmt_ee(MINUS, SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "s"), cint(3)))), -3);
  EXPECT_EQ(get_related_value(cint(3)), nullptr);
  // The search compares the address of the operand slot, not the value held in it.
  EXPECT_TRUE(loc_mentioned_in_p(&rtx_op(set_src(x), 1), x));
  EXPECT_FALSE(loc_mentioned_in_p(&set_src(p), x));
}

TEST_F(RtlAnalysis, SetsNotesAndNoOps) {
  rtx self = emit_insn(move(reg(SI, 60), reg(SI, 60)));
  EXPECT_TRUE(noop_move_insn_p(self));
  set_unique_reg_note(self, REG_EQUAL, cint(1));
  EXPECT_FALSE(noop_move_insn_p(self)) << "a REG_EQUAL note keeps it";
  EXPECT_TRUE(noop_set_p(set(gen_rtx_SUBREG(QI, reg(SI, 61), 0), gen_rtx_SUBREG(QI, reg(SI, 61), 0))));
  EXPECT_FALSE(noop_set_p(set(gen_rtx_SUBREG(QI, reg(SI, 61), 0), gen_rtx_SUBREG(QI, reg(SI, 61), 1))));
  EXPECT_TRUE(noop_set_p(set(pc_expr, pc_expr)));

  rtx r60 = reg(SI, 60);
  // A note is an EXPR_LIST whose mode field holds the note kind, hence the cast to machine_mode.
  // The register is DI 0, so the note also speaks for register 1.
  rtx dead = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_DEAD), reg(DI, 0), nullptr);
  rtx insn = emit_insn(parallel({move(reg(SI, 61), r60), move(reg(SI, 2), cint(0))}));
  insn_reg_notes(insn) = dead;
  EXPECT_TRUE(insn_has_multiple_sets_p(insn));
  // Both stores still count as used, because the insn carries nothing but the REG_DEAD note.
  EXPECT_EQ(pattern_single_set(insn, insn_pattern(insn)), nullptr);
  // The note takes the destination object out of the pattern itself, since another object for
  // register 2 would not match. It is linked in front of the dead note, so both stay on the list.
  rtx unused = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_UNUSED), set_dest(rtx_vec_elt(insn_pattern(insn), 0, 1)), dead);
  insn_reg_notes(insn) = unused;
  EXPECT_EQ(pattern_single_set(insn, insn_pattern(insn)), rtx_vec_elt(insn_pattern(insn), 0, 0));
  EXPECT_TRUE(dead_or_set_regno_p(insn, 1)) << "REG_DEAD of DI ax covers dx";
  EXPECT_TRUE(dead_or_set_p(insn, reg(SI, 2)));
  EXPECT_FALSE(dead_or_set_p(insn, reg(SI, 3)));
  EXPECT_EQ(lookup_regno_note(insn, REG_DEAD, 1), dead);
  // A null datum accepts a note of this kind for whatever register it names.
  EXPECT_EQ(lookup_reg_note(insn, REG_DEAD, nullptr), dead);
  EXPECT_EQ(lookup_equal_or_equiv_note(insn), nullptr);
  // Unlinking the head leaves the dead note as the new start of the list. Asking for the same
  // removal again aborts, because the note must be on the list.
  remove_note(insn, unused);
  EXPECT_EQ(insn_reg_notes(insn), dead);
  EXPECT_DEATH(remove_note(insn, unused), "Internal compiler error in remove_note, at rtlanal.c:");
  // A barrier is accepted by the lookup and simply yields no note.
  EXPECT_EQ(lookup_reg_note(emit_barrier(), REG_DEAD, nullptr), nullptr);

  rtx list = gen_rtx_fmt_ee(EXPR_LIST, VOID, r60, gen_rtx_fmt_ee(EXPR_LIST, VOID, cint(1), nullptr));
  EXPECT_TRUE(in_expr_list_p(list, cint(1)));
  // The list is passed by address because removing its first element changes where it starts.
  remove_from_expr_list(r60, &list);
  EXPECT_EQ(note_datum(list), cint(1));
}

// The single set by shape: a lone SET beside uses and clobbers is the
// answer whatever the notes say; among several, the REG_UNUSED notes pick
// the one whose result is used, unless its store has side effects.
TEST_F(RtlAnalysis, SingleSetShapes) {
  // The registers are kept in variables so that a REG_UNUSED note can name the very object stored
  // by the set. The pushed destination changes the stack pointer, which is its side effect.
  rtx a = reg(SI, 60), b = reg(SI, 61), pushed = mem(SI, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg));
  rtx use = gen_rtx_fmt_e(USE, VOID, reg(SI, 62)), clobber = gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17));
  rtx sa = set(a, cint(1)), sb = set(b, cint(2)), spush = set(pushed, a);
  // Each row gives the elements of the parallel, the destinations noted as unused and the expected
  // set. An UNSPEC_VOLATILE beside the sets rules out an answer: the last row is null although its
  // note leaves sa alone.
  struct {
    std::initializer_list<rtx> body;
    std::initializer_list<rtx> unused;
    rtx single;
  } cases[] = {
      {{sa, clobber, use}, {}, sa},
      {{clobber, sa, use}, {a}, sa},
      {{sa}, {a}, sa},
      {{use, clobber}, {}, nullptr},
      {{sa, sb}, {}, nullptr},
      {{sa, clobber, sb}, {a}, sb},
      {{sa, sb}, {b}, sa},
      {{sa, sb}, {a, b}, nullptr},
      {{sa, sb}, {reg(SI, 60)}, nullptr},  // the note names another rtx
      {{sa, spush}, {pushed}, nullptr},    // a store with side effects counts
      {{sa, spush}, {a}, spush},
      {{sa, gen_rtx_fmt_e(UNSPEC_VOLATILE, VOID, cint(0))}, {}, nullptr},
      {{sa, sb, gen_rtx_fmt_e(UNSPEC_VOLATILE, VOID, cint(0))}, {b}, nullptr},
  };
  for (auto &c : cases) {
    rtx insn = emit_insn(parallel(c.body));
    for (rtx dest : c.unused)
      insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_UNUSED), dest, insn_reg_notes(insn));
    EXPECT_EQ(insn_single_set(insn), c.single) << rtl_text(insn);
    EXPECT_EQ(pattern_single_set(insn, insn_pattern(insn)), c.single) << rtl_text(insn);
  }
  // Without an insn there are no notes to read.
  EXPECT_EQ(pattern_single_set(nullptr, parallel({sa, use})), sa);
  // Two sets cannot be told apart without notes, while the use beside sa above does not compete
  // with it.
  EXPECT_EQ(pattern_single_set(nullptr, parallel({sa, sb})), nullptr);
  EXPECT_EQ(pattern_single_set(nullptr, sa), nullptr) << "a plain set is insn_single_set's own answer";
  rtx copy = emit_insn(set(a, b));
  EXPECT_EQ(insn_single_set(copy), insn_pattern(copy));
  EXPECT_EQ(insn_single_set(emit_insn(use)), nullptr);
  EXPECT_EQ(insn_single_set(emit_barrier()), nullptr);
}

// Registers match by number and mems by equal address, so separately built operands can still make
// a no-op. A push is never one, even onto itself, because it moves the stack pointer. A SUBREG on
// one side only is not recognized.
TEST_F(RtlAnalysis, NoOpSetShapes) {
  rtx r = reg(SI, 60), address = plus(SI, frame_pointer_reg, cint(-4));
  rtx pushed = mem(SI, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg));
  // The ZERO_EXTRACT rows store 8 bits of r back into r. At position 0 those are the bits already
  // there; at position 8 the low byte would land in the second one.
  struct {
    rtx dest, src;
    bool noop;
  } cases[] = {
      {r, reg(SI, 60), true},
      {r, reg(SI, 61), false},
      {r, gen_rtx_SUBREG(SI, reg(SI, 60), 0), false},
      {gen_rtx_SUBREG(SI, reg(SI, 60), 0), r, false},
      {r, mem(SI, r), false},
      {r, cint(0), false},
      {mem(SI, address), mem(SI, plus(SI, frame_pointer_reg, cint(-4))), true},
      {mem(SI, address), mem(SI, plus(SI, frame_pointer_reg, cint(-8))), false},
      {mem(SI, address), r, false},
      {pushed, pushed, false},
      {gen_rtx_fmt_eee(ZERO_EXTRACT, SI, r, cint(8), cint(0)), r, true},
      {gen_rtx_fmt_eee(ZERO_EXTRACT, SI, r, cint(8), cint(8)), r, false},
      {gen_rtx_fmt_e(STRICT_LOW_PART, VOID, reg(QI, 60)), reg(QI, 60), true},
      {gen_rtx_fmt_e(STRICT_LOW_PART, VOID, reg(QI, 60)), reg(QI, 61), false},
      {pc_expr, pc_expr, true},
      {pc_expr, r, false},
  };
  for (auto &c : cases) EXPECT_EQ(noop_set_p(set(c.dest, c.src)), c.noop) << rtl_text(set(c.dest, c.src));
}

TEST_F(RtlAnalysis, Calls) {
  rtx call = emit_call_insn(set(reg(SI, 0), gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0))));
  // The usage list hangs off the call and not its pattern. It holds a use of register 1 and a use
  // of a block mem, so a register search has to pass over entries that are not registers.
  call_usage(call) = gen_rtx_fmt_ee(
      EXPR_LIST, VOID, gen_rtx_fmt_e(USE, VOID, reg(SI, 1)),
      gen_rtx_fmt_ee(EXPR_LIST, VOID, gen_rtx_fmt_e(USE, VOID, mem(BLK, gen_rtx_fmt_0(SCRATCH, VOID))), nullptr));
  // DI 0 covers registers 0 and 1 and so meets the use of register 1. The code must agree too,
  // which is why CLOBBER finds nothing.
  EXPECT_TRUE(find_reg_fusage(call, USE, reg(DI, 0)));
  EXPECT_FALSE(find_reg_fusage(call, CLOBBER, reg(SI, 1)));
  EXPECT_FALSE(find_reg_fusage(call, USE, reg(SI, 60)));
  EXPECT_TRUE(insn_sets_reg_p(reg(SI, 3), call)) << "a call sets every hard register";
  EXPECT_FALSE(insn_sets_reg_p(reg(SI, 60), call));
  EXPECT_FALSE(pure_call_p(call));
  // The unchanging flag on the call insn is what marks it as pure.
  set_unchanging_flag(call);
  EXPECT_TRUE(pure_call_p(call));
  EXPECT_DEATH(find_reg_fusage(call, USE, nullptr), "in find_reg_fusage");

  // Both insns go directly before the call, so the order is load_dx, other, call. The search
  // backwards passes over the store to 61 and reaches the load of register 1, which the usage list
  // names.
  rtx load_dx = emit_insn_before(move(reg(SI, 1), reg(SI, 60)), call);
  rtx other = emit_insn_before(move(reg(SI, 61), cint(0)), call);
  EXPECT_EQ(find_first_parameter_load(call, nullptr), load_dx);
  EXPECT_NE(other, load_dx);
}

TEST_F(RtlAnalysis, ReplacingAndJumps) {
  rtx r = reg(SI, 60);
  rtx x = plus(SI, r, gen_rtx_fmt_ee(MULT, SI, r, cint(2)));
  // The replacement is made in place, so the same top rtx comes back, and it reaches the copy of r
  // nested inside the MULT.
  rtx y = replace_rtx(x, r, reg(SI, 61));
  EXPECT_EQ(y, x);
  EXPECT_EQ(reg_number(rtx_op(x, 0)), 61);
  EXPECT_EQ(reg_number(rtx_op(rtx_op(x, 1), 0)), 61);
  // Putting a constant inside a vector-mode SUBREG cannot be simplified into a valid rtx, so the
  // function aborts.
  EXPECT_DEATH(replace_rtx(gen_rtx_SUBREG(V2HI, r, 0), r, cint(300)), "in replace_rtx, at rtlanal.c:");

  // The map is indexed by register number, and a null entry leaves that register alone. Its
  // length, 70, is passed along as the bound for the lookups.
  rtx map[70] = {};
  map[60] = reg(SI, 5);
  rtx s = set(mem(SI, reg(SI, 60)), reg(SI, 60));
  replace_regs(s, map, 70, false);
  EXPECT_EQ(reg_number(mem_address(set_dest(s))), 5) << "the address of a stored mem is replaced";
  // With the last argument false, a register that is itself the destination stays 60 while the
  // same register in the source becomes 5.
  rtx t = set(reg(SI, 60), reg(SI, 60));
  replace_regs(t, map, 70, false);
  EXPECT_EQ(reg_number(set_dest(t)), 60);
  EXPECT_EQ(reg_number(set_src(t)), 5);

  rtx label = new_code_label();
  rtx direct = emit_jump_insn(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label)));
  rtx indirect = emit_jump_insn(set(pc_expr, reg(SI, 60)));
  EXPECT_FALSE(computed_jump_p(direct));
  EXPECT_TRUE(computed_jump_p(indirect));
  EXPECT_TRUE(is_unconditional_jump(direct));
  // The jump through a register has no condition, yet the predicate answers false, since the
  // target has to be a label.
  EXPECT_FALSE(is_unconditional_jump(indirect));

  EXPECT_EQ(commutative_precedence(cint(1)), -5);
  EXPECT_EQ(commutative_precedence(gen_rtx_SUBREG(QI, r, 0)), -2);
  EXPECT_EQ(commutative_precedence(plus(SI, r, r)), 2);
  EXPECT_EQ(commutative_precedence(r), -1);
  // The operand of higher precedence belongs first. The constant has -5 and the register -1, so
  // constant then register is swapped and the other order stays.
  EXPECT_TRUE(swap_commutative_operands_p(cint(1), r));
  EXPECT_FALSE(swap_commutative_operands_p(r, cint(1)));
}
