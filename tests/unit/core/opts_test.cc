// Option decoding: the optimisation level and its defaults, the -f, -W,
// -g and -d tables, parameters, options of other languages, integer
// values and the option summary.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "c-family/c-common.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/opts.h"
#include "core/params.h"
#include "core/toplev.h"
#include "driver_fixture.h"

namespace {

using Options = DriverState;

// Each test decodes a command line with parse() or sets option globals, then compares the globals
// and the messages. Level defaults, option tables and explicit words all write to the same
// globals, so a result depends on the order in which they are applied. fresh() starts another
// command line within a test but keeps the capture file, so messages() returns the text of the
// earlier ones as well. Implied settings and final alignments appear only after
// check_option_consistency().
TEST_F(Options, OptimisationLevelLaterWordsWin) {
  struct {
    std::vector<std::string> words;
    int level, size;
  } cases[] = {
      {{}, 0, 0},          {{"-O"}, 1, 0},       {{"-O2", "-Os"}, 2, 1}, {{"-Os", "-O2"}, 2, 0},
      {{"-O3", "-Ox"}, 3, 0}, {{"-O0"}, 0, 0},
  };
  for (auto &c : cases) {
    // Without the reset a row would start from the level of the one before it.
    fresh();
    parse(c.words);
    EXPECT_EQ(opt_level, c.level) << c.words.size();
    EXPECT_EQ(opt_size, c.size);
  }
  // The rejected word leaves the level at 3, set by the word before it.
  EXPECT_EQ(messages(), "compiler: invalid option `-Ox'\n");
}

TEST_F(Options, LevelDefaults) {
  parse({});
  EXPECT_EQ(flag_merge_constants, 0);
  EXPECT_EQ(flag_defer_pop, 0);
  EXPECT_EQ(loop_alignment, 1);
  EXPECT_EQ(flag_no_inline, 1);      // inlining is off at level 0
  EXPECT_EQ(inline_really_off, 1);

  fresh();
  parse({"-O2"});
  EXPECT_EQ(flag_gcse, 1);
  EXPECT_EQ(flag_schedule_insns_after_reload, 1);
  EXPECT_EQ(first_scheduling_pass_flag, 0);  // the target turns it off again
  EXPECT_EQ(flag_inline_functions, 0);
  EXPECT_EQ(loop_alignment, 0);              // left to the processor
  EXPECT_EQ(inline_really_off, 0);
  EXPECT_EQ(flag_no_inline, 1);              // the C front end inlines trees instead

  fresh();
  // Words override the level's defaults: -fschedule-insns brings back the pass that plain -O2 ends
  // up without. flag_no_inline is 1 in both runs, so only inline_really_off shows that inlining
  // was refused by request.
  parse({"-O2", "-fno-inline", "-fschedule-insns"});
  EXPECT_EQ(flag_no_inline, 1);
  EXPECT_EQ(inline_really_off, 1);
  EXPECT_EQ(first_scheduling_pass_flag, 1);

  fresh();
  parse({"-O3"});
  EXPECT_EQ(flag_inline_functions, 0);       // tree inlining of every function instead
  EXPECT_EQ(flag_inline_trees, 2);
  EXPECT_EQ(flag_rename_registers, 1);
}

TEST_F(Options, FlagTableRowsAndNegations) {
  parse({"-fno-peephole", "-fno-common", "-fPIC", "-fregmove", "-fargument-noalias-global", "-fmerge-all-constants",
         "-fno-math-errno", "-fleading-underscore", "-fno-gcse-lm"});
  // Rows store their own value rather than a plain on or off. The negative spelling sets a
  // flag_no_ variable to 1 but clears flag_gcse_lm, and -fPIC, -fargument-noalias-global and
  // -fmerge-all-constants store 2.
  EXPECT_EQ(flag_no_peephole, 1);
  EXPECT_EQ(flag_no_common, 1);
  EXPECT_EQ(pic_level, 2);
  EXPECT_EQ(flag_regmove, 1);
  EXPECT_EQ(flag_argument_noalias, 2);
  EXPECT_EQ(flag_merge_constants, 2);
  EXPECT_EQ(flag_math_errno, 0);
  EXPECT_EQ(flag_leading_underscore, 1);
  EXPECT_EQ(flag_gcse_lm, 0);
  EXPECT_EQ(messages(), "");
}

TEST_F(Options, FlagsWithValues) {
  parse({"-finline-limit=50", "-falign-loops=8", "-ffast-math", "-fdiagnostics-show-location=sometimes",
         "-fmessage-length=60", "-fdiagnostics-show-location=every-line"});
  EXPECT_EQ(param_value(PARAM_MAX_INLINE_INSNS), 50);
  EXPECT_EQ(loop_alignment, 8);
  EXPECT_EQ(unsafe_math_flag, 1);
  // -ffast-math is a group: it turns unsafe mathematics on and errno setting off.
  EXPECT_EQ(flag_math_errno, 0);
  EXPECT_EQ(global_diag_buffer->state.max_line_length, 60);
  // The unknown value "sometimes" is reported and changes nothing; the valid word later on still
  // takes effect.
  EXPECT_EQ(global_diag_buffer->state.prefixing_rule, DIAG_PREFIX_EVERY_LINE);
  EXPECT_EQ(messages(), "compiler: unrecognized option `-fdiagnostics-show-location=sometimes'\n");
}

TEST_F(Options, WarningOptions) {
  parse({"-W", "-Wunused", "-Werror", "-Wno-deprecated-declarations", "-Wlarger-than-100", "-Wid-clash-8"});
  EXPECT_EQ(extra_warnings, 1);
  // -W asks for this warning with 2 and raises no complaint about the missing -O. The explicit
  // -Wuninitialized further down does.
  EXPECT_EQ(warn_uninitialized, 2);
  EXPECT_EQ(warn_unused_function, 1);
  EXPECT_EQ(warn_unused_parameter, -1);  // only together with -W
  EXPECT_EQ(warn_error, 1);
  EXPECT_EQ(warn_deprecated_declarations, 0);
  EXPECT_EQ(larger_than_size, 100);
  EXPECT_EQ(warn_larger_than, 1);
  // -Werror is on by then, so the warning counts as an error.
  EXPECT_EQ(messages(),
            "compiler: warnings being treated as errors\n"
            "compiler: warning: -Wid-clash-LEN is no longer supported\n");

  fresh();
  parse({"-Wuninitialized"});
  EXPECT_NE(messages().find("-Wuninitialized is not supported without -O"), std::string::npos);
}

TEST_F(Options, DebugFormats) {
  parse({"-gstabs+"});
  EXPECT_EQ(debug_format, DEBUG_FORMAT_STABS);
  EXPECT_EQ(debug_extensions, 1);
  EXPECT_EQ(debug_level, 2);

  fresh();
  // A plain -g does not lower a level that was already given.
  parse({"-g3", "-g"});
  EXPECT_EQ(debug_level, 3);

  fresh();
  // Level 4 is refused with a warning, so the 1 from the word before it remains.
  parse({"-g1", "-g4"});
  EXPECT_EQ(debug_level, 1);

  fresh();
  // The first format wins over the second, and -g0 then clears both the format and the level.
  parse({"-gcoff", "-gstabs", "-g0"});
  EXPECT_EQ(debug_format, DEBUG_FORMAT_NONE);
  EXPECT_EQ(debug_level, 0);

  fresh();
  parse({"-gfoo"});
  EXPECT_EQ(messages(),
            "compiler: warning: ignoring option `-g4' due to invalid debug level specification\n"
            "compiler: warning: `-gstabs' ignored, conflicts with `-gcoff'\n"
            "compiler: warning: `foo': unknown or unsupported -g option\n");
}

TEST_F(Options, DumpLetters) {
  // The letters of one word are decoded one by one, so -dAp sets two flags. The letter e enables
  // two dumps, and the unknown q costs a warning but does not stop the decoding.
  parse({"-de", "-dq", "-dAp", "-dx"});
  EXPECT_EQ(dump_file_table[DFI_ssa].enabled, 1);
  EXPECT_EQ(dump_file_table[DFI_ussa].enabled, 1);
  EXPECT_EQ(dump_file_table[DFI_cse].enabled, 0);
  EXPECT_EQ(annotate_asm_flag, 1);
  EXPECT_EQ(insn_name_comment_flag, 1);
  EXPECT_EQ(stop_after_rtl_flag, 1);
  EXPECT_EQ(messages(), "compiler: warning: unrecognized vrax debugging option: q\n");

  fresh();
  // -dumpbase also starts with -d but must be matched as a whole word that takes the next one as
  // its value, not as a string of dump letters.
  parse({"-da", "-dumpbase", "base.c"});
  for (const dump_file_entry &row : dump_file_table) EXPECT_EQ(row.enabled, 1);
  EXPECT_STREQ(dump_base, "base.c");
}

TEST_F(Options, Parameters) {
  // One good setting is followed by four bad ones: an unknown name, no equals sign, a letter after
  // the digits and a number too large. A bad value leaves the parameter alone, so max-inline-insns
  // keeps its 600.
  parse({"--param", "max-gcse-passes=2", "--param", "foo=1", "--param", "x", "--param", "max-gcse-memory=12x",
         "--param", "max-inline-insns=99999999999"});
  EXPECT_EQ(param_value(PARAM_MAX_GCSE_PASSES), 2);
  EXPECT_EQ(param_value(PARAM_MAX_INLINE_INSNS), 600);
  EXPECT_EQ(messages(),
            "compiler: invalid parameter `foo'\n"
            "compiler: invalid --param option: x\n"
            "compiler: invalid parameter value `12x'\n"
            "compiler: invalid parameter value `99999999999'\n");

  fresh();
  // --param is the last word here, so there is no following word to take as its argument.
  parse({"--param"});
  EXPECT_NE(messages().find("compiler: -param option missing argument\n"), std::string::npos);
}

TEST_F(Options, OtherLanguagesAndUnknownWords) {
  // The C front end hands every word to the preprocessor first, which
  // takes words without a dash as its file names.
  parse({"-fno-rtti", "-zz", "in.c"});
  EXPECT_STREQ(input_name, "in.c");
  EXPECT_EQ(messages(), "compiler: unrecognized option `-zz'\n");

  fresh();
  // An option of another language is accepted in silence unless -W is given, as the run above
  // shows. Even then it yields warnings only, and the error count stays 0.
  parse({"-W", "-fno-rtti"});
  EXPECT_NE(messages().find("compiler: warning: ignoring command line option '-fno-rtti'\n"
                          "compiler: warning: (it is valid for C++ but not the selected language)\n"),
            std::string::npos);
  EXPECT_EQ(diag_error_count(), 0);
}

TEST_F(Options, ReadIntOption) {
  struct {
    const char *text;
    // -7 is the fallback, a value that no accepted text can give because a minus sign is refused.
    // 2147483647 is the largest int; one more, an empty text or a trailing letter returns the
    // fallback.
    int value;
  } cases[] = {{"0", 0}, {"42", 42}, {"2147483647", 2147483647}, {"2147483648", -7}, {"", -7},
               {"12a", -7}, {"-1", -7}, {"99999999999999999999999", -7}};
  for (auto &c : cases) EXPECT_EQ(read_int_option(c.text, nullptr, -7), c.value) << c.text;
  EXPECT_EQ(messages(), "");
  // The second argument is the option to name in an error. With null, as in the loop above, a bad
  // number is not reported.
  read_int_option("x", "-fthing=x", 0);
  EXPECT_EQ(messages(), "compiler: invalid option `-fthing=x'\n");
}

TEST_F(Options, WordsForTheOtherDecoderBranches) {
  // -G and -o take the next word as their value, while -aux-info has it after the equals sign.
  // -pedantic-errors sets two flags.
  parse({"-G", "8", "-pedantic-errors", "-p", "-quiet", "-version", "-w", "-o", "out.s", "-aux-info=p.h"});
  EXPECT_EQ(g_switch_value, 8);
  EXPECT_EQ(pedantic_mode, 1);
  EXPECT_EQ(pedantic_as_errors, 1);
  EXPECT_EQ(function_profiling, 1);
  EXPECT_EQ(quiet_mode, 1);
  EXPECT_EQ(show_version, 1);
  EXPECT_EQ(no_warnings, 1);
  EXPECT_STREQ(asm_output_name, "out.s");
  EXPECT_STREQ(aux_info_file_name, "p.h");
  EXPECT_EQ(messages(), "");

  fresh();
  // -p counts only as a whole word, so a longer one that starts with it is unknown.
  parse({"-px"});
  EXPECT_EQ(messages(), "compiler: unrecognized option `-px'\n");
}

TEST_F(Options, AlignmentsAndImplicationsAfterDecoding) {
  parse({"-O2", "-funroll-all-loops", "-fnon-call-exceptions", "-falign-jumps=6"});
  // Set by hand between decoding and the check, to a value too large for an alignment of 6. The
  // check cuts it to one less than the alignment, 5.
  jump_max_skip = 9;
  check_option_consistency();
  EXPECT_EQ(flag_unroll_loops, 1);
  EXPECT_EQ(flag_strength_reduce, 1);
  EXPECT_EQ(flag_unwind_tables, 1);
  EXPECT_EQ(jump_alignment, 6);
  EXPECT_EQ(jump_max_skip, 5);
  // 6 lies between 4 and 8, so its logarithm becomes 3. The loop alignment, which -O2 left at 0,
  // is filled in with 16, and its logarithm is exactly 4.
  EXPECT_EQ(jump_alignment_log, 3);       // log2 rounded up
  EXPECT_EQ(loop_alignment, 16);          // the pentium row
  EXPECT_EQ(loop_max_skip, 7);
  EXPECT_EQ(loop_alignment_log, 4);
  EXPECT_EQ(label_alignment, 1);
  EXPECT_EQ(label_alignment_log, 0);
}

TEST_F(Options, SummaryWrapsReplacesControlCharactersAndSkipsSomeWords) {
  parse({"-O", "-quiet", "-o", "x.s", "-dr", "-fcall-used-a\tb", "-fverbose-asm"});
  std::FILE *out = std::tmpfile();
  // The line length is 40. The first line has 38 characters, so -fverbose-asm starts a new one.
  // The words -quiet, -o with its file name and -dr are left out, and the tab in the register name
  // turns into a question mark.
  print_option_summary(out, 0, 40, " #", " ", "\n");
  std::string text = read_stream(out);
  std::fclose(out);
  EXPECT_EQ(text.substr(0, text.find(" # options enabled:")),
            " # options passed:  -O -fcall-used-a?b\n"
            " # -fverbose-asm\n");
  // Not on the command line but turned on by -O: this part lists the flags in effect.
  EXPECT_NE(text.find(" -fdefer-pop"), std::string::npos);
  // Walks the text line by line and measures each without its newline.
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 40u) << text.substr(start, end - start);
}

}  // namespace
