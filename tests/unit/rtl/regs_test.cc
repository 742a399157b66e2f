// Pseudo registers, parts of values, subreg arithmetic and memory
// attributes.
#include "core/toplev.h"
#include "regalloc/reload1.h"
#include "tree/stor-layout.h"
#include "tests/unit/rtl/rtl_test.h"

using RtlRegs = RtlTest;

TEST_F(RtlRegs, PseudoTableGrowsOnce) {
  // The first pseudo here is number 58, so 100 of them fill the table up to index 157. The next
  // one, 158, no longer fits and doubles the length to 316.
  EXPECT_EQ(current_emit_status->reg_array_length, 158);
  for (int i = 0; i < 100; i++) gen_reg_rtx(SI);
  EXPECT_EQ(current_emit_status->reg_array_length, 158);
  rtx r = gen_reg_rtx(SI);
  EXPECT_EQ(reg_number(r), 158);
  EXPECT_EQ(current_emit_status->reg_array_length, 316);
  EXPECT_EQ(current_emit_status->reg_rtx[158], r);
  // Index 300 lies in the added half, which must start out zeroed. The checks on 54 and 7 show
  // that older entries survive the growth.
  EXPECT_EQ(current_emit_status->reg_pointer_align[300], 0);
  EXPECT_EQ(pseudo_reg_limit(), 159);
  EXPECT_EQ(current_emit_status->reg_rtx[54], virtual_stack_vars_reg);
  EXPECT_EQ(current_emit_status->reg_pointer_align[7], 32);
  EXPECT_TRUE(reg_pointer_p(virtual_cfa_reg));
  no_new_pseudos = 1;
  EXPECT_DEATH(gen_reg_rtx(SI), "Internal compiler error in gen_reg_rtx, at emit-rtl.c:");
}

TEST_F(RtlRegs, ComplexPseudosAndMarks) {
  // While this is set, a complex pseudo is a CONCAT of two registers in the component mode, so
  // marking it has to reach the parts. With it cleared, one register holds the whole value.
  concat_pseudos = 1;
  rtx c = gen_reg_rtx(SC);
  ASSERT_EQ(code_of(c), CONCAT);
  EXPECT_EQ(mode_of(rtx_op(c, 0)), SF);
  EXPECT_EQ(mode_of(rtx_op(gen_reg_rtx(CDI), 1)), DI);
  mark_user_reg(c);
  EXPECT_TRUE(reg_user_var_p(rtx_op(c, 1)));
  concat_pseudos = 0;
  EXPECT_EQ(code_of(gen_reg_rtx(SC)), REG);
  rtx p = gen_reg_rtx(SI);
  mark_reg_pointer(p, 64);
  EXPECT_EQ(current_emit_status->reg_pointer_align[reg_number(p)], 64);
  // The recorded alignment only ever goes down: 128 is ignored after 64, while 16 replaces it,
  // leaving the weakest value claimed.
  mark_reg_pointer(p, 128);
  EXPECT_EQ(current_emit_status->reg_pointer_align[reg_number(p)], 64);
  mark_reg_pointer(p, 16);
  EXPECT_EQ(current_emit_status->reg_pointer_align[reg_number(p)], 16);
  EXPECT_DEATH(mark_user_reg(cint(1)), "in mark_user_reg");
}

TEST_F(RtlRegs, LowPartsOfConstants) {
  // 300 is 256 + 44, so the low byte is 44. For -1 every narrowing gives -1 again, which is the
  // shared constant object.
  EXPECT_EQ(gen_lowpart_common(QI, cint(300)), cint(44));
  EXPECT_EQ(gen_lowpart_common(SI, const_int_m1), const_int_m1);
  EXPECT_EQ(gen_lowpart_common(QI, const_int_m1), const_int_m1);
  // The arguments are the low and the high word, so the DI part is the constant itself and the SI
  // part is 7.
  rtx d = gen_rtx_CONST_DOUBLE(VOID, 7, 1);
  EXPECT_EQ(gen_lowpart_common(DI, d), d);
  EXPECT_EQ(gen_lowpart_common(SI, d), cint(7));
  EXPECT_EQ(gen_lowpart_common(mode_of_bit_size(48, MODE_INT, 0), d), nullptr);
  EXPECT_EQ(gen_lowpart_common(DI, reg(SI, 60)), nullptr) << "more words than the value";
  rtx one = gen_lowpart_common(SF, cint(0x3f800000));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(code_of(one), CONST_DOUBLE);
  EXPECT_EQ(mode_of(one), SF);
  EXPECT_EQ(gen_lowpart_common(SI, one), cint(0x3f800000)) << "and back to its image";
  rtx df_one = gen_lowpart_common(DF, gen_rtx_CONST_DOUBLE(VOID, 0, 0x3ff00000));
  ASSERT_NE(df_one, nullptr);
  EXPECT_EQ(gen_lowpart_common(SI, df_one), const_int_0);
  EXPECT_EQ(constant_word(df_one, 1, DF), cint(0x3ff00000));
  // A negative integer is sign extended into the words above it, so word 1 of -5 is -1.
  EXPECT_EQ(constant_word(cint(-5), 1, DI), const_int_m1);
  EXPECT_EQ(constant_word(cint(-5), 0, SI), cint(-5));
  EXPECT_EQ(constant_word(reg(SI, 60), 0, DI), nullptr);
}

TEST_F(RtlRegs, LowPartsOfRegistersAndExtensions) {
  rtx r = reg(SI, 60);
  rtx low = gen_lowpart_common(QI, r);
  ASSERT_EQ(code_of(low), SUBREG);
  EXPECT_EQ(subreg_inner(low), r);
  EXPECT_EQ(gen_lowpart_common(SI, r), r);
  // The low SI part of the outer extension is exactly its operand, so the inner extension is
  // returned without a subreg.
  rtx ext = gen_rtx_fmt_e(ZERO_EXTEND, DI, gen_rtx_fmt_e(SIGN_EXTEND, SI, reg(HI, 61)));
  EXPECT_EQ(code_of(gen_lowpart_common(SI, ext)), SIGN_EXTEND);
  rtx z = gen_rtx_fmt_e(ZERO_EXTEND, SI, reg(QI, 62));
  EXPECT_EQ(gen_lowpart_common(QI, z), rtx_op(z, 0));
  // HI lies between the QI source and the SI result, so a narrower extension of the same kind is
  // built. At QI, the source itself is enough.
  rtx narrowed = gen_lowpart_common(HI, z);
  ASSERT_EQ(code_of(narrowed), ZERO_EXTEND);
  EXPECT_EQ(mode_of(narrowed), HI);
}

TEST_F(RtlRegs, SubregArithmetic) {
  // Byte 4 of a DI value falls into the second 32-bit register. The XF value in register 8
  // occupies a single register, so byte 4 there gives offset 0.
  EXPECT_EQ(subreg_regno_offset(0, DI, 4, SI), 1);
  EXPECT_EQ(subreg_regno_offset(8, XF, 4, SF), 0);
  EXPECT_EQ(subreg_regno_offset(0, DI, 0, SI), 0);
  EXPECT_EQ(subreg_highpart_offset(SI, DI), 4);
  EXPECT_DEATH(subreg_highpart_offset(DI, SI), "in subreg_highpart_offset");
  EXPECT_DEATH(subreg_regno_offset(60, DI, 4, SI), "in subreg_regno_offset");
  rtx s = gen_rtx_SUBREG(SI, reg(DI, 0), 4);
  EXPECT_EQ(subreg_regno(s), 1);
  EXPECT_EQ(subreg_hard_regno(s, true), 1);
  EXPECT_FALSE(subreg_lowpart_p(s));
  EXPECT_TRUE(subreg_lowpart_p(gen_rtx_SUBREG(SI, reg(DI, 0), 0)));
  EXPECT_TRUE(subreg_lowpart_p(reg(SI, 0)));
  // Byte 4 times 8 bits is bit 32. A subreg wider than its register, as on the next line, starts
  // at bit 0.
  EXPECT_EQ(subreg_lsb(s), 32u);
  EXPECT_EQ(subreg_lsb(gen_rtx_SUBREG(DI, reg(SI, 60), 0)), 0u);
  EXPECT_DEATH(subreg_hard_regno(gen_rtx_SUBREG(SI, reg(DI, 60), 4), false), "in subreg_hard_regno");
}

TEST_F(RtlRegs, Words) {
  rtx x = reg(DI, 60);
  // A DI value has words 0 and 1; asking for a word past its end gives zero. A value narrower than
  // a word gives null instead.
  EXPECT_EQ(operand_subword(x, 2, true, DI), const_int_0);
  EXPECT_EQ(operand_subword(reg(HI, 61), 0, true, HI), nullptr);
  rtx high = operand_subword(x, 1, true, VOID);
  ASSERT_EQ(code_of(high), SUBREG);
  EXPECT_EQ(subreg_byte(high), 4);
  rtx m = mem(DI, plus(SI, reg(SI, 62), cint(8)));
  rtx word = operand_subword(m, 1, false, DI);
  ASSERT_EQ(code_of(word), MEM);
  EXPECT_EQ(mode_of(word), SI);
  // Word 1 lies four bytes further on, so the displacement 8 becomes 12.
  EXPECT_EQ(int_value(rtx_op(mem_address(word), 1)), 12);
  // VOID means that the mode is taken from the operand, but an integer constant has none, so the
  // call dies.
  EXPECT_DEATH(operand_subword(cint(3), 0, true, VOID), "in operand_subword");
  rtx h = gen_highpart(SI, x);
  EXPECT_EQ(subreg_byte(h), 4);
  EXPECT_DEATH(gen_imagpart(QI, reg(CQI, 0)), "can't access imaginary part of complex value in hard register");
}

using RtlMemAttrs = RtlTest;

TEST_F(RtlMemAttrs, Interning) {
  // Attributes equal to the defaults of the mode are represented by null. SI has a default size of
  // 4, while BLK has no size of its own and needs a record.
  EXPECT_EQ(intern_mem_attrs(0, nullptr, nullptr, cint(4), 8, SI), nullptr);
  mem_attrs_record *blk = intern_mem_attrs(0, nullptr, nullptr, cint(4), 8, BLK);
  ASSERT_NE(blk, nullptr);
  EXPECT_EQ(intern_mem_attrs(0, nullptr, nullptr, cint(4), 8, BLK), blk);
  rtx a = mem(SI, reg(SI, 60)), b = mem(SI, reg(SI, 61));
  set_mem_alias_set(a, 3);
  set_mem_alias_set(b, 3);
  // Equal attributes share one record, so comparing pointers is enough. A setter must therefore
  // switch to another record instead of writing into the shared one, as the change of alignment
  // below shows.
  EXPECT_EQ(mem_attrs_of(a), mem_attrs_of(b));
  EXPECT_EQ(mem_align(a), 8u);
  EXPECT_EQ(int_value(mem_size(a)), 4);
  set_mem_align(a, 32);
  EXPECT_NE(mem_attrs_of(a), mem_attrs_of(b));
  EXPECT_EQ(mem_alias_set(a), 3);
  EXPECT_EQ(rtl_text(a), "(mem:SI (reg:SI 60) [3 S4 A32])");
  rtx plain = mem(BLK, reg(SI, 60));
  EXPECT_EQ(mem_size(plain), nullptr);
}

TEST_F(RtlMemAttrs, OffsetsLowerTheAlignment) {
  rtx m = mem(SI, reg(SI, 60));
  set_mem_align(m, 32);
  set_mem_offset(m, cint(0));
  struct {
    int offset;
    unsigned align;
  } cases[] = {{2, 16}, {0, 32}, {12, 32}, {1, 8}, {-4, 32}};
  for (auto c : cases) {
    rtx moved = offset_mem_address(m, SI, c.offset, false, true);
    EXPECT_EQ(mem_align(moved), c.align) << c.offset;
    EXPECT_EQ(int_value(mem_offset(moved)), c.offset);
  }
  rtx same = offset_mem_address(m, SI, 0, false, true);
  EXPECT_EQ(same, m) << "nothing changed";
  rtx byte = offset_mem_address(m, QI, 3, false, true);
  EXPECT_EQ(int_value(mem_size(byte)), 1);
  EXPECT_EQ(rtl_text(mem_address(byte)), "(plus:SI (reg:SI 60)\n  (const_int 3 [0x3]))");
  EXPECT_EQ(mem_attrs_of(m)->align, 32u) << "the original keeps its attributes";
}

TEST_F(RtlMemAttrs, ChangingTheAddress) {
  rtx m = mem(SI, reg(SI, 60));
  // The address of a local serves as a distinct non-null token; it is only stored and compared,
  // and must not be followed as a tree.
  tree decl = reinterpret_cast<tree>(&m);
  set_mem_alias_set(m, 5);
  set_mem_expr(m, decl);
  set_mem_offset(m, cint(8));
  set_volatile_flag(m);
  // A new address may refer to another object, so the expression and offset are dropped. The alias
  // set and volatile flag are kept, and the alignment becomes that of HI.
  rtx c = change_address(m, HI, reg(SI, 61));
  EXPECT_EQ(mem_alias_set(c), 5);
  EXPECT_EQ(mem_expr(c), nullptr);
  EXPECT_EQ(mem_offset(c), nullptr);
  EXPECT_EQ(mem_align(c), 16u);
  EXPECT_TRUE(volatile_flag(c));
  EXPECT_EQ(mem_expr(m), decl) << "the original mem keeps its attributes";
  rtx same = change_address(m, VOID, nullptr);
  EXPECT_NE(same, m) << "new attributes go on a copy";
  EXPECT_EQ(mem_expr(m), decl);
  // The register's value is unknown; only its being a multiple of 1 byte is promised. The
  // alignment falls to 8 bits and the size is dropped, but the expression remains.
  rtx by_rtx = offset_mem_address_by_rtx(m, reg(SI, 62), 1);
  EXPECT_EQ(mem_align(by_rtx), 8u);
  EXPECT_EQ(mem_size(by_rtx), nullptr);
  EXPECT_EQ(mem_expr(by_rtx), decl);
  EXPECT_DEATH(change_address_1(reg(SI, 60), SI, nullptr, false), "in change_address_1");
  // Once reload is done an invalid address can no longer be repaired by loading it into a new
  // register, so the validating call dies.
  reload_done = 1;
  EXPECT_DEATH(change_address_1(m, SI, gen_rtx_fmt_e(NOT, SI, reg(SI, 1)), true), "in change_address_1");
}
