// The preprocessor's options: every row of the option table with its
// effect, and the language flags of each dialect.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cpp/internal.h"

namespace {

// Gives option words to a fresh reader and inspects what they changed. The helpers below read the
// reader's state: opts() gives its options, directives() turns the queued macro and assertion work
// into text, and first_dir() and first_file() name the head of a pending list. The tests loop over
// tables where they can, creating and destroying a reader for each row so that no setting leaks
// into the next. The remaining tests pass several words at once, where matching and order matter.
struct option_case {
  std::vector<std::string> words;
  int consumed;                           // words the first option takes
  std::function<bool(pp_reader *)> check;  // its effect
};

// Returns a reference into the reader, not a copy, so it shows later changes and must not be used
// after the reader is destroyed.
const pp_options &opts(pp_reader *r) { return *pp_get_options(r); }

// The pending -D/-U/-A work as "ACTION:ARG" words.
std::vector<std::string> directives(pp_reader *r) {
  // Entries come out in queue order, which is the order in which they will take effect. The table
  // below shows the action numbers: 0 for -D, 1 for -U, 2 for -A and 3 for -A with a leading
  // minus, so "-DX=1" gives "0:X=1".
  std::vector<std::string> result;
  for (pp_pending_option *p = opts(r).pending->directives.head; p; p = p->next)
    result.push_back(std::to_string(p->action) + ":" + p->arg);
  return result;
}

// An empty list gives "", so a row whose option queued nothing fails its comparison instead of
// following a null head.
std::string first_dir(const pp_dir_list &list) { return list.head ? list.head->name : ""; }
std::string first_file(const pp_pending_list &list) { return list.head ? list.head->arg : ""; }

using V = std::vector<std::string>;

TEST(Options, EveryRowOfTheTable) {
  // The count is 2 when the argument is a word of its own ("-I", "inc"), 1 when it is attached or
  // absent, and 0 when the word is not taken. An option with a bad value is still taken:
  // "-ftabstop=101" and "-ftabstop=4x" count as 1 and leave the tab stop at 8.
  const std::vector<option_case> cases = {
      {{"-$"}, 1, [](pp_reader *r) { return !opts(r).dollars_in_ident; }},
      {{"-+"}, 1, [](pp_reader *r) { return opts(r).cplusplus && opts(r).cplusplus_comments; }},
      {{"--target-help"}, 1, [](pp_reader *r) { return opts(r).help_only && !r->print_version; }},
      {{"--version"}, 1, [](pp_reader *r) { return opts(r).help_only && r->print_version; }},
      {{"-A", "p=a"}, 2, [](pp_reader *r) { return directives(r) == V{"2:p=a"}; }},
      {{"-A-p=a"}, 1, [](pp_reader *r) { return directives(r) == V{"3:p=a"}; }},
      {{"-C"}, 1, [](pp_reader *r) { return !opts(r).discard_comments; }},
      {{"-DX=1"}, 1, [](pp_reader *r) { return directives(r) == V{"0:X=1"}; }},
      {{"-H"}, 1, [](pp_reader *r) { return opts(r).print_include_names; }},
      {{"-I", "inc"}, 2, [](pp_reader *r) { return first_dir(opts(r).pending->bracket) == "inc"; }},
      {{"-M"}, 1, [](pp_reader *r) { return opts(r).print_deps == 2 && opts(r).no_output; }},
      {{"-MDf.d"}, 1,
       [](pp_reader *r) {
         // Unlike -M, this form leaves normal output on and names a file for the dependencies. The
         // value 2 is shared by -M and -MD, while -MM and -MMD set 1.
         return opts(r).print_deps == 2 && !opts(r).no_output && std::string(opts(r).deps_file) == "f.d";
       }},
      {{"-MF", "f.d"}, 2, [](pp_reader *r) { return std::string(opts(r).deps_file) == "f.d"; }},
      {{"-MG"}, 1, [](pp_reader *r) { return opts(r).print_deps_missing_files; }},
      {{"-MM"}, 1, [](pp_reader *r) { return opts(r).print_deps == 1 && opts(r).no_output; }},
      {{"-MMD", "f.d"}, 2,
       [](pp_reader *r) { return opts(r).print_deps == 1 && std::string(opts(r).deps_file) == "f.d"; }},
      {{"-MP"}, 1, [](pp_reader *r) { return opts(r).deps_phony_targets; }},
      {{"-MQ", "a b"}, 2, [](pp_reader *r) { return r->deps->ntargets == 1; }},
      {{"-MTt"}, 1, [](pp_reader *r) { return std::string(r->deps->targets[0]) == "t"; }},
      {{"-P"}, 1, [](pp_reader *r) { return opts(r).no_line_commands; }},
      {{"-U", "X"}, 2, [](pp_reader *r) { return directives(r) == V{"1:X"}; }},
      {{"-Wall"}, 1, [](pp_reader *r) { return opts(r).warn_trigraphs && opts(r).warn_comments; }},
      {{"-dDIMN"}, 1,
       [](pp_reader *r) { return opts(r).dump_macros == dump_names && opts(r).dump_includes; }},
      {{"-fno-leading-underscore"}, 1,
       [](pp_reader *r) { return std::string(opts(r).user_label_prefix).empty(); }},
      {{"-fleading-underscore"}, 1,
       [](pp_reader *r) { return std::string(opts(r).user_label_prefix) == "_"; }},
      {{"-fno-operator-names"}, 1, [](pp_reader *r) { return !opts(r).operator_names; }},
      {{"-fpreprocessed"}, 1, [](pp_reader *r) { return opts(r).preprocessed; }},
      {{"-fno-preprocessed"}, 1, [](pp_reader *r) { return !opts(r).preprocessed; }},
      {{"-fno-show-column"}, 1, [](pp_reader *r) { return !opts(r).show_column; }},
      {{"-fshow-column"}, 1, [](pp_reader *r) { return opts(r).show_column; }},
      {{"-funsigned-char"}, 1, [](pp_reader *r) { return !opts(r).signed_char; }},
      {{"-fsigned-char"}, 1, [](pp_reader *r) { return opts(r).signed_char; }},
      {{"-ftabstop=4"}, 1, [](pp_reader *r) { return opts(r).tabstop == 4; }},
      {{"-ftabstop=101"}, 1, [](pp_reader *r) { return opts(r).tabstop == 8; }},
      {{"-ftabstop=4x"}, 1, [](pp_reader *r) { return opts(r).tabstop == 8; }},
      {{"-idirafter", "a"}, 2, [](pp_reader *r) { return first_dir(opts(r).pending->after) == "a"; }},
      {{"-imacros", "m.h"}, 2, [](pp_reader *r) { return first_file(opts(r).pending->imacros) == "m.h"; }},
      {{"-include", "i.h"}, 2, [](pp_reader *r) { return first_file(opts(r).pending->include) == "i.h"; }},
      {{"-iprefix", "/p/"}, 2, [](pp_reader *r) { return std::string(opts(r).include_prefix) == "/p/"; }},
      {{"-isystem", "s"}, 2,
       [](pp_reader *r) {
         // The sysp mark goes with the directory entry, not with the list as a whole. -iwithprefix
         // adds to this same list, whereas -iwithprefixbefore adds to the one that -I uses.
         return first_dir(opts(r).pending->system) == "s" && opts(r).pending->system.head->sysp;
       }},
      {{"-iwithprefix", "w"}, 2, [](pp_reader *r) { return first_dir(opts(r).pending->system) == "w"; }},
      {{"-iwithprefixbefore", "w"}, 2,
       [](pp_reader *r) { return first_dir(opts(r).pending->bracket) == "w"; }},
      {{"-nostdinc"}, 1, [](pp_reader *r) { return opts(r).no_standard_includes; }},
      {{"-nostdinc++"}, 1, [](pp_reader *r) { return opts(r).no_standard_cplusplus_includes; }},
      {{"-o", "out.i"}, 2, [](pp_reader *r) { return std::string(opts(r).out_fname) == "out.i"; }},
      {{"-pedantic"}, 1, [](pp_reader *r) { return opts(r).pedantic && !opts(r).pedantic_errors; }},
      {{"-pedantic-errors"}, 1, [](pp_reader *r) { return opts(r).pedantic && opts(r).pedantic_errors; }},
      {{"-remap"}, 1, [](pp_reader *r) { return opts(r).remap; }},
      {{"-trigraphs"}, 1, [](pp_reader *r) { return opts(r).trigraphs; }},
      {{"-v"}, 1, [](pp_reader *r) { return opts(r).verbose && r->print_version && !opts(r).help_only; }},
      {{"-version"}, 1, [](pp_reader *r) { return r->print_version && !opts(r).verbose; }},
      {{"-w"}, 1, [](pp_reader *r) { return opts(r).inhibit_warnings; }},
      // A word that is no option of the preprocessor is not taken.
      {{"-Wunknown"}, 0, [](pp_reader *) { return true; }},
      {{"-fno-such"}, 0, [](pp_reader *) { return true; }},
  };
  for (const option_case &c : cases) {
    pp_reader *r = pp_create_reader(lang_zeb89);
    // The row is const and the handler wants writable words, so they are copied. The copies live
    // until the end of the loop body, past the check and the destruction of the reader, so an
    // option may keep a pointer into them.
    std::vector<std::string> words = c.words;
    std::vector<char *> argv;
    // Pointers are taken only once the vector is complete. Growing it later could move the strings
    // and leave argv dangling.
    for (std::string &w : words) argv.push_back(w.data());
    EXPECT_EQ(pp_handle_option(r, int(argv.size()), argv.data(), 0), c.consumed) << c.words[0];
    EXPECT_TRUE(c.check(r)) << c.words[0];
    pp_destroy_reader(r);
  }
}

TEST(Options, WarningWordsAndTheirNegations) {
  const struct {
    const char *name;
    // A pointer to member lets one loop read a different field for each row. "comment" and
    // "comments" name the same field, being two spellings of one warning.
    unsigned char pp_options::*flag;
  } flags[] = {
      {"traditional", &pp_options::warn_traditional}, {"trigraphs", &pp_options::warn_trigraphs},
      {"comment", &pp_options::warn_comments},        {"comments", &pp_options::warn_comments},
      {"undef", &pp_options::warn_undef},             {"import", &pp_options::warn_import},
      {"error", &pp_options::warnings_are_errors},    {"system-headers", &pp_options::warn_system_headers},
  };
  for (const auto &f : flags) {
    pp_reader *r = pp_create_reader(lang_zeb89);
    std::string on = std::string("-W") + f.name, off = std::string("-Wno-") + f.name;
    char *on_word = on.data(), *off_word = off.data();
    EXPECT_EQ(pp_handle_option(r, 1, &on_word, 0), 1);
    EXPECT_EQ(opts(r).*f.flag, 1) << on;
    // The negative form goes to the same reader after the positive one, so the 0 below shows that
    // a set flag was cleared and not merely that it started out clear.
    EXPECT_EQ(pp_handle_option(r, 1, &off_word, 0), 1);
    EXPECT_EQ(opts(r).*f.flag, 0) << off;
    pp_destroy_reader(r);
  }
}

TEST(Options, DialectsSetTheirLanguageFlags) {
  // c99 objc c++ extended-numbers trigraphs dollars c++-comments digraphs
  const struct {
    const char *option;
    pp_lang lang;
    // One digit per flag, in the order listed above. For -std=c99, "10011011" means c99, extended
    // numbers, trigraphs, C++ comments and digraphs are on, and objc, c++ and dollars are off. The
    // 199409 row differs from C89 only in its last digit, digraphs.
    const char *flags;
  } dialects[] = {
      {"-lang-c", lang_zeb89, "00010111"},        {"-std=zeb89", lang_zeb89, "00010111"},
      {"-std=zeb99", lang_zeb99, "10010111"},      {"-std=zeb9x", lang_zeb99, "10010111"},
      {"-lang-c89", lang_stdc89, "00001000"},      {"-std=c89", lang_stdc89, "00001000"},
      {"-std=iso9899:1990", lang_stdc89, "00001000"}, {"-std=iso9899:199409", lang_stdc94, "00001001"},
      {"-std=c99", lang_stdc99, "10011011"},       {"-std=c9x", lang_stdc99, "10011011"},
      {"-std=iso9899:1999", lang_stdc99, "10011011"}, {"-std=iso9899:199x", lang_stdc99, "10011011"},
      {"-lang-c++", lang_zebcxx, "00110111"},      {"-std=c++98", lang_cxx98, "00111011"},
      {"-lang-objc", lang_objc, "01010111"},       {"-lang-objc++", lang_objcxx, "01110111"},
      {"-lang-asm", lang_asm, "00010010"},
  };
  for (const auto &d : dialects) {
    // Start from another dialect, so that every flag is set by the option.
    pp_reader *r = pp_create_reader(d.lang == lang_asm ? lang_cxx98 : lang_asm);
    std::string word = d.option;
    char *argv = word.data();
    EXPECT_EQ(pp_handle_option(r, 1, &argv, 0), 1) << d.option;
    const pp_options &o = opts(r);
    std::string flags;
    // This order has to match the digits in the table. Adding the flag to '0' also exposes a value
    // other than 0 or 1: a flag of 2 would print as "2" and fail the comparison.
    for (unsigned char flag : {o.c99, o.objc, o.cplusplus, o.extended_numbers, o.trigraphs,
                               o.dollars_in_ident, o.cplusplus_comments, o.digraphs})
      flags += char('0' + flag);
    EXPECT_EQ(o.lang, d.lang) << d.option;
    EXPECT_EQ(flags, d.flags) << d.option;
    pp_destroy_reader(r);
  }
}

TEST(Options, LookupDoesNotDependOnTableOrder) {
  // The longest row that is a prefix of the word and takes an argument:
  // "-iwithprefixbefore" is not "-iwithprefix" with "before", and "-MDx"
  // is "-MD" with "x".
  pp_reader *r = pp_create_reader(lang_zeb89);
  // Writable arrays, since the handler takes char pointers. The first two words carry their
  // arguments attached, "dir" and "x". The third takes none and must match its row in full, which
  // sets it apart from "-std=iso9899:1990".
  char w1[] = "-iwithprefixbeforedir", w2[] = "-MDx", w3[] = "-std=iso9899:199409";
  char *words[] = {w1, w2, w3};
  // The result is the number of words taken, so 3 means that none was refused.
  EXPECT_EQ(pp_handle_options(r, 3, words), 3);
  // Had the shorter "-iwithprefix" matched, the name would be "beforedir" and it would sit in the
  // system list.
  EXPECT_EQ(first_dir(opts(r).pending->bracket), "dir");
  EXPECT_EQ(std::string(opts(r).deps_file), "x");
  EXPECT_EQ(opts(r).lang, lang_stdc94);
  pp_destroy_reader(r);
}

TEST(Options, DashAAloneForgetsEarlierDirectives) {
  pp_reader *r = pp_create_reader(lang_zeb89);
  // "-A-" with nothing after it is a reset, unlike "-A-p=a", which queues an entry of its own.
  char a[] = "-DA", b[] = "-UB", c[] = "-Ap=x", drop[] = "-A-", d[] = "-DD";
  char *words[] = {a, b, c, drop, d};
  EXPECT_EQ(pp_handle_options(r, 5, words), 5);
  // The reset empties the whole queue, macros as well as assertions: "0:A", "1:B" and "2:p=x" are
  // gone, and only the -D that follows it is left.
  EXPECT_EQ(directives(r), V{"0:D"});
  pp_destroy_reader(r);
}

}  // namespace
