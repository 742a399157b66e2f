// What the expanders emit is recognised: every insn of a typical
// expansion, at -O0 and -O2, matches an insn pattern as it stands.
#include <functional>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "rtl/recog.h"
#include "target-i386/i386-expand.h"
#include "target-i386/i386-predicates.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tests/unit/target-i386/expand_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// The tests hand over lists of expander calls, and any insn left in the chain that matches no
// pattern fails them. Because check calls start before each run, the expansion must make its
// pseudos inside the callback. Registers made outside would belong to an emit status that has been
// freed.
class Recognised : public ExpandTest {
 protected:
  // The insns of the chain that no pattern matches.
  Strings unrecognised() {
    // Labels, barriers and notes have no pattern to match, so insn_p filters them out. A negative
    // code means no match. Returning the texts and not a count lets a failed comparison show the
    // insns concerned.
    Strings out;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (insn_p(insn) && recognize_insn_cached(insn) < 0) out.push_back(flat(insn_pattern(insn)));
    return out;
  }
  void check(const char *what, const std::function<void()> &expand) {
    for (const char *level : {"-O0", "-O2"}) {
      start({level});
      expand();
      EXPECT_EQ(unrecognised(), Strings{}) << what << " " << level;
      // The next start frees the emit status, and the chain is emptied first so that nothing of
      // this level is counted again.
      delete_insns_since(nullptr);
    }
  }
};

TEST_F(Recognised, IntegerOperations) {
  // The gen_ functions only return a pattern or a sequence, so their results go through emit_insn
  // to reach the chain that unrecognised() walks.
  auto si = [] { return gen_reg_rtx(SI); };
  check("arithmetic on registers", [&] {
    rtx a = si(), b = si();
    emit_insn(gen_addsi3(a, a, b));
    emit_insn(gen_subsi3(a, b, cint(7)));
    emit_insn(gen_andsi3(a, a, cint(255)));
    emit_insn(gen_iorhi3(gen_reg_rtx(HI), gen_reg_rtx(HI), gen_reg_rtx(HI)));
    emit_insn(gen_xorqi3(gen_reg_rtx(QI), gen_reg_rtx(QI), cint(1)));
    emit_insn(gen_ashlsi3(a, a, cint(3)));
    emit_insn(gen_lshrsi3(a, a, gen_reg_rtx(QI)));
    emit_insn(gen_rotlsi3(a, a, cint(5)));
    emit_insn(gen_negsi2(a, b));
    emit_insn(gen_one_cmplsi2(a, a));
    emit_insn(gen_mulsi3(a, a, b));
    emit_insn(gen_divmodsi4(a, a, b, si()));
    emit_insn(gen_udivmodhi4(gen_reg_rtx(HI), gen_reg_rtx(HI), gen_reg_rtx(HI), gen_reg_rtx(HI)));
  });
  check("extensions", [&] {
    emit_insn(gen_zero_extendhisi2(si(), gen_reg_rtx(HI)));
    emit_insn(gen_zero_extendqisi2(si(), gen_reg_rtx(QI)));
    emit_insn(gen_extendhisi2(si(), gen_reg_rtx(HI)));
  });
}

TEST_F(Recognised, DoubleWordShifts) {
  for (const char *arch : {"-march=i386", "-march=pentiumpro"}) {
    // The two processors differ in conditional moves, which i386 lacks, so the shifts by a
    // register are expanded in both ways. The constant 40 is more than one word, so it takes the
    // path that moves a whole word.
    start({arch});
    for (rtx (*shift)(rtx, rtx, rtx) : {gen_ashldi3, gen_ashrdi3, gen_lshrdi3}) {
      emit_insn(shift(gen_reg_rtx(DI), gen_reg_rtx(DI), gen_reg_rtx(QI)));
      emit_insn(shift(gen_reg_rtx(DI), gen_reg_rtx(DI), cint(40)));
    }
    // The fix-up by conditional moves is used only where they exist.
    if (ix86_cmove_available_p())
      emit_insn(gen_x86_shift_adj_1(gen_reg_rtx(SI), gen_reg_rtx(SI), gen_reg_rtx(QI), gen_reg_rtx(SI)));
    EXPECT_EQ(unrecognised(), Strings{}) << arch;
    delete_insns_since(nullptr);
  }
}

TEST_F(Recognised, ArithmeticOnMemory) {
  // Destination and first source are the same memory. The default level may work on it in place,
  // while -O2 goes through registers, so the two levels test different insns.
  check("arithmetic on memory", [&] {
    rtx m = memory(SI, gen_reg_rtx(SI));
    emit_insn(gen_addsi3(m, m, gen_reg_rtx(SI)));
    emit_insn(gen_subsi3(m, m, cint(1)));
    emit_insn(gen_negsi2(m, m));
  });
}

TEST_F(Recognised, ComparesBranchesAndStoreFlags) {
  check("compares and branches", [&] {
    rtx label = new_code_label();
    // A compare expander records its operands, and the branch or store-flag that follows uses
    // them. The pairs must therefore stay together, in this order. The codes cover signed and
    // unsigned comparison.
    for (rtx_code code : {EQ, NE, LT, LTU, GE, GEU, GT, GTU, LE, LEU}) {
      emit_insn(gen_cmpsi(gen_reg_rtx(SI), cint(4)));
      ix86_expand_branch(code, label);
      emit_insn(gen_cmpqi(gen_reg_rtx(QI), gen_reg_rtx(QI)));
      ix86_expand_setcc(code, gen_reg_rtx(QI));
    }
    emit_label(label);
  });
  check("double-word compares against a constant", [&] {
    rtx label = new_code_label();
    for (rtx_code code : {LT, GT, LEU}) {
      emit_insn(gen_cmpdi(gen_reg_rtx(DI), cint(7)));
      ix86_expand_branch(code, label);
    }
    // The jumps above refer to this label, so it is placed in the chain after them.
    emit_label(label);
  });
}

TEST_F(Recognised, FloatingComparesOnEveryStrategy) {
  // Processor and IEEE setting together give four combinations, and each starts a new function.
  // The codes include the unordered ones, which matter when an operand may be a NaN.
  for (const char *arch : {"-march=i386", "-march=pentiumpro"}) {
    for (const char *ieee : {"-mieee-fp", "-mno-ieee-fp"}) {
      start({arch, ieee});
      rtx label = new_code_label();
      for (rtx_code code : {EQ, NE, LT, LE, GT, GE, UNORDERED, ORDERED, UNEQ, UNLT, UNGE, LTGT}) {
        rtx a = gen_reg_rtx(DF), b = gen_reg_rtx(DF);
        // Sets the operands directly, in place of a compare expander. It is done again before the
        // store-flag so that this too starts from a and b.
        ix86_set_pending_compare(a, b);
        ix86_expand_branch(code, label);
        // The branch split as after reload.
        ix86_emit_fp_branch_jumps(code, a, b, gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr, nullptr);
        ix86_set_pending_compare(a, b);
        ix86_expand_setcc(code, gen_reg_rtx(QI));
      }
      emit_label(label);
      EXPECT_EQ(unrecognised(), Strings{}) << arch << " " << ieee;
      delete_insns_since(nullptr);
    }
  }
}

TEST_F(Recognised, Calls) {
  check("calls", [&] {
    // The callee is a QImode memory whose address is the symbol, the form in which the call
    // expanders take a function.
    rtx function = memory(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f"));
    emit_insn(gen_call(function, cint(8), nullptr));
    emit_insn(gen_call_value(gen_rtx_REG(SI, 0), function, const_int_0, nullptr));
    emit_insn(gen_call_pop(function, cint(8), nullptr, cint(8)));
  });
}

}  // namespace
