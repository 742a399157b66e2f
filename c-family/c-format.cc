// Format attributes, the format tables of the printf, scanf, strftime and
// strfmon families, and the checking of calls against them.
//
// A `format' attribute (archetype, format argument, first checked
// argument) on a function type makes every call of the function check its
// format string, when the compiler can see it, conversion by conversion
// against the tables below, and each argument against the type its
// conversion wants.  Every finding is a warning.
#include "c-family/c-format.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "c-family/c-common.h"
#include "c-family/c-opts.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "support/safe-ctype.h"
#include "support/splay-tree.h"
#include "support/xmalloc.h"
#include "tree/tree.h"

// ---------------------------------------------------------------------
// The attribute handlers and the decoding of their arguments.

const attribute_spec format_attribute_table[] = {
    {"format", 3, 3, 0, 1, 1, format_attribute_handler},
    {"format_arg", 1, 1, 0, 1, 1, format_arg_attribute_handler},
    {nullptr, 0, 0, 0, 0, 0, nullptr},
};

namespace {

// An operand number: an integer constant that fits one word.
bool operand_number_p(tree t) { return t->code == INTEGER_CST && int_cst_high(t) == 0; }

// Whether a type is a pointer to (a variant of) char.
bool char_pointer_p(tree type) {
  // Variants are compared by their main variant, so const char * passes as well. A pointer to
  // signed char or unsigned char does not, since those are types of their own. A null type gives
  // false.
  return type && type->code == POINTER_TYPE && type_main_variant(type->type) == std_char_type;
}

// The argument type at `number` (from 1) of an argument type list, or
// null.
tree argument_type_at(tree arg_types, unsigned number) {
  // Number 1 gives the head of the list. Number 0 never equals i, so the walk runs off the end and
  // gives null, which both handlers reject like a number past the last parameter.
  tree argument = arg_types;
  for (unsigned i = 1; argument && i != number; i++) argument = argument->chain;
  return argument;
}

}  // namespace

// Reads the three attribute arguments in order: kind, format argument, first checked argument.
// With validated set, the attribute has already been accepted once, so a failure here is an
// internal error. Otherwise each failure prints one diagnostic and returns false, and info may
// then be only partly filled, so callers must not use it.
bool decode_format_attr(tree args, function_format_info *info, int validated) {
  tree kind = list_value(args);
  // The numbers may be wrapped in conversions. They are stripped so that operand_number_p sees the
  // constant itself.
  tree format_num = strip_nop_conversions(list_value(args->chain));
  tree first_arg_num = strip_nop_conversions(list_value(args->chain->chain));

  if (kind->code != IDENTIFIER_NODE) {
    if (validated) report_internal_abort("c-format.c", 187, "decode_format_attr");
    diag_error("unrecognized format specifier");
    return false;
  }
  info->format_type = format_kind_from_name(identifier_text(kind));
  // An unknown kind is only a warning, while a kind that is no identifier is an error. Either way
  // the attribute is refused.
  if (info->format_type == format_type_error) {
    if (validated) report_internal_abort("c-format.c", 198, "decode_format_attr");
    diag_warning("`%s' is an unrecognized format function type", identifier_text(kind));
    return false;
  }
  if (!operand_number_p(format_num) || !operand_number_p(first_arg_num)) {
    if (validated) report_internal_abort("c-format.c", 219, "decode_format_attr");
    diag_error("format string has invalid operand number");
    return false;
  }
  info->format_num = int_cst_low(format_num);
  info->first_arg_num = int_cst_low(first_arg_num);
  // Zero for the first checked argument means that there are no arguments to check, as for a
  // function taking a va_list. Any other number must lie after the format: (2, 3) is accepted, (2,
  // 2) is refused.
  if (info->first_arg_num != 0 && info->first_arg_num <= info->format_num) {
    if (validated) report_internal_abort("c-format.c", 230, "decode_format_attr");
    diag_error("format string arg follows the args to be formatted");
    return false;
  }
  return true;
}

// Validates a format attribute against the function type it is put on. Setting no_add_attrs drops
// the attribute. A type without a parameter list skips the position checks, so only the
// attribute's own arguments are judged.
tree format_attribute_handler(tree *node, tree, tree args, int flags, bool *no_add_attrs) {
  tree type = *node;
  function_format_info info;
  if (!decode_format_attr(args, &info, 0)) {
    *no_add_attrs = true;
    return nullptr;
  }
  // With a parameter list, the format must be a string and the checked
  // arguments the `...'.
  if (tree arg_types = type_arg_types(type)) {
    tree argument = argument_type_at(arg_types, info.format_num);
    if (!argument || !char_pointer_p(list_value(argument))) {
      // A default attribute comes from the function's name alone, so a user's function of that
      // name with other parameters just goes without it and gets no message.
      if (!(flags & ATTR_FLAG_BUILT_IN)) diag_error("format string arg not a string type");
      *no_add_attrs = true;
      return nullptr;
    }
    // Counts from the format's own entry to the end of the list; the result must be the number
    // just past the last named parameter. For (FILE *, const char *, ...) with format 2, one entry
    // is left from there, so number becomes 3 and only 3 is accepted.
    if (info.first_arg_num != 0) {
      unsigned number = info.format_num;
      for (; argument; argument = argument->chain) number++;
      if (number != info.first_arg_num) {
        if (!(flags & ATTR_FLAG_BUILT_IN)) diag_error("args to be formatted is not '...'");
        *no_add_attrs = true;
        return nullptr;
      }
    }
  }
  // strftime conversions consume no call arguments, so its third attribute argument has to be 0.
  if (info.format_type == strftime_format_type && info.first_arg_num != 0) {
    diag_error("strftime formats cannot format arguments");
    *no_add_attrs = true;
  }
  return nullptr;
}

// Validates format_arg, which marks a function that hands one of its string arguments back as a
// format. check_format_info_recurse follows such calls, and it relies on the operand number having
// been checked here.
tree format_arg_attribute_handler(tree *node, tree, tree args, int flags, bool *no_add_attrs) {
  tree type = *node;
  tree format_num = strip_nop_conversions(list_value(args));
  if (!operand_number_p(format_num)) {
    diag_error("format string has invalid operand number");
    *no_add_attrs = true;
    return nullptr;
  }
  if (tree arg_types = type_arg_types(type)) {
    tree argument = argument_type_at(arg_types, int_cst_low(format_num));
    if (!argument || !char_pointer_p(list_value(argument))) {
      if (!(flags & ATTR_FLAG_BUILT_IN)) diag_error("format string arg not a string type");
      *no_add_attrs = true;
      return nullptr;
    }
  }
  // The result stands in for the format string, so it must be a char pointer too. This check also
  // runs when the type has no parameter list.
  if (!char_pointer_p(type->type)) {
    if (!(flags & ATTR_FLAG_BUILT_IN)) diag_error("function does not return string type");
    *no_add_attrs = true;
  }
  return nullptr;
}

// ---------------------------------------------------------------------
// The default format attributes of well-known library functions.

namespace {

// When a default attribute applies.
enum default_condition { ALWAYS, HOSTED, HOSTED_C99_OR_EXTENSIONS, HOSTED_EXTENSIONS };

// One row ties a function name to the attribute it gets by default and to the language modes in
// which it gets it.
struct default_format_row {
  int name;        // index into default_attribute_function_names
  int attribute;   // default_attribute_index
  default_condition condition;
};

// The functions by their index in default_attribute_function_names.
enum {
  // These are indexes into an array of names that is built elsewhere, so the order here and the
  // order there must stay the same.
  FN_BUILTIN_PRINTF, FN_BUILTIN_FPRINTF, FN_BUILTIN_PRINTF_UNLOCKED, FN_BUILTIN_FPRINTF_UNLOCKED,
  FN_PRINTF, FN_FPRINTF, FN_SPRINTF, FN_SCANF, FN_FSCANF, FN_SSCANF, FN_VPRINTF, FN_VFPRINTF,
  FN_VSPRINTF, FN_STRFTIME, FN_SNPRINTF, FN_VSNPRINTF, FN_VSCANF, FN_VFSCANF, FN_VSSCANF,
  FN_GETTEXT, FN_DGETTEXT, FN_DCGETTEXT, FN_STRFMON, FN_PRINTF_UNLOCKED, FN_FPRINTF_UNLOCKED,
  FN_COUNT
};
// This catches a changed number of functions but not a changed order.
static_assert(FN_COUNT == 25, "the names of the functions with default attributes");

// Rows are scanned in full for each declaration, so one function could have several rows, each
// with its own condition.
const default_format_row default_format_rows[] = {
    {FN_BUILTIN_PRINTF, DA_PRINTF_1_2, ALWAYS},
    {FN_BUILTIN_PRINTF_UNLOCKED, DA_PRINTF_1_2, ALWAYS},
    {FN_BUILTIN_FPRINTF, DA_PRINTF_2_3, ALWAYS},
    {FN_BUILTIN_FPRINTF_UNLOCKED, DA_PRINTF_2_3, ALWAYS},
    {FN_PRINTF, DA_PRINTF_1_2, HOSTED},
    {FN_FPRINTF, DA_PRINTF_2_3, HOSTED},
    {FN_SPRINTF, DA_PRINTF_2_3, HOSTED},
    {FN_SCANF, DA_SCANF_1_2, HOSTED},
    {FN_FSCANF, DA_SCANF_2_3, HOSTED},
    {FN_SSCANF, DA_SCANF_2_3, HOSTED},
    {FN_VPRINTF, DA_PRINTF_1_0, HOSTED},
    {FN_VFPRINTF, DA_PRINTF_2_0, HOSTED},
    {FN_VSPRINTF, DA_PRINTF_2_0, HOSTED},
    {FN_STRFTIME, DA_STRFTIME_3_0, HOSTED},
    {FN_SNPRINTF, DA_PRINTF_3_4, HOSTED_C99_OR_EXTENSIONS},
    {FN_VSNPRINTF, DA_PRINTF_3_0, HOSTED_C99_OR_EXTENSIONS},
    {FN_VSCANF, DA_SCANF_1_0, HOSTED_C99_OR_EXTENSIONS},
    {FN_VFSCANF, DA_SCANF_2_0, HOSTED_C99_OR_EXTENSIONS},
    {FN_VSSCANF, DA_SCANF_2_0, HOSTED_C99_OR_EXTENSIONS},
    {FN_GETTEXT, DA_FORMAT_ARG_1, HOSTED_EXTENSIONS},
    {FN_DGETTEXT, DA_FORMAT_ARG_2, HOSTED_EXTENSIONS},
    {FN_DCGETTEXT, DA_FORMAT_ARG_2, HOSTED_EXTENSIONS},
    {FN_STRFMON, DA_STRFMON_3_4, HOSTED_EXTENSIONS},
    {FN_PRINTF_UNLOCKED, DA_PRINTF_1_2, HOSTED_EXTENSIONS},
    {FN_FPRINTF_UNLOCKED, DA_PRINTF_2_3, HOSTED_EXTENSIONS},
};

// Every condition except ALWAYS needs a hosted environment. For example, snprintf gets its
// attribute when hosted with either C99 or the extension formats on, while gettext needs the
// extension formats even in C99.
bool default_condition_holds(default_condition condition) {
  switch (condition) {
    case ALWAYS: return true;
    case HOSTED: return flag_hosted;
    case HOSTED_C99_OR_EXTENSIONS: return flag_hosted && (flag_isoc99 || flag_extension_default_formats);
    case HOSTED_EXTENSIONS: return flag_hosted && flag_extension_default_formats;
  }
  return false;
}

}  // namespace

// Gives a declaration the default attributes its name calls for. A function that is not public is
// left alone, since it cannot be the library function even if it shares its name.
void insert_default_format_attributes(tree decl) {
  if (!decl->public_flag) return;
  // The names and attribute lists are built on first use, which has to come before the loop reads
  // them. Names are then compared by pointer.
  if (!default_attribute_lists_built) build_default_attribute_lists();
  tree name = decl_name(decl);
  for (const default_format_row &row : default_format_rows)
    if (name == default_attribute_function_names[row.name] && default_condition_holds(row.condition))
      apply_decl_attributes(&decl, default_format_attributes[row.attribute], ATTR_FLAG_BUILT_IN);
}

// ---------------------------------------------------------------------
// The format tables.

namespace {

// The standard that a feature belongs to.  C9L is C89 for `long long':
// C99 when -Wlong-long is on, else C89.
enum format_std_version { STD_C89, STD_C94, STD_C9L, STD_C99, STD_EXT };

// Must be applied to a table's standard before it is compared, because STD_C9L stands for one of
// two standards. With -Wlong-long, `ll' counts as C99 and is above C89; without it, it counts as
// C89 and is never reported.
int adjusted_std(int std) { return std == STD_C9L ? (warn_long_long ? STD_C99 : STD_C89) : std; }
// STD_EXT is never returned. It is the highest enumerator, so extensions compare above every mode
// and are reported whenever -pedantic is on.
int current_std() { return flag_isoc99 ? STD_C99 : flag_isoc94 ? STD_C94 : STD_C89; }
// An extension belongs to no standard, so messages say ISO C. Whatever else is reported is newer
// than the mode in use, and the message names ISO C89 even when that mode is C94.
const char *std_name(int std) { return adjusted_std(std) == STD_EXT ? "ISO C" : "ISO C89"; }

// Length modifiers.
enum format_length {
  // The order is also the column order of the types array in format_char_info; the type macros
  // below list their entries in it.
  FMT_LEN_none, FMT_LEN_hh, FMT_LEN_h, FMT_LEN_l, FMT_LEN_ll, FMT_LEN_L, FMT_LEN_z, FMT_LEN_t,
  FMT_LEN_j, FMT_LEN_MAX
};

// A modifier is found by the first character of its name. If the same character follows and
// double_name is set, the doubled form is taken instead: `h' gives FMT_LEN_h, `hh' gives
// FMT_LEN_hh.
struct format_length_info {
  const char *name;
  int index;
  int std;
  const char *double_name;   // the modifier written twice, or null
  int double_index;
  int double_std;
};

// The type a conversion wants for one length modifier: the type (a slot
// of the shared nodes), a name for messages, its standard.  No type:
// the combination is not allowed.
struct format_type_detail {
  // The address of the shared node is kept, not its value, because these tables are constants
  // while the nodes are set up at run time. It is read when a conversion is checked.
  tree *type;
  // Set for types such as size_t, whose underlying type would make a less helpful message; null
  // means that the type's own name is used.
  const char *name;
  int std;
};

// Describes a group of conversion characters that behave alike. The search takes the first row
// whose format_chars holds the character.
struct format_char_info {
  const char *format_chars;
  // How many pointer levels the argument has above the listed type: 0 for printf `%d', 1 for
  // printf `%s', 2 for scanf `%p'.
  int pointer_count;
  int std;
  // Indexed by format_length. An entry without a type makes that length modifier an error for the
  // conversion.
  format_type_detail types[FMT_LEN_MAX];
  // A flag seen in the format but not listed here is reported and then ignored for the later
  // checks.
  const char *flag_chars;   // the flags allowed, with w, p, a, E, O ...
  // The letters are: c, any character type will do; W and R, the argument is written or read
  // through; i, o, predicates for flag pairs and flag specs; [, a scan set follows; 2, 3, 4, the
  // kinds of two-digit year.
  const char *flags2;       // further properties, see check_format_string_body
};

// Describes one flag for messages and for its standard. Width, precision and length modifier have
// entries as well, under the pseudo flag characters w, p and L (# for the strfmon left precision).
struct format_flag_spec {
  char flag_char;
  // A spec with a predicate does not replace the plain one. It is looked up in addition, and
  // matters only when it belongs to a later standard than the plain one.
  char predicate;           // 0, or a flags2 letter this spec is for
  // Set for the strfmon `=' flag, whose next character is the fill character and must not be read
  // as a flag.
  bool skip_next_char;
  const char *name;
  const char *long_name;
  int std;
};

// Two flags that do not go together. A predicate limits the pair to conversions with that letter
// in flags2.
struct format_flag_pair {
  char flag_char1;
  char flag_char2;
  bool ignored;             // the first is ignored with the second, else they conflict
  char predicate;
};

// Kind flags of an archetype.
enum {
  // Conversions take arguments, so the types table is used. Without this flag only the syntax of
  // the format is checked.
  FMT_FLAG_ARG_CONVERT = 1,
  // An `a' before s, S or [ is an allocation flag rather than a conversion, except in C99 mode.
  FMT_FLAG_SCANF_A_KLUDGE = 2,
  // A `%' after flags or a width is looked up as a conversion; otherwise it counts as a missing
  // conversion.
  FMT_FLAG_FANCY_PERCENT_OK = 4,
  // One argument may be named by several `$' numbers without a warning.
  FMT_FLAG_DOLLAR_MULTIPLE = 8,
  // Operand numbers of the form n$ are recognized.
  FMT_FLAG_USE_DOLLAR = 16,
  FMT_FLAG_ZERO_WIDTH_BAD = 32,
  // A `.' without digits after it is accepted as a precision.
  FMT_FLAG_EMPTY_PREC_OK = 64,
  // An argument that `$' numbers skip is tolerated when it is a pointer.
  FMT_FLAG_DOLLAR_GAP_POINTER_OK = 128,
};

}  // namespace

// Everything the shared checker needs to know about one family of formats.
// check_format_string_body has no separate code path by name: a null table or a zero character
// here turns the corresponding syntax off.
struct format_archetype {
  const char *name;
  // Null when the family has no length modifiers, as for strftime.
  const format_length_info *length_char_specs;
  const format_char_info *conversion_specs;
  const char *flag_chars;
  const char *modifier_chars;
  const format_flag_spec *flag_specs;
  const format_flag_pair *bad_flag_pairs;
  int flags;
  // The characters from here on are what gets recorded in flag_chars when the item is seen, so
  // that flag lists and flag pairs can speak of widths and precisions as if they were flags.
  char width_char;
  char left_precision_char;
  char precision_char;
  char suppression_char;
  char length_code_char;
  // The type of the argument that `*' consumes. When null, `*' is not read as a width, which
  // leaves it free to be scanf's suppression flag.
  tree *width_type;
  tree *precision_type;
};

namespace {

// Ends with a null name. `q' and `ll' share one index and so want the same types, but differ in
// standard.
const format_length_info printf_length_specs[] = {
    {"h", FMT_LEN_h, STD_C89, "hh", FMT_LEN_hh, STD_C99},
    {"l", FMT_LEN_l, STD_C89, "ll", FMT_LEN_ll, STD_C9L},
    {"q", FMT_LEN_ll, STD_EXT, nullptr, 0, 0},
    {"L", FMT_LEN_L, STD_C89, nullptr, 0, 0},
    {"z", FMT_LEN_z, STD_C99, nullptr, 0, 0},
    {"Z", FMT_LEN_z, STD_EXT, nullptr, 0, 0},
    {"t", FMT_LEN_t, STD_C99, nullptr, 0, 0},
    {"j", FMT_LEN_j, STD_C99, nullptr, 0, 0},
    {nullptr, 0, 0, nullptr, 0, 0},
};

// The same as for printf without `Z', so scanf treats `Z' as an unknown conversion character.
const format_length_info scanf_length_specs[] = {
    {"h", FMT_LEN_h, STD_C89, "hh", FMT_LEN_hh, STD_C99},
    {"l", FMT_LEN_l, STD_C89, "ll", FMT_LEN_ll, STD_C9L},
    {"q", FMT_LEN_ll, STD_EXT, nullptr, 0, 0},
    {"L", FMT_LEN_L, STD_C89, nullptr, 0, 0},
    {"z", FMT_LEN_z, STD_C99, nullptr, 0, 0},
    {"t", FMT_LEN_t, STD_C99, nullptr, 0, 0},
    {"j", FMT_LEN_j, STD_C99, nullptr, 0, 0},
    {nullptr, 0, 0, nullptr, 0, 0},
};

// `L' is the only modifier here; monetary_char_table wants long double for it.
const format_length_info strfmon_length_specs[] = {
    {"L", FMT_LEN_L, STD_C89, nullptr, 0, 0},
    {nullptr, 0, 0, nullptr, 0, 0},
};

// The wanted types.
#define NOTYPE {nullptr, nullptr, 0}
// In these names the middle part gives the standard that the pairing of type and length modifier
// belongs to, not the standard of the type: T89_D and T99_D both want double.
#define T89_I {&std_int_type, nullptr, STD_C89}
#define T89_UI {&std_unsigned_type, nullptr, STD_C89}
#define T89_S {&std_short_type, nullptr, STD_C89}
#define T89_US {&std_unsigned_short_type, nullptr, STD_C89}
#define T89_L {&std_long_type, nullptr, STD_C89}
#define T89_UL {&std_unsigned_long_type, nullptr, STD_C89}
#define T9L_LL {&std_long_long_type, nullptr, STD_C9L}
#define T9L_ULL {&std_unsigned_long_long_type, nullptr, STD_C9L}
#define TEX_LL {&std_long_long_type, nullptr, STD_EXT}
#define TEX_ULL {&std_unsigned_long_long_type, nullptr, STD_EXT}
#define T99_SC {&std_signed_char_type, nullptr, STD_C99}
#define T99_UC {&std_unsigned_char_type, nullptr, STD_C99}
#define T89_C {&std_char_type, nullptr, STD_C89}
#define T89_F {&std_float_type, nullptr, STD_C89}
#define T99_F {&std_float_type, nullptr, STD_C99}
#define T89_D {&std_double_type, nullptr, STD_C89}
#define T99_D {&std_double_type, nullptr, STD_C99}
#define T89_LD {&std_long_double_type, nullptr, STD_C89}
#define T99_LD {&std_long_double_type, nullptr, STD_C99}
#define T89_V {&std_void_type, nullptr, STD_C89}
#define T99_SST {&c_signed_size_t_type, "signed size_t", STD_C99}
#define T99_ST {&c_size_t_type, "size_t", STD_C99}
#define T99_PD {&std_ptrdiff_type, "ptrdiff_t", STD_C99}
#define T99_UPD {&c_unsigned_ptrdiff_type, "unsigned ptrdiff_t", STD_C99}
#define T99_IM {&c_intmax_type, "intmax_t", STD_C99}
#define T99_UIM {&c_uintmax_type, "uintmax_t", STD_C99}
#define T94_WI {&c_wint_type, "wint_t", STD_C94}
#define TEX_WI {&c_wint_type, "wint_t", STD_EXT}
#define T94_W {&c_wchar_type, "wchar_t", STD_C94}
#define TEX_W {&c_wchar_type, "wchar_t", STD_EXT}
// For conversions that allow no length modifier: only the FMT_LEN_none column has a type.
#define ONLY(T) {T, NOTYPE, NOTYPE, NOTYPE, NOTYPE, NOTYPE, NOTYPE, NOTYPE, NOTYPE}
#define NOLENGTHS ONLY(NOTYPE)
// The columns are, in order: none, hh, h, l, ll, L, z, t, j. `L' with an integer conversion is
// accepted as long long, but as an extension.
#define SIGNED_TYPES {T89_I, T99_SC, T89_S, T89_L, T9L_LL, TEX_LL, T99_SST, T99_PD, T99_IM}
#define UNSIGNED_TYPES {T89_UI, T99_UC, T89_US, T89_UL, T9L_ULL, TEX_ULL, T99_ST, T99_UPD, T99_UIM}
// Like the signed types, but `L' has no entry, so `%Ln' is reported as a wrong use of the
// modifier.
#define COUNT_TYPES {T89_I, T99_SC, T89_S, T89_L, T9L_LL, NOTYPE, T99_SST, T99_PD, T99_IM}
#define CHAR_TYPES {T89_C, NOTYPE, NOTYPE, T94_W, NOTYPE, NOTYPE, NOTYPE, NOTYPE, NOTYPE}

// The types are written before argument promotion; check_format_types promotes them when
// pointer_count is 0. Thus `%hd' lists short here and an int argument matches. `%m' has void with
// no pointer, which means that it takes no argument.
const format_char_info printf_char_table[] = {
    {"di", 0, STD_C89, SIGNED_TYPES, "-wp0 +'I", "i"},
    {"oxX", 0, STD_C89, UNSIGNED_TYPES, "-wp0#", "i"},
    {"u", 0, STD_C89, UNSIGNED_TYPES, "-wp0'I", "i"},
    {"fgG", 0, STD_C89, {T89_D, NOTYPE, NOTYPE, T99_D, NOTYPE, T89_LD, NOTYPE, NOTYPE, NOTYPE}, "-wp0 +#'", ""},
    {"eE", 0, STD_C89, {T89_D, NOTYPE, NOTYPE, T99_D, NOTYPE, T89_LD, NOTYPE, NOTYPE, NOTYPE}, "-wp0 +#", ""},
    {"c", 0, STD_C89, {T89_I, NOTYPE, NOTYPE, T94_WI, NOTYPE, NOTYPE, NOTYPE, NOTYPE, NOTYPE}, "-w", ""},
    {"s", 1, STD_C89, CHAR_TYPES, "-wp", "cR"},
    {"p", 1, STD_C89, ONLY(T89_V), "-w", "c"},
    {"n", 1, STD_C89, COUNT_TYPES, "", "W"},
    {"F", 0, STD_C99, {T99_D, NOTYPE, NOTYPE, T99_D, NOTYPE, T99_LD, NOTYPE, NOTYPE, NOTYPE}, "-wp0 +#'", ""},
    {"aA", 0, STD_C99, {T99_D, NOTYPE, NOTYPE, T99_D, NOTYPE, T99_LD, NOTYPE, NOTYPE, NOTYPE}, "-wp0 +#", ""},
    {"C", 0, STD_EXT, ONLY(TEX_WI), "-w", ""},
    {"S", 1, STD_EXT, ONLY(TEX_W), "-wp", "R"},
    {"m", 0, STD_EXT, ONLY(T89_V), "-wp", ""},
    {nullptr, 0, 0, NOLENGTHS, nullptr, nullptr},
};

// Every conversion stores through a pointer, so pointer_count is at least 1 and nothing is
// promoted. This is why `%f' wants float here and double in the printf table, and `%lf' wants
// double.
const format_char_info scan_char_table[] = {
    {"di", 1, STD_C89, SIGNED_TYPES, "*w'I", "W"},
    {"u", 1, STD_C89, UNSIGNED_TYPES, "*w'I", "W"},
    {"oxX", 1, STD_C89, UNSIGNED_TYPES, "*w", "W"},
    {"efgEG", 1, STD_C89, {T89_F, NOTYPE, NOTYPE, T89_D, NOTYPE, T89_LD, NOTYPE, NOTYPE, NOTYPE}, "*w'", "W"},
    {"c", 1, STD_C89, CHAR_TYPES, "*w", "cW"},
    {"s", 1, STD_C89, CHAR_TYPES, "*aw", "cW"},
    {"[", 1, STD_C89, CHAR_TYPES, "*aw", "cW["},
    {"p", 2, STD_C89, ONLY(T89_V), "*w", "W"},
    {"n", 1, STD_C89, COUNT_TYPES, "", "W"},
    {"FaA", 1, STD_C99, {T99_F, NOTYPE, NOTYPE, T99_D, NOTYPE, T99_LD, NOTYPE, NOTYPE, NOTYPE}, "*w'", "W"},
    {"C", 1, STD_EXT, ONLY(TEX_W), "*w", "W"},
    {"S", 1, STD_EXT, ONLY(TEX_W), "*aw", "W"},
    {nullptr, 0, 0, NOLENGTHS, nullptr, nullptr},
};

// The types are never consulted, because strftime lacks FMT_FLAG_ARG_CONVERT. What counts here are
// the allowed flags, the standard, and the year and `O' letters in flags2.
const format_char_info time_char_table[] = {
    {"ABZab", 0, STD_C89, NOLENGTHS, "^#", ""},
    {"cx", 0, STD_C89, NOLENGTHS, "E", "3"},
    {"HIMSUWdmw", 0, STD_C89, NOLENGTHS, "-_0Ow", ""},
    {"j", 0, STD_C89, NOLENGTHS, "-_0Ow", "o"},
    {"p", 0, STD_C89, NOLENGTHS, "#", ""},
    {"X", 0, STD_C89, NOLENGTHS, "E", ""},
    {"y", 0, STD_C89, NOLENGTHS, "EO-_0w", "4"},
    {"Y", 0, STD_C89, NOLENGTHS, "-_0EOw", "o"},
    {"%", 0, STD_C89, NOLENGTHS, "", ""},
    {"C", 0, STD_C99, NOLENGTHS, "-_0EOw", "o"},
    {"D", 0, STD_C99, NOLENGTHS, "", "2"},
    {"eVu", 0, STD_C99, NOLENGTHS, "-_0Ow", ""},
    {"FRTnrt", 0, STD_C99, NOLENGTHS, "", ""},
    {"g", 0, STD_C99, NOLENGTHS, "O-_0w", "2o"},
    {"G", 0, STD_C99, NOLENGTHS, "-_0Ow", "o"},
    {"h", 0, STD_C99, NOLENGTHS, "^#", ""},
    {"z", 0, STD_C99, NOLENGTHS, "O", "o"},
    {"kls", 0, STD_EXT, NOLENGTHS, "-_0Ow", ""},
    {"P", 0, STD_EXT, NOLENGTHS, "", ""},
    {nullptr, 0, 0, NOLENGTHS, nullptr, nullptr},
};

// Only the `i' and `n' conversions exist, both taking a double, or a long double with `L'.
const format_char_info monetary_char_table[] = {
    {"in", 0, STD_C89, {T89_D, NOTYPE, NOTYPE, NOTYPE, NOTYPE, T89_LD, NOTYPE, NOTYPE, NOTYPE}, "=^+(!-w#p", ""},
    {nullptr, 0, 0, NOLENGTHS, nullptr, nullptr},
};

// Each character that can be recorded for this family needs an entry without a predicate, the
// length modifier `L' included, because get_flag_spec aborts when it finds none.
const format_flag_spec printf_flag_specs[] = {
    {' ', 0, false, "` ' flag", "the ` ' printf flag", STD_C89},
    {'+', 0, false, "`+' flag", "the `+' printf flag", STD_C89},
    {'#', 0, false, "`#' flag", "the `#' printf flag", STD_C89},
    {'0', 0, false, "`0' flag", "the `0' printf flag", STD_C89},
    {'-', 0, false, "`-' flag", "the `-' printf flag", STD_C89},
    {'\'', 0, false, "`'' flag", "the `'' printf flag", STD_EXT},
    {'I', 0, false, "`I' flag", "the `I' printf flag", STD_EXT},
    {'w', 0, false, "field width", "field width in printf format", STD_C89},
    {'p', 0, false, "precision", "precision in printf format", STD_C89},
    {'L', 0, false, "length modifier", "length modifier in printf format", STD_C89},
    {0, 0, false, nullptr, nullptr, 0},
};

// The last pair applies only to conversions with `i' in flags2: `%05.3d' warns that the `0' flag
// is ignored with a precision, while `%05.3f' does not.
const format_flag_pair printf_flag_pairs[] = {
    {' ', '+', true, 0},
    {'0', '-', true, 0},
    {'0', 'p', true, 'i'},
    {0, 0, false, 0},
};

const format_flag_spec scanf_flag_specs[] = {
    {'*', 0, false, "assignment suppression", "the assignment suppression scanf feature", STD_C89},
    {'a', 0, false, "`a' flag", "the `a' scanf flag", STD_EXT},
    {'w', 0, false, "field width", "field width in scanf format", STD_C89},
    {'L', 0, false, "length modifier", "length modifier in scanf format", STD_C89},
    {'\'', 0, false, "`'' flag", "the `'' scanf flag", STD_EXT},
    {'I', 0, false, "`I' flag", "the `I' scanf flag", STD_EXT},
    {0, 0, false, nullptr, nullptr, 0},
};

// A suppressed conversion stores nothing, so a length modifier has no object to describe: `%*ld'
// is reported.
const format_flag_pair scanf_flag_pairs[] = {
    {'*', 'L', false, 0},
    {0, 0, false, 0},
};

// `O' appears twice. The plain entry makes it a C99 feature; the one with predicate `o' makes it
// an extension for conversions that carry that letter, such as `%OY'.
const format_flag_spec strftime_flag_specs[] = {
    {'_', 0, false, "`_' flag", "the `_' strftime flag", STD_EXT},
    {'-', 0, false, "`-' flag", "the `-' strftime flag", STD_EXT},
    {'0', 0, false, "`0' flag", "the `0' strftime flag", STD_EXT},
    {'^', 0, false, "`^' flag", "the `^' strftime flag", STD_EXT},
    {'#', 0, false, "`#' flag", "the `#' strftime flag", STD_EXT},
    {'w', 0, false, "field width", "field width in strftime format", STD_EXT},
    {'E', 0, false, "`E' modifier", "the `E' strftime modifier", STD_C99},
    {'O', 0, false, "`O' modifier", "the `O' strftime modifier", STD_C99},
    {'O', 'o', false, nullptr, "the `O' modifier", STD_EXT},
    {0, 0, false, nullptr, nullptr, 0},
};

const format_flag_pair strftime_flag_pairs[] = {
    {'E', 'O', false, 0},
    {'_', '-', false, 0},
    {'_', '0', false, 0},
    {'-', '0', false, 0},
    {'^', '#', false, 0},
    {0, 0, false, 0},
};

// The `=' entry is the only one in any family that skips the character after it, so in `%=*n' the
// `*' is the fill character.
const format_flag_spec strfmon_flag_specs[] = {
    {'=', 0, true, "fill character", "fill character in strfmon format", STD_C89},
    {'^', 0, false, "`^' flag", "the `^' strfmon flag", STD_C89},
    {'+', 0, false, "`+' flag", "the `+' strfmon flag", STD_C89},
    {'(', 0, false, "`(' flag", "the `(' strfmon flag", STD_C89},
    {'!', 0, false, "`!' flag", "the `!' strfmon flag", STD_C89},
    {'-', 0, false, "`-' flag", "the `-' strfmon flag", STD_C89},
    {'w', 0, false, "field width", "field width in strfmon format", STD_C89},
    {'#', 0, false, "left precision", "left precision in strfmon format", STD_C89},
    {'p', 0, false, "right precision", "right precision in strfmon format", STD_C89},
    {'L', 0, false, "length modifier", "length modifier in strfmon format", STD_C89},
    {0, 0, false, nullptr, nullptr, 0},
};

const format_flag_pair strfmon_flag_pairs[] = {
    {'+', '(', false, 0},
    {0, 0, false, 0},
};

// The position in this array is the format_type value itself: format_kind_from_name returns it and
// the checks index with it. Rows must stay in the order of the format type enumerators.
const format_archetype format_archetypes[format_type_error] = {
    {"printf", printf_length_specs, printf_char_table, " +#0-'I", nullptr, printf_flag_specs,
     printf_flag_pairs,
     FMT_FLAG_ARG_CONVERT | FMT_FLAG_DOLLAR_MULTIPLE | FMT_FLAG_USE_DOLLAR | FMT_FLAG_EMPTY_PREC_OK,
     'w', 0, 'p', 0, 'L', &std_int_type, &std_int_type},
    {"scanf", scanf_length_specs, scan_char_table, "*'I", nullptr, scanf_flag_specs,
     scanf_flag_pairs,
     FMT_FLAG_ARG_CONVERT | FMT_FLAG_SCANF_A_KLUDGE | FMT_FLAG_USE_DOLLAR |
         FMT_FLAG_ZERO_WIDTH_BAD | FMT_FLAG_DOLLAR_GAP_POINTER_OK,
     'w', 0, 0, '*', 'L', nullptr, nullptr},
    {"strftime", nullptr, time_char_table, "_-0^#", "EO", strftime_flag_specs,
     strftime_flag_pairs, FMT_FLAG_FANCY_PERCENT_OK, 'w', 0, 0, 0, 0, nullptr, nullptr},
    {"strfmon", strfmon_length_specs, monetary_char_table, "=^+(!-", nullptr, strfmon_flag_specs,
     strfmon_flag_pairs, FMT_FLAG_ARG_CONVERT, 'w', '#', 'p', 0, 'L', nullptr, nullptr},
};

}  // namespace

// Gives the archetype index for a name, or format_type_error when there is none. The spelling with
// two underscores on both sides is accepted as well.
int format_kind_from_name(const char *name) {
  size_t length = std::strlen(name);
  for (int i = 0; i < format_type_error; i++) {
    const char *kind = format_archetypes[i].name;
    size_t kind_length = std::strlen(kind);
    if (!std::strcmp(name, kind)) return i;
    // For `__printf__' the length is 10, which is 6 plus the four underscores, and the six
    // characters from position 2 must equal the name.
    if (length == kind_length + 4 && name[0] == '_' && name[1] == '_' && name[length - 1] == '_' &&
        name[length - 2] == '_' && !std::strncmp(name + 2, kind, kind_length))
      return i;
  }
  return format_type_error;
}


// ---------------------------------------------------------------------
// Checking the format strings of calls.

namespace {

// What the leaves of one format argument came to.
struct format_check_results {
  // One format argument can have several leaves, through conditionals and translation calls. They
  // all add to the same record, and check_format_argument weighs the totals afterwards.
  int number_non_literal;
  // Leaves whose conversions left arguments over, or null formats given with arguments.
  int number_extra_args;
  // Like the extra arguments, but for formats with `$' numbers, which get a message of their own.
  int number_dollar_extra_args;
  int number_wide;
  int number_empty;
  // Strings with no terminating NUL inside their array.
  int number_unterminated;
  // Literal formats checked; provisionally counted per leaf and moved to
  // the extra-argument counters when those are found.
  int number_other;
};

// An argument a conversion consumes, with the type it wants.
struct format_wanted_type {
  // One record for each argument a conversion consumes: width, precision and value, linked in that
  // order and checked together at the end of the conversion.
  tree wanted_type;
  const char *wanted_type_name;
  int pointer_count;
  // Any of the three character types is accepted for a pointed-to char.
  bool char_lenient_flag;
  bool writing_in_flag;
  bool reading_from_flag;
  const char *name;          // "field width", "field precision", or null for the value
  tree param;
  // The position in the call, counted from 1, used only in messages.
  int arg_num;
  format_wanted_type *next;
};

// Every finding goes through here. With a status pointer nothing is printed and the status is set
// to 1, so a caller can ask whether a call has problems without reporting them.
void format_warning(int *status, const char *format, ...) {
  if (status) {
    *status = 1;
    return;
  }
  va_list args;
  va_start(args, format);
  diag_report_at_line(current_input_name, current_line, true, format, &args);
  va_end(args);
}

// The bookkeeping of `$' operand numbers for one format string.  The
// numbers used are kept sparsely (a format taking a va_list may name any
// number), the pointer flags only for the arguments that exist.
struct dollar_state {
  // Zero when the arguments cannot be seen, as with a va_list. Numbers then have no upper bound
  // and pointer_p says nothing.
  unsigned first_arg_num;
  int arguments_count;
  int max_arg_used;
  // Keeps the -pedantic message about operand numbers to one per format string.
  bool format_warned;
  splay_tree used;              // number -> 1 used, 2 used more than once
  // The count of distinct numbers. Compared with max_arg_used it shows whether there is a gap
  // without walking the numbers.
  int used_count;
  unsigned char *pointer_p;     // by argument: a pointer
} dollar;

// Starts the record for a new format string and frees the previous one. The state is shared, so it
// must run before each string is read. That works for several leaves because their strings are
// checked one after another.
void init_dollar_format_checking(unsigned first_arg_num, tree params) {
  if (dollar.used) splay_tree_delete(dollar.used);
  std::free(dollar.pointer_p);
  dollar = {};
  dollar.first_arg_num = first_arg_num;
  dollar.used = splay_tree_new(splay_tree_compare_ints, nullptr, nullptr);
  if (first_arg_num > 0)
    for (tree p = params; p; p = p->chain) dollar.arguments_count++;
  // The extra element keeps the size above zero when there are no arguments.
  dollar.pointer_p = static_cast<unsigned char *>(xcalloc(size_t(dollar.arguments_count) + 1, 1));
  int i = 0;
  if (first_arg_num > 0)
    for (tree p = params; p; p = p->chain, i++)
      dollar.pointer_p[i] = list_value(p)->type && list_value(p)->type->code == POINTER_TYPE;
}

// Has two uses. Without predicates it finds the plain spec of a flag, which must exist. With
// predicates it looks for a further spec meant for one of those letters, and null simply means
// that there is none.
const format_flag_spec *get_flag_spec(const format_flag_spec *specs, int flag, const char *predicates) {
  for (int i = 0; specs[i].flag_char; i++) {
    if (specs[i].flag_char != flag) continue;
    if (predicates) {
      if (specs[i].predicate && std::strchr(predicates, specs[i].predicate)) return &specs[i];
    } else if (!specs[i].predicate) {
      return &specs[i];
    }
  }
  if (!predicates) report_internal_abort("c-format.c", 1063, "get_flag_spec");
  return nullptr;
}

// Tries to read `n$' at *format. Returns the number, 0 when there is none and none is needed, or
// -1 after a warning that ends the check of the string. Only success moves *format past the `$';
// on 0 it is untouched, so in `%5d' the 5 can still be read as a width.
int maybe_read_dollar_number(int *status, const char **format, int dollar_needed, tree params,
                             tree *param_ptr, const format_archetype *archetype) {
  const char *fcp = *format;
  if (!ISDIGIT(*fcp)) {
    if (dollar_needed) {
      format_warning(status, "missing $ operand number in format");
      return -1;
    }
    return 0;
  }
  uint32_t argnum = 0;
  // Overflow is remembered and reading goes on, so that the digits are consumed up to the `$'. For
  // 2147483648 the step from 214748364 gives a value above 0x7fffffff and sets the flag; the mask
  // keeps later steps within 32 bits.
  bool overflow = false;
  while (ISDIGIT(*fcp)) {
    uint32_t next = 10 * argnum + uint32_t(*fcp - '0');
    if (argnum > 0x7fffffffu / 10 || next > 0x7fffffffu) overflow = true;
    argnum = next & 0x7fffffffu;
    fcp++;
  }
  if (*fcp != '$') {
    if (dollar_needed) {
      format_warning(status, "missing $ operand number in format");
      return -1;
    }
    return 0;
  }
  *format = fcp + 1;
  if (pedantic_mode && !dollar.format_warned) {
    format_warning(status, "%s does not support %%n$ operand number formats", std_name(STD_EXT));
    dollar.format_warned = true;
  }
  // Zero is never a valid operand, since numbers start at 1. The upper bound applies only when the
  // arguments are known.
  if (overflow || argnum == 0 || (dollar.first_arg_num && argnum > uint32_t(dollar.arguments_count))) {
    format_warning(status, "operand number out of range in format");
    return -1;
  }
  int number = int(argnum);
  if (number > dollar.max_arg_used) dollar.max_arg_used = number;
  splay_tree_node node = splay_tree_lookup(dollar.used, splay_tree_key(number));
  // The mark of 2 makes this warning appear once per argument, however often it is used again. For
  // printf the flag allows repeats and the mark stays 1.
  if (!(archetype->flags & FMT_FLAG_DOLLAR_MULTIPLE) && node && node->value == 1) {
    node->value = 2;
    format_warning(status, "format argument %d used more than once in %s format", number,
                   archetype->name);
  } else if (!node) {
    splay_tree_insert(dollar.used, splay_tree_key(number), 1);
    dollar.used_count++;
  }
  // Number 1 is the first checked argument, which is where params starts. The list entry is handed
  // back, not the argument. With a va_list there is nothing to hand back, so null is stored.
  if (dollar.first_arg_num) {
    tree p = params;
    for (int i = 1; i < number && p; i++) p = p->chain;
    if (!p) report_internal_abort("c-format.c", 1125, "maybe_read_dollar_number");
    *param_ptr = p;
  } else {
    *param_ptr = nullptr;
  }
  return number;
}

// After a string with `$' numbers, reports arguments below the highest used one that were never
// named, and decides whether the string counts as having unused arguments.
void finish_dollar_format_checking(int *status, format_check_results *res, bool pointer_gap_ok) {
  bool found_pointer_gap = false;
  if (pointer_gap_ok && dollar.first_arg_num == 0) {
    // Every gap is accepted: only whether there is one matters.
    found_pointer_gap = dollar.used_count < dollar.max_arg_used;
  } else {
    // Walks the used numbers in ascending order alongside a plain count. For {1, 3} the count 2
    // finds no match and is the gap; it is warned about unless it is a pointer the family
    // tolerates.
    splay_tree_node next = splay_tree_min(dollar.used);
    for (int number = 1; number <= dollar.max_arg_used; number++) {
      if (next && int(next->key) == number) {
        next = splay_tree_successor(dollar.used, next->key);
        continue;
      }
      if (pointer_gap_ok && (dollar.first_arg_num == 0 || dollar.pointer_p[number - 1]))
        found_pointer_gap = true;
      else
        format_warning(status, "format argument %d unused before used argument %d in $-style format",
                       number, dollar.max_arg_used);
    }
  }
  // The leaf was counted as checked before its body was read, so it is moved from one counter to
  // the other. An example is a highest number of 2 in a call with three arguments.
  if (found_pointer_gap || (dollar.first_arg_num && dollar.max_arg_used < dollar.arguments_count)) {
    res->number_other--;
    res->number_dollar_extra_args++;
  }
}

// The name of a type for messages: its typedef's or tag's identifier.
const char *type_name_text(tree type) {
  // May be null, for a type without a name or a typedef without an identifier; callers have to
  // supply a text of their own.
  tree name = type_name(type);
  if (!name) return nullptr;
  if (name->code == TYPE_DECL) return decl_name(name) ? identifier_text(decl_name(name)) : nullptr;
  return name->code == IDENTIFIER_NODE ? identifier_text(name) : nullptr;
}

// Compares by identity, so the type passed in must be a main variant: a const char would not
// match.
bool character_type_p(tree type) {
  return type == std_char_type || type == std_signed_char_type || type == std_unsigned_char_type;
}

// Checks each queued argument in three stages: peel the pointer levels the conversion expects,
// compare what is left with the wanted type under the lenient rules, and only then choose names
// for the message.
void check_format_types(int *status, format_wanted_type *types) {
  for (; types; types = types->next) {
    tree cur_param = types->param;
    tree cur_type = cur_param->type;
    // An argument without a usable type comes from an error, so it gets no second message here.
    if (!cur_type || cur_type == error_mark_tree) continue;
    tree wanted_type = types->wanted_type;
    int arg_num = types->arg_num;
    if (!wanted_type || (wanted_type == std_void_type && types->pointer_count == 0))
      report_internal_abort("c-format.c", 2296, "check_format_types");
    // Arguments in the `...' have been promoted. `%c' style types narrower than int must therefore
    // be compared in their promoted form. Pointed-to types are not promoted.
    if (types->pointer_count == 0)
      if (tree promoted = promoted_type_of(wanted_type)) wanted_type = promoted;

    // Strips conversions so that a null pointer written with a cast, or the object behind an &,
    // can be recognized below.
    cur_param = strip_same_mode_conversions(cur_param);
    int i;
    for (i = 0; i < types->pointer_count; i++) {
      if (cur_type->code != POINTER_TYPE) {
        if (types->pointer_count == 1)
          format_warning(status, "format argument is not a pointer (arg %d)", arg_num);
        else
          format_warning(status, "format argument is not a pointer to a pointer (arg %d)", arg_num);
        // Leaving the loop early keeps i below pointer_count, which tells the code after it that
        // this argument is finished.
        break;
      }
      cur_type = cur_type->type;
      if (cur_type == error_mark_tree) break;
      // Only the pointer that was passed can be seen to be null; deeper levels are values in
      // memory.
      if (i == 0 && cur_param && integer_zero_cst_p(cur_param)) {
        if (types->writing_in_flag)
          format_warning(status, "writing through null pointer (arg %d)", arg_num);
        if (types->reading_from_flag)
          format_warning(status, "reading through null pointer (arg %d)", arg_num);
      }
      // For `&x' the object x is followed, so that its own read-only flag can be seen; for
      // anything else, nothing is known about the object from here on.
      cur_param = cur_param && cur_param->code == ADDR_EXPR ? tree_operand(cur_param, 0) : nullptr;
      // Writing through the first level into something read-only.
      if (types->writing_in_flag && i == 0 &&
          (cur_type->readonly_flag ||
           (cur_param && (tree_class(cur_param) == 'c' ||
                          (tree_is_decl(cur_param) && cur_param->readonly_flag)))))
        format_warning(status, "writing into constant object (arg %d)", arg_num);
      // Qualifiers beyond the first level make the types incompatible.
      if (i > 0 && pedantic_mode &&
          (type_qualifiers(cur_type) & (TYPE_QUAL_CONST | TYPE_QUAL_VOLATILE | TYPE_QUAL_RESTRICT)))
        format_warning(status, "extra type qualifiers in format argument (arg %d)", arg_num);
    }
    if (i < types->pointer_count) continue;

    // The type with its qualifiers and typedef name is kept for the message, since the main
    // variant may have a plainer name.
    tree orig_cur_type = cur_type;
    cur_type = type_main_variant(cur_type);
    bool char_type_flag = types->char_lenient_flag && character_type_p(cur_type);

    if (wanted_type == cur_type) continue;
    // A void pointer takes any pointer (only char pointers with -pedantic).
    if (wanted_type == std_void_type && (!pedantic_mode || (i == 1 && char_type_flag))) continue;
    // A difference in signedness alone is accepted, except for pointed-to
    // types other than characters with -pedantic.
    if (wanted_type->code == INTEGER_TYPE && cur_type->code == INTEGER_TYPE &&
        (!pedantic_mode || i == 0 || (i == 1 && char_type_flag)) &&
        (wanted_type->unsigned_flag ? wanted_type == c_unsigned_variant(cur_type)
                                    : wanted_type == c_signed_variant(cur_type)))
      continue;
    // char, signed char and unsigned char are alike where that is lenient.
    if (wanted_type == std_char_type && (!pedantic_mode || i < 2) && char_type_flag) continue;

    // From here on there is a mismatch, and the rest picks the two names. The fallbacks are an
    // empty string for the wanted type, and `pointer' or `different type' for the argument.
    const char *wanted_name = type_name_text(wanted_type);
    if (!wanted_name) wanted_name = "";
    const char *that = nullptr;
    if (orig_cur_type != error_mark_tree && type_name(orig_cur_type) &&
        orig_cur_type->code != INTEGER_TYPE &&
        !(orig_cur_type->code == POINTER_TYPE && orig_cur_type->type->code == INTEGER_TYPE))
      that = type_name_text(orig_cur_type);
    if (!that) that = orig_cur_type->code == POINTER_TYPE ? "pointer" : "different type";
    // int against long: the argument's own name is more telling.
    if (orig_cur_type->code == INTEGER_TYPE && wanted_type->code == INTEGER_TYPE &&
        type_precision(orig_cur_type) == type_precision(wanted_type) && type_name(orig_cur_type) &&
        type_name(orig_cur_type)->code == TYPE_DECL && decl_name(type_name(orig_cur_type)))
      that = identifier_text(decl_name(type_name(orig_cur_type)));
    // With equal names the message would say that a type is not itself, so nothing is reported.
    if (!std::strcmp(wanted_name, that)) continue;
    // A name such as size_t replaces the underlying type's name, unless the argument already goes
    // by that very name.
    if (types->wanted_type_name && std::strcmp(types->wanted_type_name, that))
      wanted_name = types->wanted_type_name;
    if (types->name)
      format_warning(status, "%s is not type %s (arg %d)", types->name, wanted_name, arg_num);
    else
      format_warning(status, "%s format, %s arg (arg %d)", wanted_name, that, arg_num);
  }
}

// Has no bounds check. It relies on callers adding each character at most once per conversion,
// which is why repeated flags are reported instead of appended.
void append_flag(char *flags, int c) {
  size_t n = std::strlen(flags);
  flags[n] = char(c);
  flags[n + 1] = 0;
}

// Appends, so that warnings come in the order the arguments are consumed. The records belong to
// the caller and live only as long as the current conversion.
void queue_wanted_type(format_wanted_type **first, format_wanted_type **last, format_wanted_type *record) {
  record->next = nullptr;
  if (*last) (*last)->next = record;
  if (!*first) *first = record;
  *last = record;
}

// Reads one format string conversion by conversion. On entry params is the first checked argument
// and arg_num the number of the one before it. For printf ("%*d", w, v) arg_num starts at 1; the
// width takes w as argument 2 and the value takes v as argument 3. format_length does not count
// the terminating NUL.
void check_format_string_body(int *status, format_check_results *res, const function_format_info *info,
                              const char *format_chars, int format_length, tree params, int arg_num) {
  const char *orig_format_chars = format_chars;
  tree first_fillin_param = params;
  const format_archetype *fki = &format_archetypes[info->format_type];
  const format_flag_spec *flag_specs = fki->flag_specs;
  const format_flag_pair *bad_flag_pairs = fki->bad_flag_pairs;
  // -1: no conversion taking an operand yet; 0: one without `$'; 1: `$'
  // numbers are in use.
  int has_operand_number = -1;

  init_dollar_format_checking(info->first_arg_num, first_fillin_param);

  for (;;) {
    bool suppressed = false;
    const char *length_chars = nullptr;
    int length_chars_val = FMT_LEN_none;
    int length_chars_std = STD_C89;
    int main_arg_num = 0;
    tree main_arg_params = nullptr;
    // Storage for the up to three arguments of one conversion. The queue below points into it, so
    // it has to be checked before the iteration ends.
    format_wanted_type width_wanted_type, precision_wanted_type, main_wanted_type;
    format_wanted_type *first_wanted_type = nullptr, *last_wanted_type = nullptr;
    // The flags seen: at most every flag, width, precision, length and
    // modifier character once each.
    char flag_chars[256];
    bool aflag = false;

    if (*format_chars == 0) {
      // A NUL before the known end stops the check there; conversions after it are not looked at.
      if (format_chars - orig_format_chars != format_length)
        format_warning(status, "embedded `\\0' in format");
      // Arguments left in params are extra only when they were taken in order. With `$' numbers
      // params may stand anywhere, so finish_dollar_format_checking decides instead.
      if (info->first_arg_num != 0 && params && has_operand_number <= 0) {
        res->number_other--;
        res->number_extra_args++;
      }
      if (has_operand_number > 0)
        finish_dollar_format_checking(status, res, fki->flags & FMT_FLAG_DOLLAR_GAP_POINTER_OK);
      return;
    }
    if (*format_chars++ != '%') continue;
    if (*format_chars == 0) {
      format_warning(status, "spurious trailing `%%' in format");
      // The NUL is left in place, so the next round runs the end-of-string checks.
      continue;
    }
    if (*format_chars == '%') {
      ++format_chars;
      continue;
    }
    flag_chars[0] = 0;

    if ((fki->flags & FMT_FLAG_USE_DOLLAR) && has_operand_number != 0) {
      // A `$' number here is needed once one was used; without one this
      // may still be a conversion taking no argument.
      int opnum = maybe_read_dollar_number(status, &format_chars, 0, first_fillin_param,
                                           &main_arg_params, fki);
      // After a bad operand number it is unclear which arguments the rest would use, so the whole
      // string is given up.
      if (opnum == -1) return;
      if (opnum > 0) {
        has_operand_number = 1;
        // Turns the operand number, relative to the first checked argument, into a position in the
        // call: with first_arg_num 2, `1$' is argument 2.
        main_arg_num = opnum + int(info->first_arg_num) - 1;
      }
    }

    // Flags, with repeats reported; their validity depends on the rest.
    while (*format_chars && std::strchr(fki->flag_chars, *format_chars)) {
      const format_flag_spec *s = get_flag_spec(flag_specs, *format_chars, nullptr);
      // Compared with what is already recorded, so `%--d' warns once and records one `-'.
      if (std::strchr(flag_chars, *format_chars))
        format_warning(status, "repeated %s in format", s->name);
      else
        append_flag(flag_chars, *format_chars);
      if (s->skip_next_char) {
        // Steps onto the fill character; the increment after this block steps over it. At the end
        // of the string there is nothing to step over, so the check stops.
        ++format_chars;
        if (*format_chars == 0) {
          format_warning(status, "missing fill character at end of strfmon format");
          return;
        }
      }
      ++format_chars;
    }

    // Width: digits, `*' or `*m$'.
    if (fki->width_char != 0) {
      if (fki->width_type && *format_chars == '*') {
        append_flag(flag_chars, fki->width_char);
        ++format_chars;
        if (!params) {
          format_warning(status, "too few arguments for format");
          return;
        }
        if (has_operand_number != 0) {
          // A number is demanded here once an earlier operand had one. When one is read, params is
          // set to that argument and must not be advanced below.
          int opnum = maybe_read_dollar_number(status, &format_chars, has_operand_number == 1,
                                               first_fillin_param, &params, fki);
          if (opnum == -1) return;
          if (opnum > 0) {
            has_operand_number = 1;
            arg_num = opnum + int(info->first_arg_num) - 1;
          } else {
            // The first operand came without a number, so from now on none is looked for in this
            // string.
            has_operand_number = 0;
          }
        }
        if (info->first_arg_num != 0) {
          tree cur_param = list_value(params);
          // Without numbers, arguments are consumed in order, so both the list and the position
          // advance together.
          if (has_operand_number <= 0) {
            params = params->chain;
            ++arg_num;
          }
          width_wanted_type = {*fki->width_type, nullptr, 0, false, false, false, "field width",
                               cur_param, arg_num, nullptr};
          queue_wanted_type(&first_wanted_type, &last_wanted_type, &width_wanted_type);
        }
      } else {
        // The value of the width does not matter, only whether it is present and whether it is all
        // zeros. In printf a leading `0' was already taken as a flag.
        bool non_zero_width_char = false, found_width = false;
        while (ISDIGIT(*format_chars)) {
          found_width = true;
          if (*format_chars != '0') non_zero_width_char = true;
          ++format_chars;
        }
        if (found_width && !non_zero_width_char && (fki->flags & FMT_FLAG_ZERO_WIDTH_BAD))
          format_warning(status, "zero width in %s format", fki->name);
        if (found_width) append_flag(flag_chars, fki->width_char);
      }
    }

    // Left precision (strfmon): digits only.
    if (fki->left_precision_char != 0 && *format_chars == '#') {
      ++format_chars;
      append_flag(flag_chars, fki->left_precision_char);
      if (!ISDIGIT(*format_chars)) format_warning(status, "empty left precision in %s format", fki->name);
      while (ISDIGIT(*format_chars)) ++format_chars;
    }

    // Precision: digits, `*' or `*m$'.
    if (fki->precision_char != 0 && *format_chars == '.') {
      ++format_chars;
      append_flag(flag_chars, fki->precision_char);
      if (fki->precision_type && *format_chars == '*') {
        ++format_chars;
        if (has_operand_number != 0) {
          // Works as for the width: the numbers must be used throughout or not at all, and params
          // is redirected when one is read.
          int opnum = maybe_read_dollar_number(status, &format_chars, has_operand_number == 1,
                                               first_fillin_param, &params, fki);
          if (opnum == -1) return;
          if (opnum > 0) {
            has_operand_number = 1;
            arg_num = opnum + int(info->first_arg_num) - 1;
          } else {
            has_operand_number = 0;
          }
        }
        if (info->first_arg_num != 0) {
          if (!params) {
            format_warning(status, "too few arguments for format");
            return;
          }
          tree cur_param = list_value(params);
          if (has_operand_number <= 0) {
            params = params->chain;
            ++arg_num;
          }
          precision_wanted_type = {*fki->precision_type, nullptr, 0, false, false, false,
                                   "field precision", cur_param, arg_num, nullptr};
          queue_wanted_type(&first_wanted_type, &last_wanted_type, &precision_wanted_type);
        }
      } else {
        // For printf `%.f' is fine; for strfmon the missing digits are reported.
        if (!(fki->flags & FMT_FLAG_EMPTY_PREC_OK) && !ISDIGIT(*format_chars))
          format_warning(status, "empty precision in %s format", fki->name);
        while (ISDIGIT(*format_chars)) ++format_chars;
      }
    }

    // Length modifier.
    if (const format_length_info *fli = fki->length_char_specs) {
      while (fli->name && fli->name[0] != *format_chars) fli++;
      // The first character selects the entry and a second equal one selects the doubled form, so
      // `lld' is read as `ll' followed by d.
      if (fli->name) {
        format_chars++;
        if (fli->double_name && fli->name[0] == *format_chars) {
          format_chars++;
          length_chars = fli->double_name;
          length_chars_val = fli->double_index;
          length_chars_std = fli->double_std;
        } else {
          length_chars = fli->name;
          length_chars_val = fli->index;
          length_chars_std = fli->std;
        }
        append_flag(flag_chars, fki->length_code_char);
      }
      // Without a modifier the standard stays C89, which never exceeds the current one, so
      // length_chars is not null when it is printed.
      if (pedantic_mode && adjusted_std(length_chars_std) > current_std())
        format_warning(status, "%s does not support the `%s' %s length modifier",
                       std_name(length_chars_std), length_chars, fki->name);
    }

    // Modifiers (strftime E and O).
    if (fki->modifier_chars) {
      while (*format_chars && std::strchr(fki->modifier_chars, *format_chars)) {
        if (std::strchr(flag_chars, *format_chars)) {
          const format_flag_spec *s = get_flag_spec(flag_specs, *format_chars, nullptr);
          format_warning(status, "repeated %s in format", s->name);
        } else {
          append_flag(flag_chars, *format_chars);
        }
        ++format_chars;
      }
    }

    // The scanf allocation extension: `a' before s, S or [.
    if ((fki->flags & FMT_FLAG_SCANF_A_KLUDGE) && *format_chars == 'a' && !flag_isoc99 &&
        (format_chars[1] == 's' || format_chars[1] == 'S' || format_chars[1] == '[')) {
      // In `%as' the `a' is recorded as a flag and s remains the conversion. In C99 mode this is
      // skipped and `a' is the floating-point conversion.
      append_flag(flag_chars, 'a');
      format_chars++;
    }

    // Read as unsigned so that bytes above 127 stay positive for the character tests and the
    // hexadecimal message.
    int format_char = static_cast<unsigned char>(*format_chars);
    // The zero test must come before the table search, because strchr also matches the terminating
    // NUL of format_chars. The character is not consumed: in `%l%d' the second `%' starts a
    // conversion that is checked normally.
    if (format_char == 0 || (!(fki->flags & FMT_FLAG_FANCY_PERCENT_OK) && format_char == '%')) {
      format_warning(status, "conversion lacks type at end of format");
      continue;
    }
    format_chars++;
    const format_char_info *fci = fki->conversion_specs;
    while (fci->format_chars && !std::strchr(fci->format_chars, format_char)) ++fci;
    // What an unknown conversion would take cannot be known, so it consumes no argument and its
    // own queued width and precision are not checked.
    if (!fci->format_chars) {
      if (ISGRAPH(format_char))
        format_warning(status, "unknown conversion type character `%c' in format", format_char);
      else
        format_warning(status, "unknown conversion type character 0x%x in format", format_char);
      continue;
    }
    if (pedantic_mode && adjusted_std(fci->std) > current_std())
      format_warning(status, "%s does not support the `%%%c' %s format", std_name(fci->std),
                     format_char, fki->name);

    // Each flag must be allowed by the conversion; those that are not are
    // dropped.
    {
      // Compacts the array in place, with d the number of flags dropped so far. For `-#' with the
      // conversion d, `-' stays and `#' is reported and removed. The later tests see only the
      // flags that remain.
      int i, d = 0;
      for (i = 0; flag_chars[i]; i++) {
        const format_flag_spec *s = get_flag_spec(flag_specs, flag_chars[i], nullptr);
        flag_chars[i - d] = flag_chars[i];
        // The length modifier is in no conversion's flag list; whether it is allowed is decided by
        // the types table further down.
        if (flag_chars[i] == fki->length_code_char) continue;
        if (!std::strchr(fci->flag_chars, flag_chars[i])) {
          format_warning(status, "%s used with `%%%c' %s format", s->name, format_char, fki->name);
          d++;
          continue;
        }
        if (pedantic_mode) {
          if (adjusted_std(s->std) > current_std())
            format_warning(status, "%s does not support %s", std_name(s->std), s->long_name);
          const format_flag_spec *t = get_flag_spec(flag_specs, flag_chars[i], fci->flags2);
          // The special spec is reported only when it is newer than both the plain flag and the
          // current standard, so the same fact is not reported twice.
          if (t && adjusted_std(t->std) > adjusted_std(s->std) && adjusted_std(t->std) > current_std())
            format_warning(status, "%s does not support %s with the `%%%c' %s format",
                           std_name(t->std), t->long_name ? t->long_name : s->long_name,
                           format_char, fki->name);
        }
      }
      flag_chars[i - d] = 0;
    }

    // Looked up after invalid flags were removed, so a flag the conversion does not allow has no
    // effect here.
    if ((fki->flags & FMT_FLAG_SCANF_A_KLUDGE) && std::strchr(flag_chars, 'a')) aflag = true;
    if (fki->suppression_char && std::strchr(flag_chars, fki->suppression_char)) suppressed = true;

    // Pairs of flags that do not go together.
    for (int i = 0; bad_flag_pairs[i].flag_char1; i++) {
      const format_flag_pair &pair = bad_flag_pairs[i];
      if (!std::strchr(flag_chars, pair.flag_char1) || !std::strchr(flag_chars, pair.flag_char2))
        continue;
      // A pair with a predicate is passed over when the conversion lacks that letter.
      if (pair.predicate && !std::strchr(fci->flags2, pair.predicate)) continue;
      const format_flag_spec *s = get_flag_spec(flag_specs, pair.flag_char1, nullptr);
      const format_flag_spec *t = get_flag_spec(flag_specs, pair.flag_char2, nullptr);
      if (pair.ignored) {
        if (pair.predicate)
          format_warning(status, "%s ignored with %s and `%%%c' %s format", s->name, t->name,
                         format_char, fki->name);
        else
          format_warning(status, "%s ignored with %s in %s format", s->name, t->name, fki->name);
      } else {
        if (pair.predicate)
          format_warning(status, "use of %s and %s together with `%%%c' %s format", s->name,
                         t->name, format_char, fki->name);
        else
          format_warning(status, "use of %s and %s together in %s format", s->name, t->name,
                         fki->name);
      }
    }

    if (warn_format_y2k) {
      // Level 2 means always two digits, level 3 only in some locales. `%y' is 2, but `%Ey' is 3
      // since the modifier makes it depend on the locale.
      int y2k_level = 0;
      if (std::strchr(fci->flags2, '4'))
        y2k_level = std::strchr(flag_chars, 'E') ? 3 : 2;
      else if (std::strchr(fci->flags2, '3'))
        y2k_level = 3;
      else if (std::strchr(fci->flags2, '2'))
        y2k_level = 2;
      if (y2k_level == 3)
        format_warning(status, "`%%%c' yields only last 2 digits of year in some locales", format_char);
      else if (y2k_level == 2)
        format_warning(status, "`%%%c' yields only last 2 digits of year", format_char);
    }

    // A scan set, which may hold a `%'.
    if (std::strchr(fci->flags2, '[')) {
      // A `]' right at the start, or right after `^', is a member of the set and does not close
      // it: in `%[^]a]' the last bracket closes.
      if (*format_chars == '^') ++format_chars;
      if (*format_chars == ']') ++format_chars;
      while (*format_chars && *format_chars != ']') ++format_chars;
      if (*format_chars != ']') format_warning(status, "no closing `]' for `%%[' format");
    }

    tree wanted_type = nullptr;
    const char *wanted_type_name = nullptr;
    if (fki->flags & FMT_FLAG_ARG_CONVERT) {
      // A length without a type in this row, such as `%hf', gives a null type and is reported just
      // below.
      const format_type_detail &detail = fci->types[length_chars_val];
      wanted_type = detail.type ? *detail.type : nullptr;
      wanted_type_name = detail.name;
      if (!wanted_type) {
        format_warning(status, "use of `%s' length modifier with `%c' type character",
                       length_chars ? length_chars : "", format_char);
        // Skip the argument the conversion would have taken.
        arg_num++;
        if (!params) {
          format_warning(status, "too few arguments for format");
          return;
        }
        // Skipping the argument keeps the later conversions lined up with theirs.
        params = params->chain;
        continue;
      }
      // Only when this is less standard than the modifier and the
      // conversion, which may have been reported already.
      if (pedantic_mode && adjusted_std(detail.std) > adjusted_std(length_chars_std) &&
          adjusted_std(detail.std) > adjusted_std(fci->std) &&
          adjusted_std(detail.std) > current_std())
        format_warning(status, "%s does not support the `%%%s%c' %s format", std_name(detail.std),
                       length_chars ? length_chars : "", format_char, fki->name);
    }

    // The type of the argument against the wanted one.
    if (info->first_arg_num == 0) continue;
    // `%m' takes no argument and neither does a suppressed scanf conversion, so an operand number
    // on one of them is reported and nothing is queued for the value.
    if ((fci->pointer_count == 0 && wanted_type == std_void_type) || suppressed) {
      if (main_arg_num != 0) {
        if (suppressed)
          format_warning(status, "operand number specified with suppressed assignment");
        else
          format_warning(status, "operand number specified for format taking no argument");
      }
    } else {
      if (main_arg_num != 0) {
        // A numbered value ignores the running position, which a width or precision may have moved
        // since the number was read.
        arg_num = main_arg_num;
        params = main_arg_params;
      } else {
        ++arg_num;
        // Once one operand has a number, a later one without it cannot be placed, so the check of
        // the string ends.
        if (has_operand_number > 0) {
          format_warning(status, "missing $ operand number in format");
          return;
        }
        has_operand_number = 0;
        if (!params) {
          format_warning(status, "too few arguments for format");
          return;
        }
      }
      tree cur_param = list_value(params);
      params = params->chain;
      main_wanted_type.wanted_type = wanted_type;
      main_wanted_type.wanted_type_name = wanted_type_name;
      // The allocation flag makes scanf store a new pointer, which takes one more level: `%as'
      // wants a char **, while `%s' wants a char *.
      main_wanted_type.pointer_count = fci->pointer_count + (aflag ? 1 : 0);
      main_wanted_type.char_lenient_flag = std::strchr(fci->flags2, 'c') != nullptr;
      // The flag also turns reading into writing, since the caller's pointer variable is what gets
      // set.
      main_wanted_type.writing_in_flag = aflag || std::strchr(fci->flags2, 'W') != nullptr;
      main_wanted_type.reading_from_flag = !aflag && std::strchr(fci->flags2, 'R') != nullptr;
      main_wanted_type.name = nullptr;
      main_wanted_type.param = cur_param;
      main_wanted_type.arg_num = arg_num;
      queue_wanted_type(&first_wanted_type, &last_wanted_type, &main_wanted_type);
    }
    if (first_wanted_type) check_format_types(status, first_wanted_type);
  }
}

// Skips to the first checked argument; false when the arguments run out
// before it.
bool skip_to_first_checked(const function_format_info *info, tree *params, int *arg_num) {
  // With first_arg_num 0 the condition fails at once and nothing is skipped. Otherwise arg_num
  // ends as one less than the first checked argument, which is what the checker expects on entry.
  while (unsigned(*arg_num + 1) < info->first_arg_num) {
    if (!*params) return false;
    *params = (*params)->chain;
    ++*arg_num;
  }
  return true;
}

// Finds the string literals a format expression can lead to and checks each one, recursing through
// translation calls and conditionals. Each leaf is sorted into one counter of res; a leaf that is
// no readable literal is only counted. params and arg_num are passed by value, so every leaf
// starts at the same argument.
void check_format_info_recurse(int *status, format_check_results *res, const function_format_info *info,
                               tree format_tree, tree params, int arg_num) {
  while (format_tree->code == NOP_EXPR) format_tree = tree_operand(format_tree, 0);

  // A call of a function that hands one of its arguments back as the
  // format (a translation function): that argument is checked instead.
  if (format_tree->code == CALL_EXPR) {
    tree function = tree_operand(format_tree, 0);
    // The callee is an expression of pointer type, and the attributes belong to the function type
    // it points to.
    tree fntype = function->type && function->type->code == POINTER_TYPE ? function->type->type : nullptr;
    bool found_format_arg = false;
    for (tree a = fntype ? type_attributes(fntype) : nullptr; a; a = a->chain) {
      if (!is_attribute_p("format_arg", list_purpose(a))) continue;
      tree number = list_value(list_value(a));
      if (!operand_number_p(number)) report_internal_abort("c-format.c", 1331, "check_format_info_recurse");
      unsigned format_arg_num = int_cst_low(number);
      unsigned i = 1;
      // The call's arguments are counted from 1, as in the attribute. With several format_arg
      // attributes, each named argument is followed.
      for (tree inner = tree_operand(format_tree, 1); inner; inner = inner->chain, i++)
        if (i == format_arg_num) {
          check_format_info_recurse(status, res, info, list_value(inner), params, arg_num);
          found_format_arg = true;
          break;
        }
    }
    // An ordinary call falls through the tests below and ends up counted as no literal.
    if (found_format_arg) return;
  }

  if (format_tree->code == COND_EXPR) {
    // Either arm may be the one used, so both are checked against the same arguments.
    check_format_info_recurse(status, res, info, tree_operand(format_tree, 1), params, arg_num);
    check_format_info_recurse(status, res, info, tree_operand(format_tree, 2), params, arg_num);
    return;
  }

  if (format_tree->code == INTEGER_CST && integer_zero_cst_p(format_tree)) {
    format_warning(status, "null format string");
    if (!skip_to_first_checked(info, &params, &arg_num)) return;
    // A null format consumes nothing, so any argument present is extra.
    if (params)
      res->number_extra_args++;
    else
      res->number_other++;
    return;
  }

  uint32_t offset = 0;
  if (format_tree->code == PLUS_EXPR) {
    // An offset into a literal, such as "x%d" + 1, is followed as well. The constant may stand on
    // either side of the plus.
    tree arg0 = strip_same_mode_conversions(tree_operand(format_tree, 0));
    tree arg1 = strip_same_mode_conversions(tree_operand(format_tree, 1));
    if (arg1->code == INTEGER_CST) {
      format_tree = arg0;
    } else if (arg0->code == INTEGER_CST) {
      format_tree = arg1;
      arg1 = arg0;
    } else {
      res->number_non_literal++;
      return;
    }
    // A negative or too large offset does not lead to a known place in the string, so the format
    // is treated as unknown.
    if (!fits_host_word_p(arg1, 0) || int32_t(tree_low_cst(arg1, 0)) < 0) {
      res->number_non_literal++;
      return;
    }
    offset = tree_low_cst(arg1, 0);
  }
  if (format_tree->code != ADDR_EXPR) {
    res->number_non_literal++;
    return;
  }
  format_tree = tree_operand(format_tree, 0);
  tree array_size = nullptr;
  // An array variable whose constant string value is known is checked like the literal itself.
  if (format_tree->code == VAR_DECL && format_tree->type->code == ARRAY_TYPE) {
    tree init = constant_value_of_decl(format_tree);
    if (init != format_tree && init && init->code == STRING_CST) {
      // The initializer may have a NUL that the array has no room for.
      array_size = decl_size_unit(format_tree);
      format_tree = init;
    }
  }
  if (format_tree->code != STRING_CST) {
    res->number_non_literal++;
    return;
  }
  tree string_type = format_tree->type;
  if (!string_type || !string_type->type || type_main_variant(string_type->type) != std_char_type) {
    res->number_wide++;
    return;
  }
  const char *format_chars = string_pointer(format_tree);
  // This length includes the terminating NUL: it is 1 for "" and 3 for "%d".
  int format_length = string_length(format_tree);
  if (array_size && array_size->code == INTEGER_CST && fits_host_word_p(array_size, 0)) {
    // Only what fits in the array counts. For char f[2] = "%d" the length 3 is cut to 2, the last
    // character is then `d', and the format is found to be unterminated.
    int32_t size = int32_t(tree_low_cst(array_size, 0));
    if (size > 0 && format_length > size) format_length = size;
  }
  if (offset) {
    // An offset past the NUL leaves the string. An offset right onto it leaves a length of 1,
    // which is the empty format below.
    if (offset >= uint32_t(format_length)) {
      res->number_non_literal++;
      return;
    }
    format_chars += offset;
    format_length -= int(offset);
  }
  if (format_length < 1) {
    res->number_unterminated++;
    return;
  }
  if (format_length == 1) {
    res->number_empty++;
    return;
  }
  // The decrement also takes the NUL off the length, as check_format_string_body expects.
  if (format_chars[--format_length] != 0) {
    res->number_unterminated++;
    return;
  }
  // With too few arguments to reach the first checked one, the leaf is neither counted nor
  // checked.
  if (!skip_to_first_checked(info, &params, &arg_num)) return;
  // Counted before the check because the check may take it back and count the leaf as having extra
  // arguments.
  res->number_other++;
  check_format_string_body(status, res, info, format_chars, format_length, params, arg_num);
}

}  // namespace

// Checks one call against one format attribute: finds the format argument, lets the recursion sort
// its leaves, and then turns the totals into warnings about the format as a whole. Problems with
// single conversions have been reported by then.
void check_format_argument(int *status, const function_format_info *info, tree params) {
  // The format argument; without it there is nothing to check (the
  // prototype checks report the call).
  int arg_num;
  for (arg_num = 1;; ++arg_num) {
    if (!params) return;
    if (unsigned(arg_num) == info->format_num) break;
    params = params->chain;
  }
  // The list then starts right after the format and arg_num equals format_num, which is the state
  // skip_to_first_checked starts from.
  tree format_tree = list_value(params);
  params = params->chain;
  // An argument list entry may hold no expression; there is then no format to follow.
  if (!format_tree) return;

  format_check_results res = {};
  check_format_info_recurse(status, &res, info, format_tree, params, arg_num);

  if (res.number_non_literal > 0) {
    if (!(format_archetypes[info->format_type].flags & FMT_FLAG_ARG_CONVERT)) {
      // strftime: no arguments to check, but the format is not checked.
      if (warn_format_nonliteral)
        format_warning(status, "format not a string literal, format string not checked");
    } else if (info->first_arg_num != 0) {
      // No arguments at all may be printf (s), a security hole.
      while (unsigned(arg_num + 1) < info->first_arg_num && params) {
        // Moves on to the first checked argument to learn whether the call passes any at all.
        params = params->chain;
        ++arg_num;
      }
      if (!params && (warn_format_nonliteral || warn_format_security))
        format_warning(status, "format not a string literal and no format arguments");
      else if (warn_format_nonliteral)
        format_warning(status, "format not a string literal, argument types not checked");
    }
  }
  // Extra arguments are allowed when some leaf (of a conditional or a
  // translation call) was otherwise fine.
  if (res.number_extra_args > 0 && res.number_non_literal == 0 && res.number_other == 0 &&
      warn_format_extra_args)
    format_warning(status, "too many arguments for format");
  // As for plain extra arguments: one leaf that is no literal, or one that used everything, is
  // enough to keep this quiet.
  if (res.number_dollar_extra_args > 0 && res.number_non_literal == 0 && res.number_other == 0 &&
      warn_format_extra_args)
    format_warning(status, "unused arguments in $-style format");
  if (res.number_empty > 0 && res.number_non_literal == 0 && res.number_other == 0)
    format_warning(status, "zero-length format string");
  // Unlike the warnings before it, this one and the next do not depend on the other leaves,
  // because such a string is wrong whichever leaf is used.
  if (res.number_wide > 0) format_warning(status, "format is a wide character string");
  if (res.number_unterminated > 0) format_warning(status, "unterminated format string");
}

// Runs over the attributes of the called function's type; several format attributes are each
// checked in turn. A non-null status collects findings silently, except for the suggestion at the
// end, which is always printed directly.
void check_call_format_attributes(int *status, tree attributes, tree arguments) {
  for (tree a = attributes; a; a = a->chain) {
    if (!is_attribute_p("format", list_purpose(a))) continue;
    function_format_info info;
    // The attribute passed the handler when it was attached, so decoding cannot fail here in a way
    // that needs reporting.
    decode_format_attr(list_value(a), &info, 1);
    check_format_argument(status, &info, arguments);
    // The suggestion is for calls whose arguments are out of sight, made from inside a function.
    // strftime is left out since it lacks FMT_FLAG_ARG_CONVERT.
    if (!warn_missing_format_attribute || info.first_arg_num != 0 ||
        !(format_archetypes[info.format_type].flags & FMT_FLAG_ARG_CONVERT) || !current_function_tree)
      continue;
    // A va_list call inside a function that could itself carry the
    // attribute: it has none of this archetype but a char pointer
    // parameter.
    bool has_same = false;
    // The comparison is by kind, so `printf' and `__printf__' count as the same. Which argument
    // numbers the enclosing function's attribute names makes no difference.
    for (tree c = type_attributes(current_function_tree->type); c && !has_same; c = c->chain)
      if (is_attribute_p("format", list_purpose(c)) &&
          list_value(list_value(c))->code == IDENTIFIER_NODE &&
          format_kind_from_name(identifier_text(list_value(list_value(c)))) == info.format_type)
        has_same = true;
    if (has_same) continue;
    for (tree parm = decl_arguments(current_function_tree); parm; parm = parm->chain)
      if (char_pointer_p(parm->type)) {
        // One suitable parameter is enough; the loop stops so that the message is not repeated for
        // others.
        diag_warning("function might be possible candidate for `%s' format attribute",
                     format_archetypes[info.format_type].name);
        break;
      }
  }
}
