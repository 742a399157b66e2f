/*
 * Sets up the state behind the output tests and builds small trees for them. Compiler output goes
 * to a temporary file, and text() returns what was added since the last read. enter_function()
 * installs a zeroed function context that stays owned by the fixture until leave_function(), which
 * TearDown also calls.
 */
#include "tests/unit/output/output_fixture.h"

#include <cstring>

#include "core/toplev.h"
#include "output/final.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "tests/unit/rtl/rtl_environment.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment(init_varasm_tables));

}  // namespace

void OutputTest::SetUp() {
  DriverState::SetUp();
  // The register tables of a fresh run: no global register variables.
  init_register_sets();
  varasm_reset();
  stream = std::tmpfile();
  asm_output = stream;
  read_up_to = 0;
  final_unit_init("t.c");
  init_emit_status();
}

void OutputTest::TearDown() {
  leave_function();
  free_emit_status(current_emit_status);
  asm_output = nullptr;
  std::fclose(stream);
  DriverState::TearDown();
}

std::string OutputTest::text() {
  // A stream must be flushed or repositioned between writing and reading. Reading up to end of
  // file leaves the position there, so later output is appended.
  std::fflush(stream);
  std::fseek(stream, read_up_to, SEEK_SET);
  std::string result;
  for (int c; (c = std::fgetc(stream)) != EOF;) result += static_cast<char>(c);
  read_up_to = std::ftell(stream);
  return result;
}

void OutputTest::enter_function(const char *name) {
  // Frees the context of an earlier call, so a test may enter several functions in turn.
  leave_function();
  function = static_cast<function_context *>(std::calloc(1, sizeof(function_context)));
  init_varasm_function_status(function);
  current_function = function;
  current_function_tree = make_function(name);
}

void OutputTest::leave_function() {
  if (!function) return;
  if (current_function == function) current_function = nullptr;
  current_function_tree = nullptr;
  free_varasm_function_status(function);
  std::free(function);
  function = nullptr;
}

tree make_variable(const char *name, tree type, bool is_public) {
  tree decl = build_decl_node(VAR_DECL, identifier_from_string(name), type);
  decl->static_flag = 1;
  decl->public_flag = is_public;
  return decl;
}

tree make_function(const char *name) {
  tree decl = build_decl_node(FUNCTION_DECL, identifier_from_string(name),
                              function_type_returning(std_int_type, nullptr));
  decl->public_flag = 1;
  return decl;
}

tree int_constant(int32_t value, tree type) {
  // The high word extends the sign: -1 is stored as 0xffffffff with high word -1.
  tree c = make_int_cst(uint32_t(value), value < 0 ? -1 : 0);
  c->type = type;
  return c;
}

tree array_of(tree element, int count) {
  // The index type takes the highest index, not the count: 3 elements run up to 2.
  tree type = array_type_of(element, index_type_up_to(int_constant(count - 1, size_type)));
  layout_type(type);
  return type;
}

tree string_constant(const char *text) {
  // The length includes the terminating null, so "ab" gives an array of 3 chars.
  int length = int(std::strlen(text)) + 1;
  tree s = make_string_cst(length, text);
  s->type = array_of(std_char_type, length);
  return s;
}
