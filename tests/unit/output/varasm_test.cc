// Sections, symbol and register names, declaration RTL, data directives and
// the shared constants of the assembler output.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/toplev.h"
#include "output/varasm.h"
#include "tests/unit/output/output_fixture.h"
#include "tree/stringpool.h"

namespace {

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the tail. Tests use this helper where a section directive may stand before the lines they
// care about.
bool ends_with(const std::string &text, const std::string &tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Parses in DF only. The SF and XF cases below call real_from_string themselves, as the mode must
// match the one the value is written in.
real_value real_from(const char *text) { return real_from_string(text, DF); }

// ---------------------------------------------------------------------
// Sections.

TEST_F(OutputTest, FixedSectionsWriteTheirDirectiveOnChange) {
  // The second switch finds the section already current and writes nothing, so a single directive
  // is expected. text() also empties what has been read, which lets each later expectation start
  // from nothing.
  switch_to_data_section();
  switch_to_data_section();
  EXPECT_EQ(text(), "\t.data\n");
  switch_to_text_section();
  switch_to_data_section();
  switch_to_text_section();
  EXPECT_EQ(text(), "\t.text\n\t.data\n\t.text\n");
  EXPECT_TRUE(in_text_section_p());
  // Read-only data has no directive of its own here: coming from the text section, the switch
  // writes .data.
  switch_to_readonly_data_section();
  switch_to_bss_section();
  EXPECT_EQ(text(), "\t.data\n\t.bss\n");
  // The directive of the linker-directive section is followed by an
  // empty line.
  switch_to_drectve_section();
  switch_to_drectve_section();
  EXPECT_EQ(text(), "\t.section .drectve\n\n");
}

TEST_F(OutputTest, NamedSectionsKeepTheirFirstFlags) {
  // The first switch to a name records its flags with it. A name never switched to, such as "bar",
  // looks up as 0.
  named_section_flags("foo", sf_write);
  EXPECT_EQ(current_section_kind, SECTION_NAMED);
  EXPECT_STREQ(current_named_section, "foo");
  EXPECT_EQ(lookup_section_flags("foo"), sf_write);
  EXPECT_EQ(lookup_section_flags("bar"), 0u);
  // Recording the same flags again is accepted. Different flags are refused with false and the
  // stored ones stay, so a caller has to test the result.
  EXPECT_TRUE(record_section_flags("foo", sf_write));
  EXPECT_FALSE(record_section_flags("foo", sf_code));
  EXPECT_EQ(lookup_section_flags("foo"), sf_write);
  // A section switched to without being remembered leaves the next switch
  // to a fixed section writing its directive.
  switch_to_data_section();
  // With sf_forget the current kind drops to SECTION_NONE, while the last remembered name, "foo",
  // stays as it was.
  named_section_flags("once", sf_write | sf_forget);
  EXPECT_EQ(current_section_kind, SECTION_NONE);
  EXPECT_STREQ(current_named_section, "foo");
  // Discards the directives written so far. The .data expected next can then only come from the
  // last switch, which writes although data was the section in force before "once".
  text();
  switch_to_data_section();
  EXPECT_EQ(text(), "\t.data\n");
}

TEST_F(OutputTest, ConstructorEntriesGoToTheSectionOfTheirPriority) {
  rtx symbol = gen_rtx_fmt_s(SYMBOL_REF, SI, "sym");
  // Priority 65535 uses the plain section name. Any other priority tested gets a suffix of 65535
  // minus the priority, padded to five digits: 100 gives 65435 and 65534 gives 00001.
  output_constructor_entry(symbol, 65535);
  EXPECT_TRUE(ends_with(text(), "\t.balign 4\n\t.long\t_sym\n"));
  EXPECT_EQ(lookup_section_flags(".ctors"), sf_write);
  output_constructor_entry(symbol, 100);
  EXPECT_STREQ(current_named_section, ".ctors.65435");
  output_destructor_entry(symbol, 65534);
  EXPECT_STREQ(current_named_section, ".dtors.00001");
  // The text holds the entry of priority 100 as well as the destructor's. Only the tail is
  // compared, so this checks the destructor entry alone.
  EXPECT_TRUE(ends_with(text(), "\t.balign 4\n\t.long\t_sym\n"));
}

// ---------------------------------------------------------------------
// Names.

TEST_F(OutputTest, SymbolNamesDecodeTheirEncodings) {
  // A leading "*" means verbatim, "+" puts "@" where the user prefix would go, "@i." adds
  // "__imp_", and "@e." is dropped before the rest is decoded. The last column shows that the
  // underscore of "__imp__foo" does not come from the user prefix, since it stays when the prefix
  // is empty. A suffix such as "@12" is kept.
  struct {
    const char *stored, *written, *without_prefix;
  } cases[] = {
      {"*LC0", "LC0", "LC0"},
      {"@i.foo", "__imp__foo", "__imp__foo"},
      {"@i.+foo@8", "__imp_@foo@8", "__imp_@foo@8"},
      {"@i.*foo", "__imp__foo", "__imp__foo"},
      {"+bar@8", "@bar@8", "@bar@8"},
      {"@e.+bar@8", "@bar@8", "@bar@8"},
      {"@e.qux", "_qux", "qux"},
      {"baz@12", "_baz@12", "baz@12"},
      {"plain", "_plain", "plain"},
  };
  for (const auto &c : cases) {
    // The prefix is a global read while the name is written, so every row runs once with "_" and
    // once with an empty prefix.
    user_label_prefix = "_";
    output_symbol_name(stream, c.stored);
    EXPECT_EQ(text(), c.written) << c.stored;
    user_label_prefix = "";
    output_symbol_name(stream, c.stored);
    EXPECT_EQ(text(), c.without_prefix) << c.stored;
  }
  unsigned length;
  // The result has to be read with its length: for "@i.+foo@8" the length is 3, which leaves out
  // the "@8".
  const char *plain = plain_symbol_name("@i.+foo@8", &length);
  EXPECT_EQ(std::string(plain, length), "foo");
}

TEST_F(OutputTest, WritingANameMarksItsIdentifierReferenced) {
  tree id = identifier_from_string("marked_once");
  id->static_flag = 0;  // the identifier outlives the test: not referenced yet
  EXPECT_FALSE(identifier_referenced_p(id));
  // The mark must reach the identifier "marked_once" although the written name has a marker before
  // it and a size after it.
  output_symbol_name(stream, "@i.marked_once@4");
  EXPECT_TRUE(identifier_referenced_p(id));
  // Writing a name never makes an identifier.
  output_symbol_name(stream, "never_declared_name");
  EXPECT_EQ(identifier_if_exists("never_declared_name"), nullptr);
}

TEST_F(OutputTest, RegisterNamesDecode) {
  // Results of 0 and up are register numbers, the highest accepted being 52. Below that, -1 stands
  // for no name, -2 for an unknown name or number, -3 for "cc" and -4 for "memory". One "%" or "#"
  // in front is ignored, and parts of a register give the number of the whole: "al", "#ax" and
  // "eax" are all 0. The twenty-digit row checks that a number too large for an int is rejected
  // instead of wrapping into range.
  struct {
    const char *name;
    int number;
  } cases[] = {
      {nullptr, -1}, {"eax", 0},   {"%eax", 0},    {"#ax", 0},  {"7", 7},      {"52", 52},
      {"00052", 52}, {"53", -2},   {"cc", -3},     {"%cc", -3}, {"memory", -4}, {"st(1)", 9},
      {"xmm0", 21},  {"mm0", 29},  {"al", 0},      {"bh", 3},   {"esp", 7},    {"rdx", 1},
      {"bogus", -2}, {"", -2},     {"%", -2},      {"12345678901234567890", -2},
  };
  for (const auto &c : cases) EXPECT_EQ(decode_register_name(c.name), c.number) << (c.name ? c.name : "(none)");
  // Only one prefix character is removed.
  EXPECT_STREQ(strip_register_prefix("%%eax"), "%eax");
}

// ---------------------------------------------------------------------
// Declaration RTL.

TEST_F(OutputTest, StaticsOfInnerScopesGetPrivateNames) {
  tree f = make_function("f");
  tree g = make_function("g");
  tree x1 = make_variable("x", std_int_type, false);
  // The context has to be set before make_decl_rtl, which picks the symbol name from it. Two
  // statics called x in f and g would otherwise share one assembler name.
  decl_context(x1) = f;
  tree x2 = make_variable("x", std_int_type, false);
  decl_context(x2) = g;
  tree file_scope = make_variable("y", std_int_type, false);
  make_decl_rtl(x1, nullptr);
  make_decl_rtl(x2, nullptr);
  make_decl_rtl(file_scope, nullptr);
  EXPECT_STREQ(symbol_name(mem_address(decl_rtl(x1))), "x.0");
  EXPECT_STREQ(symbol_name(mem_address(decl_rtl(x2))), "x.1");
  // Without an enclosing function the name stays as written, and y takes no number although two
  // were handed out before it.
  EXPECT_STREQ(symbol_name(mem_address(decl_rtl(file_scope))), "y");
  EXPECT_EQ(mode_of(decl_rtl(x1)), SI);
}

TEST_F(OutputTest, AnAsmNameIsWrittenVerbatim) {
  tree v = make_variable("v", std_int_type);
  make_decl_rtl(v, "foo");
  // The "*" in the stored name is what keeps the user prefix away, so the directive below names
  // foo and not _foo.
  EXPECT_STREQ(symbol_name(mem_address(decl_rtl(v))), "*foo");
  output_globalize_directive(v);
  EXPECT_EQ(text(), ".globl foo\n");
  EXPECT_EQ(messages(), "");
}

TEST_F(OutputTest, RegisterVariablesAreChecked) {
  // The file and line give each message its "t.c:3:" start. Being public variables at file scope,
  // these are global register variables, which r4 relies on for its messages.
  auto variable = [](const char *name, tree type) {
    tree decl = make_variable(name, type);
    as_decl(decl)->regdecl_flag = 1;
    decl_file(decl) = "t.c";
    decl_line(decl) = 3;
    return decl;
  };
  // A structure of three words has no register mode.
  tree big = array_of(std_int_type, 3);
  make_decl_rtl(variable("r1", std_int_type), nullptr);
  make_decl_rtl(variable("r2", big), "eax");
  make_decl_rtl(variable("r3", std_int_type), "cc");
  tree r4 = variable("r4", std_int_type);
  decl_initial(r4) = int_constant(4, std_int_type);
  make_decl_rtl(r4, "%edx");
  // The messages come in the order of the calls. r2 and r3 each get two, because after the
  // register is refused the variable is handled as an ordinary one that still carries a register
  // name. "cc" is a name the decoder knows, but its -3 is no register. r4 gets an error and a
  // warning and still receives its register.
  EXPECT_EQ(messages(),
            "t.c:3: register name not specified for `r1'\n"
            "t.c:3: data type of `r2' isn't suitable for a register\n"
            "t.c:3: register name given for non-register variable `r2'\n"
            "t.c:3: invalid register name for `r3'\n"
            "t.c:3: register name given for non-register variable `r3'\n"
            "t.c:3: global register variable has initial value\n"
            "compiler: warning: call-clobbered register used for global register variable\n");
  // This must be an ASSERT, since the next lines read fields that only a REG has.
  ASSERT_EQ(code_of(decl_rtl(r4)), REG);
  EXPECT_EQ(reg_number(decl_rtl(r4)), 1);
  EXPECT_TRUE(reg_user_var_p(decl_rtl(r4)));
  // The initial value that was complained about is also removed from the declaration.
  EXPECT_EQ(decl_initial(r4), nullptr);
}

// ---------------------------------------------------------------------
// Data directives.

TEST_F(OutputTest, IntegersUseTheDirectiveOfTheirSizeOrSplit) {
  // The arguments after the value are the size in bytes and the alignment in bits.
  EXPECT_TRUE(assemble_integer(gen_rtx_CONST_INT(VOID, 1), 8, 64, 1));
  EXPECT_EQ(text(), "\t.quad\t1\n");
  EXPECT_TRUE(assemble_integer(gen_rtx_CONST_INT(VOID, -2), 2, 8, 1));
  EXPECT_EQ(text(), "\t.word\t-2\n");
  // Sixteen bytes have no directive: four words.
  EXPECT_TRUE(assemble_integer(immed_double_const(5, 0, TI), 16, 128, 1));
  EXPECT_EQ(text(), "\t.long\t5\n\t.long\t0\n\t.long\t0\n\t.long\t0\n");
  EXPECT_TRUE(assemble_integer(immed_double_const(0, -2, TI), 16, 128, 1));
  // The two words given are the low ones, lowest first, and the sign of the second fills the rest:
  // 0 and -2 are followed by -1 and -1, where 5 and 0 were followed by zeros.
  EXPECT_EQ(text(), "\t.long\t0\n\t.long\t-2\n\t.long\t-1\n\t.long\t-1\n");
  // Three bytes have neither a directive nor a mode to split.
  EXPECT_FALSE(assemble_integer(gen_rtx_CONST_INT(VOID, 1), 3, 8, 0));
  // A false result goes with no output at all, so the caller may still write the value another
  // way.
  EXPECT_EQ(text(), "");
}

TEST_F(OutputTest, RealsAreWrittenAsTargetWords) {
  assemble_real(real_from("1.5"), DF, 64);
  // 1.5 in DF is 0x3ff80000 in the high word, or 1073217536, and 0 in the low word, which is
  // written first.
  EXPECT_EQ(text(), "\t.long\t0\n\t.long\t1073217536\n");
  assemble_real(real_from_string("1.0", SF), SF, 32);
  EXPECT_EQ(text(), "\t.long\t1065353216\n");
  assemble_real(real_from_string("1.0", XF), XF, 128);
  // XF gives three words and no padding, whatever the alignment: the mantissa 0x8000000000000000,
  // low half first and printed as signed, then the exponent 16383.
  EXPECT_EQ(text(), "\t.long\t0\n\t.long\t-2147483648\n\t.long\t16383\n");
}

TEST_F(OutputTest, AsciiStringsAreCutIntoLines) {
  std::string bytes(4500, 'a');
  output_ascii_string(bytes.data(), bytes.size());
  std::string written = text();
  std::string line = "\t.ascii \"";
  // A directive takes at most 2000 characters, so 4500 become 2000, 2000 and 500.
  EXPECT_EQ(written, line + std::string(2000, 'a') + "\"\n" + line + std::string(2000, 'a') + "\"\n" + line +
                         std::string(500, 'a') + "\"\n");
  // An escape before a digit closes the string; quotes and backslashes
  // are escaped.
  output_ascii_string("\0012\"\\x\n", 6);
  // Byte 1 followed by the character 2 would read back as the single escape \12 if both stood in
  // one string. The newline, itself written \12, ends the text and needs no cut.
  EXPECT_EQ(text(), "\t.ascii \"\\1\"\n\t.ascii \"2\\\"\\\\x\\12\"\n");
}

TEST_F(OutputTest, AlignmentsBelowAByteAndOf32BytesWriteNothing) {
  // A size that is no power of two is rounded down: 48 bits are 6 bytes and give .balign 4.
  struct {
    unsigned bits;
    const char *written;
  } cases[] = {{8, ""}, {16, "\t.balign 2\n"}, {32, "\t.balign 4\n"}, {128, "\t.balign 16\n"},
               {256, ""}, {512, "\t.balign 64\n"}, {48, "\t.balign 4\n"}};
  for (const auto &c : cases) {
    output_align_directive(c.bits);
    EXPECT_EQ(text(), c.written) << c.bits;
  }
  // A count of 0 must write no directive, so the text below holds only the one for 3.
  output_zero_bytes(0);
  output_zero_bytes(3);
  EXPECT_EQ(text(), "\t.space 3\n");
}

TEST_F(OutputTest, ValuesThatAreNoConstantsAreReported) {
  tree f = make_variable("f", std_float_type);
  // The declaration itself is passed as the value, and it is no constant. For the float a zero
  // word is still written after the error; for the integer further down nothing is.
  output_constant(f, 4, 32);
  EXPECT_EQ(text(), "\t.long\t0\n");
  output_constant(make_variable("i", std_int_type), 4, 32);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(messages(),
            "compiler: initializer for floating value is not a floating constant\n"
            "compiler: initializer for integer value is too complicated\n");
}

// ---------------------------------------------------------------------
// Shared constants.

TEST_F(OutputTest, TwoWordIntegersAreSharedWithinAFunction) {
  // A value for a one-word mode is cut to the mode and sign-extended, so 255 in QI is -1. The
  // comparison is of pointers, as equal CONST_INTs are one object.
  EXPECT_EQ(immed_double_const(255, 0, QI), const_int_m1);
  rtx negative = immed_double_const(0x80000000u, 0, SI);
  ASSERT_EQ(code_of(negative), CONST_INT);
  EXPECT_EQ(int_value(negative), INT32_MIN);
  // The high word is ignored for SI.
  EXPECT_EQ(immed_double_const(7, -1, SI), gen_rtx_CONST_INT(VOID, 7));

  enter_function();
  // A high word of 1 is not the sign extension of a low word of 1, so the value needs a
  // CONST_DOUBLE. It has mode VOID, as integers have, and the second request must return the same
  // object.
  rtx wide = immed_double_const(1, 1, DI);
  ASSERT_EQ(code_of(wide), CONST_DOUBLE);
  EXPECT_EQ(mode_of(wide), VOID);
  EXPECT_EQ(immed_double_const(1, 1, DI), wide);
  rtx half = const_double_from_real(real_from("1.5"), DF);
  EXPECT_EQ(const_double_from_real(real_from("1.5"), DF), half);
  // 1.0 and 2.0 come from the ready-made table of constants, not from the function's chain.
  EXPECT_EQ(const_double_from_real(real_from("1.0"), DF), mode_constants[1][DF]);
  EXPECT_EQ(const_double_from_real(real_from("2.0"), DF), mode_constants[2][DF]);
  // Sharing never crosses functions.
  clear_const_double_chain();
  EXPECT_NE(immed_double_const(1, 1, DI), wide);
  leave_function();
  // With no function current there is no chain to search, and two equal requests give two objects.
  EXPECT_NE(immed_double_const(1, 1, DI), immed_double_const(1, 1, DI));
}

}  // namespace
