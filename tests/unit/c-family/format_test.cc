// Format attributes and format string checking on calls built by hand:
// the default attributes of library functions, the attribute's own
// checks, and the warnings of format strings against their arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "c-family/c-common.h"
#include "c-family/c-format.h"
#include "diagnostics_capture.h"
#include "front_end.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

tree id(const char *text) { return identifier_from_string(text); }

// The value is split into a low and a high word, and the high word carries the sign: 1 gives low 1
// and high 0, while -1 gives low 0xffffffff and high -1. The type is put on afterwards, because
// the node is made from the two words alone.
tree typed_cst(tree type, int value) {
  tree c = make_int_cst(uint32_t(value), value < 0 ? -1 : 0);
  c->type = type;
  return c;
}

// Goes from the last value to the first, since tree_list_cons puts each new entry in front: for
// {a, b} it adds b, then a, and the list reads a, b. The purposes stay null. No values give a null
// list, the same as none() returns.
tree list_of(std::initializer_list<tree> values) {
  tree list = nullptr;
  for (auto it = values.end(); it != values.begin();) list = tree_list_cons(nullptr, *--it, list);
  return list;
}

// The const belongs to the char pointed to, not to the pointer. This is the parameter type that
// the tests give to the format string of a function.
tree const_char_pointer() { return pointer_type_to(qualified_type_variant(std_char_type, TYPE_QUAL_CONST)); }

// The address of a string literal, as a call passes it.
tree literal(const std::string &text) {
  // The length counts the terminator, so "%d" is stored with length 3. It comes from the
  // std::string and not from a search for a zero, so a zero inside the text is kept: the five
  // characters of "%d\0%d" give length 6.
  tree string = make_string_cst(int(text.size()) + 1, text.c_str());
  string->type = c_char_array_type;
  return build_unary_expr(ADDR_EXPR, pointer_type_to(std_char_type), string);
}

// The position is the same t.c:1 that captured_diagnostics sets for messages. No initial value is
// set here, so a variable used as a format offers the checker no string to read.
tree variable(const char *name, tree type) {
  tree d = build_decl_node(VAR_DECL, id(name), type);
  decl_file(d) = "t.c";
  decl_line(d) = 1;
  return d;
}

// The pointer type is made from the declared type with its qualifiers, so the address of a const
// int is a pointer to const int. The scanf case that writes into a constant object depends on
// this.
tree address_of(tree decl) { return build_unary_expr(ADDR_EXPR, pointer_type_to(decl->type), decl); }

// The function type of a library function of that name.
tree function(const char *name, tree type) {
  // The declaration is made public because a library function's default attribute is given by name
  // to public functions only; DefaultsOfLibraryFunctions clears the flag again to show the
  // difference.
  tree d = build_decl_node(FUNCTION_DECL, id(name), type);
  d->public_flag = 1;
  return d;
}

// What makes the type variadic is that the list does not end in std_void_type. Where a test needs
// a closed parameter list, it builds the type itself and puts std_void_type last.
tree variadic_type(std::initializer_list<tree> fixed) {
  return function_type_returning(std_int_type, list_of(fixed));
}

// The format attribute of a declaration's type, as "archetype n m", or
// "format_arg n", or "".
std::string format_attribute_text(tree decl) {
  std::string text;
  // Texts of several attributes are joined without a separator, so an attribute recorded twice
  // would read "printf 1 2printf 1 2" and fail the comparison. The test that applies the defaults
  // a second time relies on this.
  for (tree a = type_attributes(decl->type); a; a = a->chain) {
    // In an attribute entry the purpose is the name and the value is the argument list. For
    // "format" that list holds the archetype's identifier, the number of the format argument and
    // the number of the first argument to check; for "format_arg" it holds one number.
    tree arguments = list_value(a);
    if (is_attribute_p("format", list_purpose(a)))
      text += std::string(identifier_text(list_value(arguments))) + " " +
              std::to_string(int_cst_low(list_value(arguments->chain))) + " " +
              std::to_string(int_cst_low(list_value(arguments->chain->chain)));
    else if (is_attribute_p("format_arg", list_purpose(a)))
      text += "format_arg " + std::to_string(int_cst_low(list_value(arguments)));
  }
  return text;
}

// No attributes are passed in, so whatever is found afterwards was added because of the name. The
// function returns char * because format_arg is refused on other return types, as HandlerChecks
// shows; with that, one type serves both printf and gettext. The null parameter list names no
// parameter types, so the format may be at position 1, 2 or 3.
std::string default_attribute_of(const char *name) {
  tree type = function_type_returning(pointer_type_to(std_char_type), nullptr);
  tree f = function(name, type);
  apply_decl_attributes(&f, nullptr, 0);
  return format_attribute_text(f);
}

TEST(FormatAttributes, DefaultsOfLibraryFunctions) {
  in_front_end({}, [] {
    // The numbers count arguments from 1. A stream or buffer in front of the format moves both, so
    // printf has "1 2" and fprintf "2 3". A last number of 0 says that there are no arguments to
    // compare, as for vprintf, which takes a va_list, and strftime. An empty text is a name that
    // gets no attribute.
    struct row {
      const char *name;
      const char *attribute;
    } rows[] = {
        {"printf", "printf 1 2"}, {"fprintf", "printf 2 3"}, {"sprintf", "printf 2 3"},
        {"scanf", "scanf 1 2"},   {"fscanf", "scanf 2 3"},   {"sscanf", "scanf 2 3"},
        {"vprintf", "printf 1 0"}, {"vsprintf", "printf 2 0"}, {"strftime", "strftime 3 0"},
        {"snprintf", "printf 3 4"}, {"vfscanf", "scanf 2 0"}, {"gettext", "format_arg 1"},
        {"dcgettext", "format_arg 2"}, {"strfmon", "strfmon 3 4"}, {"printf_unlocked", "printf 1 2"},
        {"QM_printf", ""}, {"puts", ""},
    };
    for (const row &r : rows) EXPECT_EQ(default_attribute_of(r.name), r.attribute) << r.name;
    // The built-in form has it from the start; declaring it again adds
    // nothing.
    tree builtin = identifier_global_value(id("__builtin_printf"));
    // Read before anything is applied, which shows that the attribute was there from the start;
    // the same text after the call shows that no second copy was added.
    EXPECT_EQ(format_attribute_text(builtin), "printf 1 2");
    apply_decl_attributes(&builtin, nullptr, 0);
    EXPECT_EQ(format_attribute_text(builtin), "printf 1 2");
    // A static function of the name is not the library's.
    tree f = function("printf", function_type_returning(std_int_type, nullptr));
    // The flag has to be cleared before the attributes are applied, since function() has set it
    // and the default is decided during that call.
    f->public_flag = 0;
    apply_decl_attributes(&f, nullptr, 0);
    EXPECT_EQ(format_attribute_text(f), "");
  });
  // In a freestanding program the plain library names carry no meaning, so scanf gets nothing,
  // while the name with the __builtin_ prefix keeps its attribute.
  in_front_end({"-ffreestanding"}, [] {
    EXPECT_EQ(default_attribute_of("scanf"), "");
    EXPECT_EQ(format_attribute_text(identifier_global_value(id("__builtin_printf"))), "printf 1 2");
  });
  // C89 has no snprintf; ISO dialects have no gettext.
  in_front_end({"-std=c89"}, [] {
    EXPECT_EQ(default_attribute_of("snprintf"), "");
    EXPECT_EQ(default_attribute_of("gettext"), "");
  });
  // C99 brings snprintf into the standard library, so the name now gets its attribute. gettext
  // still has none, because it belongs to neither ISO version.
  in_front_end({"-std=c99"}, [] {
    EXPECT_EQ(default_attribute_of("snprintf"), "printf 3 4");
    EXPECT_EQ(default_attribute_of("gettext"), "");
  });
}

TEST(FormatAttributes, HandlerChecks) {
  in_front_end({}, [] {
    // Each row pairs a function type with the arguments of a format attribute and gives the exact
    // text reported. The first row is accepted; each later one breaks a single rule, for example
    // by putting the first argument to check (1) before the format (2), or by closing the
    // parameter list so that there is no "..." to check.
    struct row {
      tree (*type)();
      tree (*attribute)();
      const char *expected;
    } rows[] = {
        {[] { return variadic_type({const_char_pointer()}); },
         [] { return list_of({id("__printf__"), typed_cst(std_int_type, 1), typed_cst(std_int_type, 2)}); }, ""},
        {[] { return variadic_type({const_char_pointer()}); },
         [] { return list_of({id("printf"), typed_cst(std_int_type, 2), typed_cst(std_int_type, 1)}); },
         "t.c:1: format string arg follows the args to be formatted\n"},
        {[] { return function_type_returning(std_int_type, list_of({const_char_pointer(), std_int_type, std_void_type})); },
         [] { return list_of({id("printf"), typed_cst(std_int_type, 1), typed_cst(std_int_type, 2)}); },
         "t.c:1: args to be formatted is not '...'\n"},
        {[] { return variadic_type({const_char_pointer()}); },
         [] { return list_of({id("strftime"), typed_cst(std_int_type, 1), typed_cst(std_int_type, 2)}); },
         "t.c:1: strftime formats cannot format arguments\n"},
        {[] { return variadic_type({const_char_pointer()}); },
         [] { return list_of({id("foo"), typed_cst(std_int_type, 1), typed_cst(std_int_type, 2)}); },
         "t.c:1: warning: `foo' is an unrecognized format function type\n"},
        {[] { return variadic_type({const_char_pointer()}); },
         [] { return list_of({typed_cst(std_int_type, 1), typed_cst(std_int_type, 1), typed_cst(std_int_type, 2)}); },
         "t.c:1: unrecognized format specifier\n"},
        {[] { return variadic_type({const_char_pointer()}); },
         [] { return list_of({id("printf"), variable("n", std_int_type), typed_cst(std_int_type, 2)}); },
         "t.c:1: format string has invalid operand number\n"},
        {[] { return variadic_type({std_int_type}); },
         [] { return list_of({id("printf"), typed_cst(std_int_type, 1), typed_cst(std_int_type, 2)}); },
         "t.c:1: format string arg not a string type\n"},
    };
    for (const row &r : rows) {
      tree f = function("f", r.type());
      // The attribute list has one entry, in the shape that format_attribute_text reads: the name
      // as purpose and the arguments as value.
      tree attributes = make_tree_list(id("format"), r.attribute());
      std::string text = captured_diagnostics([&] { apply_decl_attributes(&f, attributes, 0); });
      // Errors have no "warning:" after the position, so the comparison also tells the two kinds
      // apart. Of these rows only the unknown archetype `foo' is a warning; the other refusals are
      // errors.
      EXPECT_EQ(text, r.expected);
      // Only an accepted attribute is recorded.
      EXPECT_EQ(lookup_attribute("format", type_attributes(f->type)) != nullptr, !*r.expected) << r.expected;
    }
    // Parameter 1 is a string, so the operand of format_arg is valid and the int return type is
    // the only thing left to complain about.
    tree g = function("g", function_type_returning(std_int_type, list_of({const_char_pointer(), std_void_type})));
    tree format_arg = make_tree_list(id("format_arg"), list_of({typed_cst(std_int_type, 1)}));
    EXPECT_EQ(captured_diagnostics([&] { apply_decl_attributes(&g, format_arg, 0); }),
              "t.c:1: function does not return string type\n");
  });
}

// One call of a format function: the options of the run, the format's
// archetype and argument numbers, the format and the arguments after it,
// and the messages expected.
struct format_case {
  // Cases are grouped by comparing these lists as a whole, so the same options in another order
  // would make a group of their own.
  std::vector<std::string> options;
  int archetype;
  // Both count from 1 over the whole call, and so does the "(arg 2)" in the messages: with the
  // format as argument 1, the first value after it is argument 2. A first_arg_num of 0 means that
  // the arguments are not at hand to be checked.
  unsigned format_num, first_arg_num;
  // These are functions and not trees because format_cases is a global array, filled before any
  // front end has started, while the nodes need the standard types of the run. Calling them inside
  // the run builds fresh nodes for each check.
  tree (*format)();
  tree (*arguments)();
  // The complete text, so a case with two messages lists both in order, and an empty string
  // demands silence.
  const char *expected;
};

std::string check_call(const format_case &c) {
  function_format_info info = {c.archetype, c.format_num, c.first_arg_num};
  // The list is built from its end: first the arguments, then the format in front of them, then a
  // null pointer for each position before the format. With format_num 3 two are added, and the
  // list reads null, null, format, arguments.
  tree params = tree_list_cons(nullptr, c.format(), c.arguments());
  // A stream argument before the format.
  for (unsigned i = 1; i < c.format_num; i++) params = tree_list_cons(nullptr, null_pointer_cst, params);
  return captured_diagnostics([&] { check_format_argument(nullptr, &info, params); });
}

// This and the helpers below have the signature of format_case's `arguments', so the table can
// name them directly. A null list means that the format is the last argument of the call.
tree none() { return nullptr; }
tree an_int() { return list_of({typed_cst(std_int_type, 1)}); }
tree a_long() { return list_of({typed_cst(std_long_type, 1)}); }
tree two_ints() { return list_of({typed_cst(std_int_type, 1), typed_cst(std_int_type, 2)}); }
tree three_ints() {
  return list_of({typed_cst(std_int_type, 1), typed_cst(std_int_type, 2), typed_cst(std_int_type, 3)});
}

// A lambda without captures converts to the plain function pointer that format_case holds. The
// text passes through a const char * on its way to literal(), which ends it at the first zero; the
// case with an embedded zero therefore writes its own lambda with the length 5.
#define FORMAT(text) [] { return literal(text); }

// Neighbouring rows often differ in one thing that decides the result: "%hhn" warns under -std=c89
// -pedantic and is silent under -std=c99 -pedantic. Some worked cases: "%2$d" uses number 2 and
// leaves 1 unused, hence the gap warning; "ab%s" plus 2 starts the check at "%s", which an int
// does not fit; a null pointer given to scanf's "%d" gets two messages, as checking goes on after
// the first. Operand number 2147483647 is the largest accepted, and one more is out of range.
const format_case format_cases[] = {
    {{}, printf_format_type, 1, 2, FORMAT("%d\n"), a_long, "t.c:1: warning: int format, long int arg (arg 2)\n"},
    {{"-std=c89", "-pedantic"}, printf_format_type, 1, 2, FORMAT("%ld"), an_int,
     "t.c:1: warning: long int format, int arg (arg 2)\n"},
    {{"-std=c89", "-pedantic"}, printf_format_type, 1, 2, FORMAT("%hhn"),
     [] { return list_of({address_of(variable("c", std_signed_char_type))}); },
     "t.c:1: warning: ISO C89 does not support the `hh' printf length modifier\n"},
    {{"-std=c99", "-pedantic"}, printf_format_type, 1, 2, FORMAT("%hhn"),
     [] { return list_of({address_of(variable("c", std_signed_char_type))}); }, ""},
    {{"-pedantic"}, printf_format_type, 1, 2, FORMAT("%2$d %1$d"), two_ints,
     "t.c:1: warning: ISO C does not support %n$ operand number formats\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%2$d"), two_ints,
     "t.c:1: warning: format argument 1 unused before used argument 2 in $-style format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%1$d %d"), two_ints, "t.c:1: warning: missing $ operand number in format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%3$d"), two_ints, "t.c:1: warning: operand number out of range in format\n"},
    {{}, scanf_format_type, 1, 2, FORMAT("%1$d %1$d"),
     [] { return list_of({address_of(variable("i", std_int_type))}); },
     "t.c:1: warning: format argument 1 used more than once in scanf format\n"},
    {{}, scanf_format_type, 1, 2, FORMAT("%d"),
     [] { return list_of({address_of(variable("k", qualified_type_variant(std_int_type, TYPE_QUAL_CONST)))}); },
     "t.c:1: warning: writing into constant object (arg 2)\n"},
    {{}, scanf_format_type, 1, 2, FORMAT("%d"), an_int, "t.c:1: warning: format argument is not a pointer (arg 2)\n"},
    {{}, scanf_format_type, 1, 2, FORMAT("%d"), [] { return list_of({null_pointer_cst}); },
     "t.c:1: warning: writing through null pointer (arg 2)\n"
     "t.c:1: warning: int format, void arg (arg 2)\n"},
    {{"-Wformat", "-Wformat-security"}, printf_format_type, 1, 2, [] { return variable("s", pointer_type_to(std_char_type)); }, none,
     "t.c:1: warning: format not a string literal and no format arguments\n"},
    {{"-Wformat", "-Wformat-nonliteral"}, printf_format_type, 1, 2, [] { return variable("s", pointer_type_to(std_char_type)); }, an_int,
     "t.c:1: warning: format not a string literal, argument types not checked\n"},
    {{}, printf_format_type, 1, 2, [] { return variable("s", pointer_type_to(std_char_type)); }, none, ""},
    {{}, printf_format_type, 1, 2, FORMAT(""), none, "t.c:1: warning: zero-length format string\n"},
    {{}, printf_format_type, 1, 2, [] { return typed_cst(std_int_type, 0); }, none, "t.c:1: warning: null format string\n"},
    {{"-Wformat"}, printf_format_type, 1, 2, FORMAT("%d"), two_ints, "t.c:1: warning: too many arguments for format\n"},
    {{"-Wformat"}, printf_format_type, 1, 2, FORMAT("%2$d %1$d"), three_ints,
     "t.c:1: warning: unused arguments in $-style format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%d %d"), an_int, "t.c:1: warning: too few arguments for format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("abc%"), none, "t.c:1: warning: spurious trailing `%' in format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("% +d"), an_int,
     "t.c:1: warning: ` ' flag ignored with `+' flag in printf format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%-0d"), an_int,
     "t.c:1: warning: `0' flag ignored with `-' flag in printf format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%05.3d"), an_int,
     "t.c:1: warning: `0' flag ignored with precision and `%d' printf format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%#d"), an_int, "t.c:1: warning: `#' flag used with `%d' printf format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%--d"), an_int, "t.c:1: warning: repeated `-' flag in format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%y"), none, "t.c:1: warning: unknown conversion type character `y' in format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%\001"), none,
     "t.c:1: warning: unknown conversion type character 0x1 in format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%l"), none, "t.c:1: warning: conversion lacks type at end of format\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%Lc"), an_int,
     "t.c:1: warning: use of `L' length modifier with `c' type character\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%*d"), two_ints, ""},
    {{}, printf_format_type, 1, 2, FORMAT("%*d"), [] { return list_of({typed_cst(std_long_type, 1), typed_cst(std_int_type, 2)}); },
     "t.c:1: warning: field width is not type int (arg 2)\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%s"), an_int, "t.c:1: warning: format argument is not a pointer (arg 2)\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%s"), [] { return list_of({literal("x")}); }, ""},
    {{}, printf_format_type, 1, 2, FORMAT("%p"), [] { return list_of({address_of(variable("i", std_int_type))}); }, ""},
    {{"-pedantic"}, printf_format_type, 1, 2, FORMAT("%p"), [] { return list_of({address_of(variable("i", std_int_type))}); },
     "t.c:1: warning: void format, different type arg (arg 2)\n"},
    {{}, printf_format_type, 1, 2, FORMAT("%u"), an_int, ""},
    {{}, printf_format_type, 1, 2, FORMAT("%zu"), [] { return list_of({typed_cst(std_long_type, 1)}); },
     "t.c:1: warning: size_t format, long int arg (arg 2)\n"},
    {{"-std=c89", "-pedantic"}, printf_format_type, 1, 2, FORMAT("%lld"), [] { return list_of({typed_cst(std_long_long_type, 1)}); },
     "t.c:1: warning: ISO C89 does not support the `ll' printf length modifier\n"},
    {{"-std=c89", "-pedantic", "-Wno-long-long"}, printf_format_type, 1, 2, FORMAT("%lld"),
     [] { return list_of({typed_cst(std_long_long_type, 1)}); }, ""},
    {{}, printf_format_type, 1, 2, [] { return literal(std::string("%d\0%d", 5)); }, an_int,
     "t.c:1: warning: embedded `\\0' in format\n"},
    // Both arms of a conditional are checked.
    {{}, printf_format_type, 1, 2,
     [] { return build(COND_EXPR, pointer_type_to(std_char_type), typed_cst(std_int_type, 1), literal("%d"), literal("%s")); },
     an_int, "t.c:1: warning: format argument is not a pointer (arg 2)\n"},
    {{}, printf_format_type, 1, 2,
     [] { return build(PLUS_EXPR, pointer_type_to(std_char_type), literal("ab%s"), typed_cst(std_int_type, 2)); },
     an_int, "t.c:1: warning: format argument is not a pointer (arg 2)\n"},
    {{}, scanf_format_type, 1, 2, FORMAT("%[abc"), [] { return list_of({variable("p", pointer_type_to(std_char_type))}); },
     "t.c:1: warning: no closing `]' for `%[' format\n"},
    {{}, scanf_format_type, 1, 2, FORMAT("%0d"), [] { return list_of({address_of(variable("i", std_int_type))}); },
     "t.c:1: warning: zero width in scanf format\n"},
    {{}, scanf_format_type, 1, 2, FORMAT("%*d"), none, ""},
    {{}, scanf_format_type, 1, 2, FORMAT("%1$*d"), [] { return list_of({address_of(variable("i", std_int_type))}); },
     "t.c:1: warning: operand number specified with suppressed assignment\n"},
    {{"-Wformat", "-Wformat-y2k"}, strftime_format_type, 3, 0, FORMAT("%y"), none,
     "t.c:1: warning: `%y' yields only last 2 digits of year\n"},
    {{"-Wformat", "-Wformat-y2k"}, strftime_format_type, 3, 0, FORMAT("%Ey"), none,
     "t.c:1: warning: `%y' yields only last 2 digits of year in some locales\n"},
    {{"-Wformat", "-Wformat-y2k"}, strftime_format_type, 3, 0, FORMAT("%c"), none,
     "t.c:1: warning: `%c' yields only last 2 digits of year in some locales\n"},
    {{}, strftime_format_type, 3, 0, FORMAT("%EOy"), none,
     "t.c:1: warning: use of `E' modifier and `O' modifier together in strftime format\n"},
    {{"-pedantic"}, strftime_format_type, 3, 0, FORMAT("%Oj"), none,
     "t.c:1: warning: ISO C89 does not support the `O' strftime modifier\n"
     "t.c:1: warning: ISO C does not support the `O' modifier with the `%j' strftime format\n"},
    {{"-pedantic"}, printf_format_type, 1, 2, FORMAT("%'d"), an_int,
     "t.c:1: warning: ISO C does not support the `'' printf flag\n"},
    {{"-Wformat", "-Wformat-nonliteral"}, strftime_format_type, 3, 0, [] { return variable("s", pointer_type_to(std_char_type)); },
     none, "t.c:1: warning: format not a string literal, format string not checked\n"},
    {{}, strfmon_format_type, 3, 4, FORMAT("%=*#5.2n"), [] { return list_of({make_real_cst(std_double_type, real_value{})}); }, ""},
    {{}, strfmon_format_type, 3, 4, FORMAT("%="), none, "t.c:1: warning: missing fill character at end of strfmon format\n"},
    {{}, strfmon_format_type, 3, 4, FORMAT("%+(n"), [] { return list_of({make_real_cst(std_double_type, real_value{})}); },
     "t.c:1: warning: use of `+' flag and `(' flag together in strfmon format\n"},
    {{}, strfmon_format_type, 3, 4, FORMAT("%#n"), [] { return list_of({make_real_cst(std_double_type, real_value{})}); },
     "t.c:1: warning: empty left precision in strfmon format\n"},
    // A va_list format: no arguments to check, but the numbers are.
    {{}, printf_format_type, 1, 0, FORMAT("%3$d"), none,
     "t.c:1: warning: format argument 1 unused before used argument 3 in $-style format\n"
     "t.c:1: warning: format argument 2 unused before used argument 3 in $-style format\n"},
    // A huge number is kept sparsely; a scanf gap of unknown arguments is
    // accepted.
    {{}, scanf_format_type, 1, 0, FORMAT("%2147483647$d %1$d"), none, ""},
    {{}, scanf_format_type, 1, 0, FORMAT("%2147483648$d"), none,
     "t.c:1: warning: operand number out of range in format\n"},
};

// Works in two passes: the first collects the distinct option lists, the second starts one child
// process for each list and checks there the cases that carry it. Every case belongs to exactly
// one list and so is checked once.
TEST(FormatChecking, Cases) {
  // The cases under one set of options share a run.
  std::vector<std::vector<std::string>> option_sets;
  // A linear search keeps the lists in the order of their first appearance in the table.
  for (const format_case &c : format_cases)
    if (std::find(option_sets.begin(), option_sets.end(), c.options) == option_sets.end())
      option_sets.push_back(c.options);
  for (const std::vector<std::string> &options : option_sets)
    in_front_end(options, [&] {
      // A failed comparison does not stop the loop. The child goes on with the remaining cases and
      // reports the failure through its exit status at the end.
      for (const format_case &c : format_cases)
        if (c.options == options)
          EXPECT_EQ(check_call(c), c.expected) << string_pointer(tree_operand(c.format(), 0));
    });
}

// Unlike check_call, this goes in by check_call_format_attributes, which finds the archetype and
// argument numbers in the attributes of the called function's type.
TEST(FormatChecking, CallsThroughTheAttribute) {
  // -Wmissing-format-attribute is there for the last block, which expects the warning about a
  // possible candidate.
  in_front_end({"-Wformat", "-Wmissing-format-attribute"}, [] {
    tree printf_decl = function("printf", variadic_type({const_char_pointer()}));
    // The name alone gives the declaration "printf 1 2", and that attribute is what the first
    // three checks below pass on.
    apply_decl_attributes(&printf_decl, nullptr, 0);
    tree attributes = type_attributes(printf_decl->type);
    EXPECT_EQ(captured_diagnostics([&] {
                check_call_format_attributes(nullptr, attributes, list_of({literal("%d"), typed_cst(std_long_type, 1)}));
              }),
              "t.c:1: warning: int format, long int arg (arg 2)\n");
    // With a status slot nothing is reported.
    int status = 0;
    EXPECT_EQ(captured_diagnostics([&] {
                check_call_format_attributes(&status, attributes, list_of({literal("%d"), typed_cst(std_long_type, 1)}));
              }),
              "");
    // The slot went in as 0 and comes back as 1: the same mismatch was found as in the check
    // before, but it was noted here and not printed.
    EXPECT_EQ(status, 1);

    // A translation function hands its argument on as the format.
    tree gettext_decl = function("gettext", function_type_returning(pointer_type_to(std_char_type), list_of({const_char_pointer(), std_void_type})));
    // The default for this name is "format_arg 1". The declaration needs its char * result and its
    // string parameter for the attribute to be accepted.
    apply_decl_attributes(&gettext_decl, nullptr, 0);
    // The node stands for gettext("%s"). The function is given by its address, and through it the
    // checker can reach the declaration's type and its format_arg attribute.
    tree call = build(CALL_EXPR, pointer_type_to(std_char_type), address_of(gettext_decl),
                      list_of({literal("%s")}), nullptr);
    // The "%s" is found inside the inner call and compared with the arguments of the outer one. In
    // printf(gettext("%s"), 1) the int is argument 2, which is the number reported.
    EXPECT_EQ(captured_diagnostics([&] { check_call_format_attributes(nullptr, attributes, list_of({call, typed_cst(std_int_type, 1)})); }),
              "t.c:1: warning: format argument is not a pointer (arg 2)\n");

    // A va_list call in a function with a char pointer parameter and no
    // format attribute of its own.
    tree vprintf_decl = function("vprintf", variadic_type({const_char_pointer()}));
    // This one gets "printf 1 0", so the value after the format is not compared with anything.
    apply_decl_attributes(&vprintf_decl, nullptr, 0);
    tree wrapper = function("log", variadic_type({const_char_pointer()}));
    // The parameter is attached to the declaration itself, besides the type, because the warning
    // depends on the current function having a char pointer parameter.
    decl_arguments(wrapper) = build_decl_node(PARM_DECL, id("fmt"), const_char_pointer());
    // The wrapper has to be current during the check, as the warning is about the function that
    // contains the call. It also brings the "In function `log'" line in front of the message.
    current_function_tree = wrapper;
    EXPECT_EQ(captured_diagnostics([&] {
                check_call_format_attributes(nullptr, type_attributes(vprintf_decl->type),
                                             list_of({variable("fmt", const_char_pointer()), null_pointer_cst}));
              }),
              "t.c: In function `log':\n"
              "t.c:1: warning: function might be possible candidate for `printf' format attribute\n");
    current_function_tree = nullptr;
  });
}

}  // namespace
