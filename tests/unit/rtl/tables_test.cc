// The code, mode and note tables, the register-count rule and the shared
// constants and constructors.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/toplev.h"
#include "core/vgc.h"
#include "regalloc/reload1.h"
#include "tests/unit/rtl/rtl_test.h"

// Checks the fixed tables of codes, modes and notes against literal values, then the nodes that
// the constant and constructor functions hand out. The plain tests only read tables or call pure
// rules. Those on the RtlConstants fixture compare node pointers, because sharing is part of what
// they check: equal small integers and special registers must be one object, while a const_double
// must not be. The last test goes below the accessors, filling collector memory with junk and
// reading nodes as raw 64-bit words.
static_assert(NUM_RTX_CODE == 153 && NUM_MACHINE_MODES == 59);
static_assert(NUM_REG_NOTE_KINDS - 1 == 30 && NOTE_INSN_MAX - NOTE_INSN_DELETED == 21);

TEST(RtlTables, CodeRows) {
  EXPECT_STREQ(rtx_name(PLUS), "plus");
  EXPECT_STREQ(rtx_format(PLUS), "ee");
  EXPECT_EQ(rtx_class(PLUS), 'c');
  EXPECT_EQ(rtx_length(CODE_LABEL), 8);
  EXPECT_STREQ(rtx_format(CONST_DOUBLE), "0wwwww");
  EXPECT_STREQ(rtx_name(UNKNOWN), "UnKnown");
  EXPECT_EQ(rtx_length(NIL), 1);
  EXPECT_EQ(rtx_length(RETURN), 0);
  EXPECT_STREQ(rtx_name(PHI_RTX), "phi");
  EXPECT_STREQ(rtx_name(AND), "and");
  EXPECT_EQ(rtx_class(LTGT), '<');
  EXPECT_EQ(rtx_class(POST_MODIFY), 'a');
}

TEST(RtlTables, ModeRows) {
  struct {
    machine_mode mode;
    uint32_t mask;
    // In bits, as QI's 8 shows. The mask beside it has only 32 bits, so DI, TI and other wide
    // modes all give ~0u, while VOID and BLK give 0.
    unsigned alignment;
  } cases[] = {{VOID, 0, 1}, {BI, 1, 8},          {QI, 255, 8},        {HI, 65535, 16},
               {TQF, 0xffffff, 8}, {SI, ~0u, 32}, {DI, ~0u, 64},       {XF, ~0u, 32},
               {DF, ~0u, 64},      {TI, ~0u, 128}, {BLK, 0, 1},        {XC, ~0u, 32},
               {V16SF, ~0u, 128},  {SC, ~0u, 32}};
  for (auto c : cases) {
    EXPECT_EQ(mode_mask(c.mode), c.mask) << mode_name(c.mode);
    EXPECT_EQ(mode_alignment(c.mode), c.alignment) << mode_name(c.mode);
  }
  EXPECT_STREQ(mode_name(CCFPU), "CCFPU");
  EXPECT_EQ(mode_wider(BI), QI);
  EXPECT_EQ(mode_wider(V2SI), V16QI);
  EXPECT_EQ(mode_inner(XC), XF);
  // The unit of a complex mode is one component: XC counts the 12 bytes of XF, not the 24 of the
  // pair.
  EXPECT_EQ(mode_unit_size(XC), 12u);
  // The search from the narrowest float-vector mode never meets V16SF.
  for (machine_mode m = class_narrowest_mode[MODE_VECTOR_FLOAT]; m != VOID; m = mode_wider(m)) EXPECT_NE(m, V16SF);
}

TEST(RtlTables, NoteNames) {
  EXPECT_STREQ(reg_note_names[REG_DEAD], "REG_DEAD");
  EXPECT_STREQ(reg_note_names[30], "REG_VTABLE_REF");
  EXPECT_STREQ(reg_note_names[0], "");
  // The table is indexed by note kind plus 100, so entry 0 would belong to kind -100, which has no
  // name.
  EXPECT_STREQ(insn_note_names[NOTE_INSN_DELETED + 100], "NOTE_INSN_DELETED");
  EXPECT_STREQ(insn_note_names[NOTE_INSN_BASIC_BLOCK + 100], "NOTE_INSN_BASIC_BLOCK");
  EXPECT_STREQ(insn_note_names[0], "");
}

TEST(RtlTables, RegistersAValueOccupies) {
  struct {
    // The count depends on the kind of register. From register 0 a value takes one register per
    // four bytes, so the 12 bytes of XF need 3. Register 8 holds a whole XF, and XC takes one
    // register per component. Numbers 53 and 60 take one whatever the mode.
    int regno;
    machine_mode mode;
    int count;
  } cases[] = {{0, DI, 2}, {0, XF, 3}, {0, TF, 3}, {0, TC, 6}, {0, XC, 6}, {0, QI, 1},
               {8, XF, 1}, {8, XC, 2}, {21, DC, 2}, {37, DI, 2}, {60, TI, 1}, {53, DI, 1}};
  for (auto c : cases) EXPECT_EQ(hard_regno_nregs(c.regno, c.mode), c.count) << c.regno << " " << mode_name(c.mode);
}

TEST(RtlTables, ModeWidthTruncation) {
  EXPECT_EQ(mode_width_truncate(255, QI), -1);
  // 300 is 256 + 44, and the low byte 44 has its sign bit clear. 255 has that bit set and so
  // becomes -1.
  EXPECT_EQ(mode_width_truncate(300, QI), 44);
  EXPECT_EQ(mode_width_truncate(0x18000, HI), -32768);
  // BI is the exception to sign extension: the low bit of 3 stays 1, where extending it would give
  // -1.
  EXPECT_EQ(mode_width_truncate(3, BI), 1);
  EXPECT_EQ(mode_width_truncate(-5, SI), -5);
  EXPECT_EQ(mode_width_truncate(-5, VOID), -5);
}

using RtlConstants = RtlTest;

TEST_F(RtlConstants, SharedIntegers) {
  rtx c64 = gen_rtx_CONST_INT(SI, 64);
  EXPECT_EQ(c64, const_int_cache[64 - const_int_cache_min]);
  rtx c65 = gen_rtx_CONST_INT(VOID, 65);
  // The mode passed in plays no part in the sharing: VOID and DI requests return one node, whose
  // own mode is VOID.
  EXPECT_EQ(c65, gen_rtx_CONST_INT(DI, 65));
  EXPECT_EQ(int_value(c65), 65);
  EXPECT_EQ(mode_of(c65), VOID);
  EXPECT_EQ(gen_rtx_CONST_INT(VOID, -2147483647 - 1), gen_rtx_CONST_INT(VOID, -2147483647 - 1));
  // The value is truncated to the mode before the lookup, so 255 in QI finds the shared -1.
  EXPECT_EQ(gen_int_for_mode(255, QI), const_int_m1);
  EXPECT_EQ(const_true, const_int_1);
  EXPECT_EQ(gen_rtx(CONST_INT, SI, 7), cint(7));
}

TEST_F(RtlConstants, SharedRegisters) {
  EXPECT_EQ(gen_rtx_REG(SI, 7), stack_pointer_reg);
  EXPECT_EQ(gen_rtx_REG(SI, 20), frame_pointer_reg);
  EXPECT_EQ(gen_rtx_REG(SI, 6), hard_frame_pointer_reg);
  EXPECT_EQ(gen_rtx_REG(SI, 16), arg_pointer_reg);
  // Only the SI form of register 7 is the shared stack pointer; another mode gets a separate node
  // with the same number.
  rtx hi7 = gen_rtx_REG(HI, 7);
  EXPECT_NE(hi7, stack_pointer_reg);
  EXPECT_EQ(reg_number(hi7), 7);
  EXPECT_EQ(reg_original_number(hi7), 7);
  // While this global is set, register 7 is no longer replaced by the shared node. EXPECT_NE does
  // not end the test on failure, so the reset below is still reached.
  reload_running = 1;
  EXPECT_NE(gen_rtx_REG(SI, 7), stack_pointer_reg);
  reload_running = 0;
  EXPECT_EQ(reg_number(virtual_stack_vars_reg), 54);
  EXPECT_EQ(static_chain_reg, static_chain_incoming_reg);
  EXPECT_EQ(reg_number(static_chain_reg), 2);
  EXPECT_EQ(pic_table_reg, nullptr);
  EXPECT_EQ(code_of(pc_expr), PC);
  EXPECT_EQ(byte_mode, QI);
  EXPECT_EQ(word_mode, SI);
  EXPECT_EQ(pointer_mode, SI);
}

TEST_F(RtlConstants, ModeConstants) {
  EXPECT_EQ(mode_constants[0][SI], const_int_0);
  EXPECT_EQ(mode_constants[2][PDI], const_int_2);
  EXPECT_EQ(mode_constants[1][BI], const_true);
  EXPECT_EQ(mode_constants[0][CCZ], const_int_0);
  EXPECT_EQ(mode_constants[1][CC], nullptr);
  EXPECT_EQ(mode_constants[0][SC], nullptr);
  rtx one = mode_constants[1][DF];
  // ASSERT rather than EXPECT, since the accessor below is only meaningful on a CONST_DOUBLE.
  ASSERT_EQ(code_of(one), CONST_DOUBLE);
  EXPECT_EQ(mode_of(one), DF);
  EXPECT_EQ(const_double_chain(one), nullptr);
  rtx v4sf = mode_constants[0][V4SF];
  ASSERT_EQ(code_of(v4sf), CONST_VECTOR);
  ASSERT_EQ(rtx_vec_len(v4sf, 0), 4);
  EXPECT_EQ(rtx_vec_elt(v4sf, 0, 3), mode_constants[0][SF]);
  // Stays null, in line with ModeRows, where the widening walk over the float-vector modes does
  // not meet V16SF.
  EXPECT_EQ(mode_constants[0][V16SF], nullptr);
  EXPECT_EQ(rtx_vec_len(mode_constants[0][V8DI], 0), 8);
}

TEST_F(RtlConstants, Constructors) {
  rtx x = gen_rtx(PLUS, SI, reg(SI, 60), cint(4));
  EXPECT_EQ(code_of(x), PLUS);
  EXPECT_EQ(mode_of(x), SI);
  EXPECT_EQ(x->header >> 24, 0u) << "flags start clear";
  rtx label = gen_rtx(LABEL_REF, VOID, nullptr);
  // Only the label was passed; the format's remaining slots must come out null.
  EXPECT_EQ(rtx_ptr(label, 1), nullptr);
  rtx d = gen_rtx_CONST_DOUBLE(VOID, 5, -1);
  EXPECT_EQ(const_double_low(d), 5);
  EXPECT_EQ(const_double_high(d), -1);
  EXPECT_EQ(const_double_word(d, 4), 0);
  EXPECT_NE(d, gen_rtx_CONST_DOUBLE(VOID, 5, -1)) << "const_double is not shared";
  // An empty vector is a null pointer, not a vector of length 0, so check for null before asking
  // its length.
  EXPECT_EQ(make_rtvec_va(0), nullptr);
  rtvec v = make_rtvec_va(2, cint(1), cint(2));
  EXPECT_EQ(rtvec_len(v), 2);
  EXPECT_EQ(rtvec_elt(v, 1), cint(2));
  EXPECT_EQ(mem_attrs_of(gen_rtx_MEM(SI, reg(SI, 60))), nullptr);
  rtx low = gen_lowpart_SUBREG(QI, reg(SI, 60));
  EXPECT_EQ(subreg_byte(low), 0);
  EXPECT_EQ(mode_of(gen_rtx_SUBREG(HI, reg(SI, 60), 2)), HI);
}

TEST_F(RtlConstants, ConstructorErrors) {
  // Byte 2 is not a multiple of SI's four bytes, whereas HI at byte 2 is accepted in Constructors.
  EXPECT_DEATH(gen_rtx_SUBREG(SI, reg(DI, 60), 2), "Internal compiler error in gen_rtx_SUBREG, at emit-rtl.c:");
  EXPECT_DEATH(gen_rtx(NOTE, VOID, 0, nullptr, nullptr, nullptr, 0, 0), "Internal compiler error in gen_rtx, at emit-rtl.c:");
}

// The per-format constructors take their node uncleared when the code has
// the format's length: each word must still come out as a cleared node
// would have it, on memory an earlier object left dirty.
TEST_F(RtlConstants, FormatConstructorsWriteEveryWord) {
  std::vector<void *> dirty;
  for (int i = 0; i < 256; i++) {
    for (size_t size : {size_t(16), size_t(24), size_t(32)}) {
      void *p = gc_alloc_object(size);
      // A nonzero pattern, so that a word the constructor forgets to write shows up as junk.
      std::memset(p, 0xa5, size);
      dirty.push_back(p);
    }
  }
  // Every fourth stays, so that the pages stay with their dirty contents.
  std::vector<void *> kept;
  for (size_t i = 0; i < dirty.size(); i += 4) kept.push_back(dirty[i]);
  // Registered only once the vector is full, because growing it would move the array the root
  // points to. The callback just sets the mark bit: the objects hold junk, with no pointers to
  // follow.
  gc_register_root(kept.data(), int(kept.size()), sizeof(void *),
                   [](void *element) { gc_set_mark_bit(*static_cast<void **>(element)); });
  gc_allocated_last = 0;
  gc_collect();
  // The vector is local, so the root must not outlive it. From here on the dirty pointers are
  // compared as addresses only.
  vgc_del_root(kept.data());
  auto reused = [&](rtx x) { return std::find(dirty.begin(), dirty.end(), static_cast<void *>(x)) != dirty.end(); };
  auto word = [](rtx x, int i) { return reinterpret_cast<uint64_t *>(x)[i]; };

  // Pages with room may come before the dirty objects: make nodes until
  // the dirty objects have been reached.
  int reuses = 0;
  for (int i = 0; i < 50000 && reuses < 64; i++) {
    rtx sum = gen_rtx_fmt_ee(PLUS, SI, reg(SI, 60), cint(4));
    rtx r = gen_rtx_fmt_i0(REG, SI, -7);
    reuses += reused(sum) + reused(r);
    ASSERT_EQ(word(sum, 0), uint64_t(rtx_header_word(PLUS, SI))) << "no flags, no unsharing stamp";
    ASSERT_EQ(rtx_op(sum, 1), cint(4));
    // The expected word is 0x00000000fffffff9. Sign extension, or leftover 0xa5 bytes in the upper
    // half, would fail here.
    ASSERT_EQ(word(r, 1), uint64_t(uint32_t(-7))) << "a 32-bit slot is cleared whole";
    ASSERT_EQ(word(r, 2), 0u);
  }
  EXPECT_GT(reuses, 0) << "the test needs reused objects";

  // A code of another length gets a cleared node of its own length.
  rtx choice = gen_rtx_fmt_ee(IF_THEN_ELSE, SI, reg(SI, 60), reg(SI, 61));
  EXPECT_EQ(word(choice, 0), uint64_t(rtx_header_word(IF_THEN_ELSE, SI)));
  EXPECT_EQ(rtx_op(choice, 2), nullptr);
  // Three operands were allocated although the two-operand constructor was called.
  EXPECT_EQ(gc_object_size(choice), gc_object_size(gen_rtx_fmt_eee(IF_THEN_ELSE, SI, nullptr, nullptr, nullptr)));
}
