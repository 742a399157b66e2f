// The compilation sequence, the pass driver's dump files and the helpers
// of the driver.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/opts.h"
#include "core/toplev.h"
#include "decl_fixture.h"
#include "driver_fixture.h"
#include "regalloc/global.h"
#include "core/vgc.h"
#include "rtl/emit-rtl.h"

// Global allocation stands in here, so that a test can make it fail; it
// does nothing and succeeds otherwise, since these tests' functions have
// no insns to allocate.
static int (*standin_global_alloc)(FILE *);
int global_alloc(FILE *dump) { return standin_global_alloc ? standin_global_alloc(dump) : 0; }
// The declarations of these tests are no full trees: their external
// declaration to the assembler output is only recorded.
static tree standin_external_decl;
void assemble_external(tree decl) { standin_external_decl = decl; }

namespace {

std::string read_file(const std::string &name) {
  std::string text;
  if (std::FILE *f = std::fopen(name.c_str(), "r")) {
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
  }
  return text;
}

bool exists(const std::string &name) { return access(name.c_str(), F_OK) == 0; }

void write_file(const std::string &name, const std::string &text) {
  std::FILE *f = std::fopen(name.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// The exit status of a test's child process: 1 after failed checks,
// which it writes on its standard error (a child's own report is
// suppressed), 0 otherwise.
int child_status() {
  const ::testing::TestResult *result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result->total_part_count(); i++) {
    const ::testing::TestPartResult &part = result->GetTestPartResult(i);
    if (part.failed())
      std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(), part.message());
  }
  std::fflush(nullptr);
  return ::testing::Test::HasFailure() ? 1 : 0;
}

// A fresh directory for the files of one test.
std::string fresh_directory() {
  std::string dir = ::testing::TempDir() + "driverXXXXXX";
  std::vector<char> buffer(dir.begin(), dir.end());
  buffer.push_back(0);
  EXPECT_NE(mkdtemp(buffer.data()), nullptr);
  return buffer.data();
}

class Driver : public DriverState {
protected:
  void SetUp() override {
    DriverState::SetUp();
    dir = fresh_directory();
  }
  // The dump files present for base x.c, by their suffix after "x.c.".
  std::vector<std::string> dumps() {
    std::vector<std::string> found;
    for (int i = 0; i < DFI_MAX; i++) {
      char sequence[8];
      std::snprintf(sequence, sizeof sequence, "%02d.", i);
      std::string suffix = sequence + std::string(dump_file_table[i].suffix);
      if (exists(dir + "/x.c." + suffix)) found.push_back(suffix);
    }
    return found;
  }
  // A run of compiler_main makes the standard nodes and the front end's
  // file-scope bindings, once per process: each run goes in a child with
  // the checks of its results (a fresh process, with a directory of its
  // own). The test fails when a check there fails.
  template <class F>
  void in_child(F run_and_check) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
          run_and_check();
          std::_Exit(child_status());
        },
        ::testing::ExitedWithCode(0), "");
  }
  std::string dir, base;
};


TEST_F(Driver, DumpsOfTheLevelZeroPasses) {
  process({"-da"});
  base = dir + "/x.c";
  dump_base = base.c_str();
  write_file(base + ".03.jump", "stale text of an earlier run\n");

  test_decl f("f"), g("g");
  rest_of_compilation(f.node());
  rest_of_compilation(g.node());

  EXPECT_EQ(dumps(), (std::vector<std::string>{"00.rtl", "03.jump", "09.addressof", "13.cfg", "15.life", "20.lreg",
                                               "21.greg", "22.postreload", "23.flow2", "28.stack"}));
  // The first opening in the run truncates; the second function appends.
  EXPECT_EQ(read_file(base + ".03.jump"),
            "\n;; Function f\n\n\n\ntry_optimize_cfg iteration 1\n\n\n;; Function g\n\n\n\ntry_optimize_cfg iteration 1\n\n");
  EXPECT_EQ(read_file(base + ".28.stack"), "\n;; Function f\n\n\n;; Function g\n\n");
  EXPECT_EQ(pass_dump_stream, nullptr);
  EXPECT_EQ(reload_done + flow2_done + pseudo_creation_frozen, 0);
  EXPECT_EQ(messages(), "");
}

TEST_F(Driver, DumpsOfTheOptimisingPasses) {
  process({"-O2", "-da"});
  base = dir + "/x.c";
  dump_base = base.c_str();
  test_decl f("f");
  rest_of_compilation(f.node());
  EXPECT_TRUE(f.decl.common.asm_written_flag);
  EXPECT_EQ(dumps(), (std::vector<std::string>{"00.rtl",  "01.sibling", "03.jump",       "08.cse",   "09.addressof",
                                               "10.gcse", "11.loop",    "12.cse2",       "13.cfg",   "15.life",
                                               "16.combine", "17.ce",   "18.regmove",    "20.lreg",  "21.greg",
                                               "22.postreload", "23.flow2", "24.peephole2", "25.rnreg", "26.ce2",
                                               "27.sched2", "28.stack", "29.bbro"}));
  EXPECT_EQ(cse_finished, 1);
}

TEST_F(Driver, OnlyTheEnabledDumpsAndStopsBeforeThePasses) {
  process({"-dj", "-dr", "-fsyntax-only"});
  base = dir + "/x.c";
  dump_base = base.c_str();
  test_decl f("f");
  rest_of_compilation(f.node());
  EXPECT_EQ(dumps(), (std::vector<std::string>{"00.rtl"}));

  // -Wreturn-type still runs the jump pass, for its falls-off-the-end
  // warning, and stops there.
  warn_return_type = 1;
  for (dump_file_entry &row : dump_file_table) row.enabled = 1;
  rest_of_compilation(f.node());
  EXPECT_EQ(dumps(), (std::vector<std::string>{"00.rtl", "03.jump"}));

  // Errors stop a function before its passes.
  warn_return_type = 0;
  flag_syntax_only = 0;
  diag_error("earlier");
  rest_of_compilation(f.node());
  EXPECT_EQ(dumps(), (std::vector<std::string>{"00.rtl", "03.jump"}));
}

TEST_F(Driver, InlineFunctionsThatCannotBeSavedAreWritten) {
  process({"-O2", "-da"});
  base = dir + "/x.c";
  dump_base = base.c_str();

  // A static inline function is deferred for inlining; when nothing could
  // be saved for it (here it has no insns) it goes through the passes and
  // is written at once instead of being lost.
  test_decl f("f");
  f.decl.inline_flag = 1;
  f.decl.common.public_flag = 0;
  rest_of_compilation(f.node());
  EXPECT_EQ(decl_saved_insns(f.node()), nullptr);
  std::vector<std::string> written = dumps();
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.front(), "00.rtl");
  EXPECT_EQ(written.back(), "29.bbro");
  EXPECT_FALSE(f.decl.defer_output);
  EXPECT_TRUE(f.decl.common.asm_written_flag);
  EXPECT_TRUE(f.decl.common.nothrow_flag);

  // A function nested in an extern inline one loses its body and is not
  // even listed.
  test_decl outer("outer"), nested("nested");
  outer.decl.inline_flag = outer.decl.external_flag = 1;
  nested.decl.context = outer.node();
  nested.decl.initial = nested.node();
  rest_of_compilation(nested.node());
  EXPECT_EQ(nested.decl.initial, nullptr);
  EXPECT_EQ(read_file(base + ".00.rtl"), "\n;; Function f\n\n");
}

// A function whose allocation fails gets no further passes and no
// output.  Allocation reports why it fails; a failure that reported
// nothing is an internal error rather than a function lost in silence.
TEST_F(Driver, FailedAllocationEndsTheFunction) {
  process({"-O1", "-da"});
  base = dir + "/x.c";
  dump_base = base.c_str();
  test_decl f("f");

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto silent_failure = [&f] {
    global_diag_buffer->stream = stderr;
    standin_global_alloc = [](FILE *) { return 1; };
    rest_of_compilation(f.node());
  };
  EXPECT_EXIT(silent_failure(), ::testing::ExitedWithCode(1),
              "^compiler: Internal compiler error in rest_of_compilation, at toplev.c:3343\n");

  standin_global_alloc = [](FILE *) {
    diag_error("unable to allocate");
    return 1;
  };
  rest_of_compilation(f.node());
  standin_global_alloc = nullptr;
  EXPECT_EQ(dumps().back(), "21.greg");
  EXPECT_EQ(pass_dump_stream, nullptr);
  EXPECT_EQ(messages(), "compiler: unable to allocate\n");
}

// The warnings about file-scope declarations at the end of the file.
TEST_F(Driver, UnusedAndUndefinedFileScopeDeclarations) {
  struct row {
    const char *name;
    tree_code code;
    void (*shape)(test_decl &);
  } rows[] = {
      {"declared", FUNCTION_DECL, [](test_decl &d) { d.decl.external_flag = 1; }},
      {"unused_fn", FUNCTION_DECL, [](test_decl &) {}},
      {"inline_fn", FUNCTION_DECL, [](test_decl &d) { d.decl.inline_flag = 1; }},
      {"used_fn", FUNCTION_DECL, [](test_decl &d) { d.decl.common.used_flag = 1; }},
      {"public_fn", FUNCTION_DECL, [](test_decl &d) { d.decl.common.public_flag = 1; }},
      {"unused_var", VAR_DECL, [](test_decl &) {}},
      {"const_var", VAR_DECL, [](test_decl &d) { d.decl.common.readonly_flag = 1; }},
      {"register_var", VAR_DECL, [](test_decl &d) { d.decl.regdecl_flag = 1; }},
      {"system_var", VAR_DECL, [](test_decl &d) { d.decl.in_system_header_flag = 1; }},
      {"name_used_var", VAR_DECL, [](test_decl &d) { d.name.common.used_flag = 1; }},
  };
  constexpr int count = sizeof rows / sizeof rows[0];
  std::vector<test_decl> decls;
  decls.reserve(count);
  std::vector<tree> vector;
  for (int i = 0; i < count; i++) {
    test_decl &d = decls.emplace_back(rows[i].name, rows[i].code);
    d.decl.common.public_flag = 0;
    d.decl.common.static_flag = 1;
    if (rows[i].code == FUNCTION_DECL) d.decl.initial = d.node();  // a body
    d.decl.file = "x.c";
    d.decl.line = i + 1;
    rows[i].shape(d);
    if (d.decl.external_flag) d.decl.initial = nullptr;
    vector.push_back(d.node());
  }

  // Nothing without the unused warnings.
  process({});
  check_global_decls(vector.data(), count);
  EXPECT_EQ(messages(), "");

  fresh();
  process({"-Wunused"});
  check_global_decls(vector.data(), count);
  EXPECT_EQ(messages(),
            "x.c:1: warning: `declared' declared `static' but never defined\n"
            "x.c:2: warning: `unused_fn' defined but not used\n"
            "x.c:6: warning: `unused_var' defined but not used\n");
  // The undefined function is made public and declared external.
  EXPECT_TRUE(decls[0].decl.common.public_flag);
  EXPECT_EQ(standin_external_decl, decls[0].node());
}

TEST_F(Driver, UnopenableDumpIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  process({"-dr"});
  auto run = [] {
    global_diag_buffer->stream = stderr;
    dump_base = "/nonexistent-dir/x.c";
    open_pass_dump(DFI_rtl, nullptr);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
              "^compiler: No such file or directory: can't open /nonexistent-dir/x.c.00.rtl\n$");
}

TEST_F(Driver, CompilesAnEmptyFileIntoItsAssemblerFile) {
  std::string input = dir + "/prog.c";
  write_file(input, "");
  set_words({"-quiet", "-O2", "-dc", input}, "/some/where/compiler");
  in_child([&] {
    EXPECT_EQ(compiler_main(static_cast<int>(storage.size()), pointers.data()), 0);
    EXPECT_STREQ(program_name, "compiler");
    EXPECT_EQ(read_file(dir + "/prog.s"), "\t.file\t\"prog.c\"\n");
    // The combiner's totals go into its dump at the end of the file.
    EXPECT_TRUE(exists(dir + "/prog.c.16.combine"));
  });
}

// The back end's start-up registers the list-node caches with the
// collector, which empties them: a node released before a collection is
// never handed out after it, when its memory may hold another object.
// (In a child: the collection would free what later runs of this
// process still hold.)
TEST_F(Driver, CollectionsEmptyTheListNodeCaches) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string input = dir + "/empty.c";
  write_file(input, "");
  set_words({"-quiet", input});
  EXPECT_EXIT(
      {
        if (compiler_main(static_cast<int>(storage.size()), pointers.data()) != 0) std::exit(2);
        // The node stays alive, so a fresh node cannot take its place.
        rtx node = gen_rtx_fmt_ue(INSN_LIST, VOID, nullptr, nullptr);
        gc_register_rtx_root(&node, 1);
        release_insn_list_node(node);
        gc_allocated_last = 0;
        gc_collect();
        std::exit(cached_insn_list_node(nullptr, nullptr) == node ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Driver, MissingProgramName) {
  // Without any word there is no input file: the dump base and the
  // assembler file take the default name.
  in_child([&] {
    ASSERT_EQ(chdir(dir.c_str()), 0);
    char *words[] = {nullptr};
    EXPECT_EQ(compiler_main(0, words), 0);
    EXPECT_STREQ(program_name, "compiler");
    EXPECT_EQ(read_file(dir + "/vraxdump.s"), "\t.file\t\"<stdin>\"\n");
  });
}

TEST_F(Driver, VerboseAssemblerKeepsTheBannerInComments) {
  std::string input = dir + "/v.c";
  write_file(input, "");
  set_words({"-quiet", "-fverbose-asm", input});
  in_child([&] {
    EXPECT_EQ(compiler_main(static_cast<int>(storage.size()), pointers.data()), 0);
    std::string text = read_file(dir + "/v.s");
    ASSERT_EQ(text.substr(0, 15), "\t.file\t\"v.c\"\n #");
    // After the file directive, every line is a comment or empty.
    size_t start = text.find('\n') + 1;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      EXPECT_TRUE(line.empty() || line.compare(0, 2, " #") == 0) << line;
    }
    EXPECT_NE(text.find(" # Quelm C version 1.2\n"), std::string::npos);
    EXPECT_NE(text.find(" # options enabled: "), std::string::npos);
  });
}

TEST(DriverHelpers, Logarithms) {
  struct {
    uint64_t x;
    int exact, floor;
  } cases[] = {{0, -1, -1}, {1, 0, 0}, {2, 1, 1}, {3, -1, 1}, {4096, 12, 12}, {4097, -1, 12},
               {uint64_t(1) << 63, 63, 63}, {~uint64_t(0), -1, 63}};
  for (auto &c : cases) {
    EXPECT_EQ(log2_if_power_of_two(c.x), c.exact) << c.x;
    EXPECT_EQ(log2_floor(c.x), c.floor) << c.x;
  }
}

TEST(DriverHelpers, StripFileExtension) {
  struct {
    const char *name, *stripped;
  } cases[] = {{"prog.c", "prog"},    {"d/prog.c", "d/prog"}, {"a.long", "a"}, {"a.longer", "a.longer"},
               {"x.tar.gz", "x.tar"}, {"a.b/cd", "a.b/cd"},   {"a.b\\cd", "a.b\\cd"}, {".c", ".c"},
               {"c.", "c."},          {"", ""}};
  for (auto &c : cases) {
    std::string name = c.name;
    strip_file_extension(name.data(), static_cast<int>(name.size()));
    EXPECT_STREQ(name.c_str(), c.stripped) << c.name;
  }
}

TEST(DriverHelpers, QuotedStringsAndFileDirective) {
  std::FILE *out = std::tmpfile();
  output_quoted_string(out, "a\"b\\c\n\x7f\xe9 ");
  std::fputc('|', out);
  write_file_directive(out, "dir\\sub/name.c");
  std::string text = read_stream(out);
  std::fclose(out);
  EXPECT_EQ(text, "\"a\\\"b\\\\c\\012\\177\\351 \"|\t.file\t\"name.c\"\n");
}

TEST(DriverHelpers, SourcePositionStack) {
  reset_compiler_state();
  push_srcloc("main.c", 0);
  current_line = 12;
  push_srcloc("h.h", 1);
  EXPECT_STREQ(srcloc_stack->next->file, "main.c");
  EXPECT_EQ(srcloc_stack->next->line, 12);
  current_line = 30;
  int ticks = srcloc_ticks;
  pop_srcloc();
  EXPECT_STREQ(current_input_name, "main.c");
  EXPECT_EQ(current_line, 12);
  EXPECT_EQ(srcloc_ticks, ticks + 1);
  EXPECT_EXIT(pop_srcloc(), ::testing::ExitedWithCode(1), "Internal compiler error in pop_srcloc");
  reset_compiler_state();
}

}  // namespace
