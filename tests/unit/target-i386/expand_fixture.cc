// Set-up shared by the tests of the i386 expanders.
#include "tests/unit/target-i386/expand_fixture.h"

#include "target-i386/i386.h"

void ExpandTest::SetUp() {
  TargetTest::SetUp();
  function = function_context{};
  ix86_machine_status_init(&function);
  function.emit = current_emit_status;
  current_function = &function;
}

void ExpandTest::TearDown() {
  current_function = nullptr;
  ix86_machine_status_free(&function);
  TargetTest::TearDown();
}

void ExpandTest::start(std::vector<std::string> words) {
  current_function = nullptr;
  ix86_machine_status_free(&function);
  run(std::move(words));
  function = function_context{};
  ix86_machine_status_init(&function);
  function.emit = current_emit_status;
  current_function = &function;
}

std::string flat(rtx x) {
  std::string text = rtl_text(x);
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\n') {
      while (i + 1 < text.size() && text[i + 1] == ' ') i++;
      out += ' ';
    } else if (text.compare(i, 4, " [0x") == 0) {
      i = text.find(']', i);
    } else {
      out += text[i];
    }
  }
  return out;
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
  if (code_of(result) != SEQUENCE) return {flat(result)};
  std::vector<std::string> lines;
  for (int i = 0; i < rtx_vec_len(result, 0); i++) lines.push_back(insn_line(rtx_vec_elt(result, 0, i)));
  return lines;
}
