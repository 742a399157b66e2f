// Path tidying, make quoting and line maps.
#include <gtest/gtest.h>

#include <string>

#include "cpp/internal.h"
#include "cpp/line-map.h"
#include "cpp/mkdeps.h"

// Compares three groups of C helpers with literal results. A path is simplified in a writable
// copy, a dependency record is filled and then written as make text into memory, and a line map
// table is built map by map and then queried. The line map functions complain on stderr, so those
// tests capture it around the calls whose messages matter.
TEST(Paths, Tidying) {
  struct Case {
    const char *path, *tidy;
  };
  // In "a/../../b" the first ".." cancels "a" and the second has nothing left to cancel, so "../b"
  // remains. Above a root there is nowhere to climb, so "/../a" is "/a". Two leading slashes are
  // kept, but three become one.
  const Case cases[] = {
      {"a/b", "a/b"},           {"./a", "a"},         {"a/./b/.", "a/b"},
      {"a//b///c/", "a/b/c"},   {"a\\b\\c", "a/b/c"}, {"a/../b", "b"},
      {"a/b/../../c", "c"},     {"a/..", "."},        {".", "."},
      {"", "."},                {"../a", "../a"},     {"../../a", "../../a"},
      {"a/../../b", "../b"},    {"./../a", "../a"},   {"../a/../b", "../b"},
      {"/../a", "/a"},          {"/a/../..", "/"},    {"//a/b", "//a/b"},
      {"///a", "/a"},           {"c:\\x\\..\\y", "c:/y"}, {"c:/..", "c:/"},
      {"$d/../x.h", "x.h"},
  };
  for (const Case &c : cases) {
    std::string path = c.path;
    EXPECT_STREQ(pp_simplify_path(path.data()), c.tidy) << c.path;
  }
}

namespace {

std::string write_rule(deps_record *d, unsigned int colmax) {
  char *text = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&text, &size);
  deps_write(d, f, colmax);
  deps_phony_targets(d, f);
  // Closing comes before text and size are read, because open_memstream settles both only on a
  // flush or close. The buffer then belongs to the caller, hence the free.
  fclose(f);
  std::string result(text, size);
  free(text);
  return result;
}

}  // namespace

TEST(Deps, QuotingAndTargets) {
  deps_record *d = deps_init();
  deps_add_default_target(d, "dir/my file.c");
  deps_add_default_target(d, "ignored.c");
  deps_add_dep(d, "a b\\ c$d#e");
  deps_add_dep(d, "plain.h");
  // The default target drops "dir/" and turns ".c" into ".o"; the second default is ignored
  // because a target exists. A backslash before a space is doubled and the space escaped, "$"
  // becomes "$$" and "#" becomes "\#". The first dependency gets no phony rule.
  EXPECT_EQ(write_rule(d, 0), "my\\ file.o: a\\ b\\\\\\ c$$d\\#e plain.h\n\nplain.h:\n");
  deps_free(d);

  d = deps_init();
  deps_add_default_target(d, "");
  deps_add_target(d, "t$", false);
  EXPECT_EQ(write_rule(d, 0), "- t$: \n");
  deps_free(d);

  d = deps_init();
  deps_add_default_target(d, "noext");
  EXPECT_EQ(write_rule(d, 0), "noext.o: \n");
  deps_free(d);
}

TEST(Deps, SmallColumnLimitIsRaised) {
  deps_record *d = deps_init();
  deps_add_target(d, "t.o", false);
  for (const char *dep : {"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd"})
    deps_add_dep(d, dep);
  std::string rule = write_rule(d, 5);
  // With a limit of 5 the first line still runs to 26 columns before its backslash; a third name
  // would have made it 37.
  EXPECT_EQ(rule,
            "t.o: aaaaaaaaaa bbbbbbbbbb \\\n  cccccccccc dddddddddd\n"
            "\nbbbbbbbbbb:\n\ncccccccccc:\n\ndddddddddd:\n");
  deps_free(d);
}

namespace {

std::string captured(void (*f)(line_map_table *), line_map_table *t) {
  testing::internal::CaptureStderr();
  f(t);
  return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(LineMaps, EnterLeaveAndLookup) {
  line_map_table t;
  line_map_init(&t);
  line_map_add(&t, LC_RENAME, 0, 1, "main.c", 1);  // the first map is an entry
  EXPECT_EQ(t.maps[0].reason, LC_ENTER);
  line_map_add(&t, LC_ENTER, 1, 3, "h.h", 1);
  line_map_add(&t, LC_LEAVE, 0, 10, nullptr, 0);
  EXPECT_EQ(t.depth, 1u);

  const line_map *m = line_map_lookup(&t, 12);
  EXPECT_STREQ(m->to_file, "main.c");
  EXPECT_EQ(source_line(m, 12), 5u);  // the #include was on line 2
  EXPECT_EQ(m->sysp, 0);
  m = line_map_lookup(&t, 5);
  EXPECT_STREQ(m->to_file, "h.h");
  EXPECT_EQ(source_line(m, 5), 3u);
  EXPECT_STREQ(line_map_lookup(&t, 0)->to_file, "main.c");
  EXPECT_EQ(captured(line_map_free, &t), "");
}

TEST(LineMaps, IncludersListedOnce) {
  line_map_table t;
  line_map_init(&t);
  line_map_add(&t, LC_ENTER, 0, 1, "main.c", 1);
  line_map_add(&t, LC_ENTER, 0, 4, "a.h", 1);
  const line_map *b = line_map_add(&t, LC_ENTER, 0, 6, "b.h", 1);
  testing::internal::CaptureStderr();
  line_map_print_includers(&t, b);
  line_map_print_includers(&t, &t.maps[2]);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "In file included from a.h:2,\n                 from main.c:3:\n");
  EXPECT_EQ(captured(line_map_free, &t),
            "line-map: file \"b.h\" entered but not left\n"
            "line-map: file \"a.h\" entered but not left\n");
}

TEST(LineMaps, LeavingTheMainFileRenames) {
  line_map_table t;
  line_map_init(&t);
  line_map_add(&t, LC_ENTER, 0, 1, "main.c", 1);
  testing::internal::CaptureStderr();
  const line_map *m = line_map_add(&t, LC_LEAVE, 0, 5, "other.c", 100);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "line-map: file \"other.c\" left but not entered\n");
  EXPECT_EQ(m->reason, LC_RENAME);
  EXPECT_STREQ(m->to_file, "other.c");
  EXPECT_EQ(source_line(m, 6), 101u);
  line_map_free(&t);
}
