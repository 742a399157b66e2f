// Layout of types, declarations, records and unions.
#include <gtest/gtest.h>

#include "core/flags.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/fold-const.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// The domain is given by its highest index, so ten elements mean an upper bound of 9.
tree array_of(tree element, int64_t count) {
  return array_type_of(element, index_type_up_to(int_of(std_int_type, count - 1)));
}

// Target switches and options for one test, put back afterwards.
class Layout : public testing::Test {
 protected:
  void SetUp() override {
    saved_flags = target_flags;
    // Both switches change record layout, so they start out cleared and the tests that need one
    // set it themselves.
    target_flags &= ~uint32_t(MASK_ALIGN_DOUBLE | MASK_MS_BITFIELD_LAYOUT);
  }
  void TearDown() override {
    // The target flags return to their saved value, while the other options are put back to zero
    // whatever they were. A test that stops early therefore leaves nothing behind for the next
    // one.
    target_flags = saved_flags;
    maximum_field_alignment = 0;
    warn_packed = warn_padded = 0;
    warn_larger_than = 0;
    larger_than_size = 0;
  }
  uint32_t saved_flags = 0;
};

TEST_F(Layout, ScalarAndArrayTypes) {
  // An array gets a scalar mode when its size matches one: short[2] has 32 bits and takes SI
  // although it is aligned to 16 only. char[3] with 24 bits and int[10] with 320 have no such mode
  // and are BLK.
  struct {
    tree type;
    int64_t bytes;
    machine_mode mode;
    unsigned align;
  } cases[] = {
      {std_char_type, 1, QI, 8},
      {std_short_type, 2, HI, 16},
      {std_int_type, 4, SI, 32},
      {std_long_long_type, 8, DI, 64},
      {array_of(std_int_type, 10), 40, BLK, 32},
      {array_of(std_int_type, 1), 4, SI, 32},
      {array_of(std_short_type, 2), 4, SI, 16},
      {array_of(std_char_type, 3), 3, BLK, 8},
      {array_of(std_double_type, 1), 8, DF, 64},
      {std_void_ptr_type, 4, SI, 32},
  };
  for (auto &c : cases) {
    EXPECT_EQ(size_in_bytes(c.type), c.bytes) << tree_code_name[c.type->code];
    EXPECT_EQ(type_mode(c.type), c.mode) << c.bytes;
    EXPECT_EQ(type_align(c.type), c.align) << c.bytes;
  }
  tree ten = array_of(std_int_type, 10);
  EXPECT_EQ(value_of(type_size(ten)), 320);
  // The size is kept twice, in bits and in bytes, and each has a type of its own that must not be
  // mixed up with the other.
  EXPECT_EQ(type_size(ten)->type, bitsize_type);
  EXPECT_EQ(type_size_unit(ten)->type, size_type);
}

TEST_F(Layout, PackedArraysOfTwoValuedTypesHoldBits) {
  tree bit = make_node(INTEGER_TYPE);
  as_type(bit)->precision = 1;
  fixup_unsigned_int_type(bit);
  tree array = make_node(ARRAY_TYPE);
  array->type = bit;
  type_domain(array) = index_type_up_to(int_of(std_int_type, 15));
  // The flag has to be set before layout_type runs. The 16 elements of one bit each then take 16
  // bits in all, not a byte apiece.
  as_type(array)->packed_flag = 1;
  layout_type(array);
  EXPECT_EQ(value_of(type_size(array)), 16);
}

TEST_F(Layout, ModeChoice) {
  EXPECT_EQ(mode_of_bit_size(24, MODE_INT, 1), BLK);
  // The last argument decides whether the size is limited: with 1 a 128-bit integer is refused and
  // gives BLK, with 0 it gives TI.
  EXPECT_EQ(mode_of_bit_size(128, MODE_INT, 1), BLK);
  EXPECT_EQ(mode_of_bit_size(128, MODE_INT, 0), TI);
  EXPECT_EQ(mode_of_bit_size(64, MODE_FLOAT, 0), DF);
  // Here the size is rounded up, from 17 bits to the 32 of SI. No integer mode reaches 300 bits,
  // which is an internal error and not a BLK result. The death test runs in a child process, so
  // this test carries on.
  EXPECT_EQ(smallest_mode_for_size(17, MODE_INT), SI);
  EXPECT_DEATH(smallest_mode_for_size(300, MODE_INT), "Internal compiler error in smallest_mode_for_size");
  EXPECT_EQ(int_mode_for_mode(DF), DI);
  EXPECT_EQ(int_mode_for_mode(BLK), BLK);
  EXPECT_EQ(int_mode_for_mode(PSI), PSI);
  EXPECT_DEATH(int_mode_for_mode(CC), "Internal compiler error in int_mode_for_mode");
  // The arguments start with the size and the position. Three bits from bit 6 reach bit 8 and
  // cross a byte boundary, so HI is needed; with an alignment of only 8 bits that is refused. From
  // bit 4 they end at bit 6 and QI is enough.
  EXPECT_EQ(best_bitfield_access_mode(3, 6, 32, VOID, 0), HI);
  EXPECT_EQ(best_bitfield_access_mode(3, 6, 8, VOID, 0), VOID);
  EXPECT_EQ(best_bitfield_access_mode(3, 4, 32, VOID, 0), QI);
  // Twenty bits from bit 20 end at bit 39, across a 32-bit boundary.
  EXPECT_EQ(best_bitfield_access_mode(20, 20, 32, HI, 0), VOID);
}

TEST_F(Layout, Records) {
  // The field nodes are kept in variables because layout stores the positions in them. i moves
  // from byte 1 to byte 4, and the 8 bytes in total match DI.
  tree c = field("c", std_char_type), i = field("i", std_int_type);
  tree ci = record_of({c, i});
  EXPECT_EQ(byte_offset(i), 4);
  EXPECT_EQ(size_in_bytes(ci), 8);
  EXPECT_EQ(type_align(ci), 32u);
  EXPECT_EQ(type_mode(ci), DI);

  // Inside a record a double is aligned to 4 bytes by default, although the type alone has an
  // alignment of 64 bits. The 12 bytes fit no mode, so the record is BLK.
  tree d = field("d", std_double_type);
  tree cd = record_of({field("c", std_char_type), d});
  EXPECT_EQ(byte_offset(d), 4);
  EXPECT_EQ(size_in_bytes(cd), 12);
  EXPECT_EQ(type_mode(cd), BLK);

  target_flags |= MASK_ALIGN_DOUBLE;
  // A new field is made because d already carries the position from the first layout. With the
  // switch on, the double goes to byte 8 and the record grows to 16.
  tree d2 = field("d", std_double_type);
  tree cd2 = record_of({field("c", std_char_type), d2});
  EXPECT_EQ(byte_offset(d2), 8);
  EXPECT_EQ(size_in_bytes(cd2), 16);

  // A record that consists of one double takes DF from its field and not the integer mode of the
  // same size.
  EXPECT_EQ(type_mode(record_of({field("x", std_double_type)})), DF);
}

TEST_F(Layout, BitFields) {
  tree b = field("b", std_int_type, 4);
  // b shares the first int-sized unit with c and starts right after it at bit 8. Its declared type
  // still gives the record the alignment and size of an int.
  tree rec = record_of({field("c", std_char_type), b});
  EXPECT_EQ(bit_position(b), 8);
  EXPECT_EQ(size_in_bytes(rec), 4);
  EXPECT_EQ(type_align(rec), 32u);
  EXPECT_TRUE(as_decl(b)->bit_field_flag);

  tree b2 = field("b", std_int_type, 4);
  // 30 + 4 = 34 bits would cross the 32-bit unit, so b2 starts a new one at bit 32.
  tree straddle = record_of({field("a", std_int_type, 30), b2});
  EXPECT_EQ(bit_position(b2), 32);
  EXPECT_EQ(size_in_bytes(straddle), 8);

  tree d = field("d", std_char_type);
  // The unnamed field of width 0 closes the current int unit and pushes d to byte 4. It does not
  // raise the alignment of the record, so there is no padding at the end and the size is 5.
  tree zero_width = record_of({field("c", std_char_type), field(nullptr, std_int_type, 0), d});
  EXPECT_EQ(byte_offset(d), 4);
  EXPECT_EQ(size_in_bytes(zero_width), 5);
  EXPECT_EQ(type_align(zero_width), 8u);

  // An aligned 8-bit bit-field becomes an ordinary QI field.
  tree eight = field("e", std_int_type, 8);
  record_of({field("c", std_char_type), eight});
  EXPECT_FALSE(as_decl(eight)->bit_field_flag);
  EXPECT_EQ(decl_mode(eight), QI);
  tree five = field("f", std_int_type, 5);
  record_of({field("c", std_char_type), five});
  // Five bits are not the size of a machine mode, so this field remains a bit-field.
  EXPECT_TRUE(as_decl(five)->bit_field_flag);
}

TEST_F(Layout, OtherBitFieldConvention) {
  target_flags |= MASK_MS_BITFIELD_LAYOUT;
  tree b = field("b", std_int_type, 4);
  // Under this convention bit-fields whose types differ in size do not share a unit: a keeps its
  // own, and b starts at the next int boundary, bit 32. Two int fields do share, so b2 below
  // follows at bit 4.
  tree mixed = record_of({field("a", std_char_type, 4), b});
  EXPECT_EQ(bit_position(b), 32);
  EXPECT_EQ(size_in_bytes(mixed), 8);
  tree b2 = field("b", std_int_type, 4);
  tree same = record_of({field("a", std_int_type, 4), b2});
  EXPECT_EQ(bit_position(b2), 4);
  EXPECT_EQ(size_in_bytes(same), 4);
}

TEST_F(Layout, PackAndUnions) {
  // The limit is in bits, so 8 allows byte alignment at most: i follows c at byte 1 and the size
  // is 5.
  maximum_field_alignment = 8;
  tree i = field("i", std_int_type);
  tree packed = record_of({field("c", std_char_type), i});
  EXPECT_EQ(byte_offset(i), 1);
  EXPECT_EQ(size_in_bytes(packed), 5);
  // Lifted before the union is built, since its expected alignment of 32 bits would otherwise be
  // capped at 8.
  maximum_field_alignment = 0;

  // The members overlap, so the size is that of the double, 8 bytes, and the alignment is the 32
  // bits a double gets inside an aggregate.
  tree u = record_of({field("c", std_char_type), field("d", std_double_type)}, UNION_TYPE);
  EXPECT_EQ(size_in_bytes(u), 8);
  EXPECT_EQ(type_align(u), 32u);
  EXPECT_EQ(value_of(type_size(u)), 64);
}

TEST_F(Layout, PackedAndPaddedWarnings) {
  warn_padded = 1;
  std::string text = stderr_of([] { record_of({field("c", std_char_type), field("i", std_int_type)}); });
  EXPECT_NE(text.find("warning: padding struct to align `i'"), std::string::npos) << text;

  // With the fields in the other order nothing is needed between them. The 5 bytes are rounded up
  // to 8 at the end, which has a message of its own.
  text = stderr_of([] { record_of({field("i", std_int_type), field("c", std_char_type)}); });
  EXPECT_NE(text.find("warning: padding struct size to alignment boundary"), std::string::npos) << text;
  warn_padded = 0;

  // A packed record whose fields are all better aligned than their types
  // need gains nothing from packing.
  warn_packed = 1;
  text = stderr_of([] {
    // The last argument asks for a packed record. A single int at offset 0 is no better off for
    // it, so layout clears the flag again and warns for the field as well as for the type.
    tree t = record_of({field("i", std_int_type)}, RECORD_TYPE, true);
    EXPECT_FALSE(as_type(t)->packed_flag);
  });
  EXPECT_NE(text.find("warning: packed attribute is unnecessary for `i'\n"), std::string::npos) << text;
  EXPECT_NE(text.find("warning: packed attribute is unnecessary\n"), std::string::npos) << text;

  text = stderr_of([] {
    // Here packing does pay: i moves from byte 4 to byte 1 and the size drops from 8 to 5, so the
    // flag stays.
    tree t = record_of({field("c", std_char_type), field("i", std_int_type)}, RECORD_TYPE, true);
    EXPECT_TRUE(as_type(t)->packed_flag);
    EXPECT_EQ(size_in_bytes(t), 5);
  });
  // The newline is part of the search so that it matches just the message about the whole type. A
  // message about one field has the field name after the word.
  EXPECT_EQ(text.find("unnecessary\n"), std::string::npos) << text;
}

TEST_F(Layout, KnownAlignmentOfLargeOffsets) {
  // 2^29 bytes are 2^32 bits: the offset's alignment must not wrap to 0.
  warn_padded = 1;
  tree i = field("i", std_int_type);
  std::string text = stderr_of([&] {
    record_of({field("big", array_of(std_char_type, int64_t(1) << 29)), i});
  });
  EXPECT_EQ(byte_offset(i), int64_t(1) << 29);
  // The offset is a multiple of 4, so i needs no padding and none may be reported.
  EXPECT_EQ(text.find("padding"), std::string::npos) << text;
}

TEST_F(Layout, LargerThanWarningPrintsSizesUnsigned) {
  warn_larger_than = 1;
  larger_than_size = 100;
  // Builds a record whose sizes are set by hand, so that a huge size can be tested without laying
  // out such a type. The two arguments are the halves of the size in bytes. The size in bits is a
  // mere 8 and does not agree, so the expected messages must come from the size in bytes.
  auto type_of_bytes = [](uint32_t low, int32_t high) {
    tree t = make_node(RECORD_TYPE);
    tree unit = make_int_cst(low, high);
    unit->type = size_type;
    type_size_unit(t) = unit;
    type_size(t) = int_of(bitsize_type, 8);
    set_type_mode(t, BLK);
    return t;
  };
  std::string text = stderr_of([&] {
    // 0x80000010 is 2147483664 and would print as a negative number if taken as a signed 32-bit
    // value.
    build_decl_node(VAR_DECL, identifier_from_string("big"), type_of_bytes(0x80000010u, 0));
    // A high half of 1 means 4294967296 bytes. That does not fit in 32 bits, so the message names
    // the limit instead of the size.
    build_decl_node(VAR_DECL, identifier_from_string("huge"), type_of_bytes(0, 1));
    build_decl_node(VAR_DECL, identifier_from_string("small"), array_of(std_char_type, 50));
    // An external declaration of 500 bytes is over the limit too but must not be warned about. It
    // has no name, which is why the output is searched for the word anonymous.
    tree ext = make_node(VAR_DECL);
    as_decl(ext)->external_flag = 1;
    ext->type = array_of(std_char_type, 500);
    layout_decl(ext, 0);
  });
  EXPECT_NE(text.find("warning: size of `big' is 2147483664 bytes\n"), std::string::npos) << text;
  EXPECT_NE(text.find("warning: size of `huge' is larger than 100 bytes\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("small"), std::string::npos) << text;
  EXPECT_EQ(text.find("anonymous"), std::string::npos) << text;
}

TEST_F(Layout, VariableSizesAtFileScopeAreErrors) {
  tree n = build_decl_node(VAR_DECL, identifier_from_string("n"), std_int_type);
  tree array = make_node(ARRAY_TYPE);
  array->type = std_int_type;
  // The upper bound is a variable, so the size cannot be a constant, and at file scope there is no
  // function to compute it in.
  type_domain(array) = index_type_up_to(n);
  std::string text = stderr_of([&] { layout_type(array); });
  EXPECT_NE(text.find(": variable-size type declared outside of any function\n"), std::string::npos)
      << text;
  // After the error the size falls back to one, so that later code still finds a constant there.
  EXPECT_EQ(type_size_unit(array), size_one_cst);
}

// A mark splits the pending list: what was queued after it is taken off
// in order, the rest stays; a list queued again stays the caller's.
TEST_F(Layout, PendingSizesSinceAMark) {
  tree a = build_save_expr(build_decl_node(VAR_DECL, identifier_from_string("a"), std_int_type));
  tree b = build_save_expr(build_decl_node(VAR_DECL, identifier_from_string("b"), std_int_type));
  tree c = build_save_expr(build_decl_node(VAR_DECL, identifier_from_string("c"), std_int_type));
  add_pending_size(a);
  tree mark = pending_sizes_mark();
  add_pending_size(b);
  add_pending_size(c);
  // The list has its newest entry first, so c comes before b. The part taken is cut off from a,
  // which leaves the mark at the head of the pending list again.
  tree taken = take_pending_sizes_since(mark);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(list_value(taken), c);
  ASSERT_NE(taken->chain, nullptr);
  EXPECT_EQ(list_value(taken->chain), b);
  EXPECT_EQ(taken->chain->chain, nullptr);
  EXPECT_EQ(pending_sizes_mark(), mark);

  // Queueing must not link the caller's own nodes into the pending list. If it did, the end of
  // taken would now lead on to a.
  push_pending_sizes(taken);
  EXPECT_EQ(taken->chain->chain, nullptr);
  EXPECT_TRUE(is_pending_size(b) && is_pending_size(c));
  // A mark no longer on the list takes everything.
  tree all = take_pending_sizes_since(taken);
  EXPECT_EQ(chain_length(all), 3);
  EXPECT_EQ(list_value(all), c);
  EXPECT_FALSE(pending_sizes_exist());
}

TEST_F(Layout, LayoutOfBadCodesIsAnInternalError) {
  EXPECT_DEATH(layout_type(make_node(LANG_TYPE)), "Internal compiler error in layout_type");
  EXPECT_DEATH(layout_decl(make_node(FUNCTION_DECL), 0), "Internal compiler error in layout_decl");
  // Sizes may be put back only while nothing is pending, so the second call dies even with a null
  // list. That happens in the child process, and the entry is still there for the first take
  // below. Taking empties the list, so the second take gives null.
  put_pending_sizes(tree_list_cons(nullptr, one_cst, nullptr));
  EXPECT_DEATH(put_pending_sizes(nullptr), "Internal compiler error in put_pending_sizes");
  EXPECT_NE(take_pending_sizes(), nullptr);
  EXPECT_EQ(take_pending_sizes(), nullptr);
}

}  // namespace
