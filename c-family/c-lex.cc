// The glue between the preprocessor and the C parser.

#include "c-family/c-lex.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "c-family/c-common.h"
#include "c-family/c-opts.h"
#include "c-family/c-parse.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "cpp/cpplib.h"
#include "cpp/line-map.h"
#include "output/debug.h"
#include "rtl/rtl.h"
#include "support/hex.h"
#include "support/safe-ctype.h"
#include "support/splay-tree.h"
#include "support/xmalloc.h"
#include "tree/fold-const.h"
#include "tree/real.h"
#include "tree/stringpool.h"
#include "tree/tree.h"
#include "c-family/c-convert.h"

// Turns the preprocessor's tokens into the parser's token codes and tree constants, and keeps the
// compiler's notion of the current file and line in step with the reader. init_c_lex clears the
// shared position state, installs the callbacks and opens the main file; parse_main_file then
// starts the parser, which draws tokens through c_lex. Fetching a token may run callbacks that
// move the kept line and the map index, and c_lex publishes that line only after the fetch. Names,
// numbers, characters and strings get a tree value; a malformed number yields error_mark_tree
// under its usual token code.
int c_lex_brace_depth = 0;

namespace {

// The source line of the last line change, and the index of the current
// line map (map pointers move when the table grows).
int kept_line = 0;
// Stays -1 until the first file change. cb_file_change relies on that to tell the main file from
// an include, so a new run must put it back to -1 before the reader starts.
int current_map_index = -1;

// Per-file records, by name.  Time accounting has no clock: the counters
// only move by what the accounting itself subtracts.
struct file_record {
  int32_t time;
  int16_t interface_only;
  int16_t interface_unknown;
};
splay_tree file_records = nullptr;
int32_t header_time = 0;
int32_t body_time = 0;
// Set for detailed time statistics; no option asks for them.
const int detailed_statistics = 0;

// The tree's keys are name pointers stored as integers; comparing the text lets two different
// pointers to equal names find the same record.
int compare_names(splay_tree_key a, splay_tree_key b) {
  return std::strcmp(reinterpret_cast<const char *>(a), reinterpret_cast<const char *>(b));
}

void free_record(splay_tree_value v) { std::free(reinterpret_cast<file_record *>(v)); }

// Finds or creates the record of a name and never returns null. The new record is zeroed except
// for interface_unknown. The key is the caller's pointer itself, so the name has to outlive its
// entry; the tree is created without a function to free keys.
file_record *record_for(const char *name) {
  splay_tree_node n = splay_tree_lookup(file_records, reinterpret_cast<splay_tree_key>(name));
  if (n) return reinterpret_cast<file_record *>(n->value);
  file_record *record = static_cast<file_record *>(xcalloc(1, sizeof(file_record)));
  record->interface_unknown = 1;
  splay_tree_insert(file_records, reinterpret_cast<splay_tree_key>(name),
                    reinterpret_cast<splay_tree_value>(record));
  return record;
}

void update_header_times(const char *name) {
  if (!detailed_statistics) return;
  file_record *record = record_for(name);
  header_time -= body_time;
  record->time -= body_time;
  body_time = 0;
}

// The map is looked up again through the index on every call, because a pointer kept from an
// earlier call could be left dangling once the table grows. Null means that no file has been
// entered yet.
const line_map *current_map() {
  line_map_table *maps = pp_get_line_maps(parse_in);
  return current_map_index < 0 ? nullptr : &maps->maps[current_map_index];
}

// Translates a logical line, which runs on across includes, into a line of the current source
// file. With no map yet, the logical number is used as it is.
int map_source_line(uint32_t logical_line) {
  const line_map *map = current_map();
  return c_line_number(map ? source_line(map, logical_line) : logical_line);
}

// ---------------------------------------------------------------------
// Callbacks of the reader.

// The end of the input and the lines of macro arguments being collected
// leave the line as it is.
void cb_line_change(pp_reader *, const pp_token *token, int parsing_args) {
  // While macro arguments are collected the reader may run over several lines; leaving kept_line
  // alone keeps messages about the call on the line where it stood before the collection.
  if (token->type == CPP_EOF || parsing_args) return;
  kept_line = map_source_line(token->line);
}

// Follows the reader into and out of files. The test for the main file needs the old
// current_map_index, so the index may be updated only after the enter and leave handling. A change
// that is neither an enter nor a leave merely refreshes the names, the line and the system header
// state.
void cb_file_change(pp_reader *, const line_map *new_map) {
  line_map_table *maps = pp_get_line_maps(parse_in);
  int to_line = c_line_number(source_line(new_map, new_map->to_line));
  if (new_map->reason == LC_ENTER) {
    if (current_map_index < 0) {
      // The main file is not announced to the debug hooks here; parse_main_file does that before
      // parsing.
      main_input_name = new_map->to_file;
    } else {
      int included_at = c_line_number(source_line(new_map - 1, new_map->from_line - 1));
      current_line = included_at;
      push_srcloc(new_map->to_file, 1);
      current_debug_hooks->start_source_file(included_at, new_map->to_file);
    }
  } else if (new_map->reason == LC_LEAVE) {
    pop_srcloc();
    current_debug_hooks->end_source_file(to_line);
  }
  update_header_times(new_map->to_file);
  in_system_header = new_map->sysp != 0;
  current_map_index = int(new_map - maps->maps);
  current_input_name = new_map->to_file;
  current_line = to_line;
}

tree lex_string(const unsigned char *text, unsigned length, bool wide);

// The text arrives as spelled in the source, so lex_string first resolves its escapes, and
// output_quoted_string then quotes the result for the assembler.
void cb_ident(pp_reader *, uint32_t, const pp_string *text) {
  if (flag_no_ident || !asm_output) return;
  tree value = lex_string(text->text, text->len, false);
  std::fputs("\t.ident ", asm_output);
  output_quoted_string(asm_output, string_pointer(value));
  std::fputc('\n', asm_output);
}

void cb_def_pragma(pp_reader *reader, uint32_t line) {
  // in_system_header is 0 or 1 here, so one comparison covers both settings: a level of 0 silences
  // the warning everywhere, 1 allows it outside system headers, and 2 allows it inside them too.
  if (warn_unknown_pragmas <= in_system_header) return;
  const char *space = "", *name = "";
  const pp_token *token = pp_next_token(reader);
  // At the end of the input no second token is requested. A second token that is not a name leaves
  // the name part of the message blank.
  if (token->type != CPP_EOF) {
    space = reinterpret_cast<const char *>(pp_token_as_text(reader, token));
    token = pp_next_token(reader);
    if (token->type == CPP_NAME) name = reinterpret_cast<const char *>(pp_token_as_text(reader, token));
  }
  // This runs while a token is being fetched, before c_lex has updated current_line, so the
  // warning's line has to be set by hand. c_lex overwrites it afterwards with kept_line.
  current_line = map_source_line(line);
  diag_warning("ignoring #pragma %s %s", space, name);
}

void cb_define(pp_reader *reader, uint32_t line, pp_node *node) {
  (void)reader;
  current_debug_hooks->define(map_source_line(line),
                              reinterpret_cast<const char *>(pp_node_name(node)));
}

void cb_undef(pp_reader *, uint32_t line, pp_node *node) {
  current_debug_hooks->undef(map_source_line(line),
                             reinterpret_cast<const char *>(pp_node_name(node)));
}

// ---------------------------------------------------------------------
// Numeric constants.

enum float_state { NOT_FLOAT, AFTER_POINT, AFTER_EXPONENT };

// Carries the input and the result of one conversion through the single untyped pointer that
// call_with_float_trap hands to convert_real. The value is meaningful only when that call reports
// success.
struct real_conversion {
  const char *text;
  machine_mode mode;
  real_value value;
};

void convert_real(void *data) {
  real_conversion *c = static_cast<real_conversion *>(data);
  c->value = real_from_string(c->text, c->mode);
}

// Shared by the suffix warnings, so that constants in system headers, or coming from macros
// defined there, do not trigger them.
bool traditional_warning_allowed() {
  return warn_traditional && !in_system_header && !pp_expanding_system_macro(parse_in);
}

// Whether a magnitude fits a type of the standard integer kinds.
bool fits(uint64_t value, tree type) {
  unsigned precision = type_precision(type);
  // The 64-bit case is separate because shifting a 64-bit one by 64 is undefined. For narrower
  // types the limit is computed: signed with 32 bits gives 2147483647, so 2147483648 does not fit,
  // while unsigned with 32 bits accepts up to 4294967295.
  if (precision >= 64) return type->unsigned_flag || value >> 63 == 0;
  uint64_t limit = type->unsigned_flag ? (uint64_t(1) << precision) - 1
                                       : (uint64_t(1) << (precision - 1)) - 1;
  return value <= limit;
}

// An 'i' or 'j' suffix of a constant of the kind ("integer" or
// "floating"); false after the error of a second one.
bool take_imaginary_suffix(bool *seen, const char *kind) {
  if (*seen) {
    diag_error("more than one 'i' or 'j' suffix on %s constant", kind);
    return false;
  }
  if (pedantic_mode) diag_pedwarn("ISO C forbids imaginary numeric constants");
  *seen = true;
  return true;
}

// Builds a floating constant from the number in [text, suffix) and the suffix letters in [suffix,
// end). The letters may come in any order, but a repeated one or both 'f' and 'l' is an error. The
// letters are checked before any conversion takes place.
tree lex_floating(const char *text, const char *end, const char *suffix, int base) {
  bool fflag = false, lflag = false, imaginary = false;
  for (const char *p = suffix; p < end; p++) {
    char c = *p;
    if (c == 'f' || c == 'F') {
      if (fflag) {
        diag_error("more than one 'f' suffix on floating constant");
        return error_mark_tree;
      }
      if (traditional_warning_allowed()) diag_warning("traditional C rejects the 'f' suffix");
      fflag = true;
    } else if (c == 'l' || c == 'L') {
      if (lflag) {
        diag_error("more than one 'l' suffix on floating constant");
        return error_mark_tree;
      }
      if (traditional_warning_allowed()) diag_warning("traditional C rejects the 'l' suffix");
      lflag = true;
    } else if (c == 'i' || c == 'j' || c == 'I' || c == 'J') {
      if (!take_imaginary_suffix(&imaginary, "floating")) return error_mark_tree;
    } else {
      diag_error("invalid suffix on floating constant");
      return error_mark_tree;
    }
  }
  tree type;
  const char *type_name;
  if (fflag) {
    if (lflag) {
      diag_error("both 'f' and 'l' suffixes on floating constant");
      return error_mark_tree;
    }
    type = std_float_type;
    type_name = "float";
  } else if (lflag) {
    type = std_long_double_type;
    type_name = "long double";
  } else if (flag_single_precision_constant) {
    type = std_float_type;
    type_name = "float";
  } else {
    type = std_double_type;
    type_name = "double";
  }
  (void)base;

  // The token text goes on into the suffix, so the digits are copied to get a terminated string
  // that ends where the suffix begins.
  char *copy = static_cast<char *>(xmalloc(size_t(suffix - text) + 1));
  std::memcpy(copy, text, size_t(suffix - text));
  copy[suffix - text] = 0;
  real_conversion conversion = {copy, type_mode(type), {}};
  bool converted = call_with_float_trap(convert_real, &conversion);
  real_value wide = {};
  // Under pedantic checking a double is also converted in the wider XF mode, since the narrower
  // result has already been rounded. If this second conversion traps, wide stays zero and the
  // range check below stays silent.
  if (converted && type == std_double_type && pedantic_mode && !flag_traditional) {
    real_conversion extended = {copy, XF, {}};
    if (call_with_float_trap(convert_real, &extended)) wide = extended.value;
  }
  std::free(copy);
  if (!converted) {
    diag_error("floating constant out of range");
    return error_mark_tree;
  }
  real_value value = conversion.value;
  if (pedantic_mode && real_is_infinite(value))
    diag_pedwarn("floating point number exceeds range of '%s'", type_name);
  // Compares the unrounded magnitude with the largest finite double. A constant such as
  // 1.7976931348623158e308 lies slightly above that limit yet rounds back to it, so the infinity
  // test above cannot catch it but this one can.
  if (type == std_double_type && pedantic_mode && !flag_traditional) {
    real_value largest = real_from_string("0x1.fffffffffffffp1023", XF);
    real_value magnitude = real_is_negative(wide) ? real_negate(wide) : wide;
    if (real_compare_values(magnitude, largest) > 0)
      diag_warning("floating point number exceeds range of 'double'");
  }
  tree result = make_real_cst(type, value);
  if (imaginary) {
    // An imaginary constant is a complex value whose real part is zero: 2.0i becomes the pair
    // (0.0, 2.0).
    real_value zero = {};
    result = make_complex_cst(complex_type_of(type), make_real_cst(type, zero), result);
  }
  return result;
}

// Kept out of line, as are the other makers of constants, so that c_lex,
// called for every token, stays small.
[[gnu::noinline]] tree lex_number(const char *text, unsigned length) {
  if (length == 1 && text[0] != '0') {
    // This returns the shared node for one, not a fresh node as for the digits 2 to 9, so a caller
    // must not modify the result in place.
    if (text[0] == '1') return one_cst;
    tree value = make_int_cst(uint32_t(text[0] - '0'), 0);
    value->type = std_int_type;
    return value;
  }
  // Up to nine decimal digits without a suffix make an int, by either
  // rule, with no diagnostic: the general path below gives the same node.
  if (length <= 9 && text[0] != '0') {
    uint32_t small = 0;
    unsigned i = 0;
    while (i < length && ISDIGIT(text[i])) small = small * 10 + uint32_t(text[i++] - '0');
    if (i == length && fits(small, std_int_type)) {
      tree value = make_int_cst(small, 0);
      value->type = std_int_type;
      return value;
    }
  }

  const char *end = text + length;
  const char *p = text;
  int base = 10;
  // More than two characters are required, so a bare 0x is scanned as decimal 0 followed by an
  // invalid suffix x. A lone 0 and 0.5 keep base 10 as well, because no digit follows the zero.
  if (length > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    p += 2;
  } else if (length > 1 && text[0] == '0' && ISDIGIT(text[1])) {
    base = 8;
  }

  // The value, in eight parts of eight bits.
  unsigned parts[8] = {};
  bool overflow = false;
  int largest_digit = 0;
  int digits = 0;
  float_state floating = NOT_FLOAT;
  for (; p < end; p++) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '.') {
      if (floating == AFTER_POINT) {
        diag_error("too many decimal points in floating constant");
        return error_mark_tree;
      }
      if (floating == AFTER_EXPONENT) {
        diag_error("decimal point in exponent - impossible!");
        return error_mark_tree;
      }
      floating = AFTER_POINT;
      // A leading zero does not make a floating constant octal: 09.5 starts in base 8 and turns
      // decimal at the point. For this reason digits are checked against the radix only after the
      // scan.
      if (base == 8) base = 10;
    } else if (c == '_') {
      diag_error("underscore in number");
      // Digits are tested before the exponent letter, so the e in 0x1e5 counts as a hexadecimal
      // digit, while in 1e5 it starts an exponent.
      return error_mark_tree;
    } else if (ISDIGIT(c) || (base == 16 && ISXDIGIT(c))) {
      int n = int(hex_value(c));
      if (n > largest_digit) largest_digit = n;
      digits++;
      // Multiplies the whole value by the base and adds the digit, lowest part first, with n as
      // the carry. For 300, the last step turns parts[0] from 30 into 300, which leaves 44 and
      // carries 1 into parts[1].
      for (unsigned &part : parts) {
        part = part * unsigned(base) + unsigned(n);
        n = int(part >> 8);
        part &= 0xff;
      }
      // A carry out of the eighth part means that the value needs more than 64 bits. The flag
      // stays set although the scan goes on, and the parts then hold the value modulo 2 to the
      // 64th.
      if (n) overflow = true;
    } else if ((base <= 10 && (c == 'e' || c == 'E')) || (base == 16 && (c == 'p' || c == 'P'))) {
      floating = AFTER_EXPONENT;
      p++;
      break;
    } else {
      break;
    }
  }

  // Reached by text such as 0xg, where the prefix is accepted but no digit follows it.
  if (digits == 0) {
    diag_error("numeric constant with no digits");
    return error_mark_tree;
  }
  if (largest_digit >= base) {
    diag_error("numeric constant contains digits beyond the radix");
    return error_mark_tree;
  }

  if (floating != NOT_FLOAT) {
    if (base == 16 && pedantic_mode && !flag_isoc99)
      diag_pedwarn("floating constant may not be in radix 16");
    // A hexadecimal constant with a point needs a p exponent, so 0x1.8 is refused and 0x1.8p0 is
    // accepted. Without the exponent a final f would be ambiguous, as f is also a digit.
    if (base == 16 && floating != AFTER_EXPONENT) {
      diag_error("hexadecimal floating constant has no exponent");
      return error_mark_tree;
    }
    if (floating == AFTER_EXPONENT) {
      // p already stands behind the exponent letter. Skipping one sign and the digits leaves it on
      // the first suffix character, which is where lex_floating starts to read suffixes.
      if (p < end && (*p == '+' || *p == '-')) p++;
      if (p >= end || !ISDIGIT(*p)) {
        diag_error("floating constant exponent has no digits");
        return error_mark_tree;
      }
      while (p < end && ISDIGIT(*p)) p++;
    }
    return lex_floating(text, end, p, base);
  }

  // Integer suffixes.
  bool spec_unsigned = false, spec_long_long = false, spec_imaginary = false;
  // Tells 1lul, which is refused, from 1ull and 1llu, which are accepted: the flag is set when a u
  // follows an l, and matters only if another l comes later.
  bool unsigned_after_long = false;
  char spec_long = 0;
  for (; p < end; p++) {
    char c = *p;
    if (c == 'u' || c == 'U') {
      if (spec_unsigned) {
        diag_error("two 'u' suffixes on integer constant");
        return error_mark_tree;
      }
      if (traditional_warning_allowed()) diag_warning("traditional C rejects the 'u' suffix");
      spec_unsigned = true;
      if (spec_long) unsigned_after_long = true;
    } else if (c == 'l' || c == 'L') {
      if (spec_long) {
        if (spec_long_long) {
          diag_error("three 'l' suffixes on integer constant");
          return error_mark_tree;
        }
        if (unsigned_after_long) {
          diag_error("'lul' is not a valid integer suffix");
          return error_mark_tree;
        }
        // spec_long holds the letter itself and not just a yes, so that a second l can be required
        // to have the same case.
        if (c != spec_long) {
          diag_error("'Ll' and 'lL' are not valid integer suffixes");
          return error_mark_tree;
        }
        if (pedantic_mode && !flag_isoc99 && warn_long_long)
          diag_pedwarn("ISO C89 forbids long long integer constants");
        spec_long_long = true;
      }
      spec_long = c;
    } else if (c == 'i' || c == 'j' || c == 'I' || c == 'J') {
      if (!take_imaginary_suffix(&spec_imaginary, "integer")) return error_mark_tree;
    } else {
      diag_error("invalid suffix on integer constant");
      return error_mark_tree;
    }
  }

  bool warned = false;
  if (overflow) {
    diag_pedwarn("integer constant is too large for this configuration of the compiler - truncated to %d bits", 64);
    // Suppresses the later range complaints, so that one oversized constant is not reported
    // repeatedly.
    warned = true;
  }
  uint64_t value = 0;
  // Joins the parts from the highest down; for 300, parts[1] = 1 and parts[0] = 44 give 256 + 44.
  for (int i = 7; i >= 0; i--) value = value << 8 | parts[i];
  bool decimal = base == 10;

  // The type by the ISO rule.
  tree iso = nullptr;
  // The types are tried from narrow to wide, and the first that holds the value wins. A u suffix
  // skips the signed types, and an l suffix skips this step. A plain decimal constant is not
  // offered unsigned int: with 32-bit int and long, 0xffffffff becomes unsigned int, but
  // 4294967295 goes on to unsigned long.
  if (!spec_long) {
    if (!spec_unsigned && fits(value, std_int_type))
      iso = std_int_type;
    else if (!(decimal && !spec_unsigned) && fits(value, std_unsigned_type))
      iso = std_unsigned_type;
  }
  if (!iso && !spec_long_long) {
    if (!spec_unsigned && fits(value, std_long_type))
      iso = std_long_type;
    else if (fits(value, std_unsigned_long_type))
      iso = std_unsigned_long_type;
  }
  // Reached for an ll suffix or a value too big for the long types. The last branch takes the
  // widest unsigned type without a test, so iso is never null after this.
  if (!iso) {
    if (!spec_unsigned && fits(value, std_long_long_type))
      iso = std_long_long_type;
    else if (fits(value, std_unsigned_long_long_type))
      iso = std_unsigned_long_long_type;
    else if (!spec_unsigned && fits(value, c_widest_literal_type))
      iso = c_widest_literal_type;
    else
      iso = c_widest_unsigned_literal_type;
  }

  // The type by the traditional rule.
  tree traditional = nullptr;
  // Without either flag traditional stays null. The uses below are guarded by the same two flags,
  // so a new use needs such a guard too.
  if (flag_traditional || warn_traditional) {
    if (!spec_long && ((decimal && fits(value, std_int_type)) ||
                       (!decimal && fits(value, std_unsigned_type))))
      traditional = spec_unsigned ? std_unsigned_type : std_int_type;
    else if (spec_long_long)
      traditional = spec_unsigned ? (fits(value, std_unsigned_long_long_type)
                                         ? std_unsigned_long_long_type
                                         : c_widest_unsigned_literal_type)
                                  : (fits(value, std_long_long_type) ? std_long_long_type
                                                                     : c_widest_literal_type);
    else
      traditional = spec_unsigned ? std_unsigned_long_type : std_long_type;
  }

  tree type = flag_traditional ? traditional : iso;
  if (warn_traditional && !in_system_header && decimal && traditional != iso) {
    if (type_precision(traditional) != type_precision(iso))
      diag_warning("width of integer constant changes with -traditional");
    else if (traditional->unsigned_flag != iso->unsigned_flag)
      diag_warning("integer constant is unsigned in ISO C, signed with -traditional");
    else
      diag_warning("width of integer constant may change on other systems with -traditional");
  }

  // An ll constant is skipped outside C99, because the suffix scan has its own diagnostic for it.
  // With a 32-bit long and a 64-bit long long, an unsuffixed 5000000000 is reported here in C89
  // mode.
  if (pedantic_mode && !flag_traditional && !warned && (flag_isoc99 || !spec_long_long)) {
    tree limit = flag_isoc99 ? std_long_long_type : std_long_type;
    if (type_precision(type) > type_precision(limit)) {
      warned = true;
      diag_pedwarn("integer constant larger than the maximum value of %s",
                   flag_isoc99 ? (type->unsigned_flag ? "an unsigned long long int" : "a long long int")
                               : "an unsigned long int");
    }
  }

  if (decimal && !spec_unsigned && type->unsigned_flag)
    diag_warning("decimal constant is so large that it is unsigned");

  // The node takes the value as two 32-bit words: 5000000000, or 0x12a05f200, is split into
  // 0x2a05f200 and 1.
  tree result = make_int_cst(uint32_t(value), int32_t(uint32_t(value >> 32)));
  result->type = type;
  // The traditional rule can pick a type too small for the value, such as a 32-bit int for
  // 0xffffffff. The node is first given a type that holds the value and then converted, and both
  // flags are cleared so that nothing the conversion set in them stays on the constant.
  if (flag_traditional && !fits(value, type)) {
    result->type = c_widest_unsigned_literal_type;
    result = convert_to_type(type, result);
    result->public_flag = result->static_flag = 0;
  }
  if (spec_imaginary) {
    // The test looks at the type and not the value, so 1LLi is refused although 1 would fit, given
    // a long long wider than int.
    if (type_precision(type) > type_precision(std_int_type)) {
      diag_error("complex integer constant is too wide for 'complex int'");
      return error_mark_tree;
    }
    tree zero = make_int_cst(0, 0);
    zero->type = std_int_type;
    return make_complex_cst(std_complex_int_type, zero, convert_to_type(std_int_type, result));
  }
  if (!warned && !int_cst_fits_type_p(result, type))
    diag_pedwarn("integer constant is larger than the maximum value for its type");
  return result;
}

// ---------------------------------------------------------------------
// Character constants and strings.

[[gnu::noinline]] tree lex_charconst(const pp_token *token) {
  unsigned chars_seen = 0;
  uint32_t result =
      pp_interpret_charconst(parse_in, token, warn_multichar, flag_traditional, &chars_seen);
  tree value;
  if (token->type == CPP_WCHAR) {
    value = make_int_cst(result, 0);
    value->type = std_unsigned_long_long_type;
    value = convert_to_type(c_wchar_type, value);
  } else {
    // The upper word repeats the sign of the lower one, so a result of 0xffffffff becomes -1 and
    // not 4294967295. The wide case above fills it with zero instead.
    value = make_int_cst(result, int32_t(result) < 0 ? -1 : 0);
    value->type = std_long_long_type;
    value = convert_to_type(std_int_type, value);
  }
  value->public_flag = value->static_flag = 0;
  return value;
}

// Resolves the escapes of a string and appends a terminator. Every source byte outside an escape
// becomes one element, also in a wide string, where bytes are not combined into multibyte
// characters.
tree lex_string(const unsigned char *text, unsigned length, bool wide) {
  tree char_type = wide ? c_wchar_type : std_char_type;
  unsigned width = type_precision(char_type);
  // A width of 32 is handled apart because shifting a 32-bit one that far is undefined; a width of
  // 16 gives the mask 0xffff.
  uint32_t mask = width >= 32 ? 0xffffffffu : (uint32_t(1) << width) - 1;
  unsigned bytes = wide ? unsigned(type_precision(c_wchar_type) / 8) : 1;
  // Each stored element uses up at least one source byte, as an escape consumes at least its
  // backslash. So length elements plus the terminator are always enough, and an empty string still
  // gets room for its terminator.
  char *buffer = static_cast<char *>(xmalloc(size_t(length + 1) * bytes));
  size_t n = 0;
  const unsigned char *p = text, *limit = text + length;
  auto store = [&](uint32_t c) {
    // Writes the element lowest byte first: a four-byte 'A' is stored as 41 00 00 00 in
    // hexadecimal. Bytes past the fourth are zero, which avoids shifting a 32-bit value by 32 or
    // more.
    for (unsigned i = 0; i < bytes; i++) buffer[n++] = char(i < 4 ? (c >> (8 * i)) & 0xff : 0);
  };
  while (p < limit) {
    uint32_t c = *p++;
    if (c == '\\') c = pp_interpret_escape(parse_in, &p, limit, mask, flag_traditional);
    store(c);
  }
  // The terminator is counted in n, so the constant's length includes it: a narrow "ab" has length
  // 3.
  store(0);
  tree value = make_string_cst(int(n), buffer);
  std::free(buffer);
  value->type = wide ? c_wchar_array_type : c_char_array_type;
  return value;
}

}  // namespace

int c_line_number(uint32_t source_line) {
  // Lines beyond the range of int are clamped to INT32_MAX, so that the conversion cannot yield a
  // negative line.
  return source_line > uint32_t(INT32_MAX) ? INT32_MAX : int(source_line);
}

// ---------------------------------------------------------------------
// The interface.

const char *init_c_lex(const char *filename) {
  // Records left by an earlier run are released here, because reset_c_lex does not touch them.
  if (file_records) splay_tree_delete(file_records);
  file_records = splay_tree_new(compare_names, nullptr, free_record);
  record_for("<top level>");
  header_time = body_time = 0;

  // parse_in must already exist. The callbacks and the cleared position state have to be in place
  // before pp_start_main_file, so that the first file change is seen and taken for the main file.
  pp_callbacks *callbacks = pp_get_callbacks(parse_in);
  callbacks->line_change = cb_line_change;
  callbacks->file_change = cb_file_change;
  callbacks->ident = cb_ident;
  callbacks->unknown_pragma = cb_def_pragma;
  if (debug_level == 3 && (debug_format == 3 || debug_format == 4 || debug_format == 7)) {
    callbacks->define = cb_define;
    callbacks->undef = cb_undef;
  }

  kept_line = 0;
  current_map_index = -1;
  c_lex_brace_depth = 0;
  if (!filename || std::strcmp(filename, "-") == 0) filename = "";
  return pp_start_main_file(parse_in, filename, identifier_pool);
}

void parse_main_file() {
  // Supplies the start notice that cb_file_change leaves out for the main file, and does so before
  // any token is parsed.
  current_debug_hooks->start_source_file(current_line, current_input_name);
  pp_finish_options(parse_in);
  parse_translation_unit();
}

namespace {

// A token that is no C token: reported, and c_lex reads the next one.
// Out of line, so that c_lex keeps no register for the message.
[[gnu::noinline]] void report_stray_token(const pp_token *token) {
  unsigned c = token->val.c;
  if (ISGRAPH(c))
    diag_error("stray '%c' in program", int(c));
  else
    diag_error("stray '\\%o' in program", c);
}

}  // namespace

// Returns the code of the next token the parser should see and puts its tree in *value, or null
// for tokens without one. The end of the input is returned like any other code.
int c_lex(tree *value) {
  for (;;) {
    const pp_token *token;
    do {
      token = pp_next_token(parse_in);
    } while (token->type == CPP_PADDING);
    // Must follow the fetch, which may have moved kept_line or, through a callback, changed
    // current_line. It must also precede the building of constants, whose diagnostics use this
    // line.
    current_line = kept_line;
    *value = nullptr;

    switch (token->type) {
      case CPP_OPEN_BRACE:
        c_lex_brace_depth++;
        break;
      case CPP_CLOSE_BRACE:
        c_lex_brace_depth--;
        break;
      case CPP_NAME:
        *value = identifier_of_entry(&token->val.node->ident);
        break;
      case CPP_NUMBER:
        *value = lex_number(reinterpret_cast<const char *>(token->val.str.text), token->val.str.len);
        break;
      case CPP_CHAR:
      case CPP_WCHAR:
        *value = lex_charconst(token);
        break;
      case CPP_STRING:
      case CPP_WSTRING:
        *value = lex_string(token->val.str.text, token->val.str.len, token->type == CPP_WSTRING);
        break;
      case CPP_OTHER:
        report_stray_token(token);
        // Resumes the outer loop, so the parser never sees the stray character.
        continue;
      case CPP_HEADER_NAME:
      case CPP_COMMENT:
      case CPP_MACRO_ARG:
        report_internal_abort("c-lex.c", 1403, "c_lex");
      default:
        break;
    }
    return token->type;
  }
}

void dump_time_statistics() {
  std::fputs("\n******\n", stderr);
  double ratio = double(header_time) / double(-body_time);
  std::fprintf(stderr, "ratio = %g : 1\n", ratio);
  std::fputs("\n******\n", stderr);
  // Each file's record would be listed here; nothing is written for one.
  splay_tree_foreach(file_records, [](splay_tree_node, void *) { return 0; }, nullptr);
}

void pedwarn_c99(const char *format, ...) {
  va_list args;
  va_start(args, format);
  // The message is expanded once and then passed as an argument of "%s", so a percent sign in the
  // expanded text is not taken for another directive. The buffer belongs to this function and is
  // freed after reporting.
  char *text = xvasprintf(format, args);
  va_end(args);
  if (flag_isoc99 && pedantic_as_errors)
    diag_error("%s", text);
  else
    diag_warning("%s", text);
  std::free(text);
}

void reset_c_lex() {
  kept_line = 0;
  current_map_index = -1;
  c_lex_brace_depth = 0;
  header_time = body_time = 0;
}
