// The command line of the compiler: option tables, decoding, defaults of
// the optimisation levels, post-processing, help and summaries.

#include "core/opts.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/langhooks.h"
#include "core/params.h"
#include "core/toplev.h"
#include "opt/haifa-sched.h"
#include "output/debug.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/rtl.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"

// ---------------------------------------------------------------------
// Option variables.

#define FLAG_VAR(name, initial) int name = initial;
#include "core/flags.def"
#undef FLAG_VAR

// Points into the command line words, or is null when no -aux-info was given, so the words must
// outlive the opening of the file in check_option_consistency.
const char *aux_info_file_name;
const char *user_label_prefix = "_";

// Indexed by the debug format number, as in the conflict message of decode_g_option, so the order
// of the names has to follow the numbering of the formats.
const char *const debug_format_names[7] = {"none", "stabs", "coff", "dwarf-1", "dwarf-2", "xcoff", "vms"};

// Expands the flag list a second time, as assignments, so a flag added to the list is reset
// without a change here. Variables defined by hand above need their own line. The decoder's
// private state is reset separately by reset_option_decoder.
void reset_option_variables() {
#define FLAG_VAR(name, initial) name = initial;
#include "core/flags.def"
#undef FLAG_VAR
  aux_info_file_name = nullptr;
  user_label_prefix = "_";
}

const char *const compiler_version_string = "1.2";

// The prefix of external names that the target uses by default.
static const char *const target_user_label_prefix = "_";

// ---------------------------------------------------------------------
// Tables.

const f_option_entry f_option_table[F_OPTION_COUNT] = {
#define F_OPTION(name, variable, value, help) {name, &variable, value, help},
#include "core/f-options.def"
#undef F_OPTION
};
static_assert(sizeof f_option_table / sizeof f_option_table[0] == 97);
// Each row expands to +1, so the assertion adds up the rows of the list. The array bound alone
// would accept too few rows and fill the rest with null names, which decode_table_option would
// hand to strcmp.
#define F_OPTION(name, variable, value, help) +1
static_assert(0
#include "core/f-options.def"
              == F_OPTION_COUNT, "rows of the -f table");
#undef F_OPTION

// Searched by decode_table_option through a pointer to f_option_entry, so the rows of both tables
// must keep the same layout.
const w_option_entry w_option_table[W_OPTION_COUNT] = {
#define W_OPTION(name, variable, value, help) {name, &variable, value, help},
#include "core/w-options.def"
#undef W_OPTION
};
#define W_OPTION(name, variable, value, help) +1
static_assert(0
#include "core/w-options.def"
              == W_OPTION_COUNT, "rows of the -W table");
#undef W_OPTION

// Searched from the first row, unlike the -f and -W tables. The row with a null suffix ends the
// loop in decode_g_option and is not counted in G_OPTION_COUNT.
const debug_format_entry debug_format_table[G_OPTION_COUNT + 1] = {
#define G_OPTION(suffix, format, extended, help) {suffix, format, extended, help},
#include "core/g-options.def"
#undef G_OPTION
    {nullptr, 0, 0, nullptr},
};
#define G_OPTION(suffix, format, extended, help) +1
static_assert(0
#include "core/g-options.def"
              == G_OPTION_COUNT, "rows of the -g table");
#undef G_OPTION

// A row with a null option is a heading: its help field holds the name of the language that the
// rows after it belong to. In other rows a null help means undocumented, and an empty help keeps
// the option out of the --help list.
const lang_option_entry lang_option_table[LANG_OPTION_COUNT] = {
#define LANG_OPTION(option, help) {option, help},
#include "core/lang-options.def"
#undef LANG_OPTION
};
#define LANG_OPTION(option, help) +1
static_assert(0
#include "core/lang-options.def"
              == LANG_OPTION_COUNT, "rows of the language option table");
#undef LANG_OPTION

// What a letter of -d does when it is not simply the letter of a dump file; decode_dump_letters
// switches on it.
enum dump_letter_kind {
  DL_annotate_asm,
  DL_insn_names,
  DL_insns_in_asm,
  DL_all_dumps,
  DL_graph_dumps,
  DL_stop_after_rtl,
  DL_parser_debug,
  DL_ignored
};
struct dump_letter_entry {
  char letter;
  dump_letter_kind action;
};
// These letters are tried before those of dump_file_table, so a letter listed here never selects a
// dump file by its own letter.
static const dump_letter_entry dump_letter_table[] = {
#define DUMP_LETTER(letter, action) {letter, action},
#include "core/dump-letters.def"
#undef DUMP_LETTER
};
static_assert(sizeof dump_letter_table / sizeof dump_letter_table[0] == 9, "rows of the -d letter table");

// ---------------------------------------------------------------------
// State of the decoders.

// The -g decoder: the level asked for by earlier -g options, the format
// chosen so far and whether it was named explicitly.
static int g_requested_level;
// Survives -g0, which sets only debug_format to none, so that a later -g with a level goes back to
// the same format.
static int g_chosen_format;
// Nonzero once a row with a format of its own was accepted; from then on a different named format
// is refused, and a row without one keeps the chosen format.
static int g_format_chosen_explicitly;
// Keeps the target list from being printed twice when both --help and --target-help are given.
static bool target_help_printed;

// These statics outlive a parse. Without the reset, a format named on one command line would still
// refuse another format on the next one decoded in the same process.
void reset_option_decoder() {
  g_requested_level = 0;
  g_chosen_format = 0;
  g_format_chosen_explicitly = 0;
  target_help_printed = false;
}

// ---------------------------------------------------------------------
// Small helpers.

static bool starts_with(const char *text, const char *prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Accepts decimal digits only: an empty text, a sign, a blank or a trailing letter gives
// default_value. With a null option the failure is silent, and the caller has to recognise it by
// the default. As a value read is never negative, -1 is unambiguous for that.
int read_int_option(const char *text, const char *option, int default_value) {
  uint64_t value = 0;
  const char *p = text;
  bool ok = *p != 0;
  // The limit is tested after each digit, so the 64-bit value stays below eleven times INT_MAX and
  // cannot wrap. 2147483647 is accepted and 2147483648 is not.
  for (; *p && ok; ++p) {
    if (!ISDIGIT(*p)) ok = false;
    else if ((value = value * 10 + static_cast<uint64_t>(*p - '0')) > static_cast<uint64_t>(INT_MAX)) ok = false;
  }
  if (ok) return static_cast<int>(value);
  if (option) diag_error("invalid option `%s'", option);
  return default_value;
}

// The -f or -W table, searched from its last row: text equal to a name
// stores the row's value, "no-" and a name its negation.
static int decode_table_option(const f_option_entry *table, int count, const char *text) {
  // Both spellings are tried on a row before the next one up. If the table holds a name and also
  // that name with "no-" in front, the row nearer the end decides what the "no-" form stores.
  for (int i = count - 1; i >= 0; i--) {
    const f_option_entry &row = table[i];
    if (std::strcmp(text, row.name) == 0) {
      *row.variable = row.value;
      return 1;
    }
    // The negation is logical: a row that stores 1 stores 0 for its "no-" form, a row that stores
    // 0 stores 1, and a row that stores 2 stores 0.
    if (text[0] == 'n' && text[1] == 'o' && text[2] == '-' && std::strcmp(text + 3, row.name) == 0) {
      *row.variable = !row.value;
      return 1;
    }
  }
  return 0;
}

// Applies the whole group at once. Unused parameters differ: switching the group on stores -1
// there, which keeps the request distinct from an explicit 1, and a nonzero value set earlier is
// left alone. Switching the group off clears it in any case.
void set_unused_warnings(int setting) {
  warn_unused_function = setting;
  warn_unused_label = setting;
  if (!setting) warn_unused_parameter = 0;
  else if (!warn_unused_parameter) warn_unused_parameter = -1;
  warn_unused_variable = setting;
  warn_unused_value_flag = setting;
}

void set_fast_math_options() {
  flag_trapping_math = 0;
  unsafe_math_flag = 1;
  flag_math_errno = 0;
}

// Stores the fixed opposite values, not the ones that held before -ffast-math, so -fno-fast-math
// also overrides earlier settings of these three flags.
void clear_fast_math_options() {
  flag_trapping_math = 1;
  unsafe_math_flag = 0;
  flag_math_errno = 1;
}

// The stack limit: hard register REGNO in word mode (SI), or a reference to the
// symbol NAME.  Options are decoded before the string pool exists, so the
// name is copied to the host heap, where it stays for the run.
static rtx stack_limit_register(int regno) { return gen_raw_REG(SI, regno); }
static rtx stack_limit_symbol(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, xstrdup(name)); }

// ---------------------------------------------------------------------
// Decoders.

int decode_f_option(const char *text) {
  // The table comes first, so a table row would hide a special case below that has the same name.
  if (decode_table_option(f_option_table, F_OPTION_COUNT, text)) return 1;

  // The whole word is rebuilt for the error messages. It is freed at the end, so a branch below
  // must set result and fall through instead of returning.
  char *option = concat("-f", text, nullptr);
  int result = 1;
  const char *rest;
  if (std::strcmp(text, "fast-math") == 0) {
    set_fast_math_options();
  } else if (std::strcmp(text, "no-fast-math") == 0) {
    clear_fast_math_options();
  } else if (starts_with(text, "inline-limit-") || starts_with(text, "inline-limit=")) {
    // Both spellings of the prefix have the same length, so one offset serves for either.
    rest = text + std::strlen("inline-limit-");
    // The present value is passed as the default, so a malformed number is reported and leaves the
    // limit as it was. The alignment and message length options below do the same.
    set_param_value(PARAM_MAX_INLINE_INSNS,
                    read_int_option(rest, option, param_value(PARAM_MAX_INLINE_INSNS)));
  } else if (starts_with(text, "sched-verbose=")) {
    fix_sched_param("verbose", text + std::strlen("sched-verbose="));
  } else if (starts_with(text, "fixed-")) {
    // The two numbers are the fixed and the call-used setting: a fixed register is call-used as
    // well (1, 1), -fcall-used- sets only the second (0, 1), and -fcall-saved- clears both (0, 0).
    set_fixed_or_call_used_register(text + std::strlen("fixed-"), 1, 1);
  } else if (starts_with(text, "call-used-")) {
    set_fixed_or_call_used_register(text + std::strlen("call-used-"), 0, 1);
  } else if (starts_with(text, "call-saved-")) {
    set_fixed_or_call_used_register(text + std::strlen("call-saved-"), 0, 0);
  } else if (starts_with(text, "align-loops=")) {
    // Zero is accepted here; an alignment that is still below 1 when finish_alignment runs becomes
    // 1.
    loop_alignment = read_int_option(text + std::strlen("align-loops="), option, loop_alignment);
  } else if (starts_with(text, "align-functions=")) {
    function_alignment = read_int_option(text + std::strlen("align-functions="), option, function_alignment);
  } else if (starts_with(text, "align-jumps=")) {
    jump_alignment = read_int_option(text + std::strlen("align-jumps="), option, jump_alignment);
  } else if (starts_with(text, "align-labels=")) {
    label_alignment = read_int_option(text + std::strlen("align-labels="), option, label_alignment);
  } else if (starts_with(text, "stack-limit-register=")) {
    rest = text + std::strlen("stack-limit-register=");
    // A negative number means an unknown register name; the limit set by an earlier option then
    // stays in force.
    int regno = decode_register_name(rest);
    if (regno < 0) diag_error("unrecognized register name `%s'", rest);
    else stack_limit_rtx = stack_limit_register(regno);
  } else if (starts_with(text, "stack-limit-symbol=")) {
    stack_limit_rtx = stack_limit_symbol(text + std::strlen("stack-limit-symbol="));
  } else if (std::strcmp(text, "no-stack-limit") == 0) {
    stack_limit_rtx = nullptr;
  } else if (starts_with(text, "message-length=")) {
    diag_set_max_line_length(read_int_option(text + std::strlen("message-length="), option,
                                             global_diag_buffer->state.max_line_length));
  } else if (starts_with(text, "diagnostics-show-location=")) {
    rest = text + std::strlen("diagnostics-show-location=");
    if (std::strcmp(rest, "once") == 0) diag_set_prefixing_rule(DIAG_PREFIX_ONCE);
    else if (std::strcmp(rest, "every-line") == 0) diag_set_prefixing_rule(DIAG_PREFIX_EVERY_LINE);
    else diag_error("unrecognized option `%s'", option);
  } else if (std::strcmp(text, "preprocessed") == 0) {
    // The front end's business.
  } else {
    result = 0;
  }
  std::free(option);
  return result;
}

int decode_w_option(const char *text) {
  if (decode_table_option(w_option_table, W_OPTION_COUNT, text)) return 1;
  if (starts_with(text, "id-clash-")) {
    // Counts as decoded after the warning, so that the word is not reported a second time as
    // unrecognized.
    diag_warning("-Wid-clash-LEN is no longer supported");
  } else if (starts_with(text, "larger-than-")) {
    char *option = concat("-W", text, nullptr);
    // -1 marks a number that could not be read: the error is given and the warning is switched
    // off. A size of 0 is valid and switches it on.
    larger_than_size = read_int_option(text + std::strlen("larger-than-"), option, -1);
    warn_larger_than = larger_than_size != -1;
    std::free(option);
  } else if (std::strcmp(text, "unused") == 0) {
    set_unused_warnings(1);
  } else if (std::strcmp(text, "no-unused") == 0) {
    set_unused_warnings(0);
  } else {
    return 0;
  }
  return 1;
}

int decode_g_option(const char *text) {
  // Takes the first row whose suffix is followed by nothing or by a level. The steps after that
  // settle the level, then the format, and only then store anything, so that a conflicting format
  // leaves all settings untouched.
  for (const debug_format_entry *row = debug_format_table; row->suffix; ++row) {
    size_t length = std::strlen(row->suffix);
    if (length && std::strncmp(text, row->suffix, length) != 0) continue;
    const char *rest = text + length;
    // The rest must be empty or start with a digit, so a short suffix does not swallow a longer
    // one that begins with it. A row with an empty suffix takes a bare level such as the 2 of -g2
    // by the same test.
    if (*rest && !ISDIGIT(*rest)) continue;

    int level;
    // Without a number the last nonzero level is kept: after -g3 a suffix alone stays at 3. After
    // -g0, or with no earlier option, it gives 2.
    if (!*rest) level = g_requested_level ? g_requested_level : 2;
    else level = read_int_option(rest, nullptr, 4);
    // Unreadable digits arrive as 4, so "2x" and 9 share this warning. The level in force replaces
    // the bad one, while the format part of the option is still applied below.
    if (level > 3) {
      char *word = concat("-g", text, nullptr);
      diag_warning("ignoring option `%s' due to invalid debug level specification", word);
      std::free(word);
      level = debug_level;
    }

    // A row with format 0 names no format. It stands for stabs, but only until an explicit format
    // has been chosen.
    int format = row->format ? row->format : DEBUG_FORMAT_STABS;
    // Returns 1 although nothing was changed: the option was understood, and a 0 would have it
    // reported again as unknown.
    if (g_format_chosen_explicitly && row->format && format != g_chosen_format) {
      char *word = concat("-g", text, nullptr);
      diag_warning("`%s' ignored, conflicts with `-g%s'", word, debug_format_names[g_chosen_format]);
      std::free(word);
      return 1;
    }
    // After an explicit format, a row without one falls past this and changes only the level and
    // the extensions.
    if (!g_format_chosen_explicitly || row->format) {
      g_chosen_format = format;
      g_format_chosen_explicitly = row->format != 0;
    }
    g_requested_level = level;
    // Level 0 turns the output off but leaves g_chosen_format, so -g0 followed by -g2 is back at
    // the chosen format.
    debug_format = level ? g_chosen_format : DEBUG_FORMAT_NONE;
    debug_level = level;
    debug_extensions = row->extended;
    return 1;
  }
  return 0;
}

// Each letter is decoded by itself, and an empty string does nothing. An unknown letter draws a
// warning and the letters after it are still used.
void decode_dump_letters(const char *letters) {
  for (const char *p = letters; *p; ++p) {
    const dump_letter_entry *special = nullptr;
    for (const dump_letter_entry &row : dump_letter_table)
      if (row.letter == *p) special = &row;
    if (special) {
      switch (special->action) {
      case DL_annotate_asm: annotate_asm_flag = 1; break;
      case DL_insn_names: insn_name_comment_flag = 1; break;
      case DL_insns_in_asm:
        insn_name_comment_flag = 1;
        rtl_in_asm_flag = 1;
        break;
      case DL_all_dumps:
        // Enables all dump files, whatever their letters.
        for (dump_file_entry &row : dump_file_table) row.enabled = 1;
        break;
      case DL_graph_dumps: graph_dump_format = 1; break;
      case DL_stop_after_rtl: stop_after_rtl_flag = 1; break;
      case DL_parser_debug: language_hooks.set_parser_debug(1); break;
      case DL_ignored: break;
      }
      continue;
    }
    bool matched = false;
    // No break after a match: several dump files may share one letter, and all of them are
    // enabled.
    for (dump_file_entry &row : dump_file_table) {
      if (row.letter == *p) {
        row.enabled = 1;
        matched = true;
      }
    }
    if (!matched) diag_warning("unrecognized vrax debugging option: %c", *p);
  }
}

// Tries the exact switch names first and then the options that carry a value, so a word that is a
// complete switch name is never split into prefix and value. Reports an unknown word itself, which
// is why the caller counts each -m word as taken.
void decode_target_switch(const char *text) {
  bool matched = false;
  // All rows with the name are applied in table order, so one name can set some bits in one row
  // and clear others in the next.
  for (const target_switch_entry &row : target_switch_table) {
    if (std::strcmp(text, row.name) != 0) continue;
    // The sign selects the action: 6 sets bits 2 and 4, -6 clears them. A value of 0 changes no
    // bits and only makes the name known.
    if (row.value > 0) target_flags |= static_cast<uint32_t>(row.value);
    else if (row.value < 0) target_flags &= ~static_cast<uint32_t>(-row.value);
    matched = true;
  }
  if (matched) return;
  for (const target_value_option_entry &row : target_value_option_table) {
    // The variable is pointed at the text behind the prefix, inside the command line word itself,
    // so that word must not be changed or released while the value is in use.
    size_t length = std::strlen(row.prefix);
    if (std::strncmp(text, row.prefix, length) == 0) {
      *row.variable = text + length;
      matched = true;
    }
  }
  if (!matched) diag_error("invalid option `%s'", text);
}

// Decodes the option at words[0], with count words left including that one. The result is the
// number of words used, 2 when the next word was taken as an argument; 0 leaves the word to the
// caller.
int decode_common_option(int count, char **words) {
  const char *word = words[0];
  // A lone "-" counts as an input name, as does a word without a leading dash. A later input name
  // replaces an earlier one. Words that start with "+" are left to the language.
  if (word[0] != '-' || word[1] == 0) {
    if (word[0] == '+') return 0;
    input_name = word;
    return 1;
  }
  if (std::strcmp(word, "--help") == 0) {
    print_help();
    stop_after_options = 1;
    return 0;
  }
  if (std::strcmp(word, "--target-help") == 0) {
    print_target_help();
    stop_after_options = 1;
    return 0;
  }
  if (std::strcmp(word, "--version") == 0) {
    print_version_banner(stderr, "");
    stop_after_options = 1;
    return 0;
  }
  // Once an argument is present, 2 is returned even if it is malformed; otherwise the bad argument
  // would be decoded next and taken for the input file.
  if (std::strcmp(word, "--param") == 0) {
    if (count < 2) {
      diag_error("-param option missing argument");
      return 1;
    }
    const char *arg = words[1];
    const char *equals = std::strchr(arg, '=');
    if (!equals) {
      diag_error("invalid --param option: %s", arg);
    } else {
      // Parameter values cannot be negative, so -1 can stand for a failed read. The text is cut at
      // the first "=", and a second one makes the number unreadable.
      int value = read_int_option(equals + 1, nullptr, -1);
      if (value == -1) {
        diag_error("invalid parameter value `%s'", equals + 1);
      } else {
        char *name = xstrndup(arg, static_cast<size_t>(equals - arg));
        set_param_by_name(name, value);
        std::free(name);
      }
    }
    return 2;
  }

  const char *p = word + 1;
  // A "Y" after the dash is skipped, so -Yquiet is decoded as -quiet.
  if (*p == 'Y') ++p;
  const char *rest = p + 1;
  switch (*p) {
  case 'G': {
    const char *text = rest;
    int used = 1;
    // The number may be attached or be the next word: "-G8" uses one word and "-G 8" two. An
    // unreadable number returns 0 and leaves the settings alone.
    if (!*rest) {
      if (count < 2) return 0;
      text = words[1];
      used = 2;
    }
    int value = read_int_option(text, nullptr, -1);
    if (value == -1) return 0;
    g_switch_value = value;
    g_switch_given = 1;
    return used;
  }
  // Already handled by the first pass of parse_command_options; taken here only so that it is not
  // reported as unrecognized.
  case 'O':
    return 1;
  case 'W':
    if (*rest) return decode_w_option(rest);
    extra_warnings = 1;
    // Stores 2 rather than 1, since parse_command_options complains about a missing -O only when
    // the value is 1. A plain -W therefore stays quiet at level 0.
    if (warn_uninitialized != 1) warn_uninitialized = 2;
    return 1;
  case 'a':
    // Two forms are accepted: "-aux-info=FILE" in one word, and "-aux-info" with the file in the
    // next word.
    if (std::strncmp(rest, "ux-info", 7) != 0) return 0;
    if (rest[7] == '=') {
      aux_info_file_name = rest + 8;
      aux_info_wanted = 1;
      return 1;
    }
    if (rest[7] == 0 && count >= 2) {
      aux_info_file_name = words[1];
      aux_info_wanted = 1;
      return 2;
    }
    return 0;
  case 'd':
    // Must be tested before the letters, or "umpbase" would be decoded as seven dump letters.
    if (std::strcmp(p, "dumpbase") == 0) {
      if (count < 2) return 0;
      dump_base = words[1];
      return 2;
    }
    decode_dump_letters(rest);
    return 1;
  case 'f':
    return decode_f_option(rest);
  case 'g':
    return decode_g_option(rest);
  case 'm':
    decode_target_switch(rest);
    return 1;
  case 'o':
    if (*rest || count < 2) return 0;
    asm_output_name = words[1];
    return 2;
  case 'p':
    // The first letter was consumed by the switch, so the strings compared here and in the cases
    // below lack it.
    if (std::strcmp(rest, "edantic") == 0) {
      pedantic_mode = 1;
    } else if (std::strcmp(rest, "edantic-errors") == 0) {
      pedantic_mode = 1;
      pedantic_as_errors = 1;
    } else if (!*rest) {
      function_profiling = 1;
    } else {
      return 0;
    }
    return 1;
  case 'q':
    if (std::strcmp(rest, "uiet") != 0) return 0;
    quiet_mode = 1;
    return 1;
  case 'v':
    if (std::strcmp(rest, "ersion") != 0) return 0;
    show_version = 1;
    return 1;
  case 'w':
    if (*rest) return 0;
    no_warnings = 1;
    return 1;
  default:
    return 0;
  }
}

// A word nobody took: an option of another language is ignored (reported
// under -W); anything else is an error.
static void report_unrecognized_option(const char *word) {
  // Holds the name from the latest heading row, and stays null for rows that come before the first
  // heading.
  const char *language = nullptr;
  for (const lang_option_entry &row : lang_option_table) {
    if (!row.option) {
      language = row.help;
      continue;
    }
    // A prefix is enough, so an option with a value attached is recognised too. Words are decoded
    // in order, so the warning needs a -W that came earlier on the command line.
    if (starts_with(word, row.option)) {
      if (extra_warnings) {
        diag_warning("ignoring command line option '%s'", word);
        if (language) diag_warning("(it is valid for %s but not the selected language)", language);
      }
      return;
    }
  }
  // An unknown -g word is only a warning, so compilation can go on without it; other unknown words
  // are errors.
  if (word[0] == '-' && word[1] == 'g') diag_warning("`%s': unknown or unsupported -g option", word + 2);
  else diag_error("unrecognized option `%s'", word);
}

// Turns the command line into option variables. The order carries the meaning: parameters and
// register sets, the language's own initial values, the optimization level with its defaults, the
// target defaults, and then the words from left to right, so that an explicit option overrides any
// default. Combinations are settled later by check_option_consistency. The words are kept by
// pointer for print_option_summary and must stay alive.
void parse_command_options(int argc, char **argv) {
  saved_argc = argc;
  saved_argv = argv;

  init_register_sets();
  append_params(default_param_rows, LAST_PARAM);
  if (language_hooks.init_options) language_hooks.init_options();

  // The optimisation level first: the defaults of the level come before
  // the options that change them.
  for (int i = 1; i < argc; i++) {
    const char *word = argv[i];
    if (word[0] != '-' || word[1] != 'O') continue;
    // The last level wins: "-O3 -O" ends at level 1, and -Os is level 2 with opt_size set. An
    // unreadable level is reported and the one before it stays.
    if (word[2] == 0) {
      opt_level = 1;
      opt_size = 0;
    } else if (std::strcmp(word, "-Os") == 0) {
      opt_level = 2;
      opt_size = 1;
    } else {
      int level = read_int_option(word + 2, word, -1);
      if (level != -1) {
        opt_level = level;
        opt_size = 0;
      }
    }
  }

  if (opt_level == 0) flag_merge_constants = 0;
  // The groups add up: level 3 receives all three, and a higher number gives nothing more here.
  if (opt_level >= 1) {
    flag_defer_pop = 1;
    flag_thread_jumps = 1;
    flag_guess_branch_probability = 1;
    flag_cprop_registers = 1;
  }
  if (opt_level >= 2) {
    flag_optimize_sibling_calls = 1;
    flag_cse_follow_jumps = 1;
    flag_cse_skip_blocks = 1;
    flag_gcse = 1;
    flag_expensive_optimizations = 1;
    flag_strength_reduce = 1;
    flag_rerun_cse_after_loop = 1;
    flag_rerun_loop_opt = 1;
    flag_caller_saves = 1;
    flag_force_mem = 1;
    flag_peephole2 = 1;
    first_scheduling_pass_flag = 1;
    flag_schedule_insns_after_reload = 1;
    flag_regmove = 1;
    flag_strict_aliasing = 1;
    flag_delete_null_pointer_checks = 1;
    flag_reorder_blocks = 1;
  }
  if (opt_level >= 3) {
    flag_inline_functions = 1;
    flag_rename_registers = 1;
  }
  // Low levels and -Os ask for no padding. In the other cases the alignments keep their initial
  // values, for the target or an explicit option to fill in.
  if (opt_level < 2 || opt_size) {
    loop_alignment = 1;
    jump_alignment = 1;
    label_alignment = 1;
    function_alignment = 1;
  }

  plain_char_signed = 1;
  target_flags = 0;
  // The switch row with the empty name carries the default target bits. It is applied to cleared
  // flags, before any -m option, so that those options can change the defaults.
  decode_target_switch("");
  ix86_optimization_defaults(opt_level, opt_size);

  for (int i = 1; i < argc;) {
    int remaining = argc - i;
    // The language sees each word first. A negative result means that it took that many words for
    // itself alone, and the common decoder is skipped.
    int n = language_hooks.decode_option ? language_hooks.decode_option(remaining, argv + i) : 0;
    if (n < 0) {
      i += -n;
      continue;
    }
    // Otherwise both decoders see the word, since an option may concern both. The larger count
    // decides the advance: 1 from the language and 2 from the common decoder skips two words, so
    // the argument is not read as an option.
    int m = decode_common_option(remaining, argv + i);
    if (n || m) {
      i += n > m ? n : m;
      continue;
    }
    report_unrecognized_option(argv[i]);
    i++;
  }

  // 2 stands for a setting that no option has touched. Only an explicit choice is copied to
  // inline_really_off, and this must happen before level 0 forces flag_no_inline to 1 below.
  if (flag_no_inline == 2) flag_no_inline = 0;
  else inline_really_off = flag_no_inline;
  if (opt_level == 0) {
    flag_no_inline = 1;
    warn_inline = 0;
    if (warn_uninitialized == 1) diag_warning("-Wuninitialized is not supported without -O");
  }
  // An inline_really_off that is still 2 follows the final flag: 1 at level 0, and 0 at higher
  // levels when nothing was asked for.
  if (inline_really_off == 2) inline_really_off = flag_no_inline;

  if (language_hooks.after_options) language_hooks.after_options();
}

// ---------------------------------------------------------------------
// Post-processing.

static void finish_alignment(int &alignment, int &log, int *max_skip) {
  // Zero and negative values become 1, which gives a logarithm of 0.
  if (alignment <= 0) alignment = 1;
  // A skip larger than the alignment is cut to one byte less: alignment 16 with a skip of 20 gives
  // 15. Functions have no skip and pass null.
  if (max_skip && (*max_skip > alignment || alignment == 0)) *max_skip = alignment - 1;
  // Rounds the logarithm up: 8 gives log2_floor(15) = 3 and 9 gives log2_floor(17) = 4. The 64-bit
  // product keeps an alignment near INT_MAX from overflowing.
  log = log2_floor(static_cast<uint64_t>(alignment) * 2 - 1);
}

// Runs after parse_command_options and makes the variables agree with each other and with the
// target. Implied options are switched on first, and unsupported ones are then reported and
// cleared. Later tests read flags that earlier ones may have changed, so the steps are not
// interchangeable.
void check_option_consistency() {
  ix86_process_target_options();

  finish_alignment(loop_alignment, loop_alignment_log, &loop_max_skip);
  finish_alignment(jump_alignment, jump_alignment_log, &jump_max_skip);
  finish_alignment(label_alignment, label_alignment_log, &label_max_skip);
  finish_alignment(function_alignment, function_alignment_log, nullptr);

  if (flag_unroll_all_loops) flag_unroll_loops = 1;
  if (flag_unroll_loops) {
    flag_strength_reduce = 1;
    flag_rerun_cse_after_loop = 1;
  }
  // The implications form a chain, and the order lets one pass carry it through: non-call
  // exceptions need asynchronous tables, which in turn need unwind tables.
  if (flag_non_call_exceptions) flag_asynchronous_unwind_tables = 1;
  if (flag_asynchronous_unwind_tables) flag_unwind_tables = 1;

  if (flag_delayed_branch) diag_warning("this target machine does not have delayed branches");

  // -1 means that the option was not given, which leaves the prefix alone. The choice can be
  // honoured only where the target's own prefix is empty or a single underscore.
  if (flag_leading_underscore != -1) {
    if (target_user_label_prefix[0] == 0 || std::strcmp(target_user_label_prefix, "_") == 0)
      user_label_prefix = flag_leading_underscore ? "_" : "";
    else
      diag_warning("-f%sleading-underscore not supported on this target machine",
                   flag_leading_underscore ? "" : "no-");
  }

  if (show_version) {
    print_version_banner(stderr, "");
    if (!quiet_mode) print_option_summary(stderr, 0, 75, "", " ", "\n");
  }

  if (!quiet_mode) flag_time_report = 1;

  // Has to come before the hooks are chosen, so that a syntax check does not select a debug
  // writer.
  if (flag_syntax_only) {
    debug_format = DEBUG_FORMAT_NONE;
    function_profiling = 0;
  }

  // Any other format, including none, leaves the hooks as they were.
  if (debug_format == DEBUG_FORMAT_STABS) current_debug_hooks = &stabs_debug_hooks;
  else if (debug_format == DEBUG_FORMAT_COFF) current_debug_hooks = &coff_debug_hooks;

  if (aux_info_wanted) {
    aux_info_stream = std::fopen(aux_info_file_name, "w");
    if (!aux_info_stream) diag_fatal_io("can't open %s", aux_info_file_name);
  }

  if (!target_hooks.have_named_sections) {
    if (flag_function_sections) {
      diag_warning("-ffunction-sections not supported for this target");
      flag_function_sections = 0;
    }
    if (flag_data_sections) {
      diag_warning("-fdata-sections not supported for this target");
      flag_data_sections = 0;
    }
  }
  if (flag_function_sections && function_profiling) {
    diag_warning("-ffunction-sections disabled; it makes profiling impossible");
    flag_function_sections = 0;
  }
  // Tested before -Os: a target without prefetch clears the flag here, so that at most one of the
  // two warnings appears.
  if (flag_prefetch_loop_arrays && !ix86_prefetch_available_p()) {
    diag_warning("-fprefetch-loop-arrays not supported for this target (try -march switches)");
    flag_prefetch_loop_arrays = 0;
  }
  if (flag_prefetch_loop_arrays && opt_size) {
    diag_warning("-fprefetch-loop-arrays is not supported with -Os");
    flag_prefetch_loop_arrays = 0;
  }
  // Tested last, because the flag may have been cleared above; no warning is given for an option
  // that is no longer in force.
  if (flag_function_sections && debug_format != DEBUG_FORMAT_NONE)
    diag_warning("-ffunction-sections may affect debugging on some targets");
}

// ---------------------------------------------------------------------
// Help, version and summaries.

void print_version_banner(FILE *stream, const char *indent) {
  const char *name = language_hooks.name ? language_hooks.name : "";
  // Skips the first four characters of a longer name, so "ZEB C" becomes "C". A name of four
  // characters or fewer is used whole.
  const char *short_name = std::strlen(name) > 4 ? name + 4 : name;
  if (*indent) {
    // Every line carries the indent, so that the banner stays a comment
    // where the indent is the assembler's comment marker.
    std::fprintf(stream, "%s Quelm %s version %s\n%s \tbase is %s version 3.2 (i386-mingw32)\n", indent,
                 short_name, compiler_version_string, indent, name);
  } else {
    std::fprintf(stream, "Quelm %s version %s\n\tbase is %s version 3.2 (i386-mingw32)\n", short_name,
                 compiler_version_string, name);
  }
}

void print_help() {
  FILE *out = stdout;
  std::fputs("  -ffixed-<register>      Mark <register> as being unavailable to the compiler\n", out);
  std::fputs("  -fcall-used-<register>  Mark <register> as being corrupted by function calls\n", out);
  std::fputs("  -fcall-saved-<register> Mark <register> as being preserved across functions\n", out);
  std::fputs("  -finline-limit=<number> Limits the size of inlined functions to <number>\n", out);
  std::fputs("  -fmessage-length=<number> Limits diagnostics messages lengths to <number> characters per line."
             "  0 suppresses line-wrapping\n",
             out);
  std::fputs("  -fdiagnostics-show-location=[once | every-line] Indicates how often source location "
             "information should be emitted, as prefix, at the beginning of diagnostics when line-wrapping\n",
             out);
  // Runs from the last row up, and a row with an empty help text is left out although the option
  // is accepted.
  for (int i = F_OPTION_COUNT - 1; i >= 0; i--)
    if (f_option_table[i].help[0]) std::fprintf(out, "  -f%-21s %s\n", f_option_table[i].name, f_option_table[i].help);
  std::fputs("  -O[number]              Set optimization level to [number]\n", out);
  std::fputs("  -Os                     Optimize for space rather than speed\n", out);
  static const char spaces[] = "                     ";  // 21
  for (int i = LAST_PARAM - 1; i >= 0; i--) {
    // Falls back to the built-in rows when the parameter table has not been set up yet.
    const param_entry &row = compiler_params ? compiler_params[i] : default_param_rows[i];
    // Pads the help text into a column: a name of 10 characters gets 11 spaces. Longer names still
    // get one, and the string of 21 spaces covers the largest pad.
    int pad = 21 - static_cast<int>(std::strlen(row.name));
    if (pad < 1) pad = 1;
    std::fprintf(out, "  --param %s=<value>%.*s%s\n", row.name, pad, spaces, row.help);
  }
  std::fputs("  -pedantic               Issue warnings needed by strict compliance to ISO C\n", out);
  std::fputs("  -pedantic-errors        Like -pedantic except that errors are produced\n", out);
  std::fputs("  -w                      Suppress warnings\n", out);
  std::fputs("  -W                      Enable extra warnings\n", out);
  for (int i = W_OPTION_COUNT - 1; i >= 0; i--)
    if (w_option_table[i].help[0]) std::fprintf(out, "  -W%-21s %s\n", w_option_table[i].name, w_option_table[i].help);
  std::fputs("  -Wunused                Enable unused warnings\n", out);
  std::fputs("  -Wlarger-than-<number>  Warn if an object is larger than <number> bytes\n", out);
  std::fputs("  -p                      Enable function profiling\n", out);
  std::fputs("  -o <file>               Place output into <file> \n", out);
  std::fputs("  -G <number>             Put global and static data smaller than <number>\n"
             "                          bytes into a special section (on some targets)\n",
             out);
  for (int i = G_OPTION_COUNT - 1; i >= 0; i--)
    if (debug_format_table[i].help[0])
      std::fprintf(out, "  -g%-21s %s\n", debug_format_table[i].suffix, debug_format_table[i].help);
  std::fputs("  -aux-info <file>        Emit declaration info into <file>\n", out);
  std::fputs("  -quiet                  Do not display functions compiled or elapsed time\n", out);
  std::fputs("  -version                Display the compiler's version\n", out);
  std::fputs("  -d[letters]             Enable dumps from specific passes of the compiler\n", out);
  std::fputs("  -dumpbase <file>        Base name to be used for dumps from specific passes\n", out);
  std::fputs("  -fsched-verbose=<number> Set the verbosity level of the scheduler\n", out);
  std::fputs("  --help                  Display this information\n", out);

  std::fputs("\nLanguage specific options:\n", out);
  const char *language = "language";
  bool undocumented = false;
  for (const lang_option_entry &row : lang_option_table) {
    if (!row.option) {
      // Printed before language is replaced, so that the note names the section just ended. The
      // last section has no heading after it and gets its note after the loop.
      if (undocumented) std::fprintf(out, "\nThere are undocumented %s specific options as well.\n", language);
      undocumented = false;
      language = row.help;
      std::fprintf(out, "\n Options for %s:\n", language);
      continue;
    }
    if (!row.help) {
      undocumented = true;
      if (extra_warnings) std::fprintf(out, "  %-23.23s [undocumented]\n", row.option);
      continue;
    }
    if (row.help[0]) std::fprintf(out, "  %-23.23s %s\n", row.option, row.help);
  }
  if (undocumented) std::fprintf(out, "\nThere are undocumented %s specific options as well.\n", language);

  print_target_help();
}

void print_target_help() {
  if (target_help_printed) return;
  target_help_printed = true;
  FILE *out = stdout;
  std::fputs("\nTarget specific options:\n", out);
  bool undocumented = false;
  int printed = 0;
  // A null help text marks an undocumented option, listed only under -W, while an empty one hides
  // the option without a note. Only documented lines add to printed, which later selects the
  // closing sentence.
  auto list = [&](const char *name, const char *help) {
    if (!help) {
      undocumented = true;
      if (extra_warnings) std::fprintf(out, "  -m%-23.23s [undocumented]\n", name);
    } else if (help[0]) {
      printed += std::fprintf(out, "  -m%-23.23s %s\n", name, help);
    }
  };
  for (int i = TARGET_SWITCH_COUNT - 1; i >= 0; i--)
    if (target_switch_table[i].name[0]) list(target_switch_table[i].name, target_switch_table[i].help);
  for (int i = TARGET_VALUE_OPTION_COUNT - 1; i >= 0; i--)
    list(target_value_option_table[i].prefix, target_value_option_table[i].help);
  if (undocumented) {
    if (printed) std::fputs("\nThere are undocumented target specific options as well.\n", out);
    else std::fputs("  They exist, but they are not documented.\n", out);
  }
}

// Writes one word of a wrapped list and returns the new column, which the caller passes back in
// for the next word. Column 0 means that no line has been started; the indent is then written
// first.
int print_option_word(FILE *stream, int position, int width, const char *indent,
                      const char *separator, const char *terminator, const char *type,
                      const char *name) {
  int length = static_cast<int>(std::strlen(separator) + std::strlen(type) + std::strlen(name));
  // Wraps only when the line already holds something, so a word wider than the limit gets a line
  // of its own instead of an empty line before it. At column 70 with width 75, 5 characters still
  // fit and 6 do not.
  if (position != 0 && position + length > width) {
    std::fputs(terminator, stream);
    position = 0;
  }
  if (position == 0) {
    std::fputs(indent, stream);
    position += static_cast<int>(std::strlen(indent));
  }
  std::fputs(separator, stream);
  std::fputs(type, stream);
  // Command-line words may hold anything; control characters would end
  // an assembler comment.
  for (const char *p = name; *p; ++p) std::fputc(ISCNTRL(*p) ? '?' : *p, stream);
  return position + length;
}

// Lists the options passed, then those in force after defaults and implications, so the second
// list can name options the user never typed. A target switch appears there only when all of its
// bits are set. With an indent that starts a comment, the wrapped lines stay comments too.
void print_option_summary(FILE *stream, int position, int width, const char *indent,
                          const char *separator, const char *terminator) {
  const char *header_separator = *indent ? " " : "";
  position = print_option_word(stream, position, width, indent, header_separator, terminator, "",
                               "options passed: ");
  for (int i = 1; i < saved_argc; i++) {
    const char *word = saved_argv[i];
    // Words without a dash are left out, which covers input files and most separate arguments.
    if (word[0] != '-') continue;
    // The file name is skipped together with -o, so that a name starting with a dash is not listed
    // as an option.
    if (std::strcmp(word, "-o") == 0) {
      i++;
      continue;
    }
    if (std::strcmp(word, "-quiet") == 0 || std::strcmp(word, "-version") == 0 || starts_with(word, "-d"))
      continue;
    position = print_option_word(stream, position, width, indent, separator, terminator, "", word);
  }
  if (position) {
    std::fputs(terminator, stream);
    position = 0;
  }

  position = print_option_word(stream, position, width, indent, header_separator, terminator, "",
                               "options enabled: ");
  // A row counts as enabled when its variable holds the row's own value, so a row that stores 0 is
  // listed while its variable is 0.
  for (const f_option_entry &row : f_option_table)
    if (*row.variable == row.value)
      position = print_option_word(stream, position, width, indent, separator, terminator, "-f", row.name);
  // The default row has no name to show.
  for (const target_switch_entry &row : target_switch_table)
    if (row.name[0] && row.value > 0 && (target_flags & static_cast<uint32_t>(row.value)) == static_cast<uint32_t>(row.value))
      position = print_option_word(stream, position, width, indent, separator, terminator, "-m", row.name);
  for (const target_value_option_entry &row : target_value_option_table) {
    // Null means that the option was never given a value.
    if (!*row.variable) continue;
    char *text = concat(row.prefix, *row.variable, nullptr);
    position = print_option_word(stream, position, width, indent, separator, terminator, "-m", text);
    std::free(text);
  }
  std::fputs(terminator, stream);
}
