// The reader as the compiler uses it: registered pragma handlers, the
// callbacks of directives, padding around expansions, and the definitions
// as text.
#include <gtest/gtest.h>

#include "reader_fixture.h"

namespace {

std::vector<std::string> seen;

void pack_handler(pp_reader *reader) {
  std::string words = "pack";
  for (const pp_token *t = pp_next_token(reader); t->type != CPP_EOF; t = pp_next_token(reader))
    words += std::string(" ") + reinterpret_cast<const char *>(pp_token_as_text(reader, t));
  seen.push_back(words);
}

void other_handler(pp_reader *) {}

void unknown_pragma(pp_reader *reader, uint32_t line) {
  std::string words = "unknown " + std::to_string(line);
  for (const pp_token *t = pp_next_token(reader); t->type != CPP_EOF; t = pp_next_token(reader))
    words += std::string(" ") + reinterpret_cast<const char *>(pp_token_as_text(reader, t));
  seen.push_back(words);
}

void on_define(pp_reader *reader, uint32_t line, pp_node *node) {
  // The predefined macros come first; only the file's are kept.
  if (line > 1)
    seen.push_back("define " + std::to_string(line) + " " +
                   reinterpret_cast<const char *>(cpp_macro_definition(reader, node)));
}

void on_undef(pp_reader *, uint32_t line, pp_node *node) {
  seen.push_back("undef " + std::to_string(line) + " " +
                 reinterpret_cast<const char *>(pp_node_name(node)));
}

void on_ident(pp_reader *, uint32_t line, const pp_string *text) {
  seen.push_back("ident " + std::to_string(line) + " " + reinterpret_cast<const char *>(text->text));
}

TEST(Pragmas, HandlersAndCallbacks) {
  seen.clear();
  TestReader r("\n#pragma pack(push, 4)\n#define X pack\n#pragma X\n#pragma other\n"
               "#pragma VRAX other\n#define F(a, ...) a ## __VA_ARGS__\n#undef X\n#ident \"id\"\n"
               "_Pragma(\"pack(1)\") end");
  pp_callbacks *cb = pp_get_callbacks(r.get());
  cb->unknown_pragma = unknown_pragma;
  cb->define = on_define;
  cb->undef = on_undef;
  cb->ident = on_ident;
  pp_register_pragma(r.get(), nullptr, "pack", pack_handler);
  pp_register_pragma(r.get(), "space", "other", other_handler);
  std::vector<std::string> tokens = r.tokens();
  EXPECT_EQ(tokens, (std::vector<std::string>{"CPP_NAME end"}));
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "pack ( push , 4 )",
                      "define 3 X pack",
                      "unknown 4 X",
                      "unknown 5 other",
                      "unknown 6 VRAX other",
                      "define 7 F(a,...) a ## __VA_ARGS__",
                      "undef 8 X",
                      "ident 9 id",
                      "pack ( 1 )",
                  }));
}

TEST(Pragmas, RegistrationConflictsAreInternalErrors) {
  TestReader r("");
  pp_register_pragma(r.get(), nullptr, "mine", other_handler);
  EXPECT_EQ(pp_error_count(r.get()), 0u);
  // Each of these ends the reader's work.
  const struct {
    const char *space, *name;
    pp_pragma_handler handler;
  } conflicts[] = {
      {nullptr, "mine", other_handler},   // already registered
      {"VRAX", "poison", other_handler},  // already registered in a namespace
      {nullptr, "VRAX", other_handler},   // a namespace
      {"mine", "x", other_handler},       // a pragma, not a namespace
      {nullptr, "new", nullptr},          // no handler
  };
  for (const auto &c : conflicts) {
    TestReader fresh("");
    pp_register_pragma(fresh.get(), nullptr, "mine", other_handler);
    pp_register_pragma(fresh.get(), c.space, c.name, c.handler);
    EXPECT_EQ(pp_error_count(fresh.get()), 1000u) << c.name;
  }
}

TEST(Expansion, PaddingSeparatesExpansions) {
  // A client that skips padding sees the tokens alone; the padding tells a
  // printer where a space keeps "-" and "-" apart.
  TestReader r("#define E\n#define ID(x) x\n-E- ID(+)+");
  std::vector<std::string> kinds;
  for (const pp_token *t = pp_next_token(r.get()); t->type != CPP_EOF; t = pp_next_token(r.get()))
    kinds.push_back(t->type == CPP_PADDING ? "pad" : pp_token_type_name(t->type));
  EXPECT_EQ(kinds, (std::vector<std::string>{"-", "pad", "pad", "-", "pad", "+", "pad", "pad", "+"}));
}

TEST(Expansion, BackingUpInAMacroContext) {
  TestReader r("#define L a b c\nL");
  EXPECT_EQ(pp_next_token(r.get())->type, CPP_PADDING);
  const pp_token *a = pp_next_token(r.get());
  pp_backup_tokens(r.get(), 1);
  EXPECT_EQ(pp_next_token(r.get()), a);
  EXPECT_EQ(pp_error_count(r.get()), 0u);
  // Only one token can be stepped back there.
  pp_backup_tokens(r.get(), 2);
  EXPECT_EQ(pp_error_count(r.get()), 1000u);
}

}  // namespace
