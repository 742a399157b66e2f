// Set-up shared by the tests of the i386 expanders.
#include "tests/unit/target-i386/expand_fixture.h"

#include <regex>

#include "expand/expr.h"
#include "expand/optabs.h"
#include "output/varasm.h"
#include "target-i386/i386.h"

// Copies current_emit_status into the function, so a live emit status must exist before this runs.
// That shared state is why emitted() sees what the expanders add while this function is current.
void ExpandTest::begin_function() {
  init_operation_tables();
  function = function_context{};
  ix86_machine_status_init(&function);
  function.emit_part = current_emit_status;
  current_function = &function;
  alloc_expr_expansion_state();
  init_varasm_function_status(&function);
}

void ExpandTest::end_function() {
  free_varasm_function_status(&function);
  release_expr_expansion_state(&function);
  current_function = nullptr;
  ix86_machine_status_free(&function);
}

void ExpandTest::SetUp() {
  TargetTest::SetUp();
  run({});
  begin_function();
}

void ExpandTest::TearDown() {
  end_function();
  TargetTest::TearDown();
}

// The order matters: the old function ends, its emit status is freed, the options are processed,
// and a new function begins on a fresh status. Pseudo numbers then start again at 58, which the
// expected texts rely on.
void ExpandTest::start(std::vector<std::string> words) {
  end_function();
  free_emit_status(current_emit_status);
  run(std::move(words));
  init_emit_status();
  begin_function();
}

std::string flat(rtx x) {
  std::string text = rtl_text(x);
  // One line; no hexadecimal forms of constants, no memory attributes.
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  // "(const_int 255 [0xff])" becomes "(const_int 255)", and a memory's " [0 S4 A32]" goes too. The
  // vector of a parallel stays, since its bracket does not open on a digit.
  text = std::regex_replace(text, std::regex(" \\[(0x[0-9a-f]+|[0-9]+( [A-Z][^\\]]*)?)\\]"), "");
  text = std::regex_replace(text, std::regex("\\[ +"), "[");
  text = std::regex_replace(text, std::regex(" +\\]"), "]");
  text = std::regex_replace(text, std::regex("\\] \\)"), "])");
  text = std::regex_replace(text, std::regex("([A-Za-z])\\["), "$1 [");
  return text;
}

static std::string insn_line(rtx insn) {
  switch (code_of(insn)) {
    case INSN: return flat(insn_pattern(insn));
    case JUMP_INSN: return "jump " + flat(insn_pattern(insn));
    case CALL_INSN: return "call " + flat(insn_pattern(insn));
    case CODE_LABEL: return "label " + std::to_string(label_number(insn)) + " uses " + std::to_string(label_uses(insn));
    case BARRIER: return "barrier";
    default: return rtx_name(code_of(insn));
  }
}

std::vector<std::string> insn_lines(rtx first) {
  std::vector<std::string> lines;
  for (rtx insn = first; insn; insn = insn_next(insn)) lines.push_back(insn_line(insn));
  return lines;
}

std::vector<std::string> emitted() { return insn_lines(chain_first_insn()); }

std::vector<std::string> result_lines(rtx result) {
  // A bare pattern is printed without a "jump" or "call" prefix, as no insn surrounds it. An empty
  // SEQUENCE gives an empty list.
  if (code_of(result) != SEQUENCE) return {flat(result)};
  std::vector<std::string> lines;
  for (int i = 0; i < rtx_vec_len(result, 0); i++) lines.push_back(insn_line(rtx_vec_elt(result, 0, i)));
  return lines;
}
