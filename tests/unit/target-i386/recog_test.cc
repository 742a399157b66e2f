// The insn recogniser: codes of hand-built bodies under settings, with and
// without a clobber counter, family by family.
#include <gtest/gtest.h>

#include <functional>

#include "core/toplev.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tests/unit/target-i386/bodies.h"
#include "tests/unit/target-i386/target_fixture.h"

namespace {

// Fixture for the recogniser's tests. Conditions read global state (the options, reload_done,
// reload_running), so each test starts from a run with no options and hands the reload flags back
// cleared.
class Recog : public TargetTest {
 protected:
  // The base class must be set up before run can be used. Tests that query the recogniser without
  // calling run themselves, such as OperandsAreStoredUnderTheirNumbers, rely on this one.
  void SetUp() override {
    TargetTest::SetUp();
    run({});
  }
  // The reload flags are globals that outlive the fixture object. Left set, they would let
  // patterns that need reload_done match in whichever test comes next.
  void TearDown() override {
    reload_done = 0;
    reload_running = 0;
    TargetTest::TearDown();
  }
};

using namespace bodies;

// The symbol has SImode, as the other addresses built here do.
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
// Returns the shared stack pointer rtx rather than a new REG, so every use inside a body is the
// same object.
rtx stack() { return stack_pointer_reg; }

// The code without a counter.
int code_of_body(rtx pattern) { return recognize_insn_pattern(pattern, nullptr, nullptr); }

// The code with a counter; *count receives the counter (-1: unwritten).
int code_with_counter(rtx pattern, int *count) {
  *count = -1;
  // The counter is written only when the matched form lacks clobbers, so the preset -1 tells
  // "nothing to add" from a real count. A move of zero after reload leaves 1 in it, while on k6 it
  // stays -1.
  return recognize_insn_pattern(pattern, nullptr, count);
}

// One body under one setting: the expected code and counter without and
// with a counter (-1: no code; counter -1: not written).
struct expectation {
  // Streamed into each failed expectation, and so the only thing that says which row went wrong.
  const char *what;
  // Handed to run before the row is tried; an empty list means the default setting, not the
  // options of the row before.
  std::vector<std::string> options;
  // Becomes reload_done for this row alone.
  bool after_reload;
  // A function and not a finished rtx, because the whole table is initialised before any row's
  // options are in force. check calls it after run and after reload_done is set, so whatever it
  // reads, such as mode_constants, belongs to that row.
  std::function<rtx()> body;
  // A row of 45, 43, 1 means that without a counter the form lacking its clobber is passed over
  // and 45 is found, while with one the lower code 43 wins and asks for one clobber. A row of -1,
  // 237, 1 is recognised only when the caller can add the clobber.
  int plain, counted, count;
};

// Takes run as a function because this is a free function and the options are applied through the
// fixture. The expectations do not abort, so one bad row neither hides the later ones nor skips
// the reset of reload_done.
void check(Recog &test, const std::vector<expectation> &table, std::function<void(std::vector<std::string>)> run) {
  for (const expectation &e : table) {
    // Comes first: the conditions depend on the options, and the body must be built under them.
    run(e.options);
    reload_done = e.after_reload;
    // One rtx serves both queries, so a difference between plain and counted comes from the
    // counter and not from the body.
    rtx body = e.body();
    int count;
    EXPECT_EQ(code_of_body(body), e.plain) << e.what;
    EXPECT_EQ(code_with_counter(body, &count), e.counted) << e.what;
    EXPECT_EQ(count, e.count) << e.what;
    // The next row's run must start in the state before reload, whatever this row asked for.
    reload_done = 0;
  }
  (void)test;
}

// Usable only inside a TEST_F body, where `this` is the fixture and the lambda can reach its run.
#define CHECK_TABLE(table) check(*this, table, [this](std::vector<std::string> o) { run(std::move(o)); })

// Covers the rules that hold for every family: the lowest matching code wins, a form without
// clobbers counts only with a counter, and conditions on options or reload can remove a candidate.
TEST_F(Recog, InterfaceAndMatchingRules) {
  // The three rows for a set of zero share one body. Code 43 needs reload to be done and a tuning
  // other than k6; where either fails, both queries fall through to 45. The increment gives 192
  // rather than an add because a register plus a constant also fits the address pattern, which
  // needs no clobber, so nothing is counted.
  std::vector<expectation> table = {
      {"set of zero after reload", {}, true, [] { return set(r(SI, 0), ci(0)); }, 45, 43, 1},
      {"set of zero before reload", {}, false, [] { return set(r(SI, 0), ci(0)); }, 45, 45, -1},
      {"set of zero on k6", {"-mcpu=k6"}, true, [] { return set(r(SI, 0), ci(0)); }, 45, 45, -1},
      {"subtract without clobber", {}, false, [] { return set(r(SI, 0), e2(MINUS, SI, r(SI, 0), r(SI, 1))); }, -1, 237, 1},
      {"increment is an address", {}, false, [] { return set(r(SI, 0), plus(r(SI, 0), ci(1))); }, 192, 192, -1},
      {"HI add on pentium", {}, false, [] { return set(r(HI, 0), e2(PLUS, HI, r(HI, 0), r(HI, 1))); }, -1, 215, 1},
      {"HI add on pentiumpro", {"-mcpu=pentiumpro"}, false, [] { return set(r(HI, 0), e2(PLUS, HI, r(HI, 0), r(HI, 1))); },
       -1, 216, 1},
      {"emms with mmx", {"-mmmx"}, false, [] { return uv({ci(0)}, 31); }, -1, 801, 16},
      {"emms without mmx", {}, false, [] { return uv({ci(0)}, 31); }, -1, -1, -1},
      {"return after reload", {}, true, [] { return gen_rtx_fmt_(RETURN, VOID); }, 514, 514, -1},
      {"return before reload", {}, false, [] { return gen_rtx_fmt_(RETURN, VOID); }, -1, -1, -1},
      {"nop", {}, false, [] { return const_int_0; }, 517, 517, -1},
      {"use", {}, false, [] { return use(r(SI, 0)); }, -1, -1, -1},
      {"clobber", {}, false, [] { return clobber(r(SI, 0)); }, -1, -1, -1},
  };
  CHECK_TABLE(table);
}

// Conditions whose services would report an internal error on odd input
// give no match instead.
TEST_F(Recog, OddPatternsAreNoInternalErrors) {
  // The destination is register 17 in SImode while the COMPARE has mode CC, so the two sides of
  // the SET disagree.
  EXPECT_EQ(code_of_body(set(r(SI, 17), e2(COMPARE, CC, r(SI, 0), r(SI, 1)))), -1);
  // The jump below needs this setting to be a fair trial: FloatingPointParallels shows the same
  // kind of body giving 492 under it.
  run({"-march=pentiumpro"});
  // An unsigned comparison of two SF registers. The code is the odd part; with LT the same
  // registers are accepted.
  rtx test = gen_rtx(GTU, VOID, r(SF, 8), r(SF, 9));
  // Both trailing clobbers are present and in the order fp_jump uses, so the failure cannot be put
  // down to a missing or misplaced element.
  rtx jump = par({set(pc_expr, e3(IF_THEN_ELSE, VOID, test, gen_rtx_fmt_u00(LABEL_REF, VOID, new_code_label()), pc_expr)),
                  clobber(r(CCFP, 18)), clobber(r(CCFP, 17))});
  EXPECT_EQ(code_of_body(jump), -1);
}

// A body of a kind the recogniser does not handle must leave the operand slots as they were, since
// a caller may still be using what an earlier call stored.
TEST_F(Recog, NothingIsWrittenForUnrecognisedKinds) {
  // Every slot gets a known shared rtx, so a single stray store shows up as a pointer difference
  // in the loop after the calls.
  for (int i = 0; i < max_recog_operands; i++) recog_operands.operand[i] = const_int_1;
  recog_operands.insn = const_int_1;
  rtx asm_body = gen_rtx_fmt_s(ASM_INPUT, VOID, "nop");
  EXPECT_EQ(code_of_body(asm_body), -1);
  EXPECT_EQ(code_of_body(use(r(SI, 0))), -1);
  // The slots are not refilled between the two calls, so this one loop covers both.
  for (int i = 0; i < max_recog_operands; i++) EXPECT_EQ(recog_operands.operand[i], const_int_1) << i;
  // The insn slot does change even though no code was found: it held const_int_1 and is null after
  // calls that passed a null insn.
  EXPECT_EQ(recog_operands.insn, nullptr);
  // Only asm extraction leaves slots past the recognisers' reach full.
  recog_operands = recog_operand_data{};
}

// Later steps read operands by number from recog_operands, so a right code with operands in the
// wrong slots would still be a failure.
TEST_F(Recog, OperandsAreStoredUnderTheirNumbers) {
  // Register `a` is both destination and first addend, as the two-address add requires.
  rtx a = r(SI, 0), b = r(SI, 1);
  EXPECT_EQ(recognize_insn_pattern(par({set(a, e2(PLUS, SI, a, b)), flags_clobber()}), nullptr, nullptr), 207);
  EXPECT_EQ(recog_operands.operand[0], a);
  // Operand 1 is stored in its own right although it equals operand 0; the comparison is of
  // pointers, which works because the body holds the same object twice.
  EXPECT_EQ(recog_operands.operand[1], a);
  EXPECT_EQ(recog_operands.operand[2], b);
}

// A clobber of BLKmode memory at a scratch address stands for any memory, which keeps other memory
// accesses from being moved across the insn.
rtx blk_barrier() { return clobber(mem(BLK, gen_rtx_fmt_0(SCRATCH, VOID))); }
rtx minus(machine_mode m, rtx a, rtx b) { return e2(MINUS, m, a, b); }
// Each call makes a new label. The patterns look at the shape of the reference and not at which
// label it names.
rtx label_ref() { return gen_rtx_fmt_u00(LABEL_REF, VOID, new_code_label()); }

// Bodies that are not a PARALLEL. Many rows come in near pairs that differ in one operand or
// option, so a failure points at the predicate or condition that changed.
TEST_F(Recog, SingleSetsAndBarePatterns) {
  // Built once, before any row's run, and captured by value as a pointer, so the prefetch rows
  // share this address.
  rtx a = plus(r(SI, 3), ci(4));
  // A memory source is refused for a memory destination but accepted as 38 when the destination is
  // a push. Trap number 5 fits only the unconditional form here and 6 only the conditional one.
  // The conditional jump gives 490 with the label in the first arm and 491 with it in the second.
  std::vector<expectation> table = {
      {"memory to memory", {}, false, [] { return set(mem(SI, r(SI, 3)), mem(SI, r(SI, 4))); }, -1, -1, -1},
      {"sign extension", {}, false, [] { return set(r(SI, 0), e1(SIGN_EXTEND, SI, r(HI, 1))); }, 123, 123, -1},
      {"sign extension, i486", {"-mcpu=i486"}, false, [] { return set(r(SI, 0), e1(SIGN_EXTEND, SI, r(HI, 1))); }, 123,
       123, -1},
      {"sign extension, size", {"-Os"}, false, [] { return set(r(SI, 0), e1(SIGN_EXTEND, SI, r(HI, 1))); }, 123, 123, -1},
      // Zero extension by and where the tuning mask says so: i486 and pentium.
      {"zero extension, pentium", {}, false, [] { return set(r(SI, 0), e1(ZERO_EXTEND, SI, r(HI, 1))); }, -1, 107, 1},
      {"zero extension, i486", {"-mcpu=i486"}, false, [] { return set(r(SI, 0), e1(ZERO_EXTEND, SI, r(HI, 1))); }, -1,
       107, 1},
      {"zero extension, pentiumpro", {"-mcpu=pentiumpro"}, false,
       [] { return set(r(SI, 0), e1(ZERO_EXTEND, SI, r(HI, 1))); }, 108, 108, -1},
      {"zero extension, size", {"-Os"}, false, [] { return set(r(SI, 0), e1(ZERO_EXTEND, SI, r(HI, 1))); }, 108, 108,
       -1},
      {"prefetch sse", {"-march=pentium3"}, false,
       [a] { return gen_rtx_fmt_eee(PREFETCH, VOID, a, ci(0), ci(3)); }, 832, 832, -1},
      {"prefetch 3dnow", {"-m3dnow"}, false, [a] { return gen_rtx_fmt_eee(PREFETCH, VOID, a, ci(0), ci(3)); }, 833, 833,
       -1},
      {"prefetch for writing, 3dnow", {"-m3dnow"}, false,
       [a] { return gen_rtx_fmt_eee(PREFETCH, VOID, a, ci(1), ci(3)); }, 833, 833, -1},
      {"prefetch for writing", {}, false, [a] { return gen_rtx_fmt_eee(PREFETCH, VOID, a, ci(1), ci(3)); }, -1, -1, -1},
      {"trap", {}, false, [] { return gen_rtx_fmt_ee(TRAP_IF, VOID, ci(1), ci(5)); }, 657, 657, -1},
      {"trap 6", {}, false, [] { return gen_rtx_fmt_ee(TRAP_IF, VOID, ci(1), ci(6)); }, -1, -1, -1},
      {"conditional trap", {}, false,
       [] { return gen_rtx_fmt_ee(TRAP_IF, VOID, gen_rtx(EQ, VOID, r(CCZ, 17), const_int_0), ci(6)); }, 658, 658, -1},
      {"ldmxcsr with mmx", {"-mmmx"}, false, [] { return uv({mem(SI, r(SI, 3))}, 37); }, 802, 802, -1},
      {"blockage", {}, false, [] { return uv({ci(0)}, 0); }, 513, 513, -1},
      {"blockage of two", {}, false, [] { return uv({ci(0), ci(0)}, 0); }, -1, -1, -1},
      {"call of a symbol", {}, false, [] { return gen_rtx_fmt_ee(CALL, VOID, mem(QI, sym("f")), ci(0)); }, 510, 510, -1},
      {"call through a register", {}, false, [] { return gen_rtx_fmt_ee(CALL, VOID, mem(QI, r(SI, 0)), ci(0)); }, 511,
       511, -1},
      {"move", {}, false, [] { return set(mem(SI, r(SI, 3)), r(SI, 0)); }, 45, 45, -1},
      {"push", {}, false,
       [] { return set(mem(SI, e1(PRE_DEC, SI, stack())), mem(SI, r(SI, 3))); }, 38, 38, -1},
      {"jump", {}, false, [] { return set(pc_expr, label_ref()); }, 502, 502, -1},
      {"conditional jump", {}, false,
       [] { return set(pc_expr, e3(IF_THEN_ELSE, VOID, gen_rtx(GTU, VOID, r(CC, 17), const_int_0), label_ref(), pc_expr)); },
       490, 490, -1},
      {"reversed conditional jump", {}, false,
       [] { return set(pc_expr, e3(IF_THEN_ELSE, VOID, gen_rtx(NE, VOID, r(CCZ, 17), const_int_0), pc_expr, label_ref())); },
       491, 491, -1},
      {"store flag", {}, false, [] { return set(r(QI, 0), gen_rtx(LT, QI, r(CCGOC, 17), const_int_0)); }, 486, 486, -1},
      {"compare", {}, false,
       [] { return set(r(CC, 17), e2(COMPARE, CC, r(SI, 0), mem(SI, r(SI, 3)))); }, 5, 5, -1},
      {"compare with zero", {}, false, [] { return set(r(CCNO, 17), e2(COMPARE, CCNO, r(SI, 0), const_int_0)); }, 3, 3, -1},
      {"compare of two memories", {}, false,
       [] { return set(r(CC, 17), e2(COMPARE, CC, mem(SI, r(SI, 4)), mem(SI, r(SI, 3)))); }, -1, -1, -1},
      {"complement", {}, false, [] { return set(r(SI, 0), e1(NOT, SI, r(SI, 0))); }, 395, 395, -1},
      {"direction flag", {}, false, [] { return set(r(SI, 19), const_int_0); }, 582, 582, -1},
  };
  CHECK_TABLE(table);
}

// The sets of a PARALLEL all read the old values, so this exchanges registers 0 and 1 without a
// temporary.
rtx swap(machine_mode m) {
  rtx a = r(m, 0), b = r(m, 1);
  return par({set(a, b), set(b, a)});
}

// Bodies with several elements. Their number is part of the match: a body must have the full
// pattern's elements, or exactly those left once the whole run of trailing clobbers is taken off.
TEST_F(Recog, Parallels) {
  // One register appears in the UNSPEC, the subtraction and the clobber of the stack probe, and
  // these must agree for the pattern to match.
  rtx worker_args = r(SI, 0);
  // The set of -1 with a flags clobber gives 44 on pentium, is refused on pentiumpro and comes
  // back there with -Os, while a set of 5 is refused even on pentium: the value and the tuning are
  // tested separately.
  std::vector<expectation> table = {
      {"one element", {}, false, [] { return par({set(r(SI, 0), ci(0))}); }, -1, -1, -1},
      {"eight elements", {}, false, [] {
         return par({flags_clobber(), flags_clobber(), flags_clobber(), flags_clobber(), flags_clobber(),
                     flags_clobber(), flags_clobber(), flags_clobber()});
       }, -1, -1, -1},
      {"xor clear after reload", {}, true, [] { return par({set(r(SI, 0), ci(0)), flags_clobber()}); }, 43, 43, -1},
      {"xor clear before reload", {}, false, [] { return par({set(r(SI, 0), ci(0)), flags_clobber()}); }, -1, -1, -1},
      {"or -1 on pentium", {}, true, [] { return par({set(r(SI, 0), ci(-1)), flags_clobber()}); }, 44, 44, -1},
      {"or -1 on pentiumpro", {"-mcpu=pentiumpro"}, true, [] { return par({set(r(SI, 0), ci(-1)), flags_clobber()}); }, -1,
       -1, -1},
      {"or -1 for size", {"-mcpu=pentiumpro", "-Os"}, true, [] { return par({set(r(SI, 0), ci(-1)), flags_clobber()}); },
       44, 44, -1},
      {"or 5", {}, true, [] { return par({set(r(SI, 0), ci(5)), flags_clobber()}); }, -1, -1, -1},
      {"swap", {}, false, [] { return swap(SI); }, 48, 48, -1},
      {"half-word swap", {}, false, [] { return swap(HI); }, 55, 55, -1},
      {"half-word swap, pentiumpro", {"-mcpu=pentiumpro"}, false, [] { return swap(HI); }, 54, 54, -1},
      {"swap the other way round", {}, false, [] {
         // Operand numbers follow the position in the body, so exchanging the two sets merely
         // renames the operands and the code stays 48.
         rtx a = r(SI, 0), b = r(SI, 1);
         return par({set(b, a), set(a, b), });
       }, 48, 48, -1},
      {"swap with the second set first", {}, false, [] {
         // Both sets copy `a` to `b`. The second has to be the inverse of the first, so this
         // shape, right in every mode and predicate, is no swap.
         rtx a = r(SI, 0), b = r(SI, 1);
         return par({set(b, a), set(b, a)});
       }, -1, -1, -1},
      {"stack probe of three", {}, false, [worker_args] {
         // The full pattern has four elements and only the flags clobber is left out, hence a
         // count of 1 with 649 and no match without a counter.
         return par({gen_rtx_fmt_Ei(UNSPEC, SI, make_rtvec_va(1, worker_args), 3),
                     set(stack(), minus(SI, stack(), worker_args)), clobber(worker_args)});
       }, -1, 649, 1},
      {"stack probe of four", {}, false, [worker_args] {
         return par({gen_rtx_fmt_Ei(UNSPEC, SI, make_rtvec_va(1, worker_args), 3),
                     set(stack(), minus(SI, stack(), worker_args)), clobber(worker_args), flags_clobber()});
       }, 649, 649, -1},
      {"leave", {}, false, [] { return gen_leave(); }, 522, 522, -1},
      {"pop", {}, false, [] { return gen_popsi1(r(SI, 0)); }, 42, 42, -1},
      {"pop with a barrier", {}, false, [] {
         // The load reads the old stack pointer and the adjustment adds the 4 bytes popped. The
         // extra barrier element selects 41 instead of 42.
         return par({set(r(SI, 0), mem(SI, stack())), set(stack(), plus(stack(), ci(4))), blk_barrier()});
       }, 41, 41, -1},
      {"zero extension by and", {}, false, [] { return gen_zero_extendhisi2_and(r(SI, 0), r(HI, 0)); }, 107, 107, -1},
      // Only the form without the whole run of trailing clobbers is matched.
      {"double-word sign extension without its clobbers", {}, false,
       [] { return set(r(DI, 0), e1(SIGN_EXTEND, DI, r(SI, 0))); }, -1, 119, 2},
      {"double-word sign extension without its scratch", {}, false, [] {
         // The pattern ends in two clobbers. With both left out it is found with a count of 2;
         // with one of them given, the body is neither the full form nor the stripped one and is
         // refused even with a counter.
         return par({set(r(DI, 0), e1(SIGN_EXTEND, DI, r(SI, 0))), flags_clobber()});
       }, -1, -1, -1},
  };
  CHECK_TABLE(table);
}

// Builds the full form of the body whose stripped form gives 801 with a count of 16.
rtx emms_body(bool in_order) {
  // One operation, eight XFmode clobbers and eight DImode clobbers.
  rtvec v = new_rtvec(17);
  rtvec_elt(v, 0) = uv({ci(0)}, 31);
  // Fills elements 1 to 8 with registers 8 to 15.
  for (int i = 0; i < 8; i++) rtvec_elt(v, 1 + i) = clobber(r(XF, 8 + i));
  // Fills elements 9 to 16 with registers 29 to 36.
  for (int i = 0; i < 8; i++) rtvec_elt(v, 9 + i) = clobber(r(DI, 29 + i));
  // Exchanges the clobbers of registers 8 and 9. The set of clobbers stays the same, so a refusal
  // can come only from their order.
  if (!in_order) std::swap(rtvec_elt(v, 1), rtvec_elt(v, 2));
  return gen_rtx_fmt_E(PARALLEL, VOID, v);
}

// ldmxcsr and stmxcsr need only mmx, whatever SSE says.
TEST_F(Recog, MxcsrFollowsMmx) {
  rtx load = uv({mem(SI, r(SI, 3))}, 37);
  // The mask bits are edited directly so that SSE can be on while MMX is off. The cast makes the
  // complement a 32-bit unsigned one.
  target_flags = (target_flags | MASK_SSE) & ~uint32_t(MASK_MMX);
  EXPECT_EQ(code_of_body(load), -1);
  // The opposite combination: the same rtx is now recognised, which shows that the MMX bit decides
  // and the SSE bit does not.
  target_flags = (target_flags & ~uint32_t(MASK_SSE)) | MASK_MMX;
  EXPECT_EQ(code_of_body(load), 802);
}

TEST_F(Recog, StateResetsNeedEverySixteenClobbersInOrder) {
  run({"-mmmx"});
  EXPECT_EQ(code_of_body(emms_body(true)), 801);
  // MMX is still enabled here, so the shape alone is what fails.
  EXPECT_EQ(code_of_body(emms_body(false)), -1);
  // Back to the default setting, where the well-ordered body fails on the condition instead.
  run({});
  EXPECT_EQ(code_of_body(emms_body(true)), -1);
}

// Registers from 8 up are the x87 stack and those from 21 up the SSE registers, so a row's
// register numbers and its options have to agree. Negation shows the effect of reload: 366 needs
// no clobber but exists only after it, while 361 is found before and after, at the price of one
// clobber.
TEST_F(Recog, FloatingPointSets) {
  std::vector<expectation> table = {
      {"x87 square root", {}, false, [] { return set(r(SF, 8), e1(SQRT, SF, r(SF, 8))); }, 561, 561, -1},
      {"SSE square root", {"-msse", "-mfpmath=sse"}, false, [] { return set(r(SF, 21), e1(SQRT, SF, r(SF, 21))); }, 560,
       560, -1},
      {"negation after reload", {}, true, [] { return set(r(DF, 8), e1(NEG, DF, r(DF, 8))); }, 366, 361, 1},
      {"negation before reload", {}, false, [] { return set(r(DF, 8), e1(NEG, DF, r(DF, 8))); }, -1, 361, 1},
      {"SF negation after reload", {}, true, [] { return set(r(SF, 8), e1(NEG, SF, r(SF, 8))); }, 365, 357, 1},
      {"sine without unsafe math", {}, false, [] {
         return set(r(DF, 8), gen_rtx_fmt_Ei(UNSPEC, DF, make_rtvec_va(1, r(DF, 8)), 1));
       }, -1, -1, -1},
      {"sine with unsafe math", {"-funsafe-math-optimizations"}, false, [] {
         // The same body as in the row before; only the option makes it valid.
         return set(r(DF, 8), gen_rtx_fmt_Ei(UNSPEC, DF, make_rtvec_va(1, r(DF, 8)), 1));
       }, 572, 572, -1},
      {"cosine without fancy math", {"-funsafe-math-optimizations", "-mno-fancy-math-387"}, false, [] {
         // Unsafe math alone would not show which option counts, so here it is on and the refusal
         // comes from -mno-fancy-math-387.
         return set(r(DF, 8), gen_rtx_fmt_Ei(UNSPEC, DF, make_rtvec_va(1, r(DF, 8)), 2));
       }, -1, -1, -1},
      {"truncation before reload", {}, false, [] { return set(r(SI, 0), e1(FIX, SI, r(DF, 8))); }, 157, 157, -1},
      {"truncation after reload", {}, true, [] { return set(r(SI, 0), e1(FIX, SI, r(DF, 8))); }, -1, -1, -1},
      {"x87 add", {}, false, [] { return set(r(DF, 8), e2(PLUS, DF, r(DF, 8), mem(DF, r(SI, 3)))); }, 528, 528, -1},
      {"x87 divide", {}, false, [] { return set(r(DF, 8), e2(DIV, DF, r(DF, 8), mem(DF, r(SI, 3)))); }, 538, 538, -1},
      {"x87 test against zero", {}, false, [] {
         // The zero has to be the DFmode constant from mode_constants; const_int_0 is an integer.
         rtx test = e2(COMPARE, CCFP, r(DF, 8), mode_constants[0][DF]);
         return set(r(HI, 0), gen_rtx_fmt_Ei(UNSPEC, HI, make_rtvec_va(1, test), 9));
       }, 18, 18, -1},
      {"x87 compare", {}, false, [] { return set(r(CCFP, 18), e2(COMPARE, CCFP, r(SF, 8), r(SF, 9))); }, 19, 19, -1},
      {"x87 load of a constant before reload", {}, false, [] { return set(r(DF, 8), mode_constants[1][DF]); }, -1, -1, -1},
      {"x87 load of a constant after reload", {}, true, [] { return set(r(DF, 8), mode_constants[1][DF]); }, 95, 95, -1},
      {"x87 load of a constant for size", {"-Os"}, true, [] { return set(r(DF, 8), mode_constants[1][DF]); }, 94, 94,
       -1},
  };
  CHECK_TABLE(table);
}

// The two 3DNow! subtractions show which operand may be memory. Register 30 minus register 29
// takes the lower code, 807; with a memory minuend 807 does not accept the operand and the
// reversed pattern 808 takes over.
TEST_F(Recog, VectorSets) {
  std::vector<expectation> table = {
      {"SSE add", {"-msse"}, false, [] { return set(r(V4SF, 21), e2(PLUS, V4SF, r(V4SF, 21), r(V4SF, 22))); }, 690, 690,
       -1},
      {"SSE add without SSE", {}, false, [] { return set(r(V4SF, 21), e2(PLUS, V4SF, r(V4SF, 21), r(V4SF, 22))); }, -1,
       -1, -1},
      {"MMX add", {"-mmmx"}, false, [] { return set(r(V8QI, 29), e2(PLUS, V8QI, r(V8QI, 29), r(V8QI, 30))); }, 745, 745,
       -1},
      {"3DNow! add", {"-m3dnow"}, false, [] { return set(r(V2SF, 29), e2(PLUS, V2SF, r(V2SF, 29), r(V2SF, 30))); }, 806,
       806, -1},
      {"3DNow! add with MMX only", {"-mmmx"}, false,
       [] { return set(r(V2SF, 29), e2(PLUS, V2SF, r(V2SF, 29), r(V2SF, 30))); }, -1, -1, -1},
      {"3DNow! subtract", {"-m3dnow"}, false, [] { return set(r(V2SF, 29), minus(V2SF, r(V2SF, 30), r(V2SF, 29))); },
       807, 807, -1},
      {"3DNow! reversed subtract", {"-m3dnow"}, false,
       [] { return set(r(V2SF, 29), minus(V2SF, mem(V2SF, r(SI, 3)), r(V2SF, 29))); }, 808, 808, -1},
  };
  CHECK_TABLE(table);
}

// Beyond the plain forms, this pins down which constants and which pairs of memory operands the
// add and subtract patterns refuse.
TEST_F(Recog, AddAndSubtract) {
  // A comparison done by adding the negated constant, which is why a scratch of the same mode is
  // clobbered.
  auto cmp_scratch = [](machine_mode m, rtx constant) {
    return par({set(r(CCGC, 17), e2(COMPARE, CCGC, r(m, 0), constant)), clobber(gen_rtx_fmt_0(SCRATCH, m))});
  };
  // The constant must have a negation in the mode of the operation, judged by its low bits.
  // INT32_MIN has none in SImode; 0x18000 ends in 0x8000, the least HImode value, and -128 ends in
  // 0x80, the least QImode one, so these are refused, while 5 passes. The rows capture by
  // reference because cmp_scratch is local to the test and outlives the table.
  std::vector<expectation> table = {
      {"addsi_4", {}, false, [&] { return cmp_scratch(SI, ci(5)); }, 213, 213, -1},
      {"addsi_4 of the least integer", {}, false, [&] { return cmp_scratch(SI, ci(INT32_MIN)); }, -1, -1, -1},
      {"addhi_4", {}, false, [&] { return cmp_scratch(HI, ci(5)); }, 219, 219, -1},
      {"addhi_4 of 0x8000 in the low bits", {}, false, [&] { return cmp_scratch(HI, ci(0x18000)); }, -1, -1, -1},
      {"addqi_4 of 0x80 in the low bits", {}, false, [&] { return cmp_scratch(QI, ci(-128)); }, -1, -1, -1},
      {"add of two memories", {}, false, [] {
         // Each operand would be acceptable as memory by itself; it is the pair that is refused,
         // as an x86 add has at most one memory operand.
         return par({set(r(CCZ, 17), e2(COMPARE, CCZ, e1(NEG, SI, mem(SI, r(SI, 3))), mem(SI, r(SI, 4)))),
                     clobber(gen_rtx_fmt_0(SCRATCH, SI))});
       }, -1, -1, -1},
      {"add into memory", {}, false, [] {
         // One rtx is both destination and first addend, so this is an add in place with a single
         // memory location.
         rtx m = mem(SI, r(SI, 3));
         return par({set(m, e2(PLUS, SI, m, r(SI, 0))), flags_clobber()});
       }, 207, 207, -1},
      {"add with carry", {}, false, [] {
         // The LTU is used as a value here, 1 when the carry is set and 0 otherwise, so it has
         // SImode and not the VOIDmode of a jump condition.
         rtx carry = gen_rtx(LTU, SI, r(CC, 17), const_int_0);
         return par({set(r(SI, 0), e2(PLUS, SI, e2(PLUS, SI, carry, r(SI, 0)), r(SI, 1))), flags_clobber()});
       }, 188, 188, -1},
      {"subtract into a register from memory", {}, false, [] {
         // The minuend is the destination register; only the subtrahend is memory.
         return par({set(r(SI, 0), minus(SI, r(SI, 0), mem(SI, r(SI, 3)))), flags_clobber()});
       }, 237, 237, -1},
  };
  CHECK_TABLE(table);
}

// Quotient and remainder take their operands separately so that a row can make them disagree.
// There is no flags clobber, so a match shows up only with a counter.
rtx divmod(rtx quotient_a, rtx quotient_b, rtx remainder_a, rtx remainder_b) {
  return par({set(r(SI, 0), e2(DIV, SI, quotient_a, quotient_b)), set(r(SI, 1), e2(MOD, SI, remainder_a, remainder_b))});
}

TEST_F(Recog, MultiplyDivideAndLogic) {
  std::vector<expectation> table = {
      {"division on pentium", {}, false, [] { return divmod(r(SI, 0), r(SI, 3), r(SI, 0), r(SI, 3)); }, -1, 271, 1},
      {"division on i386", {"-mcpu=i386"}, false, [] { return divmod(r(SI, 0), r(SI, 3), r(SI, 0), r(SI, 3)); }, -1, 272,
       1},
      {"remainder of other operands", {}, false, [] { return divmod(r(SI, 0), r(SI, 3), r(SI, 0), r(SI, 2)); }, -1, -1,
       -1},
      {"and of the high byte", {}, false, [] {
         // Two separate extractions with equal contents, so the match cannot depend on both places
         // holding the same object.
         rtx field = e3(ZERO_EXTRACT, SI, r(SI, 0), ci(8), ci(8));
         rtx field2 = e3(ZERO_EXTRACT, SI, r(SI, 0), ci(8), ci(8));
         return par({set(field, e2(AND, SI, field2, ci(0x45))), flags_clobber()});
       }, 302, 302, -1},
      {"and of the high byte with -1", {}, false, [] {
         // As above but for the mask: 0x45 fits the eight bits of the field, while -1 has bits set
         // beyond them and is refused.
         rtx field = e3(ZERO_EXTRACT, SI, r(SI, 0), ci(8), ci(8));
         rtx field2 = e3(ZERO_EXTRACT, SI, r(SI, 0), ci(8), ci(8));
         return par({set(field, e2(AND, SI, field2, ci(-1))), flags_clobber()});
       }, -1, -1, -1},
      {"multiply of two memories", {}, false, [] {
         // Two memory sources are refused, whereas memory times a constant gives 250 in the next
         // row.
         return par({set(r(SI, 0), e2(MULT, SI, mem(SI, r(SI, 3)), mem(SI, r(SI, 4)))), flags_clobber()});
       }, -1, -1, -1},
      {"multiply", {}, false, [] { return par({set(r(SI, 0), e2(MULT, SI, mem(SI, r(SI, 3)), ci(9))), flags_clobber()}); },
       250, 250, -1},
      {"byte divide", {}, false, [] {
         // The dividend is HImode while the divisor and the quotient are QImode, as in the byte
         // form of the x86 divide.
         return par({set(r(QI, 0), e2(DIV, QI, r(HI, 0), r(QI, 3))), flags_clobber()});
       }, 266, 266, -1},
      {"half-word divide", {}, false, [] {
         return par({set(r(HI, 0), e2(DIV, HI, r(HI, 0), r(HI, 3))), set(r(HI, 1), e2(MOD, HI, r(HI, 0), r(HI, 3))),
                     flags_clobber()});
       }, 274, 274, -1},
      {"half-word divide, pentiumpro", {"-mcpu=pentiumpro"}, false, [] {
         // The body of the row above again; the tuning alone withdraws the pattern.
         return par({set(r(HI, 0), e2(DIV, HI, r(HI, 0), r(HI, 3))), set(r(HI, 1), e2(MOD, HI, r(HI, 0), r(HI, 3))),
                     flags_clobber()});
       }, -1, -1, -1},
      {"xor", {}, false, [] { return par({set(r(SI, 0), e2(XOR, SI, r(SI, 0), ci(3))), flags_clobber()}); }, 328, 328,
       -1},
      {"negation", {}, false, [] { return par({set(r(SI, 0), e1(NEG, SI, r(SI, 0))), flags_clobber()}); }, 347, 347, -1},
  };
  CHECK_TABLE(table);
}

// The second byte of register 0 (bh for 3), anded with k, compared with
// zero in flags mode cc; with the byte stored back when `store`.
rtx high_byte_and(machine_mode cc, rtx k, bool store = false, int regno = 0) {
  // Makes a new extraction on each call, so the test and the stored value do not share one.
  auto field = [=] { return e3(ZERO_EXTRACT, SI, r(SI, regno), ci(8), ci(8)); };
  // The AND is done in SImode on a zero-extended byte, so the compared value lies between 0 and
  // 255 for a non-negative mask.
  rtx test = set(r(cc, 17), e2(COMPARE, cc, e2(AND, SI, field(), k), const_int_0));
  // With `store` the flags are already set by the first element, so there is no flags clobber to
  // add.
  return store ? par({test, set(field(), e2(AND, SI, field(), k))}) : test;
}

// Tests `len` bits starting at bit `pos`; the highest bit looked at is pos + len - 1. Length 8 at
// position 8 covers bits 8 to 15, and length 2 at position 4 ends at bit 5.
rtx field_test(machine_mode cc, rtx x, int len, int pos) {
  return set(r(cc, 17), e2(COMPARE, cc, e3(ZERO_EXTRACT, SI, x, ci(len), ci(pos)), const_int_0));
}

// testb and andb of a byte take its top bit for the sign, while the
// compared SImode value is never negative: where the byte may have that
// bit set they serve a zero test only.  A bit-field test is kept only
// where its narrowed test keeps the sign, whatever reload makes of the
// operand.
TEST_F(Recog, ByteTestsOfWideValuesKeepTheSign) {
  // 0x45 has bit 7 clear, so the byte result is never negative and any of the tests would agree
  // with the wide one. With 0x80 the byte can be 0x80, negative as a byte but 128 as an SImode
  // value: CCNO and CCGOC are refused and CCZ, which asks only for zero, is kept.
  std::vector<expectation> table = {
      {"test of the second byte with 0x45", {}, false, [] { return high_byte_and(CCNO, ci(0x45)); }, 284, 284, -1},
      {"sign test of the second byte with 0x80", {}, false, [] { return high_byte_and(CCNO, ci(0x80)); }, -1, -1, -1},
      {"CCGOC test of the second byte with 0x80", {}, false, [] { return high_byte_and(CCGOC, ci(0x80)); }, -1, -1,
       -1},
      {"zero test of the second byte with 0x80", {}, false, [] { return high_byte_and(CCZ, ci(0x80)); }, 284, 284, -1},
      {"sign test of two bytes", {}, false, [] {
         // The mask is an unknown byte, so its top bit has to be taken as possibly set.
         return high_byte_and(CCNO, e1(ZERO_EXTEND, SI, r(QI, 1)));
       }, -1, -1, -1},
      {"zero test of two bytes", {}, false, [] { return high_byte_and(CCZ, e1(ZERO_EXTEND, SI, r(QI, 1))); }, 285, 285,
       -1},
      {"sign test of two second bytes", {}, false, [] {
         // Likewise unknown, this time the second byte of register 1; the zero test of the same
         // operands gives 287.
         return high_byte_and(CCNO, e3(ZERO_EXTRACT, SI, r(SI, 1), ci(8), ci(8)));
       }, -1, -1, -1},
      {"zero test of two second bytes", {}, false, [] {
         return high_byte_and(CCZ, e3(ZERO_EXTRACT, SI, r(SI, 1), ci(8), ci(8)));
       }, 287, 287, -1},
      {"and of the second byte with 0x45, sign test", {}, false, [] { return high_byte_and(CCNO, ci(0x45), true); },
       303, 303, -1},
      {"and of the second byte with 0x80, sign test", {}, false, [] { return high_byte_and(CCNO, ci(0x80), true); }, -1,
       -1, -1},
      {"and of the second byte with 0x80, zero test", {}, false, [] { return high_byte_and(CCZ, ci(0x80), true); }, 303,
       303, -1},
      {"sign test of bit 7 in memory", {}, false, [] { return field_test(CCNO, mem(SI, r(SI, 3)), 1, 7); }, -1, -1, -1},
      {"zero test of bit 7 in memory", {}, false, [] { return field_test(CCZ, mem(SI, r(SI, 3)), 1, 7); }, 288, 288,
       -1},
      {"sign test of bit 6 in memory", {}, false, [] { return field_test(CCNO, mem(SI, r(SI, 3)), 1, 6); }, 288, 288,
       -1},
      // A pseudo register may become memory, read as the byte whose top
      // is bit 15.
      {"sign test of bit 15 of a pseudo register", {}, false, [] { return field_test(CCNO, r(SI, 100), 8, 8); }, -1,
       -1, -1},
      {"sign test of bit 15 of a hard register", {}, false, [] { return field_test(CCNO, r(SI, 0), 8, 8); }, 288, 288,
       -1},
      {"sign test of bit 5 of a pseudo register", {}, false, [] { return field_test(CCNO, r(SI, 100), 2, 4); }, 288,
       288, -1},
  };
  CHECK_TABLE(table);
}

// Shifts register 0 in place. The flags clobber is included, so a row expects the same code with
// and without a counter.
rtx shift(rtx_code code, rtx count) {
  return par({set(r(SI, 0), e2(code, SI, r(SI, 0), count)), flags_clobber()});
}

// The bits shifted out of register 1 fill the ones vacated in register 0. For a count of 5 and
// `bits` 32 the second shift is by 27, and 5 + 27 covers the word; with 31 it is by 26 and the
// result is no double-precision shift.
rtx shld(int bits) {
  // Both shifts refer to this same count, which the pattern requires.
  rtx count = r(QI, 2);
  rtx value = e2(IOR, SI, e2(ASHIFT, SI, r(SI, 0), count), e2(LSHIFTRT, SI, r(SI, 1), minus(QI, ci(bits), count)));
  return par({set(r(SI, 0), value), flags_clobber()});
}

TEST_F(Recog, ShiftsAndRotates) {
  // Special counts have lower codes than the general 430 and fall back to it when the tuning
  // declines them: 1 gives 428 except on k6, and 31 gives 426 on i386 but 430 by default. A count
  // of 30 gets 430 even on i386. The double-word shift with a scratch is accepted only with cmov.
  std::vector<expectation> table = {
      {"one bit on pentium", {}, false, [] { return shift(ASHIFTRT, ci(1)); }, 428, 428, -1},
      {"one bit on pentiumpro", {"-mcpu=pentiumpro"}, false, [] { return shift(ASHIFTRT, ci(1)); }, 428, 428, -1},
      {"one bit on k6", {"-mcpu=k6"}, false, [] { return shift(ASHIFTRT, ci(1)); }, 430, 430, -1},
      {"by 31 with cltd", {"-mcpu=i386"}, false, [] { return shift(ASHIFTRT, ci(31)); }, 426, 426, -1},
      {"by 31 without cltd", {}, false, [] { return shift(ASHIFTRT, ci(31)); }, 430, 430, -1},
      {"by 30", {"-mcpu=i386"}, false, [] { return shift(ASHIFTRT, ci(30)); }, 430, 430, -1},
      {"double precision", {}, false, [] { return shld(32); }, 407, 407, -1},
      {"double precision from 31", {}, false, [] { return shld(31); }, -1, -1, -1},
      {"shift and compare by 0", {}, false, [] {
         // An x86 shift by 0 leaves the flags unchanged, so they would not describe the result and
         // the comparison cannot be folded into the shift.
         return par({set(r(CCGOC, 17), e2(COMPARE, CCGOC, e2(ASHIFT, SI, r(SI, 0), ci(0)), const_int_0)),
                     set(r(SI, 0), e2(ASHIFT, SI, r(SI, 0), ci(0)))});
       }, -1, -1, -1},
      {"shift and compare by 3", {}, false, [] {
         // With a count that is not zero the flags do reflect the result.
         return par({set(r(CCGOC, 17), e2(COMPARE, CCGOC, e2(ASHIFT, SI, r(SI, 0), ci(3)), const_int_0)),
                     set(r(SI, 0), e2(ASHIFT, SI, r(SI, 0), ci(3)))});
       }, 410, 410, -1},
      {"double word with scratch, cmov", {"-march=pentiumpro"}, false,
       [] { return gen_ashldi3_1(r(DI, 0), r(DI, 0), r(QI, 2)); }, 405, 405, -1},
      {"double word with scratch", {}, false, [] { return gen_ashldi3_1(r(DI, 0), r(DI, 0), r(QI, 2)); }, -1, -1, -1},
      {"double word", {}, false, [] { return par({set(r(DI, 0), e2(ASHIFT, DI, r(DI, 0), r(QI, 2))), flags_clobber()}); },
       406, 406, -1},
      {"rotate", {}, false, [] { return shift(ROTATE, ci(3)); }, 470, 470, -1},
  };
  CHECK_TABLE(table);
}

// The scratch is the last element, so leaving it out yields the stripped form: 153 with a count of
// 1.
rtx fix_nomemory(bool with_scratch) {
  rtx set0 = set(r(DI, 0), e1(FIX, DI, r(XF, 8)));
  // Three different address registers keep the memory operands distinct.
  rtx u2 = use(mem(HI, r(SI, 3))), u3 = use(mem(HI, r(SI, 4))), c4 = clobber(mem(DI, r(SI, 5)));
  return with_scratch ? par({set0, u2, u3, c4, clobber(gen_rtx_fmt_0(SCRATCH, DF))}) : par({set0, u2, u3, c4});
}

// The modes are separate parameters so that a row can compare an SF register with a DF one, which
// is refused.
rtx fp_jump(machine_mode a, machine_mode b) {
  rtx test = gen_rtx(LT, VOID, r(a, 8), r(b, 9));
  return par({set(pc_expr, e3(IF_THEN_ELSE, VOID, test, label_ref(), pc_expr)), clobber(r(CCFP, 18)),
              clobber(r(CCFP, 17))});
}

// Register 23 is both the destination and the value kept when the test holds. Both clobbers are
// present, so a refusal comes from the comparison code or the options.
rtx sse_movcc(rtx_code code) {
  rtx test = gen_rtx(code, VOID, r(SF, 21), r(SF, 22));
  return par({set(r(SF, 23), e3(IF_THEN_ELSE, SF, test, r(SF, 23), r(SF, 24))), clobber(gen_rtx_fmt_0(SCRATCH, SF)),
              flags_clobber()});
}

TEST_F(Recog, FloatingPointParallels) {
  // NE is accepted as 637 only without IEEE conformance, while LT passes either way at this point
  // in the table's settings and EQ has a code of its own.
  std::vector<expectation> table = {
      {"truncation of five", {}, false, [] { return fix_nomemory(true); }, 153, 153, -1},
      {"truncation of four", {}, false, [] { return fix_nomemory(false); }, -1, 153, 1},
      {"jump on SF against SF", {"-march=pentiumpro"}, false, [] { return fp_jump(SF, SF); }, 492, 492, -1},
      {"jump on SF against DF", {"-march=pentiumpro"}, false, [] { return fp_jump(SF, DF); }, -1, -1, -1},
      {"SSE conditional move on lt", {"-msse"}, false, [] { return sse_movcc(LT); }, 637, 637, -1},
      {"SSE conditional move on ne", {"-msse"}, false, [] { return sse_movcc(NE); }, -1, -1, -1},
      {"SSE conditional move on ne without ieee", {"-msse", "-mno-ieee-fp"}, false, [] { return sse_movcc(NE); }, 637,
       637, -1},
      {"SSE conditional move on equality", {"-msse"}, false, [] { return sse_movcc(EQ); }, 638, 638, -1},
      {"negation in memory", {}, false, [] {
         // The same memory is source and destination, which gives 355; SF negation of a register
         // gives 357 once its clobber is counted.
         rtx m = mem(SF, r(SI, 3));
         return par({set(m, e1(NEG, SF, m)), flags_clobber()});
       }, 355, 355, -1},
  };
  CHECK_TABLE(table);
}

// Only the two pointers and their sums take `pointer_mode`. The count stays SImode, so the DImode
// row changes nothing but the pointers, and is refused.
rtx rep_move(machine_mode pointer_mode) {
  rtx count = r(SI, 2), di = r(pointer_mode, 5), si = r(pointer_mode, 4);
  // The count is in words, so each pointer advances by count * 4: a count of 3 moves both by 12.
  rtx shifted = e2(ASHIFT, SI, count, ci(2));
  rtx shifted2 = e2(ASHIFT, SI, count, ci(2));
  // Every element reads the values from before the insn, so the shifts see the old count although
  // the first element sets it to 0.
  return par({set(count, ci(0)), set(di, gen_rtx_fmt_ee(PLUS, pointer_mode, shifted, di)),
              set(si, gen_rtx_fmt_ee(PLUS, pointer_mode, shifted2, si)), set(mem(BLK, di), mem(BLK, si)), use(count),
              use(r(SI, 19))});
}

TEST_F(Recog, JumpsCallsReturnsAndStrings) {
  rtx loop_counter = r(SI, 2);
  // Shared by the k6 and the pentium row, which therefore differ in tuning alone.
  auto loop = [loop_counter] {
    // The test reads the counter before the decrement. Starting from 3 it jumps at 3 and at 2, and
    // at 1 falls through with the counter left at 0.
    rtx test = gen_rtx(NE, VOID, loop_counter, ci(1));
    return par({set(pc_expr, e3(IF_THEN_ELSE, VOID, test, label_ref(), pc_expr)),
                set(loop_counter, plus(loop_counter, ci(-1)))});
  };
  std::vector<expectation> table = {
      {"loop on k6", {"-mcpu=k6"}, false, loop, -1, 507, 2},
      {"loop on pentium", {}, false, loop, -1, -1, -1},
      {"string length of three", {}, false, [] {
         // The scan moves its address register, hence the clobber of register 5, the address of
         // the BLK operand. The flags clobber is left out and is the one counted.
         rtx unspec = gen_rtx_fmt_Ei(UNSPEC, SI, make_rtvec_va(4, mem(BLK, r(SI, 5)), r(QI, 0), ci(1), r(SI, 2)), 0);
         return par({set(r(SI, 2), unspec), use(r(SI, 19)), clobber(r(SI, 5))});
       }, -1, 611, 1},
      {"return with pops after reload", {}, true, [] { return par({gen_rtx_fmt_(RETURN, VOID), use(ci(8))}); }, 515, 515,
       -1},
      {"return with pops before reload", {}, false, [] { return par({gen_rtx_fmt_(RETURN, VOID), use(ci(8))}); }, -1, -1,
       -1},
      {"repeated move", {}, false, [] { return rep_move(SI); }, 591, 591, -1},
      {"repeated move of double-word pointers", {}, false, [] { return rep_move(DI); }, -1, -1, -1},
      {"call that pops", {}, false, [] {
         // The call's second operand and the stack adjustment both say 8 bytes.
         return par({gen_rtx_fmt_ee(CALL, VOID, mem(QI, sym("f")), ci(8)), set(stack(), plus(stack(), ci(8)))});
       }, 508, 508, -1},
  };
  CHECK_TABLE(table);
}

// The recogniser's lists go by the mode of a SET's destination, taking an
// operand of these predicates to match only an rtx of its mode or VOID:
// every operand they accept, before and after reload, must be so.
TEST_F(Recog, ModeStrictPredicatesTakeOnlyTheirModeOrVoid) {
  // A predicate belongs here if the lists rely on it being strict about modes. One that accepted a
  // foreign mode would let a body match a candidate that the list for its destination mode leaves
  // out.
  const std::pair<const char *, int (*)(rtx, machine_mode)> predicates[] = {
      {"general", pred_general},   {"nonimmediate", pred_nonimmediate}, {"register", pred_register},
      {"scratch", pred_scratch},   {"nonmemory", pred_nonmemory},       {"push", pred_push},
      {"memory", pred_memory}};
  const machine_mode modes[] = {QI, HI, SI, DI, SF, DF, XF, V4SF, V2SI, CC};
  // Integer constants have VOIDmode, the one mismatch allowed. 300 is there as a value that does
  // not fit QImode.
  std::vector<rtx> operands = {ci(0), ci(300), gen_rtx_fmt_(SCRATCH, SI), gen_rtx_fmt_(SCRATCH, DF)};
  for (machine_mode m : modes) {
    // A number past the hard registers, so that predicates treating pseudo and hard registers
    // differently see both kinds.
    rtx pseudo = gen_raw_REG(m, first_pseudo_register + 10);
    operands.push_back(pseudo);
    // Registers 0, 8 and 21 are paired with every mode, including ones they cannot hold: a
    // predicate may refuse such an operand but must not accept it under another mode.
    operands.push_back(r(m, 0));
    operands.push_back(r(m, 8));
    operands.push_back(r(m, 21));
    operands.push_back(mem(m, r(SI, 1)));
    // The push form, without which pred_push would accept nothing and pass unchecked.
    operands.push_back(mem(m, e1(PRE_DEC, SI, stack())));
    operands.push_back(gen_rtx_SUBREG(m, gen_raw_REG(DI, first_pseudo_register + 11), 0));
    // A SUBREG has its outer mode, whatever the mode of the memory inside; this guards against a
    // predicate judging by the inner one.
    operands.push_back(gen_rtx_SUBREG(m, mem(XF, r(SI, 1)), 0));
  }
  // Predicates may change their answer once reload is done, for SUBREGs of memory in particular,
  // so the whole set is tried in both states.
  for (int after_reload = 0; after_reload < 2; after_reload++) {
    reload_done = after_reload;
    // Each predicate is asked about every operand in every mode, not just the operand's own. Only
    // acceptances are checked, as a refusal cannot break the rule.
    for (auto [name, predicate] : predicates)
      for (machine_mode m : modes)
        for (rtx x : operands)
          if (predicate(x, m))
            EXPECT_TRUE(mode_of(x) == m || mode_of(x) == VOID)
                << name << " takes " << rtx_name(code_of(x)) << " of mode " << int(mode_of(x)) << " as mode "
                << int(m);
  }
  reload_done = 0;
}

}  // namespace
