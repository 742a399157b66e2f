// Integer types by size and mode, signedness variants and alias sets.
#include <gtest/gtest.h>

#include "c-family/c-common.h"
#include "core/diagnostic.h"
#include "front_end.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tree/tree.h"

namespace {

// The second argument of both lookups asks for the unsigned type when nonzero. A null result means
// that no type fits the request.
TEST(CTypes, BySizeAndMode) {
  in_front_end({}, [] {
    EXPECT_EQ(c_type_for_size(32, 1), std_unsigned_type);
    // Eight signed bits give signed char, which is a type distinct from plain char.
    EXPECT_EQ(c_type_for_size(8, 0), std_signed_char_type);
    EXPECT_EQ(c_type_for_size(64, 1), std_unsigned_long_long_type);
    // No type has exactly 24 bits, so the request is rounded up to the next width, the 32-bit SI
    // type. Nothing is wide enough for 128 bits, hence null below.
    EXPECT_EQ(c_type_for_size(24, 0), std_signed_si_type);
    EXPECT_EQ(c_type_for_size(128, 0), nullptr);

    EXPECT_EQ(c_type_for_mode(SI, 0), std_int_type);
    EXPECT_EQ(c_type_for_mode(DI, 1), std_unsigned_long_long_type);
    EXPECT_EQ(c_type_for_mode(SF, 0), std_float_type);
    EXPECT_EQ(c_type_for_mode(XF, 0), std_long_double_type);
    EXPECT_EQ(c_type_for_mode(TI, 0), nullptr);

    // Vector types only where the instruction sets have them.
    target_flags = 0;
    EXPECT_EQ(c_type_for_mode(V4HI, 0), nullptr);
    EXPECT_EQ(c_type_for_mode(V4SF, 0), nullptr);
    // Each assignment replaces the whole set of flags, so from here only MMX is on: the integer
    // vector V4HI appears while the float vector V4SF stays null.
    target_flags = MASK_MMX;
    EXPECT_EQ(c_type_for_mode(V4HI, 0), std_v4hi_type);
    EXPECT_EQ(c_type_for_mode(V4HI, 1), std_unsigned_v4hi_type);
    EXPECT_EQ(c_type_for_mode(V4SF, 0), nullptr);
    target_flags = MASK_SSE2;
    EXPECT_EQ(c_type_for_mode(V8QI, 0), std_v8qi_type);
    EXPECT_EQ(c_type_for_mode(V4SI, 1), std_unsigned_v4si_type);
    target_flags = MASK_3DNOW;
    EXPECT_EQ(c_type_for_mode(V2SF, 0), std_v2sf_type);
    // Even with every flag set these two modes have no type, so their null does not depend on the
    // instruction sets.
    target_flags = ~0u;
    EXPECT_EQ(c_type_for_mode(V8HI, 0), nullptr);
    EXPECT_EQ(c_type_for_mode(V16SF, 0), nullptr);
  });
}

TEST(CTypes, SignednessVariants) {
  in_front_end({}, [] {
    // Plain char is neither of its variants: both directions lead to a different node.
    EXPECT_EQ(c_unsigned_variant(std_char_type), std_unsigned_char_type);
    EXPECT_EQ(c_signed_variant(std_char_type), std_signed_char_type);
    EXPECT_EQ(c_signed_variant(std_unsigned_long_type), std_long_type);
    EXPECT_EQ(c_unsigned_variant(std_signed_hi_type), std_unsigned_hi_type);
    // Another type of a standard precision.
    tree enumeral = make_node(ENUMERAL_TYPE);
    // Only the precision is filled in, so the unsigned variant must be found by width: 16 bits
    // give unsigned short. The node is already signed and comes back unchanged, as does float,
    // which has no signedness variants.
    as_type(enumeral)->precision = 16;
    EXPECT_EQ(c_unsigned_variant(enumeral), std_unsigned_short_type);
    EXPECT_EQ(c_signed_variant(enumeral), enumeral);
    EXPECT_EQ(c_unsigned_variant(std_float_type), std_float_type);
  });
}

// Set 0 conflicts with every other set, as character access requires. From c_alias_set_of, -1
// means that it has no special answer for the type or expression.
TEST(CTypes, AliasSets) {
  in_front_end({}, [] {
    EXPECT_EQ(c_alias_set_of(std_char_type), 0);
    EXPECT_EQ(c_alias_set_of(std_unsigned_char_type), 0);
    EXPECT_EQ(c_alias_set_of(std_int_type), -1);
    EXPECT_EQ(get_alias_set(std_unsigned_type), get_alias_set(std_int_type));
    tree const_int = qualified_type_variant(std_int_type, TYPE_QUAL_CONST);
    EXPECT_EQ(get_alias_set(pointer_type_to(const_int)), get_alias_set(pointer_type_to(std_int_type)));

    // A member of a union may alias anything.
    tree u = make_node(UNION_TYPE);
    tree object = build_decl_node(VAR_DECL, nullptr, u);
    tree field = build_decl_node(FIELD_DECL, nullptr, std_int_type);
    tree member = build(COMPONENT_REF, std_int_type, object, field);
    EXPECT_EQ(c_alias_set_of(member), 0);
    // The union is found through the nested reference: the array reference's operand is the
    // member. The union object alone is no member access, so it gets -1.
    EXPECT_EQ(c_alias_set_of(build(ARRAY_REF, std_int_type, member, zero_cst)), 0);
    EXPECT_EQ(c_alias_set_of(object), -1);
  });
}

TEST(CTypes, DisabledBuiltinNames) {
  testing::internal::CaptureStderr();
  // A name with the __builtin_ prefix is refused with a message and stays enabled; the plain name
  // memcpy is accepted below, and memset is unaffected by it.
  disable_builtin_name("__builtin_memcpy");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "compiler: cannot disable built-in function `__builtin_memcpy'\n");
  EXPECT_FALSE(builtin_name_disabled_p("__builtin_memcpy"));
  disable_builtin_name("memcpy");
  EXPECT_TRUE(builtin_name_disabled_p("memcpy"));
  EXPECT_FALSE(builtin_name_disabled_p("memset"));
  diag_initialize_global_context();
}

}  // namespace
