// Initialisers driven through the events that the parser gives: the
// trail, fitting values, levels, designators, ranges and the pending
// tree.  The constructors are described as text: "index:value" or
// "low..high:value" for arrays, "member:value" for records.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "c-family/c-common.h"
#include "c-family/c-opts.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "front_end.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// The index type runs from 0 to count - 1, so array_of(std_int_type, 3) has the indexes 0, 1 and
// 2.
tree array_of(tree element, int64_t count) {
  return array_type_of(element, index_type_up_to(int_of(std_int_type, count - 1)));
}

tree cst(int64_t value) { return int_of(std_int_type, value); }

// The loop tests for the end only after it has copied the character, so the terminator is stored
// too. A wide string takes two bytes per character, the low byte first: "abc" becomes 8 bytes, of
// which the last two are the terminator.
tree string_of(const char *text, bool wide = false) {
  std::string bytes;
  for (const char *p = text;; p++) {
    bytes += *p;
    if (wide) bytes += '\0';
    if (!*p) break;
  }
  tree s = make_string_cst(int(bytes.size()), bytes.data());
  // The array type is what tells a wide string from a narrow one when it meets the array to be
  // initialised.
  s->type = wide ? c_wchar_array_type : c_char_array_type;
  s->constant_flag = 1;
  return s;
}

// is_static matters for the checks: a static variable accepts constant values only, which
// ExcessElementsAndNesting uses to provoke an error.
tree variable(const char *name, tree type, bool is_static) {
  tree decl = build_decl_node(VAR_DECL, identifier_from_string(name), type);
  decl->static_flag = is_static;
  return decl;
}

// What `fn' reports on the diagnostic stream (the death tests of the
// front end own the real standard error).
template <typename F>
std::string messages_of(F fn) {
  // The old stream is kept and put back after `fn', so only what `fn' reports ends up in the text.
  FILE *saved = global_diag_buffer->stream;
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  global_diag_buffer->stream = stream;
  const char *file = current_input_name;
  current_input_name = nullptr;  // messages without a position
  fn();
  current_input_name = file;
  // Closing comes before the text is read, since a memory stream brings its pointer and size up to
  // date only on a flush or close.
  std::fclose(stream);
  global_diag_buffer->stream = saved;
  // Without a position the messages name the program.
  std::string all(text, size), result;
  // Each line is handled on its own, because a message and its "(near initialization" line both
  // start with the program's name. A last line without a newline runs to the end of the text.
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\n', start);
    end = end == std::string::npos ? all.size() : end + 1;
    std::string line = all.substr(start, end - start);
    // The search from position 0 matches only at the start of the line, and 10 is the length of
    // "compiler: ", the name that start_front_end sets.
    if (line.rfind("compiler: ", 0) == 0) line.erase(0, 10);
    result += line;
    start = end;
  }
  // The buffer of open_memstream belongs to the caller. It is freed here, after its bytes have
  // been copied.
  std::free(text);
  return result;
}

std::string describe(tree value);

// A member is shown by its name, an array element by its index, and a RANGE_EXPR by its two ends,
// as in "1..4:". An element without a purpose gets no prefix.
std::string describe_purpose(tree purpose) {
  if (!purpose) return "";
  if (purpose->code == FIELD_DECL) return identifier_text(decl_name(purpose)) + std::string(":");
  if (purpose->code == RANGE_EXPR)
    return std::to_string(value_of(tree_operand(purpose, 0))) + ".." +
           std::to_string(value_of(tree_operand(purpose, 1))) + ":";
  return std::to_string(value_of(purpose)) + ":";
}

// Constructors nest, so the function calls itself for each element's value. Elements appear in the
// order of the chain, which means that every expected text checks the order as well as the values.
// A node of another kind is shown by the name of its tree code.
std::string describe(tree value) {
  if (!value) return "null";
  if (value == error_mark_tree) return "error";
  if (value->code == INTEGER_CST) return std::to_string(value_of(value));
  if (value->code == STRING_CST) return "\"" + std::string(string_pointer(value)) + "\"";
  if (value->code != CONSTRUCTOR) return tree_code_name[value->code];
  std::string text = "{";
  for (tree e = constructor_elements(value); e; e = e->chain) {
    // A size above 1 means that something follows the opening brace, so a space is needed before
    // the next element.
    if (text.size() > 1) text += " ";
    text += describe_purpose(list_purpose(e)) + describe(list_value(e));
  }
  return text + "}";
}

// Runs one initialiser of `decl' between begin_initializer and
// finish_init; `body' gives its events after the outermost brace.
template <typename F>
tree braced(tree decl, F body) {
  // The steps must keep this order: the context is begun, the outer brace opened, the events
  // given, and the finished value taken from pop_init_level before finish_init ends the context.
  begin_initializer(decl, nullptr, 1);
  open_initializer_braces(nullptr);
  body();
  tree result = pop_init_level(0);
  finish_init();
  return result;
}

TEST(Initializers, TrailText) {
  in_front_end({}, [] {
    tree b = field("b", std_int_type);
    tree inner = record_of({b});
    tree a = field("a", array_of(inner, 3));
    tree outer = record_of({a, field(nullptr, std_int_type)});
    begin_initializer(variable("x", outer, false), nullptr, 0);
    trail_push_member(a);
    trail_push_index(2);
    trail_push_member(b);
    char buffer[100];
    // trail_format is told no size, so the buffer has to be known to be large enough first. The 1
    // is for the terminator, which the length leaves out.
    ASSERT_LE(trail_text_length() + 1, sizeof buffer);
    trail_format(buffer);
    EXPECT_STREQ(buffer, "x.a[2].b");
    // This is the second field of `outer', made without a name. It is no member of `b', but the
    // trail simply appends what it is given, and so the text can end in "<anonymous>".
    trail_push_member(type_fields(outer)->chain);
    trail_format(buffer);
    EXPECT_STREQ(buffer, "x.a[2].b.<anonymous>");
    // An error prints both of its lines bare, while init_warning below puts "warning:" in front of
    // each.
    EXPECT_EQ(messages_of([] { init_error("bad"); }),
              "bad\n(near initialization for `x.a[2].b.<anonymous>')\n");
    finish_init();

    // An anonymous initialiser (a compound literal).
    begin_initializer(nullptr, nullptr, 0);
    EXPECT_EQ(messages_of([] { init_warning("w"); }),
              "warning: w\nwarning: (near initialization for `(anonymous)')\n");
    finish_init();
  });
}

TEST(Initializers, CharacterArraysFromStrings) {
  in_front_end({"-pedantic"}, [] {
    // The narrow "abc" takes four chars: an array of 4 holds it all, one of 3 loses only the
    // terminator, and one of 2 would lose the `c' and gets the warning. The wide rows repeat this
    // with 3 and 2 elements. Mixing wide and narrow is an error in either direction.
    struct {
      tree type;
      tree string;
      const char *messages;
    } cases[] = {
        {array_of(std_char_type, 4), string_of("abc"), ""},
        // Only the terminator may be dropped.
        {array_of(std_char_type, 3), string_of("abc"), ""},
        {array_of(std_char_type, 2), string_of("abc"),
         "warning: initializer-string for array of chars is too long\n"
         "warning: (near initialization for `s')\n"},
        {array_of(std_unsigned_char_type, 2), string_of("ab"), ""},
        {array_of(std_char_type, 4), string_of("abc", true),
         "char-array initialized from wide string\n(near initialization for `s')\n"},
        {array_of(c_wchar_type, 4), string_of("abc"),
         "int-array initialized from non-wide string\n(near initialization for `s')\n"},
        {array_of(c_wchar_type, 3), string_of("abc", true), ""},
        {array_of(c_wchar_type, 2), string_of("abc", true),
         "warning: initializer-string for array of chars is too long\n"
         "warning: (near initialization for `s')\n"},
    };
    for (auto &c : cases) {
      // As the parser calls it: after the initialiser's context closed.
      tree decl = variable("s", c.type, false);
      EXPECT_EQ(messages_of([&] { set_declaration_initializer(decl, c.string); }), c.messages)
          << describe(c.string);
      // Messages that begin with `w' are warnings, after which the string is still used and has
      // taken the type of the array. After an error nothing is expected of the initial value.
      if (!*c.messages || c.messages[0] == 'w') EXPECT_EQ(decl_initial(decl)->type, c.type);
    }
  });
}

TEST(Initializers, ExcessElementsAndNesting) {
  in_front_end({}, [] {
    tree decl = variable("a", array_of(std_int_type, 2), false);
    tree result;
    std::string messages = messages_of([&] {
      result = braced(decl, [] {
        // The array has two elements, so the third value is dropped with a warning and the result
        // still holds the first two.
        for (int i = 1; i <= 3; i++) process_init_element(cst(i));
      });
    });
    EXPECT_EQ(messages,
              "warning: excess elements in array initializer\n"
              "warning: (near initialization for `a')\n");
    EXPECT_EQ(describe(result), "{0:1 1:2}");
    EXPECT_TRUE(result->constant_flag && result->static_flag);

    // x.a[2].b: the trail of an element deep inside braces.
    tree b = field("b", std_int_type);
    tree inner = record_of({field("c", std_int_type), b});
    tree a = field("a", array_of(inner, 3));
    tree x = variable("x", record_of({a}), true);
    tree automatic = variable("v", std_int_type, false);
    messages = messages_of([&] {
      result = braced(x, [&] {
        // The first descent enters `a' and the one in the loop enters a[i], as opening braces in
        // the source would. Each pop_init_level returns a finished constructor, which has to be
        // handed back as an element of the level around it.
        descend_init_level(0);
        for (int i = 0; i < 3; i++) {
          descend_init_level(0);
          process_init_element(cst(i));
          // Only the last pass gives the automatic variable. It is the second value in a[2] and so
          // falls on `b', which gives the trail x.a[2].b; it is refused because `x' is static.
          process_init_element(i == 2 ? automatic : cst(10 + i));
          process_init_element(pop_init_level(0));
        }
        process_init_element(pop_init_level(0));
      });
    });
    EXPECT_EQ(messages,
              "initializer element is not constant\n"
              "(near initialization for `x.a[2].b')\n");
    // One bad element turns the whole result into the error mark, although the other five values
    // were constants.
    EXPECT_EQ(describe(result), "error");
  });
}

TEST(Initializers, MissingBracesAndScalars) {
  in_front_end({"-Wmissing-braces"}, [] {
    tree point = record_of({field("x", std_int_type), field("y", std_int_type)});
    tree decl = variable("p", array_of(point, 2), false);
    tree result;
    std::string messages = messages_of([&] {
      result = braced(decl, [] {
        // Four plain values fill two records of two members: 1 and 2 go to p[0], 3 and 4 to p[1].
        // The levels in between are opened without a brace event, which is what the warning
        // reports.
        for (int i = 1; i <= 4; i++) process_init_element(cst(i));
      });
    });
    // Once per initialiser.
    EXPECT_EQ(messages,
              "warning: missing braces around initializer\n"
              "warning: (near initialization for `p[0]')\n");
    EXPECT_EQ(describe(result), "{0:{x:1 y:2} 1:{x:3 y:4}}");

    tree scalar = variable("i", std_int_type, false);
    messages = messages_of([&] {
      result = braced(scalar, [] {
        process_init_element(cst(1));
        process_init_element(cst(2));
      });
    });
    EXPECT_EQ(messages,
              "warning: excess elements in scalar initializer\n"
              "warning: (near initialization for `i')\n");
    // For a scalar the braces leave no constructor behind: the result is the value itself, here
    // the first one.
    EXPECT_EQ(describe(result), "1");
    // A brace is opened and closed again with nothing between. The extra brace is only a warning,
    // the absent value an error.
    messages = messages_of([&] { result = braced(scalar, [] { descend_init_level(0); process_init_element(pop_init_level(0)); }); });
    EXPECT_EQ(messages,
              "warning: braces around scalar initializer\n"
              "warning: (near initialization for `i')\n"
              "empty scalar initializer\n"
              "(near initialization for `i')\n");
  });
}

TEST(Initializers, StringsInBraces) {
  in_front_end({}, [] {
    tree decl = variable("s", array_of(std_char_type, 4), false);
    tree result = braced(decl, [] { process_init_element(string_of("abc")); });
    // The string stays one node and is not wrapped in a constructor, even though it was given in
    // braces.
    EXPECT_EQ(describe(result), "\"abc\"");
    std::string messages = messages_of([&] {
      result = braced(decl, [] {
        process_init_element(string_of("abc"));
        process_init_element(string_of("def"));
      });
    });
    EXPECT_EQ(messages, "excess elements in char array initializer\n(near initialization for `s')\n");

    // Strings for the rows of a two-dimensional array, and a designator
    // into a row given as a string: the row becomes characters.
    tree rows = variable("r", array_of(array_of(std_char_type, 3), 2), false);
    // Two designators in a row go one level down, so the last value is for r[0][1]. Row 0 already
    // holds "ab", which is taken apart into 97, 98 and 0 before the 98 is replaced by 88, the code
    // of `X'. Row 1 is not touched and remains a string.
    result = braced(rows, [] {
      process_init_element(string_of("ab"));
      process_init_element(string_of("cd"));
      designate_index(cst(0), nullptr);
      designate_index(cst(1), nullptr);
      process_init_element(cst('X'));
    });
    EXPECT_EQ(describe(result), "{0:{0:97 1:88 2:0} 1:\"cd\"}");
  });
}

TEST(Initializers, DesignatorsOutOfOrder) {
  in_front_end({"-W"}, [] {
    tree decl = variable("a", array_of(std_int_type, 5), false);
    tree result = braced(decl, [] {
      designate_index(cst(3), nullptr);
      process_init_element(cst(30));
      designate_index(cst(1), nullptr);
      process_init_element(cst(10));
      process_init_element(cst(20));  // index 2, next after 1
      designate_index(cst(3), nullptr);
      process_init_element(cst(31));  // the same index again: the last wins
    });
    // The elements come out in index order, whatever the order they were given in. Indexes 0 and 4
    // got no value and are absent, not filled with zeros.
    EXPECT_EQ(describe(result), "{1:10 2:20 3:31}");

    tree a = field("a", std_int_type), b = field("b", std_int_type), c = field("c", std_int_type);
    tree record = variable("r", record_of({a, b, c}), false);
    std::string messages = messages_of([&] {
      result = braced(record, [] {
        designate_field(identifier_from_string("c"));
        process_init_element(cst(3));
        designate_field(identifier_from_string("a"));
        process_init_element(cst(1));
        designate_field(identifier_from_string("z"));
        process_init_element(cst(9));
      });
    });
    // Declaration order; no "missing initializer" for a designated level.
    // After the unknown member the value goes to the next one.
    EXPECT_EQ(messages, "unknown field `z' specified in initializer\n");
    EXPECT_EQ(describe(result), "{a:1 b:9 c:3}");

    // Only the first member without a value is named: both `b' and `c' lack one, and the message
    // stops at r.b.
    messages = messages_of([&] { result = braced(record, [] { process_init_element(cst(1)); }); });
    EXPECT_EQ(messages, "warning: missing initializer\nwarning: (near initialization for `r.b')\n");

    // Designator errors.
    struct {
      // A null `last' asks for a single index. The array has indexes 0 to 4, so 5 is just past the
      // end, 3 to 1 runs backwards, and 3 to 7 begins inside but ends outside.
      tree first, last;
      const char *message;
    } errors[] = {
        {cst(5), nullptr, "array index in initializer exceeds array bounds"},
        {cst(3), cst(1), "empty index range in initializer"},
        {cst(3), cst(7), "array index range in initializer exceeds array bounds"},
        {variable("v", std_int_type, false), nullptr, "nonconstant array index in initializer"},
    };
    for (auto &e : errors) {
      // Exactly one message is expected for each row, so the value that follows the refused
      // designator must not cause another.
      messages = messages_of([&] {
        braced(decl, [&] {
          designate_index(e.first, e.last);
          process_init_element(cst(1));
        });
      });
      EXPECT_EQ(messages, std::string(e.message) + "\n(near initialization for `a')\n");
    }
    messages = messages_of([&] {
      braced(record, [] {
        designate_index(cst(0), nullptr);
        process_init_element(cst(1));
      });
    });
    EXPECT_EQ(messages, "array index in non-array initializer\n(near initialization for `r')\n");
  });
}

TEST(Initializers, Ranges) {
  in_front_end({}, [] {
    tree a = variable("a", array_of(std_int_type, 10), false);
    tree result = braced(a, [] {
      designate_index(cst(0), cst(9));
      process_init_element(cst(1));
      designate_index(cst(5), nullptr);
      process_init_element(cst(2));
    });
    // A range is kept as its first index and the rest, here 0 and 1..9. The later value for 5 then
    // splits the rest into 1..4, 5 and 6..9.
    EXPECT_EQ(describe(result), "{0:1 1..4:1 5:2 6..9:1}");

    // A range after a later element replaces the element.
    result = braced(a, [] {
      designate_index(cst(4), nullptr);
      process_init_element(cst(7));
      designate_index(cst(2), cst(6));
      process_init_element(cst(3));
      process_init_element(cst(8));
    });
    // The 7 at index 4 is gone because the range 2..6 came later. The plain value after the range
    // goes to index 7, one past its end.
    EXPECT_EQ(describe(result), "{2:3 3..6:3 7:8}");

    // A range followed by a member designator initialises that member of
    // every element.
    tree point = record_of({field("x", std_int_type), field("y", std_int_type)});
    tree points = variable("p", array_of(point, 4), false);
    result = braced(points, [] {
      designate_index(cst(0), cst(3));
      designate_field(identifier_from_string("y"));
      process_init_element(cst(5));
    });
    EXPECT_EQ(describe(result), "{0:{y:5} 1:{y:5} 2:{y:5} 3:{y:5}}");

    // Nested ranges.
    tree grid = variable("g", array_of(array_of(std_int_type, 3), 2), false);
    result = braced(grid, [] {
      designate_index(cst(0), cst(1));
      designate_index(cst(1), cst(2));
      process_init_element(cst(7));
    });
    // The inner range 1..2 prints as "1:7 2:7": its first index stands alone, and the rest is a
    // single index, shown without dots.
    EXPECT_EQ(describe(result), "{0:{1:7 2:7} 1:{1:7 2:7}}");
  });
}

// A range of 100,000,000 elements is one element: the processor time (not
// inflated by other work on the machine) stays far below a walk of them.
TEST(Initializers, LargeRangeTakesBoundedTime) {
  in_front_end({}, [] {
    const int64_t n = 100000000;
    tree a = variable("a", array_of(std_char_type, n), true);
    std::clock_t start = std::clock();
    tree result = braced(a, [] {
      designate_index(cst(0), cst(n - 1));
      process_init_element(cst(1));
    });
    // The clock is read before the result is described, so the time covers the initialiser alone.
    double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_EQ(describe(result), "{0:1 1..99999999:1}");
    EXPECT_LT(seconds, 1.0);
  });
}

// A range followed by more designators fills its elements as one element
// too, except where something was given for them before or after.
TEST(Initializers, LargeRangeOfAggregatesTakesBoundedTime) {
  in_front_end({}, [] {
    const int64_t n = 1000000;
    tree point = record_of({field("x", std_int_type), field("y", std_int_type)});
    tree points = variable("p", array_of(point, n), true);
    tree grid = variable("g", array_of(array_of(std_int_type, 2), n), true);
    std::clock_t start = std::clock();
    tree by_member = braced(points, [] {
      designate_index(cst(0), cst(n - 1));
      designate_field(identifier_from_string("y"));
      process_init_element(cst(5));
    });
    tree nested = braced(grid, [] {
      designate_index(cst(0), cst(n - 1));
      designate_index(cst(0), cst(1));
      process_init_element(cst(7));
    });
    double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    // Elements 0, 1 and 999999 are entries of their own, and the 999,997 elements between them
    // share a single one. The chain stays at four entries however large the array is.
    EXPECT_EQ(describe(by_member), "{0:{y:5} 1:{y:5} 2..999998:{y:5} 999999:{y:5}}");
    EXPECT_EQ(describe(nested), "{0:{0:7 1:7} 1:{0:7 1:7} 2..999998:{0:7 1:7} 999999:{0:7 1:7}}");
    EXPECT_LT(seconds, 1.0);

    // What was given before within the range, and what is given after,
    // stays with its own element.
    tree few = variable("f", array_of(point, 8), true);
    // Element 5 has x:1 before the range and gains y:2 from it; element 3 has y:2 from the range
    // and gains x:3 afterwards. In both, `x' is listed first, since members follow their
    // declaration order.
    tree result = braced(few, [] {
      designate_index(cst(5), nullptr);
      designate_field(identifier_from_string("x"));
      process_init_element(cst(1));
      designate_index(cst(0), cst(7));
      designate_field(identifier_from_string("y"));
      process_init_element(cst(2));
      designate_index(cst(3), nullptr);
      designate_field(identifier_from_string("x"));
      process_init_element(cst(3));
    });
    EXPECT_EQ(describe(result),
              "{0:{y:2} 1:{y:2} 2:{y:2} 3:{x:3 y:2} 4:{y:2} 5:{x:1 y:2} 6:{y:2} 7:{y:2}}");
  });
}

// Random designators, ranges and plain elements on an array, against a
// model where the last value given for an index wins: the pending tree
// with its splitting of ranges keeps every value in place.
TEST(Initializers, RandomDesignatorsMatchTheModel) {
  in_front_end({}, [] {
    const int size = 64;
    tree a = variable("a", array_of(std_int_type, size), false);
    // A fixed seed makes each run produce the same sequence, so the round number in a failure is
    // enough to find the case again.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; round++) {
      std::map<int64_t, int64_t> model;
      tree result = braced(a, [&] {
        // Follows the index that the next plain value belongs to: one past the last value given,
        // or the place a designator has moved to.
        int next = 0;
        int steps = 1 + int(random() % 40);
        for (int step = 0; step < steps; step++) {
          // Each step of a round has its own value, so a value in the wrong place shows which step
          // it came from.
          int value = step + 1;
          int kind = int(random() % 3);
          // Kind 0 designates one index, kind 1 a range, and kind 2 gives a plain value. Once
          // `next' has run past the end, a designator is forced, as a plain value would be an
          // excess element.
          if (kind == 0 || next >= size) {
            int first = int(random() % size);
            designate_index(cst(first), nullptr);
            next = first;
          } else if (kind == 1) {
            int first = int(random() % size);
            // The end lies between `first' and the last index of the array: for first = 60 the
            // remainder is 0 to 3 and `last' 60 to 63. The divisor is at least 1, because `first'
            // is at most 63.
            int last = first + int(random() % (size - first));
            designate_index(cst(first), cst(last));
            if (last > first) {
              // The loop stops before `last', which is left to the common assignment below; that
              // one writes model[next] for all three kinds.
              for (int i = first; i < last; i++) model[i] = value;
              next = last;
            } else {
              next = first;
            }
          }
          process_init_element(cst(value));
          model[next] = value;
          next++;
        }
      });
      ASSERT_NE(result, error_mark_tree);
      std::map<int64_t, int64_t> got;
      int64_t previous = -1;
      for (tree e = constructor_elements(result); e; e = e->chain) {
        tree purpose = list_purpose(e);
        int64_t low = value_of(purpose->code == RANGE_EXPR ? tree_operand(purpose, 0) : purpose);
        int64_t high = value_of(purpose->code == RANGE_EXPR ? tree_operand(purpose, 1) : purpose);
        // Each entry must begin after the end of the one before, so the chain is sorted and has no
        // overlaps. The map below could not show this, as it sorts its keys and lets a later entry
        // overwrite an earlier one.
        ASSERT_GT(low, previous) << "round " << round;
        ASSERT_LE(low, high);
        previous = high;
        for (int64_t i = low; i <= high; i++) got[i] = value_of(list_value(e));
      }
      // Comparing whole maps also finds an index that has a value on one side only.
      ASSERT_EQ(got, model) << "round " << round;
    }
  });
}

}  // namespace
