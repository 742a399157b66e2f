// Folding keeps the value: random integer expressions, built folded the
// way the front end builds them and built plainly, evaluate alike.
#include <map>
#include <random>

#include "tests/unit/tree/fold_fixture.h"

namespace {

using FoldRandom = FoldTest;

// The seeds of the expressions and of the values (any seed must pass).
constexpr unsigned expression_seed = 12345;

// Evaluation of an integer expression; false when the value is not
// defined (a division by zero, a shift out of range and, when strict, a
// signed overflow).  The plain expression is evaluated strictly, as C
// defines it; the folded one as the machine computes it, wrapping.
struct evaluator {
  // The value of each variable for the current sample, already wrapped to its type. An entry is
  // needed for every variable in the expression, since at() throws when one is missing.
  std::map<tree, int64_t> values;
  // Consulted by fits alone: when it is false, signed overflow no longer makes a value undefined.
  bool strict = true;

  // Cuts v down to the precision of the type and, for a signed type, copies the top bit upwards.
  // In a signed 8-bit type 200 has bit 7 set and becomes -56; in an unsigned one it stays 200. It
  // returns true in every case so that it can end a chain of && conditions.
  static bool wrap(tree type, int64_t &v) {
    unsigned precision = type_precision(type);
    if (precision >= 64 || precision == 0) return true;   // (void: not used)
    uint64_t mask = (uint64_t(1) << precision) - 1;
    uint64_t u = uint64_t(v) & mask;
    if (!type->unsigned_flag && (u >> (precision - 1)) & 1) u |= ~mask;
    v = int64_t(u);
    return true;
  }
  // The exact result r of a signed operation must fit its type.
  bool fits(tree type, int64_t r) const {
    if (!strict || type->unsigned_flag) return true;
    unsigned p = type_precision(type);
    if (p >= 64) return true;
    // For a 32-bit int the limit is 2147483648, and the accepted range runs from -2147483648 to
    // 2147483647.
    int64_t limit = int64_t(1) << (p - 1);
    return r >= -limit && r < limit;
  }

  // Walks the tree recursively. A false result means that the value is undefined, and out must not
  // be read then. Codes that take one operand or may skip one are finished in the first switch;
  // plain binary codes go on to the second, after both operands have been evaluated.
  bool eval(tree t, int64_t &out) {
    tree type = t->type;
    int64_t a = 0, b = 0, c = 0;
    switch (t->code) {
      case INTEGER_CST:
        // The constant is kept as two 32-bit halves. For -1 both halves have every bit set, and
        // joined they give the 64-bit -1.
        out = int64_t((uint64_t(uint32_t(int_cst_high(t))) << 32) | int_cst_low(t));
        return wrap(type, out);
      case VAR_DECL:
        out = values.at(t);
        return true;
      case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR: case SAVE_EXPR:
        // A conversion that loses bits is not an overflow, so the value is wrapped without asking
        // fits, even when strict.
        if (!eval(tree_operand(t, 0), out)) return false;
        return wrap(type, out);
      case BIT_FIELD_REF: {
        // Bits of a whole variable.
        if (!eval(tree_operand(t, 0), a)) return false;
        int64_t size = value_of(tree_operand(t, 1)), position = value_of(tree_operand(t, 2));
        // The shift is done on the unsigned pattern so that no sign bits come in from above. With
        // a = 0x1234, size 8 and position 8 the result is 0x12.
        uint64_t bits = uint64_t(a) >> position;
        // A shift by 64 would be undefined in C++, hence the test on the size.
        if (size < 64) bits &= (uint64_t(1) << size) - 1;
        out = int64_t(bits);
        return wrap(type, out);
      }
      case COMPOUND_EXPR:
        // The left value is thrown away but must still be defined, or the whole expression is not.
        return eval(tree_operand(t, 0), a) && eval(tree_operand(t, 1), out) && wrap(type, out);
      case COND_EXPR:
        if (!eval(tree_operand(t, 0), c)) return false;
        // Only the chosen arm is evaluated. A division by zero in the other arm leaves the value
        // defined, as in C.
        return eval(tree_operand(t, c ? 1 : 2), out) && wrap(type, out);
      case TRUTH_ANDIF_EXPR:
        if (!eval(tree_operand(t, 0), a)) return false;
        // The right side is not looked at once the left side decides. The comma stores the result
        // and then yields true as the return value.
        if (!a) return out = 0, true;
        if (!eval(tree_operand(t, 1), b)) return false;
        return out = b != 0, true;
      case TRUTH_ORIF_EXPR:
        if (!eval(tree_operand(t, 0), a)) return false;
        if (a) return out = 1, true;
        if (!eval(tree_operand(t, 1), b)) return false;
        return out = b != 0, true;
      case TRUTH_NOT_EXPR:
        if (!eval(tree_operand(t, 0), a)) return false;
        return out = !a, true;
      case NEGATE_EXPR: case BIT_NOT_EXPR: case ABS_EXPR:
        if (!eval(tree_operand(t, 0), a)) return false;
        // The negation is exact in 64 bits: -2147483648 gives 2147483648, which fits then rejects
        // for an int when strict and wrap folds back otherwise.
        out = t->code == NEGATE_EXPR ? -a : t->code == BIT_NOT_EXPR ? ~a : a < 0 ? -a : a;
        return fits(type, out) && wrap(type, out);
      default:
        break;
    }
    // Codes that do not take two operands and were not handled above count as undefined.
    // TRUTH_AND_EXPR and TRUTH_OR_EXPR come this way too, so unlike the short-circuit forms they
    // need both sides defined.
    if (tree_code_length[t->code] != 2 || !eval(tree_operand(t, 0), a) ||
        !eval(tree_operand(t, 1), b))
      return false;
    // Operands are taken as values of the operation's type (or, for a
    // comparison, of the first operand's type).
    tree optype = tree_class(t) == '<' ? tree_operand(t, 0)->type : type;
    // Operands of another type of the same mode are read in this one.
    wrap(optype, a);
    // A shift or rotate count is not cut down to the type of the shifted operand. In an 8-bit type
    // a count of 256 would turn into 0 and pass the range check below.
    if (t->code != LSHIFT_EXPR && t->code != RSHIFT_EXPR && t->code != LROTATE_EXPR &&
        t->code != RROTATE_EXPR)
      wrap(optype, b);
    bool uns = optype->unsigned_flag;
    unsigned prec = type_precision(optype);
    uint64_t mask = prec >= 64 ? ~uint64_t(0) : (uint64_t(1) << prec) - 1;
    // ua and ub hold the same bits without a sign: for a 32-bit -1, a is -1 and ua is 4294967295.
    // Unsigned operations and the equality tests use these.
    uint64_t ua = uint64_t(a) & mask, ub = uint64_t(b) & mask;
    switch (t->code) {
      // Operands hold at most 32 bits: the exact signed results fit.
      case PLUS_EXPR: out = int64_t(uint64_t(a) + uint64_t(b)); break;
      case MINUS_EXPR: out = int64_t(uint64_t(a) - uint64_t(b)); break;
      case MULT_EXPR: out = uns ? int64_t(ua * ub) : a * b; break;
      case TRUNC_DIV_EXPR: case EXACT_DIV_EXPR:
        if (b == 0) return false;
        // -2147483648 / -1 is computed in 64 bits without trouble, and the check at the end then
        // rejects 2147483648 as an int when strict.
        out = uns ? int64_t(ua / ub) : a / b;
        break;
      case TRUNC_MOD_EXPR:
        if (b == 0) return false;
        out = uns ? int64_t(ua % ub) : a % b;
        break;
      case FLOOR_DIV_EXPR: case CEIL_DIV_EXPR:
        if (b == 0) return false;
        if (uns) {
          // Adding ub - 1 first rounds the unsigned quotient up: 7 by 2 gives (7 + 1) / 2 = 4.
          out = int64_t(t->code == FLOOR_DIV_EXPR ? ua / ub : (ua + ub - 1) / ub);
        } else {
          // C++ division rounds toward zero, so an inexact quotient is corrected by one where that
          // is the wrong direction. -7 / 2 gives -3; floor needs -4 because the signs differ,
          // while ceiling keeps -3. 7 / 2 gives 3; floor keeps it and ceiling makes it 4.
          int64_t q = a / b;
          bool inexact = q * b != a;
          if (inexact && t->code == FLOOR_DIV_EXPR && ((a < 0) != (b < 0))) q--;
          if (inexact && t->code == CEIL_DIV_EXPR && ((a < 0) == (b < 0))) q++;
          out = q;
        }
        break;
      case MIN_EXPR: out = (uns ? ua < ub : a < b) ? a : b; break;
      case MAX_EXPR: out = (uns ? ua > ub : a > b) ? a : b; break;
      case BIT_AND_EXPR: out = a & b; break;
      case BIT_IOR_EXPR: out = a | b; break;
      case BIT_XOR_EXPR: out = a ^ b; break;
      case LSHIFT_EXPR:
        if (b < 0 || b >= int64_t(prec)) return false;
        out = int64_t(uint64_t(a) << b);
        // Signed bits shifted out of the type make the value undefined when strict; otherwise the
        // wrap at the end drops them.
        if (!uns && !fits(optype, int64_t(uint64_t(a) << b))) return false;
        break;
      case RSHIFT_EXPR:
        if (b < 0 || b >= int64_t(prec)) return false;
        out = uns ? int64_t(ua >> b) : a >> b;
        break;
      case LROTATE_EXPR: case RROTATE_EXPR: {
        if (!uns || prec > 32) return false;
        uint64_t n = uint64_t(b) % prec;
        // A rotation to the right by n is one to the left by prec - n. The second remainder turns
        // prec back into 0 when n is 0. In 8 bits, 0x81 rotated left by 1 gives (0x102 | 0x01) &
        // 0xff = 0x03.
        if (t->code == RROTATE_EXPR) n = (prec - n) % prec;
        out = int64_t(((ua << n) | (n ? ua >> (prec - n) : 0)) & mask);
        break;
      }
      case LT_EXPR: out = uns ? ua < ub : a < b; break;
      case LE_EXPR: out = uns ? ua <= ub : a <= b; break;
      case GT_EXPR: out = uns ? ua > ub : a > b; break;
      case GE_EXPR: out = uns ? ua >= ub : a >= b; break;
      case EQ_EXPR: out = ua == ub; break;
      case NE_EXPR: out = ua != ub; break;
      case TRUTH_AND_EXPR: out = a && b; break;
      case TRUTH_OR_EXPR: out = a || b; break;
      case TRUTH_XOR_EXPR: out = (a != 0) != (b != 0); break;
      default:
        // A code without a rule here fails the test visibly. Returning false alone would look like
        // an undefined sample and be skipped.
        ADD_FAILURE() << "no evaluation of " << tree_code_name[t->code];
        return false;
    }
    // Comparisons and truth operations yield 0 or 1, so there is nothing to check or wrap.
    if (tree_class(t) == '<' || t->code == TRUTH_AND_EXPR || t->code == TRUTH_OR_EXPR ||
        t->code == TRUTH_XOR_EXPR)
      return true;
    // The range check must come before the wrap, since a wrapped value fits by construction and
    // the overflow would go unnoticed.
    return fits(type, out) && wrap(type, out);
  }
};

// A pair of one expression: folded as built, and plain.
struct both {
  // Both trees stand for the same source expression. Each generator method builds them side by
  // side from the matching halves of its operands, so folding works on operands that are already
  // folded.
  tree folded, plain;
};

struct generator {
  // The fixed seed makes every run generate the same expressions, so a failure can be repeated.
  std::mt19937 random{expression_seed};
  // Must be filled before the first expression is made, because leaf draws an index below its size
  // and pick cannot take 0.
  std::vector<tree> variables;
  std::vector<tree> types{std_int_type, std_unsigned_type, std_short_type,
                          std_unsigned_char_type};

  // Gives a number from 0 to n - 1; n must be positive.
  int pick(int n) { return int(random() % unsigned(n)); }

  both convert(tree type, both e) {
    if (e.plain->type == type) return e;
    // The folded half goes through convert_to_type, while the plain half gets a bare NOP_EXPR that
    // keeps the conversion visible to the evaluator.
    return {convert_to_type(type, e.folded), build_unary_expr(NOP_EXPR, type, e.plain)};
  }

  both leaf(tree type) {
    // Two leaves in three are variables. One tree serves as both halves here, as there is nothing
    // to fold yet.
    if (pick(3)) {
      tree v = variables[size_t(pick(int(variables.size())))];
      return convert(type, {v, v});
    }
    static const int64_t constants[] = {0, 1, 2, 3, 4, 5, 7, 8, 15, 16, 31, -1, -2, -8, 255, 100};
    // The 16 matches the length of the table. Constants are converted too, so -1 becomes 255 in
    // unsigned char.
    tree c = convert_to_type(type, int_of(std_int_type, constants[pick(16)]));
    return {c, c};
  }

  both expression(tree type, int depth) {
    if (depth == 0) return leaf(type);
    static const tree_code binary[] = {
        PLUS_EXPR,   MINUS_EXPR,  MULT_EXPR,   TRUNC_DIV_EXPR, TRUNC_MOD_EXPR, BIT_AND_EXPR,
        BIT_IOR_EXPR, BIT_XOR_EXPR, LSHIFT_EXPR, RSHIFT_EXPR,   MIN_EXPR,       MAX_EXPR,
        FLOOR_DIV_EXPR, CEIL_DIV_EXPR};
    static const tree_code comparisons[] = {LT_EXPR, LE_EXPR, GT_EXPR, GE_EXPR, EQ_EXPR, NE_EXPR};
    switch (pick(10)) {
      case 0: case 1: case 2: case 3: case 4: {
        // The 14 must match the number of entries in binary, or some codes are never drawn or the
        // index runs past the end.
        tree_code code = binary[pick(14)];
        // Rounding divisions are made for sizes only, never in an unsigned
        // type that may wrap.
        if ((code == FLOOR_DIV_EXPR || code == CEIL_DIV_EXPR) && type->unsigned_flag)
          code = TRUNC_DIV_EXPR;
        // l and r are separate declarators, so l is generated first. Written as arguments of one
        // call, the order of the random draws would be left to the compiler.
        both l = expression(type, depth - 1), r = expression(type, depth - 1);
        // A shift count is replaced by a leaf, where small constants are common, so more samples
        // keep a count within range and are not skipped as undefined.
        if (code == LSHIFT_EXPR || code == RSHIFT_EXPR) r = leaf(type);
        return {fold2(code, type, l.folded, r.folded), build(code, type, l.plain, r.plain)};
      }
      case 5: {
        // The operands get a type of their own, apart from the type of the result. The comparison
        // itself yields int and is converted afterwards.
        tree operand_type = types[size_t(pick(int(types.size())))];
        tree_code code = comparisons[pick(6)];
        both l = expression(operand_type, depth - 1), r = expression(operand_type, depth - 1);
        both e = {fold2(code, std_int_type, l.folded, r.folded),
                  build(code, std_int_type, l.plain, r.plain)};
        return convert(type, e);
      }
      case 6: {
        tree_code code = pick(2) ? TRUTH_ANDIF_EXPR : TRUTH_ORIF_EXPR;
        both l = truth(depth - 1), r = truth(depth - 1);
        return convert(type, {fold2(code, std_int_type, l.folded, r.folded),
                              build(code, std_int_type, l.plain, r.plain)});
      }
      case 7: {
        both c = truth(depth - 1), l = expression(type, depth - 1), r = expression(type, depth - 1);
        return {fold(build(COND_EXPR, type, c.folded, l.folded, r.folded)),
                build(COND_EXPR, type, c.plain, l.plain, r.plain)};
      }
      case 8: {
        tree_code code = pick(2) ? NEGATE_EXPR : BIT_NOT_EXPR;
        both e = expression(type, depth - 1);
        return {fold1(code, type, e.folded), build_unary_expr(code, type, e.plain)};
      }
      default: {
        // Passing through another type brings in narrowing and changes of sign inside larger
        // expressions.
        tree other = types[size_t(pick(int(types.size())))];
        return convert(type, expression(other, depth - 1));
      }
    }
  }

  // A truth value, as the front end makes one: a comparison with zero.
  both truth(int depth) {
    both e = expression(std_int_type, depth);
    // The plain tree is asked, because folding may already have turned the comparison into a
    // constant.
    if (tree_class(e.plain) == '<') return e;
    return {fold2(NE_EXPR, std_int_type, e.folded, zero_cst),
            build(NE_EXPR, std_int_type, e.plain, zero_cst)};
  }
};

TEST_F(FoldRandom, FoldedExpressionsKeepTheirValue) {
  generator g;
  // Three names in four types give 12 variables. The type text is part of the name, so they can be
  // told apart in a failure message.
  for (const char *name : {"a", "b", "c"})
    for (tree type : g.types)
      g.variables.push_back(variable((std::string(name) + type_text(type)).c_str(), type));
  evaluator ev;
  // The sample values come from a generator of their own, so changing the number of samples does
  // not change which expressions are made.
  std::mt19937 values(expression_seed + 1);
  int compared = 0;
  tree function = current_function_tree;
  enter_function();
  // After the swap the scope from before enter_function is current again, and function holds the
  // newly entered one for the odd rounds.
  std::swap(function, current_function_tree);
  for (int round = 0; round < 4000; round++) {
    // Some at file scope, some in a function (where operands are saved);
    // branches cheap or dear.
    current_function_tree = round % 2 ? function : nullptr;
    branch_cost = round % 3 ? 1 : 2;
    // These settings must be in place before the expression is generated, since folding happens
    // during generation. The periods 2, 3 and 5 share no factor, so 30 rounds in a row go through
    // each combination of scope, branch cost and optimisation.
    opt_level = round % 5 ? 1 : 0;
    tree type = g.types[size_t(g.pick(int(g.types.size())))];
    both e = g.expression(type, 1 + g.pick(4));
    for (int sample = 0; sample < 8; sample++) {
      for (tree v : g.variables) {
        // Values run from -100 to 100 and are then wrapped to the type, so -1 is stored as 255 for
        // unsigned char.
        int64_t value = int64_t(values() % 201) - 100;
        evaluator::wrap(v->type, value);
        ev.values[v] = value;
      }
      int64_t expected, actual;
      ev.strict = true;
      // Where C leaves the plain value undefined, folding has nothing to keep and the sample is
      // dropped.
      if (!ev.eval(e.plain, expected)) continue;
      ev.strict = false;
      std::string env;
      for (tree v : g.variables) env += show(v) + "=" + std::to_string(ev.values[v]) + " ";
      // Once the plain value is defined the folded one must be as well, so a false result is a
      // failure here and not a reason to skip. Strictness is off because a folded form may wrap on
      // the way to the right answer.
      ASSERT_TRUE(ev.eval(e.folded, actual)) << show(e.plain) << "\n  folded: " << show(e.folded) << "\n  " << env;
      ASSERT_EQ(expected, actual) << show(e.plain) << "\n  folded: " << show(e.folded) << "\n  " << env;
      compared++;
    }
  }
  // Guards against a test that passes because nearly everything was skipped: of 4000 * 8 = 32000
  // samples more than 10000 must really be compared.
  EXPECT_GT(compared, 10000);
}

}  // namespace
