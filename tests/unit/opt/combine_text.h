// Rtl expressions written as text, for the combiner's tests: registers r0,
// r1, ... are pseudos from 58 on (SImode unless a mode follows, as in
// r3:QI), hN:MODE is hard register N, integers are const_ints, "pc" is pc
// and "[...]" a vector.  text_of prints the same notation.
#ifndef QUELM_TESTS_UNIT_OPT_COMBINE_TEXT_H
#define QUELM_TESTS_UNIT_OPT_COMBINE_TEXT_H

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"

namespace combine_test {

// The reader adds this to N in rN and text_of subtracts it, so a change here keeps the two
// inverse: r2 is register 60 both ways.
constexpr int first_test_reg = 58;

inline machine_mode mode_named(const std::string &name) {
  for (int m = 0; m < NUM_MACHINE_MODES; m++)
    if (name == mode_name(machine_mode(m))) return machine_mode(m);
  ADD_FAILURE() << "no mode " << name;
  return VOID;
}

// An unknown name records a non-fatal failure and returns UNKNOWN, so parsing carries on after it.
inline rtx_code code_named(const std::string &name) {
  for (int c = 0; c < NUM_RTX_CODE; c++)
    if (name == rtx_name(rtx_code(c))) return rtx_code(c);
  ADD_FAILURE() << "no code " << name;
  return UNKNOWN;
}

// Reads "(code:MODE operand ...)", integers (const_int), "rN[:MODE]",
// "hN:MODE" (hard register N), "pc" and "[...]" vectors.
struct reader {
  const char *p;
  void skip() {
    while (std::isspace(static_cast<unsigned char>(*p))) p++;
  }
  // Stops in front of a space, parenthesis or bracket without consuming it. A colon does not end
  // the word, so "r3:QI" comes back whole.
  std::string atom() {
    skip();
    std::string word;
    while (*p && !std::isspace(static_cast<unsigned char>(*p)) && *p != '(' && *p != ')' && *p != '[' && *p != ']')
      word += *p++;
    return word;
  }
  rtvec vector() {
    skip();
    EXPECT_EQ(*p, '[');
    p++;
    std::vector<rtx> elements;
    // Skipping space before each test for the closing bracket lets "[ ]" give an empty vector.
    for (skip(); *p != ']'; skip()) elements.push_back(expr());
    p++;
    return make_rtvec_from_array(int(elements.size()), elements.data());
  }
  // Recursive descent: each call leaves p just past the expression it read, which is where the
  // caller goes on.
  rtx expr() {
    skip();
    if (*p != '(') {
      std::string word = atom();
      if (word == "pc") return pc_expr;
      if (word[0] == 'r' || word[0] == 'h') {
        size_t colon = word.find(':');
        // atoi stops at the colon, so "r3:QI" gives 3 + 58 = 61, while "h17:CC" stays 17.
        int n = std::atoi(word.c_str() + 1) + (word[0] == 'r' ? first_test_reg : 0);
        machine_mode mode = colon == std::string::npos ? SI : mode_named(word.substr(colon + 1));
        return gen_raw_REG(mode, n);
      }
      // Base 0 also accepts hex, and the cast wraps to 32 bits: 0xffffffff becomes -1.
      return int_rtx(int32_t(std::strtoll(word.c_str(), nullptr, 0)));
    }
    p++;
    std::string head = atom();
    size_t colon = head.find(':');
    rtx_code code = code_named(head.substr(0, colon));
    machine_mode mode = colon == std::string::npos ? VOID : mode_named(head.substr(colon + 1));
    rtx x = new_rtx(code);
    put_mode(x, mode);
    // The code's format string decides how many operands are read and of what kind. A letter not
    // handled below consumes no text.
    const char *format = rtx_format(code);
    for (int i = 0; format[i]; i++) {
      if (format[i] == 'e') rtx_op(x, i) = expr();
      else if (format[i] == 'E') rtx_vec(x, i) = vector();
      else if (format[i] == 'i' || format[i] == 'w') rtx_int(x, i) = int32_t(std::atoi(atom().c_str()));
      else if (format[i] == 's') rtx_str(x, i) = strdup(atom().c_str());
    }
    skip();
    // Catches a surplus operand: in "(neg:SI r0 r1)" p is then at the second register.
    EXPECT_EQ(*p, ')') << "in " << head;
    p++;
    return x;
  }
};

// Reads just the first expression; text after it is ignored.
inline rtx read_rtx(const char *text) {
  reader r{text};
  return r.expr();
}

// The same notation, printed.
inline std::string text_of(rtx x) {
  if (!x) return "null";
  rtx_code code = code_of(x);
  if (code == CONST_INT) return std::to_string(int_value(x));
  if (code == PC) return "pc";
  if (code == REG) {
    std::string name = reg_number(x) < first_pseudo_register ? "h" + std::to_string(reg_number(x))
                                                               : "r" + std::to_string(reg_number(x) - first_test_reg);
    return mode_of(x) == SI ? name : name + ":" + mode_name(mode_of(x));
  }
  std::string text = std::string("(") + rtx_name(code);
  // VOID is left out because the reader takes a missing mode as VOID; for registers the default is
  // SI instead.
  if (mode_of(x) != VOID) text += std::string(":") + mode_name(mode_of(x));
  const char *format = rtx_format(code);
  // Operands with other format letters print nothing, so expressions that differ only there give
  // equal text.
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      text += " " + text_of(rtx_op(x, i));
    } else if (format[i] == 'E') {
      text += " [";
      for (int j = 0; j < rtx_vec_len(x, i); j++) text += (j ? " " : "") + text_of(rtx_vec_elt(x, i, j));
      text += "]";
    } else if (format[i] == 'i' || format[i] == 'w') {
      text += " " + std::to_string(rtx_int(x, i));
    } else if (format[i] == 's') {
      text += std::string(" ") + rtx_str(x, i);
    }
  }
  return text + ")";
}

}  // namespace combine_test

#endif
