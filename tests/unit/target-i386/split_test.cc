// The split recogniser and the split rules: hand-built insns before and
// after reload, split under settings, compared as RTL dumps.
#include <gtest/gtest.h>

#include <functional>

#include "core/toplev.h"
#include "expand/expr.h"
#include "output/varasm.h"
#include "regalloc/reload.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "target-i386/i386-frame.h"
#include "target-i386/i386-predicates.h"
#include "target-i386/i386.h"
#include "target-i386/insn-split.h"
#include "tests/unit/target-i386/bodies.h"
#include "tests/unit/target-i386/expand_fixture.h"
#include "tree/real.h"

namespace {

using Strings = std::vector<std::string>;

// start is made public here because check is a free function that receives the fixture by
// reference and has to choose the options of each case itself.
class Split : public ExpandTest {
 public:
  using ExpandTest::start;

 protected:
  // The base fixture is brought up first, and the two alignments are written over whatever it
  // leaves. They matter to the exception-return case, whose replacement is a whole epilogue.
  void SetUp() override {
    ExpandTest::SetUp();
    frame_alignments();
  }
  void TearDown() override {
    // reload_done is a global that the tests set freely. It is cleared before the base teardown so
    // that a test which ends after reload, even through a failed assertion, does not hand that
    // state to the next one.
    reload_done = 0;
    ExpandTest::TearDown();
  }
  // The alignments the frame layout of an epilogue reads.
  void frame_alignments() {
    function.needed_stack_alignment = 32;
    function.wanted_stack_boundary = 128;
  }
};
using SplitDeathTest = Split;

using namespace bodies;

// The address is in SImode whatever the mode of the value. The amount of the decrement follows
// from m: the rules that write it out subtract 4 for SF and 16 for V4SF.
rtx push(machine_mode m) { return mem(m, e1(PRE_DEC, SI, stack_pointer_reg)); }
// Register 17 holds the flags. The comparison itself has no mode, and a store rule gives it the
// mode of its destination, which is why the expected lines show gt:QI where the input has a plain
// gt.
rtx flags_test(rtx_code code, machine_mode flags) { return e2(code, VOID, r(flags, 17), const_int_0); }
// Each call makes a new label, so two patterns never share one. The expected lines print the
// reference as label_ref 0.
rtx label_ref() { return gen_rtx_fmt_u00(LABEL_REF, VOID, new_code_label()); }

// The replacement of a pattern as one line per insn; {"unsplit"} when the
// recogniser answers null.  Every insn of a replacement must be one the
// recogniser knows.
Strings split(rtx pattern, rtx insn = nullptr) {
  // The insn goes to the recogniser unchanged. The tests here leave it null, so they exercise
  // rules that need nothing but the pattern.
  rtx result = split_insn_pattern(pattern, insn);
  if (!result) return Strings{"unsplit"};
  // A replacement of one ordinary insn comes back as its bare pattern, without a SEQUENCE around
  // it, and is then counted as one element. Without this case the vector access would be made on
  // an rtx that is no sequence.
  int n = code_of(result) == SEQUENCE ? rtx_vec_len(result, 0) : 1;
  for (int i = 0; i < n; i++) {
    rtx x = code_of(result) == SEQUENCE ? rtx_vec_elt(result, 0, i) : result;
    // Labels and barriers have no pattern to recognise. An epilogue or a rule that branches may
    // contain them, so they are passed over here but still belong to the result given to
    // result_lines.
    if (code_of(x) == CODE_LABEL || code_of(x) == BARRIER) continue;
    // The elements of a sequence are insns, and the pattern has to be taken out of them. A lone
    // result is already a pattern.
    rtx body = code_of(result) == SEQUENCE ? insn_pattern(x) : x;
    int count = 0;
    // A negative code means that no insn matches. The expectation is not fatal, so the lines are
    // still returned and the caller's comparison shows the complete replacement next to the
    // pattern that was refused.
    EXPECT_GE(recognize_insn_pattern(body, nullptr, &count), 0) << rtl_text(body);
  }
  return result_lines(result);
}

// Services of other components that some rules emit through: moves,
// memory offsets and frame slots of expansion, and reload's operand
// matching.  The tests that need them wait for them.
bool expansion_services() {
  // The trial move is emitted into a sequence of its own and dropped with it, so the probe adds
  // nothing to the insns pending in the test that asks.
  push_insn_sequence();
  emit_move_insn(r(SI, 0), r(SI, 1));
  rtx moves = pending_insns_as_sequence();
  pop_insn_sequence();
  bool offsets = code_of(mem_address(offset_mem_address(mem(SI, r(SI, 6)), QI, 4, true, true))) == PLUS;
  // One register move has to yield something, and a single insn rather than a sequence, since the
  // expected lines count one insn for each word moved. The frame slot comes last and is requested
  // only when the other two checks hold.
  return moves && code_of(moves) != SEQUENCE && offsets && assign_386_stack_local(HI, 1);
}
// A register compared with itself is the simplest match there is, so an answer of zero means that
// the matching service is not there to rely on.
bool operands_matched() { return operands_match_p(r(SI, 0), r(SI, 0)) != 0; }

// One pattern under one setting and its replacement.
struct split_case {
  // Printed with a failing comparison. As check walks many cases in one test, this text is what
  // tells them apart.
  const char *what;
  std::vector<std::string> options;
  bool after_reload;
  // A function and not a finished rtx: check calls it after start and after setting reload_done,
  // so the pseudo registers, labels and pool constants it creates belong to the state of its own
  // case.
  std::function<rtx()> pattern;
  // One line for each insn in order of emission, or the single line "unsplit" when no rule is to
  // apply.
  Strings lines;
};

void check(Split &test, const std::vector<split_case> &cases) {
  for (const split_case &c : cases) {
    // The order inside the loop matters: options first, then the reload state, then the pattern,
    // then the split. A pattern built before start would belong to the settings of the preceding
    // case.
    test.start(c.options);
    reload_done = c.after_reload;
    // A mismatch does not stop the loop, so one run reports every failing case. After the loop
    // reload_done keeps the value of the last case.
    EXPECT_EQ(split(c.pattern()), c.lines) << c.what;
  }
}

TEST_F(Split, RecogniserDispatch) {
  reload_done = 1;
  // Another top code: null, and of the operands only the insn field is
  // touched.
  rtx sentinel = r(SI, 5);
  // The sentinel goes into both fields so that a write can be seen. The null insn passed below
  // must replace the first, while the second has to survive because a clobber is turned away
  // before any operand is stored.
  recog_operands.insn = sentinel;
  recog_operands.operand[0] = sentinel;
  EXPECT_EQ(split_insn_pattern(clobber(r(SI, 0)), nullptr), nullptr);
  EXPECT_EQ(recog_operands.insn, nullptr);
  EXPECT_EQ(recog_operands.operand[0], sentinel);
  // Six elements match nothing.
  rtx six = par({set(r(DI, 0), e2(PLUS, DI, r(DI, 0), r(DI, 2))), flags_clobber(), flags_clobber(), flags_clobber(),
                 flags_clobber(), flags_clobber()});
  // The first two elements alone are the DImode add that IntegerRules splits after reload. It is
  // the four further clobbers, making six elements, that leave it without a rule.
  EXPECT_EQ(split(six), Strings{"unsplit"});
  // The exception-return marker: nothing before reload, the epilogue
  // after it.
  reload_done = 0;
  EXPECT_EQ(split(uv({r(SI, 1)}, 13)), Strings{"unsplit"});
  reload_done = 1;
  Strings epilogue = split(uv({r(SI, 1)}, 13));
  // Fatal, because a lone "unsplit" line would make the check of the last insn below meaningless.
  ASSERT_GT(epilogue.size(), 1u);
  EXPECT_EQ(epilogue.back().substr(0, 5), "jump ") << epilogue.back();
  // The same operand and the same reload state with 12 in place of 13: the number of the
  // unspec_volatile takes part in the match, not just its shape.
  EXPECT_EQ(split(uv({r(SI, 1)}, 12)), Strings{"unsplit"});
}

TEST_F(Split, StoreFlagsAndJumps) {
  reload_done = 1;
  // ne keeps the test, eq reverses it; floating flags reverse with the
  // unordered codes.
  EXPECT_EQ(split(set(r(QI, 0), e2(NE, QI, flags_test(GT, CCGC), const_int_0))),
            Strings{"(set (reg:QI 0 al) (gt:QI (reg:CCGC 17 flags) (const_int 0)))"});
  // The eq asks for "not greater". With floating flags that is also true when the operands are
  // unordered, so gt becomes unle and not le. The strict_low_part around the destination
  // disappears, and the byte register is set directly.
  EXPECT_EQ(split(set(e1(STRICT_LOW_PART, VOID, r(QI, 0)), e2(EQ, QI, flags_test(GT, CCFP), const_int_0))),
            Strings{"(set (reg:QI 0 al) (unle:QI (reg:CCFP 17 flags) (const_int 0)))"});
  // The jump form of the eq rule: geu compared equal to zero is the opposite condition, so the
  // branch is taken on ltu with the label and the fall-through left in their places.
  rtx jump = set(pc_expr, e3(IF_THEN_ELSE, VOID, e2(EQ, VOID, flags_test(GEU, CC), const_int_0), label_ref(), pc_expr));
  Strings lines = split(jump);
  // Fatal, since the next line indexes the first element.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "jump (set (pc) (if_then_else (ltu (reg:CC 17 flags) (const_int 0)) (label_ref 0) (pc)))");
}

// The tests that the flags predicate accepts are closed under reversal,
// so the recogniser never hands the eq rules a test they refuse; the
// generator declines such a test all the same, leaving nothing emitted.
TEST_F(Split, RefusedReversalDeclines) {
  // The premise of the test: le in CCGOC is refused by the predicate, and le is what gt reverses
  // to. Were it accepted, the generators below would have no reason to decline.
  ASSERT_FALSE(flags_comparison_operator(flags_test(LE, CCGOC), VOID));
  // The generators are called directly, past the recogniser, so the operands are laid out by hand:
  // the destination is 0 and the test is 1. The unnamed rest of the array is null.
  rtx operands[8] = {r(QI, 0), flags_test(GT, CCGOC)};
  EXPECT_EQ(gen_split_1135(operands), nullptr);
  // The branch rule numbers its operands differently: the test is 0 and the label is 1.
  rtx jump[8] = {flags_test(GT, CCGOC), label_ref()};
  EXPECT_EQ(gen_split_1156(jump), nullptr);
  // A null result alone would not show that the generators cleaned up. An insn left behind by a
  // refused split would end up in whatever is emitted next.
  EXPECT_EQ(emitted(), Strings{});
}

TEST_F(Split, IntegerRules) {
  // A DImode value in register 0 fills registers 0 and 1, and one in register 2 fills 2 and 3. The
  // split adds 2 to 0 first and then 3 to 1 plus the carry, which the second insn reads as ltu of
  // the flags. The order cannot be swapped.
  auto di_add = [] { return par({set(r(DI, 0), e2(PLUS, DI, r(DI, 0), r(DI, 2))), flags_clobber()}); };
  // from decides the form on i486. From another register, dx is cleared and the low byte moved in.
  // With from equal to 1 the source lies inside the destination, and clearing first would destroy
  // it, so the split masks with 255 instead.
  auto zext = [](int from) { return par({set(r(HI, 1), e1(ZERO_EXTEND, HI, r(QI, from))), flags_clobber()}); };
  // k tests the size limit under -Os: 100 fits a signed byte and is widened to SImode, while 300
  // does not and stays as it is.
  auto hi_add = [](int32_t k) { return par({set(r(HI, 0), e2(PLUS, HI, r(HI, 0), ci(k))), flags_clobber()}); };
  // dividend is 0 or 1, the two registers the division writes. Either way the value must end in
  // eax with its sign spread over edx: a shift right by 31 turns -7 into -1 and 7 into 0. Without
  // cltd, edx is shifted in place, so a copy comes first, from eax to edx or, for dividend 1, from
  // edx to eax.
  auto divmod = [](int dividend) {
    return par({set(r(SI, 0), e2(DIV, SI, r(SI, dividend), r(SI, 2))),
                set(r(SI, 1), e2(MOD, SI, r(SI, dividend), r(SI, 2))), flags_clobber()});
  };
  // The test reads the counter before the decrement, hence the comparison with 1. The split
  // decrements first and compares the new value with 0, which is the same condition: a counter of
  // 3 gives 3 != 1 before and 2 != 0 after.
  auto loop = [](int counter) {
    return par({set(pc_expr, e3(IF_THEN_ELSE, VOID, e2(NE, VOID, r(SI, counter), ci(1)), label_ref(), pc_expr)),
                set(r(SI, counter), e2(PLUS, SI, r(SI, counter), ci(-1))), clobber(gen_rtx_fmt_0(SCRATCH, SI)),
                flags_clobber()});
  };
  // The closing insn shared by the three division cases. The use of edx records that the sign word
  // made by the insns before it is an input of the division, so they cannot be taken for dead.
  const char *division =
      "(parallel [(set (reg:SI 0 eax) (div:SI (reg:SI 0 eax) (reg:SI 2 ecx))) (set (reg:SI 1 edx) (mod:SI (reg:SI 0 "
      "eax) (reg:SI 2 ecx))) (use (reg:SI 1 edx)) (clobber (reg:CC 17 flags))])";
  check(
      *this,
      {
          {"DImode move into an MMX register", {}, true, [] { return set(r(DI, 29), r(DI, 0)); }, {"unsplit"}},
          {"DImode move into an SSE register", {}, true, [] { return set(r(DI, 21), r(DI, 0)); }, {"unsplit"}},
          {"push of an x87 SFmode register",
           {},
           true,
           [] { return set(push(SF), r(SF, 8)); },
           {"(set (reg/f:SI 7 esp) (plus:SI (reg/f:SI 7 esp) (const_int -4)))",
            "(set (mem:SF (reg/f:SI 7 esp)) (reg:SF 8 st(0)))"}},
          {"push of a V4SF register, before reload too",
           {"-msse"},
           false,
           [] { return set(push(V4SF), r(V4SF, 21)); },
           {"(set (reg/f:SI 7 esp) (plus:SI (reg/f:SI 7 esp) (const_int -16)))",
            "(set (mem:V4SF (reg/f:SI 7 esp)) (reg:V4SF 21 xmm0))"}},
          {"push of an integer SFmode register", {}, true, [] { return set(push(SF), r(SF, 0)); }, {"unsplit"}},
          {"byte extension in place on i486",
           {"-mcpu=i486"},
           true,
           [=] { return zext(1); },
           {"(parallel [(set (reg:HI 1 dx) (and:HI (reg:HI 1 dx) (const_int 255))) (clobber (reg:CC 17 flags))])"}},
          {"byte extension from bl on i486",
           {"-mcpu=i486"},
           true,
           [=] { return zext(3); },
           {"(set (reg:HI 1 dx) (const_int 0))", "(set (strict_low_part (reg:QI 1 dl)) (reg:QI 3 bl))"}},
          {"byte extension elsewhere",
           {"-mcpu=pentiumpro"},
           true,
           [=] { return zext(3); },
           {"(set (reg:HI 1 dx) (zero_extend:HI (reg:QI 3 bl)))"}},
          {"byte extension before reload", {"-mcpu=i486"}, false, [=] { return zext(1); }, {"unsplit"}},
          {"DImode add",
           {},
           true,
           di_add,
           {"(parallel [(set (reg:CC 17 flags) (unspec:CC [(reg:SI 0 eax) (reg:SI 2 ecx)] 12)) (set (reg:SI 0 eax) "
            "(plus:SI (reg:SI 0 eax) (reg:SI 2 ecx)))])",
            "(parallel [(set (reg:SI 1 edx) (plus:SI (plus:SI (ltu:SI (reg:CC 17 flags) (const_int 0)) (reg:SI 1 edx)) "
            "(reg:SI 3 ebx))) (clobber (reg:CC 17 flags))])"}},
          {"DImode add before reload", {}, false, di_add, {"unsplit"}},
          {"division without cltd",
           {"-mcpu=pentium"},
           true,
           [=] { return divmod(0); },
           {"(set (reg:SI 1 edx) (reg:SI 0 eax))",
            "(parallel [(set (reg:SI 1 edx) (ashiftrt:SI (reg:SI 1 edx) (const_int 31))) (clobber (reg:CC 17 flags))])",
            division}},
          {"division without cltd, dividend in dx",
           {"-mcpu=pentium"},
           true,
           [=] { return divmod(1); },
           {"(set (reg:SI 0 eax) (reg:SI 1 edx))",
            "(parallel [(set (reg:SI 1 edx) (ashiftrt:SI (reg:SI 1 edx) (const_int 31))) (clobber (reg:CC 17 flags))])",
            division}},
          {"division with cltd",
           {"-mcpu=i386"},
           true,
           [=] { return divmod(0); },
           {"(parallel [(set (reg:SI 1 edx) (ashiftrt:SI (reg:SI 0 eax) (const_int 31))) (clobber (reg:CC 17 flags))])",
            division}},
          {"HImode add of 300 under -Os", {"-Os"}, true, [=] { return hi_add(300); }, {"unsplit"}},
          {"HImode add of 100 under -Os",
           {"-Os"},
           true,
           [=] { return hi_add(100); },
           {"(parallel [(set (reg:SI 0 eax) (plus:SI (reg:SI 0 eax) (const_int 100))) (clobber (reg:CC 17 flags))])"}},
          {"HImode add on pentiumpro", {"-Os", "-mcpu=pentiumpro"}, true, [=] { return hi_add(100); }, {"unsplit"}},
          {"loop branch on k6, counter in ax",
           {"-mcpu=k6"},
           true,
           [=] { return loop(0); },
           {"(parallel [(set (reg:CCZ 17 flags) (compare:CCZ (plus:SI (reg:SI 0 eax) (const_int -1)) (const_int 0))) "
            "(set "
            "(reg:SI 0 eax) (plus:SI (reg:SI 0 eax) (const_int -1)))])",
            "jump (set (pc) (if_then_else (ne (reg:CCZ 17 flags) (const_int 0)) (label_ref 0) (pc)))"}},
          {"loop branch on k6, counter in cx", {"-mcpu=k6"}, true, [=] { return loop(2); }, {"unsplit"}},
          {"loop branch elsewhere", {"-mcpu=pentium"}, true, [=] { return loop(0); }, {"unsplit"}},
      });
}

// One case for each of the other families.
TEST_F(Split, OtherFamilies) {
  // The clobber is part of what the rules match. In the add and shift cases it is missing from the
  // replacement, because plus and mult by 8 (a shift by 3) can be done as address arithmetic,
  // which leaves the flags alone.
  auto flags = [](rtx x) { return par({x, flags_clobber()}); };
  // Register 6 is ebp, so these are slots at a fixed distance from the frame pointer, as they look
  // after reload.
  auto frame = [](int offset) { return mem(SI, e2(PLUS, SI, r(SI, 6), ci(offset))); };
  // An and of register 1 into register 0 in mode m that sets the flags
  // in mode cc.
  auto and_test = [](machine_mode cc, machine_mode m, int k) {
    // Widening takes the constant as unsigned: -1 becomes 65535 and -7 becomes 65529. With -7 a
    // HImode result can have bit 15 set and be negative, but in SImode bit 31 is clear, so a sign
    // test would change its answer. 0x7ff0 has bit 15 clear and widens for either test.
    return par({set(r(cc, 17), e2(COMPARE, cc, e2(AND, m, r(m, 1), ci(k)), const_int_0)),
                set(r(m, 0), e2(AND, m, r(m, 1), ci(k)))});
  };
  // A test of the bit field of len bits at pos of x, in mode z, against
  // zero in flags mode cc.
  auto field_test = [](machine_mode cc, machine_mode z, rtx x, int len, int pos) {
    // The mask is len ones moved up by pos. A field of 1 bit at 7 gives 128, which as a QImode
    // constant is written -128, the sign bit of the byte. The field itself is 0 or 1 and so never
    // negative, though the masked byte could be.
    return set(r(cc, 17), e2(COMPARE, cc, e3(ZERO_EXTRACT, z, x, ci(len), ci(pos)), const_int_0));
  };
  // The HImode sum may be done in SImode because the low 16 bits of a sum do not depend on the
  // bits above. For the two clearing cases, -65536 is 0xffff0000, so the low half is set to 0, and
  // -65281 is 0xffff00ff, so the second byte is xored with itself.
  check(*this,
        {
            {"pool constant pushed",
             {},
             true,
             [] {
               // The input pushes a memory reference into the constant pool. The rule looks
               // through it and pushes the constant itself, so the expected line holds a
               // const_double and no load.
               rtx pool = place_constant_in_pool(SF, const_double_from_real(real_from_string("1.5", SF), SF));
               return set(push(SF), pool);
             },
             {"(set (mem:SF (pre_dec:SI (reg/f:SI 7 esp))) (const_double:SF 0 0 1073725440 0 0))"}},
            {"HImode address arithmetic",
             {},
             true,
             [] { return set(r(HI, 0), e2(PLUS, HI, e2(PLUS, HI, r(HI, 1), r(HI, 2)), ci(4))); },
             {"(set (reg:SI 0 eax) (plus:SI (plus:SI (reg:SI 1 edx) (reg:SI 2 ecx)) (const_int 4)))"}},
            {"add into another register",
             {},
             true,
             [=] { return flags(set(r(SI, 0), e2(PLUS, SI, r(SI, 1), r(SI, 2)))); },
             {"(set (reg:SI 0 eax) (plus:SI (reg:SI 1 edx) (reg:SI 2 ecx)))"}},
            {"shift into another register",
             {},
             true,
             [=] { return flags(set(r(SI, 0), e2(ASHIFT, SI, r(SI, 1), ci(3)))); },
             {"(set (reg:SI 0 eax) (mult:SI (reg:SI 1 edx) (const_int 8)))"}},
            {"test of a byte field",
             {},
             true,
             [] {
               // 8 bits starting at bit 8 give the mask 0xff00, which is 65280. The register is
               // tested in SImode, and the sign bit of that mode lies outside the mask.
               return set(r(CCNO, 17), e2(COMPARE, CCNO, e3(ZERO_EXTRACT, SI, r(SI, 0), ci(8), ci(8)), const_int_0));
             },
             {"(set (reg:CCNO 17 flags) (compare:CCNO (and:SI (reg:SI 0 eax) (const_int 65280)) (const_int 0)))"}},
            {"test of a byte field in memory",
             {},
             true,
             [=] {
               // 4 bits starting at bit 2 give binary 111100, which is 60. That fits in the lowest
               // byte, so the memory is read as QImode at the unchanged offset -8.
               return set(r(CCNO, 17), e2(COMPARE, CCNO, e3(ZERO_EXTRACT, SI, frame(-8), ci(4), ci(2)), const_int_0));
             },
             {"(set (reg:CCNO 17 flags) (compare:CCNO (and:QI (mem:QI (plus:SI (reg:SI 6 ebp) (const_int -8))) "
              "(const_int 60)) (const_int 0)))"}},
            // A field is never negative unless it fills its mode: the
            // narrowed test may end its mask at the top of its mode only
            // for a zero test, or when that top bit is the field's sign.
            {"sign test of bit 7 in memory kept",
             {},
             true,
             [=] { return field_test(CCNO, SI, frame(-8), 1, 7); },
             {"unsplit"}},
            {"sign test of bit 7 of an HImode register kept",
             {},
             true,
             [=] { return field_test(CCGOC, SI, r(HI, 0), 1, 7); },
             {"unsplit"}},
            {"zero test of bit 7 in memory narrowed",
             {},
             true,
             [=] { return field_test(CCZ, SI, frame(-8), 1, 7); },
             {"(set (reg:CCNO 17 flags) (compare:CCNO (and:QI (mem:QI (plus:SI (reg:SI 6 ebp) (const_int -8))) "
              "(const_int -128)) (const_int 0)))"}},
            // Before reload the register may yet become memory, read as
            // the byte whose top is bit 15.
            {"sign test of the second byte of a register before reload kept",
             {},
             false,
             [=] { return field_test(CCNO, SI, gen_reg_rtx(SI), 8, 8); },
             {"unsplit"}},
            {"sign test of a byte that fills its mode narrowed",
             {},
             true,
             [=] { return field_test(CCNO, QI, mem(QI, r(SI, 6)), 8, 0); },
             {"(set (reg:CCNO 17 flags) (compare:CCNO (and:QI (mem:QI (reg:SI 6 ebp)) (const_int -1)) (const_int "
              "0)))"}},
            {"sign test of the second byte as a QImode field kept",
             {},
             true,
             [=] { return field_test(CCNO, QI, r(SI, 0), 8, 8); },
             {"unsplit"}},
            {"clearing the low half",
             {"-Os"},
             true,
             [=] { return flags(set(r(SI, 0), e2(AND, SI, r(SI, 0), ci(-65536)))); },
             {"(set (strict_low_part (reg:HI 0 ax)) (const_int 0))"}},
            {"clearing the second byte",
             {},
             true,
             [=] { return flags(set(r(SI, 0), e2(AND, SI, r(SI, 0), ci(-65281)))); },
             {"(parallel [(set (zero_extract:SI (reg:SI 0 eax) (const_int 8) (const_int 8)) (xor:SI (zero_extract:SI "
              "(reg:SI 0 "
              "eax) (const_int 8) (const_int 8)) (zero_extract:SI (reg:SI 0 eax) (const_int 8) (const_int 8)))) "
              "(clobber (reg:CC "
              "17 flags))])"}},
            {"complement with flags",
             {},
             true,
             [] {
               // The machine's not leaves the flags untouched, while xor with -1 gives the same
               // bits and sets them, so the replacement can serve the comparison and the store in
               // one insn.
               return par({set(r(CCNO, 17), e2(COMPARE, CCNO, e1(NOT, SI, r(SI, 0)), const_int_0)),
                           set(r(SI, 0), e1(NOT, SI, r(SI, 0)))});
             },
             {"(parallel [(set (reg:CCNO 17 flags) (compare:CCNO (xor:SI (reg:SI 0 eax) (const_int -1)) (const_int "
              "0))) (set "
              "(reg:SI 0 eax) (xor:SI (reg:SI 0 eax) (const_int -1)))])"}},
            {"HImode negation widened",
             {},
             true,
             [=] { return flags(set(r(HI, 0), e1(NEG, HI, r(HI, 0)))); },
             {"(parallel [(set (reg:SI 0 eax) (neg:SI (reg:SI 0 eax))) (clobber (reg:CC 17 flags))])"}},
            {"HImode and test widened",
             {},
             true,
             [=] { return and_test(CCNO, HI, 0x7ff0); },
             {"(parallel [(set (reg:CCNO 17 flags) (compare:CCNO (and:SI (reg:SI 1 edx) (const_int 32752)) (const_int "
              "0))) (set "
              "(reg:SI 0 eax) (and:SI (reg:SI 1 edx) (const_int 32752)))])"}},
            // The wide and's sign bit is clear: a narrow constant with the
            // sign bit set widens for a zero test only.
            {"HImode and zero test widened",
             {},
             true,
             [=] { return and_test(CCZ, HI, -1); },
             {"(parallel [(set (reg:CCNO 17 flags) (compare:CCNO (and:SI (reg:SI 1 edx) (const_int 65535)) (const_int "
              "0))) (set "
              "(reg:SI 0 eax) (and:SI (reg:SI 1 edx) (const_int 65535)))])"}},
            {"HImode and sign test kept", {}, true, [=] { return and_test(CCNO, HI, -7); }, {"unsplit"}},
            {"QImode and sign test kept", {"-Os"}, true, [=] { return and_test(CCNO, QI, -128); }, {"unsplit"}},
            {"HImode test alone kept",
             {},
             true,
             [] { return set(r(CCNO, 17), e2(COMPARE, CCNO, e2(AND, HI, r(HI, 1), ci(-7)), const_int_0)); },
             {"unsplit"}},
            {"HImode zero test alone widened",
             {},
             true,
             [] { return set(r(CCZ, 17), e2(COMPARE, CCZ, e2(AND, HI, r(HI, 1), ci(-7)), const_int_0)); },
             {"(set (reg:CCNO 17 flags) (compare:CCNO (and:SI (reg:SI 1 edx) (const_int 65529)) (const_int 0)))"}},
            {"HImode conditional move widened",
             {"-march=pentiumpro", "-mcpu=pentium"},
             true,
             [] { return set(r(HI, 0), e3(IF_THEN_ELSE, HI, flags_test(NE, CCZ), r(HI, 1), r(HI, 2))); },
             {"(set (reg:SI 0 eax) (if_then_else:SI (ne (reg:CCZ 17 flags) (const_int 0)) (reg:SI 1 edx) (reg:SI 2 "
              "ecx)))"}},
        });
}

// The widening rules of QImode and HImode operations hold after reload
// only and for those modes only: the matcher passes over an insn before
// reload or of another destination mode.
TEST_F(Split, WideningRulesByModeAndReload) {
  auto flags = [](rtx x) { return par({x, flags_clobber()}); };
  // For ior, negation and complement the low bits of the result depend on nothing but the low bits
  // of the operands. Whatever the upper part of the register holds, the SImode operation is right
  // in the narrow mode.
  auto ior = [=](machine_mode m) { return flags(set(r(m, 0), e2(IOR, m, r(m, 0), r(m, 1)))); };
  auto neg = [=](machine_mode m) { return flags(set(r(m, 0), e1(NEG, m, r(m, 0)))); };
  // No clobber here, unlike the other two, because a complement does not change the flags.
  auto complement = [](machine_mode m) { return set(r(m, 0), e1(NOT, m, r(m, 0))); };
  // HImode and QImode inputs share this line, as both widen to the same SImode insn on the full
  // registers. An SImode input is already as wide as the rule would make it.
  const char *wide_ior = "(parallel [(set (reg:SI 0 eax) (ior:SI (reg:SI 0 eax) (reg:SI 1 edx))) (clobber (reg:CC 17 flags))])";
  const char *wide_neg = "(parallel [(set (reg:SI 0 eax) (neg:SI (reg:SI 0 eax))) (clobber (reg:CC 17 flags))])";
  const char *wide_not = "(set (reg:SI 0 eax) (not:SI (reg:SI 0 eax)))";
  check(*this,
        {
            {"HImode ior", {}, true, [=] { return ior(HI); }, {wide_ior}},
            {"HImode ior before reload", {}, false, [=] { return ior(HI); }, {"unsplit"}},
            {"QImode ior for size", {"-Os"}, true, [=] { return ior(QI); }, {wide_ior}},
            {"QImode ior", {}, true, [=] { return ior(QI); }, {wide_ior}},
            {"SImode ior", {}, true, [=] { return ior(SI); }, {"unsplit"}},
            {"QImode negation for size", {"-Os"}, true, [=] { return neg(QI); }, {wide_neg}},
            {"HImode negation before reload", {}, false, [=] { return neg(HI); }, {"unsplit"}},
            {"SImode negation", {"-Os"}, true, [=] { return neg(SI); }, {"unsplit"}},
            {"HImode complement", {}, true, [=] { return complement(HI); }, {wide_not}},
            {"QImode complement for size", {"-Os"}, true, [=] { return complement(QI); }, {wide_not}},
            {"HImode complement before reload", {}, false, [=] { return complement(HI); }, {"unsplit"}},
            {"SImode complement", {}, true, [=] { return complement(SI); }, {"unsplit"}},
        });
}

TEST_F(SplitDeathTest, CltdDivisionNeedsTheDividendInAx) {
  // These options choose the form that shifts eax straight into edx. The pentium cases of
  // IntegerRules accept a dividend in dx because they copy it to eax first.
  start({"-mcpu=i386"});
  // EXPECT_EXIT matches its text against stderr, so the diagnostics have to be sent there before
  // the split runs.
  diagnostics_to_stderr();
  reload_done = 1;
  rtx pattern = par({set(r(SI, 0), e2(DIV, SI, r(SI, 1), r(SI, 2))), set(r(SI, 1), e2(MOD, SI, r(SI, 1), r(SI, 2))),
                     flags_clobber()});
  // The split runs in a child process, and its exit with code 1 does not end the test program. The
  // generator name and position are part of the match, so a change to either has to be repeated
  // here.
  EXPECT_EXIT(split_insn_pattern(pattern, nullptr), ::testing::ExitedWithCode(1),
              "Internal compiler error in gen_split_1003, at insn-emit.c:4100");
}

TEST_F(Split, FloatingRules) {
  // In integer registers the sign is changed by masking one word. SF has it in bit 31 of its only
  // word, DF in bit 31 of the second, and TF in bit 15 of the third, hence the mask -32769, which
  // is all ones but 32768. In an x87 register the operation stays and just loses its clobber.
  auto negate = [](machine_mode m, rtx_code code, int regno) {
    return par({set(r(m, regno), e1(code, m, r(m, regno))), flags_clobber()});
  };
  // This rule belongs to the time before reload, when it can still ask for frame slots.
  // RulesThroughExpansionServices splits the same pattern there, and here after reload it has to
  // stay whole.
  auto fix_hi = [] { return set(r(HI, 0), e1(FIX, HI, r(DF, 8))); };
  check(*this,
        {
            {"SFmode negation in an integer register",
             {},
             true,
             [=] { return negate(SF, NEG, 1); },
             {"(parallel [(set (reg:SI 1 edx) (xor:SI (reg:SI 1 edx) (const_int -2147483648))) (clobber (reg:CC 17 "
              "flags))])"}},
            {"SFmode negation in an x87 register",
             {},
             true,
             [=] { return negate(SF, NEG, 8); },
             {"(set (reg:SF 8 st(0)) (neg:SF (reg:SF 8 st(0))))"}},
            {"DFmode absolute value in integer registers",
             {},
             true,
             [=] { return negate(DF, ABS, 0); },
             {"(parallel [(set (reg:SI 1 edx) (and:SI (reg:SI 1 edx) (const_int 2147483647))) (clobber (reg:CC 17 "
              "flags))])"}},
            {"TFmode absolute value in integer registers",
             {},
             true,
             [=] { return negate(TF, ABS, 0); },
             {"(parallel [(set (reg:SI 2 ecx) (and:SI (reg:SI 2 ecx) (const_int -32769))) (clobber (reg:CC 17 "
              "flags))])"}},
            {"fix into HImode after reload", {}, true, fix_hi, {"unsplit"}},
            {"truncation into memory, before reload too",
             {},
             false,
             [] {
               // Storing to memory rounds to SFmode by itself, so the scratch slot at register 5
               // is not needed and drops out, and nothing has to wait for reload.
               return par({set(mem(SF, r(SI, 6)), e1(FLOAT_TRUNCATE, SF, r(DF, 8))), clobber(mem(SF, r(SI, 5)))});
             },
             {"(set (mem:SF (reg:SI 6 ebp)) (float_truncate:SF (reg:DF 8 st(0))))"}},
            {"truncation into a register before reload",
             {},
             false,
             [] {
               // With a register as destination the value has to pass through the scratch slot.
               // That form is split after reload, as the matching case in OtherFloatingFamilies
               // shows.
               return par({set(r(SF, 8), e1(FLOAT_TRUNCATE, SF, r(DF, 9))), clobber(mem(SF, r(SI, 5)))});
             },
             {"unsplit"}},
        });
}

// One case for each of the other floating families.
TEST_F(Split, OtherFloatingFamilies) {
  // Unlike the helper of the same name in OtherFamilies, this one takes the mode too, as the slots
  // here hold HI, SI, SF and DF values.
  auto frame = [](machine_mode m, int offset) { return mem(m, e2(PLUS, SI, r(SI, 6), ci(offset))); };
  // The converted integer is pushed, read from the top of the stack, and then dropped by adding 4
  // to esp. The DFmode conditional move becomes two SImode moves under one test, low words first:
  // registers 0 and 2 with the slot at -8, then 1 and 3 with the one at -4.
  check(
      *this,
      {
          {"floating branch by fcomi",
           {"-march=pentiumpro"},
           true,
           [] {
             // The pattern reserves both the x87 status register 18 and the flags 17. With fcomi
             // the comparison writes register 17 directly, so 18 does not appear in the
             // replacement.
             return par({set(pc_expr, e3(IF_THEN_ELSE, VOID, e2(GT, VOID, r(DF, 8), r(DF, 9)), label_ref(), pc_expr)),
                         clobber(r(CCFP, 18)), clobber(r(CCFP, 17))});
           },
           {"(set (reg:CCFPU 17 flags) (compare:CCFPU (reg:DF 8 st(0)) (reg:DF 9 st(1))))",
            "jump (set (pc) (if_then_else (gt (reg:CCFPU 17 flags) (const_int 0)) (label_ref 0) (pc)))"}},
          {"truncation into a register",
           {},
           true,
           [=] {
             // The store into the slot at -4 does the rounding, and the load brings the rounded
             // value back. Moving between the registers directly would keep the DFmode precision.
             return par({set(r(SF, 8), e1(FLOAT_TRUNCATE, SF, r(DF, 9))), clobber(frame(SF, -4))});
           },
           {"(set (mem:SF (plus:SI (reg:SI 6 ebp) (const_int -4))) (float_truncate:SF (reg:DF 9 st(1))))",
            "(set (reg:SF 8 st(0)) (mem:SF (plus:SI (reg:SI 6 ebp) (const_int -4))))"}},
          {"fix into a register after reload",
           {},
           true,
           [=] {
             // The two HImode uses at -2 and -4 stay attached to the conversion, and the SImode
             // clobber at -8 becomes its destination. The result reaches eax by a separate load,
             // because the x87 conversion stores to memory only.
             return par({set(r(SI, 0), e1(FIX, SI, r(DF, 8))), gen_rtx_fmt_e(USE, VOID, frame(HI, -2)),
                         gen_rtx_fmt_e(USE, VOID, frame(HI, -4)), clobber(frame(SI, -8))});
           },
           {"(parallel [(set (mem:SI (plus:SI (reg:SI 6 ebp) (const_int -8))) (fix:SI (reg:DF 8 st(0)))) (use (mem:HI "
            "(plus:SI (reg:SI 6 ebp) (const_int -2)))) (use (mem:HI (plus:SI (reg:SI 6 ebp) (const_int -4))))])",
            "(set (reg:SI 0 eax) (mem:SI (plus:SI (reg:SI 6 ebp) (const_int -8))))"}},
          {"integer register converted through the stack",
           {},
           true,
           [] { return set(r(DF, 8), e1(FLOAT, DF, r(SI, 0))); },
           {"(set (mem:SI (pre_dec:SI (reg/f:SI 7 esp))) (reg:SI 0 eax))",
            "(set (reg:DF 8 st(0)) (float:DF (mem:SI (reg/f:SI 7 esp))))",
            "(set (reg/f:SI 7 esp) (plus:SI (reg/f:SI 7 esp) (const_int 4)))"}},
          {"SSE negation by the sign mask",
           {"-msse"},
           true,
           [] {
             // The mask arrives in register 22 through the use, so the pattern has to name it for
             // the split to find it. The xor is done in TImode on subregs, since it works on the
             // whole SSE register.
             return par({set(r(SF, 21), e1(NEG, SF, r(SF, 21))), gen_rtx_fmt_e(USE, VOID, r(SF, 22)), flags_clobber()});
           },
           {"(set (subreg:TI (reg:SF 21 xmm0) 0) (xor:TI (subreg:TI (reg:SF 21 xmm0) 0) (subreg:TI (reg:SF 22 xmm1) "
            "0)))"}},
          {"DFmode conditional move in integer registers",
           {"-march=pentiumpro"},
           true,
           [=] { return set(r(DF, 0), e3(IF_THEN_ELSE, DF, flags_test(LTU, CC), r(DF, 2), frame(DF, -8))); },
           {"(set (reg:SI 0 eax) (if_then_else:SI (ltu (reg:CC 17 flags) (const_int 0)) (reg:SI 2 ecx) (mem:SI "
            "(plus:SI "
            "(reg:SI 6 ebp) (const_int -8)))))",
            "(set (reg:SI 1 edx) (if_then_else:SI (ltu (reg:CC 17 flags) (const_int 0)) (reg:SI 3 ebx) (mem:SI "
            "(plus:SI "
            "(reg:SI 6 ebp) (const_int -4)))))"}},
      });
}

// A replacement repeating an operand copies it: memory is not shared
// between insns.
TEST_F(Split, RepeatedOperandsAreCopied) {
  reload_done = 1;
  // The same rtx object is used as destination and source on purpose, so that a rule which merely
  // passes its operand on would yield one object in two places.
  rtx place = mem(XF, r(SI, 6));
  rtx result = split_insn_pattern(par({set(place, e1(NEG, XF, place)), flags_clobber()}), nullptr);
  ASSERT_TRUE(result && code_of(result) == PARALLEL);
  rtx body = rtx_vec_elt(result, 0, 0);
  // Both are taken from the first element of the replacement: the memory it sets, and the first
  // operand of the operation it sets it from.
  rtx dest = set_dest(body), source = rtx_op(set_src(body), 0);
  EXPECT_EQ(code_of(dest), MEM);
  // Compares the pointers, while the rtx_equal_p check after it compares the contents: two
  // separate objects that name the same place.
  EXPECT_NE(dest, source);
  EXPECT_TRUE(rtx_equal_p(dest, source));
}

TEST_F(Split, RulesThroughExpansionServices) {
  if (!expansion_services()) GTEST_SKIP() << "needs the moves, offsets and frame slots of expansion";
  // A count of 32 or more moves the low word into the high one, clears the low word, and shifts
  // the high one by the rest: 40 - 32 = 8. For 32 the rest is 0 and no shift is emitted. The move
  // must come before the clearing, or the value would be lost.
  auto shift = [](int count) { return par({set(r(DI, 0), e2(ASHIFT, DI, r(DI, 0), ci(count))), flags_clobber()}); };
  check(
      *this,
      {
          {"DImode register move",
           {},
           true,
           [] { return set(r(DI, 0), r(DI, 2)); },
           {"(set (reg:SI 0 eax) (reg:SI 2 ecx))", "(set (reg:SI 1 edx) (reg:SI 3 ebx))"}},
          {"DImode shift by 40",
           {},
           true,
           [=] { return shift(40); },
           {"(set (reg:SI 1 edx) (reg:SI 0 eax))", "(set (reg:SI 0 eax) (const_int 0))",
            "(parallel [(set (reg:SI 1 edx) (ashift:SI (reg:SI 1 edx) (const_int 8))) (clobber (reg:CC 17 flags))])"}},
          {"DImode shift by 32",
           {},
           true,
           [=] { return shift(32); },
           {"(set (reg:SI 1 edx) (reg:SI 0 eax))", "(set (reg:SI 0 eax) (const_int 0))"}},
          {"XFmode negation in memory",
           {},
           true,
           [] {
             // An XFmode value has its sign in the top bit of its tenth byte, so the rule flips
             // just the byte at offset 9 with -128, which is 0x80, and never loads the number.
             return par({set(mem(XF, r(SI, 6)), e1(NEG, XF, mem(XF, r(SI, 6)))), flags_clobber()});
           },
           {"(parallel [(set (mem:QI (plus:SI (reg:SI 6 ebp) (const_int 9))) (xor:QI (mem:QI (plus:SI (reg:SI 6 ebp) "
            "(const_int 9))) (const_int -128))) (clobber (reg:CC 17 flags))])"}},
      });
  // A fix before reload: the control words in the HImode slots 1 and 2,
  // a register result through the slot 0 of its mode.
  start({});
  // The replacement is one parallel: the conversion at 0, the uses of the two control words at 1
  // and 2, and the clobber of the result slot at 3.
  rtx result = split_insn_pattern(set(r(HI, 0), e1(FIX, HI, r(DF, 8))), nullptr);
  ASSERT_TRUE(result && code_of(result) == PARALLEL);
  // Pointer comparison again: asking for the same mode and slot number twice has to return the
  // same rtx, so these three calls find the slots that the split took and do not make new ones.
  EXPECT_EQ(rtx_op(rtx_vec_elt(result, 0, 1), 0), assign_386_stack_local(HI, 1));
  EXPECT_EQ(rtx_op(rtx_vec_elt(result, 0, 2), 0), assign_386_stack_local(HI, 2));
  EXPECT_EQ(rtx_op(rtx_vec_elt(result, 0, 3), 0), assign_386_stack_local(HI, 0));
}

TEST_F(Split, RulesThroughOperandMatching) {
  if (!operands_matched()) GTEST_SKIP() << "needs reload's operand matching";
  // a < b ? a : b written into a, with unit choosing the registers: 8 gives st(0) and st(1), 21
  // gives xmm0 and xmm1. The x87 form compares b with a and keeps a on ge, so 1 and 2 give 2 >= 1
  // and leave 1. SSE has the minimum as one insn, so there the pattern just loses its clobber.
  auto minimum = [](int unit) {
    rtx a = r(DF, unit), b = r(DF, unit + 1);
    return par({set(a, e3(IF_THEN_ELSE, DF, e2(LT, VOID, a, b), a, b)), flags_clobber()});
  };
  check(
      *this,
      {
          {"x87 DFmode minimum",
           {"-march=pentiumpro"},
           true,
           [=] { return minimum(8); },
           {"(set (reg:CCFP 17 flags) (compare:CCFP (reg:DF 9 st(1)) (reg:DF 8 st(0))))",
            "(set (reg:DF 8 st(0)) (if_then_else:DF (ge (reg:CCFP 17 flags) (const_int 0)) (reg:DF 8 st(0)) (reg:DF 9 "
            "st(1))))"}},
          {"SSE DFmode minimum",
           {"-msse2"},
           true,
           [=] { return minimum(21); },
           {"(set (reg:DF 21 xmm0) (if_then_else:DF (lt (reg:DF 21 xmm0) (reg:DF 22 xmm1)) (reg:DF 21 xmm0) (reg:DF 22 "
            "xmm1)))"}},
          {"minimum of other values",
           {"-msse2"},
           true,
           [] {
             // The arms are b and a third register, not the two values compared, so the selection
             // is no minimum or maximum and the rule has to leave it alone.
             rtx a = r(DF, 21), b = r(DF, 22);
             return par({set(a, e3(IF_THEN_ELSE, DF, e2(LT, VOID, a, b), b, r(DF, 23))), flags_clobber()});
           },
           {"unsplit"}},
      });
}

TEST_F(SplitDeathTest, SseMoveByMaskOfEqualValues) {
  if (!operands_matched()) GTEST_SKIP() << "needs reload's operand matching";
  start({"-msse"});
  diagnostics_to_stderr();
  reload_done = 1;
  // v stands in both arms of the selection below, which is the input the mask rule refuses.
  // Register 24 is the scratch that the pattern clobbers.
  rtx x = r(SF, 21), y = r(SF, 22), v = r(SF, 23);
  rtx pattern = par({set(x, e3(IF_THEN_ELSE, SF, e2(LT, VOID, x, y), v, v)), clobber(r(SF, 24)), flags_clobber()});
  // As in the cltd test, the refusal is an internal error and not a null result, so it has to be
  // observed from outside the process that makes the split.
  EXPECT_EXIT(split_insn_pattern(pattern, nullptr), ::testing::ExitedWithCode(1),
              "Internal compiler error in gen_split_1231, at insn-emit.c:4101");
}

}  // namespace
