// The C options: what each sets, in the order of the words.
#include <gtest/gtest.h>

#include "c-family/c-common.h"
#include "c-family/c-opts.h"
#include "core/flags.h"
#include "front_end.h"
#include "tree/tree.h"

namespace {

// Some of these settings hold more than on or off, so the exact number matters and not just that
// it is nonzero.
TEST(COptions, AllWarnings) {
  in_front_end({"-Wall"}, [] {
    EXPECT_EQ(warn_implicit_int, 1);
    EXPECT_EQ(mesg_implicit_function_declaration, 1);
    EXPECT_EQ(warn_return_type, 1);
    EXPECT_EQ(warn_switch, 1);
    EXPECT_EQ(warn_format, 1);
    // Plain -Wall leaves the nonliteral check off; -Wformat=2 turns it on, as tested below.
    EXPECT_EQ(warn_format_nonliteral, 0);
    EXPECT_EQ(warn_char_subscripts, 1);
    EXPECT_EQ(warn_parentheses, 1);
    EXPECT_EQ(warn_sequence_point, 1);
    EXPECT_EQ(warn_missing_braces, 1);
    // The value 2 marks a warning that came from -Wall, while -Wmain stores 1. This lets
    // -ffreestanding tell the two apart.
    EXPECT_EQ(warn_main, 2);
    EXPECT_EQ(warn_unknown_pragmas, 1);
    EXPECT_EQ(warn_uninitialized, 2);
    EXPECT_EQ(warn_unused_variable, 1);
  });
  // -ffreestanding drops the main warning of -Wall, not that of -Wmain.
  in_front_end({"-Wall", "-ffreestanding"}, [] { EXPECT_EQ(warn_main, 0); });
  // -Wmain replaces the 2 of -Wall with 1, which -ffreestanding then leaves alone.
  in_front_end({"-Wall", "-Wmain", "-ffreestanding"}, [] { EXPECT_EQ(warn_main, 1); });
}

TEST(COptions, WarningSettings) {
  // -Wimplicit comes later but must not lower the error level 2 to a warning; it still turns on
  // the implicit int warning.
  in_front_end({"-Werror-implicit-function-declaration", "-Wimplicit"}, [] {
    EXPECT_EQ(mesg_implicit_function_declaration, 2);
    EXPECT_EQ(warn_implicit_int, 1);
  });
  // The level given after the equals sign is stored in the further format checks too.
  in_front_end({"-Wformat=2"}, [] {
    EXPECT_EQ(warn_format, 2);
    EXPECT_EQ(warn_format_nonliteral, 2);
    EXPECT_EQ(warn_format_security, 2);
  });
  // Order matters: -Wformat keeps the security check already on, and the last word switches off
  // the y2k check alone.
  in_front_end({"-Wformat-security", "-Wformat", "-Wno-format-y2k"}, [] {
    EXPECT_EQ(warn_format, 1);
    EXPECT_EQ(warn_format_security, 1);
    EXPECT_EQ(warn_format_y2k, 0);
  });
  in_front_end({"-Wno-format", "-Wsign-compare", "-Wno-multichar", "-Wunknown-pragmas"}, [] {
    EXPECT_EQ(warn_format, 0);
    EXPECT_EQ(warn_sign_compare, 1);
    EXPECT_EQ(warn_multichar, 0);
    EXPECT_EQ(warn_unknown_pragmas, 2);
  });
}

TEST(COptions, Dialects) {
  in_front_end({"-std=zeb99"}, [] {
    EXPECT_EQ(flag_isoc99, 1);
    EXPECT_EQ(flag_isoc94, 1);
    EXPECT_EQ(flag_extension_default_formats, 1);
    EXPECT_EQ(flag_no_nonansi_builtin, 0);
  });
  // The later dialect wins as a whole: -ansi clears both C99 and the 1994 setting that -std=zeb99
  // had made, and the asm keyword goes as well.
  in_front_end({"-std=zeb99", "-ansi"}, [] {
    EXPECT_EQ(flag_isoc99, 0);
    EXPECT_EQ(flag_isoc94, 0);
    EXPECT_EQ(flag_no_asm, 1);
    EXPECT_EQ(flag_extension_default_formats, 0);
  });
  // The 1994 amendment sets its own flag without bringing in C99.
  in_front_end({"-std=iso9899:199409"}, [] {
    EXPECT_EQ(flag_isoc94, 1);
    EXPECT_EQ(flag_isoc99, 0);
  });
  // Writable strings follow from -traditional alone, as no other word here asks for them. The
  // explicit flag records that the signedness of bit-fields was chosen by an option.
  // -funsigned-char must reach the char type node as well as the flag.
  in_front_end({"-traditional", "-fsigned-bitfields", "-funsigned-char"}, [] {
    EXPECT_EQ(flag_traditional, 1);
    EXPECT_EQ(flag_writable_strings, 1);
    EXPECT_EQ(flag_signed_bitfields, 1);
    EXPECT_EQ(explicit_flag_signed_bitfields, 1);
    EXPECT_EQ(plain_char_signed, 0);
    EXPECT_TRUE(std_char_type->unsigned_flag);
  });
}

// The diagnostic of implicit function declarations, when no option chose
// it, follows the C99 setting.
TEST(COptions, ImplicitDeclarationMode) {
  in_front_end({}, [] { EXPECT_EQ(mesg_implicit_function_declaration, 0); });
  in_front_end({"-std=c99"}, [] { EXPECT_EQ(mesg_implicit_function_declaration, 1); });
  // -pedantic-errors raises the C99 default from warning, 1, to error, 2.
  in_front_end({"-std=c99", "-pedantic-errors"}, [] { EXPECT_EQ(mesg_implicit_function_declaration, 2); });
  // An explicit 0 must stay distinct from "not chosen", or the C99 default would turn it back into
  // 1.
  in_front_end({"-std=c99", "-Wno-implicit"}, [] { EXPECT_EQ(mesg_implicit_function_declaration, 0); });
}

// The canonical identifier of a reserved word is its plain spelling when
// that is enabled.
TEST(COptions, CanonicalReservedWords) {
  in_front_end({}, [] {
    EXPECT_STREQ(identifier_text(reserved_word_identifiers[RID_CONST]), "const");
    EXPECT_STREQ(identifier_text(reserved_word_identifiers[RID_INLINE]), "inline");
    // A missing identifier becomes an empty string, so the test fails instead of reading through
    // null. The std::string operand makes this a comparison of text, not of pointers.
    EXPECT_EQ(reserved_word_identifiers[RID_RESTRICT] ? identifier_text(reserved_word_identifiers[RID_RESTRICT]) : "",
              std::string("__restrict__"));
  });
  // const and signed are not plain keywords in traditional C, so the underscored spellings stand
  // in for them.
  in_front_end({"-traditional"}, [] {
    EXPECT_STREQ(identifier_text(reserved_word_identifiers[RID_CONST]), "__const__");
    EXPECT_STREQ(identifier_text(reserved_word_identifiers[RID_SIGNED]), "__signed__");
  });
  // asm and typeof are extensions, and -ansi leaves only their underscored spellings reserved.
  in_front_end({"-ansi"}, [] {
    EXPECT_STREQ(identifier_text(reserved_word_identifiers[RID_ASM]), "__asm__");
    EXPECT_STREQ(identifier_text(reserved_word_identifiers[RID_TYPEOF]), "__typeof__");
  });
}

}  // namespace
