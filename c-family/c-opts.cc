// The C language options.

#include "c-family/c-opts.h"

#include <cstdlib>
#include <cstring>

#include "c-family/c-common.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/opts.h"
#include "cpp/cpplib.h"
#include "tree/tree-dump.h"

// The same list of options is expanded twice here with different meanings of C_OPTION: this pass
// defines each variable with its initial value, and the one in reset_c_options assigns that value
// again. An option added to the list is therefore defined and reset without any edit here.
#define C_OPTION(name, initial) int name = initial;
#include "c-family/c-options.def"
#undef C_OPTION

void reset_c_options() {
#define C_OPTION(name, initial) name = initial;
#include "c-family/c-options.def"
#undef C_OPTION
  // The names given with -fno-builtin-NAME are not variables of the option list, so the expansion
  // above does not reach them and they are cleared separately.
  clear_disabled_builtin_names();
}

// Level 1 leaves the nonliteral and security warnings as they stand, while any other level, 0
// included, overwrites them. After -Wformat=2 and then -Wall, warn_format is 1 again but
// warn_format_nonliteral and warn_format_security are still 2.
void set_format_warning_level(int level) {
  warn_format = level;
  warn_format_y2k = level;
  warn_format_extra_args = level;
  if (level != 1) {
    warn_format_nonliteral = level;
    warn_format_security = level;
  }
}

namespace {

// The warnings set by -WNAME and cleared by -Wno-NAME.
struct warning_pair {
  // The name is stored without its -W or -Wno- prefix, which decode_c_option strips before it
  // compares.
  const char *name;
  int *variable;
};

const warning_pair warning_pairs[] = {
    {"long-long", &warn_long_long},
    {"write-strings", &warn_write_strings},
    {"cast-qual", &warn_cast_qual},
    {"bad-function-cast", &warn_bad_function_cast},
    {"missing-format-attribute", &warn_missing_format_attribute},
    {"pointer-arith", &warn_pointer_arith},
    {"strict-prototypes", &warn_strict_prototypes},
    {"missing-prototypes", &warn_missing_prototypes},
    {"missing-declarations", &warn_missing_declarations},
    {"redundant-decls", &warn_redundant_decls},
    {"nested-externs", &warn_nested_externs},
    {"traditional", &warn_traditional},
    {"format-y2k", &warn_format_y2k},
    {"format-extra-args", &warn_format_extra_args},
    {"format-nonliteral", &warn_format_nonliteral},
    {"format-security", &warn_format_security},
    {"char-subscripts", &warn_char_subscripts},
    {"conversion", &warn_conversion},
    {"parentheses", &warn_parentheses},
    {"return-type", &warn_return_type},
    {"sequence-point", &warn_sequence_point},
    {"missing-braces", &warn_missing_braces},
    {"sign-compare", &warn_sign_compare},
    {"float-equal", &warn_float_equal},
    {"multichar", &warn_multichar},
    {"div-by-zero", &warn_div_by_zero},
};

// Preprocessor warnings that the preprocessor has already taken.
const char *const preprocessor_warnings[] = {
    "-Wcomment", "-Wno-comment", "-Wcomments", "-Wno-comments", "-Wtrigraphs",
    "-Wno-trigraphs", "-Wundef", "-Wno-undef", "-Wimport", "-Wno-import",
};

// The ISO dialect or the extension dialect.
void set_dialect(bool iso, int c99) {
  // Choosing a standard cancels an earlier -traditional together with the writable strings that
  // came with it; a later -traditional turns both on again.
  flag_traditional = 0;
  flag_writable_strings = 0;
  flag_no_asm = iso;
  flag_no_nonansi_builtin = iso;
  flag_extension_default_formats = !iso;
  // flag_isoc94 is not touched here, so each caller sets it beside this call.
  flag_isoc99 = c99;
}

void set_standard(const char *value) {
  if (!std::strcmp(value, "iso9899:1990") || !std::strcmp(value, "c89")) {
    flag_isoc94 = 0;
    set_dialect(true, 0);
  } else if (!std::strcmp(value, "iso9899:199409")) {
    flag_isoc94 = 1;
    set_dialect(true, 0);
  } else if (!std::strcmp(value, "iso9899:199x") || !std::strcmp(value, "iso9899:1999") ||
             !std::strcmp(value, "c9x") || !std::strcmp(value, "c99")) {
    set_dialect(true, 1);
    flag_isoc94 = 1;
  } else if (!std::strcmp(value, "zeb89")) {
    set_dialect(false, 0);
    flag_isoc94 = 0;
  } else if (!std::strcmp(value, "zeb9x") || !std::strcmp(value, "zeb99")) {
    set_dialect(false, 1);
    flag_isoc94 = 1;
  } else {
    // An unknown name is reported and leaves the dialect as it was; decode_c_option still counts
    // the word as used.
    diag_error("unknown C standard `%s'", value);
  }
}

void set_all_warnings() {
  // The value 1 is kept if already set; any other value becomes 2.
  if (warn_uninitialized != 1) warn_uninitialized = 2;
  warn_implicit_int = 1;
  mesg_implicit_function_declaration = 1;
  warn_return_type = 1;
  set_unused_warnings(1);
  warn_switch = 1;
  set_format_warning_level(1);
  warn_char_subscripts = 1;
  warn_parentheses = 1;
  warn_sequence_point = 1;
  warn_missing_braces = 1;
  // The 2 marks a setting that came from -Wall rather than from -Wmain, which stores 1. The
  // -ffreestanding branch of decode_c_option relies on the difference.
  warn_main = 2;
  warn_unknown_pragmas = 1;
}

// The -f options of the C front end; 1 when the word is one of them.
bool decode_flag_option(const char *word) {
  // Rows match the whole word and store a fixed value, so variables of inverted sense fit too:
  // -fasm stores 0 in flag_no_asm and -fno-asm stores 1.
  struct flag_row {
    const char *name;
    int *variable;
    int value;
  };
  static const flag_row rows[] = {
      {"-fallow-single-precision", &flag_allow_single_precision, 1},
      {"-fdollars-in-identifiers", &dollars_in_ident, 1},
      {"-fno-dollars-in-identifiers", &dollars_in_ident, 0},
      {"-fsigned-char", &plain_char_signed, 1},
      {"-funsigned-char", &plain_char_signed, 0},
      {"-fno-signed-char", &plain_char_signed, 0},
      {"-fno-unsigned-char", &plain_char_signed, 1},
      {"-fshort-enums", &flag_short_enums, 1},
      {"-fno-short-enums", &flag_short_enums, 0},
      {"-fshort-wchar", &flag_short_wchar, 1},
      {"-fno-short-wchar", &flag_short_wchar, 0},
      {"-fcond-mismatch", &flag_cond_mismatch, 1},
      {"-fno-cond-mismatch", &flag_cond_mismatch, 0},
      {"-fshort-double", &flag_short_double, 1},
      {"-fno-short-double", &flag_short_double, 0},
      {"-fasm", &flag_no_asm, 0},
      {"-fno-asm", &flag_no_asm, 1},
      {"-fbuiltin", &flag_no_builtin, 0},
      {"-fno-builtin", &flag_no_builtin, 1},
  };
  for (const flag_row &row : rows)
    if (!std::strcmp(word, row.name)) {
      *row.variable = row.value;
      return true;
    }
  return false;
}

}  // namespace

int decode_c_option(int count, char **words) {
  // The preprocessor is offered the word before any test below, so options that concern both
  // sides, such as -std=, reach both. Its count is returned only when nothing below claims the
  // word.
  int preprocessor_count = pp_handle_option(parse_in, count, words, 0);
  const char *p = words[0];

  if (!std::strcmp(p, "-ftraditional") || !std::strcmp(p, "-traditional")) {
    diag_warning("-traditional is deprecated and may be removed");
    flag_traditional = 1;
    flag_writable_strings = 1;
  } else if (!std::strcmp(p, "-fallow-single-precision")) {
    flag_allow_single_precision = 1;
  } else if (!std::strcmp(p, "-fhosted") || !std::strcmp(p, "-fno-freestanding")) {
    flag_hosted = 1;
    // This also undoes an earlier -fno-builtin: of -fno-builtin and -fhosted, the later one
    // decides.
    flag_no_builtin = 0;
  } else if (!std::strcmp(p, "-ffreestanding") || !std::strcmp(p, "-fno-hosted")) {
    flag_hosted = 0;
    flag_no_builtin = 1;
    // Only the value left by -Wall is dropped. With -Wall -ffreestanding warn_main goes from 2 to
    // 0, but with -Wmain -ffreestanding it stays 1.
    if (warn_main == 2) warn_main = 0;
  } else if (!std::strcmp(p, "-fnotraditional") || !std::strcmp(p, "-fno-traditional")) {
    flag_traditional = 0;
    flag_writable_strings = 0;
  } else if (!std::strncmp(p, "-std=", 5)) {
    set_standard(p + 5);
  } else if (!std::strcmp(p, "-fsigned-bitfields") || !std::strcmp(p, "-fno-unsigned-bitfields")) {
    flag_signed_bitfields = 1;
    // Set for either choice, this records that the signedness was given on the command line, which
    // the value alone cannot show.
    explicit_flag_signed_bitfields = 1;
  } else if (!std::strcmp(p, "-funsigned-bitfields") || !std::strcmp(p, "-fno-signed-bitfields")) {
    flag_signed_bitfields = 0;
    explicit_flag_signed_bitfields = 1;
  } else if (decode_flag_option(p)) {
  } else if (!std::strncmp(p, "-fno-builtin-", 13)) {
    // The prefix is 13 characters long, so -fno-builtin-abs disables "abs". Plain -fno-builtin has
    // no final dash and was already taken by decode_flag_option.
    disable_builtin_name(p + 13);
  } else if (!std::strncmp(p, "-f", 2) && parse_tree_dump_option(p + 2)) {
  } else if (!std::strcmp(p, "-ansi")) {
    // The preprocessor takes the dialect as for -std=c89.
    char word[] = "-std=c89";
    // pp_handle_option takes an array of writable strings, hence the local copy of the word
    // instead of a literal.
    char *c89[] = {word};
    pp_handle_option(parse_in, 1, c89, 0);
    set_standard("c89");
  } else if (!std::strcmp(p, "-Werror-implicit-function-declaration")) {
    mesg_implicit_function_declaration = 2;
  } else if (!std::strcmp(p, "-Wimplicit-function-declaration")) {
    mesg_implicit_function_declaration = 1;
  } else if (!std::strcmp(p, "-Wno-implicit-function-declaration")) {
    mesg_implicit_function_declaration = 0;
  } else if (!std::strcmp(p, "-Wimplicit-int")) {
    warn_implicit_int = 1;
  } else if (!std::strcmp(p, "-Wno-implicit-int")) {
    warn_implicit_int = 0;
  } else if (!std::strcmp(p, "-Wimplicit")) {
    warn_implicit_int = 1;
    // A 2 from -Werror-implicit-function-declaration is not lowered to 1 here, whereas
    // -Wno-implicit clears it.
    if (mesg_implicit_function_declaration != 2) mesg_implicit_function_declaration = 1;
  } else if (!std::strcmp(p, "-Wno-implicit")) {
    warn_implicit_int = 0;
    mesg_implicit_function_declaration = 0;
  } else if (!std::strcmp(p, "-Wno-missing-noreturn")) {
    warn_missing_noreturn = 0;
  } else if (!std::strncmp(p, "-Wformat=", 9)) {
    // Text that does not start with a number gives 0 from atoi, which acts like -Wno-format.
    set_format_warning_level(std::atoi(p + 9));
  } else if (!std::strcmp(p, "-Wformat")) {
    set_format_warning_level(1);
  } else if (!std::strcmp(p, "-Wno-format")) {
    set_format_warning_level(0);
  } else if (!std::strcmp(p, "-Wmain")) {
    warn_main = 1;
  } else if (!std::strcmp(p, "-Wno-main")) {
    warn_main = -1;
  } else if (!std::strcmp(p, "-Wunknown-pragmas")) {
    warn_unknown_pragmas = 2;
  } else if (!std::strcmp(p, "-Wno-unknown-pragmas")) {
    warn_unknown_pragmas = 0;
  } else if (!std::strcmp(p, "-Wall")) {
    set_all_warnings();
  } else {
    // These words were handled by the call at the top; they are claimed here so that the result is
    // 1 whatever count that call gave.
    for (const char *word : preprocessor_warnings)
      if (!std::strcmp(p, word)) return 1;
    if (p[0] == '-' && p[1] == 'W') {
      bool negative = !std::strncmp(p + 2, "no-", 3);
      // Skips "-Wno-" (5) or "-W" (2), so -Wno-cast-qual and -Wcast-qual both look up "cast-qual".
      const char *name = p + (negative ? 5 : 2);
      for (const warning_pair &row : warning_pairs)
        if (!std::strcmp(name, row.name)) {
          *row.variable = negative ? 0 : 1;
          return 1;
        }
    }
    // Unknown -W names also end here. The count can be 0, meaning that neither side knows the
    // word.
    return preprocessor_count;
  }
  return 1;
}
