// The combiner's field and mask transformations on hand-built
// expressions: extractions formed from shifts and masks, expressions
// narrowed to the bits a mask selects, field stores, low parts, and the
// split points of patterns the recogniser rejects.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/combine.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/opt/combine_eval.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace combine_state {
// These variables are declared by hand, so their types have to match the definitions; a C++ linker
// generally does not report a variable declared with another type.
extern int reg_bits_valid;
extern rtx substitution_insn;
}  // namespace combine_state

namespace {

// The initialiser runs before main, so the environment is registered before any test starts.
// Googletest owns the object from then on; the pointer exists only to give the call a place at
// namespace scope.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class CombineExtract : public OptFunctionTest {
 protected:
  // The order here fixes the register numbers written in the expected strings: the function's
  // eight registers r(0) to r(7) are 58 to 65, so byte_reg becomes 66 and wide_reg 67. Changing
  // the count, or swapping the two calls, breaks those strings.
  void SetUp() override {
    DriverState::SetUp();
    open_function({"-O2"}, 8);
    byte_reg = gen_reg_rtx(QI);
    wide_reg = gen_reg_rtx(DI);
  }
  // The combiner's globals outlive a test, so what a test stored there is cleared before the
  // function closes; otherwise the next test would start with a stale flag or a pointer to an insn
  // of a closed function.
  void TearDown() override {
    combine_state::reg_bits_valid = 0;
    combine_state::substitution_insn = nullptr;
    close_function();
    DriverState::TearDown();
  }

  rtx byte_reg = nullptr, wide_reg = nullptr;
};

// Prints an expression on one line for comparison with the tables. Bracketed annotations that
// follow a space are dropped, then each run of whitespace becomes one space, and only then are the
// ends trimmed: the last pattern removes a single space at each end, so it relies on the collapse
// before it.
std::string flat(rtx x) {
  std::string text = stream_text([x](std::FILE *f) { print_rtx_indented(f, x, 0); });
  text = std::regex_replace(text, std::regex(" \\[[^\\]]*\\]"), "");
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  return std::regex_replace(text, std::regex("^ | $"), "");
}

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
// The mode defaults to SImode, so byte and double-word operations, and comparisons without a mode,
// have to name theirs.
rtx bin(rtx_code code, rtx a, rtx b, machine_mode mode = SI) { return gen_rtx(code, mode, a, b); }
rtx un(rtx_code code, rtx a, machine_mode mode = SI) { return gen_rtx(code, mode, a); }
rtx set(rtx d, rtx s) { return gen_rtx(SET, VOID, d, s); }
rtx global_mem(const char *name, machine_mode mode = SI) {
  return gen_rtx_MEM(mode, gen_rtx_fmt_s(SYMBOL_REF, SI, name));
}

// Whether nonzero_bits knows the low bits of a left shift: cases that
// depend on known bits are skipped while it answers the mode mask alone.
bool known_bits_available(rtx reg) { return (nonzero_bits(bin(ASHIFT, reg, cint(3)), SI) & 7) == 0; }

struct expression_case {
  const char *name;
  // Called when the case runs, so each case works on a newly built expression.
  std::function<rtx()> build;
  const char *expected;
};

// Shift and mask combinations come back as the extractions and
// extensions that the target's patterns describe.
TEST_F(CombineExtract, CompoundOperations) {
  struct compound_case {
    const char *name;
    std::function<rtx()> build;
    // The code the expression is placed under, which can change the answer: a mask of 256 becomes
    // a one-bit extraction under COMPARE but stays an AND under SET, and a left shift by 2 becomes
    // a multiplication by 4 only under MEM.
    rtx_code context;
    // Fields are written as length, then position. Shifting left 16 and arithmetically right 20
    // leaves 32 - 20 = 12 bits, taken from bit 20 - 16 = 4. Rotating left by 28 brings bits 4 to 7
    // down to 0 to 3, hence length 4 at position 4. For the sum, shifting right by 8 turns x << 10
    // into x * 4 and 0x300 into 3, with 32 - 8 = 24 significant bits.
    const char *expected;
  } cases[] = {
      {"mask of a logical shift", [&] { return bin(AND, bin(LSHIFTRT, r(0), cint(8)), cint(255)); }, SET,
       "(zero_extract:SI (reg:SI 58) (const_int 8) (const_int 8))"},
      {"low byte", [&] { return bin(AND, r(0), cint(255)); }, SET, "(zero_extend:SI (subreg:QI (reg:SI 58) 0))"},
      {"field past the top stays a mask", [&] { return bin(AND, bin(LSHIFTRT, r(0), cint(28)), cint(255)); }, SET,
       "(and:SI (lshiftrt:SI (reg:SI 58) (const_int 28)) (const_int 255))"},
      {"shift pair, logical", [&] { return bin(LSHIFTRT, bin(ASHIFT, r(0), cint(24)), cint(24)); }, SET,
       "(zero_extend:SI (subreg:QI (reg:SI 58) 0))"},
      {"shift pair, arithmetic", [&] { return bin(ASHIFTRT, bin(ASHIFT, r(0), cint(16)), cint(20)); }, SET,
       "(sign_extract:SI (reg:SI 58) (const_int 12) (const_int 4))"},
      {"rotated field", [&] { return bin(AND, bin(ROTATE, r(0), cint(28)), cint(15)); }, SET,
       "(zero_extract:SI (reg:SI 58) (const_int 4) (const_int 4))"},
      {"one bit tested", [&] { return bin(AND, r(0), cint(256)); }, COMPARE,
       "(zero_extract:SI (reg:SI 58) (const_int 1) (const_int 8))"},
      {"one bit outside a comparison", [&] { return bin(AND, r(0), cint(256)); }, SET,
       "(and:SI (reg:SI 58) (const_int 256))"},
      {"shift in an address", [&] { return bin(PLUS, bin(ASHIFT, r(0), cint(2)), r(1)); }, MEM,
       "(plus:SI (mult:SI (reg:SI 58) (const_int 4)) (reg:SI 59))"},
      {"shift outside an address", [&] { return bin(ASHIFT, r(0), cint(2)); }, SET,
       "(ashift:SI (reg:SI 58) (const_int 2))"},
      {"arithmetic shift of a shifted sum",
       [&] { return bin(ASHIFTRT, bin(PLUS, bin(ASHIFT, r(0), cint(10)), cint(0x300)), cint(8)); }, SET,
       "(sign_extract:SI (plus:SI (mult:SI (reg:SI 58) (const_int 4)) (const_int 3)) (const_int 24) (const_int 0))"},
      {"extension under a low-part subreg",
       [&] { return gen_lowpart_SUBREG(QI, un(ZERO_EXTEND, gen_lowpart_SUBREG(HI, r(0)))); }, SET,
       "(subreg:QI (reg:SI 58) 0)"},
      // The byte's shift is narrower than the mask's mode: no extraction
      // in QImode may stand for the whole word.
      {"mask of a widened narrow shift",
       [&] {
         // The SImode subreg is wider than the QImode shift inside it, so its upper 24 bits are
         // undefined. The mask 255 clears exactly those bits, which is what a zero extension of
         // the byte does.
         return bin(AND, gen_rtx_SUBREG(SI, bin(LSHIFTRT, gen_lowpart_SUBREG(QI, r(1)), cint(0), QI), 0), cint(255));
       },
       SET, "(zero_extend:SI (lshiftrt:QI (subreg:QI (reg:SI 59) 0) (const_int 0)))"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flat(form_compound_operation(c.build(), c.context)), c.expected);
  }
}

// A zero extension expanded into shifts for simplification is formed
// back into the same extension.
TEST_F(CombineExtract, ExtensionRoundTrip) {
  rtx extension = un(ZERO_EXTEND, byte_reg);
  rtx expanded = expand_extension(extension);
  // Without this check the comparison below would also pass if expand_extension had returned its
  // argument unchanged.
  EXPECT_NE(code_of(expanded), ZERO_EXTEND);
  EXPECT_EQ(flat(form_compound_operation(expanded, SET)), flat(extension));
  // A sign extraction running past its operand is left alone.
  rtx past = gen_rtx(SIGN_EXTRACT, SI, r(0), cint(8), cint(28));
  // Eight bits from position 28 would end at bit 35, beyond the 32 bits of the register.
  EXPECT_EQ(code_of(expand_extension(past)), SIGN_EXTRACT);
}

// A mask describes a field only when its set bits form one unbroken run: 0xff0 starts at bit 4 and
// is 8 long, while 0x5 and 0x0ff00ff0 have gaps and give -1. The empty mask gives -1 too, and a
// run may reach bit 31.
TEST_F(CombineExtract, MaskFieldPosition) {
  struct {
    uint32_t mask;
    int pos, len;
  } cases[] = {
      {0, -1, 0},          {0xff0, 4, 8},   {0x5, -1, 0}, {0xffffffffu, 0, 32},
      {0x80000000u, 31, 1}, {0xfffffff0u, 4, 28}, {1, 0, 1},   {0x0ff00ff0u, -1, 0},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.mask);
    // No case expects -7, so a call that returns a position without storing a length is caught.
    int len = -7;
    EXPECT_EQ(mask_field_position(c.mask, &len), c.pos);
    // The length means something only when a field was found; for a rejected mask the test leaves
    // it open.
    if (c.pos >= 0) EXPECT_EQ(len, c.len);
  }
}

// Only the bits of the mask must keep their values.
TEST_F(CombineExtract, NarrowToMask) {
  struct narrow_case {
    const char *name;
    std::function<rtx()> build;
    // The mode the result is wanted in. When it is narrower than the expression, either the
    // operation itself moves into it or the original operation stays and a low-part subreg is
    // taken of it.
    machine_mode mode;
    // Bits outside this mask may differ between the input and the result. With 0xff, 256 - x may
    // become -x, because 256 contributes nothing to the low eight bits; with 0x7, 15 - y equals
    // ~y, because the low three bits of 15 are all ones and nothing is borrowed.
    uint32_t mask;
    // Constants moved under a shift are scaled by it: 3 becomes 3 << 8 = 768, and inverting eight
    // bits becomes an XOR with 0xff << 8 = 65280. For mask 0x100, bit 8 of an arithmetic shift by
    // 24 is a copy of bit 31, and a logical shift by 23 puts bit 31 there, since 31 - 23 = 8. The
    // shift pair by 8 clears bits 24 to 31, so it can go for mask 0xffff but not for 0x1ffffff,
    // which includes bit 24.
    const char *expected;
  } cases[] = {
      {"constant", [&] { return cint(0x1234); }, QI, 0xff, "(const_int 52)"},
      {"disjoint mask", [&] { return bin(AND, r(0), cint(0xff00)); }, SI, 0xff, "(const_int 0)"},
      {"redundant mask", [&] { return bin(AND, r(0), cint(0xfff)); }, SI, 0xff, "(reg:SI 58)"},
      {"constant above the mask", [&] { return bin(MINUS, cint(256), r(0)); }, SI, 0xff, "(neg:SI (reg:SI 58))"},
      {"all wanted bits in the constant", [&] { return bin(MINUS, cint(15), byte_reg, QI); }, QI, 0x7,
       "(not:QI (reg:QI 66))"},
      // 4 - Y differs from ~Y in bit 2 when Y is 1: a borrow reaches it.
      {"borrow into the mask", [&] { return bin(MINUS, cint(4), byte_reg, QI); }, QI, 0x4,
       "(minus:QI (const_int 4) (reg:QI 66))"},
      {"negation, low bit", [&] { return un(NEG, r(0)); }, SI, 1, "(reg:SI 58)"},
      {"sign shift, value bits", [&] { return bin(ASHIFTRT, r(0), cint(24)); }, SI, 0xff,
       "(lshiftrt:SI (reg:SI 58) (const_int 24))"},
      {"sign shift, one sign copy", [&] { return bin(ASHIFTRT, r(0), cint(24)); }, SI, 0x100,
       "(lshiftrt:SI (reg:SI 58) (const_int 23))"},
      {"sign shift, sign bit", [&] { return bin(ASHIFTRT, r(0), cint(5)); }, SI, 0x80000000u, "(reg:SI 58)"},
      {"shift pair below the mask", [&] { return bin(LSHIFTRT, bin(ASHIFT, r(0), cint(8)), cint(8)); }, SI, 0xffff,
       "(reg:SI 58)"},
      {"shift pair reaching the mask", [&] { return bin(LSHIFTRT, bin(ASHIFT, r(0), cint(8)), cint(8)); }, SI,
       0x1ffffff, "(lshiftrt:SI (ashift:SI (reg:SI 58) (const_int 8)) (const_int 8))"},
      {"ior under a shift", [&] { return bin(IOR, bin(LSHIFTRT, r(0), cint(8)), cint(3)); }, SI, 0xff,
       "(lshiftrt:SI (ior:SI (reg:SI 58) (const_int 768)) (const_int 8))"},
      {"not of a shift", [&] { return un(NOT, bin(LSHIFTRT, r(0), cint(8))); }, SI, 0xff,
       "(lshiftrt:SI (xor:SI (reg:SI 58) (const_int 65280)) (const_int 8))"},
      {"sum in a narrower mode", [&] { return bin(PLUS, r(0), r(1)); }, QI, 0xff,
       "(plus:QI (subreg:QI (reg:SI 58) 0) (subreg:QI (reg:SI 59) 0))"},
      {"right shift keeps its mode", [&] { return bin(LSHIFTRT, r(0), cint(4)); }, QI, 0xff,
       "(subreg:QI (lshiftrt:SI (reg:SI 58) (const_int 4)) 0)"},
      {"wide mode untouched", [&] { return bin(PLUS, wide_reg, gen_rtx_CONST_INT(VOID, 7), DI); }, DI, 0xff,
       "(plus:DI (reg:DI 67) (const_int 7))"},
      // A 64-bit value wanted in a narrower mode: operations whose low bits
      // come from their operands' low bits move into that mode; others, and
      // those whose operands cannot be narrowed, stay a low part, and no
      // constant is cut to the 32-bit mask.
      {"wide sum in a word", [&] { return bin(PLUS, wide_reg, gen_rtx_CONST_INT(VOID, -5), DI); }, SI, 0xffffffffu,
       "(plus:SI (subreg:SI (reg:DI 67) 0) (const_int -5))"},
      {"wide negation in a half", [&] { return un(NEG, wide_reg, DI); }, HI, 0xffff, "(neg:HI (subreg:HI (reg:DI 67) 0))"},
      {"wide product in a byte", [&] { return bin(MULT, wide_reg, gen_rtx_CONST_INT(VOID, 3), DI); }, QI, 0xff,
       "(mult:QI (subreg:QI (reg:DI 67) 0) (const_int 3))"},
      {"wide left shift", [&] { return bin(ASHIFT, wide_reg, gen_rtx_CONST_INT(VOID, 4), DI); }, SI, 0xffff,
       "(ashift:SI (subreg:SI (reg:DI 67) 0) (const_int 4))"},
      {"wide left shift past the word", [&] { return bin(ASHIFT, wide_reg, gen_rtx_CONST_INT(VOID, 40), DI); }, SI,
       0xffff, "(subreg:SI (ashift:DI (reg:DI 67) (const_int 40)) 0)"},
      {"wide right shift", [&] { return bin(LSHIFTRT, wide_reg, gen_rtx_CONST_INT(VOID, 4), DI); }, SI, 0xff,
       "(subreg:SI (lshiftrt:DI (reg:DI 67) (const_int 4)) 0)"},
      {"wide constant beside a shift",
       [&] { return bin(IOR, bin(LSHIFTRT, wide_reg, gen_rtx_CONST_INT(VOID, 8), DI), gen_rtx_CONST_INT(VOID, -1), DI); },
       SI, 0xff, "(ior:SI (subreg:SI (lshiftrt:DI (reg:DI 67) (const_int 8)) 0) (const_int 255))"},
      {"wide volatile operand",
       [&] {
         // A volatile access must keep its width, so the DImode memory may not be replaced by a
         // narrower piece of itself. The whole addition therefore stays in DImode and only its
         // result is cut.
         rtx mem = gen_rtx_MEM(DI, gen_rtx_fmt_s(SYMBOL_REF, SI, "v"));
         set_volatile_flag(mem);
         return bin(PLUS, mem, wide_reg, DI);
       },
       SI, 0xff, "(subreg:SI (plus:DI (mem/v:DI (symbol_ref:SI (\"v\"))) (reg:DI 67)) 0)"},
      {"float value untouched", [&] { return bin(PLUS, gen_reg_rtx(SF), gen_reg_rtx(SF), SF); }, SI, 0xff,
       "(subreg:SI (plus:SF (reg:SF 68) (reg:SF 69)) 0)"},
      // No bit of the shifted sign copy is wanted: the inner shift must
      // not grow to the width of the mode.
      {"sign bit shifted outside the mask",
       [&] { return bin(XOR, bin(ASHIFT, bin(LSHIFTRT, r(1), cint(31)), cint(26)), r(2)); }, SI, 0xffff,
       "(xor:SI (ashift:SI (lshiftrt:SI (reg:SI 59) (const_int 31)) (const_int 26)) (reg:SI 60))"},
  };
  // Inputs are built here in table order, which matters for the float case: its two new registers
  // are expected to be 68 and 69, the next after the fixture's 66 and 67. A case that creates
  // registers ahead of it would shift those numbers.
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flat(narrow_to_mask(c.build(), c.mode, c.mask, nullptr, false)), c.expected);
  }
}

// Narrowing builds new rtx: the expression given keeps its value, since a
// caller may give the narrowed form up.
TEST_F(CombineExtract, NarrowToMaskKeepsItsOperand) {
  expression_case cases[] = {
      {"conditional", [&] { return gen_rtx(IF_THEN_ELSE, SI, bin(EQ, r(3), r(2), VOID), cint(128), bin(AND, r(2), cint(-128))); },
       "(if_then_else:SI (eq (reg:SI 61) (reg:SI 60)) (const_int 128) (and:SI (reg:SI 60) (const_int -128)))"},
      {"mask", [&] { return bin(AND, bin(PLUS, r(2), r(1)), cint(-128)); },
       "(and:SI (plus:SI (reg:SI 60) (reg:SI 59)) (const_int -128))"},
      {"rotation", [&] { return bin(ROTATE, bin(AND, r(2), cint(0x3c0)), cint(4)); },
       "(rotate:SI (and:SI (reg:SI 60) (const_int 960)) (const_int 4))"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    rtx x = c.build();
    // The results are ignored; only x is inspected afterwards. Just bit 7 is wanted, while
    // constants such as -128 and 960 have other bits set, so trimming a constant in place would
    // show in the printed text. Both calls get the same x, to cover the full mode and a narrower
    // one.
    narrow_to_mask(x, SI, 0x80, nullptr, false);
    narrow_to_mask(x, QI, 0x80, nullptr, false);
    EXPECT_EQ(flat(x), c.expected);
  }
}

// An aligning mask drops the low bits of a constant added to an aligned
// value; this needs the known bits of the value.
TEST_F(CombineExtract, NarrowAlignedSum) {
  // The probe asks about a value shifted left by 3, whose low three bits are zero. An answer of
  // the plain mode mask has those bits set, and then the simplification below cannot be expected.
  if (!known_bits_available(r(0))) GTEST_SKIP() << "known bits are not computed in this build";
  // The low three bits of this value are zero, so adding 7 fills them without a carry. The mask
  // 0xfffffff8 ignores exactly those bits, and the addition can go.
  rtx aligned = bin(ASHIFT, r(0), cint(3));
  EXPECT_EQ(flat(narrow_to_mask(bin(PLUS, aligned, cint(7)), SI, 0xfffffff8u, nullptr, false)),
            flat(bin(ASHIFT, r(0), cint(3))));
}

TEST_F(CombineExtract, AndWithMask) {
  // With no expression to reuse, the result is as simple as the operand allows: a constant is
  // masked at once (0x1234 & 0xff = 0x34 = 52), an empty mask gives zero, and only the remaining
  // case needs an AND.
  EXPECT_EQ(flat(and_with_mask(nullptr, SI, cint(0x1234), 0xff)), "(const_int 52)");
  EXPECT_EQ(flat(and_with_mask(nullptr, SI, r(0), 0)), "(const_int 0)");
  EXPECT_EQ(flat(and_with_mask(nullptr, SI, r(0), 0xff)), "(and:SI (reg:SI 58) (const_int 255))");
  // An existing AND is reused in place.
  rtx existing = bin(AND, r(0), cint(0xffff));
  // Pointers are compared because equal text would not prove reuse. The AND passed in has its
  // constant overwritten, so a caller that still needs the old expression must not offer it.
  EXPECT_EQ(and_with_mask(existing, SI, r(0), 0xff), existing);
  EXPECT_EQ(flat(existing), "(and:SI (reg:SI 58) (const_int 255))");
}

// Pieces of memory and registers are taken directly; other fields become
// extractions, and volatile memory is never re-addressed.
TEST_F(CombineExtract, BuildExtraction) {
  struct extraction_case {
    const char *name;
    // In these calls the constant position is followed by a register for a variable one, then the
    // length. The three flags ask for an unsigned field, mark a destination, and mark a use in a
    // comparison. Bit 8 of memory is byte 8 / 8 = 1, hence the address plus 1; bit 32 of the
    // double word is byte 4 of the register.
    std::function<rtx()> build;
    const char *expected;
  } cases[] = {
      {"byte of memory", [&] { return build_extraction(SI, global_mem("a"), 8, nullptr, 8, true, false, false); },
       "(zero_extend:SI (mem:QI (const:SI (plus:SI (symbol_ref:SI (\"a\")) (const_int 1)))))"},
      {"byte of volatile memory",
       [&] {
         // The flag is kept in the rtx, so this case makes its own memory reference and marks it
         // before asking for the field. Reading one byte at address plus 1 would change the
         // access, so the full word stays inside the extraction.
         rtx m = global_mem("a");
         set_volatile_flag(m);
         return build_extraction(SI, m, 8, nullptr, 8, true, false, false);
       },
       "(zero_extract:SI (mem/v:SI (symbol_ref:SI (\"a\"))) (const_int 8) (const_int 8))"},
      {"high word of a register", [&] { return build_extraction(SI, wide_reg, 32, nullptr, 32, true, false, false); },
       "(subreg:SI (reg:DI 67) 4)"},
      {"low field of a register, destination",
       [&] { return build_extraction(VOID, r(0), 0, nullptr, 8, true, true, false); },
       "(strict_low_part (subreg:QI (reg:SI 58) 0))"},
      {"unsigned field of a constant", [&] { return build_extraction(SI, cint(0xff), 0, nullptr, 8, true, false, false); },
       "(const_int 255)"},
      {"signed field of a constant", [&] { return build_extraction(SI, cint(0xff), 0, nullptr, 8, false, false, false); },
       "(const_int -1)"},
      {"variable position", [&] { return build_extraction(SI, r(0), 0, r(1), 1, true, false, false); },
       "(zero_extract:SI (reg:SI 58) (const_int 1) (reg:SI 59))"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flat(c.build()), c.expected);
  }
  // A zero extension of the low bits outside a comparison is an AND.
  EXPECT_EQ(build_extraction(SI, r(0), 0, nullptr, 5, true, false, false), nullptr);
  // Same field as the line above with only the comparison flag changed. A null result means that
  // no extraction was built, so callers have to test for it.
  EXPECT_NE(build_extraction(SI, r(0), 0, nullptr, 5, true, false, true), nullptr);
}

TEST_F(CombineExtract, LowPart) {
  rtx m = global_mem("a");
  EXPECT_EQ(flat(combine_lowpart(QI, m)), "(mem:QI (symbol_ref:SI (\"a\")))");
  // The flag is set after the first check on purpose: the same reference gives a byte access
  // before it and a failure after it. Failure comes back as a clobber of zero, not as null, as it
  // also does for the DImode part of an SImode register.
  set_volatile_flag(m);
  EXPECT_EQ(flat(combine_lowpart(QI, m)), "(clobber:SI (const_int 0))");
  EXPECT_EQ(flat(combine_lowpart(QI, bin(EQ, r(0), r(1)))), "(eq:QI (reg:SI 58) (reg:SI 59))");
  EXPECT_EQ(flat(combine_lowpart(DI, r(0))), "(clobber:SI (const_int 0))");
}

// Stores into part of a register become stores of the whole register,
// and stores that change one field of a value become field stores.
TEST_F(CombineExtract, FieldStores) {
  rtx low = widen_field_store(set(gen_rtx(STRICT_LOW_PART, VOID, gen_lowpart_SUBREG(QI, r(0))), byte_reg));
  EXPECT_EQ(flat(set_dest(low)), "(reg:SI 58)");
  // STRICT_LOW_PART promises that the other 24 bits survive, so the whole-register source has to
  // merge them with the new byte.
  EXPECT_EQ(code_of(set_src(low)), IOR);
  rtx field = widen_field_store(set(gen_rtx(ZERO_EXTRACT, SI, r(0), cint(4), cint(8)), r(1)));
  // The field covers bits 8 to 11, so its mask is 15 << 8 = 3840 and the bits to keep are ~3840 =
  // -3841. The new value is cut to 15 before it is shifted, otherwise its higher bits would spill
  // into bits 12 and up.
  EXPECT_EQ(flat(field),
            "(set (reg:SI 58) (ior:SI (and:SI (reg:SI 58) (const_int -3841)) "
            "(ashift:SI (and:SI (reg:SI 59) (const_int 15)) (const_int 8))))");
  // This stays set for the rest of the test, including the table below, until TearDown clears it.
  combine_state::reg_bits_valid = 1;
  // Unlike the strict form above, a store through a bare subreg does not preserve the rest of the
  // word. No merge is needed, and the source may be a wider subreg whose upper bits are undefined.
  EXPECT_EQ(flat(widen_field_store(set(gen_lowpart_SUBREG(QI, r(0)), byte_reg))),
            "(set (reg:SI 58) (subreg:SI (reg:QI 66) 0))");

  struct store_case {
    const char *name;
    std::function<rtx()> build;
    // 1 << r1 has one bit set, at r1, and -2 rotated left by r1 has one bit clear there, so the
    // IOR sets a single bit and the AND clears it. Both need the destination as the other operand;
    // with r(2) there, the remaining bits also change and the store comes back as it was.
    const char *expected;
  } cases[] = {
      {"set one bit", [&] { return set(r(0), bin(IOR, bin(ASHIFT, cint(1), r(1)), r(0))); },
       "(set (zero_extract:SI (reg:SI 58) (const_int 1) (reg:SI 59)) (const_int 1))"},
      {"clear one bit", [&] { return set(r(0), bin(AND, bin(ROTATE, cint(-2), r(1)), r(0))); },
       "(set (zero_extract:SI (reg:SI 58) (const_int 1) (reg:SI 59)) (const_int 0))"},
      {"another register", [&] { return set(r(0), bin(IOR, bin(ASHIFT, cint(1), r(1)), r(2))); },
       "(set (reg:SI 58) (ior:SI (ashift:SI (const_int 1) (reg:SI 59)) (reg:SI 60)))"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flat(form_field_store(c.build())), c.expected);
  }
}

// A constant field replaced in memory or in a register is a store of
// that byte; this needs the known bits of the new field value.
TEST_F(CombineExtract, FieldStoreOfMemoryByte) {
  if (!known_bits_available(r(0))) GTEST_SKIP() << "known bits are not computed in this build";
  rtx m = global_mem("a");
  // This places the low byte of r(1) in bits 8 to 15, precisely the gap that 0xffff00ff leaves in
  // the old value. The field therefore starts at bit 8 and is stored as one byte at address plus
  // 1.
  rtx other = bin(AND, bin(ASHIFT, r(1), cint(8)), cint(0xff00));
  // The source reads a copy of the memory reference, so the match with the destination has to be
  // made by structure and not by pointer.
  rtx store = form_field_store(set(m, bin(IOR, bin(AND, copy_rtx(m), cint(int32_t(0xffff00ffu))), other)));
  // Fatal on failure, because the address is taken from this destination below.
  ASSERT_EQ(code_of(set_dest(store)), MEM);
  EXPECT_EQ(mode_of(set_dest(store)), QI);
  EXPECT_EQ(flat(mem_address(set_dest(store))), "(const:SI (plus:SI (symbol_ref:SI (\"a\")) (const_int 1)))");
  // The low byte of a register, as a widened store of it reads once
  // simplified.
  rtx low = form_field_store(set(r(0), bin(IOR, bin(AND, r(0), cint(-256)), bin(AND, r(1), cint(255)))));
  EXPECT_EQ(flat(set_dest(low)), "(strict_low_part (subreg:QI (reg:SI 58) 0))");
  // A value with bits outside the field is not a field store.
  rtx wide = set(r(0), bin(IOR, bin(AND, r(0), cint(-256)), bin(AND, r(1), cint(511))));
  // The old value has only bits 0 to 7 cleared, but 511 also lets bit 8 of r(1) through, which
  // would be merged into a kept bit. The same pointer returned means nothing was rewritten.
  EXPECT_EQ(form_field_store(wide), wide);
}

// Split points, and the rewrites made on the way to them.
TEST_F(CombineExtract, SplitPoints) {
  {
    SCOPED_TRACE("multiply inside a sum");
    rtx pattern = set(r(2), bin(PLUS, bin(MULT, r(0), cint(4)), r(1)));
    rtx *split = locate_split_point(&pattern, nullptr);
    ASSERT_NE(split, nullptr);
    // The result is the address of the operand slot inside the pattern, not a copy of the operand,
    // so whoever receives it can replace the piece in place. That is why slots are compared here.
    EXPECT_EQ(split, &rtx_op(set_src(pattern), 0));
  }
  {
    SCOPED_TRACE("out-of-range constant");
    rtx pattern = set(r(2), bin(PLUS, r(0), cint(0x12345678)));
    EXPECT_EQ(locate_split_point(&pattern, nullptr), &rtx_op(set_src(pattern), 1));
  }
  {
    SCOPED_TRACE("nor");
    rtx pattern = set(r(2), bin(AND, un(NOT, r(0)), un(NOT, r(1))));
    rtx *split = locate_split_point(&pattern, nullptr);
    // The call changes the pattern before it returns, using ~a & ~b = ~(a | b). The source is
    // therefore read again afterwards, and the slot returned lies in the new expression.
    EXPECT_EQ(flat(set_src(pattern)), "(not:SI (ior:SI (reg:SI 58) (reg:SI 59)))");
    EXPECT_EQ(split, &rtx_op(set_src(pattern), 0));
  }
  {
    SCOPED_TRACE("field extraction");
    rtx pattern = set(r(2), gen_rtx(ZERO_EXTRACT, SI, r(0), cint(4), cint(3)));
    rtx *split = locate_split_point(&pattern, nullptr);
    // A field of 4 bits at position 3 is a right shift by 3 followed by a mask of (1 << 4) - 1 =
    // 15.
    EXPECT_EQ(flat(set_src(pattern)), "(and:SI (lshiftrt:SI (reg:SI 58) (const_int 3)) (const_int 15))");
    EXPECT_EQ(split, &rtx_op(set_src(pattern), 0));
  }
  {
    SCOPED_TRACE("wide signed field");
    rtx pattern = set(r(2), gen_rtx(SIGN_EXTRACT, SI, r(0), cint(12), cint(4)));
    locate_split_point(&pattern, nullptr);
    // Twelve bits at position 4 are first moved to the top, by 32 - 12 - 4 = 16, and then brought
    // down with copies of the sign, by 32 - 12 = 20.
    EXPECT_EQ(flat(set_src(pattern)),
              "(ashiftrt:SI (ashift:SI (reg:SI 58) (const_int 16)) (const_int 20))");
  }
  struct constant_field_case {
    const char *name;
    int32_t value;
    // The constant is cut to four bits and moved to bit 8: 5 gives 5 << 8 = 1280, and 0x35 & 15 is
    // 5 again. For 15 and -1 every bit of the field becomes one, so the old bits need no clearing
    // and the AND is left out.
    const char *source;
  } constants[] = {
      {"constant into a field", 5,
       "(ior:SI (and:SI (reg:SI 58) (const_int -3841)) (const_int 1280))"},
      {"all ones", 15, "(ior:SI (reg:SI 58) (const_int 3840))"},
      // Only the field's four bits of the constant are stored.
      {"constant wider than the field", -1, "(ior:SI (reg:SI 58) (const_int 3840))"},
      {"field bits of a wider constant", 0x35, "(ior:SI (and:SI (reg:SI 58) (const_int -3841)) (const_int 1280))"},
  };
  for (auto &c : constants) {
    SCOPED_TRACE(c.name);
    rtx pattern = set(gen_rtx(ZERO_EXTRACT, SI, r(0), cint(4), cint(8)), cint(c.value));
    locate_split_point(&pattern, nullptr);
    EXPECT_EQ(flat(set_dest(pattern)), "(reg:SI 58)");
    EXPECT_EQ(flat(set_src(pattern)), c.source);
  }
}

// A large single-bit mask whose result is only compared with zero
// becomes a one-bit extraction.
TEST_F(CombineExtract, SplitSingleBitTest) {
  rtx first = emit_insn(set(r(2), bin(AND, r(0), cint(0x100))));
  rtx second = emit_insn(set(r(3), bin(NE, r(2), cint(0))));
  // Built by hand in place of life analysis: the link says that the comparison uses the value set
  // by the first insn, and the death note says that r(2) is not needed after it. Together they
  // show that the exact value does not matter, so 0x100 may become 1.
  insn_log_links(second) = cached_insn_list_node(first, nullptr);
  insn_reg_notes(second) = cached_expr_list_node(REG_DEAD, r(2), nullptr);
  locate_split_point(&insn_pattern(first), first);
  // Bit 8 moves down to bit 0. The result is now 0 or 1 instead of 0 or 256, and the comparison
  // with zero answers the same.
  EXPECT_EQ(flat(set_src(insn_pattern(first))), "(and:SI (lshiftrt:SI (reg:SI 58) (const_int 8)) (const_int 1))");
}

// An address the memory's mode cannot take splits at its complex part.
TEST_F(CombineExtract, SplitAddress) {
  rtx insn = emit_insn(set(r(2), gen_rtx_MEM(SI, bin(PLUS, bin(MULT, r(0), cint(3)), cint(4)))));
  // The call below runs with this global naming the insn whose pattern it is given; TearDown
  // resets it.
  combine_state::substitution_insn = insn;
  rtx *split = locate_split_point(&insn_pattern(insn), insn);
  ASSERT_NE(split, nullptr);
  // An i386 address can scale an index by 1, 2, 4 or 8 but not by 3. Once the product is computed
  // on its own, a register plus 4 remains, which is a valid address.
  EXPECT_EQ(flat(*split), "(mult:SI (reg:SI 58) (const_int 3))");
}
}  // namespace

namespace {

// Random SImode expressions over four registers and small constants.
struct expression_maker {
  // The fixed seed repeats the same numbers on each run. The order in which arguments of one call
  // are evaluated is up to the compiler, however, so a seed may build different trees under
  // different compilers.
  std::mt19937 random{12345};
  // Must hold at least four registers, since leaf and make index it with below(4).
  std::vector<rtx> regs;
  rtx byte;

  // Returns 0 to n - 1; n must be positive, as zero would divide by zero.
  int below(int n) { return int(random() % unsigned(n)); }
  rtx constant() {
    static const int32_t table[] = {0, 1, 3, 7, 8, 15, 255, 256, -1, -8, -256, 0xff00, 0x7fffffff, 0x1234};
    // Two times in three the constant comes from the table of edge values, otherwise it is any
    // 32-bit word. The 14 is the table's length and has to change with it.
    return below(3) ? gen_rtx_CONST_INT(VOID, table[below(14)]) : gen_rtx_CONST_INT(VOID, int32_t(random()));
  }
  rtx leaf() {
    int k = below(6);
    if (k == 0) return constant();
    if (k == 1) return gen_rtx(ZERO_EXTEND, SI, byte);
    return regs[below(4)];
  }
  // Builds a tree of at most depth operators above each leaf; every recursive call passes depth -
  // 1, so depth must not start negative. Binary operations and shifts each take two of the nine
  // choices and so appear twice as often as the others.
  rtx make(int depth) {
    if (depth == 0) return leaf();
    static const rtx_code binary[] = {PLUS, MINUS, MULT, AND, IOR, XOR};
    static const rtx_code shifts[] = {ASHIFT, LSHIFTRT, ASHIFTRT, ROTATE};
    static const rtx_code compares[] = {EQ, NE, LT, GE, LTU, GEU};
    switch (below(9)) {
      case 7:
        return gen_rtx(IF_THEN_ELSE, SI, gen_rtx(compares[below(6)], VOID, make(depth - 1), constant()), make(depth - 1),
                       make(depth - 1));
      case 8:
        return gen_rtx(compares[below(6)], SI, make(depth - 1), below(2) ? constant() : make(depth - 1));
      case 0: case 1:
        return gen_rtx(binary[below(6)], SI, make(depth - 1), below(2) ? constant() : make(depth - 1));
      case 2: case 3:
        // Counts stay within 0 to 31, where a 32-bit shift is defined.
        return gen_rtx(shifts[below(4)], SI, make(depth - 1), gen_rtx_CONST_INT(VOID, below(32)));
      case 4:
        return gen_rtx(below(2) ? NEG : NOT, SI, make(depth - 1));
      case 5: {
        // The position is drawn after the length so that the field fits in the word: a length of
        // 16 allows positions 0 to 16.
        int len = 1 + below(16), pos = below(32 - len + 1);
        return gen_rtx(below(2) ? ZERO_EXTRACT : SIGN_EXTRACT, SI, make(depth - 1),
                       gen_rtx_CONST_INT(VOID, len), gen_rtx_CONST_INT(VOID, pos));
      }
      default: {
        rtx inner = make(depth - 1);
        // A CONST_INT carries no mode of its own to take a low part from, so a register replaces
        // it.
        if (code_of(inner) == CONST_INT) inner = regs[below(4)];
        return gen_rtx(below(2) ? SIGN_EXTEND : ZERO_EXTEND, SI, gen_lowpart_SUBREG(below(2) ? QI : HI, inner));
      }
    }
  }
  // Mixes the shapes that narrowing distinguishes: a run of low bits, sometimes with the sign bit
  // added, a single bit, a run elsewhere, and any word. The first shape can be zero, when the
  // count drawn is 0 and no sign bit is added.
  uint32_t mask() {
    switch (below(4)) {
      case 0: return (uint32_t(1) << below(32)) - 1 + (below(8) ? 0 : 0x80000000u);
      case 1: return uint32_t(1) << below(32);
      case 2: { int len = 1 + below(31), pos = below(32 - len); return ((uint32_t(1) << len) - 1) << pos; }
      default: return uint32_t(random());
    }
  }
};

}  // namespace

// Every rewrite keeps the value (the bits of the mask, for narrowing) of
// random expressions on random register values: narrowing, compound
// forms, expanded extensions, and the sources that split points rewrite.
TEST_F(CombineExtract, RewritesKeepValues) {
  expression_maker maker;
  maker.regs = {r(0), r(1), r(2), r(3)};
  maker.byte = byte_reg;
  // Unset or zero keeps the built-in seeds, and base 0 accepts hexadecimal as well as decimal.
  unsigned seed = std::getenv("COMBINE_TEST_SEED") ? unsigned(std::strtoul(std::getenv("COMBINE_TEST_SEED"), nullptr, 0)) : 0;
  if (seed) maker.random.seed(seed);
  int rounds = std::getenv("COMBINE_TEST_ROUNDS") ? std::atoi(std::getenv("COMBINE_TEST_ROUNDS")) : 3000;
  // Register values come from their own generator, so giving up early on one expression does not
  // change which expressions follow.
  std::mt19937 values(777 + seed);
  int checked = 0;
  for (int n = 0; n < rounds; n++) {
    rtx x = maker.make(1 + maker.below(3));
    uint32_t mask = maker.mask();
    machine_mode mode = maker.below(4) ? SI : maker.below(2) ? HI : QI;
    // Each rewrite gets its own copy, because some of them modify what they are given and x must
    // stay intact as the reference.
    rtx narrowed = narrow_to_mask(copy_rtx(x), mode, mask, nullptr, false);
    rtx compound = form_compound_operation(copy_rtx(x), SET);
    rtx expanded = expand_extension(copy_rtx(x));
    rtx split_insn = emit_insn(set(r(7), copy_rtx(x)));
    locate_split_point(&insn_pattern(split_insn), split_insn);
    // Read after the call, which may have replaced the source within the insn's pattern.
    rtx split = set_src(insn_pattern(split_insn));
    struct rewrite {
      const char *how;
      rtx result;
      // The bits that have to agree with x. Narrowing answers only for the wanted bits that exist
      // in the requested mode; the other three rewrites must preserve the whole word.
      uint32_t mask;
    } rewrites[] = {{"narrowed", narrowed, mask & mode_mask(mode)},
                    {"formed as", compound, 0xffffffffu},
                    {"expanded as", expanded, 0xffffffffu},
                    {"split as", split, 0xffffffffu}};
    for (int trial = 0; trial < 6; trial++) {
      combine_test::value_evaluator e;
      e.first_reg = reg_number(r(0));
      for (auto &v : e.regs) v = uint32_t(values());
      // One trial has a zero in r(1), a value that random words would almost never supply.
      if (trial == 0) e.regs[1] = 0;
      e.garbage = uint32_t(values());
      uint32_t want = e.value(x);
      // When x itself cannot be evaluated there is nothing to compare with, so its remaining
      // trials are dropped and not counted.
      if (!e.ok()) break;
      checked++;
      for (const rewrite &w : rewrites) {
        // The evaluator is reused with the same register values; resetting it first makes the two
        // checks below speak of this result alone.
        e.reset();
        uint32_t got = e.value(w.result);
        ASSERT_TRUE(e.known) << flat(x) << "\n  " << w.how << " " << flat(w.result) << " cannot be evaluated";
        ASSERT_TRUE(e.defined) << flat(x) << "\n  " << w.how << " " << flat(w.result) << " is undefined";
        // The XOR leaves the bits that differ, and the mask discards those the rewrite was free to
        // change.
        ASSERT_EQ((want ^ got) & w.mask, 0u) << flat(x) << "\n  " << w.how << " " << flat(w.result) << " under mask "
                                             << std::hex << w.mask;
      }
    }
  }
  // Guards against passing without testing much: of up to six trials per round, more than one on
  // average must have been compared. A round count of zero fails here too.
  EXPECT_GT(checked, rounds);
}
