// Addresses: splitting into parts, the legitimacy test with its trace,
// legitimisation, costs, the 32-bit immediates and address lengths.
#include <string>

#include <gtest/gtest.h>

#include "expand/explow.h"
#include "regalloc/regclass.h"
#include "regalloc/reload.h"
#include "target-i386/i386.h"
#include "target-i386/insn-attr.h"
#include "tests/unit/target-i386/target_fixture.h"

namespace {

rtx mult(rtx a, rtx b) { return gen_rtx_fmt_ee(MULT, SI, a, b); }
rtx ashift(rtx a, int n) { return gen_rtx_fmt_ee(ASHIFT, SI, a, cint(n)); }
rtx symbol(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }

class Addresses : public TargetTest {
 protected:
  rtx a = gen_raw_REG(SI, 60), b = gen_raw_REG(SI, 61);
  // The parts of an address as text, "result base index scale displacement".
  std::string parts_text(rtx address) {
    address_parts p;
    int result = ix86_split_address_parts(address, &p);
    auto name = [](rtx x) -> std::string {
      if (!x) return "-";
      if (x == const_int_0) return "0*";  // the shared zero
      return rtl_text(x);
    };
    return std::to_string(result) + " " + name(p.base) + " " + name(p.index) + " " + std::to_string(p.scale) + " " +
           name(p.displacement);
  }
};

TEST_F(Addresses, Splitting) {
  struct row {
    rtx address;
    const char *parts;
  };
  const row rows[] = {
      {a, "1 (reg:SI 60) - 1 -"},
      // The pointer registers as shared objects get a displacement; a bp
      // made anew does not.
      {hard_frame_pointer_reg, "1 (reg/f:SI 6 ebp) - 1 0*"},
      {arg_pointer_reg, "1 (reg/f:SI 16 argp) - 1 0*"},
      {gen_raw_REG(SI, 6), "1 (reg:SI 6 ebp) - 1 -"},
      {plus(stack_pointer_reg, a), "1 (reg/f:SI 7 esp) (reg:SI 60) 1 -"},
      {plus(a, b), "1 (reg:SI 61) (reg:SI 60) 1 -"},
      {plus(a, cint(8)), "1 (reg:SI 60) - 1 (const_int 8 [0x8])"},
      {mult(a, cint(2)), "1 (reg:SI 60) (reg:SI 60) 1 -"},
      {mult(a, cint(4)), "1 - (reg:SI 60) 4 0*"},
      {ashift(a, 2), "-1 - (reg:SI 60) 4 0*"},
      {ashift(a, 4), "0 - - 1 -"},
      {plus(mult(a, cint(8)), b), "1 (reg:SI 61) (reg:SI 60) 8 -"},
      {plus(plus(mult(a, cint(4)), b), cint(12)), "1 (reg:SI 61) (reg:SI 60) 4 (const_int 12 [0xc])"},
      {plus(plus(a, b), cint(4)), "1 (reg:SI 61) (reg:SI 60) 1 (const_int 4 [0x4])"},
      {plus(mult(a, b), cint(4)), "0 - - 1 -"},
      {plus(cint(4), a), "0 - - 1 -"},
      {symbol("x"), "1 - - 1 (symbol_ref:SI (\"x\"))"},
  };
  run({});
  for (const row &r : rows) EXPECT_EQ(parts_text(r.address), r.parts) << rtl_text(r.address);

  // The k6 gives (si) a displacement, except when optimising for size.
  rtx si = gen_raw_REG(SI, 4);
  run({"-mcpu=k6"});
  EXPECT_EQ(parts_text(si), "1 (reg:SI 4 esi) - 1 0*");
  run({"-mcpu=k6", "-Os"});
  EXPECT_EQ(parts_text(si), "1 (reg:SI 4 esi) - 1 -");
}

TEST_F(Addresses, Legitimacy) {
  struct row {
    rtx address;
    int strict;
    int valid;
  };
  rtx sp = gen_raw_REG(SI, 7);
  const row rows[] = {
      {a, 0, 1},
      {a, 1, 0},  // no hard register yet
      {plus(a, cint(4)), 0, 1},
      {plus(gen_raw_REG(SI, 3), mult(sp, cint(4))), 0, 0},  // sp is no index
      {plus(sp, gen_raw_REG(SI, 3)), 0, 1},
      {plus(gen_raw_REG(SI, 16), gen_raw_REG(SI, 20)), 1, 0},  // the frame pointer is no index
      {plus(gen_raw_REG(SI, 20), cint(-4)), 1, 1},
      {gen_raw_REG(SI, 37), 1, 1},
      {gen_raw_REG(HI, 0), 0, 0},
      {gen_raw_REG(SI, 8), 0, 0},
      {gen_rtx_SUBREG(SI, gen_raw_REG(DI, 62), 0), 0, 0},
      {mult(a, cint(3)), 0, 0},
      {plus(mult(a, cint(8)), cint(16)), 0, 1},
      {ashift(a, 2), 0, 0},
      {plus(a, gen_rtx_CONST_DOUBLE(VOID, 4, 0)), 0, 0},
      {plus(a, gen_rtx_MEM(SI, b)), 0, 0},
      {plus(a, symbol("x")), 0, 1},
      {gen_rtx_fmt_e(CONST, SI, plus(symbol("x"), cint(4))), 0, 1},
  };
  run({});
  for (const row &r : rows)
    EXPECT_EQ(ix86_legitimate_address_p(SI, r.address, r.strict), r.valid) << rtl_text(r.address) << " " << r.strict;

  // Strictly, a pseudo counts by its hard register: sp is a base but no
  // index.
  int16_t renumbering[64];
  for (int16_t &r : renumbering) r = -1;
  renumbering[60] = 7;
  renumbering[61] = 3;
  register_renumbering = renumbering;
  EXPECT_EQ(ix86_legitimate_address_p(SI, plus(a, cint(4)), 1), 1);
  EXPECT_EQ(ix86_legitimate_address_p(SI, plus(b, a), 1), 1);  // a becomes the base
  EXPECT_EQ(ix86_legitimate_address_p(SI, plus(mult(a, cint(2)), b), 1), 0);
  register_renumbering = nullptr;
}

// A register, a register plus a constant and a sum of two registers are
// judged without splitting them; the traced test always splits, and must
// give the same verdicts.
TEST_F(Addresses, PlainFormsJudgedAsTheSplitJudgesThem) {
  rtx ap = arg_pointer_reg, fp = frame_pointer_reg, sp = stack_pointer_reg;
  const rtx addresses[] = {
      a, hreg(SI, 0), hreg(SI, 8), hreg(HI, 3), ap, fp, hard_frame_pointer_reg, sp,
      plus(a, cint(-4)), plus(hreg(HI, 3), cint(4)), plus(hreg(SI, 8), cint(4)), plus(fp, cint(8)),
      plus(a, symbol("x")), plus(hreg(SI, 1), gen_rtx_fmt_u00(LABEL_REF, SI, nullptr)),
      plus(a, gen_rtx_fmt_e(CONST, SI, plus(symbol("x"), cint(4)))),
      plus(a, b), plus(sp, hreg(SI, 3)), plus(hreg(SI, 3), sp), plus(ap, a), plus(a, ap), plus(fp, hreg(SI, 2)),
      plus(hreg(SI, 2), fp), plus(sp, fp), plus(hreg(HI, 1), hreg(SI, 2)), plus(hreg(SI, 1), hreg(HI, 2)),
      plus(hreg(SI, 8), hreg(SI, 1)), plus(hreg(SI, 37), hreg(SI, 44)),
  };
  int16_t renumbering[64];
  for (int16_t &r : renumbering) r = -1;
  renumbering[60] = 7;  // a pseudo in sp: a base, no index
  auto verdicts = [&] {
    std::string text;
    for (int16_t *table : {static_cast<int16_t *>(nullptr), renumbering}) {
      register_renumbering = table;
      for (rtx address : addresses)
        for (int strict = 0; strict <= 1; strict++) text += char('0' + ix86_legitimate_address_p(SI, address, strict));
    }
    register_renumbering = nullptr;
    return text;
  };
  run({});
  std::string plain = verdicts();
  run({"-mdebug-addr"});
  ::testing::internal::CaptureStderr();
  std::string split = verdicts();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(plain, split);
  EXPECT_NE(plain.find('0'), std::string::npos);
  EXPECT_NE(plain.find('1'), std::string::npos);
}

TEST_F(Addresses, Traces) {
  run({"-mdebug-addr"});
  ::testing::internal::CaptureStderr();
  ix86_legitimate_address_p(SI, ashift(hreg(SI, 0), 2), 0);
  ix86_legitimate_address_p(DI, plus(hreg(SI, 0), cint(4)), 1);
  ix86_legitimate_address_p(SI, mult(hreg(SI, 1), cint(3)), 0);
  ix86_legitimize_address(hreg(SI, 3), nullptr, QI);
  std::string trace = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(trace,
            "\n======\nLEGITIMATE_ADDRESS, mode = SI, strict = 0\n"
            "(ashift:SI (reg:SI 0 eax)\n  (const_int 2 [0x2]))\n"
            "Error: decomposition failed\n(nil)\n"
            "\n======\nLEGITIMATE_ADDRESS, mode = DI, strict = 1\n"
            "(plus:SI (reg:SI 0 eax)\n  (const_int 4 [0x4]))\n"
            "Success.\n"
            "\n======\nLEGITIMATE_ADDRESS, mode = SI, strict = 0\n"
            "(mult:SI (reg:SI 1 edx)\n  (const_int 3 [0x3]))\n"
            "Error: scale is not a valid multiplier\n(const_int 3 [0x3])\n"
            "\n==========\nLEGITIMIZE_ADDRESS, mode = QI\n(reg:SI 3 ebx)\n");
}

TEST_F(Addresses, Legitimisation) {
  run({});
  EXPECT_EQ(rtl_text(ix86_legitimize_address(ashift(a, 2), nullptr, SI)),
            "(mult:SI (reg:SI 60)\n  (const_int 4 [0x4]))");
  // A shifted operand becomes a product and goes first.
  EXPECT_EQ(rtl_text(ix86_legitimize_address(plus(b, ashift(a, 3)), nullptr, SI)),
            "(plus:SI (mult:SI (reg:SI 60)\n    (const_int 8 [0x8]))\n  (reg:SI 61))");
  // The constant moves out of the inner sum.
  EXPECT_EQ(rtl_text(ix86_legitimize_address(plus(mult(a, cint(4)), plus(b, cint(8))), nullptr, SI)),
            "(plus:SI (plus:SI (mult:SI (reg:SI 60)\n      (const_int 4 [0x4]))\n    (reg:SI 61))\n"
            "  (const_int 8 [0x8]))");
  // Two constants are folded into one displacement.
  if (rtx_add_constant(cint(8), 4) == cint(12)) {
    EXPECT_EQ(rtl_text(ix86_legitimize_address(plus(plus(mult(a, cint(4)), plus(b, cint(8))), cint(4)), nullptr, SI)),
              "(plus:SI (plus:SI (mult:SI (reg:SI 60)\n      (const_int 4 [0x4]))\n    (reg:SI 61))\n"
              "  (const_int 12 [0xc]))");
  }
  // A shared address is never changed in place.
  rtx address = plus(b, ashift(a, 1));
  std::string before = rtl_text(address);
  ix86_legitimize_address(address, nullptr, SI);
  EXPECT_EQ(rtl_text(address), before);
}

TEST_F(Addresses, Costs) {
  struct row {
    rtx address;
    int cost, k6_cost;
  };
  rtx ax = hreg(SI, 0), bx = hreg(SI, 3);
  const row rows[] = {
      {plus(ax, bx), 1, 11},
      {plus(ax, cint(4)), 0, 0},
      {ax, 1, 1},
      {a, 2, 2},
      {plus(a, b), 3, 13},
      {plus(a, a), 2, 12},  // one pseudo twice
      {plus(mult(bx, cint(4)), ax), 1, 11},
      {plus(mult(bx, cint(4)), cint(16)), 0, 10},
      {mult(bx, cint(4)), 1, 11},  // the zero displacement is the shared one
  };
  run({});
  for (const row &r : rows) EXPECT_EQ(ix86_address_cost(r.address), r.cost) << rtl_text(r.address);
  run({"-mcpu=k6"});
  for (const row &r : rows) EXPECT_EQ(ix86_address_cost(r.address), r.k6_cost) << rtl_text(r.address);
}

TEST_F(Addresses, ImmediatesAndLengths) {
  run({});
  EXPECT_EQ(sign_extended_imm32_p(cint(-5)), 1);
  EXPECT_EQ(sign_extended_imm32_p(cint(0x7fffffff)), 1);
  EXPECT_EQ(zero_extended_imm32_p(cint(-5)), 0);
  EXPECT_EQ(zero_extended_imm32_p(cint(5)), 1);
  EXPECT_EQ(zero_extended_imm32_p(gen_rtx_CONST_DOUBLE(VOID, -1, 0)), 1);
  EXPECT_EQ(zero_extended_imm32_p(gen_rtx_CONST_DOUBLE(VOID, 0, 1)), 0);
  // Under the 32-bit code model symbols are no 64-bit immediates.
  EXPECT_EQ(sign_extended_imm32_p(symbol("x")), 0);
  EXPECT_EQ(zero_extended_imm32_p(symbol("x")), 0);

  struct row {
    rtx address;
    int length;
  };
  rtx bx = hreg(SI, 3), si = hreg(SI, 4);
  const row rows[] = {
      {stack_pointer_reg, 1},
      {bx, 0},
      {gen_raw_REG(SI, 6), 0},
      {hard_frame_pointer_reg, 1},  // gets a zero displacement byte
      {plus(bx, cint(-128)), 1},
      {plus(bx, cint(128)), 4},
      {plus(plus(bx, si), cint(4)), 2},
      {symbol("x"), 4},
      {plus(mult(si, cint(4)), symbol("x")), 5},
      // An index without a base always carries a 32-bit displacement, and
      // bp as a base with an index a zero displacement byte.
      {mult(si, cint(8)), 5},
      {plus(mult(si, cint(8)), cint(8)), 5},
      {plus(mult(si, cint(4)), hard_frame_pointer_reg), 2},
      {gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg), 0},
  };
  for (const row &r : rows) EXPECT_EQ(memory_address_length(r.address), r.length) << rtl_text(r.address);
}

// The references of an expanded block move take the flags of the
// destination and source they stand for; other references keep theirs.
TEST_F(Addresses, BlockMoveReferences) {
  run({});
  rtx destination = gen_rtx_MEM(BLK, a), source = gen_rtx_MEM(BLK, b);
  set_in_struct_flag(destination);
  set_unchanging_flag(source);
  set_volatile_flag(source);
  rtx to = gen_rtx_MEM(SI, a), from = gen_rtx_MEM(SI, b), other = gen_rtx_MEM(SI, gen_raw_REG(SI, 60));
  set_used_flag(to);
  rtx first = emit_insn(gen_rtx_fmt_ee(SET, VOID, to, from));
  emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(1, gen_rtx_fmt_e(USE, VOID, other))));
  ix86_copy_block_move_mem_attrs(first, destination, source, a, b);
  EXPECT_TRUE(in_struct_flag(to));
  EXPECT_TRUE(used_flag(to));  // not a flag that references copy
  EXPECT_FALSE(volatile_flag(to));
  EXPECT_TRUE(unchanging_flag(from) && volatile_flag(from));
  EXPECT_FALSE(in_struct_flag(other) || volatile_flag(other));  // a reg equal to a, but another object
}

// The immediate and address bytes of recognised insns.
TEST_F(Addresses, InsnLengths) {
  run({});
  auto add = [](machine_mode mode, rtx destination, int32_t value) {
    rtx sum = gen_rtx_fmt_ee(PLUS, mode, destination, cint(value));
    rtx clobber = gen_rtx_fmt_e(CLOBBER, VOID, gen_raw_REG(CC, 17));
    rtx set = gen_rtx_fmt_ee(SET, VOID, destination, sum);
    return emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set, clobber)));
  };
  rtx ax = hreg(SI, 0);
  EXPECT_EQ(ix86_attr_length_immediate_default(add(SI, ax, 100), 1), 1);
  EXPECT_EQ(ix86_attr_length_immediate_default(add(SI, ax, 100), 0), 4);
  EXPECT_EQ(ix86_attr_length_immediate_default(add(SI, ax, 1000), 1), 4);
  // An HImode addition carries a 2-byte immediate (its first alternative
  // needs reload's operand matching).
  if (operands_match_p(hreg(HI, 0), hreg(HI, 0)))
    EXPECT_EQ(ix86_attr_length_immediate_default(add(HI, hreg(HI, 0), 1000), 1), 2);
  rtx load = emit_insn(gen_rtx_fmt_ee(SET, VOID, ax, gen_rtx_MEM(SI, plus(hreg(SI, 3), cint(128)))));
  EXPECT_EQ(ix86_attr_length_address_default(load), 4);
  EXPECT_EQ(ix86_attr_length_immediate_default(load, 1), 0);
  EXPECT_EQ(ix86_attr_length_address_default(add(SI, ax, 4)), 0);
  // A lea's address is encoded like a memory reference's.
  rtx lea = emit_insn(gen_rtx_fmt_ee(SET, VOID, ax, plus(hreg(SI, 3), cint(1000))));
  EXPECT_EQ(ix86_attr_length_address_default(lea), 4);
  EXPECT_EQ(insn_default_length(lea), 6);
  rtx indexed = plus(plus(gen_rtx_fmt_ee(MULT, SI, hreg(SI, 2), cint(4)), hreg(SI, 3)), cint(8));
  EXPECT_EQ(ix86_attr_length_address_default(emit_insn(gen_rtx_fmt_ee(SET, VOID, ax, indexed))), 2);
}

}  // namespace
