// Set-up shared by the RTL tests.
#include "tests/unit/rtl/rtl_test.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/recog.h"
#include "core/langhooks.h"
#include "target-i386/i386.h"
#include "tests/unit/rtl/rtl_environment.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Initialising this variable registers the environment before main starts the tests. The test
// framework takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

}  // namespace

// The tests share one process and change these globals freely, so each test starts by putting them
// back.
void RtlTest::SetUp() {
  diag_initialize_global_context();
  current_input_name = "t.c";
  current_line = 1;
  opt_level = 0;
  pic_level = 0;
  flag_strict_aliasing = 0;
  flag_dump_unnumbered = 0;
  reload_done = 0;
  reload_running = 0;
  no_new_pseudos = 0;
  concat_pseudos = 0;
  compare_function_value_regs = 0;
  volatile_operands_ok = 0;
  no_line_numbers = 0;
  standin_added_clobbers_hard_reg = 0;
  target_flags = TARGET_DEFAULT_FLAGS;
  for (unsigned char &fixed : hard_reg_is_fixed) fixed = 0;
  // Undoes a change group that an earlier test left open; otherwise its entries would count as
  // pending in this test.
  cancel_pending_changes(0);
  init_emit_status();
}

// The register records go with the function's insns: a later test grows
// a table of its own from nothing.
void RtlTest::TearDown() {
  free_reg_info_table();
  free_emit_status(current_emit_status);
}

rtx parallel(std::initializer_list<rtx> elements) {
  std::vector<rtx> v(elements);
  return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_from_array(int(v.size()), v.data()));
}

rtx sequence(std::initializer_list<rtx> insns) {
  // The list is copied because its elements are const, while the vector offers plain rtx storage.
  std::vector<rtx> v(insns);
  rtvec vec = new_rtvec(int(v.size()));
  for (size_t i = 0; i < v.size(); i++) rtvec_elt(vec, int(i)) = v[i];
  return gen_rtx_fmt_E(SEQUENCE, VOID, vec);
}

template <class F>
static std::string capture(F print) {
  char *text = nullptr;
  size_t size = 0;
  // The stream allocates the buffer and fills in both variables. They are dependable only after
  // the stream is closed, and the buffer must then be freed, so the text is copied in between.
  FILE *stream = open_memstream(&text, &size);
  print(stream);
  std::fclose(stream);
  std::string result(text, size);
  std::free(text);
  return result;
}

std::string rtl_text(rtx x) {
  // Starts at indentation 0, and the expected texts in the tests depend on the line breaks and
  // spacing this produces.
  return capture([x](FILE *stream) { print_rtx_indented(stream, x, 0); });
}

std::string chain_text(rtx first) {
  return capture([first](FILE *stream) { dump_insn_sequence(stream, first); });
}
