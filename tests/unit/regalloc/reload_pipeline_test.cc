// Register allocation and reload over whole (small) functions of
// hand-built insns.
#include "regalloc/reload1.h"

#include "core/bitmap.h"
#include "regalloc/global.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/recog.h"
#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Builds small functions out of hand-made insns, runs allocate_registers over them and checks the
// rewritten insns, the dumps or the messages. A test first creates pseudos and emits insns into
// the current function, then allocates, and afterwards reads the global results: the insn chain,
// pseudo_hard_reg, the declarations' rtl and the message text. Labels in the middle of a function
// split it into blocks and so decide which pseudos are local to one. A test that calls start() or
// next_function() sets current_function_tree again before it allocates.
class Allocation : public RegallocTest {
 protected:
  void SetUp() override {
    RegallocTest::SetUp();
    current_function_tree = error_mark_tree;
  }
};

// Each call takes a fresh slot, so the order of the calls fixes the offsets in the expected insns:
// the first is at -4, the second at -8, and a slot that reload adds later is at -12.
rtx frame_slot() { return allocate_frame_slot(SI, 4, 0); }
rtx add_insn(rtx dest, rtx a, rtx b) {
  return emit_recognised(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(dest, plus(a, b)), flags_clobber())));
}

TEST_F(Allocation, BlockLocalPseudosGetRegistersAndTheFramePointerIsEliminated) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  int ra = reg_number(a), rb = reg_number(b);
  emit_recognised(set(a, frame_slot()));
  add_insn(b, a, a);
  emit_recognised(set(frame_slot(), b));
  EXPECT_EQ(allocate_registers(), 0);
  EXPECT_EQ(pseudo_hard_reg[ra], 0);
  // The addition reads a for the last time and sets b, so the two pseudos never need the register
  // at the same moment.
  EXPECT_EQ(pseudo_hard_reg[rb], 0) << "b is born where a dies";
  // Three insns go in and three come out: nothing was reloaded, and the frame addresses now use
  // ebp. The number in brackets is the pseudo that the hard register replaced.
  EXPECT_EQ(insn_lines(), (std::vector<std::string>{
                              "(set (reg:SI 0 eax [58]) (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -4 [0xfffffffc])) [0 S4 A8]))",
                              "(parallel[ (set (reg:SI 0 eax [59]) (plus:SI (reg:SI 0 eax [58]) (reg:SI 0 eax [58]))) "
                              "(clobber (reg:CC 17 flags)) ] )",
                              "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -8 [0xfffffff8])) [0 S4 A8]) (reg:SI 0 eax [59]))"}));
  EXPECT_TRUE(need_frame_pointer);
  EXPECT_EQ(reload_done, 1);
  // In the list of hard registers 0 is eax, 6 is ebp and 17 is the flags register, as the insns
  // above print them; the flags count because the addition clobbers them.
  EXPECT_EQ(stream_text([](FILE *f) { dump_register_dispositions(f); }),
            ";; Register dispositions:\n58 in 0  59 in 0  \n\n;; Hard regs used:  0 6 16 17 20\n\n");
}

// With the global flag the eliminated registers leave the live sets of the
// blocks for their targets.
TEST_F(Allocation, EliminationsRenameTheLiveSetsWhenOptimising) {
  start({"-O1"});
  current_function_tree = error_mark_tree;
  rtx a = gen_reg_rtx(SI);
  emit_recognised(set(a, frame_slot()));
  emit_recognised(set(frame_slot(), a));
  EXPECT_EQ(allocate_registers(), 0);
  bitmap live = basic_block_at(0)->live_at_start;
  EXPECT_FALSE(bitmap_test_bit(live, frame_pointer_regnum));
  // No insn here mentions the argument pointer, yet it has to be gone from the live set too.
  EXPECT_FALSE(bitmap_test_bit(live, arg_pointer_regnum));
  EXPECT_TRUE(bitmap_test_bit(live, hard_frame_pointer_regnum));
}

TEST_F(Allocation, APseudoLiveInTwoBlocksLivesInMemoryAndIsReloaded) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  emit_recognised(set(a, frame_slot()));
  // The label begins a second block, so a is live across the boundary, while b is born and dies
  // within the second block.
  emit_label(new_code_label());
  add_insn(b, a, a);
  emit_recognised(set(frame_slot(), b));
  std::string dump = stream_text([](FILE *f) { EXPECT_EQ(allocate_registers(f), 0); });
  // Insn 3 is the addition, the one insn that reads pseudo 58.
  EXPECT_NE(dump.find("Reloads for insn # 3\nReload 0: reload_in (SI) = (reg:SI 58)"), std::string::npos) << dump;
  // The three insns become five. The load goes to eax and is stored in the new slot at -12; before
  // the addition the slot is loaded into eax again, because the sum overwrites its first operand.
  // The second operand can stay in memory, so it reads the slot directly.
  EXPECT_EQ(insn_lines(), (std::vector<std::string>{
                              "(set (reg:SI 0 eax) (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -4 [0xfffffffc])) [0 S4 A8]))",
                              "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -12 [0xfffffff4])) [0 S4 A8]) (reg:SI 0 eax))",
                              "(set (reg:SI 0 eax [59]) (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -12 [0xfffffff4])) [0 S4 A8]))",
                              "(parallel[ (set (reg:SI 0 eax [59]) (plus:SI (reg:SI 0 eax [59]) (mem:SI (plus:SI (reg/f:SI 6 ebp) "
                              "(const_int -12 [0xfffffff4])) [0 S4 A8]))) (clobber (reg:CC 17 flags)) ] )",
                              "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -8 [0xfffffff8])) [0 S4 A8]) (reg:SI 0 eax [59]))"}))
      << dump;
}

// The register of a variable that reload leaves in memory becomes its
// slot, and the slot's references carry the variable: after reload the
// dependence tests compare such variables by their slots' addresses, so
// pseudos that share a slot are not taken for separate objects.
TEST_F(Allocation, AVariableLeftInMemoryHasItsSlotAsItsRtl) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  tree var = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  // The link is made in both directions: the declaration names the register, and the register
  // names the declaration.
  decl_rtl(var) = a;
  set_reg_decl(a, var);
  emit_recognised(set(a, frame_slot()));
  emit_label(new_code_label());
  add_insn(b, a, a);
  emit_recognised(set(frame_slot(), b));
  EXPECT_EQ(allocate_registers(), 0);
  // This must be read after allocation, since before it the declaration still holds the pseudo.
  rtx home = decl_rtl(var);
  ASSERT_EQ(code_of(home), MEM);
  EXPECT_EQ(flat(mem_address(home)), "(plus:SI (reg/f:SI 6 ebp) (const_int -12 [0xfffffff4]))");
  struct slot_walk {
    rtx home;
    tree var;
    int refs, with_var;
  } walk{home, var, 0, 0};
  // The callback captures nothing, so its counters travel through the data pointer.
  auto count = [](rtx *location, void *data) {
    auto *w = static_cast<slot_walk *>(data);
    // Addresses are compared by structure, so a separate copy of the slot's rtx counts as well.
    if (code_of(*location) == MEM && rtx_equal_p(mem_address(*location), mem_address(w->home))) {
      w->refs++;
      w->with_var += mem_expr(*location) == w->var;
    }
    // Zero lets the walk go on to the remaining subexpressions; stopping early would lose
    // references from the count.
    return 0;
  };
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (insn_p(insn)) walk_rtx_subexprs(&insn_pattern(insn), count, &walk);
  // The three are the store after the first load, the load before the addition, and the addition's
  // own memory operand.
  EXPECT_EQ(walk.refs, 3);
  EXPECT_EQ(walk.with_var, 3);
}

// The frame plus 16 bytes plus the call-used registers in use may be 4092
// bytes for stack checking; the advice comes once per compilation.
TEST_F(Allocation, StackCheckingWarnsOfFramesOverFourKilobytes) {
  auto count = [](const std::string &text, const std::string &what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
  };
  // The counts are running totals over the rows. 4076 + 16 = 4092 just fits; 4080 + 16 = 4096 does
  // not, so the warning total rises to 1 and then 2 while the advice stays at 1. Storing a
  // constant needs no register that would add to the sum.
  static const struct {
    int32_t frame;
    int too_large, advice;
  } rows[] = {{4076, 0, 0}, {4080, 1, 1}, {4080, 2, 1}};
  start({"-fstack-check"});
  for (const auto &row : rows) {
    current_function_tree = error_mark_tree;
    emit_recognised(set(allocate_frame_slot(SI, row.frame, 0), cint(0)));
    EXPECT_EQ(allocate_registers(), 0);
    std::string text = messages();
    EXPECT_EQ(count(text, "frame size too large for reliable stack checking"), row.too_large) << row.frame << text;
    EXPECT_EQ(count(text, "try reducing the number of local variables"), row.advice) << text;
    // Moving to the next function keeps the compilation and its messages, which a new start() in
    // the loop would not do for the running totals.
    next_function();
  }
}

// Shapes of insns that unoptimised code is made of, each through the
// allocation steps at -O0 and -O1: reload must succeed, and afterwards
// every insn is recognised, meets its constraints strictly and mentions
// no pseudo and no eliminable register.
struct Shape {
  const char *name;
  // This is a plain function pointer, so the lambdas in the table must not capture anything.
  void (*build)(RegallocTest &);
};

bool mentions_soft_register(rtx x) {
  // Pseudos are numbered from first_pseudo_register upwards. The stack pointer and the hard frame
  // pointer pass, as they are what the eliminable registers turn into.
  if (code_of(x) == REG)
    return reg_number(x) >= first_pseudo_register || reg_number(x) == frame_pointer_regnum ||
           reg_number(x) == arg_pointer_regnum;
  return any_operand_of(x, [](rtx op) { return mentions_soft_register(op); });
}

// With b null the vector has two elements, otherwise three; the clobber of the flags comes last in
// both.
rtx parallel_with_clobber(rtx a, rtx b = nullptr) {
  return b ? gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(3, a, b, flags_clobber()))
           : gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, a, flags_clobber()));
}
// Results go to a global so that they stay live when optimising.
rtx global_mem(machine_mode mode) { return mem(mode, gen_rtx_fmt_s(SYMBOL_REF, SI, "g")); }
// The address is based on the argument pointer, so each shape that loads an argument also tests
// elimination.
rtx arg_mem(machine_mode mode, int32_t offset) { return mem(mode, plus(arg_pointer_reg, cint(offset))); }

const Shape shapes[] = {
    {"division",
     [](RegallocTest &) {
       rtx p = gen_reg_rtx(SI), q = gen_reg_rtx(SI), r = gen_reg_rtx(SI), m = gen_reg_rtx(SI);
       emit_recognised(set(p, arg_mem(SI, 0)));
       emit_recognised(set(q, arg_mem(SI, 4)));
       // One i386 divide leaves the quotient in eax and the remainder in edx, and takes its
       // dividend in that pair. Both results are stored below, so neither can be dropped.
       emit_recognised(parallel_with_clobber(set(r, gen_rtx_fmt_ee(DIV, SI, p, q)),
                                             set(m, gen_rtx_fmt_ee(MOD, SI, p, q))));
       emit_recognised(set(global_mem(SI), r));
       emit_recognised(set(global_mem(SI), m));
     }},
    {"shift by a variable count",
     [](RegallocTest &) {
       rtx x = gen_reg_rtx(SI), c = gen_reg_rtx(QI);
       emit_recognised(set(x, arg_mem(SI, 0)));
       emit_recognised(set(c, arg_mem(QI, 4)));
       // A variable shift count has to be in cl, and x is both source and destination.
       emit_recognised(parallel_with_clobber(set(x, gen_rtx_fmt_ee(ASHIFT, SI, x, c))));
       emit_recognised(set(global_mem(SI), x));
     }},
    {"double-word addition",
     [](RegallocTest &) {
       // Each DI value takes two 32-bit registers, so a and b together need four.
       rtx a = gen_reg_rtx(DI), b = gen_reg_rtx(DI);
       emit_recognised(set(a, arg_mem(DI, 0)));
       emit_recognised(set(b, arg_mem(DI, 8)));
       emit_recognised(parallel_with_clobber(set(a, gen_rtx_fmt_ee(PLUS, DI, a, b))));
       emit_recognised(set(global_mem(DI), a));
     }},
    {"bytes",
     [](RegallocTest &) {
       // In 32-bit code just eax, ebx, ecx and edx have byte parts, which narrows the choice for
       // these pseudos.
       rtx b = gen_reg_rtx(QI), c = gen_reg_rtx(QI);
       emit_recognised(set(b, arg_mem(QI, 0)));
       emit_recognised(parallel_with_clobber(set(c, gen_rtx_fmt_ee(PLUS, QI, b, b))));
       emit_recognised(set(global_mem(QI), c));
     }},
    {"a copy between two pseudos in memory",
     [](RegallocTest &) {
       rtx p = gen_reg_rtx(SI), q = gen_reg_rtx(SI);
       emit_recognised(set(p, arg_mem(SI, 0)));
       emit_label(new_code_label());
       // There is no move from memory to memory, so if both pseudos live in slots the value must
       // pass through a register.
       emit_recognised(set(q, p));
       emit_label(new_code_label());
       emit_recognised(set(global_mem(SI), q));
     }},
    {"an argument push and the pop after the call",
     [](RegallocTest &) {
       rtx p = gen_reg_rtx(SI);
       emit_recognised(set(p, arg_mem(SI, 0)));
       emit_label(new_code_label());
       // The push lowers the stack pointer by 4 until the addition below restores it. Where frame
       // addresses are based on the stack pointer, offsets between the two insns have to allow for
       // that.
       emit_recognised(set(mem(SI, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg)), p));
       emit_recognised(parallel_with_clobber(set(stack_pointer_reg, plus(stack_pointer_reg, cint(4)))));
       emit_recognised(set(global_mem(SI), p));
     }},
    {"doubles on the 387 stack",
     [](RegallocTest &) {
       rtx a = gen_reg_rtx(DF), b = gen_reg_rtx(DF);
       emit_recognised(set(a, arg_mem(DF, 0)));
       emit_recognised(set(b, gen_rtx_fmt_ee(PLUS, DF, a, arg_mem(DF, 8))));
       emit_recognised(set(global_mem(DF), b));
     }},
    {"a load through a pointer in memory",
     [](RegallocTest &) {
       rtx p = gen_reg_rtx(SI), x = gen_reg_rtx(SI);
       emit_recognised(set(p, arg_mem(SI, 0)));
       emit_label(new_code_label());
       // If p has no register, it must first be loaded into one before it can serve as the base of
       // this address.
       emit_recognised(set(x, mem(SI, plus(p, cint(4)))));
       emit_recognised(set(global_mem(SI), x));
     }},
    {"an increment of a pseudo in memory",
     [](RegallocTest &) {
       rtx p = gen_reg_rtx(SI);
       emit_recognised(set(p, arg_mem(SI, 0)));
       emit_label(new_code_label());
       // The same pseudo is input and output, so both references have to end up in the same place.
       emit_recognised(parallel_with_clobber(set(p, plus(p, cint(1)))));
       emit_label(new_code_label());
       emit_recognised(set(global_mem(SI), p));
     }},
    {"a compare and branch",
     [](RegallocTest &) {
       rtx p = gen_reg_rtx(SI), done = new_code_label();
       emit_recognised(set(p, arg_mem(SI, 0)));
       emit_label(new_code_label());
       emit_recognised(set(gen_rtx_REG(CC, 17), gen_rtx_fmt_ee(COMPARE, CC, p, cint(5))));
       rtx test = gen_rtx_fmt_ee(EQ, VOID, gen_rtx_REG(CC, 17), cint(0));
       // The first arm jumps to the label, and pc_expr as the second arm means falling through.
       rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, test,
                                                              gen_rtx_fmt_u00(LABEL_REF, VOID, done), pc_expr)));
       EXPECT_GE(recognize_insn_cached(jump), 0);
       jump_label(jump) = done;
       // This store lies on the fall-through path alone; p is read after the label and so stays
       // live on both paths.
       emit_recognised(set(global_mem(SI), cint(0)));
       emit_label(done);
       emit_recognised(set(global_mem(SI), p));
     }},
    {"a call's value",
     [](RegallocTest &) {
       rtx r = gen_reg_rtx(SI);
       rtx call = emit_call_insn(
           set(hreg(SI, 0), gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0))));
       EXPECT_GE(recognize_insn_cached(call), 0);
       // The value arrives in hard register 0, so it is copied to a pseudo at once; the label
       // after it then makes r live across two blocks.
       emit_recognised(set(r, hreg(SI, 0)));
       emit_label(new_code_label());
       emit_recognised(set(global_mem(SI), r));
     }},
    {"more values than registers",
     [](RegallocTest &) {
       rtx v[9];
       for (int i = 0; i < 9; i++) {
         v[i] = gen_reg_rtx(SI);
         emit_recognised(set(v[i], arg_mem(SI, 4 * i)));
       }
       // The last addition reads v[8], so after the loads nine values are live at once. The i386
       // has eight general registers, one of them the stack pointer, so at least two values cannot
       // keep a register.
       for (int i = 1; i < 9; i++) emit_recognised(parallel_with_clobber(set(v[0], plus(v[0], v[i]))));
       emit_recognised(set(global_mem(SI), v[0]));
     }},
};

TEST_F(Allocation, EveryShapeMeetsItsConstraintsAfterReload) {
  for (const char *level : {"-O0", "-O1"})
    for (const std::vector<std::string> &extra :
         {std::vector<std::string>{}, std::vector<std::string>{"-fomit-frame-pointer"}})
      for (const Shape &shape : shapes) {
        std::vector<std::string> words = extra;
        words.push_back(level);
        start(words);
        current_function_tree = error_mark_tree;
        shape.build(*this);
        std::string context = std::string(shape.name) + " " + level + (extra.empty() ? "" : " " + extra[0]);
        // A failed allocation ends the test here, as the checks below assume finished insns.
        ASSERT_EQ(allocate_registers(), 0) << context;
        for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
          if (!insn_p(insn)) continue;
          // Clearing the cached code forces a new match against the rewritten pattern; otherwise
          // the code found before reload could be returned.
          insn_icode(insn) = -1;
          EXPECT_GE(recognize_insn_cached(insn), 0) << context << ": " << flat(insn_pattern(insn));
          // The constraint check works on the operands extracted here, so this has to come first
          // for each insn. The argument 1 asks for the strict check.
          extract_insn(insn);
          EXPECT_TRUE(check_operand_constraints(1)) << context << ": " << flat(insn_pattern(insn));
          EXPECT_FALSE(mentions_soft_register(insn_pattern(insn))) << context << ": " << flat(insn_pattern(insn));
        }
      }
}

// An asm statement whose operands reload cannot satisfy is reported at the
// statement and does not stop the compilation of the function.
rtx emit_asm(const std::vector<rtx> &inputs, const std::vector<const char *> &constraints) {
  // The two vectors run in parallel, constraint i belonging to input i, so constraints needs at
  // least as many entries as inputs.
  rtvec values = new_rtvec(int(inputs.size())), kinds = new_rtvec(int(inputs.size()));
  for (size_t i = 0; i < inputs.size(); i++) {
    rtvec_elt(values, int(i)) = inputs[i];
    rtvec_elt(kinds, int(i)) = gen_rtx_fmt_s(ASM_INPUT, mode_of(inputs[i]), constraints[i]);
  }
  return emit_insn(gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, VOID, "", "", 0, values, kinds, "t.c", 7));
}

TEST_F(Allocation, AnAsmWithTooManyRegisterOperandsIsAnError) {
  static const char *const names[] = {"g0", "g1", "g2", "g3", "g4", "g5", "g6"};
  std::vector<rtx> values;
  for (const char *name : names) {
    values.push_back(gen_reg_rtx(SI));
    // Seven different symbols give seven different values; equal inputs could share one reload and
    // would need fewer registers.
    emit_recognised(set(values.back(), gen_rtx_fmt_s(SYMBOL_REF, SI, name)));
  }
  emit_label(new_code_label());
  // All seven operands need a register at the same time, but without the stack pointer and the
  // frame pointer just six general registers remain.
  emit_asm(values, std::vector<const char *>(7, "r"));
  allocate_registers();
  EXPECT_NE(messages().find("can't find a register in class `GENERAL_REGS' while reloading `asm'"),
            std::string::npos)
      << messages();
}

TEST_F(Allocation, AnAsmWithoutAnAlternativeForItsOperandIsAnError) {
  rtx p = gen_reg_rtx(SI);
  emit_recognised(set(p, arg_mem(SI, 0)));
  emit_label(new_code_label());
  // The constraint "i" accepts an immediate constant, while p is loaded from an argument, so
  // moving it to a register or to memory cannot satisfy the asm.
  emit_asm({p}, {"i"});
  // Zero shows that the error did not make allocation of the function fail.
  EXPECT_EQ(allocate_registers(), 0);
  EXPECT_NE(messages().find("inconsistent operand constraints in an `asm'"), std::string::npos) << messages();
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    EXPECT_FALSE(insn_p(insn) && code_of(insn_pattern(insn)) == ASM_OPERANDS) << "the asm is deleted";
}

}  // namespace
