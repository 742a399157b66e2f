// Windows PE support: dll marks and decorations of symbol names with
// their errors and warnings, section flags and directives, and the
// export directives at the end of the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "c-family/c-common.h"
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "expand/integrate.h"
#include "target-i386/i386-hooks.h"
#include "target-i386/i386.h"
#include "target-i386/winnt.h"
#include "tests/unit/i386-output/output_test.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Checks the Windows PE support: how declarations get their dll marks and calling convention
// decorations, which sections and directives are written, and what follows at the end of the
// output. The helpers build declarations with fresh RTL, and encoded() runs the encoder on one and
// reads back its symbol name. Diagnostics go to a temporary file for the length of a test, so
// messages() can compare them. Recorded exports and external functions are state shared between
// calls, so it is reset before and after each test.
class Pe : public OutputTest {
 protected:
  void SetUp() override {
    // Comes first because it initialises the diagnostic context, whose stream is redirected below.
    OutputTest::SetUp();
    i386_pe_reset();
    diagnostics = std::tmpfile();
    global_diag_buffer->stream = diagnostics;
  }
  void TearDown() override {
    // The stream is put back before the file is closed, so no later message goes to a closed file.
    global_diag_buffer->stream = stderr;
    std::fclose(diagnostics);
    i386_pe_reset();
    OutputTest::TearDown();
  }
  std::string messages() {
    std::fflush(diagnostics);
    // Reads from the start each time, so a second call returns the earlier messages too. Reading
    // on to the end of the file also lets the stream be written again.
    std::rewind(diagnostics);
    std::string text;
    // An int keeps EOF apart from every byte value.
    for (int c; (c = std::fgetc(diagnostics)) != EOF;) text += static_cast<char>(c);
    return text;
  }

  static tree attribute(const char *name, tree chain = nullptr) {
    return tree_list_cons(identifier_from_string(name), nullptr, chain);
  }
  // A declaration with the RTL that make_decl_rtl gives it.
  static tree declaration(tree_code code, const char *name, tree type, tree attributes = nullptr) {
    tree decl = build_decl_node(code, identifier_from_string(name), type);
    // The assembler name starts out plain, without mark or decoration, so whatever encoded() shows
    // beyond it was added by the encoder.
    decl_assembler_name(decl) = identifier_from_string(name);
    decl_attributes(decl) = attributes;
    decl_rtl(decl) = gen_rtx_MEM(code == FUNCTION_DECL ? QI : SI, gen_rtx(SYMBOL_REF, SI, name));
    // Public is the default here; the cases for static symbols clear the flag afterwards.
    decl->public_flag = 1;
    return decl;
  }
  static tree extern_variable(const char *name, tree attributes = nullptr) {
    tree decl = declaration(VAR_DECL, name, std_int_type, attributes);
    // Marks the variable as declared but not defined, the usual state of something that is
    // imported.
    as_decl(decl)->external_flag = 1;
    return decl;
  }
  // A function type with the argument types (ending in void for a
  // prototype) and the type attributes.
  static tree function_type(std::initializer_list<tree> args, tree attributes) {
    tree list = nullptr;
    // Consing puts each element in front, so the arguments are taken from last to first to keep
    // their order.
    for (auto it = args.end(); it != args.begin();) list = tree_list_cons(nullptr, *--it, list);
    // The attributes go on a copy, so the type that function_type_returning hands out stays
    // without them.
    tree type = copy_tree_node(function_type_returning(std_int_type, list));
    type_attributes(type) = attributes;
    return type;
  }
  // Encodes the declaration and answers its symbol's name.
  static const char *encoded(tree decl) {
    i386_pe_encode_decl_info(decl);
    return symbol_of(decl);
  }
  static const char *symbol_of(tree decl) {
    rtx address = mem_address(decl_rtl(decl));
    // The address of an imported symbol is itself a MEM, the load from the import slot, so the
    // symbol lies one level deeper.
    if (code_of(address) == MEM) address = mem_address(address);
    return symbol_name(address);
  }

  FILE *diagnostics = nullptr;
};

TEST_F(Pe, Decorations) {
  struct decoration_case {
    std::initializer_list<tree> args;
    const char *convention;
    const char *expected;
  };
  // Each argument counts in whole 4-byte words: char 4, double 8 and short 4 make f@16. The number
  // appears only if the list ends in void, otherwise it is 0. A fastcall name also gets a leading
  // plus sign, and cdecl leaves the name alone.
  const decoration_case cases[] = {
      {{std_char_type, std_double_type, std_short_type, std_void_type}, "stdcall", "f@16"},
      {{std_int_type, std_int_type, std_void_type}, "fastcall", "+f@8"},
      {{std_void_type}, "stdcall", "f@0"},
      {{}, "stdcall", "f@0"},                     // no prototype
      {{std_int_type}, "stdcall", "f@0"},         // an ellipsis
      {{std_int_type, std_void_type}, "cdecl", "f"},
  };
  for (const decoration_case &c : cases) {
    tree fn = declaration(FUNCTION_DECL, "f", function_type(c.args, attribute(c.convention)));
    EXPECT_STREQ(encoded(fn), c.expected) << c.convention;
  }
  // An imported stdcall function is decorated before it is marked, and a
  // second encoding changes nothing.
  tree imported = declaration(FUNCTION_DECL, "g", function_type({std_int_type, std_void_type}, attribute("stdcall")),
                              attribute("dllimport"));
  // The helper declaration() does not set this flag; the function has to count as defined
  // elsewhere to be imported.
  as_decl(imported)->external_flag = 1;
  // One int argument gives @4, and the import mark stands in front of the decorated name.
  EXPECT_STREQ(encoded(imported), "@i.g@4");
  EXPECT_EQ(code_of(mem_address(decl_rtl(imported))), MEM);
  EXPECT_EQ(messages(), "");
}

TEST_F(Pe, DllMarks) {
  tree v = extern_variable("v", attribute("dllimport"));
  EXPECT_STREQ(encoded(v), "@i.v");
  // The address has to be loaded at run time, so it must not be used as a link-time constant.
  EXPECT_TRUE(as_decl(v)->non_addr_const_p);
  ASSERT_EQ(code_of(mem_address(decl_rtl(v))), MEM) << "loads go through the import slot";
  // Encoding again must neither add a second mark nor wrap the address in another load.
  EXPECT_STREQ(encoded(v), "@i.v");

  // Redeclared without the attribute: the mark is dropped.
  decl_attributes(v) = nullptr;
  EXPECT_STREQ(encoded(v), "v");
  // Dropping the mark also removes the load through the import slot, so the address is the bare
  // symbol again.
  EXPECT_EQ(code_of(mem_address(decl_rtl(v))), SYMBOL_REF);
  EXPECT_FALSE(as_decl(v)->non_addr_const_p);

  tree e = declaration(FUNCTION_DECL, "e", function_type({std_void_type}, nullptr), attribute("dllexport"));
  // An initial value of error_mark_tree stands for a function that has a body, so this one counts
  // as defined.
  decl_initial(e) = error_mark_tree;
  EXPECT_STREQ(encoded(e), "@e.e");
  EXPECT_STREQ(encoded(e), "@e.e");
  EXPECT_TRUE(i386_pe_dllexport_name_p("@e.e"));
  EXPECT_TRUE(i386_pe_dllimport_name_p("@i.x"));
  EXPECT_TRUE(i386_pe_fastcall_name_p("+h@8"));
  // The fastcall sign is recognised behind a dll mark too, which is where it ends up in an
  // exported name.
  EXPECT_TRUE(i386_pe_fastcall_name_p("@e.+h@8"));
  EXPECT_FALSE(i386_pe_fastcall_name_p("h@8"));
  EXPECT_EQ(messages(), "");
}

TEST_F(Pe, DllErrorsAndWarnings) {
  // Imported, then exported: exported with a warning.
  tree v = extern_variable("v", attribute("dllimport"));
  // Encoded once as an import, so the old mark is already in the name when the export attribute
  // arrives.
  i386_pe_encode_decl_info(v);
  decl_attributes(v) = attribute("dllexport");
  EXPECT_STREQ(encoded(v), "@e.v");

  tree s = declaration(VAR_DECL, "s", std_int_type, attribute("dllexport"));
  // A symbol local to the file cannot be exported; the error leaves its name unmarked.
  s->public_flag = 0;
  EXPECT_STREQ(encoded(s), "s");

  tree d = declaration(VAR_DECL, "d", std_int_type, attribute("dllimport"));
  // An initialiser makes this a definition, which contradicts importing it.
  decl_initial(d) = make_int_cst(1, 0);
  EXPECT_STREQ(encoded(d), "d");

  tree f = declaration(FUNCTION_DECL, "f", function_type({std_void_type}, nullptr), attribute("dllimport"));
  as_decl(f)->external_flag = 1;
  EXPECT_STREQ(encoded(f), "@i.f");
  decl_initial(f) = error_mark_tree;  // defined later in the file
  as_decl(f)->external_flag = 0;
  // The mark from the first encoding has to go once the function turns out to be defined here.
  EXPECT_STREQ(encoded(f), "f");

  tree t = declaration(VAR_DECL, "t", std_int_type, attribute("dllimport"));
  t->public_flag = 0;
  EXPECT_STREQ(encoded(t), "t");

  // The messages of all five cases are collected in one text, so each is searched for by its
  // wording and their order does not matter.
  std::string text = messages();
  for (const char *expected :
       {"warning: inconsistent dll linkage for `v'. dllexport assumed.", "static symbol `s' is marked dllexport",
        "initialized variable `d' is marked dllimport", "function `f' definition is marked dllimport",
        "static symbol `t' is marked dllimport"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
}

TEST_F(Pe, AttributeHandlers) {
  bool no_add = false;
  tree type = make_node(INTEGER_TYPE);
  EXPECT_EQ(i386_pe_handle_dll_attribute(&type, identifier_from_string("dllimport"), nullptr, 0, &no_add), nullptr);
  // Setting no_add tells the caller not to attach the attribute; here it goes with the warning,
  // since a plain integer type cannot be imported.
  EXPECT_TRUE(no_add);
  // Passed on to the declaration being built.
  no_add = false;
  tree result = i386_pe_handle_dll_attribute(&type, identifier_from_string("dllexport"), nullptr, ATTR_FLAG_DECL_NEXT,
                                             &no_add);
  ASSERT_NE(result, nullptr);
  // The attribute comes back as a list element for the caller to attach to the declaration, which
  // is why no_add is set although nothing was refused.
  EXPECT_STREQ(identifier_text(list_purpose(result)), "dllexport");
  EXPECT_TRUE(no_add);
  no_add = false;
  tree record = make_node(RECORD_TYPE);
  i386_pe_handle_dll_attribute(&record, identifier_from_string("dllimport"), nullptr, 0, &no_add);
  // A record type accepts the attribute, so the flag stays false.
  EXPECT_FALSE(no_add);
  tree fn = declaration(FUNCTION_DECL, "f", function_type({std_void_type}, nullptr));
  i386_pe_handle_shared_attribute(&fn, identifier_from_string("shared"), nullptr, 0, &no_add);
  EXPECT_TRUE(no_add);
  std::string text = messages();
  EXPECT_NE(text.find("warning: `dllimport' attribute ignored"), std::string::npos) << text;
  EXPECT_NE(text.find("warning: `shared' attribute only applies to variables"), std::string::npos) << text;
}

TEST_F(Pe, SectionFlagsAndDirectives) {
  tree fn = declaration(FUNCTION_DECL, "f", function_type({std_void_type}, nullptr));
  tree constant = declaration(VAR_DECL, "c", std_int_type);
  // The variable goes to read-only data on the strength of three things together: the read-only
  // flag, an initialiser and the constant flag on that initialiser.
  constant->readonly_flag = 1;
  decl_initial(constant) = make_int_cst(1, 0);
  decl_initial(constant)->constant_flag = 1;
  tree writable = declaration(VAR_DECL, "w", std_int_type);
  tree shared = declaration(VAR_DECL, "s", std_int_type, attribute("shared"));
  EXPECT_EQ(i386_pe_section_type_flags(fn, ".text$f", 0), 0x100u);
  EXPECT_EQ(i386_pe_section_type_flags(constant, ".rd", 0), 0u);
  EXPECT_EQ(i386_pe_section_type_flags(writable, ".wr", 0), 0x200u);
  // Adds 0x40000 for sharing to the 0x200 of writable data; the directive test below shows them as
  // "s" and "w".
  EXPECT_EQ(i386_pe_section_type_flags(shared, ".sh", 0), 0x40200u);
  // Without a declaration to go by, the section counts as writable.
  EXPECT_EQ(i386_pe_section_type_flags(nullptr, ".eh_frame", 0), 0x200u);
  EXPECT_EQ(messages(), "");
  // The same section for read-only and writable data.
  EXPECT_EQ(i386_pe_section_type_flags(writable, ".rd", 0), 0x200u);

  auto directive = [&](const char *name, unsigned flags) {
    return written(ASM_ATT, [&](FILE *stream) {
      FILE *saved = asm_output;
      asm_output = stream;
      target_hooks.named_section(name, flags);
      asm_output = saved;
    });
  };
  EXPECT_EQ(directive(".text$f", 0x100), "\t.section\t.text$f,\"x\"\n");
  EXPECT_EQ(directive(".sh", 0x40200), "\t.section\t.sh,\"ws\"\n");
  EXPECT_EQ(directive(".rd", 0), "\t.section\t.rd,\"\"\n");
  // 0x900 is the code flag 0x100 plus 0x800, which adds the linkonce line. Code is discarded when
  // duplicated, while the writable section 0xa00 asks for the same size.
  EXPECT_EQ(directive(".t", 0x900), "\t.section\t.t,\"x\"\n\t.linkonce discard\n");
  EXPECT_EQ(directive(".d", 0xa00), "\t.section\t.d,\"w\"\n\t.linkonce same_size\n");
}

TEST_F(Pe, ExportDirectives) {
  // With nothing recorded, not even the section header is written.
  EXPECT_EQ(written(ASM_ATT, i386_pe_output_file_end), "");
  i386_pe_record_export("@e.f", 0);
  // The second argument marks data, which adds ",data" to the directive.
  i386_pe_record_export("@e.d", 1);
  i386_pe_record_export("@e.+h@8", 0);
  i386_pe_record_export("@e.g@12", 0);
  // The newest record comes first. The export mark is stripped from each name, and the plus sign
  // of a fastcall name becomes the @ that the linker expects.
  EXPECT_EQ(written(ASM_ATT, i386_pe_output_file_end),
            "\t.section .drectve\n\n"
            "\t.ascii \" -export:g@12\"\n"
            "\t.ascii \" -export:@h@8\"\n"
            "\t.ascii \" -export:d,data\"\n"
            "\t.ascii \" -export:f\"\n");
}

TEST_F(Pe, DefRecordsAndUniqueSections) {
  // The last argument chooses the storage class: 2 for a public symbol, 3 for a static one.
  // Ordinary names get a leading underscore, while the fastcall name below gets @ in its place.
  EXPECT_EQ(written(ASM_ATT, [](FILE *f) { i386_pe_output_def_directive(f, "f", 1); }),
            "\t.def\t_f;\t.scl\t2;\t.type\t32;\t.endef\n");
  EXPECT_EQ(written(ASM_ATT, [](FILE *f) { i386_pe_output_def_directive(f, "+h@8", 0); }),
            "\t.def\t@h@8;\t.scl\t3;\t.type\t32;\t.endef\n");

  // Referenced external functions get their record at the end, once.
  tree used = identifier_from_string("used");
  used->asm_written_flag = 0;  // the identifier outlives the test
  // Only names that are referenced get a record, so "unused" below leaves no trace.
  mark_identifier_referenced(used);
  used->public_flag = 1;
  i386_pe_record_external_function("used");
  i386_pe_record_external_function("unused");
  i386_pe_record_external_function("used");
  EXPECT_EQ(written(ASM_ATT, i386_pe_output_file_end), "\t.def\t_used;\t.scl\t2;\t.type\t32;\t.endef\n");

  tree fn = declaration(FUNCTION_DECL, "f", function_type({std_void_type}, attribute("stdcall")));
  decl_assembler_name(fn) = identifier_from_string("@e.f@0");
  i386_pe_unique_section(fn, 0);
  // The section is named after the bare function: mark and decoration are stripped from @e.f@0.
  // The prefix shows the kind of contents, .text, .rdata or .data.
  EXPECT_STREQ(string_pointer(as_decl(fn)->section_name), ".text$f");
  tree constant = declaration(VAR_DECL, "c", std_int_type);
  constant->readonly_flag = 1;
  decl_initial(constant) = make_int_cst(1, 0);
  decl_initial(constant)->constant_flag = 1;
  i386_pe_unique_section(constant, 0);
  EXPECT_STREQ(string_pointer(as_decl(constant)->section_name), ".rdata$c");
  tree variable = declaration(VAR_DECL, "w", std_int_type);
  i386_pe_unique_section(variable, 0);
  EXPECT_STREQ(string_pointer(as_decl(variable)->section_name), ".data$w");
}

TEST_F(Pe, HookRecord) {
  EXPECT_STREQ(target_hooks.byte_op, "\t.byte\t");
  EXPECT_STREQ(target_hooks.aligned_ops[1], "\t.long\t");
  EXPECT_STREQ(target_hooks.unaligned_ops[2], "\t.quad\t");
  EXPECT_EQ(target_hooks.aligned_ops[3], nullptr);
  EXPECT_EQ(target_hooks.unaligned_ops[3], nullptr);
  EXPECT_STREQ(target_hooks.open_paren, "");
  EXPECT_EQ(target_hooks.have_named_sections, 1);
  EXPECT_EQ(target_hooks.have_ctors_dtors, 1);
  EXPECT_EQ(target_hooks.jumps_frozen_p(), 0);
  EXPECT_EQ(target_hooks.section_type_flags, i386_pe_section_type_flags);
  // A function carrying a target attribute is never inlined; others may be.
  EXPECT_EQ(target_hooks.function_attribute_inlinable_p(nullptr), 0);
  tree stdcall = declaration(FUNCTION_DECL, "f", function_type({std_void_type}, attribute("stdcall")));
  EXPECT_EQ(target_attributes_allow_inline_p(stdcall), 0);
  tree exported = declaration(FUNCTION_DECL, "g", function_type({std_void_type}, nullptr), attribute("dllexport"));
  EXPECT_EQ(target_attributes_allow_inline_p(exported), 0);
  // The noinline attribute is not one of the target's own, so this check lets the function pass;
  // keeping it out of line is left to other code.
  tree plain = declaration(FUNCTION_DECL, "h", function_type({std_void_type}, attribute("noinline")));
  EXPECT_EQ(target_attributes_allow_inline_p(plain), 1);
  int rows = 0;
  // A row with a null name ends the table and is not counted.
  for (const attribute_spec *a = target_hooks.attribute_table; a->name; a++) rows++;
  EXPECT_EQ(rows, 7);
}

}  // namespace
