// Diagnostics: prefixes, counting, -w and -Werror, the include trail and
// the function line, line wrapping, the directives of the message printer
// and the failure paths.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "decl_fixture.h"
#include "driver_fixture.h"

namespace {

using Diagnostics = DriverState;

// The tests report through the diagnostic calls and compare the captured text with messages(), so
// a change of wording, order or spacing shows up. Position, flags and current function are globals
// that a test sets before it reports; DriverState resets them around it, which also brings the
// counters back to zero. The death tests send the stream to stderr, where gtest reads the child's
// output. The last test has no fixture, so that it runs without any set-up.
test_decl decl_f("f"), decl_g("g");

// With no current_input_name the prefix is the program name, which fresh() sets to "compiler". A
// position given to diag_error_at_line takes the place of the current one for that message only:
// the sorry after it is back at a.c:7.
TEST_F(Diagnostics, PrefixesWithAndWithoutPosition) {
  diag_error("no position %d", 1);
  diag_warning("no position %s", "either");
  current_input_name = "a.c";
  current_line = 7;
  diag_error("at %s", "line");
  diag_warning("careful");
  diag_error_at_line("b.c", 3, "given");
  diag_sorry("nested %s", "functions");
  EXPECT_EQ(messages(),
            "compiler: no position 1\n"
            "compiler: warning: no position either\n"
            "a.c:7: at line\n"
            "a.c:7: warning: careful\n"
            "b.c:3: given\n"
            "a.c:7: sorry, not implemented: nested functions\n");
  // Two diag_error calls and one diag_error_at_line. The sorry has a counter of its own and does
  // not raise this one.
  EXPECT_EQ(diag_error_count(), 2 + 1);
  EXPECT_EQ(diag_warning_count(), 2);
  EXPECT_EQ(diag_sorry_count(), 1);
}

TEST_F(Diagnostics, WarningsSuppressedByWButNotErrorsOrSorry) {
  no_warnings = 1;
  diag_warning("hidden");
  diag_pedwarn("hidden too");
  diag_error("shown");
  diag_sorry("also shown");
  EXPECT_EQ(messages(), "compiler: shown\ncompiler: sorry, not implemented: also shown\n");
  EXPECT_EQ(diag_warning_count(), 0);

  // no_warnings is still 1 here. The pedwarn gets through because it is now an error, and the
  // count of 2 is "shown" plus this one.
  pedantic_as_errors = 1;
  diag_pedwarn("an error now");
  EXPECT_EQ(diag_error_count(), 2);
}

TEST_F(Diagnostics, SystemHeaderWarningsNeedWsystemHeaders) {
  in_system_header = 1;
  diag_warning("dropped");
  warn_system_headers = 1;
  diag_warning("kept");
  EXPECT_EQ(messages(), "compiler: warning: kept\n");
}

TEST_F(Diagnostics, WerrorCountsWarningsAsErrorsAfterOneNotice) {
  warn_error = 1;
  diag_warning("first");
  diag_warning("second");
  EXPECT_EQ(messages(),
            "compiler: warnings being treated as errors\n"
            "compiler: warning: first\n"
            "compiler: warning: second\n");
  // The notice is not counted: two warnings give 2 errors, not 3.
  EXPECT_EQ(diag_error_count(), 2);
  EXPECT_EQ(diag_warning_count(), 0);
}

TEST_F(Diagnostics, IncludeTrailOnceUntilTheNestingChanges) {
  push_srcloc("main.c", 0);
  // The line set after a push belongs to the file on top of the stack. The next push saves it as
  // the place of the include, which is how main.c:3 and inner.h:2 get into the trail.
  current_line = 3;
  push_srcloc("inner.h", 1);
  current_line = 2;
  push_srcloc("deep.h", 5);
  diag_error("one");
  diag_error("two");
  pop_srcloc();
  diag_error("three");
  EXPECT_EQ(messages(),
            "In file included from inner.h:2,\n"
            "                 from main.c:3:\n"
            "deep.h:5: one\n"
            "deep.h:5: two\n"
            "In file included from main.c:3:\n"
            "inner.h:2: three\n");
}

TEST_F(Diagnostics, FunctionLineOncePerFunctionAndAtTopLevel) {
  current_input_name = "x.c";
  current_line = 4;
  current_function_tree = decl_f.node();
  diag_error("a");
  diag_warning("b");
  // The function line depends on the function of the last message: "b" got none because f was
  // already named, while g is new. A null function counts as a change too and gives the "At top
  // level" line.
  current_function_tree = decl_g.node();
  diag_error("c");
  current_function_tree = nullptr;
  diag_error("d");
  EXPECT_EQ(messages(),
            "x.c: In function `f':\n"
            "x.c:4: a\n"
            "x.c:4: warning: b\n"
            "x.c: In function `g':\n"
            "x.c:4: c\n"
            "x.c: At top level:\n"
            "x.c:4: d\n");
}

TEST_F(Diagnostics, AnnouncedFunctionGetsNoFunctionLineButANewline) {
  current_input_name = "x.c";
  current_line = 9;
  current_function_tree = decl_f.node();
  // The announcement writes " f" and leaves the line open. It also makes f the function last
  // named, so the error only has to end that line before its own prefix.
  announce_function_name(decl_f.node());
  diag_error("oops");
  EXPECT_EQ(messages(), " f\nx.c:9: oops\n");
}

TEST_F(Diagnostics, PrinterDirectives) {
  // The null string prints as nothing, which leaves the two bars side by side. 8u comes out as 10
  // in octal and 255u as ff.
  diag_error("%% %c %d %i %u %o %x %ld %lu %lx %s|%s|", 'q', -5, 6, 7u, 8u, 255u, -9L, 10UL, 0xabUL, "str",
             static_cast<const char *>(nullptr));
  // The precision never reads past the end of the string.
  char text[4] = {'a', 'b', 'c', 0};
  diag_error("[%.*s] [%.*s]", 2, text, 100, text);
  EXPECT_EQ(messages(),
            "compiler: % q -5 6 7 10 ff -9 10 ab str||\n"
            "compiler: [ab] [abc]\n");
}

TEST_F(Diagnostics, DeclarationFormsNameAndPlaceTheDeclaration) {
  test_decl v("v", VAR_DECL);
  v.decl.file = "d.c";
  v.decl.line = 12;
  // The declaration's name fills the `%s', so the only argument, 3, belongs to %d. The %% in front
  // must not be taken for the directive that receives the name.
  diag_warning_for_decl(v.node(), "100%% sure `%s' is %d", 3);
  test_decl anonymous("", VAR_DECL);
  // Without a name the text in its place is "((anonymous))", and without a file the prefix falls
  // back to the program name.
  anonymous.decl.name = nullptr;
  diag_error_for_decl(anonymous.node(), "`%s' here");
  // Nothing at all for a declaration in a system header.
  v.decl.in_system_header_flag = 1;
  diag_pedwarn_for_decl(v.node(), "`%s' hidden");
  EXPECT_EQ(messages(),
            "d.c:12: warning: 100% sure `v' is 3\n"
            "compiler: `((anonymous))' here\n");
}

TEST_F(Diagnostics, DeprecatedDeclarationsAndTypes) {
  test_decl d("old", VAR_DECL);
  d.decl.file = "h.h";
  d.decl.line = 2;
  // The prefix shows where the declaration is used, here no position at all. Its own place, h.h:2,
  // appears only in the text.
  warn_if_deprecated(d.node());

  tree_type anonymous_struct{};
  anonymous_struct.common.code = RECORD_TYPE;
  tree type = reinterpret_cast<tree>(&anonymous_struct);
  // The same type is reported with more known each time: first neither name nor place, then the
  // place from the stub declaration, then the name as well. Once the flag is cleared the last call
  // adds no line.
  warn_if_deprecated(type);
  anonymous_struct.common.chain = d.node();   // the stub declaration
  warn_if_deprecated(type);
  anonymous_struct.name = reinterpret_cast<tree>(&d.name);
  warn_if_deprecated(type);

  warn_deprecated_declarations = 0;
  warn_if_deprecated(type);
  EXPECT_EQ(messages(),
            "compiler: warning: `old' is deprecated (declared at h.h:2)\n"
            "compiler: warning: type is deprecated\n"
            "compiler: warning: type is deprecated (declared at h.h:2)\n"
            "compiler: warning: `old' is deprecated (declared at h.h:2)\n");
}

TEST_F(Diagnostics, WrapsAtWordsAndRepeatsThePrefixOnlyWhenAsked) {
  current_input_name = "w.c";
  current_line = 1;
  // The first line takes 38 columns with its prefix and trailing space; "the" would make it 41, so
  // it moves down. By default the continuation is indented by three spaces instead of repeating
  // the prefix.
  diag_set_max_line_length(40);
  diag_error("the quick brown fox jumps over the lazy dog again and again");
  diag_set_prefixing_rule(DIAG_PREFIX_EVERY_LINE);
  diag_error("the quick brown fox jumps over the lazy dog again and again");
  EXPECT_EQ(messages(),
            "w.c:1: the quick brown fox jumps over \n"
            "   the lazy dog again and again\n"
            "w.c:1: the quick brown fox jumps over \n"
            "w.c:1: the lazy dog again and again\n");
}

TEST_F(Diagnostics, VerbatimWritesWithoutPrefixOrNewline) {
  // A position is set so that a prefix would show up if one were written.
  current_input_name = "v.c";
  write_verbatim("%s-%d", "plain", 2);
  EXPECT_EQ(messages(), "plain-2");
}

using DiagnosticsDeathTest = Diagnostics;

TEST_F(DiagnosticsDeathTest, InternalErrorsAndFatalErrors) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The lambdas run in the child process, where the stream must be stderr: EXPECT_EXIT does not
  // see the capture file.
  auto first_internal = [] {
    global_diag_buffer->stream = stderr;
    current_input_name = "i.c";
    current_line = 2;
    // The leading "../" is dropped from the path in the report.
    report_internal_abort("../src/toplev.c", 10, "some_function");
  };
  EXPECT_EXIT(first_internal(), ::testing::ExitedWithCode(1),
              "i.c:2: Internal compiler error in some_function, at src/toplev.c:10\n"
              "Please submit a full bug report,\nwith preprocessed source if appropriate.\nSee .* for "
              "instructions.\n");

  auto after_errors = [] {
    global_diag_buffer->stream = stderr;
    current_input_name = "i.c";
    current_line = 2;
    // An earlier error changes the ending: the internal error is put down to it, and the closing $
    // makes sure that no request for a bug report follows.
    diag_error("first");
    report_internal_abort("toplev.c", 10, "f");
  };
  EXPECT_EXIT(after_errors(), ::testing::ExitedWithCode(1),
              "i.c:2: first\ni.c:2: confused by earlier errors, bailing out\n$");

  auto fatal = [] {
    global_diag_buffer->stream = stderr;
    diag_fatal("stop %d", 1);
  };
  EXPECT_EXIT(fatal(), ::testing::ExitedWithCode(1), "^compiler: stop 1\ncompilation terminated.\n$");

  // An unknown directive is a failure inside the printer itself. Reporting that failure enters the
  // printer again, which is caught and ends the run with status 1.
  auto bad_directive = [] {
    global_diag_buffer->stream = stderr;
    diag_error("%q");
  };
  EXPECT_EXIT(bad_directive(), ::testing::ExitedWithCode(1), "Error reporting routines re-entered");
}

}  // namespace

namespace {

// A consistency failure in code used before the driver set up the
// diagnostic context (a library on its own, a unit test) is still
// reported. The threadsafe style runs the test in a fresh process, where
// the context has never been set up.
TEST(DiagnosticsBeforeStart, InternalErrorIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is not anchored, so whatever prefix the unprepared context gives is accepted.
  EXPECT_EXIT(report_internal_abort("tree.c", 12, "build"), testing::ExitedWithCode(1),
              "Internal compiler error in build, at tree.c:12");
}

}  // namespace
